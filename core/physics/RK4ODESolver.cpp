#include "core/physics/RK4ODESolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using util::kPaPerBar;
constexpr int kDefaultStepsPerRev = static_cast<int>(model::kDefaultStepsPerRev);
constexpr int kMinStepsPerRev = static_cast<int>(model::kMinStepsPerRev);
constexpr int kMaxStepsPerRev = static_cast<int>(model::kMaxStepsPerRev);
constexpr double kSoftLandingMs = -0.1;  // landings at or slower than this settle without rebound
constexpr double kOpenFraction = 0.01;   // "open" means lift above 1 % of the rated lift
// 0.85² − 0.7² as the double-precision value the annulus fallback is defined with.
constexpr double kAnnulusFactor = 0.23249999999999998;

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

std::string_view endTag(bool isDischarge) { return isDischarge ? "DIS" : "SUC"; }

// A run refused before the loop: every number 0, no samples, and the reason.
ODEResult refusedRun(bool isDischarge, std::string_view what, double value) {
    ODEResult r = RK4ODESolver::notComputed(
        util::sprintf("%s must be positive and finite (got %g)", std::string(what), value));
    r.logMessage = util::sprintf("RK4 build11 %s no run: %s", std::string(endTag(isDischarge)), r.notComputedReason);
    return r;
}

}  // namespace

bool RK4FrameConstants::finite() const {
    const double values[] = {
        periodS,           dtS,
        preloadN,          restitution,
        dampingNsPerM,     lineDropPa,
        stageDeltaPa,      pulsationFactor,
        crankOffsetRad,    crank.crankRadiusM,
        cylinder.maxVolumeM3, cylinder.clearanceVolumeM3,
        cylinder.pSucBar,  cylinder.pDisBar,
        cylinder.exponentN,
    };
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

PressureCurve RK4FrameConstants::pressureCurve() const {
    return {.crank = crank,
            .offsetRad = crankOffsetRad,
            .vMaxM3 = cylinder.maxVolumeM3,
            .vMinM3 = cylinder.clearanceVolumeM3,
            .pSucBar = cylinder.pSucBar,
            .exponent = cylinder.exponentN,
            .pDisBar = cylinder.pDisBar};
}

double RK4FrameConstants::motionRatePerS(double xM, double vMs, double extraStiffnessNm) const {
    // The lowest lift the step can reach decides the closing damping.
    const double lowest = std::max(xM - std::abs(vMs) * dtS, 0.0);
    const double share = liftM > 0.0 ? lowest / liftM : 0.0;
    const double gain = share < 0.5 ? 1.0 + (1.0 - 2.0 * share) * closingDampingGain : 1.0;
    return SubSteppedStep::motionRatePerS(dampingNsPerM * gain, springKNm + extraStiffnessNm, massKg);
}

ODEResult RK4ODESolver::notComputed(std::string reason) {
    ODEResult r;
    r.notComputedReason = std::move(reason);
    return r;
}

PressureCurve RK4ODESolver::pressureCurve(const model::CompressorParams& params, const FlowResult& flow,
                                          double crankOffset) {
    RK4FrameConstants c;
    c.cylinder = cylinderData(params, flow);
    c.crank = crankGeometry(params);
    c.crankOffsetRad = crankOffset;
    return c.pressureCurve();
}

int RK4ODESolver::boundedStepsPerRev(std::int64_t odeStepsPerRev) {
    if (odeStepsPerRev < kMinStepsPerRev) return kDefaultStepsPerRev;
    if (odeStepsPerRev > kMaxStepsPerRev) return kMaxStepsPerRev;
    return static_cast<int>(odeStepsPerRev);
}

double RK4ODESolver::halfPeriodSteps(double springK, double massKg, double dtS, int stepsPerRev) {
    const double omega = std::sqrt(springK / std::max(massKg, 1e-9));
    const double steps = (kPi / omega) / std::max(dtS, 1e-9);
    const double totalSteps = 3.0 * stepsPerRev + stepsPerRev / 2;
    // A span that is not a number (no stiffness) behaves like the run's length.
    if (!(steps < totalSteps + 1.0)) return totalSteps + 1.0;
    return std::max(steps, 2.0);
}

RK4FrameConstants RK4ODESolver::frameConstants(const model::CompressorParams& params, const FlowResult& flow,
                                               bool isDischarge, double liftM, double springK, double pulsationFactor,
                                               double crankOffset) {
    RK4FrameConstants c;
    c.cylinder = cylinderData(params, flow);
    c.crank = crankGeometry(params);
    c.isDischarge = isDischarge;
    c.pulsationFactor = pulsationFactor;
    c.crankOffsetRad = crankOffset;

    c.stepsPerRev = boundedStepsPerRev(params.odeStepsPerRev);
    c.rpm = params.rpm;
    c.periodS = c.cylinder.periodS;
    c.dtS = c.periodS / c.stepsPerRev;
    c.halfPeriodSteps = halfPeriodSteps(springK, params.ringMass, c.dtS, c.stepsPerRev);

    c.liftM = liftM;
    c.springKNm = springK;
    c.massKg = params.ringMass;
    c.preloadN = params.springPreload;
    c.restitution = params.restitutionCoeff;
    c.dampingNsPerM = 2.0 * params.dampingRatio * std::sqrt(springK * params.ringMass);
    c.guardM = kGuardLiftFactor * liftM;
    c.openThresholdM = kOpenFraction * liftM;

    c.lineDropPa = (isDischarge ? c.cylinder.dischargeLineDropBar : c.cylinder.suctionLineDropBar) * kPaPerBar;
    c.stageDeltaPa = (c.cylinder.pDisBar - c.cylinder.pSucBar) * kPaPerBar;
    return c;
}

RK4RunConstants RK4ODESolver::constants(const model::CompressorParams& params, const FlowResult& flow,
                                        bool isDischarge, double liftM, double springK, double pulsationFactor,
                                        double crankOffset) {
    RK4RunConstants c{frameConstants(params, flow, isDischarge, liftM, springK, pulsationFactor, crankOffset)};
    c.closingDampingGain = params.valveType == model::ValveType::Plate ? 39.0 : 4.0;

    double d = isDischarge ? (params.dischargeValveOD > 0.0 ? params.dischargeValveOD : params.valveOD)
                           : params.valveOD;
    if (!(d > 0.0)) d = std::max(0.35 * params.boreDiameter, 0.05);
    c.valveDiameterM = d;

    const double w = params.seatChannelWidthM;
    const double t = params.ringWallThicknessM > 0.0001 ? params.ringWallThicknessM : w / 2.0;
    const bool ringType =
        params.valveType == model::ValveType::FlatRing || params.valveType == model::ValveType::RingSegment;
    if (ringType && params.nRings >= 1 && w > 0.0001 && t > 0.0001) {
        const double rIn = params.seatInnerDiameterM > 0.0 ? params.seatInnerDiameterM / 2.0 : 0.1 * d;
        const double dOut = params.seatOuterDiameter > 0.001 ? params.seatOuterDiameter : d;
        const double rm = (rIn + dOut / 2.0) / 2.0;
        const double dO = 2.0 * rm + w;
        const double dI = 2.0 * rm - w;
        c.forceAreaM2 = (dI < dO && dI > 0.0) ? kPi / 4.0 * (dO * dO - dI * dI) : kPi / 4.0 * kAnnulusFactor * d * d;
        c.ringPerimeterM = 2.0 * kPi * rm;
    } else {
        // One valve's annulus, whatever the count: the element, its mass and its preload are one
        // valve's, so the gas drives it over its own seat and cracks it at its preload over that area.
        c.forceAreaM2 = kPi / 4.0 * ((0.85 * d) * (0.85 * d) - (0.7 * d) * (0.7 * d));
        c.ringPerimeterM = 0.0;
    }

    return c;
}

RK4GasForce RK4ODESolver::gasForce(const RK4RunConstants& c, double p, double xM) {
    const CylinderData& cyl = c.cylinder;
    if (!valveDrivenOpen(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar)) return {};

    // The preload is deducted here as F0 / A and again as F0 in the equation of
    // motion: the model's calibration, kept as it stands.
    if (c.ringPerimeterM > 0.0) {
        // Ring channel: the polytropic excursion only decides whether the valve
        // is driven; the force comes from the line pressure drop on a lift-
        // dependent area (2 S lift on the seat down to S lift at full lift).
        // Where the line drop is past the loss model's range, the excursion drives instead.
        const double s = c.ringPerimeterM;
        const double xc = std::clamp(xM, 0.0, std::max(c.liftM, 0.0));
        const double h = c.liftM > 0.0 ? xc / c.liftM : 1.0;
        const double area = 2.0 * s * c.liftM * (1.0 - h) + h * s * xc;
        const double drivePa =
            cyl.lineDropsHold ? c.lineDropPa
                              : drivingPressureDifferencePa(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar, c.stageDeltaPa, 0.0);
        const double dp = area > 0.0 ? drivePa - c.preloadN / area : drivePa;
        const double effective = std::max(dp, 0.0);
        return {.forceN = area * c.pulsationFactor * effective, .deltaPressurePa = effective};
    }
    double dp = drivingPressureDifferencePa(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar, c.stageDeltaPa, c.lineDropPa);
    if (c.forceAreaM2 > 0.0) dp -= c.preloadN / c.forceAreaM2;
    const double effective = std::max(dp, 0.0);
    return {.forceN = c.forceAreaM2 * c.pulsationFactor * effective, .deltaPressurePa = effective};
}

double RK4ODESolver::seatDrivePa(const RK4RunConstants& c, const CylinderPressureTable& table) {
    // The ring channel is driven by the line drop whatever the excursion; the annulus by the
    // cylinder's excursion past its line, at least the line drop, at its largest.
    if (lineDropDrives(c)) return std::max(c.lineDropPa, 0.0);
    return largestSeatDrivePa(table, c.isDischarge, c.stageDeltaPa, c.lineDropPa);
}

double RK4ODESolver::liftablePreloadN(const RK4RunConstants& c, double seatDrivePa) {
    // On the seat the gas force is f·(A·Δp − F0) and the spring holds F0 more:
    // the element leaves the seat while F0 < f·A·Δp / (1 + f).
    const double f = c.pulsationFactor;
    return f > 0.0 ? f * seatDriveAreaM2(c) * std::max(seatDrivePa, 0.0) / (1.0 + f) : 0.0;
}

double RK4ODESolver::crackDropPa(const RK4RunConstants& c) {
    // The same balance solved for Δp: the drive that lifts F0.
    const double f = c.pulsationFactor;
    const double area = seatDriveAreaM2(c);
    return f > 0.0 && area > 0.0 ? std::max(c.preloadN, 0.0) * (1.0 + f) / (f * area) : 0.0;
}

double RK4ODESolver::seatDriveAreaM2(const RK4RunConstants& c) {
    return c.ringPerimeterM > 0.0 ? 2.0 * c.ringPerimeterM * std::max(c.liftM, 0.0) : c.forceAreaM2;
}

double RK4ODESolver::gasForceStiffnessNm(const RK4RunConstants& c) {
    // d(area)/dx runs from −2 S on the seat to 0 at full lift.
    const double drivePa = c.cylinder.lineDropsHold ? c.lineDropPa : c.stageDeltaPa;
    return c.ringPerimeterM > 0.0 ? 2.0 * c.ringPerimeterM * std::abs(c.pulsationFactor * drivePa) : 0.0;
}

RK4Derivative RK4ODESolver::derivative(const RK4RunConstants& c, double pBar, double xM, double vMs) {
    const double force = gasForce(c, pBar, xM).forceN;
    const double xPos = std::max(xM, 0.0);
    double damping = c.dampingNsPerM;
    // Squeeze-film damping while closing near the seat: up to (1 + K) × c on it.
    if (vMs < 0.0 && xPos / c.liftM < 0.5) damping = c.dampingNsPerM * (1.0 + (1.0 - 2.0 * xPos / c.liftM) * c.closingDampingGain);
    return {.dxdt = vMs, .dvdt = (force - c.springKNm * xPos - c.preloadN - damping * vMs) / c.massKg};
}

RK4Contact RK4ODESolver::resolveContact(const RK4FrameConstants& c, const RK4ContactState& before, double step,
                                        double xNext, double vNext, double seatHoldAccelMs2) {
    RK4Contact out;
    RK4ContactState& s = out.state;
    s = before;
    // Events count over the one statistics revolution, so that the motion
    // crossing its start is counted once.
    const bool inEvents = step >= 2.0 * c.stepsPerRev && step < 3.0 * c.stepsPerRev;
    if (xNext > c.guardM) {
        if (!before.atGuard && inEvents) out.guardContact = true;
        s.flewOpen = true;
        // No rebound from the guard: the element is held there.
        s.v = std::min(vNext, 0.0);
        s.x = c.guardM;
        s.atGuard = true;
        s.seated = false;
    } else if (xNext < 0.0) {
        const double speed = std::abs(vNext);
        // Every landing after a flight is an impact on the seat, whether or not
        // the flight reached the guard; a flight begun before the statistics
        // revolution lands in it as one too.
        out.seatImpact = !before.seated && inEvents && before.flewOpen;
        s.flewOpen = false;
        // A landing that the seat holds and whose rebound could not lift the
        // element off the seat by the open threshold is a rest, not a bounce.
        if (vNext >= kSoftLandingMs ||
            reboundStaysOnSeat(c.restitution * speed, seatHoldAccelMs2, c.openThresholdM)) {
            s.v = 0.0;
        } else {
            s.v = c.restitution * speed;
            if (inEvents && !before.seated && step - before.lastBounceStep >= c.halfPeriodSteps) {
                out.bounceCounted = true;
                s.lastBounceStep = step;
            }
        }
        s.x = 0.0;
        s.seated = true;
        s.atGuard = false;
    } else {
        if (xNext > c.openThresholdM) s.flewOpen = true;
        s.x = xNext;
        s.v = vNext;
        s.seated = false;
        s.atGuard = false;
    }
    return out;
}

double RK4ODESolver::flutterRisk(int signChanges, double naturalFrequencyHz, double rpm) {
    const double crossing = signChanges - 2 < 0 ? 0.0 : std::min((signChanges - 2) / 20.0, 1.0);
    const double fRot = rpm / 60.0;
    double rMin = std::numeric_limits<double>::infinity();
    for (int h = 1; h <= 4; ++h)
        rMin = std::min(rMin, std::abs(naturalFrequencyHz - h * fRot) / std::max(h * fRot, 0.1));
    const double resonance = std::clamp((0.5 - rMin) / 0.4, 0.0, 1.0);
    return std::min(std::max(crossing, 0.5 * resonance), 1.0);
}

RK4RiskIndices RK4ODESolver::riskIndices(int bounceCount, int signChanges, double openFraction, double springK,
                                         double massKg, double rpm, int stepsPerRev) {
    RK4RiskIndices r;
    r.bounceRisk = std::min(bounceCount / (0.3 * stepsPerRev), 1.0);
    r.flutterRisk = flutterRisk(signChanges, naturalFrequencyHz(springK, massKg), rpm);
    r.composite = 0.4 * r.bounceRisk + 0.35 * r.flutterRisk + 0.25 * std::max(0.0, 1.0 - openFraction);
    return r;
}

double RK4ODESolver::naturalFrequencyHz(double springK, double massKg) {
    return std::sqrt(springK / std::max(massKg, 1e-6)) / kTwoPi;
}

void RK4ODESolver::appendSample(ODEResult& r, TraceRecording recording, double theta, double liftMm, double velocity,
                                double gasForce, double springForce, double impact, bool drivenOpen, bool lifted) {
    r.theta.push_back(theta);
    r.lift.push_back(liftMm);
    r.impactTrace.push_back(impact);
    r.drivenOpen.push_back(drivenOpen ? 1 : 0);
    r.lifted.push_back(lifted ? 1 : 0);
    if (recording != TraceRecording::Full) return;
    r.velocity.push_back(velocity);
    r.gasForce.push_back(gasForce);
    r.springForce.push_back(springForce);
}

void RK4ODESolver::finishRun(const RK4FrameConstants& c, double openSteps, RK4LoopResult& run) {
    ODEResult& r = run.result;
    const int n = c.stepsPerRev;
    r.openFraction = openSteps / std::max(n, 1);
    const RK4RiskIndices risk =
        riskIndices(r.bounceCount, run.signChanges, r.openFraction, c.springKNm, c.massKg, c.rpm, n);
    r.bounceRisk = risk.bounceRisk;
    r.flutterRisk = risk.flutterRisk;
    r.composite = risk.composite;
}

ODEResult RK4ODESolver::solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                              double liftM, double springK, double pulsationFactor, double crankOffset,
                              TraceRecording recording, const std::shared_ptr<const CylinderPressureTable>& pressure) {
    if (!positiveFinite(params.rpm)) return refusedRun(isDischarge, "rpm", params.rpm);
    if (!positiveFinite(springK)) return refusedRun(isDischarge, "spring rate", springK);
    if (!positiveFinite(params.ringMass)) return refusedRun(isDischarge, "ringMass", params.ringMass);
    if (!positiveFinite(liftM)) return refusedRun(isDischarge, "lift", liftM);

    const RK4RunConstants c = constants(params, flow, isDischarge, liftM, springK, pulsationFactor, crankOffset);
    if (!c.finite() || !std::isfinite(c.forceAreaM2) || !std::isfinite(c.ringPerimeterM)) {
        ODEResult r = notComputed("a stage or flow input is not finite");
        r.logMessage = util::sprintf("RK4 build11 %s no run: %s", std::string(endTag(isDischarge)), r.notComputedReason);
        return r;
    }

    const auto table = CylinderPressureTable::reuseOrMake(pressure, c.pressureCurve(), c.stepsPerRev);
    const double forceStiffness = gasForceStiffnessNm(c);
    RK4LoopResult run = integrate(
        c, recording, *table, [&c](double pBar, double xM, double vMs) { return derivative(c, pBar, xM, vMs); },
        [&c](double pBar, double xM) { return gasForce(c, pBar, xM).forceN; },
        [&c, forceStiffness](double xM, double vMs) { return c.motionRatePerS(xM, vMs, forceStiffness); });
    ODEResult& r = run.result;
    if (!r.notComputedReason.empty()) {
        r.logMessage = util::sprintf("RK4 build11 %s not computed: %s", std::string(endTag(isDischarge)),
                                     r.notComputedReason);
        return std::move(run.result);
    }
    r.preloadN = c.preloadN;
    const double drivePa = seatDrivePa(c, *table);
    r.liftablePreloadN = liftablePreloadN(c, drivePa);
    r.seatDriveBar = drivePa / kPaPerBar;
    r.lineDropDrive = lineDropDrives(c);
    r.crackDropBar = crackDropPa(c) / kPaPerBar;
    r.logMessage = util::sprintf(
        "RK4 build11 %s nSteps=%d bounces=%d openFrac=%dpct crossings=%d maxVel=%.4fm/s openImpact=%.4fm/s "
        "seatImpact=%.4fm/s",
        std::string(endTag(isDischarge)), c.stepsPerRev, r.bounceCount, util::roundToInt<int>(r.openFraction * 100.0, 0),
        run.signChanges, r.maxVelocity, r.maxGuardImpactVelocity, r.maxSeatImpactVelocity);
    return std::move(run.result);
}

}  // namespace hlm::physics
