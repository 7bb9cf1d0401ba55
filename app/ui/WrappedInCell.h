#pragma once
// A label whose text may be a sentence (why a value is not computed) standing in a
// narrow cell of a card or tile: it wraps inside the cell instead of widening the page.
#include <QLabel>

namespace hlm::app::ui {

//! Wraps `text` between words with its lines centred, as wide as its longest word
//! (which cannot be broken) and no wider than `widestPx` unless that word is. Add it to
//! its column without an alignment: an aligned label gets the height of its lines at the
//! column's width, is then narrowed, and its last line is cut.
void wrapInCell(QLabel* text, int widestPx);

}  // namespace hlm::app::ui
