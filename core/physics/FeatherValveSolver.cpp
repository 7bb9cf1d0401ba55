/*
 * Simulates a feather valve strip as a sprung mass and rates its motion. The compressor
 * parameters, with fallbacks, are turned into stiffness, mass, damping and loaded area; the shared
 * strip frame first checks whether a run is possible and then integrates the motion. Bounce,
 * flutter and composite risks and the beam quantities are added only to a completed run. Both
 * failure paths return a result whose notComputedReason is set, so callers should test that before
 * using the figures.
 */
#include "core/physics/FeatherValveSolver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/physics/RK4ODESolver.h"
#include "core/physics/StripSolverFrame.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

// Fallback strip: 38 × 19.4 × 0.254 mm, the feather strip of the benchmark machine.
constexpr StripDefaults kFeatherDefaults{.lengthM = 0.038, .widthM = 0.0194, .thicknessM = 0.000254};
// One strip bending between two supports under uniform load, 384EI/(5L³); the effective mass
// is 0.396 of the mass of all N strips, so more strips lower f_n.
constexpr StripBeam kFeatherBeam{
    .stiffnessNumerator = 384.0, .stiffnessDenominator = 5.0, .stiffnessOfAllStrips = false, .massShare = 0.396};
// Share of the strip width loaded by the pressure difference.
constexpr double kLoadedWidthFactor = 0.92;
// Effective flow area at rated lift per metre of strip length and lift.
constexpr double kFlowAreaFactor = 1.28;
// 1/(2π) as the literal double the frequency is defined with.
constexpr double kInverseTwoPi = 0.15915494309189535;
// Replaces twice the damping ratio, not the ratio itself, so it corresponds to a ratio of 0.05.
constexpr double kDampingFallback = 0.1;
constexpr double kRestitutionFallback = 0.35;

}  // namespace

double FeatherValveSolver::flutterRisk(int signChanges, double naturalFrequencyHz, double rpm) {
    return RK4ODESolver::flutterRisk(signChanges, naturalFrequencyHz, rpm);
}

// Stiffness and mass are overridden independently: a positive springK or ringMass replaces its own
// beam value, while the other still comes from the strip geometry.
StripSpring FeatherValveSolver::spring(const model::CompressorParams& params) {
    const StripSpring beam = kFeatherBeam.spring(StripSolverFrame::geometry(params, kFeatherDefaults));
    return {.stiffnessNm = params.springK > 0.0 ? params.springK : beam.stiffnessNm,
            .massKg = params.ringMass > 0.0 ? params.ringMass : beam.massKg};
}

std::optional<StripGeometry> FeatherValveSolver::stripFor(const model::CompressorParams& params, const StripSpring& target) {
    return kFeatherBeam.sized(StripSolverFrame::geometry(params, kFeatherDefaults), target);
}

FeatherODEResult FeatherValveSolver::solve(const model::CompressorParams& params, const FlowResult& flow,
                                           bool isDischarge, double liftM, double crankOffset,
                                           const std::shared_ptr<const CylinderPressureTable>& pressure) {
    const StripGeometry geo = StripSolverFrame::geometry(params, kFeatherDefaults);
    const double L = geo.lengthM;
    const double w = geo.widthM;
    const double t = geo.thicknessM;
    const double N = geo.strips;
    const auto [k, m] = spring(params);
    // The floor protects only the division in the frequency below; the run itself receives the
    // unfloored mass.
    const double mPrime = std::max(m, 1e-9);
    const double dampingFactor = params.dampingRatio > 0.0 ? 2.0 * params.dampingRatio : kDampingFallback;
    const double preload = params.springPreload;

    // Damping is the ratio times the critical value 2·√(k·m), with the 2 already inside
    // dampingFactor. The gas force acts on all strips together: one fallback strip gives 0.038 *
    // 0.92 * 0.0194 = 6.8e-4 m².
    const StripElement element{
        .stiffnessNm = k,
        .massKg = m,
        .dampingNsPerM = dampingFactor * std::sqrt(k * m),
        .restitution = params.restitutionCoeff > 0.0 ? params.restitutionCoeff : kRestitutionFallback,
        .preloadN = preload,
        .forceAreaM2 = N * L * (kLoadedWidthFactor * w),
        .gasForceFloorAtZero = true,
        .dampingLaw = StripDampingLaw::Feather,
        .maxVelocityOnlyWhileRecording = true,
    };

    const char* end = isDischarge ? "DIS" : "SUC";
    // Tested before the run so that unusable input never reaches the integrator; the beam
    // quantities then stay at 0.
    if (const auto why = StripSolverFrame::refusal(params, flow, liftM, crankOffset, element)) {
        FeatherODEResult refused;
        refused.notComputedReason = *why;
        refused.logMessage = util::sprintf("Feather %s no run: %s", end, *why);
        return refused;
    }

    StripRun run = StripSolverFrame::run(params, flow, isDischarge, liftM, crankOffset, element, pressure);
    FeatherODEResult& r = run.result;
    if (!r.notComputedReason.empty()) {
        r.logMessage = util::sprintf("Feather %s not computed: %s", end, r.notComputedReason);
        return std::move(run.result);
    }
    const int n = StripSolverFrame::stepsPerRev(params.odeStepsPerRev);
    const double fn = std::sqrt(k / mPrime) * kInverseTwoPi;
    const int crossings = run.signChanges;

    // Bounces are measured against 30 % of the steps in a revolution: with n = 720, 54 bounces
    // give 54 / 216 = 0.25, and 216 or more give 1.
    r.bounceRisk = std::min(r.bounceCount / (0.3 * n), 1.0);
    r.flutterRisk = flutterRisk(crossings, fn, params.rpm);
    // The weights add up to 1, and a valve that is rarely open raises the value. Risks of 0.25 and
    // 0.2 with an open fraction of 0.4 give 0.1 + 0.07 + 0.15 = 0.32.
    r.composite = 0.4 * r.bounceRisk + 0.35 * r.flutterRisk + 0.25 * std::max(1.0 - r.openFraction, 0.0);

    // For one fallback strip at 1.2 mm lift this is 0.0012 * 1.28 * 0.038 = 5.8e-5 m².
    r.maxEffectiveFlowAreaM2 = liftM * kFlowAreaFactor * L * N;
    r.naturalFrequencyHz = fn;
    r.beamStiffnessNm = k;
    r.equivMassG = 1000.0 * m;

    r.logMessage = util::sprintf(
        "Feather %s nSteps=%d bounces=%d openFrac=%d%% crossings=%d maxVel=%.4fm/s impact=%.4fm/s k_eq=%.1fN/m "
        "m_eq=%.4fg f_n=%.1fHz L=%.1fmm B=%.1fmm a=%.3fmm",
        end, n, r.bounceCount, util::roundToInt<int>(100.0 * r.openFraction, 0), crossings, r.maxVelocity,
        r.maxImpactVelocity, k, 1000.0 * m, fn, 1000.0 * L, 1000.0 * w, 1000.0 * t);
    // r refers to run.result, so the fields set above are included. The explicit move is needed
    // because a member of a local is not moved automatically on return.
    return std::move(run.result);
}

}  // namespace hlm::physics
