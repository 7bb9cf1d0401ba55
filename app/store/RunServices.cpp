#include "app/store/RunServices.h"

#include <future>

#include "core/optimizer/EngineOptimize.h"

namespace hlm::app {

std::future<analysis::AnalysisResult> EngineRunServices::analyze(model::HLMProject project) {
    return m_engine.analyze(std::move(project));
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
