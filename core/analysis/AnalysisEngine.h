#pragma once
// The analysis service: one stage of a project in, one AnalysisResult out.
// Each engine runs its operations one at a time on its own worker; several
// engines may run at once (the pipeline itself is a pure function).
#include <future>
#include <utility>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/SerialExecutor.h"
#include "core/model/HLMProject.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

class AnalysisEngine {
public:
    AnalysisEngine() = default;

    //! Analyses `params` of the project with its gas mixture on the engine's worker.
    std::future<AnalysisResult> analyze(model::HLMProject project);

    //! Runs any job on the engine's worker, after the jobs already queued (the
    //! optimizer's operations use this, so they never overlap an analysis).
    template <typename F>
    auto submit(F&& job) {
        return m_executor.submit(std::forward<F>(job));
    }

    //! The single-stage pipeline itself, synchronous and pure. `sink` receives the
    //! flow engine's diagnostic line (standard output when empty).
    static AnalysisResult runPipeline(const model::HLMProject& project, const physics::FlowDiagnosticSink& sink = {});

private:
    SerialExecutor m_executor;
};

}  // namespace hlm::analysis
