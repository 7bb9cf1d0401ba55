/*
 * Judges candidates by pairwise dominance on three objectives, then picks one compromise among the
 * survivors. markParetoOptimal has to run before markKneePoint, which reads the isParetoOptimal
 * flags and makes no dominance test itself. Both only set marks, so a flag already true on input
 * stays true.
 */
#include "core/optimizer/ParetoMarking.h"

#include <array>
#include <cstddef>
#include <limits>

#include <tbb/parallel_for.h>

namespace hlm::optimizer {

using model::OptimizationCandidate;

namespace {
std::array<double, 3> objectives(const OptimizationCandidate& c) { return {c.normLoss, c.normBounce, c.normDynamics}; }
}  // namespace

bool dominates(const OptimizationCandidate& o, const OptimizationCandidate& c) {
    const auto a = objectives(o);
    const auto b = objectives(c);
    bool strictlyBetter = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(a[i] <= b[i])) return false;  // also false for NaN
        if (a[i] < b[i]) strictlyBetter = true;
    }
    // Equal triples dominate neither way, so exact ties can all stay optimal.
    return strictlyBetter;
}

void markParetoOptimal(std::span<OptimizationCandidate* const> candidates) {
    std::vector<std::size_t> feasible;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i]->isFeasible) feasible.push_back(i);
    // Each candidate's verdict depends only on the unmarked objectives, so they can be judged in parallel.
    std::vector<char> optimal(candidates.size(), 0);
    tbb::parallel_for(std::size_t{0}, feasible.size(), [&](std::size_t k) {
        const OptimizationCandidate& c = *candidates[feasible[k]];
        for (std::size_t j : feasible) {
            const OptimizationCandidate& o = *candidates[j];
            // Skips the candidate itself and any other entry that shares its id.
            if (o.id == c.id) continue;
            // Leaves only this candidate's task, with its verdict still 0.
            if (dominates(o, c)) return;
        }
        // Each task writes its own char; the packed bits of a vector<bool> would make neighbouring
        // writes race.
        optimal[feasible[k]] = 1;
    });
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (optimal[i]) candidates[i]->isParetoOptimal = true;
}

std::vector<OptimizationCandidate> markParetoOptimal(std::vector<OptimizationCandidate> candidates) {
    std::vector<OptimizationCandidate*> held;
    held.reserve(candidates.size());
    // The pointers stay valid because the vector is not resized before the marks are set.
    for (OptimizationCandidate& c : candidates) held.push_back(&c);
    markParetoOptimal(held);
    return candidates;
}

std::vector<OptimizationCandidate> markKneePoint(std::vector<OptimizationCandidate> candidates) {
    std::vector<std::size_t> pareto;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].isParetoOptimal) pareto.push_back(i);
    if (pareto.empty()) return candidates;
    if (pareto.size() == 1) {
        candidates[pareto.front()].isKneePoint = true;
        return candidates;
    }

    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::array<double, 3> lo{kInf, kInf, kInf};
    std::array<double, 3> hi{-kInf, -kInf, -kInf};
    for (std::size_t i : pareto) {
        const auto v = objectives(candidates[i]);
        for (std::size_t k = 0; k < 3; ++k) {
            // A NaN fails both comparisons and so never enters the range.
            if (v[k] < lo[k]) lo[k] = v[k];
            if (v[k] > hi[k]) hi[k] = v[k];
        }
    }
    std::size_t knee = 0;
    bool found = false;
    double best = kInf;
    for (std::size_t i : pareto) {
        const auto v = objectives(candidates[i]);
        double d = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            // With a range of 0.2 to 0.6, a value of 0.3 gives 0.25 and adds 0.0625. An objective
            // without spread adds 0, which avoids dividing by zero.
            const double n = lo[k] < hi[k] ? (v[k] - lo[k]) / (hi[k] - lo[k]) : 0.0;
            d += n * n;
        }
        if (d < best) {  // a NaN distance never wins
            best = d;
            knee = i;
            found = true;
        }
    }
    // No distance was below infinity, as when all are NaN, so the list goes back without a new
    // mark.
    if (!found) return candidates;
    // The first candidate carrying the knee's identity gets the mark.
    for (OptimizationCandidate& c : candidates)
        if (c.id == candidates[knee].id) {
            c.isKneePoint = true;
            break;
        }
    return candidates;
}

}  // namespace hlm::optimizer
