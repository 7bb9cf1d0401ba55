#pragma once
// Builds chart descriptions from raw data: drops or splits at non-finite
// points, computes every axis range (padded when empty or constant, floored on
// a log axis) so the renderer is never handed a range it cannot draw, thins
// very long series for drawing, and thins a computed curve to the number of
// points a tab or a page shows. Widget-free; the tests call it.
#include <span>
#include <vector>

#include "app/charts/ChartDescription.h"

namespace hlm::app::charts {

//! What happens to a point whose x or y is not finite.
enum class NonFinitePoints : std::uint8_t {
    Split,  //!< the line breaks there
    Drop,   //!< the neighbours are joined
};

//! One line as the caller has it.
struct SeriesRequest {
    QString name;
    std::vector<ChartPoint> points;
    Stroke stroke;
    bool inLegend = true;
    bool pointsVisible = false;
    NonFinitePoints nonFinite = NonFinitePoints::Split;

    bool operator==(const SeriesRequest&) const = default;
};

//! How an axis finds its range.
struct AxisRequest {
    enum class Kind : std::uint8_t {
        Fixed,     //!< `fixed` as given (made drawable when it is not)
        FromData,  //!< the data, rules and annotations, padded
        Log,       //!< logarithmic over the positive data, whole decades
    };
    QString title;
    Kind kind = Kind::FromData;
    AxisRange fixed;
    int tickCount = 5;
    double padFraction = 0.05;  //!< of the data span, added at both ends (FromData)

    bool operator==(const AxisRequest&) const = default;
};

struct ChartRequest {
    std::vector<SeriesRequest> series;
    std::vector<ChartRule> rules;
    std::vector<ChartAnnotation> annotations;
    //! Bar charts: the categories and the stacked layers (values and labels
    //! beyond the categories are dropped, missing ones count 0 and empty; a
    //! non-finite value counts 0). The x axis then spans the categories, and a
    //! value axis from data starts at 0 when no bar goes below it.
    std::vector<QString> categories;
    std::vector<ChartBarLayer> barLayers;
    //! Single bars in their own colours, the other way to ask for a bar chart:
    //! when given, they make the categories and one layer per bar (their own
    //! category only), in place of `categories` and `barLayers`.
    std::vector<ChartBar> bars;
    std::vector<ChartMarker> markers;  //!< markers at non-finite points are dropped
    AxisRequest x;
    AxisRequest y;
    bool legendVisible = false;
    int heightPt = 300;

    bool operator==(const ChartRequest&) const = default;
};

//! The finished description.
ChartDescription buildChart(const ChartRequest& request);

//! @name Range helpers
//! @{
//! The finite runs of `points`: split at every non-finite point, or with those points dropped.
std::vector<std::vector<ChartPoint>> finiteRuns(std::span<const ChartPoint> points, NonFinitePoints mode);
//! The finite values' span padded by `padFraction` at both ends. No finite value
//! gives 0 … 1; one value v (or all equal) gives v ± 10 % of |v|, or ± 1 at 0.
AxisRange paddedRange(std::span<const double> values, double padFraction);
//! Whole decades around the positive finite values; none gives 1 … 10.
AxisRange logRange(std::span<const double> values);
//! `range` made drawable: finite, min < max, and min > 0 for a log axis.
AxisRange drawableRange(AxisRange range, AxisScale scale);
//! A range widened to whole multiples of a round step (1, 2, 2.5 or 5 × 10ⁿ) with
//! about `tickCount` ticks; the tick count that fits it is returned beside it.
struct NiceAxis {
    AxisRange range;
    int tickCount = 5;

    bool operator==(const NiceAxis&) const = default;
};
NiceAxis niceAxis(AxisRange range, int tickCount);
//! Decimals that keep neighbouring tick labels apart ("%.<n>f"), 0 to 6.
int tickDecimals(AxisRange range, int tickCount);
//! @}

//! @name Thinning a computed curve for a tab or a page
//! @{
//! The step that keeps about `target` of `count` points: ⌊count / target⌋ from
//! `target` points on, else 1 (every point).
std::size_t thinningStep(std::size_t count, std::size_t target);
//! The samples of `values` to keep when about `target` of them are drawn: of every
//! run of thinningStep samples its first, its lowest and its highest, in order. A
//! seat contact or a bounce shorter than the step is kept, not stepped over.
std::vector<std::size_t> extremaKeepingSamples(std::span<const double> values, std::size_t target);
//! Every step-th item from the first (the last only on a multiple of the step);
//! a step of 0 counts as 1.
template <typename T>
std::vector<T> thinned(const std::vector<T>& items, std::size_t step) {
    const std::size_t every = step > 0 ? step : 1;
    std::vector<T> kept;
    kept.reserve(items.size() / every + 1);
    for (std::size_t i = 0; i < items.size(); i += every) kept.push_back(items[i]);
    return kept;
}
//! @}

//! @name Drawing helpers for the renderer
//! @{
//! The top of a category's stack, where its labels stand: the positive values
//! of every layer added up (non-finite ones and values below 0 count 0).
double stackTop(std::span<const ChartBarLayer> layers, std::size_t category);

//! The dash lengths in pen widths, as Qt wants them (points divided by the width).
std::vector<double> dashInPenWidths(const Stroke& stroke);

//! Series longer than this are thinned before they are drawn.
inline constexpr std::size_t kDecimationThreshold = 4000;
//! For drawing only: above kDecimationThreshold points, each stretch of
//! consecutive points that fall into one of `pixelColumns` columns of the x range
//! keeps its first, lowest, highest and last point, in their order, so the
//! drawn line looks the same. Shorter series come back unchanged.
std::vector<ChartPoint> decimateForDrawing(std::span<const ChartPoint> points, int pixelColumns);

//! The drawn half-size of a marker [pt]: a circle of the marker's area (at
//! least 1 pt²); a star reaches 1.4 times as far, so its arms keep that area.
double markerRadiusPt(const ChartMarker& marker);
//! Space between an annotation and its point [pt]: 4, or 2 more than the
//! largest marker drawn at that very point, so a mark over a symbol never covers it.
double annotationGapPt(const ChartDescription& chart, const ChartAnnotation& annotation);

//! A legend laid out in lines across `widthPt`: the index of the first entry of
//! each line. Entries keep their order and their whole names; an entry wider
//! than the width has a line of its own. No entries: no lines.
std::vector<std::size_t> legendLineStarts(std::span<const double> entryWidthsPt, double widthPt, double spacingPt);

//! Scatter points drawn at most.
inline constexpr std::size_t kMostMarkersDrawn = 2000;
//! For drawing only: at most `limit` markers, in their order: every emphasized
//! one (up to the limit), the rest filled with evenly spaced others.
std::vector<ChartMarker> thinMarkersForDrawing(std::span<const ChartMarker> markers,
                                               std::size_t limit = kMostMarkersDrawn);
//! @}

}  // namespace hlm::app::charts
