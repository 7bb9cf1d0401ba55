/*
 * Takes one stage's input record through the whole calculation and fills a StageResult from it.
 * Data runs one way: suction state, compression exponents, discharge temperature and its
 * correction, pulsation factor, valve flow, valve motion, flutter risk, health score, port check
 * and timing. Later steps read result fields that earlier ones wrote, so their order is fixed. The
 * record comes in by value and is replaced by its completed form once the cylinder exponent is
 * known; the solvers after that point read the completed copy.
 */
#include "core/analysis/StageAnalysis.h"

#include <utility>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/PipelineChecks.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using model::ValveType;

}  // namespace

DischargeTemperatureCorrection StageAnalysis::correctDischargeTemperature(
    const CompressorParams& p, std::span<const model::GasFraction> gasMixture, const physics::EOSResult& eosSuc,
    double tDisK, const physics::EOSResult& eosDisAtTDis) {
    const physics::CorrectedDischargeTemperature corrected =
        physics::WoschniHeatTransfer::correctDischargeTemperature(p, eosSuc, tDisK);
    // Zero passes means the correction did not run. The state the caller already computed at this
    // temperature is handed back, which spares another equation-of-state evaluation.
    if (corrected.passes == 0) return {.tDisCorrectedK = tDisK, .eosDis = eosDisAtTDis, .passes = 0};
    // Temperature and gas state must belong together, so the state is evaluated again at the
    // corrected temperature; the discharge pressure stays the same.
    return {.tDisCorrectedK = corrected.tDisK,
            .eosDis = physics::EOSFactory::compute(p.eosModel, gasMixture, corrected.tDisK, p.pDisGauge * util::kPaPerBar),
            .passes = corrected.passes};
}

StageResult StageAnalysis::analyze(CompressorParams p, std::int64_t stageNumber,
                                   std::span<const model::GasFraction> gasMixture,
                                   const physics::FlowDiagnosticSink& sink) {
    StageResult r;
    r.stageNumber = stageNumber;

    // Gas states, exponents and discharge temperature as the single-stage
    // analysis forms them; the solvers read kReal as the compression exponent.
    const double tSucK = p.tSucC + util::kKelvinAtZeroCelsius;
    r.eosSuc = physics::EOSFactory::compute(p.eosModel, gasMixture, tSucK, p.pSucGauge * util::kPaPerBar);
    // Two exponents follow from here. The isentropic one goes to the health score, while the
    // cylinder one, built on it, completes the record and sets the discharge temperature.
    const CompressionPath isentrope =
        AnalysisEngine::isentropicCompression(p, gasMixture, r.eosSuc, tSucK, p.pSucGauge, p.pDisGauge);
    const CompressionPath cylinder =
        AnalysisEngine::cylinderCompression(p, isentrope, tSucK, p.pSucGauge, p.pDisGauge);
    // The record completed as the single-stage analysis completes it, so that a stage
    // without a discharge lift, a spring or a damping runs as it does there.
    p = AnalysisEngine::completeInputs(p, cylinder.exponent);
    r.tDis = cylinder.dischargeTemperatureK;
    const physics::EOSResult eosDisAtTDis =
        physics::EOSFactory::compute(p.eosModel, gasMixture, r.tDis, p.pDisGauge * util::kPaPerBar);
    // By now p is the completed record, so the correction works on the same inputs as the solvers
    // below.
    DischargeTemperatureCorrection corrected =
        correctDischargeTemperature(p, gasMixture, r.eosSuc, r.tDis, eosDisAtTDis);
    r.tDisCorrected = corrected.tDisCorrectedK;
    r.eosDis = std::move(corrected.eosDis);

    // Pulsation: only the suction pulsation factor feeds the flow and motion.
    r.pulsationFactor = AnalysisEngine::stagePulsation(p, r.eosSuc).pulsationFactor;

    // The solvers take lifts in metres: a lift of 0.1 inch becomes 0.00254 m.
    const double liftSucM = p.liftInch * util::kMetresPerInch;
    const double liftDisM = p.dischargeLiftM();
    r.flowResult =
        physics::ValveFlowEngine::compute(p, r.eosSuc, r.eosDis, liftSucM, liftDisM, r.pulsationFactor, sink);

    // The single-stage analysis's valve-motion runs, both cylinder ends.
    AnalysisEngine::ValveMotionRuns runs = AnalysisEngine::valveMotionRuns(
        p, r.flowResult, liftSucM, liftDisM, r.pulsationFactor, physics::TraceRecording::Full);
    r.odeResult = std::move(runs.suction);
    r.odeResultDis = std::move(runs.discharge);
    r.ceOdeResult = std::move(runs.crankEndSuction);
    r.ceOdeResultDis = std::move(runs.crankEndDischarge);

    // The one rule of the single-stage analysis: the ring model's index for ring and
    // plate valves, on the ring as entered, and the element's own motion for the others.
    double fourDOFIndex = 0.0;
    // For the other valve types the index stays 0 and governingFlutterRisk relies on the motion
    // results passed with it.
    if (model::isRingPlateFamily(p.valveType)) {
        fourDOFIndex = physics::FourDOFRingModel::analyze(p.ringMaterial, p.valveType == ValveType::Plate, p.valveOD,
                                                          p.valveID, p.ringThickness, p.ringMass, p.springK, p.rpm)
                           .flutterRiskIndex;
    }
    r.governingFlutterRisk = governingFlutterRisk(p.valveType, fourDOFIndex, r.odeResult, r.odeResultDis);

    const HealthScoreComputation health =
        computeHealthScore(r.flowResult, p, r.odeResult, r.odeResultDis, r.ceOdeResult, r.ceOdeResultDis,
                           isentrope.exponent, r.eosSuc.Z, r.governingFlutterRisk);
    // The lift evaluation has to precede the port check, because valvePressureDrop takes cd as an
    // input.
    const CdODEResult cd = CdODEAnalysis::analyze(r.odeResult, r.odeResultDis, liftSucM, liftDisM,
                                                  r.flowResult.zetaSucHE, r.flowResult.zetaDisHE);
    const PortVelocCoeffResult port =
        AnalysisEngine::portCheck(p, r.eosSuc, r.eosDis, r.flowResult, valvePressureDrop(p, r.eosSuc, r.eosDis, r.flowResult, cd),
                                  r.odeResult, r.odeResultDis, r.ceOdeResult, r.ceOdeResultDis);
    r.valveFlowChoked = port.choked;
    r.headEndChoked = port.chokedHeadEnd;
    r.crankEndChoked = port.chokedCrankEnd;
    // The whole score is assigned first and the flags are set on it afterwards; the other way
    // round, this assignment would overwrite them.
    r.healthScore = health.health;
    r.healthScore.valveFlowChoked = r.valveFlowChoked;
    r.healthScore.deliversNoGas = !r.flowResult.delivers();
    // chainStageResult reads r as filled so far, so flow and motion must already be stored.
    // r.params is still empty here, which is why p is passed separately.
    r.healthScore.valvesDoNotOpen = !valveOpeningVerdict(chainStageResult(r), p).pass;
    r.healthScore.lossModelPastRange = !lossModelHolds(r.flowResult, p);
    r.healthScore.endDrawsNoGas = anEndDrawsNoGas(decideGasPassage(chainStageResult(r), p));
    r.impactLimitMs = health.impactLimitMs;
    r.valveTiming = ValveTimingAnalysis::analyze(p, r.odeResult, r.odeResultDis, r.ceOdeResult, r.ceOdeResultDis);
    // Moved last, since the calls above still read p.
    r.params = std::move(p);
    return r;
}

}  // namespace hlm::analysis
