/*
 * Declares the enumerations with their case arrays and text conversions, then adapts them to the
 * generic code in EnumText.h. That code calls rawValue, localizedName, allCases and fromRawValue
 * by argument-dependent lookup, so these overloads must stay in the enumerations' own namespace.
 * The arrays serve both as the list of choices and as the search list for reading a text.
 */
#pragma once
// The three small enumerations of a stage's service description. Their stored
// text is also their display text in every language.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

enum class CylinderSetup : std::uint8_t { Horizontal = 0, Vertical, LShape, WShape, VShape };
enum class OperatingMode : std::uint8_t { Continuous = 0, Intermittent };
enum class CorrosionSeverity : std::uint8_t { None = 0, Mild, Severe };

// A new enumerator must be added here and the size raised. If it is left out, rawValue can still
// write its text, but reading that text back finds no match.
inline constexpr std::array<CylinderSetup, 5> kAllCylinderSetups{
    CylinderSetup::Horizontal, CylinderSetup::Vertical, CylinderSetup::LShape, CylinderSetup::WShape,
    CylinderSetup::VShape};
inline constexpr std::array<OperatingMode, 2> kAllOperatingModes{OperatingMode::Continuous,
                                                                 OperatingMode::Intermittent};
inline constexpr std::array<CorrosionSeverity, 3> kAllCorrosionSeverities{
    CorrosionSeverity::None, CorrosionSeverity::Mild, CorrosionSeverity::Severe};

//! "Horizontal", "Vertical", "L-shape", "W-shape", "V-shape".
std::string_view rawValue(CylinderSetup setup);
//! "Continuous", "Intermittent".
std::string_view rawValue(OperatingMode mode);
//! "None", "Mild", "Severe".
std::string_view rawValue(CorrosionSeverity severity);

//! Exact, case-sensitive matches with the stored texts.
std::optional<CylinderSetup> cylinderSetupFromRawValue(std::string_view text);
std::optional<OperatingMode> operatingModeFromRawValue(std::string_view text);
// "None" gives an optional that holds CorrosionSeverity::None, while an unknown text such as
// "mild" gives an empty optional; callers must keep the two apart.
std::optional<CorrosionSeverity> corrosionSeverityFromRawValue(std::string_view text);

//! Display names: the stored texts, untranslated.
inline std::string_view localizedName(CylinderSetup setup) { return rawValue(setup); }
inline std::string_view localizedName(OperatingMode mode) { return rawValue(mode); }
inline std::string_view localizedName(CorrosionSeverity severity) { return rawValue(severity); }

// The tag argument carries only the type, which lets overloads without an enumeration value be
// told apart. The span views an array of static lifetime, so it may be kept.
inline std::span<const CylinderSetup> allCases(std::type_identity<CylinderSetup>) { return kAllCylinderSetups; }
inline std::span<const OperatingMode> allCases(std::type_identity<OperatingMode>) { return kAllOperatingModes; }
inline std::span<const CorrosionSeverity> allCases(std::type_identity<CorrosionSeverity>) {
    return kAllCorrosionSeverities;
}
inline std::optional<CylinderSetup> fromRawValue(std::string_view text, std::type_identity<CylinderSetup>) {
    return cylinderSetupFromRawValue(text);
}
inline std::optional<OperatingMode> fromRawValue(std::string_view text, std::type_identity<OperatingMode>) {
    return operatingModeFromRawValue(text);
}
inline std::optional<CorrosionSeverity> fromRawValue(std::string_view text,
                                                     std::type_identity<CorrosionSeverity>) {
    return corrosionSeverityFromRawValue(text);
}

}  // namespace hlm::model
