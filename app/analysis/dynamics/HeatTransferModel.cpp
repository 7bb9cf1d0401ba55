#include "app/analysis/dynamics/HeatTransferModel.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

HeatTransferModel heatTransferTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    using analysis::QuantityId;
    const auto& ht = r.heatTransfer;
    return {
        .title = localizedText(L10n::heatTransfer) + QStringLiteral(" — Woschni"),
        .cards = {{
            {localizedText(L10n::hcCoeff), formatFixed(1, ht.hCoeff), QStringLiteral("W/m²K")},
            {localizedText(L10n::qWallHE), formatFixed(2, ht.qWallHE), QStringLiteral("J/rev")},
            quantityCard(QStringLiteral("T correction HE"), analysis::shownQuantity(QuantityId::HeatTransferCorrection, r, p)),
            {QStringLiteral("Ve correction HE"), formatFixed(4, 100.0 * ht.veCorrection_HE), QStringLiteral("%")},
            quantityCard(QStringLiteral("T_dis before HT corr."),
                         analysis::shownQuantity(QuantityId::DischargeTemperatureBeforeCorrection, r, p)),
            quantityCard(localizedText(L10n::dischargeTCorrected),
                         analysis::shownQuantity(QuantityId::DischargeTemperature, r, p)),
        }},
        .caption = QStringLiteral("Woschni (1967): h_c = 3.26 × B^(-0.2) × P^0.8 × T^(-0.55) × (C1×cm)^0.8"),
    };
}

}  // namespace hlm::app::results
