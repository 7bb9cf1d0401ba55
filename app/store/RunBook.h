#pragma once
// The bookkeeping of the store's runs: a ticket for each run from its start to
// its end or stop, the project generation it started on (a result that
// arrives after its project was replaced is dropped), the stop of optimizer
// runs, and the hand-over of the run services' results and progress to the
// GUI thread. It knows nothing of what a run computes.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stop_token>

#include "app/store/CallQueue.h"
#include "app/store/FutureDelivery.h"
#include "app/store/RunServices.h"

namespace hlm::app {

class RunBook {
public:
    enum class Kind { Analysis, MultiStage, Optimizer };
    struct Ticket {
        std::uint64_t id = 0;
        std::uint64_t generation = 0;  //!< the project the run started on
    };
    //! Progress of an optimizer call: design points done and planned.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit RunBook(std::unique_ptr<RunServices> services);
    //! Stops every optimizer run and every delivery; nothing is delivered after.
    ~RunBook();
    RunBook(const RunBook&) = delete;
    RunBook& operator=(const RunBook&) = delete;

    RunServices& services() { return *m_services; }

    //! @name Tickets
    //! @{
    Ticket begin(Kind kind);
    //! Ends the run; true when it was the optimizer run started last.
    bool end(const Ticket& ticket);
    //! Whether any run is active (started, neither ended nor stopped).
    bool hasActiveRuns() const { return !m_activeRuns.empty(); }
    //! The project was replaced since the run started.
    bool isStale(const Ticket& ticket) const { return ticket.generation != m_generation; }
    //! No run has started since `ticket`'s: its texts may still take the status line.
    bool isLatest(const Ticket& ticket) const { return ticket.id == m_latestRunId; }
    bool isLatestOptimizer(const Ticket& ticket) const { return ticket.id == m_latestOptimizerRunId; }
    //! Changes whenever the open project is replaced.
    std::uint64_t generation() const { return m_generation; }
    //! The open project is replaced: every run in flight is stale, and optimizer
    //! runs may as well stop computing.
    void newGeneration();
    //! @}

    //! @name Optimizer runs
    //! @{
    //! A stop lets the engine call under way run to its end (an all-stages run
    //! keeps that stage's candidates); a new generation still breaks it off.
    void finishStageOnStop(const Ticket& ticket);
    //! Whether the optimizer run was stopped (or has ended).
    bool wasStopped(const Ticket& ticket) const;
    //! Stops every optimizer run; each ends for the user now, its task when the
    //! engine returns. Returns whether any was still going.
    bool stopOptimizers();
    //! The optimizer call of the run, stoppable through it. `progress` is called
    //! on the GUI thread while this book lives, only for the optimizer run
    //! started last and only until it is stopped.
    std::future<optimizer::OptimizerRunResult> optimize(const Ticket& ticket, optimizer::OptimizerRequest request,
                                                        Progress progress);
    //! @}

    //! Calls `done(Delivered<T>)` on the GUI thread once `future` is ready,
    //! unless this book is gone by then.
    template <typename T, typename Done>
    void deliver(std::future<T> future, Done done) {
        m_waiters.deliverWhenReady(m_calls, std::move(future), std::move(done));
    }

private:
    struct OptimizerRun {
        std::stop_source stop;
        bool stopped = false;
        bool finishesStageOnStop = false;
    };
    //! Lets workers post optimizer progress while the book lives; the destructor
    //! cuts the link under the lock.
    struct ProgressRelay;

    bool reportsProgress(std::uint64_t runId) const;

    // Declared first so that it is destroyed last: workers may still be finishing its jobs.
    std::unique_ptr<RunServices> m_services;
    std::uint64_t m_generation = 0;
    std::uint64_t m_nextRunId = 0;
    std::uint64_t m_latestRunId = 0;
    std::uint64_t m_latestOptimizerRunId = 0;
    std::map<std::uint64_t, Kind> m_activeRuns;
    std::map<std::uint64_t, OptimizerRun> m_optimizerRuns;
    std::shared_ptr<ProgressRelay> m_progressRelay;
    //! Results and progress from workers, run on the GUI thread.
    CallQueue m_calls;
    //! Waits for the services' futures; destroyed first, so before m_services and m_calls.
    FutureWaiters m_waiters;
};

}  // namespace hlm::app
