// One full single-stage analysis per valve family. Second argument: the thread
// limit (1: one core, the up to four valve ends one after the other; 0: every
// hardware thread, the ends in parallel).
#include <benchmark/benchmark.h>

#include <tbb/global_control.h>
#include <tbb/info.h>

#include "core/analysis/AnalysisEngine.h"
#include "support/Fixtures.h"

namespace {

void analyzeFamily(benchmark::State& state) {
    const auto stages = hlm::test::allFamilyStages();
    const auto& named = stages.at(static_cast<std::size_t>(state.range(0)));
    const auto threads = static_cast<std::size_t>(state.range(1));
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    threads > 0 ? threads : static_cast<std::size_t>(tbb::info::default_concurrency()));
    hlm::model::HLMProject project;
    project.params = named.params;
    project.gasMixture = hlm::test::naturalGasMixture();
    state.SetLabel(named.name);
    for (auto _ : state) {
        auto result = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(analyzeFamily)->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
