/*
 * Pins the valve's flow and impact constants and the curve that turns relative lift into a Cv
 * value. Each function is checked first with matching pairs of subtype and type, then with pairs
 * that do not belong together, where the type picks the branch and the branch's plain subtype
 * supplies the value. The file also replaces the global operator new and delete to count
 * allocations. The last test reads that counter before and after a sweep of the curve to show that
 * it stays off the heap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "core/model/ValveFlowCoefficients.h"

using namespace hlm::model;
using VS = ValveSubtype;
using VT = ValveType;

// Counts heap allocations so the test can prove the Cv curve makes none.
namespace {
// Initialised at compile time, so it is ready even for allocations made while other static objects
// are being constructed.
std::atomic<long> g_allocations{0};
}  // namespace

// Replacement operators have to be global, which is why the unnamed namespace closes above and
// reopens below. They take effect for the whole program this file is linked into, and the default
// array form of new passes through here as well. Nothing in the body may itself allocate with new,
// or it would call itself without end.
void* operator new(std::size_t size) {
    // Relaxed order is enough: the count has to be atomic, but no other memory is published
    // through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, while new has to
    // give a non-null pointer even for size 0. One byte is asked for instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete have to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kTol = 1e-12;  // table values and linear interpolation, exact up to rounding

}  // namespace

// Runs all 8 x 35 = 280 pairs, and most of them combine a subtype with a foreign type. Those too
// need a usable curve: zero at and below zero lift, flat above full lift, and positive constants.
TEST(ValveCvCurve, EndsAndClampingHoldForEveryPair) {
    for (VT type : kAllValveTypes) {
        for (VS subtype : kAllValveSubtypes) {
            SCOPED_TRACE(std::string(rawValue(type)) + " / " + std::string(rawValue(subtype)));
            const double atFull = normalizedCvCurve(subtype, type, 1.0);
            EXPECT_EQ(normalizedCvCurve(subtype, type, 0.0), 0.0);
            EXPECT_EQ(normalizedCvCurve(subtype, type, -0.2), 0.0);
            // NaN is the awkward input: both x <= 0 and x >= 1 are false for it, so two plain
            // range tests would let it through into the interpolation. It has to count as closed.
            EXPECT_EQ(normalizedCvCurve(subtype, type, std::numeric_limits<double>::quiet_NaN()), 0.0);
            EXPECT_EQ(normalizedCvCurve(subtype, type, 1.7), atFull);
            // Infinity takes the same path as 1.7. If it got as far as the interpolation, the
            // result could become infinite or NaN.
            EXPECT_EQ(normalizedCvCurve(subtype, type, std::numeric_limits<double>::infinity()), atFull);
            EXPECT_GT(atFull, 0.0);
            EXPECT_GT(fullLiftCv(subtype, type), 0.0);
            const double e = defaultRestitution(subtype, type);
            // Restitution stays strictly between 0 and 1: at 1 an impact would lose no speed, and
            // at 0 there would be no rebound.
            EXPECT_TRUE(e > 0.0 && e < 1.0);
        }
    }
}

TEST(ValveCvCurve, PointsOfEachCurve) {
    // Breakpoint values and midpoints of the piecewise-linear curves, worked by hand.
    struct Case {
        const char* name;
        VS subtype;
        VT type;
        double x;
        double cv;
    } const cases[] = {
        {"single on plateau", VS::Single, VT::FlatRing, 0.5, 0.60},
        {"single falls after plateau", VS::Single, VT::FlatRing, 1.0, 0.57},
        {"single first ramp midpoint", VS::Single, VT::FlatRing, 0.075, 0.225},
        {"dualRing", VS::DualRing, VT::FlatRing, 0.45, 0.625},
        {"damperPlate", VS::DamperPlate, VT::FlatRing, 1.0, 0.53},
        {"angleSeat", VS::AngleSeat, VT::FlatRing, 0.2, 0.38},
        {"radiusedRing", VS::RadiusedRing, VT::FlatRing, 0.9, 0.665},
        {"profiledTaperedSeat", VS::ProfiledTaperedSeat, VT::FlatRing, 0.08, 0.52},
        {"conical", VS::Conical, VT::Poppet, 0.1, 0.55},
        {"conical second ramp", VS::Conical, VT::Poppet, 0.25, 0.60},
        {"spherical", VS::Spherical, VT::Poppet, 0.06, 0.60},
        {"guidedStem", VS::GuidedStem, VT::Poppet, 0.12, 0.50},
        {"doubleBeat", VS::DoubleBeat, VT::Poppet, 0.15, 0.55},
        {"flatPlate", VS::FlatPlate, VT::Plate, 0.4, 0.425},
        {"slottedPlate", VS::SlottedPlate, VT::Plate, 0.5, 0.56},
        {"multiPlate", VS::MultiPlate, VT::Plate, 0.2, 0.40},
        {"segmentStandard", VS::SegmentStandard, VT::RingSegment, 1.0, 0.63},
        {"segment2", VS::Segment2, VT::RingSegment, 0.35, 0.70},
        {"segment3", VS::Segment3, VT::RingSegment, 0.4, 0.685},
        {"segmentDamped", VS::SegmentDamped, VT::RingSegment, 0.3, 0.62},
        {"radiusedSegment", VS::RadiusedSegment, VT::RingSegment, 0.8, 0.74},
        {"stripStandard", VS::StripStandard, VT::Channel, 0.05, 0.55},
        {"springStrip", VS::SpringStrip, VT::Channel, 0.3, 0.70},
        {"profiledStrip", VS::ProfiledStrip, VT::Channel, 1.0, 0.67},
        {"discStandard", VS::DiscStandard, VT::MushroomDisc, 0.35, 0.68},
        {"nozzleDisc", VS::NozzleDisc, VT::MushroomDisc, 0.07, 0.62},
        {"snapDisc slow start", VS::SnapDisc, VT::MushroomDisc, 0.05, 0.10},
        {"snapDisc snap", VS::SnapDisc, VT::MushroomDisc, 0.12, 0.65},
        {"cantilever", VS::Cantilever, VT::Reed, 0.25, 0.175},
        {"cantilever falls at full lift", VS::Cantilever, VT::Reed, 1.0, 0.40},
        {"biLeaf", VS::BiLeaf, VT::Reed, 0.75, 0.54},
        {"preStressed", VS::PreStressed, VT::Reed, 1.0, 0.42},
        {"featherStandard", VS::FeatherStandard, VT::Feather, 0.75, 0.65},
        {"featherDoubleSided", VS::FeatherDoubleSided, VT::Feather, 0.7, 0.68},
        {"featherMultiStrip", VS::FeatherMultiStrip, VT::Feather, 1.0, 0.63},
        // annularReed opens with the parabola 0.5 (x / 0.3)²
        {"annularReed parabola", VS::AnnularReed, VT::Reed, 0.15, 0.125},
        {"annularReed parabola end", VS::AnnularReed, VT::Reed, 0.3, 0.50},
        {"annularReed linear after", VS::AnnularReed, VT::Reed, 0.5, 0.54},
        // doubleDeck: plateau, then the second strip
        {"doubleDeck plateau start", VS::DoubleDeck, VT::Channel, 0.25, 0.68},
        {"doubleDeck plateau", VS::DoubleDeck, VT::Channel, 0.32, 0.68},
        {"doubleDeck plateau end", VS::DoubleDeck, VT::Channel, 0.4, 0.68},
        {"doubleDeck second strip", VS::DoubleDeck, VT::Channel, 0.5, 0.72},
        {"doubleDeck top", VS::DoubleDeck, VT::Channel, 0.6, 0.76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(normalizedCvCurve(c.subtype, c.type, c.x), c.cv, kTol);
    }
}

// Exact equality is right here, since a fallback has to run through the same table as the subtype
// it follows, with the same rounding.
TEST(ValveCvCurve, TheTypeDecidesTheBranch) {
    // Subtypes without an entry of their own follow the branch's plain subtype.
    struct Case {
        const char* name;
        VS subtype;
        VT type;
        VS followsSubtype;
        VT followsType;
    } const cases[] = {
        {"cpiRS follows single", VS::CpiRS, VT::FlatRing, VS::Single, VT::FlatRing},
        {"multiRadiusedRing follows single", VS::MultiRadiusedRing, VT::FlatRing, VS::Single, VT::FlatRing},
        {"cfrpPlate follows flatPlate", VS::CfrpPlate, VT::Plate, VS::FlatPlate, VT::Plate},
        {"single with feather gives featherStandard", VS::Single, VT::Feather, VS::FeatherStandard, VT::Feather},
        {"reed subtype with poppet gives conical", VS::Cantilever, VT::Poppet, VS::Conical, VT::Poppet},
        {"poppet subtype with flat ring gives single", VS::Spherical, VT::FlatRing, VS::Single, VT::FlatRing},
        {"annularReed with feather loses its parabola", VS::AnnularReed, VT::Feather, VS::FeatherStandard,
         VT::Feather},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first three points lie below 0.3, inside the annularReed parabola, so a parabola
        // chosen by subtype alone would be noticed in the feather row.
        for (double x : {0.03, 0.1, 0.15, 0.33, 0.5, 0.8, 1.0})
            EXPECT_EQ(normalizedCvCurve(c.subtype, c.type, x), normalizedCvCurve(c.followsSubtype, c.followsType, x))
                << x;
    }
    EXPECT_EQ(fullLiftCv(VS::Single, VT::Feather), 0.155);
    EXPECT_EQ(normalizedCvCurve(VS::Conical, VT::Poppet, 0.1), 0.55);
    // DoubleDeck belongs to Channel, but under Poppet it takes the conical value 0.55 from the
    // line above.
    EXPECT_EQ(normalizedCvCurve(VS::DoubleDeck, VT::Poppet, 0.1), 0.55);
}

TEST(ValveFlowConstants, FullLiftCvAndRestitutionOfEachSubtype) {
    struct Case {
        VS subtype;
        VT type;
        double fullLiftCv;
        double restitution;
    } const cases[] = {
        {VS::Single, VT::FlatRing, 0.195, 0.7},
        {VS::DualRing, VT::FlatRing, 0.22, 0.65},
        {VS::DamperPlate, VT::FlatRing, 0.175, 0.45},
        {VS::AngleSeat, VT::FlatRing, 0.185, 0.68},
        {VS::RadiusedRing, VT::FlatRing, 0.23, 0.7},
        {VS::MultiRadiusedRing, VT::FlatRing, 0.195, 0.7},
        {VS::CpiRS, VT::FlatRing, 0.195, 0.7},
        {VS::ProfiledTaperedSeat, VT::FlatRing, 0.255, 0.68},
        {VS::SegmentStandard, VT::RingSegment, 0.24, 0.68},
        {VS::Segment2, VT::RingSegment, 0.265, 0.68},
        {VS::Segment3, VT::RingSegment, 0.29, 0.6},
        {VS::SegmentDamped, VT::RingSegment, 0.22, 0.5},
        {VS::RadiusedSegment, VT::RingSegment, 0.3, 0.68},
        {VS::FlatPlate, VT::Plate, 0.108, 0.6},
        {VS::SlottedPlate, VT::Plate, 0.132, 0.6},
        {VS::MultiPlate, VT::Plate, 0.103, 0.55},
        {VS::CfrpPlate, VT::Plate, 0.108, 0.55},
        {VS::Conical, VT::Poppet, 0.3, 0.65},
        {VS::Spherical, VT::Poppet, 0.285, 0.72},
        {VS::GuidedStem, VT::Poppet, 0.29, 0.6},
        {VS::DoubleBeat, VT::Poppet, 0.275, 0.58},
        {VS::DiscStandard, VT::MushroomDisc, 0.28, 0.62},
        {VS::NozzleDisc, VT::MushroomDisc, 0.32, 0.62},
        {VS::SnapDisc, VT::MushroomDisc, 0.295, 0.5},
        {VS::StripStandard, VT::Channel, 0.35, 0.45},
        {VS::SpringStrip, VT::Channel, 0.33, 0.5},
        {VS::ProfiledStrip, VT::Channel, 0.325, 0.42},
        {VS::DoubleDeck, VT::Channel, 0.4, 0.48},
        {VS::Cantilever, VT::Reed, 0.18, 0.4},
        {VS::BiLeaf, VT::Reed, 0.24, 0.42},
        {VS::AnnularReed, VT::Reed, 0.22, 0.38},
        {VS::PreStressed, VT::Reed, 0.175, 0.35},
        {VS::FeatherStandard, VT::Feather, 0.155, 0.35},
        {VS::FeatherDoubleSided, VT::Feather, 0.2, 0.32},
        {VS::FeatherMultiStrip, VT::Feather, 0.24, 0.28},
    };
    // One row per subtype is expected, so a new subtype stops the test here until its constants
    // are entered.
    ASSERT_EQ(std::size(cases), kAllValveSubtypes.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.subtype)));
        EXPECT_EQ(fullLiftCv(c.subtype, c.type), c.fullLiftCv);
        EXPECT_EQ(defaultRestitution(c.subtype, c.type), c.restitution);
    }
    // A subtype of another type gets the branch's plain value.
    EXPECT_EQ(fullLiftCv(VS::DoubleDeck, VT::Plate), 0.108);
    EXPECT_EQ(defaultRestitution(VS::DamperPlate, VT::Channel), 0.45);
}

TEST(ValveFlowConstants, SeatAngleAndElementMassFactor) {
    for (VS s : kAllValveSubtypes) {
        // The seat angle takes no type argument, so it cannot fall back by branch: these four
        // subtypes give 45 degrees and the rest 90.
        const bool poppetSeat = s == VS::Conical || s == VS::Spherical || s == VS::GuidedStem || s == VS::DoubleBeat;
        EXPECT_EQ(seatAngleDeg(s), poppetSeat ? 45.0 : 90.0) << rawValue(s);
    }
    // The factor depends on both arguments. MultiPlate gives 1.8 under Plate, 1.0 under FlatRing
    // and 0.06 under Feather, where the plain value is that of featherStandard and not 1.0.
    struct Case {
        const char* name;
        VS subtype;
        VT type;
        double factor;
    } const cases[] = {
        {"multiPlate", VS::MultiPlate, VT::Plate, 1.8},
        {"cfrpPlate", VS::CfrpPlate, VT::Plate, 0.65},
        {"flatPlate", VS::FlatPlate, VT::Plate, 1.0},
        {"foreign subtype with plate", VS::FeatherMultiStrip, VT::Plate, 1.0},
        {"featherDoubleSided", VS::FeatherDoubleSided, VT::Feather, 0.12},
        {"featherMultiStrip", VS::FeatherMultiStrip, VT::Feather, 0.2},
        {"featherStandard", VS::FeatherStandard, VT::Feather, 0.06},
        {"foreign subtype with feather", VS::MultiPlate, VT::Feather, 0.06},
        {"multiPlate with ring type", VS::MultiPlate, VT::FlatRing, 1.0},
        {"reed", VS::Cantilever, VT::Reed, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elementMassFactor(c.subtype, c.type), c.factor);
    }
}

TEST(ValveCvCurve, EvaluationAllocatesNothing) {
    {  // the counting hook sees a direct allocation
        const long before = g_allocations.load();
        // The operator is called directly because a compiler may leave out the allocation of an
        // ordinary new-expression. The volatile pointer keeps the result in use.
        void* volatile probe = ::operator new(16);
        ::operator delete(probe);
        // Fatal, because a count of zero further down would prove nothing if the hook were not in
        // place.
        ASSERT_EQ(g_allocations.load() - before, 1);
    }
    double sum = 0.0;
    // The two readings enclose the sweep alone. The test macros stay outside because they may
    // allocate, and an allocation on another thread would be counted as well.
    const long before = g_allocations.load();
    for (VT type : kAllValveTypes)
        for (VS subtype : kAllValveSubtypes)
            for (int i = -2; i <= 22; ++i) sum += normalizedCvCurve(subtype, type, i / 20.0);
    // The sweep covers lifts from -0.1 to 1.1 in steps of 0.05, so the clamped ends are included:
    // 25 points for 280 pairs, or 7000 evaluations.
    const long after = g_allocations.load();
    EXPECT_EQ(after - before, 0);
    // Using the sum keeps the compiler from dropping the calls as dead code, which would make the
    // zero count meaningless.
    EXPECT_GT(sum, 0.0);
}
