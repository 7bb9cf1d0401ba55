/*
 * Builds the card bodies that hold a valve's equivalent flow area, gas velocity, lift and spring
 * preload against their limits. The raw FlowResult mainly decides which rows appear and what their
 * remarks say, while the displayed figures and their risks mostly come from
 * analysis::shownQuantity for a given id and place. Small local helpers turn each such quantity
 * into a row or gauge, and the card functions put these in order. The valve type matters
 * throughout: a quantity that does not apply to it is shown as a dash or a short explanation and
 * gets no verdict.
 */
#include "app/analysis/engineering/EngineeringSizingModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/StageVerdicts.h"
#include "core/physics/FlowVelocityLimit.h"
#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using charts::ColorRole;
using ui::formatFixed;

namespace {

// This is initialised by a function call before main runs, so missingValue must not depend on a
// static object of another source file, whose initialisation order is not fixed. The text is taken
// once and does not follow a later change of language.
const QString kDash = ui::missingValue();
// The title is fixed text outside the translations, so the source rows of three cards cite the
// book identically in every interface language.
const QString kFrenkelBook = QStringLiteral("М.И. Френкель — «Поршневые компрессоры» (1968)");

//! A k correction closer to 1 than this counts as none (a diatomic gas).
constexpr double kNoCorrectionTolerance = 0.005;

//! Third column of the α row: h/b with a computed slot width, else where α came from; a strip
//! (reed, feather) has no seat channel, so no α.
QString alphaComment(const physics::FlowResult& flow, const model::CompressorParams& params) {
    // The valve family is tested first, so a strip valve gets the explanation even if the flow
    // result holds a slot width or a coefficient.
    if (model::family(params.valveType) == model::ValveFamily::Cantilever) return notEvaluatedForType();
    // The lift is converted from inches to metres to match the slot width: 0.08 in is 0.002032 m,
    // and over a width of 0.004 m that gives "h/b = 0.51". A width at or below the minimum never
    // reaches the division.
    if (flow.plastininB > kPlastininMinSlotWidthM)
        return QStringLiteral("h/b = ") + formatFixed(2, params.liftInch * util::kMetresPerInch / flow.plastininB);
    // A positive α without a usable slot width means that the width was estimated; with no α
    // either, the column stays empty.
    return flow.plastininAlpha > 0.0 ? QStringLiteral("b estimated") : QString();
}

// There are three outcomes. A φ that does not apply gives a bare dash without a tag, one missing
// for another reason keeps the text of quantityRow, and only a computed one gets a remark. The
// lift and its limit are passed along because the remark weighs them together with φ; when no
// remark comes back, the row reads as good.
CardRow phiRow(const QString& label, const analysis::ShownQuantity& phi, const analysis::ShownQuantity& lift) {
    if (phi.notComputed == analysis::NotComputed::DoesNotApply) return {label, kDash, {}, RowMark::None};
    CardRow row = quantityRow(label, phi, {});
    if (!phi.value) return row;
    const std::optional<l10n::L10n> remark = analysis::areaUtilisationRemark(*phi.value, lift.value, lift.limit);
    row.unit = remark ? ui::localizedText(*remark) : QStringLiteral("✓ ") + ui::localizedText(l10n::L10n::remarkGood);
    return row;
}

CardRow areaRow(const QString& end, const analysis::ShownQuantity& area) {
    return bandedRow(end + QStringLiteral("  ") + ui::localizedText(l10n::L10n::perValve), area, QStringLiteral("cm²"));
}

// The gauge starts as two dashes in the secondary colour, and each step below fills in a little
// more or returns. The order matters: a velocity can be shown without a verdict, but a verdict is
// never reached without a velocity.
CardGauge frenkelGauge(const QString& label, const analysis::ShownQuantity& shownM,
                       const analysis::FrenkelMachVerdict& frenkel) {
    const double limit = frenkel.limit;
    CardGauge gauge{.label = label, .value = kDash, .verdict = kDash, .color = ColorRole::Secondary};
    // Where no gas passes the valves there is no velocity to judge: the gauge says why.
    if (analysis::withheldForNoGas(shownM)) gauge.value = ui::quantityText(shownM);
    if (!shownM.value) return gauge;
    const double m = *shownM.value;
    // A Mach number of zero keeps the dash, since it stands for no velocity worked out and not for
    // a very good result.
    if (m > 0.0) gauge.value = ui::quantityText(shownM);
    if (!frenkel.applies || !std::isfinite(limit)) return gauge;  // nothing to judge, no verdict colour
    // The colour is set before the next test, so a zero Mach number can still be coloured although
    // its verdict stays a dash. That next test also keeps a zero limit out of the division.
    gauge.color = ratioColor(m, limit);
    if (m <= 0.0 || limit <= 0.0) return gauge;
    // The band is chosen by the share of the limit used: M 0.09 against a limit of 0.10 gives 0.9.
    // The switch has no default, so a new band would leave the dash as its verdict until it gets a
    // case here.
    switch (analysis::frenkelMachBand(m / limit)) {
        case analysis::FrenkelMachBand::WellSized: gauge.verdict = QStringLiteral("✓ Well sized"); break;
        case analysis::FrenkelMachBand::WithinLimit: gauge.verdict = QStringLiteral("✓ Within limit"); break;
        case analysis::FrenkelMachBand::SlightlyOver: gauge.verdict = QStringLiteral("⚠ Velocity slightly over"); break;
        case analysis::FrenkelMachBand::OverLimit:
            gauge.verdict = QStringLiteral("✗ Velocity over limit — flow area undersized");
            break;
    }
    return gauge;
}

//! The words after a margin: none without a verdict, else whether the limit holds.
QString marginRemark(const analysis::ShownQuantity& margin) {
    // Only Fail gets the cross. A risk between Pass and Fail still reads "OK", because the limit
    // itself holds; the warning is left to the row's mark.
    if (!margin.value || !margin.risk) return {};
    return *margin.risk == analysis::Risk::Fail ? QStringLiteral("✗ Exceeds limit") : QStringLiteral("✓ OK");
}

// The judged flag swaps the words only: the row is built from the same margin by bandedRow either
// way. Callers pass false where the limit is shown for comparison but does not govern the valve
// type.
CardRow marginRow(const QString& label, const analysis::ShownQuantity& margin, bool judged) {
    return bandedRow(label, margin, judged ? marginRemark(margin) : ui::localizedText(l10n::L10n::remarkInformational));
}

//! One valve's lift held to the durability limit: both valves' lifts are judged, each by its own row.
CardRow liftRow(const QString& label, const analysis::AnalysisResult& result, const model::CompressorParams& params,
                analysis::QuantityPlace end) {
    const analysis::ShownQuantity lift = analysis::shownQuantity({analysis::QuantityId::ValveLift, end}, result, params);
    CardRow row = quantityRow(label, lift, QStringLiteral("mm"));
    // Without a lift or a verdict the row is returned as quantityRow made it, with no mark or
    // remark added.
    if (!lift.value || !lift.risk) return row;
    // The mark is the verdict's: a lift beyond the limit fails (red cross), not a warning.
    if (*lift.risk == analysis::Risk::Fail) {
        row.mark = RowMark::Exceeded;
        // The unit passes through unitText before the words are appended, because afterwards the
        // field is a whole phrase and no longer a plain unit.
        row.unit = ui::unitText(row.unit) + QStringLiteral("  ✗ ") + ui::localizedText(l10n::L10n::exceedsDurabilityLimit);
    } else {
        row.unit = ui::unitText(row.unit) + QStringLiteral("  ✓ ") + ui::localizedText(l10n::L10n::withinLimit);
    }
    return row;
}

CardRow forceRow(const QString& label, const analysis::ShownQuantity& force) {
    return quantityRow(label, force, QStringLiteral("N"));
}

}  // namespace

CardBody equivalentAreaCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const physics::FlowResult& flow = result.flowResult;
    CardBody body;
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // The place is a required argument here because the card mixes stage figures, such as α and
    // the lift limit, with figures that exist once for each end.
    const auto shown = [&](QuantityId id, QuantityPlace place) { return analysis::shownQuantity({id, place}, result, params); };
    // Each label in the interface language throughout, as the φ rows below cite their figure.
    const QString alphaLabel = QStringLiteral("α_ш  (") + ui::localizedText(l10n::L10n::flowCoefficientShort) +
                               QStringLiteral(", ") + ui::citedPart(ui::CitedPart::Figure, "6.9") + u')';
    const analysis::ShownQuantity alpha = shown(QuantityId::PlastininAlpha, QuantityPlace::Stage);
    // Only a coefficient that does not apply bypasses bandedRow and shows a dash with the
    // explanation from alphaComment. One missing for another reason still goes through bandedRow
    // and keeps its tag.
    appendSeparated(body, alpha.notComputed == analysis::NotComputed::DoesNotApply
                              ? CardRow{alphaLabel, kDash, alphaComment(flow, params), RowMark::None}
                              : bandedRow(alphaLabel, alpha, alphaComment(flow, params)));
    appendSeparated(body, areaRow(QStringLiteral("Φ_suc"), shown(QuantityId::PlastininPhi, QuantityPlace::Suction)));
    appendSeparated(body, areaRow(QStringLiteral("Φ_dis"), shown(QuantityId::PlastininPhi, QuantityPlace::Discharge)));
    // One positive end is enough to show both φ rows and their source, so the ends stay
    // comparable: with 0.7 at suction and 0 at discharge both rows appear. Each φ is paired with
    // the lift of its own end, since the two valves may open to different heights.
    if (flow.frenkelPhiSuc > 0.0 || flow.frenkelPhiDis > 0.0) {
        appendSeparated(body, phiRow(QStringLiteral("φ_suc = Φ / F_seat  ") + ui::localizedText(l10n::L10n::perValve) + QStringLiteral("  (") + ui::citedPart(ui::CitedPart::Figure, "VII.73") + u')',
                                     shown(QuantityId::FrenkelPhi, QuantityPlace::Suction),
                                     shown(QuantityId::ValveLift, QuantityPlace::Suction)));
        appendSeparated(body, phiRow(QStringLiteral("φ_dis = Φ / F_seat  ") + ui::localizedText(l10n::L10n::perValve) + QStringLiteral("  (") + ui::citedPart(ui::CitedPart::Figure, "VII.73") + u')',
                                     shown(QuantityId::FrenkelPhi, QuantityPlace::Discharge),
                                     shown(QuantityId::ValveLift, QuantityPlace::Discharge)));
        // Cited as the φ rows above cite the figure, in the interface language.
        appendSeparated(body, {QStringLiteral("Source"),
                               kFrenkelBook + QStringLiteral(", ") + ui::citedPart(ui::CitedPart::Equation, "VII.41") +
                                   QStringLiteral(", ") + ui::citedPart(ui::CitedPart::Figure, "VII.73"),
                               {}, RowMark::None});
    }
    // A limit of zero means that none was worked out, and then the limit row and both lift rows
    // are left out together. The last column states the speed and discharge pressure the limit
    // belongs to, the pressure in whole bar.
    if (flow.liftDurMaxMm > 0.0) {
        appendSeparated(body, quantityRow(QStringLiteral("h_max  (") + ui::citedPart(ui::CitedPart::Figure, "VII.71") + QStringLiteral(", ") +
                                              ui::localizedText(l10n::L10n::durabilityLimitShort) + u')',
                                          shown(QuantityId::LiftDurabilityLimit, QuantityPlace::Stage),
                                          QStringLiteral("mm  — ring/disc at ") + shortestDecimal(params.rpm) +
                                              QStringLiteral(" rpm, p_dis ") + formatFixed(0, params.pDisGauge) +
                                              QStringLiteral(" bar")));
        // The two ends' rows read alike in every language: the suction row is the discharge row's words
        // over its own symbol.
        const QString dischargeLift = ui::localizedText(l10n::L10n::hDisActualLift);
        // replace changes a string in place, so it works on a copy and leaves the discharge label
        // intact for the next row. Every translation has to contain "h_dis" literally; without it
        // nothing is replaced and both rows carry the same label.
        appendSeparated(body, liftRow(QString(dischargeLift).replace(QStringLiteral("h_dis"), QStringLiteral("h_suc")), result,
                                      params, analysis::QuantityPlace::Suction));
        appendSeparated(body, liftRow(dischargeLift, result, params, analysis::QuantityPlace::Discharge));
    }
    return body;
}

CardBody velocityCriterionCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // This lookup supplies only the label of the pressure band. The limit's value is fetched as a
    // quantity, so both must be worked from the same suction pressure to agree.
    const physics::FlowVelocityLimit band = physics::flowVelocityLimit(params.pSucGauge);
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity({id}, result, params); };
    const analysis::ShownQuantity f = shown(analysis::QuantityId::PlastininF);
    // The computed and margin rows start in the form used when the criterion does not apply to the
    // valve type, and are replaced below when it does. The card therefore has the same three rows
    // in every case.
    CardRow computedRow{ui::localizedText(l10n::L10n::fComputed), ui::notEvaluatedForValveType(), {}, RowMark::None};
    // The band's limit holds for every valve type: it depends on the suction pressure alone.
    const CardRow limitRow = quantityRow(ui::localizedText(l10n::L10n::fLimit), shown(analysis::QuantityId::PlastininFLimit),
                                         ui::toQString(band.bandLabel));
    CardRow marginRow{ui::localizedText(l10n::L10n::fMargin), kDash, {}, RowMark::None};
    if (f.notComputed != analysis::NotComputed::DoesNotApply) {
        // The label is read from the row that is being replaced; this works because quantityRow
        // has built the complete new row before the assignment takes place.
        computedRow = quantityRow(computedRow.label, f, {});
        const analysis::ShownQuantity margin = shown(analysis::QuantityId::PlastininFMargin);
        marginRow = bandedRow(marginRow.label, margin, marginRemark(margin));
    }
    return separatedRows({computedRow, limitRow, marginRow});
}

CardBody frenkelMCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const physics::FlowResult& flow = result.flowResult;
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto shown = [&](QuantityId id, QuantityPlace place) { return analysis::shownQuantity({id, place}, result, params); };
    // This one verdict supplies the limit for both gauges and decides whether the two margin rows
    // are judged or only informational, so gauges and margins cannot disagree on whether the limit
    // applies.
    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, params.valveType);
    const analysis::ShownQuantity tableLimit = shown(QuantityId::FrenkelMachTableLimit, QuantityPlace::Stage);
    const analysis::ShownQuantity kcorr = shown(QuantityId::FrenkelKCorrection, QuantityPlace::Stage);
    // κ_s: the isentropic exponent of the gas at suction the correction was worked from, not Cp/Cv nor the typed value.
    const analysis::ShownQuantity exponent = shown(QuantityId::FrenkelCorrectionExponent, QuantityPlace::Stage);
    const analysis::ShownQuantity correctedLimit = shown(QuantityId::FrenkelMachLimit, QuantityPlace::Stage);
    // A factor of 1.004 is 0.004 away from 1 and counts as no correction, while 1.006 is shown as
    // one. The flag only changes the wording; the corrected limit displayed is the computed one in
    // both cases.
    const bool noCorrection = std::abs(flow.frenkelKcorr - 1.0) < kNoCorrectionTolerance;

    CardBody body;
    // The note comes first so that it is read before the figures. The gauges and limits still
    // follow it, as values to compare and not as a judgement.
    if (analysis::frenkelMachScope(params.valveType) == analysis::FrenkelMachScope::ShownOnly) {
        body.items.emplace_back(CardLine{
            .text = {.text = QStringLiteral("Limits below are Frenkel ring-plate data; poppet feasibility is governed by "
                                            "impact velocity and resonance margin instead."),
                     .sizePt = 10.0},
            .bottomPt = 4});
    }
    body.items.emplace_back(
        CardGaugePair{frenkelGauge(QStringLiteral("M_suc"), shown(QuantityId::FrenkelMach, QuantityPlace::Suction), frenkel),
                      frenkelGauge(QStringLiteral("M_dis"), shown(QuantityId::FrenkelMach, QuantityPlace::Discharge), frenkel)});
    // The bands of Table VII.7 are those of Table 6.1, in bar.
    appendSeparated(body, bandedRow(QStringLiteral("M_limit  (Table VII.7, k=1.4)"), tableLimit,
                                      ui::toQString(physics::flowVelocityLimit(params.pSucGauge).bandLabel)));
    CardRow correction{ui::localizedText(l10n::L10n::kCorrectionLocal),
                       ui::quantityText(kcorr), {}, RowMark::None, ui::tagOf(kcorr)};
    if (noCorrection) {
        correction.value += QStringLiteral("  (no correction)");
        correction.unit = QStringLiteral("diatomic gas");
    } else {
        // The row now shows the exponent as well as the factor, so the exponent's tag is added to
        // the row's quantities. The factor's own tag was attached when the row was created.
        correction.value += QStringLiteral("  (κ_s=") + ui::quantityText(exponent) + QStringLiteral(")");
        correction.quantities.push_back(exponent.tag);
        correction.unit = QStringLiteral("→ M_limit_corr = ") + ui::quantityText(correctedLimit);
    }
    appendSeparated(body, correction);
    // The remark shows how the limit arises: a table value of 0.20 and a factor of 0.95 read "=
    // 0.20 × 0.95" beside 0.19. Both factors are already rounded for display, so multiplying them
    // by hand may differ from the shown limit in the last digit.
    appendSeparated(body, quantityRow(QStringLiteral("M_limit (corrected)"), correctedLimit,
                                      noCorrection ? QStringLiteral("= Table VII.7 value")
                                                   : QStringLiteral("= ") + ui::quantityText(tableLimit) +
                                                         QStringLiteral(" × ") + ui::quantityText(kcorr)));
    appendSeparated(body, marginRow(QStringLiteral("Margin suc  M_lim − M_suc"),
                                    shown(QuantityId::FrenkelMachMargin, QuantityPlace::Suction), frenkel.applies));
    appendSeparated(body, marginRow(QStringLiteral("Margin dis  M_lim − M_dis"),
                                    shown(QuantityId::FrenkelMachMargin, QuantityPlace::Discharge), frenkel.applies));
    appendSeparated(body, {QStringLiteral("Source"), kFrenkelBook + QStringLiteral(", §VII Table VII.7"), {},
                           RowMark::None});
    return body;
}

CardBody frenkelSpringPreloadCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const auto shown = [&](QuantityId id, QuantityPlace end) {
        return analysis::shownQuantity({id, end}, result, params);
    };
    // The light and heavy forces are fetched separately for each end. By the formula printed below
    // they differ only in κ, so the heavy force is 0.12 / 0.05 = 2.4 times the light one.
    const analysis::ShownQuantity sucLight = shown(QuantityId::FrenkelSpringForceLight, QuantityPlace::Suction);
    const analysis::ShownQuantity sucHeavy = shown(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Suction);
    const analysis::ShownQuantity disLight = shown(QuantityId::FrenkelSpringForceLight, QuantityPlace::Discharge);
    const analysis::ShownQuantity disHeavy = shown(QuantityId::FrenkelSpringForceHeavy, QuantityPlace::Discharge);
    // The range runs from the lighter end's light-duty force to the heavier end's heavy-duty force.
    const bool suctionLower = !disLight.value || (sucLight.value && *sucLight.value <= *disLight.value);
    // With 12 N and 28.8 N at suction and 15 N and 36 N at discharge, the range takes 12 from
    // suction and 36 from discharge. An end without a value gives way to the other, and suction is
    // used when the two are equal or both are missing.
    const bool suctionHigher = !disHeavy.value || (sucHeavy.value && *sucHeavy.value >= *disHeavy.value);
    // These are references to the local quantities above, not copies, so they stay valid until the
    // function returns. They also keep the tags of whichever end was chosen.
    const analysis::ShownQuantity& low = suctionLower ? sucLight : disLight;
    const analysis::ShownQuantity& high = suctionHigher ? sucHeavy : disHeavy;

    std::vector<CardRow> rows;
    // The light force decides for both rows of an end, so an end without it is left out completely
    // while the range row below is added regardless.
    if (sucLight.value) {
        rows.push_back(forceRow(QStringLiteral("F_spring  suction  κ=0.05"), sucLight));
        rows.push_back(forceRow(QStringLiteral("F_spring  suction  κ=0.12"), sucHeavy));
    }
    if (disLight.value) {
        rows.push_back(forceRow(QStringLiteral("F_spring  discharge  κ=0.05"), disLight));
        rows.push_back(forceRow(QStringLiteral("F_spring  discharge  κ=0.12"), disHeavy));
    }
    // The row carries two tags, one for each end of the range, and these may belong to different
    // valves.
    rows.push_back({QStringLiteral("Recommended range"),
                    ui::compactQuantityText(low) + QStringLiteral(" – ") + ui::compactQuantityText(high),
                    QStringLiteral("N   (F = ρ_p·p·Φ·κ,  ρ_p=0.55)"), RowMark::None, {low.tag, high.tag}});
    // The coefficient range is fixed text. It repeats the κ values in the force labels above, and
    // all of them have to change together with the values the analysis uses.
    rows.push_back({QStringLiteral("κ  (spring duty coefficient)"), QStringLiteral("0.05 – 0.12"),
                    QStringLiteral("light duty → heavy duty  (Frenkel Table VII.9)"), RowMark::None});
    rows.push_back({QStringLiteral("Source"), kFrenkelBook + QStringLiteral(", eq. VII.50'"), {}, RowMark::None});
    return separatedRows(std::move(rows));
}

}  // namespace hlm::app::results
