#pragma once
// Piston-rod load over one crank revolution: gas force of the two chambers plus
// the inertia of the reciprocating mass, judged for load reversal (API 618).
#include <optional>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/util/Uuid.h"

namespace hlm::analysis {

struct RodLoadPoint {
    util::Uuid id;
    double thetaDeg = 0.0;  //!< crank angle [deg]
    double fGas = 0.0;      //!< [N]
    double fInertia = 0.0;  //!< [N]
    double fTotal = 0.0;    //!< [N], tension positive

    bool operator==(const RodLoadPoint&) const = default;
};

struct RodLoadResult {
    std::vector<RodLoadPoint> points;  //!< 361 points, 0 … 360° in steps of 1°
    double maxTension = 0.0;           //!< largest fTotal [N]
    double maxCompression = 0.0;       //!< smallest fTotal [N]
    bool hasReversal = false;
    std::optional<double> reversalAngle;  //!< first sign change [deg]
    double reversalMarginPercent = 0.0;
    bool api618Pass = false;  //!< reversal present and margin below 50 %
    double combinedLoad = 0.0;  //!< maxTension − maxCompression [N]

    bool operator==(const RodLoadResult&) const = default;
};

struct RodLoadAnalysis {
    //! Limit of the reversal margin [%]: a curve passes only below it.
    static constexpr double kMaxReversalMarginPercent = 50.0;

    //! Both chambers fed by one stage; `eos` is its suction state.
    static RodLoadResult analyze(const model::CompressorParams& params, const physics::EOSResult& eos,
                                 double recipMassKg);
    //! Two stages on one rod: `paramsHE` in the head-end chamber (geometry, speed
    //! and reciprocating mass), `paramsCE` in the crank-end chamber.
    static RodLoadResult jointRodLoad(const model::CompressorParams& paramsHE,
                                      const model::CompressorParams& paramsCE,
                                      const physics::EOSResult& eosHE, const physics::EOSResult& eosCE);
};

}  // namespace hlm::analysis
