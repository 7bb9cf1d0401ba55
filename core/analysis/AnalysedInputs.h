#pragma once
// The inputs an analysis computed with, for every screen and page that prints
// them: the stage as the engine completed it, never the stage as typed.
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! `stage` completed as the engine completed it for `result`
//! (AnalysisEngine::completeInputs with the result's compression exponent):
//! the element defaults of the valve type for values not entered, the lifts,
//! step and iteration counts.
model::CompressorParams analysedInputs(const model::CompressorParams& stage, const AnalysisResult& result);

}  // namespace hlm::analysis
