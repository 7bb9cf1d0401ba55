// The open document changed under the program: deleted, replaced, replaced by
// something unreadable, too large, too long, or on a full disk. In every case
// the work in memory survives and the user is told.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

#include <nlohmann/json.hpp>

#include <sys/mount.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "app/store/ProjectDocument.h"

namespace hlm::app::test {
namespace {

using Choice = StoreDialogs::UnsavedChoice;
using Changed = StoreDialogs::ChangedFileChoice;

//! Replaces the file as most editors save: a new file moved over the old one.
void replaceFile(const QString& file, const model::HLMProject& project) {
    // QSaveFile writes to a temporary file beside the target and moves it over the target in
    // commit, so the path ends up naming a different file. Without the commit the old file would
    // stay as it was. A failed ASSERT leaves this helper, not the test that called it.
    QSaveFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(model::ProjectFile::encode(project).text));
    ASSERT_TRUE(out.commit());
}

// An unreadable file gives a marker text, so a comparison fails with a readable value instead of
// dereferencing a project that was not read.
std::string nameOnDisk(const QString& file) {
    const DocumentReadResult doc = ProjectDocument::read(file);
    return doc.ok() ? doc.project->name : std::string("<unreadable>");
}

// The tests queue answers in m_dialogs before the step that raises a question, then read back
// which questions were asked. Files live under path(), and what is on disk is checked apart from
// what the store holds in memory, as most cases turn on the two being different.
class FileSafety : public StoreTest {
protected:
    //! A store with plant.hmp open and its name edited to "Mine", not saved.
    std::unique_ptr<ProjectStore> storeWithEditedDocument() {
        // The order matters: the file is written, then opened so that the store knows its content,
        // then edited. The edit starts from the store's own copy, so the name is all that differs
        // between memory ("Mine") and disk ("On disk").
        auto store = makeStore();
        model::HLMProject project = sampleProject();
        project.name = "On disk";
        hlm::test::writeDocument(project, path("plant.hmp"));
        store->openProject(path("plant.hmp"));
        project = store->currentProject();
        project.name = "Mine";
        store->setCurrentProject(project);
        return store;
    }
};

// The notice says Save writes the file again: also when its folder went with it.
TEST_F(FileSafety, ADocumentDeletedWithItsFolderIsWrittenAgainBySave) {
    const auto store = makeStore();
    ASSERT_TRUE(QDir().mkpath(path("site")));
    hlm::test::writeDocument(sampleProject(), path("site/plant.hmp"));
    store->openProject(path("site/plant.hmp"));
    ASSERT_TRUE(QDir(path("site")).removeRecursively());
    // Save has to start from the reported deletion, so the test waits for the notice first.
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Deleted on disk, Save writes it again: plant.hmp"; }));

    store->save();
    EXPECT_EQ(store->statusMessage(), "Project saved");
    EXPECT_FALSE(store->hasUnsavedChanges());
    const DocumentReadResult written = ProjectDocument::read(path("site/plant.hmp"));
    // Stops the test here if the read failed, since the next line dereferences the project.
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written.project, store->currentProject());
}

// A folder that cannot be made is named with why: the save said "No such file or
// directory" of a file whose folder a file stood in the way of (or a read-only home).
TEST_F(FileSafety, ASaveWhoseFolderCannotBeMadeNamesWhy) {
    const auto store = makeStore();
    ASSERT_TRUE(QDir().mkpath(path("site/unit")));
    hlm::test::writeDocument(sampleProject(), path("site/unit/plant.hmp"));
    store->openProject(path("site/unit/plant.hmp"));
    ASSERT_TRUE(QDir(path("site")).removeRecursively());
    // A plain file where a parent folder should be stops the folder from being made even for root,
    // whom a read-only folder would not stop.
    hlm::test::writeBytes(path("site"), "a file where the folder was");
    ASSERT_TRUE(waitFor([&] { return store->statusMessage().startsWith("Deleted on disk"); }));

    store->save();
    EXPECT_TRUE(store->statusIsError());
    // The message names three paths: the file to save, the folder that was needed, and the entry
    // in the way. That last one is "site", two levels above the file, not "site/unit", which
    // merely could not be made below it.
    const QString expected = QStringLiteral("Save failed: ") + QDir::toNativeSeparators(path("site/unit/plant.hmp")) +
                             QStringLiteral(" — the folder could not be made: ") +
                             QDir::toNativeSeparators(path("site/unit")) + QStringLiteral(" — ") +
                             QDir::toNativeSeparators(path("site")) + QStringLiteral(" is a file, not a folder");
    EXPECT_EQ(store->statusMessage(), expected);
    // The same text goes to the dialog that offers saving elsewhere, so status line and dialog
    // cannot tell different stories.
    EXPECT_EQ(m_dialogs.saveAsOffers, QStringList{expected});
}

TEST_F(FileSafety, DeletedDocumentIsReportedKeptUnsavedAndWrittenAgainBySave) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    const model::HLMProject open = store->currentProject();
    // Clean before the deletion, so the unsaved flag seen later can come from the deletion alone.
    ASSERT_FALSE(store->hasUnsavedChanges());

    ASSERT_TRUE(QFile::remove(path("plant.hmp")));
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Deleted on disk, Save writes it again: plant.hmp"; }));
    EXPECT_TRUE(store->statusIsError());
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->currentProject(), open);
    // The path is kept although nothing is there any more. The Save further down relies on it: no
    // answer for a save panel is queued.
    EXPECT_EQ(store->watchedFilePath(), path("plant.hmp"));

    // Nothing was edited, yet quitting has to ask, as the copy in memory is now the last one.
    // Cancel must make confirmQuit return false.
    m_dialogs.discardAnswers = {Choice::Cancel};
    EXPECT_FALSE(store->confirmQuit());
    EXPECT_EQ(m_dialogs.discardQuestions.size(), 1);

    store->save();
    EXPECT_EQ(store->statusMessage(), "Project saved");
    EXPECT_FALSE(store->statusIsError());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // A file that is gone does not count as changed by someone else, so Save writes without asking
    // about an overwrite.
    EXPECT_TRUE(m_dialogs.changedFileQuestions.isEmpty());
    const DocumentReadResult written = ProjectDocument::read(path("plant.hmp"));
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written.project, store->currentProject());

    // The file written again is watched again.
    model::HLMProject outside = open;
    // The project is clean again after the save, so this outside write is loaded without a
    // question. That happens only if the watch was set on the newly created file.
    outside.name = "Outside";
    hlm::test::writeDocument(outside, path("plant.hmp"));
    ASSERT_TRUE(waitFor([&] { return store->currentProject().name == "Outside"; }));
}

// Another program replaced the file and Save comes before the watcher noticed.
TEST_F(FileSafety, SaveOverAFileChangedOnDiskAsksFirst) {
    // Each case gives the answer to the question and the state it must leave: the name in memory,
    // the name in plant.hmp, the unsaved flag and the watched file. With "save as", memory keeps
    // "Mine", plant.hmp keeps "Theirs", and the watch moves to mine.hmp.
    struct Case {
        const char* name;
        Changed answer;
        std::string projectAfter;
        std::string plantAfter;
        bool unsavedAfter;
        QString watchedAfter;
    };
    const Case cases[] = {
        {"cancel", Changed::Cancel, "Mine", "Theirs", true, "plant.hmp"},
        {"overwrite", Changed::Overwrite, "Mine", "Mine", false, "plant.hmp"},
        {"reload", Changed::Reload, "Theirs", "Theirs", false, "plant.hmp"},
        {"save as", Changed::SaveAs, "Mine", "Theirs", false, "mine.hmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and one set of dialogs. A mine.hmp or a question left from
        // the case before would spoil the checks of this one.
        QFile::remove(path("mine.hmp"));
        m_dialogs.changedFileQuestions.clear();
        const auto store = storeWithEditedDocument();
        model::HLMProject theirs = sampleProject();
        theirs.name = "Theirs";
        // No wait follows before save(), so the store cannot lean on a change notice; its own look
        // at the file before writing has to find the replacement.
        replaceFile(path("plant.hmp"), theirs);

        m_dialogs.changedFileAnswers = {c.answer};
        m_dialogs.saveAnswers = {path("mine.hmp")};
        store->save();
        EXPECT_EQ(m_dialogs.changedFileQuestions, QStringList{"plant.hmp"});
        EXPECT_EQ(store->currentProject().name, c.projectAfter);
        EXPECT_EQ(nameOnDisk(path("plant.hmp")), c.plantAfter);
        EXPECT_EQ(store->hasUnsavedChanges(), c.unsavedAfter);
        EXPECT_EQ(store->watchedFilePath(), path(c.watchedAfter));
        if (c.answer == Changed::SaveAs) {
            EXPECT_EQ(nameOnDisk(path("mine.hmp")), "Mine");
        }
        if (c.answer == Changed::Cancel) {
            EXPECT_EQ(store->statusMessage(), "Not saved, the file was changed on disk: plant.hmp");
            EXPECT_TRUE(store->statusIsError());
        }

        // The file now on disk is the one last loaded or saved: no question.
        if (c.answer != Changed::Cancel) {
            store->save();
            // Still the one question from the first save, as the list was emptied at the top of
            // the case. Cancel is left out because there the file on disk still differs from what
            // the store last loaded.
            EXPECT_EQ(m_dialogs.changedFileQuestions.size(), 1);
        }
    }
}

// The check before writing compares the whole stamp of the file: an outside
// edit that keeps the size and the modification time (600 → 650 rpm), and a
// new modification time over the same content, each count as a change.
TEST_F(FileSafety, SaveNoticesAnOutsideEditOfTheSameSizeAndAModificationTimeAlone) {
    // rpmOnDisk is the speed the outside edit writes, mtimeShiftS the seconds added to the old
    // modification time. The first case changes content alone (650, shift 0), the second time
    // alone (600, shift 60).
    struct Case {
        const char* name;
        double rpmOnDisk;
        qint64 mtimeShiftS;
    };
    const Case cases[] = {
        {"same size and time, other content", 650.0, 0},
        {"same content, later time", 600.0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.changedFileQuestions.clear();
        auto store = makeStore();
        model::HLMProject project = sampleProject();
        project.name = "On disk";
        project.params.rpm = 600.0;
        hlm::test::writeDocument(project, path("plant.hmp"));
        store->openProject(path("plant.hmp"));
        model::HLMProject mine = store->currentProject();
        mine.name = "Mine";
        store->setCurrentProject(mine);

        const QFileInfo before(path("plant.hmp"));
        // Read before the rewrite, because writing the file moves its modification time.
        const QDateTime modified = before.lastModified();
        project.params.rpm = c.rpmOnDisk;
        const QByteArray theirs = QByteArray::fromStdString(model::ProjectFile::encode(project).text);
        // The first case proves something only if the size is equal. Equal length also matters for
        // the write below, which does not truncate: a shorter text would leave the tail of the old
        // one behind it.
        ASSERT_EQ(theirs.size(), before.size());
        QFile file(path("plant.hmp"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // in place: the same file, no truncation
        ASSERT_EQ(file.write(theirs), theirs.size());
        // The bytes must reach the file before its time is set; if they were still buffered,
        // writing them at close would move the time again.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified.addSecs(c.mtimeShiftS), QFileDevice::FileModificationTime));
        file.close();

        m_dialogs.changedFileAnswers = {Changed::Cancel};
        store->save();
        EXPECT_EQ(m_dialogs.changedFileQuestions, QStringList{"plant.hmp"});
        EXPECT_EQ(store->statusMessage(), "Not saved, the file was changed on disk: plant.hmp");
        const DocumentReadResult onDisk = ProjectDocument::read(path("plant.hmp"));
        ASSERT_TRUE(onDisk.ok());
        // The refused save left the outside version in place: its name and its speed, not "Mine".
        EXPECT_EQ(onDisk.project->name, "On disk");
        EXPECT_EQ(onDisk.project->params.rpm, c.rpmOnDisk);
    }
}

// Two questions follow each other. The outside write meets unsaved edits, so the reload asks about
// them; the answer Save starts a save, which finds the file changed and asks about that.
// Cancelling the second leaves "Theirs" on disk and "Mine" in memory. Without the second check,
// Save would silently replace the other program's work.
TEST_F(FileSafety, ReloadQuestionAnsweredWithSaveChecksTheFileToo) {
    const auto store = storeWithEditedDocument();
    model::HLMProject theirs = sampleProject();
    theirs.name = "Theirs";
    m_dialogs.discardAnswers = {Choice::Save};
    m_dialogs.changedFileAnswers = {Changed::Cancel};
    // Both answers are queued by now, since the questions come up while waitFor below is running.
    hlm::test::writeDocument(theirs, path("plant.hmp"));
    ASSERT_TRUE(waitFor([&] { return m_dialogs.changedFileQuestions.size() == 1; }));
    EXPECT_EQ(m_dialogs.discardQuestions.size(), 1);
    EXPECT_EQ(nameOnDisk(path("plant.hmp")), "Theirs");
    EXPECT_EQ(store->currentProject().name, "Mine");
    EXPECT_TRUE(store->hasUnsavedChanges());
}

// Content that cannot be read is never loaded over the project in memory, and it is still
// someone's file: Save treats it like any outside change and asks before replacing it.
TEST_F(FileSafety, DocumentReplacedByGarbageIsReportedAndNotOverwrittenUnasked) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    const model::HLMProject before = store->currentProject();

    // The byte 0x89 cannot begin a UTF-8 character, so the text check already fails and the JSON
    // parser's opinion does not matter. The escape ends after 89 because P is not a hexadecimal
    // digit.
    hlm::test::writeBytes(path("plant.hmp"), "\x89PNG not a project");
    ASSERT_TRUE(waitFor([&] { return store->statusIsError(); }));
    EXPECT_TRUE(store->statusMessage().startsWith(
        "The file on disk can no longer be read; the project is kept here, unsaved: plant.hmp — "
        "The data is not valid UTF-8 text"))
        << store->statusMessage().toStdString();
    EXPECT_EQ(store->currentProject(), before);
    EXPECT_TRUE(store->hasUnsavedChanges());

    store->save();  // the question is cancelled
    EXPECT_EQ(m_dialogs.changedFileQuestions, QStringList{"plant.hmp"});
    // Compared as raw bytes, since this content cannot be read as a project.
    EXPECT_EQ(hlm::test::readBytes(path("plant.hmp")), "\x89PNG not a project");
    // The cancelled save settled nothing, so the next one asks again and this time is told to
    // overwrite.
    m_dialogs.changedFileAnswers = {Changed::Overwrite};
    store->save();
    EXPECT_EQ(nameOnDisk(path("plant.hmp")), before.name);
    EXPECT_FALSE(store->hasUnsavedChanges());
}

// Switching saves the open document first and moves on only if that worked. A failed save must
// leave everything where it was: project, watched file, unsaved flag and the file on disk.
TEST_F(FileSafety, SidebarSwitchHappensOnlyAfterASuccessfulSave) {
    const auto store = storeWithEditedDocument();
    hlm::test::writeDocument(sampleProject(), path("other.hmp"));
    model::HLMProject broken = store->currentProject();
    // JSON has no notation for NaN, so encoding the project fails. This gives a failing save
    // without any trouble on the disk.
    broken.params.rpm = std::numeric_limits<double>::quiet_NaN();
    store->setCurrentProject(broken);

    EXPECT_FALSE(store->switchToProject(path("other.hmp")));
    EXPECT_EQ(store->currentProject().name, "Mine");
    EXPECT_EQ(store->watchedFilePath(), path("plant.hmp"));
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->statusMessage(), "Save failed — encoding error: params.rpm is not a finite number (nan)");
    EXPECT_TRUE(store->statusIsError());
    EXPECT_EQ(m_dialogs.errors, QStringList{store->statusMessage()});
    // Encoding failed before the file was replaced, so the old document is still whole.
    EXPECT_EQ(nameOnDisk(path("plant.hmp")), "On disk");

    model::HLMProject fixed = store->currentProject();
    fixed.params.rpm = 600.0;
    store->setCurrentProject(fixed);
    // With the speed finite again the same call saves "Mine" to plant.hmp and then opens
    // other.hmp. No discard question comes up, because nothing is being discarded.
    EXPECT_TRUE(store->switchToProject(path("other.hmp")));
    EXPECT_EQ(nameOnDisk(path("plant.hmp")), "Mine");
    EXPECT_EQ(store->currentProject().name, "Sample");
    EXPECT_EQ(store->watchedFilePath(), path("other.hmp"));
    EXPECT_TRUE(m_dialogs.discardQuestions.isEmpty());
}

TEST_F(FileSafety, FileAboveTheSizeLimitIsRefusedUnread) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    const model::HLMProject before = store->currentProject();
    QByteArray bytes = QByteArray::fromStdString(model::ProjectFile::encode(sampleProject()).text);
    // JSON allows spaces after the document, so the text stays valid and its size is the one
    // reason to refuse it. It exceeds the limit by the length of the encoded project.
    bytes.append(QByteArray(model::ProjectFile::kMaxFileBytes, ' '));
    hlm::test::writeBytes(path("big.hmp"), bytes);

    store->openProject(path("big.hmp"));
    EXPECT_EQ(store->statusMessage(),
              "Failed to open: big.hmp — The file is larger than 50 MB, the most a project file may hold.");
    EXPECT_TRUE(store->statusIsError());
    EXPECT_EQ(store->currentProject(), before);
    // A refused open leaves no watch behind: the project in memory still belongs to no file.
    EXPECT_TRUE(store->watchedFilePath().isEmpty());
}

TEST_F(FileSafety, ARingListPastItsBoundIsCutOnOpenAndTheOriginalKeptOnSave) {
    model::HLMProject project = sampleProject();
    project.params.ringOuterDiametersM.assign(model::kMaxRingListEntries, 0.1);
    nlohmann::json document = nlohmann::json::parse(model::ProjectFile::encode(project).text);
    // The list is filled to its bound of 200 through the project, and the entry too many is added
    // in the JSON. It has index 200, counted from 0, so the message below names the dropped range
    // as 200…200.
    document["params"]["ringOuterDiametersM"].push_back(0.5);
    const QByteArray bytes = QByteArray::fromStdString(document.dump(2));
    hlm::test::writeBytes(path("long.hmp"), bytes);

    const auto store = makeStore();
    store->openProject(path("long.hmp"));
    EXPECT_EQ(store->currentProject().params.ringOuterDiametersM.size(), model::kMaxRingListEntries);
    EXPECT_TRUE(store->statusMessage().contains("params.ringOuterDiametersM[200…200] not read (at most 200 entries)"))
        << store->statusMessage().toStdString();
    EXPECT_TRUE(store->statusIsWarning());

    store->save();
    // Saving writes the shortened list, which would lose the dropped entry for good; the backup
    // therefore has to match the original byte for byte.
    EXPECT_EQ(hlm::test::readBytes(path("long.hmp.bak")), bytes);
    const DocumentReadResult saved = ProjectDocument::read(path("long.hmp"));
    ASSERT_TRUE(saved.ok());
    // The saved list holds 200 entries, so reading it again drops nothing and reports nothing.
    EXPECT_TRUE(saved.fallbacks.isEmpty());
    EXPECT_EQ(*saved.project, store->currentProject());
}

// A machine of 50 stages, set up elsewhere: every stage is opened, shown as read
// and saved again; the editor only offers no Add Stage.
TEST_F(FileSafety, AFileOfFiftyStagesKeepsThemAllThroughOpenAndSave) {
    model::HLMProject project = sampleProject(50);
    // A value of its own on the last stage, so a lost or reordered tail would show after the round
    // trip.
    project.additionalStages.back().pSucGauge = 42.0;
    hlm::test::writeDocument(project, path("fifty.hmp"));

    const auto store = makeStore();
    store->openProject(path("fifty.hmp"));
    ASSERT_EQ(store->currentProject().stageCount(), 50u) << store->statusMessage().toStdString();
    EXPECT_FALSE(store->statusIsWarning()) << store->statusMessage().toStdString();
    EXPECT_EQ(store->currentProject().additionalStages.back().stage, 50);
    model::HLMProject edited = store->currentProject();
    // The new name makes the document differ from the one opened, so the comparison after reading
    // it back shows that the save really wrote.
    edited.name = "Fifty";
    store->setCurrentProject(edited);
    ASSERT_TRUE(store->saveProject()) << store->statusMessage().toStdString();
    const DocumentReadResult saved = ProjectDocument::read(path("fifty.hmp"));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(*saved.project, store->currentProject());
    EXPECT_EQ(saved.project->additionalStages.back().pSucGauge, 42.0);
}

// A small tmpfs stands in for a full disk; mounting one needs root.
class FullDisk : public FileSafety {
protected:
    void SetUp() override {
        // The base fixture is set up before any skip, because GoogleTest runs TearDown after a
        // skipped SetUp too.
        FileSafety::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
        // The process id in the name keeps test runs going on at the same time from mounting over
        // each other.
        m_mountPoint = QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("full-disk-%1").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(QDir().mkpath(m_mountPoint));
        if (::mount("tmpfs", m_mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
            // Clearing the path after removing the folder tells TearDown that nothing was mounted.
            QDir().rmdir(m_mountPoint);
            m_mountPoint.clear();
            GTEST_SKIP() << "this system refuses to mount a tmpfs";
        }
    }
    void TearDown() override {
        // The unmount comes before the rmdir, as a folder that is still a mount point cannot be
        // removed. MNT_DETACH takes it out of the tree even if something still holds it in use.
        if (!m_mountPoint.isEmpty()) {
            ::umount2(m_mountPoint.toLocal8Bit().constData(), MNT_DETACH);
            QDir().rmdir(m_mountPoint);
        }
        FileSafety::TearDown();
    }
    // Empty as long as nothing is mounted, which is also the case after a skip.
    QString m_mountPoint;
};

TEST_F(FullDisk, SaveFailureGivesTheSystemsReasonAndKeepsTheFile) {
    const auto store = makeStore();
    store->setCurrentProject(sampleProject());
    const QString file = QDir(m_mountPoint).filePath("plant.hmp");
    m_dialogs.saveAnswers = {file};
    store->presentSaveAsPanel();
    ASSERT_EQ(store->watchedFilePath(), file) << store->statusMessage().toStdString();
    // The small project fits; its bytes are the reference for what the failed save must leave.
    const QByteArray saved = hlm::test::readBytes(file);

    model::HLMProject large = store->currentProject();
    // 128 KiB of text is twice the 64 KiB the mount holds, so the save must run out of space
    // whatever else is on it.
    large.executiveSummary = std::string(128 * 1024, 'x');
    store->setCurrentProject(large);
    store->save();
    // The file is named, and saving elsewhere is offered (declined here).
    EXPECT_EQ(store->statusMessage(), "Save failed: " + file + " — No space left on device");
    EXPECT_TRUE(store->statusIsError());
    // A failure of the disk offers another place to save and shows no plain error dialog, unlike
    // the encoding failure in the sidebar test, which no other place would cure.
    EXPECT_EQ(m_dialogs.saveAsOffers, QStringList{store->statusMessage()});
    EXPECT_TRUE(m_dialogs.errors.isEmpty());
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->currentProject().executiveSummary, large.executiveSummary);
    EXPECT_EQ(hlm::test::readBytes(file), saved);
    EXPECT_EQ(QDir(m_mountPoint).entryList(QDir::Files), QStringList{"plant.hmp"});  // no temporary left
}

}  // namespace
}  // namespace hlm::app::test
