// One full single-stage analysis per valve family.
#include <benchmark/benchmark.h>

#include "core/analysis/AnalysisEngine.h"
#include "support/Fixtures.h"

namespace {

void analyzeFamily(benchmark::State& state) {
    const auto stages = hlm::test::allFamilyStages();
    const auto& named = stages.at(static_cast<std::size_t>(state.range(0)));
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

BENCHMARK(analyzeFamily)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
