/*
 * Turns raw points, bars, rules and markers into a chart description with finite coordinates and
 * ready axis ranges. buildChart drives the work: it drops or splits at non-finite input first,
 * then collects from what is left the values each axis must show, finishes the axes from those
 * values, and last lifts series points onto the start of a log axis. The range functions hand
 * results on: paddedRange and logRange find a span, drawableRange repairs it, niceAxis rounds it,
 * and tickDecimals reads the finished range. The thinning, dash, marker and legend functions stand
 * apart from that path and serve the drawing side. The functions share no state, so only the order
 * inside buildChart matters.
 */
#include "app/charts/ChartBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/util/Checked.h"
#include "core/util/Format.h"

namespace hlm::app::charts {

namespace {

//! Largest magnitude an axis may reach; beyond it Qt's tick arithmetic overflows.
constexpr double kLargestAxisValue = 1e300;
//! Smallest positive value a log axis starts at.
constexpr double kSmallestLogValue = 1e-300;

bool finite(const ChartPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

//! Every value the axis has to show: the series' points, the rules across it
//! and the annotations.
std::vector<double> axisValues(const std::vector<ChartSeries>& series, const std::vector<ChartRule>& rules,
                               const std::vector<ChartAnnotation>& annotations, bool xAxis) {
    std::vector<double> values;
    for (const ChartSeries& s : series)
        for (const auto& run : s.runs)
            for (const ChartPoint& p : run) values.push_back(xAxis ? p.x : p.y);
    // A vertical rule sits at an x value, so it can widen only the x axis, and a horizontal one
    // only the y axis.
    const RuleOrientation across = xAxis ? RuleOrientation::Vertical : RuleOrientation::Horizontal;
    for (const ChartRule& r : rules)
        if (r.orientation == across) values.push_back(r.value);
    for (const ChartAnnotation& a : annotations) values.push_back(xAxis ? a.at.x : a.at.y);
    return values;
}

//! `floorAtZero`: a range from data that would start below 0 while no value does starts at 0 (bars stand on it).
ChartAxis finishAxis(const AxisRequest& request, std::span<const double> values, bool floorAtZero = false) {
    ChartAxis axis;
    axis.title = request.title;
    axis.tickCount = std::clamp(request.tickCount, 2, 20);
    switch (request.kind) {
        case AxisRequest::Kind::Fixed:
            axis.range = drawableRange(request.fixed, AxisScale::Linear);
            break;
        case AxisRequest::Kind::FromData: {
            // A NaN or infinite fraction must not reach paddedRange: it would make both ends
            // non-finite, and drawableRange would answer with 0 to 1 whatever the data.
            AxisRange padded = paddedRange(values, std::isfinite(request.padFraction) ? request.padFraction : 0.0);
            const bool noneBelowZero =
                std::none_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && v < 0.0; });
            // This has to come before niceAxis. Bars up to 20 padded by 5 % span -1 to 21, and
            // rounding that with 5 ticks would start the axis at -10; floored first, it becomes 0
            // to 30.
            if (floorAtZero && noneBelowZero && padded.min < 0.0)
                padded = drawableRange({0.0, padded.max}, AxisScale::Linear);
            const NiceAxis nice = niceAxis(padded, axis.tickCount);
            axis.range = nice.range;
            axis.tickCount = nice.tickCount;
            break;
        }
        case AxisRequest::Kind::Log:
            axis.scale = AxisScale::Log;
            axis.range = logRange(values);
            break;
    }
    // Decades have no common number of decimals, hence "%g" for a log axis. For a linear one the
    // doubled percent sign survives the formatting, so two decimals give "%.2f". The range and
    // tick count must be final here, because the decimals follow from their step.
    axis.labelFormat = axis.scale == AxisScale::Log
                           ? QStringLiteral("%g")
                           : QString::fromStdString(
                                 util::sprintf("%%.%df", tickDecimals(axis.range, axis.tickCount)));
    return axis;
}

//! Values at or below a log axis' start are drawn at its start.
void floorForLogAxis(std::vector<ChartSeries>& series, const ChartAxis& axis, bool xAxis) {
    if (axis.scale != AxisScale::Log) return;
    for (ChartSeries& s : series)
        for (auto& run : s.runs)
            for (ChartPoint& p : run) {
                double& v = xAxis ? p.x : p.y;
                // With positive data from 3 the axis starts at 1, and a point at 0 or -5 is moved
                // to 1, as neither has a logarithm.
                v = std::max(v, axis.range.min);
            }
}

//! The layers cut or filled to one value (and, where given, one label) per
//! category, a non-finite value counting 0.
std::vector<ChartBarLayer> fittedLayers(const std::vector<ChartBarLayer>& layers, std::size_t categories) {
    std::vector<ChartBarLayer> fitted = layers;
    for (ChartBarLayer& layer : fitted) {
        // stackEnds indexes each layer without a bounds check and relies on this length. With two
        // categories, a third value is lost and a lone value gains a 0.
        layer.values.resize(categories, 0.0);
        for (double& v : layer.values)
            if (!std::isfinite(v)) v = 0.0;
        // An empty list means the layer has no labels, so it stays empty; a shorter one is filled
        // with empty texts.
        if (!layer.topLabels.empty()) layer.topLabels.resize(categories);
    }
    return fitted;
}

std::vector<QString> barCategories(const std::vector<ChartBar>& bars) {
    std::vector<QString> categories;
    for (const ChartBar& bar : bars) categories.push_back(bar.category);
    return categories;
}

//! One layer per bar holding its value at its own category only, so each bar keeps its colour.
std::vector<ChartBarLayer> singleBarLayers(const std::vector<ChartBar>& bars) {
    std::vector<ChartBarLayer> layers;
    // Bars of 4 and 7 give the layers {4, 0} and {0, 7}: the zeros add no height, so stacking
    // leaves each bar standing on the axis.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ChartBarLayer layer{.name = bars[i].category, .values = std::vector<double>(bars.size(), 0.0),
                            .color = bars[i].color, .opacity = bars[i].opacity};
        layer.values[i] = std::isfinite(bars[i].value) ? bars[i].value : 0.0;
        layers.push_back(std::move(layer));
    }
    return layers;
}

//! 0 and both ends of every category's stack.
std::vector<double> stackEnds(const std::vector<ChartBarLayer>& layers, std::size_t categories) {
    // The leading 0 keeps the bars' baseline within the value axis, even when every bar lies far
    // from it.
    std::vector<double> ends{0.0};
    for (std::size_t i = 0; i < categories; ++i) {
        double foot = 0.0;
        // Negative and positive values pile up separately, away from 0: layers of 5, -2 and 3 in
        // one category give a foot at -2 and a top at 8.
        for (const ChartBarLayer& layer : layers) foot += std::min(layer.values[i], 0.0);
        ends.push_back(foot);
        ends.push_back(stackTop(layers, i));
    }
    return ends;
}

}  // namespace

double stackTop(std::span<const ChartBarLayer> layers, std::size_t category) {
    double top = 0.0;
    // Length and finiteness are tested here because the function is public and may be given layers
    // that have not been through fittedLayers.
    for (const ChartBarLayer& layer : layers)
        if (category < layer.values.size() && std::isfinite(layer.values[category]))
            top += std::max(layer.values[category], 0.0);
    return top;
}

std::vector<std::vector<ChartPoint>> finiteRuns(std::span<const ChartPoint> points, NonFinitePoints mode) {
    std::vector<std::vector<ChartPoint>> runs;
    std::vector<ChartPoint> current;
    for (const ChartPoint& p : points) {
        // In Drop mode a bad point is merely passed over, so the run goes on. In Split mode it
        // closes the run, and the emptiness test keeps two bad points in a row from adding an
        // empty run. No finite point gives no runs.
        if (finite(p)) {
            current.push_back(p);
        } else if (mode == NonFinitePoints::Split && !current.empty()) {
            runs.push_back(std::move(current));
            // A moved-from vector has unspecified content, so it is cleared before the next run is
            // collected in it.
            current.clear();
        }
    }
    if (!current.empty()) runs.push_back(std::move(current));
    return runs;
}

AxisRange paddedRange(std::span<const double> values, double padFraction) {
    // The ends start inverted so that the first finite value sets both; if they are still inverted
    // after the loop, there was no such value.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (lo > hi) return {0.0, 1.0};
    if (lo == hi) {
        const double pad = lo == 0.0 ? 1.0 : 0.1 * std::abs(lo);
        return drawableRange({lo - pad, hi + pad}, AxisScale::Linear);
    }
    // A negative fraction counts as 0, so padding never crops the data. A span of 10 to 20 with
    // 0.05 becomes 9.5 to 20.5.
    const double pad = std::max(padFraction, 0.0) * (hi - lo);
    return drawableRange({lo - pad, hi + pad}, AxisScale::Linear);
}

AxisRange logRange(std::span<const double> values) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = 0.0;
    for (double v : values) {
        if (!std::isfinite(v) || v <= 0.0) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (hi <= 0.0) return {1.0, 10.0};
    // Values from 3 to 250 give 1 to 1000. Data at exactly one power of ten, such as 100, gives
    // equal ends, which the next step widens to 100 to 1000.
    AxisRange range{std::pow(10.0, std::floor(std::log10(lo))), std::pow(10.0, std::ceil(std::log10(hi)))};
    if (range.max <= range.min) range.max = range.min * 10.0;
    return drawableRange(range, AxisScale::Log);
}

AxisRange drawableRange(AxisRange range, AxisScale scale) {
    const double floor = scale == AxisScale::Log ? kSmallestLogValue : -kLargestAxisValue;
    // A single non-finite end is replaced by the limit on its side; only when both are non-finite
    // does the default range below apply.
    double lo = std::isfinite(range.min) ? std::clamp(range.min, floor, kLargestAxisValue) : floor;
    double hi = std::isfinite(range.max) ? std::clamp(range.max, floor, kLargestAxisValue) : kLargestAxisValue;
    if (!std::isfinite(range.min) && !std::isfinite(range.max))
        return scale == AxisScale::Log ? AxisRange{1.0, 10.0} : AxisRange{0.0, 1.0};
    // A range given backwards is accepted and turned round.
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi || !std::isfinite(hi - lo)) {
        if (scale == AxisScale::Log) return {lo, lo * 10.0 <= kLargestAxisValue ? lo * 10.0 : kLargestAxisValue};
        const double pad = lo == 0.0 ? 1.0 : 0.1 * std::abs(lo);
        // Clamped again because the padding can pass the limit: a constant 1e300 becomes 9e299 to
        // 1e300.
        lo = std::max(lo - pad, -kLargestAxisValue);
        hi = std::min(hi + pad, kLargestAxisValue);
    }
    return {lo, hi};
}

NiceAxis niceAxis(AxisRange range, int tickCount) {
    const int ticks = std::clamp(tickCount, 2, 20);
    const double raw = (range.max - range.min) / (ticks - 1);
    // Written as a negated comparison so that NaN is caught too; an empty or reversed range also
    // comes back as it was.
    if (!(raw > 0.0) || !std::isfinite(raw)) return {range, ticks};
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // The raw step is brought to between 1 and 10 and raised to the next round factor. For -0.3 to
    // 7.2 with 5 ticks it is 1.875, so the step becomes 2, the range -2 to 8 and the count 6.
    const double normalized = raw / magnitude;
    const double factor = normalized <= 1.0 ? 1.0 : normalized <= 2.0 ? 2.0 : normalized <= 2.5 ? 2.5 : normalized <= 5.0 ? 5.0 : 10.0;
    const double step = factor * magnitude;
    const AxisRange nice{std::floor(range.min / step) * step, std::ceil(range.max / step) * step};
    // The quotient may land just beside a whole number, so it is rounded; the added 1 counts the
    // tick at the far end.
    const int count = util::roundToInt<int>((nice.max - nice.min) / step, 0) + 1;
    // Widening can push the count over the limit: 0.5 to 19.5 at 20 ticks has step 1 and would
    // need 21 ticks from 0 to 20, so the given range is kept.
    if (count < 2 || count > 20 || !std::isfinite(nice.min) || !std::isfinite(nice.max)) return {range, ticks};
    return {drawableRange(nice, AxisScale::Linear), count};
}

int tickDecimals(AxisRange range, int tickCount) {
    const double step = (range.max - range.min) / std::max(1, tickCount - 1);
    if (!(step > 0.0) || !std::isfinite(step)) return 2;
    // A step of 0.05 needs 2 decimals; a step of 20 comes out negative and is raised to 0.
    return std::clamp(util::truncToInt<int>(std::ceil(-std::log10(step)), 2), 0, 6);
}

std::size_t thinningStep(std::size_t count, std::size_t target) {
    // The division rounds down, so more than the target may remain: 2500 samples for a target of
    // 1000 give step 2 and keep 1250. The result is at least 1, which extremaKeepingSamples needs
    // for its loop to advance.
    return target > 0 && count >= target ? count / target : 1;
}

std::vector<std::size_t> extremaKeepingSamples(std::span<const double> values, std::size_t target) {
    const std::size_t step = thinningStep(values.size(), target);
    std::vector<std::size_t> kept;
    for (std::size_t start = 0; start < values.size(); start += step) {
        const std::size_t end = std::min(start + step, values.size());
        std::size_t lowest = start;
        std::size_t highest = start;
        for (std::size_t i = start; i < end; ++i) {
            if (values[i] < values[lowest]) lowest = i;
            if (values[i] > values[highest]) highest = i;
        }
        std::array<std::size_t, 3> picks{start, lowest, highest};
        // The lowest sample may come after the highest, so the picks are sorted back into sample
        // order. That also puts equal indices side by side, and a constant run then keeps one
        // sample instead of three.
        std::sort(picks.begin(), picks.end());
        for (std::size_t i = 0; i < picks.size(); ++i)
            if (i == 0 || picks[i] != picks[i - 1]) kept.push_back(picks[i]);
    }
    return kept;
}

std::vector<double> dashInPenWidths(const Stroke& stroke) {
    std::vector<double> dash;
    // A width of 0 or less would break the division, so the lengths are then taken as they are.
    // Dashes of 6 and 3 pt on a 2 pt pen become 3 and 1.5.
    const double width = stroke.widthPt > 0.0 ? stroke.widthPt : 1.0;
    for (double d : stroke.dashPt) dash.push_back(d / width);
    return dash;
}

std::vector<ChartPoint> decimateForDrawing(std::span<const ChartPoint> points, int pixelColumns) {
    if (points.size() <= kDecimationThreshold || pixelColumns < 1)
        return {points.begin(), points.end()};
    // The whole series is scanned because its points need not be sorted by x.
    double xMin = points.front().x;
    double xMax = points.front().x;
    for (const ChartPoint& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    const double span = xMax - xMin;
    auto column = [&](double x) {
        if (!(span > 0.0)) return 0;
        // The point at xMax works out to pixelColumns itself, one past the last column, so it is
        // clamped back: with 800 columns, 800 becomes 799.
        return std::clamp(util::truncToInt<int>(std::floor((x - xMin) / span * pixelColumns), 0), 0, pixelColumns - 1);
    };

    std::vector<ChartPoint> kept;
    std::size_t start = 0;
    while (start < points.size()) {
        // Stretches follow the order of the points, so a curve that returns to an earlier column
        // starts a new stretch there and its loops survive.
        const int col = column(points[start].x);
        std::size_t end = start + 1;
        while (end < points.size() && column(points[end].x) == col) ++end;
        std::size_t lowest = start;
        std::size_t highest = start;
        for (std::size_t i = start; i < end; ++i) {
            if (points[i].y < points[lowest].y) lowest = i;
            if (points[i].y > points[highest].y) highest = i;
        }
        // The first and last points keep the joins to the neighbouring stretches in place, while
        // the lowest and highest keep the peaks. Sorting must precede std::unique, which removes
        // only adjacent repeats.
        std::vector<std::size_t> picks{start, lowest, highest, end - 1};
        std::sort(picks.begin(), picks.end());
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (std::size_t i : picks) kept.push_back(points[i]);
        start = end;
    }
    return kept;
}

std::vector<ChartMarker> thinMarkersForDrawing(std::span<const ChartMarker> markers, std::size_t limit) {
    if (markers.size() <= limit) return {markers.begin(), markers.end()};
    std::vector<bool> keep(markers.size(), false);
    std::size_t kept = 0;
    // Emphasized markers take their places first, in order; once they reach the limit, later ones
    // are left out as well.
    for (std::size_t i = 0; i < markers.size() && kept < limit; ++i) {
        if (markers[i].emphasized) {
            keep[i] = true;
            ++kept;
        }
    }
    // When emphasized markers have used up the limit, this count still includes the surplus ones,
    // but room is then 0 and the block below is skipped.
    const std::size_t others = markers.size() - kept;
    const std::size_t room = limit - kept;
    if (room > 0 && others > 0) {
        // Every others/room-th plain marker, counted over the plain ones only.
        std::size_t plainIndex = 0;
        std::size_t taken = 0;
        for (std::size_t i = 0; i < markers.size() && taken < room; ++i) {
            if (markers[i].emphasized) continue;
            // Integer division spreads the picks: with 10 plain markers and room for 3, those at
            // plain index 0, 4 and 7 are kept.
            if (plainIndex * room / others >= taken) {
                keep[i] = true;
                ++taken;
            }
            ++plainIndex;
        }
    }
    std::vector<ChartMarker> thinned;
    thinned.reserve(limit);
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (keep[i]) thinned.push_back(markers[i]);
    return thinned;
}

ChartDescription buildChart(const ChartRequest& request) {
    ChartDescription chart;
    for (const SeriesRequest& s : request.series)
        chart.series.push_back({.name = s.name,
                                .runs = finiteRuns(s.points, s.nonFinite),
                                .stroke = s.stroke,
                                .inLegend = s.inLegend,
                                .pointsVisible = s.pointsVisible});
    for (const ChartRule& r : request.rules)
        if (std::isfinite(r.value)) chart.rules.push_back(r);
    for (const ChartAnnotation& a : request.annotations)
        if (finite(a.at)) chart.annotations.push_back(a);

    for (const ChartMarker& m : request.markers)
        if (finite(m.at)) chart.markers.push_back(m);

    // Read from the filtered chart, not the request, so that dropped items cannot affect a range.
    std::vector<double> xValues = axisValues(chart.series, chart.rules, chart.annotations, true);
    std::vector<double> yValues = axisValues(chart.series, chart.rules, chart.annotations, false);
    // axisValues does not take markers, so their coordinates are added here.
    for (const ChartMarker& m : chart.markers) {
        xValues.push_back(m.at.x);
        yValues.push_back(m.at.y);
    }
    chart.x = finishAxis(request.x, xValues);
    // Layers without categories do not make a bar chart and are left out of the description.
    const bool bars = !request.categories.empty() || !request.bars.empty();
    if (bars) {
        if (request.bars.empty()) {
            chart.categories = request.categories;
            chart.barLayers = fittedLayers(request.barLayers, request.categories.size());
        } else {
            chart.categories = barCategories(request.bars);
            chart.barLayers = singleBarLayers(request.bars);
        }
        const std::vector<double> ends = stackEnds(chart.barLayers, chart.categories.size());
        // The stack ends must be in before the y axis is finished below, or it would be ranged
        // without the bars.
        yValues.insert(yValues.end(), ends.begin(), ends.end());
        // Category i is centred on x = i.
        chart.x.scale = AxisScale::Linear;
        // Each category gets one unit of width: three categories span -0.5 to 2.5. This replaces
        // the range just found from the x values.
        chart.x.range = {-0.5, static_cast<double>(chart.categories.size()) - 0.5};
    }
    chart.y = finishAxis(request.y, yValues, bars);
    // Both axes must be finished by now, since their starts are what the points are lifted to.
    floorForLogAxis(chart.series, chart.x, true);
    floorForLogAxis(chart.series, chart.y, false);
    chart.legendVisible = request.legendVisible;
    chart.heightPt = std::clamp(request.heightPt, 40, 2000);
    return chart;
}

double markerRadiusPt(const ChartMarker& marker) {
    constexpr double kStarReach = 1.4;
    // Solves area = πr² for r: 36 pt² gives about 3.39 pt for a circle and 4.74 pt for a star.
    const double radius = std::sqrt(std::max(marker.areaPt2, 1.0) / std::numbers::pi);
    return marker.shape == MarkerShape::Star ? kStarReach * radius : radius;
}

double annotationGapPt(const ChartDescription& chart, const ChartAnnotation& annotation) {
    constexpr double kGapPt = 4.0;
    constexpr double kClearancePt = 2.0;
    double gap = kGapPt;
    // Only a marker at exactly the same coordinates counts. A circle of 36 pt² there widens the
    // gap from 4 to about 5.39 pt.
    for (const ChartMarker& m : chart.markers)
        if (m.at == annotation.at) gap = std::max(gap, markerRadiusPt(m) + kClearancePt);
    return gap;
}

std::vector<std::size_t> legendLineStarts(std::span<const double> entryWidthsPt, double widthPt, double spacingPt) {
    std::vector<std::size_t> starts;
    double used = 0.0;
    for (std::size_t i = 0; i < entryWidthsPt.size(); ++i) {
        // Spacing is counted only between entries on a line. Widths of 50, 60 and 70 across 130
        // with spacing 10 use 50, then 120; the third would need 200, so the lines start at 0 and
        // 2.
        const double needed = starts.empty() || used == 0.0 ? entryWidthsPt[i] : used + spacingPt + entryWidthsPt[i];
        if (starts.empty() || needed > widthPt) {
            starts.push_back(i);
            used = entryWidthsPt[i];
        } else {
            used = needed;
        }
    }
    return starts;
}

}  // namespace hlm::app::charts
