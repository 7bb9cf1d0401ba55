// The chat client against a loopback server replaying recorded streams: text,
// usage, tool rounds, the follow-up cap and every way a turn can fail.
#include <gtest/gtest.h>

#include <algorithm>

#include <QNetworkReply>
#include <QSettings>
#include <QTest>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ChatClient.h"
#include "app/assistant/ChatRequest.h"
#include "app/assistant/PanelTexts.h"
#include "app/assistant/StreamParser.h"
#include "app/assistant/ToolAnswers.h"
#include "app/assistant/models/AssistantTestSupport.h"

namespace hlm::test {
namespace {

using app::assistant::ChatClient;
using app::assistant::ChatMessage;
using nlohmann::json;

// Plays whole chat turns through a real ChatClient and a scripted server on the loopback address.
// A test scripts the answers first, since each request of a turn takes the next one, then calls
// sendChat and lets waitIdle run the event loop until the turn ends. After that it checks what the
// reply bubble holds, the error text and the requests the server received. Each case builds its
// own ClientOnLoopback, which clears the settings and starts with no messages, so counts and
// indexes begin at zero.
ScriptedAnswer stream(const QByteArray& events, int delayMs = 5) {
    return {.chunks = {sseHead(), events}, .chunkDelayMs = delayMs};
}

TEST(ChatClientTurn, StreamsTextCountsTokensAndSendsTheRequestFormat) {
    ClientOnLoopback t;
    QByteArray events = "event: message_start\n" +
                        dataLine({{"type", "message_start"},
                                  {"message",
                                   {{"usage",
                                     {{"input_tokens", 100},
                                      {"cache_read_input_tokens", 2000},
                                      {"cache_creation_input_tokens", 300}}}}}});
    events += dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Valve"}}}});
    // This line has no space after "data:". The client takes only lines starting with "data: ", so
    // the text is dropped, and the two pieces around it join to "Valveplate".
    events += "data:{\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"text\":\"IGNORED\"}}\n\n";
    events += dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "plate"}}}});
    events += dataLine({{"type", "message_delta"}, {"delta", {{"stop_reason", "end_turn"}}}, {"usage", {{"output_tokens", 5}}}});
    events += dataLine({{"type", "message_delta"}, {"usage", {{"output_tokens", 12}}}});
    // Text that arrives after the "[DONE]" line must not reach the reply any more.
    events += "data: [DONE]\n\n" + dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "late"}}}});
    t.server.script({stream(events)});

    t.client.sendChat("What is a valve?", "SYSTEM", QStringLiteral("shown"));
    ASSERT_TRUE(t.client.isLoading());
    // The question and an empty streaming reply are both in the list as soon as sendChat returns,
    // before any network event has run. The indexing and last() below rely on that.
    ASSERT_EQ(t.client.messages().size(), 2u);
    EXPECT_EQ(t.client.messages()[0].displayContent, "shown");
    EXPECT_TRUE(t.last().isStreaming);
    ASSERT_TRUE(t.waitIdle());

    EXPECT_EQ(t.last().content, "Valveplate");
    EXPECT_EQ(t.last().displayContent, "Valveplate");
    EXPECT_FALSE(t.last().isStreaming);
    // Input counts what was not read from the cache: 100 plain tokens plus 300 written to the
    // cache make 400. The 2000 tokens read from the cache are totalled separately.
    EXPECT_EQ(t.client.sessionInputTokens(), 400);
    EXPECT_EQ(t.client.sessionCachedTokens(), 2000);
    EXPECT_EQ(t.client.sessionOutputTokens(), 12);  // the last value of the response wins

    ASSERT_EQ(t.server.requests().size(), 1u);
    const ReceivedRequest& r = t.server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/messages");
    EXPECT_EQ(r.headers.at("x-api-key"), "sk-test-key");
    EXPECT_EQ(r.headers.at("anthropic-version"), "2023-06-01");
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    EXPECT_EQ(r.body["model"], "claude-sonnet-5");
    EXPECT_EQ(r.body["max_tokens"], 8192);
    EXPECT_EQ(r.body["stream"], true);
    // The system prompt goes out as a block list, not a plain string, because only a block can
    // carry the cache_control mark.
    EXPECT_EQ(r.body["system"], json::parse(R"([{"type":"text","text":"SYSTEM","cache_control":{"type":"ephemeral"}}])"));
    EXPECT_EQ(r.body["tools"].size(), 4u);
    // The request holds the text as typed, not the display text "shown", and leaves out the empty
    // reply that is already in the list.
    EXPECT_EQ(r.body["messages"], json::parse(R"([{"role":"user","content":"What is a valve?"}])"));
}

TEST(ChatClientTurn, DecodesCrlfLinesAndCharactersSplitAcrossReads) {
    ClientOnLoopback t;
    QByteArray events = dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Böswirth → 2½ mm"}}}});
    events.replace("\n", "\r\n");
    events += "data: [DONE]\r\n\r\n";
    // Cut inside the two bytes of "ö", inside the three of "→" and inside "data: ".
    const qsizetype o = events.indexOf("\xc3\xb6") + 1;
    const qsizetype arrow = events.indexOf("\xe2\x86\x92") + 2;
    const qsizetype done = events.indexOf("data: [DONE]") + 3;
    // Five separate chunks with 20 ms between them make the client read the pieces one by one.
    // Sent together they would arrive whole, and the cuts would test nothing. Decoding each read
    // on its own would turn the halves of "ö" into replacement characters.
    ScriptedAnswer answer{.chunks = {sseHead(), events.left(o), events.mid(o, arrow - o), events.mid(arrow, done - arrow),
                                     events.mid(done)},
                          .chunkDelayMs = 20};
    t.server.script({answer});
    t.client.sendChat("q", "s");
    ASSERT_TRUE(t.waitIdle());
    EXPECT_EQ(t.last().content, QStringLiteral("Böswirth → 2½ mm"));
}

// A stream far longer than any reply (30 pieces of 10,000 characters) is shown
// up to the bound with a note; what follows the cut is read and dropped.
TEST(ChatClientTurn, CutsAnOverlongReplyAtTheBoundWithANote) {
    ClientOnLoopback t;
    QStringList pieces;
    // Each piece repeats one letter, a to z and then a to d, so a lost or swapped piece among
    // those kept changes the text. Together they make 300,000 characters.
    for (int i = 0; i < 30; ++i) pieces << QString(10000, QChar(u'a' + i % 26));
    t.server.script({stream(textReply(pieces), 1)});
    int updates = 0;
    QObject::connect(&t.client, &ChatClient::messageUpdated, [&updates] { ++updates; });
    t.client.sendChat("long", "s");
    ASSERT_TRUE(t.waitIdle());

    const QString shown = t.last().content;
    // The bound of 100,000 characters falls exactly after the tenth piece, the one of "j", and the
    // note follows on a paragraph of its own.
    EXPECT_EQ(shown, pieces.join(QString()).left(app::assistant::kMaxReplyChars) +
                         QStringLiteral("\n\n[… reply cut at 100000 characters]"));
    EXPECT_EQ(t.last().displayContent, shown);
    EXPECT_FALSE(t.last().isStreaming);
    // The twenty pieces past the bound must not signal a change, or the bubble would be laid out
    // again for text that nobody sees.
    EXPECT_LE(updates, 12) << "ten pieces up to the bound, then only the end of the stream";
}

TEST(ChatClientTurn, RunsToolsInIndexOrderAndSendsTheirResultsBack) {
    ClientOnLoopback t;
    std::vector<std::pair<QString, json>> calls;
    // The executor calls done before it returns, so the client has to cope with a tool that
    // finishes inside the call that starts it.
    t.client.setToolExecutor([&calls](const QString& name, const json& input, ChatClient::ToolDone done) {
        calls.emplace_back(name, input);
        done(QStringLiteral("result of ") + name);
    });
    QByteArray first = dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Let me check."}}}});
    // Index 2 is streamed before index 1, yet index 1 must run first. The input is cut inside a
    // number: the pieces join to {"rpm": 980}, and can be parsed only once all of them are there.
    first += toolUseEvents(2, "tu_b", "set_parameters", {"{\"rpm\":", " 98", "0}"});
    // A call without any input piece must run with an empty object, not fail as unreadable JSON.
    first += toolUseEvents(1, "tu_a", "run_analysis", {});
    first += toolStop();
    t.server.script({stream(first), stream(textReply({"Done."}))});

    t.client.sendChat("tune it", "s");
    ASSERT_TRUE(t.waitIdle());

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "run_analysis");
    EXPECT_EQ(calls[0].second, json::object());
    EXPECT_EQ(calls[1].first, "set_parameters");
    EXPECT_EQ(calls[1].second, json({{"rpm", 980}}));
    // The bubble collects the whole turn: the text of the first response, one line per tool with a
    // tick once it is done, then the text of the second response.
    EXPECT_EQ(t.last().content, QStringLiteral("Let me check.\n\n⚙︎ run_analysis… ✓\n\n⚙︎ set_parameters… ✓\n\nDone."));

    ASSERT_EQ(t.server.requests().size(), 2u);
    const json& messages = t.server.requests()[1].body["messages"];
    ASSERT_EQ(messages.size(), 3u);
    // What goes back is the reply's own text and its calls in index order. The tool lines belong
    // to the bubble alone and must not show up here.
    EXPECT_EQ(messages[1], json::parse(R"({"role":"assistant","content":[
        {"type":"text","text":"Let me check."},
        {"type":"tool_use","id":"tu_a","name":"run_analysis","input":{}},
        {"type":"tool_use","id":"tu_b","name":"set_parameters","input":{"rpm":980}}]})"));
    // Both results travel in one user message, matched to their calls by id.
    EXPECT_EQ(messages[2], json::parse(R"({"role":"user","content":[
        {"type":"tool_result","tool_use_id":"tu_a","content":"result of run_analysis"},
        {"type":"tool_result","tool_use_id":"tu_b","content":"result of set_parameters"}]})"));
}

// A reply of 1,000 tool calls (a flood that kept the window busy for minutes, one
// bubble layout per call): the first kMaxToolCallsPerReply run, each later one is
// answered with the refusal unrun, and the bubble changes a bounded number of times.
TEST(ChatClientTurn, RunsAtMostTheBoundOfToolCallsPerReplyAndRefusesTheRest) {
    constexpr int kCalls = 1000;
    constexpr auto kBound = static_cast<int>(app::assistant::kMaxToolCallsPerReply);
    ClientOnLoopback t;
    int runs = 0;
    t.client.setToolExecutor([&runs](const QString&, const json&, ChatClient::ToolDone done) {
        ++runs;
        done(QStringLiteral("ran"));
    });
    QByteArray flood;
    for (int i = 0; i < kCalls; ++i) {
        const std::string id = "tu_" + std::to_string(i);
        flood += toolUseEvents(i, id.c_str(), "run_analysis", {});
    }
    flood += toolStop();
    t.server.script({stream(flood, 1), stream(textReply({"Done."}))});
    int updates = 0;
    QObject::connect(&t.client, &ChatClient::messageUpdated, [&updates] { ++updates; });
    t.client.sendChat("flood", "s");
    ASSERT_TRUE(t.waitIdle());

    EXPECT_EQ(runs, kBound);
    // With a bound of 32 this allows 72 updates for 1000 calls, so a refused call cannot have a
    // bubble update of its own.
    EXPECT_LE(updates, 2 * kBound + 8) << "a line per call run, a few for the round and the follow-up";
    // 1000 calls less the 32 that ran leave 968, summed up in one line instead of one line each.
    EXPECT_TRUE(t.last().content.endsWith(QStringLiteral("(968 further tool calls refused: at most 32 per reply)\n\nDone.")))
        << t.last().content.right(120).toStdString();
    ASSERT_EQ(t.server.requests().size(), 2u);
    const json& results = t.server.requests()[1].body["messages"][2]["content"];
    // The service expects a result for each tool_use block in the message that follows it, so
    // refused calls need an answer too.
    ASSERT_EQ(results.size(), static_cast<std::size_t>(kCalls)) << "every call is answered";
    EXPECT_EQ(results[kBound - 1]["content"], "ran");
    // Ids and results both count from 0: results[31] is the last call that ran, results[32], with
    // id tu_32, the first refused.
    EXPECT_EQ(results[kBound]["tool_use_id"], "tu_32");
    EXPECT_EQ(results[kCalls - 1]["content"], app::assistant::callPastTheBoundAnswer(kBound));
    EXPECT_TRUE(results[kBound]["content"].get<std::string>().starts_with("Refused: one reply may make at most 32 tool calls"));
}

// A tool input that is no JSON object (NaN, 1e999, a list) is answered with the
// reason and never run: none of its keys reach the project.
TEST(ChatClientTurn, AnswersAnUnreadableToolInputWithItsReasonWithoutRunningIt) {
    ClientOnLoopback t;
    int runs = 0;
    t.client.setToolExecutor([&runs](const QString&, const json&, ChatClient::ToolDone done) {
        ++runs;
        done(QStringLiteral("ran"));
    });
    // Three inputs fail for three different reasons. NaN is no JSON at all, 1e999 is well-formed
    // but larger than a double can hold, and [1] is valid JSON of the wrong kind. The first two
    // also carry a usable driverKW, which must not be applied on its own.
    QByteArray first = toolUseEvents(0, "tu_nan", "set_parameters", {R"({"driverKW": 400, "rpm": NaN})"});
    first += toolUseEvents(1, "tu_big", "set_parameters", {R"({"driverKW": 400, "rpm": 1e999})"});
    first += toolUseEvents(2, "tu_list", "set_parameters", {"[1]"});
    first += toolStop();
    t.server.script({stream(first), stream(textReply({"Sorry."}))});
    t.client.sendChat("tune it", "s");
    ASSERT_TRUE(t.waitIdle());

    // No tool ran, yet the turn goes on: the refusals are sent as ordinary tool results, and the
    // second request brings the closing "Sorry.".
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(t.server.requests().size(), 2u);
    const json& results = t.server.requests()[1].body["messages"][2]["content"];
    ASSERT_EQ(results.size(), 3u);
    const std::string tail =
        ". Nothing of this call was applied, none of its other keys either; the project keeps its values. Send the "
        "call again with finite numbers only.";
    // Bytes are counted from 1: {"driverKW": 400, fills the first 17, and after a space, "rpm":
    // and another space the N of NaN is byte 26.
    EXPECT_EQ(results[0]["content"], "Refused: the tool input could not be read: it is not valid JSON (error at byte "
                                     "26; NaN and Infinity are not JSON numbers)" + tail);
    EXPECT_EQ(results[1]["content"],
              "Refused: the tool input could not be read: it holds a number beyond a double's range (such as 1e999)" +
                  tail);
    EXPECT_EQ(results[2]["content"], "Refused: the tool input could not be read: it is a JSON array, not an object" + tail);
}

TEST(ChatClientTurn, StopsAfterFourFollowUpsAndSwitchesModelWithinTheTurn) {
    ClientOnLoopback t;
    int toolRuns = 0;
    t.client.setToolExecutor([&](const QString&, const json&, ChatClient::ToolDone done) {
        // The deep-model switch is read anew for every request of the turn.
        if (++toolRuns == 2) QSettings().setValue(app::assistant::kDeepModelSettingsKey, true);
        done(QStringLiteral("ok"));
    });
    // Each response asks for a tool again, so nothing but the client's own cap can end this turn.
    t.server.answerAlways(stream(toolUseEvents(0, "tu", "run_analysis", {}) + toolStop()));
    t.client.sendChat("loop", "s");
    ASSERT_TRUE(t.waitIdle(10000));

    // The first request and four follow-ups make five.
    ASSERT_EQ(t.server.requests().size(), 5u);
    EXPECT_EQ(toolRuns, 5);  // the fifth response's tools still run; their results are not sent
    EXPECT_TRUE(t.last().content.endsWith(QStringLiteral("✓\n\n")));
    // The switch is set while the tool of the second response runs. Requests 0 and 1 have gone out
    // by then, so request 2 is the first to name the other model.
    EXPECT_EQ(t.server.requests()[1].body["model"], "claude-sonnet-5");
    EXPECT_EQ(t.server.requests()[2].body["model"], "claude-opus-4-8");
    // The first request holds one message, and each follow-up adds two, the assistant's calls and
    // their results: 1 + 4 × 2 = 9.
    EXPECT_EQ(t.server.requests()[4].body["messages"].size(), 9u);
}

TEST(ChatClientTurn, ToolUseWithoutExecutorEndsWithTheTextSoFar) {
    ClientOnLoopback t;
    t.server.script({stream(dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Hm"}}}}) +
                            toolUseEvents(0, "tu", "run_analysis", {}) + toolStop())});
    t.client.sendChat("q", "s");
    ASSERT_TRUE(t.waitIdle());
    // With no executor set, the call leaves no tool line, no error and no follow-up request; only
    // the text remains.
    EXPECT_EQ(t.last().content, "Hm");
    EXPECT_EQ(t.server.requests().size(), 1u);
}

TEST(ChatClientTurn, EmptyReplyReadsNoResponse) {
    ClientOnLoopback t;
    // A named event without data and a comment line, both legal in an event stream, carry no text.
    // Because "[DONE]" does arrive, the reply counts as complete but empty and is not reported as
    // cut off.
    t.server.script({stream("event: ping\n\n: comment\ndata: [DONE]\n\n")});
    t.client.sendChat("q", "s");
    ASSERT_TRUE(t.waitIdle());
    EXPECT_EQ(t.last().content, "(no response)");
    EXPECT_FALSE(t.last().isStreaming);
}

// One recorded stream and the exact text the bubble must end with, including any note about the
// cut.
struct EndingCase {
    const char* name;
    QByteArray events;
    QString content;
};

// A stop reason decides whether a reply is whole. "Half" followed by end_turn stands as it is even
// if the connection closes without "[DONE]"; "Half" alone gets the note, and so does a reply whose
// stop reason is one of the two length limits. These endings add a note to the reply and are no
// errors.
TEST(ChatClientTurn, AReplyThatStoppedShortSaysItWasCutOffAndWhy) {
    const QByteArray text = dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Half"}}}});
    const QByteArray endTurn = dataLine({{"type", "message_delta"}, {"delta", {{"stop_reason", "end_turn"}}}});
    const EndingCase cases[] = {
        {"length limit", textReply({"Half"}, "max_tokens"),
         QStringLiteral("Half\n\n(reply cut off — it reached the length limit, stop reason max_tokens)")},
        {"context window", textReply({"Half"}, "model_context_window_exceeded"),
         QStringLiteral("Half\n\n(reply cut off — it reached the length limit, stop reason model_context_window_exceeded)")},
        {"stream closed before any ending event", text,
         QStringLiteral("Half\n\n(reply cut off — the connection closed before the reply ended)")},
        {"nothing at all before the close", "event: ping\n\n",
         QStringLiteral("(reply cut off — the connection closed before the reply ended)")},
        // The service's own ending, without the "[DONE]" line, is a whole reply.
        {"message_stop", text + endTurn + dataLine({{"type", "message_stop"}}), QStringLiteral("Half")},
        {"stop reason alone", text + endTurn, QStringLiteral("Half")},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClientOnLoopback t;
        t.server.script({stream(c.events)});
        t.client.sendChat("q", "s");
        ASSERT_TRUE(t.waitIdle());
        EXPECT_EQ(t.last().content, c.content);
        EXPECT_FALSE(t.last().isStreaming);
    }
}

// One scripted answer and the error it must lead to. The error stays empty for the connection
// reset, because that wording comes from the network layer and may differ between platforms.
struct FailureCase {
    const char* name;
    ScriptedAnswer answer;
    QString expectedError;  //!< empty: any non-empty text
    QString textBefore;     //!< what the bubble showed before the error line
};

// An HTTP failure reads "HTTP", the status and the message from the body, or the body itself if it
// names none; a retry-after header adds the wait. An error event inside a stream gives its message
// without a status. In both cases markup is reduced to plain text on one line.
TEST(ChatClientFailure, EndsTheTurnWithAnErrorLine) {
    const QByteArray partial = dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Partial"}}}});
    // The HTML row pins the cut at 300 characters: the words of the page take 49 with the last
    // space, so 251 of the x follow, then the ellipsis. Style and script contents are dropped. The
    // row with character references pins the order: tags go first and references are decoded once
    // afterwards, so &lt;b&gt; survives as <b>, &amp;amp; becomes &amp; and the unknown &bogus;
    // stays as it is.
    const FailureCase cases[] = {
        {"401 with a body of two lines",
         {.chunks = {"HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
                     "{\"type\":\"error\",\n\"error\":{\"message\":\"invalid x-api-key\"}}"}},
         QStringLiteral("HTTP 401: invalid x-api-key"),
         {}},
        {"429 with the wait the service asks for",
         {.chunks = {"HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nretry-after: 20\r\n"
                     "Connection: close\r\n\r\n",
                     "{\"type\":\"error\",\"error\":{\"type\":\"rate_limit_error\",\"message\":\"Rate limited\"}}"}},
         QStringLiteral("HTTP 429: Rate limited — try again in 20 s"),
         {}},
        {"529 whose body names no message",
         {.chunks = {"HTTP/1.1 529 Overloaded\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
                     "{\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\"}}"}},
         QStringLiteral("HTTP 529: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\"}}"),
         {}},
        {"529 with an HTML page: its words on one short line",
         {.chunks = {"HTTP/1.1 529 Site Overloaded\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n",
                     "<!DOCTYPE html>\n<html><head><title>529: Site overloaded</title>\n<style>body { color: red; }</style>"
                     "<script>var x = '<b>';</script></head>\n<body>\n  <h1>Overloaded</h1>  <p>Try again   later.</p>" +
                         QByteArray(220 * 1024, 'x') + "</body></html>"}},
         QStringLiteral("HTTP 529: 529: Site overloaded Overloaded Try again later. ") +
             QString(300 - 49, QChar(u'x')) + QStringLiteral("…"),
         {}},
        {"redirect is not followed",
         {.chunks = {"HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: "
                     "0\r\nConnection: close\r\n\r\n"}},
         QStringLiteral("HTTP 301: "),
         {}},
        {"error event inside the stream",
         {.chunks = {sseHead(), partial + "event: error\n" +
                                    dataLine({{"type", "error"},
                                              {"error", {{"type", "overloaded_error"}, {"message", "Overloaded"}}}})}},
         QStringLiteral("Overloaded"),
         QStringLiteral("Partial")},
        {"error event inside the stream with markup: plain text, as for an HTTP error",
         {.chunks = {sseHead(), partial + "event: error\n" +
                                    dataLine({{"type", "error"},
                                              {"error", {{"type", "overloaded_error"},
                                                         {"message", "Overloaded <b>(drill)</b>\n  again"}}}})}},
         QStringLiteral("Overloaded (drill) again"),
         QStringLiteral("Partial")},
        {"error event inside the stream with character references: read as the characters they stand for",
         {.chunks = {sseHead(), partial + "event: error\n" +
                                    dataLine({{"type", "error"},
                                              {"error", {{"type", "overloaded_error"},
                                                         {"message", "Overloaded <b>(drill)</b> &amp; &lt;b&gt;"
                                                                     "&#10;caf&#233; &#x41;&nbsp;&amp;amp; &bogus; & x"}}}})}},
         QStringLiteral("Overloaded (drill) & <b> caf\u00e9 A &amp; &bogus; & x"),
         QStringLiteral("Partial")},
        {"connection reset mid-stream",
         {.chunks = {"HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nContent-Length: 100000\r\n\r\n", partial},
          .end = ScriptedAnswer::End::Reset},
         {},
         QStringLiteral("Partial")},
        {"time-out while waiting",
         {.chunks = {sseHead(), partial}, .end = ScriptedAnswer::End::Hang},
         QStringLiteral("The request timed out: nothing was sent or received for 0.3 s."),
         QStringLiteral("Partial")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClientOnLoopback t;
        // Short, so that the row whose server hangs ends quickly; its expected text names these
        // 300 ms as 0.3 s.
        t.client.setTimeoutForTests(300);
        t.server.script({c.answer});
        t.client.sendChat("q", "s");
        ASSERT_TRUE(t.waitIdle());
        ASSERT_TRUE(t.client.errorMessage().has_value());
        const QString error = *t.client.errorMessage();
        if (c.expectedError.isEmpty()) {
            EXPECT_FALSE(error.isEmpty());
        } else {
            EXPECT_EQ(error, c.expectedError);
        }
        // The blank line separates the error from text already received; a turn that failed before
        // any text starts directly with "Error: ".
        const QString before = c.textBefore.isEmpty() ? QString() : c.textBefore + QStringLiteral("\n\n");
        EXPECT_EQ(t.last().content, before + QStringLiteral("Error: ") + error);
        EXPECT_FALSE(t.last().isStreaming);
        // An error line is never parameters: its bubble offers no "Apply to app".
        EXPECT_TRUE(t.last().isError);
        EXPECT_FALSE(app::assistant::jsonBlock(t.last()).has_value());
        // One request per row: neither the 429 with its wait nor the 529 is retried, and the
        // redirect is not followed.
        EXPECT_EQ(t.server.requests().size(), 1u);
    }
}

TEST(ChatClientFailure, AHugeLineInOneReadBreaksTheStream) {
    ClientOnLoopback t;
    const std::string huge(10 * 1024 * 1024, 'x');
    const QByteArray events =
        dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Partial"}}}}) +
        dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", huge}}}}) + "data: [DONE]\n\n";
    // Head and events go out as one chunk, so the oversized line can be followed at once by its
    // line end and "[DONE]"; a limit that looked only at unfinished lines would miss it. The
    // server then keeps the connection open, so the client has to end the turn itself.
    t.server.script({{.chunks = {sseHead() + events}, .end = ScriptedAnswer::End::Hang}});
    t.client.sendChat("q", "s");
    ASSERT_TRUE(t.waitIdle(10000));
    EXPECT_EQ(t.client.errorMessage(), QStringLiteral("The reply stream broke: one line exceeded the size limit."));
    // The ten million characters must not reach the bubble; it holds "Partial" and the error line
    // only.
    EXPECT_LT(t.last().content.size(), 1000);
    EXPECT_TRUE(t.last().content.endsWith(QStringLiteral("Error: The reply stream broke: one line exceeded the size limit.")));
}

TEST(ChatClientTurn, AnUploadSlowerThanTheTimeOutGoesThroughWhileItProgresses) {
    ClientOnLoopback t;
    // The time-out runs on the uplink's own clock, which moves one tick for each read of at
    // most 16 KB, however late a loaded machine runs the read: about 4 MB of request takes
    // over 2.5 s of it, a progress every few ticks, and nothing but the client's own
    // silence on the link can outlast the time-out.
    ManualClock link;
    constexpr int kTimeoutMs = 1200;
    t.client.setSilenceTimersForTests(link.timers());
    t.client.setTimeoutForTests(kTimeoutMs);
    // Each read of 16 KB moves the link's clock by 10 ms. About 4 MB makes 256 reads, some 2560
    // ms, which is more than twice the time-out of 1200 ms.
    t.server.throttleReading(16 * 1024, 10, [&link](int ms) { link.advance(ms); });
    t.server.script({stream(textReply({"Read it."}))});
    const QByteArray pdf(3 * 1024 * 1024, 'p');
    t.client.sendChat("q", "s", std::nullopt, {.pdfData = pdf});
    // The reply object exists as soon as sendChat returns, and the search goes down through the
    // client's children, so the test can listen to it before the first progress signal is
    // delivered.
    QNetworkReply* reply = t.client.findChild<QNetworkReply*>();
    ASSERT_NE(reply, nullptr);
    // Once the client has handed its last byte to the network, what the network's buffers
    // still hold is no more the client's to send: the server then reads it as it comes.
    qint64 lastProgressMs = 0;
    qint64 longestSilenceMs = 0;
    QObject::connect(reply, &QNetworkReply::uploadProgress, &t.server, [&](qint64 sent, qint64 total) {
        // The longest gap serves the failure message below; the test does not judge it directly.
        longestSilenceMs = std::max(longestSilenceMs, link.nowMs() - lastProgressMs);
        lastProgressMs = link.nowMs();
        // The check for total > 0 keeps a signal of 0 out of 0 from counting as a finished upload,
        // which would end the slow reading too early.
        if (total > 0 && sent == total) t.server.readAsItComes();
    });
    // The turn may take as long as a loaded machine needs: the wait ends unfinished only
    // where the link's clock stood still for half a minute.
    for (qint64 seenMs = -1; t.client.isLoading() && link.nowMs() != seenMs;) {
        seenMs = link.nowMs();
        t.waitIdle(30000);
    }
    ASSERT_FALSE(t.client.isLoading()) << "the turn stood still at " << link.nowMs() << " ms of the link's clock";
    EXPECT_FALSE(t.client.errorMessage().has_value())
        << t.client.errorMessage().value_or(QString()).toStdString() << " after " << link.nowMs()
        << " ms of the link's clock; the longest silence between two progresses was " << longestSilenceMs << " ms";
    EXPECT_EQ(t.last().content, "Read it.");
    ASSERT_EQ(t.server.requests().size(), 1u);
    // Base64 turns 3 bytes into 4 characters, and 3 MB divides by 3 without padding, so the data
    // is exactly 4 MB long. A shorter string would mean that part of the upload was lost.
    EXPECT_EQ(t.server.requests()[0].body["messages"][0]["content"][0]["source"]["data"].get<std::string>().size(),
              4u * 1024 * 1024);
    // The sending outlasted the time-out on the link's clock.
    EXPECT_GT(t.server.slowReadingMs(), kTimeoutMs);
}

TEST(ChatClientFailure, MissingKeySendsNothing) {
    // An empty key and one of blanks must both count as no key, though the store does hold an item
    // in each case.
    for (const QByteArray& key : {QByteArray(), QByteArray(" \t ")}) {
        ClientOnLoopback t(key);
        t.client.sendChat("q", "s");
        EXPECT_EQ(t.client.errorMessage(),
                  QStringLiteral("No API key — click the ⚙ key icon to enter your Anthropic API key."));
        // The question is not added to the list, so the error shows only through errorMessage and
        // leaves no bubble behind.
        EXPECT_TRUE(t.client.messages().empty());
        EXPECT_FALSE(t.client.isLoading());
        // A request would go out only once the event loop runs. Without this wait the server's
        // list would be empty in any case and prove nothing.
        QTest::qWait(50);
        EXPECT_TRUE(t.server.requests().empty());
    }
}

TEST(ChatClientControl, StopEndsTheReplyAndClearLetsTheTurnRunOn) {
    ClientOnLoopback t;
    t.server.script({{.chunks = {sseHead(), dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Some"}}}})},
                      .end = ScriptedAnswer::End::Hang}});
    t.client.sendChat("q", "s");
    // Stopping before the first text would leave nothing to keep, so the test waits for "Some".
    // The server then hangs, which leaves stop() as the way this turn ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.last().content == "Some"; }, 5000));
    t.client.stop();
    // Checked without waiting: stop() ends the turn before it returns.
    EXPECT_FALSE(t.client.isLoading());
    EXPECT_EQ(t.last().content, "Some\n\n(stopped)");
    EXPECT_FALSE(t.last().isStreaming);

    t.server.script({stream(textReply({"a", "b"}), 30)});
    t.client.sendChat("again", "s");
    // The list is emptied while the reply is still on its way. The turn runs on to its end, and
    // the pieces that arrive later must neither touch the removed reply nor put a new one in the
    // list.
    t.client.clear();
    EXPECT_TRUE(t.client.messages().empty());
    ASSERT_TRUE(t.waitIdle());
    EXPECT_TRUE(t.client.messages().empty());
}

TEST(ChatClientControl, AcceptsOnlyLoopbackHttpForTests) {
    ClientOnLoopback t;
    // Scheme and host both count: http to another host is refused, and so is a loopback address
    // with another scheme. The IPv6 loopback address is accepted with any port given here, and
    // since nothing is sent, no server has to listen on it.
    EXPECT_FALSE(t.client.setLoopbackEndpointForTests(QUrl("http://example.com/v1/messages")));
    EXPECT_FALSE(t.client.setLoopbackEndpointForTests(QUrl("ftp://127.0.0.1/v1/messages")));
    EXPECT_TRUE(t.client.setLoopbackEndpointForTests(QUrl("http://[::1]:9/v1/messages")));
}

}  // namespace
}  // namespace hlm::test
