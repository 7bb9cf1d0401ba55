/*
 * Holds the valve flow criteria of ValveFlowEngine to figures worked by hand. The first tests call
 * the lookups and the channel-width rule directly; the later ones run a whole stage through
 * compute and read the FlowResult. A stage starts from a shared fixture, has a few fields changed
 * and is computed again, because a result does not follow later changes to its stage. Many
 * criteria that do not apply come back as 0 with their pass flag true, so tests of skipped cases
 * compare with exactly 0. Band edges are tested on both sides, as one limit includes its lower
 * edge and another its upper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/physics/ValveFlowEngine.h"
#include "physics/flow/WorkedStage.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"

namespace hlm::physics {
namespace {

using model::CompressorParams;
using model::ValveType;

using hlm::test::kQuiet;

using test::runWorked;

// Both gas states are derived from `p` on each call, so a changed pressure reaches them too. The
// suction and discharge lifts are passed separately, which lets a test fail one end alone.
FlowResult runFixture(const CompressorParams& p) {
    return ValveFlowEngine::compute(p, test::suctionState(p), test::dischargeState(p), p.liftM(), p.dischargeLiftM(),
                                    1.0, kQuiet);
}

TEST(PlastininTable62, InterpolatesInRowArgumentAndPressureRatio) {
    struct Case {
        const char* name;
        double theta, ratio, suction, discharge;
    };
    const Case cases[] = {
        // Given edge cases.
        {"between rows and columns", 1.2, 3.5, 0.829, 0.841},
        {"between rows, ratio 2", 0.3, 2.0, 0.025, 0.02},
        {"first row, ratio 3", 0.2, 3.0, 0.01, 0.02},
        // Read off the table.
        {"ratio below 2 uses the first column", 1.0, 1.5, 0.35, 0.3},
        {"ratio above 5 uses the last column", 1.0, 6.0, 1.0, 1.65},
        {"ratio 4.5 halfway", 2.0, 4.5, 2.9, 3.15},
        {"below the first row", 0.05, 2.0, 0.01, 0.01},
        {"beyond the last row", 4.0, 2.0, 3.1, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto i = ValveFlowEngine::interpolateT62(ValveFlowEngine::kTable62, c.theta, c.ratio);
        EXPECT_NEAR(i.suction, c.suction, 1e-12);
        EXPECT_NEAR(i.discharge, c.discharge, 1e-12);
    }
}

TEST(PlastininTable62, EveryRowAtEveryPressureRatioColumn) {
    // Plastinin, Table 6.2: (i_вс, i_н) at ε = 2, 3, 4, 5 for each row argument θ.
    struct Row {
        double theta;
        double pairs[4][2];
    };
    // Written out again rather than read from kTable62, so that a changed entry in either copy
    // shows. The values need not rise with the pressure ratio: at θ = 1.0 the suction value falls
    // from 0.35 at ratio 2 to 0.3 at ratio 3.
    const Row rows[] = {
        {0.2, {{0.01, 0.01}, {0.01, 0.02}, {0.02, 0.02}, {0.03, 0.06}}},
        {0.4, {{0.04, 0.03}, {0.04, 0.06}, {0.1, 0.08}, {0.15, 0.23}}},
        {0.6, {{0.09, 0.06}, {0.09, 0.16}, {0.25, 0.18}, {0.34, 0.55}}},
        {0.8, {{0.18, 0.16}, {0.18, 0.3}, {0.45, 0.32}, {0.61, 1.0}}},
        {1.0, {{0.35, 0.3}, {0.3, 0.49}, {0.73, 0.58}, {1.0, 1.65}}},
        {1.5, {{1.0, 1.0}, {0.9, 1.3}, {1.7, 1.3}, {2.0, 2.8}}},
        {2.0, {{1.7, 1.7}, {1.6, 2.0}, {2.7, 2.1}, {3.1, 4.2}}},
        {3.0, {{3.1, 3.0}, {2.7, 3.4}, {4.3, 3.6}, {5.0, 6.7}}},
    };
    for (const Row& row : rows) {
        for (int column = 0; column < 4; ++column) {
            // The columns stand for the whole ratios 2 … 5, so each lookup falls on a table point
            // and no interpolation enters the result.
            const double ratio = 2.0 + column;
            SCOPED_TRACE(testing::Message() << "θ " << row.theta << ", ε " << ratio);
            const auto i = ValveFlowEngine::interpolateT62(ValveFlowEngine::kTable62, row.theta, ratio);
            EXPECT_NEAR(i.suction, row.pairs[column][0], 1e-12);
            EXPECT_NEAR(i.discharge, row.pairs[column][1], 1e-12);
        }
    }
}

TEST(PlastininAlphaCurve, InterpolatesAndLimitsItsArgument) {
    struct Case {
        const char* name;
        double x, alpha;
    };
    const Case cases[] = {
        // Every point of Fig. 6.9, and one between points in each part of the curve.
        {"point 0.05", 0.05, 0.88},
        {"point 0.10", 0.10, 0.80},
        {"point 0.15", 0.15, 0.74},
        {"point 0.20", 0.20, 0.70},
        {"point 0.25", 0.25, 0.65},
        {"point 0.30", 0.30, 0.61},
        {"point 0.40", 0.40, 0.53},
        {"point 0.50", 0.50, 0.47},
        {"point 0.70", 0.70, 0.45},
        {"between 0 and 0.05", 0.025, 0.94},
        {"between points", 0.35, 0.57},
        {"between 0.5 and 0.7", 0.6, 0.46},
        {"beyond the last point", 2.0, 0.45},
        {"negative", -1.0, 1.0},
        {"zero", 0.0, 1.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ValveFlowEngine::alphaShCurve(c.x), c.alpha, 1e-12);
    }
}

// The sources are tried in order: the given width, the ring wall, then half the difference of the
// seat diameters. The two-ring case also has a seat inner diameter, which would give (0.1 − 0.05)
// / 2 = 0.025 m, yet the 0.003 m wall wins. With 0.06 m inside, the width is (0.1 − 0.06) / 2 =
// 0.02 m. A result of 0 means that no width is known.
TEST(PlastininChannelWidth, DerivesWidthFromRingWallOrSeatInnerDiameter) {
    struct Case {
        const char* name;
        std::int64_t nRings;
        double b, t, seatInner, expected;
    };
    // D = 0.1 m throughout; widths worked by hand.
    const Case cases[] = {
        {"given width", 2, 0.004, 0.003, 0.05, 0.004},
        {"ring wall, two rings", 2, 0.0, 0.003, 0.05, 0.003},
        {"seat inner diameter", 1, 0.0, 0.0, 0.06, 0.02},
        {"seat inner diameter at 0.2·D is not used", 1, 0.0, 0.0, 0.02, 0.0},
        {"nothing given", 1, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p;
        // The other fields keep their defaults; the outer diameter D comes in as the second
        // argument, not from the stage.
        p.nRings = c.nRings;
        p.seatChannelWidthM = c.b;
        p.ringWallThicknessM = c.t;
        p.seatInnerDiameterM = c.seatInner;
        EXPECT_NEAR(ValveFlowEngine::effectiveChannelWidth(p, 0.1), c.expected, 1e-12);
    }
}

// Worked stage by hand: no channel width, so α = 1/√ζ_s; Φ = α·2π·ΣD_mean·h;
// w = Q/Φ; a = √(κ·R·T/M) with R = 8314.46; θ defaults to 0.2 and ε = 3.
TEST(FlowDesignCriteria, WorkedRingStageMatchesHandCalculation) {
    const FlowResult r = runWorked(test::workedStage());
    struct Case {
        const char* name;
        double actual, expected;
    };
    const Case cases[] = {
        {"plastininB", r.plastininB, 0.0},
        {"plastininAlpha", r.plastininAlpha, 0.427841804},
        {"plastininPhiSuc", r.plastininPhiSuc, 3.736610982e-4},
        {"plastininF", r.plastininF, 0.170535820},
        {"frenkelMSuc", r.frenkelMSuc, 0.170540538},
        {"frenkelMLimit", r.frenkelMLimit, 0.20},
        {"frenkelKcorr", r.frenkelKcorr, 1.0},
        {"frenkelPhiSuc", r.frenkelPhiSuc, 0.047576009},
        {"frenkelSpringFSucLo", r.frenkelSpringFSucLo, 10.275680200},
        {"frenkelSpringFSucHi", r.frenkelSpringFSucHi, 24.661632479},
        {"frenkelSpringFDisHi", r.frenkelSpringFDisHi, 3 * 24.661632479},
        {"plastininISuc", r.plastininISuc, 0.01},
        {"plastininIDis", r.plastininIDis, 0.02},
        {"plastininDeltaN", r.plastininDeltaN, 2.199114858},  // head end only
        {"plastininS0Pct", r.plastininS0Pct, 0.2},
        {"liftDurMaxMm", r.liftDurMaxMm, 0.758946638},  // 2.0/√10 × 1.2 (100 mm seat)
        {"structAllowMPa", r.structAllowMPa, 160.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is relative because the figures run from about 1e-4 to above 50. The small
        // absolute part keeps it above 0 where the expected value is 0, as for plastininB.
        EXPECT_NEAR(c.actual, c.expected, 1e-6 * std::abs(c.expected) + 1e-15);
    }
    // The default θ of 0.2 is the table's first row and counts as inside it.
    EXPECT_TRUE(r.plastininS0InRange);
    EXPECT_FALSE(r.liftDurPass);  // 2 mm lift
}

TEST(FlowDesignCriteria, AreaUtilisationComparesOneValveWithItsOwnSeat) {
    // Two valves per end of the worked stage: φ is one valve's Φ over its own
    // 100 mm seat (π/4·0.1² m²); both valves against one seat gave twice that,
    // and a few more valves passed 1.
    CompressorParams p = test::workedStage();
    p.heSuctionValves = 2;
    p.heDischargeValves = 2;
    const FlowResult r = runWorked(p);
    const double seatArea = std::numbers::pi / 4.0 * 0.1 * 0.1;
    // Dividing the result's own Φ by the seat area tests the reference area alone, whatever α and
    // the lift are. For the worked stage 3.7366e-4 / 0.0078540 = 0.0476.
    EXPECT_NEAR(r.frenkelPhiSuc, r.plastininPhiSuc / seatArea, 1e-12);
    EXPECT_NEAR(r.frenkelPhiDis, r.plastininPhiDis / seatArea, 1e-12);
    EXPECT_FALSE(r.areaUtilisationImpossible());

    struct Case {
        double phiSuc, phiDis;
        bool impossible;
    };
    // A curtain equal to its seat, φ = 1, is still possible; anything above is not, and one end
    // above 1 is enough. The values are written straight into a FlowResult, so the predicate is
    // tested without a stage that reaches them.
    const Case cases[] = {{1.0, 0.5, false}, {1.605, 0.5, true}, {0.5, 1.0001, true}, {0.0, 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phiSuc << " / " << c.phiDis);
        FlowResult f;
        f.frenkelPhiSuc = c.phiSuc;
        f.frenkelPhiDis = c.phiDis;
        EXPECT_EQ(f.areaUtilisationImpossible(), c.impossible);
    }
}

TEST(FlowDesignCriteria, APoppetsAreaUtilisationComparesItsCurtainWithTheSeatBoresItCloses) {
    // The worked stage's 100 mm valve holding poppets of d = 30 mm at h = 2 mm. One poppet's
    // curtain π·h·sin β·(d − h·sin β·cos β) over its bore π/4·d²: φ = α·4·h·sin β/d·(1 − h·sin β·cos β/d),
    // whatever the number of poppets; the 100 mm pocket around them is not the area they close.
    struct Case {
        const char* name;
        ValveType type;
        model::ValveSubtype subtype;
        std::int64_t poppets;
        // Leaves out α, which the test takes from the result, so that a mismatch points to the
        // geometry. The number of poppets cancels, as it multiplies curtain and bore alike.
        double curtainOverSeat;  //!< worked by hand
    };
    const Case cases[] = {
        // 4·2·0.70711/30 · (1 − 2·0.5/30) = 0.188562 · 0.966667
        {"conical, 45°, one poppet", ValveType::Poppet, model::ValveSubtype::Conical, 1, 0.1822764},
        {"conical, 45°, three poppets", ValveType::Poppet, model::ValveSubtype::Conical, 3, 0.1822764},
        // Flat seat: 4·2/30
        {"mushroom disc, flat seat", ValveType::MushroomDisc, model::ValveSubtype::DiscStandard, 1, 0.266667},
        // Both seats, 30 + 100 mm, over the outer bore: π·2·0.70711·(130 − 2·0.5)/(π/4·100²), lengths in mm
        {"double beat, outer seat", ValveType::Poppet, model::ValveSubtype::DoubleBeat, 1, 0.0729734},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveType = c.type;
        p.valveSubtype = c.subtype;
        p.nPoppetsPerValve = c.poppets;
        // For these families valveID is the bore diameter d of one poppet, here 30 mm inside the
        // 100 mm valve.
        p.valveID = 0.03;
        const FlowResult r = runWorked(p);
        // With α = 0 both sides of the comparisons below would be 0 and agree whatever the
        // geometry.
        ASSERT_GT(r.plastininAlpha, 0.0);
        EXPECT_NEAR(r.frenkelPhiSuc, r.plastininAlpha * c.curtainOverSeat, 1e-6);
        EXPECT_NEAR(r.frenkelPhiDis, r.plastininAlpha * c.curtainOverSeat, 1e-6);
    }
}

// The two bounds act differently. A missing θ or one above 3 is replaced by 0.2 and the loss is
// worked as usual; a θ below 0.2 is kept and reported, but flagged and given no loss.
TEST(FlowDesignCriteria, ThetaOutsideItsBoundsFallsBackAndBelowTheTableGivesNoLoss) {
    struct Case {
        const char* name;
        double springTheta, theta;
        bool inRange;
    };
    const Case cases[] = {
        {"not given", 0.0, 0.2, true},
        {"above 3", 3.5, 0.2, true},
        {"below the table", 0.1, 0.1, false},
        {"inside", 1.2, 1.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.springTheta = c.springTheta;
        const FlowResult r = runWorked(p);
        EXPECT_EQ(r.plastininS0Pct, c.theta);
        EXPECT_EQ(r.plastininS0InRange, c.inRange);
        if (c.inRange) {
            EXPECT_GT(r.plastininDeltaN, 0.0);
        } else {
            // The zeros come from the range check in compute, not from the lookup: interpolateT62
            // itself holds a θ below the table at its first row, which has no zero entries.
            EXPECT_EQ(r.plastininISuc, 0.0);
            EXPECT_EQ(r.plastininIDis, 0.0);
            EXPECT_EQ(r.plastininDeltaN, 0.0);
        }
    }
}

TEST(FlowDesignCriteria, MachLimitFollowsSuctionPressureBands) {
    struct Case {
        double suctionBar, limit;
    };
    // Each band includes its lower edge: exactly 5 bar already takes 0.20, while 4.99 bar still
    // has 0.22. The limit steps down at 5, 15, 50 and 150 bar.
    const Case cases[] = {{4.99, 0.22}, {5.0, 0.20}, {14.99, 0.20}, {15.0, 0.18},
                          {49.99, 0.18}, {50.0, 0.16}, {149.0, 0.16}, {150.0, 0.14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suctionBar);
        CompressorParams p = test::workedStage();
        p.pSucGauge = c.suctionBar;
        // Moves with the suction pressure to keep the ratio at 2, so that discharge stays above
        // suction in every band.
        p.pDisGauge = 2.0 * c.suctionBar;
        EXPECT_EQ(runWorked(p).frenkelMLimit, c.limit);
    }
}

TEST(FlowDesignCriteria, LiftDurabilityOfARingValve) {
    // Given edge case: 130 mm seat, 50 bar discharge, 990 rpm → 2.0/√16.5 × 1.1.
    CompressorParams p = test::ringStage();
    // A ring takes its seat from seatOuterDiameter; 130 mm falls in the band above 100 and up to
    // 150 mm, hence the factor 1.1. The 990 rpm enter as 16.5 rev/s.
    p.seatOuterDiameter = 0.13;
    p.pDisGauge = 50.0;
    p.rpm = 990.0;
    // The stage keeps its lifts in inches, while the limit and the reported lifts are in
    // millimetres.
    p.liftInch = 0.5 / 25.4;
    p.liftDisInch = p.liftInch;
    FlowResult r = runFixture(p);
    EXPECT_NEAR(r.liftDurMaxMm, 2.0 / std::sqrt(16.5) * 1.1, 1e-12);
    EXPECT_NEAR(r.liftDurMaxMm, 0.5416, 1e-4);
    EXPECT_TRUE(r.liftDurPass);
    EXPECT_TRUE(r.liftDurPassDis);

    // The discharge valve is held to the same limit: 0.6 mm exceeds 0.5416 mm while the suction's 0.5 mm passes.
    p.liftDisInch = 0.6 / 25.4;
    r = runFixture(p);
    EXPECT_NEAR(r.liftSucMm, 0.5, 1e-12);
    EXPECT_NEAR(r.liftDisMm, 0.6, 1e-12);
    EXPECT_TRUE(r.liftDurPass);
    EXPECT_FALSE(r.liftDurPassDis);
    // The joint check needs both ends within the limit, so the discharge failure alone turns it
    // false.
    EXPECT_FALSE(r.liftsWithinDurability());

    // Other families and a stopped machine: no limit, and the lift passes.
    for (CompressorParams q : {test::plateStage(), test::poppetStage(), [&] {
                                   // The copy still has the 0.6 mm discharge lift that has just
                                   // failed. At zero speed √n is 0 and the formula gives no limit,
                                   // so the same lift now passes.
                                   CompressorParams s = p;
                                   s.rpm = 0.0;
                                   return s;
                               }()}) {
        r = runFixture(q);
        EXPECT_EQ(r.liftDurMaxMm, 0.0);
        EXPECT_TRUE(r.liftsWithinDurability());
    }
}

TEST(FlowDesignCriteria, LiftDurabilityFollowsItsPressureAndSeatSizeBands) {
    // Frenkel Fig. VII.71: h_max = C_p(p_d) / √n · f(D_seat) mm; 600 rpm gives √10.
    // The worked stage takes its seat from valveOD.
    struct Case {
        const char* name;
        double pDisBar, seatMm, cp, seatFactor;
    };
    // The two factors treat their edges in opposite ways. A pressure on an edge belongs to the
    // higher band: 9.99 bar gives 3.5 / √10 · 1.2 = 1.328 mm, 10 bar gives 2.8 / √10 · 1.2 = 1.063
    // mm. A seat on an edge belongs to the smaller size: 50 mm still has 1.3, 50.1 mm has 1.2.
    const Case cases[] = {
        {"below 10 bar", 9.99, 100.0, 3.5, 1.2},     {"10 bar", 10.0, 100.0, 2.8, 1.2},
        {"below 30 bar", 29.99, 100.0, 2.8, 1.2},    {"30 bar", 30.0, 100.0, 2.0, 1.2},
        {"below 100 bar", 99.99, 100.0, 2.0, 1.2},   {"100 bar", 100.0, 100.0, 1.4, 1.2},
        {"seat 40 mm", 30.0, 40.0, 2.0, 1.3},        {"seat 50 mm", 30.0, 50.0, 2.0, 1.3},
        {"seat 50.1 mm", 30.0, 50.1, 2.0, 1.2},      {"seat 100.1 mm", 30.0, 100.1, 2.0, 1.1},
        {"seat 150 mm", 30.0, 150.0, 2.0, 1.1},      {"seat 150.1 mm", 30.0, 150.1, 2.0, 1.0},
        {"seat 300 mm", 30.0, 300.0, 2.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        // Low enough to stay under the lowest discharge pressure tried, 9.99 bar.
        p.pSucGauge = 2.0;
        p.pDisGauge = c.pDisBar;
        p.valveOD = c.seatMm / 1000.0;
        EXPECT_NEAR(runWorked(p).liftDurMaxMm, c.cp / std::sqrt(10.0) * c.seatFactor, 1e-12);
    }
}

TEST(FlowDesignCriteria, MachLimitCorrectionFollowsTheIsentropicExponent) {
    // frenkelKcorr = √(1.4 / max(κ_s, 1.01)); 1 only for κ_s = 1.4.
    struct Case {
        double kappa, kcorr;
    };
    // The last case reaches the floor: κ = 1.0 is raised to 1.01, and √(1.4 / 1.01) = 1.1773. A
    // gas with κ above 1.4 gets a factor below 1.
    const Case cases[] = {{1.4, 1.0}, {1.25, 1.058300524}, {1.67, 0.915599996}, {1.0, 1.177343881}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kappa);
        EOSResult suction = test::workedSuction();
        suction.kReal = c.kappa;
        // Compute is called directly so that the changed suction state can be handed in; the stage
        // and the discharge state stay as worked.
        const FlowResult r = ValveFlowEngine::compute(test::workedStage(), suction, test::workedDischarge(),
                                                      test::kWorkedLiftM, test::kWorkedLiftM, 1.0, kQuiet);
        EXPECT_NEAR(r.frenkelKcorr, c.kcorr, 1e-9);
    }
}

TEST(FlowDesignCriteria, ReedAndFeatherSkipFlowCriteriaButKeepMechanicalOnes) {
    for (CompressorParams p : {test::reedStage(), test::featherStage()}) {
        SCOPED_TRACE(model::rawValue(p.valveType));
        // Rules out a missing channel width as the reason for the zero bending figures below; they
        // have to come from the valve family.
        p.seatChannelWidthM = 0.003;
        const FlowResult r = runFixture(p);
        // A correction factor, so its neutral value when skipped is 1, not 0.
        EXPECT_EQ(r.frenkelKcorr, 1.0);
        for (double v : {r.frenkelMLimit, r.plastininPhiSuc, r.plastininPhiDis, r.plastininF, r.plastininAlpha,
                         r.frenkelMSuc, r.frenkelMDis, r.frenkelPhiSuc, r.frenkelPhiDis, r.frenkelSpringFSucLo,
                         r.frenkelSpringFSucHi, r.frenkelSpringFDisLo, r.frenkelSpringFDisHi, r.plastininISuc,
                         r.plastininIDis, r.plastininDeltaN, r.cSoundSucMs, r.cSoundDisMs, r.machSucHE})
            EXPECT_EQ(v, 0.0);
        // A strip is not bent as a ring between seat lands on the ring thickness.
        EXPECT_EQ(r.structBendingStressSucMPa, 0.0);
        EXPECT_EQ(r.structTminSucMm, 0.0);
        // The strip has a stiffness and a stress cycle of its own, so surge and fatigue are still
        // worked for it.
        EXPECT_GT(r.springSurgeHz, 0.0);
        EXPECT_GT(r.springGoodmanRatio, 0.0);
        // No preload presses a face of a strip on its seat: no contact stress, no creep under it.
        EXPECT_EQ(r.ringContactStressMPa, 0.0);
        EXPECT_EQ(r.ringCreepStrainPct, 0.0);
    }
}

TEST(FlowDesignCriteria, ElementBendingBetweenSeatLands) {
    CompressorParams p = test::workedStage();
    p.seatChannelWidthM = 0.004;
    p.ringThickness = 0.003;
    FlowResult r = runWorked(p);
    // σ = 0.75·Δp·b²/t² and t_min = b·√(3Δp/(4σ_allow)), σ_allow = 160/3 MPa (PEEK).
    const double dpSuc = r.dPSucHE * 1e5;
    // The pressure drop is in bar, hence 1e5 to pascals and 1e6 down to MPa. The factor 4/3 is b/t
    // = 4 mm / 3 mm; in t_min the width stays in millimetres, and so does the result.
    EXPECT_NEAR(r.structBendingStressSucMPa, 0.75 * dpSuc * (4.0 / 3.0) * (4.0 / 3.0) / 1e6, 1e-12);
    EXPECT_NEAR(r.structTminSucMm, 4.0 * std::sqrt(3.0 * dpSuc / (4.0 * 160e6 / 3.0)), 1e-12);
    // Width and thickness are the same at both ends, so the higher stress reflects the larger
    // pressure drop at discharge.
    EXPECT_GT(r.structBendingStressDisMPa, r.structBendingStressSucMPa);
    EXPECT_TRUE(r.structPassSuc);

    // A thin element under a high drop fails.
    p.ringThickness = 0.0006;
    // b/t rises from 1.33 to 33.3, so the same drop gives 625 times the stress.
    p.seatChannelWidthM = 0.02;
    r = runWorked(p);
    EXPECT_FALSE(r.structPassDis);

    struct Case {
        const char* name;
        double b, t;
    };
    // Both values are edges that are themselves skipped; the 0.6 mm thickness above was still
    // judged. The other dimension is large enough in each case, so one small dimension alone is
    // enough to skip the check.
    const Case skipped[] = {{"channel width 1 mm", 0.001, 0.003}, {"thickness 0.5 mm", 0.004, 0.0005}};
    for (const Case& c : skipped) {
        SCOPED_TRACE(c.name);
        p.seatChannelWidthM = c.b;
        p.ringThickness = c.t;
        r = runWorked(p);
        for (double v : {r.structBendingStressSucMPa, r.structBendingStressDisMPa, r.structTminSucMm,
                         r.structTminDisMm})
            EXPECT_EQ(v, 0.0);
        // With no stress worked there is nothing to fail, so a skipped check reads as passed.
        EXPECT_TRUE(r.structPassSuc);
        EXPECT_TRUE(r.structPassDis);
    }
}

TEST(FlowDesignCriteria, SpringSurgeAndGoodmanUtilisation) {
    CompressorParams p = test::workedStage();
    p.springWireDiameterMm = 1.0;
    p.springMeanCoilDiameterMm = 7.0;
    // Rate and preload are totals over the 8 springs, so one spring has k₁ = 500 N/m and 5 N. Over
    // the 2 mm lift its force goes from 5 to 6 N, a mean of 5.5 N and an amplitude of 0.5 N, which
    // is why τ_mean is 11 times τ_alt.
    p.springK = 4000.0;
    p.numberOfSprings = 8.0;
    p.springPreload = 40.0;
    FlowResult r = runWorked(p);
    // Hand: N_a = G·d⁴/(8·D³·k₁) = 57.80, m = π²·ρ·D·d²·N_a/4 = 7.837 g,
    // f = ¼·√(k₁/m) = 63.148 Hz, nearest multiple of 10 rev/s is 6 (4.99 % away);
    // Wahl-corrected τ_mean = 118.908 MPa, τ_alt = 10.810 MPa, Sut = 2211 MPa.
    EXPECT_NEAR(r.springSurgeHz, 63.148312206, 1e-6);
    EXPECT_EQ(r.springSurgeNearestN, 6);
    // The margin is taken relative to the surge frequency, not to the multiple: (63.148 − 60) /
    // 63.148 = 4.99 %, where dividing by 60 would give 5.25 %.
    EXPECT_NEAR(r.springSurgeMarginPct, 4.9855840890, 1e-6);
    EXPECT_NEAR(r.springTauMeanMPa, 118.907841083, 1e-6);
    EXPECT_NEAR(r.springTauAltMPa, 10.809803735, 1e-6);
    EXPECT_NEAR(r.springGoodmanRatio, 0.091133503, 1e-8);

    // So soft a spring implies ≥ 2000 active coils: nothing is computed.
    p.springK = 8.0;
    // One spring now has 1 N/m, and the coil formula gives 500 times the earlier count, about 28
    // 900.
    r = runWorked(p);
    EXPECT_EQ(r.springSurgeHz, 0.0);
    EXPECT_EQ(r.springSurgeNearestN, 0);
    EXPECT_EQ(r.springGoodmanRatio, 0.0);
    EXPECT_EQ(r.springTauMeanMPa, 0.0);

    // A stopped machine keeps the frequency but names no multiple.
    p.springK = 4000.0;
    p.rpm = 0.0;
    r = runWorked(p);
    // The frequency comes from the spring's rate and mass alone. The multiple and its margin need
    // the running speed, which would be a zero divisor here.
    EXPECT_NEAR(r.springSurgeHz, 63.148312206, 1e-6);
    EXPECT_EQ(r.springSurgeNearestN, 0);
    EXPECT_EQ(r.springSurgeMarginPct, 0.0);
}

TEST(FlowDesignCriteria, CreepOfPolymerElementUnderPreload) {
    CompressorParams p = test::workedStage();
    p.ringMass = 0.012;
    p.ringThickness = 0.003;
    p.springPreload = 40.0;
    p.springK = 4000.0;
    // Sets the exponent of the discharge temperature in the hand calculation, and through it the
    // creep, which grows exponentially with temperature.
    p.kReal = 1.297;
    FlowResult r = runWorked(p);
    // Hand: face area 0.012/(0.003·1300) m², σ = 0.013 MPa; T_dis = 300·3^(0.297/1.297) K
    // = 112.66 °C; ε = σ·2e-5·exp((112.66 − 23)/60)·ln(8761).
    EXPECT_NEAR(r.ringContactStressMPa, 0.013, 1e-12);
    // The later figures follow in a chain. The strain over the 3 mm thickness gives 1.0519e-5 · 3
    // mm = 3.156e-5 mm. At 4000 N/m that relaxes the spring by 1.262e-4 N, which is 3.156e-4 % of
    // the 40 N preload and leaves 39.99987 N.
    EXPECT_NEAR(r.ringCreepStrainPct, 1.0518929588e-3, 1e-12);
    EXPECT_NEAR(r.ringCreepDeflMm, 3.155678876e-5, 1e-14);
    EXPECT_NEAR(r.ringPreloadLossPct, 3.155678876e-4, 1e-13);
    EXPECT_NEAR(r.ringResidualPreloadN, 39.999873773, 1e-8);

    // Without preload no contact stress arises and so no creep, and the loss, a share of the
    // preload, has no base; all five figures are 0.
    p.springPreload = 0.0;
    r = runWorked(p);
    for (double v : {r.ringContactStressMPa, r.ringCreepStrainPct, r.ringCreepDeflMm, r.ringPreloadLossPct,
                     r.ringResidualPreloadN})
        EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace hlm::physics
