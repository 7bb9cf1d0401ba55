#include "app/analysis/dynamics/PortVelocityModel.h"

#include "app/ui/NumberFormat.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

//! α_v above which the curtain velocity is flagged.
constexpr double kHighAlphaV = 0.7;
//! Mach number from which compressibility is flagged.
constexpr double kHighMach = analysis::PortVelocCoeffAnalysis::kCautionMach;

MetricCardData card(const char* label, int decimals, double value, const char* unit = "", bool highlight = false) {
    return {QString::fromUtf8(label), ui::formatFixed(decimals, value), QString::fromUtf8(unit), highlight};
}

MetricCardData percentCard(const char* label, double value, bool highlight) {
    return {QString::fromUtf8(label), ui::formatFixed(2, value) + QStringLiteral("%"), {}, highlight};
}

}  // namespace

Verdict portVelocityVerdict(const analysis::PortVelocCoeffResult& p) {
    const ColorRole color = p.riskLevel == 0 ? ColorRole::Green : p.riskLevel == 1 ? ColorRole::Orange : ColorRole::Red;
    if (p.choked) return {QStringLiteral("⚠ Flow may be choked  (Ma ≥ 1 or p_ratio ≤ p_crit)"), color};
    if (p.riskLevel == 1) return {QStringLiteral("⚠ High port velocity  (Ma > 0.3)"), color};
    return {QStringLiteral("✓ Port velocity acceptable"), color};
}

std::optional<CardSection> portVelocitySection(const analysis::PortVelocCoeffResult& p) {
    if (!(p.alphaVSuc > 0.0) && !(p.alphaVDis > 0.0)) return std::nullopt;
    return CardSection{
        .rows = {{card("v_curtain suc", 2, p.vCurtainSucMps, "m/s"), card("v_curtain dis", 2, p.vCurtainDisMps, "m/s"),
                  card("v_spouting suc", 2, p.vSpoutingSucMps, "m/s"),
                  card("v_spouting dis", 2, p.vSpoutingDisMps, "m/s"),
                  card("α_v suc", 3, p.alphaVSuc, "", p.alphaVSuc > kHighAlphaV),
                  card("α_v dis", 3, p.alphaVDis, "", p.alphaVDis > kHighAlphaV)},
                 {card("Ma suc", 3, p.machSuc, "", p.machSuc >= kHighMach),
                  card("Ma dis", 3, p.machDis, "", p.machDis >= kHighMach),
                  card("Exp. factor Y", 3, p.expansionFactorY), card("Crit. PR", 3, p.critPressureRatio),
                  card("Actual PR", 3, p.actualPRatio, "", p.actualPRatio <= p.critPressureRatio)}},
        .caption = QStringLiteral("α_v = v_curtain/√(2ΔP_avg/ρ)  •  Y=1−ΔP_avg/(3γp_suc)  •  choked: p₂/p₁ "
                                  "across the valve ≤ (2/(γ+1))^(γ/(γ−1))"),
        .verdict = portVelocityVerdict(p),
    };
}

Verdict pressureDropVerdict(std::int64_t riskLevel) {
    switch (riskLevel) {
        case 0: return {QStringLiteral("✓ Both valves ≤ 3%  (API 618)"), ColorRole::Green};
        case 1: return {QStringLiteral("❗ Suction valve > 3%  API 618"), ColorRole::Red};
        case 2: return {QStringLiteral("❗ Discharge valve > 3%  API 618"), ColorRole::Red};
        case 3: return {QStringLiteral("❗ Both valves exceed 3% limit"), ColorRole::Red};
        default: return {QStringLiteral("— No pressure-drop verdict"), ColorRole::Secondary};
    }
}

std::optional<CardSection> valvePressureDropSection(const analysis::ValvePressureDropResult& d) {
    if (!d.hasData()) return std::nullopt;
    return CardSection{
        .rows = {{card("ΔP suc", 4, d.dpValveSucBar, "bar"), card("ΔP dis", 4, d.dpValveDisBar, "bar"),
                  percentCard("ΔP/p suc", d.dpRatioSucPct, !d.api618PassSuc),
                  percentCard("ΔP/p dis", d.dpRatioDisPct, !d.api618PassDis)}},
        .caption = QStringLiteral("ΔP=½ρv²/Cd²  •  API 618 §3.9.2.3: ΔP_valve/p_stage×100 ≤ 3%  •  uses ODE Cd_eff"),
        .verdict = pressureDropVerdict(d.riskLevel),
    };
}

}  // namespace hlm::app::results
