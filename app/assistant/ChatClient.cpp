/*
 * Runs a chat turn from the user's text to the final reply: it posts the conversation, reads the
 * streamed answer line by line, runs the tools asked for and posts their results, until a reply
 * needs no tools or the follow-up limit is reached. sendChat puts a Turn in m_turns; network,
 * timer and tool callbacks carry its id and look it up again, so one that comes after the turn
 * ended does nothing. finishTurn, failTurn and stop take the turn out of the map, so a Turn
 * reference must not be used after a call that may reach them.
 */
#include "app/assistant/ChatClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <span>

#include "app/assistant/ApiKeyStorage.h"
#include "app/assistant/AssistantConstants.h"
#include "app/assistant/PanelTexts.h"
#include "app/assistant/StreamParser.h"
#include "app/assistant/ToolAnswers.h"
#include "app/assistant/ToolDefinitions.h"
#include "core/util/Format.h"

namespace hlm::app::assistant {

using nlohmann::json;

//! The state of one user turn, kept until it ends.
struct Turn {
    std::uint64_t id = 0;
    // Id of the assistant message the reply is written to. It is an id because clear() can empty
    // the message list while the turn runs.
    QUuid target;
    QString systemPrompt;
    // The bubble's text over the whole turn: the text of each response and the tool lines between
    // them.
    QString turnText;
    //! The reply text reached kMaxReplyChars: further text is dropped.
    bool textCut = false;
    // The conversation as posted; every tool round adds the assistant's calls and then their
    // results.
    json apiMessages = json::array();
    int followUps = 0;

    // The response being read.
    QPointer<QNetworkReply> reply;
    // Made with the first request and reused by the follow-ups. The client is its parent; the
    // functions that end a turn release it.
    SilenceTimer* timer = nullptr;
    bool timedOut = false;
    QByteArray errorBody;
    StreamLineSplitter splitter;
    ResponseState response;

    // The tool round under way.
    std::vector<ToolCall> calls;
    // Index of the call whose answer is awaited; it moves on only when that answer is recorded.
    std::size_t nextCall = 0;
    json results = json::array();
};

namespace {

constexpr const char* kNoKeyText = "No API key — click the ⚙ key icon to enter your Anthropic API key.";

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// None while no response header has arrived, for example when the connection failed.
std::optional<int> httpStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    return status.toInt();
}

//! The only address besides the service a request may go to: a test's loopback server.
bool isLoopbackHttp(const QUrl& url) {
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

//! The program's silence timer: the wall clock.
class WallClockSilenceTimer final : public SilenceTimer {
public:
    explicit WallClockSilenceTimer(QObject* parent) : SilenceTimer(parent), m_timer(new QTimer(this)) {
        // Starting a running QTimer begins its interval anew, so a single shot fires only after a
        // full interval without a restart.
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &SilenceTimer::expired);
    }
    void start(int milliseconds) override { m_timer->start(milliseconds); }
    void stop() override { m_timer->stop(); }

private:
    QTimer* m_timer;
};

}  // namespace

ChatClient::ChatClient(ApiKeyStorage& keys, QObject* parent)
    : QObject(parent),
      m_keys(keys),
      m_network(new QNetworkAccessManager(this)),
      m_endpoint(QString::fromLatin1(kMessagesEndpoint)),
      m_timeoutMs(kRequestTimeoutMs),
      m_makeSilenceTimer([](QObject* parent) { return new WallClockSilenceTimer(parent); }) {
    // A redirect is not followed, so the key header does not travel on to another host. The 3xx
    // status fails the turn like any other status than 200.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ChatClient::~ChatClient() {
    // abort() emits finished at once; dropReply disconnects first, so no slot runs on a client
    // being destroyed.
    for (auto& [id, turn] : m_turns) dropReply(*turn);
}

bool ChatClient::hasAPIKey() const { return m_keys.hasAPIKey(); }

QString ChatClient::currentModelId() {
    return QString::fromLatin1(QSettings().value(kDeepModelSettingsKey, false).toBool() ? kDeepModelId
                                                                                        : kDefaultModelId);
}

bool ChatClient::setLoopbackEndpointForTests(const QUrl& url) {
    if (!isLoopbackHttp(url)) return false;
    m_endpoint = url;
    return true;
}

void ChatClient::sendChat(const QString& text, const QString& systemPrompt, const std::optional<QString>& displayText,
                          const TurnAttachments& attachments) {
    if (!hasAPIKey()) {
        setErrorMessage(QString::fromUtf8(kNoKeyText));
        return;
    }
    setErrorMessage(std::nullopt);
    m_messages.push_back({.role = ChatMessage::Role::User, .content = text, .displayContent = displayText.value_or(text)});
    m_messages.push_back({.role = ChatMessage::Role::Assistant, .isStreaming = true});
    emit messagesChanged();
    setLoading(true);

    auto turn = std::make_unique<Turn>();
    turn->id = m_nextTurnId++;
    turn->target = m_messages.back().id;
    turn->systemPrompt = systemPrompt;
    // Leaves out the two messages just added: with 6 before, the list holds 8 and the span 6. The
    // new question goes in below through userTurn, with its attachments, and the empty reply is
    // not sent.
    const std::span<const ChatMessage> earlier(m_messages.data(), m_messages.size() - 2);
    turn->apiMessages = historyWindow(earlier, kMaxHistoryMessages);
    turn->apiMessages.push_back(userTurn(text, attachments));
    // Taken before the move: the Turn stays at its address when the map takes over the pointer.
    Turn& started = *turn;
    m_turns.emplace(turn->id, std::move(turn));
    // Must stay last: startRequest can fail the turn and destroy it.
    startRequest(started);
}

void ChatClient::startRequest(Turn& turn) {
    const QString key = m_keys.loadAPIKey();
    // saveAPIKey refuses such a key, but one read from the key store or the old settings value has
    // not passed that check.
    if (hasControlCharacter(key)) {
        failTurn(turn.id, QStringLiteral("The stored API key contains a control character; enter the key again."));
        return;
    }
    if (m_endpoint.scheme() != QLatin1String("https") && !isLoopbackHttp(m_endpoint)) {
        failTurn(turn.id, QStringLiteral("Requests go over HTTPS only."));
        return;
    }
    // Only the state of one response is reset. turnText, textCut and followUps belong to the turn
    // and carry on into a follow-up.
    turn.response = {};
    turn.splitter = {};
    turn.timedOut = false;
    turn.errorBody.clear();

    QNetworkRequest request(m_endpoint);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("x-api-key", key.toUtf8());
    request.setRawHeader("anthropic-version", kApiVersion);
    // The model is read for each request, so a switch changed during a turn applies from its next
    // follow-up.
    const json body = requestBody(currentModelId(), turn.systemPrompt, toolDefinitions(), turn.apiMessages);
    QNetworkReply* reply = m_network->post(request, toJsonBytes(body));
    turn.reply = reply;
    const std::uint64_t id = turn.id;
    connect(reply, &QNetworkReply::readyRead, this, [this, id] { onReadyRead(id); });
    // The time-out counts silence in either direction: a large attachment on a
    // slow uplink keeps the request alive for as long as it is being sent.
    connect(reply, &QNetworkReply::uploadProgress, this, [this, id](qint64 sent, qint64) {
        if (sent > 0) restartTimeout(id);
    });
    connect(reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    // Connected once per turn: connecting again for each follow-up would call onTimeout several
    // times for one expiry.
    if (turn.timer == nullptr) {
        turn.timer = m_makeSilenceTimer(this);
        connect(turn.timer, &SilenceTimer::expired, this, [this, id] { onTimeout(id); });
    }
    turn.timer->start(m_timeoutMs);
}

void ChatClient::restartTimeout(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    // Between a response and its follow-up there is no reply, so the time a tool takes does not
    // count as silence.
    if (it != m_turns.end() && it->second->reply && it->second->timer) it->second->timer->start(m_timeoutMs);
}

void ChatClient::onTimeout(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end() || !it->second->reply) return;
    // Set before abort(), which can run onFinished before it returns; otherwise the user would
    // read the text of a cancelled request instead of the time-out.
    it->second->timedOut = true;
    it->second->reply->abort();  // finished follows and reports the time-out
}

void ChatClient::onReadyRead(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end() || !it->second->reply) return;
    Turn& turn = *it->second;
    QNetworkReply& reply = *turn.reply;
    turn.timer->start(m_timeoutMs);
    const std::optional<int> status = httpStatus(reply);
    // An error body is not a stream, so it is collected for onFinished instead of going through
    // the splitter.
    if (status && *status != 200) {
        const QByteArray bytes = reply.readAll();
        // With 65,000 bytes held, 536 more fit below the limit of 65,536; what comes after is read
        // and dropped.
        const qsizetype room = static_cast<qsizetype>(kMaxErrorBodyBytes) - turn.errorBody.size();
        if (room > 0) turn.errorBody.append(bytes.left(room));
        return;
    }
    const std::vector<QByteArray> lines = turn.splitter.feed(reply.readAll());
    if (turn.splitter.overflowed()) {
        failTurn(turnId, QStringLiteral("The reply stream broke: one line exceeded the size limit."));
        return;
    }
    readLines(turn, lines);
}

void ChatClient::readLines(Turn& turn, const std::vector<QByteArray>& lines) {
    const std::uint64_t id = turn.id;
    for (const QByteArray& line : lines) {
        const StreamLineEffect effect =
            readStreamLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), turn.response);
        // addTokens signals on every call, so lines without counts are kept from it.
        if (effect.inputTokens != 0 || effect.cachedTokens != 0) addTokens(effect.inputTokens, effect.cachedTokens, 0);
        switch (effect.kind) {
        case StreamLineEffect::Kind::None:
            break;
        case StreamLineEffect::Kind::Text: {
            // Lines are still read after the cut, as tool calls, token counts and the end of the
            // response come in them.
            if (turn.textCut) break;
            // The limit is measured on turnText, so tool lines and earlier responses of the turn
            // use up the same room.
            const ReplyPiece piece = boundedReplyPiece(turn.turnText.size(), fromUtf8(effect.text));
            turn.textCut = piece.cut;
            turn.turnText += piece.text;
            appendMessageText(turn.target, piece.text);
            break;
        }
        case StreamLineEffect::Kind::Done:
            // The turn may be destroyed in here, so the loop is left at once and the lines after
            // this one are dropped.
            endResponse(turn);
            return;
        case StreamLineEffect::Kind::ServiceError:
            failTurn(id, fromUtf8(effect.text));
            return;
        }
    }
}

void ChatClient::onFinished(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end() || !it->second->reply) return;
    Turn& turn = *it->second;
    QNetworkReply& reply = *turn.reply;
    turn.timer->stop();
    const std::optional<int> status = httpStatus(reply);
    // Checked before error(), because Qt reports HTTP error statuses there too, and the service's
    // body and retry-after header explain more than Qt's text.
    if (status && *status != 200) {
        QByteArray body = turn.errorBody + reply.readAll();
        // Needed again although onReadyRead has a limit: the bytes read just now come on top of
        // those already held.
        body.truncate(static_cast<qsizetype>(kMaxErrorBodyBytes));
        body.replace("\r", "").replace("\n", "");
        const QByteArray retryAfter = reply.rawHeader("retry-after");
        failTurn(turnId, fromUtf8(httpErrorDescription(*status, std::string_view(body.constData(), body.size()),
                                                       std::string_view(retryAfter.constData(), retryAfter.size()))));
        return;
    }
    if (reply.error() != QNetworkReply::NoError) {
        failTurn(turnId, turn.timedOut ? QStringLiteral("The request timed out: nothing was sent or received for ") +
                                             QString::fromStdString(util::format("{:g}", m_timeoutMs / 1000.0)) +
                                             QStringLiteral(" s.")
                                       : reply.errorString());
        return;
    }
    std::vector<QByteArray> lines = turn.splitter.feed(reply.readAll());
    // The last line may lack its line end; finish() hands over what the splitter still holds.
    if (auto rest = turn.splitter.finish()) lines.push_back(*rest);
    if (turn.splitter.overflowed()) {
        failTurn(turnId, QStringLiteral("The reply stream broke: one line exceeded the size limit."));
        return;
    }
    readLines(turn, lines);
    // A stream that ends without "[DONE]" ends the response all the same; after
    // "[DONE]" or a failure the reply is already dropped.
    const auto still = m_turns.find(turnId);
    // readLines may have destroyed the turn, so it is looked up by id. The reply itself is still
    // there to compare with, since dropReply only schedules its deletion.
    if (still != m_turns.end() && still->second->reply == &reply) endResponse(*still->second);
}

// Lets go of the turn's reply and stops its timer. The pointer is cleared and the signals
// disconnected before abort(), whose finished signal would otherwise enter onFinished. Deletion is
// deferred because this often runs inside one of the reply's own signals. A second call finds no
// reply and only stops the timer.
void ChatClient::dropReply(Turn& turn) {
    if (turn.timer) turn.timer->stop();
    if (QNetworkReply* reply = turn.reply) {
        turn.reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ChatClient::endResponse(Turn& turn) {
    dropReply(turn);
    addTokens(0, 0, turn.response.outputTokens);
    // Without an executor the reply ends the turn even if it asks for tools.
    const bool toolRound =
        turn.response.stopReason == "tool_use" && !turn.response.toolBlocks.empty() && m_toolExecutor;
    if (!toolRound) {
        // A reply that stopped short says so: it must not read as the whole answer.
        if (const std::optional<std::string> reason = cutOffReason(turn.response)) {
            if (!turn.turnText.isEmpty()) turn.turnText += QStringLiteral("\n\n");
            turn.turnText += QStringLiteral("(reply cut off — ") + fromUtf8(*reason) + QStringLiteral(")");
        }
        finishTurn(turn.id);
        return;
    }
    turn.calls = toolCalls(turn.response);
    // The service matches each tool result to a call by id, so the entry with the calls must come
    // before the results that afterToolRound adds.
    turn.apiMessages.push_back(assistantToolUseEntry(turn.response.responseText, turn.calls));
    turn.nextCall = 0;
    turn.results = json::array();
    const std::uint64_t id = turn.id;
    // Queued, so that the network slot returns before a tool runs. The turn may be stopped in
    // between, hence the id.
    QMetaObject::invokeMethod(this, [this, id] { runNextTool(id); }, Qt::QueuedConnection);
}

void ChatClient::runNextTool(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end()) return;
    Turn& turn = *it->second;
    // Of 40 calls, 0 to 31 run one after another; at nextCall 32 the other 8 are refused together
    // and the round ends.
    if (turn.nextCall == std::min(turn.calls.size(), kMaxToolCallsPerReply)) {
        refuseCallsPastTheBound(turn);
        afterToolRound(turn);
        return;
    }
    const ToolCall& call = turn.calls[turn.nextCall];
    turn.turnText += QStringLiteral("\n\n\u2699\uFE0E ") + fromUtf8(call.name) + QStringLiteral("\u2026");
    setMessageText(turn.target, turn.turnText);
    const std::size_t index = turn.nextCall;
    // A tool may answer after the client is gone; the guarded pointer is then null and the answer
    // is dropped.
    QPointer<ChatClient> self(this);
    ToolDone done = [self, turnId, index](const QString& answer) {
        if (!self) return;
        // Queued, so a tool that answers at once does not nest the next call inside this one, and
        // `call` is not used after its turn is gone.
        QMetaObject::invokeMethod(
            self.data(),
            [self, turnId, index, answer] {
                const auto found = self->m_turns.find(turnId);
                // Drops an answer after the turn ended and a repeated one within the round: once
                // call 3 is answered nextCall is 4, so index 3 no longer matches.
                if (found == self->m_turns.end() || found->second->nextCall != index) return;
                Turn& t = *found->second;
                t.turnText += QStringLiteral(" \u2713");
                self->setMessageText(t.target, t.turnText);
                t.results.push_back({{"type", "tool_result"},
                                     {"tool_use_id", t.calls[index].id},
                                     {"content", answer.toStdString()}});
                ++t.nextCall;
                self->runNextTool(turnId);
            },
            Qt::QueuedConnection);
    };
    // Arguments that could not be read do not reach the tool; the model gets the reason as the
    // call's answer and can call again.
    if (!call.inputError.empty()) {
        done(fromUtf8(unreadToolInputAnswer(call.inputError)));
    } else if (m_toolExecutor) {
        m_toolExecutor(fromUtf8(call.name), call.input, std::move(done));
    } else {
        done(QStringLiteral("Unknown tool: ") + fromUtf8(call.name));
    }
}

void ChatClient::refuseCallsPastTheBound(Turn& turn) {
    // Each call has its answer, as the service requires; the bubble gets one line for all of them.
    if (turn.calls.size() <= kMaxToolCallsPerReply) return;
    const std::string answer = callPastTheBoundAnswer(kMaxToolCallsPerReply);
    for (std::size_t i = kMaxToolCallsPerReply; i < turn.calls.size(); ++i)
        turn.results.push_back({{"type", "tool_result"}, {"tool_use_id", turn.calls[i].id}, {"content", answer}});
    turn.turnText += QString::fromStdString(util::format("\n\n({} further tool calls refused: at most {} per reply)",
                                                         turn.calls.size() - kMaxToolCallsPerReply,
                                                         kMaxToolCallsPerReply));
}

void ChatClient::afterToolRound(Turn& turn) {
    // The results of the whole round go back in one user message.
    turn.apiMessages.push_back({{"role", "user"}, {"content", turn.results}});
    turn.turnText += QStringLiteral("\n\n");
    setMessageText(turn.target, turn.turnText);
    // A turn makes at most 5 requests, the first and 4 follow-ups. The tools of a fifth round
    // still run, but their results are not sent and the turn ends with the text so far.
    if (turn.followUps == kMaxFollowUps) {
        finishTurn(turn.id);
        return;
    }
    ++turn.followUps;
    startRequest(turn);
}

void ChatClient::finishTurn(std::uint64_t turnId) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end()) return;
    // Taken out of the map before any signal goes out, so a slot that calls back into the client
    // finds no such turn. The Turn lives until this function returns.
    const std::unique_ptr<Turn> turn = std::move(it->second);
    m_turns.erase(it);
    dropReply(*turn);
    if (turn->timer) turn->timer->deleteLater();
    // The false ends the message's streaming state; a turn without text gets a placeholder instead
    // of an empty bubble.
    setMessageText(turn->target, turn->turnText.isEmpty() ? QStringLiteral("(no response)") : turn->turnText, false);
    setLoading(false);
}

void ChatClient::failTurn(std::uint64_t turnId, const QString& description) {
    const auto it = m_turns.find(turnId);
    if (it == m_turns.end()) return;
    const std::unique_ptr<Turn> turn = std::move(it->second);
    m_turns.erase(it);
    dropReply(*turn);
    // Deferred, because a time-out leads here from inside the timer's own signal.
    if (turn->timer) turn->timer->deleteLater();
    // Text received before the failure stays in the bubble, with the error below it.
    QString text = turn->turnText;
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += QStringLiteral("Error: ") + description;
    setErrorMessage(description);
    setMessageText(turn->target, text, false);
    markFailed(turn->target);
    setLoading(false);
}

void ChatClient::stop() {
    // The loop runs over a local map, so slots reached by its signals cannot change what it walks
    // through. clear() then gives the moved-from member a definite empty state.
    auto turns = std::move(m_turns);
    m_turns.clear();
    for (auto& [id, turn] : turns) {
        dropReply(*turn);
        if (turn->timer) turn->timer->deleteLater();
        const QString text = turn->turnText.isEmpty() ? QStringLiteral("(stopped)")
                                                      : turn->turnText + QStringLiteral("\n\n(stopped)");
        setMessageText(turn->target, text, false);
    }
    if (!turns.empty()) setLoading(false);
}

// Does not end running turns, which is what stop() does. A turn still under way no longer finds
// its message, so its later text is dropped, while its tokens count towards the new totals.
void ChatClient::clear() {
    m_messages.clear();
    emit messagesChanged();
    setErrorMessage(std::nullopt);
    m_inputTokens = m_cachedTokens = m_outputTokens = 0;
    emit tokensChanged();
}

void ChatClient::setErrorMessage(const std::optional<QString>& text) {
    if (text == m_errorMessage) return;
    m_errorMessage = text;
    emit errorMessageChanged();
}

// Replaces the whole text. An empty `streaming` leaves the flag as it is, which the tool lines use
// in the middle of a turn.
void ChatClient::setMessageText(const QUuid& id, const QString& text, std::optional<bool> streaming) {
    for (ChatMessage& m : m_messages) {
        if (m.id != id) continue;
        m.content = text;
        m.displayContent = text;
        if (streaming) m.isStreaming = *streaming;
        // Return follows at once, since a slot may change m_messages and leave the loop's
        // reference invalid.
        emit messageUpdated(id);
        return;
    }
}

// For streamed pieces: it adds to the text in place, where setMessageText would copy the whole
// reply for each piece.
void ChatClient::appendMessageText(const QUuid& id, const QString& piece) {
    for (ChatMessage& m : m_messages) {
        if (m.id != id) continue;
        m.content += piece;
        m.displayContent += piece;
        emit messageUpdated(id);
        return;
    }
}

void ChatClient::markFailed(const QUuid& id) {
    for (ChatMessage& m : m_messages) {
        // A message already marked sends no second update.
        if (m.id != id || m.isError) continue;
        m.isError = true;
        emit messageUpdated(id);
        return;
    }
}

void ChatClient::setLoading(bool loading) {
    if (loading == m_isLoading) return;
    m_isLoading = loading;
    emit loadingChanged(loading);
}

void ChatClient::addTokens(std::int64_t input, std::int64_t cached, std::int64_t output) {
    m_inputTokens = saturatingAdd(m_inputTokens, input);
    m_cachedTokens = saturatingAdd(m_cachedTokens, cached);
    m_outputTokens = saturatingAdd(m_outputTokens, output);
    emit tokensChanged();
}

}  // namespace hlm::app::assistant
