#pragma once
// Gas mixtures shared by the gas-property tests and benchmarks.
#include "core/model/GasFraction.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hlm::testing {

inline std::vector<model::GasFraction> mixtureOf(
    std::initializer_list<std::pair<const char*, double>> percents) {
    std::vector<model::GasFraction> out;
    for (const auto& [id, percent] : percents) {
        out.push_back(model::GasFraction{.componentID = id, .molPercent = percent});
    }
    return out;
}

//! A lean pipeline natural gas (mol %), summing to 100.
inline std::vector<model::GasFraction> naturalGas() {
    return mixtureOf({{"CH4", 90.0}, {"C2H6", 5.0}, {"C3H8", 2.0}, {"N2", 1.5}, {"CO2", 1.5}});
}

//! A ten-component natural gas (mol %), summing to 100.
inline std::vector<model::GasFraction> tenComponentGas() {
    return mixtureOf({{"CH4", 85.0}, {"C2H6", 5.0}, {"C3H8", 2.0}, {"iC4", 0.5}, {"nC4", 0.5},
                      {"iC5", 0.2}, {"nC5", 0.2}, {"nC6", 0.1}, {"N2", 3.0}, {"CO2", 3.5}});
}

}  // namespace hlm::testing
