/*
 * Divides three running-speed harmonics by the gas-loaded natural frequency, flags each ratio and
 * grades the finished record.
 */
#include "core/analysis/criteria/FlutterFreqRatioAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/StageVerdicts.h"

namespace hlm::analysis {

FlutterFreqRatioResult FlutterFreqRatioAnalysis::analyze(const model::CompressorParams& params,
                                                         const ValveGasLoadingResult& gasLoading) {
    const double fn = gasLoading.fNatGasHz;
    // The ratios below divide by this frequency.
    if (fn <= 0.0) return {};

    const double fExc = params.rpm / 60.0;
    const double r1 = fExc / fn;
    // The higher harmonics need their own check: at r1 = 0.5 the second one sits at 1.0, inside
    // the band.
    const double r2 = 2.0 * fExc / fn;
    const double r3 = 3.0 * fExc / fn;
    const auto resonant = [](double r) { return harmonicRatioRisk(r) == 2; };

    FlutterFreqRatioResult out{
        .fExcHz = fExc,
        .fNatGasHz = fn,
        .omegaRatio = r1,
        .harmonic2Ratio = r2,
        .harmonic3Ratio = r3,
        .inResonance1 = resonant(r1),
        .inResonance2 = resonant(r2),
        .inResonance3 = resonant(r3),
    };
    // Grades the ratios stored above, so it has to follow the initializer; the margin is still 0
    // here.
    out.riskLevel = flutterFrequencyRatioRisk(out);
    // A ratio inside the band has no margin left to it.
    out.marginToResonancePct =
        out.inResonance1
            ? 0.0
            : std::min(std::abs(r1 - kResonanceHigh) / kResonanceHigh, std::abs(r1 - kResonanceLow) / kResonanceLow) *
                  100.0;
    // For r1 = 0.6 the margin is the smaller of 50 % and 25 %, so 25 %.
    return out;
}

}  // namespace hlm::analysis
