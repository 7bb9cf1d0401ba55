#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>
#include <numbers>

namespace hlm::analysis {

CostagliolaResult CostagliolaAnalysis::analyze(const model::CompressorParams& params, double preloadN,
                                               double dpSucBar, double dpDisBar) {
    // The suction lift serves both ends.
    const double liftM = params.liftInch * util::kMetresPerInch;
    if (!(liftM > 0.0)) return {};
    const double rate = std::max(params.springK, 0.001);
    const double springN = std::max(preloadN, 0.0) + rate * liftM;

    const double od = params.seatOuterDiameter;
    const double id = params.seatInnerDiameterM;
    const double annulus = std::numbers::pi / 4.0 * (od * od - id * id);
    double areaM2 = 0.0;
    if (od > 0.001 && id > 0.001 && id < od && annulus > 1e-6) {
        areaM2 = annulus;
    } else {
        const double port = id > 0.001 ? id : 0.7 * params.valveOD;
        areaM2 = std::numbers::pi / 4.0 * port * port;
    }

    const double gasSucN = std::max(dpSucBar, kMinPressureDropBar) * util::kPaPerBar * areaM2;
    const double gasDisN = std::max(dpDisBar, kMinPressureDropBar) * util::kPaPerBar * areaM2;
    const auto ratio = [&](double gasN) { return springN > 0.0 ? gasN / springN : 99.0; };
    const auto risk = [](double s) -> std::int64_t {
        return s < kHighRiskRatio ? 2 : (s < kCautionRatio ? 1 : 0);
    };
    const double sSuc = ratio(gasSucN);
    const double sDis = ratio(gasDisN);
    return {
        .sSuc = sSuc,
        .sDis = sDis,
        .fSpringAtLiftN = springN,
        .fGasSucN = gasSucN,
        .fGasDisN = gasDisN,
        .aSeatM2 = areaM2,
        .riskLevelSuc = risk(sSuc),
        .riskLevelDis = risk(sDis),
        .riskLevel = std::max(risk(sSuc), risk(sDis)),
    };
}

}  // namespace hlm::analysis
