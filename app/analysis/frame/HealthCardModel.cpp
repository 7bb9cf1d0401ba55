#include "app/analysis/frame/HealthCardModel.h"

#include "core/analysis/NotComputedText.h"

#include <QStringList>

#include <algorithm>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

ColorRole riskColor(analysis::Risk risk) { return ui::verdictColor(risk, ColorRole::Green); }

ColorRole totalColor(double total) { return riskColor(analysis::healthTotalRisk(total)); }

//! The colour of a catalogued score: its verdict's, or quiet when it shows no number.
ColorRole scoreColor(const analysis::ShownQuantity& q) { return q.risk ? riskColor(*q.risk) : ColorRole::Secondary; }

ColorRole subScoreColor(double score) { return riskColor(analysis::healthSubScoreRisk(score)); }

ColorRole lifeColor(double lifeHours) {
    return riskColor(static_cast<analysis::Risk>(analysis::serviceLifeRisk(lifeHours)));
}

QString lifeText(double lifeHours, bool isPoppet) {
    // Written as every place writes the estimated life and its cap; below the cap, an estimate.
    const bool capped = lifeHours >= analysis::kUnlimitedImpactLifeHours;
    const QString text = (capped ? QString() : QStringLiteral("~")) +
                         ui::toQString(util::cappedWhole(lifeHours, analysis::kUnlimitedImpactLifeHours)) +
                         QStringLiteral(" ") + ui::localizedText(L10n::hoursUnit);
    return isPoppet ? text + QStringLiteral("†") : text;
}

namespace {

// The life shown is the impact-fatigue life alone; the reseat interval is a card of its own.
QString lifeToolTip() {
    const QString space = QStringLiteral(" ");
    return ui::localizedText(L10n::lifeToolTipFormula) + space +
           QString::fromStdString(util::groupedWhole(analysis::ValveImpactAnalysis::kFieldLifeAtReferenceHours)) + space +
           ui::localizedText(L10n::lifeToolTipWorstImpact) + space +
           QString::fromStdString(util::groupedWhole(analysis::kUnlimitedImpactLifeHours)) +
           space + ui::localizedText(L10n::lifeToolTipSeatWear);
}

}  // namespace

ChipVerdicts chipVerdicts(const analysis::AnalysisResult& result, const model::CompressorParams& analysed) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto verdict = [&](analysis::QuantityTag tag) { return analysis::shownQuantity(tag, result, analysed); };
    // The checklist's gas-velocity row fails when either end does: the worse end is the one judged.
    const analysis::ShownQuantity suction = verdict({QuantityId::GasVelocityApi618, QuantityPlace::Suction});
    const analysis::ShownQuantity discharge = verdict({QuantityId::GasVelocityApi618, QuantityPlace::Discharge});
    const bool dischargeWorse = discharge.risk && (!suction.risk || *discharge.risk > *suction.risk);
    return {dischargeWorse ? discharge : suction,
            verdict({QuantityId::ValveLossShare}),
            verdict({QuantityId::BounceCount}),
            verdict({QuantityId::FlutterRisk}),
            verdict({QuantityId::ImpactVelocity}),
            std::nullopt};
}

std::optional<analysis::ShownQuantity> worseJudgedFigure(const analysis::ShownQuantity& subScore,
                                                         const std::optional<analysis::ShownQuantity>& judged) {
    if (judged && judged->value && judged->risk && (!subScore.risk || *judged->risk > *subScore.risk)) return judged;
    return std::nullopt;
}

namespace {

//! "HE Suc opening lag: not computed — the valve is not back on its seat …" for each valve its drive finds
//! still lifted from its last swing: the timing check it fails, one line each; empty where none is.
QString stillLiftedText(const analysis::AnalysisResult& result, const model::CompressorParams& analysed) {
    QStringList lines;
    for (const analysis::QuantityPlace position :
         {analysis::QuantityPlace::HeadEndSuction, analysis::QuantityPlace::HeadEndDischarge,
          analysis::QuantityPlace::CrankEndSuction, analysis::QuantityPlace::CrankEndDischarge}) {
        const analysis::ShownQuantity lag =
            analysis::shownQuantity({analysis::QuantityId::ValveOpenLag, position}, result, analysed);
        if (!analysis::withheldAsStillLifted(lag)) continue;
        lines << ui::valvePositionName(position) + u' ' + ui::localizedText(L10n::timingOpeningLag) +
                     QStringLiteral(": ") + ui::quantityText(lag);
    }
    return lines.join(u'\n');
}

}  // namespace

HealthCardModel healthCard(const analysis::AnalysisResult& result, const model::CompressorParams& analysed) {
    HealthCardModel card = healthCard(result.healthScore, model::isPoppetFamily(analysed.valveType),
                                      chipVerdicts(result, analysed), analysis::valveOpeningVerdict(result, analysed));
    // Where every valve opens, a valve still lifted when its drive starts fails the timing check: the card says so.
    if (card.openingText.isEmpty()) card.openingText = stillLiftedText(result, analysed);
    return card;
}

HealthCardModel healthCard(const model::HealthScore& health, bool isPoppet, const ChipVerdicts& verdicts,
                           const analysis::ValveOpeningVerdict& opening) {
    const analysis::ShownQuantity total = analysis::shownHealthQuantity(analysis::QuantityId::HealthTotal, health);
    using analysis::QuantityId;
    struct Score {
        L10n label;
        QuantityId id;
    };
    const std::array<Score, 6> scores{{
        {L10n::gasVelocity, QuantityId::HealthVelocityScore},
        {L10n::valveLoss, QuantityId::HealthLossScore},
        // The sub-score grades the runs' bounce risk index, not the count the checklist holds to its limit.
        {L10n::optBounceRisk, QuantityId::HealthBounceScore},
        {L10n::flutterRisk, QuantityId::HealthFlutterScore},
        {L10n::impactVelocity, QuantityId::HealthImpactScore},
        {L10n::sealingScore, QuantityId::HealthSealingScore},
    }};
    // The life as the catalogue reads the record: where the record gives none, why, and no bar.
    const analysis::ShownQuantity life = analysis::shownHealthQuantity(QuantityId::EstimatedLife, health);
    HealthCardModel card{
        .totalText = ui::quantityText(total),
        .totalComputed = total.value.has_value(),
        .gradeText = total.value ? ui::healthGradeWord(health) : QString(),
        .totalColor = scoreColor(total),
        .chips = {},
        .lifeText = life.value ? lifeText(*life.value, isPoppet) : ui::quantityText(life),
        .lifeTitle = ui::localizedText(L10n::optEstimatedLife) + (isPoppet ? QStringLiteral("†") : QString()),
        .lifeToolTip = isPoppet ? ui::localizedText(L10n::lifeToolTipPoppet) : lifeToolTip(),
        .lifeColor = life.value ? lifeColor(*life.value) : charts::ColorRole::Secondary,
        .lifeBarValue = life.value ? std::min(*life.value, kLifeBarFullHours) : 0.0,
        .totalQuantities = {{QuantityId::HealthTotal}},
        .lifeQuantities = {{QuantityId::EstimatedLife}},
    };
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const auto [label, id] = scores[i];
        const analysis::ShownQuantity shown = analysis::shownHealthQuantity(id, health);
        const double score = shown.value.value_or(0.0);
        if (const std::optional<analysis::ShownQuantity> judged = worseJudgedFigure(shown, verdicts[i])) {
            card.chips[i] = {.label = label,
                             .valueText = ui::quantityTextWithUnit(*judged),
                             .color = ui::verdictColor(judged->risk),
                             .showsBar = false,
                             .quantities = {{judged->tag}}};
            continue;
        }
        card.chips[i] = {.label = label,
                         .valueText = ui::quantityText(shown),
                         .color = scoreColor(shown),
                         .showsGauge = score > 0.0,
                         .gaugeValue = std::clamp(score, 0.0, kSubScoreFull),
                         .showsBar = shown.value.has_value(),
                         .quantities = {{id}}};
    }
    if (!opening.pass) {
        card.openingText = ui::toQString(analysis::valveOpeningText(opening, l10n::currentLanguage()));
        for (ScoreChip& chip : card.chips) {
            if (chip.label == L10n::gasVelocity || chip.label == L10n::sealingScore) continue;
            chip.valueText = ui::missingValue();
            chip.showsGauge = false;
            chip.showsBar = false;
        }
        card.lifeText = ui::missingValue();
        card.lifeBarValue = 0.0;
    }
    return card;
}

}  // namespace hlm::app::results
