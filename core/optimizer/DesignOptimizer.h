#pragma once
// The design optimizer: for one stage, sweeps the stage's own valve design and
// the valve types and flat-ring subtypes the user selected (plus a plate and a
// poppet alternative for a ring valve at low pressure difference), for the
// suction and the discharge end, refines and rates the best designs of each
// sweep, and returns one ranked list with Pareto and knee-point marks.
//
// The operations are pure functions of their request; the thread limit, the
// stop token and the progress callback come in through OptimizerControl. The
// design points of a sweep are evaluated in parallel (oneTBB) and collected by
// point index, so a run gives the same list whatever the number of threads.
#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/HLMProject.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/OptimizerRun.h"
#include "core/optimizer/OptimizerSettings.h"
#include "core/optimizer/ValveTypeSweep.h"

namespace hlm::optimizer {

//! The arguments of an optimizer run for one stage.
struct OptimizerRequest {
    model::HLMProject project;  //!< `params` is the stage to optimise; `gasMixture` is used
    OptimizerSettings settings;

    bool operator==(const OptimizerRequest&) const = default;
};

//! One valve design to sweep.
struct SweepPair {
    model::ValveType valveType = model::ValveType::FlatRing;
    model::ValveSubtype valveSubtype = model::ValveSubtype::Single;

    bool operator==(const SweepPair&) const = default;
};

//! Pressure difference below which a ring valve gets a plate and a poppet alternative: the one
//! below which its own sweep evaluates nothing [bar].
inline constexpr double kAlternativesBelowPressureDifferenceBar = kRingValveMinPressureDifferenceBar;
//! The designs swept beside a ring valve below that difference, and named beside any valve whose
//! checks no swept field moves.
inline constexpr std::array<SweepPair, 2> kAlternativeDesigns{
    SweepPair{model::ValveType::Plate, model::ValveSubtype::FlatPlate},
    SweepPair{model::ValveType::Poppet, model::ValveSubtype::Conical}};

//! The designs a run sweeps, in sweep order: radiused, then profiled flat rings when
//! selected; the other selected types by stored name, each with its default subtype; the
//! own design in front unless already listed; the two alternatives for a low-ΔP ring valve.
std::vector<SweepPair> sweepTypePairs(const std::set<model::ValveSubtype>& ringSubtypes,
                                      const std::set<model::ValveType>& valveTypes,
                                      const model::CompressorParams& params);

//! Element-mass range of one pair [g]: the request's, a window around the plate's reference
//! mass, or the poppet family's own range. `pairParams` is the stage with the pair's type.
AxisBounds sweepMassRange(const SweepPair& pair, const model::CompressorParams& params,
                          const model::CompressorParams& pairParams, double massMin, double massMax);

//! The outer diameter of the valve at one end [m]: the one entered for that end, else the seat its flow is
//! formed on (ValveFlowEngine::seatDiameters).
double valveOuterDiameterM(const model::CompressorParams& stage, bool isSuctionEnd);

//! The heaviest element the valve's own geometry holds at one end [g], `pairParams` the stage with the
//! pair's type: a ring, plate or strip element no heavier than a solid disc of the valve's outer diameter and
//! the element's thickness (3 mm where none is entered), times the subtype's element mass factor (a stack
//! of plates); a poppet no heavier than the solid ball that seats
//! on a 45° seat in its seat bore (diameter √2 times the bore); each of the stage's element material. None
//! for a strip of a reed or feather valve, whose sweep varies its thickness and length, not a mass.
std::optional<double> elementMassCeilingG(const model::CompressorParams& pairParams, bool isSuctionEnd);

//! The sweep request of one pair and valve end: the pair's mass range (sweepMassRange) held at or below
//! the end's elementMassCeilingG, its lower bound too, so that no design is judged with an element heavier
//! than its valve holds.
SweepRequest sweepRequestFor(const OptimizerRequest& request, const SweepPair& pair, bool isSuctionEnd);

//! Why a request cannot be run (non-finite range, a sweep above kMaxSweepPoints); empty when it can.
std::string optimizerRequestProblem(const OptimizerRequest& request);

//! The sweep points a run of `request` across its valve types evaluates, both ends of every type
//! (the run's plannedPoints: refinement and rating not counted).
std::int64_t plannedSweepPoints(const OptimizerRequest& request);

//! Which of the sweep settings' five quantities a run reads: the lift, spring-rate, element-mass,
//! preload and seat-slot-width ones.
struct SweepSettingsRead {
    bool lift = false;
    bool spring = false;
    bool mass = false;
    bool preload = false;
    bool channelWidth = false;

    bool operator==(const SweepSettingsRead&) const = default;
};
//! What of the settings a run reads: the ranges a swept design draws its axes from, and the grid
//! step counts that set how many values they take. A strip sweeps its own thickness and length
//! (over the spring and mass step counts) and keeps the stage's preload; a poppet its own spring
//! rates and masses; a ring valve below the pressure rise its sweep needs sweeps nothing.
struct SettingsRead {
    SweepSettingsRead ranges;
    SweepSettingsRead gridSteps;

    bool operator==(const SettingsRead&) const = default;
};
SettingsRead settingsRead(const OptimizerRequest& request);

//! The checks that judge some design a run of `request` sweeps (feasibilityChecksMade of each swept
//! valve type), in the order they are made.
std::vector<model::FeasibilityCheck> feasibilityChecksOfRun(const OptimizerRequest& request);
//! The checks that judge some design of `candidates` (feasibilityChecksMade of `stage` with its
//! valve type), in the order they are made.
std::vector<model::FeasibilityCheck> feasibilityChecksOf(const model::CompressorParams& stage,
                                                         std::span<const model::OptimizationCandidate> candidates);

struct DesignOptimizer {
    DesignOptimizer() = delete;

    //! The sweep of one valve type for one valve end: its candidates in the fixed order,
    //! refined and rated. Refused (error) above kMaxSweepPoints or with a non-finite range.
    static OptimizerRunResult optimizeValveType(const SweepRequest& request, const OptimizerControl& control = {});

    //! The full run for the stage in request.project.params: every pair, both ends, and the
    //! stage's entered design at each end (enteredDesignCandidates); with a
    //! feasible optimum at both ends, those two evaluated as the stage Apply writes
    //! (evaluateAppliedDesign); the pool Pareto-marked, ranked feasible first by ascending
    //! score, knee-marked; never truncated. A stage whose own valve type it sweeps no design of gets
    //! its entered design evaluated apart (unsweptEnteredDesign).
    static OptimizerRunResult optimizeAcrossValveTypes(const OptimizerRequest& request,
                                                       const OptimizerControl& control = {});
};

}  // namespace hlm::optimizer
