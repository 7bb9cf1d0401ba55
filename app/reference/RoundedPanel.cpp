/*
 * Paints a rounded, optionally outlined background behind child widgets, and supplies the colour
 * fading and separator line that go with it. setLook() stores the look and requests a repaint;
 * paintEvent() draws from the stored values.
 */
#include "app/reference/RoundedPanel.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/Colors.h"

namespace hlm::app::reference {

RoundedPanel::RoundedPanel(QWidget* parent) : QWidget(parent) {}

void RoundedPanel::setLook(double radius, const QColor& fill, const QColor& outline, double outlineWidth) {
    m_radius = radius;
    m_fill = fill;
    m_outline = outline;
    m_outlineWidth = outlineWidth;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline lies inside the rectangle, so the clip keeps all of it.
    const double inset = m_outline.isValid() ? m_outlineWidth / 2.0 : 0.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    if (m_fill.isValid()) painter.fillPath(shape, m_fill);
    if (m_outline.isValid()) {
        painter.setPen(QPen(m_outline, m_outlineWidth));
        painter.drawPath(shape);
    }
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the existing alpha instead of replacing it: a colour at 0.5 faded by 0.5 ends at
    // 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QWidget* hairline(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, withOpacity(ui::colors::secondaryText(), 0.35));
    line->setPalette(palette);
    return line;
}

}  // namespace hlm::app::reference
