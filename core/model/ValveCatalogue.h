#pragma once
// The fixed vocabulary of valve designs: eight types, 35 subtypes, the three
// families and the four valve-motion solver kinds, with stored texts, display
// names in the three interface languages, allowed-subtype lists and
// descriptions. Pure constant data; every function is cheap and thread-safe.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

//! Valve type; the numeric value indexes every per-type table.
enum class ValveType : std::uint8_t {
    FlatRing = 0,
    Poppet,
    Plate,
    RingSegment,
    Channel,
    MushroomDisc,
    Reed,
    Feather,
};

//! Valve subtype, in declaration order (grouped by type, CpiRS among the flat rings).
enum class ValveSubtype : std::uint8_t {
    Single = 0,
    DualRing,
    DamperPlate,
    AngleSeat,
    RadiusedRing,
    MultiRadiusedRing,
    CpiRS,
    ProfiledTaperedSeat,
    SegmentStandard,
    Segment2,
    Segment3,
    SegmentDamped,
    RadiusedSegment,
    FlatPlate,
    SlottedPlate,
    MultiPlate,
    CfrpPlate,
    Conical,
    Spherical,
    GuidedStem,
    DoubleBeat,
    DiscStandard,
    NozzleDisc,
    SnapDisc,
    StripStandard,
    SpringStrip,
    ProfiledStrip,
    DoubleDeck,
    Cantilever,
    BiLeaf,
    AnnularReed,
    PreStressed,
    FeatherStandard,
    FeatherDoubleSided,
    FeatherMultiStrip,
};

//! Mechanical family of a valve type; derived only, never stored.
enum class ValveFamily : std::uint8_t { RingPlate = 0, Poppet, Cantilever };

//! Which valve-motion solver serves a valve type; derived only, never stored.
enum class DynamicsSolverKind : std::uint8_t { Rk4RingPlate = 0, Poppet, Reed, Feather };

inline constexpr std::size_t kValveTypeCount = 8;
inline constexpr std::size_t kValveSubtypeCount = 35;

inline constexpr std::array<ValveType, kValveTypeCount> kAllValveTypes{
    ValveType::FlatRing, ValveType::Poppet,       ValveType::Plate, ValveType::RingSegment,
    ValveType::Channel,  ValveType::MushroomDisc, ValveType::Reed,  ValveType::Feather,
};

//! The 35 subtypes in declaration order.
inline constexpr std::array<ValveSubtype, kValveSubtypeCount> kAllValveSubtypes = [] {
    std::array<ValveSubtype, kValveSubtypeCount> all{};
    for (std::size_t i = 0; i < kValveSubtypeCount; ++i) all[i] = static_cast<ValveSubtype>(i);
    return all;
}();

// ---- ValveType ----

//! Stored text of the project file ("Flat Ring", "Poppet", ...).
std::string_view rawValue(ValveType type);
//! Exact, case-sensitive match with the eight stored texts; the display name "Ring" is not one.
std::optional<ValveType> valveTypeFromRawValue(std::string_view text);
//! Display name in the current interface language (read at every call).
std::string_view localizedName(ValveType type);
//! Subtypes a picker offers for the type, in offering order; the first is the default.
std::span<const ValveSubtype> allowedSubtypes(ValveType type);
//! First entry of allowedSubtypes.
ValveSubtype defaultSubtype(ValveType type);
ValveFamily family(ValveType type);
DynamicsSolverKind solverKind(ValveType type);
//! True for every type not served by the ring/plate integrator.
bool usesDedicatedSolver(ValveType type);
bool isRingPlateFamily(ValveType type);
//! Poppet and mushroom-disc valves.
bool isPoppetFamily(ValveType type);

// ---- ValveSubtype ----

//! Stored text of the project file; also the English display name.
std::string_view rawValue(ValveSubtype subtype);
//! Exact, case-sensitive match with the 35 stored texts.
std::optional<ValveSubtype> valveSubtypeFromRawValue(std::string_view text);
//! Display name in the current interface language (read at every call).
std::string_view localizedName(ValveSubtype subtype);
//! Language-independent abbreviation for narrow table columns.
std::string_view shortCode(ValveSubtype subtype);
//! English description of the design.
std::string_view descriptionText(ValveSubtype subtype);

// ---- Generic access for code written over several enumerations (pickers, file coding) ----

inline std::span<const ValveType> allCases(std::type_identity<ValveType>) { return kAllValveTypes; }
inline std::span<const ValveSubtype> allCases(std::type_identity<ValveSubtype>) { return kAllValveSubtypes; }
inline std::optional<ValveType> fromRawValue(std::string_view text, std::type_identity<ValveType>) {
    return valveTypeFromRawValue(text);
}
inline std::optional<ValveSubtype> fromRawValue(std::string_view text, std::type_identity<ValveSubtype>) {
    return valveSubtypeFromRawValue(text);
}

}  // namespace hlm::model
