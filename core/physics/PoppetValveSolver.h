#pragma once
// Motion of the poppet or mushroom disc of one suction or discharge valve. The
// ring/plate solver's frame (3.5 revolutions, reset at the statistics
// revolution, guard without rebound, seat rebounds gated by half a natural
// period, the same risk indices) with a force model of its own: the gas acts on
// the seat area independently of the lift, and the closing damping near the
// seat depends on the poppet subtype.
#include <memory>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/RK4ODESolver.h"

namespace hlm::physics {

//! Constants of one poppet run: the ring/plate solver's frame (with the
//! closing-damping gain by subtype) and the seat the gas acts on.
struct PoppetRunConstants : RK4FrameConstants {
    double seatDiameterM = 0.0;  //!< Ds [m]
    double seatAreaM2 = 0.0;     //!< A [m²]

    bool operator==(const PoppetRunConstants&) const = default;
};

//! The seat one poppet's gas force acts on.
struct PoppetSeat {
    double diameterM = 0.0;       //!< Ds, the seating edge [m]
    double outerDiameterM = 0.0;  //!< outer seating edge of a double-beat poppet, else 0 [m]
    double areaM2 = 0.0;          //!< A [m²]

    bool operator==(const PoppetSeat&) const = default;
};

struct PoppetValveSolver {
    //! One run for one valve end (poppet and mushroomDisc types). The spring rate is
    //! the stage's springK. rpm, springK, ringMass or liftM not positive and finite
    //! give a result of zeros whose logMessage names the refused input.
    //! A motion too stiff or not finite to integrate is not computed. `pressure`
    //! as for RK4ODESolver::solve.
    static ODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                           double liftM, double pulsationFactor, double crankOffset, TraceRecording recording,
                           const std::shared_ptr<const CylinderPressureTable>& pressure = {});

    //! The seat of one poppet: the disc of Ds = valveID (60 mm when not entered), or for a
    //! double-beat poppet the annulus between Ds and the outer edge (valveOD, or 1.6·Ds when
    //! valveOD is not above 1.05·Ds). Every force on one poppet is worked on this area.
    static PoppetSeat seat(const model::CompressorParams& params);

    //! The run's constants (no validation; solve checks the inputs first).
    static PoppetRunConstants constants(const model::CompressorParams& params, const FlowResult& flow,
                                        bool isDischarge, double liftM, double pulsationFactor, double crankOffset);

    //! Gas force on the poppet at cylinder pressure pBar [bar abs] [N]; independent of the lift.
    static double gasForce(const PoppetRunConstants& c, double pBar);

    //! Right-hand side of the equation of motion at cylinder pressure pBar.
    static RK4Derivative derivative(const PoppetRunConstants& c, double pBar, double xM, double vMs);
};

}  // namespace hlm::physics
