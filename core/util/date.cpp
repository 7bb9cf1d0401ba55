/*
 * Reads the system clock as fractional Unix seconds and hands them to fromUnix.
 */
#include "core/util/date.hpp"

#include <chrono>

namespace hlm {

Date Date::now() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return fromUnix(unix);
}

}  // namespace hlm
