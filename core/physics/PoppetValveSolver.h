#pragma once
// Motion of the poppet or mushroom disc of one suction or discharge valve. The
// ring/plate solver's frame (3.5 revolutions, reset at the statistics
// revolution, guard without rebound, seat rebounds gated by half a natural
// period, the same risk indices) with a force model of its own: the gas acts on
// the seat area independently of the lift, and the closing damping near the
// seat depends on the poppet subtype.
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/RK4ODESolver.h"

namespace hlm::physics {

//! Constants of one poppet run, derived once before the step loop.
struct PoppetRunConstants {
    //! @name Time grid
    //! @{
    int stepsPerRev = 720;             //!< N, as for the ring/plate solver
    double periodS = 0.0;              //!< T = 60 / rpm [s]
    double dtS = 0.0;                  //!< T / N [s]
    std::int64_t halfPeriodSteps = 2;  //!< nHalf: half a natural period in steps, at least 2
    //! @}

    //! @name Poppet and spring
    //! @{
    double liftM = 0.0;               //!< rated lift [m]
    double springKNm = 0.0;           //!< springK of the stage [N/m]
    double massKg = 0.0;              //!< ringMass [kg]
    double preloadN = 0.0;            //!< F0 [N]
    double restitution = 0.0;         //!< e
    double dampingNsPerM = 0.0;       //!< c = 2 ζ √(k m) [N s/m]
    double closingDampingGain = 11.0; //!< K by subtype
    double guardM = 0.0;              //!< 1.05 × lift [m]
    double openThresholdM = 0.0;      //!< 0.01 × lift [m]
    //! @}

    //! @name Gas force
    //! @{
    bool isDischarge = false;
    double seatDiameterM = 0.0;    //!< Ds [m]
    double seatAreaM2 = 0.0;       //!< A [m²]
    double lineDropPa = 0.0;       //!< ΔPline [Pa]
    double stageDeltaPa = 0.0;     //!< (pDis − pSuc) × 1e5 [Pa]
    double pulsationFactor = 1.0;
    double crankOffsetRad = 0.0;
    CrankGeometry crank;
    CylinderData cylinder;
    //! @}

    bool operator==(const PoppetRunConstants&) const = default;
};

struct PoppetValveSolver {
    //! One run for one valve end (poppet and mushroomDisc types). The spring rate is
    //! the stage's springK. rpm, springK, ringMass or liftM not positive and finite
    //! give a result of zeros whose logMessage names the refused input.
    static ODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                           double liftM, double pulsationFactor, double crankOffset, bool recordTraces);

    //! The run's constants (no validation; solve checks the inputs first).
    static PoppetRunConstants constants(const model::CompressorParams& params, const FlowResult& flow,
                                        bool isDischarge, double liftM, double pulsationFactor, double crankOffset);

    //! Gas force on the poppet at the solver's crank angle thetaRad [N]; independent of the lift.
    static double gasForce(const PoppetRunConstants& c, double thetaRad);

    //! Right-hand side of the equation of motion at time tS.
    static RK4Derivative derivative(const PoppetRunConstants& c, double tS, double xM, double vMs);
};

}  // namespace hlm::physics
