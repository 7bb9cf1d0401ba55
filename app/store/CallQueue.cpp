#include "app/store/CallQueue.h"

#include <QMetaObject>

namespace hlm::app {

void CallQueue::post(std::function<void()> call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
    // Posted under the lock: two threads' wake-ups go through Qt's event list one
    // after the other in a way the sanitizer sees (it cannot see Qt's own locks).
    // runPosted takes the lock outside Qt's, so the order of the two never inverts.
    QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
}

void CallQueue::runPosted() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
    }
    // A call may post again; that lands in the next round.
    for (auto& call : calls) call();
}

}  // namespace hlm::app
