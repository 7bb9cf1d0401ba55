/*
 * Improves the best designs of a finished sweep by local search and then adds a robustness
 * surcharge to the scores. The constructor picks the starts and drops duplicates, search() fills
 * one outcome slot per distinct start, and finish() merges the outcomes into the list and rates
 * it. The searches share only read-only data, the monitor and an atomic counter, so they may run
 * in parallel, but finish() reads their slots without a lock and must come after all of them. Ties
 * are broken by fixed rules, so the choice of starts does not depend on thread timing.
 */
#include "core/optimizer/SweepRefinement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/DistinctDesigns.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using model::OptimizationCandidate;

namespace {


//! -1, 0 or 1 with NaN after every number.
int compareNumbers(double a, double b) {
    // Asking in both directions separates "equal" from "greater"; two values that scoreLess does
    // not order either way count as equal.
    if (scoreLess(a, b)) return -1;
    if (scoreLess(b, a)) return 1;
    return 0;
}

//! Lexicographic order over the first `fields` design variables.
bool designLess(const OptimizationCandidate& a, const OptimizationCandidate& b, std::size_t fields) {
    // The order of the keys is the sort priority, and both arrays must list the same fields. With
    // `fields` = 4 the last one, bChMm, is left out.
    const std::array<double, 5> ka{a.liftInch, a.springKNm, a.ringMassG, a.preloadN, a.bChMm};
    const std::array<double, 5> kb{b.liftInch, b.springKNm, b.ringMassG, b.preloadN, b.bChMm};
    for (std::size_t i = 0; i < fields && i < ka.size(); ++i) {
        const int c = compareNumbers(ka[i], kb[i]);
        if (c != 0) return c < 0;
    }
    return false;
}

// A search point: `x` holds the raw coordinates the simplex geometry works on, while the candidate
// in `scored` was evaluated at the limited ones, so the two can differ at a bound.
struct Vertex {
    SimplexVertex x{};
    ScoredVertex scored;
};

SimplexVertex along(const SimplexVertex& c, const SimplexVertex& x, double t) {
    return {c[0] + t * (x[0] - c[0]), c[1] + t * (x[1] - c[1]), c[2] + t * (x[2] - c[2])};
}

}  // namespace

bool sweepOrderLess(const OptimizationCandidate& a, const OptimizationCandidate& b) { return designLess(a, b, 5); }

void sortSweepCandidates(std::vector<OptimizationCandidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(), sweepOrderLess);
}

RefinementSteps refinementSteps(const SweepAxes& axes) {
    RefinementSteps s;
    // The fallbacks have a positive floor, so an axis with a single value still gives the simplex
    // an extent: a lift range of zero width steps by 1e-5 m.
    s.liftM = axes.liftCount >= 2 ? linspaceValue(axes.liftCount, axes.lift.lo, axes.lift.hi, 1) -
                                        linspaceValue(axes.liftCount, axes.lift.lo, axes.lift.hi, 0)
                                  : std::max(0.1 * (axes.lift.hi - axes.lift.lo), 1e-5);
    s.springNm = axes.springCount >= 2 ? linspaceValue(axes.springCount, axes.spring.lo, axes.spring.hi, 1) -
                                             linspaceValue(axes.springCount, axes.spring.lo, axes.spring.hi, 0)
                                       : std::max(0.1 * axes.spring.lo, 1.0);
    s.preloadN = axes.preloadCount >= 2 ? linspaceValue(axes.preloadCount, axes.preload.lo, axes.preload.hi, 1) -
                                              linspaceValue(axes.preloadCount, axes.preload.lo, axes.preload.hi, 0)
                                        : 1.0;
    return s;
}

// bChMm holds degrees when the sweep has a seat-angle axis and millimetres otherwise, so only the
// width is divided by 1000.
double candidateFifthVariable(const OptimizationCandidate& c, const SweepAxes& axes) {
    return axes.hasSeatAngleAxis ? c.bChMm : c.bChMm / 1000.0;
}

double scenarioScore(const OptimizationCandidate& c, const RobustnessScenario& row, const SweepAxes& axes,
                     const SharedEvaluationInputs& inputs) {
    // Candidates store inches and kN/mm-scale figures while a design point takes metres and N/m;
    // the conversions must match those of p0 in refineStart.
    const DesignPoint point{.liftM = c.liftInch * util::kMetresPerInch,
                            .spring = c.springKNm * 1000.0,
                            .mass = c.ringMassG,
                            .preloadN = c.preloadN,
                            .fifth = candidateFifthVariable(c, axes)};
    return penalisedScore(evaluateScenario(inputs, point, row));
}

double rateRobustness(OptimizationCandidate& c, std::span<const double> scenarioScores) {
    // Starting from the design's own score keeps the spread from going below 0 when every scenario
    // scores better.
    double worst = c.score;
    // A corner the evaluation gives no score (a valve that stays shut, no gas drawn) is the design
    // failing there: it counts as an infeasible corner, not as no corner at all.
    for (const double score : scenarioScores)
        worst = std::max(worst, std::isnan(score) ? c.score + kInfeasiblePenalty : score);
    // The spread has to be taken before the score is raised. A score of 0.40 with a worst scenario
    // of 0.46 gives a spread of 0.06 and a new score of 0.43.
    c.robustnessSpread = worst - c.score;
    c.score += kRobustnessWeight * c.robustnessSpread;
    return c.robustnessSpread;
}

RefinementOutcome refineStart(const OptimizationCandidate& start, const SweepAxes& axes, const RefinementSteps& steps,
                              const SharedEvaluationInputs& inputs, const RunMonitor& monitor, TrialEvaluation trials) {
    RefinementOutcome out;
    const double fifth = candidateFifthVariable(start, axes);
    double liftUpper = axes.lift.hi;
    // With a swept channel width above 1 mm the lift may not exceed that width: an axis up to 3 mm
    // and a width of 2 mm give an upper bound of 2 mm.
    if (axes.isChannelWidthSwept && fifth > 0.001) liftUpper = std::min(liftUpper, fifth);
    const SimplexLimits limits{.lift = {axes.lift.lo, liftUpper},
                               .spring = axes.spring,
                               .preload = axes.preload,
                               .massG = start.ringMassG,
                               .fifth = fifth};

    // Four vertices span the three variables: the start and one step along each axis. They are not
    // limited here, so a step past a bound is evaluated at the bound.
    const SimplexVertex p0{start.liftInch * util::kMetresPerInch, start.springKNm * 1000.0, start.preloadN};
    const std::array<SimplexVertex, 4> initial{
        p0,
        SimplexVertex{p0[0] + steps.liftM, p0[1], p0[2]},
        SimplexVertex{p0[0], p0[1] + steps.springNm, p0[2]},
        SimplexVertex{p0[0], p0[1], p0[2] + steps.preloadN},
    };
    // A search from a design that fails a check looks for the nearest miss, or a design that passes.
    const auto valued = [&start](ScoredVertex s) {
        // Applied to every evaluated vertex, so that all values compared within one search are on
        // the same scale.
        if (!start.isFeasible) s.value = nearMissScore(s.candidate);
        return s;
    };
    const std::vector<ScoredVertex> scored = evaluateSimplex(initial, limits, inputs);
    out.evaluations += 4;
    std::array<Vertex, 4> v;
    for (std::size_t i = 0; i < 4; ++i) v[i] = {initial[i], valued(scored[i])};

    for (int iteration = 0; iteration < kSimplexIterations; ++iteration) {
        // A stopped search leaves `refined` empty but still reports the evaluations made so far.
        if (monitor.stopRequested()) {
            out.stopped = true;
            return out;
        }
        // The steps below rely on this order: v[0] is the best vertex, v[2] the second worst and
        // v[3] the one to be replaced.
        std::stable_sort(v.begin(), v.end(),
                         [](const Vertex& a, const Vertex& b) { return scoreLess(a.scored.value, b.scored.value); });
        // A NaN difference fails this comparison, so vertices without a score do not end the
        // search as converged.
        if (v[3].scored.value - v[0].scored.value < kSimplexTolerance) break;

        SimplexVertex centroid{};
        // The worst vertex is left out: the centroid belongs to the face it is moved through.
        for (std::size_t k = 0; k < 3; ++k) centroid[k] = (v[0].x[k] + v[1].x[k] + v[2].x[k]) / 3.0;

        // Reflection, expansion and contraction of the worst vertex through the centroid.
        const std::array<SimplexVertex, 3> points{along(centroid, v[3].x, -1.0), along(centroid, v[3].x, -2.0),
                                                  along(centroid, v[3].x, 0.5)};
        // Ahead: the reflection is evaluated together with both trial points that may follow
        // it, so a step waits for one evaluation instead of two. Only the evaluations the
        // search uses are counted.
        const bool evaluateAhead = trials == TrialEvaluation::Ahead && !monitor.gridUnderWay();
        std::vector<ScoredVertex> ahead;
        if (evaluateAhead) ahead = evaluateSimplex(points, limits, inputs);
        // Call it at most once per k and step, because it moves the result out of `ahead`.
        // Counting here, not at the evaluation, keeps the count equal in both modes.
        const auto trial = [&](std::size_t k) {
            ++out.evaluations;
            return Vertex{points[k], valued(evaluateAhead ? std::move(ahead[k])
                                                          : evaluateRefinementPoint(points[k], limits, inputs))};
        };

        const Vertex reflected = trial(0);
        // A new best vertex suggests going further the same way; the reflection is kept unless the
        // expansion beats it.
        if (scoreLess(reflected.scored.value, v[0].scored.value)) {
            Vertex expanded = trial(1);
            v[3] = scoreLess(expanded.scored.value, reflected.scored.value) ? std::move(expanded) : reflected;
        } else if (scoreLess(reflected.scored.value, v[2].scored.value)) {
            v[3] = reflected;
        } else {
            // The contraction lies on the side of the old worst vertex and is taken even if the
            // reflection beat that vertex. It has to beat v[3], not the reflection.
            Vertex contracted = trial(2);
            if (scoreLess(contracted.scored.value, v[3].scored.value)) {
                v[3] = std::move(contracted);
            } else {
                // Shrink towards the best vertex: three independent designs, evaluated side by side.
                const std::array<SimplexVertex, 3> shrunk{along(v[0].x, v[1].x, 0.5), along(v[0].x, v[2].x, 0.5),
                                                          along(v[0].x, v[3].x, 0.5)};
                // The best vertex stays as it is, so its value needs no new evaluation and the
                // best result cannot be lost.
                std::vector<ScoredVertex> scoredShrunk = evaluateSimplex(shrunk, limits, inputs);
                out.evaluations += 3;
                for (std::size_t i = 1; i < 4; ++i) v[i] = {shrunk[i - 1], valued(std::move(scoredShrunk[i - 1]))};
            }
        }
    }

    // After the last permitted iteration the array is not sorted again, and a replaced v[3] may be
    // the best, so all four are compared.
    std::size_t best = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (scoreLess(v[i].scored.value, v[best].scored.value)) best = i;
    const OptimizationCandidate& c = v[best].scored.candidate;
    // A feasible start keeps only a feasible design; a near miss, any nearer one.
    if ((c.isFeasible || !start.isFeasible) &&
        scoreLess(nearMissScore(c), nearMissScore(start) - kRefinementImprovement))
        out.refined = c;
    return out;
}

std::optional<std::vector<OptimizationCandidate>> refineAndRateCandidates(std::vector<OptimizationCandidate> list,
                                                                          const SweepAxes& axes,
                                                                          const SharedEvaluationInputs& inputs,
                                                                          RunMonitor& monitor) {
    // The constructor breaks ties by list index, so the order must be fixed first for a repeatable
    // choice of starts.
    sortSweepCandidates(list);
    return refineAndRateOrderedCandidates(std::move(list), axes, inputs, monitor);
}

SweepRefinement::SweepRefinement(std::vector<OptimizationCandidate> ordered, const SweepAxes& axes,
                                 const SharedEvaluationInputs& inputs)
    : m_list(std::move(ordered)), m_axes(axes), m_inputs(inputs), m_steps(refinementSteps(axes)) {
    // Without starts searchCount() is 0, and finish() returns the list as it came.
    if (axes.isCantilever) return;

    // Refinement of the best feasible designs; the starts are independent searches. Only
    // the first few of thousands of feasible designs are wanted: their indices are ranked,
    // equal ones in list order. A sweep with no feasible design refines its nearest misses
    // (its scored designs in rank order), so that its first design is the closest it can get.
    std::vector<std::size_t> feasible;
    for (std::size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].isFeasible) feasible.push_back(i);
    // Designs without a score cannot be ranked and are passed over; if none has a score, there are
    // no starts at all.
    if (feasible.empty())
        for (std::size_t i = 0; i < m_list.size(); ++i)
            if (!std::isnan(m_list[i].score)) feasible.push_back(i);
    const std::size_t startCount = std::min(feasible.size(), kRefinementStarts);
    // partial_sort is not stable, so the index comes last as a tie-break; it makes the order total
    // and the chosen starts repeatable.
    std::partial_sort(feasible.begin(), feasible.begin() + static_cast<std::ptrdiff_t>(startCount), feasible.end(),
                      [this](std::size_t ia, std::size_t ib) {
                          const OptimizationCandidate& a = m_list[ia];
                          const OptimizationCandidate& b = m_list[ib];
                          if (candidateRankOrder(a, b)) return true;
                          if (candidateRankOrder(b, a)) return false;
                          if (designLess(a, b, 4)) return true;
                          if (designLess(b, a, 4)) return false;
                          return ia < ib;
                      });
    for (std::size_t k = 0; k < startCount; ++k) m_starts.push_back(m_list[feasible[k]]);
    // Starts that are copies of one design make the same search: it is made once.
    std::vector<DesignKey<6>> startKeys;
    // The score is part of this key, so equal designs with different scores are searched
    // separately.
    for (const OptimizationCandidate& c : m_starts)
        startKeys.push_back({c.liftInch, c.springKNm, c.ringMassG, c.preloadN, c.bChMm, c.score});
    // Each entry is the index of the first equal start: starts A, B, A give {0, 1, 0}, and only 0
    // and 1 are searched.
    m_sameStart = firstEqualKeys<6>(startKeys);
    for (std::size_t i = 0; i < m_starts.size(); ++i)
        if (m_sameStart[i] == i) m_searchStarts.push_back(i);
    m_outcomes.resize(m_starts.size());
    // Must be set before the first search() call, which counts it down.
    m_searchesLeft = m_searchStarts.size();
    // Trial points are evaluated ahead only where the searches leave threads idle: when every
    // search's three trial points find threads of their own.
    m_trials = 3 * m_searchStarts.size() <= static_cast<std::size_t>(tbb::this_task_arena::max_concurrency())
                   ? TrialEvaluation::Ahead
                   : TrialEvaluation::OneByOne;
}

// Writes only the slot of its own start. fetch_sub returns the count before the decrement, so with
// three searches the calls see 3, 2 and 1, and the one that sees 1 is the last. The
// acquire-release order lets that caller read the outcomes of the others.
bool SweepRefinement::search(std::size_t k, const RunMonitor& monitor) {
    const std::size_t i = m_searchStarts[k];
    m_outcomes[i] = refineStart(m_starts[i], m_axes, m_steps, m_inputs, monitor, m_trials);
    return m_searchesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

std::optional<std::vector<OptimizationCandidate>> SweepRefinement::finish(RunMonitor& monitor) {
    // The list is moved out on return, which is why finish() works only once.
    std::vector<OptimizationCandidate>& list = m_list;
    if (m_axes.isCantilever || list.empty()) return std::move(list);
    // Slots of duplicate starts were never filled and count 0 evaluations. A stopped search is
    // counted before the result is given up.
    for (const RefinementOutcome& o : m_outcomes) {
        monitor.countEvaluations(o.evaluations);
        if (o.stopped) return std::nullopt;
    }
    for (std::size_t i = 0; i < m_outcomes.size(); ++i) {
        // Copied, not moved: a later duplicate start reads the same outcome again.
        std::optional<OptimizationCandidate> refined = m_outcomes[m_sameStart[i]].refined;
        if (!refined) continue;
        // Without a new id, two entries of the list would share the one of the common outcome.
        if (m_sameStart[i] != i) refined->id = util::Uuid::random();
        list.push_back(std::move(*refined));
    }
    // Robustness rating of the best feasible designs, refined ones included.
    std::vector<std::size_t> rated;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].isFeasible) rated.push_back(i);
    // Near misses refined from a sweep without feasible designs stay in the list, but are not
    // rated.
    if (rated.empty()) return std::move(list);
    std::stable_sort(rated.begin(), rated.end(),
                     [&list](std::size_t a, std::size_t b) { return scoreLess(list[a].score, list[b].score); });
    rated.resize(std::min(rated.size(), kRobustnessRated));

    // A rated design that is a copy of an earlier one has its scenario results.
    std::vector<DesignKey<5>> ratedKeys;
    for (std::size_t i : rated) {
        const OptimizationCandidate& c = list[i];
        // Unlike the key of the starts this one has no score: the scenarios are computed from
        // these five variables alone.
        ratedKeys.push_back({c.liftInch, c.springKNm, c.ringMassG, c.preloadN, c.bChMm});
    }
    const std::vector<std::size_t> sameRated = firstEqualKeys<5>(ratedKeys);
    std::vector<std::size_t> ratedDesigns;
    for (std::size_t r = 0; r < rated.size(); ++r)
        if (sameRated[r] == r) ratedDesigns.push_back(r);

    constexpr std::size_t kScenarios = robustnessScenarios.size();
    std::vector<double> scenarioValues(rated.size() * kScenarios, 0.0);
    // The flat index covers distinct designs only and is mapped to the row of the rated design.
    // With ratedDesigns = {0, 2} and four scenarios, j = 5 gives k = 2 * 4 + 1 = 9, scenario 1 of
    // rated design 2.
    tbb::parallel_for(std::size_t{0}, ratedDesigns.size() * kScenarios, [&](std::size_t j) {
        if (monitor.stopRequested()) return;
        const std::size_t k = ratedDesigns[j / kScenarios] * kScenarios + j % kScenarios;
        scenarioValues[k] =
            scenarioScore(list[rated[k / kScenarios]], robustnessScenarios[k % kScenarios], m_axes, m_inputs);
    });
    // Tasks skipped by a stop leave 0.0 in their slots, so the values must not be used after one.
    if (monitor.stopRequested()) return std::nullopt;
    monitor.countEvaluations(static_cast<std::int64_t>(ratedDesigns.size() * kScenarios));
    // Duplicates take the row of their first equal design; a distinct design copies its row onto
    // itself.
    for (std::size_t r = 0; r < rated.size(); ++r)
        for (std::size_t s = 0; s < kScenarios; ++s)
            scenarioValues[r * kScenarios + s] = scenarioValues[sameRated[r] * kScenarios + s];

    double maxSpread = 0.0;
    for (std::size_t r = 0; r < rated.size(); ++r) {
        const double spread = rateRobustness(
            list[rated[r]], std::span<const double>(scenarioValues).subspan(r * kScenarios, kScenarios));
        // Rated designs have a spread of at least 0, so a negative one marks a design as not rated
        // below. With a worst spread of 0.08, each unrated feasible design gets 0.04 added.
        maxSpread = std::max(maxSpread, spread);
    }
    // Designs not rated carry the worst spread seen, so that rating does not make them look better.
    if (maxSpread > 0.0)
        for (OptimizationCandidate& c : list)
            if (c.isFeasible && c.robustnessSpread < 0.0) c.score += kRobustnessWeight * maxSpread;
    // The list is not sorted again: refined designs stand at the end, and the changed scores do
    // not move anything.
    return std::move(list);
}

std::optional<std::vector<OptimizationCandidate>> refineAndRateOrderedCandidates(std::vector<OptimizationCandidate> list,
                                                                                 const SweepAxes& axes,
                                                                                 const SharedEvaluationInputs& inputs,
                                                                                 RunMonitor& monitor) {
    SweepRefinement refinement(std::move(list), axes, inputs);
    // parallel_for returns only when every search has ended, which finish() requires; the return
    // value of search() is therefore not needed here.
    tbb::parallel_for(std::size_t{0}, refinement.searchCount(), [&](std::size_t k) { refinement.search(k, monitor); });
    return refinement.finish(monitor);
}

}  // namespace hlm::optimizer
