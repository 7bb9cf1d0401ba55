// Cost of the multi-stage chain: the five-stage CO2 machine (one rod pair), and
// one reduced stage analysis on its own.
#include <benchmark/benchmark.h>

#include <string_view>

#include "analysis/multistage/MultiStageFixtures.h"
#include "core/analysis/MultiStageChain.h"

namespace {

using namespace hlm;

// Drops every diagnostic message, so writing them out adds nothing to the timings.
const physics::FlowDiagnosticSink kQuiet = [](std::string_view) {};

void BM_FiveStageChain(benchmark::State& state) {
    const auto stages = test::fiveStageCO2();
    const auto gas = test::carbonDioxide();
    for (auto _ : state) {
        // The 0.85 is the intercooler efficiency and the 0.05 the interstage pressure drop in bar.
        benchmark::DoNotOptimize(analysis::MultiStageChain::run(stages, gas, 0.85, 0.05, kQuiet));
    }
    // Items are stages, not chain runs: 10 iterations of five stages count as 50, which sets
    // items_per_second beside that of the single-stage benchmark.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stages.size()));
}
BENCHMARK(BM_FiveStageChain)->Unit(benchmark::kMillisecond);

void BM_StageAnalysis(benchmark::State& state) {
    const auto stages = test::fiveStageCO2();
    const auto gas = test::carbonDioxide();
    // Built once before the loop, so only analyzeStage is timed; the first stage is given its own
    // suction pressure and temperature.
    const model::CompressorParams p =
        analysis::MultiStageChain::stageParams(stages[0], 0, stages[0].pSucGauge, stages[0].tSucC, stages);
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::MultiStageChain::analyzeStage(p, 1, gas, kQuiet));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
