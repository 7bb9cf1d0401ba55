/*
 * Estimates sliding wear of the element from its lift, speed, normal force and material. Wear
 * volume spread over a contact band gives a depth, which against the wear limit gives the
 * replacement hours and the risk level. The same band gives the contact pressure for the PV check.
 */
#include "core/analysis/criteria/RingWearRateAnalysis.h"

#include <algorithm>
#include <numbers>

#include "core/analysis/Materials.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Units.h"

namespace hlm::analysis {

RingWearRateResult RingWearRateAnalysis::analyze(const model::CompressorParams& params, double normalForceN) {
    const double liftM = params.liftInch * util::kMetresPerInch;
    if (!(liftM > 1e-5 && normalForceN > 0.0)) return {};

    const double k = slidingWearCoefficientM2N(model::elementMaterial(params));
    // At least one hour, since the depth is divided by it below.
    const double hours = std::max(params.serviceHours, 1.0);
    // A 2 mm element may lose 0.5 mm; at 1 mm both branches give 0.25 mm.
    const double limitMm = params.ringThickness <= 0.001 ? 0.25 : params.ringThickness * kWearLimitFraction * 1000.0;

    RingWearRateResult r;
    r.kSlidingM2N = k;
    r.fNormalN = normalForceN;
    // One opening and one closing per revolution, so twice the lift.
    r.slidingDistPerRevM = 2.0 * liftM;
    r.vSlideMps = 2.0 * liftM * params.rpm / 60.0;
    r.pvLimitMPaMs = model::pvLimitMPaMs(model::elementMaterial(params));
    r.wearLimitMm = limitMm;

    const double areaM2 = std::numbers::pi * params.boreDiameter * kContactBandM;
    const double volumeM3 = k * normalForceN * (2.0 * liftM * params.rpm * 60.0 * hours);
    r.volWearAnnualMm3 = volumeM3 * 1e9;
    r.volWearPerRevMm3 = k * normalForceN * 2.0 * liftM * 1e9;
    if (areaM2 > 1e-9) {
        r.depthWearMmPerYear = volumeM3 / areaM2 * 1000.0;
        r.contactPressureMPa = normalForceN / areaM2 / 1e6;
    }
    r.pvProductMPaMs = r.vSlideMps * r.contactPressureMPa;
    r.pvExceeded = pvExceeded(r.pvProductMPaMs, model::elementMaterial(params));

    // The service hours cancel out here, so replacementHours counts running hours and does not
    // depend on the yearly figure.
    const double depthPerHour = r.depthWearMmPerYear / hours;
    r.replacementHours = depthPerHour > 0.0 ? limitMm / depthPerHour : kNoWearReplacementHours;
    r.riskLevel = lifeRisk(r.replacementHours);
    return r;
}

}  // namespace hlm::analysis
