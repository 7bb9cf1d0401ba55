#pragma once
// The concentric rings of one suction valve simulated as independent
// spring-mass elements over two crank revolutions, each driven by the suction
// pressure deficit on its share of the valve face. Uses a simple cylinder
// pressure model of its own (θ = 0 at top dead centre), not the valve-motion
// result of the ring/plate solver.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::physics {

//! Motion summary of one ring.
struct RingResult {
    int id = 0;                       //!< ring index 0 … count−1
    double finalLift = 0.0;           //!< last recorded lift [mm] (0 when nothing was recorded)
    bool isOpen = false;              //!< finalLift above 5 % of the lift
    bool isBouncing = false;          //!< bounceCount > 0
    int bounceCount = 0;              //!< seat rebounds counted in the second revolution
    double maxVelocity = 0.0;         //!< largest |speed| after any step of both revolutions [m/s]
    std::vector<double> liftTrace;    //!< lift at every step of the second revolution [mm]

    bool operator==(const RingResult&) const = default;
};

struct MultiRingResult {
    std::vector<RingResult> rings;            //!< one per ring, in index order
    std::vector<double> thetaDegrees;         //!< crank angle of every recorded step, 0 ≤ θ < 360 [deg]
    std::vector<double> aggregateAreaTrace;   //!< summed flow area of all rings per recorded step [mm²]

    bool operator==(const MultiRingResult&) const = default;

    //! Sum of the rings' bounce counts.
    int totalBounceCount() const;
    //! Some ring bounces.
    bool anyRingBouncing() const;
};

struct MultiRingDynamics {
    //! Largest ring count simulated (a count read from a file is bounded).
    inline static constexpr std::int64_t kMaxRings = 100;
    //! Largest number of steps per revolution.
    inline static constexpr std::int64_t kMaxStepsPerRev = 360;
    //! Landings at or slower than this settle on the seat [m/s].
    inline static constexpr double kSoftLandingMs = -0.1;

    //! Rings of one suction valve. liftM [m], springRate [N/m] per ring.
    //! rpm, ringMass, liftM or springRate not positive and finite, or a non-finite
    //! pressure, volume or pulsation input, run no steps: one ring record of zeros per
    //! ring and empty traces; so does a motion too stiff or not finite to integrate
    //! in sub-steps (SubSteppedStep). pressure: a table of pressureGrid's curve and
    //! grid made before (the same for every design of a stage), else one is made.
    static MultiRingResult simulate(std::int64_t ringCount, const model::CompressorParams& params,
                                    const FlowResult& flow, double liftM, double springRate, double pulsationFactor,
                                    const std::shared_ptr<const CylinderPressureTable>& pressure = nullptr);

    //! The cylinder pressure the rings see (the head end's, from the crank end's
    //! angle) and the grid it is tabulated on: what a table for simulate is made of.
    struct PressureGrid {
        PressureCurve curve;
        int stepsPerRev = 1;
    };
    static PressureGrid pressureGrid(const model::CompressorParams& params, const FlowResult& flow);

    //! Seat rule for a state after a step (x below 0 means the ring hit the seat):
    //! it stops when landing at −0.1 m/s or slower, else rebounds with e times its speed.
    struct SeatContact {
        ValveState state;
        bool rebounded = false;

        bool operator==(const SeatContact&) const = default;
    };
    static SeatContact seatContact(ValveState afterStep, double restitution);
};

}  // namespace hlm::physics
