#pragma once
// Shared pieces of the assistant tests: a key store in memory whose answers the
// test sets, and a client wired to the loopback server with a key in place.
#include <QSettings>
#include <QTest>

#include <memory>
#include <optional>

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
