// The multi-stage run: what the chain receives, the done and error texts, and
// the ordinary run of the selected stage that follows.
#include "StoreFixture.h"

#include <QSignalSpy>

#include "app/store/StatusTexts.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"

namespace hlm::app::test {
namespace {

using MultiStageRun = StoreTest;

//! The train's shaft power as the Multi-Stage tiles read it from the chain the store holds.
analysis::ShownQuantity trainPower(const ProjectStore& store) {
    return analysis::shownChainQuantity(analysis::QuantityId::TrainShaftPower, *store.multiStageResult());
}

analysis::MultiStageResult chainResult(int stages, double totalPowerKW) {
    analysis::MultiStageResult r;
    r.stages.resize(static_cast<std::size_t>(stages));
    r.totalPower = totalPowerKW;
    return r;
}

// The chain's report (stages done, total power) stays on the status line while the
// selected stage is analysed after it, and after that, until the user acts.
TEST_F(MultiStageRun, DoneTextStaysThroughTheRunOfTheSelectedStage) {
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

    // Every status text on the way: the follow-up run adds none.
    QStringList texts;
    QObject::connect(store.get(), &ProjectStore::statusMessageChanged, [&](const QString& t) { texts << t; });
    m_services->chains[0].promise.set_value(chainResult(5, 812.6));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    EXPECT_EQ(texts, (QStringList{"Multi-stage done — 5 stages, " + ui::quantityTextWithUnit(trainPower(*store))}));
    ASSERT_TRUE(store->multiStageResult());
    EXPECT_EQ(store->multiStageResult()->totalPower, 812.6);
    EXPECT_EQ(store->feedback().lastMultiDone, (MultiDoneMarker{.stages = 5, .power = trainPower(*store)}));
    EXPECT_TRUE(store->isRunning());

    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Multi-stage done — 5 stages, " + ui::quantityTextWithUnit(trainPower(*store)));
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(store->feedback().lastMultiDone, (MultiDoneMarker{.stages = 5, .power = trainPower(*store)}));
    EXPECT_FALSE(store->feedback().lastDoneStageIndex);
    ASSERT_TRUE(store->analysisResult());
    ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
    EXPECT_EQ(store->currentProject().runHistory[0].stageIndex, 2);

    // The user's own run of a stage reports itself.
    store->runAnalysisAndRecord(2);
    EXPECT_EQ(store->statusMessage(), "Computing… Stage 3…");
    EXPECT_FALSE(store->feedback().lastMultiDone);
}

// Before, the line kept "5 stages, 215 kW" after Remove Last, while Multi-Stage read "no analysis yet".
TEST_F(MultiStageRun, TheDoneLineGoesWhenTheTrainItDescribesChanges) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->runMultiStage();
    m_services->chains[0].promise.set_value(chainResult(3, 300.0));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    m_services->analyses[0].promise.set_value(sampleResult());
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_TRUE(store->feedback().lastMultiDone);
    ASSERT_TRUE(store->statusMessage().startsWith("Multi-stage done"));

    model::HLMProject fewer = store->currentProject();
    fewer.additionalStages.pop_back();
    store->setCurrentProject(fewer);
    EXPECT_FALSE(store->multiStageResult());
    EXPECT_FALSE(store->feedback().lastMultiDone);
    EXPECT_FALSE(store->statusMessage().contains("Multi-stage done")) << store->statusMessage().toStdString();
}

// One field of any stage edited, the stages all kept: the line no longer
// describes the train, so it goes, whichever stage was edited.
TEST_F(MultiStageRun, TheDoneLineGoesAfterAFieldEditOfAnyStage) {
    for (int edited = 0; edited < 3; ++edited) {
        SCOPED_TRACE(edited);
        const auto store = makeStore();
        store->setCurrentProject(sampleProject(3));
        const std::size_t analysesBefore = m_services->analyses.size();
        store->runMultiStage();
        m_services->chains.back().promise.set_value(chainResult(3, 300.0));
        ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == analysesBefore + 1; }));
        m_services->analyses.back().promise.set_value(sampleResult());
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        ASSERT_TRUE(store->statusMessage().startsWith("Multi-stage done"));

        model::CompressorParams stage = *store->currentProject().stage(static_cast<std::size_t>(edited));
        stage.boreDiameter += 0.01;
        store->setStageParams(edited, stage);
        EXPECT_EQ(store->currentProject().stageCount(), 3u);
        EXPECT_FALSE(store->feedback().lastMultiDone);
        EXPECT_FALSE(store->statusMessage().contains("Multi-stage done")) << store->statusMessage().toStdString();
    }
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
    EXPECT_EQ(marker, (MultiDoneMarker{.stages = 2, .power = trainPower(*store)}));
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

// A stage that receives no gas from the stage before it is no refused input: the chain ran. It is
// reported done, each stage keeps the chain's reasons in place of an analysis, and the selected
// stage is analysed as after any chain. Before, it read "Multi-stage error: Stage 2 — …".
TEST_F(MultiStageRun, AStageThatReceivesNoGasIsNoRefusal) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->runMultiStage();
    analysis::MultiStageResult r = chainResult(3, 0.0);
    for (int i = 0; i < 3; ++i) r.stages[static_cast<std::size_t>(i)].stageNumber = i + 1;
    r.stages[1].notComputedReasons = {analysis::noSuctionGasReason(1)};
    r.stages[2].notComputedReasons = {analysis::dependsOnStageReason(2)};
    m_services->chains[0].promise.set_value(r);
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    // Only the stage the chain computed is analysed: no work is started whose result would be dropped.
    ASSERT_EQ(m_services->stageAnalyses.size(), 1u);
    ASSERT_EQ(m_services->stageAnalyses[0].projects.size(), 1u);
    EXPECT_EQ(m_services->stageAnalyses[0].projects[0].params.pSucGauge, r.stages[0].params.pSucGauge);

    EXPECT_FALSE(store->statusIsError()) << store->statusMessage().toStdString();
    EXPECT_EQ(store->statusMessage(), "Multi-stage done — 3 stages, " + ui::quantityTextWithUnit(trainPower(*store)));
    ASSERT_TRUE(store->multiStageResult());
    const std::vector<ChainStageAnalysis>& got = store->chainStageAnalyses();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].result);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(got[i].result) << "a stage the chain did not compute is not analysed on a suction it never got";
        EXPECT_EQ(got[i].notAssessedReasons, r.stages[i].notComputedReasons);
    }
}

// The chain completed, but the selected stage as stored (a liquid suction the chain replaced) is
// refused when analysed alone: the line stays the chain's and names the refusal as that run's, in
// the screen's language. Before, it read "Error: Stage 3 — …" as if the chain had failed.
TEST_F(MultiStageRun, ARefusedRunOfTheSelectedStageLeavesTheChainsLine) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    store->setSelectedStageIndex(2);
    store->runMultiStage();
    m_services->chains[0].promise.set_value(chainResult(3, 215.4));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    analysis::AnalysisResult refused;
    refused.missingInputs = {"the suction state is a liquid to the Peng-Robinson equation of state, and the "
                             "analysis works a gas"};
    m_services->analyses[0].promise.set_value(refused);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));

    EXPECT_FALSE(store->statusIsError());
    ASSERT_TRUE(store->feedback().lastMultiDone);
    struct Case {
        l10n::AppLanguage language;
        const char* refusal;
    };
    const Case cases[] = {
        {l10n::AppLanguage::En,
         " · Run of the selected stage refused: Stage 3 — not computed: the suction state is a liquid to the "
         "Peng-Robinson equation of state, and the analysis works a gas"},
        {l10n::AppLanguage::De,
         " · Lauf der gewählten Stufe abgelehnt: Stufe 3 — nicht berechnet: der Saugzustand ist nach der "
         "Peng-Robinson-Zustandsgleichung flüssig, die Analyse rechnet mit einem Gas"},
        {l10n::AppLanguage::Ru, " · Расчёт выбранной ступени отклонён: Ступень 3 — не рассчитано: состояние на "
                                "всасывании по уравнению состояния Пенга — Робинсона"},
    };
    for (const Case& c : cases) {
        const hlm::test::LanguageScope scope(c.language);
        store->retranslateStatus();
        const QString expected = status::multiStageDone(3, trainPower(*store)) + QString::fromUtf8(c.refusal);
        EXPECT_TRUE(store->statusMessage().startsWith(expected))
            << store->statusMessage().toStdString() << "\n" << expected.toStdString();
    }
}

// A chain's failure describes the train it ran: any edit of any stage takes it off the line, and so
// does Remove Last. Before, "Multi-stage error: Stage 2 — …" stayed beside "No analysis yet, 4 stages".
TEST_F(MultiStageRun, TheErrorLineGoesWhenAnyStageOfTheTrainChanges) {
    const auto store = makeStore();
    const auto refusedChain = [&] {
        store->runMultiStage();
        analysis::MultiStageResult r = chainResult(3, 0.0);
        for (int i = 0; i < 3; ++i) r.stages[static_cast<std::size_t>(i)].stageNumber = i + 1;
        r.stages[1].notComputedReasons = {"bore diameter must be above 0"};
        r.stages[2].notComputedReasons = {analysis::dependsOnStageReason(2)};
        m_services->chains.back().promise.set_value(r);
        return waitFor([&] { return !store->isRunning(); }) && store->statusIsError() &&
               store->statusMessage().startsWith("Multi-stage error: Stage 2");
    };
    store->setCurrentProject(sampleProject(3));
    ASSERT_TRUE(refusedChain()) << store->statusMessage().toStdString();

    // Selecting a stage changes no stage: the line stays.
    store->setSelectedStageIndex(1);
    EXPECT_TRUE(store->statusIsError());

    // The third stage edited, the count kept.
    model::HLMProject edited = store->currentProject();
    edited.additionalStages.back().pDisGauge += 1.0;
    store->setCurrentProject(edited);
    EXPECT_EQ(store->currentProject().stageCount(), 3u);
    EXPECT_FALSE(store->statusIsError());
    EXPECT_FALSE(store->statusMessage().contains("Multi-stage error")) << store->statusMessage().toStdString();

    ASSERT_TRUE(refusedChain());
    model::HLMProject fewer = store->currentProject();
    fewer.additionalStages.pop_back();
    store->setCurrentProject(fewer);
    EXPECT_FALSE(store->statusMessage().contains("Multi-stage error")) << store->statusMessage().toStdString();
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

// A computed chain of `stages` stages: each record as the chain ran it, its
// suction handed over from the stage before and its exponent overwritten.
analysis::MultiStageResult computedChain(const std::vector<model::CompressorParams>& stored) {
    analysis::MultiStageResult r = chainResult(static_cast<int>(stored.size()), 300.0);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        analysis::StageResult& s = r.stages[i];
        s.stageNumber = static_cast<std::int64_t>(i) + 1;
        s.params = stored[i];
        if (i > 0) {
            s.params.pSucGauge = stored[i - 1].pDisGauge - 0.05;
            s.params.tSucC = 41.5;
        }
        s.params.kReal = 1.17;
    }
    r.intercoolerEfficiency = 0.85;
    return r;
}

// A chain refused for an input a field of a later stage holds says so on one line naming the stage,
// and the editors mark the fields until a chain is computed.
TEST_F(MultiStageRun, AStageRefusedForItsFieldsMarksThemUntilAChainIsComputed) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    project.additionalStages[0].boreDiameter = 0.0;
    store->setCurrentProject(project);
    store->runMultiStage();
    analysis::MultiStageResult refused = computedChain(store->allStageParams());
    refused.stages[1].notComputedReasons =
        analysis::AnalysisEngine::rejectedInputs(refused.stages[1].params, project.gasMixture);
    ASSERT_EQ(refused.stages[1].notComputedReasons, std::vector<std::string>{"bore diameter must be above 0"});
    QSignalSpy marks(store.get(), &ProjectStore::marksRefusedInputsChanged);
    m_services->chains[0].promise.set_value(refused);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Multi-stage error: Stage 2 — bore diameter must be above 0 (1/1) — the inputs "
                                      "to fix are marked in red on Parameters");
    EXPECT_TRUE(store->statusIsError());
    EXPECT_TRUE(store->marksRefusedInputs());
    EXPECT_EQ(marks.count(), 1);
    EXPECT_TRUE(m_services->analyses.empty());

    // A reason the stage's record, as the editors read it, does not hold (as of a suction the chain
    // handed over) promises no mark.
    project.additionalStages[0].boreDiameter = 0.25;
    store->setCurrentProject(project);
    store->runMultiStage();
    analysis::MultiStageResult handedOver = computedChain(store->allStageParams());
    handedOver.stages[1].notComputedReasons = refused.stages[1].notComputedReasons;
    m_services->chains[1].promise.set_value(handedOver);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    EXPECT_EQ(store->statusMessage(), "Multi-stage error: Stage 2 — not computed: bore diameter must be above 0");
    EXPECT_FALSE(store->marksRefusedInputs());

    store->runMultiStage();
    m_services->chains[2].promise.set_value(computedChain(store->allStageParams()));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    EXPECT_FALSE(store->marksRefusedInputs()) << "a computed chain takes the marks away";
}

// After a computed chain every stage gets its full analysis on the inputs the
// chain gave it; the chain is published only with them, and a stage whose
// analysis threw or refused its inputs keeps why instead of a result.
TEST_F(MultiStageRun, EveryStageIsAnalysedOnTheChainsInputsAndPublishedWithIt) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(3);
    project.params.kRealLocked = true;
    project.params.kReal = 1.3;
    store->setCurrentProject(project);
    m_services->holdStageAnalyses = true;
    store->runMultiStage();
    analysis::MultiStageResult chain = computedChain(store->allStageParams());
    analysis::RodLoadResult joint;
    joint.hasReversal = true;
    chain.stages[0].jointRodLoad = joint;
    m_services->chains[0].promise.set_value(chain);
    ASSERT_TRUE(waitFor([&] { return m_services->stageAnalyses.size() == 1; }));

    const std::vector<model::HLMProject>& asked = m_services->stageAnalyses[0].projects;
    ASSERT_EQ(asked.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(asked[i].params.pSucGauge, chain.stages[i].params.pSucGauge) << "the handed-over suction";
        EXPECT_EQ(asked[i].params.tSucC, chain.stages[i].params.tSucC);
        EXPECT_EQ(asked[i].params.kReal, store->allStageParams()[i].kReal) << "the stored exponent setting";
        EXPECT_EQ(asked[i].gasMixture, project.gasMixture);
    }
    EXPECT_FALSE(store->multiStageResult()) << "nothing is published before the stages' analyses";
    EXPECT_TRUE(store->isRunning());
    EXPECT_TRUE(m_services->analyses.empty());

    std::vector<AnalysisOutcome> outcomes(3);
    outcomes[0].result = sampleResult();
    outcomes[1].error = "solver diverged";
    outcomes[2].result = sampleResult();
    outcomes[2].result->missingInputs = {"bore diameter must be above 0"};
    m_services->stageAnalyses[0].promise.set_value(std::move(outcomes));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    ASSERT_TRUE(store->multiStageResult());
    const std::vector<ChainStageAnalysis>& got = store->chainStageAnalyses();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].stageNumber, 1);
    ASSERT_TRUE(got[0].result);
    EXPECT_EQ(got[0].result->healthScore, sampleResult().healthScore);
    EXPECT_EQ(got[0].result->jointRodLoad, joint) << "the chain's joint pass of the pair";
    EXPECT_EQ(got[0].params, asked[0].params);
    EXPECT_FALSE(got[1].result);
    EXPECT_EQ(got[1].notAssessedReasons, std::vector<std::string>{"solver diverged"});
    EXPECT_FALSE(got[2].result);
    EXPECT_EQ(got[2].notAssessedReasons, std::vector<std::string>{"bore diameter must be above 0"});

}

// A store whose chain has been published and whose stage analyses are held.
class HeldStageAnalyses : public StoreTest {
protected:
    std::unique_ptr<ProjectStore> storeAwaitingStageAnalyses() {
        auto store = makeStore();
        store->setCurrentProject(sampleProject(2));
        m_services->holdStageAnalyses = true;
        store->runMultiStage();
        m_services->chains[0].promise.set_value(computedChain(store->allStageParams()));
        return store;
    }
};

// Stage analyses that arrive after their project was replaced are dropped with
// the chain; the run ends and nothing is reported done.
TEST_F(HeldStageAnalyses, StageAnalysesOfAReplacedProjectAreDropped) {
    const auto store = storeAwaitingStageAnalyses();
    ASSERT_TRUE(waitFor([&] { return m_services->stageAnalyses.size() == 1; }));
    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Discard};
    store->newProject();

    m_services->stageAnalyses[0].promise.set_value(std::vector<AnalysisOutcome>(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    QTest::qWait(100);
    EXPECT_FALSE(store->multiStageResult());
    EXPECT_TRUE(store->chainStageAnalyses().empty());
    EXPECT_FALSE(store->feedback().lastMultiDone);
    EXPECT_TRUE(m_services->analyses.empty());
}

// The whole batch failing leaves every stage not assessed with the failure; the
// chain itself is still published and reported done.
TEST_F(HeldStageAnalyses, FailedBatchLeavesEveryStageNotAssessed) {
    const auto store = storeAwaitingStageAnalyses();
    ASSERT_TRUE(waitFor([&] { return m_services->stageAnalyses.size() == 1; }));
    m_services->stageAnalyses[0].promise.set_exception(std::make_exception_ptr(std::runtime_error("out of memory")));
    ASSERT_TRUE(waitFor([&] { return m_services->analyses.size() == 1; }));
    ASSERT_TRUE(store->multiStageResult());
    ASSERT_EQ(store->chainStageAnalyses().size(), 2u);
    for (const ChainStageAnalysis& a : store->chainStageAnalyses()) {
        EXPECT_FALSE(a.result);
        EXPECT_EQ(a.notAssessedReasons, std::vector<std::string>{"out of memory"});
    }
}

}  // namespace
}  // namespace hlm::app::test
