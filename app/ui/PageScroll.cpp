#include "app/ui/PageScroll.h"

#include <QEvent>
#include <QScrollBar>

#include "app/ui/WidthNeed.h"

namespace hlm::app::ui {

namespace {

//! A page whose blocks hold it wider than its view would be cut at the view's right edge: its least
//! width is theirs, so that what stands beside the screen gives way first.
class PageScroll : public QScrollArea, public WidthNeed {
public:
    explicit PageScroll(QWidget* parent) : QScrollArea(parent) {}

    int leastWidth() const override {
        if (!widget()) return 0;
        const bool bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || verticalScrollBar()->isVisible();
        return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).width() +
               (bar ? verticalScrollBar()->sizeHint().width() : 0) + 2 * frameWidth();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A page rebuilt or relaid (a result shown, a language chosen) may need another width.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) announceWidthNeed(this);
        return QScrollArea::eventFilter(watched, event);
    }
    void showEvent(QShowEvent* event) override {
        QScrollArea::showEvent(event);
        announceWidthNeed(this);
    }
    void hideEvent(QHideEvent* event) override {
        QScrollArea::hideEvent(event);
        announceWidthNeed(this);
    }
};

}  // namespace

QScrollArea* pageScrollArea(QWidget* parent) {
    auto* scroll = new PageScroll(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::ClickFocus);
    return scroll;
}

}  // namespace hlm::app::ui
