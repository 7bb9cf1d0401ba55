// When no design passes, the list's first design is the nearest miss: designs
// that fail rank by how many limits they exceed, then by how far past them they
// are, and the sweep refines its nearest misses as it refines feasible designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "OptimizerFixtures.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/Numbers.h"

namespace hlm::optimizer {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;

using hlm::test::kNaN;

OptimizationCandidate miss(std::int64_t exceeded, double excess, double score) {
    OptimizationCandidate c;
    c.isFeasible = false;
    c.limitsExceeded = exceeded;
    c.limitExcess = excess;
    c.score = score;
    return c;
}

TEST(NearMissRanking, LimitMissCountsEachRatioPastItsLimitAndItsExcess) {
    struct Case {
        const char* name;
        std::vector<double> ratios;
        LimitMiss expected;
    };
    const Case cases[] = {
        {"within every limit, one exactly at it", {0.2, 1.0, 0.99}, {0, 0.0}},
        // 17.69 / 3.83 m/s = 4.619 (impact), 2874 / 2743 m/min = 1.0478 (gas velocity)
        {"two past: 3.619 + 0.0478", {17.69 / 3.83, 2874.0 / 2743.0, 0.5}, {2, 17.69 / 3.83 - 1.0 + 2874.0 / 2743.0 - 1.0}},
        {"a ratio that is not a number is one past by 1", {kNaN, 2.0}, {2, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LimitMiss m = limitMiss(c.ratios);
        EXPECT_EQ(m.exceeded, c.expected.exceeded);
        EXPECT_NEAR(m.excess, c.expected.excess, 1e-12);
    }
}

TEST(NearMissRanking, FewerChecksThenScoreThenSmallerExcessAndNoScoreLast) {
    OptimizationCandidate feasible = miss(0, 0.0, 0.9);
    feasible.isFeasible = true;
    // An infeasible design with no measured limit exceeded still fails one check (its timing, say).
    const OptimizationCandidate timingOnly = miss(0, 0.0, 0.8);
    const OptimizationCandidate oneFarOff = miss(1, 3.6, 0.1);
    const OptimizationCandidate oneNear = miss(1, 0.05, 0.7);
    const OptimizationCandidate oneNearBetterScore = miss(1, 0.05, 0.2);
    const OptimizationCandidate oneFurtherSameScore = miss(1, 0.5, 0.2);
    const OptimizationCandidate twoNear = miss(2, 0.01, 0.0);
    const OptimizationCandidate unscored = miss(0, 0.0, kNaN);
    std::vector<OptimizationCandidate> ranked{unscored,  twoNear,           oneFarOff, oneFurtherSameScore,
                                              oneNear,   timingOnly,        oneNearBetterScore, feasible};
    std::stable_sort(ranked.begin(), ranked.end(), candidateRankOrder);
    // One check failed by each of the next five, by score: excesses of different checks do not
    // compare, so the excess only parts equal scores (0.05 past before 0.5 past); two checks failed
    // after every single one.
    const std::vector<OptimizationCandidate> want{feasible, oneFarOff,  oneNearBetterScore, oneFurtherSameScore,
                                                  oneNear,  timingOnly, twoNear,            unscored};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(ranked[i].id, want[i].id) << i;

    // The search value keeps every feasible design ahead of every miss, and fewer misses ahead of more.
    EXPECT_LT(nearMissScore(feasible), nearMissScore(timingOnly));
    EXPECT_LT(nearMissScore(oneFarOff), nearMissScore(twoNear));
    EXPECT_NEAR(nearMissScore(oneFarOff), 0.1 + kInfeasiblePenalty + 3.6, 1e-12);
}

TEST(NearMissRanking, OnThePoppetFixtureTheClosestSuctionDesignShownCountsTheImpactAtBothEnds) {
    // The entered poppet hits its seat at some 17.7 m/s against a limit near 3.8 m/s; many swept
    // suction designs stay within it at their own end. Apply writes one element to both ends, so
    // the impact check is judged at both: a design within the limit at its own end that hits too
    // hard at the other still fails it, and the distance counts it.
    const model::CompressorParams stage = hlm::test::poppetStage();
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(hlm::test::requestFor(stage));
    ASSERT_TRUE(run.error.empty()) << run.error;
    const auto limitOf = [&](const OptimizationCandidate& c) {
        return analysis::impactVelocityLimitMs(c.valveType, c.recommendedMaterial, stage.pSucGauge, stage.pDisGauge);
    };
    std::vector<OptimizationCandidate> suction;
    for (const OptimizationCandidate& c : run.candidates)
        if (c.valveEnd == ValveEnd::Suction) suction.push_back(c);
    ASSERT_FALSE(suction.empty());
    const auto within = std::count_if(suction.begin(), suction.end(), [&](const OptimizationCandidate& c) {
        return analysis::impactWithinLimit(c.impactVelocityMs, limitOf(c));
    });
    ASSERT_GT(within, 0);
    const OptimizationCandidate& first = suction.front();
    for (const OptimizationCandidate& c : suction) {
        if (c.isFeasible || analysis::impactWithinLimit(c.impactVelocityMs, limitOf(c))) continue;
        EXPECT_GE(c.limitsExceeded, 1) << c.impactVelocityMs << " m/s against " << limitOf(c);
    }
    // And it is the nearest by the stated measure: no design fails fewer checks, or as few by less.
    for (const OptimizationCandidate& c : suction) EXPECT_FALSE(candidateRankOrder(c, first));
}

}  // namespace
}  // namespace hlm::optimizer
