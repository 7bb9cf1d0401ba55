#include "app/ui/SideBySide.h"

#include <QBoxLayout>
#include <QFrame>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace hlm::app::ui {

bool panesFitSideBySide(int availableWidth, int firstMinimumWidth, int secondMinimumWidth, int gap) {
    return firstMinimumWidth + gap + secondMinimumWidth <= availableWidth;
}

SideBySide::SideBySide(QWidget* first, QWidget* second, int gap, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second), m_gap(gap) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(gap / 2);
    m_divider = new QFrame(this);
    m_divider->setFrameShape(QFrame::VLine);
    first->setParent(this);
    second->setParent(this);
    m_layout->addWidget(first, 1);
    m_layout->addWidget(m_divider);
    m_layout->addWidget(second, 1);
}

void SideBySide::setSecondWidthBeside(std::function<int()> width) {
    m_secondWidthBeside = std::move(width);
    arrangeFor(this->width());
}

bool SideBySide::isSideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

QSize SideBySide::minimumSizeHint() const {
    const int a = m_first->minimumSizeHint().expandedTo(m_first->minimumSize()).width();
    const int b = m_second->minimumSizeHint().expandedTo(m_second->minimumSize()).width();
    // As narrow as one pane; as tall as the panes are arranged now.
    return {std::max(a, b), m_layout->minimumSize().height()};
}

void SideBySide::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeFor(event->size().width());
}

void SideBySide::arrangeFor(int width) {
    const int a = m_first->minimumSizeHint().expandedTo(m_first->minimumSize()).width();
    const int least = m_second->minimumSizeHint().expandedTo(m_second->minimumSize()).width();
    const int b = m_secondWidthBeside ? std::max(least, m_secondWidthBeside()) : least;
    // The dividing line stands in the gap and takes its own width besides, the
    // same whichever way it turns (so the choice never swings back and forth).
    constexpr int kLineWidthPx = 3;  // a vertical QFrame line's size hint
    const bool beside = panesFitSideBySide(width, a, b, 2 * (m_gap / 2) + kLineWidthPx);
    if (beside == isSideBySide()) return;
    m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_divider->setFrameShape(beside ? QFrame::VLine : QFrame::HLine);
    updateGeometry();  // the height needed changes with the arrangement
}

}  // namespace hlm::app::ui
