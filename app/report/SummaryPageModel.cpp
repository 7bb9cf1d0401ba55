#include "app/report/SummaryPageModel.h"

#include <QStringList>

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/EOSModel.h"
#include "core/model/RingMaterial.h"
#include "core/util/Units.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

double totalValveLossKW(const physics::FlowResult& flow) {
    return flow.vlSucHE + flow.vlDisHE + flow.vlSucCE + flow.vlDisCE;
}

std::array<SummaryCheck, 10> summaryChecklist(const model::CompressorParams& p,
                                              std::span<const model::GasFraction> mixture,
                                              const analysis::AnalysisResult& r) {
    const physics::FlowResult& flow = r.flowResult;
    const double lossShare = totalValveLossKW(flow) / (flow.powerHE + flow.powerCE);
    const double tDisLimitC = analysis::dischargeTempLimitC(mixture);
    const analysis::ElementVelocityVerdict velocity = analysis::elementVelocityVerdict(r, p);
    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, p.valveSubtype);
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    // Every comparison is written so that NaN fails it.
    return {{
        {QStringLiteral("Gas velocity API 618"), analysis::gasVelocityVerdict(flow).pass},
        {sprintf("Valve loss < %.0f%% power", analysis::kValveLossShareLimit * 100.0),
         lossShare < analysis::kValveLossShareLimit},
        {sprintf("Discharge T < %.0f°C", tDisLimitC), util::kelvinToCelsius(r.tDisCorrected) < tDisLimitC},
        {sprintf("ODE element velocity ≤ %.1f m/s", velocity.limitMs), velocity.pass},
        {sprintf("ODE bounces ≤ %d/rev", bounces.limit), bounces.pass},
        {sprintf("Flutter risk < %.0f%%", analysis::kFlutterRiskLimit * 100.0),
         !analysis::flutterRiskExceeded(analysis::judgedFlutterRisk(r, p.valveType))},
        {sprintf("Resonance margin ≥ %.0f%%", resonance.limitPercent), resonance.pass, resonance.applies},
        // Without a pipe there is no pulsation to judge: "–", not a failure.
        {QStringLiteral("Pulsation API 618"), r.pulsationSeverity.pass(), r.pulsationSeverity.hasData()},
        {QStringLiteral("Rod load reversal API 618 §3.9"), r.rodLoad.api618Pass},
        {sprintf("Health score ≥ %.0f/120", analysis::kHealthScorePassPoints),
         r.healthScore.total() >= analysis::kHealthScorePassPoints},
    }};
}

std::vector<ReportRowText> summaryProjectRows(const model::CompressorParams& p) {
    return {
        {localizedText(L10n::customer), text(p.customer)},
        {localizedText(L10n::compressorID), text(p.compressorID)},
        {localizedText(L10n::manufacturer), text(p.manufacturer)},
        {localizedText(L10n::model), text(p.model)},
        {localizedText(L10n::stagePerformance), ui::integerText(p.stage)},
        {localizedText(L10n::rpm), sprintf("%.0f", p.rpm)},
    };
}

std::vector<ReportRowText> summaryOperatingRows(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    return {
        {localizedText(L10n::sucP), sprintf("%.3f bar a", p.pSucGauge)},
        {localizedText(L10n::disP), sprintf("%.3f bar a", p.pDisGauge)},
        {localizedText(L10n::sucT), sprintf("%.1f °C", p.tSucC)},
        {localizedText(L10n::eosModel), toQString(model::localizedName(p.eosModel))},
        {localizedText(L10n::zFactor), sprintf("%.6f", r.eosSuc.Z)},
        {QStringLiteral("Cp/Cv real"), sprintf("%.5f", r.eosSuc.kReal)},
        {QStringLiteral("k  (isentrope)"), sprintf("%.5f", r.thermodynamics.isentropicExponent)},
        {localizedText(L10n::bore), sprintf("%.0f mm", p.boreDiameter * 1000.0)},
        {localizedText(L10n::stroke), sprintf("%.0f mm", p.stroke * 1000.0)},
    };
}

std::vector<ReportRowText> summaryPerformanceRows(const analysis::AnalysisResult& r) {
    const physics::FlowResult& flow = r.flowResult;
    return {
        {localizedText(L10n::valveLoss), sprintf("%.2f kW", totalValveLossKW(flow))},
        {localizedText(L10n::capacity), sprintf("%.2f Nm³/min", flow.capHE + flow.capCE)},
        {localizedText(L10n::healthScore), reportHealthCaption(r.healthScore).trimmed()},
        {localizedText(L10n::dischargeT), sprintf("%.1f °C", util::kelvinToCelsius(r.tDisCorrected))},
        {localizedText(L10n::bounces), ui::integerText(analysis::largestBounceCount(r)) + QStringLiteral("/rev")},
        {QStringLiteral("API 618 §3.9"),
         r.rodLoad.api618Pass ? localizedText(L10n::pass) : QStringLiteral("Review")},
        {localizedText(L10n::pulsation), sprintf("×%.4f", r.eulerResult.pulsationFactor)},
        {localizedText(L10n::cvBand), sprintf("±%.1f%%", std::abs(r.cvBand.uncertaintyPercent) * 0.5)},
    };
}

ReportColor subScoreColor(double value, double maximum) {
    // As a share: 0.72 × 20 rounds below 14.4, which would turn 14.4 green.
    return value / maximum > kSubScoreGreenShare ? ReportColor::Green : ReportColor::Orange;
}

QString serviceConditionsLine(const model::CompressorParams& p) {
    QString line = toQString(model::rawValue(p.cylinderSetup)) + QStringLiteral(" · ") +
                   toQString(model::rawValue(p.operatingMode)) + QStringLiteral(" · ") +
                   (p.lubricated ? QStringLiteral("lubricated") : QStringLiteral("NON-LUBE")) +
                   QStringLiteral(" · corrosion ") + toQString(model::rawValue(p.corrosionSeverity));
    if (p.liquidsPresent) line += QStringLiteral(" · liquids");
    if (p.solidsPresent) line += QStringLiteral(" · solids");
    return line;
}

std::optional<SummaryMaterials> summaryMaterials(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    if (!r.housingAdvice) return std::nullopt;
    SummaryMaterials m;
    m.serviceConditions = serviceConditionsLine(p);
    m.rationale = text(r.housingAdvice->rationale);
    QStringList excluded;
    const analysis::MaterialSuitabilityEngine::Result* firstSuitable = nullptr;
    for (const auto& advice : r.materialAdvice) {
        if (advice.isExcluded) {
            excluded << toQString(model::rawValue(advice.material));
        } else if (firstSuitable == nullptr) {
            firstSuitable = &advice;
        }
    }
    if (firstSuitable != nullptr) {
        m.left.push_back({QStringLiteral("Ring / plate element"), toQString(model::rawValue(firstSuitable->material))});
    }
    m.left.push_back({QStringLiteral("Valve housing / guard"), text(r.housingAdvice->housing)});
    m.left.push_back({QStringLiteral("Seat face / sealing land"), text(r.housingAdvice->seatFace)});
    m.left.push_back({QStringLiteral("Springs"), text(r.housingAdvice->spring)});
    if (!excluded.isEmpty()) m.right.push_back({QStringLiteral("Excluded elements"), excluded.join(QStringLiteral(", "))});
    if (!p.corrosiveNotes.empty()) m.right.push_back({QStringLiteral("Corrosive compounds"), text(p.corrosiveNotes)});
    return m;
}

}  // namespace hlm::app::report
