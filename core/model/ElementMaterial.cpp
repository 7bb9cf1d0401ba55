/*
 * Decides which material figures apply to the moving valve element. The functions that depend on
 * the stage branch on hasStripElement, so material, modulus and density switch together between
 * the steel strip and the entered ring material.
 */
#include "core/model/ElementMaterial.h"

#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::model {

namespace {
// The strip solvers' modulus where none is entered [Pa].
constexpr double kStripFallbackYoungPa = 200e9;
// PV limits from here up stand for a material without a practical limit [MPa·m/s].
constexpr double kNoPracticalPvLimitMPaMs = 999.0;
}  // namespace

bool hasStripElement(const CompressorParams& params) { return family(params.valveType) == ValveFamily::Cantilever; }

bool elementTakesPreload(const CompressorParams& params) { return params.valveType != ValveType::Reed; }

RingMaterial elementMaterial(const CompressorParams& params) {
    return hasStripElement(params) ? RingMaterial::Steel : params.ringMaterial;
}

std::optional<RingMaterial> enteredMaterialNotModelled(const CompressorParams& params) {
    // A strip entered as steel compares equal here and is not reported; a strip entered as Peek
    // returns Peek.
    if (elementMaterial(params) == params.ringMaterial) return std::nullopt;
    return params.ringMaterial;
}

double elementYoungsModulusPa(const CompressorParams& params) {
    if (!hasStripElement(params)) return youngsModulusPa(params.ringMaterial);
    // The entry is in GPa, so 200.0 becomes 200e9 Pa; zero, a negative value or NaN fails the test
    // and takes the fallback.
    return params.reedYoungGPa > 0.0 ? params.reedYoungGPa * 1e9 : kStripFallbackYoungPa;
}

double elementDensityKgM3(const CompressorParams& params) {
    return hasStripElement(params) ? util::kSteelDensityKgM3 : densityKgM3(params.ringMaterial);
}

std::optional<double> practicalPvLimitMPaMs(RingMaterial material) {
    const double limit = pvLimitMPaMs(material);
    if (limit >= kNoPracticalPvLimitMPaMs) return std::nullopt;
    return limit;
}

}  // namespace hlm::model
