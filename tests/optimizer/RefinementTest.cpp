#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <set>
#include <tuple>

#include "OptimizerFixtures.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/optimizer/SimplexEvaluation.h"
#include "core/optimizer/SweepRefinement.h"

using namespace hlm::optimizer;
using hlm::model::CompressorParams;
using hlm::model::OptimizationCandidate;
using hlm::model::OptimizerSearchStrategy;
using hlm::test::quick;
using hlm::test::requestFor;
using hlm::test::withoutId;
using hlm::test::withoutIds;

namespace {

struct Sweep {
    SweepRequest request;
    SweepAxes axes;
    SharedEvaluationInputs inputs;
};

Sweep sweepOf(const CompressorParams& stage, std::int64_t steps = 1) {
    Sweep s;
    s.request = hlm::test::ownSweep(hlm::test::withSteps(requestFor(stage), steps));
    s.axes = sweepAxes(s.request);
    s.inputs = sweepSharedInputs(s.request, s.axes);
    return s;
}

// A sweep that holds designs passing every check, the element's included: the discharge end of
// demo stage 3 with four valves per end, around its own element, at four steps (128 of its 1,024
// points pass). The plate and ring fixtures' designs all fail one (the impact, Hertz pressure or timing).
Sweep feasibleSweep() {
    Sweep s;
    s.request = hlm::test::ownSweep(hlm::test::withSteps(hlm::test::demoStageThreeWithFourValves(), 4), false);
    s.axes = sweepAxes(s.request);
    s.inputs = sweepSharedInputs(s.request, s.axes);
    return s;
}

// The sweep's evaluated points in point order, before the last stage of the sweep.
std::vector<OptimizationCandidate> evaluatedPoints(const Sweep& s) {
    std::vector<OptimizationCandidate> out;
    for (const DesignPoint& p : sweepDesignPoints(s.axes, s.request.settings.strategy, s.request.isCurrentDesign))
        out.push_back(evaluateDesignPoint(p, s.inputs));
    return out;
}

OptimizationCandidate synthetic(double liftInch, double springKNm, double score, bool feasible) {
    OptimizationCandidate c;
    c.liftInch = liftInch;
    c.springKNm = springKNm;
    c.score = score;
    c.isFeasible = feasible;
    c.robustnessSpread = -1.0;
    return c;
}

RunMonitor idleMonitor() { return RunMonitor(OptimizerControl{}, 0); }

}  // namespace

TEST(SimplexEvaluation, LimitsEachVertexAndKeepsTheirOrder) {
    const Sweep s = sweepOf(quick(hlm::test::plateStage()));
    const SimplexLimits limits{.lift = {0.001, 0.003}, .spring = {2000.0, 8000.0}, .preload = {10.0, 100.0},
                               .massG = 50.0, .fifth = s.inputs.params.seatChannelWidthM};
    const std::vector<SimplexVertex> vertices{{0.0005, 1000.0, 5.0},   // below every lower limit
                                              {0.01, 9000.0, 500.0},   // above every upper limit
                                              {0.001, 2000.0, 10.0},   // the first one's limited design
                                              {0.002, 5000.0, 50.0}};
    const std::vector<ScoredVertex> scored = evaluateSimplex(vertices, limits, s.inputs);
    ASSERT_EQ(scored.size(), 4u);
    EXPECT_NEAR(scored[0].candidate.liftInch * 0.0254, 0.001, 1e-15);
    EXPECT_EQ(scored[0].candidate.springKNm, 2.0);
    EXPECT_EQ(scored[0].candidate.preloadN, 10.0);
    EXPECT_NEAR(scored[1].candidate.liftInch * 0.0254, 0.003, 1e-15);
    EXPECT_EQ(scored[1].candidate.springKNm, 8.0);
    EXPECT_EQ(scored[1].candidate.preloadN, 100.0);
    // Two vertices limited to the same design: the same value, candidates equal but for the id.
    EXPECT_EQ(scored[0].value, scored[2].value);
    EXPECT_EQ(withoutId(scored[0].candidate), withoutId(scored[2].candidate));
    EXPECT_NE(scored[0].candidate.id, scored[2].candidate.id);
    for (const ScoredVertex& v : scored) {
        EXPECT_EQ(v.value, v.candidate.isFeasible ? v.candidate.score : v.candidate.score + 10.0);
        EXPECT_EQ(v.candidate.ringMassG, 50.0);
        EXPECT_EQ(v.candidate.bChMm, limits.fifth * 1000.0);
        EXPECT_EQ(v.candidate.robustnessSpread, -1.0);
        // Each vertex alone gives the same as within the simplex.
        EXPECT_EQ(withoutId(v.candidate), withoutId(evaluateRefinementPoint(vertices[&v - scored.data()], limits,
                                                                            s.inputs).candidate));
    }
    EXPECT_TRUE(evaluateSimplex({}, limits, s.inputs).empty());

    // A lower limit above its upper limit gives the upper limit.
    SimplexLimits crossed = limits;
    crossed.preload = {100.0, 20.0};
    EXPECT_EQ(simplexDesignPoint({0.002, 5000.0, 50.0}, crossed).preloadN, 20.0);
}

TEST(RobustnessScenario, NominalRowIsThePlainEvaluationAndFactorsReachTheEvaluation) {
    const Sweep s = sweepOf(quick(hlm::test::plateStage()));
    const DesignPoint p{.liftM = 0.002, .spring = 6000.0, .mass = 50.0, .preloadN = 60.0,
                        .fifth = s.inputs.params.seatChannelWidthM};
    const OptimizationCandidate nominal = evaluateDesignPoint(p, s.inputs);
    EXPECT_EQ(withoutId(evaluateScenario(s.inputs, p, {})), withoutId(nominal));

    const OptimizationCandidate pulsed = evaluateScenario(s.inputs, p, {.puls = 1.1});
    EXPECT_NEAR(pulsed.pulsationFactor, 1.1 * s.inputs.pulsationFactor, 1e-12);
    EXPECT_EQ(pulsed.robustnessSpread, -1.0);

    // Suction −5 %, discharge +5 %: a higher pressure ratio loads the valve differently.
    const OptimizationCandidate squeezed = evaluateScenario(s.inputs, p, {.ps = 0.95, .pd = 1.05});
    EXPECT_NE(squeezed.valveLoss, nominal.valveLoss);
    EXPECT_EQ(squeezed.pulsationFactor, nominal.pulsationFactor);
}

TEST(RobustnessScenario, AFlowAreaCornerKeepsTheDesignsLiftAndMovesItsFlow) {
    // ±20 % is an uncertainty of the valves' effective flow area, not another lift: the checks of
    // the lift itself (φ, the durable lift) read the design's own, while the loss moves with the area.
    const Sweep s = sweepOf(quick(hlm::test::plateStage()));
    const DesignPoint p{.liftM = 0.002, .spring = 6000.0, .mass = 50.0, .preloadN = 60.0,
                        .fifth = s.inputs.params.seatChannelWidthM};
    const OptimizationCandidate nominal = evaluateDesignPoint(p, s.inputs);
    const OptimizationCandidate smaller = evaluateScenario(s.inputs, p, robustnessScenarios[0]);
    const OptimizationCandidate larger = evaluateScenario(s.inputs, p, robustnessScenarios[1]);
    for (const OptimizationCandidate* c : {&smaller, &larger}) {
        EXPECT_EQ(c->liftInch, nominal.liftInch);
        EXPECT_EQ(c->frenkelPhi, nominal.frenkelPhi);
        EXPECT_EQ(c->liftDurMaxMm, nominal.liftDurMaxMm);
        EXPECT_EQ(c->liftDurPass, nominal.liftDurPass);
    }
    EXPECT_GT(smaller.valveLoss, nominal.valveLoss);
    EXPECT_LT(larger.valveLoss, nominal.valveLoss);
}

TEST(RobustnessScenario, TheSpreadIsTheWorstCornerAboveTheDesignsOwnScore) {
    // Worked by hand: a design scoring 0.25 whose corners score 0.30, 0.20, 0.26 and 0.28 has the
    // spread 0.30 − 0.25 = 0.05 and the score 0.25 + 0.5 × 0.05 = 0.275; better corners count nothing.
    OptimizationCandidate flat = synthetic(0.08, 2.0, 0.25, true);
    EXPECT_NEAR(rateRobustness(flat, std::array{0.30, 0.20, 0.26, 0.28}), 0.05, 1e-12);
    EXPECT_NEAR(flat.robustnessSpread, 0.05, 1e-12);
    EXPECT_NEAR(flat.score, 0.275, 1e-12);
    OptimizationCandidate better = synthetic(0.08, 2.0, 0.25, true);
    EXPECT_EQ(rateRobustness(better, std::array{0.2, 0.1, 0.24, 0.25}), 0.0);
    EXPECT_EQ(better.score, 0.25);
    // A corner failing a check counts its score + 10 (10.3 − 0.25); one the evaluation cannot score
    // (a valve that stays shut) fails there too, and is not passed over as no corner at all.
    OptimizationCandidate flips = synthetic(0.08, 2.0, 0.25, true);
    EXPECT_NEAR(rateRobustness(flips, std::array{0.30, 10.3, 0.26, 0.28}), 10.05, 1e-12);
    OptimizationCandidate shut = synthetic(0.08, 2.0, 0.25, true);
    EXPECT_NEAR(rateRobustness(shut, std::array{0.30, std::numeric_limits<double>::quiet_NaN(), 0.26, 0.28}),
                kInfeasiblePenalty, 1e-12);
}

TEST(SweepRefinement, StepsOfOneValueAxes) {
    SweepAxes a;
    a.lift = {0.001, 0.006};
    a.spring = {4000.0, 9000.0};
    a.preload = {5.0, 200.0};
    // Given fallbacks: max(0.1 × (upper − lower), 1e-5) m, max(0.1 × lower, 1) N/m, 1 N.
    EXPECT_EQ(refinementSteps(a), (RefinementSteps{0.0005, 400.0, 1.0}));
    a.lift = {0.001, 0.001};
    a.spring = {5.0, 9.0};
    EXPECT_EQ(refinementSteps(a), (RefinementSteps{1e-5, 1.0, 1.0}));
    a.liftCount = 3;
    a.springCount = 5;
    a.preloadCount = 2;
    a.lift = {0.001, 0.003};
    EXPECT_EQ(refinementSteps(a), (RefinementSteps{0.001, 1.0, 195.0}));
}

TEST(SweepRefinement, WithoutFeasibleCandidatesTheNearestMissesAreSearched) {
    // Synthetic candidates, none feasible: they keep the fixed order, and the searches from them
    // append only designs nearer than the farthest start (a feasible one would be nearer still).
    // Nothing is rated: a miss has no score to rate.
    std::vector<OptimizationCandidate> list{synthetic(0.08, 2.0, 0.5, false), synthetic(0.04, 9.0, 0.2, false),
                                            synthetic(0.08, 1.0, 0.9, false), synthetic(0.04, 3.0, 0.1, false)};
    const Sweep s = sweepOf(quick(hlm::test::plateStage()));
    RunMonitor monitor = idleMonitor();
    const auto result = refineAndRateCandidates(list, s.axes, s.inputs, monitor);
    ASSERT_TRUE(result.has_value());
    ASSERT_GE(result->size(), 4u);
    EXPECT_EQ(std::vector(result->begin(), result->begin() + 4),
              (std::vector<OptimizationCandidate>{list[3], list[1], list[2], list[0]}));
    EXPECT_GT(monitor.evaluations(), 0) << "the nearest misses are searched";
    double farthest = 0.0;
    for (const OptimizationCandidate& c : list) farthest = std::max(farthest, nearMissScore(c));
    for (std::size_t i = 4; i < result->size(); ++i) {
        EXPECT_LT(nearMissScore((*result)[i]), farthest) << i;
        if (!(*result)[i].isFeasible) {
            EXPECT_EQ((*result)[i].robustnessSpread, -1.0) << i;
        }
    }
    EXPECT_TRUE(refineAndRateCandidates({}, s.axes, s.inputs, monitor)->empty());
}

TEST(SweepRefinement, ReedAndFeatherSweepsAreOnlyOrdered) {
    for (const CompressorParams& stage : {quick(hlm::test::reedStage()), quick(hlm::test::featherStage())}) {
        SCOPED_TRACE(hlm::model::rawValue(stage.valveType));
        const Sweep s = sweepOf(stage);
        std::vector<OptimizationCandidate> points = evaluatedPoints(s);
        std::reverse(points.begin(), points.end());
        for (OptimizationCandidate& c : points) c.isFeasible = true;  // would be refined and rated otherwise
        RunMonitor monitor = idleMonitor();
        const auto result = refineAndRateCandidates(points, s.axes, s.inputs, monitor);
        ASSERT_TRUE(result.has_value());
        std::vector<OptimizationCandidate> expected = points;
        sortSweepCandidates(expected);
        // A choked strip has no score, a NaN that equals nothing: compared as withoutIds writes it.
        EXPECT_EQ(hlm::test::withoutIds(*result), hlm::test::withoutIds(expected));
        EXPECT_EQ(monitor.evaluations(), 0);
    }
}

TEST(SweepRefinement, RefinedDesignsAreAppendedAndTheBestAreRated) {
    const Sweep s = feasibleSweep();
    std::vector<OptimizationCandidate> points = evaluatedPoints(s);
    std::shuffle(points.begin(), points.end(), std::mt19937{7});  // finish order must not matter
    std::vector<OptimizationCandidate> ordered = points;
    sortSweepCandidates(ordered);
    const auto feasibleCount = std::count_if(ordered.begin(), ordered.end(), [](auto& c) { return c.isFeasible; });
    ASSERT_GE(feasibleCount, 5) << "the sweep should give enough feasible designs";

    RunMonitor monitor = idleMonitor();
    const std::vector<OptimizationCandidate> result = *refineAndRateCandidates(points, s.axes, s.inputs, monitor);
    ASSERT_GE(result.size(), ordered.size());
    ASSERT_LE(result.size(), ordered.size() + kRefinementStarts);

    // Rated: the ten best feasible designs (refined ones included); score = base + 0.5 spread.
    std::vector<double> baseScores;
    for (std::size_t i = 0; i < result.size(); ++i)
        baseScores.push_back(i < ordered.size() ? ordered[i].score
                                                : result[i].score - 0.5 * std::max(result[i].robustnessSpread, 0.0));
    double maxSpread = 0.0;
    int rated = 0;
    std::set<std::tuple<double, double, double, double, double>> ratedDesigns;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const OptimizationCandidate& c = result[i];
        if (c.robustnessSpread >= 0.0)
            ratedDesigns.insert({c.liftInch, c.springKNm, c.ringMassG, c.preloadN, c.bChMm});
        if (i < ordered.size()) {
            OptimizationCandidate unscored = c;
            unscored.score = ordered[i].score;
            unscored.robustnessSpread = -1.0;
            EXPECT_EQ(withoutId(unscored), withoutId(ordered[i])) << "only score and spread change, position " << i;
        } else {
            EXPECT_TRUE(c.isFeasible) << "refined designs are feasible";
        }
        if (c.robustnessSpread >= 0.0) {
            ++rated;
            maxSpread = std::max(maxSpread, c.robustnessSpread);
            EXPECT_NEAR(c.score, baseScores[i] + 0.5 * c.robustnessSpread, 1e-12);
        }
    }
    EXPECT_EQ(rated, 10);
    double worstRatedBase = -1e300;
    double bestUnratedBase = 1e300;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const OptimizationCandidate& c = result[i];
        if (!c.isFeasible) {
            EXPECT_EQ(withoutId(c).score, withoutId(ordered[i]).score) << "a design without a score keeps none";
            continue;
        }
        if (c.robustnessSpread >= 0.0) {
            worstRatedBase = std::max(worstRatedBase, baseScores[i]);
        } else {
            // Unrated feasible designs carry half the largest spread seen.
            EXPECT_NEAR(c.score, ordered[i].score + 0.5 * maxSpread, 1e-12);
            bestUnratedBase = std::min(bestUnratedBase, ordered[i].score);
        }
    }
    EXPECT_LE(worstRatedBase, bestUnratedBase);
    // At least the initial simplices and four scenario runs per distinct rated design
    // (copies of one design share their runs).
    EXPECT_GT(monitor.evaluations(), static_cast<std::int64_t>(4 * ratedDesigns.size()));
}

TEST(SweepRefinement, SearchesRunInAnyOrderGiveTheListOfOneGo) {
    // The optimizer hands a sweep's searches to whichever threads are free, so they end in
    // any order; only the last one to end reports it, and the list is the same.
    const Sweep s = feasibleSweep();
    std::vector<OptimizationCandidate> ordered = evaluatedPoints(s);
    sortSweepCandidates(ordered);
    RunMonitor inOneGo = idleMonitor();
    const auto expected = refineAndRateOrderedCandidates(ordered, s.axes, s.inputs, inOneGo);
    ASSERT_TRUE(expected.has_value());

    RunMonitor monitor = idleMonitor();
    SweepRefinement refinement(ordered, s.axes, s.inputs);
    ASSERT_GE(refinement.searchCount(), 2u) << "one search alone has no order";
    for (std::size_t k = refinement.searchCount(); k-- > 0;)
        EXPECT_EQ(refinement.search(k, monitor), k == 0) << "search " << k;
    const auto result = refinement.finish(monitor);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(withoutIds(*result), withoutIds(*expected));
    EXPECT_EQ(monitor.evaluations(), inOneGo.evaluations());
}

TEST(SweepRefinement, EvaluatingTrialsAheadTakesTheSameSteps) {
    // Expansion and contraction evaluated beside every reflection: the search from the sweep's
    // stage's best design (some sixty evaluations) must take the same steps to the same
    // design, and count only the evaluations it uses.
    const Sweep s = feasibleSweep();
    std::vector<OptimizationCandidate> list = evaluatedPoints(s);
    const auto best = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return penalisedScore(a) < penalisedScore(b);
    });
    ASSERT_TRUE(best->isFeasible);
    const RunMonitor monitor = idleMonitor();
    const RefinementSteps steps = refinementSteps(s.axes);
    const RefinementOutcome oneByOne =
        refineStart(*best, s.axes, steps, s.inputs, monitor, TrialEvaluation::OneByOne);
    const RefinementOutcome ahead = refineStart(*best, s.axes, steps, s.inputs, monitor, TrialEvaluation::Ahead);
    ASSERT_TRUE(oneByOne.refined.has_value());
    ASSERT_TRUE(ahead.refined.has_value());
    EXPECT_GT(oneByOne.evaluations, 40) << "a search of many steps";
    EXPECT_EQ(ahead.evaluations, oneByOne.evaluations);
    EXPECT_EQ(withoutId(*ahead.refined), withoutId(*oneByOne.refined));
}

TEST(SweepRefinement, CopiesOfOneDesignAreSearchedAndRatedOnce) {
    // Five copies of the best design are the five starts: one search, and every copy
    // appends the refined design as a candidate of its own; the copies and their
    // refined designs are rated alike, from one set of scenario runs each.
    const Sweep s = feasibleSweep();
    std::vector<OptimizationCandidate> list = evaluatedPoints(s);
    sortSweepCandidates(list);
    const OptimizationCandidate* best = nullptr;
    for (const OptimizationCandidate& c : list)
        if (c.isFeasible && (!best || scoreLess(c.score, best->score))) best = &c;
    ASSERT_NE(best, nullptr);
    const OptimizationCandidate start = *best;
    RunMonitor alone = idleMonitor();
    const RefinementOutcome search = refineStart(start, s.axes, refinementSteps(s.axes), s.inputs, alone);
    ASSERT_TRUE(search.refined.has_value()) << "the ring stage's best grid design should be improved";
    // The grid may hold copies of its own (the mass axis can repeat a design): keep just the start.
    const auto sameDesign = [&start](const OptimizationCandidate& c) {
        return c.id != start.id && c.liftInch == start.liftInch && c.springKNm == start.springKNm &&
               c.ringMassG == start.ringMassG && c.preloadN == start.preloadN && c.bChMm == start.bChMm;
    };
    std::erase_if(list, sameDesign);
    for (int copy = 0; copy < 4; ++copy) {
        OptimizationCandidate c = start;
        c.id = hlm::util::Uuid::random();
        list.push_back(c);
    }

    RunMonitor monitor = idleMonitor();
    const std::vector<OptimizationCandidate> result = *refineAndRateCandidates(list, s.axes, s.inputs, monitor);
    ASSERT_EQ(result.size(), list.size() + 5);
    std::set<hlm::util::Uuid> ids;
    for (const OptimizationCandidate& c : result) ids.insert(c.id);
    EXPECT_EQ(ids.size(), result.size());
    const OptimizationCandidate refined = result[list.size()];
    EXPECT_EQ(std::tie(refined.liftInch, refined.springKNm, refined.preloadN),
              std::tie(search.refined->liftInch, search.refined->springKNm, search.refined->preloadN));
    for (std::size_t i = list.size(); i < result.size(); ++i) EXPECT_EQ(withoutId(result[i]), withoutId(refined));
    std::vector<OptimizationCandidate> copies;
    for (const OptimizationCandidate& c : result)
        if (c.liftInch == start.liftInch && c.springKNm == start.springKNm && c.ringMassG == start.ringMassG &&
            c.preloadN == start.preloadN && c.bChMm == start.bChMm)
            copies.push_back(withoutId(c));
    ASSERT_EQ(copies.size(), 5u);
    for (const OptimizationCandidate& c : copies) {
        EXPECT_EQ(c, copies.front());
        EXPECT_GE(c.robustnessSpread, 0.0);
    }
    // The ten rated are the five copies and the five refined designs: two designs of four scenarios.
    EXPECT_EQ(monitor.evaluations(), search.evaluations + 2 * 4);
}

TEST(SweepRefinement, CollapsedSimplexStopsBeforeItsFirstStep) {
    // With every bound collapsed, the four vertices are one design: values within 1e-5 at once.
    const Sweep s = sweepOf(quick(hlm::test::plateStage()));
    SweepAxes pinned = s.axes;
    pinned.lift = {0.002, 0.002};
    pinned.spring = {6000.0, 6000.0};
    pinned.preload = {60.0, 60.0};
    const DesignPoint p{.liftM = 0.002, .spring = 6000.0, .mass = 50.0, .preloadN = 60.0,
                        .fifth = s.inputs.params.seatChannelWidthM};
    OptimizationCandidate start = evaluateDesignPoint(p, s.inputs);
    start.isFeasible = true;
    RunMonitor monitor = idleMonitor();
    const RefinementOutcome same = refineStart(start, pinned, refinementSteps(pinned), s.inputs, monitor);
    EXPECT_EQ(same.evaluations, 4);
    EXPECT_FALSE(same.refined.has_value());  // not better than the start by more than 1e-6

    // A stop request ends the search before its first iteration.
    std::stop_source stop;
    stop.request_stop();
    const RunMonitor stopping(OptimizerControl{.stopToken = stop.get_token()}, 0);
    const RefinementOutcome stopped = refineStart(start, s.axes, refinementSteps(s.axes), s.inputs, stopping);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.refined.has_value());
}
