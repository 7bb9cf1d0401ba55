/*
 * Lays out a stage's optimizer results as a printable report page. The candidates and swept ranges
 * are taken from the page input and turned into plain data by optimizerPage; buildOptimizerPage
 * then places that data in reading order: end notes, value blocks with the chart, the candidate
 * table and the small-print footnotes. The figures and verdicts arrive already worked out, so the
 * code here chooses only fonts, colours, spacing and order.
 */
#include "app/report/OptimizerPage.h"

#include "app/charts/ChartBuilder.h"
#include "app/report/OptimizerPageModel.h"
#include "app/report/ParametersPage.h"
#include "app/report/ReportPieces.h"
#include "app/ui/Text.h"

namespace hlm::app::report {

namespace {

//! The stage whose candidates the page shows: the screen's on a single stage's report.
int candidatesStage(const ReportPageInput& input) {
    // Tests the same empty stage label as pageCandidates, so the swept ranges belong to the
    // candidates shown. Change both tests together.
    return input.entry.stageLabel.isEmpty() ? input.request.candidatesStageIndex : input.entry.stageIndex;
}

// Returns a view into the request, which must outlive it. A labelled stage with no entry in the
// map gives an empty span, and the page then shows its table header without rows.
std::span<const model::OptimizationCandidate> pageCandidates(const ReportPageInput& input) {
    if (input.entry.stageLabel.isEmpty()) return input.request.candidates;
    const auto it = input.request.stageCandidates.find(input.entry.stageIndex);
    if (it == input.request.stageCandidates.end()) return {};
    return it->second;
}

ReportGrid candidateGrid(const OptimizerPage& m) {
    ReportGrid grid{.header = {m.tableHeader.begin(), m.tableHeader.end()}, .fontPt = 6.5, .columnSpacingPt = 6.0,
                    .rowSpacingPt = 1.0};
    for (const CandidateTableRow& r : m.tableRows) {
        std::vector<ReportGridCell> cells;
        for (const QString& text : r.cells)
            cells.push_back({.text = text, .color = r.isOptimum ? ReportColor::Green : ReportColor::Primary,
                             .semibold = r.isOptimum});
        // The row's text cells end before the last two columns: Frenkel M and status have colours
        // of their own and are appended here, in the order of the header.
        cells.push_back({.text = r.frenkelText, .color = r.frenkelColor, .semibold = r.isOptimum});
        QString status = r.isFeasible ? QStringLiteral("✓") : QStringLiteral("✗");
        if (r.isParetoOptimal) status += QStringLiteral(" ★");
        cells.push_back({.text = status, .color = r.isFeasible ? ReportColor::Green : ReportColor::Red,
                         .semibold = r.isOptimum});
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

}  // namespace

ReportPage buildOptimizerPage(const ReportPageInput& input) {
    const OptimizerPage m = optimizerPage(input.project.params, pageCandidates(input), input.entry.stageLabel,
                                          sweptRangesOfStage(input.request, candidatesStage(input)));
    ReportPage page = reportPageSkeleton(input, reportTitleHead(m.title), 8.0);
    std::vector<ReportItem>& s = page.sections;
    for (const EndNote& note : m.endNotes)
        s.push_back(reportText(note.text, {.font = reportFont(kCaption2Pt, QFont::DemiBold), .color = ReportColor::Secondary}));
    // Without candidates the design point, health blocks and chart were left unfilled, so none of
    // them may be laid out.
    if (m.hasSections) {
        const ReportItem health = reportStack(
            {reportSectionColumn(m.healthAndScores[0], 2.0), reportSpace(4.0), reportSectionColumn(m.healthAndScores[1], 2.0)},
            0.0);
        const ReportItem designPoints =
            m.otherEndDesignPoint ? reportStack({reportSectionColumn(m.designPoint, 2.0), reportSpace(4.0),
                                                 reportSectionColumn(*m.otherEndDesignPoint, 2.0)},
                                                0.0)
                                  : reportSectionColumn(m.designPoint, 2.0);
        // Left column: the optimum's design point, with the other end's below it when there is
        // one. Right column: health above scores.
        s.push_back(reportColumns({designPoints, health}, 16.0));
        // Across the page, so its ticks and line read at print size.
        s.push_back(headedBlock(ui::localizedText(l10n::L10n::optLossVsLift), {reportChart(charts::buildChart(m.chart), m.chart.heightPt)}));
    }
    s.push_back(reportDivider());
    s.push_back(finishedHeading(m.tableHeading));
    for (ReportItem& item : reportGrid(candidateGrid(m))) s.push_back(std::move(item));
    // The ranges note holds a line per valve design swept; each is a text of its own.
    for (const QString& note : {m.rangesNote, m.checksNote})
        for (const QString& line : note.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            page.footnote.push_back(reportText(line, {.font = reportFont(6.0), .color = ReportColor::Secondary}));
    // Comes after the ranges and checks, as the last line of small print.
    if (!m.footnote.isEmpty())
        page.footnote.push_back(reportText(m.footnote, {.font = reportFont(6.0), .color = ReportColor::Secondary}));
    return page;
}

}  // namespace hlm::app::report
