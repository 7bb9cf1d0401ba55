/*
 * Tracks runs by ticket in two maps: m_activeRuns holds what the user still sees as running,
 * m_optimizerRuns holds each optimizer run until end is called. Stopping removes a run from the
 * first map only, so its task can still ask wasStopped when the engine returns. Progress goes from
 * a worker through the shared relay into m_calls and is filtered again when it is delivered.
 */
#include "app/store/RunBook.h"

#include <mutex>

namespace hlm::app {

// Shared with the worker callbacks, so it can outlive the book; the mutex guards the pointer back
// to it.
struct RunBook::ProgressRelay {
    std::mutex mutex;
    RunBook* book = nullptr;
};

RunBook::RunBook(std::unique_ptr<RunServices> services)
    : m_services(std::move(services)), m_progressRelay(std::make_shared<ProgressRelay>()) {
    m_progressRelay->book = this;
}

RunBook::~RunBook() {
    {
        // A worker holds this lock while it posts, so the destructor waits for that post, and
        // later callbacks find null.
        std::lock_guard lock(m_progressRelay->mutex);
        m_progressRelay->book = nullptr;
    }
    for (auto& [id, run] : m_optimizerRuns) run.stop.request_stop();
}

RunBook::Ticket RunBook::begin(Kind kind) {
    // Ids start at 1, so the initial 0 of the latest-run fields matches no ticket.
    const Ticket ticket{.id = ++m_nextRunId, .generation = m_generation};
    m_activeRuns[ticket.id] = kind;
    m_latestRunId = ticket.id;
    if (kind == Kind::Optimizer) {
        m_latestOptimizerRunId = ticket.id;
        m_optimizerRuns[ticket.id];
    }
    return ticket;
}

bool RunBook::end(const Ticket& ticket) {
    m_activeRuns.erase(ticket.id);
    // The erase stands first because it must happen for an older run too.
    return m_optimizerRuns.erase(ticket.id) > 0 && ticket.id == m_latestOptimizerRunId;
}

void RunBook::newGeneration() {
    ++m_generation;
    // The runs are not marked stopped here and stay active until end; isStale is what tells their
    // results apart.
    for (auto& [id, run] : m_optimizerRuns) run.stop.request_stop();
}

void RunBook::finishStageOnStop(const Ticket& ticket) {
    if (const auto run = m_optimizerRuns.find(ticket.id); run != m_optimizerRuns.end())
        run->second.finishesStageOnStop = true;
}

bool RunBook::wasStopped(const Ticket& ticket) const {
    const auto run = m_optimizerRuns.find(ticket.id);
    // A run without an entry counts as stopped, so a task asking late does not carry on.
    return run == m_optimizerRuns.end() || run->second.stopped;
}

bool RunBook::stopOptimizers() {
    bool stoppedAny = false;
    for (auto& [id, run] : m_optimizerRuns) {
        if (run.stopped) continue;
        run.stopped = true;
        // A run that finishes its stage gets no stop request, only the flag, which its task has to
        // read through wasStopped.
        if (!run.finishesStageOnStop) run.stop.request_stop();
        m_activeRuns.erase(id);
        stoppedAny = true;
    }
    return stoppedAny;
}

bool RunBook::reportsProgress(std::uint64_t runId) const {
    const auto run = m_optimizerRuns.find(runId);
    return runId == m_latestOptimizerRunId && run != m_optimizerRuns.end() && !run->second.stopped;
}

std::future<optimizer::OptimizerRunResult> RunBook::optimize(const Ticket& ticket,
                                                             optimizer::OptimizerRequest request, Progress progress) {
    // Progress arrives on a worker; it is posted back only while the book lives.
    auto relay = m_progressRelay;
    const std::uint64_t runId = ticket.id;
    optimizer::ProgressCallback onWorker = [relay, runId, progress = std::move(progress)](std::int64_t done,
                                                                                         std::int64_t total) {
        std::lock_guard lock(relay->mutex);
        if (relay->book == nullptr) return;
        RunBook* book = relay->book;
        book->m_calls.post([book, runId, progress, done, total] {
            // Checked on delivery, since the run may have been stopped or overtaken after the
            // post.
            if (book->reportsProgress(runId)) progress(done, total);
        });
    };
    // The ticket must come from begin with Kind::Optimizer and not have ended, so that the token
    // belongs to the stop source that stopOptimizers and newGeneration use.
    return m_services->optimize(std::move(request), m_optimizerRuns[ticket.id].stop.get_token(), std::move(onWorker));
}

}  // namespace hlm::app
