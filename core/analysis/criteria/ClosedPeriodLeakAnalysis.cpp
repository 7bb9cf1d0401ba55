#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>
#include <numbers>

namespace hlm::analysis {

ClosedPeriodLeakResult ClosedPeriodLeakAnalysis::analyze(const model::CompressorParams& params,
                                                         const physics::EOSResult& eosDis,
                                                         const physics::ODEResult& odeDis) {
    const double gapM = params.valveSeatGapMm > 0.0001 ? params.valveSeatGapMm / 1000.0 : kDefaultGapM;
    const double diameterM = std::max(params.boreDiameter, 0.001);
    const double perimeterM = std::numbers::pi * diameterM;
    const double dpBar = std::max(params.pDisGauge - params.pSucGauge, 0.0);
    const double mu = params.gasViscosityMuPas > 1e-8 ? params.gasViscosityMuPas : kDefaultViscosityPas;

    ClosedPeriodLeakResult r{
        .hGapMm = gapM * 1000.0,
        .deltaPSealBar = dpBar,
        .muPas = mu,
        .cSeatM = perimeterM,
        .lLandM = kLandLengthM,
        .hpLaminar = true,  // no flow (Re = 0) is laminar
    };
    if (!(dpBar > 0.0)) return r;

    // Plane Poiseuille flow through a slit of height h and land L.
    const double dpPa = dpBar * util::kPaPerBar;
    const double meanVelocity = gapM * gapM * dpPa / (12.0 * mu * kLandLengthM);
    r.qLeakHPm3s = gapM * gapM * gapM * perimeterM * dpPa / (12.0 * mu * kLandLengthM);
    r.reynolds = 2.0 * gapM * meanVelocity * std::max(eosDis.rho, 0.1) / mu;
    r.hpLaminar = r.reynolds < kLaminarReynolds;

    const double open = odeDis.openFraction;
    r.closedFracDis = open < 0.0 ? 1.0 : (open >= 1.0 ? 0.0 : 1.0 - open);
    r.tClosedS = r.closedFracDis * 60.0 / std::max(params.rpm, 1.0);
    r.vLeakPerRevM3 = r.qLeakHPm3s * r.tClosedS;

    const bool headEndValves = params.heSuctionValves + params.heDischargeValves >= 1;
    const double clearance = headEndValves ? params.heClearance : params.ceClearance;
    const double sweptM3 =
        std::max(1.0 - clearance, 0.01) * std::numbers::pi / 4.0 * diameterM * diameterM * params.stroke;
    r.deltaEtaVPct = r.vLeakPerRevM3 / std::max(sweptM3, 1e-6) * 100.0;
    return r;
}

}  // namespace hlm::analysis
