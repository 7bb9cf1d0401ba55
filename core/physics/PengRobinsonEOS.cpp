/*
 * Turns a gas mixture, a temperature and a pressure into a real-gas state. Composed entries become
 * pure-component parameters, these are mixed into one fluid, and the cubic in Z built from it
 * gives density and then heat capacities. The intermediate values travel in one EOSResult, which
 * heatCapacities reads back, so it has to be filled before that call. Refused input and non-finite
 * outcomes leave through failureState, which marks the result invalid. The phase decision stands
 * apart: it needs just A and B and solves the same cubic again.
 */
#include "core/physics/PengRobinsonEOS.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace hlm::physics {

namespace {

constexpr double kR = kGasConstantJPerKmolK;
constexpr double kSqrt2 = std::numbers::sqrt2;

bool allFinite(const EOSResult& r) {
    for (const double v : {r.Z, r.rho, r.MW, r.kReal, r.Cp0, r.CpReal, r.CvReal, r.aMix, r.bMix,
                           r.A, r.B, r.dAdT, r.d2AdT}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Pure-component a·α, its temperature derivatives and b.
struct PureParameters {
    double a = 0.0;
    double da = 0.0;
    double d2a = 0.0;
    double b = 0.0;
};

// At T = Tc, s and g are 1 and a equals ac. The first derivative follows from dg/dT = −κ/(2·Tc·s).
// Far above Tc, g passes through zero (for ω = 0 at s ≈ 3.67, T ≈ 13.5·Tc) and a rises again, so
// da changes sign there. Pc has to be in Pa, the unit of the pressure that later multiplies a and
// b.
PureParameters pureParameters(const GasComponent& c, double T) {
    const double w = c.omega;
    const double kappa = 0.37464 + 1.54226 * w - 0.26992 * w * w;
    const double s = std::sqrt(T / c.Tc);
    const double g = 1.0 + kappa * (1.0 - s);  // √α
    const double ac = kPrOmegaAR2 * c.Tc * c.Tc / c.Pc;
    PureParameters p;
    p.a = ac * g * g;
    p.da = -ac * kappa * g / (c.Tc * s);
    // Exact second derivative of ac·g²: ac·κ·(κ + g/s)/(2·T·Tc).
    p.d2a = ac * kappa * (kappa + g / s) / (2.0 * T * c.Tc);
    p.b = kPrOmegaBR * c.Tc / c.Pc;
    return p;
}

}  // namespace

EOSResult PengRobinsonEOS::failureState(double temperatureK, double pressurePa,
                                        std::string_view note) {
    EOSResult r;
    r.Z = 1.0;
    // Ideal gas with the placeholder's own molar mass, 44 kg/kmol.
    const double rho = pressurePa * 44.0 / (kR * temperatureK);
    // Refused temperatures and pressures arrive here too: T = 0 divides to infinity and a negative
    // T gives a negative density, and both become 0.
    r.rho = std::isfinite(rho) && rho > 0.0 ? rho : 0.0;
    r.MW = 44.0;
    r.kReal = 1.297;
    r.Cp0 = 37.0;
    r.CpReal = 37.0;
    r.CvReal = 28.5;
    r.isValid = false;
    r.note = std::string(note);
    return r;
}

CubicRoots PengRobinsonEOS::cubicRoots(double A, double B) noexcept {
    const double c2 = -(1.0 - B);
    const double c1 = A - 3.0 * B * B - 2.0 * B;
    const double c0 = -(A * B - B * B - B * B * B);

    // Substituting Z = y − q removes the square term and leaves y³ + 3P·y + 2Q = 0; the sign of D
    // then tells one real root from three. For A = B = 0, q = −1/3, P = −1/9 and Q = −1/27, so D =
    // 0 and the root is 2/3 + 1/3 = 1, the ideal gas. At D = 0 the repeated root is not reported.
    const double q = c2 / 3.0;
    const double P = c1 / 3.0 - q * q;
    const double Q = c0 / 2.0 + q * q * q - q * c1 / 2.0;
    const double D = P * P * P + Q * Q;

    CubicRoots out;
    if (D >= 0.0) {
        const double sqrtD = std::sqrt(D);
        out.roots[0] = std::cbrt(sqrtD - Q) + std::cbrt(-Q - sqrtD) - q;
        out.count = 1;
    } else {
        // D < 0 forces P < 0, so r is real and above zero; the clamp below keeps rounding from
        // pushing the cosine outside the domain of acos.
        const double r = std::sqrt(-P * P * P);
        const double theta = std::acos(std::clamp(-Q / r, -1.0, 1.0));
        const double m = 2.0 * std::cbrt(r);
        constexpr double twoPi = 2.0 * std::numbers::pi;
        // With theta in 0 … π the slots hold the largest, the smallest and the middle root, in
        // that order.
        out.roots[0] = m * std::cos(theta / 3.0) - q;
        out.roots[1] = m * std::cos((theta + twoPi) / 3.0) - q;
        out.roots[2] = m * std::cos((theta + 2.0 * twoPi) / 3.0) - q;
        out.count = 3;
    }
    return out;
}

double PengRobinsonEOS::selectZ(const CubicRoots& roots, double B) noexcept {
    double largestAboveB = -INFINITY;
    double largest = -INFINITY;
    for (int i = 0; i < roots.count; ++i) {
        const double z = roots.roots[static_cast<std::size_t>(i)];
        largest = std::max(largest, z);
        if (z > B) largestAboveB = std::max(largestAboveB, z);
    }
    // A root at or below B would mean a molar volume inside the co-volume, so it counts only when
    // no other exists. NaN roots lose every comparison and end as 0.1, so a finite Z alone does
    // not prove the state finite.
    const double Z = std::isfinite(largestAboveB) ? largestAboveB : largest;
    return Z > 0.1 ? Z : 0.1;
}

namespace {

//! ln φ of a root Z of the one-fluid cubic: Z − 1 − ln(Z − B) − A/(2√2·B)·ln[(Z + (1+√2)B)/(Z + (1−√2)B)].
double logFugacityCoefficient(double Z, double A, double B) {
    // Needs Z > B > 0 to keep both logarithms defined; phase filters its roots accordingly.
    return Z - 1.0 - std::log(Z - B) -
           A / (2.0 * kSqrt2 * B) * std::log((Z + (1.0 + kSqrt2) * B) / (Z + (1.0 - kSqrt2) * B));
}

}  // namespace

FluidPhase PengRobinsonEOS::phase(double A, double B) noexcept {
    constexpr double kOmegaRatio = kPrOmegaAR2 / (kPrOmegaBR * kR);  // Ωa/Ωb
    // The negated comparisons send NaN to Gas as well. The ratio is about 5.877, which a pure
    // component reaches at T = Tc.
    if (!(A > 0.0) || !(B > 0.0) || !(A / B > kOmegaRatio)) return FluidPhase::Gas;
    const CubicRoots roots = cubicRoots(A, B);
    double smallest = INFINITY;
    double largest = -INFINITY;
    for (int i = 0; i < roots.count; ++i) {
        const double z = roots.roots[static_cast<std::size_t>(i)];
        if (!(z > B)) continue;
        smallest = std::min(smallest, z);
        largest = std::max(largest, z);
    }
    if (!std::isfinite(largest)) return FluidPhase::Gas;
    // The middle of three roots is passed over because it is mechanically unstable; equal
    // fugacities count as gas.
    if (smallest < largest)
        return logFugacityCoefficient(smallest, A, B) < logFugacityCoefficient(largest, A, B) ? FluidPhase::Liquid
                                                                                               : FluidPhase::Gas;
    // Z/B equals V/b, so the limit is about 3.951·B: at B = 0.1 a lone root of 0.3 is liquid and
    // one of 0.5 is gas.
    return largest < kPrCriticalZ * kR / kPrOmegaBR * B ? FluidPhase::Liquid : FluidPhase::Gas;
}

RealGasHeatCapacities PengRobinsonEOS::heatCapacities(const EOSResult& s, double T,
                                                      double p) noexcept {
    const double Z = s.Z;
    const double B = s.B;
    const double b = s.bMix;
    const double a = s.aMix;

    // Residual Cv per kmol: T·a''/(2√2·b)·ln[(Z + (1+√2)B)/(Z + (1−√2)B)].
    const double L = std::log(std::max((Z + (1.0 + kSqrt2) * B)
                                           / std::max(Z + (1.0 - kSqrt2) * B, 1e-9),
                                       1e-9));
    const double cvResidualPerKmol = s.d2AdT * T / std::max(2.0 * kSqrt2 * b, 1e-9) * L;
    RealGasHeatCapacities out;
    out.CvReal = (s.Cp0 - kGasConstantJPerMolK) + cvResidualPerKmol / 1000.0;

    // Cp − Cv = T·(∂p/∂T)_V² / (−(∂p/∂V)_T) at the state's molar volume, per kmol.
    const double V = Z * kR * T / p;
    const double attraction = V * V + 2.0 * b * V - b * b;
    const double dpdT = kR / std::max(V - b, 1e-9) - s.dAdT / attraction;
    const double dpdV = 2.0 * a * (V + b) / std::max(attraction * attraction, 1e-9)
                        - kR * T / std::max((V - b) * (V - b), 1e-9);
    // A flat or rising isotherm would make the divisor zero or negative, so its slope is held at
    // 1e-9. As a check, a = b = 0 gives a difference of exactly R, 8.314 J/(mol K) after the
    // division by 1000.
    const double minusDpdV = dpdV >= -1e-9 ? 1e-9 : -dpdV;
    const double cpMinusCvPerKmol = T * dpdT * dpdT / minusDpdV;
    out.CpReal = out.CvReal + cpMinusCvPerKmol / 1000.0;

    const double idealRatio = s.Cp0 / std::max(s.Cp0 - kGasConstantJPerMolK, 0.01);
    const double ratio = out.CpReal / (out.CvReal > 0.01 ? out.CvReal : 0.01);
    // Only the ratio falls back to the ideal value; CvReal and CpReal keep what was computed.
    out.kReal = (out.CvReal > 0.01 && ratio > 1.05 && ratio < 2.5) ? ratio : idealRatio;
    return out;
}

EOSResult PengRobinsonEOS::computeComposed(std::span<const MixtureEntry> entries,
                                           double temperatureK, double pressurePa) {
    const double T = temperatureK;
    const double p = pressurePa;
    if (!(T > 0.0) || !std::isfinite(T)) {
        return failureState(T, p, "Peng-Robinson: temperature must be above 0 K");
    }
    if (!(p > 0.0) || !std::isfinite(p)) {
        return failureState(T, p, "Peng-Robinson: pressure must be above 0 Pa");
    }
    const MixtureSums sums = GasMixture::sums(entries);
    if (entries.empty() || !(sums.MW > 0.0)) {
        return failureState(T, p, "Peng-Robinson: the mixture names no known gas component");
    }

    std::vector<PureParameters> pure;
    pure.reserve(entries.size());
    // Evaluated once per entry, since the pair loop reads each set repeatedly. Every entry needs a
    // non-null component.
    for (const MixtureEntry& e : entries) pure.push_back(pureParameters(*e.component, T));

    EOSResult r;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PureParameters& pi = pure[i];
        const double xi = entries[i].moleFraction;
        r.bMix += xi * pi.b;
        // Runs over all ordered pairs, so mixed terms enter twice: halves with a = 4 and 1 give 1
        // + 2·0.5 + 0.25 = 2.25.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const PureParameters& pj = pure[j];
            const double xx = xi * entries[j].moleFraction;
            // a_ij = √(a_i a_j) and its derivatives, written with ratios to stay finite.
            const double aij = std::sqrt(std::max(pi.a * pj.a, 1e-30));
            const double rji = std::sqrt(std::max(pj.a / std::max(pi.a, 1e-30), 0.0));
            const double rij = std::sqrt(std::max(pi.a / std::max(pj.a, 1e-30), 0.0));
            const double daij = 0.5 * (pi.da * rji + pj.da * rij);
            // For i = j this reduces to the component's own d2a, a quick check after any change.
            const double d2aij = 0.5 * (2.0 * pi.da * pj.da / aij + pi.d2a * rji + pj.d2a * rij)
                                 - daij * daij / aij;
            r.aMix += xx * aij;
            r.dAdT += xx * daij;
            r.d2AdT += xx * d2aij;
        }
    }

    r.A = p * r.aMix / (kR * kR * T * T);
    r.B = p * r.bMix / (kR * T);
    r.Z = selectZ(cubicRoots(r.A, r.B), r.B);
    r.MW = sums.MW;
    r.rho = p * r.MW / (r.Z * kR * T);
    r.Cp0 = sums.Cp0;
    // Must follow Z, B, Cp0 and the mixture sums, all of which it reads from r.
    const RealGasHeatCapacities heat = heatCapacities(r, T, p);
    r.CvReal = heat.CvReal;
    r.CpReal = heat.CpReal;
    r.kReal = heat.kReal;
    r.isValid = true;
    if (!allFinite(r)) {
        return failureState(T, p, "Peng-Robinson: the state is not finite at this point");
    }
    return r;
}

EOSResult PengRobinsonEOS::compute(std::span<const model::GasFraction> mixture,
                                   double temperatureK, double pressurePa) {
    const auto entries = GasMixture::compose(mixture);
    if (!entries) {
        // Temperature and pressure are still unchecked here, so failureState has to cope with any
        // value.
        return failureState(temperatureK, pressurePa,
                            "Peng-Robinson: the mixture has no composition");
    }
    return computeComposed(*entries, temperatureK, pressurePa);
}

}  // namespace hlm::physics
