#pragma once
// Shared helpers of the store tests: scripted dialogs, run services whose
// outcomes and timing the test controls, a clean settings and folder state per
// test, and small project records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/store/ProjectStore.h"
#include "app/store/RunServices.h"
#include "app/store/StoreDialogs.h"
#include "core/l10n/Language.h"
#include "core/model/ProjectFile.h"
#include "support/DocumentFiles.h"

namespace hlm::app::test {

//! Answers the store's questions from queues filled by the test, and records them.
class ScriptedDialogs final : public StoreDialogs {
public:
    std::deque<QString> saveAnswers;
    std::deque<QString> openAnswers;
    std::deque<UnsavedChoice> discardAnswers;
    std::deque<ChangedFileChoice> changedFileAnswers;
    bool deleteAnswer = true;

    std::vector<SaveFileRequest> saveRequests;
    std::vector<OpenFileRequest> openRequests;
    QStringList discardQuestions;
    QStringList changedFileQuestions;
    QStringList errors;

    QString saveFileName(const SaveFileRequest& request) override {
        saveRequests.push_back(request);
        return pop(saveAnswers);
    }
    QString openFileName(const OpenFileRequest& request) override {
        openRequests.push_back(request);
        return pop(openAnswers);
    }
    QStringList discardChanges;
    UnsavedChoice confirmDiscard(const QString& action, const QString& changes) override {
        discardQuestions << action;
        discardChanges << changes;
        if (discardAnswers.empty()) return UnsavedChoice::Cancel;
        const UnsavedChoice c = discardAnswers.front();
        discardAnswers.pop_front();
        return c;
    }
    ChangedFileChoice confirmOverwriteChanged(const QString& fileName) override {
        changedFileQuestions << fileName;
        if (changedFileAnswers.empty()) return ChangedFileChoice::Cancel;
        const ChangedFileChoice c = changedFileAnswers.front();
        changedFileAnswers.pop_front();
        return c;
    }
    //! Answers about a .bak this program did not write; records the names asked about.
    std::deque<BackupChoice> backupAnswers;
    QStringList backupQuestions;
    BackupChoice confirmReplaceBackup(const QString& backupName, const QString& freeName) override {
        backupQuestions << backupName + QStringLiteral(" / ") + freeName;
        if (backupAnswers.empty()) return BackupChoice::Cancel;
        const BackupChoice c = backupAnswers.front();
        backupAnswers.pop_front();
        return c;
    }
    bool confirmDelete(const QString&) override { return deleteAnswer; }
    void showError(const QString&, const QString& message) override { errors << message; }
    //! Answers the offer to save elsewhere after a failed save; records the message.
    bool saveAsAfterFailure = false;
    QStringList saveAsOffers;
    bool offerSaveAs(const QString&, const QString& message) override {
        saveAsOffers << message;
        return saveAsAfterFailure;
    }

private:
    static QString pop(std::deque<QString>& q) {
        if (q.empty()) return {};
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

//! Run services whose calls wait until the test answers them (or answer at
//! once through a responder). All calls happen on the GUI thread.
class ScriptedServices final : public RunServices {
public:
    struct AnalysisCall {
        model::HLMProject project;
        std::promise<analysis::AnalysisResult> promise;
    };
    struct StageAnalysesCall {
        std::vector<model::HLMProject> projects;
        std::promise<std::vector<AnalysisOutcome>> promise;
    };
    struct MultiStageCall {
        std::vector<model::CompressorParams> stages;
        std::vector<model::GasFraction> gasMixture;
        double intercoolerEfficiency = 0.0;
        double pressureDropBar = 0.0;
        std::promise<analysis::MultiStageOutcome> promise;
    };
    struct OptimizeCall {
        optimizer::OptimizerRequest request;
        std::stop_token stop;
        std::promise<optimizer::OptimizerRunResult> promise;
        optimizer::ProgressCallback progress;

        //! The engine returns `candidates`; `stopped`: it broke off and returns none.
        void finish(std::vector<model::OptimizationCandidate> candidates, bool stopped = false) {
            optimizer::OptimizerRunResult r;
            r.stopped = stopped;
            if (!stopped) r.candidates = std::move(candidates);
            promise.set_value(std::move(r));
        }
    };

    //! When set, analyses are answered at once with its value.
    std::function<analysis::AnalysisResult(const model::HLMProject&)> analysisResponder;
    std::deque<AnalysisCall> analyses;
    std::deque<MultiStageCall> chains;
    //! Answers each stage-analyses call at once with a default result per stage, unless the test holds them.
    bool holdStageAnalyses = false;
    std::deque<StageAnalysesCall> stageAnalyses;
    std::deque<OptimizeCall> optimizations;

    std::future<analysis::AnalysisResult> analyze(model::HLMProject project) override {
        AnalysisCall& call = analyses.emplace_back(AnalysisCall{std::move(project), {}});
        auto future = call.promise.get_future();
        if (analysisResponder) call.promise.set_value(analysisResponder(call.project));
        return future;
    }
    std::future<std::vector<AnalysisOutcome>> analyzeEach(std::vector<model::HLMProject> projects) override {
        StageAnalysesCall& call = stageAnalyses.emplace_back(StageAnalysesCall{std::move(projects), {}});
        auto future = call.promise.get_future();
        if (!holdStageAnalyses) {
            std::vector<AnalysisOutcome> outcomes(call.projects.size());
            for (AnalysisOutcome& o : outcomes) o.result.emplace();
            call.promise.set_value(std::move(outcomes));
        }
        return future;
    }
    std::future<analysis::MultiStageOutcome> runMultiStage(std::vector<model::CompressorParams> stages,
                                                           std::vector<model::GasFraction> gasMixture,
                                                           double intercoolerEfficiency,
                                                           double interstagePressureDropBar) override {
        MultiStageCall& call = chains.emplace_back(MultiStageCall{std::move(stages), std::move(gasMixture),
                                                                  intercoolerEfficiency, interstagePressureDropBar, {}});
        return call.promise.get_future();
    }
    std::future<optimizer::OptimizerRunResult> optimize(optimizer::OptimizerRequest request, std::stop_token stop,
                                                        optimizer::ProgressCallback progress) override {
        OptimizeCall& call =
            optimizations.emplace_back(OptimizeCall{std::move(request), std::move(stop), {}, std::move(progress)});
        return call.promise.get_future();
    }
};

//! Waits (processing events) until `condition` holds; false after 5 s.
inline bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

//! A result with known history figures: bounce 0.2, flutter 0.1, health 90
//! (six sub-scores of 15) and a valve loss of 4 kW (four ends of 1 kW).
inline analysis::AnalysisResult sampleResult() {
    analysis::AnalysisResult r;
    r.odeResult.bounceRisk = 0.2;
    r.fourDOFResult.flutterRiskIndex = 0.1;
    r.healthScore = {.velScore = 15, .lossScore = 15, .bounceScore = 15, .flutterScore = 15, .impactScore = 15,
                     .sealingScore = 15};
    r.flowResult.vlSucHE = 1.0;
    r.flowResult.vlDisHE = 1.0;
    r.flowResult.vlSucCE = 1.0;
    r.flowResult.vlDisCE = 1.0;
    return r;
}

//! A stage that the engine can analyse.
inline model::CompressorParams sampleStage(std::int64_t stageNumber = 1) {
    model::CompressorParams p;
    p.stage = stageNumber;
    p.compressorID = "K-101";
    p.rpm = 980.0;
    p.stroke = 0.14;
    p.boreDiameter = 0.2;
    p.pSucGauge = 5.0;
    p.pDisGauge = 15.0;
    p.tSucC = 30.0;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    return p;
}

inline model::HLMProject sampleProject(int stages = 1) {
    model::HLMProject p;
    p.name = "Sample";
    p.params = sampleStage(1);
    for (int i = 1; i < stages; ++i) p.additionalStages.push_back(sampleStage(i + 1));
    p.gasMixture = {model::GasFraction{.componentID = "CH4", .molPercent = 100.0}};
    return p;
}

//! Clean settings and folders before each test; the language back to English after.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        // A fresh launch would seed the demo; most tests start from a seeded one.
        QSettings().setValue(ProjectStore::kSeededDemoKey, true);
        QDir(ProjectStore::demoFolderPath()).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        ASSERT_TRUE(m_dir.isValid());
        l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    }
    void TearDown() override { l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En); }

    //! A store on scripted services, with scripted dialogs.
    std::unique_ptr<ProjectStore> makeStore() {
        auto services = std::make_unique<ScriptedServices>();
        m_services = services.get();
        auto store = std::make_unique<ProjectStore>(std::move(services));
        store->setDialogs(&m_dialogs);
        return store;
    }

    //! A path in this test's own temporary folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    //! "mine.hmp" open with one analysis run recorded in its history, "other.hmp" beside it:
    //! a project whose only change is the run, as after a first Ctrl+R.
    void openWithOneRecordedRun(ProjectStore& store) {
        hlm::test::writeDocument(sampleProject(), path("mine.hmp"));
        hlm::test::writeDocument(sampleProject(), path("other.hmp"));
        store.openProject(path("mine.hmp"));
        m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
        store.runAnalysisAndRecord(0);
        ASSERT_TRUE(waitFor([&] { return !store.isRunning(); }));
    }


    ScriptedDialogs m_dialogs;
    ScriptedServices* m_services = nullptr;
    QTemporaryDir m_dir;
};

}  // namespace hlm::app::test
