#pragma once
// Loads on the valve element and its spring that several checks read: the
// spring force at a lift, the Wahl-corrected shear stress of the spring wire
// over a lift cycle, and the preload pressed over the element's face.
#include <optional>

#include "core/model/CompressorParams.h"

namespace hlm::physics {

//! Spring force of one valve at `liftM`: preload (at least 0) + k·lift [N].
double springForceAtLiftN(const model::CompressorParams& params, double liftM);

//! Shear stress of one spring's wire between its seated (preload) and lifted force.
struct SpringShearCycle {
    double wahlFactor = 0.0;  //!< K = (4C − 1)/(4C − 4) + 0.615/C with the index C = D/d [-]
    double minMPa = 0.0;      //!< at the preload [MPa]
    double maxMPa = 0.0;      //!< at the lift [MPa]

    double meanMPa() const { return (maxMPa + minMPa) / 2.0; }
    double amplitudeMPa() const { return (maxMPa - minMPa) / 2.0; }
};

//! τ = 8·F·D·K/(π·d³) at the preload and at `liftM`, the valve's force shared by its springs;
//! none without a wire and a coil wider than it.
std::optional<SpringShearCycle> springShearCycle(const model::CompressorParams& params, double liftM);

//! Goodman utilisation τ_a/S_se + τ_m/S_su of a cycle: 1 on the Goodman line [-].
double goodmanUtilisation(const SpringShearCycle& cycle, const model::CompressorParams& params);

//! The preload (at least 0) over the element's face area m/(t·ρ) [MPa]; none without a mass,
//! a thickness or a solid density, nor for a strip, which no preload presses on its seat.
std::optional<double> elementContactStressMPa(const model::CompressorParams& params);

}  // namespace hlm::physics
