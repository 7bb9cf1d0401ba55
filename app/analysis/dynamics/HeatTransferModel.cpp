/*
 * Builds the plain data that the heat-transfer tab draws: a group title, six cards and the
 * correlation's caption. Each card pairs a label with a quantity looked up by its id for the same
 * result and stage, so no figure is worked out here.
 */
#include "app/analysis/dynamics/HeatTransferModel.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::localizedText;

HeatTransferModel heatTransferTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    // The order here is the order of the cards in the array; a seventh entry would not compile,
    // while dropping one would leave a default card last.
    return {
        .title = localizedText(L10n::heatTransfer) + QStringLiteral(" — Woschni"),
        .cards = {{
            quantityCard(localizedText(L10n::hcCoeff), analysis::shownQuantity(QuantityId::HeatTransferCoefficient, r, p)),
            quantityCard(localizedText(L10n::qWallHE), analysis::shownQuantity(QuantityId::WallHeatPerRevolution, r, p)),
            quantityCard(QStringLiteral("T correction HE"), analysis::shownQuantity(QuantityId::HeatTransferCorrection, r, p)),
            quantityCard(QStringLiteral("Ve correction HE"), analysis::shownQuantity(QuantityId::HeatTransferVeCorrection, r, p)),
            quantityCard(localizedText(L10n::tDisBeforeHtCorrection),
                         analysis::shownQuantity(QuantityId::DischargeTemperatureBeforeCorrection, r, p)),
            quantityCard(localizedText(L10n::dischargeTCorrected),
                         analysis::shownQuantity(QuantityId::DischargeTemperature, r, p)),
        }},
        .caption = QStringLiteral("Woschni (1967): h_c = 3.26 × B^(-0.2) × P^0.8 × T^(-0.55) × (C1×cm)^0.8"),
    };
}

}  // namespace hlm::app::results
