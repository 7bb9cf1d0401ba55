// Cost of one gas state of a ten-component natural gas, as the optimizer pays
// it for every candidate and stage.
#include "physics/gas/GasFixtures.h"

#include "core/physics/AGA8EOS.h"
#include "core/physics/PengRobinsonEOS.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PengRobinsonTenComponents(benchmark::State& state) {
    const auto gas = hlm::testing::tenComponentGas();
    for (auto _ : state) {
        auto r = hlm::physics::PengRobinsonEOS::compute(gas, 310.0, 40.0e5);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PengRobinsonTenComponents);

void BM_Aga8TenComponents(benchmark::State& state) {
    const auto gas = hlm::testing::tenComponentGas();
    for (auto _ : state) {
        auto r = hlm::physics::AGA8EOS::compute(gas, 310.0, 40.0e5);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Aga8TenComponents);

}  // namespace
