#include "app/report/CriteriaTableModel.h"

#include <algorithm>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

namespace {

constexpr double kMmPerM = 1000.0;

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::ShownQuantity;

//! A row of catalogued quantities: passes while each has a number within its
//! limit; "not computed — …" stands for the value when one has no number.
CriterionRow catalogued(QString label, std::initializer_list<const ShownQuantity*> quantities, auto value) {
    CriterionRow out{true, std::move(label), {}};
    for (const ShownQuantity* q : quantities) {
        out.quantities.push_back(q->tag);
        out.pass = out.pass && q->value && q->risk != analysis::Risk::Fail;
        if (!q->value && out.value.isEmpty()) out.value = ui::quantityText(*q);
    }
    if (out.value.isEmpty()) out.value = value();
    return out;
}

QString allowWord() { return localizedText(L10n::allowWord) + u' '; }

QString materialName(model::RingMaterial material) { return toQString(model::rawValue(material)); }

//! "Ring bending  suction  (valve flow ΔP, Roark §11 Tbl 11.4)": the stress at the valve's own drop.
QString ringBendingLabel(const QString& endName) {
    return localizedText(L10n::ringBendingWord) + QStringLiteral("  ") + endName + QStringLiteral("  (") +
           localizedText(L10n::valveFlowDeltaP) + QStringLiteral(", Roark §11 Tbl 11.4)");
}

}  // namespace

std::vector<CriterionRow> api618CriteriaRows(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                             std::span<const model::GasFraction> mixture, bool hideHealthRow) {
    const bool poppet = model::isPoppetFamily(p.valveType);
    const QString material = materialName(p.ringMaterial);
    std::vector<CriterionRow> rows;

    const ShownQuantity velSuc = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Suction}, r, p);
    const ShownQuantity velDis = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Discharge}, r, p);
    rows.push_back(catalogued(localizedText(L10n::gasVelocity) + QStringLiteral(" (API 618)"), {&velSuc, &velDis},
                              [&] { return ui::judgedText({&velSuc, &velDis}, results::limitWord(), 0); }));

    const ShownQuantity loss = analysis::shownQuantity(QuantityId::ValveLossShare, r, p);
    rows.push_back(catalogued(localizedText(L10n::totalValveLoss) + u' ' + localizedText(L10n::overAdiabatic), {&loss}, [&] {
        return ui::judgedText({&loss}, localizedText(L10n::allowedWord) + u' ', 0, QStringLiteral("%"));
    }));

    const ShownQuantity tDis = analysis::shownQuantity(QuantityId::DischargeTemperature, r, p, mixture);
    rows.push_back(catalogued(localizedText(L10n::dischargeTCorrected), {&tDis},
                              [&] { return ui::judgedText({&tDis}, localizedText(L10n::limitMax) + QStringLiteral(" ~"), 0); }));

    const results::AssessmentRow element = results::elementTemperatureRow(r, p);
    rows.push_back({element.verdict == results::RowVerdict::Pass, element.label, element.value, element.quantities});

    const ShownQuantity velocity = analysis::shownQuantity(QuantityId::ElementVelocity, r, p);
    const auto velocityText = [&](const QString& after) {
        return ui::judgedText({&velocity}, results::limitWord(), 1, after);
    };
    // The fastest the element moves anywhere in its stroke, its arrival included, held to the
    // travel guideline; the impact row below holds the same arrival to the impact allowance,
    // a different rule with a different limit, so both labels say which they judge.
    if (poppet) {
        rows.push_back(catalogued(localizedText(L10n::odeMaxPoppetVelocity), {&velocity},
                                  [&] { return velocityText(QStringLiteral(", ") + material); }));
        if (const auto& seat = r.poppetSeatContact) {
            const ShownQuantity staticP = analysis::shownQuantity(QuantityId::PoppetStaticContactPressure, r, p);
            const ShownQuantity impactP = analysis::shownQuantity(QuantityId::PoppetImpactContactPressure, r, p);
            const ShownQuantity wear = analysis::shownQuantity(QuantityId::PoppetWearIndex, r, p);
            rows.push_back(catalogued(QStringLiteral("Seat contact — static (Hertz)"), {&staticP}, [&] {
                return QStringLiteral("p=") +
                       ui::judgedText({&staticP}, allowWord(), 0, QStringLiteral(" MPa, ") + material);
            }));
            rows.push_back(catalogued(QStringLiteral("Seat contact — impact (Hertz)"), {&impactP}, [&] {
                return QStringLiteral("p=") +
                       ui::judgedText({&impactP}, allowWord(), 0, QStringLiteral(" MPa"));
            }));
            // The core's one band, as the dynamics page prints it.
            rows.push_back(catalogued(QStringLiteral("Seat wear index  p·v"), {&wear}, [&] {
                return ui::quantityTextWithUnit(wear) + QStringLiteral("  (") + toQString(seat->wearLevel()) + u')';
            }));
        }
    } else {
        rows.push_back(catalogued(localizedText(L10n::odeMaxRingVelocity), {&velocity},
                                  [&] { return velocityText({}); }));
    }

    const ShownQuantity bounces = analysis::shownQuantity(QuantityId::BounceCount, r, p);
    rows.push_back(catalogued(localizedText(L10n::bounces), {&bounces}, [&] {
        return ui::quantityText(bounces) + u' ' + localizedText(L10n::bouncesPerRevShort) + QStringLiteral(" (") +
               results::limitWord() + ui::formatFixed(0, *bounces.limit) + u')';
    }));
    // Seat and guard impacts, as the health card's impact chip and the summary checklist judge them; a
    // cage of poppets is judged on its outer row, which the label names beside the runs' own figure.
    const ShownQuantity impact = analysis::shownQuantity(QuantityId::ImpactVelocity, r, p);
    const double cage = analysis::cageImpactFactor(p);
    const QString seatOrGuard = ui::localizedText(l10n::L10n::odeImpactSeatOrGuard);
    const QString impactLabel = cage > 1.0 ? seatOrGuard + ui::sprintf(" × %.2f ", cage) +
                                                 ui::localizedText(l10n::L10n::outerCageRow)
                                           : seatOrGuard;
    rows.push_back(catalogued(impactLabel, {&impact},
                              [&] { return ui::judgedText({&impact}, results::limitWord(), 2); }));

    const ShownQuantity flutter = analysis::shownQuantity(QuantityId::FlutterRisk, r, p);
    const auto flutterText = [&] {
        return ui::quantityText(flutter) + QStringLiteral("% (") + localizedText(L10n::thresholdWord) +
               ui::sprintf(" %.0f%%)", *flutter.limit);
    };
    if (!model::isRingPlateFamily(p.valveType)) {
        rows.push_back(catalogued(localizedText(L10n::flutterRisk) + u' ' + localizedText(L10n::odeTag), {&flutter},
                                  flutterText));
    } else {
        rows.push_back(catalogued(localizedText(L10n::fourDOFFlutter), {&flutter}, flutterText));
    }
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    if (resonance.applies) {
        const ShownQuantity margin = analysis::shownQuantity(QuantityId::ResonanceMargin, r, p);
        rows.push_back(catalogued(results::resonanceMarginLabel(), {&margin}, [&] { return results::resonanceText(resonance); }));
    }

    if (r.pulsationSeverity.hasData()) {
        const ShownQuantity pulsation = analysis::shownQuantity(QuantityId::Api618Pulsation, r, p);
        rows.push_back(catalogued(localizedText(L10n::pulsation) + QStringLiteral(" (API 618)  ΔP_pp / p_suc"), {&pulsation},
                                  [&] { return results::pulsationText(r.pulsationSeverity); }));
    }

    rows.push_back({r.rodLoad.api618Pass, localizedText(L10n::rodReversal) + QStringLiteral(" §3.9"),
                    results::reversalVerdictText(r.rodLoad)});

    if (r.valvePressureDrop.hasData()) {
        const ShownQuantity dropSuc = analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Suction}, r, p);
        const ShownQuantity dropDis = analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Discharge}, r, p);
        rows.push_back(catalogued(localizedText(L10n::valvePressureDrop) + QStringLiteral("  ΔP_valve / p_line"), {&dropSuc, &dropDis},
                                  [&] { return results::valvePressureDropText(r.valvePressureDrop); }));
    }

    if (!hideHealthRow) {
        const ShownQuantity health = analysis::shownQuantity(QuantityId::HealthTotal, r, p);
        rows.push_back(catalogued(localizedText(L10n::healthScore), {&health}, [&] {
            return ui::quantityText(health) + QStringLiteral("/120 — ") + ui::localizedHealthGrade(r.healthScore);
        }));
    }
    return rows;
}

std::vector<CriterionRow> valveEngineeringCriteriaRows(const physics::FlowResult& flow,
                                                       const model::CompressorParams& p) {
    const bool poppet = model::isPoppetFamily(p.valveType);
    std::vector<CriterionRow> rows;

    const auto shown = [&](QuantityId id, QuantityPlace place) { return analysis::shownFlowQuantity({id, place}, flow, p); };
    const ShownQuantity plastinin = shown(QuantityId::PlastininF, QuantityPlace::Stage);
    // Only criteria the run worked out: no row where F is absent, whatever the cause.
    if (plastinin.value)
        rows.push_back(catalogued(localizedText(L10n::plastininFVelCrit), {&plastinin}, [&] {
            return QStringLiteral("F=") + ui::quantityText(plastinin) +
                   QStringLiteral("  (") + results::limitWord() + sprintf("%.2f, Plastinin Tbl 6.1)", plastinin.limit.value_or(0.0));
        }));

    // A poppet's M is a ring-plate criterion: no mark here, informational on the API 618 tab.
    // The limit is the catalogue's own quantity, at its decimals, as the API 618 tab prints it.
    const ShownQuantity mLimit = shown(QuantityId::FrenkelMachLimit, QuantityPlace::Stage);
    const auto frenkelM = [&](QuantityPlace end) {
        const ShownQuantity m = shown(QuantityId::FrenkelMach, end);
        if (!(m.value.value_or(0.0) > 0.0) || !m.risk) return;
        rows.push_back(catalogued(results::frenkelLabel("M", end, "eq. VI.20"), {&m, &mLimit}, [&] {
            return QStringLiteral("M=") + ui::quantityText(m) + QStringLiteral("  (lim ") + ui::quantityText(mLimit) +
                   QStringLiteral(", Tbl VII.7)");
        }));
    };
    frenkelM(QuantityPlace::Suction);
    frenkelM(QuantityPlace::Discharge);

    const ShownQuantity liftSuc = shown(QuantityId::ValveLift, QuantityPlace::Suction);
    const ShownQuantity liftDis = shown(QuantityId::ValveLift, QuantityPlace::Discharge);
    if (flow.liftDurMaxMm > 0.0)
        rows.push_back(catalogued(localizedText(L10n::frenkelLiftDurability) + QStringLiteral("  (Fig. VII.71)"), {&liftSuc, &liftDis},
                                  [&] { return results::liftDurabilityText(liftSuc, liftDis); }));

    const auto frenkelPhi = [&](QuantityPlace end) {
        const ShownQuantity phi = shown(QuantityId::FrenkelPhi, end);
        if (phi.notComputed == analysis::NotComputed::DoesNotApply) return;
        rows.push_back(catalogued(results::frenkelLabel("φ", end, "eq. VII.41"), {&phi}, [&] { return results::frenkelPhiText(phi); }));
    };
    frenkelPhi(QuantityPlace::Suction);
    frenkelPhi(QuantityPlace::Discharge);

    if (poppet) return rows;
    const std::string material(model::rawValue(p.ringMaterial));
    const ShownQuantity stressSuc = shown(QuantityId::StructuralBendingStress, QuantityPlace::Suction);
    const ShownQuantity stressDis = shown(QuantityId::StructuralBendingStress, QuantityPlace::Discharge);
    if (stressSuc.value.value_or(0.0) > 0.0)
        rows.push_back(catalogued(ringBendingLabel(localizedText(L10n::suction)), {&stressSuc},
                                  [&] {
                                      return QStringLiteral("σ=") + ui::quantityText(stressSuc) +
                                             QStringLiteral(" MPa  (") + allowWord() +
                                             sprintf("%.0f MPa, %s SF=%.1f)", flow.structAllowMPa, material,
                                                     model::impactSafetyFactor(p.ringMaterial));
                                  }));
    if (stressDis.value.value_or(0.0) > 0.0)
        rows.push_back(catalogued(ringBendingLabel(localizedText(L10n::discharge)),
                                  {&stressDis}, [&] {
                                      return QStringLiteral("σ=") + ui::quantityText(stressDis) +
                                             QStringLiteral(" MPa  (") + allowWord() +
                                             sprintf("%.0f MPa)", flow.structAllowMPa);
                                  }));
    // One row for the thicker of the two ends' needs; it fails when either end fails.
    const ShownQuantity tMinSuc = shown(QuantityId::StructuralMinThickness, QuantityPlace::Suction);
    const ShownQuantity tMinDis = shown(QuantityId::StructuralMinThickness, QuantityPlace::Discharge);
    if (tMinSuc.value.value_or(0.0) > 0.0) {
        // Both ends are held to the one ring thickness, so the thicker need fails whenever either fails.
        const ShownQuantity& tMin = tMinDis.value.value_or(0.0) > *tMinSuc.value ? tMinDis : tMinSuc;
        rows.push_back(catalogued(localizedText(L10n::tMinRingThickness), {&tMin}, [&] {
            const bool pass = tMin.risk != analysis::Risk::Fail;
            return QStringLiteral("t_min=") + ui::quantityText(tMin) +
                   sprintf(" mm  t_actual=%.1f mm  ", p.ringThickness * kMmPerM) +
                   (pass ? QStringLiteral("✓ ") + localizedText(L10n::okMark) : QStringLiteral("✗ ") + localizedText(L10n::increaseWord));
        }));
    }
    return rows;
}

}  // namespace hlm::app::report
