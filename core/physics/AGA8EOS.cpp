#include "core/physics/AGA8EOS.h"

#include "core/physics/PengRobinsonEOS.h"

#include <cmath>

namespace hlm::physics {

VirialCompressibility AGA8EOS::virialZ(double Tr, double Pr, double omega) noexcept {
    VirialCompressibility v;
    v.Tr = Tr;
    v.Pr = Pr;
    v.B0 = 0.083 - 0.422 / std::pow(Tr, 1.6);
    // B1 and C blow up faster at low Tr, so they see Tr no lower than 0.5.
    const double Trc = Tr <= 0.5 ? 0.5 : Tr;
    v.B1 = 0.139 - 0.172 / std::pow(Trc, 4.2);
    v.C = 0.0168 - 0.0365 / (Trc * Trc * Trc);
    v.Z = 1.0 + Pr * (v.B0 + omega * v.B1) / Tr + Pr * Pr * v.C / (Tr * Tr);
    return v;
}

EOSResult AGA8EOS::computeComposed(std::span<const MixtureEntry> entries, double temperatureK,
                                   double pressurePa) {
    const double T = temperatureK;
    const double p = pressurePa;
    // Also covers the failure cases (bad T or p, no known component).
    EOSResult pr = PengRobinsonEOS::computeComposed(entries, T, p);
    if (!pr.isValid) return pr;

    const MixtureSums sums = GasMixture::sums(entries);
    if (!(sums.Tpc > 0.0) || !(sums.Ppc > 0.0)) return pr;
    const VirialCompressibility v = virialZ(T / sums.Tpc, p / sums.Ppc, sums.omega);

    EOSResult r;
    r.Z = v.Z > 0.1 ? v.Z : 0.1;
    r.MW = sums.MW;
    r.Cp0 = sums.Cp0;
    r.rho = p * r.MW / (r.Z * kGasConstantJPerKmolK * T);
    r.aMix = pr.aMix;
    r.bMix = pr.bMix;
    r.A = pr.A;
    r.dAdT = pr.dAdT;
    r.d2AdT = pr.d2AdT;
    r.B = p * r.bMix / (kGasConstantJPerKmolK * T);

    // The floor on Z, or a molar volume inside the co-volume, means the
    // truncated virial series no longer describes the gas; its heat capacities
    // and any speed of sound built on them would be meaningless.
    const double molarVolume = r.Z * kGasConstantJPerKmolK * T / p;
    if (!(v.Z > 0.1) || !(molarVolume > r.bMix) || !std::isfinite(v.Z)) {
        pr.note = kVirialOutOfRangeNote;
        return pr;
    }

    const RealGasHeatCapacities heat = PengRobinsonEOS::heatCapacities(r, T, p);
    r.CvReal = heat.CvReal;
    r.CpReal = heat.CpReal;
    r.kReal = heat.kReal;
    r.isValid = true;
    for (const double x : {r.Z, r.rho, r.CvReal, r.CpReal, r.kReal}) {
        if (!std::isfinite(x)) {
            pr.note = kVirialOutOfRangeNote;
            return pr;
        }
    }
    return r;
}

EOSResult AGA8EOS::compute(std::span<const model::GasFraction> mixture, double temperatureK,
                           double pressurePa) {
    const auto entries = GasMixture::compose(mixture);
    // Without a composition the answer is the Peng-Robinson failure state.
    if (!entries) return PengRobinsonEOS::compute(mixture, temperatureK, pressurePa);
    return computeComposed(*entries, temperatureK, pressurePa);
}

}  // namespace hlm::physics
