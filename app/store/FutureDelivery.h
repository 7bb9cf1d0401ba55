#pragma once
// Hands the value of a std::future to a function on the GUI thread without
// blocking it: a worker of a pool waits for the future, and the value travels
// back through a QFuture continuation bound to a context object. Once the
// context is gone nothing is delivered.
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace hlm::app {

//! The value of a finished future, or the text of the exception it held.
template <typename T>
struct Delivered {
    std::optional<T> value;
    QString error;
};

//! Waits on `pool` for `future`, then calls `done(Delivered<T>)` on the thread of
//! `context`. The wait gives up when `*cancelWait` becomes true (shutdown).
template <typename T, typename Done>
void deliverWhenReady(QThreadPool& pool, QObject* context, std::future<T> future,
                      std::shared_ptr<const std::atomic<bool>> cancelWait, Done done) {
    auto promise = std::make_shared<QPromise<Delivered<T>>>();
    promise->start();
    promise->future().then(context, [done = std::move(done)](QFuture<Delivered<T>> f) mutable {
        if (f.resultCount() > 0) done(f.takeResult());
    });
    auto shared = std::make_shared<std::future<T>>(std::move(future));
    pool.start([promise, shared, cancelWait] {
        using namespace std::chrono_literals;
        while (shared->wait_for(50ms) != std::future_status::ready) {
            if (cancelWait->load()) return;  // the promise dies unfinished: nothing is delivered
        }
        Delivered<T> delivered;
        try {
            delivered.value.emplace(shared->get());
        } catch (const std::exception& e) {
            delivered.error = QString::fromUtf8(e.what());
        } catch (...) {
            delivered.error = QStringLiteral("unknown failure");
        }
        promise->addResult(std::move(delivered));
        promise->finish();
    });
}

}  // namespace hlm::app
