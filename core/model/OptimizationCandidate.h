#pragma once
// One design evaluated by the optimizer for one valve end. The five design
// variables are in the units of the optimizer's ranges (kN/m, g, mm); applying
// a candidate converts them (springK = 1000 × springKNm, ringMass = ringMassG / 1000).
// Never written to the project file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/QuantityTag.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveEnd.h"
#include "core/util/SharedValue.h"
#include "core/util/Uuid.h"

namespace hlm::model {

//! The checks a design must pass to be feasible: the analysis's verdicts that a swept field can
//! change and the optimizer's own limits (optimizer::feasibilityChecks() lists them in the order
//! they are made). `None`: every check passes.
enum class FeasibilityCheck : std::uint8_t {
    None,
    NoDesign,           //!< no physical element, no gas delivered, or a loss that is not a number
    ValvesOpen,         //!< a valve stays on its seat (lifts less than the least opening share)
    ChokedFlow,         //!< the valve flow chokes
    ImpactVelocity,     //!< seat or guard impact against the analysis's limit
    Bounces,            //!< bounces per revolution against the element's allowance
    ElementVelocity,    //!< fastest element against its allowance
    GasVelocity,        //!< API 618 gas velocity, suction and discharge
    FlutterRisk,        //!< flutter risk against its threshold
    FrenkelMach,        //!< Frenkel's M, suction and discharge
    FrenkelPhi,         //!< Frenkel's φ, suction and discharge
    LiftDurability,     //!< Frenkel's lift durability, suction and discharge
    ElementTemperature, //!< the element material's temperature margin
    BounceRisk,         //!< the optimizer's bounce risk index
    OpenFraction,       //!< the optimizer's least open share of the revolution
    ElementChecks,      //!< a poppet's seat contact, guide wear and transverse vibration; the spring's buckling
    ResonanceMargin,    //!< the element's modes against the running-speed harmonics
    ValveTiming,        //!< opening and closing lags
    LiftEfficiency,     //!< use of the lift
    ValvePressureDrop,  //!< API 618 valve pressure drop, suction and discharge
    HertzPressure,      //!< peak Hertz pressure at the seat impact against the element's allowance, both ends
    ImpactPv,           //!< impact PV product against the element material's limit, both ends
    SeatLife,           //!< field-calibrated seat life, both ends
    SlidingWear,        //!< sliding PV product and wear life of a ring or plate
    SpringFatigue,      //!< the spring's Goodman safety factor (its mean stress against the wire's strength), both ends
    SpringLife,         //!< the spring's fatigue life, both ends
    ElementLife,        //!< the health score's estimated element life
    Noise,              //!< valve impact sound pressure level
    SeatForceBalance,   //!< the seat's gas force over the spring's, opening and held open at full lift, both ends
};

//! When the valves at one position open and close against the cycle's ideal angles [crank degrees],
//! as the valve timing analysis works them: + late, − early.
struct PositionTiming {
    double openLagDeg = 0.0;
    std::optional<double> closeLagDeg;  //!< none where the valve opened and never closed

    bool operator==(const PositionTiming&) const = default;
};

//! The catalogue's figure that fails a check at the place it fails, as the evaluation's analysis judged it:
//! kept so that the design's stop names the very figure that blocked it, at either end.
struct FailingFigure {
    analysis::QuantityTag tag;
    double value = 0.0;
    std::optional<double> limit;

    bool operator==(const FailingFigure&) const = default;
};

struct OptimizationCandidate {
    util::Uuid id = util::Uuid::random();  //!< identity of the candidate
    ValveEnd valveEnd = ValveEnd::Suction;

    //! @name Design variables
    //! @{
    double liftInch = 0.0;   //!< [inch]
    double springKNm = 0.0;  //!< spring rate [kN/m]
    double ringMassG = 0.0;  //!< moving-element mass [g]
    double preloadN = 0.0;   //!< spring preload [N]
    double bChMm = 0.0;      //!< seat channel width b [mm]
    //! @}

    ValveType valveType = ValveType::FlatRing;
    ValveSubtype valveSubtype = ValveSubtype::Single;

    //! @name Evaluated performance
    //! @{
    double valveLoss = 0.0;        //!< [kW]
    double bounceRisk = 0.0;       //!< [0, 1]
    double flutterRisk = 0.0;
    double fourDOFFlutter = 0.0;   //!< flutter risk of the four-mode ring model
    double gasVelSuc = 0.0;        //!< API 618 gas velocity through the candidate's end's valves [m/min]
    //! API 618 valve pressure drop of the candidate's end over its line pressure [%]; none where
    //! the design gives no drop to judge (a valve that does not open)
    std::optional<double> valveDropRatioPct;
    std::int64_t bounceCount = 0;  //!< bounces per revolution
    double pulsationFactor = 0.0;
    double CvAtLift = 0.0;         //!< flow coefficient at the design lift
    //! Least open fraction of the runs the open minimum judges [-]; none where it judges none
    std::optional<double> leastOpenFraction;
    double healthScore = 0.0;      //!< [points of 120]
    //! @}

    //! @name Ranking (assigned after construction)
    //! @{
    double score = 0.0;  //!< value of the chosen objective; smaller is better
    bool isFeasible = false;
    //! The first check it fails; None when feasible (or not evaluated)
    FeasibilityCheck blockingCheck = FeasibilityCheck::None;
    //! How far it misses its judged limits: how many it exceeds, and the sum of
    //! value / limit − 1 over those [-]. Ranks the designs that fail a check.
    std::int64_t limitsExceeded = 0;
    double limitExcess = 0.0;
    double robustnessSpread = 0.0;  //!< spread of the score over the robustness scenarios; the optimizer sets −1 until rated
    double normLoss = 0.0;          //!< Pareto axis
    double normBounce = 0.0;        //!< Pareto axis
    double normDynamics = 0.0;      //!< Pareto axis
    bool isParetoOptimal = false;
    bool isKneePoint = false;
    //! This end of the stage Apply writes, evaluated as that stage: both ends' optimum lifts
    //! with the suction optimum's design. Set by a run on the two designs it picked.
    bool isAppliedDesign = false;
    //! @}

    //! @name Durability and material
    //! @{
    //! Largest seat or guard impact of the candidate's end's runs, head and crank end (a poppet
    //! cage's outer row) [m/s]
    double impactVelocityMs = 0.0;
    //! Fastest element of all valve-motion runs, both ends, as the element velocity verdict reads it [m/s]
    double elementVelocityMs = 0.0;
    double estimatedLifeHours = 0.0;  //!< [h]
    RingMaterial recommendedMaterial = RingMaterial::Peek;
    //! Shared by every candidate of a sweep (the verdict depends on the gas and service only).
    util::SharedValue<std::vector<std::string>> materialWarnings;
    util::SharedValue<std::vector<RingMaterial>> materialExcluded;
    double frenkelM = 0.0;       //!< gas velocity / allowed velocity
    double frenkelMLimit = 0.0;  //!< limit for frenkelM
    double frenkelPhi = 0.0;     //!< gas force / spring force
    double liftDurMaxMm = 0.0;   //!< largest lift meeting the lift-durability criterion [mm]
    bool liftDurPass = false;
    //! Half-width of the stage's loss band over a ±20 % flow coefficient, as the analysis shows it [%];
    //! set for a design that reached the element's checks, none where it did not or the analysis withholds it
    std::optional<double> cvUncertaintyPct;
    //! The element's sound pressure level at 1 m [dB(A)], sliding wear life [h] and sliding PV product
    //! [MPa·m/s], as the analysis of the stage Apply writes shows them: set for a design that reached the
    //! element's checks, none where it did not or the figure does not apply to its valve type
    std::optional<double> soundLevelDb;
    std::optional<double> slidingWearLifeHours;
    std::optional<double> slidingPvMPaMs;
    //! The element's resonance margin [%] as the analysis of the stage Apply writes shows it: set for a design
    //! that reached the element's modes, none where it did not or the margin does not apply to its valve type
    std::optional<double> resonanceMarginPct;
    //! The stage's estimated element life [h] as the analysis of the stage Apply writes shows it: set for a
    //! design that reached the element's checks, none where it did not or the analysis withholds it
    std::optional<double> elementLifeHours;
    //! The catalogue's figure that fails `blockingCheck`, for the lift use of its end and the element's checks
    //! (those judged at both ends at the first end that fails); none for any other check
    std::optional<FailingFigure> failingFigure;
    //! Where a valve stays shut although the drive on its seat lifts the preload (its failingFigure is the
    //! end's peak lift): that end's seat drive held to its crack pressure drop, the figures the preload
    //! that holds it open is read from; none otherwise
    std::optional<FailingFigure> liftedSeatDrive;
    //! @}

    //! @name Valve timing of the stage Apply writes, at each valve position, both ends: set for a design
    //! that reached the timing check, none where it did not or where the position has no valve that opened
    //! @{
    std::optional<PositionTiming> headEndSuctionTiming;
    std::optional<PositionTiming> crankEndSuctionTiming;
    std::optional<PositionTiming> headEndDischargeTiming;
    std::optional<PositionTiming> crankEndDischargeTiming;
    //! @}

    bool operator==(const OptimizationCandidate&) const = default;
};

//! Decimals a candidate's spring rate is shown with [N/mm]: a poppet's own spring is swept below
//! 1 N/mm, where tenths would merge its designs (0.75 read as 0.8).
inline constexpr int kCandidateSpringDecimals = 2;

//! What a candidate's bChMm holds: the swept channel width of a flat ring or ring segment [mm], the
//! swept seat half-angle of a poppet [°], or the stage's own channel width, which no sweep changes.
enum class CandidateSlot : std::uint8_t { ChannelWidth, SeatHalfAngle, Unswept };

inline CandidateSlot candidateSlot(const OptimizationCandidate& c) {
    if (c.valveType == ValveType::FlatRing || c.valveType == ValveType::RingSegment) return CandidateSlot::ChannelWidth;
    // The seat-angle axis runs 30° … 60°; a poppet outside it holds its stage's channel width.
    if (isPoppetFamily(c.valveType) && c.bChMm >= 29.0 && c.bChMm <= 61.0) return CandidateSlot::SeatHalfAngle;
    return CandidateSlot::Unswept;
}

}  // namespace hlm::model
