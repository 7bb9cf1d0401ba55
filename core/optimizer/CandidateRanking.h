#pragma once
// How the optimizer compares evaluated designs: the penalised score of the
// refinement and the rating, and the rank order of the final list. A score
// that is not a number ranks after every number, so sorting stays a strict
// weak order whatever a degenerate design scores.
#include <cmath>
#include <limits>

#include "core/model/OptimizationCandidate.h"

namespace hlm::optimizer {

//! Added to the score of an infeasible design where designs are compared.
inline constexpr double kInfeasiblePenalty = 10.0;

//! `score` when feasible, else `score` + kInfeasiblePenalty; lower is better.
inline double penalisedScore(const model::OptimizationCandidate& c) {
    return c.isFeasible ? c.score : c.score + kInfeasiblePenalty;
}

//! a < b, with NaN after every number (and equal to NaN).
inline bool scoreLess(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

//! Feasible first, then ascending score; a stable sort keeps equal candidates in order.
inline bool candidateRankOrder(const model::OptimizationCandidate& a, const model::OptimizationCandidate& b) {
    if (a.isFeasible != b.isFeasible) return a.isFeasible;
    return scoreLess(a.score, b.score);
}

}  // namespace hlm::optimizer
