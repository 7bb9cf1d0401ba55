#include "core/analysis/criteria/SpringForceAnalysis.h"

#include <algorithm>
#include <numbers>

#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

SpringForceResult SpringForceAnalysis::analyze(const model::CompressorParams& params) {
    const double preloadN = params.springPreload;
    if (!(preloadN > 0.01)) return {};

    const double rate = std::max(params.springK, 0.0);
    const double liftSucM = params.liftInch * util::kMetresPerInch;
    const double liftDisM = params.liftDisInch > 0.0 ? params.liftDisInch * util::kMetresPerInch : liftSucM;

    SpringForceResult r;
    r.fPreN = preloadN;
    r.fAtOpenSucN = preloadN + rate * liftSucM;
    r.fAtOpenDisN = preloadN + rate * liftDisM;

    const double od = params.seatOuterDiameter;
    const double id = params.seatInnerDiameterM;
    const double annulus = std::numbers::pi / 4.0 * (od * od - id * id);
    if (od > 0.001 && id > 0.001 && id < od && annulus > 1e-6) {
        r.aSeatM2 = annulus;
        r.aSourceLabel = util::sprintf("Annular seat  OD %.0f / ID %.0f mm", od * 1000.0, id * 1000.0);
    } else if (params.boreDiameter > 0.01) {
        r.aSeatM2 = std::numbers::pi / 4.0 * params.boreDiameter * params.boreDiameter;
        r.aSourceLabel = util::sprintf("Bore area  Ø%.0f mm  (enter seat OD+ID for accuracy)",
                                       params.boreDiameter * 1000.0);
    } else {
        return r;
    }

    const double stageDeltaPPa = std::max(params.pDisGauge - params.pSucGauge, 0.0) * util::kPaPerBar;
    r.fGasRatedN = r.aSeatM2 * stageDeltaPPa;
    r.crackDPBar = preloadN / r.aSeatM2 / util::kPaPerBar;
    r.sfOpen = r.fGasRatedN / preloadN;
    r.sfHoldOpenSuc = r.fGasRatedN / std::max(r.fAtOpenSucN, 0.01);
    r.sfHoldOpenDis = r.fGasRatedN / std::max(r.fAtOpenDisN, 0.01);
    return r;
}

}  // namespace hlm::analysis
