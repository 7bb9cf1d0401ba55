#pragma once
// Writing the best optimizer candidates into a stage's parameters: the best
// suction and the best discharge design of one valve type, with every design
// variable the optimizer evaluated them with.
#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/AppliedDesign.h"

namespace hlm::app {

// The pick and its writing are the run's: the core evaluates the stage it makes as Apply writes it.
using optimizer::applyCandidatePick;
using optimizer::CandidatePick;
using optimizer::pickCandidates;

}  // namespace hlm::app
