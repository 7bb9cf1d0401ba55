/*
 * Turns the modal and acoustic results into two table sections of plain data: frequency cards, one
 * row per running-speed harmonic and a margin line. Figures for the cards and cells come through
 * shownQuantity(), so one the catalogue withholds appears as its reason or a dash instead of a
 * number. The spring–mass section takes its pass or fail from a verdict handed in by the caller,
 * while the acoustic one rates its nearest margin here. Both return early with only an explanatory
 * text when their basic frequencies are missing, and both write their margin through setMargin().
 */
#include "app/analysis/dynamics/ResonanceModel.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"

namespace hlm::app::results {

using charts::ColorRole;
using ui::formatFixed;

namespace {

QString percent(int decimals, double value) { return formatFixed(decimals, value) + QStringLiteral("%"); }

// flagColor matters only when flag is set; an unflagged text takes the primary colour whatever is
// passed.
ColoredText flagged(const QString& text, bool flag, ColorRole flagColor) { return {text, flag ? flagColor : ColorRole::Primary}; }

//! A table cell's figure with its unit, or "—" where the catalogue has none: a cell leaves no room for the reason.
QString tableCellText(const analysis::ShownQuantity& q) {
    if (!q.value) return ui::missingValue();
    const QString unit = ui::quantityUnit(q.tag.id);
    // A percent sign is joined straight to the number, as percent() does for the margin; other
    // units go through quantityTextWithUnit().
    return unit == QStringLiteral("%") ? ui::quantityText(q) + unit : ui::quantityTextWithUnit(q);
}

// Fills the whole margin line in one go. The verdict must be set before the value, which borrows
// its colour so that number and verdict cannot disagree.
void setMargin(ResonanceSectionModel& m, const QString& label, double marginPercent, std::int64_t risk,
               double limitPercent, analysis::QuantityId id) {
    m.marginLabel = label;
    m.marginQuantities = {{id}};
    m.marginVerdict = marginVerdict(risk, limitPercent);
    m.marginValue = {percent(1, marginPercent), m.marginVerdict.color};
}

}  // namespace

// Words a risk level already decided by the caller; the margin itself is not compared here. With a
// limit of 20, risk 0 gives "≥ 20% ✓" in green, 1 gives "< 20% — review" in orange, and any other
// value "< 20% ✗" in red. The limit is printed without decimals.
ColoredText marginVerdict(std::int64_t risk, double limitPercent) {
    const QString limit = formatFixed(0, limitPercent) + QStringLiteral("%");
    if (risk == 0) return {QStringLiteral("≥ ") + limit + QStringLiteral(" ✓"), ColorRole::Green};
    if (risk == 1) return {QStringLiteral("< ") + limit + QStringLiteral(" — review"), ColorRole::Orange};
    return {QStringLiteral("< ") + limit + QStringLiteral(" ✗"), ColorRole::Red};
}

// Cards and rows depend on the valve family: a poppet type has no plate-formula modes, so its
// bending cards and bend column are left out together.
ResonanceSectionModel springMassSection(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                        const analysis::ResonanceVerdict& resonance) {
    const analysis::ModalResult& modal = result.modalResult;
    const bool poppetLayout = model::isPoppetFamily(params.valveType);
    ResonanceSectionModel m;
    // Written as a negated "greater than zero" so that NaN also ends here, since every comparison
    // with it is false. Cards, rows and margin then stay empty.
    if (!(modal.fSpring > 0.0 && modal.fExc > 0.0)) {
        m.unavailable = QStringLiteral("Enter ring mass, spring rate, and RPM to enable resonance check.");
        return m;
    }
    const auto modalCard = [&](const QString& label, analysis::QuantityId id) {
        const analysis::ShownQuantity f = analysis::shownQuantity(id, result, params);
        return FrequencyCard{label, {ui::quantityTextWithUnit(f)}, ui::tagOf(f)};
    };
    // The mode of the entered mass that the resonance margin below is judged on; the flutter check's
    // spring–mass frequency falls back on the element's estimated mass and is a quantity of its own.
    m.cards.push_back(modalCard(ui::localizedText(l10n::L10n::modalSpringMassLabel), analysis::QuantityId::ModalSpringFrequency));
    if (!poppetLayout) {
        m.cards.push_back(modalCard(QStringLiteral("f_bend  n=2 oval (plate formula)"), analysis::QuantityId::PlateOvalBendingFrequency));
        m.cards.push_back(modalCard(QStringLiteral("f_bend  n=3 tri (plate formula)"), analysis::QuantityId::PlateTriangularBendingFrequency));
    }
    m.cards.push_back(modalCard(QStringLiteral("f_exc  (1× RPM)"), analysis::QuantityId::RunningFrequency));
    // One column per card: two for a poppet type, four once the two bending modes are added.
    m.cardColumns = poppetLayout ? 2 : 4;
    m.header = {QStringLiteral("N"), QStringLiteral("f × N"), QStringLiteral("spring Δ")};
    if (!poppetLayout) m.header.push_back(QStringLiteral("bend Δ"));
    for (const analysis::HarmonicCheck& h : modal.harmonics) {
        const analysis::QuantityPlace place = analysis::harmonicPlace(h.n);
        const auto harmonicCell = [&](analysis::QuantityId id, bool near, ColorRole flagColor = ColorRole::Red) {
            // A withheld distance shows as a dash and stays unflagged even if the harmonic's near
            // flag is set.
            const analysis::ShownQuantity q = analysis::shownQuantity({id, place}, result, params);
            // A harmonic near a judged mode fails the resonance margin: it is flagged at the margin's level.
            return std::pair{flagged(tableCellText(q), near && q.value, flagColor), ui::tagOf(q)};
        };
        const auto [frequency, frequencyTags] = harmonicCell(analysis::QuantityId::HarmonicFrequency, false);
        // Near the element's mode on its spring the harmonic is flagged orange: that mode never makes the margin.
        const auto [spring, springTags] =
            harmonicCell(analysis::QuantityId::HarmonicSpringDistance, h.nearSpring, ColorRole::Orange);
        HarmonicTableRow row;
        row.cells = {{ui::integerText(h.n) + QStringLiteral("×")}, frequency, spring};
        // Runs parallel to cells, one entry each; the harmonic's number is no catalogue quantity,
        // so its entry is empty. A bend cell must be added to both lists, and only where the
        // header has its column.
        row.cellQuantities = {{}, frequencyTags, springTags};
        if (!poppetLayout) {
            const auto [bend, bendTags] = harmonicCell(analysis::QuantityId::HarmonicBendDistance,
                                                     h.nearBend && analysis::plateFormulaModesJudged(params.valveType));
            row.cells.push_back(bend);
            row.cellQuantities.push_back(bendTags);
        }
        // Near the element's mode on its spring, which the margin never judges: flagged, not failed.
        row.status = {analysis::harmonicNearJudgedMode(h, params.valveType) ? ColoredText{QStringLiteral("✗ Risk"), ColorRole::Red}
                      : h.nearSpring ? ColoredText{QStringLiteral("⚠ Check"), ColorRole::Orange}
                                     : ColoredText{QStringLiteral("OK"), ColorRole::Green}};
        m.rows.push_back(row);
    }
    // Where the margin does not apply, cards and rows remain but no verdict or margin quantity is
    // set, leaving a plain green text.
    if (!resonance.applies) {
        m.marginLabel = resonanceMarginLabel() + QStringLiteral(":");
        m.marginValue = {resonanceNotApplicableText(), ColorRole::Green};
        return m;
    }
    // The resonance margin passes or fails: there is no caution band between.
    setMargin(m, resonanceMarginLabel() + QStringLiteral(":"), resonance.marginPercent, resonance.pass ? 0 : 2,
              resonance.limitPercent, analysis::QuantityId::ResonanceMargin);
    return m;
}

ResonanceSectionModel acousticSection(const analysis::AnalysisResult& result, const model::CompressorParams& params) {
    const analysis::AcousticResult& a = result.acousticResult;
    ResonanceSectionModel m;
    // Either suction-side resonance above zero is enough to go on. With neither, only a reason is
    // returned.
    if (!(a.fHelmholtzSuc > 0.0 || a.fQuarterWaveSuc > 0.0)) {
        // Where the flow gives the valve type no speed of sound, entering inputs would not help.
        if (!(a.cSoundSuc > 1.0)) {
            m.unavailable = ui::notComputedText(analysis::PulsationSeverityAnalysis::kNoSoundSpeedReason) +
                            QStringLiteral(".");
            return m;
        }
        m.unavailable = QStringLiteral(
            "Enter bore, stroke, valve count, and valve inner ID to enable Helmholtz check.\n"
            "Enter duct lengths for quarter-wave check.");
        return m;
    }
    // Each resonance the run worked out, flagged where a running-speed harmonic lies near it.
    const auto addCard = [&](const char* label, analysis::QuantityId id, analysis::QuantityPlace end) {
        const analysis::ShownQuantity q = analysis::shownQuantity({id, end}, result, params);
        // Absent means there is nothing to show, so no card is made. A resonance withheld for
        // another reason keeps its card, which carries the text for that reason.
        if (q.notComputed == analysis::NotComputed::Absent) return;
        m.cards.push_back({QString::fromUtf8(label),
                           flagged(ui::quantityTextWithUnit(q), q.risk == analysis::Risk::Caution, ColorRole::Orange), ui::tagOf(q)});
    };
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    addCard("f_H  suction", QuantityId::PortHelmholtzFrequency, QuantityPlace::Suction);
    addCard("f_H  discharge", QuantityId::PortHelmholtzFrequency, QuantityPlace::Discharge);
    addCard("f_QW  suction", QuantityId::QuarterWaveFrequency, QuantityPlace::Suction);
    addCard("f_QW  discharge", QuantityId::QuarterWaveFrequency, QuantityPlace::Discharge);
    // Taken over a resonance the catalogue withholds, the margin says why and judges nothing, nor do its harmonics.
    const analysis::ShownQuantity margin = analysis::shownQuantity(QuantityId::AcousticHarmonicMargin, result, params);
    // Absent is kept apart from withheld: only a withheld margin replaces the verdict and marks
    // the rows below.
    const bool marginWithheld = !margin.value && margin.notComputed != analysis::NotComputed::Absent;
    for (const analysis::AcousticHarmonicCheck& h : a.harmonics) {
        const analysis::ShownQuantity frequency =
            analysis::shownQuantity({QuantityId::HarmonicFrequency, analysis::harmonicPlace(h.n)}, result, params);
        HarmonicTableRow row;
        // Number and frequency share a single cell, so this section sets no table header; n = 2
        // reads "2×  =  " followed by its frequency.
        row.cells = {{ui::integerText(h.n) + QStringLiteral("×  =  ") + tableCellText(frequency), ColorRole::Secondary}};
        row.cellQuantities = {ui::tagOf(frequency)};
        // A resonance the catalogue withholds flags no harmonic.
        const auto near = [&](bool set, QuantityId id, QuantityPlace end) {
            return set && analysis::shownQuantity({id, end}, result, params).value.has_value();
        };
        // The flags are independent and one row can carry several: a harmonic near both suction
        // resonances shows "H-suc ⚠" and "QW-suc ⚠".
        const std::pair<bool, const char*> flags[] = {
            {near(h.nearHelmholtzSuc, QuantityId::PortHelmholtzFrequency, QuantityPlace::Suction), "H-suc ⚠"},
            {near(h.nearHelmholtzDis, QuantityId::PortHelmholtzFrequency, QuantityPlace::Discharge), "H-dis ⚠"},
            {near(h.nearQWSuc, QuantityId::QuarterWaveFrequency, QuantityPlace::Suction), "QW-suc ⚠"},
            {near(h.nearQWDis, QuantityId::QuarterWaveFrequency, QuantityPlace::Discharge), "QW-dis ⚠"}};
        for (const auto& [set, text] : flags)
            if (set) row.status.push_back({QString::fromUtf8(text), ColorRole::Orange});
        // The dash has to be added before the empty test below; otherwise a harmonic would read
        // "OK" although its margin was not judged.
        if (marginWithheld) row.status.push_back({QStringLiteral("—"), ColorRole::Secondary});
        if (row.status.empty()) row.status.push_back({QStringLiteral("OK"), ColorRole::Green});
        m.rows.push_back(row);
    }
    // The limit is the near fraction as a percentage, so 0.1 would be passed as 10.
    setMargin(m, QStringLiteral("Nearest acoustic margin:"), a.nearestMarginPct,
              analysis::acousticMarginRisk(a.nearestMarginPct), 100.0 * analysis::AcousticAnalysis::kNearFraction,
              analysis::QuantityId::AcousticHarmonicMargin);
    // Overwrites the number and verdict just set, but keeps the label and the quantity tag, so the
    // line still names what was withheld.
    if (marginWithheld) {
        m.marginValue = {ui::quantityText(margin), ColorRole::Secondary};
        m.marginVerdict = {};
    }
    return m;
}

}  // namespace hlm::app::results
