// The charts page's reference cycle and thinning.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "app/report/ChartsPageModel.h"
#include "app/report/StageDetailPageModel.h"
#include "core/analysis/AnalysisEngine.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

model::CompressorParams oracleStage() {
    model::CompressorParams p;
    p.boreDiameter = 0.3;
    p.stroke = 0.2;
    p.heClearance = 0.1;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    return p;
}

TEST(ChartsPageReferenceCycle, MatchesTheHandWorkedCycle) {
    // Vs = π/4 · 0.3² · 0.2 = 14.137 L; V1 = 1.1 Vs = 15.551 L; V2 = V1 · (1/3)^(1/1.3)
    // = 6.679 L; V4 = 0.1 Vs · 3^(1/1.3) = 3.291 L (worked by hand, ±0.002 L).
    const std::vector<ChartsPagePoint> cycle = referenceCyclePoints(oracleStage(), 1.3, 45);
    ASSERT_EQ(cycle.size(), 46U);
    EXPECT_EQ(cycle.front().id, 45);
    EXPECT_EQ(cycle.back().id, 90);
    EXPECT_EQ(cycle.front().series, QStringLiteral("Isentropic (k_isen)"));
    EXPECT_NEAR(cycle.front().x, 15.551, 0.002);
    EXPECT_NEAR(cycle.front().y, 10.0, 1e-9);
    EXPECT_NEAR(cycle.back().x, 15.551, 0.002);
    EXPECT_NEAR(cycle.back().y, 10.0, 1e-9);
    EXPECT_NEAR(cycle[20].x, 6.679, 0.002);  // end of compression
    EXPECT_NEAR(cycle[20].y, 30.0, 1e-6);
    EXPECT_NEAR(cycle[21].x, 6.679, 0.002);  // the corner appears twice
    EXPECT_NEAR(cycle[22].x, 1.4137, 0.0005);  // clearance volume at discharge pressure
    EXPECT_NEAR(cycle[43].x, 3.291, 0.002);  // end of re-expansion
    EXPECT_NEAR(cycle[43].y, 10.0, 1e-6);
}

TEST(ChartsPageReferenceCycle, InputsOutsideTheCycleGiveNoneAndSmallExponentsAreRaised) {
    struct Case {
        const char* name;
        void (*change)(model::CompressorParams&);
    } const cases[] = {
        {"bore at the limit", [](model::CompressorParams& p) { p.boreDiameter = 0.01; }},
        {"stroke at the limit", [](model::CompressorParams& p) { p.stroke = 0.01; }},
        {"no clearance", [](model::CompressorParams& p) { p.heClearance = 0.0; }},
        {"clearance of one", [](model::CompressorParams& p) { p.heClearance = 1.0; }},
        {"suction at discharge", [](model::CompressorParams& p) { p.pSucGauge = 30.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = oracleStage();
        c.change(p);
        EXPECT_TRUE(referenceCyclePoints(p, 1.3, 0).empty());
    }
    EXPECT_EQ(referenceCyclePoints(oracleStage(), 1.0, 0), referenceCyclePoints(oracleStage(), 1.001, 0));

    // Without indicator points and without a cycle the P-V chart gives way to its note.
    model::CompressorParams none = oracleStage();
    none.stroke = 0.0;
    EXPECT_FALSE(chartsPageCharts(none, analysis::AnalysisResult{}).pv.has_value());
    EXPECT_TRUE(chartsPageCharts(oracleStage(), analysis::AnalysisResult{}).pv.has_value());
}

// The lift curves count the crank angle from the head end's bottom dead centre, the rod load from
// its top dead centre, as on the screens' charts: each axis names its zero, in English in every
// language like the report's other chart texts, their units in the page's language.
TEST(ChartsPageAxes, EachCrankAngleAxisNamesTheDeadCentreItsAnglesStartAt) {
    const QString fromBottom = QStringLiteral("Crank angle (°, 0 = head-end BDC)");
    const QString fromTop = QStringLiteral("Crank angle (°, 0 = head-end TDC)");
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(rawValue(language));
        const test::LanguageScope scope(language);
        const ChartsPageCharts charts = chartsPageCharts(oracleStage(), analysis::AnalysisResult{});
        EXPECT_EQ(charts.lift.x.title, fromBottom);
        EXPECT_EQ(charts.rodLoad.x.title, fromTop);
        EXPECT_EQ(stageLiftChart(analysis::StageResult{}).x.title, fromBottom);
        // The words as in English, the unit the page's own.
        const QString lift = language == l10n::AppLanguage::Ru ? QStringLiteral("Lift (мм)") : QStringLiteral("Lift (mm)");
        EXPECT_EQ(stageLiftChart(analysis::StageResult{}).y.title, lift);
        EXPECT_EQ(charts.lift.y.title, lift);
        // The P-V chart's two axes alike: each unit in the page's language, the litre too.
        ASSERT_TRUE(charts.pv.has_value());
        const bool ru = language == l10n::AppLanguage::Ru;
        EXPECT_EQ(charts.pv->x.title, ru ? QStringLiteral("Volume (л)") : QStringLiteral("Volume (L)"));
        EXPECT_EQ(charts.pv->y.title, ru ? QStringLiteral("Pressure (бар а)") : QStringLiteral("Pressure (bar a)"));
    }
}

// An axis's ticks follow from the data alone: a stage's lift, rod-load and P-V charts carry the same
// ranges, tick counts and label formats, so the same tick labels, in every language.
TEST(ChartsPageAxes, TicksAreTheSameInEveryLanguage) {
    model::HLMProject project;
    project.params = test::ringStage();
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult result = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const auto axes = [&] {
        const ChartsPageCharts charts = chartsPageCharts(project.params, result);
        std::vector<charts::ChartAxis> out{charts.lift.x, charts.lift.y, charts.rodLoad.x, charts.rodLoad.y};
        if (charts.pv) out.insert(out.end(), {charts.pv->x, charts.pv->y});
        for (charts::ChartAxis& axis : out) axis.title.clear();  // the titles speak the language
        return out;
    };
    std::vector<charts::ChartAxis> english;
    {
        const test::LanguageScope scope(l10n::AppLanguage::En);
        english = axes();
    }
    ASSERT_EQ(english.size(), 6U);
    EXPECT_LT(english[1].range.min, 0.0) << "the lift axis reaches below its seat, as the demo's does to -1";
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        const test::LanguageScope scope(language);
        EXPECT_EQ(axes(), english);
    }
}

TEST(ChartsPageThinning, KeepsAboutNinetyLiftAndSixtyRodLoadPoints) {
    struct Case {
        std::size_t samples;
        std::size_t liftPoints;
    } const lift[] = {{0, 0}, {89, 89}, {90, 90}, {180, 90}, {720, 90}};
    for (const Case& c : lift) {
        SCOPED_TRACE(c.samples);
        analysis::AnalysisResult r;
        r.odeResult.theta.assign(c.samples, std::numbers::pi);
        r.odeResult.lift.assign(c.samples, 1.5);
        const std::vector<ChartsPagePoint> points = liftPoints(r);
        ASSERT_EQ(points.size(), c.liftPoints);
        if (!points.empty()) {
            EXPECT_NEAR(points.front().x, 180.0, 1e-9);
        }
    }

    analysis::AnalysisResult r;
    r.rodLoad.points.resize(361);
    for (std::size_t i = 0; i < 361; ++i) {
        r.rodLoad.points[i].thetaDeg = static_cast<double>(i);
        r.rodLoad.points[i].fTotal = -12500.0;
    }
    const std::vector<ChartsPagePoint> rod = rodLoadPoints(r);
    ASSERT_EQ(rod.size(), 61U);
    EXPECT_DOUBLE_EQ(rod[1].x, 6.0);
    EXPECT_DOUBLE_EQ(rod.back().x, 360.0);
    EXPECT_DOUBLE_EQ(rod.back().y, -12.5);
    r.rodLoad.points.resize(59);
    EXPECT_EQ(rodLoadPoints(r).size(), 59U);

    // A bounce shorter than the thinning step is drawn, not stepped over.
    analysis::AnalysisResult bouncing;
    bouncing.odeResult.theta.assign(720, 1.0);
    bouncing.odeResult.lift.assign(720, 1.5);
    bouncing.odeResult.lift[13] = 0.0;
    const std::vector<ChartsPagePoint> drawn = liftPoints(bouncing);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const ChartsPagePoint& p) { return p.y == 0.0; }));

    // Ids run on across both valves; an empty discharge motion adds nothing.
    analysis::AnalysisResult both;
    both.odeResult.theta = {0.0, 1.0};
    both.odeResult.lift = {0.0, 1.0};
    both.dischargeOdeResult.theta = {2.0};
    both.dischargeOdeResult.lift = {0.5};
    const std::vector<ChartsPagePoint> ids = liftPoints(both);
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(ids[2].id, 2);
    EXPECT_EQ(ids[2].series, QStringLiteral("Discharge"));
}

}  // namespace
}  // namespace hlm::app::report
