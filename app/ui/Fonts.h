#pragma once
// Fonts at the interface scale. Nominal sizes are the 72-dpi point sizes the
// layouts were drawn for; they become pixel sizes here, so a 12-point caption
// is 12 px at scale 1 whatever the screen's dpi, and the layouts keep fitting.
#include <QFont>

namespace hlm::app::ui {

enum class FontDesign { Default, Monospaced };

//! The application font with a pixel size of `nominal` × `scale` (at least 1 px).
QFont scaledFont(double nominal, double scale, QFont::Weight weight = QFont::Normal,
           FontDesign design = FontDesign::Default);

//! The same font at a fixed size that does not follow the interface scale.
inline QFont fixedFont(double nominal, QFont::Weight weight = QFont::Normal) { return scaledFont(nominal, 1.0, weight); }

}  // namespace hlm::app::ui
