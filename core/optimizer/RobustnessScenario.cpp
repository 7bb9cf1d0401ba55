#include "core/optimizer/RobustnessScenario.h"

#include "core/physics/EOSFactory.h"

namespace hlm::optimizer {

model::OptimizationCandidate evaluateScenario(const SharedEvaluationInputs& inputs, const DesignPoint& point,
                                              double ps, double pd, double puls) {
    SharedEvaluationInputs offDesign = inputs;
    model::CompressorParams& p = offDesign.params;
    p.pSucGauge = ps * inputs.params.pSucGauge;
    p.pDisGauge = pd * inputs.params.pDisGauge;
    // The discharge temperature stays the nominal one: only the pressures move.
    if (ps != 1.0)
        offDesign.eosSuc = physics::EOSFactory::compute(p.eosModel, inputs.gasMixture, p.tSucC + 273.15,
                                                        p.pSucGauge * 100000.0);
    if (pd != 1.0)
        offDesign.eosDis = physics::EOSFactory::compute(p.eosModel, inputs.gasMixture, inputs.dischargeTemperatureK,
                                                        p.pDisGauge * 100000.0);
    offDesign.pulsationFactor = inputs.pulsationFactor * puls;
    return evaluateDesignPoint(point, offDesign);
}

}  // namespace hlm::optimizer
