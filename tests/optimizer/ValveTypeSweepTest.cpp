#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <set>

#include "OptimizerFixtures.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/physics/EOSFactory.h"
#include "support/Fixtures.h"
#include "core/util/Format.h"

using namespace hlm::optimizer;
using hlm::model::OptimizerSearchStrategy;
using hlm::model::ValveSubtype;
using hlm::model::ValveType;
using hlm::test::ownSweep;
using hlm::test::requestFor;

namespace {
constexpr double kMm = 0.001;
constexpr double kInchPerMm = 1.0 / 25.4;

SweepRequest sweepOf(const hlm::model::CompressorParams& stage, ValveType type, ValveSubtype subtype) {
    return sweepRequestFor(requestFor(stage), {type, subtype}, true);
}
}  // namespace

TEST(ValveTypeSweep, GridCountPerAxis) {
    // Given edge cases: 2 steps give 3 values for every pair; 16 give 16 (own) and 8 (other).
    struct Case {
        std::int64_t steps;
        bool own;
        std::int64_t count;
    } const cases[] = {{2, true, 3},   {2, false, 3},  {16, true, 16}, {16, false, 8}, {7, false, 3},
                       {8, false, 4},  {0, true, 3},   {-4, false, 3}, {50, true, 50},
                       {std::int64_t{1} << 40, true, kMaxGridSteps}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(sweepAxisCount(c.steps, c.own), c.count);
    }
}

TEST(ValveTypeSweep, LinspaceEndsAndDegenerateCounts) {
    EXPECT_EQ(linspace(5, 1.0, 3.0), (std::vector<double>{1.0, 1.5, 2.0, 2.5, 3.0}));
    EXPECT_EQ(linspace(3, 3.0, 1.0), (std::vector<double>{3.0, 2.0, 1.0}));  // descending when b < a
    EXPECT_EQ(linspace(1, 4.0, 9.0), (std::vector<double>{4.0}));
    EXPECT_EQ(linspace(-2, 4.0, 9.0), (std::vector<double>{4.0}));
}

TEST(ValveTypeSweep, AxisBoundsByFamily) {
    // Given edge cases, hand values in metres and newtons per metre.
    const auto poppet = hlm::test::poppetStage();
    const auto ring = hlm::test::ringStage();
    {
        SCOPED_TRACE("poppet lift floor 0.3 mm from a 1 mm request");
        SweepRequest r = sweepOf(poppet, ValveType::Poppet, ValveSubtype::Conical);
        r.settings.liftMin = 1.0 * kInchPerMm;
        EXPECT_NEAR(sweepAxes(r).lift.lo, 0.3 * kMm, 1e-15);
        r.settings.liftMin = 0.05 * kInchPerMm;
        EXPECT_NEAR(sweepAxes(r).lift.lo, 0.1 * kMm, 1e-15);
    }
    {
        SCOPED_TRACE("flat ring lift floor 0.5 mm from a 0.2 mm request; upper never below lower");
        SweepRequest r = sweepOf(ring, ValveType::FlatRing, ValveSubtype::Single);
        r.settings.liftMin = 0.2 * kInchPerMm;
        r.settings.liftMax = 0.1 * kInchPerMm;
        const SweepAxes a = sweepAxes(r);
        EXPECT_NEAR(a.lift.lo, 0.5 * kMm, 1e-15);
        EXPECT_EQ(a.lift.hi, a.lift.lo);
    }
    {
        SCOPED_TRACE("guided-stem poppet of 2000 N/m: fixed 15 000 … 300 000 N/m, request ignored");
        auto stage = poppet;
        stage.springK = 2000.0;
        SweepRequest r = sweepOf(stage, ValveType::Poppet, ValveSubtype::GuidedStem);
        r.settings.springMin = 1.0;
        r.settings.springMax = 2.0;
        EXPECT_EQ(sweepAxes(r).spring, (AxisBounds{15000.0, 300000.0}));
        stage.springK = 20000.0;  // above 10 000: 0.15 k raised to 10 000, 3.5 k
        EXPECT_EQ(sweepAxes(sweepOf(stage, ValveType::Poppet, ValveSubtype::Conical)).spring,
                  (AxisBounds{10000.0, 70000.0}));
    }
    {
        SCOPED_TRACE("channel width 3 … 25 mm sweeps 5 … 20 mm");
        SweepRequest r = sweepOf(ring, ValveType::FlatRing, ValveSubtype::Single);
        r.settings.bChMin = 3.0;
        r.settings.bChMax = 25.0;
        EXPECT_EQ(sweepAxes(r).fifth, (AxisBounds{0.005, 0.02}));
    }
    {
        SCOPED_TRACE("a spring rate of 0 or below is floored at a small positive rate");
        SweepRequest r = sweepOf(ring, ValveType::FlatRing, ValveSubtype::Single);
        r.settings.springMin = 0.0;
        r.settings.springMax = -5.0;
        EXPECT_EQ(sweepAxes(r).spring, (AxisBounds{kMinSweepSpringRateNm, kMinSweepSpringRateNm}));
    }
}

TEST(ValveTypeSweep, StripAxesHoldTheWrittenStripAndTheOneTheAnalysisIntegrates) {
    // Around the strip the stage describes (25 × 0.25 mm where none is written): thickness (spring
    // axis) 0.6 … 1.6 t0 within 0.1 … 0.6 mm, length (mass axis) 0.75 … 1.35 L0; for the stage's own
    // type widened to the strip whose beam is the rate and mass entered over it, which the analysis
    // integrates. That strip worked by hand from k = 3 E w t³ N / (12 L³) and m = 33/140 · 7850 · w t L N
    // (steel, 12 mm wide, 200 GPa).
    hlm::model::CompressorParams ownStrip = hlm::test::reedStage();  // 25 × 12 × 0.25 mm, two strips
    ownStrip.springK = 0.0;
    ownStrip.ringMass = 0.0;
    hlm::model::CompressorParams noStrip = hlm::test::reedStage();  // the demo's stage 4 turned into a reed
    noStrip.reedLengthM = noStrip.reedWidthM = noStrip.reedThicknessM = 0.0;
    noStrip.nStrips = 1;
    noStrip.springK = 900.0;
    noStrip.ringMass = 0.003;
    hlm::model::CompressorParams ring = hlm::test::ringStage();  // a ring's spring and mass describe no strip
    struct Case {
        const char* name;
        hlm::model::CompressorParams stage;
        AxisBounds thickness;
        AxisBounds length;
    } const cases[] = {
        {"the stage's strip, nothing entered over it", ownStrip, {0.00015, 0.0004}, {0.01875, 0.03375}},
        {"25 × 0.25 mm written, 800 N/m and 2 g over two strips entered: the strip 0.6272 × 71.80 mm",
         hlm::test::reedStage(), {0.00015, 0.00062724}, {0.01875, 0.0718009}},
        {"900 N/m and 3 g entered, no strip written: 25 × 0.25 mm and the strip 1.2436 × 108.64 mm", noStrip,
         {0.00015, 0.00124363}, {0.01875, 0.10864099}},
        {"a ring stage's reed alternative: the 25 × 0.25 mm strip", ring, {0.00015, 0.0004}, {0.01875, 0.03375}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SweepAxes a = sweepAxes(sweepOf(c.stage, ValveType::Reed, ValveSubtype::Cantilever));
        EXPECT_NEAR(a.spring.lo, c.thickness.lo, 1e-8);
        EXPECT_NEAR(a.spring.hi, c.thickness.hi, 1e-8);
        EXPECT_NEAR(a.mass.lo, c.length.lo, 1e-7);
        EXPECT_NEAR(a.mass.hi, c.length.hi, 1e-7);
        EXPECT_EQ(a.preloadCount, 1);
        EXPECT_EQ(a.fifthCount, 1);
    }
}

TEST(ValveTypeSweep, StripThicknessRangeAtItsLimits) {
    // lo = max(0.6 t0, 0.1 mm), hi = min(1.6 t0, 0.6 mm), widened to hold t0 itself, worked by hand
    // in mm for reed and feather alike, t0 the written thickness with nothing entered over it.
    const struct {
        double t0, lo, hi;
    } cases[] = {
        {0.12, 0.10, 0.192},  // 0.6 t0 = 0.072 is raised to the least thickness
        {0.25, 0.15, 0.40},   // both ends 0.6 and 1.6 t0
        {0.50, 0.30, 0.60},   // 1.6 t0 = 0.8 is capped at the most thickness
        {0.80, 0.48, 0.80},   // above the most thickness: the range ends at the strip itself
        {1.20, 0.72, 1.20},   // 0.6 t0 above the most thickness: from 0.6 t0 to the strip itself
    };
    for (const hlm::model::CompressorParams& family : {hlm::test::reedStage(), hlm::test::featherStage()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(hlm::util::sprintf("%s, t0 = %.2f mm", std::string(hlm::model::rawValue(family.valveType)), c.t0));
            hlm::model::CompressorParams stage = family;
            stage.reedThicknessM = c.t0 * kMm;
            stage.springK = 0.0;
            stage.ringMass = 0.0;
            const SweepAxes a = sweepAxes(sweepOf(stage, stage.valveType, stage.valveSubtype));
            EXPECT_NEAR(a.spring.lo, c.lo * kMm, 1e-12);
            EXPECT_NEAR(a.spring.hi, c.hi * kMm, 1e-12);
            EXPECT_NEAR(a.mass.lo, 0.75 * stage.reedLengthM, 1e-12);
            EXPECT_NEAR(a.mass.hi, 1.35 * stage.reedLengthM, 1e-12);
        }
    }
}

TEST(ValveTypeSweep, ReedSweepOfEnteredRateAndMassReachesThem) {
    // The demo's stage 4 as a reed: 900 N/m and 3 g entered, no strip. The axes end at the strip the
    // analysis integrates (1.2436 × 108.64 mm); every candidate is a strip between it and 25 × 0.25 mm.
    hlm::model::CompressorParams stage = hlm::test::quick(hlm::test::reedStage());
    stage.reedLengthM = stage.reedWidthM = stage.reedThicknessM = 0.0;
    stage.nStrips = 1;
    stage.springK = 900.0;
    stage.ringMass = 0.003;
    const SweepRequest r = sweepOf(stage, ValveType::Reed, ValveSubtype::Cantilever);
    const SweepAxes a = sweepAxes(r);
    const SharedEvaluationInputs in = sweepSharedInputs(r, a);
    const hlm::model::OptimizationCandidate entered = evaluateDesignPoint(
        {.liftM = stage.liftM(), .spring = a.spring.hi, .mass = a.mass.hi, .fifth = 0.0}, in);
    EXPECT_NEAR(entered.springKNm, 0.9, 1e-9);
    EXPECT_NEAR(entered.ringMassG, 3.0, 1e-9);

    const OptimizerRunResult run = DesignOptimizer::optimizeValveType(r);
    ASSERT_FALSE(run.candidates.empty());
    for (const auto& c : run.candidates) {
        // m ∝ t L and k ∝ (t / L)³ from the entered 3 g and 0.9 N/mm at t0 = 1.24363 mm, L0 = 108.641 mm:
        // m = 3 g × (0.15 / 1.24363) × (18.75 / 108.641) = 0.0625 g … 3 g,
        // k = 0.9 N/mm × (0.15 / 1.24363)³ = 0.00158 N/mm … 0.9 N/mm × (108.641 / 18.75)³ = 175.1 N/mm.
        EXPECT_GE(c.ringMassG, 0.0624);
        EXPECT_LE(c.ringMassG, 3.0 + 1e-9);
        EXPECT_GE(c.springKNm, 0.00157);
        EXPECT_LE(c.springKNm, 175.1);
    }
}

TEST(ValveTypeSweep, DefaultOwnFlatRingGridCountsFollowTheLiftCap) {
    // Default request on the ring stage: 7 lifts from 1 mm, 5 widths 5 … 15 mm, 10 × 5 × 5 inner
    // points. With a 6 mm cap the two lifts above 5 mm are skipped at the 5 mm width:
    // 5 × 250 + 4 × 7 × 250 = 8250; with a cap of 5 mm or less every lift fits: 7 × 5 × 250 = 8750.
    struct Case {
        double capMm;
        std::int64_t points;
    } const cases[] = {{6.0, 8250}, {5.0, 8750}, {4.0, 8750}, {2.0, 8750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capMm);
        auto request = requestFor(hlm::test::ringStage());
        request.settings.sweep.liftMax = c.capMm / 25.4;
        const SweepRequest own = ownSweep(request);
        const SweepAxes axes = sweepAxes(own);
        EXPECT_EQ(sweepPointCount(axes, OptimizerSearchStrategy::Grid, true), c.points);
        EXPECT_EQ(static_cast<std::int64_t>(sweepDesignPoints(axes, OptimizerSearchStrategy::Grid, true).size()),
                  c.points);
    }
}

TEST(ValveTypeSweep, GridSkipsLiftsAboveTheChannelWidth) {
    // Own design, 5 lifts 1 … 3 mm; widths 5, 3.6 and 2.2 mm (the upper request bound below
    // the 5 mm floor makes the axis descend); 27 inner points.
    auto request = requestFor(hlm::test::ringStage());
    request.settings.sweep.liftMin = 1.0 * kInchPerMm;
    request.settings.sweep.liftMax = 3.0 * kInchPerMm;
    request.settings.sweep.bChMax = 2.2;
    request = hlm::test::withSteps(request, 1);
    request.settings.sweep.gridLiftSteps = 5;
    const SweepAxes axes = sweepAxes(ownSweep(request));
    const auto points = sweepDesignPoints(axes, OptimizerSearchStrategy::Grid, true);
    ASSERT_EQ(points.size(), (5u + 5u + 3u) * 27u);
    std::set<double> liftsAtNarrowest;
    for (const DesignPoint& p : points) {
        EXPECT_LE(p.liftM, p.fifth);
        if (p.fifth < 0.0025) liftsAtNarrowest.insert(p.liftM);
    }
    EXPECT_EQ(liftsAtNarrowest.size(), 3u);  // 1, 1.5 and 2 mm
    // Evaluation order: widths outermost, then lifts.
    EXPECT_GT(points.front().fifth, points.back().fifth);
}

TEST(ValveTypeSweep, SeatAngleAxisOfConicalPoppets) {
    const SweepRequest r = sweepOf(hlm::test::poppetStage(), ValveType::Poppet, ValveSubtype::Conical);
    const SweepAxes axes = sweepAxes(r);
    ASSERT_TRUE(axes.hasSeatAngleAxis);
    // The grid keeps the stage's angle (Apply then leaves it as entered): the subtype's 45° where
    // none is entered, the entered one otherwise.
    for (const DesignPoint& p : sweepDesignPoints(axes, OptimizerSearchStrategy::Grid, false)) EXPECT_EQ(p.fifth, 45.0);
    hlm::model::CompressorParams angled = hlm::test::poppetStage();
    angled.poppetSeatAngleDeg = 38.0;
    const SweepAxes angledAxes = sweepAxes(sweepOf(angled, ValveType::Poppet, ValveSubtype::Conical));
    for (const DesignPoint& p : sweepDesignPoints(angledAxes, OptimizerSearchStrategy::Grid, false))
        EXPECT_EQ(p.fifth, 38.0);
    const auto sobol = sweepDesignPoints(axes, OptimizerSearchStrategy::Sobol, false);
    ASSERT_EQ(sobol.size(), 256u);  // nothing rejected outside the channel-width sweeps
    const auto [lo, hi] = std::minmax_element(sobol.begin(), sobol.end(),
                                              [](const DesignPoint& a, const DesignPoint& b) { return a.fifth < b.fifth; });
    EXPECT_GE(lo->fifth, 30.0);
    EXPECT_LT(lo->fifth, 31.0);
    EXPECT_LT(hi->fifth, 60.0);
    EXPECT_GT(hi->fifth, 59.0);
    // A disc subtype has a flat seat: its fifth variable is the stage's channel width.
    EXPECT_FALSE(sweepAxes(sweepOf(hlm::test::mushroomDiscStage(), ValveType::MushroomDisc, ValveSubtype::DiscStandard))
                     .hasSeatAngleAxis);
}

TEST(ValveTypeSweep, SobolRejectsDrawsWithTheLiftAboveTheWidth) {
    auto request = requestFor(hlm::test::ringStage());
    request.settings.sweep.strategy = OptimizerSearchStrategy::Sobol;
    request.settings.sweep.bChMax = 5.5;  // widths 5 … 5.5 mm against lifts 1 … 6 mm
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        SweepRequest r = ownSweep(request);
        r.isCurrentDesign = own;
        const SweepAxes axes = sweepAxes(r);
        const auto points = sweepDesignPoints(axes, OptimizerSearchStrategy::Sobol, own);
        EXPECT_LT(points.size(), own ? 768u : 256u);
        EXPECT_GT(points.size(), 0u);
        EXPECT_EQ(static_cast<std::int64_t>(points.size()), sweepPointCount(axes, OptimizerSearchStrategy::Sobol, own));
        for (const DesignPoint& p : points) EXPECT_GE(p.fifth, p.liftM);
    }
}

TEST(ValveTypeSweep, NoPointsForAnUnusableStageOrARingValveBelowFiveBar) {
    auto stopped = hlm::test::ringStage();
    stopped.rpm = 0.0;
    const SweepRequest noSpeed = ownSweep(requestFor(stopped));
    EXPECT_EQ(sweepPointCount(sweepAxes(noSpeed), OptimizerSearchStrategy::Grid, true), 0);
    const OptimizerRunResult r = DesignOptimizer::optimizeValveType(noSpeed);
    EXPECT_TRUE(r.candidates.empty());
    EXPECT_NE(r.error.find("speed (rpm) must be above 0"), std::string::npos) << r.error;
    EXPECT_EQ(r.evaluations, 0);

    auto lowDp = hlm::test::ringStage();
    lowDp.pDisGauge = lowDp.pSucGauge + 4.9;
    EXPECT_EQ(sweepPointCount(sweepAxes(ownSweep(requestFor(lowDp))), OptimizerSearchStrategy::Grid, true), 0);
    lowDp.pDisGauge = lowDp.pSucGauge + 5.0;
    EXPECT_GT(sweepPointCount(sweepAxes(ownSweep(requestFor(lowDp))), OptimizerSearchStrategy::Grid, true), 0);
}

// The optimizer applies the single-stage analysis' input check: a design of
// refused inputs has no figures to improve on, so nothing is evaluated.
TEST(ValveTypeSweep, RefusedStageInputsStopTheRunBeforeAnyEvaluation) {
    struct Case {
        const char* name;
        std::function<void(hlm::model::HLMProject&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"rpm -5", [](auto& p) { p.params.rpm = -5.0; }, "speed (rpm) must be above 0"},
        {"rpm 1e9", [](auto& p) { p.params.rpm = 1e9; }, "speed (rpm) must lie from 1 to 20000"},
        {"ring mass 1e-9 kg", [](auto& p) { p.params.ringMass = 1e-9; }, "moving element mass must lie from 0.01 to 100000 g"},
        {"gas mixture at 0 mol %",
         [](auto& p) {
             for (auto& f : p.gasMixture) f.molPercent = 0.0;
         },
         "gas mixture has no known component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = requestFor(hlm::test::ringStage());
        c.change(request.project);
        for (const OptimizerRunResult& r :
             {DesignOptimizer::optimizeValveType(ownSweep(request)), DesignOptimizer::optimizeAcrossValveTypes(request)}) {
            EXPECT_TRUE(r.candidates.empty());
            EXPECT_EQ(r.evaluations, 0);
            EXPECT_EQ(r.error.rfind("The optimizer did not start: ", 0), 0u) << r.error;
            EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        }
        EXPECT_EQ(optimizerRequestProblem(request), DesignOptimizer::optimizeAcrossValveTypes(request).error);
    }
}

TEST(ValveTypeSweep, OversizedSweepIsRefusedBeforeAnyEvaluation) {
    // 50 steps on every axis, as the screen allows: hundreds of millions of points.
    const auto request = hlm::test::withSteps(requestFor(hlm::test::ringStage()), 50);
    const SweepRequest own = ownSweep(request);
    const std::int64_t count = sweepPointCount(sweepAxes(own), OptimizerSearchStrategy::Grid, true);
    ASSERT_GT(count, 100'000'000);
    for (const OptimizerRunResult& r :
         {DesignOptimizer::optimizeValveType(own), DesignOptimizer::optimizeAcrossValveTypes(request)}) {
        EXPECT_TRUE(r.candidates.empty());
        EXPECT_EQ(r.evaluations, 0);
        EXPECT_NE(r.error.find(hlm::util::sprintf("%d", count)), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("200000"), std::string::npos) << r.error;
    }
    // A non-finite range is refused the same way.
    auto nan = requestFor(hlm::test::ringStage());
    nan.settings.sweep.preloadMax = std::nan("");
    EXPECT_NE(DesignOptimizer::optimizeAcrossValveTypes(nan).error.find("preloadMax"), std::string::npos);
}

TEST(ValveTypeSweep, ExponentsFollowTheAnalysisRule) {
    // Natural gas 20 → 50 bar: an unlocked kReal (1.27) is no exponent; the cylinder follows the
    // gas's real-gas isentrope, as the single-stage analysis does. A locked kReal or a given
    // polytropic exponent is honoured.
    auto stage = hlm::test::ringStage();
    stage.includeHeatTransfer = false;
    const auto mixture = hlm::test::naturalGasMixture();
    const double tSucK = stage.tSucC + 273.15;
    const auto gas = hlm::physics::EOSFactory::compute(stage.eosModel, mixture, tSucK, stage.pSucGauge * 1e5);
    const auto isentrope = hlm::analysis::AnalysisEngine::isentropicCompression(stage, mixture, gas, tSucK,
                                                                               stage.pSucGauge, stage.pDisGauge);

    const SweepCompression unlocked = sweepCompression(stage, mixture, gas);
    EXPECT_NE(isentrope.exponent, stage.kReal);
    EXPECT_EQ(unlocked.compressionExponent, isentrope.exponent);
    EXPECT_EQ(unlocked.isentropicExponent, isentrope.exponent);
    EXPECT_EQ(unlocked.dischargeTemperatureK, isentrope.dischargeTemperatureK);

    stage.kRealLocked = true;
    const SweepCompression locked = sweepCompression(stage, mixture, gas);
    EXPECT_EQ(locked.compressionExponent, 1.27);
    EXPECT_EQ(locked.isentropicExponent, 1.27);
    // 303.15 × 2.5^(0.27/1.27) = 368.349 K (by hand).
    EXPECT_NEAR(locked.dischargeTemperatureK, 368.349, 0.001);

    stage.polytropicN = 1.2;
    const SweepCompression polytropic = sweepCompression(stage, mixture, gas);
    EXPECT_EQ(polytropic.compressionExponent, 1.2);
    EXPECT_EQ(polytropic.isentropicExponent, 1.27);
    // 303.15 × 2.5^(0.2/1.2) = 353.168 K (by hand).
    EXPECT_NEAR(polytropic.dischargeTemperatureK, 353.168, 0.001);
}

TEST(ValveTypeSweep, DischargeTemperatureWithAndWithoutWallHeatTransfer) {
    // Ring stage, kReal 1.27 locked: 303.15 K, 20 → 50 bar: 303.15 × 2.5^(0.27/1.27) = 368.349 K (by hand).
    auto stage = hlm::test::ringStage();
    stage.kRealLocked = true;
    const auto mixture = hlm::test::naturalGasMixture();
    hlm::physics::EOSResult gas;
    gas.CpReal = 40.0;  // J/(mol K)
    gas.MW = 18.0;      // kg/kmol
    // kg/m³: a thin gas, so that the wall's effect is large; 0.01 × 100^0.8, as the
    // coefficient takes the pressure in kPa (the values below were worked with bar
    // and a density of 0.01: h and C both scale by 100^0.8).
    gas.rho = 0.01 * 39.810717055349734;
    const auto tDisK = [&] { return sweepCompression(stage, mixture, gas).dischargeTemperatureK; };
    stage.includeHeatTransfer = false;
    EXPECT_NEAR(tDisK(), 368.349, 0.001);
    // With heat transfer (Woschni, wall 60 °C), one pass and two passes, worked by hand:
    // h = 19.84 × 39.81 W/(m² K), A = 0.2081 m², C = 4.888 × 39.81 J/K per stroke.
    stage.includeHeatTransfer = true;
    stage.couplingIterations = 1;
    EXPECT_NEAR(tDisK(), 364.088, 0.001);
    stage.couplingIterations = 2;
    EXPECT_NEAR(tDisK(), 367.577, 0.001);
    // A given polytropic exponent means the wall is already in it.
    stage.polytropicN = 1.27;
    EXPECT_NEAR(tDisK(), 368.349, 0.001);
}

TEST(ValveTypeSweep, SharedInputsOfTheRingStage) {
    auto stage = hlm::test::ringStage();
    const SweepRequest r = ownSweep(requestFor(stage), false);
    const SharedEvaluationInputs in = sweepSharedInputs(r, sweepAxes(r));
    EXPECT_EQ(in.valveEnd, hlm::model::ValveEnd::Discharge);
    EXPECT_FALSE(in.isSuctionEnd);
    EXPECT_TRUE(in.isChannelWidthSwept);
    EXPECT_GE(in.pulsationFactor, 1.0);
    EXPECT_GT(in.eosDis.rho, in.eosSuc.rho);
    // 20 → 50 bar of natural gas stays far below PEEK's 240 °C. A nylon stage at 20 → 100 bar runs
    // above nylon's 100 °C, but Apply writes the recommended PEEK, and the analysis then judges
    // PEEK's limit: the candidates are held to the limit of the material Apply writes.
    EXPECT_TRUE(elementTemperatureWithinLimit(in.elementTemperature));
    stage.ringMaterial = hlm::model::RingMaterial::Nylon;
    for (const double pDisBar : {100.0, 50.0}) {
        SCOPED_TRACE(pDisBar);
        stage.pDisGauge = pDisBar;
        const SweepRequest hot = ownSweep(requestFor(stage));
        const SharedEvaluationInputs hotIn = sweepSharedInputs(hot, sweepAxes(hot));
        EXPECT_GT(hotIn.dischargeTemperatureK - 273.15, 100.0);  // 103 °C at 50 bar
        EXPECT_EQ(hotIn.materialAdvice.recommended, hlm::model::RingMaterial::Peek);
        EXPECT_TRUE(elementTemperatureWithinLimit(hotIn.elementTemperature));
    }
    stage.pDisGauge = 50.0;

    // A run works out the stage's part once: completed for any pair and end, it gives
    // what the sweep would work out alone.
    const OptimizerRequest run = requestFor(stage);
    const SharedEvaluationInputs stagePart = stageEvaluationInputs(run.project);
    for (const SweepPair& pair : {SweepPair{ValveType::FlatRing, ValveSubtype::Single},
                                  SweepPair{ValveType::Plate, ValveSubtype::FlatPlate},
                                  SweepPair{ValveType::Poppet, ValveSubtype::Conical}})
        for (bool suction : {true, false}) {
            const SweepRequest sweep = sweepRequestFor(run, pair, suction);
            EXPECT_EQ(sweepSharedInputs(sweep, sweepAxes(sweep), stagePart), sweepSharedInputs(sweep, sweepAxes(sweep)));
        }
}
