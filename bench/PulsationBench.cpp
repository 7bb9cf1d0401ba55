// Cost of the pulsation analysis that every stage analysis, the multi-stage
// chain and each optimizer evaluation run.
#include "core/physics/EulerPulsationSolver.h"

#include <benchmark/benchmark.h>

namespace {

using hlm::physics::EulerPulsationSolver;
using hlm::physics::PulsationNetwork;

// A natural-gas stage: 5 → 15 bar abs, ρ_s 3.6 kg/m³, κ 1.3, 6 m line with a
// 1.5 m suction and a 1.2 m discharge bottle, 900 rpm, 150 mm stroke.
void BM_DefaultSuctionAndDischarge(benchmark::State& state) {
    const PulsationNetwork network = PulsationNetwork::makeDefault(6.0, 0.15, 1.5, 1.2);
    for (auto _ : state) {
        auto r = EulerPulsationSolver::analyze(network, 5.0, 15.0, 1.3, 3.6, 900.0, 0.15, 0.2);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DefaultSuctionAndDischarge)->Unit(benchmark::kMillisecond);

// One bare suction pipe, as the optimizer runs it per candidate.
void BM_OptimizerSuctionPipe(benchmark::State& state) {
    for (auto _ : state) {
        auto r = EulerPulsationSolver::solvePipe(6.0, 5e5, 3.6, 1.3, 900.0, 0.15, 0.2, true);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizerSuctionPipe)->Unit(benchmark::kMillisecond);

}  // namespace
