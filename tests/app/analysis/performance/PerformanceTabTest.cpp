// The Performance tab on the demo project's first stage (grabs saved into the
// build folder for looking at, in three languages), and the results table's
// width, sideways scrolling and row handling.
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "app/analysis/performance/LowDPRingCard.h"
#include "app/analysis/performance/PerformanceTab.h"
#include "app/analysis/performance/PerformanceTable.h"
#include "app/ui/TableEdgesInSight.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/UiScale.h"
#include "support/Fixtures.h"
#include "support/Grab.h"

namespace hlm::app::results {
namespace {

// Deletes the settings key before the store is constructed, so the constructor starts without a
// value left by an earlier run. Returns null when the analysis gives no result within 60 seconds,
// so the caller has to check the pointer before using it.
std::unique_ptr<ProjectStore> demoStoreWithStageOneAnalysed() {
    QSettings().remove(ProjectStore::kSeededDemoKey);
    auto store = std::make_unique<ProjectStore>();
    store->openProject(QDir(ProjectStore::demoFolderPath()).filePath("Demo_A_CO2_5stage_MultiRingRD.hmp"));
    store->runAnalysisAndRecord(0);
    // Both conditions are needed, since a store that is not running may also be one without a
    // result. qWaitFor keeps processing events while it waits, so queued work can still reach the
    // store.
    const bool done = QTest::qWaitFor([&] { return !store->isRunning() && store->analysisResult(); }, 60000);
    return done ? std::move(store) : nullptr;
}

//! The last table line lies inside the view, above any scroll bar.
void expectLastLineVisible(const PerformanceTableView& view) {
    const QTableView* table = view.table();
    // The row position is the row's top edge in viewport coordinates, so the row's own height is
    // added to reach its bottom edge.
    const int lastBottom = table->rowViewportPosition(table->model()->rowCount() - 1) +
                           table->rowHeight(table->model()->rowCount() - 1);
    // The line and the scroll bar belong to different widgets; both are mapped into the view so
    // that their y values can be compared.
    const QPoint bottomInView = table->viewport()->mapTo(&view, QPoint(0, lastBottom));
    const auto* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Only a visible bar takes room from the lines. Without one, the limit is the view's bottom
    // edge.
    const int barTop = scroll->horizontalScrollBar()->isVisible()
                           ? scroll->horizontalScrollBar()->mapTo(&view, QPoint(0, 0)).y()
                           : view.height();
    EXPECT_LE(bottomInView.y(), barTop);
}

TEST(PerformanceTab, DemoStageOneShowsAllRowsInThreeLanguages) {
    const std::unique_ptr<ProjectStore> store = demoStoreWithStageOneAnalysed();
    ASSERT_TRUE(store);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* tab = new PerformanceTab(&host);
    layout->addWidget(tab);
    // The stretch absorbs spare height, so the tab is not pulled taller than it asks to be.
    layout->addStretch(1);
    host.resize(1000, 200);
    host.show();
    for (auto [language, name] : {std::pair{l10n::AppLanguage::En, "en"}, std::pair{l10n::AppLanguage::De, "de"},
                                  std::pair{l10n::AppLanguage::Ru, "ru"}}) {
        // The language is shared state that outlives this test, which is why English is set again
        // after the loop.
        LanguageState::shared().setLanguage(language);
        tab->refresh(*store->analysisResult(), tabInputs(*store));
        // The height is taken anew after each refresh, because the filled table and the texts of
        // the language decide how much the host needs.
        host.resize(1000, host.sizeHint().height());
        QTest::qWait(20);
        ASSERT_NE(tab->table(), nullptr);
        EXPECT_EQ(tab->table()->model().rowCount(), static_cast<int>(kPerformanceRowCount));
        expectLastLineVisible(*tab->table());
        EXPECT_TRUE(test::grabShowsSomething(host, QStringLiteral("performance-tab-%1").arg(QLatin1String(name))));
    }
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST(PerformanceTab, RingValvesAloneBeginWithTheLowDPCard) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* tab = new PerformanceTab(&host);
    layout->addWidget(tab);
    host.resize(900, 400);
    // The host must be shown before the loop: isVisible() is false for a child of a hidden window,
    // whatever the tab has decided about the card.
    host.show();
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        TabInputs inputs;
        inputs.stage = stage.params;
        // The result is default-constructed, so the valve type in the inputs alone decides whether
        // the card shows. The charts must still be described: four loss layers and at least one Cv
        // curve.
        tab->refresh(analysis::AnalysisResult{}, inputs);
        const bool ring = stage.params.valveType == model::ValveType::FlatRing ||
                          stage.params.valveType == model::ValveType::RingSegment;
        EXPECT_EQ(tab->lowDPCard()->isVisible(), ring);
        EXPECT_EQ(tab->valveLossChart()->description().barLayers.size(), 4u);
        EXPECT_FALSE(tab->cvEffChart()->description().series.empty());
    }
}

TEST(PerformanceTable, ScrollsSidewaysWhenNarrowerThanTheTable) {
    QWidget host;
    ui::setUiScale(&host, 1.12);
    auto* layout = new QVBoxLayout(&host);
    auto* view = new PerformanceTableView(&host);
    layout->addWidget(view);
    // 784 is 700 × 1.12: the table's width follows the scale set on the host before the view was
    // created.
    EXPECT_EQ(view->tableWidth(), 784);
    EXPECT_EQ(view->table()->width(), 784);
    view->setRows(std::vector<VDARow>(kPerformanceRowCount, VDARow{"Label", "1", "—", "2", "—", "3", "kW"}));

    host.resize(500, 400);  // under the narrowest columns, 480 × 1.12 = 538 px
    host.show();
    QTest::qWait(20);
    const auto* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    expectLastLineVisible(*view);
    EXPECT_TRUE(test::grabShowsSomething(host, QStringLiteral("performance-table-narrow")));

    // 1000 px is more than the 784 px table, so the bar must go, and the last line is then
    // measured against the view's bottom edge.
    host.resize(1000, 400);
    QTest::qWait(20);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    expectLastLineVisible(*view);
}

// Where the table stands in a view 600 px high: its heading 50 px, its bar 12 px (0: it fits its width), 2000 px in all.
TEST(EdgesInSight, HeadingAndBarStandInOnlyWhileTheLinesAreInViewAndTheirOwnAreNot) {
    // tableTop is measured from the view's top edge and is negative once the table is scrolled up.
    // The expected pair is the heading first, then the bar.
    struct Case {
        const char* where;
        int tableTop, barHeight;
        ui::EdgesInSight expected;
        ui::HeadingStandsIn when = ui::HeadingStandsIn::WhileSideways;
    };
    constexpr auto always = ui::HeadingStandsIn::Always;
    // Example: at -700 the table spans -700 to 1300, so its heading and its bar both lie outside 0
    // to 600. At -1500 it ends at 500, so its own bar is in view. At 560 the heading reaches 610,
    // so no line is in view yet and nothing stands in.
    const Case cases[] = {
        {"heading and bar both in view (no copy needed)", 0, 12, {false, true}},
        {"scrolled into the middle", -700, 12, {true, true}},
        {"own bar in view at the end", -1500, 12, {true, false}},
        {"heading just above the top", -1, 12, {true, true}},
        {"only the heading in view, at the bottom", 560, 12, {false, false}},
        {"table wholly below the view", 700, 12, {false, false}},
        {"table wholly above the view", -2100, 12, {false, false}},
        {"table that fits its width: nothing stands in", -700, 0, {false, false}},
        {"fits its width, heading always named: the heading stands in", -700, 0, {true, false}, always},
        {"heading always named, its own in view", 0, 0, {false, false}, always},
        {"heading always named, only the heading in view", 560, 0, {false, false}, always},
        {"heading always named, scrolled sideways", -700, 12, {true, true}, always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ui::edgesInSight(c.tableTop, 2000, 50, c.barHeight, 600, c.when), c.expected);
    }
}

// A long table wider than its view inside a page that scrolls: scrolled to its middle, its heading
// stands at the page's top and a second bar at the page's bottom moves the table sideways.
TEST(PerformanceTable, ScrolledSidewaysKeepsItsHeadingAndItsBarInSightOfThePage) {
    QScrollArea page;
    // The content takes the page's width, so a table that is too wide has to scroll inside its own
    // view instead of moving the whole page.
    page.setWidgetResizable(true);
    auto* content = new QWidget;
    // At this scale the narrowest columns need 480 × 1.2544 = 602 px, more than the 560 px page,
    // which forces sideways scrolling.
    ui::setUiScale(content, 1.2544);
    auto* layout = new QVBoxLayout(content);
    auto* view = new PerformanceTableView(content);
    layout->addWidget(view);
    page.setWidget(content);
    view->setRows(std::vector<VDARow>(kPerformanceRowCount, VDARow{"Label", "1", "—", "2", "—", "3", "kW"}));
    page.resize(560, 600);
    page.show();
    QTest::qWait(50);
    const auto* own = view->findChild<QScrollArea*>()->horizontalScrollBar();
    ASSERT_GT(own->maximum(), 0) << "the table scrolls sideways";
    // With more than three pages of height, halfway down leaves over one and a half pages above
    // and below, so neither the table's own heading nor its own bar can be in view there.
    ASSERT_GT(view->height(), 3 * page.viewport()->height()) << "a table many screens long";
    const ui::TableEdgesInSight* edges = view->edgesInSight();
    ASSERT_NE(edges->heading(), nullptr);
    ASSERT_NE(edges->bar(), nullptr);
    EXPECT_FALSE(edges->heading()->isVisible()) << "its own heading is in view";
    EXPECT_TRUE(edges->bar()->isVisible()) << "its own bar is screens below";

    page.verticalScrollBar()->setValue(view->height() / 2);
    QTest::qWait(20);
    ASSERT_TRUE(edges->heading()->isVisible());
    EXPECT_EQ(edges->heading()->geometry().top(), 0);
    EXPECT_EQ(edges->heading()->parentWidget(), page.viewport());
    ASSERT_TRUE(edges->bar()->isVisible());
    // QRect::bottom() is top + height - 1, so a bar flush with the viewport's lower edge ends at
    // height - 1.
    EXPECT_EQ(edges->bar()->geometry().bottom(), page.viewport()->height() - 1);
    // The accessor hands out a const pointer; the cast lets the test move the second bar as a user
    // would and see the table's own bar follow.
    const_cast<QScrollBar*>(edges->bar())->setValue(own->maximum());
    EXPECT_EQ(own->value(), own->maximum()) << "the second bar moves the table";
    EXPECT_TRUE(test::grabShowsSomething(page, QStringLiteral("performance-table-heading-in-sight")));

    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    QTest::qWait(20);
    EXPECT_FALSE(edges->bar()->isVisible()) << "its own bar is in view";

    page.resize(1400, 600);  // wide enough for every column
    QTest::qWait(50);
    // The position is set again because the resize changes the layout and with it the scroll
    // range.
    page.verticalScrollBar()->setValue(view->height() / 2);
    QTest::qWait(20);
    // Fitting its width, the table keeps its heading over deep lines as where it scrolls; no bar.
    EXPECT_EQ(own->maximum(), 0);
    EXPECT_TRUE(edges->heading()->isVisible());
    EXPECT_FALSE(edges->bar()->isVisible());
}

TEST(PerformanceTable, UnchangedRowsKeepTheModel) {
    PerformanceTableView view;
    const std::vector<VDARow> rows(3, VDARow{"a", "1", "2", "3", "4", "5", "u"});
    // The spy counts model resets: the first setRows gives one, the same rows again give none, and
    // one changed cell gives the second.
    QSignalSpy resets(&view.model(), &QAbstractItemModel::modelReset);
    view.setRows(rows);
    view.setRows(rows);
    EXPECT_EQ(resets.count(), 1);
    std::vector<VDARow> changed = rows;
    // stage is the sixth field, so the new text is read back at column 5 of row 1.
    changed[1].stage = "6";
    view.setRows(changed);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(view.model().data(view.model().index(1, 5)).toString(), "6");
    // Three rows have indexes 0 to 2, so row 3 is just past the end, as kPerformanceColumnCount is
    // for columns. Both must yield an invalid QVariant.
    EXPECT_FALSE(view.model().data(view.model().index(3, 0)).isValid());
    EXPECT_FALSE(view.model().data(view.model().index(0, kPerformanceColumnCount)).isValid());
}

}  // namespace
}  // namespace hlm::app::results
