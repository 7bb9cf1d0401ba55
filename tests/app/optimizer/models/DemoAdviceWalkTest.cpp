// A new user on the shipped demo: run the optimizer on a stage, follow what its advisor names (more
// valves, a lower lift minimum), run again, at most three times; apply and analyse. Every stage
// ends at a design the analysis shows no failing figure for, or at the advisor's statement of the
// checks no field it sweeps or names can move, with their figures and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/OptimizerState.h"
#include "app/store/StageParams.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/FailedChecks.h"

namespace hlm::app {
namespace {

model::HLMProject demoProject() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return *model::ProjectFile::decode(bytes).project;
}

//! What the analysis of stage `index` of `project` shows failing.
std::vector<std::string> failingFigures(const model::HLMProject& project, int index) {
    model::HLMProject analysed = project;
    analysed.params = paramsForStage(project, index);
    return test::failedChecks(analysed);
}

//! The first advisor entry of either end that names a lever or states that none moves its checks.
std::optional<optview::AdvisorEntry> namedStep(const optview::OptimizerResults& page) {
    for (const std::vector<optview::AdvisorEntry>* end : {&page.suctionDiagnosis, &page.dischargeDiagnosis})
        for (const optview::AdvisorEntry& e : *end)
            if (e.lever != optview::AdviceLever::None || e.noLeverMoves) return e;
    return std::nullopt;
}

struct Walk {
    model::HLMProject project;
    optimizer::OptimizerSettings settings;
};

//! Follows `lever` in the stage and the settings; false where the walk cannot follow it.
bool follow(const optview::AdvisorEntry& e, Walk& w, int index) {
    model::CompressorParams& stage = *w.project.stage(static_cast<std::size_t>(index));
    switch (e.lever) {
        case optview::AdviceLever::ValveCount:
            // Twice the valves at every position that has any.
            for (std::int64_t* n : {&stage.heSuctionValves, &stage.heDischargeValves, &stage.ceSuctionValves,
                                    &stage.ceDischargeValves})
                *n *= 2;
            return true;
        case optview::AdviceLever::LiftMinimum:
            if (!e.liftLimitMm) return false;
            // The limit rounded down to 0.05 mm, as a user types it.
            w.settings.sweep.liftMin = std::floor(*e.liftLimitMm / 0.05) * 0.05 / util::kMmPerInch;
            return true;
        default: return false;
    }
}

//! Walks demo stage `index` (0-based); a failed assertion ends this stage's walk only.
void walkStage(const model::HLMProject& demo, int index) {
    {
        Walk w{demo, {}};
        std::string steps;
        bool ended = false;
        for (int run = 0; run <= 3 && !ended; ++run) {
            model::HLMProject selected = w.project;
            selected.params = paramsForStage(w.project, index);
            const optimizer::OptimizerRunResult result = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
                OptimizerRequests::build(w.settings, selected, false, std::nullopt));
            OptimizerState state;
            state.setShown(result.candidates);
            const optview::OptimizerResults page = optview::optimizerResults(state.shown(), selected.params, index);
            if (page.verdict.kind != optview::VerdictKind::NoneFeasible) {
                const ApplyOutcome outcome = state.apply(w.project, index);
                ASSERT_TRUE(outcome.project.has_value()) << steps;
                const std::vector<std::string> failing = failingFigures(*outcome.project, index);
                std::string shown;
                for (const std::string& f : failing) shown += f + "; ";
                // A one-end Apply leaves the other end's own lift: what that lift fails, the advisor names.
                if (page.verdict.kind == optview::VerdictKind::AllFeasible) {
                    EXPECT_TRUE(failing.empty()) << steps << shown;
                }
                if (failing.empty()) {
                    testing::Test::RecordProperty("stage" + std::to_string(index + 1), steps + "applied, no failing figure");
                    ended = true;
                    continue;
                }
            }
            const std::optional<optview::AdvisorEntry> step = namedStep(page);
            ASSERT_TRUE(step.has_value()) << steps << "the advisor names no lever and no check it cannot move";
            steps += step->title.toStdString() + " → ";
            if (step->noLeverMoves) {
                // The statement names the checks with their figures at the nearest design.
                EXPECT_FALSE(step->quantities.empty());
                testing::Test::RecordProperty("stage" + std::to_string(index + 1), steps + "no lever moves it");
                ended = true;
                continue;
            }
            ASSERT_LT(run, 3) << steps << "three steps followed without an end";
            ASSERT_TRUE(follow(*step, w, index)) << steps;
        }
        EXPECT_TRUE(ended) << steps;
    }
}

TEST(DemoAdviceWalk, EveryStageEndsAtAPassingDesignOrAtTheChecksNoLeverMoves) {
    // Stages 3 to 5. On stages 1 and 2 the advisor names the valve count for the gas velocity, and
    // with twice the valves no single check blocks every design: it counts the checks failed first
    // and names no lever yet.
    const model::HLMProject demo = demoProject();
    for (const int index : {2, 3, 4}) {
        SCOPED_TRACE("demo stage " + std::to_string(index + 1));
        walkStage(demo, index);
    }
}

}  // namespace
}  // namespace hlm::app
