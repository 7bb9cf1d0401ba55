// Start-up: the settings read, the recent files resolved, the demo project
// seeded on a first launch and the last opened project restored.
#include <QFileInfo>
#include <QSignalSpy>

#include <cmath>

#include "StoreFixture.h"
#include "app/store/ProjectDocument.h"
#include "app/store/RecentFiles.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "support/DemoFile.h"

namespace hlm::app::test {
namespace {

using StartUp = StoreTest;


// Checks how the recent list is trimmed, then what a store makes of the settings and files it
// finds when it is created. Most of the tests therefore put QSettings keys and project files in
// place first, call makeStore, and read the outcome from the store's state and status line.
// Settings outlive a store, so a second store in the same test stands for the next launch. The
// last tests run the real analysis and optimizer engines on the seeded demo project.
TEST(RecentFilesList, NewestFirstWithoutRepeatsAndCutAtTheCap) {
    QStringList full;
    for (qsizetype i = 0; i < RecentFiles::kMaxEntries; ++i) full << QStringLiteral("/p/%1.hmp").arg(i);
    const QStringList added = RecentFiles::withFront(full, QStringLiteral("/p/new.hmp"));
    ASSERT_EQ(added.size(), RecentFiles::kMaxEntries);
    EXPECT_EQ(added.front(), QStringLiteral("/p/new.hmp"));
    // The list was full, so the new entry pushes out the oldest one, at kMaxEntries - 1, and the
    // one before it is now last.
    EXPECT_EQ(added.back(), full.at(RecentFiles::kMaxEntries - 2));
    // A path already in the list moves to the front instead of being added again, so no other
    // entry is pushed out and the size stays at the cap.
    const QStringList again = RecentFiles::withFront(full, full.at(3));
    ASSERT_EQ(again.size(), RecentFiles::kMaxEntries);
    EXPECT_EQ(again.front(), full.at(3));
    EXPECT_EQ(again.count(full.at(3)), 1);
}

TEST_F(StartUp, StoredSettingsAreReadExactly) {
    struct Case {
        const char* name;
        QVariant engineer;
        QVariant eos;
        const char* expectedEngineer;
        model::EOSModel expectedEos;
    };
    // The equation of state is matched letter for letter: "AGA-8" selects Aga8, while "aga-8" and
    // "AGA8" fall back to Peng-Robinson just as an absent key does.
    const Case cases[] = {
        {"absent", QVariant(), QVariant(), "", model::EOSModel::PengRobinson},
        {"empty name and AGA-8", QString(""), QString("AGA-8"), "", model::EOSModel::Aga8},
        {"name and other letter case", QString("J. Doe"), QString("aga-8"), "J. Doe", model::EOSModel::PengRobinson},
        {"no hyphen", QString("J. Doe"), QString("AGA8"), "J. Doe", model::EOSModel::PengRobinson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings;
        // The keys persist between rows, so both are cleared first; otherwise a row that stores
        // nothing would read the value of the row before.
        settings.remove(ProjectStore::kEngineerNameKey);
        settings.remove(ProjectStore::kDefaultEOSKey);
        // An invalid QVariant stands for an absent key, which is a different case from a stored
        // empty text.
        if (c.engineer.isValid()) settings.setValue(ProjectStore::kEngineerNameKey, c.engineer);
        if (c.eos.isValid()) settings.setValue(ProjectStore::kDefaultEOSKey, c.eos);
        const auto store = makeStore();
        EXPECT_EQ(store->engineerName(), c.expectedEngineer);
        EXPECT_EQ(store->defaultEOS(), c.expectedEos);
        // Reading writes nothing back.
        EXPECT_EQ(QSettings().value(ProjectStore::kDefaultEOSKey), c.eos);
    }
}

TEST_F(StartUp, RecentFilesKeepTheOnesThatStillLeadToAFile) {
    hlm::test::writeDocument(sampleProject(), path("a.hmp"));
    hlm::test::writeDocument(sampleProject(), path("c.hmp"));
    const QStringList stored{path("a.hmp"), path("b-deleted.hmp"), path("c.hmp")};
    QSettings().setValue(RecentFiles::kRecentKey, stored);
    {
        // The inner scope ends this store before the settings are looked at, so a write on its
        // destruction would be noticed too.
        const auto store = makeStore();
        // The deleted file drops out and the other two keep their stored order.
        EXPECT_EQ(store->recentFiles(), (QStringList{path("a.hmp"), path("c.hmp")}));
    }
    EXPECT_EQ(QSettings().value(RecentFiles::kRecentKey).toStringList(), stored);  // not written back

    // A list holding anything but texts is ignored as a whole.
    QSettings().setValue(RecentFiles::kRecentKey, QVariantList{path("a.hmp"), 42});
    const auto store = makeStore();
    EXPECT_TRUE(store->recentFiles().isEmpty());
}

TEST_F(StartUp, LastOpenedProjectIsRestoredAndWatched) {
    model::HLMProject project = sampleProject(2);
    // A history entry goes into the file so that the comparison below covers the history as well.
    // It also shows that rulEstimate is present after a restore while the analysis result is not.
    project.runHistory.push_back(model::RunHistoryEntry{});
    hlm::test::writeDocument(project, path("restored.hmp"));
    // Has to come before makeStore: the path is read when the store is created, and no open call
    // follows.
    RecentFiles::storeLastOpened(path("restored.hmp"));

    const auto store = makeStore();
    EXPECT_EQ(store->currentProject(), project);
    EXPECT_EQ(store->statusMessage(), "Restored: restored.hmp");
    EXPECT_EQ(store->restoredFileName(), "restored.hmp");
    EXPECT_EQ(store->selectedStageIndex(), 0);
    EXPECT_FALSE(store->analysisResult());
    EXPECT_TRUE(store->rulEstimate().has_value());
    EXPECT_EQ(store->watchedFilePath(), path("restored.hmp"));
    EXPECT_TRUE(store->recentFiles().isEmpty());  // the restore records nothing again
    EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(StartUp, FileNamedAtLaunchReplacesTheRestoredProject) {
    hlm::test::writeDocument(sampleProject(2), path("restored.hmp"));
    RecentFiles::storeLastOpened(path("restored.hmp"));
    // Three stages and another name, so the comparison below cannot pass with the restored
    // two-stage project still in place.
    model::HLMProject named = sampleProject(3);
    named.name = "Named";
    hlm::test::writeDocument(named, path("named.hmp"));

    const auto store = makeStore();
    ASSERT_EQ(store->restoredFileName(), "restored.hmp");
    // Moves off stage 0 so that the reset to 0 after the open can be seen; index 1 is valid
    // because the restored project has two stages.
    store->setSelectedStageIndex(1);
    store->openFromCommandLine(path("named.hmp"));
    EXPECT_EQ(store->currentProject(), named);
    // The status line shows the restored file name first: it must be the new file's.
    EXPECT_EQ(store->restoredFileName(), "named.hmp");
    // A launch file is announced by its file name, whereas openProject names the compressor ID.
    EXPECT_EQ(store->statusMessage(), "Opened: named.hmp");
    EXPECT_EQ(store->selectedStageIndex(), 0);
    EXPECT_EQ(store->watchedFilePath(), path("named.hmp"));
    EXPECT_EQ(QSettings().value(RecentFiles::kLastOpenedKey).toString(), path("named.hmp"));
    EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(StartUp, FileNamedAtLaunchThatCannotBeOpenedSaysWhyAndKeepsTheRestoredProject) {
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;  // empty: no file at all
        const char* text;
    };
    const Case cases[] = {
        {"corrupt", "broken.hmp", "{ not json", "Failed to open: broken.hmp — The data is not valid JSON"},
        {"missing", "gone.hmp", {}, "Failed to open: gone.hmp — No such file or directory"},
    };
    // One project serves both rows. It is written once, and a failed open must leave the file, the
    // project and the watch on it as they were.
    const model::HLMProject restored = sampleProject(2);
    hlm::test::writeDocument(restored, path("restored.hmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting point again, so a row does not depend on the one before having left
        // the key alone.
        RecentFiles::storeLastOpened(path("restored.hmp"));
        if (!c.bytes.isEmpty()) hlm::test::writeBytes(path(c.file), c.bytes);
        const auto store = makeStore();
        store->openFromCommandLine(path(c.file));
        // Only the beginning is compared, so further detail after the reason does not break the
        // test.
        EXPECT_TRUE(store->statusMessage().startsWith(c.text)) << store->statusMessage().toStdString();
        EXPECT_FALSE(store->restoredFileName());  // it would hide the failure
        EXPECT_EQ(store->currentProject(), restored);
        EXPECT_EQ(store->watchedFilePath(), path("restored.hmp"));
        EXPECT_EQ(QSettings().value(RecentFiles::kLastOpenedKey).toString(), path("restored.hmp"));
        // Still usable: a run of the open project starts.
        store->runAnalysisAndRecord(0);
        // Checked straight after the call, without waiting: it is the start of the run that counts
        // here, not its result.
        EXPECT_TRUE(store->isRunning());
    }
}

TEST_F(StartUp, UnusableLastOpenedFileGivesAFreshStartAndStaysStored) {
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no file at all
    };
    // One unknown member nested 30,000 levels: refused by its depth, no stack overflow.
    const QByteArray tooDeep = R"({"name": "A", "later": )" + QByteArray(30000, '[') + QByteArray(30000, ']') + "}";
    const Case cases[] = {{"deleted file", {}},
                          {"not a project", R"({"theme": "dark"})"},
                          {"not JSON", "garbage"},
                          {"nested too deep", tooDeep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file left by the row before, so a row with empty bytes really has no file,
        // wherever it stands in the table.
        QFile::remove(path("last.hmp"));
        if (!c.bytes.isEmpty()) hlm::test::writeBytes(path("last.hmp"), c.bytes);
        RecentFiles::storeLastOpened(path("last.hmp"));
        const auto store = makeStore();
        // The four causes end the same way: a new project and the ordinary ready line, with no
        // error shown, no restored name and nothing watched.
        EXPECT_EQ(store->currentProject().name, "New Project");
        EXPECT_EQ(store->statusMessage(), "Ready — Harlomet Pro v6");
        EXPECT_FALSE(store->restoredFileName());
        EXPECT_TRUE(store->watchedFilePath().isEmpty());
        // A failed restore does not clear the key, so the stored path still names the file that
        // could not be used.
        EXPECT_EQ(QSettings().value(RecentFiles::kLastOpenedKey).toString(), path("last.hmp"));
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(hlm::test::readBytes(path("last.hmp")), c.bytes) << "read, never written";
        }
    }
}

TEST_F(StartUp, DemoProjectIsSeededOnceOnAFirstLaunch) {
    // A missing key is what marks a first launch; the seeding sets it to true, as checked below.
    QSettings().remove(ProjectStore::kSeededDemoKey);
    {
        const auto store = makeStore();
        EXPECT_EQ(store->recentFiles(), QStringList{::hlm::test::demoPath()});
        EXPECT_TRUE(QSettings().value(ProjectStore::kSeededDemoKey).toBool());
        EXPECT_EQ(store->currentProject().name, "New Project");  // seeded, not opened
        // The user works on this copy, so it must not be read-only, or saving to it would fail.
        EXPECT_TRUE(QFileInfo(::hlm::test::demoPath()).isWritable());
    }
    // Deleted by the user and forgotten: not seeded again.
    QFile::remove(::hlm::test::demoPath());
    // With the file and the recent list both gone, the stored flag is the only thing left that can
    // hold back a second seeding.
    QSettings().remove(RecentFiles::kRecentKey);
    const auto store = makeStore();
    EXPECT_TRUE(store->recentFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(::hlm::test::demoPath()));
}

TEST_F(StartUp, DemoSeedingWaitsForAnEmptyRecentListAndNeverOverwrites) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    hlm::test::writeDocument(sampleProject(), path("mine.hmp"));
    // The listed file has to exist, since entries that lead nowhere are dropped when the list is
    // read and the list would then count as empty.
    QSettings().setValue(RecentFiles::kRecentKey, QStringList{path("mine.hmp")});
    {
        const auto store = makeStore();
        EXPECT_EQ(store->recentFiles(), QStringList{path("mine.hmp")});
        // The flag stays unset when seeding is held back, so a later start with an empty list can
        // still seed, as the second store below does.
        EXPECT_FALSE(QSettings().contains(ProjectStore::kSeededDemoKey));
    }
    QSettings().remove(RecentFiles::kRecentKey);
    // No seeding has taken place yet in this test, so the demo folder may not exist, and writing
    // the file does not create it.
    QDir().mkpath(ProjectStore::demoFolderPath());
    hlm::test::writeBytes(::hlm::test::demoPath(), "the user's own file");
    const auto store = makeStore();
    // Seeding still lists the path although a file was already there. That file is neither
    // replaced nor checked for being a project.
    EXPECT_EQ(store->recentFiles(), QStringList{::hlm::test::demoPath()});
    EXPECT_EQ(hlm::test::readBytes(::hlm::test::demoPath()), "the user's own file");
}

TEST_F(StartUp, DemoProjectDecodesAndEveryStageAnalysesCleanly) {
    // Without the key, the short-lived store below puts the demo file in place. The document is
    // then read directly from disk, with no store involved.
    QSettings().remove(ProjectStore::kSeededDemoKey);
    { const auto store = makeStore(); }
    const DocumentReadResult doc = ProjectDocument::read(::hlm::test::demoPath());
    ASSERT_TRUE(doc.ok());
    EXPECT_TRUE(doc.fallbacks.isEmpty());
    const model::HLMProject& demo = *doc.project;
    ASSERT_EQ(demo.stageCount(), 5u);
    // Asserted rather than expected, because the next line reads element 0, which an empty mixture
    // does not have.
    ASSERT_FALSE(demo.gasMixture.empty());
    EXPECT_EQ(demo.gasMixture[0].componentID, "CO2");
    // Starting from zero means stage 1 must discharge above 0 gauge; from then on it holds the
    // discharge pressure of the stage before.
    double previousDischargeBar = 0.0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const model::CompressorParams stage = paramsForStage(demo, i);
        EXPECT_GT(stage.pDisGauge, stage.pSucGauge);
        EXPECT_GT(stage.pDisGauge, previousDischargeBar);  // pressures rise stage by stage
        previousDischargeBar = stage.pDisGauge;
        model::HLMProject copy = demo;
        // The pipeline takes a whole project, so the stage under test is put in the place of stage
        // 1. Doing this on a copy keeps the demo's own stage 1 intact for the rounds that follow.
        copy.params = stage;
        const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(copy, [](std::string_view) {});
        EXPECT_TRUE(r.missingInputs.empty());
        EXPECT_TRUE(r.nonFiniteFields.empty());
        const model::HealthScore& h = r.healthScore;
        // One NaN or infinite score makes the whole sum non-finite, so a single check on the sum
        // covers the six scores. The flow sum further down works the same way.
        const double health = h.velScore + h.lossScore + h.bounceScore + h.flutterScore + h.impactScore + h.sealingScore;
        EXPECT_TRUE(std::isfinite(health));
        EXPECT_GT(health, 0.0);
        EXPECT_TRUE(std::isfinite(r.tDis));
        EXPECT_TRUE(std::isfinite(r.flowResult.vlSucHE + r.flowResult.vlDisHE));
    }
}

TEST_F(StartUp, ApplicationEngineRunsTheDemoThroughTheStore) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;  // the application's own run services
    store.setDialogs(&m_dialogs);
    store.openProject(::hlm::test::demoPath());
    // The index counts from zero and the status line from one, so 4 is reported as "Stage 5".
    store.runAnalysisAndRecord(4);
    // The wait runs the event loop, which brings the result back to this thread; blocking here
    // instead would keep the run from finishing. The limit of 60,000 ms is generous because the
    // real engine is at work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 60000));
    EXPECT_EQ(store.statusMessage(), "Done ✓  Stage 5");
    // Asserted before entry 0 is read. One finished run leaves exactly one entry in the project's
    // history.
    ASSERT_EQ(store.currentProject().runHistory.size(), 1u);
    EXPECT_TRUE(std::isfinite(store.currentProject().runHistory[0].healthScore));
    EXPECT_TRUE(store.rulEstimate().has_value());
}

TEST_F(StartUp, ApplicationEngineOptimizesAndStopsThroughTheStore) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.setDialogs(&m_dialogs);
    store.openProject(::hlm::test::demoPath());
    optimizer::OptimizerSettings small = store.optimizerSetup();
    optimizer::SweepSettings& s = small.sweep;
    // Two steps on each of the five grid axes keep the sweep short enough for a test. The rest of
    // the setup stays as the store supplied it.
    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = 2;
    store.setOptimizerSetup(small);
    store.setSelectedStageIndex(4);
    // The spy must be connected before the run starts, or early progress signals would be missed.
    // Clearing the progress at the end accounts for one signal, so a count above 1 shows that some
    // were sent during the run.
    QSignalSpy progress(&store, &ProjectStore::optimizerProgressChanged);
    store.runOptimizer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 120000));
    EXPECT_GT(progress.count(), 1);  // posted from the workers, cleared at the end
    EXPECT_FALSE(store.optimizerProgress());
    // Only the start of the text is fixed; what follows the dash is left open because it comes
    // from the sweep.
    EXPECT_TRUE(store.statusMessage().startsWith("Optimizer done (Stage 5) — ")) << store.statusMessage().toStdString();
    EXPECT_FALSE(store.optimizerResults().empty());

    store.runOptimizer();
    store.stopOptimizer();
    // No waiting in between: the stop must take effect at once for the user, without the event
    // loop having to deliver the engine's return first.
    EXPECT_FALSE(store.isRunning());
    EXPECT_EQ(store.statusMessage(), "Optimizer stopped.");
}

}  // namespace
}  // namespace hlm::app::test
