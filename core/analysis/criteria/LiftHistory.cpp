#include "core/analysis/criteria/LiftHistory.h"

#include <algorithm>
#include <cmath>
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

//! The drive lifts the element off its seat at sample i of a periodic revolution of n samples.
bool opensAt(const physics::ODEResult& record, std::size_t i, std::size_t n) {
    return sampleOpen(record, i % n) && !sampleLifted(record, (i + n - 1) % n);
}

double degreesAt(const physics::ODEResult& record, std::size_t i) { return record.theta[i] * 180.0 / std::numbers::pi; }

// Forward from `from` to `to` on the crank circle, 0 … 360 [deg].
double forwardDeg(double from, double to) {
    const double d = std::fmod(to - from, 360.0);
    return d < 0.0 ? d + 360.0 : d;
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

bool sampleOnSeat(const physics::ODEResult& record, std::size_t i) {
    return !sampleLifted(record, i) || (i < record.impactTrace.size() && record.impactTrace[i] < 0.0);
}

std::optional<double> seatedShare(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return std::nullopt;
    const std::size_t n = firstRevolutionEnd(record);
    std::size_t seated = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!sampleLifted(record, i)) ++seated;
    return static_cast<double>(seated) / static_cast<double>(n);
}

OpenCloseAngles openCloseAngles(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return {};
    const std::size_t n = firstRevolutionEnd(record);
    const auto open = [&](std::size_t i) { return sampleOpen(record, i % n); };
    const auto lifted = [&](std::size_t i) { return sampleLifted(record, i % n); };
    const auto degrees = [&](std::size_t i) { return degreesAt(record, i % n); };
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
    // After that rest the drive lifts the element off its seat; a drive that finds it still lifted from its
    // last swing gives it no opening of its own, and its closing is read from where its drive began.
    const std::size_t restEnd = seatedStart + seatedLength;
    std::size_t rise = restEnd;
    while (rise < seatedStart + n && !opensAt(record, rise, n)) ++rise;
    const bool fromSeat = rise < seatedStart + n;
    if (!fromSeat) {
        rise = restEnd;
        while (!open(rise)) ++rise;
    }
    std::size_t driveEnd = rise + 1;
    while (open(driveEnd)) ++driveEnd;
    // The first landing after the drive reversed closes the valve; the rebounds after it are bounces,
    // which the bounce check judges, not a valve still open.
    std::size_t landing = driveEnd;
    while (!sampleOnSeat(record, landing % n)) ++landing;
    if (!fromSeat) return {.closeDeg = degrees(landing), .staysOffSeat = true};
    return {.openDeg = degrees(rise), .closeDeg = degrees(landing)};
}

std::size_t openingCount(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return 0;
    const std::size_t n = firstRevolutionEnd(record);
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (opensAt(record, i, n)) ++count;
    return count;
}

namespace {

//! The first revolution's sample nearest `deg` [deg]; at least 3 samples.
std::size_t nearestSample(const physics::ODEResult& record, double deg) {
    const std::size_t n = firstRevolutionEnd(record);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto apart = [&](std::size_t k) {
            const double d = forwardDeg(deg, degreesAt(record, k));
            return std::min(d, 360.0 - d);
        };
        if (apart(i) < apart(nearest)) nearest = i;
    }
    return nearest;
}

//! From the first revolution's sample nearest `deg` on to the first sample `ends` holds for [deg].
template <typename Ends>
std::optional<double> stretchFromDeg(const physics::ODEResult& record, double deg, Ends ends) {
    if (sampleCount(record) < 3) return std::nullopt;
    const std::size_t n = firstRevolutionEnd(record);
    const std::size_t nearest = nearestSample(record, deg);
    std::size_t end = nearest;
    while (end < nearest + n && !ends(end % n)) ++end;
    if (end == nearest + n) return std::nullopt;
    return forwardDeg(degreesAt(record, nearest), degreesAt(record, end % n));
}

}  // namespace

std::optional<double> liftedOnFromDeg(const physics::ODEResult& record, double deg) {
    return stretchFromDeg(record, deg, [&](std::size_t i) { return !sampleLifted(record, i); });
}

std::optional<double> offSeatFromDeg(const physics::ODEResult& record, double deg) {
    return stretchFromDeg(record, deg, [&](std::size_t i) { return sampleOnSeat(record, i); });
}

std::optional<double> liftAsDriveBeginsMm(const physics::ODEResult& record) {
    if (sampleCount(record) < 3) return std::nullopt;
    const std::size_t n = firstRevolutionEnd(record);
    std::optional<double> highest;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t before = (i + n - 1) % n;
        if (sampleOpen(record, i) && !sampleOpen(record, before)) highest = std::max(highest.value_or(0.0), record.lift[before]);
    }
    return highest;
}

std::optional<double> liftAtDeg(const physics::ODEResult& record, double deg) {
    if (sampleCount(record) < 3) return std::nullopt;
    return record.lift[nearestSample(record, deg)];
}

}  // namespace hlm::analysis
