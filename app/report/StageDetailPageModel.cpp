#include "app/report/StageDetailPageModel.h"

#include "app/analysis/frame/HealthCardModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#include "app/analysis/frame/HealthCardModel.h"
#include "app/report/ChartsPageModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/ShownQuantities.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using charts::ColorRole;
using l10n::L10n;
using ui::integerText;
using ui::localizedText;
using ui::sprintf;

namespace {

constexpr double kMmPerM = 1000.0;
constexpr double kGasVelocityCapMPerMin = 99999.0;  // the flow computation's "no usable value"

QString verdict(bool pass) { return pass ? QStringLiteral("Pass ✓") : QStringLiteral("FAIL ✗"); }


void appendLiftPoints(const physics::ODEResult& ode, const QString& valve, int& nextId,
                      std::vector<StageLiftPoint>& points) {
    // Every sample, as the Charts page reads them: the run goes on past 360° into
    // the next turn, where the suction valve closes and bounces.
    const std::size_t n = std::min(ode.theta.size(), ode.lift.size());
    if (n < 2) return;  // one sample makes no line
    for (const std::size_t i : drawnLiftSamples(ode.lift, n))
        points.push_back({nextId++, ode.theta[i] * 180.0 / std::numbers::pi, ode.lift[i], valve});
}

}  // namespace

QString stageDetailTitle(std::int64_t stageNumber, std::int64_t totalStages) {
    return localizedText(L10n::stageN) + QStringLiteral(" ") + integerText(stageNumber) + QStringLiteral(" of ") +
           integerText(totalStages) + QStringLiteral(" — Detail");
}

analysis::ShownTags stageSummaryQuantities() {
    using analysis::QuantityId;
    return {{QuantityId::ValveLossTotal},
            {QuantityId::ShaftPower},
            {QuantityId::Capacity},
            {QuantityId::VolumetricEfficiency, analysis::QuantityPlace::HeadEnd},
            {QuantityId::VolumetricEfficiency, analysis::QuantityPlace::CrankEnd}};
}

QString stageSummaryLine(const analysis::StageResult& s) {
    // Each figure as the catalogue reads the chain's stage; "n/a" for the efficiency of an end without valves.
    // The line is written in symbols in every language; its units are the interface language's ("кВт").
    const auto figure = [&](const analysis::QuantityTag& tag) {
        const analysis::ShownQuantity q = analysis::chainStageQuantity(tag, s);
        if (q.notComputed == analysis::NotComputed::DoesNotApply) return QStringLiteral("n/a");
        if (!q.value) return ui::quantityText(q);
        const QString unit = ui::quantityUnit(tag.id);
        return ui::quantityText(q) + (unit.isEmpty() || unit == QStringLiteral("%") ? unit : u' ' + unit);
    };
    const analysis::ShownTags tags = stageSummaryQuantities();
    // Each figure named by its model as the screens name it, after the figures: the loss on the loss
    // model's area, the adiabatic power and the capacity of the flow model's gas at line p_suc.
    return QStringLiteral("Σ loss ") + figure(tags[0]) + QStringLiteral("  ·  W_ad ") + figure(tags[1]) +
           QStringLiteral("  ·  Cap ") + figure(tags[2]) + QStringLiteral("  ·  VE HE ") + figure(tags[3]) +
           QStringLiteral("  ·  VE CE ") + figure(tags[4]) + QStringLiteral("  (Σ loss: ") + ui::lossModelNote(s.params) +
           QStringLiteral("; W_ad, Cap: ") + localizedText(L10n::flowModelGasNote) + u')';
}

std::array<ReportSection, 3> stageDataColumns(const analysis::StageResult& s) {
    const model::CompressorParams& p = s.params;
    // The suction state is the one the stage before handed on (stage 1's as entered): none where
    // the stage was not computed.
    const analysis::ShownQuantity suctionP = analysis::chainStageQuantity({analysis::QuantityId::SuctionPressure}, s);
    const analysis::ShownQuantity suctionT = analysis::chainStageQuantity({analysis::QuantityId::SuctionTemperature}, s);
    ReportSection conditions{upperHeading(localizedText(L10n::operatingConditions)),
                             {{localizedText(L10n::sucP), reportQuantityText(suctionP, ui::spacedUnit("bar a")),
                               ui::tagOf(suctionP)},
                              {localizedText(L10n::disP), reportFigureText(p.pDisGauge, 4, "bar a")},
                              tagged(QStringLiteral("PR"), analysis::chainStageQuantity({analysis::QuantityId::PressureRatio}, s)),
                              {localizedText(L10n::sucT), reportQuantityText(suctionT, QStringLiteral(" °C")),
                               ui::tagOf(suctionT)},
                              tagged(QStringLiteral("Dis. T"),
                                     analysis::chainStageQuantity({analysis::QuantityId::DischargeTemperature}, s)),
                              {localizedText(L10n::rpm), sprintf("%.0f", p.rpm)},
                              {localizedText(L10n::bore), reportFigureText(p.boreDiameter * kMmPerM, 0, "mm")},
                              {localizedText(L10n::stroke), reportFigureText(p.stroke * kMmPerM, 0, "mm")}}};
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto chain = [&s](QuantityId id, QuantityPlace place = QuantityPlace::Stage) {
        return analysis::chainStageQuantity({id, place}, s);
    };
    ReportSection gas{upperHeading(localizedText(L10n::gasProperties)),
                      {tagged(localizedText(L10n::zFactor), chain(QuantityId::SuctionZ)),
                       tagged(localizedText(L10n::density), chain(QuantityId::GasDensity, QuantityPlace::Suction)),
                       tagged(localizedText(L10n::cpCvReal), chain(QuantityId::HeatCapacityRatio)),
                       tagged(QStringLiteral("MW"), chain(QuantityId::GasMolarMass, QuantityPlace::Suction)),
                       tagged(QStringLiteral("Z-factor dis"), chain(QuantityId::DischargeZ)),
                       tagged(QStringLiteral("Density dis"), chain(QuantityId::GasDensity, QuantityPlace::Discharge))}};
    // The values follow the units their labels name: N/mm and g. Each end its own valve size and lift:
    // the discharge valves may be smaller and lift less than the suction valves.
    // The lift is entered: a stage the chain did not compute prints it as entered, a computed one as the
    // catalogue judges it against the durability limit.
    const auto lift = [&s, &p](analysis::QuantityPlace end) -> ReportRowText {
        const bool suction = end == analysis::QuantityPlace::Suction;
        const QString label = localizedText(suction ? L10n::sucLift : L10n::disLift);
        if (!s.isComputed())
            return {label, reportFigureText((suction ? p.liftM() : p.dischargeLiftM()) * kMmPerM, 2, "mm")};
        return tagged(label, analysis::chainStageQuantity({analysis::QuantityId::ValveLift, end}, s));
    };
    ReportSection valve{upperHeading(localizedText(L10n::valveConfiguration)),
                        {{localizedText(L10n::valveType), ui::toQString(model::localizedName(p.valveType))},
                         {localizedText(L10n::sucValveOD), reportFigureText(p.valveOD * kMmPerM, 0, "mm")},
                         {localizedText(L10n::disValveOD), reportFigureText(p.dischargeValveOD * kMmPerM, 0, "mm")},
                         {localizedText(L10n::suctionValves), reportEndCountsText(p.heSuctionValves, p.ceSuctionValves)},
                         {localizedText(L10n::dischargeValves), reportEndCountsText(p.heDischargeValves, p.ceDischargeValves)},
                         lift(analysis::QuantityPlace::Suction),
                         lift(analysis::QuantityPlace::Discharge),
                         {localizedText(L10n::stiffnessLabel), reportFigureText(p.springK / 1000.0, 2, "N/mm")},
                         {elementMassLabel(std::array{p.valveType}), reportFigureText(p.ringMass * 1000.0, 1, "g")}}};
    return {std::move(conditions), std::move(gas), std::move(valve)};
}

std::array<std::vector<ReportRowText>, 2> dynamicsBlocks(const analysis::StageResult& s) {
    // The stage's runs as the catalogue reads them: the head-end valves, and the
    // flutter risk behind the flutter sub-score, judged by the one flutter rule.
    const analysis::QuantityPlace suction = analysis::headRunPosition(s.params, true);
    // A run's figure names its valve: the stage's own velocity and bounce verdicts take the
    // largest of all runs, which may be another valve's.
    const QString where = QStringLiteral("  (") + ui::valvePositionName(suction) + u')';
    const auto run = [&](const QString& label, analysis::QuantityId id) {
        return tagged(label + where, analysis::chainStageQuantity({id, suction}, s));
    };
    using analysis::QuantityId;
    return {std::vector<ReportRowText>{run(localizedText(L10n::bounces), QuantityId::RunBounceCount),
                                       run(localizedText(L10n::drivenShare), QuantityId::RunOpenFraction),
                                       run(localizedText(L10n::maxVelocity), QuantityId::RunPeakVelocity)},
            std::vector<ReportRowText>{
                run(localizedText(L10n::optBounceRisk), QuantityId::RunBounceRisk),
                tagged(localizedText(L10n::flutterRisk), analysis::chainStageQuantity({QuantityId::FlutterRisk}, s)),
                run(QStringLiteral("Composite idx"), QuantityId::RunCompositeIndex)}};
}

QStringList stagePerformanceHeader() {
    return {localizedText(L10n::parameter), localizedText(L10n::heSuc), localizedText(L10n::heDis),
            localizedText(L10n::ceSuc),     localizedText(L10n::ceDis), QStringLiteral("Unit")};
}

std::vector<GridRow> stagePerformanceRows(const analysis::StageResult& s) {
    using analysis::QuantityId;
    using P = analysis::QuantityPlace;
    // Each cell at its column's valve position as the catalogue reads the chain's stage; "—" where the
    // position has no valves or the flow computation gave no usable velocity.
    const auto row = [&](QString label, QuantityId id) {
        QStringList values;
        for (const P position : {P::HeadEndSuction, P::HeadEndDischarge, P::CrankEndSuction, P::CrankEndDischarge}) {
            const analysis::ShownQuantity q = analysis::chainStageQuantity({id, position}, s);
            const bool capped = id == QuantityId::SimulatedGasVelocity && q.value && *q.value >= kGasVelocityCapMPerMin;
            values << (q.notComputed == analysis::NotComputed::DoesNotApply || capped ? ui::missingValue()
                                                                                     : ui::quantityText(q));
        }
        values << ui::quantityUnit(id);
        return GridRow{std::move(label), std::move(values), id};
    };
    return {row(ui::withScreenUnits(QStringLiteral("Valve loss (kW)  (")) + ui::lossModelNote(s.params) + u')', QuantityId::ValveLossPower),
            row(lossModelPressureDropLabel(), QuantityId::ValvePressureDrop),
            // The flow model's mean velocity through each valve, not the API 618 reference velocity the checks judge.
            row(localizedText(L10n::simGasVelocityNotApi618), QuantityId::SimulatedGasVelocity)};
}

namespace {

ReportColor verdictReportColor(const std::optional<analysis::Risk>& risk) {
    return risk == analysis::Risk::Pass ? ReportColor::Green : risk == analysis::Risk::Caution ? ReportColor::Orange : ReportColor::Red;
}

}  // namespace

SubScoreBar subScoreBar(QString label, analysis::QuantityId id, const analysis::ShownQuantity& q,
                        const std::optional<analysis::ShownQuantity>& judged) {
    if (const std::optional<analysis::ShownQuantity> worse = results::worseJudgedFigure(q, judged))
        return SubScoreBar{std::move(label), 0.0, verdictReportColor(worse->risk), ui::quantityTextWithUnit(*worse),
                           false, {worse->tag}};
    if (!q.value) return SubScoreBar{std::move(label), 0.0, ReportColor::Gray, ui::quantityText(q), false, {{id}}};
    return SubScoreBar{std::move(label), *q.value, verdictReportColor(q.risk), ui::quantityText(q) + QStringLiteral("/20"),
                       true, {{id}}};
}

namespace {

//! The six bars, each sub-score as `shown` reads it.
std::array<SubScoreBar, 6> subScoreBars(const std::function<analysis::ShownQuantity(analysis::QuantityId)>& shown) {
    const auto bar = [&](QString label, analysis::QuantityId id) { return subScoreBar(std::move(label), id, shown(id)); };
    using analysis::QuantityId;
    return {bar(QStringLiteral("Gas vel."), QuantityId::HealthVelocityScore),
            bar(localizedText(L10n::valveLoss), QuantityId::HealthLossScore),
            bar(localizedText(L10n::bounces), QuantityId::HealthBounceScore),
            bar(localizedText(L10n::optFlutterRisk), QuantityId::HealthFlutterScore),
            bar(QStringLiteral("Impact"), QuantityId::HealthImpactScore),
            bar(QStringLiteral("Sealing"), QuantityId::HealthSealingScore)};
}

}  // namespace

std::array<SubScoreBar, 6> stageSubScoreBars(const model::HealthScore& h) {
    return subScoreBars([&h](analysis::QuantityId id) { return analysis::shownHealthQuantity(id, h); });
}

std::array<SubScoreBar, 6> stageSubScoreBars(const analysis::StageResult& stage) {
    return subScoreBars([&stage](analysis::QuantityId id) { return analysis::chainStageQuantity({id}, stage); });
}

QString frenkelMHeading(bool poppetFamily) {
    return poppetFamily ? QStringLiteral("FRENKEL M  (ring criterion — informational for poppet)")
                        : QStringLiteral("FRENKEL M  (eq. VI.20 / Tbl VII.7)");
}

std::vector<FrenkelLine> frenkelMLines(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // A poppet's M is a ring criterion: the catalogue gives it without a verdict, shown for information.
    std::vector<FrenkelLine> lines;
    // The limit is the catalogue's own quantity, at its decimals, as the criteria table prints it.
    const analysis::ShownQuantity limit = analysis::shownQuantity({analysis::QuantityId::FrenkelMachLimit}, result, params);
    for (const auto& [end, place] : {std::pair{"Suction", analysis::QuantityPlace::Suction},
                                     std::pair{"Discharge", analysis::QuantityPlace::Discharge}}) {
        const analysis::ShownQuantity m = analysis::shownQuantity({analysis::QuantityId::FrenkelMach, place}, result, params);
        if (analysis::withheldForNoGas(m)) {
            lines.push_back({QString::fromUtf8(end), QStringLiteral("M: ") + ui::quantityText(m), false, ui::tagOf(m)});
            continue;
        }
        if (!(m.value.value_or(0.0) > 0.0)) continue;
        if (!m.risk) {
            lines.push_back({QString::fromUtf8(end), QStringLiteral("M=") + ui::quantityText(m) + QStringLiteral("  (info)"),
                             true, ui::tagOf(m)});
            continue;
        }
        const bool pass = m.risk != analysis::Risk::Fail;
        lines.push_back({QString::fromUtf8(end),
                         QStringLiteral("M=") + ui::quantityText(m) + QStringLiteral("  lim=") + ui::quantityText(limit) +
                             QStringLiteral("  ") + verdict(pass),
                         pass, {m.tag, limit.tag}});
    }
    return lines;
}

std::vector<FrenkelLine> liftDurabilityLines(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const physics::FlowResult& f = result.flowResult;
    std::vector<FrenkelLine> lines;
    if (!(f.liftDurMaxMm > 0.0)) return lines;
    // The largest lift is the catalogue's own quantity, as the criteria table judges the lift against it.
    const analysis::ShownQuantity limit =
        analysis::shownQuantity({analysis::QuantityId::LiftDurabilityLimit}, result, params);
    for (const auto& [end, place] : {std::pair{"Suction", analysis::QuantityPlace::Suction},
                                     std::pair{"Discharge", analysis::QuantityPlace::Discharge}}) {
        const analysis::ShownQuantity lift = analysis::shownQuantity({analysis::QuantityId::ValveLift, place}, result, params);
        const bool pass = lift.risk != analysis::Risk::Fail;
        lines.push_back({QString::fromUtf8(end),
                         QStringLiteral("h=") + ui::quantityText(lift) + ui::spacedUnit("mm") + QStringLiteral("  max=") +
                             ui::quantityText(limit) + ui::spacedUnit("mm") + QStringLiteral("  ") + verdict(pass),
                         pass, {lift.tag, limit.tag}});
    }
    return lines;
}

std::vector<FrenkelLine> frenkelPhiLines(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    std::vector<FrenkelLine> lines;
    for (const auto& [end, place] : {std::pair{"Suction", analysis::QuantityPlace::Suction},
                                     std::pair{"Discharge", analysis::QuantityPlace::Discharge}}) {
        const analysis::ShownQuantity phi = analysis::shownQuantity({analysis::QuantityId::FrenkelPhi, place}, result, params);
        if (phi.notComputed == analysis::NotComputed::DoesNotApply) continue;
        const bool pass = phi.risk == analysis::Risk::Pass;
        lines.push_back({QString::fromUtf8(end),
                         QStringLiteral("φ=") + ui::quantityText(phi) + QStringLiteral("  min=") +
                             ui::formatFixed(2, phi.limit.value_or(analysis::kAreaUtilisationMin)) + QStringLiteral("  ") +
                             verdict(pass),
                         pass, ui::tagOf(phi)});
    }
    return lines;
}

std::vector<StageLiftPoint> stageLiftPoints(const physics::ODEResult& suction, const physics::ODEResult& discharge) {
    std::vector<StageLiftPoint> points;
    int nextId = 0;
    appendLiftPoints(suction, QStringLiteral("Suction"), nextId, points);
    appendLiftPoints(discharge, QStringLiteral("Discharge"), nextId, points);
    return points;
}

charts::ChartRequest stageLiftChart(const analysis::StageResult& s) {
    // Whole-millimetre ticks from 0 to 3 mm; a higher lift widens the axis in
    // whole millimetres rather than being cut off.
    constexpr double kLiftAxisMinTopMm = 3.0;
    const std::vector<StageLiftPoint> points = stageLiftPoints(s.odeResult, s.odeResultDis);
    double topMm = kLiftAxisMinTopMm;
    for (const StageLiftPoint& pt : points)
        if (std::isfinite(pt.liftMm)) topMm = std::max(topMm, std::ceil(pt.liftMm));
    constexpr double kMostTicks = 12.0;

    charts::ChartRequest request;
    request.legendVisible = true;
    // Low enough that the page stays on one sheet where longer labels wrap (Russian).
    request.heightPt = 115;
    // One revolution, whatever padding the data would get.
    request.x = {.title = reportCrankAngleTitle(results::CrankZero::HeadEndBottomDeadCentre),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, 360.0},
                 .tickCount = 7};
    request.y = {.title = ui::withScreenUnits(QStringLiteral("Lift (mm)")),
                 .kind = charts::AxisRequest::Kind::Fixed,
                 .fixed = {0.0, topMm},
                 .tickCount = util::truncToInt(std::min(topMm, kMostTicks), 3) + 1};
    charts::SeriesRequest suction{.name = QStringLiteral("Suction"), .stroke = {.color = ColorRole::Blue, .widthPt = 1.5}};
    charts::SeriesRequest discharge{.name = QStringLiteral("Discharge"),
                                    .stroke = {.color = ColorRole::Orange, .widthPt = 1.5}};
    constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    for (const StageLiftPoint& pt : points) {
        std::vector<charts::ChartPoint>& line = (pt.valve == QStringLiteral("Suction") ? suction : discharge).points;
        // Where the angle wraps back to 0° the line breaks rather than crossing the chart.
        if (!line.empty() && pt.thetaDeg < line.back().x) line.push_back({kGap, kGap});
        line.push_back({pt.thetaDeg, pt.liftMm});
    }
    request.series.push_back(std::move(suction));
    request.series.push_back(std::move(discharge));
    return request;
}

StageDetailPage stageDetailPage(const analysis::StageResult& s, std::int64_t totalStages) {
    const bool poppetFamily = model::isPoppetFamily(s.params.valveType);
    StageDetailPage page{.title = stageDetailTitle(s.stageNumber, totalStages),
                         .dataColumns = stageDataColumns(s),
                         .performanceHeading = upperHeading(localizedText(L10n::valvePerformance)),
                         .performanceHeader = stagePerformanceHeader(),
                         .performanceRows = stagePerformanceRows(s),
                         .summaryLine = stageSummaryLine(s),
                         .dynamicsHeading = upperHeading(localizedText(L10n::dynamics)),
                         .dynamics = dynamicsBlocks(s),
                         .healthHeading = upperHeading(localizedText(L10n::healthScore)),
                         .health = s.healthScore,
                         .healthTotal = analysis::chainStageQuantity({analysis::QuantityId::HealthTotal}, s),
                         .subScoreBars = stageSubScoreBars(s),
                         .liftChartHeading = upperHeading(localizedText(L10n::valveLiftODE)),
                         .liftChart = stageLiftChart(s)};
    // The chain's stage read as the catalogue reads it: its runs tell whether gas passes the valves.
    const analysis::AnalysisResult result = analysis::chainStageResult(s);
    if (auto lines = frenkelMLines(result, s.params); !lines.empty())
        page.frenkelM = FrenkelBlock{frenkelMHeading(poppetFamily), std::move(lines)};
    if (auto lines = liftDurabilityLines(result, s.params); !lines.empty())
        page.liftDurability = FrenkelBlock{QStringLiteral("FRENKEL LIFT DURABILITY  (Fig. VII.71)"), std::move(lines)};
    if (auto lines = frenkelPhiLines(result, s.params); !lines.empty())
        page.frenkelPhi = FrenkelBlock{QStringLiteral("FRENKEL φ UTILISATION  (eq. VII.41 / Fig. VII.73)"), std::move(lines)};
    return page;
}

}  // namespace hlm::app::report
