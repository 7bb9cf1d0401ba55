#pragma once
// The one place where chart descriptions become Qt Charts: on screen as a
// ChartView, and painted onto any paint device (an image, a PDF page) at a
// given size. Colour roles are resolved through the UI kit's colours here.
#include <QChartView>
#include <QColor>
#include <QRectF>

#include <vector>

#include "app/charts/ChartDescription.h"
#include "app/ui/Colors.h"

class QChart;
class QPainter;

namespace hlm::app::charts {

//! Charts and the pages they are painted on take their colours from the UI kit.
using ChartPalette = ui::ColorPalette;
using ui::resolveColor;

//! A chart view that shows one description; its height is the description's
//! height at the interface scale.
class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    explicit ChartView(const ChartDescription& description, QWidget* parent = nullptr);

    //! Replaces what is shown (nothing is redrawn when the description is unchanged).
    void setDescription(const ChartDescription& description);
    const ChartDescription& description() const { return m_description; }
    //! The plot area (inside the axes) in the view's coordinates.
    QRectF plotRect() const;
    //! The boxes of the markers drawn on the plot, in the view's coordinates.
    std::vector<QRectF> markerRects() const;

signals:
    //! The plot area moved or changed its size (a new layout, new texts, a new size).
    void plotRectChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    ChartDescription m_description;
    bool m_built = false;
    int m_builtColumns = 0;
};

//! Paints the chart into `target` of the painter's device (fonts at `scale`).
void paintChart(const ChartDescription& description, QPainter& painter, const QRectF& target, double scale = 1.0,
                ChartPalette palette = ChartPalette::Application);

}  // namespace hlm::app::charts
