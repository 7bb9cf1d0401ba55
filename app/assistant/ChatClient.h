#pragma once
// The assistant's client of the Messages API: the conversation, the running
// turns and the session's token counts. A turn appends the user's message and
// an empty assistant message, streams the reply into it, runs the tool calls
// the model makes through the installed executor and sends their results back
// (at most kMaxFollowUps follow-ups), and ends with the message finished or an
// error line. Requests go over HTTPS only, follow no redirects and never
// ignore TLS errors; nothing of a request is logged.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/assistant/ChatMessage.h"
#include "app/assistant/ChatRequest.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace hlm::app::assistant {

class ApiKeyStorage;
struct Turn;

//! Times a turn's silence: started again at each sign of life in either direction and
//! stopped when the response ends, it emits expired once its interval passes with no new
//! start. The program's runs on the wall clock; a test hands in timers on a clock it
//! advances itself, so a loaded machine does not decide what the test sees.
class SilenceTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;

signals:
    void expired();
};

class ChatClient : public QObject {
    Q_OBJECT
public:
    //! Carries out one tool call and hands its answer to `done` (on the GUI thread, once).
    using ToolDone = std::function<void(const QString& answer)>;
    using ToolExecutor = std::function<void(const QString& name, const nlohmann::json& input, ToolDone done)>;
    //! Makes a turn's silence timer, owned by `parent`.
    using SilenceTimerFactory = std::function<SilenceTimer*(QObject* parent)>;

    explicit ChatClient(ApiKeyStorage& keys, QObject* parent = nullptr);
    ~ChatClient() override;

    //! @name Conversation and state
    //! @{
    const std::vector<ChatMessage>& messages() const { return m_messages; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    std::int64_t sessionInputTokens() const { return m_inputTokens; }
    std::int64_t sessionCachedTokens() const { return m_cachedTokens; }
    std::int64_t sessionOutputTokens() const { return m_outputTokens; }
    //! Whether a key is stored (spaces and tabs around it do not count).
    bool hasAPIKey() const;
    //! @}

    //! Starts a turn; every failure ends up in the conversation and errorMessage.
    void sendChat(const QString& text, const QString& systemPrompt, const std::optional<QString>& displayText = {},
                  const TurnAttachments& attachments = {});
    //! Empties the conversation, the error and the counters; running turns go on.
    void clear();
    //! Ends every running turn at once: the replies keep what arrived so far.
    void stop();

    //! The executor stays installed for later turns until it is replaced.
    void setToolExecutor(ToolExecutor executor) { m_toolExecutor = std::move(executor); }
    //! A failure outside a turn (the window capture) for the panel's error line.
    void setErrorMessage(const std::optional<QString>& text);
    //! The stored key changed: views that show the key state redraw.
    void announceKeyChange() { emit keyStateChanged(); }

    //! The model the next request uses, from the deep-model setting.
    static QString currentModelId();

    //! @name For tests only
    //! @{
    //! Sends to a loopback http address instead of the service; false (and
    //! nothing changes) for any other address.
    bool setLoopbackEndpointForTests(const QUrl& url);
    void setTimeoutForTests(int milliseconds) { m_timeoutMs = milliseconds; }
    //! Turns started later time their silence on the test's timers.
    void setSilenceTimersForTests(SilenceTimerFactory makeTimer) { m_makeSilenceTimer = std::move(makeTimer); }
    //! @}

signals:
    //! A message was added or removed, or the list was emptied.
    void messagesChanged();
    //! The text or streaming flag of one message changed.
    void messageUpdated(const QUuid& id);
    void loadingChanged(bool loading);
    void errorMessageChanged();
    void tokensChanged();
    void keyStateChanged();

private:
    void startRequest(Turn& turn);
    void onReadyRead(std::uint64_t turnId);
    void onFinished(std::uint64_t turnId);
    void restartTimeout(std::uint64_t turnId);
    void onTimeout(std::uint64_t turnId);
    void readLines(Turn& turn, const std::vector<QByteArray>& lines);
    void endResponse(Turn& turn);
    void runNextTool(std::uint64_t turnId);
    //! Answers each call past kMaxToolCallsPerReply with the refusal, unrun, and notes them in the bubble.
    void refuseCallsPastTheBound(Turn& turn);
    void afterToolRound(Turn& turn);
    void finishTurn(std::uint64_t turnId);
    void failTurn(std::uint64_t turnId, const QString& description);
    void dropReply(Turn& turn);

    void setMessageText(const QUuid& id, const QString& text, std::optional<bool> streaming = {});
    //! Appends a streamed piece to the message: amortised constant work per
    //! piece, where setting the whole text again would copy it every time.
    void appendMessageText(const QUuid& id, const QString& piece);
    //! The message ends a failed turn: its bubble offers nothing to apply.
    void markFailed(const QUuid& id);
    void setLoading(bool loading);
    void addTokens(std::int64_t input, std::int64_t cached, std::int64_t output);

    ApiKeyStorage& m_keys;
    QNetworkAccessManager* m_network;
    QUrl m_endpoint;
    int m_timeoutMs;
    SilenceTimerFactory m_makeSilenceTimer;

    std::vector<ChatMessage> m_messages;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::int64_t m_inputTokens = 0;
    std::int64_t m_cachedTokens = 0;
    std::int64_t m_outputTokens = 0;
    ToolExecutor m_toolExecutor;

    std::uint64_t m_nextTurnId = 1;
    std::map<std::uint64_t, std::unique_ptr<Turn>> m_turns;
};

}  // namespace hlm::app::assistant
