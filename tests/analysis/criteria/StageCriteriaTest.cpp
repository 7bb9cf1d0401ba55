/*
 * Checks four per-stage criteria against hand-worked numbers: pressure pulsation, discharge
 * temperature margin, condensate dropout and rod load reversal. Each test fills in the few inputs
 * its criterion reads, calls the static analyze and compares the returned record, so no state
 * passes from one test to the next. Band limits are probed exactly at the limit and just beside
 * it, because the side on which equality falls is part of the result. Unusable input is mostly
 * compared with a default-built record, which fails as soon as a single field is filled in. The
 * rod load tests get their input from two small builders rather than from a simulated cycle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/RodLoadReversalAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;
using model::RingMaterial;

namespace {

// Point i stands at i degrees and carries a gas force of 1000·(i + 1) N and an inertia force of
// −500·(i + 1) N, so a force read back names the point it came from: 3 kN of gas force is index 2.
// The reversal flag, angle and combined load are set as given and not derived from the forces, so
// a caller can make them disagree with the curve.
RodLoadResult curve(const std::vector<double>& fTotalN, double reversalAngleDeg, double combinedN) {
    RodLoadResult r;
    for (std::size_t i = 0; i < fTotalN.size(); ++i) {
        RodLoadPoint p;
        p.thetaDeg = static_cast<double>(i);
        p.fTotal = fTotalN[i];
        p.fGas = 1000.0 * static_cast<double>(i + 1);
        p.fInertia = -500.0 * static_cast<double>(i + 1);
        r.points.push_back(p);
    }
    r.hasReversal = true;
    r.reversalAngle = reversalAngleDeg;
    r.combinedLoad = combinedN;
    return r;
}

model::CompressorParams rodStage() {
    model::CompressorParams p;
    p.boreDiameter = 0.1;
    p.ceRodDiameter = 0.02;
    return p;
}

}  // namespace

TEST(PulsationSeverityAnalysis, PulsationMatchesHandCalculation) {
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    p.pipeDiameterM = 0.1;
    p.rpm = 600.0;
    p.stroke = 0.1;
    p.pSucGauge = 26.0;
    const PulsationSeverityResult r = PulsationSeverityAnalysis::analyze(p, 20.0, 400.0);
    // Worked by hand: area ratio 4, piston peak 10·π·0.1 = 3.14159 m/s; ΔP = 20·400·4·3.14159
    // = 100531 Pa = 3.8666 % of 26 bar against the limit 7 − 4·9/18 = 5.0 %; mean pipe velocity 4 m/s.
    EXPECT_NEAR(r.deltaPPulsePa, 100530.96, 0.01);
    EXPECT_NEAR(r.pulsationRatioPct, 3.866576, 1e-6);
    EXPECT_DOUBLE_EQ(r.api618LimitPct, 5.0);
    // The margin is limit less ratio in percentage points, 5.0 − 3.866576, not a quotient.
    EXPECT_NEAR(r.api618Margin, 1.133424, 1e-6);
    // The piston's 0.1 m stroke at 10 strokes a second, times the area ratio of 4. One filling per
    // revolution is counted, not two.
    EXPECT_NEAR(r.vMeanMs, 4.0, 1e-12);
    // Rotational frequency times pipe diameter over mean velocity: 10·0.1/4 = 0.25.
    EXPECT_NEAR(r.strouhalSr, 0.25, 1e-12);
    EXPECT_TRUE(r.hasData());

    // At 10 rpm the whole record stays at its defaults, although every other input is still
    // usable.
    p.rpm = 10.0;
    EXPECT_EQ(PulsationSeverityAnalysis::analyze(p, 20.0, 400.0), PulsationSeverityResult{});
}

TEST(PulsationSeverityAnalysis, Api618LimitOverLinePressure) {
    struct Case {
        double bar;
        double limitPct;
    };
    // The limit is flat at 7 % up to 17 bar, falls by 4 points over the next 18 bar and is flat at
    // 3 % from 35 bar. At 34.1 bar that is 7 − 4·17.1/18 = 3.2 %. The rows at 17.9 and 34.1 bar
    // would expose a slope anchored at the wrong end.
    const std::array<Case, 7> cases{
        {{10.0, 7.0}, {17.0, 7.0}, {17.9, 6.8}, {26.0, 5.0}, {34.1, 3.2}, {35.0, 3.0}, {50.0, 3.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        EXPECT_NEAR(PulsationSeverityAnalysis::api618LimitPct(c.bar), c.limitPct, 1e-12);
    }
}

TEST(DischargeTempMarginAnalysis, MarginAgainstTheMaterialLimit) {
    struct Case {
        const char* name;
        RingMaterial material;
        double tPolyC;
        const char* materialName;
        double marginK;
        std::int64_t alert;
    };
    // The margins imply limits of 100 °C for nylon, 240 °C for PEEK, 250 °C for PEEK-CF and 400 °C
    // for steel. A margin of zero or less is alert 2, one below 30 K is alert 1, and exactly 30 K
    // is already clear.
    const std::array<Case, 8> cases{{
        {"nylon at 80 °C is within 30 K", RingMaterial::Nylon, 80.0, "Nylon/PA", 20.0, 1},
        {"PEEK above its limit", RingMaterial::Peek, 250.0, "PEEK", -10.0, 2},
        {"PEEK exactly at its limit", RingMaterial::Peek, 240.0, "PEEK", 0.0, 2},
        {"PEEK just below its limit", RingMaterial::Peek, 239.9, "PEEK", 0.1, 1},
        {"nylon exactly 30 K below", RingMaterial::Nylon, 70.0, "Nylon/PA", 30.0, 0},
        {"nylon just inside 30 K", RingMaterial::Nylon, 70.1, "Nylon/PA", 29.9, 1},
        {"PEEK-CF with room", RingMaterial::PeekCF, 150.0, "PEEK-CF", 100.0, 0},
        {"steel", RingMaterial::Steel, 300.0, "Steel", 100.0, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second temperature is 10 K below the first, so the corrected margin is always 10 K
        // larger. The alert follows the first one: PEEK at 240 °C keeps alert 2 although its
        // corrected margin is +10 K.
        const DischargeTempMarginResult r =
            DischargeTempMarginAnalysis::analyze(c.material, c.tPolyC + 273.15, c.tPolyC + 263.15);
        EXPECT_EQ(r.materialName, c.materialName);
        EXPECT_NEAR(r.marginK, c.marginK, 1e-9);
        EXPECT_NEAR(r.marginCorrectedK, c.marginK + 10.0, 1e-9);
        EXPECT_EQ(r.alertLevel, c.alert);
    }
    // Worked by hand: PEEK at 131.5 °C keeps 100 − 50·108.5/217 = 75 % of its strength.
    EXPECT_NEAR(DischargeTempMarginAnalysis::analyze(RingMaterial::Peek, 404.65, 404.65).strengthRetentionPct, 75.0,
                1e-9);
    // A first temperature of 200 K empties the record, even with 300 K as the second.
    EXPECT_EQ(DischargeTempMarginAnalysis::analyze(RingMaterial::Peek, 200.0, 300.0), DischargeTempMarginResult{});
}

TEST(CondensateDropoutAnalysis, SuperheatBandsAtTheirBoundaries) {
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.gasDewPointSucC = 20.0;
    // 303.15 K − 273.15 is exactly 30 °C: superheat exactly 10 K.
    CondensateDropoutResult r = CondensateDropoutAnalysis::analyze(p, 303.15);
    EXPECT_EQ(r.superheatMarginK, 10.0);
    EXPECT_EQ(r.riskLevel, 1);
    EXPECT_FALSE(r.dropoutRisk);
    // The shortfall is counted from a 30 K superheat target: 30 − 10 = 20 K here, 0 at 30 K, and
    // 30 + 5 = 35 K when the gas is 5 K below its dew point.
    EXPECT_EQ(r.tSafetyNeededK, 20.0);
    // Worked by hand: 10·4200/293.15² = 0.488731 bar/K.
    EXPECT_NEAR(r.ccDpDtBarK, 0.4887306, 1e-7);

    p.gasDewPointSucC = 20.1;  // 9.9 K
    r = CondensateDropoutAnalysis::analyze(p, 303.15);
    EXPECT_EQ(r.riskLevel, 2);
    EXPECT_TRUE(r.dropoutRisk);

    p.gasDewPointSucC = 20.0;  // exactly 30 K: 323.15 K − 273.15 is exactly 50 °C
    EXPECT_EQ(CondensateDropoutAnalysis::analyze(p, 323.15).riskLevel, 0);
    EXPECT_EQ(CondensateDropoutAnalysis::analyze(p, 323.15).tSafetyNeededK, 0.0);
    p.gasDewPointSucC = 20.1;  // 29.9 K
    EXPECT_EQ(CondensateDropoutAnalysis::analyze(p, 323.15).riskLevel, 1);
    p.gasDewPointSucC = 20.0;

    p.gasDewPointSucC = 35.0;  // 5 K below the dew point
    r = CondensateDropoutAnalysis::analyze(p, 303.15);
    EXPECT_NEAR(r.liquidFracEstPct, 0.05, 1e-12);
    EXPECT_NEAR(r.tSafetyNeededK, 35.0, 1e-12);

    p.gasDewPointSucC = 0.0;
    EXPECT_EQ(CondensateDropoutAnalysis::analyze(p, 303.15).riskLevel, 0);
}

TEST(CondensateDropoutAnalysis, NoDewPointGivesAnEmptyRecordWithoutData) {
    model::CompressorParams p;
    // A value other than the −999 default shows that "no dew point" is a range and not one exact
    // number. The entered value is still returned in the record.
    p.gasDewPointSucC = -900.0;
    const CondensateDropoutResult r = CondensateDropoutAnalysis::analyze(p, 400.0);
    EXPECT_EQ(r, CondensateDropoutResult{.tDewPointC = -900.0});
    EXPECT_FALSE(r.hasData());
    p.gasDewPointSucC = -999.0;  // the default
    EXPECT_FALSE(CondensateDropoutAnalysis::analyze(p, 400.0).hasData());
}

TEST(RodLoadReversalAnalysis, ReversalSideSeverityAndForcesAtTheReversal) {
    // Three tension points, two compression: compression is the reversal side.
    const RodLoadReversalResult r =
        RodLoadReversalAnalysis::analyze(curve({100.0, 50.0, -20.0, -30.0, 80.0}, 2.0, 130.0), rodStage());
    EXPECT_EQ(r.reversalAngleDeg, 2.0);
    // Two compression points, one degree apart, count as 2°.
    EXPECT_EQ(r.reversalDurationDeg, 2.0);
    EXPECT_NEAR(r.peakReversalKN, 0.03, 1e-15);
    EXPECT_NEAR(r.reversalSeverityPct, 30.0 / 130.0 * 100.0, 1e-12);
    EXPECT_TRUE(r.api618ReversalPass);
    EXPECT_EQ(r.api618MinPct, 3.0);
    // Point 2 carries a gas force of 3 kN: 3000/(π/4·(0.1² − 0.02²))/1e5 = 3.97887 bar.
    EXPECT_NEAR(r.fGasAtReversalKN, 3.0, 1e-12);
    EXPECT_NEAR(r.fInertiaAtReversalKN, -1.5, 1e-12);
    EXPECT_NEAR(r.deltaPAtReversalBar, 3.978874, 1e-6);
    EXPECT_TRUE(r.hasReversal());
}

TEST(RodLoadReversalAnalysis, TiesAnglesBeyondTheCurveAndWeakReversals) {
    // Equal tension and compression counts: compression is the reversal side.
    const RodLoadReversalResult tie =
        RodLoadReversalAnalysis::analyze(curve({10.0, -10.0, 20.0, -40.0}, 1.0, 60.0), rodStage());
    // Choosing the tension side would give 0.02 kN from the 20 N point, so this value settles the
    // tie.
    EXPECT_NEAR(tie.peakReversalKN, 0.04, 1e-15);
    // A reversal angle beyond the last point reads the last point.
    const RodLoadReversalResult beyond =
        RodLoadReversalAnalysis::analyze(curve({10.0, -10.0, 20.0, -40.0}, 99.0, 60.0), rodStage());
    EXPECT_NEAR(beyond.fGasAtReversalKN, 4.0, 1e-12);
    // Converting infinity to an integer is undefined in C++, so the angle has to be bounded before
    // it becomes an index.
    const RodLoadReversalResult infinite = RodLoadReversalAnalysis::analyze(
        curve({10.0, -10.0, 20.0, -40.0}, std::numeric_limits<double>::infinity(), 60.0), rodStage());
    EXPECT_NEAR(infinite.fGasAtReversalKN, 4.0, 1e-12);
    // Exactly 3 % of the combined load passes; 2.99 % does not.
    EXPECT_TRUE(RodLoadReversalAnalysis::analyze(curve({100.0, -3.0}, 1.0, 100.0), rodStage()).api618ReversalPass);
    // The combined load is passed as 100 N although the points span 103 N. The severity uses the
    // passed value: 3/103 = 2.9 % would fail the row above.
    EXPECT_FALSE(RodLoadReversalAnalysis::analyze(curve({100.0, -2.99}, 1.0, 100.0), rodStage()).api618ReversalPass);
    // 2 % of the combined load is too little.
    const RodLoadReversalResult weak =
        RodLoadReversalAnalysis::analyze(curve({100.0, 100.0, -2.0}, 2.0, 102.0), rodStage());
    EXPECT_FALSE(weak.api618ReversalPass);
    // 2/102 = 1.96 %, about one point short of the 3 % minimum; only the sign is checked.
    EXPECT_LT(weak.reversalMarginPct, 0.0);
    // A rod as thick as the bore leaves no annulus: the full bore area is used.
    model::CompressorParams thickRod = rodStage();
    thickRod.ceRodDiameter = 0.1;
    // Bore² − rod² is zero here and would divide the gas force by nothing. On the full bore, 1000
    // N over 7.854e-3 m² is 1.273 bar.
    EXPECT_NEAR(RodLoadReversalAnalysis::analyze(curve({1.0, -1.0}, 0.0, 2.0), thickRod).deltaPAtReversalBar,
                1000.0 / (std::numbers::pi / 4.0 * 0.01) / 1e5, 1e-12);
}

TEST(RodLoadReversalAnalysis, NoReversalGivesTheFixedMinimumOnly) {
    RodLoadResult none = curve({10.0, 20.0}, 0.0, 20.0);
    // The builder sets the flag whatever the forces are, so it is cleared by hand for this curve
    // without compression.
    none.hasReversal = false;
    EXPECT_EQ(RodLoadReversalAnalysis::analyze(none, rodStage()), RodLoadReversalResult{.api618MinPct = 3.0});
    EXPECT_EQ(RodLoadReversalAnalysis::analyze(RodLoadResult{}, rodStage()),
              RodLoadReversalResult{.api618MinPct = 3.0});
}

TEST(StageCriteria, NonFiniteInputsGiveCompleteRecords) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals nothing, not even itself, so a NaN carried into the record would break this
    // comparison.
    EXPECT_EQ(DischargeTempMarginAnalysis::analyze(RingMaterial::Peek, nan, nan), DischargeTempMarginResult{});
    // A reversal angle that is not a number reads the first point.
    const RodLoadReversalResult r =
        RodLoadReversalAnalysis::analyze(curve({10.0, -10.0, 20.0, -40.0}, nan, 60.0), rodStage());
    // 1 kN is the gas force of index 0.
    EXPECT_NEAR(r.fGasAtReversalKN, 1.0, 1e-12);
    model::CompressorParams p;
    p.gasDewPointSucC = 20.0;
    // Whether there is data depends on the dew point, not on the gas temperature being a number.
    EXPECT_TRUE(CondensateDropoutAnalysis::analyze(p, nan).hasData());
}
