#include "core/analysis/StageAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/EulerPulsationSolver.h"
#include "core/physics/FeatherValveSolver.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/physics/PulsationNetwork.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/ReedValveSolver.h"
#include "core/physics/ValveEndPressure.h"
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

#include <tbb/parallel_invoke.h>

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using model::DynamicsSolverKind;
using model::ValveType;
using std::numbers::pi;
// A ring/plate run that bounces this close to once per step has not settled;
// it is repeated at this share of the preload.
constexpr double kRetryPreloadFraction = 0.3;

// True when a + b ≥ 1 for two stored valve counts, without integer overflow.
bool countsAtLeastOne(std::int64_t a, std::int64_t b) {
    return static_cast<double>(a) + static_cast<double>(b) >= 1.0;
}

// One valve-motion run of one valve end with the solver of the valve type.
physics::ODEResult runValveEnd(const CompressorParams& p, const physics::FlowResult& flow, bool isDischarge,
                               double liftM, double pulsationFactor, double crankOffset,
                               const std::shared_ptr<const physics::CylinderPressureTable>& pressure) {
    switch (model::solverKind(p.valveType)) {
        case DynamicsSolverKind::Poppet:
            return physics::PoppetValveSolver::solve(p, flow, isDischarge, liftM, pulsationFactor, crankOffset,
                                                     true, pressure);
        case DynamicsSolverKind::Reed:
            return physics::ReedValveSolver::solve(p, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case DynamicsSolverKind::Feather:
            return physics::FeatherValveSolver::solve(p, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case DynamicsSolverKind::Rk4RingPlate: break;
    }
    physics::ODEResult run = physics::RK4ODESolver::solve(p, flow, isDischarge, liftM, p.springK, pulsationFactor,
                                                          crankOffset, true, pressure);
    // bounceCount ≥ odeStepsPerRev − 1, written so that no stored value can overflow.
    if (static_cast<std::int64_t>(run.bounceCount) + 1 >= p.odeStepsPerRev) {
        CompressorParams softer = p;
        softer.springPreload = kRetryPreloadFraction * p.springPreload;
        run = physics::RK4ODESolver::solve(softer, flow, isDischarge, liftM, softer.springK, pulsationFactor,
                                           crankOffset, true, pressure);
    }
    return run;
}

}  // namespace

DischargeTemperatureCorrection StageAnalysis::correctDischargeTemperature(
    const CompressorParams& p, std::span<const model::GasFraction> gasMixture, const physics::EOSResult& eosSuc,
    double tDisK, const physics::EOSResult& eosDisAtTDis) {
    const physics::CorrectedDischargeTemperature corrected =
        physics::WoschniHeatTransfer::correctDischargeTemperature(p, eosSuc, tDisK);
    if (corrected.passes == 0) return {.tDisCorrectedK = tDisK, .eosDis = eosDisAtTDis, .passes = 0};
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
    const CompressionPath isentrope =
        AnalysisEngine::isentropicCompression(p, gasMixture, r.eosSuc, tSucK, p.pSucGauge, p.pDisGauge);
    const CompressionPath cylinder =
        AnalysisEngine::cylinderCompression(p, isentrope, tSucK, p.pSucGauge, p.pDisGauge);
    p.kReal = cylinder.exponent;
    r.tDis = cylinder.dischargeTemperatureK;
    const physics::EOSResult eosDisAtTDis =
        physics::EOSFactory::compute(p.eosModel, gasMixture, r.tDis, p.pDisGauge * util::kPaPerBar);
    DischargeTemperatureCorrection corrected =
        correctDischargeTemperature(p, gasMixture, r.eosSuc, r.tDis, eosDisAtTDis);
    r.tDisCorrected = corrected.tDisCorrectedK;
    r.eosDis = std::move(corrected.eosDis);

    // Pulsation: only the suction pulsation factor feeds the flow and motion.
    const physics::PulsationNetwork network = physics::PulsationNetwork::makeDefault(
        p.pipeLengthM, p.pipeDiameterM, p.suctionBottleLength, p.dischargeBottleLength);
    r.pulsationFactor =
        physics::EulerPulsationSolver::analyze(network, p.pSucGauge, p.pDisGauge, isentrope.exponent, r.eosSuc.rho,
                                               p.rpm, p.stroke, p.crankRodRatio())
            .pulsationFactor;

    const double liftSucM = p.liftInch * util::kMetresPerInch;
    const double liftDisM = p.dischargeLiftM();
    r.flowResult =
        physics::ValveFlowEngine::compute(p, r.eosSuc, r.eosDis, liftSucM, liftDisM, r.pulsationFactor, sink);

    // The up to four valve ends are independent: they run in parallel, the two
    // of one end sharing its cylinder pressure table.
    const bool bothEnds = countsAtLeastOne(p.heSuctionValves, p.heDischargeValves) &&
                          countsAtLeastOne(p.ceSuctionValves, p.ceDischargeValves);
    CompressorParams crankEnd = p;
    crankEnd.heSuctionValves = 0;
    crankEnd.heDischargeValves = 0;
    const auto headTable = physics::sharedValveEndPressureTable(p, r.flowResult, 0.0);
    const auto crankTable = bothEnds ? physics::sharedValveEndPressureTable(crankEnd, r.flowResult, pi) : nullptr;
    tbb::parallel_invoke(
        [&] { r.odeResult = runValveEnd(p, r.flowResult, false, liftSucM, r.pulsationFactor, 0.0, headTable); },
        [&] { r.odeResultDis = runValveEnd(p, r.flowResult, true, liftDisM, r.pulsationFactor, 0.0, headTable); },
        [&] {
            if (bothEnds)
                r.ceOdeResult = runValveEnd(crankEnd, r.flowResult, false, liftSucM, r.pulsationFactor, pi, crankTable);
        },
        [&] {
            if (bothEnds)
                r.ceOdeResultDis =
                    runValveEnd(crankEnd, r.flowResult, true, liftDisM, r.pulsationFactor, pi, crankTable);
        });

    // The one rule of the single-stage analysis: the ring model's index for ring and
    // plate valves, on the ring as entered, and the element's own motion for the others.
    double fourDOFIndex = 0.0;
    if (model::isRingPlateFamily(p.valveType)) {
        fourDOFIndex = physics::FourDOFRingModel::analyze(p.ringMaterial, p.valveType == ValveType::Plate, p.valveOD,
                                                          p.valveID, p.ringThickness, p.ringMass, p.springK, p.rpm)
                           .flutterRiskIndex;
    }
    r.governingFlutterRisk = governingFlutterRisk(p.valveType, fourDOFIndex, r.odeResult, r.odeResultDis);

    const HealthScoreComputation health =
        computeHealthScore(r.flowResult, p, r.odeResult, r.odeResultDis, r.ceOdeResult, r.ceOdeResultDis,
                           isentrope.exponent, r.eosSuc.Z, r.governingFlutterRisk);
    r.healthScore = health.health;
    r.impactLimitMs = health.impactLimitMs;
    r.valveTiming = ValveTimingAnalysis::analyze(p, r.odeResult, r.odeResultDis, r.ceOdeResult, r.ceOdeResultDis);
    r.params = std::move(p);
    return r;
}

}  // namespace hlm::analysis
