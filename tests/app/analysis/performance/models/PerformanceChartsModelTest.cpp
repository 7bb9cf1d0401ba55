// The Performance tab's charts as descriptions: the four valve-loss bars and
// the Cv_eff curves of a valve type with the stage's lift markers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/analysis/performance/PerformanceChartsModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/util/Format.h"
#include "core/physics/FlowResult.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app::results {
namespace {

using charts::ColorRole;
using model::ValveSubtype;
using model::ValveType;

constexpr double kMmToM = 0.001;
constexpr double kMmPerInch = 25.4;

//! A stage of the type and subtype with the suction and discharge lifts entered in millimetres.
model::CompressorParams stageOf(ValveType type, ValveSubtype subtype, double liftMm, double liftDisMm) {
    model::CompressorParams p;
    p.valveType = type;
    p.valveSubtype = subtype;
    p.liftInch = liftMm / kMmPerInch;
    p.liftDisInch = liftDisMm / kMmPerInch;
    return p;
}

TEST(ValveLossChart, FourBarsInTheirOrderStandingOnZero) {
    analysis::AnalysisResult result;
    physics::FlowResult& flow = result.flowResult;
    flow.vlSucHE = 2.5;
    flow.vlDisHE = 1.25;
    flow.vlSucCE = 0.0;  // a single-acting cylinder still shows its crank-end bars
    flow.vlDisCE = std::numeric_limits<double>::quiet_NaN();
    const charts::ChartDescription chart = valveLossChart(result, test::processCylinder());
    EXPECT_EQ(chart.categories, (std::vector<QString>{"HE\nSuc", "HE\nDis", "CE\nSuc", "CE\nDis"}));
    ASSERT_EQ(chart.barLayers.size(), 4u);
    const struct {
        double value;
        ColorRole color;
        double opacity;
    } expected[] = {{2.5, ColorRole::Blue, 1.0}, {1.25, ColorRole::Orange, 1.0}, {0.0, ColorRole::Blue, 0.5},
                    {0.0, ColorRole::Orange, 0.5}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(chart.barLayers[i].values.size(), 4u);
        EXPECT_EQ(chart.barLayers[i].values[i], expected[i].value);
        EXPECT_EQ(chart.barLayers[i].color, expected[i].color);
        EXPECT_EQ(chart.barLayers[i].opacity, expected[i].opacity);
    }
    EXPECT_EQ(chart.y.range.min, 0.0);
    EXPECT_GE(chart.y.range.max, 2.5);
    EXPECT_EQ(chart.heightPt, 150);
    EXPECT_FALSE(chart.legendVisible);

    // Four ends of four values: each bar stands on its own end's loss.
    analysis::AnalysisResult fourEnds;
    fourEnds.flowResult = test::distinctEndsFlow();
    const charts::ChartDescription distinct = valveLossChart(fourEnds, test::processCylinder());
    ASSERT_EQ(distinct.barLayers.size(), 4u);
    const double losses[] = {1.1, 2.2, 3.3, 4.4};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(distinct.barLayers[i].values.at(i), losses[i]) << i;

    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(valveLossChart(result, test::processCylinder()).categories[0], "DS\nSaug");
}

TEST(CvEffChart, OneCurvePerAllowedSubtypeWithTheStagesOwnSolid) {
    const struct {
        ValveType type;
        std::size_t curves;
    } cases[] = {{ValveType::FlatRing, 7}, {ValveType::RingSegment, 5}, {ValveType::Poppet, 4},
                 {ValveType::Plate, 4},    {ValveType::Channel, 4},     {ValveType::Reed, 4},
                 {ValveType::MushroomDisc, 3}, {ValveType::Feather, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(model::rawValue(c.type));
        const ValveSubtype own = model::allowedSubtypes(c.type).back();
        const charts::ChartDescription chart = cvEffChart({}, stageOf(c.type, own, 2.54, 2.54));
        ASSERT_EQ(chart.series.size(), c.curves);
        for (std::size_t i = 0; i < c.curves; ++i) {
            const charts::ChartSeries& s = chart.series[i];
            ASSERT_EQ(s.runs.size(), 1u);
            EXPECT_EQ(s.runs[0].size(), 51u);
            EXPECT_EQ(s.runs[0].back().x, 1.0);
            const bool solid = i + 1 == c.curves;
            EXPECT_EQ(s.stroke.widthPt, solid ? 2.5 : 1.0);
            EXPECT_EQ(s.stroke.opacity, solid ? 1.0 : 0.4);
            EXPECT_EQ(s.stroke.dashPt, solid ? std::vector<double>{} : (std::vector<double>{4.0, 3.0}));
        }
        EXPECT_EQ(chart.y.range, (charts::AxisRange{0.0, 0.5}));
        EXPECT_TRUE(chart.legendVisible);
        EXPECT_EQ(chart.heightPt, 200);
    }
    // A subtype of another type leaves every curve dashed.
    const charts::ChartDescription foreign =
        cvEffChart({}, stageOf(ValveType::Feather, model::allowedSubtypes(ValveType::Poppet)[0], 2.0, 2.0));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(foreign.series[i].stroke.dashPt.empty());
}

TEST(CvEffChart, MarkersAtTheStagesLiftsCaptionedWithTheCataloguesCv) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const ValveType type = ValveType::FlatRing;
    const ValveSubtype own = model::allowedSubtypes(type)[0];
    const double fullCv = model::fullLiftCv(own, type);
    const auto cvAt = [&](double x) { return fullCv * model::normalizedCvCurve(own, type, x); };
    using analysis::QuantityId;

    // 2.54 mm is half the reference lift; the same discharge lift adds no marker. The suction
    // caption is the flow's Cv at lift, the figure the metric card shows.
    analysis::AnalysisResult flowed;
    flowed.flowResult.CvAtLift = 0.1163;
    const charts::ChartDescription same = cvEffChart(flowed, stageOf(type, own, 2.54, 2.54));
    ASSERT_EQ(same.annotations.size(), 1u);
    EXPECT_NEAR(same.annotations[0].at.x, 0.5, 1e-12);
    EXPECT_NEAR(same.annotations[0].at.y, 0.1163, 1e-12);
    EXPECT_EQ(same.annotations[0].color, ColorRole::Blue);
    EXPECT_EQ(same.annotations[0].placement, charts::AnnotationPlacement::Above);
    EXPECT_EQ(same.annotations[0].text, "Suc Cv=0.1163");
    EXPECT_EQ(cvEffMarkers(flowed, stageOf(type, own, 2.54, 2.54)).at(0).quantities,
              (analysis::ShownTags{{QuantityId::CvAtLift}}));

    // 6.0 mm lies beyond full lift: x = 1; a different discharge lift is marked below, with the
    // subtype's curve read at a quarter of the reference lift.
    const model::CompressorParams twoLifts = stageOf(type, own, 6.0, 1.27);
    const charts::ChartDescription both = cvEffChart(flowed, twoLifts);
    ASSERT_EQ(both.annotations.size(), 2u);
    EXPECT_EQ(both.annotations[0].at.x, 1.0);
    EXPECT_NEAR(both.annotations[1].at.x, 0.25, 1e-12);
    EXPECT_NEAR(both.annotations[1].at.y, cvAt(0.25), 1e-12);
    EXPECT_EQ(both.annotations[1].color, ColorRole::Orange);
    EXPECT_EQ(both.annotations[1].placement, charts::AnnotationPlacement::Below);
    EXPECT_EQ(both.annotations[1].text, QString::fromStdString(fmt::format("Dis Cv={:.4f}", cvAt(0.25))));
    EXPECT_EQ(cvEffMarkers(flowed, twoLifts).at(1).quantities, (analysis::ShownTags{{QuantityId::DischargeCvAtLift}}));
    ASSERT_EQ(both.markers.size(), 2u);
    EXPECT_EQ(both.markers[1].color, ColorRole::Orange);
    EXPECT_EQ(both.markers[1].areaPt2, 70.0);
    EXPECT_EQ(both.markers[0].at, both.annotations[0].at);

    // A discharge lift of 0 draws no discharge marker.
    EXPECT_EQ(cvEffChart(flowed, stageOf(type, own, 2.0, 0.0)).annotations.size(), 1u);

    test::LanguageScope russian(l10n::AppLanguage::Ru);
    EXPECT_TRUE(cvEffChart(flowed, stageOf(type, own, 2.0, 3.0)).annotations[1].text.startsWith("Наг Cv="));
    EXPECT_TRUE(cvEffChartTitle(type).startsWith("Cv_eff(x) — "));
}

}  // namespace
}  // namespace hlm::app::results
