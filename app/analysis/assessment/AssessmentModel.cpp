#include "app/analysis/assessment/AssessmentModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"

namespace hlm::app::results {

using l10n::L10n;
using model::ValveSubtype;
using model::ValveType;
using ui::localizedText;
using ui::sprintf;

namespace {

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

RowVerdict verdict(bool pass) { return pass ? RowVerdict::Pass : RowVerdict::Fail; }

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::ShownQuantity;

}  // namespace

RowVerdict verdictOf(std::initializer_list<const ShownQuantity*> quantities) {
    bool judged = false;
    bool pass = true;
    for (const ShownQuantity* q : quantities) {
        if (!q->value) return RowVerdict::NotAssessed;
        if (!q->risk) continue;  // a figure shown beside the judged one (a limit of its own)
        judged = true;
        pass = pass && *q->risk != analysis::Risk::Fail;
    }
    return judged ? verdict(pass) : RowVerdict::NotAssessed;
}

QString firstNotComputedText(std::initializer_list<const ShownQuantity*> quantities) {
    for (const ShownQuantity* q : quantities)
        if (!q->value) return ui::quantityText(*q);
    return {};
}

namespace {

//! A row of catalogued quantities: their tags, and "not computed — …" instead
//! of the value when the first of them has no number.
AssessmentRow catalogued(QString label, std::initializer_list<const ShownQuantity*> quantities, auto value) {
    AssessmentRow row{std::move(label), firstNotComputedText(quantities), verdictOf(quantities)};
    for (const ShownQuantity* q : quantities) row.quantities.push_back(q->tag);
    if (row.value.isEmpty()) row.value = value();
    return row;
}

//! A row over finite inputs, or "—" not assessed when one of them is not finite.
AssessmentRow checked(QString label, std::initializer_list<double> inputs, auto value, auto pass) {
    if (!allFinite(inputs)) return {std::move(label), ui::missingValue(), RowVerdict::NotAssessed};
    return {std::move(label), value(), verdict(pass())};
}

//! "Frenkel M  Suction  (eq. VI.20)": the criterion's author and symbol, the end in the interface language.
QString frenkelLabel(const char* symbol, analysis::QuantityPlace end, const char* equation) {
    return localizedText(L10n::frenkelName) + u' ' + QString::fromUtf8(symbol) + QStringLiteral("  ") +
           localizedText(end == QuantityPlace::Suction ? L10n::suction : L10n::discharge) + QStringLiteral("  (") +
           ui::citedPart(ui::CitedPart::Equation, equation) + u')';
}

//! "limit " in the interface language, with its trailing blank, for the judged texts.
QString limitWord() { return localizedText(L10n::limitMax) + u' '; }

//! The corrected limit, the table's limit it was corrected from and κ_s, the exponent of the correction:
//! the formula names κ_s by its value, for it is none of the stage's k.
struct FrenkelMachLimits {
    ShownQuantity corrected, table, exponent;
};

AssessmentRow frenkelMRow(const ShownQuantity& shownM, double m, bool pass, const physics::FlowResult& flow, ValveType type,
                          const FrenkelMachLimits& limits, const QString& cylinderEnd) {
    const QuantityPlace end = shownM.tag.place;
    const QString name = frenkelLabel("M", end, "VI.20") + cylinderEnd;
    // A valve that passes no gas has no velocity to hold to the limit: the row says why.
    if (analysis::withheldForNoGas(shownM)) return catalogued(name, {&shownM}, [] { return QString(); });
    // A strip has no seat channel to work M from: the catalogue's reason, not a missing input.
    if (shownM.notComputed == analysis::NotComputed::DoesNotApply)
        return {name, ui::missingValue(ui::reasonText(shownM.reason)), RowVerdict::NotAssessed, {shownM.tag}};
    if (!(m > 0.0)) return {name, ui::missingValue(localizedText(L10n::geometryNotEntered)), RowVerdict::NotAssessed};
    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, type);
    const analysis::ShownTags tags{{QuantityId::FrenkelMach, end}};
    if (!frenkel.applies)
        return {name, sprintf("M=%.4f  (", m) + localizedText(L10n::ringCriterionForPoppet) + u')', RowVerdict::NotAssessed,
                tags};
    AssessmentRow row = checked(
        name, {frenkel.limit},
        [&] {
            return sprintf("M=%.4f  (κ_s=", m) + ui::quantityText(limits.exponent) + QStringLiteral(": ") + limitWord() +
                   ui::quantityText(limits.corrected) + QStringLiteral(" = ") + ui::quantityText(limits.table) +
                   QStringLiteral("×√(1.4/κ_s), ") + ui::citedPart(ui::CitedPart::Table, "VII.7") + u')';
        },
        [&] { return pass; });
    row.quantities = {tags[0], limits.exponent.tag, limits.corrected.tag, limits.table.tag};
    return row;
}

AssessmentRow phiRow(const ShownQuantity& phi, const ShownQuantity& lift, const QString& cylinderEnd) {
    const QString name = frenkelLabel("φ", phi.tag.place, "VII.41") + cylinderEnd;
    if (phi.notComputed == analysis::NotComputed::DoesNotApply)
        return {name, ui::missingValue(localizedText(L10n::ringDiscValvesOnly)), RowVerdict::NotAssessed};
    return catalogued(name, {&phi}, [&] { return frenkelPhiText(phi, lift); });
}

//! The guided spring's buckling check as the catalogue reads it: its slenderness where it cannot buckle at all,
//! else its working and critical deflections and the margin between them.
AssessmentRow springBucklingRow(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const QString label = localizedText(L10n::springBucklingCheck) + QStringLiteral("  (EN 13906-1)");
    const ShownQuantity slenderness = analysis::shownQuantity(QuantityId::SpringSlenderness, r, p);
    if (!slenderness.value)
        return {label, ui::missingValue(localizedText(L10n::springGeometryNotEntered)), RowVerdict::NotAssessed};
    const ShownQuantity working = analysis::shownQuantity(QuantityId::SpringWorkingDeflection, r, p);
    const ShownQuantity critical = analysis::shownQuantity(QuantityId::SpringCriticalDeflection, r, p);
    const ShownQuantity margin = analysis::shownQuantity(QuantityId::SpringBucklingMargin, r, p);
    // A spring that cannot buckle has no deflections to hold against each other; the row names them as
    // the quantities it stands for, as the Performance table's buckling row does.
    if (!critical.value && critical.notComputed == analysis::NotComputed::Absent)
        return {label, QStringLiteral("λ=") + ui::quantityText(slenderness) + QStringLiteral(" — ") +
                           localizedText(L10n::absolutelyStable),
                RowVerdict::Pass, {slenderness.tag, working.tag, critical.tag, margin.tag}};
    AssessmentRow row = catalogued(label, {&working, &critical, &margin}, [&] {
        return QStringLiteral("s=") + ui::quantityTextWithUnit(working) + QStringLiteral(" vs y_cr=") +
               ui::quantityTextWithUnit(critical) + QStringLiteral(" (") + localizedText(L10n::marginWord) + u' ' +
               ui::quantityText(margin) + QStringLiteral("%)");
    });
    // The working deflection is judged through the other two: the spring fails where it buckles.
    row.verdict = verdictOf({&critical, &margin});
    return row;
}

//! " — HE": the cylinder end whose flow the design criteria (Plastinin, Frenkel, the valve pressure drop) are
//! worked at, where the cylinder has valves at both ends: the head end's, or the crank end's without head-end valves.
QString designCriteriaEnd(const model::CompressorParams& p) {
    return ui::cylinderEndSuffix(p, analysis::headRunPosition(p, true));
}

//! " — max(HE, CE)": the API 618 gas velocities are the larger of the two ends' where the cylinder has both.
QString bothEndsMaximum(const model::CompressorParams& p) {
    if (ui::cylinderEndSuffix(p, QuantityPlace::HeadEnd).isEmpty()) return {};
    return QStringLiteral(" — ") + localizedText(L10n::maximumWord) + u'(' + localizedText(L10n::headEndAbbr) + QStringLiteral(", ") +
           localizedText(L10n::crankEndAbbr) + u')';
}

AssessmentRow valvePressureDropRow(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // Named by its formula: the Performance table's loss-model drop is another figure.
    const QString name = localizedText(L10n::valvePressureDrop) + QStringLiteral("  ΔP_valve / p_line  (ΔP_valve = ½ρv²/Cd²)") +
                         designCriteriaEnd(p);
    if (!r.valvePressureDrop.hasData()) return {name, ui::missingValue(), RowVerdict::NotAssessed};
    const ShownQuantity suction = analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Suction}, r, p);
    const ShownQuantity discharge =
        analysis::shownQuantity({QuantityId::ValvePressureDropRatio, QuantityPlace::Discharge}, r, p);
    return catalogued(name, {&suction, &discharge}, [&] { return valvePressureDropText(r.valvePressureDrop); });
}

AssessmentRow pulsationRow(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const QString name = localizedText(L10n::pulsation) + QStringLiteral(" (API 618)  ΔP_pp / p_suc");
    const ShownQuantity ratio = analysis::shownQuantity(QuantityId::Api618Pulsation, r, p);
    if (ratio.notComputed == analysis::NotComputed::DoesNotApply)
        return {name, pulsationNotAssessedText(r, p), RowVerdict::NotAssessed};
    return catalogued(name, {&ratio}, [&] { return pulsationText(r.pulsationSeverity); });
}

}  // namespace

//! " — CE Dis": the valve position whose run reaches the stage's largest element velocity, the one judged.
QString fastestValveSuffix(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    const std::optional<QuantityPlace> fastest = fastestValvePosition(r, p);
    return fastest ? QStringLiteral(" — ") + ui::valvePositionName(*fastest) : QString();
}

AssessmentRow elementTemperatureRow(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // The element card's margin: the limit less the temperature before the heat-transfer correction.
    const ShownQuantity margin = analysis::shownQuantity(QuantityId::ElementTemperatureMargin, r, p);
    const ShownQuantity tDis = analysis::shownQuantity(QuantityId::DischargeTemperatureBeforeCorrection, r, p);
    const QString label = localizedText(L10n::elementMaterialTLimit) + QStringLiteral(" (") +
                          ui::toQString(model::rawValue(model::elementMaterial(p))) + u')';
    AssessmentRow row = catalogued(label, {&margin}, [&] {
        return QStringLiteral("T_dis ") + ui::quantityTextWithUnit(tDis) + u' ' +
               localizedText(L10n::uncorrectedTemperature) + QStringLiteral(", ") + ui::quantityTextWithUnit(margin) +
               u' ' + localizedText(L10n::belowTemperatureLimit) + sprintf(" %.0f °C", r.dischargeTempMargin.tMaxC);
    });
    if (margin.value) row.quantities.insert(row.quantities.begin(), tDis.tag);
    return row;
}

QString frenkelPhiText(const ShownQuantity& phi, const ShownQuantity& lift) {
    const std::optional<L10n> remark = analysis::areaUtilisationRemark(phi.value.value_or(0.0), lift.value, lift.limit);
    return QStringLiteral("φ=") + ui::quantityText(phi) + QStringLiteral("  (") + localizedText(L10n::minimumWord) + u' ' +
           ui::formatFixed(2, phi.limit.value_or(analysis::kAreaUtilisationMin)) + QStringLiteral(", ") +
           ui::citedPart(ui::CitedPart::Figure, "VII.73") + u')' +
           (remark ? QStringLiteral("  ") + localizedText(*remark) : QString());
}

std::optional<QuantityPlace> fastestValvePosition(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    std::optional<QuantityPlace> fastest;
    double largest = 0.0;
    for (const QuantityPlace position : {QuantityPlace::HeadEndSuction, QuantityPlace::CrankEndSuction,
                                         QuantityPlace::HeadEndDischarge, QuantityPlace::CrankEndDischarge}) {
        const physics::ODEResult* run = analysis::valveRunAt(r, p, position);
        if (run && run->maxVelocity > largest) {
            largest = run->maxVelocity;
            fastest = position;
        }
    }
    return fastest;
}

QString pulsationNotAssessedText(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // Where no gas passes, the pipe has no pulsation for that reason first, as every page's pulsation figure
    // says: a reed or feather that stays shut is not judged for want of a speed of sound its flow never gives.
    const analysis::GasPassage passage = analysis::decideGasPassage(r, p).stage;
    if (!analysis::passesGas(passage)) return ui::notComputedText(analysis::gasPassageReason(passage));
    return r.flowResult.cSoundSucMs > 0.0
               ? ui::missingValue(localizedText(L10n::pipeNotEntered))
               : ui::missingValue(ui::reasonText(analysis::PulsationSeverityAnalysis::kNoSoundSpeedReason));
}

QString resonanceNotApplicableText() { return QStringLiteral("—  (ring bending N/A for this valve type)"); }

QString resonanceText(const analysis::ResonanceVerdict& resonance) {
    return sprintf("%.1f%% (", resonance.marginPercent) + localizedText(L10n::minimumWord) +
           sprintf(" %.0f%%)", resonance.limitPercent);
}

QString pulsationText(const analysis::PulsationSeverityResult& pulsation) {
    return sprintf("%.2f%%  (", pulsation.pulsationRatioPct) + limitWord() + sprintf("%.1f%%)", pulsation.api618LimitPct);
}

QString valvePressureDropText(const analysis::ValvePressureDropResult& drop) {
    return sprintf("%.2f%% / %.2f%%  (", drop.dpRatioSucPct, drop.dpRatioDisPct) + limitWord() +
           sprintf("%.0f%%)", analysis::ValvePressureDropAnalysis::kApi618LimitPct);
}

QString liftDurabilityText(const analysis::ShownQuantity& suction, const analysis::ShownQuantity& discharge) {
    const QString mm = ui::unitText(QStringLiteral("mm"));
    const QString max = ui::localizedText(L10n::maximumWord);
    return QStringLiteral("h_suc=") + ui::quantityText(suction) + u' ' + mm + QStringLiteral(" / h_dis=") +
           ui::quantityText(discharge) + u' ' + mm + QStringLiteral("  (") + max + u' ' +
           ui::formatFixed(2, suction.limit.value_or(0.0)) + u' ' + mm + QStringLiteral(", Frenkel ") +
           ui::citedPart(ui::CitedPart::Figure, "VII.71") + u')';
}

QString impactCheckLabel(const model::CompressorParams& params) {
    const QString seatOrGuard = localizedText(L10n::odeImpactSeatOrGuard);
    const double cage = analysis::cageImpactFactor(params);
    if (!(cage > 1.0)) return seatOrGuard;
    return seatOrGuard + sprintf(" × %.2f ", cage) + localizedText(L10n::outerCageRow);
}

std::vector<AssessmentRow> assessmentRows(const analysis::AnalysisResult& r, const model::CompressorParams& p,
                                          std::span<const model::GasFraction> mixture) {
    const auto& flow = r.flowResult;
    std::vector<AssessmentRow> rows;
    rows.reserve(kAssessmentRowCount);

    // 1 to 3: flow.
    const ShownQuantity velSuc = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Suction}, r, p);
    const ShownQuantity velDis = analysis::shownQuantity({QuantityId::GasVelocityApi618, QuantityPlace::Discharge}, r, p);
    rows.push_back(catalogued(localizedText(L10n::gasVelocity) + QStringLiteral(" (API 618)") + bothEndsMaximum(p),
                              {&velSuc, &velDis},
                              [&] { return ui::judgedText({&velSuc, &velDis}, limitWord(), 0); }));
    const ShownQuantity loss = analysis::shownQuantity(QuantityId::ValveLossShare, r, p);
    rows.push_back(catalogued(localizedText(L10n::totalValveLoss) + u' ' + localizedText(L10n::overAdiabatic) +
                                  QStringLiteral("  (") + ui::lossModelNote(p) + u')',
                              {&loss}, [&] {
        return ui::judgedText({&loss}, localizedText(L10n::allowedWord) + u' ', 0, QStringLiteral("%"));
    }));
    // The valve flow is solved in closed form: there is no coupling iteration whose residual could be judged.
    rows.push_back({localizedText(L10n::couplingConvergence) + u' ' + localizedText(L10n::residualWord),
                    localizedText(L10n::notAssessedWord) + QStringLiteral(" — ") +
                        localizedText(L10n::whyNoCouplingIteration),
                    RowVerdict::NotAssessed});

    // 4 and 5: temperatures.
    const ShownQuantity tDis = analysis::shownQuantity(QuantityId::DischargeTemperature, r, p, mixture);
    rows.push_back(catalogued(localizedText(L10n::dischargeTCorrected), {&tDis},
                              [&] { return ui::judgedText({&tDis}, limitWord() + u'~', 0); }));
    rows.push_back(elementTemperatureRow(r, p));

    // 6 to 9: valve motion.
    const ShownQuantity velocity = analysis::shownQuantity(QuantityId::ElementVelocity, r, p);
    rows.push_back(catalogued(localizedText(L10n::maxVelocity) + u' ' + localizedText(L10n::odeTag) +
                                  fastestValveSuffix(r, p),
                              {&velocity},
                              [&] { return ui::judgedText({&velocity}, limitWord(), 1); }));
    const ShownQuantity bounces = analysis::shownQuantity(QuantityId::BounceCount, r, p);
    rows.push_back(catalogued(localizedText(L10n::bounces), {&bounces}, [&] {
        return ui::quantityText(bounces) + u' ' + localizedText(L10n::bouncesPerRevShort) + QStringLiteral(" (") +
               limitWord() + ui::formatFixed(0, *bounces.limit) + u')';
    }));
    const ShownQuantity flutter = analysis::shownQuantity(QuantityId::FlutterRisk, r, p);
    rows.push_back(catalogued(governingFlutterLabel(p.valveType), {&flutter}, [&] {
        return ui::quantityText(flutter) + QStringLiteral("% (") + localizedText(L10n::thresholdWord) +
               sprintf(" %.0f%%)", *flutter.limit);
    }));
    const QString resonanceLabel = resonanceMarginLabel();
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    if (!resonance.applies) {
        rows.push_back({resonanceLabel, resonanceNotApplicableText(), RowVerdict::NotAssessed});
    } else {
        const ShownQuantity margin = analysis::shownQuantity(QuantityId::ResonanceMargin, r, p);
        rows.push_back(catalogued(resonanceLabel, {&margin}, [&] { return resonanceText(resonance); }));
    }

    // 10 to 13: system and overall.
    rows.push_back(pulsationRow(r, p));
    rows.push_back({localizedText(L10n::rodReversal), reversalVerdictText(r.rodLoad), verdict(r.rodLoad.api618Pass)});
    const ShownQuantity cv = analysis::shownQuantity(QuantityId::CvUncertainty, r, p);
    rows.push_back(catalogued(localizedText(L10n::cvUncertainty), {&cv},
                              [&] { return ui::plusMinusPercentText(cv); }));
    // Passes from the checklist's pass points: a caution band below "Excellent" still passes.
    const ShownQuantity health = analysis::shownQuantity(QuantityId::HealthTotal, r, p);
    rows.push_back(catalogued(localizedText(L10n::healthScore), {&health}, [&] {
        return ui::healthTotalText(health, r.healthScore);
    }));

    // 14 to 20: design criteria.
    // The design criteria are worked at one cylinder end: their rows name it beside the rows of both ends.
    const QString criteriaEnd = designCriteriaEnd(p);
    const QString plastininLabel = localizedText(L10n::plastininFVelCrit) + criteriaEnd;
    const ShownQuantity plastinin = analysis::shownQuantity(QuantityId::PlastininF, r, p);
    if (plastinin.notComputed == analysis::NotComputed::DoesNotApply)
        rows.push_back({plastininLabel, ui::notEvaluatedForValveType(), RowVerdict::NotAssessed});
    else
        rows.push_back(catalogued(plastininLabel, {&plastinin}, [&] {
            return QStringLiteral("F=") + ui::quantityText(plastinin) + QStringLiteral("  (") + limitWord() +
                   sprintf("%.2f, Plastinin Tbl 6.1)", plastinin.limit.value_or(0.0));
        }));

    rows.push_back(springBucklingRow(r, p));

    const analysis::FrenkelMachVerdict frenkel = analysis::frenkelMachVerdict(flow, p.valveType);
    const FrenkelMachLimits limits{analysis::shownQuantity(QuantityId::FrenkelMachLimit, r, p),
                                   analysis::shownQuantity(QuantityId::FrenkelMachTableLimit, r, p),
                                   analysis::shownQuantity(QuantityId::FrenkelCorrectionExponent, r, p)};
    rows.push_back(frenkelMRow(analysis::shownQuantity({QuantityId::FrenkelMach, QuantityPlace::Suction}, r, p), flow.frenkelMSuc, frenkel.suctionPass, flow, p.valveType, limits,
                               criteriaEnd));
    rows.push_back(frenkelMRow(analysis::shownQuantity({QuantityId::FrenkelMach, QuantityPlace::Discharge}, r, p), flow.frenkelMDis, frenkel.dischargePass, flow, p.valveType, limits,
                               criteriaEnd));

    const QString liftLabel = localizedText(L10n::frenkelLiftDurability) + QStringLiteral("  (") +
                              ui::citedPart(ui::CitedPart::Figure, "VII.71") + u')';
    const ShownQuantity liftSuc = analysis::shownQuantity({QuantityId::ValveLift, QuantityPlace::Suction}, r, p);
    const ShownQuantity liftDis = analysis::shownQuantity({QuantityId::ValveLift, QuantityPlace::Discharge}, r, p);
    if (flow.liftDurMaxMm > 0.0)
        rows.push_back(catalogued(liftLabel, {&liftSuc, &liftDis}, [&] { return liftDurabilityText(liftSuc, liftDis); }));
    else
        rows.push_back({liftLabel, ui::missingValue(localizedText(L10n::ringDiscValvesOnly)), RowVerdict::NotAssessed});

    for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge})
        rows.push_back(phiRow(analysis::shownQuantity({QuantityId::FrenkelPhi, end}, r, p),
                              analysis::shownQuantity({QuantityId::ValveLift, end}, r, p), criteriaEnd));

    // 21: the valve pressure drop the valve-dynamics card judges.
    rows.push_back(valvePressureDropRow(r, p));
    // 22: the seat and guard impact the health card's impact chip scores and the printed criteria judge.
    const ShownQuantity impact = analysis::shownQuantity(QuantityId::ImpactVelocity, r, p);
    rows.push_back(catalogued(impactCheckLabel(p), {&impact}, [&] { return ui::judgedText({&impact}, limitWord(), 2); }));
    // 23: the ring's rigid mode near a harmonic, flagged beside the resonance margin it never makes; a flag, no verdict.
    const ShownQuantity rigid = analysis::shownQuantity(QuantityId::RingRigidModeHarmonicDistance, r, p);
    rows.push_back({rigidModeLabel(), rigidModeText(rigid), RowVerdict::NotAssessed, ui::tagOf(rigid)});
    return rows;
}

}  // namespace hlm::app::results
