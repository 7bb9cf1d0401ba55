#pragma once
// Points in time as the project file stores them: seconds since
// 2001-01-01 00:00:00 UTC (978307200 s after the Unix epoch).
#include <compare>

namespace hlm::util {

struct Date {
    static constexpr double kUnixOffset = 978307200.0;

    double secondsSince2001 = 0.0;

    static Date now();
    static constexpr Date fromUnix(double unixSeconds) { return Date{unixSeconds - kUnixOffset}; }
    constexpr double toUnix() const { return secondsSince2001 + kUnixOffset; }

    friend auto operator<=>(const Date&, const Date&) = default;
};

}  // namespace hlm::util
