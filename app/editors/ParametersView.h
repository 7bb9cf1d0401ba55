#pragma once
// The Parameters tab: a header bar (title, Add Stage, Remove Last, Run) over
// one scrolling page with the shared project section and the stage grid.
// The tab keeps no project state: it reads the store and writes into it.
#include <QWidget>

#include <cstddef>
#include <functional>

#include "app/editors/CutFieldCover.h"
#include "app/editors/StageListModel.h"
#include "app/ui/UiScale.h"
#include "core/model/ValveCatalogue.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::ui {
class TableEdgesInSight;
}  // namespace hlm::app::ui

namespace hlm::app::editors {

class SharedSection;
class StageGrid;

class ParametersView : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    //! The scale is read from `parent`; Add Stage is offered below `maxStages` stages.
    ParametersView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr,
                   std::size_t maxStages = kMaxStagesOffered);

    //! Shows "Show type diagram" in the grid; the presenter gets the selected stage's type.
    void setValveSketchPresenter(std::function<void(model::ValveType)> presenter);

    void applyScale(double scale) override;

    //! @name The three actions (also the buttons' actions)
    //! @{
    void addStage();
    void removeLastStage();
    void runStages();
    //! @}

    //! @name For tests and screenshots
    //! @{
    QLabel* titleLabel() const { return m_title; }
    QPushButton* addStageButton() const { return m_addStage; }
    QPushButton* removeLastButton() const { return m_removeLast; }
    QPushButton* runButton() const { return m_run; }
    SharedSection* sharedSection() const { return m_shared; }
    StageGrid* stageGrid() const { return m_grid; }
    QScrollArea* pageScroll() const { return m_scroll; }
    const ui::TableEdgesInSight* stageHeadsInSight() const { return m_headsInSight; }
    const CutFieldCover* cutFieldCover(ViewEdge edge) const { return edge == ViewEdge::Left ? m_leftCover : m_rightCover; }
    //! @}

private:
    void updateHeader();
    void applyHeaderFonts();

    ProjectStore& m_store;
    std::size_t m_maxStages = kMaxStagesOffered;
    double m_scale = 1.0;
    QWidget* m_headerBar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_addStage = nullptr;
    QPushButton* m_removeLast = nullptr;
    QPushButton* m_run = nullptr;
    QScrollArea* m_scroll = nullptr;
    SharedSection* m_shared = nullptr;
    StageGrid* m_grid = nullptr;
    ui::TableEdgesInSight* m_headsInSight = nullptr;
    CutFieldCover* m_leftCover = nullptr;
    CutFieldCover* m_rightCover = nullptr;
    int m_stagesScroll = 0;  //!< the stages' last sideways scroll, which showed a stage whole
};

}  // namespace hlm::app::editors
