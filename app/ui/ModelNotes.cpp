/*
 * Joins the case that the core model and physics functions choose for a stage to words in the
 * current language. Nothing is stored, so each call reads the stage afresh.
 */
#include "app/ui/ModelNotes.h"

#include <optional>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/model/ElementMaterial.h"
#include "core/physics/LossFlowArea.h"

namespace hlm::app::ui {

QString lossModelNote(const model::CompressorParams& stage) {
    return localizedText(l10n::L10n::lossModelArea) + u' ' +
           toQString(physics::lossFlowAreaFormula(physics::lossFlowArea(stage.valveType)));
}

QString cvAtLiftNote(const model::CompressorParams& stage) {
    // Only with PlateCv does the loss area come from the Cv; testing the area kind rather than the
    // valve type keeps this note in step with lossModelNote.
    if (physics::lossFlowArea(stage.valveType) == physics::LossFlowArea::PlateCv) return lossModelNote(stage);
    return localizedText(l10n::L10n::cvCatalogueNotInLoss);
}

QString pvLimitText(const model::CompressorParams& stage, int decimals) {
    // Looked up for the material the models read, which can differ from the one entered.
    const std::optional<double> limit = model::practicalPvLimitMPaMs(model::elementMaterial(stage));
    if (!limit) return localizedText(l10n::L10n::noPracticalPvLimit);
    return localizedText(l10n::L10n::limitMax) + u' ' + formatFixed(decimals, *limit, unitText(QStringLiteral("MPa·m/s")));
}

QString elementMaterialText(const model::CompressorParams& stage, std::string_view (*name)(model::RingMaterial)) {
    const QString modelled = toQString(name(model::elementMaterial(stage)));
    const std::optional<model::RingMaterial> entered = model::enteredMaterialNotModelled(stage);
    if (!entered) return modelled;
    return modelled + QStringLiteral("  (") + localizedText(l10n::L10n::stripModelsSteelEntered) + u' ' +
           toQString(name(*entered)) + u')';
}

}  // namespace hlm::app::ui
