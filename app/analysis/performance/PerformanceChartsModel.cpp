#include "app/analysis/performance/PerformanceChartsModel.h"

#include <array>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/FlowResult.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

namespace {

constexpr int kLossChartHeightPt = 150;
constexpr int kCvEffChartHeightPt = 200;
constexpr double kMarkerFontPt = 9.0;

//! Colours the subtype curves take in turn (suction blue and discharge orange stay with the markers).
constexpr std::array<ColorRole, 7> kCurvePalette{ColorRole::Teal,  ColorRole::Purple, ColorRole::Pink,
                                                 ColorRole::Green, ColorRole::Red,    ColorRole::Yellow,
                                                 ColorRole::Secondary};

struct Marker {
    charts::ChartMarker point;
    charts::ChartAnnotation label;
};

constexpr double kMarkerAreaPt2 = 70.0;

Marker marker(model::ValveType type, model::ValveSubtype subtype, double liftM, L10n prefix, ColorRole color,
              charts::AnnotationPlacement placement) {
    const double x = relativeLift(liftM);
    const double cv = model::cvAtRelativeLift(subtype, type, x);
    // The prefix is an argument, never part of the format; the figure at the precision the
    // catalogue shows the Cv at lift with, so that the caption reads as the card does.
    const QString label = ui::localizedText(prefix) + QStringLiteral(" Cv=") +
                          ui::formatFixed(analysis::quantityInfo(analysis::QuantityId::CvAtLift).decimals, cv);
    return {.point = {.at = {x, cv}, .color = color, .areaPt2 = kMarkerAreaPt2},
            .label = {.at = {x, cv}, .text = label, .color = color, .placement = placement, .fontPt = kMarkerFontPt}};
}

}  // namespace

double relativeLift(double liftM) {
    const double x = liftM / kCvEffReferenceLiftM;
    return x > 1.0 ? 1.0 : x;
}

charts::ChartDescription valveLossChart(const physics::FlowResult& flow) {
    // The end over the side ("HE" over "Suc"): four names side by side under
    // half a screen's width are cut short on one line at a large zoom.
    const auto twoLines = [](L10n key) { return ui::localizedText(key).replace(QLatin1Char(' '), QLatin1Char('\n')); };
    charts::ChartRequest request;
    request.bars = {
        {twoLines(L10n::heSuc), flow.vlSucHE, ColorRole::Blue, 1.0},
        {twoLines(L10n::heDis), flow.vlDisHE, ColorRole::Orange, 1.0},
        {twoLines(L10n::ceSuc), flow.vlSucCE, ColorRole::Blue, 0.5},
        {twoLines(L10n::ceDis), flow.vlDisCE, ColorRole::Orange, 0.5},
    };
    request.x = {.kind = charts::AxisRequest::Kind::FromData};
    request.y = {.kind = charts::AxisRequest::Kind::FromData};
    request.heightPt = kLossChartHeightPt;
    return charts::buildChart(request);
}

charts::ChartDescription cvEffChart(model::ValveType type, model::ValveSubtype subtype, double liftMeters,
                                    double liftDisMeters) {
    charts::ChartRequest request;
    std::size_t colour = 0;
    for (model::ValveSubtype u : model::allowedSubtypes(type)) {
        std::vector<charts::ChartPoint> points;
        points.reserve(kCvEffSampleCount);
        for (int i = 0; i < kCvEffSampleCount; ++i) {
            const double x = i == kCvEffSampleCount - 1 ? 1.0 : i * 0.02;
            points.push_back({x, model::cvAtRelativeLift(u, type, x)});
        }
        const bool selected = u == subtype;
        charts::Stroke stroke{.color = kCurvePalette[colour++ % kCurvePalette.size()],
                              .opacity = selected ? 1.0 : 0.4,
                              .widthPt = selected ? 2.5 : 1.0,
                              .dashPt = selected ? std::vector<double>{} : std::vector<double>{4.0, 3.0}};
        request.series.push_back(
            {.name = ui::toQString(model::localizedName(u)), .points = std::move(points), .stroke = stroke});
    }
    const Marker suction =
        marker(type, subtype, liftMeters, L10n::sucAbbr, ColorRole::Blue, charts::AnnotationPlacement::Above);
    request.markers.push_back(suction.point);
    request.annotations.push_back(suction.label);
    if (liftDisMeters != liftMeters && liftDisMeters != 0.0) {
        const double dischargeLift = liftDisMeters > 0.0 ? liftDisMeters : liftMeters;
        const Marker discharge = marker(type, subtype, dischargeLift, L10n::disAbbr, ColorRole::Orange,
                                        charts::AnnotationPlacement::Below);
        request.markers.push_back(discharge.point);
        request.annotations.push_back(discharge.label);
    }
    request.x = {.title = ui::localizedText(L10n::normalisedLift),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, 1.0},
                 .tickCount = 6};
    request.y = {.title = QStringLiteral("Cv_eff"),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, 0.5},
                 .tickCount = 6};
    request.legendVisible = true;
    request.heightPt = kCvEffChartHeightPt;
    return charts::buildChart(request);
}

QString cvEffChartTitle(model::ValveType type) {
    return QStringLiteral("Cv_eff(x) — ") + ui::toQString(model::localizedName(type)) + QStringLiteral(" ") +
           ui::localizedText(L10n::cvEffSubtypes);
}

}  // namespace hlm::app::results
