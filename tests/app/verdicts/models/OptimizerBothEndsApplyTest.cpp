// With a feasible optimum at both valve ends, Apply writes both lifts and the
// suction optimum's design into the stage at once: the figures the Optimizer
// screen shows for each end's optimum against the analysis of that stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/Fixtures.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using model::OptimizationCandidate;
using model::ValveEnd;

model::HLMProject demoProject() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return *model::ProjectFile::decode(bytes).project;
}

model::HLMProject oneStage(const model::CompressorParams& stage) {
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    return project;
}

//! The project with four valves at every valve position of stage `index`.
model::HLMProject withFourValves(model::HLMProject project, std::size_t index) {
    model::CompressorParams& stage = *project.stage(index);
    stage.heSuctionValves = stage.heDischargeValves = stage.ceSuctionValves = stage.ceDischargeValves = 4;
    return project;
}

//! The project with stage `index` under a 40 N preload, which keeps its valves on their seats.
model::HLMProject shutStage(model::HLMProject project, std::size_t index) {
    project.stage(index)->springPreload = 40.0;
    return project;
}

//! The stage's figure at `place`, not a number when the analysis gives none.
double shownValue(const analysis::AnalysisResult& r, const model::HLMProject& analysed, QuantityId id,
                  QuantityPlace place = QuantityPlace::Stage) {
    return analysis::shownQuantity({id, place}, r, analysed.params, analysed.gasMixture).value.value_or(std::nan(""));
}

//! Sum of the figures at `places`; a place without one (a crank end without valves) adds nothing.
double summed(const analysis::AnalysisResult& r, const model::HLMProject& analysed, QuantityId id,
              std::initializer_list<QuantityPlace> places) {
    double sum = 0.0;
    for (QuantityPlace place : places) {
        const double v = shownValue(r, analysed, id, place);
        if (!std::isnan(v)) sum += v;
    }
    return sum;
}

//! Largest of the figures at `places`, ignoring places without one.
double largest(const analysis::AnalysisResult& r, const model::HLMProject& analysed, QuantityId id,
               std::initializer_list<QuantityPlace> places) {
    double most = 0.0;
    for (QuantityPlace place : places) most = std::max(most, shownValue(r, analysed, id, place));
    return most;
}

TEST(OptimizerBothEndsApply, BothOptimaShowTheAnalysisOfTheStageApplyWrites) {
    // Each end's candidate was once evaluated with the other end's lift as stored, so
    // neither described the stage Apply writes: demo stage 5 showed health 100.11 and
    // 106.19 at its two ends and analysed at 103.47 after Apply.
    // Demo stage 3 as entered beats every design the initial ranges hold, so it is the optimum at
    // both ends. Under a preload that keeps its rings shut it no longer competes, and the two
    // optima of its sweeps make a stage that fails a check: Apply takes the suction optimum
    // alone, and the discharge optimum shows the failing stage its lift would make.
    // Held to every verdict of the analysis a swept field moves, none of the demo's stages as
    // shipped has a feasible design in the initial ranges (Frenkel's lift durability and φ, the
    // resonance margin and the valve timing block them): the page says so. With four valves per
    // end, demo stage 3 has both optima, whose figures are held against the analysis.
    struct Case {
        const char* name;
        model::HLMProject project;
        int stageIndex;
        optview::VerdictKind verdict;
    } const cases[] = {
        {"demo stage 5, multi-ring", demoProject(), 4, optview::VerdictKind::NoneFeasible},
        {"demo stage 3, as entered", demoProject(), 2, optview::VerdictKind::NoneFeasible},
        {"demo stage 3 held shut, both lifts fail together", shutStage(demoProject(), 2), 2,
         optview::VerdictKind::NoneFeasible},
        // Judged at both ends with the element Apply writes to both (the impact, the Hertz pressure,
        // the spring), no channel design passes: judged at its own end only, one end had some, and
        // Apply left the other end failing its impact.
        {"channel stage", oneStage(test::channelStage()), 0, optview::VerdictKind::NoneFeasible},
        // With four valves per end demo stage 3's own element passes every check at the largest durable lift.
        {"demo stage 3 with four valves per end", withFourValves(demoProject(), 2), 2,
         optview::VerdictKind::AllFeasible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::HLMProject run = c.project;
        run.params = paramsForStage(c.project, c.stageIndex);
        const optimizer::OptimizerRunResult result = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
            OptimizerRequests::build(optimizer::OptimizerSettings{}, run, false, std::nullopt));
        OptimizerState state;
        state.setShown(result.candidates);
        const optview::OptimizerResults page = optview::optimizerResults(state.shown(), run.params, c.stageIndex);
        ASSERT_EQ(page.verdict.kind, c.verdict);
        ASSERT_TRUE(page.bestSuc.has_value() && page.bestDis.has_value());

        const ApplyOutcome outcome = state.apply(c.project, c.stageIndex);
        if (page.verdict.kind == optview::VerdictKind::NoneFeasible) {
            // No end has a feasible design: the page offers no Apply and the state writes nothing.
            EXPECT_EQ(outcome.refusal, ApplyRefusal::NoFeasibleDesign);
            continue;
        }
        const std::optional<model::HLMProject>& applied = outcome.project;
        ASSERT_TRUE(applied.has_value());
        model::HLMProject analysed = *applied;
        analysed.params = paramsForStage(*applied, c.stageIndex);
        const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(analysed, [](std::string_view) {});
        ASSERT_TRUE(r.isComplete());
        const auto shown = [&](QuantityId id, QuantityPlace place = QuantityPlace::Stage) {
            return shownValue(r, analysed, id, place);
        };

        // An optimum shown infeasible is not applied: its end keeps its lift.
        EXPECT_EQ(analysed.params.liftDisInch, page.bestDis->isFeasible ? page.bestDis->liftInch : run.params.liftDisInch);
        for (const OptimizationCandidate& best : {*page.bestSuc, *page.bestDis}) {
            if (!best.isFeasible) continue;
            const bool suction = best.valveEnd == ValveEnd::Suction;
            SCOPED_TRACE(suction ? "suction optimum" : "discharge optimum");
            // The optimum shown is the design the stage now has at this end.
            EXPECT_EQ(best.liftInch, suction ? analysed.params.liftInch : analysed.params.liftDisInch);
            EXPECT_NEAR(best.springKNm * 1000.0, analysed.params.springK, 1e-9 * analysed.params.springK);
            EXPECT_NEAR(best.preloadN, analysed.params.springPreload, 1e-9);
            // Tolerances: half a unit of each figure's shown precision.
            EXPECT_NEAR(best.healthScore, shown(QuantityId::HealthTotal), 0.5);
            const QuantityPlace end = suction ? QuantityPlace::Suction : QuantityPlace::Discharge;
            // Each end's own impact and valve drop, at half a unit of their shown decimals.
            EXPECT_NEAR(best.impactVelocityMs, shown(QuantityId::EndImpactVelocity, end), 0.005);
            ASSERT_TRUE(best.valveDropRatioPct.has_value());
            EXPECT_NEAR(*best.valveDropRatioPct, shown(QuantityId::ValvePressureDropRatio, end), 0.005);
            // The candidate scores the stage's health life, the harder-hitting end's; its card and report
            // show its own end's life, which the analysis works from that end's impact alone.
            EXPECT_NEAR(best.estimatedLifeHours, shown(QuantityId::EstimatedLife), 0.5);
            const analysis::ShownQuantity endLife = analysis::candidateQuantity(QuantityId::SeatFieldLife, best, analysed.params);
            ASSERT_TRUE(endLife.value.has_value());
            EXPECT_NEAR(*endLife.value, shown(QuantityId::SeatFieldLife, end), 0.5);
            EXPECT_EQ(static_cast<double>(best.bounceCount), shown(QuantityId::BounceCount));
            EXPECT_NEAR(best.bounceRisk,
                        largest(r, analysed, QuantityId::RunBounceRisk,
                                {QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge,
                                 QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge}),
                        0.005);
            EXPECT_NEAR(100.0 * best.flutterRisk, shown(QuantityId::FlutterRisk), 0.05);
            EXPECT_NEAR(best.gasVelSuc, shown(QuantityId::GasVelocityApi618, end), 0.5);
            EXPECT_NEAR(best.frenkelM, shown(QuantityId::FrenkelMach, end), 5e-4);
            EXPECT_NEAR(best.CvAtLift, shown(QuantityId::CvAtLift), 5e-5);
            EXPECT_NEAR(best.valveLoss,
                        summed(r, analysed, QuantityId::ValveLossPower,
                               suction ? std::initializer_list{QuantityPlace::HeadEndSuction,
                                                               QuantityPlace::CrankEndSuction}
                                       : std::initializer_list{QuantityPlace::HeadEndDischarge,
                                                               QuantityPlace::CrankEndDischarge}),
                        0.005);
        }
    }
}

}  // namespace
}  // namespace hlm::app
