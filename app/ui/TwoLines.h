#pragma once
// A caption longer than its place, on two lines rather than cut short: an axis
// title Qt Charts would end in "...", a column heading wider than its values.
#include <QString>

namespace hlm::app::ui {

//! The text broken into two lines ("\n") at the blank nearest its middle; a
//! text without a blank comes back unchanged.
QString onTwoLines(const QString& text);

}  // namespace hlm::app::ui
