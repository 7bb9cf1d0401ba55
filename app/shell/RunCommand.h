#pragma once
// What the window-level Ctrl+R does. On the Parameters and Analysis screens it
// is that screen's Run button: the multi-stage road for a project of several
// stages, else stage 1. Elsewhere it runs the selected stage, like the
// toolbar's Run button.
#include <cstddef>

#include "app/shell/AppTab.h"

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::shell {

struct RunCommand {
    enum class Kind { Stage, AllStages };
    Kind kind = Kind::Stage;
    int stageIndex = 0;  //!< for Kind::Stage
    bool operator==(const RunCommand&) const = default;
};

RunCommand runCommandForShortcut(AppTab tab, std::size_t stageCount, int selectedStageIndex);

//! The command as the current screen and project call for it.
RunCommand runCommandForShortcut(AppTab tab, const ProjectStore& store);

//! Starts the command on the store; nothing while a run is under way.
void perform(const RunCommand& command, ProjectStore& store);

//! Whether the window-level Escape stops the run: on the Optimizer screen
//! while a run is under way, wherever the focus is inside the window.
bool stopShortcutEnabled(AppTab tab, bool running);

}  // namespace hlm::app::shell
