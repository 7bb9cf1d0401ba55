#pragma once
// Evaluation of the simplex vertices of the local refinement: each vertex
// (lift, spring rate, preload) is limited to the search bounds and evaluated
// as one design at the sweep's operating point, with the element mass and the
// fifth variable held at the start candidate's.
#include <array>
#include <span>
#include <vector>

#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/ValveTypeSweep.h"

namespace hlm::optimizer {

//! One simplex vertex: lift [m], spring rate [N/m], preload [N].
using SimplexVertex = std::array<double, 3>;

//! A vertex's penalised score and the candidate it was evaluated as.
struct ScoredVertex {
    double value = 0.0;
    model::OptimizationCandidate candidate;

    bool operator==(const ScoredVertex&) const = default;
};

//! Limits and held values of one refinement start.
struct SimplexLimits {
    AxisBounds lift;     //!< the sweep's lower bound and this start's upper bound [m]
    AxisBounds spring;   //!< the sweep's spring-rate bounds [N/m]
    AxisBounds preload;  //!< the sweep's preload bounds [N]
    double massG = 0.0;  //!< the start's element mass [g]
    double fifth = 0.0;  //!< the start's channel width [m] or seat angle [deg]

    bool operator==(const SimplexLimits&) const = default;
};

//! The design a vertex stands for: each coordinate limited (lower bound first, so a lower
//! bound above its upper bound gives the upper bound), mass and fifth variable held.
DesignPoint simplexDesignPoint(const SimplexVertex& vertex, const SimplexLimits& limits);

//! One trial point of the search, limited and evaluated.
ScoredVertex evaluateRefinementPoint(const SimplexVertex& vertex, const SimplexLimits& limits,
                                     const SharedEvaluationInputs& inputs);

//! Every vertex in order, each as evaluateRefinementPoint would give it; the vertices are
//! evaluated side by side.
std::vector<ScoredVertex> evaluateSimplex(std::span<const SimplexVertex> vertices, const SimplexLimits& limits,
                                          const SharedEvaluationInputs& inputs);

}  // namespace hlm::optimizer
