#pragma once
// Motion of the ring or plate of one suction or discharge valve over the crank
// revolution: a single mass on a preloaded spring with viscous damping, driven
// by the gas pressure difference, stopped by the seat (lift 0) and the guard
// (1.05 × rated lift), integrated with the classic fourth-order Runge-Kutta
// scheme over 3.5 revolutions. Two settling revolutions are integrated silently;
// the third is the statistics revolution, and a further quarter revolution is
// sampled so that the traces show the wrap-around.
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::physics {

//! Constants of one run, derived once before the step loop.
struct RK4RunConstants {
    //! @name Time grid
    //! @{
    int stepsPerRev = 720;   //!< N, bounded to [60, 20000] (below 60 → 720)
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
    double closingDampingGain = 4.0;  //!< K: 39 for plates, 4 otherwise
    double guardM = 0.0;         //!< xGuard = 1.05 × lift [m]
    double openThresholdM = 0.0; //!< xOpen = 0.01 × lift [m]
    //! @}

    //! @name Gas force
    //! @{
    bool isDischarge = false;
    std::int64_t valveCount = 0;      //!< nValves of the chosen end
    double valveDiameterM = 0.0;      //!< D [m]
    double forceAreaM2 = 0.0;         //!< A [m²]
    double ringPerimeterM = 0.0;      //!< S [m]; 0 selects the annulus model
    double lineDropPa = 0.0;          //!< ΔPline [Pa]
    double stageDeltaPa = 0.0;        //!< ΔPstage = (pDis − pSuc) × 1e5 [Pa]
    double pulsationFactor = 1.0;
    double crankOffsetRad = 0.0;
    CrankGeometry crank;
    CylinderData cylinder;
    //! @}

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
    static RK4Contact resolveContact(const RK4RunConstants& c, const RK4ContactState& before, std::int64_t step,
                                     double xNext, double vNext);

    //! Bounce, flutter and composite risk from the run's counts: bounce risk
    //! reaches 1 at 0.3 × N bounces; flutter risk is the larger of the velocity
    //! sign-change index and half the resonance index of fn against the first
    //! four shaft orders.
    static RK4RiskIndices riskIndices(int bounceCount, int signChanges, double openFraction, double springK,
                                      double massKg, double rpm, int stepsPerRev);

    //! Steps per revolution actually used for a stored odeStepsPerRev.
    static int boundedStepsPerRev(std::int64_t odeStepsPerRev);
};

}  // namespace hlm::physics
