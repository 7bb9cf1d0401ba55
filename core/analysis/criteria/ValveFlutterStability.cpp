/*
 * Rates flow-induced flutter by setting curtain gas velocity against the element's natural
 * frequency times a length. The analysis first works out the frequency on the spring alone and
 * with entrained gas, then adds the clearance gas spring; only that last frequency enters the
 * reduced velocities. The larger of the suction and discharge values goes on to the grading, which
 * turns it into a symbol and a note. Missing inputs stop the chain early, so a result may hold
 * only the values found up to that point.
 */
#include "core/analysis/criteria/ValveFlutterStability.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ClearanceGasSpring.h"
#include "core/analysis/criteria/ReducedVelocityLength.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

FlutterGrade ValveFlutterStability::grade(double reducedVelocity, double logDecrement, bool guidedElement) {
    using R = ValveFlutterStabilityResult;
    const double vr = reducedVelocity;
    const std::int64_t risk = reducedVelocityRisk(vr, guidedElement);
    if (risk == 0)
        return {"✓", util::sprintf("Stable — V_r %.2f < %.1f (Blevins onset %.1f). δ = %.3f.", vr, R::kStableVr,
                                   R::kCriticalVr, logDecrement)};
    if (risk == 2)
        return {"❗", util::sprintf("Past the Blevins onset — V_r %.2f ≥ %.1f (Blevins §7.4): a screening; the flutter "
                                   "risk of the valve motion gives the flutter verdict.",
                                   vr, R::kCriticalVr)};
    // What is left is neither stable nor a flagged risk: V_r 4.5 gets the transitional note, while
    // 7 on a guided element falls through to the indicative one.
    if (vr < R::kCriticalVr)
        return {"⚠", util::sprintf("Caution — V_r %.2f in %.0f–%.0f transitional zone. Verify ζ ≥ 5%% or reduce lift.",
                                   vr, R::kStableVr, R::kCriticalVr)};
    return {"⚠", util::sprintf("V_r %.2f ≥ %.1f — indicative only for a guided element (rests on the guard at full "
                               "lift; no galloping DOF). Governing checks: resonance margin / 4-DOF flutter.",
                               vr, R::kCriticalVr)};
}

ValveFlutterStabilityResult ValveFlutterStability::analyze(const model::CompressorParams& params,
                                                           const physics::FlowResult& flow, double gasDensityKgM3,
                                                           double compressionExponent) {
    using R = ValveFlutterStabilityResult;
    const std::optional<double> massOpt = criterionElementMassKg(params);
    const double k = params.springK;
    // Only the onset value is filled in here, so fNaturalHz stays 0 and firstDoublePositive()
    // returns false.
    if (!massOpt || !(k > 0.1 && *massOpt > 1e-8)) return {.criticalVr = R::kCriticalVr};
    const double m = *massOpt;

    const double liftM = std::max(params.liftInch * util::kMetresPerInch, 1e-6);
    // The curtain is the cylinder the gas crosses under the lifted element. A 0.1 m diameter and 2
    // mm lift give 6.28e-4 m²; at 10 kg/m³ that entrains about 1.25e-5 kg.
    const double curtainM2 = std::max(std::numbers::pi * std::max(params.valveID, 0.03) * liftM, 1e-9);

    // Gas entrained with the element: ρ A^1.5 / (4π).
    const double addedKg = gasDensityKgM3 * std::pow(curtainM2, 1.5) / (4.0 * std::numbers::pi);
    const double effectiveKg = std::max(m + addedKg, 1e-9);

    const double zeta = std::clamp(params.dampingRatio, 0.001, 0.99);
    // Uses the limited ζ, whereas the result reports the entered one. ζ = 0.05 gives δ = 0.315;
    // the upper limit keeps the root away from zero.
    const double delta = kTwoPi * zeta / std::sqrt(std::max(1.0 - zeta * zeta, 0.001));
    const bool unguided =
        params.valveType == model::ValveType::Poppet || params.valveType == model::ValveType::MushroomDisc;
    // The flow result holds velocities per minute, hence the 60. The faster cylinder end counts.
    const double vSuc = std::max(flow.gasVelSucHE, flow.gasVelSucCE) / 60.0;
    const double vDis = std::max(flow.gasVelDisHE, flow.gasVelDisCE) / 60.0;
    R r{
        .fNaturalHz = std::sqrt(k / m) / kTwoPi,
        .fNaturalEffHz = std::sqrt(k / effectiveKg) / kTwoPi,
        .addedMassFraction = addedKg / std::max(m, 1e-9),
        .vCurtainSucMs = vSuc,
        .vCurtainDisMs = vDis,
        .criticalVr = R::kCriticalVr,
        .logDecrement = delta,
        .dampingRatioUsed = params.dampingRatio,
        .guidedElement = !unguided,
    };

    const ClearanceGasSpring gas = clearanceGasSpring(params, compressionExponent);
    // The frequencies and curtain velocities survive this return, but both reduced velocities stay
    // 0. outsideStableBand() is then false without meaning stable, so notComputedReason has to be
    // read first.
    if (!gas.computed()) {
        r.notComputedReason = gas.notComputedReason;
        return r;
    }
    const double kGas = gas.stiffnessNm;
    // Gas and mechanical spring act in parallel, so their rates add. A stiffer gas cushion raises
    // the frequency and thereby lowers V_r.
    const double fnWithGas = std::sqrt((k + kGas) / effectiveKg) / kTwoPi;

    const double lengthM = reducedVelocityLength(params).lengthM;

    // For 30 m/s, 200 Hz and 0.05 m, V_r is 3.0, which already counts as outside the stable band.
    r.reducedVelSuc = vSuc / (std::max(fnWithGas, 1e-6) * lengthM);
    r.reducedVelDis = vDis / (std::max(fnWithGas, 1e-6) * lengthM);
    r.fnWithGasHz = fnWithGas;

    FlutterGrade g = grade(std::max(r.reducedVelSuc, r.reducedVelDis), delta, !unguided);
    r.gradeSymbol = std::move(g.symbol);
    r.gradeNote = std::move(g.note);
    return r;
}

}  // namespace hlm::analysis
