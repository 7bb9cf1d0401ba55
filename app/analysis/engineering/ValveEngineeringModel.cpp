/*
 * Assembles the Valve Engineering tab by walking the slots in numeric order, dropping those with
 * nothing to show and giving the rest a title, an inset flag and a body. For each body the slot's
 * risk level is first turned into a coloured verdict, which is handed to the card builders that
 * print one. The finished body then passes through a single step that puts its units into the
 * interface language. Visibility and titles depend on the parameters as passed in, while the
 * bodies use the inputs the analysis worked with. Nothing is kept between calls.
 */
#include "app/analysis/engineering/ValveEngineeringModel.h"

#include "app/analysis/engineering/EngineeringServiceModel.h"
#include "app/analysis/engineering/EngineeringSizingModel.h"
#include "app/analysis/engineering/EngineeringSourceModel.h"
#include "app/analysis/engineering/EngineeringSpringModel.h"
#include "app/analysis/engineering/EngineeringStrengthModel.h"
#include "app/analysis/engineering/EngineeringWearModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysedInputs.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::results {

using charts::ColorRole;
using Slot = EngineeringSlot;

namespace {

//! The three verdict texts of a slot, for risk levels 0, 1 and 2.
struct VerdictTexts {
    QString good;
    // May be empty, which means the check has no caution band; slotVerdict then gives no verdict
    // for level 1.
    QString marginal;
    QString bad;
};

//! The bounds the verdicts name, formatted from the analyses' own constants.
QString bound(int decimals, double value) { return ui::formatFixed(decimals, value); }

// Decides which slots have a verdict at all: a slot missing from this switch gets none, whatever
// level slotRiskLevel returns for it. The texts only describe the bands; the level that picks one
// is computed by the analyses, so a changed band rule needs its wording checked here.
std::optional<VerdictTexts> verdictTexts(Slot slot) {
    using namespace analysis;
    switch (slot) {
        case Slot::ValveNoise: {
            // Formatted with no decimals, so a limit with a fraction would appear rounded and the
            // text would no longer name the exact bound.
            const QString caution = bound(0, ValveNoiseAnalysis::kCautionLevelDb);
            const QString high = bound(0, ValveNoiseAnalysis::kHighRiskLevelDb);
            return VerdictTexts{QStringLiteral("✓ Low noise  (< ") + caution + QStringLiteral(" dB)"),
                                QStringLiteral("⚠ Moderate noise  (") + caution + QStringLiteral("–") + high +
                                    QStringLiteral(" dB)"),
                                QStringLiteral("❗ High noise  (Lp > ") + high + QStringLiteral(" dB — hearing protection)")};
        }
        case Slot::RingThermalStress:
            return VerdictTexts{QStringLiteral("✓ Combined stress OK"),
                                QStringLiteral("⚠ SF < ") + bound(1, ThermalStressAnalysis::kCautionSF) +
                                    QStringLiteral(" — combined stress marginal"),
                                QStringLiteral("❗ Combined stress exceeds flexural strength")};
        case Slot::RingSlidingWear:
            return VerdictTexts{QStringLiteral("Mild wear ✓"), QStringLiteral("Moderate wear ⚠"), QStringLiteral("Severe wear ❗")};
        case Slot::StickSlip:
            // The two risk texts rest on different conditions: the marginal one names the friction
            // ratio alone, while the high-risk one also needs a sliding speed below the Stribeck
            // velocity.
            return VerdictTexts{QStringLiteral("✓ Stable sliding"),
                                QStringLiteral("⚠ Marginal  (μ_s/μ_k ≥ ") + bound(1, StickSlipAnalysis::kCautionMuRatio) +
                                    QStringLiteral(")"),
                                QStringLiteral("❗ Stick-slip risk  (ratio ≥ ") + bound(1, StickSlipAnalysis::kHighRiskMuRatio) +
                                    QStringLiteral(" + v<v_Stribeck)")};
        case Slot::CondensateDropout: {
            // More superheat is better, so the safe limit is the upper end of the caution range
            // and the caution limit its lower end. With limits of, say, 20 and 10 K the middle
            // text would read 10–20 K.
            const QString safe = bound(0, CondensateDropoutResult::kSafeSuperheatK);
            const QString caution = bound(0, CondensateDropoutResult::kCautionSuperheatK);
            return VerdictTexts{QStringLiteral("✓ Adequate superheat  (> ") + safe + QStringLiteral(" K)"),
                                QStringLiteral("⚠ Caution  (superheat ") + caution + QStringLiteral("–") + safe +
                                    QStringLiteral(" K)"),
                                QStringLiteral("❗ Condensate risk  (superheat < ") + caution + QStringLiteral(" K)")};
        }
        case Slot::SpringCoilClash: {
            // Two decimals, because safety factors close to each other would look alike with
            // fewer. The lower bound belongs to the clash band, as its text says SF ≤, and the
            // upper one closes the marginal band.
            const QString clash = bound(2, SpringCoilClashAnalysis::kClashSF);
            const QString caution = bound(2, SpringCoilClashAnalysis::kCautionSF);
            return VerdictTexts{QStringLiteral("✓ Safe  (SF > ") + caution + QStringLiteral(")"),
                                QStringLiteral("⚠ Marginal  (SF ") + clash + QStringLiteral("–") + caution + QStringLiteral(")"),
                                QStringLiteral("❗ Coil clash risk  (SF ≤ ") + clash + QStringLiteral(")")};
        }
        case Slot::HoldOpenIndex: {
            // A higher index is better: below the first bound the valve chatters, between the two
            // it may hover, and from the second on it is held open.
            const QString holds = bound(0, SpringForceAnalysis::kHoldOpenRatio);
            const QString pinned = bound(0, SpringForceAnalysis::kPinnedOpenRatio);
            return VerdictTexts{QStringLiteral("✓ Held open  (S ≥ ") + pinned + QStringLiteral(")"),
                                QStringLiteral("⚠ Hover risk  (S ") + holds + QStringLiteral("–") + pinned + QStringLiteral(")"),
                                QStringLiteral("❗ Chatter  (S < ") + holds + QStringLiteral(")")};
        }
        // The one bounce verdict passes or fails: it has no caution band, so no caution text.
        case Slot::ValveBounce:
            return VerdictTexts{ui::localizedText(l10n::L10n::bouncesWithinAllowance), {},
                                ui::localizedText(l10n::L10n::bouncesAboveAllowance)};
        // Slots without verdict texts end here, and their builders are called without a verdict.
        default: return std::nullopt;
    }
}

//! Cards drawn narrower, with the side inset.
bool insetSlot(Slot slot) {
    // Affects layout only. Each slot that has verdict texts is listed, together with three that
    // have none: materials, discharge temperature margin and closed-period leak. A new slot is
    // drawn at full width until it is added.
    switch (slot) {
        case Slot::Materials:
        case Slot::ValveNoise:
        case Slot::RingThermalStress:
        case Slot::RingSlidingWear:
        case Slot::StickSlip:
        case Slot::DischargeTempMargin:
        case Slot::ClosedPeriodLeak:
        case Slot::CondensateDropout:
        case Slot::SpringCoilClash:
        case Slot::HoldOpenIndex:
        case Slot::ValveBounce: return true;
        default: return false;
    }
}

//! The risk level that picks the slot's card verdict (0 for slots without one).
std::int64_t slotRiskLevel(Slot slot, const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // No verdict where the catalogue withholds the figure the card judges for want of gas or motion.
    const auto judged = [&](analysis::QuantityId id, std::int64_t level) -> std::int64_t {
        // -1 matches no case in slotVerdict, so the card appears without a verdict instead of with
        // a green one for a figure that was never computed.
        return analysis::withheldForNoGas(analysis::shownQuantity(id, r, p)) ? -1 : level;
    };
    // Each judged entry pairs the level with the catalogue quantity that level rests on; if that
    // quantity is withheld for want of gas, the level is ignored. Valve noise and coil clash pass
    // their level through unconditionally, and the hold-open index has its own test on the valve
    // ends.
    switch (slot) {
        case Slot::ValveNoise: return r.valveNoise.riskLevel;
        case Slot::RingThermalStress: return judged(analysis::QuantityId::CombinedStressUtilisation, r.thermalStress.riskLevel);
        case Slot::RingSlidingWear: return judged(analysis::QuantityId::SlidingWearLife, r.wearRate.riskLevel);
        case Slot::StickSlip: return judged(analysis::QuantityId::FrictionRatio, r.stickSlip.riskLevel);
        case Slot::CondensateDropout: return judged(analysis::QuantityId::SuperheatMargin, r.condensateDropout.riskLevel);
        case Slot::SpringCoilClash: return r.springCoilClash.riskLevel;
        // The overall level, not the ends'; no verdict where the runs keep a valve end shut.
        case Slot::HoldOpenIndex: return endsOpen(r, p) == EndsOpen{} ? r.costagliola.riskLevel : -1;
        // The one bounce verdict (valve-motion runs against the element's allowance), not
        // the restitution estimate's count per closing.
        case Slot::ValveBounce:
            // A pass gives 0 and a failure 2, never 1, which matches the empty caution text of
            // this slot.
            return judged(analysis::QuantityId::BounceCount, analysis::bounceVerdict(r, p.valveSubtype).pass ? 0 : 2);
        // Harmless for the remaining slots: verdictTexts has nothing for them, so level 0 does not
        // produce a green verdict.
        default: return 0;
    }
}

}  // namespace

// Relies on the enum running from 1 without gaps up to kEngineeringSlotCount. The numbers also set
// the order of the cards on the tab, so renumbering the slots rearranges it.
std::array<Slot, kEngineeringSlotCount> allEngineeringSlots() {
    std::array<Slot, kEngineeringSlotCount> all{};
    // Index 0 holds slot 1 and the last index holds the slot whose number equals the count. A slot
    // added to the enum without raising the count would never be visited.
    for (int i = 0; i < kEngineeringSlotCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Slot>(i + 1);
    return all;
}

// Returns null for a slot that slotShown rejected, so callers have to test the result. The pointer
// refers to an element of the model's own list and holds only while the model lives and that list
// is unchanged.
const EngineeringCard* ValveEngineeringModel::card(Slot slot) const {
    for (const EngineeringCard& c : cards) {
        if (c.slot == slot) return &c;
    }
    return nullptr;
}

bool isPoppetType(model::ValveType type) { return model::isPoppetFamily(type); }

// Decides whether a card exists at all, before its body is built, so some builders can rely on the
// data tested here. The numeric tests ask for more than 0, which also hides a card whose figure is
// NaN. A slot without a case is shown.
bool slotShown(Slot slot, const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // Means no more than "not a poppet" and so also takes in reeds and feathers. It is wider than
    // isRingPlateFamily, which is why slotBody tests the valve type again before it prints the
    // bending stress.
    const bool ringOrPlate = !isPoppetType(p.valveType);
    const physics::FlowResult& f = r.flowResult;
    switch (slot) {
        // One valve end with a value is enough; the card is hidden only when neither has one. The
        // valve type is not tested, so poppets get this card too, under a title that calls it
        // informational.
        case Slot::FrenkelM: return f.frenkelMSuc > 0.0 || f.frenkelMDis > 0.0;
        case Slot::FrenkelSpringPreload: return f.frenkelSpringFSucLo > 0.0 || f.frenkelSpringFDisLo > 0.0;
        case Slot::RingStructural:
        case Slot::HertzSeatContact:
        case Slot::SeatWear:
        case Slot::RingBendingStress: return ringOrPlate;
        case Slot::Materials: return !r.materialAdvice.empty();
        case Slot::ValveNoise: return r.valveNoise.lwSucdB > 0.0;
        // Needs both the valve type and computed data, unlike the bending stress card above, which
        // appears for each non-poppet valve and explains itself with a hint when it has no
        // figures.
        case Slot::RingBendingFatigue: return ringOrPlate && r.ringBendingFatigue.hasData();
        // Where no gas passes, the card says why its stresses are withheld, whatever the wall's ΔT.
        case Slot::RingThermalStress:
            // The second condition keeps the card for a run without gas, where the stress is not
            // above 0 but the reason is worth showing. A zero stress with gas present hides it.
            return ringOrPlate && (r.thermalStress.sigmaThermalMPa > 0.0 ||
                                   analysis::withheldForNoGas(analysis::shownQuantity(analysis::QuantityId::ElementThermalStress, r, p)));
        // Both factors of the Archard product must be above 0; with either at 0 the wear would be
        // 0 and the life would have no finite value.
        case Slot::RingSlidingWear: return ringOrPlate && r.wearRate.kSlidingM2N > 0.0 && r.wearRate.fNormalN > 0.0;
        case Slot::StickSlip: return ringOrPlate && r.stickSlip.muStatic > 0.0;
        // Either the leak flow or the gap is enough, so a gap whose flow comes out as 0 still gets
        // its card.
        case Slot::ClosedPeriodLeak: return r.closedPeriodLeak.qLeakHPm3s > 0.0 || r.closedPeriodLeak.hGapMm > 0.0;
        case Slot::CondensateDropout:
            // kNoDewPointC marks an absent dew point, and a value equal to it counts as absent.
            // Both the entered dew point and the one in the result must lie above it, so clearing
            // the input hides the card even while an older result still holds a value.
            return p.gasDewPointSucC > analysis::CondensateDropoutResult::kNoDewPointC &&
                   r.condensateDropout.tDewPointC > analysis::CondensateDropoutResult::kNoDewPointC;
        // Here and in the next two cases one figure of the result, when above 0, stands for the
        // whole check having data.
        case Slot::SpringCoilClash: return r.springCoilClash.hSolidMm > 0.0;
        case Slot::HoldOpenIndex: return r.costagliola.fSpringAtLiftN > 0.0;
        case Slot::ValveBounce: return r.valveBounce.eRestitution > 0.0;
        default: return true;
    }
}

// Lubrication is named either way, while liquids and solids are added only when present. Mild
// corrosion, no lubrication and liquids give "(corrosion: Mild, NON-LUBE, liquids)" after the
// leading words.
QString materialsTitle(const model::CompressorParams& p) {
    QString title = QStringLiteral("Materials for service conditions  (corrosion: ");
    switch (p.corrosionSeverity) {
        case model::CorrosionSeverity::None: title += QStringLiteral("None"); break;
        case model::CorrosionSeverity::Mild: title += QStringLiteral("Mild"); break;
        case model::CorrosionSeverity::Severe: title += QStringLiteral("Severe"); break;
    }
    title += p.lubricated ? QStringLiteral(", lubricated") : QStringLiteral(", NON-LUBE");
    if (p.liquidsPresent) title += QStringLiteral(", liquids");
    if (p.solidsPresent) title += QStringLiteral(", solids");
    return title + QStringLiteral(")");
}

// Only the Frenkel M and materials titles depend on the parameters; the rest are fixed by the
// slot. Some are looked up in the interface language and others are literal text.
QString slotTitle(Slot slot, const model::CompressorParams& p) {
    using l10n::L10n;
    switch (slot) {
        case Slot::EquivalentArea: return ui::localizedText(L10n::equivalentArea);
        case Slot::VelocityCriterion: return ui::localizedText(L10n::velocityCriterion);
        // The same figure is shown for either valve family, but the criterion was made for ring
        // valves, so the title tells the reader of a poppet valve not to judge by it.
        case Slot::FrenkelM:
            return isPoppetType(p.valveType) ? QStringLiteral("Frenkel M  (ring-valve criterion — informational only for poppet)")
                                             : QStringLiteral("Frenkel M  (valve sizing criterion, Table VII.7)");
        case Slot::FrenkelSpringPreload: return QStringLiteral("Frenkel spring preload  (eq. VII.50')");
        case Slot::RingStructural:
            return ui::localizedText(l10n::L10n::ringStructuralCheck) + QStringLiteral("  ") +
                   ui::localizedText(l10n::L10n::atValveFlowDeltaP) + QStringLiteral("  ") +
                   ui::localizedText(l10n::L10n::roarkCase1a);
        case Slot::HertzSeatContact: return QStringLiteral("Hertz seat contact  (cylinder-on-flat)  +  S-N fatigue life");
        case Slot::SpringFatigue: return QStringLiteral("Spring fatigue  (Wahl correction  +  Modified Goodman)");
        case Slot::SeatWear: return QStringLiteral("Seat wear  (Engel impact-energy model  +  Archard)");
        case Slot::Materials: return materialsTitle(p);
        case Slot::ValveNoise: return QStringLiteral("Valve impact noise  (structure-borne Lw  •  Cremer & Heckl model)");
        case Slot::RingBendingStress:
            return ui::localizedText(l10n::L10n::ringPlateBendingTitle) + QStringLiteral("  ") +
                   ui::localizedText(l10n::L10n::atStageDeltaP) + QStringLiteral("  (") +
                   ui::localizedText(l10n::L10n::roarkClampedStatic) + QStringLiteral(")");
        case Slot::RingBendingFatigue:
            return QStringLiteral("Ring/plate bending fatigue  (Basquin S-N,  R = 0  cycle,  Goodman)");
        case Slot::RingThermalStress:
            return QStringLiteral("Ring/plate thermal stress  (Woschni ΔT  +  Roark bending,  biaxial)");
        case Slot::RingSlidingWear:
            return QStringLiteral("Ring sliding wear  (Archard model  •  k_s × F_n × sliding distance)");
        case Slot::StickSlip: return QStringLiteral("Ring friction / stick-slip stability  (Stribeck model)");
        case Slot::SpringForceMargin: return QStringLiteral("Spring force margin  (static force balance at valve opening)");
        case Slot::DischargeTempMargin:
            return QStringLiteral("Discharge temperature margin  (ring/plate material service limit)");
        case Slot::ClosedPeriodLeak:
            return ui::localizedText(l10n::L10n::closedPeriodLeakTitle);
        case Slot::CondensateDropout: return QStringLiteral("Condensate dropout  (Clausius-Clapeyron  •  superheat margin)");
        case Slot::SpringCoilClash: return QStringLiteral("Spring coil clash  (solid-height check  •  h_working vs h_solid)");
        case Slot::HoldOpenIndex:
            return QStringLiteral("Costagliola hold-open index  (S = F_flow / F_spring,  1950 J. Appl. Mech.)");
        case Slot::ValveBounce: return QStringLiteral("Valve bounce  (impact rebound analysis  •  Ritter & Baehr model)");
        case Slot::ValvePowerLoss: return ui::localizedText(L10n::valvePowerLoss);
        case Slot::RingGeometrySource: return ui::localizedText(L10n::parameter);
    }
    // Reached only for a value that no case names, and gives an empty title. The switch has no
    // default label, so compilers can warn when a new slot is left out.
    return {};
}

// Maps the level to text and colour: 0 green, 1 orange, 2 red. For a slot with texts, other
// levels, such as the -1 of a withheld figure, give no verdict; slots without texts give none at
// any level.
std::optional<CardVerdict> slotVerdict(Slot slot, std::int64_t riskLevel) {
    const std::optional<VerdictTexts> texts = verdictTexts(slot);
    if (!texts) return std::nullopt;
    switch (riskLevel) {
        case 0: return CardVerdict{texts->good, ColorRole::Green};
        case 1:
            // A check that only passes or fails has no text for level 1, and an orange verdict
            // without words would tell the reader nothing.
            if (texts->marginal.isEmpty()) return std::nullopt;
            return CardVerdict{texts->marginal, ColorRole::Orange};
        case 2: return CardVerdict{texts->bad, ColorRole::Red};
        default: return std::nullopt;
    }
}

// Expects the parameters the analysis ran with, because the builders print inputs next to results;
// other parameters would put figures side by side that do not belong together.
CardBody slotBody(Slot slot, const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    // Worked out for every slot before the switch, though only some builders take it. Slots
    // without verdict texts simply carry an empty optional.
    const std::optional<CardVerdict> verdict = slotVerdict(slot, slotRiskLevel(slot, r, p));
    switch (slot) {
        case Slot::EquivalentArea: return equivalentAreaCard(r, p);
        case Slot::VelocityCriterion: return velocityCriterionCard(r, p);
        case Slot::FrenkelM: return frenkelMCard(r, p);
        case Slot::FrenkelSpringPreload: return frenkelSpringPreloadCard(r, p);
        // The stress-wave bound of the impact the verdicts judge: seat or guard, either valve.
        case Slot::RingStructural: return ringStructuralCard(r, analysis::impactVerdict(r, p).worstMs, p);
        case Slot::HertzSeatContact: return hertzSeatContactCard(r, p);
        case Slot::SpringFatigue: return springFatigueCard(r, p);
        case Slot::SeatWear: return seatWearCard(r, p);
        case Slot::Materials: {
            // The discharge temperature comes from the catalogue, so a withheld one arrives with
            // its reason. Its address is passed on below, and as a local it is valid only for the
            // duration of that call.
            const analysis::ShownQuantity tDis = analysis::shownQuantity(analysis::QuantityId::DischargeTemperature, r, p);
            return materialsCard(r.materialAdvice, r.housingAdvice, p.corrosiveNotes, &tDis);
        }
        case Slot::ValveNoise: return valveNoiseCard(r, p, verdict);
        case Slot::RingBendingStress:
            // The engine bends rings and plates only; reeds and feathers keep their inputs.
            if (!model::isRingPlateFamily(p.valveType))
                return hintBody(ui::localizedText(l10n::L10n::ringBendingStress) + QStringLiteral(": ") + notEvaluatedForType() + QStringLiteral("."));
            // Reached only for the ring and plate family; other types that slotShown let through
            // have already been given the hint that the stress is not evaluated for them.
            return ringBendingStressCard(r, p);
        case Slot::RingBendingFatigue: return ringBendingFatigueCard(r, p);
        case Slot::RingThermalStress: return ringThermalStressCard(r, p, verdict);
        case Slot::RingSlidingWear: return ringSlidingWearCard(r, p, verdict);
        case Slot::StickSlip: return stickSlipCard(r, p, verdict);
        case Slot::SpringForceMargin: return springForceMarginCard(r, p);
        case Slot::DischargeTempMargin: return dischargeTempMarginCard(r, p);
        case Slot::ClosedPeriodLeak: return closedPeriodLeakCard(r, p);
        case Slot::CondensateDropout: return condensateDropoutCard(r, p, verdict);
        case Slot::SpringCoilClash: return springCoilClashCard(r, p, verdict);
        case Slot::HoldOpenIndex: return holdOpenIndexCard(r, p, verdict);
        case Slot::ValveBounce: return valveBounceCard(r, p, verdict);
        case Slot::ValvePowerLoss: return valvePowerLossCard(r, p);
        case Slot::RingGeometrySource: return ringGeometrySourceCard(r, p);
    }
    // As in slotTitle, only a value outside the named slots gets here, and it yields an empty
    // body.
    return {};
}

namespace {

//! The body with each unit it gives a figure in, in the interface language; the words of its texts as written.
CardBody withUnitsLocalized(CardBody body) {
    // Works on its own copy of the body, so the builders can write their units in one fixed form
    // and leave the language to this step. The hint is handled apart from the items because a body
    // may hold one instead of rows.
    if (body.hint) body.hint = ui::withScreenUnits(*body.hint);
    // Each item is one of several kinds. Rows, lines and footnotes have their texts converted; an
    // item of another kind passes through unchanged. A new kind with text in it needs a branch
    // here, or its units stay unconverted.
    for (CardItem& item : body.items)
        if (auto* row = std::get_if<CardRow>(&item)) {
            row->label = ui::withScreenUnits(row->label);
            row->value = ui::withScreenUnits(row->value);
            // The unit column has its own conversion, while labels and values are running text in
            // which units have to be found among other words.
            row->unit = ui::unitCellText(row->unit);
        } else if (auto* line = std::get_if<CardLine>(&item)) {
            line->text.text = ui::withScreenUnits(line->text.text);
        } else if (auto* footnote = std::get_if<CardFootnote>(&item)) {
            footnote->note.text = ui::withScreenUnits(footnote->note.text);
            // A footnote's verdict is kept as separate pieces of text, and bounds such as dB or K
            // occur in them, so each piece is converted as well as the note.
            for (CardText& verdict : footnote->verdict) verdict.text = ui::withScreenUnits(verdict.text);
        }
    return body;
}

}  // namespace

// Entry point that ties the steps together. Inputs edited since the run can differ from those
// analysed, so the bodies get the parameters returned by analysedInputs, while slotShown and
// slotTitle see the current ones.
ValveEngineeringModel valveEngineeringTab(const analysis::AnalysisResult& r, const model::CompressorParams& p) {
    ValveEngineeringModel tab;
    tab.referenceNote = ui::localizedText(l10n::L10n::plastininNote);
    // The cards print the inputs the engine computed with.
    const model::CompressorParams used = analysis::analysedInputs(p, r);
    for (const Slot slot : allEngineeringSlots()) {
        // A skipped slot leaves no empty card behind, and looking it up later through card() gives
        // null.
        if (!slotShown(slot, r, p)) continue;
        // Units are converted here, once per card and after the body is complete, so no builder
        // needs to call the conversion for its whole card. The title is not part of that step.
        tab.cards.push_back({slot, slotTitle(slot, p), insetSlot(slot), withUnitsLocalized(slotBody(slot, r, used))});
    }
    return tab;
}

}  // namespace hlm::app::results
