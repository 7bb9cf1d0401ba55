#include "app/editors/LowDPRingBadge.h"

#include <QPainter>
#include <QPainterPath>

#include "app/analysis/LowDPRingModel.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Fonts.h"

namespace hlm::app::editors {

LowDPRingBadge::LowDPRingBadge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void LowDPRingBadge::setDiagnostic(const analysis::LowDPRingDiagnostic& diag, double scale) {
    const auto text = results::lowDPBadgeText(diag);
    const results::SeverityLook look = results::severityLook(diag.overall);
    m_scale = scale;
    m_text = text ? look.glyph + QStringLiteral(" ") + *text : QString();
    m_color = charts::resolveColor(look.color);
    setFont(ui::scaledFont(10, scale, QFont::Medium));
    setToolTip(text ? QString::fromStdString(diag.recommendation) : QString());
    setVisible(text.has_value());
    updateGeometry();
    update();
}

QSize LowDPRingBadge::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 16, fm.height() + 8};
}

void LowDPRingBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const double radius = r.height() / 2.0;
    QColor fill = m_color;
    fill.setAlphaF(0.12);
    QColor outline = m_color;
    outline.setAlphaF(0.3);
    painter.setBrush(fill);
    painter.setPen(QPen(outline, 0.5));
    painter.drawRoundedRect(r, radius, radius);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

}  // namespace hlm::app::editors
