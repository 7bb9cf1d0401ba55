#include "app/analysis/performance/PVDiagramModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "core/analysis/AnalysisResult.h"

namespace hlm::app::results {

using charts::ColorRole;
using ui::formatFixed;

namespace {

std::vector<PVPt> withSeries(const std::vector<analysis::PVPoint>& points, const char* series) {
    std::vector<PVPt> out;
    out.reserve(points.size());
    for (const analysis::PVPoint& p : points) out.push_back({p.vol, p.pres, QString::fromUtf8(series)});
    return out;
}

void append(std::vector<PVPt>& to, const std::vector<PVPt>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

std::vector<PVPt> pvReferenceCycleHE(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    std::vector<PVPt> points = withSeries(r.indicatorDiagrams.pvPointsHE, kActualHE);
    append(points, withSeries(analysis::IndicatorDiagram::headEndReference(p, r.thermodynamics.isentropicExponent), kReferenceHE));
    return points;
}

std::vector<PVPt> pvReferenceCycleCE(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    std::vector<PVPt> points = withSeries(r.indicatorDiagrams.pvPointsCE, kActualCE);
    append(points,
           withSeries(analysis::IndicatorDiagram::crankEndReference(p, r.flowResult, r.thermodynamics.isentropicExponent), kReferenceCE));
    return points;
}

ColorRole efficiencyColor(double efficiency, double good, double fair) {
    if (efficiency >= good) return ColorRole::Green;
    if (efficiency >= fair) return ColorRole::Orange;
    return ColorRole::Red;
}

charts::ChartDescription pvChart(const std::vector<PVPt>& points, ColorRole actualColor, const QString& actualName,
                                 const QString& referenceName) {
    using namespace charts;
    ChartRequest request;
    SeriesRequest actual;
    actual.name = actualName;
    actual.stroke.color = actualColor;
    actual.stroke.widthPt = 2.5;
    SeriesRequest reference;
    reference.name = referenceName;
    reference.stroke.color = ColorRole::Orange;
    reference.stroke.widthPt = 1.5;
    reference.stroke.dashPt = {5.0, 4.0};
    request.series = {actual, reference};
    for (const PVPt& p : points)
        request.series[p.series == actualName ? 0 : 1].points.push_back({p.vol, p.pres});
    request.x.title = QStringLiteral("Volume  [L]");
    request.y.title = QStringLiteral("Pressure  [bar a]");
    request.legendVisible = true;
    request.heightPt = 300;
    return buildChart(request);
}

PVDiagramModel pvDiagram(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const auto& flow = r.flowResult;
    // The exponents the engine computed the two works with.
    const double n = r.thermodynamics.compressionExponent;
    const double k = r.thermodynamics.isentropicExponent;
    const QString kJ = QStringLiteral("kJ");
    const QString kPa = QStringLiteral("kPa");
    const QString bar = QStringLiteral("bar");
    const QString percent = QStringLiteral("%");
    auto positive = [](int decimals, double v, const QString& unit) {
        return v > 0.0 ? formatFixed(decimals, v, unit) : ui::missingValue();
    };

    PVDiagramModel m;
    if (r.indicatorDiagrams.wIndicatedKJ > 0.0) {
        m.headEndWork = {
            {ui::sprintf("W_ind  (n=%.3f)", n), formatFixed(3, r.indicatorDiagrams.wIndicatedKJ, kJ), ColorRole::Blue},
            {ui::sprintf("W_isen  (k=%.4f, line p)", k), formatFixed(3, r.indicatorDiagrams.wIsentropicKJ, kJ), ColorRole::Orange},
            {QStringLiteral("W_isothermal"), positive(3, r.indicatorDiagrams.wIsothermalKJ, kJ), ColorRole::Purple},
            {QStringLiteral("η_indicated"), formatFixed(1, r.indicatorDiagrams.indicatedEfficiency * 100.0, percent),
             efficiencyColor(r.indicatorDiagrams.indicatedEfficiency, 0.97, 0.90)},
            {QStringLiteral("η_isothermal"),
             r.indicatorDiagrams.isothermalEfficiency > 0.0 ? formatFixed(1, r.indicatorDiagrams.isothermalEfficiency * 100.0, percent)
                                          : ui::missingValue(),
             efficiencyColor(r.indicatorDiagrams.isothermalEfficiency, 0.80, 0.70)},
        };
        m.headEndPressures.push_back({QStringLiteral("MEP  (HE)"), positive(1, r.indicatorDiagrams.meanEffPressKPaHE, kPa),
                                      ColorRole::Primary});
        if (r.indicatorDiagrams.meanEffPressKPaCE > 0.0)
            m.headEndPressures.push_back(
                {QStringLiteral("MEP  (CE)"), formatFixed(1, r.indicatorDiagrams.meanEffPressKPaCE, kPa), ColorRole::Primary});
        if (r.indicatorDiagrams.indicatedPowerKW > 0.0)
            m.headEndPressures.push_back(
                {QStringLiteral("P_ind  ×") + ui::integerText(std::max<std::int64_t>(p.nCylinders, 1)) +
                     QStringLiteral(" cyl"),
                 formatFixed(2, r.indicatorDiagrams.indicatedPowerKW, QStringLiteral("kW")), ColorRole::Blue});
        m.headEndPressures.push_back(
            {QStringLiteral("ΔP_suc valve"), formatFixed(3, flow.dPSucHE, bar), ColorRole::Secondary});
        m.headEndPressures.push_back(
            {QStringLiteral("ΔP_dis valve"), formatFixed(3, flow.dPDisHE, bar), ColorRole::Secondary});
    } else {
        m.headEndNote = !r.indicatorDiagrams.pvPointsCE.empty() || r.indicatorDiagrams.wIndicatedKJCE > 0.0
                            ? QStringLiteral("Head end is not active on this stage — only the crank end develops a "
                                             "cycle.")
                            : QStringLiteral("Enter bore, stroke and clearance to generate the P-V diagram.");
    }
    if (!r.indicatorDiagrams.pvPointsHE.empty())
        m.headEndChart = pvChart(pvReferenceCycleHE(r, p), ColorRole::Blue, QString::fromUtf8(kActualHE),
                                 QString::fromUtf8(kReferenceHE));

    if (r.indicatorDiagrams.wIndicatedKJCE > 0.0) {
        const double eta = r.indicatorDiagrams.wIndicatedKJCE > 0.001 ? r.indicatorDiagrams.wIsentropicKJCE / r.indicatorDiagrams.wIndicatedKJCE
                                                    : std::numeric_limits<double>::quiet_NaN();
        m.crankEndWork = {
            {ui::sprintf("W_ind CE  (n=%.3f)", n), formatFixed(3, r.indicatorDiagrams.wIndicatedKJCE, kJ), ColorRole::Teal},
            {ui::sprintf("W_isen CE  (k=%.4f, line p)", k), formatFixed(3, r.indicatorDiagrams.wIsentropicKJCE, kJ), ColorRole::Orange},
            {QStringLiteral("η_indicated CE"), formatFixed(1, eta * 100.0, percent), efficiencyColor(eta, 0.97, 0.90)},
            {QStringLiteral("MEP CE"), positive(1, r.indicatorDiagrams.meanEffPressKPaCE, kPa), ColorRole::Primary},
            {QStringLiteral("ΔP_suc CE"), formatFixed(3, flow.dPSucCE, bar), ColorRole::Secondary},
            {QStringLiteral("ΔP_dis CE"), formatFixed(3, flow.dPDisCE, bar), ColorRole::Secondary},
        };
    }
    if (!r.indicatorDiagrams.pvPointsCE.empty())
        m.crankEndChart = pvChart(pvReferenceCycleCE(r, p), ColorRole::Teal, QString::fromUtf8(kActualCE),
                                  QString::fromUtf8(kReferenceCE));
    return m;
}

}  // namespace hlm::app::results
