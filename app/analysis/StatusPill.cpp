/*
 * Paints a label in a tinted capsule, with text, outline and fill derived from one colour. The
 * scale is read once from the parent, and font and size hint both follow from it.
 */
#include "app/analysis/StatusPill.h"

#include <QPainter>

#include "app/ui/Fonts.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

StatusPill::StatusPill(const QString& label, const QColor& color, QWidget* parent)
    : QWidget(parent), m_label(label), m_color(color), m_scale(ui::uiScale(parent)) {
    setFont(ui::scaledFont(10, m_scale));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_label) + 2 * ui::scaled(7, m_scale), fm.height() + 2 * ui::scaled(3, m_scale)};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 0.5 pen width, so the outline, centred on its path, stays inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    // Half the height makes the ends full semicircles.
    const double radius = r.height() / 2.0;
    QColor fill = m_color;
    fill.setAlphaF(0.12f);
    QColor outline = m_color;
    outline.setAlphaF(0.3f);
    p.setBrush(fill);
    p.setPen(QPen(outline, 0.5));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

}  // namespace hlm::app::results
