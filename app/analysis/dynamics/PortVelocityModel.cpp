/*
 * Builds two sections of metric cards, one for port velocity and one for valve pressure drop, each
 * closed by a one-line verdict. The section functions ask the analysis catalogue for each figure
 * through a small lambda, pass it to a card helper that sets text and colour, and then derive the
 * verdict. The same catalogue figures feed both Mach and pressure-ratio cards and their verdict,
 * so a withheld figure shows up in both. A section without data is returned as nullopt, and the
 * caller then leaves it out.
 */
#include "app/analysis/dynamics/PortVelocityModel.h"

#include <cmath>
#include <utility>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

using analysis::PortVelocCoeffAnalysis;
using P = analysis::QuantityPlace;

//! The colour of a card's verdict (0 pass, 1 caution, 2 fail); a card without a number stays plain.
charts::ColorRole flagColor(double value, std::int64_t risk) {
    // NaN is tested first because a level stored next to a missing number says nothing; otherwise
    // the level is cast straight to Risk, so the numbering of that enum must match the record's 0,
    // 1, 2.
    return std::isnan(value) ? charts::ColorRole::Primary : ui::verdictColor(static_cast<analysis::Risk>(risk));
}

MetricCardData card(const char* label, int decimals, double value, const char* unit = "",
                    charts::ColorRole color = charts::ColorRole::Primary, analysis::ShownTags quantities = {}) {
    return {QString::fromUtf8(label), ui::formatFixed(decimals, value), QString::fromUtf8(unit), color,
            std::move(quantities)};
}

//! A card of a catalogued figure of the head-end valves, highlighted unless its verdict passes.
MetricCardData judgedCard(const char* label, double value, std::int64_t risk, analysis::QuantityTag tag) {
    // The decimals come from the catalogue entry of the tag, so this card rounds as the catalogue
    // prescribes although its value is passed in by hand.
    return card(label, analysis::quantityInfo(tag.id).decimals, value, "", flagColor(value, risk), {tag});
}

//! The catalogue's Mach number of the valves the port check judges, highlighted unless its verdict passes.
//! Without a speed of sound (a reed or feather) there is no Mach number, never 0.000.
MetricCardData machCard(const char* label, const analysis::ShownQuantity& mach) {
    MetricCardData card = quantityCard(QString::fromUtf8(label), mach);
    // The colour is touched only when there is a value; a withheld Mach number keeps whatever
    // quantityCard() gave it.
    if (mach.value) card.color = ui::verdictColor(mach.risk);
    return card;
}

//! The card of a catalogued share, its per cent sign after the number.
MetricCardData percentCard(const char* label, const analysis::ShownQuantity& share) {
    MetricCardData card = quantityCard(QString::fromUtf8(label), share);
    // The unit is joined to the number and then cleared, or it would be shown twice: a value of
    // "2.1" with unit "%" becomes "2.1%" with no unit.
    card.value += card.unit;
    card.unit.clear();
    return card;
}

//! α_v judged in its bands, or the catalogue's reason where it has none (a valve that passes no gas).
MetricCardData alphaCard(const char* label, double alpha, const analysis::ShownQuantity& shown) {
    // The catalogue decides whether there is a figure at all, while the number shown and judged is
    // the alpha passed in. Both must therefore belong to the same valve side.
    if (!shown.value) return quantityCard(QString::fromUtf8(label), shown);
    return judgedCard(label, alpha, analysis::velocityCoefficientRisk(alpha), shown.tag);
}

}  // namespace

Verdict portVelocityVerdict(const analysis::PortVelocCoeffResult& p) {
    // Level 0 is green, 1 orange, and every other value red, so an unexpected level stands out
    // rather than looking like a pass.
    const ColorRole color = p.riskLevel == 0 ? ColorRole::Green : p.riskLevel == 1 ? ColorRole::Orange : ColorRole::Red;
    // The limit in the text is taken from the constant and follows it, but it is printed without
    // decimals: a fractional limit would appear rounded unless the 0 is raised too.
    if (p.choked)
        return {QStringLiteral("⚠ Flow may be choked  (Ma ≥ ") + ui::formatFixed(0, PortVelocCoeffAnalysis::kChokedMach) +
                    QStringLiteral(" or p_ratio ≤ p_crit)"),
                color};
    if (p.riskLevel == 1)
        return {QStringLiteral("⚠ High port velocity  (Ma ≥ ") + ui::formatFixed(1, PortVelocCoeffAnalysis::kCautionMach) +
                    QStringLiteral(")"),
                color};
    return {QStringLiteral("✓ Port velocity acceptable"), color};
}

// The order of the tests decides which message wins. A ratio withheld for any reason but the choke
// is reported first, then a choke, and only then a missing Mach number, suction before discharge.
// Example: a choked valve whose ratio is withheld for that reason passes the first test and gets
// the choke verdict, even if a Mach number is missing as well.
Verdict portVelocityVerdict(const analysis::PortVelocCoeffResult& p, const analysis::ShownQuantity& pressureRatio,
                            const analysis::ShownQuantity& machSuction, const analysis::ShownQuantity& machDischarge) {
    // A withheld figure becomes a verdict in the neutral colour, its text being what
    // quantityText() gives for the figure.
    const auto withheld = [](const analysis::ShownQuantity& q) { return Verdict{ui::quantityText(q), ColorRole::Secondary}; };
    // The choke withholds the ratio worked from its drop, and is itself the verdict.
    const bool chokeWithholdsRatio = !pressureRatio.value && pressureRatio.reason == analysis::kChokedValveFlowReason;
    if (!pressureRatio.value && !chokeWithholdsRatio) return withheld(pressureRatio);
    if (p.choked) return portVelocityVerdict(p);
    if (!machSuction.value) return withheld(machSuction);
    if (!machDischarge.value) return withheld(machDischarge);
    return portVelocityVerdict(p);
}

std::optional<CardSection> portVelocitySection(const analysis::AnalysisResult& r, const model::CompressorParams& stage) {
    const analysis::PortVelocCoeffResult& p = r.portVelocCoeff;
    // Written as a negated "greater than" so that NaN counts as no data, which "<= 0" would miss.
    // One usable side is enough: 0.9 on suction with NaN on discharge keeps the section, and
    // alphaCard() deals with the other side.
    if (!(p.alphaVSuc > 0.0) && !(p.alphaVDis > 0.0)) return std::nullopt;
    const auto shown = [&](analysis::QuantityId id, P place) { return analysis::shownQuantity({id, place}, r, stage); };
    using analysis::QuantityId;
    // The Mach numbers are looked up at the place headRunPosition() picks for the stage, not at
    // the plain suction and discharge places of the velocity cards. These three figures are kept
    // in variables because the cards and the verdict must work from the same ones.
    const analysis::ShownQuantity machSuc = shown(QuantityId::CurtainMach, analysis::headRunPosition(stage, true));
    const analysis::ShownQuantity machDis = shown(QuantityId::CurtainMach, analysis::headRunPosition(stage, false));
    const analysis::ShownQuantity ratio = shown(QuantityId::ValvePressureRatio, P::Stage);
    return CardSection{
        .rows = {{quantityCard(QStringLiteral("v_curtain suc"), shown(QuantityId::CurtainVelocity, P::Suction)),
                  quantityCard(QStringLiteral("v_curtain dis"), shown(QuantityId::CurtainVelocity, P::Discharge)),
                  quantityCard(QStringLiteral("v_spouting suc"), shown(QuantityId::SpoutingVelocity, P::Suction)),
                  quantityCard(QStringLiteral("v_spouting dis"), shown(QuantityId::SpoutingVelocity, P::Discharge)),
                  alphaCard("α_v suc", p.alphaVSuc, shown(QuantityId::VelocityCoefficient, P::Suction)),
                  alphaCard("α_v dis", p.alphaVDis, shown(QuantityId::VelocityCoefficient, P::Discharge))},
                 {machCard("Ma suc", machSuc),
                  machCard("Ma dis", machDis),
                  // Y outside (0, 1] is no expansion factor: the catalogue shows it as not computed.
                  quantityCard(QStringLiteral("Exp. factor Y"), shown(QuantityId::ExpansionFactorY, P::Stage)),
                  quantityCard(QStringLiteral("Crit. PR"), shown(QuantityId::CriticalPressureRatio, P::Stage)),
                  // Highlighted where the flow chokes, at or below the critical ratio.
                  quantityCard(QStringLiteral("Actual PR"), ratio)}},
        .caption = QStringLiteral("α_v = v_curtain/√(2ΔP_avg/ρ)  •  Y=1−ΔP_avg/(3γp_suc)  •  choked: p₂/p₁ "
                                  "across the valve ≤ (2/(γ+1))^(γ/(γ−1))"),
        .verdict = portVelocityVerdict(p, ratio, machSuc, machDis),
    };
}

Verdict pressureDropVerdict(std::int64_t riskLevel) {
    const QString limit = ui::formatFixed(0, analysis::ValvePressureDropAnalysis::kApi618LimitPct) + QStringLiteral("%");
    // The levels add up like flags: 1 for the suction valve, 2 for the discharge valve, 3 for
    // both. Any other level, including the -1 passed by valvePressureDropSection(), falls to the
    // neutral line.
    switch (riskLevel) {
        case 0: return {QStringLiteral("✓ Both valves ≤ ") + limit + QStringLiteral("  (API 618)"), ColorRole::Green};
        case 1: return {QStringLiteral("❗ Suction valve > ") + limit + QStringLiteral("  API 618"), ColorRole::Red};
        case 2: return {QStringLiteral("❗ Discharge valve > ") + limit + QStringLiteral("  API 618"), ColorRole::Red};
        case 3: return {QStringLiteral("❗ Both valves exceed ") + limit + QStringLiteral(" limit"), ColorRole::Red};
        default: return {ui::localizedText(l10n::L10n::noPressureDropVerdict), ColorRole::Secondary};
    }
}

// Both ratios must have a value before the stored level is used. If either is withheld, -1 goes to
// pressureDropVerdict() and the neutral line appears, so a level such as 0 cannot read as "both
// valves pass" when one was never computed.
std::optional<CardSection> valvePressureDropSection(const analysis::AnalysisResult& r,
                                                    const model::CompressorParams& stage) {
    const analysis::ValvePressureDropResult& d = r.valvePressureDrop;
    if (!d.hasData()) return std::nullopt;
    const auto shown = [&](analysis::QuantityId id, P end) { return analysis::shownQuantity({id, end}, r, stage); };
    using analysis::QuantityId;
    // A drop that is not computed (a valve that stays shut) is not judged either.
    const bool judged = shown(QuantityId::ValvePressureDropRatio, P::Suction).value.has_value() &&
                        shown(QuantityId::ValvePressureDropRatio, P::Discharge).value.has_value();
    return CardSection{
        .rows = {{quantityCard(QStringLiteral("ΔP suc"), shown(QuantityId::ValvePressureDropApi618, P::Suction)),
                  quantityCard(QStringLiteral("ΔP dis"), shown(QuantityId::ValvePressureDropApi618, P::Discharge)),
                  percentCard("ΔP/p suc", shown(QuantityId::ValvePressureDropRatio, P::Suction)),
                  percentCard("ΔP/p dis", shown(QuantityId::ValvePressureDropRatio, P::Discharge))}},
        .caption = QStringLiteral("ΔP=½ρv²/Cd²  •  API 618 §3.9.2.3: ΔP_valve/p_stage×100 ≤ ") +
                   ui::formatFixed(0, analysis::ValvePressureDropAnalysis::kApi618LimitPct) +
                   QStringLiteral("%  •  uses ODE Cd_eff"),
        .verdict = pressureDropVerdict(judged ? d.riskLevel : -1),
    };
}

}  // namespace hlm::app::results
