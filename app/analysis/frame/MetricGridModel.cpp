/*
 * Turns one analysis result into card texts and colours without touching a widget. metricGrid()
 * looks each figure up with shownQuantity() and hands it to quantityCard(), which settles number,
 * unit, tag and colour together. The gas power and the rod reversal need more than that, so
 * powerCard() rewrites such a card and rodReversalCard() builds its own. Texts are resolved at the
 * time of the call, so a change of language needs a new call.
 */
#include "app/analysis/frame/MetricGridModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/ModelNotes.h"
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

//! The colour of a pass or fail the catalogue does not hold as a quantity's verdict.
charts::ColorRole passOrFailColor(bool pass) {
    // Going through ui::verdictColor gives these cards the same red as a failed quantity in
    // quantityCard().
    return ui::verdictColor(pass ? analysis::Risk::Pass : analysis::Risk::Fail);
}

// The card answers the API 618 question, so a reversal too weak to count is no plain "Yes": it shows the
// catalogue's reversed share against the minimum. It fails as the checklist's row does.
MetricCardData rodReversalCard(const analysis::AnalysisResult& r, const model::CompressorParams& analysed) {
    // The order of the tests matters: a pass leaves first, then a stage without any reversal, so
    // what reaches the figures is a reversal that exists but fails. Both failing cases share the
    // failing colour.
    const QString label = localizedText(L10n::rodReversal);
    const charts::ColorRole color = passOrFailColor(r.rodLoad.api618Pass);
    if (r.rodLoad.api618Pass) return {label, localizedText(L10n::yes), {}, color};
    if (!r.rodLoad.hasReversal) return {label, localizedText(L10n::none), {}, color};
    // Only this case shows a figure, so only this card carries a quantity tag.
    const analysis::ShownQuantity severity = analysis::shownQuantity(analysis::QuantityId::ReversalSeverity, r, analysed);
    return {label,
            localizedText(L10n::weakReversal) + QStringLiteral(" ") + ui::quantityTextWithUnit(severity) +
                QStringLiteral(" (< ") + ui::formatFixed(0, analysis::kApi618MinReversalPct) + QStringLiteral(" %)"),
            {},
            color,
            ui::tagOf(severity)};
}

}  // namespace

// Starts from the plain card and rewrites label, value, unit and colour only when there is both a
// power and a driver rating to set it against. The quantity tag of the plain card stays. For
// example, 90 kW on a 120 kW driver reads as a share of 75 % and passes.
MetricCardData powerCard(const analysis::ShownQuantity& gasPower, double driverKW) {
    // The flow model's power of the gas at line p_suc, not the P-V cycle's indicated power.
    const QString modelNote = QStringLiteral("  (") + localizedText(L10n::flowModelGasNote) + u')';
    MetricCardData card = quantityCard(localizedText(L10n::adiabaticPower) + modelNote, gasPower);
    // Guards the dereference and the division below. Written as a negated comparison, it also
    // turns away a driver power that is not a number.
    if (!gasPower.value || !(driverKW > 0.0)) return card;
    card.label = localizedText(L10n::adiabaticPower) + QStringLiteral(" / ") + localizedText(L10n::driverPower) + modelNote;
    const QString kW = ui::unitText(QStringLiteral("kW"));
    card.value += QStringLiteral(" ") + kW + sprintf("  (%.0f%% ", *gasPower.value / driverKW * 100.0) +
                  localizedText(L10n::shareOf) + sprintf(" %.0f ", driverKW) + kW + u' ' +
                  localizedText(L10n::ofDriverPower) + u')';
    // The value text now names kW after both figures, so a unit beside it would repeat it.
    card.unit.clear();
    // Compares the unrounded powers, and equality passes. 100.4 kW on a 100 kW driver therefore
    // reads "100%" and is still red. This replaces the colour quantityCard() took from the
    // quantity's own verdict.
    card.color = passOrFailColor(*gasPower.value <= driverKW);
    return card;
}

// Without a value the unit stays empty and the colour plain, whatever the verdict says, because
// there is no number to flag.
MetricCardData quantityCard(const QString& label, const analysis::ShownQuantity& quantity) {
    return {.label = label,
            .value = ui::quantityText(quantity),
            .unit = quantity.value ? ui::quantityUnit(quantity.tag.id) : QString(),
            // A failure is flagged red, as the checklist's ✗; a caution stays plain unless the place asks for it.
            .color = quantity.value && quantity.risk == analysis::Risk::Fail ? ui::verdictColor(quantity.risk)
                                                                              : charts::ColorRole::Primary,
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
    // Only a number takes the sign; the text that stands in for an absent value must not begin
    // with "±".
    if (cv.value) cvCard.value = QStringLiteral("±") + cvCard.value;
    const analysis::ShownQuantity power = analysis::shownQuantity(QuantityId::ShaftPower, r, analysed);
    const MetricCardData powerTile = powerCard(power, driverKW);
    const analysis::ShownQuantity capacity = analysis::shownQuantity(QuantityId::Capacity, r, analysed);
    MetricCardData capacityCard =
        quantityCard(localizedText(L10n::capacity) + QStringLiteral("  (") + localizedText(L10n::flowModelGasNote) + u')',
                     capacity);
    capacityCard.note = ui::capacityEndNote(capacity, analysis::decideGasPassage(r, analysed));
    // MetricGrid shows groups and cards in exactly this order. Each group is a fixed array of
    // four, so an entry left out would still compile and appear as an empty card.
    return {{
        {localizedText(L10n::thermodynamic),
         {{quantityCard(localizedText(L10n::dischargeT), tDis),
           quantityCard(localizedText(L10n::htCorrection), analysis::shownQuantity(QuantityId::HeatTransferCorrection, r, analysed)),
           quantityCard(localizedText(L10n::zFactor), analysis::shownQuantity(QuantityId::SuctionZ, r, analysed)),
           quantityCard(localizedText(L10n::kReal), analysis::shownQuantity(QuantityId::HeatCapacityRatio, r, analysed))}}},
        {localizedText(L10n::valvePerformance),
         {{quantityCard(localizedText(L10n::valveLoss), analysis::shownQuantity(QuantityId::ValveLossTotal, r, analysed)),
           quantityCard(localizedText(L10n::cvAtLift) + QStringLiteral("  (") + ui::cvAtLiftNote(analysed) + u')',
                        analysis::shownQuantity(QuantityId::CvAtLift, r, analysed)),
           capacityCard,
           cvCard}}},
        {localizedText(L10n::dynamics),
         {{powerTile,
           quantityCard(localizedText(L10n::bounces), bounces),
           quantityCard(localizedText(L10n::flutterRisk), analysis::shownQuantity(QuantityId::FlutterRisk, r, analysed)),
           rodReversalCard(r, analysed)}}},
    }};
}

}  // namespace hlm::app::results
