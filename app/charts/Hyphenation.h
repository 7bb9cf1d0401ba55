#pragma once
// Where a word may be broken with a hyphen, by the TeX-derived hyphenation
// patterns Debian ships for libhyphen (hyphen-de, hyphen-ru, hyphen-en-us): the
// breaks each language's own rules allow ("Kom-pres-sor", "Druck-ven-til",
// "дав-ле-ние"), never a guessed syllable ("Komp-ressor", "Dru-ck").
#include <QStringView>

#include <vector>

#include "core/l10n/Language.h"

namespace hlm::app::charts {

//! The places before which `word` may be hyphenated in `language`, ascending (3 and 7 for
//! "Kompressor": "Kom-pres-sor"), the marks it starts or ends with ("(", ",") set aside.
//! None for a word the patterns allow no break in ("Druck"), one holding a character they do
//! not write (a digit, a sign, a letter of another script), or where the language's patterns
//! are not installed: such a word is never broken.
std::vector<qsizetype> hyphenationPoints(QStringView word, l10n::AppLanguage language);

//! Loads `language`'s patterns on a worker of the global thread pool, so that the first label
//! to need them does not wait for the file on the interface's thread: the German patterns take
//! seconds to read. Loading twice is harmless; the first load is the one kept.
void loadHyphenationInBackground(l10n::AppLanguage language);

}  // namespace hlm::app::charts
