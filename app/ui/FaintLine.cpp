/*
 * Builds a line frame and tints it through WindowText, the role in which a frame with plain shadow
 * draws its line.
 */
#include "app/ui/FaintLine.h"

namespace hlm::app::ui {

QFrame* faintLine(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    QPalette pal = line->palette();
    QColor c = pal.color(QPalette::Mid);
    c.setAlphaF(0.5);
    pal.setColor(QPalette::WindowText, c);
    line->setPalette(pal);
    return line;
}

}  // namespace hlm::app::ui
