#pragma once
// The texts the tools answer the model with, as pure functions of their inputs.
#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/assistant/ParameterImport.h"
#include "core/model/OptimizationCandidate.h"

namespace hlm::app::assistant {

//! Longest executive summary the tool stores [bytes of UTF-8].
inline constexpr std::size_t kMaxSummaryBytes = 20000;

//! What set_parameters did: "Applied to the project: " and each value written
//! ("rpm", "stage 2 boreMM"), or that nothing was; then the refused values with
//! why, and the top-level keys the import does not know. Values written over
//! equal ones change nothing: the answer then says so and whether the panel
//! still shows the Undo button of an earlier change.
std::string setParametersAnswer(const ImportReport& report, bool projectChanged, bool undoShown);

//! The answer to a tool call whose input could not be read (`why`: "it holds a
//! number beyond a double's range"): nothing of the call was applied.
std::string unreadToolInputAnswer(std::string_view why);

//! The answer to a call past the `bound` calls one reply may make: not run, and why.
std::string callPastTheBoundAnswer(std::size_t bound);

//! Words of a text split at U+0020 only (tabs and line feeds do not separate).
int wordCount(std::string_view text);

//! The summary to store: the member "text" when it is a non-empty string.
std::optional<std::string> summaryText(const nlohmann::json& input);
std::string summaryStoredAnswer(int words);

//! One line of the optimizer answer for the candidate at `index` (from 0).
std::string formatCandidateLine(int index, const model::OptimizationCandidate& candidate);
//! The optimizer answer for the stored candidates and the tool input (topN), marked as the Optimizer
//! screen marks them when the stage's inputs changed since the run that found them.
std::string optimizerResultsAnswer(std::span<const model::OptimizationCandidate> candidates,
                                   const nlohmann::json& input, bool inputsChanged);

}  // namespace hlm::app::assistant
