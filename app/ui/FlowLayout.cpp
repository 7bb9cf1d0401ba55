#include "app/ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace hlm::app::results {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;  // layout items are owned by their layout
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize size = itemSize(item, QWIDGETSIZE_MAX);
        width += size.width() + m_spacing;
        height = std::max(height, size.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::itemSize(const QLayoutItem* item, int room) {
    // An item wider than the line (a heading that wraps, a column of a usual width) takes the line's
    // width, down to its minimum; one whose height depends on its width (wrapped text) gets the height
    // for the width it takes.
    QSize size = item->sizeHint();
    size.setWidth(std::max(std::min(size.width(), room), item->minimumSize().width()));
    if (item->hasHeightForWidth()) size.setHeight(std::max(size.height(), item->heightForWidth(size.width())));
    return size;
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    QList<std::pair<QLayoutItem*, QSize>> line;  // each item with the size it takes
    int lineWidth = 0;  // of the items in `line`, with the spacing between them
    int lineHeight = 0;
    // Places one line: items centred on the line's height (one that expands
    // vertically takes all of it); an item aligned right, and every item after
    // it on this line and the next, moves to the right end of its line.
    bool pushed = false;
    const auto placeLine = [&] {
        if (apply) {
            const int slack = std::max(0, area.width() - lineWidth);
            int x = area.x();
            for (auto [item, size] : line) {
                pushed = pushed || item->alignment().testFlag(Qt::AlignRight);
                int top = y + (lineHeight - size.height()) / 2;
                if (item->expandingDirections().testFlag(Qt::Vertical)) {
                    size.setHeight(lineHeight);
                    top = y;
                }
                item->setGeometry(QRect(QPoint(x + (pushed ? slack : 0), top), size));
                x += size.width() + m_spacing;
            }
        }
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->widget() && item->widget()->isHidden()) continue;
        QSize size = itemSize(item, area.width());
        // An item narrowed to the line's width in any case (a long heading that wraps) takes what the
        // line has left, where that is not below its minimum, rather than a line of its own.
        const int left = area.width() - lineWidth - m_spacing;
        if (!line.isEmpty() && item->sizeHint().width() > area.width() && left >= item->minimumSize().width())
            size = itemSize(item, left);
        const int widthWith = line.isEmpty() ? size.width() : lineWidth + m_spacing + size.width();
        if (widthWith > area.width() && !line.isEmpty()) {
            placeLine();
            y += lineHeight + m_spacing;
            lineWidth = size.width();
            lineHeight = size.height();
        } else {
            lineWidth = widthWith;
            lineHeight = std::max(lineHeight, size.height());
        }
        line.append({item, size});
    }
    placeLine();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace hlm::app::results
