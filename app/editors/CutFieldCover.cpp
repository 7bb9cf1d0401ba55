/*
 * Finds, in pixels, the stage column that a sideways-scrolled view cuts at one edge and lays a
 * clickable cover over it. The plain functions do the arithmetic without touching a widget;
 * place() feeds cutCover with the current scroll position, sizes and callbacks and turns the
 * answer into geometry. It also stores the scroll step that a later click applies, so it has to
 * run again when the scroll position or the columns change.
 */
#include "app/editors/CutFieldCover.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

#include "app/ui/Colors.h"

namespace hlm::app::editors {

std::optional<CutCover> cutCover(ViewEdge edge, const std::vector<StageColumnSpan>& columns, int scroll,
                                 int viewWidth, int keptLeft) {
    // At the left the cut lies where the pinned names end, not at the view's own edge.
    const int cut = edge == ViewEdge::Left ? keptLeft : viewWidth;
    for (const StageColumnSpan& column : columns) {
        const int fieldsLeft = column.fieldsLeft - scroll;
        const int fieldsRight = column.fieldsRight - scroll;
        // Fields that just touch the cut count as whole: with the cut at 300, fields over 250 to
        // 300 are skipped, while 250 to 310 are cut.
        if (fieldsLeft >= cut || fieldsRight <= cut) continue;
        // The whole part of the column on the cut's side of the names and the view's edge, so no
        // piece of a field stands beside the cover.
        const int left = std::max(keptLeft, edge == ViewEdge::Left ? keptLeft : column.left - scroll);
        const int right = std::min(viewWidth, edge == ViewEdge::Left ? column.right - scroll : viewWidth);
        // No strip is left to cover, for instance when the names are as wide as the view.
        if (left >= right) return std::nullopt;
        // With names 100 wide, fields starting at 70 give -30, a scroll to the left; in a view 300
        // wide, fields ending at 340 give 40.
        return CutCover{left, right, edge == ViewEdge::Left ? fieldsLeft - keptLeft : fieldsRight - viewWidth};
    }
    return std::nullopt;
}

int scrollToShow(int left, int right, int keptLeft, int viewWidth) {
    if (left < keptLeft) return left - keptLeft;
    // The smaller step wins, so a field too wide for the room stops with its left edge at the
    // names. With names 100 and view 300, a field over 150 to 400 overflows by 100 but may move
    // only 50.
    if (right > viewWidth) return std::min(right - viewWidth, left - keptLeft);
    return 0;
}

int scrollShowingAWholeColumn(const std::vector<StageColumnSpan>& columns, int from, int wanted, int maximum,
                              int viewWidth, int keptLeft) {
    // Each column stands whole over a span of scrolls: from where its fields' right edge meets the
    // view's right edge to where its left edge meets the names.
    std::optional<int> ahead;
    std::optional<int> nearest;
    // Keeps the closest candidate overall and, apart from it, the closest one beyond the wanted
    // scroll in the direction of movement. On equal distance the earlier candidate stays.
    const auto consider = [&](int candidate) {
        if (!nearest || std::abs(candidate - wanted) < std::abs(*nearest - wanted)) nearest = candidate;
        const bool onTheWay = wanted > from ? candidate > wanted : candidate < wanted;
        if (wanted != from && onTheWay && (!ahead || std::abs(candidate - wanted) < std::abs(*ahead - wanted)))
            ahead = candidate;
    };
    for (const StageColumnSpan& column : columns) {
        // With view 300 and names 100, a column starting at 400 whose fields end at 550 stands
        // whole for scrolls 250 to 300. Moving from 0 to 200 then lands on 250, and moving back
        // from 400 to 320 lands on 300.
        const int first = std::max(0, column.fieldsRight - viewWidth);
        const int last = std::min(maximum, column.left - keptLeft);
        // The column is wider than the room, or no scroll within the range shows it whole.
        if (first > last) continue;
        if (wanted >= first && wanted <= last) return wanted;
        consider(first);
        consider(last);
    }
    // The way ahead goes first, so a move is not thrown back to a column already passed while
    // another lies further on.
    return ahead.value_or(nearest.value_or(wanted));
}

CutFieldCover::CutFieldCover(QScrollArea* scroll, ViewEdge edge, std::function<std::vector<StageColumnSpan>()> columns,
                             std::function<int()> keptLeft)
    : ViewportOverlay(scroll), m_edge(edge), m_columns(std::move(columns)), m_keptLeft(std::move(keptLeft)) {
    setCursor(Qt::PointingHandCursor);
}

void CutFieldCover::place() {
    const QWidget* viewport = scrollArea()->viewport();
    // The callbacks run only while the scroll area holds a widget; without one the cover is
    // hidden.
    const auto cover = scrollArea()->widget() ? cutCover(m_edge, m_columns(), scrollArea()->horizontalScrollBar()->value(),
                                                     viewport->width(), m_keptLeft())
                                          : std::nullopt;
    setVisible(cover.has_value());
    if (!cover) return;
    m_scrollBy = cover->scrollBy;
    setGeometry(cover->left, 0, cover->right - cover->left, viewport->height());
    raise();
    update();
}

void CutFieldCover::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(ui::colors::tertiaryText());
    // The line runs along the cover's inner side, where it meets the columns still in view.
    const int edgeX = m_edge == ViewEdge::Right ? 0 : width() - 1;
    painter.drawLine(edgeX, event->rect().top(), edgeX, event->rect().bottom());
    // A mark every few lines, pointing where the cut column lies, wherever the page shows the cover.
    const QString mark = m_edge == ViewEdge::Right ? QStringLiteral("›") : QStringLiteral("‹");
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(mark) + 2 > width()) return;
    const int step = 6 * metrics.lineSpacing();
    // Integer division starts at a multiple of the step, so the marks keep their places whichever
    // strip is repainted: with a step of 90, a repaint from 200 starts at 180.
    for (int y = event->rect().top() / step * step; y <= event->rect().bottom(); y += step)
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing() * 2), Qt::AlignCenter, mark);
}

void CutFieldCover::mousePressEvent(QMouseEvent* event) {
    QScrollBar* bar = scrollArea()->horizontalScrollBar();
    // QScrollBar clamps the sum to its range.
    bar->setValue(bar->value() + m_scrollBy);
    event->accept();
}

}  // namespace hlm::app::editors
