#pragma once
// Locale-independent text formatting. The application switches the process to
// the user's locale, so nothing here may go through printf/iostreams: {fmt}
// ignores the C locale unless asked, and "3.5" stays "3.5" under German.
#include <fmt/format.h>
#include <fmt/printf.h>

#include <string>
#include <string_view>

namespace hlm::util {

// printf-style format ("%.1f", "%d", "%@" is not supported: pass strings as %s).
template <typename... Args>
std::string sprintf(std::string_view format, const Args&... args) {
    return fmt::sprintf(format, args...);
}

using fmt::format;

}  // namespace hlm::util
