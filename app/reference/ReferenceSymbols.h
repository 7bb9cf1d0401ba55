#pragma once
// The symbol names the reference screens use (section icons, chevrons, the
// sheet's info and close marks, the printer) drawn as glyphs of the symbol
// font, so every name has one image.
#include <QString>

namespace hlm::app::reference {

//! The glyph shown for a symbol name; a bullet for a name without one.
QString symbolGlyph(const QString& name);

}  // namespace hlm::app::reference
