#include "app/analysis/dynamics/ImpactVelocityChartModel.h"

#include <algorithm>
#include <cmath>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

constexpr double kDegreesPerRevolution = 360.0;
//! Where the limit's value stands, just before the trailing end of the plot [deg].
constexpr double kLimitLabelAngleDeg = 330.0;

}  // namespace

charts::Stroke stroke(ColorRole color, double widthPt, double opacity, std::vector<double> dashPt) {
    charts::Stroke s;
    s.color = color;
    s.widthPt = widthPt;
    s.opacity = opacity;
    s.dashPt = std::move(dashPt);
    return s;
}

charts::ChartRule zeroRule() {
    charts::ChartRule rule;
    rule.value = 0.0;
    rule.stroke = stroke(ColorRole::Secondary, 0.5, 0.4);
    return rule;
}

l10n::L10n crankAngleTitleKey(CrankZero zero) {
    return zero == CrankZero::HeadEndTopDeadCentre ? l10n::L10n::crankAngleFromHeadEndTdc
                                                   : l10n::L10n::crankAngleFromHeadEndBdc;
}

charts::AxisRequest crankAngleAxis(CrankZero zero) {
    charts::AxisRequest axis;
    axis.title = ui::localizedText(crankAngleTitleKey(zero));
    axis.kind = charts::AxisRequest::Kind::Fixed;
    axis.fixed = {0.0, kDegreesPerRevolution};
    axis.tickCount = 7;
    return axis;
}

ImpactAxis impactAxis(const std::vector<ode::IP>& points, double limitMs) {
    ImpactAxis a;
    for (const ode::IP& p : points) {
        if (!std::isfinite(p.v)) continue;
        if (p.v > 0.0) a.vPlus = std::max(a.vPlus, p.v);
        if (p.v < 0.0) a.vMinus = std::min(a.vMinus, p.v);
    }
    const double l = limitMs;
    // Seat and guard impacts are judged against the same limit: the range holds it on both sides.
    a.upper = 1.3 * a.vPlus <= 1.2 * l ? 1.2 * l : 1.3 * a.vPlus;
    a.lower = -1.2 * l < 1.3 * a.vMinus ? -1.2 * l : 1.3 * a.vMinus;
    a.exceeded = l < std::max(a.vPlus, -a.vMinus);
    return a;
}

charts::ChartDescription impactVelocityChart(const std::vector<ode::IP>& points, ColorRole color, double limitMs) {
    using namespace charts;
    const ImpactAxis axis = impactAxis(points, limitMs);

    ChartRequest request;
    // One trace per kind of impact: guard contacts upwards in the valve's colour,
    // seat landings downwards in the secondary colour, named in the legend.
    SeriesRequest guard;
    guard.name = ui::localizedText(l10n::L10n::guardImpact);
    guard.stroke = stroke(color, 1.5);
    guard.nonFinite = NonFinitePoints::Drop;
    SeriesRequest seat;
    seat.name = ui::localizedText(l10n::L10n::seatImpact);
    seat.stroke = stroke(ColorRole::Secondary, 1.5);
    seat.nonFinite = NonFinitePoints::Drop;
    guard.points.reserve(points.size());
    seat.points.reserve(points.size());
    for (const ode::IP& p : points) {
        guard.points.push_back({p.t, std::isfinite(p.v) ? std::max(p.v, 0.0) : p.v});
        seat.points.push_back({p.t, std::isfinite(p.v) ? std::min(p.v, 0.0) : p.v});
    }
    request.series = {guard, seat};

    const Stroke limitStroke = stroke(ColorRole::Red, 1.0, axis.exceeded ? 1.0 : 0.5, {4.0, 2.0});
    ChartRule guardLimit;
    guardLimit.value = limitMs;
    guardLimit.stroke = limitStroke;
    ChartRule seatLimit;
    seatLimit.value = -limitMs;
    seatLimit.stroke = limitStroke;
    request.rules = {zeroRule(), guardLimit, seatLimit};
    // Two decimals, as the API 618 tab and the printed criteria give the impact limit ("limit 3.07").
    request.annotations.push_back({{kLimitLabelAngleDeg, limitMs}, ui::formatFixed(2, limitMs), ColorRole::Red});
    request.annotations.push_back({{kLimitLabelAngleDeg, -limitMs}, ui::formatFixed(2, -limitMs), ColorRole::Red});

    request.x = crankAngleAxis(CrankZero::HeadEndBottomDeadCentre);
    request.y.title = ui::unitText(QStringLiteral("m/s"));
    request.y.kind = AxisRequest::Kind::Fixed;
    request.y.fixed = {axis.lower, axis.upper};
    request.legendVisible = true;
    request.heightPt = 180;
    ChartDescription chart = buildChart(request);
    // The range ends at the limit's multiples, not at round ticks: one decimal keeps "-0" away.
    chart.y.labelFormat = QStringLiteral("%.1f");
    return chart;
}

}  // namespace hlm::app::results
