#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "app/shell/SavedProjects.h"
#include "app/shell/ShellFixture.h"

namespace hlm::app::shell {
namespace {

class SavedProjectsTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    QString folder() const { return path(QStringLiteral("folder")); }
    QString inFolder(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    static QStringList titles(const std::vector<SavedProjectEntry>& list) {
        QStringList t;
        for (const SavedProjectEntry& e : list) t << savedProjectTitle(e);
        return t;
    }
};

TEST_F(SavedProjectsTest, RecentFilesComeFirstThenTheFolderFilesThatAreProjects) {
    hlm::test::writeDocument(project("a", "CAPS"), inFolder(QStringLiteral("A.HMP")));
    hlm::test::writeDocument(project("b", "JSON-IN-FOLDER"), inFolder(QStringLiteral("B.json")));
    hlm::test::writeDocument(project("c", "HIDDEN"), inFolder(QStringLiteral(".C.hmp")));
    hlm::test::writeBytes(inFolder(QStringLiteral("D.hmp")), "{ not json");
    hlm::test::writeBytes(inFolder(QStringLiteral("E.hmp")), "[1, 2, 3]");
    hlm::test::writeDocument(project("f", "BOTH"), inFolder(QStringLiteral("F.hmp")));
    hlm::test::writeDocument(project("g", "RECENT-JSON"), path(QStringLiteral("G.json")));
    ASSERT_TRUE(QDir().mkpath(inFolder(QStringLiteral("Sub.hmp"))));

    // F is both recent and in the folder (named through a detour): listed once, at its recent place.
    const QStringList recent{path(QStringLiteral("G.json")), folder() + QStringLiteral("/../folder/F.hmp"),
                             path(QStringLiteral("Deleted.hmp"))};
    const auto list = buildSavedProjects(recent, folder());
    EXPECT_EQ(titles(list), (QStringList{"RECENT-JSON", "BOTH", "CAPS"}));
}

TEST_F(SavedProjectsTest, AFolderThatCannotBeListedLeavesTheRecentFiles) {
    hlm::test::writeDocument(project("g", "RECENT"), path(QStringLiteral("G.hmp")));
    const auto list = buildSavedProjects({path(QStringLiteral("G.hmp"))}, path(QStringLiteral("missing")));
    EXPECT_EQ(titles(list), QStringList{"RECENT"});
    EXPECT_TRUE(buildSavedProjects({}, folder()).empty());
}

TEST_F(SavedProjectsTest, FilesOverFiftyMegabytesAreNotRead) {
    // A valid project followed by blanks up to one byte past the limit.
    const QString big = inFolder(QStringLiteral("Big.hmp"));
    hlm::test::writeDocument(project("big", "BIG"), big);
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 written = f.size();
    ASSERT_TRUE(f.resize(kMaxListedProjectBytes + 1));
    ASSERT_TRUE(f.seek(written));
    f.write(QByteArray(kMaxListedProjectBytes + 1 - written, ' '));
    f.close();
    EXPECT_FALSE(readSavedProject(big).has_value());

    ASSERT_TRUE(QFile::resize(big, kMaxListedProjectBytes));
    EXPECT_TRUE(readSavedProject(big).has_value());
}

TEST_F(SavedProjectsTest, RowTitleIsTheCompressorIdElseTheName) {
    const auto listed = [this](const model::HLMProject& p, const QString& name) {
        hlm::test::writeDocument(p, path(name));
        return readSavedProject(path(name));
    };
    const auto withId = listed(project("Name", "K-1"), QStringLiteral("1.hmp"));
    const auto noId = listed(project("Name", ""), QStringLiteral("2.hmp"));
    const auto neither = listed(project("", "", "Cust"), QStringLiteral("3.hmp"));
    ASSERT_TRUE(withId && noId && neither);
    EXPECT_EQ(savedProjectTitle(*withId), QStringLiteral("K-1"));
    EXPECT_EQ(savedProjectTitle(*noId), QStringLiteral("Name"));
    EXPECT_EQ(savedProjectTitle(*neither), QString());
    EXPECT_EQ(neither->customer, QStringLiteral("Cust"));
    EXPECT_EQ(deletionTitle(*withId), QStringLiteral("Delete K-1?"));
    EXPECT_EQ(deletionTitle(std::nullopt), QStringLiteral("Delete this project?"));

    // Copies of one project read apart by their file names; a title of its own stays bare.
    const auto copy = listed(project("Other name", "K-1"), QStringLiteral("copy of 1.hmp"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(savedProjectRowTitles({*withId, *noId, *copy}),
              (QStringList{QStringLiteral("K-1 — 1.hmp"), QStringLiteral("Name"), QStringLiteral("K-1 — copy of 1.hmp")}));
}

// A direction mark in a name turns nothing around in the sidebar: the row shows
// the name as it reads, cleaned as the window title is.
TEST_F(SavedProjectsTest, DirectionMarksInNamesAreNotShown) {
    model::HLMProject p = project("Na\u202Eme", "ID\u202EFDP.exe", "Cu\u202Est\u2066");
    hlm::test::writeDocument(p, path(QStringLiteral("marks.hmp")));
    const auto entry = readSavedProject(path(QStringLiteral("marks.hmp")));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("Name"));
    EXPECT_EQ(savedProjectTitle(*entry), QStringLiteral("IDFDP.exe"));
    EXPECT_EQ(entry->customer, QStringLiteral("Cust"));
}

// The first start with a copy of the demo seeds the demo and opens the copy: two files of one
// project in one state, one row; a second start with a further copy still one. A copy saved since
// holds a state of its own and keeps its row, as does the untouched demo beside it.
TEST_F(SavedProjectsTest, CopiesOfOneProjectFileAreOneRowAndAnEditedCopyKeepsItsOwn) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    const QString demo = QStringLiteral(":/projects/Demo_A_CO2_5stage_MultiRingRD.hmp");
    const QString first = path(QStringLiteral("first.hmp"));
    const QString second = path(QStringLiteral("second.hmp"));
    for (const QString& copy : {first, second}) {
        ASSERT_TRUE(QFile::copy(demo, copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    }
    const auto rows = [](const ProjectStore& store) {
        return buildSavedProjects(store.recentFiles(), store.projectsFolderPath());
    };
    {
        const auto store = makeStore();
        store->openFromCommandLine(first);
        ASSERT_EQ(store->recentFiles().size(), 2);  // the copy opened and the demo seeded
        const auto list = rows(*store);
        EXPECT_EQ(titles(list), QStringList{"DEMO-CO2-5S"});
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0].path, first);  // the row opens the file opened last
    }
    const auto store = makeStore();
    store->openFromCommandLine(second);
    ASSERT_EQ(store->recentFiles().size(), 3);
    EXPECT_EQ(titles(rows(*store)), QStringList{"DEMO-CO2-5S"});

    ASSERT_TRUE(store->saveProject());  // stamps the time saved: no longer a copy of the others
    const auto list = rows(*store);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, second);
    EXPECT_EQ(list[1].path, first);
}

TEST_F(SavedProjectsTest, AFileReplacedByAnotherProjectNoLongerHoldsTheListedOne) {
    const QString file = path(QStringLiteral("P.hmp"));
    hlm::test::writeDocument(project("one", "ONE"), file);
    const auto entry = readSavedProject(file);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(stillHoldsProject(*entry));
    hlm::test::writeDocument(project("two", "TWO"), file);
    EXPECT_FALSE(stillHoldsProject(*entry));
    QFile::remove(file);
    EXPECT_FALSE(stillHoldsProject(*entry));
}

TEST_F(SavedProjectsTest, LoaderDeliversOnlyTheLatestRequest) {
    hlm::test::writeDocument(project("a", "OLD"), inFolder(QStringLiteral("A.hmp")));
    SavedProjectsLoader loader;
    QSignalSpy delivered(&loader, &SavedProjectsLoader::entriesChanged);
    loader.reload({}, path(QStringLiteral("missing")));
    loader.reload({}, folder());
    ASSERT_TRUE(delivered.wait(5000));
    QTest::qWait(100);  // a superseded job must not deliver afterwards
    EXPECT_EQ(delivered.count(), 1);
    EXPECT_EQ(titles(loader.entries()), QStringList{"OLD"});
}

}  // namespace
}  // namespace hlm::app::shell
