#pragma once
// Helmholtz resonance of the clearance volume behind the valve port against
// the first three running-speed harmonics.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct HelmholtzResonResult {
    double fHelmholtzHz = 0.0;   //!< cavity resonance [Hz]
    double fExcHz = 0.0;         //!< running frequency [Hz]
    double ratio1x = 0.0;        //!< resonance over 1× [-]
    double ratio2x = 0.0;        //!< resonance over 2× [-]
    double ratio3x = 0.0;        //!< resonance over 3× [-]
    double cSoundMps = 0.0;      //!< speed of sound [m/s]
    double vCavityM3 = 0.0;      //!< cavity volume [m³]
    double aNeckM2 = 0.0;        //!< neck area [m²]
    double lEffM = 0.0;          //!< effective neck length [m]
    bool inResonance = false;    //!< riskLevel is 2
    std::int64_t resonantHarm = 0;  //!< first harmonic (1–3) at the risk level, 0 when none
    std::int64_t riskLevel = 0;

    bool firstDoublePositive() const { return fHelmholtzHz > 0.0; }

    bool operator==(const HelmholtzResonResult&) const = default;
};

struct HelmholtzResonAnalysis {
    HelmholtzResonAnalysis() = delete;

    //! |ratio − 1| at or below which a harmonic is resonant (2) or near (1).
    static constexpr double kResonantDetuning = 0.15;
    static constexpr double kNearDetuning = 0.3;
    //! End correction of the neck: 0.85 × neck radius (flanged opening).
    static constexpr double kEndCorrection = 0.85;

    //! @param soundSpeedMs suction speed of sound [m/s]
    static HelmholtzResonResult analyze(const model::CompressorParams& params, double soundSpeedMs);
};

}  // namespace hlm::analysis
