/*
 * Builds two display cards from a finished analysis: one sets a table-based valve loss beside the
 * loss model's figure, the other lists geometry and lift with a note on where the values came
 * from. Figures arrive by three routes. Catalogue quantities from shownQuantity can lack a number,
 * fields the flow engine stored in result.flowResult are formatted as they stand, and raw inputs
 * in metres or inches are converted here. Both cards use thetaIsDefault for their default or
 * entered wording, so they cannot disagree about θ. Neither changes its arguments; the ring card
 * works on its own bounded copy of the parameters.
 */
#include "app/analysis/engineering/EngineeringSourceModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/model/CompressorParams.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

namespace {

const QString kDash = ui::missingValue();

//! Floor of the ζ-based loss the difference's share is taken against [kW].
constexpr double kSmallestModelLossKW = 0.001;
//! Entered lengths up to this count as not entered [m].
constexpr double kNotEnteredLengthM = 0.0005;
//! Channel widths the flow engine used up to this count as none [mm].
constexpr double kNoChannelWidthMm = 0.01;
//! Wall thicknesses up to this count as not entered, and bores up to this as none [mm].
constexpr double kNoWallThicknessMm = 0.5;
// The limit itself still counts as no bore, since the test is a strict "greater than": 1.0 mm
// reads "not entered" and 1.1 mm is shown.
constexpr double kNoCentrePostMm = 1.0;
//! Which inputs gave the bore the ring sum reaches down to.
QString boreSourceNote(physics::ValveFlowEngine::RingSumSource source) {
    using Source = physics::ValveFlowEngine::RingSumSource;
    // The switch has no default branch, so a compiler can warn when a new source is added without
    // a text. A value outside the four cases drops through to the empty string, and the card then
    // shows empty brackets.
    switch (source) {
        case Source::PerRingLists: return localizedText(L10n::boreFromRingLists);
        case Source::SeatInnerDiameter: return localizedText(L10n::boreFromRingBore);
        case Source::ChannelAndWall: return localizedText(L10n::boreDerivedFromGeometry);
        case Source::Estimate: return localizedText(L10n::boreFallbackShare);
    }
    return {};
}

}  // namespace

// Zero and negative entries fall under the limit too, so they also select the default wording.
bool thetaIsDefault(double springTheta) { return springTheta <= kThetaNotEnteredMax; }

// The two arguments play different parts: theta is the number printed, springTheta is the raw
// entry and only picks the suffix. With theta 0.2 and springTheta 0 the text is "θ=0.20 (default,
// eq.6.46)"; with both at 0.15 it ends in " (user)".
QString thetaSourceText(double theta, double springTheta) {
    return QStringLiteral("θ=") + formatFixed(2, theta) +
           (thetaIsDefault(springTheta) ? QStringLiteral(" (default, eq.6.46)") : QStringLiteral(" (user)"));
}

// Losses, coefficients and the pressure ratio are read through the catalogue, while θ and its
// range flag come straight from the flow result. The strip test has to stay first, because the
// rows below assume a valve for which θ means something.
CardBody valvePowerLossCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // Table 6.2 is read for seat-channel valves only; a strip valve showed θ 0.00 beside "default 0.2".
    if (model::family(params.valveType) == model::ValveFamily::Cantilever)
        return hintBody(ui::localizedText(l10n::L10n::valvePowerLossPlastinin) + QStringLiteral(": ") + notEvaluatedForType() + QStringLiteral("."));
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const physics::FlowResult& flow = result.flowResult;
    const auto shown = [&](QuantityId id, QuantityPlace place) { return analysis::shownQuantity({id, place}, result, params); };
    const bool isDefault = thetaIsDefault(params.springTheta);
    // This flag steers three rows: the unit texts of both coefficients and, where the textbook
    // loss has no number, the value of that row.
    const bool inRange = flow.plastininS0InRange;
    const analysis::ShownQuantity ratio = shown(QuantityId::PressureRatio, QuantityPlace::Stage);
    const analysis::ShownQuantity modelLoss = shown(QuantityId::ValveLossTotal, QuantityPlace::Stage);
    const analysis::ShownQuantity textbookLoss = shown(QuantityId::PlastininValveLoss, QuantityPlace::Stage);
    // Below, this difference is divided by the model loss, and the share is left empty unless both
    // have a number. A difference of 0.5 kW on a model loss of 2 kW reads 25.0%. With a model loss
    // of 0 the divisor is the 0.001 kW floor, which avoids a division by zero but makes the
    // percentage very large.
    const analysis::ShownQuantity difference = shown(QuantityId::PlastininLossDifference, QuantityPlace::Stage);
    const bool textbook = textbookLoss.value.has_value();
    // The difference as a share of the loss model's total, as both rows above show them.
    const QString share =
        difference.value && modelLoss.value
            ? ui::unitText(QStringLiteral("kW")) +
                  ui::sprintf("  (%.1f%%)", *difference.value / std::max(*modelLoss.value, kSmallestModelLossKW) * 100.0)
            : QString();
    CardRow textbookRow = bandedRow(QStringLiteral("ΔN_Plastinin  (per cylinder, both cavities)"), textbookLoss,
                                    textbook ? QStringLiteral("kW  eq.6.58/6.59  (design check: use F vs F_max above)") : QString());
    // The range message replaces the row's own text only when θ lies outside the table. If the
    // textbook loss is missing while θ is in range, the text bandedRow produced stays in place.
    if (!textbook && !inRange) textbookRow.value = QStringLiteral("N/A – θ out of table range");

    return separatedRows({
        {QStringLiteral("θ = æ_п.о/æ_max  (Table 6.2 row index)"), formatFixed(2, flow.plastininS0Pct),
         isDefault ? QStringLiteral("default 0.2 (eq.6.46 recommends 0.1–0.3; enter in parameters)")
                   : QStringLiteral("user-entered  (eq.6.46 recommends 0.1–0.3)"),
         RowMark::None},
        bandedRow(QStringLiteral("φ_вс  (Table 6.2, suc. loss coeff.)"), shown(QuantityId::PlastininLossCoefficient, QuantityPlace::Suction),
                  inRange ? thetaSourceText(flow.plastininS0Pct, params.springTheta) + QStringLiteral(" ε=") +
                                ui::quantityText(ratio) + QStringLiteral(" × p_suc ") + formatFixed(1, params.pSucGauge) +
                                QStringLiteral(" ") + ui::unitText(QStringLiteral("bar"))
                          : QStringLiteral("θ out of table range (0.2–3.0)")),
        bandedRow(QStringLiteral("φ_н  (Table 6.2, dis. loss coeff.)"), shown(QuantityId::PlastininLossCoefficient, QuantityPlace::Discharge),
                  inRange ? QStringLiteral("× p_dis ") + formatFixed(1, params.pDisGauge) + QStringLiteral(" ") + ui::unitText(QStringLiteral("bar"))
                          : QString()),
        textbookRow,
        quantityRow(QStringLiteral("ΔN_ζ-based  (") + ui::localizedText(l10n::L10n::currentModel) + QStringLiteral(", ") + ui::lossModelNote(params) + u')', modelLoss, QStringLiteral("kW")),
        bandedRow(QStringLiteral("Difference  |Plastinin − ζ|"), difference, share),
    });
}

// The body is filled from top to bottom with a rule after nearly every row, so the order of the
// add and line calls is the order on screen. Rows that do not suit the valve type are left out or
// shown as a dash with a reason.
CardBody ringGeometrySourceCard(const analysis::AnalysisResult& result, const model::CompressorParams& p) {
    const physics::FlowResult& flow = result.flowResult;
    // The seat diameters and ring sums the flow engine formed its areas on.
    const physics::ValveFlowEngine::SeatDiameters seats = physics::ValveFlowEngine::seatDiameters(p);
    // Inputs are in metres and the card shows millimetres, hence the factor 1000. The outer
    // diameter shown is the suction seat's; the discharge seat enters only through its own ring
    // sum further down.
    const double outerMm = seats.sucM * 1000.0;
    const double innerMm = p.seatInnerDiameterM * 1000.0;
    // This is the width the engine worked with, not the entered one, so a width the engine filled
    // in itself also appears here.
    const double widthMm = flow.plastininB * 1000.0;
    const double wallMm = p.ringWallThicknessM * 1000.0;
    // The ring count comes from the file: bounded as the analysis bounds it.
    const std::int64_t rings = std::clamp<std::int64_t>(p.nRings, 1, model::kMaxRingCount);
    const bool widthUsed = widthMm > kNoChannelWidthMm;
    const bool wallEntered = wallMm > kNoWallThicknessMm;
    // The source note is judged from the entry, not from the width shown. An entry of 0.4 mm is
    // below the limit and so reads "fallback", whatever width the engine then used.
    const QString widthSource = p.seatChannelWidthM > kNotEnteredLengthM ? QStringLiteral("manual") : QStringLiteral("fallback");
    const double liftSucMm = p.liftInch * util::kMmPerInch;
    // A discharge lift of zero or less means the suction lift applies to both ends. With 0.1 in on
    // suction and 0 on discharge, the card shows 2.54 / 2.54 mm.
    const double liftDisMm = p.liftDisInch > 0.0 ? p.liftDisInch * util::kMmPerInch : liftSucMm;

    CardBody body;
    // Takes its strings by value and moves them into the row, so temporaries are not copied again.
    // Rows added this way carry no mark and no quantity tag; the two that need a tag are appended
    // directly below.
    const auto add = [&body](QString label, QString value, QString unit) {
        body.items.emplace_back(CardRow{std::move(label), std::move(value), std::move(unit), RowMark::None});
    };
    const auto line = [&body] { body.items.emplace_back(CardDivider{}); };

    // The seat diameter the areas were formed on: the entered seat OD, or the valve OD in its place.
    const bool seatOdUsed = p.seatOuterDiameter > 0.0 && std::abs(seats.sucM - p.seatOuterDiameter) < 1e-9;
    // The entered seat diameter counts as used only if it is positive and matches the engine's
    // suction seat within 1e-9 m. That tolerance absorbs rounding in the last digits but no real
    // difference in size.
    add(QStringLiteral("Seat Outer OD"), formatFixed(0, outerMm),
        seatOdUsed ? QStringLiteral("mm") : ui::unitText(QStringLiteral("mm")) + QStringLiteral("  ") + localizedText(L10n::sameAsValveOd));
    line();
    // Ring data only where the element is a ring or plate: a poppet has no channels or ring walls.
    const bool ringElement = !model::isPoppetFamily(p.valveType);
    // The ring sums must see the bounded count, and params is read-only, so a copy carries it. A
    // file with 0 rings is summed as 1 ring, the same count the label prints.
    model::CompressorParams bounded = p;
    bounded.nRings = rings;
    // Formed outside the ring block because two separate blocks use it: the bore row takes its
    // innermost bore and source, and the sum row takes its total.
    const physics::ValveFlowEngine::MeanDiameterSum sumSuc = physics::ValveFlowEngine::meanDiameterSum(bounded, seats.sucM);
    const bool boreUsed = sumSuc.source == physics::ValveFlowEngine::RingSumSource::SeatInnerDiameter;
    if (ringElement) {
        // The bore the ring sum below reaches down to, by the rule the flow engine took.
        add(QStringLiteral("dInner_eff (innermost ring inner bore)"), formatFixed(1, sumSuc.innermostBoreM * 1000.0),
            ui::unitText(QStringLiteral("mm")) + QStringLiteral("  [") + boreSourceNote(sumSuc.source) + QStringLiteral("]"));
        line();
        // A bore that was entered is shown even when the ring sum did not reach down to it. The
        // unit text then says which case applies, going by boreUsed.
        const bool centrePost = innerMm > kNoCentrePostMm;
        // An entered 52.5 mm reads 52.5, as on the spring-force card.
        add(QStringLiteral("Centre-post bore (seatInnerDiameterM)"),
            centrePost ? formatFixed(1, innerMm) : QStringLiteral("not entered"),
            !centrePost                  ? QString()
            : boreUsed                   ? ui::unitText(QStringLiteral("mm")) + QStringLiteral("  ") + localizedText(L10n::innerOfRingSum)
                                         : QStringLiteral("mm  (body bore, not used for ΣD_mean)"));
        line();
        add(QStringLiteral("Seat channel width b (used)"), widthUsed ? formatFixed(1, widthMm) : kDash,
            widthUsed ? QStringLiteral("mm  [") + widthSource + QStringLiteral("]") : widthSource);
        line();
        // Without an entered wall the channel width stands in for it: with b = 6.0 mm and no wall
        // the row reads 6.0 and "mm  [default = b]". Without a usable channel width the value is a
        // dash.
        add(QStringLiteral("Ring wall thickness t (used)"),
            widthUsed ? formatFixed(1, wallEntered ? wallMm : widthMm) : kDash,
            wallEntered ? QStringLiteral("mm  [manual]") : widthUsed ? QStringLiteral("mm  [default = b]") : QString());
        line();
    }
    // The engine's text serves only as the sign that it formed ring sums. The numbers are worked
    // out again here, once per seat diameter, so both ends can be shown.
    if (!flow.sumDmeanSucInfo.empty() && ringElement) {
        const double sucMm = sumSuc.sumM * 1000.0;
        const double disMm = physics::ValveFlowEngine::meanDiameterSum(bounded, seats.disM).sumM * 1000.0;
        add(localizedText(L10n::ringSumEnds) + QStringLiteral("  (n_rings = ") + ui::integerText(rings) + QStringLiteral(")"),
            formatFixed(1, sucMm) + QStringLiteral(" / ") + formatFixed(1, disMm),
            ui::unitText(QStringLiteral("mm")) + QStringLiteral("  ") + localizedText(L10n::ringSumFlowAreaNote));
        line();
    }
    line();  // the geometry block always ends in two rules
    add(localizedText(L10n::liftMM) + QStringLiteral(" (") + localizedText(L10n::suctionSideShort) + QStringLiteral(" / ") +
            localizedText(L10n::dischargeSideShort) + u')',
        formatFixed(2, liftSucMm) + QStringLiteral(" / ") + formatFixed(2, liftDisMm), QStringLiteral("mm"));
    line();
    // The flow engine forms θ and F for seat channels only: a strip valve has neither.
    const bool strip = model::family(p.valveType) == model::ValveFamily::Cantilever;
    if (strip) {
        add(QStringLiteral("θ  (Table 6.2 row index)"), kDash, notEvaluatedForType());
        line();
        add(QStringLiteral("F  (velocity criterion)"), kDash, notEvaluatedForType());
    } else {
        add(QStringLiteral("θ  (Table 6.2 row index)"), formatFixed(2, flow.plastininS0Pct),
            thetaIsDefault(p.springTheta) ? QStringLiteral("æ_п.о/æ_max — default 0.2 (enter in parameters to override)")
                                          : QStringLiteral("æ_п.о/æ_max — user-entered"));
        line();
        // A criterion that does not apply gets a plain dash, while one missing for another reason
        // shows the text quantityText gives for it. The tag is attached in both cases.
        const analysis::ShownQuantity f = analysis::shownQuantity({analysis::QuantityId::PlastininF}, result, p);
        body.items.emplace_back(CardRow{QStringLiteral("F  (velocity criterion)"),
                                        f.notComputed == analysis::NotComputed::DoesNotApply ? kDash : ui::quantityText(f),
                                        QStringLiteral("(eq. 6.19 — used for F ≤ F_max check, not Table 6.2)"),
                                        RowMark::None, ui::tagOf(f)});
    }
    line();
    const analysis::ShownQuantity ratio = analysis::shownQuantity({analysis::QuantityId::PressureRatio}, result, p);
    body.items.emplace_back(CardRow{localizedText(L10n::compressionRatio), ui::quantityText(ratio), {}, RowMark::None,
                                    ui::tagOf(ratio)});
    line();
    // Each figure carries its own unit inside the value, because one unit column cannot serve both
    // mm and a speed. The unit is therefore left empty.
    add(localizedText(L10n::bore) + QStringLiteral(" / ") + localizedText(L10n::stroke) + QStringLiteral(" / ") +
            localizedText(L10n::rpm),
        formatFixed(0, p.boreDiameter * 1000.0) + u' ' + localizedText(L10n::mm) + QStringLiteral(" / ") +
            formatFixed(0, p.stroke * 1000.0) + u' ' + localizedText(L10n::mm) + QStringLiteral(" / ") + formatFixed(0, p.rpm) +
            u' ' + localizedText(L10n::rpm_unit),
        {});
    line();
    // Full bore area with no rod area taken off. The bore is in metres and 1e4 turns m² into cm²:
    // a 0.2 m bore gives 0.031416 m², shown as 314.2.
    add(QStringLiteral("Piston area F_п"), formatFixed(1, std::numbers::pi / 4.0 * p.boreDiameter * p.boreDiameter * 1e4),
        QStringLiteral("cm²"));
    line();
    add(localizedText(L10n::heSuc) + QStringLiteral(" / ") + localizedText(L10n::ceSuc) + QStringLiteral(" valves"),
        ui::integerText(p.heSuctionValves) + QStringLiteral(" / ") + ui::integerText(p.ceSuctionValves), {});
    line();
    add(localizedText(L10n::valveType), ui::toQString(model::localizedName(p.valveType)), {});
    return body;
}

}  // namespace hlm::app::results
