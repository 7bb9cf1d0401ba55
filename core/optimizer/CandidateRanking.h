#pragma once
// How the optimizer compares evaluated designs: the penalised score of the
// refinement and the rating, and the rank order of the final list. A score
// that is not a number ranks after every number, so sorting stays a strict
// weak order whatever a degenerate design scores. Designs that fail a check
// rank by how far they miss: the checks they fail, then the sum of their
// relative exceedances (value / limit − 1 over each limit exceeded), so that
// the first of them is the nearest miss.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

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

//! How far a design misses its limits.
struct LimitMiss {
    std::int64_t exceeded = 0;  //!< limits exceeded
    double excess = 0.0;        //!< sum of value / limit − 1 over them [-]

    bool operator==(const LimitMiss&) const = default;
};

//! The miss of a list of value / limit ratios (a ratio above 1 is past its limit). A ratio
//! that is not a number cannot be judged within its limit: it counts as exceeded by 1.
inline LimitMiss limitMiss(std::span<const double> ratios) {
    LimitMiss m;
    for (const double ratio : ratios) {
        if (std::isnan(ratio)) {
            ++m.exceeded;
            m.excess += 1.0;
        } else if (ratio > 1.0) {
            ++m.exceeded;
            m.excess += ratio - 1.0;
        }
    }
    return m;
}

//! Checks a design fails: none when feasible, else the limits it exceeds and at least one
//! (a check with no limit to measure, such as the valve timing, fails with none exceeded).
inline std::int64_t checksFailed(const model::OptimizationCandidate& c) {
    return c.isFeasible ? 0 : std::max<std::int64_t>(c.limitsExceeded, 1);
}

//! The value a search from a design that fails a check minimises: the score when feasible,
//! else kInfeasiblePenalty per check failed plus the excess plus the score, so that any
//! feasible design beats every miss and fewer, smaller misses beat more.
inline double nearMissScore(const model::OptimizationCandidate& c) {
    if (c.isFeasible) return c.score;
    return c.score + kInfeasiblePenalty * static_cast<double>(checksFailed(c)) + c.limitExcess;
}

//! Feasible first, by ascending score; then the designs that fail a check by how far they miss
//! (fewer checks failed, then the score, then a smaller excess), a design with no score last.
//! Excesses of different checks do not compare (a drop 0.4 past its limit is not nearer than a
//! lift 0.7 past its durable lift), so among misses of as many checks the score decides.
//! A stable sort keeps equal candidates in order.
inline bool candidateRankOrder(const model::OptimizationCandidate& a, const model::OptimizationCandidate& b) {
    if (a.isFeasible != b.isFeasible) return a.isFeasible;
    if (a.isFeasible) return scoreLess(a.score, b.score);
    if (std::isnan(a.score) != std::isnan(b.score)) return std::isnan(b.score);
    if (checksFailed(a) != checksFailed(b)) return checksFailed(a) < checksFailed(b);
    if (scoreLess(a.score, b.score)) return true;
    if (scoreLess(b.score, a.score)) return false;
    return scoreLess(a.limitExcess, b.limitExcess);
}

}  // namespace hlm::optimizer
