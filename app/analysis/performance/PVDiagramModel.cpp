/*
 * Builds the P-V tab's content as plain data from an analysis result and the stage parameters.
 * pvDiagram treats the two cylinder ends separately: the indicated work decides whether an end
 * gets cards, while its computed points decide whether it gets a chart or a note. For a chart, the
 * computed points and the core's reference cycle are joined into one list tagged by series name,
 * which pvChart splits again into two styled lines. The card values come from the quantity
 * catalogue; the raw result fields serve mainly as conditions for what appears.
 */
#include "app/analysis/performance/PVDiagramModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

namespace {

// Tags each point with its series name, the key by which pvChart later tells the computed cycle
// from the reference.
std::vector<PVPt> withSeries(const std::vector<analysis::PVPoint>& points, const char* series) {
    std::vector<PVPt> out;
    out.reserve(points.size());
    for (const analysis::PVPoint& p : points) out.push_back({p.vol, p.pres, QString::fromUtf8(series)});
    return out;
}

// The two vectors must be different objects: inserting a vector's own range into itself is
// undefined.
void append(std::vector<PVPt>& to, const std::vector<PVPt>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

// With no computed points the list still holds the reference cycle, so a non-empty return does not
// show that the end has a cycle. pvDiagram therefore tests pvPointsHE itself before it asks for a
// chart.
std::vector<PVPt> pvReferenceCycleHE(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    std::vector<PVPt> points = withSeries(r.indicatorDiagrams.pvPointsHE, kActualHE);
    append(points, withSeries(analysis::IndicatorDiagram::headEndReference(p, r.thermodynamics.isentropicExponent), kReferenceHE));
    return points;
}

// Unlike the head end's, this reference also needs the flow result, because its pressures are
// moved by the crank-end valve drops.
std::vector<PVPt> pvReferenceCycleCE(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    std::vector<PVPt> points = withSeries(r.indicatorDiagrams.pvPointsCE, kActualCE);
    append(points,
           withSeries(analysis::IndicatorDiagram::crankEndReference(p, r.flowResult, r.thermodynamics.isentropicExponent), kReferenceCE));
    return points;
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
    // The list copies both requests, so names and strokes must be set before this line. The loop
    // below relies on the order: index 0 is the computed cycle, index 1 the reference.
    request.series = {actual, reference};
    // Points are sorted by exact name, and whatever does not match actualName lands in the
    // reference line. With actualName "Actual CE (n)", a point tagged "Actual (n)" would be drawn
    // dashed, so callers must pass the same constant the points were tagged with. The incoming
    // order is kept within each series: a cycle passes the same volume at different pressures, and
    // sorting by volume would mix its strokes.
    for (const PVPt& p : points)
        request.series[p.series == actualName ? 0 : 1].points.push_back({p.vol, p.pres});
    // The litre alone, not through withScreenUnits: a bare "L" there is a length in formulas ("c/4L").
    request.x.title = QStringLiteral("Volume  [") + ui::localizedText(L10n::litreUnit) + u']';
    request.y.title = ui::withScreenUnits(QStringLiteral("Pressure  [bar a]"));
    request.legendVisible = true;
    request.heightPt = 300;
    return buildChart(request);
}

QString pvCycleWithheldText(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                            analysis::QuantityPlace end) {
    const analysis::ShownQuantity work = analysis::shownQuantity({analysis::QuantityId::IndicatedWork, end}, r, p);
    // Just the no-gas case gives a text. Work that is missing for another reason returns an empty
    // string, which pvDiagram reads as leave to draw the chart.
    return analysis::withheldForNoGas(work) ? ui::quantityText(work) : QString();
}

PVDiagramModel pvDiagram(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // The indicated work takes the entered path exponent, or the isentropic exponent k the Performance table shows.
    const QString n = p.hasPolytropicPath() ? QStringLiteral("entered n") : QStringLiteral("n = k");
    // The cycle's own drawn-in gas, not the flow model's of the capacity and the adiabatic power.
    const QString cycleGas = ui::localizedText(L10n::pvCycleGasNote);
    // The ends named as the interface language names them, as the isentropic work's labels beside them do.
    const QString he = ui::localizedText(L10n::headEndAbbr);
    const QString ce = ui::localizedText(L10n::crankEndAbbr);
    // A catalogued figure with its unit, why it has none where no gas passes (the diagram is drawn as
    // if the valves opened), else "—"; coloured by its verdict where `judged` and shown.
    const auto card = [&](QString label, QuantityId id, QuantityPlace place, ColorRole color, bool judged = false) {
        const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, r, p);
        const bool saysWhy = q.value || analysis::withheldForNoGas(q);
        // The verdict's colour replaces the given one only where a judged figure has a value. A
        // judged value without a risk is coloured as Risk::Fail, so a missing grade is not shown
        // as a good one; a judged figure without a value keeps the colour passed in.
        return PVCard{std::move(label), saysWhy ? ui::quantityTextWithUnit(q) : ui::missingValue(),
                      judged && q.value ? riskColor(q.risk.value_or(analysis::Risk::Fail)) : color, {q.tag}};
    };

    PVDiagramModel m;
    // Zero, negative and NaN work all fail this test and lead to the note. Passing it does not
    // promise printed values: the catalogue can still withhold a figure, and its card then shows
    // the reason.
    if (r.indicatorDiagrams.wIndicatedKJ > 0.0) {
        m.headEndWork = {
            card(QStringLiteral("W_ind  (") + n + QStringLiteral("; ") + cycleGas + u')', QuantityId::IndicatedWork, QuantityPlace::HeadEnd,
                 ColorRole::Blue),
            // The drawn-in gas of this cycle between the line pressures; the Performance table's adiabatic
            // power of the end works with the flow model's η_v and exponent instead.
            card(ui::localizedText(L10n::isentropicWorkHELabel), QuantityId::IsentropicWork, QuantityPlace::HeadEnd,
                 ColorRole::Orange),
            card(QStringLiteral("W_isothermal"), QuantityId::IsothermalWork, QuantityPlace::Stage, ColorRole::Purple),
            card(QStringLiteral("η_indicated"), QuantityId::IndicatedEfficiency, QuantityPlace::Stage, ColorRole::Red, true),
            card(QStringLiteral("η_isothermal"), QuantityId::IsothermalEfficiency, QuantityPlace::Stage, ColorRole::Red,
                 true),
        };
        m.headEndPressures.push_back(
            card(QStringLiteral("MEP  (") + he + u')', QuantityId::MeanEffectivePressure, QuantityPlace::HeadEnd, ColorRole::Primary));
        // The crank end's mean pressure joins this row for comparison and appears again among the
        // crank end's own cards. The row therefore varies in length: three cards at least, six
        // when the crank end's pressure and the indicated power are both positive.
        if (r.indicatorDiagrams.meanEffPressKPaCE > 0.0)
            m.headEndPressures.push_back(card(QStringLiteral("MEP  (") + ce + u')', QuantityId::MeanEffectivePressure,
                                              QuantityPlace::CrankEnd, ColorRole::Primary));
        if (r.indicatorDiagrams.indicatedPowerKW > 0.0) {
            // The cylinder count goes into the label alone; the power shown is the catalogue's and
            // is not multiplied here. A count of 0 is written as ×1. The explicit template
            // argument lets std::max compare the count with the literal 1 whatever integer type it
            // has.
            m.headEndPressures.push_back(card(QStringLiteral("P_ind  ×") +
                                                  ui::integerText(std::max<std::int64_t>(p.nCylinders, 1)) +
                                                  QStringLiteral(" cyl  (") + cycleGas + u')',
                                              QuantityId::IndicatedPower, QuantityPlace::Stage, ColorRole::Blue));
            // Beside the cycle's power, how much of the loss model's valve loss the cycle loses.
            m.headEndPressures.push_back(card(ui::localizedText(L10n::cycleValveLossLabel) + u' ' +
                                                  ui::localizedText(L10n::lossModel) + u')',
                                              QuantityId::CycleValveLossShare, QuantityPlace::Stage, ColorRole::Secondary));
        }
        m.headEndPressures.push_back(card(QStringLiteral("ΔP_suc valve"), QuantityId::ValvePressureDrop,
                                          QuantityPlace::HeadEndSuction, ColorRole::Secondary));
        m.headEndPressures.push_back(card(QStringLiteral("ΔP_dis valve"), QuantityId::ValvePressureDrop,
                                          QuantityPlace::HeadEndDischarge, ColorRole::Secondary));
    } else {
        // Points or work at the crank end show that the stage does have a cycle, so the note names
        // the inactive head end. With neither, it asks for the geometry instead.
        m.headEndNote = !r.indicatorDiagrams.pvPointsCE.empty() || r.indicatorDiagrams.wIndicatedKJCE > 0.0
                            ? QStringLiteral("Head end is not active on this stage — only the crank end develops a "
                                             "cycle.")
                            : QStringLiteral("Enter bore, stroke and clearance to generate the P-V diagram.");
    }
    // The note has to be set before the chart's condition below, which reads it. Together the two
    // tests give an end with points exactly one of note and chart, and an end without points
    // neither.
    if (!r.indicatorDiagrams.pvPointsHE.empty())
        m.headEndChartNote = pvCycleWithheldText(r, p, QuantityPlace::HeadEnd);
    if (!r.indicatorDiagrams.pvPointsHE.empty() && m.headEndChartNote.isEmpty())
        m.headEndChart = pvChart(pvReferenceCycleHE(r, p), ColorRole::Blue, QString::fromUtf8(kActualHE),
                                 QString::fromUtf8(kReferenceHE));

    // No note is set when this fails: the empty list itself tells the tab to leave the crank end's
    // cards out.
    if (r.indicatorDiagrams.wIndicatedKJCE > 0.0) {
        // The efficiency is asked for at the Stage place because its quantity already names the
        // crank end; the other cards pick the end through their place.
        m.crankEndWork = {
            card(QStringLiteral("W_ind ") + ce + QStringLiteral("  (") + n + QStringLiteral("; ") + cycleGas + u')', QuantityId::IndicatedWork, QuantityPlace::CrankEnd,
                 ColorRole::Teal),
            card(ui::localizedText(L10n::isentropicWorkCELabel), QuantityId::IsentropicWork, QuantityPlace::CrankEnd,
                 ColorRole::Orange),
            card(QStringLiteral("η_indicated ") + ce, QuantityId::CrankEndIndicatedEfficiency, QuantityPlace::Stage,
                 ColorRole::Red, true),
            card(QStringLiteral("MEP ") + ce, QuantityId::MeanEffectivePressure, QuantityPlace::CrankEnd, ColorRole::Primary),
            card(QStringLiteral("ΔP_suc ") + ce, QuantityId::ValvePressureDrop, QuantityPlace::CrankEndSuction,
                 ColorRole::Secondary),
            card(QStringLiteral("ΔP_dis ") + ce, QuantityId::ValvePressureDrop, QuantityPlace::CrankEndDischarge,
                 ColorRole::Secondary),
        };
    }
    if (!r.indicatorDiagrams.pvPointsCE.empty())
        m.crankEndChartNote = pvCycleWithheldText(r, p, QuantityPlace::CrankEnd);
    // Tested apart from the work above, so a crank end with points but no positive work still gets
    // its diagram.
    if (!r.indicatorDiagrams.pvPointsCE.empty() && m.crankEndChartNote.isEmpty())
        m.crankEndChart = pvChart(pvReferenceCycleCE(r, p), ColorRole::Teal, QString::fromUtf8(kActualCE),
                                  QString::fromUtf8(kReferenceCE));
    return m;
}

}  // namespace hlm::app::results
