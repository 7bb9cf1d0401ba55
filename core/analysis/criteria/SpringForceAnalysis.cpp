/*
 * Sets the gas force of each valve's pressure drop against the spring force at full lift. Spring
 * forces come first because they need no seat; the gas side follows only when a seat area can be
 * formed.
 */
#include "core/analysis/criteria/SpringForceAnalysis.h"

#include <algorithm>
#include <optional>

#include "core/analysis/criteria/SeatGeometry.h"
#include "core/physics/ValveElementLoads.h"
#include "core/util/Units.h"

namespace hlm::analysis {

std::int64_t SpringForceAnalysis::holdOpenRisk(double ratio) {
    // The negated test puts a ratio that is not a number into the worst grade.
    if (!(ratio >= kHoldOpenRatio)) return 2;
    return ratio < kPinnedOpenRatio ? 1 : 0;
}

SpringForceResult SpringForceAnalysis::analyze(const model::CompressorParams& params, double dpSucBar,
                                               double dpDisBar) {
    const double preloadN = params.springPreload;
    if (!(preloadN > 0.01)) return {};

    SpringForceResult r;
    r.fPreN = preloadN;
    r.fAtOpenSucN = physics::springForceAtLiftN(params, params.liftInch * util::kMetresPerInch);
    r.fAtOpenDisN = physics::springForceAtLiftN(params, params.dischargeLiftM());

    const std::optional<GasLoadedSeatArea> seat = gasLoadedSeatArea(params);
    // The spring forces remain filled in, while the zero area makes hasData false.
    if (!seat) {
        r.notComputedReason = kNoSeatOuterDiameterReason;
        return r;
    }
    r.aSeatM2 = seat->areaM2;
    r.aSourceLabel = seatAreaLabel(*seat, l10n::AppLanguage::En);
    r.dpSucBar = std::max(dpSucBar, 0.0);
    r.dpDisBar = std::max(dpDisBar, 0.0);
    r.fGasSucN = r.aSeatM2 * r.dpSucBar * util::kPaPerBar;
    r.fGasDisN = r.aSeatM2 * r.dpDisBar * util::kPaPerBar;
    // On 0.002 m², 0.1 bar pushes with 20 N; against a 16 N spring the ratio is 1.25, which
    // holdOpenRisk grades 1.
    r.sfHoldOpenSuc = r.fGasSucN / std::max(r.fAtOpenSucN, 0.01);
    r.sfHoldOpenDis = r.fGasDisN / std::max(r.fAtOpenDisN, 0.01);
    return r;
}

}  // namespace hlm::analysis
