#include "core/analysis/criteria/LiftHistory.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace hlm::analysis {

namespace {

// Only samples that have both an angle and a lift count.
std::size_t sampleCount(const physics::ODEResult& record) {
    return std::min(record.theta.size(), record.lift.size());
}

std::size_t firstRevolutionEnd(const physics::ODEResult& record) {
    const std::size_t n = sampleCount(record);
    for (std::size_t i = 1; i < n; ++i)
        if (record.theta[i] < record.theta[i - 1] - 0.5) return i;
    return n;
}

}  // namespace

double firstRevolutionMaxLift(const physics::ODEResult& record) {
    const std::size_t end = firstRevolutionEnd(record);
    if (end == 0) return 0.0;
    return *std::max_element(record.lift.begin(), record.lift.begin() + static_cast<std::ptrdiff_t>(end));
}

bool sampleOpen(const physics::ODEResult& record, std::size_t i) {
    return i < record.drivenOpen.size() && record.drivenOpen[i] != 0;
}

OpenLift meanOpenLiftRatio(const physics::ODEResult& record, double ratedLiftMm) {
    if (sampleCount(record) < 3 || !(ratedLiftMm > 0.0)) return {};
    const std::size_t end = firstRevolutionEnd(record);
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (sampleOpen(record, i)) {
            sum += record.lift[i];
            ++count;
        }
    }
    if (count == 0) return {};
    const double mean = sum / static_cast<double>(count);
    return {.meanMm = mean, .ratio = mean / ratedLiftMm};
}

bool sampleLifted(const physics::ODEResult& record, std::size_t i) {
    return sampleOpen(record, i) || (i < record.lifted.size() && record.lifted[i] != 0);
}

OpenCloseAngles openCloseAngles(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return {};
    const std::size_t n = firstRevolutionEnd(record);
    const auto open = [&](std::size_t i) { return sampleOpen(record, i % n); };
    const auto lifted = [&](std::size_t i) { return sampleLifted(record, i % n); };
    const auto degrees = [&](std::size_t i) { return record.theta[i % n] * 180.0 / std::numbers::pi; };
    bool opens = false;
    for (std::size_t i = 0; i < n && !opens; ++i) opens = open(i);
    if (!opens) return {};
    // The revolution repeats: sample n − 1 comes before sample 0.
    std::size_t seatedStart = n;
    std::size_t seatedLength = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (lifted(i) || !lifted(i + n - 1)) continue;
        std::size_t length = 1;
        while (length < n && !lifted(i + length)) ++length;
        if (length > seatedLength) {
            seatedStart = i;
            seatedLength = length;
        }
    }
    if (seatedStart == n) return {.staysOffSeat = true};
    const std::size_t restEnd = seatedStart + seatedLength;
    std::size_t rise = restEnd;
    while (rise < seatedStart + n && !(open(rise) && !lifted(rise + n - 1))) ++rise;
    if (rise == seatedStart + n) return {.staysOffSeat = true};
    std::size_t driveEnd = rise + 1;
    while (open(driveEnd)) ++driveEnd;
    std::size_t seated = driveEnd;
    while (lifted(seated)) ++seated;
    const double drivenOpenDeg = degrees(driveEnd) - degrees(rise);
    return {.openDeg = degrees(rise),
            .closeDeg = degrees(seated),
            .drivenOpenDeg = drivenOpenDeg < 0.0 ? drivenOpenDeg + 360.0 : drivenOpenDeg};
}

}  // namespace hlm::analysis
