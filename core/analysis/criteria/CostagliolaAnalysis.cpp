/*
 * Takes the forces and hold-open ratios from the spring force record and only grades them; the
 * worse valve end sets the overall risk.
 */
#include "core/analysis/criteria/CostagliolaAnalysis.h"

#include <algorithm>

namespace hlm::analysis {

CostagliolaResult CostagliolaAnalysis::analyze(const SpringForceResult& forces) {
    // Negated so that a NaN preload also returns the empty record.
    if (!(forces.fPreN > 0.0)) return {};
    CostagliolaResult r;
    r.fSpringAtLiftN = forces.fAtOpenSucN;
    r.fSpringAtLiftDisN = forces.fAtOpenDisN;
    // The seat area stays 0 on this path, which keeps computed() false.
    if (!forces.hasData()) {
        r.notComputedReason = forces.notComputedReason;
        return r;
    }
    r.sSuc = forces.sfHoldOpenSuc;
    r.sDis = forces.sfHoldOpenDis;
    r.fGasSucN = forces.fGasSucN;
    r.fGasDisN = forces.fGasDisN;
    r.aSeatM2 = forces.aSeatM2;
    r.riskLevelSuc = SpringForceAnalysis::holdOpenRisk(r.sSuc);
    r.riskLevelDis = SpringForceAnalysis::holdOpenRisk(r.sDis);
    r.riskLevel = std::max(r.riskLevelSuc, r.riskLevelDis);
    return r;
}

}  // namespace hlm::analysis
