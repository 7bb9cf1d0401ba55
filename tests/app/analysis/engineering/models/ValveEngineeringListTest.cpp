// The Valve Engineering tab's card list as plain data: which cards a result and
// a stage show, their titles and verdicts, the ratio colour and the θ note.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/analysis/engineering/EngineeringCardModel.h"
#include "app/analysis/engineering/EngineeringServiceModel.h"
#include "app/analysis/engineering/EngineeringSourceModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisResult.h"
#include "core/l10n/L10n.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using charts::ColorRole;
using Slot = EngineeringSlot;
using test::LanguageScope;
using hlm::test::kNaN;

//! A result in which every conditional card has its key value above 0.
analysis::AnalysisResult everyCardResult() {
    // Fields not set here keep the record's own defaults. The tests below copy this result and
    // then knock out one key value at a time, so a new conditional card needs its key value added
    // here to be covered.
    analysis::AnalysisResult r;
    // Only the suction M is set. The discharge M stays at its default, so zeroing this one field
    // is enough to hide the Frenkel M card.
    r.flowResult.frenkelMSuc = 0.15;
    r.flowResult.frenkelMLimit = 0.2;
    r.flowResult.frenkelKcorr = 1.0;
    r.flowResult.frenkelSpringFSucLo = 100.0;
    // Four default entries are enough, since the Materials card hangs on the list not being empty;
    // the case that clears it expects the card to go.
    r.materialAdvice.resize(4);
    r.valveNoise.lwSucdB = 90.0;
    r.ringBendingFatigue.lifetimeHours = 1e5;
    r.thermalStress.sigmaThermalMPa = 10.0;
    // Sliding wear needs both this rate and the normal force on the next line; with either at 0
    // the card is hidden.
    r.wearRate.kSlidingM2N = 2e-14;
    r.wearRate.fNormalN = 40.0;
    r.stickSlip.muStatic = 0.4;
    r.closedPeriodLeak.hGapMm = 0.01;
    r.condensateDropout.tDewPointC = -20.0;
    r.springCoilClash.hSolidMm = 6.0;
    r.costagliola.fSpringAtLiftN = 50.0;
    r.costagliola.aSeatM2 = 1e-3;
    r.valveBounce.eRestitution = 0.6;
    return r;
}

// Gives the stage the same dew point, −20 °C, as the result's condensate record, so the condensate
// card shows for the stage as well as for the result.
model::CompressorParams stageOfType(model::ValveType type) {
    model::CompressorParams p;
    p.valveType = type;
    p.gasDewPointSucC = -20.0;
    return p;
}

// Reduces a card list to its slot numbers, so tests can compare it with plain number lists. A set
// drops order and repeats, so these comparisons check which cards are present, not their sequence.
std::set<int> shownSlots(const ValveEngineeringModel& m) {
    std::set<int> shown;
    for (const EngineeringCard& c : m.cards) shown.insert(static_cast<int>(c.slot));
    return shown;
}

TEST(RatioColor, BandsEndAtTheirUpperBoundAndNaNIsRed) {
    struct Case {
        double value, limit;
        ColorRole expected;
    };
    // With a limit of 1.0 the value is the ratio itself: up to 0.75 is green, up to 1.0 yellow, up
    // to 1.25 orange, and 1.2501 is already red. A value of zero or below, or a limit of zero,
    // gives the neutral Secondary colour. NaN compares false with every bound, so it has one case
    // as the value and one as the limit, both red.
    const std::vector<Case> cases = {
        {0.75, 1.0, ColorRole::Green},  {0.7501, 1.0, ColorRole::Yellow}, {1.0, 1.0, ColorRole::Yellow},
        {1.25, 1.0, ColorRole::Orange}, {1.2501, 1.0, ColorRole::Red},    {0.0, 1.0, ColorRole::Secondary},
        {-1.0, 1.0, ColorRole::Secondary}, {1.0, 0.0, ColorRole::Secondary}, {kNaN, 1.0, ColorRole::Red},
        {1.0, kNaN, ColorRole::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.limit);
        EXPECT_EQ(ratioColor(c.value, c.limit), c.expected);
    }
}

TEST(ValveEngineeringList, PoppetTypesHideTheRingAndPlateCards) {
    // Slots are numbered from 1 without gaps up to kEngineeringSlotCount. When that count grows,
    // the test demands the new slot too, and it fails for a conditional card until everyCardResult
    // gives it a key value.
    const std::set<int> everySlot = [] {
        std::set<int> all;
        for (int i = 1; i <= kEngineeringSlotCount; ++i) all.insert(i);
        return all;
    }();
    // Slots that appear for ring, plate and other non-poppet types but not for poppets. The poppet
    // expectation is built as the complement, so a slot left out of this list is expected on every
    // valve type.
    const std::set<int> ringPlateOnly = {5, 6, 8, 11, 12, 13, 14, 15};
    std::set<int> poppetSlots;
    for (int slot : everySlot) {
        if (!ringPlateOnly.count(slot)) poppetSlots.insert(slot);
    }
    const analysis::AnalysisResult r = everyCardResult();
    // Walks the whole list of valve types, so a type added there is tested at once and counts as
    // non-poppet unless the line below names it.
    for (const model::ValveType type : model::kAllValveTypes) {
        SCOPED_TRACE(std::string(model::rawValue(type)));
        // The expectation is spelled out here rather than taken from isPoppetType, so that the
        // function is checked against something independent. A mushroom disc is treated as a
        // poppet.
        const bool poppet = type == model::ValveType::Poppet || type == model::ValveType::MushroomDisc;
        EXPECT_EQ(isPoppetType(type), poppet);
        const ValveEngineeringModel m = valveEngineeringTab(r, stageOfType(type));
        // Set equality fails on a missing card and on an extra one alike.
        EXPECT_EQ(shownSlots(m), poppet ? poppetSlots : everySlot);
    }
    // The poppet's Frenkel M card is informational, with its own title and note.
    const ValveEngineeringModel poppet = valveEngineeringTab(r, stageOfType(model::ValveType::Poppet));
    // card() returns null for a slot that is not in the list, so this dereference relies on
    // Frenkel M staying visible for a poppet.
    EXPECT_EQ(poppet.card(Slot::FrenkelM)->title,
              "Frenkel M  (ring-valve criterion — informational only for poppet)");
    // The first body item tells the two forms apart: a plain text line for the poppet, a pair of
    // gauges for the reed valve below.
    EXPECT_TRUE(std::holds_alternative<CardLine>(poppet.card(Slot::FrenkelM)->body.items.front()));
    const ValveEngineeringModel reed = valveEngineeringTab(r, stageOfType(model::ValveType::Reed));
    EXPECT_EQ(reed.card(Slot::FrenkelM)->title, "Frenkel M  (valve sizing criterion, Table VII.7)");
    EXPECT_TRUE(std::holds_alternative<CardGaugePair>(reed.card(Slot::FrenkelM)->body.items.front()));
}

TEST(ValveEngineeringList, ConditionalCardsFollowTheirKeyValues) {
    struct Case {
        std::string name;
        Slot slot;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each works only on the result and stage passed to it.
        void (*change)(analysis::AnalysisResult&, model::CompressorParams&);
        bool shown;
    };
    using R = analysis::AnalysisResult;
    using P = model::CompressorParams;
    // Each case starts from a state in which the card shows, so one change decides the outcome.
    // Preload looks at the low value: 0 hides the card even with a high value of 200. A leak card
    // needs either gap or flow, not both. The static failure case replaces the whole fatigue
    // record, so its lifetime falls back to the default and failsStatically alone keeps the card.
    // The dew point limit is strict: −899.9 shows, −900 does not.
    const std::vector<Case> cases = {
        {"Frenkel M of the discharge only", Slot::FrenkelM,
         [](R& r, P&) { r.flowResult.frenkelMSuc = 0.0; r.flowResult.frenkelMDis = 0.1; }, true},
        {"Frenkel M of neither end", Slot::FrenkelM, [](R& r, P&) { r.flowResult.frenkelMSuc = 0.0; }, false},
        {"suction preload only", Slot::FrenkelSpringPreload, [](R&, P&) {}, true},
        {"no preload at κ = 0.05", Slot::FrenkelSpringPreload,
         [](R& r, P&) { r.flowResult.frenkelSpringFSucLo = 0.0; r.flowResult.frenkelSpringFSucHi = 200.0; }, false},
        {"no material advice", Slot::Materials, [](R& r, P&) { r.materialAdvice.clear(); }, false},
        {"no suction sound power", Slot::ValveNoise, [](R& r, P&) { r.valveNoise.lwSucdB = kNaN; }, false},
        {"no bending fatigue life", Slot::RingBendingFatigue, [](R& r, P&) { r.ringBendingFatigue.lifetimeHours = 0.0; },
         false},
        {"no life because the element fails statically", Slot::RingBendingFatigue,
         [](R& r, P&) { r.ringBendingFatigue = {.sigmaBendMPa = 334.0, .sigmaUTSMPa = 70.0, .failsStatically = true}; },
         true},
        {"sliding wear without wear rate", Slot::RingSlidingWear, [](R& r, P&) { r.wearRate.kSlidingM2N = 0.0; }, false},
        {"sliding wear without normal force", Slot::RingSlidingWear, [](R& r, P&) { r.wearRate.fNormalN = 0.0; }, false},
        {"leak flow without gap", Slot::ClosedPeriodLeak,
         [](R& r, P&) { r.closedPeriodLeak.hGapMm = 0.0; r.closedPeriodLeak.qLeakHPm3s = 1e-7; }, true},
        {"neither leak flow nor gap", Slot::ClosedPeriodLeak, [](R& r, P&) { r.closedPeriodLeak.hGapMm = 0.0; }, false},
        {"dew point −899.9", Slot::CondensateDropout,
         [](R& r, P& p) { r.condensateDropout.tDewPointC = p.gasDewPointSucC = -899.9; }, true},
        {"dew point −900", Slot::CondensateDropout,
         [](R& r, P& p) { r.condensateDropout.tDewPointC = p.gasDewPointSucC = -900.0; }, false},
        // No dew point entered: the analysis leaves a record of zeros, which must
        // not show as "Adequate superheat" in green.
        {"no dew point entered", Slot::CondensateDropout,
         [](R& r, P& p) { r.condensateDropout = {}; p.gasDewPointSucC = -999.0; }, false},
        {"no solid height", Slot::SpringCoilClash, [](R& r, P&) { r.springCoilClash.hSolidMm = 0.0; }, false},
        {"no spring force at lift", Slot::HoldOpenIndex, [](R& r, P&) { r.costagliola.fSpringAtLiftN = 0.0; }, false},
        {"no restitution", Slot::ValveBounce, [](R& r, P&) { r.valveBounce.eRestitution = 0.0; }, false},
        {"always shown on an empty result", Slot::SpringForceMargin, [](R& r, P&) { r = {}; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Result and stage are rebuilt for each case, so one case's change cannot carry over into
        // the next.
        analysis::AnalysisResult r = everyCardResult();
        // A flat ring is not a poppet type, so no card in the table is hidden by valve type and
        // only the key values matter.
        model::CompressorParams p = stageOfType(model::ValveType::FlatRing);
        c.change(r, p);
        // The predicate and the finished list are checked side by side, so the list cannot apply a
        // condition of its own that differs from slotShown.
        EXPECT_EQ(slotShown(c.slot, r, p), c.shown);
        EXPECT_EQ(valveEngineeringTab(r, p).card(c.slot) != nullptr, c.shown);
    }
    // An empty result still shows the seven unconditional cards and the ring/plate cards without conditions.
    model::CompressorParams plain;
    plain.valveType = model::ValveType::FlatRing;
    const ValveEngineeringModel empty = valveEngineeringTab({}, plain);
    // Of the ring and plate slots, 5, 6, 8 and 11 remain, while 12 to 15 drop out for want of a
    // key value. The other seven, 1, 2, 7, 16, 17, 23 and 24, are the unconditional ones.
    EXPECT_EQ(shownSlots(empty), (std::set<int>{1, 2, 5, 6, 7, 8, 11, 16, 17, 23, 24}));
}

TEST(ValveEngineeringList, MaterialsTitleNamesTheServiceConditions) {
    struct Case {
        model::CorrosionSeverity corrosion;
        bool lubricated, liquids, solids;
        QString title;
    };
    // Corrosion and lubrication are named in each title, with NON-LUBE standing for an
    // unlubricated stage. Liquids and solids are appended only when present, in that order, so the
    // first case ends in "NON-LUBE, liquids".
    const std::vector<Case> cases = {
        {model::CorrosionSeverity::Mild, false, true, false,
         "Materials for service conditions  (corrosion: Mild, NON-LUBE, liquids)"},
        {model::CorrosionSeverity::Severe, true, false, false,
         "Materials for service conditions  (corrosion: Severe, lubricated)"},
        {model::CorrosionSeverity::None, true, true, true,
         "Materials for service conditions  (corrosion: None, lubricated, liquids, solids)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        model::CompressorParams p;
        p.corrosionSeverity = c.corrosion;
        p.lubricated = c.lubricated;
        p.liquidsPresent = c.liquids;
        p.solidsPresent = c.solids;
        // The title depends on the stage alone, so no analysis result is needed here.
        EXPECT_EQ(slotTitle(Slot::Materials, p), c.title);
    }
}

TEST(ValveEngineeringList, OnlyTheHeaderFourTitlesAndOneNoteFollowTheLanguage) {
    const analysis::AnalysisResult r = everyCardResult();
    const model::CompressorParams p = stageOfType(model::ValveType::FlatRing);
    // Must be in force before the reference list is built. The list holds finished strings, so it
    // stays English while the loop below switches language.
    LanguageScope english(l10n::AppLanguage::En);
    const ValveEngineeringModel en = valveEngineeringTab(r, p);
    EXPECT_EQ(en.card(Slot::EquivalentArea)->title, "Equivalent area  Φ = α_ш × f_ш  (eq. 6.10)");
    EXPECT_EQ(en.card(Slot::RingGeometrySource)->title, "Parameter");
    // Slots whose whole title comes from a localisation key. A card missing from this map must
    // keep its English title in every language, except the two ring stress cards handled
    // separately in the loop.
    const std::map<Slot, l10n::L10n> translated = {{Slot::EquivalentArea, l10n::L10n::equivalentArea},
                                                   {Slot::VelocityCriterion, l10n::L10n::velocityCriterion},
                                                   {Slot::ValvePowerLoss, l10n::L10n::valvePowerLoss},
                                                   {Slot::RingGeometrySource, l10n::L10n::parameter},
                                                   {Slot::ClosedPeriodLeak, l10n::L10n::closedPeriodLeakTitle}};
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        // Has to come before the tab is built and stay alive through the checks, because the
        // expected titles are also looked up in the current language.
        LanguageScope other(language);
        const ValveEngineeringModel m = valveEngineeringTab(r, p);
        EXPECT_NE(m.referenceNote, en.referenceNote);
        // The loop indexes both lists with the same i, so a difference in length has to stop the
        // test here. It also relies on the cards having the same order in each language.
        ASSERT_EQ(m.cards.size(), en.cards.size());
        for (std::size_t i = 0; i < m.cards.size(); ++i) {
            SCOPED_TRACE(en.cards[i].title.toStdString());
            const auto key = translated.find(m.cards[i].slot);
            // These titles mix translated words with a fixed source reference, so they can match
            // neither the English title nor a single key. The checks ask for a change of wording
            // and an intact "(Roark", then skip the exact comparison.
            if (m.cards[i].slot == Slot::RingStructural || m.cards[i].slot == Slot::RingBendingStress) {
                // Our words and the note of the drop the stress is worked at follow the language; the source stays.
                EXPECT_NE(m.cards[i].title, en.cards[i].title);
                EXPECT_TRUE(m.cards[i].title.contains(QStringLiteral("(Roark")));
                continue;
            }
            EXPECT_EQ(m.cards[i].title, key == translated.end() ? en.cards[i].title
                                                                 : QString::fromUtf8(l10n::localized(key->second)));
        }
        // The stick-slip card's texts stay English, their units in the language's symbols, except the word
        // that places the sliding speed against the Stribeck threshold; the "per valve" label follows the language.
        const std::vector<CardRow> stickSlip = m.card(Slot::StickSlip)->body.rows();
        const std::vector<CardRow> stickSlipEn = en.card(Slot::StickSlip)->body.rows();
        // Guards the row by row comparison below, which reads both lists at the same index.
        ASSERT_EQ(stickSlip.size(), stickSlipEn.size());
        for (std::size_t i = 0; i < stickSlip.size(); ++i) {
            EXPECT_EQ(stickSlip[i].label, stickSlipEn[i].label);
            // The row that sets the sliding speed against the threshold is recognised by " vs "
            // with two spaces on each side; changing that spacing in the card would send the row
            // to the equality check.
            if (stickSlipEn[i].value.contains(QStringLiteral("  vs  ")))
                EXPECT_NE(stickSlip[i].value, stickSlipEn[i].value);
            else
                EXPECT_EQ(stickSlip[i].value, stickSlipEn[i].value);
            // The expected unit is the English one passed through unitText under the current
            // language, so symbols may change while the quantity stays the same.
            EXPECT_EQ(stickSlip[i].unit, ui::unitText(stickSlipEn[i].unit));
        }
        EXPECT_NE(m.card(Slot::EquivalentArea)->body.rows()[1].label, en.card(Slot::EquivalentArea)->body.rows()[1].label);
    }
}

TEST(ValveEngineeringList, VerdictsFollowTheRiskLevel) {
    struct Case {
        Slot slot;
        std::array<const char*, 3> texts;
    };
    // The texts are indexed by risk level: 0 passes, 1 is caution, 2 is high risk. A null entry
    // means that the slot has no verdict at that level.
    const std::vector<Case> cases = {
        {Slot::ValveNoise,
         {"✓ Low noise  (< 70 dB)", "⚠ Moderate noise  (70–85 dB)", "❗ High noise  (Lp > 85 dB — hearing protection)"}},
        {Slot::RingThermalStress,
         {"✓ Combined stress OK", "⚠ SF < 1.5 — combined stress marginal", "❗ Combined stress exceeds flexural strength"}},
        {Slot::RingSlidingWear, {"Mild wear ✓", "Moderate wear ⚠", "Severe wear ❗"}},
        {Slot::StickSlip,
         {"✓ Stable sliding", "⚠ Marginal  (μ_s/μ_k ≥ 1.3)", "❗ Stick-slip risk  (ratio ≥ 1.5 + v<v_Stribeck)"}},
        {Slot::CondensateDropout,
         {"✓ Adequate superheat  (> 30 K)", "⚠ Caution  (superheat 10–30 K)", "❗ Condensate risk  (superheat < 10 K)"}},
        {Slot::SpringCoilClash,
         {"✓ Safe  (SF > 1.20)", "⚠ Marginal  (SF 1.05–1.20)", "❗ Coil clash risk  (SF ≤ 1.05)"}},
        {Slot::HoldOpenIndex, {"✓ Held open  (S ≥ 2)", "⚠ Hover risk  (S 1–2)", "❗ Chatter  (S < 1)"}},
        // The bounce verdict passes or fails: no caution level, no caution text.
        {Slot::ValveBounce,
         {"✓ Bounces per revolution within the element's allowance", nullptr,
          "❗ Bounces per revolution above the element's allowance"}},
    };
    // Shared by all slots in the table and indexed by the same level. Caution is orange here,
    // whereas ratioColor also has a yellow band.
    const std::array<ColorRole, 3> colors = {ColorRole::Green, ColorRole::Orange, ColorRole::Red};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        for (int level = 0; level < 3; ++level) {
            const std::optional<CardVerdict> v = slotVerdict(c.slot, level);
            if (c.texts[static_cast<std::size_t>(level)] == nullptr) {
                EXPECT_FALSE(v.has_value());
                continue;
            }
            // Stops the test before the optional is dereferenced if a verdict is absent.
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(v->text, QString::fromUtf8(c.texts[static_cast<std::size_t>(level)]));
            EXPECT_EQ(v->color, colors[static_cast<std::size_t>(level)]);
        }
        // Levels outside 0 to 2 give no verdict rather than the nearest one, above as well as
        // below the range.
        EXPECT_FALSE(slotVerdict(c.slot, 3).has_value());
        EXPECT_FALSE(slotVerdict(c.slot, -1).has_value());
    }
    // A slot without verdict texts gives none even at a valid level.
    EXPECT_FALSE(slotVerdict(Slot::SpringFatigue, 0).has_value());

    // The list hands each verdict card the verdict of its record's level, the
    // hold-open card the overall level rather than either end's, the bounce card
    // the stage's bounce verdict (two bounces on a plate), not the estimate's level.
    analysis::AnalysisResult r = everyCardResult();
    // Overall level 1 and suction level 2 differ on purpose: taking the suction level would give
    // the chatter text instead of the hover text expected below.
    r.costagliola.riskLevel = 1;
    r.costagliola.riskLevelSuc = 2;
    // Level 0 alone would give a green verdict. With two bounces on a plate the card must turn
    // red, which shows that the verdict follows the bounce count and not this level.
    r.valveBounce.riskLevel = 0;
    r.dischargeOdeResult.bounceCount = 2;
    const ValveEngineeringModel m = valveEngineeringTab(r, stageOfType(model::ValveType::Plate));
    EXPECT_EQ(m.card(Slot::HoldOpenIndex)->body.footnote()->verdict.at(0).text, "⚠ Hover risk  (S 1–2)");
    EXPECT_EQ(m.card(Slot::ValveBounce)->body.footnote()->verdict.at(0).color, ColorRole::Red);
}

TEST(ValveEngineeringList, InsetCardsAreTheElevenNamed) {
    // A flat ring with every key value set brings up all slots, so an inset card cannot be missed
    // because it is hidden.
    const ValveEngineeringModel m = valveEngineeringTab(everyCardResult(), stageOfType(model::ValveType::FlatRing));
    std::set<int> inset;
    for (const EngineeringCard& c : m.cards) {
        if (c.inset) inset.insert(static_cast<int>(c.slot));
    }
    // Inset is separate from being conditional: slot 17 is inset although it also shows on an
    // empty result.
    EXPECT_EQ(inset, (std::set<int>{9, 10, 13, 14, 15, 17, 18, 19, 20, 21, 22}));
}

TEST(ThetaSourceText, DefaultUpToOneHundredthAndNotANumberCountsAsEntered) {
    struct Case {
        double theta, springTheta;
        QString text;
    };
    // The first number is the one printed, with two decimals or a dash for NaN; the second only
    // picks the wording. An entry of 0.01 still counts as default and 0.011 as the user's. A bare
    // "greater than 0.01" test is false for NaN and would call it default, so that case is pinned
    // as user.
    const std::vector<Case> cases = {
        {0.2, 0.0, "θ=0.20 (default, eq.6.46)"},  {0.2, 0.01, "θ=0.20 (default, eq.6.46)"},
        {0.2, 0.011, "θ=0.20 (user)"},             {0.2, 0.02, "θ=0.20 (user)"},
        {0.2, kNaN, "θ=0.20 (user)"},               {kNaN, 0.0, "θ=— (default, eq.6.46)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(thetaSourceText(c.theta, c.springTheta), c.text);
    }
}

TEST(ClosedLeakColors, PenaltyAboveHalfAPointIsOrange) {
    EXPECT_EQ(leakPenaltyColor({.value = 0.5, .risk = analysis::Risk::Pass}), ColorRole::Green);
    EXPECT_EQ(leakPenaltyColor({.value = 0.6, .risk = analysis::Risk::Caution}), ColorRole::Orange);
    // An empty penalty gets the neutral colour, so a value that was never worked out does not look
    // like a green pass.
    EXPECT_EQ(leakPenaltyColor({}), ColorRole::Secondary);
}

}  // namespace
}  // namespace hlm::app::results
