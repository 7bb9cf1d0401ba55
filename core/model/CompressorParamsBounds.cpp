/*
 * Turns the bounds macro into a constant table at compile time and implements what a range can do:
 * test a value, clamp it, change its unit and describe itself. physicalBounds hands out a copy of
 * a row's range, while physicalBoundsTable gives a view of the static rows themselves.
 */
#include "core/model/CompressorParamsBounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/CompressorParams.h"
#include "core/util/Format.h"

namespace hlm::model {

namespace {

// Taking the member's address keeps every name of the table a field of the record.
#define HLM_BOUNDS_ENTRY(name, min, max, ...)                                 \
    NamedFieldBounds{(static_cast<void>(&CompressorParams::name), #name), FieldBounds{min, max, __VA_ARGS__}},
constexpr std::array kTable{HLM_COMPRESSOR_PARAMS_BOUNDS(HLM_BOUNDS_ENTRY)};
#undef HLM_BOUNDS_ENTRY

//! 5000, 0.001, 1e+06 → "1000000": the shortest text that reads back, never in exponent form below 1e15.
std::string number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return util::format("{:.0f}", v);
    return util::format("{}", v);
}

}  // namespace

bool FieldBounds::admits(double value) const {
    // Tested before the range because 0 may lie below min, as for ringMass, whose range starts at
    // 1e-5.
    if (zeroMeansDefault && value == 0.0) return true;
    if (!std::isfinite(value)) return false;
    const bool aboveMin = minExcluded ? value > min : value >= min;
    const bool belowMax = maxExcluded ? value < max : value <= max;
    return aboveMin && belowMax;
}

double FieldBounds::clamp(double value) const {
    // Without this, a ringMass of 0 would become 1e-5 kg and lose its meaning of "default".
    if (zeroMeansDefault && value == 0.0) return value;
    return std::clamp(value, min, max);
}

FieldBounds FieldBounds::scaled(double factor) const {
    // A negative factor would put min above max, which clamp must not be given.
    return {min * factor, max * factor, minExcluded, maxExcluded, zeroMeansDefault};
}

std::string FieldBounds::text(const RangeWords& words) const {
    const std::string_view lower = minExcluded ? words.above : words.from;
    // An open upper end takes precedence: kReal reads "above 1 and below 3", pAtm "above 0 up to
    // 2".
    const std::string_view upper = maxExcluded ? words.andBelow : (minExcluded ? words.upTo : words.to);
    std::string out = zeroMeansDefault ? std::string(words.defaultOr) + " " : std::string();
    return out + std::string(lower) + " " + number(min) + " " + std::string(upper) + " " + number(max);
}

std::optional<FieldBounds> physicalBounds(std::string_view fieldName) {
    for (const NamedFieldBounds& entry : kTable) {
        if (entry.name == fieldName) return entry.bounds;
    }
    return std::nullopt;
}

std::span<const NamedFieldBounds> physicalBoundsTable() { return kTable; }

}  // namespace hlm::model
