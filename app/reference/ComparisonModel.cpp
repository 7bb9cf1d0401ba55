/*
 * Turns an analysis result into the label and value texts that the banner and the printed strip
 * share, so both show the same eight figures. Each figure is looked up by its catalogue id
 * together with the analysed stage's parameters and then only formatted, not computed here. The
 * heading names the compressor and the stage those figures belong to.
 */
#include "app/reference/ComparisonModel.h"

#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParams.h"
#include "core/util/Units.h"

namespace hlm::app::reference {

std::array<LiveValue, 8> liveValues(const analysis::AnalysisResult& r, const model::CompressorParams& analysed) {
    using analysis::QuantityId;
    using l10n::L10n;
    // The catalogue's value at its decimals with its unit, or "not computed — <why>".
    const auto live = [&](L10n key, QuantityId id, const QString& unit = {}) {
        const analysis::ShownQuantity q = analysis::shownQuantity(id, r, analysed);
        // The unit is added only when the quantity holds a value, so a "not computed" text does
        // not end in "kW" or "/120".
        return LiveValue{ui::localizedText(key), ui::quantityText(q) + (q.value ? unit : QString()), ui::tagOf(q)};
    };
    // The order is the layout: the banner fills rows of four, so bounces start its second row.
    return {{
        live(L10n::valveLoss, QuantityId::ValveLossTotal, ui::spacedUnit("kW")),
        live(L10n::zFactor, QuantityId::SuctionZ),
        live(L10n::cvAtLift, QuantityId::CvAtLift),
        live(L10n::pulsationX, QuantityId::PulsationFactor),
        live(L10n::odeBounces, QuantityId::BounceCount),
        // One flutter figure: a poppet's 4-DOF index is 0 (not evaluated) beside its judged ODE risk.
        live(L10n::flutterRisk, QuantityId::FlutterRisk, QStringLiteral("%")),
        live(L10n::healthScore, QuantityId::HealthTotal, QStringLiteral("/120")),
        live(L10n::dischargeT, QuantityId::DischargeTemperature, QStringLiteral("°C")),
    }};
}

QString liveBannerHeading(const model::CompressorParams& analysed, int stageIndex) {
    // The index is widened to 64 bits before 1 is added, so the sum cannot overflow; index 0 reads
    // as stage 1.
    return ui::localizedText(l10n::L10n::viewResultsFor) + QLatin1Char(' ') + ui::toQString(analysed.manufacturer) +
           QLatin1Char(' ') + ui::toQString(analysed.model) + QStringLiteral("  ·  ") +
           ui::localizedText(l10n::L10n::stageN) + QLatin1Char(' ') + ui::integerText(std::int64_t{stageIndex} + 1) +
           QStringLiteral("  ·  ") + results::stageRunCaption(analysed);
}

QString comparisonPrintTitle() { return ui::localizedText(l10n::L10n::comparison) + QStringLiteral(" — Harlomet Pro v6"); }

}  // namespace hlm::app::reference
