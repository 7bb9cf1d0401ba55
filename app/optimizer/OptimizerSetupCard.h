#pragma once
// The Optimizer page's set-up card: the five search ranges with their
// recommendations, the grid steps and readout, the sweep chips, objective and
// strategy, the run buttons with progress and stop, and the stage pills of the
// stored results. It edits the store's optimizer settings and starts or stops
// its runs; a run is refused with a status text when a range is bad or the
// optimizer would refuse it.
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/optimizer/OptimizerSetupModel.h"
#include "core/optimizer/OptimizerSettings.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::optview {

class OptimizerSetupCard : public QWidget {
    Q_OBJECT
public:
    using Range = SearchRange;

    OptimizerSetupCard(ProjectStore& store, double scale, QWidget* parent = nullptr);

    //! Shows the store's settings, run state and stage pills again.
    void refresh();
    //! Shows the run buttons, progress and stop as the store's run state has them.
    void refreshRunState();
    //! Shows the settings (ranges, recommendations, steps, chips, pickers) again.
    void refreshRanges();

    //! The run buttons' actions: refuse with a status text, or start the store's run.
    void runStage();
    void runAllStages();

    //! @name For tests
    //! @{
    QLineEdit* minField(Range range) const { return m_fields[static_cast<std::size_t>(range)][0]; }
    QLineEdit* maxField(Range range) const { return m_fields[static_cast<std::size_t>(range)][1]; }
    QPushButton* springUseButton() const { return m_springUse; }
    QPushButton* boeswirthUseButton() const { return m_boeswirthUse; }
    QPushButton* frenkelUseButton() const { return m_frenkelUse; }
    QLabel* frenkelText() const { return m_frenkelText; }
    QLabel* gridReadout() const { return m_readout; }
    QLabel* sweptRangesLabel() const { return m_sweptRanges; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* runAllButton() const { return m_runAll; }
    QComboBox* objectivePicker() const { return m_objective; }
    QPushButton* stopButton() const { return m_stop; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* progressLabel() const { return m_progressLabel; }
    const std::vector<QPushButton*>& stagePills() const { return m_pills; }
    QLabel* bestHealthLabel() const { return m_bestHealth; }
    QLabel* rangeTitle(Range range) const { return m_rangeTitles[static_cast<std::size_t>(range)]; }
    QWidget* rangeRow(Range range) const { return m_rangeRows[static_cast<std::size_t>(range)]; }
    QLabel* massSweptLabel() const { return m_massSwept; }
    //! @}

private:
    QWidget* buildRangeRow(Range range, QVBoxLayout* column);
    QWidget* buildGridRow();
    QWidget* buildSweepRow();
    QWidget* buildRunRow();
    void commitField(Range range, bool isMax);
    //! A row and a stepper for every range and step count the stage's run reads; a reed or feather
    //! stage's spring and mass rows show the strip it sweeps where no other design of the run reads them.
    void refreshSweptRows();
    //! The width of the parameter column at this scale [px].
    int parameterColumnWidth() const;
    void editSetup(const std::function<void(optimizer::OptimizerSettings&)>& change);
    void refreshSwitcher();
    void selectStage(int index);
    //! The Frenkel preload window of the optimizer's stage, when the analysis on hand is of it.
    std::optional<FrenkelWindow> frenkelWindow() const;

    ProjectStore& m_store;
    double m_scale = 1.0;
    std::array<std::array<QLineEdit*, 2>, 5> m_fields{};
    std::array<QLabel*, 5> m_rangeTitles{};
    std::array<QWidget*, 5> m_rangeRows{};
    int m_parameterWidth = 0;
    QLabel* m_massLabel = nullptr;
    QLabel* m_massSwept = nullptr;  //!< the masses the own sweep reads, where not the fields
    QLabel* m_springRec = nullptr;
    QPushButton* m_springUse = nullptr;
    QLabel* m_boeswirth = nullptr;
    QPushButton* m_boeswirthUse = nullptr;
    QWidget* m_frenkelLine = nullptr;
    QLabel* m_frenkelText = nullptr;
    QPushButton* m_frenkelUse = nullptr;
    std::array<QLabel*, 5> m_stepValues{};
    std::array<QLabel*, 5> m_stepNames{};
    std::array<QWidget*, 5> m_steppers{};
    QLabel* m_readout = nullptr;
    QLabel* m_sweptRanges = nullptr;
    QLabel* m_checks = nullptr;  //!< the checks that judge the run's designs
    std::vector<QPushButton*> m_chips;
    QLabel* m_estimate = nullptr;
    QComboBox* m_objective = nullptr;
    QComboBox* m_strategy = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_runAll = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_stop = nullptr;
    QWidget* m_switcher = nullptr;
    QHBoxLayout* m_pillRow = nullptr;
    std::vector<QPushButton*> m_pills;
    QLabel* m_bestHealth = nullptr;
};

}  // namespace hlm::app::optview
