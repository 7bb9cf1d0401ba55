#include "app/ui/PlainText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "app/ui/Text.h"

#include <algorithm>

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

namespace {

//! The path's folder `folder` (its separator last) with as many of its leading folders given way to
//! "…" as `width` [px] asks; the nearest folder stays as it is however wide.
QString foldersAsRoomAllows(const QString& folder, const QFontMetrics& metrics, int width) {
    constexpr QChar ellipsis(0x2026);
    if (metrics.horizontalAdvance(folder) <= width) return folder;
    QString shortened = folder;
    for (qsizetype i = 1; i + 1 < folder.size(); ++i) {
        if (folder[i] != u'/' && folder[i] != u'\\') continue;
        shortened = ellipsis + folder.mid(i);
        if (metrics.horizontalAdvance(shortened) <= width) break;
    }
    return shortened;
}

}  // namespace

QString withLongWordsElided(const QString& text, const QFontMetrics& metrics, int width) {
    constexpr QChar wordJoiner(0x2060);
    constexpr QChar ellipsis(0x2026);
    constexpr QChar lineSeparator(0x2028);
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) continue;
        const qsizetype lastSeparator = std::max(word.lastIndexOf(u'/'), word.lastIndexOf(u'\\'));
        if (lastSeparator < 0) {
            word = metrics.elidedText(word, Qt::ElideMiddle, width);
        } else {
            // A path's file name is never shortened: its folders give way first, as far as the line asks;
            // a name wider than the line starts a line of its own under its folder and wraps whole.
            const QString name = word.mid(lastSeparator + 1);
            const QString folder = word.left(lastSeparator + 1);
            const int nameWidth = metrics.horizontalAdvance(name);
            word = nameWidth + metrics.horizontalAdvance(QString(ellipsis) + u'/') <= width
                       ? foldersAsRoomAllows(folder, metrics, width - nameWidth) + name
                       : foldersAsRoomAllows(folder, metrics, width) + lineSeparator + name;
        }
        // The ellipsis joined to both its sides: a line may break after it, and the word must stay one.
        word.replace(ellipsis, QString(wordJoiner) + ellipsis + wordJoiner);
    }
    return words.join(u' ');
}

QString elidedBeforeAnyPartedNumber(const QString& text, const QFontMetrics& metrics, int width) {
    constexpr QChar ellipsis(0x2026);
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    if (elided == text || !elided.endsWith(ellipsis)) return elided;
    // A digit, or a decimal or grouping mark between two digits.
    const auto inNumber = [&text](qsizetype i) {
        if (text[i].isDigit()) return true;
        const bool mark = text[i] == u'.' || text[i] == u',' || text[i] == QChar(0x00a0) || text[i] == QChar(0x202f);
        return mark && i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isDigit();
    };
    qsizetype kept = elided.size() - 1;
    if (kept > 0 && kept < text.size() && inNumber(kept) && inNumber(kept - 1)) {
        while (kept > 0 && inNumber(kept - 1)) --kept;
    }
    while (kept > 0 && text[kept - 1].isSpace()) --kept;
    return text.left(kept) + ellipsis;
}

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

HeadingLabel::HeadingLabel(QWidget* parent) : PlainLabel(parent) { setWordWrap(true); }

QSize HeadingLabel::sizeHint() const {
    // A wrapping QLabel hints at a few lines of a pleasing shape; a heading reads best on one.
    const QMargins around = contentsMargins();
    const QSize line = fontMetrics().size(Qt::TextSingleLine, text());
    return {line.width() + around.left() + around.right() + 2 * margin(),
            line.height() + around.top() + around.bottom() + 2 * margin()};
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

namespace {

//! Room [px] kept under a wrapped text's last line: an underscore ("p_suc") is drawn below the font's descent.
constexpr int kBelowLastLine = 2;

//! `text` broken into the lines it takes at `width` [px] in `font`, one "\n" between two.
QString brokenIntoLines(const QString& text, const QFont& font, int width) {
    QStringList lines = laidOutLines(text, font, width);
    for (QString& line : lines) line = line.trimmed();
    return lines.join(u'\n');
}

}  // namespace

QStringList laidOutLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(width, 1));
        // A line never ends inside a number ("1" | ".20"): it ends before the number, or, where the
        // number starts the line and is wider than it, after the number, past the line's width.
        const qsizetype start = line.textStart();
        const qsizetype end = start + line.textLength();
        if (breaksInsideANumber(text, end)) {
            const auto [numberStart, numberEnd] = numberAround(text, end);
            const qsizetype lineEnd = numberStart > start ? numberStart : numberEnd;
            line.setLineWidth(metrics.horizontalAdvance(text.mid(start, lineEnd - start)) + 0.5);
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int widestWord(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

int ShrinkingLabel::heightForWidth(int width) const {
    if (!wrapsAt(width)) return sizeHint().height();
    const QFont f = shrunkFont(m_minimumFactor);
    const QRectF lines = QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 1e6), 0,
                                                        brokenIntoLines(withUnitsKeptWhole(m_text), f, width));
    return qMax(sizeHint().height(), qCeil(lines.height()) + kBelowLastLine);
}

std::pair<QFont, QString> ShrinkingLabel::fitted() const {
    // Wrapped lines break between words, never between a number and its unit.
    if (wrapsAt(width())) {
        const QFont f = shrunkFont(m_minimumFactor);
        return {f, brokenIntoLines(withUnitsKeptWhole(m_text), f, width())};
    }
    const QFont f = fontFor(width());
    return {f, elidedBeforeAnyPartedNumber(m_text, QFontMetrics(f), width())};
}

void ShrinkingLabel::updateToolTip() {
    // Only a text cut short needs its whole in a tool tip; a wrapped one shows every word.
    setToolTip(wrapsAt(width()) || fitted().second == m_text ? QString() : m_text);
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
    const bool wraps = wrapsAt(width());
    const int flags = wraps ? m_alignment.toInt() | Qt::AlignBottom
                            : m_alignment.toInt() | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(wraps ? rect().adjusted(0, 0, 0, -kBelowLastLine) : rect(), flags, shown);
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
    updateToolTip();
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

void WrappingLabel::setElidesLongWords(bool elides) {
    if (elides == m_elidesLongWords) return;
    m_elidesLongWords = elides;
    updateGeometry();
    updateToolTip();
    update();
}

QString WrappingLabel::shownAt(int width) const {
    return m_elidesLongWords ? withLongWordsElided(m_shown, QFontMetrics(font()), qMax(width, 1)) : m_shown;
}

void WrappingLabel::updateToolTip() {
    if (m_elidesLongWords) setToolTip(shownAt(width()) == m_shown ? QString() : m_text);
}

int WrappingLabel::heightForWidth(int width) const {
    if (m_text.isEmpty()) return QFontMetrics(font()).height();
    QTextLayout layout(shownAt(width), font());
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
    p.drawText(QRectF(rect()), shownAt(width()), wrappingOption(m_alignment));
}

void WrappingLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        updateToolTip();
    }
    QWidget::changeEvent(event);
}

void WrappingLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateToolTip();
}

}  // namespace hlm::app::ui
