#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/physics/FourDOFRingModel.h"

namespace {

using hlm::model::RingMaterial;
using hlm::physics::FourDOFRingModel;

TEST(FourDOFRingModel, ThinPeekRingIsCriticalInOvalModeAtSecondHarmonic) {
    // Given edge case: D 0.2 m, t 1 mm, 5 g, 2000 N/m, 1500 rpm.
    const auto r = FourDOFRingModel::analyze(RingMaterial::Peek, false, 0.2, 0.0, 0.001, 0.005, 2000, 1500);
    ASSERT_EQ(r.modes.size(), 4u);
    EXPECT_NEAR(r.fSpringMass, 100.66, 0.005);
    EXPECT_NEAR(r.modes[1].frequency, 54.06, 0.005);
    EXPECT_NEAR(r.modes[2].frequency, 229.35, 0.005);
    EXPECT_NEAR(r.modes[3].frequency, 586.34, 0.005);
    ASSERT_TRUE(r.criticalMode.has_value());
    EXPECT_EQ(r.criticalMode->id, 2);
    EXPECT_EQ(*r.criticalMode, r.modes[1]);
    // Worked by hand from f2: δ = |50 − 54.06| / 54.06 = 7.51 %, the flutter index's distance.
    const double delta = std::abs(50.0 - r.modes[1].frequency) / r.modes[1].frequency;
    EXPECT_NEAR(delta, 0.0751, 0.00005);
    EXPECT_NEAR(r.flutterRiskIndex, 1.0 - delta / 0.3, 1e-12);
    EXPECT_NEAR(r.flutterRiskIndex, 0.750, 0.0005);
    // The margin is the critical bending mode's distance, 7.51 %, not the rigid mode's 0.654 %.
    EXPECT_NEAR(r.resonanceMarginPercent, 100.0 * delta, 1e-9);
    EXPECT_NEAR(r.resonanceMarginPercent, 7.51, 0.005);
    EXPECT_TRUE(r.modes[1].isFlutterRisk);
    EXPECT_NEAR(r.modes[1].excitationRatio, 0.925, 0.0005);
    // The rigid mode is 0.7 % from the fourth harmonic (|100 − 100.66| / 100.66 = 0.654 %): flagged,
    // with its own distance, but never critical and never the margin.
    EXPECT_TRUE(r.modes[0].isFlutterRisk);
    EXPECT_NEAR(r.modes[0].excitationRatio, 100.0 / r.fSpringMass, 1e-12);
    EXPECT_NEAR(FourDOFRingModel::harmonicDistance(r.modes[0]), 0.00654, 0.000005);
    EXPECT_EQ(r.modes[0].name, "Rigid (spring-mass)");
    EXPECT_EQ(r.modes[3].description, "Higher-order bending — usually above excitation range");
}

TEST(FourDOFRingModel, StiffRingFarFromHarmonicsHasNoRisk) {
    // Given edge case: 3 mm thick, D 0.1 m, 600 rpm.
    const auto r = FourDOFRingModel::analyze(RingMaterial::Peek, false, 0.1, 0.0, 0.003, 0.005, 2000, 600);
    EXPECT_NEAR(r.modes[1].frequency, 648.7, 0.05);
    EXPECT_EQ(r.criticalMode->id, 2);
    EXPECT_NEAR(r.modes[1].excitationRatio, 60.0 / r.modes[1].frequency, 1e-12);
    EXPECT_EQ(r.flutterRiskIndex, 0.0);
    // The oval mode is 90.75 % from 60 Hz: the margin. The rigid mode at 100.66 Hz is 40.39 % from
    // 60 Hz (by hand) and not flagged; it does not make the margin.
    EXPECT_NEAR(r.resonanceMarginPercent, 90.75, 0.005);
    EXPECT_NEAR(FourDOFRingModel::harmonicDistance(r.modes[0]), 0.4039, 0.00005);
    EXPECT_FALSE(r.modes[0].isFlutterRisk);
}

TEST(FourDOFRingModel, PlateHasOnlyTheRigidMode) {
    for (auto material : {RingMaterial::Peek, RingMaterial::Steel}) {
        const auto r = FourDOFRingModel::analyze(material, true, 0.2, 0.05, 0.004, 0.01, 5000, 1000);
        ASSERT_EQ(r.modes.size(), 1u);
        EXPECT_EQ(r.modes[0].id, 1);
        EXPECT_FALSE(r.criticalMode.has_value());
        EXPECT_EQ(r.flutterRiskIndex, 0.0);
        // No bending mode: margin 100. The rigid mode √(5000/0.01)/2π = 112.54 Hz lies 11.14 % above the
        // 6× harmonic (100 Hz), outside the 10 % flag band.
        EXPECT_EQ(r.resonanceMarginPercent, 100.0);
        EXPECT_NEAR(FourDOFRingModel::harmonicDistance(r.modes[0]), 0.1114, 0.00005);
        EXPECT_FALSE(r.modes[0].isFlutterRisk);
        ASSERT_EQ(r.modeShapes.size(), 1u);
        EXPECT_EQ(r.modeShapes[0], std::vector<double>(36, 1.0));
    }
}

TEST(FourDOFRingModel, GeometryFallsBackToOuterDiameterAndMinimumWidth) {
    const auto viaOuter = FourDOFRingModel::analyze(RingMaterial::Steel, false, 0.2, 0.001, 0.002, 0.01, 1000, 900);
    const auto viaInner = FourDOFRingModel::analyze(RingMaterial::Steel, false, 0.5, 0.2, 0.002, 0.01, 1000, 900);
    EXPECT_EQ(viaOuter.modes[1].frequency, viaInner.modes[1].frequency);

    // Tiny ring: b = 3 mm and R floored at 1 mm, so Ω = √(E·t²/(12·ρ·1e-12)) (worked by hand).
    const double t = 0.002;
    const double omega = std::sqrt(2.1e11 * t * t / (12 * 7800 * 1e-12));
    const auto tiny = FourDOFRingModel::analyze(RingMaterial::Steel, false, 0.0005, 0.0, t, 0.01, 1000, 900);
    EXPECT_NEAR(tiny.modes[1].frequency / (FourDOFRingModel::kOvalCoefficient * omega), 1.0, 1e-12);
}

TEST(FourDOFRingModel, ModeShapesFollowCircumferentialOrder) {
    const auto r = FourDOFRingModel::analyze(RingMaterial::Nylon, false, 0.15, 0.1, 0.003, 0.005, 2000, 1000);
    ASSERT_EQ(r.modeShapes.size(), 4u);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        const auto& shape = r.modeShapes[id - 1];
        ASSERT_EQ(shape.size(), 36u);
        EXPECT_DOUBLE_EQ(shape[0], 1.0);
        EXPECT_NEAR(shape[9], std::cos(id * std::numbers::pi / 2), 1e-12);  // φ = 90°
    }
}

TEST(FourDOFRingModel, MakeModeHarmonicChoice) {
    // Worked by hand; excitation frequency 10 Hz.
    struct Case {
        const char* name;
        double f;
        double expectedRatio;
        bool risk;
    };
    const Case cases[] = {
        {"tie between 1st and 2nd harmonic keeps the lower", 15.0, 10.0 / 15.0, false},
        {"sits on the third harmonic", 30.0, 1.0, true},
        // 9.5 % and 10.5 % from the 2nd harmonic (20 Hz): the flag band is 10 %.
        {"just inside the flag band", 20.0 / 1.095, 1.095, true},
        {"just outside the flag band", 20.0 / 0.895, 0.895, false},
        {"above the sixth harmonic takes the sixth", 200.0, 60.0 / 200.0, false},
        // At or below 1 Hz the distances are absolute: |10 − 0.5| = 9.5 is no risk.
        {"sub-hertz mode uses divisor 1", 0.5, 10.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mode = FourDOFRingModel::makeMode(2, c.f, 10.0);
        EXPECT_NEAR(mode.excitationRatio, c.expectedRatio, 1e-12);
        EXPECT_EQ(mode.isFlutterRisk, c.risk);
    }
    EXPECT_EQ(FourDOFRingModel::makeMode(7, 10, 10).name, "Square (n=4)");
    // A sub-hertz mode 0.05 Hz from a 1 Hz harmonic: the absolute distance 0.05 flags it.
    EXPECT_TRUE(FourDOFRingModel::makeMode(1, 0.95, 1.0).isFlutterRisk);
}

TEST(FourDOFRingModel, DegenerateInputsStayFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto r = FourDOFRingModel::analyze(RingMaterial::Peek, false, nan, 0.0, 0.0, 0.0, -5.0, nan);
    EXPECT_EQ(r.fSpringMass, 0.0);
    for (const auto& mode : r.modes) {
        EXPECT_TRUE(std::isfinite(mode.frequency));
        EXPECT_TRUE(std::isfinite(mode.excitationRatio));
    }
    EXPECT_TRUE(std::isfinite(r.flutterRiskIndex));
    EXPECT_TRUE(std::isfinite(r.resonanceMarginPercent));
}

}  // namespace
