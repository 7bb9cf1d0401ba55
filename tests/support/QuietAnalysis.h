#pragma once
// The analysis pipeline over one stage, and the flow engines, with their messages unread.
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/physics/ValveFlowEngine.h"
#include "support/Fixtures.h"

namespace hlm::test {

//! A flow sink that drops the engines' diagnostics.
inline const physics::FlowDiagnosticSink kQuiet = [](std::string_view) {};

//! One stage with the lean natural gas, or the mixture given.
inline analysis::AnalysisResult analyzeQuietly(const model::CompressorParams& stage,
                                               const std::vector<model::GasFraction>& mixture = naturalGasMixture()) {
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = mixture;
    return analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
}

}  // namespace hlm::test
