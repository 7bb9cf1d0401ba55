#include "app/analysis/dynamics/RemainingLifeModel.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/RemainingLife.h"
#include "core/model/RunHistoryEntry.h"
#include "core/util/Checked.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::localizedText;

namespace {

MetricCardData lifeCard(L10n label, const std::optional<double>& runs) {
    if (!runs) return {localizedText(label), localizedText(L10n::stable)};
    const QString unit = localizedText(L10n::runsWord);
    // Few runs left is a warning, not yet a failure.
    return {localizedText(label), ui::formatFixed(0, *runs), unit,
            ui::verdictColor(*runs < kRemainingLifeWarningRuns ? analysis::Risk::Caution : analysis::Risk::Pass)};
}

//! The estimator's confidence word in the interface language; a word it does not know, as delivered.
QString confidenceText(const std::string& word) {
    const std::pair<const char*, L10n> known[] = {{"High", L10n::confidenceHigh},
                                                  {"Medium", L10n::confidenceMedium},
                                                  {"Low", L10n::confidenceLow},
                                                  {"Insufficient data", L10n::insufficientData}};
    for (const auto& [english, key] : known)
        if (word == english) return localizedText(key);
    return ui::toQString(word);
}

QString dateText(const util::Date& date, const QLocale& locale) {
    const auto msSinceEpoch = util::roundToInt<qint64>(date.toUnix() * 1000.0, std::numeric_limits<qint64>::min());
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    if (msSinceEpoch == std::numeric_limits<qint64>::min() || !when.isValid()) return ui::missingValue();
    return locale.toString(when, QLocale::ShortFormat);
}

}  // namespace

QString stageBadge(std::int64_t stageIndex) {
    const QString number = stageIndex >= 0 ? QString::number(static_cast<std::uint64_t>(stageIndex) + 1u)
                                           : ui::integerText(stageIndex + 1);
    return QStringLiteral("S") + number;
}

RemainingLifeModel remainingLifeTab(const std::optional<analysis::RULEstimate>& estimate,
                                    const std::vector<model::RunHistoryEntry>& history, const QLocale& locale) {
    RemainingLifeModel m;
    m.emptyTitle = localizedText(L10n::runHistoryLabel);
    m.emptyHint = localizedText(L10n::runHistoryHint);
    if (!estimate) return m;
    m.hasEstimate = true;
    m.title = localizedText(L10n::remainingUsefulLife);
    m.warning = estimate->overallRUL && *estimate->overallRUL < kRemainingLifeWarningRuns;
    m.message = ui::toQString(estimate->message);
    m.confidenceLine = localizedText(L10n::confidence) + QStringLiteral(": ") + confidenceText(estimate->confidence) +
                       QStringLiteral(" (") + ui::integerText(static_cast<std::int64_t>(estimate->runCount)) + u' ' +
                       localizedText(L10n::runsWord) + u')';
    m.cards = {{lifeCard(L10n::bounceRUL, estimate->bounceRUL), lifeCard(L10n::flutterRUL, estimate->flutterRUL),
                lifeCard(L10n::healthRUL, estimate->healthRUL)}};
    // The list holds every stage's runs; the estimate only the stage's own.
    m.historyCaption = m.emptyTitle + QStringLiteral(" (") + ui::integerText(static_cast<std::int64_t>(history.size())) +
                       u' ' + localizedText(L10n::entriesWord) + u')';
    const std::size_t shown = std::min(history.size(), kShownHistoryRows);
    for (std::size_t k = 0; k < shown; ++k) {
        const model::RunHistoryEntry& e = history[history.size() - 1 - k];
        m.rows.push_back({stageBadge(e.stageIndex), dateText(e.date, locale),
                          QStringLiteral("B:") + ui::formatFixed(0, 100.0 * e.bounceRisk) + QStringLiteral("% F:") +
                              ui::formatFixed(0, 100.0 * e.flutterRisk) + QStringLiteral("% H:") +
                              ui::formatFixed(0, e.healthScore)});
    }
    return m;
}

}  // namespace hlm::app::results
