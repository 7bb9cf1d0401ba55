// Every number the Optimizer screen, its report page and the Multi-Stage screen
// show carries the catalogued quantity it shows, for the optimizer's runs the
// cross-check holds and the demo's chain; the rows that only echo an input, a
// setting or a count are named below, each with why.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/optimizer/MultiStageModel.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/ui/Text.h"
#include "core/analysis/MultiStageChain.h"
#include "core/l10n/L10n.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

//! The rows that may show a number without a catalogued quantity, by the name the test gives them.
const std::map<std::string, std::string>& echoRows() {
    // The key is the name a row is collected under, and the lookup is by exact string, so renaming
    // a row in a collector means renaming it here too. The value is the reason, which the test
    // prints only when no collected row used the key.
    static const std::map<std::string, std::string> rows{
        {"candidate design", "spring rate, mass, preload, slot width and the ring count that goes with it: the "
                             "design's own variables, which Apply writes into the stage as inputs"},
        {"best row pressures", "the stage's entered suction and discharge pressures"},
        {"column counts", "counts of candidates, of Pareto-optimal ones and of table rows"},
        {"histogram", "counts of candidates per grade, under the grades' fixed bounds"},
        {"advisor tally", "counts of blocked candidates and the fixed limits they are blocked by"},
        {"advisor levers tried", "the factors the valve counts were multiplied by, which a statement that no lever "
                                 "moves a check was held against (its figures stand in its title)"},
        {"titles", "stage numbers"},
        {"multi-stage discharge pressure", "the stage's entered discharge pressure"},
        {"multi-stage stage count", "the count of stages"},
        {"multi-stage run line", "the intercooler setting the chain was run with"},
        {"set-up counts", "the grid's point count and the sweep's estimate: counts of the settings' steps and types"},
        {"set-up swept ranges", "a reed's, feather's or poppet's search bounds, shown where a ring valve's range fields "
                                "stand: settings of the search, set around the element the stage's entries describe"},
    };
    return rows;
}

// One shown text with the quantities attached to it. `where` does two jobs: it is looked up in
// echoRows() to decide whether the row is exempt, and it tells a failure message where the text
// came from.
struct Row {
    std::string where;
    QString text;
    analysis::ShownTags tags;
};

//! The rows a list of texts shows, each under `where`.
void addRows(std::vector<Row>& out, const std::string& where, const std::vector<optview::ShownFigure>& figures) {
    for (const optview::ShownFigure& f : figures) out.push_back({where, f.text, f.quantities});
}

// Splits one candidate's cells in two: computed results go under a checked name, the design's own
// variables under an exempt one. A cell added to the candidate row is not covered until it is
// listed in one of the two loops.
void addCandidateRow(std::vector<Row>& out, const model::OptimizationCandidate& c, const model::CompressorParams& stage) {
    const optview::CandidateRow r = optview::candidateRow(c, false, stage);
    for (const optview::CellText* cell : {&r.lift, &r.loss, &r.lossPercent, &r.bounce, &r.flutter, &r.fourDOF,
                                          &r.dynamicsPercent, &r.health, &r.life})
        out.push_back({"candidate table", cell->text, cell->quantities});
    for (const optview::CellText* cell : {&r.spring, &r.mass, &r.preload, &r.slot})
        out.push_back({"candidate design", cell->text, cell->quantities});
}

// Collects the chips, bars, summary and robustness text of an end's best candidate. Chips carry no
// marker that separates design variables from results, so they are told apart by their label.
void addBestRow(std::vector<Row>& out, model::ValveEnd end, const model::OptimizationCandidate& c,
                const model::CompressorParams& stage) {
    const optview::BestRowModel best = optview::bestRow(end, c, stage);
    // Labels are compared as shown, so this set has to be built in the language the row was built
    // in. It is therefore rebuilt on each call; a static set would keep the first language's
    // labels and the design chips of the second would no longer match.
    const std::set<QString> designChips{ui::localizedText(l10n::L10n::springNmm), ui::localizedText(l10n::L10n::gram),
                                        ui::localizedText(l10n::L10n::preloadN), ui::localizedText(l10n::L10n::slotWidth),
                                        ui::localizedText(l10n::L10n::ringsPerValveApplied), QStringLiteral("Seat θ")};
    for (const optview::OptChipModel& chip : best.chips)
        out.push_back({designChips.contains(chip.label) ? "candidate design" : "best row chip", chip.value,
                       chip.quantities});
    for (const optview::SubScoreModel& bar : best.subScores) out.push_back({"best row bar", bar.percent, bar.quantities});
    // The split of the summary is by position: figure 0 is taken as the entered pressures and is
    // exempt, figures 1 onwards are checked. The summary must hold at least one figure, since both
    // front() and begin() + 1 need it, and a figure inserted ahead of the pressures would shift
    // the exemption onto the wrong text.
    out.push_back({"best row pressures", best.summaryFigures.front().text, best.summaryFigures.front().quantities});
    addRows(out, "best row summary", {best.summaryFigures.begin() + 1, best.summaryFigures.end()});
    if (best.robustness) out.push_back({"best row robustness", best.robustness->text, best.robustness->quantities});
}

// Builds the optimizer screen and its report page from the same run and flattens both into rows.
// Texts that come without quantities are added with empty tags; unless their name is exempt, a
// number appearing in them has nothing to name it.
std::vector<Row> optimizerRows(const OptimizerRun& run) {
    std::vector<Row> out;
    const model::CompressorParams& stage = run.project.params;
    const optview::OptimizerResults results = optview::optimizerResults(run.candidates, stage, 0);
    out.push_back({"titles", results.verdict.title, {}});
    out.push_back({"verdict", results.verdict.explanation, {}});
    out.push_back({"verdict", results.verdict.applyHelp, {}});
    for (const optview::EndColumn* column : {&results.suctionColumn, &results.dischargeColumn}) {
        out.push_back({"column counts", column->countText, {}});
        out.push_back({"column counts", column->paretoBadge, {}});
        out.push_back({"column counts", column->tableTitle, {}});
        for (const optview::HistogramBin& bin : column->histogram) out.push_back({"histogram", bin.label, {}});
        if (column->scatterBadge) out.push_back({"scatter badge", *column->scatterBadge, column->scatterBadgeQuantities});
        // The same candidate may be collected here, again in its type group and once more as the
        // best row. The repeats are harmless, because each row is checked on its own.
        for (const model::OptimizationCandidate& c : column->tableCandidates) addCandidateRow(out, c, stage);
        for (const optview::TypeGroup& group : column->groups) {
            addRows(out, "best by type", group.bestFigures);
            for (const model::OptimizationCandidate& c : group.candidates) addCandidateRow(out, c, stage);
        }
        if (column->best) addBestRow(out, column->best->valveEnd, *column->best, stage);
    }
    for (const auto* diagnosis : {&results.suctionDiagnosis, &results.dischargeDiagnosis}) {
        for (const optview::AdvisorEntry& entry : *diagnosis) {
            // One entry counting the blocks per constraint names no single figure.
            const bool tally = entry.title.startsWith(QStringLiteral("No single constraint"));
            out.push_back({tally ? "advisor tally" : "advisor", entry.title, entry.quantities});
            // Advice has no quantities of its own, so its name decides how it is treated. The
            // tally is tested first, then `tried`; what remains is checked with empty tags. For
            // example, a non-tally entry with `tried` set lands under the exempt levers name,
            // while its title was still checked above.
            out.push_back({tally ? "advisor tally" : entry.tried ? "advisor levers tried" : "advisor", entry.advice, {}});
        }
    }
    // The best-health text is looked up by stage index in a map, so the single run is entered as
    // stage 0 and asked for as stage 0.
    const std::map<int, optview::CandidateList> stages{{0, run.candidates}};
    if (const auto best = optview::bestHealthText(0, stages)) out.push_back({"best health", best->text, best->quantities});

    const report::OptimizerPage page = report::optimizerPage(stage, run.candidates, QStringLiteral("Stage 1"));
    out.push_back({"titles", page.title, {}});
    // These point into `page`, which has to stay alive and unchanged until the loop over the
    // sections is done. The section for the other end is optional and joins the list only when
    // present.
    std::vector<const report::ReportSection*> sections{&page.designPoint, &page.healthAndScores[0],
                                                       &page.healthAndScores[1]};
    if (page.otherEndDesignPoint) sections.push_back(&*page.otherEndDesignPoint);
    // The design point's spring, preload, mass and slot width rows are the design's variables.
    const std::set<QString> designRows{ui::localizedText(l10n::L10n::optSpring), ui::localizedText(l10n::L10n::optPreload),
                                       ui::localizedText(l10n::L10n::optMass), ui::localizedText(l10n::L10n::slotWidth)};
    for (const report::ReportSection* section : sections)
        for (const report::ReportRowText& row : section->rows)
            out.push_back({designRows.contains(row.label) ? "candidate design" : "report optimizer rows", row.value,
                           row.quantities});
    for (const report::CandidateTableRow& row : page.tableRows) {
        // Columns are told apart by index, so inserting or moving a column of the report table
        // means adjusting the range 2 to 6. Columns 0 and 1 and those from 7 on are checked.
        for (qsizetype k = 0; k < row.cells.size(); ++k) {
            // The spring (2), mass (3), preload (4), slot (5) and type (6) columns are the design's variables.
            const bool design = k >= 2 && k <= 6;
            // Quantities are read at the same index as the cell, so cellQuantities must be at
            // least as long as cells. The cast is there because the cell index is a signed
            // qsizetype and the quantities take an unsigned one.
            out.push_back({design ? "candidate design" : "report optimizer table", row.cells[k],
                           row.cellQuantities[static_cast<std::size_t>(k)]});
        }
        out.push_back({"report optimizer table", row.frenkelText, row.frenkelQuantities});
    }
    for (const report::EndNote& note : page.endNotes) out.push_back({"report end notes", note.text, note.quantities});
    return out;
}

// Flattens the chain's summary: tiles, stage table, total row, power chart, interstage rows and
// run line. Tiles and stage columns are recognised by position alone.
std::vector<Row> multiStageRows(const analysis::MultiStageResult& chain) {
    std::vector<Row> out;
    const multistage::MultiStageSummary summary = multistage::summarize(chain);
    // The last tile is taken as the stage count. With four tiles, t = 3 gives t + 1 == 4 and is
    // exempt, while tiles 0 to 2 are checked; a tile appended after the count would take over its
    // exemption.
    for (std::size_t t = 0; t < summary.tiles.size(); ++t)
        out.push_back({t + 1 == summary.tiles.size() ? "multi-stage stage count" : "multi-stage tiles",
                       summary.tiles[t].value, summary.tiles[t].quantities});
    for (const multistage::StageTableRow& row : summary.table.stages)
        for (std::size_t c = 0; c < row.size(); ++c)
            out.push_back({c == 0 ? "titles" : c == 2 ? "multi-stage discharge pressure" : "multi-stage table",
                           row[c].text, row[c].quantities});
    for (const multistage::TableCell& cell : summary.table.total)
        out.push_back({"multi-stage total row", cell.text, cell.quantities});
    // Without this guard, front() would be called on an empty vector when the chart has no bar
    // layer.
    if (!summary.powerChart.barLayers.empty()) {
        const std::vector<QString>& labels = summary.powerChart.barLayers.front().topLabels;
        // A length mismatch is reported here, and the loop below stops at the shorter list so that
        // it never reads past either. It is an EXPECT because gtest's ASSERT macros return without
        // a value and cannot be used in a function that returns rows.
        EXPECT_EQ(labels.size(), summary.powerLabelQuantities.size());
        for (std::size_t i = 0; i < labels.size() && i < summary.powerLabelQuantities.size(); ++i)
            out.push_back({"multi-stage power chart", labels[i], summary.powerLabelQuantities[i]});
    }
    out.push_back({"multi-stage power total", summary.powerTotal, summary.powerTotalQuantities});
    for (const multistage::InterstageRow& row : summary.interstage) {
        out.push_back({"titles", row.label, {}});
        out.push_back({"multi-stage interstage", row.pressure, row.pressureQuantities});
        out.push_back({"multi-stage interstage", row.temperature, row.temperatureQuantities});
    }
    out.push_back({"multi-stage run line", summary.runLine, {}});
    return out;
}

// Collects the set-up screen's texts for one stage under default optimizer settings. The Frenkel
// window, the sweep estimate and the swept ranges are optional and add rows only when they are
// there.
std::vector<Row> setupRows(const Stage& stage) {
    std::vector<Row> out;
    const optimizer::OptimizerSettings settings;
    addRows(out, "set-up recommendations",
            {optview::springRecommendation(stage.params), optview::boeswirthRecommendation(stage.params, settings.sweep)});
    if (const auto frenkel = optview::optimizerStageFrenkelWindow(&stage.result, stage.params, 0, 0))
        out.push_back({"set-up recommendations", frenkel->text, frenkel->quantities});
    // Only the gas mixture is filled in; the rest of the project keeps its defaults, and the
    // stage's parameters are passed separately.
    model::HLMProject project;
    project.gasMixture = stage.mixture;
    out.push_back({"set-up counts",
                   optview::gridReadout(settings.sweep, optview::stageSweepPoints(settings, project, stage.params)),
                   {}});
    if (const auto estimate = optview::sweepEstimate({model::ValveSubtype::RadiusedRing}, {model::ValveType::Plate}))
        out.push_back({"set-up counts", *estimate, {}});
    if (const auto swept = optview::sweptRangeRows(settings, project, stage.params))
        for (const optview::SweptRangeRow& row : swept->rows)
            for (const QString& bound : {row.min, row.max}) out.push_back({"set-up swept ranges", bound, {}});
    return out;
}

// Runs every collector in English and German, checks each row that is not exempt, and afterwards
// checks that the exemptions themselves are still in use.
TEST(OptimizerNumbersTagged, EveryNumberOfTheOptimizerAndMultiStageScreensNamesItsQuantity) {
    std::set<std::string> echoesSeen;
    const auto check = [&](const std::vector<Row>& rows, const std::string& surface) {
        for (const Row& row : rows) {
            // An exempt row is skipped whatever its tags say, but its name is recorded for the
            // check at the end.
            if (echoRows().contains(row.where)) {
                echoesSeen.insert(row.where);
                continue;
            }
            EXPECT_FALSE(showsUntaggedNumber(row.text, row.tags))
                << surface << " / " << row.where << ": '" << row.text.toStdString() << "' names no quantity";
        }
    };
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De}) {
        // The scope is set before any row is built, because the texts and the labels the
        // collectors compare against both depend on the language.
        test::LanguageScope scope(language);
        for (const OptimizerRun& run : optimizerRuns()) {
            // An empty run would yield few rows and pass while showing next to nothing, so it
            // stops the test instead.
            ASSERT_FALSE(run.candidates.empty()) << run.name;
            check(optimizerRows(run), run.name);
        }
        const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(loadDemo());
        // The pointer refers into `outcome` and is null when the run produced another alternative,
        // so it is asserted before it is dereferenced.
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        ASSERT_NE(chain, nullptr);
        ASSERT_TRUE(chain->allStagesComputed());
        check(multiStageRows(*chain), "demo chain");
        for (const Stage& stage : stageSet()) check(setupRows(stage), stage.name);
    }
    // Every exception still names a row these surfaces show; the tally stands only where no single
    // constraint blocks every candidate of an end, which none of these runs has.
    for (const auto& [row, why] : echoRows()) {
        if (row == "advisor tally") continue;
        // The names are gathered over both languages and all runs, stages and the chain, so an
        // exemption needs to appear just once. One that matches no row fails here, which keeps a
        // stale or misspelt name from staying in the list.
        EXPECT_TRUE(echoesSeen.contains(row)) << row << " (" << why << ")";
    }
}

}  // namespace
}  // namespace hlm::app
