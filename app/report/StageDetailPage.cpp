/*
 * Lays out the report's detail page for one stage of a multi-stage run. buildStageDetailPage()
 * picks the stage from the request, stageDetailPage() turns it into texts, rows and bars, and the
 * rest arranges these as page sections. Sections print in the order they are pushed, with a
 * divider between neighbours. The figures and verdicts come from the model; fonts, widths, spacing
 * and most text colours are chosen here.
 */
#include "app/report/StageDetailPage.h"

#include "app/report/ParametersPage.h"
#include "app/report/ReportPieces.h"
#include "app/report/StageDetailPageModel.h"

namespace hlm::app::report {

namespace {

constexpr double kHealthLabelWidthPt = 36.0;
// Full scale of a sub-score, the same 20 as in the "/20" of its text: 15 stands for three
// quarters.
constexpr double kSubScoreFull = 20.0;

// One column per line, side by side, with the valve end in small type above its figure where the
// line names one.
ReportItem frenkelBlock(const FrenkelBlock& block) {
    std::vector<ReportItem> columns;
    for (const FrenkelLine& line : block.lines) {
        // Red follows `pass` alone. A poppet's informational M carries pass = true and so prints
        // in the normal colour.
        const ReportItem text = reportText(line.text, {.font = reportFont(8.0, QFont::Normal, ReportFontDesign::Monospaced),
                                                       .color = line.pass ? ReportColor::Primary : ReportColor::Red});
        if (line.end.isEmpty())
            columns.push_back(text);
        else
            columns.push_back(reportStack({reportText(line.end, {.font = reportFont(7.0), .color = ReportColor::Secondary}),
                                           text},
                                          1.0));
    }
    return reportColumns(std::move(columns), 20.0, ReportColumnAlignment::Center);
}

}  // namespace

ReportPage buildStageDetailPage(const ReportPageInput& input) {
    const analysis::MultiStageResult* result =
        input.request.multiStageResult ? &*input.request.multiStageResult : nullptr;
    // Clamped before the cast, since -1 as an unsigned index would be huge; it gives the first
    // stage instead.
    const std::size_t index = static_cast<std::size_t>(std::max(input.entry.stageIndex, 0));
    // With no result, or an index past the end (3 in a run of three stages), a default stage
    // stands in and the page is still built.
    const analysis::StageResult stage =
        result && index < result->stages.size() ? result->stages[index] : analysis::StageResult{};
    const std::int64_t total = result ? static_cast<std::int64_t>(result->stages.size()) : 1;
    const StageDetailPage m = stageDetailPage(stage, total);

    ReportPage page = reportPageSkeleton(input, reportTitleHead(m.title), 8.0);
    std::vector<ReportItem>& s = page.sections;
    s.push_back(reportColumns({reportSectionColumn(m.dataColumns[0], 3.0), reportSectionColumn(m.dataColumns[1], 3.0),
                               reportSectionColumn(m.dataColumns[2], 3.0)},
                              16.0));
    s.push_back(reportDivider());
    ReportGrid grid{.header = {m.performanceHeader.begin(), m.performanceHeader.end()}, .fontPt = 7.5,
                    .columnSpacingPt = 8.0, .rowSpacingPt = 2.0};
    for (const GridRow& r : m.performanceRows) {
        // The label and the row's five values fill the six header columns. The last value is the
        // unit, at i = 4, and prints in the secondary colour like the label.
        std::vector<ReportGridCell> cells{{.text = r.label, .color = ReportColor::Secondary}};
        for (qsizetype i = 0; i < r.values.size(); ++i)
            cells.push_back({.text = r.values[i],
                             .color = i + 1 == r.values.size() ? ReportColor::Secondary : ReportColor::Primary});
        grid.rows.push_back(std::move(cells));
    }
    std::vector<ReportItem> performance = reportGrid(grid);
    // Appended to the grid's items so that the line stays under the same heading.
    performance.push_back(reportText(m.summaryLine, {.font = reportFont(8.0, QFont::Normal, ReportFontDesign::Monospaced),
                                                     .color = ReportColor::Secondary}));
    s.push_back(headedBlock(m.performanceHeading, std::move(performance)));
    s.push_back(reportDivider());
    // The two sections have empty headings because the block's own heading covers both.
    s.push_back(headedBlock(m.dynamicsHeading,
                            {reportColumns({reportSectionColumn({{}, m.dynamics[0]}, 2.0),
                                            reportSectionColumn({{}, m.dynamics[1]}, 2.0)},
                                           20.0, ReportColumnAlignment::Center)}));
    s.push_back(reportDivider());
    std::vector<SmallBar> bars;
    // Where showsBar is false the score is a placeholder 0 and the text carries the finding.
    for (const SubScoreBar& b : m.subScoreBars)
        bars.push_back({b.label, b.score, kSubScoreFull, b.color, b.scoreText, b.showsBar});
    s.push_back(headedBlock(m.healthHeading,
                            {reportHealthScoreBlock(kHealthLabelWidthPt, m.healthTotal, m.health),
                             reportSmallBars(std::move(bars), 6.0)}));
    // An absent block skips its divider too, so two dividers never meet. The pointer is
    // dereferenced twice: once to the optional, once to its block.
    for (const std::optional<FrenkelBlock>* block : {&m.frenkelM, &m.liftDurability, &m.frenkelPhi}) {
        if (!block->has_value()) continue;
        s.push_back(reportDivider());
        s.push_back(headedBlock((*block)->heading, {frenkelBlock(**block)}));
    }
    s.push_back(reportDivider());
    s.push_back(headedBlock(m.liftChartHeading, {reportSmallChart(m.liftChart)}));
    return page;
}

}  // namespace hlm::app::report
