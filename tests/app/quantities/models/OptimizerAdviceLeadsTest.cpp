// When the optimizer finds no feasible design, its answer leads somewhere: the
// advice names a change, and making that change brings the nearest miss closer. The set-up card and the report show the ranges the run sweeps, and
// every design the run lists lies inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/FailedChecks.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;

std::vector<OptimizationCandidate> ofEnd(const std::vector<OptimizationCandidate>& list, ValveEnd end) {
    std::vector<OptimizationCandidate> out;
    for (const OptimizationCandidate& c : list)
        if (c.valveEnd == end) out.push_back(c);
    return out;
}

bool anyFeasible(const std::vector<OptimizationCandidate>& list) {
    return std::ranges::any_of(list, [](const OptimizationCandidate& c) { return c.isFeasible; });
}

//! The optimizer with its default settings on `project`, as the store runs it.
std::vector<OptimizationCandidate> optimized(const model::HLMProject& project, const optimizer::OptimizerSettings& setup) {
    const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
        OptimizerRequests::build(setup, project, false, std::nullopt));
    EXPECT_TRUE(run.error.empty()) << run.error;
    return run.candidates;
}

TEST(OptimizerAdvice, DemoStageThreeNamesTheValveCountAndFourValvesPerEndBringTheNearestMissWithinEveryMeasuredLimit) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const auto run = std::ranges::find_if(optimizerRuns(), [](const OptimizerRun& r) { return r.name == "demo stage 3"; });
    ASSERT_NE(run, optimizerRuns().end());
    // Small lifts fail the valve ΔP, larger ones the lift durability: no swept field reaches both, and
    // the pair's advice of each end points to the valve count (no run at more valves made here, it names
    // no lever).
    const QString twoChecks = ui::localizedText(l10n::L10n::checksExcludeEachOther);
    for (const ValveEnd end : {ValveEnd::Suction, ValveEnd::Discharge}) {
        const std::vector<OptimizationCandidate> list = ofEnd(run->candidates, end);
        ASSERT_FALSE(anyFeasible(list));
        const std::vector<optview::AdvisorEntry> advice = optview::diagnose(list, run->project.params);
        const auto pair = std::ranges::find_if(advice, [&](const optview::AdvisorEntry& a) {
            return a.title.startsWith(twoChecks);
        });
        ASSERT_NE(pair, advice.end());
        EXPECT_TRUE(pair->advice.contains("valve count")) << pair->title.toStdString();
    }
    // The change named: four valves at every end instead of two.
    model::HLMProject more = run->project;
    more.params.heSuctionValves = more.params.heDischargeValves = 4;
    more.params.ceSuctionValves = more.params.ceDischargeValves = 4;
    // The ranges around the stage's own element (0.75 N/mm, 5 g, 1.4 N), the lifts near the limit.
    optimizer::OptimizerSettings near;
    near.sweep.liftMin = 1.0 / 25.4;
    near.sweep.liftMax = 1.2 / 25.4;
    near.sweep.springMin = 500.0;
    near.sweep.springMax = 1500.0;
    near.sweep.massMin = 2.0;
    near.sweep.massMax = 10.0;
    near.sweep.preloadMin = 1.0;
    near.sweep.preloadMax = 3.0;
    const std::vector<OptimizationCandidate> after = optimized(more, near);
    // The change leads closer: the suction end's nearest miss exceeded the lift durability before
    // (1.90 mm against 1.06 mm); with four valves it exceeds no measured limit.
    const std::vector<OptimizationCandidate> before = ofEnd(run->candidates, ValveEnd::Suction);
    const std::vector<OptimizationCandidate> suction = ofEnd(after, ValveEnd::Suction);
    ASSERT_FALSE(suction.empty());
    EXPECT_GE(before.front().limitsExceeded, 1);
    EXPECT_EQ(suction.front().limitsExceeded, 0);
    EXPECT_TRUE(suction.front().isFeasible || suction.front().limitExcess == 0.0);
}

using test::failedChecks;

// The change the advice names, made: with four valves per end instead of two, the default run on
// demo stage 3 finds designs that pass every check at both ends (its own element within the largest
// lift the lift durability allows, 1.06 mm; by hand at 1.05 mm the analysis gives health 117.1), and
// the stage Apply leaves shows no ✗ anywhere. The suction pick is a swept design at 1.00 mm, below
// that limit, which passes every check and, at the stage's own discharge lift, ranks before the
// element at 1.06 mm (the loss band over a ±20 % flow coefficient, which only informs, blocks neither).
TEST(OptimizerAdvice, DemoStageThreeWithTheValveCountTheAdviceNamesHasADesignThatPassesEveryCheck) {
    const auto run = std::ranges::find_if(optimizerRuns(), [](const OptimizerRun& r) { return r.name == kFourValveStage; });
    ASSERT_NE(run, optimizerRuns().end());
    OptimizerState state;
    state.setShown(run->candidates);
    const optview::OptimizerResults page = optview::optimizerResults(state.shown(), run->project.params, 2);
    ASSERT_TRUE(page.bestSuc && page.bestSuc->isFeasible);
    ASSERT_TRUE(page.bestDis && page.bestDis->isFeasible);
    // The lift durability's 1.0625 mm to 0.01 mm, by hand: 2.8 mm (17.9 bar) / √(10 rev/s) × 1.2 (100 mm seat).
    EXPECT_NEAR(page.bestSuc->liftInch * 25.4, 1.00, 1e-9);
    EXPECT_NEAR(page.bestDis->liftInch * 25.4, 1.06, 1e-9);
    const ApplyOutcome outcome = state.apply(run->project, 0);
    ASSERT_TRUE(outcome.project.has_value());
    EXPECT_EQ(failedChecks(*outcome.project), std::vector<std::string>{});
    // The health score the screen shows is the analysis's of the stage Apply leaves.
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(*outcome.project, [](std::string_view) {});
    EXPECT_NEAR(r.healthScore.total(), page.bestSuc->healthScore, 1e-6);
}

//! The bounds of a range row, widened by half a unit of its last decimal (the row's rounding).
struct RowBounds {
    double lo = 0.0;
    double hi = 0.0;
};
RowBounds boundsOf(const optview::SweptRangeRow& row) {
    const auto halfUnit = [](const QString& text) {
        const qsizetype point = text.indexOf('.');
        const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
        return 0.5 * std::pow(10.0, -static_cast<double>(decimals));
    };
    return {row.min.toDouble() - halfUnit(row.min), row.max.toDouble() + halfUnit(row.max)};
}

//! A fixture stage in a project of its own, with the natural-gas mixture.
model::HLMProject fixtureProject(const model::CompressorParams& params) {
    model::HLMProject project;
    project.params = params;
    project.gasMixture = test::naturalGasMixture();
    return project;
}

//! The stage set's optimizer runs and, with the same default settings, stages whose entered design
//! lies outside the swept ranges: the reed's 0.25 × 25 mm strip under 800 N/m and 2 g entered over
//! it, the poppet's 3.05 mm lift and 0.9 N/mm spring above a 2 mm cap and below the subtype's springs,
//! and a disc of twenty discs per valve, run once.
const std::vector<OptimizerRun>& allRuns() {
    static const std::vector<OptimizerRun> runs = [] {
        model::CompressorParams twentyDiscs = test::mushroomDiscStage();
        twentyDiscs.nPoppetsPerValve = 20;
        std::vector<OptimizerRun> out = optimizerRuns();
        for (auto [name, project] : {std::pair{"reed", fixtureProject(test::reedStage())},
                                     std::pair{"poppet", fixtureProject(test::poppetStage())},
                                     std::pair{"twenty discs per valve", fixtureProject(twentyDiscs)}})
            out.push_back({name, project, optimized(project, optimizer::OptimizerSettings{})});
        return out;
    }();
    return runs;
}

TEST(OptimizerAdvice, AnEndWithoutAFeasibleDesignIsToldWhatWouldHelp) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const QString lowerTheMinimum = ui::localizedText(l10n::L10n::adviceLiftDurabilityLowerMinimum);
    const QString twoChecks = ui::localizedText(l10n::L10n::checksExcludeEachOther);
    for (const OptimizerRun& run : allRuns()) {
        for (const ValveEnd end : {ValveEnd::Suction, ValveEnd::Discharge}) {
            SCOPED_TRACE(run.name + (end == ValveEnd::Suction ? ", suction" : ", discharge"));
            const std::vector<OptimizationCandidate> list = ofEnd(run.candidates, end);
            if (list.empty() || anyFeasible(list)) continue;
            const std::vector<optview::AdvisorEntry> advice = optview::diagnose(list, run.project.params);
            ASSERT_FALSE(advice.empty());
            // Demo stage 3: small lifts fail the valve ΔP, larger ones the lift durability. Demo stage 4:
            // the smallest lift swept, 1.00 mm, is above its 0.76 mm durability limit.
            if (run.name == "demo stage 3") {
                EXPECT_TRUE(std::ranges::any_of(
                    advice, [&](const optview::AdvisorEntry& a) { return a.title.startsWith(twoChecks); }));
            }
            if (run.name == "demo stage 4") {
                EXPECT_EQ(advice[0].advice, lowerTheMinimum);
            }
            for (const optview::AdvisorEntry& a : advice) {
                if (a.title.startsWith("Frenkel lift durability")) {
                    // Every lift fails, the smallest listed too: only a lower minimum helps.
                    const auto smallest = std::ranges::min_element(list, {}, &OptimizationCandidate::liftInch);
                    EXPECT_GT(smallest->liftInch * 25.4, smallest->liftDurMaxMm);
                    EXPECT_EQ(a.advice, lowerTheMinimum);
                }
                if (a.title.startsWith(twoChecks)) {
                    EXPECT_TRUE(a.title.contains(" · ")) << a.title.toStdString();
                    EXPECT_TRUE(a.advice.contains("valve count")) << a.advice.toStdString();
                }
            }
        }
    }
}

TEST(OptimizerRanges, TheCardAndTheReportShowTheRangesTheRunSweepsAndEveryDesignLiesInside) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const optimizer::OptimizerSettings defaults;
    for (const OptimizerRun& run : allRuns()) {
        SCOPED_TRACE(run.name);
        const model::CompressorParams& stage = run.project.params;
        // The rows the card shows before a run are the rows the report prints after it: one function.
        const std::vector<optview::SweptRangeRow> rows = optview::searchRangeRows(defaults, run.project, stage);
        const bool strip = model::family(stage.valveType) == model::ValveFamily::Cantilever;
        constexpr double kUnbounded = std::numeric_limits<double>::infinity();
        ASSERT_GE(rows.size(), strip ? 3u : 4u);
        const RowBounds lift = boundsOf(rows[0]);
        // A strip's rows are its thickness and length; its candidates report the stiffness and mass they give.
        const RowBounds spring = strip ? RowBounds{0.0, kUnbounded} : boundsOf(rows[1]);
        const RowBounds mass = strip ? RowBounds{0.0, kUnbounded} : boundsOf(rows[2]);
        const RowBounds preload = strip ? RowBounds{stage.springPreload, stage.springPreload} : boundsOf(rows[3]);
        const bool slotSwept = rows.size() > 4;
        const RowBounds slot = slotSwept ? boundsOf(rows[4]) : RowBounds{};
        const auto inside = [](double value, const RowBounds& b) { return value >= b.lo && value <= b.hi; };
        for (const OptimizationCandidate& c : run.candidates) {
            if (c.valveType != stage.valveType || c.valveSubtype != stage.valveSubtype) continue;
            EXPECT_PRED2(inside, c.liftInch * 25.4, lift);
            EXPECT_PRED2(inside, c.springKNm, spring);
            EXPECT_PRED2(inside, c.ringMassG, mass);
            EXPECT_PRED2(inside, c.preloadN, preload);
            // The entered design keeps the stage's own rings (no swept slot width).
            EXPECT_TRUE(!slotSwept || c.bChMm == 0.0 || inside(c.bChMm, slot)) << c.bChMm;
            if (strip) {
                // Its strip lies inside the thickness and length rows.
                const std::optional<physics::StripGeometry> s = optimizer::candidateStrip(c, stage);
                ASSERT_TRUE(s);
                EXPECT_PRED2(inside, s->thicknessM * 1000.0, boundsOf(rows[1]));
                EXPECT_PRED2(inside, s->lengthM * 1000.0, boundsOf(rows[2]));
            }
        }
    }
    // The points the run of the demo's first stage evaluates, as the card counts them.
    const model::HLMProject demo = loadDemo();
    EXPECT_EQ(optview::stageSweepPoints(defaults, demo, paramsForStage(demo, 0)), 540);
}

}  // namespace
}  // namespace hlm::app
