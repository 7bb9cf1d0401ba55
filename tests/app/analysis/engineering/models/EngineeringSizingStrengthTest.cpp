// The sizing and strength cards of the Valve Engineering tab as plain data:
// equivalent area, velocity criterion, Frenkel M and spring preload, ring
// structural check, Hertz contact, bending stress, bending fatigue and
// thermal stress.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/analysis/engineering/EngineeringSizingModel.h"
#include "core/analysis/AnalysisResult.h"
#include "app/analysis/engineering/EngineeringStrengthModel.h"
#include "core/analysis/criteria/RingBendingFatigueAnalysis.h"
#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "support/LanguageScope.h"
#include "support/Fixtures.h"
#include "CardInputs.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {


using charts::ColorRole;
using model::RingMaterial;
using hlm::test::kNaN;

//! The body's rows must be separated by exactly one divider each.
void expectSeparated(const CardBody& body) {
    // Dividers stand between rows, so n rows need n − 1 of them. The cast comes before the
    // subtraction so that the sum stays signed: a body with no rows would be compared with −1, not
    // with a huge unsigned number. Cards that also put a divider above their first row can't use
    // this helper and count dividers themselves.
    EXPECT_EQ(body.dividerCount(), static_cast<int>(body.rows().size()) - 1);
}

// ---- Equivalent area ---------------------------------------------------------

TEST(EquivalentAreaCard, AlphaRowSaysWhereTheSlotWidthCameFrom) {
    // The type comes last and has a default, so the ring cases can leave it out and only the strip
    // valves name theirs. The comment field holds what the card puts in the row's unit column,
    // where remarks and true units share one place.
    struct Case {
        std::string name;
        double alpha, slotWidthM, liftInch;
        QString value, comment;
        model::ValveType type = model::ValveType::FlatRing;
    };
    // A strip has no seat channel; a ring without α is no matter of its type.
    const std::vector<Case> cases = {
        {"reed valve", 0.0, 0.0, 0.1, "—", "not evaluated for this valve type", model::ValveType::Reed},
        {"feather valve", 0.0, 0.0, 0.1, "—", "not evaluated for this valve type", model::ValveType::Feather},
        {"width exactly 0.5 mm is estimated", 0.62, 0.0005, 0.1, "0.620", "b estimated"},
        {"2 mm slot, 0.1 inch lift", 0.62, 0.002, 0.1, "0.620", "h/b = 1.27"},  // 2.54 mm / 2 mm
        {"α not a number", kNaN, 0.0, 0.1, "—", ""},
    };
    // Width and lift reach the card in different units, metres and inches, so the h/b remark
    // depends on both conversions. The 0.5 mm case sits exactly on the boundary and must still
    // count as estimated, while 2 mm is taken as a real width and gets its ratio.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::FlowResult f;
        f.plastininAlpha = c.alpha;
        f.plastininB = c.slotWidthM;
        model::CompressorParams p;
        p.valveType = c.type;
        p.liftInch = c.liftInch;
        // The row is copied out of the temporary list, so it stays valid after this statement. The
        // call to at() throws on a card without rows, which fails the test instead of reading past
        // the end.
        const CardRow row = equivalentAreaCard(test::flowOnly(f), p).rows().at(0);
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.unit, c.comment);
        EXPECT_EQ(row.mark, RowMark::None);
    }
}

// Builds one card in three stages on the same flow result: the base rows, then the φ rows, then
// the lift rows. Data set for one stage stays in place for the next, so the row indices below hold
// only in this order.
TEST(EquivalentAreaCard, PhiAndLiftBlocksAppearWithTheirValues) {
    // The labels and remarks compared below are English and the language is shared state, so it is
    // set before the first card is built.
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    physics::FlowResult f;
    // The area is given in m² and shown in cm²: 1.5e-4 × 10⁴ = 1.50. The discharge area is left at
    // its default, which is why the row after it must show a dash.
    f.plastininPhiSuc = 1.5e-4;
    model::CompressorParams p;
    p.liftInch = 0.1;
    p.rpm = 750.0;
    // The fraction is deliberate input for the lift block further down, where the discharge
    // pressure is printed as a whole number: 45.4 becomes "45 bar".
    p.pDisGauge = 45.4;

    CardBody body = equivalentAreaCard(test::flowOnly(f), p);
    ASSERT_EQ(body.rows().size(), 3u);  // no φ block, no lift block
    EXPECT_EQ(body.rows()[1].label, "Φ_suc  per valve");
    EXPECT_EQ(body.rows()[1].value, "1.50");
    EXPECT_EQ(body.rows()[1].unit, "cm²");
    EXPECT_EQ(body.rows()[2].value, "—");
    expectSeparated(body);

    // The two ends are judged separately, so each case carries a value and a mark for both.
    // Suction also has its remark checked, since its wording changes between good, low and
    // impossible.
    struct PhiCase {
        double suc, dis;
        QString sucValue, sucComment;
        RowMark sucMark;
        QString disValue;
        RowMark disMark;
    };
    // The cases put the lower bound between 0.099, which fails, and 0.10, which passes. A value
    // above 1 fails with a wording of its own, and a zero on one end shows a dash without a mark
    // while the other end is still judged.
    const std::vector<PhiCase> phiCases = {
        {0.10, 0.30, "0.100", "✓ good", RowMark::Pass, "0.300", RowMark::Pass},
        {0.12, 0.0, "0.120", "✓ good", RowMark::Pass, "—", RowMark::None},
        {0.099, 0.05, "0.099",
         "low — more rings per valve on a ring valve: the larger lift φ needs lies above the durable lift (φ is "
         "worked per valve: more valves leave it)",
         RowMark::Fail, "0.050", RowMark::Fail},
        {1.605, 0.5, "1.605", "impossible (> 1) — check the seat and flow areas", RowMark::Fail, "0.500",
         RowMark::Pass},
    };
    for (const PhiCase& c : phiCases) {
        SCOPED_TRACE(c.suc);
        f.frenkelPhiSuc = c.suc;
        f.frenkelPhiDis = c.dis;
        body = equivalentAreaCard(test::flowOnly(f), p);
        const std::vector<CardRow> rows = body.rows();
        // Three base rows plus three for the φ block: one for each end and its source row. A zero
        // at one end does not shorten the block, as the case with only a suction value shows.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[3].value, c.sucValue);
        EXPECT_EQ(rows[3].unit, c.sucComment);
        EXPECT_EQ(rows[3].mark, c.sucMark);
        EXPECT_EQ(rows[4].value, c.disValue);
        EXPECT_EQ(rows[4].mark, c.disMark);
        EXPECT_EQ(rows[5].label, "Source");
        expectSeparated(body);
    }

    // The φ values of the last case are still in the flow result, so the lift rows follow the six
    // rows already there and start at index 6.
    f.liftDurMaxMm = 3.2;
    // The verdict comes from this flag and is not worked out again by the card: 2.54 mm lies below
    // the 3.20 mm limit, yet the row must show the cross. Whoever fills the flow result has to
    // keep lifts, limit and flags consistent.
    f.liftDurPass = false;
    f.liftDurPassDis = true;
    f.liftSucMm = 2.54;
    f.liftDisMm = 2.2;
    body = equivalentAreaCard(test::flowOnly(f), p);
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[6].value, "3.20");
    EXPECT_EQ(rows[6].unit, "mm  — ring/disc at 750.0 rpm, p_dis 45 bar");
    EXPECT_EQ(rows[7].value, "2.54");
    EXPECT_EQ(rows[7].unit, "mm  ✗ exceeds durability limit");
    EXPECT_EQ(rows[7].mark, RowMark::Exceeded);  // the red cross of a failed verdict, not a warning
    EXPECT_EQ(rows[8].value, "2.20");
    EXPECT_EQ(rows[8].unit, "mm  ✓ within limit");
    EXPECT_EQ(rows[8].mark, RowMark::Pass);
    // Only the flag changes here, not the lift or the limit, and the mark has to follow it.
    f.liftDurPass = true;
    EXPECT_EQ(equivalentAreaCard(test::flowOnly(f), p).rows()[7].mark, RowMark::Pass);
    // Speed keeps one decimal, unlike the pressure next to it, so 742.5 must not be rounded to a
    // whole number.
    p.rpm = 742.5;
    EXPECT_EQ(equivalentAreaCard(test::flowOnly(f), p).rows()[6].unit, "mm  — ring/disc at 742.5 rpm, p_dis 45 bar");
}

// ---- Velocity criterion ------------------------------------------------------

TEST(VelocityCriterionCard, LimitBandMarksAndMargin) {
    // The margin is the limit minus F, for example 0.22 − 0.10 = 0.12 and 0.18 − 0.23 = −0.05. A
    // negative margin is printed with its sign, and a margin of exactly zero still passes.
    struct Case {
        double pSucBar, f;
        QString limit, band, computed;
        RowMark mark;
        QString margin, marginComment;
        model::ValveType type = model::ValveType::FlatRing;
    };
    // No F on a strip is its type's doing; no F on a ring is the run's.
    const std::vector<Case> cases = {
        {4.0, 0.1, "0.22", "p_suc < 5 bar", "0.1000", RowMark::Pass, "0.1200", "✓ OK"},
        {5.0, 0.1, "0.20", "p_suc 5–15 bar", "0.1000", RowMark::Pass, "0.1000", "✓ OK"},
        {150.0, 0.1, "0.14", "p_suc ≥ 150 bar", "0.1000", RowMark::Pass, "0.0400", "✓ OK"},
        {10.0, 0.20, "0.20", "p_suc 5–15 bar", "0.2000", RowMark::Pass, "0.0000", "✓ OK"},  // equality passes
        {20.0, 0.23, "0.18", "p_suc 15–50 bar", "0.2300", RowMark::Fail, "-0.0500", "✗ Exceeds limit"},
        {4.0, 0.0, "0.22", "p_suc < 5 bar", "not computed — not given by this run", RowMark::None, "—", ""},
        {4.0, kNaN, "0.22", "p_suc < 5 bar", "not computed — not given by this run", RowMark::None, "—", ""},
        {4.0, 0.0, "0.22", "p_suc < 5 bar", "—  (not evaluated for this valve type)", RowMark::None, "—", "",
         model::ValveType::Reed},
        {4.0, 0.1, "0.22", "p_suc < 5 bar", "—  (not evaluated for this valve type)", RowMark::None, "—", "",
         model::ValveType::Feather},
        {kNaN, 0.1, "0.14", "p_suc ≥ 150 bar", "0.1000", RowMark::Pass, "0.0400", "✓ OK"},
    };
    for (const Case& c : cases) {
        // The valve type is part of the trace because pressure and F alone do not tell the cases
        // apart: 4 bar with F = 0.1 appears for both a ring and a feather valve.
        SCOPED_TRACE(testing::Message() << c.pSucBar << " bar, F " << c.f << ", " << model::rawValue(c.type));
        physics::FlowResult flow;
        flow.plastininF = c.f;
        model::CompressorParams stage;
        stage.pSucGauge = c.pSucBar;
        stage.valveType = c.type;
        const CardBody body = velocityCriterionCard(test::flowOnly(flow), stage);
        const std::vector<CardRow> rows = body.rows();
        // The row count stays at three even when nothing could be computed. The limit and its band
        // depend on the suction pressure alone, so they are shown while the value and the margin
        // turn into dashes or a reason.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].value, c.computed);
        EXPECT_EQ(rows[0].mark, c.mark);
        EXPECT_EQ(rows[1].value, c.limit);
        EXPECT_EQ(rows[1].unit, c.band);
        EXPECT_EQ(rows[2].value, c.margin);
        EXPECT_EQ(rows[2].unit, c.marginComment);
        // The computed value and the margin express one verdict, so both rows are held to the same
        // mark.
        EXPECT_EQ(rows[2].mark, c.mark);
        expectSeparated(body);
    }
}

// ---- Frenkel M ---------------------------------------------------------------

TEST(FrenkelMCard, GaugesJudgeTheRatioToTheCorrectedLimit) {
    // The gauge is graded by M divided by the limit, the margin by their difference. With a limit
    // of 0.2 the ratios are 0.75 for green, 1.0 for yellow, 1.25 for orange and 1.3 for red. The
    // gauge has a band for slightly over, but the margin row has none: it fails as soon as M
    // exceeds the limit.
    struct Case {
        double m;
        QString value, verdict;
        ColorRole color;
        QString margin, marginComment;
        RowMark marginMark;
    };
    const std::vector<Case> cases = {
        {0.15, "0.1500", "✓ Well sized", ColorRole::Green, "0.0500", "✓ OK", RowMark::Pass},
        {0.20, "0.2000", "✓ Within limit", ColorRole::Yellow, "0.0000", "✓ OK", RowMark::Pass},
        {0.25, "0.2500", "⚠ Velocity slightly over", ColorRole::Orange, "-0.0500", "✗ Exceeds limit", RowMark::Fail},
        {0.26, "0.2600", "✗ Velocity over limit — flow area undersized", ColorRole::Red, "-0.0600", "✗ Exceeds limit",
         RowMark::Fail},
        {0.0, "—", "—", ColorRole::Secondary, "—", "", RowMark::None},
        // Not finite: a dash and no verdict colour, never the red "over limit".
        {kNaN, "—", "—", ColorRole::Secondary, "—", "", RowMark::None},
        // An infinite M leaves no margin to show, and so none to judge.
        {std::numeric_limits<double>::infinity(), "—", "—", ColorRole::Secondary, "—", "", RowMark::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        physics::FlowResult f;
        f.frenkelMSuc = c.m;
        // The discharge end is held at one value through all the cases, so the right gauge must
        // keep its verdict whatever the suction end does, even when that is zero or not finite.
        f.frenkelMDis = 0.1;
        f.frenkelMLimit = 0.2;
        // A factor of 1 leaves the corrected limit at 0.2, so the margins in the table can be read
        // straight off as 0.2 − M.
        f.frenkelKcorr = 1.0;
        const CardBody body = frenkelMCard(test::flowOnly(f), model::CompressorParams{});
        // The gauge pair has to be the first item of the body. The variant access throws if
        // something else, such as a note, comes before it, so a change of order shows up here at
        // once.
        const auto& gauges = std::get<CardGaugePair>(body.items.front());
        EXPECT_EQ(gauges.left.value, c.value);
        EXPECT_EQ(gauges.left.verdict, c.verdict);
        EXPECT_EQ(gauges.left.color, c.color);
        EXPECT_EQ(gauges.right.verdict, "✓ Well sized");  // 0.1 / 0.2 = 0.5
        const CardRow margin = body.rows().at(3);
        EXPECT_EQ(margin.label, "Margin suc  M_lim − M_suc");
        EXPECT_EQ(margin.value, c.margin);
        EXPECT_EQ(margin.unit, c.marginComment);
        EXPECT_EQ(margin.mark, c.marginMark);
        // The gauges stand above the rows, so the first row has a divider too: six rows and six
        // dividers, where the shared separation helper would expect five.
        EXPECT_EQ(body.dividerCount(), 6);  // before each of the six rows under the gauges
    }
    physics::FlowResult noLimit;
    noLimit.frenkelMSuc = 0.3;
    noLimit.frenkelMLimit = kNaN;
    const auto& gauges = std::get<CardGaugePair>(frenkelMCard(test::flowOnly(noLimit), {}).items.front());
    EXPECT_EQ(gauges.left.color, ColorRole::Secondary);
    EXPECT_EQ(gauges.left.verdict, "—");
}

TEST(FrenkelMCard, CorrectionRowsAndBandLabel) {
    // A factor near 1 is reported as no correction, and the cases place the switch between 1.004
    // and 1.006. Only the wording changes there; the multiplication takes place on either side of
    // it.
    struct Case {
        double kcorr;
        QString correction, correctionUnit, corrected, correctedUnit;
    };
    const std::vector<Case> cases = {
        {1.004, "1.004  (no correction)", "diatomic gas", "0.201", "= Table VII.7 value"},  // limit still × 1.004
        {1.006, "1.006  (κ_s=1.383)", "→ M_limit_corr = 0.201", "0.201", "= 0.20 × 1.006"},
        // The k printed is the one the correction was worked from (1.4 / 0.994² = 1.417), not the typed 1.383.
        {0.994, "0.994  (κ_s=1.417)", "→ M_limit_corr = 0.199", "0.199", "= 0.20 × 0.994"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kcorr);
        physics::FlowResult f;
        f.frenkelMSuc = 0.1;
        // The limit is the same in each case and only the factor varies, so the corrected row must
        // be their product: 0.2 × 1.006 = 0.2012, shown as 0.201, and 0.2 × 0.994 = 0.1988, shown
        // as 0.199.
        f.frenkelMLimit = 0.2;
        f.frenkelKcorr = c.kcorr;
        model::CompressorParams p;
        // The second case can't tell the typed value from the derived one, because 1.4 / 1.006² is
        // also 1.383. The third case is the one that separates them, so this value must not be
        // changed to match it.
        p.kReal = 1.383;
        // 15 bar is the lower edge of its band, so the label also checks that the edge belongs to
        // the upper band.
        p.pSucGauge = 15.0;
        const std::vector<CardRow> rows = frenkelMCard(test::flowOnly(f), p).rows();
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0].value, "0.20");
        EXPECT_EQ(rows[0].unit, "p_suc 15–50 bar");
        EXPECT_EQ(rows[1].value, c.correction);
        EXPECT_EQ(rows[1].unit, c.correctionUnit);
        EXPECT_EQ(rows[2].value, c.corrected);
        EXPECT_EQ(rows[2].unit, c.correctedUnit);
        EXPECT_EQ(rows[5].label, "Source");
    }
    model::CompressorParams high;
    high.pSucGauge = 150.0;
    // An empty result is enough for this row: the band label is taken from the stage's suction
    // pressure and needs no flow data.
    EXPECT_EQ(frenkelMCard(analysis::AnalysisResult{}, high).rows()[0].unit, "p_suc ≥ 150 bar");
    high.valveType = model::ValveType::Poppet;
    const CardBody poppet = frenkelMCard(analysis::AnalysisResult{}, high);
    // For a poppet the first item is a text line, not the gauge pair that leads the ring card.
    // Code that reads the items by position has to allow for this.
    const auto& note = std::get<CardLine>(poppet.items.front());
    EXPECT_TRUE(note.text.text.startsWith("Limits below are Frenkel ring-plate data"));
}

// ---- Frenkel spring preload --------------------------------------------------

TEST(FrenkelSpringPreloadCard, GroupsAndRange) {
    // A pair of zeros stands for an end without data and drops that end's two rows. Three rows
    // always close these cards, so one end gives 2 + 3 = 5 rows and both give 4 + 3 = 7.
    struct Case {
        std::string name;
        double sucLo, sucHi, disLo, disHi;
        std::size_t rows;
        QString firstValue, range;
    };
    // The recommended range runs from the smaller low end to the larger high end, whichever valve
    // each comes from: 300–720 on suction with 100–240 on discharge gives 100–720. An absent end
    // must not take part, or its zero would pull the lower bound down to 0.
    const std::vector<Case> cases = {
        {"suction only", 100, 240, 0, 0, 5, "100.0", "100.0 – 240.0"},
        {"both ends", 100, 240, 300, 720, 7, "100.0", "100.0 – 720.0"},
        {"discharge below suction", 300, 720, 100, 240, 7, "300.0", "100.0 – 720.0"},
        {"discharge only", 0, 0, 150, 360, 5, "150.0", "150.0 – 360.0"},
        {"equal low ends", 100, 240, 100, 300, 7, "100.0", "100.0 – 300.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::FlowResult f;
        f.frenkelSpringFSucLo = c.sucLo;
        f.frenkelSpringFSucHi = c.sucHi;
        f.frenkelSpringFDisLo = c.disLo;
        f.frenkelSpringFDisHi = c.disHi;
        const CardBody body = frenkelSpringPreloadCard(test::flowOnly(f), {});
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0].value, c.firstValue);
        EXPECT_EQ(rows[0].unit, "N");
        // The closing rows are addressed from the back because their index from the front moves by
        // two when the second end is present.
        EXPECT_EQ(rows[rows.size() - 3].label, "Recommended range");
        EXPECT_EQ(rows[rows.size() - 3].value, c.range);
        EXPECT_EQ(rows.back().label, "Source");
        EXPECT_TRUE(rows.back().unit.isEmpty());
        expectSeparated(body);
    }
}

// ---- Ring structural check ---------------------------------------------------

TEST(RingStructuralCard, HintWithoutBendingStress) {
    physics::FlowResult f;
    // A stress that is not a number has to count as no stress at all. Nothing is set for the
    // discharge end either, so the card has no end to show and asks for the missing input.
    f.structBendingStressSucMPa = kNaN;
    const CardBody body = ringStructuralCard(test::flowOnly(f), 2.0, model::CompressorParams{});
    ASSERT_TRUE(body.hint.has_value());
    EXPECT_TRUE(body.hint->startsWith("Enter seat channel width (b_ch)"));
    // The hint replaces the rows; it is not added to them.
    EXPECT_TRUE(body.items.empty());
}

TEST(RingStructuralCard, MaterialRowsAndStressWaveImpact) {
    // The allowable is the flexural strength over the safety factor, for example 160 / 3.0 = 53.3
    // and 90 / 3.5 = 25.7. The thin-plate figure is a quarter of the impact stress: 80.94 / 4 =
    // 20.24.
    struct Case {
        RingMaterial material;
        QString name, flex, sf, allow;
        QString impact, thin;  // at 2 m/s: σ = v·√(E·ρ), by hand
    };
    const std::vector<Case> cases = {
        {RingMaterial::Peek, "PEEK", "160", "3.0", "53.3", "4.62", "1.15"},    // 2·√(4.1e9·1300) = 4.617 MPa
        {RingMaterial::Steel, "Steel", "800", "2.0", "400.0", "80.94", "20.24"},  // 2·√(2.1e11·7800) = 80.94 MPa
        {RingMaterial::Nylon, "Nylon/PA", "90", "3.5", "25.7", "3.70", "0.92"},   // 2·√(3e9·1140) = 3.699 MPa
        {RingMaterial::PeekCF, "PEEK-CF", "240", "2.5", "96.0", "7.51", "1.88"},  // 2·√(1e10·1410) = 7.510 MPa
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        physics::FlowResult f;
        // Stress at one end is enough to bring up the whole card, and the suction rows then stay
        // in place with zeros, so the indices are the same for one loaded end or two.
        f.structBendingStressDisMPa = 0.34;  // only the discharge end is loaded
        f.structPassSuc = true;
        f.structPassDis = true;
        f.structTminDisMm = 0.16;
        // The allowance is worked from the model's own strength and factor, in Pa, and then
        // brought to MPa. The expected texts are literals, so a changed material constant shows up
        // as a failure here.
        f.structAllowMPa = model::strengthPa(c.material) / model::impactSafetyFactor(c.material) / 1e6;
        model::CompressorParams p;
        p.ringMaterial = c.material;
        p.seatChannelWidthM = 0.003;
        p.ringThickness = 0.002;
        // The second argument is the impact velocity in m/s. It is well above the threshold for
        // the impact row, which makes the twelfth row appear.
        const CardBody body = ringStructuralCard(test::flowOnly(f), 2.0, p);
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(rows[0].value, c.name);
        EXPECT_EQ(rows[1].value, c.flex);
        EXPECT_EQ(rows[2].value, c.sf);
        EXPECT_EQ(rows[3].value, c.allow);
        EXPECT_EQ(rows[4].value, "3.0");
        EXPECT_EQ(rows[5].value, "2.0");
        EXPECT_EQ(rows[6].value, "0.00");  // the unloaded suction end passes
        EXPECT_EQ(rows[6].mark, RowMark::Pass);
        EXPECT_EQ(rows[8].value, "0.00");
        EXPECT_EQ(rows[8].unit, "mm");
        // A zero minimum thickness belongs to the unloaded end and is not judged, while the zero
        // stress of the same end does count as a pass.
        EXPECT_EQ(rows[8].mark, RowMark::None);
        EXPECT_EQ(rows[9].value, "0.16");
        EXPECT_EQ(rows[9].unit, "mm  ✓ t=2.0 mm OK");
        EXPECT_EQ(rows[9].mark, RowMark::Pass);
        EXPECT_EQ(rows[10].value, c.impact);
        EXPECT_EQ(rows[10].unit, "MPa  at v=2.000 m/s  (÷4 for thin plate → " + c.thin + " MPa)");
        EXPECT_EQ(rows[10].mark, RowMark::Pass);
        EXPECT_EQ(rows[11].label, "Source");
        expectSeparated(body);
    }
}

// The two ends get opposite verdicts in one card, so a mix-up of suction and discharge in the
// stress or the thickness rows can't go unnoticed.
TEST(RingStructuralCard, EachEndJudgedOnItsOwnStressAndThickness) {
    physics::FlowResult f;
    f.structBendingStressSucMPa = 0.5;
    f.structBendingStressDisMPa = 60.0;
    f.structPassSuc = true;
    f.structPassDis = false;
    f.structTminSucMm = 0.8;
    f.structTminDisMm = 1.6;
    f.structAllowMPa = 53.3;
    model::CompressorParams p;
    // 1.5 mm lies between the two required thicknesses: enough for the 0.8 mm of suction, too
    // little for the 1.6 mm of discharge.
    p.ringThickness = 0.0015;
    const std::vector<CardRow> rows = ringStructuralCard(test::flowOnly(f), 0.0, p).rows();
    // The velocity of 0 leaves out the impact row, so the check only asks for the rows up to index
    // 9 that are read below.
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[6].value, "0.50");
    EXPECT_EQ(rows[6].mark, RowMark::Pass);
    EXPECT_EQ(rows[7].value, "60.00");
    EXPECT_EQ(rows[7].mark, RowMark::Fail);
    EXPECT_EQ(rows[8].value, "0.80");
    EXPECT_EQ(rows[8].mark, RowMark::Pass);
    EXPECT_EQ(rows[9].value, "1.60");
    EXPECT_NE(rows[9].mark, RowMark::Pass);
}

TEST(RingStructuralCard, ImpactRowAboveOneMillimetrePerSecondAndThicknessVerdicts) {
    physics::FlowResult f;
    f.structBendingStressSucMPa = 1.0;
    f.structPassSuc = false;
    f.structAllowMPa = 53.3;
    model::CompressorParams p;
    p.ringThickness = 0.002;
    // The threshold itself does not count: exactly 0.001 m/s still gives the shorter card, and so
    // does a velocity that is not a number. Only a value above it adds the impact row.
    EXPECT_EQ(ringStructuralCard(test::flowOnly(f), 0.001, p).rows().size(), 11u);
    EXPECT_EQ(ringStructuralCard(test::flowOnly(f), kNaN, p).rows().size(), 11u);
    EXPECT_EQ(ringStructuralCard(test::flowOnly(f), 0.002, p).rows().size(), 12u);
    // The mark follows the flag in the flow result, not a comparison made in the card: 1.0 MPa is
    // far below the 53.3 MPa allowed, yet the row fails because the flag says so.
    EXPECT_EQ(ringStructuralCard(test::flowOnly(f), 0.002, p).rows()[6].mark, RowMark::Fail);

    // The required thickness is in mm and the ring's in m, so 2.0 against 0.002 is the case of
    // equality. An unknown ring thickness can't meet a requirement and fails with a dash in its
    // place, whereas an unknown requirement leaves nothing to judge.
    struct Case {
        double tMinMm, thicknessM;
        QString unit;
        RowMark mark;
    };
    const std::vector<Case> cases = {
        {2.0, 0.002, "mm  ✓ t=2.0 mm OK", RowMark::Pass},  // equal passes
        {2.5, 0.002, "mm  ✗ t=2.0 mm — increase to 2.50 mm", RowMark::Fail},
        {1.0, kNaN, "mm  ✗ t=— mm — increase to 1.00 mm", RowMark::Fail},
        {kNaN, 0.002, "", RowMark::None},  // "not computed — …", no unit after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.toStdString());
        // The stress set at the top stays in place for each pass; without it the card would show
        // its hint and have no row 8 to read.
        f.structTminSucMm = c.tMinMm;
        p.ringThickness = c.thicknessM;
        const CardRow row = ringStructuralCard(test::flowOnly(f), 0.0, p).rows().at(8);
        EXPECT_EQ(row.unit, c.unit);
        EXPECT_EQ(row.mark, c.mark);
    }
}

// ---- Hertz seat contact ------------------------------------------------------

TEST(HertzSeatContactCard, HintUnlessThereIsContactData) {
    // An empty result has no contact data, so the card must answer with its hint whatever the ring
    // material.
    EXPECT_TRUE(hertzSeatContactCard({}, ringOf(RingMaterial::Peek)).hint.has_value());
    analysis::ValveImpactResult r;
    r.impactVelSucMs = 0.001;  // not above 1 mm/s
    r.impactVelDisMs = 3.0;    // the discharge velocity plays no part
    EXPECT_TRUE(hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(r), ringOf(RingMaterial::Peek)).hint.has_value());

    // The reset clears the 3 m/s discharge velocity of the case before; the last checks rely on
    // the discharge row printing 0.000.
    r = {};
    r.impactVelSucMs = 0.002;
    const CardBody body = hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(r), ringOf(RingMaterial::Peek));
    ASSERT_FALSE(body.hint.has_value());
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 12u);
    // The loop starts at 1 because the first row describes the contact model in words and so has
    // no dash. The other rows keep their place even when their value is missing.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value, "—");
        EXPECT_EQ(rows[i].mark, RowMark::None);
    }
    EXPECT_EQ(rows[1].unit, "N   at v=0.002 m/s");
    EXPECT_EQ(rows[2].unit, "N   at v=0.000 m/s");
    expectSeparated(body);
}

TEST(HertzSeatContactCard, PeakPressureAndFieldLifeMarks) {
    // Marks are decided on the exact number and the text is rounded only for display. So 7999.6
    // hours reads "8 000" but does not earn the pass that a true 8000 does, and 24999.7 reads "25
    // 000" without the ">" that marks the cap.
    struct Case {
        std::string name;
        double peakMPa, fieldLifeHours;
        QString peak;
        RowMark peakMark;
        QString life;
        RowMark lifeMark;
    };
    // The limit is the element material's allowable impact contact pressure, the
    // poppet seat-contact check's: 250 MPa for PEEK, 3000 MPa for steel.
    const std::vector<Case> cases = {
        {"below both limits", 249.9, 25000.0, "249.9", RowMark::Pass, ">25 000", RowMark::Pass},
        {"at the pressure limit", 250.0, 24999.7, "250.0", RowMark::Pass, "25 000", RowMark::Pass},
        {"above the pressure limit fails", 250.1, 24999.7, "250.1", RowMark::Exceeded, "25 000", RowMark::Pass},
        // Below the service target a seat life is a caution (no mark), below half of it a failure.
        {"just under the life target", 150.0, 7999.6, "150.0", RowMark::Pass, "8 000", RowMark::None},
        {"at half the life target", 150.0, 4000.0, "150.0", RowMark::Pass, "4 000", RowMark::None},
        {"below half the life target", 150.0, 3999.4, "150.0", RowMark::Pass, "3 999", RowMark::Fail},
        {"at the life target", 150.0, 8000.0, "150.0", RowMark::Pass, "8 000", RowMark::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::ValveImpactResult r;
        r.hertzPeakSucMPa = c.peakMPa;
        r.fieldLifeSucHours = c.fieldLifeHours;
        // The same 25 000 hours that the field life shows as a capped ">25 000" must appear here
        // as a plain number, which tells the two rows' formatting apart.
        r.snLifeSucHours = 25000.0;
        r.hertzHalfWidthSucMm = 0.08;
        r.impactVelSucMs = 2.5;
        const std::vector<CardRow> rows = hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(r), ringOf(RingMaterial::Peek)).rows();
        EXPECT_EQ(rows[5].value, c.peak);
        EXPECT_EQ(rows[5].mark, c.peakMark);
        EXPECT_EQ(rows[10].value, c.life);
        EXPECT_EQ(rows[10].mark, c.lifeMark);
        EXPECT_EQ(rows[8].value, "25 000");  // the S-N life has no capped form and no mark
        EXPECT_EQ(rows[8].mark, RowMark::None);
        EXPECT_EQ(rows[3].value, "0.0800");
        EXPECT_EQ(rows[1].unit, "N   at v=2.500 m/s");
    }
    // A steel ring is held to steel's allowable, not to PEEK's.
    analysis::ValveImpactResult steel;
    // 1200 MPa is chosen to lie between the two allowances: it passes against steel's 3000 and
    // would be far over PEEK's 250.
    steel.hertzPeakSucMPa = 1200.0;
    steel.impactVelSucMs = 2.5;
    const CardRow row = hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(steel), ringOf(RingMaterial::Steel)).rows()[5];
    EXPECT_EQ(row.mark, RowMark::Pass);
    EXPECT_EQ(row.unit, "MPa   (allow 3000 MPa, Steel)");

    // A reed with its strip entered is modelled by its tip, and says so.
    model::CompressorParams reed = ringOf(RingMaterial::Steel);
    // The strip's width and thickness go with the type: the tip model takes its radius from half
    // the thickness and its contact length from the strip's width.
    reed.valveType = model::ValveType::Reed;
    reed.reedWidthM = 0.02;
    reed.reedThicknessM = 0.0005;
    // The reed is steel as well, so the allowance is still 3000 MPa and 3258 has to exceed it.
    steel.hertzPeakSucMPa = 3258.0;
    const std::vector<CardRow> reedRows = hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(steel), reed).rows();
    EXPECT_TRUE(reedRows[0].value.startsWith(QStringLiteral("Reed tip edge"))) << reedRows[0].value.toStdString();
    EXPECT_EQ(reedRows[5].mark, RowMark::Exceeded);

    // On a Russian screen the tip's model, its symbols and the material the allowance is judged for read Russian.
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    const std::vector<CardRow> russian = hertzSeatContactCard(resultWith<&analysis::AnalysisResult::impactAnalysis>(steel), reed).rows();
    // The rows already hold finished text, so English can be put back before they are checked.
    // Tests that run later compare English strings and depend on this.
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    EXPECT_TRUE(russian[0].value.startsWith(QStringLiteral("Кромка кончика язычка"))) << russian[0].value.toStdString();
    EXPECT_EQ(russian[3].unit, QStringLiteral("мм   (R=t/2, L=ширина язычка, E*=приведённый модуль упругости)"));
    EXPECT_EQ(russian[5].unit, QStringLiteral("МПа   (допуск 3000 МПа, Сталь)"));
}

// ---- Ring/plate bending stress -----------------------------------------------

TEST(RingBendingStressCard, CoreStressesOfThreeElementsAsTheCardShowsThem) {
    // Each case goes through the real bending analysis and then the card, so the expected texts
    // cover the calculation and the formatting together. The ratio is stress over allowable:
    // 0.84375 / 53.33 = 0.016, 833.33 / 400 = 2.083 and 24 / 25.71 = 0.933.
    struct Case {
        std::string name;
        RingMaterial material;
        model::ValveType type;
        double channelM, outerM, thicknessM, pSuc, pDis;
        std::vector<QString> values;  // rows 2 to 8
        RowMark slenderMark, stressMark;
        QString ratioRemark, allowUnit;
    };
    // σ = 0.75·ΔP·L²/t² by hand: 0.75·5e5·(3/2)² = 0.84 MPa; 0.75·1e6·(50/1.5)² = 833.33 MPa;
    // 0.75·2e6·(4/1)² = 24.00 MPa. Allowables 160/3, 800/2, 90/3.5 MPa.
    const std::vector<Case> cases = {
        {"PEEK ring",
         RingMaterial::Peek,
         model::ValveType::FlatRing,
         0.003,
         0.0,
         0.002,
         10.0,
         15.0,
         {"2.00", "3.00", "1.5", "5.00", "0.84", "53.3", "0.016"},
         RowMark::Pass,
         RowMark::Pass,
         "✓ < 0.5  (safe)",
         "MPa  (PEEK, SF=3.0)"},
        {"steel plate on the valve OD",
         RingMaterial::Steel,
         model::ValveType::Plate,
         0.0,
         0.0,
         0.0015,
         10.0,
         20.0,
         {"1.50", "50.00", "33.3", "10.00", "833.33", "400.0", "2.083"},
         RowMark::Fail,
         RowMark::Fail,
         "❗ > 1.0  (overstressed)",
         "MPa  (Steel, SF=2.0)"},
        {"nylon ring",
         RingMaterial::Nylon,
         model::ValveType::FlatRing,
         0.004,
         0.0,
         0.001,
         5.0,
         25.0,
         {"1.00", "4.00", "4.0", "20.00", "24.00", "25.7", "0.933"},
         RowMark::Pass,
         RowMark::None,
         "⚠ 0.5–1.0  (marginal)",
         "MPa  (Nylon/PA, SF=3.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = c.type;
        p.ringMaterial = c.material;
        p.seatChannelWidthM = c.channelM;
        p.seatOuterDiameter = c.outerM;
        // Only the plate case depends on this value. It has neither a channel width nor a seat
        // outer diameter, so its span is half the valve diameter: 0.1 m / 2 = 50 mm, and 50 / 1.5
        // gives the slenderness of 33.3.
        p.valveOD = 0.1;
        p.ringThickness = c.thicknessM;
        // The load is the difference of the two pressures, in bar: 15 − 10 = 5 bar, which is the
        // 5e5 Pa of the hand calculation.
        p.pSucGauge = c.pSuc;
        p.pDisGauge = c.pDis;
        const analysis::RingBendingStressResult r = analysis::RingBendingStressAnalysis::analyze(p);
        const CardBody body = ringBendingStressCard(resultWith<&analysis::AnalysisResult::ringBendingStress>(r), p);
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[0].unit, QString::fromStdString(r.modelLabel));
        // The expected texts start at the second row, since the first holds the model label, hence
        // the shift by one. The message adds two to name the row as counted from 1.
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(rows[i + 1].value, c.values[i]) << "row " << i + 2;
        EXPECT_EQ(rows[3].mark, c.slenderMark);
        EXPECT_EQ(rows[5].mark, c.stressMark);
        EXPECT_EQ(rows[5].unit, "MPa");
        // The stress and the ratio share one verdict. In the marginal band, as for nylon at 0.933,
        // neither row is marked and only the remark carries the warning.
        EXPECT_EQ(rows[7].mark, c.stressMark);
        EXPECT_EQ(rows[7].unit, c.ratioRemark);
        EXPECT_EQ(rows[6].unit, c.allowUnit);
        expectSeparated(body);
    }
}

TEST(RingBendingStressCard, RatioAndSlendernessBoundsAndHint) {
    // The bounds differ in which side owns them: a ratio of 0.5 is already marginal and 1.0
    // already fails, while a slenderness of exactly 20 still passes.
    struct Case {
        double ratio, slenderness;
        QString remark;
        RowMark ratioMark;
        QString slenderRemark;
        RowMark slenderMark;
    };
    const std::vector<Case> cases = {
        {0.5, 20.0, "⚠ 0.5–1.0  (marginal)", RowMark::None, "OK (< 20)", RowMark::Pass},
        {1.0, 20.01, "❗ > 1.0  (overstressed)", RowMark::Fail, "⚠ > 20 — bending-critical", RowMark::Fail},
        {0.4999, 19.9, "✓ < 0.5  (safe)", RowMark::Pass, "OK (< 20)", RowMark::Pass},
        // A ratio or slenderness that is not a number has no verdict to show.
        {kNaN, kNaN, "", RowMark::None, "", RowMark::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        analysis::RingBendingStressResult r;
        r.sigmaBendMPa = 10.0;
        // 10 / 20 would be 0.5, but the card has to judge the ratio stored in the result. The
        // cases depend on that, since they change the ratio and leave both stresses alone.
        r.sigmaAllowMPa = 20.0;
        r.stressRatio = c.ratio;
        r.spanToThickness = c.slenderness;
        const std::vector<CardRow> rows = ringBendingStressCard(resultWith<&analysis::AnalysisResult::ringBendingStress>(r), ringOf(RingMaterial::Peek)).rows();
        EXPECT_EQ(rows[7].unit, c.remark);
        EXPECT_EQ(rows[7].mark, c.ratioMark);
        EXPECT_EQ(rows[3].unit, c.slenderRemark);
        EXPECT_EQ(rows[3].mark, c.slenderMark);
    }
    analysis::RingBendingStressResult noAllowable;
    // A stress with no allowable to hold it against can't be judged, so the card falls back to its
    // hint.
    noAllowable.sigmaBendMPa = 10.0;
    EXPECT_TRUE(ringBendingStressCard(resultWith<&analysis::AnalysisResult::ringBendingStress>(noAllowable), ringOf(RingMaterial::Peek)).hint.has_value());
    model::CompressorParams equalPressures;
    equalPressures.seatChannelWidthM = 0.003;
    // Equal pressures leave no load across the ring and therefore no bending stress, even though
    // the geometry is complete. The card must then show its hint.
    equalPressures.pSucGauge = equalPressures.pDisGauge = 10.0;
    EXPECT_TRUE(
        ringBendingStressCard(resultWith<&analysis::AnalysisResult::ringBendingStress>(analysis::RingBendingStressAnalysis::analyze(equalPressures)), ringOf(RingMaterial::Peek)).hint);
}

// ---- Ring/plate bending fatigue ----------------------------------------------

TEST(RingBendingFatigueCard, ExponentCyclesLifeAndSafetyFactorRules) {
    // The fields are set independently and need not agree: 1e9 cycles at 36000 an hour would be
    // about 27 800 hours, not 50 000. The card prints what it is given, which lets each bound be
    // tested alone.
    analysis::RingBendingFatigueResult r;
    r.basquinB = 10.0;
    // Exactly 1e9 cycles is the lowest count that passes; one cycle fewer fails further down. Both
    // are printed in full, without an exponent, so the difference stays visible.
    r.nFCycles = 1e9;
    r.cyclesPerHour = 36000.0;
    // The target itself counts as reached, so 50 000 hours passes.
    r.lifetimeHours = 50000.0;
    r.fatigueSF = 1.0;
    CardBody body = ringBendingFatigueCard(resultWith<&analysis::AnalysisResult::ringBendingFatigue>(r), ringOf(RingMaterial::Peek));
    std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 10u);
    expectSeparated(body);
    EXPECT_EQ(rows[2].label, "σ_UTS  (PEEK)");
    EXPECT_EQ(rows[5].unit, "polymer (steep S-N)");  // 10 is not below the threshold
    EXPECT_EQ(rows[6].value, "1000000000");
    EXPECT_EQ(rows[6].mark, RowMark::Pass);
    EXPECT_EQ(rows[7].value, "36000");
    EXPECT_EQ(rows[8].value, "50 000");
    EXPECT_EQ(rows[8].unit, "h  ✓ (> 50 000 h target)");
    EXPECT_EQ(rows[8].mark, RowMark::Pass);
    // A factor of 1 reaches the S-N line's anchor, 10⁷ cycles, and no more: no unlimited life.
    EXPECT_EQ(rows[9].unit, "✓ ≥ 1.0  — N_f ≥ 10⁷ cycles");
    EXPECT_EQ(rows[9].mark, RowMark::Pass);

    // Three bands apply: a pass from the target upward, a caution without a mark from 8 000 hours,
    // and a failure below that. At a million hours the text switches to the capped form with ">".
    struct LifeCase {
        double hours;
        QString value, remark;
        RowMark mark;
    };
    for (const LifeCase& c : std::vector<LifeCase>{
             {1e6, ">1 000 000", "h  ✓ (> 50 000 h target)", RowMark::Pass},
             {8000.0, "8 000", "h  ⚠ (8 000–50 000 h)", RowMark::None},
             {7999.0, "7 999", "h  ❗ (< 8 000 h — refine design)", RowMark::Fail},
         }) {
        SCOPED_TRACE(c.hours);
        r.lifetimeHours = c.hours;
        const CardRow life = ringBendingFatigueCard(resultWith<&analysis::AnalysisResult::ringBendingFatigue>(r), ringOf(RingMaterial::Peek)).rows()[8];
        EXPECT_EQ(life.value, c.value);
        EXPECT_EQ(life.unit, c.remark);
        EXPECT_EQ(life.mark, c.mark);
    }

    // The same exponent serves the nylon card and the steel card after it, so the two different
    // S-N remarks can only come from the ring's material.
    r.basquinB = 8.0;
    r.nFCycles = 999999999.0;
    r.fatigueSF = kNaN;
    rows = ringBendingFatigueCard(resultWith<&analysis::AnalysisResult::ringBendingFatigue>(r), ringOf(RingMaterial::Nylon)).rows();
    EXPECT_EQ(rows[2].label, "σ_UTS  (Nylon/PA)");
    EXPECT_EQ(rows[5].unit, "polymer (steep S-N)");  // nylon's exponent 8 is below 10, yet nylon is no steel
    EXPECT_EQ(rows[6].value, "999999999");
    EXPECT_EQ(rows[6].mark, RowMark::Fail);
    EXPECT_EQ(rows[9].unit, "❗ < 1.0  — N_f < 10⁷ cycles");
    EXPECT_EQ(rows[9].mark, RowMark::Fail);

    // The German scope covers everything declared after it in this test, so the checks that expect
    // English names have to stay above this line.
    test::LanguageScope german(l10n::AppLanguage::De);
    const std::vector<CardRow> steel =
        ringBendingFatigueCard(resultWith<&analysis::AnalysisResult::ringBendingFatigue>(r), ringOf(RingMaterial::Steel)).rows();
    EXPECT_EQ(steel[2].label, "σ_UTS  (Stahl)");  // the material as every card of the tab names it
    EXPECT_EQ(steel[5].unit, "steel (shallow S-N)");
}

TEST(RingBendingFatigueCard, PeakPastTheUltimateStrengthSaysStaticFailureAndNoLife) {
    // A Nylon plate bent to 334 MPa against its 70 MPa strength: the Goodman
    // amplitude and the life would be meaningless, the card says it breaks.
    analysis::RingBendingFatigueResult r;
    r.sigmaBendMPa = 334.0;
    r.sigmaUTSMPa = 70.0;
    // This flag selects the short form of the card. It is set by hand here, next to the two
    // stresses that justify it: 334 MPa against 70 MPa.
    r.failsStatically = true;
    // The data check comes first, so that a failure to recognise the result as filled is reported
    // as such and not as a wrong row count.
    ASSERT_TRUE(r.hasData());
    analysis::AnalysisResult result = resultWith<&analysis::AnalysisResult::ringBendingFatigue>(r);
    // The fatigue check reads the bending check's stress, which the card shows.
    result.ringBendingStress = {.sigmaBendMPa = 334.0, .sigmaAllowMPa = 25.7, .stressRatio = 334.0 / 25.7};
    const std::vector<CardRow> rows = ringBendingFatigueCard(result, ringOf(RingMaterial::Nylon)).rows();
    // Three rows replace the usual ten: the stress, the strength and the verdict.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value, "334.00");
    EXPECT_EQ(rows[1].label, "σ_UTS  (Nylon/PA)");
    EXPECT_EQ(rows[1].value, "70");
    EXPECT_EQ(rows[2].value, "fails statically");
    EXPECT_EQ(rows[2].mark, RowMark::Fail);
    // indexOf gives −1 when the text is not found, so this makes sure that no cycle count is shown
    // for a part that breaks at the first load.
    for (const CardRow& row : rows) EXPECT_EQ(row.label.indexOf(QStringLiteral("Cycles")), -1);
}

// ---- Ring/plate thermal stress -----------------------------------------------

TEST(RingThermalStressCard, FormatsBendingPlaceholderAndSafetyMarks) {
    // A PEEK ring 40 K warmer than its restraint: σ = E·α·ΔT/(1−ν) = 4.1e9·4.7e-5·40/0.62 = 12.43 MPa.
    model::CompressorParams p;
    p.valveType = model::ValveType::FlatRing;
    p.ringMaterial = RingMaterial::Peek;
    // The arguments after the stage are the temperature difference in K and the bending stress in
    // MPa. Zero bending is what turns the bending row into a dash with a request for the ring
    // geometry.
    const analysis::ThermalStressResult peek = analysis::ThermalStressAnalysis::analyze(p, 40.0, 0.0);
    const CardVerdict ok{"✓ Combined stress OK", ColorRole::Green};
    CardBody body = ringThermalStressCard(resultWith<&analysis::AnalysisResult::thermalStress>(peek), p, ok);
    std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 10u);
    // Ten rows with ten dividers, one more than the gaps between them, so the shared separation
    // helper does not fit this card.
    EXPECT_EQ(body.dividerCount(), 10);
    // E at the 0.1 GPa the hand check above needs, not rounded to 4.
    EXPECT_EQ(rows[1].value, "4.1");
    EXPECT_EQ(rows[2].value, "4.7e-05");
    EXPECT_TRUE(rows[3].unit.isEmpty());
    EXPECT_EQ(rows[4].value, "12.43");
    EXPECT_EQ(rows[5].value, "—");
    EXPECT_EQ(rows[5].unit, "(enter ring geometry for bending)");
    EXPECT_EQ(rows[6].unit, "MPa");
    ASSERT_TRUE(body.footnote().has_value());
    EXPECT_EQ(body.footnote()->note.text,
              "σ_thermal = E·α·ΔT/(1−ν)  •  biaxial fully-restrained  •  conservative upper bound");
    // The card does not work out this verdict. It is handed in by the caller and must reach the
    // footnote with its text and colour unchanged.
    EXPECT_EQ(body.footnote()->verdict.at(0).text, ok.text);
    EXPECT_EQ(body.footnote()->verdict.at(0).color, ColorRole::Green);

    // The material stays steel for the rest of the test. Its modulus of 2.1e11 Pa is shown in GPa
    // with one decimal, as PEEK's is.
    p.ringMaterial = RingMaterial::Steel;
    EXPECT_EQ(ringThermalStressCard(resultWith<&analysis::AnalysisResult::thermalStress>(analysis::ThermalStressAnalysis::analyze(p, 40.0, 2.5)), p, ok).rows()[1].value, "210.0");

    struct Case {
        // Two rows read the same factor with different rules. The combined stress passes as soon
        // as the factor reaches 1, while the factor's own row leaves 1.0 unmarked as a caution and
        // passes at 1.5.
        double sf;
        RowMark combinedMark, sfMark;
    };
    for (const Case& c : std::vector<Case>{{1.5, RowMark::Pass, RowMark::Pass},
                                           {1.0, RowMark::Pass, RowMark::None},
                                           {0.99, RowMark::Fail, RowMark::Fail},
                                           // A factor that is not a number is no verdict: "—" without a mark.
                                           {kNaN, RowMark::Fail, RowMark::None}}) {
        SCOPED_TRACE(c.sf);
        analysis::ThermalStressResult r;
        // The stresses and percentages fit a factor of 1.5: 5 / (5 + 2.5) is 66.7 % and 1 / 1.5 is
        // 66.66 %. They stay fixed while the factor changes, so the marks can only follow the
        // factor.
        r.sigmaThermalMPa = 5.0;
        r.sigmaBendMPa = 2.5;
        r.sfCombined = c.sf;
        r.thermalFracPct = 66.7;
        r.utilisationPct = 66.66;
        // No verdict is passed this time; the rows must come out complete without one.
        rows = ringThermalStressCard(resultWith<&analysis::AnalysisResult::thermalStress>(r), p, std::nullopt).rows();
        EXPECT_EQ(rows[5].value, "2.50");
        EXPECT_EQ(rows[5].unit, "MPa");
        EXPECT_EQ(rows[6].mark, c.combinedMark);
        EXPECT_EQ(rows[8].mark, c.sfMark);
        // The utilisation has a row of its own, judged only by the safety factor's mark.
        EXPECT_EQ(rows[8].unit, "—");
        // The tag ties the row to the quantity it displays, and comparing the whole set also makes
        // sure that the row carries no second tag.
        EXPECT_EQ(rows[9].quantities, (analysis::ShownTags{{analysis::QuantityId::CombinedStressUtilisation}}));
        EXPECT_EQ(rows[9].mark, RowMark::None);
    }
}

}  // namespace
}  // namespace hlm::app::results
