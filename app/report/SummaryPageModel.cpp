/*
 * Turns one stage's parameters and analysis result into the finished texts of the summary page:
 * label and value rows, pass marks, sub-score bars and the materials section. The functions keep
 * no state between calls, so they may be called in any order. Computed figures mostly come through
 * analysis::shownQuantity, and its tag travels with the row or check so that a printed text can be
 * traced to its quantity. Pass marks come from results::verdictOf over those same quantities,
 * except rod load reversal, which takes the result's own flag.
 */
#include "app/report/SummaryPageModel.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/EOSModel.h"
#include "core/model/RingMaterial.h"
#include "core/util/Units.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;
using ui::toQString;

// QString::fromStdString decodes the bytes as UTF-8, so accented names in user fields survive.
QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The position in the returned array is the position on the page. An entry too many does not
// compile, but one too few does: the array is then filled up with a default SummaryCheck, which
// has an empty label and reads as applicable and failed.
std::array<SummaryCheck, 12> summaryChecklist(const model::CompressorParams& p,
                                              std::span<const model::GasFraction> mixture,
                                              const analysis::AnalysisResult& r) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // Passes the mixture along with the stage, unlike the row functions below, which ask for their
    // quantities without it.
    const auto shown = [&](analysis::QuantityTag tag) { return analysis::shownQuantity(tag, r, p, mixture); };
    // Each check is marked as the API 618 tab marks its row (verdictOf): a caution band still passes,
    // and a figure not computed is neither passed nor failed but printed "–" with its reason.
    const auto check = [&](QString label, std::initializer_list<const analysis::ShownQuantity*> quantities) {
        // One verdict covers all the quantities of a check, so suction and discharge share a
        // single mark. Its outcomes map onto two flags: Pass sets passes and applies, NotAssessed
        // clears both, and any other verdict leaves applies set with passes false, which is a
        // failed check.
        const results::RowVerdict verdict = results::verdictOf(quantities);
        SummaryCheck c{.label = std::move(label),
                       .passes = verdict == results::RowVerdict::Pass,
                       .applies = verdict != results::RowVerdict::NotAssessed,
                       .notComputed = results::firstNotComputedText(quantities)};
        // Tags are stored in the order the quantities were listed, which SummaryCheck promises to
        // be the text order.
        for (const analysis::ShownQuantity* q : quantities) c.quantities.push_back(q->tag);
        return c;
    };
    // These are named locals because check() takes their addresses. They must outlive the calls in
    // the return statement; the finished checks keep only tags and texts, no pointer to them.
    const analysis::ShownQuantity velSuc = shown({QuantityId::GasVelocityApi618, QuantityPlace::Suction});
    const analysis::ShownQuantity velDis = shown({QuantityId::GasVelocityApi618, QuantityPlace::Discharge});
    const analysis::ShownQuantity loss = shown({QuantityId::ValveLossShare});
    // The label of this check prints the quantity's own limit and falls back on the limit of the
    // gas mixture when the quantity carries none.
    const analysis::ShownQuantity tDis = shown({QuantityId::DischargeTemperature});
    const analysis::ShownQuantity velocity = shown({QuantityId::ElementVelocity});
    const analysis::ShownQuantity bounces = shown({QuantityId::BounceCount});
    const analysis::ShownQuantity flutter = shown({QuantityId::FlutterRisk});
    const analysis::ShownQuantity margin = shown({QuantityId::ResonanceMargin});
    const analysis::ShownQuantity pulsation = shown({QuantityId::Api618Pulsation});
    const analysis::ShownQuantity health = shown({QuantityId::HealthTotal});
    const analysis::ShownQuantity impact = shown({QuantityId::ImpactVelocity});
    const analysis::ShownQuantity dropSuc = shown({QuantityId::ValvePressureDropRatio, QuantityPlace::Suction});
    const analysis::ShownQuantity dropDis = shown({QuantityId::ValvePressureDropRatio, QuantityPlace::Discharge});
    // Decides whether the resonance check applies to this valve type, and also supplies the
    // percentage in its label, so that label and mark rest on the same verdict.
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, p.valveType);
    // A check that does not apply to this stage prints "–", neither passed nor failed, with the
    // reason the API 618 tab gives.
    const auto checkWhere = [&](bool applies, QString label,
                                std::initializer_list<const analysis::ShownQuantity*> quantities, QString why) {
        // In the second branch passes stays false and quantities stays empty, so a check that does
        // not apply carries no tags. The caller builds the reason text in either case; it is
        // dropped when the check applies.
        return applies ? check(std::move(label), quantities)
                       : SummaryCheck{.label = std::move(label), .applies = false, .notComputed = std::move(why)};
    };
    // The checklist's labels read the same in every language, their units in the interface language's; the
    // two checks the list adds to them, pulsation by API 618 and the impact, speak the interface language.
    // Where the written label and its rule part (a bound that passes while the label reads "<", a ring's
    // velocity on a poppet, the whole power for the adiabatic one), the label names the rule it judges by.
    return {{
        check(QStringLiteral("Gas velocity API 618"), {&velSuc, &velDis}),
        check(sprintf("Valve loss ≤ %.0f%% adiabatic power", loss.limit.value_or(0.0)), {&loss}),
        check(sprintf("Discharge T < %.0f°C", tDis.limit.value_or(analysis::dischargeTempLimitC(mixture))), {&tDis}),
        check(QStringLiteral("ODE element velocity in flight ≤ ") + reportFigureText(velocity.limit.value_or(0.0), 1, "m/s"),
              {&velocity}),
        check(sprintf("ODE bounces ≤ %.0f/rev", bounces.limit.value_or(0.0)), {&bounces}),
        check(sprintf("Flutter risk < %.0f%%", analysis::kFlutterRiskLimit * 100.0), {&flutter}),
        checkWhere(resonance.applies, sprintf("Resonance margin (bending modes) ≥ %.0f%%", resonance.limitPercent), {&margin},
                   results::resonanceNotApplicableText()),
        // Without a pipe there is no pulsation to judge.
        checkWhere(pulsation.notComputed != analysis::NotComputed::DoesNotApply, localizedText(L10n::pulsationApi618),
                   {&pulsation}, results::pulsationNotAssessedText(r, p)),
        {QStringLiteral("Rod load reversal API 618 §3.9"), r.rodLoad.api618Pass},
        check(sprintf("Health score ≥ %.0f/120", analysis::kHealthScorePassPoints), {&health}),
        check(localizedText(L10n::odeImpactAtMost) + u' ' + reportFigureText(impact.limit.value_or(0.0), 2, "m/s"), {&impact}),
        checkWhere(r.valvePressureDrop.hasData(),
                   localizedText(L10n::valveDropAtMost) +
                       sprintf(" %.0f%% ", analysis::ValvePressureDropAnalysis::kApi618LimitPct) +
                       localizedText(L10n::ofLinePressureApi618),
                   {&dropSuc, &dropDis}, results::firstNotComputedText({&dropSuc, &dropDis})),
    }};
}

// Needs no analysis result: all values are inputs, so the rows carry no quantity tags. The speed
// is rounded to whole revolutions, 985.4 printing as "985".
std::vector<ReportRowText> summaryProjectRows(const model::CompressorParams& p) {
    return {
        {localizedText(L10n::customer), text(p.customer)},
        {localizedText(L10n::compressorID), text(p.compressorID)},
        {localizedText(L10n::manufacturer), text(p.manufacturer)},
        {localizedText(L10n::model), text(p.model)},
        {localizedText(L10n::stageN), ui::integerText(p.stage)},
        {localizedText(L10n::rpm), sprintf("%.0f", p.rpm)},
    };
}

std::vector<ReportRowText> summaryOperatingRows(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    // Inputs are formatted directly, while Z, the heat capacity ratio and the isentropic exponent
    // go through tagged() because the analysis computes them. Bore and stroke are held in metres
    // and scaled for print: 0.25 becomes 250 mm.
    return {
        {localizedText(L10n::sucP), reportFigureText(p.pSucGauge, 3, "bar a")},
        {localizedText(L10n::disP), reportFigureText(p.pDisGauge, 3, "bar a")},
        {localizedText(L10n::sucT), sprintf("%.1f °C", p.tSucC)},
        {localizedText(L10n::eosModel), toQString(model::localizedName(p.eosModel))},
        tagged(localizedText(L10n::zFactor), analysis::shownQuantity(analysis::QuantityId::SuctionZ, r, p)),
        tagged(localizedText(L10n::cpCvReal), analysis::shownQuantity(analysis::QuantityId::HeatCapacityRatio, r, p)),
        tagged(isentropicExponentLabel(), analysis::shownQuantity(analysis::QuantityId::IsentropicExponent, r, p)),
        {localizedText(L10n::bore), reportFigureText(p.boreDiameter * 1000.0, 0, "mm")},
        {localizedText(L10n::stroke), reportFigureText(p.stroke * 1000.0, 0, "mm")},
    };
}

std::vector<ReportRowText> summaryPerformanceRows(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    using analysis::QuantityId;
    // The health row prints a caption rather than a plain figure, so it does not go through
    // tagged() and its tag is set by hand on the next line.
    ReportRowText health{localizedText(L10n::healthScore), reportHealthCaption(r.healthScore).trimmed()};
    health.quantities = {{QuantityId::HealthTotal}};
    // Pulsation and the Cv band are fetched ahead because their rows need both a specially worded
    // value ("×" or plus-minus) and the tag.
    const analysis::ShownQuantity pulsation = analysis::shownQuantity(QuantityId::PulsationFactor, r, p);
    const analysis::ShownQuantity cv = analysis::shownQuantity(QuantityId::CvUncertainty, r, p);
    const analysis::ShownQuantity capacity = analysis::shownQuantity(QuantityId::Capacity, r, p);
    ReportRowText capacityRow = tagged(localizedText(L10n::capacity), capacity);
    // The note is appended to the finished row, so the tag set by tagged() stays in place. An
    // empty note adds nothing, not even the brackets.
    if (const QString note = ui::capacityEndNote(capacity, analysis::decideGasPassage(r, p)); !note.isEmpty())
        capacityRow.value += QStringLiteral("  (") + note + u')';
    return {
        tagged(localizedText(L10n::valveLoss) + QStringLiteral("  (") + ui::lossModelNote(p) + u')',
               analysis::shownQuantity(QuantityId::ValveLossTotal, r, p)),
        capacityRow,
        health,
        tagged(localizedText(L10n::dischargeT), analysis::shownQuantity(QuantityId::DischargeTemperature, r, p)),
        tagged(localizedText(L10n::bounces), analysis::shownQuantity(QuantityId::BounceCount, r, p)),
        {QStringLiteral("API 618 §3.9"),
         r.rodLoad.api618Pass ? localizedText(L10n::pass) : QStringLiteral("Review")},
        {localizedText(L10n::pulsation), QStringLiteral("×") + ui::quantityText(pulsation), {pulsation.tag}},
        {localizedText(L10n::cvBand), ui::plusMinusPercentText(cv), {cv.tag}},
    };
}

// Joins raw values, not localized names, so the line reads the same in every interface language.
QString serviceConditionsLine(const model::CompressorParams& p) {
    QString line = toQString(model::rawValue(p.cylinderSetup)) + QStringLiteral(" · ") +
                   toQString(model::rawValue(p.operatingMode)) + QStringLiteral(" · ") +
                   (p.lubricated ? QStringLiteral("lubricated") : QStringLiteral("NON-LUBE")) +
                   QStringLiteral(" · corrosion ") + toQString(model::rawValue(p.corrosionSeverity));
    // Liquids and solids are named only when present, each on its own: with both set the line ends
    // in "· liquids · solids", with neither it ends at the corrosion severity.
    if (p.liquidsPresent) line += QStringLiteral(" · liquids");
    if (p.solidsPresent) line += QStringLiteral(" · solids");
    return line;
}

std::array<SubScoreBar, 4> summarySubScoreBars(const model::HealthScore& h, const results::ChipVerdicts& verdicts) {
    using analysis::QuantityId;
    // The chip number picks the verdict by position, so the numbers 0 to 3 below must follow the
    // order of ChipVerdicts. A wrong number within range would put another figure's verdict beside
    // the bar without any error.
    const auto bar = [&](L10n label, QuantityId id, std::size_t chip) {
        return subScoreBar(localizedText(label), id, analysis::shownHealthQuantity(id, h), verdicts.at(chip));
    };
    return {bar(L10n::gasVelocity, QuantityId::HealthVelocityScore, 0), bar(L10n::valveLoss, QuantityId::HealthLossScore, 1),
            bar(L10n::bounces, QuantityId::HealthBounceScore, 2), bar(L10n::flutterRisk, QuantityId::HealthFlutterScore, 3)};
}

std::optional<SummaryMaterials> summaryMaterials(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    // Every later use of housingAdvice dereferences it unchecked and relies on this return.
    if (!r.housingAdvice) return std::nullopt;
    SummaryMaterials m;
    m.serviceConditions = serviceConditionsLine(p);
    m.rationale = text(r.housingAdvice->rationale);
    QStringList excluded;
    // Points into r.materialAdvice, which the caller keeps alive; it is not used after this
    // function returns.
    const analysis::MaterialSuitabilityEngine::Result* firstSuitable = nullptr;
    // The elements are ranked at the discharge temperature: where it is withheld for want of gas,
    // none is recommended or excluded, and the page says why.
    const analysis::ShownQuantity tDis = analysis::shownQuantity(analysis::QuantityId::DischargeTemperature, r, p);
    // The element as analysed first, then the one the service conditions recommend, each named as what it is.
    m.left.push_back({localizedText(L10n::ringPlateElementAnalysed), ui::elementMaterialText(p, model::rawValue)});
    // Fills the recommended row with the reason for the missing temperature. The loop below then
    // stops at its first pass, so no second recommended row and no excluded list can follow.
    if (analysis::withheldForNoGas(tDis))
        m.left.push_back({localizedText(L10n::ringPlateElementRecommended), ui::quantityText(tDis), ui::tagOf(tDis)});
    for (const auto& advice : r.materialAdvice) {
        if (analysis::withheldForNoGas(tDis)) break;
        // Collects all excluded materials but keeps only the first suitable one, so the order of
        // materialAdvice decides the recommendation. With A excluded, B and C suitable and D
        // excluded, the page recommends B, lists "A, D" as excluded and does not mention C.
        if (advice.isExcluded) {
            excluded << toQString(model::rawValue(advice.material));
        } else if (firstSuitable == nullptr) {
            firstSuitable = &advice;
        }
    }
    // When every material is excluded there is no recommended row, and the excluded list on the
    // right tells the outcome.
    if (firstSuitable != nullptr) {
        m.left.push_back({localizedText(L10n::ringPlateElementRecommended), toQString(model::rawValue(firstSuitable->material))});
    }
    m.left.push_back({QStringLiteral("Valve housing / guard"), text(r.housingAdvice->housing)});
    // No seat face is picked at a discharge temperature the analysis withholds: the line says why.
    if (r.housingAdvice->seatFace.empty())
        m.left.push_back({QStringLiteral("Seat face / sealing land"), ui::quantityText(tDis), ui::tagOf(tDis)});
    else
        m.left.push_back({QStringLiteral("Seat face / sealing land"), text(r.housingAdvice->seatFace)});
    m.left.push_back({QStringLiteral("Springs"), text(r.housingAdvice->spring)});
    // The right column holds only what there is to report and may stay empty.
    if (!excluded.isEmpty()) m.right.push_back({QStringLiteral("Excluded elements"), excluded.join(QStringLiteral(", "))});
    if (!p.corrosiveNotes.empty())
        m.right.push_back(
            {QStringLiteral("Corrosive compounds"), printedUserText(text(p.corrosiveNotes), kMaxPrintedCellChars)});
    return m;
}

}  // namespace hlm::app::report
