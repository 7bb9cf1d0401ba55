#include "app/reference/ComparisonModel.h"

#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParams.h"
#include "core/util/Units.h"

namespace hlm::app::reference {

std::array<LiveValue, 8> liveValues(const analysis::AnalysisResult& r, model::ValveType valveType,
                                    LiveValueStyle style) {
    using l10n::L10n;
    const auto label = [](L10n key) { return ui::localizedText(key); };
    const char* flutterFormat = style == LiveValueStyle::Banner ? "%.0f%%" : "%.1f%%";
    return {{
        {label(L10n::valveLoss), ui::sprintf("%.2f kW", r.flowResult.totalValveLoss())},
        {label(L10n::zFactor), ui::sprintf("%.5f", r.eosSuc.Z)},
        {label(L10n::cvAtLift), ui::sprintf("%.4f", r.flowResult.CvAtLift)},
        {label(L10n::pulsationX), ui::sprintf("%.4f", r.eulerResult.pulsationFactor)},
        {label(L10n::odeBounces), ui::integerText(analysis::largestBounceCount(r))},
        // One flutter figure: a poppet's 4-DOF index is 0 (not evaluated) beside its judged ODE risk.
        {label(L10n::flutterRisk), ui::sprintf(flutterFormat, analysis::judgedFlutterRisk(r, valveType) * 100.0)},
        {label(L10n::healthScore), ui::sprintf("%.0f/120", r.healthScore.total())},
        {label(L10n::dischargeT), ui::sprintf("%.1f°C", r.tDisCorrected - util::kKelvinAtZeroCelsius)},
    }};
}

QString liveBannerHeading(const model::CompressorParams& analysed, int stageIndex) {
    return ui::localizedText(l10n::L10n::viewResultsFor) + QLatin1Char(' ') + ui::toQString(analysed.manufacturer) +
           QLatin1Char(' ') + ui::toQString(analysed.model) + QStringLiteral("  ·  ") +
           ui::localizedText(l10n::L10n::stageN) + QLatin1Char(' ') + ui::integerText(std::int64_t{stageIndex} + 1) +
           QStringLiteral("  ·  ") + results::stageRunCaption(analysed);
}

QString comparisonPrintTitle() { return ui::localizedText(l10n::L10n::comparison) + QStringLiteral(" — Harlomet Pro v6"); }

}  // namespace hlm::app::reference
