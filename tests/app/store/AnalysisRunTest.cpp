// Analysis runs: what a run analyses, what it publishes and records, its
// status texts, the joint rod-load pass, failures and results that arrive late.
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

#include "StoreFixture.h"
#include "app/store/ResultNotes.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/RemainingLife.h"
#include "support/Fixtures.h"

namespace hlm::app::test {
namespace {

using AnalysisRun = StoreTest;

// The fixture's services keep each requested analysis together with a promise. A run stays under
// way until the test fulfils that promise, or finishes by itself when analysisResponder is set.
// Results come back through the event loop, which is why the tests wait for isRunning() to turn
// false before they look at the store.
TEST_F(AnalysisRun, RunPublishesTheResultRecordsOneEntryAndRefreshesRemainingLife) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    // Zero stands for a value that was not entered. paramsForStage() fills it with stage 1's 980
    // rpm, which the request is checked for below.
    project.additionalStages[0].rpm = 0.0;  // inherited from stage 1
    store->setCurrentProject(project);
    const util::Date pressed = util::Date::fromUnix(1.8e9);

    store->runAnalysisAndRecord(1, pressed, "after overhaul");
    EXPECT_TRUE(store->isRunning());
    EXPECT_EQ(store->statusMessage(), "Computing… Stage 2…");
    ASSERT_EQ(m_services->analyses.size(), 1u);
    // The engine receives the analysed stage in project.params, with inherited values already
    // filled in, whichever stage it is.
    EXPECT_EQ(m_services->analyses[0].project.params, paramsForStage(project, 1));
    EXPECT_EQ(m_services->analyses[0].project.params.rpm, 980.0);

    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_TRUE(store->analysisResult());
    EXPECT_EQ(store->analysisResult()->healthScore.velScore, 15.0);
    EXPECT_EQ(store->statusMessage(), "Done ✓  Stage 2");
    EXPECT_EQ(store->feedback().lastDoneStageIndex, 1);
    EXPECT_TRUE(store->hasUnsavedChanges());  // the history is part of the document

    ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
    const model::RunHistoryEntry& e = store->currentProject().runHistory[0];
    EXPECT_EQ(e.stageIndex, 1);
    // The entry carries the time the run was asked for, not the time its result arrived.
    EXPECT_EQ(e.date, pressed);
    EXPECT_EQ(e.bounceRisk, 0.2);
    EXPECT_EQ(e.flutterRisk, 0.1);
    EXPECT_EQ(e.healthScore, 90.0);  // six sub-scores of 15
    EXPECT_EQ(e.valveLoss, 4.0);     // four valve ends of 1 kW
    EXPECT_EQ(e.note, "after overhaul");
    // The estimate of one stage's runs, naming that stage.
    const auto estimateOf = [](const std::vector<analysis::RULSample>& runs, std::int64_t stage) {
        // The estimator sees samples without knowing their stage, so the index has to be set
        // afterwards for the comparison to hold.
        analysis::RULEstimate estimate = analysis::RULEstimator::estimate(runs);
        estimate.stageIndex = stage;
        return estimate;
    };
    // The sample repeats the recorded entry: bounce risk 0.2, flutter risk 0.1, health score 90.
    const std::vector<analysis::RULSample> one{{0.2, 0.1, 90.0}};
    EXPECT_EQ(store->rulEstimate(), estimateOf(one, 1));

    analysis::AnalysisResult worse = sampleResult();
    // Differs from the 0.2 of the earlier run, so an estimate that mixed the two stages' runs
    // would not match.
    worse.odeResult.bounceRisk = 0.4;
    m_services->analysisResponder = [&](const model::HLMProject&) { return worse; };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_EQ(store->currentProject().runHistory.size(), 2u);
    // The estimate covers the runs of the stage just run only (the first stage here).
    const std::vector<analysis::RULSample> firstStageRun{{0.4, 0.1, 90.0}};
    EXPECT_EQ(store->rulEstimate(), estimateOf(firstStageRun, 0));
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    const std::vector<analysis::RULSample> two{{0.4, 0.1, 90.0}, {0.4, 0.1, 90.0}};
    EXPECT_EQ(store->rulEstimate(), estimateOf(two, 0));
    // Selecting a stage switches the estimate to that stage's own runs, while the result on show
    // still belongs to stage index 0, the last one analysed.
    store->setSelectedStageIndex(1);
    EXPECT_EQ(store->rulEstimate(), estimateOf(one, 1));
    EXPECT_EQ(store->analysisStageIndex(), 0);
}

TEST_F(AnalysisRun, HistoryRecordsTheFlutterRiskTheChecksJudge) {
    // Ring-model index 0.1, head-end runs 0.3 and 0.45: a ring keeps the ring model's, a
    // poppet or a reed the worse of its runs, as its flutter verdict has them.
    struct Case {
        model::ValveType type;
        double recorded;
    };
    for (const Case& c : {Case{model::ValveType::FlatRing, 0.1}, Case{model::ValveType::Poppet, 0.45},
                          Case{model::ValveType::Reed, 0.45}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto store = makeStore();
        model::HLMProject project = sampleProject(1);
        project.params.valveType = c.type;
        // The subtype goes with the valve type, so it is replaced along with it to keep the pair
        // consistent.
        project.params.valveSubtype = model::defaultSubtype(c.type);
        store->setCurrentProject(project);
        analysis::AnalysisResult result = sampleResult();
        result.odeResult.flutterRisk = 0.3;
        // The discharge run is the worse one, so recording odeResult alone would give 0.3 and fail
        // for the poppet and the reed.
        result.dischargeOdeResult.flutterRisk = 0.45;
        m_services->analysisResponder = [&](const model::HLMProject&) { return result; };
        store->runAnalysisAndRecord(0);
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
        EXPECT_EQ(store->currentProject().runHistory[0].flutterRisk, c.recorded);
    }
}

TEST_F(AnalysisRun, StatusTextsFollowTheInterfaceLanguage) {
    struct Case {
        const char* name;
        l10n::AppLanguage language;
        const char* started;
        const char* done;
        const char* v6Started;
        const char* v6Done;
    };
    const Case cases[] = {
        {"English", l10n::AppLanguage::En, "Computing… Stage 2…", "Done ✓  Stage 2", "Computing v6…", "Done ✓  v6"},
        {"German", l10n::AppLanguage::De, "Berechnung… Stufe 2…", "Fertig ✓  Stufe 2", "Berechnung v6…",
         "Fertig ✓  v6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        store->setCurrentProject(sampleProject(2));
        l10n::LanguageState::shared().setLanguage(c.language);
        store->runAnalysisAndRecord(1);
        EXPECT_EQ(store->statusMessage(), c.started);
        // back() picks the newest request, since this store goes on to make a second one below.
        m_services->analyses.back().promise.set_value(sampleResult());
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        EXPECT_EQ(store->statusMessage(), c.done);

        // Without a stage index the run takes the project's own params as stored, reports "v6" in
        // place of a stage and is recorded under stage index 0.
        store->runAnalysis();
        EXPECT_EQ(store->statusMessage(), c.v6Started);
        EXPECT_EQ(m_services->analyses.back().project.params, store->currentProject().params);
        m_services->analyses.back().promise.set_value(sampleResult());
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        EXPECT_EQ(store->statusMessage(), c.v6Done);
        EXPECT_EQ(store->currentProject().runHistory.back().stageIndex, 0);
        // The language is shared by the whole process, so it is put back for the next case and for
        // later tests that expect English texts.
        l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    }
}

TEST_F(AnalysisRun, LinkedStageGetsTheJointRodLoadPass) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    // Index 0 is the first stage, so stage 2 shares a rod with stage 1 and its run needs both
    // results.
    project.additionalStages[0].linkedStageIndex = 0;
    store->setCurrentProject(project);
    store->runAnalysisAndRecord(1);
    m_services->analyses[0].promise.set_value(sampleResult());
    // The partner's analysis is requested once the stage's own result has arrived, so a second
    // request appears without another call to the store.
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 2; }));
    EXPECT_EQ(m_services->analyses[1].project.params, paramsForStage(project, 0));
    // Between the two passes the run still counts as one: it stays under way, and nothing is
    // finished until the partner's result is in.
    EXPECT_TRUE(store->isRunning());
    m_services->analyses[1].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Done ✓  Stage 2 (joint rod load)");
    ASSERT_TRUE(store->analysisResult());
    EXPECT_TRUE(store->analysisResult()->jointRodLoad.has_value());
    // Two analyses were computed, but they make up one run and leave one entry.
    EXPECT_EQ(store->currentProject().runHistory.size(), 1u);
}

TEST_F(AnalysisRun, LinkOutsideTheStagesRunsNoJointPass) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    project.additionalStages[0].linkedStageIndex = 7;  // left behind by a removed stage
    store->setCurrentProject(project);
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(1);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // The link is ignored rather than treated as an error: one request, a plain "Done" text and no
    // joint figures.
    EXPECT_EQ(m_services->analyses.size(), 1u);
    EXPECT_EQ(store->statusMessage(), "Done ✓  Stage 2");
    EXPECT_FALSE(store->analysisResult()->jointRodLoad.has_value());
}

TEST_F(AnalysisRun, FailuresPublishNothingAndRecordNothing) {
    struct Case {
        const char* name;
        bool failLinkedStage;
        bool missingInputs;
        const char* status;
    };
    const Case cases[] = {
        {"engine failure", false, false, "Error: solver diverged"},
        {"linked stage fails", true, false, "Error: solver diverged"},
        {"missing inputs", false, true,
         "Error: Stage 2 — missing inputs — speed (rpm) must be above 0; stroke must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases address requests by fixed positions 0 and 1, so each one relies on makeStore()
        // starting with an empty list of requests.
        const auto store = makeStore();
        model::HLMProject project = sampleProject(2);
        // An index of -1 means that the stage is not linked.
        project.additionalStages[0].linkedStageIndex = c.failLinkedStage ? 0 : -1;
        store->setCurrentProject(project);
        store->runAnalysisAndRecord(1);
        const auto fail = std::make_exception_ptr(std::runtime_error("solver diverged"));
        if (c.missingInputs) {
            // Missing inputs arrive inside an ordinary result, not as an exception. The other
            // figures in it are filled in, and the store must still not publish them.
            analysis::AnalysisResult incomplete = sampleResult();
            incomplete.missingInputs = {"speed (rpm) must be above 0", "stroke must be above 0"};
            m_services->analyses[0].promise.set_value(incomplete);
        } else if (c.failLinkedStage) {
            m_services->analyses[0].promise.set_value(sampleResult());
            // The second request exists only after the first result has been handled, so its
            // promise cannot be touched before this wait. When it fails, the stage's own good
            // result is dropped as well.
            ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 2; }));
            m_services->analyses[1].promise.set_exception(fail);
        } else {
            m_services->analyses[0].promise.set_exception(fail);
        }
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        EXPECT_EQ(store->statusMessage(), c.status);
        EXPECT_TRUE(store->statusIsError());
        // The store is new and holds no earlier result that could be kept, so a failure leaves it
        // empty. The tests further down cover what happens to a result that is already there.
        EXPECT_FALSE(store->analysisResult());
        EXPECT_TRUE(store->currentProject().runHistory.empty());
        EXPECT_FALSE(store->rulEstimate());
    }
}

// Stage 5 at 5 °C refused as a liquid while stage 1's figures are held: before, the line named no stage
// and the "Stage 5" page showed stage 1's figures under a red label.
TEST_F(AnalysisRun, ARefusalNamesItsStageAndDropsAnotherStagesFigures) {
    const auto store = makeStore();
    // Five stages, so that index 4 is the stage the texts call "Stage 5".
    store->setCurrentProject(sampleProject(5));
    store->runAnalysisAndRecord(0);
    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_TRUE(store->analysisResult());

    const std::string liquid = "suction state is a liquid — the analysis needs a gas at suction: 44.25 bar, 5.0 °C";
    const auto refuseAsLiquid = [&](const model::HLMProject&) {
        analysis::AnalysisResult refused = sampleResult();
        // A non-empty missingInputs is what makes this a refusal; the remaining figures are those
        // of a good result.
        refused.missingInputs = {liquid};
        return refused;
    };
    m_services->analysisResponder = refuseAsLiquid;
    store->runAnalysisAndRecord(4);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_TRUE(store->statusMessage().startsWith("Error: Stage 5 — ")) << store->statusMessage().toStdString();
    EXPECT_FALSE(store->analysisResult()) << "stage 1's figures under stage 5's refusal";

    // A refusal of the stage whose figures are held keeps them, marked stale.
    m_services->analysisResponder = nullptr;
    // Without a responder the run waits for its promise again. It is the third request of this
    // store, hence index 2 below.
    store->runAnalysisAndRecord(4);
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 3; }));
    m_services->analyses[2].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    m_services->analysisResponder = refuseAsLiquid;
    // The held figures now belong to stage index 4 themselves, so this refusal must mark them
    // instead of dropping them.
    store->runAnalysisAndRecord(4);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_TRUE(store->analysisResultIsStale());
}

// An empty new project refused by the engine: one line names the first reason and how many there
// are, and the editors mark the fields until a run is computed or the project is replaced.
TEST_F(AnalysisRun, RefusedInputsOfAFieldAreMarkedUntilARunIsComputed) {
    const auto store = makeStore();
    store->newProject();
    const model::HLMProject empty = store->currentProject();
    // Asking the engine directly keeps the expected count in step with its rules, so a new rule
    // changes both sides of the comparison.
    const std::vector<std::string> reasons = analysis::AnalysisEngine::rejectedInputs(empty.params, empty.gasMixture);
    ASSERT_GE(reasons.size(), 6u);
    // The engine's own refusal of the inputs it is given.
    m_services->analysisResponder = [](const model::HLMProject& p) {
        analysis::AnalysisResult r = sampleResult();
        // Applies the real input rules to whatever project is sent: the empty one is refused,
        // while the sample project gives no reasons and counts as computed.
        r.missingInputs = analysis::AnalysisEngine::rejectedInputs(p.params, p.gasMixture);
        return r;
    };
    QSignalSpy marks(store.get(), &ProjectStore::marksRefusedInputsChanged);
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // With several reasons the line shows the first and its place in the count, "(1/N)" with N
    // taken from reasons.size(), and points to the marked fields instead of listing the rest.
    EXPECT_EQ(store->statusMessage(), QStringLiteral("Error: Stage 1 — speed (rpm) must be above 0 (1/%1) — the inputs to fix "
                                                     "are marked in red on Parameters")
                                          .arg(reasons.size()));
    EXPECT_TRUE(store->statusIsError());
    EXPECT_TRUE(store->marksRefusedInputs());
    EXPECT_EQ(marks.count(), 1);

    // Changing the project in place leaves the marking on. It goes off with a computed run, as
    // here, or with newProject(), as at the end.
    store->setCurrentProject(sampleProject());
    EXPECT_TRUE(store->marksRefusedInputs()) << "mended fields lose their own mark, the marking stays on";
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_FALSE(store->marksRefusedInputs());

    // Answers the question about unsaved changes, which the computed run above has caused by
    // adding to the history. Without an answer that discards them, the project would not be
    // replaced.
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // Makes sure that the marking is on again, so that the last check really shows newProject()
    // switching it off.
    ASSERT_TRUE(store->marksRefusedInputs());
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();
    EXPECT_FALSE(store->marksRefusedInputs());
}

TEST_F(AnalysisRun, FailedRunMarksTheShownResultStaleUntilTheNextResult) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_FALSE(store->analysisResultIsStale());
    EXPECT_FALSE(store->statusIsError());

    // Back to a promise, so that the run stays open while the spy is set up.
    m_services->analysisResponder = nullptr;
    store->runAnalysisAndRecord(0);
    // Created after the run has started, so it counts what the failure itself announces.
    QSignalSpy announced(store.get(), &ProjectStore::analysisResultChanged);
    m_services->analyses.back().promise.set_exception(std::make_exception_ptr(std::runtime_error("diverged")));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_TRUE(store->analysisResult());  // kept, but marked as the run before's
    EXPECT_TRUE(store->analysisResultIsStale());
    // The figures are the same as before, but views still have to be told once, because the result
    // has become stale.
    EXPECT_EQ(announced.count(), 1);

    // A new good result is what lifts the mark; starting another run is not checked to do so.
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_FALSE(store->analysisResultIsStale());
}

// The result keeps the inputs it was computed from: a changed bore or mixture,
// or a refused run, marks it until a new result arrives; an edit made while the
// run was under way marks the result it brings.
TEST_F(AnalysisRun, ResultKeepsItsInputsAndIsMarkedWhenTheyChange) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(2));
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(1);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // These are the effective parameters of stage index 1, with inheritance applied, and not the
    // record as stored in the project.
    const model::CompressorParams computed = store->paramsForStage(1);
    EXPECT_EQ(store->analysisInputs().stage, computed);
    EXPECT_EQ(store->analysisInputs().gasMixture, store->currentProject().gasMixture);
    EXPECT_FALSE(store->analysisInputsChanged());

    struct Case {
        const char* name;
        std::function<void(model::HLMProject&)> change;
        bool marks;
    };
    // The run was for stage 2. Its own bore and the shared mixture are among its inputs. Stage 1's
    // bore is not, since an unlinked stage does not take it over, so that edit leaves the result
    // unmarked.
    const Case cases[] = {
        {"bore of the analysed stage", [](auto& p) { p.additionalStages[0].boreDiameter = 0.3; }, true},
        {"gas mixture", [](auto& p) { p.gasMixture.front().molPercent = 90.0; }, true},
        {"another stage's record", [](auto& p) { p.params.boreDiameter = 0.3; }, false},
    };
    // Copied after the run, so putting it back restores the very inputs the result was computed
    // from.
    const model::HLMProject original = store->currentProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::HLMProject edited = original;
        c.change(edited);
        store->setCurrentProject(edited);
        EXPECT_EQ(store->analysisInputsChanged(), c.marks);
        EXPECT_EQ(store->analysisInputs().stage, computed);  // what the tabs draw from
        store->setCurrentProject(original);
        // The mark comes from comparing values, not from remembering that an edit took place:
        // restoring the old inputs clears it without a new run.
        EXPECT_FALSE(store->analysisInputsChanged());
    }

    // A refused run leaves the last good result marked with why, not as one of changed inputs.
    m_services->analysisResponder = [](const model::HLMProject&) {
        analysis::AnalysisResult refused = sampleResult();
        refused.missingInputs = {"speed (rpm) must be above 0"};
        return refused;
    };
    store->runAnalysisAndRecord(1);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // Two separate marks: the inputs still match the held result, so it counts as stale because of
    // the later refusal and not because of an edit.
    EXPECT_FALSE(store->analysisInputsChanged());
    EXPECT_FALSE(store->reportInputsChanged());
    EXPECT_TRUE(store->analysisResultIsStale());
    // The refusal is kept as the full status text, and resultNotes() puts it behind its own
    // sentence.
    EXPECT_EQ(store->laterRunRefusal(), store->statusMessage());
    EXPECT_EQ(resultNotes(store->analysisInputsChanged(), store->laterRunRefusal(), {}),
              std::vector<QString>{"The last run failed; the values below are from the run before it. Error: Stage 2 — "
                                   "missing inputs — speed (rpm) must be above 0"});

    // An edit while the run is under way: the result is for the inputs it started with.
    m_services->analysisResponder = nullptr;
    // The inputs are fixed when the run starts. The edit below comes before the result, so on
    // arrival the result already differs from the project and is marked at once.
    store->runAnalysisAndRecord(1);
    model::HLMProject edited = original;
    edited.additionalStages[0].boreDiameter = 0.3;
    store->setCurrentProject(edited);
    m_services->analyses.back().promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // Still the bore from before the edit. Storing the project's current parameters on arrival
    // would pass off the result as one for 0.3.
    EXPECT_EQ(store->analysisInputs().stage, computed);
    EXPECT_TRUE(store->analysisInputsChanged());
}

TEST_F(AnalysisRun, MixtureNotSummingToHundredIsWarnedInTheStatusLine) {
    struct Case {
        double methane;
        const char* status;
    };
    // The expected sums equal the methane share, so the first component has to be the only one
    // that contributes. 99.6 is off by 0.4 and passes, while 95.0 is off by 5 and is reported with
    // two decimals.
    const Case cases[] = {
        {100.0, "Done ✓  Stage 1"},
        {99.6, "Done ✓  Stage 1"},  // within half a percent
        {95.0, "Done ✓  Stage 1 — gas mixture does not sum to 100: 95.00 mol%"},
        {0.0, "Done ✓  Stage 1 — gas mixture does not sum to 100: 0.00 mol%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methane);
        const auto store = makeStore();
        model::HLMProject project = sampleProject();
        project.gasMixture[0].molPercent = c.methane;
        store->setCurrentProject(project);
        m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
        store->runAnalysisAndRecord(0);
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        EXPECT_EQ(store->statusMessage(), c.status);
        // The run did succeed, so the warning follows the "Done" text without turning it into an
        // error.
        EXPECT_FALSE(store->statusIsError());
    }
}

TEST_F(AnalysisRun, NonFiniteFiguresAreRecordedAsZeroWithANote) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    analysis::AnalysisResult r = sampleResult();
    r.odeResult.bounceRisk = std::numeric_limits<double>::quiet_NaN();
    // One of the four valve ends that make up the loss. With it infinite the whole sum is
    // infinite, so 0 is recorded rather than the 3 kW of the other ends.
    r.flowResult.vlDisCE = std::numeric_limits<double>::infinity();
    m_services->analysisResponder = [&](const model::HLMProject&) { return r; };
    store->runAnalysisAndRecord(0, util::Date::now(), "check");
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
    const model::RunHistoryEntry& e = store->currentProject().runHistory[0];
    EXPECT_EQ(e.bounceRisk, 0.0);
    EXPECT_EQ(e.valveLoss, 0.0);
    // The score does not depend on the two spoiled figures and keeps its value, so the replacement
    // works figure by figure.
    EXPECT_EQ(e.healthScore, 90.0);
    // The user's own note comes first, followed by the names of the entry's fields that were
    // replaced, not the names of the result's fields.
    EXPECT_EQ(e.note, "check; not finite, recorded as 0: bounceRisk, valveLoss");
    // The project can still be saved.
    EXPECT_TRUE(store->saveProject());
}

TEST_F(AnalysisRun, StageBeyondTheProjectStartsNothing) {
    const auto store = makeStore();
    // A new store has one stage, so index 1 lies just past the end. The call returns without a
    // request and leaves the opening status text as it was.
    store->runAnalysisAndRecord(1);
    EXPECT_TRUE(m_services->analyses.empty());
    EXPECT_FALSE(store->isRunning());
    EXPECT_EQ(store->statusMessage(), "Ready — Harlomet Pro v6");
}

TEST_F(AnalysisRun, ResultForAReplacedProjectIsDroppedWithoutTouchingANewerRun) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    store->runAnalysisAndRecord(0);
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    // Replaces the project while its run is still open. The run is not waited for, and a new one
    // can start straight away.
    store->newProject();
    store->setCurrentProject(sampleProject());
    store->runAnalysisAndRecord(0);
    ASSERT_EQ(m_services->analyses.size(), 2u);

    // The older request is answered while the newer one is open, the order in which a late result
    // could be taken for the current one.
    m_services->analyses[0].promise.set_value(sampleResult());
    // Dropping a result gives no signal to wait for, so the test lets the event loop run for a
    // fixed time before it checks that nothing changed.
    QTest::qWait(200);  // the stale result has been delivered and dropped
    EXPECT_TRUE(store->isRunning());
    EXPECT_EQ(store->statusMessage(), "Computing… Stage 1…");
    EXPECT_FALSE(store->analysisResult());
    EXPECT_TRUE(store->currentProject().runHistory.empty());

    m_services->analyses[1].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // One entry, from the second run. The dropped result has left no trace in the new project's
    // history.
    EXPECT_EQ(store->currentProject().runHistory.size(), 1u);
}

TEST(StageParamsInheritance, FurtherStagesTakeMachineDataFromStageOneAndTheLinkedStage) {
    model::HLMProject p;
    p.params.rpm = 980.0;
    p.params.driverKW = 400.0;
    p.params.stroke = 0.3;
    p.params.eosModel = model::EOSModel::Aga8;
    p.params.lubricated = false;
    p.params.boreDiameter = 0.4;
    p.params.nRings = 4;
    p.params.valveOD = 0.15;
    // Both stages name each other. This matters further down, where the first stage must not take
    // values from its follower.
    p.params.linkedStageIndex = 1;
    model::CompressorParams s2;
    // Zero and negative figures both count as not entered, so rpm and driverKW come from stage 1,
    // while the stroke of 0.5 is a real value and stays.
    s2.rpm = 0.0;
    s2.stroke = 0.5;
    s2.driverKW = -1.0;
    s2.boreDiameter = 0.0;
    s2.nRings = 0;
    s2.heRodDiameter = 0.0;
    s2.linkedStageIndex = 0;
    p.additionalStages = {s2};

    const model::CompressorParams e = paramsForStage(p, 1);
    EXPECT_EQ(e.rpm, 980.0);
    EXPECT_EQ(e.stroke, 0.5);
    EXPECT_EQ(e.driverKW, 400.0);
    // Stage 2 was left at the default, the first case, which is treated as not chosen and so gives
    // way to stage 1's setting.
    EXPECT_EQ(e.eosModel, model::EOSModel::Aga8);
    EXPECT_FALSE(e.lubricated);
    EXPECT_EQ(e.boreDiameter, 0.4);  // from the linked stage
    EXPECT_EQ(e.nRings, 4);
    EXPECT_EQ(e.valveOD, 0.15);

    // Linked both ways, stage 1 leads the pair (as the multi-stage chain pairs them) and
    // takes nothing from stage 2.
    p.params.boreDiameter = 0.0;
    // Gives stage 2 a bore that could be taken over, so that the 0.0 expected for stage 1 shows
    // that nothing flows backwards.
    p.additionalStages[0].boreDiameter = 0.25;
    EXPECT_EQ(paramsForStage(p, 0).boreDiameter, 0.0);
    EXPECT_EQ(paramsForStage(p, 0).eosModel, model::EOSModel::Aga8);

    // A stage's own equation of state other than the first case stays.
    p.params.eosModel = model::EOSModel::PengRobinson;
    // The two stages now disagree, and stage 2's choice is not the first case, so it must win over
    // stage 1's PengRobinson.
    p.additionalStages[0].eosModel = model::EOSModel::Aga8;
    EXPECT_EQ(paramsForStage(p, 1).eosModel, model::EOSModel::Aga8);

    // A stage linked to itself inherits nothing from the link.
    p.additionalStages[0].linkedStageIndex = 1;
    p.additionalStages[0].boreDiameter = 0.0;
    EXPECT_EQ(paramsForStage(p, 1).boreDiameter, 0.0);

    // Outside the stages: the first stage as stored.
    EXPECT_EQ(paramsForStage(p, 2), p.params);
    EXPECT_EQ(paramsForStage(p, -1), p.params);
}

TEST(StageParamsInheritance, ALinkedStageHasTheGeometryTheMultiStageChainGivesIt) {
    // Stage 2 shares stage 1's throw and leaves its geometry open: zero, NaN or empty.
    // Its own run and the chain must compute it with the same cylinder and valves.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    model::HLMProject p;
    p.params = hlm::test::ringStage();
    p.params.ringOuterDiametersM = {0.12, 0.10};
    p.params.ringInnerDiametersM = {0.11, 0.09};
    p.params.dischargeValveOD = 0.12;
    p.params.ringWallThicknessM = 0.004;
    p.gasMixture = hlm::test::naturalGasMixture();
    // Copied once stage 1 is complete, so the two differ only in what is set below: the pressures,
    // the link and the geometry left open.
    model::CompressorParams s2 = p.params;
    // Stage 2 takes in gas slightly below stage 1's discharge pressure and doubles the gauge
    // pressure, which gives the chain a stage it can compute.
    s2.pSucGauge = p.params.pDisGauge - 0.05;
    s2.pDisGauge = 2.0 * s2.pSucGauge;
    s2.linkedStageIndex = 0;
    // From here on the fields are left open in different ways: zero, NaN, a negative width, a ring
    // count of 0 and empty lists. Both ways of computing have to recognise each of them as not
    // entered.
    s2.boreDiameter = 0.0;
    s2.ceRodDiameter = nan;
    s2.valveOD = nan;
    s2.dischargeValveOD = 0.0;
    s2.seatChannelWidthM = -1.0;
    s2.ringWallThicknessM = nan;
    s2.seatOuterDiameter = 0.0;
    s2.seatInnerDiameterM = nan;
    s2.stroke = nan;
    s2.nRings = 0;
    s2.ringOuterDiametersM.clear();
    s2.ringInnerDiametersM.clear();
    p.additionalStages = {s2};

    const model::CompressorParams own = paramsForStage(p, 1);
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(p, std::nullopt, [](auto) {});
    // The outcome is a variant, and get_if gives null when it holds something other than a result.
    // Hence the ASSERT before it is used.
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 2u);
    // The chained parameters are read only if the stage was really computed.
    ASSERT_TRUE(chain->stages[1].isComputed());
    const model::CompressorParams& chained = chain->stages[1].params;
    const model::CompressorParams& leader = p.params;
    struct Field {
        const char* name;
        // A pointer to member lets one loop read the same field from three parameter sets.
        double model::CompressorParams::*member;
    };
    for (const Field f : {Field{"bore", &model::CompressorParams::boreDiameter},
                          Field{"crank-end rod", &model::CompressorParams::ceRodDiameter},
                          Field{"valve OD", &model::CompressorParams::valveOD},
                          Field{"discharge valve OD", &model::CompressorParams::dischargeValveOD},
                          Field{"seat channel", &model::CompressorParams::seatChannelWidthM},
                          Field{"ring wall", &model::CompressorParams::ringWallThicknessM},
                          Field{"seat outer diameter", &model::CompressorParams::seatOuterDiameter},
                          Field{"seat inner diameter", &model::CompressorParams::seatInnerDiameterM},
                          Field{"stroke", &model::CompressorParams::stroke}}) {
        SCOPED_TRACE(f.name);
        // Exact equality is right because the values are copied, not calculated. A field left at
        // NaN would fail here too, as NaN equals nothing, not even itself.
        EXPECT_EQ(own.*f.member, leader.*f.member);
        EXPECT_EQ(chained.*f.member, leader.*f.member);
    }
    // The ring count and the ring lists are not doubles, so the member pointers above cannot reach
    // them and they are compared one by one.
    EXPECT_EQ(own.nRings, leader.nRings);
    EXPECT_EQ(chained.nRings, leader.nRings);
    EXPECT_EQ(own.ringOuterDiametersM, leader.ringOuterDiametersM);
    EXPECT_EQ(chained.ringOuterDiametersM, leader.ringOuterDiametersM);
    EXPECT_EQ(own.ringInnerDiametersM, leader.ringInnerDiametersM);
    EXPECT_EQ(chained.ringInnerDiametersM, leader.ringInnerDiametersM);
}

}  // namespace
}  // namespace hlm::app::test
