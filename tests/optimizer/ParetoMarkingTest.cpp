/*
 * Checks how candidates are flagged as Pareto optimal and as the knee point, and how the ranking
 * treats infeasible and unscored ones. Small hand-built candidates pass through the Pareto marking
 * and then the knee marking, and each flag is read back as a list of bools in candidate order, to
 * compare with literal expectations. The ranking test skips the marking and sorts a pool with the
 * rank order alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/ParetoMarking.h"

using namespace hlm::optimizer;
using hlm::model::OptimizationCandidate;

namespace {
OptimizationCandidate cand(double loss, double bounce, double dynamics, bool feasible, double score = 0.0) {
    OptimizationCandidate c;
    c.normLoss = loss;
    c.normBounce = bounce;
    c.normDynamics = dynamics;
    c.isFeasible = feasible;
    c.score = score;
    return c;
}

// The order matters: the knee is picked among the candidates that the first step has marked Pareto
// optimal.
std::vector<OptimizationCandidate> markBoth(std::vector<OptimizationCandidate> list) {
    return markKneePoint(markParetoOptimal(std::move(list)));
}

std::vector<bool> paretoFlags(const std::vector<OptimizationCandidate>& l) {
    std::vector<bool> f;
    for (const auto& c : l) f.push_back(c.isParetoOptimal);
    return f;
}
std::vector<bool> kneeFlags(const std::vector<OptimizationCandidate>& l) {
    std::vector<bool> f;
    for (const auto& c : l) f.push_back(c.isKneePoint);
    return f;
}
}  // namespace

TEST(ParetoMarking, GivenExamples) {
    // Lists are already in ranked order; expectations are the given edge cases.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both expected lists hold one entry per candidate, by position. In "B dominates A" the two
    // tie on loss and dynamics, so the lower bounce (0.4 against 0.5) decides. The infeasible C,
    // with zeros throughout, would dominate if it counted.
    struct Case {
        const char* name;
        std::vector<OptimizationCandidate> list;
        std::vector<bool> pareto;
        std::vector<bool> knee;
    } const cases[] = {
        {"empty", {}, {}, {}},
        {"no feasible candidate", {cand(0.1, 0.1, 0.1, false), cand(0.2, 0.2, 0.2, false)}, {false, false}, {false, false}},
        {"one feasible", {cand(0.5, 0.5, 0.5, true)}, {true}, {true}},
        {"identical objectives: both optimal, the first is the knee",
         {cand(0.3, 0.3, 0.3, true), cand(0.3, 0.3, 0.3, true)}, {true, true}, {true, false}},
        {"B dominates A", {cand(0.2, 0.5, 0.5, true), cand(0.2, 0.4, 0.5, true)}, {false, true}, {false, true}},
        {"equal distances: the first in ranked order is the knee",
         {cand(0.9, 0.1, 0.5, true), cand(0.1, 0.9, 0.5, true)}, {true, true}, {true, false}},
        {"infeasible C does not count", {cand(1, 1, 1, true), cand(0, 0, 0, false)}, {true, false}, {true, false}},
        {"a NaN objective neither dominates nor wins the knee",
         {cand(nan, 0.0, 0.0, true), cand(0.5, 0.5, 0.5, true), cand(0.2, 0.9, 0.9, true)},
         {true, true, true}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is passed by value, so c.list stays unmarked for the comparison below.
        const auto marked = markBoth(c.list);
        EXPECT_EQ(paretoFlags(marked), c.pareto);
        EXPECT_EQ(kneeFlags(marked), c.knee);
        // Nothing but the two flags changes, and the order is kept.
        ASSERT_EQ(marked.size(), c.list.size());
        for (std::size_t i = 0; i < marked.size(); ++i) {
            // The skipped candidate still has its two flags checked above.
            if (std::isnan(c.list[i].normLoss)) continue;  // NaN never compares equal
            OptimizationCandidate unmarked = marked[i];
            unmarked.isParetoOptimal = false;
            unmarked.isKneePoint = false;
            EXPECT_EQ(unmarked, c.list[i]);
        }
    }
}

TEST(ParetoMarking, KneeIsNearestToTheIdealPointOverTheParetoSet) {
    // Three mutually non-dominated designs; normalised over the set, the middle one's
    // squared distance is 0.25 + 0.25 + 0 = 0.5 against 1 for both ends (worked by hand).
    auto marked = markBoth({cand(0.0, 1.0, 0.2, true, 0.1), cand(0.5, 0.5, 0.2, true, 0.2),
                            cand(1.0, 0.0, 0.2, true, 0.3), cand(0.6, 0.6, 0.3, true, 0.4)});
    // The fourth design is worse than the second in all three objectives (0.6, 0.6, 0.3 against
    // 0.5, 0.5, 0.2), so it drops out.
    EXPECT_EQ(paretoFlags(marked), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(kneeFlags(marked), (std::vector<bool>{false, true, false, false}));
}

TEST(CandidateRanking, FeasibleFirstThenScoreWithTiesInPoolOrder) {
    std::vector<OptimizationCandidate> pool{cand(0, 0, 0, false, 0.01), cand(0, 0, 0, true, 0.5),
                                            cand(0, 0, 0, true, 0.2), cand(0, 0, 0, true, 0.5),
                                            cand(0, 0, 0, true, std::numeric_limits<double>::quiet_NaN())};
    pool[1].bounceCount = 1;  // tags to follow the two equal scores
    pool[3].bounceCount = 2;
    std::vector<OptimizationCandidate> ranked = pool;
    // Stability keeps the two feasible candidates scoring 0.5 in pool order, which the tags 1 and
    // 2 then show.
    std::stable_sort(ranked.begin(), ranked.end(), candidateRankOrder);
    EXPECT_EQ(ranked[0].score, 0.2);
    EXPECT_EQ(ranked[1].bounceCount, 1);
    EXPECT_EQ(ranked[2].bounceCount, 2);
    EXPECT_TRUE(std::isnan(ranked[3].score));  // a NaN score ranks after every number
    // The infeasible candidate has the lowest score of all, 0.01, yet comes last, even after the
    // feasible one without a score.
    EXPECT_FALSE(ranked[4].isFeasible);
    // The pool itself was not sorted, so its indices still hold: the infeasible 0.01 gains 10,
    // while the feasible 0.5 is unchanged.
    EXPECT_EQ(penalisedScore(pool[0]), 10.01);
    EXPECT_EQ(penalisedScore(pool[1]), 0.5);
}
