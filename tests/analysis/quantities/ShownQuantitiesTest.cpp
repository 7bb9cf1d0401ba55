// The catalogue of shown quantities: stable keys, the one verdict of each
// judged quantity at the right end, and values outside their physical
// envelope coming back as "not computed" with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/Materials.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ValveBounceAnalysis.h"
#include "support/RiskBands.h"

namespace hlm::analysis {
namespace {

using P = QuantityPlace;

const std::vector<model::GasFraction> kNaturalGas{{.componentID = "CH4", .molPercent = 100.0}};
const std::vector<model::GasFraction> kCarbonDioxide{{.componentID = "CO2", .molPercent = 100.0}};

//! A double-acting stage with one valve at each position and a 2.5 mm lift.
model::CompressorParams doubleActing() {
    model::CompressorParams p;
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 1;
    p.liftInch = 2.5 / 25.4;
    return p;
}

//! The four valve-motion runs of a double-acting stage, each reaching `peakMm`.
void setRuns(AnalysisResult& r, double peakMm) {
    r.ceOdeResult = physics::ODEResult{};
    r.ceDisOdeResult = physics::ODEResult{};
    for (physics::ODEResult* run : {&r.odeResult, &r.dischargeOdeResult, &*r.ceOdeResult, &*r.ceDisOdeResult}) {
        run->peakLiftMm = peakMm;
        run->bounceCount = 2;
        run->maxImpactVelocity = 1.5;
    }
}

//! What the catalogue should give for one quantity: its value (to 1e-7, the
//! precision of the hand-worked figures), its verdict and its limit.
struct ExpectedReading {
    QuantityTag tag;
    double value;
    std::optional<Risk> risk;
    std::optional<double> limit;
};

void expectReadings(std::span<const ExpectedReading> cases, const AnalysisResult& r,
                    const model::CompressorParams& p) {
    for (const ExpectedReading& c : cases) {
        SCOPED_TRACE(quantityKey(c.tag));
        const ShownQuantity q = shownQuantity(c.tag, r, p);
        ASSERT_TRUE(q.value.has_value()) << q.reason;
        EXPECT_NEAR(*q.value, c.value, 1e-7);
        EXPECT_EQ(q.risk, c.risk);
        ASSERT_EQ(q.limit.has_value(), c.limit.has_value());
        if (c.limit) {
            EXPECT_NEAR(*q.limit, *c.limit, 1e-12);
        }
    }
}

TEST(QuantityKeys, AreUniqueAndNameThePlace) {
    std::set<std::string> keys;
    for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
        const auto id = static_cast<QuantityId>(i);
        EXPECT_EQ(quantityInfo(id).id, id);
        for (const QuantityPlace place : quantityPlaces(id))
            EXPECT_TRUE(keys.insert(quantityKey({id, place})).second) << quantityKey({id, place});
    }
    EXPECT_EQ(quantityKey({QuantityId::GasVelocityApi618, P::Suction}), "gasVelocityApi618.suction");
    EXPECT_EQ(quantityKey({QuantityId::ValvePressureDrop, P::CrankEndDischarge}), "valvePressureDrop.ceDis");
    EXPECT_EQ(quantityKey({QuantityId::HealthTotal, P::Stage}), "healthTotal");
}

TEST(ShownQuantity, ReadsEachEndAndJudgesItAgainstItsOwnLimit) {
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    r.flowResult.api618VelSuc = 2000.0;  // below the suction limit of 2078 m/min
    r.flowResult.api618VelDis = 2800.0;  // above the discharge limit of 2743 m/min
    r.flowResult.dPSucHE = 0.11;
    r.flowResult.dPSucCE = 0.12;
    r.flowResult.dPDisHE = 0.21;
    r.flowResult.dPDisCE = 0.22;
    r.rodLoad.maxCompression = -62607.0;
    const ExpectedReading cases[] = {
        {{QuantityId::GasVelocityApi618, P::Suction}, 2000.0, Risk::Pass, 2078.0},
        {{QuantityId::GasVelocityApi618, P::Discharge}, 2800.0, Risk::Fail, 2743.0},
        {{QuantityId::ValvePressureDrop, P::HeadEndSuction}, 0.11, std::nullopt, std::nullopt},
        {{QuantityId::ValvePressureDrop, P::CrankEndSuction}, 0.12, std::nullopt, std::nullopt},
        {{QuantityId::ValvePressureDrop, P::HeadEndDischarge}, 0.21, std::nullopt, std::nullopt},
        {{QuantityId::ValvePressureDrop, P::CrankEndDischarge}, 0.22, std::nullopt, std::nullopt},
        // Every place shows the compression as its size, never with the sign of fTotal.
        {{QuantityId::RodLoadMaxCompression, P::Stage}, 62607.0, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
}

TEST(FrequencyRatioVerdicts, BandsAtTheirEdgesAndANonNumberFails) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double ratio;
        std::int64_t plate;     // Kirchhoff plate frequency over the running frequency
        std::int64_t harmonic;  // a running-speed harmonic over the gas-loaded frequency
    };
    const Case cases[] = {
        {0.49, 2, 0}, {0.5, 2, 1}, {0.79, 2, 1}, {0.8, 2, 2}, {1.2, 2, 2}, {1.21, 2, 1}, {2.0, 2, 1},
        {2.01, 2, 0}, {2.99, 2, 0}, {3.0, 1, 0}, {4.99, 1, 0}, {5.0, 0, 0}, {kNaN, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(plateFrequencyRatioRisk(c.ratio), c.plate);
        EXPECT_EQ(harmonicRatioRisk(c.ratio), c.harmonic);
    }
}

TEST(EngineeringCheckVerdicts, BandsBelowAtAndAboveTheirLimits) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const test::RiskCase cases[] = {
        // A seat life: pass from the 8000 h service target, caution from half of it.
        {"seat life", serviceLifeRisk, 8000.0, 0},
        {"seat life", serviceLifeRisk, 7999.9, 1},
        {"seat life", serviceLifeRisk, 4000.0, 1},
        {"seat life", serviceLifeRisk, 3999.9, 2},
        {"seat life", serviceLifeRisk, kNaN, 2},
        // Spring Goodman factor: pass from the 1.20 target, caution down to the Goodman line 1.0.
        {"spring Goodman", springGoodmanRisk, 1.2, 0},
        {"spring Goodman", springGoodmanRisk, 1.19, 1},
        {"spring Goodman", springGoodmanRisk, 1.0, 1},
        {"spring Goodman", springGoodmanRisk, 0.99, 2},
        {"spring Goodman", springGoodmanRisk, kNaN, 2},
        // Seat erosion: pass up to 0.1 mm/kh, caution up to 0.5, both bounds in the better band.
        {"erosion", seatErosionRisk, 0.1, 0},
        {"erosion", seatErosionRisk, 0.1001, 1},
        {"erosion", seatErosionRisk, 0.5, 1},
        {"erosion", seatErosionRisk, 0.5001, 2},
        {"erosion", seatErosionRisk, kNaN, 2},
        // Bending life: pass from the 50 000 h design life, caution down to the service target.
        {"bending life", bendingFatigueLifeRisk, 50000.0, 0},
        {"bending life", bendingFatigueLifeRisk, 49999.0, 1},
        {"bending life", bendingFatigueLifeRisk, 8000.0, 1},
        {"bending life", bendingFatigueLifeRisk, 7999.0, 2},
        // Bending stress ratio: safe below 0.5, marginal below 1, each bound in the worse band.
        {"stress ratio", bendingStressRatioRisk, 0.4999, 0},
        {"stress ratio", bendingStressRatioRisk, 0.5, 1},
        {"stress ratio", bendingStressRatioRisk, 0.9999, 1},
        {"stress ratio", bendingStressRatioRisk, 1.0, 2},
        {"stress ratio", bendingStressRatioRisk, kNaN, 2},
        // Sound level at 1 m: pass below 70 dB, caution below 85 dB.
        {"sound level", soundLevelRisk, 69.99, 0},
        {"sound level", soundLevelRisk, 70.0, 1},
        {"sound level", soundLevelRisk, 84.99, 1},
        {"sound level", soundLevelRisk, 85.0, 2},
        // Coil clash: safe above 1.20, marginal above 1.05, each bound in the worse band.
        {"coil clash", coilClashRisk, 1.2001, 0},
        {"coil clash", coilClashRisk, 1.2, 1},
        {"coil clash", coilClashRisk, 1.0501, 1},
        {"coil clash", coilClashRisk, 1.05, 2},
        {"coil clash", coilClashRisk, kNaN, 2},
        // Element temperature: fail at no margin to the material's limit, caution within 30 K of it.
        {"temperature margin", elementTemperatureMarginRisk, 30.0, 0},
        {"temperature margin", elementTemperatureMarginRisk, 29.9, 1},
        {"temperature margin", elementTemperatureMarginRisk, 0.1, 1},
        {"temperature margin", elementTemperatureMarginRisk, 0.0, 2},
        {"temperature margin", elementTemperatureMarginRisk, kNaN, 2},
        // Thermal plus bending stress: pass from a safety factor of 1.5, caution from 1.0.
        {"thermal stress", thermalStressRisk, 1.5, 0},
        {"thermal stress", thermalStressRisk, 1.49, 1},
        {"thermal stress", thermalStressRisk, 1.0, 1},
        {"thermal stress", thermalStressRisk, 0.99, 2},
    };
    test::expectRiskBands(cases);
}

TEST(EngineeringCheckVerdicts, RingAndSpringBandsBelowAtAndAboveTheirLimits) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const test::RiskCase cases[] = {
        // Slenderness L/t: bending-critical above 20, 20 itself passes.
        {"slenderness", bendingSlendernessRisk, 20.0, 0},
        {"slenderness", bendingSlendernessRisk, 20.01, 2},
        {"slenderness", bendingSlendernessRisk, kNaN, 2},
        // Cycles to failure: endurance-safe from 10⁹.
        {"endurance", bendingEnduranceRisk, 1e9, 0},
        {"endurance", bendingEnduranceRisk, 999999999.0, 2},
        {"endurance", bendingEnduranceRisk, kNaN, 2},
        // Bending fatigue factor: the allowable reached from 1.0.
        {"fatigue SF", bendingFatigueSafetyRisk, 1.0, 0},
        {"fatigue SF", bendingFatigueSafetyRisk, 0.999, 2},
        {"fatigue SF", bendingFatigueSafetyRisk, kNaN, 2},
        // Spring index: 4 … 12 with both ends, a caution outside.
        {"spring index", springIndexRisk, 3.99, 1},
        {"spring index", springIndexRisk, 4.0, 0},
        {"spring index", springIndexRisk, 12.0, 0},
        {"spring index", springIndexRisk, 12.01, 1},
        {"spring index", springIndexRisk, kNaN, 2},
        // Goodman utilisation, the inverse of n_f: pass up to 1/1.2 = 0.8333, caution up to the Goodman line.
        {"Goodman utilisation", springGoodmanRatioRisk, 0.8333, 0},
        {"Goodman utilisation", springGoodmanRatioRisk, 0.834, 1},
        {"Goodman utilisation", springGoodmanRatioRisk, 1.0, 1},
        {"Goodman utilisation", springGoodmanRatioRisk, 1.0001, 2},
        {"Goodman utilisation", springGoodmanRatioRisk, kNaN, 2},
        // Surge margin: a caution below 15 %.
        {"surge margin", springSurgeMarginRisk, 14.99, 1},
        {"surge margin", springSurgeMarginRisk, 15.0, 0},
        {"surge margin", springSurgeMarginRisk, kNaN, 2},
        // Preload lost to creep: pass below 20 %, caution below 40 %.
        {"preload loss", creepPreloadLossRisk, 19.99, 0},
        {"preload loss", creepPreloadLossRisk, 20.0, 1},
        {"preload loss", creepPreloadLossRisk, 39.99, 1},
        {"preload loss", creepPreloadLossRisk, 40.0, 2},
        {"preload loss", creepPreloadLossRisk, kNaN, 2},
    };
    test::expectRiskBands(cases);

    // A value against its limit of 50: pass up to 40 (0.8 of it), caution up to 50.
    for (const auto& [value, limit, expected] : {std::tuple{40.0, 50.0, 0}, {40.01, 50.0, 1}, {50.0, 50.0, 1},
                                                 {50.01, 50.0, 2}, {kNaN, 50.0, 2}, {1.0, 0.0, 2}}) {
        SCOPED_TRACE(std::to_string(value) + " against " + std::to_string(limit));
        EXPECT_EQ(shareOfLimitRisk(value, limit), expected);
    }

    // Buckling: a spring that buckles fails, one within 20 % of its critical deflection is a caution.
    const SpringBucklingResult bends{.applicable = true, .pass = true, .marginPct = 19.9};
    EXPECT_EQ(springBucklingRisk(bends), 1);
    EXPECT_EQ(springBucklingRisk({.applicable = true, .pass = true, .marginPct = 20.0}), 0);
    EXPECT_EQ(springBucklingRisk({.applicable = true, .pass = false, .marginPct = -5.0}), 2);
    EXPECT_EQ(springBucklingRisk({.applicable = true, .absolutelyStable = true, .pass = true}), 0);
    EXPECT_EQ(springBucklingRisk({}), 0);  // no spring geometry: nothing to judge

    // Frenkel's M over its limit: well sized to 0.75, within to 1.0, slightly over to 1.25.
    using B = FrenkelMachBand;
    for (const auto& [ratio, band] : {std::pair{0.75, B::WellSized}, {0.7501, B::WithinLimit}, {1.0, B::WithinLimit},
                                      {1.0001, B::SlightlyOver}, {1.25, B::SlightlyOver}, {1.2501, B::OverLimit},
                                      {kNaN, B::OverLimit}}) {
        SCOPED_TRACE(ratio);
        EXPECT_EQ(frenkelMachBand(ratio), band);
    }
}

TEST(ImpactFigures, ThinPlateStressAndKineticEnergyWorkedByHand) {
    // PEEK: √(4.1e9 Pa · 1300 kg/m³) = 2.3087 MPa per m/s; a thin plate sees a quarter: at 2 m/s 1.1543 MPa.
    model::CompressorParams ring;
    ring.valveType = model::ValveType::FlatRing;
    ring.ringMaterial = model::RingMaterial::Peek;
    EXPECT_NEAR(thinPlateImpactStressMPa(ring, 2.0), 1.1543, 1e-4);
    // A reed's strip of 200 GPa and steel's 7850 kg/m³, whatever ring material it names: ¼·√(200e9 · 7850)
    // = 9.906 MPa per m/s, at 2 m/s 19.81 MPa.
    model::CompressorParams reed = ring;
    reed.valveType = model::ValveType::Reed;
    reed.reedYoungGPa = 200.0;
    EXPECT_NEAR(thinPlateImpactStressMPa(reed, 2.0), 19.81, 0.01);
    // ½ · 10 g · (2 m/s)² = 0.02 J.
    EXPECT_DOUBLE_EQ(impactKineticEnergyJ(0.01, 2.0), 0.02);
}

TEST(ShownQuantity, EngineeringChecksWorkedByHand) {
    model::CompressorParams p = doubleActing();
    p.rpm = 600.0;  // 10 Hz
    p.ringMaterial = model::RingMaterial::Peek;  // allowable impact contact pressure 250 MPa
    AnalysisResult r;
    setRuns(r, 2.5);  // lives and wear are figures of valves that leave their seats
    r.impactAnalysis.fImpactSucN = 412.5;
    r.impactAnalysis.hertzPeakSucMPa = 250.0;
    r.impactAnalysis.hertzPeakDisMPa = 250.1;
    r.impactAnalysis.fieldLifeSucHours = 25000.0;
    r.impactAnalysis.fieldLifeDisHours = 5000.0;
    r.seatWear.wearRateSucMmPerKh = 0.05;
    r.seatWear.wearRateDisMmPerKh = 0.6;
    r.seatWear.maintIntervalSucHours = 2000.0;
    r.ringBendingStress = {.sigmaBendMPa = 10.0, .sigmaAllowMPa = 20.0, .stressRatio = 0.5};
    r.ringBendingFatigue.lifetimeHours = 60000.0;
    r.valveNoise.lwSucdB = 80.0;
    r.valveNoise.lp1mCombineddB = 72.0;
    r.springCoilClash.hSolidMm = 6.0;
    r.springCoilClash.sfClash = 1.995;
    // PEEK's 240 °C limit less 220 °C: a 20 K margin, within the 30 K caution band.
    r.dischargeTempMargin = DischargeTempMarginAnalysis::analyze(model::RingMaterial::Peek, 493.15, 483.15);
    r.thermalStress.sigmaThermalMPa = 12.0;
    r.thermalStress.sfCombined = 0.8;
    r.gasLoading.fNatGasHz = 10.0 / 0.6;
    // Gas-loaded 16.667 Hz: Ω = 0.6, min(0.6/1.2, 0.2/0.8) = 25 % from the resonance band.
    ValveGasLoadingResult gas;
    gas.fNatGasHz = 10.0 / 0.6;
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    const ExpectedReading cases[] = {
        {{QuantityId::HertzImpactForce, P::Suction}, 412.5, std::nullopt, std::nullopt},
        {{QuantityId::HertzPeakPressure, P::Suction}, 250.0, Risk::Pass, 250.0},
        {{QuantityId::HertzPeakPressure, P::Discharge}, 250.1, Risk::Fail, 250.0},
        {{QuantityId::SeatFieldLife, P::Suction}, 25000.0, Risk::Pass, 4000.0},
        {{QuantityId::SeatFieldLife, P::Discharge}, 5000.0, Risk::Caution, 4000.0},
        {{QuantityId::SeatErosionRate, P::Suction}, 0.05, Risk::Pass, 0.5},
        {{QuantityId::SeatErosionRate, P::Discharge}, 0.6, Risk::Fail, 0.5},
        {{QuantityId::SeatMaintenanceInterval, P::Suction}, 2000.0, Risk::Fail, 4000.0},
        {{QuantityId::BendingStressRatio, P::Stage}, 0.5, Risk::Caution, 1.0},
        {{QuantityId::BendingFatigueLife, P::Stage}, 60000.0, Risk::Pass, 8000.0},
        {{QuantityId::SoundPressureLevel, P::Stage}, 72.0, Risk::Caution, 85.0},
        {{QuantityId::CoilClashFactor, P::Stage}, 1.995, Risk::Pass, 1.05},
        {{QuantityId::ResonanceBandMargin, P::Stage}, 25.0, Risk::Pass, 0.0},
        {{QuantityId::ElementTemperatureMargin, P::Stage}, 20.0, Risk::Caution, 0.0},
        {{QuantityId::ThermalStressFactor, P::Stage}, 0.8, Risk::Fail, 1.0},
        {{QuantityId::GasLoadedNaturalFrequency, P::Stage}, 10.0 / 0.6, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    // An end without impacts shows no contact, life or wear; a reed is not bent between seat lands.
    EXPECT_EQ(shownQuantity({QuantityId::HertzImpactForce, P::Discharge}, r, p).notComputed, NotComputed::Absent);
    EXPECT_EQ(shownQuantity({QuantityId::SeatMaintenanceInterval, P::Discharge}, r, p).notComputed, NotComputed::Absent);
    p.valveType = model::ValveType::Reed;
    EXPECT_EQ(shownQuantity(QuantityId::BendingStressRatio, r, p).notComputed, NotComputed::DoesNotApply);
    // A 1× ratio inside the resonance band has no margin and fails; 9 % outside it is a caution.
    p.valveType = model::ValveType::FlatRing;
    gas.fNatGasHz = 10.0;
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    EXPECT_EQ(shownQuantity(QuantityId::ResonanceBandMargin, r, p).risk, Risk::Fail);
    gas.fNatGasHz = 10.0 / (1.2 * 1.09);  // Ω = 1.308, 9 % above the band
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    const ShownQuantity near = shownQuantity(QuantityId::ResonanceBandMargin, r, p);
    ASSERT_TRUE(near.value.has_value());
    EXPECT_NEAR(*near.value, 9.0, 1e-9);
    EXPECT_EQ(near.risk, Risk::Caution);
}

TEST(ShownQuantity, FrequencyRatioChecksWorkedByHand) {
    model::CompressorParams p = doubleActing();
    p.rpm = 600.0;  // 10 Hz
    AnalysisResult r;
    setRuns(r, 2.5);  // the gas spring is the clearance gas's where the valve opens
    // Gas-loaded 25 Hz: Ω = 10/25 = 0.4 is clear, but 2× = 0.8 sits on the resonance band's edge.
    ValveGasLoadingResult gas;
    gas.fNatGasHz = 25.0;
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    // Plate at 40 Hz: 40/10 = 4, between the high-risk ratio 3 and the caution ratio 5.
    r.ringPlateFreq = {.fNaturalHz = 40.0, .fExcHz = 10.0, .ratio = 4.0};
    const ExpectedReading cases[] = {
        {{QuantityId::FlutterFrequencyRatio, P::Stage}, 0.4, Risk::Fail, std::nullopt},
        {{QuantityId::PlateFrequencyRatio, P::Stage}, 4.0, Risk::Caution, 3.0},
    };
    expectReadings(cases, r, p);
    // 31 Hz: 0.3226 / 0.6452 / 0.9677, the 3× harmonic alone in the band.
    gas.fNatGasHz = 31.0;
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    EXPECT_EQ(shownQuantity(QuantityId::FlutterFrequencyRatio, r, p).risk, Risk::Fail);
    // 100 Hz: 0.1 / 0.2 / 0.3, all clear.
    gas.fNatGasHz = 100.0;
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(p, gas);
    EXPECT_EQ(shownQuantity(QuantityId::FlutterFrequencyRatio, r, p).risk, Risk::Pass);

    // Without a natural frequency neither ratio is a number; a reed is no clamped plate.
    r.ringPlateFreq = {};
    r.flutterFreqRatio = {};
    EXPECT_EQ(shownQuantity(QuantityId::PlateFrequencyRatio, r, p).notComputed, NotComputed::Absent);
    EXPECT_EQ(shownQuantity(QuantityId::FlutterFrequencyRatio, r, p).notComputed, NotComputed::Absent);
    p.valveType = model::ValveType::Reed;
    EXPECT_EQ(shownQuantity(QuantityId::PlateFrequencyRatio, r, p).notComputed, NotComputed::DoesNotApply);
}

TEST(ShownQuantity, SizingAndStrengthFiguresWorkedByHand) {
    model::CompressorParams p = doubleActing();
    p.pSucGauge = 10.0;       // 1.0 MPa: Plastinin's 0.20 band
    p.ringThickness = 0.002;  // 2.0 mm
    AnalysisResult r;
    r.flowResult.vlSucHE = 2.0;
    r.flowResult.vlDisHE = 3.0;
    r.flowResult.veHE = 0.90;
    r.flowResult.powerHE = 100.0;
    r.flowResult.plastininF = 0.21;
    r.flowResult.frenkelPhiSuc = 0.08;
    r.flowResult.frenkelPhiDis = 1.2;
    r.flowResult.structTminSucMm = 2.5;
    r.flowResult.structTminDisMm = 2.0;
    r.flowResult.frenkelMSuc = 0.15;
    r.flowResult.frenkelMDis = 0.25;
    r.flowResult.frenkelMLimit = 0.20;
    r.flowResult.frenkelKcorr = 0.9;
    const ExpectedReading cases[] = {
        // Frenkel's M against 0.20 × 0.9 = 0.18.
        {{QuantityId::FrenkelMach, P::Suction}, 0.15, Risk::Pass, 0.18},
        {{QuantityId::FrenkelMach, P::Discharge}, 0.25, Risk::Fail, 0.18},
        // 2·2·(1 − 0.05·2.09)·156.2 / (5·100) = 1.1190168; 3·3·… = 2.5177878
        {{QuantityId::PseudoQ, P::HeadEndSuction}, 1.1190168, std::nullopt, std::nullopt},
        {{QuantityId::PseudoQ, P::HeadEndDischarge}, 2.5177878, std::nullopt, std::nullopt},
        {{QuantityId::PlastininF, P::Stage}, 0.21, Risk::Fail, 0.20},
        {{QuantityId::FrenkelPhi, P::Suction}, 0.08, Risk::Fail, 0.10},
        // More flow area than seat area cannot be: it fails, whatever the lower bound.
        {{QuantityId::FrenkelPhi, P::Discharge}, 1.2, Risk::Fail, 0.10},
        {{QuantityId::StructuralMinThickness, P::Suction}, 2.5, Risk::Fail, 2.0},
        {{QuantityId::StructuralMinThickness, P::Discharge}, 2.0, Risk::Pass, 2.0},
    };
    expectReadings(cases, r, p);
    // A reed bends as a cantilever; a valve without F has no Plastinin criterion.
    p.valveType = model::ValveType::Reed;
    EXPECT_EQ(shownQuantity({QuantityId::StructuralBendingStress, P::Suction}, r, p).notComputed,
              NotComputed::DoesNotApply);
    r.flowResult.plastininF = 0.0;
    EXPECT_EQ(shownQuantity(QuantityId::PlastininF, r, p).notComputed, NotComputed::DoesNotApply);
    // A strip's flow gives no M and no limit (0 and 0): it has no seat channel to work M from, which the
    // figure says, never a pass of 0 against 0 nor missing geometry.
    r.flowResult.frenkelMSuc = 0.0;
    r.flowResult.frenkelMDis = 0.0;
    r.flowResult.frenkelMLimit = 0.0;
    r.flowResult.frenkelKcorr = 1.0;
    for (const P end : {P::Suction, P::Discharge}) {
        const ShownQuantity m = shownQuantity({QuantityId::FrenkelMach, end}, r, p);
        EXPECT_EQ(m.notComputed, NotComputed::DoesNotApply);
        EXPECT_EQ(m.reason, kStripHasNoSeatChannelReason);
        EXPECT_FALSE(m.risk.has_value());
    }
    EXPECT_FALSE(frenkelMachVerdict(r.flowResult, p.valveType).suctionPass);
}

TEST(ShownQuantity, AChainStageIsJudgedLikeAStageOfItsOwn) {
    StageResult stage;
    stage.params = doubleActing();
    stage.odeResult.bounceCount = 3;
    stage.odeResultDis.bounceCount = 7;  // the discharge valve bounces more
    stage.odeResult.peakLiftMm = stage.odeResultDis.peakLiftMm = 2.5;  // both valves open
    stage.flowResult.powerHE = 40.0;
    stage.flowResult.powerCE = 35.0;
    const AnalysisResult r = chainStageResult(stage);
    EXPECT_EQ(shownQuantity(QuantityId::BounceCount, r, stage.params).value, 7.0);
    EXPECT_EQ(shownQuantity(QuantityId::ShaftPower, r, stage.params).value, 75.0);
    // One flutter rule: a ring by the ring model's index the chain kept, a poppet by its worse run.
    stage.governingFlutterRisk = 0.35;
    stage.odeResult.flutterRisk = 0.2;
    stage.odeResultDis.flutterRisk = 0.5;
    EXPECT_NEAR(*shownQuantity(QuantityId::FlutterRisk, chainStageResult(stage), stage.params).value, 35.0, 1e-12);
    stage.params.valveType = model::ValveType::Poppet;
    EXPECT_NEAR(*shownQuantity(QuantityId::FlutterRisk, chainStageResult(stage), stage.params).value, 50.0, 1e-12);
}

TEST(ShownQuantity, AChainStageCountsItsCrankEndAndShowsOnlyWhatTheChainComputed) {
    StageResult stage;
    stage.params = doubleActing();
    stage.flowResult.capHE = 12.0;  // a stage that delivers, and so has figures of its compression
    for (physics::ODEResult* run : {&stage.odeResult, &stage.odeResultDis}) run->peakLiftMm = 2.5;
    stage.ceOdeResult = stage.ceOdeResultDis = stage.odeResult;
    stage.ceOdeResultDis->bounceCount = 9;  // the crank-end discharge valve bounces most
    stage.ceOdeResult->maxSeatImpactVelocity = 3.0;
    stage.impactLimitMs = 2.5;
    stage.valveTiming.ceDis = {.openAngleDeg = 95.0, .closeAngleDeg = 3.0, .idealOpenDeg = 90.0, .idealCloseDeg = 0.0,
                               .openLagDeg = 5.0, .closeLagDeg = 3.0};
    const auto at = [&](QuantityId id, P place = P::Stage) { return chainStageQuantity({id, place}, stage); };
    EXPECT_EQ(at(QuantityId::BounceCount).value, 9.0);
    EXPECT_EQ(at(QuantityId::RunBounceCount, P::CrankEndDischarge).value, 9.0);
    const ShownQuantity impact = at(QuantityId::ImpactVelocity);
    EXPECT_EQ(impact.value, 3.0);
    EXPECT_EQ(impact.limit, 2.5);
    EXPECT_EQ(impact.risk, Risk::Fail);
    EXPECT_EQ(at(QuantityId::ValveCloseAngle, P::CrankEndDischarge).value, 3.0);
    const ShownQuantity openLag = at(QuantityId::ValveOpenLag, P::CrankEndDischarge);
    EXPECT_EQ(openLag.value, 5.0);
    EXPECT_EQ(openLag.risk, Risk::Caution);  // 5° is the first lag that is not good
    // The reduced analysis computes no criteria: their zeros are no figures of the stage.
    for (const QuantityTag tag : {QuantityTag{QuantityId::SpoutingVelocity, P::Suction}, QuantityTag{QuantityId::CvUncertainty},
                                  QuantityTag{QuantityId::RodLoadMaxTension}}) {
        EXPECT_FALSE(chainStageQuantity(tag, stage).value) << quantityKey(tag);
        EXPECT_EQ(chainStageQuantity(tag, stage).notComputed, NotComputed::Absent);
    }
    stage.notComputedReasons = {"inputs refused"};
    EXPECT_EQ(at(QuantityId::ShaftPower).notComputed, NotComputed::Absent);
}

TEST(ShownQuantity, AChainStageThatDeliversNoGasHasNoScore) {
    // The chain's stage 5 of the demo as a single poppet of 20 mm: its valves pass nothing, yet its
    // sub-scores summed to 79 points beside the stage's own analysis saying it has no score.
    StageResult stage;
    stage.params = doubleActing();
    for (physics::ODEResult* run : {&stage.odeResult, &stage.odeResultDis}) run->peakLiftMm = 1.5;  // the valves move
    stage.healthScore = {.velScore = 20.0, .lossScore = 20.0, .bounceScore = 19.0, .flutterScore = 20.0,
                         .impactScore = 0.0, .sealingScore = 0.0, .estimatedLifeHours = 176.0};
    for (const QuantityId id : {QuantityId::HealthTotal, QuantityId::EstimatedLife}) {
        const ShownQuantity q = chainStageQuantity({id}, stage);
        EXPECT_FALSE(q.value.has_value()) << quantityKey({id});
        EXPECT_EQ(q.reason, AnalysisEngine::kNoDeliveryReason);
    }
    // Nor a figure of the compression it does not do; what it took in still stands.
    stage.tDisCorrected = 404.25;
    stage.flowResult.powerHE = 0.0;
    stage.flowResult.api618VelSuc = 4448.0;
    for (const QuantityTag tag : {QuantityTag{QuantityId::DischargeTemperature}, QuantityTag{QuantityId::Capacity},
                                  QuantityTag{QuantityId::ShaftPower}, QuantityTag{QuantityId::StagePower},
                                  QuantityTag{QuantityId::GasVelocityApi618, P::Suction}}) {
        const ShownQuantity q = chainStageQuantity(tag, stage);
        EXPECT_FALSE(q.value.has_value()) << quantityKey(tag);
        EXPECT_EQ(q.reason, kStageNoDeliveryReason) << quantityKey(tag);
    }
    for (const QuantityId id : {QuantityId::SuctionPressure, QuantityId::SuctionTemperature, QuantityId::PressureRatio})
        EXPECT_TRUE(chainStageQuantity({id}, stage).value.has_value()) << quantityKey({id});

    stage.flowResult.capHE = 11.6;
    stage.flowResult.capCE = 11.4;
    EXPECT_EQ(chainStageQuantity({QuantityId::HealthTotal}, stage).value, 79.0);
    EXPECT_EQ(chainStageQuantity({QuantityId::EstimatedLife}, stage).value, 176.0);
    EXPECT_NEAR(*chainStageQuantity({QuantityId::DischargeTemperature}, stage).value, 131.1, 1e-9);  // 404.25 K
}

TEST(ShownQuantity, ATrainWithAStageThatDeliversNoGasHasNoCapacityAndNoTotalsButItsPressureRatio) {
    // Two stages of 23.27 and 23.21 Nm³/min with 80 + 97.8 kW: the train's 23.27 and 177.8 kW
    // while both deliver; neither once the second passes nothing, not 80 kW with a zero stage,
    // and the reason names that stage.
    MultiStageResult chain;
    chain.stages.resize(2);
    for (StageResult& stage : chain.stages) stage.params = doubleActing();
    chain.stages[0].stageNumber = 1;
    chain.stages[1].stageNumber = 2;
    chain.stages[0].flowResult.capHE = 23.27;
    chain.stages[0].flowResult.powerHE = 80.0;
    chain.stages[1].flowResult.capHE = 23.21;
    chain.stages[1].flowResult.powerHE = 97.8;
    EXPECT_NEAR(*shownChainQuantity(QuantityId::TrainCapacity, chain).value, 23.27, 1e-9);
    EXPECT_NEAR(*shownChainQuantity(QuantityId::TrainShaftPower, chain).value, 177.8, 1e-9);

    chain.stages[1].flowResult.capHE = 0.0;
    chain.stages[1].flowResult.powerHE = 0.0;
    for (const QuantityId id : {QuantityId::TrainCapacity, QuantityId::TrainShaftPower, QuantityId::TrainValveLoss,
                                QuantityId::TrainTotalPower}) {
        const ShownQuantity q = shownChainQuantity(id, chain);
        EXPECT_FALSE(q.value.has_value()) << quantityKey({id});
        EXPECT_EQ(q.reason, "stage 2: " + std::string(kStageNoDeliveryReason)) << quantityKey({id});
    }
    // The pressure ratio is the pressures' (110 / 1.2 bar), whatever gas the stages pass.
    chain.overallCompressionRatio = 110.0 / 1.2;
    EXPECT_NEAR(*shownChainQuantity(QuantityId::TrainPressureRatio, chain).value, 91.67, 0.005);
}

TEST(ShownQuantity, ValuesOutsideTheirEnvelopeAreNotComputedWithTheReason) {
    const model::CompressorParams p = doubleActing();
    struct Case {
        const char* name;
        QuantityTag tag;
        void (*set)(AnalysisResult&);
        bool inside;
    } const cases[] = {
        {"Y = 1.382", {QuantityId::ExpansionFactorY, P::Stage}, [](AnalysisResult& r) { r.portVelocCoeff.expansionFactorY = 1.382; }, false},
        {"Y = 1 exactly", {QuantityId::ExpansionFactorY, P::Stage}, [](AnalysisResult& r) { r.portVelocCoeff.expansionFactorY = 1.0; }, true},
        {"Y = 0", {QuantityId::ExpansionFactorY, P::Stage}, [](AnalysisResult& r) { r.portVelocCoeff.expansionFactorY = 0.0; }, false},
        {"efficiency 100.5 %", {QuantityId::IndicatedEfficiency, P::Stage}, [](AnalysisResult& r) { r.indicatorDiagrams.indicatedEfficiency = 1.005; }, false},
        {"sub-score 20.5", {QuantityId::HealthImpactScore, P::Stage}, [](AnalysisResult& r) { r.healthScore.impactScore = 20.5; }, false},
        {"total 120", {QuantityId::HealthTotal, P::Stage}, [](AnalysisResult& r) { r.healthScore = {20, 20, 20, 20, 20, 20, 0}; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResult r;
        setRuns(r, 2.5);
        r.healthScore = {10, 10, 10, 10, 10, 10, 0};
        c.set(r);
        const ShownQuantity q = shownQuantity(c.tag, r, p);
        EXPECT_EQ(q.value.has_value(), c.inside);
        if (c.inside) continue;
        EXPECT_EQ(q.notComputed, NotComputed::OutsideEnvelope);
        EXPECT_FALSE(q.risk.has_value());
        EXPECT_EQ(shownText(q), "not computed — " + std::string(quantityInfo(c.tag.id).envelope.reason));
    }
}

// The first rebound is the free flight m·(e·v)²/(2·F_pre): where it would rise above the lift the element
// meets its guard first, so the formula gives no height there, and the lift is never shown in its place.
TEST(ShownQuantity, AFirstReboundAboveTheLiftReadsItsReasonNeverTheLift) {
    model::CompressorParams p = doubleActing();  // 2.5 mm suction lift
    p.liftDisInch = 3.0 / 25.4;                   // 3.0 mm discharge lift
    p.ringMass = 0.0148;
    p.restitutionCoeff = 0.5;
    AnalysisResult r;
    setRuns(r, 2.5);
    // By hand: rebound 0.5 × 2 = 1 m/s, h₁ = 0.0148 × 1² / (2 × 2.5 N) = 2.96 mm on both ends.
    r.valveBounce = ValveBounceAnalysis::analyze(p, 2.0, 2.0, 2.5);
    EXPECT_NEAR(r.valveBounce.h1ReboundSucMm, 2.96, 1e-9);
    const ShownQuantity suction = shownQuantity({QuantityId::FirstReboundHeight, P::Suction}, r, p);
    EXPECT_FALSE(suction.value.has_value());
    EXPECT_EQ(suction.notComputed, NotComputed::OutsideFormulaRange);
    EXPECT_EQ(shownText(suction), "not computed — rebound above lift");
    const ShownQuantity discharge = shownQuantity({QuantityId::FirstReboundHeight, P::Discharge}, r, p);
    ASSERT_TRUE(discharge.value.has_value());
    EXPECT_EQ(shownText(discharge), "2.960");
}

// Without a discharge lift of its own the solver moves the discharge valve on 0.88 × the suction
// lift; the rebound check holds the rebound to that lift, not to the suction lift.
TEST(ShownQuantity, AFirstReboundIsHeldToTheDischargeLiftTheSolverUsed) {
    model::CompressorParams p = doubleActing();  // 2.5 mm suction lift
    p.liftDisInch = 0.0;                          // none entered: 0.88 × 2.5 = 2.2 mm
    p.ringMass = 0.0115;
    p.restitutionCoeff = 0.5;
    AnalysisResult r;
    setRuns(r, 2.5);
    // By hand: rebound 0.5 × 2 = 1 m/s, h₁ = 0.0115 × 1² / (2 × 2.5 N) = 2.3 mm: below the suction
    // lift, above the discharge valve's.
    r.valveBounce = ValveBounceAnalysis::analyze(p, 2.0, 2.0, 2.5);
    EXPECT_NEAR(r.valveBounce.h1ReboundDisMm, 2.3, 1e-9);
    EXPECT_EQ(shownText(shownQuantity({QuantityId::FirstReboundHeight, P::Suction}, r, p)), "2.300");
    const ShownQuantity discharge = shownQuantity({QuantityId::FirstReboundHeight, P::Discharge}, r, p);
    EXPECT_FALSE(discharge.value.has_value());
    EXPECT_EQ(shownText(discharge), "not computed — rebound above lift");
}

TEST(ShownQuantity, ACrankEndWithoutValvesOrANonNumberShowsNoValue) {
    model::CompressorParams p = doubleActing();
    p.ceSuctionValves = 0;
    AnalysisResult r;
    r.flowResult.dPSucCE = 0.3;
    r.flowResult.dPSucHE = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(shownQuantity({QuantityId::ValvePressureDrop, P::CrankEndSuction}, r, p).notComputed,
              NotComputed::DoesNotApply);
    EXPECT_EQ(shownQuantity({QuantityId::ValvePressureDrop, P::HeadEndSuction}, r, p).notComputed,
              NotComputed::Absent);
    // A place the quantity does not have.
    EXPECT_EQ(shownQuantity({QuantityId::HealthTotal, P::Suction}, r, p).notComputed, NotComputed::DoesNotApply);
}

TEST(ShownQuantity, MotionOfAValveThatDoesNotOpenIsNotComputed) {
    // A 2.5 mm lift: a run peaking at 0.2 mm stays below the tenth of it that opens a valve.
    const model::CompressorParams p = doubleActing();
    struct Case {
        const char* name;
        physics::ODEResult* (*shut)(AnalysisResult&);
        std::set<std::string> notComputed;
    } const cases[] = {
        {"every valve opens", [](AnalysisResult&) -> physics::ODEResult* { return nullptr; }, {}},
        {"head-end discharge shut", [](AnalysisResult& r) { return &r.dischargeOdeResult; },
         {"bounceCount", "bounceRiskIndex", "leastOpenFraction", "impactVelocity", "elementVelocity", "flutterRisk",
          "estimatedLife",
          "firstReboundHeight.discharge", "endImpactVelocity.discharge",
          // the rebounds of the strike it never makes
          "reboundVelocity.discharge", "reboundsPerClosing.discharge", "bounceDuration.discharge", "extraWearCycles",
          "runBounceCount.heDis", "runImpactVelocity.heDis", "runPeakVelocity.heDis", "runOpenFraction.heDis",
          "runFlutterRisk.heDis", "runBounceRisk.heDis", "runCompositeIndex.heDis", "valveCloseAngle.heDis",
          "valveOpenLag.heDis", "valveCloseLag.heDis", "holdOpenRatio.discharge", "openingFactor.discharge",
          "impactKineticEnergy.heDis", "seatImpactStress.heDis", "peakDriveForce.heDis", "peakSpringForce.heDis",
          "driveSpringForceRatio.heDis",
          "valveOpenAngle.heDis", "valveOpenDuration.heDis", "runSeatImpactVelocity.heDis", "runGuardImpactVelocity.heDis",
          // the impact lives and the seat wear of that end, and the sliding wear of the stage's elements
          "impactFatigueLife.discharge", "impactFatigueLifeBound.discharge", "seatFieldLife.discharge",
          "seatErosionRate.discharge", "seatMaintenanceInterval.discharge", "pvProduct", "slidingWearLife", "wearDepthRate", "wearVolumePerRev",
          "wearVolumePerYear",
          // the clearance gas's stiffness where the valve opens and the flutter table worked from it,
          // the ring's sliding speed and the friction judged at it
          "gasSpringStiffness", "gasStiffnessRatio", "gasLoadedNaturalFrequency", "gasFrequencyUpshift",
          "flutterFrequencyRatio", "flutterFrequencyRatio2x", "flutterFrequencyRatio3x", "resonanceBandMargin",
          "slideVelocity", "frictionRatio",
          // what the end's strike works: its contact, energy, sound and the stress wave of the worst impact
          "hertzImpactForce.discharge", "hertzPeakPressure.discharge", "hertzHalfWidth.discharge", "impactPvProduct.discharge",
          "seatImpactEnergyPerRev.discharge", "noiseImpactEnergy.discharge", "soundPowerLevel.discharge", "soundPowerLevelCombined",
          "soundPressureLevel", "stressWaveImpactStress",
          // the discharge run's closed share
          "dischargeClosedFraction"}},
        {"crank-end suction shut", [](AnalysisResult& r) { return &*r.ceOdeResult; },
         {"bounceCount", "bounceRiskIndex", "leastOpenFraction", "impactVelocity", "elementVelocity", "flutterRisk",
          "estimatedLife",
          "firstReboundHeight.suction", "endImpactVelocity.suction",
          // the rebounds of the strike it never makes
          "reboundVelocity.suction", "reboundsPerClosing.suction", "bounceDuration.suction", "extraWearCycles",
          "runBounceCount.ceSuc", "runImpactVelocity.ceSuc", "runPeakVelocity.ceSuc", "runOpenFraction.ceSuc",
          "runFlutterRisk.ceSuc", "runBounceRisk.ceSuc", "runCompositeIndex.ceSuc", "valveCloseAngle.ceSuc",
          "valveOpenLag.ceSuc", "valveCloseLag.ceSuc", "holdOpenRatio.suction", "openingFactor.suction",
          "impactKineticEnergy.ceSuc", "seatImpactStress.ceSuc", "peakDriveForce.ceSuc", "peakSpringForce.ceSuc",
          "driveSpringForceRatio.ceSuc",
          "valveOpenAngle.ceSuc", "valveOpenDuration.ceSuc", "runSeatImpactVelocity.ceSuc", "runGuardImpactVelocity.ceSuc",
          "impactFatigueLife.suction", "impactFatigueLifeBound.suction", "seatFieldLife.suction",
          "seatErosionRate.suction", "seatMaintenanceInterval.suction", "pvProduct", "slidingWearLife", "wearDepthRate", "wearVolumePerRev",
          "wearVolumePerYear",
          // the clearance gas's stiffness where the valve opens and the flutter table worked from it,
          // the ring's sliding speed and the friction judged at it
          "gasSpringStiffness", "gasStiffnessRatio", "gasLoadedNaturalFrequency", "gasFrequencyUpshift",
          "flutterFrequencyRatio", "flutterFrequencyRatio2x", "flutterFrequencyRatio3x", "resonanceBandMargin",
          "slideVelocity", "frictionRatio",
          // what the end's strike works: its contact, energy, sound and the stress wave of the worst impact
          "hertzImpactForce.suction", "hertzPeakPressure.suction", "hertzHalfWidth.suction", "impactPvProduct.suction",
          "seatImpactEnergyPerRev.suction", "noiseImpactEnergy.suction", "soundPowerLevel.suction", "soundPowerLevelCombined",
          "soundPressureLevel", "stressWaveImpactStress",
          // the discharge run's closed share
          "dischargeClosedFraction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResult r;
        setRuns(r, 2.5);
        r.flowResult.vlDisHE = 0.5;
        if (physics::ODEResult* shut = c.shut(r)) shut->peakLiftMm = 0.2;
        std::set<std::string> notComputed;
        for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i) {
            const auto id = static_cast<QuantityId>(i);
            for (const QuantityPlace place : quantityPlaces(id)) {
                const ShownQuantity q = shownQuantity({id, place}, r, p);
                if (q.notComputed != NotComputed::ValveDoesNotOpen) continue;
                notComputed.insert(quantityKey(q.tag));
                EXPECT_EQ(shownText(q), "not computed — valve does not open");
                EXPECT_FALSE(q.risk.has_value()) << quantityKey(q.tag);
            }
        }
        EXPECT_EQ(notComputed, c.notComputed);
        // The leak counted over the closed share is of the discharge gas, which this flow, drawing none, withholds.
        if (!c.notComputed.empty()) {
            EXPECT_FALSE(shownQuantity(QuantityId::LeakVolumePerRev, r, p).value);
        }
    }
    // A check still names its limit; the flow figures of a shut valve stay.
    AnalysisResult r;
    setRuns(r, 0.2);
    r.flowResult.vlDisHE = 0.5;
    EXPECT_TRUE(shownQuantity(QuantityId::BounceCount, r, p).limit.has_value());
    EXPECT_EQ(shownQuantity({QuantityId::ValveLossPower, P::HeadEndDischarge}, r, p).value, 0.5);
}

// The health score's life is the seat life's formula at the worst impact: the seat life's bands judge it.
TEST(ShownQuantity, TheOptimizersIndicesReadAlikeFromAnAnalysisAndACandidate) {
    // Bounce risk: the largest index of the four runs, 0.45 → 45 %, failing the optimizer's 30 %;
    // the ring model's flutter index 0.12 → 12 %, passing the flutter limit of 30 %. The least open share:
    // of the runs whose position the cycle drives open for 15 % or more (the crank-end discharge's 18 %,
    // not the head-end discharge's 10 %), the least, 14 % (the crank-end discharge's), failing the 15 %.
    model::CompressorParams p = doubleActing();
    p.valveType = model::ValveType::FlatRing;
    AnalysisResult r;
    setRuns(r, 2.5);
    r.odeResult.bounceRisk = 0.12;
    r.ceDisOdeResult->bounceRisk = 0.45;
    r.fourDOFResult.flutterRiskIndex = 0.12;
    r.valveTiming.heSuc = r.valveTiming.ceSuc = {.idealOpenDeg = 252.0, .idealCloseDeg = 360.0};  // 30 %
    r.valveTiming.heDis = {.idealOpenDeg = 144.0, .idealCloseDeg = 180.0};                        // 10 %
    r.valveTiming.ceDis = {.idealOpenDeg = 295.2, .idealCloseDeg = 360.0};                        // 18 %
    r.odeResult.openFraction = r.ceOdeResult->openFraction = 0.30;
    r.dischargeOdeResult.openFraction = 0.08;
    r.ceDisOdeResult->openFraction = 0.14;
    const ExpectedReading analysed[] = {
        {{QuantityId::BounceRiskIndex}, 45.0, Risk::Fail, 30.0},
        {{QuantityId::RingModelFlutterRisk}, 12.0, Risk::Pass, 30.0},
        {{QuantityId::LeastOpenFraction}, 14.0, Risk::Fail, 15.0},
    };
    expectReadings(analysed, r, p);
    model::OptimizationCandidate c;
    c.valveType = model::ValveType::FlatRing;
    c.bounceRisk = 0.45;
    c.fourDOFFlutter = 0.12;
    c.leastOpenFraction = 0.14;
    for (const ExpectedReading& e : analysed) {
        if (!candidateCarries(e.tag.id)) continue;
        SCOPED_TRACE(quantityKey(e.tag));
        const ShownQuantity q = candidateQuantity(e.tag.id, c, p);
        ASSERT_TRUE(q.value.has_value()) << q.reason;
        EXPECT_NEAR(*q.value, e.value, 1e-9);
        EXPECT_EQ(q.risk, e.risk);
    }
    // A poppet is no ring: neither the analysis nor a candidate gives it a ring-model figure.
    p.valveType = c.valveType = model::ValveType::Poppet;
    EXPECT_EQ(shownQuantity(QuantityId::RingModelFlutterRisk, r, p).notComputed, NotComputed::DoesNotApply);
    EXPECT_EQ(candidateQuantity(QuantityId::RingModelFlutterRisk, c, p).notComputed, NotComputed::DoesNotApply);
}

TEST(ShownQuantity, EachEndsImpactIsItsOwnRunsAndTheStagesIsTheWorseEnd) {
    // A cage of four poppets is judged by its outer row, 1.15 × the run's impact. Suction runs: seat
    // 1.2 m/s at the head end, guard 1.6 m/s at the crank end → 1.6 × 1.15 = 1.84 m/s, within the
    // 2.0 m/s limit. Discharge: seat 2.127 m/s at the head end, 0.9 m/s at the crank end →
    // 2.127 × 1.15 = 2.44605 m/s, over it. The stage's impact is the discharge end's.
    model::CompressorParams p = doubleActing();
    p.valveType = model::ValveType::Poppet;
    p.valveSubtype = model::ValveSubtype::Conical;
    p.nPoppetsPerValve = 4;
    AnalysisResult r;
    setRuns(r, 2.5);
    r.impactLimitMs = 2.0;
    r.odeResult.maxSeatImpactVelocity = 1.2;
    r.ceOdeResult->maxGuardImpactVelocity = 1.6;
    r.dischargeOdeResult.maxSeatImpactVelocity = 2.127;
    r.ceDisOdeResult->maxSeatImpactVelocity = 0.9;
    const ExpectedReading expected[] = {
        {{QuantityId::EndImpactVelocity, P::Suction}, 1.84, Risk::Pass, 2.0},
        {{QuantityId::EndImpactVelocity, P::Discharge}, 2.44605, Risk::Fail, 2.0},
        {{QuantityId::ImpactVelocity}, 2.44605, Risk::Fail, 2.0},
    };
    expectReadings(expected, r, p);

    // A candidate of either end shows that end's own figure, judged by the catalogue's one verdict.
    model::OptimizationCandidate c;
    c.valveType = p.valveType;
    c.valveEnd = model::ValveEnd::Suction;
    c.impactVelocityMs = 1.84;
    EXPECT_EQ(candidateTag(QuantityId::EndImpactVelocity, c).place, P::Suction);
    EXPECT_FALSE(candidateCarries(QuantityId::ImpactVelocity)) << "a candidate holds one end, not the stage";
    const ShownQuantity suction = candidateQuantity(QuantityId::EndImpactVelocity, c, p);
    ASSERT_TRUE(suction.value.has_value()) << suction.reason;
    EXPECT_NEAR(*suction.value, 1.84, 1e-12);
}

TEST(ShownQuantity, ACandidatesValveDropIsItsEndsShareOfTheLinePressure) {
    // API 618 allows 3 % of the line pressure: 2.99 % passes, 3.01 % fails; a design whose valves
    // give no drop shows none.
    struct Case {
        const char* name;
        model::ValveEnd end;
        std::optional<double> ratioPct;
        std::optional<Risk> risk;
    } const cases[] = {
        {"suction within", model::ValveEnd::Suction, 2.99, Risk::Pass},
        {"discharge over", model::ValveEnd::Discharge, 3.01, Risk::Fail},
        {"no drop", model::ValveEnd::Suction, std::nullopt, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::OptimizationCandidate c;
        c.valveEnd = k.end;
        c.valveDropRatioPct = k.ratioPct;
        const ShownQuantity q = candidateQuantity(QuantityId::ValvePressureDropRatio, c, doubleActing());
        EXPECT_EQ(q.tag.place, k.end == model::ValveEnd::Suction ? P::Suction : P::Discharge);
        EXPECT_EQ(q.value, k.ratioPct);
        EXPECT_EQ(q.risk, k.risk);
        if (k.risk) {
            EXPECT_EQ(q.limit, 3.0);
        }
    }
}

TEST(ShownQuantity, TheOptimizersRankingFiguresOfACandidateAtTheirBandEdges) {
    // Objectives pass below 0.33 and fail from 0.66; the robustness spread is flat below 0.02 and
    // fragile from 0.1; none of them is a figure an analysis gives.
    struct Case {
        const char* name;
        QuantityId id;
        double model::OptimizationCandidate::*field;
        double raw;
        std::optional<double> shown;
        std::optional<Risk> risk;
    } const cases[] = {
        {"loss just passes", QuantityId::NormalisedLoss, &model::OptimizationCandidate::normLoss, 0.329, 32.9, Risk::Pass},
        {"loss at the caution edge", QuantityId::NormalisedLoss, &model::OptimizationCandidate::normLoss, 0.33, 33.0,
         Risk::Caution},
        {"dynamics at the failing edge", QuantityId::NormalisedDynamics, &model::OptimizationCandidate::normDynamics,
         0.66, 66.0, Risk::Fail},
        {"spread flat", QuantityId::ScoreRobustnessSpread, &model::OptimizationCandidate::robustnessSpread, 0.0199,
         0.0199, Risk::Pass},
        {"spread fragile", QuantityId::ScoreRobustnessSpread, &model::OptimizationCandidate::robustnessSpread, 0.1, 0.1,
         Risk::Fail},
        {"spread not rated", QuantityId::ScoreRobustnessSpread, &model::OptimizationCandidate::robustnessSpread, -1.0,
         std::nullopt, std::nullopt},
        {"score without a verdict", QuantityId::DesignScore, &model::OptimizationCandidate::score, 0.391, 0.391,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::OptimizationCandidate k;
        k.*c.field = c.raw;
        const ShownQuantity q = candidateQuantity(c.id, k, {});
        ASSERT_EQ(q.value.has_value(), c.shown.has_value()) << q.reason;
        if (c.shown) {
            EXPECT_NEAR(*q.value, *c.shown, 1e-9);
        }
        EXPECT_EQ(q.risk, c.risk);
        EXPECT_EQ(shownQuantity(c.id, AnalysisResult{}, {}).notComputed, NotComputed::Absent);
    }
    // A design the optimizer did not score has no ranking figures.
    model::OptimizationCandidate unscored;
    unscored.score = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(candidateQuantity(QuantityId::NormalisedLoss, unscored, {}).reason, "the design was not scored");
}

TEST(ShownQuantity, EstimatedLifeIsJudgedByTheSeatLifeBands) {
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    setRuns(r, 2.5);
    const std::pair<double, Risk> cases[] = {
        {25000.0, Risk::Pass}, {8000.0, Risk::Pass},    {7999.0, Risk::Caution},
        {4000.0, Risk::Caution}, {3999.0, Risk::Fail}, {0.0, Risk::Fail},
    };
    for (const auto& [hours, risk] : cases) {
        SCOPED_TRACE(hours);
        r.healthScore.estimatedLifeHours = hours;
        const ShownQuantity life = shownQuantity(QuantityId::EstimatedLife, r, p);
        EXPECT_EQ(life.value, hours);
        EXPECT_EQ(life.risk, risk);
        EXPECT_EQ(life.limit, 4000.0);
    }
    setRuns(r, 0.0);  // no valve leaves its seat: the score's 0 h is no life
    EXPECT_EQ(shownQuantity(QuantityId::EstimatedLife, r, p).notComputed, NotComputed::ValveDoesNotOpen);
}

TEST(ShownQuantity, DischargeTemperatureIsJudgedByTheLimitOfItsGas) {
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    r.tDisCorrected = 190.0 + 273.15;
    EXPECT_EQ(shownQuantity(QuantityId::DischargeTemperature, r, p, kCarbonDioxide).risk, Risk::Pass);  // limit 200 °C
    EXPECT_EQ(shownQuantity(QuantityId::DischargeTemperature, r, p, kNaturalGas).risk, Risk::Fail);     // limit 170 °C
    const ShownQuantity noGas = shownQuantity(QuantityId::DischargeTemperature, r, p);
    EXPECT_EQ(noGas.limit, 170.0);  // natural gas's
    EXPECT_EQ(shownText(noGas), "190.0");
}

TEST(HealthBands, PassFromExcellentAndFailBelowTheChecklistsPassPoints) {
    struct Case {
        double total;
        Risk risk;
        std::string_view grade;
    } const cases[] = {
        {102.0, Risk::Pass, "Excellent"}, {101.99, Risk::Caution, "Good"}, {70.0, Risk::Caution, "Moderate"},
        {69.99, Risk::Fail, "Moderate"},  {std::numeric_limits<double>::quiet_NaN(), Risk::Fail, "At Risk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(healthTotalRisk(c.total), c.risk);
        EXPECT_EQ(model::HealthScore{.velScore = c.total}.grade(), c.grade);
    }
    EXPECT_EQ(healthSubScoreRisk(18.5), Risk::Pass);
    EXPECT_EQ(healthSubScoreRisk(18.0), Risk::Caution);
    EXPECT_EQ(healthSubScoreRisk(0.0), Risk::Fail);
}

TEST(ShownQuantity, TimingAnglesAndLagsWorkedByHand) {
    // Each lag graded by itself: under 5° passes, under 15° cautions, else fails; a
    // crank-end valve reads its own timing, a valve that never closed has no closing figures.
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    setRuns(r, 2.5);
    const auto opened = [](double openLag, double closeAngle, double closeLag) {
        return ValveEndTiming{.openAngleDeg = 200.0, .closeAngleDeg = closeAngle, .openLagDeg = openLag,
                              .closeLagDeg = closeLag};
    };
    r.valveTiming = {.heSuc = opened(4.9, 182.5, 2.5), .heDis = opened(-5.0, 12.0, 14.9),
                     .ceSuc = opened(15.0, 2.0, -15.0), .ceDis = opened(0.8, -1.0, 47.0)};
    const ExpectedReading cases[] = {
        {{QuantityId::ValveOpenLag, P::HeadEndSuction}, 4.9, Risk::Pass, std::nullopt},
        {{QuantityId::ValveOpenLag, P::HeadEndDischarge}, -5.0, Risk::Caution, std::nullopt},
        {{QuantityId::ValveOpenLag, P::CrankEndSuction}, 15.0, Risk::Fail, std::nullopt},
        {{QuantityId::ValveOpenLag, P::CrankEndDischarge}, 0.8, Risk::Pass, std::nullopt},
        {{QuantityId::ValveCloseLag, P::HeadEndSuction}, 2.5, Risk::Pass, std::nullopt},
        {{QuantityId::ValveCloseLag, P::HeadEndDischarge}, 14.9, Risk::Caution, std::nullopt},
        {{QuantityId::ValveCloseLag, P::CrankEndSuction}, -15.0, Risk::Fail, std::nullopt},
        {{QuantityId::ValveCloseAngle, P::HeadEndSuction}, 182.5, std::nullopt, std::nullopt},
        {{QuantityId::ValveCloseAngle, P::CrankEndSuction}, 2.0, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    for (const QuantityId id : {QuantityId::ValveCloseAngle, QuantityId::ValveCloseLag})
        EXPECT_EQ(shownQuantity({id, P::CrankEndDischarge}, r, p).notComputed, NotComputed::Absent);
    r.valveTiming.heSuc.openLagDeg = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(shownQuantity({QuantityId::ValveOpenLag, P::HeadEndSuction}, r, p).notComputed, NotComputed::Absent);
    // Without head-end valves the head-end runs and their timing describe the crank end.
    model::CompressorParams crankOnly = p;
    crankOnly.heSuctionValves = 0;
    crankOnly.heDischargeValves = 0;
    EXPECT_EQ(shownQuantity({QuantityId::ValveCloseLag, P::CrankEndDischarge}, r, crankOnly).value, 14.9);
}

TEST(ShownQuantity, PressureRatioAndTrainFiguresWorkedByHand) {
    struct Case {
        double pSuc, pDis, ratio;
    };
    // 45 / 14.95 = 3.0100334; a suction of 0 (or below 0.01 bar) is taken as 0.01 bar.
    for (const Case& c : {Case{14.95, 45.0, 3.0100334448}, Case{5.0, 15.0, 3.0}, Case{0.0, 15.0, 1500.0},
                          Case{0.005, 15.0, 1500.0}}) {
        SCOPED_TRACE(c.pSuc);
        model::CompressorParams p = doubleActing();
        p.pSucGauge = c.pSuc;
        p.pDisGauge = c.pDis;
        EXPECT_NEAR(*shownQuantity(QuantityId::PressureRatio, AnalysisResult{}, p).value, c.ratio, 1e-7);
    }
    // The train delivers its first stage's head-end plus crank-end capacity, 8 + 4.5 Nm³/min.
    MultiStageResult chain;
    chain.stages.resize(2);
    chain.stages[0].flowResult.capHE = 8.0;
    chain.stages[0].flowResult.capCE = 4.5;
    chain.stages[1].flowResult.capHE = 20.0;
    EXPECT_EQ(shownChainQuantity(QuantityId::TrainCapacity, chain).value, 12.5);
    // Power and valve loss add up over the stages (30 + 10 + 55 kW; 0.5 + 0.25 + 1.5 kW); the
    // ratio is the chain's own, last discharge over first suction.
    chain.stages[0].flowResult.powerHE = 30.0;
    chain.stages[0].flowResult.powerCE = 10.0;
    chain.stages[1].flowResult.powerHE = 55.0;
    chain.stages[0].flowResult.vlSucHE = 0.5;
    chain.stages[0].flowResult.vlDisCE = 0.25;
    chain.stages[1].flowResult.vlDisHE = 1.5;
    chain.overallCompressionRatio = 12.25;
    EXPECT_NEAR(*shownChainQuantity(QuantityId::TrainShaftPower, chain).value, 95.0, 1e-12);
    EXPECT_NEAR(*shownChainQuantity(QuantityId::TrainValveLoss, chain).value, 2.25, 1e-12);
    EXPECT_EQ(shownChainQuantity(QuantityId::TrainPressureRatio, chain).value, 12.25);
    // A negative loss of one stage is no figure of the train either.
    chain.stages[1].flowResult.vlSucCE = -4.0;
    EXPECT_EQ(shownChainQuantity(QuantityId::TrainValveLoss, chain).notComputed, NotComputed::OutsideEnvelope);
    // A machine with a stage not computed has no totals, whichever stage it is; its pressure ratio is its
    // line pressures' and stands.
    chain.stages[1].notComputedReasons = {"speed (rpm) must be above 0"};
    for (const QuantityId id : {QuantityId::TrainShaftPower, QuantityId::TrainValveLoss})
        EXPECT_FALSE(shownChainQuantity(id, chain).value) << quantityKey({id});
    EXPECT_EQ(shownChainQuantity(QuantityId::TrainPressureRatio, chain).value, 12.25);
    EXPECT_TRUE(shownChainQuantity(QuantityId::TrainCapacity, chain).value);
    chain.stages[0].notComputedReasons = {"speed (rpm) must be above 0"};
    EXPECT_FALSE(shownChainQuantity(QuantityId::TrainCapacity, chain).value);
    EXPECT_FALSE(shownChainQuantity(QuantityId::TrainCapacity, MultiStageResult{}).value);
    EXPECT_FALSE(shownChainQuantity(QuantityId::TrainShaftPower, MultiStageResult{}).value);
}

TEST(ShownQuantity, ResonancesSpringIndexAndApi618DropWorkedByHand) {
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    setRuns(r, 2.5);  // the drop is that of an open valve
    // f_H 22 Hz at 10 Hz running: 2.2 clear, 1.1 resonant (|1.1 − 1| ≤ 0.15), 0.7333 near (≤ 0.3);
    // the frequency carries the worst harmonic's level.
    r.helmholtzReson = {.fHelmholtzHz = 22.0, .fExcHz = 10.0, .ratio1x = 2.2, .ratio2x = 1.1, .ratio3x = 22.0 / 30.0,
                        .riskLevel = 2};
    r.springFatigue.springIndex = 13.0;  // above the band 4 … 12
    r.valvePressureDrop = {.dpValveSucBar = 0.1553, .dpValveDisBar = 0.1969, .dpRatioSucPct = 2.5, .dpRatioDisPct = 3.12,
                           .api618PassSuc = true, .api618PassDis = false};
    r.eosSuc.kReal = 1.296;
    // The port Helmholtz resonance: a caution at the end a harmonic lies near, none without a duct length.
    r.acousticResult.fHelmholtzSuc = 80.0;
    r.acousticResult.fHelmholtzDis = 95.0;
    r.acousticResult.harmonics = {{.nearHelmholtzDis = true}};
    const ExpectedReading cases[] = {
        {{QuantityId::PortHelmholtzFrequency, P::Suction}, 80.0, Risk::Pass, std::nullopt},
        {{QuantityId::PortHelmholtzFrequency, P::Discharge}, 95.0, Risk::Caution, std::nullopt},
        {{QuantityId::HelmholtzFrequency, P::Stage}, 22.0, Risk::Fail, std::nullopt},
        {{QuantityId::HelmholtzRatio1x, P::Stage}, 2.2, Risk::Pass, std::nullopt},
        {{QuantityId::HelmholtzRatio2x, P::Stage}, 1.1, Risk::Fail, std::nullopt},
        {{QuantityId::HelmholtzRatio3x, P::Stage}, 22.0 / 30.0, Risk::Caution, std::nullopt},
        {{QuantityId::SpringIndex, P::Stage}, 13.0, Risk::Caution, std::nullopt},
        // The drop in bar carries no verdict; its share of the line pressure does.
        {{QuantityId::ValvePressureDropApi618, P::Suction}, 0.1553, std::nullopt, std::nullopt},
        {{QuantityId::ValvePressureDropApi618, P::Discharge}, 0.1969, std::nullopt, std::nullopt},
        {{QuantityId::ValvePressureDropRatio, P::Discharge}, 3.12, Risk::Fail, 3.0},
        {{QuantityId::HeatCapacityRatio, P::Stage}, 1.296, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    r.springFatigue.springIndex = 8.0;
    EXPECT_EQ(shownQuantity(QuantityId::SpringIndex, r, p).risk, Risk::Pass);
    // Without a cavity, a spring, a drop or a gas state there is nothing to show.
    const AnalysisResult none;
    for (const QuantityId id : {QuantityId::HelmholtzFrequency, QuantityId::HelmholtzRatio1x, QuantityId::SpringIndex,
                                QuantityId::HeatCapacityRatio})
        EXPECT_EQ(shownQuantity(id, none, p).notComputed, NotComputed::Absent) << quantityKey({id});
    EXPECT_EQ(shownQuantity({QuantityId::QuarterWaveFrequency, P::Suction}, r, p).notComputed, NotComputed::Absent);
    EXPECT_EQ(shownQuantity(QuantityId::ValvePressureDropApi618, none, p).notComputed, NotComputed::DoesNotApply);
}

// The flow engine works a surge frequency of the entered spring data for every valve type, and the
// modal check a spring-mass margin for every element: a strip has no coil to surge, and only a ring or
// plate has the bending modes the resonance margin judges.
TEST(ShownQuantity, AStripHasNoCoilSpringAndOnlyARingOrPlateHasAResonanceMargin) {
    struct Case {
        model::ValveType type;
        bool coilSpring;
        bool resonanceMargin;
    };
    const Case cases[] = {
        {model::ValveType::FlatRing, true, true},  {model::ValveType::Plate, true, true},
        {model::ValveType::Channel, true, true},   {model::ValveType::Poppet, true, false},
        {model::ValveType::MushroomDisc, true, false}, {model::ValveType::Reed, false, false},
        {model::ValveType::Feather, false, false},
    };
    AnalysisResult r;
    r.flowResult.springSurgeHz = 9.62;
    r.flowResult.springSurgeMarginPct = 20.0;
    // A spring-mass mode 4 % from its harmonic, the reed of the demo's families (96.7 Hz against 100.66 Hz),
    // and a ring model whose bending modes are 40 % clear.
    r.modalResult = {.fSpring = 100.66, .fExc = 24.17, .resonanceMargin = 4.0, .springModeChecked = true};
    r.fourDOFResult.resonanceMarginPercent = 40.0;
    for (const Case& c : cases) {
        model::CompressorParams p = doubleActing();
        p.valveType = c.type;
        SCOPED_TRACE(model::rawValue(c.type));
        for (const QuantityId id : {QuantityId::SpringSurgeFrequency, QuantityId::SpringSurgeMargin}) {
            const ShownQuantity q = shownQuantity(id, r, p);
            EXPECT_EQ(q.value.has_value(), c.coilSpring) << quantityKey({id});
            if (!c.coilSpring) {
                EXPECT_EQ(q.reason, kStripHasNoCoilSpringReason) << quantityKey({id});
            }
        }
        const ShownQuantity margin = shownQuantity(QuantityId::ResonanceMargin, r, p);
        EXPECT_EQ(resonanceVerdict(r, c.type).applies, c.resonanceMargin);
        EXPECT_EQ(margin.notComputed, c.resonanceMargin ? NotComputed::No : NotComputed::DoesNotApply);
        if (c.resonanceMargin) {
            EXPECT_EQ(margin.value, 40.0);
        }
    }
}

TEST(ShownQuantity, ModesDischargeStateRodAndCylinderEndsReadTheirOwnFigures) {
    const model::CompressorParams p = doubleActing();  // a flat ring
    AnalysisResult r;
    r.ringPlateFreq.fNaturalHz = 412.5;
    r.eulerResult = {.pulsationFactor = 1.0138, .pulsationFactorDis = 1.0221, .speedOfSound = 258.9};
    r.eosSuc = {.Z = 0.95, .kReal = 1.296};
    r.eosDis = {.Z = 0.871234, .kReal = 1.714};
    r.heatTransfer.deltaT_HE = 0.713;
    // Modes listed out of order: each id reads its own mode by number.
    r.fourDOFResult.modes = {{.id = 3, .frequency = 310.0}, {.id = 1, .frequency = 45.02}, {.id = 4, .frequency = 590.0},
                             {.id = 2, .frequency = 120.0}};
    r.modalResult.fBend1 = 130.0;
    r.modalResult.fBend2 = 360.0;
    r.rodLoad = {.maxTension = 41000.0, .maxCompression = -62607.0, .reversalAngle = 172.0, .combinedLoad = 103607.0};
    r.flowResult.capHE = 10.25;
    r.flowResult.capCE = 9.75;
    const ExpectedReading cases[] = {
        {{QuantityId::PlateNaturalFrequency}, 412.5, std::nullopt, std::nullopt},
        {{QuantityId::PulsationFactor}, 1.0138, std::nullopt, std::nullopt},
        {{QuantityId::DischargePulsationFactor}, 1.0221, std::nullopt, std::nullopt},
        {{QuantityId::EulerWaveSpeed}, 258.9, std::nullopt, std::nullopt},
        {{QuantityId::SuctionZ}, 0.95, std::nullopt, std::nullopt},
        {{QuantityId::DischargeZ}, 0.871234, std::nullopt, std::nullopt},
        {{QuantityId::HeatCapacityRatio}, 1.296, std::nullopt, std::nullopt},
        {{QuantityId::DischargeHeatCapacityRatio}, 1.714, std::nullopt, std::nullopt},
        {{QuantityId::HeatTransferCorrection}, 0.713, std::nullopt, std::nullopt},
        {{QuantityId::RingRigidModeFrequency}, 45.02, std::nullopt, std::nullopt},
        {{QuantityId::RingOvalModeFrequency}, 120.0, std::nullopt, std::nullopt},
        {{QuantityId::RingTriangularModeFrequency}, 310.0, std::nullopt, std::nullopt},
        {{QuantityId::RingSquareModeFrequency}, 590.0, std::nullopt, std::nullopt},
        {{QuantityId::PlateOvalBendingFrequency}, 130.0, std::nullopt, std::nullopt},
        {{QuantityId::PlateTriangularBendingFrequency}, 360.0, std::nullopt, std::nullopt},
        {{QuantityId::RodLoadTotal}, 103607.0, std::nullopt, std::nullopt},
        {{QuantityId::RodReversalAngle}, 172.0, std::nullopt, std::nullopt},
        {{QuantityId::CylinderEndCapacity, P::HeadEnd}, 10.25, std::nullopt, std::nullopt},
        {{QuantityId::CylinderEndCapacity, P::CrankEnd}, 9.75, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    // The two ends add up to the stage's capacity.
    EXPECT_NEAR(*shownQuantity(QuantityId::Capacity, r, p).value, 20.0, 1e-12);

    // A plate has its rigid mode alone; a reed is neither a ring nor a clamped plate.
    r.fourDOFResult.modes = {{.id = 1, .frequency = 45.02}};
    EXPECT_EQ(shownQuantity(QuantityId::RingOvalModeFrequency, r, p).notComputed, NotComputed::Absent);
    model::CompressorParams reed = p;
    reed.valveType = model::ValveType::Reed;
    for (const QuantityId id : {QuantityId::PlateNaturalFrequency, QuantityId::RingRigidModeFrequency})
        EXPECT_EQ(shownQuantity(id, r, reed).notComputed, NotComputed::DoesNotApply) << quantityKey({id});
    // A rod load that never reverses has no angle; a crank end without valves no capacity.
    r.rodLoad.reversalAngle.reset();
    EXPECT_EQ(shownQuantity(QuantityId::RodReversalAngle, r, p).notComputed, NotComputed::Absent);
    model::CompressorParams singleActing = p;
    singleActing.ceSuctionValves = singleActing.ceDischargeValves = 0;
    EXPECT_EQ(shownQuantity({QuantityId::CylinderEndCapacity, P::CrankEnd}, r, singleActing).notComputed,
              NotComputed::DoesNotApply);
    // Without a 1-D run there is no wave speed to show.
    EXPECT_EQ(shownQuantity(QuantityId::EulerWaveSpeed, AnalysisResult{}, p).notComputed, NotComputed::Absent);
}

TEST(ShownQuantity, TheCvBandIsInformationWithoutAVerdict) {
    // A loss that goes as 1/Cv² spans 1/0.8² − 1/1.2² = 86.8 % of itself over the band whatever the
    // design: its half-width is shown, never judged, for a poppet without an entered seat too.
    AnalysisResult r;
    r.cvBand = {.lossLow = 3.0, .lossNominal = 2.0, .lossHigh = 1.4, .uncertaintyPercent = -80.0};
    model::CompressorParams p = doubleActing();
    p.valveType = model::ValveType::Poppet;
    for (const double valveId : {0.022, 0.0}) {
        p.valveID = valveId;
        const ExpectedReading cases[] = {
            {{QuantityId::CvUncertainty, P::Stage}, 40.0, std::nullopt, std::nullopt},
            {{QuantityId::CvBandLossLow, P::Stage}, 3.0, std::nullopt, std::nullopt},
            {{QuantityId::CvBandLossHigh, P::Stage}, 1.4, std::nullopt, std::nullopt},
        };
        expectReadings(cases, r, p);
    }
}

TEST(ShownQuantity, TheClosedSeatLeakIsJudgedInEitherGapFlowRegime) {
    AnalysisResult r;
    r.closedPeriodLeak = {.qLeakHPm3s = 3.2e-7, .deltaEtaVPct = 0.62, .reynolds = 1200.0, .hGapMm = 0.01, .hpLaminar = true};
    model::CompressorParams p = doubleActing();
    const ExpectedReading laminar[] = {{{QuantityId::ClosedSeatLeakLoss, P::Stage}, 0.62, Risk::Caution, 0.5}};
    expectReadings(laminar, r, p);

    // A turbulent gap: the leak law holds there too, so the loss, the flow and the volume stay numbers
    // and the Reynolds number is a figure of the gap, not a verdict. The volume is counted over the closed
    // share of runs that open, of a stage that delivers.
    setRuns(r, 2.5);
    r.flowResult.capHE = 1.0;
    r.closedPeriodLeak.deltaEtaVPct = 0.3;
    r.closedPeriodLeak.reynolds = 90000.0;
    r.closedPeriodLeak.hpLaminar = false;
    r.closedPeriodLeak.vLeakPerRevM3 = 2e-8;
    const ExpectedReading turbulent[] = {
        {{QuantityId::ClosedSeatLeakLoss, P::Stage}, 0.3, Risk::Pass, 0.5},
        {{QuantityId::LeakFlowRate, P::Stage}, 0.32, std::nullopt, std::nullopt},
        {{QuantityId::LeakVolumePerRev, P::Stage}, 0.02, std::nullopt, std::nullopt},
        {{QuantityId::ClosedSeatReynolds, P::Stage}, 90000.0, std::nullopt, std::nullopt},
    };
    expectReadings(turbulent, r, p);

    p.valveType = model::ValveType::Poppet;
    EXPECT_EQ(shownQuantity(QuantityId::ClosedSeatLeakLoss, r, p).notComputed, NotComputed::DoesNotApply);
}

TEST(ShownQuantity, ReportFiguresOfTheModalCheckWallHeatGasStatesAndCvBandWorkedByHand) {
    const model::CompressorParams p = doubleActing();  // a flat ring, whose spring-mass mode the resonance verdict counts
    AnalysisResult r;
    // 600 rpm: f_exc = 10 Hz; against a 10.5 Hz mode the ratio 0.952 lies within the 10 % band of 1.
    r.modalResult.fExc = 10.0;
    r.modalResult.fSpring = 10.5;
    r.modalResult.freqRatio = 10.0 / 10.5;
    r.heatTransfer = {.qWallHE = -3.25, .hCoeff = 412.7};
    r.eulerResult.pressureAmplitude = 0.0412;
    r.eosSuc = {.rho = 2.25, .MW = 44.01, .Cp0 = 37.12};
    r.eosDis = {.rho = 6.75, .MW = 44.01, .Cp0 = 41.30};
    r.cvBand = {.cvLow = 0.8, .cvNominal = 1.0, .cvHigh = 1.2};
    const ExpectedReading cases[] = {
        {{QuantityId::ModalFrequencyRatio}, 10.0 / 10.5, Risk::Caution, std::nullopt},
        {{QuantityId::RunningFrequency}, 10.0, std::nullopt, std::nullopt},
        {{QuantityId::HeatTransferCoefficient}, 412.7, std::nullopt, std::nullopt},
        // Heat the gas gives to the wall is a negative figure, not an impossible one.
        {{QuantityId::WallHeatPerRevolution}, -3.25, std::nullopt, std::nullopt},
        {{QuantityId::PulsationPressureAmplitude}, 0.0412, std::nullopt, std::nullopt},
        {{QuantityId::GasDensity, P::Suction}, 2.25, std::nullopt, std::nullopt},
        {{QuantityId::GasDensity, P::Discharge}, 6.75, std::nullopt, std::nullopt},
        {{QuantityId::GasMolarMass, P::Discharge}, 44.01, std::nullopt, std::nullopt},
        {{QuantityId::IdealGasHeatCapacity, P::Suction}, 37.12, std::nullopt, std::nullopt},
        {{QuantityId::IdealGasHeatCapacity, P::Discharge}, 41.30, std::nullopt, std::nullopt},
        {{QuantityId::CvBandLow}, 0.8, std::nullopt, std::nullopt},
        {{QuantityId::CvBandNominal}, 1.0, std::nullopt, std::nullopt},
        {{QuantityId::CvBandHigh}, 1.2, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    // 20 % off 1 is no caution. A reed's entered spring–mass mode is flagged as a poppet's is;
    // without a spring rate and mass no mode is computed and the ratio does not apply.
    r.modalResult.freqRatio = 1.2;
    EXPECT_EQ(shownQuantity(QuantityId::ModalFrequencyRatio, r, p).risk, Risk::Pass);
    model::CompressorParams reed = p;
    reed.valveType = model::ValveType::Reed;
    EXPECT_EQ(shownQuantity(QuantityId::ModalFrequencyRatio, r, reed).risk, Risk::Pass);
    r.modalResult.springModeChecked = false;
    EXPECT_EQ(shownQuantity(QuantityId::ModalFrequencyRatio, r, reed).notComputed, NotComputed::DoesNotApply);
    // Without a state there is no density to show.
    EXPECT_EQ(shownQuantity({QuantityId::GasDensity, P::Suction}, AnalysisResult{}, p).notComputed, NotComputed::Absent);
}

TEST(ShownQuantity, RingMeanDiameterSumsFollowTheFirstRuleThatAppliesAtEachEndsSeat) {
    // Worked by hand: OD+ID pairs (0.100 + 0.090)/2 + (0.080 + 0.070)/2 = 0.170 m; D_inner
    // 2 × (D + 0.050)/2 on the seat of each end, 0.150 m on the 100 mm suction valve and 0.170 m
    // on the 120 mm discharge valve where no seat diameter is entered; equal pitch
    // n(D − b) − n(n − 1)(b + t) = 3 × 0.112 − 6 × 0.012 = 0.264 m, one ring (D + D − 2t)/2 = 0.116 m;
    // estimate 2 × (0.100 + 0.039)/2 = 0.139 m.
    struct Case {
        const char* name;
        std::int64_t rings;
        double valveOD, dischargeOD, seat, inner, b, t;
        std::vector<double> outer, innerList;
        double suctionMm, dischargeMm;
    };
    const Case cases[] = {
        {"ring lists", 2, 0.100, 0.120, 0.100, 0.0, 0.0, 0.0, {0.100, 0.080}, {0.090, 0.070}, 170.0, 170.0},
        {"lists shorter than the ring count", 2, 0.100, 0.0, 0.100, 0.050, 0.0, 0.0, {0.100}, {0.090}, 150.0, 150.0},
        {"no seat diameter: each valve's own", 2, 0.100, 0.120, 0.0, 0.050, 0.0, 0.0, {}, {}, 150.0, 170.0},
        {"equal pitch, three rings", 3, 0.120, 0.0, 0.120, 0.0, 0.008, 0.004, {}, {}, 264.0, 264.0},
        {"equal pitch, one ring", 1, 0.120, 0.0, 0.120, 0.0, 0.008, 0.004, {}, {}, 116.0, 116.0},
        {"inner not below D, no pitch", 2, 0.100, 0.0, 0.100, 0.120, 0.0, 0.0, {}, {}, 139.0, 139.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = doubleActing();
        p.nRings = c.rings;
        p.valveOD = c.valveOD;
        p.dischargeValveOD = c.dischargeOD;
        p.seatOuterDiameter = c.seat;
        p.seatInnerDiameterM = c.inner;
        p.seatChannelWidthM = c.b;
        p.ringWallThicknessM = c.t;
        p.ringOuterDiametersM = c.outer;
        p.ringInnerDiametersM = c.innerList;
        const ExpectedReading sums[] = {
            {{QuantityId::RingMeanDiameterSum, P::Suction}, c.suctionMm, std::nullopt, std::nullopt},
            {{QuantityId::RingMeanDiameterSum, P::Discharge}, c.dischargeMm, std::nullopt, std::nullopt},
        };
        expectReadings(sums, AnalysisResult{}, p);
    }
    // A plate's flow area is its seat's, a poppet's its seat contact's.
    for (const model::ValveType type : {model::ValveType::Plate, model::ValveType::Poppet}) {
        model::CompressorParams p = doubleActing();
        p.valveType = type;
        EXPECT_EQ(shownQuantity({QuantityId::RingMeanDiameterSum, P::Suction}, AnalysisResult{}, p).notComputed,
                  NotComputed::DoesNotApply);
    }
}

TEST(ShownQuantity, PoppetSeatJetAndGuideFiguresCarryTheirChecksVerdicts) {
    model::CompressorParams p = doubleActing();
    p.valveType = model::ValveType::Poppet;
    AnalysisResult r;
    r.poppetSeatContact = PoppetSeatContactResult{.staticForceN = 310.0, .impactForceN = 1450.0, .staticPressureMPa = 180.0,
                                                  .impactPressureMPa = 520.0, .allowStaticMPa = 200.0,
                                                  .allowImpactMPa = 450.0, .staticPass = true, .impactPass = false,
                                                  .wearIndexMPaMs = 96.0};
    r.poppetFIV = PoppetFIVResult{.applicable = true, .fVortexHz = 120.0, .fLateralHz = 100.0, .ratio = 1.2, .band = "High"};
    r.poppetGuideWear = PoppetGuideWearResult{.applicable = true, .pvMPaMs = 0.031, .band = "Low"};
    // The valves leave their seats: the impact's figures stand.
    for (physics::ODEResult* run : {&r.odeResult, &r.dischargeOdeResult}) run->peakLiftMm = 1.5;
    const ExpectedReading cases[] = {
        {{QuantityId::PoppetStaticContactPressure}, 180.0, Risk::Pass, 200.0},
        {{QuantityId::PoppetImpactContactPressure}, 520.0, Risk::Fail, 450.0},
        // 50 ≤ 96 < 150 MPa·m/s: the moderate band.
        {{QuantityId::PoppetWearIndex}, 96.0, Risk::Caution, 150.0},
        {{QuantityId::PoppetStaticSeatForce}, 310.0, std::nullopt, std::nullopt},
        {{QuantityId::PoppetImpactSeatForce}, 1450.0, std::nullopt, std::nullopt},
        {{QuantityId::PoppetVortexFrequency}, 120.0, std::nullopt, std::nullopt},
        {{QuantityId::PoppetLateralFrequency}, 100.0, std::nullopt, std::nullopt},
        {{QuantityId::PoppetVortexRatio}, 1.2, Risk::Fail, std::nullopt},
        {{QuantityId::PoppetGuideWearIndex}, 0.031, Risk::Pass, 0.2},
    };
    expectReadings(cases, r, p);
    // A check that did not apply has no figures.
    r.poppetFIV->applicable = false;
    r.poppetSeatContact.reset();
    EXPECT_EQ(shownQuantity(QuantityId::PoppetVortexRatio, r, p).notComputed, NotComputed::DoesNotApply);
    EXPECT_EQ(shownQuantity(QuantityId::PoppetWearIndex, r, p).notComputed, NotComputed::DoesNotApply);
}

}  // namespace
}  // namespace hlm::analysis

namespace hlm::analysis {
namespace {

// The bands the Performance tab once applied itself, now the catalogue's one verdict: each
// figure just either side of its bounds, with the bounds worked from the table's own labels.
TEST(ShownQuantity, PerformanceFiguresAreJudgedAtTheirBounds) {
    const model::CompressorParams p = doubleActing();
    struct Case {
        const char* what;
        void (*set)(AnalysisResult&, double);
        QuantityId id;
        double value;
        Risk risk;
    };
    const auto retention = [](AnalysisResult& r, double pct) {
        r.dischargeTempMargin = {.tDisPolytropicC = 100.0, .tDisCorrectedC = 100.0, .tMaxC = 240.0, .marginK = 140.0};
        r.dischargeTempMargin.strengthRetentionPct = pct;
    };
    const auto superheat = [](AnalysisResult& r, double k) {
        r.condensateDropout.tDewPointC = 20.0;
        r.condensateDropout.superheatMarginK = k;
    };
    const auto slug = [](AnalysisResult& r, double k) {
        r.materialValues.dewPointDisC = 40.0;
        r.materialValues.dewPointMarginK = k;
    };
    const auto indicated = [](AnalysisResult& r, double eta) { r.indicatorDiagrams.indicatedEfficiency = eta / 100.0; };
    const auto crankEnd = [](AnalysisResult& r, double eta) {
        r.indicatorDiagrams.wIndicatedKJCE = 0.2;
        r.indicatorDiagrams.wIsentropicKJCE = 0.2 * eta / 100.0;
    };
    const Case cases[] = {
        // Flexural strength kept: a fail below 60 %, a caution below 70 %.
        {"retention", retention, QuantityId::StrengthRetention, 59.9, Risk::Fail},
        {"retention", retention, QuantityId::StrengthRetention, 60.0, Risk::Caution},
        {"retention", retention, QuantityId::StrengthRetention, 70.0, Risk::Pass},
        // Superheat over the dew point: a fail below 10 K, a pass from 30 K.
        {"superheat", superheat, QuantityId::SuperheatMargin, 9.9, Risk::Fail},
        {"superheat", superheat, QuantityId::SuperheatMargin, 10.0, Risk::Caution},
        {"superheat", superheat, QuantityId::SuperheatMargin, 30.0, Risk::Pass},
        // Water dew point over the wall: a fail above 0 K, a caution within 10 K below.
        {"slug", slug, QuantityId::LiquidSlugMargin, 0.1, Risk::Fail},
        {"slug", slug, QuantityId::LiquidSlugMargin, -9.9, Risk::Caution},
        {"slug", slug, QuantityId::LiquidSlugMargin, -10.0, Risk::Pass},
        // Indicated efficiency of either end: a pass from 97 %, a caution from 90 %.
        {"indicated", indicated, QuantityId::IndicatedEfficiency, 89.9, Risk::Fail},
        {"indicated", indicated, QuantityId::IndicatedEfficiency, 90.0, Risk::Caution},
        {"indicated", indicated, QuantityId::IndicatedEfficiency, 97.0, Risk::Pass},
        {"crank end", crankEnd, QuantityId::CrankEndIndicatedEfficiency, 89.9, Risk::Fail},
        {"crank end", crankEnd, QuantityId::CrankEndIndicatedEfficiency, 97.0, Risk::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.value));
        AnalysisResult r;
        c.set(r, c.value);
        const ShownQuantity q = shownQuantity(c.id, r, p);
        ASSERT_TRUE(q.value.has_value()) << q.reason;
        EXPECT_NEAR(*q.value, c.value, 1e-9);
        EXPECT_EQ(q.risk, c.risk);
    }
}

// Figures the table once worked out itself: a valve's loss over the stage's power, the peak of a
// sine-shaped drop and the closed seat's leak in mm³/s.
TEST(ShownQuantity, PerformanceFiguresReadTheirSource) {
    const model::CompressorParams p = doubleActing();
    AnalysisResult r;
    r.flowResult.vlSucHE = 2.0;
    r.flowResult.powerHE = 60.0;
    r.flowResult.powerCE = 40.0;
    r.flowResult.dPDisCE = 0.2;
    r.closedPeriodLeak.qLeakHPm3s = 2.5e-8;
    r.closedPeriodLeak.reynolds = 1200.0;
    r.closedPeriodLeak.hpLaminar = true;
    const ExpectedReading cases[] = {
        {{QuantityId::PositionValveLossShare, P::HeadEndSuction}, 2.0, std::nullopt, std::nullopt},  // 2 kW of 100 kW
        {{QuantityId::PeakValvePressureDrop, P::CrankEndDischarge}, 0.2 * 1.5707963267948966, std::nullopt, std::nullopt},
        {{QuantityId::LeakFlowRate, P::Stage}, 0.025, std::nullopt, std::nullopt},
        {{QuantityId::ClosedSeatReynolds, P::Stage}, 1200.0, std::nullopt, std::nullopt},
    };
    expectReadings(cases, r, p);
    // A poppet's seat is no closed ring seat: its leak does not apply.
    model::CompressorParams poppet = p;
    poppet.valveType = model::ValveType::Poppet;
    EXPECT_EQ(shownQuantity(QuantityId::LeakFlowRate, r, poppet).notComputed, NotComputed::DoesNotApply);
}

}  // namespace
}  // namespace hlm::analysis
