/*
 * Turns the solver runs of a stage into the texts and charts of the valve-dynamics tab. The runs
 * become point lists, where angles change from radians to degrees and resting steps drop out of
 * the phase portrait, and the point lists become chart requests. Summary figures, rated lifts and
 * open windows come from the shared catalogue of quantities instead, so they are not measured from
 * the drawn points. A point finds its curve and colour through its valve's localized name, so
 * points and charts must be made in the same language. The last function joins all of this into
 * one model.
 */
#include "app/analysis/dynamics/ODEDynamicsModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "app/charts/ChartBuilder.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "core/physics/RK4ODESolver.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;
using ui::localizedText;

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
//! A step is resting when its lift is at most this share of the largest lift…
constexpr double kRestingLiftShare = 0.01;
//! …and its speed at most this [m/s].
constexpr double kRestingSpeedMs = 0.05;

// The list must hold at least one size, since std::min of an empty list is undefined. Callers use
// the result as their loop bound.
std::size_t shortest(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }

// Written as a test for greater than zero so that NaN, which fails the comparison, comes out as 0
// just as a small negative lift does.
double notBelowZero(double v) { return v > 0.0 ? v : 0.0; }

QString suctionName() { return localizedText(L10n::suction); }
QString dischargeName() { return localizedText(L10n::discharge); }

//! The solver's line of a run; where its valve stays on its seat, the solver's name and the run's state in
//! place of the motion figures, which would read 0 as if measured.
QString logLine(const physics::ODEResult& run, double ratedLiftM) {
    const QString log = ui::toQString(run.logMessage);
    const analysis::ValveOpeningVerdict v = analysis::runOpeningVerdict(run, ratedLiftM);
    if (v.pass) return log;
    // The text is cut at the last space before the first equals sign, so the name of the first
    // figure goes too: in "RK4 n=5" the sign is at 5 and the space at 3, which leaves "RK4".
    // Without an equals sign, or without a space before it, the whole log stays.
    const qsizetype firstFigure = log.indexOf(u'=');
    const QString solver = firstFigure < 0 ? log : log.left(log.lastIndexOf(u' ', firstFigure));
    return solver + QStringLiteral(" — ") + ui::toQString(analysis::valveOpeningText(v, l10n::currentLanguage()));
}

// The localized name is the key: only a text equal to the current discharge name gives orange, and
// any other name falls back to blue.
ColorRole valveColor(const QString& valve) { return valve == dischargeName() ? ColorRole::Orange : ColorRole::Blue; }

//! The distinct valve names of a point list, in first-seen order.
template <typename Point>
std::vector<QString> valvesOf(const std::vector<Point>& points) {
    std::vector<QString> names;
    for (const Point& p : points)
        if (std::find(names.begin(), names.end(), p.valve) == names.end()) names.push_back(p.valve);
    return names;
}

charts::SeriesRequest line(const QString& name, ColorRole color, double widthPt, bool inLegend) {
    charts::SeriesRequest s;
    s.name = name;
    s.stroke = stroke(color, widthPt);
    s.inLegend = inLegend;
    s.nonFinite = charts::NonFinitePoints::Drop;
    return s;
}

ImpactPanel panel(const QString& prefix, L10n valveTitle, ColorRole color, std::vector<ode::IP> points,
                  double limitMs, const model::CompressorParams& stage) {
    ImpactPanel p;
    // The drawn impacts are the judged ones: a cage's outer-row factor is named in the title.
    const double cage = analysis::cageImpactFactor(stage);
    // The factor is only named here, not applied: the points arrive already judged by
    // makeImpactPoints(). A factor of 1.15 adds " × 1.15 " and the row's name, and a factor of 1
    // or less adds nothing.
    p.title = prefix + QStringLiteral(" ") + localizedText(valveTitle) + QStringLiteral(" — ") +
              localizedText(L10n::impactVelocity) +
              (cage > 1.0 ? ui::sprintf(" × %.2f ", cage) + localizedText(L10n::outerCageRow) : QString());
    p.color = color;
    // The list is moved into the panel first and the chart then reads it from there, since the
    // parameter may not be relied on after the move.
    p.points = std::move(points);
    p.chart = impactVelocityChart(p.points, color, limitMs);
    return p;
}

}  // namespace

std::size_t wrapIndex(const std::vector<double>& thetaRad) { return firstRevolutionLength(thetaRad); }

std::vector<ode::LP> liftPoints(const physics::ODEResult& run, const QString& valve) {
    const std::size_t n = shortest({run.theta.size(), run.lift.size()});
    const std::vector<double> theta(run.theta.begin(), run.theta.begin() + static_cast<std::ptrdiff_t>(n));
    // The angles are cut to the common length before the wrap is looked for, so its index never
    // lies past the points. With angles of 350°, 355° and 2° it is 2, and only the third point is
    // marked as tail.
    const std::size_t wrap = wrapIndex(theta);
    std::vector<ode::LP> points;
    points.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        points.push_back({theta[k] * kDegreesPerRadian, notBelowZero(run.lift[k]), valve, k >= wrap});
    return points;
}

std::vector<ode::PP> phasePoints(const physics::ODEResult& run, const QString& valve) {
    const std::size_t n = shortest({run.lift.size(), run.velocity.size()});
    double largest = 0.0;
    // Only finite lifts count, or one infinite sample would raise the threshold to infinity and
    // drop each slow step at whatever lift. For a valve that never lifts, the threshold stays 0
    // and its resting steps give no points.
    for (std::size_t k = 0; k < n; ++k)
        if (std::isfinite(run.lift[k])) largest = std::max(largest, run.lift[k]);
    const double threshold = kRestingLiftShare * largest;
    std::vector<ode::PP> points;
    points.reserve(n);
    const std::size_t impacts = std::min(n, run.impactTrace.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double l = run.lift[k];
        const double v = run.velocity[k];
        // Both conditions must hold for a step to be left out. With a largest lift of 2 mm the
        // threshold is 0.02 mm: a step at 0.01 mm and 0.02 m/s is resting, while one at 0.01 mm
        // and 0.3 m/s is still moving and stays. The test is negated as a whole, so a NaN speed
        // stays in the list and is dropped by the chart.
        if (!(l <= threshold && std::abs(v) <= kRestingSpeedMs)) points.push_back({notBelowZero(l), v, valve});
        // A positive mark on a sample off the seat is a guard contact within its step (a counted
        // rebound's sample sits at the seat).
        if (k < impacts && run.impactTrace[k] > 0.0 && l > 0.0) points.push_back({run.peakLiftMm, run.impactTrace[k], valve});
    }
    return points;
}

std::vector<ode::IP> makeImpactPoints(const physics::ODEResult& run, const QString& endLabel,
                                      const model::CompressorParams& stage) {
    // Either list may be shorter or empty; an empty impact trace gives no points, which
    // impactBlock() uses to leave out the crank end's row.
    const std::size_t n = shortest({run.theta.size(), run.impactTrace.size()});
    std::vector<ode::IP> points;
    points.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        points.push_back(
            {run.theta[k] * kDegreesPerRadian, analysis::governingImpactMs(run.impactTrace[k], stage), endLabel});
    return points;
}

std::vector<ode::RP> convergencePoints(const std::vector<double>& residualsPct) {
    std::vector<ode::RP> points;
    points.reserve(residualsPct.size());
    // The cap is applied before the narrowing, which keeps the cast within the range of int for a
    // list of any length.
    for (std::size_t k = 0; k < residualsPct.size(); ++k)
        points.push_back({static_cast<int>(std::min<std::size_t>(k + 1, std::numeric_limits<int>::max())), residualsPct[k]});
    return points;
}

std::vector<std::vector<ImpactPanel>> impactBlock(const analysis::AnalysisResult& r,
                                                  const model::CompressorParams& stage) {
    const bool crankEndOnly = stage.heSuctionValves + stage.heDischargeValves < 1 &&
                              stage.ceSuctionValves + stage.ceDischargeValves >= 1;
    // With a crank-end run of its own, the main run is treated as the head end's, so the first row
    // is relabelled only without one. Valve counts of 0 and 0 at the head end, 1 and 1 at the
    // crank end and no separate run give "CE", purple and pink.
    const bool firstRowCrankEnd = !r.ceOdeResult && crankEndOnly;
    const QString prefix = firstRowCrankEnd ? QStringLiteral("CE") : QStringLiteral("HE");
    const ColorRole suctionColor = firstRowCrankEnd ? ColorRole::Purple : ColorRole::Blue;
    const ColorRole dischargeColor = firstRowCrankEnd ? ColorRole::Pink : ColorRole::Orange;
    const QString blank = QStringLiteral(" ");

    std::vector<std::vector<ImpactPanel>> rows;
    // The panels' titles name the end as the interface language does, as the boxes under them do.
    const QString end = localizedText(firstRowCrankEnd ? L10n::crankEndAbbr : L10n::headEndAbbr);
    rows.push_back({panel(end, L10n::suctionValve, suctionColor,
                          makeImpactPoints(r.odeResult, prefix + blank + suctionName(), stage), r.impactLimitMs, stage),
                    panel(end, L10n::dischargeValve, dischargeColor,
                          makeImpactPoints(r.dischargeOdeResult, prefix + blank + dischargeName(), stage), r.impactLimitMs,
                          stage)});

    const QString ce = QStringLiteral("CE");
    // A missing crank-end run counts as an empty trace, so one test below covers both cases. That
    // test must come before the lists are moved into their panels; one list with points is enough
    // to add both panels.
    std::vector<ode::IP> ceSuction =
        r.ceOdeResult ? makeImpactPoints(*r.ceOdeResult, ce + blank + suctionName(), stage) : std::vector<ode::IP>{};
    std::vector<ode::IP> ceDischarge =
        r.ceDisOdeResult ? makeImpactPoints(*r.ceDisOdeResult, ce + blank + dischargeName(), stage)
                         : std::vector<ode::IP>{};
    if (!ceSuction.empty() || !ceDischarge.empty())
        rows.push_back({panel(localizedText(L10n::crankEndAbbr), L10n::suctionValve, ColorRole::Purple, std::move(ceSuction),
                              r.impactLimitMs, stage),
                        panel(localizedText(L10n::crankEndAbbr), L10n::dischargeValve, ColorRole::Pink,
                              std::move(ceDischarge), r.impactLimitMs, stage)});
    return rows;
}

std::vector<SummaryLine> summaryLines(const analysis::AnalysisResult& r, const model::CompressorParams& stage,
                                      analysis::QuantityPlace position) {
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity({id, position}, r, stage); };
    const auto line = [](L10n label, const analysis::ShownQuantity& q) {
        return SummaryLine{localizedText(label) + QStringLiteral(": ") + ui::quantityTextWithUnit(q), ui::tagOf(q)};
    };
    // The seat and guard parts follow the larger of the two, from the same run.
    SummaryLine impact = line(L10n::impactVelocity, shown(QuantityId::RunImpactVelocity));
    const analysis::ShownQuantity seat = shown(QuantityId::RunSeatImpactVelocity);
    const analysis::ShownQuantity guard = shown(QuantityId::RunGuardImpactVelocity);
    // The two parts are added only together: with one missing, the line keeps the larger speed
    // alone. Their tags go with them, so that the line's tag list covers each number in its text.
    if (seat.value && guard.value) {
        impact.text += QStringLiteral("  (") + localizedText(L10n::impactAtSeat) + u' ' + ui::quantityText(seat) +
                       QStringLiteral(", ") + localizedText(L10n::impactAtGuard) + u' ' + ui::quantityText(guard) + u')';
        impact.quantities.push_back(seat.tag);
        impact.quantities.push_back(guard.tag);
    }
    std::vector<SummaryLine> lines{
        line(L10n::bounces, shown(QuantityId::RunBounceCount)),
        line(L10n::maxVelocity, shown(QuantityId::RunPeakVelocity)),
        impact,
        line(L10n::drivenShare, shown(QuantityId::RunOpenFraction)),
    };
    // A valve its drive finds still lifted has no opening of its own: the card says why its window is not drawn.
    const analysis::ShownQuantity lag = shown(QuantityId::ValveOpenLag);
    // A lag that has a value adds no line, so callers get four or five lines and must not rely on
    // a fixed count.
    if (analysis::withheldAsStillLifted(lag)) lines.push_back(line(L10n::timingOpeningLag, lag));
    return lines;
}

charts::ChartDescription liftChart(const std::vector<ode::LP>& points, const std::vector<RatedLiftRule>& ratedLifts,
                                   const std::vector<OpenWindow>& openWindows) {
    charts::ChartRequest request;
    // The percentage comes from the solver's guard factor: for 1.05 it is 100 × (1.05 − 1) = 5,
    // shown as "+5 %".
    const QString guardNote = localizedText(L10n::ratedLiftGuardAbove) + QStringLiteral(" +") +
                              ui::formatFixed(0, 100.0 * (physics::kGuardLiftFactor - 1.0)) + QStringLiteral(" %");
    for (const RatedLiftRule& rated : ratedLifts) {
        // One note says what the dashed lines are: two lifts a few tenths of a millimetre
        // apart would print it twice on top of itself.
        charts::ChartRule rule{.value = rated.liftMm,
                               .stroke = stroke(valveColor(rated.valve), 1.0),
                               .label = request.rules.empty() ? guardNote : QString()};
        rule.stroke.dashPt = {4, 3};
        request.rules.push_back(std::move(rule));
    }
    // These rules must follow the rated lifts: the guard note goes to a rated lift only while the
    // list is still empty, and it would be lost if a window's rules stood there first.
    for (const OpenWindow& window : openWindows) {
        for (const auto& [deg, mark] : {std::pair{window.openDeg, QStringLiteral("▸")},
                                        std::pair{window.closeDeg, QStringLiteral("◂")}}) {
            charts::ChartRule rule{.orientation = charts::RuleOrientation::Vertical,
                                   .value = deg,
                                   .stroke = stroke(valveColor(window.valve), 1.0),
                                   .label = mark};
            rule.stroke.dashPt = {1, 2};
            request.rules.push_back(std::move(rule));
        }
    }
    for (const QString& valve : valvesOf(points)) {
        // Each valve gives two curves of one name and colour, split at the wrap. As a single
        // curve, the step from 360° back to 0° would be drawn as a line across the chart. Only the
        // first stands in the legend, so the valve is named once.
        charts::SeriesRequest main = line(valve, valveColor(valve), 2.0, true);
        charts::SeriesRequest tail = line(valve, valveColor(valve), 2.0, false);
        for (const ode::LP& p : points)
            if (p.valve == valve) (p.tail ? tail : main).points.push_back({p.t, p.l});
        request.series.push_back(std::move(main));
        request.series.push_back(std::move(tail));
    }
    // Angles are reduced to one revolution; lift starts at the seat.
    request.x = crankAngleAxis(CrankZero::HeadEndBottomDeadCentre);
    request.y.title = localizedText(L10n::liftMM);
    request.y.padFraction = 0.0;
    request.legendVisible = true;
    request.heightPt = 200;
    return buildChart(request);
}

charts::ChartDescription phaseChart(const std::vector<ode::PP>& points) {
    charts::ChartRequest request;
    for (const QString& valve : valvesOf(points)) {
        // The angle is not an axis here, so its wrap needs no second curve. Points keep the order
        // of the run, with each guard contact right after its step's sample, which is what draws
        // the motion as a path.
        charts::SeriesRequest s = line(valve, valveColor(valve), 1.5, true);
        for (const ode::PP& p : points)
            if (p.valve == valve) s.points.push_back({p.l, p.v});
        request.series.push_back(std::move(s));
    }
    request.x.title = localizedText(L10n::liftMM);
    request.x.padFraction = 0.0;  // lift starts at the seat
    request.y.title = ui::withScreenUnits(QStringLiteral("v (m/s)"));
    request.legendVisible = true;
    request.heightPt = 200;
    return buildChart(request);
}

charts::ChartDescription convergenceChart(const std::vector<ode::RP>& points) {
    charts::SeriesRequest s = line(QStringLiteral("Res%"), ColorRole::Green, 1.5, false);
    s.pointsVisible = true;
    // A logarithmic axis has no place for 0, and NaN fails the test too. The iteration number
    // travels with the point, so a dropped one leaves its place empty: residuals of 5, 0 and 0.2
    // are drawn at iterations 1 and 3.
    for (const ode::RP& p : points)
        if (p.r > 0.0) s.points.push_back({static_cast<double>(p.i), p.r});
    charts::ChartRequest request;
    request.series = {s};
    request.y.kind = charts::AxisRequest::Kind::Log;
    request.heightPt = 120;
    return buildChart(request);
}

ODEDynamicsModel odeDynamics(const analysis::AnalysisResult& r, const model::CompressorParams& stage) {
    std::vector<ode::LP> lift = liftPoints(r.odeResult, suctionName());
    const std::vector<ode::LP> liftDis = liftPoints(r.dischargeOdeResult, dischargeName());
    lift.insert(lift.end(), liftDis.begin(), liftDis.end());
    std::vector<ode::PP> phase = phasePoints(r.odeResult, suctionName());
    const std::vector<ode::PP> phaseDis = phasePoints(r.dischargeOdeResult, dischargeName());
    phase.insert(phase.end(), phaseDis.begin(), phaseDis.end());

    // Each drawn valve's lift as the flow was worked at it, which the runs put their guard 5 % above.
    std::vector<RatedLiftRule> rated;
    // The runs are held by pointer so that their traces are not copied. A rule needs both a
    // catalogue lift and a recorded trace, so no dashed line appears for a valve without a curve.
    for (const auto& [valve, end, run] : {std::tuple{suctionName(), analysis::QuantityPlace::Suction, &r.odeResult},
                                          std::tuple{dischargeName(), analysis::QuantityPlace::Discharge, &r.dischargeOdeResult}}) {
        const analysis::ShownQuantity lift = analysis::shownQuantity({analysis::QuantityId::ValveLift, end}, r, stage);
        if (lift.value && !run->lift.empty()) rated.push_back({valve, *lift.value});
    }

    // Each drawn valve's open window, as the timing reads it; none where the valve does not open.
    std::vector<OpenWindow> windows;
    for (const auto& [valve, suction] : {std::pair{suctionName(), true}, std::pair{dischargeName(), false}}) {
        const analysis::QuantityPlace place = analysis::headRunPosition(stage, suction);
        const analysis::ShownQuantity opens = analysis::shownQuantity({analysis::QuantityId::ValveOpenAngle, place}, r, stage);
        const analysis::ShownQuantity closes = analysis::shownQuantity({analysis::QuantityId::ValveCloseAngle, place}, r, stage);
        // A window needs both its angles; one alone draws nothing.
        if (opens.value && closes.value) windows.push_back({valve, *opens.value, *closes.value});
    }

    // Where the drawn discharge is still off its seat as the drawn suction opens, the note says how long.
    QString liftNote = localizedText(L10n::liftChartTailNote) + u' ' + localizedText(L10n::openWindowRulesNote);
    // Either timing may be null, and then, or when there is no overlap, the note stays without its
    // warning. An overlap of 12.34° is shown as "12.3°".
    const analysis::ValveEndTiming* suctionTiming = analysis::valveTimingAt(r, stage, analysis::headRunPosition(stage, true));
    const analysis::ValveEndTiming* dischargeTiming = analysis::valveTimingAt(r, stage, analysis::headRunPosition(stage, false));
    if (suctionTiming != nullptr && dischargeTiming != nullptr)
        if (const std::optional<double> overlap =
                analysis::dischargeLiftedPastSuctionOpeningDeg(*suctionTiming, *dischargeTiming))
            liftNote += QStringLiteral(" ⚠ ") + localizedText(L10n::dischargeLiftedAtSuctionOpening) +
                        QStringLiteral(": ") + ui::formatFixed(1, *overlap) + QStringLiteral("°.");

    // The main runs are the crank end's on a stage with no head-end valves, and are named so.
    const bool headEnd = analysis::headRunPosition(stage, true) == analysis::QuantityPlace::HeadEndSuction;
    // C++20 requires designated initializers to follow the order of declaration, so a new member
    // must be named here at its place in the struct. The convergence note is not named and starts
    // empty.
    ODEDynamicsModel m{
        .liftTitle = localizedText(L10n::valveLiftODE),
        .liftChart = liftChart(lift, rated, windows),
        .liftNote = liftNote,
        .phaseTitle = localizedText(L10n::phasePortrait),
        .phaseChart = phaseChart(phase),
        .impactRows = impactBlock(r, stage),
        // The summary cards are of the head-end runs: on a cylinder with both ends they say so.
        .suctionTitle = localizedText(L10n::suctionValve) + ui::cylinderEndSuffix(stage, analysis::headRunPosition(stage, true)),
        .suctionLines = summaryLines(r, stage, analysis::headRunPosition(stage, true)),
        .dischargeTitle =
            localizedText(L10n::dischargeValve) + ui::cylinderEndSuffix(stage, analysis::headRunPosition(stage, false)),
        .dischargeLines = summaryLines(r, stage, analysis::headRunPosition(stage, false)),
        .convergenceTitle = localizedText(L10n::couplingConvergence),
        .convergenceChart = convergenceChart(convergencePoints(r.flowResult.residuals)),
        .logLines = {logLine(r.odeResult, stage.liftM()), logLine(r.dischargeOdeResult, stage.dischargeLiftM())},
        .timing = timingMapSection(r, stage),
        .cd = effectiveCdSection(r, stage),
        .portVelocity = portVelocitySection(r, stage),
        .headEndForces = forceBalanceSection(localizedText(headEnd ? L10n::headEndLabel : L10n::crankEndLabel), r, stage,
                                             analysis::headRunPosition(stage, true),
                                             analysis::headRunPosition(stage, false)),
        .crankEndForces = std::nullopt,
        .pressureDrop = valvePressureDropSection(r, stage),
    };
    if (r.flowResult.residuals.empty()) m.convergenceNote = localizedText(L10n::couplingResidualsNotRecorded);
    // When the main runs are the crank end's, the first force section already carries the
    // crank-end label and positions, so a second one would repeat it.
    if (headEnd)
        m.crankEndForces = forceBalanceSection(localizedText(L10n::crankEndLabel), r, stage, analysis::QuantityPlace::CrankEndSuction,
                                               analysis::QuantityPlace::CrankEndDischarge);
    return m;
}

}  // namespace hlm::app::results
