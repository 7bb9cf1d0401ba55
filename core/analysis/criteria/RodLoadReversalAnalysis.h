#pragma once
// Reversal of the piston-rod load: how long and how strongly the load acts on
// the side opposite to its dominant direction, against the API 618 minimum.
#include "core/analysis/RodLoadAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct RodLoadReversalResult {
    double reversalAngleDeg = 0.0;      //!< crank angle of the first reversal [deg]
    double reversalDurationDeg = 0.0;   //!< crank degrees on the reversal side [deg]
    double peakReversalKN = 0.0;        //!< largest load on the reversal side [kN]
    double reversalSeverityPct = 0.0;   //!< that peak over the combined load [%]
    double api618MinPct = 0.0;          //!< kApi618MinPct
    double reversalMarginPct = 0.0;     //!< severity minus the minimum [percentage points]
    double fGasAtReversalKN = 0.0;      //!< gas force at the reversal angle [kN]
    double fInertiaAtReversalKN = 0.0;  //!< inertia force at the reversal angle [kN]
    double deltaPAtReversalBar = 0.0;   //!< gas force over the piston area [bar]
    bool api618ReversalPass = false;    //!< api618ReversalPasses of the curve

    bool hasReversal() const { return reversalDurationDeg > 0.0 || reversalAngleDeg > 0.0; }

    //! Least reversal load API 618 asks for [% of the combined load].
    static constexpr double kApi618MinPct = kApi618MinReversalPct;

    bool operator==(const RodLoadReversalResult&) const = default;
};

struct RodLoadReversalAnalysis {
    RodLoadReversalAnalysis() = delete;

    //! Reads the rod-load curve (one point per crank degree) and the piston areas of the stage.
    static RodLoadReversalResult analyze(const RodLoadResult& rodLoad, const model::CompressorParams& params);
};

}  // namespace hlm::analysis
