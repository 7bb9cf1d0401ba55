#include "core/physics/LossFlowArea.h"

namespace hlm::physics {

LossFlowArea lossFlowArea(model::ValveType type) {
    if (type == model::ValveType::Plate) return LossFlowArea::PlateCv;
    if (model::isPoppetFamily(type)) return LossFlowArea::PoppetSeat;
    return LossFlowArea::MeanDiameterCurtain;
}

std::string_view lossFlowAreaFormula(LossFlowArea area) {
    switch (area) {
        case LossFlowArea::PlateCv: return "A = π/4·D²·Cv";
        case LossFlowArea::PoppetSeat: return "A = n·π·h·sinθ·(ΣD − h·sinθ·cosθ)";
        case LossFlowArea::MeanDiameterCurtain: break;
    }
    return "A = π·h·ΣD_mean";
}

}  // namespace hlm::physics
