#pragma once
// Seat geometry that several criteria read the same way.
#include <optional>
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! Mean seat diameter (inner + outer) / 2 [m]. Inner is seatInnerDiameterM
//! (valveID when that is 1 mm or less), outer is seatOuterDiameter (valveOD
//! when 1 mm or less). Absent unless 1 mm < inner < outer; each criterion
//! names its own fallback.
std::optional<double> meanSeatDiameterM(const model::CompressorParams& params);

//! The seat area the gas pushes the element open with, and how it was formed.
struct GasLoadedSeatArea {
    double areaM2 = 0.0;  //!< [m²]
    std::string label{};  //!< which rule gave the area, with its diameters

    bool operator==(const GasLoadedSeatArea&) const = default;
};

//! Why a force or stiffness that needs the seat area was not computed. The
//! cylinder bore or the valve body is no stand-in for the seat: either
//! overstates the gas force many times over.
inline constexpr const char* kNoSeatOuterDiameterReason = "not computed — enter the seat outer diameter";

//! The seat annulus π/4·(OD² − ID²) when 1 mm < ID < OD, else the seat disc
//! π/4·OD²; absent without a seat outer diameter above 1 mm.
std::optional<GasLoadedSeatArea> gasLoadedSeatArea(const model::CompressorParams& params);

}  // namespace hlm::analysis
