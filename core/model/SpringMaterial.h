#pragma once
// Material of the valve spring wire and its strength data.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

enum class SpringMaterial : std::uint8_t { SpringSteel = 0, HastelloyC276 };

inline constexpr std::array<SpringMaterial, 2> kAllSpringMaterials{SpringMaterial::SpringSteel,
                                                                   SpringMaterial::HastelloyC276};

//! Stored text: "Spring Steel", "Hastelloy C-276".
std::string_view rawValue(SpringMaterial material);
//! Exact, case-sensitive match with the stored texts.
std::optional<SpringMaterial> springMaterialFromRawValue(std::string_view text);
//! Display name: the stored text, in every interface language.
std::string_view localizedName(SpringMaterial material);

//! Tensile strength [MPa] for a wire diameter [mm]. Spring steel follows the
//! wire-size law 2211 / d^0.145 with d clamped to [1, 10] mm; Hastelloy C-276 is 950 MPa flat.
double tensileStrengthMPa(SpringMaterial material, double wireDiameterMm);
//! Shear modulus [Pa].
double shearModulusPa(SpringMaterial material);
//! Density [kg/m³].
double densityKgM3(SpringMaterial material);
//! Ultimate shear strength of the wire over its tensile strength: 0.67, Hastelloy C-276 0.65.
double ultimateShearRatio(SpringMaterial material);
//! Shear endurance strength of the wire over its tensile strength: 0.45, Hastelloy C-276 0.35.
double enduranceShearRatio(SpringMaterial material);

inline std::span<const SpringMaterial> allCases(std::type_identity<SpringMaterial>) { return kAllSpringMaterials; }
inline std::optional<SpringMaterial> fromRawValue(std::string_view text, std::type_identity<SpringMaterial>) {
    return springMaterialFromRawValue(text);
}

}  // namespace hlm::model
