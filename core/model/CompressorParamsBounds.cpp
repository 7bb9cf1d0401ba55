#include "core/model/CompressorParamsBounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/CompressorParams.h"
#include "core/util/Format.h"

namespace hlm::model {

namespace {

struct NamedBounds {
    std::string_view name;
    FieldBounds bounds;
};

// Taking the member's address keeps every name of the table a field of the record.
#define HLM_BOUNDS_ENTRY(name, min, max, minExcluded)                         \
    NamedBounds{(static_cast<void>(&CompressorParams::name), #name), FieldBounds{min, max, minExcluded}},
constexpr std::array kTable{HLM_COMPRESSOR_PARAMS_BOUNDS(HLM_BOUNDS_ENTRY)};
#undef HLM_BOUNDS_ENTRY

//! 5000, 0.001, 1e+06 → "1000000": the shortest text that reads back, never in exponent form below 1e15.
std::string number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return util::format("{:.0f}", v);
    return util::format("{}", v);
}

}  // namespace

bool FieldBounds::admits(double value) const {
    if (!std::isfinite(value) || value > max) return false;
    return minExcluded ? value > min : value >= min;
}

double FieldBounds::clamp(double value) const { return std::clamp(value, min, max); }

FieldBounds FieldBounds::scaled(double factor) const { return {min * factor, max * factor, minExcluded}; }

std::string FieldBounds::text() const {
    return (minExcluded ? "above " + number(min) + " up to " : "from " + number(min) + " to ") + number(max);
}

std::optional<FieldBounds> physicalBounds(std::string_view fieldName) {
    for (const NamedBounds& entry : kTable) {
        if (entry.name == fieldName) return entry.bounds;
    }
    return std::nullopt;
}

}  // namespace hlm::model
