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

OpenCloseAngles openCloseAngles(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return {};
    const std::size_t n = firstRevolutionEnd(record);
    const auto open = [&](std::size_t i) { return sampleOpen(record, i % n); };
    const auto degrees = [&](std::size_t i) { return record.theta[i % n] * 180.0 / std::numbers::pi; };
    bool opens = false;
    for (std::size_t i = 0; i < n && !opens; ++i) opens = open(i);
    if (!opens) return {};
    // The revolution repeats: sample n − 1 comes before sample 0. The valve opens
    // where its longest closed stretch ends (a rebound after landing opens it
    // again only briefly) and closes where it first lands after that.
    std::size_t seatedStart = n;
    std::size_t seatedLength = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (open(i) || !open(i + n - 1)) continue;
        std::size_t length = 1;
        while (length < n && !open(i + length)) ++length;
        if (length > seatedLength) {
            seatedStart = i;
            seatedLength = length;
        }
    }
    if (seatedStart == n) return {.openDeg = degrees(0), .closeDeg = -1.0};
    const std::size_t rise = seatedStart + seatedLength;
    std::size_t fall = rise + 1;
    while (open(fall)) ++fall;
    return {.openDeg = degrees(rise), .closeDeg = degrees(fall)};
}

}  // namespace hlm::analysis
