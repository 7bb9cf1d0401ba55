// The five stages of the shipped demo project as an engineer runs them: one
// analysis of a stage (the Analysis screen), the default optimizer run of a
// stage (the Optimizer screen) and Optimize All Stages, each on one thread and
// on every hardware thread. The requests are built by the store's own rules
// (lift cap, all-stages spring range, Frenkel preload bands), so the figures are
// those of the window. Items are analyses or design evaluations; compare the
// items_per_second of the two thread counts for the parallel efficiency, and
// BM_DemoOptimizerSideBySide for what the machine gives work that never waits.
// cpu_s is the CPU time of every thread of the process per run: above the
// one-thread run's it shows work done twice or spent spinning. wait_s is the
// time the process' threads were ready to run but waited for a core taken by
// the machine's other load (summed over threads, per run): on a shared machine
// the time less wait_s / threads comes near what a quiet machine gives, and
// what remains of threads × time beyond cpu_s is the run's own serial waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include <fstream>
#include <latch>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "core/analysis/AnalysisEngine.h"
#include "bench/DemoProject.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/EndAdvisor.h"
#include "core/optimizer/LeverRuns.h"

namespace {

using hlm::bench::demoProject;
using hlm::bench::threadCount;

using hlm::app::OptimizerRequests;

//! The project with stage `index` selected, as the store hands it to a run.
hlm::model::HLMProject stageProject(int index) {
    hlm::model::HLMProject project = demoProject();
    project.params = hlm::app::paramsForStage(demoProject(), index);
    return project;
}

//! CPU time of every thread of the process [s] (std::clock measures the process on Linux).
double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

//! Time the process' threads have spent ready to run but waiting for a core [s], from the
//! scheduler's per-thread statistics; 0 where the system keeps none.
double processRunQueueWaitSeconds() {
    double seconds = 0.0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double runNs = 0.0;
        double waitNs = 0.0;
        if (stat >> runNs >> waitNs) seconds += waitNs * 1e-9;
    }
    return seconds;
}

//! Starts the worker threads before the clock does: they outlive one run in the window, and a
//! run of one iteration would otherwise time their creation, once, in whichever run comes first.
void startWorkers(int threads) {
    tbb::task_arena arena(threads);
    arena.execute([] { tbb::parallel_for(0, 1000, [](int) {}); });
}

// Arguments: stage (1 … 5), thread limit (0: every hardware thread). The stage
// analysed again and again, as after each change of a valve: its pulsation and
// cylinder pressure tables come from the run before.
void BM_DemoAnalysis(benchmark::State& state) {
    const hlm::model::HLMProject project = stageProject(static_cast<int>(state.range(0)) - 1);
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(threadCount(state.range(1))));
    for (auto _ : state) {
        auto result = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

// As BM_DemoAnalysis, but each run as the first of its stage: the speed moves
// by a ten-billionth of a revolution per minute from run to run, so that
// nothing of an earlier run is reused.
void BM_DemoFirstAnalysis(benchmark::State& state) {
    hlm::model::HLMProject project = stageProject(static_cast<int>(state.range(0)) - 1);
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(threadCount(state.range(1))));
    const double rpm = project.params.rpm;
    std::int64_t run = 0;
    for (auto _ : state) {
        project.params.rpm = rpm + 1e-10 * static_cast<double>(++run);
        auto result = hlm::analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

// Arguments: stage (1 … 5), thread limit (0: every hardware thread).
void BM_DemoOptimizer(benchmark::State& state) {
    const hlm::optimizer::OptimizerRequest request = OptimizerRequests::build(
        hlm::optimizer::OptimizerSettings{}, stageProject(static_cast<int>(state.range(0)) - 1), false, std::nullopt);
    const int threads = threadCount(state.range(1));
    startWorkers(threads);
    std::int64_t evaluations = 0;
    const double cpuStart = processCpuSeconds();
    const double waitStart = processRunQueueWaitSeconds();
    for (auto _ : state) {
        const hlm::optimizer::OptimizerRunResult r =
            hlm::optimizer::DesignOptimizer::optimizeAcrossValveTypes(request, {.maxConcurrency = threads});
        evaluations += r.evaluations;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(evaluations);
    state.counters["threads"] = threads;
    state.counters["evaluations"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = benchmark::Counter(processCpuSeconds() - cpuStart, benchmark::Counter::kAvgIterations);
    state.counters["wait_s"] =
        benchmark::Counter(processRunQueueWaitSeconds() - waitStart, benchmark::Counter::kAvgIterations);
}

// Arguments: stage (1 … 5), thread limit (0: every hardware thread). The default run of a stage as the
// Optimizer screen makes it, with its advice: where an end has no feasible design, the runs with a lever applied
// the advice rests on, and both ends' advice. Goal: at most 2 s on every core.
void BM_DemoOptimizerWithAdvice(benchmark::State& state) {
    const hlm::model::HLMProject project = stageProject(static_cast<int>(state.range(0)) - 1);
    const hlm::optimizer::OptimizerRequest request =
        OptimizerRequests::build(hlm::optimizer::OptimizerSettings{}, project, false, std::nullopt);
    const int threads = threadCount(state.range(1));
    startWorkers(threads);
    std::size_t leverRuns = 0;
    for (auto _ : state) {
        const hlm::optimizer::OptimizerRunResult r =
            hlm::optimizer::optimizeWithLeverRuns(request, {.maxConcurrency = threads});
        std::vector<hlm::model::OptimizationCandidate> ends[2];
        for (const hlm::model::OptimizationCandidate& c : r.candidates)
            ends[c.valveEnd == hlm::model::ValveEnd::Suction ? 0 : 1].push_back(c);
        for (int end : {0, 1})
            benchmark::DoNotOptimize(
                hlm::optimizer::adviseEnd(ends[end], project.params, ends[1 - end], r.leverRuns));
        leverRuns = r.leverRuns.size();
    }
    state.counters["threads"] = threads;
    state.counters["lever_runs"] = static_cast<double>(leverRuns);
}

// Argument: stage (1 … 5). One one-thread run of the stage on every hardware
// thread at once, started together: the time of a run while the machine is
// full. Runs that wait for nothing still share caches, memory and the host, so
// they take longer side by side; the one-thread time of BM_DemoOptimizer over
// this time is the parallel efficiency of such work, the machine's own figure
// to read the all-threads run's beside (0.84–0.87 on a virtual machine of
// eight cores).
void BM_DemoOptimizerSideBySide(benchmark::State& state) {
    const hlm::optimizer::OptimizerRequest request = OptimizerRequests::build(
        hlm::optimizer::OptimizerSettings{}, stageProject(static_cast<int>(state.range(0)) - 1), false, std::nullopt);
    const int threads = threadCount(0);
    for (auto _ : state) {
        std::vector<double> seconds(static_cast<std::size_t>(threads));
        std::latch start(threads);
        {
            std::vector<std::jthread> runs;
            for (std::size_t t = 0; t < seconds.size(); ++t)
                runs.emplace_back([&, t] {
                    start.arrive_and_wait();
                    const auto begin = std::chrono::steady_clock::now();
                    benchmark::DoNotOptimize(
                        hlm::optimizer::DesignOptimizer::optimizeAcrossValveTypes(request, {.maxConcurrency = 1}));
                    seconds[t] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                });
        }
        state.SetIterationTime(std::accumulate(seconds.begin(), seconds.end(), 0.0) / threads);
    }
    state.counters["runs"] = threads;
}

// Argument: thread limit (0: every hardware thread). The stages one after the
// other, as the store runs them.
void BM_DemoOptimizeAllStages(benchmark::State& state) {
    const hlm::optimizer::OptimizerSettings setup;
    const int stages = static_cast<int>(demoProject().stageCount());
    std::map<int, hlm::app::PreloadBand> bands;
    if (OptimizerRequests::usesFrenkelBands(setup))
        for (int i = 0; i < stages; ++i)
            if (const auto band = OptimizerRequests::frenkelPreloadBand(stageProject(i).params, demoProject().gasMixture))
                bands[i] = *band;
    const int threads = threadCount(state.range(0));
    startWorkers(threads);
    std::int64_t evaluations = 0;
    const double cpuStart = processCpuSeconds();
    const double waitStart = processRunQueueWaitSeconds();
    for (auto _ : state) {
        for (int i = 0; i < stages; ++i) {
            std::optional<hlm::app::PreloadBand> band;
            if (const auto it = bands.find(i); it != bands.end()) band = it->second;
            const hlm::optimizer::OptimizerRunResult r = hlm::optimizer::DesignOptimizer::optimizeAcrossValveTypes(
                OptimizerRequests::build(setup, stageProject(i), true, band), {.maxConcurrency = threads});
            evaluations += r.evaluations;
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(evaluations);
    state.counters["threads"] = threads;
    state.counters["cpu_s"] = benchmark::Counter(processCpuSeconds() - cpuStart, benchmark::Counter::kAvgIterations);
    state.counters["wait_s"] =
        benchmark::Counter(processRunQueueWaitSeconds() - waitStart, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_DemoAnalysis)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DemoFirstAnalysis)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DemoOptimizer)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_DemoOptimizerWithAdvice)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), {0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_DemoOptimizerSideBySide)
    ->DenseRange(1, 5, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();
BENCHMARK(BM_DemoOptimizeAllStages)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
