// The service-condition and closing cards of the Valve Engineering tab as plain
// data: materials, impact noise, discharge temperature margin, closed-period
// leakage, condensate dropout, valve power loss and ring geometry source.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/analysis/engineering/EngineeringServiceModel.h"
#include "core/analysis/AnalysisResult.h"
#include "app/analysis/engineering/EngineeringSourceModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/util/Units.h"
#include "support/LanguageScope.h"
#include "support/Fixtures.h"
#include "CardInputs.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {


//! The result a discharge-temperature card reads: the margin record and the temperatures it was worked from.
analysis::AnalysisResult marginResult(const analysis::DischargeTempMarginResult& margin) {
    // The record holds °C while the result's own temperatures are in kelvin, so both are converted
    // back: 195 °C becomes 468.15 K. The record and these two fields have to describe the same
    // run.
    analysis::AnalysisResult result;
    result.dischargeTempMargin = margin;
    result.tDis = util::celsiusToKelvin(margin.tDisPolytropicC);
    result.tDisCorrected = util::celsiusToKelvin(margin.tDisCorrectedC);
    return result;
}

model::CompressorParams polytropicPath() {
    model::CompressorParams p;
    // An entered exponent of 1.3 is what moves the first tile's label from "T_dis  (isentropic)"
    // to "T_dis  (polytropic)"; a default stage gives the isentropic one.
    p.polytropicN = 1.3;
    return p;
}

using charts::ColorRole;
using model::RingMaterial;
using MaterialResult = analysis::MaterialSuitabilityEngine::Result;
using hlm::test::kNaN;

// ---- Materials ------------------------------------------------------------------------

TEST(MaterialsCard, RankedRowsWithScoresWarningsAndExclusions) {
    // The advice is given in rank order and the card numbers the rows by position. The four
    // entries cover no warnings, more warnings than are shown, a single warning, and an exclusion
    // with its reason.
    std::vector<MaterialResult> advice = {
        {RingMaterial::PeekCF, 92.3, {}, false, std::nullopt},
        {RingMaterial::Peek, 71.6, {"<b>wet</b> gas", "creep above 200 °C", "third warning"}, false, std::nullopt},
        {RingMaterial::Steel, 55.0, {"seat wear"}, false, std::nullopt},
        {RingMaterial::Nylon, 0.0, {}, true, std::string("absorbs water")},
    };
    CardBody body = materialsCard(advice, std::nullopt, "H2S");
    std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "1. PEEK-CF   ← recommended element");
    // Scores are rounded to the nearest whole number: 92.3 reads 92, and the 71.6 of the next row
    // reads 72.
    EXPECT_EQ(rows[0].value, "92 / 100");
    EXPECT_TRUE(rows[0].unit.isEmpty());
    EXPECT_EQ(rows[0].mark, RowMark::Pass);
    EXPECT_EQ(rows[1].label, "2. PEEK");
    EXPECT_EQ(rows[1].value, "72 / 100");
    EXPECT_EQ(rows[1].unit, "<b>wet</b> gas · creep above 200 °C");  // two warnings, kept verbatim
    EXPECT_EQ(rows[1].mark, RowMark::None);
    EXPECT_EQ(rows[3].label, "4. Nylon/PA");
    // An exclusion takes the place of the score, and its reason takes the place of the warnings in
    // the unit column.
    EXPECT_EQ(rows[3].value, "EXCLUDED");
    EXPECT_EQ(rows[3].unit, "absorbs water");
    EXPECT_EQ(rows[3].mark, RowMark::Fail);
    // No housing advice: the divider under the last material, then the notes.
    ASSERT_EQ(body.items.size(), 9u);
    // Four rows, each followed by its divider, fill items 0 to 7, so the notes line is the ninth
    // item.
    EXPECT_TRUE(std::holds_alternative<CardDivider>(body.items[7]));
    const auto& notes = std::get<CardLine>(body.items[8]);
    EXPECT_EQ(notes.text.text, "Corrosive compounds (datasheet): H2S");
    EXPECT_EQ(notes.text.color, ColorRole::Orange);

    // The recommendation never goes to an excluded material.
    advice[0].isExcluded = true;
    // With no reason given, an excluded material shows an empty unit. Its row keeps rank 1, and
    // the arrow moves on to the first entry that is not excluded.
    advice[0].exclusionReason.reset();
    rows = materialsCard(advice, std::nullopt, "").rows();
    EXPECT_EQ(rows[0].label, "1. PEEK-CF");
    EXPECT_EQ(rows[0].unit, "");
    EXPECT_EQ(rows[1].label, "2. PEEK   ← recommended element");
    // With every entry excluded there is no candidate left, so no row may carry the arrow.
    for (MaterialResult& m : advice) m.isExcluded = true;
    for (const CardRow& row : materialsCard(advice, std::nullopt, "").rows()) EXPECT_FALSE(row.label.contains("←"));
}

TEST(MaterialsCard, HousingAdviceAndNotesOfSpaces) {
    // The fields are, in order, guard body, seat face, springs and rationale. The first three
    // become rows after the ranked materials, without a rank number; the rationale becomes a line
    // of its own.
    const analysis::MaterialSuitabilityEngine::HousingRecommendation housing{"Duplex 2205", "Stellite 6", "Hastelloy C-276",
                                                                            "Chlorides call for duplex steel."};
    // Notes of three spaces still count as notes: the closing line appears and keeps the spaces,
    // neither trimmed nor dropped.
    const CardBody body = materialsCard({{RingMaterial::Peek, 80.0, {}, false, std::nullopt}}, housing, "   ");
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].label, "Valve housing / guard body");
    EXPECT_EQ(rows[1].value, "Duplex 2205");
    EXPECT_EQ(rows[2].label, "Seat face / sealing land");
    EXPECT_EQ(rows[3].label, "Springs");
    EXPECT_EQ(body.dividerCount(), 4);
    // Counted from the end because the notes line comes last; the rationale sits directly before
    // it.
    const auto& rationale = std::get<CardLine>(body.items[body.items.size() - 2]);
    EXPECT_EQ(rationale.text.text, "Chlorides call for duplex steel.");
    EXPECT_EQ(rationale.text.sizePt, 9.0);
    EXPECT_EQ(std::get<CardLine>(body.items.back()).text.text, "Corrosive compounds (datasheet):    ");
}

// ---- Valve impact noise ----------------------------------------------------------------

TEST(ValveNoiseCard, CoreLevelsOfATenGramRingAtSixHundredRpm) {
    // E = ½·0.01·v² = 0.02 and 0.045 J; W = η·E·10/s; Lw = 10·log10(W/1e-12).
    // Steel (η 0.01): 93.0 / 96.5 dB, sum 98.1 dB, Lp 90.1 dB. PEEK (η 0.002): 7 dB less.
    struct Case {
        RingMaterial material;
        QString eta, lw, lwSum, lp;
        RowMark mark;
        QString verdict;
        ColorRole color;
    };
    // Both materials get the same impact energies, so the radiation efficiency alone separates
    // them: 0.010 / 0.002 is a factor of 5, or 7.0 dB, which takes the level from 90.1 down to
    // 83.1 dB and so across the 85 dB limit.
    const std::vector<Case> cases = {
        {RingMaterial::Steel, "0.010", "93.0 / 96.5", "98.1", "90.1", RowMark::Fail,
         "❗ High noise  (Lp > 85 dB — hearing protection)", ColorRole::Red},
        {RingMaterial::Peek, "0.002", "86.0 / 89.5", "91.1", "83.1", RowMark::None, "⚠ Moderate noise  (70–85 dB)",
         ColorRole::Orange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta.toStdString());
        model::CompressorParams p;
        p.ringMaterial = c.material;
        p.ringMass = 0.01;
        // 600 rpm is 10 impacts a second. For steel, 2 m/s gives 0.01 × 0.02 J × 10 = 0.002 W and
        // 3 m/s gives 0.0045 W. The sum adds these powers, not the decibels: 0.0065 W is 98.1 dB.
        p.rpm = 600.0;
        const analysis::ValveNoiseResult n = analysis::ValveNoiseAnalysis::analyze(p, 2.0, 3.0);
        // The verdict is built from the risk level the analysis returned and handed in separately,
        // while the mark on the last row is worked from the level itself. The checks below require
        // the two to agree.
        const CardBody body = valveNoiseCard(resultWith<&analysis::AnalysisResult::valveNoise>(n), p, slotVerdict(EngineeringSlot::ValveNoise, n.riskLevel));
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(body.dividerCount(), 5);
        EXPECT_EQ(rows[0].value, c.eta);
        EXPECT_EQ(rows[1].value, "20.000 / 45.000");  // ½·0.01 kg·(2 m/s)² = 20 mJ, (3 m/s)² 45 mJ
        EXPECT_EQ(rows[2].value, c.lw);
        EXPECT_EQ(rows[3].value, c.lwSum);
        EXPECT_EQ(rows[4].value, c.lp);
        EXPECT_EQ(rows[4].mark, c.mark);
        EXPECT_EQ(body.footnote()->verdict.at(0).text, c.verdict);
        EXPECT_EQ(body.footnote()->verdict.at(0).color, c.color);
    }
    // The efficiency label takes its material from the stage, so it is right even with an empty
    // result and no verdict.
    EXPECT_EQ(valveNoiseCard({}, ringOf(RingMaterial::Nylon), std::nullopt).rows()[0].label, "η_rad  (radiation efficiency, Nylon/PA)");
}

TEST(ValveNoiseCard, LevelBandsOnTheUnroundedLevel) {
    struct Case {
        double lp;
        QString text;
        RowMark mark;
    };
    // A limit belongs to the band above it: 70.0 already loses its pass and 85.0 already fails.
    // The last two cases print like those limits but lie just below them, so a mark worked from
    // the printed text would be wrong: 84.96 shows "85.0" without a fail, and 69.96 shows "70.0"
    // with a pass.
    for (const Case& c : std::vector<Case>{{70.0, "70.0", RowMark::None},
                                           {85.0, "85.0", RowMark::Fail},
                                           {84.96, "85.0", RowMark::None},
                                           {69.96, "70.0", RowMark::Pass}}) {
        SCOPED_TRACE(c.lp);
        analysis::ValveNoiseResult n;
        n.lwSucdB = 60.0;  // a run with impact noise
        n.lp1mCombineddB = c.lp;
        // No verdict is passed, so the mark can come only from the level in the record.
        const CardRow row = valveNoiseCard(resultWith<&analysis::AnalysisResult::valveNoise>(n), ringOf(RingMaterial::Peek), std::nullopt).rows()[4];
        EXPECT_EQ(row.value, c.text);
        EXPECT_EQ(row.mark, c.mark);
    }
}

// ---- Discharge temperature margin -----------------------------------------------------

TEST(DischargeTempMarginCard, TilesVerdictAndHint) {
    // An empty result and a default stage must give a hint saying why there is nothing to judge,
    // not an empty card.
    EXPECT_TRUE(dischargeTempMarginCard({}, {}).hint.has_value());
    // −5 °C polytropic with PEEK's 240 °C limit: the limit is set, the temperature is not usable.
    EXPECT_TRUE(dischargeTempMarginCard(resultWith<&analysis::AnalysisResult::dischargeTempMargin>(
                                            analysis::DischargeTempMarginAnalysis::analyze(RingMaterial::Peek, 268.15, 268.15)),
                                        {})
                    .hint.has_value());

    struct Case {
        double tPolyC;
        QString margin, verdict;
        ColorRole color;
        bool alertTiles;
    };
    // One case for each outcome against PEEK's 240 °C: 240 − 195 = 45 K lies above the 30 K
    // threshold, 240 − 220 = 20 K lies below it, and 240 − 252.5 = −12.5 K is past the limit.
    const std::vector<Case> cases = {
        {195.0, "45.0", "✓ OK", ColorRole::Green, false},
        {220.0, "20.0", "⚠ Low margin", ColorRole::Orange, true},
        {252.5, "-12.5", "❗ Limit exceeded", ColorRole::Red, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tPolyC);
        // The second temperature is set 10 K below the first to tell them apart: at 195 °C the
        // margin must read 45.0, whereas working from 185 °C would give 55.0.
        const analysis::DischargeTempMarginResult m = analysis::DischargeTempMarginAnalysis::analyze(
            RingMaterial::Peek, util::celsiusToKelvin(c.tPolyC), util::celsiusToKelvin(c.tPolyC - 10.0));
        const CardBody body = dischargeTempMarginCard(marginResult(m), {});
        // The checks go by position: tile 0 is the discharge temperature, 2 the limit, 3 the
        // margin and 5 the strength retention. Reordering the tiles means changing these indices.
        const auto& tiles = std::get<CardTiles>(body.items.at(0)).tiles;
        ASSERT_EQ(tiles.size(), 6u);
        // Named by the cylinder's path, as the performance table names the same temperature.
        EXPECT_EQ(tiles[0].label, "T_dis  (isentropic)");
        EXPECT_EQ(std::get<CardTiles>(dischargeTempMarginCard(marginResult(m), polytropicPath()).items.at(0)).tiles[0].label,
                  "T_dis  (polytropic)");
        EXPECT_EQ(tiles[2].label, "T_max  (PEEK  RTI Str)");
        EXPECT_EQ(tiles[2].value, "240");
        EXPECT_EQ(tiles[3].value, c.margin);
        // A low margin lights the temperature and the margin together, while tiles 1 and 4 stay
        // plain in all three cases.
        EXPECT_EQ(tiles[0].highlight(), c.alertTiles);
        EXPECT_EQ(tiles[3].highlight(), c.alertTiles);
        EXPECT_FALSE(tiles[1].highlight());
        EXPECT_FALSE(tiles[4].highlight());
        EXPECT_EQ(std::get<CardDivider>(body.items.at(1)).padPt, 4);
        EXPECT_EQ(body.footnote()->verdict.at(0).text, c.verdict);
        EXPECT_EQ(body.footnote()->verdict.at(0).color, c.color);
    }

    analysis::DischargeTempMarginResult m;
    // Filled by hand so that the alert level and the retention can be set freely. The figures
    // still agree with each other: 180 of 240 °C is a utilisation of 0.75 and leaves 60 K.
    m.tDisPolytropicC = 180.0;
    m.tMaxC = 240.0;
    m.utilizationFrac = 0.75;
    m.strengthRetentionPct = 70.0;
    m.alertLevel = 7;  // unknown levels read as OK
    CardBody body = dischargeTempMarginCard(marginResult(m), {});
    EXPECT_FALSE(std::get<CardTiles>(body.items[0]).tiles[5].highlight());
    // The note holds the fixed threshold only, no untagged figure of the run.
    EXPECT_EQ(body.footnote()->note.text, "Warning threshold = 30 K below T_max");
    EXPECT_EQ(body.footnote()->verdict.at(0).text, "✓ OK");
    // Retention is highlighted below 70 on the unrounded value: 70.0 stays plain above, while 69.9
    // lights up although it also prints as "70".
    m.strengthRetentionPct = 69.9;
    body = dischargeTempMarginCard(marginResult(m), {});
    EXPECT_TRUE(std::get<CardTiles>(body.items[0]).tiles[5].highlight());
    EXPECT_EQ(std::get<CardTiles>(body.items[0]).tiles[5].value, "70");
}

// ---- Closed-period seat leakage --------------------------------------------------------

TEST(ClosedPeriodLeakCard, TilesVerdictLinesAndGeometry) {
    // The leak law holds in either gap flow regime: the loss is judged in both, and the regime line
    // names the regime without a verdict.
    struct Case {
        double penalty;
        double reynolds;
        bool laminar;
        QString penaltyLine;
        ColorRole penaltyColor;
        QString regimeLine;
    };
    // The first two cases bracket the loss limit: 0.5 % still passes and 0.51 % warns. The third
    // keeps 0.51 % and changes the regime, so its loss line must stay as it was while the regime
    // line changes.
    const std::vector<Case> cases = {
        {0.5, 1200.0, true, "Δη_v 0.5000% ✓", ColorRole::Green, "laminar gap flow  (Re < 2300)"},
        {0.51, 1200.0, true, "Δη_v 0.5100% ⚠", ColorRole::Orange, "laminar gap flow  (Re < 2300)"},
        {0.51, 90000.0, false, "Δη_v 0.5100% ⚠", ColorRole::Orange,
         "turbulent gap flow  (Re ≥ 2300): the orifice term governs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reynolds);
        analysis::AnalysisResult r;
        analysis::ClosedPeriodLeakResult& l = r.closedPeriodLeak;
        // Flow and volume carry the same number to show their different precision: times 1e6 both
        // are 0.32, printed as "0.320" for the flow and "0.3200" for the volume.
        l.qLeakHPm3s = 3.2e-7;
        l.vLeakPerRevM3 = 3.2e-7;
        l.closedFracDis = 0.634;
        // Already a percentage and shown as it stands, unlike closedFracDis, which is a fraction
        // and is multiplied by 100: 0.634 reads "63.4".
        l.deltaEtaVPct = c.penalty;
        // The flag and the Reynolds number are set independently here, so a new case has to keep
        // them consistent: laminar below 2300, turbulent from there on.
        l.hpLaminar = c.laminar;
        l.reynolds = c.reynolds;
        l.hGapMm = 0.01;
        // The footnote turns metres into millimetres with a precision for each length: 0.7226 m
        // reads "723 mm", the 0.0015 m land "1.5 mm" and the 0.01 mm gap, held in millimetres
        // already, "0.010 mm".
        l.cSeatM = 0.7226;
        l.lLandM = 0.0015;
        l.muPas = 1.2e-5;
        const CardBody body = closedPeriodLeakCard(r, model::CompressorParams{});
        const auto& tiles = std::get<CardTiles>(body.items.at(0)).tiles;
        // 3.2e-7 m³/s and m³ as the catalogue shows them, in cm³/s and cm³.
        EXPECT_EQ(tiles[0].value, "0.320");
        EXPECT_EQ(tiles[0].unit, "cm³/s");
        EXPECT_EQ(tiles[2].value, "0.3200");
        EXPECT_EQ(tiles[2].unit, "cm³");
        EXPECT_EQ(tiles[1].value, "63.4");
        EXPECT_EQ(tiles[1].unit, "%");
        EXPECT_EQ(tiles[3].highlight(), c.penalty > 0.5);
        EXPECT_FALSE(tiles[4].highlight());
        EXPECT_TRUE(tiles[4].unit.isEmpty());
        const CardFootnote note = *body.footnote();
        EXPECT_EQ(note.note.text, "h_gap=0.010 mm  •  C_seat=n·π·ΣD_mean=723 mm  •  L_land=1.5 mm  •  μ=1.20e-05 Pa·s");
        ASSERT_EQ(note.verdict.size(), 2u);
        // The loss comes first and carries a pass or warning colour. The regime comes second in
        // the secondary colour, which marks it as information.
        EXPECT_EQ(note.verdict[0].text, c.penaltyLine);
        EXPECT_EQ(note.verdict[0].color, c.penaltyColor);
        EXPECT_EQ(note.verdict[1].text, c.regimeLine);
        EXPECT_EQ(note.verdict[1].color, ColorRole::Secondary);
        // Compares just the start of the closing line, so what follows the formula may change. The
        // first term is viscous and falls with the cube of the gap; the second is the orifice term
        // and grows with the square of the flow.
        EXPECT_TRUE(std::get<CardLine>(body.items.back()).text.text.startsWith(
            "ΔP = 12·μ·L_land·Q / (C·h³) + ρ·Q² / (2·Cd²·(C·h)²)"));
    }
}

TEST(ClosedPeriodLeakCard, NoPressureDifferenceStillShowsTheGap) {
    model::CompressorParams p;
    p.boreDiameter = 0.1;
    // Suction at 10 against a discharge of 8 leaves nothing to drive a leak, yet the analysis
    // still works out a gap from the bore given.
    p.pSucGauge = 10.0;
    p.pDisGauge = 8.0;
    analysis::AnalysisResult r;
    r.closedPeriodLeak = analysis::ClosedPeriodLeakAnalysis::analyze(p, {}, {});
    // Asserted before the card is built, because what follows is about a gap without flow and says
    // nothing if the analysis produced no gap.
    ASSERT_GT(r.closedPeriodLeak.hGapMm, 0.0);
    const CardBody body = closedPeriodLeakCard(r, p);
    const auto& tiles = std::get<CardTiles>(body.items.at(0)).tiles;
    EXPECT_EQ(tiles[4].value, "0.0");
    EXPECT_FALSE(tiles[4].highlight());
    EXPECT_EQ(tiles[5].value, "0.00");
    // Without flow the gap still counts as laminar, so the regime line keeps its usual text
    // instead of disappearing.
    EXPECT_EQ(body.footnote()->verdict.at(1).text, "laminar gap flow  (Re < 2300)");
}

// ---- Condensate dropout ------------------------------------------------------------------

TEST(CondensateDropoutCard, MarginLiquidAndSuperheatRows) {
    struct Case {
        std::string name;
        double margin, liquidPct, neededK;
        std::int64_t risk;
        RowMark marginMark;
        QString liquid;
        RowMark liquidMark;
        QString needed;
        RowMark neededMark;
        ColorRole verdictColor;
    };
    // The superheat still needed is 30 K less the margin and not below zero: a margin of 30 needs
    // 0, 25 needs 5, 10 needs 20 and −5 needs 35. Exactly 30 K passes, exactly 10 K is still
    // unmarked rather than failed, and a discharge below the dew point fails and brings estimated
    // liquid with it.
    const std::vector<Case> cases = {
        {"30 K exactly", 30.0, 0.0, 0.0, 0, RowMark::Pass, "0.0000", RowMark::Pass, "0.0", RowMark::Pass,
         ColorRole::Green},
        {"25 K", 25.0, 0.0, 5.0, 1, RowMark::None, "0.0000", RowMark::Pass, "5.0", RowMark::Fail,
         ColorRole::Orange},
        {"10 K exactly", 10.0, 0.0, 20.0, 1, RowMark::None, "0.0000", RowMark::Pass, "20.0",
         RowMark::Fail, ColorRole::Orange},
        {"5 K below the dew point", -5.0, 0.05, 35.0, 2, RowMark::Fail, "0.0500", RowMark::Fail, "35.0",
         RowMark::Fail, ColorRole::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult result;
        // A reference into the result, so filling the record fills what the card reads.
        analysis::CondensateDropoutResult& r = result.condensateDropout;
        r.tDewPointC = 40.0;
        // Formed from the dew point and the margin so that the three temperatures agree: 40 + 25 =
        // 65 °C.
        r.tDisC = 40.0 + c.margin;
        r.superheatMarginK = c.margin;
        r.liquidFracEstPct = c.liquidPct;
        r.tSafetyNeededK = c.neededK;
        r.riskLevel = c.risk;
        // The same risk number goes into the record and into the verdict; 0, 1 and 2 must come out
        // green, orange and red.
        const CardBody body = condensateDropoutCard(result, {}, slotVerdict(EngineeringSlot::CondensateDropout, c.risk));
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(body.dividerCount(), 6);
        EXPECT_EQ(rows[2].mark, c.marginMark);
        EXPECT_EQ(rows[4].value, c.liquid);
        EXPECT_EQ(rows[4].mark, c.liquidMark);
        EXPECT_EQ(rows[5].value, c.needed);
        // This mark is stricter than the margin's: at 25 K the margin row is unmarked, while this
        // row fails because 5.0 K is more than nothing.
        EXPECT_EQ(rows[5].mark, c.neededMark);
        EXPECT_EQ(body.footnote()->verdict.at(0).color, c.verdictColor);
    }
}

// ---- Valve power loss ----------------------------------------------------------------------

TEST(ValvePowerLossCard, ThetaNotesAndTableRange) {
    struct Case {
        std::string name;
        // The entered θ is what the stage holds; the used θ is the one the flow result was worked
        // with. The value column shows the used one and the note beside it follows the entry, so
        // the two can differ.
        double entered, used;
        bool inRange;
        double deltaNKW;
        QString theta, thetaUnit, sucValue, sucUnit, disUnit, lossValue, lossUnit, diffValue, diffUnit;
    };
    const QString defaultNote = "default 0.2 (eq.6.46 recommends 0.1–0.3; enter in parameters)";
    const QString userNote = "user-entered  (eq.6.46 recommends 0.1–0.3)";
    // An entry counts only above 0.01, so 0.01 itself gives the default note and 0.011 the user
    // note. A θ of 0.1 is used but lies outside the table, which leaves dashes for both
    // coefficients, the loss and the difference. In the last case θ is in range but the loss is
    // zero: the coefficients stay, and only the loss and the difference turn into dashes.
    const std::vector<Case> cases = {
        {"not entered", 0.0, 0.2, true, 2.0, "0.20", defaultNote, "0.0123",
         "θ=0.20 (default, eq.6.46) ε=3.50 × p_suc 10.0 bar", "× p_dis 35.0 bar", "2.00",
         "kW  eq.6.58/6.59  (design check: use F vs F_max above)", "0.50", "kW  (33.3%)"},
        {"0.01 counts as not entered", 0.01, 0.2, true, 2.0, "0.20", defaultNote, "0.0123",
         "θ=0.20 (default, eq.6.46) ε=3.50 × p_suc 10.0 bar", "× p_dis 35.0 bar", "2.00",
         "kW  eq.6.58/6.59  (design check: use F vs F_max above)", "0.50", "kW  (33.3%)"},
        {"0.011 is entered", 0.011, 0.2, true, 2.0, "0.20", userNote, "0.0123", "θ=0.20 (user) ε=3.50 × p_suc 10.0 bar",
         "× p_dis 35.0 bar", "2.00", "kW  eq.6.58/6.59  (design check: use F vs F_max above)", "0.50", "kW  (33.3%)"},
        {"0.1 is below the table", 0.1, 0.1, false, 0.0, "0.10", userNote, "—", "θ out of table range (0.2–3.0)", "",
         "N/A – θ out of table range", "", "—", ""},
        // 5 is above the table: the analysis falls back to 0.2, the note follows the entry.
        {"5 falls back", 5.0, 0.2, true, 2.0, "0.20", userNote, "0.0123", "θ=0.20 (user) ε=3.50 × p_suc 10.0 bar",
         "× p_dis 35.0 bar", "2.00", "kW  eq.6.58/6.59  (design check: use F vs F_max above)", "0.50", "kW  (33.3%)"},
        {"in range without F", 0.0, 0.2, true, 0.0, "0.20", defaultNote, "0.0123",
         "θ=0.20 (default, eq.6.46) ε=3.50 × p_suc 10.0 bar", "× p_dis 35.0 bar", "—", "", "—", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::FlowResult f;
        // Carries θ itself and no percentage, despite its name: 0.2 is shown as "0.20".
        f.plastininS0Pct = c.used;
        f.plastininS0InRange = c.inRange;
        f.plastininISuc = 0.0123;
        f.plastininIDis = 0.0456;
        f.plastininDeltaN = c.deltaNKW;
        // The four ζ-based losses add up to 0.5 + 0.5 + 0.25 + 0.25 = 1.50 kW. Against a loss of
        // 2.00 kW the difference is 0.50 kW, and its share is taken of the ζ-based sum: 0.50 /
        // 1.50 = 33.3 %.
        f.vlSucHE = 0.5;
        f.vlDisHE = 0.5;
        f.vlSucCE = 0.25;
        f.vlDisCE = 0.25;  // ζ-based 1.50 kW
        model::CompressorParams p;
        p.springTheta = c.entered;
        // The ratio in the suction note comes from these two entries: 35 / 10 = 3.50.
        p.pSucGauge = 10.0;
        p.pDisGauge = 35.0;
        const CardBody body = valvePowerLossCard(resultWith<&analysis::AnalysisResult::flowResult>(f), p);
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(body.dividerCount(), 5);
        EXPECT_EQ(rows[0].value, c.theta);
        EXPECT_EQ(rows[0].unit, c.thetaUnit);
        EXPECT_EQ(rows[1].value, c.sucValue);
        EXPECT_EQ(rows[1].unit, c.sucUnit);
        EXPECT_EQ(rows[2].value, c.inRange ? QString("0.0456") : QString("—")) << "the discharge's own coefficient";
        EXPECT_EQ(rows[2].unit, c.disUnit);
        EXPECT_EQ(rows[3].value, c.lossValue);
        EXPECT_EQ(rows[3].unit, c.lossUnit);
        EXPECT_EQ(rows[4].value, "1.50");
        EXPECT_EQ(rows[5].value, c.diffValue);
        EXPECT_EQ(rows[5].unit, c.diffUnit);
    }
}

TEST(ValvePowerLossCard, ShareAgainstTheFloorAndRatioWithoutSuctionPressure) {
    physics::FlowResult f;
    f.plastininS0Pct = 0.2;
    f.plastininS0InRange = true;
    // The four ζ-based losses keep their defaults and sum to 0.00, so the share would divide by
    // zero without a floor under the sum.
    f.plastininDeltaN = 0.5;
    model::CompressorParams p;
    p.pSucGauge = 10.0;
    p.pDisGauge = 35.0;
    std::vector<CardRow> rows = valvePowerLossCard(resultWith<&analysis::AnalysisResult::flowResult>(f), p).rows();
    EXPECT_EQ(rows[4].value, "0.00");
    EXPECT_EQ(rows[5].value, "0.50");
    EXPECT_EQ(rows[5].unit, "kW  (50000.0%)");  // 0.5 kW over the 0.001 kW floor
    // The note prints the suction pressure as entered, "0.0 bar", while the ratio in the same text
    // uses a floored value.
    p.pSucGauge = 0.0;
    rows = valvePowerLossCard(resultWith<&analysis::AnalysisResult::flowResult>(f), p).rows();
    // The catalogue's ratio takes the suction as at least 0.01 bar: 35 / 0.01.
    EXPECT_TRUE(rows[1].unit.endsWith("ε=3500.00 × p_suc 0.0 bar"));
}

// ---- Ring geometry source --------------------------------------------------------------------

model::CompressorParams geometryStage() {
    // Baseline with a complete set of entries, which the tests below change one thing at a time.
    // The 180 mm seat is smaller than the 190 mm valve and so is accepted as it is.
    model::CompressorParams p;
    p.valveOD = 0.19;
    p.seatOuterDiameter = 0.18;
    p.nRings = 3;
    p.seatChannelWidthM = 0.006;
    p.ringWallThicknessM = 0.004;
    // No centre post, so the ring sums are formed from the channel width and the wall thickness
    // instead of an inner diameter.
    p.seatInnerDiameterM = 0.0;
    // 0.1 inch is the 2.54 mm of the lift row. With no discharge lift of its own set, the
    // discharge shows the same figure.
    p.liftInch = 0.1;
    // Zero means not entered, which is why the θ row shows the default note.
    p.springTheta = 0.0;
    p.pSucGauge = 10.0;
    p.pDisGauge = 35.0;
    // The cylinder area row follows from this bore: π/4 × 30² cm² = 706.9 cm².
    p.boreDiameter = 0.3;
    p.stroke = 0.14;
    p.rpm = 990.0;
    p.heSuctionValves = 2;
    p.ceSuctionValves = 1;
    p.valveType = model::ValveType::FlatRing;
    return p;
}

TEST(RingGeometrySourceCard, RowsOfAThreeRingValve) {
    test::LanguageScope english(l10n::AppLanguage::En);
    physics::FlowResult f;
    // These are the values the flow engine worked with. The card shows them in preference to the
    // stage's own entries, and takes from the stage only the note saying where each came from.
    f.plastininB = 0.006;
    f.plastininS0Pct = 0.2;
    f.plastininF = 0.1234;
    // The presence of this text tells the card that ring sums were formed. The figures in the row
    // are worked out from the stage and not read from here: with one ring the row shows 176.0
    // although the text still says 462.
    f.sumDmeanSucInfo = "462 mm  (Case 2: b = 6 mm, t = 4 mm)";
    const model::CompressorParams p = geometryStage();
    const CardBody body = ringGeometrySourceCard(test::flowOnly(f), p);
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 14u);
    // In row order from the seat diameter down to the valve type; the labels that depend on the
    // stage or its units are checked separately below.
    const std::vector<std::pair<QString, QString>> expected = {
        {"180", "mm"},
        {"132.0", "mm  [derived from b+t geometry]"},
        {"not entered", ""},
        {"6.0", "mm  [manual]"},
        {"4.0", "mm  [manual]"},
        // The flow engine's case 2: 174 + 154 + 134 mm on the 180 mm seat of both ends.
        {"462.0 / 462.0", "mm  (flow area/valve = π×h×ΣD_mean;  Plastinin f = 2π×h×ΣD_mean, both ring edges)"},
        {"2.54 / 2.54", "mm"},
        {"0.20", "æ_п.о/æ_max — default 0.2 (enter in parameters to override)"},
        {"0.1234", "(eq. 6.19 — used for F ≤ F_max check, not Table 6.2)"},
        {"3.50", ""},
        {"300 mm / 140 mm / 990 rpm", ""},
        {"706.9", "cm²"},
        {"2 / 1", ""},
        {QString::fromUtf8(model::localizedName(model::ValveType::FlatRing)), ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value, expected[i].first);
        EXPECT_EQ(rows[i].unit, expected[i].second);
    }
    EXPECT_EQ(rows[5].label, "ΣD_mean  suc / dis  (n_rings = 3)");
    EXPECT_EQ(rows[6].label, "Lift (mm) (suc / dis)");
    EXPECT_EQ(rows[10].label, "Bore (mm) / Stroke (mm) / RPM");
    EXPECT_EQ(rows[12].label, "HE Suc / CE Suc valves");
    // The geometry block ends in two rules in a row.
    EXPECT_EQ(body.dividerCount(), 14);
    // Five rows with their rules take items 0 to 9. The second rule after this row closes the
    // geometry block and leaves seven for the eight rows from the lift down.
    const std::size_t sumRow = 10;  // row 6 and its rule are items 10 and 11
    EXPECT_EQ(std::get<CardRow>(body.items[sumRow]).label, "ΣD_mean  suc / dis  (n_rings = 3)");
    EXPECT_TRUE(std::holds_alternative<CardDivider>(body.items[sumRow + 1]));
    EXPECT_TRUE(std::holds_alternative<CardDivider>(body.items[sumRow + 2]));
}

TEST(RingGeometrySourceCard, FallbacksAndMissingValues) {
    struct Case {
        std::string name;
        // Lambdas without captures convert to this plain function pointer; each one changes the
        // baseline in place before the card is built.
        void (*change)(physics::FlowResult&, model::CompressorParams&);
        // Index of the one row the case looks at; the rest of the card is not checked here.
        std::size_t row;
        QString value, unit;
    };
    using F = physics::FlowResult;
    using P = model::CompressorParams;
    // Ten rings of 4 and 6 mm need more than the 90 mm seat radius, so the innermost bore falls
    // back to 0.39 × 180 = 70.2 mm. A post of 0.5 mm reads as not entered; one of 10 mm is shown
    // but leaves the bore at 132.0; posts of 52.5 and 60 mm become the inner diameter of the ring
    // sums. A discharge lift of 0.08 inch is 2.03 mm and leaves the suction's 2.54 alone.
    const std::vector<Case> cases = {
        {"seat OD not entered", [](F&, P& p) { p.seatOuterDiameter = 0.0; p.valveOD = 0.13; }, 0, "130",
         "mm  [= valve OD]"},
        {"ten rings", [](F&, P& p) { p.nRings = 10; }, 1, "70.2", "mm  [fallback: 0.39×seatOD]"},
        {"centre post 0.5 mm", [](F&, P& p) { p.seatInnerDiameterM = 0.0005; }, 2, "not entered", ""},
        // The ring sums are formed on it (case 1), and the card says so.
        {"centre post 60 mm", [](F&, P& p) { p.seatInnerDiameterM = 0.06; }, 2, "60.0", "mm  (D_inner of ΣD_mean)"},
        // The innermost bore is the one the ring sum reaches down to: the post, not b and t's 132 mm.
        {"centre post 60 mm: innermost bore", [](F&, P& p) { p.seatInnerDiameterM = 0.06; }, 1, "60.0",
         "mm  [seatInnerDiameterM (ring bore)]"},
        {"centre post 52.5 mm", [](F&, P& p) { p.seatInnerDiameterM = 0.0525; }, 2, "52.5", "mm  (D_inner of ΣD_mean)"},
        {"centre post 10 mm", [](F&, P& p) { p.seatInnerDiameterM = 0.01; }, 2, "10.0",
         "mm  (body bore, not used for ΣD_mean)"},
        {"centre post 10 mm: innermost bore", [](F&, P& p) { p.seatInnerDiameterM = 0.01; }, 1, "132.0",
         "mm  [derived from b+t geometry]"},
        {"t not entered, b 5 mm", [](F& f, P& p) { p.ringWallThicknessM = 0.0; f.plastininB = 0.005; }, 4, "5.0",
         "mm  [default = b]"},
        {"one ring", [](F&, P& p) { p.nRings = 1; }, 5, "176.0 / 176.0",
         "mm  (flow area/valve = π×h×ΣD_mean;  Plastinin f = 2π×h×ΣD_mean, both ring edges)"},
        // A seat larger than the valve is set aside by the flow engine, and so here.
        {"seat beyond the valve", [](F&, P& p) { p.valveOD = 0.15; }, 0, "150",
         "mm  [= valve OD]"},
        {"discharge lift of its own", [](F&, P& p) { p.liftDisInch = 0.08; }, 6, "2.54 / 2.03", "mm"},
        {"θ entered", [](F&, P& p) { p.springTheta = 0.3; }, 7, "0.20", "æ_п.о/æ_max — user-entered"},
        // The catalogue's ratio takes the suction as at least 0.01 bar.
        {"no suction pressure", [](F&, P& p) { p.pSucGauge = 0.0; }, 9, "3500.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::FlowResult f;
        f.plastininB = 0.006;
        // Stays at 0.2 in the case that enters 0.3, so the row keeps "0.20" and only its note
        // changes to user-entered.
        f.plastininS0Pct = 0.2;
        f.sumDmeanSucInfo = "462 mm  (Case 2: b = 6 mm, t = 4 mm)";
        // Built afresh in each round, so one case's change cannot leak into the next.
        model::CompressorParams p = geometryStage();
        c.change(f, p);
        // Copied by value, because the card body is a temporary that ends with this statement.
        const CardRow row = ringGeometrySourceCard(test::flowOnly(f), p).rows().at(c.row);
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.unit, c.unit);
    }
}

TEST(RingGeometrySourceCard, NoChannelWidthUsedAndAHostileRingCount) {
    physics::FlowResult f;  // the flow engine used no channel width and formed no ring sums
    model::CompressorParams p = geometryStage();
    CardBody body = ringGeometrySourceCard(test::flowOnly(f), p);
    std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 13u);  // no ΣD_mean row
    // A dash although the stage enters 6 mm: the row shows the width the flow engine used, and
    // here it used none. The note still reports the entry as manual.
    EXPECT_EQ(rows[3].value, "—");
    EXPECT_EQ(rows[3].unit, "manual");
    // The wall thickness goes the same way: its 4 mm is entered, but without a used channel width
    // the value is a dash.
    EXPECT_EQ(rows[4].value, "—");
    EXPECT_EQ(rows[4].unit, "mm  [manual]");
    // With the ring sum row gone, the double rule that closes the geometry block moves up to
    // directly after the wall thickness.
    EXPECT_TRUE(std::holds_alternative<CardDivider>(body.items[9]));
    EXPECT_TRUE(std::holds_alternative<CardDivider>(body.items[10]));
    // Clearing both entries changes the notes: the channel width now reads as a fallback and the
    // wall thickness has no note at all.
    p.seatChannelWidthM = 0.0;
    p.ringWallThicknessM = 0.0;
    rows = ringGeometrySourceCard(test::flowOnly(f), p).rows();
    EXPECT_EQ(rows[3].unit, "fallback");
    EXPECT_EQ(rows[4].unit, "");

    // A ring count from a hostile file is bounded like the analysis bounds it: no loop, no overflow.
    f.plastininB = 0.006;
    // Other wording than in the tests above, and the row still appears: what the text says does
    // not matter.
    f.sumDmeanSucInfo = "ring sums formed";
    p = geometryStage();
    p.nRings = std::numeric_limits<std::int64_t>::max();
    rows = ringGeometrySourceCard(test::flowOnly(f), p).rows();
    // The count is capped at 200 before it is used, and the label shows the capped number rather
    // than the one entered.
    EXPECT_EQ(rows[5].label, "ΣD_mean  suc / dis  (n_rings = 200)");
    // Asks only for some figure, because 200 rings do not fit the seat and no particular sum is
    // promised for them.
    EXPECT_NE(rows[5].value, "—");
}

}  // namespace
}  // namespace hlm::app::results
