// One crankshaft, one speed: the fields the parameters screen shows once for the
// whole machine hold for every stage, whichever way a project arrives; a file
// whose later stages held values of their own opens with a note naming them.
// Beside it, the status line after opens and saves.
#include <QRegularExpression>

#include "StoreFixture.h"
#include "app/store/ResultNotes.h"
#include "app/store/StatusTexts.h"

namespace hlm::app::test {
namespace {

using SharedFields = StoreTest;

TEST_F(SharedFields, AFileWithItsOwnSpeedPerStageOpensUnifiedAndSaysWhat) {
    model::HLMProject project = sampleProject(3);
    project.params.rpm = 300.0;
    project.params.driverKW = 250.0;
    project.additionalStages[0].rpm = 600.0;
    project.additionalStages[0].driverKW = 0.0;  // "as stage 1": not worth a note
    project.additionalStages[1].rpm = -5.0;      // was replaced by stage 1's without a word
    project.additionalStages[1].customer = "Someone else";
    hlm::test::writeDocument(project, path("plant.hmp"));
    const QByteArray original = hlm::test::readBytes(path("plant.hmp"));

    const auto store = makeStore();
    store->openProject(path("plant.hmp"));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const model::CompressorParams& stage = *store->currentProject().stage(i);
        EXPECT_EQ(stage.rpm, 300.0);
        // "As stage 1" is kept as the file held it, and reads as stage 1's.
        EXPECT_EQ(stage.driverKW, i == 0 ? 250.0 : 0.0);
        EXPECT_EQ(stage.customer, project.params.customer);
        EXPECT_EQ(store->paramsForStage(static_cast<int>(i)).rpm, 300.0);
        EXPECT_EQ(store->paramsForStage(static_cast<int>(i)).driverKW, 250.0);
    }
    EXPECT_EQ(store->statusMessage(),
              "Opened: " + QString::fromStdString(project.params.compressorID) +
                  " — 3 value(s) of later stages replaced by stage 1's, which apply to all stages (stage 2 rpm, stage "
                  "3 customer, stage 3 rpm); the first save keeps a .bak copy of the file");
    EXPECT_TRUE(store->statusIsWarning());

    store->save();
    EXPECT_EQ(hlm::test::readBytes(path("plant.hmp.bak")), original);
}

// The shipped demo opened and saved with no edit is written back as it was read, but
// for its modified time: its later stages' driver power of 0 ("as stage 1") stays 0
// (it was written as stage 1's 300, so a later change of stage 1's no longer reached them).
TEST_F(SharedFields, AnUneditedSaveWritesBackWhatItRead) {
    const QByteArray demo = hlm::test::readBytes(QStringLiteral(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp"));
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_TRUE(demo.contains(R"("driverKW": 0.0)"));
    hlm::test::writeBytes(path("demo.hmp"), demo);
    const auto store = makeStore();
    store->openProject(path("demo.hmp"));
    ASSERT_FALSE(store->statusIsError()) << store->statusMessage().toStdString();
    store->save();
    ASSERT_FALSE(store->statusIsError()) << store->statusMessage().toStdString();
    const auto withoutModifiedTime = [](QByteArray bytes) {
        const QString text = QString::fromUtf8(bytes);
        return QString(text).replace(QRegularExpression(QStringLiteral(R"("modifiedAt": [-0-9.eE+]+)")),
                                     QStringLiteral(R"("modifiedAt": _)"));
    };
    const QByteArray saved = hlm::test::readBytes(path("demo.hmp"));
    EXPECT_EQ(withoutModifiedTime(saved).toStdString(), withoutModifiedTime(demo).toStdString());

    // Stage 1's driver changed reaches the stages that take it.
    model::CompressorParams first = store->currentProject().params;
    first.driverKW = 450.0;
    store->setStageParams(0, first);
    EXPECT_EQ(store->currentProject().additionalStages.at(0).driverKW, 0.0);
    EXPECT_EQ(store->paramsForStage(4).driverKW, 450.0);
}

TEST_F(SharedFields, AnEditOfStageOnesSpeedHoldsForEveryStageAndNoStageKeepsItsOwn) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject(3));
    model::CompressorParams first = store->currentProject().params;
    first.rpm = 450.0;
    first.corrosionSeverity = model::CorrosionSeverity::Severe;
    store->setStageParams(0, first);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(store->currentProject().stage(i)->rpm, 450.0);
        EXPECT_EQ(store->currentProject().stage(i)->corrosionSeverity, model::CorrosionSeverity::Severe);
    }

    // A later stage's own speed, from any path, gives way to the machine's.
    const model::HLMProject before = store->currentProject();
    model::CompressorParams third = *before.stage(2);
    third.rpm = 999.0;
    store->setStageParams(2, third);
    EXPECT_EQ(store->currentProject(), before);
    model::HLMProject imported = before;
    imported.additionalStages[0].rpm = 1200.0;
    imported.additionalStages[0].boreDiameter = 0.2;
    store->setCurrentProject(imported);
    EXPECT_EQ(store->currentProject().additionalStages[0].rpm, 450.0);
    EXPECT_EQ(store->currentProject().additionalStages[0].boreDiameter, 0.2);
}

TEST_F(SharedFields, AFileWhoseStagesAgreeOpensWithoutANote) {
    hlm::test::writeDocument(sampleProject(3), path("plant.hmp"));
    const auto store = makeStore();
    store->openProject(path("plant.hmp"));
    EXPECT_EQ(store->statusMessage(), "Opened: " + QString::fromStdString(sampleProject().params.compressorID));
    EXPECT_FALSE(store->statusIsWarning());
}

TEST_F(SharedFields, ABlankCompressorIdIsNamedByTheProjectsNameAndASaveEndsTheOpenedLine) {
    model::HLMProject blank = sampleProject();
    blank.params.compressorID.clear();
    hlm::test::writeDocument(blank, path("blank.hmp"));
    const auto store = makeStore();
    store->openProject(path("blank.hmp"));
    EXPECT_EQ(store->statusMessage(), "Opened: " + QString::fromStdString(blank.name));

    store->openFromCommandLine(path("blank.hmp"));
    ASSERT_EQ(store->restoredFileName(), QStringLiteral("blank.hmp"));
    store->save();
    EXPECT_FALSE(store->restoredFileName().has_value());
    EXPECT_EQ(store->statusMessage(), "Project saved");
}

TEST_F(SharedFields, TheStatusLineIsWordedAgainAfterALanguageSwitch) {
    const auto store = makeStore();
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    store->exportPDF();  // no result: says what to do
    const QString german = store->statusMessage();
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    store->retranslateStatus();
    EXPECT_NE(store->statusMessage(), german);
    EXPECT_EQ(store->statusMessage(), status::pdfNeedsAnalysis());
    EXPECT_TRUE(store->statusIsError());
}

// What happened is kept, the words are made when shown: a run's mixture
// warning, a chain's refusal and an optimizer error read in the new language
// after a switch, not in the one they were first said in.
TEST_F(SharedFields, RunOutcomesAreWordedAgainAfterALanguageSwitch) {
    struct Case {
        const char* name;
        std::function<void(ProjectStore&)> happen;
        std::function<QString()> expected;  //!< in the language of the moment
    };
    const Case cases[] = {
        {"mixture warning",
         [this](ProjectStore& store) {
             model::HLMProject project = sampleProject();
             project.gasMixture[0].molPercent = 95.0;
             store.setCurrentProject(project);
             m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
             store.runAnalysisAndRecord(0);
         },
         [] { return status::withMixtureWarning(status::doneStage(0, false), 95.0); }},
        {"crank end with valves on one side only",
         [this](ProjectStore& store) {
             model::HLMProject project = sampleProject();
             project.params.ceSuctionValves = 2;
             project.params.ceDischargeValves = 0;
             store.setCurrentProject(project);
             m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
             store.runAnalysisAndRecord(0);
         },
         [] {
             model::CompressorParams oneSided = sampleStage(1);
             oneSided.ceSuctionValves = 2;
             oneSided.ceDischargeValves = 0;
             return status::withCrankEndWarning(status::doneStage(0, false), oneSided);
         }},
        {"chain refusal",
         [this](ProjectStore& store) {
             store.setCurrentProject(sampleProject(2));
             store.runMultiStage();
             analysis::MultiStageResult r;
             r.stages.resize(2);
             r.stages[0].stageNumber = 1;
             r.stages[0].notComputedReasons = {"speed (rpm) must be above 0"};
             m_services->chains.back().promise.set_value(r);
         },
         [] { return status::multiStageError(notComputedText(1, {"speed (rpm) must be above 0"})); }},
        {"optimizer error",
         [this](ProjectStore& store) {
             store.setCurrentProject(sampleProject());
             store.runOptimizer();
             optimizer::OptimizerRunResult refused;
             refused.error = "lift range is not finite";
             m_services->optimizations.back().promise.set_value(refused);
         },
         [] { return status::error(QStringLiteral("lift range is not finite")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
        const auto store = makeStore();
        c.happen(*store);
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        const QString english = store->statusMessage();
        EXPECT_EQ(english, c.expected());
        l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
        store->retranslateStatus();
        EXPECT_EQ(store->statusMessage(), c.expected());
        EXPECT_NE(store->statusMessage(), english);
    }
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// An entry that leaves a stage's crank end with suction valves and no discharge valve, or the reverse, is
// taken, and the status line warns that this end draws no gas, naming the stage, until the next change; an entry
// that gives the crank end valves on both sides, or leaves it without any, says nothing of it.
TEST_F(SharedFields, AnEntryLeavingTheCrankEndWithValvesOnOneSideWarns) {
    struct Case {
        const char* name;
        std::int64_t suction, discharge;
        bool warns;
    };
    const Case cases[] = {
        {"suction valves alone", 2, 0, true},
        {"discharge valves alone", 0, 1, true},
        {"both sides", 2, 3, false},
        {"no valves (single-acting)", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        model::HLMProject project = sampleProject(2);
        project.additionalStages[0].ceSuctionValves = 2;
        project.additionalStages[0].ceDischargeValves = 2;
        store->setCurrentProject(project);
        ASSERT_FALSE(store->statusIsWarning());
        model::CompressorParams stage = *store->currentProject().stage(1);
        stage.ceSuctionValves = c.suction;
        stage.ceDischargeValves = c.discharge;
        store->setStageParams(1, stage);
        EXPECT_EQ(store->currentProject().stage(1)->ceDischargeValves, c.discharge) << "the entry is taken";
        EXPECT_EQ(store->statusIsWarning(), c.warns);
        EXPECT_EQ(store->statusMessage().contains(status::crankEndValvesOneSided(1)), c.warns)
            << store->statusMessage().toStdString();
    }
    const auto store = makeStore();
    model::CompressorParams stage = sampleStage(1);
    stage.ceSuctionValves = 1;
    stage.ceDischargeValves = 0;
    store->setStageParams(0, stage);
    EXPECT_EQ(store->statusMessage(), QStringLiteral("Stage 1 — the crank end has valves on one side only (suction "
                                                     "without discharge or the reverse): it draws no gas, and its "
                                                     "valves are not analysed"));
    // The next change withdraws it, as it withdraws a refused entry.
    stage.ceDischargeValves = 1;
    store->setStageParams(0, stage);
    EXPECT_FALSE(store->statusIsWarning());
    EXPECT_FALSE(store->statusMessage().contains(status::crankEndValvesOneSided(0)));
}

}  // namespace
}  // namespace hlm::app::test
