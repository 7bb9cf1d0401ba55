/*
 * Models the clearance volume as a resonator whose neck has the full bore area, then grades its
 * frequency against three running-speed harmonics. The worst harmonic sets the risk.
 */
#include "core/analysis/criteria/HelmholtzResonAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/analysis/StageVerdicts.h"

namespace hlm::analysis {

HelmholtzResonResult HelmholtzResonAnalysis::analyze(const model::CompressorParams& params, double soundSpeedMs) {
    const double bore = params.boreDiameter;
    if (!(soundSpeedMs > 10.0 && bore > 0.01)) return {};

    const double neckM2 = std::numbers::pi / 4.0 * bore * bore;
    // Clearance is a fraction of the swept volume, bore area times stroke.
    const double cavityM3 = params.heClearance * neckM2 * params.stroke;
    if (!(cavityM3 > 1e-9)) return {};
    // The root is the neck radius, half the bore. A 0.1 m bore with a ring under 5 mm gives 0.005
    // + 0.85 × 0.05 = 0.0475 m.
    const double neckLengthM = std::max(params.ringThickness, 0.005) + kEndCorrection * std::sqrt(neckM2 / std::numbers::pi);
    if (!(neckLengthM > 0.0001)) return {};

    const double fH = soundSpeedMs / (2.0 * std::numbers::pi) * std::sqrt(neckM2 / (cavityM3 * neckLengthM));
    const double fExc = params.rpm / 60.0;
    // The floors keep a standstill from dividing by zero; the ratios then become huge.
    const std::array<double, 3> ratios{fH / std::max(fExc, 1e-9), fH / std::max(2.0 * fExc, 1e-9),
                                       fH / std::max(3.0 * fExc, 1e-9)};
    std::array<std::int64_t, 3> levels{};
    for (std::size_t i = 0; i < ratios.size(); ++i) levels[i] = helmholtzRatioRisk(ratios[i]);
    const std::int64_t risk = *std::max_element(levels.begin(), levels.end());
    std::int64_t harmonic = 0;
    // Without this check, risk 0 would match the first harmonic and report 1 instead of none.
    if (risk > 0) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // The lowest harmonic wins a tie: levels 1, 2, 2 report harmonic 2.
            if (levels[i] == risk) {
                harmonic = static_cast<std::int64_t>(i) + 1;
                break;
            }
        }
    }
    return {
        .fHelmholtzHz = fH,
        .fExcHz = fExc,
        .ratio1x = ratios[0],
        .ratio2x = ratios[1],
        .ratio3x = ratios[2],
        .cSoundMps = soundSpeedMs,
        .vCavityM3 = cavityM3,
        .aNeckM2 = neckM2,
        .lEffM = neckLengthM,
        .inResonance = risk == 2,
        .resonantHarm = harmonic,
        .riskLevel = risk,
    };
}

}  // namespace hlm::analysis
