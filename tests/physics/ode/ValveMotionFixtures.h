#pragma once
// Small stages for the valve-motion solver: a single-acting head end with
// two suction and two discharge valves, 750 rpm (T = 0.08 s), 5 → 12 bar.
// The flow result is written by hand (swept volume of a 0.2 m bore, 0.15 m
// stroke; line drops 0.3 / 0.4 bar) so the solver is tested on its own.
// A machine of its own rather than one of tests/support/Fixtures.h: the worked
// values and the frozen run values of the ode tests rest on its round numbers.
#include <numbers>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"

namespace hlm::fixtures {

//! Flat-ring valve with channel geometry (ring-channel force model).
inline model::CompressorParams ringValveStage() {
    model::CompressorParams p;
    p.rpm = 750.0;
    p.stroke = 0.15;
    p.boreDiameter = 0.2;
    p.connectingRodLengthMm = 350.0;
    p.heClearance = 0.15;
    p.pSucGauge = 5.0;
    p.pDisGauge = 12.0;
    p.kReal = 1.3;
    p.valveType = model::ValveType::FlatRing;
    p.nRings = 3;
    p.heSuctionValves = 2;
    p.heDischargeValves = 2;
    p.valveOD = 0.1;
    p.seatChannelWidthM = 0.004;
    p.ringWallThicknessM = 0.003;
    p.seatInnerDiameterM = 0.04;
    p.seatOuterDiameter = 0.095;
    p.ringMass = 0.015;
    p.springPreload = 5.0;
    p.springK = 2500.0;
    p.dampingRatio = 0.08;
    p.restitutionCoeff = 0.6;
    p.odeStepsPerRev = 720;
    return p;
}
inline constexpr double kRingValveLiftM = 0.1 * 0.0254;

//! Plate valve on the same machine (annulus force model).
inline model::CompressorParams plateValveStage() {
    model::CompressorParams p = ringValveStage();
    p.valveType = model::ValveType::Plate;
    p.valveSubtype = model::ValveSubtype::FlatPlate;
    p.nRings = 1;
    p.valveOD = 0.12;
    p.ringMass = 0.05;
    p.springPreload = 30.0;
    p.springK = 9000.0;
    return p;
}
inline constexpr double kPlateValveLiftM = 0.12 * 0.0254;

inline physics::FlowResult valveMotionFlow() {
    physics::FlowResult f;
    f.Vdh = std::numbers::pi / 4.0 * 0.2 * 0.2 * 0.15;
    f.dPSucHE = 0.3;
    f.dPDisHE = 0.4;
    f.capHE = 10.0;  // the head end draws gas: its drops are drops its gas makes
    return f;
}

}  // namespace hlm::fixtures
