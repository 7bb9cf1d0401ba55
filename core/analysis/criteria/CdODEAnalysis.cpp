/*
 * Turns each valve's loss factor and computed lift history into an effective discharge
 * coefficient. Suction and discharge are worked independently, yet an unusable input on either
 * side empties the result for both.
 */
#include "core/analysis/criteria/CdODEAnalysis.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/criteria/LiftHistory.h"

namespace hlm::analysis {

CdODEResult CdODEAnalysis::analyze(const physics::ODEResult& odeSuc, const physics::ODEResult& odeDis,
                                   double ratedLiftSucM, double ratedLiftDisM, double zetaSuc, double zetaDis) {
    // Negated so that a NaN also ends here; hasData() is then false.
    if (!(zetaSuc > 0.01 && zetaDis > 0.01 && ratedLiftSucM > 1e-5 && ratedLiftDisM > 1e-5)) return {};

    const double cdSuc = 1.0 / std::sqrt(zetaSuc);
    const double cdDis = 1.0 / std::sqrt(zetaDis);
    const double ratedSucMm = ratedLiftSucM * 1000.0;
    const double ratedDisMm = ratedLiftDisM * 1000.0;
    const OpenLift suc = meanOpenLiftRatio(odeSuc, ratedSucMm);
    const OpenLift dis = meanOpenLiftRatio(odeDis, ratedDisMm);
    // The two caps differ: a ratio of 1.2 is reported as 1.2 but scales the coefficient by 1, so ζ
    // = 4 gives 0.5, not 0.6.
    return {
        .zetaSuc = zetaSuc,
        .zetaDis = zetaDis,
        .cdInputSuc = cdSuc,
        .cdInputDis = cdDis,
        .etaLiftSuc = std::min(suc.ratio, kMaxLiftRatio),
        .etaLiftDis = std::min(dis.ratio, kMaxLiftRatio),
        .cdEffSuc = cdSuc * std::min(suc.ratio, 1.0),
        .cdEffDis = cdDis * std::min(dis.ratio, 1.0),
        .meanLiftOpenSucMm = suc.meanMm,
        .meanLiftOpenDisMm = dis.meanMm,
        .ratedLiftSucMm = ratedSucMm,
        .ratedLiftDisMm = ratedDisMm,
    };
}

}  // namespace hlm::analysis
