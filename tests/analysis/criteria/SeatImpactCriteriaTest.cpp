#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/ValveBounceAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;
using model::RingMaterial;
using model::ValveType;

namespace {

// Steel ring on a steel seat with a 60 mm mean seat diameter and a 2 mm crown.
model::CompressorParams steelRingOnSteelSeat() {
    model::CompressorParams p;
    p.valveType = ValveType::FlatRing;
    p.ringMaterial = RingMaterial::Steel;
    p.ringMass = 0.01;
    p.springK = 1000.0;
    p.rpm = 600.0;
    p.ringEdgeCrownRadiusMm = 2.0;
    p.seatInnerDiameterM = 0.05;
    p.seatOuterDiameter = 0.07;
    return p;
}

// E* recovered from the impact force F = v √(m · π/4 · E* · L).
double effectiveModulusFromForce(const ValveImpactResult& r, double v, double massKg, double lengthM) {
    const double ratio = r.fImpactSucN / v;
    return ratio * ratio / (massKg * std::numbers::pi / 4.0 * lengthM);
}

}  // namespace

TEST(ValveImpactAnalysis, SteelRingOnSteelSeatMatchesHandCalculation) {
    const ValveImpactResult r = ValveImpactAnalysis::analyze(steelRingOnSteelSeat(), 2.0, 0.0);
    // Worked by hand: E* = 1/(0.91/2.1e11 + 0.91/2e11) = 1.1257e11 Pa, L = π·0.06 m,
    // F = 2·√(0.01·π/4·E*·L) = 25818.9 N; b = √(4FR/(πLE*)) = 0.055664 mm, p0 = 1566.54 MPa.
    EXPECT_NEAR(r.fImpactSucN, 25818.89, 0.05);
    EXPECT_NEAR(r.hertzHalfWidthSucMm, 0.0556642, 1e-6);
    EXPECT_NEAR(r.hertzPeakSucMPa, 1566.536, 0.005);
    EXPECT_TRUE(r.hasHertzData());
    // Field life 8000·(2.5/2)³ = 15625 h; σ = 0.25·2·40.47 MPa is below Se = 240 MPa: unlimited.
    EXPECT_NEAR(r.fieldLifeSucHours, 15625.0, 1e-9);
    EXPECT_EQ(r.snLifeSucHours, 25000.0);
    EXPECT_EQ(r.snEnduranceMPa, 240.0);
    EXPECT_EQ(r.impactVelSucMs, 2.0);
    // No discharge impact: no force, no contact, unlimited lives.
    EXPECT_EQ(r.fImpactDisN, 0.0);
    EXPECT_EQ(r.hertzPeakDisMPa, 0.0);
    EXPECT_EQ(r.fieldLifeDisHours, 25000.0);
    EXPECT_EQ(r.snLifeDisHours, 25000.0);
}

// A plate covers every port of its seat and lands on all its lands: three rings of ports on a
// 110 mm suction seat over a 50 mm inner diameter give Σ D_mean = 3 × (110 + 50)/2 = 240 mm; the
// 90 mm discharge seat 3 × (90 + 50)/2 = 210 mm. A flat ring on the same seat lands round its own
// land, π × 80 mm. No plate landing model is written, so the ring edge stands in and says so.
TEST(ValveImpactAnalysis, APlateLandsOnEveryLandOfItsSeat) {
    model::CompressorParams plate = steelRingOnSteelSeat();
    plate.valveType = ValveType::Plate;
    plate.nRings = 3;
    plate.valveOD = 0.11;
    plate.seatOuterDiameter = 0.11;
    plate.dischargeValveOD = 0.09;
    const ValveImpactAnalysis::SeatContact contact = ValveImpactAnalysis::seatContact(plate, 0.01);
    EXPECT_NEAR(contact.lengthM, std::numbers::pi * 0.24, 1e-12);
    EXPECT_NEAR(contact.lengthDisM, std::numbers::pi * 0.21, 1e-12);
    EXPECT_TRUE(contact.ringEdgeStandsIn());
    EXPECT_EQ(contact.edge, ValveImpactAnalysis::ContactEdge::RingEdgeForPlate);

    model::CompressorParams ring = plate;
    ring.valveType = ValveType::FlatRing;
    const ValveImpactAnalysis::SeatContact ringContact = ValveImpactAnalysis::seatContact(ring, 0.01);
    EXPECT_NEAR(ringContact.lengthM, std::numbers::pi * 0.08, 1e-12);
    EXPECT_FALSE(ringContact.ringEdgeStandsIn());

    // The same E* (steel on steel, 1.1257e11 Pa) recovered from each end's force over its own length.
    const ValveImpactResult r = ValveImpactAnalysis::analyze(plate, 2.0, 2.0);
    EXPECT_NEAR(effectiveModulusFromForce(r, 2.0, 0.01, std::numbers::pi * 0.24), 1.1257e11, 0.0005e11);
    const double ratioDis = r.fImpactDisN / 2.0;
    EXPECT_NEAR(ratioDis * ratioDis / (0.01 * std::numbers::pi / 4.0 * std::numbers::pi * 0.21), 1.1257e11, 0.0005e11);

    model::CompressorParams channel = ring;
    channel.valveType = ValveType::Channel;
    const ValveImpactAnalysis::SeatContact channelContact = ValveImpactAnalysis::seatContact(channel, 0.01);
    EXPECT_NEAR(channelContact.lengthM, std::numbers::pi * 0.08, 1e-12) << "one strip round one channel";
    EXPECT_EQ(channelContact.edge, ValveImpactAnalysis::ContactEdge::RingEdgeForChannel);
}

// Each contact edge is named in the interface language; the ring's own edge, whose wording the
// design writes, reads the same in every language.
TEST(ValveImpactAnalysis, ContactModelIsNamedInTheInterfaceLanguage) {
    using Edge = ValveImpactAnalysis::ContactEdge;
    using l10n::AppLanguage;
    struct Case {
        Edge edge;
        std::string_view englishModel, germanModel, russianUnit;
    } const cases[] = {
        {Edge::RingEdge, "Ring edge (R=t_wall/2) on flat steel seat  ·  Hertz §Johnson 4.2",
         "Ring edge (R=t_wall/2) on flat steel seat  ·  Hertz §Johnson 4.2",
         "mm   (R=t_wall/2, L=πD_mean, E*=combined modulus)"},
        {Edge::RingEdgeForPlate,
         "Ring-edge model standing in for the plate: its edge (R=t_wall/2) on every seat land  ·  Hertz §Johnson 4.2",
         "Ringkantenmodell anstelle der Platte: ihre Kante (R=t_wall/2) auf jedem Sitzsteg  ·  Hertz §Johnson 4.2",
         "мм   (R=t_wall/2, L=π·ΣD_mean поясков седла, E*=приведённый модуль упругости)"},
        {Edge::RingEdgeForChannel,
         "Ring-edge model standing in for the channel strip: its edge (R=t_wall/2) round one channel  ·  Hertz §Johnson 4.2",
         "Ringkantenmodell anstelle des Kanalstreifens: seine Kante (R=t_wall/2) rund um einen Kanal  ·  Hertz §Johnson 4.2",
         "mm   (R=t_wall/2, L=πD_mean, E*=combined modulus)"},
        {Edge::ReedTip, "Reed tip edge (R=t/2, L=w, m = the solver's moving mass) on flat seat  ·  Hertz §Johnson 4.2",
         "Kante der Zungenspitze (R=t/2, L=w, m = bewegte Masse des Lösers) auf ebenem Sitz  ·  Hertz §Johnson 4.2",
         "мм   (R=t/2, L=ширина язычка, E*=приведённый модуль упругости)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.englishModel);
        EXPECT_EQ(ValveImpactAnalysis::contactModelText(c.edge, AppLanguage::En), c.englishModel);
        EXPECT_EQ(ValveImpactAnalysis::contactModelText(c.edge, AppLanguage::De), c.germanModel);
        EXPECT_EQ(ValveImpactAnalysis::halfWidthUnitText(c.edge, AppLanguage::Ru), c.russianUnit);
    }
}

TEST(ValveImpactAnalysis, ImpactVelocityAtOneMillimetrePerSecondCountsAsNoImpact) {
    const ValveImpactResult r = ValveImpactAnalysis::analyze(steelRingOnSteelSeat(), 0.001, 0.001);
    EXPECT_EQ(r.fImpactSucN, 0.0);
    EXPECT_EQ(r.fieldLifeSucHours, 25000.0);
    EXPECT_EQ(r.snLifeSucHours, 25000.0);
    EXPECT_FALSE(r.hasHertzData());
}

TEST(ValveImpactAnalysis, SpringRateOfOneTenthNewtonPerMetreGivesTheZeroRecord) {
    model::CompressorParams p = steelRingOnSteelSeat();
    p.springK = 0.1;
    EXPECT_EQ(ValveImpactAnalysis::analyze(p, 3.0, 4.0), ValveImpactResult{});
}

TEST(ValveImpactAnalysis, PeekSeatTakesTheRingMaterialOnBothSides) {
    const double lengthM = std::numbers::pi * 0.06;
    model::CompressorParams p = steelRingOnSteelSeat();
    p.seatIsPeek = true;
    p.ringMaterial = RingMaterial::Peek;
    // Worked by hand: 4.1e9 / (2·(1 − 0.38²)) = 2.39598e9 Pa.
    EXPECT_NEAR(effectiveModulusFromForce(ValveImpactAnalysis::analyze(p, 2.0, 0.0), 2.0, 0.01, lengthM) / 1e9,
                2.39598, 1e-4);
    // Steel ring on a seat marked PEEK: steel on both sides, 2.1e11 / (2·0.91).
    p.ringMaterial = RingMaterial::Steel;
    EXPECT_NEAR(effectiveModulusFromForce(ValveImpactAnalysis::analyze(p, 2.0, 0.0), 2.0, 0.01, lengthM) / 1e9,
                115.3846, 1e-3);
}

TEST(ValveImpactAnalysis, FieldLifeReferenceVelocityByValveTypeAndMaterial) {
    // At v = 6 m/s the field life 8000·(v_ref/6)³ stays below the cap, so v_ref = 6·(life/8000)^(1/3).
    struct Case {
        const char* name;
        ValveType type;
        RingMaterial material;
        double vRefMs;
    };
    const std::array<Case, 8> cases{{
        {"poppet nylon uses the material's 3.0", ValveType::Poppet, RingMaterial::Nylon, 3.0},
        {"mushroom disc steel uses 2.5", ValveType::MushroomDisc, RingMaterial::Steel, 2.5},
        {"poppet PEEK uses 4.0", ValveType::Poppet, RingMaterial::Peek, 4.0},
        {"plate whatever the material", ValveType::Plate, RingMaterial::Nylon, 3.75},
        {"channel", ValveType::Channel, RingMaterial::Peek, 2.0},
        {"reed", ValveType::Reed, RingMaterial::Peek, 2.0},
        {"feather", ValveType::Feather, RingMaterial::Peek, 2.0},
        {"ring segment", ValveType::RingSegment, RingMaterial::Peek, 2.5},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = steelRingOnSteelSeat();
        p.valveType = c.type;
        p.ringMaterial = c.material;
        const ValveImpactResult r = ValveImpactAnalysis::analyze(p, 6.0, 6.0);
        EXPECT_NEAR(6.0 * std::cbrt(r.fieldLifeSucHours / 8000.0), c.vRefMs, 1e-12);
    }
}

TEST(SeatWearAnalysis, NylonOnPeekSeatMatchesHandCalculation) {
    model::CompressorParams p;
    p.ringMaterial = RingMaterial::Nylon;
    p.seatIsPeek = true;
    p.ringMass = 0.1;
    p.rpm = 1500.0;
    p.restitutionCoeff = 0.6;
    p.valveID = 0.02;  // no seat diameters: Dm = max(valveID, 0.03), land 1.5 mm
    ValveImpactResult impact;
    impact.impactVelSucMs = 20.0;
    const SeatWearResult r = SeatWearAnalysis::analyze(p, impact);
    // Worked by hand: E = ½·0.1·20²/(1 − 0.36) = 31.25 J; k = 2·4.4e-9; A = π·0.03·0.0015 m²;
    // rate = 1500·(k·E/157e6)·60/A·1e6 = 1.11510 mm/1000 h; interval 100/rate = 89.678 h.
    EXPECT_NEAR(r.energyPerRevSucJ, 31.25, 1e-12);
    EXPECT_NEAR(r.wearRateSucMmPerKh, 1.115098, 1e-6);
    EXPECT_NEAR(r.maintIntervalSucHours, 89.67819, 1e-4);
    EXPECT_EQ(r.ringHardnessMPa, 157.0);
    EXPECT_DOUBLE_EQ(r.wearCoeff, 8.8e-9);
    // The discharge end has no impact.
    EXPECT_EQ(r.energyPerRevDisJ, 0.0);
    EXPECT_EQ(r.wearRateDisMmPerKh, 0.0);
    EXPECT_EQ(r.maintIntervalDisHours, 0.0);
}

TEST(SeatWearAnalysis, RestitutionOfZeroCountsAsPointFourAndLowWearCapsTheInterval) {
    model::CompressorParams p;
    p.ringMass = 0.01;
    p.rpm = 600.0;
    p.restitutionCoeff = 0.0;
    ValveImpactResult impact;
    impact.impactVelSucMs = 2.0;
    const SeatWearResult r = SeatWearAnalysis::analyze(p, impact);
    EXPECT_NEAR(r.energyPerRevSucJ, 0.5 * 0.01 * 4.0 / (1.0 - 0.16), 1e-15);
    // PEEK on steel wears so little that the interval stops at its cap.
    EXPECT_EQ(r.maintIntervalSucHours, 100000.0);

    p.rpm = 0.0;
    EXPECT_EQ(SeatWearAnalysis::analyze(p, impact), SeatWearResult{});
}

TEST(SeatWearAnalysis, RestitutionUsedIsBoundedAndDefaultsWhenNotEntered) {
    struct Case {
        double entered, used;
    };
    const std::array<Case, 6> cases{{{0.0, 0.4}, {-0.3, 0.4}, {std::nan(""), 0.4}, {0.55, 0.55}, {0.99, 0.99}, {1.4, 0.99}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        EXPECT_EQ(SeatWearAnalysis::restitutionUsed(c.entered), c.used);
    }
}

TEST(ValveImpactAnalysis, AReedStrikesWithItsTipNotWithARingRoundTheSeat) {
    // Worked by hand: a 4 g steel reed, 20 × 0.5 mm, on a steel seat at 2 m/s.
    // The strip is steel of its own 200 GPa on a 200 GPa steel seat, whatever ring material the
    // stage names: E* = 1/(2·0.91/2e11) = 1.09890e11 Pa; k_c = π/4·E*·0.02 = 1.72615e9 N/m;
    // the moving mass is the reed solver's, the 4 g entered (already the effective tip mass):
    // F = 2·√(0.004·1.72615e9) = 5255.3 N; p0 = √(F·E*/(π·0.25 mm·20 mm)) = 6063.4 MPa;
    // b = √(4FR/(πLE*)) = 0.027589 mm. The ring-edge model round a 65 mm mean seat took the same
    // 4 g along 204 mm of seat: 16792.5 N.
    model::CompressorParams p;
    p.valveType = ValveType::Reed;
    p.ringMaterial = RingMaterial::Steel;
    p.ringMass = 0.004;
    p.springK = 1000.0;
    p.rpm = 600.0;
    p.reedWidthM = 0.02;
    p.reedThicknessM = 0.0005;
    p.seatInnerDiameterM = 0.05;
    p.seatOuterDiameter = 0.08;
    const ValveImpactAnalysis::SeatContact tip = ValveImpactAnalysis::seatContact(p, 0.004);
    EXPECT_TRUE(tip.reedTip());
    EXPECT_EQ(tip.massKg, 0.004);
    EXPECT_EQ(tip.radiusM, 0.00025);
    EXPECT_EQ(tip.lengthM, 0.02);
    const ValveImpactResult r = ValveImpactAnalysis::analyze(p, 2.0, 0.0);
    EXPECT_NEAR(r.fImpactSucN, 5255.32, 0.01);
    EXPECT_NEAR(r.hertzPeakSucMPa, 6063.44, 0.01);
    EXPECT_NEAR(r.hertzHalfWidthSucMm, 0.027589, 1e-6);

    // Without its strip entered the reed falls back on the ring edge.
    p.reedWidthM = 0.0;
    EXPECT_FALSE(ValveImpactAnalysis::seatContact(p, 0.004).reedTip());
    EXPECT_NEAR(ValveImpactAnalysis::analyze(p, 2.0, 0.0).fImpactSucN, 16792.52, 0.01);
}

TEST(ValveBounceAnalysis, BounceSequenceMatchesHandCalculation) {
    model::CompressorParams p;
    p.restitutionCoeff = 0.5;
    p.ringMass = 0.01;
    p.rpm = 600.0;
    const ValveBounceResult r = ValveBounceAnalysis::analyze(p, 2.0, 0.0, 1.0);
    // Worked by hand: rebound 1 m/s, h1 = 0.01·1²/2 = 5 mm; heights 5, 1.25, 0.3125, 0.078, 0.0195 mm
    // then below 0.01 mm: 5 bounces of 20 + 10 + 5 + 2.5 + 1.25 = 38.75 ms.
    EXPECT_DOUBLE_EQ(r.vReboundSucMps, 1.0);
    EXPECT_NEAR(r.h1ReboundSucMm, 5.0, 1e-12);
    EXPECT_EQ(r.nBouncesSuc, 5);
    EXPECT_NEAR(r.tTotalBounceSucMs, 38.75, 1e-9);
    EXPECT_EQ(r.nBouncesDis, 0);
    EXPECT_EQ(r.extraWearCyclesPerHr, 600.0 * 5 * 60);
    EXPECT_EQ(r.riskLevel, 2);
}

TEST(ValveBounceAnalysis, FirstHeightIsTheFormulasWhileTheSeriesStopsAtTheLift) {
    model::CompressorParams p;
    p.restitutionCoeff = 0.5;
    p.ringMass = 0.01;
    p.liftInch = 2.5 / 25.4;     // 2.5 mm suction lift
    p.liftDisInch = 2.3 / 25.4;  // 2.3 mm discharge lift
    // Free flight would reach 5 mm (worked above) on both ends: the first height is the formula's,
    // not the lift it is clamped to, while the guard stops each flight at its own lift and the
    // sequence from there is 2.5, 0.625, 0.156, 0.039 mm (4 bounces) on suction.
    const ValveBounceResult r = ValveBounceAnalysis::analyze(p, 2.0, 2.0, 1.0);
    EXPECT_NEAR(r.h1ReboundSucMm, 5.0, 1e-9);
    EXPECT_NEAR(r.h1ReboundDisMm, 5.0, 1e-9);
    EXPECT_EQ(r.nBouncesSuc, 4);
    // A rebound below the lift is the free flight's: 0.5 m/s rebounds 1.25 mm.
    EXPECT_NEAR(ValveBounceAnalysis::analyze(p, 1.0, 0.0, 1.0).h1ReboundSucMm, 1.25, 1e-9);
}

TEST(ValveBounceAnalysis, RiskFollowsTheLargerBounceCount) {
    struct Case {
        const char* name;
        double vSuc;
        double vDis;
        double closingN;
        std::int64_t bounces;
        std::int64_t risk;
    };
    // e = 0.5, m = 0.01 kg: h1 = 0.00125·v² m for F = 1 N.
    // n bounces while h1·e^(2(n−1)) > 1e-5 m: 1 m/s gives 4 bounces, 2 m/s gives 5.
    const std::array<Case, 6> cases{{
        {"strong closing force: rests at once", 2.0, 0.0, 1e6, 0, 0},
        {"one bounce", 0.0, 0.15, 1.0, 1, 0},
        {"two bounces on the discharge end", 0.0, 0.3, 1.0, 2, 1},
        {"closing force at or below 0.1 N counts as 0.1 N", 0.3, 0.0, -5.0, 4, 1},
        {"four bounces", 1.0, 0.0, 1.0, 4, 1},
        {"five bounces", 2.0, 0.0, 1.0, 5, 2},
    }};
    model::CompressorParams p;
    p.restitutionCoeff = 0.5;
    p.ringMass = 0.01;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValveBounceResult r = ValveBounceAnalysis::analyze(p, c.vSuc, c.vDis, c.closingN);
        EXPECT_EQ(std::max(r.nBouncesSuc, r.nBouncesDis), c.bounces);
        EXPECT_EQ(r.riskLevel, c.risk);
    }
}

TEST(ValveBounceAnalysis, RestitutionLimitsAndTheFiftyBounceCap) {
    model::CompressorParams p;
    p.ringMass = 0.01;
    p.restitutionCoeff = 0.0;
    EXPECT_EQ(ValveBounceAnalysis::analyze(p, 2.0, 2.0, 1.0).eRestitution, 0.01);
    p.restitutionCoeff = 0.99;
    const ValveBounceResult r = ValveBounceAnalysis::analyze(p, 10.0, 10.0, 1.0);
    EXPECT_EQ(r.nBouncesSuc, 50);
    EXPECT_EQ(r.nBouncesDis, 50);
}

TEST(ValveNoiseAnalysis, SoundLevelsMatchHandCalculation) {
    model::CompressorParams p;
    p.ringMass = 0.01;
    p.rpm = 600.0;
    p.ringMaterial = RingMaterial::Peek;
    const ValveNoiseResult r = ValveNoiseAnalysis::analyze(p, 2.0, 0.0);
    // Worked by hand: E = ½·0.01·2² = 0.02 J, P = 10/s·0.02 J·0.002 = 4e-4 W, Lw = 10·log10(4e8) = 86.02 dB.
    EXPECT_NEAR(r.acousticWSuc, 4e-4, 1e-15);
    EXPECT_NEAR(r.lwSucdB, 86.0206, 1e-4);
    EXPECT_NEAR(r.lwCombineddB, 86.0206, 1e-4);  // the silent end adds 10^0 = 1 pW
    EXPECT_NEAR(r.lp1mCombineddB, 78.0206, 1e-4);
    EXPECT_EQ(r.riskLevel, 1);
    EXPECT_TRUE(r.hasData());

    // Steel, 3 m/s: P = 10·0.045·0.01 = 4.5e-3 W, Lw = 96.53 dB, Lp = 88.53 dB.
    p.ringMaterial = RingMaterial::Steel;
    EXPECT_EQ(ValveNoiseAnalysis::analyze(p, 3.0, 0.0).riskLevel, 2);

    // Either side of 70 and 85 dB at 1 m, PEEK (worked by hand from the same formulas).
    struct Case {
        double impactMs, lpDb;
        std::int64_t risk;
    };
    const std::array<Case, 4> cases{{{0.7933, 69.9887, 0}, {0.7953, 70.0106, 1}, {4.4615, 84.9896, 1}, {4.472, 85.0100, 2}}};
    p.ringMaterial = RingMaterial::Peek;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impactMs);
        const ValveNoiseResult n = ValveNoiseAnalysis::analyze(p, c.impactMs, 0.0);
        EXPECT_NEAR(n.lp1mCombineddB, c.lpDb, 1e-4);
        EXPECT_EQ(n.riskLevel, c.risk);
    }
}

TEST(ValveNoiseAnalysis, NoImpactsCombineTwoZeroLevelsToThreeDecibels) {
    model::CompressorParams p;
    p.rpm = 600.0;
    const ValveNoiseResult r = ValveNoiseAnalysis::analyze(p, 0.0, 0.0);
    EXPECT_NEAR(r.lwCombineddB, 10.0 * std::log10(2.0), 1e-12);  // given edge case: ≈ 3.01 dB
    EXPECT_EQ(r.riskLevel, 0);
    EXPECT_FALSE(r.hasData());
}
