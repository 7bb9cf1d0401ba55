/*
 * Decides in one step what the run shortcut means, as a plain value, and starts it on the store in
 * another.
 */
#include "app/shell/RunCommand.h"

#include "app/store/ProjectStore.h"

namespace hlm::app::shell {

RunCommand runCommandForShortcut(AppTab tab, std::size_t stageCount, int selectedStageIndex) {
    if (tab == AppTab::Parameters || tab == AppTab::Analysis) {
        // With three stages every stage runs; with one, or even none, the command is stage index
        // 0, whatever stage is selected.
        if (stageCount > 1) return {.kind = RunCommand::Kind::AllStages};
        return {.kind = RunCommand::Kind::Stage, .stageIndex = 0};
    }
    return {.kind = RunCommand::Kind::Stage, .stageIndex = selectedStageIndex};
}

RunCommand runCommandForShortcut(AppTab tab, const ProjectStore& store) {
    return runCommandForShortcut(tab, store.currentProject().stageCount(), store.selectedStageIndex());
}

void perform(const RunCommand& command, ProjectStore& store) {
    // Tested here and not when the command is chosen, so a command is dropped, not queued, when a
    // run is already under way.
    if (store.isRunning()) return;
    switch (command.kind) {
        case RunCommand::Kind::AllStages: store.runMultiStage(); break;
        case RunCommand::Kind::Stage: store.runAnalysisAndRecord(command.stageIndex); break;
    }
}

bool stopShortcutEnabled(AppTab tab, bool running) { return running && tab == AppTab::Optimizer; }

}  // namespace hlm::app::shell
