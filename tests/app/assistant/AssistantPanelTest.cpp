// The assistant panel headless, against the loopback server: a send streams the
// reply into a bubble with "typing…", errors show in the error line, "Apply to
// app" and the tool's Undo change the project, and the key sheet stores only on Save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/ToolExecutor.h"
#include "app/assistant/models/AssistantTestSupport.h"
#include "app/assistant/widgets/ApiKeySheet.h"
#include "app/assistant/widgets/AssistantPanel.h"
#include "app/assistant/widgets/ChatBubble.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/UiScale.h"
#include "support/Grab.h"
#include "support/WholeLabels.h"

namespace hlm::test {
namespace {

using app::assistant::ApiKeySheet;
using app::assistant::AssistantPanel;
using nlohmann::json;

struct PanelOnLoopback : ClientOnLoopback {
    app::ProjectStore store;
    AssistantPanel panel{store, app::LanguageState::shared(), client, keys};

    explicit PanelOnLoopback(const QByteArray& key = "sk-test-key") : ClientOnLoopback(key) {
        model::HLMProject p;
        p.params.compressorID = "K-101";
        p.params.rpm = 900.0;
        store.setCurrentProject(p);
        panel.resize(340, 640);
        panel.show();
    }

    app::assistant::ChatBubble& bubble(std::size_t i) { return *panel.bubbles().at(i); }
};

TEST(AssistantPanel, SendStreamsTheReplyWithTypingUntilItEnds) {
    PanelOnLoopback t;
    const QByteArray first = dataLine({{"type", "content_block_delta"}, {"index", 0}, {"delta", {{"text", "Lift is "}}}});
    t.server.script({{.chunks = {sseHead(), first, textReply({"2.5 mm."}, "end_turn", 7)}, .chunkDelayMs = 150}});
    t.panel.setInputText("  What lift?\n");
    t.panel.sendMessage();
    EXPECT_EQ(t.panel.inputText(), "");
    ASSERT_EQ(t.panel.bubbles().size(), 2u);
    EXPECT_EQ(t.bubble(0).shownText(), "What lift?");
    EXPECT_EQ(t.bubble(1).shownText(), "…");
    EXPECT_TRUE(t.bubble(1).showsTyping());
    EXPECT_EQ(t.panel.sendButton()->text(), "■");
    EXPECT_TRUE(t.panel.sendButton()->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return t.bubble(1).shownText() == "Lift is "; }, 5000));
    EXPECT_TRUE(t.bubble(1).showsTyping());
    ASSERT_TRUE(t.waitIdle());
    t.panel.flushRepaint();
    EXPECT_EQ(t.bubble(1).shownText(), "Lift is 2.5 mm.");
    EXPECT_FALSE(t.bubble(1).showsTyping());
    EXPECT_EQ(t.panel.tokenLineText(), "Σ  in 1 tok  (+0 cached)  ·  out 7 tok  ·  claude-sonnet-5");
    EXPECT_TRUE(grabShowsSomething(t.panel, "assistant-conversation"));
}

//! A panel filling a host of the panel's width at a zoom scale, shown.
AssistantPanel* panelInHost(QWidget& host, app::ProjectStore& store, ClientOnLoopback& t, double scale, int height) {
    app::ui::setUiScale(&host, scale);
    auto* panel = new AssistantPanel(store, app::LanguageState::shared(), t.client, t.keys, &host);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    host.resize(340, height);
    host.show();
    return panel;
}

//! Every bubble's label has the height its wrapped text needs at the width it
//! got, once the layouts have settled, and lies within its bubble.
void expectWholeBubbles(const AssistantPanel& panel) {
    QList<const QLabel*> labels;
    for (const app::assistant::ChatBubble* bubble : panel.bubbles()) labels << bubble->textLabel();
    EXPECT_TRUE(labelsWhole(labels));
    for (const app::assistant::ChatBubble* bubble : panel.bubbles()) {
        const QLabel* label = bubble->textLabel();
        SCOPED_TRACE(label->text().left(40).toStdString());
        EXPECT_LE(label->mapTo(bubble, QPoint(0, label->height())).y(), bubble->height());
        EXPECT_LE(label->mapTo(bubble, QPoint(label->width(), 0)).x(), bubble->width());
    }
}

TEST(AssistantPanel, BubblesHoldEveryWrappedLineAtEveryWidthAndZoom) {
    const QString question = QStringLiteral("What lift should I use for stage one suction valves? END");
    QString wordPerLine;
    for (int i = 0; i < 12; ++i) wordPerLine += QStringLiteral("word%1\n").arg(i);
    wordPerLine += QStringLiteral("LAST");
    for (const double scale : {1.0, 1.12 * 1.12}) {
        SCOPED_TRACE(scale);
        ClientOnLoopback t;
        app::ProjectStore store;
        QWidget host;
        AssistantPanel* panel = panelInHost(host, store, t, scale, 900);
        t.server.script({{.chunks = {sseHead(), textReply({question + QStringLiteral(" Use 2.5 mm; check the spring preload "
                                                                                    "against the suction pressure. END")})}},
                         {.chunks = {sseHead(), textReply({wordPerLine})}},
                         {.chunks = {"HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n",
                                     "Host api.anthropic.example could not be reached: not found"}}});
        for (const QString& text : {question, QStringLiteral("one word each"), QStringLiteral("and a failure")}) {
            panel->setInputText(text);
            panel->sendMessage();
            ASSERT_TRUE(t.waitIdle());
        }
        panel->flushRepaint();
        ASSERT_EQ(panel->bubbles().size(), 6u);
        for (const int width : {340, 300, 460, 340}) {
            SCOPED_TRACE(width);
            host.resize(width, 900);
            expectWholeBubbles(*panel);
        }
        if (scale > 1.0) {
            EXPECT_TRUE(grabShowsSomething(host, "assistant-bubbles-zoomed"));
        }
    }
}

//! Lays out `label`'s text as QLabel does (breaking at white space only), checks that
//! every line fits the label's width and the label the panel's, and counts the lines.
int linesFittingTheLabel(const QLabel& label, const QWidget& panel) {
    const int width = label.contentsRect().width() - 2 * label.margin();
    EXPECT_GT(width, 0);
    EXPECT_LE(label.mapTo(&panel, QPoint(label.width(), 0)).x(), panel.width());
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        EXPECT_LE(line.naturalTextWidth(), width) << "line " << lines << " runs past the label's edge";
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// A reply of unbroken 4,096-character tokens: every line the bubble's label lays
// out fits the label's width.
TEST(AssistantPanel, AReplyOfLongUnbrokenTokensWrapsInsideItsBubble) {
    PanelOnLoopback t;
    const QString token(4096, QChar(u'a'));
    t.server.script({{.chunks = {sseHead(), textReply({token + QStringLiteral(" ") + token})}}});
    t.panel.setInputText(QStringLiteral("long"));
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    t.panel.flushRepaint();
    QTest::qWait(20);
    const QLabel* label = t.bubble(1).textLabel();
    EXPECT_GT(linesFittingTheLabel(*label, t.panel), 20);
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200b)), token + QStringLiteral(" ") + token);
}

// A refused request whose message holds a 1,000-character run: the failed bubble
// and the red error line wrap as replies do, inside the panel.
TEST(AssistantPanel, ARefusalWithALongUnbrokenRunWrapsInsideThePanel) {
    PanelOnLoopback t;
    const std::string run(1000, 'q');
    t.server.script({{.chunks = {"HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
                                 QByteArray::fromStdString(json{{"type", "error"},
                                                                {"error", {{"type", "invalid_request_error"},
                                                                           {"message", "refused " + run}}}}
                                                               .dump())}}});
    t.panel.setInputText(QStringLiteral("hello"));
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    t.panel.flushRepaint();
    QTest::qWait(20);
    const auto* errorLine = t.panel.findChild<QLabel*>(QStringLiteral("errorLine"));
    ASSERT_NE(errorLine, nullptr);
    ASSERT_TRUE(errorLine->isVisible());
    EXPECT_TRUE(QString(errorLine->text()).remove(QChar(0x200b)).startsWith(QStringLiteral("⚠ HTTP 400: refused qqq")));
    EXPECT_GT(linesFittingTheLabel(*errorLine, t.panel), 2);
    EXPECT_GT(linesFittingTheLabel(*t.bubble(1).textLabel(), t.panel), 2);
}

// The empty composer shows its placeholder whole, as the field draws it (wrapped
// inside the document margins), in Russian two zoom steps up at the widths the
// panel takes beside a small screen.
TEST(AssistantPanel, TheComposersPlaceholderStandsWholeInEveryLanguage) {
    using l10n::AppLanguage;
    for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        app::LanguageState::shared().setLanguage(language);
        for (const double scale : {1.0, 1.12 * 1.12}) {
            ClientOnLoopback t;
            app::ProjectStore store;
            QWidget host;
            AssistantPanel* panel = panelInHost(host, store, t, scale, 700);
            const auto* composer = panel->findChild<QPlainTextEdit*>(QStringLiteral("composer"));
            ASSERT_NE(composer, nullptr);
            for (const int width : {200, 240, 300, 340}) {
                SCOPED_TRACE(QStringLiteral("%1 × %2 at %3 px").arg(int(language)).arg(scale).arg(width).toStdString());
                host.resize(width, 700);
                QTest::qWait(20);
                const int margin = static_cast<int>(composer->document()->documentMargin());
                const QRect room = composer->viewport()->rect().adjusted(margin, margin, -margin, -margin);
                const QRect needed = QFontMetrics(composer->font())
                                         .boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                                                       Qt::AlignTop | Qt::TextWordWrap, composer->placeholderText());
                EXPECT_LE(needed.height(), room.height()) << composer->placeholderText().toStdString();
                // The placeholder wraps between words only: a word wider than the box is cut at its edge.
                EXPECT_LE(needed.width(), room.width()) << composer->placeholderText().toStdString();
            }
        }
    }
    app::LanguageState::shared().setLanguage(AppLanguage::En);
}

//! Whether the host took `width` and the composer's row then stood still over a few passes of the event
//! loop: the new size passes through the window system and the row's layouts follow it on the requests
//! they post, which a loaded machine serves later than any fixed pause.
bool settledAt(const QWidget& host, const QWidget& row, int width) {
    QList<QRect> last;
    int stillPasses = 0;
    return QTest::qWaitFor(
        [&] {
            QList<QRect> now{row.geometry()};
            for (const QWidget* child : row.findChildren<QWidget*>()) now << child->geometry();
            stillPasses = host.width() == width && now == last ? stillPasses + 1 : 0;
            last = now;
            return stillPasses >= 3;
        },
        5000);
}

// The composer's field is wide enough to read a sentence at every width the panel takes, the
// narrow one beside a 1024 px screen included, at the default zoom and two steps up: it keeps most of
// the panel's width, and its attach and send buttons stand whole inside the panel beside or under it.
TEST(AssistantPanel, TheComposersFieldKeepsMostOfThePanelsWidth) {
    for (const double scale : {1.0, 1.12 * 1.12}) {
        ClientOnLoopback t;
        app::ProjectStore store;
        QWidget host;
        AssistantPanel* panel = panelInHost(host, store, t, scale, 700);
        const auto* composer = panel->findChild<QPlainTextEdit*>(QStringLiteral("composer"));
        ASSERT_NE(composer, nullptr);
        for (const int width : {200, 240, 300, 340, 420}) {
            SCOPED_TRACE(QStringLiteral("%1 px at %2").arg(width).arg(scale).toStdString());
            host.resize(width, 700);
            ASSERT_TRUE(settledAt(host, *composer->parentWidget(), width));
            EXPECT_GE(composer->width(), width * 6 / 10);
            const QRect field(composer->mapTo(panel, QPoint(0, 0)), composer->size());
            for (const QToolButton* button : composer->parentWidget()->findChildren<QToolButton*>()) {
                const QRect place(button->mapTo(panel, QPoint(0, 0)), button->size());
                EXPECT_TRUE(panel->rect().contains(place));
                EXPECT_FALSE(place.intersects(field));
            }
        }
    }
}

TEST(AssistantPanel, EveryQuickActionIsInViewAndInTheTabOrder) {
    using l10n::AppLanguage;
    for (const AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        for (const double scale : {1.0, 1.12 * 1.12}) {
            SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(language) << ", scale " << scale);
            app::LanguageState::shared().setLanguage(language);
            ClientOnLoopback t;
            app::ProjectStore store;
            QWidget host;
            AssistantPanel* panel = panelInHost(host, store, t, scale, 700);
            QTest::qWait(20);
            for (const auto& action : app::assistant::quickActions()) {
                const QPushButton* chip = panel->quickActionButton(action.kind);
                SCOPED_TRACE(chip->text().toStdString());
                ASSERT_TRUE(chip->isVisible());
                const QRect onPanel(chip->mapTo(panel, QPoint(0, 0)), chip->size());
                EXPECT_TRUE(panel->rect().contains(onPanel));
                EXPECT_TRUE(chip->visibleRegion().boundingRect() == chip->rect());
                EXPECT_TRUE(chip->focusPolicy() & Qt::TabFocus);
            }
            if (language == AppLanguage::Ru && scale > 1.0) {
                EXPECT_TRUE(grabShowsSomething(host, "assistant-chips-ru-zoomed"));
            }
        }
    }
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(AssistantPanel, BlankInputOrARunningReplySendsNothing) {
    PanelOnLoopback t;
    t.panel.setInputText(" \n\t ");
    t.panel.sendMessage();
    EXPECT_TRUE(t.client.messages().empty());
    EXPECT_FALSE(t.panel.sendButton()->isEnabled());

    t.server.script({{.chunks = {sseHead()}, .end = ScriptedAnswer::End::Hang}});
    t.panel.setInputText("first");
    t.panel.sendMessage();
    t.panel.setInputText("second");
    t.panel.sendMessage();
    EXPECT_EQ(t.client.messages().size(), 2u);
    EXPECT_EQ(t.panel.inputText(), "second");
    t.panel.sendButton()->click();  // the stop button
    EXPECT_FALSE(t.client.isLoading());
}

TEST(AssistantPanel, QuickActionsWaitForTheRunningTurn) {
    using app::assistant::QuickActionKind;
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead()}, .end = ScriptedAnswer::End::Hang}, {.chunks = {sseHead(), textReply({"ok"})}}});
    t.panel.setInputText("first");
    t.panel.sendMessage();
    ASSERT_TRUE(t.client.isLoading());
    for (const auto& action : app::assistant::quickActions()) {
        EXPECT_FALSE(t.panel.quickActionButton(action.kind)->isEnabled());
        t.panel.runQuickAction(action.kind);  // pressed before the first text arrived
    }
    EXPECT_EQ(t.panel.inputText(), "");
    EXPECT_EQ(t.client.messages().size(), 2u);
    // The first request reaches the server (a loaded machine may take a while);
    // no second one follows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.server.requests().empty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(t.server.requests().size(), 1u);
    EXPECT_EQ(t.panel.sendButton()->text(), "■");
    EXPECT_TRUE(t.panel.sendButton()->isEnabled());  // Stop stays

    t.panel.sendButton()->click();
    ASSERT_FALSE(t.client.isLoading());
    EXPECT_TRUE(t.panel.quickActionButton(QuickActionKind::FillParameters)->isEnabled());
    t.panel.quickActionButton(QuickActionKind::FillParameters)->click();
    ASSERT_TRUE(t.waitIdle());
    ASSERT_EQ(t.server.requests().size(), 2u);
    // The stopped reply goes out finished, never as an empty assistant message.
    for (const json& m : t.server.requests()[1].body["messages"]) EXPECT_NE(m["content"], "");
}

TEST(AssistantPanel, ErrorLineShowsTheFailure) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {"HTTP/1.1 401 Unauthorized\r\nConnection: close\r\n\r\n", "{\"error\":\"bad key\"}"}}});
    t.panel.setInputText("hello");
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    t.panel.flushRepaint();
    EXPECT_EQ(t.panel.errorLineText(), "⚠ HTTP 401: {\"error\":\"bad key\"}");
    EXPECT_EQ(t.bubble(1).shownText(), "Error: HTTP 401: {\"error\":\"bad key\"}");
    t.panel.findChild<QToolButton*>()->click();  // the clear button is the header's first tool button
    EXPECT_EQ(t.panel.errorLineText(), "");
    EXPECT_TRUE(t.panel.bubbles().empty());
}

TEST(AssistantPanel, ApplyToAppChangesTheProjectAndOffersUndo) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead(), textReply({"Here:\n```json\n{\"rpm\": 1480, \"stages\": [{\"boreMM\": 300}]}\n```"})}}});
    t.panel.setInputText("fill");
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    t.panel.flushRepaint();
    ASSERT_TRUE(t.bubble(1).offersApply());
    EXPECT_FALSE(t.bubble(0).offersApply());
    t.bubble(1).applyButton()->click();
    EXPECT_EQ(t.store.currentProject().params.rpm, 1480.0);
    EXPECT_NEAR(t.store.currentProject().params.boreDiameter, 0.3, 1e-15);
    EXPECT_EQ(t.bubble(1).applyOutcome(), "Applied: rpm, stage 1 boreMM.");
    ASSERT_TRUE(t.panel.bannerShown());
    t.panel.undoButton()->click();
    EXPECT_EQ(t.store.currentProject().params.rpm, 900.0);
    EXPECT_FALSE(t.panel.bannerShown());
}

TEST(AssistantPanel, ApplyToAppNamesWhatItRefused) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead(), textReply({"```json\n{\"rpm\": -500, \"stages\": [{\"tSucC\": -400}]}\n```"})}},
                     {.chunks = {sseHead(), textReply({"```json\n{\"rpm\": 12\n```"})}}});
    const model::HLMProject before = t.store.currentProject();
    for (const char* text : {"impossible", "malformed"}) {
        t.panel.setInputText(text);
        t.panel.sendMessage();
        ASSERT_TRUE(t.waitIdle());
    }
    t.panel.flushRepaint();
    t.bubble(1).applyButton()->click();
    EXPECT_EQ(t.bubble(1).applyOutcome(),
              "Nothing applied.\nRefused: rpm = -500 (out of range: from 1 to 20000 rev/min)"
              "\nRefused: stage 1 tSucC = -400 (out of range: above -273.15 up to 1000 °C)");
    t.bubble(3).applyButton()->click();
    EXPECT_EQ(t.bubble(3).applyOutcome(), "Nothing applied: the reply's JSON is not a valid object.");
    EXPECT_EQ(t.store.currentProject(), before);
    expectWholeBubbles(t.panel);
    EXPECT_TRUE(grabShowsSomething(t.panel, "assistant-apply-refused"));
}

TEST(AssistantPanel, ToolChangeShowsTheBannerAndUndoRestores) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead(), toolUseEvents(0, "tu", "set_parameters", {"{\"rpm\": 1200}"}) + toolStop()}},
                     {.chunks = {sseHead(), textReply({"Set."})}}});
    t.panel.setInputText("set rpm 1200");
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    EXPECT_EQ(t.store.currentProject().params.rpm, 1200.0);
    ASSERT_TRUE(t.panel.bannerShown());
    t.panel.flushRepaint();
    EXPECT_LE(t.panel.minimumSizeHint().width(), 340);  // fits the main window's slot
    EXPECT_TRUE(grabShowsSomething(t.panel, "assistant-banner"));
    t.panel.undoButton()->click();
    EXPECT_EQ(t.store.currentProject().params.rpm, 900.0);
    EXPECT_FALSE(t.panel.bannerShown());
}

TEST(AssistantPanel, PendingPdfGoesWithTheNextSendAndItsChipLeaves) {
    PanelOnLoopback t;
    QTemporaryDir dir;
    const QString path = dir.filePath("datasheet.pdf");
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Bore 250 mm");
    }
    t.panel.loadAttachment(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.panel.hasPendingPdf(); }, 5000));
    EXPECT_TRUE(t.panel.inputText().startsWith("Extract all compressor parameters from this datasheet PDF"));
    EXPECT_TRUE(grabShowsSomething(t.panel, "assistant-pdf-chip"));

    t.server.script({{.chunks = {sseHead(), textReply({"ok"})}}});
    t.panel.setInputText("hello");
    t.panel.sendMessage();
    EXPECT_FALSE(t.panel.hasPendingPdf());
    EXPECT_EQ(t.client.messages()[0].displayContent, "📄 datasheet.pdf\nhello");
    EXPECT_EQ(t.client.messages()[0].content, "hello");
    ASSERT_TRUE(t.waitIdle());
    const json& content = t.server.requests()[0].body["messages"][0]["content"];
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0]["type"], "document");
    EXPECT_EQ(content[1], json({{"type", "text"}, {"text", "hello"}}));
}

TEST(AssistantPanel, ExplainThisViewSendsAPhotographOfTheWindow) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead(), textReply({"A panel."})}}});
    t.panel.runQuickAction(app::assistant::QuickActionKind::ExplainThisView);
    ASSERT_TRUE(t.waitIdle());
    EXPECT_EQ(t.client.messages()[0].displayContent, "🖼 Explain this view");
    const json& content = t.server.requests()[0].body["messages"][0]["content"];
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0]["source"]["media_type"], "image/jpeg");
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(content[0]["source"]["data"]));
    EXPECT_TRUE(jpeg.startsWith("\xff\xd8"));
}

TEST(AssistantPanel, ANewPanelShowsTheSameConversationWithFreshComposer) {
    PanelOnLoopback t;
    t.server.script({{.chunks = {sseHead(), textReply({"kept"})}}});
    t.panel.setInputText("remember");
    t.panel.sendMessage();
    ASSERT_TRUE(t.waitIdle());
    t.panel.setInputText("draft");
    AssistantPanel again(t.store, app::LanguageState::shared(), t.client, t.keys);
    ASSERT_EQ(again.bubbles().size(), 2u);
    EXPECT_EQ(again.bubbles()[1]->shownText(), "kept");
    EXPECT_EQ(again.inputText(), "");
    EXPECT_FALSE(again.bannerShown());
}

TEST(AssistantPanel, QuickActionsFillTheInputOrSendAtOnce) {
    PanelOnLoopback t;
    t.store.setSelectedStageIndex(0);
    t.panel.setInputText("typed question");
    t.panel.runQuickAction(app::assistant::QuickActionKind::ExplainResults);
    EXPECT_EQ(t.panel.inputText(), "Explain the analysis results for Stage 1 in plain language.");

    t.server.script({{.chunks = {sseHead(), textReply({"{}"})}}});
    t.panel.runQuickAction(app::assistant::QuickActionKind::FillParameters);
    ASSERT_TRUE(t.waitIdle());
    EXPECT_EQ(t.client.messages()[0].displayContent, "Fill all parameters (1 stage + gas)");
    EXPECT_EQ(t.panel.inputText(), "Explain the analysis results for Stage 1 in plain language.");
    ASSERT_EQ(t.server.requests().size(), 1u);
    EXPECT_NE(t.server.requests()[0].body["system"][0]["text"].get<std::string>().find("ID: K-101"), std::string::npos);
}

// Beside a screen on a 1024 px laptop the panel is 200 px wide: two zoom steps up
// in German and Russian no text of it reaches past its edge or is cut (its title
// and the empty state's heading take two lines).
TEST(AssistantPanel, StandsWholeAtItsNarrowestTwoZoomStepsUp) {
    using l10n::AppLanguage;
    for (const AppLanguage language : {AppLanguage::De, AppLanguage::Ru}) {
        SCOPED_TRACE(static_cast<int>(language));
        app::LanguageState::shared().setLanguage(language);
        ClientOnLoopback t("");
        app::ProjectStore store;
        QWidget host;
        AssistantPanel* panel = panelInHost(host, store, t, 1.12 * 1.12, 700);
        host.resize(200, 700);
        QTest::qWait(20);
        EXPECT_LE(panel->minimumSizeHint().width(), 200);
        QList<const QLabel*> wrapping;
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_LE(label->mapTo(panel, QPoint(label->width(), 0)).x(), panel->width());
            if (label->wordWrap()) {
                wrapping << label;
            } else {
                EXPECT_GE(label->width() + 1, label->sizeHint().width());
            }
        }
        EXPECT_TRUE(labelsWhole(wrapping));
    }
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(AssistantPanel, WithoutKeyOffersTheKeySheet) {
    PanelOnLoopback t("");
    EXPECT_EQ(t.panel.keyButton()->toolTip(), "Enter Anthropic API key");
    EXPECT_TRUE(grabShowsSomething(t.panel, "assistant-no-key"));
    ApiKeySheet* sheet = nullptr;
    QObject::connect(&t.panel, &AssistantPanel::keySheetOpened, [&](ApiKeySheet* s) { sheet = s; });
    t.panel.keyButton()->click();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->keyField()->text(), "");
    EXPECT_FALSE(sheet->deepModelSwitch()->isChecked());
    EXPECT_TRUE(grabShowsSomething(*sheet, "assistant-key-sheet"));

    sheet->keyField()->setText(" \tsk-ant-new \t");
    sheet->deepModelSwitch()->setChecked(true);
    sheet->saveButton()->click();
    EXPECT_EQ(t.secrets.item, QByteArray("sk-ant-new"));
    EXPECT_TRUE(QSettings().value(app::assistant::kDeepModelSettingsKey).toBool());
    EXPECT_EQ(t.panel.keyButton()->toolTip(), "API key set ✓ (click to change)");
}

TEST(AssistantPanel, KeySheetWithoutKeyStoreSaysSoAndKeepsEveryLineWhole) {
    PanelOnLoopback t;
    t.secrets.available = false;
    t.secrets.refuseWrites = true;
    ApiKeySheet sheet(t.keys, t.client);
    sheet.show();
    EXPECT_FALSE(sheet.noteText().contains("Stored securely"));
    EXPECT_TRUE(sheet.noteText().contains("No system key store"));
    sheet.keyField()->setText("sk-ant-new");
    sheet.saveButton()->click();
    ASSERT_FALSE(sheet.errorText().isEmpty());
    EXPECT_TRUE(labelsWhole({sheet.noteLabel(), sheet.errorLabel()}));
    EXPECT_TRUE(grabShowsSomething(sheet, "assistant-key-sheet-no-store"));
}

TEST(AssistantPanel, TokenLineShowsTheModelNameAtEveryZoom) {
    for (const double scale : {1.0, 1.12 * 1.12}) {
        SCOPED_TRACE(scale);
        ClientOnLoopback t;
        app::ProjectStore store;
        QWidget host;
        AssistantPanel* panel = panelInHost(host, store, t, scale, 700);
        QByteArray events = dataLine({{"type", "message_start"},
                                      {"message", {{"usage", {{"input_tokens", 123456}, {"cache_read_input_tokens", 98765}}}}}});
        t.server.script({{.chunks = {sseHead(), events + textReply({"ok"}, "end_turn", 54321)}}});
        panel->setInputText("q");
        panel->sendMessage();
        ASSERT_TRUE(t.waitIdle());
        const QString line = panel->tokenLineText();
        ASSERT_TRUE(line.endsWith("claude-sonnet-5"));
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->text() != line) continue;
            EXPECT_TRUE(labelsWhole({label}));
            EXPECT_LE(label->mapTo(panel, QPoint(label->width(), 0)).x(), panel->width());
        }
    }
}

TEST(AssistantPanel, KeySheetCancelStoresNothingAndRefusalStaysOpen) {
    PanelOnLoopback t;
    ApiKeySheet sheet(t.keys, t.client);
    EXPECT_EQ(sheet.keyField()->text(), "sk-test-key");
    sheet.keyField()->setText("sk-other");
    sheet.deepModelSwitch()->setChecked(true);
    sheet.cancelButton()->click();
    EXPECT_EQ(t.secrets.item, QByteArray("sk-test-key"));
    EXPECT_FALSE(QSettings().contains(app::assistant::kDeepModelSettingsKey));

    ApiKeySheet refused(t.keys, t.client);
    refused.show();
    refused.keyField()->setText("sk-a\u0001b");
    refused.saveButton()->click();
    EXPECT_TRUE(refused.isVisible());
    EXPECT_TRUE(refused.errorText().contains("control character"));
    EXPECT_EQ(t.secrets.item, QByteArray("sk-test-key"));

    t.secrets.refuseWrites = true;
    refused.keyField()->setText("sk-fine");
    refused.saveButton()->click();
    EXPECT_TRUE(refused.errorText().contains("key store"));
    EXPECT_FALSE(QSettings().contains(app::assistant::kDeepModelSettingsKey));
}

}  // namespace
}  // namespace hlm::test
