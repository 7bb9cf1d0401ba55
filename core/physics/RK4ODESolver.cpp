#include "core/physics/RK4ODESolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "core/util/Checked.h"
#include "core/util/Format.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPaPerBar = 1e5;
constexpr int kDefaultStepsPerRev = 720;
constexpr int kMinStepsPerRev = 60;      // below this the default applies
constexpr int kMaxStepsPerRev = 20000;   // keeps a typed-in value from stalling a run
constexpr double kSoftLandingMs = -0.1;  // landings at or slower than this settle without rebound
constexpr double kGuardFactor = 1.05;    // guard sits 5 % above the rated lift
constexpr double kOpenFraction = 0.01;   // "open" means lift above 1 % of the rated lift
// 0.85² − 0.7² as the double-precision value the annulus fallback is defined with.
constexpr double kAnnulusFactor = 0.23249999999999998;

double crankAngle(double tS, double periodS) { return kTwoPi * std::fmod(tS, periodS) / periodS; }

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

std::string_view endTag(bool isDischarge) { return isDischarge ? "DIS" : "SUC"; }

// A run refused before the loop: every number 0, no samples, and the reason.
ODEResult refusedRun(bool isDischarge, std::string_view what, double value) {
    ODEResult r;
    r.logMessage = util::sprintf("RK4 build11 %s no run: %s must be positive and finite (got %g)",
                                 std::string(endTag(isDischarge)), std::string(what), value);
    return r;
}

bool constantsFinite(const RK4RunConstants& c) {
    const double values[] = {
        c.periodS,           c.dtS,           c.preloadN,          c.restitution,
        c.dampingNsPerM,     c.forceAreaM2,   c.ringPerimeterM,    c.lineDropPa,
        c.stageDeltaPa,      c.pulsationFactor, c.crankOffsetRad,  c.crank.crankRadiusM,
        c.cylinder.maxVolumeM3, c.cylinder.clearanceVolumeM3, c.cylinder.pSucBar, c.cylinder.pDisBar,
        c.cylinder.exponentN,
    };
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

struct Traces {
    ODEResult& r;
    void append(double theta, double liftMm, double velocity, double gasForce, double springForce,
                double impact) {
        r.theta.push_back(theta);
        r.lift.push_back(liftMm);
        r.velocity.push_back(velocity);
        r.gasForce.push_back(gasForce);
        r.springForce.push_back(springForce);
        r.impactTrace.push_back(impact);
    }
};

}  // namespace

int RK4ODESolver::boundedStepsPerRev(std::int64_t odeStepsPerRev) {
    if (odeStepsPerRev < kMinStepsPerRev) return kDefaultStepsPerRev;
    if (odeStepsPerRev > kMaxStepsPerRev) return kMaxStepsPerRev;
    return static_cast<int>(odeStepsPerRev);
}

RK4RunConstants RK4ODESolver::constants(const model::CompressorParams& params, const FlowResult& flow,
                                        bool isDischarge, double liftM, double springK, double pulsationFactor,
                                        double crankOffset) {
    RK4RunConstants c;
    c.cylinder = cylinderData(params, flow);
    c.crank = crankGeometry(params);
    c.isDischarge = isDischarge;
    c.pulsationFactor = pulsationFactor;
    c.crankOffsetRad = crankOffset;

    c.stepsPerRev = boundedStepsPerRev(params.odeStepsPerRev);
    c.periodS = c.cylinder.periodS;
    c.dtS = c.periodS / c.stepsPerRev;

    c.liftM = liftM;
    c.springKNm = springK;
    c.massKg = params.ringMass;
    c.preloadN = params.springPreload;
    c.restitution = params.restitutionCoeff;
    c.dampingNsPerM = 2.0 * params.dampingRatio * std::sqrt(springK * params.ringMass);
    c.closingDampingGain = params.valveType == model::ValveType::Plate ? 39.0 : 4.0;
    c.guardM = kGuardFactor * liftM;
    c.openThresholdM = kOpenFraction * liftM;

    const double omega = std::sqrt(springK / std::max(params.ringMass, 1e-9));
    const double halfPeriodSteps = (kPi / omega) / std::max(c.dtS, 1e-9);
    // A count beyond the run's length behaves like the run's length (only the
    // first rebound can count), and keeps −2 × nHalf far from overflow.
    const std::int64_t totalSteps = 3 * std::int64_t{c.stepsPerRev} + c.stepsPerRev / 2;
    c.halfPeriodSteps = std::clamp<std::int64_t>(util::truncToInt<std::int64_t>(halfPeriodSteps, totalSteps + 1),
                                                 2, totalSteps + 1);

    c.valveCount = c.cylinder.headEnd ? (isDischarge ? params.heDischargeValves : params.heSuctionValves)
                                      : (isDischarge ? params.ceDischargeValves : params.ceSuctionValves);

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
        c.forceAreaM2 = kPi / 4.0 * ((0.85 * d) * (0.85 * d) - (0.7 * d) * (0.7 * d));
        // One valve's annulus shared among the valves of the end: the model's own
        // scaling of the force with the valve count, not a per-valve area slip.
        if (c.valveCount > 1) c.forceAreaM2 /= static_cast<double>(c.valveCount);
        c.ringPerimeterM = 0.0;
    }

    c.lineDropPa = (isDischarge ? c.cylinder.dischargeLineDropBar : c.cylinder.suctionLineDropBar) * kPaPerBar;
    c.stageDeltaPa = (c.cylinder.pDisBar - c.cylinder.pSucBar) * kPaPerBar;
    return c;
}

RK4GasForce RK4ODESolver::gasForce(const RK4RunConstants& c, double thetaRad, double xM) {
    const CylinderData& cyl = c.cylinder;
    const double p = cylinderPressureAtAngle(c.crank, thetaRad, c.crankOffsetRad, cyl.maxVolumeM3,
                                             cyl.clearanceVolumeM3, cyl.pSucBar, cyl.exponentN, cyl.pDisBar);
    if (!valveDrivenOpen(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar)) return {};

    // The preload is deducted here as F0 / A and again as F0 in the equation of
    // motion: the model's calibration, kept as it stands.
    if (c.ringPerimeterM > 0.0) {
        // Ring channel: the polytropic excursion only decides whether the valve
        // is driven; the force comes from the line pressure drop on a lift-
        // dependent area (2 S lift on the seat down to S lift at full lift).
        const double s = c.ringPerimeterM;
        const double xc = std::clamp(xM, 0.0, std::max(c.liftM, 0.0));
        const double h = c.liftM > 0.0 ? xc / c.liftM : 1.0;
        const double area = 2.0 * s * c.liftM * (1.0 - h) + h * s * xc;
        const double dp = area > 0.0 ? c.lineDropPa - c.preloadN / area : c.lineDropPa;
        const double effective = std::max(dp, 0.0);
        return {.forceN = area * c.pulsationFactor * effective, .deltaPressurePa = effective};
    }
    double dp = (c.isDischarge ? p - cyl.pDisBar : cyl.pSucBar - p) * kPaPerBar;
    dp = std::max(dp, 0.0);
    dp = std::min(dp, c.stageDeltaPa);
    dp = std::max(dp, c.lineDropPa);
    if (c.forceAreaM2 > 0.0) dp -= c.preloadN / c.forceAreaM2;
    const double effective = std::max(dp, 0.0);
    return {.forceN = c.forceAreaM2 * c.pulsationFactor * effective, .deltaPressurePa = effective};
}

RK4Derivative RK4ODESolver::derivative(const RK4RunConstants& c, double tS, double xM, double vMs) {
    const double force = gasForce(c, crankAngle(tS, c.periodS), xM).forceN;
    const double xPos = std::max(xM, 0.0);
    double damping = c.dampingNsPerM;
    // Squeeze-film damping while closing near the seat: up to (1 + K) × c on it.
    if (vMs < 0.0 && xPos / c.liftM < 0.5) damping = c.dampingNsPerM * (1.0 + (1.0 - 2.0 * xPos / c.liftM) * c.closingDampingGain);
    return {.dxdt = vMs, .dvdt = (force - c.springKNm * xPos - c.preloadN - damping * vMs) / c.massKg};
}

RK4Contact RK4ODESolver::resolveContact(const RK4RunConstants& c, const RK4ContactState& before,
                                        std::int64_t step, double xNext, double vNext) {
    RK4Contact out;
    RK4ContactState& s = out.state;
    s = before;
    const bool inEvents = step >= 2 * std::int64_t{c.stepsPerRev};
    if (xNext > c.guardM) {
        if (!before.atGuard && inEvents) {
            out.guardContact = true;
            s.reachedGuard = true;
        }
        // No rebound from the guard: the element is held there.
        s.v = std::min(vNext, 0.0);
        s.x = c.guardM;
        s.atGuard = true;
        s.seated = false;
    } else if (xNext < 0.0) {
        const double speed = std::abs(vNext);
        out.seatImpact = !before.seated && inEvents && before.reachedGuard;
        if (vNext >= kSoftLandingMs) {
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
        s.x = xNext;
        s.v = vNext;
        s.seated = false;
        s.atGuard = false;
    }
    return out;
}

RK4RiskIndices RK4ODESolver::riskIndices(int bounceCount, int signChanges, double openFraction, double springK,
                                         double massKg, double rpm, int stepsPerRev) {
    const double crossing = signChanges - 2 < 0 ? 0.0 : std::min((signChanges - 2) / 20.0, 1.0);
    const double fn = std::sqrt(springK / std::max(massKg, 1e-6)) / kTwoPi;
    const double fRot = rpm / 60.0;
    double rMin = std::numeric_limits<double>::infinity();
    for (int h = 1; h <= 4; ++h) rMin = std::min(rMin, std::abs(fn - h * fRot) / std::max(h * fRot, 0.1));
    const double resonance = std::clamp((0.5 - rMin) / 0.4, 0.0, 1.0);

    RK4RiskIndices r;
    r.bounceRisk = std::min(bounceCount / (0.3 * stepsPerRev), 1.0);
    r.flutterRisk = std::min(std::max(crossing, 0.5 * resonance), 1.0);
    r.composite = 0.4 * r.bounceRisk + 0.35 * r.flutterRisk + 0.25 * std::max(0.0, 1.0 - openFraction);
    return r;
}

ODEResult RK4ODESolver::solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                              double liftM, double springK, double pulsationFactor, double crankOffset,
                              bool recordTraces) {
    if (!positiveFinite(params.rpm)) return refusedRun(isDischarge, "rpm", params.rpm);
    if (!positiveFinite(springK)) return refusedRun(isDischarge, "spring rate", springK);
    if (!positiveFinite(params.ringMass)) return refusedRun(isDischarge, "ringMass", params.ringMass);
    if (!positiveFinite(liftM)) return refusedRun(isDischarge, "lift", liftM);

    const RK4RunConstants c = constants(params, flow, isDischarge, liftM, springK, pulsationFactor, crankOffset);
    if (!constantsFinite(c)) {
        ODEResult r;
        r.logMessage = util::sprintf("RK4 build11 %s no run: a stage or flow input is not finite",
                                     std::string(endTag(isDischarge)));
        return r;
    }

    const int n = c.stepsPerRev;
    const int statsBegin = 2 * n;
    const int statsEnd = 3 * n;
    const int sampledEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const double dt = c.dtS;

    ODEResult r;
    Traces traces{r};
    if (recordTraces) {
        const auto reserve = static_cast<std::size_t>(sampledEnd - statsBegin) + 16;
        for (auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
            list->reserve(reserve);
    }

    RK4ContactState state{.lastBounceStep = -2 * c.halfPeriodSteps};
    double previousV = 0.0;
    int openSteps = 0;
    int signChanges = 0;
    int bounces = 0;
    double guardImpactMax = 0.0;
    double seatImpactMax = 0.0;
    double maxVelocity = 0.0;
    double maxDeltaPressureBar = 0.0;
    double closeAngle = 0.0;
    const CylinderData& cyl = c.cylinder;

    for (int i = 0; i < totalSteps; ++i) {
        const double t = i * dt;
        const double theta = crankAngle(t, c.periodS);
        if (i == statsBegin) {
            state.x = 0.0;
            state.v = 0.0;
        }
        const double x = state.x;
        const double v = state.v;
        const bool inEvents = i >= statsBegin;
        const bool inStats = inEvents && i < statsEnd;
        const bool inSampled = inEvents && i < sampledEnd;

        if (inSampled && recordTraces) {
            const double xPos = std::max(x, 0.0);
            traces.append(theta, xPos * 1000.0, v, gasForce(c, theta, xPos).forceN, c.preloadN + c.springKNm * xPos,
                          0.0);
        }
        if (inStats && !recordTraces) {
            if (x > c.openThresholdM) ++openSteps;
            if (previousV * v < 0.0) ++signChanges;
            previousV = v;
        }
        if (inStats && x > c.openThresholdM) {
            const double p = cylinderPressureAtAngle(c.crank, theta, c.crankOffsetRad, cyl.maxVolumeM3,
                                                     cyl.clearanceVolumeM3, cyl.pSucBar, cyl.exponentN, cyl.pDisBar);
            maxDeltaPressureBar =
                std::max(maxDeltaPressureBar, openValveDeltaPressureBar(isDischarge, p, cyl.pSucBar, cyl.pDisBar));
            closeAngle = theta;
        }

        const RK4Derivative k1 = derivative(c, t, x, v);
        const RK4Derivative k2 = derivative(c, t + dt / 2.0, x + dt / 2.0 * k1.dxdt, v + dt / 2.0 * k1.dvdt);
        const RK4Derivative k3 = derivative(c, t + dt / 2.0, x + dt / 2.0 * k2.dxdt, v + dt / 2.0 * k2.dvdt);
        const RK4Derivative k4 = derivative(c, t + dt, x + dt * k3.dxdt, v + dt * k3.dvdt);
        const double xNext = x + dt / 6.0 * (k1.dxdt + 2.0 * k2.dxdt + 2.0 * k3.dxdt + k4.dxdt);
        const double vNext = v + dt / 6.0 * (k1.dvdt + 2.0 * k2.dvdt + 2.0 * k3.dvdt + k4.dvdt);

        const RK4Contact contact = resolveContact(c, state, i, xNext, vNext);
        if (contact.guardContact) {
            guardImpactMax = std::max(guardImpactMax, vNext);
            if (recordTraces && inSampled && std::abs(r.impactTrace.back()) < vNext) r.impactTrace.back() = vNext;
        }
        if (contact.seatImpact) {
            const double speed = std::abs(vNext);
            seatImpactMax = std::max(seatImpactMax, speed);
            if (recordTraces && inSampled && !r.impactTrace.empty()) {
                // A guard contact already marks this step's sample: the seat
                // impact gets a sample of its own.
                if (r.impactTrace.back() > 0.0) traces.append(theta, 0.0, vNext, 0.0, c.preloadN, 0.0);
                if (std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
            }
        }
        if (contact.bounceCounted) {
            ++bounces;
            if (recordTraces && inSampled) traces.append(theta, 0.0, contact.state.v, 0.0, c.preloadN, contact.state.v);
        }
        state = contact.state;
        if (inSampled) maxVelocity = std::max(maxVelocity, std::abs(state.v));
    }

    if (recordTraces) {
        const std::size_t k = std::min(r.lift.size(), static_cast<std::size_t>(n));
        const double openMm = c.openThresholdM * 1000.0;
        int open = 0;
        signChanges = 0;
        for (std::size_t j = 0; j < k; ++j) {
            if (r.lift[j] > openMm) ++open;
            if (j >= 1 && r.velocity[j - 1] * r.velocity[j] < 0.0) ++signChanges;
        }
        r.openFraction = static_cast<double>(open) / static_cast<double>(std::max<std::size_t>(k, 1));
    } else {
        r.openFraction = static_cast<double>(openSteps) / std::max(n, 1);
    }

    const RK4RiskIndices risk =
        riskIndices(bounces, signChanges, r.openFraction, springK, params.ringMass, params.rpm, n);
    r.bounceCount = bounces;
    r.maxVelocity = maxVelocity;
    r.maxImpactVelocity = seatImpactMax;
    r.bounceRisk = risk.bounceRisk;
    r.flutterRisk = risk.flutterRisk;
    r.composite = risk.composite;
    r.maxDeltaPressureBar = maxDeltaPressureBar;
    r.closeAngleDeg = closeAngle * 180.0 / kPi;
    r.logMessage = util::sprintf(
        "RK4 build11 %s nSteps=%d bounces=%d openFrac=%dpct crossings=%d maxVel=%.4fm/s openImpact=%.4fm/s "
        "seatImpact=%.4fm/s",
        std::string(endTag(isDischarge)), n, bounces, util::truncToInt<int>(r.openFraction * 100.0, 0), signChanges,
        r.maxVelocity, guardImpactMax, r.maxImpactVelocity);
    return r;
}

}  // namespace hlm::physics
