// Watching the open document: outside writes reload it 0.3 s later, the
// store's own saves do not, and the watch outlives them.
#include <QFileInfo>

#include "StoreFixture.h"

namespace hlm::app::test {
namespace {

using Choice = StoreDialogs::UnsavedChoice;

// The waits in these tests are chosen around the 0.3 s delay: 150 ms falls inside it, 700 ms lies
// well past it.
class FileWatching : public StoreTest {
protected:
    //! Rewrites the file in place, as an editor that does not replace files would.
    void writeInPlace(const QString& file, const model::HLMProject& project) { hlm::test::writeDocument(project, file); }
};

TEST_F(FileWatching, OutsideWriteReloadsAfterTheDelay) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(2), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    store->setSelectedStageIndex(1);
    // Answers the analysis at once, so the store holds a result that the reload has to throw away.
    m_services->analysisResponder = [](const model::HLMProject&) { return sampleResult(); };
    store->runAnalysisAndRecord(1);
    ASSERT_TRUE(waitFor([&] { return !store->isRunning(); }));
    // The recorded run becomes part of the project. Saving it leaves no unsaved changes, so the
    // outside write reloads without a question.
    store->save();
    ASSERT_TRUE(store->analysisResult());

    model::HLMProject changed = sampleProject(1);  // fewer stages than the selected index needs
    changed.name = "Changed elsewhere";
    writeInPlace(path("plant.hmp"), changed);
    QTest::qWait(150);
    EXPECT_EQ(store->currentProject().name, "Sample");  // not before 0.3 s
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Auto-reloaded: plant.hmp"; }));
    EXPECT_EQ(store->currentProject(), changed);
    // Results describe the content they were computed from, so the reload drops them together with
    // it.
    EXPECT_FALSE(store->analysisResult());
    EXPECT_TRUE(store->optimizerResults().empty());
    // The reload does not move the selection: the index stays 1 although the project now has a
    // single stage, whose index is 0. Code that uses the index has to allow for that.
    EXPECT_EQ(store->selectedStageIndex(), 1);
    EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(FileWatching, OwnSaveDoesNotReloadAndTheWatchStaysArmed) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    model::HLMProject edited = store->currentProject();
    edited.name = "Edited here";
    store->setCurrentProject(edited);
    store->save();
    // That nothing happens cannot be waited for, so the test waits more than twice the delay; a
    // reload set off by the store's own save would have changed the status by then.
    QTest::qWait(700);
    EXPECT_EQ(store->statusMessage(), "Project saved");
    EXPECT_EQ(store->currentProject().name, "Edited here");
    EXPECT_TRUE(m_dialogs.discardQuestions.isEmpty());

    model::HLMProject outside = sampleProject();
    outside.name = "Edited outside";
    // The save may have replaced the file that was being watched, so an outside write after it
    // shows that the watch still follows the path.
    writeInPlace(path("plant.hmp"), outside);
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Auto-reloaded: plant.hmp"; }));
    EXPECT_EQ(store->currentProject().name, "Edited outside");
}

TEST_F(FileWatching, OutsideEditOfTheSameSizeReloads) {
    // 600 → 650 rpm keeps the file's size: the watch compares the content itself.
    const auto store = makeStore();
    model::HLMProject project = sampleProject();
    project.params.rpm = 600.0;
    hlm::test::writeDocument(project, path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    const qint64 sizeBefore = QFileInfo(path("plant.hmp")).size();

    project.params.rpm = 650.0;
    writeInPlace(path("plant.hmp"), project);
    // Makes sure the edit really kept the size; otherwise a comparison of sizes would be enough to
    // pass.
    ASSERT_EQ(QFileInfo(path("plant.hmp")).size(), sizeBefore);
    ASSERT_TRUE(waitFor([&] { return store->statusMessage() == "Auto-reloaded: plant.hmp"; }));
    EXPECT_EQ(store->currentProject().params.rpm, 650.0);
    EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(FileWatching, UnreadableChangeKeepsTheProjectUnsavedAndSaysWhy) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    const model::HLMProject before = store->currentProject();
    // Plain text that breaks off, as when a write is caught halfway: it passes the UTF-8 check and
    // fails as JSON, so the message gives the other reason.
    hlm::test::writeBytes(path("plant.hmp"), "{ half written");
    ASSERT_TRUE(waitFor([&] { return store->statusIsError(); }));
    EXPECT_EQ(store->currentProject(), before);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_TRUE(store->statusMessage().startsWith(
        "The file on disk can no longer be read; the project is kept here, unsaved: plant.hmp — The data is not "
        "valid JSON"))
        << store->statusMessage().toStdString();
}

TEST_F(FileWatching, OutsideChangeOverUnsavedEditsAsksFirst) {
    const auto store = makeStore();
    hlm::test::writeDocument(sampleProject(), path("plant.hmp"));
    store->openProject(path("plant.hmp"));
    model::HLMProject edited = store->currentProject();
    edited.name = "Mine";
    store->setCurrentProject(edited);

    // Queued before the write, as the question comes up while waitFor is running.
    m_dialogs.discardAnswers = {Choice::Cancel};
    model::HLMProject outside = sampleProject();
    outside.name = "Theirs";
    writeInPlace(path("plant.hmp"), outside);
    ASSERT_TRUE(waitFor([&] { return m_dialogs.discardQuestions.size() == 1; }));
    // The question is counted when it is asked, before the store has acted on the answer; the
    // pause gives a wrong reload time to show.
    QTest::qWait(100);
    EXPECT_EQ(store->currentProject().name, "Mine");
    EXPECT_TRUE(store->hasUnsavedChanges());

    m_dialogs.discardAnswers = {Choice::Discard};
    // Another name gives the file new content, so this is a new change and not the one already
    // declined. It also shows that Cancel did not end the watch.
    outside.name = "Theirs again";
    writeInPlace(path("plant.hmp"), outside);
    ASSERT_TRUE(waitFor([&] { return store->currentProject().name == "Theirs again"; }));
    EXPECT_EQ(m_dialogs.discardQuestions.size(), 2);
}

}  // namespace
}  // namespace hlm::app::test
