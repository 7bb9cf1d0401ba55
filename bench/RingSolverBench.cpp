// One ring-valve motion run at the default 720 steps per revolution. Recording
// off is the optimizer's hot path (one run per candidate and valve end); the
// recording run is the analysis pipeline's.
#include <benchmark/benchmark.h>

#include "core/physics/RK4ODESolver.h"
#include "physics/ode/ValveMotionFixtures.h"

namespace {

using hlm::physics::RK4ODESolver;

void runRingSolver(benchmark::State& state, bool recordTraces) {
    const auto params = hlm::fixtures::ringValveStage();
    const auto flow = hlm::fixtures::valveMotionFlow();
    for (auto _ : state) {
        auto result = RK4ODESolver::solve(params, flow, false, hlm::fixtures::kRingValveLiftM, params.springK, 1.0,
                                          0.0, recordTraces);
        benchmark::DoNotOptimize(result);
    }
    // Integration steps per run: 3.5 revolutions of 720 steps.
    state.SetItemsProcessed(state.iterations() * (3 * 720 + 720 / 2));
}

void BM_RingSolverRecordingOff(benchmark::State& state) { runRingSolver(state, false); }
void BM_RingSolverRecordingOn(benchmark::State& state) { runRingSolver(state, true); }

}  // namespace

BENCHMARK(BM_RingSolverRecordingOff);
BENCHMARK(BM_RingSolverRecordingOn);
