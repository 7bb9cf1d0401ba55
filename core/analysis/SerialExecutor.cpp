/*
 * Hands queued jobs to one worker thread over a mutex-guarded deque; destruction drains the queue
 * before joining.
 */
#include "core/analysis/SerialExecutor.h"

namespace hlm::analysis {

// m_worker is declared last, so the thread starts with the mutex and queue already built.
SerialExecutor::SerialExecutor() : m_worker([this] { loop(); }) {}

SerialExecutor::~SerialExecutor() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void SerialExecutor::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SerialExecutor::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) return;  // stopping and drained
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Run without the lock, so a job can enqueue another without deadlock.
        job();
    }
}

}  // namespace hlm::analysis
