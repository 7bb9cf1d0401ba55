// The Analysis screen on the demo project, the tabs of this screen on hostile
// results, and the low-ΔP card's expanded state.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

#include "app/analysis/frame/AnalysisTabs.h"
#include "app/editors/ValvePickerModel.h"
#include "app/analysis/frame/CardColumns.h"
#include "app/analysis/frame/AnalysisView.h"
#include "app/analysis/assessment/AssessmentTab.h"
#include "app/analysis/frame/HealthCard.h"
#include "app/analysis/performance/LowDPRingCard.h"
#include "app/analysis/frame/MetricGrid.h"
#include "app/analysis/performance/PVDiagramTab.h"
#include "app/analysis/performance/PerformanceTab.h"
#include "app/analysis/performance/PerformanceTable.h"
#include "app/analysis/dynamics/PulsationTab.h"
#include "app/analysis/dynamics/RemainingLifeTab.h"
#include "app/analysis/dynamics/RodLoadTab.h"
#include "app/store/LanguageState.h"
#include "core/model/ProjectFile.h"
#include "support/DocumentFiles.h"
#include "app/store/ProjectStore.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"
#include "support/CutTexts.h"
#include "support/Grab.h"
#include "support/MeasuredFonts.h"
#include "support/WholeLabels.h"
#include "support/Numbers.h"
#include "support/DemoFile.h"

namespace hlm::app::results {
namespace {

using hlm::test::kNaN;

using hlm::test::demoPath;

//! A store that seeded and opened the demo project and analysed its first stage; null on a time-out.
std::unique_ptr<ProjectStore> storeWithDemoStageOneAnalysed() {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    auto store = std::make_unique<ProjectStore>();
    store->openProject(demoPath());
    store->runAnalysisAndRecord(0);
    const bool done = QTest::qWaitFor([&] { return !store->isRunning() && store->analysisResult(); }, 60000);
    return done ? std::move(store) : nullptr;
}

//! Saves a grab into the build folder for looking at what was drawn; it must show something.
void saveGrab(QWidget& widget, const QString& name) {
    EXPECT_TRUE(test::grabShowsSomething(widget, QStringLiteral("analysis-") + name)) << name.toStdString();
}
void saveGrab(AnalysisView& view, const QString& name) { saveGrab(*view.page(), name); }

TEST(AnalysisView, DemoProjectStageOneFillsTheScreen) {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    ProjectStore store;  // the application's own engine
    store.openProject(demoPath());
    ASSERT_GT(store.allStageParams().size(), 1u);

    AnalysisView view(store, LanguageState::shared());
    view.resize(1100, 900);
    view.show();
    EXPECT_TRUE(view.showsEmptyState());
    EXPECT_EQ(view.selectedTab(), AnalysisTab::Performance);
    EXPECT_EQ(view.runButton()->text(), "Run All Stages");

    store.runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning() && store.analysisResult(); }, 60000));
    QTest::qWait(20);
    EXPECT_FALSE(view.showsEmptyState());
    EXPECT_EQ(view.title(), "Analysis v6 — Stage 1");
    ASSERT_NE(view.healthCard(), nullptr);
    EXPECT_EQ(view.healthCard()->model().totalText.toDouble(),
              std::round(store.analysisResult()->healthScore.total()));
    ASSERT_NE(view.metricGrid(), nullptr);
    EXPECT_EQ(view.metricGrid()->cards().size(), 12u);
    for (const ui::MetricCard* card : view.metricGrid()->cards()) EXPECT_FALSE(card->value().isEmpty());
    EXPECT_EQ(view.tabButtons().size(), 11u);
    EXPECT_EQ(view.stageButtons().size(), store.allStageParams().size());
    saveGrab(view, "demo-performance-en");

    view.selectTab(AnalysisTab::PvDiagram);
    auto* pv = qobject_cast<PVDiagramTab*>(view.currentTab());
    ASSERT_NE(pv, nullptr);
    EXPECT_FALSE(pv->model().headEndWork.empty());
    ASSERT_TRUE(pv->model().headEndChart.has_value());
    EXPECT_EQ(pv->model().headEndChart->series.size(), 2u);
    EXPECT_FALSE(pv->model().headEndChart->series[1].runs.empty());  // the reference cycle is drawn
    QTest::qWait(20);
    saveGrab(view, "demo-pv-en");

    view.tabButtons().back()->click();
    EXPECT_EQ(view.selectedTab(), AnalysisTab::Assessment);
    auto* api = qobject_cast<AssessmentTab*>(view.currentTab());
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->rows().size(), kAssessmentRowCount);
    QTest::qWait(20);
    saveGrab(view, "demo-api618-en");

    // The language switch relabels the screen in place and keeps the chosen tab.
    for (auto [language, name] : {std::pair{l10n::AppLanguage::Ru, "ru"}, std::pair{l10n::AppLanguage::De, "de"}}) {
        LanguageState::shared().setLanguage(language);
        QTest::qWait(20);
        EXPECT_EQ(view.selectedTab(), AnalysisTab::Assessment);
        view.selectTab(AnalysisTab::Performance);
        QTest::qWait(20);
        saveGrab(view, QStringLiteral("demo-performance-%1").arg(QString::fromLatin1(name)));
        view.selectTab(AnalysisTab::Assessment);
        QTest::qWait(20);
        saveGrab(view, QStringLiteral("demo-api618-%1").arg(QString::fromLatin1(name)));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    EXPECT_EQ(view.title(), "Analysis v6 — Stage 1");
}

TEST(AnalysisView, ZoomKeepsTheChosenTabAndTheScrolledToPart) {
    auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    QWidget window;
    window.resize(1100, 700);
    ui::setUiScale(&window, 1.0);
    auto* view = new AnalysisView(*store, LanguageState::shared(), &window);
    view->resize(1100, 700);
    window.show();
    view->selectTab(AnalysisTab::Plastinin);
    QTest::qWait(50);
    QScrollArea* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(400);
    const ResultTab* before = view->currentTab();

    // Two steps up, as Ctrl+= twice: 1.12² = 1.2544.
    ui::setUiScale(&window, 1.2544);
    view->applyScale(1.2544);
    QTest::qWait(50);
    EXPECT_EQ(view->selectedTab(), AnalysisTab::Plastinin);
    ASSERT_NE(view->currentTab(), nullptr);
    EXPECT_NE(view->currentTab(), before) << "the tab is made anew at the new scale";
    EXPECT_NEAR(scroll->verticalScrollBar()->value(), 502, 1);  // 400 × 1.2544
    saveGrab(*view->page(), "zoom-two-steps-valve-engineering");
}

TEST(AnalysisView, GermanTwoZoomStepsUpBesideTheAssistantPanelShowsEveryCardWholeAndNoTabWidensThePage) {
    auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    QWidget window;
    ui::setUiScale(&window, 1.2544);
    auto* view = new AnalysisView(*store, LanguageState::shared(), &window);
    window.resize(760, 900);  // the detail area of a 1380 px window beside the assistant panel
    view->resize(window.size());
    window.show();
    QTest::qWait(50);

    QScrollArea* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "nothing hidden to the right";
    // Every text of the health card and the metric grid is whole and has the height its lines need.
    for (const QWidget* part :
         {static_cast<const QWidget*>(view->healthCard()), static_cast<const QWidget*>(view->metricGrid())}) {
        ASSERT_NE(part, nullptr);
        QList<const QLabel*> wrapped;
        for (auto* text : part->findChildren<QLabel*>()) {
            SCOPED_TRACE(text->text().toStdString());
            if (text->wordWrap()) {
                wrapped << text;
            } else {
                EXPECT_GE(text->width(), text->sizeHint().width());
            }
        }
        EXPECT_TRUE(test::labelsWhole(wrapped));
        for (auto* text : part->findChildren<ui::ShrinkingLabel*>()) {
            SCOPED_TRACE(text->text().toStdString());
            EXPECT_TRUE(text->toolTip().isEmpty()) << "cut";
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        }
    }
    saveGrab(*view->page(), "de-zoom-two-steps-760");

    // No result tab widens the page either (rows of figures, side-by-side summaries, card rows),
    // and choosing one leaves every tab button where it was: a click lands where the user saw it.
    const auto tabPlaces = [&] {
        std::vector<QRect> places;
        for (const QPushButton* b : view->tabButtons()) places.push_back(b->geometry());
        return places;
    };
    const std::vector<QRect> firstPlaces = tabPlaces();
    for (AnalysisTab tab : kAllAnalysisTabs) {
        SCOPED_TRACE(static_cast<int>(tab));
        view->selectTab(tab);
        QTest::qWait(20);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(tabPlaces(), firstPlaces);
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

//! The labels of the Performance table broken inside a word, of letters ("предварител|ьная") or a
//! formula ("(P_contact·v_in|pact,"), each with the lines it is drawn in.
QStringList labelsBrokenInAWord(const PerformanceTableView& table) {
    QStringList broken;
    for (int row = 0; row < table.model().rowCount(); ++row) {
        const QStringList lines = table.delegate().cellLines(table.model().index(row, 0));
        // A line may end on a blank, a hyphen or a slash ("RPM/|60"), never between two letters or digits.
        const auto wordly = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i - 1].isEmpty() && !lines[i].isEmpty() && wordly(lines[i - 1].back()) && wordly(lines[i].front()))
                broken << lines.join(u'|');
        }
    }
    return broken;
}

// The 1024 × 768 screen in German and Russian at zoom 0 and two steps up, the Analysis screen as wide as
// beside the sidebar alone (820 px) and beside the assistant panel too (615 px), the low-ΔP card open: on every tab each
// caption breaks only between words, each figure keeps its unit on its line and its card's size, each
// one-line text and button has its width, and nothing lies beyond the right edge.
TEST(AnalysisView, InGermanAndRussianAtBothZoomsAndWidthsEveryTabShowsEveryTextWhole) {
    auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    for (auto [language, name] : {std::pair{l10n::AppLanguage::De, "de"}, std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        LanguageState::shared().setLanguage(language);
        for (double scale : {1.0, 1.2544}) {
            for (int width : {820, 615}) {
                QWidget window;
                ui::setUiScale(&window, scale);
                auto* view = new AnalysisView(*store, LanguageState::shared(), &window);
                window.resize(width, 700);
                view->resize(window.size());
                window.show();
                QScrollArea* scroll = view->findChild<QScrollArea*>();
                ASSERT_NE(scroll, nullptr);
                // The low-ΔP card opened, its wrapped lines at the card's width.
                auto* lowDP = view->page()->findChild<LowDPRingCard*>();
                ASSERT_NE(lowDP, nullptr);
                lowDP->setExpanded(true);
                for (AnalysisTab tab : kAllAnalysisTabs) {
                    const QString where = QStringLiteral("%1-%2-%3-%4")
                                              .arg(QLatin1String(name))
                                              .arg(scale)
                                              .arg(width)
                                              .arg(QLatin1String(rawValue(tab).data(), rawValue(tab).size()));
                    SCOPED_TRACE(where.toStdString());
                    view->selectTab(tab);
                    QTest::qWait(50);  // the tab's content is built
                    // Wrapped texts settle their height over a few passes of the event loop.
                    (void)QTest::qWaitFor([&] { return test::cutTexts(*view->page()).isEmpty(); }, 2000);
                    EXPECT_EQ(test::cutTexts(*view->page()).join(u'\n').toStdString(), "");
                    EXPECT_EQ(test::withheldReasonsNotAtCaptionSize(*view->page()).join(u'\n').toStdString(), "");
                    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "nothing hidden to the right";
                    // The table keeps its labels' words whole, whether it fits its width or scrolls sideways.
                    if (const auto* performance = qobject_cast<PerformanceTab*>(view->currentTab())) {
                        EXPECT_EQ(labelsBrokenInAWord(*performance->table()).join(u'\n').toStdString(), "");
                    }
                    if (width == 615 && scale > 1.0) saveGrab(*view->page(), QStringLiteral("whole-") + where);
                }
            }
        }
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(CardColumns, TakeAFurtherRowRatherThanNarrowACardBelowItsWholeWidth) {
    struct Case {
        int count, most, cardWidth, room;
        int expected;
    };
    const Case cases[] = {
        {4, 4, 100, 430, 4},  // 4 × 100 + 3 × 10 = 430: just room
        {4, 4, 100, 429, 2},  // one short: two rows of two, not three and one
        {6, 6, 100, 460, 3},  // room for four: three and three
        {5, 5, 100, 340, 3},  // room for three: three and two
        {3, 4, 100, 1000, 3}, // never more columns than cards
        {4, 4, 300, 100, 1},  // no room for even one: one column
        {0, 4, 100, 430, 1},  // nothing to place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cards in " << c.room << " px");
        EXPECT_EQ(cardColumns(c.count, c.most, c.cardWidth, c.room, 10), c.expected);
    }
    // The room for a number of columns is just that: a pixel less takes a further row.
    EXPECT_EQ(cardColumnsWidth(4, 100, 10), 430);
    EXPECT_EQ(cardColumns(4, 4, 100, cardColumnsWidth(4, 100, 10), 10), 4);
    EXPECT_EQ(cardColumns(4, 4, 100, cardColumnsWidth(4, 100, 10) - 1, 10), 2);
    EXPECT_EQ(cardColumnsWidth(0, 100, 10), 0);
}

// Russian over the other valve families, whose tabs hold other sections and, where a family has no
// such figure, a reason in its place: at zoom 0 and two steps up beside the assistant panel no tab
// widens the page (a reason in a figure's place wraps) and every text stands whole.
TEST(AnalysisView, InRussianOverEveryOtherValveFamilyNoTabWidensThePageOrCutsAText) {
    const test::MeasuredFontsTrace fonts;
    auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    for (model::ValveType type : {model::ValveType::Plate, model::ValveType::Poppet, model::ValveType::Reed,
                                  model::ValveType::Feather, model::ValveType::MushroomDisc}) {
        model::CompressorParams stage = store->allStageParams()[0];
        editors::chooseValveType(stage, type);
        store->setStageParams(0, stage);
        store->runAnalysisAndRecord(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isRunning() && store->analysisResult(); }, 60000));
        for (double scale : {1.0, 1.2544}) {
            QWidget window;
            ui::setUiScale(&window, scale);
            auto* view = new AnalysisView(*store, LanguageState::shared(), &window);
            window.resize(615, 700);
            view->resize(window.size());
            window.show();
            QScrollArea* scroll = view->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            for (AnalysisTab tab : kAllAnalysisTabs) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " at " << scale << ", "
                                                << rawValue(tab));
                view->selectTab(tab);
                QTest::qWait(50);  // the tab's content is built
                (void)QTest::qWaitFor([&] { return test::cutTexts(*view->page()).isEmpty(); }, 2000);
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "nothing hidden to the right";
                EXPECT_EQ(test::cutTexts(*view->page()).join(u'\n').toStdString(), "");
                EXPECT_EQ(test::withheldReasonsNotAtCaptionSize(*view->page()).join(u'\n').toStdString(), "");
            }
        }
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// A file whose run holds a 100,000-character reason for a withheld figure, one
// unbroken run: the reason is cut at read, and the history row wraps it as every
// reason wraps, so the page neither widens nor scrolls sideways.
TEST(AnalysisView, AVeryLongWithheldReasonInAFileWidensNoPage) {
    auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    model::HLMProject crafted = store->currentProject();
    ASSERT_FALSE(crafted.runHistory.empty());
    crafted.runHistory.back().bounceRiskWithheld = std::string(100'000, 'x');
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("long-reason.hmp"));
    test::writeDocument(crafted, file);
    store->openProject(file);
    ASSERT_EQ(store->currentProject().runHistory.back().bounceRiskWithheld.size(), model::kMaxWithheldReasonChars);
    store->runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isRunning() && store->analysisResult(); }, 60000));

    QWidget window;
    auto* view = new AnalysisView(*store, LanguageState::shared(), &window);
    window.resize(760, 900);
    view->resize(window.size());
    window.show();
    view->selectTab(AnalysisTab::Rul);
    QTest::qWait(50);
    auto* rul = qobject_cast<RemainingLifeTab*>(view->currentTab());
    ASSERT_NE(rul, nullptr);
    ASSERT_TRUE(rul->model().hasEstimate);
    ASSERT_GE(rul->model().rows.size(), 2u);
    EXPECT_TRUE(rul->model().rows[1].risks.contains(QStringLiteral("xxxxx")));
    QScrollArea* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "nothing hidden to the right";
    saveGrab(*view->page(), "long-withheld-reason-760");
}

TEST(ZoomScroll, PositionFollowsTheScale) {
    struct Case {
        int position;
        double from, to;
        int expected;
    };
    const Case cases[] = {{400, 1.0, 1.2544, 502}, {502, 1.2544, 1.0, 400}, {0, 1.0, 2.0, 0},
                          {300, 0.0, 1.2, 300},     {-5, 1.0, 1.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(ui::scrollPositionAtScale(c.position, c.from, c.to), c.expected);
    }
}

// The drill: the bore changed from 420 to 300 mm after the run. The screen says
// so, and the P-V tab draws its reference cycle from the bore the result used.
TEST(AnalysisView, ChangedBoreMarksTheResultAndTabsKeepItsInputs) {
    const auto store = storeWithDemoStageOneAnalysed();
    ASSERT_NE(store, nullptr);
    AnalysisView view(*store, LanguageState::shared());
    view.resize(1100, 900);
    view.show();
    view.selectTab(AnalysisTab::PvDiagram);
    QTest::qWait(20);
    auto notes = [&] { return view.page()->findChildren<QLabel*>(QStringLiteral("resultNote")); };
    EXPECT_TRUE(notes().isEmpty());
    const auto* before = qobject_cast<PVDiagramTab*>(view.currentTab());
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->model().headEndChart.has_value());
    const auto reference = before->model().headEndChart->series[1].runs;

    model::CompressorParams stage = store->currentProject().params;
    ASSERT_DOUBLE_EQ(stage.boreDiameter, 0.42);
    stage.boreDiameter = 0.3;
    store->setStageParams(0, stage);
    QTest::qWait(20);
    ASSERT_EQ(notes().size(), 1);
    EXPECT_EQ(notes()[0]->text(), "Inputs changed since this run — run again");
    const auto* after = qobject_cast<PVDiagramTab*>(view.currentTab());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->model().headEndChart->series[1].runs, reference);
    saveGrab(view, "demo-pv-bore-changed-en");
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    QTest::qWait(20);
    ASSERT_EQ(notes().size(), 1);
    EXPECT_EQ(notes()[0]->text(), "Eingaben seit diesem Lauf geändert — erneut berechnen");
    saveGrab(view, "demo-pv-bore-changed-de");
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(AnalysisView, DemoProjectDrawsTheDynamicsResultTabs) {
    const std::unique_ptr<ProjectStore> demo = storeWithDemoStageOneAnalysed();
    ASSERT_TRUE(demo);
    ProjectStore& store = *demo;
    AnalysisView view(store, LanguageState::shared());
    view.resize(1100, 900);
    view.show();
    const std::pair<AnalysisTab, const char*> tabs[] = {
        {AnalysisTab::FourDOF, "fourdof"}, {AnalysisTab::Pulsation, "pulsation"},
        {AnalysisTab::HeatTransfer, "heat"}, {AnalysisTab::RodLoad, "rodload"},
        {AnalysisTab::CvBand, "cvband"},    {AnalysisTab::Rul, "rul"}};
    for (const auto& [tab, name] : tabs) {
        view.selectTab(tab);
        QTest::qWait(20);
        saveGrab(view, QStringLiteral("demo-%1-en").arg(QString::fromLatin1(name)));
    }
    view.selectTab(AnalysisTab::RodLoad);
    auto* rod = qobject_cast<RodLoadTab*>(view.currentTab());
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->model().stage.totalChart.series[0].runs[0].size(), 46u);  // the engine's 361 points, thinned
    view.selectTab(AnalysisTab::Pulsation);
    auto* pulsation = qobject_cast<PulsationTab*>(view.currentTab());
    ASSERT_NE(pulsation, nullptr);
    EXPECT_FALSE(pulsation->model().charts[0].series[0].runs.empty());
    EXPECT_FALSE(pulsation->model().charts[1].series[0].runs.empty());

    // The remaining-life tab follows the store: a second recorded run updates its counts.
    view.selectTab(AnalysisTab::Rul);
    auto* rul = qobject_cast<RemainingLifeTab*>(view.currentTab());
    ASSERT_NE(rul, nullptr);
    const auto before = store.currentProject().runHistory.size();
    store.runAnalysisAndRecord(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 60000));
    QTest::qWait(20);
    rul = qobject_cast<RemainingLifeTab*>(view.currentTab());
    ASSERT_NE(rul, nullptr);
    ASSERT_EQ(store.currentProject().runHistory.size(), before + 1);
    EXPECT_EQ(rul->model().hasEstimate, store.rulEstimate().has_value());
    if (rul->model().hasEstimate) {
        EXPECT_TRUE(rul->model().historyCaption.contains(QString::number(before + 1)));
    }
    saveGrab(view, QStringLiteral("demo-rul-after-en"));
}

TEST(AnalysisView, StageButtonAnalysesTheChosenStageOnce) {
    const std::unique_ptr<ProjectStore> demo = storeWithDemoStageOneAnalysed();
    ASSERT_TRUE(demo);
    ProjectStore& store = *demo;
    AnalysisView view(store, LanguageState::shared());
    view.selectTab(AnalysisTab::Assessment);
    ASSERT_GE(view.stageButtons().size(), 2u);

    view.stageButtons()[1]->click();
    EXPECT_EQ(store.selectedStageIndex(), 1);
    EXPECT_TRUE(store.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 60000));
    EXPECT_EQ(store.analysisStageIndex(), 1);
    EXPECT_EQ(view.title(), "Analysis v6 — Stage 2");
    EXPECT_EQ(view.selectedTab(), AnalysisTab::Assessment);  // a stage switch keeps the tab
    EXPECT_EQ(store.currentProject().runHistory.size(), 2u);

    // Pressing the chosen stage again writes the same index and starts nothing.
    view.stageButtons()[1]->click();
    EXPECT_FALSE(store.isRunning());
}

// A stage chosen in another screen before this one was opened: the screen never shows stage 1's result
// under stage 2's title without saying so, and runs the chosen stage as a choice made here would.
TEST(AnalysisView, StageChosenBeforeTheScreenOpenedIsRunAndTheOtherStagesResultIsNamed) {
    const std::unique_ptr<ProjectStore> demo = storeWithDemoStageOneAnalysed();
    ASSERT_TRUE(demo);
    ProjectStore& store = *demo;
    store.setSelectedStageIndex(1);
    ASSERT_EQ(store.analysisStageIndex(), 0);

    AnalysisView view(store, LanguageState::shared());
    EXPECT_TRUE(store.isRunning());
    const auto notes = [&] {
        QStringList texts;
        for (const QLabel* note : view.page()->findChildren<QLabel*>(QStringLiteral("resultNote")))
            texts << note->text();
        return texts;
    };
    EXPECT_EQ(view.title(), "Analysis v6 — Stage 2");
    EXPECT_TRUE(notes().contains("Shown: the result of Stage 1 — the selected stage has no result yet — run it"))
        << notes().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }, 60000));
    QTest::qWait(20);
    EXPECT_EQ(store.analysisStageIndex(), 1);
    EXPECT_TRUE(notes().isEmpty()) << notes().join(u'|').toStdString();
}

//! A result with nothing sensible in it: NaN numbers, empty and unequal lists.
analysis::AnalysisResult hostileResult() {
    analysis::AnalysisResult r;
    r.eosSuc.kReal = kNaN;
    r.eosSuc.Z = kNaN;
    r.tDisCorrected = kNaN;
    r.indicatorDiagrams.wIndicatedKJ = kNaN;
    r.indicatorDiagrams.wIndicatedKJCE = 1.0;
    r.indicatorDiagrams.wIsentropicKJCE = kNaN;
    r.indicatorDiagrams.indicatedEfficiency = kNaN;
    r.indicatorDiagrams.pvPointsHE = {{kNaN, 1.0}, {1.0, kNaN}, {std::numeric_limits<double>::infinity(), 2.0}};
    r.indicatorDiagrams.pvPointsCE = {{0.1, 2.0}};
    r.flowResult.residuals = {kNaN};
    r.flowResult.plastininF = kNaN;
    r.flowResult.frenkelMSuc = 0.3;
    r.flowResult.frenkelMLimit = kNaN;
    r.healthScore = {kNaN, -5, 0, 30, kNaN, 1, kNaN};
    r.fourDOFResult.flutterRiskIndex = kNaN;
    r.eulerResult.pulsationFactor = std::numeric_limits<double>::infinity();
    r.eulerResult.timeSeriesP = {1.0, kNaN, 1.2};
    r.eulerResult.harmonicRisks = {{-1, kNaN, ""}};
    r.pulsationSeverity.deltaPPulsePa = 1.0;
    r.pulsationSeverity.aPipeM2 = 0.01;
    r.pulsationSeverity.api618Margin = kNaN;
    r.heatTransfer.hCoeff = kNaN;
    r.rodLoad.points.resize(2);
    r.rodLoad.points[1].fTotal = kNaN;
    r.rodLoad.hasReversal = true;
    r.rodLoad.reversalAngle = kNaN;
    r.jointRodLoad = analysis::RodLoadResult{};
    r.rodReversal.reversalAngleDeg = kNaN;
    r.cvBand.uncertaintyPercent = kNaN;
    r.fourDOFResult.modes = {{2, kNaN, "", "", true, kNaN}};
    r.modalResult.fSpring = 1.0;
    r.modalResult.fExc = 1.0;
    r.modalResult.fBend2 = kNaN;
    r.modalResult.harmonics = {{1, 1, kNaN, true, true}};
    r.acousticResult.fQuarterWaveSuc = 1.0;
    r.acousticResult.fHelmholtzDis = kNaN;
    r.acousticResult.harmonics = {{1, 1, kNaN, true, false, false, true}};
    r.flutterStability.fNaturalHz = 1.0;
    r.flutterStability.reducedVelSuc = kNaN;
    r.gasLoading.fNatVacHz = 1.0;
    r.gasLoading.kGasNm = std::numeric_limits<double>::infinity();
    r.flutterFreqRatio.fExcHz = 1.0;
    r.flutterFreqRatio.fNatGasHz = 1.0;
    r.flutterFreqRatio.riskLevel = -7;
    r.helmholtzReson.fHelmholtzHz = 1.0;
    r.helmholtzReson.vCavityM3 = kNaN;
    r.ringPlateFreq.fNaturalHz = 1.0;
    r.ringPlateFreq.riskLevel = 99;
    r.poppetSeatContact = analysis::PoppetSeatContactResult{};
    r.poppetFIV = analysis::PoppetFIVResult{};
    r.poppetGuideWear = analysis::PoppetGuideWearResult{};
    return r;
}

TEST(ResultTabs, HostileResultBuildsEveryTabWithoutCrash) {
    model::CompressorParams stage;
    stage.boreDiameter = 0.2;
    stage.stroke = 0.1;
    stage.heClearance = kNaN;
    stage.ceClearance = 0.1;
    stage.pSucGauge = kNaN;
    stage.pDisGauge = 2.0;
    stage.ringOuterDiametersM = {0.05, 0.07, 0.09};  // unequal to the inner list
    stage.ringInnerDiametersM = {0.04};
    TabInputs inputs;
    inputs.stage = stage;
    inputs.rulEstimate = analysis::RULEstimate{};
    inputs.rulEstimate->bounceRUL = kNaN;
    inputs.runHistory.resize(7);
    inputs.runHistory[6].date.secondsSince2001 = kNaN;
    inputs.runHistory[5].stageIndex = std::numeric_limits<std::int64_t>::max();
    const analysis::AnalysisResult r = hostileResult();
    QWidget host;
    for (const ResultTabEntry& entry : resultTabs()) {
        SCOPED_TRACE(rawValue(entry.key));
        ResultTab* tab = createResultTab(entry, r, inputs, &host);
        ASSERT_NE(tab, nullptr);
        tab->refresh(r, inputs);
        tab->refresh(analysis::AnalysisResult{}, TabInputs{});
        TabInputs poppet = inputs;
        poppet.stage.valveType = model::ValveType::MushroomDisc;
        tab->refresh(r, poppet);
    }
    AssessmentTab api;
    api.refresh(r, inputs);
    for (const AssessmentRow& row : api.rows()) {
        if (row.value == QStringLiteral("—")) {
            EXPECT_NE(row.verdict, RowVerdict::Pass) << row.label.toStdString();
        }
    }
    MetricGrid grid(r, inputs.stage, kNaN);
    EXPECT_EQ(grid.cards().size(), 12u);
    HealthCard card(r, inputs.stage);
    EXPECT_TRUE(card.model().gradeText.isEmpty()) << "no grade beside a total that is not there";
}

TEST(LowDPRingCard, KeepsItsExpandedStateForANewVerdict) {
    analysis::LowDPRingDiagnostic d;
    d.isRingValve = true;
    d.deltaP = 0.42;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Caution;
    d.springWindow.severity = analysis::LowDPRingDiagnostic::Severity::Caution;
    d.recommendation = "Raise the pressure difference.";
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* card = new LowDPRingCard(&host);
    layout->addWidget(card);
    layout->addStretch(1);
    card->setDiagnostic(d);
    EXPECT_FALSE(card->isHidden());
    EXPECT_FALSE(card->isExpanded());
    auto* toggle = card->findChild<QPushButton*>();
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_TRUE(card->isExpanded());

    d.deltaP = 0.30;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Critical;
    d.openingForce = {"Opening force", "F_gas / (m·g) = ΔP·A_seal / (m·g)", "F/mg = 3.1\n(innermost ring)",
                      "F/mg ≥ 5", analysis::LowDPRingDiagnostic::Severity::Critical,
                      "The innermost ring may not lift at this pressure difference."};
    card->setDiagnostic(d);
    EXPECT_TRUE(card->isExpanded());
    host.resize(700, 600);
    host.show();
    QTest::qWait(20);
    saveGrab(host, "lowdp-card");

    d.isRingValve = false;
    card->setDiagnostic(d);
    EXPECT_TRUE(card->isHidden());
}

}  // namespace
}  // namespace hlm::app::results
