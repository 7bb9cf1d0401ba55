#include "core/analysis/criteria/SeatGeometry.h"

#include <numbers>

#include "core/util/Format.h"

namespace hlm::analysis {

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
            .label = util::sprintf("Annular seat  OD %.0f / ID %.0f mm", od * 1000.0, id * 1000.0),
        };
    return GasLoadedSeatArea{
        .areaM2 = std::numbers::pi / 4.0 * od * od,
        .label = util::sprintf("Seat disc  Ø%.0f mm  (no seat ID entered)", od * 1000.0),
    };
}

}  // namespace hlm::analysis
