#pragma once
// The Parameters tab's project-level actions as plain functions on the project:
// appending a stage that carries the last stage's pressure ratio on, removing
// the last stage, and what the Run button reads.
#include <cstddef>
#include <string>

#include "core/model/HLMProject.h"

namespace hlm::app::editors {

//! The tab offers Add Stage only below this many stages: the most a project file holds.
inline constexpr std::size_t kMaxStagesOffered = model::kMaxStageCount;

//! Appends a copy of the last stage with suction = the last discharge pressure,
//! discharge = p² / d (p the last discharge, d the last suction or 0.1 where that
//! is not above 0.1), stage number = additional stages before the append + 2,
//! and no stage link.
void addStage(model::HLMProject& project);

//! Drops the last additional stage (nothing when there is none) and returns the
//! selected stage index afterwards: unchanged unless it points past the last stage.
std::size_t removeLastStage(model::HLMProject& project, std::size_t selectedStageIndex);

//! Whether the header offers the two stage buttons.
bool offersAddStage(const model::HLMProject& project, std::size_t maxStages = kMaxStagesOffered);
bool offersRemoveLast(const model::HLMProject& project);

//! What the Parameters tab's Run button reads and does.
struct RunButtonState {
    enum class Action { None, RunFirstStage, RunAllStages };
    std::string label;  //!< current language
    bool enabled = true;
    bool running = false;  //!< the hourglass instead of the play symbol
    Action action = Action::None;
};
RunButtonState runButtonState(const model::HLMProject& project, bool isRunning);

}  // namespace hlm::app::editors
