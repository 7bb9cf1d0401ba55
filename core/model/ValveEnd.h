#pragma once
// Which valve end of a cylinder a result or an optimizer design is for.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

enum class ValveEnd : std::uint8_t { Suction = 0, Discharge };

inline constexpr std::array<ValveEnd, 2> kAllValveEnds{ValveEnd::Suction, ValveEnd::Discharge};

//! "Suc" or "Dis".
std::string_view rawValue(ValveEnd end);
//! Exact, case-sensitive match of "Suc" or "Dis".
std::optional<ValveEnd> valveEndFromRawValue(std::string_view text);

inline std::span<const ValveEnd> allCases(std::type_identity<ValveEnd>) { return kAllValveEnds; }
inline std::optional<ValveEnd> fromRawValue(std::string_view text, std::type_identity<ValveEnd>) {
    return valveEndFromRawValue(text);
}

}  // namespace hlm::model
