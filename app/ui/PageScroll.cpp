#include "app/ui/PageScroll.h"

namespace hlm::app::ui {

QScrollArea* pageScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::ClickFocus);
    return scroll;
}

}  // namespace hlm::app::ui
