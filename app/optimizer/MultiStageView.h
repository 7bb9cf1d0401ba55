#pragma once
// The Multi-Stage screen: a header bar with the intercooler-efficiency slider,
// the project's stage count and the button that runs the multi-stage chain
// with the slider's value (also Ctrl+Shift+R), above either the empty state or
// the scrolling result of the last chain run (totals, stage table, power
// distribution, interstage conditions). The slider's value belongs to the
// screen alone and starts at 100 % each time the screen is created; the result
// shown is the store's and never reads the slider.
#include <QWidget>

#include <optional>

#include "app/optimizer/MultiStageModel.h"
#include "app/ui/UiScale.h"

class QAction;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app
namespace hlm::app::ui {
class EmptyState;
class PlainLabel;
}  // namespace hlm::app::ui

namespace hlm::app::multistage {

class MultiStageSummaryPanel : public QWidget {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    MultiStageSummaryPanel(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    double intercoolerEfficiency() const;
    void applyScale(double scale);

    //! @name For tests and screenshots
    //! @{
    QSlider* slider() const { return m_slider; }
    QPushButton* runButton() const { return m_run; }
    //! Ctrl+Shift+R.
    QAction* runAction() const { return m_runAction; }
    QProgressBar* busyIndicator() const { return m_busy; }
    QString readoutText() const;
    QString stageCountText() const;
    bool showsEmptyState() const;
    //! The scrolled result page (for whole-page grabs); null without a result.
    QWidget* page() const;
    //! What the result sections show; none without a result.
    const std::optional<MultiStageSummary>& summary() const { return m_summary; }
    //! Whether the interstage section is shown.
    bool showsInterstage() const { return m_interstage != nullptr; }
    //! Whether the note that the inputs changed since the shown result is shown.
    bool showsInputsChangedNote() const;
    //! @}

private:
    void buildHeader();
    void relabel();
    void rebuildResult();
    //! A new result: rebuilt, and the slider put at the run's intercooler setting.
    void showResult();
    void updateRunState();
    void updateReadout();
    void updateStaleNote();
    void run();

    ProjectStore& m_store;
    LanguageState& m_language;
    double m_scale = 1.0;
    std::optional<MultiStageSummary> m_summary;

    QWidget* m_header = nullptr;
    ui::PlainLabel* m_sliderCaption = nullptr;
    QSlider* m_slider = nullptr;
    ui::PlainLabel* m_readout = nullptr;
    ui::PlainLabel* m_stageCount = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_run = nullptr;
    QAction* m_runAction = nullptr;
    ui::EmptyState* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_interstage = nullptr;
    ui::PlainLabel* m_staleNote = nullptr;  //!< the inputs changed since the shown result
};

//! The screen: the panel, with the localised "Multi-Stage" as its title.
class MultiStageView : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    MultiStageView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    MultiStageSummaryPanel* panel() const { return m_panel; }
    void applyScale(double scale) override;

private:
    MultiStageSummaryPanel* m_panel = nullptr;
};

}  // namespace hlm::app::multistage
