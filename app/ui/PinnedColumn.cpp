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
    : ViewportOverlay(scroll), m_columnWidth(std::move(columnWidth)) {
    // Clicks reach the cells under the copy; the copy only shows the names.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PinnedColumn::place() {
    const bool scrolled = scrollArea()->horizontalScrollBar()->value() > 0 && scrollArea()->widget();
    setVisible(scrolled);
    if (!scrolled) return;
    const QWidget* viewport = scrollArea()->viewport();
    setGeometry(0, 0, std::clamp(m_columnWidth() + 1, 1, viewport->width()), viewport->height());
    raise();
    update();
}

void PinnedColumn::paintEvent(QPaintEvent* event) {
    QWidget* content = scrollArea()->widget();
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

}  // namespace hlm::app::ui
