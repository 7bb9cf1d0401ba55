#pragma once
// Valve timing: opening and closing angles of each valve end from its lift
// history against the ideal angles of the thermodynamic cycle (end of
// re-expansion for suction, end of compression for discharge).
#include <cstdint>
#include <optional>

#include "core/model/CompressorParams.h"
#include "core/physics/ODEResult.h"

namespace hlm::analysis {

//! How far an opening or closing lies from its ideal angle.
enum class TimingGrade : std::uint8_t { Good, Fair, Poor };

//! Lags below kTimingLagGoodBelowDeg are good, below kTimingLagPoorFromDeg fair, any larger (either sign)
//! or not a number poor.
TimingGrade timingLagGrade(double lagDeg);
inline constexpr double kTimingLagGoodBelowDeg = 5.0;
inline constexpr double kTimingLagPoorFromDeg = 15.0;

//! The worse of two grades.
TimingGrade worseGrade(TimingGrade a, TimingGrade b);

//! Timing of one valve end, crank degrees; −1 in an angle: no such angle found.
//! The angles are read from the lift trace (openCloseAngles), the one source
//! for every screen that shows when a valve opens or closes.
struct ValveEndTiming {
    double openAngleDeg = 0.0;
    double closeAngleDeg = 0.0;  //!< where the element first lands on its seat after its drive reversed
    double openDurDeg = 0.0;     //!< the closing less the opening, into 0 … 360; 0 without either
    double idealOpenDeg = 0.0;
    double idealCloseDeg = 0.0;
    double openLagDeg = 0.0;    //!< open − ideal open, within −180 … 180
    double closeLagDeg = 0.0;   //!< close − ideal close, within −180 … 180
    //! Driven open, but its drive finds it still lifted from its last swing (openCloseAngles): it has no
    //! opening of its own, and no opening angle, duration or opening lag; its closing stands where found.
    bool staysOffSeat = false;

    bool hasOpened() const { return openAngleDeg >= 0.0; }
    //! Share of the revolution the cycle's pressures drive the valve open, from its ideal opening to its
    //! ideal closing [-]: no valve is driven open longer. 0 where there is no ideal opening.
    double idealOpenShare() const;

    bool operator==(const ValveEndTiming&) const = default;
};

struct ValveTimingResult {
    ValveEndTiming heSuc;
    ValveEndTiming heDis;
    ValveEndTiming ceSuc;
    ValveEndTiming ceDis;

    bool hasData() const { return heSuc.openAngleDeg >= 0.0 || heDis.openAngleDeg >= 0.0; }

    bool operator==(const ValveTimingResult&) const = default;
};

//! How long the discharge of one cylinder end is still off its seat after its suction opens [deg]: its
//! closing less the suction's opening, where the suction opens between the discharge's opening and its
//! closing. Both valves of the end then stand off their seats at once. None where either has no opening,
//! or the discharge no closing, or the suction opens after the discharge has closed.
std::optional<double> dischargeLiftedPastSuctionOpeningDeg(const ValveEndTiming& suction, const ValveEndTiming& discharge);

struct ValveTimingAnalysis {
    ValveTimingAnalysis() = delete;

    //! Ideal opening angles used when the volume law never reaches the pressure ratio [deg].
    static constexpr double kFallbackSuctionOpenDeg = 210.0;
    static constexpr double kFallbackDischargeOpenDeg = 90.0;

    //! @param heSuc, heDis head-end suction and discharge valve motion
    //! @param ceSuc, ceDis crank-end valve motion, absent without crank-end runs
    static ValveTimingResult analyze(const model::CompressorParams& params, const physics::ODEResult& heSuc,
                                     const physics::ODEResult& heDis, const std::optional<physics::ODEResult>& ceSuc,
                                     const std::optional<physics::ODEResult>& ceDis);
};

}  // namespace hlm::analysis
