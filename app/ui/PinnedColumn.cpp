#include "app/ui/PinnedColumn.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "app/ui/Colors.h"

namespace hlm::app::ui {

PinnedColumn::PinnedColumn(QScrollArea* scroll, std::function<int()> columnWidth)
    : QWidget(scroll->viewport()), m_scroll(scroll), m_columnWidth(std::move(columnWidth)) {
    // Clicks reach the cells under the copy; the copy only shows the names.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &PinnedColumn::place);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PinnedColumn::place);
    scroll->viewport()->installEventFilter(this);
    if (scroll->widget()) scroll->widget()->installEventFilter(this);
}

void PinnedColumn::place() {
    const bool scrolled = m_scroll->horizontalScrollBar()->value() > 0 && m_scroll->widget();
    setVisible(scrolled);
    if (!scrolled) return;
    const QWidget* viewport = m_scroll->viewport();
    setGeometry(0, 0, std::clamp(m_columnWidth() + 1, 1, viewport->width()), viewport->height());
    raise();
    update();
}

void PinnedColumn::paintEvent(QPaintEvent* event) {
    QWidget* content = m_scroll->widget();
    if (!content) return;
    QPainter painter(this);
    const QRect exposed = event->rect() & rect().adjusted(0, 0, -1, 0);
    painter.fillRect(exposed, palette().color(QPalette::Window));
    // Only the exposed part: a long table's strip is thousands of pixels high.
    const int top = -content->y();  // the content's line at the viewport's top
    // Drawn through a picture of its own: rendering straight onto the painter
    // of a paint pass leaves the copy blank.
    painter.drawPixmap(exposed.topLeft(), content->grab(exposed.translated(0, top)));
    painter.setPen(colors::tertiaryText());
    painter.drawLine(width() - 1, exposed.top(), width() - 1, exposed.bottom());
}

bool PinnedColumn::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Move: place(); break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hlm::app::ui
