// Screens in the window a user has at 1380 × 900 with the assistant panel open,
// two zoom steps up, in English, German and Russian, and on a small 1024 × 768
// laptop screen at the default zoom and two steps up: nothing wider than the screen's page is
// cut or pushes the page sideways; a table wider than its
// place keeps its first column in view; a chart built with the screen shows
// its ticks, axis title and legend whole. Grabs go into the build folder.
#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QFontMetrics>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QDir>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtMath>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "app/analysis/frame/AnalysisView.h"
#include "app/analysis/performance/PerformanceTab.h"
#include "app/analysis/performance/PerformanceTable.h"
#include "app/charts/ChartRenderer.h"
#include "app/editors/CommitLineEdit.h"
#include "app/editors/CutFieldCover.h"
#include "app/editors/GasPropertiesView.h"
#include "app/editors/ParametersView.h"
#include "app/editors/StageGrid.h"
#include "app/editors/ValvePickerModel.h"
#include "app/optimizer/MultiStageView.h"
#include "app/optimizer/OptimizerResultSections.h"
#include "app/optimizer/OptimizerView.h"
#include "app/optimizer/OptimizerWidgets.h"
#include "app/reference/ComparisonView.h"
#include "app/report/ReportView.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ShellFixture.h"
#include "app/shell/Zoom.h"
#include "app/ui/Fonts.h"
#include "app/ui/PinnedColumn.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"
#include "app/ui/SidewaysScroll.h"
#include "app/ui/TableEdgesInSight.h"
#include "support/Grab.h"
#include "support/MeasuredFonts.h"
#include "support/WholeLabels.h"

namespace hlm::app::shell {
namespace {

constexpr int kTwoStepsUp = 7;  // 1.12² = 125 %

const std::pair<l10n::AppLanguage, const char*> kLanguages[] = {
    {l10n::AppLanguage::En, "en"}, {l10n::AppLanguage::De, "de"}, {l10n::AppLanguage::Ru, "ru"}};

const char* languageName(l10n::AppLanguage language) {
    for (const auto& [each, name] : kLanguages) {
        if (each == language) return name;
    }
    return "?";
}

class ScreenWidthTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QSettings().remove(ProjectStore::kSeededDemoKey);
        m_store = std::make_unique<ProjectStore>();  // the application's own engine
        m_store->openProject(QDir(ProjectStore::demoFolderPath()).filePath("Demo_A_CO2_5stage_MultiRingRD.hmp"));
        m_zoom = std::make_unique<ZoomSetting>();
        m_zoom->setIndex(kTwoStepsUp);
        m_updates = std::make_unique<UpdateController>(std::make_unique<test::FlagBackend>());
    }

    //! The window at 1380 × 900 showing `tab`, the assistant panel (a stand-in of its fixed width) open.
    std::unique_ptr<MainWindow> windowShowing(AppTab tab) {
        ScreenRegistry screens;
        screens.add(AppTab::Analysis, [](const ScreenContext& c, QWidget* parent) {
            return new results::AnalysisView(c.store, c.language, parent);
        });
        screens.add(AppTab::Parameters, [](const ScreenContext& c, QWidget* parent) {
            return new editors::ParametersView(c.store, c.language, parent);
        });
        screens.add(AppTab::MultiStage, [](const ScreenContext& c, QWidget* parent) {
            return new multistage::MultiStageView(c.store, c.language, parent);
        });
        screens.add(AppTab::Gas, [](const ScreenContext& c, QWidget* parent) {
            return new editors::GasPropertiesView(c.store, c.language, parent);
        });
        screens.add(AppTab::Optimizer, [](const ScreenContext& c, QWidget* parent) {
            return new optview::OptimizerView(c.store, c.language, parent);
        });
        screens.add(AppTab::Comparison, [](const ScreenContext& c, QWidget* parent) {
            return new reference::ComparisonView(c.store, c.language, parent);
        });
        screens.add(AppTab::Report, [](const ScreenContext& c, QWidget* parent) {
            return new report::ReportView(c.store, c.language, parent);
        });
        screens.setAssistantPanel([](const ScreenContext&, QWidget* parent) { return new QWidget(parent); });
        auto window = std::make_unique<MainWindow>(*m_store, LanguageState::shared(), *m_zoom, *m_updates, m_dialogs,
                                                   std::move(screens));
        window->resize(1380, 900);
        window->show();
        window->actions().assistantToggle->trigger();
        window->selectTab(tab);
        return window;
    }

    //! The window of windowShowing in `language`, once its first layout has settled.
    std::unique_ptr<MainWindow> windowIn(l10n::AppLanguage language, AppTab tab) {
        LanguageState::shared().setLanguage(language);
        auto window = windowShowing(tab);
        QTest::qWait(50);
        return window;
    }

    //! The window of windowIn on a 1024 × 768 screen, once it has settled at that size.
    std::unique_ptr<MainWindow> smallWindowIn(l10n::AppLanguage language, AppTab tab) {
        auto window = windowIn(language, tab);
        window->resize(1024, 768);
        QTest::qWait(100);
        return window;
    }

    //! The Russian optimizer screen over the demo's third stage once its sweep ran (null if it did not end).
    std::unique_ptr<MainWindow> optimizerOfTheThirdStageInRussian() {
        m_store->setSelectedStageIndex(2);
        m_store->runOptimizer();
        if (!QTest::qWaitFor([&] { return !m_store->isRunning() && !m_store->optimizerResults().empty(); }, 60000))
            return nullptr;
        auto window = windowIn(l10n::AppLanguage::Ru, AppTab::Optimizer);
        QTest::qWait(80);
        return window;
    }

    bool analyseStageOne() {
        m_store->runAnalysisAndRecord(0);
        return QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->analysisResult(); }, 60000);
    }

    std::unique_ptr<ProjectStore> m_store;
    std::unique_ptr<ZoomSetting> m_zoom;
    std::unique_ptr<UpdateController> m_updates;
    test::ScriptedShellDialogs m_dialogs;
    hlm::test::MeasuredFontsTrace m_fonts;  // a failure names the fonts its layout was measured in
};

//! Texts of the chart's scene (ticks, titles, legend) that reach outside the view.
QStringList clippedTexts(const charts::ChartView& view);
//! Texts of the chart's scene that Qt Charts shortened with "..." for want of room.
QStringList elidedTexts(const charts::ChartView& view);

//! No scroll area of the screen (its page included) scrolls sideways, save
//! those that pin their first column.
//! A table that scrolls its columns beside its first one, which stays in view: a pinned
//! column, or the multi-stage table's stage names beside its columns.
bool keepsItsFirstColumnInView(const QScrollArea& area) {
    return area.viewport()->findChild<ui::PinnedColumn*>(QString(), Qt::FindDirectChildrenOnly) != nullptr ||
           area.objectName() == QLatin1String("stageTableColumns");
}

QStringList sidewaysScrollers(QWidget* screen) {
    QStringList found;
    QList<QScrollArea*> areas = screen->findChildren<QScrollArea*>();
    if (auto* page = qobject_cast<QScrollArea*>(screen)) areas << page;  // a screen that is its own page
    for (QScrollArea* area : areas) {
        if (!area->isVisible() || area->horizontalScrollBar()->maximum() == 0) continue;
        if (keepsItsFirstColumnInView(*area)) continue;
        found << QStringLiteral("%1 scrolls %2 px").arg(area->widget()->metaObject()->className())
                     .arg(area->horizontalScrollBar()->maximum());
    }
    return found;
}

//! The multi-stage "Stage Performance" table at the zoom's sizes: no text of it
//! below its smallest written size (10 pt) scaled by `scale`; what the page cannot
//! hold scrolls inside the table, whose stage names stay in view.
void expectStageTableAtTheZoomsSize(QWidget* screen, double scale) {
    auto* columns = screen->findChild<ui::SidewaysScroll*>(QStringLiteral("stageTableColumns"));
    ASSERT_NE(columns, nullptr);
    const QWidget* table = columns->parentWidget();
    const int smallest = ui::scaledFont(10, scale).pixelSize();
    const QList<QLabel*> labels = table->findChildren<QLabel*>();
    ASSERT_GT(labels.size(), 20);
    for (const QLabel* label : labels) {
        EXPECT_GE(label->font().pixelSize(), smallest) << "shrunk: " << label->text().toStdString();
    }
    const QWidget* page = columns->window();
    EXPECT_LE(columns->mapTo(page, QPoint(columns->width(), 0)).x(), page->width()) << "the table widens the page";
}

//! The Performance table's cells that part a number from what belongs to it: a
//! mark starting a line ("366 519" "✓"), a unit split at its slash ("m/" "s"), or a
//! unit taking more than one line of its column.
QStringList partedCells(const results::PerformanceTableView& view) {
    QStringList parted;
    const results::PerformanceTableModel& model = view.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 1; column < model.columnCount(); ++column) {
            const QStringList lines = view.delegate().cellLines(model.index(row, column));
            const bool unit = column == static_cast<int>(results::PerformanceColumn::Units);
            bool apart = unit && lines.size() > 1;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString line = lines[i].trimmed();
                if (i > 0 && (line.startsWith(u'✓') || line.startsWith(u'⚠') || line.startsWith(u'❗'))) apart = true;
                // A slash inside a word ("m/" "s"); the " / " between two values may stand at a line's end.
                if (i + 1 < lines.size() && line.size() > 1 && line.endsWith(u'/') && !line[line.size() - 2].isSpace())
                    apart = true;
            }
            if (apart) parted << QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(lines.join(u'⏎'));
        }
    }
    return parted;
}

//! What of the chart the view cuts off: legend names below its bottom, or too
//! little room between the plot and the legend for the x tick labels and the
//! axis title. Empty when the chart shows whole.
QStringList cutParts(const charts::ChartView& view) {
    QStringList cut;
    const QChart* chart = view.chart();
    if (!chart) return {"no chart"};
    double legendTop = view.height();
    for (const QGraphicsItem* item : chart->childItems()) {
        const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QRectF box = text->mapRectToScene(text->boundingRect());
        if (box.top() < chart->plotArea().bottom()) continue;  // a text at a data point
        legendTop = std::min(legendTop, box.top());
        if (box.bottom() > view.height() + 1.0) cut << QStringLiteral("legend \"%1\"").arg(text->text());
    }
    const QAbstractAxis* x = chart->axes(Qt::Horizontal).value(0);
    if (!x) return cut << "no x axis";
    const double needed = QFontMetricsF(x->labelsFont()).height() + QFontMetricsF(x->titleFont()).height();
    if (legendTop - chart->plotArea().bottom() < needed)
        cut << QStringLiteral("%1 px under the plot for ticks and title, %2 needed")
                   .arg(legendTop - chart->plotArea().bottom())
                   .arg(needed);
    return cut;
}

//! The Performance table as it must stand whichever way the text metrics fall. Wider than its view
//! (its labels' longest word and its figures need more room than the view has; a word is never
//! broken), it scrolls sideways with the Units and Stage columns beside the labels, all three in view
//! before any scroll, and the labels and units held at the left edge. As wide as its view, it stands
//! whole: every column inside the view, no bar, no pinned copy.
void expectWholeOrScrollingBesideTheLabels(const results::PerformanceTableView& table) {
    const results::PerformanceColumnPlaces& places = table.columnPlaces();
    const QScrollBar* bar = table.sidewaysScroll()->horizontalScrollBar();
    if (table.tableWidth() > table.width()) {
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(places.order[1], results::PerformanceColumn::Units);
        EXPECT_EQ(places.order[2], results::PerformanceColumn::Stage);
        const int stage = static_cast<int>(results::PerformanceColumn::Stage);
        EXPECT_LE(places.leftPx[static_cast<std::size_t>(stage)] + table.table()->columnWidth(stage), table.width());
        EXPECT_LE(places.pinnedWidthPx, table.width());
        return;
    }
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible());
    const QTableView* lines = table.table();
    const int lastColumn = static_cast<int>(places.order.back());
    const int right = lines->columnViewportPosition(lastColumn) + lines->columnWidth(lastColumn);
    EXPECT_LE(lines->viewport()->mapTo(&table, QPoint(right, 0)).x(), table.width());
    EXPECT_FALSE(table.pinnedColumn()->isVisible());
}

//! Narrows the window (the screen beside the panel with it) until its Performance table is wider
//! than its view: the case of a table that scrolls sideways, made whatever the fonts. False if even
//! the narrowest window holds the table whole.
bool narrowUntilThePerformanceTableScrolls(MainWindow& window, const results::PerformanceTableView& table) {
    for (int width = window.width(); table.tableWidth() <= table.width(); width -= 40) {
        if (width < window.minimumSizeHint().width()) return false;
        window.resize(width, window.height());
        QTest::qWait(30);
    }
    return true;
}

//! Scrolls the screen's page so that `widget` starts near its top (for the grab).
void scrollPageTo(QWidget& widget) {
    for (QWidget* w = widget.parentWidget(); w; w = w->parentWidget()) {
        auto* page = qobject_cast<QScrollArea*>(w);
        if (!page || !page->widget()) continue;
        page->verticalScrollBar()->setValue(widget.mapTo(page->widget(), QPoint(0, 0)).y() - 40);
    }
    QTest::qWait(20);
}

TEST_F(ScreenWidthTest, CvChartOfAFreshScreenShowsTicksTitleAndLegend) {
    ASSERT_TRUE(analyseStageOne());
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = windowIn(language, AppTab::Analysis);
        auto* tab = window->currentScreen()->findChild<results::PerformanceTab*>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(cutParts(*tab->cvEffChart()).join(u';').toStdString(), "");
        EXPECT_EQ(cutParts(*tab->valveLossChart()).join(u';').toStdString(), "");
        EXPECT_TRUE(hlm::test::grabShowsSomething(const_cast<charts::ChartView&>(*tab->cvEffChart()),
                                             QStringLiteral("window-cv-chart-%1").arg(QLatin1String(name))));
        EXPECT_TRUE(hlm::test::grabShowsSomething(const_cast<charts::ChartView&>(*tab->valveLossChart()),
                                             QStringLiteral("window-loss-chart-%1").arg(QLatin1String(name))));
    }
}

// Beside the panel two steps up, in each language, the table stands whole or scrolls sideways with its
// Units and Stage columns in view, whichever the fonts make of its words; the page never scrolls sideways.
TEST_F(ScreenWidthTest, PerformanceTableFitsBesideThePanelTwoStepsUp) {
    ASSERT_TRUE(analyseStageOne());
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = windowIn(language, AppTab::Analysis);
        auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
        ASSERT_NE(table, nullptr);
        expectWholeOrScrollingBesideTheLabels(*table);
        EXPECT_EQ(sidewaysScrollers(window->currentScreen()).join(u';').toStdString(), "");
        scrollPageTo(*table);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-performance-%1").arg(QLatin1String(name))));
    }
}

// German two and three zoom steps up: the Performance table's headings whole,
// "Einheiten" over the Units column included; where its labels' longest word and
// its figures at the zoom's size need more than the view, the table scrolls with
// its Units and Stage columns beside the labels. The loss chart's bar names are
// not cut short ("DS Dr...").
TEST_F(ScreenWidthTest, PerformanceTabInGermanTwoAndThreeStepsUpKeepsItsHeadingsAndBarNames) {
    ASSERT_TRUE(analyseStageOne());
    for (const int zoomIndex : {kTwoStepsUp, kTwoStepsUp + 1}) {
        const QString name = QStringLiteral("window-performance-de-%1").arg(zoomIndex - kDefaultZoomIndex);
        SCOPED_TRACE(name.toStdString());
        m_zoom->setIndex(zoomIndex);
        const auto window = windowIn(l10n::AppLanguage::De, AppTab::Analysis);
        auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
        auto* tab = window->currentScreen()->findChild<results::PerformanceTab*>();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(tab, nullptr);
        expectWholeOrScrollingBesideTheLabels(*table);
        EXPECT_EQ(sidewaysScrollers(window->currentScreen()).join(u';').toStdString(), "");
        EXPECT_EQ(elidedTexts(*tab->valveLossChart()).join(u';').toStdString(), "");
        EXPECT_EQ(clippedTexts(*tab->valveLossChart()).join(u';').toStdString(), "");
        EXPECT_TRUE(hlm::test::grabShowsSomething(const_cast<charts::ChartView&>(*tab->valveLossChart()), name + QStringLiteral("-loss")));
        scrollPageTo(*table);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
    }
}

TEST_F(ScreenWidthTest, PerformanceTableNarrowerThanItsColumnsKeepsTheParameterColumnInView) {
    ASSERT_TRUE(analyseStageOne());
    const auto window = windowShowing(AppTab::Analysis);
    window->resize(900, 900);
    QTest::qWait(50);
    auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(narrowUntilThePerformanceTableScrolls(*window, *table));
    auto* scroll = table->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(table->pinnedColumn()->isVisible());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    EXPECT_TRUE(table->pinnedColumn()->isVisible());
    EXPECT_EQ(table->pinnedColumn()->geometry().left(), 0);
    // The labels and, beside them, the units stay in view.
    EXPECT_EQ(table->pinnedColumn()->width(), table->columnPlaces().pinnedWidthPx + 1);
    EXPECT_EQ(table->columnPlaces().order[1], results::PerformanceColumn::Units);
    scrollPageTo(*table);
    EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-performance-pinned")));
    // The copy is drawn by the window's own paint pass (a grab of the window leaves it out).
    window->repaint();
    QTest::qWait(50);
    EXPECT_TRUE(window->screen()->grabWindow(window->winId()).save(
        QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs/window-performance-pinned-on-screen.png")));
    scroll->horizontalScrollBar()->setValue(0);
    EXPECT_FALSE(table->pinnedColumn()->isVisible());
}

// A 1024 × 768 screen two zoom steps up beside the panel, in English, German and Russian:
// the Performance table is wider than its view, so it scrolls sideways, and the Units
// column stands in view beside the Parameter column, then the Stage column and the first
// figures; scrolled to its
// far end, the units stay pinned beside the last figures. No text of the table is drawn
// below the zoom's size.
TEST_F(ScreenWidthTest, PerformanceTableKeepsItsUnitsInViewOnASmallScreenTwoStepsUp) {
    ASSERT_TRUE(analyseStageOne());
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = smallWindowIn(language, AppTab::Analysis);
        auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
        ASSERT_NE(table, nullptr);
        auto* scroll = table->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        const QTableView* lines = table->table();
        const auto right = [&](results::PerformanceColumn column) {
            const int c = static_cast<int>(column);
            return lines->viewport()->mapTo(table, QPoint(lines->columnViewportPosition(c) + lines->columnWidth(c), 0)).x();
        };
        const auto left = [&](results::PerformanceColumn column) {
            return lines->viewport()->mapTo(table, QPoint(lines->columnViewportPosition(static_cast<int>(column)), 0)).x();
        };
        if (table->tableWidth() > table->width()) {
            ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0);
            // The units right of the labels, the stage's figures right of the units and the first
            // figures of the ends right of those, all in view before any scroll.
            EXPECT_EQ(left(results::PerformanceColumn::Units), right(results::PerformanceColumn::Parameter));
            EXPECT_EQ(left(results::PerformanceColumn::Stage), right(results::PerformanceColumn::Units));
            EXPECT_EQ(left(results::PerformanceColumn::HeSuc), right(results::PerformanceColumn::Stage));
            EXPECT_LE(right(results::PerformanceColumn::Stage), table->width());
            EXPECT_LT(left(results::PerformanceColumn::HeSuc), table->width());
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
            EXPECT_TRUE(table->pinnedColumn()->isVisible());
            // The labels, the units and, room allowing, the stage's figures pinned.
            const results::PerformanceColumnPlaces& places = table->columnPlaces();
            EXPECT_GE(places.pinnedColumns, 2);
            EXPECT_EQ(table->pinnedColumn()->width(),
                      right(places.order[static_cast<std::size_t>(places.pinnedColumns) - 1]) -
                          left(results::PerformanceColumn::Parameter) + 1);
            EXPECT_LE(right(results::PerformanceColumn::CeDis), table->width());
            scroll->horizontalScrollBar()->setValue(0);
        } else {
            EXPECT_LE(right(results::PerformanceColumn::Units), table->width());
        }
        // Every value and unit at the zoom's size: each line the cell is drawn in fits its column
        // at the full font (nothing shrinks to make it fit).
        const double scale = m_zoom->scale();
        const int pads = 2 * ui::scaled(8.0, scale);
        const results::PerformanceTableModel& model = table->model();
        for (int column = 1; column < model.columnCount(); ++column) {
            const bool units = column == static_cast<int>(results::PerformanceColumn::Units);
            const QFontMetrics full(ui::scaledFont(units ? results::kUnitFontPt : results::kCellFontPt, scale,
                                                   QFont::Normal, ui::FontDesign::Monospaced));
            const int room = lines->columnWidth(column) - pads;
            for (int row = 0; row < model.rowCount(); ++row)
                for (const QString& line : table->delegate().cellLines(model.index(row, column)))
                    EXPECT_LE(full.horizontalAdvance(line.trimmed()), room)
                        << "row " << row << " column " << column << ": " << line.toStdString();
        }
        scrollPageTo(*table);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-performance-small-%1").arg(QLatin1String(name))));
    }
}

//! What the Performance table's view shows of the pixel columns [left, right) of its viewport: those
//! inside the view and beside `hiding` (the pinned strip and the covers over cut columns).
int shownPixels(int left, int right, int viewWidth, const std::vector<QRect>& hiding) {
    int shown = 0;
    for (int x = left; x < right; ++x) {
        const bool hidden = x < 0 || x >= viewWidth || std::any_of(hiding.begin(), hiding.end(), [x](const QRect& r) {
                                return x >= r.left() && x <= r.right();
                            });
        if (!hidden) ++shown;
    }
    return shown;
}

//! The pinned strip and the covers over cut columns, where they stand in the Performance table's view.
std::vector<QRect> hidingParts(const results::PerformanceTableView& table) {
    std::vector<QRect> hiding;
    if (table.pinnedColumn()->isVisible()) hiding.push_back(table.pinnedColumn()->geometry());
    for (const QWidget* cover : table.cutColumnCovers())
        if (cover->isVisible()) hiding.push_back(cover->geometry());
    return hiding;
}

//! A column of figures of the Performance table at the current sideways scroll: its text (between its
//! paddings) across the view [px] and how much of it the view shows beside the pinned strip and the
//! covers over cut columns. Columns in the pinned strip count as drawn by the copy.
struct FigureColumnInView {
    results::PerformanceColumn column;
    int left = 0;
    int right = 0;
    int shown = 0;
};

//! The columns of figures of the Performance table where they stand now. `padPx`: the cells' padding
//! at each side at the zoom's size (0 for the whole column).
std::vector<FigureColumnInView> figureColumnsInView(const results::PerformanceTableView& table, int padPx) {
    std::vector<FigureColumnInView> columns;
    const QScrollArea* scroll = table.sidewaysScroll();
    const int viewWidth = scroll->viewport()->width();
    const int scrolled = scroll->horizontalScrollBar()->value();
    const std::vector<QRect> hiding = hidingParts(table);
    const results::PerformanceColumnPlaces& places = table.columnPlaces();
    for (std::size_t place = 0; place < places.order.size(); ++place) {
        const results::PerformanceColumn column = places.order[place];
        if (column == results::PerformanceColumn::Parameter || column == results::PerformanceColumn::Units) continue;
        const int c = static_cast<int>(column);
        const bool pinned = static_cast<int>(place) < places.pinnedColumns;
        const int shift = pinned && table.pinnedColumn()->isVisible() ? 0 : scrolled;
        const int left = places.leftPx[static_cast<std::size_t>(c)] + padPx - shift;
        const int right = places.leftPx[static_cast<std::size_t>(c)] + table.table()->columnWidth(c) - padPx - shift;
        columns.push_back({column, left, right, shownPixels(left, right, viewWidth, pinned ? std::vector<QRect>{} : hiding)});
    }
    return columns;
}

//! The figure columns of the Performance table drawn in part at the current sideways scroll: a
//! column's text that the view shows some of but not all.
QStringList figuresDrawnInPart(const results::PerformanceTableView& table, int padPx) {
    QStringList found;
    const int scrolled = table.sidewaysScroll()->horizontalScrollBar()->value();
    for (const FigureColumnInView& c : figureColumnsInView(table, padPx)) {
        if (c.shown > 0 && c.shown < c.right - c.left)
            found << QStringLiteral("column %1: %2 of %3 px at scroll %4").arg(static_cast<int>(c.column)).arg(c.shown)
                         .arg(c.right - c.left).arg(scrolled);
    }
    return found;
}

//! The sides' headings of the Performance table drawn in part at the current sideways scroll: a heading
//! drawn where the view, the pinned strip or a cover keeps some of it from sight.
QStringList headingsDrawnInPart(const results::PerformanceTableView& table) {
    QStringList found;
    const QScrollArea* scroll = table.sidewaysScroll();
    const int scrolled = scroll->horizontalScrollBar()->value();
    for (const QRectF& heading : table.sideHeadingPlaces()) {
        const int left = qFloor(heading.left()) - scrolled;
        const int right = qCeil(heading.right()) - scrolled;
        const int shown = shownPixels(left, right, scroll->viewport()->width(), hidingParts(table));
        if (shown < right - left)
            found << QStringLiteral("heading at %1: %2 of %3 px shown at scroll %4").arg(heading.left()).arg(shown).arg(right - left).arg(scrolled);
    }
    return found;
}

// At 1024 × 768 two steps up beside the panel, in German, Russian and English, the Performance table
// scrolling sideways (made to, where the fonts let it fit): at every sideways scroll position each
// figure column and each side's heading stands whole or is covered, never drawn in part, and the Stage column stays in view
// beside the labels; the cover over a cut column names it. Grabs at rest and part way along.
TEST_F(ScreenWidthTest, PerformanceTableDrawsNoFigureInPartAtAnySidewaysPosition) {
    ASSERT_TRUE(analyseStageOne());
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = smallWindowIn(language, AppTab::Analysis);
        auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(narrowUntilThePerformanceTableScrolls(*window, *table));
        expectWholeOrScrollingBesideTheLabels(*table);
        QScrollBar* bar = const_cast<QScrollBar*>(table->sidewaysScroll()->horizontalScrollBar());
        ASSERT_GT(bar->maximum(), 0);
        const results::PerformanceColumnPlaces& places = table->columnPlaces();
        EXPECT_EQ(places.pinnedColumns, 3) << "the Stage column scrolls away from the labels";
        scrollPageTo(*table);
        int covered = 0;
        for (int value = 0; value <= bar->maximum(); ++value) {
            bar->setValue(value);
            EXPECT_EQ(figuresDrawnInPart(*table, ui::scaled(8.0, m_zoom->scale())).join(u';').toStdString(), "");
            EXPECT_EQ(headingsDrawnInPart(*table).join(u';').toStdString(), "");
            for (const QWidget* cover : table->cutColumnCovers()) covered += cover->isVisible() ? 1 : 0;
            if (value == bar->maximum() / 2) {
                EXPECT_TRUE(hlm::test::grabShowsSomething(
                    *window, QStringLiteral("window-performance-scrolled-%1").arg(QLatin1String(name))));
            }
        }
        EXPECT_GT(covered, 0) << "no position cut a column: the sweep proves nothing";
        bar->setValue(0);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-performance-at-rest-%1").arg(QLatin1String(name))));
    }
}

// The heading's copy at the top of the screen's view stands only over its own table: where the table
// fits its width it keeps its heading over deep lines as where it scrolls, and after the analysis runs
// again (Ctrl+R), the sections above grown or shrunk, no copy is left over another block.
TEST_F(ScreenWidthTest, PerformanceHeadingCopyStandsOnlyOverItsTable) {
    ASSERT_TRUE(analyseStageOne());
    LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    const auto window = windowShowing(AppTab::Analysis);
    QTest::qWait(100);
    auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
    ASSERT_NE(table, nullptr);
    QScrollArea* page = nullptr;
    for (QWidget* up = table->parentWidget(); up && !page; up = up->parentWidget()) page = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(page, nullptr);
    const auto tableInView = [&] { return QRect(table->mapTo(page->viewport(), QPoint(0, 0)), table->size()); };
    const auto copyOverItsTable = [&] {
        const QWidget* copy = table->edgesInSight()->heading();
        return !copy || !copy->isVisible() || tableInView().contains(copy->geometry());
    };
    // Deep in the table: its heading above the view, its lines filling it.
    const auto scrollIntoTheLines = [&] {
        page->verticalScrollBar()->setValue(table->mapTo(page->widget(), QPoint(0, 0)).y() + table->height() / 2);
        QTest::qWait(30);
    };
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "fits its width" : "scrolls sideways");
        if (fits) {
            // Wide enough for the table at any fonts: the panel closed, the window wider until it fits.
            window->actions().assistantToggle->trigger();
            for (int width = 1600; table->tableWidth() > table->width() && width <= 4000; width += 400) {
                window->resize(width, 900);
                QTest::qWait(50);
            }
            ASSERT_LE(table->tableWidth(), table->width());
        } else {
            ASSERT_TRUE(narrowUntilThePerformanceTableScrolls(*window, *table));
        }
        scrollIntoTheLines();
        ASSERT_NE(table->edgesInSight()->heading(), nullptr);
        EXPECT_TRUE(table->edgesInSight()->heading()->isVisible()) << "no heading over the deep lines";
        EXPECT_TRUE(copyOverItsTable());
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-performance-deep-%1").arg(fits ? "fits" : "scrolls")));
        // Run again, as Ctrl+R does: the copy follows the table wherever the page's blocks move it.
        m_store->runAnalysisAndRecord(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning(); }, 60000));
        for (int pass = 0; pass < 20; ++pass) {
            QTest::qWait(20);
            EXPECT_TRUE(copyOverItsTable()) << "pass " << pass << ": the heading's copy at "
                                            << table->edgesInSight()->heading()->geometry().y() << " px, the table at "
                                            << tableInView().y();
        }
    }
}

// The stage table of the five-stage demo: the page never scrolls sideways, the
// stage names stay in view while the numbers scroll beside them if they must.
TEST_F(ScreenWidthTest, MultiStageTableKeepsItsStageNamesInViewTwoStepsUp) {
    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = windowIn(language, AppTab::MultiStage);
        QWidget* screen = window->currentScreen();
        auto* page = screen->findChild<QScrollArea*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
        // "Stage 1" … "Stage 5" lie inside the visible page, whatever the numbers beside them do.
        int names = 0;
        for (const QLabel* label : screen->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->text().endsWith(QStringLiteral(" 5"))) continue;
            const QPoint at = label->mapTo(page->viewport(), QPoint(label->width(), 0));
            EXPECT_LE(at.x(), page->viewport()->width()) << label->text().toStdString();
            ++names;
        }
        EXPECT_GE(names, 1);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-multistage-%1").arg(QLatin1String(name))));
    }
}

// The stage table in each language and zoom beside the panel: at the zoom's sizes,
// never shrunk; what the page cannot hold scrolls inside the table, whose stage
// names stay in view, and the page itself never scrolls sideways. Scrolled to its
// end, the health and API 618 columns are in view.
TEST_F(ScreenWidthTest, MultiStageTableKeepsItsSizeAndScrollsItsColumnsBesideTheStageNames) {
    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    const std::pair<l10n::AppLanguage, int> cases[] = {
        {l10n::AppLanguage::En, kDefaultZoomIndex}, {l10n::AppLanguage::De, kTwoStepsUp - 1},
        {l10n::AppLanguage::De, kTwoStepsUp},       {l10n::AppLanguage::Ru, kDefaultZoomIndex},
        {l10n::AppLanguage::Ru, kTwoStepsUp},
    };
    for (const auto& [language, zoomIndex] : cases) {
        const QString name = QStringLiteral("window-stage-table-%1-%2")
                                 .arg(QLatin1String(languageName(language)))
                                 .arg(zoomIndex - kDefaultZoomIndex);
        SCOPED_TRACE(name.toStdString());
        m_zoom->setIndex(zoomIndex);
        const auto window = windowIn(language, AppTab::MultiStage);
        QTest::qWait(100);
        expectStageTableAtTheZoomsSize(window->currentScreen(), m_zoom->scale());
        EXPECT_EQ(sidewaysScrollers(window->currentScreen()).join(u';').toStdString(), "");
        auto* table = window->currentScreen()->findChild<ui::SidewaysScroll*>(QStringLiteral("stageTableColumns"));
        ASSERT_NE(table, nullptr);
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QTest::qWait(20);
        const QWidget* columns = table->widget();
        EXPECT_LE(columns->width() - table->horizontalScrollBar()->value(), table->viewport()->width())
            << "the last column out of reach";
        scrollPageTo(*table);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
    }
    // With the panel closed in the larger window every column stands in view at once.
    const auto window = windowIn(l10n::AppLanguage::Ru, AppTab::MultiStage);
    window->actions().assistantToggle->trigger();
    window->resize(1600, 1000);
    QTest::qWait(150);
    auto* table = window->currentScreen()->findChild<ui::SidewaysScroll*>(QStringLiteral("stageTableColumns"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
}

// The five stages of the demo do not fit beside the panel two zoom steps up:
// scrolled to the last stage, the parameter names stay pinned at the left.
TEST_F(ScreenWidthTest, ParametersKeepTheirNamesWhenTheStagesScrollSideways) {
    for (const auto& [language, name] : kLanguages) {
        SCOPED_TRACE(name);
        const auto window = windowIn(language, AppTab::Parameters);
        auto* stages = window->currentScreen()->findChild<ui::SidewaysScroll*>();
        ASSERT_NE(stages, nullptr);
        auto* pinned = stages->viewport()->findChild<ui::PinnedColumn*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(pinned, nullptr);
        EXPECT_FALSE(pinned->isVisible());
        EXPECT_EQ(sidewaysScrollers(window->currentScreen()).join(u';').toStdString(), "");
        stages->horizontalScrollBar()->setValue(stages->horizontalScrollBar()->maximum());
        EXPECT_EQ(pinned->isVisible(), stages->horizontalScrollBar()->maximum() > 0);
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-parameters-%1").arg(QLatin1String(name))));
    }
}

// The screens users found pushed sideways, each in the language and zoom it
// was seen in: the page and every block on it keep inside the window.
TEST_F(ScreenWidthTest, NoScreenScrollsSidewaysBesideThePanel) {
    struct Case {
        AppTab tab;
        const char* screen;
        l10n::AppLanguage language;
        int zoomIndex;
    };
    const Case cases[] = {
        {AppTab::Parameters, "parameters", l10n::AppLanguage::En, kDefaultZoomIndex},
        {AppTab::Parameters, "parameters", l10n::AppLanguage::De, kTwoStepsUp},
        {AppTab::Parameters, "parameters", l10n::AppLanguage::Ru, kTwoStepsUp},
        {AppTab::Gas, "gas", l10n::AppLanguage::En, kTwoStepsUp},
        {AppTab::Gas, "gas", l10n::AppLanguage::Ru, kTwoStepsUp},
        {AppTab::Comparison, "features", l10n::AppLanguage::En, kTwoStepsUp},
        {AppTab::Comparison, "features", l10n::AppLanguage::Ru, kTwoStepsUp},
        {AppTab::Comparison, "features", l10n::AppLanguage::De, kTwoStepsUp - 1},
        {AppTab::Optimizer, "optimizer", l10n::AppLanguage::Ru, kTwoStepsUp},
    };
    ASSERT_TRUE(analyseStageOne());
    m_store->runOptimizer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && !m_store->optimizerResults().empty(); }, 60000));
    for (const Case& c : cases) {
        const QString name = QStringLiteral("window-wide-%1-%2-%3")
                                 .arg(QLatin1String(c.screen))
                                 .arg(QLatin1String(languageName(c.language)))
                                 .arg(c.zoomIndex - kDefaultZoomIndex);
        SCOPED_TRACE(name.toStdString());
        LanguageState::shared().setLanguage(c.language);
        m_zoom->setIndex(c.zoomIndex);
        const auto window = windowShowing(c.tab);
        QTest::qWait(80);
        EXPECT_EQ(sidewaysScrollers(window->currentScreen()).join(u';').toStdString(), "");
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
    }
}

// The optimizer's candidate tables in Russian two zoom steps up: every column
// whole, the Lift column in view when they scroll sideways, and a wheel turn
// over a table that cannot scroll up or down moves the page.
TEST_F(ScreenWidthTest, OptimizerTablesKeepTheirColumnsAndPassTheWheelOn) {
    m_store->runOptimizer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && !m_store->optimizerResults().empty(); }, 60000));
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    const auto window = windowShowing(AppTab::Optimizer);
    QTest::qWait(80);
    auto* view = qobject_cast<optview::OptimizerView*>(window->currentScreen());
    ASSERT_NE(view, nullptr);
    optview::CandidateTable* table = view->suctionColumn()->topTable();
    auto* holder = qobject_cast<ui::SidewaysScroll*>(table->parentWidget()->parentWidget());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "the table scrolls its own columns away";
    EXPECT_GE(table->width(), table->horizontalHeader()->length());
    scrollPageTo(*holder);
    EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-optimizer-table-ru")));

    // At its top, a turn up is not the table's: it leaves the event for the page
    // (a turn from the mouse travels on to the parents the table leaves it to).
    table->verticalScrollBar()->setValue(0);
    const QPoint at = table->viewport()->rect().center();
    QWheelEvent up(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &up);
    EXPECT_FALSE(up.isAccepted()) << "the wheel stopped at the table";
    QWheelEvent down(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &down);
    EXPECT_GT(table->verticalScrollBar()->value(), 0) << "a turn the table can use scrolls it";

    auto* pinned = holder->viewport()->findChild<ui::PinnedColumn*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pinned, nullptr);
    holder->horizontalScrollBar()->setValue(holder->horizontalScrollBar()->maximum());
    EXPECT_EQ(pinned->isVisible(), holder->horizontalScrollBar()->maximum() > 0);
}

// The demo's third stage in Russian two zoom steps up, where the life column was
// cut: each end's top-15 table stands whole beside the panel, its headings on two
// lines, without a sideways scroll.
TEST_F(ScreenWidthTest, TopCandidateTablesOfTheThirdStageStandWhole) {
    const auto window = optimizerOfTheThirdStageInRussian();
    ASSERT_NE(window, nullptr);
    auto* view = qobject_cast<optview::OptimizerView*>(window->currentScreen());
    ASSERT_NE(view, nullptr);
    int tables = 0;
    for (optview::OptimizerEndColumn* column : {view->suctionColumn(), view->dischargeColumn()}) {
        optview::CandidateTable* table = column->topTable();
        if (!table) continue;  // an end without candidates
        ++tables;
        SCOPED_TRACE(column == view->suctionColumn() ? "suction" : "discharge");
        auto* holder = qobject_cast<ui::SidewaysScroll*>(table->parentWidget()->parentWidget());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->horizontalScrollBar()->maximum(), 0)
            << "the table is " << table->width() << " px wide in " << holder->viewport()->width();
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "the table scrolls its own columns away";
        scrollPageTo(*holder);
        EXPECT_TRUE(hlm::test::grabShowsSomething(
            *window, QStringLiteral("window-optimizer-top-table-ru-stage-3-%1").arg(tables)));
    }
    EXPECT_GE(tables, 1);
}

//! The shown one-line labels of the screen that get less width than their text
//! needs, or that reach past the right edge of the scroll area they lie in.
QStringList cutLabels(QWidget* screen) {
    QStringList cut;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) continue;
        const int needed = label->sizeHint().width();
        if (label->width() + 1 < needed) {
            cut << QStringLiteral("\"%1\" %2 of %3 px").arg(label->text().left(30)).arg(label->width()).arg(needed);
            continue;
        }
        for (QWidget* w = label->parentWidget(); w && w != screen->parentWidget(); w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (!area) continue;
            if (area->horizontalScrollBar()->maximum() > 0) break;  // reached by scrolling beside a pinned column
            const int right = label->mapTo(area->viewport(), QPoint(label->width(), 0)).x();
            if (right > area->viewport()->width() + 1)
                cut << QStringLiteral("\"%1\" past the edge by %2 px").arg(label->text().left(30))
                           .arg(right - area->viewport()->width());
            break;
        }
    }
    return cut;
}

//! The shown wrapping labels of the screen.
QList<const QLabel*> wrappingLabels(QWidget* screen) {
    QList<const QLabel*> found;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap()) found << label;
    }
    return found;
}

// A small laptop screen, 1024 × 768, with the assistant panel open, in English
// at the default zoom: the panel gives up width, and every screen stands whole
// beside it without a sideways scroll or a cut text.
TEST_F(ScreenWidthTest, EveryScreenStandsWholeOnASmallScreenBesideThePanel) {
    ASSERT_TRUE(analyseStageOne());
    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    m_store->runOptimizer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && !m_store->optimizerResults().empty(); }, 60000));
    m_zoom->setIndex(kDefaultZoomIndex);
    const std::tuple<AppTab, const char*, l10n::AppLanguage> screens[] = {
        {AppTab::Analysis, "analysis", l10n::AppLanguage::En},     {AppTab::Report, "report", l10n::AppLanguage::En},
        {AppTab::Optimizer, "optimizer", l10n::AppLanguage::En},   {AppTab::MultiStage, "multistage", l10n::AppLanguage::En},
        {AppTab::Parameters, "parameters", l10n::AppLanguage::En}, {AppTab::Gas, "gas", l10n::AppLanguage::En},
        {AppTab::Comparison, "features", l10n::AppLanguage::En},
        // The Russian names over the live results take two lines.
        {AppTab::Comparison, "features", l10n::AppLanguage::Ru},
    };
    for (const auto& [tab, name, language] : screens) {
        const QString grab = QStringLiteral("window-small-%1-%2").arg(QLatin1String(name), QLatin1String(languageName(language)));
        SCOPED_TRACE(grab.toStdString());
        LanguageState::shared().setLanguage(language);
        const auto window = windowShowing(tab);
        window->resize(1024, 768);
        QTest::qWait(150);
        QWidget* screen = window->currentScreen();
        // With the panel at its full 340 px the screen would get under 500 px.
        EXPECT_GE(screen->width(), 560) << "the panel left the screen too little room";
        EXPECT_EQ(sidewaysScrollers(screen).join(u';').toStdString(), "");
        EXPECT_EQ(cutLabels(screen).join(u';').toStdString(), "");
        EXPECT_TRUE(hlm::test::labelsWhole(wrappingLabels(screen)));
        if (auto* table = screen->findChild<results::PerformanceTableView*>()) {
            // Where the labels' longest word needs more than the view leaves beside the figures, the table
            // scrolls sideways rather than break it, the Stage and Units columns in view.
            expectWholeOrScrollingBesideTheLabels(*table);
            scrollPageTo(*table);
        }
        if (tab == AppTab::MultiStage) expectStageTableAtTheZoomsSize(screen, m_zoom->scale());
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, grab));
    }
}

QStringList clippedTexts(const charts::ChartView& view) {
    QStringList clipped;
    const QRectF inside = QRectF(view.rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) text = simple->text();
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) text = rich->toPlainText();
        if (text.isEmpty()) continue;
        const QRectF box = view.mapFromScene(item->mapRectToScene(item->boundingRect())).boundingRect();
        if (!inside.contains(box)) clipped << text;
    }
    return clipped;
}

QStringList elidedTexts(const charts::ChartView& view) {
    QStringList elided;
    for (const QGraphicsItem* item : view.scene()->items()) {
        const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item);
        if (rich && rich->isVisible() && rich->toPlainText().endsWith(QStringLiteral("..."))) elided << rich->toPlainText();
    }
    return elided;
}

//! The visible charts of `screen`, each expected to read whole: its x-axis titled, no text of it
//! elided, clipped at its edge or cut by another item.
std::vector<charts::ChartView*> visibleChartsReadWhole(const QWidget& screen) {
    std::vector<charts::ChartView*> shown;
    for (charts::ChartView* chart : screen.findChildren<charts::ChartView*>()) {
        if (!chart->isVisible() || !chart->chart()) continue;
        shown.push_back(chart);
        const QAbstractAxis* x = chart->chart()->axes(Qt::Horizontal).value(0);
        EXPECT_TRUE(x != nullptr && !x->titleText().isEmpty()) << "a chart without its x-axis title";
        EXPECT_EQ(elidedTexts(*chart).join(u';').toStdString(), "")
            << "in a chart " << chart->width() << " × " << chart->height() << " px";
        EXPECT_EQ(clippedTexts(*chart).join(u';').toStdString(), "");
        EXPECT_EQ(cutParts(*chart).join(u';').toStdString(), "");
    }
    return shown;
}

// The optimizer's charts in Russian two zoom steps up: no tick or title cut at
// the chart's edge, and the best design's callout and the Pareto count inside
// the plot, off the axes and their tick labels.
TEST_F(ScreenWidthTest, OptimizerChartsKeepTheirTicksAndBadgesInPlace) {
    // The demo's third stage: no demo stage has a design that passes every check at both ends, so its
    // feasible end draws health against lift and its Pareto front.
    const auto window = optimizerOfTheThirdStageInRussian();
    ASSERT_NE(window, nullptr);
    auto* view = qobject_cast<optview::OptimizerView*>(window->currentScreen());
    ASSERT_NE(view, nullptr);
    // Each end's health against lift, then its Pareto front.
    const QList<optview::BadgedChart*> charts = view->suctionColumn()->findChildren<optview::BadgedChart*>() +
                                                view->dischargeColumn()->findChildren<optview::BadgedChart*>();
    ASSERT_GE(charts.size(), 2);
    for (optview::BadgedChart* badged : charts) {
        const charts::ChartView& chart = *badged->chart();
        SCOPED_TRACE(chart.chart()->axes(Qt::Horizontal).value(0)->titleText().toStdString());
        EXPECT_EQ(clippedTexts(chart).join(u';').toStdString(), "");
        // Every marker whole, the Pareto points at 1.0 on the plot's edges included.
        const QRectF inside = QRectF(chart.rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        ASSERT_NE(badged->badge(), nullptr);
        const QRectF plot = chart.mapFromScene(chart.chart()->plotArea()).boundingRect().translated(chart.pos());
        const QRect badge = badged->badge()->geometry();
        EXPECT_TRUE(plot.contains(badge)) << "the badge leaves the plot";
        int markers = 0;
        for (const QGraphicsItem* item : chart.scene()->items()) {
            const auto* marker = dynamic_cast<const QGraphicsPathItem*>(item);
            if (!marker || !marker->isVisible()) continue;
            ++markers;
            const QRectF box = chart.mapFromScene(marker->mapRectToScene(marker->boundingRect())).boundingRect();
            EXPECT_TRUE(inside.contains(box)) << "a marker at " << box.center().x() << ", " << box.center().y() << " is cut";
            EXPECT_FALSE(box.translated(chart.pos()).intersects(badge))
                << "the badge covers the point at " << box.center().x() << ", " << box.center().y();
        }
        EXPECT_GT(markers, 0);
    }
    scrollPageTo(*charts.front());
    EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-optimizer-charts-ru")));
}

// The P-V tab in Russian two zoom steps up, beside the panel and in the larger
// window: every tick and title of its charts, the crank end's included, stands
// whole inside its chart.
TEST_F(ScreenWidthTest, PvChartsKeepTheirTicksWhole) {
    ASSERT_TRUE(analyseStageOne());
    for (const QSize size : {QSize(1380, 900), QSize(1600, 1000)}) {
        const QString name = QStringLiteral("window-pv-ru-%1").arg(size.width());
        SCOPED_TRACE(name.toStdString());
        const auto window = windowIn(l10n::AppLanguage::Ru, AppTab::Analysis);
        window->resize(size);
        auto* analysis = qobject_cast<results::AnalysisView*>(window->currentScreen());
        ASSERT_NE(analysis, nullptr);
        analysis->selectTab(results::AnalysisTab::PvDiagram);
        QTest::qWait(80);
        QList<charts::ChartView*> shown;
        for (charts::ChartView* chart : analysis->findChildren<charts::ChartView*>()) {
            if (chart->isVisible()) shown << chart;
        }
        ASSERT_GE(shown.size(), 2);  // the head end's and the crank end's
        for (const charts::ChartView* chart : shown) EXPECT_EQ(clippedTexts(*chart).join(u';').toStdString(), "");
        scrollPageTo(*shown.back());
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
    }
}

// The Valve Dynamics and Rod Load tabs in Russian two zoom steps up, on the
// demo's first, third and fifth stage: every chart names its crank-angle axis
// (the short gas and inertia charts too), and no tick or title is cut.
TEST_F(ScreenWidthTest, DynamicsChartsShowTheirAxisTitlesWholeTwoStepsUp) {
    for (const int stage : {0, 2, 4}) {
        m_store->setSelectedStageIndex(stage);
        m_store->runAnalysisAndRecord(stage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->analysisResult(); }, 60000));
        for (const auto& [tab, name] : {std::pair{results::AnalysisTab::OdeDynamics, "valve-dynamics"},
                                        std::pair{results::AnalysisTab::RodLoad, "rod-load"}}) {
            const QString grab = QStringLiteral("window-%1-ru-stage-%2").arg(QLatin1String(name)).arg(stage + 1);
            SCOPED_TRACE(grab.toStdString());
            const auto window = windowIn(l10n::AppLanguage::Ru, AppTab::Analysis);
            auto* analysis = qobject_cast<results::AnalysisView*>(window->currentScreen());
            ASSERT_NE(analysis, nullptr);
            analysis->selectTab(tab);
            QTest::qWait(80);
            const std::vector<charts::ChartView*> shown = visibleChartsReadWhole(*analysis);
            ASSERT_GE(shown.size(), 2u);
            scrollPageTo(*shown.back());
            EXPECT_TRUE(hlm::test::grabShowsSomething(*window, grab));
        }
    }
}

// The Rod Load tab on a 1024 × 768 screen beside the panel, where the short gas
// and inertia force charts showed "..." for every crank-angle tick and their axis
// title: every tick and title of every chart reads whole.
TEST_F(ScreenWidthTest, RodLoadChartsReadWholeOnASmallScreen) {
    ASSERT_TRUE(analyseStageOne());
    for (const auto& [language, zoomIndex] : {std::pair{l10n::AppLanguage::En, kDefaultZoomIndex},
                                              std::pair{l10n::AppLanguage::De, kDefaultZoomIndex},
                                              std::pair{l10n::AppLanguage::Ru, kTwoStepsUp}}) {
        const QString grab = QStringLiteral("window-small-rod-load-charts-%1-%2")
                                 .arg(QLatin1String(languageName(language)))
                                 .arg(zoomIndex - kDefaultZoomIndex);
        SCOPED_TRACE(grab.toStdString());
        m_zoom->setIndex(zoomIndex);
        const auto window = windowIn(language, AppTab::Analysis);
        window->resize(1024, 768);
        auto* analysis = qobject_cast<results::AnalysisView*>(window->currentScreen());
        ASSERT_NE(analysis, nullptr);
        analysis->selectTab(results::AnalysisTab::RodLoad);
        QTest::qWait(100);
        const std::vector<charts::ChartView*> shown = visibleChartsReadWhole(*analysis);
        ASSERT_GE(shown.size(), 3u);  // the total, the gas and the inertia force
        scrollPageTo(*shown.back());
        EXPECT_TRUE(hlm::test::grabShowsSomething(*window, grab));
    }
}

// Three zoom steps up, the API 618 and Valve Engineering tabs keep inside the
// page beside the panel: their page never scrolls sideways.
TEST_F(ScreenWidthTest, ApiAndValveEngineeringTabsThreeStepsUpDoNotScrollSideways) {
    ASSERT_TRUE(analyseStageOne());
    m_zoom->setIndex(kTwoStepsUp + 1);
    for (const auto& [language, name] : kLanguages) {
        LanguageState::shared().setLanguage(language);
        for (const auto& [tab, tabName] : {std::pair{results::AnalysisTab::Assessment, "api618"},
                                           std::pair{results::AnalysisTab::Plastinin, "engineering"}}) {
            const QString grab = QStringLiteral("window-three-up-%1-%2").arg(QLatin1String(tabName), QLatin1String(name));
            SCOPED_TRACE(grab.toStdString());
            const auto window = windowShowing(AppTab::Analysis);
            auto* analysis = qobject_cast<results::AnalysisView*>(window->currentScreen());
            ASSERT_NE(analysis, nullptr);
            analysis->selectTab(tab);
            QTest::qWait(80);
            EXPECT_EQ(sidewaysScrollers(analysis).join(u';').toStdString(), "");
            EXPECT_TRUE(hlm::test::grabShowsSomething(*window, grab));
        }
    }
}

//! The shown scroll areas of the screen whose content is wider than their view,
//! save those that pin their first column (their content scrolls beside it).
QStringList widerThanTheirView(QWidget* screen) {
    QStringList found;
    QList<QScrollArea*> areas = screen->findChildren<QScrollArea*>();
    if (auto* page = qobject_cast<QScrollArea*>(screen)) areas << page;
    for (QScrollArea* area : areas) {
        if (!area->isVisible() || !area->widget()) continue;
        if (keepsItsFirstColumnInView(*area)) continue;
        if (area->widget()->width() <= area->viewport()->width()) continue;
        found << QStringLiteral("%1 %2 px in %3").arg(area->widget()->metaObject()->className())
                     .arg(area->widget()->width()).arg(area->viewport()->width());
        // The innermost blocks that ask for more than the view: the ones that hold the page wide.
        const int room = area->viewport()->width();
        const auto asksTooMuch = [room](const QWidget* w) {
            return w->isVisible() && w->minimumSizeHint().expandedTo(w->minimumSize()).width() > room;
        };
        for (const QWidget* w : area->widget()->findChildren<QWidget*>()) {
            if (!asksTooMuch(w)) continue;
            const QList<QWidget*> inner = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            if (std::any_of(inner.begin(), inner.end(), asksTooMuch)) continue;
            const auto* label = qobject_cast<const QLabel*>(w);
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            found << QStringLiteral("  %1 \"%2\" at least %3 px")
                         .arg(w->metaObject()->className(),
                              (label ? label->text() : button ? button->text() : w->objectName()).left(30))
                         .arg(w->minimumSizeHint().expandedTo(w->minimumSize()).width());
        }
    }
    return found;
}

//! Where each of the Analysis screen's tab buttons stands in the screen.
QList<QRect> tabButtonPlaces(const results::AnalysisView& analysis) {
    QList<QRect> places;
    for (const QPushButton* button : analysis.tabButtons())
        places << QRect(button->mapTo(&analysis, QPoint(0, 0)), button->size());
    return places;
}

//! A language and zoom the small screen is held in.
struct SmallScreenSetting {
    l10n::AppLanguage language;
    int zoomIndex;
};

class SmallScreenTest : public ScreenWidthTest, public ::testing::WithParamInterface<SmallScreenSetting> {};

// A 1024 × 768 laptop screen with the assistant panel open, in English, German
// and Russian at the default zoom, and in German and Russian two steps up:
// every screen and every result tab stands whole beside the panel (no sideways
// scroll, no content wider than its view, no one-line text cut), and the
// Analysis tab bar keeps each tab where it stood whichever tab is chosen.
TEST_P(SmallScreenTest, EveryScreenAndResultTabStandsWhole) {
    ASSERT_TRUE(analyseStageOne());
    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    m_store->runOptimizer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && !m_store->optimizerResults().empty(); }, 60000));
    const std::pair<AppTab, const char*> screens[] = {
        {AppTab::Parameters, "parameters"}, {AppTab::Gas, "gas"},         {AppTab::MultiStage, "multistage"},
        {AppTab::Optimizer, "optimizer"},   {AppTab::Report, "report"},   {AppTab::Comparison, "features"},
        {AppTab::Analysis, "analysis"},
    };
    const auto [language, zoomIndex] = GetParam();
    const QString setting = QStringLiteral("%1-%2").arg(QLatin1String(languageName(language))).arg(zoomIndex - kDefaultZoomIndex);
    m_zoom->setIndex(zoomIndex);
    LanguageState::shared().setLanguage(language);
    const auto window = windowShowing(AppTab::Parameters);
    window->resize(1024, 768);
    QTest::qWait(100);
    for (const auto& [tab, screenName] : screens) {
        window->selectTab(tab);
        QTest::qWait(100);
        QWidget* screen = window->currentScreen();
        auto* analysis = qobject_cast<results::AnalysisView*>(screen);
        const QList<QRect> tabPlaces = analysis ? tabButtonPlaces(*analysis) : QList<QRect>();
        for (const results::AnalysisTab resultTab : results::kAllAnalysisTabs) {
            if (!analysis && resultTab != results::AnalysisTab::Performance) break;
            const QString name = analysis ? QStringLiteral("small-%1-%2").arg(QLatin1String(results::rawValue(resultTab).data()), setting)
                                          : QStringLiteral("small-%1-%2").arg(QLatin1String(screenName), setting);
            SCOPED_TRACE(name.toStdString());
            if (analysis) analysis->selectTab(resultTab);
            // A busy machine may take many passes of the event loop for wrapped texts and
            // fitted tables to settle: the wait ends as soon as they have.
            (void)QTest::qWaitFor([&] {
                return sidewaysScrollers(screen).isEmpty() && widerThanTheirView(screen).isEmpty() &&
                       (!analysis || tabButtonPlaces(*analysis) == tabPlaces);
            }, 15000);
            if (analysis) {
                EXPECT_EQ(tabButtonPlaces(*analysis), tabPlaces) << "the tab bar moved its tabs";
            }
            EXPECT_EQ(window->width(), 1024) << "the screen widened the window";
            EXPECT_EQ(sidewaysScrollers(screen).join(u';').toStdString(), "");
            EXPECT_EQ(widerThanTheirView(screen).join(u';').toStdString(), "");
            EXPECT_EQ(cutLabels(screen).join(u';').toStdString(), "");
            if (tab == AppTab::MultiStage) expectStageTableAtTheZoomsSize(screen, m_zoom->scale());
            if (analysis && resultTab == results::AnalysisTab::Performance) {
                const auto* table = screen->findChild<results::PerformanceTableView*>();
                ASSERT_NE(table, nullptr);
                EXPECT_EQ(partedCells(*table).join(u';').toStdString(), "");
            }
            EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-") + name));
            if (analysis) {
                EXPECT_TRUE(hlm::test::grabShowsSomething(*analysis->page(), QStringLiteral("page-") + name));
            }
        }
    }
}

// The demo's third and fourth stages as mushroom discs, whose flow chokes: every figure
// the loss model gives reads "not computed — <why>", a long sentence in Russian. On a
// 1024 × 768 screen beside the panel every reason wraps inside its cell: no Analysis
// tab and no Multi-Stage table is pushed wider than its view.
TEST_F(ScreenWidthTest, ReasonsOfAChokedStageWrapInsideTheirCells) {
    model::HLMProject project = m_store->currentProject();
    for (const std::size_t index : {2u, 3u}) editors::chooseValveType(*project.stage(index), model::ValveType::MushroomDisc);
    m_store->setCurrentProject(project);
    m_store->setSelectedStageIndex(3);
    m_store->runAnalysisAndRecord(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->analysisResult(); }, 60000));
    m_zoom->setIndex(kDefaultZoomIndex);
    const auto window = windowIn(l10n::AppLanguage::Ru, AppTab::Analysis);
    window->resize(1024, 768);
    auto* analysis = qobject_cast<results::AnalysisView*>(window->currentScreen());
    ASSERT_NE(analysis, nullptr);
    for (const results::AnalysisTab tab : results::kAllAnalysisTabs) {
        const QString name = QStringLiteral("window-choked-%1-ru").arg(QLatin1String(results::rawValue(tab).data()));
        SCOPED_TRACE(name.toStdString());
        analysis->selectTab(tab);
        (void)QTest::qWaitFor([&] { return widerThanTheirView(analysis).isEmpty(); }, 1000);
        EXPECT_EQ(widerThanTheirView(analysis).join(u';').toStdString(), "");
        EXPECT_EQ(sidewaysScrollers(analysis).join(u';').toStdString(), "");
    }
    EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-choked-analysis-ru")));

    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    window->selectTab(AppTab::MultiStage);
    QWidget* screen = window->currentScreen();
    (void)QTest::qWaitFor([&] { return widerThanTheirView(screen).isEmpty(); }, 1000);
    EXPECT_EQ(widerThanTheirView(screen).join(u';').toStdString(), "");
    EXPECT_EQ(sidewaysScrollers(screen).join(u';').toStdString(), "");
    expectStageTableAtTheZoomsSize(screen, m_zoom->scale());
    EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("window-choked-multistage-ru")));
}

//! The font a layout test measured with, to say on failure what another machine's fonts differ in.
std::string measuredFont(const QFont& font) {
    const QFontMetrics metrics(font);
    return QStringLiteral("font \"%1\" %2 px, \"Leistungsaufnahme pro Stufe\" %3 px wide")
        .arg(QFontInfo(font).family())
        .arg(QFontInfo(font).pixelSize())
        .arg(metrics.horizontalAdvance(QStringLiteral("Leistungsaufnahme pro Stufe")))
        .toStdString();
}

//! Where the Parameters grid's stages fall short at the current sideways scroll: no stage whole
//! beside the names with its heading over its fields, or a number field drawn in part, cut at
//! either edge of the view with no cover over its cut.
//! The stages standing whole follow, as "whole: 1 2".
QStringList stagesFallingShort(const editors::ParametersView& view, const ui::SidewaysScroll& stages) {
    const editors::StageGrid& grid = *view.stageGrid();
    const QWidget* viewport = stages.viewport();
    const int keptLeft = grid.labelColumnRight();
    const int right = viewport->width();
    const auto across = [viewport](const QWidget& w) {
        const int left = w.mapTo(viewport, QPoint(0, 0)).x();
        return std::pair{left, left + w.width()};
    };
    const auto coverOver = [&](int from, int to) {
        for (const editors::ViewEdge edge : {editors::ViewEdge::Left, editors::ViewEdge::Right}) {
            const editors::CutFieldCover* cover = view.cutFieldCover(edge);
            if (cover->isVisible() && cover->x() <= from && cover->x() + cover->width() >= to) return true;
        }
        return false;
    };
    QStringList short_;
    QStringList wholeStages;
    for (int stage = 0; const editors::StageHeaderCell* head = grid.headerCell(stage); ++stage) {
        const auto [headLeft, headRight] = across(*head);
        bool whole = headLeft >= keptLeft && headLeft < right;
        for (const editors::CommitLineEdit* field : grid.findChildren<editors::CommitLineEdit*>()) {
            if (!field->isVisibleTo(&grid) || !field->objectName().endsWith(QStringLiteral("-%1").arg(stage))) continue;
            const auto [left, fieldRight] = across(*field);
            whole = whole && left >= keptLeft && fieldRight <= right;
            const bool cut = (left < keptLeft && fieldRight > keptLeft) || (left < right && fieldRight > right);
            if (cut && !coverOver(std::max(left, keptLeft), std::min(fieldRight, right)))
                short_ << QStringLiteral("%1 drawn in part at %2…%3 px").arg(field->objectName()).arg(left).arg(fieldRight);
        }
        if (whole) wholeStages << QString::number(stage + 1);
    }
    if (wholeStages.isEmpty()) short_.prepend(QStringLiteral("no stage whole beside the names"));
    return short_ << QStringLiteral("whole: ") + wholeStages.join(u' ');
}

// The demo's five stages two zoom steps up beside the panel, in German and Russian, in the large
// window and on a 1024 × 768 screen: the stage columns have widths of their own, whatever the font,
// so the grid is wider than its view and scrolls. At every sideways scroll the bar can take, and at
// every wheel step to its end and back, some stage stands whole with its heading beside the names,
// and no number field is drawn in part: one cut at an edge of the view stands under a cover.
TEST_F(ScreenWidthTest, ParametersShowAWholeStageWithItsHeadingAtEverySidewaysScroll) {
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        for (const QSize size : {QSize(1380, 900), QSize(1024, 768)}) {
            const QString name = QStringLiteral("window-parameters-sideways-%1-%2").arg(QLatin1String(languageName(language))).arg(size.width());
            SCOPED_TRACE(name.toStdString());
            const auto window = windowIn(language, AppTab::Parameters);
            window->resize(size);
            QTest::qWait(100);
            auto* view = qobject_cast<editors::ParametersView*>(window->currentScreen());
            ASSERT_NE(view, nullptr);
            auto* stages = view->findChild<ui::SidewaysScroll*>();
            ASSERT_NE(stages, nullptr);
            SCOPED_TRACE(measuredFont(view->stageGrid()->font()));
            QScrollBar* bar = stages->horizontalScrollBar();
            ASSERT_GT(bar->maximum(), 0) << "five stages of fixed width fit beside the names";
            // What falls short at the current scroll, and the stages standing whole.
            const auto shortAndWhole = [&] {
                QStringList found = stagesFallingShort(*view, *stages);
                const QString whole = found.takeLast();
                return std::pair{found.join(u';').toStdString(), whole.toStdString()};
            };
            const auto expectWhole = [&](const char* how) {
                const auto [falling, whole] = shortAndWhole();
                EXPECT_EQ(falling, "") << how << " to " << bar->value() << " of " << bar->maximum() << ", " << whole;
            };
            for (int value = 0; value <= bar->maximum(); ++value) {
                bar->setValue(value);
                expectWhole("set");
            }
            const auto wheel = [&](int delta) {
                const QPointF at(stages->viewport()->width() / 2.0, 10.0);
                QWheelEvent turn(at, stages->viewport()->mapToGlobal(at), QPoint(), QPoint(delta, 0), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(stages->viewport(), &turn);
                expectWhole("a wheel step");
            };
            bar->setValue(0);
            for (int before = -1, step = 0; step < 100 && bar->value() != before; ++step) {
                before = bar->value();
                wheel(-120);
            }
            EXPECT_TRUE(shortAndWhole().second.ends_with(" 5")) << "the wheel reaches the last stage";
            EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
            for (int step = 0; step < 100 && bar->value() > 0; ++step) wheel(120);
            EXPECT_EQ(bar->value(), 0) << "the wheel comes back to the first stage";
        }
    }
}

//! Where `widget`'s text stands across `view` [px]: a label's text as its alignment places it in the
//! label (all the label's width where it wraps), a field's or a heading's whole box.
std::pair<int, int> textAcross(const QWidget& widget, const QWidget& view) {
    const int left = widget.mapTo(&view, QPoint(0, 0)).x();
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (!label || label->wordWrap()) return {left, left + widget.width()};
    const QRect inside = label->contentsRect();
    const int text = std::min(inside.width(), QFontMetrics(label->font()).boundingRect(QRect(), label->alignment(), label->text()).width());
    const Qt::Alignment across = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int from = across.testFlag(Qt::AlignRight)     ? inside.right() + 1 - text
                     : across.testFlag(Qt::AlignHCenter) ? inside.left() + (inside.width() - text) / 2
                                                         : inside.left();
    return {left + from, left + from + text};
}

//! The headings, labels and fields of a screen's page that the page's view draws in part at its current
//! sideways scroll: a text reaching past either side of the view while some of it shows, or a one-line
//! label narrower than its text. The texts of a table that scrolls beside its first column are its own
//! (its tests sweep its scroll), but the table itself stands inside the view or is drawn in part.
QStringList drawnInPartOnThePage(const QScrollArea& page) {
    QStringList found;
    const QWidget* view = page.viewport();
    const int scrolled = page.horizontalScrollBar()->value();
    const auto insideATable = [&page](const QWidget* w) {
        for (w = w->parentWidget(); w && w != &page; w = w->parentWidget()) {
            const auto* area = qobject_cast<const QScrollArea*>(w);
            if (area && keepsItsFirstColumnInView(*area)) return true;
        }
        return false;
    };
    for (const QWidget* w : page.widget()->findChildren<QWidget*>()) {
        if (!w->isVisible() || insideATable(w)) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* field = qobject_cast<const QLineEdit*>(w);
        const auto* heading = qobject_cast<const ui::ShrinkingLabel*>(w);  // wraps or ends in "…" inside its box
        const auto* table = qobject_cast<const QScrollArea*>(w);
        if (table && !keepsItsFirstColumnInView(*table)) continue;
        if (label && (label->text().isEmpty() || !label->pixmap().isNull())) continue;
        if (!label && !field && !heading && !table) continue;
        const QString name = (label     ? label->text()
                              : field   ? field->text()
                              : heading ? heading->text()
                                        : QString::fromLatin1(w->metaObject()->className())).left(30);
        if (label && !label->wordWrap() && label->width() + 1 < label->sizeHint().width()) {
            found << QStringLiteral("\"%1\" %2 of %3 px").arg(name).arg(label->width()).arg(label->sizeHint().width());
            continue;
        }
        const auto [left, right] = textAcross(*w, *view);
        if (right <= 0 || left >= view->width() || (left >= 0 && right <= view->width())) continue;
        found << QStringLiteral("\"%1\" at %2…%3 px in a view %4 px wide, scrolled %5 px")
                     .arg(name).arg(left).arg(right).arg(view->width()).arg(scrolled);
    }
    return found;
}

//! What `screen`'s page draws in part at rest and at each sideways scroll step it can take.
void expectNothingDrawnInPartAtAnyScrollOfThePage(QWidget* screen) {
    // The page: the shown scroll area no other one holds.
    QScrollArea* page = nullptr;
    for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
        QWidget* up = area->parentWidget();
        while (up != screen && !qobject_cast<QScrollArea*>(up)) up = up->parentWidget();
        if (up == screen && area->isVisible()) page = area;
    }
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->horizontalScrollBar();
    QStringList found;
    for (int value = 0; value <= bar->maximum() && found.size() < 10; value += std::max(1, bar->singleStep())) {
        bar->setValue(value);
        found << drawnInPartOnThePage(*page);
    }
    bar->setValue(0);
    EXPECT_EQ(found.join(u';').toStdString(), "")
        << "the page scrolls " << bar->maximum() << " px sideways, "
        << page->widget()->minimumSizeHint().width() << " px its least width in " << page->viewport()->width();
}

// An 800 × 600 screen two zoom steps up with the assistant panel open, in German and Russian, where
// the Parameters page's shared heading and the Analysis page's health card reached past the view:
// each page's sideways scroll, at rest and at every step it can take, draws no heading, label or
// field in part; a page that fits its view does not scroll at all.
TEST_F(ScreenWidthTest, PagesDrawNoHeadingOrFigureInPartOnAnEightHundredPixelScreen) {
    ASSERT_TRUE(analyseStageOne());
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        for (const auto& [tab, screenName] : {std::pair{AppTab::Parameters, "parameters"}, std::pair{AppTab::Analysis, "analysis"}}) {
            const QString name = QStringLiteral("window-800-%1-%2").arg(QLatin1String(screenName), QLatin1String(languageName(language)));
            SCOPED_TRACE(name.toStdString());
            const auto window = windowIn(language, tab);
            // From the large window the panel narrows only once the window has: the size is asked for again
            // until its layout, however long a loaded machine takes over it, lets the window reach 800 px.
            (void)QTest::qWaitFor([&] {
                if (window->size() != QSize(800, 600)) window->resize(800, 600);
                return window->size() == QSize(800, 600);
            }, 5000);
            ASSERT_EQ(window->size(), QSize(800, 600));
            QWidget* screen = window->currentScreen();
            (void)QTest::qWaitFor([&] { return widerThanTheirView(screen).isEmpty(); }, 1000);
            expectNothingDrawnInPartAtAnyScrollOfThePage(screen);
            EXPECT_TRUE(hlm::test::grabShowsSomething(*window, name));
        }
    }
}

//! A screen size and language the walk over zooms and the panel is held in.
struct WalkSetting {
    QSize size;
    l10n::AppLanguage language;
};

class WholeAtEverySizeTest : public ScreenWidthTest, public ::testing::WithParamInterface<WalkSetting> {
protected:
    //! The window of windowIn at the setting's size, the panel open or closed, once it has settled.
    std::unique_ptr<MainWindow> walkedWindow(AppTab tab, bool panel) {
        const auto [size, language] = GetParam();
        auto window = windowIn(language, tab);
        if (!panel) window->actions().assistantToggle->trigger();
        // From the large window the panel narrows only once the window has: asked again until it holds.
        (void)QTest::qWaitFor([&] {
            if (window->size() != size) window->resize(size);
            return window->size() == size;
        }, 5000);
        QTest::qWait(60);
        return window;
    }
};

//! A text that shows a figure: one with a digit in it.
bool showsAFigure(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

//! Whether a visible cover over a cut column hides [left, right) of `area`'s view.
bool coveredInView(const QScrollArea& area, int left, int right) {
    for (const editors::CutFieldCover* cover : area.viewport()->findChildren<editors::CutFieldCover*>()) {
        if (cover->isVisible() && cover->x() <= left && cover->x() + cover->width() >= right) return true;
    }
    return false;
}

//! The figures of `screen` cut at a clip edge at the current scroll positions: a one-line text with a
//! digit that gets less width than it needs, or whose text reaches past a side of the view of an area
//! it scrolls in while some of it shows there, with no cover over the part in view.
QStringList figuresCutAtAnEdge(const QWidget& screen) {
    QStringList cut;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || !showsAFigure(label->text())) continue;
        const QString name = label->text().left(30);
        if (label->width() + 1 < label->sizeHint().width()) {
            cut << QStringLiteral("\"%1\" %2 of %3 px").arg(name).arg(label->width()).arg(label->sizeHint().width());
            continue;
        }
        // The part of the text each scroll area it lies in shows, the innermost first.
        const auto [textLeft, textRight] = textAcross(*label, screen);
        int shownLeft = textLeft;
        int shownRight = textRight;
        const QScrollArea* cutBy = nullptr;
        for (const QWidget* w = label->parentWidget(); w && w != &screen; w = w->parentWidget()) {
            const auto* area = qobject_cast<const QScrollArea*>(w);
            if (!area) continue;
            const int viewLeft = area->viewport()->mapTo(&screen, QPoint(0, 0)).x();
            const int viewRight = viewLeft + area->viewport()->width();
            if (!cutBy && shownLeft < shownRight && (shownLeft < viewLeft || shownRight > viewRight)) cutBy = area;
            shownLeft = std::max(shownLeft, viewLeft);
            shownRight = std::min(shownRight, viewRight);
        }
        if (!cutBy || shownLeft >= shownRight) continue;
        const int viewLeft = cutBy->viewport()->mapTo(&screen, QPoint(0, 0)).x();
        if (coveredInView(*cutBy, shownLeft - viewLeft, shownRight - viewLeft)) continue;
        cut << QStringLiteral("\"%1\" %2 of %3 px shown by %4").arg(name).arg(shownRight - shownLeft).arg(textRight - textLeft)
                   .arg(cutBy->objectName().isEmpty() ? QStringLiteral("the page") : cutBy->objectName());
    }
    return cut;
}

//! Every sideways scroll position of `bar` worth a look, a few pixels apart and both ends.
std::vector<int> sidewaysPositions(const QScrollBar& bar) {
    std::vector<int> positions;
    for (int value = 0; value < bar.maximum(); value += 3) positions.push_back(value);
    positions.push_back(bar.maximum());
    return positions;
}

// The Multi-Stage screen of the five-stage demo at each zoom, with the panel and without: no figure
// (a tile, a column of the stage table, an interstage temperature, the total) is cut at rest or at
// any sideways scroll of the stage table, and each of its columns stands whole at some scroll.
TEST_P(WholeAtEverySizeTest, MultiStageFiguresStandWholeAndWithinReach) {
    m_store->runMultiStage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_store->isRunning() && m_store->multiStageResult(); }, 60000));
    for (int zoom = kDefaultZoomIndex; zoom <= kDefaultZoomIndex + 3; ++zoom) {
        for (const bool panel : {true, false}) {
            SCOPED_TRACE(QStringLiteral("zoom +%1, panel %2").arg(zoom - kDefaultZoomIndex).arg(panel ? "open" : "closed").toStdString());
            m_zoom->setIndex(zoom);
            const auto window = walkedWindow(AppTab::MultiStage, panel);
            QWidget* screen = window->currentScreen();
            auto* table = screen->findChild<ui::SidewaysScroll*>(QStringLiteral("stageTableColumns"));
            ASSERT_NE(table, nullptr);
            QScrollBar* bar = table->horizontalScrollBar();
            QStringList cut;
            for (const int value : sidewaysPositions(*bar)) {
                bar->setValue(value);
                for (const QString& found : figuresCutAtAnEdge(*screen))
                    if (!cut.contains(found)) cut << found + QStringLiteral(" at scroll %1").arg(value);
                if (cut.size() > 8) break;
            }
            EXPECT_EQ(cut.join(u';').toStdString(), "");
            // Each column's heading stands whole in the view at some scroll.
            const QList<QLabel*> headings = table->widget()->findChildren<QLabel*>();
            for (const QLabel* heading : headings) {
                if (heading->y() > 4 || heading->text().isEmpty()) continue;  // the first line only
                bool seen = false;
                for (const int value : sidewaysPositions(*bar)) {
                    bar->setValue(value);
                    const int left = heading->mapTo(table->viewport(), QPoint(0, 0)).x();
                    seen = seen || (left >= 0 && left + heading->width() <= table->viewport()->width() &&
                                    !coveredInView(*table, left, left + heading->width()));
                }
                EXPECT_TRUE(seen) << "the column \"" << heading->text().toStdString() << "\" is out of reach";
            }
            bar->setValue(0);
            if (panel && zoom == kDefaultZoomIndex + 2) {
                EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("walk-multistage-%1-%2")
                                                                       .arg(GetParam().size.width())
                                                                       .arg(QLatin1String(languageName(GetParam().language)))));
            }
        }
    }
}

//! The columns of figures of the Performance table standing whole in sight (not under a cover) now.
std::vector<results::PerformanceColumn> wholeFigureColumns(const results::PerformanceTableView& table) {
    std::vector<results::PerformanceColumn> whole;
    for (const FigureColumnInView& c : figureColumnsInView(table, 0))
        if (c.shown == c.right - c.left) whole.push_back(c.column);
    return whole;
}

//! The end columns standing whole in sight with no heading of their side over them.
QStringList endColumnsWithoutTheirSide(const results::PerformanceTableView& table) {
    QStringList unnamed;
    const int scrolled = table.sidewaysScroll()->horizontalScrollBar()->value();
    for (const results::PerformanceColumn column : wholeFigureColumns(table)) {
        if (column == results::PerformanceColumn::Stage) continue;
        const int left = table.columnPlaces().leftPx[static_cast<std::size_t>(column)];
        const int right = left + table.table()->columnWidth(static_cast<int>(column));
        const std::vector<QRectF> headings = table.sideHeadingPlaces();
        // A side's heading stands only over its own two columns.
        const bool named = std::any_of(headings.begin(), headings.end(), [&](const QRectF& heading) {
            return heading.left() < right && heading.right() > left;
        });
        if (!named) unnamed << QStringLiteral("column %1 at scroll %2").arg(static_cast<int>(column)).arg(scrolled);
    }
    return unnamed;
}

// The Performance tab at each zoom, with the panel and without: at rest and at every sideways scroll no
// figure is drawn in part, every end's column in sight stands under its side's heading, the Stage column
// stays beside the labels while the table scrolls, and every column of figures stands whole at some
// scroll (a table showing only its labels and covers fails here).
TEST_P(WholeAtEverySizeTest, PerformanceFiguresStandWholeNamedAndWithinReach) {
    ASSERT_TRUE(analyseStageOne());
    for (int zoom = kDefaultZoomIndex; zoom <= kDefaultZoomIndex + 3; ++zoom) {
        for (const bool panel : {true, false}) {
            SCOPED_TRACE(QStringLiteral("zoom +%1, panel %2").arg(zoom - kDefaultZoomIndex).arg(panel ? "open" : "closed").toStdString());
            m_zoom->setIndex(zoom);
            const auto window = walkedWindow(AppTab::Analysis, panel);
            auto* table = window->currentScreen()->findChild<results::PerformanceTableView*>();
            ASSERT_NE(table, nullptr);
            scrollPageTo(*table);
            QScrollBar* bar = const_cast<QScrollBar*>(table->sidewaysScroll()->horizontalScrollBar());
            // Narrower than it needs, the panel has given way; the window's own width then bounds the table.
            const bool panelInView = window->assistantPanel() && window->assistantPanel()->isVisible();
            // A panel asked for but not in view says why, on its toggle, in the interface language.
            const QString gaveWay = ui::localizedText(l10n::L10n::assistantPanelGaveWay);
            EXPECT_EQ(window->isAssistantPanelGivenWay(), panel && !panelInView);
            EXPECT_EQ(window->actions().assistantToggle->toolTip().contains(gaveWay), panel && !panelInView)
                << window->actions().assistantToggle->toolTip().toStdString();
            // Too narrow for its Stage column even so, the table says that it needs more room.
            const auto* roomNote = table->findChild<QLabel*>(QStringLiteral("roomNote"));
            ASSERT_NE(roomNote, nullptr);
            EXPECT_EQ(roomNote->isVisible(), table->width() < table->leastWidth());
            if (!(table->columnPlaces().pinnedColumns == 3 || bar->maximum() == 0)) {
                EXPECT_TRUE(roomNote->isVisible() && roomNote->text() == ui::localizedText(l10n::L10n::tableNeedsMoreRoom))
                    << "the Stage column scrolls away unsaid";
            }
            if (table->width() < table->leastWidth()) {
                EXPECT_FALSE(panelInView)
                    << "the panel keeps its room beside a table " << table->width() << " px wide, needing " << table->leastWidth();
            } else if (bar->maximum() > 0) {
                EXPECT_EQ(table->columnPlaces().pinnedColumns, 3) << "the Stage column scrolls away";
            }
            QStringList faults;
            std::set<results::PerformanceColumn> reached;
            for (const int value : sidewaysPositions(*bar)) {
                bar->setValue(value);
                if (faults.size() < 8) {
                    faults << figuresDrawnInPart(*table, ui::scaled(8.0, m_zoom->scale()));
                    faults << endColumnsWithoutTheirSide(*table);
                }
                for (const results::PerformanceColumn column : wholeFigureColumns(*table)) reached.insert(column);
            }
            EXPECT_EQ(faults.join(u';').toStdString(), "");
            EXPECT_EQ(reached.size(), 5u) << "columns of figures out of reach (" << table->width() << " px for the table)";
            bar->setValue(0);
            if (panel && !panelInView) {
                // Given room again, the panel comes back by itself and its toggle says nothing more.
                window->resize(1920, 1080);
                EXPECT_TRUE(QTest::qWaitFor([&] { return window->assistantPanel() && window->assistantPanel()->isVisible(); }, 5000))
                    << "the panel stays away in a window " << window->width() << " px wide";
                EXPECT_FALSE(window->isAssistantPanelGivenWay());
                EXPECT_FALSE(window->actions().assistantToggle->toolTip().contains(gaveWay));
            }
            if (panel && zoom == kDefaultZoomIndex + 2) {
                EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("walk-performance-%1-%2")
                                                                       .arg(GetParam().size.width())
                                                                       .arg(QLatin1String(languageName(GetParam().language)))));
            }
        }
    }
}

// The Parameters screen at each zoom, with the panel and without: at every sideways scroll some stage
// stands whole beside the names, and no number field is drawn in part.
TEST_P(WholeAtEverySizeTest, ParametersShowAStageAtEveryScroll) {
    for (int zoom = kDefaultZoomIndex; zoom <= kDefaultZoomIndex + 3; ++zoom) {
        for (const bool panel : {true, false}) {
            SCOPED_TRACE(QStringLiteral("zoom +%1, panel %2").arg(zoom - kDefaultZoomIndex).arg(panel ? "open" : "closed").toStdString());
            m_zoom->setIndex(zoom);
            const auto window = walkedWindow(AppTab::Parameters, panel);
            auto* view = qobject_cast<editors::ParametersView*>(window->currentScreen());
            ASSERT_NE(view, nullptr);
            auto* stages = view->findChild<ui::SidewaysScroll*>();
            ASSERT_NE(stages, nullptr);
            QScrollBar* bar = stages->horizontalScrollBar();
            QStringList faults;
            for (const int value : sidewaysPositions(*bar)) {
                bar->setValue(value);
                QStringList found = stagesFallingShort(*view, *stages);
                found.removeLast();  // the stages standing whole
                if (faults.size() < 8) faults << found;
            }
            EXPECT_EQ(faults.join(u';').toStdString(), "");
            bar->setValue(0);
            if (panel && zoom == kDefaultZoomIndex + 2) {
                EXPECT_TRUE(hlm::test::grabShowsSomething(*window, QStringLiteral("walk-parameters-%1-%2")
                                                                       .arg(GetParam().size.width())
                                                                       .arg(QLatin1String(languageName(GetParam().language)))));
            }
        }
    }
}

// One ctest case per size and language, so that they run side by side; ctest runs them again under a
// condensed and a serif font (a private fontconfig of the test's).
INSTANTIATE_TEST_SUITE_P(ScreenWidthTest, WholeAtEverySizeTest,
                         ::testing::ValuesIn([] {
                             std::vector<WalkSetting> settings;
                             for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
                                 for (const auto& [language, name] : kLanguages) settings.push_back({size, language});
                             return settings;
                         }()),
                         [](const ::testing::TestParamInfo<WalkSetting>& info) {
                             return std::string(languageName(info.param.language)) + "_" +
                                    std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height());
                         });

// One ctest case per setting, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(ScreenWidthTest, SmallScreenTest,
                         ::testing::Values(SmallScreenSetting{l10n::AppLanguage::En, kDefaultZoomIndex},
                                           SmallScreenSetting{l10n::AppLanguage::De, kDefaultZoomIndex},
                                           SmallScreenSetting{l10n::AppLanguage::Ru, kDefaultZoomIndex},
                                           SmallScreenSetting{l10n::AppLanguage::De, kTwoStepsUp},
                                           SmallScreenSetting{l10n::AppLanguage::Ru, kTwoStepsUp}),
                         [](const ::testing::TestParamInfo<SmallScreenSetting>& info) {
                             return std::string(languageName(info.param.language)) + "_zoom" +
                                    std::to_string(info.param.zoomIndex - kDefaultZoomIndex);
                         });

}  // namespace
}  // namespace hlm::app::shell
