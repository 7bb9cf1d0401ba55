#include "app/optimizer/OptimizerCandidateModel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

using analysis::QuantityId;
using l10n::L10n;
using model::OptimizationCandidate;
using model::ValveType;

namespace {

ColorRole verdictColor(const analysis::ShownQuantity& q) {
    return q.risk ? results::riskColor(*q.risk) : ColorRole::Primary;
}

// A table cell of a catalogued figure: "—" where the candidate has none, as the cells are narrow.
CellText quantityCell(const analysis::ShownQuantity& q) {
    return {.text = ui::compactQuantityText(q),
            .color = verdictColor(q),
            .quantities = ui::tagOf(q)};
}

// Only the impact limit needs the stage's pressures; the life's reading and bands do not.
analysis::ShownQuantity lifeOf(const OptimizationCandidate& c) {
    return analysis::candidateQuantity(QuantityId::EstimatedLife, c, model::CompressorParams{});
}

bool poppetFamily(ValveType type) { return model::isPoppetFamily(type); }

QString dagger(const OptimizationCandidate& c) { return poppetFamily(c.valveType) ? QStringLiteral("†") : QString(); }

QString pct(double fraction) { return ui::sprintf("%.0f%%", fraction * 100.0); }

ColorRole typeColor(ValveType type) {
    if (type == ValveType::Poppet) return ColorRole::Purple;
    if (type == ValveType::Plate) return ColorRole::Orange;
    return ColorRole::Teal;
}

}  // namespace

ColorRole normalisedScoreColor(double value) {
    return results::riskColor(static_cast<analysis::Risk>(optimizer::normalisedObjectiveRisk(value)));
}

ColorRole bounceRiskColor(double risk) {
    return optimizer::bounceRiskExceeded(risk) ? ColorRole::Red : ColorRole::Green;
}

QString bestRowLifeText(const OptimizationCandidate& c) {
    const analysis::ShownQuantity life = lifeOf(c);
    if (!life.value) return ui::quantityText(life);
    return results::lifeText(*life.value, poppetFamily(c.valveType));
}

QString tableLifeText(const OptimizationCandidate& c) {
    const analysis::ShownQuantity life = lifeOf(c);
    if (!life.value) return ui::missingValue();
    // Whole hours, as the health card and every other place print the life.
    const QString text = *life.value >= analysis::kUnlimitedImpactLifeHours
                             ? ui::sprintf(">%.0fk", analysis::kUnlimitedImpactLifeHours / 1000.0)
                             : ui::quantityText(life) + QStringLiteral("h");
    return text + dagger(c);
}

QString materialName(model::RingMaterial material) { return ui::toQString(model::rawValue(material)); }

QString endLabel(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? QStringLiteral("Suction") : QStringLiteral("Discharge");
}

ColorRole endColor(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? ColorRole::Cyan : ColorRole::Indigo;
}

CandidateRow candidateRow(const OptimizationCandidate& c, bool isBest, const model::CompressorParams& stage) {
    const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
    CandidateRow r;
    // The lift's colour marks the best candidate, not a verdict.
    r.lift = quantityCell(shown(QuantityId::ValveLift));
    r.lift.color = isBest ? ColorRole::Green : ColorRole::Primary;
    r.spring = {ui::sprintf("%.1f", c.springKNm)};
    r.mass = {ui::sprintf("%.0f", c.ringMassG)};
    r.preload = {ui::sprintf("%.1f", c.preloadN)};
    r.type = {ui::toQString(model::shortCode(c.valveSubtype)), typeColor(c.valveType)};
    r.loss = quantityCell(shown(QuantityId::ValveEndLoss));
    r.lossPercent = {pct(c.normLoss), normalisedScoreColor(c.normLoss)};
    // Each red where its one verdict fails, as the design's feasibility judges it.
    r.bounce = {ui::sprintf("%.0f", c.bounceRisk * 100.0),
                optimizer::bounceRiskExceeded(c.bounceRisk) ? ColorRole::Red : ColorRole::Primary};
    r.flutter = quantityCell(shown(QuantityId::FlutterRisk));
    if (r.flutter.color != ColorRole::Red) r.flutter.color = ColorRole::Primary;
    r.fourDOF = {ui::sprintf("%.0f", c.fourDOFFlutter * 100.0),
                 analysis::flutterRiskExceeded(c.fourDOFFlutter) ? ColorRole::Red : ColorRole::Primary};
    r.dynamicsPercent = {pct(c.normDynamics), normalisedScoreColor(c.normDynamics)};
    r.health = quantityCell(shown(QuantityId::HealthTotal));
    r.paretoMark = c.isParetoOptimal;
    r.feasibleMark = c.isFeasible ? CellText{QStringLiteral("✓"), ColorRole::Green}
                                  : CellText{QStringLiteral("⚠"), ColorRole::Orange};
    r.life = quantityCell(lifeOf(c));
    r.life.text = tableLifeText(c);
    if (poppetFamily(c.valveType)) r.lifeHelp = QStringLiteral("† Poppet v_ref not yet validated against OEM field data");
    return r;
}

std::array<QString, 10> candidateTableHeaders() {
    return {ui::localizedText(L10n::liftMM),      ui::localizedText(L10n::springNmm),
            ui::localizedText(L10n::gram),        ui::localizedText(L10n::preloadN),
            QStringLiteral("Type"),               ui::localizedText(L10n::kw),
            QStringLiteral("Bnc/Flt%"),           QStringLiteral("4DOF/Dyn%"),
            ui::localizedText(L10n::healthScore), ui::localizedText(L10n::optEstimatedLife)};
}

QString topTableTitle(std::size_t rows) {
    QString title = ui::localizedText(L10n::top30Candidates);
    title.replace(QStringLiteral("30"), ui::integerText(static_cast<std::int64_t>(rows)));
    return title;
}

SubScoreModel subScore(const QString& label, double value, ColorRole color) {
    return {.label = label,
            .percent = pct(value),
            .fill = std::isfinite(value) ? std::min(value, 1.0) : 0.0,
            .color = color};
}

std::optional<RobustnessLine> robustnessLine(double spread) {
    if (!(spread >= 0.0)) return std::nullopt;
    QString verdict;
    ColorRole color = ColorRole::Green;
    switch (optimizer::scoreRobustnessRisk(spread)) {
        case 0: verdict = QStringLiteral("— flat ✓"); break;
        case 1:
            verdict = QStringLiteral("— acceptable");
            color = ColorRole::Secondary;
            break;
        default:
            verdict = QStringLiteral("— fragile ⚠");
            color = ColorRole::Orange;
            break;
    }
    // The spread of the design score over the four corners, the lift scaled among them: a
    // figure of its own, not the valve-loss band the analysis judges as its Cv uncertainty.
    return RobustnessLine{.text = ui::sprintf("Score robustness: corner spread %.3f  ", spread) + verdict +
                                  QStringLiteral("   (lift ±20% · PR −5/+5% · pulsation +10%)"),
                          .color = color};
}

QString optimumValveTypeText(const OptimizationCandidate& c) {
    // The valve type first, as the report's optimizer page names it; the subtype only
    // where it is one of that type's, so that no plate name stands on a ring design.
    const QString type = ui::toQString(model::localizedName(c.valveType));
    const std::span<const model::ValveSubtype> own = model::allowedSubtypes(c.valveType);
    if (std::find(own.begin(), own.end(), c.valveSubtype) == own.end()) return type;
    return type + QStringLiteral(" — ") + ui::toQString(model::localizedName(c.valveSubtype));
}

QString joinedFigures(const std::vector<ShownFigure>& figures) {
    QStringList texts;
    for (const ShownFigure& f : figures) texts << f.text;
    return texts.join(QStringLiteral("  ·  "));
}

BestRowModel bestRow(model::ValveEnd end, const OptimizationCandidate& c, const model::CompressorParams& stage) {
    const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
    BestRowModel row;
    row.endLabel = endLabel(end);
    row.endColor = endColor(end);
    row.showsNotFeasible = !c.isFeasible;
    row.notFeasibleText = ui::localizedText(L10n::notFeasibleTag);
    row.notFeasibleHelp = QStringLiteral(
        "The best candidate found for this end violates at least one feasibility constraint. It is shown for "
        "diagnosis only and will not be applied.");

    const bool poppet = poppetFamily(c.valveType);
    auto& chips = row.chips;
    const analysis::ShownQuantity lift = shown(QuantityId::ValveLift);
    chips.push_back({.label = ui::localizedText(L10n::liftMM),
                     .value = ui::quantityTextWithUnit(lift),
                     .color = ColorRole::Blue,
                     .quantities = ui::tagOf(lift)});
    chips.push_back({ui::localizedText(L10n::springNmm), ui::sprintf("%.1f N/mm", c.springKNm), ColorRole::Green});
    chips.push_back({ui::localizedText(L10n::gram), ui::sprintf("%.0f g", c.ringMassG), ColorRole::Orange});
    chips.push_back({ui::localizedText(L10n::preloadN), ui::sprintf("%.1f N", c.preloadN), ColorRole::Purple});
    if (c.bChMm > 0.0 && (c.valveType == ValveType::FlatRing || c.valveType == ValveType::RingSegment)) {
        chips.push_back({QStringLiteral("Slot width"), ui::sprintf("%.1f mm", c.bChMm), ColorRole::Indigo});
    }
    chips.push_back({ui::localizedText(L10n::winnerValveType), optimumValveTypeText(c), ColorRole::Teal});
    chips.push_back({ui::localizedText(L10n::material), materialName(c.recommendedMaterial),
                     c.materialWarnings->empty() ? ColorRole::Mint : ColorRole::Yellow});
    if (!c.materialExcluded->empty()) {
        QStringList names;
        for (model::RingMaterial m : *c.materialExcluded) names << materialName(m);
        chips.push_back({QStringLiteral("Excl."), names.join(QStringLiteral(",")), ColorRole::Red});
    }
    if (c.isParetoOptimal) chips.push_back({QString(), ui::localizedText(L10n::paretoOptimal), ColorRole::Indigo});
    if (c.isKneePoint) chips.push_back({QString(), QStringLiteral("★ Knee point"), ColorRole::Pink});
    if (poppet && c.bChMm >= 29.0 && c.bChMm <= 61.0) {
        chips.push_back({QStringLiteral("Seat θ"), ui::sprintf("%.0f°", c.bChMm), ColorRole::Indigo});
    }
    const analysis::ShownQuantity life = lifeOf(c);
    chips.push_back({.label = ui::localizedText(L10n::optEstimatedLife) + (poppet ? QStringLiteral("†") : QString()),
                     .value = bestRowLifeText(c),
                     .color = verdictColor(life),
                     .help = poppet ? QStringLiteral("† Poppet life uses v_ref calibration values not yet validated "
                                                     "against OEM field data — treat as order-of-magnitude only.")
                                    : QString(),
                     .quantities = ui::tagOf(life)});

    // The bounce bar shows the bounce risk index itself, judged by its one verdict.
    row.subScores = {subScore(ui::localizedText(L10n::subScoreLoss), c.normLoss, normalisedScoreColor(c.normLoss)),
                     subScore(ui::localizedText(L10n::subScoreBounce), c.normBounce, bounceRiskColor(c.normBounce)),
                     subScore(ui::localizedText(L10n::subScoreDynamics), c.normDynamics,
                              normalisedScoreColor(c.normDynamics))};

    const auto figure = [](const QString& label, const analysis::ShownQuantity& q, const QString& unit) {
        return ShownFigure{.text = label + QStringLiteral(" ") + ui::quantityText(q) + (q.value ? unit : QString()),
                           .quantities = ui::tagOf(q)};
    };
    const analysis::ShownQuantity health = shown(QuantityId::HealthTotal);
    row.summaryFigures = {
        {ui::sprintf("%.1f → %.1f bar a", stage.pSucGauge, stage.pDisGauge)},
        figure(ui::localizedText(L10n::lossBounceFlutter), shown(QuantityId::ValveEndLoss), QStringLiteral(" kW")),
        {ui::sprintf("Bounce %.0f%%", c.bounceRisk * 100.0)},
        figure(QStringLiteral("Flutter"), shown(QuantityId::FlutterRisk), QStringLiteral("%")),
        {ui::sprintf("4-DOF %.0f%%", c.fourDOFFlutter * 100.0)},
        figure(QStringLiteral("v_impact"), shown(QuantityId::ImpactVelocity), QStringLiteral(" m/s")),
        // A design that is not feasible has no score to show.
        c.isFeasible ? figure(ui::localizedText(L10n::healthScore), health, QStringLiteral("/120"))
                     : ShownFigure{ui::localizedText(L10n::healthScore) + QStringLiteral(" —")},
    };
    row.summary = joinedFigures(row.summaryFigures);
    row.robustness = robustnessLine(c.robustnessSpread);
    return row;
}

}  // namespace hlm::app::optview
