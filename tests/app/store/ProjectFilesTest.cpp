// Project files: new, save, save as, open, load and delete, with unsaved
// changes, failed saves and documents that are not (quite) projects.
#include <QFileInfo>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "app/store/ProjectDocument.h"
#include "app/store/RecentFiles.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::test {
namespace {

using Choice = StoreDialogs::UnsavedChoice;
using ProjectFiles = StoreTest;

QString projectsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("Projects");
}

//! A named pipe at `path` and a writer that opens and closes it again and again:
//! a reader that opened the pipe and waits for data is let go at once (it reads
//! an empty file), so a program that waits on pipes fails a test, never hangs it.
class PipeWithImpatientWriter {
public:
    explicit PipeWithImpatientWriter(const QString& path) : m_name(QFile::encodeName(path)) {
        created = ::mkfifo(m_name.constData(), 0600) == 0;
        m_writer = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                // Opening for writing without blocking succeeds only while a reader has the pipe open.
                if (const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ::close(fd);
                    ++readersMet;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }

    bool created = false;
    std::atomic<int> readersMet{0};

private:
    QByteArray m_name;
    std::jthread m_writer;
};

// A project reached through a symbolic link opens on every road: the link counts
// as the file it points to.
TEST_F(ProjectFiles, ASymlinkedProjectOpensOnEveryRoad) {
    ASSERT_TRUE(QDir().mkpath(path("real")));
    model::HLMProject linked = sampleProject();
    linked.name = "Linked";
    hlm::test::writeDocument(linked, path("real/plant.hmp"));
    ASSERT_TRUE(QFile::link(path("real/plant.hmp"), path("link.hmp")));
    struct Case {
        const char* name;
        std::function<void(ProjectStore&)> open;
    };
    const Case cases[] = {
        {"open by path (recent files, drag and drop)", [&](ProjectStore& s) { s.openProject(path("link.hmp")); }},
        {"command line", [&](ProjectStore& s) { s.openFromCommandLine(path("link.hmp")); }},
        {"File › Open…",
         [&](ProjectStore& s) {
             m_dialogs.openAnswers = {path("link.hmp")};
             s.presentOpenPanel();
         }},
        {"the sidebar's choice", [&](ProjectStore& s) { s.switchToProject(path("link.hmp")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        c.open(*store);
        EXPECT_FALSE(store->statusIsError()) << store->statusMessage().toStdString();
        EXPECT_EQ(store->currentProject().name, "Linked");
    }
    // The last project, reached through the link, is restored at start-up.
    RecentFiles::storeLastOpened(path("link.hmp"));
    const auto restored = makeStore();
    EXPECT_EQ(restored->currentProject().name, "Linked");
    RecentFiles::forgetLastOpened();
}

// A named pipe blocks whoever opens it until another program writes: every way a
// file is opened refuses it at once, names why, and never opens it.
TEST_F(ProjectFiles, APipeIsRefusedAtOnceOnEveryOpenRoad) {
    PipeWithImpatientWriter pipe(path("pipe.hmp"));
    ASSERT_TRUE(pipe.created);
    const QString why = QStringLiteral("it is a named pipe, not a regular file");
    struct Case {
        const char* name;
        std::function<void(ProjectStore&)> open;
        QString expected;
    };
    const Case cases[] = {
        {"open by path (recent files, drag and drop)", [&](ProjectStore& s) { s.openProject(path("pipe.hmp")); },
         "Failed to open: pipe.hmp — " + why},
        {"command line", [&](ProjectStore& s) { s.openFromCommandLine(path("pipe.hmp")); },
         "Failed to open: pipe.hmp — " + why},
        {"File › Open…",
         [&](ProjectStore& s) {
             m_dialogs.openAnswers = {path("pipe.hmp")};
             s.presentOpenPanel();
         },
         "Failed to open: " + why},
        {"the sidebar's choice", [&](ProjectStore& s) { s.switchToProject(path("pipe.hmp")); },
         "Failed to open: pipe.hmp — " + why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        store->setCurrentProject(sampleProject());
        const model::HLMProject before = store->currentProject();
        c.open(*store);
        EXPECT_EQ(store->statusMessage(), c.expected);
        EXPECT_TRUE(store->statusIsError());
        model::HLMProject after = store->currentProject();
        after.modifiedAt = before.modifiedAt;  // the sidebar's choice saved the open project first
        EXPECT_EQ(after, before);
        EXPECT_TRUE(store->watchedFilePath().isEmpty());
    }

    // The last project, now a pipe, is not restored at start-up: a fresh project, silently.
    RecentFiles::storeLastOpened(path("pipe.hmp"));
    const auto restored = makeStore();
    EXPECT_EQ(restored->currentProject().name, model::HLMProject{}.name);
    EXPECT_TRUE(restored->watchedFilePath().isEmpty());
    RecentFiles::forgetLastOpened();

    // The open document replaced by a pipe: the project in memory stays, unsaved, and the status says why.
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    const model::HLMProject open = store->currentProject();
    ASSERT_TRUE(QFile::remove(path("plant.hmp")));
    PipeWithImpatientWriter replaced(path("plant.hmp"));
    ASSERT_TRUE(replaced.created);
    ASSERT_TRUE(waitFor([&] { return store->statusMessage().contains(why); })) << store->statusMessage().toStdString();
    EXPECT_TRUE(store->statusIsError());
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->currentProject(), open);
    EXPECT_EQ(ProjectDocument::read(path("plant.hmp")).error, why);

    EXPECT_EQ(pipe.readersMet + replaced.readersMet, 0) << "a pipe was opened for reading";
}

TEST_F(ProjectFiles, SaveWithoutADocumentWritesIntoTheProjectsFolderUntilSaveAs) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    const QString inFolder =
        QDir(projectsFolder()).filePath(QString::fromStdString(store->currentProject().id.toString()) + ".hmp");
    store->save();
    EXPECT_EQ(store->statusMessage(), "Project saved");
    EXPECT_FALSE(store->hasUnsavedChanges());
    ASSERT_TRUE(QFileInfo::exists(inFolder));
    EXPECT_EQ(QDir(projectsFolder()).entryList(QDir::Files).size(), 1);

    model::HLMProject edited = store->currentProject();
    edited.name = "Renamed";
    store->setCurrentProject(edited);
    store->save();
    EXPECT_EQ(QDir(projectsFolder()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(ProjectDocument::read(inFolder).project->name, "Renamed");

    m_dialogs.saveAnswers = {path("chosen.hmp")};
    store->presentSaveAsPanel();
    EXPECT_EQ(store->watchedFilePath(), path("chosen.hmp"));
    edited.name = "Third";
    store->setCurrentProject(edited);
    store->save();
    EXPECT_EQ(ProjectDocument::read(path("chosen.hmp")).project->name, "Third");
    EXPECT_EQ(ProjectDocument::read(inFolder).project->name, "Renamed");
}

TEST_F(ProjectFiles, SaveAsSuggestsTheProjectNameWithTheExtension) {
    struct Case {
        const char* name;
        const char* projectName;
        const char* suggestion;
    };
    const Case cases[] = {
        {"empty name", "", "VedediveViv_Project.hmp"},
        {"plain name", "Compressor A", "Compressor A.hmp"},
        {"name with the extension", "Plant.hmp", "Plant.hmp"},
        {"extension in capitals", "Plant.HMP", "Plant.HMP.hmp"},
        // A received file's name is no path: Enter must not write above the folder shown.
        {"name holding a path", "../../ESC2", "-..-ESC2.hmp"},
        {"name holding a Windows path", "C:\\Users\\a", "C--Users-a.hmp"},
        // Control and bidirectional characters would show another name than the one written;
        // a leading dot would hide the file from the folder's listing.
        {"name holding control characters", "Line\nfeed\a bell\x1b[2J.hmp", "Linefeed bell[2J.hmp"},
        {"name holding a right-to-left override", "report\u202Etxt.exe", "reporttxt.exe.hmp"},
        {"name holding other bidirectional marks", "\u200Fa\u2066b\u2069\u200Ec\u061C", "abc.hmp"},
        {"path with an escape", "../../\x1b" "2", "-..-2.hmp"},
        {"hidden name", "..hidden", "hidden.hmp"},
        {"only characters dropped", "\n\u202E.", "VedediveViv_Project.hmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        model::HLMProject p = store->currentProject();
        p.name = c.projectName;
        store->setCurrentProject(p);
        m_dialogs.saveRequests.clear();
        store->presentSaveAsPanel();  // cancelled: nothing happens
        ASSERT_EQ(m_dialogs.saveRequests.size(), 1u);
        EXPECT_EQ(m_dialogs.saveRequests[0].suggestedName, c.suggestion);
        EXPECT_EQ(m_dialogs.saveRequests[0].title, "Save Harlomet Pro Project");
        EXPECT_EQ(m_dialogs.saveRequests[0].nameLabel, "Save As:");
        EXPECT_TRUE(store->watchedFilePath().isEmpty());
        EXPECT_TRUE(store->hasUnsavedChanges());
    }
}

TEST_F(ProjectFiles, SaveAsTargetGetsTheProjectExtensionUnlessItHasOne) {
    struct Case {
        const char* name;
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"json extension", "plant.json", "plant.json.hmp"},
        {"capital extension", "Plant.HMP", "Plant.HMP"},
        {"no extension", "plant", "plant.hmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        store->setCurrentProject(sampleProject());
        m_dialogs.saveAnswers = {path(c.chosen)};
        store->presentSaveAsPanel();
        const QString written = path(c.written);
        EXPECT_TRUE(ProjectDocument::read(written).ok());
        EXPECT_EQ(store->statusMessage(), QString("Saved: ") + c.written);
        EXPECT_EQ(store->watchedFilePath(), written);
        EXPECT_EQ(store->recentFiles().value(0), written);
        EXPECT_EQ(QSettings().value(RecentFiles::kLastOpenedKey).toString(), written);
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
}

TEST_F(ProjectFiles, FailedSaveShowsAnErrorAndLeavesThePreviousFileIntact) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    m_dialogs.saveAnswers = {path("plant.hmp")};
    store->presentSaveAsPanel();
    const QByteArray saved = hlm::test::readBytes(path("plant.hmp"));

    // A value that cannot be written.
    model::HLMProject broken = store->currentProject();
    broken.params.rpm = std::numeric_limits<double>::quiet_NaN();
    store->setCurrentProject(broken);
    store->save();
    EXPECT_EQ(store->statusMessage(), "Save failed — encoding error: params.rpm is not a finite number (nan)");
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(hlm::test::readBytes(path("plant.hmp")), saved);

    // A folder that cannot exist: its parent is a regular file.
    hlm::test::writeBytes(path("blocker"), "x");
    m_dialogs.saveAnswers = {path("blocker/inside.hmp")};
    model::HLMProject fixed = store->currentProject();
    fixed.params.rpm = 500.0;
    store->setCurrentProject(fixed);
    store->presentSaveAsPanel();
    EXPECT_TRUE(store->statusMessage().startsWith("Save failed: ")) << store->statusMessage().toStdString();
    EXPECT_EQ(store->watchedFilePath(), path("plant.hmp"));
    EXPECT_EQ(hlm::test::readBytes(path("plant.hmp")), saved);
}

TEST_F(ProjectFiles, FailedSaveIntoTheProjectsFolderIsReported) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    QDir().mkpath(QFileInfo(projectsFolder()).path());
    hlm::test::writeBytes(projectsFolder(), "not a folder");
    store->save();
    EXPECT_TRUE(store->statusMessage().startsWith("Save failed: ")) << store->statusMessage().toStdString();
    EXPECT_TRUE(store->hasUnsavedChanges());
    QFile::remove(projectsFolder());
}

TEST_F(ProjectFiles, OpeningResetsTheResultsAndWatchesTheFile) {
    const auto store = makeStore();
    model::HLMProject project = sampleProject(2);
    project.params.compressorID = "K-200";
    project.additionalStages[0].compressorID = "K-200";  // one machine, one ID
    project.runHistory.push_back(model::RunHistoryEntry{});
    hlm::test::writeDocument(project, path("k200.hmp"));
    store->setSelectedStageIndex(1);

    store->openProject(path("k200.hmp"));
    EXPECT_EQ(store->currentProject(), project);
    EXPECT_EQ(store->statusMessage(), "Opened: K-200");
    EXPECT_EQ(store->selectedStageIndex(), 0);
    EXPECT_EQ(store->watchedFilePath(), path("k200.hmp"));
    EXPECT_EQ(store->recentFiles(), QStringList{path("k200.hmp")});
    EXPECT_TRUE(store->rulEstimate().has_value());
    EXPECT_FALSE(store->restoredFileName());
    EXPECT_FALSE(store->hasUnsavedChanges());

    hlm::test::writeDocument(sampleProject(), path("panel.hmp"));
    m_dialogs.openAnswers = {path("panel.hmp")};
    store->presentOpenPanel();
    EXPECT_EQ(m_dialogs.openRequests.back().title, "Open Harlomet Pro Project");
    EXPECT_EQ(store->statusMessage(), "Opened: panel.hmp");
    EXPECT_EQ(store->restoredFileName(), "panel.hmp");
    EXPECT_EQ(store->recentFiles(), (QStringList{path("panel.hmp"), path("k200.hmp")}));
}

TEST_F(ProjectFiles, FilesThatAreNotProjectDocumentsAreRefused) {
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* openTextStart;
        const char* panelTextStart;
    };
    // Both texts say why, and the texts of opening a file also name it.
    const Case cases[] = {
        {"not JSON", "broken.hmp", "{ not json", "Failed to open: broken.hmp — The data is not valid JSON",
         "Failed to open: The data is not valid JSON"},
        {"not UTF-8", "latin1.hmp", "{\"name\": \"Pr\xFC" "fstand\"}",
         "Failed to open: latin1.hmp — The data is not valid UTF-8 text (error at byte 12).",
         "Failed to open: The data is not valid UTF-8 text"},
        {"JSON but no project", "settings.json", R"({"theme": "dark"})",
         "Failed to open: settings.json — not a Harlomet Pro project document",
         "Failed to open: The data is not a project document"},
        {"missing file", "gone.hmp", {}, "Failed to open: gone.hmp — No such file or directory",
         "Failed to open: No such file or directory"},
        {"nested too deep", "deep.hmp",
         R"({"name": "A", "later": )" + QByteArray(30000, '[') + QByteArray(30000, ']') + "}",
         "Failed to open: deep.hmp — The file nests arrays and objects 30001 levels deep; a project file may nest at "
         "most 512.",
         "Failed to open: The file nests arrays and objects 30001 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = makeStore();
        store->setCurrentProject(sampleProject());
        const model::HLMProject before = store->currentProject();
        if (!c.bytes.isEmpty()) hlm::test::writeBytes(path(c.file), c.bytes);
        store->openProject(path(c.file));
        EXPECT_TRUE(store->statusMessage().startsWith(c.openTextStart)) << store->statusMessage().toStdString();
        EXPECT_TRUE(store->statusIsError());
        m_dialogs.openAnswers = {path(c.file)};
        store->presentOpenPanel();
        EXPECT_TRUE(store->statusMessage().startsWith(c.panelTextStart)) << store->statusMessage().toStdString();
        EXPECT_EQ(store->currentProject(), before);
        EXPECT_TRUE(store->watchedFilePath().isEmpty());
        EXPECT_TRUE(m_dialogs.discardQuestions.isEmpty());
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(hlm::test::readBytes(path(c.file)), c.bytes) << "the file is left as it was";
        }
    }
}

TEST_F(ProjectFiles, DocumentWithUnreadableMembersWarnsAndKeepsTheOriginalOnTheFirstSave) {
    model::HLMProject project = sampleProject();
    project.params.compressorID = "K-9";
    const auto encoded = model::ProjectFile::encode(project);
    QByteArray bytes = QByteArray::fromStdString(encoded.text);
    bytes.replace(R"("rpm": 980.0)", R"("rpm": "fast")");
    hlm::test::writeBytes(path("old.hmp"), bytes);

    const auto store = makeStore();
    store->openProject(path("old.hmp"));
    EXPECT_TRUE(store->statusMessage().startsWith("Opened: K-9 — 1 unreadable field(s) took default values (params.rpm)"))
        << store->statusMessage().toStdString();
    store->save();
    EXPECT_EQ(hlm::test::readBytes(path("old.hmp.bak")), bytes);
    EXPECT_TRUE(ProjectDocument::read(path("old.hmp")).ok());

    store->save();  // the copy keeps the original, not the first save
    EXPECT_EQ(hlm::test::readBytes(path("old.hmp.bak")), bytes);
}

// A copy of the original holds what the program could not read. Over two runs of
// the program (settings kept, a new store each), the second run's saves never
// replace it with the program's own lossy output; another original opened there
// keeps its copy beside it under the next free name.
TEST_F(ProjectFiles, ABackupIsNeverReplacedByALaterCopyOverTwoRuns) {
    model::HLMProject project = sampleProject();
    project.params.compressorID = "K-9";
    QByteArray pristine = QByteArray::fromStdString(model::ProjectFile::encode(project).text);
    pristine.replace(R"("rpm": 980.0)", R"("rpm": 1e999)");  // read as the default: lost by a save
    pristine.replace("\"gasMixture\": [", R"("gasMixture": ["H2S@5", )");  // kept as written, named at every open
    hlm::test::writeBytes(path("lossy.hmp"), pristine);

    {  // the first run
        const auto store = makeStore();
        store->openProject(path("lossy.hmp"));
        ASSERT_TRUE(store->statusIsWarning()) << store->statusMessage().toStdString();
        store->save();
        ASSERT_EQ(store->statusMessage(), "Project saved");
        ASSERT_EQ(hlm::test::readBytes(path("lossy.hmp.bak")), pristine);
    }
    {  // the second run reopens its own output, which still names the kept element, and saves it
        const auto store = makeStore();
        store->openProject(path("lossy.hmp"));
        ASSERT_TRUE(store->statusIsWarning()) << store->statusMessage().toStdString();
        store->save();
        EXPECT_EQ(store->statusMessage(), "Project saved");
        EXPECT_EQ(hlm::test::readBytes(path("lossy.hmp.bak")), pristine) << "the only copy of 1e999";
        EXPECT_FALSE(QFileInfo::exists(path("lossy.hmp.2.bak")));
    }
    {  // a third run opens another original put there meanwhile: both originals are kept
        QByteArray other = pristine;
        other.replace(R"("K-9")", R"("K-10")");
        hlm::test::writeBytes(path("lossy.hmp"), other);
        const auto store = makeStore();
        store->openProject(path("lossy.hmp"));
        store->save();
        EXPECT_EQ(store->statusMessage(), "Project saved");
        EXPECT_EQ(hlm::test::readBytes(path("lossy.hmp.bak")), pristine);
        EXPECT_EQ(hlm::test::readBytes(path("lossy.hmp.2.bak")), other);
    }
    EXPECT_TRUE(m_dialogs.backupQuestions.isEmpty()) << "the program's own copies are not asked about";
}

// A .bak the program did not write is replaced only when the user says so; kept,
// the copy goes beside it; cancelled, nothing is written.
TEST_F(ProjectFiles, AUsersOwnBakIsNeverOverwrittenWithoutAsking) {
    QByteArray lossy = QByteArray::fromStdString(model::ProjectFile::encode(sampleProject()).text);
    lossy.replace(R"("rpm": 980.0)", R"("rpm": "fast")");
    const QByteArray mine = "my own notes, not a project";
    using Backup = StoreDialogs::BackupChoice;
    struct Case {
        const char* name;
        Backup answer;
        bool saved;
        QByteArray bakAfter;
        QByteArray secondBakAfter;
    };
    const Case cases[] = {
        {"cancel", Backup::Cancel, false, mine, {}},
        {"keep both", Backup::KeepBoth, true, mine, lossy},
        {"replace", Backup::Replace, true, lossy, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hlm::test::writeBytes(path("user.hmp"), lossy);
        hlm::test::writeBytes(path("user.hmp.bak"), mine);
        QFile::remove(path("user.hmp.2.bak"));
        m_dialogs.backupQuestions.clear();
        m_dialogs.backupAnswers = {c.answer};
        const auto store = makeStore();
        store->openProject(path("user.hmp"));
        store->save();
        EXPECT_EQ(m_dialogs.backupQuestions, QStringList{"user.hmp.bak / user.hmp.2.bak"});
        EXPECT_EQ(store->statusMessage(), c.saved ? QStringLiteral("Project saved")
                                                  : QStringLiteral("The project was not saved — user.hmp.bak kept as it is"));
        EXPECT_EQ(store->statusIsError(), !c.saved);
        EXPECT_EQ(hlm::test::readBytes(path("user.hmp")) == lossy, !c.saved);
        EXPECT_EQ(hlm::test::readBytes(path("user.hmp.bak")), c.bakAfter);
        EXPECT_EQ(hlm::test::readBytes(path("user.hmp.2.bak")), c.secondBakAfter);
    }
}

// A key given twice: the document keeps its last value, so the open says which
// member lost a value, and the first save keeps the original beside it.
TEST_F(ProjectFiles, DocumentWithAKeyGivenTwiceWarnsAndKeepsTheOriginalOnTheFirstSave) {
    model::HLMProject project = sampleProject();
    project.params.compressorID = "K-9";
    QByteArray bytes = QByteArray::fromStdString(model::ProjectFile::encode(project).text);
    bytes.replace(R"("rpm": 980.0)", R"("rpm": 1234, "rpm": 600)");
    bytes.replace("\n  \"name\": ", "\n  \"name\": \"First\", \"name\": ");  // the project's own name
    hlm::test::writeBytes(path("twice.hmp"), bytes);

    const auto store = makeStore();
    store->openProject(path("twice.hmp"));
    EXPECT_EQ(store->currentProject().params.rpm, 600.0);
    EXPECT_TRUE(store->statusIsWarning());
    // One sentence that says what was kept: nothing took a default value.
    EXPECT_EQ(store->statusMessage(),
              "Opened: K-9 — 2 member(s) given more than once, the last value of each kept (name, params.rpm); "
              "the first save keeps a .bak copy of the file");
    store->save();
    EXPECT_EQ(hlm::test::readBytes(path("twice.hmp.bak")), bytes);
}

// A run's withheld reason that is no text and a gas-mixture element a later version
// wrote: the open names them, the first save keeps the original beside it, the
// figure stays withheld and the element goes back into the file as read.
TEST_F(ProjectFiles, AWithheldReasonOrMixtureElementNotReadIsNamedAndTheOriginalKept) {
    model::HLMProject project = sampleProject();
    project.params.compressorID = "K-9";
    model::RunHistoryEntry run;
    run.bounceRisk = 0.12;
    run.bounceRiskWithheld = "the valve stays shut";
    project.runHistory = {run};
    const QByteArray written = QByteArray::fromStdString(model::ProjectFile::encode(project).text);
    const std::string overlongReason = '"' + std::string(600, 'x') + '"';
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* warning;
        const char* keptInTheFile;
    };
    const Case cases[] = {
        {"a number for a withheld reason", R"("the valve stays shut")", "7",
         "1 unreadable field(s) took default values (runHistory[0].bounceRiskWithheld)", nullptr},
        {"a list for a withheld reason", R"("the valve stays shut")", R"(["a"])",
         "1 unreadable field(s) took default values (runHistory[0].bounceRiskWithheld)", nullptr},
        // A text cut at its bound is named as cut, not as a default taken.
        {"a withheld reason of 600 characters", R"("the valve stays shut")", overlongReason.c_str(),
         "1 overlong text(s) cut (runHistory[0].bounceRiskWithheld (cut at 500 characters))", nullptr},
        {"a string among the mixture's components", "\"gasMixture\": [", R"("gasMixture": ["H2S@5", )",
         "1 list element(s) not read, kept as written (gasMixture[0])", R"("H2S@5")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = written;
        bytes.replace(c.from, c.to);
        ASSERT_NE(bytes, written);
        hlm::test::writeBytes(path("crafted.hmp"), bytes);
        const auto store = makeStore();
        store->openProject(path("crafted.hmp"));
        EXPECT_TRUE(store->statusIsWarning());
        EXPECT_EQ(store->statusMessage(), QStringLiteral("Opened: K-9 — ") + c.warning +
                                              "; the first save keeps a .bak copy of the file");
        ASSERT_EQ(store->currentProject().runHistory.size(), 1u);
        const analysis::ShownQuantity bounce =
            analysis::recordedRunQuantity(analysis::QuantityId::RunBounceRisk, store->currentProject().runHistory[0]);
        EXPECT_FALSE(bounce.value.has_value()) << "the figure stays withheld";
        ASSERT_EQ(store->currentProject().gasMixture.size(), 1u);
        store->save();
        EXPECT_EQ(hlm::test::readBytes(path("crafted.hmp.bak")), bytes);
        if (c.keptInTheFile != nullptr) {
            EXPECT_TRUE(hlm::test::readBytes(path("crafted.hmp")).contains(c.keptInTheFile));
        }
        QFile::remove(path("crafted.hmp.bak"));
    }
}

// A new project saved into the projects folder, whose file is named by its id, opens under its name.
TEST_F(ProjectFiles, ANewProjectOpensUnderItsName) {
    const auto store = makeStore();
    store->save();
    const QString file =
        QDir(projectsFolder()).filePath(QString::fromStdString(store->currentProject().id.toString()) + ".hmp");
    ASSERT_TRUE(QFileInfo::exists(file));
    store->openProject(file);
    EXPECT_EQ(store->statusMessage(), "Opened: New Project");
}

// Whatever the way in, what was dropped or missing is on the status line (the
// opened file's name alone would cover it) with the .bak note.
TEST_F(ProjectFiles, EveryOpenPathSaysWhatWasDroppedOrMissing) {
    model::HLMProject project = sampleProject();
    QByteArray bytes = QByteArray::fromStdString(model::ProjectFile::encode(project).text);
    bytes.replace(R"("rpm": 980.0)", R"("rpm": 1e309)");
    hlm::test::writeBytes(path("dropped.hmp"), bytes);
    hlm::test::writeBytes(path("nested.hmp"), R"({"name": "N", "params": {"params": {"params": {}}}})");

    struct Case {
        const char* name;
        const char* file;
        std::function<void(std::unique_ptr<ProjectStore>&)> open;
        const char* expected;
    };
    const char* dropped = "1 unreadable field(s) took default values (params.rpm); the first save keeps a .bak copy";
    const char* missing = "8 member(s) missing, defaults used (id, createdAt, modifiedAt, …); the first save keeps";
    auto byDialog = [this](const char* file) {
        return [this, file](std::unique_ptr<ProjectStore>& store) {
            m_dialogs.openAnswers = {path(file)};
            store->presentOpenPanel();
        };
    };
    const Case cases[] = {
        {"File → Open", "dropped.hmp", byDialog("dropped.hmp"), dropped},
        {"command line", "dropped.hmp",
         [this](std::unique_ptr<ProjectStore>& store) { store->openFromCommandLine(path("dropped.hmp")); }, dropped},
        {"open by path", "nested.hmp",
         [this](std::unique_ptr<ProjectStore>& store) { store->openProject(path("nested.hmp")); }, missing},
        {"restored at start-up", "nested.hmp",
         [this](std::unique_ptr<ProjectStore>& store) {
             RecentFiles::storeLastOpened(path("nested.hmp"));
             store = makeStore();
         },
         missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        c.open(store);
        EXPECT_EQ(store->watchedFilePath(), path(c.file));
        EXPECT_FALSE(store->restoredFileName());
        EXPECT_EQ(store->feedback(), FeedbackMarkers{});
        EXPECT_TRUE(store->statusMessage().contains(QString::fromUtf8(c.expected))) << store->statusMessage().toStdString();
        RecentFiles::forgetLastOpened();
    }
}

// A refused write names the file and offers to save elsewhere; taking the offer
// saves there, though the save asked for still failed.
TEST_F(ProjectFiles, RefusedWriteNamesTheFileAndOffersSaveAs) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    hlm::test::writeBytes(path("blocker"), "x");
    m_dialogs.saveAnswers = {path("blocker/inside.hmp"), path("elsewhere.hmp")};
    m_dialogs.saveAsAfterFailure = true;
    store->presentSaveAsPanel();
    ASSERT_EQ(m_dialogs.saveAsOffers.size(), 1);
    const QString failure = m_dialogs.saveAsOffers[0];
    EXPECT_TRUE(failure.startsWith("Save failed: " + QDir::toNativeSeparators(path("blocker/inside.hmp")) + " — "))
        << failure.toStdString();
    EXPECT_EQ(store->watchedFilePath(), path("elsewhere.hmp"));
    EXPECT_TRUE(ProjectDocument::read(path("elsewhere.hmp")).ok());
    EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(ProjectFiles, UnsavedChangesAreAskedAboutBeforeTheProjectIsReplaced) {
    const auto store = makeStore();
    m_dialogs.saveAnswers = {path("mine.hmp")};
    store->setCurrentProject(sampleProject());
    store->presentSaveAsPanel();
    hlm::test::writeDocument(sampleProject(), path("other.hmp"));
    model::HLMProject edited = store->currentProject();
    edited.name = "Edited";

    store->setCurrentProject(edited);
    m_dialogs.discardAnswers = {Choice::Cancel};
    store->newProject();
    EXPECT_EQ(store->currentProject().name, "Edited");
    m_dialogs.discardAnswers = {Choice::Cancel};
    store->openProject(path("other.hmp"));
    EXPECT_EQ(store->currentProject().name, "Edited");
    EXPECT_EQ(m_dialogs.discardQuestions.size(), 2);

    // Save, then open: the edits reach the file first.
    m_dialogs.discardAnswers = {Choice::Save};
    store->openProject(path("other.hmp"));
    EXPECT_EQ(ProjectDocument::read(path("mine.hmp")).project->name, "Edited");
    EXPECT_EQ(store->currentProject().name, "Sample");
    EXPECT_EQ(store->watchedFilePath(), path("other.hmp"));

    // Discard: the edits go.
    store->setCurrentProject(edited);
    m_dialogs.discardAnswers = {Choice::Discard};
    store->newProject();
    EXPECT_EQ(store->currentProject().name, "New Project");
    EXPECT_EQ(store->statusMessage(), "New project");
    EXPECT_TRUE(store->watchedFilePath().isEmpty());
    EXPECT_FALSE(QSettings().contains(RecentFiles::kLastOpenedKey));

    // Nothing to lose: no question.
    const qsizetype asked = m_dialogs.discardQuestions.size();
    store->newProject();
    EXPECT_EQ(m_dialogs.discardQuestions.size(), asked);
}

// Choosing a project from the list writes the open one only when it holds changes:
// the untouched new project of a first start leaves no file behind, under a
// random name and listed as "New Project", that the user never asked for.
TEST_F(ProjectFiles, ChoosingAnotherProjectWritesNoUntouchedProject) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("other.hmp"));
    ASSERT_FALSE(store->hasUnsavedChanges());
    EXPECT_TRUE(store->switchToProject(path("other.hmp")));
    EXPECT_EQ(store->currentProject().name, "Sample");
    EXPECT_TRUE(QDir(projectsFolder()).entryList({"*.hmp"}, QDir::Files).isEmpty());

    // Opened and left as it was: the file is not written again.
    const QByteArray before = hlm::test::readBytes(path("other.hmp"));
    hlm::test::writeDocument(sampleProject(), path("third.hmp"));
    EXPECT_TRUE(store->switchToProject(path("third.hmp")));
    EXPECT_EQ(hlm::test::readBytes(path("other.hmp")), before);
    EXPECT_TRUE(m_dialogs.discardQuestions.isEmpty());
}

// A run records itself in the project's history: the question before another
// file replaces the project says that this is what is not saved, so no one is
// asked about changes they do not know they made.
TEST_F(ProjectFiles, TheUnsavedChangesQuestionSaysWhatChanged) {
    const auto store = makeStore();
    ASSERT_NO_FATAL_FAILURE(openWithOneRecordedRun(*store));
    ASSERT_TRUE(store->hasUnsavedChanges());

    m_dialogs.discardAnswers = {Choice::Cancel};
    store->openProject(path("other.hmp"));
    ASSERT_EQ(m_dialogs.discardChanges.size(), 1);
    EXPECT_EQ(m_dialogs.discardChanges[0], "Not saved yet: analysis runs recorded in its history (1).");

    model::HLMProject edited = store->currentProject();
    edited.name = "Edited";
    edited.params.rpm += 10.0;
    edited.gasMixture.clear();
    store->setCurrentProject(edited);
    m_dialogs.discardAnswers = {Choice::Cancel};
    store->newProject();
    ASSERT_EQ(m_dialogs.discardChanges.size(), 2);
    EXPECT_EQ(m_dialogs.discardChanges[1], "Not saved yet: its name, the inputs of its stages, its gas mixture, "
                                           "analysis runs recorded in its history (1).");

    // Saved: the next change is measured from the save.
    store->save();
    edited = store->currentProject();
    edited.executiveSummary = "Summary";
    store->setCurrentProject(edited);
    m_dialogs.discardAnswers = {Choice::Cancel};
    store->newProject();
    ASSERT_EQ(m_dialogs.discardChanges.size(), 3);
    EXPECT_EQ(m_dialogs.discardChanges[2], "Not saved yet: its executive summary.");
}

TEST_F(ProjectFiles, QuitAsksOnlyWithUnsavedChangesAndStaysWhenTheSaveFails) {
    const auto store = makeStore();
    EXPECT_TRUE(store->confirmQuit());
    EXPECT_TRUE(m_dialogs.discardQuestions.isEmpty());

    model::HLMProject broken = sampleProject();
    broken.params.stroke = std::numeric_limits<double>::infinity();
    store->setCurrentProject(broken);
    m_dialogs.discardAnswers = {Choice::Cancel, Choice::Save, Choice::Discard};
    EXPECT_FALSE(store->confirmQuit());
    EXPECT_FALSE(store->confirmQuit());  // the save failed
    EXPECT_EQ(m_dialogs.errors, QStringList{"Save failed — encoding error: params.stroke is not a finite number (inf)"});
    EXPECT_TRUE(store->confirmQuit());
}

TEST_F(ProjectFiles, DeletingAFileForgetsItAndStartsANewProjectOnlyWhenItWasOpen) {
    const auto store = makeStore();
    model::HLMProject open = sampleProject();
    hlm::test::writeDocument(open, path("open.hmp"));
    hlm::test::writeDocument(open, path("copy of open.hmp"));  // same project id, another path
    hlm::test::writeDocument(sampleProject(), path("other.hmp"));
    store->openProject(path("other.hmp"));
    store->addRecentFile(path("open.hmp"));
    store->openProject(path("open.hmp"));

    m_dialogs.deleteAnswer = false;
    EXPECT_FALSE(store->confirmAndDeleteProject(path("other.hmp")));
    EXPECT_TRUE(QFileInfo::exists(path("other.hmp")));
    m_dialogs.deleteAnswer = true;
    EXPECT_TRUE(store->confirmAndDeleteProject(path("other.hmp")));
    EXPECT_FALSE(QFileInfo::exists(path("other.hmp")));
    EXPECT_EQ(store->currentProject(), open);
    EXPECT_EQ(store->statusMessage(), "Deleted other");
    EXPECT_EQ(store->recentFiles(), QStringList{path("open.hmp")});
    EXPECT_EQ(QSettings().value(RecentFiles::kRecentKey).toStringList(), QStringList{path("open.hmp")});

    // Same project id from another path: the open project goes.
    store->deleteProject(path("copy of open.hmp"));
    EXPECT_EQ(store->currentProject().name, "New Project");
    EXPECT_EQ(store->statusMessage(), "Deleted copy of open");
    EXPECT_TRUE(store->watchedFilePath().isEmpty());

    // A file already gone still leaves the recent files.
    QFile::remove(path("open.hmp"));
    store->deleteProject(path("open.hmp"));
    EXPECT_EQ(store->statusMessage(), "Deleted open");
    EXPECT_TRUE(store->recentFiles().isEmpty());
}

TEST_F(ProjectFiles, DeletingTheOpenProjectWithUnsavedChangesAsksFirst) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("open.hmp"));
    store->openProject(path("open.hmp"));
    model::HLMProject edited = store->currentProject();
    edited.name = "Edited";
    store->setCurrentProject(edited);

    m_dialogs.discardAnswers = {Choice::Cancel};
    store->deleteProject(path("open.hmp"));
    EXPECT_TRUE(QFileInfo::exists(path("open.hmp")));
    EXPECT_EQ(store->currentProject().name, "Edited");

    // Saving first: the file about to go is not where the edits can stay.
    m_dialogs.discardAnswers = {Choice::Save};
    m_dialogs.saveAnswers = {path("kept.hmp")};
    store->deleteProject(path("open.hmp"));
    EXPECT_FALSE(QFileInfo::exists(path("open.hmp")));
    EXPECT_EQ(ProjectDocument::read(path("kept.hmp")).project->name, "Edited");
    EXPECT_EQ(store->statusMessage(), "Deleted open");
}

TEST_F(ProjectFiles, LoadingByIdReplacesTheProjectSilently) {
    const auto store = makeStore();
    model::HLMProject stored = sampleProject();
    stored.name = "Stored";
    QDir().mkpath(projectsFolder());
    hlm::test::writeDocument(stored, QDir(projectsFolder()).filePath(QString::fromStdString(stored.id.toString()) + ".hmp"));
    store->setStatusMessage("before");
    store->loadProject(stored.id);
    EXPECT_EQ(store->currentProject(), stored);
    EXPECT_EQ(store->statusMessage(), "before");
    EXPECT_TRUE(store->watchedFilePath().isEmpty());

    store->loadProject(util::Uuid::random());
    EXPECT_EQ(store->currentProject(), stored);
}

}  // namespace
}  // namespace hlm::app::test
