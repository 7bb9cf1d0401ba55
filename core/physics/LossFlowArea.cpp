/*
 * Picks the flow area by valve type, words its formula and gives a poppet's seat bore. A type that
 * is neither plate nor poppet falls through to the curtain area.
 */
#include "core/physics/LossFlowArea.h"

#include <algorithm>

#include "core/physics/ValveFlowEngine.h"

namespace hlm::physics {

LossFlowArea lossFlowArea(model::ValveType type) {
    if (type == model::ValveType::Plate) return LossFlowArea::PlateCv;
    if (model::isPoppetFamily(type)) return LossFlowArea::PoppetSeat;
    return LossFlowArea::MeanDiameterCurtain;
}

std::string_view lossFlowAreaFormula(LossFlowArea area) {
    switch (area) {
        case LossFlowArea::PlateCv: return "A = π/4·D²·Cv";
        case LossFlowArea::PoppetSeat: return "A = min(n·π·h·sinθ·(ΣD − h·sinθ·cosθ), n·π/4·d²)";
        case LossFlowArea::MeanDiameterCurtain: break;
    }
    return "A = π·h·ΣD_mean";
}

double poppetSeatBoreM(const model::CompressorParams& params) {
    const double inner = std::max(params.valveID, kPoppetMinSeatDiameterM);
    // The outer seat must exceed the floored inner one by over 2 %: for 50 mm inside, 51 mm or
    // less outside still returns 50 mm.
    const bool doubleBeat = params.valveSubtype == model::ValveSubtype::DoubleBeat && params.valveOD > 1.02 * inner;
    return doubleBeat ? params.valveOD : inner;
}

}  // namespace hlm::physics
