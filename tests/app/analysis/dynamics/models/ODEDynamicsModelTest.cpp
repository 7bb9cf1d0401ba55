// The valve-dynamics tab as plain data: lift tail, phase-portrait filter,
// impact block and axis, summary texts, convergence, force balance, timing,
// effective Cd, port velocity and pressure drop.
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using charts::ColorRole;
using hlm::test::kNaN;
using hlm::test::kPi;

// The port-velocity cards of a result that holds only the port figures and, for a stage with
// head-end valves, the flow's Mach numbers the port check took.
std::optional<CardSection> portSection(const analysis::PortVelocCoeffResult& port) {
    // The port figures go in twice: as the port result itself and, for the Mach numbers, into the
    // head-end fields of the flow result. A Mach number set in a test therefore reaches the
    // section by whichever of the two it reads.
    analysis::AnalysisResult r;
    r.portVelocCoeff = port;
    r.flowResult.machSucHE = port.machSuc;
    r.flowResult.machDisHE = port.machDis;
    model::CompressorParams stage;
    // One valve on each side of the head end makes the stage match the head-end Mach fields filled
    // above.
    stage.heSuctionValves = 1;
    stage.heDischargeValves = 1;
    return portVelocitySection(r, stage);
}

// The drop cards of a result that holds only the drop, for a stage without a rated lift.
std::optional<CardSection> dropSection(const analysis::ValvePressureDropResult& drop) {
    // Everything but the drop keeps its default, so whatever the section shows or hides in these
    // tests comes from the drop's own fields.
    analysis::AnalysisResult r;
    r.valvePressureDrop = drop;
    return valvePressureDropSection(r, model::CompressorParams{});
}

class English : public ::testing::Test {
protected:
    // The language is shared by the whole process, and the expected strings of these tests are
    // English. Setting it before each test keeps them independent of the language an earlier test
    // left behind.
    void SetUp() override { l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En); }
};

// ---- lift chart and phase portrait ---------------------------------------

TEST(WrapIndex, FirstFallOrTheLength) {
    // The wrap is the index of the first angle smaller than the one before it. Equal neighbours
    // are no fall, so 0, 1, 1, 2 gives the length 4. In 5.0, 6.0, 0.1, 0.2 the drop from 6.0 to
    // 0.1 gives index 2, which is also the number of samples in the first revolution.
    struct Case {
        const char* name;
        std::vector<double> theta;
        std::size_t expected;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one angle", {1.0}, 1},
        {"never decreases", {0.0, 1.0, 1.0, 2.0}, 4},
        {"one fall", {5.0, 6.0, 0.1, 0.2}, 2},
        {"falls twice: the first counts", {1.0, 0.5, 2.0, 1.0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapIndex(c.theta), c.expected);
    }
}

TEST(LiftPoints, StepsAfterTheWrapFormTheTailAndLiftIsNeverBelowZero) {
    // The angle falls from 6.2 to 0.1 at index 2, so samples 0 and 1 belong to the first
    // revolution and samples 2 and 3 are the tail. The lift of -0.3 must come out as 0.0, while
    // its point stays in the list.
    physics::ODEResult run;
    run.theta = {6.0, 6.2, 0.1, 0.2};
    run.lift = {1.0, -0.3, 0.5, 0.0};
    const std::vector<ode::LP> points = liftPoints(run, QStringLiteral("Suction"));
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FALSE(points[0].tail);
    EXPECT_FALSE(points[1].tail);
    EXPECT_TRUE(points[2].tail);
    EXPECT_TRUE(points[3].tail);
    EXPECT_EQ(points[1].l, 0.0);
    EXPECT_NEAR(points[0].t, 343.77, 0.01);  // 6 rad × 180/π
}

TEST(LiftPoints, UnequalListsAreReadToTheShortest) {
    // Three angles meet a single lift, so one point can be built. A read up to the length of the
    // angles would run past the end of the lift list.
    physics::ODEResult run;
    run.theta = {0.0, 1.0, 2.0};
    run.lift = {1.0};
    EXPECT_EQ(liftPoints(run, {}).size(), 1u);
    // The phase portrait pairs velocity with lift, so the single lift limits it too. That sample
    // has the run's largest lift and counts as open, which is why it isn't filtered out as
    // resting.
    run.velocity = {0.3, 0.4, 0.5};
    EXPECT_EQ(phasePoints(run, {}).size(), 1u);
    // The impact points pair angle with impact trace and don't depend on the lift: three angles
    // and two trace values give two points.
    run.impactTrace = {0.0, -1.0};
    EXPECT_EQ(makeImpactPoints(run, {}, model::CompressorParams{}).size(), 2u);
}

TEST(PhasePoints, LeavesOutOnlyTheRestingValve) {
    physics::ODEResult run;
    // Largest lift 2 mm: threshold 0.02 mm.
    run.lift = {0.0, 0.02, 0.02, 2.0, 0.021, -0.5, 0.0};
    // A sample stays if its lift is above 1 % of the largest or its speed is above 0.05 m/s, both
    // strictly. The second sample (0.02 mm, 0.05 m/s) sits on both bounds and goes; the third
    // stays for its -0.051 m/s, the fourth and fifth for their lifts of 2.0 and 0.021 mm. A
    // negative lift of -0.5 mm at rest is not open, and the last sample is on the seat at exactly
    // the speed bound.
    run.velocity = {0.0, 0.05, -0.051, 0.0, 0.0, 0.0, -0.05};
    const std::vector<ode::PP> points = phasePoints(run, QStringLiteral("Suction"));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].v, -0.051);  // moving faster than 0.05 m/s
    EXPECT_EQ(points[1].l, 2.0);
    EXPECT_EQ(points[2].l, 0.021);  // open more than 1 %

    // With a largest lift of 0 the threshold is 0 as well, and a lift of 0 is not above it. Speeds
    // of exactly ±0.05 m/s are still rest, so a valve that stays shut gives an empty portrait, as
    // does a run without samples.
    physics::ODEResult closed;
    closed.lift = {0.0, 0.0, 0.0};
    closed.velocity = {0.05, -0.05, 0.0};
    EXPECT_TRUE(phasePoints(closed, {}).empty());
    EXPECT_TRUE(phasePoints(physics::ODEResult{}, {}).empty());
}

TEST(LiftChart, EachValvesRatedLiftIsARuleThatNamesTheGuardAboveIt) {
    // A 2 mm suction lift: the run's guard at 1.05 × 2 = 2.10 mm is where its trace plateaus.
    const std::vector<ode::LP> points = {{0.0, 0.0, "Suction", false}, {90.0, 2.1, "Suction", false}};
    // The rated lifts arrive by valve name and become rules in the same order, coloured as the
    // valve's trace is. The discharge rule is drawn although the points hold no discharge trace.
    const charts::ChartDescription chart = liftChart(points, {{"Suction", 2.0}, {"Discharge", 1.8}});
    ASSERT_EQ(chart.rules.size(), 2u);
    EXPECT_EQ(chart.rules[0].value, 2.0);
    EXPECT_EQ(chart.rules[0].stroke.color, ColorRole::Blue);
    EXPECT_EQ(chart.rules[1].stroke.color, ColorRole::Orange);
    EXPECT_EQ(chart.rules[0].label, "rated lift, guard +5 %");
    EXPECT_TRUE(chart.rules[1].label.isEmpty()) << "one note for both dashed lines, never printed over itself";
    // The trace climbs past the rated 2.0 mm to the guard at 2.1 mm, so an axis that ended at the
    // rated lift would cut the plateau off.
    EXPECT_GE(chart.y.range.max, 2.1);
    // The label is looked up when the chart is built, so the language has to be set before the
    // second call to liftChart.
    test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_EQ(liftChart(points, {{"Suction", 2.0}}).rules[0].label, "номинальный подъём, упор +5 %");
}

TEST(LiftChart, EachValvesOpenWindowIsMarkedInItsColourAndItsLateClosingNamed) {
    // A suction reed driven open from 200° to its dead centre that lands back on its seat at 40° and swings
    // to 0.7 mm at 90°: the trace is drawn as it was solved, and the window its timing reads is marked ▸ at
    // the opening and ◂ at the closing, 40° past the dead centre, which the note names as closing late.
    const std::vector<ode::LP> points = {{90.0, 0.7, "Suction", false}, {250.0, 2.0, "Suction", false}};
    // The rated lifts are left empty, so the two rules counted below are the window's alone. The
    // closing angle 40° is smaller than the opening angle 200° because the window runs through
    // 360°: it is 160° + 40° = 200° long, and the two values must not be sorted.
    const charts::ChartDescription chart = liftChart(points, {}, {{"Suction", 200.0, 40.0}});
    ASSERT_EQ(chart.rules.size(), 2u);
    for (const charts::ChartRule& rule : chart.rules) {
        EXPECT_EQ(rule.orientation, charts::RuleOrientation::Vertical);
        EXPECT_EQ(rule.stroke.color, ColorRole::Blue);
    }
    EXPECT_EQ(chart.rules[0].value, 200.0);
    EXPECT_EQ(chart.rules[0].label, "▸");
    EXPECT_EQ(chart.rules[1].value, 40.0);
    EXPECT_EQ(chart.rules[1].label, "◂");
    // The words about the late closing are in a localized note and not in the rule labels, which
    // are bare arrows. The test therefore looks the note up itself, once per language.
    EXPECT_TRUE(ui::localizedText(l10n::L10n::openWindowRulesNote).contains("closing late, by its close lag"));
    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_TRUE(ui::localizedText(l10n::L10n::openWindowRulesNote).contains("späte Schließen"));
}

TEST(PhasePortrait, KeepsTheArrivalAtTheGuardThatFallsBetweenSamples) {
    // The element leaves the seat, strikes the guard at 5.217 m/s inside the second step and is held
    // there: the samples alone reach the guard at 0 m/s, the portrait must show the arrival speed.
    physics::ODEResult run;
    // The strike is recorded at index 1, the sample that starts the step in which the guard is
    // reached. The portrait adds a point there with the peak lift of 2.1 mm and the recorded 5.217
    // m/s, between samples 1 and 2.
    run.lift = {0.0, 1.2, 2.1, 2.1};
    run.velocity = {0.0, 4.0, 0.0, 0.0};
    run.impactTrace = {0.0, 5.217, 0.0, 0.0};
    run.peakLiftMm = 2.1;
    const std::vector<ode::PP> points = phasePoints(run, "Suction");
    // Four samples give four points by way of one loss and one gain: the first sample rests on the
    // seat and is dropped, the arrival point is added.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].l, 1.2);
    EXPECT_EQ(points[1].l, 2.1);
    EXPECT_EQ(points[1].v, 5.217);
    EXPECT_EQ(points[2].v, 0.0);
    // A counted rebound is a sample of its own at the seat: nothing is added for it.
    run.impactTrace = {0.3, 0.0, 0.0, 0.0};
    run.velocity = {0.3, 4.0, 0.0, 0.0};
    EXPECT_EQ(phasePoints(run, "Suction").size(), 4u);
}

TEST(LiftChart, EachValveIsOneLegendEntryWithItsTailDrawnApart) {
    // The suction has two samples in the first revolution and one in the tail; the discharge has
    // no tail and one lift that is not a number.
    std::vector<ode::LP> points = {
        {0.0, 1.0, "Suction", false}, {10.0, 2.0, "Suction", false}, {1.0, 0.5, "Suction", true},
        {5.0, 1.0, "Discharge", false}, {6.0, kNaN, "Discharge", false},
    };
    const charts::ChartDescription chart = liftChart(points, {});
    // Each valve takes two series, the first revolution and then its tail, even where the tail is
    // empty as for the discharge here. That puts the suction at 0 and 1 and the discharge at 2 and
    // 3; the checks below rely on these positions.
    ASSERT_EQ(chart.series.size(), 4u);
    EXPECT_TRUE(chart.series[0].inLegend);
    // The tail is a series of its own so that no line is drawn back from the last angle of the
    // revolution to the first angle after the wrap. It stays out of the legend, or the valve would
    // be named twice.
    EXPECT_FALSE(chart.series[1].inLegend);
    EXPECT_EQ(chart.series[1].runs.size(), 1u);
    EXPECT_EQ(chart.series[0].stroke.color, ColorRole::Blue);
    EXPECT_EQ(chart.series[2].stroke.color, ColorRole::Orange);
    ASSERT_EQ(chart.series[2].runs.size(), 1u);
    EXPECT_EQ(chart.series[2].runs[0].size(), 1u);  // NaN lift dropped
}

// ---- impact block and impact axis ----------------------------------------

physics::ODEResult runWithImpacts(std::vector<double> trace) {
    physics::ODEResult run;
    // One angle per trace value, 0.1 rad apart, keeps both lists the same length, so no impact is
    // lost to the shorter one. The loop must come before the move below, since it reads the size
    // of the trace.
    for (std::size_t k = 0; k < trace.size(); ++k) run.theta.push_back(0.1 * static_cast<double>(k));
    run.impactTrace = std::move(trace);
    return run;
}

model::CompressorParams stageWithValves(std::int64_t he, std::int64_t ce) {
    // Suction and discharge get the same count at each end, so a stage is head end only with (n,
    // 0), crank end only with (0, n) and double acting with both.
    model::CompressorParams p;
    p.heSuctionValves = he;
    p.heDischargeValves = he;
    p.ceSuctionValves = ce;
    p.ceDischargeValves = ce;
    return p;
}

TEST_F(English, ImpactBlockTitlesAndColoursFollowTheCylinderEnds) {
    // Which end a row is named after follows the valve counts of the stage, not which result is
    // filled: with crank-end valves alone the head-end result fields are drawn under crank-end
    // titles and colours. A second row needs valves at both ends and a crank-end trace that is not
    // empty; in the double-acting case the suction trace alone is enough to bring both panels.
    struct Case {
        const char* name;
        model::CompressorParams stage;
        bool crankEndRuns;
        std::vector<double> ceTrace;
        std::vector<std::string> titles;
        std::vector<ColorRole> colors;
    };
    const Case cases[] = {
        {"head end only", stageWithValves(2, 0), false, {},
         {"HE Suction valve — Impact velocity", "HE Discharge valve — Impact velocity"},
         {ColorRole::Blue, ColorRole::Orange}},
        {"crank end only", stageWithValves(0, 2), false, {},
         {"CE Suction valve — Impact velocity", "CE Discharge valve — Impact velocity"},
         {ColorRole::Purple, ColorRole::Pink}},
        {"double acting", stageWithValves(2, 2), true, {0.0, -1.0},
         {"HE Suction valve — Impact velocity", "HE Discharge valve — Impact velocity",
          "CE Suction valve — Impact velocity", "CE Discharge valve — Impact velocity"},
         {ColorRole::Blue, ColorRole::Orange, ColorRole::Purple, ColorRole::Pink}},
        {"crank-end traces empty: no second row", stageWithValves(2, 2), true, {},
         {"HE Suction valve — Impact velocity", "HE Discharge valve — Impact velocity"},
         {ColorRole::Blue, ColorRole::Orange}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        r.impactLimitMs = 3.5;
        r.odeResult = runWithImpacts({0.0, 1.0});
        r.dischargeOdeResult = runWithImpacts({0.0});
        if (c.crankEndRuns) {
            // Setting the optional results is separate from giving them data. The last case has
            // both crank-end results present but with empty traces, and must still show one row.
            r.ceOdeResult = runWithImpacts(c.ceTrace);
            r.ceDisOdeResult = runWithImpacts({});
        }
        std::vector<std::string> titles;
        std::vector<ColorRole> colors;
        const auto rows = impactBlock(r, c.stage);
        for (const auto& row : rows) {
            // A row is one cylinder end: the suction panel first, the discharge panel second. The
            // lists of titles and colours are compared in that order.
            ASSERT_EQ(row.size(), 2u);
            for (const ImpactPanel& p : row) {
                titles.push_back(p.title.toStdString());
                colors.push_back(p.color);
            }
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(colors, c.colors);
        // The trace 0.0, 1.0 gives two points, so a sample without an impact is kept as a point at
        // zero.
        EXPECT_EQ(rows[0][0].points.size(), 2u);
        // The first two letters of the expected title are the cylinder end, so the point's own
        // label has to change from HE to CE together with the title.
        EXPECT_EQ(rows[0][0].points[1].end.toStdString(), c.titles[0].substr(0, 2) + " Suction");
    }
}

// A cage of several poppets is judged by its outer row, × 1.15: the chart draws the impacts the verdict
// judges against the same limit line, and its title names the factor.
TEST_F(English, ImpactChartDrawsTheJudgedImpactsAndCylinderEndsAreNamed) {
    model::CompressorParams p = stageWithValves(2, 2);
    p.valveType = model::ValveType::Poppet;
    // More than one poppet per valve is what brings in the outer-row factor; the same stage with
    // one poppet is checked further down.
    p.nPoppetsPerValve = 4;
    analysis::AnalysisResult r;
    r.impactLimitMs = 4.30;
    // The impact is written both into the trace and into the run's largest seat impact. The two
    // have to agree for the drawn points to be comparable with the worst impact of the verdict.
    r.odeResult = runWithImpacts({0.0, 3.19});
    r.odeResult.maxSeatImpactVelocity = 3.19;
    r.dischargeOdeResult = runWithImpacts({2.99});
    r.dischargeOdeResult.maxSeatImpactVelocity = 2.99;
    const auto rows = impactBlock(r, p);
    const ImpactPanel& suction = rows.at(0).at(0);
    EXPECT_EQ(suction.title, QStringLiteral("HE Suction valve — Impact velocity × 1.15 outer cage row"));
    // By hand: 3.19 × 1.15 = 3.6685 m/s, the worst impact the verdict judges.
    EXPECT_NEAR(suction.points.at(1).v, 3.6685, 1e-9);
    // The suction is the worse valve, 3.6685 against 2.99 × 1.15 = 3.4385 m/s, so the verdict's
    // worst impact is the suction point. Comparing chart and verdict directly keeps the two from
    // drifting apart if the factor changes in one place.
    EXPECT_DOUBLE_EQ(suction.points.at(1).v, analysis::impactVerdict(r, p).worstMs);
    EXPECT_NEAR(rows.at(0).at(1).points.at(0).v, 2.99 * 1.15, 1e-9);
    // A single poppet is drawn as its run gives it.
    p.nPoppetsPerValve = 1;
    EXPECT_DOUBLE_EQ(impactBlock(r, p).at(0).at(0).points.at(1).v, 3.19);

    // The summary cards are the head-end runs': named so on a cylinder with both ends.
    const ODEDynamicsModel m = odeDynamics(r, p);
    EXPECT_EQ(m.suctionTitle, QStringLiteral("Suction valve — HE"));
    EXPECT_EQ(m.dischargeTitle, QStringLiteral("Discharge valve — HE"));
    EXPECT_EQ(odeDynamics(r, stageWithValves(2, 0)).suctionTitle, QStringLiteral("Suction valve"));
    // The end is named only where it tells two ends apart. A stage with crank-end valves alone
    // gets the plain title, just as one with head-end valves alone does.
    EXPECT_EQ(odeDynamics(r, stageWithValves(0, 2)).suctionTitle, QStringLiteral("Suction valve"));
}

TEST(ImpactAxis, RangeAndLimitState) {
    // The expected values stand in the order largest upward speed, largest downward speed, lower
    // bound, upper bound, exceeded.
    struct Case {
        const char* name;
        std::vector<double> v;
        double limit;
        ImpactAxis expected;
    };
    // Each bound is the wider of 1.2 × the limit and 1.3 × the extreme on its own side. With a
    // limit of 3.5 an upward 4.0 gives max(4.2, 5.2) = 5.2 at the top, while the bottom stays at
    // -4.2. The extremes start from 0, so a trace of one sign has 0 on the other side. A speed
    // exceeds the limit only when strictly larger, hence 3.5 does not; with a limit of 0 every
    // impact that isn't zero does.
    const Case cases[] = {
        {"trace below the limit", {0.0, 1.4, 2.8}, 3.5, {2.8, 0.0, -4.2, 4.2, false}},
        {"largest 4.0 exceeds 3.5", {4.0}, 3.5, {4.0, 0.0, -4.2, 5.2, true}},
        {"equal to the limit: not exceeded", {3.5}, 3.5, {3.5, 0.0, -4.2, 4.55, false}},
        {"seat impact -1.0 inside", {-1.0}, 3.5, {0.0, -1.0, -4.2, 4.2, false}},
        {"seat impact -4.0 widens and exceeds", {-4.0}, 3.5, {0.0, -4.0, -5.2, 4.2, true}},
        {"seat impact at the limit: not exceeded", {-3.5}, 3.5, {0.0, -3.5, -4.55, 4.2, false}},
        {"no points", {}, 3.5, {0.0, 0.0, -4.2, 4.2, false}},
        {"no points, no limit", {}, 0.0, {0.0, 0.0, 0.0, 0.0, false}},
        {"no limit: trace alone", {-1.0, 2.0}, 0.0, {2.0, -1.0, -1.3, 2.6, true}},
        {"NaN and infinity play no part", {kNaN, 1.0, std::numeric_limits<double>::infinity()}, 3.5,
         {1.0, 0.0, -4.2, 4.2, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ode::IP> points;
        // The angle is the same for all points, as the axis depends on speed alone.
        for (double v : c.v) points.push_back({10.0, v, {}});
        const ImpactAxis a = impactAxis(points, c.limit);
        // Hand-worked: ±1.2 L, 1.3 V⁺ and 1.3 V⁻.
        EXPECT_NEAR(a.vPlus, c.expected.vPlus, 1e-12);
        EXPECT_NEAR(a.vMinus, c.expected.vMinus, 1e-12);
        EXPECT_NEAR(a.lower, c.expected.lower, 1e-12);
        EXPECT_NEAR(a.upper, c.expected.upper, 1e-12);
        EXPECT_EQ(a.exceeded, c.expected.exceeded);
    }
}

TEST_F(English, ImpactChartDrawsGuardAndSeatImpactsAgainstTheLimitOnBothSides) {
    // One contact upwards, one downwards and one value that is not a number, all inside the limit:
    // this covers the two directions, the dropped point and the pale limit lines in one chart.
    const charts::ChartDescription below =
        impactVelocityChart({{0.0, 1.0, {}}, {45.0, -2.0, {}}, {90.0, kNaN, {}}}, ColorRole::Pink, 3.5);
    // The rules are the zero line, the limit and the limit mirrored below zero, in this order. The
    // mirror is needed because seat impacts are negative and are held against the same limit.
    ASSERT_EQ(below.rules.size(), 3u);
    EXPECT_EQ(below.rules[0].value, 0.0);
    EXPECT_EQ(below.rules[1].value, 3.5);
    EXPECT_EQ(below.rules[2].value, -3.5);
    // Half opacity means the limit is kept. The loop further down checks that it becomes 1.0 once
    // an impact goes beyond.
    EXPECT_EQ(below.rules[1].stroke.opacity, 0.5);
    EXPECT_EQ(below.rules[1].stroke.dashPt, (std::vector<double>{4.0, 2.0}));
    ASSERT_EQ(below.annotations.size(), 2u);
    EXPECT_EQ(below.annotations[0].text, QStringLiteral("3.50"));
    EXPECT_EQ(below.annotations[1].text, QStringLiteral("-3.50"));
    EXPECT_EQ(below.annotations[0].color, ColorRole::Red);
    // The limit sets both bounds here, 1.2 × 3.5 = 4.2, since 1.3 × 1.0 = 1.3 and 1.3 × 2.0 = 2.6
    // lie inside it.
    EXPECT_EQ(below.y.range, (charts::AxisRange{-4.2, 4.2}));
    EXPECT_EQ(below.x.range, (charts::AxisRange{0.0, 360.0}));
    EXPECT_EQ(below.x.title, QStringLiteral("Crank angle (°, 0 = head-end BDC)"));
    // Guard contacts upwards, seat landings downwards, each its own named series.
    ASSERT_EQ(below.series.size(), 2u);
    EXPECT_EQ(below.series[0].name, QStringLiteral("Guard impact"));
    EXPECT_EQ(below.series[0].runs, (std::vector<std::vector<charts::ChartPoint>>{{{0.0, 1.0}, {45.0, 0.0}}}));
    EXPECT_EQ(below.series[1].name, QStringLiteral("Seat impact"));
    EXPECT_EQ(below.series[1].runs, (std::vector<std::vector<charts::ChartPoint>>{{{0.0, 0.0}, {45.0, -2.0}}}));

    // A seat impact beyond the limit turns both lines full red, as a guard impact does.
    for (const double v : {4.0, -4.0}) {
        // The limit is 3.5, so 4.0 in either direction is beyond it. Both lines change together,
        // whichever side was struck.
        const charts::ChartDescription above = impactVelocityChart({{0.0, v, {}}}, ColorRole::Blue, 3.5);
        EXPECT_EQ(above.rules[1].stroke.opacity, 1.0);
        EXPECT_EQ(above.rules[2].stroke.opacity, 1.0);
    }
    // Zero limit and no trace: the layer pads the empty range into a drawable one.
    const charts::ChartDescription empty = impactVelocityChart({}, ColorRole::Blue, 0.0);
    EXPECT_LT(empty.y.range.min, 0.0);
    EXPECT_GT(empty.y.range.max, 0.0);
}

// ---- summary, convergence -------------------------------------------------

TEST(Convergence, NumberedFromOneAndOnlyPositiveResidualsOnTheLogAxis) {
    // The points keep all five residuals, with zero, negative and not-a-number values among them,
    // so that the numbering matches the iterations. The filtering is left to the chart.
    const std::vector<ode::RP> points = convergencePoints({5.0, 0.0, -1.0, kNaN, 0.01});
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front().i, 1);
    EXPECT_EQ(points.back().i, 5);

    const charts::ChartDescription chart = convergenceChart(points);
    EXPECT_EQ(chart.y.scale, charts::AxisScale::Log);
    ASSERT_EQ(chart.series.size(), 1u);
    // The second drawn point stands at 5 and not at 2: the values left out keep their places on
    // the axis. What remains is one run, so the line joins the first and the fifth residual across
    // the gap.
    EXPECT_EQ(chart.series[0].runs, (std::vector<std::vector<charts::ChartPoint>>{{{1.0, 5.0}, {5.0, 0.01}}}));
    // The axis ends on whole powers of ten: the largest residual 5.0 is rounded up to 10, and the
    // smallest, 0.01, is a power of ten already.
    EXPECT_EQ(chart.y.range, (charts::AxisRange{0.01, 10.0}));
    EXPECT_TRUE(chart.series[0].pointsVisible);

    // No residual is positive, so nothing can be placed on a logarithmic axis. The series stays in
    // the chart with no runs, and the range cannot be worked out from data.
    const charts::ChartDescription none = convergenceChart(convergencePoints({0.0, -2.0}));
    EXPECT_TRUE(none.series[0].runs.empty());
    EXPECT_EQ(none.y.range, (charts::AxisRange{1.0, 10.0}));  // the fixed fallback
}

TEST(Convergence, WithoutResidualsTheChartPlaceSaysWhyInEachLanguage) {
    // The flow is solved in closed form: no residuals, so an empty frame would look like a lost result.
    analysis::AnalysisResult r;
    const struct {
        l10n::AppLanguage language;
        const char* starts;
    } cases[] = {{l10n::AppLanguage::En, "No residuals to show"},
                 {l10n::AppLanguage::De, "Keine Residuen"},
                 {l10n::AppLanguage::Ru, "Невязок нет"}};
    for (const auto& c : cases) {
        // The scope lasts for one pass of the loop, so each language is set before the model is
        // built, which is when the note is fetched.
        const hlm::test::LanguageScope language(c.language);
        EXPECT_TRUE(odeDynamics(r, stageWithValves(2, 0)).convergenceNote.startsWith(QString::fromUtf8(c.starts)))
            << c.starts;
    }
    // Once there are residuals the chart itself is shown, and the note must be empty.
    r.flowResult.residuals = {5.0, 0.5};
    EXPECT_TRUE(odeDynamics(r, stageWithValves(2, 0)).convergenceNote.isEmpty());
}

// ---- force balance ---------------------------------------------------------

physics::ODEResult forceRun(std::size_t n, double step = 0.001) {
    physics::ODEResult run;
    // The angles rise by 0.001 rad, so even 2159 samples reach about 2.16 rad and do not wrap. The
    // number of points in a curve then depends on the thinning alone. The constant forces, 100 N
    // and 50 N, play no part in the counts.
    for (std::size_t i = 0; i < n; ++i) {
        run.theta.push_back(step * static_cast<double>(i));
        run.gasForce.push_back(100.0);
        run.springForce.push_back(50.0);
    }
    return run;
}

std::size_t countOf(const std::vector<ode::FP>& points, const char* series) {
    std::size_t n = 0;
    for (const ode::FP& p : points) n += p.series == QString::fromUtf8(series) ? 1 : 0;
    return n;
}

TEST(MakeForceSeries, PointsPerCurveFollowTheSuctionStep) {
    // The counts follow a step of n / 720 in whole numbers, at least 1. Up to 1439 samples the
    // step is 1 and all are drawn; 1440 gives step 2 and 720 points; 2159 still gives step 2 and,
    // as the first sample is included, 1080 points.
    struct Case {
        std::size_t n;
        std::size_t perCurve;
    };
    const Case cases[] = {{719, 719}, {720, 720}, {1439, 1439}, {1440, 720}, {2159, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<ode::FP> points = makeForceSeries(forceRun(c.n), nullptr);
        EXPECT_EQ(countOf(points, kGasSuc), c.perCurve);
        EXPECT_EQ(countOf(points, kSpringSuc), c.perCurve);
        // Gas and spring are the only curves when no discharge run is passed.
        EXPECT_EQ(points.size(), 2 * c.perCurve);
    }
    // The discharge uses the suction's step (1 for 500 steps), not one of its own.
    const physics::ODEResult discharge = forceRun(3600, 0.0001);
    const std::vector<ode::FP> both = makeForceSeries(forceRun(500), &discharge);
    EXPECT_EQ(countOf(both, kGasDis), 3600u);
    EXPECT_EQ(countOf(both, kSpringDis), 3600u);
    // The suction fills indices 0 to 999, with 500 gas and 500 spring points, so index 1000 is the
    // first discharge point.
    EXPECT_EQ(both[1000].series, QString::fromUtf8(kGasDis));  // suction pairs first
}

TEST(MakeForceSeries, StopsAtTheFirstRevolution) {
    physics::ODEResult run;
    // The angle falls from 3.0 to 0.5 at index 4. Four samples with two forces each make the 8
    // points expected below; the last two samples are left out entirely, unlike in the lift chart,
    // where they form a tail.
    run.theta = {0.0, 1.0, 2.0, 3.0, 0.5, 1.5};
    run.gasForce = {1, 2, 3, 4, 5, 6};
    run.springForce = {1, 1, 1, 1, 1, 1};
    const std::vector<ode::FP> points = makeForceSeries(run, nullptr);
    ASSERT_EQ(points.size(), 8u);
    const double expected[] = {0.0, 57.2958, 114.5916, 171.8873};  // θ × 180/π
    // Gas and spring points alternate sample by sample, so sample i has its gas point at 2i and
    // its spring point at 2i + 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[2 * i].t, expected[i], 1e-3);
        EXPECT_EQ(points[2 * i].series, QString::fromUtf8(kGasSuc));
        EXPECT_EQ(points[2 * i + 1].series, QString::fromUtf8(kSpringSuc));
    }
}

TEST(MakeForceSeries, BrokenListsLeaveCurvesOut) {
    physics::ODEResult suction = forceRun(10);
    physics::ODEResult discharge = forceRun(10);
    // One gas value fewer than angles is enough to drop both discharge curves. The suction is
    // untouched and still gives 10 × 2 = 20 points.
    discharge.gasForce.pop_back();
    EXPECT_EQ(makeForceSeries(suction, &discharge).size(), 20u);  // discharge curves left out

    // Without gas forces in the suction run there is no series at all, even though the run passed
    // as discharge is complete: the suction leads, as it does for the step. The section built on
    // such a result must then be absent instead of showing an empty chart.
    physics::ODEResult noGas = forceRun(10);
    noGas.gasForce.clear();
    EXPECT_TRUE(makeForceSeries(noGas, &suction).empty());
    analysis::AnalysisResult r;
    r.odeResult = noGas;
    r.dischargeOdeResult = suction;
    model::CompressorParams p;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    EXPECT_FALSE(forceBalanceSection(QStringLiteral("HE end"), r, p, analysis::QuantityPlace::HeadEndSuction,
                                     analysis::QuantityPlace::HeadEndDischarge)
                     .has_value());

    physics::ODEResult shortSpring = forceRun(10);
    // A short spring list is treated differently from a short gas list: the spring curve just
    // stops after its 4 values, and the gas curve keeps all 10.
    shortSpring.springForce.resize(4);
    const std::vector<ode::FP> points = makeForceSeries(shortSpring, nullptr);
    EXPECT_EQ(countOf(points, kGasSuc), 10u);
    EXPECT_EQ(countOf(points, kSpringSuc), 4u);  // the spring curve ends early
}

TEST(ForceAxis, ScaledExtremesKeepTheDataInside) {
    struct Case {
        const char* name;
        std::vector<double> forces;
        charts::AxisRange expected;
    };
    // Each extreme is moved outwards by 15 % of its own size, so the factor depends on the sign. A
    // positive minimum is multiplied by 0.85 (50 to 42.5) and a negative one by 1.15 (-120 to
    // -138); the maximum is the mirror image (400 to 460, -100 to -85). A single factor of 1.15
    // for the top would turn -100 into -115 and push the data out of the axis.
    const Case cases[] = {
        {"50 … 400", {50.0, 400.0}, {42.5, 460.0}},
        {"-120 … 300", {-120.0, 300.0}, {-138.0, 345.0}},
        {"all zero", {0.0, 0.0}, {0.0, 0.0}},
        {"all negative: top stays inside", {-300.0, -100.0}, {-345.0, -85.0}},
        {"NaN ignored", {kNaN, 100.0, 200.0}, {85.0, 230.0}},
        {"none", {}, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ode::FP> points;
        for (double f : c.forces) points.push_back({0.0, f, QString::fromUtf8(kGasSuc)});
        const charts::AxisRange a = forceAxis(points);
        EXPECT_NEAR(a.min, c.expected.min, 1e-9);
        EXPECT_NEAR(a.max, c.expected.max, 1e-9);
    }
}

//! The force cards of a head end whose suction and (where given) discharge valves ran `suction` and `discharge`.
std::vector<ForceCard> headEndForceCards(const physics::ODEResult& suction, const physics::ODEResult* discharge) {
    analysis::AnalysisResult r;
    r.odeResult = suction;
    // Without a discharge run the result field stays unset, and the valve count below goes to 0
    // with it, so that stage and result agree that there is no discharge valve.
    if (discharge != nullptr) r.dischargeOdeResult = *discharge;
    model::CompressorParams p;
    p.heSuctionValves = 1;
    p.heDischargeValves = discharge != nullptr ? 1 : 0;
    // The crank-end counts are cleared explicitly, so that the head-end runs are read as the head
    // end's and the tags carry head-end places.
    p.ceSuctionValves = 0;
    p.ceDischargeValves = 0;
    return forceCards(r, p, analysis::QuantityPlace::HeadEndSuction, analysis::QuantityPlace::HeadEndDischarge);
}

TEST(ForceCards, PeaksOverWholeListsAndRatiosWithoutAVerdictColour) {
    // The model's drive force is not the seat force the hold-open verdict
    // judges: no ratio is coloured as healthy or not, however far out.
    struct Case {
        // The spring peak is 200 N in all three cases, so the ratio is the gas peak divided by
        // 200: 600 gives 3.00, 610 gives 3.05 and 98 gives 0.49.
        double gasPeak;
        QString ratio;
    };
    const Case cases[] = {{600.0, "3.00×"}, {610.0, "3.05×"}, {98.0, "0.49×"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gasPeak);
        physics::ODEResult run;
        run.theta = {0.0, 1.0, 0.5};
        // The angle falls at the third sample, so the force chart would leave this peak out, but
        // the card must still show it: the peaks are taken over the whole list.
        run.gasForce = {10.0, 20.0, c.gasPeak};  // the peak lies after the first revolution
        run.springForce = {200.0, 150.0, 100.0};
        const std::vector<ForceCard> cards = headEndForceCards(run, nullptr);
        // The suction has three cards: drive peak, spring peak and their ratio.
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(cards[0].value, QString::number(c.gasPeak, 'f', 1) + " N");
        EXPECT_EQ(cards[1].value, QStringLiteral("200.0 N"));
        EXPECT_EQ(cards[2].value, c.ratio);
        EXPECT_EQ(cards[2].color, ColorRole::Primary);
        EXPECT_EQ(cards[2].quantities,
                  (analysis::ShownTags{{analysis::QuantityId::DriveSpringForceRatio, analysis::QuantityPlace::HeadEndSuction}}));
    }

    // Without a spring force there is no ratio, and a run without forces has no peak: neither reads 0.
    physics::ODEResult noSpring;
    noSpring.gasForce = {50.0};
    const physics::ODEResult emptyDischarge;
    const std::vector<ForceCard> cards = headEndForceCards(noSpring, &emptyDischarge);
    // A discharge run adds two cards, its drive peak and its ratio, with no spring card of its
    // own. The discharge run here is present but empty, so its cards are shown with the reason and
    // are not left out.
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[2].value, QStringLiteral("not computed — not given by this run"));
    EXPECT_EQ(cards[3].label, QStringLiteral("Dis  peak F_drive"));
    EXPECT_EQ(cards[3].value, QStringLiteral("not computed — not given by this run"));

    // Each valve's cards from its own run: suction 300/200, discharge 450/100.
    physics::ODEResult suction;
    suction.gasForce = {300.0};
    suction.springForce = {200.0};
    physics::ODEResult discharge;
    discharge.gasForce = {450.0};
    discharge.springForce = {100.0};
    const std::vector<ForceCard> own = headEndForceCards(suction, &discharge);
    ASSERT_EQ(own.size(), 5u);
    // The ratios are 300 / 200 = 1.50 and 450 / 100 = 4.50. Dividing the discharge drive by the
    // suction spring would give 2.25, so a mix-up of the runs would show.
    const char* expected[] = {"300.0 N", "200.0 N", "1.50×", "450.0 N", "4.50×"};
    for (std::size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(own[i].value, QString::fromUtf8(expected[i]));
        EXPECT_EQ(own[i].color, ColorRole::Primary);
    }
}

// ---- whole tab -------------------------------------------------------------

TEST_F(English, CrankEndForceSectionOnlyWithCrankEndRuns) {
    analysis::AnalysisResult r;
    r.odeResult = forceRun(10);
    r.dischargeOdeResult = forceRun(10);
    ODEDynamicsModel m = odeDynamics(r, stageWithValves(2, 0));
    ASSERT_TRUE(m.headEndForces.has_value());
    EXPECT_EQ(m.headEndForces->title, QStringLiteral("Model drive force vs spring force  (ODE per-θ  •  HE end)"));
    EXPECT_EQ(m.headEndForces->cards.size(), 5u);
    EXPECT_FALSE(m.crankEndForces.has_value());

    // Only the crank-end suction gets a run, which is enough for the section to appear.
    r.ceOdeResult = forceRun(10);
    m = odeDynamics(r, stageWithValves(2, 2));
    ASSERT_TRUE(m.crankEndForces.has_value());
    EXPECT_EQ(m.crankEndForces->title, QStringLiteral("Model drive force vs spring force  (ODE per-θ  •  CE end)"));
    EXPECT_EQ(m.crankEndForces->cards.size(), 3u);  // no crank-end discharge result
    // The chart keeps its place for the missing discharge curve as a series without runs, so the
    // positions of the series don't depend on which valves have data.
    EXPECT_EQ(m.crankEndForces->chart.series[2].runs.size(), 0u);
}

// A valve that barely leaves its seat (its preload no match for the drive, its lift under a tenth of the
// rated one) stays shut: the catalogue withholds its force peaks, so its curves are not drawn either, and
// the note says why; the discharge valve that opens keeps its own curves.
TEST_F(English, AValveShutByItsSmallLiftDrawsNoForceCurve) {
    analysis::AnalysisResult r;
    // Both runs carry complete force lists, so a missing curve can only come from the valve's peak
    // lift and not from missing data.
    r.odeResult = forceRun(10);
    r.odeResult.peakLiftMm = 0.01;
    r.dischargeOdeResult = forceRun(10);
    r.dischargeOdeResult.peakLiftMm = 100.0;
    model::CompressorParams stage = stageWithValves(2, 0);
    stage.liftInch = 0.05;  // 1.27 mm: a valve opens from 0.127 mm
    const ODEDynamicsModel m = odeDynamics(r, stage);
    ASSERT_TRUE(m.headEndForces.has_value());
    ASSERT_EQ(m.headEndForces->stateNotes.size(), 1u);
    EXPECT_TRUE(m.headEndForces->stateNotes[0].startsWith(QString::fromUtf8(kGasSuc) + QStringLiteral(": valve does not open")));
    // Points are added up by series name over all runs, and asking the map for a name it doesn't
    // hold gives 0. The check below therefore passes whether the shut valve's series is left out
    // or is present with nothing in it.
    std::map<QString, std::size_t> drawn;
    for (const charts::ChartSeries& series : m.headEndForces->chart.series)
        for (const auto& run : series.runs) drawn[series.name] += run.size();
    EXPECT_EQ(drawn[QString::fromUtf8(kGasSuc)] + drawn[QString::fromUtf8(kSpringSuc)], 0u);
    EXPECT_GT(drawn[QString::fromUtf8(kGasDis)], 0u);
    EXPECT_TRUE(m.headEndForces->cards[0].value.startsWith(QStringLiteral("not computed"))) << m.headEndForces->cards[0].value.toStdString();
}

// ---- timing map and effective Cd ------------------------------------------

analysis::ValveEndTiming opened(double lag) {
    // The opening lag is a free argument and isn't tied to the angles: 200° - 195° would be 5°,
    // yet a test may pass 1.0. The rows are expected to show the stored lag, so the difference
    // exposes a map that works it out again. The closing lag does fit its angles, 350° - 355° =
    // -5°.
    return {.openAngleDeg = 200.0, .closeAngleDeg = 350.0, .openDurDeg = 150.0, .idealOpenDeg = 195.0,
            .idealCloseDeg = 355.0, .openLagDeg = lag, .closeLagDeg = -5.0};
}
// A negative opening angle marks a valve that did not open; the other fields are then not needed.
const analysis::ValveEndTiming kNotOpened{.openAngleDeg = -1.0};

//! The map of a stage whose four valves open, with these timings.
std::optional<TimingMap> timingMap(const analysis::ValveTimingResult& t) {
    analysis::AnalysisResult r;
    physics::ODEResult run;
    // All four runs exist and have a large lift, so whether a row appears depends on the timing
    // passed in and not on a valve judged to be shut.
    run.peakLiftMm = 100.0;  // every valve leaves its seat
    r.odeResult = run;
    r.dischargeOdeResult = run;
    r.ceOdeResult = run;
    r.ceDisOdeResult = run;
    r.valveTiming = t;
    return timingMapSection(r, stageWithValves(1, 1));
}

TEST(TimingMap, RowsAndVisibility) {
    // The four timings stand in the order head-end suction, head-end discharge, crank-end suction,
    // crank-end discharge. With neither head-end valve open there is no map, although both
    // crank-end valves have valid angles.
    analysis::ValveTimingResult t{kNotOpened, kNotOpened, opened(1.0), opened(1.0)};
    EXPECT_FALSE(timingMap(t).has_value());  // crank-end angles play no part
    // An opening angle that is not a number counts as not opened, the same as -1.
    t.heSuc.openAngleDeg = kNaN;
    EXPECT_FALSE(timingMap(t).has_value());

    std::vector<QString> labels;
    const TimingMap two = *timingMap({opened(1.0), opened(2.0), kNotOpened, kNotOpened});
    for (const TimingRow& row : two.rows)
        labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<QString>{"HE suc", "HE dis"}));

    labels.clear();
    const TimingMap four = *timingMap({opened(1.0), opened(2.0), opened(3.0), opened(4.0)});
    for (const TimingRow& row : four.rows) labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<QString>{"HE suc", "HE dis", "CE suc", "CE dis"}));
    // The crank-end rows are told apart from the head-end rows by a weaker tint; index 2 is the
    // first of them.
    EXPECT_EQ(four.rows[2].tintOpacity, 0.7);
    // Each end's row reads its own timing: the lags differ end by end.
    std::vector<QString> lags;
    for (const TimingRow& row : four.rows) lags.push_back(row.lag);
    EXPECT_EQ(lags, (std::vector<QString>{"+1.0°", "+2.0°", "+3.0°", "+4.0°"}));
}

TEST(TimingMap, MissingAnglesShowADashAndLagsCarryTheirSign) {
    analysis::ValveEndTiming e = opened(7.3);
    // Three fields are set to the values that mean nothing was found: -1 for the two angles and 0
    // for the duration. Each has to become a dash by itself, while the opening angle and the lag
    // beside them are still shown.
    e.closeAngleDeg = -1.0;
    e.openDurDeg = 0.0;
    e.idealOpenDeg = -1.0;
    const TimingRow row = timingMap({e, kNotOpened, kNotOpened, kNotOpened})->rows.at(0);
    EXPECT_EQ(row.open, QStringLiteral("200.0°"));
    EXPECT_EQ(row.close, QStringLiteral("—"));
    EXPECT_EQ(row.duration, QStringLiteral("—"));
    EXPECT_EQ(row.ideal, QStringLiteral("—"));
    EXPECT_EQ(row.lag, QStringLiteral("+7.3°"));
    // The lag of 7.3° lies between the 5° and 15° bounds of the band, hence the warning sign. The
    // dashes don't affect the grade.
    EXPECT_EQ(row.band.symbol, QStringLiteral("⚠"));
    EXPECT_EQ(timingMap({opened(-2.0), kNotOpened, kNotOpened, kNotOpened})->rows.at(0).lag,
              QStringLiteral("-2.0°"));
}

TEST(TimingMap, RowBandGradesTheOpeningLagItStandsBeside) {
    struct Case {
        double openLag, closeLag, closeAngle;
        const char* symbol;
        ColorRole color;
    };
    // Below 5° the lag is green, from 5.0° orange and from 15.0° red, each bound belonging to the
    // worse band. A lag of -4.9° is green like 4.9°, and a lag that is not a number is red, not
    // good. The closing lag and closing angle vary from case to case to show that they leave the
    // row's band alone.
    const Case cases[] = {
        {4.9, 4.9, 350.0, "✓", ColorRole::Green},     {-4.9, -4.9, 350.0, "✓", ColorRole::Green},
        {5.0, 0.0, 350.0, "⚠", ColorRole::Orange},    {0.0, -14.9, 350.0, "✓", ColorRole::Green},
        {15.0, 0.0, 350.0, "❗", ColorRole::Red},      {0.0, -15.0, 350.0, "✓", ColorRole::Green},
        // A discharge valve closing 47° late: its closing lag is graded on the close-lag line.
        {1.0, 47.0, 227.0, "✓", ColorRole::Green},    {kNaN, 0.0, 350.0, "❗", ColorRole::Red},
        {1.0, 47.0, -1.0, "✓", ColorRole::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openLag << " / " << c.closeLag);
        analysis::ValveEndTiming t = opened(c.openLag);
        t.closeLagDeg = c.closeLag;
        t.closeAngleDeg = c.closeAngle;
        const Band expected{QString::fromUtf8(c.symbol), c.color};
        EXPECT_EQ(timingMap({t, kNotOpened, kNotOpened, kNotOpened})->rows.at(0).band, expected);
    }
}

TEST(TimingMap, NamesADischargeStillLiftedWhenTheSuctionOpens) {
    // The head-end discharge opens at 103.5° and lands at 193.5°; its suction opens at 193.0°.
    const analysis::ValveEndTiming dis{.openAngleDeg = 103.5, .closeAngleDeg = 193.5, .openDurDeg = 90.0,
                                       .idealOpenDeg = 100.0, .idealCloseDeg = 180.0};
    analysis::ValveEndTiming suc{.openAngleDeg = 193.0, .closeAngleDeg = 14.0, .openDurDeg = 181.0,
                                 .idealOpenDeg = 190.0, .idealCloseDeg = 360.0};
    // The overlap is the discharge's closing angle minus the suction's opening angle, 193.5° -
    // 193.0° = 0.5°. The suction closes at 14.0°, past the wrap, which agrees with its duration of
    // 167° + 14° = 181°.
    EXPECT_EQ(timingMap({suc, dis, kNotOpened, kNotOpened})->overlapLine,
              QStringLiteral("HE: discharge still lifted when the suction opens, for 0.5° ⚠"));
    // The lift chart's note names it for the runs it draws, in the interface language.
    analysis::AnalysisResult r;
    // Only the timing is filled in and no run has a trace, so the warning in the lift note must
    // come from the timing angles.
    r.valveTiming = {suc, dis, kNotOpened, kNotOpened};
    {
        // The braces end one language before the next is set. The last check of this test looks
        // for the warning sign alone, which doesn't depend on the language.
        const hlm::test::LanguageScope english(l10n::AppLanguage::En);
        EXPECT_TRUE(odeDynamics(r, stageWithValves(1, 1))
                        .liftNote.endsWith(QStringLiteral(" ⚠ discharge still lifted when the suction opens: 0.5°.")));
    }
    {
        const hlm::test::LanguageScope german(l10n::AppLanguage::De);
        EXPECT_TRUE(odeDynamics(r, stageWithValves(1, 1)).liftNote.contains(QStringLiteral("Druckventil noch angehoben")));
    }
    // Now the suction opens 0.5° after the discharge has landed at 193.5°. The line has to be
    // empty rather than give a negative overlap.
    suc.openAngleDeg = 194.0;  // back on its seat first
    EXPECT_EQ(timingMap({suc, dis, kNotOpened, kNotOpened})->overlapLine, QString());
    r.valveTiming.heSuc = suc;
    EXPECT_FALSE(odeDynamics(r, stageWithValves(1, 1)).liftNote.contains(QStringLiteral("⚠")));
}

TEST(TimingMap, CloseLagLine) {
    analysis::ValveEndTiming dis = opened(0.0);
    // The value 3.25 lies exactly between two tenths and is expected as +3.2. The sign is written
    // for positive lags as well, since a negative one means an early closing. The grades use the
    // same 5° bound as the opening lag: -5.0° already warns and 3.2° doesn't.
    dis.closeLagDeg = 3.25;
    EXPECT_EQ(timingMap({opened(0.0), dis, kNotOpened, kNotOpened})->closeLagLine,
              QStringLiteral("HE suc close lag -5.0° ⚠  •  HE dis close lag +3.2° ✓  (neg. = early close)"));
    EXPECT_EQ(timingMap({opened(0.0), kNotOpened, kNotOpened, kNotOpened})->closeLagLine,
              QStringLiteral("HE suc close lag -5.0° ⚠  (neg. = early close)"));
    // Each end's closing lag stands on the line, whether or not the suction valve opened.
    EXPECT_EQ(timingMap({kNotOpened, dis, kNotOpened, kNotOpened})->closeLagLine,
              QStringLiteral("HE dis close lag +3.2° ✓  (neg. = early close)"));
    // The crank ends' closing lags are graded there too, now that the rows grade the opening lag alone.
    analysis::ValveEndTiming ceDis = opened(0.0);
    // Each cylinder end has a line of its own, and the explanation in brackets comes once, at the
    // very end. The head-end discharge did not open and is missing from its line without leaving a
    // separator behind.
    ceDis.closeLagDeg = 47.0;
    EXPECT_EQ(timingMap({opened(0.0), kNotOpened, opened(0.0), ceDis})->closeLagLine,
              QStringLiteral("HE suc close lag -5.0° ⚠\nCE suc close lag -5.0° ⚠  •  CE dis close lag +47.0° ❗  "
                             "(neg. = early close)"));
}

analysis::AnalysisResult withCd(const analysis::CdODEResult& cd) {
    analysis::AnalysisResult r;
    r.cdODE = cd;
    return r;
}

TEST(EffectiveCd, VisibilityRowsAndBands) {
    analysis::CdODEResult cd{.cdInputDis = 0.8, .etaLiftSuc = 0.9, .etaLiftDis = 0.9};
    // The discharge has an input coefficient and both lift efficiencies are set, but the suction's
    // input coefficient alone decides whether the section is shown.
    EXPECT_FALSE(effectiveCdSection(withCd(cd), stageWithValves(1, 1)).has_value());  // suction input Cd 0
    // The reverse case follows: the suction is given and the discharge is cleared to zeros. The
    // section appears with both rows, and the discharge row gets the worst band instead of
    // vanishing.
    cd.cdInputSuc = 0.75;
    cd.etaLiftDis = 0.0;
    cd.cdInputDis = 0.0;
    cd.ratedLiftSucMm = 2.0;
    cd.meanLiftOpenSucMm = 1.6;
    cd.cdEffSuc = 0.6;
    const std::vector<CdRow> rows = *effectiveCdSection(withCd(cd), stageWithValves(1, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cdInput, QStringLiteral("0.750"));
    EXPECT_EQ(rows[0].ratedLift, QStringLiteral("2.00 mm"));
    EXPECT_EQ(rows[0].meanOpen, QStringLiteral("1.60 mm"));
    EXPECT_EQ(rows[0].eta, QStringLiteral("90.0%"));
    EXPECT_EQ(rows[1].band, (Band{"❗", ColorRole::Red}));  // a discharge row of zeros

    struct Case {
        double eta;
        ColorRole color;
    };
    // Both bounds belong to the better band: 0.80 is still green and 0.65 still orange, with
    // 0.7999 and 0.6499 just below them. A value above 1 is green; one that is not a number is
    // red.
    for (const Case& c : {Case{0.80, ColorRole::Green}, Case{0.7999, ColorRole::Orange}, Case{0.65, ColorRole::Orange},
                          Case{0.6499, ColorRole::Red}, Case{1.2, ColorRole::Green}, Case{kNaN, ColorRole::Red}}) {
        SCOPED_TRACE(c.eta);
        EXPECT_EQ(liftUtilisationBand(c.eta).color, c.color);
    }
    cd.etaLiftSuc = 1.2;
    // A mean lift above the rated lift gives more than 100 %, and the cell shows it without a cap.
    EXPECT_EQ(effectiveCdSection(withCd(cd), stageWithValves(1, 1))->at(0).eta, QStringLiteral("120.0%"));

    // Each valve its own values in every cell.
    const analysis::CdODEResult both{.cdInputSuc = 0.75, .cdInputDis = 0.7, .etaLiftSuc = 0.8, .etaLiftDis = 0.6667,
                                     .cdEffSuc = 0.6, .cdEffDis = 0.467, .meanLiftOpenSucMm = 1.6,
                                     .meanLiftOpenDisMm = 1.2, .ratedLiftSucMm = 2.0, .ratedLiftDisMm = 1.8};
    // The figures fit together as a real valve's would: 1.6 / 2.0 = 0.80 and 0.75 × 0.80 = 0.600
    // for the suction, 1.2 / 1.8 = 0.6667 and 0.70 × 0.6667 = 0.467 for the discharge. No cell has
    // the same value in both rows, so a row that reads the other valve fails.
    const std::vector<CdRow> own = *effectiveCdSection(withCd(both), stageWithValves(1, 1));
    // Where the stage has crank-end valves alone the head-end runs describe its crank end.
    EXPECT_EQ(effectiveCdSection(withCd(both), stageWithValves(0, 2))->at(0).label, "CE suc");
    using analysis::QuantityId;
    const auto tags = [](QuantityId id, analysis::QuantityPlace end) { return analysis::ShownTags{{id, end}}; };
    // The tags carry the plain suction or discharge place, without a cylinder end, although the
    // row labels name one.
    for (const analysis::QuantityPlace end : {analysis::QuantityPlace::Suction, analysis::QuantityPlace::Discharge}) {
        const CdRow& row = own[end == analysis::QuantityPlace::Suction ? 0 : 1];
        EXPECT_EQ(row.cdInputQuantities, tags(QuantityId::InputCd, end));
        EXPECT_EQ(row.meanOpenQuantities, tags(QuantityId::MeanOpenLift, end));
        EXPECT_EQ(row.etaQuantities, tags(QuantityId::LiftEfficiency, end));
        EXPECT_EQ(row.cdEffQuantities, tags(QuantityId::EffectiveDischargeCoefficient, end));
    }
    const auto cells = [](const CdRow& row) {
        return std::vector<QString>{row.label, row.cdInput, row.ratedLift, row.meanOpen, row.eta, row.cdEff};
    };
    EXPECT_EQ(cells(own[0]), (std::vector<QString>{"HE suc", "0.750", "2.00 mm", "1.60 mm", "80.0%", "0.600"}));
    EXPECT_EQ(cells(own[1]), (std::vector<QString>{"HE dis", "0.700", "1.80 mm", "1.20 mm", "66.7%", "0.467"}));
    EXPECT_EQ(own[1].band, liftUtilisationBand(0.6667));
}

// ---- port velocity and pressure drop ---------------------------------------

const MetricCardData& cardNamed(const CardSection& s, const char* label) {
    // The returned reference points into the section passed in, so the section must outlive its
    // use. Where the section is a temporary, the callers either finish with the card in the same
    // statement or copy it.
    for (const auto& row : s.rows)
        for (const MetricCardData& c : row)
            if (c.label == QString::fromUtf8(label)) return c;
    // An unknown label ends the test with the label as the message, so a renamed card is reported
    // by name.
    throw std::runtime_error(label);
}

TEST(PortVelocity, VisibilityAndHighlights) {
    // A velocity and a Mach number are not enough to show the section; it needs an α_v on one of
    // the sides. One that is not a number counts as missing.
    analysis::PortVelocCoeffResult p{.vCurtainSucMps = 30.0, .machSuc = 0.5};
    EXPECT_FALSE(portSection(p).has_value());
    p.alphaVSuc = kNaN;
    EXPECT_FALSE(portSection(p).has_value());

    struct Case {
        const char* name;
        // The cases are plain function pointers, which lambdas without captures convert to. Each
        // one changes just the fields it is about.
        void (*change)(analysis::PortVelocCoeffResult&);
        const char* card;
        bool highlight;
    };
    const Case cases[] = {
        // The one α_v verdict the Performance table marks too: a caution above 0.8.
        {"α 0.8", [](auto& r) { r.alphaVSuc = 0.8; }, "α_v suc", false},
        {"α 0.801", [](auto& r) { r.alphaVSuc = 0.801; }, "α_v suc", true},
        {"α NaN", [](auto& r) { r.alphaVSuc = kNaN; r.alphaVDis = 0.2; }, "α_v suc", false},
        {"Ma 0.3", [](auto& r) { r.machDis = 0.3; }, "Ma dis", true},
        {"Ma 0.299", [](auto& r) { r.machDis = 0.299; }, "Ma dis", false},
        {"Ma NaN", [](auto& r) { r.machDis = kNaN; }, "Ma dis", false},
        // At the choke the ratio, worked from the drop the choke leaves uncomputed, is withheld: no figure to mark.
        {"PR equal to critical", [](auto& r) { r.actualPRatio = r.critPressureRatio = 0.53; r.choked = true; }, "Actual PR", false},
        {"PR above critical", [](auto& r) { r.actualPRatio = 2.0; r.critPressureRatio = 0.53; }, "Actual PR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The discharge α_v of 0.2 makes the section visible in all cases and lies well below the
        // 0.8 bound, so a highlight comes from what the case changes.
        analysis::PortVelocCoeffResult r{.alphaVDis = 0.2};
        c.change(r);
        // The two bounds differ in kind: α_v is marked strictly above 0.8, so 0.8 itself is not,
        // while the Mach number is marked from 0.3 on. Values that are not numbers are not marked.
        EXPECT_EQ(cardNamed(*portSection(r), c.card).highlight(), c.highlight);
    }
    analysis::PortVelocCoeffResult choked{.alphaVDis = 0.2, .critPressureRatio = 0.53, .actualPRatio = 0.53, .choked = true};
    // The ratio of 0.53 is set, yet the card must show the reason text: the choked flag wins over
    // the stored figure.
    EXPECT_EQ(cardNamed(*portSection(choked), "Actual PR").value, ui::notComputedText(analysis::kChokedValveFlowReason));
    EXPECT_TRUE(portSection(choked)->verdict.text.startsWith(QStringLiteral("⚠ Flow may be choked")));
    // One α_v, here the discharge's, is enough for the whole section of 6 + 5 = 11 cards.
    // Velocities are shown with two decimals (12.346 becomes 12.35) and α_v with three.
    const CardSection s = *portSection({.vCurtainSucMps = 12.346, .alphaVDis = 0.5});
    EXPECT_EQ(s.rows[0].size(), 6u);
    EXPECT_EQ(s.rows[1].size(), 5u);
    EXPECT_EQ(cardNamed(s, "v_curtain suc").value, QStringLiteral("12.35"));
    EXPECT_EQ(cardNamed(s, "v_curtain suc").unit, QStringLiteral("m/s"));
    EXPECT_EQ(cardNamed(s, "α_v dis").value, QStringLiteral("0.500"));
    // A reed's flow works out no speed of sound, so no Mach number: never 0.000 beside its gas velocity.
    const MetricCardData reed = cardNamed(*portSection({.vCurtainSucMps = 39.96, .alphaVSuc = 0.487}), "Ma suc");
    // The Mach number was left at 0, which here means not worked out. The card gives the reason in
    // place of a value, and the unit and highlight must go with it, or the text would read as a
    // measurement.
    EXPECT_TRUE(reed.value.startsWith(QStringLiteral("not computed — "))) << reed.value.toStdString();
    EXPECT_FALSE(reed.highlight());
    EXPECT_TRUE(reed.unit.isEmpty());
}

TEST(PortVelocity, Verdicts) {
    struct Case {
        bool choked;
        std::int64_t level;
        const char* text;
        ColorRole color;
    };
    // The choked flag is looked at for the text, and level 1 selects the port velocity warning.
    // The last case shows that text and colour are chosen separately: level 7 is none of the known
    // levels, so it keeps the plain text but takes red.
    const Case cases[] = {
        {true, 2, "⚠ Flow may be choked  (Ma ≥ 1 or p_ratio ≤ p_crit)", ColorRole::Red},
        {false, 1, "⚠ High port velocity  (Ma ≥ 0.3)", ColorRole::Orange},
        {false, 0, "✓ Port velocity acceptable", ColorRole::Green},
        {false, 7, "✓ Port velocity acceptable", ColorRole::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(portVelocityVerdict({.choked = c.choked, .riskLevel = c.level}),
                  (Verdict{QString::fromUtf8(c.text), c.color}));
    }
}

TEST(PressureDrop, VisibilityVerdictsAndHighlights) {
    // A drop ratio and a risk level alone don't show the section. The cases below add a suction
    // drop in bar, and that is enough.
    EXPECT_FALSE(dropSection({.dpRatioSucPct = 5.0, .riskLevel = 1}).has_value());

    struct Case {
        std::int64_t level;
        bool passSuc, passDis;
        const char* text;
        ColorRole color;
    };
    // The level picks text and colour: 0 for both passed, 1 for the suction, 2 for the discharge,
    // 3 for both. The level -1 stands for no verdict and must not read as a pass, even though both
    // pass flags are set.
    const Case cases[] = {
        {0, true, true, "✓ Both valves ≤ 3%  (API 618)", ColorRole::Green},
        {1, false, true, "❗ Suction valve > 3%  API 618", ColorRole::Red},
        {2, true, false, "❗ Discharge valve > 3%  API 618", ColorRole::Red},
        {3, false, false, "❗ Both valves exceed 3% limit", ColorRole::Red},
        {-1, true, true, "— No pressure-drop verdict", ColorRole::Secondary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const CardSection s = *dropSection({.dpValveSucBar = 0.01234,
                                                         .dpRatioSucPct = 2.5,
                                                         .api618PassSuc = c.passSuc,
                                                         .api618PassDis = c.passDis,
                                                         .riskLevel = c.level});
        EXPECT_EQ(s.verdict, (Verdict{QString::fromUtf8(c.text), c.color}));
        // The highlight follows the pass flag and not the ratio: the suction ratio is 2.5 % in
        // every case, and its card is still marked where the flag says it failed.
        EXPECT_EQ(cardNamed(s, "ΔP/p suc").highlight(), !c.passSuc);
        EXPECT_EQ(cardNamed(s, "ΔP/p dis").highlight(), !c.passDis);
        // The drop in bar has four decimals, since valve drops can be small; the ratio has two,
        // with the percent sign in the value itself and the unit left empty.
        EXPECT_EQ(cardNamed(s, "ΔP suc").value, QStringLiteral("0.0123"));
        EXPECT_EQ(cardNamed(s, "ΔP suc").unit, QStringLiteral("bar"));
        EXPECT_EQ(cardNamed(s, "ΔP/p suc").value, QStringLiteral("2.50%"));
        EXPECT_TRUE(cardNamed(s, "ΔP/p suc").unit.isEmpty());
    }
}

// Every card of the two end-wise sections, with each end set to its own value,
// so that a card reading the other end shows.
TEST(EndWiseCards, EachCardReadsItsOwnEnd) {
    const CardSection port = *portSection({.vCurtainSucMps = 11.11,
                                                   .vCurtainDisMps = 22.22,
                                                   .vSpoutingSucMps = 33.33,
                                                   .vSpoutingDisMps = 44.44,
                                                   .alphaVSuc = 0.111,
                                                   .alphaVDis = 0.877,
                                                   .machSuc = 0.123,
                                                   .machDis = 0.345});
    const CardSection drop = *dropSection({.dpValveSucBar = 0.1111,
                                                        .dpValveDisBar = 0.2222,
                                                        .dpRatioSucPct = 1.25,
                                                        .dpRatioDisPct = 3.75,
                                                        .api618PassSuc = true,
                                                        .api618PassDis = false,
                                                        .riskLevel = 2});
    // The discharge side is set beyond each bound and the suction side within it: α_v 0.877
    // against 0.8, Mach 0.345 against 0.3, and a failed pass flag for the 3.75 % drop. A swap of
    // the sides therefore shows in the highlight as well as in the value.
    const struct {
        const CardSection* section;
        const char* card;
        const char* value;
        bool highlight;
    } cases[] = {
        {&port, "v_curtain suc", "11.11", false}, {&port, "v_curtain dis", "22.22", false},
        {&port, "v_spouting suc", "33.33", false}, {&port, "v_spouting dis", "44.44", false},
        {&port, "α_v suc", "0.111", false},        {&port, "α_v dis", "0.877", true},
        {&port, "Ma suc", "0.123", false},         {&port, "Ma dis", "0.345", true},
        {&drop, "ΔP suc", "0.1111", false},        {&drop, "ΔP dis", "0.2222", false},
        {&drop, "ΔP/p suc", "1.25%", false},       {&drop, "ΔP/p dis", "3.75%", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        const MetricCardData& card = cardNamed(*c.section, c.card);
        EXPECT_EQ(card.value, QString::fromUtf8(c.value));
        EXPECT_EQ(card.highlight(), c.highlight);
    }
}

TEST_F(English, SuctionAndDischargeSummariesReadTheirOwnRunsAndAShutValveComputesNoMotion) {
    // A 2.54 mm lift: the suction valve reaches 2.5 mm, the discharge valve 0.2 mm,
    // below the tenth of its lift a valve must reach to count as open.
    model::CompressorParams p;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    // In millimetres the lift is 0.1 × 25.4 = 2.54, so a valve counts as open from 0.254 mm. The
    // suction's 2.5 mm is above that, the discharge's 0.2 mm below.
    p.liftInch = 0.1;
    analysis::AnalysisResult r;
    r.odeResult = {.bounceCount = 1, .maxVelocity = 1.5, .peakLiftMm = 2.5, .maxImpactVelocity = 1.25,
                   .maxSeatImpactVelocity = 0.5, .maxGuardImpactVelocity = 1.25, .openFraction = 0.25,
                   .logMessage = "suction log"};
    // The shut valve is given plausible motion figures, three bounces and 3.5 m/s, on purpose:
    // they must be withheld because of the small lift, not because they are zero.
    r.dischargeOdeResult = {.bounceCount = 3, .maxVelocity = 3.5, .peakLiftMm = 0.2, .maxImpactVelocity = 0.75,
                            .openFraction = 0.75, .logMessage = "discharge log"};
    const ODEDynamicsModel m = odeDynamics(r, p);
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const std::vector<SummaryLine> suction{
        {"ODE bounces/rev: 1 /rev", {{QuantityId::RunBounceCount, QuantityPlace::HeadEndSuction}}},
        {"Max velocity: 1.500 m/s", {{QuantityId::RunPeakVelocity, QuantityPlace::HeadEndSuction}}},
        {"Impact velocity: 1.250 m/s  (at seat 0.500, at guard 1.250)",
         {{QuantityId::RunImpactVelocity, QuantityPlace::HeadEndSuction},
          {QuantityId::RunSeatImpactVelocity, QuantityPlace::HeadEndSuction},
          {QuantityId::RunGuardImpactVelocity, QuantityPlace::HeadEndSuction}}},
        {"Driven share: 25.0 %", {{QuantityId::RunOpenFraction, QuantityPlace::HeadEndSuction}}},
    };
    // Text and tags are compared together. The impact line carries three tags because it shows
    // three figures, the overall impact and those at the seat and at the guard.
    EXPECT_EQ(m.suctionLines, suction);
    ASSERT_EQ(m.dischargeLines.size(), 4u);
    for (const SummaryLine& line : m.dischargeLines) {
        EXPECT_TRUE(line.text.endsWith(QStringLiteral(": not computed — valve does not open"))) << line.text.toStdString();
        // A line without a figure still keeps its tag, so it can be traced to the discharge valve
        // whose value was withheld.
        EXPECT_EQ(line.quantities.at(0).place, QuantityPlace::HeadEndDischarge);
    }
    // The shut valve's log says its state, not motion figures that read 0 as if measured.
    EXPECT_EQ(m.logLines, (std::vector<QString>{"suction log", "discharge log — valve does not open — it lifts "
                                                                "0.20 mm, less than 10 % of its lift"}));

    // Without head-end valves the head-end runs are the crank end's.
    p.ceSuctionValves = 1;
    p.ceDischargeValves = 1;
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    // The result is the same object as before and only the valve counts have changed. The suction
    // run is now tagged as the crank end's, so the place is taken from the stage and not from the
    // field that holds the run.
    EXPECT_EQ(odeDynamics(r, p).suctionLines[0].quantities,
              (analysis::ShownTags{{QuantityId::RunBounceCount, QuantityPlace::CrankEndSuction}}));
}

}  // namespace
}  // namespace hlm::app::results
