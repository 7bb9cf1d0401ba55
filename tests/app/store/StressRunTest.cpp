// Many runs of the application's own engine through the store, back to back,
// with stage edits, a project switch and a Stop in between. Every result must
// reach the GUI thread or be dropped as stale; the sanitizer builds run this too.
#include <cmath>

#include "StoreFixture.h"
#include "support/DemoFile.h"

namespace hlm::app::test {
namespace {

using StressRuns = StoreTest;

constexpr int kTimeoutMs = 600000;  // sanitizer builds run the engine many times slower


bool settle(const ProjectStore& store) { return QTest::qWaitFor([&] { return !store.isRunning(); }, kTimeoutMs); }

//! The chain over all five stages arrived, and the selected stage's analysis after it.
void expectAllStagesDone(const ProjectStore& store, std::size_t historyBefore) {
    ASSERT_TRUE(store.multiStageResult().has_value()) << store.statusMessage().toStdString();
    EXPECT_EQ(store.multiStageResult()->stages.size(), 5u);
    EXPECT_TRUE(std::isfinite(store.multiStageResult()->totalPower));
    ASSERT_GT(store.currentProject().runHistory.size(), historyBefore);
    EXPECT_TRUE(std::isfinite(store.currentProject().runHistory.back().healthScore));
}

TEST_F(StressRuns, RealEngineRunsSurviveEditsASwitchAndAStop) {
    QSettings().remove(ProjectStore::kSeededDemoKey);  // seeds the demo copy
    ProjectStore store;  // the application's run services; no dialogs: edits are discarded on a switch
    store.openProject(::hlm::test::demoPath());
    ASSERT_EQ(store.currentProject().stageCount(), 5u);
    optimizer::OptimizerSettings small = store.optimizerSetup();
    optimizer::SweepSettings& s = small.sweep;
    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = 2;
    store.setOptimizerSetup(small);

    // Back to back without waiting: each chain also starts its selected stage's analysis.
    std::size_t history = store.currentProject().runHistory.size();
    constexpr int kBackToBack = 10;
    for (int i = 0; i < kBackToBack; ++i) {
        store.setSelectedStageIndex(i % 5);
        store.runMultiStage();
        store.runAnalysisAndRecord(4 - i % 5);
    }
    ASSERT_TRUE(settle(store));
    expectAllStagesDone(store, history);
    EXPECT_EQ(store.currentProject().runHistory.size(), history + 2 * kBackToBack);

    // Stage edits between runs: each run sees the records as they are when it starts.
    for (int round = 0; round < 4; ++round) {
        model::CompressorParams stage = store.paramsForStage(round);
        stage.rpm += 5.0;
        store.setStageParams(round, stage);
        history = store.currentProject().runHistory.size();
        store.runMultiStage();
        store.setSelectedStageIndex(round + 1);
        ASSERT_TRUE(settle(store));
        expectAllStagesDone(store, history);
    }

    // A project switch while runs are in flight: their results are dropped.
    const model::HLMProject other = sampleProject(2);
    hlm::test::writeDocument(other, path("other.hmp"));
    store.runMultiStage();
    store.runAnalysisAndRecord(2);
    store.openProject(path("other.hmp"));
    ASSERT_TRUE(settle(store));
    EXPECT_EQ(store.currentProject(), other);
    EXPECT_FALSE(store.multiStageResult());
    EXPECT_FALSE(store.analysisResult());

    // Back to the demo; an optimizer run stopped at once between chains.
    store.openProject(::hlm::test::demoPath());
    history = store.currentProject().runHistory.size();
    store.runMultiStage();
    store.runOptimizer();
    store.stopOptimizer();
    store.runMultiStage();
    ASSERT_TRUE(settle(store));
    expectAllStagesDone(store, history);
    EXPECT_FALSE(store.optimizerProgress());
}

}  // namespace
}  // namespace hlm::app::test
