/*
 * Pins the Sobol generator to known points, to its even filling of the unit interval and to its
 * refusals. A state comes from sobolDirectionNumbers and goes to sobolNextPoint, which advances
 * its counter, so a point depends on how many were drawn before it. Both calls return an optional
 * that is empty on refusal. The sequence starts after the all-zero point, which is why the first
 * draw is 0.5 in the tabulated cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/optimizer/SobolSequence.h"
#include "core/util/Checked.h"

using namespace hlm::optimizer;

namespace {
// A refused dimension count records a failure and gives an empty list, as `s &&` ends the loop
// before the state is used. Every draw is taken to succeed, so `count` must stay within what the
// counter has left.
std::vector<std::vector<double>> draw(int dimensions, int count) {
    std::optional<SobolState> s = sobolDirectionNumbers(dimensions);
    EXPECT_TRUE(s.has_value());
    std::vector<std::vector<double>> points;
    for (int i = 0; s && i < count; ++i) points.push_back(*sobolNextPoint(*s));
    return points;
}
}  // namespace

TEST(SobolSequence, OneDimensionIsVanDerCorputInGrayCodeOrder) {
    // Given edge case: 0.5, 0.75, 0.25, 0.375, 0.875, 0.625, 0.125.
    const std::array<double, 7> expected{0.5, 0.75, 0.25, 0.375, 0.875, 0.625, 0.125};
    const auto points = draw(1, 7);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(points[i].at(0), expected[i]) << "draw " << i;
}

TEST(SobolSequence, FiveDimensionsStartWithTheTabulatedPoints) {
    // Given points; the coordinates are exact binary fractions, so equality is exact.
    const std::vector<std::vector<double>> expected{{0.5, 0.5, 0.5, 0.5, 0.5},
                                                    {0.75, 0.25, 0.25, 0.25, 0.75},
                                                    {0.25, 0.75, 0.75, 0.75, 0.25},
                                                    {0.375, 0.375, 0.625, 0.875, 0.375}};
    EXPECT_EQ(draw(5, 4), expected);
}

TEST(SobolSequence, EachBlockOf256DrawsFillsEveryCellOfEveryCoordinateOnce) {
    // Draws 1 … 255 fill the cells [k/256, (k+1)/256) for k = 1 … 255 once each (the
    // all-zero point, never returned, stands for cell 0); draws 256 … 511 are the next
    // block and fill all 256 cells once each.
    const auto points = draw(6, 511);
    for (std::size_t d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        std::array<int, 256> firstBlock{};
        std::array<int, 256> secondBlock{};
        // Index 254 is draw 255, the last of the first block. Scaling by 256 is exact in binary: u
        // = 0.75 lands in cell 192, and u < 1 keeps the index at 255 or below.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double u = points[i][d];
            ASSERT_GE(u, 0.0);
            ASSERT_LT(u, 1.0);
            (i < 255 ? firstBlock : secondBlock)[hlm::util::truncToInt<std::size_t>(u * 256.0, 0)] += 1;
        }
        EXPECT_EQ(firstBlock[0], 0);
        for (std::size_t k = 1; k < 256; ++k) EXPECT_EQ(firstBlock[k], 1) << "cell " << k;
        for (std::size_t k = 0; k < 256; ++k) EXPECT_EQ(secondBlock[k], 1) << "cell " << k;
    }
}

TEST(SobolSequence, RefusesDimensionCountsOutsideTheTableAndAnExhaustedCounter) {
    // 0 and 7 lie just outside the accepted 1 … 6.
    for (int dims : {0, -1, 7, 100}) EXPECT_FALSE(sobolDirectionNumbers(dims).has_value()) << dims;
    for (int dims : {1, 6}) EXPECT_TRUE(sobolDirectionNumbers(dims).has_value()) << dims;

    SobolState s = *sobolDirectionNumbers(2);
    // Set directly, since drawing up to the last value would take over four billion calls.
    s.index = UINT32_MAX;
    const SobolState before = s;
    EXPECT_FALSE(sobolNextPoint(s).has_value());
    EXPECT_EQ(s, before);  // refused without wrapping the counter
}
