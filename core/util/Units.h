#pragma once
// Unit factors used across the core.

namespace hlm::util {

inline constexpr double kMetresPerInch = 0.0254;  //!< exact by definition

}  // namespace hlm::util
