#pragma once
// Valve-motion vocabulary shared by the element solvers (ring/plate, poppet,
// reed, feather): the state they integrate and the record they return for one
// valve end over the crank revolution.
#include <cstdint>
#include <string>
#include <vector>

namespace hlm::physics {

//! State of the moving element that the integrators advance.
struct ValveState {
    double x = 0.0;  //!< lift [m]; 0 on the seat, positive when open
    double v = 0.0;  //!< velocity [m/s]; positive in the opening direction

    bool operator==(const ValveState&) const = default;
};

//! What a valve-motion run records of its samples.
enum class TraceRecording : std::uint8_t {
    None,      //!< no sample lists: the run's statistics alone
    Readings,  //!< the lists the analysis reads the motion from: theta, lift, impactTrace, drivenOpen, lifted
    Full,      //!< those and the curves only the charts draw: velocity, gasForce, springForce
};

//! Result of one valve-motion run of one valve end.
//! theta, lift, `impactTrace`, `drivenOpen` and `lifted` always have the same length, and so have
//! velocity, gasForce and springForce where the run records them (TraceRecording::Full), else they
//! are empty; all are empty when the caller asked for no recording.
struct ODEResult {
    //! @name Sampled traces (one entry per recorded sample)
    //! @{
    std::vector<double> theta;        //!< crank angle of the sample [rad], reduced to 0 … 2π
    std::vector<double> lift;         //!< element lift [mm]
    std::vector<double> velocity;     //!< element velocity [m/s], positive = opening
    std::vector<double> gasForce;     //!< gas force on the element [N]
    std::vector<double> springForce;  //!< preload plus rate times lift [N]
    //! @}

    //! @name Statistics of the run
    //! @{
    int bounceCount = 0;             //!< counted rebounds from the seat
    double maxVelocity = 0.0;        //!< largest |velocity| in the sampled span [m/s]
    double peakLiftMm = 0.0;         //!< highest lift the motion reaches in the sampled span, between samples too [mm]
    //! Largest impact speed [m/s]: the larger of the seat and the guard impact,
    //! since either breaks plates and rings; the one every check judges.
    double maxImpactVelocity = 0.0;
    double maxSeatImpactVelocity = 0.0;   //!< largest landing speed on the seat [m/s]
    double maxGuardImpactVelocity = 0.0;  //!< largest contact speed at the guard or stop [m/s]
    //! Share of the revolution the valve is open (valveOpen: driven by its cylinder and above 1 % of the
    //! rated lift) [0 … 1]: the driven share, whose shortfall the composite reads.
    double openFraction = 0.0;
    double bounceRisk = 0.0;         //!< bounce risk index [0 … 1]
    double flutterRisk = 0.0;        //!< flutter risk index [0 … 1]
    double composite = 0.0;          //!< weighted combination of the risk indices [0 … 1]
    std::string logMessage;          //!< one-line diagnostic summary of the run
    double maxDeltaPressureBar = 0.0;  //!< largest pressure difference across the open valve [bar]
    double closeAngleDeg = 0.0;        //!< crank angle of the last driven-open sample in the statistics revolution [deg]
    double preloadN = 0.0;             //!< spring preload of the run [N]
    //! Largest spring preload the gas drive on the seat lifts off it in this run's
    //! force model, the test the run opens by [N]: a larger preload keeps the valve shut.
    double liftablePreloadN = 0.0;
    //! The drive on the seated element in this run's force model [bar]: the line's flow drop on a
    //! ring channel (lineDropDrive), else the cylinder's largest excursion past its line (at least
    //! the line drop) over the revolution.
    double seatDriveBar = 0.0;
    bool lineDropDrive = false;  //!< seatDriveBar is the line's flow drop, not the cylinder's excursion
    //! The drive at which this run's force model lifts the preload off the seat [bar]: the valve
    //! stays shut while seatDriveBar is below it. 0 where the element has no preload.
    double crackDropBar = 0.0;
    //! Why the run was not computed (inputs refused, motion too stiff or not finite); empty when it was.
    //! A run not computed has empty lists and zero statistics.
    std::string notComputedReason;
    //! @}

    //! Per sample: 0, or the velocity of an impact in that step [m/s]
    //! (positive: guard contact or counted rebound; negative: seat impact).
    std::vector<double> impactTrace;
    //! Per sample: 1 where the valve is open as the open fraction counts it (valveOpen: its cylinder
    //! drives it open and it stands above the open threshold), else 0. A lift after the drive reversed
    //! is the element's free swing back, which passes no gas the cycle lets through: the timing, the
    //! open duration and the lift ratios read the open samples only.
    std::vector<std::uint8_t> drivenOpen;
    //! Per sample: 1 where the element stands above the open threshold, driven or not, else 0: a drive
    //! that finds it lifted from its last swing does not open it, and a valve still lifted after its
    //! drive reversed has not closed yet.
    std::vector<std::uint8_t> lifted;

    bool operator==(const ODEResult&) const = default;
};

}  // namespace hlm::physics
