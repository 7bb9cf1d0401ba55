#include "core/physics/PoppetValveSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/util/Checked.h"
#include "core/util/Format.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPaPerBar = 1e5;
constexpr double kDefaultSeatDiameterM = 0.06;  // used when valveID is not given
constexpr double kSoftLandingMs = -0.1;         // landings at or slower than this settle without rebound
constexpr double kGuardFactor = 1.05;
constexpr double kOpenFraction = 0.01;
constexpr double kMassFloorKg = 1e-9;

double crankAngle(double tS, double periodS) { return kTwoPi * std::fmod(tS, periodS) / periodS; }

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

const char* endTag(bool isDischarge) { return isDischarge ? "DIS" : "SUC"; }

// Closing-damping gain near the seat: a guided stem and a double seat squeeze more gas film.
double closingGain(model::ValveSubtype subtype) {
    switch (subtype) {
        case model::ValveSubtype::Conical: return 11.0;
        case model::ValveSubtype::Spherical: return 4.0;
        case model::ValveSubtype::GuidedStem: return 14.0;
        case model::ValveSubtype::DoubleBeat: return 21.0;
        default: return 11.0;  // the mushroom-disc subtypes
    }
}

const char* subtypeWord(model::ValveSubtype subtype) {
    switch (subtype) {
        case model::ValveSubtype::Conical: return "Conical";
        case model::ValveSubtype::Spherical: return "Spherical";
        case model::ValveSubtype::GuidedStem: return "GuidedStem";
        case model::ValveSubtype::DoubleBeat: return "DoubleBeat";
        default: return "Poppet";
    }
}

ODEResult refusedRun(const model::CompressorParams& params, bool isDischarge, const std::string& reason) {
    ODEResult r;
    r.logMessage = util::sprintf("PoppetValveSolver %s %s no run: %s", subtypeWord(params.valveSubtype),
                                 endTag(isDischarge), reason);
    return r;
}

bool constantsFinite(const PoppetRunConstants& c) {
    const double values[] = {c.periodS,          c.dtS,           c.preloadN,
                             c.restitution,      c.dampingNsPerM, c.seatAreaM2,
                             c.lineDropPa,       c.stageDeltaPa,  c.pulsationFactor,
                             c.crankOffsetRad,   c.crank.crankRadiusM, c.cylinder.maxVolumeM3,
                             c.cylinder.clearanceVolumeM3, c.cylinder.pSucBar, c.cylinder.pDisBar,
                             c.cylinder.exponentN};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

void appendSample(ODEResult& r, double theta, double liftMm, double velocity, double gasForce, double springForce,
                  double impact) {
    r.theta.push_back(theta);
    r.lift.push_back(liftMm);
    r.velocity.push_back(velocity);
    r.gasForce.push_back(gasForce);
    r.springForce.push_back(springForce);
    r.impactTrace.push_back(impact);
}

}  // namespace

PoppetRunConstants PoppetValveSolver::constants(const model::CompressorParams& params, const FlowResult& flow,
                                                bool isDischarge, double liftM, double pulsationFactor,
                                                double crankOffset) {
    PoppetRunConstants c;
    c.cylinder = cylinderData(params, flow);
    c.crank = crankGeometry(params);
    c.isDischarge = isDischarge;
    c.pulsationFactor = pulsationFactor;
    c.crankOffsetRad = crankOffset;

    c.stepsPerRev = RK4ODESolver::boundedStepsPerRev(params.odeStepsPerRev);
    c.periodS = c.cylinder.periodS;
    c.dtS = c.periodS / c.stepsPerRev;

    c.liftM = liftM;
    c.springKNm = params.springK;
    c.massKg = params.ringMass;
    c.preloadN = params.springPreload;
    c.restitution = params.restitutionCoeff;
    c.dampingNsPerM = 2.0 * params.dampingRatio * std::sqrt(params.springK * params.ringMass);
    c.closingDampingGain = closingGain(params.valveSubtype);
    c.guardM = kGuardFactor * liftM;
    c.openThresholdM = kOpenFraction * liftM;

    const double omega = std::sqrt(params.springK / std::max(params.ringMass, kMassFloorKg));
    const double halfPeriodSteps = (kPi / omega) / std::max(c.dtS, 1e-9);
    // Beyond the run's length only the first rebound could count anyway.
    const std::int64_t totalSteps = 3 * std::int64_t{c.stepsPerRev} + c.stepsPerRev / 2;
    c.halfPeriodSteps = std::clamp<std::int64_t>(util::truncToInt<std::int64_t>(halfPeriodSteps, totalSteps + 1), 2,
                                                 totalSteps + 1);

    const double ds = params.valveID > 0.001 ? params.valveID : kDefaultSeatDiameterM;
    c.seatDiameterM = ds;
    if (params.valveSubtype == model::ValveSubtype::DoubleBeat) {
        // Two seating edges: the gas acts on the annulus between them.
        const double dOuter = params.valveOD > 1.05 * ds ? params.valveOD : 1.6 * ds;
        c.seatAreaM2 = kPi / 4.0 * (dOuter * dOuter - ds * ds);
    } else {
        c.seatAreaM2 = kPi / 4.0 * ds * ds;
    }

    c.lineDropPa = (isDischarge ? c.cylinder.dischargeLineDropBar : c.cylinder.suctionLineDropBar) * kPaPerBar;
    c.stageDeltaPa = (c.cylinder.pDisBar - c.cylinder.pSucBar) * kPaPerBar;
    return c;
}

double PoppetValveSolver::gasForce(const PoppetRunConstants& c, double thetaRad) {
    const CylinderData& cyl = c.cylinder;
    const double p = cylinderPressureAtAngle(c.crank, thetaRad, c.crankOffsetRad, cyl.maxVolumeM3,
                                             cyl.clearanceVolumeM3, cyl.pSucBar, cyl.exponentN, cyl.pDisBar);
    if (!valveDrivenOpen(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar)) return 0.0;
    double dp = (c.isDischarge ? p - cyl.pDisBar : cyl.pSucBar - p) * kPaPerBar;
    dp = std::max(dp, 0.0);
    dp = std::min(dp, c.stageDeltaPa);
    dp = std::max(dp, c.lineDropPa);
    return c.seatAreaM2 * c.pulsationFactor * dp;
}

RK4Derivative PoppetValveSolver::derivative(const PoppetRunConstants& c, double tS, double xM, double vMs) {
    const double force = gasForce(c, crankAngle(tS, c.periodS));
    const double xPos = std::max(xM, 0.0);
    const double lift = c.liftM > 1e-9 ? c.liftM : 1e-9;
    double damping = c.dampingNsPerM;
    if (vMs < 0.0 && xPos / lift < 0.5) damping = c.dampingNsPerM * (1.0 + (1.0 - 2.0 * xPos / lift) * c.closingDampingGain);
    const double mass = std::max(c.massKg, kMassFloorKg);
    return {.dxdt = vMs, .dvdt = (force - c.springKNm * xPos - c.preloadN - damping * vMs) / mass};
}

ODEResult PoppetValveSolver::solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                                   double liftM, double pulsationFactor, double crankOffset, bool recordTraces) {
    const auto refuse = [&](const char* what, double value) {
        return refusedRun(params, isDischarge, util::sprintf("%s must be positive and finite (got %g)", what, value));
    };
    if (!positiveFinite(params.rpm)) return refuse("rpm", params.rpm);
    if (!positiveFinite(params.springK)) return refuse("springK", params.springK);
    if (!positiveFinite(params.ringMass)) return refuse("ringMass", params.ringMass);
    if (!positiveFinite(liftM)) return refuse("lift", liftM);

    const PoppetRunConstants c = constants(params, flow, isDischarge, liftM, pulsationFactor, crankOffset);
    if (!constantsFinite(c)) return refusedRun(params, isDischarge, "a stage or flow input is not finite");

    const int n = c.stepsPerRev;
    const int statsBegin = 2 * n;
    const int statsEnd = 3 * n;
    const int sampledEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const double dt = c.dtS;
    const CylinderData& cyl = c.cylinder;

    ODEResult r;
    if (recordTraces) {
        const auto reserve = static_cast<std::size_t>(sampledEnd - statsBegin) + 16;
        for (auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
            list->reserve(reserve);
    }

    double x = 0.0;
    double v = 0.0;
    bool seated = false;
    bool atGuard = false;
    bool reachedGuard = false;
    std::int64_t lastBounceStep = -2 * c.halfPeriodSteps;
    double previousV = 0.0;
    int openSteps = 0;
    int signChanges = 0;
    int bounces = 0;
    double seatImpactMax = 0.0;
    double maxVelocity = 0.0;
    double maxDeltaPressureBar = 0.0;
    double closeAngle = 0.0;

    for (int i = 0; i < totalSteps; ++i) {
        const double t = i * dt;
        const double theta = crankAngle(t, c.periodS);
        if (i == statsBegin) {
            x = 0.0;
            v = 0.0;
        }
        const bool inEvents = i >= statsBegin;
        const bool inStats = inEvents && i < statsEnd;
        const bool inSampled = inEvents && i < sampledEnd;

        if (inSampled && recordTraces) {
            const double xPos = std::max(x, 0.0);
            appendSample(r, theta, xPos * 1000.0, v, gasForce(c, theta), c.preloadN + c.springKNm * xPos, 0.0);
        }
        if (inStats && !recordTraces) {
            if (x > c.openThresholdM) ++openSteps;
            if (previousV * v < 0.0) ++signChanges;
            previousV = v;
        }
        if (inStats && x > c.openThresholdM) {
            const double p = cylinderPressureAtAngle(c.crank, theta, c.crankOffsetRad, cyl.maxVolumeM3,
                                                     cyl.clearanceVolumeM3, cyl.pSucBar, cyl.exponentN, cyl.pDisBar);
            const double dp = openValveDeltaPressureBar(isDischarge, p, cyl.pSucBar, cyl.pDisBar);
            if (dp > maxDeltaPressureBar) maxDeltaPressureBar = dp;
            closeAngle = theta;
        }

        const RK4Derivative k1 = derivative(c, t, x, v);
        const RK4Derivative k2 = derivative(c, t + dt / 2.0, x + dt / 2.0 * k1.dxdt, v + dt / 2.0 * k1.dvdt);
        const RK4Derivative k3 = derivative(c, t + dt / 2.0, x + dt / 2.0 * k2.dxdt, v + dt / 2.0 * k2.dvdt);
        const RK4Derivative k4 = derivative(c, t + dt, x + dt * k3.dxdt, v + dt * k3.dvdt);
        const double xNext = x + dt / 6.0 * (k1.dxdt + 2.0 * k2.dxdt + 2.0 * k3.dxdt + k4.dxdt);
        const double vNext = v + dt / 6.0 * (k1.dvdt + 2.0 * k2.dvdt + 2.0 * k3.dvdt + k4.dvdt);

        if (xNext > c.guardM) {
            if (!atGuard && inEvents) {
                reachedGuard = true;
                if (recordTraces && inSampled && std::abs(r.impactTrace.back()) < vNext) r.impactTrace.back() = vNext;
            }
            // No rebound from the guard: the poppet is held there.
            v = std::min(vNext, 0.0);
            x = c.guardM;
            atGuard = true;
            seated = false;
        } else if (xNext < 0.0) {
            const double speed = std::abs(vNext);
            // Seat impacts count only once the poppet has been driven to the guard.
            if (!seated && inEvents && reachedGuard) {
                seatImpactMax = std::max(seatImpactMax, speed);
                if (recordTraces && inSampled && !r.impactTrace.empty()) {
                    // A guard contact already marks this step's sample: the seat impact gets its own.
                    if (r.impactTrace.back() > 0.0) appendSample(r, theta, 0.0, vNext, 0.0, c.preloadN, 0.0);
                    if (std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
                }
            }
            if (vNext >= kSoftLandingMs) {
                x = 0.0;
                v = 0.0;
            } else {
                v = c.restitution * speed;
                if (inEvents && !seated && i - lastBounceStep >= c.halfPeriodSteps) {
                    ++bounces;
                    lastBounceStep = i;
                    if (recordTraces && inSampled) appendSample(r, theta, 0.0, v, 0.0, c.preloadN, v);
                }
                x = 0.0;
            }
            seated = true;
            atGuard = false;
        } else {
            x = xNext;
            v = vNext;
            seated = false;
            atGuard = false;
        }
        if (inSampled) maxVelocity = std::max(maxVelocity, std::abs(v));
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

    const double crossing = signChanges - 2 < 0 ? 0.0 : std::min((signChanges - 2) / 20.0, 1.0);
    const double fn = std::sqrt(params.springK / std::max(params.ringMass, 1e-6)) / kTwoPi;
    const double fRot = params.rpm / 60.0;
    double rMin = std::numeric_limits<double>::infinity();
    for (int h = 1; h <= 4; ++h) rMin = std::min(rMin, std::abs(fn - h * fRot) / std::max(h * fRot, 0.1));
    const double resonance = std::clamp((0.5 - rMin) / 0.4, 0.0, 1.0);

    r.bounceCount = bounces;
    r.maxVelocity = maxVelocity;
    r.maxImpactVelocity = seatImpactMax;
    r.flutterRisk = std::min(std::max(crossing, 0.5 * resonance), 1.0);
    r.bounceRisk = std::min(bounces / (0.3 * n), 1.0);
    r.composite = 0.4 * r.bounceRisk + 0.35 * r.flutterRisk + 0.25 * std::max(0.0, 1.0 - r.openFraction);
    r.maxDeltaPressureBar = maxDeltaPressureBar;
    r.closeAngleDeg = closeAngle * 180.0 / kPi;
    r.logMessage = util::sprintf(
        "PoppetValveSolver %s %s A_seat=%.2fcm² k=%.0fN/m m=%.1fg f_n=%.1fHz bounces=%d openFrac=%d%%",
        subtypeWord(params.valveSubtype), endTag(isDischarge), c.seatAreaM2 * 1e4, params.springK,
        params.ringMass * 1000.0, fn, bounces, util::truncToInt<int>(r.openFraction * 100.0, 0));
    return r;
}

}  // namespace hlm::physics
