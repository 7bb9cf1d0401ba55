#pragma once
// What the moving element of a valve type is called where the texts name it.
#include <string_view>

#include "core/model/ValveCatalogue.h"

namespace hlm::model {

//! What the Parameters editor calls the moving element's material: "Poppet
//! material" for the poppet family, "Plate material" for plates, else "Ring material".
std::string_view elementMaterialLabel(ValveType type);

}  // namespace hlm::model
