#pragma once
// Calls handed over from worker threads, run in order on the thread the queue
// lives on (the GUI thread). The calls pass through a std::mutex and the
// wake-up is a queued invocation by name, so nothing of ours crosses threads
// through Qt's internal locks, which the thread sanitizer cannot see.
#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

namespace hlm::app {

class CallQueue final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    //! From any thread while the queue lives: `call` runs later on the queue's thread.
    void post(std::function<void()> call);

private:
    Q_INVOKABLE void runPosted();

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_calls;
};

}  // namespace hlm::app
