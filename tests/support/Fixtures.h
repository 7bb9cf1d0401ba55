#pragma once
// Canonical stages for tests and benchmarks: one realistic stage per valve
// family, a lean natural-gas mixture, and the gas states the analysis would
// hand to the valve engines. Values are typical of process and small
// industrial compressors; they are inputs, not expected results.
#include <cmath>
#include <string>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/EOSResult.h"
#include "core/physics/FlowResult.h"

namespace hlm::test {

//! A result holding the flow alone, without solved valve motion: what a card or page that judges
//! the flow reads, with no runs to say whether gas passes the valves.
inline analysis::AnalysisResult flowOnly(const physics::FlowResult& flow) {
    analysis::AnalysisResult result;
    result.flowResult = flow;
    return result;
}

//! Lean natural gas: 85 % CH4, 10 % C2H6, 5 % N2 (mole percent).
inline std::vector<model::GasFraction> naturalGasMixture() {
    std::vector<model::GasFraction> mix(3);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 85.0;
    mix[1].componentID = "C2H6";
    mix[1].molPercent = 10.0;
    mix[2].componentID = "N2";
    mix[2].molPercent = 5.0;
    return mix;
}

//! Double-acting process cylinder (bore 250 mm, stroke 140 mm, 990 rpm,
//! 20 → 50 bar), no valve data; two suction and three discharge valves at the
//! head end, three and two at the crank end, so that no count equals its pair.
inline model::CompressorParams processCylinder() {
    model::CompressorParams p;
    p.compressorID = "K-101";
    p.rpm = 990.0;
    p.stroke = 0.14;
    p.boreDiameter = 0.25;
    p.heRodDiameter = 0.0;
    p.ceRodDiameter = 0.05;
    p.connectingRodLengthMm = 490.0;
    p.heClearance = 0.15;
    p.ceClearance = 0.18;
    p.nCylinders = 1;
    p.pSucGauge = 20.0;
    p.pDisGauge = 50.0;
    p.tSucC = 30.0;
    p.heSuctionValves = 2;
    p.heDischargeValves = 3;
    p.ceSuctionValves = 3;
    p.ceDischargeValves = 2;
    p.kReal = 1.27;
    p.serviceHours = 8000.0;
    return p;
}

//! Three-ring flat-ring valve, 130 mm OD, PEEK rings on eight coil springs, with one
//! crank-end suction valve.
inline model::CompressorParams ringStage() {
    model::CompressorParams p = processCylinder();
    // The 20 N preload below needs about 0.36 bar across the rings: one crank-end suction
    // valve gives about 2 bar, three only 0.22 bar, under which the rings stay shut.
    p.ceSuctionValves = 1;
    p.valveType = model::ValveType::FlatRing;
    p.valveSubtype = model::ValveSubtype::Single;
    p.liftInch = 0.08;     // 2.03 mm
    p.liftDisInch = 0.07;  // 1.78 mm
    p.nRings = 3;
    p.valveOD = 0.13;
    p.dischargeValveOD = 0.14;
    p.valveID = 0.06;
    p.seatOuterDiameter = 0.125;
    p.seatChannelWidthM = 0.004;
    p.ringWallThicknessM = 0.006;
    p.seatInnerDiameterM = 0.05;
    p.springTheta = 0.3;
    p.ringMaterial = model::RingMaterial::Peek;
    p.ringThickness = 0.003;
    p.ringMass = 0.012;
    // The ring model's seat force is 2·S·h·Δp_line − 2·F0 (S the mean ring
    // perimeter, 0.275 m; h the lift): 20 N lifts the suction rings at 0.36 bar,
    // below the stage's 0.54 bar suction drop. 40 N needed 0.72 bar and kept
    // them shut while the flow counted their gas.
    p.springPreload = 20.0;
    p.springK = 4000.0;
    p.numberOfSprings = 8.0;
    p.springWireDiameterMm = 1.0;
    p.springMeanCoilDiameterMm = 7.0;
    p.springActiveCoils = 6.0;
    p.springFreeHeightMm = 14.0;
    return p;
}

//! Flat-plate valve, 160 mm OD (discharge 150 mm), one slotted PEEK plate; each seat is its valve's OD.
inline model::CompressorParams plateStage() {
    model::CompressorParams p = processCylinder();
    p.valveType = model::ValveType::Plate;
    p.valveSubtype = model::ValveSubtype::FlatPlate;
    p.liftInch = 0.1;  // 2.54 mm
    // 0.89 mm: the optimizer judges a suction design's impact over both ends, and from a
    // discharge lift of 0.05 in (1.27 mm) up every design of the suction sweep fails it.
    p.liftDisInch = 0.035;
    p.nRings = 1;
    p.valveOD = 0.16;
    p.dischargeValveOD = 0.15;
    p.valveID = 0.09;
    p.seatChannelWidthM = 0.005;
    p.seatInnerDiameterM = 0.04;
    p.plateInnerDiameterM = 0.03;
    p.springTheta = 0.25;
    p.ringMaterial = model::RingMaterial::Peek;
    p.ringThickness = 0.004;
    p.ringMass = 0.05;
    p.springPreload = 60.0;
    p.springK = 6000.0;
    p.numberOfSprings = 6.0;
    p.springWireDiameterMm = 1.2;
    p.springMeanCoilDiameterMm = 8.0;
    return p;
}

//! Channel (strip) valve, 120 mm OD, PEEK strips with their own springs.
inline model::CompressorParams channelStage() {
    model::CompressorParams p = processCylinder();
    p.valveType = model::ValveType::Channel;
    p.valveSubtype = model::ValveSubtype::StripStandard;
    p.liftInch = 0.09;     // 2.29 mm
    p.liftDisInch = 0.08;  // 2.03 mm
    p.nRings = 4;
    p.valveOD = 0.12;
    p.dischargeValveOD = 0.13;
    p.valveID = 0.07;
    p.seatChannelWidthM = 0.006;
    p.reedLengthM = 0.08;
    p.reedWidthM = 0.012;
    p.reedThicknessM = 0.002;
    p.reedYoungGPa = 4.1;
    p.nStrips = 4;
    p.ringMaterial = model::RingMaterial::Peek;
    p.ringThickness = 0.002;
    p.ringMass = 0.004;
    p.springPreload = 12.0;
    p.springK = 1500.0;
    p.numberOfSprings = 4.0;
    p.springWireDiameterMm = 0.8;
    p.springMeanCoilDiameterMm = 6.0;
    return p;
}

//! High-pressure cylinder for poppet valves (bore 160 mm, 60 → 140 bar, 750 rpm).
inline model::CompressorParams highPressureCylinder() {
    model::CompressorParams p = processCylinder();
    p.rpm = 750.0;
    p.stroke = 0.16;
    p.boreDiameter = 0.16;
    p.ceRodDiameter = 0.06;
    p.heClearance = 0.22;
    p.ceClearance = 0.26;
    p.pSucGauge = 60.0;
    p.pDisGauge = 140.0;
    p.tSucC = 35.0;
    p.kReal = 1.3;
    return p;
}

//! Conical poppet valve, 14 poppets of 22 mm seat in a 150 mm pocket.
inline model::CompressorParams poppetStage() {
    model::CompressorParams p = highPressureCylinder();
    p.valveType = model::ValveType::Poppet;
    p.valveSubtype = model::ValveSubtype::Conical;
    p.liftInch = 0.12;    // 3.05 mm
    p.liftDisInch = 0.1;  // 2.54 mm
    p.nPoppetsPerValve = 14;
    p.valveOD = 0.15;
    p.dischargeValveOD = 0.16;
    p.valveID = 0.022;
    p.ringMaterial = model::RingMaterial::PeekCF;
    p.ringThickness = 0.006;
    p.ringMass = 0.003;
    p.springPreload = 6.0;
    p.springK = 900.0;
    p.numberOfSprings = 1.0;
    p.springWireDiameterMm = 0.9;
    p.springMeanCoilDiameterMm = 7.0;
    return p;
}

//! Mushroom (disc) valve, 8 discs of 28 mm seat.
inline model::CompressorParams mushroomDiscStage() {
    model::CompressorParams p = highPressureCylinder();
    p.valveType = model::ValveType::MushroomDisc;
    p.valveSubtype = model::ValveSubtype::DiscStandard;
    p.liftInch = 0.1;      // 2.54 mm
    p.liftDisInch = 0.09;  // 2.29 mm
    p.nPoppetsPerValve = 8;
    p.valveOD = 0.14;
    p.dischargeValveOD = 0.15;
    p.valveID = 0.028;
    p.ringMaterial = model::RingMaterial::Peek;
    p.ringThickness = 0.005;
    p.ringMass = 0.005;
    p.springPreload = 8.0;
    p.springK = 1200.0;
    p.numberOfSprings = 1.0;
    p.springWireDiameterMm = 1.0;
    p.springMeanCoilDiameterMm = 7.5;
    return p;
}

//! Small single-acting air-end (bore 90 mm, stroke 60 mm, 1450 rpm, 1 → 8 bar)
//! with head-end valves only, as reed and feather valves are used: one suction
//! and two discharge valves.
inline model::CompressorParams smallCylinder() {
    model::CompressorParams p;
    p.compressorID = "SC-7";
    p.rpm = 1450.0;
    p.stroke = 0.06;
    p.boreDiameter = 0.09;
    p.connectingRodLengthMm = 200.0;
    p.heClearance = 0.05;
    p.ceClearance = 0.0;
    p.nCylinders = 2;
    p.pSucGauge = 1.0;
    p.pDisGauge = 8.0;
    p.tSucC = 20.0;
    p.heSuctionValves = 1;
    p.heDischargeValves = 2;
    p.kReal = 1.3;
    p.serviceHours = 4000.0;
    return p;
}

//! Cantilever reed valve, steel reeds 25 × 12 × 0.25 mm over a 40 mm port.
inline model::CompressorParams reedStage() {
    model::CompressorParams p = smallCylinder();
    p.valveType = model::ValveType::Reed;
    p.valveSubtype = model::ValveSubtype::Cantilever;
    p.liftInch = 0.06;     // 1.52 mm
    p.liftDisInch = 0.05;  // 1.27 mm
    p.nRings = 1;
    p.valveOD = 0.05;
    p.dischargeValveOD = 0.055;
    p.valveID = 0.04;
    p.reedLengthM = 0.025;
    p.reedWidthM = 0.012;
    p.reedThicknessM = 0.00025;
    p.reedYoungGPa = 200.0;
    p.nStrips = 2;
    p.ringMaterial = model::RingMaterial::Steel;
    p.ringThickness = 0.001;
    p.ringMass = 0.002;
    p.springPreload = 2.0;
    p.springK = 800.0;
    p.numberOfSprings = 1.0;
    p.springWireDiameterMm = 0.6;
    p.springMeanCoilDiameterMm = 5.0;
    return p;
}

//! Feather valve, steel strips 38 × 19.4 × 0.254 mm over a slotted seat plate.
inline model::CompressorParams featherStage() {
    model::CompressorParams p = smallCylinder();
    p.valveType = model::ValveType::Feather;
    p.valveSubtype = model::ValveSubtype::FeatherStandard;
    p.liftInch = 0.05;      // 1.27 mm
    p.liftDisInch = 0.045;  // 1.14 mm
    p.nRings = 1;
    p.valveOD = 0.06;
    p.dischargeValveOD = 0.065;
    p.valveID = 0.045;
    p.reedLengthM = 0.038;
    p.reedWidthM = 0.0194;
    p.reedThicknessM = 0.000254;
    p.reedYoungGPa = 200.0;
    p.nStrips = 3;
    p.ringMaterial = model::RingMaterial::Steel;
    p.ringThickness = 0.0008;
    p.ringMass = 0.0015;
    p.springPreload = 1.5;
    p.springK = 600.0;
    p.numberOfSprings = 1.0;
    p.springWireDiameterMm = 0.5;
    p.springMeanCoilDiameterMm = 4.0;
    return p;
}

struct NamedStage {
    std::string name;
    model::CompressorParams params;
};

//! One stage per valve family, for table tests.
inline std::vector<NamedStage> allFamilyStages() {
    return {
        {"ring", ringStage()},       {"plate", plateStage()},
        {"channel", channelStage()}, {"poppet", poppetStage()},
        {"mushroomDisc", mushroomDiscStage()}, {"reed", reedStage()},
        {"feather", featherStage()},
    };
}

//! Gas state at suction (tSucC, pSucGauge) with the stage's equation of state.
inline physics::EOSResult suctionState(const model::CompressorParams& p,
                                       const std::vector<model::GasFraction>& mixture = naturalGasMixture()) {
    return physics::EOSFactory::compute(p.eosModel, mixture, p.tSucK(), p.pSucGauge * 1e5);
}

//! Gas state at discharge, at the isentropic discharge temperature with the stage's kReal.
inline physics::EOSResult dischargeState(const model::CompressorParams& p,
                                         const std::vector<model::GasFraction>& mixture = naturalGasMixture()) {
    const double ratio = p.pSucGauge > 0.0 ? p.pDisGauge / p.pSucGauge : 1.0;
    const double k = p.kReal > 1.01 ? p.kReal : 1.01;
    const double tDisK = p.tSucK() * std::pow(ratio > 1.0 ? ratio : 1.0, (k - 1.0) / k);
    return physics::EOSFactory::compute(p.eosModel, mixture, tDisK, p.pDisGauge * 1e5);
}

//! Valve velocity, pressure drop and gas velocity that differ at every end and
//! side (suction head end 1, discharge head end 2, suction crank end 3,
//! discharge crank end 4.4 in each quantity's scale), so a swapped end shows.
inline physics::FlowResult distinctEndsFlow() {
    physics::FlowResult f;
    f.vlSucHE = 1.1;
    f.vlDisHE = 2.2;
    f.vlSucCE = 3.3;
    f.vlDisCE = 4.4;
    f.dPSucHE = 0.11;
    f.dPDisHE = 0.22;
    f.dPSucCE = 0.33;
    f.dPDisCE = 0.44;
    f.gasVelSucHE = 1100.0;
    f.gasVelDisHE = 2200.0;
    f.gasVelSucCE = 3300.0;
    f.gasVelDisCE = 4400.0;
    return f;
}

}  // namespace hlm::test
