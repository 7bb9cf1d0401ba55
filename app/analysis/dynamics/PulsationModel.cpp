/*
 * Builds the model of the pulsation tab: cards and harmonics of the one-dimensional pipe
 * calculation, an optional API 618 severity group, and one pressure chart for each pipe.
 * pulsationTab() fills the model from top to bottom, calling severityGroup() when there is data
 * and pressureSeries() for a chart whose factor is available. Figures come mostly from the
 * catalogue through shownQuantity(), which either gives a value or withholds it. Where a deciding
 * figure is withheld, its text replaces the verdict or the curve.
 */
#include "app/analysis/dynamics/PulsationModel.h"

#include <cmath>

#include "app/analysis/dynamics/ImpactVelocityChartModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

namespace {


// The group hangs on one figure, the pulsation ratio. It supplies the verdict and the colour of
// the margin card, and when it is withheld its own text stands where the verdict would be, in the
// neutral colour.
PulsationSeverityGroup severityGroup(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    const analysis::PulsationSeverityResult& s = r.pulsationSeverity;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, r, p); };
    // The verdict of the catalogue's ratio: none where the ratio is withheld (no gas driven into the pipe).
    const analysis::ShownQuantity ratio = shown(QuantityId::Api618Pulsation);
    const bool compliant = ratio.value && ratio.risk == analysis::Risk::Pass;
    const bool exceeded = ratio.value && ratio.risk == analysis::Risk::Fail;
    const analysis::ShownQuantity limit = shown(QuantityId::Api618PulsationLimit);
    // Density and speed of sound need a place as well as an id, since the gas differs between the
    // two sides; the suction side is used, in keeping with the suction pressure quoted in the
    // limit line.
    const analysis::ShownQuantity density = analysis::shownQuantity({QuantityId::GasDensity, analysis::QuantityPlace::Suction}, r, p);
    const analysis::ShownQuantity soundSpeed = analysis::shownQuantity({QuantityId::SoundSpeed, analysis::QuantityPlace::Suction}, r, p);
    // Not const, unlike the other figures, because the margin has no verdict of its own: its
    // colour is set afterwards from the ratio's risk and stays as it was if the ratio is withheld.
    MetricCardData margin = quantityCard(QStringLiteral("API 618 margin"), shown(QuantityId::Api618PulsationMargin));
    if (ratio.value) margin.color = ui::verdictColor(exceeded ? analysis::Risk::Fail : analysis::Risk::Pass);
    // The two text lines merge several figures into one string, so their tags are returned beside
    // them; a figure added to a line needs its tag added to the matching list.
    return {
        .cards = {{
            quantityCard(QStringLiteral("f_exc"), shown(QuantityId::RunningFrequency)),
            quantityCard(QStringLiteral("v_mean (pipe)"), shown(QuantityId::PipeGasVelocity)),
            quantityCard(QStringLiteral("Strouhal Sr"), shown(QuantityId::StrouhalNumber)),
            quantityCard(QStringLiteral("ΔP_pulse (p-p)"), shown(QuantityId::PulsationPressure)),
            quantityCard(QStringLiteral("Pulsation ratio"), ratio),
            margin,
        }},
        .limitLine = QStringLiteral("Limit ") + ui::quantityTextWithUnit(limit) + QStringLiteral(" (API 618 @ ") +
                     formatFixed(1, s.pSucBar) + ui::spacedUnit("bar") + QStringLiteral(")"),
        .limitLineQuantities = ui::tagOf(limit),
        .gasLine = QStringLiteral("ρ = ") + ui::quantityTextWithUnit(density) + QStringLiteral("   c real gas = ") +
                   ui::quantityTextWithUnit(soundSpeed),
        .gasLineQuantities = {density.tag, soundSpeed.tag},
        .verdict = !ratio.value ? ui::quantityText(ratio)
                   : compliant  ? QStringLiteral("✓ Compliant")
                                : QStringLiteral("❗ Exceeds limit"),
        .verdictColor = !ratio.value ? ColorRole::Secondary : compliant ? ColorRole::Green : ColorRole::Red,
    };
}

// An empty pressure list gives a series with a name and stroke but no points. The dash pattern is
// taken by value so that it can be moved into the stroke.
charts::SeriesRequest pressureSeries(const QString& name, const std::vector<double>& pressures, ColorRole color,
                                     std::vector<double> dash) {
    charts::SeriesRequest series;
    series.name = name;
    series.stroke.color = color;
    series.stroke.widthPt = 1.5;
    series.stroke.dashPt = std::move(dash);
    for (const PressureSample& s : pressureOverRevolution(pressures))
        series.points.push_back({s.angleDeg, s.pressureBar});
    return series;
}

}  // namespace

QString eulerWaveSpeedLabel() { return ui::localizedText(l10n::L10n::eulerWaveSpeedLabel); }

// Spreads the samples evenly over one turn and leaves out the end point, which would repeat the
// start: four samples fall at 0, 90, 180 and 270 degrees. An empty list is harmless, since the
// loop holding the division by n does not run.
std::vector<PressureSample> pressureOverRevolution(const std::vector<double>& pressuresBar) {
    std::vector<PressureSample> samples;
    samples.reserve(pressuresBar.size());
    const double n = static_cast<double>(pressuresBar.size());
    // The index is cast to double before the division. With whole numbers i / n would be 0 for
    // every sample and the whole curve would collapse onto 0 degrees.
    for (std::size_t i = 0; i < pressuresBar.size(); ++i)
        samples.push_back({static_cast<double>(i) / n * 360.0, pressuresBar[i]});
    return samples;
}

PulsationModel pulsationTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const auto& euler = r.eulerResult;
    PulsationModel m;
    m.eulerTitle = localizedText(L10n::euler1DPulsation);
    // The parameter is auto because the cards pass a bare id while the harmonics pass a tag with a
    // place, and shownQuantity() is called with either.
    const auto shown = [&](auto quantity) { return analysis::shownQuantity(quantity, r, p); };
    m.eulerCards = {{
        // The 1-D model's own wave speed and pulsation factors: they carry no verdict, the
        // API 618 pulsation is judged below on the real-gas speed of sound.
        quantityCard(eulerWaveSpeedLabel(), shown(analysis::QuantityId::EulerWaveSpeed)),
        quantityCard(QStringLiteral("Pulsation factor (suc.)"), shown(analysis::QuantityId::PulsationFactor)),
        quantityCard(QStringLiteral("Pulsation factor (dis.)"), shown(analysis::QuantityId::DischargePulsationFactor)),
    }};
    for (const auto& h : euler.harmonicRisks) {
        // The comparison is exact, including the capital letter. Any other risk text is coloured
        // green, so a new level in the calculation needs a case here.
        const bool high = h.risk == "High";
        const analysis::ShownQuantity f =
            shown(analysis::QuantityTag{analysis::QuantityId::HarmonicFrequency, analysis::harmonicPlace(h.n)});
        m.harmonics.push_back({ui::integerText(h.n) + QStringLiteral("× = ") + ui::quantityTextWithUnit(f),
                               ui::toQString(h.risk), high ? ColorRole::Red : ColorRole::Green, ui::tagOf(f)});
    }
    // Without data m.severity keeps its default state.
    if (r.pulsationSeverity.hasData()) m.severity = severityGroup(r, p);
    m.chartTitle = localizedText(L10n::pressureAtValveFace);
    const auto pipeChart = [](charts::SeriesRequest series) {
        charts::ChartRequest chart;
        chart.series = {std::move(series)};
        // The one-dimensional model's own phase of the piston's sine: no dead centre of the valve runs.
        chart.x = crankAngleAxis(CrankZero::HeadEndBottomDeadCentre);
        chart.x.title = QStringLiteral("θ°");
        chart.y.title = ui::withScreenUnits(QStringLiteral("P (bar)"));
        chart.legendVisible = true;
        chart.heightPt = 150;
        return charts::buildChart(chart);
    };
    // Each pipe's pressure is its pulsation factor's wave: where that factor is not computed (no gas
    // driven through the valves) no line is drawn, and the chart says why.
    const auto pipe = [&](std::size_t i, analysis::QuantityId factorId, L10n name, const std::vector<double>& pressures,
                          ColorRole color, std::vector<double> dash) {
        // The index is the slot in chartWithheld and must equal the chart's position in m.charts
        // below, or the reason would be shown for the wrong pipe. A withheld factor still yields a
        // chart, with a named series and no points, so both slots are filled and the legend names
        // the pipe.
        const analysis::ShownQuantity factor = shown(factorId);
        if (!factor.value) {
            m.chartWithheld[i] = localizedText(name) + QStringLiteral(": ") + ui::quantityText(factor);
            charts::SeriesRequest none;
            none.name = localizedText(name);
            return pipeChart(std::move(none));
        }
        return pipeChart(pressureSeries(localizedText(name), pressures, color, std::move(dash)));
    };
    // Suction is slot 0 and discharge slot 1. The discharge line also gets a dash pattern, 6 on
    // and 3 off, so the two differ by more than colour.
    m.charts = {pipe(0, analysis::QuantityId::PulsationFactor, L10n::suction, euler.timeSeriesP, ColorRole::Blue, {}),
                pipe(1, analysis::QuantityId::DischargePulsationFactor, L10n::discharge, euler.timeSeriesPDis,
                     ColorRole::Orange, {6, 3})};
    return m;
}

}  // namespace hlm::app::results
