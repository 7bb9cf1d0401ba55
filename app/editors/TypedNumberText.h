#pragma once
// Turning typed text into numbers and numbers into field text. The models read
// and write a point and no grouping in every language; an editable field
// speaks the desktop's own marks ("1.200,5" on a German desktop, "1,200.5" on
// an English one), and its text is turned into the point form whole or not at
// all, never guessed.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/CompressorParamsBounds.h"

namespace hlm::app::editors {

//! Largest magnitude a typed value may have in display units; anything beyond
//! is a slip of the finger that would only poison the analysis.
inline constexpr double kMaxTypedMagnitude = 1e9;

//! The number in a point text, or nothing when the text is empty, is not a plain
//! decimal number with a point (optionally with an exponent), is not finite, or
//! exceeds kMaxTypedMagnitude. Blanks around the number are ignored; "−"
//! (U+2212) counts as a minus sign.
std::optional<double> parseTypedNumber(std::string_view text);

//! The marks a desktop writes numbers with, in UTF-8.
struct NumberMarks {
    std::string decimal = ".";
    std::string group;  //!< empty: digits are not grouped
    bool operator==(const NumberMarks&) const = default;
};

//! The marks of the desktop's locale; a C locale's are a point and no grouping.
NumberMarks desktopNumberMarks();

//! A field's text in the point form the models read ("1.200,5" → "1200.5" with
//! German marks), or nothing when the marks do not read it whole: a group mark
//! only between groups of three digits of the whole part, at most one decimal
//! mark, no other mark. Any blank (U+0020, U+00A0, U+202F) stands for a blank
//! group mark.
std::optional<std::string> pointText(std::string_view typed, const NumberMarks& marks);

//! parseTypedNumber of pointText: a field's number as the desktop means it.
std::optional<double> readTypedNumber(std::string_view typed, const NumberMarks& marks);

//! A model's point text ("-1200.5", "—") as a field shows it with the marks ("-1.200,5").
std::string withMarks(std::string_view pointText, const NumberMarks& marks);

//! "<label>: "<typed>" <is no number …> 1,234.5": why a field's text was not
//! taken, with a number written in the desktop's marks; a long text is cut.
std::string unreadNumberRefusal(std::string_view label, std::string_view typed, const NumberMarks& marks);

//! The value with exactly `digits` fraction digits (0 … 6) and a point as
//! separator; "—" for NaN and infinity.
std::string formatFixedDigits(double value, int digits);

//! The value with at least `minDigits` and at most `maxDigits` fraction digits:
//! rounded to maxDigits, then trailing zeros dropped down to minDigits.
std::string formatTrimmedDigits(double value, int minDigits, int maxDigits);

//! Shortest text that reads back as the same value ("990", "0.5"); "—" when not finite.
std::string formatShortest(double value);

//! "<label>: <value> is not possible; the value must lie <range>.": why a typed
//! value outside its physical range is refused and the stored one stays.
std::string outOfRangeRefusal(std::string_view label, double value, const model::FieldBounds& range);

}  // namespace hlm::app::editors
