/*
 * Copies the application's font, or the system's fixed-width one for Monospaced, and overrides
 * size and weight; the family and other attributes stay.
 */
#include "app/ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include "app/ui/UiScale.h"

namespace hlm::app::ui {

QFont scaledFont(double nominal, double scale, QFont::Weight weight, FontDesign design) {
    QFont f = design == FontDesign::Monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                               : QApplication::font();
    f.setPixelSize(scaled(nominal, scale));
    f.setWeight(weight);
    return f;
}

}  // namespace hlm::app::ui
