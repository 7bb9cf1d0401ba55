/*
 * Works out up to four resonances from the stage geometry and the flow's speeds of sound, then
 * compares the first six multiples of running speed with them. A resonance that cannot be computed
 * stays 0, and that zero carries through: it is dropped before the margin is taken and flags no
 * harmonic. One pass over the harmonics yields both the flags and the margin.
 */
#include "core/analysis/AcousticAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hlm::analysis {

namespace {
bool isNear(double f, double resonance) {
    // A resonance of 0 must neither divide nor match. Against 100 Hz, 90 Hz is near (0.10) but 75
    // Hz is not (0.25).
    return resonance > 0.0 && std::abs(f - resonance) / resonance < AcousticAnalysis::kNearFraction;
}
}  // namespace

std::vector<double> positiveValues(std::span<const double> values) {
    std::vector<double> out;
    for (double v : values)
        if (v > 0.0) out.push_back(v);
    return out;
}

std::vector<AcousticHarmonicCheck> acousticHarmonicChecks(std::int64_t first, std::int64_t last,
                                                          std::span<const double> resonances,
                                                          double& nearestMargin, double fExc, double fHelmholtzSuc,
                                                          double fHelmholtzDis, double fQuarterWaveSuc,
                                                          double fQuarterWaveDis) {
    std::vector<AcousticHarmonicCheck> checks;
    for (std::int64_t n = first; n <= last; ++n) {
        const double f = fExc * static_cast<double>(n);
        if (!resonances.empty()) {
            double nearest = resonances.front();
            for (double fr : resonances)
                if (std::abs(fr - f) < std::abs(nearest - f)) nearest = fr;
            // Divides by the resonance, so the list must hold positive values only. The margin
            // passed in is also the ceiling of the result.
            nearestMargin = std::min(nearestMargin, std::abs(nearest - f) / nearest * 100.0);
        }
        checks.push_back({n, n, f, isNear(f, fHelmholtzSuc), isNear(f, fHelmholtzDis), isNear(f, fQuarterWaveSuc),
                          isNear(f, fQuarterWaveDis)});
    }
    return checks;
}

AcousticResult AcousticAnalysis::analyze(const model::CompressorParams& p, const physics::FlowResult& flow) {
    using std::numbers::pi;
    AcousticResult r;
    r.cSoundSuc = flow.cSoundSucMs;
    r.cSoundDis = flow.cSoundDisMs;

    if (p.boreDiameter > 0.05 && p.stroke > 0.01) {
        // Clearance plus one full stroke, so the head end's largest volume; suction and discharge
        // ports both use it.
        const double cavityM3 = std::max((p.heClearance + 1.0) * p.stroke * pi / 4.0 * p.boreDiameter * p.boreDiameter, 1e-9);
        const double neckM = std::max(p.ringThickness, 0.01);
        const double portM = std::max(p.valveID, 0.01);
        auto helmholtz = [&](std::int64_t valves, double c) {
            if (valves < 1 || c <= 1.0) return 0.0;
            return c / (2.0 * pi) * std::sqrt(static_cast<double>(valves) * pi / 4.0 * portM * portM / (neckM * cavityM3));
        };
        r.fHelmholtzSuc = helmholtz(p.heSuctionValves, r.cSoundSuc);
        r.fHelmholtzDis = helmholtz(p.heDischargeValves, r.cSoundDis);
    }
    auto quarterWave = [](double lengthMm, double c) {
        const double lengthM = lengthMm * 0.001;
        // A 1000 mm duct at 400 m/s gives 400 / (4 × 1) = 100 Hz; one shorter than 10 mm gives 0.
        return lengthM > 0.01 && c > 1.0 ? c / (4.0 * lengthM) : 0.0;
    };
    r.fQuarterWaveSuc = quarterWave(p.sucDuctLengthMm, r.cSoundSuc);
    r.fQuarterWaveDis = quarterWave(p.disDuctLengthMm, r.cSoundDis);

    const double all[] = {r.fHelmholtzSuc, r.fHelmholtzDis, r.fQuarterWaveSuc, r.fQuarterWaveDis};
    const auto resonances = positiveValues(all);
    double margin = 100.0;
    // At 900 rpm the base is 15 Hz and the harmonics run from 15 to 90 Hz.
    r.harmonics = acousticHarmonicChecks(1, 6, resonances, margin, p.rpm / 60.0, r.fHelmholtzSuc, r.fHelmholtzDis,
                                         r.fQuarterWaveSuc, r.fQuarterWaveDis);
    r.nearestMarginPct = margin;
    return r;
}

}  // namespace hlm::analysis
