/*
 * Paints and sizes two kinds of hand-drawn sidebar row on top of QAbstractButton, which supplies
 * clicks, keyboard activation and the checked state. The setters only store a value and then ask
 * for a new layout (updateGeometry), a repaint (update) or both; the drawing happens later in
 * paintEvent, from that stored state and the current colours. sizeHint and paintEvent each work
 * out their scaled lengths separately, so a changed icon size, gap or font must be matched in both
 * or texts get cut.
 */
#include "app/shell/SidebarRows.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::shell {

namespace {


// In pixels and not passed through ui::scaled, so corners stay the same at every interface scale.
constexpr double kRowCornerRadius = 5.0;

void fillRoundedRect(QPainter& p, const QRectF& r, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(r, kRowCornerRadius, kRowCornerRadius);
    p.fillPath(path, color);
}

//! The keyboard focus as a ring inside the row's rounded back, so that it shows on a selected or
//! current row too, whose fill alone looks the same with the focus as without it.
void drawFocusRing(QPainter& p, const QRectF& back, const QColor& color) {
    constexpr double kRingWidthPx = 1.5;
    // A stroke is centred on its path, so moving the path in by half the pen width (0.75) keeps
    // the ring's outer edge on the edge of the back. The radius shrinks by the same amount, to
    // 4.25, so that the curves stay concentric.
    const double inset = kRingWidthPx / 2.0;
    QPainterPath path;
    path.addRoundedRect(back.adjusted(inset, inset, -inset, -inset), kRowCornerRadius - inset, kRowCornerRadius - inset);
    p.strokePath(path, QPen(color, kRingWidthPx));
}

}  // namespace

// ---- Screen rows ----

SidebarTabRow::SidebarTabRow(AppTab tab, QWidget* parent) : QAbstractButton(parent), m_tab(tab) {
    // paintEvent takes the checked state as "selected"; there is no separate flag.
    setCheckable(true);
    // Makes Qt repaint the row when the pointer enters or leaves; without it the underMouse() tint
    // in paintEvent would appear and vanish late.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    retranslate();
}

void SidebarTabRow::retranslate() {
    // The label is drawn by hand, so "&" is shown as it stands.
    setText(ui::localizedText(labelKey(m_tab)));
    setAccessibleName(text());
    updateToolTip();
    updateGeometry();
    update();
}

// The font is set before updateToolTip, which measures the label with font() to find out whether
// it is shortened.
void SidebarTabRow::setScale(double scale) {
    m_scale = scale;
    setFont(ui::scaledFont(13, scale));
    updateToolTip();
    updateGeometry();
    update();
}

// At scale 1 the label starts at 10 + 16 + 8 = 34 and keeps 4 free on the right, so a row 200 wide
// leaves it 162.
QRect SidebarTabRow::textRect() const {
    const int textLeft = ui::scaled(10, m_scale) + ui::scaled(16, m_scale) + ui::scaled(8, m_scale);
    return {textLeft, 0, width() - textLeft - ui::scaled(4, m_scale), height()};
}

QString SidebarTabRow::shownText() const {
    return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textRect().width());
}

// The result depends on text, font, scale and width, so each method that changes one of them
// (retranslate, setScale, resizeEvent) calls this. An empty string removes the tool tip again once
// the label fits.
void SidebarTabRow::updateToolTip() { setToolTip(shownText() == text() ? QString() : text()); }

void SidebarTabRow::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    updateToolTip();
}

// At scale 1 this asks for 16 + 24 = 40 besides the label, while textRect takes 34 + 4 = 38, so a
// row of the hinted width shows its label whole.
QSize SidebarTabRow::sizeHint() const {
    const QFontMetrics fm(font());
    const int icon = ui::scaled(16, m_scale);
    const int pad = ui::scaled(5, m_scale);
    return {icon + ui::scaled(24, m_scale) + fm.horizontalAdvance(text()), qMax(icon, fm.height()) + 2 * pad};
}

void SidebarTabRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QRectF back = QRectF(rect()).adjusted(2, 0, -2, 0);
    if (selected) {
        fillRoundedRect(p, back, palette().color(QPalette::Highlight));
    } else if (underMouse() || hasFocus()) {
        // The tint is the text colour made nearly transparent, so it contrasts with the background
        // in light and dark palettes alike.
        QColor hover = palette().color(QPalette::WindowText);
        hover.setAlphaF(0.07f);
        fillRoundedRect(p, back, hover);
    }
    const QColor textColor =
        selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText);
    // On a selected row the back is already filled with Highlight, where a ring of that colour
    // would not be seen; the text colour is used there instead.
    if (hasFocus()) drawFocusRing(p, back, selected ? textColor : palette().color(QPalette::Highlight));
    const QColor iconColor = selected ? textColor : ui::colors::accent();
    const int icon = ui::scaled(16, m_scale);
    const int left = ui::scaled(10, m_scale);
    const QPixmap pm = ui::symbolPixmap(ui::toQString(symbolName(m_tab)), iconColor, icon, devicePixelRatioF());
    p.drawPixmap(left, (height() - icon) / 2, pm);
    p.setPen(textColor);
    p.setFont(font());
    p.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
}

// ---- Saved-project rows ----

ProjectRow::ProjectRow(const SavedProjectEntry& entry, const QString& title, QWidget* parent)
    : QAbstractButton(parent), m_entry(entry) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setText(title);
    setAccessibleName(text());
    // The customer is only painted, not part of the button's text, so assistive tools learn it
    // from here.
    setAccessibleDescription(entry.customer);
    // The path is escaped because the tool tip is rich text: a "<" or "&" in a folder name would
    // otherwise be read as markup. The "pre" style keeps runs of spaces and stops the path from
    // wrapping.
    setToolTip(QStringLiteral("<p style='white-space:pre'>") + entry.path.toHtmlEscaped() + QStringLiteral("</p>"));
}

void ProjectRow::setCurrent(bool current) {
    if (current == m_current) return;
    m_current = current;
    update();
}

void ProjectRow::setScale(double scale) {
    m_scale = scale;
    updateGeometry();
    update();
}

QFont ProjectRow::titleFont() const {
    return ui::scaledFont(11, m_scale, m_current ? QFont::DemiBold : QFont::Normal);
}

QFont ProjectRow::customerFont() const { return ui::scaledFont(10, m_scale); }

QSize ProjectRow::sizeHint() const {
    constexpr int kVerticalPadding = 2;  // fixed, not scaled
    const int inner = QFontMetrics(titleFont()).height() + 1 + QFontMetrics(customerFont()).height();
    const int pad = ui::scaled(3, m_scale);
    return {ui::scaled(120, m_scale), inner + 2 * (kVerticalPadding + pad)};
}

void ProjectRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF back = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor accent = ui::colors::accent();
    if (m_current) {
        // Only this local copy turns transparent; the ring and the icon below fetch the accent
        // colour anew at full strength.
        accent.setAlphaF(0.12f);
        fillRoundedRect(p, back, accent);
    } else if (underMouse() || hasFocus()) {
        QColor hover = palette().color(QPalette::WindowText);
        hover.setAlphaF(0.06f);
        fillRoundedRect(p, back, hover);
    }
    if (hasFocus()) drawFocusRing(p, back, ui::colors::accent());

    const int icon = ui::scaled(16, m_scale);
    const int left = ui::scaled(10, m_scale);
    const QColor iconColor = m_current ? ui::colors::accent() : ui::colors::secondaryText();
    p.drawPixmap(left, (height() - icon) / 2,
                 ui::symbolPixmap(QStringLiteral("project"), iconColor, icon, devicePixelRatioF()));

    const int textLeft = left + icon + ui::scaled(8, m_scale);
    const int textWidth = width() - textLeft - ui::scaled(4, m_scale);
    const QFont tf = titleFont();
    const QFont cf = customerFont();
    const QFontMetrics tfm(tf);
    const QFontMetrics cfm(cf);
    const int blockHeight = tfm.height() + 1 + cfm.height();
    // Centres both lines as one block: 28 high in a row of 38 gives top 5, and the customer line
    // then starts at 5 + 14 + 1 = 20.
    const int top = (height() - blockHeight) / 2;
    p.setFont(tf);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(textLeft, top, textWidth, tfm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               tfm.elidedText(text(), Qt::ElideRight, textWidth));
    p.setFont(cf);
    p.setPen(ui::colors::secondaryText());
    p.drawText(QRect(textLeft, top + tfm.height() + 1, textWidth, cfm.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               cfm.elidedText(m_entry.customer, Qt::ElideRight, textWidth));
}

void ProjectRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* remove = menu.addAction(ui::symbolIcon(QStringLiteral("trash"), ui::colors::bad()),
                                     QStringLiteral("Delete Project…"));
    // exec blocks until the menu closes and returns null when it is dismissed, which never equals
    // `remove`. The row deletes nothing itself, it only passes the request on.
    if (menu.exec(event->globalPos()) == remove) emit deleteRequested(m_entry);
}

}  // namespace hlm::app::shell
