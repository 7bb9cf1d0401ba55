#include "core/analysis/criteria/ValveImpactAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/criteria/SeatGeometry.h"

namespace hlm::analysis {

ValveImpactResult ValveImpactAnalysis::analyze(const model::CompressorParams& params, double impactVelSucMs,
                                               double impactVelDisMs) {
    const std::optional<double> mass = criterionElementMassKg(params);
    if (!mass || params.springK <= 0.1) return {};

    // Contact radius: the ring edge crown, else half the ring wall, else half of half the channel.
    double radiusM = 0.0;
    if (params.ringEdgeCrownRadiusMm > 0.1)
        radiusM = params.ringEdgeCrownRadiusMm * 0.001;
    else if (params.ringWallThicknessM > 0.001)
        radiusM = params.ringWallThicknessM / 2.0;
    else
        radiusM = std::max(0.5 * params.seatChannelWidthM, 0.001) / 2.0;

    double lengthM = 0.0;
    if (const auto meanDiameter = meanSeatDiameterM(params))
        lengthM = std::numbers::pi * *meanDiameter;
    else
        lengthM = std::numbers::pi * (params.valveID <= 0.03 ? 0.03 : params.valveID);

    const model::RingMaterial material = params.ringMaterial;
    const double e1 = model::youngsModulusPa(material);
    const double nu1 = model::poissonRatio(material);
    const double e2 = params.seatIsPeek ? e1 : kSteelSeatYoungsModulusPa;
    const double nu2 = params.seatIsPeek ? nu1 : kSteelSeatPoissonRatio;
    const double effectiveModulus = 1.0 / ((1.0 - nu1 * nu1) / e1 + (1.0 - nu2 * nu2) / e2);

    // The seat land acts as a spring k_c during the impact; the element's
    // kinetic energy sets the peak force F = v √(m k_c).
    const double contactStiffness = std::numbers::pi / 4.0 * effectiveModulus * lengthM;
    const auto impactForce = [&](double v) { return v > 0.001 ? v * std::sqrt(*mass * contactStiffness) : 0.0; };
    const double forceSuc = impactForce(impactVelSucMs);
    const double forceDis = impactForce(impactVelDisMs);
    const HertzContact hertzSuc = hertzLineContact(forceSuc, radiusM, lengthM, effectiveModulus);
    const HertzContact hertzDis = hertzLineContact(forceDis, radiusM, lengthM, effectiveModulus);

    const double enduranceMPa = impactEnduranceStrengthPa(material) / 1e6;
    const double impedance = std::sqrt(model::densityKgM3(material) * e1) / 1e6;
    // The health score's life of the same impact, a poppet cage's outer row included.
    const auto fieldLife = [&](double v) {
        return estimatedLifeHours(params.valveType, material, governingImpactMs(v, params));
    };

    return {
        .fImpactSucN = forceSuc,
        .fImpactDisN = forceDis,
        .hertzHalfWidthSucMm = hertzSuc.halfWidthMm,
        .hertzHalfWidthDisMm = hertzDis.halfWidthMm,
        .hertzPeakSucMPa = hertzSuc.peakPressureMPa,
        .hertzPeakDisMPa = hertzDis.peakPressureMPa,
        .snEnduranceMPa = enduranceMPa,
        .fieldLifeSucHours = fieldLife(impactVelSucMs),
        .fieldLifeDisHours = fieldLife(impactVelDisMs),
        .snLifeSucHours = impactFatigueLifeHours(params, impactVelSucMs, enduranceMPa, impedance),
        .snLifeDisHours = impactFatigueLifeHours(params, impactVelDisMs, enduranceMPa, impedance),
        .impactVelSucMs = impactVelSucMs,
        .impactVelDisMs = impactVelDisMs,
    };
}

}  // namespace hlm::analysis
