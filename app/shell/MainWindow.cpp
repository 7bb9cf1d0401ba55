#include "app/shell/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/shell/PanelWidth.h"
#include "app/shell/RunCommand.h"
#include "app/shell/ShellDialogs.h"
#include "app/shell/Sidebar.h"
#include "app/shell/StatusLine.h"
#include "app/shell/UpdateController.h"
#include "app/shell/WindowTitle.h"
#include "app/shell/Zoom.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/EmptyState.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "app/ui/WidthNeed.h"
#include "core/l10n/L10n.h"

namespace hlm::app::shell {

namespace {

using l10n::L10n;


// Fixed sizes of the detail area (points, not scaled).
constexpr int kFirstWidth = 1200;
constexpr int kFirstHeight = 780;
constexpr int kDetailMinHeight = 480;
// The least the detail area gives up to on a screen of few points (a large interface scale).
constexpr int kDetailLeastHeight = 240;
// A screen narrower than this scrolls its blocks sideways; with the sidebar and the narrow panel
// it still fits an 800 px wide display two zoom steps up, so the window never asks for more.
constexpr int kScreenMinWidth = 360;

// Sidebar column widths at scale 1.
constexpr double kSidebarMinWidth = 160;
constexpr double kSidebarIdealWidth = 190;
constexpr double kSidebarMaxWidth = 260;

// The language menu's label keeps these sizes at every zoom step.
constexpr double kLanguageGlyphSize = 11;
constexpr double kLanguageNameSize = 12;

}  // namespace

MainWindow::MainWindow(ProjectStore& store, LanguageState& language, ZoomSetting& zoom, UpdateController& updates,
                       ShellDialogs& dialogs, ScreenRegistry screens, QWidget* parent)
    : QMainWindow(parent),
      m_store(store),
      m_language(language),
      m_zoom(zoom),
      m_updates(updates),
      m_dialogs(dialogs),
      m_screens(std::move(screens)) {
    ui::setUiScale(this, m_zoom.scale());
    buildActions();
    buildMenus();
    buildToolBar();
    buildCentralArea();
    connectStore();

    m_shownProjectId = m_store.currentProject().id;
    m_shownRecentCount = m_store.recentFiles().size();
    m_sidebar->setCurrentProjectId(m_shownProjectId);

    createScreen();
    retranslate();
    updateTitle();
    updateRunEnabled();
    // The first size fits the screen the window opens on (a 1024 × 768 laptop included, or a larger
    // one under an interface scale that leaves it fewer points), so that no control starts beyond its
    // edge where no window manager moves it in.
    const QSize available = screen()->availableGeometry().size();
    fitLeastHeightTo(available.height());
    resize(QSize(kFirstWidth, kFirstHeight).boundedTo(available));
}

void MainWindow::fitLeastHeightTo(int availableHeight) {
    // The menus, the toolbar and the status line keep their heights; the screen's area gives up the
    // rest (its page scrolls up and down), never below a few lines of it. Asked again once the window's
    // own least size has followed, as the bars settle their heights.
    for (int pass = 0; pass < 3; ++pass) {
        const int excess = minimumSizeHint().height() - availableHeight;
        const int least = std::max(m_detail->minimumHeight() - excess, kDetailLeastHeight);
        if (excess <= 0 || least == m_detail->minimumHeight()) return;
        m_detail->setMinimumHeight(least);
        m_screenHost->setMinimumHeight(least);
        // The splitter tells the window's layout, which keeps its sizes until told (before the first show too).
        m_splitter->updateGeometry();
        layout()->invalidate();
        layout()->activate();
    }
}

// ---- Building ----

void MainWindow::buildActions() {
    auto make = [this](const QString& label, const QList<QKeySequence>& keys = {}) {
        auto* action = new QAction(label, this);
        action->setShortcuts(keys);
        return action;
    };
    Actions& a = m_actions;
    // The menu items are the same English words in every interface language, one language a menu.
    a.newProject = make(QStringLiteral("New Project"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    a.save = make(QStringLiteral("Save"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    a.saveAs = make(QStringLiteral("Save As…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    a.open = make(QStringLiteral("Open…"), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    a.exportPDF = make(QStringLiteral("Export PDF…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    a.settings = make(QStringLiteral("Settings…"), {QKeySequence(Qt::CTRL | Qt::Key_Comma)});
    a.settings->setMenuRole(QAction::PreferencesRole);
    a.quit = make(QStringLiteral("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    a.quit->setMenuRole(QAction::QuitRole);
    a.zoomIn = make(QStringLiteral("Zoom In"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    a.zoomOut = make(QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    a.actualSize = make(QStringLiteral("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    a.about = make(QStringLiteral("About Harlomet Pro…"));
    a.about->setMenuRole(QAction::AboutRole);
    a.checkForUpdates = make(QStringLiteral("Check for Updates…"));
    a.checkForUpdates->setMenuRole(QAction::ApplicationSpecificRole);

    a.run = make(QString());
    a.run->setIcon(ui::symbolIcon(QStringLiteral("run"), ui::colors::good()));
    // One window-level Ctrl+R; the toolbar's Run carries no shortcut of its own.
    a.runShortcut = make(QStringLiteral("Run"), {QKeySequence(Qt::CTRL | Qt::Key_R)});
    a.runShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(a.runShortcut);
    // Escape stops an optimizer run whatever widget of the screen holds the focus
    // (a chip that was rebuilt under it included); off elsewhere, so Escape keeps
    // its meaning in fields and dialogs.
    a.stopShortcut = make(QStringLiteral("Stop"), {QKeySequence(Qt::Key_Escape)});
    a.stopShortcut->setShortcutContext(Qt::WindowShortcut);
    a.stopShortcut->setEnabled(false);
    addAction(a.stopShortcut);
    a.assistantToggle = make(QString(), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)});
    a.assistantToggle->setCheckable(true);

    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    for (std::size_t i = 0; i < l10n::kAllLanguages.size(); ++i) {
        const l10n::AppLanguage language = l10n::kAllLanguages[i];
        QAction* action = make(ui::escapeMnemonics(ui::toQString(l10n::displayName(language))));
        action->setCheckable(true);
        languages->addAction(action);
        a.languages[i] = action;
        // Choosing the current language sets it again: the setting is written once more.
        connect(action, &QAction::triggered, this, [this, language] { m_language.setLanguage(language); });
    }

    connect(a.newProject, &QAction::triggered, &m_store, &ProjectStore::newProject);
    connect(a.save, &QAction::triggered, this, &MainWindow::saveCommand);
    connect(a.saveAs, &QAction::triggered, &m_store, &ProjectStore::presentSaveAsPanel);
    connect(a.open, &QAction::triggered, &m_store, &ProjectStore::presentOpenPanel);
    connect(a.exportPDF, &QAction::triggered, &m_store, &ProjectStore::exportPDF);
    connect(a.settings, &QAction::triggered, this, &MainWindow::settingsRequested);
    connect(a.quit, &QAction::triggered, this, &MainWindow::close);
    connect(a.zoomIn, &QAction::triggered, &m_zoom, &ZoomSetting::zoomIn);
    connect(a.zoomOut, &QAction::triggered, &m_zoom, &ZoomSetting::zoomOut);
    connect(a.actualSize, &QAction::triggered, &m_zoom, &ZoomSetting::actualSize);
    connect(a.about, &QAction::triggered, this, [this] { m_dialogs.showAbout(); });
    connect(a.checkForUpdates, &QAction::triggered, &m_updates, &UpdateController::checkForUpdates);
    connect(a.run, &QAction::triggered, this, [this] {
        if (!m_store.isRunning()) m_store.runAnalysisAndRecord(m_store.selectedStageIndex());
    });
    connect(a.runShortcut, &QAction::triggered, this,
            [this] { perform(runCommandForShortcut(m_tab, m_store), m_store); });
    connect(a.stopShortcut, &QAction::triggered, &m_store, &ProjectStore::stopOptimizer);
    connect(a.assistantToggle, &QAction::toggled, this, &MainWindow::setAssistantPanelShown);

    a.checkForUpdates->setEnabled(m_updates.canCheckForUpdates());
    connect(&m_updates, &UpdateController::canCheckForUpdatesChanged, a.checkForUpdates, &QAction::setEnabled);
    connect(&m_updates, &UpdateController::checkFinished, this,
            [this](const UpdateCheckResult& result) { m_dialogs.showUpdateResult(result); });
    connect(&m_zoom, &ZoomSetting::changed, this, &MainWindow::applyZoom);
}

void MainWindow::buildMenus() {
    const Actions& a = m_actions;
    QMenu* file = menuBar()->addMenu(QString());
    file->addAction(a.newProject);
    file->addAction(a.save);
    file->addAction(a.saveAs);
    file->addSeparator();
    file->addAction(a.open);
    file->addSeparator();
    file->addAction(a.exportPDF);
    file->addSeparator();
    file->addAction(a.settings);
    file->addSeparator();
    file->addAction(a.quit);

    QMenu* view = menuBar()->addMenu(QString());
    view->addAction(a.zoomIn);
    view->addAction(a.zoomOut);
    view->addAction(a.actualSize);

    QMenu* help = menuBar()->addMenu(QString());
    help->addAction(a.about);
    help->addSeparator();
    help->addAction(a.checkForUpdates);
    m_menus = {file, view, help};
}

void MainWindow::buildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_toolBar->addAction(m_actions.run);

    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);

    m_languageButton = new QToolButton(m_toolBar);
    m_languageButton->setPopupMode(QToolButton::InstantPopup);
    m_languageButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_languageButton->setAutoRaise(true);
    m_languageButton->setToolTip(QStringLiteral("Switch interface language"));
    m_languageButton->setFont(ui::fixedFont(kLanguageNameSize));
    const int glyph = ui::scaled(kLanguageGlyphSize, 1.0);
    m_languageButton->setIconSize({glyph, glyph});
    m_languageButton->setIcon(
        ui::symbolIcon(QStringLiteral("globe"), palette().color(QPalette::ButtonText)));
    auto* languageMenu = new QMenu(m_languageButton);
    for (QAction* action : m_actions.languages) languageMenu->addAction(action);
    m_languageButton->setMenu(languageMenu);
    m_toolBar->addWidget(m_languageButton);

    m_toolBar->addAction(m_actions.assistantToggle);
}

void MainWindow::buildCentralArea() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_sidebar = new Sidebar(m_splitter);
    m_splitter->addWidget(m_sidebar);

    m_detail = new QWidget(m_splitter);
    // No width of its own: its layout asks for the screen's and the open panel's, so the panel
    // always stands beside the screen, never over it.
    m_detail->setMinimumHeight(kDetailMinHeight);
    auto* detailLayout = new QHBoxLayout(m_detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    m_screenHost = new QWidget(m_detail);
    m_screenHost->setMinimumSize(kScreenMinWidth, kDetailMinHeight);
    auto* screenLayout = new QVBoxLayout(m_screenHost);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    // A title longer than the screen is wide (a long project name) ends in "…", never within a number.
    m_screenTitleLine = new QWidget(m_screenHost);
    auto* titleLayout = new QHBoxLayout(m_screenTitleLine);
    titleLayout->setContentsMargins(20, 8, 20, 4);
    m_screenTitle = new ui::ShrinkingLabel(m_screenTitleLine);
    m_screenTitle->setObjectName(QStringLiteral("screenTitle"));
    m_screenTitle->setMinimumFactor(1.0);
    titleLayout->addWidget(m_screenTitle);
    screenLayout->addWidget(m_screenTitleLine);
    detailLayout->addWidget(m_screenHost, 1);
    auto* divider = new QFrame(m_detail);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setVisible(false);
    m_panelDivider = divider;
    detailLayout->addWidget(m_panelDivider);
    m_panelHost = new QWidget(m_detail);
    m_panelHost->setFixedWidth(kAssistantPanelWidth);
    m_detail->installEventFilter(this);
    auto* panelLayout = new QVBoxLayout(m_panelHost);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelHost->setVisible(false);
    detailLayout->addWidget(m_panelHost);
    m_splitter->addWidget(m_detail);

    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    connect(m_sidebar, &Sidebar::tabChosen, this, &MainWindow::selectTab);
    connect(m_sidebar, &Sidebar::projectChosen, this, &MainWindow::chooseProject);
    connect(m_sidebar, &Sidebar::deleteRequested, this, &MainWindow::deleteProject);
    connect(m_sidebar, &Sidebar::newProjectRequested, this, &MainWindow::newProjectFromSidebar);
    connect(&m_savedProjects, &SavedProjectsLoader::entriesChanged, this,
            [this] { m_sidebar->setEntries(m_savedProjects.entries()); });

    applyZoom();
}

void MainWindow::connectStore() {
    connect(&m_store, &ProjectStore::projectChanged, this, &MainWindow::projectMayHaveChanged);
    connect(&m_store, &ProjectStore::recentFilesChanged, this, &MainWindow::recentFilesMayHaveChanged);
    connect(&m_store, &ProjectStore::projectFilesChanged, this, &MainWindow::reloadSavedProjects);
    connect(&m_store, &ProjectStore::isRunningChanged, this, &MainWindow::updateRunEnabled);
    connect(&m_store, &ProjectStore::isRunningChanged, this, &MainWindow::updateStatus);
    connect(&m_store, &ProjectStore::statusMessageChanged, this, &MainWindow::updateStatus);
    connect(&m_store, &ProjectStore::statusIsErrorChanged, this, &MainWindow::updateStatus);
    connect(&m_store, &ProjectStore::statusIsWarningChanged, this, &MainWindow::updateStatus);
    connect(&m_store, &ProjectStore::feedbackChanged, this, &MainWindow::updateStatus);
    connect(&m_store, &ProjectStore::restoredFileNameChanged, this, &MainWindow::updateStatus);
    connect(&m_language, &LanguageState::languageChanged, this, &MainWindow::retranslate);
}

// ---- Screens ----

ScreenContext MainWindow::screenContext() const {
    return {.store = m_store, .language = m_language, .scale = m_zoom.scale()};
}

void MainWindow::selectTab(AppTab tab) {
    m_sidebar->setSelectedTab(tab);
    // Choosing the screen already shown keeps it as it is.
    if (tab == m_tab && m_screen) return;
    m_tab = tab;
    createScreen();
    updateRunEnabled();
}

void MainWindow::createScreen() {
    if (m_screen) ui::discardLater(m_screenHost->layout(), m_screen);
    QWidget* screen = m_screens.create(m_tab, screenContext(), m_screenHost);
    m_placeholder = nullptr;
    if (screen == nullptr) {
        auto* placeholder =
            new ui::EmptyState(ui::localizedText(labelKey(m_tab)), ui::localizedText(L10n::screenNotAvailableYet),
                               ui::toQString(symbolName(m_tab)), m_screenHost);
        m_placeholder = placeholder;
        screen = placeholder;
    }
    m_screen = screen;
    m_screenHost->layout()->addWidget(screen);
    screen->installEventFilter(this);
    screen->show();
    updateScreenTitle();
}

QString MainWindow::screenTitle() const { return m_screenTitleLine->isHidden() ? QString() : m_screenTitle->text(); }

void MainWindow::updateScreenTitle() {
    // Screens escape their titles for window use; shown as a line, "[*]" is meant literally.
    QString title = m_screen ? m_screen->windowTitle() : QString();
    title.replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
    m_screenTitle->setText(title);
    m_screenTitleLine->setVisible(!title.isEmpty());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_screen && event->type() == QEvent::WindowTitleChange) updateScreenTitle();
    if (watched == m_detail && event->type() == QEvent::Resize) fitAssistantPanel();
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == ui::widthNeedEvent()) {
        fitAssistantPanel();
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::fitAssistantPanel() {
    const int need = ui::screenLeastWidth(*m_screenHost);
    const int width = assistantPanelWidth(m_detail->width() - m_panelDivider->sizeHint().width(), need);
    // Where the screen beside the panel would show none of a table's figures, the panel gives way
    // (its conversation and draft kept) until the window has the room again.
    const bool shown = m_panelShown && width > 0;
    if (width > 0) m_panelHost->setFixedWidth(width);
    if (m_panelHost->isVisibleTo(this) != shown) {
        m_panelDivider->setVisible(shown);
        m_panelHost->setVisible(shown);
    }
    // The toggle stays on (the panel comes back by itself) but says why the panel is gone.
    const bool givenWay = m_panelShown && !shown;
    if (givenWay != m_panelGivenWay) {
        m_panelGivenWay = givenWay;
        updateAssistantToggleLook();
    }
}

void MainWindow::setAssistantPanelShown(bool shown) {
    if (shown == m_panelShown) return;
    m_panelShown = shown;
    if (m_actions.assistantToggle->isChecked() != shown) m_actions.assistantToggle->setChecked(shown);
    if (shown) {
        createAssistantPanel();
    } else if (m_panel) {
        // Hiding discards the panel's own state (typed text, attachments).
        ui::discardLater(m_panelHost->layout(), m_panel);
        m_panel = nullptr;
        m_panelPlaceholder = nullptr;
    }
    m_panelDivider->setVisible(shown);
    m_panelHost->setVisible(shown);
    fitAssistantPanel();
    fitSidebar();
    updateAssistantToggleLook();
}

void MainWindow::createAssistantPanel() {
    if (m_panel) ui::discardLater(m_panelHost->layout(), m_panel);
    QWidget* panel = m_screens.createAssistantPanel(screenContext(), m_panelHost);
    m_panelPlaceholder = nullptr;
    if (panel == nullptr) {
        auto* placeholder = new ui::EmptyState(ui::localizedText(L10n::claudeAI),
                                               ui::localizedText(L10n::screenNotAvailableYet),
                                               QStringLiteral("assistant"), m_panelHost);
        m_panelPlaceholder = placeholder;
        panel = placeholder;
    }
    m_panel = panel;
    m_panelHost->layout()->addWidget(panel);
    panel->show();
}

// ---- Commands ----

void MainWindow::saveCommand() {
    // Taking the focus away ends an edit in progress, so the field commits its
    // text into the project before the project is written.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused) focused->clearFocus();
    m_store.save();
    if (focused) focused->setFocus(Qt::OtherFocusReason);
}

void MainWindow::chooseProject(const SavedProjectEntry& entry) {
    m_store.switchToProject(entry.path);
}

void MainWindow::deleteProject(const SavedProjectEntry& entry) {
    if (!m_dialogs.confirmDeletion(deletionTitle(entry), deletionMessage())) return;
    // The file may have been replaced since the list was built: never remove
    // another project than the one the user saw.
    if (stillHoldsProject(entry)) {
        m_store.deleteProject(entry.path);
    } else {
        m_store.setStatusMessage([fileName = QFileInfo(entry.path).fileName(), title = savedProjectTitle(entry)] {
            return status::notDeleted(fileName, title);
        });
        reloadSavedProjects();  // the list showed a file that has changed since
    }
}

void MainWindow::newProjectFromSidebar() {
    m_store.newProject();
    reloadSavedProjects();
}

void MainWindow::reloadSavedProjects() {
    m_savedProjects.reload(m_store.recentFiles(), m_store.projectsFolderPath());
}

// ---- Following the store, the language and the zoom ----

void MainWindow::projectMayHaveChanged() {
    updateTitle();
    const util::Uuid id = m_store.currentProject().id;
    if (id == m_shownProjectId) return;
    m_shownProjectId = id;
    m_sidebar->setCurrentProjectId(id);
    reloadSavedProjects();
}

void MainWindow::recentFilesMayHaveChanged() {
    // A file moved to the front keeps the count and does not rebuild the list.
    const qsizetype count = m_store.recentFiles().size();
    if (count == m_shownRecentCount) return;
    m_shownRecentCount = count;
    reloadSavedProjects();
}

void MainWindow::updateTitle() { setWindowTitle(ui::escapeWindowTitle(mainWindowTitle(m_store.currentProject()))); }

void MainWindow::updateStatus() {
    m_sidebar->setStatus(statusLine(m_store), m_store.isRunning(), m_store.statusIsError(), m_store.statusIsWarning());
}

void MainWindow::updateRunEnabled() {
    const bool idle = !m_store.isRunning();
    m_actions.run->setEnabled(idle);
    m_actions.runShortcut->setEnabled(idle);
    m_actions.stopShortcut->setEnabled(stopShortcutEnabled(m_tab, !idle));
}

void MainWindow::updateAssistantToggleLook() {
    const QColor color = !m_panelShown    ? palette().color(QPalette::ButtonText)
                         : m_panelGivenWay ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                                           : ui::colors::assistant();
    m_actions.assistantToggle->setIcon(ui::symbolIcon(QStringLiteral("assistant"), color));
    if (QWidget* button = m_toolBar->widgetForAction(m_actions.assistantToggle)) ui::setTextColor(button, color);
    const QString toggleTip = QStringLiteral("Toggle Claude AI assistant  Ctrl+Shift+K");
    const QString gaveWay = ui::localizedText(L10n::assistantPanelGaveWay);
    m_actions.assistantToggle->setToolTip(m_panelGivenWay ? toggleTip + u'\n' + gaveWay : toggleTip);
    m_actions.assistantToggle->setStatusTip(m_panelGivenWay ? gaveWay : QString());
}

void MainWindow::retranslate() {
    m_actions.run->setText(ui::escapeMnemonics(ui::localizedText(L10n::runAnalysis)));
    m_actions.assistantToggle->setText(ui::escapeMnemonics(ui::localizedText(L10n::claudeAI)));
    const l10n::AppLanguage current = m_language.language();
    for (std::size_t i = 0; i < l10n::kAllLanguages.size(); ++i)
        m_actions.languages[i]->setChecked(l10n::kAllLanguages[i] == current);
    m_languageButton->setText(ui::escapeMnemonics(ui::toQString(l10n::displayName(current))));
    const L10n menuTitles[] = {L10n::menuFile, L10n::menuView, L10n::menuHelp};
    for (std::size_t i = 0; i < m_menus.size(); ++i)
        m_menus[i]->setTitle(QStringLiteral("&") + ui::escapeMnemonics(ui::localizedText(menuTitles[i])));
    m_sidebar->retranslate();
    m_store.retranslateStatus();
    updateStatus();  // the feedback markers are worded at draw time
    if (m_placeholder) {
        m_placeholder->setTitle(ui::localizedText(labelKey(m_tab)));
        m_placeholder->setMessage(ui::localizedText(L10n::screenNotAvailableYet));
    }
    if (m_panelPlaceholder) {
        m_panelPlaceholder->setTitle(ui::localizedText(L10n::claudeAI));
        m_panelPlaceholder->setMessage(ui::localizedText(L10n::screenNotAvailableYet));
    }
    updateAssistantToggleLook();
    updateStatus();
}

void MainWindow::fitSidebar() {
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 2) return;
    const double s = m_zoom.scale();
    const int total = sizes[0] + sizes[1];
    // The panel beside the screen is at its narrowest where the sidebar has to give way.
    const int sidebar = sidebarWidth(total, m_panelShown ? kNarrowAssistantPanelWidth : 0,
                                     ui::scaled(kScreenWidthBesideTheSidebarPt, s), ui::scaled(kSidebarIdealWidth, s),
                                     ui::scaled(kSidebarMinWidth, s));
    m_splitter->setSizes({sidebar, std::max(total - sidebar, m_detail->minimumSizeHint().width())});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Only a new window width moves the sidebar: a width the user dragged it to stays otherwise.
    if (event->size().width() != event->oldSize().width()) fitSidebar();
}

void MainWindow::applyZoom() {
    const double s = m_zoom.scale();
    ui::setUiScale(this, s);
    m_screenTitle->setFont(ui::scaledFont(13, s, QFont::DemiBold));
    m_sidebar->applyScale(s);
    m_sidebar->setMinimumWidth(ui::scaled(kSidebarMinWidth, s));
    m_sidebar->setMaximumWidth(ui::scaled(kSidebarMaxWidth, s));
    fitSidebar();
    // A screen that cannot follow the scale in place is made anew at the new scale.
    if (m_screen) {
        if (auto* aware = dynamic_cast<ui::ScaleAware*>(m_screen.data()))
            aware->applyScale(s);
        else
            createScreen();
    }
    if (m_panel) {
        if (auto* aware = dynamic_cast<ui::ScaleAware*>(m_panel.data())) {
            aware->applyScale(s);
        } else {
            const auto* keeper = dynamic_cast<const ui::KeepsDraft*>(m_panel.data());
            const QString draft = keeper ? keeper->draft() : QString();
            createAssistantPanel();
            if (auto* fresh = dynamic_cast<ui::KeepsDraft*>(m_panel.data()); fresh && !draft.isEmpty())
                fresh->setDraft(draft);
        }
    }
}

// ---- Window events ----

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    reloadSavedProjects();
    // Shown, the menus, toolbar and status line have their final heights: the window fits its screen again.
    const QSize available = screen()->availableGeometry().size();
    fitLeastHeightTo(available.height());
    if (height() > available.height()) resize(width(), available.height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_store.confirmQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeAccepted();
}

}  // namespace hlm::app::shell
