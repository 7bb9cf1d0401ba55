#include "core/analysis/criteria/SeatGeometry.h"

namespace hlm::analysis {

std::optional<double> meanSeatDiameterM(const model::CompressorParams& params) {
    const double inner = params.seatInnerDiameterM > 0.001 ? params.seatInnerDiameterM : params.valveID;
    const double outer = params.seatOuterDiameter > 0.001 ? params.seatOuterDiameter : params.valveOD;
    if (inner > 0.001 && inner < outer) return (inner + outer) / 2.0;
    return std::nullopt;
}

}  // namespace hlm::analysis
