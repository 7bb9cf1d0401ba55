#include "core/analysis/CvSensitivity.h"

#include <cmath>

#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/util/Units.h"

namespace hlm::analysis {

CvSensitivityBand CvSensitivity::analyze(const model::CompressorParams& params, const physics::EOSResult& eosSuc,
                                         const physics::EOSResult& eosDis, double liftM, double pulsationFactor,
                                         const physics::FlowDiagnosticSink& sink) {
    // Lift relative to 0.2 inch; the normalised curve limits it to 0 … 1.
    const double relativeLift = liftM / model::kCvReferenceLiftM;
    const double cvCurve = model::normalizedCvCurve(params.valveSubtype, params.valveType, relativeLift);

    struct Run {
        double cv, loss, vel, area;
        bool inModelRange;
    };
    // The loss model's effective flow area itself is scaled, for every family alike: scaling the
    // valve's diameters would move a ring's curtain π·h·ΣD_mean only as far as its fixed inner
    // diameter lets it, and a plate's seat area as the square of the diameter.
    const double liftDisM = params.dischargeLiftM();
    auto run = [&](double factor) {
        const auto flow = physics::ValveFlowEngine::computeWithFlowAreaFactor(params, eosSuc, eosDis, liftM, liftDisM,
                                                                              pulsationFactor, factor, sink);
        return Run{factor * cvCurve, flow.totalValveLoss(), flow.gasVelSucHE, flow.lossFlowAreaSucM2,
                   lossModelHolds(flow, params, eosSuc, eosDis)};
    };
    const Run low = run(kLowFactor);
    const Run nominal = run(1.0);
    const Run high = run(kHighFactor);

    CvSensitivityBand band;
    band.liftInch = liftM / util::kMetresPerInch;
    band.cvLow = low.cv;
    band.cvNominal = nominal.cv;
    band.cvHigh = high.cv;
    band.lossLow = low.loss;
    band.lossNominal = nominal.loss;
    band.lossHigh = high.loss;
    band.velLow = low.vel;
    band.velNominal = nominal.vel;
    band.velHigh = high.vel;
    band.areaLow = low.area;
    band.areaNominal = nominal.area;
    band.areaHigh = high.area;
    band.uncertaintyPercent = nominal.loss > 0.0 ? (high.loss - low.loss) / nominal.loss * 100.0 : 0.0;
    band.lowInModelRange = low.inModelRange;
    band.highInModelRange = high.inModelRange;
    return band;
}

bool CvSensitivity::lossModelHolds(const physics::FlowResult& flow, const model::CompressorParams& params,
                                   const physics::EOSResult& eosSuc, const physics::EOSResult& eosDis) {
    if (!flow.delivers()) return false;
    // The band reruns the flow, not the valve motion: the loss model's own drops judge its choke, at
    // each cylinder end (an end without valves has no drop to choke on).
    const auto chokes = [&](double gasVelSucMpm, double gasVelDisMpm, double dropSucBar, double dropDisBar,
                            double machSuc, double machDis) {
        return gasVelSucMpm > 0.0 &&
               PortVelocCoeffAnalysis::analyze(params, eosSuc, eosDis, gasVelSucMpm, gasVelDisMpm,
                                               {.lossModelBar = dropSucBar}, {.lossModelBar = dropDisBar}, machSuc,
                                               machDis, flow.cSoundSucMs, flow.cSoundDisMs)
                   .choked;
    };
    return !chokes(flow.gasVelSucHE, flow.gasVelDisHE, flow.dPSucHE, flow.dPDisHE, flow.machSucHE, flow.machDisHE) &&
           !chokes(flow.gasVelSucCE, flow.gasVelDisCE, flow.dPSucCE, flow.dPDisCE, flow.machSucCE, flow.machDisCE) &&
           analysis::lossModelHolds(flow, params);
}

}  // namespace hlm::analysis
