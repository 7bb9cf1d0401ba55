#pragma once
// Numbers many tests write: one definition, so that the files of a test
// program can compile together.
#include <limits>
#include <numbers>

namespace hlm::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kPi = std::numbers::pi;

}  // namespace hlm::test
