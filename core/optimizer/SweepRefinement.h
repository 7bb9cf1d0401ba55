#pragma once
// The last stage of a sweep: the collected candidates are put into a fixed
// order, the five best feasible designs (with none feasible, the five nearest
// misses) are refined by a Nelder–Mead search over lift, spring rate and preload, and the ten best feasible designs are
// rated for robustness under four off-design scenarios (half of the worst
// score loss is added to their score). Reed and feather sweeps stop after the
// fixed order.
#include <atomic>
#include <optional>
#include <span>
#include <vector>

#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/OptimizerRun.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/optimizer/SimplexEvaluation.h"
#include "core/optimizer/ValveTypeSweep.h"

namespace hlm::optimizer {

//! @name Constants of the refinement and the rating
//! @{
inline constexpr std::size_t kRefinementStarts = 5;
inline constexpr int kSimplexIterations = 60;
inline constexpr double kSimplexTolerance = 1e-5;       //!< worst minus best vertex value
inline constexpr double kRefinementImprovement = 1e-6;  //!< a refined design must beat its start by more
inline constexpr std::size_t kRobustnessRated = 10;
inline constexpr double kRobustnessWeight = 0.5;        //!< share of the spread added to the score
//! @}

//! Initial simplex edge of each refined variable.
struct RefinementSteps {
    double liftM = 0.0;
    double springNm = 0.0;
    double preloadN = 0.0;

    bool operator==(const RefinementSteps&) const = default;
};

//! What one refinement start gave.
struct RefinementOutcome {
    std::optional<model::OptimizationCandidate> refined;  //!< present when the search improved the start
    std::int64_t evaluations = 0;
    bool stopped = false;

    bool operator==(const RefinementOutcome&) const = default;
};

//! How a search evaluates the trial points of a step.
enum class TrialEvaluation {
    OneByOne,  //!< the reflection, then the expansion or contraction when the step needs it
    //! Reflection, expansion and contraction side by side: the same steps, one wait per step.
    //! Not while a sweep's grid is under way (RunMonitor), whose evaluations have every thread.
    Ahead,
};

//! The fixed order of a sweep's candidates: ascending liftInch, springKNm, ringMassG,
//! preloadN, bChMm (NaN after every number).
bool sweepOrderLess(const model::OptimizationCandidate& a, const model::OptimizationCandidate& b);

//! Sorts by sweepOrderLess; stable.
void sortSweepCandidates(std::vector<model::OptimizationCandidate>& candidates);

//! The grid's first spacing on each axis, or the fallback for a one-value axis.
RefinementSteps refinementSteps(const SweepAxes& axes);

//! The candidate's fifth variable in the sweep's unit: width [m], or seat angle [deg].
double candidateFifthVariable(const model::OptimizationCandidate& c, const SweepAxes& axes);

//! The penalised score of a rated design (not a strip's) in one off-design scenario, at its own lift.
double scenarioScore(const model::OptimizationCandidate& c, const RobustnessScenario& row, const SweepAxes& axes,
                     const SharedEvaluationInputs& inputs);

//! Rates `c` by its scores in the off-design scenarios: its spread is how much worse the worst
//! of them is than its own score (never below 0), and kRobustnessWeight of it is added to the score.
//! A scenario without a score (not a number) counts as infeasible: `c.score` + kInfeasiblePenalty.
//! Returns the spread.
double rateRobustness(model::OptimizationCandidate& c, std::span<const double> scenarioScores);

//! The Nelder–Mead search from one start. Checks `monitor` for a stop before each iteration.
//! `trials` changes only the threads used: the outcome and its evaluation count (of the
//! evaluations the search uses) are the same either way.
RefinementOutcome refineStart(const model::OptimizationCandidate& start, const SweepAxes& axes,
                              const RefinementSteps& steps, const SharedEvaluationInputs& inputs,
                              const RunMonitor& monitor, TrialEvaluation trials = TrialEvaluation::OneByOne);

//! Fixed order, refinement and robustness rating of a sweep's candidates; nullopt when stopped.
std::optional<std::vector<model::OptimizationCandidate>> refineAndRateCandidates(
    std::vector<model::OptimizationCandidate> candidates, const SweepAxes& axes, const SharedEvaluationInputs& inputs,
    RunMonitor& monitor);

//! A sweep's refinement and rating in parts that other work can run between: the starts
//! are chosen when it is made, each search runs on its own (on any thread, beside the
//! others), and finish() appends the refined designs and rates once every search has run.
class SweepRefinement {
public:
    //! `ordered` is in the fixed order (sortSweepCandidates); `axes` and `inputs` outlive it.
    SweepRefinement(std::vector<model::OptimizationCandidate> ordered, const SweepAxes& axes,
                    const SharedEvaluationInputs& inputs);

    //! One search per distinct start design.
    std::size_t searchCount() const { return m_searchStarts.size(); }
    //! Runs search `k` (each once); true for the call that ends the last search.
    bool search(std::size_t k, const RunMonitor& monitor);
    //! The list with the refined designs and the ratings; nullopt when stopped. Once, after every search.
    std::optional<std::vector<model::OptimizationCandidate>> finish(RunMonitor& monitor);

private:
    std::vector<model::OptimizationCandidate> m_list;
    const SweepAxes& m_axes;
    const SharedEvaluationInputs& m_inputs;
    RefinementSteps m_steps;
    std::vector<model::OptimizationCandidate> m_starts;
    std::vector<std::size_t> m_sameStart;     //!< each start's first start of the same design
    std::vector<std::size_t> m_searchStarts;  //!< the starts that search
    TrialEvaluation m_trials = TrialEvaluation::OneByOne;
    std::vector<RefinementOutcome> m_outcomes;  //!< one per start
    std::atomic<std::size_t> m_searchesLeft{0};
};

//! Refinement and robustness rating of candidates already in the fixed order (sortSweepCandidates).
//! The refined designs are appended, within the list's capacity when it has room for kRefinementStarts more.
std::optional<std::vector<model::OptimizationCandidate>> refineAndRateOrderedCandidates(
    std::vector<model::OptimizationCandidate> ordered, const SweepAxes& axes, const SharedEvaluationInputs& inputs,
    RunMonitor& monitor);

}  // namespace hlm::optimizer
