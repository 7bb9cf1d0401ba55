/*
 * Produces the assistant panel's wording and makes the small decisions behind its display. One
 * group of functions supplies prompts and labels for the quick actions and the composer; the other
 * works on replies, limiting their length as they stream, choosing and wrapping the bubble's text,
 * and finding the JSON object in a finished one. The two meet in the fill prompt, which asks for a
 * single JSON object of the kind jsonBlock later looks for. Nothing is kept between calls except
 * constant tables and prompt texts.
 */
#include "app/assistant/PanelTexts.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

#include "app/assistant/AssistantConstants.h"
#include "app/ui/Text.h"
#include "core/util/Format.h"

namespace hlm::app::assistant {

using l10n::L10n;

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. It holds title keys rather than finished titles; quickActionTitle looks the text up at
// each call, which lets a language change take effect without rebuilding the table.
const std::vector<QuickAction>& quickActions() {
    static const std::vector<QuickAction> actions{
        {QuickActionKind::FillParameters, L10n::fillParameters, QStringLiteral("square.and.pencil")},
        {QuickActionKind::ExplainResults, L10n::explainResults, QStringLiteral("chart.bar.doc.horizontal")},
        {QuickActionKind::ParseDatasheet, L10n::parseDatasheet, QStringLiteral("doc.text.magnifyingglass")},
        {QuickActionKind::ValveAdvice, L10n::valveAdvice, QStringLiteral("gear")},
        {QuickActionKind::CheckIssues, L10n::checkIssues, QStringLiteral("exclamationmark.triangle")},
        {QuickActionKind::ExplainThisView, L10n::explainThisView, QStringLiteral("camera.viewfinder")},
        {QuickActionKind::DraftSummary, L10n::draftReportSummary, QStringLiteral("doc.badge.plus")},
        {QuickActionKind::ReviewOptimizer, L10n::reviewOptimizer, QStringLiteral("slider.horizontal.3")},
    };
    return actions;
}

QString quickActionTitle(const QuickAction& action) { return ui::localizedText(action.titleKey); }

QString quickActionInput(QuickActionKind kind, int selectedStageIndex) {
    switch (kind) {
    case QuickActionKind::ExplainResults:
        // The index counts from 0 and the prompt from 1, so index 2 reads "Stage 3". Widening
        // before the addition keeps the largest int from overflowing.
        return QStringLiteral("Explain the analysis results for Stage ") +
               QString::number(static_cast<long long>(selectedStageIndex) + 1) + QStringLiteral(" in plain language.");
    case QuickActionKind::ParseDatasheet:
        return QStringLiteral("Extract compressor parameters from this datasheet text:\n\n");
    case QuickActionKind::ValveAdvice:
        return QStringLiteral("Based on the operating conditions, recommend valve type, lift, and spring stiffness.");
    case QuickActionKind::CheckIssues:
        return QStringLiteral("Review the parameters and identify any potential issues or inconsistencies.");
    case QuickActionKind::DraftSummary:
        return QStringLiteral(
            "Draft a customer-facing executive summary of this valve assessment (run_analysis first if results are "
            "stale), then store it with set_report_summary. 150–250 words: duty, valve selection, API 618 compliance, "
            "key margins, life estimate, and any actions required.");
    case QuickActionKind::ReviewOptimizer:
        return QStringLiteral(
            "Review the optimizer results using get_optimizer_results: which candidate should I actually build and "
            "why? Weigh score, estimated life, robustness spread, and the knee point — and say what the runner-up "
            "trade-off would be.");
    // These kinds are listed instead of using a default, so a compiler that checks enum switches
    // can point out a newly added kind. They leave the switch and return the empty string.
    case QuickActionKind::FillParameters:
    case QuickActionKind::ExplainThisView:
        break;
    }
    return {};
}

// The stage count goes between two fixed halves, which are built once. The second is a raw string,
// so the quotes, braces and line breaks of the schema stand exactly as the model receives them. A
// change to the requested output form has to stay readable for jsonBlock, which accepts a json
// fence or a bare object.
QString fillSchemaPrompt(std::int64_t stageCount) {
    static const QString first = QStringLiteral(
        "Based on all the data you have (from datasheets, context, or prior messages), output ONLY a single JSON "
        "object — no prose, no explanation, nothing else. Fill ALL ");
    static const QString second = QStringLiteral(
        R"( stage(s) and the gas mixture. For any value not explicitly given in the datasheet, use your engineering knowledge to estimate a typical value — do NOT leave it as 0. Typical values BY VALVE FAMILY: - HE clearance: 8–15% for lubricated recips (12% if unknown); CE clearance 10–18% (15% if unknown) - Ring/plate valves: lift 1.5–4 mm, spring K 30–80 N/mm, preload 15–40 N, element mass 0.025–0.060 kg (PEEK) - Poppet/mushroom valves: lift 1–4 mm, per-poppet mass 0.008–0.120 kg, per-poppet spring K 0.5–3 N/mm, preload 3–10 N, seat Ø per poppet 15–40 mm, 12–24 poppets per cage valve, seat half-angle 45° conical - Reed/feather: give strip GEOMETRY (length/width/thickness), NOT spring rate — stiffness is derived from geometry Use the exact schema below (omit family blocks that don't apply):

```json
{
  "compressorID": "",
  "customer": "",
  "manufacturer": "",
  "model": "",
  "rpm": 0,
  "driverKW": 0,
  "gasMixture": [
    { "id": "H2",   "molPct": 95.0 },
    { "id": "CH4",  "molPct": 4.0  }
  ],
  "stages": [
    {
      "stage": 1,
      "valveType": "Flat Ring",
      "valveSubtype": "",
      "elementMaterial": "PEEK",
      "boreMM": 0, "strokeMM": 0, "heRodMM": 0, "nCylinders": 1,
      "heClearancePct": 0, "ceClearancePct": 0,
      "pSucBarA": 0, "pDisBarA": 0, "tSucC": 0,
      "liftSucMM": 0, "liftDisMM": 0,
      "valveODMM": 0, "valveIDMM": 0,
      "heSucValves": 0, "heDisValves": 0,
      "ceSucValves": 0, "ceDisValves": 0,
      "nRings": 1, "springKNmm": 0, "springPreloadN": 0, "ringMassKg": 0,
      "nPoppetsPerValve": 1, "seatHalfAngleDeg": 0,
      "reedLengthMM": 0, "reedWidthMM": 0, "reedThicknessMM": 0,
      "reedYoungGPa": 0, "nStrips": 1
    }
  ]
}
```

valveType must be one of: "Flat Ring", "Poppet", "Plate", "Ring Segment", "Channel / Strip", "Mushroom Disc", "Reed", "Feather". elementMaterial one of: "PEEK", "Nylon/PA", "PEEK-CF", "Steel". For poppet valves: valveIDMM = seat diameter PER POPPET, springKNmm/preload/mass are PER POPPET.

Gas component IDs must be one of: H2, N2, O2, CH4, C2H6, C3H8, iC4, nC4, iC5, nC5, nC6, CO2, H2S, CO, H2O, He, Ar, NH3, C2H4, C3H6. Pressures are bar absolute. Temperatures in °C. Dimensions in mm. IMPORTANT: molPct values MUST sum to exactly 100.0. If the datasheet gives mass%, convert to mole% first: ni = (massi / MWi), then molPct_i = ni / sum(n) * 100. Work through EVERY non-zero component — do NOT drop minor components. Keep at least 3 significant figures for small mol% values (e.g. 0.00412, not 0). Do the arithmetic step by step and verify the sum equals 100 before outputting. Only omit components that are explicitly 0 or blank in the datasheet.)");
    return first + QString::number(static_cast<long long>(stageCount)) + second;
}

QString fillDisplayText(std::int64_t stageCount) {
    // Only a count of exactly 1 takes the singular; 0 gives "0 stages".
    return QStringLiteral("Fill all parameters (") + QString::number(static_cast<long long>(stageCount)) +
           QStringLiteral(" stage") + (stageCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" + gas)");
}

QString explainViewText() {
    return QStringLiteral(
        "This screenshot shows my current Harlomet Pro window. Explain what I'm looking at: the engineering meaning of "
        "the visible numbers and charts, and flag anything concerning. If a chart looks odd, say why it might look "
        "that way before assuming a bug.");
}

QString explainViewDisplayText() { return QStringLiteral("🖼 Explain this view"); }

QString tokenUsageLine(std::int64_t input, std::int64_t cached, std::int64_t output, bool deepModel) {
    return QString::fromStdString(util::sprintf("Σ  in %d tok  (+%d cached)  ·  out %d tok  ·  %s", input, cached,
                                                output, deepModel ? kDeepModelId : kDefaultModelId));
}

QString pdfInfoLine(std::int64_t pages, std::int64_t bytes) {
    // A megabyte here is 1024 * 1024 bytes, so 3670016 bytes show as 3.5 MB.
    return QString::fromStdString(util::sprintf("%d pages · %.1f MB · sent as native PDF", pages,
                                                static_cast<double>(bytes) / 1048576.0));
}

// While loading, the button stays enabled even with an empty field, because it then serves to stop
// the reply. Otherwise the two tests differ on purpose-built input such as three spaces: accent is
// set since the field is not empty, but enabled is false since nothing remains after trimming.
SendButtonState sendButtonState(const QString& inputText, bool loading) {
    return {.stopSymbol = loading,
            .accent = loading || !inputText.isEmpty(),
            .enabled = loading || !inputText.trimmed().isEmpty()};
}

QString pdfDisplayText(const QString& pdfName, const QString& text) {
    return QStringLiteral("📄 ") + pdfName + QLatin1Char('\n') + text;
}

// Looks for the object in two ways: first inside a json fence, then as the span from the first
// opening brace to the last closing one. Only the second way parses the text, so a fenced result
// is known merely to start with a brace and the caller must still handle a parse error. User
// messages, unfinished replies and error lines yield nothing.
std::optional<QString> jsonBlock(const ChatMessage& message) {
    if (message.role != ChatMessage::Role::Assistant || message.isStreaming || message.isError) return std::nullopt;
    const QString& content = message.content;
    const QString fence = QStringLiteral("```");
    const QString opening = QStringLiteral("```json");
    if (const qsizetype open = content.indexOf(opening); open >= 0) {
        const qsizetype start = open + opening.size();
        // The search starts behind the opening fence, whose own backticks would otherwise match.
        // Without a closing fence, or when the content does not start with a brace, control falls
        // through to the brace search.
        if (const qsizetype close = content.indexOf(fence, start); close >= 0) {
            const QString inner = content.mid(start, close - start).trimmed();
            if (inner.startsWith(QLatin1Char('{'))) return inner;
        }
    }
    const qsizetype first = content.indexOf(QLatin1Char('{'));
    const qsizetype last = content.lastIndexOf(QLatin1Char('}'));
    // A missing closing brace gives -1, which is below any valid first and so is caught by the
    // second test.
    if (first < 0 || last < first) return std::nullopt;
    const QString candidate = content.mid(first, last - first + 1);
    QJsonParseError error;
    // Parsing rejects spans that merely begin and end with braces. A reply with {"a":1} or {"b":2}
    // in one sentence gives a span covering both objects and the word between them, which is not
    // valid JSON.
    QJsonDocument::fromJson(candidate.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    return candidate;
}

QString bubbleText(const ChatMessage& message) {
    if (message.displayContent.isEmpty() && message.isStreaming) return QStringLiteral("…");
    return message.displayContent;
}

// Copies the text run by run, where a run is a stretch between white space, and keeps the white
// space itself unchanged. The result can hold characters that the message does not, so it suits
// display and not parsing. Lengths count UTF-16 units.
QString withBreaksInLongRuns(const QString& text) {
    constexpr QChar zeroWidthSpace(0x200b);
    QString out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    const auto endRun = [&](qsizetype end) {
        const qsizetype length = end - runStart;
        if (length <= kLongRunChars) {
            out += QStringView(text).mid(runStart, length);
            return;
        }
        qsizetype sinceBreak = 0;
        // A run of 31 units gets breaks after units 10, 20 and 30. One of 40 gets the same three,
        // since no break is added at the very end. If unit 10 is the first half of a surrogate
        // pair, the break waits until after unit 11.
        for (qsizetype i = runStart; i < end; ++i) {
            out += text[i];
            // A break never parts the two halves of a character.
            if (++sinceBreak >= kWrapStepChars && i + 1 < end && !text[i].isHighSurrogate()) {
                out += zeroWidthSpace;
                sinceBreak = 0;
            }
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace()) continue;
        endRun(i);
        out += text[i];
        runStart = i + 1;
    }
    // The loop closes a run only at white space, so the last one has to be copied here or it would
    // be lost.
    endRun(text.size());
    return out;
}

ReplyPiece boundedReplyPiece(qsizetype shownChars, const QString& piece) {
    // The note added by a cut takes the shown text past the bound, so the difference can be
    // negative; the max turns that into no room. A non-empty piece passed in after a cut would
    // receive the note again, which is why the caller needs the `cut` flag.
    const qsizetype room = std::max<qsizetype>(kMaxReplyChars - shownChars, 0);
    // A piece that fills the room exactly is not a cut. With 10 characters of room, a piece of 10
    // passes whole, while one of 25 keeps its first 10 and gets the note.
    if (piece.size() <= room) return {.text = piece, .cut = false};
    QString head = piece.left(room);
    if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);  // no half of a character
    return {.text = head + QString::fromStdString(util::format("\n\n[… reply cut at {} characters]", kMaxReplyChars)),
            .cut = true};
}

}  // namespace hlm::app::assistant
