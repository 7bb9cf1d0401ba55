#pragma once
// The valve-type sketch sheet opened from the parameter grid: the type's name,
// a labelled schematic drawing and three statements on how the type works.
// Fixed sizes; the interface scale does not apply.
#include <QDialog>
#include <QWidget>

#include "app/reference/ValveSketchModel.h"

class QPainter;
class QPushButton;

namespace hlm::app::reference {

//! Paints a recorded sketch with the palette of `widget` (text and base colours).
void paintSketch(QPainter& painter, const Sketch& sketch, const QPalette& palette);

//! The drawing surface: the sketch of one valve type on the text-background
//! colour, clipped to a rounded rectangle.
class ValveTypeSketchCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ValveTypeSketchCanvas(model::ValveType type, QWidget* parent = nullptr);
    model::ValveType valveType() const { return m_type; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    model::ValveType m_type;
};

class ValveTypeSketchSheet : public QDialog {
    Q_OBJECT
public:
    //! The sheet's fixed width [px].
    static constexpr int kWidth = 410;

    explicit ValveTypeSketchSheet(model::ValveType type, QWidget* parent = nullptr);

    //! @name For tests and screenshots
    //! @{
    QPushButton* closeButton() const { return m_close; }
    ValveTypeSketchCanvas* canvas() const { return m_canvas; }
    //! @}

private:
    QPushButton* m_close = nullptr;
    ValveTypeSketchCanvas* m_canvas = nullptr;
};

}  // namespace hlm::app::reference
