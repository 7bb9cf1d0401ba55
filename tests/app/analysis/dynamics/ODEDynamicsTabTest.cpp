// The valve-dynamics tab on a hostile result and on analysed ring and poppet
// stages (grabs saved into the build folder for looking at).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>

#include <cmath>
#include <limits>
#include <set>

#include "app/analysis/dynamics/ODEDynamicsTab.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/AnalysisEngine.h"
#include "support/Grab.h"
#include "core/l10n/Language.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

analysis::AnalysisResult hostileDynamics() {
    analysis::AnalysisResult r;
    r.impactLimitMs = kNaN;
    physics::ODEResult& suc = r.odeResult;
    suc.theta = {0.0, 1.0, kNaN, 6.0, 0.1};
    suc.lift = {kNaN, 2.0, -1.0};
    suc.velocity = {kInf};
    suc.impactTrace = {0.0, -kInf, kNaN, 4.0, 1.0, 9.0, 9.0};
    suc.gasForce = {1.0, kNaN, 3.0, -kInf, 5.0};
    suc.springForce = {kNaN};
    suc.maxVelocity = kNaN;
    suc.openFraction = kInf;
    suc.bounceCount = -3;
    r.dischargeOdeResult.theta = {1.0, 0.5};  // lists of different lengths, no forces
    r.dischargeOdeResult.gasForce = {1.0};
    r.ceOdeResult = physics::ODEResult{};  // an empty crank-end run
    r.flowResult.residuals = {0.0, -1.0, kNaN, 5.0, kInf};
    r.valveTiming.heSuc = {.openAngleDeg = 10.0, .closeAngleDeg = kNaN, .openLagDeg = kNaN, .closeLagDeg = kInf};
    r.valveTiming.heDis.openAngleDeg = kNaN;
    r.cdODE = {.cdInputSuc = 0.7, .etaLiftSuc = kInf, .etaLiftDis = kNaN};
    r.portVelocCoeff = {.alphaVDis = 0.8, .machSuc = kNaN, .riskLevel = 99};
    r.valvePressureDrop = {.dpValveDisBar = kInf, .dpRatioSucPct = kNaN, .riskLevel = -4};
    return r;
}

TEST(ODEDynamicsTab, HostileResultBuildsWithoutCrash) {
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    ODEDynamicsTab tab;
    const TabInputs inputs{test::ringStage(), {}};
    tab.refresh(hostileDynamics(), inputs);
    tab.resize(900, 2400);
    tab.show();
    QTest::qWait(10);
    const ODEDynamicsModel& m = tab.model();
    EXPECT_EQ(m.impactRows.size(), 1u);  // the crank-end traces are empty
    EXPECT_TRUE(m.timing.has_value());
    EXPECT_TRUE(m.headEndForces.has_value());
    EXPECT_FALSE(m.crankEndForces.has_value());  // the crank-end run holds no forces
    EXPECT_TRUE(m.pressureDrop.has_value());
    EXPECT_FALSE(tab.grab().isNull());

    tab.refresh(analysis::AnalysisResult{}, TabInputs{});  // empty runs everywhere
    tab.resize(400, 1200);
    QTest::qWait(10);
    EXPECT_FALSE(tab.model().headEndForces.has_value());
    EXPECT_FALSE(tab.grab().isNull());
}

analysis::AnalysisResult analysed(const model::CompressorParams& stage) {
    model::HLMProject project;
    project.params = stage;
    project.gasMixture = test::naturalGasMixture();
    return analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {});
}

TEST(ODEDynamicsTab, AnalysedStagesShowEverySection) {
    l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        model::CompressorParams stage;
    };
    for (const Case& c : {Case{"ring", test::ringStage()}, Case{"poppet", test::poppetStage()}}) {
        SCOPED_TRACE(c.name);
        const analysis::AnalysisResult r = analysed(c.stage);
        ODEDynamicsTab tab;
        tab.refresh(r, TabInputs{c.stage, {}});
        tab.resize(1100, tab.sizeHint().height());
        tab.show();
        QTest::qWait(20);
        const ODEDynamicsModel& m = tab.model();
        EXPECT_EQ(m.impactRows.size(), 2u);  // double acting
        EXPECT_TRUE(m.headEndForces.has_value());
        EXPECT_TRUE(m.crankEndForces.has_value());
        EXPECT_FALSE(m.liftChart.series.empty());
        EXPECT_TRUE(test::grabShowsSomething(tab, QStringLiteral("dynamics-") + QString::fromUtf8(c.name)));
    }
}

// A plate valve held on its seat by a 30 kN preload, in each language: the log and the force chart
// say the run's state, the drive drawn is the one its reason names (not the run's 0 N gas force), and
// the "Crit. PR" card stays whole beside cards whose reasons wrap. Before, the card shrank to its
// padding (20 px in Russian), the log read "maxVel=0.0000m/s" and the chart drew F_drive = 0 N. (A ring
// channel's drive, the line's flow drop, is worked at the discharge temperature its shut state withholds:
// neither its reason nor its chart quotes it.)
TEST(ODEDynamicsTab, AShutRunSaysItsStateAndKeepsItsCardsWhole) {
    model::CompressorParams stage = test::plateStage();
    stage.springPreload = 30000.0;
    const analysis::AnalysisResult r = analysed(stage);
    const analysis::ValveOpeningVerdict shut = analysis::runOpeningVerdict(r.odeResult, stage.liftM());
    ASSERT_FALSE(shut.pass);
    ASSERT_GT(shut.preloadN, shut.liftablePreloadN);
    // The drive the reason names is the catalogue's seat drive, shown: the figure that says why stands.
    const analysis::ShownQuantity drive =
        analysis::shownQuantity({analysis::QuantityId::SeatDrive, analysis::QuantityPlace::Suction}, r, stage);
    ASSERT_TRUE(drive.value) << drive.reason;
    EXPECT_DOUBLE_EQ(*drive.value, analysis::endSeatDriveBar(r, model::ValveEnd::Suction));
    EXPECT_GE(*drive.value, shut.seatDriveBar);

    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        const test::LanguageScope scope(language);
        SCOPED_TRACE(static_cast<int>(language));
        const QString reason = QString::fromStdString(analysis::valveOpeningText(shut, language));
        ODEDynamicsTab tab;
        tab.refresh(r, TabInputs{stage, {}});
        tab.resize(900, tab.sizeHint().height());
        tab.show();
        QTest::qWait(20);
        const ODEDynamicsModel& m = tab.model();

        ASSERT_FALSE(m.logLines.empty());
        EXPECT_TRUE(m.logLines[0].endsWith(QStringLiteral(" — ") + reason)) << m.logLines[0].toStdString();
        EXPECT_FALSE(m.logLines[0].contains(QStringLiteral("maxVel="))) << "no motion figures of a valve that stays shut";

        ASSERT_TRUE(m.headEndForces.has_value());
        EXPECT_TRUE(m.headEndForces->stateNotes.front().endsWith(reason));
        // Both forces of the seated run are drawn as the reason names them: the drive's lift and the preload.
        std::set<QString> drawn;
        for (const charts::ChartSeries& series : m.headEndForces->chart.series) {
            const bool drive = series.name == QString::fromUtf8(kGasSuc);
            if (!drive && series.name != QString::fromUtf8(kSpringSuc)) continue;
            for (const auto& run : series.runs)
                for (const charts::ChartPoint& p : run) {
                    drawn.insert(series.name);
                    EXPECT_DOUBLE_EQ(p.y, drive ? shut.liftablePreloadN : shut.preloadN) << series.name.toStdString();
                }
        }
        EXPECT_EQ(drawn.size(), 2u);

        const ui::MetricCard* critical = nullptr;
        for (const ui::MetricCard* card : tab.findChildren<ui::MetricCard*>())
            if (card->label() == QStringLiteral("Crit. PR")) critical = card;
        ASSERT_NE(critical, nullptr);
        // Whole: each word of the caption at its size, and the value at the smallest it shrinks to (six
        // tenths), fits the card.
        for (const ui::ShrinkingLabel* text : critical->findChildren<ui::ShrinkingLabel*>()) {
            SCOPED_TRACE(text->text().toStdString());
            QFont smallest = text->font();
            if (text->text() == critical->value()) smallest.setPixelSize(qRound(smallest.pixelSize() * 0.6));
            for (const QString& word : text->text().split(u' '))
                EXPECT_GE(text->width(), QFontMetrics(smallest).horizontalAdvance(word)) << word.toStdString();
        }
        EXPECT_TRUE(test::grabShowsSomething(tab, QStringLiteral("dynamics-shut-") +
                                                      QString::fromStdString(std::string(l10n::rawValue(language)))));
    }
}

}  // namespace
}  // namespace hlm::app::results
