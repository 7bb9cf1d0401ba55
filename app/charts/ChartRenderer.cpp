#include "app/charts/ChartRenderer.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/charts/AxisTicks.h"
#include "app/charts/ChartBuilder.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/TwoLines.h"
#include "app/ui/UiScale.h"
#include "core/util/Checked.h"

namespace hlm::app::charts {

namespace {

constexpr double kAxisFontPt = 10.0;
constexpr double kTitleFontPt = 10.0;
constexpr double kAnnotationFontPt = 10.0;

QPen strokePen(const Stroke& stroke, ChartPalette palette) {
    QPen pen(resolveColor(stroke.color, stroke.opacity, palette), std::max(stroke.widthPt, 0.0));
    switch (stroke.cap) {
        case LineCap::Butt: pen.setCapStyle(Qt::FlatCap); break;
        case LineCap::Round: pen.setCapStyle(Qt::RoundCap); break;
        case LineCap::Square: pen.setCapStyle(Qt::SquareCap); break;
    }
    switch (stroke.join) {
        case LineJoin::Miter: pen.setJoinStyle(Qt::MiterJoin); break;
        case LineJoin::Round: pen.setJoinStyle(Qt::RoundJoin); break;
        case LineJoin::Bevel: pen.setJoinStyle(Qt::BevelJoin); break;
    }
    const std::vector<double> dash = dashInPenWidths(stroke);
    if (!dash.empty()) pen.setDashPattern(QList<qreal>(dash.begin(), dash.end()));
    return pen;
}

QAbstractAxis* styled(QAbstractAxis* made, const QString& title, double scale, ChartPalette palette) {
    made->setTitleText(title);
    made->setTitleFont(ui::scaledFont(kTitleFontPt, scale));
    made->setLabelsFont(ui::scaledFont(kAxisFontPt, scale));
    made->setLabelsColor(resolveColor(ColorRole::Secondary, 1.0, palette));
    made->setTitleBrush(resolveColor(ColorRole::Secondary, 1.0, palette));
    made->setGridLineColor(resolveColor(ColorRole::Secondary, 0.2, palette));
    made->setLinePenColor(resolveColor(ColorRole::Secondary, 0.5, palette));
    return made;
}

//! A category name as the axis draws it: as rich text, the plain text escaped, its line breaks kept.
QString categoryLabelText(const QString& name) {
    return name.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QAbstractAxis* makeCategoryAxis(const std::vector<QString>& categories, const ChartAxis& axis, double scale,
                                ChartPalette palette) {
    auto* made = new QBarCategoryAxis();
    for (const QString& c : categories) made->append(categoryLabelText(c));
    made->setGridLineVisible(false);
    return styled(made, axis.title, scale, palette);
}

QAbstractAxis* makeAxis(const ChartAxis& axis, double scale, ChartPalette palette) {
    QAbstractAxis* made = nullptr;
    if (axis.scale == AxisScale::Log) {
        auto* log = new QLogValueAxis();
        log->setBase(10.0);
        log->setRange(axis.range.min, axis.range.max);
        log->setLabelFormat(axis.labelFormat);
        made = log;
    } else {
        auto* linear = new QValueAxis();
        linear->setRange(axis.range.min, axis.range.max);
        linear->setTickCount(axis.tickCount);
        linear->setLabelFormat(axis.labelFormat);
        made = linear;
    }
    return styled(made, axis.title, scale, palette);
}

QBrush barBrush(const ChartBarLayer& layer, ChartPalette palette) {
    if (!layer.gradient) return resolveColor(layer.color, layer.opacity, palette);
    QLinearGradient fade(0.0, 0.0, 0.0, 1.0);
    fade.setCoordinateMode(QGradient::ObjectBoundingMode);
    fade.setColorAt(0.0, resolveColor(layer.color, layer.opacity, palette));
    fade.setColorAt(1.0, resolveColor(layer.color, 0.55 * layer.opacity, palette));
    return fade;
}

void addBars(QChart* chart, const ChartDescription& d, QAbstractAxis* x, QAbstractAxis* y, ChartPalette palette) {
    if (d.barLayers.empty()) return;
    auto* stack = new QStackedBarSeries(chart);
    for (const ChartBarLayer& layer : d.barLayers) {
        auto* set = new QBarSet(layer.name, stack);
        for (double v : layer.values) set->append(v);
        set->setBrush(barBrush(layer, palette));
        set->setPen(Qt::NoPen);
        stack->append(set);
    }
    stack->setBarWidth(0.55);
    chart->addSeries(stack);
    stack->attachAxis(x);
    stack->attachAxis(y);
}

QLineSeries* addLine(QChart* chart, const QString& name, const QList<QPointF>& points, const QPen& pen,
                     QAbstractAxis* x, QAbstractAxis* y) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    series->setPen(pen);
    series->replace(points);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

void hideMarkers(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

//! A marker's shape around its centre, `diameter` across.
QPainterPath markerPath(MarkerShape shape, double diameter) {
    QPainterPath path;
    const double r = diameter / 2.0;
    if (shape == MarkerShape::Circle) {
        path.addEllipse(QPointF(0, 0), r, r);
        return path;
    }
    // A five-pointed star, its inner radius 0.45 of the outer.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? r : 0.45 * r;
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        const QPointF p(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

//! A marker drawn as an item of the chart, moved to its data point with the plot area.
struct PinnedMarker {
    QGraphicsPathItem* item;
    QPointF at;
};

//! The markers (thinned for drawing) as chart items; their places are set with the texts'.
std::vector<PinnedMarker> addMarkers(QChart* chart, const ChartDescription& d, ChartPalette palette) {
    std::vector<PinnedMarker> pinned;
    for (const ChartMarker& m : thinMarkersForDrawing(d.markers)) {
        auto* item = new QGraphicsPathItem(markerPath(m.shape, 2.0 * markerRadiusPt(m)), chart);
        item->setBrush(resolveColor(m.color, m.opacity, palette));
        item->setPen(Qt::NoPen);
        item->setZValue(10);
        pinned.push_back({item, QPointF(m.at.x, m.at.y)});
    }
    return pinned;
}
//! A text item pinned to a data point; moved whenever the plot area changes.
struct PinnedText {
    QGraphicsSimpleTextItem* item;
    QPointF at;
    AnnotationPlacement placement = AnnotationPlacement::AboveRight;
    double gap = 4.0;  //!< from the point, above or below it
};

constexpr const char* kLegendExtraHeightProperty = "hlmLegendExtraHeight";

//! The legend of a line chart drawn by the chart itself, in as many centred lines
//! under the plot as its entries need: Qt's own legend keeps one line and cuts
//! the names short ("Dual Conce…").
void addWrappingLegend(QChart* chart, const ChartDescription& d, double scale, ChartPalette palette) {
    chart->legend()->setVisible(false);
    const QFont font = ui::scaledFont(kAxisFontPt, scale);
    const QFontMetricsF metrics(font);
    const double swatch = 14.0 * scale;
    const double gap = 4.0 * scale;
    const double spacing = 12.0 * scale;
    const double lineHeight = std::max(metrics.height(), swatch) + 2.0 * scale;
    struct Entry {
        QGraphicsPathItem* swatch;
        QGraphicsSimpleTextItem* text;
        double width;
    };
    std::vector<Entry> entries;
    for (const ChartSeries& s : d.series) {
        if (!s.inLegend) continue;
        QPainterPath stroke;
        stroke.moveTo(0.0, 0.0);
        stroke.lineTo(swatch, 0.0);
        auto* line = new QGraphicsPathItem(stroke, chart);
        line->setPen(strokePen(s.stroke, palette));
        auto* text = new QGraphicsSimpleTextItem(s.name, chart);
        text->setFont(font);
        text->setBrush(resolveColor(ColorRole::Primary, 1.0, palette));
        entries.push_back({line, text, swatch + gap + metrics.horizontalAdvance(s.name)});
    }
    if (entries.empty()) return;
    const auto lay = [chart, entries, lineHeight, spacing, swatch, gap] {
        constexpr int kEdge = 4;
        std::vector<double> widths;
        for (const Entry& e : entries) widths.push_back(e.width);
        const double width = chart->size().width() - 2.0 * kEdge;
        const std::vector<std::size_t> starts = legendLineStarts(widths, width, spacing);
        const int bottom = kEdge + util::roundToInt(std::ceil(static_cast<double>(starts.size()) * lineHeight), 0);
        if (chart->margins().bottom() != bottom) {
            chart->setMargins(QMargins(kEdge, kEdge, kEdge, bottom));
            // A view grows by the lines beyond the first, so the plot keeps its height.
            chart->setProperty(kLegendExtraHeightProperty,
                               util::roundToInt(static_cast<double>(starts.size() - 1) * lineHeight, 0));
            emit chart->plotAreaChanged(chart->plotArea());
        }
        double top = chart->size().height() - bottom + kEdge / 2.0;
        for (std::size_t l = 0; l < starts.size(); ++l) {
            const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : entries.size();
            double total = 0.0;
            for (std::size_t i = starts[l]; i < end; ++i) total += entries[i].width + (i > starts[l] ? spacing : 0.0);
            double x = kEdge + std::max(0.0, (width - total) / 2.0);
            for (std::size_t i = starts[l]; i < end; ++i) {
                const QRectF box = entries[i].text->boundingRect();
                entries[i].swatch->setPos(x, top + lineHeight / 2.0);
                entries[i].text->setPos(x + swatch + gap, top + (lineHeight - box.height()) / 2.0);
                x += entries[i].width + spacing;
            }
            top += lineHeight;
        }
    };
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, lay);
    lay();
}

//! Builds the whole chart; `pixelColumns` is the drawn width for decimation.
QChart* createChart(const ChartDescription& d, int pixelColumns, double scale, ChartPalette palette) {
    auto* chart = new QChart();
    chart->setBackgroundRoundness(0);
    // A marker on the plot's top or trailing edge (a Pareto point at 1.0) stands whole inside the chart.
    double markerReach = 4.0;
    for (const ChartMarker& m : d.markers) markerReach = std::max(markerReach, markerRadiusPt(m) + 1.0);
    const int edge = util::roundToInt(std::ceil(markerReach), 4);
    chart->setMargins(QMargins(4, edge, edge, 4));
    chart->setBackgroundBrush(palette == ChartPalette::Light ? QColor(Qt::white)
                                                             : QApplication::palette().color(QPalette::Base));
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setVisible(d.legendVisible);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ui::scaledFont(kAxisFontPt, scale));
    chart->legend()->setLabelColor(resolveColor(ColorRole::Primary, 1.0, palette));

    const bool bars = !d.categories.empty();
    QAbstractAxis* x = bars ? makeCategoryAxis(d.categories, d.x, scale, palette) : makeAxis(d.x, scale, palette);
    QAbstractAxis* y = makeAxis(d.y, scale, palette);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // The anchor carries no points; it maps data points to positions for the texts.
    QLineSeries* anchor = addLine(chart, QString(), {}, QPen(Qt::transparent), x, y);
    hideMarkers(chart, anchor);
    if (bars) addBars(chart, d, x, y, palette);

    for (const ChartSeries& s : d.series) {
        const QPen pen = strokePen(s.stroke, palette);
        bool first = true;
        for (const auto& run : s.runs) {
            QList<QPointF> points;
            for (const ChartPoint& p : decimateForDrawing(run, pixelColumns)) points.append(QPointF(p.x, p.y));
            QLineSeries* line = addLine(chart, s.name, points, pen, x, y);
            line->setPointsVisible(s.pointsVisible);
            if (!first || !s.inLegend) hideMarkers(chart, line);
            first = false;
        }
        // A series without points still has its legend entry.
        if (s.runs.empty() && s.inLegend) addLine(chart, s.name, {}, pen, x, y);
    }

    if (d.legendVisible && !bars) addWrappingLegend(chart, d, scale, palette);
    const std::vector<PinnedMarker> markers = addMarkers(chart, d, palette);

    std::vector<PinnedText> pinned;
    auto pin = [&](const QString& text, QPointF at, ColorRole color,
                   AnnotationPlacement placement = AnnotationPlacement::AboveRight, double fontPt = kAnnotationFontPt,
                   double gap = 4.0) {
        if (text.isEmpty()) return;
        auto* item = new QGraphicsSimpleTextItem(text, chart);
        item->setFont(ui::scaledFont(fontPt, scale));
        item->setBrush(resolveColor(color, 1.0, palette));
        pinned.push_back({item, at, placement, gap});
    };
    for (const ChartRule& r : d.rules) {
        const bool horizontal = r.orientation == RuleOrientation::Horizontal;
        const QList<QPointF> ends = horizontal
                                        ? QList<QPointF>{{d.x.range.min, r.value}, {d.x.range.max, r.value}}
                                        : QList<QPointF>{{r.value, d.y.range.min}, {r.value, d.y.range.max}};
        hideMarkers(chart, addLine(chart, r.label, ends, strokePen(r.stroke, palette), x, y));
        pin(r.label, horizontal ? QPointF(d.x.range.min, r.value) : QPointF(r.value, d.y.range.max),
            r.stroke.color);
    }
    for (const ChartAnnotation& a : d.annotations)
        pin(a.text, QPointF(a.at.x, a.at.y), a.color, a.placement, a.fontPt, annotationGapPt(d, a));
    for (std::size_t l = 0; l < d.barLayers.size(); ++l) {
        const std::vector<QString>& labels = d.barLayers[l].topLabels;
        for (std::size_t i = 0; i < labels.size(); ++i)
            pin(labels[i], QPointF(static_cast<double>(i), stackTop(d.barLayers, i)), ColorRole::Secondary,
                AnnotationPlacement::Above);
    }

    auto place = [chart, anchor, pinned, markers] {
        for (const PinnedText& p : pinned) {
            const QPointF pos = chart->mapToPosition(p.at, anchor);
            const QRectF box = p.item->boundingRect();
            switch (p.placement) {
                case AnnotationPlacement::AboveRight: p.item->setPos(pos + QPointF(3.0, -box.height() - 1.0)); break;
                case AnnotationPlacement::Above:
                    p.item->setPos(pos + QPointF(-box.width() / 2.0, -box.height() - p.gap));
                    break;
                case AnnotationPlacement::Below: p.item->setPos(pos + QPointF(-box.width() / 2.0, p.gap)); break;
            }
        }
        const QRectF plot = chart->plotArea().adjusted(-1.0, -1.0, 1.0, 1.0);
        for (const PinnedMarker& m : markers) {
            const QPointF pos = chart->mapToPosition(m.at, anchor);
            m.item->setPos(pos);
            m.item->setVisible(plot.contains(pos));
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();

    // Category names too wide for their label go on more lines at the axis's own size, where
    // Qt Charts would cut them to "..."; a word wider than its label is broken with a hyphen
    // (wrappedCategoryLabel). Qt Charts gives each label the plot's width over its ticks, one
    // more than the categories, less its padding, and sets it as a text document with margins.
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(x)) {
        const std::vector<QString> names = d.categories;
        const auto fitNames = [chart, categories, names] {
            const double room = chart->plotArea().width() / static_cast<double>(names.size() + 1) - kLabelPaddingPx -
                                kRichLabelMarginsPx;
            if (room <= 0.0) return;  // not laid out yet
            const QFontMetricsF metrics(categories->labelsFont());
            const auto advance = [&metrics](QStringView text) { return metrics.horizontalAdvance(text.toString()); };
            const QStringList shown = categories->categories();
            for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(names.size()); ++i) {
                const QString wanted = categoryLabelText(
                    wrappedCategoryLabel(names[static_cast<std::size_t>(i)], room, advance, l10n::currentLanguage()));
                if (shown[i] != wanted) categories->replace(shown[i], wanted);
            }
        };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, fitNames);
    }

    // A narrow chart labels every second (fourth …) of its x ticks, where Qt Charts
    // would cut every label to "...".
    if (auto* linear = qobject_cast<QValueAxis*>(x)) {
        const QFontMetricsF metrics(x->labelsFont());
        const int allTicks = d.x.tickCount;
        double widest = 0.0;
        for (int i = 0; i < allTicks; ++i) {
            const double at = d.x.range.min + (d.x.range.max - d.x.range.min) * i / std::max(allTicks - 1, 1);
            widest = std::max(widest, metrics.horizontalAdvance(ui::sprintf(d.x.labelFormat.toStdString(), at)));
        }
        const auto fitTicks = [chart, linear, allTicks, widest] {
            if (chart->plotArea().width() <= 0.0) return;  // not laid out yet
            const int ticks = fittingTickCount(allTicks, chart->plotArea().width(), widest, kLabelPaddingPx);
            if (linear->tickCount() != ticks) linear->setTickCount(ticks);
        };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, fitTicks);
        fitTicks();
    }

    // An x-axis title longer than the plot is wide goes on two lines, where Qt Charts would cut it to "...".
    if (!d.x.title.isEmpty()) {
        const QString oneLine = x->titleText();
        const QString twoLines =
            ui::onTwoLines(d.x.title).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        const double titleWidth = QFontMetricsF(x->titleFont()).horizontalAdvance(d.x.title);
        const auto fitTitle = [chart, x, oneLine, twoLines, titleWidth] {
            const QString wanted = titleWidth + 2.0 <= chart->plotArea().width() ? oneLine : twoLines;
            if (x->titleText() != wanted) x->setTitleText(wanted);
        };
        QObject::connect(chart, &QChart::plotAreaChanged, chart, fitTitle);
        fitTitle();
    }
    return chart;
}

//! The least height at which the chart's x axis keeps its tick labels (a category axis's names on
//! the lines they were fitted to) and its title whole, its title on as many lines as it takes.
int leastHeightForXAxis(const QChart& chart) {
    const QAbstractAxis* x = chart.axes(Qt::Horizontal).value(0);
    if (!x) return 0;
    const auto linesOf = [](const QString& text) { return static_cast<int>(text.count(QStringLiteral("<br>"))) + 1; };
    int labelLines = 1;
    // categories() is not const; the names are only read.
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(const_cast<QAbstractAxis*>(x)))
        for (const QString& name : categories->categories()) labelLines = std::max(labelLines, linesOf(name));
    else if (!qobject_cast<const QValueAxis*>(x))
        return 0;
    const int titleLines = x->titleText().isEmpty() ? 0 : linesOf(x->titleText());
    // Qt Charts sets each text in whole pixels with a pixel of margin above and below.
    const auto textHeight = [](const QFont& font) { return std::ceil(QFontMetricsF(font).height()) + 2.0; };
    return leastChartHeightForXAxis(labelLines * textHeight(x->labelsFont()), textHeight(x->titleFont()), titleLines,
                                    chart.margins().top() + chart.margins().bottom());
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(QApplication::palette().color(QPalette::Base));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ChartView::ChartView(const ChartDescription& description, QWidget* parent) : ChartView(parent) {
    setDescription(description);
}

void ChartView::setDescription(const ChartDescription& description) {
    if (m_built && description == m_description) return;
    m_description = description;
    rebuild();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Only a much wider view needs more columns than were kept.
    if (m_built && width() > m_builtColumns * 2) rebuild();
}

void ChartView::rebuild() {
    const double scale = ui::uiScale(this);
    m_builtColumns = std::max(width(), 800);
    // setChart releases the previous chart; it is the view's to delete.
    const std::unique_ptr<QChart> previous(chart());
    QChart* made = createChart(m_description, m_builtColumns, scale, ChartPalette::Application);
    setChart(made);
    const int base = ui::scaled(m_description.heightPt, scale);
    const auto fit = [this, made, base] {
        // The chart keeps the least size its layout had before the legend took
        // fewer lines, and a view made lower would leave its bottom (ticks,
        // axis title, legend) under the view's edge: its size is set again.
        if (made->layout()) made->layout()->invalidate();
        setFixedHeight(std::max(base + made->property(kLegendExtraHeightProperty).toInt(), leastHeightForXAxis(*made)));
        made->resize(size());
    };
    connect(made, &QChart::plotAreaChanged, this, fit);
    connect(made, &QChart::plotAreaChanged, this, &ChartView::plotRectChanged);
    fit();
    m_built = true;
    emit plotRectChanged();
}

QRectF ChartView::plotRect() const {
    return chart() ? mapFromScene(chart()->plotArea()).boundingRect() : QRectF();
}

std::vector<QRectF> ChartView::markerRects() const {
    std::vector<QRectF> boxes;
    // The chart's first series is the anchor its markers are placed by.
    QAbstractSeries* anchor = chart() ? chart()->series().value(0) : nullptr;
    if (!anchor) return boxes;
    const QRectF plot = chart()->plotArea().adjusted(-1.0, -1.0, 1.0, 1.0);
    for (const ChartMarker& m : thinMarkersForDrawing(m_description.markers)) {
        const QPointF at = chart()->mapToPosition(QPointF(m.at.x, m.at.y), anchor);
        if (!plot.contains(at)) continue;  // not drawn
        const double r = markerRadiusPt(m);
        boxes.push_back(mapFromScene(QRectF(at.x() - r, at.y() - r, 2.0 * r, 2.0 * r)).boundingRect());
    }
    return boxes;
}

void paintChart(const ChartDescription& description, QPainter& painter, const QRectF& target, double scale,
                ChartPalette palette) {
    if (target.width() < 1.0 || target.height() < 1.0) return;
    QGraphicsScene scene;
    QChart* chart = createChart(description, std::max(1, util::truncToInt<int>(target.width(), 1)), scale, palette);
    scene.addItem(chart);  // the scene owns and deletes it
    chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
    if (chart->layout()) chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
    scene.render(&painter, target, scene.sceneRect());
}

}  // namespace hlm::app::charts
