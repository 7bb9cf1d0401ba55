/*
 * Picks the material label by valve type, testing the poppet family before plates.
 */
#include "core/model/ElementNames.h"

namespace hlm::model {

std::string_view elementMaterialLabel(ValveType type) {
    if (isPoppetFamily(type)) return "Poppet material";
    if (type == ValveType::Plate) return "Plate material";
    return "Ring material";
}

}  // namespace hlm::model
