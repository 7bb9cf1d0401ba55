/*
 * Holds the optimizer's results for the screens, writes a found design into a project and takes it
 * back. Candidates are kept per stage; showStage copies one stage's set into the shown set, and
 * apply() picks from that set alone. Projects are never changed in place: apply() and undone()
 * return altered copies for the caller to adopt. The inputs recorded for each run let apply()
 * refuse a design once the stage has changed.
 */
#include "app/store/OptimizerState.h"

#include "app/store/CandidateApplication.h"
#include "app/store/StageParams.h"

namespace hlm::app {

// Setters emit only on a real change.

void OptimizerState::setSetup(const optimizer::OptimizerSettings& setup) {
    if (setup == m_setup) return;
    m_setup = setup;
    emit setupChanged();
}

void OptimizerState::setShown(Candidates candidates) {
    if (candidates == m_shown) return;
    m_shown = std::move(candidates);
    emit shownChanged();
}

void OptimizerState::setByStage(std::map<int, Candidates> candidates) {
    if (candidates == m_byStage) return;
    m_byStage = std::move(candidates);
    emit byStageChanged();
}

// Edits a copy so that setByStage can compare it with the kept map and stay silent when nothing
// differs. The shown set is left alone; showStage brings the new candidates into it.
void OptimizerState::setStage(int stageIndex, Candidates candidates) {
    auto all = m_byStage;
    all[stageIndex] = std::move(candidates);
    setByStage(std::move(all));
}

void OptimizerState::showStage(int stageIndex) {
    const auto it = m_byStage.find(stageIndex);
    setShown(it == m_byStage.end() ? Candidates{} : it->second);
}

void OptimizerState::clearCandidates() {
    // Inputs kept past their candidates would mark the next project's stage as changed.
    m_inputs.clear();
    // The side records go before the setters emit, so a listener to shownChanged finds none of
    // them left. Snapshots are kept, so undo still works after this.
    m_sweptSettings.clear();
    m_unsweptEntered.clear();
    m_leverRuns.clear();
    setShown({});
    setByStage({});
}

void OptimizerState::setStageUnsweptEntered(int stageIndex, std::optional<optimizer::UnsweptEnteredDesign> entered) {
    // Passing none erases the record of an earlier run, which would otherwise be read as belonging
    // to the newest one.
    if (entered) m_unsweptEntered[stageIndex] = std::move(*entered);
    else m_unsweptEntered.erase(stageIndex);
}

std::optional<optimizer::UnsweptEnteredDesign> OptimizerState::unsweptEntered(int stageIndex) const {
    const auto it = m_unsweptEntered.find(stageIndex);
    if (it == m_unsweptEntered.end()) return std::nullopt;
    return it->second;
}

void OptimizerState::setStageLeverRuns(int stageIndex, std::vector<optimizer::LeverRun> runs) {
    if (runs.empty()) m_leverRuns.erase(stageIndex);
    else m_leverRuns[stageIndex] = std::move(runs);
}

std::span<const optimizer::LeverRun> OptimizerState::leverRuns(int stageIndex) const {
    const auto it = m_leverRuns.find(stageIndex);
    if (it == m_leverRuns.end()) return {};
    // The span views the vector inside m_leverRuns, so it must not be held past the next change to
    // this stage's runs or clearCandidates.
    return it->second;
}

bool OptimizerState::inputsChanged(int stageIndex, const StageInputs& current) const {
    const auto it = m_inputs.find(stageIndex);
    // False when nothing was recorded, so apply() does not refuse candidates merely because their
    // inputs are unknown.
    return it != m_inputs.end() && it->second != current;
}

const StageInputs* OptimizerState::runInputs(int stageIndex) const {
    const auto it = m_inputs.find(stageIndex);
    // Points into the map: a later setStageInputs for this stage changes what it shows, and
    // clearCandidates leaves it dangling.
    return it == m_inputs.end() ? nullptr : &it->second;
}

ApplyOutcome OptimizerState::apply(const model::HLMProject& project, int stageIndex) {
    const auto pick = pickCandidates(m_shown);
    if (!pick) return {.refusal = ApplyRefusal::NothingShown};
    model::HLMProject changed = project;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    model::CompressorParams* stage = stageIndex < 0 ? nullptr : changed.stage(static_cast<std::size_t>(stageIndex));
    if (stage == nullptr) return {.refusal = ApplyRefusal::NoSuchStage};
    // A design found for other inputs would be written as passing checks it was never run against.
    if (inputsChanged(stageIndex, stageInputs(project, stageIndex))) return {.refusal = ApplyRefusal::InputsChanged};
    // The pick is feasible whenever any shown design is: a pick that fails a check means none passes.
    if (!pick->primary.isFeasible) return {.refusal = ApplyRefusal::NoFeasibleDesign};
    auto snapshots = m_snapshots;
    // Has to be copied before the record is overwritten below. A second apply to the same stage
    // replaces the entry, so undo reaches back one apply only.
    snapshots[stageIndex] = *stage;
    *stage = applyCandidatePick(*stage, paramsForStage(project, stageIndex), *pick);
    // snapshotsChanged goes out before the caller receives the changed project.
    setSnapshots(std::move(snapshots));
    return {.project = std::move(changed)};
}

std::optional<model::HLMProject> OptimizerState::undone(const model::HLMProject& project, int stageIndex) const {
    const auto it = m_snapshots.find(stageIndex);
    if (it == m_snapshots.end() || stageIndex < 0) return std::nullopt;
    model::HLMProject changed = project;
    model::CompressorParams* stage = changed.stage(static_cast<std::size_t>(stageIndex));
    if (stage == nullptr) return std::nullopt;
    *stage = it->second;
    // Only this stage's record is put back; edits made elsewhere in the project since the apply
    // remain.
    return changed;
}

void OptimizerState::forgetSnapshot(int stageIndex) {
    auto snapshots = m_snapshots;
    snapshots.erase(stageIndex);
    setSnapshots(std::move(snapshots));
}

void OptimizerState::forgetSnapshots() { setSnapshots({}); }

void OptimizerState::setSnapshots(std::map<int, model::CompressorParams> snapshots) {
    if (snapshots == m_snapshots) return;
    m_snapshots = std::move(snapshots);
    emit snapshotsChanged();
}

void OptimizerState::setProgress(std::optional<OptimizerProgress> progress) {
    if (progress == m_progress) return;
    m_progress = progress;
    emit progressChanged();
}

}  // namespace hlm::app
