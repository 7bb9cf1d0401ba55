#pragma once
// Writing the best optimizer candidates into a stage's parameters: the best
// suction and the best discharge design of one valve type, with every design
// variable the optimizer evaluated them with.
#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/AppliedDesign.h"

namespace hlm::app {

// The pick is the run's: the core evaluates the stage it makes as Apply writes it.
using optimizer::CandidatePick;
using optimizer::pickCandidates;

//! `stored` with the picked design written in. `effective` is the stage record
//! the optimizer evaluated (its inherited geometry sets the ring count of a
//! swept channel width).
model::CompressorParams applyCandidatePick(const model::CompressorParams& stored,
                                           const model::CompressorParams& effective, const CandidatePick& pick);

}  // namespace hlm::app
