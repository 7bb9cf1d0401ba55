#pragma once
// The Analysis screen: the last result of the store for the chosen stage:
// stage buttons, status pills, the health-score card, the metric grid, the bar
// of eleven result tabs and the chosen tab. It writes only the store's selected
// stage and starts only the store's runs; choosing another stage analyses it.
#include <QWidget>

#include <vector>

#include "app/analysis/frame/AnalysisTabModel.h"
#include "app/ui/UiScale.h"

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app
namespace hlm::app::ui {
class EmptyState;
class HeadingLabel;
}  // namespace hlm::app::ui

namespace hlm::app::results {

class HealthCard;
class MetricGrid;
class ResultTab;

class AnalysisView : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    //! Opens on the first tab; the scale is read from `parent`.
    AnalysisView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    AnalysisTab selectedTab() const { return m_selectedTab; }
    //! The tab bar's action: shows `tab` (nothing happens for the tab already shown).
    void selectTab(AnalysisTab tab);
    //! Rebuilds at the new scale in place: the chosen tab and the scrolled-to part stay.
    void applyScale(double scale) override;

    //! @name For tests and screenshots
    //! @{
    bool showsEmptyState() const;
    //! The scrolled content (for whole-page grabs).
    QWidget* page() const;
    QString title() const;
    QPushButton* runButton() const { return m_run; }
    const std::vector<QPushButton*>& stageButtons() const { return m_stageButtons; }
    const std::vector<QPushButton*>& tabButtons() const { return m_tabButtons; }
    const HealthCard* healthCard() const { return m_healthCard; }
    const MetricGrid* metricGrid() const { return m_metricGrid; }
    ResultTab* currentTab() const { return m_tab; }
    //! @}

private:
    void rebuildHeader();
    void rebuildTab();
    void updateRunState();
    void run();
    void stageSelected(int index);

    ProjectStore& m_store;
    LanguageState& m_language;
    AnalysisTab m_selectedTab = AnalysisTab::Performance;
    //! The stage whose run this screen started and which is still running (-1: none).
    int m_runningStage = -1;
    double m_scale = 1.0;

    ui::HeadingLabel* m_title = nullptr;
    QPushButton* m_run = nullptr;
    ui::EmptyState* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_tabHost = nullptr;
    QVBoxLayout* m_tabHostLayout = nullptr;
    ResultTab* m_tab = nullptr;
    HealthCard* m_healthCard = nullptr;
    MetricGrid* m_metricGrid = nullptr;
    std::vector<QPushButton*> m_stageButtons;
    std::vector<QPushButton*> m_tabButtons;
};

}  // namespace hlm::app::results
