// The Valve Engineering tab drawn over analysed ring, plate, poppet, reed and
// feather stages and over a hostile result, at interface scales 1 and 1.5 and
// in three languages (grabs saved into the build folder for looking at).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <tuple>

#include "app/analysis/engineering/EngineeringCardView.h"
#include "app/analysis/engineering/ValveEngineeringTab.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/l10n/Language.h"
#include "support/Fixtures.h"
#include "support/Grab.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs the real analysis pipeline on a project holding the stage and a fixed natural-gas mixture,
// so the tab is fed numbers that belong together rather than hand-set ones. The callback drops the
// text it is handed.
analysis::AnalysisResult analysed(const model::CompressorParams& stage) {
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    return analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
}

//! A tab inside a host that carries the interface scale, laid out at `width`.
struct ScaledTab {
    // The scale is put on the host before the tab is built as its child, so a scale read during
    // construction is already the right one. Zero margins give the tab the host's full width,
    // which lets the layout checks compare the two directly. The height of 400 is provisional;
    // show() replaces it.
    explicit ScaledTab(double scale, int width = 1000) {
        ui::setUiScale(&host, scale);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        tab = new ValveEngineeringTab(&host);
        layout->addWidget(tab);
        host.resize(width, 400);
    }
    // Fills the cards first, then takes the height from the size hint they produce while keeping
    // the width. The wait runs the event loop so that the layout has settled before positions are
    // read or a grab is taken.
    void show(const analysis::AnalysisResult& r, const model::CompressorParams& stage) {
        tab->refresh(r, TabInputs{stage, {}});
        host.resize(host.width(), host.sizeHint().height());
        host.show();
        QTest::qWait(20);
    }
    // Owns the tab and the layout through Qt's parent-child tree: destroying the host deletes
    // them, so the raw tab pointer must not be deleted by hand.
    QWidget host;
    ValveEngineeringTab* tab = nullptr;
};

//! Every shown card has its box, and nothing makes the tab wider than its host.
void expectCardsLaidOut(const ScaledTab& t) {
    const QList<QGroupBox*> boxes = t.tab->findChildren<QGroupBox*>();
    EXPECT_EQ(boxes.size(), static_cast<qsizetype>(t.tab->model().cards.size()) + 1);  // and the reference header
    // The minimum hint is compared because the tab's real width simply follows the host; a text
    // that refuses to wrap shows up in the minimum.
    EXPECT_LE(t.tab->minimumSizeHint().width(), t.host.width());
    for (const QGroupBox* box : boxes) {
        EXPECT_LE(box->geometry().right(), t.host.width()) << box->title().toStdString();
    }
}

TEST(ValveEngineeringTab, AnalysedFamiliesAtBothScales) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::CompressorParams stage;
    };
    // Ring stage with a dew point and corrosion data added, so those inputs pass through a full
    // analysis and drawing. The tags in the notes put markup characters in front of the text
    // widgets.
    model::CompressorParams wet = test::ringStage();
    wet.gasDewPointSucC = 60.0;
    wet.corrosiveNotes = "H2S, <b>chlorides</b>";
    wet.corrosionSeverity = model::CorrosionSeverity::Mild;
    for (const Case& c : {Case{"ring", wet}, Case{"plate", test::plateStage()}, Case{"poppet", test::poppetStage()},
                          Case{"reed", test::reedStage()}, Case{"feather", test::featherStage()}}) {
        SCOPED_TRACE(c.name);
        // One analysis serves both scales, since the scale changes the drawing and not the
        // numbers.
        const analysis::AnalysisResult r = analysed(c.stage);
        for (const double scale : {1.0, 1.5}) {
            SCOPED_TRACE(scale);
            ScaledTab t(scale);
            t.show(r, c.stage);
            const ValveEngineeringModel& m = t.tab->model();
            // The tab must hold exactly the model the free function builds from the same inputs,
            // so refresh() may neither drop nor alter a card.
            EXPECT_EQ(m, valveEngineeringTab(r, c.stage));
            const bool poppet = isPoppetType(c.stage.valveType);
            // One equality tests both directions: the ring structural card is missing for the
            // poppet and present for ring, plate, reed and feather.
            EXPECT_EQ(m.card(EngineeringSlot::RingStructural) == nullptr, poppet);
            EXPECT_NE(m.card(EngineeringSlot::SpringForceMargin), nullptr);
            expectCardsLaidOut(t);
            EXPECT_TRUE(test::grabShowsSomething(
                t.host, QStringLiteral("valve-engineering-%1-%2").arg(QString::fromUtf8(c.name)).arg(scale)));
        }
    }
}

TEST(ValveEngineeringTab, SpacingAndInsetFollowTheScaleWhileTheHeaderRowKeepsItsPoints) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // At scale 1.5 the spacing is 14 × 1.5 = 21 and the inset 12 × 1.5 = 18, while the header's 8
    // and 4 are the same in both rounds.
    for (const auto& [scale, spacing, inset] : {std::tuple{1.0, 14, 12}, std::tuple{1.5, 21, 18}}) {
        SCOPED_TRACE(scale);
        ScaledTab t(scale);
        t.show(analysis::AnalysisResult{}, test::ringStage());
        QLayout* stack = t.tab->layout();
        // Takes the card column as the last item of the tab's own layout, so adding something
        // beneath it would break this lookup.
        const QLayout* column = stack->itemAt(stack->count() - 1)->widget()->layout();
        EXPECT_EQ(column->spacing(), spacing);
        EXPECT_EQ(column->contentsMargins(), QMargins(inset, inset, inset, inset));
        // Takes the reference header as the first group box found, which relies on it coming
        // before the cards among the tab's children.
        const QLayout* header = t.tab->findChildren<QGroupBox*>().front()->layout();
        EXPECT_EQ(header->spacing(), 8);
        EXPECT_EQ(header->contentsMargins(), QMargins(4, 4, 4, 4));
    }
}

TEST(ValveEngineeringTab, GermanAndRussianKeepTheEngineeringTexts) {
    const model::CompressorParams stage = test::ringStage();
    // Analysed once, outside the language scopes, so both languages draw the same numbers.
    const analysis::AnalysisResult r = analysed(stage);
    for (const auto& [language, name] : {std::pair{l10n::AppLanguage::De, "de"}, std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        test::LanguageScope scope(language);
        ScaledTab t(1.5);
        t.show(r, stage);
        expectCardsLaidOut(t);
        EXPECT_TRUE(test::grabShowsSomething(t.host, QStringLiteral("valve-engineering-ring-") + QString::fromUtf8(name)));
    }
}

//! A result with nothing sensible in it: NaN and infinite numbers, unknown risk levels.
analysis::AnalysisResult hostileResult() {
    // Bad values sit beside usable ones, such as an infinite frenkelMSuc next to a frenkelMDis of
    // 0.3, so a suction and discharge pair can fail on one side alone.
    analysis::AnalysisResult r;
    physics::FlowResult& f = r.flowResult;
    f.plastininAlpha = kNaN;
    f.plastininB = kInf;
    f.plastininF = kNaN;
    f.plastininPhiSuc = kInf;
    f.frenkelMSuc = kInf;
    f.frenkelMDis = 0.3;
    f.frenkelMLimit = kNaN;
    f.frenkelKcorr = kNaN;
    f.frenkelPhiSuc = kNaN;
    f.frenkelPhiDis = 0.2;
    f.liftDurMaxMm = kInf;
    // Finite, so a check for NaN and infinity lets it through, yet fixed-point printing gives 301
    // digits before the point.
    f.frenkelSpringFSucLo = 1e300;
    f.frenkelSpringFDisHi = kNaN;
    f.structBendingStressSucMPa = kInf;
    f.structTminSucMm = kNaN;
    f.plastininS0Pct = kNaN;
    f.plastininDeltaN = kInf;
    f.vlSucHE = kNaN;
    r.odeResult.maxImpactVelocity = kInf;
    r.impactAnalysis.impactVelSucMs = kNaN;
    r.impactAnalysis.hertzPeakDisMPa = kInf;
    r.springFatigue.springIndex = kInf;
    r.springFatigue.goodmanSFSuc = kNaN;
    r.springFatigue.springLifeSucHours = kNaN;
    r.seatWear.energyPerRevSucJ = kInf;
    r.seatWear.maintIntervalSucHours = kNaN;
    r.materialAdvice = {{model::RingMaterial::Steel, kNaN, {"", "<i>x</i>", "y"}, false, std::nullopt},
                        {model::RingMaterial::Peek, -1.0, {}, true, std::nullopt}};
    r.housingAdvice = analysis::MaterialSuitabilityEngine::HousingRecommendation{};
    // Levels such as 99, -3 and 5 would run past a table indexed by level, so the verdict lookup
    // has to cope with values on both sides of its range.
    r.valveNoise = {.lwSucdB = kInf, .lp1mCombineddB = kNaN, .riskLevel = 99};
    r.ringBendingStress = {.sigmaBendMPa = kInf, .sigmaAllowMPa = 1.0, .stressRatio = kNaN};
    r.ringBendingFatigue = {.nFCycles = kInf, .lifetimeHours = kInf, .fatigueSF = kNaN};
    r.thermalStress = {.sigmaThermalMPa = kInf, .sfCombined = kNaN, .riskLevel = -3};
    r.wearRate = {.kSlidingM2N = kInf, .fNormalN = 1.0, .replacementHours = kNaN, .riskLevel = 5};
    r.stickSlip = {.muStatic = kInf, .muRatio = kNaN};
    r.springForceMargin = {.aSeatM2 = kInf, .fPreN = kInf, .dpSucBar = kNaN};
    r.odeResult.crackDropBar = kNaN;
    r.dischargeTempMargin = {.tDisPolytropicC = kInf, .tMaxC = 1.0, .utilizationFrac = kNaN, .alertLevel = -1};
    r.closedPeriodLeak = {.qLeakHPm3s = kInf, .deltaEtaVPct = kNaN};
    r.condensateDropout = {.tDewPointC = kInf, .superheatMarginK = kNaN, .riskLevel = 1};
    r.springCoilClash = {.hSolidMm = kInf, .sfClash = kNaN, .riskLevel = 2};
    r.costagliola = {.sSuc = kNaN, .fSpringAtLiftN = kInf, .aSeatM2 = kNaN};
    r.valveBounce = {.eRestitution = kInf, .nBouncesSuc = std::numeric_limits<std::int64_t>::max(),
                     .extraWearCyclesPerHr = kNaN, .riskLevel = 0};
    return r;
}

TEST(ValveEngineeringTab, HostileResultBuildsEveryCardWithoutCrash) {
    test::LanguageScope english(l10n::AppLanguage::En);
    // The stage is as broken as the result, because the tab is given both: NaN speed, an infinite
    // seat, a ring count no loop could run through and a 2000-character note without a blank to
    // wrap at.
    model::CompressorParams stage;
    stage.pSucGauge = kNaN;
    stage.pDisGauge = kInf;
    stage.rpm = kNaN;
    stage.nRings = std::numeric_limits<std::int64_t>::max();
    stage.seatOuterDiameter = kInf;
    stage.springTheta = kNaN;
    stage.gasDewPointSucC = 10.0;
    stage.restitutionCoeff = kNaN;
    stage.corrosiveNotes = std::string(2000, 'x');
    const analysis::AnalysisResult r = hostileResult();
    for (const double scale : {1.0, 1.5}) {
        ScaledTab t(scale);
        t.show(r, stage);
        // Bad numbers must not remove a card: the count has to equal the number of slots.
        EXPECT_EQ(t.tab->model().cards.size(), static_cast<std::size_t>(kEngineeringSlotCount));
        EXPECT_TRUE(test::grabShowsSomething(t.host, QStringLiteral("valve-engineering-hostile-%1").arg(scale)));
        model::CompressorParams poppet = stage;
        poppet.valveType = model::ValveType::MushroomDisc;
        // Refreshing the live tab as a poppet and then with default inputs changes the cards under
        // widgets already on screen. Getting through the wait, which processes pending events, is
        // the test.
        t.tab->refresh(r, TabInputs{poppet, {}});
        t.tab->refresh(analysis::AnalysisResult{}, TabInputs{});
        QTest::qWait(10);
    }
}

TEST(EngineeringCardView, RowsShowTheirMarksAndOnlyTheUnitsGiven) {
    CardBody body = separatedRows({{"<b>label</b>", "1.00", "", RowMark::Pass}, {"b", "2.00", "mm", RowMark::Fail},
                                   {"c", "3.00", "kW", RowMark::None}});
    body.items.emplace_back(verdictFootnote("note", CardVerdict{"✓ OK", charts::ColorRole::Green}));
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(new EngineeringCardView(body, 1.5, &host));
    host.resize(600, 200);
    host.show();
    QTest::qWait(10);
    const QList<RowMarkSymbol*> marks = host.findChildren<RowMarkSymbol*>();
    // Three rows but two symbols, because RowMark::None draws none. The count is asserted first
    // since the lines below index into the list.
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]->mark(), RowMark::Pass);
    EXPECT_EQ(marks[1]->mark(), RowMark::Fail);
    EXPECT_EQ(marks[0]->width(), 18);  // 12 pt × 1.5
    // A row without a unit has no unit text: three rows, two units, the footnote's two texts.
    const QList<ui::WrappingLabel*> texts = host.findChildren<ui::WrappingLabel*>();
    EXPECT_EQ(texts.size(), 3 + 3 + 2 + 2);
    EXPECT_EQ(texts.front()->text(), "<b>label</b>");  // drawn as it stands, never as rich text
    EXPECT_EQ(texts.front()->minimumWidth(), 180);     // the label column gives way to 120 pt × 1.5

    // A unit note's narrowest width holds its number and unit on one line ("v=0.123 m/s", never "m/" over "s").
    const CardBody force = separatedRows({{"F_impact", "12.0", "N   at v=0.123 m/s", RowMark::None}});
    // Needs neither a host nor show(): the minimum widths are already set when the constructor
    // returns.
    EngineeringCardView forceCard(force, 1.25);
    const QList<ui::WrappingLabel*> forceTexts = forceCard.findChildren<ui::WrappingLabel*>();
    ASSERT_GE(forceTexts.size(), 3);
    // The texts come in the order label, value, unit, so index 2 is the unit note.
    const ui::WrappingLabel* unit = forceTexts[2];
    ASSERT_EQ(unit->text(), "N   at v=0.123 m/s");
    EXPECT_GE(unit->minimumWidth(), QFontMetrics(unit->font()).horizontalAdvance(QStringLiteral("v=0.123 m/s")));

    // A long token without blanks wraps instead of widening the card.
    const CardBody hostile = separatedRows({{QString(400, QLatin1Char('x')), ui::sprintf("%.1f", 1e300),
                                             QString(300, QLatin1Char('y')), RowMark::None}});
    EngineeringCardView wide(hostile, 1.0);
    // The 400-character label alone would leave less than two pixels a character in 700, so the
    // limit can hold only if the tokens wrap.
    EXPECT_LT(wide.minimumSizeHint().width(), 700);
}

}  // namespace
}  // namespace hlm::app::results
