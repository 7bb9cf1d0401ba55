// The Multi-Stage screen: the header's slider, readout, stage count and run
// button (with Ctrl+Shift+R) on scripted runs, the screen inside the main
// window, and a real chain run on the demo project with its grabs.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <memory>

#include "app/optimizer/MultiStageView.h"
#include "app/shell/MainWindow.h"
#include "app/shell/Zoom.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/StoreFixture.h"
#include "app/shell/ShellFixture.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"
#include "app/ui/WheelGuard.h"
#include "core/util/Units.h"
#include "support/Grab.h"
#include "support/Wheel.h"

namespace hlm::app::multistage {
namespace {

using app::test::sampleProject;
using app::test::ScriptedServices;

//! A chain result of `stages` stages with `boundaries` interstage entries.
analysis::MultiStageResult chainResult(int stages, int boundaries) {
    analysis::MultiStageResult r;
    for (int i = 0; i < stages; ++i) {
        analysis::StageResult s;
        s.stageNumber = i + 1;
        s.params.pSucGauge = 5.0 * (i + 1);
        s.params.pDisGauge = 5.0 * (i + 2);
        s.flowResult.powerHE = 40.0;
        s.flowResult.capHE = 10.0;  // a stage that delivers
        r.stages.push_back(s);
    }
    for (int i = 0; i < boundaries; ++i) r.interstageConditions.push_back({.pBar = 9.95, .tC = 30.0});
    r.totalPower = 40.0 * stages;
    return r;
}

class MultiStageViewTest : public app::test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        m_store = makeStore();
        m_services->analysisResponder = [](const model::HLMProject&) { return app::test::sampleResult(); };
        model::HLMProject project = sampleProject(3);
        project.params.intercoolerEfficiency = 0.8;
        m_store->setCurrentProject(project);
    }

    //! Answers the pending chain call and waits until the store is idle again.
    void finishChain(analysis::MultiStageResult result) {
        ASSERT_FALSE(m_services->chains.empty());
        m_services->chains.back().promise.set_value(std::move(result));
        ASSERT_TRUE(app::test::waitFor([&] { return !m_store->isRunning(); }));
    }

    std::unique_ptr<ProjectStore> m_store;
};

TEST_F(MultiStageViewTest, HeaderBeforeAnyRun) {
    MultiStageView view(*m_store, LanguageState::shared());
    MultiStageSummaryPanel& panel = *view.panel();
    EXPECT_EQ(view.windowTitle(), "Multi-Stage");
    EXPECT_TRUE(panel.showsEmptyState());
    EXPECT_EQ(panel.page(), nullptr);
    // Before any run the slider stands at the project's setting, which the other run buttons use.
    EXPECT_EQ(panel.readoutText(), "80%");
    EXPECT_NEAR(panel.intercoolerEfficiency(), 0.8, 1e-12);
    EXPECT_EQ(panel.stageCountText(), "3 stages");  // two additional stages
    EXPECT_EQ(panel.runButton()->text(), "Run All Stages");
    EXPECT_TRUE(panel.runButton()->isEnabled());

    panel.slider()->setValue(panel.slider()->minimum());
    EXPECT_EQ(panel.readoutText(), "50%");
    panel.slider()->setValue(panel.slider()->maximum() - 1);
    EXPECT_EQ(panel.readoutText(), "95%");
    panel.slider()->triggerAction(QSlider::SliderSingleStepAdd);
    EXPECT_EQ(panel.readoutText(), "100%");
    panel.slider()->triggerAction(QSlider::SliderSingleStepAdd);  // no step past 100 %
    EXPECT_EQ(panel.readoutText(), "100%");

    model::HLMProject one = sampleProject(1);
    m_store->setCurrentProject(one);
    EXPECT_EQ(panel.stageCountText(), "1 stage");
}

TEST_F(MultiStageViewTest, AWheelOverTheSliderLeavesItUntilItHasTheFocus) {
    ui::guardPickersFromStrayWheel();
    MultiStageView view(*m_store, LanguageState::shared());
    view.resize(900, 600);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    MultiStageSummaryPanel& panel = *view.panel();
    panel.slider()->clearFocus();  // the window hands its first field the focus when it opens
    hlm::test::turnWheelOver(*panel.slider(), 2);
    EXPECT_EQ(panel.readoutText(), "80%");
    panel.slider()->setFocus();
    hlm::test::turnWheelOver(*panel.slider(), -1);
    EXPECT_NE(panel.readoutText(), "80%") << "a focused slider is the user's to turn";
}

TEST_F(MultiStageViewTest, RunUsesTheSliderAndIsNotDoubledWhileRunning) {
    MultiStageView view(*m_store, LanguageState::shared());
    MultiStageSummaryPanel& panel = *view.panel();
    panel.slider()->setValue(14);  // 0.70, not the first stage's 0.80
    panel.runButton()->click();
    ASSERT_EQ(m_services->chains.size(), 1u);
    EXPECT_NEAR(m_services->chains.back().intercoolerEfficiency, 0.70, 1e-12);
    EXPECT_EQ(m_services->chains.back().stages.size(), 3u);

    // Running: the button says so and is disabled, the busy bar shows, the shortcut is off.
    EXPECT_FALSE(panel.runButton()->isEnabled());
    EXPECT_EQ(panel.runButton()->text(), "Computing…");
    EXPECT_FALSE(panel.busyIndicator()->isHidden());
    EXPECT_FALSE(panel.runAction()->isEnabled());
    panel.runAction()->trigger();
    panel.runButton()->click();
    EXPECT_EQ(m_services->chains.size(), 1u);
    view.resize(900, 200);
    view.show();
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-running-en")));

    // Moving the slider during the run changes nothing that was sent.
    panel.slider()->setValue(10);
    finishChain(chainResult(3, 2));
    EXPECT_FALSE(panel.showsEmptyState());
    ASSERT_TRUE(panel.summary().has_value());
    EXPECT_EQ(panel.summary()->table.stages.size(), 3u);
    EXPECT_TRUE(panel.showsInterstage());
    EXPECT_TRUE(panel.runButton()->isEnabled());
    EXPECT_EQ(panel.runButton()->text(), "Run All Stages");
    EXPECT_TRUE(panel.busyIndicator()->isHidden());

    // Another screen's run passes no value: the store takes the first stage's parameter.
    m_store->runMultiStage();
    EXPECT_NEAR(m_services->chains.back().intercoolerEfficiency, 0.80, 1e-12);
    finishChain(chainResult(1, 0));
    // A single-stage result: one bar, no interstage section.
    ASSERT_TRUE(panel.summary().has_value());
    EXPECT_EQ(panel.summary()->powerChart.categories.size(), 1u);
    EXPECT_FALSE(panel.showsInterstage());
}

TEST_F(MultiStageViewTest, AnyRunningStoreRunDisablesTheButton) {
    MultiStageView view(*m_store, LanguageState::shared());
    m_services->analysisResponder = nullptr;  // the analysis stays pending
    m_store->runAnalysisAndRecord(0);
    ASSERT_TRUE(m_store->isRunning());
    EXPECT_FALSE(view.panel()->runButton()->isEnabled());
    view.panel()->runAction()->trigger();
    EXPECT_TRUE(m_services->chains.empty());
}

TEST_F(MultiStageViewTest, LanguageChangeRelabelsAndKeepsTheSlider) {
    MultiStageView view(*m_store, LanguageState::shared());
    MultiStageSummaryPanel& panel = *view.panel();
    panel.runButton()->click();
    finishChain(chainResult(2, 1));
    panel.slider()->setValue(16);
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(view.windowTitle(), "Mehrstufig");
    EXPECT_EQ(panel.runButton()->text(), "Alle Stufen starten");
    EXPECT_EQ(panel.stageCountText(), "3 Stufen");
    EXPECT_EQ(panel.readoutText(), "80%");
    ASSERT_TRUE(panel.summary().has_value());
    EXPECT_EQ(panel.summary()->table.stages[0][0].text, "Stufe 1");

    // The count takes the form its number asks for: 2–4 stages and one stage have their own in Russian.
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    EXPECT_EQ(panel.stageCountText(), "3 ступени");
    m_store->setCurrentProject(sampleProject(1));
    EXPECT_EQ(panel.stageCountText(), "1 ступень");
}

//! The screen inside the main window, with the scripted store.
class MultiStageInWindowTest : public MultiStageViewTest {
protected:
    std::unique_ptr<shell::MainWindow> makeWindow() {
        shell::ScreenRegistry screens;
        screens.add(shell::AppTab::MultiStage, [](const shell::ScreenContext& c, QWidget* parent) {
            return new MultiStageView(c.store, c.language, parent);
        });
        return std::make_unique<shell::MainWindow>(*m_store, LanguageState::shared(), m_zoom, m_updates, m_dialogs,
                                                   std::move(screens));
    }
    MultiStageSummaryPanel* panelOf(shell::MainWindow& window) {
        auto* view = qobject_cast<MultiStageView*>(window.currentScreen());
        return view ? view->panel() : nullptr;
    }

    shell::ZoomSetting m_zoom;
    shell::UpdateController m_updates{std::make_unique<shell::test::FlagBackend>()};
    shell::test::ScriptedShellDialogs m_dialogs;
};

TEST_F(MultiStageInWindowTest, CtrlShiftRRunsWithTheSliderWhichReturnsWithItsResult) {
    const std::unique_ptr<shell::MainWindow> window = makeWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->selectTab(shell::AppTab::MultiStage);
    EXPECT_EQ(window->screenTitle(), "Multi-Stage");
    MultiStageSummaryPanel* panel = panelOf(*window);
    ASSERT_NE(panel, nullptr);
    panel->slider()->setValue(15);
    EXPECT_EQ(panel->readoutText(), "75%");

    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(m_services->chains.size(), 1u);
    EXPECT_NEAR(m_services->chains.back().intercoolerEfficiency, 0.75, 1e-12);
    // Pressed again while the chain runs: nothing more starts.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_services->chains.size(), 1u);
    analysis::MultiStageResult done = chainResult(3, 2);
    done.intercoolerEfficiency = 0.75;
    finishChain(done);

    // Leaving the tab and coming back shows the stored result with the slider at its run's 75 %.
    window->selectTab(shell::AppTab::Parameters);
    window->selectTab(shell::AppTab::MultiStage);
    panel = panelOf(*window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->readoutText(), "75%");
    EXPECT_FALSE(panel->showsEmptyState());

    // A zoom step keeps the slider (the screen follows the scale in place).
    panel->slider()->setValue(12);
    m_zoom.zoomIn();
    ASSERT_EQ(panelOf(*window), panel);
    EXPECT_EQ(panel->readoutText(), "60%");
}

//! A real chain over the demo project (the application's engine), drawn in three languages.
TEST(MultiStageDemo, ChainRunOnTheDemoProjectFillsTheScreen) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(QDir(ProjectStore::demoFolderPath()).filePath("Demo_A_CO2_5stage_MultiRingRD.hmp"));
    const std::vector<model::CompressorParams> stages = store.allStageParams();
    ASSERT_GT(stages.size(), 2u);

    MultiStageView view(store, LanguageState::shared());
    view.resize(1150, 900);
    view.show();
    MultiStageSummaryPanel& panel = *view.panel();
    EXPECT_TRUE(panel.showsEmptyState());
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-empty-en")));

    auto runWith = [&](int sliderPosition) {
        panel.slider()->setValue(sliderPosition);
        panel.runButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 120000));
        QTest::qWait(20);
    };

    // η = 1.0 cools every boundary back to stage 1's suction temperature.
    runWith(20);
    ASSERT_TRUE(store.multiStageResult().has_value());
    const analysis::MultiStageResult& full = *store.multiStageResult();
    ASSERT_EQ(full.stages.size(), stages.size());
    ASSERT_TRUE(panel.summary().has_value());
    EXPECT_EQ(panel.summary()->table.stages.size(), stages.size());
    ASSERT_EQ(panel.summary()->interstage.size(), stages.size() - 1);
    EXPECT_TRUE(panel.showsInterstage());
    const double t1 = full.stages[0].params.tSucC;
    for (std::size_t k = 0; k + 1 < full.stages.size(); ++k) {
        SCOPED_TRACE(k);
        // The chain's hand-over: 0.05 bar below stage k's discharge, at t₁.
        EXPECT_NEAR(full.interstageConditions[k].pBar, full.stages[k].params.pDisGauge - 0.05, 1e-12);
        EXPECT_NEAR(full.interstageConditions[k].tC, t1, 1e-9);
        // The row shows what stage k + 1 took in, at the suction pressure's two decimals.
        EXPECT_EQ(panel.summary()->interstage[k].pressure, ui::formatFixed(2, full.stages[k].params.pDisGauge - 0.05));
    }
    ASSERT_NE(panel.page(), nullptr);
    EXPECT_TRUE(hlm::test::grabShowsSomething(*panel.page(), QStringLiteral("multistage-demo-en")));
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-demo-view-en")));

    // η = 0.5: each boundary half-way between t₁ and the stage's corrected discharge temperature.
    runWith(10);
    const analysis::MultiStageResult& half = *store.multiStageResult();
    for (std::size_t k = 0; k + 1 < half.stages.size(); ++k) {
        SCOPED_TRACE(k);
        const double t2 = util::kelvinToCelsius(half.stages[k].tDisCorrected);
        EXPECT_NEAR(half.interstageConditions[k].tC, t1 + 0.5 * (t2 - t1), 1e-9);
    }

    // A larger interface scale: fonts grow, nothing is cut.
    ui::setUiScale(&view, 1.4);
    view.applyScale(1.4);
    QTest::qWait(20);
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-demo-view-scaled-en")));
    ui::setUiScale(&view, 1.0);
    view.applyScale(1.0);

    for (auto [language, name] : {std::pair{l10n::AppLanguage::De, "de"}, std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        LanguageState::shared().setLanguage(language);
        QTest::qWait(20);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*panel.page(), QStringLiteral("multistage-demo-%1").arg(name)));
        EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-demo-view-%1").arg(name)));
    }

    // Russian two zoom steps up beside the assistant panel: the run button moves
    // under the slider, whole and inside the bar; no tile caption is cut.
    ui::setUiScale(&view, 1.2544);
    view.applyScale(1.2544);
    view.resize(760, 900);
    QTest::qWait(20);
    QWidget* bar = panel.runButton()->parentWidget();
    EXPECT_GE(panel.runButton()->width(), panel.runButton()->sizeHint().width());
    EXPECT_LE(panel.runButton()->geometry().right(), bar->contentsRect().right());
    EXPECT_GT(panel.runButton()->geometry().top(), panel.slider()->geometry().top()) << "on a line of its own";
    ASSERT_NE(panel.page(), nullptr);
    for (auto* caption : panel.page()->findChildren<ui::ShrinkingLabel*>()) {
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_TRUE(caption->toolTip().isEmpty()) << "cut";
    }
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-demo-view-ru-zoom2-760")));
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

//! The drill on the demo: rpm −5 and Run All Stages. No stage shows a number, the
//! reasons stand above the tiles, the status is an error; a changed bore marks the result.
TEST(MultiStageDemo, RefusedSpeedShowsNoNumberAndAnEditMarksTheResult) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;
    store.openProject(QDir(ProjectStore::demoFolderPath()).filePath("Demo_A_CO2_5stage_MultiRingRD.hmp"));
    model::CompressorParams first = store.currentProject().params;
    first.rpm = -5.0;
    store.setStageParams(0, first);

    MultiStageView view(store, LanguageState::shared());
    view.resize(1150, 900);
    view.show();
    MultiStageSummaryPanel& panel = *view.panel();
    panel.runButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 120000));
    QTest::qWait(20);
    ASSERT_TRUE(panel.summary().has_value());
    const MultiStageSummary& summary = *panel.summary();
    EXPECT_TRUE(store.statusIsError());
    // The speed is a field's: the one line names it and the editors mark it.
    EXPECT_TRUE(store.statusMessage().contains("Stage 1 — speed (rpm) must be above 0 (1/1) — the inputs to fix are "
                                               "marked in red on Parameters"))
        << store.statusMessage().toStdString();
    EXPECT_TRUE(store.marksRefusedInputs());
    for (const StageTableRow& row : summary.table.stages)
        for (std::size_t c = 1; c < kStageTableColumns; ++c) EXPECT_EQ(row[c].text, "—") << row[0].text.toStdString();
    // The totals worked from the stages show no number; the line pressures' ratio stands.
    for (std::size_t t = 0; t < 3; ++t)
        EXPECT_TRUE(summary.tiles[t].value == "—" || summary.tiles[t].value.startsWith("not computed"))
            << summary.tiles[t].value.toStdString();
    EXPECT_EQ(summary.tiles[3].value, "91.67");
    EXPECT_EQ(summary.notComputed.size(), store.allStageParams().size());
    EXPECT_FALSE(panel.showsInputsChangedNote());
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-refused-en")));

    model::CompressorParams bore = store.currentProject().params;
    bore.boreDiameter = 0.3;
    store.setStageParams(0, bore);
    EXPECT_TRUE(panel.showsInputsChangedNote());
    for (auto [language, name] : {std::pair{l10n::AppLanguage::En, "en"}, std::pair{l10n::AppLanguage::De, "de"},
                                  std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        LanguageState::shared().setLanguage(language);
        QTest::qWait(20);
        EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("multistage-refused-changed-%1").arg(name)));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

}  // namespace
}  // namespace hlm::app::multistage
