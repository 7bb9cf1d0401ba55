/*
 * Turns finished strength results into the rows of the ring and plate cards: static bending, seat
 * impact, bending fatigue and thermal stress. Each builder first tests whether its input figures
 * exist, and the ones that cannot go on return a hint body instead of rows. Most figures are
 * looked up through analysis::shownQuantity, which brings the value together with its verdict or
 * the reason it is withheld, and the row helpers turn that into text and a mark. The thresholds
 * printed beside a value explain that verdict and do not decide it. The builders share nothing but
 * constants and change neither the result nor the parameters, so they can run in any order once
 * the analysis has filled the result.
 */
#include "app/analysis/engineering/EngineeringStrengthModel.h"

#include <cmath>

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/criteria/RingBendingFatigueAnalysis.h"
#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/FlowResult.h"
#include "app/ui/Text.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Units.h"

namespace hlm::app::results {

using ui::formatFixed;

namespace {

// Taken once while the program starts, so every use in this file shows the text that
// ui::missingValue() gave at that moment.
const QString kDash = ui::missingValue();

//! Impact velocities up to this count as no impact [m/s].
constexpr double kNoImpactVelocityMs = 0.001;
//! The bending life shown as ">1 000 000" [h].
constexpr double kBendingLifeShownAsUnlimitedHours = 1e6;
//! Cycles to failure from here on read ">10¹⁰", a count no longer: ten times the endurance count.
constexpr double kCyclesShownAsUnlimited = 1e10;

using analysis::QuantityId;
using analysis::QuantityPlace;

// Builds the ordinary quantity row first and then rewrites its unit column according to the mark
// it came back with. thicknessMm is the actual ring thickness in millimetres, while the parameters
// hold metres, so the caller converts it.
CardRow minimumThicknessRow(const QString& label, const analysis::ShownQuantity& tMin, double thicknessMm) {
    CardRow row = quantityRow(label, tMin, QStringLiteral("mm"));
    // A failed row reuses its own formatted value as the thickness to increase to, so the advice
    // and the figure cannot differ. With a required 3.2 mm and a 2.5 mm ring the unit reads "mm  ✗
    // t=2.5 mm — increase to 3.2 mm". A row marked neither Fail nor Pass, such as one without a
    // verdict, keeps its plain unit.
    if (row.mark == RowMark::Fail)
        row.unit = QStringLiteral("mm  ✗ t=") + formatFixed(1, thicknessMm) + QStringLiteral(" mm — increase to ") +
                   row.value + QStringLiteral(" mm");
    else if (row.mark == RowMark::Pass)
        row.unit = ui::unitText(row.unit) + QStringLiteral("  ✓ t=") + formatFixed(1, thicknessMm) + QStringLiteral(" ") +
                   ui::unitText(row.unit) + QStringLiteral(" OK");
    return row;
}

//! A power of ten as "10" with a superscript exponent: 1e7 → "10⁷".
QString powerOfTenText(double value) {
    // Indexed by digit value, so the entries must stay in the order 0 to 9.
    static constexpr const char16_t* kSuperscripts[] = {u"⁰", u"¹", u"²", u"³", u"⁴", u"⁵", u"⁶", u"⁷", u"⁸", u"⁹"};
    QString text = QStringLiteral("10");
    // The exponent is rounded to a whole number and written digit by digit: 1e10 gives "10", hence
    // "¹⁰", and 5e7 has the logarithm 7.7 and reads as 10⁸. The value must be at least 1, because
    // a minus sign has no digit value and QChar answers -1 for it, which is no index into the
    // table.
    for (const QChar digit : formatFixed(0, std::log10(value)))
        text += QString::fromUtf16(kSuperscripts[digit.digitValue()]);
    return text;
}

//! The row as it is, without its verdict mark: a figure shown beside the verdict another row gives.
CardRow unmarked(CardRow row) {
    // The row is taken by value, so only this copy loses its mark.
    row.mark = RowMark::None;
    return row;
}

//! The three bands' texts after a banded value, by the catalogue's verdict.
QString bandRemark(const analysis::ShownQuantity& q, const QString& pass, const QString& caution, const QString& fail) {
    // Without a value or a verdict there is no band to name, and the remark stays empty. This test
    // must come before the switch, which reads the optional risk.
    if (!q.value || !q.risk) return {};
    switch (*q.risk) {
        case analysis::Risk::Pass: return pass;
        case analysis::Risk::Caution: return caution;
        // Fail leaves the switch and takes the return below it, which gives the function a result
        // on every path.
        case analysis::Risk::Fail: break;
    }
    return fail;
}

// Puts the life and its band remark in one row. The two targets are only printed here: the remark
// is chosen by the verdict in `life`, so the printed limits have to stay the ones the catalogue
// judges by.
CardRow bendingLifeRow(const analysis::ShownQuantity& life) {
    const QString target = groupedWhole(analysis::RingBendingFatigueAnalysis::kLifeTargetHours);
    const QString service = groupedWhole(analysis::kServiceLifeTargetHours);
    // Pass names the upper target, Caution the span from the service life to that target, and Fail
    // the service life. From 1e6 h on the number gives way to the cap text, so 2 500 000 h shows
    // as the capped million, while the remark still follows the verdict on the real value.
    return bandedRow(QStringLiteral("Predicted bending fatigue life"), life,
                     QStringLiteral("h  ") + bandRemark(life, QStringLiteral("✓ (> ") + target + QStringLiteral(" h ") +
                                                                  ui::localizedText(l10n::L10n::targetWord) + QStringLiteral(")"),
                                                        QStringLiteral("⚠ (") + service + QStringLiteral("–") + target +
                                                            QStringLiteral(" h)"),
                                                        QStringLiteral("❗ (< ") + service +
                                                            QStringLiteral(" h — refine design)")),
                     {.capFrom = kBendingLifeShownAsUnlimitedHours, .capText = ui::toQString(util::cappedWhole(kBendingLifeShownAsUnlimitedHours, kBendingLifeShownAsUnlimitedHours))});
}

}  // namespace

// Collects the rows in a vector, because the impact row is added only under a condition and has to
// stand before the source row. maxImpactVelocityMs comes from the caller and feeds the impact row
// alone; the other figures come from the result and the parameters.
CardBody ringStructuralCard(const analysis::AnalysisResult& result, double maxImpactVelocityMs,
                            const model::CompressorParams& params) {
    const physics::FlowResult& flow = result.flowResult;
    // The valve type is tested before the stresses. Otherwise a cantilever valve without stresses
    // would get the hint below and ask for ring dimensions that would not make this check apply.
    if (model::family(params.valveType) == model::ValveFamily::Cantilever)
        return hintBody(ui::localizedText(l10n::L10n::ringStructuralCheck) + QStringLiteral(": ") + notEvaluatedForType() + QStringLiteral("."));
    // One end with a positive stress is enough for the card. Written as a negated "greater than",
    // the test also sends NaN to the hint.
    if (!(flow.structBendingStressSucMPa > 0.0 || flow.structBendingStressDisMPa > 0.0)) {
        return hintBody(QStringLiteral(
            "Enter seat channel width (b_ch) and ring axial thickness (t) in Parameters to enable structural check."));
    }
    const model::RingMaterial material = model::elementMaterial(params);
    const double thicknessMm = params.ringThickness * 1000.0;
    const double v = maxImpactVelocityMs;
    // Captures by reference, so it is only good within this call. QuantityPlace::Stage is for
    // figures both ends share, such as the allowable stress.
    const auto ofEnd = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    // Worked from the velocity handed in, unlike the lookups through ofEnd, so this value and the
    // "at v=" text of its row must use the same v.
    const analysis::ShownQuantity impactStress = analysis::shownImpactStressQuantity(flow, v, params);

    // The stress labels state the formula, which makes the rows easy to check by hand: 1 MPa
    // across a 10 mm channel on a 2 mm ring gives 0.75 · 1 · 100 / 4 = 18.75 MPa. Strengths are
    // divided by 1e6 from Pa and lengths multiplied by 1000 from metres, so the formulas work with
    // the figures as shown.
    std::vector<CardRow> rows = {
        {QStringLiteral("Material  (ring)"), ui::elementMaterialText(params, model::localizedName), {}, RowMark::None},
        {QStringLiteral("σ_flex  (flexural strength, datasheet)"), formatFixed(0, model::strengthPa(material) / 1e6),
         QStringLiteral("MPa"), RowMark::None},
        {QStringLiteral("SF  (design safety factor)"), ui::sprintf("%.1f", model::impactSafetyFactor(material)),
         QStringLiteral("fatigue + creep + temperature"), RowMark::None},
        quantityRow(QStringLiteral("σ_allow  = σ_flex / SF"), ofEnd(QuantityId::StructuralAllowableStress, QuantityPlace::Stage),
                    QStringLiteral("MPa")),
        {QStringLiteral("b_ch  (seat channel width — bending span)"), formatFixed(1, params.seatChannelWidthM * 1000.0),
         QStringLiteral("mm"), RowMark::None},
        {QStringLiteral("t_axial  (ring thickness — resists bending)"), formatFixed(1, thicknessMm),
         QStringLiteral("mm"), RowMark::None},
        quantityRow(QStringLiteral("σ_suc = (3/4)·ΔP_suc·b_ch²/t²  ") + ui::localizedText(l10n::L10n::atSuctionValveFlowDeltaP),
                    ofEnd(QuantityId::StructuralBendingStress, QuantityPlace::Suction), QStringLiteral("MPa")),
        quantityRow(QStringLiteral("σ_dis = (3/4)·ΔP_dis·b_ch²/t²  ") + ui::localizedText(l10n::L10n::atDischargeValveFlowDeltaP),
                    ofEnd(QuantityId::StructuralBendingStress, QuantityPlace::Discharge), QStringLiteral("MPa")),
        minimumThicknessRow(QStringLiteral("t_min  (suction ΔP → static)"),
                            ofEnd(QuantityId::StructuralMinThickness, QuantityPlace::Suction), thicknessMm),
        minimumThicknessRow(QStringLiteral("t_min  (discharge ΔP → static)"),
                            ofEnd(QuantityId::StructuralMinThickness, QuantityPlace::Discharge), thicknessMm),
    };
    // The stress wave of an impact the catalogue withholds (a valve that never leaves its seat) is withheld with it.
    if (impactStress.value && analysis::shownQuantity(QuantityId::ImpactVelocity, result, params).value) {
        // The unit column also carries the velocity and the lower thin-plate figure, both taken
        // from the v behind the stress itself.
        rows.push_back(quantityRow(QStringLiteral("σ_impact ≈ v·√(E·ρ)  (stress wave, upper bound)"), impactStress,
                                   QStringLiteral("MPa  at v=") + ui::sprintf("%.3f", v) +
                                       QStringLiteral(" m/s  (÷4 for thin plate → ") +
                                       formatFixed(2, analysis::thinPlateImpactStressMPa(params, v)) +
                                       QStringLiteral(" MPa)")));
    }
    rows.push_back({QStringLiteral("Source"), QStringLiteral("Roark's Formulas §11 Tbl 11.4 Case 1a  +  material datasheets"),
                    {}, RowMark::None});
    return separatedRows(std::move(rows));
}

// Shows contact force, half-width, peak pressure and the two kinds of life for each end. Valve
// types without a seat contact model still get the full set of rows: the model row then gives the
// reason, and the contact texts fall back to plain units.
CardBody hertzSeatContactCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::ValveImpactResult& r = result.impactAnalysis;
    const model::RingMaterial material = model::elementMaterial(params);
    // Only seat.edge is read from this, and only where `contact` is true, to word the model row
    // and the half-width unit.
    const analysis::ValveImpactAnalysis::SeatContact seat = analysis::ValveImpactAnalysis::seatContact(params, 0.0);
    // A feather or a reed without its strip has no edge round the seat: no contact figure, only the lives.
    const bool contact = analysis::ValveImpactAnalysis::modelsSeatContact(params);
    // May be empty even when there is no contact model; the model row then falls back to the
    // general "not evaluated" text.
    const std::string_view noContactReason = analysis::ValveImpactAnalysis::noSeatContactReason(params);
    // Either peak pressure above 0, or a suction impact faster than 0.001 m/s, is enough to go on.
    // Zero pressures with a velocity of 0.0005 m/s end here.
    if (!(r.hertzPeakSucMPa > 0.0 || r.hertzPeakDisMPa > 0.0 || r.impactVelSucMs > kNoImpactVelocityMs)) {
        // A valve the run left on its seat strikes nothing: the card says so, not that a run is missing.
        const analysis::ShownQuantity impact = analysis::shownQuantity(
            {analysis::QuantityId::EndImpactVelocity, analysis::QuantityPlace::Suction}, result, params);
        // The reason carried by the withheld suction velocity is shown as it stands. Any other
        // cause falls through to the hint that lists the inputs a run needs.
        if (impact.notComputed == analysis::NotComputed::ValveDoesNotOpen || analysis::withheldForNoGas(impact))
            return hintBody(ui::quantityText(impact));
        return hintBody(
            QStringLiteral("Run ODE analysis (enter spring k, ring mass, ring wall thickness) to compute Hertz contact."));
    }
    // Only printed next to the suction pressure; the marks of the pressure rows come from their
    // own quantities.
    const double allowMPa = analysis::poppetAllowImpactMPa(material);
    // Ties a force to the velocity it arose at, so each force row must pass the velocity of its
    // own end.
    const auto forceUnit = [](double v) { return ui::unitText(QStringLiteral("N")) + QStringLiteral("   ") + ui::localizedText(l10n::L10n::atImpactVelocity) + ui::sprintf("%.3f", v) + QStringLiteral(" ") + ui::unitText(QStringLiteral("m/s")); };
    const auto plain = [](const QString& label, const QString& value, const QString& unit) {
        return CardRow{label, value, unit, RowMark::None};
    };
    const auto ofEnd = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    const BandedRowText exceeds{.exceeds = true};
    // Applies to the two field-calibrated lives alone. The S-N lives are shown without a cap.
    const BandedRowText capped{.capFrom = kLongLifeHours, .capText = ui::toQString(util::cappedWhole(kLongLifeHours, kLongLifeHours))};
    // The formulas in the labels explain why the two lives can lie far apart. S-N life goes with
    // the tenth power: at 1000 RPM a stress equal to the endurance stress gives 10⁷ / 60 000 ≈ 167
    // h, and half that stress 1024 times as much. Field life goes with the third power: 8 000 h at
    // v_ref becomes 1 000 h at twice that velocity.
    return separatedRows({
        plain(ui::localizedText(l10n::L10n::model),
              !contact ? (noContactReason.empty() ? notEvaluatedForType() : ui::reasonText(noContactReason))
                       : ui::toQString(analysis::ValveImpactAnalysis::contactModelText(seat.edge, l10n::currentLanguage())),
              {}),
        bandedRow(QStringLiteral("F_impact  suc  =  v · √(k_c·m)   (k_c = π/4·E*·L contact stiffness)"),
                  ofEnd(QuantityId::HertzImpactForce, QuantityPlace::Suction), forceUnit(r.impactVelSucMs)),
        bandedRow(QStringLiteral("F_impact  dis  =  v · √(k_c·m)"), ofEnd(QuantityId::HertzImpactForce, QuantityPlace::Discharge),
                  forceUnit(r.impactVelDisMs)),
        bandedRow(QStringLiteral("a  Hertz half-width  suc  =  √(4FR / πLE*)"), ofEnd(QuantityId::HertzHalfWidth, QuantityPlace::Suction),
                  contact ? ui::toQString(analysis::ValveImpactAnalysis::halfWidthUnitText(seat.edge, l10n::currentLanguage()))
                          : QStringLiteral("mm")),
        bandedRow(QStringLiteral("a  Hertz half-width  dis"), ofEnd(QuantityId::HertzHalfWidth, QuantityPlace::Discharge),
                  QStringLiteral("mm")),
        bandedRow(QStringLiteral("p₀  peak Hertz pressure  suc  =  √(FE*/πRL)"),
                  ofEnd(QuantityId::HertzPeakPressure, QuantityPlace::Suction),
                  contact ? ui::unitText(QStringLiteral("MPa")) + QStringLiteral("   (") +
                                ui::localizedText(l10n::L10n::allowWord) + QStringLiteral(" ") + formatFixed(0, allowMPa) +
                                QStringLiteral(" ") + ui::unitText(QStringLiteral("MPa")) + QStringLiteral(", ") +
                                ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")")
                          : QStringLiteral("MPa"),
                  exceeds),
        bandedRow(QStringLiteral("p₀  peak Hertz pressure  dis"), ofEnd(QuantityId::HertzPeakPressure, QuantityPlace::Discharge),
                  QStringLiteral("MPa"), exceeds),
        bandedRow(QStringLiteral("σ_endurance  (0.30 × σ_flex, N=10⁷)"), ofEnd(QuantityId::ImpactEnduranceStress, QuantityPlace::Stage),
                  ui::unitText(QStringLiteral("MPa")) + QStringLiteral("   Basquin b=0.10  (") + ui::localizedText(l10n::L10n::impactSnLine) + QStringLiteral(", ") +
                      ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")")),
        bandedRow(QStringLiteral("S-N life  suc  =  10⁷ × (σ_end/σ_impact)¹⁰ / (RPM×60)"),
                  ofEnd(QuantityId::ImpactFatigueLife, QuantityPlace::Suction),
                  ui::unitText(QStringLiteral("h")) + QStringLiteral("   (") + ui::localizedText(l10n::L10n::stressWaveBasisAbove) + QStringLiteral(" ") +
                      formatFixed(1, analysis::impactEnduranceVelocityMs(params)) + QStringLiteral(" ") + ui::unitText(QStringLiteral("m/s")) + QStringLiteral(")")),
        bandedRow(QStringLiteral("S-N life  dis"), ofEnd(QuantityId::ImpactFatigueLife, QuantityPlace::Discharge),
                  ui::unitText(QStringLiteral("h")) + QStringLiteral("   (") + ui::localizedText(l10n::L10n::upperBound) + QStringLiteral(")")),
        bandedRow(QStringLiteral("Field-calibrated life  suc  =  8 000 × (v_ref/v)³   (Zeredaro 2002 / EFRC — "
                                 "GOVERNING, drives health chip)"),
                  ofEnd(QuantityId::SeatFieldLife, QuantityPlace::Suction),
                  QStringLiteral("h   ") + serviceLifeTargetNote(),
                  capped),
        bandedRow(QStringLiteral("Field-calibrated life  dis"), ofEnd(QuantityId::SeatFieldLife, QuantityPlace::Discharge),
                  QStringLiteral("h"), capped),
    });
}

// Compares the bending stress under the stage pressure difference with the allowable stress. The
// slenderness and ratio remarks are worded beforehand from the verdicts of their quantities, and
// the rows are then laid out in the order of the calculation.
CardBody ringBendingStressCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::RingBendingStressResult& r = result.ringBendingStress;
    const model::RingMaterial material = model::elementMaterial(params);
    // Both stresses must be positive, since the ratio divides one by the other. NaN fails the test
    // as well and leads to the hint.
    if (!(r.sigmaBendMPa > 0.0 && r.sigmaAllowMPa > 0.0)) {
        return hintBody(QStringLiteral(
            "Enter ring axial thickness, seat channel width (or valve OD), and ΔP to compute bending stress."));
    }
    using analysis::RingBendingStressAnalysis;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    const analysis::ShownQuantity slenderness = shown(QuantityId::BendingSlenderness);
    // Taken from the verdict and not compared with the limit again, so the wording follows the
    // catalogue. The limit below is fetched only to be printed.
    const bool slender = slenderness.risk == analysis::Risk::Fail;
    const QString critical = formatFixed(0, RingBendingStressAnalysis::kBendingCriticalSlenderness);
    const analysis::ShownQuantity ratio = analysis::shownQuantity(QuantityId::BendingStressRatio, result, params);
    const QString marginal = formatFixed(1, RingBendingStressAnalysis::kMarginalStressRatio);
    const QString overstress = formatFixed(1, RingBendingStressAnalysis::kOverstressRatio);
    // Pass reads as below the marginal ratio, Caution as between the two ratios and Fail as above
    // the overstress ratio. If the ratio has no value or verdict, the remark is empty.
    const QString ratioRemark =
        bandRemark(ratio, QStringLiteral("✓ < ") + marginal + QStringLiteral("  (safe)"),
                   QStringLiteral("⚠ ") + marginal + QStringLiteral("–") + overstress + QStringLiteral("  (") +
                       ui::localizedText(l10n::L10n::remarkMarginal) + QStringLiteral(")"),
                   QStringLiteral("❗ > ") + overstress + QStringLiteral("  (overstressed)"));
    CardRow ratioRow = bandedRow(QStringLiteral("Stress ratio  SR  =  σ_bend / σ_allow"), ratio, ratioRemark);
    // Stress grows with the square of L/t. A pressure difference of 10 bar is 1 MPa, so a 20 mm
    // span on a 2 mm plate gives 0.75 · 1 · 10² = 75 MPa, and doubling the thickness brings it
    // down to 18.75 MPa. The pressure row is in bar, so convert it before checking the formula by
    // hand.
    return separatedRows({
        {ui::localizedText(l10n::L10n::model), QStringLiteral("σ = 0.75 × ΔP × L² / t²"), ui::toQString(r.modelLabel),
         RowMark::None},
        {QStringLiteral("Axial ring/plate thickness  t"), ui::sprintf("%.2f", r.thicknessM * 1000.0), QStringLiteral("mm"),
         RowMark::None},
        quantityRow(QStringLiteral("Bending span  L"), shown(QuantityId::BendingSpan), QStringLiteral("mm")),
        quantityRow(QStringLiteral("Slenderness  L/t"), slenderness,
                    slender ? QStringLiteral("⚠ > ") + critical + QStringLiteral(" — bending-critical")
                            : QStringLiteral("OK (< ") + critical + QStringLiteral(")")),
        quantityRow(ui::localizedText(l10n::L10n::appliedStageDeltaP), shown(QuantityId::StagePressureDifference),
                    QStringLiteral("bar  (p_dis − p_suc)")),
        bandedRow(ui::localizedText(l10n::L10n::peakBendingStressSigma) + QStringLiteral("  ") + ui::localizedText(l10n::L10n::atStageDeltaP),
                  analysis::shownQuantity(QuantityId::BendingStress, result, params), QStringLiteral("MPa")),
        quantityRow(QStringLiteral("Allowable  σ_allow  =  σ_flex / SF"), shown(QuantityId::StructuralAllowableStress),
                    QStringLiteral("MPa  (") + ui::elementMaterialText(params, model::localizedName) + QStringLiteral(", SF=") +
                        ui::sprintf("%.1f", model::impactSafetyFactor(material)) + QStringLiteral(")")),
        ratioRow,
    });
}

// Has two layouts. An element that breaks under a single load gets three rows and no life;
// otherwise the rows lead from the stress cycle through the Goodman correction to cycles, hours
// and the safety factor.
CardBody ringBendingFatigueCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::RingBendingFatigueResult& r = result.ringBendingFatigue;
    const model::RingMaterial material = model::elementMaterial(params);
    // Must come before the life rows are built, because they have no meaning for such an element.
    // The stress row is stripped of its mark so that the comparison in the last row carries the
    // only verdict.
    if (r.failsStatically) {
        // Past the ultimate strength there is no fatigue life to work out.
        return separatedRows({
            unmarked(quantityRow(QStringLiteral("σ_max  =  σ_bend"),
                                 analysis::shownQuantity(QuantityId::BendingStress, result, params), QStringLiteral("MPa"))),
            {QStringLiteral("σ_UTS  (") + ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")"),
             ui::sprintf("%.0f", r.sigmaUTSMPa), QStringLiteral("MPa"), RowMark::None},
            {QStringLiteral("σ_max  ≥  σ_UTS"), QString::fromUtf8(analysis::RingBendingFatigueResult::kFailsStaticallyText),
             QStringLiteral("❗ the closing load breaks the element: no fatigue life"), RowMark::Fail},
        });
    }
    using analysis::RingBendingFatigueAnalysis;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // Grade 0 is the only one that counts as within the allowable. Both the text and the mark of
    // the safety row hang on this flag.
    const bool withinAllowable = analysis::bendingFatigueSafetyRisk(r.fatigueSF) == 0;
    const QString sfMin = formatFixed(1, RingBendingFatigueAnalysis::kFatigueSafetyFactorMin);
    // Reaches only the unit of the safety row. The labels below spell out 10⁷ themselves, so a new
    // value for kCyclesAtAllowable means editing those labels too.
    const QString anchorCycles = powerOfTenText(RingBendingFatigueAnalysis::kCyclesAtAllowable);
    CardRow safetyRow = quantityRow(QStringLiteral("Fatigue SF  =  σ_allow / σ_a_eq"),
                                    analysis::shownQuantity(QuantityId::BendingFatigueSafetyFactor, result, params), {});
    // The safety factor and the cycle count are two views of one comparison: N_f = 10⁷ · SF^b, so
    // a factor of 1 stands for exactly 10⁷ cycles, whatever the exponent.
    safetyRow.unit = withinAllowable
                         ? QStringLiteral("✓ ≥ ") + sfMin + QStringLiteral("  — N_f ≥ ") + anchorCycles + ui::spacedUnit("cycles")
                         : QStringLiteral("❗ < ") + sfMin + QStringLiteral("  — N_f < ") + anchorCycles + ui::spacedUnit("cycles");
    // Replaces whatever mark quantityRow set, so the row is either passed or failed and agrees
    // with the text in its unit.
    safetyRow.mark = passOrFail(withinAllowable);
    // A closed valve bears the full stress and an open one none, so amplitude and mean are both
    // half the peak. With a peak of 40 MPa and a strength of 100 MPa, Goodman gives 20 / (1 −
    // 20/100) = 25 MPa. An allowable of 50 MPa then means a factor of 2, and with b = 10 a life of
    // 1.024 · 10¹⁰ cycles, which is past the cap and reads ">10¹⁰".
    return separatedRows({
        {QStringLiteral("Cycle type"), QStringLiteral("R = 0  (zero-to-max)"),
         QStringLiteral("valve closed → σ_max;  valve open → σ = 0"), RowMark::None},
        quantityRow(QStringLiteral("σ_a  =  σ_m  =  σ_bend / 2"), shown(QuantityId::BendingStressAmplitude), QStringLiteral("MPa")),
        {QStringLiteral("σ_UTS  (") + ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")"), ui::sprintf("%.0f", r.sigmaUTSMPa),
         QStringLiteral("MPa  (Goodman correction basis)"), RowMark::None},
        quantityRow(QStringLiteral("σ_a_eq  (Goodman-corrected,  fully-reversed equiv.)"),
                    shown(QuantityId::BendingEquivalentAmplitude), QStringLiteral("MPa")),
        quantityRow(QStringLiteral("σ_allow  at 10⁷ cycles  =  σ_flex / SF"), shown(QuantityId::StructuralAllowableStress),
                    QStringLiteral("MPa  (Basquin S-N reference)")),
        {QStringLiteral("Basquin exponent  b"), ui::sprintf("%.0f", r.basquinB),
         // Named by the material: a nylon ring has the smallest exponent of the polymers and is no steel.
         material == model::RingMaterial::Steel ? QStringLiteral("steel (shallow S-N)") : QStringLiteral("polymer (steep S-N)"),
         RowMark::None},
        bandedRow(QStringLiteral("Cycles to failure  N_f  =  10⁷ × (σ_allow / σ_a_eq) ^ b"),
                  shown(QuantityId::BendingCyclesToFailure), QStringLiteral("cycles"),
                  {.capFrom = kCyclesShownAsUnlimited, .capText = QStringLiteral(">") + powerOfTenText(kCyclesShownAsUnlimited)}),
        {QStringLiteral("Cycles / hour  =  RPM × 60"), ui::sprintf("%.0f", r.cyclesPerHour), QStringLiteral("cycles/h"),
         RowMark::None},
        bendingLifeRow(analysis::shownQuantity(QuantityId::BendingFatigueLife, result, params)),
        safetyRow,
    });
}

// Has no hint of its own: the rows are built for every result, and a missing bending stress shows
// only in its own row. The optional verdict is passed on to the footnote.
CardBody ringThermalStressCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                               const std::optional<CardVerdict>& verdict) {
    using analysis::ThermalStressAnalysis;
    const analysis::ThermalStressResult& r = result.thermalStress;
    // Decides whether the bending row shows a number or the dash with a request for the ring
    // geometry.
    const bool bending = r.sigmaBendMPa > 0.0;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // The same bending stress the bending card shows, where the engine bends the element.
    const analysis::ShownQuantity bend = analysis::shownQuantity(QuantityId::BendingStress, result, params);
    CardRow bendingRow{QStringLiteral("σ_bending  (Roark,  ") + ui::localizedText(l10n::L10n::atStageDeltaP) + QStringLiteral(")"), bending ? ui::sprintf("%.2f", r.sigmaBendMPa) : kDash,
                       bending ? QStringLiteral("MPa") : QStringLiteral("(enter ring geometry for bending)"), RowMark::None};
    // The row is assembled by hand, so it has to be tagged with its quantity here. A dash gets no
    // tag, and neither does a quantity that is withheld.
    if (bending && bend.value) bendingRow.quantities = ui::tagOf(bend);
    // The same judgement as the safety factor above it, so it carries no mark of its own.
    CardRow utilisationRow = quantityRow(ui::localizedText(l10n::L10n::combinedUtilisationFlex),
                                         shown(QuantityId::CombinedStressUtilisation), QStringLiteral("%"));
    utilisationRow.mark = RowMark::None;
    // The thermal rows can be followed by hand: E = 4.0 GPa, α = 5.0e-05 1/K, ΔT = 20 K and ν =
    // 0.40 give 4000 · 5e-5 · 20 / 0.6 ≈ 6.7 MPa. With 13.3 MPa of bending the combined stress is
    // 20 MPa, and a flexural strength of 100 MPa leaves a factor of 5. Adding the two stresses
    // directly assumes that their peaks fall on the same spot.
    return rowsThenFootnote(
        {
            quantityRow(QStringLiteral("ΔT_wall  (Woschni, HE end)"), shown(QuantityId::HeatTransferCorrection),
                        QStringLiteral("K")),
            // At 0.1 GPa, as the datasheets give it: σ_thermal is worked again by hand from these rows.
            {QStringLiteral("E  (Young's modulus)"), ui::sprintf("%.1f", r.eModulusPa / 1e9), QStringLiteral("GPa"),
             RowMark::None},
            {QStringLiteral("α  (CTE)"), ui::sprintf("%.1e", r.alphaCTE), QStringLiteral("1/K"), RowMark::None},
            {QStringLiteral("ν  (Poisson's ratio)"), ui::sprintf("%.2f", r.poissonNu), {}, RowMark::None},
            quantityRow(ui::localizedText(l10n::L10n::elementThermalStressBiaxial), shown(QuantityId::ElementThermalStress),
                        QStringLiteral("MPa")),
            bendingRow,
            quantityRow(QStringLiteral("σ_combined  =  σ_thermal + σ_bending"), shown(QuantityId::CombinedStress),
                        QStringLiteral("MPa")),
            {QStringLiteral("σ_flexural  (material allowable)"), ui::sprintf("%.0f", r.sigmaFlexMPa), QStringLiteral("MPa"),
             RowMark::None},
            bandedRow(QStringLiteral("SF_combined  =  σ_flex / σ_combined"),
                      analysis::shownQuantity(QuantityId::ThermalStressFactor, result, params), QStringLiteral("—")),
            utilisationRow,
        },
        verdictFootnote(QStringLiteral("σ_thermal = E·α·ΔT/(1−ν)  •  biaxial fully-restrained  •  conservative upper bound"),
                        verdict));
}

}  // namespace hlm::app::results
