// Throughput of the design optimizer: the default run of the ring stage (grid
// 7 × 10 × 5 × 5 × 5, lift capped at 2 mm as the store caps it at 50 bar
// discharge pressure), on one thread and on all threads. Items are design
// evaluations (sweep points, refinement and robustness runs); compare the two
// items_per_second figures for the parallel efficiency.
#include <benchmark/benchmark.h>

#include <thread>

#include "core/optimizer/DesignOptimizer.h"
#include "support/Fixtures.h"

namespace {

hlm::optimizer::OptimizerRequest defaultRingRun() {
    hlm::optimizer::OptimizerRequest r;
    r.project.params = hlm::test::ringStage();
    r.project.gasMixture = hlm::test::naturalGasMixture();
    r.settings.sweep.liftMax = 2.0 / 25.4;
    return r;
}

void BM_OptimizeRingStage(benchmark::State& state) {
    const hlm::optimizer::OptimizerRequest request = defaultRingRun();
    const int threads = static_cast<int>(state.range(0));
    std::int64_t evaluations = 0;
    std::int64_t candidates = 0;
    for (auto _ : state) {
        const hlm::optimizer::OptimizerRunResult r =
            hlm::optimizer::DesignOptimizer::optimizeAcrossValveTypes(request, {.maxConcurrency = threads});
        evaluations += r.evaluations;
        candidates = static_cast<std::int64_t>(r.candidates.size());
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(evaluations);
    state.counters["threads"] = threads > 0 ? threads : static_cast<double>(std::thread::hardware_concurrency());
    state.counters["candidates"] = static_cast<double>(candidates);
}
// Argument: thread limit; 0 means every hardware thread.
BENCHMARK(BM_OptimizeRingStage)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
