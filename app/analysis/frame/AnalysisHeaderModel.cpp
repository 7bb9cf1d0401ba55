/*
 * Turns the stage records, the selected index and a result into the texts of the screen's frame,
 * without touching a widget. The functions share no state and read the current language on each
 * call, so a caller asks again after a change of language or selection. Fewer than two stages
 * counts as a single-stage project for the title, the note, the run button and the stage buttons.
 * Stage indexes come in counted from 0 and are shown counted from 1.
 */
#include "app/analysis/frame/AnalysisHeaderModel.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using charts::ColorRole;
using l10n::L10n;

model::CompressorParams selectedStageParams(std::span<const model::CompressorParams> stages, int selectedIndex,
                                            const model::CompressorParams& firstStage) {
    // The sign is tested before the cast to an unsigned type. With three stages, 0 to 2 pick a
    // record, while -1 and 3 fall through to the first stage's record, as does any index into an
    // empty span.
    if (selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < stages.size())
        return stages[static_cast<std::size_t>(selectedIndex)];
    return firstStage;
}

QString screenTitle(std::span<const model::CompressorParams> stages, int selectedIndex,
                    const model::CompressorParams& firstStage) {
    // A lone record numbered 3 is titled as stage 3, though its index is 0. The index is widened
    // to 64 bits before 1 is added, so the sum cannot overflow an int.
    const std::int64_t number = stages.size() < 2 ? firstStage.stage : std::int64_t{selectedIndex} + 1;
    return ui::localizedText(L10n::analysis) + QStringLiteral(" v6 — ") + ui::localizedText(L10n::stageN) +
           QStringLiteral(" ") + ui::integerText(number);
}

QString otherStageResultNote(int resultStageIndex, int selectedIndex, std::size_t stageCount) {
    if (stageCount < 2 || resultStageIndex == selectedIndex) return {};
    return ui::localizedText(L10n::shownResultOf) + QLatin1Char(' ') + ui::localizedText(L10n::stageN) +
           QLatin1Char(' ') + ui::integerText(std::int64_t{resultStageIndex} + 1) + QStringLiteral(" — ") +
           ui::localizedText(L10n::selectedStageNotRun);
}

QString runButtonTitle(std::size_t stageCount) {
    return ui::localizedText(stageCount < 2 ? L10n::runAnalysis : L10n::runAllStages);
}

std::vector<StageButtonData> stageButtons(std::span<const model::CompressorParams> stages, int selectedIndex) {
    std::vector<StageButtonData> buttons;
    if (stages.size() < 2) return buttons;
    // The label counts by position, not by the record's own stage number, and rounds the pressures
    // to whole bar: 14.6 and 42.3 read 15→42. An index outside the list leaves every button
    // unselected.
    for (std::size_t i = 0; i < stages.size(); ++i)
        buttons.push_back({.label = ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
                                    ui::integerText(static_cast<std::int64_t>(i) + 1) + QStringLiteral("  ") +
                                    ui::sprintf("%.0f→%.0f ", stages[i].pSucGauge, stages[i].pDisGauge) +
                                    ui::unitText(QStringLiteral("bar")),
                           .selected = static_cast<std::int64_t>(i) == selectedIndex});
    return buttons;
}

QString stageRunCaption(const model::CompressorParams& stage) {
    // This stage on its own suction conditions, not the Multi-Stage chain's intercooled hand-over.
    return ui::localizedText(L10n::stageRunSuction) + QLatin1Char(' ') +
           ui::formatFixed(1, stage.tSucC, QStringLiteral("°C"));
}

// The caption, the equation of state and the polytropic exponent come from the stage alone, the
// other figures from result and stage together, so the stage passed in has to be the one the
// result was computed from.
std::vector<StatusPillData> headerPills(const analysis::AnalysisResult& result, const model::CompressorParams& stage) {
    // Z and the pulsation factor as every other place shows them.
    // "Puls×1.0234": the sign stands before a number only; a figure withheld reads "Puls: not computed — …".
    const auto catalogued = [&](const QString& name, const QString& sign, ColorRole color, analysis::QuantityId id) {
        // One lookup supplies both the text and the tag, so a pill's label and its tag describe
        // the same quantity.
        const analysis::ShownQuantity q = analysis::shownQuantity(id, result, stage);
        return StatusPillData{name + (q.value ? sign : QStringLiteral(": ")) + ui::quantityText(q), color, ui::tagOf(q)};
    };
    std::vector<StatusPillData> pills{
        {stageRunCaption(stage), ColorRole::Secondary},
        {ui::toQString(model::localizedName(stage.eosModel)), ColorRole::Blue},
        catalogued(QStringLiteral("Z"), QStringLiteral("="), ColorRole::Teal, analysis::QuantityId::SuctionZ),
        // "k" is the suction state's Cp/Cv; the exponent the stage's isentrope follows is k_isen wherever shown.
        catalogued(QStringLiteral("k"), QStringLiteral("="), ColorRole::Teal, analysis::QuantityId::HeatCapacityRatio),
    };
    if (stage.hasPolytropicPath())
        pills.push_back({ui::sprintf("n=%.3f (poly)", stage.polytropicN), ColorRole::Purple});
    // Added after the optional polytropic pill so that it stays last, whether the row holds five
    // pills or six.
    pills.push_back(
        catalogued(QStringLiteral("Puls"), QStringLiteral("×"), ColorRole::Orange, analysis::QuantityId::PulsationFactor));
    return pills;
}

}  // namespace hlm::app::results
