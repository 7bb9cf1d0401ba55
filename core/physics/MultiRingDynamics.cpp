#include "core/physics/MultiRingDynamics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/RK4ODESolver.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGuardFactor = 1.05;
constexpr double kSeatDampingGain = 39.0;  // up to 40 × c on the seat while closing
constexpr double kSeatLoadLift = 0.05;     // the whole face load fades out by 5 % of the lift
constexpr double kOpenShare = 0.05;        // a ring counts as open above 5 % of the lift

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

struct Ring {
    double x = 0.0;
    double v = 0.0;
    int bounces = 0;
    double maxVelocity = 0.0;
    std::vector<double> trace;
};

}  // namespace

int MultiRingResult::totalBounceCount() const {
    int total = 0;
    for (const RingResult& ring : rings) total += ring.bounceCount;
    return total;
}

bool MultiRingResult::anyRingBouncing() const {
    return std::any_of(rings.begin(), rings.end(), [](const RingResult& ring) { return ring.isBouncing; });
}

MultiRingDynamics::SeatContact MultiRingDynamics::seatContact(ValveState afterStep, double restitution) {
    if (!(afterStep.x < 0.0)) return {.state = afterStep, .rebounded = false};
    if (afterStep.v >= kSoftLandingMs) return {.state = {.x = 0.0, .v = 0.0}, .rebounded = false};
    return {.state = {.x = 0.0, .v = -restitution * afterStep.v}, .rebounded = true};
}

MultiRingResult MultiRingDynamics::simulate(std::int64_t ringCount, const model::CompressorParams& params,
                                            const FlowResult& flow, double liftM, double springRate,
                                            double pulsationFactor) {
    const std::int64_t count = util::clampCount<std::int64_t>(ringCount, 0, kMaxRings);
    const std::int64_t stepsPerRev = std::min(params.odeStepsPerRev, kMaxStepsPerRev);

    const double h = liftM;
    const double k = springRate;
    const double m = params.ringMass;
    const double f0 = params.springPreload;
    const double e = params.restitutionCoeff;
    const double pS = params.pSucGauge;
    const double pD = params.pDisGauge;
    const double kappa = params.kReal;
    const double vD = flow.Vdh;
    const double vC = params.heClearance * vD;
    const double vMax = vD + vC;
    const double crankRadius = params.stroke / 2.0;
    const double rod = std::max(params.connectingRodLengthMm > 1.0 ? params.connectingRodLengthMm / 1000.0
                                                                    : 3.5 * params.stroke,
                                1e-9);

    const double finiteInputs[] = {f0, e, pS, pD, kappa, vD, vC, crankRadius, pulsationFactor, params.dampingRatio,
                                   params.valveOD, params.valveID};
    const bool runnable = stepsPerRev > 0 && positiveFinite(params.rpm) && positiveFinite(m) && positiveFinite(h) &&
                          positiveFinite(k) &&
                          std::all_of(std::begin(finiteInputs), std::end(finiteInputs),
                                      [](double v) { return std::isfinite(v); });

    const int s = runnable ? static_cast<int>(stepsPerRev) : 0;
    const double period = runnable ? 60.0 / params.rpm : 0.0;
    const double dt = runnable ? period / s : 0.0;

    const double faceD = params.valveID > 0.001 ? params.valveID : params.valveOD;
    const double valveFace = params.valveType == model::ValveType::Plate
                                 ? kPi / 4.0 * faceD * faceD
                                 : kPi / 4.0 * (faceD * faceD - (0.8 * faceD) * (0.8 * faceD));
    const double valves = std::max(static_cast<double>(params.heSuctionValves) +
                                       static_cast<double>(params.ceSuctionValves),
                                   1.0);
    const double ringArea = valveFace / valves / std::max(static_cast<double>(count), 1.0);
    const double damping = runnable ? 2.0 * params.dampingRatio * std::sqrt(k * m) : 0.0;
    const double guard = kGuardFactor * h;

    const auto cv = [&](double relativeLift) {
        return model::normalizedCvCurve(params.valveSubtype, params.valveType, relativeLift);
    };

    std::vector<Ring> rings(static_cast<std::size_t>(count));
    MultiRingResult result;
    result.thetaDegrees.reserve(static_cast<std::size_t>(s));
    for (Ring& ring : rings) ring.trace.reserve(static_cast<std::size_t>(s));

    for (int j = 0; j < 2 * s; ++j) {
        const double theta = crankAngleAtTime(j * dt, period);
        double volume = vC + vD * (1.0 - std::cos(theta)) / 2.0 + (1.0 - std::cos(2.0 * theta)) * (vD / 8.0) *
                                                                      (crankRadius / rod);
        volume = std::max(volume, vC * 1e-9);
        double p;
        if (theta < kPi) {
            p = pD * std::pow(vC / volume, kappa);  // re-expansion from top dead centre
        } else if (theta < 1.1 * kPi) {
            p = pS;
        } else {
            p = std::min(pS * std::pow(vMax / volume, kappa), pD);
        }
        // Loaded only while the cylinder is below suction pressure; a pressure that is
        // not a number (0/0 at a zero clearance volume) loads nothing.
        const double deficit = pS - p;
        const double q = deficit > 0.0 ? pulsationFactor * deficit * util::kPaPerBar : 0.0;

        const auto gasForce = [&](double x) {
            if (!(q > 0.0)) return 0.0;
            const double share = std::max(x, 0.0) / h;
            // On the seat the whole face is loaded; the Cv curve takes over by 5 % of the lift.
            return ringArea * q * std::max(cv(std::min(share, 1.0)), std::max(1.0 - share / kSeatLoadLift, 0.0));
        };

        for (Ring& ring : rings) {
            double stepDamping = damping;
            const double share = std::max(ring.x, 0.0) / h;
            if (ring.v < 0.0 && share < 0.5) stepDamping = damping * ((1.0 - 2.0 * share) * kSeatDampingGain + 1.0);
            const auto derivative = [&](double, double x, double v) {
                return RK4Derivative{v, (gasForce(x) - k * std::max(x, 0.0) - f0 - stepDamping * v) / m};
            };
            ValveState next = RK4ODESolver::step(derivative, 0.0, dt, ValveState{.x = ring.x, .v = ring.v});

            const SeatContact contact = seatContact(next, e);
            next = contact.state;
            if (contact.rebounded && j >= s) ++ring.bounces;
            if (next.x > guard) {
                next.x = guard;
                if (next.v > 0.0) next.v = 0.0;
            }
            ring.x = next.x;
            ring.v = next.v;
            ring.maxVelocity = std::max(ring.maxVelocity, std::abs(ring.v));
        }

        if (j >= s) {
            result.thetaDegrees.push_back(theta * 180.0 / kPi);
            for (Ring& ring : rings) ring.trace.push_back(ring.x > 0.0 ? 1000.0 * ring.x : 0.0);
        }
    }

    // Flow area on the outer seat circle (valveOD, not the face diameter).
    const double circumferenceShare = kPi * (0.85 * params.valveOD / 2.0);
    result.aggregateAreaTrace.assign(result.thetaDegrees.size(), 0.0);
    for (std::size_t step = 0; step < result.aggregateAreaTrace.size(); ++step) {
        double area = 0.0;
        for (const Ring& ring : rings) {
            const double x = ring.trace[step] / 1000.0;
            area += circumferenceShare * x * cv(x / h);
        }
        result.aggregateAreaTrace[step] = area * 1e6;
    }

    result.rings.reserve(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        Ring& ring = rings[i];
        const double finalLift = ring.trace.empty() ? 0.0 : ring.trace.back();
        result.rings.push_back({.id = static_cast<int>(i),
                                .finalLift = finalLift,
                                .isOpen = finalLift > 1000.0 * h * kOpenShare,
                                .isBouncing = ring.bounces > 0,
                                .bounceCount = ring.bounces,
                                .maxVelocity = ring.maxVelocity,
                                .liftTrace = std::move(ring.trace)});
    }
    return result;
}

}  // namespace hlm::physics
