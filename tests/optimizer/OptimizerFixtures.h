#pragma once
#include <cmath>
#include <limits>
// Requests and helpers shared by the optimizer tests. Stages come from the
// common fixtures; `quick` ones use a coarse valve-motion grid so that whole
// sweeps stay fast (also under the sanitizers).
#include <vector>

#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/Fixtures.h"

namespace hlm::test {

//! The stage with 120 valve-motion steps per revolution instead of 720.
inline model::CompressorParams quick(model::CompressorParams p) {
    p.odeStepsPerRev = 120;
    return p;
}

//! An optimizer request with the screen's defaults for `stage` and the natural-gas mixture.
inline optimizer::OptimizerRequest requestFor(const model::CompressorParams& stage) {
    optimizer::OptimizerRequest r;
    r.project.params = stage;
    r.project.gasMixture = naturalGasMixture();
    return r;
}

//! The request with every grid axis at `steps`.
inline optimizer::OptimizerRequest withSteps(optimizer::OptimizerRequest r, std::int64_t steps) {
    optimizer::SweepSettings& s = r.settings.sweep;
    s.gridLiftSteps = s.gridSpringSteps = s.gridMassSteps = s.gridPreloadSteps = s.gridBChSteps = steps;
    return r;
}

//! The sweep of the stage's own design at one end.
inline optimizer::SweepRequest ownSweep(const optimizer::OptimizerRequest& r, bool suction = true) {
    return optimizer::sweepRequestFor(r, {r.project.params.valveType, r.project.params.valveSubtype}, suction);
}

//! The candidate with its identifier cleared and "no score" (a score that is not a
//! number, which equals nothing) as infinity, for comparing runs.
inline model::OptimizationCandidate withoutId(model::OptimizationCandidate c) {
    c.id = util::Uuid{};
    if (std::isnan(c.score)) c.score = std::numeric_limits<double>::infinity();
    return c;
}

inline std::vector<model::OptimizationCandidate> withoutIds(std::vector<model::OptimizationCandidate> list) {
    for (auto& c : list) c = withoutId(c);
    return list;
}

}  // namespace hlm::test
