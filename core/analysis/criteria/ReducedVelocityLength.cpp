/*
 * Picks the length for the flutter check's reduced velocity, together with its symbol, from the
 * first valve dimension that applies.
 */
#include "core/analysis/criteria/ReducedVelocityLength.h"

#include <algorithm>

#include "core/model/CompressorParams.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::analysis {

ReducedVelocityLength reducedVelocityLength(const model::CompressorParams& params) {
    if (params.valveType == model::ValveType::Poppet || params.valveType == model::ValveType::MushroomDisc)
        return {std::max(params.valveID, physics::kPoppetMinSeatDiameterM), "d_seat"};
    if (params.seatChannelWidthM > 0.001) return {params.seatChannelWidthM, "b_ch"};
    if (params.ringWallThicknessM > 0.001) return {params.ringWallThicknessM, "t_wall"};
    // A lift below 3 mm counts as 3 mm, so a lift of 2 mm returns 0.003 m.
    return {std::max(0.003, std::max(params.liftInch * util::kMetresPerInch, 1e-6)), "h"};
}

}  // namespace hlm::analysis
