#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/analysis/Materials.h"
#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/physics/ValveFlowEngine.h"
#include "support/Fixtures.h"

using namespace hlm;
using namespace hlm::analysis;
using model::RingMaterial;

TEST(CriterionMaterials, AllowableStressIsStrengthOverSafetyFactorInEveryPlaceThatReportsIt) {
    // Given: PEEK ≈ 53.3, nylon ≈ 25.7, PEEK-CF 96, steel 400 MPa.
    struct Case {
        const char* name;
        RingMaterial material;
        double allowMPa;
    };
    const std::array<Case, 4> cases{{
        {"peek", RingMaterial::Peek, 160.0 / 3.0},
        {"nylon", RingMaterial::Nylon, 90.0 / 3.5},
        {"peekCF", RingMaterial::PeekCF, 96.0},
        {"steel", RingMaterial::Steel, 400.0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(model::allowableStressMPa(c.material), c.allowMPa, 1e-9);
        model::CompressorParams p;
        p.ringMaterial = c.material;
        p.pSucGauge = 10.0;
        p.pDisGauge = 30.0;
        p.seatChannelWidthM = 0.004;
        EXPECT_NEAR(RingBendingStressAnalysis::analyze(p).sigmaAllowMPa, c.allowMPa, 1e-9);
        // The flow engine's static bending between the seat lands holds the same allowance.
        model::CompressorParams ring = test::ringStage();
        ring.ringMaterial = c.material;
        const physics::FlowResult flow = physics::ValveFlowEngine::compute(
            ring, test::suctionState(ring), test::dischargeState(ring), ring.liftM(), ring.dischargeLiftM(), 1.0,
            [](std::string_view) {});
        EXPECT_NEAR(flow.structAllowMPa, c.allowMPa, 1e-9);
    }
    EXPECT_NEAR(model::allowableStressMPa(RingMaterial::Peek), 53.33, 0.005);
    EXPECT_NEAR(model::allowableStressMPa(RingMaterial::Nylon), 25.71, 0.005);
}

TEST(CriterionMaterials, EveryConstantOfEveryMaterialAsTabulated) {
    // The criterion constants table, one row per ring material.
    struct Row {
        RingMaterial material;
        double enduranceMPa, referenceVelocityMs, ultimateMPa, basquin, slidingWearM2N, radiation, kinetic,
            staticFriction, hardnessMPa, seatWear, maxTempC;
    };
    const std::array<Row, 4> rows{{
        {RingMaterial::Peek, 48.0, 4.0, 100.0, 10.0, 2e-14, 0.002, 0.25, 0.4, 343.0, 1.1e-9, 240.0},
        {RingMaterial::Nylon, 27.0, 3.0, 70.0, 8.0, 1e-13, 0.001, 0.3, 0.5, 157.0, 4.4e-9, 100.0},
        {RingMaterial::PeekCF, 72.0, 3.5, 180.0, 12.0, 5e-15, 0.003, 0.18, 0.25, 441.0, 4.4e-10, 250.0},
        {RingMaterial::Steel, 240.0, 2.5, 1200.0, 6.0, 1e-15, 0.01, 0.1, 0.12, 2940.0, 5.5e-11, 400.0},
    }};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(model::rawValue(r.material)));
        EXPECT_DOUBLE_EQ(impactEnduranceStrengthPa(r.material), r.enduranceMPa * 1e6);
        EXPECT_DOUBLE_EQ(referenceImpactVelocityMs(r.material), r.referenceVelocityMs);
        EXPECT_DOUBLE_EQ(ultimateStrengthMPa(r.material), r.ultimateMPa);
        EXPECT_DOUBLE_EQ(basquinExponent(r.material), r.basquin);
        EXPECT_DOUBLE_EQ(slidingWearCoefficientM2N(r.material), r.slidingWearM2N);
        EXPECT_DOUBLE_EQ(radiationEfficiency(r.material), r.radiation);
        EXPECT_DOUBLE_EQ(kineticFriction(r.material), r.kinetic);
        EXPECT_DOUBLE_EQ(staticFriction(r.material), r.staticFriction);
        EXPECT_DOUBLE_EQ(seatHardnessMPa(r.material), r.hardnessMPa);
        EXPECT_DOUBLE_EQ(seatWearCoefficient(r.material), r.seatWear);
        EXPECT_DOUBLE_EQ(maxServiceTempC(r.material), r.maxTempC);
    }
}

TEST(CriterionMaterials, SpringShearRatiosDependOnTheWire) {
    EXPECT_DOUBLE_EQ(ultimateShearRatio(model::SpringMaterial::SpringSteel), 0.67);
    EXPECT_DOUBLE_EQ(enduranceShearRatio(model::SpringMaterial::SpringSteel), 0.45);
    EXPECT_DOUBLE_EQ(ultimateShearRatio(model::SpringMaterial::HastelloyC276), 0.65);
    EXPECT_DOUBLE_EQ(enduranceShearRatio(model::SpringMaterial::HastelloyC276), 0.35);
}

TEST(HertzLineContact, MatchesHandCalculationAndPeakPressureIdentity) {
    // Worked by hand: F = 1000 N, R = 2 mm, L = 0.1 m, E* = 1 GPa:
    // b = √(4·1000·0.002/(π·0.1·1e9)) = 0.15958 mm, p0 = √(1000·1e9/(π·0.002·0.1)) = 39.894 MPa.
    const HertzContact c = hertzLineContact(1000.0, 0.002, 0.1, 1e9);
    EXPECT_NEAR(c.halfWidthMm, 0.159577, 1e-6);
    EXPECT_NEAR(c.peakPressureMPa, 39.8942, 1e-4);
    // Line-contact identity p0 = 2F / (π b L).
    EXPECT_NEAR(c.peakPressureMPa * 1e6, 2.0 * 1000.0 / (std::numbers::pi * c.halfWidthMm / 1000.0 * 0.1), 1e-3);

    EXPECT_EQ(hertzLineContact(0.001, 0.002, 0.1, 1e9), HertzContact{});  // no force
    EXPECT_EQ(hertzLineContact(1000.0, 1e-6, 0.1, 1e9), HertzContact{});  // no radius
    EXPECT_EQ(hertzLineContact(1000.0, 0.002, 0.001, 1e9), HertzContact{});  // no length
    EXPECT_EQ(hertzLineContact(1000.0, 0.002, 0.1, 1e6), HertzContact{});  // no modulus
}

TEST(ImpactFatigueLife, FollowsTheTenthPowerLineAboveEnduranceAndIsUnlimitedBelow) {
    model::CompressorParams p;
    p.rpm = 60.0;
    // Worked by hand: σ = 0.25·10·8 = 20 MPa against Se = 10 MPa: N = 0.5^10 × 1e7 = 9765.6 cycles
    // at 3600 impacts per hour = 2.7127 h.
    EXPECT_NEAR(impactFatigueLifeHours(p, 10.0, 10.0, 8.0), 2.712674, 1e-6);
    // σ equal to Se, no impact, no speed: 25000 h (unlimited).
    EXPECT_EQ(impactFatigueLifeHours(p, 5.0, 10.0, 8.0), 25000.0);
    EXPECT_EQ(impactFatigueLifeHours(p, 0.001, 10.0, 8.0), 25000.0);
    p.rpm = 0.0;
    EXPECT_EQ(impactFatigueLifeHours(p, 10.0, 10.0, 8.0), 25000.0);
    // Just above the endurance strength at 1 rpm the life would be ~1e7/60 h: capped.
    p.rpm = 1.0;
    EXPECT_EQ(impactFatigueLifeHours(p, 5.0001, 10.0, 8.0), 100000.0);
}

TEST(CriterionElementMass, EnteredMassElseRingEstimateElseOneHundredthKilogram) {
    model::CompressorParams p;
    p.ringMass = 0.05;
    EXPECT_EQ(criterionElementMassKg(p), 0.05);

    // No mass entered on a flat ring with seat geometry: the geometric estimate.
    p.ringMass = 0.0;
    p.valveType = model::ValveType::FlatRing;
    p.seatOuterDiameter = 0.1;
    p.seatInnerDiameterM = 0.06;
    p.seatChannelWidthM = 0.004;
    ASSERT_GT(p.ringMassEstimateKg(), 1e-8);
    EXPECT_EQ(criterionElementMassKg(p), p.ringMassEstimateKg());

    // A poppet has no geometric estimate.
    p.valveType = model::ValveType::Poppet;
    EXPECT_EQ(criterionElementMassKg(p), 0.01);
}
