#pragma once
// The sidebar column of the main window: the workspace screens, the formula
// reference, the saved projects with the New Project button, and the status.
// Choosing a screen row selects the screen; the other rows only report what
// was chosen, the main window acts on it.
#include <QWidget>

#include <array>
#include <vector>

#include "app/shell/AppTab.h"
#include "app/shell/SavedProjects.h"
#include "app/ui/UiScale.h"
#include "core/util/Uuid.h"

class QButtonGroup;
class QToolButton;
class QVBoxLayout;

namespace hlm::app::ui {
class PlainLabel;
}

namespace hlm::app::shell {

class ProjectRow;
class SidebarTabRow;
class StatusSection;

class Sidebar : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    explicit Sidebar(QWidget* parent = nullptr);

    AppTab selectedTab() const { return m_selected; }
    //! Marks the row of `tab` selected (emits nothing).
    void setSelectedTab(AppTab tab);
    void setEntries(const std::vector<SavedProjectEntry>& entries);
    //! Rows holding this project id are drawn as the open project.
    void setCurrentProjectId(const util::Uuid& id);
    //! `isError`: the line reports a failure and takes the error colour;
    //! `isWarning`: it warns and takes the warning colour.
    void setStatus(const QString& line, bool running, bool isError = false, bool isWarning = false);
    //! Relabels every row and header in the current language.
    void retranslate();
    void applyScale(double scale) override;

    //! @name What the sidebar shows
    //! @{
    QString tabLabel(AppTab tab) const;
    //! Workspace, Formula Reference, Projects, Status.
    QStringList sectionTitles() const;
    QStringList projectTitles() const;
    //! The rows marked as the open project, by title.
    QStringList currentProjectTitles() const;
    QString newProjectLabel() const;
    StatusSection* statusSection() const { return m_status; }
    QToolButton* newProjectButton() const { return m_newProject; }
    const std::vector<ProjectRow*>& projectRows() const { return m_projectRows; }
    //! @}

signals:
    void tabChosen(hlm::app::shell::AppTab tab);
    void projectChosen(const hlm::app::shell::SavedProjectEntry& entry);
    void deleteRequested(const hlm::app::shell::SavedProjectEntry& entry);
    void newProjectRequested();

private:
    ui::PlainLabel* addHeader(QVBoxLayout* layout);
    void styleNewProjectButton();

    AppTab m_selected = AppTab::Parameters;
    double m_scale = 1.0;
    util::Uuid m_currentId;
    std::array<ui::PlainLabel*, 4> m_headers{};
    std::array<SidebarTabRow*, kAllAppTabs.size()> m_tabRows{};
    QButtonGroup* m_tabGroup = nullptr;
    QVBoxLayout* m_projectsLayout = nullptr;
    std::vector<ProjectRow*> m_projectRows;
    QToolButton* m_newProject = nullptr;
    StatusSection* m_status = nullptr;
};

}  // namespace hlm::app::shell
