#include "app/analysis/dynamics/RemainingLifeModel.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/RunHistoryEntry.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Checked.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::localizedText;

namespace {

using analysis::QuantityId;

// The unit and the counts' words are English in every language, as the tab is designed to write them.
const QString kRunsUnit = QStringLiteral("runs");

//! The trend of a recorded figure whose analysis withheld it in a run of the estimate's window has no
//! life: that figure as the newest such run shows it ("not computed — valve does not open"), or none.
std::optional<analysis::ShownQuantity> withheldInWindow(QuantityId figure,
                                                        const std::vector<model::RunHistoryEntry>& runs) {
    const std::size_t window = std::min(runs.size(), analysis::RULEstimator::kWindowRuns);
    for (std::size_t k = 0; k < window; ++k) {
        const analysis::ShownQuantity q = analysis::recordedRunQuantity(figure, runs[runs.size() - 1 - k]);
        if (!q.value) return q;
    }
    return std::nullopt;
}

MetricCardData lifeCard(L10n label, QuantityId id, QuantityId figure, const analysis::RULEstimate& estimate,
                        const std::vector<model::RunHistoryEntry>& runs) {
    const analysis::ShownQuantity life = analysis::remainingLifeQuantity(id, estimate);
    if (const std::optional<analysis::ShownQuantity> withheld = withheldInWindow(figure, runs))
        return {localizedText(label), ui::quantityText(*withheld), QString(), ui::verdictColor(std::nullopt),
                ui::tagOf(life)};
    // No trend towards the limit: the life is not short, it is stable.
    const QString value = life.value ? ui::quantityText(life) : localizedText(L10n::stable);
    return {localizedText(label), value, kRunsUnit, ui::verdictColor(life.risk), ui::tagOf(life)};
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

//! The latest analysis's figures that forbid calling the valve good, "Health score: not computed — …",
//! "Est. life: 10 h", joined; empty where none does.
QString latestConcerns(const LatestAnalysis& latest) {
    QStringList concerns;
    const auto concern = [&](L10n label, QuantityId id, bool whenNotComputed, auto valueText) {
        const analysis::ShownQuantity q = analysis::shownQuantity(id, latest.result, latest.stage);
        if (q.value ? q.risk != analysis::Risk::Fail : !whenNotComputed) return;
        concerns << localizedText(label) + QStringLiteral(": ") + (q.value ? valueText(*q.value) : ui::quantityText(q));
    };
    // A total without a number says why; a life without one (a valve that never strikes its seat) is no concern.
    const analysis::ShownQuantity total = analysis::shownQuantity(QuantityId::HealthTotal, latest.result, latest.stage);
    concern(L10n::healthScore, QuantityId::HealthTotal, true, [&](double) { return ui::quantityTextWithUnit(total); });
    // The life as the health card words it, its hours in the interface language.
    concern(L10n::optEstimatedLife, QuantityId::EstimatedLife, false,
            [&](double hours) { return lifeText(hours, model::isPoppetFamily(latest.stage.valveType)); });
    return concerns.join(QStringLiteral("; "));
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
                                    const std::vector<model::RunHistoryEntry>& history, const QLocale& locale,
                                    const std::optional<LatestAnalysis>& latest) {
    RemainingLifeModel m;
    m.emptyTitle = localizedText(L10n::runHistoryLabel);
    m.emptyHint = localizedText(L10n::runHistoryHint);
    if (!estimate) return m;
    m.hasEstimate = true;
    m.title = localizedText(L10n::remainingUsefulLife);
    m.warning = estimate->overallRUL && *estimate->overallRUL < analysis::RULEstimator::kAttentionRuns;
    m.message = ui::toQString(estimate->message);
    if (const QString concerns = latest ? latestConcerns(*latest) : QString(); !concerns.isEmpty()) {
        m.warning = true;
        m.message = QStringLiteral("⚠️ ") + concerns;
    }
    const analysis::ShownQuantity runCount = analysis::remainingLifeQuantity(QuantityId::RemainingLifeRunCount, *estimate);
    const QString counted = QStringLiteral(" (") + ui::quantityText(runCount);
    // The counts' words in the form the count takes in the interface language.
    const auto count = util::roundToInt<std::int64_t>(runCount.value.value_or(0.0), 0);
    // The runs the estimate rests on: its stage's, as trends of different stages mean nothing together.
    const std::vector<model::RunHistoryEntry> runs =
        estimate->stageIndex ? analysis::RULEstimator::stageRuns(history, *estimate->stageIndex) : history;
    // A confidence counted over runs none of whose trended figures was computed judges no trend: it says
    // why, as the three cards do.
    std::optional<analysis::ShownQuantity> untrended;
    for (const QuantityId figure : {QuantityId::RunBounceRisk, QuantityId::FlutterRisk, QuantityId::HealthTotal}) {
        const std::optional<analysis::ShownQuantity> withheld = withheldInWindow(figure, runs);
        if (!withheld) {
            untrended.reset();
            break;
        }
        if (!untrended) untrended = withheld;
    }
    m.confidenceLine = localizedText(L10n::confidence) + QStringLiteral(": ") +
                       (untrended ? ui::quantityText(*untrended)
                                  : confidenceText(estimate->confidence) + counted +
                                        u' ' + ui::countedWordText(l10n::kRunsWord, count) + u')');
    m.confidenceQuantities = ui::tagOf(runCount);
    m.cards = {{lifeCard(L10n::bounceRUL, QuantityId::BounceRemainingLife, QuantityId::RunBounceRisk, *estimate, runs),
                lifeCard(L10n::flutterRUL, QuantityId::FlutterRemainingLife, QuantityId::FlutterRisk, *estimate, runs),
                lifeCard(L10n::healthRUL, QuantityId::HealthRemainingLife, QuantityId::HealthTotal, *estimate, runs)}};
    m.historyCaption = m.emptyTitle + counted + u' ' + ui::countedWordText(l10n::kHistoryEntriesWord, count) + u')';
    m.historyCaptionQuantities = ui::tagOf(runCount);
    const std::size_t shown = std::min(runs.size(), kShownHistoryRows);
    for (std::size_t k = 0; k < shown; ++k) {
        const model::RunHistoryEntry& e = runs[runs.size() - 1 - k];
        const analysis::ShownQuantity bounce = analysis::recordedRunQuantity(QuantityId::RunBounceRisk, e);
        const analysis::ShownQuantity flutter = analysis::recordedRunQuantity(QuantityId::FlutterRisk, e);
        const analysis::ShownQuantity health = analysis::recordedRunQuantity(QuantityId::HealthTotal, e);
        m.rows.push_back({stageBadge(e.stageIndex), dateText(e.date, locale),
                          QStringLiteral("B:") + ui::quantityText(bounce) + QStringLiteral(" F:") +
                              ui::quantityText(flutter) + (flutter.value ? QStringLiteral("%") : QString()) +
                              QStringLiteral(" H:") + ui::quantityText(health),
                          {bounce.tag, flutter.tag, health.tag}});
    }
    return m;
}

}  // namespace hlm::app::results
