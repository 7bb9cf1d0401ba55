/*
 * Posts width-change events to a block's window and works out a screen's least width from its
 * visible blocks.
 */
#include "app/ui/WidthNeed.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace hlm::app::ui {

QEvent::Type widthNeedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void announceWidthNeed(QWidget* block) {
    QWidget* window = block ? block->window() : nullptr;
    if (window && window != block) QCoreApplication::postEvent(window, new QEvent(widthNeedEvent()));
}

int screenLeastWidth(const QWidget& screen) {
    int least = 0;
    for (const QWidget* block : screen.findChildren<QWidget*>()) {
        const auto* need = dynamic_cast<const WidthNeed*>(block);
        if (!need || !block->isVisible()) continue;
        const int own = need->leastWidth();
        // A 900 px screen giving 500 px to a block that needs 620 px yields 900 - 500 + 620 =
        // 1020; the largest such figure wins.
        if (own > 0) least = std::max(least, screen.width() - block->width() + own);
    }
    return least;
}

}  // namespace hlm::app::ui
