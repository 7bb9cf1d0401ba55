// The store's initial values, its change signals and the stage-selection rule.
#include <QSignalSpy>

#include "StoreFixture.h"

namespace hlm::app::test {
namespace {

using model::OptimizationCandidate;

// Only the score is set and the rest keeps its defaults. The tests below check how many candidates
// are shown, so the scores need only be valid input.
OptimizationCandidate candidate(double score) {
    OptimizationCandidate c;
    c.score = score;
    return c;
}

using StoreState = StoreTest;

TEST_F(StoreState, FreshStoreHoldsTheInitialValues) {
    const auto store = makeStore();
    const model::HLMProject& p = store->currentProject();
    EXPECT_EQ(p.name, "New Project");
    EXPECT_EQ(p.params, model::CompressorParams{});
    EXPECT_TRUE(p.gasMixture.empty());
    EXPECT_TRUE(p.runHistory.empty());
    EXPECT_TRUE(p.additionalStages.empty());
    EXPECT_EQ(store->statusMessage(), "Ready — Harlomet Pro v6");
    EXPECT_FALSE(store->isRunning());
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(store->selectedStageIndex(), 0);
    EXPECT_FALSE(store->analysisResult());
    EXPECT_FALSE(store->multiStageResult());
    EXPECT_FALSE(store->rulEstimate());
    EXPECT_FALSE(store->restoredFileName());
    EXPECT_EQ(store->feedback(), FeedbackMarkers{});
    EXPECT_TRUE(store->optimizerResults().empty());
    EXPECT_TRUE(store->allStagesOptimizerResults().empty());
    EXPECT_TRUE(store->preApplySnapshot().empty());
    EXPECT_TRUE(store->recentFiles().isEmpty());
    EXPECT_TRUE(store->watchedFilePath().isEmpty());
    // The setters write the name and the equation of state to QSettings. SetUp clears the settings
    // before the store is built, so nothing saved by an earlier test can stand in for these two
    // initial values.
    EXPECT_EQ(store->engineerName(), "");
    EXPECT_EQ(store->defaultEOS(), model::EOSModel::PengRobinson);

    // The optimizer settings: 1 mm to 6 mm of lift in inches, 1 to 20 N/mm of spring rate in N/m,
    // the ranges and steps of a new screen.
    const optimizer::OptimizerSettings& settings = store->optimizerSetup();
    const optimizer::SweepSettings& s = settings.sweep;
    // Lift is held in inches: 1 / 25.4 gives 0.03937... and 6 / 25.4 gives 0.23622.... These
    // quotients are rounded, hence the comparison with a tolerance of a few last digits; the
    // limits below are whole numbers and are compared exactly.
    EXPECT_DOUBLE_EQ(s.liftMin, 0.03937007874015748);
    EXPECT_DOUBLE_EQ(s.liftMax, 0.2362204724409449);
    EXPECT_EQ(s.springMin, 1000.0);
    EXPECT_EQ(s.springMax, 20000.0);
    EXPECT_EQ(s.massMin, 30.0);
    EXPECT_EQ(s.massMax, 1000.0);
    EXPECT_EQ(s.preloadMin, 5.0);
    EXPECT_EQ(s.preloadMax, 200.0);
    EXPECT_EQ(s.bChMin, 5.0);
    EXPECT_EQ(s.bChMax, 15.0);
    EXPECT_EQ(s.gridLiftSteps, 7);
    EXPECT_EQ(s.gridSpringSteps, 10);
    EXPECT_EQ(s.gridMassSteps, 5);
    EXPECT_EQ(s.gridPreloadSteps, 5);
    EXPECT_EQ(s.gridBChSteps, 5);
    EXPECT_EQ(s.objective, model::OptimizerObjective::Composite);
    EXPECT_EQ(s.strategy, model::OptimizerSearchStrategy::Grid);
    EXPECT_TRUE(settings.valveTypes.empty());
    EXPECT_TRUE(settings.ringSubtypes.empty());
}

TEST_F(StoreState, SettersSignalOnlyRealChangesAndPersistTheirSettings) {
    const auto store = makeStore();
    // The spies are attached once the store exists, so signals sent during its construction are
    // not counted.
    QSignalSpy name(store.get(), &ProjectStore::engineerNameChanged);
    QSignalSpy eos(store.get(), &ProjectStore::defaultEOSChanged);
    QSignalSpy project(store.get(), &ProjectStore::projectChanged);
    QSignalSpy unsaved(store.get(), &ProjectStore::hasUnsavedChangesChanged);

    // Each value is set twice in a row; a count of 1 shows that the repeated call sent no signal.
    store->setEngineerName("A. Engineer");
    store->setEngineerName("A. Engineer");
    store->setDefaultEOS(model::EOSModel::Aga8);
    store->setDefaultEOS(model::EOSModel::Aga8);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(eos.count(), 1);
    EXPECT_EQ(QSettings().value("hmp.engineerName").toString(), "A. Engineer");
    // The setting holds the text AGA-8, not the enumerator's name or number.
    EXPECT_EQ(QSettings().value("hmp.defaultEOS").toString(), "AGA-8");

    // An unedited copy has equal contents, so setting it must neither signal nor mark the project
    // as changed. The counts of 1 further down therefore belong to the rpm edit alone.
    model::HLMProject edited = store->currentProject();
    store->setCurrentProject(edited);  // no change
    EXPECT_EQ(project.count(), 0);
    EXPECT_FALSE(store->hasUnsavedChanges());
    edited.params.rpm = 750.0;
    store->setCurrentProject(edited);
    EXPECT_EQ(project.count(), 1);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(unsaved.count(), 1);
}

TEST_F(StoreState, SelectingTheCurrentStageAgainKeepsTheShownCandidates) {
    const auto store = makeStore();
    // An all-stages run left candidates for stage 0 and 1; the screen shows others.
    store->setCurrentProject(sampleProject(3));
    store->runAllStagesOptimizer();
    // The stages run one after another: the next optimize call appears only after the previous one
    // is answered and events are processed, hence the waits for sizes 2 and 3. The store owns the
    // services, so m_services is valid only while the store lives.
    ASSERT_EQ(m_services->optimizations.size(), 1u);
    // The three stages get 1, 2 and 0 candidates, so the size of the shown list tells which stage
    // it came from.
    m_services->optimizations[0].finish({candidate(1.0)});
    ASSERT_TRUE(waitFor([&] { return m_services->optimizations.size() == 2; }));
    m_services->optimizations[1].finish({candidate(2.0), candidate(3.0)});
    ASSERT_TRUE(waitFor([&] { return m_services->optimizations.size() == 3; }));
    m_services->optimizations[2].finish({});
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_EQ(store->optimizerResults().size(), 1u);  // stage 0 is selected

    // Created after the run, so the spy counts only signals caused by selecting a stage.
    QSignalSpy shown(store.get(), &ProjectStore::optimizerResultsChanged);
    store->setSelectedStageIndex(0);
    EXPECT_EQ(shown.count(), 0);
    store->setSelectedStageIndex(1);
    EXPECT_EQ(store->optimizerResults().size(), 2u);
    // The project has stages 0 to 2. While the map holds entries for other stages, a missing one
    // empties the list, so the two candidates of stage 1 do not linger.
    store->setSelectedStageIndex(5);  // no entry for that stage
    EXPECT_TRUE(store->optimizerResults().empty());
    // The entry for stage 0 survives the detour through the other selections, and its single
    // candidate is shown again.
    store->setSelectedStageIndex(0);
    EXPECT_EQ(store->optimizerResults().size(), 1u);
}

TEST_F(StoreState, WithoutPerStageCandidatesChangingTheStageKeepsTheShownCandidates) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->runOptimizer();
    // The call is already recorded when runOptimizer returns, so it can be answered without
    // waiting for it.
    m_services->optimizations[0].finish({candidate(1.0)});
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // A single-stage run keeps its candidates under its stage as well.
    ASSERT_EQ(store->allStagesOptimizerResults().count(0), 1u);

    // An all-stages run starts from an empty map; until a stage finishes the
    // shown candidates stay whatever stage is selected.
    store->runAllStagesOptimizer();
    // Starting the run drops the entry that the single-stage run left for stage 0. The new run's
    // call is never answered, so the map stays empty for the rest of the test.
    ASSERT_TRUE(store->allStagesOptimizerResults().empty());
    QSignalSpy shown(store.get(), &ProjectStore::optimizerResultsChanged);
    // Stage 1 has no entry here, just as stage 5 had none in the previous test, but an entirely
    // empty map leaves the list alone: no signal is sent and the one candidate stays.
    store->setSelectedStageIndex(1);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(store->optimizerResults().size(), 1u);
}

}  // namespace
}  // namespace hlm::app::test
