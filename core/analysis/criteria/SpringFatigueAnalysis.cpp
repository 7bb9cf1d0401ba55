/*
 * Rates the valve spring's fatigue at the suction and discharge lifts. Wire strengths are found
 * once, then a shared lambda turns each end's shear cycle into a Goodman safety factor, a
 * first-stroke break flag and a life in hours. Both ends use the same wire and strengths, so only
 * the lift separates their results.
 */
#include "core/analysis/criteria/SpringFatigueAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/Materials.h"
#include "core/physics/ValveElementLoads.h"

namespace hlm::analysis {

namespace {

struct EndFatigue {
    double amplitudeMPa = 0.0;
    double meanMPa = 0.0;
    double safetyFactor = 0.0;
    bool pass = false;
    double lifeHours = 0.0;
    bool breaks = false;
};

}  // namespace

SpringFatigueResult SpringFatigueAnalysis::analyze(const model::CompressorParams& params, double liftSucM,
                                                   double liftDisM) {
    const double wireMm = params.springWireDiameterMm;
    const double coilMm = params.springMeanCoilDiameterMm;
    // These limits also protect later steps: the wire must be thinner than the coil for the shear
    // cycles to exist, and a positive speed is needed to turn cycles into hours.
    if (!(wireMm > 0.1 && wireMm < coilMm && params.springK > 0.1 && params.rpm > 0.0)) {
        // A spring without usable data passes with unlimited life and is not reported as failed.
        // Its springIndex stays 0, so firstDoublePositive tells this case from a rated spring.
        return {.goodmanPassSuc = true,
                .springLifeSucHours = kUnlimitedLifeHours,
                .goodmanPassDis = true,
                .springLifeDisHours = kUnlimitedLifeHours};
    }

    const model::SpringMaterial material = params.springMaterial;
    const bool hastelloy = material == model::SpringMaterial::HastelloyC276;
    const double sut = model::tensileStrengthMPa(material, wireMm);
    // Shear strengths are fractions of the tensile strength, which is looked up for this wire
    // diameter; all three are in MPa and are compared directly with the cycle stresses.
    const double ssu = model::ultimateShearRatio(material) * sut;
    const double sse = model::enduranceShearRatio(material) * sut;

    const auto endFatigue = [&](const physics::SpringShearCycle& cycle) {
        EndFatigue end;
        end.amplitudeMPa = cycle.amplitudeMPa();
        end.meanMPa = cycle.meanMPa();
        const double goodman = physics::goodmanUtilisation(cycle, params);
        // The factor is the inverse of the utilisation: 0.8 gives 1.25 and passes the 1.2 limit,
        // while 0.9 gives 1.11 and does not. Zero utilisation would divide by zero, so it gets the
        // fixed unstressed value.
        end.safetyFactor = goodman > 0.0 ? 1.0 / goodman : kUnstressedSF;
        end.pass = end.safetyFactor >= kGoodmanPassSF;
        // A wire whose peak stress reaches its ultimate strength breaks on the first stroke: it has no
        // fatigue life, and the Goodman line past S_su would give it a long one.
        end.breaks = cycle.maxMPa >= ssu;
        // Goodman-equivalent fully reversed amplitude.
        const double tauEq = end.amplitudeMPa / std::max(1.0 - end.meanMPa / std::max(ssu, 0.1), 0.01);
        // The break test must come first, since the floor of 0.01 in the divisor above keeps tauEq
        // finite even when the mean stress exceeds the ultimate strength.
        if (end.breaks) {
            end.lifeHours = 0.0;
        } else if (!hastelloy && tauEq <= sse) {
            end.lifeHours = kUnlimitedLifeHours;
        } else {
            // Hastelloy has no endurance knee: it always follows the S-N line.
            const double cycles = std::pow(sse / std::max(tauEq, 0.001), kSnExponent) * kSnEnduranceCycles;
            // One stress cycle per revolution is assumed. An equivalent amplitude of 1.1 times the
            // endurance strength leaves about 3.04e7 cycles, or some 506 h at 1000 rpm.
            end.lifeHours = std::clamp(cycles / (params.rpm * 60.0), 0.0, kMaxLifeHours);
        }
        return end;
    };
    // The wire is thinner than the coil (checked above): both cycles exist.
    const physics::SpringShearCycle cycleSuc = *physics::springShearCycle(params, liftSucM);
    // The suction cycle is kept in a variable because the result also takes its Wahl factor from
    // it.
    const EndFatigue suc = endFatigue(cycleSuc);
    const EndFatigue dis = endFatigue(*physics::springShearCycle(params, liftDisM));

    return {
        .springIndex = coilMm / wireMm,
        .wahlFactor = cycleSuc.wahlFactor,
        .sutMPa = sut,
        .sseMPa = sse,
        .ssuMPa = ssu,
        .shearAmpSucMPa = suc.amplitudeMPa,
        .shearMeanSucMPa = suc.meanMPa,
        .goodmanSFSuc = suc.safetyFactor,
        .goodmanPassSuc = suc.pass,
        .springLifeSucHours = suc.lifeHours,
        .breaksSuc = suc.breaks,
        .shearAmpDisMPa = dis.amplitudeMPa,
        .shearMeanDisMPa = dis.meanMPa,
        .goodmanSFDis = dis.safetyFactor,
        .goodmanPassDis = dis.pass,
        .springLifeDisHours = dis.lifeHours,
        .breaksDis = dis.breaks,
    };
}

}  // namespace hlm::analysis
