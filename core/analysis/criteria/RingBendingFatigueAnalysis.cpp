/*
 * Turns the peak bending stress of a RingBendingStressResult into a fatigue life in cycles and
 * hours. The stress is split into mean and amplitude, corrected to an equivalent amplitude, and
 * set against the allowable to enter the S-N line. The bending analysis must therefore run first;
 * its empty result gives an empty result here.
 */
#include "core/analysis/criteria/RingBendingFatigueAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/Materials.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

RingBendingFatigueResult RingBendingFatigueAnalysis::analyze(const model::CompressorParams& params,
                                                             const RingBendingStressResult& bending) {
    const double sigmaBend = bending.sigmaBendMPa;
    const double allow = bending.sigmaAllowMPa;
    if (!(sigmaBend > 0.001 && allow > 0.0 && params.rpm > 0.0)) return {};

    const double ultimate = ultimateStrengthMPa(model::elementMaterial(params));
    const double exponent = basquinExponent(model::elementMaterial(params));
    // A cycle from 0 to σ has amplitude and mean both equal to σ/2.
    const double amplitude = sigmaBend / 2.0;
    const double mean = sigmaBend / 2.0;
    const double perHour = params.rpm * 60.0;
    // Past the ultimate strength the Goodman line has no meaning (its divisor
    // would clamp and give an amplitude of thousands of MPa and a life of nought).
    if (sigmaBend >= ultimate) {
        // The zeros mean that no value exists; failsStatically is what keeps hasData() true with a
        // lifetime of 0.
        return {
            .sigmaBendMPa = sigmaBend,
            .sigmaAMPa = amplitude,
            .sigmaMeanMPa = mean,
            .sigmaUTSMPa = ultimate,
            .sigmaAEqMPa = 0.0,
            .sigmaAllowMPa = allow,
            .basquinB = exponent,
            .nFCycles = 0.0,
            .cyclesPerHour = perHour,
            .lifetimeHours = 0.0,
            .fatigueSF = 0.0,
            .failsStatically = true,
        };
    }
    const double goodmanRatio = mean / std::max(ultimate, mean + 1.0);
    // Here σ is below the ultimate strength, so the ratio stays under 0.5 and the 0.01 floor is
    // not reached. With σ = 100 and an ultimate of 1000 MPa, 50 / (1 − 0.05) = 52.6 MPa.
    const double equivalent = amplitude / std::max(1.0 - goodmanRatio, 0.01);
    const double sf = allow / std::max(equivalent, 0.001);
    // A safety factor of 1 gives exactly kCyclesAtAllowable, whatever the exponent.
    const double cycles = std::pow(std::max(sf, 0.0), exponent) * kCyclesAtAllowable;
    return {
        .sigmaBendMPa = sigmaBend,
        .sigmaAMPa = amplitude,
        .sigmaMeanMPa = mean,
        .sigmaUTSMPa = ultimate,
        .sigmaAEqMPa = equivalent,
        .sigmaAllowMPa = allow,
        .basquinB = exponent,
        .nFCycles = cycles,
        .cyclesPerHour = perHour,
        .lifetimeHours = cycles / perHour,
        .fatigueSF = sf,
        .failsStatically = false,
    };
}

}  // namespace hlm::analysis
