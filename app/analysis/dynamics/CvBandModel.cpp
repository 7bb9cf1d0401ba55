/*
 * Assembles the flow-coefficient band as plain data: three coefficients, the valve loss for each,
 * and a summary with a grade. The width of the band and the three losses are read once from the
 * catalogue and then shared by the cards, the summary and the grade, so that these cannot
 * disagree. The quantity tags for the summary are chosen by the same condition as its text.
 */
#include "app/analysis/dynamics/CvBandModel.h"

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::results {

using analysis::QuantityId;
using l10n::L10n;
using ui::localizedText;

namespace {

CvBandGrade gradeOf(const analysis::ShownQuantity& uncertainty) {
    // A missing width is tested first, so it is neither dereferenced nor graded as a band that is
    // narrow enough.
    if (!uncertainty.value) return CvBandGrade::Unknown;
    return analysis::cvBandCaution(*uncertainty.value) ? CvBandGrade::Wide : CvBandGrade::Within;
}

MetricCardData lossCard(const QString& label, const analysis::ShownQuantity& loss) {
    // The colour is fixed to Primary: a loss is shown here as a figure and carries no verdict,
    // even if the catalogue gives it one.
    return {label, ui::quantityText(loss), ui::quantityUnit(loss.tag.id), charts::ColorRole::Primary, ui::tagOf(loss)};
}

}  // namespace

CvBandModel cvBandTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const analysis::ShownQuantity uncertainty = analysis::shownQuantity(QuantityId::CvUncertainty, r, p);
    const analysis::ShownQuantity low = analysis::shownQuantity(QuantityId::CvBandLossLow, r, p);
    const analysis::ShownQuantity nominal = analysis::shownQuantity(QuantityId::ValveLossTotal, r, p);
    const analysis::ShownQuantity high = analysis::shownQuantity(QuantityId::CvBandLossHigh, r, p);
    // The nominal loss is left out of the test because the summary does not quote it; its card
    // shows whatever text the catalogue gives.
    const bool computed = uncertainty.value && low.value && high.value;
    // The range writes its unit once, after the high end: losses shown as 1.2 and 1.8 read
    // "1.2–1.8" and then kW. Without a computed band the text of the width stands alone, with no
    // range.
    const QString summary =
        computed
            ? QStringLiteral("Cv uncertainty band: ") + ui::plusMinusPercentText(uncertainty) +
                  QStringLiteral(" — loss range ") + ui::quantityText(low) + QStringLiteral("–") +
                  ui::quantityText(high) + ui::spacedUnit("kW")
            : QStringLiteral("Cv uncertainty band: ") + ui::quantityText(uncertainty);
    // The cards run low, nominal, high for the coefficients and then again for the losses.
    // CvBandTab lays them out three to a row and relies on this order to put each loss under its
    // coefficient. The summary's tags follow the order of the figures in its text, so a change to
    // one needs the same change to the other.
    return {
        .title = localizedText(L10n::cvBand),
        // Which curve and point each Cv is, and whether the loss model uses it.
        .coefficientNote = localizedText(L10n::cvRelNote) + QStringLiteral(" (") + ui::cvAtLiftNote(p) +
                           QStringLiteral("); ") + localizedText(L10n::cvRelCurveNote),
        .cards = {{
            // The band's coefficient is the valve type's normalised Cv curve at the lift, a relative
            // figure and not the flow's Cv at lift: its symbol says so.
            quantityCard(QStringLiteral("Cv_rel − 20%"), analysis::shownQuantity(QuantityId::CvBandLow, r, p)),
            quantityCard(QStringLiteral("Cv_rel"), analysis::shownQuantity(QuantityId::CvBandNominal, r, p)),
            quantityCard(QStringLiteral("Cv_rel + 20%"), analysis::shownQuantity(QuantityId::CvBandHigh, r, p)),
            lossCard(QStringLiteral("Loss (Cv low)"), low),
            lossCard(QStringLiteral("Loss (nominal)"), nominal),
            lossCard(QStringLiteral("Loss (Cv high)"), high),
        }},
        .grade = gradeOf(uncertainty),
        .summary = summary,
        .summaryQuantities = computed ? analysis::ShownTags{uncertainty.tag, low.tag, high.tag}
                                      : ui::tagOf(uncertainty),
    };
}

}  // namespace hlm::app::results
