#pragma once
// The colours that carry meaning, in one place: verdicts (green good, orange
// marginal, red bad), suction blue and discharge orange, the accent, and the
// secondary and tertiary text shades derived from the current palette so they
// stay readable on light and dark themes.
#include <QColor>
#include <QString>

#include <cstdint>

#include "app/ui/ColorRole.h"

class QPalette;
class QWidget;

namespace hlm::app::ui::colors {

QColor good();
QColor marginal();
QColor bad();
QColor accent();
//! The assistant's colour (purple).
QColor assistant();
QColor suction();
//! Teal, for values of the gas state and the crank end.
QColor teal();
//! Purple, for the polytropic path and the isothermal work.
QColor purple();
//! Pink, for the crank-end discharge valve.
QColor pink();
//! Yellow that reads on light and dark backgrounds (a caution, below marginal).
QColor caution();
QColor discharge();
//! Cyan, indigo and mint: the optimizer's suction and discharge ends and a material without warnings.
QColor cyan();
QColor indigo();
QColor mint();

//! Text that is less important than the primary text, from the application palette.
QColor secondaryText();
//! Text that is less important still (units, hints).
QColor tertiaryText();
//! A quiet fill for cards and tiles, a step off the window colour.
QColor cardBackground();

//! Risk level 0, 1, 2 as green, orange, red; other levels take the secondary text colour.
QColor risk(int level);
//! Risk level 0, 1, 2 as "✓", "⚠", "❗"; other levels give an empty text.
QString riskMarker(int level);

//! "#rrggbb" or "rgba(r,g,b,a)" for style sheets.
QString css(const QColor& color);

}  // namespace hlm::app::ui::colors

namespace hlm::app::ui {

//! Sets the widget's text colour in every role its text may be drawn in (label, button and field text).
void setTextColor(QWidget* widget, const QColor& color);

//! Where the text and background colours come from: the application's palette
//! (screens), or a fixed light one (printed pages, whatever the desktop theme).
enum class ColorPalette : std::uint8_t { Application, Light };

//! The colour of a role at the given opacity.
QColor resolveColor(ColorRole role, double opacity = 1.0, ColorPalette palette = ColorPalette::Application);

}  // namespace hlm::app::ui
