#pragma once
// The optimizer's side of the application state: the settings the screens
// edit, the candidates of the last runs (of the selected stage and of every
// stage of an all-stages run), the inputs each stage's candidates were computed
// from, the progress of the run under way and the stage records kept for
// undoing an applied candidate. The store relays its signals.
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/store/StageParams.h"
#include "core/model/CompressorParams.h"
#include "core/model/HLMProject.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/OptimizerRun.h"
#include "core/optimizer/OptimizerSettings.h"

namespace hlm::app {

//! Design points evaluated so far by the running optimizer call.
//! Why Apply wrote nothing into the project.
enum class ApplyRefusal : std::uint8_t {
    NothingShown,      //!< no candidates are shown
    NoSuchStage,       //!< the stage index names no stage of the project
    NoFeasibleDesign,  //!< no shown candidate passes every check: the best shown fail one
    InputsChanged,     //!< the stage's inputs changed since the run: its verdicts hold for other inputs
};

//! What Apply gives: the project with the picked design written in, or why it wrote nothing.
struct ApplyOutcome {
    std::optional<model::HLMProject> project;  //!< none when refused
    std::optional<ApplyRefusal> refusal;       //!< set exactly when project is none
};

struct OptimizerProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    //! The stage under way of a run over all stages; none for a run of one stage.
    std::optional<int> stageIndex;
    int stageCount = 1;
    bool operator==(const OptimizerProgress&) const = default;
};

class OptimizerState : public QObject {
    Q_OBJECT
public:
    using Candidates = std::vector<model::OptimizationCandidate>;

    using QObject::QObject;

    //! @name Settings
    //! @{
    const optimizer::OptimizerSettings& setup() const { return m_setup; }
    void setSetup(const optimizer::OptimizerSettings& setup);
    //! @}

    //! @name Candidates
    //! @{
    //! The candidates shown (and applied): those of the selected stage.
    const Candidates& shown() const { return m_shown; }
    void setShown(Candidates candidates);
    //! The candidates of each stage of the last all-stages run (or single-stage runs since).
    const std::map<int, Candidates>& byStage() const { return m_byStage; }
    void setByStage(std::map<int, Candidates> candidates);
    void setStage(int stageIndex, Candidates candidates);
    //! Shows the candidates kept for `stageIndex`, none when it has none.
    void showStage(int stageIndex);
    //! Forgets the shown and the per-stage candidates, and the inputs they were computed from.
    void clearCandidates();
    //! Records the inputs stage `stageIndex`'s newest candidates were computed from.
    void setStageInputs(int stageIndex, StageInputs inputs) { m_inputs[stageIndex] = std::move(inputs); }
    //! Records the settings stage `stageIndex`'s newest candidates were swept with, as its request
    //! carried them (the lift capped for the stage, a run over all stages' preload band).
    void setStageSettings(int stageIndex, const optimizer::OptimizerSettings& settings) {
        m_sweptSettings[stageIndex] = settings;
    }
    //! Records what stage `stageIndex`'s newest run evaluated of its entered design apart: none where
    //! the run swept designs of its valve type.
    void setStageUnsweptEntered(int stageIndex, std::optional<optimizer::UnsweptEnteredDesign> entered);
    //! That record of stage `stageIndex`; none when the run made none or none is recorded.
    std::optional<optimizer::UnsweptEnteredDesign> unsweptEntered(int stageIndex) const;
    //! Records the runs with a lever applied that stage `stageIndex`'s newest run made beside it.
    void setStageLeverRuns(int stageIndex, std::vector<optimizer::LeverRun> runs);
    //! Those runs of stage `stageIndex`; empty when none were made or none are recorded.
    std::span<const optimizer::LeverRun> leverRuns(int stageIndex) const;
    //! Per stage index, the settings its newest candidates were swept with.
    const std::map<int, optimizer::OptimizerSettings>& sweptSettings() const { return m_sweptSettings; }
    //! Stage `stageIndex` has recorded inputs, and they differ from `current`.
    bool inputsChanged(int stageIndex, const StageInputs& current) const;
    //! The inputs stage `stageIndex`'s newest candidates were computed from; none when not recorded.
    const StageInputs* runInputs(int stageIndex) const;
    //! @}

    //! @name Applying and undoing
    //! @{
    //! The stage records as they were before a candidate was applied to them.
    const std::map<int, model::CompressorParams>& snapshots() const { return m_snapshots; }
    //! `project` with the best shown candidates written into stage `stageIndex`,
    //! that stage's record kept for undo; refused when nothing is shown, the stage
    //! does not exist, its inputs changed since the run or no shown candidate is
    //! feasible (nothing is kept then).
    ApplyOutcome apply(const model::HLMProject& project, int stageIndex);
    //! `project` with stage `stageIndex` as it was before the last apply; none
    //! without a kept record. Call forgetSnapshot once the project took it.
    std::optional<model::HLMProject> undone(const model::HLMProject& project, int stageIndex) const;
    void forgetSnapshot(int stageIndex);
    void forgetSnapshots();
    //! @}

    //! @name Progress of the run under way
    //! @{
    const std::optional<OptimizerProgress>& progress() const { return m_progress; }
    void setProgress(std::optional<OptimizerProgress> progress);
    //! @}

signals:
    void setupChanged();
    void shownChanged();
    void byStageChanged();
    void snapshotsChanged();
    void progressChanged();

private:
    void setSnapshots(std::map<int, model::CompressorParams> snapshots);

    optimizer::OptimizerSettings m_setup;
    Candidates m_shown;
    std::map<int, Candidates> m_byStage;
    //! Per stage index, the inputs its last optimizer run was computed from.
    std::map<int, StageInputs> m_inputs;
    std::map<int, optimizer::OptimizerSettings> m_sweptSettings;
    std::map<int, optimizer::UnsweptEnteredDesign> m_unsweptEntered;
    std::map<int, std::vector<optimizer::LeverRun>> m_leverRuns;
    std::map<int, model::CompressorParams> m_snapshots;
    std::optional<OptimizerProgress> m_progress;
};

}  // namespace hlm::app
