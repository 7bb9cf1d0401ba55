/*
 * Turns suction and discharge impact velocities into sound levels: energy per impact, times
 * impacts per second, times the material's radiation efficiency, gives watts, then decibels. Both
 * ends share one mass, speed and efficiency, so only their impact velocities set them apart.
 */
#include "core/analysis/criteria/ValveNoiseAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/Materials.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

ValveNoiseResult ValveNoiseAnalysis::analyze(const model::CompressorParams& params, double impactVelSucMs,
                                             double impactVelDisMs) {
    const double mass = std::max(params.ringMass, 0.0001);
    // Counts one impact per revolution for each end: 600 rpm gives 10 per second.
    const double impactsPerSecond = params.rpm / 60.0;
    const double eta = radiationEfficiency(model::elementMaterial(params));

    const double energySuc = impactKineticEnergyJ(mass, impactVelSucMs);
    const double energyDis = impactKineticEnergyJ(mass, impactVelDisMs);
    const double powerSuc = impactsPerSecond * energySuc * eta;
    const double powerDis = impactsPerSecond * energyDis * eta;
    // Zero power has no finite logarithm, so it reads 0 dB; 1e-6 W gives 60 dB.
    const auto level = [](double watts) { return watts > 0.0 ? 10.0 * std::log10(watts / 1e-12) : 0.0; };
    const double lwSuc = level(powerSuc);
    const double lwDis = level(powerDis);
    // Levels add as powers: two ends at 80 dB each combine to about 83 dB, not 160.
    const double lwCombined = 10.0 * std::log10(std::pow(10.0, lwSuc / 10.0) + std::pow(10.0, lwDis / 10.0));
    const double lpCombined = lwCombined - kPowerToPressureAt1mDb;

    return {
        .etaRad = eta,
        .impactEnergyJSuc = energySuc,
        .impactEnergyJDis = energyDis,
        .acousticWSuc = powerSuc,
        .acousticWDis = powerDis,
        .lwSucdB = lwSuc,
        .lwDisdB = lwDis,
        .lwCombineddB = lwCombined,
        .lp1mSucdB = lwSuc - kPowerToPressureAt1mDb,
        .lp1mDisdB = lwDis - kPowerToPressureAt1mDb,
        .lp1mCombineddB = lpCombined,
        .riskLevel = soundLevelRisk(lpCombined),
    };
}

}  // namespace hlm::analysis
