// Questions that used to be answered by two functions, each now read through
// one catalogue entry and checked against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"

namespace hlm::analysis {
namespace {

using P = QuantityPlace;

TEST(SeatGasForce, IsTheValveDropOnTheSeatAnnulusAndJudgesHoldOpenByIt) {
    // Seat OD 125 / ID 50 mm: A = π/4·(0.125² − 0.05²) = 0.0103084 m².
    // Spring at full lift 40 N + 2000 N/m × 2.5 mm = 45 N.
    model::CompressorParams p;
    p.heSuctionValves = p.heDischargeValves = 1;
    p.seatOuterDiameter = 0.125;
    p.seatInnerDiameterM = 0.05;
    p.springPreload = 40.0;
    p.springK = 2000.0;
    p.liftInch = 2.5 / 25.4;
    AnalysisResult r;
    r.springForceMargin = SpringForceAnalysis::analyze(p, 0.15, 0.07);
    r.odeResult.peakLiftMm = 2.5;  // runs that lift both valves
    r.dischargeOdeResult.peakLiftMm = 2.0;
    r.odeResult.crackDropBar = r.dischargeOdeResult.crackDropBar = 0.05;  // the drive their model opens by
    // The ring channel's drive, the line's flow drop: the drops above.
    r.odeResult.seatDriveBar = 0.15;
    r.dischargeOdeResult.seatDriveBar = 0.07;
    r.odeResult.lineDropDrive = r.dischargeOdeResult.lineDropDrive = true;
    struct Case {
        QuantityTag tag;
        double value;  // by hand
        std::optional<Risk> risk;
    } const cases[] = {
        {{QuantityId::SeatGasForce, P::Suction}, 154.63, std::nullopt},    // 0.0103084 m² × 15 000 Pa
        {{QuantityId::SeatGasForce, P::Discharge}, 72.16, std::nullopt},   // 0.0103084 m² × 7 000 Pa
        {{QuantityId::HoldOpenRatio, P::Suction}, 3.436, Risk::Pass},      // 154.63 / 45: pinned open
        {{QuantityId::HoldOpenRatio, P::Discharge}, 1.604, Risk::Caution}, // 72.16 / 45: hovers
        // Over the runs' crack drop of 0.05 bar.
        {{QuantityId::OpeningFactor, P::Suction}, 3.0, Risk::Pass},        // 0.15 / 0.05: opens firmly
        {{QuantityId::OpeningFactor, P::Discharge}, 1.4, Risk::Caution},   // 0.07 / 0.05: marginal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(quantityKey(c.tag));
        const ShownQuantity q = shownQuantity(c.tag, r, p);
        ASSERT_TRUE(q.value.has_value()) << q.reason;
        EXPECT_NEAR(*q.value, c.value, 0.005 * c.value);  // 0.5 %
        EXPECT_EQ(q.risk, c.risk);
    }
    r.springForceMargin = SpringForceAnalysis::analyze(p, 0.15, 0.03);  // 30.9 N: the spring shuts it
    EXPECT_EQ(shownQuantity({QuantityId::HoldOpenRatio, P::Discharge}, r, p).risk, Risk::Fail);
    // Where the runs keep the discharge valve on its seat, the balance neither opens nor holds it.
    r.springForceMargin = SpringForceAnalysis::analyze(p, 0.15, 0.07);
    r.dischargeOdeResult.peakLiftMm = 0.2;
    for (const QuantityId id : {QuantityId::HoldOpenRatio, QuantityId::OpeningFactor}) {
        const ShownQuantity q = shownQuantity({id, P::Discharge}, r, p);
        EXPECT_EQ(q.notComputed, NotComputed::ValveDoesNotOpen) << quantityKey(q.tag);
        EXPECT_FALSE(q.risk.has_value());
        EXPECT_TRUE(shownQuantity({id, P::Suction}, r, p).value.has_value());
    }
    r.dischargeOdeResult.peakLiftMm = 2.0;

    // Without a seat outer diameter there is no gas force: the bore is no stand-in.
    p.seatOuterDiameter = 0.0;
    r.springForceMargin = SpringForceAnalysis::analyze(p, 0.15, 0.07);
    for (const QuantityId id : {QuantityId::SeatGasForce, QuantityId::HoldOpenRatio}) {
        const ShownQuantity q = shownQuantity({id, P::Suction}, r, p);
        EXPECT_FALSE(q.value.has_value());
        EXPECT_FALSE(q.risk.has_value());
    }
}

TEST(ValveLossShare, OneReferenceAndOneLimitFallingWithThePressureRatio) {
    // 10 → 20 bar at 0 °C, 60 Nm³/min: Q = 0.1013 m³/s; with k 1.4 and Z 1 the
    // isentropic gas power is 3.5 × 10⁶ Pa × 0.1013 m³/s × (2^(0.4/1.4) − 1) = 77.65 kW,
    // above the flow engine's 50 kW, so it is the reference. Allowed at ratio 2:
    // 40 % − 20 % × ln 2 / ln 4 = 30 %.
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 20.0;
    p.tSucC = 0.0;
    AnalysisResult r;
    r.flowResult.capHE = 60.0;
    r.flowResult.powerHE = 50.0;
    r.flowResult.vlSucHE = 15.53;
    r.thermodynamics.isentropicExponent = 1.4;
    r.eosSuc.Z = 1.0;
    const ShownQuantity q = shownQuantity(QuantityId::ValveLossShare, r, p);
    ASSERT_TRUE(q.value.has_value()) << q.reason;
    EXPECT_NEAR(*q.value, 20.0, 0.05);  // 15.53 / 77.65
    EXPECT_NEAR(*q.limit, 30.0, 1e-9);
    EXPECT_EQ(q.risk, Risk::Pass);

    // A stage of ratio 1.5 may lose 34.15 %: 30 % passes where a flat 25 % would fail it;
    // at ratio 4 and above the limit is 20 %.
    p.pDisGauge = 15.0;
    r.flowResult.capHE = 0.0;
    r.flowResult.powerHE = 100.0;
    r.flowResult.vlSucHE = 30.0;
    EXPECT_NEAR(*shownQuantity(QuantityId::ValveLossShare, r, p).limit, 34.15, 0.01);
    EXPECT_EQ(shownQuantity(QuantityId::ValveLossShare, r, p).risk, Risk::Pass);
    p.pDisGauge = 50.0;
    EXPECT_NEAR(*shownQuantity(QuantityId::ValveLossShare, r, p).limit, 20.0, 1e-9);
    EXPECT_EQ(shownQuantity(QuantityId::ValveLossShare, r, p).risk, Risk::Fail);
}

TEST(GoverningFlutterRisk, OneRuleForTheVerdictTheHealthScoreAndEveryValveType) {
    // Ring model 0.10, suction run 0.20, discharge run 0.35: rings and plates (channels
    // included) take the ring model, the others the worse of their own runs.
    AnalysisResult r;
    r.fourDOFResult.flutterRiskIndex = 0.10;
    r.odeResult.flutterRisk = 0.20;
    r.dischargeOdeResult.flutterRisk = 0.35;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 1e3;  // both valves open
    for (const model::ValveType type : model::kAllValveTypes) {
        SCOPED_TRACE(std::string(model::rawValue(type)));
        const double expected = model::isRingPlateFamily(type) ? 0.10 : 0.35;
        EXPECT_DOUBLE_EQ(judgedFlutterRisk(r, type), expected);
        model::CompressorParams p;
        p.valveType = type;
        p.valveSubtype = model::defaultSubtype(type);
        const HealthScoreComputation health = computeHealthScore(r.flowResult, p, r.odeResult, r.dischargeOdeResult,
                                                                 std::nullopt, std::nullopt, 1.3, 1.0, 0.10);
        EXPECT_DOUBLE_EQ(health.governingFlutterRisk, expected);
        EXPECT_NEAR(health.health.flutterScore, 20.0 * (1.0 - expected), 1e-9);
    }
}

TEST(FrenkelCorrection, UsesTheIsentropicExponentOfTheSuctionGasNotCpOverCv) {
    // Dense CO2 at 40 bar, 40 °C: the isentropic exponent κ_s = ρc²/p of the
    // speed of sound in M lies far below Cp/Cv, and √(1.4/κ_s) asks for κ_s.
    model::HLMProject project;
    project.params = test::ringStage();
    project.params.pSucGauge = 40.0;
    project.params.pDisGauge = 80.0;
    project.params.tSucC = 40.0;
    project.gasMixture = {{.componentID = "CO2", .molPercent = 100.0}};
    const AnalysisResult r = AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const physics::FlowResult& f = r.flowResult;
    ASSERT_GT(f.cSoundSucMs, 1.0);
    const double kappaS = r.eosSuc.rho * f.cSoundSucMs * f.cSoundSucMs / (40.0 * util::kPaPerBar);
    EXPECT_NEAR(f.frenkelKcorr, std::sqrt(1.4 / kappaS), 1e-3);  // 0.1 %
    EXPECT_LT(kappaS, 0.9 * r.eosSuc.kReal);                    // the gas is dense enough to tell them apart
}

}  // namespace
}  // namespace hlm::analysis
