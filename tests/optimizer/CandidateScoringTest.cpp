#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "OptimizerFixtures.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/RobustnessScenario.h"
#include "support/RiskBands.h"

using namespace hlm::optimizer;
using hlm::model::OptimizerObjective;
using hlm::model::RingMaterial;
using hlm::model::ValveSubtype;
using hlm::model::ValveType;
using hlm::physics::FlowResult;
using hlm::test::quietRing;

namespace {

// A hand-made flow result: 100 kW of power and no capacity, so the reference power is
// exactly 100 kW and a valve loss of x kW is a loss fraction of x / 100.
FlowResult flowWithLoss(double lossKW, double velocityMPerMin = 1000.0) {
    FlowResult f;
    f.powerHE = 100.0;
    f.vlSucHE = lossKW;
    f.api618VelSuc = velocityMPerMin;
    f.api618VelDis = velocityMPerMin;
    return f;
}

ScoringInputs poppet(RingMaterial material, double impactMs) {
    ScoringInputs in = quietRing();
    in.valveType = ValveType::Poppet;
    in.valveSubtype = ValveSubtype::Conical;
    in.material = material;
    in.worstImpactVelocityMs = in.endImpactVelocityMs = impactMs;
    in.seatContact = hlm::analysis::PoppetSeatContactResult{.staticPass = true, .impactPass = true};
    return in;
}

}  // namespace

TEST(CandidateScoring, QuietDesignScoresFullHealthAndItsCompositeScoreByHand) {
    const CandidateScores s = scoreCandidate(flowWithLoss(0.5), quietRing());
    EXPECT_DOUBLE_EQ(s.lossFraction, 0.005);
    EXPECT_DOUBLE_EQ(s.healthScore, 120.0);  // the analysis's score handed in
    EXPECT_TRUE(s.isFeasible);
    // 0.499 × (D = 0) + 0.499 × 4λ + T (mid lift: 0.001) + no penalty (largest ratio 0.48), by hand.
    EXPECT_NEAR(s.score, 0.499 * 0.02 + 0.001, 1e-12);
    EXPECT_EQ(s.spectrumPenalty, 0.0);
}

TEST(CandidateScoring, LossThreshold) {
    // Given edge cases: r = 4 gives τ = 0.2; r ≤ 1 gives τ = 0.4.
    EXPECT_DOUBLE_EQ(scoreCandidate(flowWithLoss(20.0), quietRing()).lossThreshold, 0.2);
    ScoringInputs noRise = quietRing();
    noRise.pDisBar = noRise.pSucBar;
    EXPECT_DOUBLE_EQ(scoreCandidate(flowWithLoss(5.0), noRise).lossThreshold, 0.4);

    // A loss that cannot be computed scores the worst: normLoss 1.
    EXPECT_EQ(scoreCandidate(flowWithLoss(std::numeric_limits<double>::quiet_NaN()), quietRing()).normLoss, 1.0);
}

TEST(CandidateScoring, RadiusedRingAtLowPressureDifference) {
    // Given edge case: ΔP = 3 bar gives a loss penalty above 1.
    ScoringInputs radiused = quietRing();
    radiused.valveSubtype = ValveSubtype::RadiusedRing;
    radiused.pSucBar = 10.0;
    radiused.pDisBar = 13.0;
    ScoringInputs plain = radiused;
    plain.valveSubtype = ValveSubtype::Single;
    EXPECT_GT(scoreCandidate(flowWithLoss(5.0), radiused).lossFraction,
              scoreCandidate(flowWithLoss(5.0), plain).lossFraction);
}

TEST(CandidateScoring, ImpactLimitByTypeAndMaterial) {
    // The analysis's limit at a pressure ratio of 4: (1 + 2.5) × the type factor (by hand).
    struct Case {
        const char* name;
        ValveType type;
        RingMaterial material;
        double limitMs;
    } const cases[] = {
        {"flat ring", ValveType::FlatRing, RingMaterial::Peek, 3.5},
        {"plate", ValveType::Plate, RingMaterial::Peek, 5.25},
        {"channel", ValveType::Channel, RingMaterial::Peek, 3.5},
        {"PEEK poppet", ValveType::Poppet, RingMaterial::Peek, 4.9},
        {"nylon disc", ValveType::MushroomDisc, RingMaterial::Nylon, 4.2},
        {"steel poppet", ValveType::Poppet, RingMaterial::Steel, 2.8},
        {"reed", ValveType::Reed, RingMaterial::Steel, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(hlm::analysis::impactVelocityLimitMs(c.type, c.material, 10.0, 40.0), c.limitMs, 1e-12);
    }
}

TEST(CandidateScoring, PoppetImpactIsJudgedAsTheAnalysisJudgesIt) {
    // Pressure ratio 4: steel 2.8 m/s, PEEK 3.5 × 1.4 = 4.9 m/s.
    EXPECT_FALSE(scoreCandidate(flowWithLoss(0.5), poppet(RingMaterial::Steel, 2.81)).isFeasible);
    EXPECT_TRUE(scoreCandidate(flowWithLoss(0.5), poppet(RingMaterial::Peek, 4.89)).isFeasible);
    EXPECT_FALSE(scoreCandidate(flowWithLoss(0.5), poppet(RingMaterial::Peek, 4.91)).isFeasible);
    // A poppet without a passing seat-contact check is never feasible.
    ScoringInputs noContact = poppet(RingMaterial::Peek, 1.0);
    noContact.seatContact->impactPass = false;
    EXPECT_FALSE(scoreCandidate(flowWithLoss(0.5), noContact).isFeasible);
}

TEST(CandidateScoring, FeasibilityFailsOnEachLimitAndHoldsAtIt) {
    // Each limit with a row at it and one just beyond; the impact limit L at ratio 4 is 3.5 m/s.
    struct Case {
        const char* name;
        void (*apply)(ScoringInputs&, FlowResult&);
        bool feasible;
    } const cases[] = {
        {"no valve at the optimised end", [](ScoringInputs& in, FlowResult&) { in.headEndValves = 0; }, false},
        {"a crank-end valve is enough",
         [](ScoringInputs& in, FlowResult&) {
             in.headEndValves = 0;
             in.crankEndValves = 1;
         },
         true},
        {"open fraction exactly 0.15", [](ScoringInputs& in, FlowResult&) { in.minOpenFraction = 0.15; }, true},
        {"open fraction below 0.15", [](ScoringInputs& in, FlowResult&) { in.minOpenFraction = 0.149; }, false},
        {"API 618 velocity at its limit", [](ScoringInputs&, FlowResult& f) { f.api618VelSuc = 2078.0; }, true},
        {"API 618 velocity above its limit", [](ScoringInputs&, FlowResult& f) { f.api618VelSuc = 2079.0; }, false},
        // The analysis's verdict: the larger of seat and guard impact at or below L.
        // The impact of the design's own end is judged; the other end's is the other end's design's.
        {"impact at L", [](ScoringInputs& in, FlowResult&) { in.endImpactVelocityMs = 3.5; }, true},
        {"impact above L", [](ScoringInputs& in, FlowResult&) { in.endImpactVelocityMs = 3.51; }, false},
        {"NaN impact", [](ScoringInputs& in, FlowResult&) { in.endImpactVelocityMs = std::nan(""); }, false},
        {"the other end's impact above L", [](ScoringInputs& in, FlowResult&) { in.worstImpactVelocityMs = 3.51; },
         true},
        {"bounce risk just below 0.3", [](ScoringInputs& in, FlowResult&) { in.bounceRisk = 0.299; }, true},
        {"bounce risk 0.3", [](ScoringInputs& in, FlowResult&) { in.bounceRisk = 0.3; }, false},
        {"flutter just below 0.3", [](ScoringInputs& in, FlowResult&) { in.flutterValue = 0.299; }, true},
        {"flutter 0.3", [](ScoringInputs& in, FlowResult&) { in.flutterValue = 0.3; }, false},
        {"NaN bounce", [](ScoringInputs& in, FlowResult&) { in.bounceRisk = std::nan(""); }, false},
        {"Frenkel M at its limit",
         [](ScoringInputs&, FlowResult& f) {
             f.frenkelMSuc = 0.4;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
         },
         true},
        {"Frenkel M above its limit",
         [](ScoringInputs&, FlowResult& f) {
             f.frenkelMSuc = 0.5;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
         },
         false},
        // M judged as the analysis judges it: a ring's or plate's, never a strip's (it has no seat
        // channel) nor a poppet's.
        {"a reed's Frenkel M above its limit",
         [](ScoringInputs& in, FlowResult& f) {
             in.valveType = ValveType::Reed;
             in.valveSubtype = hlm::model::defaultSubtype(ValveType::Reed);
             f.frenkelMSuc = 0.5;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
         },
         true},
        {"a poppet's Frenkel M above its limit",
         [](ScoringInputs& in, FlowResult& f) {
             in = poppet(RingMaterial::Peek, 0.0);
             f.frenkelMSuc = 0.5;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
         },
         true},
        {"discharge too hot for the ring", [](ScoringInputs& in, FlowResult&) { in.temperatureWithinLimit = false; },
         false},
        {"spring buckles", [](ScoringInputs& in, FlowResult&) { in.springBuckling->pass = false; }, false},
        // The analysis's verdicts of the design (a valve that does not open, a bounce count
        // above the element's allowance, …): what the analysis fails is never feasible.
        {"an analysis verdict fails",
         [](ScoringInputs& in, FlowResult&) { in.analysisBlocking = hlm::model::FeasibilityCheck::Bounces; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoringInputs in = quietRing();
        FlowResult f = flowWithLoss(0.5);
        ASSERT_TRUE(scoreCandidate(f, in).isFeasible);
        c.apply(in, f);
        EXPECT_EQ(scoreCandidate(f, in).isFeasible, c.feasible);
    }
}

// A strip's Frenkel M, however far over a limit, neither blocks it nor moves its rank: the Analysis
// screen says the criterion does not apply to a strip, and the optimizer reads the same scope. A plate
// with the same M is blocked.
TEST(CandidateScoring, AStripIsNeitherBlockedNorRankedByFrenkelM) {
    for (const ValveType strip : {ValveType::Reed, ValveType::Feather}) {
        SCOPED_TRACE(std::string(hlm::model::rawValue(strip)));
        ScoringInputs in = quietRing();
        in.valveType = strip;
        in.valveSubtype = hlm::model::defaultSubtype(strip);
        in.springBuckling.reset();  // a strip has no coil spring
        const FlowResult without = flowWithLoss(0.5);
        FlowResult over = without;
        over.frenkelMSuc = 0.39;  // ratio 0.975 to its limit: inside the spectrum penalty's band
        over.frenkelMLimit = 0.4;
        over.frenkelKcorr = 1.0;
        const CandidateScores plain = scoreCandidate(without, in);
        const CandidateScores near = scoreCandidate(over, in);
        EXPECT_EQ(near.score, plain.score);
        EXPECT_EQ(near.largestLimitRatio, plain.largestLimitRatio);
        over.frenkelMSuc = 0.5;
        const CandidateScores beyond = scoreCandidate(over, in);
        EXPECT_TRUE(beyond.isFeasible);
        EXPECT_EQ(beyond.score, plain.score);
        // Nor does it count in how far a design that fails another check misses (the near-miss rank).
        in.flutterValue = 0.35;
        const CandidateScores flutters = scoreCandidate(without, in);
        const CandidateScores fluttersOver = scoreCandidate(over, in);
        EXPECT_EQ(fluttersOver.blockingCheck, hlm::model::FeasibilityCheck::FlutterRisk);
        EXPECT_EQ(fluttersOver.miss, flutters.miss);
    }
    ScoringInputs plate = quietRing();
    plate.valveType = ValveType::Plate;
    plate.valveSubtype = hlm::model::defaultSubtype(ValveType::Plate);
    FlowResult over = flowWithLoss(0.5);
    over.frenkelMSuc = 0.5;
    over.frenkelMLimit = 0.4;
    over.frenkelKcorr = 1.0;
    EXPECT_EQ(scoreCandidate(over, plate).blockingCheck, hlm::model::FeasibilityCheck::FrenkelMach);
}

// Each design fails two of the optimizer's own limits at once; the one first in the published order
// of the checks (the order the evaluation makes them in) names the block.
TEST(CandidateScoring, OfTwoFailedLimitsTheOneMadeFirstBlocks) {
    using hlm::model::FeasibilityCheck;
    struct Case {
        const char* name;
        void (*apply)(ScoringInputs&, FlowResult&);
        FeasibilityCheck blocking;
    } const cases[] = {
        {"an analysis verdict, no valve",
         [](ScoringInputs& in, FlowResult&) {
             in.analysisBlocking = FeasibilityCheck::Bounces;
             in.headEndValves = 0;
         },
         FeasibilityCheck::Bounces},
        {"no valve, gas too fast",
         [](ScoringInputs& in, FlowResult& f) {
             in.headEndValves = 0;
             f.api618VelSuc = 2079.0;
         },
         FeasibilityCheck::NoDesign},
        {"impact above L, gas too fast",
         [](ScoringInputs& in, FlowResult& f) {
             f.api618VelSuc = 2079.0;
             in.endImpactVelocityMs = 3.51;
         },
         FeasibilityCheck::ImpactVelocity},
        {"impact above L, flutter",
         [](ScoringInputs& in, FlowResult&) {
             in.endImpactVelocityMs = 3.51;
             in.flutterValue = 0.3;
         },
         FeasibilityCheck::ImpactVelocity},
        {"Frenkel M above its limit, flutter",
         [](ScoringInputs& in, FlowResult& f) {
             in.flutterValue = 0.3;
             f.frenkelMSuc = 0.5;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
         },
         FeasibilityCheck::FrenkelMach},
        {"Frenkel M above its limit, too hot",
         [](ScoringInputs& in, FlowResult& f) {
             f.frenkelMSuc = 0.5;
             f.frenkelMLimit = 0.4;
             f.frenkelKcorr = 1.0;
             in.temperatureWithinLimit = false;
         },
         FeasibilityCheck::FrenkelMach},
        {"too hot, bounce risk",
         [](ScoringInputs& in, FlowResult&) {
             in.temperatureWithinLimit = false;
             in.bounceRisk = 0.3;
         },
         FeasibilityCheck::ElementTemperature},
        {"bounce risk, open too short",
         [](ScoringInputs& in, FlowResult&) {
             in.bounceRisk = 0.3;
             in.minOpenFraction = 0.149;
         },
         FeasibilityCheck::BounceRisk},
        {"open too short, spring buckles",
         [](ScoringInputs& in, FlowResult&) {
             in.minOpenFraction = 0.149;
             in.springBuckling->pass = false;
         },
         FeasibilityCheck::OpenFraction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoringInputs in = quietRing();
        FlowResult f = flowWithLoss(0.5);
        c.apply(in, f);
        EXPECT_EQ(scoreCandidate(f, in).blockingCheck, c.blocking);
    }
}

TEST(CandidateScoring, NamesTheFirstCheckThatBlocks) {
    using hlm::model::FeasibilityCheck;
    ScoringInputs in = quietRing();
    const FlowResult f = flowWithLoss(0.5);
    EXPECT_EQ(scoreCandidate(f, in).blockingCheck, FeasibilityCheck::None);
    // The optimizer's own limits come after the analysis's verdicts: the analysis's names the block.
    in.temperatureWithinLimit = false;
    EXPECT_EQ(scoreCandidate(f, in).blockingCheck, FeasibilityCheck::ElementTemperature);
    in.analysisBlocking = FeasibilityCheck::FrenkelPhi;
    const CandidateScores scores = scoreCandidate(f, in);
    EXPECT_EQ(scores.blockingCheck, FeasibilityCheck::FrenkelPhi);
    EXPECT_FALSE(scores.isFeasible);
}

TEST(CandidateScoring, SpectrumPenaltyGrowsFromRatio0p7ToFullAt1) {
    // The velocity ratio is the largest limit ratio here (open-fraction ratio 0.15).
    struct Case {
        double velocityRatio;
        double penalty;  // 0.1 × ((ratio − 0.7) / 0.3)², clamped (by hand)
    } const cases[] = {{0.7, 0.0}, {0.85, 0.025}, {1.0, 0.1}, {1.3, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocityRatio);
        const CandidateScores s = scoreCandidate(flowWithLoss(0.5, 2078.0 * c.velocityRatio), quietRing());
        EXPECT_NEAR(s.spectrumPenalty, c.penalty, 1e-12);
        EXPECT_NEAR(s.score, 0.499 * 0.02 + 0.001 + c.penalty, 1e-12);
    }
}

TEST(CandidateScoring, ObjectivesAndLiftPosition) {
    ScoringInputs in = quietRing();
    // Composite with a dynamics term: B 0.1, φ 0.05 and an impact of 1.75 m/s against the
    // limit of 3.5 m/s (ρ = 0.5, share 1/3) give D = 0.04 + 0.0175 + 0.25/3 (by hand).
    in.bounceRisk = 0.1;
    in.flutterValue = 0.05;
    in.worstImpactVelocityMs = 1.75;
    const CandidateScores composite = scoreCandidate(flowWithLoss(0.5), in);
    EXPECT_NEAR(composite.normDynamics, 0.0575 + 0.25 / 3.0, 1e-12);
    EXPECT_NEAR(composite.score, 0.499 * (0.0575 + 0.25 / 3.0) + 0.499 * 0.02 + 0.001, 1e-12);

    in = quietRing();
    in.objective = OptimizerObjective::LossOnly;
    // Equal loss fractions are ordered by the lift-position term alone: 0 at the lower
    // bound, 0.002 at the upper (given edge case).
    in.liftM = in.liftLoM;
    const double atLow = scoreCandidate(flowWithLoss(0.5), in).score;
    in.liftM = in.liftHiM;
    const double atHigh = scoreCandidate(flowWithLoss(0.5), in).score;
    EXPECT_NEAR(atLow, 0.998 * 0.02, 1e-12);
    EXPECT_NEAR(atHigh - atLow, 0.002, 1e-12);

    in = quietRing();
    in.objective = OptimizerObjective::Bounce;
    in.bounceRisk = 0.1;
    in.flutterValue = 0.05;
    EXPECT_NEAR(scoreCandidate(flowWithLoss(0.5), in).score, 0.15 + 0.001, 1e-12);

    in.objective = OptimizerObjective::FullSpectrum;
    in.health.bounceScore = 18.0;
    in.health.flutterScore = 19.0;
    const CandidateScores full = scoreCandidate(flowWithLoss(0.5), in);
    // The analysis's health 120 − 2 (bounce) − 1 (flutter) = 117; D = 0.04 + 0.0175 (by hand).
    EXPECT_NEAR(full.healthScore, 117.0, 1e-9);
    EXPECT_NEAR(full.score, 0.2934 * (1.0 - 117.0 / 120.0) + 0.3433 * 0.0575 + 0.3433 * 0.02 + 0.001, 1e-12);
}

TEST(CandidateScoring, DesirabilityIsTheGeometricMeanAndAZeroEntryZeroesIt) {
    ScoringInputs in = quietRing();
    in.objective = OptimizerObjective::Desirability;
    // Every desirability is 1 here: λ 0.005 ≤ 0.01, life 25 000 h, no bounce, flutter,
    // impact, velocity ratio 0.48 ≤ 0.7.
    const CandidateScores ideal = scoreCandidate(flowWithLoss(0.5), in);
    EXPECT_DOUBLE_EQ(ideal.desirability, 1.0);
    EXPECT_NEAR(ideal.score, 0.001, 1e-12);

    // Given edge case: a bounce risk of 0.3 has desirability 0, so the score is 1 + T.
    in.bounceRisk = 0.3;
    EXPECT_NEAR(scoreCandidate(flowWithLoss(0.5), in).score, 1.001, 1e-12);

    // One ramp at its middle (0.5): G = 0.5^(1/6) over the six entries (by hand).
    in.bounceRisk = 0.15;
    EXPECT_NEAR(scoreCandidate(flowWithLoss(0.5), in).desirability, std::pow(0.5, 1.0 / 6.0), 1e-12);
}

TEST(CandidateScoring, DesirabilityRampBothDirections) {
    struct Case {
        double x, good, middle, bad, expected;
    } const cases[] = {
        {0.0, 0.1, 0.2, 0.4, 1.0}, {0.15, 0.1, 0.2, 0.4, 0.75}, {0.3, 0.1, 0.2, 0.4, 0.25}, {0.5, 0.1, 0.2, 0.4, 0.0},
        // larger is better
        {0.9, 0.8, 0.5, 0.2, 1.0}, {0.65, 0.8, 0.5, 0.2, 0.75}, {0.35, 0.8, 0.5, 0.2, 0.25}, {0.1, 0.8, 0.5, 0.2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(desirabilityRamp(c.x, c.good, c.middle, c.bad), c.expected, 1e-12);
    }
    // A collapsed middle does not divide by zero.
    EXPECT_TRUE(std::isfinite(desirabilityRamp(0.15, 0.1, 0.1, 0.2)));
}

TEST(CandidateScoring, LifeDesirabilityOverEachOfItsBands) {
    // Life 0 up to 2000 h, rising to 0.5 at 8000 h and to 1 at 16 000 h; the life is the
    // analysis's (8000 h at 2.5 m/s, cube law), the impact velocity sets the impact ratio ρ,
    // the other four entries are 1, so G = (d_life · d_ρ)^(1/6).
    struct Case {
        double lifeHours, lifeDesirability;
    };
    const Case cases[] = {{1900.0, 0.0}, {5000.0, 0.25}, {8000.0, 0.5}, {12000.0, 0.75}, {20000.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifeHours);
        ScoringInputs in = quietRing();
        in.objective = OptimizerObjective::Desirability;
        in.worstImpactVelocityMs = 2.5 * std::cbrt(8000.0 / c.lifeHours);
        in.health.estimatedLifeHours = c.lifeHours;
        const CandidateScores s = scoreCandidate(flowWithLoss(0.5), in);
        ASSERT_NEAR(s.estimatedLifeHours, c.lifeHours, 1e-6);
        // The impact limit at a pressure ratio of 4: (1 + 2.5) × the type's factor.
        const double rho = in.worstImpactVelocityMs / hlm::analysis::impactVelocityLimitMs(in.valveType, in.material, 10.0, 40.0);
        const double dRho = desirabilityRamp(rho, 0.5, 1.0, 1.5);
        EXPECT_NEAR(s.desirability, std::pow(c.lifeDesirability * dRho, 1.0 / 6.0), 1e-12);
    }
}

TEST(OptimizerVerdicts, BandsOfTheDesignsOwnFiguresBelowAtAndAboveEachBound) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const auto bounce = [](double r) -> std::int64_t { return bounceRiskExceeded(r) ? 2 : 0; };
    const hlm::test::RiskCase cases[] = {
        // Bounce risk index: a feasible design stays below 0.3.
        {"bounce risk", bounce, 0.2999, 0},
        {"bounce risk", bounce, 0.3, 2},
        {"bounce risk", bounce, 0.3001, 2},
        {"bounce risk", bounce, kNaN, 2},
        // Normalised objective: thirds of 0 … 1, each bound in the worse band.
        {"normalised objective", normalisedObjectiveRisk, 0.3299, 0},
        {"normalised objective", normalisedObjectiveRisk, 0.33, 1},
        {"normalised objective", normalisedObjectiveRisk, 0.6599, 1},
        {"normalised objective", normalisedObjectiveRisk, 0.66, 2},
        {"normalised objective", normalisedObjectiveRisk, kNaN, 2},
        // Score robustness: flat below a spread of 0.02, fragile from 0.1.
        {"robustness", scoreRobustnessRisk, 0.0199, 0},
        {"robustness", scoreRobustnessRisk, 0.02, 1},
        {"robustness", scoreRobustnessRisk, 0.0999, 1},
        {"robustness", scoreRobustnessRisk, 0.1, 2},
        {"robustness", scoreRobustnessRisk, kNaN, 2},
    };
    hlm::test::expectRiskBands(cases);
}

TEST(CandidateScoring, TheOpenMinimumHoldsOnlyAValveTheCycleDrivesOpenThatLong) {
    // 10 % clearance, n = 1.25, no rod obliquity, 10 → 60 bar: compression to 11·6^−0.8 = 2.6245 of the
    // clearance ends where 1 + 5(1 + cos θ) reaches it, θ = 132.45° (0.1° grid), so the discharge is driven
    // open for (180 − 132.45)/360 = 13.21 % at most, below the 15 % minimum no design could meet there; the
    // suction, from 248.85°, for 30.88 %. Worked by hand.
    hlm::model::CompressorParams p;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    p.heClearance = 0.1;
    p.stroke = 0.1;
    p.connectingRodLengthMm = 1e12;
    p.polytropicN = 1.25;
    p.pSucGauge = 10.0;
    p.pDisGauge = 60.0;
    const hlm::analysis::ValveTimingResult t =
        hlm::analysis::ValveTimingAnalysis::analyze(p, {}, {}, std::nullopt, std::nullopt);
    EXPECT_NEAR(t.heDis.idealOpenShare(), (180.0 - 132.45) / 360.0, 1e-9);
    EXPECT_NEAR(t.heSuc.idealOpenShare(), (360.0 - 248.85) / 360.0, 1e-9);
    EXPECT_FALSE(openFractionJudged(t.heDis.idealOpenShare()));
    EXPECT_TRUE(openFractionJudged(t.heSuc.idealOpenShare()));
    EXPECT_TRUE(openFractionJudged(kMinOpenFraction));
    // No ideal opening (no crank-end valves): nothing to hold the run to.
    EXPECT_EQ(t.ceDis.idealOpenShare(), 0.0);
}
