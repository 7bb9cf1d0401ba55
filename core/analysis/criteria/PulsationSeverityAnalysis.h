#pragma once
// Pressure pulsation the piston imposes on the suction line, ρ c v_piston
// scaled by the bore-to-pipe area ratio, against the API 618 limit.
#include <string_view>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct PulsationSeverityResult {
    double fExcHz = 0.0;             //!< running frequency [Hz]
    double aBoreM2 = 0.0;            //!< bore area [m²]
    double aPipeM2 = 0.0;            //!< pipe area [m²]
    double vPistonPeakMs = 0.0;      //!< peak piston speed [m/s]
    double vMeanMs = 0.0;            //!< mean gas velocity in the pipe [m/s]
    double strouhalSr = 0.0;         //!< pipe diameter × f / mean velocity [-]
    double rhoSucKgM3 = 0.0;
    double cSoundMs = 0.0;
    double deltaPPulsePa = 0.0;      //!< pulsation amplitude [Pa]
    double deltaPPulseBar = 0.0;     //!< pulsation amplitude [bar]
    double pSucBar = 0.0;            //!< line pressure [bar abs]
    double pulsationRatioPct = 0.0;  //!< amplitude over line pressure [%]
    double api618LimitPct = 0.0;     //!< API 618 limit at the line pressure [%]
    double api618Margin = 0.0;       //!< limit minus ratio [percentage points]

    bool hasData() const { return deltaPPulsePa > 0.0 && aPipeM2 > 1e-6; }
    //! The one API 618 pulsation verdict: the ratio within the limit at the line pressure
    //! (false without data or for a value that is not a number).
    bool pass() const { return hasData() && pulsationRatioPct <= api618LimitPct; }

    bool operator==(const PulsationSeverityResult&) const = default;
};

struct PulsationSeverityAnalysis {
    PulsationSeverityAnalysis() = delete;

    //! @name API 618 pulsation limit: kLowPressureLimitPct up to kLowPressureBar,
    //! kHighPressureLimitPct from kHighPressureBar, linear in between.
    //! @{
    static constexpr double kLowPressureBar = 17.0;
    static constexpr double kHighPressureBar = 35.0;
    static constexpr double kLowPressureLimitPct = 7.0;
    static constexpr double kHighPressureLimitPct = 3.0;
    //! @}

    //! Why there is no severity where the flow works out no speed of sound, whatever pipe is entered.
    static constexpr std::string_view kNoSoundSpeedReason = "the valve flow gives no real-gas speed of sound for reed and feather valves";

    //! API 618 limit [% of line pressure] at a line pressure [bar abs].
    static double api618LimitPct(double linePressureBar);

    //! @param gasDensityKgM3 suction gas density [kg/m³]
    //! @param soundSpeedMs suction speed of sound [m/s]
    static PulsationSeverityResult analyze(const model::CompressorParams& params, double gasDensityKgM3,
                                           double soundSpeedMs);
};

}  // namespace hlm::analysis
