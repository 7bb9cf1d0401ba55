#pragma once
// Hands the value of a std::future to a function on the GUI thread without
// blocking it: a thread of ours waits for the future and posts the value to a
// CallQueue living on the GUI thread. The waiters are plain std::jthreads that
// their owner stops and joins before the queue dies, so a waiter never posts to
// a destroyed queue and every hand-over is visible to the thread sanitizer.
#include <QString>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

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

//! The threads waiting for futures on behalf of one owner, all used from the
//! owner's thread. Destroying it stops the waits (nothing more is delivered)
//! and joins every waiter.
class FutureWaiters {
public:
    FutureWaiters() = default;
    FutureWaiters(const FutureWaiters&) = delete;
    FutureWaiters& operator=(const FutureWaiters&) = delete;
    ~FutureWaiters() {
        for (Waiter& waiter : m_waiters) waiter.thread.request_stop();
    }  // the jthreads join here, after all were asked to stop

    //! Waits for `future` on a thread of its own, then calls `done(Delivered<T>)`
    //! on the thread of `calls`, which must outlive this object.
    template <typename T, typename Done>
    void deliverWhenReady(CallQueue& calls, std::future<T> future, Done done) {
        joinFinished();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::jthread thread([&calls, future = std::move(future), done = std::move(done),
                             finished](std::stop_token stop) mutable {
            using namespace std::chrono_literals;
            while (future.wait_for(50ms) != std::future_status::ready) {
                if (stop.stop_requested()) return;  // the owner is going away: nothing is delivered
            }
            auto delivered = std::make_shared<Delivered<T>>(takeDelivered(future));
            calls.post([done = std::move(done), delivered]() mutable { done(std::move(*delivered)); });
            finished->store(true);
        });
        m_waiters.push_back({std::move(thread), std::move(finished)});
    }

private:
    struct Waiter {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    //! Joins the waiters that have posted, so the list stays as long as the runs in flight.
    void joinFinished() {
        std::erase_if(m_waiters, [](const Waiter& waiter) { return waiter.finished->load(); });
    }

    std::vector<Waiter> m_waiters;
};

}  // namespace hlm::app
