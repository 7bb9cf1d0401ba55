#pragma once
// Material data and contact mechanics shared by the criterion analyses: the
// per-material constants that only the criteria read (the general properties
// live with RingMaterial and SpringMaterial in core/model), the element mass
// the impact-type criteria use, Hertz line contact and the impact S-N life.
#include <optional>

#include "core/model/CompressorParams.h"
#include "core/model/RingMaterial.h"
#include "core/model/SpringMaterial.h"

namespace hlm::analysis {

//! @name Criterion constants of the ring materials
//! @{
//! Impact endurance strength of the S-N impact-fatigue life [Pa].
double impactEnduranceStrengthPa(model::RingMaterial material);
//! Impact velocity the field life of poppet and mushroom-disc valves is scaled to [m/s].
//! The pipeline also passes it as the allowable of the cage-maldistribution check.
double referenceImpactVelocityMs(model::RingMaterial material);
//! Ultimate strength of the ring-bending fatigue check [MPa].
double ultimateStrengthMPa(model::RingMaterial material);
//! Basquin exponent of the ring-bending S-N line [-].
double basquinExponent(model::RingMaterial material);
//! Archard sliding-wear coefficient of the ring on its guide [m²/N].
double slidingWearCoefficientM2N(model::RingMaterial material);
//! Share of the impact energy radiated as sound [-].
double radiationEfficiency(model::RingMaterial material);
//! Kinetic friction coefficient against the guide [-].
double kineticFriction(model::RingMaterial material);
//! Static friction coefficient against the guide [-].
double staticFriction(model::RingMaterial material);
//! Hardness of the seat contact for the seat-wear check [MPa].
double seatHardnessMPa(model::RingMaterial material);
//! Archard coefficient of the seat impact wear [-].
double seatWearCoefficient(model::RingMaterial material);
//! Highest service temperature of the element material [°C].
double maxServiceTempC(model::RingMaterial material);
//! Stress-wave impact stress σ = v·√(E·ρ) of the element's material (model::elementMaterial), an upper bound [MPa].
double stressWaveImpactStressMPa(const model::CompressorParams& params, double impactVelocityMs);
//! @}

//! Share of the stress-wave impact stress that a thin plate sees [-].
inline constexpr double kThinPlateImpactShare = 0.25;

//! The share of the stress-wave impact stress a thin plate or seat sees, kThinPlateImpactShare·v·√(E·ρ) [MPa].
double thinPlateImpactStressMPa(const model::CompressorParams& params, double impactVelocityMs);

//! Impact velocity at which the thin-plate stress of the element's material reaches its impact
//! endurance strength: below it the S-N impact life is unlimited [m/s].
double impactEnduranceVelocityMs(const model::CompressorParams& params);

//! Kinetic energy ½·m·v² of an element striking its seat or guard [J].
double impactKineticEnergyJ(double massKg, double impactVelocityMs);

//! Hardened steel seat: Young's modulus [Pa] and Poisson's ratio.
inline constexpr double kSteelSeatYoungsModulusPa = 200e9;
inline constexpr double kSteelSeatPoissonRatio = 0.3;

//! Moving-element mass of the impact-type criteria [kg]: ringMass above 1e-6 kg,
//! else the geometric ring estimate, else 0.01 kg when the estimate is 1e-9 kg
//! or less. Absent for an estimate in (1e-9, 1e-8] kg: too small to judge, the
//! criterion returns its zero record.
std::optional<double> criterionElementMassKg(const model::CompressorParams& params);

//! Result of a Hertz line contact.
struct HertzContact {
    double halfWidthMm = 0.0;    //!< contact half-width b [mm]
    double peakPressureMPa = 0.0;  //!< peak contact pressure p0 [MPa]

    bool operator==(const HertzContact&) const = default;
};

//! Hertz cylinder-on-flat line contact (Johnson, Contact Mechanics §4.2):
//! b = √(4 F R / (π L E*)), p0 = √(F E* / (π R L)). Zero for F ≤ 1 mN,
//! R ≤ 1 µm, L ≤ 1 mm or E* ≤ 1 MPa.
//! @param forceN contact force F [N]
//! @param radiusM contact radius R [m]
//! @param lengthM contact length L [m]
//! @param effectiveModulusPa E* [Pa]
HertzContact hertzLineContact(double forceN, double radiusM, double lengthM, double effectiveModulusPa);

//! Life in hours before the impact stress σ = 0.25·v·Z exhausts an S-N line
//! N = (Se/σ)^10 × 1e7 cycles at one impact per revolution. 25000 h stands for
//! unlimited (σ at or below Se, no impact, no speed); at most 100000 h.
//! @param impactVelocityMs v [m/s]
//! @param enduranceMPa Se [MPa]
//! @param impedanceMPaPerMs acoustic impedance √(ρ E) / 1e6 [MPa per m/s]
double impactFatigueLifeHours(const model::CompressorParams& params, double impactVelocityMs, double enduranceMPa,
                              double impedanceMPaPerMs);

//! Life the impact criteria report when nothing limits it [h].
inline constexpr double kUnlimitedImpactLifeHours = 25000.0;
//! Longest life the impact and spring criteria report [h].
inline constexpr double kMaxReportedLifeHours = 100000.0;

}  // namespace hlm::analysis
