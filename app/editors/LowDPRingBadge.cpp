/*
 * Turns a ring-valve diagnostic into a small painted pill. setDiagnostic() stores text, colour and
 * font and decides whether the badge is visible; sizeHint() and paintEvent() work from what it
 * stored.
 */
#include "app/editors/LowDPRingBadge.h"

#include <QPainter>
#include <QPainterPath>

#include "app/analysis/performance/LowDPRingModel.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Fonts.h"
#include "app/ui/Pill.h"

namespace hlm::app::editors {

LowDPRingBadge::LowDPRingBadge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void LowDPRingBadge::setDiagnostic(const analysis::LowDPRingDiagnostic& diag, double scale) {
    const std::optional<results::LowDPBadge> badge = results::lowDPBadge(diag);
    const results::SeverityLook look = results::severityLook(diag.overall);
    m_scale = scale;
    m_text = badge ? look.glyph + QStringLiteral(" ") + badge->text : QString();
    m_color = charts::resolveColor(look.color);
    setFont(ui::scaledFont(10, scale, QFont::Medium));
    setVisible(badge.has_value());
    // The fixed size policy takes the size from sizeHint(), so a new text or font needs
    // updateGeometry() for the layout as well as update() for the pixels.
    updateGeometry();
    update();
}

QSize LowDPRingBadge::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 16, fm.height() + 8};
}

void LowDPRingBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPill(painter, rect(), m_color, m_text);
}

}  // namespace hlm::app::editors
