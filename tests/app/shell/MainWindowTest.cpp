/*
 * Drives the application's main window with real key presses, mouse clicks and action triggers,
 * and checks what the window, its store and the recorded service calls then show. The fixture
 * builds the store, zoom setting and update controller first, and a test makes its window from
 * them, so screens have to be registered before that call. A run stays pending until the test
 * fulfils the promise recorded for it, which lets a test look at the window while the run is still
 * going. Results, saved-project lists and layout changes arrive through the event loop, so the
 * checks on them wait. Three pure rules are tested without a window: the command behind the run
 * shortcut and the widths of the panel and the sidebar.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QSettings>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/editors/ParametersView.h"
#include "app/optimizer/OptimizerSetupCard.h"
#include "app/optimizer/OptimizerView.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PanelWidth.h"
#include "app/shell/RunCommand.h"
#include "app/shell/ShellFixture.h"
#include "app/shell/Sidebar.h"
#include "app/shell/SidebarRows.h"
#include "app/shell/StatusSection.h"
#include "app/shell/Zoom.h"
#include "app/store/StatusTexts.h"
#include "app/ui/EmptyState.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/util/Format.h"
#include "support/Fixtures.h"

namespace hlm::app::shell {
namespace {

// Holds what a window is built on. The window is a local of the test body, so it is destroyed
// before these members are, and it can use the store and the settings until its own end.
class MainWindowTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_store = makeStore();
        m_zoom = std::make_unique<ZoomSetting>();
        auto backend = std::make_unique<test::FlagBackend>();
        // The raw pointer is taken before the move on the next line, because the unique_ptr is
        // null afterwards.
        m_backend = backend.get();
        m_updates = std::make_unique<UpdateController>(std::move(backend));
    }

    // The registry is moved into the window, so a test adds its screens beforehand. With the
    // default empty registry the tabs show placeholders that carry the screen's name.
    std::unique_ptr<MainWindow> makeWindow(ScreenRegistry screens = {}) {
        return std::make_unique<MainWindow>(*m_store, LanguageState::shared(), *m_zoom, *m_updates, m_dialogs, std::move(screens));
    }

    // Shortcuts are matched only in an active window, so a test that sends keys has to come
    // through here first. The ASSERT leaves just this helper: when activation fails, the failure
    // is recorded but the calling test runs on.
    static void showActive(MainWindow& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void ctrlR(MainWindow& window) { QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier); }

    // The project's own params are the first stage, so the loop starts at 1 and adds count - 1
    // copies: stages(3) has two additional stages. A count of 1 or less still gives a project with
    // one stage.
    static model::HLMProject stages(int count) {
        model::HLMProject p = project("Multi", "K-7");
        for (int i = 1; i < count; ++i) p.additionalStages.push_back(p.params);
        return p;
    }

    std::unique_ptr<ProjectStore> m_store;
    std::unique_ptr<ZoomSetting> m_zoom;
    // Not owned: the backend was moved into the controller in SetUp. Tests use this pointer to set
    // the flag and to count the checks.
    test::FlagBackend* m_backend = nullptr;
    std::unique_ptr<UpdateController> m_updates;
    test::ScriptedShellDialogs m_dialogs;
};

TEST_F(MainWindowTest, TitleIsTheProductNameThenManufacturerAndModelShownLiterally) {
    model::HLMProject p = m_store->currentProject();
    p.params.manufacturer.clear();
    p.params.model.clear();
    m_store->setCurrentProject(p);
    auto window = makeWindow();
    window->winId();  // creates the platform window that shows the title
    // With both names empty the space after the dash and the space between the names remain, so
    // the title ends in two spaces.
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Harlomet Pro —  "));

    // Qt treats "[*]" in a window title as the place of its modified mark and takes it out or
    // turns it into an asterisk. The text is read from the platform window because the widget's
    // own windowTitle() would return it before that replacement.
    p.params.manufacturer = "Acme [*] & Sons";
    p.params.model = "V-2";
    m_store->setCurrentProject(p);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Harlomet Pro — Acme [*] & Sons V-2"));

    // Bidirectional overrides and control characters would show a name other than the one
    // written; the title shows it as the saved file's name does.
    p.params.manufacturer = "Acme\u202E snoS\u0007";
    // The line break, the line separator U+2028 and the right-to-left mark U+200F leave nothing
    // behind, not even a space: the expected title ends directly after "V-2".
    p.params.model = "V-2\n\u2028\u200F";
    m_store->setCurrentProject(p);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Harlomet Pro — Acme snoS V-2"));
}

// Checks the rule as a plain function of tab, stage count and selection, so that the window tests
// below need to cover only its wiring.
TEST(RunShortcut, ParametersAndAnalysisRunLikeTheirScreenOthersRunTheSelectedStage) {
    struct Case {
        AppTab tab;
        std::size_t stages;
        int selected;
        RunCommand expected;
    };
    // With one stage there is nothing to chain, so Parameters and Analysis ask for a single run.
    // With several they ask for all stages, and the index is then 0 whatever is selected:
    // Parameters with 3 stages and selection 2 gives AllStages, 0. Gas with the same input keeps
    // the selection and gives Stage, 2.
    const Case cases[] = {
        {AppTab::Parameters, 1, 0, {RunCommand::Kind::Stage, 0}},
        {AppTab::Parameters, 3, 2, {RunCommand::Kind::AllStages, 0}},
        {AppTab::Analysis, 1, 0, {RunCommand::Kind::Stage, 0}},
        {AppTab::Analysis, 2, 1, {RunCommand::Kind::AllStages, 0}},
        {AppTab::Gas, 3, 2, {RunCommand::Kind::Stage, 2}},
        {AppTab::Report, 1, 0, {RunCommand::Kind::Stage, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(util::format("{} {}", rawValue(c.tab), c.stages));
        EXPECT_EQ(runCommandForShortcut(c.tab, c.stages, c.selected), c.expected);
    }
}

// Two stages with the second one selected, seen from the Gas screen, tell the two kinds of run
// apart: a single-stage run is recorded in analyses, a multi-stage run in chains.
TEST_F(MainWindowTest, CtrlRStartsExactlyOneRunAndNothingMoreWhileItRuns) {
    m_store->setCurrentProject(stages(2));
    m_store->setSelectedStageIndex(1);
    auto window = makeWindow();
    showActive(*window);
    window->selectTab(AppTab::Gas);

    ctrlR(*window);
    ASSERT_EQ(m_services->analyses.size(), 1u);
    EXPECT_TRUE(m_store->isRunning());
    EXPECT_FALSE(window->actions().run->isEnabled());
    EXPECT_TRUE(window->sidebar()->statusSection()->isRunningShown());
    // The second press comes while the first run is pending. Both counters are checked, since a
    // refused key must not start the other kind of run either.
    ctrlR(*window);
    EXPECT_EQ(m_services->analyses.size(), 1u);
    EXPECT_TRUE(m_services->chains.empty());

    // Fulfilling the promise ends the run, but the store learns of it through the event loop, so
    // the test waits for isRunning() to drop before it looks at the action and the status.
    m_services->analyses.front().set_value(analysis::AnalysisResult{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning(); }, 5000));
    EXPECT_TRUE(window->actions().run->isEnabled());
    EXPECT_FALSE(window->sidebar()->statusSection()->isRunningShown());

    // On the Parameters screen the same key starts the multi-stage road.
    window->selectTab(AppTab::Parameters);
    // The finished analysis stays in the record, so analyses still counts 1 here; a 2 would mean
    // that the key had started a single-stage run as well.
    ctrlR(*window);
    EXPECT_EQ(m_services->chains.size(), 1u);
    EXPECT_EQ(m_services->analyses.size(), 1u);
}

// The stop action is enabled only while two conditions hold together: a run is going and the
// Optimizer is the selected tab. The test changes one condition at a time and looks at the action
// after each change.
TEST_F(MainWindowTest, EscapeReachesTheStopWhereverTheFocusIsButOnlyOnTheOptimizerDuringARun) {
    auto window = makeWindow();
    showActive(*window);
    QAction* stop = window->actions().stopShortcut;
    QSignalSpy stops(stop, &QAction::triggered);
    window->selectTab(AppTab::Optimizer);
    EXPECT_FALSE(stop->isEnabled()) << "idle: Escape keeps its meaning in fields";

    // The run started here is an ordinary analysis and not an optimization; it is enough to enable
    // the stop action on this tab.
    ctrlR(*window);
    ASSERT_TRUE(m_store->isRunning());
    EXPECT_TRUE(stop->isEnabled());
    // A key on a widget outside the screen, as after a chip was rebuilt under the focus.
    QTest::keyClick(window->sidebar(), Qt::Key_Escape);
    EXPECT_EQ(stops.count(), 1);

    // The run goes on while the tab changes, so the action has to be updated on a tab change as
    // well as at the start and end of a run.
    window->selectTab(AppTab::Gas);
    EXPECT_FALSE(stop->isEnabled());
    window->selectTab(AppTab::Optimizer);
    EXPECT_TRUE(stop->isEnabled());
    m_services->analyses.front().set_value(analysis::AnalysisResult{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning(); }, 5000));
    EXPECT_FALSE(stop->isEnabled());
}

// Uses the real optimizer screen, because the point is where the focus ends up after its chips
// have been clicked and parts of its card remade.
TEST_F(MainWindowTest, EscapeStopsAnAllStagesOptimizerRunStartedRightAfterTheSweepChipsTookTheFocus) {
    // The optimization must still be pending when Escape is sent; if it had already finished there
    // would be nothing left to stop.
    m_services->holdOptimizations = true;
    model::HLMProject rings = stages(1);
    rings.params = hlm::test::ringStage();
    // Two copies beside the project's own params make three stages, so that the run-all button has
    // several stages to work on.
    rings.additionalStages = {rings.params, rings.params};
    rings.gasMixture = hlm::test::naturalGasMixture();
    m_store->setCurrentProject(rings);
    ScreenRegistry screens;
    screens.add(AppTab::Optimizer, [](const ScreenContext& c, QWidget* parent) {
        return new optview::OptimizerView(c.store, c.language, parent);
    });
    auto window = makeWindow(std::move(screens));
    window->resize(1380, 900);
    showActive(*window);
    window->selectTab(AppTab::Optimizer);
    auto* view = window->findChild<optview::OptimizerView*>();
    ASSERT_NE(view, nullptr);

    // Each chip takes the focus when clicked; its toggle remakes parts of the card under it.
    const auto chips = [&] {
        // The checkable push buttons of the card are its chips. They are looked up anew on each
        // call, because a click may remake buttons and a list kept from before could point to
        // deleted ones.
        QList<QPushButton*> found;
        for (QPushButton* b : view->setupCard()->findChildren<QPushButton*>())
            if (b->isCheckable()) found << b;
        return found;
    };
    ASSERT_GE(chips().size(), 2);
    QTest::mouseClick(chips().at(0), Qt::LeftButton);
    QTest::mouseClick(chips().at(1), Qt::LeftButton);
    QTest::mouseClick(view->setupCard()->runAllButton(), Qt::LeftButton);
    ASSERT_TRUE(m_store->isRunning()) << m_store->statusMessage().toStdString();
    ASSERT_FALSE(m_services->optimizations.empty());

    // Escape goes to the widget that has the focus, as a real key press would, and to the window
    // itself if the rebuilding left no focus at all.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), Qt::Key_Escape);
    // No wait here: stopping takes effect during the key press itself, unlike the end of a run,
    // which arrives through the event loop.
    EXPECT_FALSE(m_store->isRunning());
    EXPECT_EQ(m_store->statusMessage(), QStringLiteral("Optimizer stopped."));
    EXPECT_TRUE(view->setupCard()->runAllButton()->isEnabled());
}

// The window opens on Parameters, where Ctrl+R with three stages would start a chain. The toolbar
// action does not follow that rule and starts one single-stage analysis.
TEST_F(MainWindowTest, ToolbarRunAnalysesTheSelectedStageEvenOnTheParametersScreen) {
    m_store->setCurrentProject(stages(3));
    m_store->setSelectedStageIndex(2);
    auto window = makeWindow();
    window->actions().run->trigger();
    EXPECT_EQ(m_services->analyses.size(), 1u);
    EXPECT_TRUE(m_services->chains.empty());
}

TEST_F(MainWindowTest, CtrlShiftKTogglesTheAssistantPanelSlot) {
    auto window = makeWindow();
    window->resize(1200, 780);  // wider than the offscreen screen: room for the panel's full width
    showActive(*window);
    EXPECT_FALSE(window->isAssistantPanelShown());
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(window->isAssistantPanelShown());
    // A QPointer turns null when its object is deleted, which is how the end of this test sees
    // that the panel is gone and not merely hidden.
    QPointer<QWidget> panel = window->assistantPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget()->width(), 340);

    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // The panel counts as closed at once, but its widget is deleted later from the event loop,
    // hence the wait on the next line.
    EXPECT_FALSE(window->isAssistantPanelShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, 2000));  // its own state is discarded
}

// The panel keeps its 340 px while the screen beside it keeps 660 px, then
// gives up room down to 200 px.
TEST(AssistantPanelWidthTest, NarrowsOnlyWhereTheScreenWouldGetUnder660Px) {
    // The panel gets what is left beside 660 px, held between 200 and 340. At 1000 exactly 340
    // remain, at 999 it is 339, at 900 it is 240 and at 860 it is 200. At 700 only 40 would
    // remain, so the lower bound holds and the screen drops to 500 px.
    const std::pair<int, int> cases[] = {{1400, 340}, {1000, 340}, {999, 339}, {900, 240}, {860, 200}, {700, 200}};
    for (const auto& [detail, panel] : cases) EXPECT_EQ(assistantPanelWidth(detail), panel) << detail;
}

// The sidebar keeps its ideal width while the screen keeps its width beside it
// and the panel, then gives way down to its minimum.
TEST(SidebarWidthTest, GivesWayOnlyWhereTheScreenWouldGetNarrowerThanItKeeps) {
    struct Case {
        const char* name;
        int shared;
        int panel;
        int sidebar;
    };
    // Two zoom steps up: ideal 238 px, minimum 201 px, the screen keeps 778 px (190, 160 and 620 pt).
    const Case twoStepsUp[] = {
        {"1380 px beside the panel", 1374, 200, 238}, {"just room for the ideal", 1216, 200, 238},
        {"some room given up", 1200, 200, 222},       {"1024 px beside the panel", 1018, 200, 201},
        {"1024 px without the panel", 1018, 0, 238},  {"narrower than the minimum allows", 900, 200, 201},
    };
    for (const Case& c : twoStepsUp) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sidebarWidth(c.shared, c.panel, 778, 238, 201), c.sidebar);
    }
    // At 100 % a 1024 px window beside the panel keeps the ideal 190 px: its screens stand whole in 620 px.
    EXPECT_EQ(sidebarWidth(1018, 200, 620, 190, 160), 190);
}

TEST_F(MainWindowTest, TheAssistantPanelNarrowsOnASmallWindow) {
    auto window = makeWindow();
    showActive(*window);
    window->actions().assistantToggle->trigger();
    window->resize(1024, 768);
    // The new widths are set while the event loop runs, so reading them directly after resize()
    // could still give the old ones.
    QTest::qWait(50);
    const QWidget* host = window->assistantPanel()->parentWidget();
    // The narrow case is checked by bounds and not by one exact width; the wide case below has to
    // return to exactly 340. The host is fetched once and read after both resizes, so it has to
    // outlive them.
    EXPECT_LT(host->width(), 340);
    EXPECT_GE(host->width(), 200);
    EXPECT_GE(window->currentScreen()->width(), 620);
    window->resize(1400, 900);
    QTest::qWait(50);
    EXPECT_EQ(host->width(), 340);
}

// Two zoom steps up beside the panel on a small screen, the Russian "Многоступенчатый" and
// "Справочник формул" end in "…": the whole name is their tool tip, and a name shown whole has none.
TEST_F(MainWindowTest, AShortenedScreenNameInTheSidebarHasItsWholeNameAsToolTip) {
    // Index 7 is two steps above 100 %, that is 1.12 squared. It is set before the window is made,
    // so the window starts at this scale.
    m_zoom->setIndex(7);
    auto window = makeWindow();
    window->actions().languages[2]->trigger();
    window->actions().assistantToggle->trigger();
    window->resize(1024, 768);
    window->show();
    QTest::qWait(50);
    int shortened = 0;
    for (const SidebarTabRow* row : window->sidebar()->findChildren<SidebarTabRow*>()) {
        SCOPED_TRACE(row->text().toStdString());
        // A text narrower than half its row surely fits, whatever the icon and the margins take.
        // Longer texts are left undecided here, because the test does not know the row's exact
        // text area.
        const bool whole = QFontMetrics(row->font()).horizontalAdvance(row->text()) < row->width() / 2;
        if (whole) {
            EXPECT_EQ(row->toolTip(), QString());
        }
        if (row->toolTip().isEmpty()) continue;
        // text() stays the full name even where the row paints it shortened, so it can serve as
        // the expected tool tip.
        EXPECT_EQ(row->toolTip(), row->text());
        ++shortened;
    }
    EXPECT_GE(shortened, 2);
    window->resize(1600, 900);
    QTest::qWait(50);
    // The same rows are now wide enough, so a tool tip set while they were narrow has to be
    // cleared again and not merely left as it was.
    for (const SidebarTabRow* row : window->sidebar()->findChildren<SidebarTabRow*>())
        EXPECT_EQ(row->toolTip(), QString()) << "shown whole on a wide sidebar: " << row->text().toStdString();
}

TEST_F(MainWindowTest, LanguageMenuWritesTheSettingAndRelabelsTheWindow) {
    auto window = makeWindow();
    EXPECT_EQ(window->sidebar()->tabLabel(AppTab::Comparison), QStringLiteral("Features"));
    // The order of this list matters to the tests: index 1 is German and index 2 is Russian.
    const auto& languages = window->actions().languages;
    EXPECT_EQ(languages[2]->text(), QStringLiteral("Русский"));
    languages[1]->trigger();

    // The setting holds the short language code and not the name shown in the menu.
    EXPECT_EQ(QSettings().value(QStringLiteral("appLanguage")).toString(), QStringLiteral("de"));
    EXPECT_EQ(window->sidebar()->tabLabel(AppTab::Parameters), QStringLiteral("Parameter"));
    EXPECT_EQ(window->sidebar()->sectionTitles(),
              (QStringList{"Arbeitsbereich", "Formelreferenz", "Projekte", "Status"}));
    EXPECT_EQ(window->actions().run->text(), QStringLiteral("Analyse starten"));
    EXPECT_EQ(window->languageButton()->text(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(languages[1]->isChecked());
    QStringList menus;
    for (const QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Ansicht", "&Hilfe"}));
    // No screen is registered, so Parameters is a placeholder. Its title shows that the language
    // change reaches the current screen too, and not just the menus and the sidebar.
    auto* placeholder = qobject_cast<ui::EmptyState*>(window->currentScreen());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->title(), QStringLiteral("Parameter"));
}

TEST_F(MainWindowTest, ScreensAreMadeAfreshOnEachChoiceAndUnregisteredOnesShowTheirName) {
    int made = 0;
    double scaleGiven = 0.0;
    ScreenRegistry screens;
    screens.add(AppTab::Analysis, [&](const ScreenContext& context, QWidget* parent) {
        ++made;
        scaleGiven = context.scale;
        // Compares addresses: the screen has to work on the window's own store, since edits made
        // to a copy would never reach the project.
        EXPECT_EQ(&context.store, m_store.get());
        return new QWidget(parent);
    });
    // One step above 100 %, so the factory below has to be given a scale of 1.12.
    m_zoom->setIndex(6);
    auto window = makeWindow(std::move(screens));
    EXPECT_EQ(window->selectedTab(), AppTab::Parameters);
    window->selectTab(AppTab::Analysis);
    window->selectTab(AppTab::Analysis);  // the screen shown stays as it is
    EXPECT_EQ(made, 1);
    EXPECT_DOUBLE_EQ(scaleGiven, 1.12);
    window->selectTab(AppTab::Optimizer);
    auto* placeholder = qobject_cast<ui::EmptyState*>(window->currentScreen());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->title(), QStringLiteral("Optimizer"));
    EXPECT_EQ(placeholder->message(), QStringLiteral("This screen is not available yet."));
    // The Analysis screen was dropped when the Optimizer was chosen, so coming back calls the
    // factory a second time.
    window->selectTab(AppTab::Analysis);
    EXPECT_EQ(made, 2);
}

TEST_F(MainWindowTest, TheScreensOwnTitleIsShownAboveItAndFollowsIt) {
    QPointer<QWidget> made;
    ScreenRegistry screens;
    screens.add(AppTab::Gas, [&](const ScreenContext&, QWidget* parent) {
        // Kept outside the factory so that the test can change the title of the screen that is
        // already shown; the window has to follow that change without the tab being chosen again.
        made = new QWidget(parent);
        made->setWindowTitle(QStringLiteral("Gas properties — Peng-Robinson EOS"));
        return made.data();
    });
    auto window = makeWindow(std::move(screens));
    EXPECT_EQ(window->screenTitle(), QString());  // a placeholder has no title line
    window->selectTab(AppTab::Gas);
    EXPECT_EQ(window->screenTitle(), QStringLiteral("Gas properties — Peng-Robinson EOS"));
    made->setWindowTitle(QStringLiteral("Gas properties — AGA-8 EOS"));
    EXPECT_EQ(window->screenTitle(), QStringLiteral("Gas properties — AGA-8 EOS"));
}

// The title line as the window shows it, read back from the pixels flushed to the
// screen: a shorter title leaves nothing of the longer one before it (the
// underscores of a file name reach below the label's text area).
TEST_F(MainWindowTest, AShorterTitleLeavesNothingOfTheOneBefore) {
    const QString shortTitle = QStringLiteral("Multi-Stage");
    QPointer<QWidget> made;
    ScreenRegistry screens;
    screens.add(AppTab::Gas, [&](const ScreenContext&, QWidget* parent) {
        made = new QWidget(parent);
        made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);  // as every screen
        made->setWindowTitle(QStringLiteral("Parameters — Demo_A_CO2_5stage_MultiRingRD"));
        return made.data();
    });
    auto window = makeWindow(std::move(screens));
    window->resize(1200, 800);
    showActive(*window);
    window->selectTab(AppTab::Gas);
    const auto* title = window->findChild<QWidget*>(QStringLiteral("screenTitle"));
    ASSERT_NE(title, nullptr);
    // The pixels of the title line right of where the short title ends that differ
    // from the line's background.
    const int shortEnd = title->contentsRect().left() + title->fontMetrics().horizontalAdvance(shortTitle) + 4;
    const auto marked = [&] {
        // Grabbing the widget itself would paint it afresh and so hide leftovers; only the
        // screen's own content can still hold pixels of the old title.
        const QImage screen = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
        const qreal ratio = window->devicePixelRatio();
        const QImage line = screen.copy(QRect(title->mapTo(window.get(), QPoint(0, 0)) * ratio, title->size() * ratio));
        int count = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = qRound(shortEnd * ratio); x < line.width(); ++x)
                count += line.pixel(x, y) != line.pixel(line.width() - 1, y);
        return count;
    };
    // The long title on the screen in the line's final place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->height() == title->sizeHint().height() && marked() > 0; }, 2000));
    // Handling one posted event can post another, so several rounds are run. A full repaint still
    // due from showing the window could otherwise wipe the leftovers this test looks for.
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::sendPostedEvents();  // the repaints still due
    made->setWindowTitle(shortTitle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == 0; }, 2000)) << marked() << " pixels of the old title";
}

// With a dozen saved projects at the default window size the status stays in
// view below the scrolled lists.
TEST_F(MainWindowTest, SidebarStatusStaysInViewWithManySavedProjects) {
    auto window = makeWindow();
    window->show();
    Sidebar* sidebar = window->sidebar();
    std::vector<SavedProjectEntry> entries;
    for (int i = 0; i < 12; ++i) {
        entries.push_back(SavedProjectEntry{.path = QStringLiteral("/p/%1.hmp").arg(i),
                                            .id = util::Uuid::random(),
                                            .name = QStringLiteral("Project %1").arg(i),
                                            .compressorID = QStringLiteral("K-%1").arg(i),
                                            .customer = QStringLiteral("C")});
    }
    // The entries go straight into the sidebar, so the paths need not exist on disk.
    sidebar->setEntries(entries);
    QTest::qWait(50);
    QWidget* status = sidebar->statusSection();
    ASSERT_TRUE(status->isVisible());
    // The status rectangle is translated into the sidebar's coordinates, since its own position is
    // relative to its direct parent.
    const QRect shown(status->mapTo(sidebar, QPoint(0, 0)), status->size());
    EXPECT_TRUE(sidebar->rect().contains(shown)) << shown.y() << "+" << shown.height() << " in " << sidebar->height();
    // Being in view now is not enough, as a section inside a scroll area could be in view by
    // chance. No ancestor below the sidebar may therefore be a scroll area.
    for (QWidget* w = status->parentWidget(); w != nullptr && w != sidebar; w = w->parentWidget())
        EXPECT_EQ(qobject_cast<QScrollArea*>(w), nullptr) << "the status scrolls with the lists";
}

TEST_F(MainWindowTest, ZoomScalesTheSidebarKeepsFixedSizesAndRemakesScreensThatCannotFollow) {
    int made = 0;
    ScreenRegistry screens;
    screens.add(AppTab::Parameters, [&](const ScreenContext&, QWidget* parent) {
        ++made;
        return new QWidget(parent);
    });
    auto window = makeWindow(std::move(screens));
    EXPECT_EQ(window->sidebar()->minimumWidth(), 160);
    window->actions().zoomIn->trigger();
    window->actions().zoomIn->trigger();
    EXPECT_EQ(QSettings().value(kZoomIndexKey).toInt(), 7);
    // 1.12 squared is 1.2544, so the minimum is 200.7, rounded to 201, and the maximum on the next
    // line is 326.1, rounded to 326.
    EXPECT_EQ(window->sidebar()->minimumWidth(), 201);  // 160 × 1.12², rounded
    EXPECT_EQ(window->sidebar()->maximumWidth(), 326);  // 260 × 1.12²
    EXPECT_DOUBLE_EQ(ui::uiScale(window->currentScreen()), 1.12 * 1.12);
    // One screen when the window was made and one for each of the two zoom steps: a plain QWidget
    // cannot follow a new scale, so the window replaces it.
    EXPECT_EQ(made, 3);
    window->actions().assistantToggle->trigger();
    ASSERT_NE(window->assistantPanel(), nullptr);
    // The panel is opened two steps up and still gets 340 px as both minimum and maximum, so its
    // width does not scale with the zoom.
    EXPECT_EQ(window->assistantPanel()->parentWidget()->minimumWidth(), 340);
    EXPECT_EQ(window->assistantPanel()->parentWidget()->maximumWidth(), 340);
    window->actions().actualSize->trigger();
    EXPECT_EQ(window->sidebar()->minimumWidth(), 160);
}

//! A side panel made anew on zoom that holds a typed draft.
class DraftPanel : public QWidget, public ui::KeepsDraft {
public:
    using QWidget::QWidget;
    QString draft() const override { return m_draft; }
    void setDraft(const QString& text) override { m_draft = text; }

private:
    QString m_draft;
};

TEST_F(MainWindowTest, ZoomRemakesTheSidePanelWithItsTypedDraft) {
    ScreenRegistry screens;
    screens.setAssistantPanel([](const ScreenContext&, QWidget* parent) { return new DraftPanel(parent); });
    auto window = makeWindow(std::move(screens));
    window->actions().assistantToggle->trigger();
    // DraftPanel has no Q_OBJECT macro, so qobject_cast cannot be used for it; dynamic_cast works
    // because the class is polymorphic.
    auto* before = dynamic_cast<DraftPanel*>(window->assistantPanel());
    ASSERT_NE(before, nullptr);
    before->setDraft(QStringLiteral("Why is the discharge valve late?"));
    window->actions().zoomIn->trigger();
    auto* after = dynamic_cast<DraftPanel*>(window->assistantPanel());
    ASSERT_NE(after, nullptr);
    // Only the addresses are compared. The old panel may already be deleted here, so nothing may
    // be read through before.
    EXPECT_NE(after, before) << "made anew at the new scale";
    EXPECT_EQ(after->draft(), QStringLiteral("Why is the discharge valve late?"));
}

TEST_F(MainWindowTest, StatusSectionShowsTheComposedLine) {
    auto window = makeWindow();
    m_store->setStatusMessage(QStringLiteral("Checking & testing"));
    // The ampersand has to come through as text; Qt labels and buttons can otherwise take it as
    // the mark of a shortcut letter.
    EXPECT_EQ(window->sidebar()->statusSection()->line(), QStringLiteral("Checking & testing"));
    m_store->setStatusMessage(QString());
    EXPECT_EQ(window->sidebar()->statusSection()->line(), QString());

    // A failure takes the error colour until the next ordinary text.
    m_store->setErrorStatus(QStringLiteral("Save failed: No space left on device"));
    EXPECT_EQ(window->sidebar()->statusSection()->line(), QStringLiteral("Save failed: No space left on device"));
    EXPECT_TRUE(window->sidebar()->statusSection()->isErrorShown());
    m_store->setStatusMessage(QStringLiteral("Project saved"));
    EXPECT_FALSE(window->sidebar()->statusSection()->isErrorShown());
}

// Adds the waiting that the saved-project list needs: the window builds it in the background of
// the event loop and announces it by a signal.
class SavedProjectsWindowTest : public MainWindowTest {
protected:
    // Waits for the list the window is building.
    static void waitForList(MainWindow& window) {
        // The spy counts only signals sent after it was made. Call this directly after the step
        // that causes a rebuild, with no event processing in between, or the signal is missed and
        // the wait runs into its 5 s limit.
        QSignalSpy delivered(&window.savedProjects(), &SavedProjectsLoader::entriesChanged);
        ASSERT_TRUE(delivered.wait(5000));
    }
    QString inFolder(const QString& name) const { return m_store->projectsFolderPath() + QLatin1Char('/') + name; }
};

TEST_F(SavedProjectsWindowTest, ListIsBuiltWhenShownAndMarksTheOpenProject) {
    hlm::test::writeDocument(project("one", "ONE"), inFolder(QStringLiteral("a.hmp")));
    hlm::test::writeDocument(project("two", "", "Client"), inFolder(QStringLiteral("b.hmp")));
    auto window = makeWindow();
    window->show();
    waitForList(*window);
    // The first project is listed by its model. The second has an empty model, so its name is
    // shown instead.
    EXPECT_EQ(window->sidebar()->projectTitles(), (QStringList{"ONE", "two"}));
    EXPECT_TRUE(window->sidebar()->currentProjectTitles().isEmpty());

    // Opening a project changes the open project's id: the list is rebuilt, the file is now recent.
    m_store->openProject(inFolder(QStringLiteral("b.hmp")));
    waitForList(*window);
    EXPECT_EQ(window->sidebar()->projectTitles(), (QStringList{"two", "ONE"}));
    EXPECT_EQ(window->sidebar()->currentProjectTitles(), QStringList{"two"});
}

TEST_F(SavedProjectsWindowTest, AProjectUnderTheDefaultNameIsListedInTheScreensLanguage) {
    // The name is taken from a default-made project and not typed in, so the file holds exactly
    // the default that the list recognises.
    hlm::test::writeDocument(project(model::HLMProject{}.name, ""), inFolder(QStringLiteral("a.hmp")));
    auto window = makeWindow();
    window->show();
    waitForList(*window);
    EXPECT_EQ(window->sidebar()->projectTitles(), QStringList{"New Project"});
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    // There is no wait for a new list: the switch of language has to retitle the rows already
    // there.
    EXPECT_EQ(window->sidebar()->projectTitles(),
              QStringList{ui::localizedText(l10n::L10n::newProject)});
    // Guards the check above, which would also pass if the German text were the same as the
    // English one.
    EXPECT_NE(window->sidebar()->projectTitles(), QStringList{"New Project"});
}

TEST_F(SavedProjectsWindowTest, DeletionAsksAndRemovesOnlyTheProjectItListed) {
    const QString file = inFolder(QStringLiteral("a.hmp"));
    hlm::test::writeDocument(project("one", "ONE"), file);
    auto window = makeWindow();
    window->show();
    waitForList(*window);
    ASSERT_EQ(window->sidebar()->projectRows().size(), 1u);
    // A copy, so it keeps the identity of project "one" after the file and the list have changed.
    const SavedProjectEntry entry = window->savedProjects().entries().front();

    m_dialogs.deletionAnswer = false;
    emit window->sidebar()->deleteRequested(entry);
    EXPECT_EQ(m_dialogs.deletionTitles, QStringList{"Delete ONE?"});
    EXPECT_TRUE(QFile::exists(file));

    // Meanwhile another project was written over the file: it stays.
    hlm::test::writeDocument(project("other", "OTHER"), file);
    m_dialogs.deletionAnswer = true;
    // The stale entry names the right path but another project. The user agrees this time, so it
    // is the comparison with the file's present content that has to keep the file.
    emit window->sidebar()->deleteRequested(entry);
    waitForList(*window);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(m_store->statusMessage().startsWith(QStringLiteral("Not deleted:")));
    EXPECT_EQ(window->sidebar()->projectTitles(), QStringList{"OTHER"});

    // An entry taken from the rebuilt list matches the file again, and the same request now
    // deletes it.
    const SavedProjectEntry current = window->savedProjects().entries().front();
    emit window->sidebar()->deleteRequested(current);
    waitForList(*window);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(window->sidebar()->projectTitles().isEmpty());
}

// A click on a listed project focuses its row, and the row goes with the list it
// rebuilds: the focus stays off the screen's fields, so none opens with its text
// selected for a stray key to replace.
TEST_F(SavedProjectsWindowTest, OpeningAListedProjectLeavesNoFieldInEdit) {
    hlm::test::writeDocument(project("one", "ONE"), inFolder(QStringLiteral("a.hmp")));
    ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext&, QWidget* parent) {
        auto* screen = new QWidget(parent);
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(new QLineEdit(QStringLiteral("99.5"), screen));
        layout->addWidget(new QDoubleSpinBox(screen));
        return screen;
    });
    auto window = makeWindow(std::move(screens));
    showActive(*window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->sidebar()->projectRows().size() == 1; }, 5000));
    QTest::mouseClick(window->sidebar()->projectRows().front(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_store->currentProject().name == "one"; }, 5000));
    QTest::qWait(50);  // the list is built anew for the opened project
    QWidget* focused = QApplication::focusWidget();
    // With no focus at all focused is null; qobject_cast then gives null as well, and the check
    // passes.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(focused) || qobject_cast<QAbstractSpinBox*>(focused))
        << "a field took the focus";
    // This also finds the line edit inside the spin box, so selected text there is caught too.
    for (const QLineEdit* field : window->currentScreen()->findChildren<QLineEdit*>())
        EXPECT_FALSE(field->hasSelectedText()) << field->text().toStdString();
}

TEST_F(SavedProjectsWindowTest, NewProjectButtonRebuildsTheList) {
    auto window = makeWindow();
    window->show();
    waitForList(*window);
    // Written after the first list was delivered, so the title can appear only through the rebuild
    // that the button causes.
    hlm::test::writeDocument(project("late", "LATE"), inFolder(QStringLiteral("late.hmp")));
    window->sidebar()->newProjectButton()->click();
    waitForList(*window);
    EXPECT_EQ(window->sidebar()->projectTitles(), QStringList{"LATE"});
    EXPECT_EQ(window->sidebar()->newProjectLabel(), QStringLiteral("New Project"));
}

TEST_F(SavedProjectsWindowTest, SavingANewProjectListsItAtOnce) {
    m_store->setCurrentProject(project("fresh", "FRESH"));
    auto window = makeWindow();
    window->show();
    waitForList(*window);
    EXPECT_TRUE(window->sidebar()->projectTitles().isEmpty());

    window->actions().save->trigger();  // writes "<id>.hmp" into the projects folder
    waitForList(*window);
    EXPECT_EQ(window->sidebar()->projectTitles(), QStringList{"FRESH"});
    // The saved file carries the id of the open project, so its row is marked as current without
    // the project being opened again.
    EXPECT_EQ(window->sidebar()->currentProjectTitles(), QStringList{"FRESH"});
}

TEST_F(MainWindowTest, CheckForUpdatesFollowsTheControllersFlag) {
    auto window = makeWindow();
    QAction* check = window->actions().checkForUpdates;
    EXPECT_EQ(check->text(), QStringLiteral("Check for Updates…"));
    EXPECT_FALSE(check->isEnabled());
    m_backend->setFlag(true);
    EXPECT_TRUE(check->isEnabled());
    check->trigger();
    EXPECT_EQ(m_backend->checks, 1);
    m_backend->setFlag(false);
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    auto window = makeWindow();
    window->show();
    m_store->setCurrentProject(project("edited", "E-1"));
    ASSERT_TRUE(m_store->hasUnsavedChanges());
    // closeAccepted has to come only for a close that goes through: none after Cancel, one after
    // Discard.
    QSignalSpy closed(window.get(), &MainWindow::closeAccepted);

    m_storeDialogs.unsavedAnswer = StoreDialogs::UnsavedChoice::Cancel;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(m_storeDialogs.unsavedQuestions, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed.count(), 0);

    m_storeDialogs.unsavedAnswer = StoreDialogs::UnsavedChoice::Discard;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.count(), 1);
}

// The menu items read the same English words in every interface language: no menu mixes two.
TEST_F(MainWindowTest, MenuCommandsCarryTheirShortcutsInOneLanguage) {
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(rawValue(language));
        // Set before the window is made, so this test covers the texts a window starts with; the
        // language menu test above covers relabelling a window already open.
        LanguageState::shared().setLanguage(language);
        auto window = makeWindow();
        const auto& a = window->actions();
        struct Case {
            QAction* action;
            const char* text;
            const char* keys;
        };
        const Case cases[] = {
            {a.newProject, "New Project", "Ctrl+N"}, {a.save, "Save", "Ctrl+S"},
            {a.saveAs, "Save As…", "Ctrl+Shift+S"},  {a.open, "Open…", "Ctrl+O"},
            {a.exportPDF, "Export PDF…", "Ctrl+Shift+E"}, {a.settings, "Settings…", "Ctrl+,"},
            {a.quit, "Quit", "Ctrl+Q"},              {a.zoomIn, "Zoom In", "Ctrl++; Ctrl+="},
            {a.zoomOut, "Zoom Out", "Ctrl+-"},       {a.actualSize, "Actual Size", "Ctrl+0"},
            {a.runShortcut, "Run", "Ctrl+R"},        {a.stopShortcut, "Stop", "Esc"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
            // listToString joins several shortcuts with "; ", so zooming in has two: plus, and the
            // equals key, which needs no Shift on keyboards where both share a key.
            EXPECT_EQ(QKeySequence::listToString(c.action->shortcuts()), QString::fromUtf8(c.keys));
        }
        EXPECT_TRUE(a.run->shortcuts().isEmpty());  // Ctrl+R lives on one action only
        // The toolbar's assistant toggle is no menu item: it speaks the interface language.
        EXPECT_EQ(a.assistantToggle->text(), ui::localizedText(l10n::L10n::claudeAI));
        EXPECT_EQ(QKeySequence::listToString(a.assistantToggle->shortcuts()), QStringLiteral("Ctrl+Shift+K"));
    }
    // The loop leaves the shared language state at its last language. It outlives the window, so
    // it is set back to English.
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// An 800 × 600 display with the assistant panel open, at the default zoom and two steps up: the
// window asks for no more room than the display has, and the panel stands beside the screen, never
// over it.
// After "New Project", each Tab press lands on a widget that shows it holds the focus: drawn with the
// focus it looks other than drawn without it, the sidebar's selected screen and current project included.
TEST_F(MainWindowTest, EveryTabStopAfterANewProjectShowsItsFocus) {
    ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext& c, QWidget* parent) {
        return new editors::ParametersView(c.store, c.language, parent);
    });
    auto window = makeWindow(std::move(screens));
    window->resize(1280, 800);
    showActive(*window);
    QTest::mouseClick(window->sidebar()->newProjectButton(), Qt::LeftButton);
    QTest::qWait(50);
    for (int press = 1; press <= 30; ++press) {
        QWidget* before = QApplication::focusWidget();
        // Sent to the current focus widget so that Tab moves on from there; after the click on the
        // button there may be none, and the window then takes the key.
        QTest::keyClick(before ? before : window.get(), Qt::Key_Tab);
        QTest::qWait(10);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "press " << press;
        SCOPED_TRACE(QStringLiteral("press %1: %2 \"%3\"")
                         .arg(press)
                         .arg(QLatin1String(focused->metaObject()->className()), focused->accessibleName())
                         .toStdString());
        EXPECT_TRUE(focused->isVisible());
        // The picture with focus is taken first, straight after the real Tab press, so it shows
        // what a keyboard user would see.
        const QImage withFocus = focused->grab().toImage();
        focused->clearFocus();
        QTest::qWait(10);
        const QImage without = focused->grab().toImage();
        // The focus is given back so that the next Tab continues from this widget. Without it the
        // walk would lose its place after each comparison.
        focused->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
        EXPECT_NE(withFocus, without) << "no visible focus";
    }
}

TEST_F(MainWindowTest, OnAnEightHundredBySixHundredDisplayTheWindowFitsAndThePanelStandsBesideTheScreen) {
    ScreenRegistry screens;
    screens.add(AppTab::Parameters, [](const ScreenContext&, QWidget* parent) {
        auto* screen = new QWidget(parent);
        screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);  // as every screen
        return screen;
    });
    screens.setAssistantPanel([](const ScreenContext&, QWidget* parent) { return new QWidget(parent); });
    auto window = makeWindow(std::move(screens));
    window->show();
    window->actions().assistantToggle->trigger();
    // The window is kept between the passes, so the second one starts from the default zoom and
    // adds its two steps there.
    for (const int stepsUp : {0, 2}) {
        SCOPED_TRACE(stepsUp);
        for (int step = 0; step < stepsUp; ++step) window->actions().zoomIn->trigger();
        window->resize(800, 600);
        QTest::qWait(50);
        EXPECT_LE(window->minimumSizeHint().width(), 800);
        // Qt does not let a window get smaller than its minimum, so a size other than 800 × 600
        // here would mean that the content demanded more room.
        EXPECT_EQ(window->size(), QSize(800, 600));
        // Screen and panel are fetched again in each pass, because zooming may have replaced the
        // widgets of the pass before.
        const QWidget* screen = window->currentScreen();
        const QWidget* panel = window->assistantPanel()->parentWidget();
        ASSERT_TRUE(panel->isVisible());
        // The x just past the screen's last column, so a panel that starts exactly there touches
        // the screen without covering it.
        const int screenRight = screen->mapTo(window.get(), QPoint(screen->width(), 0)).x();
        const int panelLeft = panel->mapTo(window.get(), QPoint(0, 0)).x();
        EXPECT_LE(screenRight, panelLeft) << "the panel over the screen";
        EXPECT_LE(panelLeft + panel->width(), window->width()) << "the panel beyond the window";
    }
}

// A window first shown on a screen smaller than its usual size fits it (the offscreen screen is
// smaller than 1200 × 780, as a 1024 × 768 laptop is; ctest runs this again on a 1280 × 800 screen at
// the interface scales 1.5 and 2, which leave it fewer points still), shown or not, and at its least.
TEST_F(MainWindowTest, TheFirstSizeFitsTheScreen) {
    auto window = makeWindow();
    const QSize available = window->screen()->availableGeometry().size();
    // The test says something only on a screen narrower than the usual 1200 px, so it stops here
    // on a wider one instead of passing without having tested anything.
    ASSERT_LT(available.width(), 1200);
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    EXPECT_LE(window->minimumSizeHint().height(), available.height());
    window->show();
    QTest::qWait(20);
    EXPECT_LE(window->width(), available.width()) << "scale " << window->devicePixelRatio();
    EXPECT_LE(window->height(), available.height()) << "scale " << window->devicePixelRatio();
}

}  // namespace
}  // namespace hlm::app::shell
