#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>

namespace hlm::analysis {

ValvePressureDropResult ValvePressureDropAnalysis::analyze(const model::CompressorParams& params,
                                                           const physics::EOSResult& eosSuc,
                                                           const physics::EOSResult& eosDis, double gasVelSucMpm,
                                                           double gasVelDisMpm, double cdSuc, double cdDis) {
    const auto dropPa = [](double velocityMpm, double rho, double cd) {
        const double v = velocityMpm / 60.0;
        const double c = std::max(cd, 0.01);
        return 0.5 * std::max(rho, 0.1) * v * v / (c * c);
    };
    const auto ratioPct = [](double dpPa, double pBar) { return pBar > 0.0 ? dpPa / (pBar * util::kPaPerBar) * 100.0 : 0.0; };

    const double sucPa = dropPa(gasVelSucMpm, eosSuc.rho, cdSuc);
    const double disPa = dropPa(gasVelDisMpm, eosDis.rho, cdDis);
    ValvePressureDropResult r{
        .dpValveSucBar = sucPa / util::kPaPerBar,
        .dpValveDisBar = disPa / util::kPaPerBar,
        .dpRatioSucPct = ratioPct(sucPa, params.pSucGauge),
        .dpRatioDisPct = ratioPct(disPa, params.pDisGauge),
    };
    r.api618PassSuc = withinLimit(r.dpRatioSucPct);
    r.api618PassDis = withinLimit(r.dpRatioDisPct);
    r.riskLevel = (r.api618PassSuc ? 0 : 1) + (r.api618PassDis ? 0 : 2);
    return r;
}

}  // namespace hlm::analysis
