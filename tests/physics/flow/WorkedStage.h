#pragma once
// A stage simple enough to follow by hand: one head-end suction and one
// discharge flat-ring valve, a 100 mm seat with no ring geometry (so the 39 %
// estimate places the rings), and ideal-gas states with a = b = 0.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/ValveFlowEngine.h"
#include "support/QuietAnalysis.h"

namespace hlm::test {

//! Bore 200 mm, stroke 100 mm, 600 rpm, 10 → 30 bar at 300 K, 10 % clearance.
inline model::CompressorParams workedStage() {
    model::CompressorParams p;
    p.valveType = model::ValveType::FlatRing;
    p.valveSubtype = model::ValveSubtype::Single;
    p.rpm = 600.0;
    p.stroke = 0.1;
    p.boreDiameter = 0.2;
    p.heClearance = 0.1;
    p.nCylinders = 1;
    p.pSucGauge = 10.0;
    p.pDisGauge = 30.0;
    p.tSucC = 26.85;
    p.heSuctionValves = 1;
    p.heDischargeValves = 1;
    p.nRings = 1;
    p.valveOD = 0.1;
    p.valveID = 0.0;
    p.kReal = 1.4;  // the ideal gas's own exponent, as a stage completed from its gas states carries it
    return p;
}

//! Lift of both valves of the worked stage [m].
inline constexpr double kWorkedLiftM = 0.002;

//! Ideal-gas state (Z = 1, no cubic-equation parameters) with MW 20 and κ 1.4.
inline physics::EOSResult idealGasState(double rho) {
    physics::EOSResult s;
    s.Z = 1.0;
    s.rho = rho;
    s.MW = 20.0;
    s.kReal = 1.4;
    s.isValid = true;
    return s;
}

inline physics::EOSResult workedSuction() { return idealGasState(8.0); }
inline physics::EOSResult workedDischarge() { return idealGasState(16.0); }

//! The flow engine over `p` at the worked example's gas states and lift.
inline physics::FlowResult runWorked(const model::CompressorParams& p, double pulsationFactor = 1.0,
                                     const physics::FlowDiagnosticSink& sink = kQuiet) {
    return physics::ValveFlowEngine::compute(p, workedSuction(), workedDischarge(), kWorkedLiftM, kWorkedLiftM,
                                             pulsationFactor, sink);
}

}  // namespace hlm::test
