/*
 * Finds where an isentropic pressure change ends for a real gas, and with which volume exponent.
 * The equation of state supplies each state; the path search matches its molar entropy at the
 * target pressure to that of the start, then derives the exponent from the two densities. Inputs
 * or states that give no usable answer yield a default path with computed false.
 */
#include "core/physics/RealGasIsentrope.h"

#include <cmath>
#include <numbers>

#include "core/physics/EOSFactory.h"

namespace hlm::physics {

namespace {
constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kR = kGasConstantJPerKmolK;

bool usableExponent(double k) { return std::isfinite(k) && k > 1.0; }
}  // namespace

double RealGasIsentrope::molarEntropy(const EOSResult& s, double temperatureK, double pressurePa) {
    const double ideal = s.Cp0 * std::log(temperatureK) - kGasConstantJPerMolK * std::log(pressurePa);
    // Keeps both logarithms below defined; otherwise only the ideal part is returned.
    if (!(s.bMix > 0.0) || !(s.Z > s.B)) return ideal;
    const double L = std::log((s.Z + (1.0 + kSqrt2) * s.B) / (s.Z + (1.0 - kSqrt2) * s.B));
    const double residualPerKmol = kR * std::log(s.Z - s.B) + s.dAdT / (2.0 * kSqrt2 * s.bMix) * L;
    return ideal + residualPerKmol / 1000.0;
}

double RealGasIsentrope::localVolumeExponent(const EOSResult& s) {
    const double fallback = s.kReal;
    // The negated comparisons also send NaN to the fallback.
    if (!(s.A > 0.0) || !(s.B > 0.0) || !(s.bMix > 0.0) || !(s.CvReal > 0.01)) return fallback;
    // A = p a/(R T)², B = p b/(R T): p = a B²/(A b²), R T = p b / B.
    const double a = s.aMix;
    const double b = s.bMix;
    const double p = a * s.B * s.B / (s.A * b * b);
    const double RT = p * b / s.B;
    const double V = s.Z * RT / p;
    const double attraction = V * V + 2.0 * b * V - b * b;
    // Slope of p = RT/(V − b) − a/(V² + 2bV − b²) at constant T. It must be negative for kappa to
    // come out positive.
    const double dpdV = 2.0 * a * (V + b) / (attraction * attraction) - RT / ((V - b) * (V - b));
    const double kappa = s.CpReal / s.CvReal * (-V / p) * dpdV;
    return usableExponent(kappa) ? kappa : fallback;
}

double RealGasIsentrope::flowVolumeExponent(const EOSResult& suction, const EOSResult& discharge) {
    const double ks = localVolumeExponent(suction);
    const double kd = localVolumeExponent(discharge);
    if (!usableExponent(kd)) return ks;
    if (!usableExponent(ks)) return kd;
    return (ks + kd) / 2.0;
}

IsentropicPath RealGasIsentrope::path(model::EOSModel eosModel, std::span<const model::GasFraction> mixture,
                                      double t1K, double p1Pa, double p2Pa) {
    if (!(t1K > 0.0) || !(p1Pa > 0.0) || !(p2Pa > 0.0) || !std::isfinite(t1K * p1Pa * p2Pa)) return {};
    const EOSResult start = EOSFactory::compute(eosModel, mixture, t1K, p1Pa);
    if (!start.isValid || !(start.Cp0 > kGasConstantJPerMolK)) return {};
    const double s1 = molarEntropy(start, t1K, p1Pa);
    const auto entropyAt = [&](double t) {
        return molarEntropy(EOSFactory::compute(eosModel, mixture, t, p2Pa), t, p2Pa);
    };
    // The ideal-gas end temperature with Cp0 brackets the real one within a factor of 2.
    const double ideal = t1K * std::pow(p2Pa / p1Pa, kGasConstantJPerMolK / start.Cp0);
    double lo = ideal / 2.0;
    double hi = ideal * 2.0;
    if (!(entropyAt(lo) <= s1 && entropyAt(hi) >= s1)) return {};
    // At most 100 halvings: 1 mK from any bracket a real state gives.
    for (int i = 0; i < 100 && hi - lo > 1e-3; ++i) {
        // Entropy rises with temperature, so s1 stays between the ends; a 900 K bracket needs 20
        // halvings.
        const double mid = (lo + hi) / 2.0;
        (entropyAt(mid) < s1 ? lo : hi) = mid;
    }
    IsentropicPath out;
    out.endTemperatureK = (lo + hi) / 2.0;
    const EOSResult end = EOSFactory::compute(eosModel, mixture, out.endTemperatureK, p2Pa);
    // Equal pressures would give 0/0. Otherwise, pressure ratio 8 with density ratio 4 gives ln 8
    // / ln 4 = 1.5.
    out.volumeExponent = p2Pa == p1Pa ? localVolumeExponent(start) : std::log(p2Pa / p1Pa) / std::log(end.rho / start.rho);
    out.computed = usableExponent(out.volumeExponent);
    if (!out.computed) return {};
    return out;
}

}  // namespace hlm::physics
