/*
 * Draws a fixed-size label whose size follows from its text, font and scale.
 */
#include "app/analysis/frame/StatusPill.h"

#include <QPainter>

#include "app/ui/Fonts.h"
#include "app/ui/Pill.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

StatusPill::StatusPill(const QString& label, const QColor& color, QWidget* parent)
    : QWidget(parent), m_label(label), m_color(color), m_scale(ui::uiScale(parent)) {
    setFont(ui::scaledFont(10, m_scale));
    // Fixed in both directions, so layouts hold the pill at sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

// Padding counts on both sides: a 40 × 12 text with paddings 7 and 3 needs 54 × 18.
QSize StatusPill::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_label) + 2 * ui::scaled(7, m_scale), fm.height() + 2 * ui::scaled(3, m_scale)};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPill(painter, rect(), m_color, m_label);
}

}  // namespace hlm::app::results
