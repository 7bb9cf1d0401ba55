#pragma once
// One-dimensional Euler equations of an ideal gas in a straight duct driven by
// the piston at one end, integrated with MacCormack's explicit predictor-
// corrector scheme (MacCormack 1969) at a Courant number of 0.4.
#include "core/physics/EulerPulsationResult.h"
#include "core/physics/PulsationNetwork.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hlm::physics {

//! Grid nodes along the duct: node 0 at the cylinder, the last at the far end.
inline constexpr int kPulsationNodeCount = 50;
//! Upper bound on the time steps of one run (three revolutions); a run that
//! would need more takes this many and says so.
inline constexpr std::int64_t kMaxPulsationTimeSteps = 200000;

//! Conserved quantities at one grid node.
struct EulerPipeState {
    double rho = 0.0;   //!< density [kg/m³]
    double rhoU = 0.0;  //!< momentum density [kg/(m² s)]
    double E = 0.0;     //!< total energy per volume [J/m³]

    bool operator==(const EulerPipeState&) const = default;
};

//! Outcome of one duct run.
struct EulerPipeSolution {
    double pulsationFactor = 1.0;       //!< max over mean far-node pressure, at least 1 [-]
    double amplitudeBar = 0.0;          //!< half the peak-to-peak far-node pressure [bar]
    std::vector<double> profileBar;     //!< p − p0 at every node at the end of the run [bar]
    std::vector<double> timeSeriesBar;  //!< far-node pressure over the recorded revolution [bar]
    std::int64_t stepsPerRevolution = 0;  //!< N; 0 for the neutral result
    bool stepBoundApplied = false;        //!< the run was cut to kMaxPulsationTimeSteps

    bool operator==(const EulerPipeSolution&) const = default;
};

struct EulerPulsationSolver {
    //! Pulsation in a duct of pipeLengthM plus the bottle's length, at static
    //! pressure p0Pa [Pa] and density rho0 [kg/m³], over three revolutions; the
    //! third is recorded. Driven at node 0 by the piston velocity (positive on
    //! the suction side, negative on the discharge side). Lengths not above
    //! 0.01 m, rpm, rho0 or p0 not above 0, gamma not above 1 or any non-finite
    //! input give the neutral result.
    static EulerPipeSolution solve(double pipeLengthM, const std::optional<PipeSegment>& bottle,
                                   bool suctionSide, double p0Pa, double rho0, double gamma,
                                   double rpm, double strokeM, double crankRodRatio);

    //! One run of a bare pipe, as the design optimizer calls it: the run's
    //! pulsation factor, amplitude, node profile, time series and speed of
    //! sound fill the suction fields of the result, whichever side was run;
    //! the description names the pipe and any step bound.
    static EulerPulsationResult solvePipe(double pipeLengthM, double pressurePa,
                                          double densityKgM3, double gamma, double rpm,
                                          double strokeM, double crankRodRatio, bool suctionSide);

    //! Suction and discharge runs of the network (side by side where threads
    //! are free), the suction resonances and the harmonic ratings. Pressures in
    //! bar absolute; the discharge density is the suction density scaled by the
    //! pressure ratio.
    static EulerPulsationResult analyze(const PulsationNetwork& network,
                                        double suctionPressureBar, double dischargePressureBar,
                                        double gamma, double suctionDensityKgM3, double rpm,
                                        double strokeM, double crankRodRatio);

    //! k·c/(2·L) for k = 1..5 with L = max(length, 0.1 m) [Hz].
    static std::vector<double> resonantFrequencies(double speedOfSoundMs, double ductLengthM);

    //! Harmonics n = 1..4 of rpm/60, "High" when a resonance lies within 12 %
    //! of it (within 0.12 Hz for resonances of 1 Hz or less), else "OK".
    static std::vector<HarmonicRisk> rateHarmonics(double rpm, std::span<const double> resonancesHz);
};

}  // namespace hlm::physics
