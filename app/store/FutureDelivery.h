#pragma once
// Hands the value of a std::future to a function on the GUI thread without
// blocking it: a worker of a pool waits for the future and posts the value to
// a CallQueue living on the GUI thread. Once the queue is gone nothing is
// delivered.
#include <QPointer>
#include <QRunnable>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/store/CallQueue.h"

namespace hlm::app {

//! The value of a finished future, or the text of the exception it held.
template <typename T>
struct Delivered {
    std::optional<T> value;
    QString error;
};

//! The value of a ready `future`, or the text of what it threw.
template <typename T>
Delivered<T> takeDelivered(std::future<T>& future) {
    Delivered<T> delivered;
    try {
        delivered.value.emplace(future.get());
    } catch (const std::exception& e) {
        delivered.error = QString::fromUtf8(e.what());
    } catch (...) {
        delivered.error = QStringLiteral("unknown failure");
    }
    return delivered;
}

//! The pool's task: waits for the future, then posts `done` with its value.
template <typename T, typename Done>
class FutureWaiter final : public QRunnable {
public:
    FutureWaiter(CallQueue& calls, std::future<T> future, std::shared_ptr<const std::atomic<bool>> cancelWait,
                 Done done)
        : m_calls(&calls), m_future(std::move(future)), m_cancelWait(std::move(cancelWait)), m_done(std::move(done)) {
        // Publishes the fields to the worker through a lock of ours (see run).
        std::lock_guard lock(m_handOver);
    }

    void run() override {
        std::lock_guard lock(m_handOver);
        using namespace std::chrono_literals;
        while (m_future.wait_for(50ms) != std::future_status::ready) {
            if (m_cancelWait->load()) return;  // the owner is going away: nothing is delivered
        }
        CallQueue* calls = m_calls.data();
        if (calls == nullptr) return;
        auto delivered = std::make_shared<Delivered<T>>(takeDelivered(m_future));
        calls->post([done = std::move(m_done), delivered]() mutable { done(std::move(*delivered)); });
    }

private:
    std::mutex m_handOver;
    QPointer<CallQueue> m_calls;
    std::future<T> m_future;
    std::shared_ptr<const std::atomic<bool>> m_cancelWait;
    Done m_done;
};

//! Waits on `pool` for `future`, then calls `done(Delivered<T>)` on the thread of
//! `calls`. The wait gives up when `*cancelWait` becomes true. The owner of
//! `pool` sets `*cancelWait` and waits for the pool before `calls` dies, so a
//! worker never posts to a destroyed queue.
template <typename T, typename Done>
void deliverWhenReady(QThreadPool& pool, CallQueue& calls, std::future<T> future,
                      std::shared_ptr<const std::atomic<bool>> cancelWait, Done done) {
    pool.start(new FutureWaiter<T, Done>(calls, std::move(future), std::move(cancelWait), std::move(done)));
}

}  // namespace hlm::app
