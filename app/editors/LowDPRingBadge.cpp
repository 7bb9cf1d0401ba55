#include "app/editors/LowDPRingBadge.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "core/util/Format.h"

namespace hlm::app::editors {

using Severity = analysis::LowDPRingDiagnostic::Severity;

std::optional<std::string> lowDPBadgeText(const analysis::LowDPRingDiagnostic& diag) {
    if (!diag.isRingValve || diag.overall == Severity::Ok) return std::nullopt;
    return "Low-ΔP: " + std::string(analysis::label(diag.overall)) + " (" + util::sprintf("ΔP=%.1f bar", diag.deltaP) +
           ")";
}

QString severityGlyph(Severity severity) {
    switch (severity) {
        case Severity::Ok: return QStringLiteral("✓");
        case Severity::Caution: return QStringLiteral("⚠");
        case Severity::Warning: return QStringLiteral("⚠");
        case Severity::Critical: return QStringLiteral("✕");
    }
    return {};
}

QColor severityColor(Severity severity) {
    switch (severity) {
        case Severity::Ok: return ui::colors::good();
        case Severity::Caution: return QColor(0xD4, 0xA7, 0x00);  // a yellow that reads on white
        case Severity::Warning: return ui::colors::marginal();
        case Severity::Critical: return ui::colors::bad();
    }
    return ui::colors::secondaryText();
}

LowDPRingBadge::LowDPRingBadge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void LowDPRingBadge::setDiagnostic(const analysis::LowDPRingDiagnostic& diag, double scale) {
    const auto text = lowDPBadgeText(diag);
    m_scale = scale;
    m_text = text ? severityGlyph(diag.overall) + QStringLiteral(" ") + QString::fromStdString(*text) : QString();
    m_color = severityColor(diag.overall);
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
