/*
 * These tests pin down the core's small helpers: text formatting, checked number conversion,
 * identifiers, dates, a shared value and a cache of recent results. Most compare a helper's answer
 * with a literal, often right at a bound where the answer changes. The cache tests instead count
 * how often the function that makes a result runs, since a hit and a fresh result would otherwise
 * look alike.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <tbb/parallel_for.h>

#include "core/util/Checked.h"
#include "core/util/Date.h"
#include "core/util/Format.h"
#include "core/util/RecentResults.h"
#include "core/util/SharedValue.h"
#include "core/util/Uuid.h"

namespace {

TEST(Format, IgnoresProcessLocale) {
    // A German C locale would print "3,5" through printf; the formatter must not.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the text the pointer
    // refers to.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(hlm::util::sprintf("%.1f bar", 3.5), "3.5 bar");
    // The double nearest 12.345 lies slightly above it, so two decimals give 12.35.
    EXPECT_EQ(hlm::util::sprintf("%d %s %.2f%%", 7, "x", 12.345), "7 x 12.35%");
    EXPECT_EQ(hlm::util::format("{:.3f}", 0.5), "0.500");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, WholeNumbersSetTheirThousandsApartByABlank) {
    // Rounding comes before grouping: 999.6 becomes 1000 and gains a blank, while 999.4 stays at
    // three digits. The minus sign does not count as a digit, so -999 gets no blank. The last
    // product overflows to infinity.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},           {999.4, "999"},         {999.6, "1 000"},      {8000.0, "8 000"},
        {24999.7, "25 000"},  {1234567.0, "1 234 567"}, {-1500.0, "-1 500"}, {-999.0, "-999"},
        {1e300 * 1e300, "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(hlm::util::groupedWhole(c.value), c.text) << c.value;
}

TEST(CheckedConversion, NonFiniteAndOutOfRangeTakeFallback) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double v; int expected; };
    // The fallback is -1. 2147483647 is the largest int and passes, one more falls back, and the
    // smallest int still passes. That one is written as a subtraction because 2147483648 itself
    // does not fit an int.
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {nan, -1}, {inf, -1}, {-inf, -1},
        {3e9, -1}, {-3e9, -1}, {2147483647.0, 2147483647}, {2147483648.0, -1}, {-2147483648.0, -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(hlm::util::truncToInt<int>(c.v, -1), c.expected) << c.v;
    // Halves round away from zero, on both sides of it.
    EXPECT_EQ(hlm::util::roundToInt<int>(2.5, 0), 3);
    EXPECT_EQ(hlm::util::roundToInt<int>(-2.5, 0), -3);
    // 1e19 is beyond the 64-bit signed range, which ends near 9.22e18.
    EXPECT_EQ(hlm::util::roundToInt<std::int64_t>(1e19, 5), 5);
    EXPECT_EQ(hlm::util::truncToInt<std::uint8_t>(-1.0, 9), 9);
    // The fraction is dropped before the bound matters: 255.5 still fits as 255, but 256 does not.
    EXPECT_EQ(hlm::util::truncToInt<std::uint8_t>(255.5, 9), 255);
    EXPECT_EQ(hlm::util::truncToInt<std::uint8_t>(256.0, 9), 9);
    // Here a value out of range moves to the nearer bound instead of a fallback.
    EXPECT_EQ(hlm::util::clampCount(25000, 60, 20000), 20000);
}

TEST(UuidText, UpperCaseWrittenEitherCaseRead) {
    const auto id = hlm::util::Uuid::random();
    const auto text = id.toString();
    // 32 hex digits and four hyphens. Index 14 follows groups of 8 and 4 digits with their
    // hyphens, and holds the version digit, 4 for a random identifier.
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4');
    for (char c : text) EXPECT_FALSE(c >= 'a' && c <= 'z');
    EXPECT_EQ(hlm::util::Uuid::parse(text), id);
    const auto lower = hlm::util::Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->toString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The hyphens are required, and G is no hex digit.
    EXPECT_FALSE(hlm::util::Uuid::parse("E621E1F8C36C495A93FC0C247A3E6E5F"));
    EXPECT_FALSE(hlm::util::Uuid::parse("G621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_NE(hlm::util::Uuid::random(), hlm::util::Uuid::random());
}

TEST(DateReference, SecondsSince2001) {
    // 978307200 is the Unix time of 1 January 2001, 00:00 UTC; the next line adds one day of 86400
    // s.
    EXPECT_DOUBLE_EQ(hlm::util::Date::fromUnix(978307200.0).secondsSince2001, 0.0);
    EXPECT_DOUBLE_EQ(hlm::util::Date{86400.0}.toUnix(), 978393600.0);
    EXPECT_GT(hlm::util::Date::now().secondsSince2001, 7e8);  // after 2023
}

}  // namespace

TEST(SharedValueRecord, ComparesByValueAndSharesOneCopy) {
    using Shared = hlm::util::SharedValue<std::vector<int>>;
    const Shared a(std::vector<int>{1, 2});
    const Shared copy = a;
    // Compares addresses, not contents: equal vectors in separate storage would fail here.
    EXPECT_EQ(&*copy, &*a);  // copies share, nothing is duplicated
    EXPECT_EQ(Shared(std::vector<int>{1, 2}), a);
    EXPECT_NE(Shared(std::vector<int>{3}), a);
    // A default-made value equals an empty one and can be dereferenced.
    EXPECT_EQ(Shared{}, Shared(std::vector<int>{}));
    EXPECT_TRUE(Shared{}->empty());
}

TEST(RecentResults, KeepsTheLastFewByTheirInputs) {
    // Room for two results, so a third key has to push one out.
    hlm::util::RecentResults<double, int, 2> recent;
    int made = 0;
    // Builds the function handed to get() for a key; it counts its runs, so `made` goes up only
    // when no kept result was found.
    const auto square = [&made](double x) {
        return [&made, x] {
            ++made;
            return static_cast<int>(x * x);
        };
    };
    EXPECT_EQ(*recent.get(3.0, square(3.0)), 9);
    EXPECT_EQ(*recent.get(3.0, square(3.0)), 9);
    EXPECT_EQ(made, 1);  // the second call found the first result
    recent.get(4.0, square(4.0));
    recent.get(3.0, square(3.0));  // 3 is now the most recent, 4 the oldest
    recent.get(5.0, square(5.0));  // full: 4 gives way
    EXPECT_EQ(made, 3);
    // This hit also makes 3 the most recent again, so making 4 anew below pushes out 5 and leaves
    // 3 and 4 kept.
    EXPECT_EQ(*recent.get(3.0, square(3.0)), 9);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(*recent.get(4.0, square(4.0)), 16);
    EXPECT_EQ(made, 4);

    // A key that never equals itself is made each time and never pushes out a kept result.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    recent.get(nan, [] { return 1; });
    recent.get(nan, [] { return 1; });
    // Had the NaN results taken places, 4 would have to be made again too and the count would end
    // at 2.
    made = 0;
    recent.get(4.0, square(4.0));
    recent.get(5.0, square(5.0));
    EXPECT_EQ(made, 1);  // 5 had given way to 4 above; 4 is still kept
}

TEST(RecentResults, MakesAResultOnceWhileManyAskForIt) {
    hlm::util::RecentResults<int, int, 2> recent;
    // Atomic, as the function could run on several threads at once if the cache let it.
    std::atomic<int> made{0};
    std::vector<std::shared_ptr<const int>> got(32);
    tbb::parallel_for(std::size_t{0}, got.size(), [&](std::size_t i) {
        // Each index writes its own slot, so the vector needs no lock.
        got[i] = recent.get(7, [&made] {
            ++made;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for all to ask meanwhile
            return 49;
        });
    });
    EXPECT_EQ(made.load(), 1);
    // Comparing shared pointers compares addresses: all 32 callers hold the same object, not
    // merely an equal 49.
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    EXPECT_EQ(*got[0], 49);
}
