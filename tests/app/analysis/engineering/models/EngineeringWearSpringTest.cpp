// The wear, friction and spring cards of the Valve Engineering tab as plain
// data: seat wear, sliding wear, stick-slip, spring fatigue, spring force
// margin, coil clash, hold-open index and valve bounce.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/analysis/engineering/EngineeringSpringModel.h"
#include "app/analysis/engineering/EngineeringWearModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/analysis/criteria/ValveBounceAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "CardInputs.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {


// Starts from default parameters instead of the ring stage, so it suits tests that set the wear
// figures by hand and need the card to see just a ring material and a restitution. A test that
// runs a core analysis needs real geometry and takes test::ringStage() instead.
model::CompressorParams withRestitution(model::RingMaterial material, double restitution) {
    model::CompressorParams p;
    p.ringMaterial = material;
    p.restitutionCoeff = restitution;
    return p;
}

// The fatigue figures come from the result and the spring material from these parameters. A test
// can therefore show the same figures under two materials, which is how the life label is checked
// further down.
model::CompressorParams withSpring(model::SpringMaterial material) {
    model::CompressorParams p;
    p.springMaterial = material;
    return p;
}

//! `result` with head-end runs that lift both valves of `p` to their full lifts (no crank-end runs).
analysis::AnalysisResult withOpeningRuns(analysis::AnalysisResult result, const model::CompressorParams& p) {
    // Lifts are metres in the parameters and millimetres in the run results, hence the factor
    // 1000. Each end gets its own full lift, since suction and discharge lifts can differ: the
    // ring stage has 2.032 and 1.778 mm.
    result.odeResult.peakLiftMm = p.liftM() * 1000.0;
    result.dischargeOdeResult.peakLiftMm = p.dischargeLiftM() * 1000.0;
    return result;
}

//! A result holding the force balance and the hold-open index worked on it, with valves that open.
analysis::AnalysisResult holdOpenResult(const analysis::CostagliolaResult& index, const analysis::SpringForceResult& forces,
                                        const model::CompressorParams& p) {
    // The index and the force balance travel together because the hold-open card reads both: the
    // ratios from the index and the seat area from the balance. Pass the balance the index was
    // worked on, unless a test means to tell the two apart.
    analysis::AnalysisResult result;
    result.costagliola = index;
    result.springForceMargin = forces;
    return withOpeningRuns(result, p);
}

using charts::ColorRole;
using model::RingMaterial;
using hlm::test::kNaN;

// ---- Seat wear -----------------------------------------------------------------

TEST(SeatWearCard, HintWithoutSuctionImpactEnergy) {
    // Just the discharge energy is filled in and the suction energy keeps its default. The card
    // still falls back to its hint, so a discharge figure alone does not bring up the rows.
    analysis::SeatWearResult r;
    r.energyPerRevDisJ = 0.1;
    const CardBody body = seatWearCard(resultWith<&analysis::AnalysisResult::seatWear>(r), withRestitution(RingMaterial::Peek, 0.6));
    EXPECT_EQ(body.hint, "Run ODE analysis with ring mass and seat geometry to compute seat wear rate.");
}

// Parameters go through the core analysis and then into the card, so a change to a material
// constant in the core shows up here as a changed label or unit text.
TEST(SeatWearCard, MaterialConstantsAndRestitutionFromTheCore) {
    struct Case {
        RingMaterial material;
        bool peekSeat;
        double restitution;
        QString label, hardness, hardnessUnit, energyUnit;
    };
    // The first two cases differ in the seat as well as in e: a PEEK seat doubles k_e from 1.1e-09
    // to 2.2e-09 while the ring hardness stays at 343 MPa. An entered e of 0.0 counts as not given
    // and shows as 0.40, whereas 0.55 is taken as entered.
    const std::vector<Case> cases = {
        {RingMaterial::Peek, false, 0.0, "Ring hardness  H  (Vickers, PEEK)", "343", "MPa   k_e = 1.1e-09  (impact wear coeff)",
         "J   (primary + bounce train,  e = 0.40)"},
        {RingMaterial::Peek, true, 0.55, "Ring hardness  H  (Vickers, PEEK)", "343",
         "MPa   k_e = 2.2e-09  (impact wear coeff)", "J   (primary + bounce train,  e = 0.55)"},
        // An entered e above the bound shows the e the energy was formed with.
        {RingMaterial::Steel, false, 1.4, "Ring hardness  H  (Vickers, Steel)", "2940",
         "MPa   k_e = 5.5e-11  (impact wear coeff)", "J   (primary + bounce train,  e = 0.99)"},
    };
    for (const Case& c : cases) {
        // The hardness unit text carries k_e, which differs in the three cases, so it identifies
        // the failing one where the ring label would not: two cases share the PEEK label.
        SCOPED_TRACE(c.hardnessUnit.toStdString());
        model::CompressorParams p = test::ringStage();
        p.ringMaterial = c.material;
        p.seatIsPeek = c.peekSeat;
        p.restitutionCoeff = c.restitution;
        analysis::ValveImpactResult impact;
        // The suction impact velocity is set and the discharge velocity keeps its default. That
        // gives one end with wear and one without, so a single card covers both kinds of row.
        impact.impactVelSucMs = 2.0;
        const analysis::SeatWearResult wear = analysis::SeatWearAnalysis::analyze(p, impact);
        // Valves that leave their seats: the wear is a figure of their impacts.
        const CardBody body = seatWearCard(withOpeningRuns(resultWith<&analysis::AnalysisResult::seatWear>(wear), p), p);
        const std::vector<CardRow> rows = body.rows();
        // A fatal check, because the lines below index up to rows[6] and would read past the end
        // of a shorter list. Seven rows with six dividers means rules between rows and none after
        // the last.
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(body.dividerCount(), 6);
        EXPECT_EQ(rows[0].label, c.label);
        EXPECT_EQ(rows[0].value, c.hardness);
        EXPECT_EQ(rows[0].unit, c.hardnessUnit);
        EXPECT_EQ(rows[1].unit, c.energyUnit);
        // No discharge impact: the energy reads zero, rate and interval are missing data.
        EXPECT_EQ(rows[2].value, "0.0000");
        EXPECT_EQ(rows[4].value, "—");
        EXPECT_EQ(rows[4].mark, RowMark::None);
        EXPECT_EQ(rows[6].value, "—");
        EXPECT_EQ(rows[6].mark, RowMark::None);
    }
}

// Rates and intervals are written straight into the result instead of being computed, so the cases
// can sit exactly on a limit. The two figures are judged separately and need not agree physically.
TEST(SeatWearCard, RateAndIntervalRules) {
    struct Case {
        double rate, interval;
        QString rateText;
        RowMark rateMark;
        QString intervalText;
        RowMark intervalMark;
    };
    // Marks follow the unrounded figure and the text follows the rounded one. 99999.6 h prints as
    // "100 000" without the ">" because it is still below the cap, while 100000 h reaches it.
    // Likewise 4e-5 prints as "0.0000" but is a real rate that passes, unlike an exact 0.0, which
    // becomes a dash.
    const std::vector<Case> cases = {
        {0.1, 100000.0, "0.1000", RowMark::Pass, ">100 000", RowMark::Pass},
        // Above the target and up to 0.5 mm/kh, or below 8000 h down to 4000 h, is a caution (no mark).
        {0.12, 99999.6, "0.1200", RowMark::None, "100 000", RowMark::Pass},
        {4e-5, 8000.0, "0.0000", RowMark::Pass, "8 000", RowMark::Pass},
        {0.5, 7999.0, "0.5000", RowMark::None, "7 999", RowMark::None},
        {0.5001, 3999.0, "0.5001", RowMark::Fail, "3 999", RowMark::Fail},
        {0.0, 0.0, "—", RowMark::None, "—", RowMark::None},  // an end without impacts is missing data
        {kNaN, kNaN, "—", RowMark::None, "—", RowMark::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intervalText.toStdString());
        analysis::SeatWearResult r;
        // A suction energy above zero is needed to get rows at all; without it the card returns
        // its hint, as the first seat wear test shows, and indexing the rows would run past the
        // end.
        r.energyPerRevSucJ = 0.02;
        r.wearRateSucMmPerKh = c.rate;
        r.maintIntervalSucHours = c.interval;
        const std::vector<CardRow> rows = seatWearCard(resultWith<&analysis::AnalysisResult::seatWear>(r), withRestitution(RingMaterial::Peek, 0.6)).rows();
        // Rows 3 and 5 are the suction rate and interval. Their discharge partners are rows 4 and
        // 6, checked as missing data in the test above.
        EXPECT_EQ(rows[3].value, c.rateText);
        EXPECT_EQ(rows[3].mark, c.rateMark);
        EXPECT_EQ(rows[5].value, c.intervalText);
        EXPECT_EQ(rows[5].mark, c.intervalMark);
    }
}

// ---- Ring sliding wear ---------------------------------------------------------

TEST(RingSlidingWearCard, RowsMarksAndYears) {
    // The PV mark and the interval mark are separate expectations, since the card marks the PV row
    // and the replacement interval each on its own row.
    struct Case {
        std::string name;
        double pvProduct, pvLimit;
        bool exceeded;
        double hours;
        std::int64_t risk;
        QString interval;
        RowMark pvMark, intervalMark;
    };
    // Years are hours over 8760: 12 000 h gives 1.37, shown as 1.4, and 8 000 h gives 0.91, shown
    // as 0.9. The huge first life checks digit grouping in the hours, and that no cap such as the
    // ">100 000" of the seat wear card applies. A PV product equal to its limit still passes.
    const std::vector<Case> cases = {
        {"PV at its limit", 0.06, 0.06, false, 1e9, 0, "1 000 000 000 h  (114155.3 yr)", RowMark::Pass, RowMark::Pass},
        {"moderate wear keeps the pass mark", 0.01, 0.06, false, 12000.0, 1, "12 000 h  (1.4 yr)", RowMark::Pass,
         RowMark::Pass},
        {"severe wear", 0.2, 0.06, true, 8000.0, 2, "8 000 h  (0.9 yr)", RowMark::Fail, RowMark::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::RingWearRateResult w;
        w.kSlidingM2N = 2e-14;
        w.fNormalN = 40.0;
        w.pvProductMPaMs = c.pvProduct;
        w.pvLimitMPaMs = c.pvLimit;
        w.pvExceeded = c.exceeded;
        w.replacementHours = c.hours;
        w.riskLevel = c.risk;
        // The risk level is given twice, in the result and as the slot verdict, and the two must
        // match here as they would for a computed result.
        const CardBody body = ringSlidingWearCard(resultWith<&analysis::AnalysisResult::wearRate>(w), {}, slotVerdict(EngineeringSlot::RingSlidingWear, c.risk));
        const std::vector<CardRow> rows = body.rows();
        // Guards the indexing below, which goes up to rows[10].
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(body.dividerCount(), 10);
        // The footnote is the last item, so the one before it must be a row and not a divider.
        // This matches the count above: eleven rows with ten dividers, where a rule above the
        // footnote would make eleven.
        EXPECT_TRUE(std::holds_alternative<CardRow>(body.items[body.items.size() - 2]));  // no rule above the footnote
        EXPECT_EQ(rows[0].value, "2.0e-14");
        EXPECT_EQ(rows[4].mark, c.pvMark);
        // Value and unit are joined before comparing, so the expected text reads as the user sees
        // it and the test does not depend on where the card splits hours from years.
        EXPECT_EQ(rows[10].value + QStringLiteral(" ") + rows[10].unit, c.interval);
        EXPECT_EQ(rows[10].mark, c.intervalMark);
        EXPECT_EQ(body.footnote()->note.text, "Archard sliding model  •  2 mm seat land  •  F_n = spring preload");
    }
    analysis::RingWearRateResult steel;
    steel.pvLimitMPaMs = 999.0;
    // Steel's 999 stands for no practical limit, and the row says so rather than print it.
    model::CompressorParams steelRing;
    // The steel text needs the ring material in the parameters as well as the 999 in the result,
    // so a steel ring is passed to the card here.
    steelRing.ringMaterial = model::RingMaterial::Steel;
    EXPECT_EQ(ringSlidingWearCard(resultWith<&analysis::AnalysisResult::wearRate>(steel), steelRing, std::nullopt).rows()[5].value,
              "no practical PV limit");
    // With no slot verdict the footnote is still there but its verdict part is empty, so callers
    // may dereference the footnote without a verdict having been supplied.
    EXPECT_TRUE(ringSlidingWearCard(resultWith<&analysis::AnalysisResult::wearRate>(steel), {}, std::nullopt).footnote()->verdict.empty());
}

// ---- Stick-slip ------------------------------------------------------------------

TEST(StickSlipCard, RatioMarkIsTheCoresVerdictOfRatioAndSlidingSpeed) {
    // The ratio marks a risk only where the ring slides slower than the Stribeck speed (0.005 m/s):
    // PEEK's 1.60 passes at that speed, as the card's verdict and the Performance table say.
    struct Case {
        RingMaterial material;
        double slideSpeedMps;
        QString ratio;
        RowMark mark;
        const char* verdict;
        const char* speed;
    };
    // Two conditions have to meet before a ratio is marked: a high ratio and a speed below 0.005
    // m/s. At 0.001 m/s, 1.60 and 1.67 fail, 1.39 is a caution and 1.20 passes; at 0.05 m/s the
    // same 1.39 passes. A speed equal to the limit counts as above it, which is why the first PEEK
    // case is stable.
    const std::vector<Case> cases = {
        {RingMaterial::Peek, 0.005, "1.60", RowMark::Pass, "✓ Stable sliding", "0.0050  vs  0.0050 m/s  ✓ above"},
        {RingMaterial::Peek, 0.001, "1.60", RowMark::Fail, "❗ Stick-slip risk  (ratio ≥ 1.5 + v<v_Stribeck)",
         "0.0010  vs  0.0050 m/s  ⚠ below"},
        {RingMaterial::Nylon, 0.001, "1.67", RowMark::Fail, "❗ Stick-slip risk  (ratio ≥ 1.5 + v<v_Stribeck)",
         "0.0010  vs  0.0050 m/s  ⚠ below"},
        {RingMaterial::PeekCF, 0.001, "1.39", RowMark::None, "⚠ Marginal  (μ_s/μ_k ≥ 1.3)",
         "0.0010  vs  0.0050 m/s  ⚠ below"},
        {RingMaterial::PeekCF, 0.05, "1.39", RowMark::Pass, "✓ Stable sliding", "0.0500  vs  0.0050 m/s  ✓ above"},
        {RingMaterial::Steel, 0.001, "1.20", RowMark::Pass, "✓ Stable sliding", "0.0010  vs  0.0050 m/s  ⚠ below"},
    };
    for (const Case& c : cases) {
        // The ratio text alone would not identify a case, since PEEK and PEEK-CF each appear at
        // two speeds.
        SCOPED_TRACE(c.ratio.toStdString() + " at " + std::to_string(c.slideSpeedMps));
        model::CompressorParams p;
        p.ringMaterial = c.material;
        analysis::AnalysisResult r;
        // The sliding-wear check gives the sliding speed the friction check judges.
        r.wearRate = {.kSlidingM2N = 1e-15, .fNormalN = 40.0, .vSlideMps = c.slideSpeedMps};
        // The same speed goes to the friction analysis and to the wear result above. If the two
        // differed, the speed row and the verdict could describe different conditions.
        r.stickSlip = analysis::StickSlipAnalysis::analyze(p, 40.0, c.slideSpeedMps);
        const analysis::StickSlipResult& s = r.stickSlip;
        const CardBody body = stickSlipCard(r, p, slotVerdict(EngineeringSlot::StickSlip, s.riskLevel));
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 6u);
        // As many dividers as rows: this card also draws a rule above its footnote, unlike the
        // ring sliding wear card.
        EXPECT_EQ(body.dividerCount(), 6);
        EXPECT_EQ(rows[2].value, c.ratio);
        EXPECT_EQ(rows[2].mark, c.mark);
        EXPECT_EQ(rows[5].value, c.speed);
        EXPECT_EQ(body.footnote()->verdict.at(0).text, c.verdict);
        if (c.material == RingMaterial::Peek) {
            // The excess is the ratio less one in percent, so 1.60 reads as 60.0%. The text is
            // checked for PEEK alone because the case table holds no excess for the other
            // materials.
            EXPECT_EQ(rows[2].unit, "(excess 60.0%)");
        }
    }
}

// ---- Spring fatigue ----------------------------------------------------------------

TEST(SpringFatigueCard, HintAndTheCoreSpringOfTheRingStage) {
    // A default result stands for a run without a fatigue check; the card must then offer a hint
    // instead of rows of zeros.
    EXPECT_TRUE(springFatigueCard({}, {}).hint.has_value());
    // Wire 1 mm on a 7 mm mean coil: C = 7, K_w = (4C−1)/(4C−4) + 0.615/C = 1.213.
    const model::CompressorParams p = test::ringStage();
    // Lifts are entered in inches and the analysis takes metres. Suction and discharge are passed
    // in that order, and each spring is worked over its own lift.
    const analysis::SpringFatigueResult f =
        analysis::SpringFatigueAnalysis::analyze(p, p.liftInch * util::kMetresPerInch, p.liftDisInch * util::kMetresPerInch);
    const CardBody body = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel));
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(body.dividerCount(), 7);
    EXPECT_EQ(rows[0].value, "7.00");
    EXPECT_EQ(rows[0].unit, "  Wahl factor K_w = 1.213  (Shigley §10-7)");
    EXPECT_EQ(rows[0].mark, RowMark::Pass);
    EXPECT_EQ(rows[6].label, "Spring life  suc  =  10⁸ × (S_se/τ_a_eff)^12.5 / (RPM×60)");
    // The fatigue figures are unchanged and just the material passed to the card differs, so this
    // isolates the label. Both labels describe the same slope, since 1/0.08 = 12.5, but spring
    // steel spells out the formula and Hastelloy names the exponent and the alloy.
    EXPECT_EQ(springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::HastelloyC276)).rows()[6].label,
              "Spring life  suc  (Basquin,  b=0.08  — Hastelloy C-276)");
    EXPECT_EQ(springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::HastelloyC276)).rows()[7].label, "Spring life  dis");
}

TEST(SpringFatigueCard, IndexBandGoodmanAndLifeRules) {
    struct IndexCase {
        double index;
        QString text;
        RowMark mark;
    };
    // The band from 4 to 12 includes both ends. An index outside it is left unmarked instead of
    // failing, so the steps of 0.01 to either side change the mark from Pass to None and never to
    // Fail.
    for (const IndexCase& c : std::vector<IndexCase>{{3.99, "3.99", RowMark::None},
                                                     {4.0, "4.00", RowMark::Pass},
                                                     {12.0, "12.00", RowMark::Pass},
                                                     {12.01, "12.01", RowMark::None}}) {
        SCOPED_TRACE(c.index);
        analysis::SpringFatigueResult f;
        f.springIndex = c.index;
        const CardRow row = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows()[0];
        EXPECT_EQ(row.value, c.text);
        EXPECT_EQ(row.mark, c.mark);
    }

    // One result is reused and altered from here to the end of the test. Fields set in an earlier
    // step stay in force, so moving a step can change what a later check sees.
    analysis::SpringFatigueResult f;
    f.springIndex = 8.0;
    f.sutMPa = 2211.0;
    // The strengths are kept unrounded and the card rounds them: 0.67 × 2211 = 1481.37 shows as
    // 1481, and 0.45 × 2211 = 994.95 shows as 995.
    f.ssuMPa = 0.67 * 2211.0;
    f.sseMPa = 0.45 * 2211.0;
    // Chosen to print as "1.20" while lying short of the target, which proves that the mark comes
    // from the unrounded factor and not from the text shown.
    f.goodmanSFSuc = 1.1999;
    f.goodmanPassSuc = false;
    // A factor of zero means no figure for that spring. It shows as a dash without a mark even
    // though the pass flag beside it is true, so the flag alone must not produce a Pass.
    f.goodmanSFDis = 0.0;
    f.goodmanPassDis = true;
    std::vector<CardRow> rows = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows();
    EXPECT_EQ(rows[1].value, "2211");
    EXPECT_EQ(rows[1].unit, "MPa   S_su = 1481 MPa   S_se = 995 MPa");
    // Short of the 1.20 target but above the Goodman line: a caution, which the card leaves unmarked.
    EXPECT_EQ(rows[4].value, "1.20");
    EXPECT_EQ(rows[4].mark, RowMark::None);
    EXPECT_EQ(rows[5].value, "—");
    EXPECT_EQ(rows[5].mark, RowMark::None);
    f.goodmanSFSuc = 0.99;  // below the Goodman line
    EXPECT_EQ(springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows()[4].mark, RowMark::Fail);
    // A very large factor is printed in full, with no cap of the kind the life rows have.
    f.goodmanSFSuc = 99.0;
    f.goodmanPassSuc = true;
    EXPECT_EQ(springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows()[4].value, "99.00");

    // Each spring its own stresses, factor and verdict.
    f.goodmanSFSuc = 1.1999;
    // The two springs now get opposite verdicts and four different stresses. A card that swapped
    // the ends, or showed the amplitude in place of the mean, would fail at least one of the
    // checks below.
    f.goodmanPassSuc = false;
    f.goodmanSFDis = 1.5;
    f.goodmanPassDis = true;
    f.shearAmpSucMPa = 100.1;
    f.shearMeanSucMPa = 200.2;
    f.shearAmpDisMPa = 150.3;
    f.shearMeanDisMPa = 250.4;
    rows = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows();
    EXPECT_EQ(rows[2].value, "100.1");
    EXPECT_EQ(rows[2].unit, "MPa   τ_m = 200.2 MPa");
    EXPECT_EQ(rows[3].value, "150.3");
    EXPECT_EQ(rows[3].unit, "MPa   τ_m = 250.4 MPa");
    EXPECT_EQ(rows[4].mark, RowMark::None);
    EXPECT_EQ(rows[5].value, "1.50");
    EXPECT_EQ(rows[5].mark, RowMark::Pass);

    struct LifeCase {
        double hours;
        QString text;
        RowMark mark;
    };
    // Life passes from 8000 h, is a caution from 4000 h and fails below that, again judged before
    // rounding. The cap applies at 25000 h itself, hence ">25 000". Zero here is a real result
    // that fails, unlike the zero interval on the seat wear card, which is treated as missing;
    // missing data is NaN in this row.
    for (const LifeCase& c : std::vector<LifeCase>{{25000.0, ">25 000", RowMark::Pass},
                                                   {8000.0, "8 000", RowMark::Pass},
                                                   // Short of the service target: a caution, left unmarked.
                                                   {7999.4, "7 999", RowMark::None},
                                                   {4000.0, "4 000", RowMark::None},
                                                   {3999.4, "3 999", RowMark::Fail},
                                                   {0.0, "0", RowMark::Fail},
                                                   // A life the run did not give is no number with a verdict.
                                                   {kNaN, "not computed — not given by this run", RowMark::None}}) {
        SCOPED_TRACE(c.hours);
        f.springLifeSucHours = c.hours;
        const CardRow row = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows()[6];
        EXPECT_EQ(row.value, c.text);
        EXPECT_EQ(row.mark, c.mark);
    }
    f.springLifeSucHours = 7000.0;
    f.springLifeDisHours = 12000.0;
    // A spring that breaks on its first stroke fails with that reason, never a life.
    f.breaksDis = true;
    // The life is zero as well, which on its own would print "0" with a Fail mark. Expecting the
    // reason text shows that the break flag takes precedence over the number.
    f.springLifeDisHours = 0.0;
    const CardRow broken = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f),
                                             withSpring(model::SpringMaterial::SpringSteel)).rows()[7];
    EXPECT_EQ(broken.value, "fails statically: peak shear stress at or past S_su");
    EXPECT_EQ(broken.mark, RowMark::Fail);
    // The break is undone so the closing checks see two ordinary lives, 7000 h as a caution and
    // 12000 h as a pass, each on its own row.
    f.breaksDis = false;
    f.springLifeDisHours = 12000.0;
    rows = springFatigueCard(resultWith<&analysis::AnalysisResult::springFatigue>(f), withSpring(model::SpringMaterial::SpringSteel)).rows();
    EXPECT_EQ(rows[6].value, "7 000");
    EXPECT_EQ(rows[6].mark, RowMark::None);
    EXPECT_EQ(rows[7].value, "12 000");
    EXPECT_EQ(rows[7].mark, RowMark::Pass);
}

// ---- Spring force margin -----------------------------------------------------------

TEST(SpringForceMarginCard, ReasonWithoutTheSeatAndHintWithoutPreload) {
    model::CompressorParams p = test::ringStage();
    // A zero diameter stands for an input the user has not entered. The analysis still runs, and
    // the card names the missing input instead of showing forces on an area of zero.
    p.seatOuterDiameter = 0.0;
    const CardBody noSeat = springForceMarginCard(resultWith<&analysis::AnalysisResult::springForceMargin>(analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4)), p);
    ASSERT_TRUE(noSeat.hint.has_value());
    EXPECT_TRUE(noSeat.hint->contains(QStringLiteral("not computed — enter the seat outer diameter")));
    p.springPreload = 0.0;
    EXPECT_TRUE(springForceMarginCard(resultWith<&analysis::AnalysisResult::springForceMargin>(analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4)), p).hint.has_value());
}

TEST(SpringForceMarginCard, RowsOfTheRingStageFromTheCore) {
    // Ring stage: annulus 125/50 mm = 103.08 cm²; 40 N preload, 4000 N/m over 2.032 / 1.778 mm
    // gives 48.1 / 47.1 N; 0.3 and 0.4 bar push 309.3 / 412.3 N (worked by hand). Over runs that crack
    // open at 0.05 bar the opening factors are 6 and 8.
    model::CompressorParams p = test::ringStage();
    p.springPreload = 40.0;
    analysis::AnalysisResult result =
        withOpeningRuns(resultWith<&analysis::AnalysisResult::springForceMargin>(analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4)), p);
    // Sets the cracking drop of both ends at once. It is the divisor of the opening factor: 0.3 /
    // 0.05 = 6 for suction and 0.4 / 0.05 = 8 for discharge.
    result.odeResult.crackDropBar = result.dischargeOdeResult.crackDropBar = 0.05;
    // The ring channel's drive, the line's flow drop: the drops above.
    result.odeResult.seatDriveBar = 0.3;
    result.dischargeOdeResult.seatDriveBar = 0.4;
    result.odeResult.lineDropDrive = result.dischargeOdeResult.lineDropDrive = true;
    const CardBody body = springForceMarginCard(result, p);
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].value, "103.08");
    EXPECT_EQ(rows[0].unit, "cm²   (Annular seat  OD 125 / ID 50 mm)");
    EXPECT_EQ(rows[2].value, "48.1 / 47.1");
    EXPECT_EQ(rows[3].value, "suc 0.300 · dis 0.400");
    EXPECT_EQ(rows[4].value, "309.3 / 412.3");
    // The factor's drive stands beside it, named as the ring channel's runs take it.
    EXPECT_EQ(rows[5].label, "Seat drive  (Suc / Dis, the line's flow drop ΔP_avg)");
    EXPECT_EQ(rows[5].value, "0.3000 / 0.4000");
    EXPECT_EQ(rows[6].value, "0.0500 / 0.0500");
    EXPECT_EQ(rows[7].label, "Opening SF  =  seat drive / crack ΔP  (suc / dis)");
    EXPECT_EQ(rows[7].value, "6.00 / 8.00");
    EXPECT_EQ(rows[7].mark, RowMark::Pass);
    // The hold-open ratio is the pressure force over the spring force at full lift: 309.3 / 48.1 =
    // 6.43 and 412.3 / 47.1 = 8.75. It differs from the opening factor in row 7, which compares
    // drops and not forces.
    EXPECT_EQ(rows[8].value, "6.43 / 8.75");
    EXPECT_EQ(rows[8].unit, "✓ held open");
}

// The better end is set well clear of the limits in the uneven cases, so the text and mark can
// only come from the lower factor, whichever end it is on.
TEST(SpringForceMarginCard, OpeningFactorBandsOnTheWorseEnd) {
    struct Case {
        double sfSuc, sfDis;
        QString openText;
        RowMark openMark;
    };
    // A factor of exactly 1 is marginal and exactly 2 is good, so both limits belong to the band
    // above them. 0.99 and 1.999 sit just below to show the change.
    const std::vector<Case> cases = {
        {0.99, 5.0, "❗ < 1  (valve may not open)", RowMark::Fail},
        {1.0, 5.0, "⚠ 1–2  (marginal)", RowMark::None},
        {5.0, 1.999, "⚠ 1–2  (marginal)", RowMark::None},
        {2.0, 2.0, "✓ ≥ 2  (good)", RowMark::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sfDis);
        // Drops of the opening factors over runs that crack open at 0.1 bar.
        analysis::SpringForceResult r;
        // Seat area and preload are filled in because the card gives a reason or a hint in place
        // of rows when the seat or the preload is missing, and rows()[7] is read below.
        r.aSeatM2 = 1e-3;
        r.fPreN = 40.0;
        // The drop is worked backwards from the wanted factor: 0.1 bar × 1.999 gives 0.1999 bar,
        // which the card divides by the 0.1 bar cracking drop to get 1.999 again.
        r.dpSucBar = 0.1 * c.sfSuc;
        r.dpDisBar = 0.1 * c.sfDis;
        analysis::AnalysisResult result = resultWith<&analysis::AnalysisResult::springForceMargin>(r);
        result.odeResult.crackDropBar = result.dischargeOdeResult.crackDropBar = 0.1;
        result.odeResult.seatDriveBar = r.dpSucBar;  // the runs' drive, the line's flow drop
        result.dischargeOdeResult.seatDriveBar = r.dpDisBar;
        const CardRow row = springForceMarginCard(result, {}).rows()[7];
        EXPECT_EQ(row.unit, c.openText);
        EXPECT_EQ(row.mark, c.openMark);
    }
}

// ---- Spring coil clash -------------------------------------------------------------

TEST(SpringCoilClashCard, HeightsOfTheRingStageFromTheCore) {
    // Six 1 mm coils go solid at 6 mm; 14 mm free less a 2.032 mm lift leaves 11.968 mm.
    const model::CompressorParams p = test::ringStage();
    const analysis::SpringCoilClashResult c = analysis::SpringCoilClashAnalysis::analyze(p);
    // The card takes coils and wire from the parameters and the heights from the result, so both
    // must describe the same spring, here the ring stage.
    const CardBody body = springCoilClashCard(resultWith<&analysis::AnalysisResult::springCoilClash>(c), p, slotVerdict(EngineeringSlot::SpringCoilClash, c.riskLevel));
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(body.dividerCount(), 7);
    // The last two values follow from the heights: 11.968 − 6 = 5.968 mm of margin, shown as 5.97,
    // and 11.968 / 6 = 1.9947 as the safety factor, shown as 1.995.
    const std::vector<QString> values = {"6.0", "1.00", "6.00", "14.00", "11.97", "5.97", "1.995"};
    // Streaming the index into the check tells which row failed, as the values themselves carry no
    // label.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(rows[i].value, values[i]) << i;
    EXPECT_EQ(rows[6].unit, "✓ > 1.20");
    EXPECT_EQ(body.footnote()->note.text, "Enter spring active coils + free height in Parameters to enable this check");
    EXPECT_EQ(body.footnote()->verdict.at(0).text, "✓ Safe  (SF > 1.20)");
}

TEST(SpringCoilClashCard, SafetyFactorAndMarginBands) {
    struct Case {
        double sf, margin;
        QString sfText, sfUnit;
        RowMark sfMark;
        QString marginText;
        RowMark marginMark;
    };
    // Limits are strict upwards: exactly 1.20 is still a caution and exactly 1.05 already fails.
    // 1.2004 prints as "1.200" too, yet passes. The margin has its own mark and passes for
    // anything above zero, so 0.004 mm passes although it prints as "0.00", the same text as the
    // failing 0.0.
    const std::vector<Case> cases = {
        {1.20, 0.004, "1.200", "⚠ 1.05–1.20", RowMark::None, "0.00", RowMark::Pass},
        {1.2004, 1.0, "1.200", "✓ > 1.20", RowMark::Pass, "1.00", RowMark::Pass},
        {1.05, 0.0, "1.050", "❗ ≤ 1.05", RowMark::Fail, "0.00", RowMark::Fail},
        {1.0501, -0.1, "1.050", "⚠ 1.05–1.20", RowMark::None, "-0.10", RowMark::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sf);
        analysis::SpringCoilClashResult r;
        r.hSolidMm = 6.0;
        r.sfClash = c.sf;
        r.clashMarginMm = c.margin;
        model::CompressorParams p;
        // Coils and wire are set in the parameters and not in the result, which shows where rows 0
        // and 1 get their values.
        p.springActiveCoils = 7.5;
        p.springWireDiameterMm = 2.5;
        const std::vector<CardRow> rows = springCoilClashCard(resultWith<&analysis::AnalysisResult::springCoilClash>(r), p, std::nullopt).rows();
        EXPECT_EQ(rows[0].value, "7.5");
        EXPECT_EQ(rows[1].value, "2.50");
        EXPECT_EQ(rows[5].value, c.marginText);
        EXPECT_EQ(rows[5].mark, c.marginMark);
        EXPECT_EQ(rows[6].value, c.sfText);
        EXPECT_EQ(rows[6].unit, c.sfUnit);
        EXPECT_EQ(rows[6].mark, c.sfMark);
    }
}

// ---- Hold-open index -----------------------------------------------------------------

TEST(HoldOpenIndexCard, ShowsTheSeatDropsAndTheWorseEndDecides) {
    // The drops the analysis was given are the ones shown, tagged as the seat drop of each end.
    model::CompressorParams p = test::ringStage();
    // With this preload the spring forces at full lift are the 48.1 / 47.1 N worked out in the
    // force margin test, and row 3 repeats them.
    p.springPreload = 40.0;
    const analysis::SpringForceResult forces = analysis::SpringForceAnalysis::analyze(p, 0.35, 0.5);
    // The index is worked from the force balance and not from the parameters, so both cards rest
    // on the same forces and drops.
    const analysis::CostagliolaResult c = analysis::CostagliolaAnalysis::analyze(forces);
    ASSERT_TRUE(c.computed());
    const CardBody body = holdOpenIndexCard(holdOpenResult(c, forces, p), p, slotVerdict(EngineeringSlot::HoldOpenIndex, c.riskLevel));
    const std::vector<CardRow> rows = body.rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(body.dividerCount(), 5);
    EXPECT_EQ(rows[1].value, "suc 0.350 · dis 0.500");
    // The order of the tags must follow the order of the figures in the text, suction before
    // discharge, for each tag to point at the right number.
    EXPECT_EQ(rows[1].quantities, (analysis::ShownTags{{analysis::QuantityId::SeatPressureDrop, analysis::QuantityPlace::Suction},
                                                 {analysis::QuantityId::SeatPressureDrop, analysis::QuantityPlace::Discharge}}));
    EXPECT_EQ(rows[3].value, "48.1 / 47.1");

    struct Case {
        double sSuc, sDis;
        QString value, unit;
        RowMark mark;
    };
    // The lower ratio decides, whichever end it is on: 2.40 / 1.30 is a caution because of the
    // discharge end, and 5.00 / 0.99 fails in spite of a high suction ratio. Below 1 is chatter,
    // from 1 up to 2 is hover risk, and from 2 the valve is held open.
    for (const Case& k : std::vector<Case>{{2.40, 1.30, "2.40 / 1.30", "⚠ hover risk", RowMark::None},
                                           {2.0, 3.0, "2.00 / 3.00", "✓ held open", RowMark::Pass},
                                           {1.0, 3.0, "1.00 / 3.00", "⚠ hover risk", RowMark::None},
                                           {5.0, 0.99, "5.00 / 0.99", "❗ chatter", RowMark::Fail}}) {
        SCOPED_TRACE(k.value.toStdString());
        analysis::CostagliolaResult r;
        // Deliberately not the area of the force balance: this one would show as 15.00 cm², the
        // balance's as 103.08. Equal areas would leave the check of row 0 unable to tell which was
        // read.
        r.aSeatM2 = 1.5e-3;
        r.fSpringAtLiftN = 50.0;
        r.sSuc = k.sSuc;
        r.sDis = k.sDis;
        const std::vector<CardRow> krows = holdOpenIndexCard(holdOpenResult(r, forces, p), p, std::nullopt).rows();
        // The seat area is the force balance's, the one the forces were worked on.
        EXPECT_EQ(krows[0].value, QString::number(forces.aSeatM2 * 1e4, 'f', 2));
        EXPECT_EQ(krows[4].value, k.value);
        EXPECT_EQ(krows[4].unit, k.unit);
        EXPECT_EQ(krows[4].mark, k.mark);
    }
    p.seatOuterDiameter = 0.0;
    // The balance has to be worked again after the diameter is cleared, because the earlier one
    // still holds the old seat area. The index is then formed from the new balance, and the card
    // passes on the reason instead of a ratio.
    const analysis::SpringForceResult noSeatForces = analysis::SpringForceAnalysis::analyze(p, 0.35, 0.5);
    const CardBody noSeat =
        holdOpenIndexCard(holdOpenResult(analysis::CostagliolaAnalysis::analyze(noSeatForces), noSeatForces, p), p, std::nullopt);
    ASSERT_TRUE(noSeat.hint.has_value());
    EXPECT_TRUE(noSeat.hint->contains(QStringLiteral("not computed — enter the seat outer diameter")));
}

// ---- Valve bounce ----------------------------------------------------------------------

TEST(ValveBounceCard, JudgedCountLeadsAndTheEstimateIsAnUnmarkedUpperBound) {
    // The motion runs' worst count against the element's allowance (1 for a flat ring) carries
    // the card's mark; the restitution estimate's rebounds and wear (6 per closing, 432 000/h at
    // 600 rpm on demo stage 1) are named an upper bound and never marked.
    struct Case {
        bool valvesOpen;
        std::int64_t runBounces, sucRebounds, disRebounds;
        double extra;
        QString judged, judgedUnit, counts, extraText;
        RowMark judgedMark;
    };
    // The second case separates the two counts: the estimate gives fewer suction rebounds than the
    // first case, yet the card fails because the runs counted 2 against an allowance of 1. In the
    // first, 12 rebounds a revolution over 36 000 revolutions an hour make the 432 000 cycles. The
    // 999.6 checks rounding to whole cycles.
    const std::vector<Case> cases = {
        {true, 1, 6, 6, 432000.0, "1 / 1", "/rev", "6 / 6", "432000", RowMark::Pass},
        {true, 2, 1, 4, 999.6, "2 / 1", "/rev", "1 / 4", "1000", RowMark::Fail},
        {true, 0, 0, 0, 0.0, "0 / 1", "/rev", "0 / 0", "0", RowMark::Pass},
        // Runs that never lift the element count nothing worth judging: no rebounds of a strike that never
        // happens (once "6 / 6" and 432000/h beside the bounces withheld).
        {false, 0, 6, 6, 432000.0, "not computed — valve does not open", "", "— / —",
         "not computed — valve does not open", RowMark::None},
    };
    const model::CompressorParams p = test::ringStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judged.toStdString());
        analysis::AnalysisResult r;
        // Leaving the peak lifts at their default is what makes the closed case. The suction lift
        // serves for both ends because it is the larger one in the ring stage, so the discharge
        // valve counts as open too.
        if (c.valvesOpen) r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 1000.0 * p.liftM();
        // The count goes on the suction run alone, and row 0 must still show it, since that row
        // takes the worst run and not a sum or an average.
        r.odeResult.bounceCount = c.runBounces;
        analysis::ValveBounceResult& b = r.valveBounce;
        b.eRestitution = 0.6;
        b.nBouncesSuc = c.sucRebounds;
        b.nBouncesDis = c.disRebounds;
        b.extraWearCyclesPerHr = c.extra;
        const CardBody body = valveBounceCard(r, p, std::nullopt);
        const std::vector<CardRow> rows = body.rows();
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(body.dividerCount(), 7);
        EXPECT_EQ(rows[0].label, "Bounces per revolution  (worst valve run / allowance)");
        EXPECT_EQ(rows[0].value, c.judged);
        EXPECT_EQ(rows[0].unit, c.judgedUnit);
        EXPECT_EQ(rows[0].mark, c.judgedMark);
        EXPECT_EQ(rows[0].quantities, (analysis::ShownTags{{analysis::QuantityId::BounceCount}}));
        EXPECT_EQ(rows[1].value, "0.60");
        EXPECT_EQ(rows[4].value, c.counts);
        EXPECT_EQ(rows[4].unit, "restitution estimate, upper bound");
        EXPECT_EQ(rows[4].mark, RowMark::None);
        EXPECT_EQ(rows[6].value, c.extraText);
        // The unit goes blank together with the withheld figure, so the reason is not followed by
        // "cycles/hr". Row 4 keeps its unit text in both situations.
        EXPECT_EQ(rows[6].unit, c.valvesOpen ? "cycles/hr  (restitution estimate, upper bound)" : "");
        EXPECT_EQ(rows[6].mark, RowMark::None);
    }
}

TEST(ValveBounceCard, CoreBounceOfTheRingStage) {
    // e = 0.6 on a 12 g ring with 40 N preload at 2 m/s: v₁ = 1.2 m/s, h₁ = m·v₁²/(2F) = 0.216 mm.
    model::CompressorParams p = test::ringStage();
    p.springPreload = 40.0;
    analysis::AnalysisResult r;
    // The arguments after the parameters are the suction and discharge impact speeds and the
    // closing force. A discharge speed of zero must give zero rebound speed and height, which is
    // the second half of both texts below.
    r.valveBounce = analysis::ValveBounceAnalysis::analyze(p, 2.0, 0.0, p.springPreload);
    // The runs must show lift here, because the card withholds bounce figures for valves that
    // never open, as the last case of the previous test shows.
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 1000.0 * p.liftM();  // both valves open
    const std::vector<CardRow> rows = valveBounceCard(r, p, std::nullopt).rows();
    EXPECT_EQ(rows[2].value, "1.200 / 0.000");
    EXPECT_EQ(rows[3].value, "0.216 / 0.000");
}

}  // namespace
}  // namespace hlm::app::results
