#include "core/analysis/criteria/SpringFatigueAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/Materials.h"

namespace hlm::analysis {

namespace {

struct EndFatigue {
    double amplitudeMPa = 0.0;
    double meanMPa = 0.0;
    double safetyFactor = 0.0;
    bool pass = false;
    double lifeHours = 0.0;
};

}  // namespace

SpringFatigueResult SpringFatigueAnalysis::analyze(const model::CompressorParams& params, double liftSucM,
                                                   double liftDisM) {
    const double springs = std::max(params.numberOfSprings, 1.0);
    const double wireMm = params.springWireDiameterMm;
    const double coilMm = params.springMeanCoilDiameterMm;
    if (!(wireMm > 0.1 && wireMm < coilMm && params.springK > 0.1 && params.rpm > 0.0)) {
        return {.goodmanPassSuc = true,
                .springLifeSucHours = kUnlimitedLifeHours,
                .goodmanPassDis = true,
                .springLifeDisHours = kUnlimitedLifeHours};
    }

    const double d = wireMm / 1000.0;
    const double coil = coilMm / 1000.0;
    const double index = coil / d;
    const double wahl = (4.0 * index - 1.0) / (4.0 * index - 4.0) + 0.615 / index;

    const model::SpringMaterial material = params.springMaterial;
    const bool hastelloy = material == model::SpringMaterial::HastelloyC276;
    const double sut = model::tensileStrengthMPa(material, wireMm);
    const double ssu = model::ultimateShearRatio(material) * sut;
    const double sse = model::enduranceShearRatio(material) * sut;

    // τ = 8 F D K / (π d³), per newton of spring force [MPa/N].
    const double shearPerNewton = 8.0 * coil / (std::numbers::pi * d * d * d) * wahl / 1e6;
    const double forceMinN = params.springPreload / springs;

    const auto endFatigue = [&](double liftM) {
        const double forceMaxN = (liftM * params.springK + params.springPreload) / springs;
        const double tauMin = shearPerNewton * forceMinN;
        const double tauMax = shearPerNewton * forceMaxN;
        EndFatigue end;
        end.amplitudeMPa = (tauMax - tauMin) / 2.0;
        end.meanMPa = (tauMax + tauMin) / 2.0;
        const double goodman = end.amplitudeMPa / std::max(sse, 0.1) + end.meanMPa / std::max(ssu, 0.1);
        end.safetyFactor = goodman > 0.0 ? 1.0 / goodman : kUnstressedSF;
        end.pass = end.safetyFactor >= kGoodmanPassSF;
        // Goodman-equivalent fully reversed amplitude.
        const double tauEq = end.amplitudeMPa / std::max(1.0 - end.meanMPa / std::max(ssu, 0.1), 0.01);
        if (!hastelloy && tauEq <= sse) {
            end.lifeHours = kUnlimitedLifeHours;
        } else {
            // Hastelloy has no endurance knee: it always follows the S-N line.
            const double cycles = std::pow(sse / std::max(tauEq, 0.001), kSnExponent) * kSnEnduranceCycles;
            end.lifeHours = std::clamp(cycles / (params.rpm * 60.0), 0.0, kMaxLifeHours);
        }
        return end;
    };
    const EndFatigue suc = endFatigue(liftSucM);
    const EndFatigue dis = endFatigue(liftDisM);

    return {
        .springIndex = index,
        .wahlFactor = wahl,
        .sutMPa = sut,
        .sseMPa = sse,
        .ssuMPa = ssu,
        .shearAmpSucMPa = suc.amplitudeMPa,
        .shearMeanSucMPa = suc.meanMPa,
        .goodmanSFSuc = suc.safetyFactor,
        .goodmanPassSuc = suc.pass,
        .springLifeSucHours = suc.lifeHours,
        .shearAmpDisMPa = dis.amplitudeMPa,
        .shearMeanDisMPa = dis.meanMPa,
        .goodmanSFDis = dis.safetyFactor,
        .goodmanPassDis = dis.pass,
        .springLifeDisHours = dis.lifeHours,
    };
}

}  // namespace hlm::analysis
