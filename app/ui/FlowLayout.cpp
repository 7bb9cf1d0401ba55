#include "app/ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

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
    QList<QLayoutItem*> line;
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
            for (QLayoutItem* item : line) {
                pushed = pushed || item->alignment().testFlag(Qt::AlignRight);
                QSize hint = itemSize(item, area.width());
                int top = y + (lineHeight - hint.height()) / 2;
                if (item->expandingDirections().testFlag(Qt::Vertical)) {
                    hint.setHeight(lineHeight);
                    top = y;
                }
                item->setGeometry(QRect(QPoint(x + (pushed ? slack : 0), top), hint));
                x += hint.width() + m_spacing;
            }
        }
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize hint = itemSize(item, area.width());
        const int widthWith = line.isEmpty() ? hint.width() : lineWidth + m_spacing + hint.width();
        if (widthWith > area.width() && !line.isEmpty()) {
            placeLine();
            y += lineHeight + m_spacing;
            lineWidth = hint.width();
            lineHeight = hint.height();
        } else {
            lineWidth = widthWith;
            lineHeight = std::max(lineHeight, hint.height());
        }
        line.append(item);
    }
    placeLine();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace hlm::app::results
