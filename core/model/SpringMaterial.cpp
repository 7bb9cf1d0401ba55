/*
 * Answers each question about a spring wire material with a two-way choice. Hastelloy C-276 is
 * tested by name and whatever else arrives gets the spring steel answer, so a further enumerator
 * would pass as spring steel until every function here is extended. Only the tensile strength
 * depends on the wire diameter.
 */
#include "core/model/SpringMaterial.h"
#include "core/util/Units.h"
#include "core/model/EnumText.h"

#include <cmath>

namespace hlm::model {

std::string_view rawValue(SpringMaterial material) {
    return material == SpringMaterial::HastelloyC276 ? "Hastelloy C-276" : "Spring Steel";
}

std::optional<SpringMaterial> springMaterialFromRawValue(std::string_view text) {
    return model::matchRawValue<SpringMaterial>(kAllSpringMaterials, text);
}

std::string_view localizedName(SpringMaterial material) { return rawValue(material); }

double tensileStrengthMPa(SpringMaterial material, double wireDiameterMm) {
    if (material == SpringMaterial::HastelloyC276) return 950.0;
    // Wire-size law of spring steel, only trusted between 1 and 10 mm; a
    // not-a-number diameter takes the 1 mm end like any diameter below it.
    const double dc = wireDiameterMm > 10.0 ? 10.0 : (wireDiameterMm >= 1.0 ? wireDiameterMm : 1.0);
    // The strength falls as the wire gets thicker: 2211 MPa at 1 mm, about 1751 at 5 mm and about
    // 1583 at 10 mm, which also holds for thicker wire.
    return 2211.0 / std::pow(dc, 0.145);
}

double shearModulusPa(SpringMaterial material) {
    return material == SpringMaterial::HastelloyC276 ? 76.0e9 : 79.3e9;
}

double densityKgM3(SpringMaterial material) { return material == SpringMaterial::HastelloyC276 ? 8890.0 : util::kSteelDensityKgM3; }

double ultimateShearRatio(SpringMaterial material) {
    return material == SpringMaterial::HastelloyC276 ? 0.65 : 0.67;
}

double enduranceShearRatio(SpringMaterial material) {
    return material == SpringMaterial::HastelloyC276 ? 0.35 : 0.45;
}

}  // namespace hlm::model
