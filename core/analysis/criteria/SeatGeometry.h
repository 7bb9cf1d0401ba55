#pragma once
// Seat geometry that several criteria read the same way.
#include <cstdint>
#include <optional>
#include <string>

#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

//! Mean seat diameter (inner + outer) / 2 [m]. Inner is seatInnerDiameterM
//! (valveID when that is 1 mm or less), outer is seatOuterDiameter (valveOD
//! when 1 mm or less). Absent unless 1 mm < inner < outer; each criterion
//! names its own fallback.
std::optional<double> meanSeatDiameterM(const model::CompressorParams& params);

//! Which rule gave a gas-loaded seat area.
enum class SeatAreaRule { PoppetSeat, DoubleBeatSeat, AnnularSeat, SeatDisc };

//! The seat area the gas pushes open against the entered spring, and how it was formed.
struct GasLoadedSeatArea {
    double areaM2 = 0.0;         //!< [m²]
    double elementAreaM2 = 0.0;  //!< one element's share of it: a ring's part of the annulus, a poppet's own seat [m²]
    SeatAreaRule rule = SeatAreaRule::SeatDisc;
    double outerDiameterM = 0.0;  //!< the seat's outer diameter, a single seat's only diameter [m]
    double innerDiameterM = 0.0;  //!< the annulus's or the double-beat seat's inner diameter; 0 for a single one [m]

    bool operator==(const GasLoadedSeatArea&) const = default;
};

//! Which rule gave the area, with its diameters, in `language`: "Annular seat  OD 115 / ID 43.75 mm",
//! "Poppet seat  Ø30 mm  (per poppet)".
std::string seatAreaLabel(const GasLoadedSeatArea& area, l10n::AppLanguage language);

//! Why a force or stiffness that needs the seat area was not computed. The
//! cylinder bore or the valve body is no stand-in for the seat: either
//! overstates the gas force many times over.
inline constexpr const char* kNoSeatOuterDiameterReason = "not computed — enter the seat outer diameter";

//! Elements that share one valve seat: the rings, the poppets or the strips.
std::int64_t elementsPerSeat(const model::CompressorParams& params);

//! A poppet's own seat, the one its motion is solved on (PoppetValveSolver::seat): each
//! poppet carries its own spring, so its gas force is never worked on the valve's ring
//! seat. Otherwise the seat annulus π/4·(OD² − ID²) when 1 mm < ID < OD, else the seat
//! disc π/4·OD², shared by elementsPerSeat elements; absent without a seat outer
//! diameter above 1 mm.
std::optional<GasLoadedSeatArea> gasLoadedSeatArea(const model::CompressorParams& params);

}  // namespace hlm::analysis
