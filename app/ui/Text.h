#pragma once
// Texts from the core as QStrings: the core hands out UTF-8 (std::string or a
// view into the string table), Qt wants UTF-16. Qt Core only, so the store may
// use these as well as the widgets.
#include <QString>

#include <cstdint>
#include <utility>
#include <string_view>

#include "core/l10n/CountedWord.h"
#include "core/l10n/L10n.h"

namespace hlm::model {
struct HealthScore;
}

namespace hlm::app::ui {

//! A UTF-8 text as a QString.
QString toQString(std::string_view utf8);

//! `text` without control characters (line feed, BEL, escape), invisible format
//! characters (the bidirectional overrides among them) and line or paragraph
//! separators: a name from a file or a user as it reads, shown so in window
//! titles and file names alike, never showing characters other than those written.
QString visibleText(QString text);

//! visibleText of each line of a text of several lines (a note, a summary, a
//! message): the same cleaning, its line feeds kept.
QString visibleLines(const QString& text);

//! The string table's text for `key` in the current interface language (read at every call).
QString localizedText(l10n::L10n key);

//! The word in the form `count` takes in the interface language: "stage", "Stufen", "ступени".
QString countedWordText(const l10n::CountedWord& word, std::int64_t count);

//! The count, a blank and the word in that form: "1 stage", "3 Stufen", "22 ступени".
QString countText(const l10n::CountedWord& word, std::int64_t count);

//! The part of a cited book a figure comes from.
enum class CitedPart { Figure, Equation, Table };

//! "Fig. VII.71" in the interface language ("Abb. VII.71", "рис. VII.71"): the book's own number
//! after the word for its part.
QString citedPart(CitedPart part, const char* number);

//! The score's grade ("Excellent", "Good", "Moderate", "At Risk"): one fixed English word in
//! every interface language, the one text every screen and page shows for it.
QString healthGradeWord(const model::HealthScore& score);

//! "—  (not evaluated for this valve type)" in the current interface language: what a row
//! shows for a quantity the stage's valve type has none of.
QString notEvaluatedForValveType();

//! The text as it may wrap: a number stays with the word after it ("34.0 %",
//! "0.42 m/s"), a word with the number that closes its bracket ("(total 6)"),
//! and a slashed unit or pair is one word ("m/s", "mm/kh", "HE/CE"). Lines then
//! break only at the remaining blanks.
QString withUnitsKeptWhole(const QString& text);
//! withUnitsKeptWhole with only its no-break spaces: a number keeps its unit, while a
//! hyphen or slash may still end a line (a narrow column), no joiner ends a painted
//! run, and a hyphen reads back from a PDF as it was written.
QString withNumbersKeptWithUnits(const QString& text);

//! Whether a line ending before `end` of `text` parts a number ("1" | ".20", "0.8" | "0", "−" | "5"):
//! a digit on both sides, or a decimal mark or a sign between the break and the digits it belongs to.
bool breaksInsideANumber(QStringView text, qsizetype end);
//! The number `text` holds across `at`, as [start, end): `at` itself where none does.
std::pair<qsizetype, qsizetype> numberAround(QStringView text, qsizetype at);

}  // namespace hlm::app::ui
