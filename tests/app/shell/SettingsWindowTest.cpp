/*
 * Drives the settings window through its own widgets and checks that each setting travels both
 * ways: the zoom through a shared ZoomSetting, the engineer name and default equation of state
 * through the ProjectStore. Each test builds the store and the ZoomSetting before the window that
 * refers to them, so the window is destroyed first. The fixture clears the saved settings
 * beforehand, which is why a new window starts at zoom index 5, shown as 100%.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>

#include "app/shell/SettingsWindow.h"
#include "app/shell/ShellFixture.h"
#include "app/shell/Zoom.h"
#include "app/ui/UiScale.h"
#include "app/ui/WheelGuard.h"
#include "support/LanguageScope.h"
#include "support/Wheel.h"

namespace hlm::app::shell {
namespace {

class SettingsWindowTest : public test::ShellTest {};

TEST_F(SettingsWindowTest, ZoomButtonsAndPercentageAtTheEdgesAndOutsideTheRange) {
    auto store = makeStore();
    ZoomSetting zoom;
    SettingsWindow window(*store, zoom);
    struct Case {
        int index;
        bool out;
        bool in;
        bool reset;
        const char* percent;
    };
    // The percentages fit 1.12 to the power of index − 5, cut to a whole number: index 0 gives
    // 0.567, shown as 56%. The edges 0 and 11 each switch off one button, while 20, past the
    // range, leaves both on.
    const Case cases[] = {
        {0, false, true, true, "56%"},
        {5, true, true, false, "100%"},
        {11, true, false, true, "197%"},
        {20, true, true, true, "547%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        window.showZoomIndex(c.index);
        EXPECT_EQ(window.zoomOutButton()->isEnabled(), c.out);
        EXPECT_EQ(window.zoomInButton()->isEnabled(), c.in);
        EXPECT_EQ(window.resetButton()->isEnabled(), c.reset);
        EXPECT_EQ(window.zoomPercentShown(), QString::fromUtf8(c.percent));
    }
}

// The window's texts are its own English in every interface language: no section heading in German.
TEST_F(SettingsWindowTest, ItsTextsReadTheSameInEveryLanguage) {
    // Builds a fresh store and window under the given language and joins the label texts in child
    // order. The scope is declared first, so the language outlasts the window.
    const auto texts = [this](l10n::AppLanguage language) {
        const hlm::test::LanguageScope scope(language);
        auto store = makeStore();
        ZoomSetting zoom;
        SettingsWindow window(*store, zoom);
        QStringList out;
        for (const QLabel* label : window.findChildren<QLabel*>()) out << label->text();
        return out.join(u'|').toStdString();
    };
    const std::string english = texts(l10n::AppLanguage::En);
    // Pinning the English list keeps the comparisons below from passing on two empty strings.
    EXPECT_EQ(english, "Engineer|Name|Defaults|Default EOS|Display|100%");
    EXPECT_EQ(texts(l10n::AppLanguage::De), english);
    EXPECT_EQ(texts(l10n::AppLanguage::Ru), english);
}

TEST_F(SettingsWindowTest, ButtonsWriteTheSharedSettingAndTheWindowFollowsItFromElsewhere) {
    auto store = makeStore();
    ZoomSetting zoom;
    // Declared before the window so that it is destroyed after it; a parent destroyed first would
    // delete a child that lives on the stack.
    QWidget mainWindow;
    ui::setUiScale(&mainWindow, 1.4);
    SettingsWindow window(*store, zoom, &mainWindow);
    window.zoomInButton()->click();
    // One step up from the default 5, read back through a separate QSettings object to show that
    // the click was saved.
    EXPECT_EQ(QSettings().value(kZoomIndexKey).toInt(), 6);
    EXPECT_EQ(window.zoomPercentShown(), QStringLiteral("112%"));
    // Changes the setting without touching the window. No events are processed before the next
    // check, so the window has to follow at once.
    zoom.setIndex(0);  // the View menu, say
    EXPECT_FALSE(window.zoomOutButton()->isEnabled());
    window.resetButton()->click();
    EXPECT_EQ(zoom.index(), 5);
    EXPECT_FALSE(window.resetButton()->isEnabled());
    // A window of its own, owned by the main window but not scaled with it.
    EXPECT_DOUBLE_EQ(ui::uiScale(window.engineerNameField()), 1.0);
}

TEST_F(SettingsWindowTest, EveryKeystrokeAndTheEquationOfStateChoiceGoToTheStore) {
    auto store = makeStore();
    ZoomSetting zoom;
    SettingsWindow window(*store, zoom);
    QTest::keyClicks(window.engineerNameField(), QStringLiteral("Ana"));
    EXPECT_EQ(store->engineerName(), QStringLiteral("Ana"));
    EXPECT_EQ(QSettings().value(ProjectStore::kEngineerNameKey).toString(), QStringLiteral("Ana"));

    ASSERT_EQ(window.defaultEOSPicker()->count(), 2);
    EXPECT_EQ(window.defaultEOSPicker()->itemText(0), QStringLiteral("Peng-Robinson"));
    EXPECT_EQ(window.defaultEOSPicker()->itemText(1), QStringLiteral("AGA-8"));
    window.defaultEOSPicker()->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test sends
    // it by hand.
    emit window.defaultEOSPicker()->activated(1);
    EXPECT_EQ(store->defaultEOS(), model::EOSModel::Aga8);
    store->setDefaultEOS(model::EOSModel::PengRobinson);
    EXPECT_EQ(window.defaultEOSPicker()->currentIndex(), 0);
}

TEST_F(SettingsWindowTest, AWheelOverTheEquationOfStatePickerChangesNothingUntilItHasTheFocus) {
    ui::guardPickersFromStrayWheel();
    auto store = makeStore();
    ZoomSetting zoom;
    SettingsWindow window(*store, zoom);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.engineerNameField()->setFocus();
    // From the first of two entries a wheel step can move the choice in one direction only, so
    // both are tried.
    for (const int notches : {1, -1}) hlm::test::turnWheelOver(*window.defaultEOSPicker(), notches);
    EXPECT_EQ(window.defaultEOSPicker()->currentIndex(), 0);
    EXPECT_EQ(store->defaultEOS(), model::EOSModel::PengRobinson);
}

TEST_F(SettingsWindowTest, EscapeAndCtrlWCloseTheWindowFromTheNameField) {
    auto store = makeStore();
    ZoomSetting zoom;
    const std::pair<const char*, QKeyCombination> keys[] = {{"Escape", QKeyCombination(Qt::Key_Escape)},
                                                            {"Ctrl+W", Qt::CTRL | Qt::Key_W}};
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        // A new window for each key, since the previous one has been closed.
        SettingsWindow window(*store, zoom);
        window.show();
        window.activateWindow();
        // Key shortcuts reach the active window, so the test stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.engineerNameField()->setFocus();
        QTest::keyClick(window.engineerNameField(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(window.isVisible());
    }
}

}  // namespace
}  // namespace hlm::app::shell
