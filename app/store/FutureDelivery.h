#pragma once
// Hands the value of a std::future to a function on the GUI thread without
// blocking it: a worker of a pool waits for the future and posts the value to
// the context object's thread as a queued call. Once the context is gone
// nothing is delivered.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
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

//! Waits on `pool` for `future`, then calls `done(Delivered<T>)` on the thread of
//! `context`. The wait gives up when `*cancelWait` becomes true. The owner of
//! `pool` sets `*cancelWait` and waits for the pool before `context` dies, so a
//! worker never posts to a destroyed object; a call already posted is dropped
//! with the context (the QPointer check, and Qt removes its posted events).
template <typename T, typename Done>
void deliverWhenReady(QThreadPool& pool, QObject* context, std::future<T> future,
                      std::shared_ptr<const std::atomic<bool>> cancelWait, Done done) {
    auto shared = std::make_shared<std::future<T>>(std::move(future));
    auto handler = std::make_shared<Done>(std::move(done));
    pool.start([guard = QPointer<QObject>(context), context, shared, cancelWait, handler] {
        using namespace std::chrono_literals;
        while (shared->wait_for(50ms) != std::future_status::ready) {
            if (cancelWait->load()) return;
        }
        auto delivered = std::make_shared<Delivered<T>>(takeDelivered(*shared));
        QMetaObject::invokeMethod(
            context,
            [guard, handler, delivered] {
                if (guard) (*handler)(std::move(*delivered));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace hlm::app
