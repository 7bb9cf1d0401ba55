/*
 * Turns the state of a result into the texts shown with it, and decides whether a report may be
 * written. reportRefusalOf makes that decision as plain data, and reportRefusalText words it
 * through notComputedText, so the reasons stay untranslated until a text is needed. reportNotes
 * picks which parts of a request reach resultNotes.
 */
#include "app/store/ResultNotes.h"

#include <QStringList>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app {

namespace {

using l10n::L10n;
using ui::localizedText;

QString joined(const std::vector<std::string>& texts, const QString& separator) {
    QStringList list;
    for (const std::string& t : texts) list << ui::toQString(t);
    return list.join(separator);
}

}  // namespace

std::vector<QString> resultNotes(bool inputsChanged, const QString& laterRunRefusal,
                                 const std::vector<std::string>& nonFiniteFields) {
    // The notes are independent and keep this order; a result with nothing to report gives an
    // empty list.
    std::vector<QString> notes;
    if (inputsChanged) notes.push_back(localizedText(L10n::inputsChangedRunAgain));
    if (!laterRunRefusal.isEmpty())
        notes.push_back(localizedText(L10n::staleResultNote) + ' ' + laterRunRefusal);
    if (!nonFiniteFields.empty()) {
        notes.push_back(localizedText(L10n::notComputed) + QStringLiteral(": ") +
                        joined(nonFiniteFields, QStringLiteral(", ")));
    }
    return notes;
}

QString notComputedText(std::int64_t stageNumber, const std::vector<std::string>& reasons) {
    QStringList localized;
    for (const std::string& reason : reasons) localized << ui::reasonText(reason);
    return localizedText(L10n::stageN) + ' ' + ui::integerText(stageNumber) + QStringLiteral(" — ") +
           localizedText(L10n::notComputed) + QStringLiteral(": ") + localized.join(QStringLiteral("; "));
}

std::optional<ReportRefusal> reportRefusalOf(const ReportExportRequest& request) {
    // The single analysis is checked first, so its refusal is the one reported when the chain has
    // one too. Its index counts from 0, so index 1 is reported as stage 2.
    if (!request.analysisResult.isComplete())
        return ReportRefusal{.stageNumber = request.analysisStageIndex + 1, .reasons = request.analysisResult.missingInputs};
    // Checked whenever a chain result is present, whatever isMultiStage says. The stage carries
    // its own number, so nothing is added, and its reasons are copied so that the refusal does not
    // depend on the request.
    if (request.multiStageResult) {
        if (const analysis::StageResult* stage = request.multiStageResult->firstStageRefused())
            return ReportRefusal{.stageNumber = stage->stageNumber, .reasons = stage->notComputedReasons};
    }
    return std::nullopt;
}

QString reportRefusalText(const ReportRefusal& refusal) {
    return localizedText(L10n::reportNotExported) + QStringLiteral(": ") +
           notComputedText(refusal.stageNumber, refusal.reasons);
}

std::optional<QString> reportRefusal(const ReportExportRequest& request) {
    const std::optional<ReportRefusal> refusal = reportRefusalOf(request);
    if (!refusal) return std::nullopt;
    return reportRefusalText(*refusal);
}

std::vector<QString> reportNotes(const ReportExportRequest& request) {
    // The later refusal and the non-finite fields belong to the single analysis, so they are left
    // out for a chain.
    if (request.isMultiStage) return resultNotes(request.inputsChanged, {}, {});
    return resultNotes(request.inputsChanged, request.laterRunRefusal, request.analysisResult.nonFiniteFields);
}

}  // namespace hlm::app
