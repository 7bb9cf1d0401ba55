#include "core/analysis/criteria/SeatGeometry.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "core/model/ValveCatalogue.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/util/Format.h"

namespace hlm::analysis {

namespace {

// A seat diameter in millimetres to the 0.01 mm it is entered at, without trailing zeros
// ("115", "43.75"), so the area can be worked again by hand from the label.
std::string millimetres(double metres) {
    std::string text = util::sprintf("%.2f", metres * 1000.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::optional<double> meanSeatDiameterM(const model::CompressorParams& params) {
    const double inner = params.seatInnerDiameterM > 0.001 ? params.seatInnerDiameterM : params.valveID;
    const double outer = params.seatOuterDiameter > 0.001 ? params.seatOuterDiameter : params.valveOD;
    if (inner > 0.001 && inner < outer) return (inner + outer) / 2.0;
    return std::nullopt;
}

std::int64_t elementsPerSeat(const model::CompressorParams& params) {
    if (model::isRingPlateFamily(params.valveType)) return std::max<std::int64_t>(params.nRings, 1);
    if (model::isPoppetFamily(params.valveType)) return std::max<std::int64_t>(params.nPoppetsPerValve, 1);
    return std::max<std::int64_t>(params.nStrips, 1);
}

std::optional<GasLoadedSeatArea> gasLoadedSeatArea(const model::CompressorParams& params) {
    if (model::isPoppetFamily(params.valveType)) {
        const physics::PoppetSeat seat = physics::PoppetValveSolver::seat(params);
        return GasLoadedSeatArea{
            .areaM2 = seat.areaM2,
            .elementAreaM2 = seat.areaM2,
            .label = seat.outerDiameterM > 0.0 ? "Double-beat seat  OD " + millimetres(seat.outerDiameterM) + " / ID " +
                                                     millimetres(seat.diameterM) + " mm  (per poppet)"
                                               : "Poppet seat  Ø" + millimetres(seat.diameterM) + " mm  (per poppet)",
        };
    }
    const double od = params.seatOuterDiameter;
    if (!(od > 0.001)) return std::nullopt;
    const double id = params.seatInnerDiameterM;
    const auto elements = static_cast<double>(elementsPerSeat(params));
    if (id > 0.001 && id < od) {
        const double annulusM2 = std::numbers::pi / 4.0 * (od * od - id * id);
        return GasLoadedSeatArea{
            .areaM2 = annulusM2,
            .elementAreaM2 = annulusM2 / elements,
            .label = "Annular seat  OD " + millimetres(od) + " / ID " + millimetres(id) + " mm",
        };
    }
    const double discM2 = std::numbers::pi / 4.0 * od * od;
    return GasLoadedSeatArea{
        .areaM2 = discM2,
        .elementAreaM2 = discM2 / elements,
        .label = "Seat disc  Ø" + millimetres(od) + " mm  (no seat ID entered)",
    };
}

}  // namespace hlm::analysis
