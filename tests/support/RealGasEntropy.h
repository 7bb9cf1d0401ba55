#pragma once
// Molar entropy of a Peng-Robinson state worked independently of the core's
// isentrope: ideal part Cp0·ln T − R·ln p, residual from the textbook
// departure function (S − Sⁱᵍ) = R ln(Z − B) + (da/dT)/(2√2 b)·ln((Z + 2.414B)/(Z − 0.414B)).
// Tests check the core's isentropic end temperatures against it.
#include <cmath>
#include <span>

#include "core/model/GasFraction.h"
#include "core/physics/PengRobinsonEOS.h"

namespace hlm::test {

inline double prEntropyJPerMolK(std::span<const model::GasFraction> mixture, double tK, double pPa) {
    const physics::EOSResult s = physics::PengRobinsonEOS::compute(mixture, tK, pPa);
    const double r2 = std::sqrt(2.0);
    const double departure = 8314.0 * std::log(s.Z - s.B) +
                             s.dAdT / (2.0 * r2 * s.bMix) * std::log((s.Z + (1.0 + r2) * s.B) / (s.Z + (1.0 - r2) * s.B));
    return s.Cp0 * std::log(tK) - 8.314 * std::log(pPa) + departure / 1000.0;
}

//! End temperature of the isentrope from (t1K, p1Pa) to p2Pa by bisection on the entropy above [K].
inline double isentropicEndTemperatureK(std::span<const model::GasFraction> mixture, double t1K, double p1Pa,
                                        double p2Pa) {
    const double s1 = prEntropyJPerMolK(mixture, t1K, p1Pa);
    double lo = 0.5 * t1K;
    double hi = 4.0 * t1K;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2.0;
        (prEntropyJPerMolK(mixture, mid, p2Pa) < s1 ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

}  // namespace hlm::test
