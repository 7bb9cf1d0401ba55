#pragma once
// Writing the best optimizer candidates into a stage's parameters: the best
// suction and the best discharge design of one valve type, with every design
// variable the optimizer evaluated them with.
#include <optional>
#include <span>

#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"

namespace hlm::app {

struct CandidatePick {
    std::optional<model::OptimizationCandidate> suction;    //!< best suction-end design
    std::optional<model::OptimizationCandidate> discharge;  //!< best discharge-end design of the same valve type
    model::OptimizationCandidate primary;                    //!< source of spring, element, material and type
};

//! From the feasible candidates (all of them when none is feasible): the lowest
//! score at each valve end, the earlier one among equal scores; the discharge
//! pick shares the suction pick's valve type and subtype. None for an empty list.
std::optional<CandidatePick> pickCandidates(std::span<const model::OptimizationCandidate> shown);

//! `stored` with the picked design written in. `effective` is the stage record
//! the optimizer evaluated (its inherited geometry sets the ring count of a
//! swept channel width).
model::CompressorParams applyCandidatePick(const model::CompressorParams& stored,
                                           const model::CompressorParams& effective, const CandidatePick& pick);

}  // namespace hlm::app
