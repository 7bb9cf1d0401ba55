// The one verdict of each dynamics, port, acoustic and timing check, below,
// at and above each bound, and the catalogue reading the places share.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "support/RiskBands.h"
#include "support/Numbers.h"

namespace hlm::analysis {
namespace {

using hlm::test::kNaN;

TEST(DynamicsCheckVerdicts, BandsBelowAtAndAboveTheirLimits) {
    const auto unguided = [](double vr) { return reducedVelocityRisk(vr, false); };
    const auto guided = [](double vr) { return reducedVelocityRisk(vr, true); };
    const test::RiskCase cases[] = {
        // Reduced velocity: stable below 3, transitional below the Blevins onset 6.
        {"V_r unguided", unguided, 2.99, 0},
        {"V_r unguided", unguided, 3.0, 1},
        {"V_r unguided", unguided, 5.99, 1},
        {"V_r unguided", unguided, 6.0, 2},
        {"V_r unguided", unguided, kNaN, 2},
        // A guided element past the onset is only indicative.
        {"V_r guided", guided, 2.99, 0},
        {"V_r guided", guided, 6.0, 1},
        {"V_r guided", guided, 60.0, 1},
        {"V_r guided", guided, kNaN, 2},
        // Added gas mass: marked above 5 % of the element's.
        {"added mass", addedMassRisk, 0.05, 0},
        {"added mass", addedMassRisk, 0.0501, 1},
        {"added mass", addedMassRisk, kNaN, 2},
        // Gas spring: marked above a stiffness ratio of 0.5 and an upshift of 20 %.
        {"gas stiffness", gasStiffnessRatioRisk, 0.5, 0},
        {"gas stiffness", gasStiffnessRatioRisk, 0.501, 1},
        {"gas stiffness", gasStiffnessRatioRisk, kNaN, 2},
        {"upshift", frequencyUpshiftRisk, 20.0, 0},
        {"upshift", frequencyUpshiftRisk, 20.1, 1},
        {"upshift", frequencyUpshiftRisk, kNaN, 2},
        // Curtain Mach number: a caution from 0.3, failing from sonic flow.
        {"Mach", machRisk, 0.299, 0},
        {"Mach", machRisk, 0.3, 1},
        {"Mach", machRisk, 0.999, 1},
        {"Mach", machRisk, 1.0, 2},
        {"Mach", machRisk, kNaN, 2},
        // α_v: a caution above 0.8, failing above 1, each bound in the better band.
        {"alpha_v", velocityCoefficientRisk, 0.8, 0},
        {"alpha_v", velocityCoefficientRisk, 0.8001, 1},
        {"alpha_v", velocityCoefficientRisk, 1.0, 1},
        {"alpha_v", velocityCoefficientRisk, 1.0001, 2},
        {"alpha_v", velocityCoefficientRisk, kNaN, 2},
        // Gap Reynolds number: a caution in the laminar range below 2300.
        {"Reynolds", gapReynoldsRisk, 2299.9, 1},
        {"Reynolds", gapReynoldsRisk, 2300.0, 0},
        {"Reynolds", gapReynoldsRisk, kNaN, 2},
        // Acoustic margin: a caution below 15 %.
        {"acoustic margin", acousticMarginRisk, 14.99, 1},
        {"acoustic margin", acousticMarginRisk, 15.0, 0},
        {"acoustic margin", acousticMarginRisk, kNaN, 2},
        // Helmholtz over a harmonic: resonant within ±15 % of 1, near within ±30 %.
        {"Helmholtz", helmholtzRatioRisk, 1.0, 2},
        {"Helmholtz", helmholtzRatioRisk, 0.851, 2},
        {"Helmholtz", helmholtzRatioRisk, 1.149, 2},
        {"Helmholtz", helmholtzRatioRisk, 0.849, 1},
        {"Helmholtz", helmholtzRatioRisk, 1.299, 1},
        {"Helmholtz", helmholtzRatioRisk, 0.699, 0},
        {"Helmholtz", helmholtzRatioRisk, 1.301, 0},
        {"Helmholtz", helmholtzRatioRisk, kNaN, 2},
        // Lift efficiency: pass from 0.80, caution from 0.65.
        {"lift efficiency", liftEfficiencyRisk, 0.8, 0},
        {"lift efficiency", liftEfficiencyRisk, 0.7999, 1},
        {"lift efficiency", liftEfficiencyRisk, 0.65, 1},
        {"lift efficiency", liftEfficiencyRisk, 0.6499, 2},
        {"lift efficiency", liftEfficiencyRisk, kNaN, 2},
        // Datasheet against computed discharge temperature: a caution beyond ±15 K.
        {"declared T_dis", declaredDischargeTempRisk, 15.0, 0},
        {"declared T_dis", declaredDischargeTempRisk, -15.0, 0},
        {"declared T_dis", declaredDischargeTempRisk, 15.1, 1},
        {"declared T_dis", declaredDischargeTempRisk, -15.1, 1},
        {"declared T_dis", declaredDischargeTempRisk, kNaN, 2},
    };
    test::expectRiskBands(cases);
}

TEST(DynamicsCheckVerdicts, CatalogueReadsEachPlaceWithItsVerdict) {
    model::CompressorParams p;
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 1;
    AnalysisResult r;
    r.flowResult.machSucHE = 0.25;
    r.flowResult.machDisCE = 0.45;
    r.portVelocCoeff.alphaVSuc = 0.9;
    r.flutterStability.fNaturalHz = 80.0;
    r.flutterStability.reducedVelSuc = 6.5;
    r.flutterStability.reducedVelDis = 6.5;
    r.flutterStability.guidedElement = true;
    r.cdODE = {.cdInputSuc = 0.6, .etaLiftSuc = 0.5, .etaLiftDis = 0.9};
    r.acousticResult.nearestMarginPct = 12.0;
    struct Case {
        QuantityTag tag;
        double value;
        Risk risk;
    };
    const Case cases[] = {
        {{QuantityId::CurtainMach, QuantityPlace::HeadEndSuction}, 0.25, Risk::Pass},
        {{QuantityId::CurtainMach, QuantityPlace::CrankEndDischarge}, 0.45, Risk::Caution},
        {{QuantityId::VelocityCoefficient, QuantityPlace::Suction}, 0.9, Risk::Caution},
        {{QuantityId::ReducedVelocity, QuantityPlace::Discharge}, 6.5, Risk::Caution},
        {{QuantityId::LiftEfficiency, QuantityPlace::Suction}, 50.0, Risk::Fail},
        {{QuantityId::LiftEfficiency, QuantityPlace::Discharge}, 90.0, Risk::Pass},
        {{QuantityId::AcousticHarmonicMargin, QuantityPlace::Stage}, 12.0, Risk::Caution},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(quantityKey(c.tag));
        const ShownQuantity q = shownQuantity(c.tag, r, p);
        ASSERT_TRUE(q.value);
        EXPECT_DOUBLE_EQ(*q.value, c.value);
        EXPECT_EQ(q.risk, c.risk);
    }
    // No figure where the run gave none: a Mach number of 0, a port without flow, no resonance near.
    r.acousticResult.nearestMarginPct = 100.0;
    for (const QuantityTag tag : {QuantityTag{QuantityId::CurtainMach, QuantityPlace::HeadEndDischarge},
                                  QuantityTag{QuantityId::VelocityCoefficient, QuantityPlace::Discharge},
                                  QuantityTag{QuantityId::GasStiffnessRatio, QuantityPlace::Stage},
                                  QuantityTag{QuantityId::AcousticHarmonicMargin, QuantityPlace::Stage}})
        EXPECT_EQ(shownQuantity(tag, r, p).notComputed, NotComputed::Absent) << quantityKey(tag);
    // Without a gas spring the reduced velocity is not computed, whatever the record still holds.
    r.flutterStability.notComputedReason = "enter the seat outer diameter";
    EXPECT_EQ(shownQuantity({QuantityId::ReducedVelocity, QuantityPlace::Suction}, r, p).notComputed, NotComputed::Absent);
}

}  // namespace
}  // namespace hlm::analysis
