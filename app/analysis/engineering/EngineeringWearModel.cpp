/*
 * Turns the seat wear, sliding wear and stick-slip results into card rows of label, value and
 * unit. Material coefficients and forces are formatted straight from the result structs, while
 * most computed figures come through the catalogue lookup, which gives either a value or the
 * reason it is withheld. The seat wear card can fall back to a one-line hint; the other two return
 * their rows closed by a footnote that carries the verdict the caller passes in. The functions
 * keep no state and compute no wear themselves, apart from turning hours into years.
 */
#include "app/analysis/engineering/EngineeringWearModel.h"

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/ElementMaterial.h"

namespace hlm::app::results {

namespace {

//! Operating hours of a year, for the replacement interval in years.
constexpr double kHoursPerYear = 8760.0;

}  // namespace

// The suction energy alone decides between hint and rows, for both valve ends. Once the rows are
// built, each end is looked up separately, so one end can show a figure while the other shows
// none.
CardBody seatWearCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    using analysis::SeatWearAnalysis;
    const analysis::SeatWearResult& wear = result.seatWear;
    // Written as a negated comparison so that a NaN energy also takes the hint path; a plain test
    // for <= 0 would let it through to the rows.
    if (!(wear.energyPerRevSucJ > 0.0)) {
        // A valve the run left on its seat strikes nothing: the card says so, not that a run is missing.
        const analysis::ShownQuantity impact =
            analysis::shownQuantity({QuantityId::EndImpactVelocity, QuantityPlace::Suction}, result, params);
        // The suction impact velocity is looked up only for its reason. When that reason is
        // missing gas or a valve that does not open, its own text becomes the hint, so the card
        // words it as the quantity does elsewhere.
        if (analysis::withheldForNoGas(impact) || impact.notComputed == analysis::NotComputed::ValveDoesNotOpen)
            return hintBody(ui::quantityText(impact));
        // Reached when the energy is missing for another reason, so the hint names the inputs the
        // calculation needs.
        return hintBody(QStringLiteral("Run ODE analysis with ring mass and seat geometry to compute seat wear rate."));
    }
    // The printed e comes from the analysis and not straight from the input field, so that it fits
    // the energy beside it. By the formula in the label, e = 0.5 divides the first strike's energy
    // by 1 − 0.25 = 0.75, which makes the whole bounce train about 1.33 times that strike.
    const double e = SeatWearAnalysis::restitutionUsed(params.restitutionCoeff);
    const auto ofEnd = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    // The threshold and the text that replaces the number come from the same constant, so they
    // cannot disagree. Passing the limit as its own value makes cappedWhole return the capped
    // form. Both maintenance interval rows share this setting.
    const BandedRowText interval{.capFrom = SeatWearAnalysis::kMaxIntervalHours, .capText = ui::toQString(util::cappedWhole(SeatWearAnalysis::kMaxIntervalHours, SeatWearAnalysis::kMaxIntervalHours))};
    // The row order is the reading order of the calculation: hardness and wear coefficient,
    // energy, erosion rate, then interval. Rows made with bandedRow take their mark from the
    // quantity's verdict; the hardness row is an input and carries none.
    return separatedRows({
        {QStringLiteral("Ring hardness  H  (Vickers, ") + ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")"),
         ui::sprintf("%.0f", wear.ringHardnessMPa),
         QStringLiteral("MPa   k_e = ") + ui::sprintf("%.1e", wear.wearCoeff) + QStringLiteral("  (impact wear coeff)"),
         RowMark::None},
        quantityRow(QStringLiteral("Impact energy / revolution  suc  =  ½mv²/(1−e²)"),
                    ofEnd(QuantityId::SeatImpactEnergyPerRev, QuantityPlace::Suction),
                    QStringLiteral("J   (primary + bounce train,  e = ") + ui::sprintf("%.2f", e) + QStringLiteral(")")),
        quantityRow(QStringLiteral("Impact energy / revolution  dis"),
                    ofEnd(QuantityId::SeatImpactEnergyPerRev, QuantityPlace::Discharge), QStringLiteral("J")),
        bandedRow(QStringLiteral("Seat erosion rate  suc  =  k_e·E·RPM·60 / (A_land·H)   (A_land = π·D_mean·w_land, "
                                 "seat land — not the Hertz band)"),
                  ofEnd(QuantityId::SeatErosionRate, QuantityPlace::Suction),
                  QStringLiteral("mm/kh   (") + targetText(QStringLiteral("≤"), ui::formatFixed(2, SeatWearAnalysis::kErosionTargetMmPerKh)) +
                      QStringLiteral(" mm/kh)")),
        bandedRow(QStringLiteral("Seat erosion rate  dis"), ofEnd(QuantityId::SeatErosionRate, QuantityPlace::Discharge),
                  QStringLiteral("mm/kh")),
        bandedRow(QStringLiteral("Maintenance interval  suc  (0.1 mm seat wear)"),
                  ofEnd(QuantityId::SeatMaintenanceInterval, QuantityPlace::Suction),
                  QStringLiteral("h   (API 618 / EFRC guideline: reseat at 0.1 mm)"), interval),
        bandedRow(QStringLiteral("Maintenance interval  dis"), ofEnd(QuantityId::SeatMaintenanceInterval, QuantityPlace::Discharge),
                  QStringLiteral("h"), interval),
    });
}

// Has no hint path of its own: slotShown lets this card appear only when the specific wear rate
// and the normal force are both above 0.
CardBody ringSlidingWearCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const std::optional<CardVerdict>& verdict) {
    using analysis::QuantityId;
    const analysis::RingWearRateResult& w = result.wearRate;
    // Looks up by id alone, without a valve end, because these figures describe the ring as a
    // whole and not its suction or discharge side.
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    const analysis::ShownQuantity life = shown(QuantityId::SlidingWearLife);
    // Built ahead of the list because its unit text may still grow; the finished row is copied in
    // as the last one.
    CardRow lifeRow = quantityRow(QStringLiteral("Replacement interval  (wear limit / rate)"), life, QStringLiteral("h"));
    // The years are added only when there is a life to convert; a withheld one keeps its reason
    // text and the plain unit, and reading the absent value would be undefined. A life of 17 520 h
    // gives 17 520 / 8760 = 2.0, shown in brackets after the h.
    if (life.value)
        lifeRow.unit += QStringLiteral("  (") + ui::formatFixed(1, *life.value / kHoursPerYear) + u' ' +
                        ui::localizedText(l10n::L10n::yearsUnit) + u')';
    CardBody body = separatedRows({
        {QStringLiteral("k_s  (specific wear rate, material)"), ui::sprintf("%.1e", w.kSlidingM2N), QStringLiteral("m²/N"),
         RowMark::None},
        {QStringLiteral("F_n  (spring preload / normal contact force)"), ui::sprintf("%.1f", w.fNormalN), QStringLiteral("N"),
         RowMark::None},
        quantityRow(QStringLiteral("Sliding speed  v = 2·lift·RPM/60"), shown(QuantityId::SlideVelocity), QStringLiteral("m/s")),
        quantityRow(QStringLiteral("Contact pressure  p = F_n / A_land"), shown(QuantityId::RingContactPressure),
                    QStringLiteral("MPa")),
        quantityRow(QStringLiteral("PV product"), shown(QuantityId::PvProduct), QStringLiteral("MPa·m/s")),
        {QStringLiteral("PV limit  (material)"), ui::pvLimitText(params, 4), {}, RowMark::None},
        quantityRow(ui::localizedText(l10n::L10n::volumeWearPerRevolution), shown(QuantityId::WearVolumePerRev),
                    QStringLiteral("mm³/rev")),
        quantityRow(ui::localizedText(l10n::L10n::volumeWearPerYear), shown(QuantityId::WearVolumePerYear), QStringLiteral("mm³/yr")),
        quantityRow(QStringLiteral("Linear wear depth"), shown(QuantityId::WearDepthRate), QStringLiteral("mm/yr")),
        quantityRow(QStringLiteral("Wear limit  (t_ring / 4)"), shown(QuantityId::WearDepthLimit), QStringLiteral("mm")),
        lifeRow,
    });
    // Added after separatedRows has laid out the rows, so the footnote stays the last item of the
    // card.
    body.items.emplace_back(
        verdictFootnote(QStringLiteral("Archard sliding model  •  2 mm seat land  •  F_n = spring preload"), verdict));
    return body;
}

// The friction coefficients are printed from the result, while the ratio, forces and speeds come
// from the catalogue with their tags. The verdict in the footnote is the caller's, so this
// function does not weigh ratio against speed itself.
CardBody stickSlipCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                       const std::optional<CardVerdict>& verdict) {
    using analysis::QuantityId;
    using analysis::StickSlipAnalysis;
    const analysis::StickSlipResult& s = result.stickSlip;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // Speed and threshold are read once here and serve both the text and the tags of the
    // comparison row. If either is absent, the row shows that one's reason and tag alone; if both
    // are, the sliding speed's reason wins.
    const analysis::ShownQuantity speed = shown(QuantityId::SlideVelocity);
    // The below or above wording follows the analysis flag belowStribeck and not the two printed
    // numbers, so rounding them for display cannot flip the statement.
    const analysis::ShownQuantity stribeck = shown(QuantityId::StribeckVelocity);
    // The ratio alone is no risk: friction sticks only below the Stribeck speed. The mark is the core's
    // verdict, the one the card's footer and the Performance table give.
    return rowsThenFootnote(
        {
            {QStringLiteral("μ_static  (dry, ring on hardened steel seat)"), ui::sprintf("%.3f", s.muStatic), {},
             RowMark::None},
            {QStringLiteral("μ_kinetic  (sliding)"), ui::sprintf("%.3f", s.muKinetic), {}, RowMark::None},
            bandedRow(QStringLiteral("μ_s / μ_k  ratio  (instability index)"), shown(QuantityId::FrictionRatio),
                      ui::sprintf("(excess %.1f%%)", s.frictionExcessPct)),
            quantityRow(QStringLiteral("F_friction static  =  μ_s · F_n"), shown(QuantityId::StaticFrictionForce),
                        QStringLiteral("N")),
            quantityRow(QStringLiteral("F_friction kinetic  =  μ_k · F_n"), shown(QuantityId::KineticFrictionForce),
                        QStringLiteral("N")),
            // Judged only where both speeds are shown: a ring that never moves does not slide.
            {QStringLiteral("Sliding speed  vs  Stribeck threshold"),
             !speed.value || !stribeck.value
                 ? ui::quantityText(speed.value ? stribeck : speed)
                 : ui::compactQuantityText(speed) + QStringLiteral("  ") + ui::localizedText(l10n::L10n::versusShort) +
                       QStringLiteral("  ") + ui::compactQuantityText(stribeck) +
                       u' ' + ui::unitText(QStringLiteral("m/s")) +
                       (s.belowStribeck ? QStringLiteral("  ⚠ ") + ui::localizedText(l10n::L10n::belowTemperatureLimit)
                                        : QStringLiteral("  ✓ ") + ui::localizedText(l10n::L10n::rangeAbove)),
             {}, RowMark::None,
             !speed.value || !stribeck.value ? analysis::ShownTags{(speed.value ? stribeck : speed).tag}
                                             : analysis::ShownTags{speed.tag, stribeck.tag}},
        },
        verdictFootnote(QStringLiteral("Stick-slip: μ_s/μ_k ≥ ") + ui::formatFixed(1, StickSlipAnalysis::kHighRiskMuRatio) +
                            QStringLiteral(" AND v_slide < ") + ui::formatFixed(3, StickSlipAnalysis::kStribeckVelocityMps) +
                            QStringLiteral(" m/s (Stribeck)  •  dry contact assumption"),
                        verdict));
}

}  // namespace hlm::app::results
