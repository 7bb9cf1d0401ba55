#pragma once
// Unit factors used across the core.

namespace hlm::util {

inline constexpr double kMetresPerInch = 0.0254;  //!< exact by definition
inline constexpr double kCelsiusOffsetK = 273.15;  //!< 0 °C in kelvin

}  // namespace hlm::util
