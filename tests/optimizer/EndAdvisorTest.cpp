// The advisor's decisions on an end with no feasible design: the rings per valve as the lever of a
// ring valve's Frenkel φ, the preload bounds and the lift range of a late lag, the mass minimum, the other end's
// lift and the lift range of a valve noise, and statements that no lever moves a check made only
// once the other end was tried with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/optimizer/EndAdvisor.h"
#include "core/util/Units.h"

namespace hlm::optimizer {
namespace {

using model::FeasibilityCheck;
using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveType;

//! Demo stage 5's discharge seat: a 59 mm seat over a 22.75 mm inner diameter, 4 mm channels and 3 mm
//! walls, two flat rings per valve.
model::CompressorParams ringStage() {
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 40.0;
    p.valveType = ValveType::FlatRing;
    p.valveOD = p.dischargeValveOD = 0.065;
    p.seatOuterDiameter = 0.059;
    p.seatInnerDiameterM = 0.02275;
    p.seatChannelWidthM = 0.004;
    p.ringWallThicknessM = 0.003;
    p.nRings = 2;
    return p;
}

//! A scored discharge design of `type` at `liftMm`, its φ `phi`, its durable lift 0.53 mm.
OptimizationCandidate design(ValveType type, double liftMm, double phi) {
    OptimizationCandidate c;
    c.score = 1.0;
    c.valveEnd = ValveEnd::Discharge;
    c.valveType = type;
    c.gasVelSuc = 1000.0;
    c.impactVelocityMs = 1.0;
    c.bChMm = 4.0;
    c.liftInch = liftMm / util::kMmPerInch;
    c.frenkelPhi = phi;
    c.liftDurMaxMm = 0.53;
    c.liftDurPass = liftMm <= 0.53;
    c.blockingCheck = liftMm <= 0.53 ? FeasibilityCheck::FrenkelPhi : FeasibilityCheck::LiftDurability;
    return c;
}

//! The small lift passes the durable lift and fails φ, the large one the other way round.
std::vector<OptimizationCandidate> phiAgainstDurability(ValveType type, double phiAtDurableLift) {
    return {design(type, 0.50, phiAtDurableLift), design(type, 0.80, 0.105)};
}

TEST(EndAdvisor, TheRingsPerValveAreTheLeverOfARingsPhiWhereTheSeatHoldsThem) {
    struct Case {
        const char* name;
        ValveType type;
        double phi;             //!< φ of the design the durability passes
        double innerDiameterM;  //!< the seat's inner diameter
        std::optional<std::int64_t> rings;  //!< the count named, none for a statement
        std::vector<std::int64_t> weighed;  //!< the counts a statement was held against
    } const cases[] = {
        // By hand, as the analysis works ΣD_mean from the inner diameter: φ grows with the ring count,
        // 0.0723 · 3/2 = 0.108 ≥ 0.100; the third ring's innermost bore 59 + 8 − 3·14 = 25 mm ≥ 22.75 mm.
        {"demo stage 5: a third ring", ValveType::FlatRing, 0.0723, 0.02275, 3, {}},
        // 0.0723 · 3/2 is the first count reaching the minimum; fewer rings are not named.
        {"φ short by a third: still a third ring", ValveType::FlatRing, 0.0667, 0.02275, 3, {}},
        // 0.040 · 3/2 = 0.060: short; a fourth ring has no room (59 + 8 − 4·14 = 11 mm < 22.75 mm).
        {"too low for the rings the seat holds", ValveType::FlatRing, 0.040, 0.02275, std::nullopt, {3}},
        // An inner diameter of 30 mm leaves no room for a third ring (25 mm < 30 mm).
        {"no room for another ring", ValveType::FlatRing, 0.0723, 0.030, std::nullopt, {}},
        // A plate's φ is its flow area over its ports: no rings to add.
        {"a plate", ValveType::Plate, 0.0723, 0.02275, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage = ringStage();
        stage.valveType = c.type;
        stage.seatInnerDiameterM = c.innerDiameterM;
        const std::vector<Advice> advice = adviseEnd(phiAgainstDurability(c.type, c.phi), stage);
        ASSERT_EQ(advice.size(), c.rings || c.type != ValveType::FlatRing ? 1U : 2U);
        const Advice& pair = advice.back();
        EXPECT_EQ(pair.kind, AdviceKind::ChecksExcludeEachOther);
        EXPECT_EQ(pair.checks, (std::vector<FeasibilityCheck>{FeasibilityCheck::FrenkelPhi,
                                                              FeasibilityCheck::LiftDurability}));
        EXPECT_EQ(pair.ringsPerValve, c.rings);
        EXPECT_EQ(pair.lever, c.rings ? AdviceLever::RingsPerValve : AdviceLever::None);
        EXPECT_EQ(pair.noLeverMoves, !c.rings.has_value());
        if (!c.rings) {
            ASSERT_TRUE(pair.tried.has_value());
            EXPECT_EQ(pair.tried->ringCounts, c.weighed);
            EXPECT_TRUE(pair.tried->runs.empty()) << "no run at more valves was made";
        }
    }
}

TEST(EndAdvisor, ALiftMinimumIsRaisedOnlyWhereTheNextRunSweepsAnotherLift) {
    // Every design fails φ; the best, 0.095 at 1.20 mm, reaches 0.10 at 1.20 · 0.10/0.095 = 1.263, named
    // 1.30 mm. Where the run swept 1.50 mm already (φ 0.090 there, the design blocked by its impact first),
    // a raised minimum sweeps nothing new: φ and the impact exclude each other, and more valves, which
    // slow the impact, are the direction, but no run at more valves was made: none is named. Where 1.20 mm
    // was the largest lift swept, the minimum raised is.
    struct Case {
        const char* name;
        double largestLiftMm;
        AdviceKind kind;
        AdviceLever lever;
    } const cases[] = {
        {"the lift named was swept already", 1.50, AdviceKind::ChecksExcludeEachOther, AdviceLever::None},
        {"the lift named lies above those swept", 1.20, AdviceKind::CheckFailsEveryDesign, AdviceLever::LiftRangeRaised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector designs{design(ValveType::FlatRing, 0.50, 0.050), design(ValveType::FlatRing, 1.20, 0.095)};
        if (c.largestLiftMm > 1.20) {
            OptimizationCandidate high = design(ValveType::FlatRing, c.largestLiftMm, 0.090);
            high.blockingCheck = FeasibilityCheck::ImpactVelocity;
            high.score = 2.0;
            designs.push_back(high);
        }
        for (OptimizationCandidate& d : designs) {
            d.liftDurMaxMm = 10.0;
            d.liftDurPass = true;
        }
        const std::vector<Advice> advice = adviseEnd(designs, ringStage());
        // Where nothing names a lever, the valve types not swept come first.
        const auto phi = std::find_if(advice.begin(), advice.end(), [](const Advice& x) {
            return !x.checks.empty() && x.checks.front() == FeasibilityCheck::FrenkelPhi;
        });
        ASSERT_NE(phi, advice.end());
        const Advice& a = *phi;
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.lever, c.lever);
        if (c.lever == AdviceLever::LiftRangeRaised) {
            EXPECT_NEAR(a.liftLimitMm.value_or(0.0), 1.30, 1e-9);
            continue;
        }
        EXPECT_EQ(a.checks, (std::vector<FeasibilityCheck>{FeasibilityCheck::FrenkelPhi, FeasibilityCheck::ImpactVelocity}));
        ASSERT_EQ(a.figures.size(), 2U);
        EXPECT_EQ(a.figures[1].tag.id, analysis::QuantityId::EndImpactVelocity);
    }
}

TEST(EndAdvisor, AStatementWaitsForTheOtherEndsDesignOrItsAdvice) {
    // The pair no lever of this end moves (a ring whose seat holds no third ring), against the other end.
    model::CompressorParams stage = ringStage();
    stage.seatInnerDiameterM = 0.030;
    stage.liftInch = 1.5 / util::kMmPerInch;
    const std::vector<OptimizationCandidate> discharge = phiAgainstDurability(ValveType::FlatRing, 0.0723);
    const auto suction = [](bool feasible, double liftMm, double gasVelocity) {
        OptimizationCandidate c = design(ValveType::FlatRing, liftMm, 0.2);
        c.valveEnd = ValveEnd::Suction;
        c.isFeasible = feasible;
        c.liftDurPass = true;
        c.gasVelSuc = gasVelocity;
        c.blockingCheck = feasible ? FeasibilityCheck::None : FeasibilityCheck::GasVelocity;
        return std::vector<OptimizationCandidate>{c};
    };
    // Twice the valves: the suction's gas velocity half what it was, the discharge's pair as it was.
    std::vector<OptimizationCandidate> doubled = suction(false, 0.9, 5.0e4);
    doubled.insert(doubled.end(), discharge.begin(), discharge.end());
    const std::vector<LeverRun> twice{{.applied = {.factor = 2}, .stage = stage, .candidates = doubled}};
    struct Case {
        const char* name;
        std::vector<OptimizationCandidate> otherEnd;
        AdviceKind first;
        AdviceLever pairLever;
        bool waits;
        std::optional<OtherEndTried> statement;
        std::vector<LeverRun> runs = {};
    } const cases[] = {
        {"the other end's design not in the stage: applied first", suction(true, 0.9, 1000.0),
         AdviceKind::OtherEndNotApplied, AdviceLever::None, true, std::nullopt},
        {"the stage holds it: the statement stands", suction(true, 1.5, 1000.0), AdviceKind::ValveTypesNotSwept,
         AdviceLever::None, false, OtherEndTried::StageHolds},
        {"none of the other end feasible, its valves its lever: its advice first", suction(false, 0.9, 1.0e5),
         AdviceKind::ChecksExcludeEachOther, AdviceLever::OtherEndFirst, false, std::nullopt, twice},
        {"none of the other end feasible, its valves never run: the statement stands", suction(false, 0.9, 1.0e5),
         AdviceKind::ValveTypesNotSwept, AdviceLever::None, false, OtherEndTried::NoneFeasible},
        {"no other end: the statement stands", {}, AdviceKind::ValveTypesNotSwept, AdviceLever::None, false,
         OtherEndTried::NoneFeasible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Advice> advice = adviseEnd(discharge, stage, c.otherEnd, c.runs);
        ASSERT_FALSE(advice.empty());
        EXPECT_EQ(advice.front().kind, c.first);
        // While it waits, no entry says that no field of the designs swept moves the checks: the other
        // end's design is the one lever named.
        if (c.waits) {
            EXPECT_TRUE(std::none_of(advice.begin(), advice.end(),
                                     [](const Advice& a) { return a.kind == AdviceKind::ValveTypesNotSwept; }));
        }
        const Advice& pair = advice.back();
        EXPECT_EQ(pair.kind, AdviceKind::ChecksExcludeEachOther);
        EXPECT_EQ(pair.lever, c.pairLever);
        EXPECT_EQ(pair.waitsForOtherEndDesign, c.waits);
        EXPECT_EQ(pair.noLeverMoves, c.statement.has_value());
        EXPECT_EQ(pair.tried.has_value(), c.statement.has_value());
        if (c.statement && pair.tried) {
            EXPECT_EQ(pair.tried->otherEnd, *c.statement);
        }
    }
}

TEST(EndAdvisor, WhereNoCheckBlocksEveryDesignTheNearestDesignNamesItsCheckFigureLimitAndLever) {
    // Two designs, each first failing a check no other design fails: the nearest one's own check stands
    // beside the counts, its figure against its limit, and its lever, or the statement that none moves it
    // with what that was held against. Ranges to widen with no value to type are no lever: the spring,
    // mass and preload swept brought no design through. A choked flow widens with the valves, but no run at
    // more valves was made: its written advice, no lever and no statement. A poppet's widens with its
    // poppets: twice the stage's three.
    model::CompressorParams stage = ringStage();
    stage.valveType = ValveType::Plate;
    stage.nPoppetsPerValve = 3;
    struct Case {
        const char* name;
        ValveType type;
        FeasibilityCheck nearestFails;
        std::optional<analysis::QuantityId> figure;
        AdviceLever lever;
        std::optional<std::int64_t> poppetsPerValve = std::nullopt;
        std::optional<double> pvMPaMs = std::nullopt;  //!< the sliding PV product the design carries
        bool writtenAdviceOnly = false;                //!< the valves pointed to, no run at more valves made
    } const cases[] = {
        {"bounces: the spring, mass and preload swept brought none through", ValveType::Plate,
         FeasibilityCheck::Bounces, analysis::QuantityId::BounceCount, AdviceLever::None},
        {"a strip sweeps none of them", ValveType::Reed, FeasibilityCheck::Bounces, analysis::QuantityId::BounceCount,
         AdviceLever::None},
        {"element velocity: its fastest element against its type's allowance", ValveType::Plate,
         FeasibilityCheck::ElementVelocity, analysis::QuantityId::ElementVelocity, AdviceLever::None},
        {"a check that reads no catalogued figure", ValveType::Plate, FeasibilityCheck::ElementChecks, std::nullopt,
         AdviceLever::None},
        {"sliding wear: its life against a year", ValveType::Plate, FeasibilityCheck::SlidingWear,
         analysis::QuantityId::SlidingWearLife, AdviceLever::None, std::nullopt, 0.01},
        {"sliding wear: its PV product, where that fails", ValveType::Plate, FeasibilityCheck::SlidingWear,
         analysis::QuantityId::PvProduct, AdviceLever::None, std::nullopt, 9.0},
        {"a plate's choked flow: more valves, none run", ValveType::Plate, FeasibilityCheck::ChokedFlow, std::nullopt,
         AdviceLever::None, std::nullopt, std::nullopt, true},
        {"a poppet's choked flow: more poppets per valve", ValveType::Poppet, FeasibilityCheck::ChokedFlow,
         std::nullopt, AdviceLever::PoppetsPerValve, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OptimizationCandidate> designs{design(c.type, 0.5, 0.2), design(c.type, 0.5, 0.2)};
        designs[0].blockingCheck = c.nearestFails;
        designs[0].bounceCount = 9;
        designs[0].elementVelocityMs = 9.0;
        designs[0].slidingWearLifeHours = 9.0;
        designs[0].slidingPvMPaMs = c.pvMPaMs;
        designs[1].blockingCheck = FeasibilityCheck::ElementTemperature;
        designs[1].score = 2.0;
        const std::vector<Advice> advice = adviseEnd(designs, stage);
        ASSERT_GE(advice.size(), 2U);
        const Advice& nearest = advice[advice.size() - 2];
        EXPECT_EQ(nearest.kind, AdviceKind::NearestDesignCheck);
        EXPECT_TRUE(nearest.ofNearestDesign);
        EXPECT_EQ(nearest.checks, std::vector<FeasibilityCheck>{c.nearestFails});
        EXPECT_EQ(nearest.lever, c.lever);
        EXPECT_EQ(nearest.poppetsPerValve, c.poppetsPerValve);
        // No lever: said so, with the valve counts and the designs swept it was held against.
        const bool statement = c.lever == AdviceLever::None && !c.writtenAdviceOnly;
        EXPECT_EQ(nearest.noLeverMoves, statement);
        EXPECT_EQ(nearest.writtenAdviceOnly, c.writtenAdviceOnly);
        EXPECT_EQ(nearest.tried.has_value(), statement);
        if (nearest.tried) {
            EXPECT_TRUE(nearest.tried->runs.empty()) << "no run at more valves was made";
            EXPECT_EQ(nearest.tried->designsSwept, (std::vector<SweepPair>{{c.type, designs[0].valveSubtype}}));
        }
        ASSERT_EQ(nearest.figures.size(), c.figure ? 1U : 0U);
        if (c.figure) {
            EXPECT_EQ(nearest.figures[0].tag.id, *c.figure);
            EXPECT_EQ(nearest.figures[0].value, 9.0);
            EXPECT_TRUE(nearest.figures[0].limit.has_value());
        }
        EXPECT_EQ(advice.back().kind, AdviceKind::FirstChecksFailed);
    }
}


TEST(EndAdvisor, AStopOnACarriedFigureNamesItAgainstItsLimitWhetherItBlocksTheNearestOrEveryDesign) {
    // The nearest design blocked by the check beside a design blocked by another, and every design blocked
    // by it first: each stop names the nearest design's figure against its limit and states that no field
    // the run swept moves it, with what that was held against (never ranges to widen with no value to type).
    model::CompressorParams stage = ringStage();
    stage.valveType = ValveType::Plate;
    struct Case {
        const char* name;
        FeasibilityCheck check;
        analysis::QuantityId figure;
        double value;  //!< the nearest design's figure, as shown
        double limit;
        void (*carry)(OptimizationCandidate&, double);
    } const cases[] = {
        {"resonance margin: the nearest mode's distance to a harmonic against 15 %", FeasibilityCheck::ResonanceMargin,
         analysis::QuantityId::ResonanceMargin, 9.0, 15.0,
         [](OptimizationCandidate& c, double v) { c.resonanceMarginPct = v; }},
        {"open fraction: the least open share of the runs judged against 15 %", FeasibilityCheck::OpenFraction,
         analysis::QuantityId::LeastOpenFraction, 10.0, 15.0,
         [](OptimizationCandidate& c, double v) { c.leastOpenFraction = v / 100.0; }},
        {"element life: the stage's estimated life against half the service target", FeasibilityCheck::ElementLife,
         analysis::QuantityId::EstimatedLife, 3000.0, analysis::kServiceLifeFailBelowHours,
         [](OptimizationCandidate& c, double v) { c.elementLifeHours = v; }},
        // The element serves both ends: the figure its evaluation kept where the check failed, at that end.
        {"Hertz pressure at the other end, as the evaluation kept it", FeasibilityCheck::HertzPressure,
         analysis::QuantityId::HertzPeakPressure, 1500.0, 1200.0,
         [](OptimizationCandidate& c, double v) {
             c.failingFigure = model::FailingFigure{
                 {analysis::QuantityId::HertzPeakPressure, analysis::QuantityPlace::Discharge}, v, 1200.0};
         }},
        {"the lift use of its end, as the evaluation kept it", FeasibilityCheck::LiftEfficiency,
         analysis::QuantityId::LiftEfficiency, 40.0, 60.0,
         [](OptimizationCandidate& c, double v) {
             c.failingFigure = model::FailingFigure{
                 {analysis::QuantityId::LiftEfficiency, analysis::QuantityPlace::Suction}, v, 60.0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool every : {false, true}) {
            SCOPED_TRACE(every ? "every design blocked by it" : "the nearest design blocked by it");
            std::vector<OptimizationCandidate> designs{design(ValveType::Plate, 0.5, 0.2),
                                                       design(ValveType::Plate, 0.5, 0.2)};
            designs[0].blockingCheck = c.check;
            c.carry(designs[0], c.value);
            designs[1].blockingCheck = every ? c.check : FeasibilityCheck::ElementTemperature;
            designs[1].score = 2.0;
            // Further beyond the limit than the nearest design's: the figure named is the best of the designs.
            c.carry(designs[1], c.value + (c.value > c.limit ? 1.0 : -1.0));
            const std::vector<Advice> advice = adviseEnd(designs, stage);
            const AdviceKind kind = every ? AdviceKind::EveryDesignBlockedFirstBy : AdviceKind::NearestDesignCheck;
            const auto stop = std::find_if(advice.begin(), advice.end(), [&](const Advice& a) { return a.kind == kind; });
            ASSERT_NE(stop, advice.end());
            EXPECT_EQ(stop->checks, std::vector<FeasibilityCheck>{c.check});
            ASSERT_EQ(stop->figures.size(), 1U);
            EXPECT_EQ(stop->figures[0].tag.id, c.figure);
            ASSERT_TRUE(stop->figures[0].value.has_value());
            EXPECT_NEAR(*stop->figures[0].value, c.value, 1e-9);
            ASSERT_TRUE(stop->figures[0].limit.has_value());
            EXPECT_NEAR(*stop->figures[0].limit, c.limit, 1e-9);
            EXPECT_EQ(stop->figures[0].risk, analysis::Risk::Fail);
            EXPECT_EQ(stop->lever, AdviceLever::None);
            EXPECT_TRUE(stop->noLeverMoves);
            ASSERT_TRUE(stop->tried.has_value());
            EXPECT_TRUE(stop->tried->runs.empty()) << "no run at more valves was made";
        }
    }
}


TEST(EndAdvisor, AStatementNamesTheBestFigureOfTheDesignsItsCheckBlocksReadAtTheEndThatBlocksEach) {
    // Every suction design is blocked first by the impact; no field moves it. The nearest design strikes
    // hardest: the figure named is the best of all designs the impact blocks, not the nearest design's,
    // and where that design's element strikes too hard only at the other end, it is read there.
    model::CompressorParams stage = ringStage();
    stage.valveType = ValveType::Plate;
    std::vector<OptimizationCandidate> designs(3, design(ValveType::Plate, 0.5, 0.2));
    for (OptimizationCandidate& c : designs) {
        c.valveEnd = ValveEnd::Suction;
        c.blockingCheck = FeasibilityCheck::ImpactVelocity;
    }
    const double limit = *analysis::candidateQuantity(analysis::QuantityId::EndImpactVelocity, designs[0], stage).limit;
    designs[0].impactVelocityMs = 1.7 * limit;  // the nearest design, by its score
    designs[1].score = 2.0;
    designs[2].score = 3.0;
    designs[2].impactVelocityMs = 1.5 * limit;
    struct Case {
        const char* name;
        bool atOtherEnd;  //!< the second design strikes softly at its own end and too hard at the other
        analysis::QuantityPlace place;
    } const cases[] = {{"its own end", false, analysis::QuantityPlace::Suction},
                       {"the other end, where the same element strikes", true, analysis::QuantityPlace::Discharge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designs[1].impactVelocityMs = c.atOtherEnd ? 0.9 * limit : 1.15 * limit;
        designs[1].failingFigure.reset();
        if (c.atOtherEnd)
            designs[1].failingFigure = model::FailingFigure{
                {analysis::QuantityId::EndImpactVelocity, analysis::QuantityPlace::Discharge}, 1.15 * limit, limit};
        const std::vector<Advice> advice = adviseEnd(designs, stage);
        const auto stop = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return a.noLeverMoves && a.checks == std::vector{FeasibilityCheck::ImpactVelocity};
        });
        ASSERT_NE(stop, advice.end());
        ASSERT_FALSE(stop->figures.empty());
        EXPECT_EQ(stop->figures[0].tag.id, analysis::QuantityId::EndImpactVelocity);
        EXPECT_EQ(stop->figures[0].tag.place, c.place);
        ASSERT_TRUE(stop->figures[0].value.has_value());
        EXPECT_NEAR(*stop->figures[0].value, 1.15 * limit, 1e-9);
    }
}

//! A scored suction plate that passes every figure the advisor reads, blocked by `check`, scoring `score`.
OptimizationCandidate plate(FeasibilityCheck check, double score) {
    OptimizationCandidate c;
    c.valveEnd = ValveEnd::Suction;
    c.valveType = ValveType::Plate;
    c.valveSubtype = model::ValveSubtype::FlatPlate;
    c.score = score;
    c.blockingCheck = check;
    c.liftInch = 1.0 / util::kMmPerInch;
    c.springKNm = 20.0;
    c.ringMassG = 30.0;
    c.preloadN = 76.0;
    c.gasVelSuc = 1000.0;
    c.impactVelocityMs = 1.0;
    c.frenkelPhi = 0.2;
    c.liftDurMaxMm = 10.0;
    c.liftDurPass = true;
    return c;
}

//! The suction valves of a design open `openLagDeg` late and close on time.
void opensLate(OptimizationCandidate& c, double openLagDeg) {
    c.headEndSuctionTiming = model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = 0.0};
    c.crankEndSuctionTiming = model::PositionTiming{.openLagDeg = openLagDeg, .closeLagDeg = 0.0};
}

//! The suction valves of a design open on time and close `closeLagDeg` late at the crank end.
void closesLate(OptimizationCandidate& c, double closeLagDeg) {
    c.headEndSuctionTiming = model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = 3.0};
    c.crankEndSuctionTiming = model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = closeLagDeg};
}

TEST(EndAdvisor, ALateValveNamesThePreloadBoundWhereAPreloadBeyondItTimesInTime) {
    // A late opening: demo stage 1's suction plate at 76 N opens 17.05° late at the crank end (limit 15°); at
    // 5 N 2.05° late. Taken linear between them, the lag reaches 15° at 5 + 71 · (15 − 2.05) / 15 = 66.3 N:
    // the preload maximum 66 N. A late closing: demo stage 2's advised discharge plate at 5 N lands 18° after
    // its dead centre, at 102.5 N 3° after it; the lag reaches 15° at 102.5 − 97.5 · (15 − 3) / 15 = 24.5 N,
    // named as the preload minimum 25 N so that the next run's preloads all close in time.
    struct Case {
        const char* name;
        bool opening;                  //!< the nearest design opens late (else it closes late)
        double nearestN;               //!< the nearest design's preload
        double nearestLagDeg;          //!< its lag
        double otherN;                 //!< the preload of the design beyond it
        double otherLagDeg;            //!< that design's lag
        std::optional<double> preloadN;  //!< the bound named, none where it is said that no lever moves it
        //! A third design between them where the run swept one: its preload and lag
        std::optional<std::pair<double, double>> middle = std::nullopt;
        double inTimeLagDeg = 0.0;     //!< the lag of the design the bound is read from
        double nearestCloseLagDeg = 0.0;  //!< the nearest opening-late design's closing lag
    } const cases[] = {
        {"a lower preload opens in time", true, 76.0, 17.05, 5.0, 2.05, 66.0, std::nullopt, 2.05},
        {"a lower preload opens late too", true, 76.0, 17.05, 5.0, 16.0, std::nullopt},
        {"the nearest design closes late: a lower preload would close it later", true, 76.0, 17.05, 5.0, 2.05,
         std::nullopt, std::nullopt, 0.0, 20.0},
        // Two lower preloads in time: read from the nearer, 70 + 6 · (15 − 14)/(17.05 − 14) = 71.97 N (the
        // lower one would give 66 N).
        {"the largest of two lower preloads that open in time", true, 76.0, 17.05, 5.0, 2.05, 71.0,
         std::pair{70.0, 14.0}, 14.0},
        {"a higher preload closes in time", false, 5.0, 18.0, 102.5, 3.0, 25.0, std::nullopt, 3.0},
        {"a higher preload closes late too", false, 5.0, 18.0, 102.5, 16.0, std::nullopt},
        // Two higher preloads in time: read from the nearer, 40 − 35 · (15 − 12)/(18 − 12) = 22.5 N.
        {"the smallest of two higher preloads that close in time", false, 5.0, 18.0, 102.5, 3.0, 23.0,
         std::pair{40.0, 12.0}, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto late = [&c](OptimizationCandidate& design, double lagDeg) {
            c.opening ? opensLate(design, lagDeg) : closesLate(design, lagDeg);
        };
        OptimizationCandidate nearest = plate(FeasibilityCheck::ValveTiming, 1.0);
        nearest.preloadN = c.nearestN;
        late(nearest, c.nearestLagDeg);
        if (c.nearestCloseLagDeg > 0.0) nearest.crankEndSuctionTiming = model::PositionTiming{2.0, c.nearestCloseLagDeg};
        OptimizationCandidate other = plate(FeasibilityCheck::Noise, 2.0);
        other.preloadN = c.otherN;
        late(other, c.otherLagDeg);
        std::vector designs{nearest, other};
        if (c.middle) {
            OptimizationCandidate middle = plate(FeasibilityCheck::Noise, 2.5);
            middle.preloadN = c.middle->first;
            late(middle, c.middle->second);
            designs.push_back(middle);
        }
        const std::vector<Advice> advice = adviseEnd(designs, ringStage());
        ASSERT_GE(advice.size(), 2U);
        const Advice& named = advice[advice.size() - 2];
        EXPECT_EQ(named.kind, AdviceKind::NearestDesignCheck);
        const AdviceLever bound = c.opening ? AdviceLever::PreloadMaximum : AdviceLever::PreloadMinimum;
        EXPECT_EQ(named.lever, c.preloadN ? bound : AdviceLever::None);
        EXPECT_EQ(named.noLeverMoves, !c.preloadN);
        EXPECT_EQ(named.preloadLimitN, c.preloadN);
        if (c.preloadN) {
            // The nearest design's lag, then the lag of the design that times in.
            ASSERT_EQ(named.figures.size(), 2U);
            EXPECT_EQ(named.figures[0].value, c.nearestLagDeg);
            EXPECT_EQ(named.figures[1].value, c.inTimeLagDeg);
        }
    }
}

//! Demo stage 2's suction plates at 5 N: at 1.50 mm the nearest lands 18° late (limit 15°) striking at 2.57 m/s;
//! the same element at 1.00 mm lands `smallerLagDeg` late at `smallerImpactMs` (its mass `smallerMassG`), and
//! one at 102.5 N 3° late.
std::vector<OptimizationCandidate> lateClosingPlates(double smallerLagDeg = 13.5, double smallerImpactMs = 1.99,
                                                     double smallerMassG = 30.0) {
    OptimizationCandidate nearest = plate(FeasibilityCheck::ValveTiming, 1.0);
    nearest.preloadN = 5.0;
    nearest.liftInch = 1.5 / util::kMmPerInch;
    nearest.impactVelocityMs = 2.57;
    closesLate(nearest, 18.0);
    OptimizationCandidate smaller = plate(FeasibilityCheck::Noise, 2.5);
    smaller.preloadN = 5.0;
    smaller.impactVelocityMs = smallerImpactMs;
    smaller.ringMassG = smallerMassG;
    closesLate(smaller, smallerLagDeg);
    OptimizationCandidate high = plate(FeasibilityCheck::SlidingWear, 2.0);
    high.preloadN = 102.5;
    closesLate(high, 3.0);
    return {nearest, smaller, high};
}

TEST(EndAdvisor, ALateClosingNamesTheLiftRangeWhereASmallerLiftOfItsElementClosesInTimeAndSofter) {
    // Demo stage 2's suction plate at 5 N: at 1.50 mm it lands 18° late (limit 15°) striking at 2.57 m/s,
    // at 1.00 mm 13.5° striking at 1.99 m/s. Taken linear between them, the lag reaches 15° at
    // 1.00 + 0.50 · (15 − 13.5) / (18 − 13.5) = 1.1667 mm, named as 1.16 mm so that the next run's lifts all
    // close in time. A design at 102.5 N closes in time too, which alone names the preload minimum 25 N.
    struct Case {
        const char* name;
        double smallerLagDeg;          //!< the closing lag of the element at 1.00 mm
        double smallerImpactMs = 1.99;  //!< its impact
        double smallerMassG = 30.0;     //!< its mass (the nearest's is 30 g)
        bool range = true;              //!< the lift range named, else the preload minimum
        //! The closing lag of the element at 0.80 mm, where the run swept it
        std::optional<double> at080LagDeg = std::nullopt;
        double fromMm = 1.00;
    } const cases[] = {
        {"a smaller lift closes in time and softer", 13.5},
        {"the smaller lift strikes harder", 13.5, 2.80, 30.0, false},
        {"the smaller lift closes late too", 16.0, 1.99, 30.0, false},
        {"the smaller lift is another element", 13.5, 1.99, 35.0, false},
        // Read from the lift nearest the nearest design's; the range starts at the smallest swept.
        {"two smaller lifts close in time", 13.5, 1.99, 30.0, true, 12.0, 0.80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector designs = lateClosingPlates(c.smallerLagDeg, c.smallerImpactMs, c.smallerMassG);
        if (c.at080LagDeg) {
            OptimizationCandidate smallest = designs[1];
            smallest.score = 3.0;
            smallest.liftInch = 0.8 / util::kMmPerInch;
            closesLate(smallest, *c.at080LagDeg);
            designs.push_back(smallest);
        }
        const std::vector<Advice> advice = adviseEnd(designs, ringStage());
        ASSERT_GE(advice.size(), 2U);
        const Advice& named = advice[advice.size() - 2];
        EXPECT_EQ(named.kind, AdviceKind::NearestDesignCheck);
        if (!c.range) {
            EXPECT_EQ(named.lever, AdviceLever::PreloadMinimum);
            EXPECT_EQ(named.preloadLimitN, 25.0);
            continue;
        }
        EXPECT_EQ(named.lever, AdviceLever::LiftRange);
        EXPECT_NEAR(named.liftLimitMm.value_or(0.0), c.fromMm, 1e-9);
        EXPECT_NEAR(named.liftMaxMm.value_or(0.0), 1.16, 1e-9);
        ASSERT_EQ(named.figures.size(), 2U);
        EXPECT_EQ(named.figures[0].value, 18.0);
        EXPECT_EQ(named.figures[1].value, 13.5);
    }
}

TEST(EndAdvisor, TheLiftRangeIsNamedAsTheOneWindowRunBesideTheRun) {
    // The late closing above names 1.00–1.16 mm at the suction. The lift range is one field, and both ends'
    // windows are run as one: here from the discharge's 0.60 mm. The suction names the window of that run
    // where it brought its designs on (a design passes there), and states the check, the run listed, where
    // it did not. A window no run took in stands as the run's designs show it.
    struct Case {
        const char* name;
        double runFromMm;  //!< the window's lowest lift in the run beside the run
        bool passes;       //!< a suction design passes in that run
        std::optional<std::array<double, 2>> named;  //!< the window named; none: the check stated
    } const cases[] = {
        {"the one window, a design passes", 0.60, true, std::array{0.60, 1.16}},
        {"the one window, none brought on", 0.60, false, std::nullopt},
        {"no run of a window that holds this end's", 1.05, true, std::array{1.00, 1.16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<OptimizationCandidate> designs = lateClosingPlates();
        LeverRun window{
            .applied = {.bound = AdviceLever::LiftRange, .boundValue = c.runFromMm, .boundMaxValue = 1.16},
            .stage = ringStage()};
        window.candidates = designs;
        if (c.passes) {
            window.candidates[1].isFeasible = true;
            window.candidates[1].blockingCheck = FeasibilityCheck::None;
        }
        const std::vector<LeverRun> runs{window};
        const std::vector<Advice> advice = adviseEnd(designs, ringStage(), {}, runs);
        const auto late = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return !a.checks.empty() && a.checks.front() == FeasibilityCheck::ValveTiming;
        });
        ASSERT_NE(late, advice.end());
        if (!c.named) {
            EXPECT_EQ(late->lever, AdviceLever::None);
            EXPECT_TRUE(late->noLeverMoves);
            ASSERT_TRUE(late->tried.has_value());
            ASSERT_EQ(late->tried->runs.size(), 1U);
            EXPECT_EQ(late->tried->runs[0].applied.boundValue, 0.60);
            continue;
        }
        EXPECT_EQ(late->lever, AdviceLever::LiftRange);
        EXPECT_NEAR(late->liftLimitMm.value_or(0.0), (*c.named)[0], 1e-9);
        EXPECT_NEAR(late->liftMaxMm.value_or(0.0), (*c.named)[1], 1e-9);
    }
}

//! A 10 → 40 bar stage at 600 rpm with 1.00 mm lifts, whose seat sizes no plate.
model::CompressorParams noiseStage() {
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 40.0;
    p.rpm = 600.0;
    p.liftInch = p.liftDisInch = 1.0 / util::kMmPerInch;
    return p;
}

//! The impact velocity at which the 30 g PEEK plate of `noiseStage()` makes `levelDb` at 1 m alone.
double plateSpeedFor(double levelDb) {
    model::CompressorParams element = noiseStage();
    element.valveType = ValveType::Plate;
    element.valveSubtype = model::ValveSubtype::FlatPlate;
    element.ringMass = 0.030;
    element.ringMaterial = model::RingMaterial::Peek;
    const double atOneMs = analysis::ValveNoiseAnalysis::analyze(element, 1.0, 0.0).lp1mCombineddB;
    return std::pow(10.0, (levelDb - atOneMs) / 20.0);
}

//! A discharge design of that plate at `liftMm`, striking at `levelDb`, blocked first by `check`.
OptimizationCandidate dischargePlate(double liftMm, double levelDb, FeasibilityCheck check = FeasibilityCheck::Noise) {
    OptimizationCandidate c = plate(check, 3.0);
    c.valveEnd = ValveEnd::Discharge;
    c.liftInch = liftMm / util::kMmPerInch;
    c.impactVelocityMs = plateSpeedFor(levelDb);
    return c;
}

//! A stage at 600 rpm whose plate the advisor can size: a 100 / 60 mm seat and a 3 mm plate give a
//! 9.80 g PEEK plate, a window of 5.88 to 13.72 g.
model::CompressorParams plateStage() {
    model::CompressorParams p = noiseStage();
    p.valveType = ValveType::FlatRing;
    p.valveOD = 0.1;
    p.valveID = 0.06;
    p.ringThickness = 0.003;
    return p;
}

TEST(EndAdvisor, AValveThatStaysShutNamesThePreloadMinimumAtWhichItsSeatDriveHoldsItOpen) {
    // Every plate swept stays on its seat. The nearest, at 76 N, has 1.0 bar of drive on its seat where its
    // runs lift the preload from 2.0 bar; the crack drop grows with the preload alone, so the drive lifts
    // 38 N, and holds the plate open, at twice the drop that lifts it, from 76 · 1.0 / 2.0 / 2 = 19 N.
    // A plate whose drive, 2.6 bar, lifts the preload but which hovers, lifting 0.05 mm where 0.20 mm opens
    // it, is named by that lift, and held open from 76 · 2.6 / 2.0 / 2 = 49.4 N. A ring channel that stays shut
    // shows no drive (its drive is the drop its line's flow makes, and it passes no flow): named by its lift,
    // 0.00 mm, with the minimum lowered to the least preload a sweep runs, 1 N.
    using analysis::QuantityId;
    struct Case {
        const char* name;
        double driveBar;
        analysis::QuantityPlace shutEnd;
        double otherPreloadN;             //!< the preload of the other design swept
        std::optional<double> preloadN;   //!< the minimum named, none where no lever moves the check
        bool hovers = false;              //!< the drive lifts the preload, the element hardly moves
        bool driveWithheld = false;       //!< the element stays on its seat, its drive not shown
    } const cases[] = {
        {"the drive holds a lower preload open", 1.0, analysis::QuantityPlace::Suction, 90.0, 19.0},
        {"the run swept that preload already", 1.0, analysis::QuantityPlace::Suction, 15.0, std::nullopt},
        // The element, and its preload, is the stage's at both ends.
        {"the other end's valve stays shut", 1.0, analysis::QuantityPlace::Discharge, 90.0, 19.0},
        {"below the sweep's least preload", 0.05, analysis::QuantityPlace::Suction, 90.0, std::nullopt},
        {"the element hovers", 2.6, analysis::QuantityPlace::Discharge, 90.0, 49.0, true},
        {"the element hovers, the run swept that preload already", 2.6, analysis::QuantityPlace::Discharge, 40.0,
         std::nullopt, true},
        {"no drive shown", 0.0, analysis::QuantityPlace::Suction, 90.0, 1.0, false, true},
        {"no drive shown, the run swept the least preload already", 0.0, analysis::QuantityPlace::Suction, 1.0,
         std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shut = [&](double preloadN, double limitExcess) {
            OptimizationCandidate d = plate(FeasibilityCheck::ValvesOpen, std::numeric_limits<double>::quiet_NaN());
            d.preloadN = preloadN;
            d.limitExcess = limitExcess;
            const model::FailingFigure drive{.tag = {.id = QuantityId::SeatDrive, .place = c.shutEnd},
                                             .value = c.driveBar,
                                             .limit = 2.0 * preloadN / 76.0};
            if (c.hovers || c.driveWithheld) {
                d.failingFigure = model::FailingFigure{
                    .tag = {.id = QuantityId::PeakLift, .place = c.shutEnd}, .value = c.hovers ? 0.05 : 0.0, .limit = 0.2};
                if (c.hovers) d.liftedSeatDrive = drive;
            } else {
                d.failingFigure = drive;
            }
            return d;
        };
        const std::vector designs{shut(76.0, 0.1), shut(c.otherPreloadN, 0.5)};
        const std::vector<Advice> advice = adviseEnd(designs, ringStage());
        // The nearest design's check, or the statement that every design fails it, names the figure.
        const auto stop = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return a.checks == std::vector{FeasibilityCheck::ValvesOpen} && !a.figures.empty();
        });
        ASSERT_NE(stop, advice.end());
        const Advice& named = *stop;
        const bool byLift = c.hovers || c.driveWithheld;
        const QuantityId figure = byLift ? QuantityId::PeakLift : QuantityId::SeatDrive;
        EXPECT_EQ(named.figures.front().tag, (analysis::QuantityTag{.id = figure, .place = c.shutEnd}));
        EXPECT_EQ(named.figures.front().value, c.hovers ? 0.05 : c.driveWithheld ? 0.0 : c.driveBar);
        EXPECT_EQ(named.figures.front().limit, byLift ? 0.2 : 2.0);
        EXPECT_EQ(named.lever, c.preloadN ? AdviceLever::PreloadMinimum : AdviceLever::None);
        EXPECT_EQ(named.preloadLimitN, c.preloadN);
        EXPECT_EQ(named.noLeverMoves, !c.preloadN);
    }
}

TEST(EndAdvisor, NoiseNamesTheMassMinimumWherePlatesWereHeldAboveTheirWindowsLowerEnd) {
    struct Case {
        const char* name;
        double sweptG;               //!< the mass every plate was swept at
        std::optional<double> massG;  //!< the minimum named
    } const cases[] = {
        {"held above the window's lower end", 10.0, 5.0},
        {"at the window's lower end already", 5.9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector designs{plate(FeasibilityCheck::Noise, 1.0), plate(FeasibilityCheck::HertzPressure, 2.0)};
        for (OptimizationCandidate& d : designs) d.ringMassG = c.sweptG;
        const std::vector<Advice> advice = adviseEnd(designs, plateStage());
        const auto mass = std::find_if(advice.begin(), advice.end(),
                                       [](const Advice& a) { return a.lever == AdviceLever::MassMinimum; });
        if (!c.massG) {
            EXPECT_EQ(mass, advice.end());
            continue;
        }
        ASSERT_NE(mass, advice.end());
        EXPECT_EQ(mass->checks, std::vector<FeasibilityCheck>{FeasibilityCheck::Noise});
        EXPECT_EQ(mass->massLimitG, c.massG);
        EXPECT_NEAR(mass->massWindowG[0], 5.88, 0.01);
    }
}

TEST(EndAdvisor, NoiseNamesTheOtherEndsLiftWhereItsShareAloneBreaksTheLimit) {
    // The level adds the two ends' sound powers: 82 dB from this end and 84 dB from the other at the
    // stage's 1.00 mm make 86.1 dB, past 85; the same element at 0.80 mm strikes the other end at 80 dB,
    // together 84.1 dB.
    const model::CompressorParams stage = noiseStage();
    struct Case {
        const char* name;
        double ownDb;        //!< this end's share alone
        double otherMassG;   //!< the other end's designs' mass
        std::optional<double> liftMm;
        bool halfMillimetreToo = false;  //!< the other end swept 0.50 mm too, striking at 76 dB
        double softLiftMm = 0.8;         //!< the other end's lift that strikes at 80 dB
    } const cases[] = {
        {"the other end's share breaks it", 82.0, 30.0, 0.80},
        {"this end's own share breaks it", 85.5, 30.0, std::nullopt},
        {"the other end swept no such element", 82.0, 35.0, std::nullopt},
        // 0.50 mm passes too, but the largest lift that passes is the one the stage needs.
        {"two lifts below the stage's pass: the larger", 82.0, 30.0, 0.80, true},
        // 0.996 mm reads 1.00 mm, as the stage holds it: naming it would change nothing.
        {"the lift that passes is the stage's as shown", 82.0, 30.0, std::nullopt, false, 0.996},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector designs{plate(FeasibilityCheck::Noise, 1.0), plate(FeasibilityCheck::HertzPressure, 2.0)};
        designs[0].impactVelocityMs = plateSpeedFor(c.ownDb);
        std::vector others{dischargePlate(c.softLiftMm, 80.0), dischargePlate(1.0, 84.0)};
        if (c.halfMillimetreToo) others.insert(others.begin(), dischargePlate(0.5, 76.0));
        for (OptimizationCandidate& o : others) o.ringMassG = c.otherMassG;
        const std::vector<Advice> advice = adviseEnd(designs, stage, others);
        const auto lift = std::find_if(advice.begin(), advice.end(),
                                       [](const Advice& a) { return a.kind == AdviceKind::OtherEndNoise; });
        if (!c.liftMm) {
            EXPECT_EQ(lift, advice.end());
            continue;
        }
        ASSERT_NE(lift, advice.end());
        EXPECT_EQ(lift->lever, AdviceLever::DischargeLift);
        ASSERT_TRUE(lift->liftLimitMm.has_value());
        EXPECT_NEAR(*lift->liftLimitMm, *c.liftMm, 1e-9);
        EXPECT_NEAR(lift->stageLiftMm, 1.0, 1e-9);
    }
}

TEST(EndAdvisor, NoiseNamesTheLiftRangeBelowTheOtherEndsLowestLiftWhereEveryLiftSweptThereStrikesTooHard) {
    // This end's 82 dB leaves the other end 10·log10(10^8.5 − 10^8.2) = 81.98 dB; at its lowest lift
    // swept, the stage's 1.00 mm, the other end strikes at 84 dB. A strike falling in proportion to the
    // lift would pass from 1.00 · 10^((81.98 − 84)/20) = 0.792 mm down, so the range to sweep next runs from
    // 0.79 to this end's own 1.00 mm.
    const model::CompressorParams stage = noiseStage();
    struct Case {
        const char* name;
        double ownDb;                     //!< this end's share alone
        FeasibilityCheck lowestBlockedBy;  //!< the other end's design at its lowest lift
        bool named;
        double lowestOwnCloseLagDeg = 3.0;  //!< its closing lag at its own valves
    } const cases[] = {
        {"every lift swept there strikes too hard", 82.0, FeasibilityCheck::Noise, true},
        {"the lowest lift there fails its own check first", 82.0, FeasibilityCheck::FrenkelMach, false},
        {"this end's own share breaks it", 85.5, FeasibilityCheck::Noise, false},
        // The timing of this end's valves is this end's own, which its design sets.
        {"the lowest lift there is late only at this end's valves", 82.0, FeasibilityCheck::ValveTiming, true},
        {"the lowest lift there closes late at its own valves", 82.0, FeasibilityCheck::ValveTiming, false, 18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector designs{plate(FeasibilityCheck::Noise, 1.0), plate(FeasibilityCheck::HertzPressure, 2.0)};
        designs[0].impactVelocityMs = plateSpeedFor(c.ownDb);
        std::vector others{dischargePlate(1.0, 84.0, c.lowestBlockedBy),
                           dischargePlate(3.5, 95.0, FeasibilityCheck::ImpactVelocity)};
        others[0].headEndDischargeTiming = others[0].crankEndDischargeTiming =
            model::PositionTiming{.openLagDeg = 2.0, .closeLagDeg = c.lowestOwnCloseLagDeg};
        const std::vector<Advice> advice = adviseEnd(designs, stage, others);
        const auto range = std::find_if(advice.begin(), advice.end(),
                                        [](const Advice& a) { return a.lever == AdviceLever::LiftRange; });
        if (!c.named) {
            EXPECT_EQ(range, advice.end());
            continue;
        }
        ASSERT_NE(range, advice.end());
        EXPECT_EQ(range->kind, AdviceKind::OtherEndNoise);
        EXPECT_NEAR(range->liftLimitMm.value_or(0.0), 0.79, 1e-9);
        EXPECT_NEAR(range->liftMaxMm.value_or(0.0), 1.0, 1e-9);
    }
}

TEST(EndAdvisor, AResonanceMarginNamesTheSpringOrMassBoundWhereADesignSweptThereAloneKeepsItsMargin) {
    // The nearest plate (20 kN/m, 30 g) misses the 15 % margin at 9 %; a design swept beside it, differing in
    // the spring rate alone (else in the mass alone), keeps it and fails a later check: the range's bound moves
    // to that design's value, past the nearest's. A design that differs in both, or keeps no margin, names none.
    const model::CompressorParams stage = ringStage();
    struct Case {
        const char* name;
        double springKNm;  //!< the design beside the nearest one
        double massG;
        double marginPct;  //!< its margin
        AdviceLever lever;
        std::optional<double> springNmm = std::nullopt;
        std::optional<double> massLimitG = std::nullopt;
    } const cases[] = {
        {"a stiffer spring keeps the margin: its minimum raised", 25.0, 30.0, 18.0, AdviceLever::SpringMinimum, 25.0},
        {"a softer spring keeps it: its maximum lowered", 12.5, 30.0, 18.0, AdviceLever::SpringMaximum, 12.5},
        {"a heavier plate keeps it: the mass minimum raised", 20.0, 36.4, 18.0, AdviceLever::MassMinimum, std::nullopt,
         36.4},
        {"a lighter plate keeps it: the mass maximum lowered", 20.0, 24.2, 18.0, AdviceLever::MassMaximum, std::nullopt,
         24.2},
        {"spring and mass both changed: not this field alone", 25.0, 36.4, 18.0, AdviceLever::None},
        {"a stiffer spring misses the margin too", 25.0, 30.0, 12.0, AdviceLever::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OptimizationCandidate> designs{plate(FeasibilityCheck::ResonanceMargin, 1.0),
                                                   plate(FeasibilityCheck::SpringFatigue, 2.0)};
        designs[0].resonanceMarginPct = 9.0;
        designs[1].springKNm = c.springKNm;
        designs[1].ringMassG = c.massG;
        designs[1].resonanceMarginPct = c.marginPct;
        const std::vector<Advice> advice = adviseEnd(designs, stage);
        const auto stop = std::find_if(advice.begin(), advice.end(),
                                       [](const Advice& a) { return a.kind == AdviceKind::NearestDesignCheck; });
        ASSERT_NE(stop, advice.end());
        EXPECT_EQ(stop->lever, c.lever);
        EXPECT_EQ(stop->noLeverMoves, c.lever == AdviceLever::None);
        EXPECT_EQ(stop->springLimitNmm, c.springNmm);
        EXPECT_EQ(stop->massLimitG, c.massLimitG);
        ASSERT_EQ(stop->figures.size(), c.lever == AdviceLever::None ? 1U : 2U);
        EXPECT_EQ(stop->figures[0].value, 9.0);
        if (c.lever != AdviceLever::None) {
            EXPECT_EQ(stop->figures[1].tag.id, analysis::QuantityId::ResonanceMargin);
            EXPECT_EQ(stop->figures[1].value, c.marginPct);
        }
    }
}

TEST(EndAdvisor, BothEndsNameOneLiftRangeWindow) {
    // Demo stage 1 at 6 + 6 valves and 1.00 mm lifts: the suction names 0.59–1.00 mm, the discharge
    // 0.36–1.00 mm, for the one lift range of the set-up: both name 0.36–1.00 mm.
    const auto range = [](double fromMm, double toMm) {
        return Advice{.kind = AdviceKind::OtherEndNoise, .lever = AdviceLever::LiftRange, .liftLimitMm = fromMm,
                      .liftMaxMm = toMm};
    };
    const Advice counts{.kind = AdviceKind::FirstChecksFailed};
    struct Case {
        const char* name;
        std::vector<Advice> suction;
        std::vector<Advice> discharge;
        std::array<double, 2> suctionWindow;
    } const cases[] = {
        {"both ends name the lift range", {range(0.59, 1.00), counts}, {range(0.36, 1.00)}, {0.36, 1.00}},
        {"one end names it", {range(0.59, 1.00), counts}, {counts}, {0.59, 1.00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Advice> suction = c.suction;
        std::vector<Advice> discharge = c.discharge;
        oneLiftRangeWindow(suction, discharge);
        EXPECT_EQ(suction[0].liftLimitMm, c.suctionWindow[0]);
        EXPECT_EQ(suction[0].liftMaxMm, c.suctionWindow[1]);
        EXPECT_EQ(suction[1], counts);
        if (discharge[0].lever == AdviceLever::LiftRange) {
            EXPECT_EQ(discharge[0].liftLimitMm, suction[0].liftLimitMm);
            EXPECT_EQ(discharge[0].liftMaxMm, suction[0].liftMaxMm);
        }
    }
}

}  // namespace
}  // namespace hlm::optimizer
