#pragma once
// The full analysis of every stage of a multi-stage run, each on the inputs the
// chain gave that stage (its handed-over suction pressure and intercooled
// temperature, the chain's completed record), kept beside the chain's result so
// that the report judges every stage with the single-stage checks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/store/FutureDelivery.h"
#include "app/store/RunServices.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"

namespace hlm::app {

//! One stage's full analysis within a multi-stage run.
struct ChainStageAnalysis {
    std::int64_t stageNumber = 1;
    //! The record analysed: the chain's record of the stage (MultiStageChain::analysedRecord)
    //! under the first stage's service conditions.
    model::CompressorParams params;
    //! Absent when the stage was not assessed.
    std::optional<analysis::AnalysisResult> result;
    //! Why the stage was not assessed, in plain words; empty with a result.
    std::vector<std::string> notAssessedReasons;
};

//! One project per stage of `chain`, in its order: the stage's analysed record
//! (from its stored record in `stored`, stage 1 first) under stage 1's service
//! conditions, with `mixture`.
std::vector<model::HLMProject> chainStageProjects(const analysis::MultiStageResult& chain,
                                                  std::span<const model::CompressorParams> stored,
                                                  std::span<const model::GasFraction> mixture);

//! The projects of the stages the chain computed, in order: the ones to analyse. A stage the chain did not
//! compute holds no suction the chain handed over, and its analysis would be dropped unread.
std::vector<model::HLMProject> computedStageProjects(const analysis::MultiStageResult& chain,
                                                     const std::vector<model::HLMProject>& projects);

//! The analyses of `projects` (from chainStageProjects), `delivered` holding one outcome for
//! each of computedStageProjects in order: a stage the chain did not compute keeps the
//! chain's reasons, a stage whose analysis threw or refused its inputs keeps why, and every
//! computed stage keeps why when the whole batch failed. A result carries its stage's joint
//! rod load from the chain, as a single stage's joint pass gives it.
std::vector<ChainStageAnalysis> chainStageAnalyses(const analysis::MultiStageResult& chain,
                                                   const std::vector<model::HLMProject>& projects,
                                                   Delivered<std::vector<AnalysisOutcome>> delivered);

//! The analysis of the stage with index `stageIndex` (0 = stage 1), if any.
const ChainStageAnalysis* chainStageAnalysis(const std::vector<ChainStageAnalysis>& analyses, int stageIndex);

}  // namespace hlm::app
