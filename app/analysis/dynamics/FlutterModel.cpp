/*
 * Builds three sections on valve flutter as plain data: the reduced-velocity screening of both
 * ends, the effect of the gas spring on the natural frequency, and the ratio of that frequency to
 * the running harmonics. The first two begin with guards that fill only the unavailable text and
 * return, so a caller has to look at it before the cards. Displayed figures come mostly from
 * shownQuantity(), which gives either a number or a text saying why there is none, and colours and
 * verdicts have a separate branch for the second case. The analysis records add flags, notes and
 * raw inputs for the captions.
 */
#include "app/analysis/dynamics/FlutterModel.h"

#include <algorithm>

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

using analysis::ValveFlutterStabilityResult;
using charts::ColorRole;
using ui::formatFixed;

namespace {

ColorRole colorOf(FlutterGrade g) {
    switch (g) {
        case FlutterGrade::Flutter: return ColorRole::Red;
        case FlutterGrade::Caution: return ColorRole::Orange;
        // Stable leaves the switch for the return below; with no default, a compiler can point out
        // a grade added without a colour.
        case FlutterGrade::Stable: break;
    }
    return ColorRole::Green;
}

// Named by its criterion: the flutter risk (governingFlutterLabel) is another, the one that governs.
QString wordOf(FlutterGrade g) {
    switch (g) {
        case FlutterGrade::Flutter: return ui::localizedText(l10n::L10n::vrPastOnset);
        case FlutterGrade::Caution: return QStringLiteral("Caution (indicative)");
        case FlutterGrade::Stable: break;
    }
    return QStringLiteral("Stable");
}

// An end's mark; past the onset in V_r's own words: "❗ Flutter" there once stood beside the flutter risk's ✓.
QString statusOf(FlutterGrade g) {
    switch (g) {
        // Only this case shares its words with wordOf(). The caution is shorter here than in the
        // overall grade, which adds "(indicative)".
        case FlutterGrade::Flutter: return QStringLiteral("❗ ") + wordOf(g);
        case FlutterGrade::Caution: return QStringLiteral("⚠ Caution");
        case FlutterGrade::Stable: break;
    }
    return QStringLiteral("✓ Stable");
}

//! One end's row, its reduced velocity read from the catalogue: where it has none (no gas passes
//! the valve), the row says why and grades nothing.
FlutterEndRow endRow(const char* name, const analysis::ShownQuantity& vr, const analysis::AnalysisResult& result,
                     const model::CompressorParams& params, bool guided) {
    // The end is taken from the tag of vr, so the curtain velocity and the onset share belong to
    // the same valve as the reduced velocity. The name is only a label: the caller has to pair
    // "Suction" with the suction quantity.
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity({id, vr.tag.place}, result, params); };
    const analysis::ShownQuantity curtain = shown(analysis::QuantityId::CurtainVelocity);
    const analysis::ShownQuantity onset = shown(analysis::QuantityId::ReducedVelocityOnsetShare);
    // The unit follows only a number; a text that gives a reason must not end in one.
    const QString onsetText = ui::quantityText(onset) + (onset.value ? ui::quantityUnit(onset.tag.id) : QString());
    // A V_r withheld (a valve that stays shut, a flow that chokes) shows no velocity of its own: past a choke
    // the curtain velocity can exceed the speed of sound.
    if (!vr.value)
        return {QString::fromUtf8(name),
                curtain.value ? ui::missingValue() : ui::quantityTextWithUnit(curtain),
                {ui::quantityText(vr), ColorRole::Secondary},
                {onsetText, ColorRole::Secondary},
                {ui::missingValue(), ColorRole::Secondary},
                ui::tagOf(curtain),
                ui::tagOf(vr),
                ui::tagOf(onset)};
    // The early return above guarantees that vr holds a value here.
    const FlutterGrade g = flutterGrade(*vr.value, guided);
    // A stable end leaves its numbers in the plain colour and is green only in the status cell.
    // From a caution upwards the reduced velocity and its onset share take the grade's colour too,
    // so a caution shows orange in all three cells.
    const ColorRole valueColor = g == FlutterGrade::Stable ? ColorRole::Primary : colorOf(g);
    return {QString::fromUtf8(name),
            ui::quantityTextWithUnit(curtain),
            {ui::quantityText(vr), valueColor},
            {onsetText, valueColor},
            {statusOf(g), colorOf(g)},
            ui::tagOf(curtain),
            ui::tagOf(vr),
            ui::tagOf(onset)};
}

}  // namespace

QString governingFlutterLabel(model::ValveType type) {
    // The tag names the model behind the risk figure: the 4-DOF one for the ring and plate family,
    // the one named by odeTag for the other valve types.
    return ui::localizedText(l10n::L10n::flutterRisk) + u' ' +
           (model::isRingPlateFamily(type) ? QStringLiteral("(4-DOF)") : ui::localizedText(l10n::L10n::odeTag));
}

ColoredText flutterVerdictText(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::ShownQuantity risk = analysis::shownQuantity(analysis::QuantityId::FlutterRisk, result, params);
    // The text up to the figure is common to both outcomes. For a figure shown as 12 that passes,
    // the line below adds "% ✓"; without a number the quantity's own text ends the line, in the
    // secondary colour and with neither percent sign nor mark.
    QString text = ui::localizedText(l10n::L10n::flutterVerdictLabel) + QStringLiteral(": ") +
                   governingFlutterLabel(params.valveType) + u' ' + ui::quantityText(risk);
    if (!risk.value) return {text, ColorRole::Secondary};
    const bool pass = risk.risk == analysis::Risk::Pass;
    return {text + QStringLiteral("% ") + (pass ? QStringLiteral("✓") : QStringLiteral("✗")), ui::verdictColor(risk.risk)};
}

FlutterGrade flutterGrade(double vr, bool guided) {
    // The core decides the level and this only names it. Levels other than 0 and 1 fall to
    // Flutter, so an unexpected one lands on the severe side.
    switch (analysis::reducedVelocityRisk(vr, guided)) {
        case 0: return FlutterGrade::Stable;
        case 1: return FlutterGrade::Caution;
        default: return FlutterGrade::Flutter;
    }
}

FlutterStabilityModel flutterStabilitySection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const ValveFlutterStabilityResult& f = result.flutterStability;
    FlutterStabilityModel m;
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // "fNaturalHz <= 0.0" would let NaN through. This test comes before the record's own reason,
    // so a user with missing inputs is told what to enter.
    if (!(f.fNaturalHz > 0.0)) {
        m.unavailable =
            ui::withScreenUnits(QStringLiteral("Enter spring stiffness k [N/m] and ring mass [g] to enable flutter stability check."));
        return m;
    }
    if (!f.notComputedReason.empty()) {
        m.unavailable = ui::localizedNotComputedText(f.notComputedReason);
        return m;
    }
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // These two are kept in variables because each is used more than once: the first for a card's
    // text and its tag, the second for its own card and for the colour of the frequency that
    // includes the gas mass.
    const analysis::ShownQuantity springMass = shown(analysis::QuantityId::SpringMassFrequency);
    const analysis::ShownQuantity addedMass = shown(analysis::QuantityId::AddedMassFraction);
    MetricCardData withGasMass =
        quantityCard(QStringLiteral("f_n  + gas mass"), shown(analysis::QuantityId::EffectiveNaturalFrequency));
    // The frequency is flagged by its gas mass's verdict.
    withGasMass.color = ui::verdictColor(addedMass.risk);
    m.cards = {{QStringLiteral("f_n  spring-mass"), ui::quantityText(springMass), ui::unitText(QStringLiteral("Hz")), charts::ColorRole::Primary,
                ui::tagOf(springMass)},
               withGasMass,
               quantityCard(QStringLiteral("m_gas / m_valve"), addedMass)};
    // The governing verdict is set before the reduced velocities are examined, so it is present
    // even where the section later returns without a grade.
    m.governs = flutterVerdictText(result, params);
    m.governsQuantities = {{analysis::QuantityId::FlutterRisk}};
    // Both ends are read here and not inside endRow(), because the overall grade further down
    // needs the same two values.
    const analysis::ShownQuantity vrSuc =
        analysis::shownQuantity({analysis::QuantityId::ReducedVelocity, analysis::QuantityPlace::Suction}, result, params);
    const analysis::ShownQuantity vrDis =
        analysis::shownQuantity({analysis::QuantityId::ReducedVelocity, analysis::QuantityPlace::Discharge}, result, params);
    // Both rows get the same guided flag as the overall grade below. A different flag in one place
    // could let a row and the grade disagree about the same velocity.
    m.rows = {endRow("Suction", vrSuc, result, params, f.guidedElement),
              endRow("Discharge", vrDis, result, params, f.guidedElement)};
    // The heading carries the critical value itself, to one decimal, and is used again as a column
    // title in the header.
    m.onsetColumn = QStringLiteral("/ ") + formatFixed(1, ValveFlutterStabilityResult::kCriticalVr);
    // The velocity V_r is worked from: the faster of the head and crank end, not the port check's v_curtain.
    m.header = {ui::localizedText(l10n::L10n::optValveEnd), ui::localizedText(l10n::L10n::fasterEndVelocityHeader), QStringLiteral("V_r"),
                m.onsetColumn, ui::localizedText(l10n::L10n::statusColumn)};
    const analysis::ShownQuantity decrement = shown(analysis::QuantityId::LogDecrement);
    // The damping ratio is stored as a fraction and printed as a whole per cent: 0.05 reads "ζ =
    // 5%".
    m.decrementLine = QStringLiteral("δ = ") + ui::quantityText(decrement) + QStringLiteral("   (ζ = ") +
                      formatFixed(0, f.dampingRatioUsed * 100.0) + QStringLiteral("%)");
    m.decrementQuantities = ui::tagOf(decrement);
    // Without a reduced velocity at either end (no gas passes the valves) there is nothing to grade.
    if (!vrSuc.value || !vrDis.value) {
        // The reason comes from the end that lacks a value, the suction end first if both do.
        // Cards, rows and the decrement line are already filled and stay; only the note is left
        // empty.
        m.grade = {ui::quantityText(vrSuc.value ? vrDis : vrSuc), ColorRole::Secondary};
        return m;
    }
    // The overall grade is the worse end's, so it agrees with the record's symbol.
    const FlutterGrade overall =
        std::max(flutterGrade(*vrSuc.value, f.guidedElement), flutterGrade(*vrDis.value, f.guidedElement));
    // std::max ranks grades by their enumerator values, so Stable, Caution and Flutter must stay
    // in rising order. A stable suction end with a discharge end at caution then gives Caution, in
    // orange. The symbol is the record's, while the word and colour are worked out here.
    m.grade = {ui::toQString(f.gradeSymbol) + QStringLiteral("  ") + wordOf(overall), colorOf(overall)};
    // V_r screens: its note says so first, beside the governing criterion's verdict above.
    m.note = ui::localizedText(l10n::L10n::screeningNotFlutterVerdict) + QStringLiteral(": ") + ui::toQString(f.gradeNote);
    return m;
}

CardsWithVerdict gasSpringSection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::ValveGasLoadingResult& g = result.gasLoading;
    CardsWithVerdict m;
    // The record's own reason is tested first here, the reverse of flutterStabilitySection(), so
    // it takes precedence over the hint about missing inputs.
    if (!g.notComputedReason.empty()) {
        m.unavailable = ui::localizedNotComputedText(g.notComputedReason);
        return m;
    }
    // Both figures have to be above zero; the negated form also turns away NaN.
    if (!(g.fNatVacHz > 0.0 && g.kGasNm > 0.0)) {
        m.unavailable = ui::withScreenUnits(QStringLiteral(
            "Enter spring stiffness k [N/m], ring mass [g], and bore/stroke/pressure to enable gas spring check."));
        return m;
    }
    // The upshift as the catalogue shows it: withheld with the gas spring where the valve does not open.
    const analysis::ShownQuantity upshift = analysis::shownQuantity(analysis::QuantityId::GasFrequencyUpshift, result, params);
    // The test for a value must stay on the left: it keeps the dereference from running on an
    // empty optional. Any level other than 0 counts as large, so the section knows just two
    // outcomes once there is a number.
    const bool large = upshift.value && analysis::frequencyUpshiftRisk(*upshift.value) != 0;
    // Without the gas the mode is the element's spring–mass frequency, as the flutter check has it.
    // A large upshift is the section's caution.
    const charts::ColorRole upshiftColor = !upshift.value ? ColorRole::Secondary
                                                          : ui::verdictColor(large ? analysis::Risk::Caution : analysis::Risk::Pass);
    // Overrides the colour quantityCard() chose. The loaded frequency and the upshift are both
    // given upshiftColor, so they show the caution together, while the frequency in vacuum and the
    // stiffness ratio stay plain.
    const auto coloredCard = [&](const QString& label, analysis::QuantityId id, charts::ColorRole color) {
        MetricCardData card = quantityCard(label, analysis::shownQuantity(id, result, params));
        card.color = color;
        return card;
    };
    // The volume where the valve opens is the gas spring's: where that is withheld, so is the volume.
    const analysis::ShownQuantity kGas = analysis::shownQuantity(analysis::QuantityId::GasSpringStiffness, result, params);
    m.cards = {coloredCard(QStringLiteral("f_n vacuum"), analysis::QuantityId::SpringMassFrequency, charts::ColorRole::Primary),
               // The mode with the gas spring added: the rigid-mode flag reads it without (f_n vacuum).
               coloredCard(ui::localizedText(l10n::L10n::gasSpringNaturalFrequencyLabel), analysis::QuantityId::GasLoadedNaturalFrequency,
                           upshiftColor),
               coloredCard(QStringLiteral("Freq upshift"), analysis::QuantityId::GasFrequencyUpshift, upshiftColor),
               quantityCard(QStringLiteral("k_gas"), kGas),
               coloredCard(QStringLiteral("k_gas / k_spring"), analysis::QuantityId::GasStiffnessRatio, charts::ColorRole::Primary),
               quantityCard(QStringLiteral("n (compression)"),
                            analysis::shownQuantity(analysis::QuantityId::GasSpringExponent, result, params))};
    // The record holds SI values, scaled here to the units written in the text: 0.025 kg reads
    // "25.00 g", 0.0012 m² reads "12.00 cm²" and 0.00015 m³ reads "150.00 cm³". The opening volume
    // has an equals sign only with a number; a withheld one is followed by a colon and the text of
    // k_gas. The conversion to screen units runs over the finished string, so each unit has to
    // stand right after its number.
    m.caption = ui::withScreenUnits(QStringLiteral("k_spring=") + formatFixed(0, g.kSpringNm) + QStringLiteral(" N/m  m=") +
                formatFixed(2, g.mRingKg * 1000.0) + QStringLiteral(" g  A_element=") +
                formatFixed(2, g.aSeatM2 * 1.0e4) + QStringLiteral(" cm²  V_open") +
                (kGas.value ? QStringLiteral("=") + formatFixed(2, g.vClearanceM3 * 1.0e6) + QStringLiteral(" cm³")
                            : QStringLiteral(": ") + ui::quantityText(kGas)));
    // The order of the cases matters: large is false for a withheld upshift too, so without the
    // first test a missing figure would be reported as a minor gas spring.
    m.verdict = !upshift.value ? ColoredText{ui::quantityText(upshift), ColorRole::Secondary}
                : large        ? ColoredText{QStringLiteral("⚠ Large gas spring effect"), ColorRole::Orange}
                               : ColoredText{QStringLiteral("✓ Gas spring minor"), ColorRole::Green};
    return m;
}

CardsWithVerdict flutterRatioSection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // The record is read only for its three in-band flags; the numbers shown come from the
    // catalogue.
    const analysis::FlutterFreqRatioResult& r = result.flutterFreqRatio;
    const analysis::ShownQuantity omega = analysis::shownQuantity(analysis::QuantityId::FlutterFrequencyRatio, result, params);
    const analysis::ShownQuantity margin = analysis::shownQuantity(analysis::QuantityId::ResonanceBandMargin, result, params);
    const analysis::ShownQuantity naturalHz =
        analysis::shownQuantity(analysis::QuantityId::GasLoadedNaturalFrequency, result, params);
    CardsWithVerdict m;
    const QString times = QStringLiteral("×");
    // The record flags a harmonic inside the danger band: a resonance, red.
    const auto harmonicColor = [](bool inBand) {
        // A harmonic has two states, inside the danger band or outside it. The warning zones
        // beside the band do not colour these cards; they can appear in the verdict through the
        // risk of omega.
        return ui::verdictColor(inBand ? analysis::Risk::Fail : analysis::Risk::Pass);
    };
    const auto harmonicCard = [&](const char* label, analysis::QuantityId id, bool inBand) {
        const analysis::ShownQuantity ratio = analysis::shownQuantity(id, result, params);
        MetricCardData card = quantityCard(QString::fromUtf8(label), ratio);
        // The flag counts only beside a number; a ratio that is withheld keeps the colour of
        // quantityCard() instead of turning into a pass.
        if (ratio.value) card.color = harmonicColor(inBand);
        return card;
    };
    // The first harmonic's card is put together by hand, with the multiplication sign as its unit
    // and the secondary colour when it has no value. The two higher harmonics go through
    // harmonicCard().
    m.cards = {quantityCard(QStringLiteral("f_exc  (RPM/60)"),
                            analysis::shownQuantity(analysis::QuantityId::RunningFrequency, result, params)),
               {ui::localizedText(l10n::L10n::gasSpringNaturalFrequencyRatioLabel), ui::quantityText(naturalHz), ui::unitText(QStringLiteral("Hz")), charts::ColorRole::Primary, ui::tagOf(naturalHz)},
               {QStringLiteral("Ω  (1× ratio)"), ui::quantityText(omega), times,
                omega.value ? harmonicColor(r.inResonance1) : ColorRole::Secondary, ui::tagOf(omega)},
               harmonicCard("2× harmonic Ω", analysis::QuantityId::FlutterFrequencyRatio2x, r.inResonance2),
               harmonicCard("3× harmonic Ω", analysis::QuantityId::FlutterFrequencyRatio3x, r.inResonance3),
               {QStringLiteral("Margin to band"), ui::quantityText(margin), ui::quantityUnit(analysis::QuantityId::ResonanceBandMargin),
                ui::verdictColor(margin.risk), ui::tagOf(margin)}};
    using F = analysis::FlutterFreqRatioAnalysis;
    // The two warning zones touch the danger band on either side, from the lower caution bound up
    // to the band and from the band up to the upper one. The bounds are taken from the analysis
    // constants, so the caption follows them if they change. The ratios at the end are the same
    // catalogued quantities as on the cards and therefore read alike.
    m.caption = QStringLiteral("Danger band  ") + formatFixed(2, F::kResonanceLow) + QStringLiteral(" ≤ Ω ≤ ") +
                formatFixed(2, F::kResonanceHigh) + QStringLiteral("  •  Warning  ") + formatFixed(2, F::kCautionLow) +
                QStringLiteral(" – ") + formatFixed(2, F::kResonanceLow) + QStringLiteral("  or  ") +
                formatFixed(2, F::kResonanceHigh) + QStringLiteral(" – ") + formatFixed(2, F::kCautionHigh) +
                QStringLiteral("  •  1× = ") + ui::quantityText(omega) + QStringLiteral("×  2× = ") +
                ui::quantityText(analysis::shownQuantity(analysis::QuantityId::FlutterFrequencyRatio2x, result, params)) +
                QStringLiteral("×  3× = ") +
                ui::quantityText(analysis::shownQuantity(analysis::QuantityId::FlutterFrequencyRatio3x, result, params)) +
                QStringLiteral("×");
    // An absent risk has to be caught first: it equals neither Fail nor Caution and would
    // otherwise drop through to "Safe". The first-harmonic quantity alone decides the wording
    // here, and the flags of the other harmonics show only in their cards.
    m.verdict = !omega.risk                         ? ColoredText{ui::quantityText(omega), ColorRole::Orange}
                : omega.risk == analysis::Risk::Fail    ? ColoredText{QStringLiteral("❗ Resonance risk"), ColorRole::Red}
                : omega.risk == analysis::Risk::Caution ? ColoredText{QStringLiteral("⚠ Near resonance"), ColorRole::Orange}
                                                        : ColoredText{QStringLiteral("✓ Safe"), ColorRole::Green};
    return m;
}

}  // namespace hlm::app::results
