#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

// Two spring-steel springs of 2 mm wire on a 16 mm mean coil (C = 8).
model::CompressorParams twoSpringValve() {
    model::CompressorParams p;
    p.rpm = 600.0;
    p.springWireDiameterMm = 2.0;
    p.springMeanCoilDiameterMm = 16.0;
    p.numberOfSprings = 2.0;
    p.springPreload = 40.0;
    p.springK = 10000.0;
    return p;
}

// Preload 40 N, 5000 N/m, 0.1 inch lift on an annular seat of 100/60 mm, 10 → 30 bar.
model::CompressorParams annularSeatValve() {
    model::CompressorParams p;
    p.springPreload = 40.0;
    p.springK = 5000.0;
    p.liftInch = 0.1;
    p.seatOuterDiameter = 0.1;
    p.seatInnerDiameterM = 0.06;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    return p;
}

}  // namespace

TEST(SpringFatigueAnalysis, GoodmanAndLifeMatchHandCalculation) {
    // Worked by hand: C = 8, K = 31/28 + 0.615/8 = 1.184018; Sut = 2211/2^0.145 = 1999.58 MPa,
    // Sse = 899.81, Ssu = 1339.72; s = 8·0.016/(π·0.002³)·K/1e6 = 6.03015 MPa/N.
    // Suction, 2 mm lift: forces 20 → 30 N per spring: τa = 30.151, τm = 150.754 MPa,
    // SF = 1/(τa/Sse + τm/Ssu) = 6.8477, τeq = 33.97 MPa below Sse: unlimited.
    // Discharge, 33 mm lift: τa = 497.49, τm = 618.09 MPa, SF = 0.98596 (fails 1.2),
    // τeq = 923.60 MPa above Sse: N = (899.81/923.60)^12.5·1e8, life N/36000 = 2004.80 h.
    const SpringFatigueResult r = SpringFatigueAnalysis::analyze(twoSpringValve(), 0.002, 0.033);
    EXPECT_DOUBLE_EQ(r.springIndex, 8.0);
    EXPECT_NEAR(r.wahlFactor, 1.1840179, 1e-7);
    EXPECT_NEAR(r.sutMPa, 1999.583, 1e-3);
    EXPECT_NEAR(r.sseMPa, 899.812, 1e-3);
    EXPECT_NEAR(r.ssuMPa, 1339.720, 1e-3);
    EXPECT_NEAR(r.shearAmpSucMPa, 30.1508, 1e-4);
    EXPECT_NEAR(r.shearMeanSucMPa, 150.7538, 1e-4);
    EXPECT_NEAR(r.goodmanSFSuc, 6.84771, 1e-5);
    EXPECT_TRUE(r.goodmanPassSuc);
    EXPECT_EQ(r.springLifeSucHours, 25000.0);
    EXPECT_NEAR(r.shearAmpDisMPa, 497.4877, 1e-4);
    EXPECT_NEAR(r.goodmanSFDis, 0.9859625, 1e-6);
    EXPECT_FALSE(r.goodmanPassDis);
    EXPECT_NEAR(r.springLifeDisHours, 2004.797, 0.005);

    // The pass limit SF ≥ 1.2 lies between 26.5 mm (SF 1.2016) and 26.6 mm (SF 1.1976) of lift,
    // by the same hand calculation.
    const SpringFatigueResult justPasses = SpringFatigueAnalysis::analyze(twoSpringValve(), 0.0265, 0.0266);
    EXPECT_NEAR(justPasses.goodmanSFSuc, 1.2016418, 1e-6);
    EXPECT_TRUE(justPasses.goodmanPassSuc);
    EXPECT_NEAR(justPasses.goodmanSFDis, 1.1976114, 1e-6);
    EXPECT_FALSE(justPasses.goodmanPassDis);
}

TEST(SpringFatigueAnalysis, PeakStressAtTheUltimateStrengthBreaksTheSpring) {
    // A soft spring (50 N/m each) under a heavy preload: the amplitude over 2 mm is 0.1 N, τ_a = 0.30 MPa,
    // so a Goodman line clamped past S_su once gave τ_eq = 0.30/0.01 = 30 MPa, below S_se, and an unlimited
    // life. By hand, s = 6.03015 MPa/N and S_su = 1339.72 MPa: the wire reaches S_su at 222.17 N a spring.
    struct Case {
        double preloadN;
        bool breaks;
    };
    for (const Case& c : std::vector<Case>{{440.0, false}, {448.0, true}, {3000.0, true}}) {
        SCOPED_TRACE(c.preloadN);
        model::CompressorParams p = twoSpringValve();
        p.springK = 100.0;
        p.springPreload = c.preloadN;
        const SpringFatigueResult r = SpringFatigueAnalysis::analyze(p, 0.002, 0.002);
        EXPECT_EQ(r.breaksSuc, c.breaks);
        EXPECT_EQ(r.breaksDis, c.breaks);
        EXPECT_FALSE(r.goodmanPassSuc);
        if (c.breaks) {
            EXPECT_EQ(r.springLifeSucHours, 0.0);
            EXPECT_EQ(r.springLifeDisHours, 0.0);
        } else {
            // τ_m = 1326.6 MPa just short of S_su: the Goodman amplitude 0.30/0.0098 = 30.7 MPa stays below S_se.
            EXPECT_EQ(r.springLifeSucHours, SpringFatigueAnalysis::kUnlimitedLifeHours);
        }
    }
}

TEST(SpringFatigueAnalysis, WireAsThickAsTheCoilGivesTheGuardResult) {
    model::CompressorParams p = twoSpringValve();
    p.springWireDiameterMm = 16.0;
    const SpringFatigueResult r = SpringFatigueAnalysis::analyze(p, 0.002, 0.002);
    EXPECT_EQ(r, (SpringFatigueResult{.goodmanPassSuc = true,
                                      .springLifeSucHours = 25000.0,
                                      .goodmanPassDis = true,
                                      .springLifeDisHours = 25000.0}));
}

TEST(SpringFatigueAnalysis, HastelloyAlwaysFollowsTheSnLineUpToTheCap) {
    model::CompressorParams p = twoSpringValve();
    p.springMaterial = model::SpringMaterial::HastelloyC276;
    const SpringFatigueResult r = SpringFatigueAnalysis::analyze(p, 1e-6, 1e-6);
    EXPECT_EQ(r.sutMPa, 950.0);
    EXPECT_DOUBLE_EQ(r.ssuMPa, 617.5);
    EXPECT_DOUBLE_EQ(r.sseMPa, 332.5);
    // Amplitude far below the endurance strength: finite by the 12.5 exponent, so capped, not 25000.
    EXPECT_EQ(r.springLifeSucHours, 100000.0);
}

TEST(SpringFatigueAnalysis, UnstressedSpringHasSafetyFactorNinetyNine) {
    model::CompressorParams p = twoSpringValve();
    p.springPreload = 0.0;
    const SpringFatigueResult r = SpringFatigueAnalysis::analyze(p, 0.0, 0.0);
    EXPECT_EQ(r.goodmanSFSuc, 99.0);
    EXPECT_TRUE(r.goodmanPassSuc);
    EXPECT_EQ(r.springLifeSucHours, 25000.0);
}

TEST(SpringForceAnalysis, ValvePressureDropsOnTheSeatMatchHandCalculation) {
    model::CompressorParams p = annularSeatValve();
    p.liftDisInch = 0.2;
    const SpringForceResult r = SpringForceAnalysis::analyze(p, 0.5, 0.1);
    // Worked by hand: A = π/4·(0.1² − 0.06²) = 5.02655e-3 m²; the valve drops, not the
    // 20 bar of the stage: 0.5 bar gives 251.327 N, 0.1 bar 50.2655 N; springs at 2.54 and
    // 5.08 mm: 52.7 and 65.4 N. The crack drop is the valve-motion model's, not worked here.
    EXPECT_EQ(r.aSourceLabel, "Annular seat  OD 100 / ID 60 mm");
    EXPECT_TRUE(r.notComputedReason.empty());
    EXPECT_NEAR(r.aSeatM2, 5.026548e-3, 1e-9);
    EXPECT_EQ(r.fPreN, 40.0);
    EXPECT_NEAR(r.fAtOpenSucN, 52.7, 1e-9);
    EXPECT_NEAR(r.fAtOpenDisN, 65.4, 1e-9);
    EXPECT_NEAR(r.fGasSucN, 251.3274, 1e-4);
    EXPECT_NEAR(r.fGasDisN, 50.26548, 1e-5);
    EXPECT_NEAR(r.sfHoldOpenSuc, 4.769021, 1e-6);
    EXPECT_NEAR(r.sfHoldOpenDis, 0.768585, 1e-6);
    EXPECT_TRUE(r.hasData());

    // A reversed drop pushes nothing open.
    const SpringForceResult reversed = SpringForceAnalysis::analyze(p, -1.0, 0.1);
    EXPECT_EQ(reversed.fGasSucN, 0.0);
    EXPECT_EQ(reversed.sfHoldOpenSuc, 0.0);
}

TEST(SpringForceAnalysis, SeatLabelGivesTheDiametersTheAreaCanBeWorkedFrom) {
    // Seat 115 / 43.75 mm: π/4·(115² − 43.75²) = 88.84 cm²; rounded to "44" the label would give 88.66.
    model::CompressorParams p = annularSeatValve();
    p.seatOuterDiameter = 0.115;
    p.seatInnerDiameterM = 0.04375;
    const SpringForceResult r = SpringForceAnalysis::analyze(p, 0.5, 0.1);
    EXPECT_EQ(r.aSourceLabel, "Annular seat  OD 115 / ID 43.75 mm");
    EXPECT_NEAR(r.aSeatM2 * 1e4, 88.84, 0.005);
    p.seatInnerDiameterM = 0.0;
    p.seatOuterDiameter = 0.0825;
    EXPECT_EQ(SpringForceAnalysis::analyze(p, 0.5, 0.1).aSourceLabel, "Seat disc  Ø82.5 mm  (no seat ID entered)");
}

// The seat-area label names its rule in the interface language, its diameters as in English;
// the annulus's label is written in English in every language.
TEST(SeatAreaLabel, NamesItsRuleInTheInterfaceLanguage) {
    using l10n::AppLanguage;
    struct Case {
        GasLoadedSeatArea area;
        const char* german;
        const char* russian;
    } const cases[] = {
        {{.rule = SeatAreaRule::PoppetSeat, .outerDiameterM = 0.045}, "Tellersitz  Ø45 mm  (je Teller)",
         "Седло тарелки  Ø45 мм  (на тарелку)"},
        {{.rule = SeatAreaRule::DoubleBeatSeat, .outerDiameterM = 0.06, .innerDiameterM = 0.045},
         "Doppelsitz  OD 60 / ID 45 mm  (je Teller)", "Двойное седло  OD 60 / ID 45 мм  (на тарелку)"},
        {{.rule = SeatAreaRule::SeatDisc, .outerDiameterM = 0.0825}, "Sitzkreisfläche  Ø82.5 mm  (kein Sitz-ID eingegeben)",
         "Круг седла  Ø82.5 мм  (ID седла не введён)"},
        {{.rule = SeatAreaRule::AnnularSeat, .outerDiameterM = 0.115, .innerDiameterM = 0.04375},
         "Annular seat  OD 115 / ID 43.75 mm", "Annular seat  OD 115 / ID 43.75 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        EXPECT_EQ(seatAreaLabel(c.area, AppLanguage::De), c.german);
        EXPECT_EQ(seatAreaLabel(c.area, AppLanguage::Ru), c.russian);
    }
}

TEST(SpringForceAnalysis, SeatDiscWithoutInnerDiameterAndNothingWithoutTheSeat) {
    model::CompressorParams p = annularSeatValve();
    p.seatInnerDiameterM = 0.0;
    p.boreDiameter = 0.25;
    SpringForceResult r = SpringForceAnalysis::analyze(p, 0.5, 0.5);
    EXPECT_EQ(r.aSourceLabel, "Seat disc  Ø100 mm  (no seat ID entered)");
    EXPECT_NEAR(r.aSeatM2, 7.853982e-3, 1e-9);  // π/4·0.1², not the 250 mm bore

    // Without a seat outer diameter the bore is no stand-in: the spring forces and the reason only.
    p.seatOuterDiameter = 0.0;
    p.liftDisInch = 0.2;
    r = SpringForceAnalysis::analyze(p, 0.5, 0.5);
    EXPECT_EQ(r, (SpringForceResult{.notComputedReason = "not computed — enter the seat outer diameter",
                                    .fPreN = 40.0,
                                    .fAtOpenSucN = 52.7,
                                    .fAtOpenDisN = 40.0 + 5000.0 * 0.00508}));
    EXPECT_FALSE(r.hasData());

    p.springPreload = 0.01;
    EXPECT_EQ(SpringForceAnalysis::analyze(p, 0.5, 0.5), SpringForceResult{});
}

TEST(SpringForceAnalysis, PoppetGasForceActsOnItsOwnSeatAgainstItsOwnSpring) {
    // Eight guided-stem poppets of 45 mm seat, 4 N preload each; a ring seat of 140 / 52.5 mm
    // left in the file from a ring valve (132.29 cm², hold-open 25.75) must not count.
    // By hand: π/4·45² = 15.9043 cm²; 0.078 bar on it 12.405 N; S = 12.405 / 4 = 3.101.
    // Double beat, edges 45 and 60 mm: π/4·(60² − 45²) = 12.3700 cm², 9.649 N, S = 2.412.
    struct Case {
        model::ValveType type;
        model::ValveSubtype subtype;
        const char* label;
        double areaCm2, gasN, holdOpen;
    } const cases[] = {
        {model::ValveType::Poppet, model::ValveSubtype::GuidedStem, "Poppet seat  Ø45 mm  (per poppet)", 15.9043, 12.405,
         3.101},
        {model::ValveType::Poppet, model::ValveSubtype::DoubleBeat, "Double-beat seat  OD 60 / ID 45 mm  (per poppet)",
         12.3700, 9.649, 2.412},
        {model::ValveType::MushroomDisc, model::ValveSubtype::DiscStandard, "Poppet seat  Ø45 mm  (per poppet)", 15.9043,
         12.405, 3.101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model::CompressorParams p;
        p.valveType = c.type;
        p.valveSubtype = c.subtype;
        p.nPoppetsPerValve = 8;
        p.valveID = 0.045;
        p.valveOD = 0.06;
        p.seatOuterDiameter = 0.14;
        p.seatInnerDiameterM = 0.0525;
        p.springPreload = 4.0;
        p.springK = 0.0;
        p.liftInch = 0.1;
        const SpringForceResult r = SpringForceAnalysis::analyze(p, 0.078, 0.078);
        EXPECT_EQ(r.aSourceLabel, c.label);
        EXPECT_NEAR(r.aSeatM2 * 1e4, c.areaCm2, 5e-5);  // to 0.0001 cm²
        EXPECT_NEAR(r.fGasSucN, c.gasN, 5e-4);
        EXPECT_NEAR(r.sfHoldOpenSuc, c.holdOpen, 5e-4);
    }
}

TEST(SpringForceAnalysis, HoldOpenRiskTurnsAtOneAndTwo) {
    struct Case {
        double ratio;
        std::int64_t risk;
    } const cases[] = {{0.0, 2}, {0.999, 2}, {1.0, 1}, {1.999, 1}, {2.0, 0}, {50.0, 0}, {std::nan(""), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(SpringForceAnalysis::holdOpenRisk(c.ratio), c.risk);
    }
}

TEST(SpringCoilClashAnalysis, RiskBandsAtTheirBoundaries) {
    // 10 active coils of 2 mm wire: solid 20 mm; 0.25 inch lift = 6.35 mm.
    const double liftMm = 0.25 * 25.4;
    struct Case {
        const char* name;
        double freeHeightMm;
        bool clash;
        std::int64_t risk;
    };
    const std::array<Case, 5> cases{{
        {"exactly 1.05 clashes", 21.0 + liftMm, true, 2},
        {"1.051 is a caution", 21.02 + liftMm, false, 1},
        {"exactly 1.2 is a caution", 24.0 + liftMm, false, 1},
        {"1.201 is clear", 24.02 + liftMm, false, 0},
        {"1.5 is clear", 30.0 + liftMm, false, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.springActiveCoils = 10.0;
        p.springWireDiameterMm = 2.0;
        p.liftInch = 0.25;
        p.springFreeHeightMm = c.freeHeightMm;
        const SpringCoilClashResult r = SpringCoilClashAnalysis::analyze(p);
        EXPECT_EQ(r.hSolidMm, 20.0);
        EXPECT_NEAR(r.clashMarginMm, c.freeHeightMm - liftMm - 20.0, 1e-12);
        EXPECT_EQ(r.clashRisk, c.clash);
        EXPECT_EQ(r.riskLevel, c.risk);
    }
    model::CompressorParams p;
    p.springWireDiameterMm = 2.0;
    p.liftInch = 0.25;
    p.springFreeHeightMm = 30.0;
    EXPECT_EQ(SpringCoilClashAnalysis::analyze(p), SpringCoilClashResult{});  // no coil count
}

TEST(CostagliolaAnalysis, GradesTheForceBalanceOfTheSpringForceMargin) {
    // Worked by hand: spring 40 + 5000·0.00254 = 52.7 N on A = 5.02655e-3 m².
    // Suction 0.5 bar: 251.33 N, S = 4.769 (0); discharge 0.1 bar: 50.27 N, S = 0.9538 (2).
    const SpringForceResult forces = SpringForceAnalysis::analyze(annularSeatValve(), 0.5, 0.1);
    const CostagliolaResult r = CostagliolaAnalysis::analyze(forces);
    EXPECT_NEAR(r.fSpringAtLiftN, 52.7, 1e-9);
    EXPECT_NEAR(r.fSpringAtLiftDisN, 52.7, 1e-9);
    EXPECT_NEAR(r.fGasSucN, 251.3274, 1e-4);
    EXPECT_EQ(r.sSuc, forces.sfHoldOpenSuc);
    EXPECT_EQ(r.sDis, forces.sfHoldOpenDis);
    EXPECT_NEAR(r.sSuc, 4.76902, 1e-5);
    EXPECT_NEAR(r.sDis, 0.953804, 1e-6);
    EXPECT_EQ(r.riskLevelSuc, 0);
    EXPECT_EQ(r.riskLevelDis, 2);
    EXPECT_EQ(r.riskLevel, 2);
    EXPECT_TRUE(r.computed());
    // S scales with the drop, 9.5386 per bar: rows just either side of S = 1 and S = 2
    // (worked by hand); a drop of 0 leaves the spring to close the valve.
    struct Case {
        double dpBar, s;
        std::int64_t risk;
    };
    const std::array<Case, 6> cases{{
        {0.0, 0.0, 2},
        {0.10474, 0.99901, 2},
        {0.10495, 1.00102, 1},
        {0.20959, 1.99908, 1},
        {0.20980, 2.00108, 0},
        {0.2, 1.9076, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpBar);
        const CostagliolaResult e =
            CostagliolaAnalysis::analyze(SpringForceAnalysis::analyze(annularSeatValve(), c.dpBar, 0.5));
        EXPECT_NEAR(e.sSuc, c.s, 1e-4);
        EXPECT_EQ(e.riskLevelSuc, c.risk);
        EXPECT_EQ(e.riskLevelDis, 0);
        EXPECT_EQ(e.riskLevel, c.risk);
    }
}

TEST(CostagliolaAnalysis, WithoutTheSeatItSaysWhyAndWithoutASpringItIsEmpty) {
    model::CompressorParams p = annularSeatValve();
    p.seatOuterDiameter = 0.0;
    p.valveOD = 0.1;
    const CostagliolaResult r = CostagliolaAnalysis::analyze(SpringForceAnalysis::analyze(p, 1.0, 1.0));
    EXPECT_TRUE(r.hasData());
    EXPECT_FALSE(r.computed());
    EXPECT_EQ(r.aSeatM2, 0.0);
    EXPECT_EQ(r.riskLevel, 0);
    EXPECT_EQ(r.notComputedReason, "not computed — enter the seat outer diameter");

    p.springPreload = 0.0;
    EXPECT_EQ(CostagliolaAnalysis::analyze(SpringForceAnalysis::analyze(p, 1.0, 1.0)), CostagliolaResult{});
}
