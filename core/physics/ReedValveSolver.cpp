/*
 * Turns one stage's inputs into the motion of a tip-loaded strip and rates the outcome. solve()
 * fills in missing dimensions, takes stiffness and mass from spring(), packs them into a
 * StripElement, asks StripSolverFrame whether the run can be made and then has it integrated. A
 * refused or abandoned run leaves early with its reason, so the risk figures come from a finished
 * run. stripFor() applies the same beam backwards from the same fallbacks.
 */
#include "core/physics/ReedValveSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/physics/StripSolverFrame.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

// With the fallback modulus of 2e11 Pa these give w·t³/12 = 1.5625e-14 m⁴ and L³ = 1.5625e-5 m³,
// hence 600 N/m for one reed.
constexpr StripDefaults kReedDefaults{.lengthM = 0.025, .widthM = 0.012, .thicknessM = 0.00025};
// A cantilever: k = 3EI/L³ of the N reeds together (stiffness and mass both scale with N, so
// f_n does not), with an effective tip mass of 33/140 of the strip mass (Rayleigh).
constexpr StripBeam kReedBeam{
    .stiffnessNumerator = 3.0, .stiffnessOfAllStrips = true, .massShare = 0.2357142857142857};
// Share of the strip width loaded by the pressure difference; the double one ulp above 0.3.
constexpr double kLoadedWidthFactor = 0.30000000000000004;
// Effective flow area at rated lift per metre of strip length and lift.
constexpr double kFlowAreaFactor = 0.48;
// Stands in for 2ζ, not ζ: it multiplies √(k·m') directly, so 0.08 equals a damping ratio of 0.04.
constexpr double kDampingFallback = 0.08;
constexpr double kRestitutionFallback = 0.3;

}  // namespace

StripSpring ReedValveSolver::spring(const model::CompressorParams& params) {
    const StripSpring beam = kReedBeam.spring(StripSolverFrame::geometry(params, kReedDefaults));
    // Stiffness and mass fall back separately, and a given value is used as it stands, not
    // multiplied by the strip count.
    return {.stiffnessNm = params.springK > 0.0 ? params.springK : beam.stiffnessNm,
            .massKg = params.ringMass > 0.0 ? params.ringMass : beam.massKg};
}

std::optional<StripGeometry> ReedValveSolver::stripFor(const model::CompressorParams& params, const StripSpring& target) {
    return kReedBeam.sized(StripSolverFrame::geometry(params, kReedDefaults), target);
}

FeatherODEResult ReedValveSolver::solve(const model::CompressorParams& params, const FlowResult& flow,
                                        bool isDischarge, double liftM, double crankOffset,
                                        const std::shared_ptr<const CylinderPressureTable>& pressure) {
    const StripGeometry geo = StripSolverFrame::geometry(params, kReedDefaults);
    const double L = geo.lengthM;
    const double w = geo.widthM;
    const double N = geo.strips;
    const auto [k, m] = spring(params);
    const double mPrime = std::max(m, 1e-9);
    const double dampingFactor = params.dampingRatio > 0.0 ? 2.0 * params.dampingRatio : kDampingFallback;

    const StripElement element{
        .stiffnessNm = k,
        .massKg = m,
        .dampingNsPerM = dampingFactor * std::sqrt(k * mPrime),
        .restitution = params.restitutionCoeff > 0.0 ? params.restitutionCoeff : kRestitutionFallback,
        .preloadN = 0.0,
        .forceAreaM2 = N * L * (kLoadedWidthFactor * w),
        .gasForceFloorAtZero = false,
        .dampingLaw = StripDampingLaw::Reed,
        .maxVelocityOnlyWhileRecording = false,
    };

    if (const auto why = StripSolverFrame::refusal(params, flow, liftM, crankOffset, element)) {
        FeatherODEResult refused;
        refused.notComputedReason = *why;
        refused.logMessage = "Reed cantilever | no run: " + *why;
        return refused;
    }

    StripRun run = StripSolverFrame::run(params, flow, isDischarge, liftM, crankOffset, element, pressure);
    FeatherODEResult& r = run.result;
    // A run can still stop part way; its result then carries the reason alone, and risks worked
    // out from its zeros would pass for a real motion.
    if (!r.notComputedReason.empty()) {
        r.logMessage = "Reed cantilever | not computed: " + r.notComputedReason;
        return std::move(run.result);
    }
    const double fn = std::sqrt(k / mPrime) / (2.0 * std::numbers::pi);

    r.bounceRisk = std::min(r.bounceCount / 5.0, 1.0);
    const double fRot = params.rpm / 60.0;
    // At 60 rpm or less the natural frequency itself serves as the ratio. Otherwise 1200 rpm is 20
    // Hz, and f_n = 45 Hz gives 2.25 and a flutter risk of (3 − 2.25)/3 = 0.25.
    const double ratio = fRot > 1.0 ? fn / fRot : fn;
    r.flutterRisk = ratio < 3.0 ? std::min((3.0 - ratio) / 3.0, 1.0) : 0.0;
    const double impactRisk = std::min(r.maxImpactVelocity / 3.0, 1.0);
    r.composite = 0.5 * r.bounceRisk + 0.3 * r.flutterRisk + 0.2 * impactRisk;

    // Uses the rated lift, not the peak the run reached.
    r.maxEffectiveFlowAreaM2 = liftM * kFlowAreaFactor * L * N;
    r.naturalFrequencyHz = fn;
    r.beamStiffnessNm = k;
    r.equivMassG = 1000.0 * m;

    // Integers truncate toward zero: a stiffness of 599.9999 reads 599.
    r.logMessage = util::sprintf(
        "Reed cantilever | k_eq=%d N/m | m=%.3f g | f_n=%d Hz | bounces=%d | v_impact=%.2f m/s | openFrac=%.1f%%",
        util::truncToInt<std::int64_t>(k, 0), 1000.0 * m, util::truncToInt<std::int64_t>(fn, 0), r.bounceCount,
        r.maxImpactVelocity, 100.0 * r.openFraction);
    return std::move(run.result);
}

}  // namespace hlm::physics
