#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "OptimizerFixtures.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/CandidateRanking.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/DistinctDesigns.h"
#include "core/optimizer/EngineOptimize.h"
#include "core/optimizer/SweepRefinement.h"

using namespace hlm::optimizer;
using hlm::model::CompressorParams;
using hlm::model::OptimizationCandidate;
using hlm::model::ValveSubtype;
using hlm::model::ValveType;
using hlm::test::quick;
using hlm::test::requestFor;
using hlm::test::withoutId;
using hlm::test::withoutIds;

namespace {

CompressorParams ownDesign(ValveType type, ValveSubtype subtype, double dpBar) {
    CompressorParams p = hlm::test::ringStage();
    p.valveType = type;
    p.valveSubtype = subtype;
    p.pDisGauge = p.pSucGauge + dpBar;
    return p;
}

// A small two-pair run: the plate stage's own design and a channel valve, 81 points per sweep;
// some of the plate's suction designs are feasible, so the run searches and rates too.
OptimizerRequest smallRun() {
    OptimizerRequest r = hlm::test::withSteps(requestFor(quick(hlm::test::plateStage())), 1);
    r.settings.valveTypes = {ValveType::Channel};
    return r;
}

// Candidates compared as a multiset: identifiers, marks and order do not count.
std::vector<OptimizationCandidate> canonical(std::vector<OptimizationCandidate> list) {
    for (OptimizationCandidate& c : list) {
        c = hlm::test::withoutId(c);  // "no score" compared as equal to itself
        c.isParetoOptimal = false;
        c.isKneePoint = false;
    }
    std::sort(list.begin(), list.end(), [](const OptimizationCandidate& a, const OptimizationCandidate& b) {
        return std::tie(a.valveType, a.valveEnd, a.liftInch, a.springKNm, a.ringMassG, a.preloadN, a.score) <
               std::tie(b.valveType, b.valveEnd, b.liftInch, b.springKNm, b.ringMassG, b.preloadN, b.score);
    });
    return list;
}

// A run evaluates the designs it picks again as the stage Apply writes (both ends' lifts with the
// suction pick's element, spring and preload), so a picked candidate carries the applied stage's
// figures, not its sweep's. Every other candidate of the pool equals one of the sweeps'; what the
// sweeps keep over is one candidate per applied design, at its end and lift.
void expectPoolIsTheSweeps(const std::vector<OptimizationCandidate>& pool,
                           const std::vector<OptimizationCandidate>& sweeps) {
    std::vector<OptimizationCandidate> left = canonical(sweeps);
    std::vector<OptimizationCandidate> applied;
    for (const OptimizationCandidate& c : canonical(pool)) {
        if (c.isAppliedDesign) {
            applied.push_back(c);
            continue;
        }
        const auto same = std::find(left.begin(), left.end(), c);
        ASSERT_NE(same, left.end()) << "a pooled candidate that no sweep holds";
        left.erase(same);
    }
    EXPECT_LE(applied.size(), 2U);
    ASSERT_EQ(left.size(), applied.size());
    for (const OptimizationCandidate& a : applied)
        EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&a](const OptimizationCandidate& c) {
            return c.valveType == a.valveType && c.valveEnd == a.valveEnd &&
                   std::abs(c.liftInch - a.liftInch) <= 1e-12;
        })) << "an applied design at a lift its end's sweep did not pick";
}

}  // namespace

TEST(SweepTypePairs, GivenSelections) {
    using P = SweepPair;
    // A selected type is swept with the catalogue's default subtype; the low-ΔP alternative
    // is always the conical poppet.
    const ValveSubtype kPoppetDefault = hlm::model::defaultSubtype(ValveType::Poppet);
    struct Case {
        const char* name;
        CompressorParams stage;
        std::set<ValveSubtype> ringSubtypes;
        std::set<ValveType> valveTypes;
        std::vector<SweepPair> pairs;
    } const cases[] = {
        {"nothing selected", ownDesign(ValveType::FlatRing, ValveSubtype::Single, 30.0), {}, {},
         {P{ValveType::FlatRing, ValveSubtype::Single}}},
        {"nothing selected below 5 bar: the two alternatives",
         ownDesign(ValveType::FlatRing, ValveSubtype::Single, 4.0), {}, {},
         {P{ValveType::FlatRing, ValveSubtype::Single}, P{ValveType::Plate, ValveSubtype::FlatPlate},
          P{ValveType::Poppet, ValveSubtype::Conical}}},
        {"flat ring as a type has no effect", ownDesign(ValveType::Plate, ValveSubtype::FlatPlate, 30.0),
         {ValveSubtype::Single, ValveSubtype::MultiRadiusedRing}, {ValveType::FlatRing},
         {P{ValveType::Plate, ValveSubtype::FlatPlate}}},
        {"subtypes, then types by stored name; a poppet pair blocks the alternatives",
         ownDesign(ValveType::FlatRing, ValveSubtype::Single, 4.0),
         {ValveSubtype::ProfiledTaperedSeat, ValveSubtype::RadiusedRing},
         {ValveType::Reed, ValveType::Poppet, ValveType::Channel},
         {P{ValveType::FlatRing, ValveSubtype::Single}, P{ValveType::FlatRing, ValveSubtype::RadiusedRing},
          P{ValveType::FlatRing, ValveSubtype::ProfiledTaperedSeat}, P{ValveType::Channel, ValveSubtype::StripStandard},
          P{ValveType::Poppet, kPoppetDefault}, P{ValveType::Reed, ValveSubtype::Cantilever}}},
        {"own design already listed keeps its sorted place", ownDesign(ValveType::Plate, ValveSubtype::FlatPlate, 30.0),
         {}, {ValveType::Plate, ValveType::Channel},
         {P{ValveType::Channel, ValveSubtype::StripStandard}, P{ValveType::Plate, ValveSubtype::FlatPlate}}},
        {"own reed subtype in front of the default reed", ownDesign(ValveType::Reed, ValveSubtype::BiLeaf, 30.0), {},
         {ValveType::Reed}, {P{ValveType::Reed, ValveSubtype::BiLeaf}, P{ValveType::Reed, ValveSubtype::Cantilever}}},
        {"ring segment at exactly 5 bar", ownDesign(ValveType::RingSegment, ValveSubtype::Segment2, 5.0), {}, {},
         {P{ValveType::RingSegment, ValveSubtype::Segment2}}},
        {"ring segment at 4.9 bar with a plate selected",
         ownDesign(ValveType::RingSegment, ValveSubtype::Segment2, 4.9), {}, {ValveType::Plate},
         {P{ValveType::RingSegment, ValveSubtype::Segment2}, P{ValveType::Plate, ValveSubtype::FlatPlate}}},
        {"ring segment at 4.9 bar with a reed selected",
         ownDesign(ValveType::RingSegment, ValveSubtype::Segment2, 4.9), {}, {ValveType::Reed},
         {P{ValveType::RingSegment, ValveSubtype::Segment2}, P{ValveType::Reed, ValveSubtype::Cantilever},
          P{ValveType::Plate, ValveSubtype::FlatPlate}, P{ValveType::Poppet, ValveSubtype::Conical}}},
        {"every type", ownDesign(ValveType::FlatRing, ValveSubtype::Single, 30.0), {},
         {hlm::model::kAllValveTypes.begin(), hlm::model::kAllValveTypes.end()},
         {P{ValveType::FlatRing, ValveSubtype::Single}, P{ValveType::Channel, ValveSubtype::StripStandard},
          P{ValveType::Feather, ValveSubtype::FeatherStandard}, P{ValveType::MushroomDisc, ValveSubtype::DiscStandard},
          P{ValveType::Plate, ValveSubtype::FlatPlate}, P{ValveType::Poppet, kPoppetDefault},
          P{ValveType::Reed, ValveSubtype::Cantilever}, P{ValveType::RingSegment, ValveSubtype::SegmentStandard}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sweepTypePairs(c.ringSubtypes, c.valveTypes, c.stage), c.pairs);
    }
}

TEST(SweepMassRange, GivenPlateAndPoppetRanges) {
    // Plate stage: estimate 0.5 × 4 mm × π/4 × (160² − 40²) mm² × 1300 kg/m³ = 49.009 g (by hand).
    const CompressorParams plate = hlm::test::plateStage();
    ASSERT_NEAR(plate.plateMassEstimateKg() * 1000.0, 49.009, 0.001);
    const CompressorParams ring = hlm::test::ringStage();
    CompressorParams heavyPlate = plate;
    heavyPlate.ringMass = 0.2;  // more than three times the estimate
    CompressorParams poppet60 = hlm::test::poppetStage();
    poppet60.ringMass = 0.06;
    CompressorParams poppet120 = poppet60;
    poppet120.ringMass = 0.12;
    CompressorParams poppet3 = poppet60;
    poppet3.ringMass = 0.003;
    CompressorParams noGeometry = ring;
    noGeometry.valveType = ValveType::Plate;
    noGeometry.valveOD = 0.0;
    noGeometry.seatOuterDiameter = 0.0;

    const SweepPair platePair{ValveType::Plate, ValveSubtype::FlatPlate};
    struct Case {
        const char* name;
        SweepPair pair;
        CompressorParams own;
        CompressorParams pairParams;
        double massMin, massMax;
        double lo, hi;
    } const cases[] = {
        {"own 50 g plate is the reference", platePair, plate, plate, 30.0, 1000.0, 30.0, 70.0},
        {"own plate far from the estimate: the estimate", platePair, heavyPlate, heavyPlate, 30.0, 1000.0, 30.0,
         1.4 * 49.0088},
        {"plate alternative of a ring valve", platePair, ring, plate, 30.0, 1000.0, 30.0, 1.4 * 49.0088},
        {"plate without geometry: the request", platePair, ring, noGeometry, 30.0, 1000.0, 30.0, 1000.0},
        {"crossed request passes unchanged", platePair, plate, plate, 100.0, 50.0, 100.0, 50.0},
        {"60 g poppet, spherical pair", {ValveType::Poppet, ValveSubtype::Spherical}, poppet60, poppet60, 30.0, 1000.0,
         30.0, 150.0},
        {"120 g poppet, spherical pair: around it too", {ValveType::Poppet, ValveSubtype::Spherical}, poppet120,
         poppet120, 30.0, 1000.0, 60.0, 300.0},
        {"3 g poppet: grams around it, not the table's 40–200 g", {ValveType::Poppet, ValveSubtype::Conical}, poppet3,
         poppet3, 30.0, 1000.0, 1.5, 7.5},
        {"poppet alternative of a ring valve ignores the request", {ValveType::Poppet, ValveSubtype::Conical}, ring,
         ring, 30.0, 35.0, 40.0, 200.0},
        {"channel: the request", {ValveType::Channel, ValveSubtype::StripStandard}, ring, ring, 30.0, 35.0, 30.0, 35.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisBounds r = sweepMassRange(c.pair, c.own, c.pairParams, c.massMin, c.massMax);
        EXPECT_NEAR(r.lo, c.lo, 1e-3);
        EXPECT_NEAR(r.hi, c.hi, 1e-3);
    }
}

TEST(SweepMassRange, NoElementHeavierThanItsValveHolds) {
    // Hand-worked ceilings: a 3 mm PEEK disc of 80 mm, π/4 × 0.08² × 0.003 × 1300 kg/m³ = 19.604 g; of the
    // 100 mm discharge valve 30.631 g; a stack of 4 mm steel plates of 100 mm, π/4 × 0.1² × 0.004 × 7800 × 1.8
    // = 441.080 g; a steel ball seated on a 45° seat in a 20 mm bore, 7800 × π/6 × (√2 × 0.02)³ = 92.412 g.
    CompressorParams channel;
    channel.valveType = ValveType::Channel;
    channel.valveSubtype = ValveSubtype::StripStandard;
    channel.valveOD = 0.08;
    channel.dischargeValveOD = 0.1;
    channel.ringThickness = 0.003;
    channel.ringMaterial = hlm::model::RingMaterial::Peek;
    CompressorParams plates = channel;
    plates.valveType = ValveType::Plate;
    plates.valveSubtype = ValveSubtype::MultiPlate;
    plates.valveOD = plates.dischargeValveOD = 0.1;
    plates.ringThickness = 0.004;
    plates.ringMaterial = hlm::model::RingMaterial::Steel;
    CompressorParams ball = plates;
    ball.valveType = ValveType::Poppet;
    ball.valveSubtype = ValveSubtype::Spherical;
    ball.valveID = 0.02;
    CompressorParams feather = channel;
    feather.valveType = ValveType::Feather;
    feather.valveSubtype = ValveSubtype::FeatherStandard;
    struct Case {
        const char* name;
        CompressorParams stage;
        bool suction;
        std::optional<double> ceilingG;
    } const cases[] = {
        {"channel, suction", channel, true, 19.604},
        {"channel, discharge: its own valve", channel, false, 30.631},
        {"stacked steel plates", plates, true, 441.080},
        {"steel ball", ball, true, 92.412},
        {"feather strips: no mass swept", feather, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> ceiling = elementMassCeilingG(c.stage, c.suction);
        ASSERT_EQ(ceiling.has_value(), c.ceilingG.has_value());
        if (ceiling) {
            EXPECT_NEAR(*ceiling, *c.ceilingG, 1e-3);
        }
    }
    // The request's 30–1000 g lies above the channel's 19.604 g: its sweep takes that element alone; a
    // minimum of 5 g sweeps 5 to 19.604 g. The ball's table range, 10–50 g, stays below its 92.412 g.
    OptimizerRequest request = requestFor(channel);
    const SweepRequest heavy = sweepRequestFor(request, {ValveType::Channel, ValveSubtype::StripStandard}, true);
    EXPECT_NEAR(heavy.settings.massMin, 19.604, 1e-3);
    EXPECT_NEAR(heavy.settings.massMax, 19.604, 1e-3);
    request.settings.sweep.massMin = 5.0;
    const SweepRequest light = sweepRequestFor(request, {ValveType::Channel, ValveSubtype::StripStandard}, true);
    EXPECT_DOUBLE_EQ(light.settings.massMin, 5.0);
    EXPECT_NEAR(light.settings.massMax, 19.604, 1e-3);
    const SweepRequest balls = sweepRequestFor(requestFor(ball), {ValveType::Poppet, ValveSubtype::Spherical}, true);
    EXPECT_DOUBLE_EQ(balls.settings.massMin, 10.0);
    EXPECT_DOUBLE_EQ(balls.settings.massMax, 50.0);
}

TEST(DesignOptimizer, NoChannelDesignIsJudgedWithAnElementItsValveCannotHold) {
    // Demo stage 4 as a channel valve, 2 + 2 valves of 80 mm, its 3 mm PEEK element at most 19.604 g: the
    // screen's 30–1000 g had every channel design judged with a 1000 g element.
    const std::optional<hlm::model::HLMProject> demo = hlm::model::ProjectFile::decode([] {
        std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }()).project;
    ASSERT_TRUE(demo.has_value());
    OptimizerRequest request;
    request.project = *demo;
    request.project.params = hlm::test::quick(*demo->stage(3));
    CompressorParams& stage = request.project.params;
    stage.valveType = ValveType::Channel;
    stage.valveSubtype = ValveSubtype::StripStandard;
    stage.heSuctionValves = stage.heDischargeValves = stage.ceSuctionValves = stage.ceDischargeValves = 2;
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(request);
    ASSERT_TRUE(run.error.empty());
    std::int64_t channelDesigns = 0;
    for (const OptimizationCandidate& c : run.candidates) {
        if (c.valveType != ValveType::Channel) continue;
        ++channelDesigns;
        EXPECT_LE(c.ringMassG, 19.604 + 1e-3);
    }
    EXPECT_GT(channelDesigns, 0);
}

TEST(DesignOptimizer, PoolsEverySweepRanksAndMarksTheWholeList) {
    // Demo stage 3 with four valves per end, around its own element: its grid holds designs that
    // pass every check, to be marked.
    OptimizerRequest request = hlm::test::withSteps(hlm::test::demoStageThreeWithFourValves(), 4);
    request.settings.valveTypes = {ValveType::Channel};
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(request);
    ASSERT_TRUE(run.error.empty());
    ASSERT_FALSE(run.stopped);

    // The pool is exactly the candidates of the four sweeps (two pairs, two ends) and the stage's
    // entered design at each end.
    std::vector<OptimizationCandidate> sweeps;
    std::int64_t planned = 0;
    for (const SweepPair& pair :
         sweepTypePairs(request.settings.ringSubtypes, request.settings.valveTypes, request.project.params))
        for (bool suction : {true, false}) {
            const OptimizerRunResult one = DesignOptimizer::optimizeValveType(sweepRequestFor(request, pair, suction));
            planned += one.plannedPoints;
            for (const OptimizationCandidate& c : one.candidates) {
                EXPECT_EQ(c.valveEnd, suction ? hlm::model::ValveEnd::Suction : hlm::model::ValveEnd::Discharge);
                sweeps.push_back(c);
            }
        }
    RunMonitor monitor({}, 0);
    for (const OptimizationCandidate& c :
         enteredDesignCandidates(request, stageEvaluationInputs(request.project), monitor))
        sweeps.push_back(c);
    EXPECT_EQ(run.plannedPoints, planned);
    EXPECT_EQ(planned, 2 * 4 * 4 * 4 * 4 * 4 + 2 * 81);  // the own ring at four steps with its slot, the channel at three
    expectPoolIsTheSweeps(run.candidates, sweeps);

    // Ranked feasible first by ascending score; marks only on feasible candidates; one knee.
    EXPECT_TRUE(std::is_sorted(run.candidates.begin(), run.candidates.end(), candidateRankOrder));
    int knees = 0;
    int pareto = 0;
    for (const OptimizationCandidate& c : run.candidates) {
        if (c.isParetoOptimal) {
            ++pareto;
            EXPECT_TRUE(c.isFeasible);
        }
        if (c.isKneePoint) {
            ++knees;
            EXPECT_TRUE(c.isParetoOptimal);
        }
    }
    EXPECT_GT(pareto, 0);
    EXPECT_EQ(knees, 1);
}

TEST(DistinctDesigns, EachKeyPointsAtTheFirstBitEqualKey) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<DesignKey<2>> keys{{1.0, 2.0}, {1.0, 3.0}, {1.0, 2.0}, {0.0, 1.0}, {-0.0, 1.0}, {nan, 1.0},
                                         {nan, 1.0}, {1.0, 3.0}};
    // 0 and −0 could be told apart by a computation, so they are not merged; one NaN is itself.
    EXPECT_EQ(firstEqualKeys<2>(keys), (std::vector<std::size_t>{0, 1, 0, 3, 4, 5, 5, 1}));
}

TEST(DesignOptimizer, RingSweepEvaluatesEachDesignOnceAndGivesEveryPointItsCandidate) {
    // At a swept channel width the element mass is the ring's, so the three values of the
    // mass axis are one design: a third of the points are evaluated, yet every point has a
    // candidate of its own, equal to evaluating that point.
    const SweepRequest sweep = hlm::test::ownSweep(hlm::test::withSteps(requestFor(quick(hlm::test::ringStage())), 1));
    const SweepAxes axes = sweepAxes(sweep);
    ASSERT_TRUE(axes.isChannelWidthSwept);
    ASSERT_EQ(axes.massCount, 3);
    const OptimizerRunResult run = DesignOptimizer::optimizeValveType(sweep);
    const std::vector<DesignPoint> points = sweepDesignPoints(axes, sweep.settings.strategy, true);
    ASSERT_EQ(run.plannedPoints, static_cast<std::int64_t>(points.size()));
    ASSERT_GE(run.candidates.size(), points.size());

    const SharedEvaluationInputs inputs = sweepSharedInputs(sweep, axes);
    std::vector<OptimizationCandidate> expected;
    for (const DesignPoint& p : points) expected.push_back(evaluateDesignPoint(p, inputs));
    sortSweepCandidates(expected);
    for (std::size_t i = 0; i < points.size(); ++i) {
        OptimizationCandidate unrated = run.candidates[i];
        unrated.id = expected[i].id;
        unrated.score = expected[i].score;  // the rating adds to the score, nothing else
        unrated.robustnessSpread = -1.0;
        EXPECT_EQ(withoutId(unrated), withoutId(expected[i])) << "point " << i;
    }
    std::set<hlm::util::Uuid> ids;
    for (const OptimizationCandidate& c : run.candidates) ids.insert(c.id);
    EXPECT_EQ(ids.size(), run.candidates.size()) << "copies are candidates of their own";
    // One search per distinct start and four scenario runs per distinct rated design.
    EXPECT_LE(run.evaluations, run.plannedPoints / 3 + 2 * 304 + 4 * 4);
}

TEST(DesignOptimizer, OneThreadAndAllThreadsGiveTheSameList) {
    const OptimizerRequest request = smallRun();
    const OptimizerRunResult serial = DesignOptimizer::optimizeAcrossValveTypes(request, {.maxConcurrency = 1});
    const OptimizerRunResult parallel = DesignOptimizer::optimizeAcrossValveTypes(request, {.maxConcurrency = 0});
    ASSERT_FALSE(serial.candidates.empty());
    EXPECT_EQ(withoutIds(serial.candidates), withoutIds(parallel.candidates));
    EXPECT_EQ(serial.evaluations, parallel.evaluations);
}

TEST(DesignOptimizer, ReportsProgressOfThePlannedPoints) {
    std::mutex mutex;
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    OptimizerControl control;
    control.progress = [&](std::int64_t done, std::int64_t planned) {
        const std::lock_guard lock(mutex);
        reports.emplace_back(done, planned);
    };
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(smallRun(), control);
    ASSERT_FALSE(reports.empty());
    std::int64_t largest = 0;
    for (const auto& [done, planned] : reports) {
        EXPECT_EQ(planned, run.plannedPoints);
        EXPECT_LE(done, planned);
        largest = std::max(largest, done);
    }
    EXPECT_EQ(largest, run.plannedPoints);  // the last point is always reported
    EXPECT_LE(reports.size(), static_cast<std::size_t>(run.plannedPoints / RunMonitor::kProgressStride + 1));
}

TEST(EngineOptimize, RunsOnTheEngineAndStopsPromptly) {
    hlm::analysis::AnalysisEngine engine;
    const OptimizerRequest small = smallRun();
    const OptimizerRunResult direct = DesignOptimizer::optimizeAcrossValveTypes(small);
    EXPECT_EQ(withoutIds(optimizeAcrossValveTypes(engine, small).get().candidates), withoutIds(direct.candidates));

    // The default run of the ring stage at full resolution: thousands of points. Stop it once
    // some points are done and time how long the engine takes to hand back the result.
    std::stop_source stop;
    std::atomic<bool> started{false};
    auto future = optimizeAcrossValveTypes(engine, requestFor(hlm::test::ringStage()), stop.get_token(),
                                           [&](std::int64_t, std::int64_t) { started = true; });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto stopAt = std::chrono::steady_clock::now();
    stop.request_stop();
    const OptimizerRunResult stopped = future.get();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopAt).count();
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.candidates.empty());
    EXPECT_LT(stopped.evaluations, stopped.plannedPoints);
    EXPECT_LT(seconds, 5.0);  // generous: one design evaluation per thread is all that is left to finish
}

TEST(DesignOptimizer, TheOptimumIsNeverADesignTheEnteredOneBeatsOnLossAndHealth) {
    // The demo's stage 3: 5 g rings on 0.75 N/mm behind 5 mm slots, searched over the screen's
    // initial ranges (rings of 30 to 1000 g, 1 to 20 N/mm, 5 to 200 N, 5 to 15 mm slots), none of
    // which holds it. The sweeps' best feasible suction design loses 16.4 kW (λ past 25 %, so every
    // such design reads the same normalised loss) at health 83, against 1.2 kW at health 104
    // entered; the entered design competes, so the run offers it and not the worse one. Held
    // to every check the analysis makes, no design of these ranges is feasible (Frenkel's lift
    // durability and φ block most): the pick among them must not be the worse one either.
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<hlm::model::HLMProject> demo = hlm::model::ProjectFile::decode(bytes).project;
    ASSERT_TRUE(demo && demo->stageCount() >= 3);
    OptimizerRequest request;
    request.project = *demo;
    request.project.params = *demo->stage(2);
    request.project.additionalStages.clear();
    request = hlm::test::withSteps(request, 3);

    const hlm::analysis::AnalysisResult entered =
        hlm::analysis::AnalysisEngine::runPipeline(request.project, [](std::string_view) {});
    const hlm::physics::FlowResult& flow = entered.flowResult;
    const double enteredHealth = entered.healthScore.total();
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(request);
    const std::optional<CandidatePick> pick = pickCandidates(run.candidates);
    ASSERT_TRUE(pick && pick->suction && pick->discharge);
    struct End {
        const char* name;
        const OptimizationCandidate& best;
        double enteredLossKw;
    } const ends[] = {{"suction", *pick->suction, flow.vlSucHE + flow.vlSucCE},
                      {"discharge", *pick->discharge, flow.vlDisHE + flow.vlDisCE}};
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        // Tolerances: the shown precision, 0.01 kW and one health point.
        EXPECT_TRUE(e.best.valveLoss <= e.enteredLossKw + 0.005 || e.best.healthScore >= enteredHealth - 0.5)
            << e.best.valveLoss << " kW, health " << e.best.healthScore << " against " << e.enteredLossKw
            << " kW, health " << enteredHealth;
    }
}

TEST(EnteredDesign, IsJudgedInTheElementMaterialTheStageHolds) {
    // The entered design is the stage as it stands, its material too: the poppet fixture's PEEK-CF
    // (the sweep recommends PEEK). A reed's strip stays steel whatever the ring material entered.
    CompressorParams peekReed = hlm::test::reedStage();
    peekReed.ringMaterial = hlm::model::RingMaterial::Peek;
    struct Case {
        const char* name;
        CompressorParams stage;
        hlm::model::RingMaterial judged;
    } const cases[] = {
        {"poppet fixture, PEEK-CF", hlm::test::poppetStage(), hlm::model::RingMaterial::PeekCF},
        {"reed with PEEK entered", peekReed, hlm::model::RingMaterial::Steel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptimizerRequest request = requestFor(c.stage);
        RunMonitor monitor({}, 0);
        const std::vector<OptimizationCandidate> entered =
            enteredDesignCandidates(request, stageEvaluationInputs(request.project), monitor);
        // The design at its own lifts, then its element at other lifts: every one in the stage's material.
        ASSERT_GE(entered.size(), 2u);
        for (const OptimizationCandidate& e : entered) EXPECT_EQ(e.recommendedMaterial, c.judged);
    }
    // Life 8000 h · (3.5 m/s / v)³ at PEEK-CF's reference speed (PEEK's 4.0 m/s would give 1.49 times
    // as much), v the harder-hitting end's: by hand at the discharge end's 19.40 m/s 47.0 h for the
    // stage, and at the suction end's own impact 62 h, the two figures the analysis gives.
    const OptimizerRequest poppet = requestFor(hlm::test::poppetStage());
    RunMonitor monitor({}, 0);
    const std::vector<OptimizationCandidate> entered =
        enteredDesignCandidates(poppet, stageEvaluationInputs(poppet.project), monitor);
    ASSERT_GE(entered.size(), 2u);  // the first two: the stage at its own lifts, suction then discharge
    const auto life = [](double impactMs) { return 8000.0 * std::pow(3.5 / impactMs, 3.0); };
    EXPECT_NEAR(entered[1].impactVelocityMs, 19.40, 0.005);  // the shown 0.01 m/s
    for (const OptimizationCandidate& e : {entered[0], entered[1]})
        EXPECT_NEAR(e.estimatedLifeHours, 47.0, 0.05);  // the shown 0.1 h
    EXPECT_NEAR(life(entered[0].impactVelocityMs), 62.0, 0.5);
}

namespace {
//! The axes of every pair a run of `r` sweeps a point of, both ends: what a change of its settings can move.
std::vector<SweepAxes> runAxes(const OptimizerRequest& r) {
    std::vector<SweepAxes> axes;
    for (const SweepPair& pair : sweepTypePairs(r.settings.ringSubtypes, r.settings.valveTypes, r.project.params))
        for (const bool suction : {true, false}) {
            const SweepAxes a = sweepAxes(sweepRequestFor(r, pair, suction));
            if (!a.lowPressureDifference) axes.push_back(a);  // a sweep of no point at all
        }
    return axes;
}
}  // namespace

// A range or step count is read exactly where setting it otherwise changes what the run sweeps: a
// reed stage with the plate ticked reads the plate's spring, mass and preload ranges beside its own
// strip, which reads none of them.
TEST(SettingsRead, ARangeIsReadExactlyWhereSettingItChangesTheSweep) {
    CompressorParams lowRise = hlm::test::ringStage();
    lowRise.pDisGauge = lowRise.pSucGauge + 3.5;  // no ring sweep below 5 bar: the plate and poppet beside it
    struct Case {
        const char* name;
        CompressorParams stage;
        std::set<ValveType> ticked;
        std::set<ValveSubtype> rings;
        SweepSettingsRead ranges;
    } const cases[] = {
        {"reed", hlm::test::reedStage(), {}, {}, {.lift = true}},
        {"reed with the plate ticked", hlm::test::reedStage(), {ValveType::Plate}, {},
         {.lift = true, .spring = true, .mass = true, .preload = true}},
        {"poppet", hlm::test::poppetStage(), {}, {}, {.lift = true, .preload = true}},
        {"ring", hlm::test::ringStage(), {}, {}, {true, true, true, true, true}},
        {"ring below 5 bar", lowRise, {}, {}, {.lift = true, .spring = true, .mass = true, .preload = true}},
        {"plate with a radiused ring ticked", hlm::test::plateStage(), {}, {ValveSubtype::RadiusedRing},
         {true, true, true, true, true}},
    };
    using S = SweepSettings;
    // Each quantity's bounds moved to one value no sweep holds on its own; each step count raised by ten (another pair's below 8 steps
    // count as 3).
    const std::array<std::pair<bool SweepSettingsRead::*, std::function<void(S&)>>, 5> moves{{
        {&SweepSettingsRead::lift, [](S& s) { s.liftMin = s.liftMax = 0.047; }},
        {&SweepSettingsRead::spring, [](S& s) { s.springMin = s.springMax = 7321.0; }},
        {&SweepSettingsRead::mass, [](S& s) { s.massMin = s.massMax = 1.3; }},
        {&SweepSettingsRead::preload, [](S& s) { s.preloadMin = s.preloadMax = 3.7; }},
        {&SweepSettingsRead::channelWidth, [](S& s) { s.bChMin = s.bChMax = 7.3; }},
    }};
    constexpr std::array<std::int64_t S::*, 5> steps{&S::gridLiftSteps, &S::gridSpringSteps, &S::gridMassSteps,
                                                     &S::gridPreloadSteps, &S::gridBChSteps};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimizerRequest r = requestFor(c.stage);
        r.settings.valveTypes = c.ticked;
        r.settings.ringSubtypes = c.rings;
        const SettingsRead read = settingsRead(r);
        EXPECT_EQ(read.ranges, c.ranges);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE(i);
            OptimizerRequest moved = r;
            moves[i].second(moved.settings.sweep);
            EXPECT_EQ(runAxes(moved) != runAxes(r), read.ranges.*moves[i].first) << "range";
            OptimizerRequest more = r;
            more.settings.sweep.*steps[i] += 10;
            EXPECT_EQ(plannedSweepPoints(more) != plannedSweepPoints(r), read.gridSteps.*moves[i].first) << "steps";
        }
    }
}

// The checks named for a run are those that judge one of its designs: a reed's strip has no coil
// spring, no sliding face, no seat channel for Frenkel's M and φ and no lift held to Frenkel's
// durability; a plate ticked beside it brings the spring's and Frenkel's checks back.
TEST(SettingsRead, TheChecksOfARunAreThoseThatJudgeItsDesigns) {
    using hlm::model::FeasibilityCheck;
    const std::vector<FeasibilityCheck> all(feasibilityChecks().begin(), feasibilityChecks().end());
    EXPECT_EQ(feasibilityChecksOfRun(requestFor(hlm::test::ringStage())), all);
    const std::vector<FeasibilityCheck> reed = feasibilityChecksOfRun(requestFor(hlm::test::reedStage()));
    for (const FeasibilityCheck absent :
         {FeasibilityCheck::LiftDurability, FeasibilityCheck::SpringFatigue, FeasibilityCheck::SpringLife,
          FeasibilityCheck::SlidingWear, FeasibilityCheck::ElementChecks, FeasibilityCheck::SeatForceBalance,
          FeasibilityCheck::FrenkelMach, FeasibilityCheck::FrenkelPhi}) {
        SCOPED_TRACE(feasibilityCheckName(absent));
        EXPECT_EQ(std::count(reed.begin(), reed.end(), absent), 0);
    }
    for (const FeasibilityCheck present : {FeasibilityCheck::ImpactVelocity, FeasibilityCheck::FlutterRisk,
                                           FeasibilityCheck::ValvePressureDrop}) {
        SCOPED_TRACE(feasibilityCheckName(present));
        EXPECT_EQ(std::count(reed.begin(), reed.end(), present), 1);
    }
    OptimizerRequest withPlate = requestFor(hlm::test::reedStage());
    withPlate.settings.valveTypes = {ValveType::Plate};
    const std::vector<FeasibilityCheck> both = feasibilityChecksOfRun(withPlate);
    EXPECT_EQ(std::count(both.begin(), both.end(), FeasibilityCheck::SpringFatigue), 1);
    EXPECT_EQ(std::count(both.begin(), both.end(), FeasibilityCheck::FrenkelMach), 1);
    // Only a ring valve's lift is held to the durable lift, ticked or not.
    EXPECT_EQ(std::count(both.begin(), both.end(), FeasibilityCheck::LiftDurability), 0);
}
