// The shipped demo's Run All Stages as the store runs it: the chain alone, and
// the chain followed by the full analysis of every stage on the inputs the
// chain gave it (what the report's API 618 pages judge), on one thread and on
// every hardware thread. Items are stages.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <variant>

#include <tbb/global_control.h>

#include "app/store/ChainStageAnalyses.h"
#include "app/store/RunServices.h"
#include "app/store/StageParams.h"
#include "core/analysis/MultiStageChain.h"
#include "bench/DemoProject.h"

namespace {

using hlm::bench::demoProject;
using hlm::bench::threadCount;

hlm::analysis::MultiStageResult demoChain() {
    const hlm::model::HLMProject& project = demoProject();
    const auto stages = hlm::app::allStageParams(project);
    hlm::analysis::MultiStageOutcome outcome = hlm::analysis::MultiStageChain::run(
        stages, project.gasMixture, project.params.intercoolerEfficiency,
        hlm::analysis::MultiStageChain::kDefaultInterstagePressureDropBar, [](std::string_view) {});
    return std::get<hlm::analysis::MultiStageResult>(std::move(outcome));
}

// Argument: thread limit (0: every hardware thread).
void BM_DemoChain(benchmark::State& state) {
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threadCount(state.range(0)));
    std::int64_t stages = 0;
    for (auto _ : state) {
        const hlm::analysis::MultiStageResult chain = demoChain();
        stages += static_cast<std::int64_t>(chain.stages.size());
        benchmark::DoNotOptimize(chain);
    }
    state.SetItemsProcessed(stages);
}
BENCHMARK(BM_DemoChain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: thread limit (0: every hardware thread).
void BM_DemoChainWithStageAnalyses(benchmark::State& state) {
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threadCount(state.range(0)));
    const hlm::model::HLMProject& project = demoProject();
    const auto stored = hlm::app::allStageParams(project);
    hlm::app::EngineRunServices services;
    std::int64_t stages = 0;
    for (auto _ : state) {
        const hlm::analysis::MultiStageResult chain = demoChain();
        const auto projects = hlm::app::chainStageProjects(chain, stored, project.gasMixture);
        auto analysed = services.analyzeEach(projects);
        auto stageAnalyses = hlm::app::chainStageAnalyses(chain, projects, hlm::app::takeDelivered(analysed));
        stages += static_cast<std::int64_t>(stageAnalyses.size());
        benchmark::DoNotOptimize(stageAnalyses);
    }
    state.SetItemsProcessed(stages);
}
BENCHMARK(BM_DemoChainWithStageAnalyses)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
