#include "core/physics/MultiRingDynamics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/SubSteppedStep.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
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

namespace {

double rodLengthM(const model::CompressorParams& params) {
    return std::max(params.connectingRodLengthMm > 1.0 ? params.connectingRodLengthMm / 1000.0 : 3.5 * params.stroke,
                    1e-9);
}

}  // namespace

MultiRingDynamics::PressureGrid MultiRingDynamics::pressureGrid(const model::CompressorParams& params,
                                                                const FlowResult& flow) {
    const double vC = params.heClearance * flow.Vdh;
    return {.curve = {.crank = {.crankRadiusM = params.stroke / 2.0, .rodLengthM = rodLengthM(params)},
                      .offsetRad = kPi,
                      .vMaxM3 = flow.Vdh + vC,
                      .vMinM3 = vC,
                      .pSucBar = params.pSucGauge,
                      .exponent = params.kReal,
                      .pDisBar = params.pDisGauge},
            .stepsPerRev = static_cast<int>(std::clamp<std::int64_t>(params.odeStepsPerRev, 1, kMaxStepsPerRev))};
}

MultiRingResult MultiRingDynamics::simulate(std::int64_t ringCount, const model::CompressorParams& params,
                                            const FlowResult& flow, double liftM, double springRate,
                                            double pulsationFactor,
                                            const std::shared_ptr<const CylinderPressureTable>& pressureTable) {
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
    const double crankRadius = params.stroke / 2.0;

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
    const double guard = kGuardLiftFactor * h;

    const auto cv = [&](double relativeLift) {
        return model::normalizedCvCurve(params.valveSubtype, params.valveType, relativeLift);
    };

    // Every ring has the same inputs (its share of the face, the spring, the
    // mass, the seat and guard), so all rings move alike: the first is
    // integrated and the others take its motion.
    std::vector<Ring> rings(static_cast<std::size_t>(count));
    const std::span<Ring> integrated(rings.data(), std::min<std::size_t>(rings.size(), 1));
    MultiRingResult result;
    result.thetaDegrees.reserve(static_cast<std::size_t>(s));
    for (Ring& ring : integrated) ring.trace.reserve(static_cast<std::size_t>(s));

    // Face load per unit area [Pa]: only while the cylinder is below suction
    // pressure. In this model (θ = 0 at top dead centre) that happens only in
    // the re-expansion half, θ < π: from π to 1.1π the cylinder holds suction
    // pressure and the compression after it stays at or above it. The
    // re-expansion is the cylinder model's seen from the crank end (offset π),
    // whose table gives it between grid points without a power or a cosine.
    // A pressure that is not a number (0/0 at a zero clearance volume) loads nothing.
    const PressureGrid grid = pressureGrid(params, flow);
    const auto pressure = CylinderPressureTable::reuseOrMake(pressureTable, grid.curve, grid.stepsPerRev);
    const auto faceLoadAt = [&](GridPoint point) {
        if (!(gridAngle(point, s) < kPi)) return 0.0;
        const double deficit = pS - pressure->at(point);
        return deficit > 0.0 ? pulsationFactor * deficit * util::kPaPerBar : 0.0;
    };
    // The step starts and middles of one revolution, computed once.
    std::vector<double> halfStepLoad(2 * static_cast<std::size_t>(s));
    for (int i = 0; i < s; ++i) {
        halfStepLoad[2 * static_cast<std::size_t>(i)] = faceLoadAt({.step = i, .fraction = 0.0});
        halfStepLoad[2 * static_cast<std::size_t>(i) + 1] = faceLoadAt({.step = i, .fraction = 0.5});
    }
    const auto loadAt = [&](GridPoint point) {
        if (point.fraction == 1.0) point = {.step = point.step + 1, .fraction = 0.0};
        if (point.fraction != 0.0 && point.fraction != 0.5) return faceLoadAt(point);
        const auto i = static_cast<std::size_t>(point.step % s);
        return halfStepLoad[2 * i + (point.fraction == 0.5 ? 1 : 0)];
    };
    const auto gasForce = [&](double q, double x) {
        if (!(q > 0.0)) return 0.0;
        const double share = std::max(x, 0.0) / h;
        // On the seat the whole face is loaded; the Cv curve takes over by 5 % of the lift.
        return ringArea * q * std::max(cv(std::min(share, 1.0)), std::max(1.0 - share / kSeatLoadLift, 0.0));
    };
    const auto closingDamping = [&](double share) {
        return share < 0.5 ? damping * ((1.0 - 2.0 * share) * kSeatDampingGain + 1.0) : damping;
    };
    const DrivenMotion motion{loadAt, [&](double q, double x, double v) {
                                      const double share = std::max(x, 0.0) / h;
                                      const double c = v < 0.0 ? closingDamping(share) : damping;
                                      return RK4Derivative{v, (gasForce(q, x) - k * std::max(x, 0.0) - f0 - c * v) / m};
                                  }};

    bool stopped = false;
    for (int j = 0; j < 2 * s && !stopped; ++j) {
        // Steepest face load of the step: its fade-out near the seat acts as a stiffness.
        const double qMax = std::max({loadAt({.step = j, .fraction = 0.0}), loadAt({.step = j, .fraction = 0.5}),
                                      loadAt({.step = j, .fraction = 1.0})});
        const double loadStiffness = ringArea * qMax / (kSeatLoadLift * h);
        for (Ring& ring : integrated) {
            if (SubSteppedStep::restsOnSeat(motion, j, {.x = ring.x, .v = ring.v})) continue;
            // The lowest lift the step can reach decides the closing damping and
            // whether the fade-out's stiffness acts: above it a ring in flight
            // or held at the guard needs no seat-fine sub-steps.
            const double lowest = std::max(ring.x - std::abs(ring.v) * dt, 0.0) / h;
            const double stiffness = k + (lowest < kSeatLoadLift ? loadStiffness : 0.0);
            const int subSteps = SubSteppedStep::countWithSwitch(
                SubSteppedStep::motionRatePerS(closingDamping(lowest), stiffness, m), dt, j,
                [&](GridPoint point) { return loadAt(point) > 0.0; });
            if (subSteps == 0) {
                stopped = true;
                break;
            }
            const auto contact = [&](ValveState beyondEnd, ValveState start, GridPoint) {
                // A ring at rest on the seat that the load lets go of within a step
                // never left it: it lands at speed 0 and does not bounce.
                const ValveState beyond = SubSteppedStep::landingOfHop(beyondEnd, start);
                if (start.x > 0.0 && start.x < guard) ring.maxVelocity = std::max(ring.maxVelocity, std::abs(beyond.v));
                if (beyond.x > guard) return ValveState{.x = guard, .v = std::min(beyond.v, 0.0)};
                const SeatContact seat = seatContact(beyond, e);
                if (seat.rebounded && j >= s) ++ring.bounces;
                return seat.state;
            };
            const ValveState next =
                SubSteppedStep::advance(motion, j, dt, subSteps, guard, {.x = ring.x, .v = ring.v}, contact,
                                        [](ValveState, ValveState, double) {});
            if (!std::isfinite(next.x) || !std::isfinite(next.v)) {
                stopped = true;
                break;
            }
            ring.x = next.x;
            ring.v = next.v;
            ring.maxVelocity = std::max(ring.maxVelocity, std::abs(ring.v));
        }

        if (j >= s) {
            result.thetaDegrees.push_back(gridAngle({.step = j}, s) * 180.0 / kPi);
            for (Ring& ring : integrated) ring.trace.push_back(ring.x > 0.0 ? 1000.0 * ring.x : 0.0);
        }
    }
    // A motion too stiff or not finite to integrate records nothing.
    if (stopped) {
        MultiRingResult none;
        none.rings.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < none.rings.size(); ++i) none.rings[i].id = static_cast<int>(i);
        return none;
    }

    if (!rings.empty()) std::fill(rings.begin() + 1, rings.end(), rings.front());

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
