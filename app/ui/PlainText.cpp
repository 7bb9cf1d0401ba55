#include "app/ui/PlainText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "app/ui/Text.h"

namespace hlm::app::ui {

QString escapeMnemonics(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    return t;
}

QString escapeWindowTitle(const QString& text) {
    QString t = visibleText(text);
    t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return t;
}

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

ShrinkingLabel::ShrinkingLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ShrinkingLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    updateToolTip();
    update();
}

void ShrinkingLabel::setMinimumFactor(double factor) {
    m_minimumFactor = factor > 0.0 && factor <= 1.0 ? factor : 1.0;
    update();
}

void ShrinkingLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

QSize ShrinkingLabel::sizeHint() const {
    // Rounded up from the exact advance that fitted() compares with, so the full
    // text fits the hinted width and is not shrunk or elided by a fraction of a pixel.
    const QFontMetricsF fm(font());
    return {qCeil(fm.horizontalAdvance(m_text)), qCeil(fm.height())};
}

QSize ShrinkingLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ShrinkingLabel::setWrapsBelowMinimum(bool wraps) {
    if (wraps == m_wraps) return;
    m_wraps = wraps;
    // A wrapped text grows downwards; a single line has the one height.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(wraps ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void ShrinkingLabel::setAlignment(Qt::Alignment horizontal) {
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

QFont ShrinkingLabel::shrunkFont(double factor) const {
    QFont f = font();
    if (f.pixelSize() > 0)
        f.setPixelSize(qMax(1, qRound(f.pixelSize() * factor)));
    else
        f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

QFont ShrinkingLabel::fontFor(int width) const {
    const double full = QFontMetricsF(font()).horizontalAdvance(m_text);
    // Shrink just enough to fit, but never below the minimum factor.
    const double factor = full > width && full > 0.0 ? qMax(width / full, m_minimumFactor) : 1.0;
    return factor < 1.0 ? shrunkFont(factor) : font();
}

bool ShrinkingLabel::wrapsAt(int width) const {
    // Judged on the font actually drawn: rounded to whole pixels it can be a little wider than the exact share.
    return m_wraps && QFontMetricsF(fontFor(width)).horizontalAdvance(m_text) > width;
}

int ShrinkingLabel::heightForWidth(int width) const {
    if (!wrapsAt(width)) return sizeHint().height();
    const QRectF lines = QFontMetricsF(shrunkFont(m_minimumFactor))
                             .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, m_text);
    return qMax(sizeHint().height(), qCeil(lines.height()));
}

std::pair<QFont, QString> ShrinkingLabel::fitted() const {
    if (wrapsAt(width())) return {shrunkFont(m_minimumFactor), m_text};
    const QFont f = fontFor(width());
    return {f, QFontMetrics(f).elidedText(m_text, Qt::ElideRight, width())};
}

void ShrinkingLabel::updateToolTip() {
    const QString shown = fitted().second;
    setToolTip(shown == m_text ? QString() : m_text);
}

void ShrinkingLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ShrinkingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto [f, shown] = fitted();
    p.setFont(f);
    p.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const int flags = wrapsAt(width()) ? m_alignment.toInt() | Qt::AlignBottom | Qt::TextWordWrap
                                       : m_alignment.toInt() | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(rect(), flags, shown);
}

namespace {

QTextOption wrappingOption(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    m_shown = withUnitsKeptWhole(text);
    updateGeometry();
    update();
}

void WrappingLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void WrappingLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

int WrappingLabel::heightForWidth(int width) const {
    if (m_text.isEmpty()) return QFontMetrics(font()).height();
    QTextLayout layout(m_shown, font());
    layout.setTextOption(wrappingOption(m_alignment));
    layout.beginLayout();
    double height = 0.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 1 ? width : 1);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

QSize WrappingLabel::sizeHint() const {
    const QFontMetrics fm(font());
    const int width = qMin(fm.horizontalAdvance(m_shown), fm.averageCharWidth() * 30);
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    p.drawText(QRectF(rect()), m_shown, wrappingOption(m_alignment));
}

void WrappingLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace hlm::app::ui
