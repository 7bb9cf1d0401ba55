/*
 * Maps finished analysis results onto card bodies for ring materials, valve noise, discharge
 * temperature margin, closed-period leakage and condensate dropout. Most figures are fetched with
 * analysis::shownQuantity, whose result carries the value, its risk and its tag together, so text,
 * colour and catalogue link come from one source. A few, such as η_rad, the dew point and the gap
 * geometry, are formatted straight from the result structs and carry no tag. The noise and
 * condensate cards are handed their verdict by the caller, while the temperature and leakage cards
 * derive their own. The functions share no mutable state and can be called in any order.
 */
#include "app/analysis/engineering/EngineeringServiceModel.h"

#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/model/ElementMaterial.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

//! Warnings shown beside a material's score; further ones are left out.
constexpr std::size_t kWarningsShown = 2;

//! The catalogue's id of a material's suitability score.
analysis::QuantityId suitabilityScoreId(model::RingMaterial material) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can report a
    // new material here. A value that matches no case takes the return below the switch and is
    // tagged with the PEEK id, so each new material needs its own case.
    switch (material) {
        case model::RingMaterial::Peek: return analysis::QuantityId::PeekSuitabilityScore;
        case model::RingMaterial::Nylon: return analysis::QuantityId::NylonSuitabilityScore;
        case model::RingMaterial::PeekCF: return analysis::QuantityId::PeekCfSuitabilityScore;
        case model::RingMaterial::Steel: return analysis::QuantityId::SteelSuitabilityScore;
    }
    return analysis::QuantityId::PeekSuitabilityScore;
}

// Turns one ranking entry into a row. The position counts from zero and is shown from one, so
// position 0 reads "1. ". An excluded entry returns early: it shows no score, carries no quantity
// tag and ignores its warnings, because the reason for the exclusion takes the place of the unit.
CardRow materialRow(std::size_t position, const analysis::MaterialSuitabilityEngine::Result& entry, bool recommended) {
    CardRow row;
    row.label = ui::integerText(static_cast<std::int64_t>(position) + 1) + QStringLiteral(". ") +
                ringMaterialName(entry.material) + (recommended ? QStringLiteral("   ← recommended element") : QString());
    if (entry.isExcluded) {
        row.value = QStringLiteral("EXCLUDED");
        // The reason is optional, so it is tested before it is dereferenced; an exclusion without
        // one leaves the column empty.
        row.unit = entry.exclusionReason ? ui::toQString(*entry.exclusionReason) : QString();
        row.mark = RowMark::Fail;
        return row;
    }
    // The score is rounded to whole points, so 87.6 reads "88 / 100". Because the text is made
    // here and not by quantityText, the catalogue id has to be attached by hand in the next
    // statement.
    row.value = ui::sprintf("%.0f / 100", entry.score);
    row.quantities = {{suitabilityScoreId(entry.material)}};
    // The separator goes in front of each warning but the first. Three warnings a, b and c give "a
    // · b": the third is dropped from the text, though the mark below still depends on the whole
    // list.
    for (std::size_t i = 0; i < entry.warnings.size() && i < kWarningsShown; ++i) {
        if (i > 0) row.unit += QStringLiteral(" · ");
        row.unit += ui::toQString(entry.warnings[i]);
    }
    // Warnings only take the pass mark away; they do not make the row fail. The fail mark is kept
    // for excluded materials, which have already returned above.
    row.mark = entry.warnings.empty() ? RowMark::Pass : RowMark::None;
    return row;
}

// The divider follows its row, so the last row also ends with one and separates its block from
// whatever is appended next. The row is taken by value and moved into the body, which lets callers
// pass a braced temporary.
void appendRowAndDivider(CardBody& body, CardRow row) {
    body.items.emplace_back(std::move(row));
    body.items.emplace_back(CardDivider{});
}

}  // namespace

CardBody materialsCard(const std::vector<analysis::MaterialSuitabilityEngine::Result>& advice,
                       const std::optional<analysis::MaterialSuitabilityEngine::HousingRecommendation>& housing,
                       const std::string& corrosiveNotes, const analysis::ShownQuantity* rankedAt) {
    // A null rankedAt means that no temperature was handed over, and the materials are then ranked
    // as usual. The null test has to come first because the second operand dereferences the
    // pointer.
    const bool unranked = rankedAt != nullptr && analysis::withheldForNoGas(*rankedAt);
    // The recommendation goes to the best material that is not excluded (none when all are).
    std::size_t recommended = advice.size();
    // The start value advice.size() is an index no row has, so it stands for "no recommendation"
    // if the loop finds nothing or is skipped. The search relies on the caller's order, best
    // first: with entry 0 excluded and entries 1 and 2 allowed, index 1 is chosen and the row
    // numbered 2 gets the arrow.
    for (std::size_t i = 0; i < advice.size() && !unranked; ++i) {
        if (!advice[i].isExcluded) {
            recommended = i;
            break;
        }
    }
    CardBody body;
    for (std::size_t i = 0; i < advice.size(); ++i) {
        if (unranked) {
            // Without a discharge temperature the materials keep their order and number, but the
            // text of rankedAt replaces the score, and exclusions and warnings are not shown. The
            // row keeps the score's id, since that is the quantity being withheld.
            appendRowAndDivider(body, {ui::integerText(static_cast<std::int64_t>(i) + 1) + QStringLiteral(". ") +
                                           ringMaterialName(advice[i].material),
                                       ui::quantityText(*rankedAt), {}, RowMark::None,
                                       {{suitabilityScoreId(advice[i].material)}}});
            continue;
        }
        appendRowAndDivider(body, materialRow(i, advice[i], i == recommended));
    }
    // The housing advice does not depend on the ranking being available: it is shown for unranked
    // materials too, and only the seat face row falls back to the text of rankedAt.
    if (housing) {
        appendRowAndDivider(body, {QStringLiteral("Valve housing / guard body"), ui::toQString(housing->housing), {}, RowMark::None});
        // No seat face is picked at a discharge temperature the analysis withholds: the row says why.
        if (housing->seatFace.empty() && rankedAt != nullptr)
            appendRowAndDivider(body, {QStringLiteral("Seat face / sealing land"), ui::quantityText(*rankedAt), {},
                                       RowMark::None, ui::tagOf(*rankedAt)});
        else
            appendRowAndDivider(body, {QStringLiteral("Seat face / sealing land"), ui::toQString(housing->seatFace), {}, RowMark::None});
        appendRowAndDivider(body, {QStringLiteral("Springs"), ui::toQString(housing->spring), {}, RowMark::None});
        // The rationale is a line and not a row, so no divider follows it and it reads as the
        // close of the housing block.
        body.items.emplace_back(CardLine{.text = {.text = ui::toQString(housing->rationale), .sizePt = 9.0}, .topPt = 4});
    }
    if (!corrosiveNotes.empty()) {
        body.items.emplace_back(CardLine{
            .text = {.text = QStringLiteral("Corrosive compounds (datasheet): ") + ui::toQString(corrosiveNotes),
                     .sizePt = 9.0,
                     .color = ColorRole::Orange},
            .topPt = 2});
    }
    return body;
}

CardBody valveNoiseCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                        const std::optional<CardVerdict>& verdict) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    const analysis::ValveNoiseResult& n = result.valveNoise;
    // Suction and discharge share one quantity id, and the place tells them apart. The combined
    // sound power is asked for at the Stage place, while the pressure level further down is
    // requested by its id alone.
    const auto ofEnd = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, result, params); };
    return rowsThenFootnote(
        {
            {QStringLiteral("η_rad  (") + ui::localizedText(l10n::L10n::radiationEfficiencyOf) + QStringLiteral(", ") +
                 ui::elementMaterialText(params, model::localizedName) + QStringLiteral(")"),
             ui::sprintf("%.3f", n.etaRad), {}, RowMark::None},
            endsRow(QStringLiteral("Impact energy  E_k = 0.5·m·v²  (suction / discharge)"),
                    ofEnd(QuantityId::NoiseImpactEnergy, QuantityPlace::Suction),
                    ofEnd(QuantityId::NoiseImpactEnergy, QuantityPlace::Discharge),
                    ui::quantityUnit(QuantityId::NoiseImpactEnergy)),
            endsRow(QStringLiteral("Lw  (sound power level)  suc / dis"), ofEnd(QuantityId::SoundPowerLevel, QuantityPlace::Suction),
                    ofEnd(QuantityId::SoundPowerLevel, QuantityPlace::Discharge), QStringLiteral("dB re 1pW")),
            quantityRow(QStringLiteral("Lw  combined  (energy sum)"),
                        ofEnd(QuantityId::SoundPowerLevelCombined, QuantityPlace::Stage), QStringLiteral("dB re 1pW")),
            bandedRow(QStringLiteral("Lp @ 1 m  combined  (hemispherical free field)"),
                      analysis::shownQuantity(analysis::QuantityId::SoundPressureLevel, result, params),
                      QStringLiteral("dB(A) re 20µPa")),
        },
        verdictFootnote(QStringLiteral("W = η_rad·0.5·m·v²·f_exc  •  Lw=10·log10(W/1pW)  •  Lp=Lw−8dB  •  OSHA: 85 dB "
                                       "action level"),
                        verdict));
}

// The levels are matched exactly and not as thresholds. A further level added to the analysis,
// such as 3, needs its own line here, since whatever matches neither test takes the green return.
CardVerdict dischargeTempVerdict(std::int64_t alertLevel) {
    if (alertLevel == 1) return {QStringLiteral("⚠ Low margin"), ColorRole::Orange};
    if (alertLevel == 2) return {QStringLiteral("❗ Limit exceeded"), ColorRole::Red};
    return {QStringLiteral("✓ OK"), ColorRole::Green};
}

CardBody dischargeTempMarginCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    using analysis::QuantityId;
    const analysis::DischargeTempMarginResult& m = result.dischargeTempMargin;
    // This test comes before any quantity is fetched, so missing inputs give one hint naming what
    // to check in place of six tiles without figures.
    if (!m.hasData()) {
        return hintBody(QStringLiteral(
            "T_dis not available — check suction temperature, pressure ratio, and polytropic exponent inputs."));
    }
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    const analysis::ShownQuantity tDis = shown(QuantityId::DischargeTemperatureBeforeCorrection);
    const analysis::ShownQuantity tCorrected = shown(QuantityId::DischargeTemperature);
    // The conservative margin is used three times: for its own tile, for the colour of the first
    // T_dis tile and for deciding whether the verdict is withheld. A change to its risk therefore
    // shows in both tiles.
    const analysis::ShownQuantity margin = shown(QuantityId::ElementTemperatureMargin);
    // A stage that delivers no gas has no discharge temperature to hold to T_max: the verdict is why.
    const CardVerdict verdict = analysis::withheldForNoGas(margin)
                                    ? CardVerdict{ui::quantityText(margin), ColorRole::Secondary}
                                    : dischargeTempVerdict(m.alertLevel);
    const analysis::ShownQuantity serviceLimit = shown(QuantityId::ElementServiceTemperature);
    const analysis::ShownQuantity marginCorrected = shown(QuantityId::CorrectedElementTemperatureMargin);
    const analysis::ShownQuantity retention = shown(QuantityId::StrengthRetention);
    CardBody body;
    // Each tile lists label, value, unit, colour and tag in that order. The corrected temperature,
    // the service limit and the corrected margin stay in the primary colour because they are shown
    // for information and not judged here. Three columns put the six tiles in two rows.
    body.items.emplace_back(CardTiles{
        // Named by the path the cylinder followed, as the performance table names it.
        .tiles = {{params.hasPolytropicPath() ? QStringLiteral("T_dis  (polytropic)") : QStringLiteral("T_dis  (isentropic)"),
                   // T_dis is judged by its margin to T_max.
                   ui::quantityText(tDis), QStringLiteral("°C"), ui::verdictColor(margin.risk), ui::tagOf(tDis)},
                  {QStringLiteral("T_dis  (HT corrected)"), ui::quantityText(tCorrected), QStringLiteral("°C"), charts::ColorRole::Primary,
                   ui::tagOf(tCorrected)},
                  {QStringLiteral("T_max  (") + ui::elementMaterialText(params, model::localizedName) + QStringLiteral("  RTI Str)"),
                   ui::quantityText(serviceLimit), QStringLiteral("°C"), charts::ColorRole::Primary, ui::tagOf(serviceLimit)},
                  {QStringLiteral("Margin  (conservative)"), ui::quantityText(margin), QStringLiteral("K"),
                   ui::verdictColor(margin.risk), ui::tagOf(margin)},
                  {QStringLiteral("Margin  (HT corrected)"), ui::quantityText(marginCorrected), QStringLiteral("K"), charts::ColorRole::Primary,
                   ui::tagOf(marginCorrected)},
                  {QStringLiteral("Strength retention"), ui::quantityText(retention), QStringLiteral("%"),
                   ui::verdictColor(retention.risk), ui::tagOf(retention)}},
        .columns = 3});
    body.items.emplace_back(CardDivider{.padPt = 4});
    // The threshold is read from the analysis' own constant, so the sentence follows it if the
    // constant changes. The verdict field is a list, here with a single entry.
    body.items.emplace_back(CardFootnote{
        // The margin tile is the judged figure; a ratio of two Celsius temperatures would be none.
        .note = {.text = ui::sprintf("Warning threshold = %.0f K below T_max", analysis::DischargeTempMarginResult::cautionMarginK),
                 .sizePt = 11.0},
        .verdict = {{.text = verdict.text, .sizePt = 11.0, .color = verdict.color, .medium = true}},
        .topPt = 0});
    return body;
}

// The risk is optional and must be tested before it is dereferenced. Every verdict other than Pass
// gives orange, Fail included, so this colour never turns red.
ColorRole leakPenaltyColor(const analysis::ShownQuantity& loss) {
    if (!loss.risk) return ColorRole::Secondary;
    return *loss.risk == analysis::Risk::Pass ? ColorRole::Green : ColorRole::Orange;
}

CardBody closedPeriodLeakCard(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::ClosedPeriodLeakResult& l = result.closedPeriodLeak;
    const analysis::ShownQuantity loss = analysis::shownQuantity(analysis::QuantityId::ClosedSeatLeakLoss, result, params);
    // A loss without a verdict counts as not penalised. The flag only picks the sign after the
    // percentage in the footnote; the colour there comes from leakPenaltyColor.
    const bool penalised = loss.risk && *loss.risk != analysis::Risk::Pass;
    const QString lossText = ui::quantityText(loss);
    // Each tile in the colour of its quantity's verdict: the penalty and the gap's flow regime.
    const auto tile = [&](const QString& label, analysis::QuantityId id) {
        return quantityCard(label, analysis::shownQuantity(id, result, params));
    };
    using analysis::QuantityId;
    // The penalty tile is built apart from the tile helper because its colour is set again from
    // the verdict. This is done only when there is a value; otherwise the colour chosen by
    // quantityCard stays.
    MetricCardData penalty = quantityCard(QStringLiteral("Δη_v  penalty"), loss);
    if (loss.value) penalty.color = ui::verdictColor(loss.risk);
    CardBody body;
    body.items.emplace_back(CardTiles{
        .tiles = {tile(ui::localizedText(l10n::L10n::leakFlowRateLabel), QuantityId::LeakFlowRate),
                  tile(QStringLiteral("Closed fraction"), QuantityId::DischargeClosedFraction),
                  tile(QStringLiteral("V_leak / rev"), QuantityId::LeakVolumePerRev),
                  penalty,
                  tile(QStringLiteral("Re_gap"), QuantityId::ClosedSeatReynolds),
                  tile(QStringLiteral("ΔP_seal"), QuantityId::StagePressureDifference)},
        .columns = 3});
    body.items.emplace_back(CardDivider{.padPt = 4});
    // The gap height is already in millimetres, while seat length and land width are held in
    // metres and multiplied by 1000: 0.628 m prints as 628 mm and 0.0015 m as 1.5 mm. The
    // arguments must keep the order of the format's placeholders. In the verdict text a missing
    // value is tested first, so that no percent sign follows a text that is not a number.
    body.items.emplace_back(CardFootnote{
        .note = {.text = ui::sprintf("h_gap=%.3f mm  •  C_seat=n·π·ΣD_mean=%.0f mm  •  L_land=%.1f mm  •  μ=%.2e Pa·s", l.hGapMm,
                                     l.cSeatM * 1000.0, l.lLandM * 1000.0, l.muPas),
                 .sizePt = 10.0},
        .verdict = {{.text = QStringLiteral("Δη_v ") + lossText +
                             (!loss.value ? QString() : penalised ? QStringLiteral("% ⚠") : QStringLiteral("% ✓")),
                     .sizePt = 11.0,
                     .color = leakPenaltyColor(loss),
                     .medium = true},
                    // The series law holds in either regime: the regime is named, not judged.
                    {.text = ui::localizedText(l.hpLaminar ? l10n::L10n::laminarGapFlow : l10n::L10n::turbulentGapFlow),
                     .sizePt = 10.0,
                     .color = ColorRole::Secondary}},
        .topPt = 0});
    // The formula is fixed text, so a change to the leakage law in the analysis has to be carried
    // over by hand. Its first term is linear in Q and the second quadratic; at the same Q, halving
    // h multiplies the first by 8 and the second by 4.
    body.items.emplace_back(CardLine{
        .text = {.text = QStringLiteral("ΔP = 12·μ·L_land·Q / (C·h³) + ρ·Q² / (2·Cd²·(C·h)²)  •  ") +
                         ui::localizedText(l10n::L10n::backLeakageNote),
                 .sizePt = 9.0}});
    return body;
}

CardBody condensateDropoutCard(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                               const std::optional<CardVerdict>& verdict) {
    using analysis::QuantityId;
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // The dew point is an input and is printed directly; the other rows are catalogue quantities.
    // With T_dis 95 °C and T_dew 70 °C the superheat margin is 25 K, which leaves 5 K to reach the
    // 30 K named in the labels. That 30 is literal text in two rows and must be changed together
    // with the limit the analysis applies.
    return rowsThenFootnote(
        {
            {QStringLiteral("Dew point  T_dew  (entered at suction conditions)"),
             ui::sprintf("%.1f", result.condensateDropout.tDewPointC), QStringLiteral("°C"), RowMark::None},
            quantityRow(QStringLiteral("Discharge temperature  T_dis  (Woschni-corrected)"),
                        shown(QuantityId::DischargeTemperature), QStringLiteral("°C")),
            bandedRow(QStringLiteral("Superheat margin  ΔT_sh = T_dis − T_dew"), shown(QuantityId::SuperheatMargin),
                      QStringLiteral("K   (≥ 30 K recommended)")),
            quantityRow(QStringLiteral("Clausius-Clapeyron  dp/dT  at T_dew"), shown(QuantityId::DewPointSlope),
                        QStringLiteral("bar/K")),
            quantityRow(QStringLiteral("Liquid fraction estimate  (indicative only)"), shown(QuantityId::LiquidFraction),
                        QStringLiteral("%")),
            quantityRow(QStringLiteral("Additional superheat needed for ΔT_sh ≥ 30 K"),
                        shown(QuantityId::AdditionalSuperheat), QStringLiteral("K")),
        },
        verdictFootnote(QStringLiteral("dp/dT = p·ΔH_vap/(R·T²)  •  x_liq ≈ max(0,−ΔT)·Cp/ΔH_vap  •  enter dew point in "
                                       "Parameters"),
                        verdict));
}

}  // namespace hlm::app::results
