/*
 * Builds the two frequency checks of the clearance cavity and the ring or plate as plain data:
 * cards, a formula caption and a coloured verdict. Both functions follow one path: they read their
 * figures through shownQuantity(), take the band limits from the core's constants so that the
 * printed text matches the judging, and hand a risk level to byRisk() to pick one of three texts.
 * They hold no state, so the same result and parameters give the same model.
 */
#include "app/analysis/dynamics/CavityPlateModel.h"

#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

using charts::ColorRole;
using ui::formatFixed;

namespace {

//! A catalogued figure of the cavity check, orange near a harmonic; a card without a number stays plain.
MetricCardData cavityCard(const char* label, const analysis::ShownQuantity& q) {
    MetricCardData card = quantityCard(QString::fromUtf8(label), q);
    // Only the colour is replaced; text, unit and tag stay as quantityCard() made them.
    if (q.value) card.color = ui::verdictColor(q.risk);
    return card;
}

// Maps a level to text and colour: 2 and above is red, 1 orange, and whatever is left green. A
// missing level would have to arrive as a number and could read as safe, which is why
// ringPlateSection() deals with a ratio that has no risk before it uses this text.
ColoredText byRisk(std::int64_t level, const QString& safe, const QString& near, const QString& in) {
    if (level >= 2) return {in, ColorRole::Red};
    if (level == 1) return {near, ColorRole::Orange};
    return {safe, ColorRole::Green};
}

}  // namespace

FrequencyCheckModel helmholtzCavitySection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // The record supplies just the risk level of the verdict; the figures on the cards come from
    // the catalogue.
    const analysis::HelmholtzResonResult& h = result.helmholtzReson;
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity(id, result, params); };
    // The bands as the core judges them, in per cent of the harmonic.
    using H = analysis::HelmholtzResonAnalysis;
    // The constants are fractions of the harmonic, printed without decimals: a detuning of 0.05
    // would read "±5%". Both the caption and the verdict use these strings, so a changed constant
    // alters them together.
    const QString resonant = QStringLiteral("±") + formatFixed(0, 100.0 * H::kResonantDetuning) + QStringLiteral("%");
    const QString near = QStringLiteral("±") + formatFixed(0, 100.0 * H::kNearDetuning) + QStringLiteral("%");
    // The running frequency and the inputs are not judged, so they use quantityCard(); the
    // cavity's own frequency and its ratios to the three harmonics go through cavityCard() and
    // take the colour of their risk. The sound speed is asked for at the suction place, unlike the
    // other figures, which are named by id alone. Designated initialisers must keep the order in
    // which FrequencyCheckModel declares its members.
    return {
        .frequencies = {cavityCard("f_Helmholtz", shown(analysis::QuantityId::HelmholtzFrequency)),
                        quantityCard(QStringLiteral("f_exc (1×)"), shown(analysis::QuantityId::RunningFrequency)),
                        cavityCard("f_H / f_1x", shown(analysis::QuantityId::HelmholtzRatio1x)),
                        cavityCard("f_H / f_2x", shown(analysis::QuantityId::HelmholtzRatio2x)),
                        cavityCard("f_H / f_3x", shown(analysis::QuantityId::HelmholtzRatio3x))},
        .inputs = {quantityCard(QStringLiteral("V_cavity"), shown(analysis::QuantityId::CavityVolume)),
                   quantityCard(QStringLiteral("A_neck"), shown(analysis::QuantityId::CavityNeckArea)),
                   quantityCard(QStringLiteral("L_eff (neck)"), shown(analysis::QuantityId::CavityNeckLength)),
                   quantityCard(QStringLiteral("c_sound"), analysis::shownQuantity({analysis::QuantityId::SoundSpeed, analysis::QuantityPlace::Suction}, result, params))},
        .caption = QStringLiteral("f_H=(c/2π)·√(A/(V·L_eff))  •  V=clearance×swept  •  L_eff=L_neck+") +
                   formatFixed(2, H::kEndCorrection) + QStringLiteral("·r_neck  •  ") + resonant +
                   QStringLiteral(" = resonance band"),
        .verdict = byRisk(h.riskLevel, QStringLiteral("✓ No resonance"),
                          QStringLiteral("⚠ Near resonance  (") + near + QStringLiteral(")"),
                          QStringLiteral("❗ In Helmholtz resonance  (") + resonant + QStringLiteral(")")),
    };
}

FrequencyCheckModel ringPlateSection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    // Used only for the material's E and ρ, which are formatted directly instead of being read
    // through the catalogue.
    const analysis::RingPlateFreqResult& p = result.ringPlateFreq;
    const auto shown = [&](analysis::QuantityId id) { return analysis::shownQuantity(id, result, params); };
    const analysis::ShownQuantity ratio = shown(analysis::QuantityId::PlateFrequencyRatio);
    // The fallback to Pass merely gives the cast a value. The verdict below tests ratio.risk
    // first, so a ratio without a risk does not show as safe. The cast needs the numbers of Risk
    // to fit byRisk(): caution as 1, failure as 2 or more.
    const auto risk = static_cast<std::int64_t>(ratio.risk.value_or(analysis::Risk::Pass));
    // The bands' bounds as the core judges them, whole numbers as the captions write them.
    const QString highRisk = formatFixed(0, analysis::RingPlateFreqAnalysis::kHighRiskRatio);
    const QString caution = formatFixed(0, analysis::RingPlateFreqAnalysis::kCautionRatio);
    // The three verdict texts meet without a gap: the upper bound is included in safe and the
    // lower one in caution. With bounds of, say, 3 and 5, a ratio of 5 is safe, 3 is a caution and
    // 2.9 a flutter risk. The texts only state these bounds; which one is shown follows the
    // catalogued risk. Where there is none, the ratio's own text takes the verdict's place in
    // orange.
    return {
        .frequencies = {quantityCard(QStringLiteral("f_n (Kirchhoff)"),
                                     shown(analysis::QuantityId::PlateNaturalFrequency)),
                        quantityCard(QStringLiteral("f_Frenkel strip"), shown(analysis::QuantityId::FrenkelStripFrequency)),
                        quantityCard(QStringLiteral("f_exc (1×RPM)"), shown(analysis::QuantityId::RunningFrequency)),
                        quantityCard(QStringLiteral("f_n / f_exc"), ratio)},
        // E and ρ are the entered element material's.
        .inputs = {{QStringLiteral("E"), formatFixed(1, p.youngGPa), QStringLiteral("GPa")},
                   {QStringLiteral("ρ"), formatFixed(0, p.densityKgM3), QStringLiteral("kg/m³")},
                   quantityCard(QStringLiteral("D_plate"), shown(analysis::QuantityId::PlateFlexuralRigidity)),
                   quantityCard(QStringLiteral("R_eff"), shown(analysis::QuantityId::PlateEffectiveRadius))},
        .caption = QStringLiteral("f_n=(β²/2π)·√(D/(ρ·t·R⁴)), β=3.196  •  D=E·t³/(12(1−ν²))  •  ratio<") + highRisk +
                   QStringLiteral(" = flutter risk"),
        .verdict = ratio.risk ? byRisk(risk, QStringLiteral("✓ Safe  (f_n/f_exc ≥ ") + caution + QStringLiteral(")"),
                                       QStringLiteral("⚠ Caution  (") + highRisk + QStringLiteral(" ≤ f_n/f_exc < ") + caution +
                                           QStringLiteral(")"),
                                       QStringLiteral("❗ Flutter risk  (f_n/f_exc < ") + highRisk + QStringLiteral(")"))
                              : ColoredText{ui::quantityText(ratio), ColorRole::Orange},
    };
}

}  // namespace hlm::app::results
