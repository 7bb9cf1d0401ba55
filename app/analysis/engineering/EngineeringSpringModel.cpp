/*
 * Turns the spring, seat-force and bounce results of one analysis into five cards. Where a card
 * has a precondition it is tested first, and a failed test returns a one-line hint in place of
 * rows. The figures then come mainly from shownQuantity, whose value may be empty with a reason
 * attached, and small row helpers decide how such a gap reads and which mark a row gets. The
 * force-margin and hold-open cards share forceFigures and seatPressureDropRow, so both show the
 * same area, spring forces and pressure drop. Nothing is stored between calls and the inputs are
 * not changed.
 */
#include "app/analysis/engineering/EngineeringSpringModel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/analysis/engineering/EngineeringStrengthModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/ValveBounceAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/ElementMaterial.h"

namespace hlm::app::results {

using ui::formatFixed;

namespace {

const QString kDash = ui::missingValue();

// Without a factor the row shows a bare dash with no mark and no reason, but it keeps the unit
// column, so the target stays readable. The early return also protects quantityRow and bandMark
// from an empty quantity.
CardRow goodmanRow(const QString& label, const analysis::ShownQuantity& factor, const QString& unit) {
    if (!factor.value) return {label, kDash, unit, RowMark::None};
    CardRow row = quantityRow(label, factor, unit);
    row.mark = bandMark(factor);
    return row;
}

//! A life from the unlimited one on reads ">25 000", a number no longer; a spring that breaks on its
//! first stroke has no life but that reason.
CardRow springLifeRow(const QString& label, const analysis::ShownQuantity& life, const QString& unit, bool breaks) {
    // The row is first built as for any quantity and its text is then replaced in two special
    // cases. Breakage is tested before the long-life cap, so a spring flagged as breaking shows
    // that reason even if its life value is large. The mark comes from the band and stays the same
    // whichever text is shown. A life without a value keeps the text quantityRow gave it.
    CardRow row = quantityRow(label, life, unit);
    row.mark = bandMark(life);
    if (life.value && breaks) row.value = ui::localizedText(l10n::L10n::springBreaksAtUltimate);
    else if (life.value && *life.value >= kLongLifeHours) row.value = ui::toQString(util::cappedWhole(*life.value, kLongLifeHours));
    return row;
}

//! Both ends of a per-end quantity as the catalogue reads them ("%.*f / %.*f"); where an end has
//! no number the unit column, which wraps first, says "not computed — <why>".
CardRow endsRowSayingWhy(const QString& label, const analysis::ShownQuantity& suc, const analysis::ShownQuantity& dis) {
    QString unit = ui::quantityUnit(suc.tag.id);
    // Suction is looked at first and the loop stops at the first gap. If both ends lack a number,
    // only the suction reason is printed, which keeps the unit column short.
    for (const analysis::ShownQuantity* q : {&suc, &dis})
        if (!q->value) {
            unit += QStringLiteral("  (") + ui::quantityText(*q) + QStringLiteral(")");
            break;
        }
    // Both tags go with the row even when an end has no number, so the row stays linked to the
    // quantities it stands for.
    return {label, ui::compactQuantityText(suc) + QStringLiteral(" / ") + ui::compactQuantityText(dis), unit,
            RowMark::None, {suc.tag, dis.tag}};
}

//! Both ends of `id` as the catalogue reads them, with the reason where an end has no number.
CardRow catalogueEndsRow(const QString& label, analysis::QuantityId id, const analysis::AnalysisResult& result,
                         const model::CompressorParams& params) {
    return endsRowSayingWhy(label, analysis::shownQuantity({id, analysis::QuantityPlace::Suction}, result, params),
                            analysis::shownQuantity({id, analysis::QuantityPlace::Discharge}, result, params));
}

//! The drop that loads the seat, both ends: the loss model's average drop, not
//! the API 618 drop ΔP_valve = ½ρv²/Cd² that the 3 % check judges. Where no gas passes, the reason.
CardRow seatPressureDropRow(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const QString label = QStringLiteral("ΔP_avg  (") + ui::localizedText(l10n::L10n::lossModel) + QStringLiteral(", ") +
                          ui::localizedText(l10n::L10n::worseEndNotStageDeltaP) + QStringLiteral(")");
    const auto shown = [&](analysis::QuantityPlace end) {
        return analysis::shownQuantity({analysis::QuantityId::SeatPressureDrop, end}, result, params);
    };
    const analysis::ShownQuantity suc = shown(analysis::QuantityPlace::Suction);
    const analysis::ShownQuantity dis = shown(analysis::QuantityPlace::Discharge);
    // This return guards the two dereferences below. A single missing end is enough to switch the
    // whole row to the form that names the reason.
    if (!suc.value || !dis.value) return endsRowSayingWhy(label, suc, dis);
    return {label, ui::sprintf("suc %.3f · dis %.3f", *suc.value, *dis.value), QStringLiteral("bar"), RowMark::None,
            {suc.tag, dis.tag}};
}

//! Both ends' force ratios ("%.2f / %.2f"), marked by the worse end's grade with its
//! pass, caution and fail texts. An end whose valves stay shut has no ratio, and the row
//! then judges nothing.
//! A ratio of each end as the catalogue shows it, graded in the hold-open bands where both ends show one;
//! an end whose ratio is withheld (a valve that stays shut, a drop the loss model does not give) says why.
CardRow endRatioRow(const QString& label, const analysis::ShownQuantity& suc, const analysis::ShownQuantity& dis,
                    const std::array<QString, 3>& grades) {
    using analysis::SpringForceAnalysis;
    // Built before the branch because both returns need the tags. Only one return runs, so moving
    // from it in each is sound.
    analysis::ShownTags quantities{suc.tag, dis.tag};
    if (!suc.value || !dis.value) {
        // A reason shared by both ends is printed once. If the reasons differ, or only one end has
        // a number, the two texts stand side by side: a ratio on one side and the explanation on
        // the other.
        const QString value = !suc.value && !dis.value && suc.reason == dis.reason
                                  ? ui::quantityText(suc)
                                  : ui::quantityText(suc) + QStringLiteral(" / ") + ui::quantityText(dis);
        return {label, value, {}, RowMark::None, std::move(quantities)};
    }
    // The higher risk number is the worse one, so the maximum lets the worse end speak for the
    // row. Risks of 0 on suction and 2 on discharge give 2, which means the third text and a Fail
    // mark even though suction is good.
    const std::int64_t risk =
        std::max(SpringForceAnalysis::holdOpenRisk(*suc.value), SpringForceAnalysis::holdOpenRisk(*dis.value));
    // The middle grade gets no mark of its own; its warning stands in the text alone. The clamp
    // below keeps the index within the three texts, since at() would throw on any other value.
    const RowMark mark = risk == 0 ? RowMark::Pass : risk == 1 ? RowMark::None : RowMark::Fail;
    return {label, ui::quantityText(suc) + QStringLiteral(" / ") + ui::quantityText(dis),
            grades.at(static_cast<std::size_t>(std::clamp<std::int64_t>(risk, 0, 2))), mark, std::move(quantities)};
}

// The texts must run from best to worst, because endRatioRow uses the risk number as the index
// into them. Swapping two entries would leave the mark right and the words wrong.
CardRow holdOpenRow(const QString& label, const analysis::ShownQuantity& suc, const analysis::ShownQuantity& dis) {
    return endRatioRow(label, suc, dis,
                       {QStringLiteral("✓ held open"), QStringLiteral("⚠ hover risk"), QStringLiteral("❗ chatter")});
}

//! The catalogue's figures of the seat's static force balance of the run.
struct ForceFigures {
    // The area is one figure for the stage, while the spring force and the crack drop have one per
    // valve end. Each of them may lack a number, so they should reach a row through a helper that
    // copes with that.
    analysis::ShownQuantity seatArea;
    analysis::ShownQuantity fullLiftSuction;
    analysis::ShownQuantity fullLiftDischarge;
    analysis::ShownQuantity crackSuction;
    analysis::ShownQuantity crackDischarge;
};

ForceFigures forceFigures(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto shown = [&](QuantityId id, QuantityPlace place) {
        return analysis::shownQuantity({id, place}, result, params);
    };
    // Designated initialisers have to follow the order in which the fields are declared, so a
    // reordered struct needs the same change here.
    return {.seatArea = shown(QuantityId::SpringSeatArea, QuantityPlace::Stage),
            .fullLiftSuction = shown(QuantityId::SpringForceAtFullLift, QuantityPlace::Suction),
            .fullLiftDischarge = shown(QuantityId::SpringForceAtFullLift, QuantityPlace::Discharge),
            .crackSuction = shown(QuantityId::CrackPressureDrop, QuantityPlace::Suction),
            .crackDischarge = shown(QuantityId::CrackPressureDrop, QuantityPlace::Discharge)};
}

//! Which rule gave the run's seat area, with its diameters, in the interface language.
QString seatAreaSource(const analysis::SpringForceResult& r, const model::CompressorParams& params) {
    // The label is rebuilt from the inputs so that it follows the current interface language. If
    // the inputs give no seat area, the label stored with the result is used as it is.
    const std::optional<analysis::GasLoadedSeatArea> seat = analysis::gasLoadedSeatArea(params);
    return seat ? ui::toQString(analysis::seatAreaLabel(*seat, l10n::currentLanguage())) : ui::toQString(r.aSourceLabel);
}

}  // namespace

// The two ends are asked separately, because valves on one end can open while those on the other
// stay shut.
EndsOpen endsOpen(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    return {.suction = analysis::valvesOpenAt(result, params, analysis::QuantityPlace::Suction),
            .discharge = analysis::valvesOpenAt(result, params, analysis::QuantityPlace::Discharge)};
}

// The stage figures and both ends' stresses, factors and lives come through the catalogue. The
// side values in the unit column, such as K_w, S_su, S_se and τ_m, are read directly from the
// fatigue result and so have no reason text of their own.
CardBody springFatigueCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::SpringFatigueResult& f = result.springFatigue;
    // Written as a negated comparison so that an index that is not a number also ends in the hint;
    // a plain "<= 0" would let it through.
    if (!(f.springIndex > 0.0)) {
        return hintBody(QStringLiteral(
            "Enter spring wire diameter (d) and mean coil diameter (D_mean) in Parameters to compute spring fatigue."));
    }
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto shown = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    // The text opens a bracket and leaves it open on purpose. The suction row adds its reference
    // before closing it, and the discharge row closes it at once.
    const QString goodmanTarget =
        QStringLiteral("(") + targetText(QStringLiteral("≥"), formatFixed(2, analysis::SpringFatigueAnalysis::kGoodmanPassSF));
    // The exponent 12.5 is 1/0.08, so both labels describe the same slope in two notations. By the
    // printed formula, a stress amplitude equal to S_se at 1000 rpm gives 10⁸ / 60 000, or about 1
    // 667 h.
    const QString lifeLabel = params.springMaterial == model::SpringMaterial::HastelloyC276
                                  ? QStringLiteral("Spring life  suc  (Basquin,  b=0.08  — Hastelloy C-276)")
                                  : QStringLiteral("Spring life  suc  =  10⁸ × (S_se/τ_a_eff)^12.5 / (RPM×60)");
    return separatedRows({
        bandedRow(QStringLiteral("Spring index  C = D_mean / d"), shown(QuantityId::SpringIndex, QuantityPlace::Stage),
                  QStringLiteral("  Wahl factor K_w = ") + formatFixed(3, f.wahlFactor) + QStringLiteral("  (Shigley §10-7)")),
        quantityRow(QStringLiteral("S_ut  (wire, Shigley Table 10-4)"), shown(QuantityId::SpringWireStrength, QuantityPlace::Stage),
                    QStringLiteral("MPa   S_su = ") + formatFixed(0, f.ssuMPa) + QStringLiteral(" MPa   S_se = ") +
                        formatFixed(0, f.sseMPa) + QStringLiteral(" MPa")),
        quantityRow(QStringLiteral("τ_a  suction spring  (stress amplitude)"),
                    shown(QuantityId::SpringShearAmplitude, QuantityPlace::Suction),
                    QStringLiteral("MPa   τ_m = ") + formatFixed(1, f.shearMeanSucMPa) + QStringLiteral(" MPa")),
        quantityRow(QStringLiteral("τ_a  discharge spring"), shown(QuantityId::SpringShearAmplitude, QuantityPlace::Discharge),
                    QStringLiteral("MPa   τ_m = ") + formatFixed(1, f.shearMeanDisMPa) + QStringLiteral(" MPa")),
        goodmanRow(QStringLiteral("Goodman n_f  suc  =  1 / (τ_a/S_se + τ_m/S_su)"),
                   shown(QuantityId::SpringGoodmanFactor, QuantityPlace::Suction),
                   goodmanTarget + QStringLiteral("   Shigley §10-14)")),
        goodmanRow(QStringLiteral("Goodman n_f  dis"), shown(QuantityId::SpringGoodmanFactor, QuantityPlace::Discharge),
                   goodmanTarget + QStringLiteral(")")),
        springLifeRow(lifeLabel, shown(QuantityId::SpringLife, QuantityPlace::Suction),
                      QStringLiteral("h   ") + serviceLifeTargetNote(), f.breaks(true)),
        springLifeRow(QStringLiteral("Spring life  dis"), shown(QuantityId::SpringLife, QuantityPlace::Discharge),
                      QStringLiteral("h"), f.breaks(false)),
    });
}

// The label depends on the run because the quantity in this row is either a line drop or a
// cylinder excursion. Both end abbreviations are part of the text, so it suits only a row that
// shows suction and discharge together.
QString seatDriveLabel(const analysis::AnalysisResult& result) {
    using l10n::L10n;
    // Both ends' runs take the drive of one kind: the element's.
    const L10n drive = analysis::endDriveIsLineDrop(result, model::ValveEnd::Suction) ? L10n::driveLineFlowDrop
                                                                                      : L10n::driveCylinderExcursion;
    return ui::localizedText(L10n::seatDriveLabel) + QStringLiteral("  (") + ui::localizedText(L10n::sucAbbr) +
           QStringLiteral(" / ") + ui::localizedText(L10n::disAbbr) + QStringLiteral(", ") + ui::localizedText(drive) +
           u')';
}

// Three guards run before any row is built, and their order decides which explanation the reader
// gets: an element that takes no preload, then a missing preload, then a result without data. Only
// the last one has a reason stored in the result.
CardBody springForceMarginCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::SpringForceResult& r = result.springForceMargin;
    // A reed's solver lifts the strip against its stiffness alone: no balance against the preload.
    if (!model::elementTakesPreload(params))
        return hintBody(ui::localizedText(l10n::L10n::springForceMargin) + QStringLiteral(": ") + notEvaluatedForType() +
                        QStringLiteral("."));
    // The negated form also catches a preload that is not a number. A preload of zero ends here as
    // well, so the rows below work with a positive spring force.
    if (!(r.fPreN > 0.0)) return hintBody(QStringLiteral("Enter the spring preload in Parameters to compute the force margin."));
    if (!r.hasData()) {
        return hintBody(ui::localizedText(l10n::L10n::springForceMargin) + QStringLiteral(" ") +
                        ui::localizedNotComputedText(r.notComputedReason) + QStringLiteral("  (") +
                        ui::localizedText(l10n::L10n::gasOpensValveOnSeat) + QStringLiteral(")."));
    }
    using analysis::SpringForceAnalysis;
    // Area, full-lift forces and crack drops are fetched together, while the ratios and the
    // opening factor are fetched one by one through ofEnd.
    const ForceFigures figures = forceFigures(result, params);
    const auto ofEnd = [&](analysis::QuantityId id, analysis::QuantityPlace end) {
        return analysis::shownQuantity({id, end}, result, params);
    };
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // The limits in the texts are taken from the analysis constants, so the wording follows if a
    // constant changes. They are printed without decimals, so a fractional limit would appear
    // rounded and would need another format here.
    const QString opens = formatFixed(0, SpringForceAnalysis::kHoldOpenRatio);
    const QString wellOpen = formatFixed(0, SpringForceAnalysis::kPinnedOpenRatio);
    // The opening factor is graded by endRatioRow with the same bands as the hold-open ratio; only
    // the three texts differ. It is built ahead of the list because its texts would make the list
    // hard to read.
    const CardRow opening = endRatioRow(
        ui::localizedText(l10n::L10n::openingFactorEnds),
        ofEnd(QuantityId::OpeningFactor, QuantityPlace::Suction), ofEnd(QuantityId::OpeningFactor, QuantityPlace::Discharge),
        {QStringLiteral("✓ ≥ ") + wellOpen + QStringLiteral("  (") + ui::localizedText(l10n::L10n::remarkGood) +
             QStringLiteral(")"),
         QStringLiteral("⚠ ") + opens + QStringLiteral("–") + wellOpen + QStringLiteral("  (") +
             ui::localizedText(l10n::L10n::remarkMarginal) + QStringLiteral(")"),
         QStringLiteral("❗ < ") + opens + QStringLiteral("  (valve may not open)")});
    // The preload is one number for both ends and is printed directly from the result, which the
    // guard above has shown to be positive. The other rows come from catalogue quantities, so a
    // gap at one end does not stop the rest of the card.
    std::vector<CardRow> rows{
        quantityRow(QStringLiteral("Pressure area  A_seat"), figures.seatArea,
                    ui::unitText(QStringLiteral("cm²")) + QStringLiteral("   (") + seatAreaSource(r, params) + QStringLiteral(")")),
        {QStringLiteral("Spring preload  F_pre  (at x=0)"), ui::sprintf("%.1f", r.fPreN), QStringLiteral("N"), RowMark::None},
        endsRow(ui::localizedText(l10n::L10n::springForceFullLiftEnds), figures.fullLiftSuction,
                figures.fullLiftDischarge, QStringLiteral("N")),
        seatPressureDropRow(result, params),
        catalogueEndsRow(ui::localizedText(l10n::L10n::gasForceSeatEnds),
                         analysis::QuantityId::SeatGasForce, result, params),
        // The opening factor's two terms stand beside it.
        catalogueEndsRow(seatDriveLabel(result), QuantityId::SeatDrive, result, params),
        endsRow(ui::localizedText(l10n::L10n::crackDeltaP) + QStringLiteral("  (") + ui::localizedText(l10n::L10n::sucAbbr) + QStringLiteral(" / ") +
                    ui::localizedText(l10n::L10n::disAbbr) + QStringLiteral(", ") +
                    ui::localizedText(l10n::L10n::crackDriveNote) + QStringLiteral(")"),
                figures.crackSuction, figures.crackDischarge, QStringLiteral("bar")),
        opening,
        holdOpenRow(ui::localizedText(l10n::L10n::holdOpenGasOverSpringEnds),
                    ofEnd(QuantityId::HoldOpenRatio, QuantityPlace::Suction),
                    ofEnd(QuantityId::HoldOpenRatio, QuantityPlace::Discharge)),
    };
    return separatedRows(std::move(rows));
}

// There is no early return, so the entered coils, wire and free height are listed even when the
// check has no result. The footnote then carries the request for the missing inputs, together with
// the verdict if the caller has one.
CardBody springCoilClashCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const std::optional<CardVerdict>& verdict) {
    using analysis::SpringCoilClashAnalysis;
    const analysis::SpringCoilClashResult& c = result.springCoilClash;
    const analysis::ShownQuantity sf = analysis::shownQuantity(analysis::QuantityId::CoilClashFactor, result, params);
    const QString clash = ui::formatFixed(2, SpringCoilClashAnalysis::kClashSF);
    const QString caution = ui::formatFixed(2, SpringCoilClashAnalysis::kCautionSF);
    // The text follows the risk already set on the quantity and does not compare the factor with
    // the limits again. The empty case must be tested first, because the later branches
    // dereference the risk. An exact hit on the clash limit belongs to the failing text, as its
    // "≤" says.
    const QString band = !sf.risk                                ? QString()
                         : *sf.risk == analysis::Risk::Pass    ? QStringLiteral("✓ > ") + caution
                         : *sf.risk == analysis::Risk::Caution ? QStringLiteral("⚠ ") + clash + QStringLiteral("–") + caution
                                                               : QStringLiteral("❗ ≤ ") + clash;
    // By the formulas in the labels, 10 active coils of 3 mm wire give a solid height of 30 mm. A
    // free height of 42 mm less 3 mm of lift leaves 39 mm working height, so the margin is 9 mm
    // and the factor 39 / 30 = 1.30.
    const CardRow safety = bandedRow(QStringLiteral("Safety factor  SF = h_working / h_solid"), sf, band);
    // Takes no valve end: clash is checked once, against the largest lift, so these quantities
    // have one value each.
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity(id, result, params); };
    return rowsThenFootnote(
        {
            {QStringLiteral("Active coils  n_active"), ui::sprintf("%.1f", params.springActiveCoils), {}, RowMark::None},
            {QStringLiteral("Wire diameter  d_wire"), ui::sprintf("%.2f", params.springWireDiameterMm), QStringLiteral("mm"),
             RowMark::None},
            quantityRow(QStringLiteral("Solid height  h_solid = n_active × d_wire"), shown(analysis::QuantityId::CoilSolidHeight),
                        QStringLiteral("mm")),
            {QStringLiteral("Free height  h_free  (entered)"), ui::sprintf("%.2f", c.hFreeHeightMm), QStringLiteral("mm"),
             RowMark::None},
            quantityRow(QStringLiteral("Working height  h_working = h_free − lift_max"),
                        shown(analysis::QuantityId::CoilWorkingHeight), QStringLiteral("mm")),
            quantityRow(QStringLiteral("Clash margin  h_working − h_solid"), shown(analysis::QuantityId::CoilClashMargin),
                        QStringLiteral("mm  (> 0 required)")),
            safety,
        },
        verdictFootnote(QStringLiteral("Enter spring active coils + free height in Parameters to enable this check"),
                        verdict));
}

// The rows lead from the area and pressure drop through the gas and spring forces to the index, so
// a reader can follow the division. By the label's formula, 120 N of flow force over 80 N of
// spring force gives S = 1.5, which the footnote describes as hovering mid-lift.
CardBody holdOpenIndexCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                           const std::optional<CardVerdict>& verdict) {
    const analysis::CostagliolaResult& c = result.costagliola;
    // Without this return the index fields would be shown although the analysis did not compute
    // them. The stored reason goes into the hint.
    if (!c.computed()) {
        return hintBody(ui::localizedText(l10n::L10n::holdOpenIndex) + QStringLiteral(" ") +
                        ui::localizedNotComputedText(c.notComputedReason) + QStringLiteral("  (") +
                        ui::localizedText(l10n::L10n::gasHoldsElementOnSeat) + QStringLiteral(")."));
    }
    // The index works on the force balance's seat area and spring forces.
    const ForceFigures figures = forceFigures(result, params);
    // The index's own ratio at each end, shown where the catalogue shows the force balance's hold-open
    // ratio it is worked like (from the seat's drop), else that ratio's reason.
    const auto indexAt = [&](analysis::QuantityPlace end, double index) {
        // The catalogue ratio is borrowed for its tag, its format and its reason, and only the
        // number is exchanged. A ratio of 2.4 with an index of 1.8 therefore shows 1.8, and
        // endRatioRow grades that 1.8 afresh. An end without a ratio stays without a number, so
        // the index is not shown where the force balance has none.
        analysis::ShownQuantity q = analysis::shownQuantity({analysis::QuantityId::HoldOpenRatio, end}, result, params);
        if (q.value) q.value = index;
        return q;
    };
    return rowsThenFootnote(
        {
            quantityRow(ui::localizedText(l10n::L10n::seatAreaFormula), figures.seatArea,
                        QStringLiteral("cm²")),
            seatPressureDropRow(result, params),
            catalogueEndsRow(ui::localizedText(l10n::L10n::flowForceSeatEnds),
                             analysis::QuantityId::SeatGasForce, result, params),
            endsRow(ui::localizedText(l10n::L10n::springForceFullLiftEnds), figures.fullLiftSuction,
                    figures.fullLiftDischarge, QStringLiteral("N")),
            holdOpenRow(QStringLiteral("Hold-open index  S = F_flow / F_spring  (suc / dis)"),
                        indexAt(analysis::QuantityPlace::Suction, c.sSuc),
                        indexAt(analysis::QuantityPlace::Discharge, c.sDis)),
        },
        verdictFootnote(QStringLiteral("Costagliola (1950): S≥2 plate pinned open (stable)  •  S 1–2 hovers mid-lift  •  "
                                       "S<1 spring overpowers flow → chatter/flutter"),
                        verdict));
}

//! The rebound heights of both ends; a height physics does not allow reads "—"
//! and the unit column, which wraps first, says "not computed — <why>".
CardRow reboundRow(const analysis::ShownQuantity& suc, const analysis::ShownQuantity& dis) {
    // Kept as a helper of its own so that the height row, unlike the other estimate rows, states
    // its reason in the unit column.
    return endsRowSayingWhy(QStringLiteral("1st rebound height  h₁  suc / dis"), suc, dis);
}

//! The judged count: the valve-motion runs' worst bounces per revolution over the element's
//! allowance, with the verdict the card's footnote states.
CardRow judgedBounceRow(const analysis::ShownQuantity& bounces) {
    const QString label = ui::localizedText(l10n::L10n::bouncesPerRevolution) + QStringLiteral("  (") +
                          ui::localizedText(l10n::L10n::worstRunOverAllowance) + QStringLiteral(")");
    // Without a count the reason takes the place of the number, and the allowance, unit and mark
    // are dropped, as there is nothing to compare.
    if (!bounces.value) return {label, ui::quantityText(bounces), {}, RowMark::None, ui::tagOf(bounces)};
    // The mark comes from verdictMark and not from bandMark as on the fatigue card, which ties the
    // row to the same verdict as the footnote. The allowance is printed as a whole number.
    return {label, ui::quantityText(bounces) + QStringLiteral(" / ") + ui::formatFixed(0, bounces.limit.value_or(0.0)),
            ui::quantityUnit(bounces.tag.id), verdictMark(bounces), ui::tagOf(bounces)};
}

// Two separate sources meet on this card: the judged count from the valve-motion runs in the first
// row, and the restitution estimate in the rows after it. A high estimate beside a good verdict is
// therefore possible and is no contradiction.
CardBody valveBounceCard(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                         const std::optional<CardVerdict>& verdict) {
    // The judged count of the valve-motion runs leads, beside the footnote's verdict. The
    // restitution estimate below lets every rebound fall back freely, with no gas force
    // pressing the element onto its seat: its rebounds and the wear they add are an upper
    // bound, shown without a verdict of their own.
    const analysis::ValveBounceResult& b = r.valveBounce;
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // By the footnote's formula, a mass of 0.2 kg hitting at 4 m/s with e = 0.3 and a preload of
    // 50 N rebounds at 1.2 m/s. That gives 0.2 × 1.44 / (2 × 50) = 0.00288 m, or 2.88 mm.
    const analysis::ShownQuantity h1Suc = analysis::shownQuantity({QuantityId::FirstReboundHeight, QuantityPlace::Suction}, r, p);
    const analysis::ShownQuantity h1Dis = analysis::shownQuantity({QuantityId::FirstReboundHeight, QuantityPlace::Discharge}, r, p);
    // The pair is always suction first, and the structured bindings below rely on that order.
    // Swapping it would exchange the two ends on the card without any compile error.
    const auto ends = [&](QuantityId id) {
        return std::pair{analysis::shownQuantity({id, QuantityPlace::Suction}, r, p),
                         analysis::shownQuantity({id, QuantityPlace::Discharge}, r, p)};
    };
    const auto [countSuc, countDis] = ends(QuantityId::ReboundsPerClosing);
    const auto [velocitySuc, velocityDis] = ends(QuantityId::ReboundVelocity);
    const auto [durationSuc, durationDis] = ends(QuantityId::BounceDuration);
    const QString upperBound = ui::localizedText(l10n::L10n::restitutionUpperBound);
    // The height at which the estimate stops counting is printed from the analysis constant,
    // turned from metres into millimetres, so the label stays true if the constant changes. The
    // unit column says that the count is an upper bound.
    const CardRow count =
        endsRow(ui::localizedText(l10n::L10n::reboundsPerClosingUntil) + QStringLiteral(" ") +
                    formatFixed(2, analysis::ValveBounceAnalysis::kRestHeightM * 1000.0) + QStringLiteral(" ") + ui::unitText(QStringLiteral("mm")) + QStringLiteral(")"), countSuc, countDis, upperBound);
    // The restitution coefficient is read from the result and not from the inputs, so the number
    // shown is the one the rebound rows were worked out with. The wear row repeats the upper-bound
    // note because it builds on the same rebounds.
    return rowsThenFootnote(
        {
            judgedBounceRow(analysis::shownQuantity(QuantityId::BounceCount, r, p)),
            // The value the estimate used: an entered 0 takes the valve type's default.
            {ui::localizedText(l10n::L10n::restitutionCoefficientUsed), ui::sprintf("%.2f", b.eRestitution), {}, RowMark::None},
            endsRow(QStringLiteral("Rebound velocity  suc / dis"), velocitySuc, velocityDis, QStringLiteral("m/s")),
            reboundRow(h1Suc, h1Dis),
            count,
            endsRow(QStringLiteral("Total bounce duration  suc / dis"), durationSuc, durationDis, QStringLiteral("ms")),
            quantityRow(QStringLiteral("Extra wear cycles per hour"), analysis::shownQuantity(QuantityId::ExtraWearCycles, r, p),
                        ui::unitText(QStringLiteral("cycles/hr")) + QStringLiteral("  (") + upperBound + QStringLiteral(")")),
        },
        verdictFootnote(QStringLiteral("h_n = e^(2n)·min(h₁, lift)  •  h₁ = m·(e·v_impact)²/(2·F_pre)  •  set e in Parameters "
                                       "(Restitution coeff.)"),
                        verdict));
}

}  // namespace hlm::app::results
