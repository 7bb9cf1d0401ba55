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
    double reversalMarginPercent = 0.0;  //!< compression share |maxCompression| / combinedLoad [%]; information only
    bool api618Pass = false;  //!< the API 618 reversal verdict, api618ReversalPasses
    double combinedLoad = 0.0;  //!< maxTension − maxCompression [N]

    bool operator==(const RodLoadResult&) const = default;
};

//! The load on the side of zero the rod spends fewer crank degrees on (a tie
//! counts as compression): the reversal that API 618 judges.
struct ReversedLoad {
    double peakN = 0.0;        //!< largest magnitude on that side [N]
    double durationDeg = 0.0;  //!< points on that side, one per crank degree [deg]
    double severityPct = 0.0;  //!< peakN over the combined load [%]; 0 without a positive combined load

    bool operator==(const ReversedLoad&) const = default;
};

//! Least reversed load API 618 asks for [% of the combined load].
inline constexpr double kApi618MinReversalPct = 3.0;

//! The reversal of a curve, read from its points and `combinedLoad`; all zero
//! when the curve has no points or no reversal.
ReversedLoad reversedLoad(const RodLoadResult& curve);

//! The API 618 reversal verdict, the one every screen and the report show: the
//! load changes sign within the revolution and its reversed peak is at least
//! 3 % of the combined load. How much of the range lies in compression is no
//! part of it: a well-balanced load is the aim, not a fault.
bool api618ReversalPasses(const RodLoadResult& curve);

//! The cylinder end has no valves (suction and discharge counts not positive): its chamber is no
//! compression chamber but vented to the suction line, as the crank end of a single-acting cylinder.
bool ventedChamber(const model::CompressorParams& params, bool headEnd);

struct RodLoadAnalysis {
    //! Both chambers fed by one stage; `eos` is its suction state. Each chamber has its own end's
    //! clearance fraction, swept volume (the crank end's less the rod's area) and volume law; a
    //! chamber without valves holds the suction line's pressure (ventedChamber).
    static RodLoadResult analyze(const model::CompressorParams& params, const physics::EOSResult& eos,
                                 double recipMassKg);
    //! Two stages on one rod: `paramsHE` in the head-end chamber (geometry, speed
    //! and reciprocating mass), `paramsCE` in the crank-end chamber.
    static RodLoadResult jointRodLoad(const model::CompressorParams& paramsHE,
                                      const model::CompressorParams& paramsCE,
                                      const physics::EOSResult& eosHE, const physics::EOSResult& eosCE);
};

}  // namespace hlm::analysis
