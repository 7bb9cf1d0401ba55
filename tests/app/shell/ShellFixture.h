/*
 * Gives a shell test control over what its store would otherwise get from real runs, users and
 * earlier tests. SetUp resets settings, app data and language, then the test calls makeStore,
 * which hands a PendingServices to a new ProjectStore and keeps a plain pointer to it. Through
 * that pointer the test fulfils the promise a call has queued, and the store's future becomes
 * ready. The fixture also owns the store's dialogs, so a store must not outlive it.
 */
#pragma once
// Shared pieces of the shell tests: a store on run services that count and
// hold their calls, dialogs answered from a script, an update back end the
// test flips, and clean settings per test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <future>
#include <memory>
#include <vector>

#include "app/shell/ShellDialogs.h"
#include "app/shell/UpdateController.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/RunServices.h"
#include "app/store/StoreDialogs.h"
#include "core/model/ProjectFile.h"
#include "support/DocumentFiles.h"

namespace hlm::app::shell::test {

//! Run services that record every call and leave it pending until the test answers.
class PendingServices final : public RunServices {
public:
    // Promises stand in call order, the oldest at the front. Adding to the end of a deque leaves
    // references to earlier ones valid; destroying an unanswered promise gives its future a
    // broken_promise error.
    std::deque<std::promise<analysis::AnalysisResult>> analyses;
    std::deque<std::promise<analysis::MultiStageOutcome>> chains;
    //! Optimizer runs end at once with no candidates unless the test holds them here.
    bool holdOptimizations = false;
    std::deque<std::promise<optimizer::OptimizerRunResult>> optimizations;

    std::future<analysis::AnalysisResult> analyze(model::HLMProject) override {
        return analyses.emplace_back().get_future();
    }
    //! Each stage's analysis ends at once with a default result.
    std::future<std::vector<AnalysisOutcome>> analyzeEach(std::vector<model::HLMProject> projects) override {
        std::promise<std::vector<AnalysisOutcome>> done;
        // One outcome per project, so three projects give three outcomes and an empty list gives
        // none.
        std::vector<AnalysisOutcome> outcomes(projects.size());
        for (AnalysisOutcome& o : outcomes) o.result.emplace();
        done.set_value(std::move(outcomes));
        return done.get_future();
    }
    std::future<analysis::MultiStageOutcome> runMultiStage(std::vector<model::CompressorParams>,
                                                           std::vector<model::GasFraction>, double,
                                                           double) override {
        return chains.emplace_back().get_future();
    }
    // The request, stop token and progress callback are ignored: a held run reports no progress
    // and ends only when the test answers its promise.
    std::future<optimizer::OptimizerRunResult> optimize(optimizer::OptimizerRequest, std::stop_token,
                                                        optimizer::ProgressCallback) override {
        if (holdOptimizations) return optimizations.emplace_back().get_future();
        std::promise<optimizer::OptimizerRunResult> none;
        // The value is set before the future is handed out, so the caller finds it ready; the
        // shared state outlives this local promise.
        none.set_value({});
        return none.get_future();
    }
};

//! The store's questions: unsaved changes get `unsavedAnswer`, file dialogs are cancelled.
class ScriptedStoreDialogs final : public StoreDialogs {
public:
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
    int unsavedQuestions = 0;

    // An empty name is how a cancelled file dialog answers.
    QString saveFileName(const SaveFileRequest&) override { return {}; }
    QString openFileName(const OpenFileRequest&) override { return {}; }
    UnsavedChoice confirmDiscard(const QString&, const QString&) override {
        ++unsavedQuestions;
        return unsavedAnswer;
    }
    ChangedFileChoice confirmOverwriteChanged(const QString&) override { return ChangedFileChoice::Cancel; }
    BackupChoice confirmReplaceBackup(const QString&, const QString&) override { return BackupChoice::Cancel; }
    bool confirmDelete(const QString&) override { return true; }
    // Errors leave no record here, so a test has to recognise a failure by its effects.
    void showError(const QString&, const QString&) override {}
    bool offerSaveAs(const QString&, const QString&) override { return false; }
};

// Answers deletion questions with one preset reply and keeps the titles and update results in
// order for the test to inspect.
class ScriptedShellDialogs final : public ShellDialogs {
public:
    bool deletionAnswer = true;
    QStringList deletionTitles;
    std::vector<UpdateCheckResult> updateResults;

    bool confirmDeletion(const QString& title, const QString&) override {
        deletionTitles << title;
        return deletionAnswer;
    }
    void showUpdateResult(const UpdateCheckResult& result) override { updateResults.push_back(result); }
    void showAbout() override {}
};

//! An update back end whose flag the test sets.
class FlagBackend final : public UpdateBackend {
public:
    int checks = 0;
    bool flag = false;
    void start() override {}
    bool canCheckForUpdates() const override { return flag; }
    // Counts the call whatever the flag says, so a check made while the flag is false shows up
    // too.
    void checkForUpdates() override { ++checks; }
    void setFlag(bool value) {
        // Set before the signal, so a directly connected slot that asks canCheckForUpdates sees
        // the new value. The signal goes out even when the value is unchanged.
        flag = value;
        emit canCheckForUpdatesChanged(value);
    }
};

// Base fixture whose state is built anew for each test, apart from the settings, app data folder
// and language, which outlast a test and are reset by hand.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing has to come first, or it would wipe the demo key written next.
        QSettings().clear();
        QSettings().setValue(ProjectStore::kSeededDemoKey, true);  // no demo project in the lists
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
        LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    }
    // The language is shared by the whole process, and a test may end in German or Russian; this
    // runs even after a failed assertion.
    void TearDown() override { LanguageState::shared().setLanguage(l10n::AppLanguage::En); }

    std::unique_ptr<ProjectStore> makeStore() {
        auto services = std::make_unique<PendingServices>();
        // Taken before the move empties the unique_ptr. A second makeStore call redirects
        // m_services to the newer store's services.
        m_services = services.get();
        auto store = std::make_unique<ProjectStore>(std::move(services));
        store->setDialogs(&m_storeDialogs);
        return store;
    }

    // Builds a name inside the temporary folder without creating the file.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    static model::HLMProject project(const std::string& name, const std::string& compressorID,
                                     const std::string& customer = "ACME") {
        model::HLMProject p;
        p.name = name;
        p.params.compressorID = compressorID;
        p.params.customer = customer;
        return p;
    }

    QTemporaryDir m_dir;
    PendingServices* m_services = nullptr;
    ScriptedStoreDialogs m_storeDialogs;
};

}  // namespace hlm::app::shell::test
