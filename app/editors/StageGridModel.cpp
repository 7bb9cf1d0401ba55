/*
 * Describes the stage parameter table as plain data, without widgets: a row holds a key, a label,
 * a cell kind and, where it has a value, functions that read and write a field of one stage's
 * record. stageGridSections assembles the rows anew from the list of stages, since the valve types
 * present decide which rows exist and how some are worded. Typed text passes through
 * applyTypedText, which parses it, tests it in the shown unit and hands it to the row's set, where
 * it is converted and tested again in the stored unit. cellText is the way back to the screen, and
 * typedRefusal words a range refusal. Nothing is kept between calls.
 */
#include "app/editors/StageGridModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "app/editors/TypedNumberText.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/l10n/L10n.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::editors {

using model::CompressorParams;
using model::ValveSubtype;
using model::ValveType;
using l10n::L10n;

namespace {

// Builds an owning string from the localized text, because rows and sections keep their labels
// after the call.
std::string lt(L10n key) { return std::string(l10n::localized(key)); }

//! Display conversion: shown = stored × k (or ÷ k when `divide`), stored the inverse.
struct Scale {
    // A pure factor with no offset, so shown(1.0) is the whole conversion and can scale a range as
    // well as a value. It must not be zero, since one of the two directions divides by it.
    double k = 1.0;
    bool divide = false;

    double shown(double stored) const { return divide ? stored / k : stored * k; }
    double stored(double shown) const { return divide ? shown * k : shown / k; }
};

constexpr Scale kAsStored{1.0, false};
constexpr Scale kMetreToMm{1000.0, false};
constexpr Scale kKgToG{1000.0, false};
// The two lift fields are stored in inches but shown and typed in millimetres: 0.1 in appears as
// 2.54 mm.
constexpr Scale kInchToMm{util::kMmPerInch, false};
constexpr Scale kFractionToPercent{100.0, false};
// Divides for display: a stored 650 N/m shows as 0.65 N/mm, and a typed 0.65 is multiplied back to
// 650.
constexpr Scale kNPerMToNPerMm{1000.0, true};

//! What a row does with a typed value outside the field's physical range.
enum class OutOfRange : std::uint8_t {
    Refuse,  //!< the stored value stays and the range is named
    Clamp,   //!< the nearest value in range is stored
};

// Builds a row for a floating-point field. The pointer to member is captured by both lambdas, so
// one row serves the record of whichever stage is passed in. A key without an entry in the bounds
// table gives a row that takes any finite value.
GridRowModel numberRow(std::string key, std::string label, int digits, double CompressorParams::*field,
                      Scale scale = kAsStored, OutOfRange outOfRange = OutOfRange::Refuse) {
    GridRowModel row;
    row.key = std::move(key);
    row.label = std::move(label);
    row.cell = CellKind::Number;
    row.digits = digits;
    // The key is the field's name in the bounds table.
    const std::optional<model::FieldBounds> bounds = model::physicalBounds(row.key);
    // The table holds bounds in the stored unit, so they are scaled to the shown one: a stored
    // limit of 2 m becomes 2000 mm. A clamping row gets no shownRange; with one, applyTypedText
    // would turn the number away before set could pull it into range, and typedRefusal would
    // report it.
    if (bounds && outOfRange == OutOfRange::Refuse) row.shownRange = bounds->scaled(scale.shown(1.0));
    const bool clamps = bounds && outOfRange == OutOfRange::Clamp;
    row.get = [field, scale](const CompressorParams& p) { return scale.shown(p.*field); };
    // A refused value leaves the field as it was, without any signal to the caller. The clamp runs
    // after the conversion because the bounds are in the stored unit.
    row.set = [field, scale, bounds, clamps](CompressorParams& p, double typed) {
        if (!std::isfinite(typed)) return;
        double v = scale.stored(typed);
        if (clamps) v = bounds->clamp(v);
        // Finiteness is tested again because the conversion can overflow: a huge typed number
        // times 1000 may become infinite. The bounds are also tested here, so a direct call of set
        // obeys them without the check in applyTypedText.
        if (!std::isfinite(v) || (bounds && !bounds->admits(v))) return;
        p.*field = v;
    };
    return row;
}

//! Whole-number rows clamp: to the bounds table, or to the solver bounds given.
GridRowModel integerRow(std::string key, std::string label, std::int64_t CompressorParams::*field,
                       std::optional<std::pair<std::int64_t, std::int64_t>> solverBounds = std::nullopt,
                       std::int64_t shownForZero = 0) {
    GridRowModel row;
    row.key = std::move(key);
    row.label = std::move(label);
    row.cell = CellKind::Integer;
    // Without solver bounds or a table entry the limits stay at the full 64-bit range, so the
    // clamp in set changes nothing.
    std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    if (solverBounds) {
        // Solver bounds take precedence: when they are given, the bounds table is not consulted
        // for this key.
        std::tie(lo, hi) = *solverBounds;
    } else if (const auto bounds = model::physicalBounds(row.key)) {
        // The second argument is the fallback, so a table limit that does not fit a 64-bit integer
        // leaves that side open.
        lo = util::truncToInt<std::int64_t>(bounds->min, lo);
        hi = util::truncToInt<std::int64_t>(bounds->max, hi);
    }
    // A stored 0 can stand for the default, in which case the cell shows the default's number.
    // Reading does not alter the record; the 0 stays until a value is set. With shownForZero at 0
    // the stored number is shown as it is.
    row.get = [field, shownForZero](const CompressorParams& p) {
        const std::int64_t v = p.*field;
        return static_cast<double>(v == 0 && shownForZero != 0 ? shownForZero : v);
    };
    row.set = [field, lo, hi](CompressorParams& p, double typed) {
        // NaN, infinity and values outside the integer range keep the stored value.
        constexpr std::int64_t kRefused = std::numeric_limits<std::int64_t>::min();
        const std::int64_t v = util::truncToInt<std::int64_t>(typed, kRefused);
        if (v == kRefused) return;
        // Out-of-range numbers are pulled to the nearest limit without a message: with limits 1
        // and 10, a typed 25 stores 10. No shownRange is set on these rows, so typedRefusal stays
        // silent too.
        p.*field = util::clampCount<std::int64_t>(v, lo, hi);
    };
    return row;
}

// Only the flag functions are filled in. With get and set left empty, cellText returns an empty
// string and applyTypedText refuses any text for this row.
GridRowModel checkboxRow(std::string key, std::string label, bool CompressorParams::*field) {
    GridRowModel row;
    row.key = std::move(key);
    row.label = std::move(label);
    row.cell = CellKind::Checkbox;
    row.getFlag = [field](const CompressorParams& p) { return p.*field; };
    row.setFlag = [field](CompressorParams& p, bool on) { p.*field = on; };
    return row;
}

// A menu row carries no accessors at all; its cell kind tells the drawing code which field's
// choices to offer. A new menu therefore needs handling wherever cell kinds are told apart, not
// just a row here.
GridRowModel menuRow(std::string key, std::string label, CellKind kind) {
    GridRowModel row;
    row.key = std::move(key);
    row.label = std::move(label);
    row.cell = kind;
    return row;
}

// For lines that are not made of one cell per stage. applyTypedText rejects them by their rowKind,
// and the key still lets findRow locate them.
GridRowModel lineRow(std::string key, RowKind kind) {
    GridRowModel row;
    row.key = std::move(key);
    row.rowKind = kind;
    return row;
}

// One diameter of one ring. The index counts from 0 while key and label count from 1: index 0 with
// outer set gives the key "ringOD1" and the label "Ring 1 OD (mm)".
GridRowModel ringDiameterRow(std::size_t ringIndex, bool outer) {
    const std::string k = util::sprintf("%d", static_cast<long long>(ringIndex) + 1);
    GridRowModel row;
    row.key = (outer ? "ringOD" : "ringID") + k;
    row.label = "Ring " + k + (outer ? " OD (mm)" : " ID (mm)");
    row.cell = CellKind::Number;
    row.digits = 0;
    auto list = outer ? &CompressorParams::ringOuterDiametersM : &CompressorParams::ringInnerDiametersM;
    row.get = [list, ringIndex](const CompressorParams& p) { return ringDiameterMm(p.*list, ringIndex); };
    // All ring diameters share one pair of bounds in metres, scaled here to millimetres; the
    // numbered keys are not looked up in the bounds table.
    row.shownRange = model::kRingDiameterBoundsM.scaled(1000.0);
    row.set = [list, ringIndex](CompressorParams& p, double typedMm) {
        // The bounds are in metres, so a typed 85 is tested as 0.085. The number itself goes on in
        // millimetres, because setRingDiameterMm does its own conversion.
        if (!model::kRingDiameterBoundsM.admits(typedMm / 1000.0)) return;
        setRingDiameterMm(p.*list, ringIndex, typedMm, p.nRings);
    };
    return row;
}

// The one row that fills both pairs of functions: get and set for the number, getFlag and setFlag
// for the lock beside it. Setting the number leaves the lock untouched, and the other way round.
GridRowModel kRealRow() {
    GridRowModel row;
    row.key = "kReal";
    row.label = "k (isentropic)";
    row.cell = CellKind::KReal;
    row.digits = 4;
    row.shownRange = model::physicalBounds("kReal");
    row.get = [](const CompressorParams& p) { return p.kReal; };
    row.set = [](CompressorParams& p, double typed) {
        // The optional is dereferenced directly, so the bounds table must keep an entry named
        // "kReal".
        if (model::physicalBounds("kReal")->admits(typed)) p.kReal = typed;
    };
    row.getFlag = [](const CompressorParams& p) { return p.kRealLocked; };
    row.setFlag = [](CompressorParams& p, bool on) { p.kRealLocked = on; };
    return row;
}

// Gives false for an empty list, so rows that depend on a valve type are left out when there are
// no stages.
template <class Pred>
bool anyStage(std::span<const CompressorParams> stages, Pred pred) {
    return std::any_of(stages.begin(), stages.end(), pred);
}

bool isType(const CompressorParams& p, std::initializer_list<ValveType> types) {
    return std::find(types.begin(), types.end(), p.valveType) != types.end();
}

bool isSubtype(const CompressorParams& p, std::initializer_list<ValveSubtype> subtypes) {
    return std::find(subtypes.begin(), subtypes.end(), p.valveSubtype) != subtypes.end();
}

//! @name What a stage's valve has, each deciding some rows
//! @{
bool isRing(const CompressorParams& p) { return isType(p, {ValveType::FlatRing, ValveType::RingSegment}); }
// These three groups are nested: isRing covers two types, isRingOrPlate adds Plate, and this one
// adds Channel as well. A new valve type has to be placed in each group it belongs to, or its rows
// stay missing or greyed.
bool hasSeatChannel(const CompressorParams& p) {
    return isType(p, {ValveType::FlatRing, ValveType::RingSegment, ValveType::Plate, ValveType::Channel});
}
bool isRingOrPlate(const CompressorParams& p) {
    return isType(p, {ValveType::FlatRing, ValveType::RingSegment, ValveType::Plate});
}
bool isCantilever(const CompressorParams& p) { return isType(p, {ValveType::Reed, ValveType::Feather}); }
// The negated tests are named functions so that the same one can decide in anyStage whether a row
// exists and in onlyFor which cells it applies to.
bool isNotCantilever(const CompressorParams& p) { return !isCantilever(p); }
bool isPoppetType(const CompressorParams& p) { return isType(p, {ValveType::Poppet, ValveType::MushroomDisc}); }
bool isNotPoppetType(const CompressorParams& p) { return !isPoppetType(p); }
// Looks at the subtype alone, not at the valve type, so it relies on the record holding a subtype
// that fits its type.
bool hasRadiusedEdge(const CompressorParams& p) {
    return isSubtype(p, {ValveSubtype::CpiRS, ValveSubtype::RadiusedRing, ValveSubtype::MultiRadiusedRing,
                         ValveSubtype::RadiusedSegment});
}
bool isGuided(const CompressorParams& p) { return isSubtype(p, {ValveSubtype::GuidedStem, ValveSubtype::DoubleBeat}); }
//! @}

//! The row, its cells editable only for the stages `applies` holds for.
GridRowModel onlyFor(bool (*applies)(const CompressorParams&), GridRowModel row) {
    // A stage that fails the test keeps its column in the row: cellText shows a dash there and
    // applyTypedText refuses input. Rows not passed through here have no test and apply to all
    // stages.
    row.appliesTo = applies;
    return row;
}

GridSectionModel geometrySection() {
    GridSectionModel s{"geometry", lt(L10n::compressorGeometry), {}};
    s.rows.push_back(integerRow("nCylinders", lt(L10n::cylinders), &CompressorParams::nCylinders));
    s.rows.push_back(numberRow("stroke", lt(L10n::stroke), 0, &CompressorParams::stroke, kMetreToMm));
    s.rows.push_back(numberRow("boreDiameter", lt(L10n::bore), 0, &CompressorParams::boreDiameter, kMetreToMm));
    s.rows.push_back(numberRow("heRodDiameter", lt(L10n::heRod), 0, &CompressorParams::heRodDiameter, kMetreToMm));
    s.rows.push_back(numberRow("ceRodDiameter", lt(L10n::ceRod), 0, &CompressorParams::ceRodDiameter, kMetreToMm));
    s.rows.push_back(numberRow("connectingRodLengthMm", "Conn. rod L [mm]  (0=auto 3.5×stroke)", 0,
                               &CompressorParams::connectingRodLengthMm));
    // Clearances are stored as fractions and shown in percent: 0.12 appears as 12, and a typed 12
    // is stored as 0.12.
    s.rows.push_back(numberRow("heClearance", lt(L10n::heClear), 2, &CompressorParams::heClearance,
                               kFractionToPercent));
    s.rows.push_back(numberRow("ceClearance", lt(L10n::ceClear), 2, &CompressorParams::ceClearance,
                               kFractionToPercent));
    return s;
}

GridSectionModel operatingSection() {
    GridSectionModel s{"operating", lt(L10n::operatingConditions), {}};
    s.rows.push_back(numberRow("pSucGauge", lt(L10n::sucP), 2, &CompressorParams::pSucGauge));
    s.rows.push_back(numberRow("pDisGauge", lt(L10n::disP), 2, &CompressorParams::pDisGauge));
    s.rows.push_back(numberRow("tSucC", lt(L10n::sucT), 1, &CompressorParams::tSucC));
    s.rows.push_back(numberRow("declaredDisTempC", "Dis. T declared (°C)", 1,
                               &CompressorParams::declaredDisTempC));
    s.rows.push_back(menuRow("eosModel", lt(L10n::eosModel), CellKind::EosModelMenu));
    return s;
}

//! The seat row heads poppet columns as the seat of one poppet, other columns as the nose.
std::string seatDiameterLabel(std::span<const CompressorParams> stages) {
    // The narrower case has to be asked first, since a list of nothing but poppet stages would
    // also satisfy the mixed test below.
    if (std::all_of(stages.begin(), stages.end(), isPoppetType)) return "Seat Ø per poppet (mm)";
    if (anyStage(stages, isPoppetType)) return "Seat Ø / nose Ø (mm)";
    return lt(L10n::seatDiaNoseDia);
}

// The order of the push_back calls is the order on screen, which is why the ring test is repeated
// at several places instead of gathering its rows in one block. A conditional row appears as soon
// as one stage needs it, and onlyFor then limits it to the stages it fits.
GridSectionModel valveSection(std::span<const CompressorParams> stages, const StageGridContext& context) {
    const bool ring = anyStage(stages, isRing);
    GridSectionModel s{"valve", lt(L10n::valveConfiguration), {}};
    auto& r = s.rows;
    r.push_back(menuRow("valveType", lt(L10n::valveType), CellKind::ValveTypeMenu));
    if (context.typeDiagramAvailable) r.push_back(lineRow("typeDiagram", RowKind::TypeDiagramLink));
    r.push_back(menuRow("valveSubtype", lt(L10n::subtype), CellKind::SubtypeMenu));
    // An index past the last stage means there is no selected stage to report on, so the badge
    // line is left out.
    if (context.selectedStageIndex < stages.size()) r.push_back(lineRow("lowDPBadge", RowKind::LowDPBadge));
    r.push_back(numberRow("liftInch", lt(L10n::sucLift), 2, &CompressorParams::liftInch, kInchToMm));
    r.push_back(numberRow("liftDisInch", lt(L10n::disLift), 2, &CompressorParams::liftDisInch, kInchToMm));
    r.push_back(numberRow("valveOD", lt(L10n::sucValveOD), 0, &CompressorParams::valveOD, kMetreToMm));
    r.push_back(numberRow("dischargeValveOD", lt(L10n::disValveOD), 0, &CompressorParams::dischargeValveOD,
                          kMetreToMm));
    r.push_back(numberRow("valveID", seatDiameterLabel(stages), 0, &CompressorParams::valveID, kMetreToMm));
    if (ring) {
        r.push_back(onlyFor(isRing, numberRow("seatInnerDiameterM", lt(L10n::seatInnerDiam), 0,
                                              &CompressorParams::seatInnerDiameterM, kMetreToMm)));
        r.push_back(onlyFor(isRing, numberRow("seatOuterDiameter", lt(L10n::ringOuterSeatOD), 0,
                                              &CompressorParams::seatOuterDiameter, kMetreToMm)));
    }
    // Tested apart from the ring rows around it because plate and channel valves have this width
    // too.
    if (anyStage(stages, hasSeatChannel)) {
        r.push_back(onlyFor(hasSeatChannel, numberRow("seatChannelWidthM", lt(L10n::seatChannelWidth), 1,
                                                      &CompressorParams::seatChannelWidthM, kMetreToMm)));
    }
    if (ring) {
        r.push_back(onlyFor(isRing, numberRow("ringWallThicknessM", lt(L10n::ringWallThickness), 1,
                                              &CompressorParams::ringWallThicknessM, kMetreToMm)));
    }
    if (anyStage(stages, hasRadiusedEdge)) {
        r.push_back(onlyFor(hasRadiusedEdge,
                            numberRow("ringEdgeCrownRadiusMm", "Ring edge crown radius R  [mm | 0=auto]", 2,
                                      &CompressorParams::ringEdgeCrownRadiusMm, kAsStored, OutOfRange::Clamp)));
        r.push_back(onlyFor(hasRadiusedEdge,
                            checkboxRow("seatIsPeek", "Replaceable PEEK seat", &CompressorParams::seatIsPeek)));
    }
    if (ring) {
        const std::int64_t n = largestRingCount(stages);
        // A single ring gets no diameter rows of its own. With n = 3 the loop adds ringOD1,
        // ringID1 and so on to ringID3, six rows in all. The count is the largest over the stages,
        // so a stage with fewer rings has surplus cells; setRingDiameterMm drops what is typed
        // there.
        if (n > 1) {
            for (std::int64_t k = 0; k < n; ++k) {
                const auto j = static_cast<std::size_t>(k);
                r.push_back(onlyFor(isRing, ringDiameterRow(j, true)));
                r.push_back(onlyFor(isRing, ringDiameterRow(j, false)));
            }
        }
    }
    r.push_back(integerRow("heSuctionValves", lt(L10n::heSucValves), &CompressorParams::heSuctionValves));
    r.push_back(integerRow("heDischargeValves", lt(L10n::heDisValves), &CompressorParams::heDischargeValves));
    r.push_back(integerRow("ceSuctionValves", lt(L10n::ceSucValves), &CompressorParams::ceSuctionValves));
    r.push_back(integerRow("ceDischargeValves", lt(L10n::ceDisValves), &CompressorParams::ceDischargeValves));
    if (anyStage(stages, isPoppetType)) {
        r.push_back(onlyFor(isPoppetType, integerRow("nPoppetsPerValve", "Poppets per valve  [pcs]",
                                                     &CompressorParams::nPoppetsPerValve)));
        r.push_back(onlyFor(isPoppetType,
                            numberRow("poppetSeatAngleDeg", "Seat half-angle θ  [° | 0=auto]", 0,
                                      &CompressorParams::poppetSeatAngleDeg, kAsStored, OutOfRange::Clamp)));
        r.push_back(onlyFor(isPoppetType,
                            numberRow("poppetCrownRadiusMm", "Crown radius R_c  [mm | 0=auto]", 1,
                                      &CompressorParams::poppetCrownRadiusMm, kAsStored, OutOfRange::Clamp)));
    }
    if (anyStage(stages, isGuided)) {
        r.push_back(onlyFor(isGuided, numberRow("poppetStemDiameterMm", "Stem diameter  [mm | 0=auto]", 1,
                                                &CompressorParams::poppetStemDiameterMm, kAsStored, OutOfRange::Clamp)));
        r.push_back(onlyFor(isGuided, numberRow("poppetGuideLengthMm", "Guide length  [mm | 0=auto]", 1,
                                                &CompressorParams::poppetGuideLengthMm, kAsStored, OutOfRange::Clamp)));
    }
    if (anyStage(stages, isRingOrPlate)) {
        r.push_back(onlyFor(isRingOrPlate,
                            integerRow("nRings", everyStageIsPlate(stages) ? "Plates per valve" : lt(L10n::ringsPerValve),
                                       &CompressorParams::nRings)));
    }
    return s;
}

GridSectionModel stripSection() {
    GridSectionModel s{"strip", "Strip / Reed Geometry", {}};
    s.rows.push_back(numberRow("reedLengthM", lt(L10n::reedLength), 1, &CompressorParams::reedLengthM, kMetreToMm));
    s.rows.push_back(numberRow("reedWidthM", lt(L10n::reedWidth), 1, &CompressorParams::reedWidthM, kMetreToMm));
    s.rows.push_back(numberRow("reedThicknessM", lt(L10n::reedThickness), 3, &CompressorParams::reedThicknessM,
                               kMetreToMm));
    s.rows.push_back(numberRow("reedYoungGPa", lt(L10n::reedYoungMod), 0, &CompressorParams::reedYoungGPa));
    s.rows.push_back(integerRow("nStrips", lt(L10n::nStrips), &CompressorParams::nStrips));
    // Set on all rows in one pass instead of through onlyFor, so a row added above is limited to
    // reed and feather stages automatically.
    for (GridRowModel& row : s.rows) row.appliesTo = isCantilever;
    return s;
}

GridSectionModel springSection(std::span<const CompressorParams> stages) {
    // Worked out once for the whole section so that mass, preload, stiffness, spring count and
    // material name the same moving element.
    const ElementWording w = elementWording(stages);
    GridSectionModel s{"spring", lt(L10n::springAndRing), {}};
    auto& r = s.rows;
    r.push_back(numberRow("ringMass", w.massLabel, 1, &CompressorParams::ringMass, kKgToG));
    // A poppet's thickness is no input; the row stays while a stage has a ring, plate or strip.
    if (anyStage(stages, isNotPoppetType)) {
        r.push_back(onlyFor(isNotPoppetType, numberRow("ringThickness", lt(L10n::thicknessLabel), 1,
                                                       &CompressorParams::ringThickness, kMetreToMm)));
    }
    r.push_back(numberRow("springPreload", w.preloadLabel, 1, &CompressorParams::springPreload));
    r.push_back(numberRow("springK", w.stiffnessLabel, 1, &CompressorParams::springK, kNPerMToNPerMm));
    if (anyStage(stages, isNotCantilever)) {
        // Adds a row to the section and limits it to stages without a reed or feather valve. It
        // holds a reference to the section's rows, so it must not outlive this block.
        const auto coilSpring = [&r](GridRowModel row) { r.push_back(onlyFor(isNotCantilever, std::move(row))); };
        coilSpring(numberRow("springWireDiameterMm", "Spring wire d  [mm]", 2, &CompressorParams::springWireDiameterMm));
        coilSpring(numberRow("springMeanCoilDiameterMm", "Spring coil D  [mm]", 1,
                             &CompressorParams::springMeanCoilDiameterMm));
        coilSpring(numberRow("numberOfSprings", w.springsLabel, 0, &CompressorParams::numberOfSprings, kAsStored,
                             OutOfRange::Clamp));
        coilSpring(numberRow("springActiveCoils", "Active coils  n_active  [—]", 1, &CompressorParams::springActiveCoils,
                             kAsStored, OutOfRange::Clamp));
        coilSpring(numberRow("springFreeHeightMm", "Spring free height  [mm]", 1,
                             &CompressorParams::springFreeHeightMm, kAsStored, OutOfRange::Clamp));
        coilSpring(menuRow("springMaterial", "Spring material", CellKind::SpringMaterialMenu));
    }
    r.push_back(numberRow("serviceHours", "Service interval  [h]", 0, &CompressorParams::serviceHours, kAsStored,
                          OutOfRange::Clamp));
    r.push_back(numberRow("dampingRatio", lt(L10n::dampingLabel), 3, &CompressorParams::dampingRatio));
    r.push_back(numberRow("restitutionCoeff", lt(L10n::restitution), 2, &CompressorParams::restitutionCoeff));
    r.push_back(menuRow("ringMaterial", w.materialLabel, CellKind::RingMaterialMenu));
    // Limited by the solver's own bounds instead of the table. A stored 0 is shown as
    // kDefaultStepsPerRev.
    r.push_back(integerRow("odeStepsPerRev", "ODE steps/rev", &CompressorParams::odeStepsPerRev,
                           std::pair{kMinStepsPerRev, kMaxStepsPerRev}, kDefaultStepsPerRev));
    // The lower limit is 1, so a typed 0 is stored as 1; a record that already holds 0 shows the
    // default count.
    r.push_back(integerRow("couplingIterations", lt(L10n::couplingIter), &CompressorParams::couplingIterations,
                           std::pair<std::int64_t, std::int64_t>{1, kMaxCouplingIterations}, kDefaultCouplingIterations));
    return s;
}

GridSectionModel advancedSection() {
    GridSectionModel s{"advanced", lt(L10n::advancedSystem), {}};
    auto& r = s.rows;
    r.push_back(numberRow("wallTempC", lt(L10n::wallTemp), 1, &CompressorParams::wallTempC));
    r.push_back(numberRow("gasDewPointSucC", "Gas dew point suc [°C]  (-999=skip)", 1,
                          &CompressorParams::gasDewPointSucC));
    r.push_back(numberRow("recipMassKg", lt(L10n::recipMassLabel), 1, &CompressorParams::recipMassKg));
    r.push_back(numberRow("pipeLengthM", lt(L10n::pipeLengthLabel), 1, &CompressorParams::pipeLengthM));
    // Only the diameter is converted to millimetres; the pipe length above it is both stored and
    // shown in metres.
    r.push_back(numberRow("pipeDiameterM", lt(L10n::pipeDiamLabel), 0, &CompressorParams::pipeDiameterM, kMetreToMm));
    r.push_back(numberRow("suctionBottleLength", lt(L10n::sucBottleLabel), 2, &CompressorParams::suctionBottleLength));
    r.push_back(numberRow("dischargeBottleLength", lt(L10n::disBottleLabel), 2,
                          &CompressorParams::dischargeBottleLength));
    r.push_back(numberRow("sucDuctLengthMm", "Suc duct length  [mm]", 0, &CompressorParams::sucDuctLengthMm));
    r.push_back(numberRow("disDuctLengthMm", "Dis duct length  [mm]", 0, &CompressorParams::disDuctLengthMm));
    r.push_back(numberRow("gasViscosityMuPas", "Gas viscosity μ  [Pa·s]  (0=auto)", 6, &CompressorParams::gasViscosityMuPas));
    r.push_back(numberRow("valveSeatGapMm", "Seat gap h  [mm]  (0=auto 0.01)", 4, &CompressorParams::valveSeatGapMm));
    r.push_back(numberRow("pAtm", lt(L10n::pAtm), 4, &CompressorParams::pAtm));
    r.push_back(kRealRow());
    return s;
}

//! The labels built around the element word, which like the word stay English.
ElementWording wordingFor(const std::string& word, std::string massLabel, std::string materialLabel) {
    // The members are filled by position, so this order must follow their declaration in
    // ElementWording. The word "per plate", for example, gives "Preload  (N  per plate)".
    return {std::move(massLabel), "Preload  (N  " + word + ")", "Stiffness  (N/mm  " + word + ")",
            "Springs  " + word + "  [pcs]", std::move(materialLabel)};
}

}  // namespace

bool anyStageIsRing(std::span<const CompressorParams> stages) { return anyStage(stages, isRing); }

bool anyStageHasSeatChannel(std::span<const CompressorParams> stages) { return anyStage(stages, hasSeatChannel); }

bool anyStageIsRingOrPlate(std::span<const CompressorParams> stages) { return anyStage(stages, isRingOrPlate); }

bool anyStageIsNotCantilever(std::span<const CompressorParams> stages) { return anyStage(stages, isNotCantilever); }

bool anyStageIsCantilever(std::span<const CompressorParams> stages) { return anyStage(stages, isCantilever); }

bool anyStageIsPoppetType(std::span<const CompressorParams> stages) { return anyStage(stages, isPoppetType); }

// True for an empty list as well. valveSection asks it only after finding a ring or plate stage,
// so that case does not reach the label there.
bool everyStageIsPlate(std::span<const CompressorParams> stages) {
    return std::all_of(stages.begin(), stages.end(),
                       [](const CompressorParams& p) { return p.valveType == ValveType::Plate; });
}

std::int64_t largestRingCount(std::span<const CompressorParams> stages) {
    std::int64_t n = 0;
    for (const auto& p : stages) n = std::max(n, p.nRings);
    // The cap keeps an absurd count in a record from producing a flood of rows. Negative counts
    // never win, because the search starts at 0.
    return util::clampCount<std::int64_t>(n, 0, kMaxRingCount);
}

// Finds the one kind of moving element that all stages share, or falls back to neutral wording.
// Types that are neither poppet, strip nor plate count as rings, channel valves included, and so
// does an empty list.
ElementWording elementWording(std::span<const CompressorParams> stages) {
    enum class Element : std::uint8_t { Ring, Plate, Poppet, Strip, Mixed };
    const auto element = [](const CompressorParams& p) {
        if (isPoppetType(p)) return Element::Poppet;
        if (isCantilever(p)) return Element::Strip;  // a reed or feather valve springs strips, not rings
        return p.valveType == ValveType::Plate ? Element::Plate : Element::Ring;
    };
    Element common = stages.empty() ? Element::Ring : element(stages.front());
    for (const CompressorParams& p : stages) {
        // Once Mixed, the result stays Mixed: no stage yields that value, so each later comparison
        // fails and assigns it again.
        if (element(p) != common) common = Element::Mixed;
    }
    switch (common) {
        case Element::Poppet: return wordingFor("per poppet", "Poppet mass (g, each)", "Poppet material");
        case Element::Plate: return wordingFor("per plate", lt(L10n::ringMassLabel), "Plate material");
        case Element::Ring: return wordingFor("per ring", lt(L10n::ringMassLabel), "Ring material");
        case Element::Strip: return wordingFor("per strip", lt(L10n::ringMassLabel), "Strip material");
        case Element::Mixed: break;
    }
    return wordingFor("per moving element", "Moving element mass (g, each)", "Moving element material");
}

// The strip section exists only while some stage has a reed or feather valve, and it stands
// between the valve and spring sections. Units in the labels are translated last, so one pass
// covers the rows of all sections.
std::vector<GridSectionModel> stageGridSections(std::span<const CompressorParams> stages,
                                               const StageGridContext& context) {
    std::vector<GridSectionModel> sections;
    sections.push_back(geometrySection());
    sections.push_back(operatingSection());
    sections.push_back(valveSection(stages, context));
    if (anyStageIsCantilever(stages)) sections.push_back(stripSection());
    sections.push_back(springSection(stages));
    sections.push_back(advancedSection());
    // A label written in English gives its field's unit in the interface language.
    for (GridSectionModel& section : sections)
        for (GridRowModel& row : section.rows) row.label = ui::withScreenUnits(QString::fromStdString(row.label)).toStdString();
    return sections;
}

// Two results with the same key have the same sections, rows, labels, cell kinds and digits in the
// same order. Stage values are left out, so editing a number alone does not change the key,
// whereas raising the largest ring count from 2 to 3 on a ring valve adds two rows and does.
std::string gridStructureKey(const std::vector<GridSectionModel>& sections) {
    std::string key;
    for (const auto& s : sections) {
        key += "#" + s.key + "|" + s.title + "\n";
        for (const auto& r : s.rows) {
            key += r.key + "|" + r.label + "|" +
                   util::sprintf("%d.%d.%d", static_cast<int>(r.rowKind), static_cast<int>(r.cell), r.digits) + "\n";
        }
    }
    return key;
}

std::map<std::string, std::string> refusedInputs(const CompressorParams& stage,
                                                 std::span<const model::GasFraction> mixture) {
    std::map<std::string, std::string> refused;
    for (const analysis::AnalysisEngine::RejectedInput& r : analysis::AnalysisEngine::rejectedInputFields(stage, mixture)) {
        // Indexing creates an empty entry on a field's first rejection. Further reasons for the
        // same field are joined, so "a" and "b" become "a; b"; a field absent from the map was not
        // rejected.
        std::string& why = refused[r.field];
        why += (why.empty() ? "" : "; ") + r.reason;
    }
    return refused;
}

// Returns the first row with the key, or null. The pointer refers into the vector passed in, so it
// is valid only until that vector is changed or destroyed.
const GridRowModel* findRow(const std::vector<GridSectionModel>& sections, std::string_view key) {
    for (const auto& s : sections) {
        for (const auto& r : s.rows) {
            if (r.key == key) return &r;
        }
    }
    return nullptr;
}

bool rowAppliesTo(const GridRowModel& row, const CompressorParams& stage) {
    return !row.appliesTo || row.appliesTo(stage);
}

// Works on its own copy of the record, so the caller's stays unchanged until it stores the result.
// A typed 150 in the stroke row returns a record with stroke 0.15. No result means that the row
// takes no text, the stage does not have it, or the text is no number or out of range.
std::optional<CompressorParams> applyTypedText(const GridRowModel& row, CompressorParams record,
                                               std::string_view text) {
    if (row.rowKind != RowKind::Cells || !row.set || !rowAppliesTo(row, record)) return std::nullopt;
    const auto value = parseTypedNumber(text);
    if (!value || (row.shownRange && !row.shownRange->admits(*value))) return std::nullopt;
    // set may still decline the value, for instance after an overflow in the conversion; the
    // record then comes back unchanged, not as a missing result.
    row.set(record, *value);
    return record;
}

// Speaks up only for a number outside the shown range. Text that is not a number gives no message,
// nor do clamping and whole-number rows, which carry no shownRange.
std::optional<std::string> typedRefusal(const GridRowModel& row, std::string_view text) {
    const auto value = parseTypedNumber(text);
    if (!value || !row.shownRange || row.shownRange->admits(*value)) return std::nullopt;
    return outOfRangeRefusal(row.label, *value, *row.shownRange);
}

std::string cellText(const GridRowModel& row, const CompressorParams& record) {
    // Tested before the dash, so checkbox and menu rows give an empty string even for a stage they
    // do not apply to.
    if (!row.get) return {};
    if (!rowAppliesTo(row, record)) return "—";
    if (row.cell == CellKind::Integer) return formatFixedDigits(row.get(record), 0);
    // An input reads as entered: a value finer than the row's digits keeps its
    // own, up to a bound, so 0.65 N/mm is not copied off the screen as 0.7.
    return formatTrimmedDigits(row.get(record), row.digits, std::max(row.digits, kMaxInputFractionDigits));
}

double ringDiameterMm(const std::vector<double>& diametersM, std::size_t ringIndex) {
    // A ring without an entry in the list reads as 0 mm, so the list may be shorter than the ring
    // count.
    return ringIndex < diametersM.size() ? diametersM[ringIndex] * 1000.0 : 0.0;
}

// Stores one diameter and keeps the list no longer than the stage's ring count. With the list
// {0.1}, index 2, a typed 50 and three rings, it grows to {0.1, 0, 0} and ends as {0.1, 0, 0.05}.
void setRingDiameterMm(std::vector<double>& diametersM, std::size_t ringIndex, double typedMm, std::int64_t nRings) {
    // At least 1, so the first ring can be stored even when the count is 0 or negative.
    const auto limit = static_cast<std::size_t>(util::clampCount<std::int64_t>(nRings, 1, kMaxRingCount));
    // Entries past the stage's own rings are cut below anyway; padding to them
    // would only allocate for nothing.
    if (ringIndex >= limit) {
        // With two rings and three stored diameters, typing in the third ring's cell drops the
        // typed number and cuts the list to two.
        if (diametersM.size() > limit) diametersM.resize(limit);
        return;
    }
    if (diametersM.size() <= ringIndex) diametersM.resize(ringIndex + 1, 0.0);
    diametersM[ringIndex] = typedMm / 1000.0;
    if (diametersM.size() > limit) diametersM.resize(limit);
}

// The index counts from 0 and the title from 1, so index 0 is stage 1.
std::string stageHeaderTitle(std::size_t stageIndex) {
    return lt(L10n::stageN) + " " + util::sprintf("%lld", static_cast<long long>(stageIndex) + 1);
}

std::string stageHeaderSubtitle(const CompressorParams& stage) {
    // Both gauge pressures must be above zero; if either is zero or negative the header reads "not
    // set". The figures are rounded to whole numbers, so 1.2 and 3.4 appear as 1→3.
    if (stage.pSucGauge > 0.0 && stage.pDisGauge > 0.0) {
        // The unit as the Analysis tab writes it in the screen's language ("1→3 бар").
        return util::sprintf("%.0f→%.0f", stage.pSucGauge, stage.pDisGauge) + ui::spacedUnit("bar").toStdString();
    }
    return "not set";
}

}  // namespace hlm::app::editors
