// The request's history window and attachment blocks, and the stream lines the
// parser must skip.
#include <gtest/gtest.h>

#include <vector>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ChatRequest.h"
#include "app/assistant/StreamParser.h"

namespace hlm::test {
namespace {

using app::assistant::ChatMessage;
using app::assistant::TurnAttachments;
using nlohmann::json;

// The window is counted from the end: of 25 earlier messages, 6 to 25 remain, oldest first.
TEST(ChatRequest, HistoryKeepsTheLastTwentyInOrderAndAsTheyStand) {
    std::vector<ChatMessage> earlier;
    for (int i = 1; i <= 25; ++i) {
        // Odd numbers are user turns and even ones assistant turns, so the window opens on
        // assistant message 6. The last content is a placeholder text, which must pass through
        // unchanged, and displayContent must not reach the JSON at all.
        earlier.push_back({.role = i % 2 ? ChatMessage::Role::User : ChatMessage::Role::Assistant,
                           .content = i == 25 ? QStringLiteral("(no response)") : QString::number(i),
                           .displayContent = QStringLiteral("not sent")});
    }
    const json history = app::assistant::historyWindow(earlier, 20);
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), json({{"role", "assistant"}, {"content", "6"}}));
    EXPECT_EQ(history.back(), json({{"role", "user"}, {"content", "(no response)"}}));
    // No history gives an empty window, not an error.
    EXPECT_TRUE(app::assistant::historyWindow({}, 20).empty());
}

// A turn without attachments keeps its content as a plain string. With attachments, content
// becomes an array in the fixed order document, image, text.
TEST(ChatRequest, AttachmentsGoAsDocumentImageTextBlocks) {
    const QByteArray pdf = "%PDF-1.4 ...";
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8);
    const json doc = {{"type", "document"},
                      {"source", {{"type", "base64"}, {"media_type", "application/pdf"}, {"data", "JVBERi0xLjQgLi4u"}}}};
    // The bytes are a PNG signature but the expected type is image/jpeg: the media type comes from
    // imageMediaType and is not worked out from the data.
    const json image = {{"type", "image"},
                        {"source", {{"type", "base64"}, {"media_type", "image/jpeg"}, {"data", "iVBORw0KGgo="}}}};
    const json text = {{"type", "text"}, {"text", "hello"}};
    struct Case {
        const char* name;
        TurnAttachments attachments;
        json content;
    } cases[] = {
        {"none", {}, "hello"},
        {"pdf", {.pdfData = pdf}, json::array({doc, text})},
        {"image", {.imageData = png, .imageMediaType = "image/jpeg"}, json::array({image, text})},
        {"both", {.imageData = png, .imageMediaType = "image/jpeg", .pdfData = pdf}, json::array({doc, image, text})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::assistant::userTurn("hello", c.attachments), json({{"role", "user"}, {"content", c.content}}));
    }
}

// One state is shared by all the lines, so the checks after the loop show that none of them left a
// trace in it.
TEST(StreamParser, SkipsWhatIsNotAKnownDataEvent) {
    app::assistant::ResponseState state;
    // Each line fails for a different reason. The third lacks the space after "data:", the sixth
    // has no type, and the seventh gives its index as a string.
    const char* skipped[] = {
        "event: content_block_delta",
        "",
        "data:{\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"x\"}}",
        "data: {not json",
        "data: [1,2]",
        "data: {\"delta\":{\"text\":\"no type\"}}",
        "data: {\"type\":\"content_block_delta\",\"index\":\"0\",\"delta\":{\"text\":\"string index\"}}",
        "data: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"partial_json\":\"{}\"}}",  // no block 0
        "data: {\"type\":\"ping\"}",
    };
    for (const char* line : skipped) {
        SCOPED_TRACE(line);
        const auto effect = app::assistant::readStreamLine(line, state);
        EXPECT_EQ(effect.kind, app::assistant::StreamLineEffect::Kind::None);
    }
    EXPECT_TRUE(state.responseText.empty());
    // The partial_json line names block 0, which was never started, and must not create it.
    EXPECT_TRUE(state.toolBlocks.empty());
    EXPECT_FALSE(state.stopReason.has_value());
}

// The third member of each block is its input as raw text. Empty text, a valid array and an object
// cut off before its closing brace must all end up as {}, so that whoever reads call.input can
// rely on an object.
TEST(StreamParser, ToolInputThatIsNoObjectBecomesAnEmptyObject) {
    app::assistant::ResponseState state;
    state.toolBlocks[0] = {"a", "run_analysis", ""};
    state.toolBlocks[1] = {"b", "set_parameters", "[1,2]"};
    state.toolBlocks[2] = {"c", "set_parameters", "{\"rpm\": 9"};
    for (const auto& call : app::assistant::toolCalls(state)) {
        SCOPED_TRACE(call.id);
        EXPECT_EQ(call.input, json::object());
    }
}

TEST(StreamParser, LineSplitterRefusesAnEndlessLine) {
    app::assistant::StreamLineSplitter splitter;
    const QByteArray block(1024 * 1024, 'x');
    // No block holds a newline, so no feed may return a line, not even the one that trips the
    // limit. The loop stops at the overflow, which has to come within 9 MiB.
    for (int i = 0; i < 9 && !splitter.overflowed(); ++i) EXPECT_TRUE(splitter.feed(block).empty());
    EXPECT_TRUE(splitter.overflowed());
}

// The bound applies to a line's length, whether it arrives in one read or in several. A check on
// just the unfinished remainder between reads would miss a long line that comes complete with its
// newline.
TEST(StreamParser, LineSplitterBoundsEveryLineHoweverItArrives) {
    constexpr auto kMax = static_cast<qsizetype>(app::assistant::kMaxStreamLineBytes);
    struct Case {
        const char* name;
        // Length of the middle line without its line end. The CRLF case sits exactly at kMax and
        // is accepted, so the carriage return does not count towards the bound.
        qsizetype lineBytes;
        const char* lineEnd;
        int reads;  //!< the bytes go in this many reads of equal size
        bool refused;
    };
    const Case cases[] = {
        {"at the bound, whole in one read", kMax, "\n", 1, false},
        {"at the bound with CRLF, in one read", kMax, "\r\n", 1, false},
        {"one byte over, whole in one read", kMax + 1, "\n", 1, true},
        {"10 MB, whole in one read", 10 * 1024 * 1024, "\n", 1, true},
        {"10 MB in five reads", 10 * 1024 * 1024, "\n", 5, true},
        {"at the bound in five reads", kMax, "\n", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::assistant::StreamLineSplitter splitter;
        const QByteArray bytes = "data: short\n" + QByteArray(c.lineBytes, 'x') + c.lineEnd + "data: after\n";
        std::vector<QByteArray> lines;
        // Adding one rounds the part up, so the division leaves no remainder for an extra read.
        // For 10 MB in five reads, 10485785 bytes give parts of 2097158, and the fifth read takes
        // the last 2097153.
        const qsizetype part = bytes.size() / c.reads + 1;
        for (qsizetype at = 0; at < bytes.size(); at += part) {
            for (QByteArray& line : splitter.feed(bytes.mid(at, part))) lines.push_back(std::move(line));
        }
        EXPECT_EQ(splitter.overflowed(), c.refused);
        // After a refusal only the overflow flag is checked; which lines came out before it is
        // left open.
        if (!c.refused) {
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[1].size(), c.lineBytes);
            // The line after the long one must arrive intact, which shows that the length count
            // starts afresh with each line.
            EXPECT_EQ(lines[2], "data: after");
        }
    }
}

}  // namespace
}  // namespace hlm::test
