// Where the key comes from (key store, legacy setting), when the legacy
// setting is removed, and what Save refuses.
#include <gtest/gtest.h>

#include <QSettings>

#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/AssistantConstants.h"
#include "app/assistant/models/AssistantTestSupport.h"

namespace hlm::test {
namespace {

using app::assistant::ApiKeyStorage;
using app::assistant::kLegacyKeySettingsKey;

// Runs ApiKeyStorage over a key store in memory and the application's QSettings, and checks both
// places after each step. A table row gives the state before the load, the key the load must
// return and the state it must leave behind. QSettings outlives a single test, so the tests that
// depend on it clear it first, while the fake store and the storage object are made anew. Saving
// reports through an optional text: no value means success, a value is the reason for the refusal.
struct MigrationCase {
    const char* name;
    std::optional<QByteArray> item;
    std::optional<QString> legacy;
    bool refuseWrites;
    QString expectedKey;
    std::optional<QByteArray> itemAfter;
    std::optional<QString> legacyAfter;
};

TEST(ApiKeyStorage, LoadsFromTheKeyStoreOrMovesTheLegacySetting) {
    const MigrationCase cases[] = {
        {"nothing anywhere", std::nullopt, std::nullopt, false, "", std::nullopt, std::nullopt},
        {"item with spaces is returned as stored", QByteArray(" sk-1 "), QString("old"), false, " sk-1 ",
         QByteArray(" sk-1 "), QString("old")},
        {"legacy value moves into the store", std::nullopt, QString("sk-legacy"), false, "sk-legacy",
         QByteArray("sk-legacy"), std::nullopt},
        {"refused write keeps the legacy value", std::nullopt, QString("sk-legacy"), true, "sk-legacy", std::nullopt,
         QString("sk-legacy")},
        {"empty item counts as absent", QByteArray(""), QString("sk-legacy"), false, "sk-legacy",
         QByteArray("sk-legacy"), std::nullopt},
        {"invalid UTF-8 counts as absent", QByteArray("\xff\xfe", 2), QString("sk-legacy"), false, "sk-legacy",
         QByteArray("sk-legacy"), std::nullopt},
        {"empty legacy value stays in place", std::nullopt, QString(""), false, "", std::nullopt, QString("")},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings;
        // Rows share the same persistent settings. Without this, the legacy value that the
        // refused-write row leaves behind would leak into a later row.
        settings.clear();
        if (c.legacy) settings.setValue(kLegacyKeySettingsKey, *c.legacy);
        FakeSecretStore store;
        store.item = c.item;
        store.refuseWrites = c.refuseWrites;
        ApiKeyStorage keys(store);

        EXPECT_EQ(keys.loadAPIKey(), c.expectedKey);
        EXPECT_EQ(store.item, c.itemAfter);
        // Testing contains() and not just the value tells a removed setting from an empty one: the
        // last row must still hold its empty string. QSettings objects of one process share their
        // data, so a removal made through another object is seen here.
        EXPECT_EQ(settings.contains(kLegacyKeySettingsKey), c.legacyAfter.has_value());
        if (c.legacyAfter) {
            EXPECT_EQ(settings.value(kLegacyKeySettingsKey).toString(), *c.legacyAfter);
        }
        // Read once, then answered from memory.
        EXPECT_EQ(keys.loadAPIKey(), c.expectedKey);
        // The count is 1 for the rows without a key as well, so finding nothing is remembered just
        // like a key.
        EXPECT_EQ(store.reads, 1);
    }
}

TEST(ApiKeyStorage, KeyOfSpacesAndTabsCountsAsNone) {
    FakeSecretStore store;
    // Loading returns a stored key untrimmed, as the " sk-1 " row shows, so hasAPIKey has to look
    // past the blanks itself.
    store.item = QByteArray(" \t ");
    ApiKeyStorage keys(store);
    EXPECT_FALSE(keys.hasAPIKey());
}

TEST(ApiKeyStorage, SaveTrimsRemovesAndRefuses) {
    QSettings().clear();
    FakeSecretStore store;
    ApiKeyStorage keys(store);

    // The trailing line feed is trimmed before the check for control characters; the same
    // character inside a key is refused below.
    EXPECT_EQ(keys.saveAPIKey(" \tsk-new\t \n"), std::nullopt);
    EXPECT_EQ(store.item, QByteArray("sk-new"));
    EXPECT_EQ(keys.loadAPIKey(), "sk-new");

    // The zero character is appended as a QChar because a C string would end at it. Escape is no
    // white space, so trimming does not take it off the end of the last key.
    for (const QString& bad : {QStringLiteral("sk-a\nb"), QStringLiteral("sk-a\rb"), QString("sk-a") + QChar(0) + "b",
                               QStringLiteral("sk-\x1b")}) {
        SCOPED_TRACE(bad.toStdString());
        const auto refusal = keys.saveAPIKey(bad);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QStringLiteral("control character")));
        EXPECT_EQ(store.item, QByteArray("sk-new"));
    }

    store.refuseWrites = true;
    EXPECT_TRUE(keys.saveAPIKey("sk-other").has_value());
    // A failed write must leave the remembered key alone, otherwise memory and store would
    // disagree until the next start.
    EXPECT_EQ(keys.loadAPIKey(), "sk-new");
    store.refuseWrites = false;

    // A key that trims to nothing removes the item, and that counts as success. The fake store
    // refuses removal as well as writes, so refuseWrites has to be off again by now.
    EXPECT_EQ(keys.saveAPIKey("  "), std::nullopt);
    EXPECT_FALSE(store.item.has_value());
    EXPECT_FALSE(keys.hasAPIKey());
}

}  // namespace
}  // namespace hlm::test
