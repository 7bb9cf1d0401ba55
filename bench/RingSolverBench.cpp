// One ring-valve motion run. Recording the readings alone is the optimizer's hot
// path (one run per candidate and valve end); recording every list, the chart
// curves too, the analysis pipeline's; recording off the solver's bare loop.
// The argument is the steps per revolution: items are integration steps, so a
// steady items_per_second from 720 to 20,000 steps shows the cost stays linear.
#include <benchmark/benchmark.h>

#include "core/physics/RK4ODESolver.h"
#include "physics/ode/ValveMotionFixtures.h"

namespace {

using hlm::physics::RK4ODESolver;
using hlm::physics::TraceRecording;

void runRingSolver(benchmark::State& state, TraceRecording recording) {
    auto params = hlm::fixtures::ringValveStage();
    params.odeStepsPerRev = state.range(0);
    const auto flow = hlm::fixtures::valveMotionFlow();
    for (auto _ : state) {
        auto result = RK4ODESolver::solve(params, flow, false, hlm::fixtures::kRingValveLiftM, params.springK, 1.0,
                                          0.0, recording);
        benchmark::DoNotOptimize(result);
    }
    // Integration steps per run: 3.5 revolutions.
    const std::int64_t n = state.range(0);
    state.SetItemsProcessed(state.iterations() * (3 * n + n / 2));
}

void BM_RingSolverRecordingOff(benchmark::State& state) { runRingSolver(state, TraceRecording::None); }
void BM_RingSolverRecordingReadings(benchmark::State& state) { runRingSolver(state, TraceRecording::Readings); }
void BM_RingSolverRecordingOn(benchmark::State& state) { runRingSolver(state, TraceRecording::Full); }

}  // namespace

BENCHMARK(BM_RingSolverRecordingOff)->Arg(720)->Arg(2880)->Arg(20000);
BENCHMARK(BM_RingSolverRecordingReadings)->Arg(720)->Arg(2880)->Arg(20000);
BENCHMARK(BM_RingSolverRecordingOn)->Arg(720)->Arg(2880)->Arg(20000);
