#pragma once
// The scroller of a screen's page or a panel's list: the page follows its width, no frame is drawn,
// and it is no Tab stop, since a scroller shows no sign of holding the focus; a click still gives it
// the keys that page it.
#include <QScrollArea>

namespace hlm::app::ui {

QScrollArea* pageScrollArea(QWidget* parent);

}  // namespace hlm::app::ui
