/*
 * Derives the speed of sound in a real gas from a computed equation-of-state result, using its
 * heat capacity ratio and the slope of pressure over molar volume.
 */
#include "core/physics/EOSResult.h"

#include <algorithm>
#include <cmath>

namespace hlm::physics {

double realGasSpeedOfSound(const EOSResult& state, double temperatureK, double pressurePa,
                           double kappa, double molarMassKgPerKmol) {
    // Written as negated comparisons so that NaN is refused too; the result is then 1 m/s.
    if (!(temperatureK > 0.0) || !(pressurePa > 0.0) || !std::isfinite(kappa)) return 1.0;
    const double R = kGasConstantJPerKmolK;
    const double a = state.aMix;
    const double b = state.bMix;
    const double V = state.Z * R * temperatureK / pressurePa;  // m³/kmol
    const double repulsive = std::max(V - b, 1e-9);
    const double attractiveDenominator = std::max(V * (V + b) + b * (V - b), 1e-9);
    // Isothermal slope of the Peng-Robinson pressure; κ below turns it into the isentropic one.
    const double dpdV = -R * temperatureK / (repulsive * repulsive)
                        + 2.0 * a * (V + b) / (attractiveDenominator * attractiveDenominator);
    const double M = std::max(molarMassKgPerKmol, 1.0);
    const double c2 = kappa * (-V * V / M) * dpdV;
    // The floor keeps the root real where the slope is positive.
    const double c = std::sqrt(std::max(std::isfinite(c2) ? c2 : 1.0, 1.0));
    return c;
}

double realGasSpeedOfSound(const EOSResult& state, double temperatureK, double pressurePa) {
    return realGasSpeedOfSound(state, temperatureK, pressurePa, soundHeatCapacityRatio(state), state.MW);
}

double soundHeatCapacityRatio(const EOSResult& state) {
    // A tiny, negative or NaN Cv falls back to kReal before the division.
    if (!(state.CvReal > 0.01)) return state.kReal;
    const double ratio = state.CpReal / state.CvReal;
    return std::isfinite(ratio) && ratio > 1.0 ? ratio : state.kReal;
}

}  // namespace hlm::physics
