#pragma once
// Pressure pulsation of the suction and discharge lines over one revolution,
// the acoustic resonances of the suction system and the rating of the
// running-speed harmonics against them.
#include <string>
#include <vector>

namespace hlm::physics {

//! One running-speed harmonic and its rating, "OK" or "High".
struct HarmonicRisk {
    int n = 0;         //!< harmonic order
    double f = 0.0;    //!< frequency [Hz]
    std::string risk;  //!< "OK" or "High"

    bool operator==(const HarmonicRisk&) const = default;
};

struct EulerPulsationResult {
    double pulsationFactor = 1.0;     //!< suction: max over mean pressure, at least 1 [-]
    double pulsationFactorDis = 1.0;  //!< discharge: the same [-]
    double pressureAmplitude = 0.0;   //!< suction: half the peak-to-peak pressure [bar]
    double speedOfSound = 0.0;        //!< suction speed of sound [m/s]
    std::vector<double> resonantFrequencies;  //!< five resonances of the suction system [Hz]
    std::vector<double> amplitudeVsPosition;  //!< suction: p − p0 at the 50 nodes at the end [bar]
    std::vector<double> timeSeriesP;     //!< suction: far-node pressure, recorded revolution [bar]
    std::vector<double> timeSeriesPDis;  //!< discharge: the same [bar]
    std::vector<HarmonicRisk> harmonicRisks;  //!< harmonics 1 to 4
    std::string networkDescription;  //!< the network's parts joined with " + "

    bool operator==(const EulerPulsationResult&) const = default;
};

}  // namespace hlm::physics
