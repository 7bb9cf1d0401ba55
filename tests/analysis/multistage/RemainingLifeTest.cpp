/*
 * Checks how a run history of bounce risk, flutter risk and health score becomes an estimate of
 * remaining life in runs. With two or more runs a slope is fitted to each series, a worsening
 * slope is extended to its limit, and the nearest limit sets the overall life and the message.
 * With fewer runs only a verdict on the values comes back. The table tests walk through the
 * thresholds on both sides, and the later ones cover the ten-run window, non-finite input and the
 * split by stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/RemainingLife.h"

namespace hlm::analysis {
namespace {

// Matched character for character, so a change of wording in the estimator has to be repeated
// here.
constexpr const char* kLooksGood =
    "Valve condition looks good. Run analysis again after next inspection to build RUL trend.";
// Expected wherever two or more runs yield no life at all, whether the series are flat, improving
// or not finite. The dash is a long one, not a hyphen.
constexpr const char* kStable = "No degradation trend detected — valve condition stable";

// A slope needs two points, so the verdict comes from the values alone and the trends stay at
// exactly zero. Each sample reads bounce, flutter, health.
TEST(RULEstimator, FewerThanTwoRunsGiveOnlyAVerdict) {
    struct Case {
        const char* name;
        std::vector<RULSample> history;
        const char* message;
    };
    // The single-run warnings are strict: 0.5 and 60 themselves are unremarkable.
    const Case cases[] = {
        {"no run", {}, kLooksGood},
        {"risk and health exactly at the warning marks", {{0.5, 0.5, 60.0}}, kLooksGood},
        {"bounce above 0.5",
         {{0.51, 0.0, 110.0}},
         "⚠️ High risk detected — run analysis again after next inspection to build trend"},
        {"flutter above 0.5 outranks low health",
         {{0.0, 0.6, 10.0}},
         "⚠️ High risk detected — run analysis again after next inspection to build trend"},
        {"health below 60", {{0.1, 0.1, 59.9}}, "⚠️ Low health score — run analysis again to confirm trend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RULEstimate e = RULEstimator::estimate(c.history);
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.confidence, "Insufficient data");
        // Tests presence, not value: a life of 0 runs would also count as set and fail here.
        EXPECT_FALSE(e.bounceRUL || e.flutterRUL || e.healthRUL || e.overallRUL);
        EXPECT_EQ(e.trendBounce, 0.0);
        EXPECT_EQ(e.trendFlutter, 0.0);
        EXPECT_EQ(e.trendHealth, 0.0);
    }
}

// Both risks run up to a limit of 0.7 and health runs down to 50; the life is the remaining
// distance divided by the slope per run.
TEST(RULEstimator, TrendsExtrapolateToTheEarliestThreshold) {
    struct Case {
        const char* name;
        std::vector<RULSample> history;
        // An empty life means no worsening trend, which differs from 0.0, where the limit is
        // already passed.
        std::optional<double> bounce, flutter, health, overall;
        const char* message;
        const char* confidence;
    };
    // Below 3 runs the message rounds up past the life, so 2.99 reads 3 and 0 reads 1. From 3 runs
    // on it rounds down, so 9.9 reads 9.
    const Case cases[] = {
        // (0.7 − 0.4) / 0.2 = 1.5 runs, message count ⌊1.5 + 1⌋ = 2 (given edge case).
        {"bounce 0.2 then 0.4",
         {{0.2, 0.1, 100.0}, {0.4, 0.1, 100.0}},
         1.5, std::nullopt, std::nullopt, 1.5,
         "⚠️ Valve condition deteriorating rapidly — inspection recommended within 2 runs", "Low"},
        // Already past the limit: life 0, count 1.
        {"bounce past the limit and rising",
         {{0.6, 0.0, 100.0}, {0.8, 0.0, 100.0}},
         0.0, std::nullopt, std::nullopt, 0.0,
         "⚠️ Valve condition deteriorating rapidly — inspection recommended within 1 runs", "Low"},
        // Slope −5 per run: (90 − 50) / 5 = 8 runs (given edge case).
        {"health 100, 95, 90",
         {{0.0, 0.0, 100.0}, {0.0, 0.0, 95.0}, {0.0, 0.0, 90.0}},
         std::nullopt, std::nullopt, 8.0, 8.0,
         "Monitor closely — estimated 8 runs before maintenance threshold", "Low"},
        // Health falls 1 per run: 49 runs; flutter rises 0.01 per run from 0.2: 50 runs. The earlier governs.
        {"two trends, the earlier wins",
         {{0.0, 0.19, 100.0}, {0.0, 0.2, 99.0}},
         std::nullopt, 50.0, 49.0, 49.0,
         "Valve condition stable — estimated 49+ runs before attention needed", "Low"},
        {"flat and improving series",
         {{0.3, 0.3, 80.0}, {0.3, 0.2, 85.0}, {0.2, 0.2, 90.0}, {0.2, 0.1, 90.0}, {0.1, 0.1, 95.0}},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, kStable, "Medium"},
        // The message bands at R = 3 and R = 10 runs and just below each.
        {"health 90, 80: exactly 3 runs",
         {{0.0, 0.0, 90.0}, {0.0, 0.0, 80.0}},
         std::nullopt, std::nullopt, 3.0, 3.0,
         "Monitor closely — estimated 3 runs before maintenance threshold", "Low"},
        {"health 89.9, 79.9: 2.99 runs",
         {{0.0, 0.0, 89.9}, {0.0, 0.0, 79.9}},
         std::nullopt, std::nullopt, 2.99, 2.99,
         "⚠️ Valve condition deteriorating rapidly — inspection recommended within 3 runs", "Low"},
        {"health 61, 60: exactly 10 runs",
         {{0.0, 0.0, 61.0}, {0.0, 0.0, 60.0}},
         std::nullopt, std::nullopt, 10.0, 10.0,
         "Valve condition stable — estimated 10+ runs before attention needed", "Low"},
        {"health 61.01, 60: 9.9 runs",
         {{0.0, 0.0, 61.01}, {0.0, 0.0, 60.0}},
         std::nullopt, std::nullopt, 10.0 / 1.01, 10.0 / 1.01,
         "Monitor closely — estimated 9 runs before maintenance threshold", "Low"},
        // 0.001 per run is not a rise: the test is strict.
        {"slope of exactly 0.001",
         {{0.0, 0.0, 100.0}, {0.001, 0.0, 100.0}},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, kStable, "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RULEstimate e = RULEstimator::estimate(c.history);
        auto expectLife = [](const std::optional<double>& got, const std::optional<double>& want, const char* what) {
            SCOPED_TRACE(what);
            // The fatal check leaves only this lambda, so the remaining lives are still compared.
            // It also guards the dereference of the actual value below.
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                EXPECT_NEAR(*got, *want, 1e-9);
            }
        };
        expectLife(e.bounceRUL, c.bounce, "bounce");
        expectLife(e.flutterRUL, c.flutter, "flutter");
        expectLife(e.healthRUL, c.health, "health");
        expectLife(e.overallRUL, c.overall, "overall");
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.confidence, c.confidence);
    }
}

// The sign is kept as fitted: a negative health slope is the worsening one, while for the risks it
// is a positive one.
TEST(RULEstimator, HealthTrendIsSignedAsTheScoreMoves) {
    const std::vector<RULSample> falling{{0.0, 0.0, 100.0}, {0.0, 0.0, 95.0}, {0.0, 0.0, 90.0}};
    EXPECT_NEAR(RULEstimator::estimate(falling).trendHealth, -5.0, 1e-12);
    const std::vector<RULSample> rising{{0.0, 0.0, 90.0}, {0.0, 0.0, 95.0}, {0.0, 0.0, 100.0}};
    EXPECT_NEAR(RULEstimator::estimate(rising).trendHealth, 5.0, 1e-12);
}

TEST(RULEstimator, OnlyTheLastTenRunsEnterTheFit) {
    // Two early outliers, then ten runs rising 0.01 per run from 0 to 0.09.
    std::vector<RULSample> history{{0.9, 0.0, 100.0}, {0.9, 0.0, 100.0}};
    // Fitted over all twelve runs, the two outliers would turn the slope to about -0.054 and leave
    // no bounce life at all.
    for (int i = 0; i < 10; ++i) history.push_back({0.01 * i, 0.0, 100.0});
    const RULEstimate e = RULEstimator::estimate(history);
    EXPECT_NEAR(e.trendBounce, 0.01, 1e-12);
    ASSERT_TRUE(e.bounceRUL);
    // The distance is counted from the newest value, 0.09, which gives 61 runs.
    EXPECT_NEAR(*e.bounceRUL, (0.7 - 0.09) / 0.01, 1e-9);
    EXPECT_EQ(e.confidence, "High");  // judged on all twelve runs
}

TEST(RULEstimator, ConfidenceFollowsTheHistoryLength) {
    struct Case {
        std::size_t runs;
        const char* confidence;
    };
    // Pairs on either side of each step: 4 and 5, then 7 and 8.
    const Case cases[] = {{2, "Low"}, {4, "Low"}, {5, "Medium"}, {7, "Medium"}, {8, "High"}, {30, "High"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        // Identical runs keep every slope at zero, so confidence depends on the count and not on
        // whether a trend was found.
        const std::vector<RULSample> history(c.runs, RULSample{0.1, 0.1, 100.0});
        EXPECT_EQ(RULEstimator::estimate(history).confidence, c.confidence);
    }
}

TEST(RULEstimator, NonFiniteValuesGiveNoLife) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The bad bounce value sits between two good ones. Skipping it would leave a rise from 0.1 to
    // 0.3 and a life of 4 runs, so the empty result shows that the whole series is given up.
    const std::vector<RULSample> history{{0.1, 0.1, 100.0}, {nan, 0.1, 100.0}, {0.3, inf, 100.0}};
    const RULEstimate e = RULEstimator::estimate(history);
    EXPECT_FALSE(e.bounceRUL);
    EXPECT_FALSE(e.flutterRUL);
    EXPECT_FALSE(e.overallRUL);
    EXPECT_EQ(e.message, kStable);
}

TEST(RULEstimator, StageHistoryUsesOnlyThatStagesRuns) {
    // Stage 0 degrades; stage 1 runs, interleaved, are steady and much worse.
    std::vector<model::RunHistoryEntry> history;
    // Appends in call order, which is the order of the runs within each stage.
    auto add = [&](std::int64_t stage, double bounce, double health) {
        model::RunHistoryEntry e;
        e.stageIndex = stage;
        e.bounceRisk = bounce;
        e.flutterRisk = 0.1;
        e.healthScore = health;
        history.push_back(e);
    };
    add(0, 0.2, 100.0);
    add(1, 0.6, 55.0);
    add(0, 0.4, 100.0);
    add(1, 0.6, 55.0);

    // Mixing the stages would fit 0.2, 0.6, 0.4, 0.6, a slope of 0.1 and a life of 1 run instead
    // of 1.5.
    const std::optional<RULEstimate> first = RULEstimator::estimateForStage(history, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->bounceRUL);
    EXPECT_NEAR(*first->bounceRUL, 1.5, 1e-9);  // as for the two runs 0.2, 0.4 alone
    EXPECT_EQ(first->runCount, 2u);             // of the four recorded
    EXPECT_EQ(first->stageIndex, 0);            // the stage whose runs the tab lists
    EXPECT_EQ(RULEstimator::stageRuns(history, 0).size(), first->runCount);

    const std::optional<RULEstimate> second = RULEstimator::estimateForStage(history, 1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->overallRUL);
    // A bounce of 0.6 and a health of 55 would each raise a warning as a single run. With two runs
    // the slope decides, and it is flat.
    EXPECT_EQ(second->message, kStable);
    EXPECT_EQ(second->stageIndex, 1);

    EXPECT_FALSE(RULEstimator::estimateForStage(history, 2));  // no runs: no estimate
}

}  // namespace
}  // namespace hlm::analysis
