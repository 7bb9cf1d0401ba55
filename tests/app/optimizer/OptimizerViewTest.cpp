// The Optimizer screen on a real store: range fields in store units, the
// "↑ Use" order, run and stop, a real run on the ring fixture with its
// progress and results, apply and undo, the page identity, the stage pills,
// and grabs of the demo project after a run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/optimizer/OptimizerCandidateTableModel.h"
#include "app/optimizer/OptimizerResultSections.h"
#include "app/optimizer/OptimizerSetupCard.h"
#include "app/ui/RefusedMark.h"
#include "app/optimizer/OptimizerView.h"
#include "app/optimizer/OptimizerWidgets.h"
#include "app/store/LanguageState.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/ProjectStore.h"
#include "app/store/StageParams.h"
#include "app/ui/PlainText.h"
#include "app/ui/SideBySide.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "app/ui/WheelGuard.h"
#include "core/l10n/Language.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/DemoProject.h"
#include "support/Fixtures.h"
#include "support/Grab.h"
#include "support/LanguageScope.h"
#include "support/Wheel.h"
#include "support/DemoFile.h"

namespace hlm::app::optview {
namespace {

using Range = OptimizerSetupCard::Range;

//! A store on the application's engine with a fresh settings state (no demo seeding).
std::unique_ptr<ProjectStore> freshStore() {
    QSettings().clear();
    QSettings().setValue(ProjectStore::kSeededDemoKey, true);
    return std::make_unique<ProjectStore>();
}

//! The ring fixture as a project of `stages` equal stages.
model::HLMProject ringProject(int stages = 1) {
    model::HLMProject p;
    p.name = "Ring";
    p.params = test::ringStage();
    for (int i = 1; i < stages; ++i) p.additionalStages.push_back(test::ringStage());
    p.gasMixture = test::naturalGasMixture();
    return p;
}

//! The coarsest grid, so that a real run stays short.
void useCoarseGrid(ProjectStore& store) {
    optimizer::OptimizerSettings s = store.optimizerSetup();
    s.sweep.gridLiftSteps = s.sweep.gridSpringSteps = s.sweep.gridMassSteps = s.sweep.gridPreloadSteps =
        s.sweep.gridBChSteps = 3;
    store.setOptimizerSetup(s);
}

void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    field->setModified(true);
    emit field->editingFinished();
}

bool waitIdle(ProjectStore& store, int ms = 120000) {
    return QTest::qWaitFor([&] { return !store.isRunning(); }, ms);
}

TEST(OptimizerView, RangeFieldsWriteStoreUnits) {
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    OptimizerView view(*store, LanguageState::shared());
    OptimizerSetupCard* card = view.setupCard();

    EXPECT_EQ(card->minField(Range::Lift)->text(), "1.00");
    EXPECT_EQ(card->maxField(Range::Lift)->text(), "6.00");
    type(card->minField(Range::Lift), "2.54");
    EXPECT_NEAR(store->optimizerSetup().sweep.liftMin, 0.1, 1e-12);

    type(card->minField(Range::Spring), "15");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.springMin, 15000.0) << "N/mm typed, N/m stored";
    EXPECT_EQ(card->minField(Range::Spring)->text(), "15.0");

    // A minimum above its maximum is refused at the field, which keeps its value and says why.
    type(card->maxField(Range::Spring), "20");
    type(card->minField(Range::Spring), "30");
    const QString crossed = "Spring (N/mm): the minimum 30.0 is above the maximum 20.0. Not taken.";
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.springMin, 15000.0);
    EXPECT_EQ(card->minField(Range::Spring)->text(), "15.0");
    EXPECT_EQ(ui::refusedInputReason(card->minField(Range::Spring)), crossed);
    EXPECT_TRUE(store->statusIsError());
    EXPECT_EQ(store->statusMessage(), crossed);
    type(card->maxField(Range::Spring), "40");
    type(card->minField(Range::Spring), "30");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.springMin, 30000.0);
    EXPECT_EQ(ui::refusedInputReason(card->minField(Range::Spring)), QString());
    type(card->maxField(Range::Mass), "0.5");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.massMax, 1000.0) << "a maximum below its minimum too";

    type(card->minField(Range::Preload), "0.5");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.preloadMin, 1.0);
    type(card->minField(Range::Preload), "5");
    type(card->maxField(Range::Preload), "3");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.preloadMax, 5.0);

    type(card->maxField(Range::Mass), "abc");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.massMax, 1000.0);
    EXPECT_EQ(card->maxField(Range::Mass)->text(), "1000") << "a non-number brings the stored value back";
}

TEST(OptimizerView, RunsFromTheSettingsTheDemoWalkAndTheBenchmarkRun) {
    // The screen opens on the settings' own defaults, the ones the demo walk and the demo benchmark run
    // with, and a run from it lists exactly the designs such a run lists for the selected stage.
    auto store = freshStore();
    store->setCurrentProject(test::shippedDemoProject());
    OptimizerView view(*store, LanguageState::shared());
    EXPECT_EQ(store->optimizerSetup(), optimizer::OptimizerSettings{});
    OptimizerSetupCard* card = view.setupCard();
    EXPECT_EQ(card->minField(Range::Lift)->text(), "1.00");
    EXPECT_EQ(card->maxField(Range::Lift)->text(), "6.00");

    card->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    const int index = store->selectedStageIndex();
    model::HLMProject selected = store->currentProject();
    selected.params = paramsForStage(selected, index);
    const optimizer::OptimizerRunResult walk = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
        OptimizerRequests::build(optimizer::OptimizerSettings{}, selected, false, std::nullopt));
    // The designs, their place in the ranking and their verdicts (identities are drawn afresh per run).
    const auto designs = [](std::span<const model::OptimizationCandidate> list) {
        std::vector<std::tuple<model::ValveEnd, model::ValveType, model::ValveSubtype, double, double, double, double,
                               double, bool>>
            out;
        for (const model::OptimizationCandidate& c : list)
            out.emplace_back(c.valveEnd, c.valveType, c.valveSubtype, c.liftInch, c.springKNm, c.ringMassG, c.preloadN,
                             c.bChMm, c.isFeasible);
        return out;
    };
    ASSERT_FALSE(walk.candidates.empty());
    EXPECT_EQ(designs(store->optimizerResults()), designs(walk.candidates));
}

TEST(OptimizerView, AReedStageShowsItsStripRangesAndNoPreloadOrSlotRows) {
    // The reed fixture's 25 × 0.25 mm strip (0.15–0.40 mm, 18.75–33.75 mm around it), under 800 N/m and
    // 2 g entered over two 12 mm strips, which are the strip 0.627 mm × 71.8 mm: the rows hold both.
    auto store = freshStore();
    model::HLMProject reed = ringProject();
    reed.params = test::reedStage();
    store->setCurrentProject(reed);
    OptimizerView view(*store, LanguageState::shared());
    view.show();
    OptimizerSetupCard* card = view.setupCard();
    EXPECT_FALSE(card->rangeRow(Range::Preload)->isVisible());
    EXPECT_FALSE(card->rangeRow(Range::SlotWidth)->isVisible());
    EXPECT_FALSE(card->springUseButton()->isVisible());
    EXPECT_EQ(card->rangeTitle(Range::Spring)->text(), "Strip thickness a (mm)");
    EXPECT_EQ(card->minField(Range::Spring)->text(), "0.15");
    EXPECT_EQ(card->maxField(Range::Spring)->text(), "0.63");
    EXPECT_EQ(card->rangeTitle(Range::Mass)->text(), "Strip length L (mm)");
    EXPECT_EQ(card->minField(Range::Mass)->text(), "18.8");
    EXPECT_EQ(card->maxField(Range::Mass)->text(), "71.8");
    // The strip's figures are shown, not stored as the ring valves' ranges.
    const optimizer::OptimizerSettings before = store->optimizerSetup();
    type(card->minField(Range::Spring), "0.5");
    type(card->maxField(Range::Mass), "80");
    EXPECT_EQ(store->optimizerSetup(), before);
    EXPECT_EQ(card->minField(Range::Spring)->text(), "0.15");
}

// With the plate ticked, the reed stage's run sweeps the plate over the store's spring, mass and preload
// ranges too: their rows stand there to be set, and the strip's own ranges are in the swept note.
TEST(OptimizerView, AReedStageWithThePlateTickedShowsTheRangesThePlateSweeps) {
    auto store = freshStore();
    model::HLMProject reed = ringProject();
    reed.params = test::reedStage();
    store->setCurrentProject(reed);
    optimizer::OptimizerSettings setup = store->optimizerSetup();
    setup.valveTypes = {model::ValveType::Plate};
    store->setOptimizerSetup(setup);
    OptimizerView view(*store, LanguageState::shared());
    view.show();
    OptimizerSetupCard* card = view.setupCard();
    for (const Range range : {Range::Spring, Range::Mass, Range::Preload}) EXPECT_TRUE(card->rangeRow(range)->isVisible());
    EXPECT_FALSE(card->rangeRow(Range::SlotWidth)->isVisible());
    EXPECT_EQ(card->rangeTitle(Range::Spring)->text(), "Spring (N/mm)");
    EXPECT_FALSE(card->minField(Range::Spring)->isReadOnly());
    type(card->maxField(Range::Preload), "150");
    EXPECT_DOUBLE_EQ(store->optimizerSetup().sweep.preloadMax, 150.0);
    EXPECT_TRUE(card->sweptRangesLabel()->text().contains("Strip thickness a (mm)"));
}

TEST(OptimizerView, UseWritesMinimumBeforeMaximum) {
    auto store = freshStore();
    model::HLMProject project = ringProject();
    project.params.pSucGauge = 10.0;
    project.params.pDisGauge = 35.0;  // 25 bar rise: 15 … 80 N/mm
    store->setCurrentProject(project);
    OptimizerView view(*store, LanguageState::shared());

    std::vector<std::pair<double, double>> writes;
    QObject::connect(store.get(), &ProjectStore::optimizerSetupChanged, [&] {
        writes.emplace_back(store->optimizerSetup().sweep.springMin, store->optimizerSetup().sweep.springMax);
    });
    view.setupCard()->springUseButton()->click();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], std::make_pair(15000.0, 20000.0));
    EXPECT_EQ(writes[1], std::make_pair(15000.0, 80000.0));
}

TEST(OptimizerView, BadRangeOrOversizedGridRefusesTheRun) {
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    OptimizerView view(*store, LanguageState::shared());
    OptimizerSetupCard* card = view.setupCard();

    optimizer::OptimizerSettings s = store->optimizerSetup();
    std::swap(s.sweep.massMin, s.sweep.massMax);
    store->setOptimizerSetup(s);
    card->runButton()->click();
    EXPECT_FALSE(store->isRunning());
    EXPECT_TRUE(store->statusIsError());
    EXPECT_EQ(store->statusMessage(), "Ring mass (g): the minimum 1000 is above the maximum 30.");

    s = optimizer::OptimizerSettings{};
    s.sweep.gridLiftSteps = s.sweep.gridSpringSteps = s.sweep.gridMassSteps = s.sweep.gridPreloadSteps =
        s.sweep.gridBChSteps = 50;
    store->setOptimizerSetup(s);
    EXPECT_TRUE(card->gridReadout()->text().contains("over the 200000-point limit"));
    card->runAllButton()->click();
    EXPECT_FALSE(store->isRunning());
    EXPECT_TRUE(store->statusMessage().contains("200000")) << store->statusMessage().toStdString();
}

TEST(OptimizerView, RunOnTheRingFixtureShowsProgressThenResultsAndEscapeStops) {
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    useCoarseGrid(*store);
    OptimizerView view(*store, LanguageState::shared());
    view.resize(1200, 900);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    OptimizerSetupCard* card = view.setupCard();
    EXPECT_EQ(view.summaryCard(), nullptr);
    EXPECT_EQ(view.title(), "5-D Optimizer  ·  Stage 1  ·  Lift × Spring × Mass × Preload × Slot width");

    QSignalSpy progress(store.get(), &ProjectStore::optimizerProgressChanged);
    card->runButton()->click();
    ASSERT_TRUE(store->isRunning());
    EXPECT_FALSE(card->runButton()->isEnabled());
    EXPECT_FALSE(card->runAllButton()->isEnabled());
    EXPECT_TRUE(card->stopButton()->isVisible());
    ASSERT_TRUE(waitIdle(*store));
    EXPECT_GT(progress.count(), 0) << "the core's progress reached the store";
    EXPECT_FALSE(card->stopButton()->isVisible());
    EXPECT_TRUE(card->runButton()->isEnabled());
    ASSERT_FALSE(store->optimizerResults().empty()) << store->statusMessage().toStdString();
    ASSERT_NE(view.summaryCard(), nullptr);
    ASSERT_NE(view.suctionColumn(), nullptr);
    EXPECT_GT(view.suctionColumn()->topTable()->tableModel()->rowCount(), 0);
    EXPECT_EQ(card->stagePills().size(), 1u);

    // A second run on a finer grid, stopped with its Stop button (Escape is the
    // window's shortcut, tested with the main window).
    optimizer::OptimizerSettings s = store->optimizerSetup();
    s.sweep.gridLiftSteps = s.sweep.gridSpringSteps = s.sweep.gridMassSteps = 20;
    store->setOptimizerSetup(s);
    card = view.setupCard();
    card->runButton()->click();
    ASSERT_TRUE(store->isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->optimizerProgress().has_value(); }, 5000));
    EXPECT_FALSE(view.setupCard()->progressLabel()->text().isEmpty());
    QTest::qWait(50);
    EXPECT_TRUE(test::grabShowsSomething(*view.setupCard(), QStringLiteral("optimizer-running")));
    view.setupCard()->stopButton()->click();
    EXPECT_FALSE(store->isRunning());
    EXPECT_EQ(store->statusMessage(), "Optimizer stopped.");
    EXPECT_TRUE(view.setupCard()->runButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->statusMessage() == "Optimizer stopped."; }, 1000));
}

TEST(OptimizerView, ApplyThenUndoRestoresTheStageExactly) {
    auto store = freshStore();
    // The demo's third stage with four valves per end has designs that pass every check the analysis
    // judges (its own element at the largest durable lift); the plate and ring fixtures' designs
    // each fail one (the Hertz pressure, the timing, the lift durability).
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const model::HLMProject demo = model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
    ASSERT_NE(demo.stage(2), nullptr);
    model::HLMProject fourValves = demo;
    fourValves.params = *demo.stage(2);
    fourValves.additionalStages.clear();
    fourValves.params.heSuctionValves = fourValves.params.heDischargeValves = 4;
    fourValves.params.ceSuctionValves = fourValves.params.ceDischargeValves = 4;
    store->setCurrentProject(fourValves);
    OptimizerView view(*store, LanguageState::shared());
    view.setupCard()->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_NE(view.summaryCard(), nullptr);
    const model::CompressorParams before = store->currentProject().params;
    EXPECT_EQ(view.summaryCard()->undoButton(), nullptr);

    ASSERT_TRUE(view.summaryCard()->applyButton()->isEnabled()) << view.summaryCard()->title()->text().toStdString();
    view.summaryCard()->applyButton()->click();
    EXPECT_NE(store->currentProject().params, before);
    EXPECT_EQ(store->statusMessage(), "Applied optimizer result to Stage 1");
    ASSERT_NE(view.summaryCard(), nullptr);
    ASSERT_NE(view.summaryCard()->undoButton(), nullptr);

    view.summaryCard()->undoButton()->click();
    EXPECT_EQ(store->currentProject().params, before);
    EXPECT_EQ(view.summaryCard()->undoButton(), nullptr);
}

// The shipped demo's stage 2 rises below the pressure its ring's sweep needs: after a run the summary
// card shows the entered ring under the suction's best, which it beats on loss and health, with why the
// run did not sweep it; the discharge's best it does not beat.
TEST(OptimizerView, TheEnteredRingStandsUnderEachEndsBestItBeats) {
    test::LanguageScope english(l10n::AppLanguage::En);
    auto store = freshStore();
    const model::HLMProject demo = test::shippedDemoProject();
    model::HLMProject second = demo;
    second.params = paramsForStage(demo, 1);
    second.additionalStages.clear();
    store->setCurrentProject(second);
    OptimizerView view(*store, LanguageState::shared());
    view.setupCard()->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_NE(view.summaryCard(), nullptr);
    EXPECT_EQ(view.summaryCard()->bestRows().size(), 2u);
    // Demo stage 2's ring beats the best plate on loss and health at both ends.
    ASSERT_EQ(view.summaryCard()->enteredRows().size(), 2u);
    QStringList shown;
    for (const ui::WrappingLabel* label : view.summaryCard()->findChildren<ui::WrappingLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(
        "Entered design (the stage holds it): less loss and a higher health score than the best above"));
    EXPECT_TRUE(shown.contains("Not swept: below the pressure rise its dynamics need, the optimizer sweeps no ring "
                               "valve (ΔP = 4.34 bar < 5.00 bar)."));
}

// The note above the results, along one session: none before a run or right
// after it; "Inputs changed" once the stage's bore is edited and gone when it is
// set back; a refused speed names the stage's reason alone (its candidates are
// not shown, so they are not marked); a stage never optimized has no note.
TEST(OptimizerView, NotesMarkChangedOrRefusedInputsAndHideOtherwise) {
    auto store = freshStore();
    store->setCurrentProject(ringProject(2));
    useCoarseGrid(*store);
    OptimizerView view(*store, LanguageState::shared());
    const QString changed = QStringLiteral("Inputs changed since this run — run again");
    EXPECT_EQ(view.notesText(), QString()) << "nothing run yet";
    view.setupCard()->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_FALSE(store->optimizerResults().empty()) << store->statusMessage().toStdString();
    EXPECT_EQ(view.notesText(), QString());

    const model::CompressorParams ran = store->currentProject().params;
    const auto setFirstStage = [&](const std::function<void(model::CompressorParams&)>& edit) {
        model::CompressorParams stage = ran;
        edit(stage);
        store->setStageParams(0, stage);
    };
    setFirstStage([](model::CompressorParams& s) { s.boreDiameter = 0.3; });
    EXPECT_EQ(view.notesText(), changed);
    EXPECT_FALSE(view.results().empty) << "the marked candidates stay on show";
    EXPECT_EQ(view.results().stage, ran) << "their figures go with the conditions of their run";
    ASSERT_NE(view.summaryCard(), nullptr);
    EXPECT_FALSE(view.summaryCard()->applyButton()->isEnabled()) << "a design for other inputs is not applied";
    setFirstStage([](model::CompressorParams&) {});
    EXPECT_EQ(view.notesText(), QString()) << "the inputs are those of the run again";

    setFirstStage([](model::CompressorParams& s) { s.rpm = 0.0; });
    EXPECT_TRUE(view.notesText().startsWith(QStringLiteral("Stage 1 — not computed: "))) << view.notesText().toStdString();
    EXPECT_TRUE(view.notesText().contains(QStringLiteral("speed (rpm) must be above 0")));
    EXPECT_FALSE(view.notesText().contains(changed));
    EXPECT_TRUE(view.results().empty);
    setFirstStage([](model::CompressorParams&) {});
    EXPECT_EQ(view.notesText(), QString());

    store->setSelectedStageIndex(1);
    EXPECT_TRUE(store->optimizerResults().empty());
    EXPECT_EQ(view.notesText(), QString()) << "stage 2 was never optimized";
    model::CompressorParams second = store->currentProject().additionalStages[0];
    second.pDisGauge = second.pSucGauge;  // no pressure rise: refused
    store->setStageParams(1, second);
    EXPECT_TRUE(view.notesText().startsWith(QStringLiteral("Stage 2 — not computed: "))) << view.notesText().toStdString();
}

TEST(OptimizerView, ValveTypeChangeRebuildsThePageAtTheTop) {
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    OptimizerView view(*store, LanguageState::shared());
    view.resize(900, 300);
    view.show();
    QTest::qWait(10);
    EXPECT_EQ(view.identity(), "optimizer-0-Flat Ring");
    view.scrollArea()->verticalScrollBar()->setValue(view.scrollArea()->verticalScrollBar()->maximum());
    ASSERT_GT(view.scrollArea()->verticalScrollBar()->value(), 0);
    const QWidget* oldPage = view.page();

    model::CompressorParams stage = store->currentProject().params;
    stage.valveType = model::ValveType::Poppet;
    store->setStageParams(0, stage);
    EXPECT_EQ(view.identity(), "optimizer-0-Poppet");
    EXPECT_NE(view.page(), oldPage);
    EXPECT_EQ(view.scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.title(), "5-D Optimizer  ·  Stage 1  ·  Lift × Spring × Mass × Preload");
}

TEST(OptimizerView, PillsSwitchTheShownStage) {
    auto store = freshStore();
    model::HLMProject project = ringProject(2);
    project.additionalStages[0].pSucGauge = project.params.pDisGauge;
    project.additionalStages[0].pDisGauge = project.params.pDisGauge * 2.0;
    store->setCurrentProject(project);
    useCoarseGrid(*store);
    OptimizerView view(*store, LanguageState::shared());
    view.setupCard()->runAllButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_EQ(store->allStagesOptimizerResults().size(), 2u) << store->statusMessage().toStdString();
    const auto pills = view.setupCard()->stagePills();
    ASSERT_EQ(pills.size(), 2u);
    EXPECT_EQ(pills[0]->text(), "S1");
    ASSERT_NE(view.setupCard()->bestHealthLabel(), nullptr);

    view.setupCard()->stagePills()[1]->click();
    EXPECT_EQ(store->selectedStageIndex(), 1);
    // The same candidates, by identity: a design with no score (a valve that does not
    // open) carries a score that is not a number, which equals nothing.
    const auto ids = [](const std::vector<model::OptimizationCandidate>& list) {
        std::vector<util::Uuid> out;
        for (const model::OptimizationCandidate& c : list) out.push_back(c.id);
        return out;
    };
    EXPECT_EQ(ids(store->optimizerResults()), ids(store->allStagesOptimizerResults().at(1)));
    EXPECT_EQ(view.identity(), "optimizer-1-Flat Ring");
    ASSERT_NE(view.suctionColumn(), nullptr);
    EXPECT_EQ(view.results().suction.size() + view.results().discharge.size(),
              store->allStagesOptimizerResults().at(1).size());
    EXPECT_EQ(view.setupCard()->runButton()->text(), "▶  Stage 2");
}

// One notch while scrolling the page once turned "Full grid (exhaustive)" into "Sobol sampling
// (fast)" and "Composite" into "Minimize valve loss".
TEST(OptimizerView, AWheelOverAnUnfocusedPickerScrollsThePageAndChangesNoSetting) {
    ui::guardPickersFromStrayWheel();
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    OptimizerView view(*store, LanguageState::shared());
    view.resize(900, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const optimizer::OptimizerSettings before = store->optimizerSetup();
    QScrollBar* page = view.scrollArea()->verticalScrollBar();
    int pickers = 0;
    for (QWidget* picker : view.findChildren<QWidget*>()) {
        if (!ui::isWheelPicker(*picker) || !picker->isVisibleTo(&view)) continue;
        SCOPED_TRACE(picker->objectName().toStdString() + " " + hlm::test::pickerValue(*picker).toStdString());
        ++pickers;
        const QString value = hlm::test::pickerValue(*picker);
        page->setValue(0);
        picker->clearFocus();  // the window hands its first field the focus when it opens
        for (const int notches : {1, -1, 3}) hlm::test::turnWheelOver(*picker, notches);
        EXPECT_EQ(hlm::test::pickerValue(*picker), value);
        EXPECT_GT(page->value(), 0) << "the page scrolls instead";
    }
    EXPECT_GE(pickers, 2) << "the objective and the strategy";
    EXPECT_EQ(store->optimizerSetup(), before);
}

TEST(OptimizerView, LanguageChangeRetitlesTheObjectivesButNotTheStrategies) {
    auto store = freshStore();
    store->setCurrentProject(ringProject());
    OptimizerView view(*store, LanguageState::shared());
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    const auto combos = view.setupCard()->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 2);
    EXPECT_EQ(combos[0]->itemText(0), ui::toQString(model::localizedTitle(model::OptimizerObjective::Composite)));
    EXPECT_NE(combos[0]->itemText(0), "Composite (loss + dynamics)");
    EXPECT_EQ(combos[1]->itemText(0), "Full grid (exhaustive)");
    EXPECT_EQ(view.setupCard()->runButton()->text(), "▶  Stufe 1");
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    EXPECT_EQ(view.setupCard()->findChildren<QComboBox*>()[0]->itemText(0), "Composite (loss + dynamics)");
}

using hlm::test::demoPath;

TEST(OptimizerView, DemoProjectGrabsAfterARun) {
    QSettings().clear();
    auto store = std::make_unique<ProjectStore>();  // seeds the demo project
    store->openProject(demoPath());
    ASSERT_GT(store->allStageParams().size(), 1u);
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(waitIdle(*store));
    useCoarseGrid(*store);
    OptimizerView view(*store, LanguageState::shared());
    view.resize(1280, 900);
    view.show();
    view.setupCard()->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_FALSE(store->optimizerResults().empty()) << store->statusMessage().toStdString();
    for (auto [language, name] : {std::pair{l10n::AppLanguage::En, "en"}, std::pair{l10n::AppLanguage::De, "de"},
                                  std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        LanguageState::shared().setLanguage(language);
        QTest::qWait(50);
        QWidget* page = view.page();
        page->resize(1260, page->sizeHint().height());
        QTest::qWait(50);
        EXPECT_TRUE(test::grabShowsSomething(*page, QStringLiteral("optimizer-demo-") + QString::fromUtf8(name)));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// The objective picker is 280 px wide, and wider where a language's longest title needs it: in Russian,
// "Комбинированный (потери + динамика)" at the default zoom, and every title of each language shows whole.
TEST(OptimizerView, TheObjectivePickerShowsItsLongestTitleWholeInEveryLanguage) {
    QSettings().clear();
    auto store = std::make_unique<ProjectStore>();  // seeds the demo project
    OptimizerView view(*store, LanguageState::shared());
    view.resize(1280, 900);
    view.show();
    for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(std::string(l10n::rawValue(language)));
        LanguageState::shared().setLanguage(language);
        QTest::qWait(50);
        const QComboBox* picker = view.setupCard()->objectivePicker();
        EXPECT_GE(picker->width(), 280);
        // The title is drawn in the picker's field, a pixel in from either side.
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.frame = true;
        const int room =
            picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picker).width() - 2;
        for (int i = 0; i < picker->count(); ++i) {
            SCOPED_TRACE(picker->itemText(i).toStdString());
            EXPECT_GE(room, QFontMetrics(picker->font()).horizontalAdvance(picker->itemText(i)));
        }
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(OptimizerView, RussianTwoZoomStepsUpFitsANarrowWindowWithEveryControlWhole) {
    QSettings().clear();
    auto store = std::make_unique<ProjectStore>();  // seeds the demo project
    store->openProject(demoPath());
    useCoarseGrid(*store);
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    QWidget window;
    ui::setUiScale(&window, 1.12 * 1.12);
    auto* view = new OptimizerView(*store, LanguageState::shared(), &window);
    window.resize(760, 900);  // the detail area of a 1380 px window beside the assistant panel
    view->resize(window.size());
    window.show();
    view->setupCard()->runButton()->click();
    ASSERT_TRUE(waitIdle(*store));
    ASSERT_NE(view->summaryCard(), nullptr) << store->statusMessage().toStdString();
    ASSERT_NE(view->endColumns(), nullptr);

    struct Case {
        const char* name;
        int widthPx;
        bool columnsSideBySide;
    };
    for (const Case c : {Case{"beside the assistant panel", 760, false}, Case{"a wide window", 1900, true}}) {
        SCOPED_TRACE(c.name);
        window.resize(c.widthPx, 900);
        view->resize(window.size());
        QTest::qWait(50);
        EXPECT_EQ(view->scrollArea()->horizontalScrollBar()->maximum(), 0) << "nothing hidden to the right";
        EXPECT_EQ(view->endColumns()->isSideBySide(), c.columnsSideBySide);
        // Stacked, the discharge column starts below the suction column and the page holds both.
        const QRect suction = view->suctionColumn()->geometry();
        const QRect discharge = view->dischargeColumn()->geometry();
        if (c.columnsSideBySide) {
            EXPECT_GT(discharge.left(), suction.right());
        } else {
            EXPECT_GT(discharge.top(), suction.bottom());
        }
        EXPECT_LE(view->endColumns()->mapTo(view->page(), discharge.bottomLeft()).y(), view->page()->height());
        const QRect viewport = view->scrollArea()->viewport()->rect();
        std::vector<QWidget*> controls{view->setupCard()->runButton(), view->setupCard()->runAllButton(),
                                       view->summaryCard()->applyButton(), view->summaryCard()->verdictLabel(),
                                       view->setupCard()->objectivePicker()};
        for (Range r : {Range::Lift, Range::Spring, Range::Mass, Range::Preload, Range::SlotWidth})
            controls.push_back(view->setupCard()->rangeTitle(r));
        for (QWidget* w : controls) {
            SCOPED_TRACE(w->property("text").toString().toStdString());
            EXPECT_GE(w->width(), w->sizeHint().width()) << "the whole text";
            const QRect onPage(w->mapTo(view->scrollArea()->viewport(), QPoint(0, 0)), w->size());
            EXPECT_GE(onPage.left(), viewport.left());
            EXPECT_LE(onPage.right(), viewport.right());
        }
        view->page()->resize(view->page()->width(), view->page()->sizeHint().height());
        EXPECT_TRUE(test::grabShowsSomething(*view->page(), QStringLiteral("optimizer-ru-zoom2-%1").arg(c.widthPx)));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

}  // namespace
}  // namespace hlm::app::optview
