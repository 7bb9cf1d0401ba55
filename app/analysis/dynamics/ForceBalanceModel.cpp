/*
 * Builds the drive-against-spring section of one cylinder end from its suction and discharge
 * valve-motion runs. forceBalanceSection judges first whether each valve opens, then passes the
 * outcome to makeForceSeries, so the judging has to come before the points. The points travel as
 * one flat list tagged with the curve names; the section splits that list by name into chart
 * series, and forceAxis bounds the same list. The cards take a path of their own through the
 * quantity catalogue and do not depend on the thinned points.
 */
#include "app/analysis/dynamics/ForceBalanceModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/analysis/dynamics/ImpactVelocityChartModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/Language.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

//! Points per curve above which the run is thinned by a whole step.
constexpr std::size_t kPointsPerCurve = 720;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// An empty gas force fails even when the angles are empty too, so a run that passes has at least
// one angle. The spring list is not tested here; appendPairs guards it by index.
bool hasCurves(const physics::ODEResult& r) { return !r.gasForce.empty() && r.gasForce.size() == r.theta.size(); }

// Appends one run's points, gas before spring at each kept angle. The step must be at least 1, or
// the loop would not advance.
void appendPairs(std::vector<ode::FP>& to, const physics::ODEResult& r, std::size_t step, const char* gas,
                 const char* spring, const std::optional<SeatedRun>& seated) {
    if (seated && !seated->forces) return;
    // Each run ends at its own first revolution, while the step is the suction run's: with step 2
    // a discharge revolution of 1000 angles gives 500 points per curve.
    const std::size_t n = firstRevolutionLength(r.theta);
    for (std::size_t i = 0; i < n; i += step) {
        const double t = r.theta[i] * kDegreesPerRadian;
        // The seated forces are constants, repeated at each kept angle so that they draw as level
        // lines over the same angles as a moving valve's curves.
        if (seated) {
            to.push_back({t, seated->forces->driveN, QString::fromUtf8(gas)});
            to.push_back({t, seated->forces->springN, QString::fromUtf8(spring)});
            continue;
        }
        to.push_back({t, r.gasForce[i], QString::fromUtf8(gas)});
        if (i < r.springForce.size()) to.push_back({t, r.springForce[i], QString::fromUtf8(spring)});
    }
}

}  // namespace

// The result is a count, used as an exclusive end: angles 0, 3, 6, 1 give 3. Equal neighbours do
// not end the revolution, and a list that never falls back, an empty one included, returns its
// full size.
std::size_t firstRevolutionLength(const std::vector<double>& thetaRad) {
    for (std::size_t i = 1; i < thetaRad.size(); ++i)
        if (thetaRad[i] < thetaRad[i - 1]) return i;
    return thetaRad.size();
}

std::vector<ode::FP> makeForceSeries(const physics::ODEResult& suction, const physics::ODEResult* discharge,
                                     const SeatedDrives& seated) {
    if (!hasCurves(suction)) return {};
    const std::size_t n = firstRevolutionLength(suction.theta);
    // Whole-number division: 1439 angles give step 1 and keep all 1439, 1440 give step 2 and keep
    // 720. Below 720 the quotient would be 0, hence the fallback to 1.
    const std::size_t step = n >= kPointsPerCurve ? n / kPointsPerCurve : 1;
    std::vector<ode::FP> points;
    // Room for four curves at the nominal count; only a hint, as the list grows when the thinning
    // keeps more.
    points.reserve(4 * kPointsPerCurve);
    appendPairs(points, suction, step, kGasSuc, kSpringSuc, seated.suction);
    if (discharge && hasCurves(*discharge))
        appendPairs(points, *discharge, step, kGasDis, kSpringDis, seated.discharge);
    return points;
}

// The margin widens the axis on either side of zero: forces from -100 to 1000 give -115 to 1150,
// forces from 200 to 1000 give 170 to 1150. An extreme of exactly 0 gets no margin.
charts::AxisRange forceAxis(const std::vector<ode::FP>& points) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const ode::FP& p : points) {
        // One infinite force would stretch the axis without bound; the chart drops such points as
        // well.
        if (!std::isfinite(p.f)) continue;
        lo = std::min(lo, p.f);
        hi = std::max(hi, p.f);
    }
    // The bounds start reversed, so they are still reversed only when no finite force was met.
    if (lo > hi) return {0.0, 0.0};
    return {lo < 0.0 ? lo * 1.15 : lo * 0.85, hi < 0.0 ? hi * 0.85 : hi * 1.15};
}

std::vector<ForceCard> forceCards(const analysis::AnalysisResult& result, const model::CompressorParams& stage,
                                  analysis::QuantityPlace suction, analysis::QuantityPlace discharge) {
    using analysis::QuantityId;
    // "Suc  " and "Dis  ", two blanks after the end's name.
    const QString suc = ui::localizedText(l10n::L10n::sucAbbr) + QStringLiteral("  ");
    const QString dis = ui::localizedText(l10n::L10n::disAbbr) + QStringLiteral("  ");
    // Builds a card from one catalogue quantity. The ratio gets its unit only when it has a value,
    // so a withheld ratio shows its text alone.
    const auto card = [&](const QString& label, QuantityId id, analysis::QuantityPlace position) {
        const analysis::ShownQuantity q = analysis::shownQuantity({id, position}, result, stage);
        // A ratio reads "1.23×", a force "123.4 N".
        const QString value = id == QuantityId::DriveSpringForceRatio
                                  ? ui::quantityText(q) + (q.value ? ui::quantityUnit(id) : QString())
                                  : ui::quantityTextWithUnit(q);
        return ForceCard{label, value, ColorRole::Primary, ui::tagOf(q)};
    };
    std::vector<ForceCard> cards = {
        card(suc + ui::localizedText(l10n::L10n::peakDriveForceLabel), QuantityId::PeakDriveForce, suction),
        card(suc + ui::localizedText(l10n::L10n::peakSpringForceLabel), QuantityId::PeakSpringForce, suction),
        card(suc + QStringLiteral("F_drive/F_spr"), QuantityId::DriveSpringForceRatio, suction),
    };
    if (analysis::valveRunAt(result, stage, discharge) != nullptr) {
        cards.push_back(card(dis + ui::localizedText(l10n::L10n::peakDriveForceLabel), QuantityId::PeakDriveForce, discharge));
        cards.push_back(card(dis + QStringLiteral("F_drive/F_spr"), QuantityId::DriveSpringForceRatio, discharge));
    }
    return cards;
}

// The curves are kept out of the chart's own legend, so these colours and the 0.5 of the discharge
// spring repeat the strokes in forceBalanceSection; change both together.
std::vector<ForceLegendEntry> forceLegend() {
    return {
        {ColorRole::Blue, 1.0, ui::localizedText(l10n::L10n::driveForceSucLegend)},
        {ColorRole::Green, 1.0, ui::localizedText(l10n::L10n::springForceSucLegend)},
        {ColorRole::Orange, 1.0, ui::localizedText(l10n::L10n::driveForceDisLegend)},
        {ColorRole::Green, 0.5, ui::localizedText(l10n::L10n::springForceDisLegend)},
    };
}

std::optional<ForceBalanceSection> forceBalanceSection(const QString& endLabel, const analysis::AnalysisResult& result,
                                                       const model::CompressorParams& stage,
                                                       analysis::QuantityPlace suctionPosition,
                                                       analysis::QuantityPlace dischargePosition) {
    const physics::ODEResult* suction = analysis::valveRunAt(result, stage, suctionPosition);
    // Only the suction run decides whether there is a section. A discharge run with broken lists
    // is still judged and can add a note, but makeForceSeries leaves its curves out.
    if (suction == nullptr || !hasCurves(*suction)) return std::nullopt;
    const physics::ODEResult* discharge = analysis::valveRunAt(result, stage, dischargePosition);
    // A valve held on its seat has no gas force in its run (the force model's area closes with the
    // lift): the forces drawn are the two that judged it shut, and the section says so.
    SeatedDrives seated;
    std::vector<QString> stateNotes;
    // Gives nothing for a missing run or a valve that opens, so that the run's own forces are
    // drawn. Otherwise it also adds the reason to stateNotes, which is why the suction is judged
    // first: its note then leads.
    const auto judge = [&](const physics::ODEResult* run, double ratedLiftM,
                           const char* name) -> std::optional<SeatedRun> {
        if (run == nullptr) return std::nullopt;
        const analysis::ValveOpeningVerdict v = analysis::runOpeningVerdict(*run, ratedLiftM);
        if (v.pass) return std::nullopt;
        stateNotes.push_back(QString::fromUtf8(name) + QStringLiteral(": ") +
                             ui::toQString(analysis::valveOpeningText(v, l10n::currentLanguage())));
        // A ring channel's line drop, worked at the discharge temperature a shut valve withholds, is not drawn.
        if (v.cylinderDrive && v.preloadN > v.liftablePreloadN)
            return SeatedRun{SeatedForces{.driveN = v.liftablePreloadN, .springN = v.preloadN}};
        // An empty SeatedRun is not the same as nullopt: it makes appendPairs draw nothing, where
        // nullopt draws the run.
        return SeatedRun{};
    };
    seated.suction = judge(suction, stage.liftM(), kGasSuc);
    seated.discharge = judge(discharge, stage.dischargeLiftM(), kGasDis);
    // A run left undrawn leaves its curves out; its note says why.
    const std::vector<ode::FP> points = makeForceSeries(*suction, discharge, seated);

    using namespace charts;
    struct Curve {
        const char* name;
        Stroke stroke;
    };
    // The names must be the constants makeForceSeries tags its points with, since they are the key
    // for sorting the points into series.
    const Curve curves[] = {
        {kGasSuc, stroke(ColorRole::Blue, 1.5)},
        {kSpringSuc, stroke(ColorRole::Green, 1.5, 1.0, {5.0, 3.0})},
        {kGasDis, stroke(ColorRole::Orange, 1.2)},
        {kSpringDis, stroke(ColorRole::Green, 1.2, 0.5, {5.0, 3.0})},
    };
    ChartRequest request;
    for (const Curve& c : curves) {
        SeriesRequest s;
        s.name = QString::fromUtf8(c.name);
        s.stroke = c.stroke;
        s.inLegend = false;
        s.nonFinite = NonFinitePoints::Drop;
        // A curve without matching points still goes into the request, as an empty series.
        for (const ode::FP& p : points)
            if (p.series == s.name) s.points.push_back({p.t, p.f});
        request.series.push_back(std::move(s));
    }
    request.rules = {zeroRule()};
    request.x = crankAngleAxis(CrankZero::HeadEndBottomDeadCentre);
    request.y.title = ui::unitText(QStringLiteral("N"));
    request.y.kind = AxisRequest::Kind::Fixed;
    request.y.fixed = forceAxis(points);
    request.heightPt = 200;

    return ForceBalanceSection{
        .title = ui::localizedText(l10n::L10n::forceBalanceTitle) + QStringLiteral("  •  ") + endLabel + QStringLiteral(")"),
        .chart = buildChart(request),
        .stateNotes = std::move(stateNotes),
        .cards = forceCards(result, stage, suctionPosition, dischargePosition),
    };
}

}  // namespace hlm::app::results
