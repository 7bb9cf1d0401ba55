// The multi-stage run: what the chain receives, the done and error texts, and
// the ordinary run of the selected stage that follows.
#include "StoreFixture.h"

namespace hlm::app::test {
namespace {

using MultiStageRun = StoreTest;

analysis::MultiStageResult chainResult(int stages, double totalPowerKW) {
    analysis::MultiStageResult r;
    r.stages.resize(static_cast<std::size_t>(stages));
    r.totalPower = totalPowerKW;
    return r;
}

TEST_F(MultiStageRun, DoneTextIsFollowedByTheRunOfTheSelectedStage) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(5);
    project.params.intercoolerEfficiency = 0.85;
    store->setCurrentProject(project);
    store->setSelectedStageIndex(2);

    store->runMultiStage(0.7);
    EXPECT_EQ(store->statusMessage(), "Multi-stage analysis (5 stages)…");
    ASSERT_EQ(m_services->chains.size(), 1u);
    EXPECT_EQ(m_services->chains[0].stages.size(), 5u);
    EXPECT_EQ(m_services->chains[0].stages[0], project.params);
    EXPECT_EQ(m_services->chains[0].intercoolerEfficiency, 0.7);
    EXPECT_EQ(m_services->chains[0].pressureDropBar, 0.05);

    // Every status text on the way, to see the done text before the follow-up run.
    QStringList texts;
    QObject::connect(store.get(), &ProjectStore::statusMessageChanged, [&](const QString& t) { texts << t; });
    m_services->chains[0].promise.set_value(chainResult(5, 812.6));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    EXPECT_EQ(texts, (QStringList{"Multi-stage done — 5 stages, 813 kW", "Computing… Stage 3…"}));
    ASSERT_TRUE(store->multiStageResult());
    EXPECT_EQ(store->multiStageResult()->totalPower, 812.6);
    EXPECT_FALSE(store->feedback().lastMultiDone);  // cleared by the follow-up run
    EXPECT_TRUE(store->isRunning());

    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Done ✓  Stage 3");
    ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
    EXPECT_EQ(store->currentProject().runHistory[0].stageIndex, 2);
}

TEST_F(MultiStageRun, WithoutAnEfficiencyTheFirstStagesIsUsedAndTheMarkerIsSet) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    project.params.intercoolerEfficiency = 0.85;
    store->setCurrentProject(project);
    store->runMultiStage();
    EXPECT_EQ(m_services->chains[0].intercoolerEfficiency, 0.85);
    std::optional<MultiDoneMarker> marker;
    QObject::connect(store.get(), &ProjectStore::feedbackChanged, [&] {
        if (store->feedback().lastMultiDone) marker = store->feedback().lastMultiDone;
    });
    m_services->chains[0].promise.set_value(chainResult(2, 120.4));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    EXPECT_EQ(marker, (MultiDoneMarker{.stages = 2, .kw = 120.4}));
}

TEST_F(MultiStageRun, ChainFailureKeepsThePreviousResultAndStartsNoAnalysis) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->runMultiStage();
    m_services->chains[0].promise.set_value(chainResult(2, 100.0));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));

    store->runMultiStage();
    m_services->chains[1].promise.set_value(analysis::MultiStageError{
        .domain = "VDA", .code = 1, .description = "No stages defined"});
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Multi-stage error: No stages defined");
    ASSERT_TRUE(store->multiStageResult());
    EXPECT_EQ(store->multiStageResult()->totalPower, 100.0);
    EXPECT_EQ(m_services->analyses.size(), 1u);
}

// A chain with a stage not computed is reported as an error naming the stage and
// its reasons; no stage is analysed on top of it, and nothing is reported done.
TEST_F(MultiStageRun, StageNotComputedIsAnErrorAndStartsNoAnalysis) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->runMultiStage();
    analysis::MultiStageResult r = chainResult(3, 0.0);
    r.stages[0].stageNumber = 1;
    r.stages[0].notComputedReasons = {"speed (rpm) must be above 0"};
    r.stages[1].stageNumber = 2;
    r.stages[1].notComputedReasons = {"stage 1, which this stage depends on, was not computed"};
    r.stages[2].stageNumber = 3;
    r.stages[2].notComputedReasons = r.stages[1].notComputedReasons;
    m_services->chains[0].promise.set_value(r);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Multi-stage error: Stage 1 — not computed: speed (rpm) must be above 0");
    EXPECT_TRUE(store->statusIsError());
    EXPECT_FALSE(store->feedback().lastMultiDone);
    EXPECT_TRUE(m_services->analyses.empty());
    ASSERT_TRUE(store->multiStageResult());
    EXPECT_FALSE(store->multiStageResult()->allStagesComputed());
}

// The result keeps the stage records it was computed from: an edit of any stage
// marks it until the next chain arrives.
TEST_F(MultiStageRun, EditedStagesMarkTheResultUntilTheNextRun) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    EXPECT_FALSE(store->multiStageInputsChanged());
    store->runMultiStage();
    m_services->chains[0].promise.set_value(chainResult(2, 100.0));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    EXPECT_FALSE(store->multiStageInputsChanged());

    model::CompressorParams second = store->allStageParams()[1];
    second.boreDiameter = 0.3;
    store->setStageParams(1, second);
    EXPECT_TRUE(store->multiStageInputsChanged());
    model::HLMProject project = store->currentProject();
    project.additionalStages[0].boreDiameter = m_services->chains[0].stages[1].boreDiameter;
    store->setCurrentProject(project);
    EXPECT_FALSE(store->multiStageInputsChanged());  // back to what was computed

    project.gasMixture.front().molPercent += 1.0;
    store->setCurrentProject(project);
    EXPECT_TRUE(store->multiStageInputsChanged());
    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    store->runMultiStage();
    m_services->chains[1].promise.set_value(chainResult(2, 100.0));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 2; }));
    EXPECT_FALSE(store->multiStageInputsChanged());
}

}  // namespace
}  // namespace hlm::app::test
