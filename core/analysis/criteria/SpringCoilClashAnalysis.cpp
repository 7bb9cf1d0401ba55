/*
 * Compares the spring's height at full lift with its solid height and grades the ratio. Any
 * missing dimension returns an all-zero result before anything is computed.
 */
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"

#include "core/analysis/StageVerdicts.h"
#include "core/util/Units.h"

namespace hlm::analysis {

SpringCoilClashResult SpringCoilClashAnalysis::analyze(const model::CompressorParams& params) {
    if (!(params.springActiveCoils > 0.0 && params.springWireDiameterMm > 0.0 && params.springFreeHeightMm > 0.0 &&
          params.liftInch > 0.0))
        return {};

    const double solidMm = params.springActiveCoils * params.springWireDiameterMm;
    const double liftMm = params.liftInch * util::kMmPerInch;
    const double workingMm = params.springFreeHeightMm - liftMm;
    // Five coils of 2 mm are 10 mm solid; a 15 mm spring lifted 0.1 inch works at 12.46 mm, a
    // ratio of 1.246, above both limits.
    const double sf = solidMm > 0.0 ? workingMm / solidMm : 0.0;
    return {
        .hSolidMm = solidMm,
        .hFreeHeightMm = params.springFreeHeightMm,
        .hWorkingMm = workingMm,
        .liftMaxMm = liftMm,
        .clashMarginMm = workingMm - solidMm,
        .sfClash = sf,
        .clashRisk = sf <= kClashSF,
        .riskLevel = coilClashRisk(sf),
    };
}

}  // namespace hlm::analysis
