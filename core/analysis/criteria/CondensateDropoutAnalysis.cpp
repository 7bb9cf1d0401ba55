/*
 * Reduces the suction-side dew point and the discharge temperature to one superheat figure in °C,
 * then derives the risk flag, risk level, missing heating and liquid estimate from it, so these
 * grades share one basis.
 */
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>

namespace hlm::analysis {

CondensateDropoutResult CondensateDropoutAnalysis::analyze(const model::CompressorParams& params, double tDisK) {
    using R = CondensateDropoutResult;
    const double dewC = params.gasDewPointSucC;
    // Without a dew point the record keeps the "not given" value, so hasData stays false.
    if (dewC <= R::kNoDewPointC) return {.tDewPointC = dewC};

    const double disC = util::kelvinToCelsius(tDisK);
    const double superheat = disC - dewC;
    const double dewK = util::celsiusToKelvin(dewC);
    // A 40 °C dew point with 55 °C discharge gives 15 K: level 1, no dropout flag, 15 K still
    // needed.
    return {
        .tDewPointC = dewC,
        .tDisC = disC,
        .superheatMarginK = superheat,
        .ccDpDtBarK = params.pSucGauge * 4200.0 / (dewK * dewK),
        .liquidFracEstPct = superheat <= 0.0 ? 0.01 * -superheat : 0.0,
        .dropoutRisk = superheat < R::kCautionSuperheatK,
        .tSafetyNeededK = std::max(R::kSafeSuperheatK - superheat, 0.0),
        .riskLevel = superheat >= R::kSafeSuperheatK ? 0 : (superheat >= R::kCautionSuperheatK ? 1 : 2),
    };
}

}  // namespace hlm::analysis
