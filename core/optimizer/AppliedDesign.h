#pragma once
// The design Apply writes into a stage from an optimizer run: the best suction
// and the best discharge design of one valve type. Each end's candidate is
// evaluated with the other end's lift as the stage stores it, so with an
// optimum at both ends neither describes the stage Apply leaves, which takes
// both lifts at once: the run evaluates that stage once more, at each end, and
// those two evaluations stand in the list for the two designs picked.
#include <optional>
#include <span>
#include <vector>

#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/OptimizerRun.h"
#include "core/physics/StripSolverFrame.h"

namespace hlm::optimizer {

struct CandidatePick {
    std::optional<model::OptimizationCandidate> suction;    //!< best suction-end design
    std::optional<model::OptimizationCandidate> discharge;  //!< best discharge-end design of the same valve type
    model::OptimizationCandidate primary;                    //!< source of spring, element, material and type
};

//! The strip a reed or feather candidate's solver integrated, worked back from the stiffness
//! and mass it reports, in `stage` (the record it was evaluated in, of its valve type).
std::optional<physics::StripGeometry> candidateStrip(const model::OptimizationCandidate& c,
                                                     const model::CompressorParams& stage);

//! From the candidates the run marked as the applied design, or all when none is marked,
//! the feasible ones (all of them when none is feasible): the first in rank order at each
//! valve end (candidateRankOrder: the nearest miss when none is feasible), the earlier one
//! among equals; the discharge pick shares the suction pick's
//! valve type and subtype. None for an empty list.
std::optional<CandidatePick> pickCandidates(std::span<const model::OptimizationCandidate> shown);

//! `stored` with the picked design written in, as Apply writes it: its lifts, spring, element, material and
//! type, and the fifth design variable. `effective` is the stage record the optimizer evaluated (its
//! inherited geometry sets the ring count of a swept channel width).
model::CompressorParams applyCandidatePick(const model::CompressorParams& stored,
                                           const model::CompressorParams& effective, const CandidatePick& pick);

//! The stage's own design as entered, at the suction and at the discharge end: evaluated as a
//! sweep evaluates a point and rated as a sweep rates its best, so that it competes with the
//! sweeps' designs and a run never offers as its optimum a design the entered one beats, however
//! far the search ranges lie from it. Its element, spring, preload, lifts, seat and element material as the stage
//! holds them (a reed's or feather's the strip its solver integrates, in steel), at its own lifts first
//! (suction, then discharge), then at each end at each lift of the own sweep's lift grid and at
//! the largest lift the lift durability allows (to 0.01 mm, where the lift range holds it), the
//! other end keeping its own lift; none for a stage whose own design the run sweeps no point of.
//! `stageInputs` as for evaluateAppliedDesign.
std::vector<model::OptimizationCandidate> enteredDesignCandidates(const OptimizerRequest& request,
                                                                  const SharedEvaluationInputs& stageInputs,
                                                                  RunMonitor& monitor);

//! Where the run sweeps no design of the stage's own valve type (a ring valve below
//! kRingValveMinPressureDifferenceBar), its entered design at its own lifts, evaluated and rated as
//! enteredDesignCandidates evaluates it; none where the run sweeps its type or the stage is unusable.
std::optional<UnsweptEnteredDesign> unsweptEnteredDesign(const OptimizerRequest& request,
                                                         const SharedEvaluationInputs& stageInputs,
                                                         RunMonitor& monitor);

//! Whether `design` beats `best` on both the end's valve loss and the health total, as the catalogue
//! reads them for `stage`: a lower loss and a higher health. False where a figure is not computed.
bool beatsOnLossAndHealth(const model::OptimizationCandidate& design, const model::OptimizationCandidate& best,
                          const model::CompressorParams& stage);

//! The ranges the designs of a run of the stage's own valve type lie within: the axes its own
//! sweep reads (`swept`), and those widened (`covered`) to hold the entered design that competes
//! beside the sweeps (enteredDesignCandidates), its lift at either end, spring, mass and preload.
struct OwnDesignRanges {
    SweepAxes swept;
    SweepAxes covered;
};
OwnDesignRanges ownDesignRanges(const OptimizerRequest& request);

//! The two ends evaluateAppliedDesign leaves in the list.
struct AppliedPair {
    model::OptimizationCandidate suction;
    model::OptimizationCandidate discharge;
};

//! From `suction` and `discharge`, the stage Apply writes from the pair evaluated at each end:
//! both as they are when both are feasible; else `suctionPick` (marked isAppliedDesign: Apply
//! writes it alone) and `discharge` not feasible, naming the check that blocks the stage, its own
//! or, where only the suction end fails, the suction end's.
AppliedPair appliedPair(const model::OptimizationCandidate& suctionPick, model::OptimizationCandidate suction,
                        model::OptimizationCandidate discharge);

//! With a feasible optimum at both ends of `pool` (a run's whole list), the two picks are
//! replaced, identities kept, by the stage Apply writes from them evaluated at each end and
//! rated for robustness as a sweep rates its best, and marked isAppliedDesign. When that
//! stage fails a check at either end, the suction pick stays as it was (marked: Apply then
//! writes it alone) and the discharge pick is that stage's discharge end, not feasible.
//! `stageInputs` are the run's (stageEvaluationInputs of `request.project`).
void evaluateAppliedDesign(std::span<model::OptimizationCandidate* const> pool, const OptimizerRequest& request,
                           const SharedEvaluationInputs& stageInputs, RunMonitor& monitor);

}  // namespace hlm::optimizer
