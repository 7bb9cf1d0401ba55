/*
 * Turns the valve's spring and element data into forces and stresses. The spring force at a lift
 * feeds the shear cycle of one spring's wire, and that cycle feeds the Goodman utilisation; the
 * contact stress stands apart and needs only preload and face area.
 */
#include "core/physics/ValveElementLoads.h"

#include <algorithm>
#include <numbers>

#include "core/model/ElementMaterial.h"
#include "core/model/SpringMaterial.h"

namespace hlm::physics {

// A negative preload or stiffness counts as 0; the lift itself is not limited.
double springForceAtLiftN(const model::CompressorParams& params, double liftM) {
    return std::max(params.springPreload, 0.0) + std::max(params.springK, 0.0) * liftM;
}

std::optional<SpringShearCycle> springShearCycle(const model::CompressorParams& params, double liftM) {
    const double d = params.springWireDiameterMm / 1000.0;
    const double coil = params.springMeanCoilDiameterMm / 1000.0;
    if (!(d > 0.0 && coil > d)) return std::nullopt;
    const double index = coil / d;
    // For an index of 8 this is 31/28 + 0.615/8 ≈ 1.184. The check above keeps the index over 1,
    // where 4C − 4 would be zero.
    const double wahl = (4.0 * index - 1.0) / (4.0 * index - 4.0) + 0.615 / index;
    // Fewer than one spring counts as one, so the division below holds.
    const double springs = std::max(params.numberOfSprings, 1.0);
    const double mpaPerNewton = 8.0 * coil * wahl / (std::numbers::pi * d * d * d) / 1e6;
    return SpringShearCycle{
        .wahlFactor = wahl,
        .minMPa = mpaPerNewton * std::max(params.springPreload, 0.0) / springs,
        .maxMPa = mpaPerNewton * springForceAtLiftN(params, liftM) / springs,
    };
}

double goodmanUtilisation(const SpringShearCycle& cycle, const model::CompressorParams& params) {
    const double sut = model::tensileStrengthMPa(params.springMaterial, params.springWireDiameterMm);
    const double ssu = model::ultimateShearRatio(params.springMaterial) * sut;
    const double sse = model::enduranceShearRatio(params.springMaterial) * sut;
    // The 1 MPa floors keep the quotients finite when the material gives no strength.
    return cycle.amplitudeMPa() / std::max(sse, 1.0) + cycle.meanMPa() / std::max(ssu, 1.0);
}

std::optional<double> elementContactStressMPa(const model::CompressorParams& params) {
    // A strip is its own spring: no preload presses a face of it on the seat.
    if (model::hasStripElement(params)) return std::nullopt;
    const double density = model::densityKgM3(params.ringMaterial);
    const double t = params.ringThickness;
    if (!(params.ringMass > 1e-6 && t > 1e-5 && density > 100.0)) return std::nullopt;
    // 0.1 kg at 2 mm and 7800 kg/m³ gives 0.1 / 15.6 ≈ 0.0064 m².
    const double faceAreaM2 = std::max(params.ringMass / (t * density), 1e-9);
    return std::max(params.springPreload, 0.0) / faceAreaM2 / 1e6;
}

}  // namespace hlm::physics
