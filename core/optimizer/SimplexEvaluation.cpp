#include "core/optimizer/SimplexEvaluation.h"

#include <algorithm>

#include "core/optimizer/CandidateRanking.h"

namespace hlm::optimizer {

namespace {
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
    std::vector<ScoredVertex> scored;
    scored.reserve(vertices.size());
    for (const SimplexVertex& v : vertices) scored.push_back(evaluateRefinementPoint(v, limits, inputs));
    return scored;
}

}  // namespace hlm::optimizer
