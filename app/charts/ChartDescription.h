#pragma once
// What a chart shows, as plain values: series with their stroke, straight
// rules, text annotations, two axes with ready ranges, the legend and the
// height. Screens and report pages build a description with the functions of
// ChartBuilder.h and hand it to the one renderer (ChartRenderer.h); tests
// compare descriptions with ==. Colours are roles, resolved by the renderer.
#include <QString>

#include "app/charts/ColorRole.h"

#include <cstdint>
#include <vector>

namespace hlm::app::charts {

enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };

//! How a line is drawn. Widths and dash lengths are in points.
struct Stroke {
    ColorRole color = ColorRole::Blue;
    double opacity = 1.0;
    double widthPt = 2.0;
    //! Drawn and left-out lengths in turn [pt]; empty for a solid line.
    std::vector<double> dashPt;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;

    bool operator==(const Stroke&) const = default;
};

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

//! One named line. Its points are finite and split into runs that are drawn
//! unconnected (a gap where the data had a non-finite value).
struct ChartSeries {
    QString name;
    std::vector<std::vector<ChartPoint>> runs;
    Stroke stroke;
    bool inLegend = true;
    bool pointsVisible = false;  //!< a dot at every point besides the line

    bool operator==(const ChartSeries&) const = default;
};

enum class RuleOrientation : std::uint8_t {
    Horizontal,  //!< at a y value, across the plot
    Vertical,    //!< at an x value, top to bottom
};

//! A straight guide line across the whole plot (a limit, a marker).
struct ChartRule {
    RuleOrientation orientation = RuleOrientation::Horizontal;
    double value = 0.0;
    Stroke stroke;
    QString label;  //!< drawn at the rule's end; may be empty

    bool operator==(const ChartRule&) const = default;
};

//! Where an annotation's text sits relative to its point.
enum class AnnotationPlacement : std::uint8_t {
    AboveRight,  //!< its bottom-left corner at the point
    Above,       //!< centred above the point
    Below,       //!< centred below the point
};

//! A text placed at a data point.
struct ChartAnnotation {
    ChartPoint at;
    QString text;
    ColorRole color = ColorRole::Secondary;
    AnnotationPlacement placement = AnnotationPlacement::AboveRight;
    double fontPt = 10.0;  //!< before the interface scale

    bool operator==(const ChartAnnotation&) const = default;
};

enum class MarkerShape : std::uint8_t { Circle, Star };

//! One point of a scatter or bubble chart, drawn alone in its own colour and size.
struct ChartMarker {
    ChartPoint at;
    ColorRole color = ColorRole::Blue;
    double opacity = 1.0;
    double areaPt2 = 36.0;  //!< symbol area [pt²]
    MarkerShape shape = MarkerShape::Circle;
    bool emphasized = false;  //!< kept when a long point set is thinned for drawing

    bool operator==(const ChartMarker&) const = default;
};

//! One bar of a chart of single bars, each in its own colour over its own category.
struct ChartBar {
    QString category;
    double value = 0.0;
    ColorRole color = ColorRole::Blue;
    double opacity = 1.0;

    bool operator==(const ChartBar&) const = default;
};

//! One layer of a bar chart: a bar per category, stacked on the layers before
//! it (the first layer at the bottom). Values are finite.
struct ChartBarLayer {
    QString name;
    std::vector<double> values;  //!< one per category
    ColorRole color = ColorRole::Blue;
    double opacity = 1.0;
    bool gradient = false;  //!< the fill fades towards the bar's foot
    //! One text per category, centred above the category's stack; empty: none.
    std::vector<QString> topLabels;

    bool operator==(const ChartBarLayer&) const = default;
};

enum class AxisScale : std::uint8_t { Linear, Log };

struct AxisRange {
    double min = 0.0;
    double max = 1.0;

    bool operator==(const AxisRange&) const = default;
};

//! A finished axis: its range is finite and min < max (min > 0 on a log axis).
struct ChartAxis {
    QString title;
    AxisScale scale = AxisScale::Linear;
    AxisRange range;
    int tickCount = 5;
    QString labelFormat = QStringLiteral("%.1f");  //!< printf format of one real

    bool operator==(const ChartAxis&) const = default;
};

struct ChartDescription {
    std::vector<ChartSeries> series;
    std::vector<ChartRule> rules;
    std::vector<ChartAnnotation> annotations;
    //! A bar chart's categories, left to right; the x axis names them and
    //! category i sits at x = i. Empty for an x-y chart.
    std::vector<QString> categories;
    std::vector<ChartBarLayer> barLayers;
    std::vector<ChartMarker> markers;  //!< finite points only
    ChartAxis x;
    ChartAxis y;
    bool legendVisible = false;
    int heightPt = 300;

    bool operator==(const ChartDescription&) const = default;
};

}  // namespace hlm::app::charts
