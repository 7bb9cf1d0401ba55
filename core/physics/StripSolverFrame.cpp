/*
 * Integrates the lift of a strip between seat and stop over three and a half crank revolutions and
 * gathers the statistics of its motion. run() derives a Grid once; each step then samples the
 * state, chooses a sub-step count and advances, while two callbacks handle contacts and add up
 * open time through shared local variables. Two revolutions settle the motion, the third is
 * counted, and recording goes on for a quarter more. refusal() must have returned nothing before
 * run(), because the grid divides by rpm. The beam formulas and fallbacks supply the stiffness,
 * mass and dimensions the solvers put into their element.
 */
#include "core/physics/StripSolverFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/physics/RK4ODESolver.h"
#include "core/physics/SubSteppedStep.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {
constexpr double kOpenFraction = 0.01;     // "open" means lift above 1 % of the rated lift
constexpr double kMinNormLiftM = 1e-6;     // divisor floor of the normalised lift
constexpr double kMassFloorKg = 1e-9;      // m' = max(m, 1e-9)
constexpr double kFallbackYoungPa = 2e11;  // spring steel

// Everything the loop needs, derived once.
struct Grid {
    int n = 0;
    double periodS = 0.0;
    double dtS = 0.0;
    double halfPeriodSteps = 2.0;
    CrankGeometry crank;
    CylinderData cyl;
    double gamma = 0.0;
    double maxDeltaPa = 0.0;  // Δp_max = (pDis − pSuc) × kPaPerBar, not floored
    double minDeltaPa = 0.0;  // Δp_min = this valve's line pressure drop × kPaPerBar
    double stopM = 0.0;
    double openM = 0.0;
    double normLiftM = 0.0;
    double massPrimeKg = 0.0;
    bool isDischarge = false;
    double crankOffset = 0.0;
};

// The finiteness test is there for infinity; a value that is not a number would already fail the
// comparison.
bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

Grid makeGrid(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge, double liftM,
              double crankOffset, const StripElement& element) {
    Grid g;
    g.n = StripSolverFrame::stepsPerRev(params.odeStepsPerRev);
    g.cyl = cylinderData(params, flow);
    g.crank = crankGeometry(params);
    g.periodS = 60.0 / params.rpm;
    // At 600 rpm and n = 360 the period is 0.1 s and a step lasts about 0.28 ms.
    g.dtS = g.periodS / g.n;
    g.gamma = StripSolverFrame::exponent(params.kReal);
    g.maxDeltaPa = (g.cyl.pDisBar - g.cyl.pSucBar) * util::kPaPerBar;
    g.minDeltaPa = (isDischarge ? g.cyl.dischargeLineDropBar : g.cyl.suctionLineDropBar) * util::kPaPerBar;
    g.stopM = kGuardLiftFactor * liftM;
    g.openM = kOpenFraction * liftM;
    // Keeps the damping law from dividing by zero when the rated lift is zero.
    g.normLiftM = liftM > kMinNormLiftM ? liftM : kMinNormLiftM;
    g.massPrimeKg = std::max(element.massKg, kMassFloorKg);
    g.isDischarge = isDischarge;
    g.crankOffset = crankOffset;
    // Expressed in steps, not seconds, because run() times its landings by fractional step number.
    g.halfPeriodSteps = RK4ODESolver::halfPeriodSteps(element.stiffnessNm, element.massKg, g.dtS, g.n);
    return g;
}

// Shared by run() and pressureCurve(), so the curve a caller obtains and the one a run asks for
// are filled from the same sources. It reads cyl, crank, gamma and crankOffset alone, which is why
// pressureCurve() can leave the rest of its Grid unset.
PressureCurve curveOf(const Grid& g) {
    return {.crank = g.crank,
            .offsetRad = g.crankOffset,
            .vMaxM3 = g.cyl.maxVolumeM3,
            .vMinM3 = g.cyl.clearanceVolumeM3,
            .pSucBar = g.cyl.pSucBar,
            .exponent = g.gamma,
            .pDisBar = g.cyl.pDisBar};
}

double gasForce(const Grid& g, const StripElement& e, double p) {
    // A pressure that is not a number (0/0 at a zero clearance volume) drives nothing.
    if (!valveDrivenOpen(g.isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar)) return 0.0;
    const double dp =
        drivingPressureDifferencePa(g.isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar, g.maxDeltaPa, g.minDeltaPa);
    // The preload comes off here and again in acceleration(). With 1e-4 m², 2e5 Pa and P = 5 N
    // this gives 15 N, and the net force on the seat is 10 N. An undriven valve returned zero
    // above, so there the preload counts once.
    const double force = e.forceAreaM2 * dp - e.preloadN;
    return e.gasForceFloorAtZero ? std::max(force, 0.0) : force;
}

// Squeeze film under the closing strip stiffens the damping towards the seat.
double closingDampingFactor(const Grid& g, const StripElement& e, double xPos) {
    const double xn = xPos / g.normLiftM;
    // Both laws meet 1 at their threshold, so the damping does not jump. At x_n = 0.2 the reed
    // factor is 1 + 1.5·0.5 = 1.75; at x_n = 0.25 the feather factor is 2.
    if (e.dampingLaw == StripDampingLaw::Reed && xn < 0.4) return 1.0 + 1.5 * (1.0 - xn / 0.4);
    if (e.dampingLaw == StripDampingLaw::Feather && xn < 0.5) return 1.0 + 2.0 * (1.0 - 2.0 * xn);
    return 1.0;
}

double acceleration(const Grid& g, const StripElement& e, double pBar, double xM, double vMs) {
    // A trial state below the seat must not stretch the spring the other way, which would push the
    // strip open.
    const double xPos = xM > 0.0 ? xM : 0.0;
    const double mu = vMs < 0.0 ? closingDampingFactor(g, e, xPos) : 1.0;
    const double force = gasForce(g, e, pBar);
    return (force - e.stiffnessNm * xPos - e.preloadN - e.dampingNsPerM * mu * vMs) / g.massPrimeKg;
}

// Fastest rate of the motion over a step from lift xM at vMs [1/s]: the closing
// damping of the lowest lift the step can reach.
double motionRatePerS(const Grid& g, const StripElement& e, double xM, double vMs) {
    // Damping grows towards the seat, so the lowest lift gives the largest rate. The floor at zero
    // stops the law from being extrapolated below the seat.
    const double lowest = std::max(xM - std::abs(vMs) * g.dtS, 0.0);
    return SubSteppedStep::motionRatePerS(std::abs(e.dampingNsPerM) * closingDampingFactor(g, e, lowest),
                                          e.stiffnessNm, g.massPrimeKg);
}

}  // namespace

int StripSolverFrame::stepsPerRev(std::int64_t odeStepsPerRev) {
    // Limits the 64-bit value before narrowing it, so a huge step count cannot overflow the int.
    return static_cast<int>(std::clamp<std::int64_t>(odeStepsPerRev, kMinStepsPerRev, kMaxStepsPerRev));
}

// A value that is not a number fails the comparison and takes the fallback; infinity passes and is
// caught by refusal().
double StripSolverFrame::exponent(double kReal) { return kReal > 1.0 ? kReal : kFallbackExponent; }

StripSpring StripBeam::spring(const StripGeometry& geo) const {
    const double L = geo.lengthM;
    // The mass below takes in all strips regardless; the natural frequency is therefore
    // independent of the strip count only when the stiffness does too.
    const double strips = stiffnessOfAllStrips ? geo.strips : 1.0;
    return {.stiffnessNm =
                stiffnessNumerator * geo.youngPa * geo.secondMomentM4() / (stiffnessDenominator * (L * L * L)) * strips,
            .massKg = util::kSteelDensityKgM3 * L * geo.widthM * geo.thicknessM * massShare * geo.strips};
}

std::optional<StripGeometry> StripBeam::sized(const StripGeometry& geo, const StripSpring& target) const {
    // Written as negated comparisons so that a target that is not a number is turned away as well.
    if (!(target.stiffnessNm > 0.0) || !(target.massKg > 0.0)) return std::nullopt;
    // k fixes t/L through t³/L³, m fixes the product t·L.
    const double strips = stiffnessOfAllStrips ? geo.strips : 1.0;
    // Solves the spring formula for (t/L)³. For one reed of 600 N/m, 12 mm wide with E = 2e11 Pa,
    // it is 7200/7.2e9 = 1e-6, so t/L = 0.01.
    const double cubeOfRatio = 12.0 * stiffnessDenominator * target.stiffnessNm /
                               (stiffnessNumerator * geo.youngPa * geo.widthM * strips);
    const double product = target.massKg / (massShare * util::kSteelDensityKgM3 * geo.widthM * geo.strips);
    const double ratio = std::cbrt(cubeOfRatio);
    StripGeometry sized = geo;
    // From p = t·L and q = t/L follow t = √(p·q) and L = √(p/q). With p = 6.25e-6 m² and q = 0.01
    // that is 0.25 mm and 25 mm.
    sized.thicknessM = std::sqrt(product * ratio);
    sized.lengthM = std::sqrt(product / ratio);
    // A zero width, modulus or count divides by zero above and ends here as a non-finite size.
    const bool strip = std::isfinite(sized.thicknessM) && std::isfinite(sized.lengthM) && sized.thicknessM > 0.0 &&
                       sized.lengthM > 0.0;
    if (!strip) return std::nullopt;
    return sized;
}

StripGeometry StripSolverFrame::geometry(const model::CompressorParams& params, const StripDefaults& defaults) {
    // A dimension exactly at its limit, or one that is not a number, also takes the default.
    return {.lengthM = params.reedLengthM > 0.001 ? params.reedLengthM : defaults.lengthM,
            .widthM = params.reedWidthM > 0.001 ? params.reedWidthM : defaults.widthM,
            .thicknessM = params.reedThicknessM > 0.0001 ? params.reedThicknessM : defaults.thicknessM,
            .youngPa = params.reedYoungGPa > 0.0 ? params.reedYoungGPa * 1e9 : kFallbackYoungPa,
            .strips = params.nStrips >= 1 ? static_cast<double>(params.nStrips) : 1.0};
}

PressureCurve StripSolverFrame::pressureCurve(const model::CompressorParams& params, const FlowResult& flow,
                                              double crankOffset) {
    Grid g;
    g.cyl = cylinderData(params, flow);
    g.crank = crankGeometry(params);
    g.gamma = exponent(params.kReal);
    g.crankOffset = crankOffset;
    return curveOf(g);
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
    // Signs are not tested for these: zero or negative values pass, and only infinity or
    // not-a-number is refused.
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

StripRun StripSolverFrame::run(const model::CompressorParams& params, const FlowResult& flow,
                                       bool isDischarge, double liftM, double crankOffset,
                                       const StripElement& element,
                                       const std::shared_ptr<const CylinderPressureTable>& pressure) {
    const Grid g = makeGrid(params, flow, isDischarge, liftM, crankOffset, element);
    const int n = g.n;
    // For n = 360, steps 720 to 1079 are counted, 720 to 1169 recorded, and the loop ends after
    // step 1259.
    const int countBegin = 2 * n;
    const int trackEnd = 3 * n;
    const int recordEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const double k = element.stiffnessNm;
    const double preload = element.preloadN;
    const auto table = CylinderPressureTable::reuseOrMake(pressure, curveOf(g), n);
    const DrivenMotion motion{[&table](GridPoint point) { return table->at(point); },
                              [&g, &element](double pBar, double xM, double vMs) {
                                  return RK4Derivative{.dxdt = vMs, .dvdt = acceleration(g, element, pBar, xM, vMs)};
                              }};

    FeatherODEResult r;
    const auto samples = static_cast<std::size_t>(recordEnd - countBegin);
    // Every list gets one entry per recorded step, so the same index means the same instant in all
    // of them.
    for (auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
        list->reserve(samples);
    r.drivenOpen.reserve(samples);
    r.lifted.reserve(samples);

    double x = 0.0;
    double v = 0.0;
    // Set while the element is held at the stop, so that pressing against it is not taken for new
    // impacts.
    bool atStop = false;
    bool flewOpen = false;  // above the open threshold since the element last sat on the seat
    // Tells whether lastBounceStep holds a real landing yet; without it the first bounce would be
    // measured against step 0.
    bool bounced = false;
    double lastBounceStep = 0.0;
    int bounces = 0;
    double seatImpactMax = 0.0;
    double stopImpactMax = 0.0;
    double maxVelocity = 0.0;
    double maxDeltaPressureBar = 0.0;
    double closeAngle = 0.0;

    const auto notComputed = [](std::string reason) {
        // Starts from an empty run, so the samples gathered before the failure are dropped rather
        // than returned as a partial curve.
        StripRun stopped;
        stopped.result.notComputedReason = std::move(reason);
        return stopped;
    };
    double openSteps = 0.0;
    double peakLiftM = 0.0;
    FlightReversals reversals(liftM, g.stopM);

    for (int i = 0; i < totalSteps; ++i) {
        const double theta = gridAngle({.step = i}, n);
        const double p = table->at({.step = i});
        // The counted revolution continues the settled motion (no reset), and
        // events count over that one revolution only, so that a valve still open
        // at 0° closes, and is counted, once.
        const bool counted = i >= countBegin && i < trackEnd;
        const bool recorded = i >= countBegin && i < recordEnd;
        const bool tracked = counted;
        // Without the element's flag, the maximum also covers the steps after recording has ended.
        const bool velocityCounted = i >= countBegin && (recorded || !element.maxVelocityOnlyWhileRecording);

        const bool driven = valveDrivenOpen(g.isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar);
        const bool lifted = elementLifted(x, g.openM);
        const bool open = valveOpen(driven, x, g.openM);
        // Samples hold the state at the start of the step, before it is advanced.
        if (recorded) {
            const double xPos = std::max(x, 0.0);
            r.theta.push_back(theta);
            r.lift.push_back(1000.0 * xPos);
            r.velocity.push_back(v);
            // Gas force minus spring force is the net force without damping: the driving force
            // here is already less the preload, and the spring force includes it.
            r.gasForce.push_back(gasForce(g, element, p));
            r.springForce.push_back(k * xPos + preload);
            // A placeholder that contactAt overwrites through back() if an impact falls within
            // this step.
            r.impactTrace.push_back(0.0);
            r.drivenOpen.push_back(open ? 1 : 0);
            r.lifted.push_back(lifted ? 1 : 0);
        }
        if (tracked && open) {
            const double dp = openValveDeltaPressureBar(isDischarge, p, g.cyl.pSucBar, g.cyl.pDisBar);
            if (dp > maxDeltaPressureBar) maxDeltaPressureBar = dp;
            // Overwritten at each open step, so it ends as the angle of the last one, or stays 0
            // if the valve never opened.
            closeAngle = theta;
        }

        // A resting element skips the integration, leaving x, v and the statistics as they are.
        // This has to follow the sampling, or resting steps would be missing from the lists.
        if (SubSteppedStep::restsOnSeat(motion, i, {.x = x, .v = v})) {
            atStop = false;
            continue;
        }
        const double rate = motionRatePerS(g, element, x, v);
        // The predicate is the test on which gasForce() switches to and from zero, a jump in the
        // force that can fall inside a step.
        const int subSteps = SubSteppedStep::countWithSwitch(rate, g.dtS, i, [&](GridPoint point) {
            return valveDrivenOpen(g.isDischarge, table->at(point), g.cyl.pSucBar, g.cyl.pDisBar);
        });
        if (subSteps == 0) return notComputed(SubSteppedStep::tooStiff(rate, g.dtS, n));

        // Takes a state past the seat or the stop and returns the one to go on from. Whatever is
        // not below zero is treated as a stop contact.
        const auto contactAt = [&](ValveState beyondEnd, ValveState start, GridPoint at) {
            const ValveState beyond = SubSteppedStep::landingOfHop(beyondEnd, start);
            const double atStep = static_cast<double>(at.step) + at.fraction;
            // A sub-step that started between seat and stop left the stop, and its
            // speed at the crossing is the motion's peak there.
            if (start.x > 0.0 && start.x < g.stopM) {
                atStop = false;
                if (velocityCounted) maxVelocity = std::max(maxVelocity, std::abs(beyond.v));
            }
            if (beyond.x < 0.0) {
                const double speed = std::abs(beyond.v);
                // A landing ends a flight: an impact when the element had lifted above
                // the open threshold, not the hop of an element the seat holds.
                if (flewOpen) {
                    if (counted) seatImpactMax = std::max(seatImpactMax, speed);
                    // The sign tells the contacts apart: negative for the seat, positive for the
                    // stop. The larger magnitude in a step wins, so 0.5 at the stop followed by
                    // 0.8 at the seat leaves −0.8.
                    if (recorded && std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
                }
                flewOpen = false;
                // A landing that the seat holds and whose rebound could not lift
                // the element off it by the open threshold is a rest, not a bounce.
                const bool rebounds =
                    beyond.v < -kSettleSpeedMs &&
                    !RK4ODESolver::reboundStaysOnSeat(element.restitution * speed, motion(at, 0.0, 0.0).dvdt, g.openM);
                // Rebounds within half a natural period belong to the same landing.
                if (counted && rebounds && (!bounced || atStep - lastBounceStep >= g.halfPeriodSteps)) {
                    ++bounces;
                    lastBounceStep = atStep;
                    bounced = true;
                }
                atStop = false;
                // With a restitution of 0.3, landing at −0.5 m/s sends the element back at +0.15
                // m/s.
                return ValveState{.x = 0.0, .v = rebounds ? -element.restitution * beyond.v : 0.0};
            }
            if (!atStop) {
                if (counted) stopImpactMax = std::max(stopImpactMax, beyond.v);
                if (recorded && std::abs(r.impactTrace.back()) < beyond.v) r.impactTrace.back() = beyond.v;
            }
            // The stop is plastic: no rebound, the element is held there.
            atStop = true;
            // Speed into the stop is removed, while speed away from it is kept so that the element
            // can leave.
            return ValveState{.x = g.stopM, .v = std::min(beyond.v, 0.0)};
        };
        // Open time of the integrated motion, not of the samples, counted only while the cylinder drives
        // the strip: its rebounds past the reversal pass no gas the cycle lets through.
        const auto observe = [&](ValveState before, ValveState after, double share) {
            if (after.x > g.openM) flewOpen = true;
            reversals.see(before, after, share * g.dtS, tracked);
            if (recorded) peakLiftM = std::max(peakLiftM, SubSteppedStep::pieceMaxLift(before, after, share * g.dtS));
            // Adds fractions of a step: a piece covering a quarter of the step and above the
            // threshold for half of that adds 0.125. `driven` was judged at the start of the step
            // and applies to all its pieces.
            if (tracked && driven) openSteps += share * SubSteppedStep::shareAbove(before, after, g.openM);
        };
        const ValveState next =
            SubSteppedStep::advance(motion, i, g.dtS, subSteps, g.stopM, {.x = x, .v = v}, contactAt, observe);
        // Tested before the state is taken over, because std::max would silently pass over a speed
        // that is not a number.
        if (!std::isfinite(next.x) || !std::isfinite(next.v)) return notComputed(SubSteppedStep::notFinite(theta));
        x = next.x;
        v = next.v;
        // Covers an element that drifts off the stop without meeting another contact, so that its
        // next arrival counts as an impact.
        if (x > 0.0 && x < g.stopM) atStop = false;
        if (velocityCounted) maxVelocity = std::max(maxVelocity, std::abs(v));
    }

    r.bounceCount = bounces;
    r.maxVelocity = maxVelocity;
    r.maxSeatImpactVelocity = seatImpactMax;
    r.maxGuardImpactVelocity = stopImpactMax;
    r.maxImpactVelocity = std::max(seatImpactMax, stopImpactMax);
    // Open steps out of one revolution: 90 of 360 gives 0.25.
    r.openFraction = openSteps / n;
    r.peakLiftMm = 1000.0 * peakLiftM;
    r.maxDeltaPressureBar = maxDeltaPressureBar;
    r.closeAngleDeg = closeAngle * 180.0 / std::numbers::pi;
    // The gas force A·Δp − P on the seat against P more from the spring: open while P < A·Δp/2, with
    // the largest Δp the cylinder drives the seated element with over the revolution (the run's own test).
    r.preloadN = element.preloadN;
    const double seatDrivePa = largestSeatDrivePa(*table, isDischarge, g.maxDeltaPa, g.minDeltaPa);
    r.liftablePreloadN = element.forceAreaM2 * seatDrivePa / 2.0;
    r.seatDriveBar = seatDrivePa / util::kPaPerBar;
    // The reverse of the liftable preload: the pressure difference at which P = A·Δp/2. With P = 5
    // N and A = 1e-4 m² it is 1e5 Pa, or 1 bar. A zero area gives 0 instead of a division by zero.
    r.crackDropBar = element.forceAreaM2 > 0.0 ? 2.0 * std::max(element.preloadN, 0.0) / element.forceAreaM2 / util::kPaPerBar
                                               : 0.0;
    return {.result = std::move(r), .signChanges = reversals.count()};
}

}  // namespace hlm::physics
