#pragma once
// What the assistant panel shows and sends besides the conversation: the quick
// actions' prompts, the fill-parameters schema prompt, the token line, the
// attachment texts, the send button's state and the bubble's JSON detection.
// Pure functions, so the widgets only lay out.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/assistant/ChatMessage.h"
#include "core/l10n/L10n.h"

namespace hlm::app::assistant {

//! @name Quick actions
//! @{
enum class QuickActionKind {
    FillParameters,   //!< sends the schema prompt at once
    ExplainResults,   //!< the rest fill the input field
    ParseDatasheet,
    ValveAdvice,
    CheckIssues,
    ExplainThisView,  //!< sends a photograph of the window at once
    DraftSummary,
    ReviewOptimizer,
};

struct QuickAction {
    QuickActionKind kind;
    l10n::L10n titleKey;  //!< the title, in the interface language
    QString symbol;       //!< name of the icon
};

//! The eight actions, left to right.
const std::vector<QuickAction>& quickActions();
//! The title in the current interface language.
QString quickActionTitle(const QuickAction& action);
//! The text a text action writes into the input field; empty for the two that send.
QString quickActionInput(QuickActionKind kind, int selectedStageIndex);

//! The request text of "Fill parameters" for a project of `stageCount` stages.
QString fillSchemaPrompt(std::int64_t stageCount);
//! "Fill all parameters (1 stage + gas)", "(3 stages + gas)".
QString fillDisplayText(std::int64_t stageCount);

QString explainViewText();
QString explainViewDisplayText();
//! @}

//! @name Composer
//! @{
//! The running token totals and the model of the next request.
QString tokenUsageLine(std::int64_t input, std::int64_t cached, std::int64_t output, bool deepModel);
//! Shown once a reply reported usage.
inline bool showsTokenLine(std::int64_t input, std::int64_t output) { return input + output >= 1; }

//! "12 pages · 3.5 MB · sent as native PDF".
QString pdfInfoLine(std::int64_t pages, std::int64_t bytes);

struct SendButtonState {
    bool stopSymbol = false;  //!< while a reply streams
    bool accent = false;      //!< purple rather than secondary
    bool enabled = false;
};
SendButtonState sendButtonState(const QString& inputText, bool loading);

//! The text of the user's bubble when a PDF goes along: "📄 name", a line feed, the text.
QString pdfDisplayText(const QString& pdfName, const QString& text);
//! @}

//! @name Chat bubble
//! @{
//! The parameter JSON a finished assistant reply offers for "Apply to app".
std::optional<QString> jsonBlock(const ChatMessage& message);
//! The bubble's text: "…" while an empty reply streams.
QString bubbleText(const ChatMessage& message);
//! `text` with a zero-width space after every kWrapStepChars characters of a run
//! of more than kLongRunChars without white space (a long token, a URL): lines
//! break only at white space, and such a run would otherwise run past the
//! bubble's edge. Shorter words are left as they are.
QString withBreaksInLongRuns(const QString& text);
inline constexpr qsizetype kLongRunChars = 30;
inline constexpr qsizetype kWrapStepChars = 10;

//! What a streamed piece adds to a reply that holds `shownChars` characters: the
//! piece, or when it would take the reply past kMaxReplyChars its head up to the
//! bound and the note "[… reply cut at 100000 characters]" (`cut` set).
struct ReplyPiece {
    QString text;
    bool cut = false;
};
ReplyPiece boundedReplyPiece(qsizetype shownChars, const QString& piece);
//! @}

}  // namespace hlm::app::assistant
