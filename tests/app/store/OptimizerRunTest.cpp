// Optimizer runs: the request the store builds for a stage, single-stage and
// all-stages runs with their texts, and stopping.
#include <cmath>
#include <limits>

#include "StoreFixture.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "app/store/StatusTexts.h"
#include "support/LanguageScope.h"

namespace hlm::app::test {
namespace {

using model::OptimizationCandidate;

// Scores run from 0 to count - 1 and the other fields keep their defaults. The tests below compare
// list sizes, so the count passed here is what tells one run's result from another's. A negative
// count would turn into a huge size in the cast.
std::vector<OptimizationCandidate> candidates(int count) {
    std::vector<OptimizationCandidate> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i)].score = i;
    return list;
}

// The expected upper bound is the smaller of the entered maximum and a cap, but not less than the
// entered minimum. The cap is 3 mm from 10 bar (4 mm below 500 rpm), 2 mm from 50 bar and 1.5 mm
// from 200 bar; below 10 bar the entered 6 mm stands. At 100 bar with 4 to 6 mm entered, the cap
// of 2 mm is raised to 4 mm.
TEST(OptimizerRequestBuilding, LiftRangeIsCappedByDischargePressureAndSpeed) {
    struct Case {
        const char* name;
        double pDisBar, rpm, liftMinMm, liftMaxMm, expectedMaxMm;
    };
    // NaN compares false with every limit, so it fails any "below this pressure" test; the table
    // expects the tightest cap, 1.5 mm, for it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"45 bar at 600 rpm", 45.0, 600.0, 1.0, 6.0, 3.0},
        {"45 bar at 450 rpm", 45.0, 450.0, 1.0, 6.0, 4.0},
        {"250 bar", 250.0, 600.0, 1.0, 6.0, 1.5},
        {"8 bar", 8.0, 600.0, 1.0, 6.0, 6.0},
        // Each band and its edges; the lower bound belongs to the band above.
        {"just below 10 bar", 9.99, 450.0, 1.0, 6.0, 6.0},
        {"10 bar", 10.0, 600.0, 1.0, 6.0, 3.0},
        {"just below 50 bar at 499 rpm", 49.99, 499.0, 1.0, 6.0, 4.0},
        {"500 rpm is not below 500", 49.99, 500.0, 1.0, 6.0, 3.0},
        {"50 bar", 50.0, 450.0, 1.0, 6.0, 2.0},
        {"just below 200 bar", 199.9, 600.0, 1.0, 6.0, 2.0},
        {"200 bar", 200.0, 600.0, 1.0, 6.0, 1.5},
        {"pressure not a number", nan, 600.0, 1.0, 6.0, 1.5},
        {"cap below the lower bound", 100.0, 600.0, 4.0, 6.0, 4.0},
        {"upper bound below the cap", 8.0, 600.0, 1.0, 5.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        optimizer::OptimizerSettings setup;
        // The sweep holds lifts in inches while the table is in millimetres, so 6 mm goes in as 6
        // / 25.4. The expectations divide the same way.
        setup.sweep.liftMin = c.liftMinMm / 25.4;
        setup.sweep.liftMax = c.liftMaxMm / 25.4;
        model::HLMProject project;
        project.params.pDisGauge = c.pDisBar;
        project.params.rpm = c.rpm;
        // The false asks for a single-stage request, and nullopt means no preload band is
        // supplied.
        const optimizer::OptimizerRequest r = OptimizerRequests::build(setup, project, false, std::nullopt);
        EXPECT_DOUBLE_EQ(r.settings.sweep.liftMax, c.expectedMaxMm / 25.4);
        // The lower bound passes through unchanged even where the cap lies below it; it is the
        // upper bound that gives way.
        EXPECT_DOUBLE_EQ(r.settings.sweep.liftMin, c.liftMinMm / 25.4);
    }
}

// For an all-stages request the lower spring rate is held at 100 N/m or more and the upper at 1
// N/m or more above the lower. A range of 0 to 0 therefore becomes 100 to 101.
TEST(OptimizerRequestBuilding, AllStagesRunsKeepTheSpringRangePositive) {
    optimizer::OptimizerSettings setup;
    setup.sweep.springMin = 0.0;
    setup.sweep.springMax = 0.0;
    const model::HLMProject project;
    const optimizer::SweepSettings all = OptimizerRequests::build(setup, project, true, std::nullopt).settings.sweep;
    EXPECT_DOUBLE_EQ(all.springMin, 100.0);  // 0.1 N/mm
    EXPECT_DOUBLE_EQ(all.springMax, 101.0);  // 0.101 N/mm
    // The same settings built for a single stage keep their zeros, so the correction depends on
    // the all-stages flag.
    const optimizer::SweepSettings one = OptimizerRequests::build(setup, project, false, std::nullopt).settings.sweep;
    EXPECT_EQ(one.springMin, 0.0);
    EXPECT_EQ(one.springMax, 0.0);

    // A range that is already positive and wide enough must come through untouched, while a
    // supplied preload band becomes the sweep's preload bounds.
    setup.sweep.springMin = 2000.0;
    setup.sweep.springMax = 12500.0;
    const optimizer::SweepSettings normal =
        OptimizerRequests::build(setup, project, true, PreloadBand{24.0, 144.0}).settings.sweep;
    EXPECT_EQ(normal.springMin, 2000.0);
    EXPECT_EQ(normal.springMax, 12500.0);
    EXPECT_EQ(normal.preloadMin, 24.0);
    EXPECT_EQ(normal.preloadMax, 144.0);
    // An upper bound within 1 N/m of the lower is raised to it.
    setup.sweep.springMax = 2000.5;
    // The lower bound is still 2000, so 2000.5 is less than 1 N/m above it and becomes 2001.
    EXPECT_EQ(OptimizerRequests::build(setup, project, true, std::nullopt).settings.sweep.springMax, 2001.0);
}

TEST(OptimizerRequestBuilding, PreloadBandComesFromTheFrenkelSpringForces) {
    struct Case {
        const char* name;
        double sucLo, sucHi, disLo, disHi;
        std::optional<PreloadBand> expected;
    };
    const Case cases[] = {
        {"both ends", 40.0, 90.0, 30.0, 120.0, PreloadBand{24.0, 144.0}},
        {"discharge end only", 0.0, 0.0, 30.0, 120.0, PreloadBand{24.0, 144.0}},
        {"suction end only", 40.0, 90.0, -1.0, 0.0, PreloadBand{32.0, 108.0}},
        {"small force held at 1 N", 0.5, 10.0, 0.0, 0.0, PreloadBand{1.0, 12.0}},
        {"no lower force", 0.0, 90.0, 0.0, 120.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto band = OptimizerRequests::preloadBandFromForces(c.sucLo, c.sucHi, c.disLo, c.disHi);
        // This has to stop the test on a mismatch, because the block below dereferences the
        // expected band whenever the computed one exists.
        ASSERT_EQ(band.has_value(), c.expected.has_value());
        if (band) {
            EXPECT_DOUBLE_EQ(band->lowN, c.expected->lowN);
            EXPECT_DOUBLE_EQ(band->highN, c.expected->highN);
        }
    }
    EXPECT_EQ(status::optimizingAllFrenkel(1, 3, 24.0, 144.0), "Optimizing Stage 2/3 — Frenkel preload 24–144 N…");
    // The stage index counts from 0 and is shown from 1. Halves round upwards: 23.5 reads 24 and
    // 144.5 reads 145, where rounding to even would give 144.
    EXPECT_EQ(status::optimizingAllFrenkel(0, 3, 23.5, 144.5), "Optimizing Stage 1/3 — Frenkel preload 24–145 N…");
    // The band's unit is the status line's language's, as beside the stage's other figures.
    const hlm::test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_TRUE(status::optimizingAllFrenkel(1, 3, 24.0, 144.0).endsWith(QStringLiteral(" 24–144 Н…")));
}

using OptimizerRun = StoreTest;

// An engine call is recorded in m_services->optimizations and stays open until the test finishes
// it, so the state during a run can be checked first. Results reach the store asynchronously,
// which is why the test waits before it reads them.
TEST_F(OptimizerRun, SingleStageRunPublishesItsCandidates) {
    const auto store = makeStore();
    const model::HLMProject project = sampleProject(2);
    store->setCurrentProject(project);
    store->setSelectedStageIndex(1);
    store->runOptimizer();
    EXPECT_EQ(store->statusMessage(), "Optimizing (5D sweep)… Stage 2…");
    ASSERT_EQ(m_services->optimizations.size(), 1u);
    // The request carries the selected stage's parameters as its project's main parameters, so the
    // engine sees stage 2 as if it were the first.
    EXPECT_EQ(m_services->optimizations[0].request.project.params, paramsForStage(project, 1));
    EXPECT_DOUBLE_EQ(m_services->optimizations[0].request.settings.sweep.springMin, 1000.0);

    m_services->optimizations[0].finish(candidates(3));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Optimizer done (Stage 2) — 3 candidates");
    EXPECT_EQ(store->optimizerResults().size(), 3u);
    // The per-stage results are keyed by the index from 0, so key 1 is the stage the status line
    // calls Stage 2.
    EXPECT_EQ(store->allStagesOptimizerResults().at(1).size(), 3u);
    EXPECT_EQ(store->feedback().lastOptimizerDoneStage, (OptimizerDoneMarker{.idx = 1, .count = 3}));
}

// The entered design a run evaluated apart goes with its stage's candidates: shown while that stage is
// selected, replaced by its next run, forgotten with them.
TEST_F(OptimizerRun, TheEnteredDesignEvaluatedApartFollowsItsStagesCandidates) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->setSelectedStageIndex(1);
    // Completes the given engine call through its promise, since a result with an entered design
    // needs more than a candidate list. A failed ASSERT here leaves only the lambda, not the
    // calling test.
    const auto finishWith = [&](std::size_t call, std::optional<optimizer::UnsweptEnteredDesign> entered) {
        optimizer::OptimizerRunResult r;
        r.candidates = candidates(2);
        r.unsweptEntered = std::move(entered);
        m_services->optimizations[call].promise.set_value(std::move(r));
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    };
    optimizer::UnsweptEnteredDesign entered;
    entered.suction.valveLoss = 2.65;
    store->runOptimizer();
    finishWith(0, entered);
    EXPECT_EQ(store->optimizerUnsweptEntered(), entered);
    // Changing the selection hides the design without losing it: stage 1 has none of its own, and
    // going back to stage 2 brings it up again.
    store->setSelectedStageIndex(0);
    EXPECT_FALSE(store->optimizerUnsweptEntered().has_value());
    store->setSelectedStageIndex(1);
    EXPECT_EQ(store->optimizerUnsweptEntered(), entered);

    // A run that reports no such design must clear the one kept from the stage's earlier run.
    store->runOptimizer();
    finishWith(1, std::nullopt);
    EXPECT_FALSE(store->optimizerUnsweptEntered().has_value()) << "the newer run swept the stage's own type";

    // The design is set up again on another stage, so that there is something to forget when the
    // project is replaced.
    store->setSelectedStageIndex(0);
    store->runOptimizer();
    finishWith(2, entered);
    ASSERT_EQ(store->optimizerUnsweptEntered(), entered);
    // The answer must be in place before newProject is called, which may ask about unsaved
    // changes.
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();
    EXPECT_FALSE(store->optimizerUnsweptEntered().has_value()) << "forgotten with the candidates";
}

// A result belongs to the stage its run was started for, not to the one selected when it arrives.
TEST_F(OptimizerRun, CandidatesOfAStageLeftDuringTheRunAreNotAppliedToAnother) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    // The run starts with the first stage selected; the selection moves on while the engine call
    // is still open.
    store->runOptimizer();
    store->setSelectedStageIndex(1);
    m_services->optimizations[0].finish(candidates(3));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_TRUE(store->optimizerResults().empty());
    EXPECT_EQ(store->allStagesOptimizerResults().at(0).size(), 3u);

    // With no candidates shown for stage 2, applying one must do nothing. The copy taken here
    // covers the whole project, so a change to either stage would show.
    const model::HLMProject before = store->currentProject();
    store->applyCandidate();
    EXPECT_EQ(store->currentProject(), before) << "stage 2 never takes stage 1's design";
    store->setSelectedStageIndex(0);
    EXPECT_EQ(store->optimizerResults().size(), 3u);
}

// The runs return 2 and 5 candidates, so the size at the end tells whether the stopped run
// replaced the earlier result.
TEST_F(OptimizerRun, StopDuringASingleStageRunKeepsThePreviousCandidates) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    m_services->optimizations[0].finish(candidates(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));

    store->runOptimizer();
    store->stopOptimizer();
    EXPECT_EQ(store->statusMessage(), "Optimizer stopped.");
    EXPECT_FALSE(store->isRunning());
    // Stopping a single-stage run also asks its engine call to end early, unlike the stop of an
    // all-stages run.
    EXPECT_TRUE(m_services->optimizations[1].stop.stop_requested());

    // Overwrites the stop message, so that the wait below can succeed only once the late result
    // has been handled and the message written again. Without this line it would pass at once.
    store->setStatusMessage("meanwhile");
    m_services->optimizations[1].finish(candidates(5));
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Optimizer stopped."; }));
    EXPECT_EQ(store->optimizerResults().size(), 2u);
    EXPECT_FALSE(store->isRunning());
}

TEST_F(OptimizerRun, ProgressNamesTheStageOfAnAllStagesRun) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->runOptimizer();
    m_services->optimizations[0].progress(32, 100);
    ASSERT_TRUE(waitFor([&] { return store->optimizerProgress().has_value(); }));
    // A single-stage run leaves the stage index and count of its progress at their defaults.
    EXPECT_EQ(*store->optimizerProgress(), (OptimizerProgress{.done = 32, .total = 100}));
    m_services->optimizations[0].finish(candidates(1));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // Progress is cleared when the run ends, so no old figure is left for the next one.
    EXPECT_FALSE(store->optimizerProgress());

    store->runAllStagesOptimizer();
    m_services->optimizations[1].finish(candidates(1));
    // Call 0 was the single-stage run and call 1 the first stage of this run, so a third entry
    // means the second stage has started.
    ASSERT_TRUE(waitFor([&] { return m_services->optimizations.size() == 3; }));
    m_services->optimizations[2].progress(64, 200);
    ASSERT_TRUE(waitFor([&] { return store->optimizerProgress().has_value(); }));
    // The stage index counts from 0: 1 of 3 is the second stage.
    EXPECT_EQ(*store->optimizerProgress(),
              (OptimizerProgress{.done = 64, .total = 200, .stageIndex = 1, .stageCount = 3}));
    store->stopOptimizer();
}

// The stop takes effect in two steps: the store reports itself stopped at once, then the open
// stage delivers its candidates and the message changes to name that stage.
TEST_F(OptimizerRun, StopDuringTheSecondStageOfAnAllStagesRunKeepsThatStagesCandidates) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->runAllStagesOptimizer();
    EXPECT_EQ(store->statusMessage(), "Optimizing Stage 1 / 3…");
    m_services->optimizations[0].finish(candidates(1));
    // Stages run one after another; the second engine call appears only after the first result has
    // been taken in.
    ASSERT_TRUE(waitFor([&] { return m_services->optimizations.size() == 2; }));
    EXPECT_EQ(store->statusMessage(), "Optimizing Stage 2 / 3…");

    store->stopOptimizer();
    EXPECT_EQ(store->statusMessage(), "Optimizer stopped.");
    EXPECT_FALSE(store->isRunning());
    // The stage under way is not broken off: its engine call runs to its end.
    EXPECT_FALSE(m_services->optimizations[1].stop.stop_requested());
    m_services->optimizations[1].finish(candidates(4));
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Optimizer stopped after Stage 2."; }));
    EXPECT_EQ(store->allStagesOptimizerResults().at(0).size(), 1u);
    EXPECT_EQ(store->allStagesOptimizerResults().at(1).size(), 4u);
    // Stage 3 was not reached and has no entry at all, whereas a stage skipped for lack of valves
    // gets an empty one.
    EXPECT_EQ(store->allStagesOptimizerResults().count(2), 0u);
    EXPECT_EQ(m_services->optimizations.size(), 2u);
    EXPECT_FALSE(store->isRunning());
}

TEST_F(OptimizerRun, RefusedRequestEndsTheRunWithItsReason) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    // The engine reports a refusal as a result with an error text rather than as an exception. The
    // text goes into the status line and the stage gets no entry, not even an empty one.
    optimizer::OptimizerRunResult refused;
    refused.error = "lift range is not finite";
    m_services->optimizations[0].promise.set_value(refused);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Error: lift range is not finite");
    EXPECT_TRUE(store->allStagesOptimizerResults().empty());
}

TEST_F(OptimizerRun, AllStagesRunSkipsStagesWithoutValvesAndShowsTheSelectedStage) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(3);
    // The first additional stage is Stage 2 of the project. Both valve counts are set to zero, so
    // it has nothing to optimize.
    project.additionalStages[0].heSuctionValves = 0;
    project.additionalStages[0].heDischargeValves = 0;
    store->setCurrentProject(project);
    store->setSelectedStageIndex(2);
    store->runAllStagesOptimizer();
    m_services->optimizations[0].finish(candidates(1));
    ASSERT_TRUE(waitFor([&] { return m_services->optimizations.size() == 2; }));
    // Stage 2 has no valves: no engine call, an empty entry, on to stage 3.
    EXPECT_EQ(store->allStagesOptimizerResults().at(1).size(), 0u);
    // Call numbers and stage indices part here: the second engine call is for stage index 2,
    // because index 1 was skipped.
    EXPECT_EQ(m_services->optimizations[1].request.project.params, paramsForStage(project, 2));
    // Both preload bounds above 0: every stage uses the store's range.
    EXPECT_EQ(m_services->optimizations[1].request.settings.sweep.preloadMin, 5.0);
    EXPECT_EQ(m_services->optimizations[1].request.settings.sweep.preloadMax, 200.0);
    m_services->optimizations[1].finish(candidates(3));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // The skipped stage is included in this count: three stages, though only two engine calls were
    // made.
    EXPECT_EQ(store->statusMessage(), "3 stages optimized ✓");
    // The list shown is that of the selected stage, index 2 with 3 candidates; selecting index 0
    // below shows its single one.
    EXPECT_EQ(store->optimizerResults().size(), 3u);
    EXPECT_EQ(store->feedback().lastOptimizedCount, 3);
    store->setSelectedStageIndex(0);
    EXPECT_EQ(store->optimizerResults().size(), 1u);
}

// The open analysis keeps the store busy, so the request must leave no engine call and must not
// replace the analysis's status text.
TEST_F(OptimizerRun, AllStagesRunDoesNotStartWhileAnotherRunIsUnderWay) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    store->runAnalysisAndRecord(0);
    store->runAllStagesOptimizer();
    EXPECT_TRUE(m_services->optimizations.empty());
    EXPECT_EQ(store->statusMessage(), "Computing… Stage 1…");
}

TEST_F(OptimizerRun, StopEndsOnlyOptimizerRuns) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runAnalysisAndRecord(0);
    store->runOptimizer();
    store->stopOptimizer();
    EXPECT_TRUE(store->isRunning());  // the analysis goes on
    // The analysis can still finish normally and write its own closing message, so the stop
    // request did not detach it from the store.
    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Done ✓  Stage 1");
}

// Each run must be told apart from the one before it: the late result of call 0 arrives while call
// 1 is running and must not end it, change its status or fill the list.
TEST_F(OptimizerRun, StoppedRunLeavesANewerRunAlone) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    store->stopOptimizer();
    store->runOptimizer();
    EXPECT_EQ(store->statusMessage(), "Optimizing (5D sweep)… Stage 1…");
    m_services->optimizations[0].finish(candidates(7));
    // A dropped result changes nothing that could be waited for, so a fixed time is spent
    // processing events instead.
    QTest::qWait(200);  // delivered and dropped
    EXPECT_TRUE(store->isRunning());
    EXPECT_EQ(store->statusMessage(), "Optimizing (5D sweep)… Stage 1…");
    EXPECT_TRUE(store->optimizerResults().empty());
    m_services->optimizations[1].finish(candidates(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Optimizer done (Stage 1) — 2 candidates");
}

TEST_F(OptimizerRun, AStoppedRunThatEndsLateLeavesTheNewerRunsProgress) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    store->stopOptimizer();
    store->runOptimizer();
    // The newer run's progress has to be in place before the older call finishes, otherwise there
    // would be nothing for that late end to clear.
    m_services->optimizations[1].progress(40, 100);
    ASSERT_TRUE(waitFor([&] { return store->optimizerProgress().has_value(); }));
    m_services->optimizations[0].finish(candidates(7));
    QTest::qWait(200);  // delivered and dropped
    ASSERT_TRUE(store->optimizerProgress().has_value()) << "the older run's end cleared the newer run's progress";
    EXPECT_EQ(*store->optimizerProgress(), (OptimizerProgress{.done = 40, .total = 100}));
    m_services->optimizations[1].finish(candidates(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // The newer run's own end does clear the progress.
    EXPECT_FALSE(store->optimizerProgress());
}

// Candidates of the project open before say nothing of the next one's stages.
TEST_F(OptimizerRun, AReplacedProjectHasNoChangedInputsOfTheCandidatesBefore) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    m_services->optimizations[0].finish(candidates(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    model::CompressorParams edited = store->currentProject().params;
    edited.boreDiameter = 0.25;
    store->setStageParams(0, edited);
    // The flag must be seen set before the project is replaced; otherwise the final check that it
    // is clear would prove nothing.
    ASSERT_TRUE(store->optimizerInputsChanged());

    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();
    EXPECT_TRUE(store->optimizerResults().empty());
    EXPECT_FALSE(store->optimizerInputsChanged());
}

// Replacing the project asks the open engine call to stop, and a result that still arrives is
// stored neither as the shown list nor under a stage index.
TEST_F(OptimizerRun, RunForAReplacedProjectIsStoppedAndDropped) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runOptimizer();
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();
    EXPECT_TRUE(m_services->optimizations[0].stop.stop_requested());
    m_services->optimizations[0].finish(candidates(3));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_TRUE(store->optimizerResults().empty());
    EXPECT_TRUE(store->allStagesOptimizerResults().empty());
    // The late result must not write a closing message over the one from newProject.
    EXPECT_EQ(store->statusMessage(), "New project");
}

}  // namespace
}  // namespace hlm::app::test
