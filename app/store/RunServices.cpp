#include "app/store/RunServices.h"

#include <QThreadPool>

#include <memory>

#include "core/optimizer/EngineOptimize.h"

namespace hlm::app {

std::future<analysis::AnalysisResult> EngineRunServices::analyze(model::HLMProject project) {
    return m_engine.analyze(std::move(project));
}

std::future<analysis::MultiStageOutcome> EngineRunServices::runMultiStage(std::vector<model::CompressorParams> stages,
                                                                          std::vector<model::GasFraction> gasMixture,
                                                                          double intercoolerEfficiency,
                                                                          double interstagePressureDropBar) {
    // The chain is a pure function: it runs on the shared pool, beside the engine's worker.
    auto task = std::make_shared<std::packaged_task<analysis::MultiStageOutcome()>>(
        [stages = std::move(stages), gasMixture = std::move(gasMixture), intercoolerEfficiency,
         interstagePressureDropBar] {
            return analysis::MultiStageChain::run(stages, gasMixture, intercoolerEfficiency,
                                                  interstagePressureDropBar);
        });
    auto future = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    return future;
}

std::future<optimizer::OptimizerRunResult> EngineRunServices::optimize(optimizer::OptimizerRequest request,
                                                                      std::stop_token stop,
                                                                      optimizer::ProgressCallback progress) {
    return optimizer::optimizeAcrossValveTypes(m_engine, std::move(request), std::move(stop), std::move(progress));
}

}  // namespace hlm::app
