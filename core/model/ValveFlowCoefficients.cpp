/*
 * Looks up flow and impact constants by valve type and subtype and evaluates piecewise Cv curves
 * over relative lift. At compile time, makeFlowTable merges per-type fallbacks with three sparse
 * override lists into kFlowTable. At run time the table lookups go through cell(), and the curve
 * index found there selects the kCurves entry that evaluate() interpolates. Seat angle and mass
 * factor bypass the table and are decided by direct comparisons on the enums. The tables are
 * constexpr, so the functions can be called in any order, even during static initialization.
 */
#include "core/model/ValveFlowCoefficients.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace hlm::model {

namespace {

using VS = ValveSubtype;
using VT = ValveType;

struct CvPoint {
    double x;
    double cv;
};

// Breakpoints after the common start (0, 0), x increasing, last at x = 1.
struct CvCurve {
    // Six slots fit the longest curve, cSegment3; slots past count stay zero and must not be read.
    std::array<CvPoint, 6> points{};
    std::size_t count = 0;
    bool parabolicStart = false;  // first piece cv1 (x / x1)² instead of a straight line
};

// The order must match the rows of kCurves, because the enumerator is the row index. The compiler
// does not notice two swapped rows, so insert a new curve at the same place in both.
enum CurveId : std::uint8_t {
    cSingle, cDualRing, cDamperPlate, cAngleSeat, cRadiusedRing, cProfiledTaperedSeat,
    cConical, cSpherical, cGuidedStem, cDoubleBeat,
    cFlatPlate, cSlottedPlate, cMultiPlate,
    cSegmentStandard, cSegment2, cSegment3, cSegmentDamped, cRadiusedSegment,
    cStripStandard, cSpringStrip, cProfiledStrip, cDoubleDeck,
    cDiscStandard, cNozzleDisc, cSnapDisc,
    cCantilever, cBiLeaf, cAnnularReed, cPreStressed,
    cFeatherStandard, cFeatherDoubleSided, cFeatherMultiStrip,
    cCurveCount
};

// The number after each point list is its count and must equal the points written. One too small
// leaves a last x below 1, one too large ends on a zeroed slot; curvesWellFormed rejects both, and
// also a row left out, whose count would be 0.
constexpr std::array<CvCurve, cCurveCount> kCurves{{
    // flat ring
    {{{{0.15, 0.45}, {0.5, 0.60}, {0.85, 0.60}, {1, 0.57}}}, 4},
    {{{{0.12, 0.42}, {0.3, 0.60}, {0.6, 0.65}, {0.85, 0.65}, {1, 0.62}}}, 5},
    {{{{0.15, 0.42}, {0.5, 0.56}, {0.85, 0.56}, {1, 0.53}}}, 4},
    {{{{0.2, 0.38}, {0.55, 0.58}, {0.85, 0.58}, {1, 0.56}}}, 4},
    {{{{0.1, 0.50}, {0.35, 0.68}, {0.8, 0.68}, {1, 0.65}}}, 4},
    {{{{0.08, 0.52}, {0.3, 0.72}, {0.75, 0.72}, {1, 0.70}}}, 4},
    // poppet
    {{{{0.1, 0.55}, {0.4, 0.65}, {1, 0.65}}}, 3},
    {{{{0.06, 0.60}, {0.25, 0.62}, {1, 0.62}}}, 3},
    {{{{0.12, 0.50}, {0.4, 0.65}, {1, 0.65}}}, 3},
    {{{{0.08, 0.30}, {0.15, 0.55}, {0.45, 0.58}, {1, 0.58}}}, 4},
    // plate
    {{{{0.2, 0.38}, {0.6, 0.47}, {1, 0.47}}}, 3},
    {{{{0.15, 0.42}, {0.5, 0.56}, {1, 0.56}}}, 3},
    {{{{0.2, 0.40}, {0.55, 0.52}, {1, 0.52}}}, 3},
    // ring segment
    {{{{0.1, 0.50}, {0.3, 0.65}, {0.7, 0.65}, {1, 0.63}}}, 4},
    {{{{0.08, 0.48}, {0.2, 0.58}, {0.35, 0.70}, {0.7, 0.70}, {1, 0.68}}}, 5},
    {{{{0.08, 0.46}, {0.18, 0.55}, {0.3, 0.65}, {0.5, 0.72}, {0.75, 0.72}, {1, 0.70}}}, 6},
    {{{{0.1, 0.48}, {0.3, 0.62}, {0.7, 0.62}, {1, 0.60}}}, 4},
    {{{{0.08, 0.52}, {0.25, 0.70}, {0.65, 0.74}, {0.8, 0.74}, {1, 0.72}}}, 5},
    // channel
    {{{{0.05, 0.55}, {0.25, 0.72}, {1, 0.72}}}, 3},
    {{{{0.08, 0.50}, {0.3, 0.70}, {1, 0.70}}}, 3},
    {{{{0.05, 0.52}, {0.25, 0.67}, {1, 0.67}}}, 3},
    {{{{0.05, 0.52}, {0.25, 0.68}, {0.4, 0.68}, {0.6, 0.76}, {1, 0.76}}}, 5},
    // mushroom disc
    {{{{0.08, 0.60}, {0.35, 0.68}, {1, 0.68}}}, 3},
    {{{{0.07, 0.62}, {0.3, 0.72}, {1, 0.72}}}, 3},
    {{{{0.05, 0.10}, {0.12, 0.65}, {0.4, 0.70}, {1, 0.70}}}, 4},
    // reed
    {{{{0.5, 0.35}, {0.8, 0.45}, {1, 0.40}}}, 3},
    {{{{0.4, 0.42}, {0.75, 0.54}, {1, 0.50}}}, 3},
    {{{{0.3, 0.50}, {0.7, 0.58}, {1, 0.58}}}, 3, true},
    {{{{0.03, 0.40}, {0.2, 0.48}, {0.6, 0.48}, {1, 0.42}}}, 4},
    // feather
    {{{{0.1, 0.30}, {0.4, 0.55}, {0.75, 0.65}, {1, 0.60}}}, 4},
    {{{{0.08, 0.30}, {0.35, 0.58}, {0.7, 0.68}, {1, 0.63}}}, 4},
    {{{{0.12, 0.28}, {0.45, 0.58}, {1, 0.63}}}, 3},
}};

// One cell per (type, subtype): which curve and which constants apply.
struct FlowCell {
    // An index into kCurves, so several cells can share one curve.
    std::uint8_t curve = 0;
    double fullLiftCv = 0.0;
    double restitution = 0.0;
};

using FlowTable = std::array<std::array<FlowCell, kValveSubtypeCount>, kValveTypeCount>;

// The plain subtype's values, which every subtype without an entry of its own gets.
struct BranchFallback {
    VT type;
    CurveId curve;
    double fullLiftCv;
    double restitution;
};

// Needs a row for each type: a type left out would keep zero Cv and zero restitution in its cells,
// apart from those the override lists fill. MultiRadiusedRing, for example, is in no override list
// and so gets cSingle, 0.195 and 0.7 under FlatRing.
constexpr std::array<BranchFallback, kValveTypeCount> kFallbacks{{
    {VT::FlatRing, cSingle, 0.195, 0.7},
    {VT::Poppet, cConical, 0.3, 0.65},  // Conical, not the default Spherical
    {VT::Plate, cFlatPlate, 0.108, 0.6},
    {VT::RingSegment, cSegmentStandard, 0.24, 0.68},
    {VT::Channel, cStripStandard, 0.35, 0.45},
    {VT::MushroomDisc, cDiscStandard, 0.28, 0.62},
    {VT::Reed, cCantilever, 0.18, 0.4},
    {VT::Feather, cFeatherStandard, 0.155, 0.35},
}};

struct CurveEntry {
    VT type;
    VS subtype;
    CurveId curve;
};

struct ValueEntry {
    VT type;
    VS subtype;
    double value;
};

// Lists only pairs whose curve differs from the type's fallback. The same pairs appear in
// kFullLiftCvEntries, so a new subtype with its own curve usually needs a value there too.
constexpr CurveEntry kCurveEntries[] = {
    {VT::FlatRing, VS::DualRing, cDualRing},
    {VT::FlatRing, VS::DamperPlate, cDamperPlate},
    {VT::FlatRing, VS::AngleSeat, cAngleSeat},
    {VT::FlatRing, VS::RadiusedRing, cRadiusedRing},
    {VT::FlatRing, VS::ProfiledTaperedSeat, cProfiledTaperedSeat},
    {VT::Poppet, VS::Spherical, cSpherical},
    {VT::Poppet, VS::GuidedStem, cGuidedStem},
    {VT::Poppet, VS::DoubleBeat, cDoubleBeat},
    {VT::Plate, VS::SlottedPlate, cSlottedPlate},
    {VT::Plate, VS::MultiPlate, cMultiPlate},
    {VT::RingSegment, VS::Segment2, cSegment2},
    {VT::RingSegment, VS::Segment3, cSegment3},
    {VT::RingSegment, VS::SegmentDamped, cSegmentDamped},
    {VT::RingSegment, VS::RadiusedSegment, cRadiusedSegment},
    {VT::Channel, VS::SpringStrip, cSpringStrip},
    {VT::Channel, VS::ProfiledStrip, cProfiledStrip},
    {VT::Channel, VS::DoubleDeck, cDoubleDeck},
    {VT::MushroomDisc, VS::NozzleDisc, cNozzleDisc},
    {VT::MushroomDisc, VS::SnapDisc, cSnapDisc},
    {VT::Reed, VS::BiLeaf, cBiLeaf},
    {VT::Reed, VS::AnnularReed, cAnnularReed},
    {VT::Reed, VS::PreStressed, cPreStressed},
    {VT::Feather, VS::FeatherDoubleSided, cFeatherDoubleSided},
    {VT::Feather, VS::FeatherMultiStrip, cFeatherMultiStrip},
};

constexpr ValueEntry kFullLiftCvEntries[] = {
    {VT::FlatRing, VS::DualRing, 0.22},
    {VT::FlatRing, VS::DamperPlate, 0.175},
    {VT::FlatRing, VS::AngleSeat, 0.185},
    {VT::FlatRing, VS::RadiusedRing, 0.23},
    {VT::FlatRing, VS::ProfiledTaperedSeat, 0.255},
    {VT::Poppet, VS::Spherical, 0.285},
    {VT::Poppet, VS::GuidedStem, 0.29},
    {VT::Poppet, VS::DoubleBeat, 0.275},
    {VT::Plate, VS::SlottedPlate, 0.132},
    {VT::Plate, VS::MultiPlate, 0.103},
    {VT::RingSegment, VS::Segment2, 0.265},
    {VT::RingSegment, VS::Segment3, 0.29},
    {VT::RingSegment, VS::SegmentDamped, 0.22},
    {VT::RingSegment, VS::RadiusedSegment, 0.3},
    {VT::Channel, VS::SpringStrip, 0.33},
    {VT::Channel, VS::ProfiledStrip, 0.325},
    {VT::Channel, VS::DoubleDeck, 0.4},
    {VT::MushroomDisc, VS::NozzleDisc, 0.32},
    {VT::MushroomDisc, VS::SnapDisc, 0.295},
    {VT::Reed, VS::BiLeaf, 0.24},
    {VT::Reed, VS::AnnularReed, 0.22},
    {VT::Reed, VS::PreStressed, 0.175},
    {VT::Feather, VS::FeatherDoubleSided, 0.2},
    {VT::Feather, VS::FeatherMultiStrip, 0.24},
};

// Covers a different set of pairs than the two lists above: CfrpPlate has an entry only here,
// while RadiusedRing, SlottedPlate, Segment2, RadiusedSegment and NozzleDisc keep their type's
// fallback.
constexpr ValueEntry kRestitutionEntries[] = {
    {VT::FlatRing, VS::DualRing, 0.65},
    {VT::FlatRing, VS::DamperPlate, 0.45},
    {VT::FlatRing, VS::AngleSeat, 0.68},
    {VT::FlatRing, VS::ProfiledTaperedSeat, 0.68},
    {VT::Poppet, VS::Spherical, 0.72},
    {VT::Poppet, VS::GuidedStem, 0.6},
    {VT::Poppet, VS::DoubleBeat, 0.58},
    {VT::Plate, VS::MultiPlate, 0.55},
    {VT::Plate, VS::CfrpPlate, 0.55},
    {VT::RingSegment, VS::Segment3, 0.6},
    {VT::RingSegment, VS::SegmentDamped, 0.5},
    {VT::Channel, VS::SpringStrip, 0.5},
    {VT::Channel, VS::ProfiledStrip, 0.42},
    {VT::Channel, VS::DoubleDeck, 0.48},
    {VT::MushroomDisc, VS::SnapDisc, 0.5},
    {VT::Reed, VS::BiLeaf, 0.42},
    {VT::Reed, VS::AnnularReed, 0.38},
    {VT::Reed, VS::PreStressed, 0.35},
    {VT::Feather, VS::FeatherDoubleSided, 0.32},
    {VT::Feather, VS::FeatherMultiStrip, 0.28},
};

constexpr std::size_t idx(VT t) { return static_cast<std::size_t>(t); }
constexpr std::size_t idx(VS s) { return static_cast<std::size_t>(s); }

// Fills whole rows first, then overwrites single fields. The fallback pass must come first, since
// it assigns complete cells and would wipe out the overrides. The three override passes touch
// different fields, so their order among themselves is free. Plate with CfrpPlate ends up as
// cFlatPlate, 0.108 from the fallback and 0.55 from the restitution list.
constexpr FlowTable makeFlowTable() {
    FlowTable table{};
    for (const BranchFallback& f : kFallbacks)
        for (FlowCell& cell : table[idx(f.type)]) cell = {f.curve, f.fullLiftCv, f.restitution};
    for (const CurveEntry& e : kCurveEntries) table[idx(e.type)][idx(e.subtype)].curve = e.curve;
    for (const ValueEntry& e : kFullLiftCvEntries) table[idx(e.type)][idx(e.subtype)].fullLiftCv = e.value;
    for (const ValueEntry& e : kRestitutionEntries) table[idx(e.type)][idx(e.subtype)].restitution = e.value;
    return table;
}

// Being constexpr, the table makes an out-of-range index in an entry a compile error.
constexpr FlowTable kFlowTable = makeFlowTable();

// A stray out-of-range enum value reads as the first case rather than out of bounds.
constexpr const FlowCell& cell(VS subtype, VT type) {
    // The two indices are replaced independently: a stray subtype under Poppet reads the Poppet
    // row at Single, which holds the Conical fallback values.
    const std::size_t t = idx(type) < kValveTypeCount ? idx(type) : 0;
    const std::size_t s = idx(subtype) < kValveSubtypeCount ? idx(subtype) : 0;
    return kFlowTable[t][s];
}

// Walks the pieces from the left, with (x0, y0) as the end of the previous piece. For cSingle at x
// = 0.325, the piece from 0.15 to 0.5 gives s = 0.5 and a result of 0.45 + 0.15 · 0.5 = 0.525.
constexpr double evaluate(const CvCurve& curve, double x) {
    // Written as a negated comparison because every comparison with NaN is false; x <= 0.0 would
    // let NaN through.
    if (!(x > 0.0)) return 0.0;  // also NaN
    if (x > 1.0) x = 1.0;
    double x0 = 0.0;
    double y0 = 0.0;
    for (std::size_t i = 0; i < curve.count; ++i) {
        const CvPoint& p = curve.points[i];
        // Strictly less, so an x on a breakpoint moves to the next piece and gets that
        // breakpoint's cv exactly.
        if (x < p.x) {
            const double s = (x - x0) / (p.x - x0);
            // Here x0 is 0, so s is x / x1. At x = 0.15 cAnnularReed gives 0.50 · 0.25 = 0.125,
            // where a straight line would give 0.25. Both forms reach cv1 at x1, so the curve
            // stays continuous.
            if (i == 0 && curve.parabolicStart) return p.cv * s * s;
            return y0 + (p.cv - y0) * s;
        }
        x0 = p.x;
        y0 = p.cv;
    }
    // Reached at x = 1, when no piece end lies above x; y0 then holds the last point's cv.
    return y0;
}

// Every curve is well formed: x strictly increasing and ending at 1.
constexpr bool curvesWellFormed() {
    for (const CvCurve& c : kCurves) {
        if (c.count == 0 || c.count > c.points.size() || c.points[c.count - 1].x != 1.0) return false;
        // Starting at 0 also forces the first x above 0, so the divisor p.x - x0 in evaluate is
        // positive for every piece.
        double prev = 0.0;
        for (std::size_t i = 0; i < c.count; ++i) {
            if (!(c.points[i].x > prev)) return false;
            prev = c.points[i].x;
        }
    }
    return true;
}
// Stops the build on a malformed curve, which lets evaluate run without checks of its own.
static_assert(curvesWellFormed());

}  // namespace

double normalizedCvCurve(ValveSubtype subtype, ValveType type, double x) {
    return evaluate(kCurves[cell(subtype, type).curve], x);
}

double fullLiftCv(ValveSubtype subtype, ValveType type) { return cell(subtype, type).fullLiftCv; }

// Outside Plate, the result at x = 1 is the product of both values: FlatRing with Single gives
// 0.195 · 0.57, about 0.111. For Plate with FlatPlate the division by 0.47 restores 0.108 at x =
// 1, and at x = 0.2 gives 0.108 · 0.38 / 0.47, about 0.087.
double cvAtRelativeLift(ValveSubtype subtype, ValveType type, double x) {
    const double cv = fullLiftCv(subtype, type) * normalizedCvCurve(subtype, type, x);
    if (type != ValveType::Plate) return cv;
    // The 0.01 floor guards the division against a curve ending near zero; the present plate
    // curves end at 0.47 or higher, so it does not act on them.
    return cv / std::max(normalizedCvCurve(subtype, type, 1.0), 0.01);
}

double defaultRestitution(ValveSubtype subtype, ValveType type) { return cell(subtype, type).restitution; }

// Takes no valve type, so unlike the table lookups it gives Conical 45 degrees whatever type the
// caller works with.
double seatAngleDeg(ValveSubtype subtype) {
    switch (subtype) {
        case VS::Conical:
        case VS::Spherical:
        case VS::GuidedStem:
        case VS::DoubleBeat: return 45.0;
        default: return 90.0;
    }
}

// The type decides first and the subtype counts only within it: MultiPlate gives 1.8 under Plate
// but 1.0 under FlatRing.
double elementMassFactor(ValveSubtype subtype, ValveType type) {
    if (type == VT::Plate) {
        if (subtype == VS::MultiPlate) return 1.8;
        if (subtype == VS::CfrpPlate) return 0.65;
        return 1.0;
    }
    if (type == VT::Feather) {
        if (subtype == VS::FeatherDoubleSided) return 0.12;
        if (subtype == VS::FeatherMultiStrip) return 0.2;
        // Also covers subtypes of other types passed with Feather, like the fallback rows of the
        // table.
        return 0.06;
    }
    return 1.0;
}

}  // namespace hlm::model
