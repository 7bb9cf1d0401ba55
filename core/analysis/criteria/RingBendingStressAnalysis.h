#pragma once
// Bending of the sealing element under the stage pressure difference (Roark):
// σ = β ΔP a² / t² with β = 0.75 over the seat channel or the plate radius.
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct RingBendingStressResult {
    double deltaPPa = 0.0;         //!< stage pressure difference [Pa]
    double spanM = 0.0;            //!< bending span a [m]
    double thicknessM = 0.0;       //!< element thickness t [m]
    double spanToThickness = 0.0;  //!< a/t [-]
    double roarkBeta = 0.75;       //!< Roark bending coefficient β [-]
    double sigmaBendMPa = 0.0;     //!< bending stress [MPa]
    double sigmaAllowMPa = 0.0;    //!< allowable stress, strength over impact safety factor [MPa]
    double stressRatio = 0.0;      //!< sigmaBendMPa / sigmaAllowMPa [-]
    std::string modelLabel{};      //!< the model and its span

    bool hasData() const { return sigmaBendMPa > 0.0 && sigmaAllowMPa > 0.0; }

    bool operator==(const RingBendingStressResult&) const = default;
};

struct RingBendingStressAnalysis {
    RingBendingStressAnalysis() = delete;

    static constexpr double kRoarkBeta = 0.75;
    //! Thinnest element the check judges [m].
    static constexpr double kMinThicknessM = 0.0002;
    //! Smallest stage pressure difference the check judges (exclusive) [Pa].
    static constexpr double kMinDeltaPPa = 100.0;
    //! Stress ratios σ_bend/σ_allow from which the element is marginal and overstressed [-].
    static constexpr double kMarginalStressRatio = 0.5;
    static constexpr double kOverstressRatio = 1.0;
    //! Span over thickness above which a ring or plate is bending-critical [-].
    static constexpr double kBendingCriticalSlenderness = 20.0;

    static RingBendingStressResult analyze(const model::CompressorParams& params);
};

}  // namespace hlm::analysis
