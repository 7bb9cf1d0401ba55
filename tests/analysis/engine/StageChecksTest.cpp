#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/analysis/AcousticAnalysis.h"
#include "core/analysis/CvSensitivity.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "physics/flow/WorkedStage.h"
#include "support/Fixtures.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

model::CompressorParams rodStage() {
    model::CompressorParams p;
    p.stroke = 0.2;
    p.boreDiameter = 0.3;
    p.ceRodDiameter = 0.0;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    p.heClearance = 0.15;
    p.ceClearance = 0.15;
    // Double-acting: valves at both ends, so that both chambers compress.
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    p.ceSuctionValves = 1;
    p.ceDischargeValves = 1;
    p.rpm = 0.0;
    return p;
}

physics::EOSResult stateWithExponent(double k) {
    physics::EOSResult e;
    e.kReal = k;
    e.isValid = true;
    return e;
}

}  // namespace

TEST(RodLoad, GasForceAloneAtZeroSpeed) {
    const auto r = RodLoadAnalysis::analyze(rodStage(), stateWithExponent(1.3), 150.0);
    ASSERT_EQ(r.points.size(), 361u);
    for (const auto& pt : r.points) EXPECT_EQ(pt.fInertia, 0.0);
    // θ = 0: head end at TDC holds the discharge pressure, crank end (φ = π) the
    // suction pressure; equal areas without a crank-end rod. Worked by hand.
    const double area = std::numbers::pi / 4.0 * 0.09;
    EXPECT_NEAR(r.points[0].fGas, area * (30e5 - 10e5), 1e-6);
    // θ = 180: mirror image.
    EXPECT_NEAR(r.points[180].fGas, -area * (30e5 - 10e5), 1e-6);
    EXPECT_TRUE(r.hasReversal);
    EXPECT_NEAR(r.combinedLoad, r.maxTension - r.maxCompression, 1e-9);
}

TEST(RodLoad, ACylinderEndWithoutValvesHoldsTheSuctionLinesPressure) {
    // A chamber without valves compresses nothing: vented to the suction line, it holds 10 bar on its
    // side of the piston all revolution (demo stage 5's crank end had compressed to 110 bar). Equal areas,
    // worked by hand: the compressing end at its TDC gives area × (30 − 10) bar, at its BDC nothing, and
    // its re-expansion floor of half the suction pressure at most area × 5 bar of compression.
    const double area = std::numbers::pi / 4.0 * 0.09;
    struct Case {
        const char* name;
        bool headEndValves;
        int compressingTdcDeg;
        double sign;
    };
    const Case cases[] = {{"crank end without valves", true, 0, 1.0}, {"head end without valves", false, 180, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = rodStage();
        for (std::int64_t* count : c.headEndValves ? std::array{&p.ceSuctionValves, &p.ceDischargeValves}
                                                   : std::array{&p.heSuctionValves, &p.heDischargeValves})
            *count = 0;
        EXPECT_TRUE(ventedChamber(p, !c.headEndValves));
        EXPECT_FALSE(ventedChamber(p, c.headEndValves));
        const auto r = RodLoadAnalysis::analyze(p, stateWithExponent(1.3), 0.0);
        const auto tdc = static_cast<std::size_t>(c.compressingTdcDeg);
        EXPECT_NEAR(r.points[tdc].fGas, c.sign * area * (30e5 - 10e5), 1e-6);
        EXPECT_NEAR(r.points[(tdc + 180) % 360].fGas, 0.0, 1e-6);
        for (const auto& pt : r.points) EXPECT_GE(c.sign * pt.fGas, -area * 5e5 - 1e-6) << pt.thetaDeg;
    }
}

TEST(RodLoad, EqualPressuresOnEqualAreasGiveNoGasForce) {
    // Equal suction and discharge pressure: at the dead centres one chamber is
    // at discharge, the other at suction pressure, so the forces cancel.
    auto p = rodStage();
    p.pDisGauge = p.pSucGauge;
    const auto r = RodLoadAnalysis::analyze(p, stateWithExponent(1.3), 0.0);
    EXPECT_NEAR(r.points[0].fGas, 0.0, 1e-6);
    EXPECT_NEAR(r.points[180].fGas, 0.0, 1e-6);
}

TEST(RodLoad, InertiaUsesRodOfThreeAndAHalfStrokesWhenNotGiven) {
    auto p = rodStage();
    p.rpm = 600.0;
    p.pSucGauge = 0.0;
    p.pDisGauge = 0.0;
    const auto r = RodLoadAnalysis::analyze(p, stateWithExponent(1.3), 100.0);
    const double omega = 600.0 * 2.0 * std::numbers::pi / 60.0;
    const double lambda = 0.1 / (3.5 * 0.2);
    EXPECT_NEAR(r.points[0].fInertia, -100.0 * 0.1 * omega * omega * (1.0 + lambda), 1e-6);
}

TEST(RodLoad, CurveWithoutSignChangeFails) {
    auto p = rodStage();
    p.ceRodDiameter = 0.29;  // nearly no crank-end area: the gas force stays positive
    const auto r = RodLoadAnalysis::analyze(p, stateWithExponent(1.3), 0.0);
    EXPECT_FALSE(r.hasReversal);
    EXPECT_FALSE(r.reversalAngle.has_value());
    EXPECT_FALSE(r.api618Pass);
    EXPECT_DOUBLE_EQ(r.reversalMarginPercent, std::abs(r.maxCompression) / r.combinedLoad * 100.0);
}

TEST(RodLoad, EachChamberTakesItsOwnEndsClearance) {
    // θ = 90°: the head end re-expands from its clearance, the crank end (at 270°) compresses
    // towards its own; θ = 10°: the head end re-expands while the crank end still draws in.
    auto a = rodStage();
    a.heClearance = 0.05;
    a.ceClearance = 0.25;
    auto crankChanged = a;
    crankChanged.ceClearance = 0.15;
    auto headChanged = a;
    headChanged.heClearance = 0.15;
    const auto ra = RodLoadAnalysis::analyze(a, stateWithExponent(1.3), 0.0);
    const auto rc = RodLoadAnalysis::analyze(crankChanged, stateWithExponent(1.3), 0.0);
    const auto rh = RodLoadAnalysis::analyze(headChanged, stateWithExponent(1.3), 0.0);
    EXPECT_DOUBLE_EQ(ra.points[10].fGas, rc.points[10].fGas) << "the crank end draws in at 190°: its clearance plays no part";
    EXPECT_NE(ra.points[10].fGas, rh.points[10].fGas);
    EXPECT_NE(ra.points[90].fGas, rc.points[90].fGas);
}

TEST(RodLoad, JointPassTakesGeometryFromHeadEndStage) {
    auto he = rodStage();
    auto ce = rodStage();
    ce.pSucGauge = 30.0;
    ce.pDisGauge = 90.0;
    ce.stroke = 0.5;  // ignored: the head-end stage gives the geometry
    const auto r = RodLoadAnalysis::jointRodLoad(he, ce, stateWithExponent(1.3), stateWithExponent(1.25));
    const double area = std::numbers::pi / 4.0 * 0.09;
    // θ = 0: head end at its discharge pressure, crank end at its suction pressure.
    EXPECT_NEAR(r.points[0].fGas, area * (30e5 - 30e5), 1e-6);
    EXPECT_EQ(r.points.size(), 361u);
}

TEST(Modal, PoppetHasNoBendingModes) {
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, 0.02, 50000.0, 600.0);
    EXPECT_EQ(r.fBend1, 0.0);
    EXPECT_EQ(r.fBend2, 0.0);
    ASSERT_EQ(r.harmonics.size(), 6u);
    for (const auto& h : r.harmonics) EXPECT_FALSE(h.nearBend);
}

TEST(Modal, MarginIsTheNearestOfEveryHarmonic) {
    // fSpring = 21 Hz at 600 rpm (10 Hz): the 2× harmonic lies 1/21 = 4.76 % below it, while the
    // running frequency alone is 52.4 % away. The margin is the harmonic's, as the flag says.
    const double k = std::pow(2.0 * std::numbers::pi * 21.0, 2) * 0.05;
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, 0.05, k, 600.0);
    EXPECT_NEAR(r.harmonics[0].springDistancePct, 11.0 / 21.0 * 100.0, 1e-9);
    EXPECT_NEAR(r.harmonics[1].springDistancePct, 1.0 / 21.0 * 100.0, 1e-9);
    EXPECT_TRUE(r.harmonics[1].nearSpring);
    EXPECT_NEAR(r.resonanceMargin, 1.0 / 21.0 * 100.0, 1e-9);
    EXPECT_EQ(r.harmonics[1].bendDistancePct, 100.0);  // no bending modes on this element
}

TEST(Modal, SpringAtRunningFrequencyHasZeroMargin) {
    // k/m = (2π·10)² gives fSpring = 10 Hz = 600 rpm / 60.
    const double k = std::pow(2.0 * std::numbers::pi * 10.0, 2) * 0.05;
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, 0.05, k, 600.0);
    EXPECT_NEAR(r.fSpring, 10.0, 1e-9);
    EXPECT_NEAR(r.resonanceMargin, 0.0, 1e-9);
    EXPECT_TRUE(r.harmonics[0].nearSpring);
    EXPECT_FALSE(r.harmonics[1].nearSpring);

    // The first harmonic just inside and just outside 15 % of the 10 Hz spring mode.
    struct Case {
        double rpm;
        bool near;
    };
    const Case cases[] = {{689.4, true}, {690.6, false}, {510.6, true}, {509.4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        EXPECT_EQ(ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, 0.05, k, c.rpm).harmonics[0].nearSpring,
                  c.near);
    }
}

TEST(Modal, MissingSpringDataMeansCheckNotMade) {
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, false, 0.1, 0.002, 0.0, 0.0, 600.0);
    EXPECT_EQ(r.fSpring, 0.0);
    EXPECT_DOUBLE_EQ(r.freqRatio, 10.0 / 0.01);
    EXPECT_FALSE(r.springModeChecked);
    EXPECT_FALSE(r.note.empty());
    EXPECT_EQ(r.resonanceMargin, 100.0);
    EXPECT_TRUE(std::isfinite(r.resonanceMargin));
    // With bending modes the margin comes from the plate alone, never from a 0 Hz mode.
    const auto plate = ModalAnalysis::analyze(model::RingMaterial::Peek, true, 0.16, 0.002, 0.0, 0.0, 600.0);
    EXPECT_TRUE(std::isfinite(plate.resonanceMargin));
    EXPECT_GT(plate.resonanceMargin, 90.0);
}

TEST(Modal, PlateBendingFrequencies) {
    // PEEK plate, a = 0.375·0.16 m, t = max(4·2 mm, 6 mm): worked by hand, 973.05 and 4128.29 Hz.
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, true, 0.16, 0.002, 0.03, 40000.0, 1000.0);
    EXPECT_NEAR(r.fBend1, 973.046, 1e-2);
    EXPECT_NEAR(r.fBend2, 4128.286, 1e-2);
}

TEST(SpringBucklingCheck, Cases) {
    const auto notApplicable = SpringBuckling::analyze(0.5, 10.0, 1000.0, 10.0, 0.002);
    EXPECT_FALSE(notApplicable.applicable);
    EXPECT_TRUE(notApplicable.pass);
    EXPECT_EQ(notApplicable.marginPct, 100.0);

    const auto stable = SpringBuckling::analyze(26.0, 5.0, 1000.0, 10.0, 0.002);  // λ = 2.6
    EXPECT_TRUE(stable.absolutelyStable);
    EXPECT_EQ(stable.criticalDeflMm, 26.0);
    EXPECT_NEAR(stable.workingDeflMm, 12.0, 1e-12);

    // λ = 4: critical deflection 7.8787 mm worked by hand.
    const auto slender = SpringBuckling::analyze(40.0, 5.0, 1000.0, 7.9, 0.0);
    EXPECT_FALSE(slender.absolutelyStable);
    EXPECT_NEAR(slender.criticalDeflMm, 7.87873, 1e-4);
    EXPECT_FALSE(slender.pass);
    EXPECT_LT(slender.marginPct, 0.0);
    const auto ok = SpringBuckling::analyze(40.0, 5.0, 1000.0, 5.0, 0.0);
    EXPECT_TRUE(ok.pass);
}

TEST(Acoustic, NoResonanceGivesFullMargin) {
    model::CompressorParams p;
    p.rpm = 600.0;
    physics::FlowResult flow;
    flow.cSoundSucMs = 400.0;
    flow.cSoundDisMs = 420.0;
    const auto r = AcousticAnalysis::analyze(p, flow);
    ASSERT_EQ(r.harmonics.size(), 6u);
    for (const auto& h : r.harmonics) EXPECT_FALSE(h.isNearAny());
    EXPECT_EQ(r.nearestMarginPct, 100.0);
}

TEST(Acoustic, NearnessIsRelativeToTheResonance) {
    const double resonances[] = {40.0};
    double margin = 100.0;
    auto checks = acousticHarmonicChecks(1, 1, resonances, margin, 50.0, 40.0, 0, 0, 0);
    EXPECT_NEAR(margin, 25.0, 1e-12);
    checks = acousticHarmonicChecks(1, 1, resonances, margin, 46.0, 40.0, 0, 0, 0);  // 1.15 ×: not near
    EXPECT_FALSE(checks[0].nearHelmholtzSuc);
    checks = acousticHarmonicChecks(1, 1, resonances, margin, 36.0, 40.0, 0, 0, 0);  // 0.9 ×: near
    EXPECT_TRUE(checks[0].nearHelmholtzSuc);
    // Either side of 15 % above and below: 6/40 is exactly 0.15 and not near.
    struct Case {
        double fHz;
        bool near;
    };
    const Case cases[] = {{45.9, true}, {46.0, false}, {34.1, true}, {34.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fHz);
        checks = acousticHarmonicChecks(1, 1, resonances, margin, c.fHz, 40.0, 0, 0, 0);
        EXPECT_EQ(checks[0].nearHelmholtzSuc, c.near);
    }
}

TEST(Acoustic, QuarterWaveWithoutHelmholtzForSmallBore) {
    model::CompressorParams p;
    p.boreDiameter = 0.05;
    p.stroke = 0.1;
    p.heSuctionValves = 2;
    p.sucDuctLengthMm = 500.0;
    p.rpm = 600.0;
    physics::FlowResult flow;
    flow.cSoundSucMs = 400.0;
    const auto r = AcousticAnalysis::analyze(p, flow);
    EXPECT_EQ(r.fHelmholtzSuc, 0.0);
    EXPECT_NEAR(r.fQuarterWaveSuc, 200.0, 1e-12);  // c / 4L
}

TEST(CvBand, ValuesKeepTheirRatiosAndLiftIsLimited) {
    const auto p = test::ringStage();
    const auto suc = test::suctionState(p);
    const auto dis = test::dischargeState(p);
    const auto band = CvSensitivity::analyze(p, suc, dis, 0.006, 1.0, [](std::string_view) {});
    const auto atFullLift = CvSensitivity::analyze(p, suc, dis, 0.00508, 1.0, [](std::string_view) {});
    EXPECT_DOUBLE_EQ(band.cvNominal, atFullLift.cvNominal);
    EXPECT_DOUBLE_EQ(band.cvLow, 0.8 * band.cvNominal);
    EXPECT_DOUBLE_EQ(band.cvHigh, 1.2 * band.cvNominal);
    EXPECT_GT(band.lossNominal, 0.0);
    EXPECT_NEAR(band.uncertaintyPercent, (band.lossHigh - band.lossLow) / band.lossNominal * 100.0, 1e-9);
    EXPECT_NEAR(band.liftInch, 0.006 / 0.0254, 1e-12);
}

TEST(RodLoad, ChamberPressureFollowsReExpansionSuctionAndCompression) {
    // rpm 0, bore 0.3 m, stroke 0.2 m, clearance 0.15, 10 → 30 bar, e 1.3, rod
    // 3.5 strokes (λ = 1/7); pressures from each chamber's law evaluated by hand. At θ = 90° the
    // crank end, at 270° of its own turn, holds 0.15 + 0.5 − λ/4 = 0.614286 of its swept volume
    // (the rod's swing takes from the crank end): 10 × (1.15 / 0.614286)^1.3 = 22.595692 bar,
    // where the head end's law (+λ/4, 0.685714) would give 19.584885. At θ = 190° the crank end, 10°
    // past its TDC, holds 0.15 + (1 − cos 10°)/2 − λ/4·sin²10° = 0.156519: 30 × (0.15/0.156519)^1.3
    // = 28.385854 bar, against the head end's 27.885973 at its own 10°.
    struct Case {
        int theta;
        double pHeadBar, pCrankBar;
        const char* what;
    };
    const Case cases[] = {
        {10, 27.885973, 10.0, "head end re-expanding, crank end at 190° still at suction"},
        {90, 5.0, 22.595692, "head-end re-expansion floored at half the suction pressure; crank end compressing"},
        {190, 10.0, 28.385854, "head end at 190° on suction; the crank end re-expands the slower at its 10°"},
        {300, 30.0, 5.0, "head-end compression capped at discharge"},
    };
    const auto r = RodLoadAnalysis::analyze(rodStage(), stateWithExponent(1.3), 0.0);
    const double area = std::numbers::pi / 4.0 * 0.09;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(r.points[c.theta].fGas, area * (c.pHeadBar - c.pCrankBar) * 1e5, 1.0);
        EXPECT_EQ(r.points[c.theta].thetaDeg, c.theta);
    }
    // The first point never marks a reversal; this curve's first sign change is past 0°.
    ASSERT_TRUE(r.reversalAngle.has_value());
    EXPECT_GT(*r.reversalAngle, 0.0);
    EXPECT_LT(*r.reversalAngle, 90.0);
}

TEST(Modal, MarginComesFromTheModeNearestTheRunningSpeed) {
    // fSpring 12 Hz against a running frequency of 10 Hz; the PEEK plate's
    // bending modes lie near 1 kHz, so the spring mode governs: 2/12 = 16.67 %.
    const double k = std::pow(2.0 * std::numbers::pi * 12.0, 2) * 0.03;
    const auto r = ModalAnalysis::analyze(model::RingMaterial::Peek, true, 0.16, 0.002, 0.03, k, 600.0);
    EXPECT_NEAR(r.fSpring, 12.0, 1e-9);
    EXPECT_NEAR(r.resonanceMargin, 100.0 * 2.0 / 12.0, 1e-9);
    EXPECT_FALSE(r.harmonics[0].nearSpring);  // 16.7 % away is not within 15 %
}

TEST(Acoustic, HelmholtzResonanceOfTheCylinderCavity) {
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    p.stroke = 0.1;
    p.heClearance = 0.1;
    p.ringThickness = 0.005;  // neck floored at 10 mm
    p.valveID = 0.05;
    p.heSuctionValves = 2;
    p.heDischargeValves = 0;
    p.sucDuctLengthMm = 800.0;
    p.disDuctLengthMm = 10.0;  // 10 mm is not above 10 mm
    p.rpm = 600.0;
    physics::FlowResult flow;
    flow.cSoundSucMs = 350.0;
    flow.cSoundDisMs = 380.0;
    const auto r = AcousticAnalysis::analyze(p, flow);
    // Worked by hand: V = 1.1 × 0.1 × π/4 × 0.04 m³, two ports of 50 mm:
    // 350/(2π) × sqrt(2 × π/4 × 0.05² / (0.01 × V)) = 593.809 Hz.
    EXPECT_NEAR(r.fHelmholtzSuc, 593.8091, 1e-3);
    EXPECT_EQ(r.fHelmholtzDis, 0.0);  // no discharge valves on the head end
    EXPECT_NEAR(r.fQuarterWaveSuc, 350.0 / 3.2, 1e-9);
    EXPECT_EQ(r.fQuarterWaveDis, 0.0);
    // Harmonic 6 (60 Hz) is nearest to 109.375 Hz: margin 45.14 %.
    EXPECT_NEAR(r.nearestMarginPct, (109.375 - 60.0) / 109.375 * 100.0, 1e-9);
    for (const auto& h : r.harmonics) {
        EXPECT_EQ(h.id, h.n);
        EXPECT_FALSE(h.isNearAny());
    }
}

TEST(CvBand, VariesTheSeatDiameterTheFlowUses) {
    // With a seat diameter entered the flow takes its size from it, not from the valve ODs; the
    // band must move either way, and a seat of 125 mm gives the band of a valve of 125 mm.
    struct Case {
        const char* name;
        model::CompressorParams stage;
        double seatOuterDiameterM;
        double valveODM;
    };
    const Case cases[] = {
        {"ring, seat entered", test::ringStage(), 0.125, 0.13},
        {"ring, seat taken from valveOD", test::ringStage(), 0.0, 0.125},
        {"plate, seat entered", test::plateStage(), 0.155, 0.16},
        {"plate, seat taken from valveOD", test::plateStage(), 0.0, 0.155},
    };
    CvSensitivityBand previous;
    // With per-ring diameters the rings' flow area comes from the lists alone.
    model::CompressorParams listedRings = test::ringStage();
    listedRings.ringOuterDiametersM = {0.12, 0.095, 0.07};
    listedRings.ringInnerDiametersM = {0.108, 0.083, 0.058};
    const auto listed = CvSensitivity::analyze(listedRings, test::suctionState(listedRings),
                                               test::dischargeState(listedRings), 0.002, 1.0, [](std::string_view) {});
    EXPECT_GT(listed.lossLow, listed.lossNominal);
    EXPECT_GT(listed.lossNominal, listed.lossHigh);
    EXPECT_LT(listed.uncertaintyPercent, -1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = c.stage;
        p.seatOuterDiameter = c.seatOuterDiameterM;
        p.valveOD = c.valveODM;
        p.dischargeValveOD = c.valveODM;
        const auto band = CvSensitivity::analyze(p, test::suctionState(p), test::dischargeState(p), 0.002, 1.0,
                                                 [](std::string_view) {});
        // A larger flow area means less loss and a slower gas.
        EXPECT_GT(band.lossLow, band.lossNominal);
        EXPECT_GT(band.lossNominal, band.lossHigh);
        EXPECT_GT(band.velLow, band.velNominal);
        EXPECT_GT(band.velNominal, band.velHigh);
        EXPECT_LT(band.uncertaintyPercent, -1.0);
        if (c.seatOuterDiameterM == 0.0) {
            // Same seat size as the case before it, so the same band.
            EXPECT_NEAR(band.lossLow, previous.lossLow, 1e-9 * previous.lossLow);
            EXPECT_NEAR(band.lossHigh, previous.lossHigh, 1e-9 * previous.lossHigh);
            EXPECT_NEAR(band.velHigh, previous.velHigh, 1e-9 * previous.velHigh);
        }
        previous = band;
    }
}

TEST(CvBand, ScalesTheFlowAreaByTheFactor) {
    // The worked stage's suction gas passes its curtain: the band scales that area by 0.8 and 1.2,
    // so the velocity goes as v(s) = v(1)/s, and v(1) is the worked value 4316.55 m/min.
    const auto band = CvSensitivity::analyze(test::workedStage(), test::workedSuction(), test::workedDischarge(),
                                             test::kWorkedLiftM, 1.0, [](std::string_view) {});
    EXPECT_NEAR(band.velNominal, 4316.546762590, 1e-6);
    EXPECT_NEAR(band.velLow, 4316.546762590 / 0.8, 1e-6);
    EXPECT_NEAR(band.velHigh, 4316.546762590 / 1.2, 1e-6);
}

TEST(CvBand, NoNominalLossGivesNoUncertainty) {
    auto p = test::ringStage();
    p.rpm = 0.0;  // nothing flows, nothing is lost
    const auto band = CvSensitivity::analyze(p, test::suctionState(p), test::dischargeState(p), 0.002, 1.0,
                                             [](std::string_view) {});
    EXPECT_EQ(band.lossNominal, 0.0);
    EXPECT_EQ(band.uncertaintyPercent, 0.0);
    EXPECT_DOUBLE_EQ(band.cvLow / band.cvNominal, 0.8);
}

TEST(CvBand, EveryFamilysFlowAreaMovesByTheFactorTheBandNames) {
    // The band scales the loss model's flow area itself: a ring's curtain π·h·ΣD_mean spans a fixed
    // inner diameter and moved only ±5.5 – 9 % when the valve's diameters were scaled, a poppet without
    // an entered seat not at all (its floored 10 mm seat).
    std::vector<test::NamedStage> stages = test::allFamilyStages();
    stages.push_back({"poppet without an entered seat", test::poppetStage()});
    stages.back().params.valveID = 0.0;
    for (const auto& [name, p] : stages) {
        SCOPED_TRACE(name);
        const auto band = CvSensitivity::analyze(p, test::suctionState(p), test::dischargeState(p), p.liftM(), 1.0,
                                                 [](std::string_view) {});
        ASSERT_GT(band.areaNominal, 0.0);
        EXPECT_NEAR(band.areaLow / band.areaNominal, 0.8, 1e-12);
        EXPECT_NEAR(band.areaHigh / band.areaNominal, 1.2, 1e-12);
        EXPECT_DOUBLE_EQ(band.cvLow, 0.8 * band.cvNominal);
        EXPECT_GT(band.lossLow, band.lossNominal);
        EXPECT_GT(band.lossNominal, band.lossHigh);
    }
}
