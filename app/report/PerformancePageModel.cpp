#include "app/report/PerformancePageModel.h"

#include <QRegularExpression>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysedInputs.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

PerformanceTableRow fixedRow(const QString& label, std::array<double, 4> values, int decimals, const QString& unit) {
    PerformanceTableRow row{.label = label, .values = {}, .unit = unit};
    for (std::size_t i = 0; i < values.size(); ++i) row.values[i] = reportFormatFixed(values[i], decimals);
    return row;
}

//! The note's values kept with their words on a narrow printed column: no line
//! breaks around "=" or between a number and its unit ("D_inner = 65 mm" was
//! printed as "D_inner =" over "65 mm").
QString valuesKeptWithWords(const std::string& note) {
    static const QRegularExpression aroundEquals(QStringLiteral(" = "));
    static const QRegularExpression numberAndUnit(QStringLiteral("(\\d) (?=[^\\s(])"));
    return QString::fromStdString(note)
        .replace(aroundEquals, QStringLiteral("\u00a0=\u00a0"))
        .replace(numberAndUnit, QStringLiteral("\\1\u00a0"));
}

}  // namespace

QString valveCountText(std::int64_t headEnd, std::int64_t crankEnd) {
    return QStringLiteral("HE ") + ui::integerText(headEnd) + QStringLiteral(" / CE ") + ui::integerText(crankEnd) +
           QStringLiteral("  (total ") + ui::integerText(headEnd + crankEnd) + u')';
}

PerformancePageModel performancePage(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    const physics::FlowResult& f = r.flowResult;
    const physics::ODEResult& ode = r.odeResult;
    const QString notApplicable = QStringLiteral("n/a");
    PerformancePageModel m;
    m.tableHeader = {localizedText(L10n::parameter), localizedText(L10n::heSuc), localizedText(L10n::heDis),
                     localizedText(L10n::ceSuc),     localizedText(L10n::ceDis), QStringLiteral("Unit")};
    m.table = {
        fixedRow(QStringLiteral("Valve loss (kW)"), {f.vlSucHE, f.vlDisHE, f.vlSucCE, f.vlDisCE}, 3,
                 QStringLiteral("kW")),
        fixedRow(QStringLiteral("ΔP avg (bar)"), {f.dPSucHE, f.dPDisHE, f.dPSucCE, f.dPDisCE}, 4, QStringLiteral("bar")),
        fixedRow(localizedText(L10n::gasVelocity), {f.gasVelSucHE, f.gasVelDisHE, f.gasVelSucCE, f.gasVelDisCE}, 0,
                 QStringLiteral("m/min")),
        {.label = QStringLiteral("Vol. eff. (HE/CE)"),
         .values = {sprintf("%.2f", f.veHE * 100.0), notApplicable, sprintf("%.2f", f.veCE * 100.0), notApplicable},
         .unit = QStringLiteral("%")},
    };
    // Each label says what its value is: the stage's judged bounce count, element
    // velocity and flutter risk (as the Analysis screen shows them); the open
    // fraction and bounce risk of both head-end valves, as the Dynamics tab shows
    // each valve's; the composite index of the head-end suction valve's run.
    const physics::ODEResult& dis = r.dischargeOdeResult;
    const QString heSuc = localizedText(L10n::heSuc);
    const QString bothEnds = QStringLiteral("  (") + heSuc + QStringLiteral(" / ") + localizedText(L10n::heDis) + u')';
    m.motion = {
        {localizedText(L10n::bounces), ui::integerText(analysis::largestBounceCount(r)) + QStringLiteral(" /rev")},
        {localizedText(L10n::openFraction) + bothEnds,
         sprintf("%.1f%% / %.1f%%", ode.openFraction * 100.0, dis.openFraction * 100.0)},
        {localizedText(L10n::maxVelocity), sprintf("%.4f m/s", analysis::elementVelocityVerdict(r, p).worstMs)},
        {QStringLiteral("Bounce risk") + bothEnds, sprintf("%.3f / %.3f", ode.bounceRisk, dis.bounceRisk)},
        {localizedText(L10n::flutterRisk), sprintf("%.0f%%", analysis::judgedFlutterRisk(r, p.valveType) * 100.0)},
        {QStringLiteral("Composite motion index  (") + heSuc + u')', sprintf("%.3f", ode.composite)},
    };
    // The values the analysis computed with (a value not entered is the valve
    // type's default), in the editor's units: the stored N/m and kg as N/mm and g.
    const model::CompressorParams used = analysis::analysedInputs(p, r);
    m.springAndElement = {
        {localizedText(L10n::stiffnessLabel), sprintf("%.1f N/mm", used.springK / 1000.0)},
        {localizedText(L10n::preloadLabel), sprintf("%.1f N", used.springPreload)},
        {localizedText(L10n::ringMassLabel), sprintf("%.1f g", used.ringMass * 1000.0)},
        {localizedText(L10n::dampingLabel), sprintf("%.3f", used.dampingRatio)},
        {localizedText(L10n::restitution), sprintf("%.2f", used.restitutionCoeff)},
        {localizedText(L10n::liftMM), sprintf("%.2f mm", used.liftInch * util::kMmPerInch)},
    };
    m.configuration = {
        {localizedText(L10n::valveType), ui::toQString(model::localizedName(p.valveType))},
        {localizedText(L10n::sucValveOD), sprintf("%.0f mm", p.valveOD * 1000.0)},
        {localizedText(L10n::disValveOD), sprintf("%.0f mm", p.dischargeValveOD * 1000.0)},
        {localizedText(L10n::suctionValves), valveCountText(p.heSuctionValves, p.ceSuctionValves)},
        {localizedText(L10n::dischargeValves), valveCountText(p.heDischargeValves, p.ceDischargeValves)},
    };
    if (!f.sumDmeanSucInfo.empty()) {
        m.configuration.push_back({QStringLiteral("ΣD_mean (suc)"), valuesKeptWithWords(f.sumDmeanSucInfo)});
    }
    if (!f.sumDmeanDisInfo.empty()) {
        m.configuration.push_back({QStringLiteral("ΣD_mean (dis)"), valuesKeptWithWords(f.sumDmeanDisInfo)});
    }
    m.configuration.push_back({localizedText(L10n::cvAtLift), sprintf("%.4f", f.CvAtLift)});
    m.configuration.push_back({localizedText(L10n::pulsation), sprintf("%.4f", r.eulerResult.pulsationFactor)});
    m.heatTransfer = {
        {QStringLiteral("h_c coefficient"), sprintf("%.1f W/m²K", r.heatTransfer.hCoeff)},
        {localizedText(L10n::qWallHE), sprintf("%.2f J/rev", r.heatTransfer.qWallHE)},
        {localizedText(L10n::htCorrection), sprintf("%.3f K", r.heatTransfer.deltaT_HE)},
        {localizedText(L10n::dischargeT), sprintf("%.2f °C", util::kelvinToCelsius(r.tDis))},
        {localizedText(L10n::dischargeTCorrected), sprintf("%.2f °C", util::kelvinToCelsius(r.tDisCorrected))},
    };
    return m;
}

}  // namespace hlm::app::report
