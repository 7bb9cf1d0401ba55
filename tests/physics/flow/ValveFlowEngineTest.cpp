#include "core/physics/ValveFlowEngine.h"

#include "core/physics/EOSFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "physics/flow/WorkedStage.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"

namespace hlm::physics {
namespace {

using model::CompressorParams;
using model::ValveSubtype;
using model::ValveType;

using hlm::test::kQuiet;

using test::runWorked;

// Expected values worked by hand for test::workedStage(): flow area
// A = π·h·ΣD_mean with ΣD_mean = 1.39·0.1/2 m, v = n·V_he/A = 71.942 m/s,
// ζ = a/√(ρvh) + c with the plain-ring coefficients, Δp = ζ·ρ/2·v², and the
// volumetric efficiency, power, loss and capacity formulas evaluated on paper.
TEST(ValveFlowEngineWorkedStage, MatchesHandCalculation) {
    const FlowResult r = runWorked(test::workedStage());
    struct Case {
        const char* name;
        double actual, expected;
    };
    const Case cases[] = {
        {"zetaSucHE", r.zetaSucHE, 5.463029750},
        {"zetaDisHE", r.zetaDisHE, 5.859682229},
        {"dPSucHE", r.dPSucHE, 1.131003519},
        {"dPDisHE", r.dPDisHE, 2.426243871},
        {"veHE", r.veHE, 0.847559700},
        {"idealVeHE", r.idealVeHE, 1.1 - 0.1 * std::pow(3.0, 1.0 / 1.4)},
        {"veHEClassical", r.veHEClassical, 1.1 - 0.1 * std::pow(3.0, 1.0 / 1.4)},  // κ_p = the stage's kReal
        {"Qdis", r.Qdis, 0.026626873},
        {"powerHE", r.powerHE, 34.364199934},
        {"vlSucHE", r.vlSucHE, 4.015344985},
        {"vlDisHE", r.vlDisHE, 4.306885873},
        {"capHE", r.capHE, 14.359586250},
        {"gasVelSucHE", r.gasVelSucHE, 4316.546762590},
        {"api618VelSuc", r.api618VelSuc, 2158.273381295},
        {"cSoundSucMs", r.cSoundSucMs, 417.844468672},  // ideal gas: √(κRT/M)
        {"machSucHE", r.machSucHE, 0.172175179},
        {"gasMuPas", r.gasMuPas, 1.533814377e-5},  // Sutherland, air scaled by √(20/28.97)
        {"reSucHE", r.reSucHE, 75046.834488},
        // Seat gap 0.01 mm round C = π·ΣD_mean = 0.218341 m: viscous a = 12·μ·L/(C·h³) = 1.264476e9,
        // inertial b = ρ_d/(2·0.65²·(C·h)²) = 3.971860e12, Q = 2Δp/(a + √(a² + 4bΔp)) = 0.568062 L/s,
        // between the orifice's 0.709607 and Hagen–Poiseuille's 1.581683 L/s.
        {"leakQSucHELs", r.leakQSucHELs, 0.568062360},
        {"leakDEtaVHE", r.leakDEtaVHE, 3.616397306},
        {"rodTension", r.rodTension, std::numbers::pi / 4 * 0.04 * 20e5},
        {"Vdh", r.Vdh, std::numbers::pi / 4 * 0.04 * 0.1},
        {"pseudoQSucHE", r.pseudoQSucHE, 0.847559700},
        // flatRing single curve between (0.15, 0.45) and (0.5, 0.60) at x = 2/5.08
        {"CvAtLift", r.CvAtLift, 0.195 * (0.45 + 0.15 * (2.0 / 5.08 - 0.15) / 0.35)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual, c.expected, 1e-6 * std::abs(c.expected));
    }
    EXPECT_EQ(r.sumDmeanSucInfo, "70 mm  (Case 3: 39% estimate)");
}

// A cylinder path exponent of 1.2 below the gas's 1.4: the end draws what its cycle draws, the lesser share,
// 1 + c − c·R^(1/1.2) with R = (30 + 2.426243871)/(10 − 1.131003519) = 3.656104 (the ring's drops do not
// follow the clearance), never the 1 + c − c·R^(1/1.4) the gas's exponent would count. Swept across the
// clearance where the cycle stops drawing, 1/(R^(1/1.2) − 1) = 0.5130, it falls to none by steps of
// 0.001·(R^(1/1.2) − 1) = 0.0019: read by the gas's exponent it fell from 21.8 % to none at once.
TEST(ValveFlowEngineWorkedStage, AnEndDrawsNoMoreThanItsCycleAndNothingJumpsWithTheClearance) {
    CompressorParams p = test::workedStage();
    p.kReal = 1.2;
    const double ratio = (30.0 + 2.426243871) / (10.0 - 1.131003519);
    const auto share = [&](double c, double exponent) { return 1.0 + c - c * std::pow(ratio, 1.0 / exponent); };
    EXPECT_NEAR(runWorked(p).veHE, share(0.1, 1.2), 1e-8);
    EXPECT_LT(share(0.1, 1.2), share(0.1, 1.4));
    double before = runWorked(p).veHE;
    for (int i = 101; i <= 600; ++i) {
        p.heClearance = 0.001 * i;
        const FlowResult r = runWorked(p);
        SCOPED_TRACE(p.heClearance);
        EXPECT_NEAR(r.veHE, std::max(share(p.heClearance, 1.2), 0.0), 1e-8);
        EXPECT_LE(before - r.veHE, 0.002);
        EXPECT_EQ(r.capHE > 0.0, r.veHE > 0.0);
        before = r.veHE;
    }
    EXPECT_EQ(before, 0.0);
}

TEST(ValveFlowEngineWorkedStage, CrankEndOnlyStageLeavesHeadEndAtZeroButKeepsItsDisplacement) {
    CompressorParams p = test::workedStage();
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    p.ceSuctionValves = 1;
    p.ceDischargeValves = 1;
    p.ceClearance = p.heClearance;
    const FlowResult r = runWorked(p);

    for (double v : {r.vlSucHE, r.vlDisHE, r.dPSucHE, r.dPDisHE, r.veHE, r.Qdis, r.capHE, r.powerHE, r.machSucHE,
                     r.machDisHE, r.reSucHE, r.reDisHE, r.leakQSucHELs, r.leakQDisHELs, r.leakDEtaVHE,
                     r.gasVelSucHE, r.gasVelDisHE})
        EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(r.Vdh, std::numbers::pi / 4 * 0.04 * 0.1, 1e-12);
    // Without a piston rod the crank end mirrors the worked head end.
    EXPECT_NEAR(r.dPSucCE, 1.131003519, 1e-8);
    EXPECT_NEAR(r.powerCE, 34.364199934, 1e-6);

    // The API velocity of single-pass crank ends is referred to the head-end
    // displacement; the gas velocity to the crank end's own.
    p.ceRodDiameter = 0.1;
    const FlowResult withRod = runWorked(p);
    EXPECT_NEAR(withRod.api618VelSuc, 2158.273381295, 1e-6);
    EXPECT_NEAR(withRod.gasVelSucCE, 4316.546762590 * 0.75, 1e-6);
}

// The iterated types, worked by hand for the worked stage at pulsation factor 1.2:
// three passes of Q = n·V_d·VE → Δp = ζ·ρ/2·(Q/A)²·pf → VE. The plate's area is
// π/4·D²·Cv with Cv = 0.108·Cv(0.394)/Cv(1) of the flat-plate curve; the channel's
// velocities are referred to the 100 mm ports, its API velocity to the curtain.
TEST(ValveFlowEngineIterated, PlateAndChannelMatchHandCalculation) {
    struct Case {
        const char* name;
        ValveType type;
        ValveSubtype subtype;
        double dPSuc, dPDis, ve, velSuc, velDis, api;
    };
    const Case cases[] = {
        {"plate", ValveType::Plate, ValveSubtype::FlatPlate, 0.217423866, 0.370241783, 0.875392109, 2158.488708,
         2158.488708, 2158.488708},
        {"channel", ValveType::Channel, ValveSubtype::StripStandard, 0.985998761, 2.115177725, 0.852179257,
         204.523022, 102.261511, 3678.471613},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveType = c.type;
        p.valveSubtype = c.subtype;
        const FlowResult r = runWorked(p, 1.2);
        EXPECT_NEAR(r.dPSucHE, c.dPSuc, 1e-8);
        EXPECT_NEAR(r.dPDisHE, c.dPDis, 1e-8);
        EXPECT_NEAR(r.veHE, c.ve, 1e-8);
        EXPECT_NEAR(r.gasVelSucHE, c.velSuc, 1e-5);
        EXPECT_NEAR(r.gasVelDisHE, c.velDis, 1e-5);
        EXPECT_NEAR(r.api618VelSuc, c.api, 1e-5);
        EXPECT_EQ(r.dPSucCE, 0.0);
    }
}

// A cylinder without a piston rod is alike at both ends: the plate fixture with its
// head-end and crank-end valve counts and clearances traded shows each end's figures
// at the other end. The plate's loss coefficients are fixed, so nothing one end sets
// reaches the other.
TEST(ValveFlowEngineIterated, ARodlessPlateCylinderTradingItsEndsTradesTheirFigures) {
    CompressorParams p = test::plateStage();
    p.ceRodDiameter = 0.0;
    CompressorParams traded = p;
    std::swap(traded.heSuctionValves, traded.ceSuctionValves);
    std::swap(traded.heDischargeValves, traded.ceDischargeValves);
    std::swap(traded.heClearance, traded.ceClearance);
    const auto run = [](const CompressorParams& stage) {
        return ValveFlowEngine::compute(stage, test::suctionState(stage), test::dischargeState(stage), stage.liftM(),
                                        stage.dischargeLiftM(), 1.0, kQuiet);
    };
    const FlowResult a = run(p);
    const FlowResult b = run(traded);
    struct Pair {
        const char* name;
        double FlowResult::*headEnd;
        double FlowResult::*crankEnd;
    };
    const Pair pairs[] = {
        {"suction drop", &FlowResult::dPSucHE, &FlowResult::dPSucCE},
        {"discharge drop", &FlowResult::dPDisHE, &FlowResult::dPDisCE},
        {"volumetric efficiency", &FlowResult::veHE, &FlowResult::veCE},
        {"suction gas velocity", &FlowResult::gasVelSucHE, &FlowResult::gasVelSucCE},
        {"discharge gas velocity", &FlowResult::gasVelDisHE, &FlowResult::gasVelDisCE},
        {"suction valve loss", &FlowResult::vlSucHE, &FlowResult::vlSucCE},
        {"discharge valve loss", &FlowResult::vlDisHE, &FlowResult::vlDisCE},
        {"capacity", &FlowResult::capHE, &FlowResult::capCE},
        {"gas power", &FlowResult::powerHE, &FlowResult::powerCE},
    };
    for (const Pair& e : pairs) {
        SCOPED_TRACE(e.name);
        // The ends differ, so a figure read from the wrong end shows (2 against 3 valves, 15 % against 18 %).
        EXPECT_GT(std::abs(a.*e.headEnd - a.*e.crankEnd), 0.01 * std::abs(a.*e.crankEnd));
        EXPECT_NEAR(b.*e.headEnd, a.*e.crankEnd, 1e-12 * std::abs(a.*e.crankEnd));
        EXPECT_NEAR(b.*e.crankEnd, a.*e.headEnd, 1e-12 * std::abs(a.*e.headEnd));
    }
}

// Each valve's gas velocity is the end's flow over that valve's own open area: the head end's
// discharge and suction velocities stand in the ratio of the suction and discharge valves'
// areas, worked by hand from each side's seat, lift and count. Plate: A = n·π/4·D²·Cv(h/5.08 mm)
// on the flat-plate curve (0.2, 0.38), (0.6, 0.47): suction 2 × 160 mm at 2.54 mm,
// Cv ∝ 0.4475; discharge 3 × 150 mm at 0.889 mm, Cv ∝ 0.3325; ratio 0.022912 / 0.02244375.
// Channel: its gas velocities are referred to the ports, so the API velocity on the curtain
// A = n·π·h·ΣD_mean with ΣD_mean = 4 × 1.39 D / 2 (the 39 % estimate), of the head end alone
// (the crank end's valves taken away): suction 2 × 2.286 mm × 120 mm, discharge 3 × 2.032 mm × 130 mm.
TEST(ValveFlowEngineIterated, EachSidesVelocityFollowsItsOwnValvesAreaOnThePlateAndChannel) {
    CompressorParams channelHeadEnd = test::channelStage();
    channelHeadEnd.ceSuctionValves = 0;
    channelHeadEnd.ceDischargeValves = 0;
    struct Case {
        const char* name;
        CompressorParams stage;
        double FlowResult::*suction;
        double FlowResult::*discharge;
        double ratio;  // discharge over suction velocity
    };
    const Case cases[] = {
        {"plate", test::plateStage(), &FlowResult::gasVelSucHE, &FlowResult::gasVelDisHE,
         (2.0 * 0.16 * 0.16 * 0.4475) / (3.0 * 0.15 * 0.15 * 0.3325)},
        {"channel", channelHeadEnd, &FlowResult::api618VelSuc, &FlowResult::api618VelDis,
         (2.0 * 0.09 * 0.12) / (3.0 * 0.08 * 0.13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompressorParams& p = c.stage;
        const FlowResult r = ValveFlowEngine::compute(p, test::suctionState(p), test::dischargeState(p), p.liftM(),
                                                      p.dischargeLiftM(), 1.0, kQuiet);
        EXPECT_NEAR(r.*c.discharge / (r.*c.suction), c.ratio, 1e-9 * c.ratio);
    }
}

TEST(ValveFlowEngineSeat, ImplausibleSeatFallsBackToValveODWithWarningText) {
    struct Case {
        const char* name;
        double seatOuterDiameter;
        std::string expectedSucInfo;
    };
    const double od = 0.15;
    const Case cases[] = {
        // Case 3 at the 150 mm valve OD: 1.39·150/2 = 104 mm.
        {"larger than the valve", 0.25,
         "⚠ 104 mm  (Case 3: 39% estimate)  ⚠ seat Ø 250 mm implausible → using valve OD"},
        {"at the 0.3 lower bound", 0.3 * od,
         "⚠ 104 mm  (Case 3: 39% estimate)  ⚠ seat Ø 45 mm implausible → using valve OD"},
        // Accepted: 1.39·150.015/2 still rounds to 104 mm, so no warning is the signal.
        {"at the 1.0001 upper bound", 1.0001 * od, "104 mm  (Case 3: 39% estimate)"},
        {"inside the band", 0.12, "83 mm  (Case 3: 39% estimate)"},
        {"not given", 0.0, "104 mm  (Case 3: 39% estimate)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveOD = od;
        p.seatOuterDiameter = c.seatOuterDiameter;
        const FlowResult r = runWorked(p);
        EXPECT_EQ(r.sumDmeanSucInfo, c.expectedSucInfo);
        EXPECT_EQ(r.sumDmeanDisInfo, c.expectedSucInfo);
    }
}

TEST(ValveFlowEngineMeanDiameterSum, PicksTheFirstApplicableCase) {
    struct Case {
        const char* name;
        std::int64_t nRings;
        std::vector<double> od, id;
        double seatInner, b, t;
        double expectedSumM;
        const char* expectedInfo;
        ValveFlowEngine::RingSumSource source;
        double innermostBoreM;  // the bore the sum reaches down to, which the geometry card prints
    };
    using S = ValveFlowEngine::RingSumSource;
    // Seat diameter 0.2 m throughout; sums worked by hand.
    const Case cases[] = {
        {"per-ring lists", 2, {0.12, 0.09}, {0.10, 0.07}, 0.1, 0.005, 0.004, 0.19, "190 mm  (Case 0: per-ring OD/ID)",
         S::PerRingLists, 0.07},
        {"list of wrong length falls to inner diameter", 2, {0.12}, {0.10}, 0.1, 0.0, 0.0, 0.3,
         "300 mm  (Case 1: D_inner = 100 mm)", S::SeatInnerDiameter, 0.1},
        {"entry of 1 mm falls through", 2, {0.12, 0.001}, {0.10, 0.07}, 0.1, 0.0, 0.0, 0.3,
         "300 mm  (Case 1: D_inner = 100 mm)", S::SeatInnerDiameter, 0.1},
        // An entered bore comes before channel and wall: 2·(200 + 100)/2 mm, though b and t would give another.
        {"inner diameter before channel and wall", 2, {}, {}, 0.1, 0.005, 0.004, 0.3,
         "300 mm  (Case 1: D_inner = 100 mm)", S::SeatInnerDiameter, 0.1},
        {"inner diameter at 0.1·D is not used", 1, {}, {}, 0.02, 0.0, 0.0, 0.139, "139 mm  (Case 3: 39% estimate)",
         S::Estimate, 0.078},
        // 200 + 10 − 18 = 192 mm innermost bore.
        {"channel and wall, one ring", 1, {}, {}, 0.0, 0.005, 0.004, 0.196, "196 mm  (Case 2: b = 5 mm, t = 4 mm)",
         S::ChannelAndWall, 0.192},
        // 200 + 10 − 54 = 156 mm.
        {"channel and wall, three rings", 3, {}, {}, 0.0, 0.005, 0.004, 0.531, "531 mm  (Case 2: b = 5 mm, t = 4 mm)",
         S::ChannelAndWall, 0.156},
        {"rings that do not fit the seat", 20, {}, {}, 0.0, 0.005, 0.004, 20 * 0.139, "2780 mm  (Case 3: 39% estimate)",
         S::Estimate, 0.078},
        {"estimate", 1, {}, {}, 0.0, 0.0, 0.0, 0.139, "139 mm  (Case 3: 39% estimate)", S::Estimate, 0.078},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p;
        p.nRings = c.nRings;
        p.ringOuterDiametersM = c.od;
        p.ringInnerDiametersM = c.id;
        p.seatInnerDiameterM = c.seatInner;
        p.seatChannelWidthM = c.b;
        p.ringWallThicknessM = c.t;
        const auto sum = ValveFlowEngine::meanDiameterSum(p, 0.2);
        EXPECT_NEAR(sum.sumM, c.expectedSumM, 1e-12);
        EXPECT_EQ(sum.info, c.expectedInfo);
        EXPECT_EQ(sum.source, c.source);
        EXPECT_NEAR(sum.innermostBoreM, c.innermostBoreM, 1e-12);
    }
}

TEST(ValveFlowEngineLossCoefficients, PlateUsesFixedCoefficientsWhateverTheGas) {
    CompressorParams p = test::plateStage();
    const EOSResult states[][2] = {
        {test::suctionState(p), test::dischargeState(p)},
        {test::idealGasState(1.2), test::idealGasState(5.0)},
    };
    for (const auto& s : states) {
        const FlowResult r = ValveFlowEngine::compute(p, s[0], s[1], p.liftM(), p.dischargeLiftM(), 1.0, kQuiet);
        EXPECT_EQ(r.zetaSucHE, 3.5);
        EXPECT_EQ(r.zetaDisHE, 2.98);
        EXPECT_TRUE(r.sumDmeanSucInfo.empty());
        EXPECT_TRUE(r.sumDmeanDisInfo.empty());
    }
}

TEST(ValveFlowEngineLossCoefficients, SubtypeAndLiftRatioFactorsScaleTheRingCorrelation) {
    // Worked-stage ρvh values; ζ = (a/√rvh + c)·K_sub·k_h with Z = 1.
    const double rvhSuc = 0.002 * 8.0 * 71.94244604316548;
    struct Case {
        const char* name;
        ValveSubtype subtype;
        double channelWidth;  // sets the lift ratio r = 2 mm / b
        double expectedZetaSuc;
    };
    const Case cases[] = {
        {"angle seat", ValveSubtype::AngleSeat, 0.0, (5.0855 / std::sqrt(rvhSuc) + 0.723) * 0.867},
        {"radiused ring", ValveSubtype::RadiusedRing, 0.0, 4.791 / std::sqrt(rvhSuc) + 1.5},
        {"lift ratio 0.5", ValveSubtype::Single, 0.004, (5.0855 / std::sqrt(rvhSuc) + 0.723) * 1.1},
        {"lift ratio 1.0", ValveSubtype::Single, 0.002, (5.0855 / std::sqrt(rvhSuc) + 0.723) * 1.25},
        {"lift ratio 2.0 capped", ValveSubtype::Single, 0.0011, (5.0855 / std::sqrt(rvhSuc) + 0.723) * 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveSubtype = c.subtype;
        p.seatChannelWidthM = c.channelWidth;
        EXPECT_NEAR(runWorked(p).zetaSucHE, c.expectedZetaSuc, 1e-9);
    }
}

TEST(ValveFlowEngineLossCoefficients, LiftRatioFactorOverEveryBand) {
    // k_h is linear in r = mean lift / b between (0.3, 1.0), (0.5, 1.1), (1.0, 1.25),
    // (1.5, 1.4) and flat outside; the two lifts differ so that both count.
    struct Case {
        const char* name;
        double channelWidthM, ratio, factor;
    };
    const Case cases[] = {
        {"below 0.3", 0.004, 0.2, 1.0},       {"0.3", 0.004, 0.3, 1.0},
        {"first segment", 0.004, 0.4, 1.05},  {"0.5", 0.004, 0.5, 1.1},
        {"second segment", 0.004, 0.75, 1.175}, {"1.0", 0.004, 1.0, 1.25},
        {"third segment", 0.004, 1.25, 1.325}, {"1.5", 0.004, 1.5, 1.4},
        {"above 1.5", 0.004, 3.0, 1.4},       {"no channel width", 0.001, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.seatChannelWidthM = c.channelWidthM;
        const double meanLiftM = c.ratio * c.channelWidthM;
        EXPECT_NEAR(ValveFlowEngine::liftRatioZetaFactor(p, 0.5 * meanLiftM, 1.5 * meanLiftM), c.factor, 1e-12);
    }
}

TEST(ValveFlowEngineLossCoefficients, RealGasFactorsScaleLossAndClearanceExpansion) {
    // Z_s = 0.8, Z_d = 0.9: ζ grows by (1/Z_m)^0.2 with Z_m = 0.85; the worked values
    // hold for Z = 1. The clearance gas re-expands along the real-gas isentrope, whose
    // exponent already carries the change of Z, so no Z_s/Z_d factor enters (κ = 1.4 here).
    EOSResult suction = test::workedSuction();
    EOSResult discharge = test::workedDischarge();
    suction.Z = 0.8;
    discharge.Z = 0.9;
    const FlowResult r = ValveFlowEngine::compute(test::workedStage(), suction, discharge, test::kWorkedLiftM,
                                                  test::kWorkedLiftM, 1.0, kQuiet);
    const double zFactor = std::pow(1.0 / 0.85, 0.2);  // 1.033037
    EXPECT_NEAR(r.zetaSucHE, 5.463029750 * zFactor, 1e-6);
    EXPECT_NEAR(r.zetaDisHE, 5.859682229 * zFactor, 1e-6);
    EXPECT_NEAR(r.idealVeHE, 1.1 - 0.1 * std::pow(3.0, 1.0 / 1.4), 1e-12);
}

// The worked stage's gas states and drops (1.131 bar suction, 2.426 bar discharge, set by the states'
// densities) at lower pressure levels of ratio 3. The clearance gas re-expands to the cylinder's own
// suction pressure, also below 0.5 bar: at 1.5 → 4.5 bar the cylinder draws at 0.369 bar, ratio 18.77,
// η_v = 1.1 − 0.1·18.77^(1/1.4) = 28.8 % (a 0.5 bar floor gave 44.6 %); at 3 → 9 bar it draws at
// 1.869 bar, as before. Where the drop reaches the line pressure (1 → 3 bar) the end draws no gas. The
// ideal η_v has no drops and reads the ratio alone: 1.1 − 0.1·3^(1/1.4) = 88.08 % at every level, also
// from a vacuum of 0.3 bar (a 0.5 bar floor read 0.9/0.5 and gave 94.8 %).
TEST(ValveFlowEngineWorkedStage, VacuumSuctionIsWorkedWithTheCylindersOwnPressures) {
    const auto atLevel = [](double suctionBar) {
        CompressorParams p = test::workedStage();
        p.pSucGauge = suctionBar;
        p.pDisGauge = 3.0 * suctionBar;
        return runWorked(p);
    };
    const double dropSuc = 1.131003519;
    const double dropDis = 2.426243871;
    const auto efficiency = [](double ratio) { return 1.1 - 0.1 * std::pow(ratio, 1.0 / 1.4); };
    struct Case {
        double suctionBar;
        double veHE;
    };
    const Case cases[] = {
        {3.0, efficiency((9.0 + dropDis) / (3.0 - dropSuc))},
        {1.5, efficiency((4.5 + dropDis) / (1.5 - dropSuc))},
        {1.0, 0.0},
        {0.3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suctionBar);
        const FlowResult r = atLevel(c.suctionBar);
        EXPECT_NEAR(r.veHE, c.veHE, 1e-9);
        EXPECT_NEAR(r.idealVeHE, efficiency(3.0), 1e-12);
        EXPECT_EQ(r.capHE > 0.0, c.veHE > 0.0);
    }
    EXPECT_NEAR(atLevel(1.5).veHE, 0.288, 0.001);
}

TEST(ValveFlowEngineSound, DenseSuctionGasTakesTheRealGasRatio) {
    // CO2 at 300 K and 100 bar: kReal is the ideal ratio there, the speed of sound
    // is not (381.5 m/s, see the equation-of-state reference state).
    CompressorParams p = test::ringStage();
    p.tSucC = 300.0 - 273.15;
    p.pSucGauge = 100.0;
    p.pDisGauge = 150.0;
    const std::vector<model::GasFraction> co2{{.componentID = "CO2", .molPercent = 100.0}};
    const EOSResult suc = EOSFactory::compute(p.eosModel, co2, 300.0, 100.0 * 1e5);
    const EOSResult dis = EOSFactory::compute(p.eosModel, co2, 330.0, 150.0 * 1e5);
    const FlowResult r = ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.0, kQuiet);
    EXPECT_NEAR(r.cSoundSucMs, 381.545, 0.002 * 381.545);
}

TEST(ValveFlowEnginePulsation, RaisesIteratedDropsButNotSinglePassDrops) {
    for (const auto& [name, p] : {std::pair{"channel", test::channelStage()}, std::pair{"ring", test::ringStage()}}) {
        SCOPED_TRACE(name);
        const EOSResult suc = test::suctionState(p), dis = test::dischargeState(p);
        const FlowResult plain = ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.0, kQuiet);
        const FlowResult pulsed = ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.2, kQuiet);
        EXPECT_EQ(pulsed.pulsationFactor, 1.2);
        if (p.valveType == ValveType::Channel) {
            EXPECT_GT(pulsed.dPSucHE, plain.dPSucHE);
            EXPECT_GT(pulsed.dPDisCE, plain.dPDisCE);
            EXPECT_LT(pulsed.veHE, plain.veHE);
        } else {
            EXPECT_EQ(pulsed.dPSucHE, plain.dPSucHE);
            EXPECT_EQ(pulsed.dPDisCE, plain.dPDisCE);
        }
    }
}

TEST(ValveFlowEnginePoppet, SeatAngleFollowsTheSubtypeWhenNotGiven) {
    // Hand: A = n_pop·π·h·sinθ·(ΣD − h·sinθ·cosθ), ΣD = valveID = 22 mm, h = 3 mm,
    // 14 poppets; gas velocity = 60·n·V_he/A with one head-end suction valve.
    const double h = 0.003;
    const double vheRate = 600.0 / 60.0 * std::numbers::pi / 4 * 0.04 * 0.1;
    const double area90 = 14 * std::numbers::pi * h * 0.022;
    const double s45 = std::sqrt(0.5);
    const double area45 = 14 * std::numbers::pi * h * s45 * (0.022 - h * 0.5);
    struct Case {
        const char* name;
        ValveSubtype subtype;
        double angleDeg;
        double expectedArea;
    };
    const Case cases[] = {
        {"disc subtype, angle not given: flat seat", ValveSubtype::DiscStandard, 0.0, area90},
        {"conical, angle not given: 45 degrees", ValveSubtype::Conical, 0.0, area45},
        {"given angle wins", ValveSubtype::DiscStandard, 45.0, area45},
        {"given angle above 90 is limited", ValveSubtype::Conical, 120.0, area90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveType = ValveType::Poppet;
        p.valveSubtype = c.subtype;
        p.poppetSeatAngleDeg = c.angleDeg;
        p.nPoppetsPerValve = 14;
        p.valveID = 0.022;
        const FlowResult r = ValveFlowEngine::compute(p, test::workedSuction(), test::workedDischarge(), h, h, 1.0,
                                                      kQuiet);
        EXPECT_NEAR(r.gasVelSucHE, 60.0 * vheRate / c.expectedArea, 1e-9 * r.gasVelSucHE);
        EXPECT_EQ(r.sumDmeanSucInfo, "22 mm  (Poppet: D_seat = valveID = 22 mm)");
    }
}

TEST(ValveFlowEnginePoppet, TheCurtainStopsGrowingAtTheBoreThatFeedsIt) {
    // A flat-seated disc of 12 mm bore: its curtain π·d·h passes the bore π/4·d² at h = d/4 = 3 mm.
    // Beyond that the bore is the flow area, so the gas through it, and with it the loss, stops
    // changing, and φ = α·A/(π/4·d²) = α ≤ 1 (at 0.3 and 0.4 in the curtain read φ 1.23 and 1.63
    // while the loss fell as 1/h²).
    CompressorParams p = test::workedStage();
    p.valveType = ValveType::MushroomDisc;
    p.valveSubtype = ValveSubtype::DiscStandard;
    p.nPoppetsPerValve = 1;
    p.valveID = 0.012;
    const double bore = std::numbers::pi / 4.0 * 0.012 * 0.012;
    const auto at = [&](double h) {
        return ValveFlowEngine::compute(p, test::workedSuction(), test::workedDischarge(), h, h, 1.0, kQuiet);
    };
    const FlowResult below = at(0.002);
    EXPECT_NEAR(below.lossFlowAreaSucM2, std::numbers::pi * 0.012 * 0.002, 1e-15);
    for (const double inch : {0.3, 0.4}) {
        SCOPED_TRACE(inch);
        const FlowResult past = at(inch * 0.0254);
        EXPECT_NEAR(past.lossFlowAreaSucM2, bore, 1e-15);
        EXPECT_NEAR(past.gasVelSucHE, at(0.003).gasVelSucHE, 1e-9 * past.gasVelSucHE);
        EXPECT_NEAR(past.dPSucHE, at(0.003).dPSucHE, 1e-9 * past.dPSucHE);
        EXPECT_LT(past.gasVelSucHE, below.gasVelSucHE);
        EXPECT_NEAR(past.frenkelPhiSuc, past.plastininAlpha, 1e-12);
        EXPECT_LE(past.frenkelPhiSuc, 1.0);
    }
}

TEST(ValveFlowEngineDiagnostic, HighPressureCrankEndOnlyStageReportsOneLinePerCall) {
    CompressorParams p = test::workedStage();
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    p.ceSuctionValves = 1;
    p.ceDischargeValves = 1;
    p.pSucGauge = 90.0;
    p.pDisGauge = 200.0;
    std::vector<std::string> lines;
    const FlowDiagnosticSink collect = [&](std::string_view line) { lines.emplace_back(line); };

    runWorked(p, 1.0, collect);
    ASSERT_EQ(lines.size(), 1u);
    // v = n·V_ce/A_cs = 71.9424 m/s, ρvh = 1.1511 and 2.3022, A = 0.000437 m²;
    // the lift prints in its shortest form with ".0" for a whole number.
    EXPECT_EQ(lines[0],
              "DEBUG FlowS5: rhoS=8.00 rhoD=16.00 vSucFp=71.9424 vDisFp=71.9424 rvhSuc=1.1511 rvhDis=2.3022 "
              "lift=2.0mm A_curtPerSuc=0.000437");
    runWorked(p, 1.0, collect);
    EXPECT_EQ(lines.size(), 2u);

    const FlowResult r = ValveFlowEngine::compute(p, test::workedSuction(), test::workedDischarge(), 0.00254,
                                                  0.002, 1.0, collect);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find(" lift=2.54mm "), std::string::npos) << lines[2];
    EXPECT_GT(r.dPSucCE, 0.0);
}

TEST(ValveFlowEngineDiagnostic, StaysSilentForPlatesHeadEndValvesAndModeratePressure) {
    struct Case {
        const char* name;
        ValveType type;
        std::int64_t heValves;
        double suctionBar;
    };
    const Case cases[] = {
        {"plate", ValveType::Plate, 0, 90.0},
        {"head-end valves present", ValveType::FlatRing, 1, 90.0},
        {"exactly 80 bar", ValveType::FlatRing, 0, 80.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompressorParams p = test::workedStage();
        p.valveType = c.type;
        p.heSuctionValves = c.heValves;
        p.heDischargeValves = 0;
        p.ceSuctionValves = 1;
        p.ceDischargeValves = 1;
        p.pSucGauge = c.suctionBar;
        p.pDisGauge = 200.0;
        int calls = 0;
        runWorked(p, 1.0, [&](std::string_view) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

TEST(ValveFlowEngineDiagnostic, DefaultSinkWritesWholeLinesToStandardOutput) {
    CompressorParams p = test::workedStage();
    p.heSuctionValves = p.heDischargeValves = 0;
    p.ceSuctionValves = p.ceDischargeValves = 1;
    p.pSucGauge = 90.0;
    testing::internal::CaptureStdout();
    ValveFlowEngine::compute(p, test::workedSuction(), test::workedDischarge(), 0.002, 0.002, 1.0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("DEBUG FlowS5: rhoS=8.00 ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST(ValveFlowEngineDiagnostic, ConcurrentCallsEachReachTheSink) {
    CompressorParams p = test::workedStage();
    p.heSuctionValves = p.heDischargeValves = 0;
    p.ceSuctionValves = p.ceDischargeValves = 1;
    p.pSucGauge = 90.0;
    const FlowResult reference = runWorked(p);
    std::atomic<int> calls{0};
    std::atomic<int> mismatches{0};
    const FlowDiagnosticSink count = [&](std::string_view) { ++calls; };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                if (!(runWorked(p, 1.0, count) == reference)) ++mismatches;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls.load(), 200);
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(ValveFlowEngineLeakage, SeatGapDefaultAndNoLeakWithoutPressureRise) {
    CompressorParams p = test::workedStage();
    p.valveSeatGapMm = 0.0;
    EXPECT_DOUBLE_EQ(runWorked(p).leakSeatGapMm, 0.01);
    p.valveSeatGapMm = 0.05;
    EXPECT_DOUBLE_EQ(runWorked(p).leakSeatGapMm, 0.05);

    p.pDisGauge = p.pSucGauge;
    const FlowResult r = runWorked(p);
    for (double v : {r.leakQSucHELs, r.leakQDisHELs, r.leakQSucCELs, r.leakQDisCELs, r.leakDEtaVHE, r.leakDEtaVCE})
        EXPECT_EQ(v, 0.0);
}

TEST(ValveFlowEngineCylinders, ZeroCylindersCountAsOneButDisplaceNothing) {
    CompressorParams p = test::workedStage();
    p.nCylinders = 0;
    const FlowResult r = runWorked(p);
    EXPECT_EQ(r.Vdh, 0.0);
    EXPECT_EQ(r.Vdc, 0.0);
    EXPECT_EQ(r.Qdis, 0.0);
    EXPECT_EQ(r.powerHE, 0.0);
    // Single-pass drops and velocities follow the one-cylinder displacement.
    EXPECT_NEAR(r.dPSucHE, 1.131003519, 1e-8);
    EXPECT_NEAR(r.leakDEtaVHE, 3.616397306, 1e-6);

    p.nCylinders = 2;
    const FlowResult two = runWorked(p);
    EXPECT_NEAR(two.Vdh, 2 * std::numbers::pi / 4 * 0.04 * 0.1, 1e-12);
    EXPECT_NEAR(two.powerHE, 2 * 34.364199934, 1e-6);
    EXPECT_NEAR(two.dPSucHE, 1.131003519, 1e-8);
}

TEST(ValveFlowEnginePorts, DischargePortFallsBackToValveODWhenNotGiven) {
    CompressorParams p = test::channelStage();
    p.valveID = 0.0;
    const EOSResult suc = test::suctionState(p), dis = test::dischargeState(p);
    CompressorParams explicitOD = p;
    explicitOD.dischargeValveOD = p.valveOD;
    p.dischargeValveOD = 0.0;
    const FlowResult fallback = ValveFlowEngine::compute(p, suc, dis, p.liftM(), p.dischargeLiftM(), 1.0, kQuiet);
    const FlowResult given =
        ValveFlowEngine::compute(explicitOD, suc, dis, p.liftM(), p.dischargeLiftM(), 1.0, kQuiet);
    EXPECT_EQ(fallback, given);
    EXPECT_LT(fallback.gasVelDisHE, 10000.0);
    EXPECT_GT(fallback.gasVelDisHE, 0.0);
}

TEST(ValveFlowEngineRobustness, DegenerateInputGivesFiniteFields) {
    // An empty record with blank and failure-like gas states must not divide by zero.
    EOSResult failure;
    failure.Z = 1.0;
    failure.MW = 44.0;
    failure.kReal = 1.297;
    const std::pair<CompressorParams, EOSResult> inputs[] = {
        {CompressorParams{}, EOSResult{}},
        {CompressorParams{}, failure},
        {test::workedStage(), failure},
    };
    for (const auto& [p, gas] : inputs) {
        const FlowResult r = ValveFlowEngine::compute(p, gas, gas, 0.0, 0.0, 1.0, kQuiet);
        forEachField(r, [](std::string_view name, const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
                EXPECT_TRUE(std::isfinite(value)) << name << " = " << value;
            }
        });
    }
}

}  // namespace
}  // namespace hlm::physics
