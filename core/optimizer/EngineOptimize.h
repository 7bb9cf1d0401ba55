#pragma once
// The optimizer operations of the analysis engine: each runs the pure
// optimizer function as one job on the engine's serial worker, so it never
// overlaps an analysis of the same engine; the design points themselves fan
// out over the oneTBB pool.
#include <future>
#include <stop_token>

#include "core/analysis/AnalysisEngine.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/OptimizerRun.h"

namespace hlm::optimizer {

//! DesignOptimizer::optimizeAcrossValveTypes on the engine's worker, with the runs with a lever
//! applied that its advice rests on (optimizeWithLeverRuns; `progress` counts each of them
//! afresh). A stop request
//! ends the run within about one design evaluation; the result then has `stopped`
//! set and no candidates. `progress` is called from worker threads.
std::future<OptimizerRunResult> optimizeAcrossValveTypes(analysis::AnalysisEngine& engine, OptimizerRequest request,
                                                         std::stop_token stop = {}, ProgressCallback progress = {},
                                                         int maxConcurrency = 0);

//! DesignOptimizer::optimizeValveType on the engine's worker.
std::future<OptimizerRunResult> optimizeValveType(analysis::AnalysisEngine& engine, SweepRequest request,
                                                  std::stop_token stop = {}, ProgressCallback progress = {},
                                                  int maxConcurrency = 0);

}  // namespace hlm::optimizer
