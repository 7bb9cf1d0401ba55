/*
 * Wraps the two optimizer operations as jobs for the engine's worker and hands back the future of
 * each. Request, stop token and callback are moved into the submitted lambda, so the job owns them
 * and does not depend on the caller's variables once the function has returned.
 */
#include "core/optimizer/EngineOptimize.h"

#include <utility>

#include "core/optimizer/LeverRuns.h"

namespace hlm::optimizer {

std::future<OptimizerRunResult> optimizeAcrossValveTypes(analysis::AnalysisEngine& engine, OptimizerRequest request,
                                                         std::stop_token stop, ProgressCallback progress,
                                                         int maxConcurrency) {
    return engine.submit([request = std::move(request), control = OptimizerControl{std::move(stop), std::move(progress),
                                                                                   maxConcurrency}] {
        return optimizeWithLeverRuns(request, control);
    });
}

std::future<OptimizerRunResult> optimizeValveType(analysis::AnalysisEngine& engine, SweepRequest request,
                                                  std::stop_token stop, ProgressCallback progress, int maxConcurrency) {
    return engine.submit([request = std::move(request), control = OptimizerControl{std::move(stop), std::move(progress),
                                                                                   maxConcurrency}] {
        // Calls the sweep directly, without the added lever runs that the operation across valve
        // types goes through.
        return DesignOptimizer::optimizeValveType(request, control);
    });
}

}  // namespace hlm::optimizer
