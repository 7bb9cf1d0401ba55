/*
 * Unhooks a widget and hides it, since removeWidget alone leaves it showing; the event loop
 * deletes it.
 */
#include "app/ui/Discard.h"

#include <QLayout>
#include <QWidget>

namespace hlm::app::ui {

void discardLater(QLayout* layout, QWidget* widget) {
    layout->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

}  // namespace hlm::app::ui
