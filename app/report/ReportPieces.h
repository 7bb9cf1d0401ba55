#pragma once
// The building blocks of the report pages (see ReportLayout.h for the frame):
// the fixed light palette and fonts (DejaVu, with Symbola for ✓ ⚠ ❗), texts,
// label/value rows, section headings, dividers, vertical stacks, side-by-side
// columns, grid tables, charts, the engineer-and-date lines and the
// health-score block with its bar. All sizes in points; user texts are shown
// as plain text and never become formats.
#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "app/report/ReportLayout.h"
#include "app/report/ReportPiecesModel.h"
#include "core/model/HealthScore.h"

namespace hlm::app::report {

//! @name Palette and fonts
//! @{
//! The colour of the fixed light palette at an opacity.
QColor reportColor(ReportColor color, double opacity = 1.0);

enum class ReportFontDesign { Default, Monospaced };

//! The report's font at a size [pt].
QFont reportFont(double sizePt, QFont::Weight weight = QFont::Normal,
                 ReportFontDesign design = ReportFontDesign::Default, bool italic = false);

//! The named text styles of the pages.
inline constexpr double kTitle3Pt = 15.0;
inline constexpr double kHeadlinePt = 13.0;
inline constexpr double kCaptionPt = 10.0;
inline constexpr double kCaption2Pt = 9.0;

//! Width of a text on one line [pt].
double reportTextWidth(const QFont& font, const QString& text);
//! @}

//! @name Texts and structure
//! @{
struct ReportTextStyle {
    QFont font = reportFont(8.0);
    ReportColor color = ReportColor::Primary;
    Qt::Alignment alignment = Qt::AlignLeft;
    //! Wrap over as many lines as needed (word by word, else anywhere).
    bool wrap = true;
};

//! A text across the width; without wrapping it is one line, cut on the right if it must.
ReportItem reportText(const QString& text, const ReportTextStyle& style = {});

//! A thin rule across the width.
ReportItem reportDivider();

//! Empty space of a fixed height.
ReportItem reportSpace(double heightPt);

//! A section heading: the text upper-cased, caption 2, semibold, secondary;
//! kept on the sheet of the section that follows it.
ReportItem reportSectionHeading(const QString& text);

//! Items one under the other with `spacingPt` between them, as one block.
ReportItem reportStack(std::vector<ReportItem> items, double spacingPt);

enum class ReportColumnAlignment { Top, Center };

//! Items side by side in equal widths, `spacingPt` apart, as one block.
ReportItem reportColumns(std::vector<ReportItem> columns, double spacingPt,
                         ReportColumnAlignment alignment = ReportColumnAlignment::Top);

//! One column of a row of items: a fixed width, or a share of what the fixed
//! columns leave by weight.
struct ReportColumn {
    ReportItem item{};
    double weight = 1.0;
    //! Width [pt] when not negative; the weight is then ignored.
    double fixedWidthPt = -1.0;
};

//! Items side by side in the widths their columns ask for, `spacingPt` apart, as one block.
ReportItem reportColumnRow(std::vector<ReportColumn> columns, double spacingPt,
                           ReportColumnAlignment alignment = ReportColumnAlignment::Top);

//! A block drawn by hand at a fixed height across the width.
ReportItem reportDrawing(double heightPt, std::function<void(QPainter&, const QRectF&)> paint);
//! @}

//! @name Frame pieces
//! @{
//! Title (headline, semibold), then "Page <page> of <total>" at the right (caption 2, secondary).
ReportItem reportPageHeader(const QString& title, const QString& page, const QString& total);
//! Title alone (headline, semibold).
ReportItem reportPageTitle(const QString& title);
//! The footer line (7 pt, tertiary).
ReportItem reportPageFooter(const QString& engineer, const QString& compressorId);
//! Label (8 pt, secondary) at the left, value (8 pt monospaced, primary) at the
//! right, 1 pt above and below. Too long for one line, the two share the width
//! and wrap.
ReportItem reportRow(const QString& label, const QString& value);

//! Rows one under the other, `spacingPt` apart.
ReportItem reportRows(const std::vector<ReportRowText>& rows, double spacingPt);

//! Rows side by side in equal widths, at most `perLine` to a line (further
//! rows continue on the next line, 3 pt below), `spacingPt` apart.
ReportItem reportStrip(const std::vector<ReportRowText>& rows, int perLine, double spacingPt = 12.0);
//! @}

//! @name Grid tables
//! @{
struct ReportGridCell {
    QString text{};
    ReportColor color = ReportColor::Primary;
    bool semibold = false;
};

struct ReportGrid {
    //! The header row (semibold, secondary); may be empty for a grid without one.
    std::vector<QString> header{};
    std::vector<std::vector<ReportGridCell>> rows{};
    double fontPt = 8.0;
    double columnSpacingPt = 8.0;
    double rowSpacingPt = 3.0;
};

//! The grid as items: the header with the divider under it, then one item per
//! row, so a long table continues on the next sheet. Columns take their
//! widest cell; when the grid is wider than the page they shrink in
//! proportion and cells wrap. Monospaced, leading alignment.
std::vector<ReportItem> reportGrid(const ReportGrid& grid);
//! @}

//! @name Charts
//! @{
//! A chart description of the chart layer, painted across the width at a height [pt].
ReportItem reportChart(const charts::ChartDescription& chart, double heightPt);
//! @}

//! @name Shared title-block and health pieces
//! @{
//! Two lines aligned at the right, 2 pt apart (caption 2, secondary): today's
//! date, then "Engineer: " with the page's engineer, or the project's when empty.
ReportItem reportEngineerDateLine(const QString& pageEngineer, const QString& projectEngineer);

//! Paints a bar into the bar area of the health-score block.
using ReportBarPainter = std::function<void(QPainter&, const QRectF& area)>;

//! "Health score" (caption 2, secondary, centred and wrapped between words in a
//! frame of `labelWidthPt`, wider where its widest word needs it), 8 pt, then a
//! bar area 14 pt high across the rest.
ReportItem reportHealthScoreBlock(double labelWidthPt, ReportBarPainter bar);
//! The block for a total the catalogue read: the bar where it has a number, else "not computed — <why>"
//! (9 pt, secondary) wrapped across the bar's width, the row as high as the reason needs.
ReportItem reportHealthScoreBlock(double labelWidthPt, const analysis::ShownQuantity& total,
                                  const model::HealthScore& score,
                                  HealthColourBands bands = HealthColourBands::From);

//! The health bar: a grey track, a fill of total/120 of the width in the
//! colour of `bands`, and the caption "  <total>/120 — <grade>" in white.
ReportBarPainter reportHealthScoreBar(const model::HealthScore& score, HealthColourBands bands = HealthColourBands::From);
//! The same bar for a total the catalogue read elsewhere (a chain's stage); without a number,
//! an empty track under "  not computed — <why>" in the secondary colour.
ReportBarPainter reportHealthScoreBar(const analysis::ShownQuantity& total, const model::HealthScore& score,
                                      HealthColourBands bands = HealthColourBands::From);

//! A track of `heightPt` with a fill of value/maximum of the width (clamped), corner radius [pt].
void paintReportBar(QPainter& painter, const QRectF& track, double value, double maximum, ReportColor fill,
                    double trackOpacity, double cornerRadiusPt);
//! @}

}  // namespace hlm::app::report
