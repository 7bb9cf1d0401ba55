#pragma once
// The runs with a lever applied beside a run that left an end without a feasible
// design: the stage with the valves at every position doubled and tripled, as far as
// their seats fit the piston, a ring valve with one more ring per valve, and each
// lever the advice names, each swept as the run was. What the advice says of these
// levers names these runs and what each gave.
#include <array>
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/EndAdvisor.h"
#include "core/optimizer/OptimizerRun.h"

namespace hlm::optimizer {

//! The factors of the stage's valve counts that the runs at more valves take, smallest first.
inline constexpr std::array<std::int64_t, 2> kValveCountFactors{2, 3};

//! `stage` with the valves at every position times `factor` (counts held within their bounds).
model::CompressorParams withValvesTimes(const model::CompressorParams& stage, std::int64_t factor);

//! `stage` with its own lift at `end` set to `liftMm` [mm], as a user types it (a discharge lift that followed
//! the suction's keeps its value).
model::CompressorParams withLiftAt(const model::CompressorParams& stage, model::ValveEnd end, double liftMm);

//! `settings` with the range bound `bound` typed in, as a user types it.
SweepSettings withRangeBound(SweepSettings settings, const RangeBoundNamed& bound);

//! Whether a run of `changed` sweeps other ranges than a run of `request` (the same stage and valve types):
//! otherwise it makes the same run.
bool sweepsOtherwise(const OptimizerRequest& request, const OptimizerRequest& changed);

//! Whether the valves of `stage` fit its cylinder: at each position (the suction or the discharge valves of
//! one end of the cylinder) their outer areas together cover no more than the piston's. True where the bore
//! or a valve's diameter is not entered (there is nothing to hold the count against).
bool valvesFitCylinder(const model::CompressorParams& stage);

//! Whether the poppets of each valve of `stage` fit it: their seat bores together cover no more than the valve's
//! face (its outer diameter at each end). True for a valve of no poppets, or where no diameter is known.
bool poppetsFitValves(const model::CompressorParams& stage);

//! The runs at kValveCountFactors of `request`'s stage, for a ring valve the run with one more ring per
//! valve, and a run at each of the levers the advice names before any run backs it (leversNamed): the stage's
//! own lifts it names for the other end's checks, each range bound (recorded unmade where the ranges it gives
//! sweep what the run swept), the poppets per valve, the valve types to add beside those selected, and the
//! feasible end's design applied alone as Apply writes it; where `run` (its candidates) left an end without a
//! feasible design, none otherwise. A count whose valves do not fit the cylinder is recorded as such and not
//! run, nor are the counts above it; as is a count of poppets that does not fit their valve. A stop request
//! ends them; those not finished are left out.
std::vector<LeverRun> leverRuns(const OptimizerRequest& request, std::span<const model::OptimizationCandidate> run,
                                const OptimizerControl& control = {});

//! optimizeAcrossValveTypes with the runs with a lever applied that its advice rests on (leverRuns).
OptimizerRunResult optimizeWithLeverRuns(const OptimizerRequest& request, const OptimizerControl& control = {});

}  // namespace hlm::optimizer
