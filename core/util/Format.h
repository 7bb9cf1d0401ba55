#pragma once
// Locale-independent text formatting. The application switches the process to
// the user's locale, so nothing here may go through printf/iostreams: {fmt}
// ignores the C locale unless asked, and "3.5" stays "3.5" under German.
#include <fmt/format.h>
#include <fmt/printf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace hlm::util {

// The printf engine behind sprintf, compiled once in Format.cpp: instantiated
// in every file that formats, it doubled their compile time.
std::string vsprintf(std::string_view format, fmt::printf_args args);

// printf-style format ("%.1f", "%d", "%@" is not supported: pass strings as %s).
template <typename... Args>
std::string sprintf(std::string_view format, const Args&... args) {
    return util::vsprintf(format, fmt::make_printf_args(args...));
}

using fmt::format;

//! A whole number with its thousands set apart by a blank: 25000 → "25 000", 8000 → "8 000".
//! The one way hours and lives are written, on a card, a page or a cap (">25 000").
inline std::string groupedWhole(double value) {
    std::string digits = sprintf("%.0f", value);  // rounded as every other figure
    const std::size_t first = digits.starts_with('-') ? 1 : 0;
    if (digits.find_first_not_of("0123456789", first) != std::string::npos) return digits;  // inf, nan
    for (std::size_t end = digits.size(); end > first + 3; end -= 3) digits.insert(end - 3, 1, ' ');
    return digits;
}

//! A figure its model caps is a bound from the cap on, not a number: ">25 000"; below the cap, groupedWhole.
//! The one way every cap is written, on a card, a table, a page or the assistant's context.
inline std::string cappedWhole(double value, double cap) {
    return value >= cap ? ">" + groupedWhole(cap) : groupedWhole(value);
}

}  // namespace hlm::util
