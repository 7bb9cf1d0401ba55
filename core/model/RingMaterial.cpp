/*
 * Serves every property of a ring material from one constant table, so a material is fully
 * described by a single row. Each accessor goes through data(), which turns the enumerator into a
 * row index. Only the allowable stress is calculated, from two columns of the same row; the rest
 * is returned as stored. Nothing is cached or changed at run time, so calls may come in any order.
 */
#include "core/model/RingMaterial.h"

#include "core/l10n/Language.h"
#include "core/model/EnumText.h"

namespace hlm::model {

namespace {

// The rows below fill these fields by position, so swapping two of the doubles still compiles and
// silently exchanges two properties.
struct RingMaterialData {
    std::string_view raw;
    std::string_view en;
    std::string_view de;
    std::string_view ru;
    double youngsModulusPa;
    double densityKgM3;
    double strengthPa;
    double impactSafetyFactor;
    double pvLimitMPaMs;  // steel: 999 = no practical limit
    double thermalExpansionPerK;
    double poissonRatio;
    double creepRateCoefficient;  // 1/MPa
    double creepReferenceValueK;
};

// Row order must follow the enumerator numbers: PeekCF is 2 and therefore reads the third row.
constexpr std::array<RingMaterialData, 4> kData{{
    {"PEEK", "PEEK", "PEEK", "PEEK", 4.1e9, 1300.0, 160e6, 3.0, 0.06, 4.7e-5, 0.38, 2e-5, 60.0},
    {"Nylon/PA", "Nylon/PA", "Nylon/PA", "Нейлон/PA", 3.0e9, 1140.0, 90e6, 3.5, 0.02, 8e-5, 0.4, 8e-5, 30.0},
    {"PEEK-CF", "PEEK-CF", "PEEK-CF", "PEEK-CF", 1.0e10, 1410.0, 240e6, 2.5, 0.1, 2.6e-5, 0.4, 1e-5, 65.0},
    {"Steel", "Steel", "Stahl", "Сталь", 2.1e11, 7800.0, 800e6, 2.0, 999.0, 1.2e-5, 0.3, 1e-7, 100.0},
}};

// A stray out-of-range value reads as the first case rather than out of bounds.
constexpr const RingMaterialData& data(RingMaterial material) {
    const auto i = static_cast<std::size_t>(material);
    return kData[i < kData.size() ? i : 0];
}

}  // namespace

std::string_view rawValue(RingMaterial material) { return data(material).raw; }

std::optional<RingMaterial> ringMaterialFromRawValue(std::string_view text) {
    return model::matchRawValue<RingMaterial>(kAllRingMaterials, text);
}

std::string_view localizedName(RingMaterial material) {
    const RingMaterialData& d = data(material);
    return l10n::pick(d.en, d.de, d.ru);
}

double youngsModulusPa(RingMaterial material) { return data(material).youngsModulusPa; }
double densityKgM3(RingMaterial material) { return data(material).densityKgM3; }
double strengthPa(RingMaterial material) { return data(material).strengthPa; }
double impactSafetyFactor(RingMaterial material) { return data(material).impactSafetyFactor; }
// Dividing by 1e6 turns Pa into MPa: nylon gives 90e6 / 3.5 / 1e6 = 25.7.
double allowableStressMPa(RingMaterial material) { return strengthPa(material) / impactSafetyFactor(material) / 1e6; }
double pvLimitMPaMs(RingMaterial material) { return data(material).pvLimitMPaMs; }
double thermalExpansionPerK(RingMaterial material) { return data(material).thermalExpansionPerK; }
double poissonRatio(RingMaterial material) { return data(material).poissonRatio; }
double creepRateCoefficient(RingMaterial material) { return data(material).creepRateCoefficient; }
double creepReferenceValue(RingMaterial material) { return data(material).creepReferenceValueK; }

}  // namespace hlm::model
