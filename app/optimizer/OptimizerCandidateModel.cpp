#include "app/optimizer/OptimizerCandidateModel.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <span>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

using analysis::QuantityId;
using l10n::L10n;
using model::OptimizationCandidate;
using model::ValveType;

namespace {

// A table cell of a catalogued figure: "—" where the candidate has none, as the cells are narrow.
CellText quantityCell(const analysis::ShownQuantity& q) {
    return {.text = ui::compactQuantityText(q),
            .color = verdictColor(q),
            .quantities = ui::tagOf(q)};
}

// A figure in per cent: "33%", or "—".
CellText percentCell(const analysis::ShownQuantity& q) {
    CellText cell = quantityCell(q);
    if (q.value) cell.text += QStringLiteral("%");
    return cell;
}

// A risk cell is red where its verdict fails and plain otherwise.
CellText riskCell(const analysis::ShownQuantity& q) {
    CellText cell = quantityCell(q);
    if (cell.color != ColorRole::Red) cell.color = ColorRole::Primary;
    return cell;
}

// The life of the candidate's own end, from that end's impact: the stage's health life is the harder-hitting
// end's, which a card or row of one end would show for both. Only the impact limit needs the stage's
// pressures; the life's reading and bands do not.
analysis::ShownQuantity lifeOf(const OptimizationCandidate& c) {
    return analysis::candidateQuantity(QuantityId::SeatFieldLife, c, model::CompressorParams{});
}

bool poppetFamily(ValveType type) { return model::isPoppetFamily(type); }

QString dagger(const OptimizationCandidate& c) { return poppetFamily(c.valveType) ? QStringLiteral("†") : QString(); }

ColorRole typeColor(ValveType type) {
    if (type == ValveType::Poppet) return ColorRole::Purple;
    if (type == ValveType::Plate) return ColorRole::Orange;
    return ColorRole::Teal;
}

}  // namespace

ColorRole verdictColor(const analysis::ShownQuantity& q) {
    return q.risk ? results::riskColor(*q.risk) : ColorRole::Primary;
}

QString bestRowLifeText(const OptimizationCandidate& c) {
    const analysis::ShownQuantity life = lifeOf(c);
    if (!life.value) return ui::quantityText(life);
    return results::lifeText(*life.value, poppetFamily(c.valveType));
}

QString tableLifeText(const OptimizationCandidate& c) {
    const analysis::ShownQuantity life = lifeOf(c);
    if (!life.value) return ui::missingValue();
    // Whole hours and the cap a bound, as the catalogue writes the life on every surface.
    return ui::quantityText(life) + ui::spacedUnit("h") + dagger(c);
}

QString materialName(model::RingMaterial material) { return ui::toQString(model::rawValue(material)); }

QString appliedMaterialText(const OptimizationCandidate& c, const model::CompressorParams& stage) {
    const QString name = materialName(c.recommendedMaterial);
    if (c.recommendedMaterial == stage.ringMaterial) return name;
    return name + QStringLiteral(" (") + ui::localizedText(L10n::materialReplacesStageMaterial) + QStringLiteral(" ") +
           materialName(stage.ringMaterial) + QStringLiteral(")");
}

QString endLabel(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? QStringLiteral("Suction") : QStringLiteral("Discharge");
}

ColorRole endColor(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? ColorRole::Cyan : ColorRole::Indigo;
}

QString springText(const OptimizationCandidate& c) { return ui::sprintf("%.*f", model::kCandidateSpringDecimals, c.springKNm); }

QString massText(const OptimizationCandidate& c) { return ui::sprintf("%.1f", c.ringMassG); }

QString preloadText(const OptimizationCandidate& c) { return ui::sprintf("%.1f", c.preloadN); }

QString slotText(const OptimizationCandidate& c) {
    switch (model::candidateSlot(c)) {
        case model::CandidateSlot::ChannelWidth:
            if (c.bChMm > 0.0) return ui::sprintf("%.1f", c.bChMm);
            break;
        case model::CandidateSlot::SeatHalfAngle: return ui::sprintf("%.0f°", c.bChMm);
        case model::CandidateSlot::Unswept: break;
    }
    return ui::missingValue();
}

std::vector<std::size_t> shownDistinctIndices(std::span<const OptimizationCandidate> list,
                                              const model::CompressorParams& stage) {
    std::set<QString> seen;
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const OptimizationCandidate& c = list[i];
        const QString key = QStringList{ui::integerText(static_cast<int>(c.valveEnd)),
                                        ui::integerText(static_cast<int>(c.valveType)),
                                        ui::integerText(static_cast<int>(c.valveSubtype)),
                                        ui::compactQuantityText(analysis::candidateQuantity(QuantityId::ValveLift, c, stage)),
                                        springText(c), massText(c), preloadText(c), slotText(c)}
                                .join(QLatin1Char('/'));
        if (seen.insert(key).second) distinct.push_back(i);
    }
    return distinct;
}

CandidateRow candidateRow(const OptimizationCandidate& c, bool isBest, const model::CompressorParams& stage) {
    const auto shown = [&](QuantityId id) { return analysis::candidateQuantity(id, c, stage); };
    CandidateRow r;
    // The lift's colour marks the best candidate, not a verdict.
    r.lift = quantityCell(shown(QuantityId::ValveLift));
    r.lift.color = isBest ? ColorRole::Green : ColorRole::Primary;
    r.spring = {springText(c)};
    r.mass = {massText(c)};
    r.preload = {preloadText(c)};
    // The swept slot tells designs apart too: two rings alike but for it are two rows.
    r.slot = {slotText(c)};
    r.type = {ui::toQString(model::shortCode(c.valveSubtype)), typeColor(c.valveType)};
    r.loss = quantityCell(shown(QuantityId::ValveEndLoss));
    r.lossPercent = percentCell(shown(QuantityId::NormalisedLoss));
    // Each red where its one verdict fails, as the design's feasibility judges it.
    r.bounce = riskCell(shown(QuantityId::BounceRiskIndex));
    r.flutter = riskCell(shown(QuantityId::FlutterRisk));
    r.fourDOF = riskCell(shown(QuantityId::RingModelFlutterRisk));
    r.dynamicsPercent = percentCell(shown(QuantityId::NormalisedDynamics));
    r.health = quantityCell(shown(QuantityId::HealthTotal));
    r.paretoMark = c.isParetoOptimal;
    r.feasibleMark = c.isFeasible ? CellText{QStringLiteral("✓"), ColorRole::Green}
                                  : CellText{QStringLiteral("⚠"), ColorRole::Orange};
    r.life = quantityCell(lifeOf(c));
    r.life.text = tableLifeText(c);
    if (poppetFamily(c.valveType)) r.lifeHelp = QStringLiteral("† Poppet v_ref not yet validated against OEM field data");
    return r;
}

std::array<QString, 11> candidateTableHeaders() {
    return {ui::localizedText(L10n::liftMM),      ui::localizedText(L10n::springNmm),
            ui::localizedText(L10n::gram),        ui::localizedText(L10n::preloadN),
            ui::localizedText(L10n::slotOrSeatAngle), QStringLiteral("Type"), ui::localizedText(L10n::kw),
            QStringLiteral("Bnc/Flt%"),           QStringLiteral("4DOF/Dyn%"),
            ui::localizedText(L10n::healthScore), ui::localizedText(L10n::optEstimatedLife)};
}

QString topTableTitle(std::size_t rows) {
    QString title = ui::localizedText(L10n::top30Candidates);
    title.replace(QStringLiteral("30"), ui::integerText(static_cast<std::int64_t>(rows)));
    return title;
}

SubScoreModel subScore(const QString& label, const analysis::ShownQuantity& percent) {
    const double share = percent.value.value_or(0.0) / 100.0;
    return {.label = label,
            .percent = percent.value ? ui::quantityText(percent) + QStringLiteral("%") : ui::missingValue(),
            .fill = std::clamp(share, 0.0, 1.0),
            .color = percent.value ? verdictColor(percent) : ColorRole::Secondary,
            .quantities = ui::tagOf(percent)};
}

std::optional<RobustnessLine> robustnessLine(const analysis::ShownQuantity& spread) {
    if (!spread.value) return std::nullopt;
    QString verdict;
    ColorRole color = ColorRole::Green;
    switch (spread.risk.value_or(analysis::Risk::Fail)) {
        case analysis::Risk::Pass: verdict = QStringLiteral("— flat ✓"); break;
        case analysis::Risk::Caution:
            verdict = QStringLiteral("— acceptable");
            color = ColorRole::Secondary;
            break;
        case analysis::Risk::Fail:
            verdict = QStringLiteral("— fragile ⚠");
            color = ColorRole::Orange;
            break;
    }
    // The spread of the design score over the four corners, the flow area (the valves' Cv) scaled
    // among them: a figure of its own, not the valve-loss band the analysis judges.
    return RobustnessLine{.text = QStringLiteral("Score robustness: corner spread ") + ui::quantityText(spread) +
                                  QStringLiteral("  ") + verdict +
                                  QStringLiteral("   (Cv±20% · PR −5/+5% · pulsation +10%)"),
                          .color = color,
                          .quantities = ui::tagOf(spread)};
}

QString valveDesignText(ValveType type, model::ValveSubtype subtype) {
    // The valve type first, as the report's optimizer page names it; the subtype only
    // where it is one of that type's, so that no plate name stands on a ring design.
    const QString typeName = ui::toQString(model::localizedName(type));
    const std::span<const model::ValveSubtype> own = model::allowedSubtypes(type);
    if (std::find(own.begin(), own.end(), subtype) == own.end()) return typeName;
    return typeName + QStringLiteral(" — ") + ui::toQString(model::localizedName(subtype));
}

QString optimumValveTypeText(const OptimizationCandidate& c) { return valveDesignText(c.valveType, c.valveSubtype); }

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
    chips.push_back({ui::localizedText(L10n::springNmm), ui::figureWithUnit(springText(c), "N/mm"), ColorRole::Green});
    chips.push_back({ui::localizedText(L10n::gram), ui::figureWithUnit(massText(c), "g"), ColorRole::Orange});
    chips.push_back({ui::localizedText(L10n::preloadN), ui::figureWithUnit(preloadText(c), "N"), ColorRole::Purple});
    const model::CandidateSlot slot = model::candidateSlot(c);
    if (c.bChMm > 0.0 && slot == model::CandidateSlot::ChannelWidth) {
        chips.push_back({ui::localizedText(L10n::slotWidth), ui::figureWithUnit(ui::sprintf("%.1f", c.bChMm), "mm"), ColorRole::Indigo});
    }
    // Apply refits the ring count to the swept slot width; the card shows what it writes.
    if (const std::optional<std::int64_t> rings = optimizer::appliedRingCount(c, stage)) {
        chips.push_back({ui::localizedText(L10n::ringsPerValveApplied), ui::integerText(*rings), ColorRole::Indigo});
    }
    chips.push_back({ui::localizedText(L10n::winnerValveType), optimumValveTypeText(c), ColorRole::Teal});
    chips.push_back({ui::localizedText(L10n::material), appliedMaterialText(c, stage),
                     c.materialWarnings->empty() ? ColorRole::Mint : ColorRole::Yellow});
    if (!c.materialExcluded->empty()) {
        QStringList names;
        for (model::RingMaterial m : *c.materialExcluded) names << materialName(m);
        chips.push_back({QStringLiteral("Excl."), names.join(QStringLiteral(",")), ColorRole::Red});
    }
    if (c.isParetoOptimal) chips.push_back({QString(), ui::localizedText(L10n::paretoOptimal), ColorRole::Indigo});
    if (c.isKneePoint) chips.push_back({QString(), QStringLiteral("★ Knee point"), ColorRole::Pink});
    if (slot == model::CandidateSlot::SeatHalfAngle) {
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
    row.subScores = {subScore(ui::localizedText(L10n::subScoreLoss), shown(QuantityId::NormalisedLoss)),
                     subScore(ui::localizedText(L10n::subScoreBounce), shown(QuantityId::BounceRiskIndex)),
                     subScore(ui::localizedText(L10n::subScoreDynamics), shown(QuantityId::NormalisedDynamics))};

    const auto figure = [](const QString& label, const analysis::ShownQuantity& q, const QString& unit) {
        return ShownFigure{.text = label + QStringLiteral(" ") + ui::quantityText(q) + (q.value ? unit : QString()),
                           .quantities = ui::tagOf(q)};
    };
    const analysis::ShownQuantity health = shown(QuantityId::HealthTotal);
    const analysis::ShownQuantity ringModel = shown(QuantityId::RingModelFlutterRisk);
    // The stage's pressures as entered: the operating point the design was found for.
    row.summaryFigures = {{ui::sprintf("%.1f → %.1f", stage.pSucGauge, stage.pDisGauge) + ui::spacedUnit("bar a")},
                          figure(ui::localizedText(L10n::lossBounceFlutter), shown(QuantityId::ValveEndLoss),
                                 ui::spacedUnit("kW")),
                          figure(QStringLiteral("Bounce"), shown(QuantityId::BounceRiskIndex), QStringLiteral("%")),
                          figure(QStringLiteral("Flutter"), shown(QuantityId::FlutterRisk), QStringLiteral("%"))};
    // The ring model describes rings and plates only; its label holds no digit to be read for its figure.
    if (ringModel.notComputed != analysis::NotComputed::DoesNotApply)
        row.summaryFigures.push_back(figure(ui::localizedText(L10n::ringModelFlutter), ringModel, QStringLiteral("%")));
    // The end's own impact, gas velocity and valve drop, each judged as the analysis judges that end.
    row.summaryFigures.push_back(
        figure(QStringLiteral("v_impact"), shown(QuantityId::EndImpactVelocity), ui::spacedUnit("m/s")));
    row.summaryFigures.push_back(
        figure(QStringLiteral("v_gas"), shown(QuantityId::GasVelocityApi618), ui::spacedUnit("m/min")));
    row.summaryFigures.push_back(
        figure(QStringLiteral("ΔP_valve"), shown(QuantityId::ValvePressureDropRatio), QStringLiteral("%")));
    // The health the table gives the same candidate, feasible or not; a design the
    // optimizer did not score reads why.
    row.summaryFigures.push_back(figure(ui::localizedText(L10n::healthScore), health, QStringLiteral("/120")));
    row.summary = joinedFigures(row.summaryFigures);
    row.robustness = robustnessLine(shown(QuantityId::ScoreRobustnessSpread));
    return row;
}

}  // namespace hlm::app::optview
