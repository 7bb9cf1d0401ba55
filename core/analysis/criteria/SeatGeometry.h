#pragma once
// Seat geometry that several criteria read the same way.
#include <optional>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! Mean seat diameter (inner + outer) / 2 [m]. Inner is seatInnerDiameterM
//! (valveID when that is 1 mm or less), outer is seatOuterDiameter (valveOD
//! when 1 mm or less). Absent unless 1 mm < inner < outer; each criterion
//! names its own fallback.
std::optional<double> meanSeatDiameterM(const model::CompressorParams& params);

}  // namespace hlm::analysis
