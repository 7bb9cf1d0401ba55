/*
 * Works out the pressure drop of the suction and discharge valves and grades each as a share of
 * its line pressure. The drop depends on the discharge coefficient, which scales with lift, so
 * atHeldLift first has heldLiftRatio find the lift each element holds, then passes the scaled
 * coefficients to analyze. Both steps use the same drop formula, which keeps the graded drop
 * consistent with the lift found.
 */
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

//! ½ρv²/Cd² [Pa]; the coefficient floored at 0.01.
double apiDropPa(double velocityMpm, double rho, double cd) {
    const double v = velocityMpm / 60.0;
    const double c = std::max(cd, 0.01);
    // At 1800 m/min, which is 30 m/s, a density of 10 and a coefficient of 0.6 give 0.5 · 10 · 900
    // / 0.36 = 12500 Pa.
    return 0.5 * std::max(rho, 0.1) * v * v / (c * c);
}

}  // namespace

ValvePressureDropResult ValvePressureDropAnalysis::analyze(const model::CompressorParams& params,
                                                           const physics::EOSResult& eosSuc,
                                                           const physics::EOSResult& eosDis, double gasVelSucMpm,
                                                           double gasVelDisMpm, double cdSuc, double cdDis) {
    // A line pressure of zero or below gives 0 % instead of a division by zero.
    const auto ratioPct = [](double dpPa, double pBar) { return pBar > 0.0 ? dpPa / (pBar * util::kPaPerBar) * 100.0 : 0.0; };

    const double sucPa = apiDropPa(gasVelSucMpm, eosSuc.rho, cdSuc);
    const double disPa = apiDropPa(gasVelDisMpm, eosDis.rho, cdDis);
    ValvePressureDropResult r{
        .dpValveSucBar = sucPa / util::kPaPerBar,
        .dpValveDisBar = disPa / util::kPaPerBar,
        .dpRatioSucPct = ratioPct(sucPa, params.pSucGauge),
        .dpRatioDisPct = ratioPct(disPa, params.pDisGauge),
    };
    r.api618PassSuc = withinLimit(r.dpRatioSucPct);
    r.api618PassDis = withinLimit(r.dpRatioDisPct);
    r.riskLevel = (r.api618PassSuc ? 0 : 1) + (r.api618PassDis ? 0 : 2);
    return r;
}

double ValvePressureDropAnalysis::heldLiftRatio(const model::CompressorParams& params, double velocityMpm,
                                                double rho, double cdFullLift, double motionRatio, double ratedLiftM) {
    const double from = std::clamp(motionRatio, 0.0, 1.0);
    // A strip is held open by its own bending, not by the coil spring the held drop is worked from.
    if (model::hasStripElement(params)) return from;
    // True where the drop at this lift exceeds what the spring holds. The coefficient shrinks with
    // the lift, so half the lift means four times the drop until the coefficient floor applies.
    const auto pushesOpen = [&](double ratio) {
        const double dropBar = apiDropPa(velocityMpm, rho, cdFullLift * ratio) / util::kPaPerBar;
        return dropBar > PortVelocCoeffAnalysis::heldValveDropBar(params, 1000.0 * ratio * ratedLiftM, ratedLiftM);
    };
    // The negated test also returns a NaN ratio unchanged. Past this line the starting lift is
    // known to be too small to hold, which the halving needs as its lower end.
    if (!(from > 0.0) || !pushesOpen(from)) return from;
    // The drop falls and the spring's force rises with the lift; at the rated lift the guard holds any
    // drop. The upper end of the bracket is always a lift the element holds.
    double below = from, held = 1.0;
    // From 0.4 the first trial is 0.7: if the drop still pushes the element open there, the search
    // goes on in 0.7 to 1, otherwise in 0.4 to 0.7. The cap of 60 bounds the loop when a tiny lift
    // makes the relative tolerance hard to reach.
    for (int i = 0; i < 60 && held - below > 1e-9 * held; ++i) {
        const double mid = 0.5 * (below + held);
        (pushesOpen(mid) ? below : held) = mid;
    }
    return held;
}

ValvePressureDropResult ValvePressureDropAnalysis::atHeldLift(const model::CompressorParams& params,
                                                              const physics::EOSResult& eosSuc,
                                                              const physics::EOSResult& eosDis, double gasVelSucMpm,
                                                              double gasVelDisMpm, const CdODEResult& cd) {
    // Without motion data there is no lift to start from, so the effective coefficients are used
    // as given and both lift ratios stay 0.
    if (!cd.hasData())
        return analyze(params, eosSuc, eosDis, gasVelSucMpm, gasVelDisMpm, cd.cdEffSuc, cd.cdEffDis);
    const double ratioSuc = heldLiftRatio(params, gasVelSucMpm, eosSuc.rho, cd.cdInputSuc, cd.etaLiftSuc,
                                          cd.ratedLiftSucMm / 1000.0);
    const double ratioDis = heldLiftRatio(params, gasVelDisMpm, eosDis.rho, cd.cdInputDis, cd.etaLiftDis,
                                          cd.ratedLiftDisMm / 1000.0);
    // Scales the full-lift coefficients, not the effective ones, because the ratio already carries
    // the lift's share.
    ValvePressureDropResult r = analyze(params, eosSuc, eosDis, gasVelSucMpm, gasVelDisMpm,
                                        cd.cdInputSuc * ratioSuc, cd.cdInputDis * ratioDis);
    r.liftRatioSuc = ratioSuc;
    r.liftRatioDis = ratioDis;
    return r;
}

}  // namespace hlm::analysis
