#include "app/report/ReportTabModel.h"

#include <QLocale>

#include <cmath>

#include "app/report/ReportPiecesModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/EOSModel.h"
#include "core/util/Units.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString reportNavigationTitle(const model::CompressorParams& params) {
    return localizedText(L10n::report) + QStringLiteral(" — ") + text(params.customer);
}

QString reportGeneratedLine(const QDateTime& when) {
    return localizedText(L10n::generatedOn) + u' ' +
           QLocale::system().toString(when.date(), QStringLiteral("MMM d, yyyy")) + u' ' +
           QLocale::system().toString(when.time(), QLocale::ShortFormat);
}

ReportTabModel reportTab(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    const QString eos = ui::toQString(model::localizedName(p.eosModel));
    const physics::FlowResult& flow = r.flowResult;
    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, p.valveSubtype);
    const double pulsation = r.eulerResult.pulsationFactor;
    const double ratio = r.modalResult.freqRatio;
    ReportTabModel m;
    m.navigationTitle = reportNavigationTitle(p);
    m.methodLine = QStringLiteral("Harlomet Pro v6.0 — Orsin Vell  ·  Coupled ODE  ·  Euler Pulsation  ·  ") + eos +
                   QStringLiteral(" EOS  ·  Multi-Ring  ·  Modal");
    m.projectInfo = {
        {localizedText(L10n::customer), text(p.customer)},
        {localizedText(L10n::compressorID), text(p.compressorID)},
        {localizedText(L10n::manufacturer), text(p.manufacturer)},
        {localizedText(L10n::model), text(p.model)},
        {localizedText(L10n::engineer), text(p.engineer)},
        {localizedText(L10n::stagePerformance), ui::integerText(p.stage)},
    };
    m.operatingConditions = {
        {localizedText(L10n::sucP), sprintf("%.3f bar a", p.pSucGauge)},
        {localizedText(L10n::disP), sprintf("%.3f bar a", p.pDisGauge)},
        {localizedText(L10n::sucT), sprintf("%.1f °C", p.tSucC)},
        {localizedText(L10n::eosModel), eos},
        {localizedText(L10n::zFactor), sprintf("%.6f", r.eosSuc.Z)},
        // The suction state's Cp/Cv beside the exponent k the stage's isentrope follows (the P-V tab's k).
        {localizedText(L10n::kReal), sprintf("%.5f", r.eosSuc.kReal)},
        {QStringLiteral("k  (isentrope)"), sprintf("%.5f", r.thermodynamics.isentropicExponent)},
    };
    m.cards = {{
        {localizedText(L10n::healthScore),
         sprintf("%.0f /120 — ", r.healthScore.total()) + reportHealthGrade(r.healthScore), {}, false},
        {localizedText(L10n::valveLoss), sprintf("%.2f", totalValveLossKW(flow)), QStringLiteral("kW"), false},
        {localizedText(L10n::capacity), sprintf("%.2f", flow.capHE + flow.capCE), QStringLiteral("Nm³/min"), false},
        {localizedText(L10n::bounces), ui::integerText(bounces.count), QStringLiteral("/rev"), !bounces.pass},
        {localizedText(L10n::dischargeTCorrected), sprintf("%.1f", util::kelvinToCelsius(r.tDisCorrected)),
         QStringLiteral("°C"), false},
        // The 1-D model's factor carries no verdict: pulsation is judged by its API 618 ratio.
        {localizedText(L10n::pulsation), sprintf("%.4f", pulsation), QStringLiteral("×"), false},
        {QStringLiteral("API 618 §3.9"), r.rodLoad.api618Pass ? localizedText(L10n::pass) : QStringLiteral("Review"), {},
         !r.rodLoad.api618Pass},
        {QStringLiteral("f/f_n ratio"), sprintf("%.4f", ratio), {},
         std::abs(ratio - 1.0) < analysis::ModalAnalysis::kNearFraction},
    }};
    return m;
}

}  // namespace hlm::app::report
