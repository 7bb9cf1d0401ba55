/*
 * Draws a pill from one colour at three opacities, leaving the painter's hint, brush and pen
 * changed.
 */
#include "app/ui/Pill.h"

#include <QPainter>

namespace hlm::app::ui {

void paintPill(QPainter& painter, const QRect& rect, const QColor& color, const QString& text) {
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 0.5 pen, so the outline stays inside rect.
    const QRectF r = QRectF(rect).adjusted(0.25, 0.25, -0.25, -0.25);
    const double radius = r.height() / 2.0;
    QColor fill = color;
    fill.setAlphaF(0.12f);
    QColor outline = color;
    outline.setAlphaF(0.3f);
    painter.setBrush(fill);
    painter.setPen(QPen(outline, 0.5));
    painter.drawRoundedRect(r, radius, radius);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
}

}  // namespace hlm::app::ui
