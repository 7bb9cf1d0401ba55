/*
 * Turns the free coordinates of a simplex search into designs within the bounds and scores them,
 * one at a time or in parallel. Only the evaluated design is limited; the vertex passed in keeps
 * its coordinates, even outside the bounds.
 */
#include "core/optimizer/SimplexEvaluation.h"

#include <algorithm>

#include <tbb/parallel_for.h>

#include "core/optimizer/CandidateRanking.h"

namespace hlm::optimizer {

namespace {
// A NaN coordinate passes through unchanged, because both comparisons with it are false.
double limit(double x, const AxisBounds& b) { return std::min(std::max(x, b.lo), b.hi); }
}  // namespace

DesignPoint simplexDesignPoint(const SimplexVertex& vertex, const SimplexLimits& limits) {
    return {.liftM = limit(vertex[0], limits.lift),
            .spring = limit(vertex[1], limits.spring),
            .mass = limits.massG,
            .preloadN = limit(vertex[2], limits.preload),
            .fifth = limits.fifth};
}

ScoredVertex evaluateRefinementPoint(const SimplexVertex& vertex, const SimplexLimits& limits,
                                     const SharedEvaluationInputs& inputs) {
    ScoredVertex scored;
    scored.candidate = evaluateDesignPoint(simplexDesignPoint(vertex, limits), inputs);
    scored.value = penalisedScore(scored.candidate);
    return scored;
}

std::vector<ScoredVertex> evaluateSimplex(std::span<const SimplexVertex> vertices, const SimplexLimits& limits,
                                          const SharedEvaluationInputs& inputs) {
    // The vertices are independent designs: side by side they shorten the search's chain.
    std::vector<ScoredVertex> scored(vertices.size());
    // Each task writes only its own preallocated slot, so the results keep the order of the
    // vertices without a lock.
    tbb::parallel_for(std::size_t{0}, vertices.size(),
                      [&](std::size_t i) { scored[i] = evaluateRefinementPoint(vertices[i], limits, inputs); });
    return scored;
}

}  // namespace hlm::optimizer
