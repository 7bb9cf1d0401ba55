/*
 * Describes the valve types and their subtypes in two constant tables and answers all queries by
 * looking up a row. A type's row carries its stored text, name key, permitted subtypes, family and
 * motion solver; a subtype's row carries only texts. The info() overloads pick the row from the
 * enumerator's number, so the order of the rows is part of the data. Types lead to subtypes
 * through the lists below, while no field leads back from a subtype to its type. Nothing here
 * changes at run time.
 */
#include "core/model/ValveCatalogue.h"

#include "core/l10n/L10n.h"
#include "core/model/EnumText.h"

namespace hlm::model {

namespace {

using VS = ValveSubtype;

// The order in these lists matters: the first entry is what defaultSubtype() returns, so putting a
// new subtype in front changes the default of that type. No subtype stands in two lists, so a
// listed subtype belongs to exactly one valve type. The array lengths are deduced, so adding an
// entry needs no count to be changed here.
constexpr std::array kFlatRingSubtypes{VS::Single,       VS::DualRing,          VS::DamperPlate,
                                       VS::AngleSeat,    VS::RadiusedRing,      VS::MultiRadiusedRing,
                                       VS::ProfiledTaperedSeat};
// Spherical first: it is the poppet's default although Conical is its plain curve.
constexpr std::array kPoppetSubtypes{VS::Spherical, VS::GuidedStem, VS::DoubleBeat, VS::Conical};
constexpr std::array kPlateSubtypes{VS::FlatPlate, VS::SlottedPlate, VS::MultiPlate, VS::CfrpPlate};
// The damped and radiused segments are enumerators of their own, separate from DamperPlate and
// RadiusedRing of the flat ring, so code that tests for one of those does not catch its segment
// counterpart.
constexpr std::array kRingSegmentSubtypes{VS::SegmentStandard, VS::Segment2, VS::Segment3, VS::SegmentDamped,
                                          VS::RadiusedSegment};
constexpr std::array kChannelSubtypes{VS::StripStandard, VS::SpringStrip, VS::ProfiledStrip, VS::DoubleDeck};
constexpr std::array kMushroomDiscSubtypes{VS::DiscStandard, VS::NozzleDisc, VS::SnapDisc};
constexpr std::array kReedSubtypes{VS::Cantilever, VS::BiLeaf, VS::AnnularReed, VS::PreStressed};
constexpr std::array kFeatherSubtypes{VS::FeatherStandard, VS::FeatherDoubleSided, VS::FeatherMultiStrip};
// CpiRS is in no list: a file may hold it, but no picker offers it.

// Display names come from the string table; the stored text stays here (the
// English name of FlatRing is "Ring", not its stored text).
struct TypeInfo {
    // Fixed text that does not follow the interface language. Changing it would leave text stored
    // under the old wording without a match.
    std::string_view raw;
    l10n::L10n nameKey;
    // A view of one of the constant lists above, which live as long as the program, so a span
    // handed out never dangles. It must not be empty, because defaultSubtype() takes its first
    // element unchecked.
    std::span<const ValveSubtype> allowed;
    ValveFamily family;
    // Kept apart from the family because one does not determine the other: Reed and Feather are
    // both of the Cantilever family but have different solvers.
    DynamicsSolverKind solver;
};

// Indexed by the number of the ValveType, so the rows must stand in enumerator order; two swapped
// rows would still compile and give each type the other's subtypes and solver. Too many rows for
// kValveTypeCount fail to compile, but too few do not: the remainder is filled with empty texts
// and an empty subtype list, on which defaultSubtype() would have undefined behaviour. A new type
// therefore needs its row together with the raised count.
constexpr std::array<TypeInfo, kValveTypeCount> kTypes{{
    {"Flat Ring", l10n::L10n::vtFlatRing, kFlatRingSubtypes, ValveFamily::RingPlate,
     DynamicsSolverKind::Rk4RingPlate},
    {"Poppet", l10n::L10n::vtPoppet, kPoppetSubtypes, ValveFamily::Poppet,
     DynamicsSolverKind::Poppet},
    {"Plate", l10n::L10n::vtPlate, kPlateSubtypes, ValveFamily::RingPlate,
     DynamicsSolverKind::Rk4RingPlate},
    {"Ring Segment", l10n::L10n::vtRingSegment, kRingSegmentSubtypes,
     ValveFamily::RingPlate, DynamicsSolverKind::Rk4RingPlate},
    {"Channel / Strip", l10n::L10n::vtChannel, kChannelSubtypes,
     ValveFamily::RingPlate, DynamicsSolverKind::Rk4RingPlate},
    {"Mushroom Disc", l10n::L10n::vtMushroomDisc, kMushroomDiscSubtypes,
     ValveFamily::Poppet, DynamicsSolverKind::Poppet},
    {"Reed", l10n::L10n::vtReed, kReedSubtypes, ValveFamily::Cantilever,
     DynamicsSolverKind::Reed},
    {"Feather", l10n::L10n::vtFeather, kFeatherSubtypes, ValveFamily::Cantilever,
     DynamicsSolverKind::Feather},
}};

// The stored text is also the English display name. German and Russian names
// come from the string table.
struct SubtypeInfo {
    // Serves two purposes at once, so rewording it for the English screen also changes the stored
    // text, and text stored under the old wording would no longer match.
    std::string_view raw;
    std::string_view shortCode;
    // Used for the languages other than English only, since localizedName() returns raw for
    // English without looking at the key.
    l10n::L10n nameKey;
    // Text for the reader only. The figures quoted in it feed no calculation in this catalogue,
    // and editing them changes no behaviour here.
    std::string_view description;
};

// Indexed by the number of the ValveSubtype, so the rows follow the enumerators and not the order
// of the lists above: Conical comes before Spherical here, although Spherical leads the poppet
// list. A row in the wrong place compiles and gives a subtype its neighbour's stored text, so it
// would be written under one name and read back as another subtype. CpiRS needs its row although
// no list contains it, or all later rows would shift by one.
constexpr std::array<SubtypeInfo, kValveSubtypeCount> kSubtypes{{
    {"Single Ring", "Sngl", l10n::L10n::vstSingle,
     "Single concentric ring on flat seat. Workhorse design for low-to-medium pressure process compressors. "
     "Simple, replaceable."},
    {"Dual Concentric Ring", "Dual", l10n::L10n::vstDualRing,
     "Inner + outer concentric rings, each on its own spring. Outer opens first; inner adds area at higher lift. "
     "Better VE than single ring."},
    {"Ring + Damper Plate (DPV)", "DPV", l10n::L10n::vstDamperPlate,
     "Ring + intermediate damper (buffer) disc. Damper absorbs ~35% of impact energy — dramatically reduces "
     "bounce at high speeds. Hoerbiger DPV."},
    {"Angle-Seat Ring", "Ang", l10n::L10n::vstAngleSeat,
     "Ring on conical (angle) seat, typically 30°. Higher seating force improves seal at low ΔP. Used in dirty "
     "gas or fluctuating inlet conditions."},
    {"Radius-Profiled Ring (RD)", "RD", l10n::L10n::vstRadiusedRing,
     "CPI Hi-Flo RD Valve. Ring cross-section has a radiused (rounded) leading edge, reducing flow separation at "
     "the ring tip. ~15–25% higher flow area than flat ring on same seat. Suitable for sour gas, up to 400 bar / "
     "200°C. Also: Cook Ring-Damped equivalent."},
    {"Multi-Ring RD (Concentric RD)", "mRD", l10n::L10n::vstMultiRadiusedRing,
     "Multiple concentric RD rings, each with a radiused cross-section in its own guided pocket (multi-ring RD "
     "construction). Combines the Cv benefit of RD profiling with concentric ring area. Calibrated to measured "
     "VDA data from a CO₂ compressor over 12–200 bar."},
    {"CPI RS (RD Ring / PEEK Seat)", "RS", l10n::L10n::vstCpiRS,
     "CPI Ring Seat (RS) valve with RD (radius-profiled disc) rings and replaceable PEEK seat inserts. Radiused "
     "ring edge reduces Hertz contact stress and seat wear. PEEK-on-PEEK contact when seat insert is engaged. Up "
     "to 3 bounces/rev tolerated. Field-proven 4 000–8 000 h PEEK seat life."},
    {"Profiled Ring + Tapered Seat (CE)", "CE", l10n::L10n::vstProfiledTaperedSeat,
     "Hoerbiger CE Valve. Both ring cross-section and seat passage are aerodynamically profiled + tapered. 20–40% "
     "higher effective flow area than conventional plate or poppet (CE datasheet 2024). Anti-stiction convex "
     "guard. Hydrogen, CO₂, CO, ethylene service. Up to 200 bar / 210°C."},
    {"Standard Segment", "Seg", l10n::L10n::vstSegmentStandard,
     "Multiple concentric ring segments, each guided in its own pocket. Low inter-segment turbulence. Higher Cv "
     "than flat ring. Hoerbiger / Dresser-Rand."},
    {"2-Segment (Inner + Outer)", "S2", l10n::L10n::vstSegment2,
     "Inner + outer ring segments open sequentially. Outer opens first (lighter spring). Stepwise Cv ramp "
     "provides progressive flow area. NE12 design."},
    {"3-Segment Stack", "S3", l10n::L10n::vstSegment3,
     "Three-ring stack (Dresser-Rand style). Three-step Cv ramp, highest plateau of ring family. Used in "
     "high-flow, moderate-pressure service."},
    {"Damped Segment (DPV)", "SDp", l10n::L10n::vstSegmentDamped,
     "Ring segments with intermediate damper disc. Combines guided-segment Cv with bounce reduction. Penalty: ~5% "
     "lower plateau Cv."},
    {"Radius-Profiled Segment (RD multi-ring)", "RSg", l10n::L10n::vstRadiusedSegment,
     "CPI Hi-Flo RD multi-ring variant. Radiused ring cross-sections in multiple concentric guided pockets. "
     "Combines RD profiling benefit with segment guidance. Highest Cv of all ring/segment families (~0.74 "
     "plateau). Ideal for large-bore, high-flow process compressors."},
    {"Flat Plate", "Plt", l10n::L10n::vstFlatPlate,
     "Flat PEEK/PA plate over multiple radial slots. High flow area per valve OD. CPI Typ 504 style."},
    {"Slotted Plate (High-Flow)", "SlP", l10n::L10n::vstSlottedPlate,
     "Wider or more numerous slots increase effective Cv by ~17% vs flatPlate. Higher flow coefficient and lower "
     "valve loss. CPI HF series, Howden high-flow plate."},
    {"Multi-Plate Stack", "mPl", l10n::L10n::vstMultiPlate,
     "2–3 plates in axial series. Each plate adds flow area; combined Cv higher than single but inter-plate gap "
     "caps plateau. High-pressure service."},
    {"CFRP Plate", "CF", l10n::L10n::vstCfrpPlate,
     "Carbon-fibre reinforced polymer plate. Same slot geometry as flat plate → identical Cv. Mass ~35% lower, "
     "E~70 GPa. Reduced bounce and flutter."},
    {"Conical Poppet", "Con", l10n::L10n::vstConical,
     "Standard 45° conical poppet in guided bore. High Cv at low lift, self-cleaning. Excellent for dirty gas and "
     "high-pressure small-bore compressors."},
    {"Spherical Ball Poppet", "Sph", l10n::L10n::vstSpherical,
     "PTFE or steel ball poppet with no guide. Full annular flow from first contact, very steep Cv ramp. "
     "Suitable for clean gas, low-to-medium pressure."},
    {"Guided-Stem Poppet", "GSt", l10n::L10n::vstGuidedStem,
     "Long guided stem reduces lateral flutter and impact misalignment. Slightly lower Cv at low lift but more "
     "stable dynamics. Hoerbiger LVTKK style."},
    {"Double-Beat Poppet", "DB", l10n::L10n::vstDoubleBeat,
     "Two concentric seating edges. Very tight shutoff below first-beat ΔP. Abrupt opening above threshold. API "
     "618 Class HH high-pressure compressors."},
    {"Standard Disc Poppet", "Dsc", l10n::L10n::vstDiscStandard,
     "Disc poppet with guided stem on annular seat. Large seating area → robust seal, tolerates liquid slugs. "
     "Cook TruTech® / API 618 Annex F."},
    {"Nozzle Disc (Low ΔP)", "Nzl", l10n::L10n::vstNozzleDisc,
     "Profiled nozzle seat reduces flow separation. Lower ΔP, higher Cv plateau (+14%). Used where energy "
     "efficiency is critical. Ref.: Bloch & Hoefner (1996), Reciprocating Compressors: Operation and "
     "Maintenance."},
    {"Snap-Action Disc", "Snp", l10n::L10n::vstSnapDisc,
     "Spring-loaded bistable disc. Stays closed until threshold ΔP, then snaps fully open. Very fast response. "
     "Used in high-frequency, low-lift applications."},
    {"Standard Strip", "Str", l10n::L10n::vstStripStandard,
     "Standard PEEK/PA flexible strips over channels. Very low mass, minimal bounce. Ideal for high-speed "
     "compressors >600 RPM. Hoerbiger SV."},
    {"Spring-Loaded Strip", "SpS", l10n::L10n::vstSpringStrip,
     "Individual return spring per strip. Better seating at low ΔP, less flutter. Spring adds mass → slightly "
     "higher bounce risk than standard strip."},
    {"Profiled Channel Strip", "PrS", l10n::L10n::vstProfiledStrip,
     "Tapered-width strip reduces root stress. Longer service life. Small Cv penalty (~5%) due to narrower tip. "
     "Used in fatigue-critical applications."},
    {"Double-Deck Strip", "DD", l10n::L10n::vstDoubleDeck,
     "Two strips per channel open sequentially. Second strip adds 14% flow area above x≈0.40. High-pressure >200 "
     "bar service. B07 §6.3."},
    {"Cantilever Reed", "Cvr", l10n::L10n::vstCantilever,
     "Single fixed-end reed — simplest design. No separate spring needed. Used in refrigeration, small "
     "reciprocating, high RPM >1000. Quasi-linear Cv."},
    {"Bi-Leaf Reed", "BiL", l10n::L10n::vstBiLeaf,
     "Two symmetrically opposed reeds deflecting in opposite directions. Double effective flow area, symmetric "
     "pressure field. Higher Cv than cantilever."},
    {"Annular (Ring) Reed", "Ann", l10n::L10n::vstAnnularReed,
     "Annular disc reed deflects radially inward (Danfoss/Embraco style). Full-annular opening gives convex Cv "
     "curve. Common in household refrigeration."},
    {"Pre-Stressed Reed", "PSt", l10n::L10n::vstPreStressed,
     "Pre-bent reed held against stop at rest. Snaps off stop at low ΔP → very fast response. Steep initial Cv "
     "ramp. Used in high-frequency applications."},
    {"Feather (Standard)", "Fth", l10n::L10n::vstFeatherStandard,
     "Thin steel strip over a slot in the seat plate — bends as a simply-supported beam. No separate spring "
     "(strip IS the spring). Very low mass, low noise, small clearance volume. ABAC B5900 style. The motion model "
     "follows the beam-valve treatment of Soedel (1992), Design and Mechanics of Compressor Valves, Purdue "
     "University."},
    {"Feather (Double-Sided)", "FDS", l10n::L10n::vstFeatherDoubleSided,
     "Two feather strips opening in opposite directions on the same seat plate (suction + discharge). Compact "
     "assembly, symmetric flow, good noise attenuation. Small multi-stage industrial compressors."},
    {"Feather (Multi-Strip)", "FMS", l10n::L10n::vstFeatherMultiStrip,
     "Multiple parallel feather strips per seat plate. Higher combined flow area than single strip. Progressive "
     "opening as strips lift in sequence. Suitable for higher flow rates than standard feather."},
}};

// Enum values outside the declared range (a stray cast) read as the first case
// rather than out of bounds.
constexpr const TypeInfo& info(ValveType type) {
    // Converting to an unsigned index first lets one comparison cover both ends, since a negative
    // number would become a huge one and fail the bound as well.
    const auto i = static_cast<std::size_t>(type);
    return kTypes[i < kTypes.size() ? i : 0];
}

constexpr const SubtypeInfo& info(ValveSubtype subtype) {
    const auto i = static_cast<std::size_t>(subtype);
    // A stray value thus reports the texts of "Single Ring", and the caller cannot tell it from a
    // real Single by the result.
    return kSubtypes[i < kSubtypes.size() ? i : 0];
}

}  // namespace

std::string_view rawValue(ValveType type) { return info(type).raw; }

std::optional<ValveType> valveTypeFromRawValue(std::string_view text) {
    return model::matchRawValue<ValveType>(kAllValveTypes, text);
}

std::string_view localizedName(ValveType type) { return l10n::localized(info(type).nameKey); }

// The order is that of the list, default first, not the numeric order of the enumerators.
std::span<const ValveSubtype> allowedSubtypes(ValveType type) { return info(type).allowed; }

// Relies on each type's list having at least one entry. Examples are Single for a flat ring,
// Spherical for a poppet and Cantilever for a reed.
ValveSubtype defaultSubtype(ValveType type) { return info(type).allowed.front(); }

ValveFamily family(ValveType type) { return info(type).family; }

DynamicsSolverKind solverKind(ValveType type) { return info(type).solver; }

// Defined by exclusion: true for Poppet, Mushroom Disc, Reed and Feather, and automatically true
// for any type given a new solver kind.
bool usesDedicatedSolver(ValveType type) { return info(type).solver != DynamicsSolverKind::Rk4RingPlate; }

// With the present rows this is the exact opposite of usesDedicatedSolver(), but the two read
// different columns, so a ring-plate type with a solver of its own would make both true.
bool isRingPlateFamily(ValveType type) { return info(type).family == ValveFamily::RingPlate; }

// True for the mushroom disc as well as the poppet, so it is no substitute for comparing with
// ValveType::Poppet.
bool isPoppetFamily(ValveType type) { return info(type).family == ValveFamily::Poppet; }

std::string_view rawValue(ValveSubtype subtype) { return info(subtype).raw; }

// Searches all subtypes without regard to a valve type, so a match may be one that the type at
// hand does not allow. A caller reading a type and a subtype together has to compare the result
// with allowedSubtypes() itself.
std::optional<ValveSubtype> valveSubtypeFromRawValue(std::string_view text) {
    return model::matchRawValue<ValveSubtype>(kAllValveSubtypes, text);
}

std::string_view localizedName(ValveSubtype subtype) {
    const SubtypeInfo& s = info(subtype);
    const l10n::AppLanguage language = l10n::currentLanguage();
    // English is answered from the row, which keeps the label and the stored text identical. The
    // language is read once, so the test and the lookup below use the same one.
    if (language == l10n::AppLanguage::En) return s.raw;
    return l10n::text(s.nameKey, language);
}

std::string_view shortCode(ValveSubtype subtype) { return info(subtype).shortCode; }

// Returns the same English text whatever the interface language, as the row holds no key for a
// translation.
std::string_view descriptionText(ValveSubtype subtype) { return info(subtype).description; }

}  // namespace hlm::model
