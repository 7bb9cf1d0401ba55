#pragma once
// Screens and editors rebuild parts of themselves while one of those parts may
// still be inside its own signal (a button that triggered the rebuild), so an
// old part is taken out and hidden at once and deleted only when the event
// loop is back.
class QLayout;
class QWidget;

namespace hlm::app::ui {

//! Takes `widget` out of `layout`, hides it and deletes it later.
void discardLater(QLayout* layout, QWidget* widget);

}  // namespace hlm::app::ui
