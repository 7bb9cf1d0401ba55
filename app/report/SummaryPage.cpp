/*
 * Lays out the report's summary page as an ordered list of sections, each a ReportItem that turns
 * a given width into a block. Small helpers build the repeated shapes (label and value columns,
 * title block, score bars, check rows), and buildSummaryPage at the end appends them top to
 * bottom. The texts, rows, verdicts and colours come mostly from the page-model functions, so this
 * code decides mainly order, widths, fonts and spacing. Order matters: sections appear as pushed,
 * and an optional section brings its own divider.
 */
#include "app/report/SummaryPage.h"

#include <QStringList>

#include <algorithm>

#include "app/report/ReportPieces.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

namespace {

constexpr double kPageSpacingPt = 12.0;
constexpr double kHealthLabelWidthPt = 40.0;
// Full scale of one sub-score bar: a score of 15 fills three quarters of the width. It has to
// agree with the scale of SubScoreBar::score.
constexpr double kSubScoreMax = 20.0;
constexpr double kSubScoreBarHeightPt = 8.0;

// Stacks an optional heading above one item per row. An empty heading adds no item, so the column
// starts directly with its first row; the materials columns rely on this.
ReportItem rowsColumn(const QString& heading, const std::vector<ReportRowText>& rows, double spacingPt) {
    std::vector<ReportItem> items;
    if (!heading.isEmpty()) {
        items.push_back(reportText(heading.toUpper(), {.font = reportFont(kCaption2Pt, QFont::DemiBold),
                                                       .color = ReportColor::Secondary,
                                                       .wrap = false}));
    }
    for (const ReportRowText& row : rows) items.push_back(reportRow(row.label, row.value));
    return reportStack(std::move(items), spacingPt);
}

ReportItem titleBlock(const ReportPageInput& input) {
    const QString title = ui::localizedText(l10n::L10n::reportTitle);
    const QString method = QStringLiteral(
        "Harlomet Pro v6.0 — PR/AGA-8 · Euler Pulsation · RK4 ODE · 4-DOF · Heat Transfer · Rod Load");
    // The two names have different sources, the request and the project's parameters. Both go into
    // the width measurement and into the drawn line, so the two must keep receiving the same pair.
    const QString engineer = QString::fromStdString(input.request.engineerName);
    const QString projectEngineer = QString::fromStdString(input.project.params.engineer);
    const QFont lineFont = reportFont(kCaption2Pt);
    // The right column is as wide as the longer of its two lines plus 1 pt of slack. It is capped
    // at 200 pt below, leaving the rest to the title: a 150 pt line gives 151 pt, a 260 pt line
    // gives 200 pt.
    const double lineWidth = std::max(reportTextWidth(lineFont, reportDateLine()),
                                      reportTextWidth(lineFont, reportEngineerLine(engineer, projectEngineer))) + 1.0;
    return reportColumnRow(
        {{.item = reportStack({reportText(title, {.font = reportFont(kTitle3Pt, QFont::Bold)}),
                               reportText(method, {.font = reportFont(kCaptionPt), .color = ReportColor::Secondary})},
                              3.0)},
         {.item = reportEngineerDateLine(engineer, projectEngineer), .fixedWidthPt = std::min(lineWidth, 200.0)}},
        16.0, ReportColumnAlignment::Center);
}

// The summary, bounded, in pieces each well within a sheet, so a long one continues on the next.
std::vector<ReportItem> executiveSummary(const QString& summary) {
    std::vector<ReportItem> items{reportSectionHeading(QStringLiteral("Executive summary"))};
    for (const QString& paragraph : printedPieces(printedUserText(summary, kMaxPrintedSummaryChars))) {
        const ReportItem text = reportText(paragraph, {.font = reportFont(9.0, QFont::Normal,
                                                                          ReportFontDesign::Default, true)});
        // Wraps the text item to set its spacing: the block exists only once a width is known, so
        // the 3 pt gap is written after layout. The item is captured by value because the wrapper
        // outlives this loop pass.
        items.push_back([text](double width) {
            ReportBlock block = text(width);
            block.spacingBeforePt = 3.0;
            return block;
        });
    }
    return items;
}

// Stacks label, bar and score text. The bar's 8 pt strip is reserved even when nothing is painted
// in it, so a sub-score without a bar keeps the same layout as its neighbours.
ReportItem subScoreItem(const SubScoreBar& bar) {
    const QFont small = reportFont(7.0);
    return reportStack(
        {reportText(bar.label, {.font = small, .color = ReportColor::Secondary, .alignment = Qt::AlignHCenter}),
         reportDrawing(kSubScoreBarHeightPt,
                       [bar](QPainter& p, const QRectF& area) {
                           // The lambda holds its own copy of the bar, since the caller's array is
                           // gone once its loop ends.
                           if (bar.showsBar) paintReportBar(p, area, bar.score, kSubScoreMax, bar.color, 0.15, 2.0);
                       }),
         reportText(bar.scoreText,
                    {.font = reportFont(7.0, QFont::Normal, ReportFontDesign::Monospaced),
                     .alignment = Qt::AlignHCenter})},
        2.0);
}

// Applicability is tested before the result, so a check that does not apply gets a grey dash
// whatever `passes` says. The mark column is measured from the cross for every row, which makes
// all labels start at the same position. A non-empty `notComputed` reason follows the label after
// a colon.
ReportItem checkRow(const SummaryCheck& check) {
    const QFont markFont = reportFont(8.0, QFont::Bold);
    const QString mark = !check.applies ? QStringLiteral("–") : check.passes ? QStringLiteral("✓") : QStringLiteral("✗");
    const ReportColor color = !check.applies ? ReportColor::Secondary
                              : check.passes ? ReportColor::Green
                                             : ReportColor::Red;
    return reportColumnRow(
        {{.item = reportText(mark, {.font = markFont,
                                    .color = color,
                                    .wrap = false}),
          .fixedWidthPt = reportTextWidth(markFont, QStringLiteral("✗")) + 1.0},
         {.item = reportText(check.notComputed.isEmpty() ? check.label
                                                         : check.label + QStringLiteral(": ") + check.notComputed,
                             {.font = reportFont(8.0)})}},
        4.0, ReportColumnAlignment::Center);
}

}  // namespace

ReportPage buildSummaryPage(const ReportPageInput& input) {
    using l10n::L10n;
    using ui::localizedText;
    const model::CompressorParams& params = input.project.params;
    const analysis::AnalysisResult& result = input.request.analysisResult;
    // The title block is handed over as the page's own head, not pushed as a section. `s` below
    // refers into `page`, so appending to it fills the page that is returned.
    ReportPage page = reportPageSkeleton(input, reportOwnHead(titleBlock(input)), kPageSpacingPt);
    std::vector<ReportItem>& s = page.sections;

    const QString summary = QString::fromStdString(input.project.executiveSummary);
    if (!summary.isEmpty()) {
        // Each piece becomes a section of its own rather than part of one stack, which lets a page
        // break fall between pieces. With an empty summary, heading and divider are both left out.
        for (ReportItem& item : executiveSummary(summary)) s.push_back(std::move(item));
        s.push_back(reportDivider());
    }

    s.push_back(reportColumns(
        {rowsColumn(localizedText(L10n::projectInfo), summaryProjectRows(params), 4.0),
         rowsColumn(localizedText(L10n::operatingConditions), summaryOperatingRows(params, result), 4.0),
         rowsColumn(localizedText(L10n::performance), summaryPerformanceRows(params, result), 4.0)},
        20.0));
    s.push_back(reportDivider());

    // The total is passed as the catalogue's shown quantity, next to the raw health score.
    s.push_back(reportHealthScoreBlock(
        kHealthLabelWidthPt, analysis::shownQuantity(analysis::QuantityId::HealthTotal, result, params),
        result.healthScore, HealthColourBands::Above));
    std::vector<ReportItem> bars;
    // The chip verdicts go in with the scores, so a bar can reflect the judged figure as well as
    // its own score.
    for (const SubScoreBar& bar : summarySubScoreBars(result.healthScore, results::chipVerdicts(result, params))) bars.push_back(subScoreItem(bar));
    s.push_back(reportColumns(std::move(bars), 8.0, ReportColumnAlignment::Center));
    s.push_back(reportDivider());

    s.push_back(reportSectionHeading(localizedText(L10n::scoringMethodology)));
    const auto checks = summaryChecklist(params, input.project.gasMixture, result);
    std::vector<ReportItem> left;
    std::vector<ReportItem> right;
    // Rounds up, so an odd check lands on the left: 7 checks split 4 and 3, 8 split 4 and 4. The
    // list therefore reads down the left column first, then down the right.
    const std::size_t leftCount = (checks.size() + 1) / 2;
    for (std::size_t i = 0; i < checks.size(); ++i) (i < leftCount ? left : right).push_back(checkRow(checks[i]));
    s.push_back(reportColumns({reportStack(std::move(left), 2.0), reportStack(std::move(right), 2.0)}, 20.0));

    // The divider is pushed inside the condition, so a page without materials does not end on a
    // stray rule.
    if (const std::optional<SummaryMaterials> materials = summaryMaterials(params, result)) {
        s.push_back(reportDivider());
        s.push_back(reportSectionHeading(QStringLiteral("Materials for service conditions")));
        s.push_back(reportText(materials->serviceConditions, {.font = reportFont(8.0), .color = ReportColor::Secondary}));
        s.push_back(reportColumns({rowsColumn({}, materials->left, 2.0), rowsColumn({}, materials->right, 2.0)}, 20.0));
        s.push_back(reportText(materials->rationale, {.font = reportFont(8.0, QFont::Normal, ReportFontDesign::Default,
                                                                         true),
                                                      .color = ReportColor::Secondary}));
    }
    return page;
}

}  // namespace hlm::app::report
