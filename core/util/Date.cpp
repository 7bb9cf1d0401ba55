/*
 * Reads the system clock as fractional Unix seconds and shifts them to the 2001 epoch.
 */
#include "core/util/Date.h"

#include <chrono>

namespace hlm::util {

Date Date::now() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return fromUnix(unix);
}

}  // namespace hlm::util
