#pragma once
// Turning typed text into numbers and numbers into cell text, independent of
// the process locale: "3.5" and "3,5" both read as 3.5, and a point is written
// in every language.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/CompressorParamsBounds.h"

namespace hlm::app::editors {

//! Largest magnitude a typed value may have in display units; anything beyond
//! is a slip of the finger that would only poison the analysis.
inline constexpr double kMaxTypedMagnitude = 1e9;

//! The number in the text, or nothing when the text is empty, is not a plain
//! decimal number (optionally with an exponent), holds both "." and ",", is not
//! finite, or exceeds kMaxTypedMagnitude. Blanks around the number are ignored;
//! "," counts as the decimal separator and "−" (U+2212) as a minus sign.
std::optional<double> parseTypedNumber(std::string_view text);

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
