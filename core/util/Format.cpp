/*
 * Forwards the format and its packed arguments to fmt and returns the finished string.
 */
#include "core/util/Format.h"

namespace hlm::util {

std::string vsprintf(std::string_view format, fmt::printf_args args) {
    return fmt::vsprintf(format, args);
}

}  // namespace hlm::util
