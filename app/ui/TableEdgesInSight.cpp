#include "app/ui/TableEdgesInSight.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "app/ui/Colors.h"

namespace hlm::app::ui {

EdgesInSight edgesInSight(int tableTop, int tableHeight, int headingHeight, int barHeight, int viewHeight,
                          HeadingStandsIn when) {
    const bool sideways = barHeight > 0;
    const int linesTop = tableTop + headingHeight;
    const int linesBottom = tableTop + tableHeight - barHeight;
    const bool linesInView = linesTop < viewHeight && linesBottom > 0;
    return {.heading = (sideways || when == HeadingStandsIn::Always) && linesInView && tableTop < 0 &&
                       linesBottom > headingHeight,
            .bar = sideways && linesInView && tableTop + tableHeight > viewHeight && linesTop < viewHeight - barHeight};
}

namespace {

//! Draws the table's heading as it stands in the table's view now (scrolled sideways, the
//! pinned column's copy over it), so its columns fall over the lines under them. A click on the
//! copy is the heading's: it never reaches a line hidden under the copy.
class HeadingCopy : public QWidget {
public:
    HeadingCopy(QScrollArea* table, QWidget* parent) : QWidget(parent), m_table(table) { hide(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        // Drawn through a picture of its own: rendering straight onto the painter of a paint pass leaves it blank.
        painter.drawPixmap(0, 0, m_table->viewport()->grab(QRect(0, 0, width(), height())));
        painter.setPen(colors::tertiaryText());
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

    void mousePressEvent(QMouseEvent* event) override { forward(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { forward(event); }

private:
    void forward(QMouseEvent* event) {
        event->accept();
        QWidget* view = m_table->viewport();
        const QPoint at = event->position().toPoint();
        QWidget* target = view->childAt(at);
        if (!target) return;
        QMouseEvent copy(event->type(), target->mapFrom(view, at), event->globalPosition(), event->button(),
                         event->buttons(), event->modifiers());
        QApplication::sendEvent(target, &copy);
    }

    QScrollArea* m_table;
};

}  // namespace

TableEdgesInSight::TableEdgesInSight(QScrollArea* table, std::function<int()> headingHeight, HeadingStandsIn when)
    : QObject(table), m_table(table), m_headingHeight(std::move(headingHeight)), m_when(when) {
    QScrollBar* own = table->horizontalScrollBar();
    connect(own, &QScrollBar::valueChanged, this, [this] {
        followTable();
        if (m_heading && m_heading->isVisible()) m_heading->update();
    });
    connect(own, &QScrollBar::rangeChanged, this, &TableEdgesInSight::place);
    table->installEventFilter(this);
}

bool TableEdgesInSight::attach() {
    if (m_page) return true;
    for (QWidget* up = m_table->parentWidget(); up; up = up->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(up)) {
            m_page = page;
            break;
        }
    }
    if (!m_page) return false;
    QWidget* view = m_page->viewport();
    m_heading = new HeadingCopy(m_table, view);
    m_bar = new QScrollBar(Qt::Horizontal, view);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, m_table->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this, &TableEdgesInSight::place);
    view->installEventFilter(this);
    // The table moves down the page without the page scrolling when a block above it changes height
    // (a fresh result): each widget between the two tells of it, so no copy stays over another block.
    for (QWidget* up = m_table->parentWidget(); up && up != view; up = up->parentWidget()) up->installEventFilter(this);
    // The stand-ins live in the screen's view: they go with the table.
    connect(m_table, &QObject::destroyed, m_heading, &QObject::deleteLater);
    connect(m_table, &QObject::destroyed, m_bar, &QObject::deleteLater);
    return true;
}

void TableEdgesInSight::place() {
    if (!m_table->isVisible() || !attach()) {
        if (m_heading) m_heading->hide();
        if (m_bar) m_bar->hide();
        return;
    }
    const QScrollBar* own = m_table->horizontalScrollBar();
    const bool sideways = own->isVisible() && own->maximum() > 0;
    const QWidget* view = m_page->viewport();
    const QPoint at = m_table->mapTo(view, QPoint(0, 0));
    const EdgesInSight shown = edgesInSight(at.y(), m_table->height(), m_headingHeight(),
                                            sideways ? own->height() : 0, view->height(), m_when);
    const int width = std::min(m_table->viewport()->width(), view->width() - at.x());
    m_heading->setVisible(shown.heading);
    if (shown.heading) {
        m_heading->setGeometry(at.x(), 0, width, m_headingHeight());
        m_heading->raise();
        m_heading->update();
    }
    m_bar->setVisible(shown.bar);
    if (shown.bar) {
        followTable();
        const int height = m_bar->sizeHint().height();
        m_bar->setGeometry(at.x(), view->height() - height, width, height);
        m_bar->raise();
    }
}

void TableEdgesInSight::followTable() {
    if (!m_bar) return;
    // Only the user's moves of the second bar move the table: one set here, clamped to a range
    // not yet followed, would pull the table back.
    const QSignalBlocker quiet(m_bar);
    const QScrollBar* own = m_table->horizontalScrollBar();
    m_bar->setRange(own->minimum(), own->maximum());
    m_bar->setPageStep(own->pageStep());
    m_bar->setSingleStep(own->singleStep());
    m_bar->setValue(own->value());
}

bool TableEdgesInSight::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide: place(); break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hlm::app::ui
