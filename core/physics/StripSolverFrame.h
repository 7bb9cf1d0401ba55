#pragma once
// The time grid, windows, Runge-Kutta step and contact events shared by the two
// strip solvers (reed: clamped at one end; feather: supported at both ends).
// Each solver supplies its element (stiffness, mass, damping, force area and a
// few rules that differ) and finishes the result with its own risk measures.
//
// Grid: 3.5 revolutions of n steps. Revolutions 1 and 2 settle silently; at
// step 2n the element is put back on the seat at rest. Counting (bounces,
// maxima, impacts) runs from 2n to the end, recording from 2n for n + n/4
// samples, tracking of the open pressure difference and closing angle over the
// revolution 2n … 3n − 1.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FeatherODEResult.h"
#include "core/physics/FlowResult.h"

namespace hlm::physics {

//! Strip dimensions that replace missing (too small) values, per strip family.
struct StripDefaults {
    double lengthM = 0.0;     //!< used when reedLengthM ≤ 0.001 m
    double widthM = 0.0;      //!< used when reedWidthM ≤ 0.001 m
    double thicknessM = 0.0;  //!< used when reedThicknessM ≤ 0.0001 m

    bool operator==(const StripDefaults&) const = default;
};

//! Strip dimensions and material after the fallbacks.
struct StripGeometry {
    double lengthM = 0.0;     //!< L [m]
    double widthM = 0.0;      //!< w [m]
    double thicknessM = 0.0;  //!< t [m]
    double youngPa = 0.0;     //!< E: reedYoungGPa × 1e9, or 2e11 Pa when not positive
    double strips = 1.0;      //!< N: nStrips, at least 1 (a real: it only multiplies)

    bool operator==(const StripGeometry&) const = default;

    //! Second moment of the strip section w·t³/12 [m⁴].
    double secondMomentM4() const { return widthM * thicknessM * thicknessM * thicknessM / 12.0; }
};

//! The stiffness and moving mass a strip solver integrates.
struct StripSpring {
    double stiffnessNm = 0.0;  //!< k [N/m]
    double massKg = 0.0;       //!< m [kg]

    bool operator==(const StripSpring&) const = default;
};

//! A strip as the beam a solver integrates: k = (numerator / denominator)·E·I/L³, times N where
//! all strips carry it, and m = massShare·ρ·L·w·t·N. The one formula each way between a strip
//! and its stiffness and mass: the solver runs it forward, Apply backwards to write a design.
struct StripBeam {
    double stiffnessNumerator = 0.0;
    double stiffnessDenominator = 1.0;
    bool stiffnessOfAllStrips = false;  //!< k of the N strips together, else of one strip
    double massShare = 0.0;             //!< effective share of the strips' mass

    StripSpring spring(const StripGeometry& geo) const;
    //! `geo` with the length and thickness whose spring() is `target` (width, modulus and
    //! count kept); none where the figures give no positive, finite strip.
    std::optional<StripGeometry> sized(const StripGeometry& geo, const StripSpring& target) const;
};

//! Closing-damping law near the seat (applies while v < 0).
enum class StripDampingLaw : std::uint8_t {
    Reed,     //!< 1 + 1.5 (1 − x_n/0.4) below 40 % lift: 2.5 on the seat
    Feather,  //!< 1 + 2 (1 − 2 x_n) below half lift: 3 on the seat
};

//! One strip element as the frame integrates it: a = (F − k x⁺ − P − c μ v) / m'.
struct StripElement {
    double stiffnessNm = 0.0;    //!< k [N/m]
    double massKg = 0.0;         //!< m [kg] (m' = max(m, 1e-9) divides the forces)
    double dampingNsPerM = 0.0;  //!< c [N s/m]
    double restitution = 0.0;    //!< e at the seat
    double preloadN = 0.0;       //!< P: subtracted from the gas force and again with the spring force
    double forceAreaM2 = 0.0;    //!< gas force per unit pressure difference, N × L × (factor × w) [m²]
    bool gasForceFloorAtZero = false;  //!< F = max(A Δp − P, 0) instead of A Δp − P
    StripDampingLaw dampingLaw = StripDampingLaw::Reed;
    bool maxVelocityOnlyWhileRecording = false;  //!< maxVelocity only over the recorded steps

    bool operator==(const StripElement&) const = default;
};

//! What a strip run gives: the motion result and the velocity reversals of the
//! integrated motion over the statistics revolution.
struct StripRun {
    FeatherODEResult result;
    int signChanges = 0;

    bool operator==(const StripRun&) const = default;
};

struct StripSolverFrame {
    //! @name Grid constants
    //! @{
    //! Below this many steps per revolution the grid is too coarse for a strip's frequency.
    inline static constexpr int kMinStepsPerRev = 180;
    //! Keeps a typed-in step count from stalling a run (the ring solver's bound).
    inline static constexpr int kMaxStepsPerRev = static_cast<int>(model::kMaxStepsPerRev);
    //! Compression exponent used when kReal is 1 or less.
    inline static constexpr double kFallbackExponent = 1.297;
    //! Seat landings at this speed or slower settle without rebound [m/s].
    inline static constexpr double kSettleSpeedMs = 0.05;
    //! @}

    //! n: odeStepsPerRev limited to [180, 20000].
    static int stepsPerRev(std::int64_t odeStepsPerRev);
    //! γ: kReal when above 1, else 1.297.
    static double exponent(double kReal);
    //! Strip dimensions, Young's modulus and strip count with the family's fallbacks.
    static StripGeometry geometry(const model::CompressorParams& params, const StripDefaults& defaults);

    //! Why the run cannot be made (rpm, stiffness or mass not positive and finite, or a
    //! non-finite cylinder input), or nothing when it can.
    static std::optional<std::string> refusal(const model::CompressorParams& params, const FlowResult& flow,
                                              double liftM, double crankOffset, const StripElement& element);

    //! Integrates the run (sub-stepped, contacts at their crossing) and fills the
    //! sample lists, bounceCount, maxVelocity, maxImpactVelocity, openFraction (open time),
    //! maxDeltaPressureBar, closeAngleDeg and impactTrace. Risks, log text and
    //! beam fields are left to the solver. A motion too stiff or not finite to
    //! integrate gives an empty result with notComputedReason. `pressure` as for
    //! RK4ODESolver::solve (the strips' exponent: exponent(kReal)).
    //! Call only after refusal() returned nothing.
    static StripRun run(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                                double liftM, double crankOffset, const StripElement& element,
                                const std::shared_ptr<const CylinderPressureTable>& pressure = {});

    //! The cylinder pressure model of the strip runs on one stage end.
    static PressureCurve pressureCurve(const model::CompressorParams& params, const FlowResult& flow,
                                       double crankOffset);
};

}  // namespace hlm::physics
