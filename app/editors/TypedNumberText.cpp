/*
 * Converts numbers between the text a user types with the desktop's marks, the point text the
 * models read, and doubles. Typed text goes through pointText, which drops the grouping and
 * settles the sign and decimal mark, and then through parseTypedNumber, which applies the finite
 * and magnitude limits; readTypedNumber chains the two. In the other direction the format
 * functions write point text and withMarks puts the desktop's marks in for display. The marks are
 * passed in as an argument, so only desktopNumberMarks depends on the locale.
 */
#include "app/editors/TypedNumberText.h"

#include <algorithm>
#include <span>
#include <charconv>
#include <cmath>

#include <QLocale>

#include "core/l10n/L10n.h"
#include "core/util/Format.h"

namespace hlm::app::editors {

namespace {

constexpr std::string_view kDash = "—";
constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";  // U+2212

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Counts the ASCII digits at the front. The result is at most the text's size, so callers may pass
// it straight to substr and remove_prefix, also when it is 0.
std::size_t digitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    return n;
}

// Marks a keyboard gives in place of the desktop's: any blank for a blank
// group mark (French and Russian desktops group with a no-break space), the
// apostrophe for the typographic one (Swiss desktops).
constexpr std::string_view kBlankMarks[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};
constexpr std::string_view kApostropheMarks[] = {"'", "\xE2\x80\x99"};

//! The length of the group mark `text` begins with, 0 when it begins with none.
std::size_t groupMarkAt(std::string_view text, const NumberMarks& marks) {
    // Without grouping no mark is ever taken, so under the default marks "1,200" stops after the
    // "1" and pointText refuses it.
    if (marks.group.empty()) return 0;
    for (const auto& family : {std::span<const std::string_view>(kBlankMarks), std::span<const std::string_view>(kApostropheMarks)}) {
        // The desktop's own mark selects the family. A typed space passes for a no-break space
        // only where the desktop groups with a blank, not where it groups with a point.
        if (std::find(family.begin(), family.end(), marks.group) == family.end()) continue;
        for (std::string_view mark : family)
            if (text.starts_with(mark)) return mark.size();
        return 0;
    }
    return text.starts_with(marks.group) ? marks.group.size() : 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

//! At most `bytes` of a user's text, cut at a character's start, with "…" when cut.
std::string shownPart(std::string_view text, std::size_t bytes) {
    // Past this line the text is longer than `bytes`, so reading text[bytes] below stays in range.
    // The loop steps back over UTF-8 continuation bytes: with a three-byte character at bytes 39
    // to 41 and a limit of 40, the cut moves to 39 and the character is left out whole.
    if (text.size() <= bytes) return std::string(text);
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return std::string(text.substr(0, bytes)) + "…";
}

std::string fixedFormat(int digits) {
    // The doubled percent sign survives the first formatting, so 2 digits give "%.2f" and 9 are
    // clamped to "%.6f".
    return util::sprintf("%%.%df", std::clamp(digits, 0, 6));
}

}  // namespace

std::optional<double> parseTypedNumber(std::string_view text) {
    text = trimmed(text);

    std::string s;
    // The three-byte minus becomes an ASCII one, the only minus that from_chars reads.
    if (text.starts_with(kUnicodeMinus)) {
        s = "-";
        text.remove_prefix(kUnicodeMinus.size());
    } else if (text.starts_with('+')) {
        text.remove_prefix(1);  // from_chars takes no plus sign
    }
    s.append(text);
    if (s.empty() || s == "-") return std::nullopt;

    // from_chars would also read "inf", "nan" and hex floats; only digits,
    // one point, a sign and an exponent may pass.
    for (char c : s) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }

    double value = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Reading must reach the end: "1.2.3" stops after "1.2" and is refused, and "1e999" fails as
    // out of range.
    if (ec != std::errc{} || end != last) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > kMaxTypedMagnitude) return std::nullopt;
    return value;
}

NumberMarks desktopNumberMarks() {
    const QLocale locale;  // the desktop's, unless the program set another
    // The empty braces take the struct's defaults, a point and no grouping.
    if (locale.language() == QLocale::C) return {};
    const bool grouped = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    return {.decimal = locale.decimalPoint().toStdString(), .group = grouped ? locale.groupSeparator().toStdString() : ""};
}

// Consumes the typed text from the front and copies what it accepts into `out`, so whatever is
// left at the end means a refusal. With German marks "1.200,5" gives "1", then "1200" after the
// group, then "1200.5".
std::optional<std::string> pointText(std::string_view typed, const NumberMarks& marks) {
    typed = trimmed(typed);
    std::string out;
    if (typed.starts_with(kUnicodeMinus) || typed.starts_with('-')) {
        out = "-";
        typed.remove_prefix(typed.starts_with('-') ? 1 : kUnicodeMinus.size());
    } else if (typed.starts_with('+')) {
        typed.remove_prefix(1);
    }
    // The whole part: its first group of one to three digits, then groups of three.
    const std::size_t whole = digitRun(typed);
    out.append(typed.substr(0, whole));
    typed.remove_prefix(whole);
    while (const std::size_t mark = groupMarkAt(typed, marks)) {
        typed.remove_prefix(mark);
        // `whole` stays the length of the first digit run, so every mark checks it again. With
        // German marks "1234.567" fails on its four leading digits and "1.20" on its short group;
        // "1.2000" fails because a run of four follows the mark.
        if (whole < 1 || whole > 3 || digitRun(typed) != 3) return std::nullopt;
        out.append(typed.substr(0, 3));
        typed.remove_prefix(3);
    }
    std::size_t fraction = 0;
    if (typed.starts_with(marks.decimal)) {
        typed.remove_prefix(marks.decimal.size());
        fraction = digitRun(typed);
        out += '.';
        out.append(typed.substr(0, fraction));
        typed.remove_prefix(fraction);
    }
    // One digit on either side of the decimal mark is enough: ",5" becomes ".5" and "5," becomes
    // "5.", but a lone mark or sign is refused.
    if (whole == 0 && fraction == 0) return std::nullopt;
    if (typed.starts_with('e') || typed.starts_with('E')) {
        out += 'e';
        typed.remove_prefix(1);
        if (typed.starts_with('-') || typed.starts_with('+')) {
            out += typed.front();
            typed.remove_prefix(1);
        }
        const std::size_t exponent = digitRun(typed);
        // An exponent letter needs digits after it, so "1e" and "1e-" are refused here.
        if (exponent == 0) return std::nullopt;
        out.append(typed.substr(0, exponent));
        typed.remove_prefix(exponent);
    }
    // A second decimal mark, a unit or a blank inside the number is still here at this point and
    // refuses the whole text.
    if (!typed.empty()) return std::nullopt;
    return out;
}

std::optional<double> readTypedNumber(std::string_view typed, const NumberMarks& marks) {
    const std::optional<std::string> text = pointText(typed, marks);
    return text ? parseTypedNumber(*text) : std::nullopt;
}

std::string withMarks(std::string_view pointText, const NumberMarks& marks) {
    // The sign is kept out of the digit count, otherwise "-200" would be grouped as if it had four
    // places.
    const std::size_t sign = pointText.starts_with('-') ? 1 : 0;
    const std::size_t digits = digitRun(pointText.substr(sign));
    std::string out(pointText.substr(0, sign));
    for (std::size_t i = 0; i < digits; ++i) {
        // A mark goes before a digit when a multiple of three digits remains: "1200" gets one at i
        // = 1, where three are left. The test on i keeps "200" from starting with a mark.
        if (i > 0 && (digits - i) % 3 == 0) out += marks.group;
        out += pointText[sign + i];
    }
    std::string_view rest = pointText.substr(sign + digits);
    // A text without leading digits, such as the dash for a missing value, passes through
    // unchanged.
    if (digits > 0 && rest.starts_with('.')) {
        out += marks.decimal;
        rest.remove_prefix(1);
    }
    out.append(rest);
    return out;
}

std::string unreadNumberRefusal(std::string_view label, std::string_view typed, const NumberMarks& marks) {
    constexpr std::size_t kShownTypedBytes = 40;
    return std::string(label) + ": \"" + shownPart(typed, kShownTypedBytes) + "\" " +
           std::string(l10n::localized(l10n::L10n::typedTextNotANumber)) + " " + withMarks("1234.5", marks);
}

std::string formatFixedDigits(double value, int digits) {
    if (!std::isfinite(value)) return std::string(kDash);
    return util::sprintf(fixedFormat(digits), value);
}

std::string formatTrimmedDigits(double value, int minDigits, int maxDigits) {
    if (!std::isfinite(value)) return std::string(kDash);
    std::string text = formatFixedDigits(value, maxDigits);
    const auto point = text.find('.');
    // With no fraction digits there is no point, and stripping zeros would turn "100" into "1".
    if (point == std::string::npos) return text;
    // The length that must stay, counted up to minDigits places after the point. For 1.5 with 1 to
    // 3 digits, "1.500" has its point at index 1, so 3 characters stay and the result is "1.5".
    const std::size_t keep = point + 1 + static_cast<std::size_t>(std::clamp(minDigits, 0, maxDigits));
    while (text.size() > keep && text.back() == '0') text.pop_back();
    // With minDigits 0 a whole value such as "2.000" is stripped to "2." and loses its point here.
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string formatShortest(double value) {
    if (!std::isfinite(value)) return std::string(kDash);
    return util::format("{}", value);
}

std::string outOfRangeRefusal(std::string_view label, double value, const model::FieldBounds& range) {
    using l10n::L10n;
    using l10n::localized;
    const model::RangeWords words{.from = localized(L10n::rangeFrom),
                                  .above = localized(L10n::rangeAbove),
                                  .to = localized(L10n::rangeTo),
                                  .upTo = localized(L10n::rangeUpTo),
                                  .andBelow = localized(L10n::rangeAndBelow),
                                  .defaultOr = localized(L10n::rangeDefaultOr)};
    // The refused value is written in point form, without the desktop's marks.
    return std::string(label) + ": " + formatShortest(value) + " " + std::string(localized(L10n::typedValueNotPossible)) +
           " " + range.text(words) + ".";
}

}  // namespace hlm::app::editors
