/*
 * Turns one analysis result into the plain data of three report charts. chartsPageCharts drives
 * it: the point functions flatten the result into points that carry a series name, seriesOf
 * regroups them into lines by that name, chartRequest adds titles and size, and charts::buildChart
 * makes the description. The series name is therefore the key that joins a point to its line, its
 * stroke and its legend entry. The axis range, rules and legend flags are set on the request, so
 * they have to be in place before buildChart is called.
 */
#include "app/report/ChartsPageModel.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numbers>
#include <span>

#include "app/analysis/performance/PVDiagramModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/IndicatorDiagram.h"

namespace hlm::app::report {

namespace {

using charts::ColorRole;

constexpr double kNewtonsPerKN = 1000.0;
constexpr std::size_t kLiftPointsPerValve = 90;
constexpr std::size_t kRodLoadPoints = 60;

// One revolution in quarter turns.
void crankAngleAxis(charts::ChartRequest& request) {
    // Five ticks over 0 to 360 leave four steps of 90°. The range is fixed rather than taken from
    // the data, so thinned samples that stop short of 360° still get a full revolution.
    request.x.kind = charts::AxisRequest::Kind::Fixed;
    request.x.fixed = {0.0, 360.0};
    request.x.tickCount = 5;
}

// Ids continue from the size of `out`, so a second call for the other valve numbers on instead of
// starting again at 0.
void appendLift(const physics::ODEResult& ode, const QString& series, std::vector<ChartsPagePoint>& out) {
    // The two arrays are read by one index, so the shorter one sets how many samples count; an
    // empty one gives no points.
    const std::size_t n = std::min(ode.theta.size(), ode.lift.size());
    // The loop gets indices into the full curve, not lift values, which keeps each kept lift
    // paired with its own angle.
    for (const std::size_t i : drawnLiftSamples(ode.lift, n)) {
        out.push_back({.id = static_cast<int>(out.size()),
                       .x = ode.theta[i] * 180.0 / std::numbers::pi,
                       .y = ode.lift[i],
                       .series = series});
    }
}

// One line per series name, in the order the names first appear. With
// `breakWhereXFalls` a series breaks where x runs backwards (a crank angle that
// wraps from 360° to 0°), so no line crosses the chart to join the two ends.
std::vector<charts::SeriesRequest> seriesOf(const std::vector<ChartsPagePoint>& points,
                                            const std::function<charts::Stroke(const QString&)>& strokeOf,
                                            bool breakWhereXFalls = false) {
    // A NaN point marks the break inside a series; it is a separator and not a sample.
    constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    std::vector<charts::SeriesRequest> series;
    for (const ChartsPagePoint& p : points) {
        auto it = std::find_if(series.begin(), series.end(), [&](const auto& s) { return s.name == p.series; });
        if (it == series.end()) {
            charts::SeriesRequest line;
            line.name = p.series;
            line.stroke = strokeOf(p.series);
            series.push_back(std::move(line));
            // push_back may move the vector's storage and leave `it` dangling, so it is taken
            // afresh from the end.
            it = series.end() - 1;
        }
        // With x going 350, 358, 4 the series becomes 350, 358, NaN, 4. The real point follows the
        // gap at once, so the next comparison is made against 4 and not against the NaN.
        if (breakWhereXFalls && !it->points.empty() && p.x < it->points.back().x) it->points.push_back({kGap, kGap});
        it->points.push_back({p.x, p.y});
    }
    return series;
}

charts::Stroke solid(ColorRole color, double widthPt) {
    charts::Stroke stroke;
    stroke.color = color;
    stroke.widthPt = widthPt;
    return stroke;
}

charts::Stroke dashed(ColorRole color, double widthPt) {
    charts::Stroke stroke = solid(color, widthPt);
    stroke.dashPt = {4.0, 3.0};
    return stroke;
}

charts::ChartRequest chartRequest(std::vector<charts::SeriesRequest> series, const QString& xTitle,
                                  const QString& yTitle, int heightPt, bool legend) {
    charts::ChartRequest request;
    request.series = std::move(series);
    request.x.title = xTitle;
    request.y.title = yTitle;
    request.legendVisible = legend;
    request.heightPt = heightPt;
    return request;
}

}  // namespace

std::vector<ChartsPagePoint> referenceCyclePoints(const model::CompressorParams& p, double isentropicExponent, int firstId) {
    std::vector<ChartsPagePoint> out;
    for (const analysis::PVPoint& point : analysis::IndicatorDiagram::headEndReference(p, isentropicExponent)) {
        out.push_back({.id = firstId + static_cast<int>(out.size()),
                       .x = point.vol,
                       .y = point.pres,
                       .series = ui::localizedText(l10n::L10n::isentropicCycleSeries)});
    }
    return out;
}

std::vector<ChartsPagePoint> pvPoints(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    std::vector<ChartsPagePoint> out;
    for (const analysis::PVPoint& point : r.indicatorDiagrams.pvPointsHE) {
        out.push_back({.id = static_cast<int>(out.size()),
                       .x = point.vol,
                       .y = point.pres,
                       .series = ui::localizedText(l10n::L10n::actualCycleSeries)});
    }
    // The reference ids start at the number of actual points: after 200 of them (ids 0 to 199) the
    // first reference point gets id 200.
    const std::vector<ChartsPagePoint> reference = referenceCyclePoints(p, r.thermodynamics.isentropicExponent, static_cast<int>(out.size()));
    out.insert(out.end(), reference.begin(), reference.end());
    return out;
}

// span::first requires a count no larger than the span, hence the clamp to the curve's own length.
std::vector<std::size_t> drawnLiftSamples(const std::vector<double>& lift, std::size_t sampleCount) {
    return charts::extremaKeepingSamples(std::span(lift).first(std::min(sampleCount, lift.size())), kLiftPointsPerValve);
}

std::vector<ChartsPagePoint> liftPoints(const analysis::AnalysisResult& r) {
    std::vector<ChartsPagePoint> out;
    appendLift(r.odeResult, QString::fromUtf8(kLiftSuctionSeries), out);
    appendLift(r.dischargeOdeResult, QString::fromUtf8(kLiftDischargeSeries), out);
    return out;
}

std::size_t rodLoadStride(std::size_t pointCount) { return charts::thinningStep(pointCount, kRodLoadPoints); }

std::vector<ChartsPagePoint> rodLoadPoints(const analysis::AnalysisResult& r) {
    std::vector<ChartsPagePoint> out;
    // By the stride rule, 720 points give a step of 12 and 60 drawn points, while 150 give a step
    // of 2 and 75 points.
    for (const analysis::RodLoadPoint& p : charts::thinned(r.rodLoad.points, rodLoadStride(r.rodLoad.points.size()))) {
        out.push_back({.id = static_cast<int>(out.size()), .x = p.thetaDeg, .y = p.fTotal / kNewtonsPerKN,
                       .series = QStringLiteral("Rod load")});
    }
    return out;
}

QString pvEmptyText() { return QStringLiteral("No P-V data — enter bore, stroke and clearance."); }

QString reportCrankAngleTitle(results::CrankZero zero) {
    return ui::toQString(l10n::englishText(results::crankAngleTitleKey(zero)));
}

ChartsPageCharts chartsPageCharts(const model::CompressorParams& params, const analysis::AnalysisResult& result) {
    ChartsPageCharts out;
    const std::vector<ChartsPagePoint> pv = pvPoints(params, result);
    const QString withheld = results::pvCycleWithheldText(result, params, analysis::QuantityPlace::HeadEnd);
    // The note is filled in even when the chart is drawn; a reason for withholding the cycle takes
    // precedence over the plain no-data text.
    out.pvNote = withheld.isEmpty() ? pvEmptyText() : withheld;
    if (!pv.empty() && withheld.isEmpty()) {
        // The stroke is chosen by comparing names, so this has to be the same localized text that
        // pvPoints gives the actual cycle. If the two differed, both cycles would be drawn dashed
        // orange.
        const auto stroke = [actual = ui::localizedText(l10n::L10n::actualCycleSeries)](const QString& name) {
            return name == actual ? solid(ColorRole::Blue, 1.5) : dashed(ColorRole::Orange, 1.0);
        };
        // The litre by its own key: withScreenUnits leaves a bare "L", a length in formulas, as it stands.
        const QString volumeTitle = QStringLiteral("Volume (") + ui::localizedText(l10n::L10n::litreUnit) + u')';
        // Breaking where x falls stays off here: a P-V cycle is a closed loop in which the volume
        // falls during half of the stroke, and each such step would cut the line.
        out.pv = charts::buildChart(chartRequest(seriesOf(pv, stroke), volumeTitle,
                                                 ui::withScreenUnits(QStringLiteral("Pressure (bar a)")), 140, true));
    }
    const auto liftStroke = [](const QString& name) {
        return name == QLatin1String(kLiftDischargeSeries) ? dashed(ColorRole::Orange, 1.5) : solid(ColorRole::Blue, 1.5);
    };
    // The lift axis counts from the head end's bottom dead centre and the rod load axis below from
    // its top dead centre. Both run from 0 to 360, yet the same x is not the same crank position
    // on the two charts.
    charts::ChartRequest lift = chartRequest(seriesOf(liftPoints(result), liftStroke, true),
                                             reportCrankAngleTitle(results::CrankZero::HeadEndBottomDeadCentre),
                                             ui::withScreenUnits(QStringLiteral("Lift (mm)")), 120, true);
    crankAngleAxis(lift);
    out.lift = charts::buildChart(lift);
    charts::ChartRequest rod =
        chartRequest(seriesOf(rodLoadPoints(result),
                              [](const QString&) { return solid(ColorRole::Blue, 1.5); }, true),
                     reportCrankAngleTitle(results::CrankZero::HeadEndTopDeadCentre), ui::withScreenUnits(QStringLiteral("Rod load (kN)")),
                     110, false);
    crankAngleAxis(rod);
    // The rod load is a single line, so it is kept out of the legend as well as having the legend
    // itself switched off.
    for (auto& s : rod.series) s.inLegend = false;
    // A faint line at zero load shows where the rod force changes sign, which is what load
    // reversal is about.
    charts::ChartRule zero;
    zero.orientation = charts::RuleOrientation::Horizontal;
    zero.value = 0.0;
    zero.stroke = solid(ColorRole::Secondary, 1.0);
    zero.stroke.opacity = 0.4;
    rod.rules.push_back(zero);
    out.rodLoad = charts::buildChart(rod);
    return out;
}

}  // namespace hlm::app::report
