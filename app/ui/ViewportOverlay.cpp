/*
 * Ties an overlay to a scroll area: scroll bar signals and filtered events of the viewport and
 * content all end in the subclass's place().
 */
#include "app/ui/ViewportOverlay.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace hlm::app::ui {

ViewportOverlay::ViewportOverlay(QScrollArea* scroll) : QWidget(scroll->viewport()), m_scroll(scroll) {
    // Hidden until place() shows it; place() is pure virtual here, so the constructor only
    // connects it.
    hide();
    const auto placeAnew = [this] { place(); };
    connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, placeAnew);
    connect(scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, placeAnew);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, placeAnew);
    scroll->viewport()->installEventFilter(this);
    // Only content already set on the scroll area is watched, so set it before creating the
    // overlay.
    if (scroll->widget()) scroll->widget()->installEventFilter(this);
}

bool ViewportOverlay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Move: place(); break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hlm::app::ui
