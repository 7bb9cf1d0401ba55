#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"

#include <algorithm>
#include <numbers>

#include "core/analysis/criteria/LiftHistory.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Units.h"

namespace hlm::analysis {

ClosedPeriodLeakResult ClosedPeriodLeakAnalysis::analyze(const model::CompressorParams& params,
                                                         const physics::EOSResult& eosDis,
                                                         const physics::ODEResult& odeDis) {
    using physics::ValveFlowEngine;
    const double gapM = ValveFlowEngine::seatGapM(params);
    const double dpBar = std::max(params.pDisGauge - params.pSucGauge, 0.0);
    const double mu = ValveFlowEngine::gasViscosity(params, util::celsiusToKelvin(params.tSucC), eosDis.MW);
    // The discharge valves of the end whose clearance the loss is counted against.
    const bool headEndValves = params.heSuctionValves + params.heDischargeValves >= 1;
    const auto valves = static_cast<double>(headEndValves ? params.heDischargeValves : params.ceDischargeValves);
    const double perimeterM =
        valves * ValveFlowEngine::sealingPerimeterM(params, ValveFlowEngine::seatDiameters(params).disM);

    ClosedPeriodLeakResult r{
        .hGapMm = gapM * 1000.0,
        .deltaPSealBar = dpBar,
        .muPas = mu,
        .cSeatM = perimeterM,
        .lLandM = physics::kSeatLandWidthM,
        .hpLaminar = true,  // no flow (Re = 0) is laminar
    };
    if (!(dpBar > 0.0)) return r;

    // The flow engine's leak of the same closed discharge valves, worked by the same function.
    const physics::SeatGapFlow flow = ValveFlowEngine::closedSeatLeak(params, perimeterM, std::max(eosDis.rho, 0.1), mu);
    r.qLeakHPm3s = flow.flowM3s;
    r.reynolds = flow.reynolds;
    r.hpLaminar = r.reynolds < physics::kLaminarGapReynolds;

    // The seat gap leaks while the element rests on its seat: its lift at or below 1 % of the rated lift,
    // read from its trace. Still lifted after its drive reversed, it is off its seat and the gap is not
    // there to leak through. A run without a trace counts the complement of its open fraction.
    const double open = odeDis.openFraction;
    r.closedFracDis = seatedShare(odeDis).value_or(open < 0.0 ? 1.0 : (open >= 1.0 ? 0.0 : 1.0 - open));
    r.tClosedS = r.closedFracDis * 60.0 / std::max(params.rpm, 1.0);
    r.vLeakPerRevM3 = r.qLeakHPm3s * r.tClosedS;

    const double clearance = headEndValves ? params.heClearance : params.ceClearance;
    const double diameterM = std::max(params.boreDiameter, 0.001);
    const double sweptM3 =
        std::max(1.0 - clearance, 0.01) * std::numbers::pi / 4.0 * diameterM * diameterM * params.stroke;
    r.deltaEtaVPct = r.vLeakPerRevM3 / std::max(sweptM3, 1e-6) * 100.0;
    return r;
}

}  // namespace hlm::analysis
