#pragma once
// Running-speed harmonics 1×, 2× and 3× against the gas-loaded natural
// frequency of the valve element.
#include <cstdint>

#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct FlutterFreqRatioResult {
    double fExcHz = 0.0;               //!< running frequency [Hz]
    double fNatGasHz = 0.0;            //!< gas-loaded natural frequency [Hz]
    double omegaRatio = 0.0;           //!< 1× over natural frequency [-]
    double harmonic2Ratio = 0.0;       //!< 2× over natural frequency [-]
    double harmonic3Ratio = 0.0;       //!< 3× over natural frequency [-]
    bool inResonance1 = false;
    bool inResonance2 = false;
    bool inResonance3 = false;
    std::int64_t riskLevel = 0;
    double marginToResonancePct = 0.0; //!< distance of the 1× ratio from the resonance band, 0 inside it [%]

    bool hasData() const { return fNatGasHz > 0.0 && fExcHz > 0.0; }

    bool operator==(const FlutterFreqRatioResult&) const = default;
};

struct FlutterFreqRatioAnalysis {
    FlutterFreqRatioAnalysis() = delete;

    //! Resonance band of a frequency ratio (bounds included).
    static constexpr double kResonanceLow = 0.8;
    static constexpr double kResonanceHigh = 1.2;
    //! Caution band around it: [0.5, 0.8) and (1.2, 2.0].
    static constexpr double kCautionLow = 0.5;
    static constexpr double kCautionHigh = 2.0;
    //! Margin of the 1× ratio to the resonance band below which it is near resonance [%].
    static constexpr double kNearBandMarginPercent = 10.0;

    //! Reads fNatGasHz of the gas-loading record.
    static FlutterFreqRatioResult analyze(const model::CompressorParams& params,
                                          const ValveGasLoadingResult& gasLoading);
};

}  // namespace hlm::analysis
