/*
 * Lists the entered design, which the run evaluated apart from its sweep, at each valve end where
 * it beats the best found. Both ends pass through the same local step, which adds one entry or
 * none. The sentence on why the design was not swept depends on the stage alone, so it is built
 * once and shared.
 */
#include "app/optimizer/EnteredDesignModel.h"

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/ValveTypeSweep.h"

namespace hlm::app::optview {

std::vector<EnteredBeside> enteredBesideBest(const std::optional<optimizer::UnsweptEnteredDesign>& entered,
                                             const std::optional<model::OptimizationCandidate>& bestSuc,
                                             const std::optional<model::OptimizationCandidate>& bestDis,
                                             const model::CompressorParams& stage) {
    std::vector<EnteredBeside> shown;
    if (!entered) return shown;
    const QString bar = ui::unitText(QStringLiteral("bar"));
    // Both pressures are gauge values, so their difference is the true pressure rise: 2.00 and
    // 5.50 bar give 3.50 bar.
    const QString whyNotSwept =
        ui::localizedText(l10n::L10n::enteredRingNotSwept) + QStringLiteral(" (ΔP = ") +
        ui::formatFixed(2, stage.pDisGauge - stage.pSucGauge, bar) + QStringLiteral(" < ") +
        ui::formatFixed(2, optimizer::kRingValveMinPressureDifferenceBar, bar) + QStringLiteral(").");
    const auto beside = [&](model::ValveEnd end, const model::OptimizationCandidate& design,
                            const std::optional<model::OptimizationCandidate>& best) {
        // The test for a best comes first, because the comparison dereferences it.
        if (!best || !optimizer::beatsOnLossAndHealth(design, *best, stage)) return;
        shown.push_back({.end = end,
                         .title = ui::localizedText(l10n::L10n::enteredDesignBesideBest),
                         .whyNotSwept = whyNotSwept,
                         .blockedBy = blockingCheckText(design, stage),
                         .row = bestRow(end, design, stage)});
    };
    beside(model::ValveEnd::Suction, entered->suction, bestSuc);
    beside(model::ValveEnd::Discharge, entered->discharge, bestDis);
    return shown;
}

}  // namespace hlm::app::optview
