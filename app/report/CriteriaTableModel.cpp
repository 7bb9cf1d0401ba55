#include "app/report/CriteriaTableModel.h"

#include <algorithm>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/PlastininVelocityLimit.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

namespace {

constexpr double kWearModerateMPaMs = 50.0;
constexpr double kWearHighMPaMs = 150.0;
constexpr double kMmPerM = 1000.0;

CriterionRow row(bool pass, const char* label, QString value) {
    return {pass, QString::fromUtf8(label), std::move(value)};
}

QString materialName(model::RingMaterial material) { return toQString(model::rawValue(material)); }

}  // namespace

QString seatWearBand(double wearIndexMPaMs) {
    if (wearIndexMPaMs < kWearModerateMPaMs) return QStringLiteral("Low");
    if (wearIndexMPaMs < kWearHighMPaMs) return QStringLiteral("Moderate");
    return QStringLiteral("High");
}

std::vector<CriterionRow> api618CriteriaRows(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                             std::span<const model::GasFraction> mixture, bool hideHealthRow) {
    const physics::FlowResult& flow = r.flowResult;
    const bool poppet = model::isPoppetFamily(p.valveType);
    const QString material = materialName(p.ringMaterial);
    std::vector<CriterionRow> rows;

    rows.push_back(row(analysis::gasVelocityVerdict(flow).pass, "Gas velocity (API 618)",
                       sprintf("%.0f / %.0f m/min (limit %.0f/%.0f)", flow.api618VelSuc, flow.api618VelDis,
                               analysis::kApi618VelocityLimitSucMPerMin, analysis::kApi618VelocityLimitDisMPerMin)));

    const double lossShare = flow.totalValveLoss() / flow.totalPower();
    rows.push_back(row(lossShare < analysis::kValveLossShareLimit, "Total valve loss / adiabatic",
                       sprintf("%.2f%% (rec. <%.0f%%)", lossShare * 100.0, analysis::kValveLossShareLimit * 100.0)));

    const double tDisC = util::kelvinToCelsius(r.tDisCorrected);
    const double gasLimitC = analysis::dischargeTempLimitC(mixture);
    rows.push_back(row(tDisC < gasLimitC, "Discharge T (HT corrected)",
                       sprintf("%.2f °C (limit ~%.0f)", tDisC, gasLimitC)));

    const double materialLimitC = analysis::maxServiceTempC(p.ringMaterial);
    rows.push_back({tDisC < materialLimitC, QStringLiteral("Element material T limit (") + material + QStringLiteral(")"),
                    sprintf("T_dis %.1f °C  (material limit %.0f °C)", tDisC, materialLimitC)});

    const analysis::ElementVelocityVerdict velocity = analysis::elementVelocityVerdict(r, p);
    if (poppet) {
        rows.push_back(row(velocity.pass, "ODE max poppet velocity",
                           sprintf("%.3f m/s (limit %.1f, %s)", velocity.worstMs, velocity.limitMs,
                                   material.toStdString())));
        if (const auto& seat = r.poppetSeatContact) {
            rows.push_back(row(seat->staticPass, "Seat contact — static (Hertz)",
                               sprintf("p=%.0f MPa  (allow %.0f MPa, %s)", seat->staticPressureMPa, seat->allowStaticMPa,
                                       material.toStdString())));
            rows.push_back(row(seat->impactPass, "Seat contact — impact (Hertz)",
                               sprintf("p=%.0f MPa  (allow %.0f MPa)", seat->impactPressureMPa, seat->allowImpactMPa)));
            const QString band = seatWearBand(seat->wearIndexMPaMs);
            rows.push_back(row(band != QStringLiteral("High"), "Seat wear index  p·v",
                               sprintf("%.2f MPa·m/s  (%s)", seat->wearIndexMPaMs, band.toStdString())));
        }
    } else {
        rows.push_back(row(velocity.pass, "ODE max ring velocity",
                           sprintf("%.3f m/s (limit %.1f)", velocity.worstMs, velocity.limitMs)));
    }

    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, p.valveSubtype);
    rows.push_back(row(bounces.pass, "ODE bounce count",
                       ui::integerText(bounces.count) + QStringLiteral(" bounces/rev (limit ") +
                           ui::integerText(bounces.limit) + QStringLiteral(")")));

    const double flutter = analysis::judgedFlutterRisk(r, p.valveType);
    if (!model::isRingPlateFamily(p.valveType)) {
        rows.push_back(row(!analysis::flutterRiskExceeded(flutter), "Flutter risk (ODE)",
                           sprintf("%.1f%% (threshold 30%%)", flutter * 100.0)));
    } else {
        rows.push_back(row(!analysis::flutterRiskExceeded(flutter), "4-DOF flutter risk",
                           sprintf("%.1f%% (threshold 30%%)", flutter * 100.0)));
    }
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    if (resonance.applies)
        rows.push_back({resonance.pass, results::resonanceMarginLabel(), results::resonanceText(resonance)});

    if (r.pulsationSeverity.hasData())
        rows.push_back(row(r.pulsationSeverity.pass(), "Pulsation (API 618)  ΔP_pp / p_suc",
                           results::pulsationText(r.pulsationSeverity)));

    rows.push_back(row(r.rodLoad.api618Pass, "Rod load reversal API 618 §3.9", results::reversalVerdictText(r.rodLoad)));

    if (r.valvePressureDrop.hasData())
        rows.push_back(row(r.valvePressureDrop.pass(), "Valve pressure drop  ΔP_valve / p_line",
                           results::valvePressureDropText(r.valvePressureDrop)));

    if (!hideHealthRow) {
        const double total = r.healthScore.total();
        rows.push_back({total >= analysis::kHealthScorePassPoints, localizedText(L10n::healthScore),
                        sprintf("%.0f/120 — ", total) + reportHealthGrade(r.healthScore)});
    }
    return rows;
}

std::vector<CriterionRow> valveEngineeringCriteriaRows(const physics::FlowResult& flow,
                                                       const model::CompressorParams& p) {
    const bool poppet = model::isPoppetFamily(p.valveType);
    std::vector<CriterionRow> rows;

    if (flow.plastininF > 0.0) {
        const double limit = analysis::plastininFLimit(p.pSucGauge).limit;
        rows.push_back({flow.plastininF <= limit, localizedText(L10n::plastininFVelCrit),
                        sprintf("F=%.4f  (limit %.2f, Plastinin Tbl 6.1)", flow.plastininF, limit)});
    }

    // A poppet's M is a ring-plate criterion: no mark here, informational on the API 618 tab.
    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, p.valveType);
    const auto frenkelM = [&](const char* label, double m, bool pass) {
        if (!(m > 0.0) || !frenkel.applies) return;
        rows.push_back(row(pass, label, sprintf("M=%.4f  (lim %.4f, Tbl VII.7)", m, frenkel.limit)));
    };
    frenkelM("Frenkel M  suction  (eq. VI.20)", flow.frenkelMSuc, frenkel.suctionPass);
    frenkelM("Frenkel M  discharge  (eq. VI.20)", flow.frenkelMDis, frenkel.dischargePass);

    if (flow.liftDurMaxMm > 0.0)
        rows.push_back(row(flow.liftDurPass, "Frenkel lift durability  (Fig. VII.71)",
                           sprintf("h=%.2f mm  (max %.2f mm, Fig. VII.71)", p.liftInch * util::kMmPerInch,
                                   flow.liftDurMaxMm)));

    const auto frenkelPhi = [&](const char* label, double phi) {
        const analysis::AreaUtilisation use = analysis::areaUtilisation(phi);
        if (use == analysis::AreaUtilisation::NotAssessed) return;
        rows.push_back(row(use == analysis::AreaUtilisation::Good, label,
                           sprintf("φ=%.3f  (min 0.10, Fig. VII.73)%s", phi, areaUtilisationRemark(use))));
    };
    frenkelPhi("Frenkel φ  suction  (eq. VII.41)", flow.frenkelPhiSuc);
    frenkelPhi("Frenkel φ  discharge  (eq. VII.41)", flow.frenkelPhiDis);

    if (poppet) return rows;
    const std::string material(model::rawValue(p.ringMaterial));
    if (flow.structBendingStressSucMPa > 0.0)
        rows.push_back(row(flow.structPassSuc, "Ring bending  suction  (valve flow ΔP, Roark §11 Tbl 11.4)",
                           sprintf("σ=%.2f MPa  (allow %.0f MPa, %s SF=%.1f)", flow.structBendingStressSucMPa,
                                   flow.structAllowMPa, material, model::impactSafetyFactor(p.ringMaterial))));
    if (flow.structBendingStressDisMPa > 0.0)
        rows.push_back(row(flow.structPassDis, "Ring bending  discharge  (valve flow ΔP, Roark §11 Tbl 11.4)",
                           sprintf("σ=%.2f MPa  (allow %.0f MPa)", flow.structBendingStressDisMPa, flow.structAllowMPa)));
    if (flow.structTminSucMm > 0.0) {
        const double tMin = std::max(flow.structTminSucMm, flow.structTminDisMm);
        const double tActual = p.ringThickness * kMmPerM;
        const bool pass = tMin <= tActual;
        rows.push_back(row(pass, "t_min  ring thickness  (static bending)",
                           sprintf("t_min=%.2f mm  t_actual=%.1f mm  %s", tMin, tActual, pass ? "✓ OK" : "✗ increase")));
    }
    return rows;
}

}  // namespace hlm::app::report
