#pragma once
// Motion of the ring or plate of one suction or discharge valve over the crank
// revolution: a single mass on a preloaded spring with viscous damping, driven
// by the gas pressure difference, stopped by the seat (lift 0) and the guard
// (1.05 × rated lift), integrated with the classic fourth-order Runge-Kutta
// scheme over 3.5 revolutions. Two settling revolutions are integrated silently;
// the third is the statistics revolution, and a further quarter revolution is
// sampled so that the traces show the wrap-around. The poppet solver runs the
// same frame and step loop with a force model of its own; the strip solvers
// take the Runge-Kutta step and the half-period count.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::physics {

//! Constants of a single-mass run that the ring/plate and poppet solvers share:
//! the time grid, the element on its spring between seat and guard, and the
//! cylinder that drives it. Derived once before the step loop.
struct RK4FrameConstants {
    //! @name Time grid
    //! @{
    int stepsPerRev = 720;   //!< N, bounded to [60, 20000] (below 60 → 720)
    double rpm = 0.0;        //!< shaft speed [rev/min]; the flutter index compares f_n with its orders
    double periodS = 0.0;    //!< T = 60 / rpm [s]
    double dtS = 0.0;        //!< T / N [s]
    std::int64_t halfPeriodSteps = 2;  //!< nHalf: half a natural period in steps, at least 2
    //! @}

    //! @name Element and spring
    //! @{
    double liftM = 0.0;          //!< rated lift [m]
    double springKNm = 0.0;      //!< spring rate [N/m]
    double massKg = 0.0;         //!< ringMass [kg]
    double preloadN = 0.0;       //!< F0, springPreload [N]
    double restitution = 0.0;    //!< e
    double dampingNsPerM = 0.0;  //!< c = 2 ζ √(k m) [N s/m]
    double closingDampingGain = 4.0;  //!< K: 39 for plates, 4 for the other rings, by subtype for poppets
    double guardM = 0.0;         //!< xGuard = 1.05 × lift [m]
    double openThresholdM = 0.0; //!< xOpen = 0.01 × lift [m]
    //! @}

    //! @name Cylinder
    //! @{
    bool isDischarge = false;
    double lineDropPa = 0.0;          //!< ΔPline [Pa]
    double stageDeltaPa = 0.0;        //!< ΔPstage = (pDis − pSuc) × 1e5 [Pa]
    double pulsationFactor = 1.0;
    double crankOffsetRad = 0.0;
    CrankGeometry crank;
    CylinderData cylinder;
    //! @}

    bool operator==(const RK4FrameConstants&) const = default;

    //! Every real that the step loop and the gas force read is finite.
    bool finite() const;
};

//! Constants of one ring/plate run: the frame and the force model's area.
struct RK4RunConstants : RK4FrameConstants {
    std::int64_t valveCount = 0;      //!< nValves of the chosen end
    double valveDiameterM = 0.0;      //!< D [m]
    double forceAreaM2 = 0.0;         //!< A [m²]
    double ringPerimeterM = 0.0;      //!< S [m]; 0 selects the annulus model

    bool operator==(const RK4RunConstants&) const = default;
};

//! Gas force on the element and the effective pressure difference that produced it.
struct RK4GasForce {
    double forceN = 0.0;
    double deltaPressurePa = 0.0;  //!< the (non-negative) difference the area is multiplied by [Pa]

    bool operator==(const RK4GasForce&) const = default;
};

//! Right-hand side of the equation of motion.
struct RK4Derivative {
    double dxdt = 0.0;  //!< [m/s]
    double dvdt = 0.0;  //!< [m/s²]

    bool operator==(const RK4Derivative&) const = default;
};

//! Contact state carried from one step to the next.
struct RK4ContactState {
    double x = 0.0;                  //!< lift [m]
    double v = 0.0;                  //!< velocity [m/s]
    bool seated = false;             //!< sat on the seat at the end of the previous step
    bool atGuard = false;            //!< held at the guard at the end of the previous step
    bool reachedGuard = false;       //!< touched the guard since the event span began
    std::int64_t lastBounceStep = 0; //!< step of the last counted bounce (start: −2 × nHalf)

    bool operator==(const RK4ContactState&) const = default;
};

//! What one step's guard and seat rules did.
struct RK4Contact {
    RK4ContactState state;       //!< state after the step
    bool guardContact = false;   //!< a new guard contact in the event span (speed: the step's v′)
    bool seatImpact = false;     //!< a seat impact after the first guard contact (speed: |v′|)
    bool bounceCounted = false;  //!< a rebound counted as a bounce (leaving with state.v)

    bool operator==(const RK4Contact&) const = default;
};

//! What the step loop gives: the run's result without its log text, and the
//! counts the solvers' texts report.
struct RK4LoopResult {
    ODEResult result;
    int signChanges = 0;           //!< velocity sign changes over the statistics revolution
    double guardImpactMaxMs = 0.0; //!< fastest new guard contact [m/s]

    bool operator==(const RK4LoopResult&) const = default;
};

//! Risk indices of a run.
struct RK4RiskIndices {
    double bounceRisk = 0.0;
    double flutterRisk = 0.0;
    double composite = 0.0;

    bool operator==(const RK4RiskIndices&) const = default;
};

//! Ring and plate valve solver (flatRing, plate, ringSegment, channel).
struct RK4ODESolver {
    //! One run for one valve end. Inputs outside the model's limits (rpm, spring
    //! rate, ringMass or lift not positive and finite) give a result of zeros
    //! whose logMessage says which input was refused.
    static ODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                           double liftM, double springK, double pulsationFactor, double crankOffset,
                           bool recordTraces);

    //! The run's constants (no validation; solve checks the inputs first).
    static RK4RunConstants constants(const model::CompressorParams& params, const FlowResult& flow,
                                     bool isDischarge, double liftM, double springK, double pulsationFactor,
                                     double crankOffset);

    //! Gas force at crank angle thetaRad (the solver's own angle; the crank
    //! offset is applied inside the pressure model) with the element at lift xM.
    static RK4GasForce gasForce(const RK4RunConstants& c, double thetaRad, double xM);

    //! Right-hand side of the equation of motion at time tS: (dx/dt, dv/dt).
    static RK4Derivative derivative(const RK4RunConstants& c, double tS, double xM, double vMs);

    //! Guard and seat rules applied to the Runge-Kutta result (xNext, vNext) of
    //! step `step`: the guard holds without rebound, a landing at −0.1 m/s or
    //! slower settles, a faster one rebounds with the restitution coefficient
    //! and counts as a bounce once per half natural period after a flight.
    static RK4Contact resolveContact(const RK4FrameConstants& c, const RK4ContactState& before, std::int64_t step,
                                     double xNext, double vNext);

    //! Bounce, flutter and composite risk from the run's counts: bounce risk
    //! reaches 1 at 0.3 × N bounces; flutter risk is the larger of the velocity
    //! sign-change index and half the resonance index of fn against the first
    //! four shaft orders.
    static RK4RiskIndices riskIndices(int bounceCount, int signChanges, double openFraction, double springK,
                                      double massKg, double rpm, int stepsPerRev);

    //! Flutter risk, 0 … 1: the larger of the sign-change index (0 up to two changes,
    //! 1 from 22) and half the resonance index of f_n [Hz] against the first four
    //! orders of the running speed rpm [rev/min].
    static double flutterRisk(int signChanges, double naturalFrequencyHz, double rpm);

    //! Undamped natural frequency f_n = √(k / m) / 2π of the risk indices, the mass floored at 1e-6 kg [Hz].
    static double naturalFrequencyHz(double springK, double massKg);

    //! Steps per revolution actually used for a stored odeStepsPerRev.
    static int boundedStepsPerRev(std::int64_t odeStepsPerRev);

    //! Half a natural period √(m / k) π in steps of dtS, the mass floored at 1e-9 kg and
    //! the step at 1e-9 s, truncated and limited to [2, run length + 1]: a count beyond
    //! the run behaves like the run's length (only the first rebound can count).
    static std::int64_t halfPeriodSteps(double springK, double massKg, double dtS, int stepsPerRev);

    //! The time grid, element and cylinder of a run (no validation; the
    //! closing-damping gain is left to the solver).
    static RK4FrameConstants frameConstants(const model::CompressorParams& params, const FlowResult& flow,
                                            bool isDischarge, double liftM, double springK, double pulsationFactor,
                                            double crankOffset);

    //! One classic fourth-order Runge-Kutta step of (x, v) from tS over dtS;
    //! derivative(t, x, v) gives RK4Derivative.
    template <class Derivative>
    static ValveState step(const Derivative& derivative, double tS, double dtS, ValveState s);

    //! The step loop of a run over 3.5 revolutions: two settling revolutions,
    //! the element put back on the seat at rest at step 2N, statistics over
    //! 2N … 3N − 1, samples (when recordTraces) over 2N … 3N + N/4 − 1 with an
    //! extra sample for each counted bounce, contacts by resolveContact, risks
    //! by riskIndices. derivative(t, x, v) is the element's equation of motion,
    //! sampledGasForce(θ, x⁺) the gas force a sample shows [N].
    template <class Derivative, class SampledGasForce>
    static RK4LoopResult integrate(const RK4FrameConstants& c, bool recordTraces, const Derivative& derivative,
                                   const SampledGasForce& sampledGasForce);

private:
    static void appendSample(ODEResult& r, double theta, double liftMm, double velocity, double gasForce,
                             double springForce, double impact);
    //! Open fraction (a recorded run recounts it and the sign changes over its
    //! first N samples) and the risk indices.
    static void finishRun(const RK4FrameConstants& c, bool recordTraces, int openSteps, RK4LoopResult& run);
};

template <class Derivative>
ValveState RK4ODESolver::step(const Derivative& derivative, double tS, double dtS, ValveState s) {
    const double dt = dtS;
    const double x = s.x;
    const double v = s.v;
    const RK4Derivative k1 = derivative(tS, x, v);
    const RK4Derivative k2 = derivative(tS + dt / 2.0, x + dt / 2.0 * k1.dxdt, v + dt / 2.0 * k1.dvdt);
    const RK4Derivative k3 = derivative(tS + dt / 2.0, x + dt / 2.0 * k2.dxdt, v + dt / 2.0 * k2.dvdt);
    const RK4Derivative k4 = derivative(tS + dt, x + dt * k3.dxdt, v + dt * k3.dvdt);
    return {.x = x + dt / 6.0 * (k1.dxdt + 2.0 * k2.dxdt + 2.0 * k3.dxdt + k4.dxdt),
            .v = v + dt / 6.0 * (k1.dvdt + 2.0 * k2.dvdt + 2.0 * k3.dvdt + k4.dvdt)};
}

template <class Derivative, class SampledGasForce>
RK4LoopResult RK4ODESolver::integrate(const RK4FrameConstants& c, bool recordTraces, const Derivative& derivative,
                                      const SampledGasForce& sampledGasForce) {
    const int n = c.stepsPerRev;
    const int statsBegin = 2 * n;
    const int statsEnd = 3 * n;
    const int sampledEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const double dt = c.dtS;
    const CylinderData& cyl = c.cylinder;

    RK4LoopResult run;
    ODEResult& r = run.result;
    if (recordTraces) {
        const auto reserve = static_cast<std::size_t>(sampledEnd - statsBegin) + 16;
        for (auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
            list->reserve(reserve);
    }

    RK4ContactState state{.lastBounceStep = -2 * c.halfPeriodSteps};
    double previousV = 0.0;
    int openSteps = 0;
    double closeAngle = 0.0;

    for (int i = 0; i < totalSteps; ++i) {
        const double t = i * dt;
        const double theta = crankAngleAtTime(t, c.periodS);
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
            appendSample(r, theta, xPos * 1000.0, v, sampledGasForce(theta, xPos), c.preloadN + c.springKNm * xPos,
                         0.0);
        }
        if (inStats && !recordTraces) {
            if (x > c.openThresholdM) ++openSteps;
            if (previousV * v < 0.0) ++run.signChanges;
            previousV = v;
        }
        if (inStats && x > c.openThresholdM) {
            const double p = cylinderPressureAtAngle(c.crank, theta, c.crankOffsetRad, cyl.maxVolumeM3,
                                                     cyl.clearanceVolumeM3, cyl.pSucBar, cyl.exponentN, cyl.pDisBar);
            r.maxDeltaPressureBar =
                std::max(r.maxDeltaPressureBar, openValveDeltaPressureBar(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar));
            closeAngle = theta;
        }

        const ValveState next = step(derivative, t, dt, {.x = x, .v = v});
        const RK4Contact contact = resolveContact(c, state, i, next.x, next.v);
        if (contact.guardContact) {
            run.guardImpactMaxMs = std::max(run.guardImpactMaxMs, next.v);
            if (recordTraces && inSampled && std::abs(r.impactTrace.back()) < next.v) r.impactTrace.back() = next.v;
        }
        if (contact.seatImpact) {
            const double speed = std::abs(next.v);
            r.maxImpactVelocity = std::max(r.maxImpactVelocity, speed);
            if (recordTraces && inSampled && !r.impactTrace.empty()) {
                // A guard contact already marks this step's sample: the seat
                // impact gets a sample of its own.
                if (r.impactTrace.back() > 0.0) appendSample(r, theta, 0.0, next.v, 0.0, c.preloadN, 0.0);
                if (std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
            }
        }
        if (contact.bounceCounted) {
            ++r.bounceCount;
            if (recordTraces && inSampled)
                appendSample(r, theta, 0.0, contact.state.v, 0.0, c.preloadN, contact.state.v);
        }
        state = contact.state;
        if (inSampled) r.maxVelocity = std::max(r.maxVelocity, std::abs(state.v));
    }
    r.closeAngleDeg = closeAngle * 180.0 / std::numbers::pi;
    finishRun(c, recordTraces, openSteps, run);
    return run;
}

}  // namespace hlm::physics
