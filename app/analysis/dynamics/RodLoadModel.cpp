/*
 * Turns a finished analysis result into the plain data of the rod-load tab, without touching a
 * widget. rodLoadTab is the entry point: it fills the joint group if the result holds one, then
 * the stage's group, then the severity group if the stage's load reverses. rodLoadSummary and
 * rodLoadSeverity build the cards from catalogued quantities, while the curves are read straight
 * from the rod-load points, thinned and scaled to kN. The functions keep no state between calls
 * and only read the result and the parameters.
 */
#include "app/analysis/dynamics/RodLoadModel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "app/analysis/dynamics/ImpactVelocityChartModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/RodLoadAnalysis.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

namespace {

constexpr double kNewtonsPerKN = 1000.0;
//! Points the total curve and the gas and inertia curves keep, about.
constexpr std::size_t kCoarsePoints = 45;
constexpr std::size_t kFinePoints = 180;

//! The reversal angle card of a rod load summary.
MetricCardData reversalAngleCard(const analysis::ShownQuantity& angle) {
    // Built by hand rather than with quantityCard, so that the text is the one reversalAngleText
    // gives, degree sign included, and matches the angle in the severity line.
    return {QString::fromUtf8(kReversalAngleLabel), reversalAngleText(angle), {}, charts::ColorRole::Primary, ui::tagOf(angle)};
}

// Total leaves the switch and shares the return after it, so a value outside the enumerators also
// reads as the total.
double valueOf(const analysis::RodLoadPoint& p, RodLoadValue value) {
    switch (value) {
        case RodLoadValue::Gas: return p.fGas;
        case RodLoadValue::Inertia: return p.fInertia;
        case RodLoadValue::Total: break;
    }
    return p.fTotal;
}

// The curve keeps far fewer points than the result, so its top can lie slightly under the true
// peak. The cards take their peaks from the catalogue, not from these points.
charts::ChartDescription totalChart(const analysis::RodLoadResult& r, ColorRole color) {
    return rodLoadChart(charts::thinned(r.points, coarseRodLoadStep(r.points.size())), RodLoadValue::Total, color, 2.0,
                        160, ui::withScreenUnits(QStringLiteral("Rod load (kN)")));
}

// The height of 110 is under rodLoadChart's limit of 120, so these charts get three ticks on the
// load axis where the total chart, at 160, gets five.
charts::ChartDescription partChart(const analysis::RodLoadResult& r, RodLoadValue value, ColorRole color) {
    // 110 pt: under that the crank-angle title and the tick labels take more of
    // the height than a chart gives its axis, and both are cut to "...".
    return rodLoadChart(charts::thinned(r.points, fineRodLoadStep(r.points.size())), value, color, 1.5, 110,
                        ui::unitText(QStringLiteral("kN")));
}

}  // namespace

// There are three outcomes: a value with its degree sign, the missing-value mark when the angle is
// Absent, and for any other reason the catalogue's own text, which takes no degree sign.
QString reversalAngleText(const analysis::ShownQuantity& angle) {
    if (angle.value) return ui::quantityText(angle) + QStringLiteral("°");
    return angle.notComputed == analysis::NotComputed::Absent ? ui::missingValue() : ui::quantityText(angle);
}

// The step is a whole number, so the kept count only comes near the target: 720 points give step
// 16 and leave 45, but 89 points give step 1 and all stay.
std::size_t coarseRodLoadStep(std::size_t n) { return charts::thinningStep(n, kCoarsePoints); }
std::size_t fineRodLoadStep(std::size_t n) { return charts::thinningStep(n, kFinePoints); }

// Expects forces in newtons and draws them in the order given. The title names both the axis and
// the series, as the legend is off. An empty vector is allowed and gives a series without points.
charts::ChartDescription rodLoadChart(const std::vector<analysis::RodLoadPoint>& points, RodLoadValue value,
                                      ColorRole color, double widthPt, int heightPt, const QString& yTitle) {
    charts::SeriesRequest line;
    line.name = yTitle;
    line.stroke.color = color;
    line.stroke.widthPt = widthPt;
    line.inLegend = false;
    line.points.reserve(points.size());
    // A load of 12500 N at 90° becomes the point (90, 12.5).
    for (const analysis::RodLoadPoint& p : points) line.points.push_back({p.thetaDeg, valueOf(p, value) / kNewtonsPerKN});
    charts::ChartRequest request;
    request.series = {std::move(line)};
    const bool shortChart = heightPt < 120;
    request.x = crankAngleAxis(CrankZero::HeadEndTopDeadCentre);
    request.y.title = yTitle;
    request.y.tickCount = shortChart ? 3 : 5;
    request.heightPt = heightPt;
    // The load changes sign where the curve crosses this rule, which makes a reversal visible.
    if (!points.empty()) {
        charts::ChartRule zero;
        zero.value = 0.0;
        zero.stroke.color = ColorRole::Secondary;
        zero.stroke.opacity = 0.4;
        zero.stroke.widthPt = 1.0;
        request.rules.push_back(zero);
    }
    return charts::buildChart(request);
}

QString passOrReview(bool pass) { return localizedText(pass ? L10n::pass : L10n::review); }

// The order of the tests matters: a load that passes also reverses, so testing hasReversal first
// would call a passing load weak.
QString reversalVerdictText(const analysis::RodLoadResult& r) {
    if (r.api618Pass) return localizedText(L10n::reversal);
    if (r.hasReversal) return localizedText(L10n::weakReversalVerdict);
    return localizedText(L10n::noReversal);
}

// The cards appear in the order listed here. With Joint scope the caller must first make sure that
// the result holds a joint rod load, as rodLoadTab does, because it is dereferenced without a
// test.
std::vector<MetricCardData> rodLoadSummary(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                           RodLoadScope scope) {
    using analysis::QuantityId;
    const bool joint = scope == RodLoadScope::Joint;
    const analysis::RodLoadResult& r = joint ? *result.jointRodLoad : result.rodLoad;
    // The checklist's rod-reversal row fails on the same flag.
    const charts::ColorRole reversalColor = ui::verdictColor(r.api618Pass ? analysis::Risk::Pass : analysis::Risk::Fail);
    // The same figures of the other load, each under an id of its own.
    const auto shown = [&](QuantityId stageId, QuantityId jointId) {
        // Both ids of a pair must name the same figure, since the label beside them serves either
        // scope.
        return analysis::shownQuantity(joint ? jointId : stageId, result, params);
    };
    // The reversal card and the API 618 card share one colour from one flag, so a weak reversal is
    // coloured as a failure just like a missing one.
    return {
        quantityCard(localizedText(L10n::maxTension), shown(QuantityId::RodLoadMaxTension, QuantityId::JointRodLoadMaxTension)),
        quantityCard(localizedText(L10n::maxCompression),
                     shown(QuantityId::RodLoadMaxCompression, QuantityId::JointRodLoadMaxCompression)),
        // The sum of the two peaks is the load's range, no load the rod carries at any one angle.
        quantityCard(localizedText(L10n::rodLoadRange), shown(QuantityId::RodLoadTotal, QuantityId::JointRodLoadTotal)),
        {localizedText(L10n::loadReversal), reversalVerdictText(r), {}, reversalColor},
        reversalAngleCard(shown(QuantityId::RodReversalAngle, QuantityId::JointRodReversalAngle)),
        quantityCard(localizedText(L10n::compressionShare),
                     shown(QuantityId::RodLoadCompressionShare, QuantityId::JointRodLoadCompressionShare)),
        {QStringLiteral("API 618 §3.9"), passOrReview(r.api618Pass), {}, reversalColor},
    };
}

// The verdict line follows the flag in rodReversal, whereas the summary cards follow api618Pass of
// the rod load they show.
RodLoadSeverity rodLoadSeverity(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, r, p); };
    const bool pass = r.rodReversal.api618ReversalPass;
    const analysis::ShownQuantity angle = shown(QuantityId::RodReversalAngle);
    const analysis::ShownQuantity gas = shown(QuantityId::RodGasForceAtReversal);
    const analysis::ShownQuantity inertia = shown(QuantityId::RodInertiaForceAtReversal);
    const analysis::ShownQuantity severityFigure = shown(QuantityId::ReversalSeverity);
    MetricCardData severity = quantityCard(QStringLiteral("Severity  (peak/combined)"), severityFigure);
    // Short of the minimum is a caution, in the orange of the verdict line below.
    severity.color = ui::verdictColor(severityFigure.risk);
    MetricCardData margin = quantityCard(QStringLiteral("API 618 min  (") + formatFixed(0, analysis::kApi618MinReversalPct) +
                                             QStringLiteral(" %)"),
                                         shown(QuantityId::ReversalMargin));
    margin.color = severity.color;  // the margin is the severity's distance to its minimum
    // The members must be named in the order RodLoadSeverity declares them, or this does not
    // compile. The tags follow the order of the figures in the line: gas, inertia, angle.
    return {
        .cards = {
            reversalAngleCard(angle),
            quantityCard(QStringLiteral("Reversal duration"), shown(QuantityId::ReversalDuration)),
            quantityCard(QStringLiteral("Peak reversed load"), shown(QuantityId::RodPeakReversedLoad)),
            severity,
            margin,
            quantityCard(QStringLiteral("ΔP at reversal"), shown(QuantityId::ReversalPressureDrop)),
        },
        .reversalLine = QStringLiteral("F_gas=") + ui::quantityTextWithUnit(gas) + QStringLiteral("  F_inertia=") +
                        ui::quantityTextWithUnit(inertia) + QStringLiteral("  at θ=") + reversalAngleText(angle),
        .reversalLineQuantities = {gas.tag, inertia.tag, angle.tag},
        .verdict = pass ? QStringLiteral("✓ Adequate reversal") : QStringLiteral("⚠ Below 3 % min"),
        .verdictColor = pass ? ColorRole::Green : ColorRole::Orange,
    };
}

// The flag passed to ventedChamber picks the end: true for the head end, false for the crank end.
// Two notes are joined with a full stop, and none gives an empty string, for which the tab adds no
// note.
QString ventedChamberNote(const model::CompressorParams& p) {
    QStringList notes;
    if (analysis::ventedChamber(p, true)) notes << localizedText(L10n::rodLoadVentedHeadEnd);
    if (analysis::ventedChamber(p, false)) notes << localizedText(L10n::rodLoadVentedCrankEnd);
    return notes.join(QStringLiteral(". "));
}

RodLoadModel rodLoadTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    RodLoadModel m;
    // The joint group leaves gasChart and inertiaChart unset, which is how the tab knows to draw
    // its total curve alone.
    if (r.jointRodLoad) {
        RodLoadSection joint;
        joint.title = QStringLiteral("⚙︎ Joint Rod Load (Tandem Cylinder — HE+CE)");
        joint.note = QStringLiteral(
            "This stage shares a cylinder. Rod load is calculated jointly from both ends' pressure diagrams.");
        joint.cards = rodLoadSummary(r, p, RodLoadScope::Joint);
        joint.totalCaption = QStringLiteral("Total rod load (HE−CE net)");
        joint.totalChart = totalChart(*r.jointRodLoad, ColorRole::Teal);
        m.joint = std::move(joint);
    }
    // Beside a joint group the title says that this load is the crank end's only, so that the two
    // groups are not confused.
    m.stage.title = r.jointRodLoad ? QStringLiteral("Per-Stage Rod Load (CE end only)") : localizedText(L10n::rodLoad);
    m.stage.note = ventedChamberNote(p);
    m.stage.cards = rodLoadSummary(r, p, RodLoadScope::Stage);
    m.stage.totalCaption = localizedText(L10n::rodLoadTotal);
    m.stage.totalChart = totalChart(r.rodLoad, ColorRole::Blue);
    // Blue, orange and purple are repeated in the legend and captions of RodLoadTab.cpp, so a
    // colour changed here has to change there too.
    m.stage.gasChart = partChart(r.rodLoad, RodLoadValue::Gas, ColorRole::Orange);
    m.stage.inertiaChart = partChart(r.rodLoad, RodLoadValue::Inertia, ColorRole::Purple);
    // Only the stage's own load counts: a joint load that reverses while the stage's does not
    // brings no severity group.
    if (r.rodLoad.hasReversal)
        m.severity = rodLoadSeverity(r, p);
    return m;
}

}  // namespace hlm::app::results
