/*
 * Lays out the multi-stage summary as a list of report items, which appear in the order they are
 * pushed. multiStageSummaryPage supplies the texts, colours and figures; the builder adds fonts,
 * spacing and dividers, and takes an empty text or list as the sign to leave that part out.
 */
#include "app/report/MultiStagePage.h"

#include "app/report/MultiStagePageModel.h"
#include "app/report/ParametersPage.h"
#include "app/report/ReportPieces.h"

namespace hlm::app::report {

ReportPage buildMultiStageSummaryPage(const ReportPageInput& input) {
    // Without a result an empty one stands in, so the page is still built, with no stage rows and
    // no chips.
    const analysis::MultiStageResult result = input.request.multiStageResult.value_or(analysis::MultiStageResult{});
    const MultiStageSummaryPage m = multiStageSummaryPage(input.request.project.params, result);
    ReportPage page = reportPageSkeleton(input, reportOwnHead(reportTitleBlock(m.subtitle, input)), 10.0);
    std::vector<ReportItem>& s = page.sections;
    s.push_back(reportColumns({reportSectionColumn(m.blocks[0], 4.0), reportSectionColumn(m.blocks[1], 4.0)}, 20.0));
    s.push_back(reportDivider());
    s.push_back(finishedHeading(m.stageTableHeading));
    ReportGrid table{.header = {m.stageTableHeader.begin(), m.stageTableHeader.end()}, .fontPt = 7.0,
                     .columnSpacingPt = 6.0, .rowSpacingPt = 2.0};
    // The grade is kept apart from the other cells because it alone is coloured; appended last, it
    // falls under the eleventh header.
    for (const StageTableRow& r : m.stageRows) {
        std::vector<ReportGridCell> cells;
        for (const QString& text : r.cells) cells.push_back({.text = text});
        cells.push_back({.text = r.grade, .color = r.gradeColor});
        table.rows.push_back(std::move(cells));
    }
    for (ReportItem& item : reportGrid(table)) s.push_back(std::move(item));
    s.push_back(reportText(m.chainRunNote, {.font = reportFont(6.5), .color = ReportColor::Secondary}));
    s.push_back(reportText(m.capacityModelNote, {.font = reportFont(6.5), .color = ReportColor::Secondary}));
    for (const QString& line : m.capacityEndNotes)
        s.push_back(reportText(line, {.font = reportFont(6.5), .color = ReportColor::Secondary}));
    for (const QString& line : m.notComputed)
        s.push_back(reportText(line, {.font = reportFont(6.5, QFont::DemiBold), .color = ReportColor::Red}));
    if (!m.frenkelAdvisory.isEmpty())
        s.push_back(reportText(m.frenkelAdvisory, {.font = reportFont(6.5), .color = ReportColor::Orange}));
    // The model sets this heading only when there are interstage cells, so the test also keeps out
    // a stray divider and an empty column group.
    if (!m.interstageHeading.isEmpty()) {
        s.push_back(reportDivider());
        s.push_back(finishedHeading(m.interstageHeading));
        std::vector<ReportItem> cells;
        for (const InterstageCell& c : m.interstage)
            cells.push_back(reportStack({reportText(c.title, {.font = reportFont(7.0, QFont::DemiBold), .wrap = false}),
                                         reportRow(c.pressure.label, c.pressure.value),
                                         reportRow(c.temperature.label, c.temperature.value)},
                                        2.0));
        s.push_back(reportColumns(std::move(cells), 16.0, ReportColumnAlignment::Center));
    }
    s.push_back(reportDivider());
    s.push_back(finishedHeading(m.healthHeading));
    std::vector<SmallBar> chips;
    // 120 is the full scale of the bar: a total of 90 fills three quarters. A stage without a
    // score passes showsBar false and keeps only its text.
    for (const HealthChip& c : m.chips) chips.push_back({c.label, c.total, 120.0, c.color, c.totalText, c.showsBar});
    s.push_back(reportSmallBars(std::move(chips), 6.0));
    return page;
}

}  // namespace hlm::app::report
