#include "app/analysis/frame/MetricGridModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

int largestBounceCount(const analysis::AnalysisResult& r) {
    int count = std::max(r.odeResult.bounceCount, r.dischargeOdeResult.bounceCount);
    count = std::max(count, r.ceOdeResult ? r.ceOdeResult->bounceCount : 0);
    return std::max(count, r.ceDisOdeResult ? r.ceDisOdeResult->bounceCount : 0);
}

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

std::array<MetricGroup, 3> metricGrid(const analysis::AnalysisResult& r, double driverKW) {
    const auto& flow = r.flowResult;
    const int bounces = largestBounceCount(r);
    const double flutter = r.fourDOFResult.flutterRiskIndex;
    return {{
        {localizedText(L10n::thermodynamic),
         {{{localizedText(L10n::dischargeT), sprintf("%.1f", util::kelvinToCelsius(r.tDisCorrected)),
            QStringLiteral("°C")},
           {localizedText(L10n::htCorrection), sprintf("%.2f", r.heatTransfer.deltaT_HE), QStringLiteral("K")},
           {localizedText(L10n::zFactor), sprintf("%.5f", r.eosSuc.Z), {}},
           {QStringLiteral("k real (PR dep)"), sprintf("%.4f", r.eosSuc.kReal), {}}}}},
        {localizedText(L10n::valvePerformance),
         {{{localizedText(L10n::valveLoss), sprintf("%.2f", flow.vlSucHE + flow.vlDisHE + flow.vlSucCE + flow.vlDisCE),
            QStringLiteral("kW")},
           {localizedText(L10n::cvAtLift), sprintf("%.4f", flow.CvAtLift), {}},
           {localizedText(L10n::capacity), sprintf("%.2f", flow.capHE + flow.capCE), QStringLiteral("Nm³/min")},
           {localizedText(L10n::cvUncertainty), sprintf("±%.1f", std::abs(r.cvBand.uncertaintyPercent) * 0.5),
            QStringLiteral("%")}}}},
        {localizedText(L10n::dynamics),
         {{powerCard(flow.powerHE + flow.powerCE, driverKW),
           {localizedText(L10n::bounces), ui::integerText(bounces), QStringLiteral("/rev"), bounces >= 1},
           {localizedText(L10n::flutterRisk), sprintf("%.0f", flutter * 100.0), QStringLiteral("%"), flutterRiskExceeded(flutter)},
           {localizedText(L10n::rodReversal),
            localizedText(r.rodLoad.hasReversal ? L10n::yes : L10n::none), {}, !r.rodLoad.api618Pass}}}},
    }};
}

}  // namespace hlm::app::results
