#pragma once
// Multi-stage machines for the chain's tests and benchmark. Inputs, not
// expected results.
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "support/Fixtures.h"

namespace hlm::test {

//! Pure carbon dioxide.
inline std::vector<model::GasFraction> carbonDioxide() {
    std::vector<model::GasFraction> mix(1);
    mix[0].componentID = "CO2";
    mix[0].molPercent = 100.0;
    return mix;
}

//! Five-stage CO2 compressor, 1.2 → 150 bar, 740 rpm, with multi-ring RD valves;
//! stage 2 shares the piston rod of stage 1 (tandem), and the last stage runs
//! supercritical. Later stages leave rpm and stroke at 0 so that the chain
//! supplies stage 1's.
inline std::vector<model::CompressorParams> fiveStageCO2() {
    struct Row {
        double pSucBar, pDisBar, boreM, valveOD, seatOuter, seatInner, liftInch, ringMassKg, springK, preloadN;
        std::int64_t valvesPerEnd, rings;
    };
    // Bores shrink with the suction volume; valves get smaller and stiffer.
    const Row rows[] = {
        {1.2, 4.0, 0.48, 0.16, 0.150, 0.050, 0.10, 0.020, 2500.0, 25.0, 4, 4},
        {4.0, 12.0, 0.27, 0.14, 0.130, 0.045, 0.09, 0.016, 3500.0, 30.0, 3, 4},
        {12.0, 35.0, 0.17, 0.12, 0.110, 0.040, 0.08, 0.012, 4500.0, 35.0, 2, 3},
        {35.0, 90.0, 0.11, 0.10, 0.092, 0.035, 0.06, 0.009, 6000.0, 40.0, 2, 3},
        {90.0, 150.0, 0.085, 0.08, 0.074, 0.030, 0.05, 0.006, 8000.0, 45.0, 2, 2},
    };
    std::vector<model::CompressorParams> stages;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        model::CompressorParams p = ringStage();
        p.compressorID = "CO2-5";
        p.stage = static_cast<std::int64_t>(i) + 1;
        p.totalStages = 5;
        p.rpm = i == 0 ? 740.0 : 0.0;
        p.stroke = i == 0 ? 0.18 : 0.0;
        p.driverKW = i == 0 ? 2500.0 : 0.0;
        p.connectingRodLengthMm = 630.0;
        p.boreDiameter = r.boreM;
        p.ceRodDiameter = 0.05;
        p.pSucGauge = r.pSucBar;
        p.pDisGauge = r.pDisBar;
        p.tSucC = 35.0;
        p.valveSubtype = model::ValveSubtype::MultiRadiusedRing;
        p.valveOD = r.valveOD;
        p.dischargeValveOD = r.valveOD;
        p.valveID = 0.5 * r.seatInner;
        p.seatOuterDiameter = r.seatOuter;
        p.seatInnerDiameterM = r.seatInner;
        p.seatChannelWidthM = 0.004;
        p.ringWallThicknessM = 0.005;
        p.nRings = r.rings;
        p.liftInch = r.liftInch;
        p.liftDisInch = 0.0;  // completed by the chain
        p.ringMass = r.ringMassKg;
        p.springK = r.springK;
        p.springPreload = r.preloadN;
        p.heSuctionValves = r.valvesPerEnd;
        p.heDischargeValves = r.valvesPerEnd;
        p.ceSuctionValves = r.valvesPerEnd;
        p.ceDischargeValves = r.valvesPerEnd;
        p.kReal = 1.28;
        p.intercoolerEfficiency = 0.85;
        stages.push_back(p);
    }
    stages[1].linkedStageIndex = 0;  // tandem with stage 1
    return stages;
}

}  // namespace hlm::test
