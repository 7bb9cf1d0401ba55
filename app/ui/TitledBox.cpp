#include "app/ui/TitledBox.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "app/ui/PlainText.h"

namespace hlm::app::ui {

TitledBox::TitledBox(QWidget* parent) : QGroupBox(parent) {}

void TitledBox::setWholeTitle(const QString& title) {
    m_title = title;
    fitTitle();
}

QSize TitledBox::aroundTitle(int titleWidth) const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(titleWidth, fontMetrics().height()), this);
}

QSize TitledBox::minimumSizeHint() const {
    // The box's frame around its content, with room for the "…" a title shrinks to.
    return aroundTitle(fontMetrics().horizontalAdvance(QStringLiteral("… "))).expandedTo(QWidget::minimumSizeHint());
}

void TitledBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    fitTitle();
}

void TitledBox::fitTitle() {
    // The title's room: the box's width less what the style draws around a title, and a space.
    const QFontMetrics metrics = fontMetrics();
    const int room = width() - aroundTitle(0).width() - metrics.horizontalAdvance(u' ');
    const QString shown = elidedBeforeAnyPartedNumber(m_title, metrics, room);
    if (shown != title()) setTitle(escapeMnemonics(shown));
    setToolTip(shown == m_title ? QString() : m_title);
}

}  // namespace hlm::app::ui
