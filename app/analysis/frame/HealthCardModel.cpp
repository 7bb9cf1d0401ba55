#include "app/analysis/frame/HealthCardModel.h"

#include <algorithm>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

ColorRole totalColor(double total) {
    if (total > 102.0) return ColorRole::Green;
    if (total > 84.0) return ColorRole::Orange;
    return ColorRole::Red;
}

ColorRole subScoreColor(double score) {
    if (score > 18.0) return ColorRole::Green;
    if (score > 0.0) return ColorRole::Orange;
    return ColorRole::Red;
}

ColorRole lifeColor(double lifeHours) {
    if (lifeHours >= kLifeBarFullHours) return ColorRole::Green;
    if (lifeHours >= 8000.0) return ColorRole::Orange;
    return ColorRole::Red;
}

QString lifeText(double lifeHours, bool isPoppet) {
    QString text;
    if (lifeHours >= 25000.0)
        text = QStringLiteral(">25k h");
    else if (lifeHours >= 1000.0)
        text = ui::sprintf("~%.1fk h", lifeHours / 1000.0);
    else
        text = ui::sprintf("~%.0f h", lifeHours);
    return isPoppet ? text + QStringLiteral("†") : text;
}

HealthCardModel healthCard(const model::HealthScore& health, bool isPoppet,
                           const analysis::GasVelocityVerdict& gasVelocity,
                           const analysis::ValveOpeningVerdict& opening) {
    const double total = health.total();
    const std::array<std::pair<L10n, double>, 6> scores{{
        {L10n::gasVelocity, health.velScore},
        {L10n::valveLoss, health.lossScore},
        {L10n::bounces, health.bounceScore},
        {L10n::flutterRisk, health.flutterScore},
        {L10n::impactVelocity, health.impactScore},
        {L10n::sealingScore, health.sealingScore},
    }};
    HealthCardModel card{
        .totalText = ui::sprintf("%.0f", total),
        .gradeText = QString::fromUtf8(health.grade().data(), static_cast<qsizetype>(health.grade().size())),
        .totalColor = totalColor(total),
        .chips = {},
        .lifeText = lifeText(health.estimatedLifeHours, isPoppet),
        .lifeTitle = isPoppet ? QStringLiteral("Est. life†") : QStringLiteral("Est. life"),
        .lifeToolTip =
            isPoppet
                ? QStringLiteral("† Poppet life uses v_ref calibration values that have not yet been validated "
                                 "against OEM field data. Treat as an order-of-magnitude guide only.")
                : QStringLiteral("Governing service interval = min(impact-fatigue life L = 8000 × (v_ref/v_impact)³ "
                                 "[Zeredaro/EFRC], seat-wear reseat interval at 0.1 mm [Engel/Archard]). See Valve "
                                 "Engineering for the per-mechanism breakdown."),
        .lifeColor = lifeColor(health.estimatedLifeHours),
        .lifeBarValue = std::min(health.estimatedLifeHours, kLifeBarFullHours),
    };
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const auto [label, score] = scores[i];
        ColorRole color = subScoreColor(score);
        if (label == L10n::gasVelocity && !gasVelocity.pass && color == ColorRole::Green) color = ColorRole::Orange;
        card.chips[i] = {.label = label,
                         .valueText = ui::sprintf("%.0f", score),
                         .color = color,
                         .showsGauge = score > 0.0,
                         .gaugeValue = std::clamp(score, 0.0, kSubScoreFull)};
    }
    if (!opening.pass) {
        card.openingText = ui::toQString(opening.text);
        for (ScoreChip& chip : card.chips) {
            if (chip.label == L10n::gasVelocity || chip.label == L10n::sealingScore) continue;
            chip.valueText = ui::missingValue();
            chip.showsGauge = false;
        }
        card.lifeText = ui::missingValue();
        card.lifeBarValue = 0.0;
    }
    return card;
}

}  // namespace hlm::app::results
