#include "app/analysis/dynamics/ImpactVelocityChartModel.h"

#include <algorithm>
#include <cmath>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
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

charts::AxisRequest crankAngleAxis() {
    charts::AxisRequest axis;
    axis.title = ui::localizedText(l10n::L10n::crankAngle);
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
    a.upper = 1.3 * a.vPlus <= 1.2 * l ? 1.2 * l : 1.3 * a.vPlus;
    a.lower = -0.5 * l < 1.3 * a.vMinus ? -0.5 * l : 1.3 * a.vMinus;
    a.exceeded = l < a.vPlus;
    return a;
}

charts::ChartDescription impactVelocityChart(const std::vector<ode::IP>& points, ColorRole color, double limitMs) {
    using namespace charts;
    const ImpactAxis axis = impactAxis(points, limitMs);

    ChartRequest request;
    SeriesRequest trace;
    trace.name = QStringLiteral("m/s");
    trace.stroke = stroke(color, 1.5);
    trace.inLegend = false;
    trace.nonFinite = NonFinitePoints::Drop;
    trace.points.reserve(points.size());
    for (const ode::IP& p : points) trace.points.push_back({p.t, p.v});
    request.series = {trace};

    ChartRule limit;
    limit.value = limitMs;
    limit.stroke = stroke(ColorRole::Red, 1.0, axis.exceeded ? 1.0 : 0.5, {4.0, 2.0});
    request.rules = {zeroRule(), limit};
    request.annotations.push_back({{kLimitLabelAngleDeg, limitMs}, ui::formatFixed(1, limitMs), ColorRole::Red});

    request.x = crankAngleAxis();
    request.y.title = QStringLiteral("m/s");
    request.y.kind = AxisRequest::Kind::Fixed;
    request.y.fixed = {axis.lower, axis.upper};
    request.legendVisible = false;
    request.heightPt = 180;
    ChartDescription chart = buildChart(request);
    // The range ends at the limit's multiples, not at round ticks: one decimal keeps "-0" away.
    chart.y.labelFormat = QStringLiteral("%.1f");
    return chart;
}

}  // namespace hlm::app::results
