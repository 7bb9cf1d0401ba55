// The state of gas passage at the envelope's edges, on the demo's first stage (CO₂, 1.2 → 2.98 bar,
// three valves at each of its four positions, 12 % head-end and 14 % crank-end clearance): a crank
// end that chokes on its own drops, a drop the valve motion cannot hold, a valve loss above the gas
// power at a low ratio, and a flow faster than sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "StageSet.h"
#include "app/editors/ValvePickerModel.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"

namespace hlm::app {
namespace {

using analysis::GasPassage;
using analysis::QuantityId;
using P = analysis::QuantityPlace;

std::optional<double> shownValue(const Stage& s, QuantityId id, P place = P::Stage) {
    return analysis::shownQuantity({.id = id, .place = place}, s.result, s.params, s.mixture).value;
}

std::string reason(const Stage& s, QuantityId id, P place = P::Stage) {
    return analysis::shownQuantity({.id = id, .place = place}, s.result, s.params, s.mixture).reason;
}

Stage demoFirstStage(const char* name, void (*change)(model::CompressorParams&)) {
    const model::HLMProject demo = loadDemo();
    model::CompressorParams params = *demo.stage(0);
    change(params);
    return analysed(name, params, demo.gasMixture);
}

//! Every relation of one run holds on the stage.
void expectRelationsHold(const Stage& s) {
    for (const analysis::QuantityRelation& relation : analysis::quantityRelations())
        for (const analysis::RelationFinding& finding : analysis::evaluateRelation(relation, s))
            EXPECT_TRUE(finding.holds) << analysis::findingText(finding);
}

//! The state where the crank end chokes and the head end passes: each end judged from its own drops.
void expectCrankEndChokedHeadEndPasses(const Stage& s) {
    const analysis::GasPassageState state = analysis::decideGasPassage(s.result, s.params);
    EXPECT_EQ(state.crankEndSuction, GasPassage::FlowChoked);
    EXPECT_EQ(state.crankEndDischarge, GasPassage::FlowChoked);
    EXPECT_EQ(state.headEndSuction, GasPassage::Passes);
    EXPECT_EQ(state.headEndDischarge, GasPassage::Passes);
    EXPECT_EQ(state.stage, GasPassage::FlowChoked);
}

TEST(GasPassageAtTheEdges, ACrankEndIsJudgedFromItsOwnDrops) {
    // One crank-end suction valve: the loss model drops 1.0266 bar across it on the 1.2 bar line. By
    // hand its peak π/2 × 1.0266 = 1.6126 bar exceeds the line: the ratio across the valve is 0, below
    // the critical (2/2.296)^(1.296/0.296) = 0.5465, and the crank end chokes. Its cylinder would draw
    // at 1.2 − 1.0266 = 0.173 bar against 2.98 + 0.111 = 3.091 bar, a ratio of 17.8, where
    // 1 + 0.14 − 0.14 × 17.8^(1/1.297) = −0.15: no gas either (the 56.48 % came from the efficiency's
    // 0.5 bar floor). The head end's own peak, π/2 × 0.1189 = 0.187 bar, leaves (1.2 − 0.187)/1.2 =
    // 0.844: it passes. It read "Passes" with the head end's 0.844 for the stage.
    const Stage s = demoFirstStage("demo stage 1 with one crank-end suction valve",
                                   [](model::CompressorParams& p) { p.ceSuctionValves = 1; });
    const physics::FlowResult& f = s.result.flowResult;
    EXPECT_NEAR(f.dPSucCE, 1.0266, 0.0005);
    EXPECT_NEAR(f.dPSucHE, 0.1189, 0.0005);
    const analysis::PortVelocCoeffResult& port = s.result.portVelocCoeff;
    EXPECT_NEAR(port.critPressureRatio, 0.5465, 0.0005);
    EXPECT_TRUE(port.chokedCrankEnd);
    EXPECT_FALSE(port.chokedHeadEnd);
    // The ratio worked from that drop is clamped to 0: withheld with the choke, as the drop is.
    EXPECT_EQ(port.actualPRatio, 0.0);
    EXPECT_FALSE(shownValue(s, QuantityId::ValvePressureRatio));
    EXPECT_EQ(reason(s, QuantityId::ValvePressureRatio), analysis::kChokedValveFlowReason);

    expectCrankEndChokedHeadEndPasses(s);
    // The stage's figures follow: its capacity (19.70), shaft power (37.63 kW) and health (78.7) read
    // the choke, as does the crank end's efficiency; the head end's 84.86 % stands.
    for (const QuantityId id : {QuantityId::Capacity, QuantityId::ShaftPower, QuantityId::HealthTotal}) {
        EXPECT_FALSE(shownValue(s, id)) << analysis::quantityKey({id});
        EXPECT_EQ(reason(s, id), analysis::kChokedValveFlowReason) << analysis::quantityKey({id});
    }
    EXPECT_FALSE(shownValue(s, QuantityId::VolumetricEfficiency, P::CrankEnd));
    EXPECT_NEAR(*shownValue(s, QuantityId::VolumetricEfficiency, P::HeadEnd), 84.86, 0.01);
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, ACrankEndChokesOnItsOwnLossModelDropAlone) {
    // One crank-end suction valve at 330 rpm: the loss model drops 0.395 bar across it, over eight times
    // the head end's 0.046 bar, and the crank end's API 618 drop, below its loss model's peak, leaves
    // a ratio above the critical 0.5465 on its own. Only the crank end's own loss-model drop chokes
    // it: by hand its peak leaves 1 − π/2 × 0.395/1.2 = 0.483 of the 1.2 bar line. Judged on the
    // head end's drop it read 0.615 (the API 618 drop's), "Passes" with "loss model past its
    // range" and capacity, shaft power, health and the crank end's η_v shown for an end that chokes.
    const Stage s = demoFirstStage("demo stage 1, one crank-end suction valve at 330 rpm", [](model::CompressorParams& p) {
        p.ceSuctionValves = 1;
        p.rpm = 330.0;
    });
    const physics::FlowResult& f = s.result.flowResult;
    const double ps = s.params.pSucGauge;
    const double crankEndRatio = 1.0 - std::numbers::pi / 2.0 * f.dPSucCE / ps;
    const double headEndRatio = 1.0 - std::numbers::pi / 2.0 * f.dPSucHE / ps;
    const analysis::PortVelocCoeffResult& port = s.result.portVelocCoeff;
    // The case: the crank end's peak loss-model drop chokes it, the head end's would not.
    ASSERT_LT(crankEndRatio, port.critPressureRatio);
    ASSERT_GT(crankEndRatio, 0.0);
    ASSERT_GT(headEndRatio, port.critPressureRatio);
    EXPECT_NEAR(f.dPSucCE, 0.395, 0.001);
    EXPECT_NEAR(f.dPSucHE, 0.0458, 0.0005);
    EXPECT_NEAR(crankEndRatio, 0.483, 0.001);

    EXPECT_TRUE(port.chokedCrankEnd);
    EXPECT_FALSE(port.chokedHeadEnd);
    // The ratio shown is the crank end's, from its own loss-model drop: no larger API 618 drop set it.
    EXPECT_NEAR(port.actualPRatio, crankEndRatio, 1e-9);
    EXPECT_EQ(reason(s, QuantityId::ValvePressureRatio), analysis::kChokedValveFlowReason);

    expectCrankEndChokedHeadEndPasses(s);
    for (const QuantityId id : {QuantityId::Capacity, QuantityId::ShaftPower, QuantityId::HealthTotal})
        EXPECT_EQ(reason(s, id), analysis::kChokedValveFlowReason) << analysis::quantityKey({id});
    EXPECT_FALSE(shownValue(s, QuantityId::VolumetricEfficiency, P::CrankEnd));
    EXPECT_TRUE(shownValue(s, QuantityId::VolumetricEfficiency, P::HeadEnd));
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, AChokeIsJudgedOnADropTheValveMotionHolds) {
    // Six valves at every position: the loss model drops 0.0393 / 0.0324 bar, while the API 618 drop
    // ½ρv²/(Cd·η_lift)² of the discharge valve, whose ring lifts 0.38 of 2.3 mm (η_lift 0.088), read
    // 4.20 bar. By hand the ring stands at its peak on 2 N + 800 N/m × 0.380 mm = 2.30 N over its
    // share π/4 × (0.14² − 0.0525²)/4 = 33.07 cm² of the seat: 2.30/0.003307 = 697 Pa = 0.0070 bar,
    // all the drop its motion holds (4.20 bar would push it with 1.39 kN): it is pushed open until drop
    // and spring balance, which they do only on the guard, so the drop is ½ρv²/Cd² at the rated lift,
    // 4.20 × 0.088² = 0.0324 bar, 1.1 % of the line (it read 141 % ✗); the suction's 0.0393 bar is 3.3 % of
    // its line as the loss model's is (it read 48 %). The choke is judged on the
    // loss model's peaks then: (1.2 − π/2 × 0.0393)/1.2 = 0.9486 across the suction valve, above the
    // critical 0.5465. The stage passes, as it does at three and five valves: it read choked (0.415).
    const Stage s = demoFirstStage("demo stage 1 with six valves per end", [](model::CompressorParams& p) {
        p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 6;
    });
    EXPECT_NEAR(s.result.valvePressureDrop.dpValveDisBar, 0.0324, 0.0001);
    EXPECT_EQ(s.result.valvePressureDrop.liftRatioDis, 1.0);
    EXPECT_TRUE(s.result.valvePressureDrop.api618PassDis);
    EXPECT_NEAR(s.result.valvePressureDrop.dpRatioSucPct, 3.28, 0.01);
    const double held = analysis::PortVelocCoeffAnalysis::heldValveDropBar(
        s.params, s.result.dischargeOdeResult.peakLiftMm, s.params.dischargeLiftM());
    EXPECT_NEAR(s.result.dischargeOdeResult.peakLiftMm, 0.380, 0.001);
    EXPECT_NEAR(held, (2.0 + 800.0 * s.result.dischargeOdeResult.peakLiftMm / 1000.0) /
                          (std::numbers::pi / 4.0 * (0.14 * 0.14 - 0.0525 * 0.0525) / 4.0) / 1e5,
                1e-12);
    EXPECT_NEAR(held, 0.0070, 0.0001);
    EXPECT_NEAR(s.result.portVelocCoeff.actualPRatio, (1.2 - std::numbers::pi / 2.0 * s.result.flowResult.dPSucHE) / 1.2,
                1e-9);
    EXPECT_NEAR(s.result.portVelocCoeff.actualPRatio, 0.9486, 0.0005);
    EXPECT_FALSE(s.result.portVelocCoeff.choked);
    EXPECT_EQ(analysis::decideGasPassage(s.result, s.params).stage, GasPassage::Passes);
    for (const QuantityId id : {QuantityId::Capacity, QuantityId::ShaftPower, QuantityId::HealthTotal})
        EXPECT_TRUE(shownValue(s, id)) << analysis::quantityKey({id});
    // An element that reaches its rated lift rests on its guard, which holds any drop.
    EXPECT_TRUE(std::isinf(analysis::PortVelocCoeffAnalysis::heldValveDropBar(s.params, 2.3, s.params.dischargeLiftM())));
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, AThinSuctionOnALightPreloadChokesOnNoDropItsElementsCannotHold) {
    // 0.15 bar in, a ratio of 3, a 0.3 N preload: ½ρv²/(Cd·η_lift)² at the suction ring's mean open lift
    // (0.709 of its rated lift) read 0.0716 bar and choked the stage (0.15 − 0.0716)/0.15 = 0.52 < 0.5475,
    // where the spring holds 0.0052 bar and the loss model drops 0.036 bar. Pushed open to where drop
    // and spring balance, on the guard, the drop is 0.0716 × 0.709² = 0.0360 bar, the loss model's: no
    // choke, and the 24 % of the line it is fails API 618 as the loss model's drop would.
    const Stage s = demoFirstStage("demo stage 1 at 0.15 bar suction on a 0.3 N preload", [](model::CompressorParams& p) {
        p.pSucGauge = 0.15;
        p.pDisGauge = 3.0 * p.pSucGauge;
        p.springPreload = 0.3;
    });
    const analysis::ValvePressureDropResult& drop = s.result.valvePressureDrop;
    EXPECT_EQ(drop.liftRatioSuc, 1.0);
    EXPECT_NEAR(drop.dpValveSucBar, 0.0360, 0.0005);
    EXPECT_NEAR(drop.dpRatioSucPct, 24.0, 0.5);
    EXPECT_FALSE(s.result.portVelocCoeff.choked);
    EXPECT_EQ(analysis::decideGasPassage(s.result, s.params).stage, GasPassage::Passes);
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, ALossAboveTheGasPowerAtALowRatioIsAVerdict) {
    // Discharge at 1.44 bar (ratio 1.2): the suction drop of 0.1189 bar is 9.9 % of the line (its
    // peak 15.6 %, inside the model's 40 %) and nothing chokes. The gas power is by hand
    // 1.2e5 × 0.4221 m³/s × 4.448 × (1.2^0.2248 − 1) = 9.43 kW, and the valves lose 10.00 kW:
    // 106 % of it, a failing share. Capacity, powers and health stand; they read "loss model past
    // its range".
    const Stage s = demoFirstStage("demo stage 1 at 1.44 bar", [](model::CompressorParams& p) { p.pDisGauge = 1.44; });
    EXPECT_NEAR(s.result.flowResult.dPSucHE / s.params.pSucGauge, 0.099, 0.0005);
    EXPECT_FALSE(s.result.portVelocCoeff.choked);
    EXPECT_TRUE(analysis::lossModelHolds(s.result.flowResult, s.params));
    EXPECT_EQ(analysis::decideGasPassage(s.result, s.params).stage, GasPassage::Passes);
    const double gasKW = 1.2e5 * 0.4221 * 4.448 * (std::pow(1.2, 0.2248) - 1.0) / 1000.0;
    EXPECT_NEAR(gasKW, 9.43, 0.005);
    EXPECT_NEAR(*shownValue(s, QuantityId::ShaftPower), gasKW, 0.01);
    EXPECT_NEAR(*shownValue(s, QuantityId::ValveLossTotal), 10.00, 0.005);
    const analysis::ShownQuantity share =
        analysis::shownQuantity({.id = QuantityId::ValveLossShare}, s.result, s.params, s.mixture);
    ASSERT_TRUE(share.value);
    EXPECT_NEAR(*share.value, 106.1, 0.05);
    EXPECT_EQ(share.risk, analysis::Risk::Fail);
    EXPECT_NEAR(*shownValue(s, QuantityId::Capacity), 26.75, 0.005);
    EXPECT_TRUE(shownValue(s, QuantityId::HealthTotal));
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, TheLossModelHoldsToAPeakDropOfFortyPercentOfTheUpstreamPressure) {
    // 1.2 bar in, 2.98 bar out. Suction: 40 % of 1.2 bar is 0.48 bar of peak, a mean of 0.48/(π/2) =
    // 0.3056 bar. Discharge: the cylinder upstream is the line plus the peak d, d/(2.98 + d) = 0.4 at
    // d = 1.9867 bar, a mean of 1.2648 bar.
    model::CompressorParams p;
    p.pSucGauge = 1.2;
    p.pDisGauge = 2.98;
    struct Case {
        double sucBar, disBar;
        bool holds;
    };
    for (const Case c : {Case{0.3050, 1.2640, true}, Case{0.3062, 0.0, false}, Case{0.0, 1.2660, false}}) {
        physics::FlowResult crankEndOnly;
        crankEndOnly.dPSucCE = c.sucBar;
        crankEndOnly.dPDisCE = c.disBar;
        EXPECT_EQ(analysis::lossModelHoldsAtEnd(crankEndOnly, p, false), c.holds) << c.sucBar << " / " << c.disBar;
        EXPECT_TRUE(analysis::lossModelHoldsAtEnd(crankEndOnly, p, true));
        EXPECT_EQ(analysis::lossModelHolds(crankEndOnly, p), c.holds);
    }
    // A flow without numbers, or a stage without its pressures, is judged by its own reasons.
    physics::FlowResult notANumber;
    notANumber.dPSucHE = std::nan("");
    EXPECT_TRUE(analysis::lossModelHolds(notANumber, p));
    physics::FlowResult someDrop;
    someDrop.dPSucHE = 0.5;
    EXPECT_TRUE(analysis::lossModelHolds(someDrop, model::CompressorParams{}));
}

TEST(GasPassageAtTheEdges, AFlowFasterThanSoundChokesBeforeItDrawsNoGas) {
    // Demo stage 1 as a poppet: gas at 304 m/s through the suction valves against a speed of sound of
    // 273 m/s (Mach 1.11), and a loss-model suction drop of 3.64 bar on the 1.2 bar line that leaves the
    // flow model no delivery. The flow chokes first; it read "the valves pass no gas (volumetric
    // efficiency 0)".
    const Stage s = demoFirstStage("demo stage 1 as Poppet", [](model::CompressorParams& p) {
        editors::chooseValveType(p, model::ValveType::Poppet);
    });
    const physics::FlowResult& f = s.result.flowResult;
    EXPECT_NEAR(f.gasVelSucHE / 60.0, 304.1, 0.1);
    EXPECT_NEAR(f.cSoundSucMs, 273.3, 0.1);
    EXPECT_FALSE(f.delivers());
    EXPECT_TRUE(s.result.portVelocCoeff.choked);
    const analysis::GasPassageState state = analysis::decideGasPassage(s.result, s.params);
    for (const GasPassage at : {state.headEndSuction, state.headEndDischarge, state.crankEndSuction,
                                state.crankEndDischarge, state.stage})
        EXPECT_EQ(at, GasPassage::FlowChoked);
    for (const QuantityId id : {QuantityId::Capacity, QuantityId::HealthTotal, QuantityId::ShaftPower})
        EXPECT_EQ(reason(s, id), analysis::kChokedValveFlowReason) << analysis::quantityKey({id});
    // Nor does the Mach number of the flow model's velocity past the choke, nor the ratio worked from the
    // choked drop.
    EXPECT_EQ(reason(s, QuantityId::CurtainMach, P::HeadEndSuction), analysis::kChokedValveFlowReason);
    EXPECT_EQ(reason(s, QuantityId::ValvePressureRatio), analysis::kChokedValveFlowReason);
    expectRelationsHold(s);
}

TEST(GasPassageAtTheEdges, AnEndThatDrawsNoGasLeavesNoScoreOfTheStagesFlow) {
    // A reed or feather cylinder, single-acting, given one crank-end suction valve and no crank-end discharge
    // valve: that end can deliver nothing (capacity 0 there), so its suction valve draws no gas, while the
    // head end delivers the stage's capacity. Its health total and the loss and velocity parts it is scored on
    // read as passing, scored on the head end's flow alone: they are withheld as a choked end withholds them;
    // the scores of the element's motion stand, as they do under a choke.
    for (const test::NamedStage& family : {test::NamedStage{"reed", test::reedStage()},
                                           test::NamedStage{"feather", test::featherStage()}}) {
        model::CompressorParams p = family.params;
        p.ceSuctionValves = 1;
        p.valveOD *= 0.6;
        p.rpm = 990.0;
        const Stage s = analysed(family.name + " with a crank-end suction valve alone", p, test::naturalGasMixture());
        const analysis::GasPassageState state = analysis::decideGasPassage(s.result, s.params);
        ASSERT_EQ(state.crankEndSuction, GasPassage::NoGasDrawn) << family.name;
        ASSERT_EQ(state.stage, GasPassage::Passes) << family.name;
        EXPECT_EQ(s.result.flowResult.capCE, 0.0) << family.name;
        EXPECT_NEAR(*shownValue(s, QuantityId::Capacity), s.result.flowResult.capHE, 1e-9) << family.name;
        for (const QuantityId id : {QuantityId::HealthTotal, QuantityId::HealthLossScore, QuantityId::HealthVelocityScore})
            EXPECT_EQ(reason(s, id), analysis::kStageNoDeliveryReason) << family.name << ' ' << analysis::quantityKey({id});
        for (const QuantityId id : {QuantityId::HealthBounceScore, QuantityId::HealthImpactScore, QuantityId::EstimatedLife})
            EXPECT_TRUE(shownValue(s, id)) << family.name << ' ' << analysis::quantityKey({id});
    }
}

TEST(GasPassageAtTheEdges, ACrankEndWithValvesOnOneSideOnlyIsNoGasAtEveryFigure) {
    // The demo's first stage with its crank-end discharge valves taken away (and, the other way round, its
    // suction valves): that end draws no gas and makes no cycle its lone valves could move over. They once
    // had a valve-motion run over that cycle, whose lifts, impacts and bounces every surface showed, and the
    // end's volumetric efficiency read "outside (0, 100] %" as the end's positions read the stage's state.
    // Each figure of that end that presumes anything of its gas or its valves gives the no-gas reason; the
    // head end delivers the stage's capacity, its valves moving as before.
    struct Case {
        const char* name;
        void (*change)(model::CompressorParams&);
        P lone;
    };
    const Case cases[] = {
        {"demo stage 1 without crank-end discharge valves", [](model::CompressorParams& p) { p.ceDischargeValves = 0; },
         P::CrankEndSuction},
        {"demo stage 1 without crank-end suction valves", [](model::CompressorParams& p) { p.ceSuctionValves = 0; },
         P::CrankEndDischarge},
    };
    const Stage demo = demoFirstStage("demo stage 1", [](model::CompressorParams&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stage s = demoFirstStage(c.name, c.change);
        ASSERT_TRUE(s.result.isComplete());
        EXPECT_FALSE(s.result.ceOdeResult);
        EXPECT_FALSE(s.result.ceDisOdeResult);
        const analysis::GasPassageState state = analysis::decideGasPassage(s.result, s.params);
        EXPECT_EQ(state.crankEndSuction, GasPassage::NoGasDrawn);
        EXPECT_EQ(state.crankEndDischarge, GasPassage::NoGasDrawn);
        EXPECT_EQ(state.headEndSuction, GasPassage::Passes);
        EXPECT_EQ(s.result.flowResult.capCE, 0.0);
        EXPECT_NEAR(*shownValue(s, QuantityId::Capacity), s.result.flowResult.capHE, 1e-9);
        EXPECT_EQ(reason(s, QuantityId::VolumetricEfficiency, P::CrankEnd), analysis::kStageNoDeliveryReason);
        EXPECT_EQ(reason(s, QuantityId::RunImpactVelocity, c.lone), analysis::kStageNoDeliveryReason);
        std::size_t withheld = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i) {
            const auto id = static_cast<QuantityId>(i);
            // A position's share of the stage's power is taken over the stage's gas, which passes: 0 there.
            if (analysis::presumedPassage(id) == analysis::PresumedPassage::None ||
                id == QuantityId::PositionValveLossShare)
                continue;
            for (const P place : {P::CrankEnd, c.lone}) {
                const auto places = analysis::quantityPlaces(id);
                if (std::ranges::find(places, place) == places.end()) continue;
                const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, s.result, s.params, s.mixture);
                if (q.reason == "does not apply to this valve type") continue;
                EXPECT_EQ(q.reason, analysis::kStageNoDeliveryReason) << analysis::quantityKey({id, place});
                ++withheld;
            }
        }
        EXPECT_GT(withheld, 20u);
        // The head end's valves move as the demo's: their runs are the stage's own, whatever the crank end has.
        EXPECT_TRUE(s.result.odeResult == demo.result.odeResult);
    }
}

}  // namespace
}  // namespace hlm::app
