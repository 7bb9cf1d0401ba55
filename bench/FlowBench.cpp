// Cost of one valve-flow computation of a ring-valve stage, as the analysis
// pays it once per stage and the optimizer once per candidate.
#include "support/Fixtures.h"

#include "core/physics/ValveFlowEngine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ValveFlowRingStage(benchmark::State& state) {
    const hlm::model::CompressorParams p = hlm::test::ringStage();
    const hlm::physics::EOSResult suc = hlm::test::suctionState(p);
    const hlm::physics::EOSResult dis = hlm::test::dischargeState(p);
    for (auto _ : state) {
        auto r = hlm::physics::ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.0);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValveFlowRingStage);

}  // namespace
