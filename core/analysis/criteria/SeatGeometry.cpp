#include "core/analysis/criteria/SeatGeometry.h"

#include <numbers>
#include <string>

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

std::optional<GasLoadedSeatArea> gasLoadedSeatArea(const model::CompressorParams& params) {
    const double od = params.seatOuterDiameter;
    if (!(od > 0.001)) return std::nullopt;
    const double id = params.seatInnerDiameterM;
    if (id > 0.001 && id < od)
        return GasLoadedSeatArea{
            .areaM2 = std::numbers::pi / 4.0 * (od * od - id * id),
            .label = "Annular seat  OD " + millimetres(od) + " / ID " + millimetres(id) + " mm",
        };
    return GasLoadedSeatArea{
        .areaM2 = std::numbers::pi / 4.0 * od * od,
        .label = "Seat disc  Ø" + millimetres(od) + " mm  (no seat ID entered)",
    };
}

}  // namespace hlm::analysis
