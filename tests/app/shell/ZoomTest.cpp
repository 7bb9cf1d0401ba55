/*
 * Covers a zoom scale addressed by an index from 0 to 11, where index i means a factor of 1.12^(i
 * − 5) and 5 is actual size. Free functions turn an index into text, a factor, the next index or
 * the button states. ZoomSetting builds on them: it reads its index from QSettings, writes it back
 * on each effective command and signals the new value.
 */
#include <QSettings>
#include <QSignalSpy>

#include <cmath>

#include "app/shell/Zoom.h"
#include "app/shell/ShellFixture.h"

namespace hlm::app::shell {
namespace {

TEST(ZoomScale, PercentagesOfTheTwelveStepsAreTruncatedNotRounded) {
    // 1.12^(i − 5) × 100, truncated: 56.74 → 56, 89.29 → 89, 176.23 → 176 (worked by hand).
    const char* expected[] = {"56%", "63%", "71%", "79%", "89%", "100%", "112%", "125%", "140%", "157%", "176%", "197%"};
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zoomPercentText(i), QString::fromUtf8(expected[i]));
    }
}

TEST(ZoomScale, IndicesOutsideTheRangeFollowTheFormula) {
    EXPECT_EQ(zoomPercentText(20), QStringLiteral("547%"));  // 1.12^15 = 5.4736
    EXPECT_EQ(zoomPercentText(-1), QStringLiteral("50%"));   // 1.12^-6 = 0.5066
    EXPECT_DOUBLE_EQ(scaleForZoomIndex(5), 1.0);
    EXPECT_DOUBLE_EQ(scaleForZoomIndex(7), 1.12 * 1.12);
    // A percentage too large for an integer shows a mark instead of aborting.
    EXPECT_EQ(zoomPercentText(100000), QStringLiteral("—%"));
}

TEST(ZoomCommands, OnlyTheSideMovingTowardTheRangeClamps) {
    struct Case {
        const char* name;
        int from;
        int in;
        int out;
    };
    // From 20, zooming in gives min(21, 11) = 11, while zooming out takes one plain step to 19.
    // From -3, zooming in gives -2 and zooming out gives max(-4, 0) = 0.
    const Case cases[] = {
        {"default", 5, 6, 4},       {"largest", 11, 11, 10}, {"smallest", 0, 1, 0},
        {"stored 20", 20, 11, 19},  {"stored -3", -3, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomedIn(c.from), c.in);
        EXPECT_EQ(zoomedOut(c.from), c.out);
    }
    EXPECT_EQ(actualSizeZoomIndex(), 5);
}

TEST(ZoomCommands, EachButtonIsOffExactlyWhereItWouldDoNothing) {
    struct Case {
        int index;
        ZoomButtonStates states;
    };
    // At 20 zooming in stays enabled because it would move the index to 11. At 11 it would stay at
    // 11, so the button is off.
    const Case cases[] = {
        {0, {.zoomOut = false, .zoomIn = true, .reset = true}},
        {5, {.zoomOut = true, .zoomIn = true, .reset = false}},
        {11, {.zoomOut = true, .zoomIn = false, .reset = true}},
        {20, {.zoomOut = true, .zoomIn = true, .reset = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(zoomButtonStates(c.index), c.states);
    }
}

class ZoomSettingTest : public test::ShellTest {};

TEST_F(ZoomSettingTest, StoredIndexIsReadClampedAndNonIntegersReadAsDefault) {
    struct Case {
        const char* name;
        QVariant stored;
        int expected;
    };
    const Case cases[] = {
        {"absent", QVariant(), 5},         {"in range", 7, 7},       {"too large", 20, 11},
        {"negative", -4, 0},               {"text", QStringLiteral("big"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so that "absent" really finds no key.
        QSettings().remove(kZoomIndexKey);
        if (c.stored.isValid()) QSettings().setValue(kZoomIndexKey, c.stored);
        EXPECT_EQ(ZoomSetting().index(), c.expected);
    }
}

TEST_F(ZoomSettingTest, CommandsWriteTheSettingAndAnnounceOnlyRealChanges) {
    // Stored before the ZoomSetting is built, which reads it then. Starting at 10 leaves room for
    // exactly one step, so the second zoomIn() must not signal.
    QSettings().setValue(kZoomIndexKey, 10);
    ZoomSetting zoom;
    QSignalSpy changed(&zoom, &ZoomSetting::changed);
    zoom.zoomIn();
    zoom.zoomIn();  // already at 11
    EXPECT_EQ(QSettings().value(kZoomIndexKey).toInt(), 11);
    zoom.actualSize();
    EXPECT_EQ(QSettings().value(kZoomIndexKey).toInt(), 5);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 11);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 5);
}

}  // namespace
}  // namespace hlm::app::shell
