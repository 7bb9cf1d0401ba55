#include "app/analysis/assessment/AssessmentModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/criteria/PlastininVelocityLimit.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using l10n::L10n;
using model::ValveSubtype;
using model::ValveType;
using ui::localizedText;
using ui::sprintf;

namespace {

using analysis::kHealthScorePassPoints;
using analysis::kValveLossShareLimit;
constexpr double kResidualLimitPercent = 1.0;

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

RowVerdict verdict(bool pass) { return pass ? RowVerdict::Pass : RowVerdict::Fail; }

//! A row over finite inputs, or "—" not assessed when one of them is not finite.
AssessmentRow checked(QString label, std::initializer_list<double> inputs, auto value, auto pass) {
    if (!allFinite(inputs)) return {std::move(label), ui::missingValue(), RowVerdict::NotAssessed};
    return {std::move(label), value(), verdict(pass())};
}


AssessmentRow frenkelMRow(const char* label, double m, bool pass, const physics::FlowResult& flow, ValveType type) {
    const QString name = QString::fromUtf8(label);
    if (!(m > 0.0)) return {name, QStringLiteral("—  (geometry not entered)"), RowVerdict::NotAssessed};
    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, type);
    if (!frenkel.applies)
        return {name, sprintf("M=%.4f  (ring criterion — informational for poppet)", m), RowVerdict::NotAssessed};
    return checked(
        name, {frenkel.limit},
        [&] { return sprintf("M=%.4f  (lim %.4f = %.3f×√1.4/k, Tbl VII.7)", m, frenkel.limit, flow.frenkelMLimit); },
        [&] { return pass; });
}

AssessmentRow phiRow(const char* label, double phi) {
    const QString name = QString::fromUtf8(label);
    const analysis::AreaUtilisation use = analysis::areaUtilisation(phi);
    if (use == analysis::AreaUtilisation::NotAssessed)
        return {name, QStringLiteral("—  (ring/disc valves only)"), RowVerdict::NotAssessed};
    return {name, sprintf("φ=%.3f  (min 0.10, Fig. VII.73)%s", phi, areaUtilisationRemark(use)),
            verdict(use == analysis::AreaUtilisation::Good)};
}

AssessmentRow valvePressureDropRow(const analysis::ValvePressureDropResult& drop) {
    const QString name = QStringLiteral("Valve pressure drop  ΔP_valve / p_line");
    if (!drop.hasData()) return {name, ui::missingValue(), RowVerdict::NotAssessed};
    return checked(name, {drop.dpRatioSucPct, drop.dpRatioDisPct},
                   [&] { return valvePressureDropText(drop); }, [&] { return drop.pass(); });
}

AssessmentRow pulsationRow(const analysis::PulsationSeverityResult& pulsation) {
    const QString name = QStringLiteral("Pulsation (API 618)  ΔP_pp / p_suc");
    if (!pulsation.hasData()) return {name, QStringLiteral("—  (pipe not entered)"), RowVerdict::NotAssessed};
    return checked(name, {pulsation.pulsationRatioPct, pulsation.api618LimitPct},
                   [&] { return pulsationText(pulsation); }, [&] { return pulsation.pass(); });
}

}  // namespace

QString resonanceText(const analysis::ResonanceVerdict& resonance) {
    return sprintf("%.1f%% (min %.0f%%)", resonance.marginPercent, resonance.limitPercent);
}

QString pulsationText(const analysis::PulsationSeverityResult& pulsation) {
    return sprintf("%.2f%%  (limit %.1f%%)", pulsation.pulsationRatioPct, pulsation.api618LimitPct);
}

QString valvePressureDropText(const analysis::ValvePressureDropResult& drop) {
    return sprintf("%.2f%% / %.2f%%  (limit %.0f%%)", drop.dpRatioSucPct, drop.dpRatioDisPct,
                   analysis::ValvePressureDropAnalysis::kApi618LimitPct);
}

std::vector<AssessmentRow> assessmentRows(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                          std::span<const model::GasFraction> mixture) {
    const auto& flow = r.flowResult;
    const bool cantileverOrPoppet = !model::isRingPlateFamily(p.valveType);
    const double tDisC = util::kelvinToCelsius(r.tDisCorrected);
    std::vector<AssessmentRow> rows;
    rows.reserve(kAssessmentRowCount);

    // 1 to 3: flow.
    rows.push_back(checked(
        localizedText(L10n::gasVelocity) + QStringLiteral(" (API 618)"), {flow.api618VelSuc, flow.api618VelDis},
        [&] { return sprintf("%.0f / %.0f m/min (lim 2078/2743)", flow.api618VelSuc, flow.api618VelDis); },
        [&] { return analysis::gasVelocityVerdict(flow).pass; }));
    const double lossShare = (flow.vlSucHE + flow.vlDisHE + flow.vlSucCE + flow.vlDisCE) / (flow.powerHE + flow.powerCE);
    rows.push_back(checked(localizedText(L10n::totalValveLoss) + QStringLiteral(" / adiabatic"), {lossShare},
                           [&] { return sprintf("%.2f%% (rec. <25%%)", 100.0 * lossShare); },
                           [&] { return lossShare < kValveLossShareLimit; }));
    const QString residualLabel = localizedText(L10n::couplingConvergence) + QStringLiteral(" residual");
    if (flow.residuals.empty())
        rows.push_back({residualLabel, ui::missingValue(), RowVerdict::NotAssessed});
    else
        rows.push_back(checked(residualLabel, {flow.residuals.back()},
                               [&] { return sprintf("%.4f%%", flow.residuals.back()); },
                               [&] { return flow.residuals.back() < kResidualLimitPercent; }));

    // 4 and 5: temperatures.
    const double gasLimit = dischargeTempLimitC(mixture);
    rows.push_back(checked(localizedText(L10n::dischargeTCorrected), {tDisC},
                           [&] { return sprintf("%.2f °C (limit ~%.0f)", tDisC, gasLimit); },
                           [&] { return tDisC < gasLimit; }));
    const double materialLimit = analysis::maxServiceTempC(p.ringMaterial);
    rows.push_back(checked(QStringLiteral("Element material T limit (") + ui::toQString(model::rawValue(p.ringMaterial)) +
                               QStringLiteral(")"),
                           {tDisC}, [&] { return sprintf("T_dis %.1f °C  (material limit %.0f °C)", tDisC, materialLimit); },
                           [&] { return tDisC < materialLimit; }));

    // 6 to 9: valve motion.
    const analysis::ElementVelocityVerdict velocity = analysis::elementVelocityVerdict(r, p);
    rows.push_back(checked(localizedText(L10n::maxVelocity) + QStringLiteral(" (ODE)"),
                           {velocity.worstMs, velocity.limitMs},
                           [&] { return sprintf("%.3f m/s (limit %.1f)", velocity.worstMs, velocity.limitMs); },
                           [&] { return velocity.pass; }));
    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, p.valveSubtype);
    rows.push_back({localizedText(L10n::bounces),
                    ui::integerText(bounces.count) + QStringLiteral(" bounces/rev (limit ") +
                        ui::integerText(bounces.limit) + QStringLiteral(")"),
                    verdict(bounces.pass)});
    const double flutter = analysis::judgedFlutterRisk(r, p.valveType);
    rows.push_back(checked(localizedText(L10n::flutterRisk) + (cantileverOrPoppet ? QStringLiteral(" (ODE)") : QString()),
                           {flutter}, [&] { return sprintf("%.1f%% (threshold 30%%)", 100.0 * flutter); },
                           [&] { return !flutterRiskExceeded(flutter); }));
    const QString resonanceLabel = resonanceMarginLabel();
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    if (!resonance.applies)
        rows.push_back({resonanceLabel, QString::fromUtf8(kResonanceNotApplicable), RowVerdict::NotAssessed});
    else
        rows.push_back(checked(resonanceLabel, {resonance.marginPercent}, [&] { return resonanceText(resonance); },
                               [&] { return resonance.pass; }));

    // 10 to 13: system and overall.
    rows.push_back(pulsationRow(r.pulsationSeverity));
    rows.push_back({localizedText(L10n::rodReversal), reversalVerdictText(r.rodLoad), verdict(r.rodLoad.api618Pass)});
    // The band's width, whichever way round the loss moved.
    const double cv = std::abs(r.cvBand.uncertaintyPercent);
    rows.push_back(checked(localizedText(L10n::cvUncertainty), {cv}, [&] { return sprintf("±%.1f%%", cv * 0.5); },
                           [&] { return analysis::cvUncertaintyPasses(cv); }));
    const double health = r.healthScore.total();
    rows.push_back(checked(localizedText(L10n::healthScore), {health},
                           [&] {
                               return sprintf("%.0f/120 — ", health) + ui::toQString(r.healthScore.grade());
                           },
                           [&] { return health >= kHealthScorePassPoints; }));

    // 14 to 20: design criteria.
    const QString plastininLabel = localizedText(L10n::plastininFVelCrit);
    const double f = flow.plastininF;
    if (f > 0.0) {
        const double fLimit = analysis::plastininFLimit(p.pSucGauge).limit;
        rows.push_back({plastininLabel, sprintf("F=%.4f  (limit %.2f, Plastinin Tbl 6.1)", f, fLimit),
                        verdict(f <= fLimit)});
    } else {
        rows.push_back({plastininLabel, QStringLiteral("— (reed only)"), RowVerdict::NotAssessed});
    }

    const QString bucklingLabel = QStringLiteral("Spring buckling  (EN 13906-1)");
    const analysis::SpringBucklingResult buckling =
        analysis::SpringBuckling::analyze(p.springFreeHeightMm, p.springMeanCoilDiameterMm, p.springK,
                                          p.springPreload, p.liftInch * util::kMetresPerInch);
    if (!buckling.applicable)
        rows.push_back({bucklingLabel, QStringLiteral("—  (spring geometry not entered)"), RowVerdict::NotAssessed});
    else if (buckling.absolutelyStable)
        rows.push_back({bucklingLabel, sprintf("λ=%.2f — absolutely stable", buckling.slenderness), RowVerdict::Pass});
    else
        rows.push_back(checked(bucklingLabel, {buckling.workingDeflMm, buckling.criticalDeflMm, buckling.marginPct},
                               [&] {
                                   return sprintf("s=%.1f mm vs y_cr=%.1f mm (margin %.0f%%)", buckling.workingDeflMm,
                                                  buckling.criticalDeflMm, buckling.marginPct);
                               },
                               [&] { return buckling.pass; }));

    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, p.valveType);
    rows.push_back(frenkelMRow("Frenkel M  suction  (eq. VI.20)", flow.frenkelMSuc, frenkel.suctionPass, flow, p.valveType));
    rows.push_back(
        frenkelMRow("Frenkel M  discharge  (eq. VI.20)", flow.frenkelMDis, frenkel.dischargePass, flow, p.valveType));

    const QString liftLabel = QStringLiteral("Frenkel lift durability  (Fig. VII.71)");
    if (flow.liftDurMaxMm > 0.0)
        rows.push_back(checked(liftLabel, {p.liftInch},
                               [&] {
                                   return sprintf("h=%.2f mm  (max %.2f mm, Frenkel Fig. VII.71)",
                                                  p.liftInch * util::kMetresPerInch * 1000.0, flow.liftDurMaxMm);
                               },
                               [&] { return flow.liftDurPass; }));
    else
        rows.push_back({liftLabel, QStringLiteral("—  (ring/disc valves only)"), RowVerdict::NotAssessed});

    rows.push_back(phiRow("Frenkel φ  suction  (eq. VII.41)", flow.frenkelPhiSuc));
    rows.push_back(phiRow("Frenkel φ  discharge  (eq. VII.41)", flow.frenkelPhiDis));

    // 21: the valve pressure drop the valve-dynamics card judges.
    rows.push_back(valvePressureDropRow(r.valvePressureDrop));
    return rows;
}

}  // namespace hlm::app::results
