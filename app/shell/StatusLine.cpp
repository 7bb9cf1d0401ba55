/*
 * Chooses the single message for the status line from the store's markers and makes it fit for
 * display. Both public overloads end in composedStatusLine; the one taking a store merely reads
 * the three inputs from it, so the choice itself depends on nothing but its arguments.
 */
#include "app/shell/StatusLine.h"

#include "app/store/StatusTexts.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::shell {

using l10n::L10n;
using ui::localizedText;

namespace {

// Each test returns, so the order of the lines is the priority: with a restored file and an
// optimized count both set, only the file is reported. A marker counts as soon as it holds a
// value, even an empty file name or a zero.
QString composedStatusLine(const std::optional<QString>& restoredFileName, const FeedbackMarkers& m,
                           const QString& statusMessage) {
    if (restoredFileName) return localizedText(L10n::statusOpened) + QLatin1Char(' ') + *restoredFileName;
    if (m.lastOptimizedCount) return status::allStagesOptimized(*m.lastOptimizedCount);
    if (m.lastOptimizerDoneStage) {
        return status::optimizerDone(status::stageLabel(m.lastOptimizerDoneStage->idx),
                                     m.lastOptimizerDoneStage->count);
    }
    if (m.lastDoneStageIndex)
        return localizedText(L10n::done) + QStringLiteral(" ✓  ") + status::stageLabel(*m.lastDoneStageIndex);
    if (m.lastAppliedStageIndex) return status::applied(*m.lastAppliedStageIndex);
    if (m.lastUndoneStageIndex) return status::undone(*m.lastUndoneStageIndex);
    // One marker covers two texts: if the selected stage was refused, the line also names that
    // stage and the reasons.
    if (const auto& multi = m.lastMultiDone) {
        if (const auto& refused = multi->selectedStageRefused)
            return status::multiStageDoneSelectedRefused(multi->stages, multi->power, refused->stageIndex,
                                                         refused->reasons);
        return status::multiStageDone(multi->stages, multi->power);
    }
    return statusMessage;
}

}  // namespace

QString statusLine(const std::optional<QString>& restoredFileName, const FeedbackMarkers& markers,
                   const QString& statusMessage) {
    // File and project names are a user's text: a direction override in one would turn
    // the rest of the line (the program's own warning after it) around.
    return ui::visibleLines(composedStatusLine(restoredFileName, markers, statusMessage));
}

QString statusLine(const ProjectStore& store) {
    return statusLine(store.restoredFileName(), store.feedback(), store.statusMessage());
}

}  // namespace hlm::app::shell
