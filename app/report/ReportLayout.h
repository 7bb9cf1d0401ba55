#pragma once
// The page frame of the PDF report. Every page is built by a page builder as
// a ReportPage and laid out onto one or more A4 sheets (595 × 842 pt, 30 pt
// margins, white), painted in points:
//
//   head row        header (title + "Page n of N"), title, or the page's own block
//   divider
//   sections        ReportItems, spacing S between them
//   (free space)
//   footnote        optional, last sheet of the page only
//   divider
//   footer          "Harlomet Pro v6.0 — <engineer> · <compressor ID>. Validate …",
//                   with "Page n of N" at its right when the head row has no label
//
// A page builder only fills a ReportPage: items come from ReportPieces.h
// (texts, rows, headings, dividers, columns, grids, charts, health bars) or
// are written by hand as a function from the width to a ReportBlock. Blocks
// are never split or drawn over the footer: a section that does not fit what
// is left of a sheet moves to a further sheet that repeats the head row, so a
// long table should be handed in as one item per row (reportGrid does that).
// The exporter paginates every page first, so each sheet's label counts the
// real sheets of the document, then paints sheet by sheet.
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace hlm::app::report {

//! @name Sheet geometry [pt]
//! @{
inline constexpr double kPageWidthPt = 595.0;
inline constexpr double kPageHeightPt = 842.0;
inline constexpr double kPageMarginPt = 30.0;
inline constexpr double kContentWidthPt = kPageWidthPt - 2.0 * kPageMarginPt;
//! @}

//! A laid-out piece of a page: its height for the width it was laid out at,
//! and how to paint itself into an area of that width and height.
struct ReportBlock {
    double heightPt = 0.0;
    std::function<void(QPainter&, const QRectF& area)> paint;
    //! Goes to a further sheet together with the block after it (a heading).
    bool keepWithNext = false;
    //! Space above the block in place of the page's spacing (rows of a table);
    //! negative: the page's spacing. None at the top of a sheet.
    double spacingBeforePt = -1.0;
    //! Painted above the block when the block opens a further sheet (a table's
    //! header over its continued rows); none elsewhere.
    std::shared_ptr<const ReportBlock> continuedHead{};
};

//! The space above `block` in a stack whose spacing is `stackSpacingPt`.
inline double spacingBefore(const ReportBlock& block, double stackSpacingPt) {
    return block.spacingBeforePt >= 0.0 ? block.spacingBeforePt : stackSpacingPt;
}

//! A piece of a page before layout: gives its block for a width [pt].
using ReportItem = std::function<ReportBlock(double widthPt)>;

//! The head row of a page, repeated on each sheet the page takes.
struct ReportHead {
    enum class Kind {
        Header,  //!< the title and the sheet's "Page n of N" label
        Title,   //!< the title alone
        Own,     //!< the page's own title block
    };
    Kind kind = Kind::Title;
    QString title{};
    ReportItem own{};
};

//! Head rows of the three kinds.
ReportHead reportHeaderHead(const QString& title);
ReportHead reportTitleHead(const QString& title);
ReportHead reportOwnHead(ReportItem block);

//! One page as its builder returns it.
struct ReportPage {
    ReportHead head{};
    //! Space between the items of the page [pt].
    double spacingPt = 10.0;
    std::vector<ReportItem> sections{};
    //! Stands above the footer's divider on the page's last sheet (may be empty).
    std::vector<ReportItem> footnote{};
    //! The footer's texts: engineer and compressor ID of the page's stage parameters.
    QString footerEngineer{};
    QString footerCompressorId{};
};

//! One A4 sheet of the document: a page's head, the sections that fit and,
//! on the page's last sheet, its footnote.
struct ReportSheet {
    ReportHead head{};
    double spacingPt = 10.0;
    std::vector<ReportBlock> blocks{};
    std::vector<ReportBlock> footnote{};
    QString footerEngineer{};
    QString footerCompressorId{};
};

//! Lays out every page in order; a page takes as many sheets as its sections need.
std::vector<ReportSheet> paginateReport(const std::vector<ReportPage>& pages);

//! Paints one sheet on a white background; the painter works in points with
//! the sheet's top-left corner at the origin. Numbers count from 1.
void paintReportSheet(QPainter& painter, const ReportSheet& sheet, int sheetNumber, int sheetCount);

//! The sheet painted into an image of `pixelsPerPoint` pixels per point (previews, tests).
QImage reportSheetImage(const ReportSheet& sheet, int sheetNumber, int sheetCount, double pixelsPerPoint);

}  // namespace hlm::app::report
