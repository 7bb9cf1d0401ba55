#pragma once
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
// Requests and helpers shared by the optimizer tests. Stages come from the
// common fixtures; `quick` ones use a coarse valve-motion grid so that whole
// sweeps stay fast (also under the sanitizers).
#include <vector>

#include "core/model/OptimizationCandidate.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/Fixtures.h"

namespace hlm::test {

//! The stage with 120 valve-motion steps per revolution instead of 720.
inline model::CompressorParams quick(model::CompressorParams p) {
    p.odeStepsPerRev = 120;
    return p;
}

//! The scoring inputs of a quiet flat ring at a pressure ratio of 4, every limit far away.
inline optimizer::ScoringInputs quietRing() {
    optimizer::ScoringInputs in;
    in.pSucBar = 10.0;
    in.pDisBar = 40.0;
    in.tSucC = 20.0;
    in.minOpenFraction = 1.0;
    in.liftM = 0.002;
    in.liftLoM = 0.001;
    in.liftHiM = 0.003;
    in.headEndValves = 1;
    in.springBuckling = analysis::SpringBucklingResult{.absolutelyStable = true, .pass = true};
    in.health = {20.0, 20.0, 20.0, 20.0, 20.0, 20.0, 25000.0};
    return in;
}

//! An optimizer request with the screen's defaults for `stage` and the natural-gas mixture.
inline optimizer::OptimizerRequest requestFor(const model::CompressorParams& stage) {
    optimizer::OptimizerRequest r;
    r.project.params = stage;
    r.project.gasMixture = naturalGasMixture();
    return r;
}

//! The shipped demo's third stage (7.22 → 17.9 bar) with four valves at every valve position
//! instead of two, and the demo's gas, its element swept around the entered one (0.75 N/mm,
//! 5 g, 1.4 N) at lifts of 0.95–1.06 mm: at 1.05 mm at both ends it passes every check of the
//! analysis (health 117.1), so its sweeps hold designs that pass every check the optimizer makes.
inline optimizer::OptimizerRequest demoStageThreeWithFourValves() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const model::HLMProject demo = model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
    optimizer::OptimizerRequest r;
    if (const model::CompressorParams* third = demo.stage(2)) r.project.params = quick(*third);
    model::CompressorParams& p = r.project.params;
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 4;
    r.project.gasMixture = demo.gasMixture;
    optimizer::SweepSettings& s = r.settings.sweep;
    s.liftMin = 0.95 / util::kMmPerInch;
    s.liftMax = 1.06 / util::kMmPerInch;
    s.springMin = 500.0;
    s.springMax = 1500.0;
    s.massMin = 3.0;
    s.massMax = 8.0;
    s.preloadMin = 1.0;
    s.preloadMax = 3.0;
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
