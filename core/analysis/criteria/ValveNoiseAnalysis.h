#pragma once
// Impact noise of the valve element: the share of each impact's kinetic
// energy radiated as sound, as sound power and as pressure level at 1 m.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct ValveNoiseResult {
    double etaRad = 0.0;             //!< radiation efficiency [-]
    double impactEnergyJSuc = 0.0;   //!< energy per impact, suction [J]
    double impactEnergyJDis = 0.0;   //!< energy per impact, discharge [J]
    double acousticWSuc = 0.0;       //!< radiated acoustic power, suction [W]
    double acousticWDis = 0.0;       //!< radiated acoustic power, discharge [W]
    double lwSucdB = 0.0;            //!< sound power level, suction [dB re 1e-12 W]
    double lwDisdB = 0.0;            //!< sound power level, discharge [dB re 1e-12 W]
    double lwCombineddB = 0.0;       //!< energy sum of both ends [dB re 1e-12 W]
    double lp1mSucdB = 0.0;          //!< sound pressure level at 1 m, suction [dB]
    double lp1mDisdB = 0.0;          //!< sound pressure level at 1 m, discharge [dB]
    double lp1mCombineddB = 0.0;     //!< sound pressure level at 1 m, both ends [dB]
    std::int64_t riskLevel = 0;      //!< from the combined level at 1 m

    bool hasData() const { return lwSucdB > 0.0; }

    bool operator==(const ValveNoiseResult&) const = default;
};

struct ValveNoiseAnalysis {
    ValveNoiseAnalysis() = delete;

    //! Sound power to pressure level at 1 m: Lp = Lw − 8 dB (hemispherical spreading, 10·log10(2π)).
    static constexpr double kPowerToPressureAt1mDb = 8.0;
    //! Combined level at 1 m from which the risk is caution (1) and high (2) [dB].
    static constexpr double kCautionLevelDb = 70.0;
    static constexpr double kHighRiskLevelDb = 85.0;

    static ValveNoiseResult analyze(const model::CompressorParams& params, double impactVelSucMs,
                                    double impactVelDisMs);
};

}  // namespace hlm::analysis
