#include "app/store/CallQueue.h"

#include <QMetaObject>

namespace hlm::app {

void CallQueue::post(std::function<void()> call) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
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
