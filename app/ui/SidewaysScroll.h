#pragma once
// Holds a wide table on a page that scrolls up and down: as wide as it is
// offered, scrolling sideways when the table needs more, as high as the table
// (and the scroll bar when shown). So a wide table never widens its page, and
// a wheel turn it cannot use moves the page.
#include <QScrollArea>

#include <functional>

#include "app/ui/WidthNeed.h"

class QScrollBar;

namespace hlm::app::ui {

//! Whether a wheel turn of `delta` (positive: up or left) moves `bar`; a turn
//! that does not is the page's to take.
bool wheelMovesBar(const QScrollBar& bar, int delta);

class SidewaysScroll : public QScrollArea, public WidthNeed {
    Q_OBJECT
public:
    SidewaysScroll(QWidget* content, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    //! The least width the table shows one whole column in beside what it pins (none by default).
    void setLeastWidth(std::function<int()> least);
    int leastWidth() const override { return m_least ? m_least() : 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    //! Notes whether the content needs the bar at the current width; true when that changed.
    bool followWidth();

    bool m_showsBar = false;
    std::function<int()> m_least;
};

}  // namespace hlm::app::ui
