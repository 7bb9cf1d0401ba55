#include "app/analysis/frame/MetricGridModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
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

MetricCardData powerCard(const analysis::ShownQuantity& gasPower, double driverKW) {
    MetricCardData card = quantityCard(localizedText(L10n::adiabaticPower), gasPower);
    if (!gasPower.value || !(driverKW > 0.0)) return card;
    card.label += QStringLiteral(" / driver");
    card.value += sprintf(" kW  (%.0f%% of %.0f kW driver)", *gasPower.value / driverKW * 100.0, driverKW);
    card.unit.clear();
    card.highlight = driverKW < *gasPower.value;
    return card;
}

MetricCardData quantityCard(const QString& label, const analysis::ShownQuantity& quantity) {
    return {.label = label,
            .value = ui::quantityText(quantity),
            .unit = quantity.value ? ui::quantityUnit(quantity.tag.id) : QString(),
            .highlight = quantity.risk == analysis::Risk::Fail,
            .quantities = ui::tagOf(quantity)};
}

std::array<MetricGroup, 3> metricGrid(const analysis::AnalysisResult& r, const model::CompressorParams& analysed,
                                      double driverKW) {
    using analysis::QuantityId;
    const analysis::ShownQuantity bounces = analysis::shownQuantity(QuantityId::BounceCount, r, analysed);
    const analysis::ShownQuantity tDis = analysis::shownQuantity(QuantityId::DischargeTemperature, r, analysed);
    // The band's half-width, signed "±" as the Cv tab shows it.
    const analysis::ShownQuantity cv = analysis::shownQuantity(QuantityId::CvUncertainty, r, analysed);
    MetricCardData cvCard = quantityCard(localizedText(L10n::cvUncertainty), cv);
    if (cv.value) cvCard.value = QStringLiteral("±") + cvCard.value;
    const analysis::ShownQuantity power = analysis::shownQuantity(QuantityId::ShaftPower, r, analysed);
    const MetricCardData powerTile = powerCard(power, driverKW);
    return {{
        {localizedText(L10n::thermodynamic),
         {{quantityCard(localizedText(L10n::dischargeT), tDis),
           quantityCard(localizedText(L10n::htCorrection), analysis::shownQuantity(QuantityId::HeatTransferCorrection, r, analysed)),
           quantityCard(localizedText(L10n::zFactor), analysis::shownQuantity(QuantityId::SuctionZ, r, analysed)),
           quantityCard(localizedText(L10n::kReal), analysis::shownQuantity(QuantityId::HeatCapacityRatio, r, analysed))}}},
        {localizedText(L10n::valvePerformance),
         {{quantityCard(localizedText(L10n::valveLoss), analysis::shownQuantity(QuantityId::ValveLossTotal, r, analysed)),
           quantityCard(localizedText(L10n::cvAtLift), analysis::shownQuantity(QuantityId::CvAtLift, r, analysed)),
           quantityCard(localizedText(L10n::capacity), analysis::shownQuantity(QuantityId::Capacity, r, analysed)),
           cvCard}}},
        {localizedText(L10n::dynamics),
         {{powerTile,
           quantityCard(localizedText(L10n::bounces), bounces),
           quantityCard(localizedText(L10n::flutterRisk), analysis::shownQuantity(QuantityId::FlutterRisk, r, analysed)),
           {localizedText(L10n::rodReversal), rodReversalCardValue(r.rodLoad), {}, !r.rodLoad.api618Pass}}}},
    }};
}

}  // namespace hlm::app::results
