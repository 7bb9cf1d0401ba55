/*
 * Serves per-material constants from one table and computes the impact, contact and life figures
 * built on them. The one-line getters go through data(), which guards the index. The impact
 * functions form a chain: the thin-plate stress scales the stress-wave stress, and the endurance
 * velocity inverts the thin-plate stress. Moduli and tabulated impact strengths are in Pa, while
 * stresses are returned in MPa, hence the divisions by 1e6.
 */
#include "core/analysis/Materials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

namespace {

// The rows below fill these fields by position and all are doubles, so reordering fields without
// reordering the rows would compile and silently swap values.
struct CriterionMaterialData {
    double impactEndurancePa;
    double referenceImpactVelocityMs;
    double ultimateStrengthMPa;
    double basquinExponent;
    double slidingWearM2N;
    double radiationEfficiency;
    double kineticFriction;
    double staticFriction;
    double seatHardnessMPa;
    double seatWearCoefficient;
    double maxServiceTempC;
};

// Columns in RingMaterial order: PEEK, nylon, PEEK-CF, steel.
constexpr std::array<CriterionMaterialData, 4> kData{{
    {48e6, 4.0, 100.0, 10.0, 2e-14, 0.002, 0.25, 0.4, 343.0, 1.1e-9, 240.0},
    {27e6, 3.0, 70.0, 8.0, 1e-13, 0.001, 0.3, 0.5, 157.0, 4.4e-9, 100.0},
    {72e6, 3.5, 180.0, 12.0, 5e-15, 0.003, 0.18, 0.25, 441.0, 4.4e-10, 250.0},
    {240e6, 2.5, 1200.0, 6.0, 1e-15, 0.01, 0.1, 0.12, 2940.0, 5.5e-11, 400.0},
}};

// A stray out-of-range value reads as the first case rather than out of bounds,
// as the model's own material tables do.
constexpr const CriterionMaterialData& data(model::RingMaterial material) {
    const auto i = static_cast<std::size_t>(material);
    return kData[i < kData.size() ? i : 0];
}

}  // namespace

double impactEnduranceStrengthPa(model::RingMaterial m) { return data(m).impactEndurancePa; }
double referenceImpactVelocityMs(model::RingMaterial m) { return data(m).referenceImpactVelocityMs; }
double ultimateStrengthMPa(model::RingMaterial m) { return data(m).ultimateStrengthMPa; }
double basquinExponent(model::RingMaterial m) { return data(m).basquinExponent; }
double slidingWearCoefficientM2N(model::RingMaterial m) { return data(m).slidingWearM2N; }
double radiationEfficiency(model::RingMaterial m) { return data(m).radiationEfficiency; }
double kineticFriction(model::RingMaterial m) { return data(m).kineticFriction; }
double staticFriction(model::RingMaterial m) { return data(m).staticFriction; }
double seatHardnessMPa(model::RingMaterial m) { return data(m).seatHardnessMPa; }
double seatWearCoefficient(model::RingMaterial m) { return data(m).seatWearCoefficient; }
double maxServiceTempC(model::RingMaterial m) { return data(m).maxServiceTempC; }

double stressWaveImpactStressMPa(const model::CompressorParams& params, double impactVelocityMs) {
    // With E = 200e9 Pa and ρ = 7850 kg/m³ the root is about 39.6e6, so 1 m/s gives 39.6 MPa.
    return impactVelocityMs * std::sqrt(model::elementYoungsModulusPa(params) * model::elementDensityKgM3(params)) / 1e6;
}

double thinPlateImpactStressMPa(const model::CompressorParams& params, double impactVelocityMs) {
    return kThinPlateImpactShare * stressWaveImpactStressMPa(params, impactVelocityMs);
}

double impactEnduranceVelocityMs(const model::CompressorParams& params) {
    // The stress is proportional to velocity, so dividing the strength by the stress at 1 m/s
    // gives the velocity directly: 240 MPa over 9.9 MPa is about 24 m/s.
    return impactEnduranceStrengthPa(model::elementMaterial(params)) / 1e6 / thinPlateImpactStressMPa(params, 1.0);
}

double impactKineticEnergyJ(double massKg, double impactVelocityMs) { return 0.5 * massKg * impactVelocityMs * impactVelocityMs; }

std::optional<double> criterionElementMassKg(const model::CompressorParams& params) {
    if (params.ringMass > 1e-6) return params.ringMass;
    const double estimate = params.ringMassEstimateKg();
    // The negated comparison also sends a NaN estimate to the 0.01 kg fallback. It must precede
    // the next test, which would otherwise return nothing for estimates of 1e-9 kg or less.
    if (!(estimate > 1e-9)) return 0.01;
    if (estimate <= 1e-8) return std::nullopt;
    return estimate;
}

HertzContact hertzLineContact(double forceN, double radiusM, double lengthM, double effectiveModulusPa) {
    // Written as a negated conjunction so that a NaN argument also yields the zero record.
    if (!(forceN > 0.001 && radiusM > 1e-6 && lengthM > 0.001 && effectiveModulusPa > 1e6)) return {};
    constexpr double pi = 3.14159265358979323846;
    // For 100 N, R = 0.01 m, L = 0.1 m and E* = 1e9 Pa this gives b ≈ 0.113 mm and p0 ≈ 5.64 MPa.
    return {
        .halfWidthMm = std::sqrt(4.0 * forceN * radiusM / (pi * lengthM * effectiveModulusPa)) * 1000.0,
        .peakPressureMPa = std::sqrt(forceN * effectiveModulusPa / (pi * radiusM * lengthM)) / 1e6,
    };
}

double impactFatigueLifeHours(const model::CompressorParams& params, double impactVelocityMs, double enduranceMPa,
                              double impedanceMPaPerMs) {
    // Also keeps a zero or negative speed out of the division below.
    if (impactVelocityMs <= 0.001 || enduranceMPa <= 0.001 || params.rpm <= 0.0) return kUnlimitedImpactLifeHours;
    const double stressMPa = 0.25 * impactVelocityMs * impedanceMPaPerMs;
    if (stressMPa <= 1e-6 || stressMPa <= enduranceMPa) return kUnlimitedImpactLifeHours;
    // The tenth power makes life very sensitive to stress: at twice the endurance 1e7 / 1024 ≈
    // 9766 cycles remain, about 0.16 h at 1000 rpm.
    const double cycles = std::pow(enduranceMPa / stressMPa, 10.0) * 1e7;
    return std::clamp(cycles / (params.rpm * 60.0), 0.0, kMaxReportedLifeHours);
}

}  // namespace hlm::analysis
