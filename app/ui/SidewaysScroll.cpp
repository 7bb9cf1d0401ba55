#include "app/ui/SidewaysScroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace hlm::app::ui {

namespace {

//! The size the content asks for within the bounds it was given.
QSize contentSize(const QWidget& content) {
    return content.sizeHint().expandedTo(content.minimumSize()).boundedTo(content.maximumSize());
}

}  // namespace

bool wheelMovesBar(const QScrollBar& bar, int delta) {
    if (delta > 0) return bar.value() > bar.minimum();
    if (delta < 0) return bar.value() < bar.maximum();
    return false;
}

SidewaysScroll::SidewaysScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBackgroundRole(QPalette::Window);
    setWidget(content);
}

QSize SidewaysScroll::sizeHint() const {
    const QSize content = contentSize(*widget());
    return {content.width(), content.height() + (m_showsBar ? horizontalScrollBar()->sizeHint().height() : 0)};
}

QSize SidewaysScroll::minimumSizeHint() const { return {0, sizeHint().height()}; }

bool SidewaysScroll::followWidth() {
    // The height follows whether the bar is needed at the width given.
    const bool needsBar = std::max(widget()->minimumSizeHint().width(), widget()->minimumWidth()) > width();
    const bool changed = needsBar != m_showsBar;
    m_showsBar = needsBar;
    return changed;
}

void SidewaysScroll::setLeastWidth(std::function<int()> least) {
    m_least = std::move(least);
    announceWidthNeed(this);
}

void SidewaysScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (followWidth()) updateGeometry();
    if (m_least) announceWidthNeed(this);
}

void SidewaysScroll::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (m_least) announceWidthNeed(this);
}

void SidewaysScroll::hideEvent(QHideEvent* event) {
    QScrollArea::hideEvent(event);
    if (m_least) announceWidthNeed(this);
}

bool SidewaysScroll::event(QEvent* event) {
    // A table that grows or shrinks (rows added, a section opened) asks its page for new room.
    if (event->type() == QEvent::LayoutRequest) {
        followWidth();
        updateGeometry();
    }
    return QScrollArea::event(event);
}

void SidewaysScroll::wheelEvent(QWheelEvent* event) {
    // Only a sideways turn is this area's; an up-and-down turn goes on to the page.
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y()) && wheelMovesBar(*horizontalScrollBar(), delta.x())) {
        QScrollArea::wheelEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace hlm::app::ui
