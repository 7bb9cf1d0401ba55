// The opening force balance, the bounce count, the ring sums and the bending check,
// asked on the Valve Engineering cards, the Performance table and the Features
// banner: one result, one answer.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/reference/ComparisonModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/model/HLMProject.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

using results::CardRow;
using results::EngineeringSlot;

using test::rowStarting;

// Returns the first row whose label begins with the given text, so a short prefix such as
// "Hold-open" depends on row order within the card. A missing row is recorded as a failure without
// stopping the test, and the caller goes on with a default row. The row is handed back as a copy,
// so it stays valid after the body it came from is gone.
CardRow cardRow(const results::CardBody body, const QString& start) {
    for (const CardRow& r : body.rows())
        if (r.label.startsWith(start)) return r;
    ADD_FAILURE() << "no card row " << start.toStdString();
    return {};
}

// Copies the body out of the tab, which lets several tests pass a tab built in the same expression
// and keep the body after that temporary is destroyed. A missing slot is reported with its enum
// number. ADD_FAILURE is used because the fatal gtest assertions need a function returning void.
results::CardBody card(const results::ValveEngineeringModel& tab, EngineeringSlot slot) {
    const results::EngineeringCard* c = tab.card(slot);
    if (c == nullptr) {
        ADD_FAILURE() << "no card " << static_cast<int>(slot);
        return {};
    }
    return c->body;
}

// One force margin is fed to the spring-force card, the hold-open card and the Performance table,
// and their wording and marks are compared. The worse end sets the grade on the cards: with 2.5 on
// suction and 0.99 on discharge both cards must say chatter, although the suction end alone would
// pass. The limits themselves, 2.0 and 1.0, belong to the better grade.
TEST(HoldOpenAnswer, SpringForceCardHoldOpenCardAndTableGradeOneForceBalance) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double sSuc, sDis;
        const char* grade;  // the cards' words for the worse end
        const char* mark;   // the table's mark of the suction end
    } const cases[] = {
        {"pinned open", 3.0, 2.5, "✓ held open", " ✓"},
        {"at the pinned-open limit", 2.0, 2.0, "✓ held open", " ✓"},
        {"at the hold-open limit, hovering", 1.0, 4.0, "⚠ hover risk", " ⚠"},
        {"discharge chatters", 2.5, 0.99, "❗ chatter", " ✓"},
    };
    const model::CompressorParams p = test::ringStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        // The gas forces are the opening spring forces times the wanted factor, so dividing them
        // gives back the stored factors. In the chatter case the suction gas force is 48 × 2.5 =
        // 120 N, while the discharge one is 47 × 0.99 = 46.53 N, just under its 47 N spring. A
        // model that reads the forces and one that reads the factors must then agree.
        r.springForceMargin = {.aSeatM2 = 1e-2,
                               .aSourceLabel = "Annular seat  OD 125 / ID 50 mm",
                               .fPreN = 40.0,
                               .fAtOpenSucN = 48.0,
                               .fAtOpenDisN = 47.0,
                               .fGasSucN = 48.0 * c.sSuc,
                               .fGasDisN = 47.0 * c.sDis,
                               .sfHoldOpenSuc = c.sSuc,
                               .sfHoldOpenDis = c.sDis};
        // The index is derived from the margin, so the margin has to be filled in first. Writing
        // the index by hand would let the two cards start from different numbers and defeat the
        // comparison.
        r.costagliola = analysis::CostagliolaAnalysis::analyze(r.springForceMargin);
        // Runs that lift both valves (2.03 / 1.78 mm rated).
        r.odeResult.peakLiftMm = 2.0;
        r.dischargeOdeResult.peakLiftMm = 1.7;
        const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, p);
        const CardRow margin = cardRow(card(tab, EngineeringSlot::SpringForceMargin), QStringLiteral("Hold-open"));
        const CardRow index = cardRow(card(tab, EngineeringSlot::HoldOpenIndex), QStringLiteral("Hold-open index"));
        EXPECT_EQ(margin.value, index.value);
        EXPECT_EQ(margin.unit, QString::fromUtf8(c.grade));
        EXPECT_EQ(index.unit, QString::fromUtf8(c.grade));
        EXPECT_EQ(margin.mark, index.mark);

        const std::vector<results::VDARow> rows = results::performanceRows(r, p);
        // This table row judges the suction end alone, which is why the cases carry a mark apart
        // from the cards' grade. In the last case the row reads 2.50 ✓ while the cards report
        // chatter for the discharge end.
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Hold-open S  suc")).stage,
                  ui::formatFixed(2, c.sSuc) + QString::fromUtf8(c.mark));
        // mid(1) drops the leading mark and keeps the words with their space, so "✓ held open"
        // becomes " held open". The Costagliola row is therefore held to the cards' wording here,
        // but its mark is not compared.
        EXPECT_TRUE(rowStarting(rows, QStringLiteral("Costagliola hold-open")).stage.endsWith(
            QString::fromUtf8(c.grade).mid(1)));
    }
}

// The force margin is computed once and stays the same through both cases; only the peak lifts
// change. Any difference in the text must therefore come from whether the runs opened the valve: a
// peak of 0.1 mm has to read as shut and one of 2.0 mm as open.
TEST(HoldOpenAnswer, AValveTheRunsKeepShutIsNeitherOpenedNorHeldOpenByTheForceBalance) {
    // The demo's first stage under a 40 N preload once read "Opening SF 3.93 / 3.81 ✓ ≥ 2 (good)" and
    // "3.74 / 3.64 ✓ held open" beside runs in which no valve leaves its seat.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::CompressorParams p = test::ringStage();
    analysis::AnalysisResult r;
    r.springForceMargin = analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4);
    // The margin must exist before the shut-valve wording means anything. Without data the cards
    // show a hint about the missing input instead, and the checks below would fail for an
    // unrelated reason.
    ASSERT_TRUE(r.springForceMargin.hasData());
    r.costagliola = analysis::CostagliolaAnalysis::analyze(r.springForceMargin);
    r.odeResult.crackDropBar = r.dischargeOdeResult.crackDropBar = 0.1;
    const QString shut = QStringLiteral("not computed — valve does not open");
    // The expected hold-open text differs by case. With both ends shut the message stands once for
    // the whole cell, while with only the discharge shut the suction factor is still printed,
    // followed by a slash and the message.
    struct Case {
        const char* name;
        double peakSucMm, peakDisMm;
        QString holdOpen;
    } const cases[] = {
        {"both ends shut", 0.1, 0.1, shut},
        {"the discharge valve shut", 2.0, 0.1, ui::formatFixed(2, r.springForceMargin.sfHoldOpenSuc) + " / " + shut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.odeResult.peakLiftMm = c.peakSucMm;
        r.dischargeOdeResult.peakLiftMm = c.peakDisMm;
        const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, p);
        const results::CardBody force = card(tab, EngineeringSlot::SpringForceMargin);
        const results::CardBody index = card(tab, EngineeringSlot::HoldOpenIndex);
        // The value is searched for the message instead of compared whole, because a row with one
        // open end still carries that end's number. The mark and the grade are withheld in both
        // cases: a single shut end is enough to leave the row ungraded.
        for (const CardRow& row : {cardRow(force, QStringLiteral("Opening SF")), cardRow(force, QStringLiteral("Hold-open")),
                                   cardRow(index, QStringLiteral("Hold-open index"))}) {
            SCOPED_TRACE(row.label.toStdString());
            EXPECT_TRUE(row.value.contains(shut)) << row.value.toStdString();
            EXPECT_EQ(row.mark, results::RowMark::None);
            EXPECT_TRUE(row.unit.isEmpty()) << row.unit.toStdString();
        }
        EXPECT_EQ(cardRow(force, QStringLiteral("Hold-open")).value, c.holdOpen);
        // The footnote itself must still be there, with only its verdict left out. The fatal
        // assertion also keeps the next line from dereferencing an empty optional.
        ASSERT_TRUE(index.footnote().has_value());
        EXPECT_TRUE(index.footnote()->verdict.empty()) << "the hold-open card passes a valve that does not open";

        const std::vector<results::VDARow> rows = results::performanceRows(r, p);
        // The discharge row is the one checked because that end is shut in both cases. The
        // Costagliola row covers the two ends together and must show nothing but the message, even
        // when the suction valve opens.
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Hold-open S  dis")).stage, shut);
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Costagliola hold-open")).stage, shut);
        EXPECT_TRUE(rowStarting(rows, QStringLiteral("Opening SF")).stage.contains(shut));
        // The opening cell joins both ends, so a suction end that passes could leave its tick
        // beside the message. Finding no tick anywhere in the cell rules that out.
        EXPECT_FALSE(rowStarting(rows, QStringLiteral("Opening SF")).stage.contains(QStringLiteral("✓")));
    }
}

// The seat outer diameter is the one input removed. Both peak lifts are set to values that count
// as open, so the cards cannot fall back on the shut-valve message and must name the missing
// diameter. The table has no room for a hint and shows the missing-value text instead.
TEST(HoldOpenAnswer, WithoutTheSeatOuterDiameterNeitherCardUsesThePiston) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p = test::ringStage();
    p.seatOuterDiameter = 0.0;
    analysis::AnalysisResult r;
    r.springForceMargin = analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4);
    r.costagliola = analysis::CostagliolaAnalysis::analyze(r.springForceMargin);
    r.odeResult.peakLiftMm = 2.0;
    r.dischargeOdeResult.peakLiftMm = 1.7;
    const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, p);
    for (const EngineeringSlot slot : {EngineeringSlot::SpringForceMargin, EngineeringSlot::HoldOpenIndex}) {
        SCOPED_TRACE(static_cast<int>(slot));
        const results::CardBody body = card(tab, slot);
        ASSERT_TRUE(body.hint.has_value());
        EXPECT_TRUE(body.hint->contains(QStringLiteral("not computed — enter the seat outer diameter")));
    }
    const std::vector<results::VDARow> rows = results::performanceRows(r, p);
    EXPECT_EQ(rowStarting(rows, QStringLiteral("Hold-open S  suc")).stage, ui::missingValue());
    EXPECT_EQ(rowStarting(rows, QStringLiteral("Costagliola hold-open")).stage, ui::missingValue());
}

TEST(HoldOpenAnswer, APoppetStandsOnItsOwnSeatNotOnARingSeatLeftInTheFile) {
    // Fourteen conical poppets of 22 mm seat, 6 N preload each, with a ring seat of 140 / 52.5 mm
    // still in the file (132.29 cm²). By hand: A = π/4·22² = 3.80 cm²; 0.3 / 0.4 bar on it 11.40 /
    // 15.21 N. The poppet model lifts the preload once f·A·Δp > F0: 6 N / 3.8013e-4 m² = 0.1578 bar
    // over the pulsation factor f, the crack pressure shown.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p = test::poppetStage();
    // These are metres, and they make the leftover ring seat large enough to be unmistakable. On
    // its 132.29 cm² a drop of 0.3 bar would give about 397 N, against 11.4 N on the poppet's own
    // seat, so using the wrong area cannot hide in the rounding.
    p.seatOuterDiameter = 0.14;
    p.seatInnerDiameterM = 0.0525;
    analysis::AnalysisResult r;
    r.springForceMargin = analysis::SpringForceAnalysis::analyze(p, 0.3, 0.4);
    // Both runs are given the full lift so that the valves count as open; otherwise the force card
    // could withhold its figures for a shut valve.
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 1000.0 * p.liftM();
    const results::CardBody force = card(results::valveEngineeringTab(r, p), EngineeringSlot::SpringForceMargin);
    const CardRow area = cardRow(force, QStringLiteral("Pressure area"));
    EXPECT_EQ(area.value, QStringLiteral("3.80"));
    EXPECT_EQ(area.unit, QStringLiteral("cm²   (Poppet seat  Ø22 mm  (per poppet))"));
    EXPECT_EQ(cardRow(force, QStringLiteral("Gas force")).value, QStringLiteral("11.4 / 15.2"));

    model::HLMProject project;
    project.params = p;
    project.gasMixture = test::naturalGasMixture();
    // The second half needs the pulsation factor of a real run, so the same stage goes through the
    // whole pipeline. The callback takes the pipeline's text messages and discards them.
    const analysis::AnalysisResult solved = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    // A factor that is zero or negative is replaced by 1, which avoids dividing by zero and leaves
    // the crack pressure at the plain 0.1578 bar. A factor of 1.25, for instance, would lower it
    // to 0.1263 bar, since the preload is then overcome at a smaller mean drop.
    const double f = solved.eulerResult.pulsationFactor > 0.0 ? solved.eulerResult.pulsationFactor : 1.0;
    const QString crack = ui::formatFixed(4, 0.157843 / f);
    EXPECT_TRUE(cardRow(card(results::valveEngineeringTab(solved, p), EngineeringSlot::SpringForceMargin),
                        QStringLiteral("Crack ΔP"))
                    .value.startsWith(crack + QStringLiteral(" / ")));
    EXPECT_TRUE(rowStarting(results::performanceRows(solved, p), QStringLiteral("Crack ΔP")).stage.startsWith(crack));
}

// The two runs are counted separately and the larger count is judged, not their sum or the suction
// count alone. A flat ring with 0 on suction and 2 on discharge must fail, while a count equal to
// the allowance still passes, as 3 does for the radiused ring.
TEST(BounceAnswer, TableCardAndBannerCountTheWorstRunAgainstTheAllowance) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::ValveSubtype subtype;
        int suction, discharge;
        bool pass;
    } const cases[] = {
        {"flat ring at its allowance of one", model::ValveSubtype::Single, 1, 0, true},
        {"flat ring, two on the discharge valve", model::ValveSubtype::Single, 0, 2, false},
        {"radiused ring at its allowance of three", model::ValveSubtype::RadiusedRing, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = test::ringStage();
        p.valveSubtype = c.subtype;
        analysis::AnalysisResult r;
        r.odeResult.bounceCount = c.suction;
        r.dischargeOdeResult.bounceCount = c.discharge;
        r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 1000.0 * p.liftM();  // both valves open
        // The restitution estimate's own count says otherwise; it must not decide.
        r.valveBounce = {.eRestitution = 0.6, .nBouncesSuc = 7, .riskLevel = c.pass ? 2 : 0};
        const analysis::BounceVerdict v = analysis::bounceVerdict(r, c.subtype);
        // The shared verdict is checked against the case table first. The later lines build their
        // expected text from its count and limit, so a wrong verdict would otherwise be confirmed
        // by every place that repeats it.
        ASSERT_EQ(v.pass, c.pass);

        const std::vector<results::VDARow> rows = results::performanceRows(r, p);
        EXPECT_EQ(rowStarting(rows, QStringLiteral("Bounces per revolution")).stage,
                  ui::integerText(v.count) + QStringLiteral(" / ") + ui::integerText(v.limit) +
                      (c.pass ? QStringLiteral(" ✓") : QStringLiteral(" ❗")));
        const results::CardBody bounce = card(results::valveEngineeringTab(r, p), EngineeringSlot::ValveBounce);
        ASSERT_TRUE(bounce.footnote().has_value());
        EXPECT_EQ(bounce.footnote()->verdict.at(0).text.startsWith(QStringLiteral("✓")), c.pass);
        // The card shows the count its verdict judges, not only the restitution estimate's 7.
        EXPECT_EQ(bounce.rows().at(0).value, ui::integerText(v.count) + QStringLiteral(" / ") + ui::integerText(v.limit));
        // The live value is picked by position, so this index has to follow any change in the
        // order of the list. It shows the count without the limit.
        EXPECT_EQ(reference::liveValues(r, p)[4].value, ui::integerText(v.count));
    }
}

TEST(CvAtLiftAnswer, CardAndChartMarkerShowTheFlowEnginesCv) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // A plate's curve tops out below 1: the engine scaled it to the full-lift Cv, the
    // chart did not, and demo stage 1 as a plate read "Cv at lift 0.1024" beside "Suc Cv=0.048".
    for (const model::CompressorParams& p : {test::plateStage(), test::ringStage()}) {
        SCOPED_TRACE(model::rawValue(p.valveType));
        // The stage stores its lift in inches and the flow engine takes metres. The same lift is
        // passed for both valves.
        const double lift = p.liftInch * util::kMetresPerInch;
        analysis::AnalysisResult r;
        r.flowResult = physics::ValveFlowEngine::compute(p, test::suctionState(p), test::dischargeState(p), lift,
                                                         lift, 1.0);
        const double cv = r.flowResult.CvAtLift;
        // A Cv of zero would let the card, the marker and the caption agree without showing
        // anything, so a positive value is required before they are compared.
        ASSERT_GT(cv, 0.0);
        // The card is reached by group and position. The label is asserted before the value is
        // read, so a rearranged grid stops here instead of comparing some other figure with the
        // Cv.
        const results::MetricCardData cardCv = results::metricGrid(r, p, 0.0)[1].cards[1];
        // The card names its curve and whether the loss uses it: a plate's loss area is made of it.
        ASSERT_EQ(cardCv.label, ui::localizedText(l10n::L10n::cvAtLift) + QStringLiteral("  (") + ui::cvAtLiftNote(p) + u')');
        EXPECT_EQ(cardCv.value, ui::sprintf("%.4f", cv));
        const charts::ChartDescription chart = results::cvEffChart(r, p);
        ASSERT_FALSE(chart.markers.empty());
        // The marker holds the unrounded number, so it is compared almost exactly, whereas the
        // card can only be compared at its four decimals.
        EXPECT_NEAR(chart.markers[0].at.y, cv, 1e-12);
        // The caption gives the card's figure, at the card's precision.
        EXPECT_TRUE(chart.annotations[0].text.endsWith(QStringLiteral("Cv=") + cardCv.value));
        // A plate's scaled curve reaches its full-lift Cv at full lift.
        if (p.valveType == model::ValveType::Plate) {
            // The chart draws its series in the order of the allowed subtypes, so the subtype's
            // place in that list picks its curve. The iterator difference is valid only while both
            // calls refer to the same stored list; a function that built a new list on each call
            // would break it.
            const auto own = std::ranges::find(model::allowedSubtypes(p.valveType), p.valveSubtype);
            const auto index = static_cast<std::size_t>(own - model::allowedSubtypes(p.valveType).begin());
            ASSERT_LT(index, chart.series.size());
            // The last point of the curve's first run is the one at full lift, which is where the
            // scaling must meet the full-lift Cv.
            EXPECT_NEAR(chart.series[index].runs.at(0).back().y, model::fullLiftCv(p.valveSubtype, p.valveType), 1e-12);
        }
    }
}

TEST(ImpactAnswer, StructuralCardBoundsTheImpactTheVerdictJudges) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.valveType = model::ValveType::Plate;
    p.seatChannelWidthM = 0.006;
    p.ringThickness = 0.004;
    analysis::AnalysisResult r;
    r.flowResult.structBendingStressSucMPa = 0.01;
    r.flowResult.structAllowMPa = 53.0;
    // A plate on demo stage 1: the card bounded the suction valve's 3.522 m/s while
    // the discharge valve's guard impact of 4.220 m/s decided the verdict.
    r.odeResult = {.maxImpactVelocity = 3.522, .maxSeatImpactVelocity = 3.522, .maxGuardImpactVelocity = 1.0};
    r.dischargeOdeResult = {.maxImpactVelocity = 4.22, .maxSeatImpactVelocity = 2.0, .maxGuardImpactVelocity = 4.22};
    // The verdict takes the highest of the seat and guard speeds of both valves: 3.522 and 1.0 on
    // suction, 2.0 and 4.22 on discharge. Pinning it to 4.22 first makes sure the card is compared
    // with the discharge guard impact and not with the suction value.
    const double worst = analysis::impactVerdict(r, p).worstMs;
    ASSERT_DOUBLE_EQ(worst, 4.22);
    const CardRow impact = cardRow(card(results::valveEngineeringTab(r, p), EngineeringSlot::RingStructural),
                                   QStringLiteral("σ_impact"));
    EXPECT_TRUE(impact.unit.contains(QStringLiteral("at v=4.220 m/s"))) << impact.unit.toStdString();
    EXPECT_EQ(impact.value, ui::formatFixed(2, analysis::stressWaveImpactStressMPa(p, worst)));
}

TEST(HertzAnswer, TableAndCardGradeThePeakByTheElementsMaterial) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::RingMaterial material;
        double peakMPa;
        bool pass;
    } const cases[] = {
        // A PEEK plate on demo stage 1: the table flagged 150.4 MPa ⚠ by fixed bands while the card passed it.
        {"PEEK well within its 250 MPa", model::RingMaterial::Peek, 150.4, true},
        {"PEEK at its allowance", model::RingMaterial::Peek, 250.0, true},
        {"PEEK beyond it", model::RingMaterial::Peek, 260.0, false},
        // Steel allows 3000 MPa; the fixed bands failed it from 200 MPa.
        {"steel at 1000 MPa", model::RingMaterial::Steel, 1000.0, true},
        {"steel beyond its 3000 MPa (a reed's 3258 MPa was marked as a warning)", model::RingMaterial::Steel, 3258.0,
         false},
    };
    // The allowance depends on the material and is inclusive: PEEK passes at exactly 250 MPa and
    // fails at 260, while steel still passes at 1000. Both valve ends get the same peak, so the
    // grade of the discharge row does not depend on which end is worse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.valveType = model::ValveType::Plate;
        p.ringMaterial = c.material;
        analysis::AnalysisResult r;
        r.impactAnalysis.hertzPeakSucMPa = c.peakMPa;
        r.impactAnalysis.hertzPeakDisMPa = c.peakMPa;
        const CardRow cardPeak = cardRow(card(results::valveEngineeringTab(r, p), EngineeringSlot::HertzSeatContact),
                                         QStringLiteral("p₀  peak Hertz pressure  dis"));
        // Above its allowance the card fails the peak (red cross), as the table's ❗ does.
        EXPECT_EQ(cardPeak.mark, c.pass ? results::RowMark::Pass : results::RowMark::Exceeded);
        const std::vector<results::VDARow> rows = results::performanceRows(r, p);
        // The card keeps its mark in a separate field, while the table appends it to the number.
        // The expected cell is therefore assembled from the card's value, which ties the rounding
        // of the two together as well as the grade.
        EXPECT_EQ(rowStarting(rows, QStringLiteral("p₀  peak Hertz pressure  dis")).stage,
                  cardPeak.value + (c.pass ? QStringLiteral(" ✓") : QStringLiteral(" ❗")));
    }
}

TEST(RingSumAnswer, ParameterCardPrintsTheFlowEnginesSumsAndCompletedLifts) {
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage = test::ringStage();
    // Zero stands for a lift that was not entered. The stage keeps this zero when it is passed to
    // the card below, so the card has to arrive at the completed lift and cannot simply print its
    // input.
    stage.liftDisInch = 0.0;  // the engine completes it
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    // The completion is repeated here to learn which lifts the pipeline worked with, using the
    // stage's own effective exponent. The check that follows proves that the blank discharge lift
    // really was filled in.
    const model::CompressorParams used = analysis::AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN());
    ASSERT_GT(used.liftDisInch, 0.0);

    const results::CardBody body =
        card(results::valveEngineeringTab(r, stage), EngineeringSlot::RingGeometrySource);
    // The flow engine's texts lead with its sums in whole millimetres.
    const auto leadingMm = [](const std::string& info) { return QString::fromStdString(info.substr(0, info.find(' '))); };
    // The cell holds the suction and discharge sums with a slash between them, and both parts must
    // exist before they are indexed. The card's figures are rounded to whole millimetres because
    // the engine's text gives no decimals.
    const QStringList sums = cardRow(body, QStringLiteral("ΣD_mean")).value.split(QStringLiteral(" / "));
    ASSERT_EQ(sums.size(), 2);
    EXPECT_EQ(ui::formatFixed(0, sums[0].toDouble()), leadingMm(r.flowResult.sumDmeanSucInfo));
    EXPECT_EQ(ui::formatFixed(0, sums[1].toDouble()), leadingMm(r.flowResult.sumDmeanDisInfo));
    EXPECT_EQ(cardRow(body, QStringLiteral("Lift")).value,
              ui::formatFixed(2, used.liftInch * 25.4) + QStringLiteral(" / ") +
                  ui::formatFixed(2, used.liftDisInch * 25.4));
}

TEST(InputsUsedAnswer, CardsAndReportPagePrintTheCompletedElementValues) {
    // Restitution, damping and mass left blank: the engine takes the plate valve's 0.60, 0.080
    // and 35 g. The seat-wear card once printed its own fallback e = 0.40 beside the bounce
    // card's 0.60, and the report page the blanks.
    test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams stage = test::plateStage();
    // Zero in these three fields means blank. The same blank stage is later handed to the cards
    // and to the report page, so each of them must show the completed values and not its own input
    // or a fallback.
    stage.restitutionCoeff = 0.0;
    stage.dampingRatio = 0.0;
    stage.ringMass = 0.0;
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, stage);

    EXPECT_EQ(r.valveBounce.eRestitution, 0.6);
    EXPECT_EQ(cardRow(card(tab, EngineeringSlot::ValveBounce), QStringLiteral("Coefficient of restitution")).value,
              QStringLiteral("0.60"));
    EXPECT_TRUE(cardRow(card(tab, EngineeringSlot::SeatWear), QStringLiteral("Impact energy / revolution  suc"))
                    .unit.contains(QStringLiteral("e = 0.60")));
    const report::PerformancePageModel page = report::performancePage(stage, r);
    // The report rows are read by position: mass, damping and restitution are entries 2, 3 and 4.
    // A row inserted ahead of them shifts these indices.
    EXPECT_EQ(page.springAndElement[3].value, QStringLiteral("0.080"));
    EXPECT_EQ(page.springAndElement[4].value, QStringLiteral("0.60"));
    EXPECT_EQ(page.springAndElement[2].value, QStringLiteral("35.0 g"));

    // The Frenkel card's exponent is the suction state's isentropic one, from which the flow
    // engine corrected the limit.
    EXPECT_TRUE(cardRow(card(tab, EngineeringSlot::FrenkelM), QStringLiteral("k-correction"))
                    .value.endsWith(ui::sprintf("(κ_s=%.3f)", physics::RealGasIsentrope::localVolumeExponent(r.eosSuc))));
}

TEST(RingBendingAnswer, EveryPlaceNamesTheLoadCaseOfTheStressItShows) {
    // Two load cases under similar names: the stage's ΔP (Performance table, bending and thermal
    // cards) and each valve's flow ΔP (structural card, report criteria). On a plate at demo stage 1
    // the table's 0.30 MPa stood beside the structural card's and the report's 0.01 MPa, both
    // called a "static ΔP" bending stress.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::CompressorParams stage = test::plateStage();
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    const analysis::AnalysisResult r = analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const physics::FlowResult& flow = r.flowResult;

    // Stage case by hand: 0.75 × (50 − 20) bar × (5 mm)² / (4 mm)² = 3.515625 MPa.
    EXPECT_NEAR(r.ringBendingStress.sigmaBendMPa, 3.515625, 1e-9);
    // Both valve stresses must be positive, because zeros would be printed alike everywhere and
    // prove nothing about which load case is shown.
    ASSERT_GT(flow.structBendingStressSucMPa, 0.0);
    ASSERT_GT(flow.structBendingStressDisMPa, 0.0);
    ASSERT_LT(flow.structBendingStressDisMPa, r.ringBendingStress.sigmaBendMPa) << "the fixture must tell them apart";
    const QString atStage = QStringLiteral("at stage ΔP");
    const QString atValve = QStringLiteral("valve flow ΔP");
    const QString stageStress = ui::sprintf("%.2f", r.ringBendingStress.sigmaBendMPa);

    const results::VDARow& tableRow = rowStarting(results::performanceRows(r, stage), QStringLiteral("σ_bend"));
    EXPECT_TRUE(tableRow.label.contains(atStage)) << tableRow.label.toStdString();
    EXPECT_EQ(tableRow.stage, stageStress);

    const results::ValveEngineeringModel tab = results::valveEngineeringTab(r, stage);
    // The cards are fetched by pointer here because their titles are checked too, and the helper
    // above returns only the body. The pointers refer into the tab, so the tab must stay alive to
    // the end of the test.
    const results::EngineeringCard* bendingCard = tab.card(EngineeringSlot::RingBendingStress);
    const results::EngineeringCard* structuralCard = tab.card(EngineeringSlot::RingStructural);
    ASSERT_NE(bendingCard, nullptr);
    ASSERT_NE(structuralCard, nullptr);
    EXPECT_TRUE(bendingCard->title.contains(atStage));
    EXPECT_TRUE(structuralCard->title.contains(atValve));
    const CardRow peak = cardRow(bendingCard->body, QStringLiteral("Peak bending stress"));
    EXPECT_TRUE(peak.label.contains(atStage));
    EXPECT_EQ(peak.value, stageStress);
    // The thermal card is compared only if it exists and shows figures. When it carries a hint it
    // has no bending row to read, and that is not a failure here.
    if (const results::EngineeringCard* thermal = tab.card(EngineeringSlot::RingThermalStress);
        thermal != nullptr && !thermal->body.hint) {
        const CardRow bending = cardRow(thermal->body, QStringLiteral("σ_bending"));
        EXPECT_TRUE(bending.label.contains(atStage));
        EXPECT_EQ(bending.value, stageStress);
    }

    const std::vector<report::CriterionRow> criteria = report::valveEngineeringCriteriaRows(test::flowOnly(flow), stage);
    // Finds a report row by the start of its label and checks on the way that the label names the
    // valve's load case. A missing row is reported and yields an empty string, so the caller's
    // comparison fails as well.
    const auto criterion = [&](const QString& start) -> QString {
        for (const report::CriterionRow& c : criteria)
            if (c.label.startsWith(start)) {
                EXPECT_TRUE(c.label.contains(atValve)) << c.label.toStdString();
                return c.value;
            }
        ADD_FAILURE() << "no criterion " << start.toStdString();
        return {};
    };
    struct End {
        const char* card;
        const char* report;
        double stressMPa;
    } const ends[] = {{"σ_suc", "Ring bending  suction", flow.structBendingStressSucMPa},
                      {"σ_dis", "Ring bending  discharge", flow.structBendingStressDisMPa}};
    for (const End& end : ends) {
        SCOPED_TRACE(end.card);
        const QString valveStress = ui::formatFixed(2, end.stressMPa);
        const CardRow structural = cardRow(structuralCard->body, QString::fromUtf8(end.card));
        EXPECT_TRUE(structural.label.contains(atValve));
        EXPECT_EQ(structural.value, valveStress);
        // Only the start of the criterion is compared, since the report may add more text after
        // the stress. Requiring the unit straight after the number keeps a figure with extra
        // digits from matching.
        EXPECT_TRUE(criterion(QString::fromUtf8(end.report)).startsWith(QStringLiteral("σ=") + valveStress + " MPa"));
    }
}

TEST(NotEvaluatedAnswer, ReedAndFeatherCardsSayTheChecksAreNotMadeForThem) {
    test::LanguageScope english(l10n::AppLanguage::En);
    for (const model::CompressorParams& p : {test::reedStage(), test::featherStage()}) {
        SCOPED_TRACE(static_cast<int>(p.valveType));
        // The result is left empty on purpose: the message must follow from the valve type alone,
        // whatever the analysis holds.
        const results::ValveEngineeringModel tab = results::valveEngineeringTab(analysis::AnalysisResult{}, p);
        const results::CardBody body = card(tab, EngineeringSlot::RingBendingStress);
        ASSERT_TRUE(body.hint.has_value());
        EXPECT_EQ(*body.hint, QStringLiteral("Ring bending stress: not evaluated for this valve type."));
        // Plastinin's θ and F are formed for seat channels only: a strip valve read θ 0.00
        // beside "default 0.2" and "θ out of table range".
        const results::CardBody loss = card(tab, EngineeringSlot::ValvePowerLoss);
        ASSERT_TRUE(loss.hint.has_value());
        EXPECT_EQ(*loss.hint, QStringLiteral("Valve power loss (Plastinin Table 6.2): not evaluated for this valve type."));
        const results::CardBody source = card(tab, EngineeringSlot::RingGeometrySource);
        for (const char* start : {"θ  (Table 6.2", "F  (velocity"}) {
            EXPECT_EQ(cardRow(source, QString::fromUtf8(start)).value, ui::missingValue());
            EXPECT_EQ(cardRow(source, QString::fromUtf8(start)).unit, QStringLiteral("not evaluated for this valve type"));
        }
    }
    // A ring stage with the same empty result serves as the contrast. Its check does apply but
    // lacks an input, so the hint must ask for the ring thickness instead of saying that nothing
    // is evaluated.
    const results::CardBody ring =
        card(results::valveEngineeringTab(analysis::AnalysisResult{}, test::ringStage()), EngineeringSlot::RingBendingStress);
    ASSERT_TRUE(ring.hint.has_value());
    EXPECT_TRUE(ring.hint->startsWith(QStringLiteral("Enter ring axial thickness")));
}

}  // namespace
}  // namespace hlm::app
