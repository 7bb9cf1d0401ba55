#include "app/shell/StatusLine.h"

#include <string_view>

#include "app/ui/NumberText.h"
#include "core/l10n/L10n.h"

namespace hlm::app::shell {

namespace {

using l10n::L10n;

QString text(L10n key) {
    const std::string_view t = l10n::localized(key);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Stage indices count from 0; the line shows stage numbers from 1.
QString stageNumber(std::int64_t index) { return ui::integerText(index + 1); }

}  // namespace

QString statusLine(const std::optional<QString>& restoredFileName, const FeedbackMarkers& m,
                   const QString& statusMessage) {
    if (restoredFileName) return text(L10n::statusOpened) + QLatin1Char(' ') + *restoredFileName;
    if (m.lastOptimizedCount)
        return ui::integerText(*m.lastOptimizedCount) + QLatin1Char(' ') + text(L10n::allStagesOptimized);
    if (m.lastOptimizerDoneStage) {
        return text(L10n::statusOptimizerDone) + QStringLiteral(" (") + text(L10n::stageN) + QLatin1Char(' ') +
               stageNumber(m.lastOptimizerDoneStage->idx) + QStringLiteral(") — ") +
               ui::integerText(m.lastOptimizerDoneStage->count) + QLatin1Char(' ') + text(L10n::statusCandidates);
    }
    if (m.lastDoneStageIndex)
        return text(L10n::done) + QStringLiteral(" ✓  ") + text(L10n::stageN) + QLatin1Char(' ') +
               stageNumber(*m.lastDoneStageIndex);
    if (m.lastAppliedStageIndex)
        return text(L10n::statusApplied) + QLatin1Char(' ') + text(L10n::stageN) + QLatin1Char(' ') +
               stageNumber(*m.lastAppliedStageIndex);
    if (m.lastUndoneStageIndex)
        return text(L10n::statusUndone) + QLatin1Char(' ') + text(L10n::stageN) + QLatin1Char(' ') +
               stageNumber(*m.lastUndoneStageIndex);
    if (m.lastMultiDone) {
        return text(L10n::statusMultiDone) + QLatin1Char(' ') + ui::integerText(m.lastMultiDone->stages) +
               QLatin1Char(' ') + text(L10n::stagesUnit) + QStringLiteral(", ") +
               ui::formatFixed(0, m.lastMultiDone->kw) + QStringLiteral(" kW");
    }
    return statusMessage;
}

QString statusLine(const ProjectStore& store) {
    return statusLine(store.restoredFileName(), store.feedback(), store.statusMessage());
}

}  // namespace hlm::app::shell
