#pragma once
// The one way reals become integers. A C++ cast of NaN, infinity or an
// out-of-range value is undefined behaviour; here those take the fallback that
// the caller names.
#include <cmath>
#include <concepts>
#include <limits>

namespace hlm::util {

// Truncates toward zero like a cast, for finite values inside the range of I.
template <std::integral I>
constexpr I truncToInt(double value, I fallback) noexcept {
    if (!std::isfinite(value)) return fallback;
    const double t = std::trunc(value);
    // Compare against the exact power-of-two bounds of I, representable as double.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (t < lo || t >= hiExclusive) return fallback;
    return static_cast<I>(t);
}

// Rounds half away from zero, then converts as truncToInt does.
template <std::integral I>
constexpr I roundToInt(double value, I fallback) noexcept {
    if (!std::isfinite(value)) return fallback;
    return truncToInt<I>(std::round(value), fallback);
}

// Clamps an integer count read from a file or typed by a user into [lo, hi].
template <std::integral I>
constexpr I clampCount(I value, I lo, I hi) noexcept {
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace hlm::util
