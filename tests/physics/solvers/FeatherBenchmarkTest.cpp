/*
 * Checks a benchmark lookup that picks the measured case nearest in speed and judges a predicted
 * delivery by its percentage error against that measurement.
 */
#include <gtest/gtest.h>

#include "core/physics/FeatherBenchmark.h"

namespace {

using hlm::physics::ABACB5900Benchmark;

TEST(FeatherBenchmark, ValidatePicksNearestCaseAndJudgesError) {
    // Expected errors worked by hand from the measured deliveries 7.85 and 11.86 L/s.
    struct Case {
        const char* name;
        double predicted, rpm;
        double expectedRpm, expectedError;
        bool passes;
    };
    // At 1599 rpm both cases are 364 away; at 1600 the distances are 365 and 363. The last two
    // rows bracket the pass limit from opposite sides of the measurement, so the error must come
    // out unsigned.
    const Case cases[] = {
        {"midpoint 1599 keeps the earlier case", 7.85, 1599, 1235, 0.0, true},
        {"1600 is nearer the second case", 11.86, 1600, 1963, 0.0, true},
        {"exact measurement passes", 7.85, 1235, 1235, 0.0, true},
        {"8.2 at 1235 is 4.46 % off and fails", 8.2, 1235, 1235, 0.35 / 7.85 * 100, false},
        {"12.0 at 2000 is 1.18 % off and passes", 12.0, 2000, 1963, 0.14 / 11.86 * 100, true},
        {"2.9 % passes", 7.85 * 1.029, 1235, 1235, 2.9, true},
        {"3.1 % fails", 7.85 * 0.969, 1235, 1235, 3.1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = ABACB5900Benchmark::validate(c.predicted, c.rpm);
        EXPECT_EQ(v.nearest.rpmTarget, c.expectedRpm);
        // A tolerance is needed because 7.85 * 1.029 need not give back exactly 2.9 in floating
        // point.
        EXPECT_NEAR(v.errorPercent, c.expectedError, 1e-9);
        EXPECT_EQ(v.passed, c.passes);
    }
    EXPECT_NEAR(ABACB5900Benchmark::validate(8.2, 1235).errorPercent, 4.46, 0.005);
    EXPECT_NEAR(ABACB5900Benchmark::validate(12.0, 2000).errorPercent, 1.18, 0.005);
}

TEST(FeatherBenchmark, CaseIdsAreStableAndDistinct) {
    const auto first = ABACB5900Benchmark::cases();
    const auto second = ABACB5900Benchmark::cases();
    // Fatal on a wrong size, since the checks below index both elements.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0].id, first[1].id);
    EXPECT_FALSE(first[0].id.isNil());
}

}  // namespace
