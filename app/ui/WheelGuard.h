#pragma once
// A wheel turned to scroll the page never changes a setting: a picker (combo
// box, spin box, slider) takes the wheel only while it has the keyboard focus;
// otherwise the turn goes on to the page under it. One filter on the
// application serves every window, so a new screen needs nothing of its own.
#include <QObject>

class QWidget;

namespace hlm::app::ui {

//! Whether a wheel turn over `widget` would change a value it holds: combo
//! boxes, spin boxes and sliders; scroll bars only move the view.
bool isWheelPicker(const QWidget& widget);

//! Installs the guard on the running application; a second call changes nothing.
void guardPickersFromStrayWheel();

class WheelGuard : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace hlm::app::ui
