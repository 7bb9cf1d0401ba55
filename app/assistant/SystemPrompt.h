#pragma once
// The system prompt of every request: the model's role, the open project's
// stages, the latest analysis result, the rules of the program's engineering
// models and, for a German or Russian interface, the reply language. Built
// anew for every turn from the values given; fixed English text throughout.
#include <optional>
#include <string>

#include "app/store/StageParams.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/l10n/Language.h"
#include "core/model/HLMProject.h"

namespace hlm::app::assistant {

//! What the prompt is built from, as the store holds it when a turn is sent.
struct PromptSource {
    const model::HLMProject& project;
    int selectedStageIndex = 0;
    const std::optional<analysis::AnalysisResult>& result;
    l10n::AppLanguage language = l10n::AppLanguage::En;
    //! The stage the result was computed from (0 = first): the summary's heading,
    //! valve family, element material and spring come from it.
    int analysedStageIndex = 0;
    //! The inputs the result was computed from; none: the stage's current ones.
    const StageInputs* analysedInputs = nullptr;
    //! A run after the result was refused or failed, so the result is from before it.
    bool laterRunFailed = false;
    //! The latest multi-stage chain run; none: the train has not been run.
    const analysis::MultiStageResult* chain = nullptr;
    //! The stages or the gas mixture changed since the chain ran.
    bool chainInputsChanged = false;
};

std::string buildSystemPrompt(const PromptSource& source);

//! The block about the latest result; empty without one. It starts with a line
//! feed and ends without one. Also the answer of the run_analysis tool. Its
//! figures describe the inputs the result was computed from; when those are not
//! the stage's inputs now, or a later run failed, it says so and names the
//! changed inputs.
std::string latestAnalysisSummary(const PromptSource& source);

}  // namespace hlm::app::assistant
