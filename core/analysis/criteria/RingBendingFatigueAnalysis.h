#pragma once
// Fatigue of the element's bending: one load cycle from 0 to σ per
// revolution, Goodman mean-stress correction and a Basquin S-N line.
#include <string_view>

#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct RingBendingFatigueResult {
    double sigmaBendMPa = 0.0;    //!< peak bending stress [MPa]
    double sigmaAMPa = 0.0;       //!< stress amplitude [MPa]
    double sigmaMeanMPa = 0.0;    //!< mean stress [MPa]
    double sigmaUTSMPa = 0.0;     //!< ultimate strength of the material [MPa]
    double sigmaAEqMPa = 0.0;     //!< Goodman-equivalent amplitude [MPa]
    double sigmaAllowMPa = 0.0;   //!< allowable of the bending record [MPa]
    double basquinB = 0.0;        //!< Basquin exponent [-]
    double nFCycles = 0.0;        //!< cycles to failure
    double cyclesPerHour = 0.0;
    double lifetimeHours = 0.0;
    double fatigueSF = 0.0;       //!< allowable over equivalent amplitude [-]
    //! The peak stress reaches the ultimate strength: the element breaks on the
    //! first load, so there is no equivalent amplitude and no fatigue life.
    bool failsStatically = false;

    bool hasData() const { return lifetimeHours > 0.0 || failsStatically; }

    //! What every screen says in place of a fatigue life when failsStatically is set.
    static constexpr std::string_view kFailsStaticallyText = "fails statically";

    bool operator==(const RingBendingFatigueResult&) const = default;
};

struct RingBendingFatigueAnalysis {
    RingBendingFatigueAnalysis() = delete;

    //! Cycles at which the S-N line passes through the allowable stress.
    static constexpr double kCyclesAtAllowable = 1e7;
    //! Bending life the element is designed for; a shorter life down to the service target is a caution [h].
    static constexpr double kLifeTargetHours = 50000.0;
    //! Cycles to failure from which the element counts as endurance-safe.
    static constexpr double kEnduranceCycles = 1e9;
    //! Least fatigue safety factor: the equivalent amplitude within the allowable, a life of at
    //! least kCyclesAtAllowable [-].
    static constexpr double kFatigueSafetyFactorMin = 1.0;

    //! Reads sigmaBendMPa and sigmaAllowMPa of the bending record.
    static RingBendingFatigueResult analyze(const model::CompressorParams& params,
                                            const RingBendingStressResult& bending);
};

}  // namespace hlm::analysis
