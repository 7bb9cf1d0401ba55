// The runs at more valves beside a run that left an end without a feasible design: which counts fit the
// cylinder, and how the advice holds the valves to what those runs gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/optimizer/EndAdvisor.h"
#include "core/optimizer/LeverRuns.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"

namespace hlm::optimizer {
namespace {

using model::FeasibilityCheck;
using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveType;

TEST(LeverRuns, TheValvesFitWhereTheirAreasAtEachPositionCoverNoMoreThanThePiston) {
    // By hand, demo stage 1: a 420 mm bore, piston π/4 · 0.42² = 0.138544 m²; 150 mm valves, π/4 · 0.15² =
    // 0.0176715 m² each. 6 at a position cover 0.106029 m², 7 0.123700 m², 8 0.141372 m², 12 0.212058 m²
    // (the propane stage's twelve per position).
    struct Case {
        const char* name;
        std::int64_t headEnd;   //!< suction and discharge valves each at the head end
        std::int64_t crankEnd;  //!< and at the crank end
        double boreM;
        bool fits;
    } const cases[] = {
        {"3 per position, as shipped", 3, 3, 0.42, true},
        {"6: 0.106 m² of 0.139", 6, 6, 0.42, true},
        {"7: 0.124 m² of 0.139", 7, 7, 0.42, true},
        {"8: 0.141 m² of 0.139", 8, 8, 0.42, false},
        {"12: 0.212 m² of 0.139", 12, 12, 0.42, false},
        {"each position on its own: 3 at the head end, 8 at the crank end", 3, 8, 0.42, false},
        {"a single-acting cylinder: 8 at the head end only", 8, 0, 0.42, false},
        {"no bore entered: nothing to hold the count against", 12, 12, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage;
        stage.boreDiameter = c.boreM;
        stage.valveOD = 0.15;
        stage.heSuctionValves = stage.heDischargeValves = c.headEnd;
        stage.ceSuctionValves = stage.ceDischargeValves = c.crankEnd;
        EXPECT_EQ(valvesFitCylinder(stage), c.fits);
    }
    // A larger discharge valve counts with its own diameter: 5 of 200 mm cover 5 · 0.0314159 = 0.157080 m²,
    // while 7 suction valves of 150 mm fit.
    model::CompressorParams stage;
    stage.boreDiameter = 0.42;
    stage.valveOD = 0.15;
    stage.dischargeValveOD = 0.20;
    stage.heSuctionValves = 7;
    stage.heDischargeValves = 4;
    EXPECT_TRUE(valvesFitCylinder(stage));
    stage.heDischargeValves = 5;
    EXPECT_FALSE(valvesFitCylinder(stage));
}

TEST(LeverRuns, ThePoppetsFitWhereTheirBoresCoverNoMoreThanTheValvesFace) {
    // By hand: 45 mm seat bores in a 100 mm suction valve, 0.045² = 0.002025 m² each against 0.01 m²: four
    // cover 0.0081, five 0.010125. The 85 mm discharge valve's face, 0.007225 m², takes three (0.006075).
    struct Case {
        const char* name;
        ValveType type;
        std::int64_t poppets;
        double dischargeOdM;
        bool fits;
    } const cases[] = {
        {"four in both", ValveType::Poppet, 4, 0.0, true},
        {"five: 0.010125 of 0.01", ValveType::Poppet, 5, 0.0, false},
        {"three in an 85 mm discharge valve", ValveType::Poppet, 3, 0.085, true},
        {"four in it: 0.0081 of 0.007225", ValveType::Poppet, 4, 0.085, false},
        {"a plate holds no poppets", ValveType::Plate, 12, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage;
        stage.valveType = c.type;
        stage.valveOD = 0.10;
        stage.valveID = 0.045;
        stage.dischargeValveOD = c.dischargeOdM;
        stage.nPoppetsPerValve = c.poppets;
        EXPECT_EQ(poppetsFitValves(stage), c.fits);
    }
}

TEST(LeverRuns, TheValvesAtEveryPositionAreMultipliedWithinTheirBound) {
    model::CompressorParams stage;
    stage.heSuctionValves = 2;
    stage.heDischargeValves = 3;
    stage.ceSuctionValves = 0;
    stage.ceDischargeValves = 400;
    const model::CompressorParams more = withValvesTimes(stage, 3);
    EXPECT_EQ(more.heSuctionValves, 6);
    EXPECT_EQ(more.heDischargeValves, 9);
    EXPECT_EQ(more.ceSuctionValves, 0);
    EXPECT_EQ(more.ceDischargeValves, 1000) << "held at the stored bound";
}

//! A scored suction plate whose gas velocity, `gasMMin` m/min, fails its 2078 m/min limit.
OptimizationCandidate tooFast(double gasMMin, ValveEnd end = ValveEnd::Suction) {
    OptimizationCandidate c;
    c.valveEnd = end;
    c.valveType = ValveType::Plate;
    c.valveSubtype = model::ValveSubtype::FlatPlate;
    c.score = 1.0;
    c.blockingCheck = FeasibilityCheck::GasVelocity;
    c.liftInch = 1.0 / util::kMmPerInch;
    c.gasVelSuc = gasMMin;
    c.impactVelocityMs = 1.0;
    c.frenkelPhi = 0.2;
    c.liftDurMaxMm = 10.0;
    c.liftDurPass = true;
    return c;
}

OptimizationCandidate feasibleDischarge() {
    OptimizationCandidate c = tooFast(1000.0, ValveEnd::Discharge);
    c.blockingCheck = FeasibilityCheck::None;
    c.isFeasible = true;
    return c;
}

TEST(LeverRuns, TheValvesAreNamedOnlyWithARunThatMovedTheFigureAndKeptTheOtherEnd) {
    // Every suction design is too fast (best 2500 m/min against 2078): more valves share the flow. The
    // advice names them only with the run that brought the figure nearer its limit, the smallest such
    // count, and never one that took the discharge's only feasible design; with runs made and none that
    // did, it states that no lever moves the check and lists them; with none made, it claims nothing.
    model::CompressorParams stage;
    stage.pSucGauge = 10.0;
    stage.pDisGauge = 40.0;
    stage.valveType = ValveType::Plate;
    stage.liftInch = 1.0 / util::kMmPerInch;  // the discharge's design, which the stage holds
    stage.heSuctionValves = stage.heDischargeValves = 2;
    const std::vector<OptimizationCandidate> suction{tooFast(2500.0), tooFast(2600.0)};
    const std::vector<OptimizationCandidate> discharge{feasibleDischarge()};
    const auto run = [&](std::int64_t factor, double gasMMin, bool keepsDischarge, bool fits = true) {
        LeverRun r{.applied = {.factor = factor, .seatsFit = fits}, .stage = withValvesTimes(stage, factor)};
        if (!fits) return r;
        r.candidates = {tooFast(gasMMin), tooFast(gasMMin + 50.0)};
        OptimizationCandidate d = feasibleDischarge();
        if (!keepsDischarge) {
            d.isFeasible = false;
            d.blockingCheck = FeasibilityCheck::ImpactVelocity;
        }
        r.candidates.push_back(d);
        return r;
    };
    struct Case {
        const char* name;
        std::vector<LeverRun> runs;
        AdviceLever lever;
        std::optional<std::int64_t> factor;  //!< the run named with the valves
        std::size_t tried;                   //!< the runs a statement lists
        bool written = false;                //!< no run made: the check's written advice only
    } const cases[] = {
        {"no run made", {}, AdviceLever::None, std::nullopt, 0, true},
        {"twice the valves: 2200 m/min", {run(2, 2200.0, true), run(3, 2000.0, true)}, AdviceLever::ValveCount, 2, 0},
        {"twice the valves lose the discharge's design, three times keep it",
         {run(2, 2200.0, false), run(3, 2100.0, true)}, AdviceLever::ValveCount, 3, 0},
        {"more valves, the figure no nearer", {run(2, 2500.0, true), run(3, 2700.0, true)}, AdviceLever::None,
         std::nullopt, 2},
        {"three times do not fit: not run", {run(2, 2600.0, true), run(3, 0.0, true, false)}, AdviceLever::None,
         std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Advice> advice = adviseEnd(suction, stage, discharge, c.runs);
        const auto gas = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return !a.checks.empty() && a.checks.front() == FeasibilityCheck::GasVelocity;
        });
        ASSERT_NE(gas, advice.end());
        EXPECT_EQ(gas->lever, c.lever);
        EXPECT_EQ(gas->writtenAdviceOnly, c.written);
        EXPECT_EQ(gas->noLeverMoves, c.lever == AdviceLever::None && !c.written);
        ASSERT_EQ(gas->leverRun.has_value(), c.factor.has_value());
        if (c.factor) {
            EXPECT_EQ(gas->leverRun->applied.factor, *c.factor);
            EXPECT_EQ(gas->leverRun->suctionValves, 2 * *c.factor);
            ASSERT_TRUE(gas->leverRun->figure && gas->leverRun->was);
            EXPECT_LT(*gas->leverRun->figure->value, 2500.0);
            EXPECT_EQ(*gas->leverRun->was->value, 2500.0) << "the best of the run's own designs";
        }
        EXPECT_EQ(gas->tried ? gas->tried->runs.size() : 0U, c.tried);
        if (gas->tried && c.tried == 2) {
            EXPECT_TRUE(gas->tried->runs[0].applied.seatsFit);
            EXPECT_EQ(gas->tried->runs[1].applied.seatsFit, c.runs[1].applied.seatsFit);
        }
    }
}

TEST(LeverRuns, TheOtherEndsDesignAndValveTypesAreNamedOnlyWithARunThatBroughtThisEndOn) {
    // Every suction design is too fast (best 2500 m/min against 2078) and more valves bring it no nearer: a
    // statement. Before it, the discharge's feasible design at 1.00 mm, which the stage (at 2.00 mm) does not
    // hold yet, or for a ring the valve types not swept, are named only with the run that applied them, where
    // that run brought the suction's gas velocity nearer its limit; where a suction design passes there the
    // statement itself names that lever; where neither, the statement lists that run among those it was held
    // against.
    struct Case {
        const char* name;
        ValveType type;      //!< the suction designs' (a plate names no valve types: it is one of them)
        double stageLiftMm;  //!< the stage's lift, which the discharge's design follows
        double gasMMin;      //!< the suction's best gas velocity in the run with the lever applied
        bool passes;         //!< a suction design passes in that run
        std::optional<AdviceLever> named;  //!< the lever named before the statement, with its run
        AdviceLever statement;             //!< the statement's lever: None where it stands
    } const cases[] = {
        {"the discharge's design brings it nearer", ValveType::Plate, 2.0, 2400.0, false, AdviceLever::OtherEndDesign,
         AdviceLever::None},
        {"the discharge's design brings it no nearer", ValveType::Plate, 2.0, 2600.0, false, std::nullopt,
         AdviceLever::None},
        {"a suction design passes with the discharge's design", ValveType::Plate, 2.0, 2000.0, true, std::nullopt,
         AdviceLever::OtherEndDesign},
        {"plates and poppets bring a ring's nearer", ValveType::FlatRing, 1.0, 2400.0, false,
         AdviceLever::ValveTypesAdded, AdviceLever::None},
        {"plates and poppets bring a ring's no nearer", ValveType::FlatRing, 1.0, 2600.0, false, std::nullopt,
         AdviceLever::None},
        {"a plate passes beside the ring", ValveType::FlatRing, 1.0, 2000.0, true, std::nullopt,
         AdviceLever::ValveTypesAdded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage;
        stage.pSucGauge = 10.0;
        stage.pDisGauge = 40.0;
        stage.valveType = ValveType::Plate;
        stage.liftInch = c.stageLiftMm / util::kMmPerInch;
        stage.heSuctionValves = stage.heDischargeValves = 2;
        const auto ofType = [&c](OptimizationCandidate d) {
            d.valveType = c.type;
            d.valveSubtype = c.type == ValveType::Plate ? model::ValveSubtype::FlatPlate : model::ValveSubtype::Single;
            return d;
        };
        const std::vector<OptimizationCandidate> suction{ofType(tooFast(2500.0)), ofType(tooFast(2600.0))};
        const std::vector<OptimizationCandidate> discharge{feasibleDischarge()};
        std::vector<LeverRun> runs;
        for (const std::int64_t factor : kValveCountFactors)
            runs.push_back({.applied = {.factor = factor},
                            .stage = withValvesTimes(stage, factor),
                            .candidates = {ofType(tooFast(2550.0)), feasibleDischarge()}});
        LeverRun lever{.stage = stage};
        if (c.type == ValveType::Plate) {
            lever.applied.otherEndDesign = discharge.front();
            lever.stage.liftDisInch = 1.0 / util::kMmPerInch;
        } else {
            lever.applied.valveTypesAdded = {ValveType::Plate, ValveType::Poppet};
        }
        OptimizationCandidate faster = tooFast(c.gasMMin);
        if (c.passes) {
            faster.isFeasible = true;
            faster.blockingCheck = FeasibilityCheck::None;
        }
        lever.candidates = {faster, tooFast(c.gasMMin + 50.0), feasibleDischarge()};
        runs.push_back(lever);

        const std::vector<Advice> advice = adviseEnd(suction, stage, discharge, runs);
        const Advice& first = advice.front();
        const auto gas = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return !a.checks.empty() && a.checks.front() == FeasibilityCheck::GasVelocity &&
                   a.kind != AdviceKind::OtherEndNotApplied && a.kind != AdviceKind::ValveTypesNotSwept;
        });
        ASSERT_NE(gas, advice.end());
        EXPECT_EQ(gas->lever, c.statement);
        if (c.named) {
            EXPECT_EQ(first.lever, *c.named);
            ASSERT_TRUE(first.leverRun.has_value());
            EXPECT_EQ(first.leverRun->applied.otherEndDesign.has_value(), c.type == ValveType::Plate);
            ASSERT_TRUE(first.leverRun->figure && first.leverRun->was);
            EXPECT_EQ(*first.leverRun->figure->value, c.gasMMin);
            EXPECT_EQ(*first.leverRun->was->value, 2500.0);
        } else {
            EXPECT_TRUE(first.kind != AdviceKind::OtherEndNotApplied && first.kind != AdviceKind::ValveTypesNotSwept);
        }
        if (c.statement != AdviceLever::None) {
            ASSERT_TRUE(gas->leverRun.has_value());
            EXPECT_EQ(gas->leverRun->feasibleDesigns, 1);
        } else if (!c.named) {
            ASSERT_TRUE(gas->noLeverMoves && gas->tried.has_value());
            EXPECT_EQ(gas->tried->runs.size(), runs.size()) << "the run with the lever applied among them";
            if (c.type == ValveType::Plate) {
                EXPECT_EQ(gas->tried->otherEnd, OtherEndTried::InARun);
            }
        } else {
            EXPECT_TRUE(gas->waitsForOtherEndDesign || gas->noLeverMoves);
        }
    }
}

TEST(LeverRuns, ThePoppetsPerValveAreNamedOnlyWithARunThatBroughtDesignsThroughTheChoke) {
    // Every suction poppet chokes: twice the poppets per valve widen each valve's flow area. Named only with
    // the run at that count where it brought designs through the choke (struck too hard there, the check
    // after it); where every design still chokes, the choke is stated as one no lever moves, that run listed.
    model::CompressorParams stage = test::poppetStage();
    stage.nPoppetsPerValve = 3;
    const auto poppet = [](FeasibilityCheck blocking) {
        OptimizationCandidate c;
        c.valveType = ValveType::Poppet;
        c.valveSubtype = model::ValveSubtype::Conical;
        c.valveEnd = ValveEnd::Suction;
        c.blockingCheck = blocking;
        c.liftInch = 2.0 / util::kMmPerInch;
        return c;
    };
    const std::vector<OptimizationCandidate> suction{poppet(FeasibilityCheck::ChokedFlow),
                                                     poppet(FeasibilityCheck::ChokedFlow)};
    struct Case {
        const char* name;
        FeasibilityCheck atSix;  //!< what blocks the suction's designs at six poppets per valve
        bool named;
        bool fit = true;  //!< six fit the valve (else no run was made)
    } const cases[] = {
        {"through the choke at six", FeasibilityCheck::ImpactVelocity, true},
        {"still choked at six", FeasibilityCheck::ChokedFlow, false},
        {"six do not fit the valve: not run", FeasibilityCheck::ImpactVelocity, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeverRun six{.applied = {.poppets = 6, .seatsFit = c.fit}, .stage = stage};
        if (c.fit) six.candidates = {poppet(c.atSix), poppet(FeasibilityCheck::ChokedFlow)};
        six.stage.nPoppetsPerValve = 6;
        const std::vector<LeverRun> runs{
            {.applied = {.factor = 2, .seatsFit = false}, .stage = withValvesTimes(stage, 2)}, six};
        const std::vector<Advice> advice = adviseEnd(suction, stage, {}, runs);
        const auto choke = std::find_if(advice.begin(), advice.end(), [](const Advice& a) {
            return a.kind == AdviceKind::NearestDesignCheck;
        });
        ASSERT_NE(choke, advice.end());
        EXPECT_EQ(choke->checks.front(), FeasibilityCheck::ChokedFlow);
        if (c.named) {
            EXPECT_EQ(choke->lever, AdviceLever::PoppetsPerValve);
            EXPECT_EQ(choke->poppetsPerValve, 6);
            ASSERT_TRUE(choke->leverRun.has_value());
            EXPECT_EQ(choke->leverRun->applied.poppets, 6);
        } else {
            EXPECT_EQ(choke->lever, AdviceLever::None);
            EXPECT_TRUE(choke->noLeverMoves);
            ASSERT_TRUE(choke->tried.has_value());
            ASSERT_EQ(choke->tried->runs.size(), 2U);
            EXPECT_EQ(choke->tried->runs[1].applied.poppets, 6);
            EXPECT_EQ(choke->tried->runs[1].applied.seatsFit, c.fit);
        }
    }
}

TEST(LeverRuns, ARangeBoundIsRunOnlyWhereTheRangesItGivesSweepOtherDesigns) {
    // A poppet's sweep starts at the smaller of the lift minimum and 0.30 mm whatever is typed, and reads no
    // spring-rate range: a lift minimum raised to 2.15 mm, or a spring rate bound, sweeps what the run swept
    // (the run would be the same). A plate's sweep starts at its minimum, and a poppet's preloads are the
    // store's: those bounds sweep other designs.
    struct Case {
        const char* name;
        model::CompressorParams stage;
        RangeBoundNamed bound;
        bool sweepsOtherwise;
    } const cases[] = {
        {"poppet, lift minimum 2.15 mm", test::poppetStage(), {AdviceLever::LiftRangeRaised, 2.15}, false},
        {"poppet, spring rate minimum 50 N/mm", test::poppetStage(), {AdviceLever::SpringMinimum, 50.0}, false},
        {"poppet, preload minimum 84 N", test::poppetStage(), {AdviceLever::PreloadMinimum, 84.0}, true},
        {"plate, lift minimum 2.15 mm", test::plateStage(), {AdviceLever::LiftRangeRaised, 2.15}, true},
        {"plate, lift range 0.19 — 1.00 mm", test::plateStage(), {AdviceLever::LiftRange, 0.19, 1.00}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimizerRequest request;
        request.project.params = c.stage;
        request.project.gasMixture = test::naturalGasMixture();
        OptimizerRequest changed = request;
        changed.settings.sweep = withRangeBound(request.settings.sweep, c.bound);
        EXPECT_NE(changed.settings.sweep, request.settings.sweep) << "the bound is typed in";
        EXPECT_EQ(sweepsOtherwise(request, changed), c.sweepsOtherwise);
    }
}

TEST(LeverRuns, TheOtherEndsLiftIsTypedAsAUserTypesIt) {
    // A discharge lift left to follow the suction's (0) keeps the suction's value when the suction's is set.
    model::CompressorParams stage;
    stage.liftInch = 2.0 / util::kMmPerInch;
    stage.liftDisInch = 0.0;
    const model::CompressorParams suction = withLiftAt(stage, ValveEnd::Suction, 1.43);
    EXPECT_NEAR(suction.liftInch * util::kMmPerInch, 1.43, 1e-12);
    EXPECT_NEAR(suction.dischargeLiftM() * 1000.0, 2.0, 1e-12);
    const model::CompressorParams discharge = withLiftAt(stage, ValveEnd::Discharge, 1.2);
    EXPECT_NEAR(discharge.liftInch * util::kMmPerInch, 2.0, 1e-12);
    EXPECT_NEAR(discharge.dischargeLiftM() * 1000.0, 1.2, 1e-12);
}

}  // namespace
}  // namespace hlm::optimizer
