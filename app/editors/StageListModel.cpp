#include "app/editors/StageListModel.h"

#include "core/l10n/L10n.h"

namespace hlm::app::editors {

using l10n::L10n;

void addStage(model::HLMProject& project) {
    const model::CompressorParams& last =
        project.additionalStages.empty() ? project.params : project.additionalStages.back();
    model::CompressorParams next = last;
    const double p = last.pDisGauge;
    // A suction pressure that is missing or tiny would blow the ratio up;
    // written as "not above", so that NaN takes the floor as well.
    const double d = last.pSucGauge > 0.1 ? last.pSucGauge : 0.1;
    next.pSucGauge = p;
    next.pDisGauge = p * p / d;
    next.stage = static_cast<std::int64_t>(project.additionalStages.size()) + 2;
    // A copied link would tie the new stage to the old one's crank throw.
    next.linkedStageIndex = -1;
    project.additionalStages.push_back(std::move(next));
}

std::size_t removeLastStage(model::HLMProject& project, std::size_t selectedStageIndex) {
    if (project.additionalStages.empty()) return selectedStageIndex;
    project.additionalStages.pop_back();
    const std::size_t lastIndex = project.additionalStages.size();
    return selectedStageIndex > lastIndex ? lastIndex : selectedStageIndex;
}

bool offersAddStage(const model::HLMProject& project, std::size_t maxStages) {
    return project.stageCount() < maxStages;
}

bool offersRemoveLast(const model::HLMProject& project) { return !project.additionalStages.empty(); }

RunButtonState runButtonState(const model::HLMProject& project, bool isRunning) {
    RunButtonState state;
    if (isRunning) {
        state.label = std::string(l10n::localized(L10n::running));
        state.enabled = false;
        state.running = true;
    } else if (!project.additionalStages.empty()) {
        state.label = std::string(l10n::localized(L10n::runAllStages));
        state.action = RunButtonState::Action::RunAllStages;
    } else {
        state.label = std::string(l10n::localized(L10n::runAnalysis));
        state.action = RunButtonState::Action::RunFirstStage;
    }
    return state;
}

}  // namespace hlm::app::editors
