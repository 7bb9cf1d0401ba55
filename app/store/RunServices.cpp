#include "app/store/RunServices.h"

#include <tbb/parallel_for.h>

#include <cstddef>
#include <exception>
#include <future>

#include "core/optimizer/EngineOptimize.h"

namespace hlm::app {

std::future<analysis::AnalysisResult> EngineRunServices::analyze(model::HLMProject project) {
    return m_engine.analyze(std::move(project));
}

std::future<std::vector<AnalysisOutcome>> EngineRunServices::analyzeEach(std::vector<model::HLMProject> projects) {
    // Each analysis is a pure function of its project: they run side by side on a
    // thread of their own, and each outcome is the same on any number of cores.
    return std::async(std::launch::async, [projects = std::move(projects)] {
        std::vector<AnalysisOutcome> outcomes(projects.size());
        tbb::parallel_for(std::size_t{0}, projects.size(), [&](std::size_t i) {
            try {
                outcomes[i].result = analysis::AnalysisEngine::runPipeline(projects[i]);
            } catch (const std::exception& e) {
                outcomes[i].error = e.what();
            } catch (...) {
                outcomes[i].error = "unknown failure";
            }
        });
        return outcomes;
    });
}

std::future<analysis::MultiStageOutcome> EngineRunServices::runMultiStage(std::vector<model::CompressorParams> stages,
                                                                          std::vector<model::GasFraction> gasMixture,
                                                                          double intercoolerEfficiency,
                                                                          double interstagePressureDropBar) {
    // The chain is a pure function: it runs on a thread of its own, beside the engine's worker.
    return std::async(std::launch::async, [stages = std::move(stages), gasMixture = std::move(gasMixture),
                                           intercoolerEfficiency, interstagePressureDropBar] {
        return analysis::MultiStageChain::run(stages, gasMixture, intercoolerEfficiency, interstagePressureDropBar);
    });
}

std::future<optimizer::OptimizerRunResult> EngineRunServices::optimize(optimizer::OptimizerRequest request,
                                                                      std::stop_token stop,
                                                                      optimizer::ProgressCallback progress) {
    return optimizer::optimizeAcrossValveTypes(m_engine, std::move(request), std::move(stop), std::move(progress));
}

}  // namespace hlm::app
