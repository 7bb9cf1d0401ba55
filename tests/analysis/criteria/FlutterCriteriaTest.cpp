#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/analysis/criteria/ClearanceGasSpring.h"
#include "core/analysis/criteria/FlutterFreqRatioAnalysis.h"
#include "core/analysis/criteria/HelmholtzResonAnalysis.h"
#include "core/analysis/criteria/RingPlateFreqAnalysis.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/analysis/criteria/ValveFlutterStability.h"
#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/model/ValveCatalogue.h"

using namespace hlm;
using namespace hlm::analysis;
using model::ValveType;

namespace {

// 10 kN/m on 10 g, 0.1 inch lift, seat 80/40 mm, a 4 mm channel; bore and stroke 0.1 m, 10 % clearance, 10 bar.
model::CompressorParams flutterValve() {
    model::CompressorParams p;
    p.valveType = ValveType::Plate;
    p.springK = 10000.0;
    p.ringMass = 0.01;
    p.liftInch = 0.1;
    p.valveID = 0.06;
    p.seatOuterDiameter = 0.08;
    p.seatInnerDiameterM = 0.04;
    p.seatChannelWidthM = 0.004;
    p.boreDiameter = 0.1;
    p.stroke = 0.1;
    p.heClearance = 0.1;
    p.pSucGauge = 10.0;
    p.kReal = 1.3;
    p.rpm = 600.0;
    return p;
}

physics::FlowResult flowAt(double sucMpm, double disMpm) {
    physics::FlowResult f;
    f.gasVelSucHE = sucMpm;
    f.gasVelDisHE = disMpm;
    return f;
}

}  // namespace

TEST(ValveFlutterStability, FrequenciesAndReducedVelocitiesMatchHandCalculation) {
    // Worked by hand: f = √(1e4/0.01)/2π = 159.155 Hz; added mass ρA^1.5/4π = 8.3367e-6 kg with
    // A = π·0.06·0.00254; gas spring k_g = (π/4·(0.08² − 0.04²))²·1.3·1e6/7.854e-5 = 235242 N/m,
    // f with gas 787.838 Hz; V_r = 30 m/s / (787.838·0.004) = 9.5197, discharge 20 m/s: 6.3465.
    const ValveFlutterStabilityResult r = ValveFlutterStability::analyze(flutterValve(), flowAt(1800.0, 1200.0), 10.0, 1.3);
    EXPECT_NEAR(r.fNaturalHz, 159.15494, 1e-5);
    EXPECT_NEAR(r.fNaturalEffHz, 159.08864, 1e-5);
    EXPECT_NEAR(r.addedMassFraction, 8.336666e-4, 1e-9);
    EXPECT_NEAR(r.fnWithGasHz, 787.8382, 1e-4);
    EXPECT_NEAR(r.reducedVelSuc, 9.519722, 1e-6);
    EXPECT_NEAR(r.reducedVelDis, 6.346481, 1e-6);
    EXPECT_NEAR(r.logDecrement, 0.5042711, 1e-7);  // ζ = 0.08
    EXPECT_EQ(r.criticalVr, 6.0);
    EXPECT_TRUE(r.guidedElement);
    EXPECT_TRUE(r.outsideStableBand());
    EXPECT_EQ(r.gradeSymbol, "⚠");  // a plate is guided: indicative only
}

TEST(ValveFlutterStability, GradeTextsAtTheBandBoundaries) {
    struct Case {
        const char* name;
        double vr;
        bool guided;
        const char* symbol;
        const char* note;
    };
    const std::array<Case, 6> cases{{
        {"stable", 1.5, true, "✓", "Stable — V_r 1.50 < 3.0 (Blevins onset 6.0). δ = 0.504."},
        {"just below 3.0 is still stable", 2.999, false, "✓", "Stable — V_r 3.00 < 3.0 (Blevins onset 6.0). δ = 0.504."},
        {"exactly 3.0 is transitional", 3.0, false, "⚠",
         "Caution — V_r 3.00 in 3–6 transitional zone. Verify ζ ≥ 5% or reduce lift."},
        {"just below 6.0 is still transitional", 5.999, true, "⚠",
         "Caution — V_r 6.00 in 3–6 transitional zone. Verify ζ ≥ 5% or reduce lift."},
        {"exactly 6.0 on a poppet", 6.0, false, "❗",
         "Past the Blevins onset — V_r 6.00 ≥ 6.0 (Blevins §7.4): a screening; the flutter risk of the valve motion "
         "gives the flutter verdict."},
        {"exactly 6.0 on a plate", 6.0, true, "⚠",
         "V_r 6.00 ≥ 6.0 — indicative only for a guided element (rests on the guard at full lift; no galloping "
         "DOF). Governing checks: resonance margin / 4-DOF flutter."},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlutterGrade g = ValveFlutterStability::grade(c.vr, 0.5042711, c.guided);
        EXPECT_EQ(g.symbol, c.symbol);
        EXPECT_EQ(g.note, c.note);
    }
}

TEST(ValveFlutterStability, APoppetsReducedVelocityIsWorkedOverItsOwnSeatBore) {
    // Unguided elements, whose length is their seat bore (floored at the flow's 10 mm), never the ring
    // field's channel width a poppet does not have: over the fixture's 4 mm channel a 30 m/s curtain
    // read V_r 9.52 ❗ on the plate's spring–mass frequency; a poppet's own, over its 60 mm bore, reads 0.83 ✓.
    struct Case {
        double valveIdM;
        double lengthM;
        const char* symbol;
    };
    for (ValveType type : {ValveType::Poppet, ValveType::MushroomDisc}) {
        for (const Case& c : {Case{0.06, 0.06, "✓"}, Case{0.0, 0.01, "⚠"}}) {
            SCOPED_TRACE(c.valveIdM);
            model::CompressorParams p = flutterValve();
            p.valveType = type;
            p.valveID = c.valveIdM;
            const ValveFlutterStabilityResult r = ValveFlutterStability::analyze(p, flowAt(1800.0, 0.0), 10.0, 1.3);
            EXPECT_FALSE(r.guidedElement);
            EXPECT_NEAR(r.reducedVelSuc, 30.0 / (r.fnWithGasHz * c.lengthM), 1e-9);
            EXPECT_EQ(r.gradeSymbol, c.symbol);
        }
    }
}

TEST(ValveFlutterStability, DampingClearanceAndLengthFallbacks) {
    model::CompressorParams p = flutterValve();
    p.dampingRatio = 0.0;
    ValveFlutterStabilityResult r = ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3);
    EXPECT_NEAR(r.logDecrement, 2.0 * std::numbers::pi * 0.001 / std::sqrt(1.0 - 1e-6), 1e-15);
    EXPECT_EQ(r.dampingRatioUsed, 0.0);

    // A clearance of 1 % is raised to 3 %, as in the gas-spring section.
    p.heClearance = 0.01;
    const double fnAtOnePercent = ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3).fnWithGasHz;
    p.heClearance = 0.03;
    EXPECT_EQ(ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3).fnWithGasHz, fnAtOnePercent);

    // No channel and no ring wall: the length is max(3 mm, lift) = 5.08 mm for 0.2 inch.
    p.liftInch = 0.2;
    const double vrChannel = ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3).reducedVelSuc;
    p.seatChannelWidthM = 0.0;
    const double vrLift = ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3).reducedVelSuc;
    EXPECT_NEAR(vrLift / vrChannel, 4.0 / 5.08, 1e-12);

    p.springK = 0.1;
    EXPECT_EQ(ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, 1.3),
              ValveFlutterStabilityResult{.criticalVr = 6.0});
}

TEST(ValveFlutterStability, WithoutASeatOuterDiameterNoReducedVelocityIsInvented) {
    // The gas spring pushes on the seat; a seat of 0.7 × valve OD made up in its place
    // gave a frequency and a grade from geometry nobody entered.
    model::CompressorParams p = flutterValve();
    p.valveOD = 0.1;
    p.seatOuterDiameter = 0.0;
    const ValveFlutterStabilityResult r = ValveFlutterStability::analyze(p, flowAt(1800.0, 1200.0), 10.0, 1.3);
    EXPECT_EQ(r.notComputedReason, kNoSeatOuterDiameterReason);
    EXPECT_EQ(r.fnWithGasHz, 0.0);
    EXPECT_EQ(r.reducedVelSuc, 0.0);
    EXPECT_EQ(r.reducedVelDis, 0.0);
    EXPECT_TRUE(r.gradeSymbol.empty());
    EXPECT_FALSE(r.outsideStableBand());
    // What needs no seat stays as worked by hand above.
    EXPECT_NEAR(r.fNaturalHz, 159.15494, 1e-5);
    EXPECT_NEAR(r.fNaturalEffHz, 159.08864, 1e-5);
    EXPECT_TRUE(ValveFlutterStability::analyze(flutterValve(), flowAt(1800.0, 1200.0), 10.0, 1.3).notComputedReason.empty());
}

TEST(ValveGasLoadingAnalysis, GasSpringMatchesHandCalculation) {
    const ValveGasLoadingResult r = ValveGasLoadingAnalysis::analyze(flutterValve(), 1.3);
    // Worked by hand: A = π(0.04² − 0.02²) = 3.76991e-3 m²; V = π/4·0.1²·0.1·0.1 = 7.85398e-5 m³;
    // k_g = 1.3·1e6·A²/V = 235242 N/m; f = √((1e4 + k_g)/0.01)/2π = 788.166 Hz, +395.22 %.
    EXPECT_NEAR(r.aSeatM2, 3.769911e-3, 1e-9);
    EXPECT_NEAR(r.kGasNm, 235242.46, 0.01);
    EXPECT_NEAR(r.gasStiffnessRatio, 23.524246, 1e-6);
    EXPECT_NEAR(r.fNatGasHz, 788.16648, 1e-5);
    EXPECT_NEAR(r.freqShiftUpPct, 395.2196, 1e-4);
    EXPECT_TRUE(r.hasData());

    // A clearance of 1 % is raised to 3 % here.
    model::CompressorParams p = flutterValve();
    p.heClearance = 0.01;
    const double atOnePercent = ValveGasLoadingAnalysis::analyze(p, 1.3).vClearanceM3;
    p.heClearance = 0.03;
    EXPECT_EQ(ValveGasLoadingAnalysis::analyze(p, 1.3).vClearanceM3, atOnePercent);

    EXPECT_EQ(ValveGasLoadingAnalysis::analyze(flutterValve(), 1.0), ValveGasLoadingResult{});
    EXPECT_TRUE(r.notComputedReason.empty());
}

TEST(ValveGasLoadingAnalysis, NoSeatOuterDiameterIsNotComputedRatherThanTheBore) {
    // The 100 mm bore in place of the 80 mm seat annulus once gave k_g over four times
    // too large; without the seat only the spring-alone frequency is known.
    model::CompressorParams p = flutterValve();
    p.seatOuterDiameter = 0.0;
    const ValveGasLoadingResult r = ValveGasLoadingAnalysis::analyze(p, 1.3);
    EXPECT_FALSE(r.hasData());
    EXPECT_EQ(r.notComputedReason, "not computed — enter the seat outer diameter");
    EXPECT_EQ(r.kGasNm, 0.0);
    EXPECT_EQ(r.fNatGasHz, 0.0);
    EXPECT_EQ(r.freqShiftUpPct, 0.0);
    EXPECT_NEAR(r.fNatVacHz, 159.15494, 1e-5);  // √(1e4/0.01)/2π
}

TEST(ClearanceGasSpring, BothSectionsReadOneStiffness) {
    // Worked by hand for the 80/40 mm seat (A = 3.769911e-3 m²) at 10 bar: k_g = n·1e6·A²/V with
    // V = 7.85398e-4 m³ swept × max(clearance, 3 %). The flutter section's k_g is read back from its
    // f_n with gas and effective mass; it once clamped n to 1.05…2.0 and floored the clearance at 2 %.
    struct Case {
        const char* name;
        double exponent;
        double clearance;
        double kGasNm;  // hand value, tolerance 0.01 N/m
    };
    const std::array<Case, 4> cases{{
        {"10 % clearance", 1.3, 0.10, 235242.46},
        {"1 % clearance is worked at the 3 % floor", 1.3, 0.01, 784141.53},
        {"exponent above the old flutter clamp", 2.4, 0.01, 1447645.89},
        {"exponent below the old flutter clamp", 1.02, 0.10, 184574.85},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = flutterValve();
        p.heClearance = c.clearance;
        const ClearanceGasSpring spring = clearanceGasSpring(p, c.exponent);
        EXPECT_NEAR(spring.stiffnessNm, c.kGasNm, 0.01);
        EXPECT_EQ(ValveGasLoadingAnalysis::analyze(p, c.exponent).kGasNm, spring.stiffnessNm);

        const ValveFlutterStabilityResult f = ValveFlutterStability::analyze(p, flowAt(600.0, 0.0), 10.0, c.exponent);
        const double omega = 2.0 * std::numbers::pi * f.fnWithGasHz;
        const double effectiveKg = p.ringMass * (1.0 + f.addedMassFraction);
        EXPECT_NEAR((omega * omega * effectiveKg - p.springK) / spring.stiffnessNm, 1.0, 1e-9);
    }
}

TEST(ClearanceGasSpring, OneRingAgainstTheCylinderVolumeAtSuctionOpening) {
    // Worked by hand on a four-ring valve of demo stage 1: seat 140/52.5 mm, A = 0.0132291 m²,
    // one ring's share 3.30726e-3 m²; bore 420 × stroke 160 mm, 12 % clearance V_c = 2.66005e-3 m³
    // re-expanded from 2.98 to 1.2 bar with n = 1.29: V = 5.38417e-3 m³;
    // k_gas = 1.29·1.2e5·(3.30726e-3)²/5.38417e-3 = 314.48 N/m, 0.39 of the 800 N/m spring.
    // Whole seat on the bare clearance gave 10184 N/m, 12.7 springs on one 10 g ring.
    model::CompressorParams p;
    p.valveType = ValveType::FlatRing;
    p.nRings = 4;
    p.seatOuterDiameter = 0.14;
    p.seatInnerDiameterM = 0.0525;
    p.boreDiameter = 0.42;
    p.stroke = 0.16;
    p.heClearance = 0.12;
    p.pSucGauge = 1.2;
    p.pDisGauge = 2.98;
    const ClearanceGasSpring spring = clearanceGasSpring(p, 1.29);
    EXPECT_NEAR(spring.seatAreaM2, 3.307263e-3, 1e-9);
    EXPECT_NEAR(spring.clearanceVolumeM3, 5.384165e-3, 1e-9);
    EXPECT_NEAR(spring.stiffnessNm, 314.478, 0.01);

    // A poppet lifts on its own seat, π/4·45² = 1.59043e-3 m², not on a share of the
    // ring seat left in the file: k_gas = 1.29·1.2e5·(1.59043e-3)²/5.38417e-3 = 72.72 N/m.
    {
        model::CompressorParams poppet = p;
        poppet.valveType = ValveType::Poppet;
        poppet.nPoppetsPerValve = 8;
        poppet.valveID = 0.045;
        const ClearanceGasSpring own = clearanceGasSpring(poppet, 1.29);
        EXPECT_NEAR(own.seatAreaM2, 1.590431e-3, 1e-9);
        EXPECT_NEAR(own.stiffnessNm, 72.72, 0.01);
    }

    // The elements that share one seat, per family.
    struct Case {
        ValveType type;
        std::int64_t rings, poppets, strips, elements;
    };
    const std::array<Case, 4> cases{{{ValveType::FlatRing, 0, 5, 5, 1},
                                     {ValveType::FlatRing, 3, 5, 5, 3},
                                     {ValveType::Poppet, 3, 12, 5, 12},
                                     {ValveType::Reed, 3, 12, 5, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(model::rawValue(c.type));
        p.valveType = c.type;
        p.nRings = c.rings;
        p.nPoppetsPerValve = c.poppets;
        p.nStrips = c.strips;
        EXPECT_EQ(elementsPerSeat(p), c.elements);
    }
}

TEST(ClearanceGasSpring, NotComputedWithoutSeatOrExponent) {
    model::CompressorParams p = flutterValve();
    EXPECT_EQ(clearanceGasSpring(p, 1.0).notComputedReason, kNoCompressionExponentReason);
    const ValveFlutterStabilityResult f = ValveFlutterStability::analyze(p, flowAt(1800.0, 0.0), 10.0, 1.0);
    EXPECT_EQ(f.notComputedReason, kNoCompressionExponentReason);
    EXPECT_EQ(f.reducedVelSuc, 0.0);
    p.seatOuterDiameter = 0.0;
    EXPECT_EQ(clearanceGasSpring(p, 1.3).notComputedReason, kNoSeatOuterDiameterReason);
    EXPECT_FALSE(clearanceGasSpring(p, 1.3).computed());
}

namespace {

ValveGasLoadingResult gasLoadingAt(double fNatGasHz) {
    ValveGasLoadingResult r;
    r.fNatGasHz = fNatGasHz;
    return r;
}

}  // namespace

TEST(FlutterFreqRatioAnalysis, HarmonicBandsAndRisk) {
    // 600 rpm: 10 Hz running frequency.
    struct Case {
        const char* name;
        double fnHz;
        std::array<bool, 3> resonant;
        std::int64_t risk;
    };
    const std::array<Case, 11> cases{{
        {"1× on the natural frequency", 10.0, {true, false, false}, 2},
        {"2× and 3× both on the band edges 0.8 and 1.2", 25.0, {false, true, true}, 2},
        {"2× just below 0.8, 3× inside", 25.01, {false, false, true}, 2},
        {"2× inside, 3× just above 1.2", 24.99, {false, true, false}, 2},
        {"1× exactly 0.8", 12.5, {true, false, false}, 2},
        {"1× just below 0.8 is a caution (2× at 1.6)", 12.52, {false, false, false}, 1},
        {"1× at 2.0 is a caution", 5.0, {false, false, false}, 1},
        {"1× just above 2.0", 4.99, {false, false, false}, 0},
        {"3× at 0.5 is a caution", 60.0, {false, false, false}, 1},
        {"3× just below 0.5", 60.1, {false, false, false}, 0},
        {"far from resonance", 2.0, {false, false, false}, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlutterFreqRatioResult r =
            FlutterFreqRatioAnalysis::analyze(flutterValve(), gasLoadingAt(c.fnHz));
        EXPECT_EQ(r.inResonance1, c.resonant[0]);
        EXPECT_EQ(r.inResonance2, c.resonant[1]);
        EXPECT_EQ(r.inResonance3, c.resonant[2]);
        EXPECT_EQ(r.riskLevel, c.risk);
    }
    // The margin to the band: none inside it (r1 = 1 and its edge r1 = 0.8); r1 = 0.5 is
    // min(0.7/1.2, 0.3/0.8) = 37.5 % away, r1 = 1.5 min(0.3/1.2, 0.7/0.8) = 25 %.
    for (const auto& [fnHz, marginPct] : {std::pair{10.0, 0.0}, std::pair{12.5, 0.0}, std::pair{20.0, 37.5}, std::pair{10.0 / 1.5, 25.0}}) {
        SCOPED_TRACE(fnHz);
        EXPECT_NEAR(FlutterFreqRatioAnalysis::analyze(flutterValve(), gasLoadingAt(fnHz)).marginToResonancePct,
                    marginPct, 1e-9);
    }
    EXPECT_EQ(FlutterFreqRatioAnalysis::analyze(flutterValve(), ValveGasLoadingResult{}), FlutterFreqRatioResult{});
}

TEST(RingPlateFreqAnalysis, ClampedPlateAndStripMatchHandCalculation) {
    model::CompressorParams p = flutterValve();
    p.ringOuterDiametersM = {0.1};
    p.ringInnerDiametersM = {0.08};
    p.ringThickness = 0.003;
    p.nRings = 3;
    const RingPlateFreqResult r = RingPlateFreqAnalysis::analyze(p);
    // Worked by hand: a = 45 mm; D = 4.1e9·0.003³/(12(1 − 0.38²)) = 10.7819 N·m;
    // f = 1.62567·√(D/(1300·0.003·0.045⁴)) = 1334.82 Hz; strip s = 2π·0.045/3,
    // f = √(4.1e9/3900)·0.003/s² = 346.289 Hz.
    EXPECT_DOUBLE_EQ(r.rEffM, 0.045);
    EXPECT_NEAR(r.dPlateNm, 10.781907, 1e-6);
    EXPECT_NEAR(r.fNaturalHz, 1334.8244, 1e-4);
    EXPECT_NEAR(r.fFrenkelHz, 346.2889, 1e-4);
    EXPECT_NEAR(r.ratio, 133.48244, 1e-5);
    EXPECT_EQ(r.riskLevel, 0);

    // Risk 2 below a ratio of 3, 1 below 5: the speed sets the ratio either side of each limit.
    struct Case {
        double ratio;
        std::int64_t risk;
    };
    const std::array<Case, 4> cases{{{2.999, 2}, {3.001, 1}, {4.999, 1}, {5.001, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        model::CompressorParams atSpeed = p;
        atSpeed.rpm = 60.0 * r.fNaturalHz / c.ratio;
        const RingPlateFreqResult e = RingPlateFreqAnalysis::analyze(atSpeed);
        EXPECT_NEAR(e.ratio, c.ratio, 1e-9);
        EXPECT_EQ(e.riskLevel, c.risk);
        EXPECT_EQ(e.flutterRisk, c.risk == 2);
    }

    // No ring diameters: the valve's outer diameter, never the larger bore; the plate
    // frequency goes with 1/a², (45/75)² of the one above. No speed: ratio 0 and high risk.
    p.ringOuterDiametersM.clear();
    p.rpm = 0.0;
    p.valveOD = 0.15;
    p.boreDiameter = 0.42;
    const RingPlateFreqResult valve = RingPlateFreqAnalysis::analyze(p);
    EXPECT_EQ(valve.rEffM, 0.075);
    EXPECT_NEAR(valve.fNaturalHz, 1334.8244 * 0.36, 1e-3);
    EXPECT_EQ(valve.ratio, 0.0);
    EXPECT_TRUE(valve.flutterRisk);
    EXPECT_EQ(valve.riskLevel, 2);

    // No valve diameter either: not computed.
    p.valveOD = 0.0;
    EXPECT_EQ(RingPlateFreqAnalysis::analyze(p), RingPlateFreqResult{});
}

TEST(HelmholtzResonAnalysis, CavityFrequencyMatchesHandCalculation) {
    model::CompressorParams p = flutterValve();
    p.ringThickness = 0.003;
    const HelmholtzResonResult r = HelmholtzResonAnalysis::analyze(p, 340.0);
    // Worked by hand: A = π/4·0.1², V = 0.1·A·0.1, L = 5 mm + 0.85·0.05 m = 0.0475 m;
    // f = 340/2π·√(A/(V·L)) = 2482.86 Hz.
    EXPECT_NEAR(r.lEffM, 0.0475, 1e-15);
    EXPECT_NEAR(r.fHelmholtzHz, 2482.860, 1e-3);
    EXPECT_EQ(r.riskLevel, 0);

    EXPECT_EQ(HelmholtzResonAnalysis::analyze(p, 10.0), HelmholtzResonResult{});
    p.heClearance = 0.0;
    EXPECT_EQ(HelmholtzResonAnalysis::analyze(p, 340.0), HelmholtzResonResult{});
}

TEST(HelmholtzResonAnalysis, FirstHarmonicAtTheHighestLevelIsReported) {
    // The speed is chosen so that f_H / f_exc takes the value r1; r2 = r1/2, r3 = r1/3.
    struct Case {
        const char* name;
        double r1;
        std::int64_t harmonic;
        std::int64_t risk;
    };
    const std::array<Case, 13> cases{{
        {"levels 2, 0, 0", 1.0, 1, 2},
        {"levels 1, 0, 0", 1.25, 1, 1},
        {"detuning just inside 0.15 above", 1.149, 1, 2},
        {"detuning just beyond 0.15 above", 1.151, 1, 1},
        {"detuning just inside 0.15 below", 0.851, 1, 2},
        {"detuning just beyond 0.15 below", 0.849, 1, 1},
        {"detuning just inside 0.3 above", 1.299, 1, 1},
        {"detuning just beyond 0.3 above", 1.301, 0, 0},
        {"detuning just inside 0.3 below", 0.701, 1, 1},
        {"detuning just beyond 0.3 below", 0.699, 0, 0},
        {"levels 0, 2, 0", 2.0, 2, 2},
        {"levels 0, 2, 1", 2.3, 2, 2},
        {"levels 0, 0, 2", 3.0, 3, 2},
    }};
    model::CompressorParams p = flutterValve();
    p.ringThickness = 0.003;
    const double fH = HelmholtzResonAnalysis::analyze(p, 340.0).fHelmholtzHz;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.rpm = 60.0 * fH / c.r1;
        const HelmholtzResonResult r = HelmholtzResonAnalysis::analyze(p, 340.0);
        EXPECT_EQ(r.resonantHarm, c.harmonic);
        EXPECT_EQ(r.riskLevel, c.risk);
        EXPECT_EQ(r.inResonance, c.risk == 2);
    }
}
