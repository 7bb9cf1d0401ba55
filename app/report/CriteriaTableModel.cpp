/*
 * Builds the pass/fail rows of the report's two criteria tables, one for the API 618 checks and
 * one for the valve engineering checks. Most rows follow one path: a ShownQuantity is fetched from
 * the core, and catalogued() turns it into a mark, a value text and a list of tags. The judgement
 * therefore comes from the core's verdicts, while the code here decides which rows appear and how
 * they read. Valve type and available data select the rows, and the unit texts are localized in
 * one pass at the end.
 */
#include "app/report/CriteriaTableModel.h"

#include <algorithm>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

namespace {

// The ring thickness in the parameters is in metres, while the table prints millimetres.
constexpr double kMmPerM = 1000.0;

// Makes a row from a verdict reached elsewhere. It carries no quantity tags, unlike the rows of
// catalogued().
CriterionRow row(bool pass, const char* label, QString value) {
    return {pass, QString::fromUtf8(label), std::move(value)};
}

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::ShownQuantity;

//! A row of catalogued quantities, marked by the API 618 tab's verdict of them; "not computed — …"
//! stands for the value when one has no number.
CriterionRow catalogued(QString label, std::initializer_list<const ShownQuantity*> quantities, auto value) {
    // One verdict covers all the quantities in the row, so a row for suction and discharge has a
    // single mark for both ends.
    const results::RowVerdict verdict = results::verdictOf(quantities);
    // An unassessed row has `pass` false as well, so `pass` alone does not tell a failure from a
    // missing judgement; `assessed` has to be read first.
    CriterionRow out{.pass = verdict == results::RowVerdict::Pass,
                     .label = std::move(label),
                     .value = results::firstNotComputedText(quantities),
                     .assessed = verdict != results::RowVerdict::NotAssessed};
    // The tags record which quantities the row stands on, whether or not they have a number.
    for (const ShownQuantity* q : quantities) out.quantities.push_back(q->tag);
    // The callback runs only when no quantity has reported a reason for its missing number. The
    // callers' lambdas rely on this when they format values and dereference limits, so it must not
    // be called earlier.
    if (out.value.isEmpty()) out.value = value();
    return out;
}

QString materialName(model::RingMaterial material) { return toQString(model::rawValue(material)); }

//! "Ring bending  suction  (valve flow ΔP, Roark §11 Tbl 11.4)": the stress at the valve's own drop.
QString ringBendingLabel(const char* end) {
    return QStringLiteral("Ring bending  ") + QString::fromUtf8(end) + QStringLiteral("  (") +
           localizedText(L10n::valveFlowDeltaP) + QStringLiteral(", Roark §11 ") +
           ui::citedPart(ui::CitedPart::Table, "11.4") + u')';
}

//! The rows with each unit they give a figure in, in the interface language; their words as written.
std::vector<CriterionRow> withUnitsLocalized(std::vector<CriterionRow> rows) {
    // Both label and value are rewritten, since a label can hold a unit too. This works on
    // finished rows, so each table calls it once, on its way out.
    for (CriterionRow& row : rows) {
        row.label = ui::withScreenUnits(row.label);
        row.value = ui::withScreenUnits(row.value);
    }
    return rows;
}

}  // namespace

// Rows are added in the order in which they are printed. Several depend on the valve family or on
// data being there, so the row count varies and a row should be found by its tags or label, not by
// its position.
std::vector<CriterionRow> api618CriteriaRows(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                             std::span<const model::GasFraction> mixture, bool hideHealthRow) {
    // The valve family picks the velocity label further down and decides whether the seat contact
    // rows can appear.
    const bool poppet = model::isPoppetFamily(p.valveType);
    const QString material = materialName(model::elementMaterial(p));
    std::vector<CriterionRow> rows;

    const ShownQuantity velSuc = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Suction}, r, p);
    const ShownQuantity velDis = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Discharge}, r, p);
    // The callback captures by reference, which is sound because catalogued() calls it before
    // returning and does not keep it.
    rows.push_back(catalogued(localizedText(L10n::gasVelocity) + QStringLiteral(" (API 618)"), {&velSuc, &velDis},
                              [&] { return ui::judgedText({&velSuc, &velDis}, localizedText(L10n::limitMax) + u' ', 0); }));

    const ShownQuantity loss = analysis::shownQuantity(QuantityId::ValveLossShare, r, p);
    rows.push_back(catalogued(localizedText(L10n::totalValveLoss) + u' ' + localizedText(L10n::overAdiabatic) + QStringLiteral("  (") + ui::lossModelNote(p) + u')',
                              {&loss}, [&] {
        return ui::judgedText({&loss}, localizedText(L10n::allowedWord) + u' ', 0, QStringLiteral("%"));
    }));

    // This is the one quantity here that is given the gas mixture; the others are looked up from
    // the result and the parameters alone.
    const ShownQuantity tDis = analysis::shownQuantity(QuantityId::DischargeTemperature, r, p, mixture);
    rows.push_back(catalogued(localizedText(L10n::dischargeTCorrected), {&tDis},
                              [&] { return ui::judgedText({&tDis}, localizedText(L10n::limitMax) + QStringLiteral(" ~"), 0); }));

    // This row arrives already judged and worded, so its fields are copied over instead of going
    // through catalogued(). Its verdict is split in the same way: a pass only on Pass, and
    // assessed unless it is NotAssessed.
    const results::AssessmentRow element = results::elementTemperatureRow(r, p);
    rows.push_back({element.verdict == results::RowVerdict::Pass, element.label, element.value, element.quantities,
                    element.verdict != results::RowVerdict::NotAssessed});

    const ShownQuantity velocity = analysis::shownQuantity(QuantityId::ElementVelocity, r, p);
    // Shared by the poppet and the ring or plate branch. `after` is the text that follows the
    // limit: the poppet row adds its material there, the other row adds nothing.
    const auto velocityText = [&](const QString& after) {
        return ui::judgedText({&velocity}, localizedText(L10n::limitMax) + u' ', 1, after);
    };
    // The fastest the element moves anywhere in its stroke, its arrival included, held to the
    // travel guideline; the impact row below holds the same arrival to the impact allowance,
    // a different rule with a different limit, so both labels say which they judge.
    if (poppet) {
        rows.push_back(catalogued(localizedText(L10n::odeMaxPoppetVelocityInFlight) +
                                      results::fastestValveSuffix(r, p),
                                  {&velocity},
                                  [&] { return velocityText(QStringLiteral(", ") + material); }));
        // The contact result is optional, so a poppet run without it gets no seat rows at all,
        // rather than three rows without numbers.
        if (const auto& seat = r.poppetSeatContact) {
            const ShownQuantity staticP = analysis::shownQuantity(QuantityId::PoppetStaticContactPressure, r, p);
            const ShownQuantity impactP = analysis::shownQuantity(QuantityId::PoppetImpactContactPressure, r, p);
            const ShownQuantity wear = analysis::shownQuantity(QuantityId::PoppetWearIndex, r, p);
            rows.push_back(catalogued(QStringLiteral("Seat contact — static (Hertz)"), {&staticP}, [&] {
                return QStringLiteral("p=") +
                       ui::judgedText({&staticP}, localizedText(L10n::allowWord) + u' ', 0, u' ' + ui::unitText(QStringLiteral("MPa")) + QStringLiteral(", ") + material);
            }));
            rows.push_back(catalogued(QStringLiteral("Seat contact — impact (Hertz)"), {&impactP}, [&] {
                return QStringLiteral("p=") +
                       ui::judgedText({&impactP}, localizedText(L10n::allowWord) + u' ', 0, u' ' + ui::unitText(QStringLiteral("MPa")));
            }));
            // The core's one band, as the dynamics page prints it.
            rows.push_back(catalogued(localizedText(L10n::seatWearIndexLabel), {&wear}, [&] {
                // The index comes from the catalogue and the wear level in brackets from the seat
                // contact result, so the two sources have to describe the same run.
                return ui::quantityTextWithUnit(wear) + QStringLiteral("  (") + toQString(seat->wearLevel()) + u')';
            }));
        }
    } else {
        rows.push_back(catalogued(localizedText(L10n::odeMaxRingVelocityInFlight) +
                                      results::fastestValveSuffix(r, p),
                                  {&velocity},
                                  [&] { return velocityText({}); }));
    }

    const ShownQuantity bounces = analysis::shownQuantity(QuantityId::BounceCount, r, p);
    rows.push_back(catalogued(QStringLiteral("ODE bounce count"), {&bounces}, [&] {
        // The limit is dereferenced without a check, so the catalogue entry for the bounce count
        // has to carry one whenever it has a value.
        return ui::quantityText(bounces) + QStringLiteral(" bounces/rev (") + localizedText(L10n::limitMax) + u' ' +
               ui::formatFixed(0, *bounces.limit) + u')';
    }));
    // Seat and guard impacts, as the health card's impact chip and the summary checklist judge them; a
    // cage of poppets is judged on its outer row, which the label names beside the runs' own figure.
    const ShownQuantity impact = analysis::shownQuantity(QuantityId::ImpactVelocity, r, p);
    rows.push_back(catalogued(results::impactCheckLabel(p), {&impact},
                              [&] { return ui::judgedText({&impact}, localizedText(L10n::limitMax) + u' ', 2); }));

    const ShownQuantity flutter = analysis::shownQuantity(QuantityId::FlutterRisk, r, p);
    // The doubled percent signs print as single ones: a risk shown as 12 with a limit of 30 reads
    // "12% (threshold 30%)". As with the bounce count, the limit must be there when the value is.
    const auto flutterText = [&] { return ui::quantityText(flutter) + ui::sprintf("%% (threshold %.0f%%)", *flutter.limit); };
    // Both branches judge the same quantity with the same text; only the label differs, with
    // "4-DOF" for the ring plate family.
    if (!model::isRingPlateFamily(p.valveType)) {
        rows.push_back(catalogued(QStringLiteral("Flutter risk (ODE)"), {&flutter}, flutterText));
    } else {
        rows.push_back(catalogued(QStringLiteral("4-DOF flutter risk"), {&flutter}, flutterText));
    }
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    // Where the resonance check does not apply to this run, the row is left out and not shown as
    // unassessed.
    if (resonance.applies) {
        const ShownQuantity margin = analysis::shownQuantity(QuantityId::ResonanceMargin, r, p);
        rows.push_back(catalogued(results::resonanceMarginLabel(), {&margin}, [&] { return results::resonanceText(resonance); }));
    }

    // Without pulsation data there is no row. The valve pressure drop further down follows the
    // same rule.
    if (r.pulsationSeverity.hasData()) {
        const ShownQuantity pulsation = analysis::shownQuantity(QuantityId::Api618Pulsation, r, p);
        rows.push_back(catalogued(localizedText(L10n::pulsation) + QStringLiteral(" (API 618)  ΔP_pp / p_suc"), {&pulsation},
                                  [&] { return results::pulsationText(r.pulsationSeverity); }));
    }

    // The reversal verdict is read straight from the rod load result, so this row has no tags and
    // does not go through catalogued().
    rows.push_back(row(r.rodLoad.api618Pass, "Rod load reversal API 618 §3.9", results::reversalVerdictText(r.rodLoad)));

    if (r.valvePressureDrop.hasData()) {
        const ShownQuantity dropSuc = analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Suction}, r, p);
        const ShownQuantity dropDis = analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Discharge}, r, p);
        rows.push_back(catalogued(localizedText(L10n::valvePressureDrop) + QStringLiteral("  ΔP_valve / p_line"), {&dropSuc, &dropDis},
                                  [&] { return results::valvePressureDropText(r.valvePressureDrop); }));
    }

    // Lets a caller leave out the overall score. The other rows do not depend on this flag.
    if (!hideHealthRow) {
        const ShownQuantity health = analysis::shownQuantity(QuantityId::HealthTotal, r, p);
        rows.push_back(catalogued(localizedText(L10n::healthScore), {&health}, [&] {
            return ui::healthTotalText(health, r.healthScore);
        }));
    }
    return withUnitsLocalized(std::move(rows));
}

// Works like the API 618 table but drops more rows: a criterion that the run did not work out is
// mostly left out, while one withheld because no gas passes stays and gives its reason.
std::vector<CriterionRow> valveEngineeringCriteriaRows(const analysis::AnalysisResult& result,
                                                       const model::CompressorParams& p) {
    const physics::FlowResult& flow = result.flowResult;
    const bool poppet = model::isPoppetFamily(p.valveType);
    std::vector<CriterionRow> rows;

    // Fixes the result and the parameters, so the lookups below name only the quantity and its
    // place.
    const auto shown = [&](QuantityId id, QuantityPlace place) { return analysis::shownQuantity({id, place}, result, p); };
    const ShownQuantity plastinin = shown(QuantityId::PlastininF, QuantityPlace::Stage);
    // Only criteria the run worked out: no row where F is absent, but its reason where no gas passes.
    if (plastinin.value || analysis::withheldForNoGas(plastinin))
        rows.push_back(catalogued(localizedText(L10n::plastininFVelCrit), {&plastinin}, [&] {
            // The limit falls back to 0.00 when absent, so building this text cannot fail on a
            // missing limit.
            return QStringLiteral("F=") + ui::quantityText(plastinin) +
                   QStringLiteral("  (") + localizedText(L10n::limitMax) +
                   sprintf(" %.2f, Plastinin Tbl 6.1)", plastinin.limit.value_or(0.0));
        }));

    // A poppet's M is a ring-plate criterion: no mark here, informational on the API 618 tab.
    // The limit is the catalogue's own quantity, at its decimals, as the API 618 tab prints it.
    const ShownQuantity mLimit = shown(QuantityId::FrenkelMachLimit, QuantityPlace::Stage);
    // Gives one of three outcomes for a valve end: a row with the reason when no gas passes, no
    // row when M is missing, not positive or has no risk attached, and otherwise a judged row.
    const auto frenkelM = [&](const char* label, QuantityPlace end) {
        const ShownQuantity m = shown(QuantityId::FrenkelMach, end);
        // A valve that passes no gas has no velocity to hold to the limit: the row says why.
        if (analysis::withheldForNoGas(m)) {
            // The callback returns an empty string because the text of this row is the reason that
            // catalogued() takes from the quantity itself.
            rows.push_back(catalogued(QString::fromUtf8(label), {&m}, [] { return QString(); }));
            return;
        }
        // Written as a negated comparison so that a NaN is turned away too; a missing value counts
        // as 0 and is dropped in the same way.
        if (!(m.value.value_or(0.0) > 0.0) || !m.risk) return;
        // The limit is passed along as a quantity of its own, so its tag is recorded in the row
        // and a limit without a number replaces the value text with its reason.
        rows.push_back(catalogued(QString::fromUtf8(label), {&m, &mLimit}, [&] {
            return QStringLiteral("M=") + ui::quantityText(m) + QStringLiteral("  (") + localizedText(L10n::limitShort) + u' ' +
                   ui::quantityText(mLimit) + QStringLiteral(", ") + ui::citedPart(ui::CitedPart::Table, "VII.7") + u')';
        }));
    };
    frenkelM("Frenkel M  suction  (eq. VI.20)", QuantityPlace::Suction);
    frenkelM("Frenkel M  discharge  (eq. VI.20)", QuantityPlace::Discharge);

    const ShownQuantity liftSuc = shown(QuantityId::ValveLift, QuantityPlace::Suction);
    const ShownQuantity liftDis = shown(QuantityId::ValveLift, QuantityPlace::Discharge);
    // A durability lift of zero means there is no limit to compare with, so the row is left out.
    // Otherwise one row covers the lifts of both ends.
    if (flow.liftDurMaxMm > 0.0)
        rows.push_back(catalogued(QStringLiteral("Frenkel lift durability  (Fig. VII.71)"), {&liftSuc, &liftDis},
                                  [&] { return results::liftDurabilityText(liftSuc, liftDis); }));

    // Only DoesNotApply removes the row. A φ that is missing for another reason keeps its row,
    // where catalogued() prints that reason. The lift is handed to the text but not to the verdict
    // or the tags.
    const auto frenkelPhi = [&](const char* label, QuantityPlace end) {
        const ShownQuantity phi = shown(QuantityId::FrenkelPhi, end);
        if (phi.notComputed == analysis::NotComputed::DoesNotApply) return;
        const ShownQuantity lift = shown(QuantityId::ValveLift, end);
        rows.push_back(catalogued(QString::fromUtf8(label), {&phi}, [&] { return results::frenkelPhiText(phi, lift); }));
    };
    frenkelPhi("Frenkel φ  suction  (eq. VII.41)", QuantityPlace::Suction);
    frenkelPhi("Frenkel φ  discharge  (eq. VII.41)", QuantityPlace::Discharge);

    // Poppets stop here, because the remaining rows judge ring bending and ring thickness. The
    // early return has to localize the units as well, since it bypasses the last line.
    if (poppet) return withUnitsLocalized(std::move(rows));
    const std::string material(model::rawValue(model::elementMaterial(p)));
    // " MPa  (allow 53 MPa" in the interface language; the caller closes the bracket.
    const auto stressAllowance = [](double allowMPa) {
        const QString mpa = ui::unitText(QStringLiteral("MPa"));
        // The bracket is left open on purpose: the suction row continues it with the material and
        // its safety factor, the discharge row closes it at once.
        return u' ' + mpa + QStringLiteral("  (") + localizedText(L10n::allowWord) + sprintf(" %.0f ", allowMPa) + mpa;
    };
    const ShownQuantity stressSuc = shown(QuantityId::StructuralBendingStress, QuantityPlace::Suction);
    const ShownQuantity stressDis = shown(QuantityId::StructuralBendingStress, QuantityPlace::Discharge);
    // A missing stress is treated as 0, so an end without a bending result gets no row. Each end
    // is tested on its own.
    if (stressSuc.value.value_or(0.0) > 0.0)
        rows.push_back(catalogued(ringBendingLabel("suction"), {&stressSuc},
                                  [&] {
                                      return QStringLiteral("σ=") + ui::quantityText(stressSuc) +
                                             stressAllowance(flow.structAllowMPa) +
                                             sprintf(", %s SF=%.1f)", material,
                                                     model::impactSafetyFactor(model::elementMaterial(p)));
                                  }));
    if (stressDis.value.value_or(0.0) > 0.0)
        rows.push_back(catalogued(ringBendingLabel("discharge"),
                                  {&stressDis}, [&] {
                                      return QStringLiteral("σ=") + ui::quantityText(stressDis) +
                                             stressAllowance(flow.structAllowMPa) + u')';
                                  }));
    // One row for the thicker of the two ends' needs; it fails when either end fails.
    const ShownQuantity tMinSuc = shown(QuantityId::StructuralMinThickness, QuantityPlace::Suction);
    const ShownQuantity tMinDis = shown(QuantityId::StructuralMinThickness, QuantityPlace::Discharge);
    // This check also guarantees that the suction value exists before it is dereferenced below.
    // With needs of 1.8 mm at suction and 2.1 mm at discharge the discharge end is shown; when
    // both are equal, or discharge has no value, it is suction.
    if (tMinSuc.value.value_or(0.0) > 0.0) {
        // Both ends are held to the one ring thickness, so the thicker need fails whenever either fails.
        const ShownQuantity& tMin = tMinDis.value.value_or(0.0) > *tMinSuc.value ? tMinDis : tMinSuc;
        rows.push_back(catalogued(QStringLiteral("t_min  ring thickness  (static bending)"), {&tMin}, [&] {
            // Any risk other than Fail prints "✓ OK". The words come from this test and the row's
            // mark from catalogued(), both reading the same quantity.
            const bool pass = tMin.risk != analysis::Risk::Fail;
            // The actual thickness is converted for printing, so 0.002 m appears as 2.0 mm beside
            // the required one.
            return QStringLiteral("t_min=") + ui::quantityText(tMin) +
                   sprintf(" mm  t_actual=%.1f mm  %s", p.ringThickness * kMmPerM, pass ? "✓ OK" : "✗ increase");
        }));
    }
    return withUnitsLocalized(std::move(rows));
}

}  // namespace hlm::app::report
