/*
 * Repeats the input completion with the exponent kept in the result, so the analysis need not run
 * again.
 */
#include "core/analysis/AnalysedInputs.h"

#include "core/analysis/AnalysisEngine.h"

namespace hlm::analysis {

model::CompressorParams analysedInputs(const model::CompressorParams& stage, const AnalysisResult& result) {
    return AnalysisEngine::completeInputs(stage, result.thermodynamics.compressionExponent);
}

}  // namespace hlm::analysis
