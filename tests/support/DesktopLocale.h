#pragma once
// The test programs run under the desktop's locale, as the application's
// toolkit sets it from the environment, so that the file, formatting and
// parsing tests also run where the desktop writes a decimal comma (ctest runs
// them once more under de_DE.UTF-8 and ru_RU.UTF-8). The C locale stays the
// desktop's in every category, numbers included: no code may lean on the
// program setting LC_NUMERIC back to "C".
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hlm::test {

//! Set by the ctest entries that run a program under a decimal-comma locale.
inline bool decimalCommaRun() {
    const char* run = std::getenv("HLM_TEST_DECIMAL_COMMA");
    return run != nullptr && *run != '\0';
}

//! False, said on stderr, when a decimal-comma run has no decimal comma in its
//! C locale (the locale is not installed), so that such a run fails rather
//! than passes in the C locale.
inline bool decimalCommaRunHasItsLocale() {
    if (!decimalCommaRun()) return true;
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && std::string_view(point) == ",") return true;
    const char* wanted = std::getenv("LC_ALL");
    std::fprintf(stderr, "The decimal-comma run needs the locale %s, which gave no decimal comma here.\n",
                 wanted != nullptr ? wanted : "named in LC_ALL (not set)");
    return false;
}

//! Sets the C locale from the environment, as QApplication does (the core's
//! test programs make none); false as decimalCommaRunHasItsLocale.
inline bool takeDesktopLocale() {
    std::setlocale(LC_ALL, "");
    return decimalCommaRunHasItsLocale();
}

}  // namespace hlm::test
