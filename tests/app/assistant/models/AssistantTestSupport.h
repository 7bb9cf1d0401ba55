#pragma once
// Shared pieces of the assistant tests: a key store in memory whose answers the
// test sets, and a client wired to the loopback server with a key in place.
#include <QPointer>
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ChatClient.h"
#include "app/assistant/models/SseServer.h"

namespace hlm::test {

//! The system key store's one item, in memory; writes can be made to fail.
class FakeSecretStore final : public app::assistant::SecretStore {
public:
    std::optional<QByteArray> item;
    bool refuseWrites = false;
    bool available = true;
    int reads = 0;
    int writes = 0;

    std::optional<QByteArray> read() override {
        ++reads;
        return item;
    }
    bool write(const QByteArray& secret) override {
        ++writes;
        if (refuseWrites) return false;
        item = secret;
        return true;
    }
    bool remove() override {
        if (refuseWrites) return false;
        item.reset();
        return true;
    }
    bool isAvailable() override { return available; }
};

//! A clock the test advances: the silence timers it makes expire only as it moves.
class ManualClock {
public:
    app::assistant::ChatClient::SilenceTimerFactory timers() {
        return [this](QObject* parent) {
            auto* timer = new Timer(*this, parent);
            m_timers.emplace_back(timer);
            return timer;
        };
    }

    void advance(qint64 milliseconds) {
        m_nowMs += milliseconds;
        for (const QPointer<Timer>& timer : std::vector(m_timers))
            if (timer && timer->deadlineMs && *timer->deadlineMs <= m_nowMs) timer->expire();
    }

    qint64 nowMs() const { return m_nowMs; }

private:
    class Timer final : public app::assistant::SilenceTimer {
    public:
        Timer(const ManualClock& clock, QObject* parent) : SilenceTimer(parent), m_clock(clock) {}
        void start(int milliseconds) override { deadlineMs = m_clock.nowMs() + milliseconds; }
        void stop() override { deadlineMs.reset(); }
        void expire() {
            deadlineMs.reset();
            emit expired();
        }
        std::optional<qint64> deadlineMs;

    private:
        const ManualClock& m_clock;
    };

    qint64 m_nowMs = 0;
    std::vector<QPointer<Timer>> m_timers;
};

//! A client with a key, talking to a loopback server; settings start empty.
struct ClientOnLoopback {
    FakeSecretStore secrets;
    app::assistant::ApiKeyStorage keys{secrets};
    SseServer server;
    app::assistant::ChatClient client{keys};

    explicit ClientOnLoopback(const QByteArray& key = "sk-test-key") {
        QSettings().clear();
        secrets.item = key;
        client.setLoopbackEndpointForTests(server.url());
    }

    //! Waits until the client is idle (the turn ended).
    bool waitIdle(int timeoutMs = 5000) {
        return QTest::qWaitFor([this] { return !client.isLoading(); }, timeoutMs);
    }

    const app::assistant::ChatMessage& last() const { return client.messages().back(); }
};

}  // namespace hlm::test
