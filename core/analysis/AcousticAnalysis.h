#pragma once
// Running-speed harmonics against the Helmholtz resonance of the cylinder
// cavity behind the ports and the quarter-wave resonance of each duct.
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"

namespace hlm::analysis {

struct AcousticHarmonicCheck {
    std::int64_t id = 0;  //!< equal to n
    std::int64_t n = 0;
    double fExcHz = 0.0;
    bool nearHelmholtzSuc = false;
    bool nearHelmholtzDis = false;
    bool nearQWSuc = false;
    bool nearQWDis = false;

    bool isNearAny() const { return nearHelmholtzSuc || nearHelmholtzDis || nearQWSuc || nearQWDis; }
    bool operator==(const AcousticHarmonicCheck&) const = default;
};

struct AcousticResult {
    double fHelmholtzSuc = 0.0;    //!< [Hz], 0 when not computed
    double fHelmholtzDis = 0.0;    //!< [Hz]
    double fQuarterWaveSuc = 0.0;  //!< [Hz]
    double fQuarterWaveDis = 0.0;  //!< [Hz]
    double cSoundSuc = 0.0;        //!< [m/s]
    double cSoundDis = 0.0;        //!< [m/s]
    std::vector<AcousticHarmonicCheck> harmonics;
    double nearestMarginPct = 100.0;  //!< [%] of the nearest resonance; 100 without any

    bool operator==(const AcousticResult&) const = default;
};

struct AcousticAnalysis {
    //! Relative distance (of the resonance frequency) below which a harmonic is near it.
    static constexpr double kNearFraction = 0.15;

    //! `params` is the completed stage record; the speeds of sound come from `flow`.
    static AcousticResult analyze(const model::CompressorParams& params, const physics::FlowResult& flow);
};

//! The elements greater than 0, in their order.
std::vector<double> positiveValues(std::span<const double> values);

//! Checks harmonics first … last against the resonances; lowers `nearestMargin`
//! to the smallest relative distance found.
std::vector<AcousticHarmonicCheck> acousticHarmonicChecks(std::int64_t first, std::int64_t last,
                                                          std::span<const double> resonances,
                                                          double& nearestMargin, double fExc, double fHelmholtzSuc,
                                                          double fHelmholtzDis, double fQuarterWaveSuc,
                                                          double fQuarterWaveDis);

}  // namespace hlm::analysis
