/*
 * Turns one stage's analysis result and parameters into two chart requests, valve losses as bars
 * and Cv_eff curves over relative lift, and passes each to charts::buildChart. The bars and marker
 * captions take their figures from analysis::shownQuantity, so they follow the catalogue, while
 * the curves are sampled directly from model::cvAtRelativeLift. Markers and curves share one x
 * scale through relativeLift. No state is kept between calls.
 */
#include "app/analysis/performance/PerformanceChartsModel.h"

#include <array>
#include <limits>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/FlowResult.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

namespace {

// The header's comments quote this height and the next, so change them together.
constexpr int kLossChartHeightPt = 150;
constexpr int kCvEffChartHeightPt = 200;
constexpr double kMarkerFontPt = 9.0;

//! Colours the subtype curves take in turn (suction blue and discharge orange stay with the markers).
constexpr std::array<ColorRole, 7> kCurvePalette{ColorRole::Teal,  ColorRole::Purple, ColorRole::Pink,
                                                 ColorRole::Green, ColorRole::Red,    ColorRole::Yellow,
                                                 ColorRole::Secondary};

// An area, not a diameter: a round marker of 70 pt² is about 9.4 pt across.
constexpr double kMarkerAreaPt2 = 70.0;

// Without a catalogue value the point falls back to the Cv of the stage's own subtype at x, so it
// sits on the selected curve. The caption is still built from the catalogue quantity, not from
// that fallback.
CvEffMarker marker(const analysis::AnalysisResult& result, const model::CompressorParams& stage, bool discharge) {
    const double x = relativeLift(discharge ? stage.dischargeLiftM() : stage.liftM());
    const analysis::ShownQuantity cv = analysis::shownQuantity(
        discharge ? analysis::QuantityId::DischargeCvAtLift : analysis::QuantityId::CvAtLift, result, stage);
    // The prefix is an argument, never part of the format; the figure is the card's, at its precision.
    return {.x = x,
            .cv = cv.value.value_or(model::cvAtRelativeLift(stage.valveSubtype, stage.valveType, x)),
            .caption = ui::localizedText(discharge ? L10n::disAbbr : L10n::sucAbbr) + QStringLiteral(" Cv=") +
                       ui::quantityText(cv),
            .quantities = ui::tagOf(cv),
            .discharge = discharge};
}

}  // namespace

// Only the upper end is limited: half the reference lift gives 0.5 and one and a half times gives
// 1.0, which keeps markers within the chart's 0 to 1 axis. Zero stays 0.
double relativeLift(double liftM) {
    const double x = liftM / model::kCvReferenceLiftM;
    return x > 1.0 ? 1.0 : x;
}

charts::ChartDescription valveLossChart(const analysis::AnalysisResult& result, const model::CompressorParams& stage) {
    // The end over the side ("HE" over "Suc"): four names side by side under
    // half a screen's width are cut short on one line at a large zoom.
    const auto twoLines = [](L10n key) { return ui::localizedText(key).replace(QLatin1Char(' '), QLatin1Char('\n')); };
    // Each bar is the loss the cards show: none where they read not computed.
    const auto loss = [&](analysis::QuantityPlace position) {
        // NaN stands for "no value" here; a 0 would pass for a computed loss of zero.
        return analysis::shownQuantity({.id = analysis::QuantityId::ValveLossPower, .place = position}, result, stage)
            .value.value_or(std::numeric_limits<double>::quiet_NaN());
    };
    using P = analysis::QuantityPlace;
    charts::ChartRequest request;
    request.bars = {
        {twoLines(L10n::heSuc), loss(P::HeadEndSuction), ColorRole::Blue, 1.0},
        {twoLines(L10n::heDis), loss(P::HeadEndDischarge), ColorRole::Orange, 1.0},
        {twoLines(L10n::ceSuc), loss(P::CrankEndSuction), ColorRole::Blue, 0.5},
        {twoLines(L10n::ceDis), loss(P::CrankEndDischarge), ColorRole::Orange, 0.5},
    };
    request.x = {.kind = charts::AxisRequest::Kind::FromData};
    request.y = {.kind = charts::AxisRequest::Kind::FromData};
    request.heightPt = kLossChartHeightPt;
    return charts::buildChart(request);
}

// The suction marker comes first and is unconditional, so the result holds one or two entries. Two
// different lifts that both exceed the reference lift still give two markers, both at x = 1.
std::vector<CvEffMarker> cvEffMarkers(const analysis::AnalysisResult& result, const model::CompressorParams& stage) {
    std::vector<CvEffMarker> markers{marker(result, stage, false)};
    // Exact comparisons of the entered lifts: only a discharge lift of its own is marked.
    if (stage.liftDisInch != stage.liftInch && stage.liftDisInch != 0.0) markers.push_back(marker(result, stage, true));
    return markers;
}

charts::ChartDescription cvEffChart(const analysis::AnalysisResult& result, const model::CompressorParams& stage) {
    const model::ValveType type = stage.valveType;
    charts::ChartRequest request;
    // Advances once per subtype in catalogue order, so a curve keeps its colour whichever subtype
    // is selected. An eighth subtype would start again at Teal.
    std::size_t colour = 0;
    for (model::ValveSubtype u : model::allowedSubtypes(type)) {
        std::vector<charts::ChartPoint> points;
        points.reserve(kCvEffSampleCount);
        for (int i = 0; i < kCvEffSampleCount; ++i) {
            // The step belongs to kCvEffSampleCount: 51 points make 50 steps of 0.02, so change
            // both together. The last point is set to 1.0 outright, so the curve ends exactly at
            // the axis end.
            const double x = i == kCvEffSampleCount - 1 ? 1.0 : i * 0.02;
            points.push_back({x, model::cvAtRelativeLift(u, type, x)});
        }
        // If the stage's subtype is not among those allowed for its type, no curve is drawn solid.
        const bool selected = u == stage.valveSubtype;
        charts::Stroke stroke{.color = kCurvePalette[colour++ % kCurvePalette.size()],
                              .opacity = selected ? 1.0 : 0.4,
                              .widthPt = selected ? 2.5 : 1.0,
                              .dashPt = selected ? std::vector<double>{} : std::vector<double>{4.0, 3.0}};
        request.series.push_back(
            {.name = ui::toQString(model::localizedName(u)), .points = std::move(points), .stroke = stroke});
    }
    for (const CvEffMarker& m : cvEffMarkers(result, stage)) {
        const ColorRole color = m.discharge ? ColorRole::Orange : ColorRole::Blue;
        request.markers.push_back({.at = {m.x, m.cv}, .color = color, .areaPt2 = kMarkerAreaPt2});
        // Captions on opposite sides of their points stay apart when the two lifts lie close
        // together.
        request.annotations.push_back(
            {.at = {m.x, m.cv},
             .text = m.caption,
             .color = color,
             .placement = m.discharge ? charts::AnnotationPlacement::Below : charts::AnnotationPlacement::Above,
             .fontPt = kMarkerFontPt});
    }
    request.x = {.title = ui::localizedText(L10n::normalisedLift),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, 1.0},
                 .tickCount = 6};
    // The range does not follow the data, so curves of different valve types can be compared by
    // eye; a Cv above 0.5 would lie beyond it.
    request.y = {.title = QStringLiteral("Cv_eff"),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, 0.5},
                 .tickCount = 6};
    request.legendVisible = true;
    request.heightPt = kCvEffChartHeightPt;
    return charts::buildChart(request);
}

// The closing words come from the localized text, which describes the selected curve as solid, so
// a change to the strokes in cvEffChart needs a matching change there.
QString cvEffChartTitle(model::ValveType type) {
    return QStringLiteral("Cv_eff(x) — ") + ui::toQString(model::localizedName(type)) + QStringLiteral(" ") +
           ui::localizedText(L10n::cvEffSubtypes);
}

}  // namespace hlm::app::results
