#pragma once
// Material of the moving valve element (ring, plate, strip or disc) and the
// property values the analysis reads from it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

enum class RingMaterial : std::uint8_t { Peek = 0, Nylon, PeekCF, Steel };

inline constexpr std::array<RingMaterial, 4> kAllRingMaterials{
    RingMaterial::Peek, RingMaterial::Nylon, RingMaterial::PeekCF, RingMaterial::Steel};

//! Stored text: "PEEK", "Nylon/PA", "PEEK-CF", "Steel".
std::string_view rawValue(RingMaterial material);
//! Exact, case-sensitive match with the stored texts ("Nylon" alone is none).
std::optional<RingMaterial> ringMaterialFromRawValue(std::string_view text);
//! Display name in the current interface language (read at every call).
std::string_view localizedName(RingMaterial material);

//! @name Property values
//! @{
//! Young's modulus [Pa].
double youngsModulusPa(RingMaterial material);
//! Density [kg/m³].
double densityKgM3(RingMaterial material);
//! Strength used for the allowable stress [Pa].
double strengthPa(RingMaterial material);
//! Safety factor dividing the strength for the allowable stress [-].
double impactSafetyFactor(RingMaterial material);
//! The element's allowable stress, strengthPa / impactSafetyFactor [MPa] (PEEK 53.3,
//! nylon 25.7, PEEK-CF 96, steel 400): the one allowance of the element's bending
//! under the valve drop, its ring bending, its impact and its thermal stress.
double allowableStressMPa(RingMaterial material);
//! Pressure-velocity limit [MPa·m/s]; steel's 999 stands for no practical limit.
double pvLimitMPaMs(RingMaterial material);
//! Linear thermal expansion coefficient [1/K].
double thermalExpansionPerK(RingMaterial material);
//! Poisson's ratio [-].
double poissonRatio(RingMaterial material);
//! Creep rate coefficient of the flow engine's creep estimate [1/MPa].
double creepRateCoefficient(RingMaterial material);
//! Temperature scale of the creep estimate's exponential growth [K].
double creepReferenceValue(RingMaterial material);
//! @}

inline std::span<const RingMaterial> allCases(std::type_identity<RingMaterial>) { return kAllRingMaterials; }
inline std::optional<RingMaterial> fromRawValue(std::string_view text, std::type_identity<RingMaterial>) {
    return ringMaterialFromRawValue(text);
}

}  // namespace hlm::model
