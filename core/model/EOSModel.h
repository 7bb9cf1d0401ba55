#pragma once
// Which equation of state a stage uses for its gas properties.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

//! Aga8 selects the Pitzer-type virial correlation named AGA-8; every other value Peng-Robinson.
enum class EOSModel : std::uint8_t { PengRobinson = 0, Aga8 };

inline constexpr std::array<EOSModel, 2> kAllEOSModels{EOSModel::PengRobinson, EOSModel::Aga8};

//! Stored text: "Peng-Robinson", "AGA-8".
std::string_view rawValue(EOSModel model);
//! Exact, case-sensitive match with the stored texts.
std::optional<EOSModel> eosModelFromRawValue(std::string_view text);
//! Display name in the current interface language (read at every call).
std::string_view localizedName(EOSModel model);

inline std::span<const EOSModel> allCases(std::type_identity<EOSModel>) { return kAllEOSModels; }
inline std::optional<EOSModel> fromRawValue(std::string_view text, std::type_identity<EOSModel>) {
    return eosModelFromRawValue(text);
}

}  // namespace hlm::model
