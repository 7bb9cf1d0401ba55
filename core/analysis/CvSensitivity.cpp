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
        double cv, loss, vel;
        bool inModelRange;
    };
    auto run = [&](double factor) {
        // The flow takes its seat size from seatOuterDiameter when one is entered, else from
        // valveOD (dischargeValveOD on the discharge side when given), and its ring diameters
        // from the per-ring lists when they are entered: all of them scale, so the band moves
        // whichever the stage gives. A poppet's flow area is its curtain over the seat diameter
        // valveID (with valveOD for a double-beat seat): it grows with the diameter, not its square.
        const bool poppet = model::isPoppetFamily(params.valveType);
        const double scale = poppet ? factor : std::sqrt(factor);
        model::CompressorParams scaled = params;
        scaled.valveOD = params.valveOD * scale;
        if (poppet) scaled.valveID = params.valveID * scale;
        if (params.seatOuterDiameter > 0.001) scaled.seatOuterDiameter = params.seatOuterDiameter * scale;
        if (params.dischargeValveOD > 0.001) scaled.dischargeValveOD = params.dischargeValveOD * scale;
        for (double& d : scaled.ringOuterDiametersM) d *= scale;
        for (double& d : scaled.ringInnerDiametersM) d *= scale;
        const double liftDisM =
            (scaled.liftDisInch > 0.0 ? scaled.liftDisInch : scaled.liftInch) * util::kMetresPerInch;
        const auto flow = physics::ValveFlowEngine::compute(scaled, eosSuc, eosDis, liftM, liftDisM, pulsationFactor, sink);
        return Run{factor * cvCurve, flow.totalValveLoss(), flow.gasVelSucHE,
                   lossModelHolds(flow, scaled, eosSuc, eosDis)};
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

bool CvSensitivity::bandVariesFlowArea(const model::CompressorParams& params) {
    if (!model::isPoppetFamily(params.valveType)) return true;
    return kLowFactor * params.valveID >= physics::kPoppetMinSeatDiameterM;
}

}  // namespace hlm::analysis
