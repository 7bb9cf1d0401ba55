/*
 * Checks the compressor parameter record: its default values, the field visitor, equality, and the
 * quantities it derives from its fields. Most derived-value tests fill a fresh record, leave the
 * other inputs at their defaults and compare the result with a number worked by hand, so a changed
 * default can also break tests that never mention it. The visitor and the field-name table drive
 * the equality test, which alters one field at a time through a type-generic helper. The mass
 * plausibility test takes its limits from the mass estimates that earlier tests pin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model/CompressorParams.h"
#include "support/DifferingFields.h"
#include "support/Numbers.h"

using namespace hlm::model;

namespace {

using hlm::test::kNaN;

// Changes a field of any kind to a different value of its type.
template <class T>
void perturb(T& value) {
    // Each kind needs its own branch. Adding 1 to a true bool leaves it true, and a scoped enum
    // has no += at all. Enums go from 0 to 1 and from anything else to 0, so the result always
    // differs from the input.
    if constexpr (std::is_same_v<T, std::string>)
        value += "x";
    else if constexpr (std::is_same_v<T, bool>)
        value = !value;
    else if constexpr (std::is_same_v<T, std::vector<double>>)
        value.push_back(0.1);
    else if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) == 0 ? 1 : 0);
    else
        value += 1;
}

using hlm::test::namesOfDifferingFields;

}  // namespace

TEST(CompressorParamsDefaults, FreshRecordHoldsTheNewStageValues) {
    // Doubles are compared exactly here, so a default must be the very double its literal gives; a
    // nearly equal computed value would fail.
    const CompressorParams p;
    EXPECT_EQ(p.stage, 1);
    EXPECT_EQ(p.nCylinders, 1);
    EXPECT_EQ(p.pAtm, 1.01325);
    EXPECT_EQ(p.valveType, ValveType::FlatRing);
    EXPECT_EQ(p.valveSubtype, ValveSubtype::Single);
    EXPECT_TRUE(p.ringOuterDiametersM.empty());
    EXPECT_TRUE(p.ringInnerDiametersM.empty());
    EXPECT_EQ(p.dampingRatio, 0.08);
    EXPECT_EQ(p.restitutionCoeff, 0.6);
    EXPECT_EQ(p.odeStepsPerRev, 720);
    EXPECT_EQ(p.couplingIterations, 3);
    EXPECT_EQ(p.gasDewPointSucC, -999.0);
    EXPECT_EQ(p.linkedStageIndex, -1);
    EXPECT_EQ(p.kReal, 1.297);
    EXPECT_TRUE(p.lubricated);
    EXPECT_TRUE(p.includeHeatTransfer);
    EXPECT_EQ(p.valveID, 0.06);
    EXPECT_EQ(p.plateInnerDiameterM, 0.02);
    EXPECT_EQ(p.reedYoungGPa, 200.0);
    EXPECT_EQ(p.numberOfSprings, 1.0);
    EXPECT_EQ(p.serviceHours, 8760.0);
    EXPECT_EQ(p.ringThickness, 0.003);
    EXPECT_EQ(p.pipeDiameterM, 0.3);
    EXPECT_EQ(p.wallTempC, 60.0);
    EXPECT_EQ(p.intercoolerEfficiency, 0.85);
    EXPECT_EQ(p.recipMassKg, 150.0);
    EXPECT_EQ(p.nPoppetsPerValve, 1);
    EXPECT_EQ(p.nStrips, 1);
    EXPECT_EQ(p.totalStages, 1);
    EXPECT_EQ(p.springMaterial, SpringMaterial::SpringSteel);
    EXPECT_EQ(p.ringMaterial, RingMaterial::Peek);
    EXPECT_EQ(p.eosModel, EOSModel::PengRobinson);
    EXPECT_EQ(p.cylinderSetup, CylinderSetup::Horizontal);
    EXPECT_EQ(p.operatingMode, OperatingMode::Continuous);
    EXPECT_EQ(p.corrosionSeverity, CorrosionSeverity::None);
    EXPECT_FALSE(p.kRealLocked);
    EXPECT_FALSE(p.seatIsPeek);
    // Zero lies outside the accepted exponent range, so effectivePolytropicN() returns kReal for a
    // fresh record.
    EXPECT_EQ(p.polytropicN, 0.0);
}

TEST(CompressorParamsDefaults, DecodeFallbackDiffersOnlyInTheFourAnalysisCompletedFields) {
    // Older files lacking these members are completed by the analysis; every
    // other field falls back to its default.
    const CompressorParams fallback = compressorParamsDecodeFallback();
    // Comparing whole name lists catches a field too many as well as one too few, and a failure
    // prints the names. The order of the names matters too.
    EXPECT_EQ(namesOfDifferingFields(CompressorParams{}, fallback),
              (std::vector<std::string>{"dampingRatio", "restitutionCoeff", "odeStepsPerRev", "couplingIterations"}));
    // The list above only shows that these four differ from the defaults; their exact value of
    // zero is pinned here.
    EXPECT_EQ(fallback.dampingRatio, 0.0);
    EXPECT_EQ(fallback.restitutionCoeff, 0.0);
    EXPECT_EQ(fallback.odeStepsPerRev, 0);
    EXPECT_EQ(fallback.couplingIterations, 0);
}

TEST(CompressorParamsFields, VisitorWalksAll97FieldsInRecordOrderByName) {
    CompressorParams p;
    std::vector<std::string_view> visited;
    // The views are read after the walk ends, so the visitor must pass names whose characters
    // outlive the call.
    forEachField(p, [&](std::string_view name, auto&) { visited.push_back(name); });
    // This has to stop the test on failure, because the fixed indices below, up to 92, would
    // otherwise read past the end of a shorter list.
    ASSERT_EQ(visited.size(), 97u);
    EXPECT_TRUE(std::equal(visited.begin(), visited.end(), kCompressorParamsFieldNames.begin()));
    // Fixed names at fixed positions catch a reordering made in both the visitor and the name
    // table, which the comparison of the two would let through.
    EXPECT_EQ(visited.front(), "customer");
    EXPECT_EQ(visited[20], "valveType");
    EXPECT_EQ(visited[44], "ringOuterDiametersM");
    EXPECT_EQ(visited[70], "odeStepsPerRev");
    EXPECT_EQ(visited[92], "linkedStageIndex");
    EXPECT_EQ(visited.back(), "polytropicN");
    // A set drops duplicates, so a size of 97 proves that no name is visited twice.
    EXPECT_EQ(std::set<std::string_view>(visited.begin(), visited.end()).size(), 97u);

    // The const walk is checked separately: its callback takes const references, so it must also
    // work on a record that cannot be modified.
    const CompressorParams& constRef = p;
    int count = 0;
    forEachField(constRef, [&](std::string_view, const auto&) { ++count; });
    EXPECT_EQ(count, 97);
}

// A field left out of the comparison would leave the changed record equal to the base and fail
// under that field's name. A table name the visitor never passes fails too, since nothing gets
// changed.
TEST(CompressorParamsEquality, EveryFieldTakesPart) {
    const CompressorParams base;
    EXPECT_EQ(base, CompressorParams{});
    for (std::string_view target : kCompressorParamsFieldNames) {
        SCOPED_TRACE(std::string(target));
        CompressorParams changed = base;
        // The name is matched at run time, so perturb is compiled for every field type in the
        // record, and a field of a new type must fit one of its branches.
        forEachField(changed, [&](std::string_view name, auto& value) {
            if (name == target) perturb(value);
        });
        EXPECT_NE(changed, base);
    }
}

TEST(CompressorParamsEquality, ListsCompareByContentAndNaNNeverEqual) {
    CompressorParams a;
    CompressorParams b;
    b.ringOuterDiametersM = {0.1};
    EXPECT_NE(a, b);
    a.ringOuterDiametersM = {0.1};
    EXPECT_EQ(a, b);

    // NaN is unequal to itself, so a record holding one differs even from its own copy. Code that
    // uses equality to detect changes would always see such a record as changed.
    CompressorParams withNaN;
    withNaN.stroke = kNaN;
    const CompressorParams copy = withNaN;
    EXPECT_FALSE(withNaN == copy);
}

// The ratio is half the stroke over the rod length in metres. A stroke of 0.2 m with no usable rod
// gives 0.1 / (3.5 · 0.2) = 0.1429. A stroke of -0.2 m would make the rod -0.7 m, so the 1e-9
// floor applies and the result is -1e8.
TEST(CompressorParamsDerived, CrankRodRatio) {
    struct Case {
        const char* name;
        double rodMm;
        double stroke;
        double expected;  // worked by hand
    } const cases[] = {
        {"rod of exactly 1 mm is not given: 3.5 strokes", 1.0, 0.2, 0.1 / 0.7},
        {"rod of 700 mm", 700.0, 0.2, 0.1 / 0.7},
        {"no rod, no stroke", 0.0, 0.0, 0.0},
        {"rod given, stroke 0", 700.0, 0.0, 0.0},
        {"negative stroke hits the 1e-9 m floor", 0.0, -0.2, -0.1 / 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p;
        p.connectingRodLengthMm = c.rodMm;
        p.stroke = c.stroke;
        // The tolerance scales with the expected value, as results run from 0 to -1e8; the small
        // absolute part keeps it above zero when 0 is expected.
        EXPECT_NEAR(p.crankRodRatio(), c.expected, 1e-12 * std::abs(c.expected) + 1e-15);
    }
}

TEST(CompressorParamsDerived, UnitsLiftsExponentsAndValveCounts) {
    CompressorParams p;
    p.tSucC = 26.85;
    p.liftInch = 0.1;
    p.pSucGauge = 3.5;
    p.pDisGauge = 9.0;
    EXPECT_DOUBLE_EQ(p.tSucK(), 300.0);
    // The gauge readings come back unchanged: pAtm, 1.01325 by default, is not added.
    EXPECT_EQ(p.pSucBar(), 3.5);
    EXPECT_EQ(p.pDisBar(), 9.0);
    EXPECT_DOUBLE_EQ(p.liftM(), 0.00254);
    EXPECT_DOUBLE_EQ(p.dischargeLiftM(), 0.1 * 0.0254);  // liftDisInch 0: suction lift applies
    p.liftDisInch = 0.2;
    EXPECT_DOUBLE_EQ(p.dischargeLiftM(), 0.2 * 0.0254);

    // Both ends of the range are excluded: 1.0 and 3.0 fall back to the default kReal of 1.297, as
    // do zero and NaN, while 1.2 below is used as given.
    for (double n : {1.0, 3.0, 0.0, kNaN}) {
        p.polytropicN = n;
        EXPECT_EQ(p.effectivePolytropicN(), 1.297) << n;
    }
    p.polytropicN = 1.2;
    EXPECT_EQ(p.effectivePolytropicN(), 1.2);

    p.heSuctionValves = 2;
    p.ceSuctionValves = 3;
    p.heDischargeValves = 4;
    EXPECT_EQ(p.totalSuctionValves(), 5);
    EXPECT_EQ(p.totalDischargeValves(), 4);
    // With the 4 head-end valves set above, a plain sum would overflow a signed 64-bit integer,
    // which is undefined behaviour. The total has to stop at the maximum instead.
    p.ceDischargeValves = std::numeric_limits<std::int64_t>::max();  // from a hostile file
    EXPECT_EQ(p.totalDischargeValves(), std::numeric_limits<std::int64_t>::max());
}

TEST(CompressorParamsDerived, StripQuantitiesUseTypicalStripsWhenNotGiven) {
    CompressorParams p;  // strip dimensions 0, nStrips 1, E = 200 GPa
    // Hand values: feather 0.396·7850·0.038·0.0194·0.000254 kg, 384EI/(5L³) with
    // I = wt³/12; reed (33/140)·7850·0.025·0.012·0.00025 kg, 3EI/L³ = 600 N/m.
    EXPECT_NEAR(p.featherStripMassKg(), 5.8208162e-4, 1e-11);
    EXPECT_NEAR(p.featherStripStiffness(), 7415.869, 1e-3);
    EXPECT_NEAR(p.reedEffectiveMassKg(), 1.3877679e-4, 1e-11);
    EXPECT_NEAR(p.reedStiffness(), 600.0, 1e-9);

    p.nStrips = 0;  // counts as one strip
    EXPECT_NEAR(p.featherStripMassKg(), 5.8208162e-4, 1e-11);
    p.nStrips = 3;
    // Mass grows with the strip count but stiffness does not, so code combining the two must
    // account for the number of strips itself.
    EXPECT_NEAR(p.reedEffectiveMassKg(), 3 * 1.3877679e-4, 1e-10);
    EXPECT_NEAR(p.reedStiffness(), 600.0, 1e-9);  // per strip

    // Given dimensions replace the typical ones independently; L at the 1 mm threshold does not count.
    p.nStrips = 1;
    // One millimetre is not above the threshold, so the typical 0.025 m length stays in use. If it
    // counted, the length being 25 times shorter would raise the stiffness 15625 times.
    p.reedLengthM = 0.001;
    p.reedThicknessM = 0.0005;
    EXPECT_NEAR(p.reedStiffness(), 600.0 * 8.0, 1e-6);  // t doubled: stiffness × 8

    // The modulus is a plain factor in both stiffness formulas, so the results are exactly zero.
    // The feather strip uses this reed-named field as well.
    p.reedYoungGPa = 0.0;  // not replaced when zero
    EXPECT_EQ(p.reedStiffness(), 0.0);
    EXPECT_EQ(p.featherStripStiffness(), 0.0);
}

TEST(CompressorParamsDerived, PlateMassEstimate) {
    struct Case {
        const char* name;
        ValveType type;
        ValveSubtype subtype;
        RingMaterial material;
        double valveOD;
        double seatOuter;
        double thickness;
        // Working back from the expected masses, ρ·f is 1300 for the flat PEEK plate, 14040 for
        // the steel multi-plate and 916.5 for the CFRP plate. For D 0.2 m: 0.5·π/4·(0.04 −
        // 0.0036)·0.007·1300 = 0.1301 kg. At D 0.2501 m the 10 mm thickness is below the 12 mm cap
        // and is used as it is.
        double expectedKg;  // 0.5·π/4·(D² − d²)·t·ρ·f, worked by hand; d = valveID 0.06
    } const cases[] = {
        {"ring valve has no plate", ValveType::FlatRing, ValveSubtype::Single, RingMaterial::Peek, 0.2, 0, 0.003, 0},
        {"no outer diameter", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0, 0, 0.003, 0},
        {"D 0.2 m caps t at 7 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.2, 0, 0.01,
         0.13007764},
        {"D exactly 0.25 m still caps t at 7 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.25,
         0, 0.01, 0.21048278},
        {"D just above 0.25 m caps t at 12 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.2501,
         0, 0.01, 0.30094499},
        {"D exactly 0.15 m caps t at 5 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.15, 0,
         0.01, 0.04824308},
        {"D just above 0.15 m caps t at 7 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.1501,
         0, 0.01, 0.06764756},
        {"t 1 mm raised to 2 mm", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.2, 0, 0.001,
         0.03716504},
        {"seat outer diameter when no valve OD", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0,
         0.2, 0.001, 0.03716504},
        {"large steel multi-plate, t capped at 12 mm", ValveType::Plate, ValveSubtype::MultiPlate,
         RingMaterial::Steel, 0.3, 0, 0.02, 5.7163917},
        {"small CFRP plate, t capped at 5 mm", ValveType::Plate, ValveSubtype::CfrpPlate, RingMaterial::PeekCF, 0.1,
         0, 0.01, 0.01151708},
        {"inner hole as large as the plate", ValveType::Plate, ValveSubtype::FlatPlate, RingMaterial::Peek, 0.05, 0,
         0.003, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p;
        p.valveType = c.type;
        p.valveSubtype = c.subtype;
        p.ringMaterial = c.material;
        p.valveOD = c.valveOD;
        // The seat diameter stands in when valveOD is zero; the ring estimate falls back the other
        // way, from the seat diameter to valveOD.
        p.seatOuterDiameter = c.seatOuter;
        p.ringThickness = c.thickness;
        EXPECT_NEAR(p.plateMassEstimateKg(), c.expectedKg, 1e-7);
    }
}

TEST(CompressorParamsDerived, RingMassEstimate) {
    struct Case {
        const char* name;
        ValveType type;
        double seatOuter;
        double seatInner;
        double channel;
        double thickness;
        // Dm is the mean of the seat diameters and b the channel width. For 0.2 and 0.1 m, Dm is
        // 0.15, so (0.16² − 0.14²)·π/4·0.003·1300 = 0.01838 kg. In the last case Dm − b is 0.07 −
        // 0.08 = −0.01 m; squaring that would cut a false hole, hence the 1 mm minimum.
        double expectedKg;  // π/4·((Dm + b)² − (Dm − b)²)·t·1300, worked by hand
    } const cases[] = {
        {"flat ring, Dm 0.15, b 0.01", ValveType::FlatRing, 0.2, 0.1, 0.01, 0.003, 0.01837832},
        {"ring segment counts too", ValveType::RingSegment, 0.2, 0.1, 0.01, 0.003, 0.01837832},
        {"plate is not a ring", ValveType::Plate, 0.2, 0.1, 0.01, 0.003, 0},
        {"channel of exactly 1 mm", ValveType::FlatRing, 0.2, 0.1, 0.001, 0.003, 0},
        {"inner diameter at the outer one", ValveType::FlatRing, 0.2, 0.2, 0.01, 0.003, 0},
        {"no inner diameter", ValveType::FlatRing, 0.2, 0, 0.01, 0.003, 0},
        {"thin ring takes 5 mm, inner edge raised to 1 mm", ValveType::FlatRing, 0.12, 0.02, 0.08, 0.0, 0.11485938},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p;
        p.valveType = c.type;
        p.seatOuterDiameter = c.seatOuter;
        p.seatInnerDiameterM = c.seatInner;
        p.seatChannelWidthM = c.channel;
        p.ringThickness = c.thickness;
        EXPECT_NEAR(p.ringMassEstimateKg(), c.expectedKg, 1e-7);
    }
    CompressorParams fromValveOD;  // seat outer diameter not above 1 mm: valveOD serves
    fromValveOD.valveOD = 0.2;
    fromValveOD.seatOuterDiameter = 0.001;
    fromValveOD.seatInnerDiameterM = 0.1;
    fromValveOD.seatChannelWidthM = 0.01;
    EXPECT_NEAR(fromValveOD.ringMassEstimateKg(), 0.01837832, 1e-7);
}

// A given mass is accepted from a third of the estimate up to three times it, both limits
// included. Here the estimate is about 0.0184 kg, so roughly 0.0061 to 0.0551 kg passes.
TEST(CompressorParamsDerived, RingMassImplausibleOutsideAFactorOfThree) {
    CompressorParams ring;
    ring.seatOuterDiameter = 0.2;
    ring.seatInnerDiameterM = 0.1;
    ring.seatChannelWidthM = 0.01;
    const double estimate = ring.ringMassEstimateKg();
    // The cases below scale this estimate, and at zero they would all become "no mass given", so
    // the test stops here.
    ASSERT_GT(estimate, 0.0);

    struct Case {
        const char* name;
        double mass;
        bool implausible;
    } const cases[] = {
        {"no mass given", 0.0, false},
        {"exactly a third", estimate / 3.0, false},
        {"exactly three times", 3.0 * estimate, false},
        {"below a third", estimate / 3.0 * 0.99, true},
        {"above three times", 3.0 * estimate * 1.01, true},
        {"equal to the estimate", estimate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring.ringMass = c.mass;
        EXPECT_EQ(ring.ringMassImplausible(), c.implausible);
    }

    CompressorParams plate;
    plate.valveType = ValveType::Plate;
    plate.valveOD = 0.2;
    // A plate estimate of zero would make this mass zero too, which is not flagged, so the check
    // also needs a positive estimate.
    plate.ringMass = 10.0 * plate.plateMassEstimateKg();
    EXPECT_TRUE(plate.ringMassImplausible());

    // The copy keeps the ring's valid geometry, so the valve type alone accounts for the result: a
    // poppet mass is not judged, however extreme.
    CompressorParams poppet = ring;
    poppet.valveType = ValveType::Poppet;
    for (double mass : {1e-9, 1.0, 1e6}) {
        poppet.ringMass = mass;
        EXPECT_FALSE(poppet.ringMassImplausible()) << mass;
    }

    CompressorParams noGeometry;  // estimate 0: nothing to compare with
    noGeometry.ringMass = 5.0;
    EXPECT_FALSE(noGeometry.ringMassImplausible());
}
