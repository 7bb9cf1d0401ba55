#pragma once
// A wheel notch as the window system delivers it: spontaneous, so the
// application gives focus by policy and hands a declined turn on to the parent,
// as it does for the user's mouse.
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace hlm::test {

//! Turns the wheel `notches` notches down (negative: up) over the centre of `widget`.
inline void turnWheelOver(QWidget& widget, int notches = 1) {
    const QPointF centre = QRectF(widget.rect()).center();
    QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(&widget, &wheel);
}

//! What a wheel turn over `picker` would change: a combo box's choice, a spin box's text, a slider's value.
inline QString pickerValue(const QWidget& picker) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&picker)) return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&picker)) return spin->text();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&picker)) return QString::number(slider->value());
    return {};
}

}  // namespace hlm::test
