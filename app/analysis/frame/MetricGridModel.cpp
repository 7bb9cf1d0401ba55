#include "app/analysis/frame/MetricGridModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/StageVerdicts.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

namespace {

// The card answers the API 618 question, so a reversal too weak to count is no plain "Yes".
QString rodReversalCardValue(const analysis::RodLoadResult& rodLoad) {
    if (rodLoad.api618Pass) return localizedText(L10n::yes);
    return rodLoad.hasReversal ? QStringLiteral("Weak (< 3 %)") : localizedText(L10n::none);
}

}  // namespace

MetricCardData powerCard(double gasPowerKW, double driverKW) {
    if (driverKW > 0.0)
        return {.label = localizedText(L10n::adiabaticPower) + QStringLiteral(" / driver"),
                .value = sprintf("%.1f kW  (%.0f%% of %.0f kW driver)", gasPowerKW, gasPowerKW / driverKW * 100.0,
                                 driverKW),
                .unit = {},
                .highlight = driverKW < gasPowerKW};
    return {.label = localizedText(L10n::adiabaticPower),
            .value = sprintf("%.1f", gasPowerKW),
            .unit = QStringLiteral("kW")};
}

std::array<MetricGroup, 3> metricGrid(const analysis::AnalysisResult& r, const model::CompressorParams& analysed,
                                      double driverKW) {
    const auto& flow = r.flowResult;
    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, analysed.valveSubtype);
    const double flutter = analysis::judgedFlutterRisk(r, analysed.valveType);
    return {{
        {localizedText(L10n::thermodynamic),
         {{{localizedText(L10n::dischargeT), sprintf("%.1f", util::kelvinToCelsius(r.tDisCorrected)),
            QStringLiteral("°C")},
           {localizedText(L10n::htCorrection), sprintf("%.2f", r.heatTransfer.deltaT_HE), QStringLiteral("K")},
           {localizedText(L10n::zFactor), sprintf("%.5f", r.eosSuc.Z), {}},
           {QStringLiteral("Cp/Cv real (PR dep)"), sprintf("%.4f", r.eosSuc.kReal), {}}}}},
        {localizedText(L10n::valvePerformance),
         {{{localizedText(L10n::valveLoss), sprintf("%.2f", flow.vlSucHE + flow.vlDisHE + flow.vlSucCE + flow.vlDisCE),
            QStringLiteral("kW")},
           {localizedText(L10n::cvAtLift), sprintf("%.4f", flow.CvAtLift), {}},
           {localizedText(L10n::capacity), sprintf("%.2f", flow.capHE + flow.capCE), QStringLiteral("Nm³/min")},
           {localizedText(L10n::cvUncertainty), sprintf("±%.1f", std::abs(r.cvBand.uncertaintyPercent) * 0.5),
            QStringLiteral("%")}}}},
        {localizedText(L10n::dynamics),
         {{powerCard(flow.powerHE + flow.powerCE, driverKW),
           {localizedText(L10n::bounces), ui::integerText(bounces.count), QStringLiteral("/rev"), !bounces.pass},
           {localizedText(L10n::flutterRisk), sprintf("%.0f", flutter * 100.0), QStringLiteral("%"), flutterRiskExceeded(flutter)},
           {localizedText(L10n::rodReversal), rodReversalCardValue(r.rodLoad), {}, !r.rodLoad.api618Pass}}}},
    }};
}

}  // namespace hlm::app::results
