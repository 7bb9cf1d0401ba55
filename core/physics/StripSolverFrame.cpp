#include "core/physics/StripSolverFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/physics/RK4ODESolver.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {
constexpr double kStopFactor = 1.05;       // the stop sits 5 % above the rated lift
constexpr double kOpenFraction = 0.01;     // "open" means lift above 1 % of the rated lift
constexpr double kMinNormLiftM = 1e-6;     // divisor floor of the normalised lift
constexpr double kMassFloorKg = 1e-9;      // m' = max(m, 1e-9)
constexpr double kFallbackYoungPa = 2e11;  // spring steel

// Everything the loop needs, derived once.
struct Grid {
    int n = 0;
    double periodS = 0.0;
    double dtS = 0.0;
    std::int64_t halfPeriodSteps = 2;
    CrankGeometry crank;
    CylinderData cyl;
    double gamma = 0.0;
    double maxDeltaPa = 0.0;  // Δp_max = (pDis − pSuc) × 1e5, not floored
    double minDeltaPa = 0.0;  // Δp_min = this valve's line pressure drop × 1e5
    double stopM = 0.0;
    double openM = 0.0;
    double normLiftM = 0.0;
    double massPrimeKg = 0.0;
    bool isDischarge = false;
    double crankOffset = 0.0;
};

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

Grid makeGrid(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge, double liftM,
              double crankOffset, const StripElement& element) {
    Grid g;
    g.n = StripSolverFrame::stepsPerRev(params.odeStepsPerRev);
    g.cyl = cylinderData(params, flow);
    g.crank = crankGeometry(params);
    g.periodS = 60.0 / params.rpm;
    g.dtS = g.periodS / g.n;
    g.gamma = StripSolverFrame::exponent(params.kReal);
    g.maxDeltaPa = (g.cyl.pDisBar - g.cyl.pSucBar) * util::kPaPerBar;
    g.minDeltaPa = (isDischarge ? g.cyl.dischargeLineDropBar : g.cyl.suctionLineDropBar) * util::kPaPerBar;
    g.stopM = kStopFactor * liftM;
    g.openM = kOpenFraction * liftM;
    g.normLiftM = liftM > kMinNormLiftM ? liftM : kMinNormLiftM;
    g.massPrimeKg = std::max(element.massKg, kMassFloorKg);
    g.isDischarge = isDischarge;
    g.crankOffset = crankOffset;
    g.halfPeriodSteps = RK4ODESolver::halfPeriodSteps(element.stiffnessNm, element.massKg, g.dtS, g.n);
    return g;
}

double pressureBar(const Grid& g, double thetaRad) {
    return cylinderPressureAtAngle(g.crank, thetaRad, g.crankOffset, g.cyl.maxVolumeM3, g.cyl.clearanceVolumeM3,
                                   g.cyl.pSucBar, g.gamma, g.cyl.pDisBar);
}

double gasForce(const Grid& g, const StripElement& e, double thetaRad) {
    const double p = pressureBar(g, thetaRad);
    // A pressure that is not a number (0/0 at a zero clearance volume) drives nothing.
    if (!valveDrivenOpen(g.isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar)) return 0.0;
    const double dp =
        drivingPressureDifferencePa(g.isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar, g.maxDeltaPa, g.minDeltaPa);
    const double force = e.forceAreaM2 * dp - e.preloadN;
    return e.gasForceFloorAtZero ? std::max(force, 0.0) : force;
}

double acceleration(const Grid& g, const StripElement& e, double tS, double xM, double vMs) {
    const double xPos = xM > 0.0 ? xM : 0.0;
    const double xn = xPos / g.normLiftM;
    double mu = 1.0;
    if (vMs < 0.0) {
        // Squeeze film under the closing strip stiffens the damping towards the seat.
        if (e.dampingLaw == StripDampingLaw::Reed && xn < 0.4) mu = 1.0 + 1.5 * (1.0 - xn / 0.4);
        if (e.dampingLaw == StripDampingLaw::Feather && xn < 0.5) mu = 1.0 + 2.0 * (1.0 - 2.0 * xn);
    }
    const double force = gasForce(g, e, crankAngleAtTime(tS, g.periodS));
    return (force - e.stiffnessNm * xPos - e.preloadN - e.dampingNsPerM * mu * vMs) / g.massPrimeKg;
}

}  // namespace

int StripSolverFrame::stepsPerRev(std::int64_t odeStepsPerRev) {
    return static_cast<int>(std::clamp<std::int64_t>(odeStepsPerRev, kMinStepsPerRev, kMaxStepsPerRev));
}

double StripSolverFrame::exponent(double kReal) { return kReal > 1.0 ? kReal : kFallbackExponent; }

StripGeometry StripSolverFrame::geometry(const model::CompressorParams& params, const StripDefaults& defaults) {
    return {.lengthM = params.reedLengthM > 0.001 ? params.reedLengthM : defaults.lengthM,
            .widthM = params.reedWidthM > 0.001 ? params.reedWidthM : defaults.widthM,
            .thicknessM = params.reedThicknessM > 0.0001 ? params.reedThicknessM : defaults.thicknessM,
            .youngPa = params.reedYoungGPa > 0.0 ? params.reedYoungGPa * 1e9 : kFallbackYoungPa,
            .strips = params.nStrips >= 1 ? static_cast<double>(params.nStrips) : 1.0};
}

std::optional<std::string> StripSolverFrame::refusal(const model::CompressorParams& params, const FlowResult& flow,
                                                     double liftM, double crankOffset, const StripElement& element) {
    if (!positiveFinite(params.rpm)) return util::sprintf("rpm must be positive and finite (got %g)", params.rpm);
    if (!positiveFinite(element.stiffnessNm))
        return util::sprintf("stiffness must be positive and finite (got %g)", element.stiffnessNm);
    if (!positiveFinite(element.massKg))
        return util::sprintf("mass must be positive and finite (got %g)", element.massKg);

    const CylinderData cyl = cylinderData(params, flow);
    const CrankGeometry crank = crankGeometry(params);
    const double values[] = {liftM,
                             crankOffset,
                             exponent(params.kReal),
                             cyl.sweptVolumeM3,
                             cyl.clearanceVolumeM3,
                             cyl.maxVolumeM3,
                             cyl.pSucBar,
                             cyl.pDisBar,
                             cyl.suctionLineDropBar,
                             cyl.dischargeLineDropBar,
                             crank.crankRadiusM,
                             crank.rodLengthM,
                             element.dampingNsPerM,
                             element.restitution,
                             element.preloadN,
                             element.forceAreaM2};
    if (!std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); }))
        return std::string("a stage or flow input is not finite");
    return std::nullopt;
}

FeatherODEResult StripSolverFrame::run(const model::CompressorParams& params, const FlowResult& flow,
                                       bool isDischarge, double liftM, double crankOffset,
                                       const StripElement& element) {
    const Grid g = makeGrid(params, flow, isDischarge, liftM, crankOffset, element);
    const int n = g.n;
    const int countBegin = 2 * n;
    const int trackEnd = 3 * n;
    const int recordEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const double dt = g.dtS;
    const double k = element.stiffnessNm;
    const double preload = element.preloadN;
    const auto motion = [&g, &element](double tS, double xM, double vMs) {
        return RK4Derivative{.dxdt = vMs, .dvdt = acceleration(g, element, tS, xM, vMs)};
    };

    FeatherODEResult r;
    const auto samples = static_cast<std::size_t>(recordEnd - countBegin);
    for (auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
        list->reserve(samples);

    double x = 0.0;
    double v = 0.0;
    bool atStop = false;
    bool bounced = false;
    std::int64_t lastBounceStep = 0;
    int bounces = 0;
    double seatImpactMax = 0.0;
    double stopImpactMax = 0.0;
    double maxVelocity = 0.0;
    double maxDeltaPressureBar = 0.0;
    double closeAngle = 0.0;

    for (int i = 0; i < totalSteps; ++i) {
        const double t = i * dt;
        const double theta = crankAngleAtTime(t, g.periodS);
        if (i == countBegin) {
            // The counted revolution starts from rest on the seat; the stop flag carries over.
            x = 0.0;
            v = 0.0;
        }
        const bool counted = i >= countBegin;
        const bool recorded = counted && i < recordEnd;
        const bool tracked = counted && i < trackEnd;

        if (recorded) {
            const double xPos = std::max(x, 0.0);
            r.theta.push_back(theta);
            r.lift.push_back(1000.0 * xPos);
            r.velocity.push_back(v);
            r.gasForce.push_back(gasForce(g, element, theta));
            r.springForce.push_back(k * xPos + preload);
            r.impactTrace.push_back(0.0);
        }
        if (tracked && x > g.openM) {
            const double p = pressureBar(g, theta);
            const double dp = openValveDeltaPressureBar(isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar);
            if (dp > maxDeltaPressureBar) maxDeltaPressureBar = dp;
            closeAngle = theta;
        }

        const ValveState next = RK4ODESolver::step(motion, t, dt, {.x = x, .v = v});
        const double xNext = next.x;
        const double vNext = next.v;

        if (xNext < 0.0) {
            const double speed = std::abs(vNext);
            if (counted) {
                seatImpactMax = std::max(seatImpactMax, speed);
                if (recorded && std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
            }
            const bool rebounds = vNext < -kSettleSpeedMs;
            v = rebounds ? -element.restitution * vNext : 0.0;
            // Rebounds within half a natural period belong to the same landing.
            if (counted && rebounds && (!bounced || i - lastBounceStep >= g.halfPeriodSteps)) {
                ++bounces;
                lastBounceStep = i;
                bounced = true;
            }
            x = 0.0;
            atStop = false;
        } else if (xNext > g.stopM) {
            if (counted && !atStop) {
                if (element.stopImpactEntersMaximum) stopImpactMax = std::max(stopImpactMax, vNext);
                if (recorded && std::abs(r.impactTrace.back()) < vNext) r.impactTrace.back() = vNext;
            }
            // The stop is plastic: no rebound, the element is held there.
            v = std::min(vNext, 0.0);
            x = g.stopM;
            atStop = true;
        } else {
            x = xNext;
            v = vNext;
            atStop = false;
        }
        if (counted && (recorded || !element.maxVelocityOnlyWhileRecording))
            maxVelocity = std::max(maxVelocity, std::abs(v));
    }

    const std::size_t recordedSamples = r.lift.size();
    const std::size_t window = std::min(static_cast<std::size_t>(n), recordedSamples);
    const double openMm = 1000.0 * g.openM;
    const auto openSamples = std::count_if(r.lift.begin(), r.lift.begin() + static_cast<std::ptrdiff_t>(window),
                                           [openMm](double liftMm) { return liftMm > openMm; });
    const double divisor = recordedSamples < 2 ? 1.0 : static_cast<double>(window);

    r.bounceCount = bounces;
    r.maxVelocity = maxVelocity;
    r.maxImpactVelocity = std::max(seatImpactMax, stopImpactMax);
    r.openFraction = static_cast<double>(openSamples) / divisor;
    r.maxDeltaPressureBar = maxDeltaPressureBar;
    r.closeAngleDeg = closeAngle * 180.0 / std::numbers::pi;
    return r;
}

}  // namespace hlm::physics
