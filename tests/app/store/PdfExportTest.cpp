// Starting a PDF export: the suggested file name, the save dialog and the
// one hand-over to the exporter.
#include "StoreFixture.h"
#include "app/store/ReportExporter.h"
#include "app/store/ReportFileName.h"
#include "app/store/ResultNotes.h"
#include "app/store/StageParams.h"
#include "core/analysis/NotComputedText.h"
#include "support/LanguageScope.h"

namespace hlm::app::test {
namespace {

class RecordingExporter final : public ReportExporter {
public:
    std::vector<ReportExportRequest> requests;
    ReportExportOutcome outcome;
    void exportReport(const ReportExportRequest& request, ReportExportFinished finished) override {
        requests.push_back(request);
        finished(outcome);
    }
};

analysis::MultiStageResult stagesResult(int stages) {
    analysis::MultiStageResult r;
    r.stages.resize(static_cast<std::size_t>(stages));
    return r;
}

TEST(ReportFileNaming, SuggestionFromCompressorIdAndStage) {
    struct Case {
        const char* name;
        const char* compressorID;
        std::int64_t stage;
        std::optional<int> multiStages;
        int analysedStageIndex;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "K-101", 1, std::nullopt, 0, "HMP_K-101_Stage1.pdf"},
        {"reserved characters", "A/B:C", 2, std::nullopt, 0, "HMP_A-B-C_Stage2.pdf"},
        {"every reserved character", "a/b\\c:d*e?f\"g<h>i|j", 1, std::nullopt, 0, "HMP_a-b-c-d-e-f-g-h-i-j_Stage1.pdf"},
        {"empty id", "", 1, std::nullopt, 0, "HMP__Stage1.pdf"},
        {"control and bidirectional characters", "K\n1\u202E\a", 1, std::nullopt, 0, "HMP_K1_Stage1.pdf"},
        {"multi-stage result of one stage", "K", 3, 1, 0, "HMP_K_Stage3.pdf"},
        {"multi-stage result of two stages", "K", 3, 2, 0, "HMP_K_AllStages.pdf"},
        // The pages show the analysed stage; the name once said the first stage's number.
        {"third stage analysed", "K", 1, std::nullopt, 2, "HMP_K_Stage3.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::HLMProject p;
        p.params.compressorID = c.compressorID;
        p.params.stage = c.stage;
        for (std::int64_t number : {2, 3}) {
            model::CompressorParams next;
            next.stage = number;
            p.additionalStages.push_back(next);
        }
        std::optional<analysis::MultiStageResult> multi;
        if (c.multiStages) multi = stagesResult(*c.multiStages);
        EXPECT_EQ(suggestedReportFileName(p, multi, c.analysedStageIndex), c.expected);
    }
}

// A compressor ID of any length gives a name the file system takes, cut at a whole character.
TEST(ReportFileNaming, ALongIdIsCutToAFileNameTheFileSystemTakes) {
    for (const QString& unit : {QStringLiteral("K"), QStringLiteral("\u00E9"), QStringLiteral("\U0001F600")}) {
        SCOPED_TRACE(unit.toStdString());
        model::HLMProject p;
        p.params.compressorID = unit.repeated(200000).toStdString();
        const QString name = suggestedReportFileName(p, std::nullopt, 0);
        EXPECT_LE(name.toUtf8().size(), kMaxFileNameBytes);
        EXPECT_GT(name.toUtf8().size(), kMaxFileNameBytes - 4);
        EXPECT_TRUE(name.startsWith(QStringLiteral("HMP_") + unit));
        EXPECT_TRUE(name.endsWith(QStringLiteral("_Stage1.pdf")));
        EXPECT_FALSE(name.contains(QChar(QChar::ReplacementCharacter)));
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);  // no half of a surrogate pair
    }
}

using PdfExport = StoreTest;

TEST_F(PdfExport, WithoutAnExporterNothingIsAskedAndTheStatusSaysSo) {
    const auto store = makeStore();
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    m_dialogs.saveAnswers = {path("report.pdf")};
    store->exportPDF();
    EXPECT_TRUE(m_dialogs.saveRequests.empty());
    EXPECT_EQ(store->statusMessage(), "PDF export is not available in this build");
}

TEST_F(PdfExport, NeedsAFinishedAnalysisAndSaysSo) {
    const auto store = makeStore();
    RecordingExporter exporter;
    store->setReportExporter(&exporter);
    store->exportPDF();
    EXPECT_TRUE(m_dialogs.saveRequests.empty());
    EXPECT_EQ(store->statusMessage(), "No analysis yet — Press Ctrl+R or click Run Analysis");
    EXPECT_TRUE(store->statusIsError());
}

TEST_F(PdfExport, ConfirmingHandsOneSnapshotToTheExporterCancellingNone) {
    const auto store = makeStore();
    RecordingExporter exporter;
    store->setReportExporter(&exporter);
    model::HLMProject project = sampleProject(2);
    project.params.compressorID = "K/7";
    store->setCurrentProject(project);
    store->setSelectedStageIndex(1);
    store->setEngineerName("J. Doe");
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(1);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));

    store->exportPDF();  // cancelled
    ASSERT_EQ(m_dialogs.saveRequests.size(), 1u);
    // The second stage was analysed and its pages are printed: the name says so.
    EXPECT_EQ(m_dialogs.saveRequests[0].suggestedName, "HMP_K-7_Stage2.pdf");
    // The dialog writes a file: its button says so, as every save dialog's does.
    EXPECT_EQ(m_dialogs.saveRequests[0].acceptLabel, "Save");
    EXPECT_EQ(m_dialogs.saveRequests[0].startFolder, store->projectsFolderPath()) << "reports go beside the projects";
    QTest::qWait(50);
    EXPECT_TRUE(exporter.requests.empty());

    m_dialogs.saveAnswers = {path("report.pdf")};
    store->exportPDF();
    store->setEngineerName("changed after the dialog");
    ASSERT_TRUE(waitFor([&] { return !exporter.requests.empty(); }));
    QTest::qWait(50);
    ASSERT_EQ(exporter.requests.size(), 1u);
    const ReportExportRequest& r = exporter.requests[0];
    EXPECT_EQ(r.destinationPath, path("report.pdf"));
    EXPECT_FALSE(r.includeComparison);
    EXPECT_FALSE(r.isMultiStage);
    EXPECT_EQ(r.engineerName, "J. Doe");
    EXPECT_EQ(r.project.runHistory.size(), 1u);
    EXPECT_EQ(r.analysisStageIndex, 1) << "pages show the stage the result belongs to";
    EXPECT_FALSE(r.inputsChanged);
    // Confirmed on the status line: no earlier "Done" marker covers it.
    EXPECT_EQ(store->statusMessage().remove(QChar(0x2060)).replace(QChar(0x00a0), u' '),
              "PDF exported: " + path("report.pdf"))
        << "names the folder and the file";
    EXPECT_EQ(store->feedback(), FeedbackMarkers{});
    EXPECT_FALSE(store->statusIsError());
}

// Ctrl+R and an export, as a first look at a project goes: the run records itself in the
// history, and the question before another file replaces the project names that run, not
// the export. Once saved, a further export leaves nothing to ask about and writes no file.
TEST_F(PdfExport, AnExportIsNoChangeToAskAbout) {
    const auto store = makeStore();
    RecordingExporter exporter;
    store->setReportExporter(&exporter);
    ASSERT_NO_FATAL_FAILURE(openWithOneRecordedRun(*store));
    m_dialogs.saveAnswers = {path("report.pdf")};
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return exporter.requests.size() == 1; }));

    m_dialogs.discardAnswers = {StoreDialogs::UnsavedChoice::Cancel};
    store->openProject(path("other.hmp"));
    ASSERT_EQ(m_dialogs.discardChanges.size(), 1);
    EXPECT_EQ(m_dialogs.discardChanges[0], "Not saved yet: analysis runs recorded in its history (1).");

    store->save();
    const QByteArray saved = hlm::test::readBytes(path("mine.hmp"));
    m_dialogs.saveAnswers = {path("report-2.pdf")};
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return exporter.requests.size() == 2; }));
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_TRUE(store->switchToProject(path("other.hmp")));
    EXPECT_EQ(m_dialogs.discardQuestions.size(), 1) << "nothing changed since the save";
    EXPECT_EQ(hlm::test::readBytes(path("mine.hmp")), saved);
}

// A report never prints a result that was not computed, nor one whose inputs
// changed since without saying so on its pages.
TEST_F(PdfExport, RefusedChainIsNotExportedAndChangedInputsAreNoted) {
    const auto store = makeStore();
    RecordingExporter exporter;
    store->setReportExporter(&exporter);
    store->setCurrentProject(sampleProject(2));
    store->runMultiStage();
    analysis::MultiStageResult chain = stagesResult(2);
    chain.stages[0].stageNumber = 1;
    chain.stages[0].notComputedReasons = {"speed (rpm) must be above 0"};
    chain.stages[1].stageNumber = 2;
    chain.stages[1].notComputedReasons = {"stage 1, which this stage depends on, was not computed"};
    m_services->chains[0].promise.set_value(chain);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));

    m_dialogs.saveAnswers = {path("report.pdf")};
    store->exportPDF();
    QTest::qWait(50);
    EXPECT_TRUE(m_dialogs.saveRequests.empty()) << "no file is asked for a report that will not be written";
    EXPECT_TRUE(exporter.requests.empty());
    EXPECT_EQ(store->statusMessage(), "Report not exported: Stage 1 — not computed: speed (rpm) must be above 0");
    EXPECT_TRUE(store->statusIsError());
    for (const auto& [language, opening] :
         {std::pair{l10n::AppLanguage::De, "Bericht nicht exportiert: Stufe 1 — nicht berechnet: "},
          std::pair{l10n::AppLanguage::Ru, "Отчёт не экспортирован: Ступень 1 — не рассчитано: "}}) {
        const hlm::test::LanguageScope scope(language);
        store->retranslateStatus();
        EXPECT_TRUE(store->statusMessage().startsWith(QString::fromUtf8(opening))) << store->statusMessage().toStdString();
    }
    store->retranslateStatus();

    // A computed chain, then the bore changed: the pages show the inputs computed, with the note.
    store->runMultiStage();
    m_services->chains[1].promise.set_value(stagesResult(2));
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    const model::CompressorParams computed = store->analysisInputs().stage;
    model::CompressorParams edited = store->currentProject().params;
    edited.boreDiameter = 0.3;
    store->setStageParams(0, edited);
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return !exporter.requests.empty(); }));
    EXPECT_TRUE(exporter.requests[0].inputsChanged);
    EXPECT_EQ(exporter.requests[0].project.params, computed);
    // Every stage's full analysis goes with the chain, for its API 618 page.
    ASSERT_EQ(exporter.requests[0].chainStageAnalyses.size(), 2u);
    EXPECT_TRUE(exporter.requests[0].chainStageAnalyses[1].result);

    // The edited stage analysed again alone: its own result is current, but the pages of every stage
    // still come from the chain run on the old bore, so the note stays.
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    ASSERT_FALSE(store->analysisInputsChanged());
    m_dialogs.saveAnswers = {path("report2.pdf")};
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return exporter.requests.size() == 2; }));
    EXPECT_TRUE(exporter.requests[1].isMultiStage);
    EXPECT_TRUE(exporter.requests[1].inputsChanged);

    // The second stage removed: the chain ran on a stage that is gone, and one stage offers no
    // run of all stages to refresh it. It is dropped; the report is the one stage's, as it now is.
    model::HLMProject oneStage = store->currentProject();
    oneStage.additionalStages.clear();
    store->setCurrentProject(oneStage);
    EXPECT_FALSE(store->multiStageResult());
    m_dialogs.saveAnswers = {path("report3.pdf")};
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return exporter.requests.size() == 3; }));
    const ReportExportRequest& afterRemoval = exporter.requests[2];
    EXPECT_FALSE(afterRemoval.isMultiStage);
    EXPECT_FALSE(afterRemoval.multiStageResult);
    EXPECT_FALSE(afterRemoval.inputsChanged);
    EXPECT_EQ(afterRemoval.project, store->currentProject());
    EXPECT_TRUE(m_dialogs.saveRequests.back().suggestedName.endsWith(QStringLiteral("_Stage1.pdf")))
        << m_dialogs.saveRequests.back().suggestedName.toStdString();
}

// Only refused input or no result stops a report. A train whose first stage passes no gas has its
// report, each stage with the chain's reasons; so has a chain whose selected stage, analysed alone
// as stored, is refused (the chain's pages show the chain, not that run). Before, the first read
// "Report not exported: Stage 2 — …" and the second "No analysis yet".
TEST_F(PdfExport, AChainThatRanIsWrittenWhateverItsStagesPass) {
    const auto store = makeStore();
    RecordingExporter exporter;
    store->setReportExporter(&exporter);
    store->setCurrentProject(sampleProject(3));
    analysis::MultiStageResult shut = stagesResult(3);
    for (int i = 0; i < 3; ++i) shut.stages[static_cast<std::size_t>(i)].stageNumber = i + 1;
    shut.stages[1].notComputedReasons = {analysis::noSuctionGasReason(1)};
    shut.stages[2].notComputedReasons = {analysis::dependsOnStageReason(2)};
    analysis::AnalysisResult refused;
    refused.missingInputs = {"speed (rpm) must be above 0"};

    struct Case {
        const char* name;
        analysis::MultiStageResult chain;
        analysis::AnalysisResult selectedStageRun;
    };
    const Case cases[] = {{"a stage that receives no gas", shut, sampleResult()},
                          {"the selected stage refused alone", stagesResult(3), refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t chains = m_services->chains.size();
        m_services->analysisResponder = [&c](const model::HLMProject&) { return c.selectedStageRun; };
        store->runMultiStage();
        ASSERT_EQ(m_services->chains.size(), chains + 1);
        m_services->chains.back().promise.set_value(c.chain);
        ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
        const std::size_t before = exporter.requests.size();
        m_dialogs.saveAnswers = {path("train.pdf")};
        store->exportPDF();
        ASSERT_TRUE(waitFor([&] { return exporter.requests.size() == before + 1; })) << store->statusMessage().toStdString();
        const ReportExportRequest& r = exporter.requests.back();
        EXPECT_TRUE(r.isMultiStage);
        EXPECT_EQ(r.multiStageResult, c.chain);
        ASSERT_EQ(r.chainStageAnalyses.size(), 3u);
        EXPECT_FALSE(reportRefusal(r));
        EXPECT_TRUE(reportNotes(r).empty()) << "the chain's pages carry no note of the run of one stage";
        EXPECT_FALSE(store->statusIsError()) << store->statusMessage().toStdString();
    }
}

TEST_F(PdfExport, AFailedWriteIsReportedAsAnError) {
    const auto store = makeStore();
    RecordingExporter exporter;
    exporter.outcome.error = QStringLiteral("Permission denied");
    store->setReportExporter(&exporter);
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    m_dialogs.saveAnswers = {path("report.pdf")};
    store->exportPDF();
    ASSERT_TRUE(waitFor([&] { return !exporter.requests.empty(); }));
    EXPECT_EQ(store->statusMessage(), "Save failed: report.pdf — Permission denied");
    EXPECT_TRUE(store->statusIsError());
}

}  // namespace
}  // namespace hlm::app::test
