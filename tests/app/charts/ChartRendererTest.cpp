// The renderer draws a description on screen and onto any paint device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <cmath>
#include <numbers>

#include "app/analysis/dynamics/PulsationModel.h"
#include "app/charts/ChartBuilder.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/UiScale.h"
#include "core/analysis/AnalysisResult.h"
#include "core/util/Format.h"
#include "support/LanguageScope.h"

namespace hlm::app::charts {
namespace {

ChartDescription twoDashedSeries() {
    ChartRequest request;
    const Stroke dashed{.color = ColorRole::Orange, .widthPt = 1.5, .dashPt = {5.0, 4.0}};
    SeriesRequest actual;
    actual.name = "Actual";
    actual.points = {{0, 1}, {1, 4}, {2, 2}};
    actual.stroke = dashed;
    SeriesRequest reference;
    reference.name = "Reference";
    reference.points = {{0, 2}, {1, 3}, {2, 1}};
    reference.stroke.color = ColorRole::Teal;
    reference.stroke.dashPt = {3, 3};
    request.series = {actual, reference};
    ChartRule limit;
    limit.value = 3.5;
    limit.stroke.color = ColorRole::Red;
    limit.stroke.widthPt = 1.0;
    limit.label = "limit";
    request.rules.push_back(limit);
    request.annotations.push_back({.at = {1, 4}, .text = "peak"});
    request.x.title = "Volume";
    request.y.title = "Pressure";
    request.legendVisible = true;
    request.heightPt = 200;
    return buildChart(request);
}

//! Pixels that differ from the top-left (background) pixel.
int drawnPixels(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ++count;
    return count;
}

TEST(ChartRenderer, ViewGrabShowsTheChart) {
    ChartView view(twoDashedSeries());
    view.resize(400, 200);
    view.show();
    const QImage grab = view.grab().toImage();
    EXPECT_EQ(view.height(), 200);
    EXPECT_GT(drawnPixels(grab), 500);

    // The chart draws its own legend: one entry per data series (the rule has
    // none), each name whole, under the plot.
    EXPECT_FALSE(view.chart()->legend()->isVisible());
    QStringList names;
    for (QGraphicsItem* item : view.chart()->childItems())
        if (const auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) names << text->text();
    EXPECT_EQ(names.count("Actual"), 1);
    EXPECT_EQ(names.count("Reference"), 1);
    EXPECT_EQ(names.count("limit"), 1);  // the rule's label at its end
    const auto* dashed = qobject_cast<QLineSeries*>(view.chart()->series().at(1));
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->pen().dashPattern(), (QList<qreal>{5.0 / 1.5, 4.0 / 1.5}));
}

TEST(ChartRenderer, PaintsOntoAnImage) {
    QImage image(400, 250, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintChart(twoDashedSeries(), painter, QRectF(0, 0, 400, 250));
    }
    EXPECT_GT(drawnPixels(image), 500);
}

TEST(ChartRenderer, LogAxisWithZerosAndALongSeriesDraw) {
    ChartRequest request;
    SeriesRequest line;
    line.name = "long";
    for (int i = 0; i < 20000; ++i) line.points.push_back({double(i), i % 100 == 0 ? 0.0 : 1.0 + i % 37});
    request.series.push_back(line);
    request.y.kind = AxisRequest::Kind::Log;
    const ChartDescription description = buildChart(request);

    ChartView view(description);
    view.resize(500, 300);
    view.show();
    const auto* drawn = qobject_cast<QLineSeries*>(view.chart()->series().at(1));
    ASSERT_NE(drawn, nullptr);
    EXPECT_LT(drawn->count(), 4 * 1000 + 1);  // thinned for drawing; the description keeps all points
    EXPECT_EQ(view.description().series[0].runs[0].size(), 20000u);
    EXPECT_GT(drawnPixels(view.grab().toImage()), 500);
}

TEST(ChartRenderer, SameDescriptionKeepsTheChart) {
    ChartView view(twoDashedSeries());
    const QChart* first = view.chart();
    view.setDescription(twoDashedSeries());
    EXPECT_EQ(view.chart(), first);
    ChartDescription other = twoDashedSeries();
    other.series.pop_back();
    view.setDescription(other);
    EXPECT_NE(view.chart(), first);
}

TEST(ChartRenderer, StackedBarsWithALabelAboveTheStack) {
    ChartRequest request;
    request.categories = {"Stage 1", "Stage 2"};
    request.barLayers = {{.name = "Shaft", .values = {40.0, 30.0}, .color = ColorRole::Blue, .gradient = true,
                          .topLabels = {"40", "30"}},
                         {.name = "Valve", .values = {20.0, 5.0}, .color = ColorRole::Red, .gradient = true,
                          .topLabels = {}}};
    ChartView view(buildChart(request));
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    const QImage grab = view.grab().toImage();
    auto* stack = qobject_cast<QStackedBarSeries*>(view.chart()->series().at(1));
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->count(), 2);

    // Inside the first bar: blue in the shaft part, red in the loss stacked on it.
    auto pixelAt = [&](double x, double y) {
        const QPoint p = view.chart()->mapToPosition(QPointF(x, y), stack).toPoint();
        return QColor(grab.pixel(p));
    };
    const QColor shaft = pixelAt(0.0, 20.0);
    const QColor loss = pixelAt(0.0, 50.0);
    EXPECT_GT(shaft.blue(), shaft.red() + 40);
    EXPECT_GT(loss.red(), loss.blue() + 40);

    // The first label stands above the whole stack (at 60), not inside the loss bar.
    const QGraphicsSimpleTextItem* label = nullptr;
    for (QGraphicsItem* item : view.chart()->childItems()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (text && text->text() == "40") label = text;
    }
    ASSERT_NE(label, nullptr);
    const QPointF top = view.chart()->mapToPosition(QPointF(0.0, 60.0), stack);
    EXPECT_LE(label->sceneBoundingRect().bottom(), top.y());
    EXPECT_NEAR(label->sceneBoundingRect().center().x(), top.x(), 1.0);
}

// A suction pipe's pressure at the valve face spans 7.11 … 7.34 bar: each tick of its axes shows its
// number, none is cut to "…", at the widths and interface scales the pulsation tab is shown at.
TEST(ChartRenderer, TicksOfANarrowPressureSpanShowTheirNumbers) {
    analysis::AnalysisResult r;
    for (int i = 0; i < 360; ++i) {
        r.eulerResult.timeSeriesP.push_back(7.225 + 0.115 * std::sin(i * std::numbers::pi / 180.0));
        r.eulerResult.timeSeriesPDis.push_back(18.0 + 0.2 * std::sin(i * std::numbers::pi / 180.0));
    }
    const results::PulsationModel m = results::pulsationTab(r, {});
    struct Size {
        int width;
        double scale;
    } const sizes[] = {{320, 1.0}, {480, 1.5}, {900, 2.0}};
    for (const Size& size : sizes) {
        for (std::size_t pipe = 0; pipe < m.charts.size(); ++pipe) {
            ChartView view;
            view.setProperty(ui::UIScaleKey::kProperty, size.scale);
            view.setDescription(m.charts[pipe]);
            view.resize(size.width, view.height());
            view.show();
            QApplication::processEvents();
            view.grab().toImage().save(QStringLiteral(HLM_TEST_OUTPUT_DIR "/pulsation-axes-%1-%2.png")
                                           .arg(pipe)
                                           .arg(size.width));
            QStringList ticks;
            for (QGraphicsItem* item : view.scene()->items())
                if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                    ticks << text->toPlainText();
            SCOPED_TRACE(util::format("{} px at {}: ", size.width, size.scale) +
                         ticks.join(QStringLiteral(" | ")).toStdString());
            EXPECT_TRUE(ticks.contains(pipe == 0 ? QStringLiteral("7.2") : QStringLiteral("18.0")));
            EXPECT_TRUE(ticks.contains(QStringLiteral("180")));
            // Qt cuts a label that does not fit to "..." (or "…").
            for (const QString& tick : ticks)
                EXPECT_FALSE(tick.contains(QChar(0x2026)) || tick.contains(QStringLiteral("..."))) << tick.toStdString();
        }
    }
}

// The optimizer's health histogram in German: "Ausgezeichnet" is wider than the label Qt Charts gives its
// bar at these widths. Every letter of every name is drawn (a long word broken over lines with a hyphen
// where German hyphenation allows), none is cut to "...", and the chart grows so that its axis titles are whole.
TEST(ChartRenderer, BarNamesWiderThanTheirLabelAreDrawnWhole) {
    const test::LanguageScope german(l10n::AppLanguage::De);
    ChartRequest request;
    const char* names[] = {"Kritisch\n<60", "Mäßig\n60–84", "Gut\n84–102", "Ausgezeichnet\n≥102"};
    for (const char* name : names) request.bars.push_back({.category = QString::fromUtf8(name), .value = 10.0});
    request.y.title = QStringLiteral("# Kandidaten");
    request.y.kind = AxisRequest::Kind::FromData;
    request.heightPt = 140;
    const ChartDescription histogram = buildChart(request);
    struct Size {
        int width;
        double scale;
    } const sizes[] = {{320, 1.0}, {420, 1.0}, {480, 1.5}, {900, 2.0}};
    for (const Size& size : sizes) {
        ChartView view;
        view.setProperty(ui::UIScaleKey::kProperty, size.scale);
        view.setDescription(histogram);
        view.resize(size.width, view.height());
        view.show();
        QApplication::processEvents();
        QString drawn;
        QStringList elided;
        for (QGraphicsItem* item : view.scene()->items()) {
            const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            const QString plain = text->toPlainText();
            drawn += plain + QLatin1Char('|');
            if (plain.contains(QChar(0x2026)) || plain.contains(QStringLiteral("..."))) elided << plain;
        }
        SCOPED_TRACE(util::format("{} px at {}: ", size.width, size.scale) + drawn.toStdString());
        EXPECT_TRUE(elided.isEmpty());
        // A broken word's parts joined again (a range broken after its dash too), the lines of a name read as its words.
        QString joined = drawn;
        joined.replace(QStringLiteral("-\n"), QString())
            .replace(QStringLiteral("–\n"), QStringLiteral("–"))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const char* name : names)
            EXPECT_TRUE(joined.contains(QString::fromUtf8(name).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        EXPECT_TRUE(drawn.contains(QStringLiteral("# Kandidaten|")));
    }
}

}  // namespace
}  // namespace hlm::app::charts
