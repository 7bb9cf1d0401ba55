// Health score: six clamped sub-scores, the life estimate and the low-ΔP loss factor.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/analysis/HealthScoreComputation.h"
#include "support/Numbers.h"

namespace hlm::analysis {
namespace {

using model::RingMaterial;
using model::ValveSubtype;
using model::ValveType;
using physics::FlowResult;
using physics::ODEResult;

using hlm::test::kNaN;

// A ring-valve stage at 5 → 20 bar (ratio 4) with no losses, velocities or impacts:
// every sub-score is 20 unless a case changes something.
struct Inputs {
    // Loss and power figures sit here. With powerHE at 100 kW and no capacity, a loss entered in
    // kW reads directly as a percentage: vlSucHE = 10 gives a loss share of 0.1.
    FlowResult flow;
    model::CompressorParams params;
    ODEResult suc, dis;
    // Empty means that no crank-end run exists, and the score then rests on the head-end runs
    // alone. Setting either one lets it compete for the worst bounce and impact.
    std::optional<ODEResult> ceSuc, ceDis;
    double k = 1.4;
    double z = 1.0;
    // The 4-DOF flutter index, which counts only for valve types judged by that model. Poppets,
    // mushroom discs, reeds and feathers take flutter from the motion runs instead.
    double fourDOF = 0.0;

    // The gauge pressures are divided as they stand, 20 / 5 = 4, with no atmospheric pressure
    // added. The expected limits and loss shares below depend on that ratio, so changing these
    // defaults shifts the cases that do not set their own pressures.
    Inputs() {
        params.pSucGauge = 5.0;
        params.pDisGauge = 20.0;
        params.valveType = ValveType::FlatRing;
        params.valveSubtype = ValveSubtype::Single;
        flow.powerHE = 100.0;
    }
    // Evaluates the fields as they are at the time of the call and keeps no result, so a test can
    // change one input and call again to see the new score.
    HealthScoreComputation compute() const {
        return computeHealthScore(flow, params, suc, dis, ceSuc, ceDis, k, z, fourDOF);
    }
};

// Fills just the three motion figures the cases vary and leaves the rest of the result at its
// defaults. The arguments are all doubles, so a swapped order compiles silently: bounce, flutter,
// then impact in m/s.
ODEResult motion(double bounceRisk, double flutterRisk, double maxImpactMs) {
    ODEResult r;
    r.bounceRisk = bounceRisk;
    r.flutterRisk = flutterRisk;
    r.maxImpactVelocity = maxImpactMs;
    return r;
}

// Six sub-scores of 20 make the 120. The loss score also exercises its upper clamp: a zero loss at
// ratio 4 gives 0.2 / 0.19 · 20 = 21.05 before it is cut to 20. The life is its 25000 h cap, since
// there is no impact to wear the valve.
TEST(HealthScore, IdealRunScoresFullMarks) {
    const HealthScoreComputation c = Inputs{}.compute();
    EXPECT_EQ(c.health.total(), 120.0);
    EXPECT_EQ(c.health.grade(), "Excellent");
    EXPECT_EQ(c.health.estimatedLifeHours, 25000.0);
    EXPECT_EQ(c.worstImpactVelocityMs, 0.0);
    EXPECT_DOUBLE_EQ(c.impactLimitMs, 3.5);  // (1 + 2.5·min(4/3, 1))·1.0
}

// Between the limit and twice the limit the score is 20 · (2 − q), with q the larger velocity
// ratio: 3117 / 2078 = 1.5 gives 10. Below q = 1 and above q = 2 it is clamped.
TEST(HealthScore, VelocityScoreFallsFromTwentyAtTheLimitToZeroAtTwice) {
    // API 618 limits 2078 (suction) and 2743 m/min (discharge); the larger ratio decides.
    struct Case {
        const char* name;
        double velSuc, velDis, score;
    };
    // NaN is tried on each side because a maximum built on comparisons can drop a NaN in one
    // argument position and keep it in the other. Either way the score has to be 0, so that an
    // undefined velocity cannot pass for a good one.
    const Case cases[] = {
        {"both exactly at the limit", 2078.0, 2743.0, 20.0},
        {"suction at 1.5 times", 3117.0, 0.0, 10.0},
        {"discharge at 1.5 times", 0.0, 4114.5, 10.0},
        {"twice the limit", 4156.0, 0.0, 0.0},
        {"beyond twice is clamped", 9000.0, 9000.0, 0.0},
        {"NaN suction velocity", kNaN, 0.0, 0.0},
        {"NaN discharge velocity", 0.0, kNaN, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh inputs for each case, so nothing set by an earlier row carries over.
        Inputs in;
        in.flow.api618VelSuc = c.velSuc;
        in.flow.api618VelDis = c.velDis;
        EXPECT_NEAR(in.compute().health.velScore, c.score, 1e-12);
    }
}

// The score is linear in the loss share f: at ratio 4, f = 0.1 gives (0.2 − 0.1) / 0.19 · 20 =
// 10.526. At f = 0.01 numerator and denominator are equal, hence 20 whatever the ratio. At ratio 8
// the formula would give L = 0.1, so the floor of 0.2 takes over.
TEST(HealthScore, LossScoreAgainstTheAllowedLossShare) {
    // Worked by hand. Reference power 100 kW unless the isentropic power is larger.
    // Allowed share L = max(0.4 − 0.2·ln r / ln 4, 0.2); score = (L − f)/(L − 0.01)·20.
    struct Case {
        const char* name;
        double pSuc, pDis, lossKW;
        ValveSubtype subtype;
        // Capacity in m³/min and power in kW feed the two candidates for the reference power. Zero
        // capacity leaves the entered power to decide, and zero power leaves the isentropic one.
        double capacity, power;
        double score;
    };
    // In the last row the loss is only 0.5 % of 100 kW, which would score 20 if the NaN isentropic
    // power were passed over in favour of the entered power. The expected 0 makes sure that the
    // NaN reaches the score.
    const Case cases[] = {
        {"1 % loss scores 20 at any ratio", 5.0, 40.0, 1.0, ValveSubtype::Single, 0.0, 100.0, 20.0},
        {"10 % at ratio 4: L = 0.2", 5.0, 20.0, 10.0, ValveSubtype::Single, 0.0, 100.0, 10.526315789473683},
        {"10 % at ratio 8 stays at L = 0.2", 5.0, 40.0, 10.0, ValveSubtype::Single, 0.0, 100.0, 10.526315789473683},
        {"10 % at ratio 1: L = 0.4", 5.0, 5.0, 10.0, ValveSubtype::Single, 0.0, 100.0, 15.384615384615385},
        {"loss above the allowed share", 5.0, 20.0, 30.0, ValveSubtype::Single, 0.0, 100.0, 0.0},
        // Radiused ring at Δp 3 bar: factor 1.04 on f = 0.1; r = 1.6, L = 0.332193.
        {"radiused ring loss factor", 5.0, 8.0, 10.0, ValveSubtype::RadiusedRing, 0.0, 100.0, 14.164984615940899},
        // 60 m³/min at 1.013 bar, 0 °C → 0.2026 m³/s at 5 bar; k 1.4, z 1, ratio 4:
        // Pis = 3.5·5e5·0.2026·(4^(0.4/1.4) − 1) = 172.309 kW, so f = 0.1.
        {"isentropic power as reference", 5.0, 20.0, 17.2309275213505, ValveSubtype::Single, 60.0, 0.0,
         10.526315789473683},
        {"NaN capacity scores 0, not 20", 5.0, 20.0, 0.5, ValveSubtype::Single, kNaN, 100.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.params.pSucGauge = c.pSuc;
        in.params.pDisGauge = c.pDis;
        in.params.valveSubtype = c.subtype;
        // Only the head-end suction loss is set; the other losses stay at zero, so this value is
        // the whole loss.
        in.flow.vlSucHE = c.lossKW;
        in.flow.capHE = c.capacity;
        in.flow.powerHE = c.power;
        EXPECT_NEAR(in.compute().health.lossScore, c.score, 1e-6);
    }
}

// The bounce score is 20 · (1 − worst risk), so a risk of 0.75 leaves 5. Bounce and impact each
// look for their own worst run, which need not be the same one: in the first case bounce comes
// from discharge and impact from suction.
TEST(HealthScore, BounceAndImpactTakeTheWorstOfThePresentRuns) {
    // Ratio 4: impact limit 3.5 m/s for rings, ×1.5 for plates, ×0.8 for steel poppets.
    // Impact score 20 up to half the limit, then 40·(1 − q). Worked by hand.
    struct Case {
        const char* name;
        ValveType type;
        RingMaterial material;
        ODEResult suc, dis;
        std::optional<ODEResult> ceSuc, ceDis;
        double bounceScore, impactLimit, worstImpact, impactScore;
    };
    // Several impacts are chosen at 0.75 of their limit, where 40 · (1 − 0.75) = 10: 2.625 / 3.5,
    // 3.9375 / 5.25, 2.1 / 2.8 and 3.675 / 4.9. A wrong allowance therefore shows in the score as
    // well as in the limit. The PEEK ring keeps 3.5 m/s while the PEEK poppet gets 3.5 · 1.4 =
    // 4.9, so the material factor belongs to the poppet and not to the ring.
    const Case cases[] = {
        {"head end only", ValveType::FlatRing, RingMaterial::Peek, motion(0.25, 0, 1.75), motion(0.5, 0, 1.0),
         std::nullopt, std::nullopt, 10.0, 3.5, 1.75, 20.0},
        {"crank-end runs count when present", ValveType::FlatRing, RingMaterial::Peek, motion(0.25, 0, 1.0),
         motion(0.5, 0, 1.0), motion(0.75, 0, 2.625), motion(0.1, 0, 0.0), 5.0, 3.5, 2.625, 10.0},
        {"full bounce risk, impact at the limit", ValveType::FlatRing, RingMaterial::Peek, motion(1.0, 0, 3.5),
         motion(0, 0, 0), std::nullopt, std::nullopt, 0.0, 3.5, 3.5, 0.0},
        {"plate allowance", ValveType::Plate, RingMaterial::Peek, motion(0, 0, 3.9375), motion(0, 0, 0),
         std::nullopt, std::nullopt, 20.0, 5.25, 3.9375, 10.0},
        {"steel poppet allowance", ValveType::Poppet, RingMaterial::Steel, motion(0, 0, 2.1), motion(0, 0, 0),
         std::nullopt, std::nullopt, 20.0, 2.8, 2.1, 10.0},
        {"PEEK poppet allowance", ValveType::Poppet, RingMaterial::Peek, motion(0, 0, 3.675), motion(0, 0, 0),
         std::nullopt, std::nullopt, 20.0, 4.9, 3.675, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.params.valveType = c.type;
        in.params.ringMaterial = c.material;
        in.suc = c.suc;
        in.dis = c.dis;
        in.ceSuc = c.ceSuc;
        in.ceDis = c.ceDis;
        const HealthScoreComputation h = in.compute();
        EXPECT_NEAR(h.health.bounceScore, c.bounceScore, 1e-12);
        EXPECT_NEAR(h.impactLimitMs, c.impactLimit, 1e-12);
        // Compared exactly, because the worst velocity is picked from the runs and not calculated.
        EXPECT_EQ(h.worstImpactVelocityMs, c.worstImpact);
        EXPECT_NEAR(h.health.impactScore, c.impactScore, 1e-9);
    }
}

// The limit is 1 + 2.5 · min(ratio / 3, 1), so it stops growing at ratio 3. Here 1.6875 / 2.25 =
// 0.75 gives the score of 10.
TEST(HealthScore, ImpactLimitAtLowRatioAndItsFloor) {
    Inputs in;
    in.params.pSucGauge = 10.0;
    in.params.pDisGauge = 15.0;  // ratio 1.5: limit 1 + 2.5·0.5 = 2.25 m/s
    in.suc = motion(0, 0, 1.6875);
    EXPECT_DOUBLE_EQ(in.compute().impactLimitMs, 2.25);
    EXPECT_NEAR(in.compute().health.impactScore, 10.0, 1e-9);

    // A negative ratio drives the limit below 0.1 m/s: 0.1 is used instead.
    in.params.pDisGauge = -20.0;
    // The ratio is −20 / 10 = −2, so the reported limit is 1 − 2.5 · 2/3 = −0.67 m/s. It is
    // returned unfloored; the 0.1 m/s applies inside the score only, where 0.1 / 0.1 = 1 gives 0
    // and 0.05 / 0.1 = 0.5 still gives 20.
    in.suc = motion(0, 0, 0.1);
    EXPECT_LT(in.compute().impactLimitMs, 0.0);
    EXPECT_EQ(in.compute().health.impactScore, 0.0);
    in.suc = motion(0, 0, 0.05);
    EXPECT_EQ(in.compute().health.impactScore, 20.0);
}

// The score is 20 · (1 − risk), clamped to 0 and 20. Rows give the model that must be ignored a
// conflicting value where it matters, such as 0.7 for the reed's 4-DOF index, so a wrong choice of
// model changes the result.
TEST(HealthScore, FlutterIsGovernedByTheModelThatFitsTheValve) {
    struct Case {
        const char* name;
        ValveType type;
        double sucFlutter, disFlutter, fourDOF;
        double governing, score;
    };
    const Case cases[] = {
        {"ring with a quiet 4-DOF model ignores the motion runs", ValveType::FlatRing, 0.9, 0.8, 0.0, 0.0, 20.0},
        {"plate uses the 4-DOF index", ValveType::Plate, 0.0, 0.0, 0.25, 0.25, 15.0},
        {"channel uses the 4-DOF index", ValveType::Channel, 0.0, 0.0, 1.5, 1.5, 0.0},
        {"poppet uses its own runs", ValveType::Poppet, 0.3, 0.6, 0.9, 0.6, 8.0},
        {"mushroom disc uses its own runs", ValveType::MushroomDisc, 0.5, 0.1, 0.0, 0.5, 10.0},
        {"reed uses its own runs", ValveType::Reed, 0.0, 0.0, 0.7, 0.0, 20.0},
        {"feather uses its own runs", ValveType::Feather, 0.2, 0.0, 0.0, 0.2, 16.0},
        {"negative index scores 20", ValveType::FlatRing, 0.0, 0.0, -0.5, -0.5, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.params.valveType = c.type;
        in.suc = motion(0, c.sucFlutter, 0);
        in.dis = motion(0, c.disFlutter, 0);
        in.fourDOF = c.fourDOF;
        const HealthScoreComputation h = in.compute();
        // The governing risk is reported as it came, without clamping: 1.5 and −0.5 pass through,
        // and only the score is limited.
        EXPECT_EQ(h.governingFlutterRisk, c.governing);
        EXPECT_NEAR(h.health.flutterScore, c.score, 1e-12);
    }
}

// The score rises linearly from 5 at 1 bar to 20 at 5 bar: 5 + 15 · (dp − 1) / 4 gives 8.75 at 2
// bar and 12.5 at 3 bar. Valve type and subtype must both match, which is why a plate carrying a
// radiused ring subtype still scores 20.
TEST(HealthScore, SealingOfProfiledRingSeatsNeedsPressureDifference) {
    struct Case {
        const char* name;
        ValveType type;
        ValveSubtype subtype;
        double dpBar, score;
    };
    const Case cases[] = {
        {"radiused ring at 3 bar", ValveType::FlatRing, ValveSubtype::RadiusedRing, 3.0, 12.5},
        {"radiused ring at exactly 5 bar", ValveType::FlatRing, ValveSubtype::RadiusedRing, 5.0, 20.0},
        {"radiused ring up to 1 bar", ValveType::FlatRing, ValveSubtype::RadiusedRing, 0.5, 5.0},
        {"radiused ring without difference", ValveType::FlatRing, ValveSubtype::RadiusedRing, 0.0, 5.0},
        {"profiled tapered seat at 2 bar", ValveType::FlatRing, ValveSubtype::ProfiledTaperedSeat, 2.0, 8.75},
        {"ring segment with a profiled seat", ValveType::RingSegment, ValveSubtype::ProfiledTaperedSeat, 0.0, 5.0},
        {"multi-radiused ring seals fully", ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 0.0, 20.0},
        {"plate seals fully", ValveType::Plate, ValveSubtype::RadiusedRing, 0.0, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.params.valveType = c.type;
        in.params.valveSubtype = c.subtype;
        // The difference is added to the suction pressure, so the pressure ratio moves too and
        // other sub-scores may change. Only sealing is compared here.
        in.params.pDisGauge = in.params.pSucGauge + c.dpBar;
        EXPECT_NEAR(in.compute().health.sealingScore, c.score, 1e-12);
    }
}

// Life is 8000 · (reference / velocity)³, so twice the reference gives 8000 / 8 = 1000 h.
// Velocities up to 1 mm/s go straight to the cap, which also keeps a zero velocity out of the
// division.
TEST(HealthScore, LifeFallsWithTheCubeOfTheImpactVelocity) {
    // 8000 h at the type's reference velocity, capped at 25000 h (half the
    // reference would give 64000 h). Worked by hand.
    struct Case {
        const char* name;
        ValveType type;
        RingMaterial material;
        double impactMs, hours;
    };
    const Case cases[] = {
        {"no impact", ValveType::FlatRing, RingMaterial::Peek, 0.0, 25000.0},
        {"impact up to 1 mm/s counts as none", ValveType::FlatRing, RingMaterial::Peek, 0.001, 25000.0},
        {"ring at its reference 2.5 m/s", ValveType::FlatRing, RingMaterial::Peek, 2.5, 8000.0},
        {"half the reference hits the cap", ValveType::FlatRing, RingMaterial::Peek, 1.25, 25000.0},
        {"twice the reference", ValveType::FlatRing, RingMaterial::Peek, 5.0, 1000.0},
        {"plate reference 3.75 m/s", ValveType::Plate, RingMaterial::Peek, 3.75, 8000.0},
        {"channel reference 2.0 m/s", ValveType::Channel, RingMaterial::Peek, 2.0, 8000.0},
        {"feather reference 2.0 m/s", ValveType::Feather, RingMaterial::Peek, 4.0, 1000.0},
        {"PEEK poppet reference 4.0 m/s", ValveType::Poppet, RingMaterial::Peek, 4.0, 8000.0},
        {"nylon disc reference 3.0 m/s", ValveType::MushroomDisc, RingMaterial::Nylon, 3.0, 8000.0},
        {"steel poppet reference 2.5 m/s", ValveType::Poppet, RingMaterial::Steel, 2.5, 8000.0},
        {"ring segment reference 2.5 m/s", ValveType::RingSegment, RingMaterial::Steel, 2.5, 8000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.params.valveType = c.type;
        in.params.ringMaterial = c.material;
        // The impact is put on the discharge run while suction stays at zero, so the life estimate
        // must use the worst run and not just the suction one.
        in.dis = motion(0, 0, c.impactMs);
        EXPECT_NEAR(in.compute().health.estimatedLifeHours, c.hours, 1e-9);
    }
}

// Each sub-score differs from a plain sum of full marks except sealing, so a term left out or
// counted twice shows in the total.
TEST(HealthScore, TotalAndGradeOfACombinedRun) {
    // Worked by hand: velocity 1.5× (10), loss 10 % at ratio 4 (10.526), bounce
    // risk 0.5 (10), 4-DOF flutter 0.25 (15), impact 2.625 of 3.5 m/s (10),
    // sealing 20: 75.526 points, "Moderate"; life 8000·(2.5/2.625)³ = 6910.7 h.
    Inputs in;
    in.flow.api618VelSuc = 3117.0;
    in.flow.vlSucHE = 10.0;
    in.suc = motion(0.5, 0.0, 2.625);
    // The default flat ring is judged by the 4-DOF index, so this 0.25 sets the flutter score
    // although the suction run above has a flutter risk of 0.
    in.fourDOF = 0.25;
    const HealthScoreComputation h = in.compute();
    EXPECT_NEAR(h.health.total(), 75.526315789473683, 1e-9);
    EXPECT_EQ(h.health.grade(), "Moderate");
    EXPECT_NEAR(h.health.estimatedLifeHours, 6910.700788251807, 1e-6);
}

TEST(HealthScore, ImpactMaterialFactorForEveryMaterial) {
    // The health score's material table: PEEK 1.4, nylon 1.2, PEEK-CF 1.3, steel 0.8.
    const std::pair<RingMaterial, double> rows[] = {
        {RingMaterial::Peek, 1.4}, {RingMaterial::Nylon, 1.2}, {RingMaterial::PeekCF, 1.3}, {RingMaterial::Steel, 0.8}};
    for (const auto& [material, factor] : rows) {
        SCOPED_TRACE(static_cast<int>(material));
        // These are table constants, so they are compared exactly. They scale the poppet's impact
        // limit: steel turns 3.5 m/s into 2.8.
        EXPECT_EQ(impactMaterialFactor(material), factor);
    }
}

// Between 5 and 1 bar the factor is 1 + 0.08 · (5 − dp) / 4, so 3 bar gives 1.04; outside that
// span it stays at 1 or 1.08. Multi-radiused rings are included here, although the sealing score
// gives them full marks without any pressure difference, so the two checks cover different sets of
// subtypes.
TEST(LowDPLossPenalty, RisesToEightPercentBelowOneBar) {
    struct Case {
        const char* name;
        ValveType type;
        ValveSubtype subtype;
        double dpBar, factor;
    };
    const Case cases[] = {
        {"radiused ring at 3 bar", ValveType::FlatRing, ValveSubtype::RadiusedRing, 3.0, 1.04},
        {"exactly 5 bar", ValveType::FlatRing, ValveSubtype::RadiusedRing, 5.0, 1.0},
        {"above 5 bar", ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 12.0, 1.0},
        {"at 1 bar", ValveType::FlatRing, ValveSubtype::ProfiledTaperedSeat, 1.0, 1.08},
        {"below 1 bar", ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 0.4, 1.08},
        {"no difference", ValveType::FlatRing, ValveSubtype::RadiusedRing, 0.0, 1.08},
        {"reversed difference", ValveType::FlatRing, ValveSubtype::RadiusedRing, -2.0, 1.08},
        {"radiused segment", ValveType::RingSegment, ValveSubtype::RadiusedSegment, 3.0, 1.04},
        {"plain ring", ValveType::FlatRing, ValveSubtype::Single, 0.0, 1.0},
        {"radiused subtype on a plate", ValveType::Plate, ValveSubtype::RadiusedRing, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Suction is held at 10 bar and the difference goes on the discharge side; the reversed
        // case thus passes 8 bar against 10 and must stay at 1.08 instead of growing further.
        EXPECT_NEAR(lowDPLossPenalty(c.type, c.subtype, 10.0, 10.0 + c.dpBar), c.factor, 1e-12);
    }
}

}  // namespace
}  // namespace hlm::analysis
