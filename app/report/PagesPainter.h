#pragma once
// Paints the blocks of the report pages that this folder's page models
// describe (sections, grids, criterion rows, chips, bars, charts) and lays a
// whole page out over a page surface, continuing on a new page where the
// content does not fit. The page frame (header, footer, page label) belongs
// to the surface.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "app/charts/ColorRole.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/StageDetailPageModel.h"

class QPainter;

namespace hlm::app::report {

//! Where a page is painted: the surface draws the frame and hands out the
//! content area between header and footer.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual QPainter& painter() = 0;
    //! The free content area of the current page [pt].
    virtual QRectF contentArea() = 0;
    //! Closes the current page and opens the next one with the same header.
    virtual void continueOnNextPage() = 0;
};

//! The printed pages' fixed light ink of a colour role.
QColor pageInk(charts::ColorRole role, double opacity = 1.0);
//! The pages' font at `pointSize`, in the monospaced design when `mono`.
QFont pageFont(double pointSize, QFont::Weight weight = QFont::Normal, bool mono = false);

//! A grid's cell look.
struct CellStyle {
    charts::ColorRole color = charts::ColorRole::Primary;
    bool semibold = false;
};

struct GridSpec {
    QStringList header;
    std::vector<QStringList> rows;
    double fontPt = 8.0;
    double headerFontPt = 8.0;
    bool headerMono = true;
    double columnGapPt = 12.0;
    double rowGapPt = 2.0;
    //! Style of body cell (row, column); primary regular when unset.
    std::function<CellStyle(std::size_t, std::size_t)> style;
};

//! Paints blocks from the top down within [left, left + width]; every call
//! returns the height it used. With drawing off it only measures.
class BlockPainter {
public:
    BlockPainter(QPainter& painter, double left, double width);
    void setDrawing(bool drawing) { m_drawing = drawing; }
    double left() const { return m_left; }
    double width() const { return m_width; }
    //! A painter for a column of this one, drawing or measuring as this one does.
    BlockPainter column(double left, double width) const;

    double heading(double top, const QString& text);
    double divider(double top);
    double textLine(double top, const QString& text, const QFont& font, charts::ColorRole color, bool wrap = false);
    double labelValueRow(double top, double left, double width, const LabelValueRow& row);
    double section(double top, double left, double width, const ReportSection& section, double spacingPt = 4.0);
    //! Sections side by side sharing the width, their tops aligned.
    double sectionColumns(double top, std::span<const ReportSection> sections, double gapPt = 20.0);
    double grid(double top, const GridSpec& spec);
    //! Widths of the grid's columns [pt].
    std::vector<double> gridColumnWidths(const GridSpec& spec) const;
    double criterionRow(double top, const CriterionRow& row);
    double healthChips(double top, std::span<const HealthChip> chips);
    double subScoreBars(double top, std::span<const SubScoreBar> bars);
    double healthBar(double top, const model::HealthScore& health);
    double interstageCells(double top, std::span<const InterstageCell> cells);
    double frenkelBlock(double top, const FrenkelBlock& block);
    double chart(double top, double left, double width, const charts::ChartRequest& request);

private:
    QPainter& m_painter;
    double m_left;
    double m_width;
    bool m_drawing = true;
};

//! @name Whole pages over a surface
//! @{
void paintParametersPage(PageSurface& surface, const ParametersPage& page);
void paintGasAssessmentPage(PageSurface& surface, const GasAssessmentPage& page);
void paintOptimizerPage(PageSurface& surface, const OptimizerPage& page);
void paintMultiStageSummaryPage(PageSurface& surface, const MultiStageSummaryPage& page);
void paintStageDetailPage(PageSurface& surface, const StageDetailPage& page);
//! @}

}  // namespace hlm::app::report
