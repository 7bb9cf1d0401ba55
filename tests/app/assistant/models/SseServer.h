#pragma once
// A loopback HTTP server that replays scripted answers to the chat client, one
// per request, and records what each request carried. Nothing leaves the machine.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hlm::test {

//! One scripted answer: raw byte chunks written one after another, then an end.
struct ScriptedAnswer {
    enum class End { Close, Reset, Hang };
    QList<QByteArray> chunks;
    End end = End::Close;
    int chunkDelayMs = 5;
};

//! A request as the server received it.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers;  //!< lower-case names
    nlohmann::json body;
};

//! The head of a streamed answer.
inline QByteArray sseHead(int status = 200, const QByteArray& reason = "OK") {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
}

//! One "data: " event line pair.
inline QByteArray dataLine(const nlohmann::json& event) {
    return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n";
}

//! Events of a reply that says `text` in the given pieces and stops with `stopReason`.
inline QByteArray textReply(const QStringList& pieces, const char* stopReason = "end_turn", int outputTokens = 0) {
    QByteArray bytes = "event: message_start\n" + dataLine({{"type", "message_start"}, {"message", {{"usage", {{"input_tokens", 1}}}}}});
    bytes += dataLine({{"type", "content_block_start"}, {"index", 0}, {"content_block", {{"type", "text"}, {"text", ""}}}});
    for (const QString& piece : pieces) {
        bytes += dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"type", "text_delta"}, {"text", piece.toStdString()}}}});
    }
    bytes += dataLine({{"type", "message_delta"}, {"delta", {{"stop_reason", stopReason}}}, {"usage", {{"output_tokens", outputTokens}}}});
    return bytes + "data: [DONE]\n\n";
}

//! Events of a response that calls one tool at `index` with the input split into `pieces`.
inline QByteArray toolUseEvents(int index, const char* id, const char* name, const QStringList& pieces) {
    QByteArray bytes = dataLine(
        {{"type", "content_block_start"}, {"index", index}, {"content_block", {{"type", "tool_use"}, {"id", id}, {"name", name}}}});
    for (const QString& piece : pieces) {
        bytes += dataLine({{"type", "content_block_delta"},
                           {"index", index},
                           {"delta", {{"type", "input_json_delta"}, {"partial_json", piece.toStdString()}}}});
    }
    return bytes;
}

inline QByteArray toolStop() {
    return dataLine({{"type", "message_delta"}, {"delta", {{"stop_reason", "tool_use"}}}, {"usage", {{"output_tokens", 3}}}}) +
           "data: [DONE]\n\n";
}

class SseServer : public QObject {
public:
    SseServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                if (m_readBytesPerTick == 0) {
                    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
                    continue;
                }
                // A slow uplink: the socket holds at most one tick's bytes, so the
                // sender waits on the network while the server reads tick by tick.
                socket->setReadBufferSize(m_readBytesPerTick);
                auto* tick = new QTimer(socket);
                connect(tick, &QTimer::timeout, this, [this, socket] {
                    const bool carried = socket->bytesAvailable() > 0;
                    onData(socket);
                    if (!carried) return;
                    // The link's clock runs as it carries bytes, however late the machine ran the tick.
                    m_slowForMs += m_readTickMs;
                    if (m_onSlowRead) m_onSlowRead(m_readTickMs);
                });
                tick->start(m_readTickMs);
                m_ticks.push_back(tick);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/messages").arg(m_server.serverPort())); }

    //! Answers the next requests in order; a request beyond the script gets the last answer again.
    void script(std::vector<ScriptedAnswer> answers) { m_answers.assign(answers.begin(), answers.end()); }
    void answerAlways(ScriptedAnswer answer) { m_repeat = std::move(answer); }

    const std::vector<ReceivedRequest>& requests() const { return m_requests; }

    //! Ends the slow uplink: what the throttled connections still carry is read as it comes.
    void readAsItComes() {
        for (const QPointer<QTimer>& tick : m_ticks) {
            if (!tick) continue;
            tick->stop();
            auto* socket = static_cast<QTcpSocket*>(tick->parent());
            socket->setReadBufferSize(0);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            onData(socket);
        }
        m_ticks.clear();
    }

    //! How long the slow uplink has carried bytes [ms] by its own clock: one tick for each read
    //! of at most a tick's bytes, however late the machine ran the tick.
    qint64 slowReadingMs() const { return m_slowForMs; }

    //! Reads requests no faster than `bytes` every `ms` milliseconds (new connections); after
    //! each read, `onRead` learns the link time it took [ms].
    void throttleReading(qint64 bytes, int ms, std::function<void(int ms)> onRead = {}) {
        m_readBytesPerTick = bytes;
        m_readTickMs = ms;
        m_onSlowRead = std::move(onRead);
        // A receive window of a few of the loopback's 64 KB segments: a window smaller than a
        // segment opens too little to be announced, and the sender then waits on its zero-window
        // probes, whose back-off slows the uplink to a crawl.
        const int window = 4 * 64 * 1024;
        ::setsockopt(static_cast<int>(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    }

private:
    void onData(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        ReceivedRequest request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            request.headers[name] = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length") length = request.headers[name].toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length) return;
        const QByteArray body = buffer.mid(headEnd + 4, length);
        request.body = nlohmann::json::parse(body.toStdString(), nullptr, false);
        buffer.clear();
        m_requests.push_back(std::move(request));
        ScriptedAnswer answer = m_repeat;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        play(socket, answer, 0);
    }

    void play(QPointer<QTcpSocket> socket, const ScriptedAnswer& answer, int next) {
        if (!socket) return;
        if (next < answer.chunks.size()) {
            socket->write(answer.chunks[next]);
            socket->flush();
            QTimer::singleShot(answer.chunkDelayMs, this, [this, socket, answer, next] { play(socket, answer, next + 1); });
            return;
        }
        switch (answer.end) {
        case ScriptedAnswer::End::Close:
            socket->disconnectFromHost();
            break;
        case ScriptedAnswer::End::Reset:
            socket->abort();
            break;
        case ScriptedAnswer::End::Hang:
            break;
        }
    }

    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    std::deque<ScriptedAnswer> m_answers;
    ScriptedAnswer m_repeat;
    std::vector<ReceivedRequest> m_requests;
    qint64 m_readBytesPerTick = 0;
    int m_readTickMs = 0;
    std::vector<QPointer<QTimer>> m_ticks;
    std::function<void(int ms)> m_onSlowRead;
    qint64 m_slowForMs = 0;
};

}  // namespace hlm::test
