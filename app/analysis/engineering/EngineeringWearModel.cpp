#include "app/analysis/engineering/EngineeringWearModel.h"

#include "app/ui/NumberFormat.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"

namespace hlm::app::results {

namespace {

//! Operating hours of a year, for the replacement interval in years.
constexpr double kHoursPerYear = 8760.0;

}  // namespace

CardBody seatWearCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    using analysis::SeatWearAnalysis;
    const analysis::SeatWearResult& wear = result.seatWear;
    const model::RingMaterial material = params.ringMaterial;
    if (!(wear.energyPerRevSucJ > 0.0))
        return hintBody(QStringLiteral("Run ODE analysis with ring mass and seat geometry to compute seat wear rate."));
    const double e = SeatWearAnalysis::restitutionUsed(params.restitutionCoeff);
    const auto ofEnd = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    const BandedRowText interval{.capFrom = SeatWearAnalysis::kMaxIntervalHours, .capText = QStringLiteral(">100 000")};
    return separatedRows({
        {QStringLiteral("Ring hardness  H  (Vickers, ") + ringMaterialName(material) + QStringLiteral(")"),
         ui::sprintf("%.0f", wear.ringHardnessMPa),
         QStringLiteral("MPa   k_e = ") + ui::sprintf("%.1e", wear.wearCoeff) + QStringLiteral("  (impact wear coeff)"),
         RowMark::None},
        {QStringLiteral("Impact energy / revolution  suc  =  ½mv²/(1−e²)"), ui::sprintf("%.4f", wear.energyPerRevSucJ),
         QStringLiteral("J   (primary + bounce train,  e = ") + ui::sprintf("%.2f", e) + QStringLiteral(")"),
         RowMark::None},
        {QStringLiteral("Impact energy / revolution  dis"), ui::sprintf("%.4f", wear.energyPerRevDisJ), QStringLiteral("J"),
         RowMark::None},
        bandedRow(QStringLiteral("Seat erosion rate  suc  =  k_e·E·RPM·60 / (A_land·H)   (A_land = π·D_mean·w_land, "
                                 "seat land — not the Hertz band)"),
                  ofEnd(QuantityId::SeatErosionRate, QuantityPlace::Suction),
                  QStringLiteral("mm/kh   (target ≤ ") + ui::formatFixed(2, SeatWearAnalysis::kErosionTargetMmPerKh) +
                      QStringLiteral(" mm/kh)")),
        bandedRow(QStringLiteral("Seat erosion rate  dis"), ofEnd(QuantityId::SeatErosionRate, QuantityPlace::Discharge),
                  QStringLiteral("mm/kh")),
        bandedRow(QStringLiteral("Maintenance interval  suc  (0.1 mm seat wear)"),
                  ofEnd(QuantityId::SeatMaintenanceInterval, QuantityPlace::Suction),
                  QStringLiteral("h   (API 618 / EFRC guideline: reseat at 0.1 mm)"), interval),
        bandedRow(QStringLiteral("Maintenance interval  dis"), ofEnd(QuantityId::SeatMaintenanceInterval, QuantityPlace::Discharge),
                  QStringLiteral("h"), interval),
    });
}

CardBody ringSlidingWearCard(const analysis::RingWearRateResult& w, const std::optional<CardVerdict>& verdict) {
    CardBody body = separatedRows({
        {QStringLiteral("k_s  (specific wear rate, material)"), ui::sprintf("%.1e", w.kSlidingM2N), QStringLiteral("m²/N"),
         RowMark::None},
        {QStringLiteral("F_n  (spring preload / normal contact force)"), ui::sprintf("%.1f", w.fNormalN), QStringLiteral("N"),
         RowMark::None},
        {QStringLiteral("Sliding speed  v = 2·lift·RPM/60"), ui::sprintf("%.3f", w.vSlideMps), QStringLiteral("m/s"),
         RowMark::None},
        {QStringLiteral("Contact pressure  p = F_n / A_land"), ui::sprintf("%.2f", w.contactPressureMPa),
         QStringLiteral("MPa"), RowMark::None},
        {QStringLiteral("PV product"), ui::sprintf("%.4f", w.pvProductMPaMs), QStringLiteral("MPa·m/s"),
         passOrFail(!w.pvExceeded)},
        {QStringLiteral("PV limit  (material)"), ui::sprintf("%.4f", w.pvLimitMPaMs), QStringLiteral("MPa·m/s"),
         RowMark::None},
        {QStringLiteral("Volume wear rate"),
         ui::sprintf("%.4f mm³/rev  •  %.2f mm³/yr", w.volWearPerRevMm3, w.volWearAnnualMm3), {}, RowMark::None},
        {QStringLiteral("Linear wear depth"), ui::sprintf("%.4f", w.depthWearMmPerYear), QStringLiteral("mm/yr"),
         RowMark::None},
        {QStringLiteral("Wear limit  (t_ring / 4)"), ui::sprintf("%.2f", w.wearLimitMm), QStringLiteral("mm"),
         RowMark::None},
        {QStringLiteral("Replacement interval  (wear limit / rate)"),
         ui::sprintf("%.0f h  (%.1f yr)", w.replacementHours, w.replacementHours / kHoursPerYear), {},
         passOrFail(w.riskLevel < 2)},
    });
    body.items.emplace_back(
        verdictFootnote(QStringLiteral("Archard sliding model  •  2 mm seat land  •  F_n = spring preload"), verdict));
    return body;
}

CardBody stickSlipCard(const analysis::StickSlipResult& s, const std::optional<CardVerdict>& verdict) {
    using analysis::StickSlipAnalysis;
    // The ratio alone is no risk: friction sticks only below the Stribeck speed. The mark is the core's
    // verdict, the one the card's footer and the Performance table give.
    const RowMark ratioMark = s.riskLevel == 0 ? RowMark::Pass : s.riskLevel == 1 ? RowMark::None : RowMark::Fail;
    const char* speedFormat = s.belowStribeck ? "%.4f  vs  %.4f m/s  ⚠ below" : "%.4f  vs  %.4f m/s  ✓ above";
    return rowsThenFootnote(
        {
            {QStringLiteral("μ_static  (dry, ring on hardened steel seat)"), ui::sprintf("%.3f", s.muStatic), {},
             RowMark::None},
            {QStringLiteral("μ_kinetic  (sliding)"), ui::sprintf("%.3f", s.muKinetic), {}, RowMark::None},
            {QStringLiteral("μ_s / μ_k  ratio  (instability index)"), ui::sprintf("%.2f", s.muRatio),
             ui::sprintf("(excess %.1f%%)", s.frictionExcessPct), ratioMark},
            {QStringLiteral("F_friction static  =  μ_s · F_n"), ui::sprintf("%.1f", s.fFrictionStaticN), QStringLiteral("N"),
             RowMark::None},
            {QStringLiteral("F_friction kinetic  =  μ_k · F_n"), ui::sprintf("%.1f", s.fFrictionKineticN),
             QStringLiteral("N"), RowMark::None},
            {QStringLiteral("Sliding speed  vs  Stribeck threshold"), ui::sprintf(speedFormat, s.vSlideMps, s.vCriticalMps),
             {}, RowMark::None},
        },
        verdictFootnote(QStringLiteral("Stick-slip: μ_s/μ_k ≥ ") + ui::formatFixed(1, StickSlipAnalysis::kHighRiskMuRatio) +
                            QStringLiteral(" AND v_slide < ") + ui::formatFixed(3, StickSlipAnalysis::kStribeckVelocityMps) +
                            QStringLiteral(" m/s (Stribeck)  •  dry contact assumption"),
                        verdict));
}

}  // namespace hlm::app::results
