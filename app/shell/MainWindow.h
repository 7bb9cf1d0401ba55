#pragma once
// The main window: the sidebar beside the detail area (the chosen screen and,
// when switched on, the assistant panel), one toolbar (Run, the language menu,
// the assistant toggle) and the menus. It keeps no copy of the project: what
// it shows is read from the store, and every change goes through the store.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <vector>

#include "app/shell/AppTab.h"
#include "app/shell/SavedProjects.h"
#include "app/shell/ScreenRegistry.h"
#include "core/util/Uuid.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::ui {
class EmptyState;
class ShrinkingLabel;
}

namespace hlm::app::shell {

class ShellDialogs;
class Sidebar;
class UpdateController;
class ZoomSetting;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProjectStore& store, LanguageState& language, ZoomSetting& zoom, UpdateController& updates,
               ShellDialogs& dialogs, ScreenRegistry screens, QWidget* parent = nullptr);

    //! The window's actions; each shortcut lives on exactly one of them.
    struct Actions {
        QAction* newProject = nullptr;
        QAction* save = nullptr;
        QAction* saveAs = nullptr;
        QAction* open = nullptr;
        QAction* exportPDF = nullptr;
        QAction* settings = nullptr;
        QAction* quit = nullptr;
        QAction* zoomIn = nullptr;
        QAction* zoomOut = nullptr;
        QAction* actualSize = nullptr;
        QAction* about = nullptr;
        QAction* checkForUpdates = nullptr;
        QAction* run = nullptr;          //!< the toolbar's Run: the selected stage
        QAction* runShortcut = nullptr;  //!< Ctrl+R: what the current screen's Run does
        QAction* stopShortcut = nullptr;  //!< Escape: stops the optimizer run on its screen
        QAction* assistantToggle = nullptr;
        std::array<QAction*, 3> languages{};  //!< English, Deutsch, Русский
    };
    const Actions& actions() const { return m_actions; }

    AppTab selectedTab() const { return m_tab; }
    //! Shows `tab`, creating its screen afresh (the screen already shown stays).
    void selectTab(AppTab tab);
    QWidget* currentScreen() const { return m_screen; }
    //! The title line above the screen: the screen's own title (its windowTitle).
    QString screenTitle() const;
    bool isAssistantPanelShown() const { return m_panelShown; }
    //! Whether the panel, though asked for, is hidden because the screen needs the window's width.
    bool isAssistantPanelGivenWay() const { return m_panelGivenWay; }
    QWidget* assistantPanel() const { return m_panel; }
    Sidebar* sidebar() const { return m_sidebar; }
    QToolButton* languageButton() const { return m_languageButton; }

    //! Rebuilds the saved-project list off the GUI thread.
    void reloadSavedProjects();
    const SavedProjectsLoader& savedProjects() const { return m_savedProjects; }

signals:
    void settingsRequested();
    //! The window agreed to close (no unsaved changes were kept back).
    void closeAccepted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildCentralArea();
    void connectStore();

    ScreenContext screenContext() const;
    void createScreen();
    void updateScreenTitle();
    void setAssistantPanelShown(bool shown);
    void createAssistantPanel();

    void saveCommand();
    void chooseProject(const SavedProjectEntry& entry);
    void deleteProject(const SavedProjectEntry& entry);
    void newProjectFromSidebar();

    void applyZoom();
    //! Gives the sidebar the width sidebarWidth allows it in the window as it stands.
    void fitSidebar();
    //! The panel's width beside the screen, or the panel hidden where the screen needs its room.
    void fitAssistantPanel();
    //! Lowers the detail area's least height so that the whole window fits `availableHeight` [px].
    void fitLeastHeightTo(int availableHeight);
    void retranslate();
    void updateTitle();
    void updateStatus();
    void updateRunEnabled();
    void updateAssistantToggleLook();
    void projectMayHaveChanged();
    void recentFilesMayHaveChanged();

    ProjectStore& m_store;
    LanguageState& m_language;
    ZoomSetting& m_zoom;
    UpdateController& m_updates;
    ShellDialogs& m_dialogs;
    ScreenRegistry m_screens;

    Actions m_actions;
    AppTab m_tab = AppTab::Parameters;
    bool m_panelShown = false;
    bool m_panelGivenWay = false;
    util::Uuid m_shownProjectId;
    qsizetype m_shownRecentCount = 0;

    QToolBar* m_toolBar = nullptr;
    //! The File, View and Help menus, titled in the interface language.
    std::array<QMenu*, 3> m_menus{};
    QToolButton* m_languageButton = nullptr;
    QSplitter* m_splitter = nullptr;
    Sidebar* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    QWidget* m_screenHost = nullptr;
    QWidget* m_screenTitleLine = nullptr;
    ui::ShrinkingLabel* m_screenTitle = nullptr;
    QWidget* m_panelDivider = nullptr;
    QWidget* m_panelHost = nullptr;
    QPointer<QWidget> m_screen;
    QPointer<ui::EmptyState> m_placeholder;
    QPointer<QWidget> m_panel;
    QPointer<ui::EmptyState> m_panelPlaceholder;
    SavedProjectsLoader m_savedProjects;
};

}  // namespace hlm::app::shell
