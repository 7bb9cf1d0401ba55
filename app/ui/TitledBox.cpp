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

QSize TitledBox::minimumSizeHint() const {
    // The box's frame around its content, with room for the "…" a title shrinks to.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics(fontMetrics());
    const QSize least = style()->sizeFromContents(QStyle::CT_GroupBox, &option,
                                                  QSize(metrics.horizontalAdvance(QStringLiteral("… ")), metrics.height()), this);
    return least.expandedTo(QWidget::minimumSizeHint());
}

void TitledBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    fitTitle();
}

void TitledBox::fitTitle() {
    // The title's room: the box's width less the frame the style draws around a title.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics(fontMetrics());
    const int frame = style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(0, metrics.height()), this).width();
    const QString shown = elidedBeforeAnyPartedNumber(m_title, metrics, width() - frame - metrics.horizontalAdvance(u' '));
    if (shown != title()) setTitle(escapeMnemonics(shown));
    setToolTip(shown == m_title ? QString() : m_title);
}

}  // namespace hlm::app::ui
