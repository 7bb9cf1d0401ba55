/*
 * Scores one design again under shifted pressures, pulsation and flow area, on a private copy of
 * the shared inputs so that scenarios can run side by side, and grades the spread of the resulting
 * scores.
 */
#include "core/optimizer/RobustnessScenario.h"

#include "core/physics/EOSFactory.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

model::OptimizationCandidate evaluateScenario(const SharedEvaluationInputs& inputs, const DesignPoint& point,
                                              const RobustnessScenario& scenario) {
    // The binding goes by position, so these names must follow the field order of
    // RobustnessScenario.
    const auto [ps, pd, puls, area] = scenario;
    SharedEvaluationInputs offDesign = inputs;
    model::CompressorParams& p = offDesign.params;
    p.pSucGauge = ps * inputs.params.pSucGauge;
    p.pDisGauge = pd * inputs.params.pDisGauge;
    // The discharge temperature stays the nominal one: only the pressures move.
    if (ps != 1.0)
        offDesign.eosSuc = physics::EOSFactory::compute(p.eosModel, inputs.gasMixture, util::celsiusToKelvin(p.tSucC),
                                                        p.pSucGauge * util::kPaPerBar);
    if (pd != 1.0)
        offDesign.eosDis = physics::EOSFactory::compute(p.eosModel, inputs.gasMixture, inputs.dischargeTemperatureK,
                                                        p.pDisGauge * util::kPaPerBar);
    offDesign.pulsationFactor = inputs.pulsationFactor * puls;
    offDesign.flowAreaFactor = inputs.flowAreaFactor * area;
    return evaluateDesignPoint(point, offDesign);
}

std::int64_t scoreRobustnessRisk(double spread) {
    // Written so that NaN fails.
    if (spread < kRobustnessFlatBelow) return 0;
    // The limits belong to the worse grade: exactly 0.02 gives 1 and exactly 0.1 gives 2. NaN
    // fails both comparisons and ends at 2.
    if (spread < kRobustnessFragileFrom) return 1;
    return 2;
}

}  // namespace hlm::optimizer
