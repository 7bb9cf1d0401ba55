// The panel's texts and rules without widgets: quick-action prompts, the token
// line, the PDF chip's info line, the send button, the text cut and the bubble's
// JSON detection.
#include <gtest/gtest.h>

#include <QFile>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/AttachmentRules.h"
#include "app/assistant/PanelTexts.h"

namespace hlm::test {
namespace {

using namespace app::assistant;

TEST(PanelTexts, FillParametersPromptAndDisplayText) {
    // The path is built from HLM_SOURCE_DIR, so the test does not depend on the directory it runs
    // in.
    QFile golden(QStringLiteral(HLM_SOURCE_DIR "/tests/app/assistant/models/golden/fill-schema-3-stages.txt"));
    // Without the Text flag the bytes are read as stored, so line endings and a final newline
    // count in the comparison. ASSERT stops here, since an unopened file would otherwise show up
    // as a misleading text difference.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(fillSchemaPrompt(3), QString::fromUtf8(golden.readAll()));
    EXPECT_EQ(fillDisplayText(1), "Fill all parameters (1 stage + gas)");
    EXPECT_EQ(fillDisplayText(3), "Fill all parameters (3 stages + gas)");
    // The number is a zero-based stage index here, so 1 reads as "Stage 2", whereas
    // fillDisplayText takes a count of stages.
    EXPECT_EQ(quickActionInput(QuickActionKind::ExplainResults, 1),
              "Explain the analysis results for Stage 2 in plain language.");
    EXPECT_EQ(quickActionInput(QuickActionKind::ParseDatasheet, 0).trimmed(),
              "Extract compressor parameters from this datasheet text:");
}

TEST(PanelTexts, TokenLineAndPdfInfo) {
    // Cached tokens appear in their own bracket and are not added to the input count. Numbers
    // carry no thousands separators, and the last argument selects the model name at the end.
    EXPECT_EQ(tokenUsageLine(1234567, 2000, 12, false),
              "Σ  in 1234567 tok  (+2000 cached)  ·  out 12 tok  ·  claude-sonnet-5");
    EXPECT_TRUE(tokenUsageLine(1, 0, 0, true).endsWith("claude-opus-4-8"));
    EXPECT_TRUE(showsTokenLine(1, 0));
    EXPECT_FALSE(showsTokenLine(0, 0));
    EXPECT_EQ(pdfInfoLine(12, 3670016), "12 pages · 3.5 MB · sent as native PDF");  // 3.5 × 1,048,576 bytes
}

// The raw and the trimmed input are judged separately: three spaces set just one of the three
// flags, while "hi" sets two. During loading all three are set even with an empty input.
TEST(PanelTexts, SendButtonFollowsTheRawAndTrimmedInput) {
    struct Case {
        const char* input;
        bool loading;
        SendButtonState expected;
    } cases[] = {
        {"", false, {false, false, false}},
        {"   ", false, {false, true, false}},
        {"hi", false, {false, true, true}},
        {"", true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const SendButtonState s = sendButtonState(QString::fromUtf8(c.input), c.loading);
        // The flags are compared one by one so that a failure names the one that differs.
        EXPECT_EQ(s.stopSymbol, c.expected.stopSymbol);
        EXPECT_EQ(s.accent, c.expected.accent);
        EXPECT_EQ(s.enabled, c.expected.enabled);
    }
}

// A reply is cut once at 100,000 characters with a note, never inside a character.
TEST(PanelTexts, ReplyPiecesStopAtTheBoundWithANote) {
    // The note spells the bound out in digits, so this text has to change along with the number in
    // the reply note.
    const QString note = QStringLiteral("\n\n[… reply cut at 100000 characters]");
    struct Case {
        const char* name;
        // Characters of the reply already shown before this piece. The function gets the running
        // total from its caller.
        qsizetype shown;
        QString piece;
        QString expected;
        bool cut;
    };
    // Lengths are in UTF-16 units and the note does not count towards the bound. With
    // kMaxReplyChars - 2 shown, two units are left and "abc" becomes "ab" plus the note. The emoji
    // needs two units where one is left, so it is dropped whole. At the bound the note comes back
    // for any further text, so a caller must stop once cut is set.
    const Case cases[] = {
        {"well below", 10, QStringLiteral("abc"), QStringLiteral("abc"), false},
        {"up to the bound", kMaxReplyChars - 3, QStringLiteral("abc"), QStringLiteral("abc"), false},
        {"past the bound", kMaxReplyChars - 2, QStringLiteral("abc"), QStringLiteral("ab") + note, true},
        {"at the bound", kMaxReplyChars, QStringLiteral("a"), note, true},
        {"a character across the bound", kMaxReplyChars - 1, QStringLiteral("🙂"), note, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyPiece piece = boundedReplyPiece(c.shown, c.piece);
        EXPECT_EQ(piece.text, c.expected);
        EXPECT_EQ(piece.cut, c.cut);
    }
}

// A run without white space longer than kLongRunChars gets a break chance every
// kWrapStepChars characters, never inside a surrogate pair; other words stay as written.
TEST(PanelTexts, LongRunsGetBreakChancesAndWordsStayWhole) {
    // U+200B, the zero width space: it allows a line break without showing anything.
    const QChar zw(0x200b);
    EXPECT_EQ(withBreaksInLongRuns(QStringLiteral("Lift is 2.5 mm.\nhttps://x.example/a")),
              QStringLiteral("Lift is 2.5 mm.\nhttps://x.example/a"));
    // With a step of 10, 31 letters split into 10, 10, 10 and 1, giving three breaks. The short
    // words on either side get none.
    const QString run31(31, QChar(u'a'));
    EXPECT_EQ(withBreaksInLongRuns(QStringLiteral("x ") + run31 + QStringLiteral(" y")),
              QStringLiteral("x ") + QString(10, u'a') + zw + QString(10, u'a') + zw + QString(10, u'a') + zw +
                  QStringLiteral("a y"));
    const QString emoji = QStringLiteral("😀");  // two UTF-16 units
    QString pairs;
    for (int i = 0; i < 20; ++i) pairs += emoji;
    const QString broken = withBreaksInLongRuns(pairs);
    // Taking the breaks out must give back the input, so characters are only inserted, never lost
    // or replaced. The copy is needed because remove() changes the string in place and the loop
    // below still searches broken.
    EXPECT_EQ(QString(broken).remove(zw), pairs);
    // A high surrogate right before a break would mean that its low half stands after it,
    // splitting the pair.
    for (qsizetype i = broken.indexOf(zw); i >= 0; i = broken.indexOf(zw, i + 1))
        EXPECT_FALSE(broken[i - 1].isHighSurrogate()) << "a break inside a character at " << i;
}

TEST(AttachmentRules, CutsAtTwelveThousandPerceivedCharacters) {
    const QString exact(12000, QLatin1Char('a'));
    EXPECT_EQ(cutText(exact), exact);
    EXPECT_EQ(cutText(exact + "b"), exact + "\n[… truncated]");
    // A flag is two code points of two UTF-16 units each, and one character.
    QString flags;
    for (int i = 0; i < 12001; ++i) flags += QStringLiteral("🇩🇪");
    // Each flag takes four UTF-16 units, so 12000 flags are 48000 units and just the last flag
    // goes. Counting units instead would keep only 3000 flags.
    EXPECT_EQ(cutText(flags), flags.left(12000 * 4) + "\n[… truncated]");
    EXPECT_EQ(attachmentKind("PHOTO.JPG"), AttachmentKind::Image);
    // The extension is matched without regard to case, and jpg is turned into jpeg, the word used
    // in the media type.
    EXPECT_EQ(imageExtensionWord("PHOTO.JPG"), "jpeg");
    EXPECT_EQ(attachmentKind("data.csv"), AttachmentKind::Text);
    // A name without an extension falls back to text.
    EXPECT_EQ(attachmentKind("notes"), AttachmentKind::Text);
    // Both limits are inclusive: 31457280 bytes (30 × 1,048,576) and 100 pages. Exceeding either
    // one is enough to rule out the native route.
    EXPECT_TRUE(pdfGoesNatively(31457280, 100));
    EXPECT_FALSE(pdfGoesNatively(31457281, 100));
    EXPECT_FALSE(pdfGoesNatively(1000, 101));
}

TEST(ChatBubbleJson, OffersOnlyAFinishedReplysObject) {
    // A fenced block is handed over as it stands, even when it is not valid JSON, but it must
    // contain a brace. Bare text is stricter: from the first opening to the last closing brace,
    // the two-object case gives {"a": 1} or {"b": 2}, which is not one object, so nothing is
    // offered. The upper-case fence still yields its object without the fence lines.
    struct Case {
        const char* name;
        const char* content;
        std::optional<QString> expected;
    } cases[] = {
        {"fenced object", "Here it is:\n```json\n{\"rpm\": 980}\n```\nDone.", QString("{\"rpm\": 980}")},
        {"fenced array, no brace", "```json\n[1, 2, 3]\n```", std::nullopt},
        {"fenced garbage is not validated", "```json\n{ not json\n```", QString("{ not json")},
        {"closing brace first", "} then {", std::nullopt},
        {"two objects in prose", "use {\"a\": 1} or {\"b\": 2}", std::nullopt},
        {"upper-case fence, bare object", "```JSON\n{\"a\": 1}\n```", QString("{\"a\": 1}")},
        {"bare object untrimmed", "x {\"a\": {\"b\": 2}} y", QString("{\"a\": {\"b\": 2}}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatMessage m{.role = ChatMessage::Role::Assistant, .content = QString::fromUtf8(c.content)};
        EXPECT_EQ(jsonBlock(m), c.expected);
    }
    // The same text would be offered in a finished assistant reply; here the role alone rules it
    // out.
    ChatMessage user{.role = ChatMessage::Role::User, .content = "{\"a\": 1}"};
    EXPECT_EQ(jsonBlock(user), std::nullopt);
    // Even a complete object is held back while streaming, since more text may follow.
    ChatMessage streaming{.role = ChatMessage::Role::Assistant, .content = "{\"a\": 1}", .isStreaming = true};
    EXPECT_EQ(jsonBlock(streaming), std::nullopt);
    // A streaming reply with no text yet shows an ellipsis instead of an empty bubble.
    EXPECT_EQ(bubbleText({.role = ChatMessage::Role::Assistant, .isStreaming = true}), "…");
}

}  // namespace
}  // namespace hlm::test
