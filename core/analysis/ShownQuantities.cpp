/*
 * Turns an analysis result into figures ready to show. A catalogue gives each quantity its unit,
 * decimals, envelope and reader, and shownQuantity returns the value with its risk and limit, or
 * the reason there is none. Compile-time tables say which figures rest on others, and
 * derivedPassages raises a figure's need for gas, open valves or a valid flow or loss model to
 * that of its sources. A request passes place, applicability, gas passage, valve motion and
 * envelope, in that order, before shownText words it. Lookups index the catalogue by id, so its
 * order must match QuantityId.
 */
#include "core/analysis/ShownQuantities.h"

#include <algorithm>
#include <initializer_list>

#include "core/analysis/GasPassage.h"

#include "core/analysis/quantities/Readings.h"

namespace hlm::analysis {

namespace {

using namespace readings;

//! @name Envelopes
//! @{
constexpr Envelope notNegative(std::string_view reason) { return {.lower = 0.0, .reason = reason}; }

// Open at 0 and closed at 100: an efficiency of 0 % is withheld, 100 % still stands, 104 % is
// withheld. The volumetric, indicated, isothermal, ideal, classical and three-factor efficiencies
// share this envelope, so a change here moves what is shown for them together.
constexpr Envelope efficiencyPercent{.lower = 0.0, .lowerOpen = true, .upper = 100.0,
                                     .reason = "an efficiency outside (0, 100] %"};

// The lower bound is in °C: the kelvin value of 0 °C with its sign turned. lowerOpen keeps
// absolute zero itself out. No upper bound is set, so whether a temperature is too hot is for the
// reading's risk and limit to say, not for the envelope. Temperature margins such as
// ElementTemperatureMargin carry an empty envelope instead, because a negative margin in kelvin is
// a valid answer.
constexpr Envelope aboveAbsoluteZero{.lower = -util::kKelvinAtZeroCelsius, .lowerOpen = true,
                                      .reason = "a temperature below absolute zero"};

// Closed at both ends, so 0° and 360° both stand. It also bounds durations such as
// ValveOpenDuration and ReversalDuration, where 360° is a whole revolution and 0° none of it;
// opening either end would withhold those.
constexpr Envelope crankAngle{.lower = 0.0, .upper = 360.0, .reason = "an angle outside 0 … 360°"};

// Signed, unlike crankAngle: a lag may fall on either side of zero, up to half a revolution each
// way. A difference of two angles has to be brought into this range before it gets here. 350°
// would be withheld, whereas −10°, the same position on the circle, stands.
constexpr Envelope lagAngle{.lower = -180.0, .upper = 180.0, .reason = "a lag outside −180 … 180°"};

// Six health sub-scores share this envelope, and 6 × 20 gives the 120 points that HealthTotal's
// own envelope allows. Change the one and the other has to follow, as do the "/20" and "/120"
// units in the catalogue.
constexpr Envelope subScore{.lower = 0.0, .upper = 20.0, .reason = "a sub-score outside 0 … 20 points"};

constexpr Envelope riskPercent{.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"};

// Bounds NormalisedLoss and NormalisedDynamics. DesignScore comes from the same rankingFigure
// reader but has an empty envelope, so it may take any finite value, negative ones included.
constexpr Envelope objectivePercent{.lower = 0.0, .upper = 100.0, .reason = "an objective outside 0 … 100 %"};

//! @}

struct Entry {
    // What is known of the quantity without a result. The place kind decides which tags
    // shownQuantity accepts, the envelope is tested in shownReading, unit and decimals steer
    // shownText, and the key starts the text quantityKey builds.
    QuantityInfo info;
    //! What the figure presumes of the result fields it reads itself; the figures it is worked from
    //! (kWorkedFrom) may raise it.
    PresumedPassage passage = PresumedPassage::Unstated;
    // Reads the figure at one place and hands back a Reading: whether it applies, its value, any
    // reason it lies outside its formula's range, its risk and its limit. It is called before the
    // gas passage is looked at, so it must cope with a result whose valves stay shut or pass no
    // gas, and leave the withholding to shownQuantity. Ids may share a reader, as Capacity and
    // TrainCapacity do; what sets such ids apart is the rest of their rows.
    Reading (*read)(const Inputs&, QuantityPlace);
};

using Id = QuantityId;
using K = PlaceKind;
using L = LimitSense;
using G = PresumedPassage;

// One entry per quantity, in the order of QuantityId.
constexpr Envelope suitabilityScore{.lower = 0.0, .upper = 100.0, .reason = "a suitability score outside 0 … 100 points"};

// Columns: id, key, place kind, unit, decimals, envelope, limit sense, then the passage the figure
// states for itself and its reader. The size is Id::Count, so a row too many does not compile. The
// number some readers carry belongs with the unit column, 100.0 beside "%" or 1e6 beside "cm³/s",
// so the two change together. An empty envelope lets any finite value stand. A new quantity needs
// its row at the position of its id, and rows in kWorkedFrom and kResultFieldSources where it
// rests on another figure.
constexpr std::array<Entry, static_cast<std::size_t>(Id::Count)> kCatalogue{{
    {{Id::GasVelocityApi618, "gasVelocityApi618", K::PerValveEnd, "m/min", 0, notNegative("a negative velocity"), L::AtMost}, G::GasPasses, gasVelocityApi618},
    {{Id::SimulatedGasVelocity, "simulatedGasVelocity", K::PerPosition, "m/min", 0, notNegative("a negative velocity"), L::None}, G::FlowModelHolds, simulatedGasVelocity},
    {{Id::ValvePressureDrop, "valvePressureDrop", K::PerPosition, "bar", 4, notNegative("a negative pressure drop"), L::None}, G::LossModelHolds, valvePressureDrop},
    {{Id::ValveLossPower, "valveLossPower", K::PerPosition, "kW", 3, notNegative("a negative power loss"), L::None}, G::LossModelHolds, valveLossPower},
    {{Id::ValveLossTotal, "valveLossTotal", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, valveLossTotal},
    {{Id::Capacity, "capacity", K::Stage, "Nm³/min", 2, notNegative("a negative capacity"), L::None}, G::FlowModelHolds, capacity},
    {{Id::SpoutingVelocity, "spoutingVelocity", K::PerValveEnd, "m/s", 2, notNegative("a negative velocity"), L::None}, G::GasPasses, spoutingVelocity},
    {{Id::ExpansionFactorY, "expansionFactorY", K::Stage, "", 4, {.lower = 0.0, .lowerOpen = true, .upper = 1.0, .reason = "an expansion factor outside (0, 1]"}, L::None}, G::GasPasses, expansionFactorY},
    {{Id::VolumetricEfficiency, "volumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, G::FlowModelHolds, volumetricEfficiency},
    {{Id::ValvePressureDropRatio, "valvePressureDropRatio", K::PerValveEnd, "%", 2, {.lower = 0.0, .upper = 100.0, .reason = "a drop above the line pressure"}, L::AtMost}, G::LossModelHolds, valvePressureDropRatio},
    {{Id::BounceCount, "bounceCount", K::Stage, "/rev", 0, notNegative("a negative count"), L::AtMost}, G::ValveOpens, bounceCount},
    {{Id::ImpactVelocity, "impactVelocity", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::AtMost}, G::ValveOpens, impactVelocity},
    {{Id::ElementVelocity, "elementVelocity", K::Stage, "m/s", 3, notNegative("a negative velocity"), L::AtMost}, G::GasPasses, elementVelocity},
    {{Id::FirstReboundHeight, "firstReboundHeight", K::PerValveEnd, "mm", 3, {.lower = 0.0, .reason = kReboundAboveLiftReason, .upperOf = solvedLiftMm}, L::None}, G::ValveOpens, firstReboundHeight},
    {{Id::FlutterRisk, "flutterRisk", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"}, L::AtMost}, G::ValveOpens, flutterRisk},
    {{Id::ResonanceMargin, "resonanceMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::AtLeast}, G::None, resonanceMargin},
    {{Id::FrenkelMach, "frenkelMach", K::PerValveEnd, "", 4, notNegative("a negative Mach number"), L::AtMost}, G::GasPasses, frenkelMach},
    {{Id::PulsationFactor, "pulsationFactor", K::Stage, "×", 4, notNegative("a negative factor"), L::None}, G::None, pulsationFactor},
    {{Id::CvUncertainty, "cvUncertainty", K::Stage, "%", 1, notNegative("a negative band"), L::None}, G::LossModelHolds, cvUncertainty},
    {{Id::SuctionZ, "suctionZ", K::Stage, "", 6, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, G::None, suctionZ},
    {{Id::Api618Pulsation, "api618Pulsation", K::Stage, "%", 2, notNegative("a negative ratio"), L::AtMost}, G::None, api618Pulsation},
    {{Id::HealthTotal, "healthTotal", K::Stage, "/120", 0, {.lower = 0.0, .upper = 120.0, .reason = "a total outside 0 … 120 points"}, L::Bands}, G::None, healthTotal},
    {{Id::HealthVelocityScore, "healthVelocityScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::velScore>},
    {{Id::HealthLossScore, "healthLossScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::lossScore>},
    {{Id::HealthBounceScore, "healthBounceScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::bounceScore>},
    {{Id::HealthFlutterScore, "healthFlutterScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::flutterScore>},
    {{Id::HealthImpactScore, "healthImpactScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::impactScore>},
    {{Id::HealthSealingScore, "healthSealingScore", K::Stage, "/20", 0, subScore, L::Bands}, G::None, healthSubScore<&model::HealthScore::sealingScore>},
    {{Id::DischargeTemperature, "dischargeTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::AtMost}, G::None, dischargeTemperature},
    {{Id::DischargeTemperatureBeforeCorrection, "dischargeTemperatureBeforeCorrection", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, G::GasPasses, dischargeTemperatureBeforeCorrection},
    {{Id::IndicatedEfficiency, "indicatedEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, G::FlowModelHolds, indicatedEfficiency},
    {{Id::IsothermalEfficiency, "isothermalEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, G::FlowModelHolds, isothermalEfficiency},
    {{Id::RodLoadMaxTension, "rodLoadMaxTension", K::Stage, "N", 0, {}, L::None}, G::None, rodLoadMaxTension<stageRodLoad>},
    {{Id::RodLoadMaxCompression, "rodLoadMaxCompression", K::Stage, "N", 0, notNegative("a negative magnitude"), L::None}, G::None, rodLoadMaxCompression<stageRodLoad>},
    {{Id::SeatGasForce, "seatGasForce", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, G::GasPasses, seatGasForce},
    {{Id::HoldOpenRatio, "holdOpenRatio", K::PerValveEnd, "", 2, notNegative("a negative ratio"), L::AtLeast}, G::ValveOpens, holdOpenRatio},
    {{Id::RunBounceCount, "runBounceCount", K::PerPosition, "/rev", 0, notNegative("a negative count"), L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::bounceCount>},
    {{Id::RunPeakVelocity, "runPeakVelocity", K::PerPosition, "m/s", 3, notNegative("a negative velocity"), L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::maxVelocity>},
    {{Id::RunImpactVelocity, "runImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::maxImpactVelocity>},
    {{Id::RunOpenFraction, "runOpenFraction", K::PerPosition, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::openFraction, 100.0>},
    {{Id::RunFlutterRisk, "runFlutterRisk", K::PerPosition, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a risk outside 0 … 100 %"}, L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::flutterRisk, 100.0>},
    {{Id::RunBounceRisk, "runBounceRisk", K::PerPosition, "", 3, {.lower = 0.0, .upper = 1.0, .reason = "a risk index outside 0 … 1"}, L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::bounceRisk>},
    {{Id::RunCompositeIndex, "runCompositeIndex", K::PerPosition, "", 3, {.lower = 0.0, .upper = 1.0, .reason = "a risk index outside 0 … 1"}, L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::composite>},
    {{Id::ShaftPower, "shaftPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, G::FlowModelHolds, shaftPower},
    {{Id::CvAtLift, "cvAtLift", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, G::None, cvAtLift},
    {{Id::PseudoQ, "pseudoQ", K::PerPosition, "%", 2, {}, L::None}, G::LossModelHolds, pseudoQ},
    {{Id::PlastininF, "plastininF", K::Stage, "", 4, notNegative("a negative criterion"), L::AtMost}, G::GasPasses, plastininF},
    {{Id::FrenkelPhi, "frenkelPhi", K::PerValveEnd, "", 3, notNegative("a negative area share"), L::AtLeast}, G::None, frenkelPhi},
    {{Id::StructuralBendingStress, "structuralBendingStress", K::PerValveEnd, "MPa", 2, notNegative("a negative stress"), L::AtMost}, G::None, structuralBendingStress},
    {{Id::StructuralMinThickness, "structuralMinThickness", K::PerValveEnd, "mm", 2, notNegative("a negative thickness"), L::AtMost}, G::None, structuralMinThickness},
    {{Id::SpringGoodmanFactor, "springGoodmanFactor", K::PerValveEnd, "", 2, notNegative("a negative safety factor"), L::Bands}, G::None, springGoodmanFactor},
    {{Id::SpringLife, "springLife", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::Bands}, G::None, springLife},
    {{Id::ValveLossShare, "valveLossShare", K::Stage, "%", 2, notNegative("a negative loss share"), L::AtMost}, G::LossModelHolds, valveLossShareOfStage},
    {{Id::PlateFrequencyRatio, "plateFrequencyRatio", K::Stage, "×", 2, notNegative("a negative frequency ratio"), L::Bands}, G::None, plateFrequencyRatio},
    {{Id::FlutterFrequencyRatio, "flutterFrequencyRatio", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, flutterFrequencyRatio},
    {{Id::HertzImpactForce, "hertzImpactForce", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, G::None, hertzImpactForce},
    {{Id::HertzPeakPressure, "hertzPeakPressure", K::PerValveEnd, "MPa", 1, notNegative("a negative pressure"), L::AtMost}, G::None, hertzPeakPressure},
    {{Id::SeatFieldLife, "seatFieldLife", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::Bands}, G::ValveOpens, seatFieldLife},
    {{Id::SeatErosionRate, "seatErosionRate", K::PerValveEnd, "mm/kh", 4, notNegative("a negative wear rate"), L::Bands}, G::ValveOpens, seatErosionRate},
    {{Id::SeatMaintenanceInterval, "seatMaintenanceInterval", K::PerValveEnd, "h", 0, notNegative("a negative interval"), L::Bands}, G::ValveOpens, seatMaintenanceInterval},
    {{Id::BendingStressRatio, "bendingStressRatio", K::Stage, "", 3, notNegative("a negative stress ratio"), L::Bands}, G::None, bendingStressRatio},
    {{Id::BendingFatigueLife, "bendingFatigueLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, G::None, bendingFatigueLife},
    {{Id::SoundPressureLevel, "soundPressureLevel", K::Stage, "dB(A)", 1, {}, L::Bands}, G::None, soundPressureLevel},
    {{Id::CoilClashFactor, "coilClashFactor", K::Stage, "", 3, notNegative("a negative height ratio"), L::Bands}, G::None, coilClashFactor},
    {{Id::ResonanceBandMargin, "resonanceBandMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, G::None, resonanceBandMargin},
    {{Id::ElementTemperatureMargin, "elementTemperatureMargin", K::Stage, "K", 1, {}, L::Bands}, G::None, elementTemperatureMargin},
    {{Id::ThermalStressFactor, "thermalStressFactor", K::Stage, "", 2, notNegative("a negative safety factor"), L::Bands}, G::None, thermalStressFactor},
    {{Id::GasLoadedNaturalFrequency, "gasLoadedNaturalFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, gasLoadedNaturalFrequency},
    {{Id::CvBandLossLow, "cvBandLossLow", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, cvBandLoss<&CvSensitivityBand::lossLow, &CvSensitivityBand::lowInModelRange>},
    {{Id::CvBandLossHigh, "cvBandLossHigh", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, cvBandLoss<&CvSensitivityBand::lossHigh, &CvSensitivityBand::highInModelRange>},
    {{Id::PressureRatio, "pressureRatio", K::Stage, "", 2, notNegative("a negative pressure ratio"), L::None}, G::None, pressureRatio},
    {{Id::TrainCapacity, "trainCapacity", K::Stage, "Nm³/min", 2, notNegative("a negative capacity"), L::None}, G::FlowModelHolds, capacity},
    {{Id::ValveCloseAngle, "valveCloseAngle", K::PerPosition, "°", 1, crankAngle, L::None}, G::ValveOpens, valveCloseAngle},
    {{Id::ValveOpenLag, "valveOpenLag", K::PerPosition, "°", 1, lagAngle, L::Bands}, G::ValveOpens, valveOpenLag},
    {{Id::ValveCloseLag, "valveCloseLag", K::PerPosition, "°", 1, lagAngle, L::Bands}, G::ValveOpens, valveCloseLag},
    {{Id::SeatPressureDrop, "seatPressureDrop", K::PerValveEnd, "bar", 3, notNegative("a negative pressure drop"), L::None}, G::LossModelHolds, seatPressureDrop},
    {{Id::BendingStress, "bendingStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::Bands}, G::None, bendingStress},
    {{Id::BendingFatigueSafetyFactor, "bendingFatigueSafetyFactor", K::Stage, "", 2, notNegative("a negative safety factor"), L::AtLeast}, G::None, bendingFatigueSafetyFactor},
    {{Id::SpringMassFrequency, "springMassFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, springMassFrequency},
    {{Id::ReducedVelocity, "reducedVelocity", K::PerValveEnd, "", 2, notNegative("a negative reduced velocity"), L::Bands}, G::GasPasses, reducedVelocity},
    {{Id::GasStiffnessRatio, "gasStiffnessRatio", K::Stage, "×", 3, notNegative("a negative stiffness ratio"), L::Bands}, G::None, gasStiffnessRatio},
    {{Id::GasFrequencyUpshift, "gasFrequencyUpshift", K::Stage, "%", 1, notNegative("a gas spring that lowers the frequency"), L::Bands}, G::None, gasFrequencyUpshift},
    {{Id::CurtainMach, "curtainMach", K::PerPosition, "", 3, notNegative("a negative Mach number"), L::Bands}, G::GasPasses, curtainMach},
    {{Id::VelocityCoefficient, "velocityCoefficient", K::PerValveEnd, "", 3, notNegative("a negative velocity ratio"), L::Bands}, G::GasPasses, velocityCoefficient},
    {{Id::LiftEfficiency, "liftEfficiency", K::PerValveEnd, "%", 1, notNegative("a negative lift"), L::Bands}, G::None, liftEfficiency},
    {{Id::AcousticHarmonicMargin, "acousticHarmonicMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, G::None, acousticHarmonicMargin},
    {{Id::EstimatedLife, "estimatedLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, G::ValveOpens, estimatedLife},
    {{Id::HelmholtzFrequency, "helmholtzFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::Bands}, G::None, helmholtzFrequency},
    {{Id::HelmholtzRatio1x, "helmholtzRatio1x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, helmholtzRatio<&HelmholtzResonResult::ratio1x>},
    {{Id::HelmholtzRatio2x, "helmholtzRatio2x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, helmholtzRatio<&HelmholtzResonResult::ratio2x>},
    {{Id::HelmholtzRatio3x, "helmholtzRatio3x", K::Stage, "", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, helmholtzRatio<&HelmholtzResonResult::ratio3x>},
    {{Id::ValvePressureDropApi618, "valvePressureDropApi618", K::PerValveEnd, "bar", 4, notNegative("a negative pressure drop"), L::None}, G::LossModelHolds, valvePressureDropApi618},
    {{Id::HeatCapacityRatio, "heatCapacityRatio", K::Stage, "", 4, {.lower = 1.0, .reason = "a heat capacity ratio below 1"}, L::None}, G::None, heatCapacityRatio},
    {{Id::SpringIndex, "springIndex", K::Stage, "", 2, {.lower = 1.0, .lowerOpen = true, .reason = "a coil no wider than its wire"}, L::Bands}, G::None, springIndex},
    {{Id::TrainShaftPower, "trainShaftPower", K::Stage, "kW", 1, notNegative("a negative power"), L::None}, G::FlowModelHolds, shaftPower},
    {{Id::TrainValveLoss, "trainValveLoss", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::FlowModelHolds, valveLossTotal},
    {{Id::TrainPressureRatio, "trainPressureRatio", K::Stage, "", 2, notNegative("a negative pressure ratio"), L::None}, G::None, pressureRatio},
    {{Id::PortHelmholtzFrequency, "portHelmholtzFrequency", K::PerValveEnd, "Hz", 1, notNegative("a negative frequency"), L::Bands}, G::None,
     acousticResonance<&AcousticResult::fHelmholtzSuc, &AcousticResult::fHelmholtzDis, &AcousticHarmonicCheck::nearHelmholtzSuc,
                       &AcousticHarmonicCheck::nearHelmholtzDis>},
    {{Id::QuarterWaveFrequency, "quarterWaveFrequency", K::PerValveEnd, "Hz", 1, notNegative("a negative frequency"), L::Bands}, G::None,
     acousticResonance<&AcousticResult::fQuarterWaveSuc, &AcousticResult::fQuarterWaveDis, &AcousticHarmonicCheck::nearQWSuc,
                       &AcousticHarmonicCheck::nearQWDis>},
    {{Id::ValveLift, "valveLift", K::PerValveEnd, "mm", 2, notNegative("a negative lift"), L::AtMost}, G::None, valveLift},
    {{Id::StagePower, "stagePower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, G::LossModelHolds, stagePower},
    {{Id::TrainTotalPower, "trainTotalPower", K::Stage, "kW", 1, notNegative("a negative power"), L::None}, G::FlowModelHolds, stagePower},
    {{Id::CurtainVelocity, "curtainVelocity", K::PerValveEnd, "m/s", 2, notNegative("a negative velocity"), L::None}, G::GasPasses, curtainVelocity},
    {{Id::OpeningFactor, "openingFactor", K::PerValveEnd, "", 2, notNegative("a negative ratio"), L::AtLeast}, G::ValveOpens, openingFactor},
    {{Id::IsentropicExponent, "isentropicExponent", K::Stage, "", 4, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, G::None, isentropicExponent},
    {{Id::PlateNaturalFrequency, "plateNaturalFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, G::None, plateNaturalFrequency},
    {{Id::DischargePulsationFactor, "dischargePulsationFactor", K::Stage, "×", 4, notNegative("a negative factor"), L::None}, G::None, dischargePulsationFactor},
    {{Id::EulerWaveSpeed, "eulerWaveSpeed", K::Stage, "m/s", 1, notNegative("a negative wave speed"), L::None}, G::None, eulerWaveSpeed},
    {{Id::DischargeZ, "dischargeZ", K::Stage, "", 6, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, G::None, dischargeZ},
    {{Id::DischargeHeatCapacityRatio, "dischargeHeatCapacityRatio", K::Stage, "", 4, {.lower = 1.0, .reason = "a heat capacity ratio below 1"}, L::None}, G::None, dischargeHeatCapacityRatio},
    {{Id::HeatTransferCorrection, "heatTransferCorrection", K::Stage, "K", 3, {}, L::None}, G::GasPasses, heatTransferCorrection},
    {{Id::RingRigidModeFrequency, "ringRigidModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, ringModeFrequency<1>},
    {{Id::RingOvalModeFrequency, "ringOvalModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, ringModeFrequency<2>},
    {{Id::RingTriangularModeFrequency, "ringTriangularModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, ringModeFrequency<3>},
    {{Id::RingSquareModeFrequency, "ringSquareModeFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, ringModeFrequency<4>},
    {{Id::RingRigidModeHarmonicDistance, "ringRigidModeHarmonicDistance", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, G::None, ringRigidModeHarmonicDistance},
    {{Id::PlateOvalBendingFrequency, "plateOvalBendingFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, plateBendingFrequency<&ModalResult::fBend1>},
    {{Id::PlateTriangularBendingFrequency, "plateTriangularBendingFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, plateBendingFrequency<&ModalResult::fBend2>},
    {{Id::RodLoadTotal, "rodLoadTotal", K::Stage, "N", 0, notNegative("a negative combined load"), L::None}, G::None, rodLoadTotal<stageRodLoad>},
    {{Id::RodReversalAngle, "rodReversalAngle", K::Stage, "°", 0, crankAngle, L::None}, G::None, rodReversalAngle<stageRodLoad>},
    {{Id::CylinderEndCapacity, "cylinderEndCapacity", K::PerCylinderEnd, "Nm³/min", 3, notNegative("a negative capacity"), L::None}, G::FlowModelHolds, cylinderEndCapacity},
    {{Id::ValveEndLoss, "valveEndLoss", K::PerValveEnd, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, valveEndLoss},
    {{Id::ClosedSeatLeakLoss, "closedSeatLeakLoss", K::Stage, "% pts", 4, notNegative("a negative efficiency loss"), L::AtMost}, G::GasPasses, closedSeatLeakLoss},
    {{Id::BounceRiskIndex, "bounceRiskIndex", K::Stage, "%", 0, riskPercent, L::AtMost}, G::ValveOpens, bounceRiskIndex},
    {{Id::RingModelFlutterRisk, "ringModelFlutterRisk", K::Stage, "%", 0, riskPercent, L::AtMost}, G::None, ringModelFlutterRisk},
    {{Id::NormalisedLoss, "normalisedLoss", K::Stage, "%", 0, objectivePercent, L::Bands}, G::None, rankingFigure},
    {{Id::NormalisedDynamics, "normalisedDynamics", K::Stage, "%", 0, objectivePercent, L::Bands}, G::None, rankingFigure},
    {{Id::DesignScore, "designScore", K::Stage, "", 4, {}, L::None}, G::None, rankingFigure},
    {{Id::ScoreRobustnessSpread, "scoreRobustnessSpread", K::Stage, "", 3, notNegative("a negative spread"), L::Bands}, G::None, rankingFigure},
    {{Id::SuctionPressure, "suctionPressure", K::Stage, "bar", 2, notNegative("a negative pressure"), L::None}, G::None, suctionPressure},
    {{Id::SuctionTemperature, "suctionTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, G::None, suctionTemperature},
    {{Id::PlastininAlpha, "plastininAlpha", K::Stage, "", 3, notNegative("a negative flow coefficient"), L::None}, G::None, plastininAlpha},
    {{Id::LiftDurabilityLimit, "liftDurabilityLimit", K::Stage, "mm", 2, notNegative("a negative lift"), L::None}, G::None, liftDurabilityLimit},
    {{Id::PlastininFLimit, "plastininFLimit", K::Stage, "", 2, notNegative("a negative criterion"), L::None}, G::None, plastininFLimitOfBand},
    {{Id::PlastininFMargin, "plastininFMargin", K::Stage, "", 4, {}, L::AtLeast}, G::GasPasses, plastininFMargin},
    {{Id::FrenkelMachTableLimit, "frenkelMachTableLimit", K::Stage, "", 2, notNegative("a negative Mach number"), L::None}, G::None, frenkelMachTableLimit},
    {{Id::FrenkelKCorrection, "frenkelKCorrection", K::Stage, "", 3, notNegative("a negative factor"), L::None}, G::None, frenkelKCorrection},
    {{Id::FrenkelCorrectionExponent, "frenkelCorrectionExponent", K::Stage, "", 3, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, G::None, frenkelCorrectionExponent},
    {{Id::FrenkelMachLimit, "frenkelMachLimit", K::Stage, "", 3, notNegative("a negative Mach number"), L::None}, G::None, frenkelMachLimit},
    {{Id::FrenkelMachMargin, "frenkelMachMargin", K::PerValveEnd, "", 4, {}, L::AtLeast}, G::GasPasses, frenkelMachMargin},
    {{Id::FrenkelSpringForceLight, "frenkelSpringForceLight", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, G::None, frenkelSpringForceLight},
    {{Id::FrenkelSpringForceHeavy, "frenkelSpringForceHeavy", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, G::None, frenkelSpringForceHeavy},
    {{Id::StructuralAllowableStress, "structuralAllowableStress", K::Stage, "MPa", 1, notNegative("a negative stress"), L::None}, G::None, structuralAllowableStress},
    {{Id::StressWaveImpactStress, "stressWaveImpactStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::Bands}, G::None, stressWaveImpactStress},
    {{Id::HertzHalfWidth, "hertzHalfWidth", K::PerValveEnd, "mm", 4, {}, L::None}, G::None, hertzHalfWidth},
    {{Id::ImpactEnduranceStress, "impactEnduranceStress", K::Stage, "MPa", 1, notNegative("a negative stress"), L::None}, G::None, impactEnduranceStress},
    {{Id::ImpactFatigueLife, "impactFatigueLife", K::PerValveEnd, "h", 0, {}, L::None}, G::ValveOpens, impactFatigueLife},
    {{Id::BendingSpan, "bendingSpan", K::Stage, "mm", 2, notNegative("a negative thickness"), L::None}, G::None, bendingFigure<&RingBendingStressResult::spanM, 1000.0>},
    {{Id::BendingSlenderness, "bendingSlenderness", K::Stage, "", 1, notNegative("a negative ratio"), L::AtMost}, G::None, bendingSlenderness},
    {{Id::BendingStressAmplitude, "bendingStressAmplitude", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, G::None, bendingFatigueFigure<&RingBendingFatigueResult::sigmaAMPa>},
    {{Id::BendingEquivalentAmplitude, "bendingEquivalentAmplitude", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, G::None, bendingFatigueFigure<&RingBendingFatigueResult::sigmaAEqMPa>},
    {{Id::BendingCyclesToFailure, "bendingCyclesToFailure", K::Stage, "cycles", 0, notNegative("a negative count"), L::AtLeast}, G::None, bendingCyclesToFailure},
    {{Id::CombinedStress, "combinedStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::AtMost}, G::None, combinedStress},
    {{Id::SpringWireStrength, "springWireStrength", K::Stage, "MPa", 0, notNegative("a negative stress"), L::None}, G::None, springWireStrength},
    {{Id::SpringShearAmplitude, "springShearAmplitude", K::PerValveEnd, "MPa", 1, notNegative("a negative stress"), L::None}, G::None, springShearAmplitude},
    {{Id::SpringSeatArea, "springSeatArea", K::Stage, "cm²", 2, {}, L::None}, G::None, springSeatArea},
    {{Id::SpringForceAtFullLift, "springForceAtFullLift", K::PerValveEnd, "N", 1, notNegative("a negative force"), L::None}, G::None, springForceAtFullLift},
    {{Id::CrackPressureDrop, "crackPressureDrop", K::PerValveEnd, "bar", 4, notNegative("a negative pressure drop"), L::None}, G::None, crackPressureDrop},
    {{Id::CoilSolidHeight, "coilSolidHeight", K::Stage, "mm", 2, {}, L::None}, G::None, coilFigure<&SpringCoilClashResult::hSolidMm>},
    {{Id::CoilWorkingHeight, "coilWorkingHeight", K::Stage, "mm", 2, {}, L::None}, G::None, coilFigure<&SpringCoilClashResult::hWorkingMm>},
    {{Id::CoilClashMargin, "coilClashMargin", K::Stage, "mm", 2, {}, L::AtLeast}, G::None, coilClashMargin},
    {{Id::ReboundVelocity, "reboundVelocity", K::PerValveEnd, "m/s", 3, notNegative("a negative velocity"), L::None}, G::None, bounceEstimate<&ValveBounceResult::vReboundSucMps, &ValveBounceResult::vReboundDisMps>},
    {{Id::ReboundsPerClosing, "reboundsPerClosing", K::PerValveEnd, "", 0, notNegative("a negative count"), L::None}, G::None, bounceEstimate<&ValveBounceResult::nBouncesSuc, &ValveBounceResult::nBouncesDis>},
    {{Id::BounceDuration, "bounceDuration", K::PerValveEnd, "ms", 3, {}, L::None}, G::None, bounceEstimate<&ValveBounceResult::tTotalBounceSucMs, &ValveBounceResult::tTotalBounceDisMs>},
    {{Id::ExtraWearCycles, "extraWearCycles", K::Stage, "cycles/hr", 0, notNegative("a negative count"), L::None}, G::None, extraWearCycles},
    {{Id::SeatImpactEnergyPerRev, "seatImpactEnergyPerRev", K::PerValveEnd, "J", 4, {}, L::None}, G::None, seatImpactEnergyPerRev},
    {{Id::RingContactPressure, "ringContactPressure", K::Stage, "MPa", 2, notNegative("a negative pressure"), L::None}, G::None, slidingWearFigure<&RingWearRateResult::contactPressureMPa>},
    {{Id::PvProduct, "pvProduct", K::Stage, "MPa·m/s", 4, notNegative("a negative ratio"), L::AtMost}, G::ValveOpens, pvProduct},
    {{Id::WearVolumePerRev, "wearVolumePerRev", K::Stage, "mm³/rev", 4, {}, L::None}, G::ValveOpens, slidingWearFigure<&RingWearRateResult::volWearPerRevMm3>},
    {{Id::WearVolumePerYear, "wearVolumePerYear", K::Stage, "mm³/yr", 2, {}, L::None}, G::ValveOpens, slidingWearFigure<&RingWearRateResult::volWearAnnualMm3>},
    {{Id::WearDepthRate, "wearDepthRate", K::Stage, "mm/yr", 4, notNegative("a negative wear rate"), L::None}, G::ValveOpens, slidingWearFigure<&RingWearRateResult::depthWearMmPerYear>},
    {{Id::WearDepthLimit, "wearDepthLimit", K::Stage, "mm", 2, notNegative("a negative thickness"), L::None}, G::None, slidingWearFigure<&RingWearRateResult::wearLimitMm>},
    {{Id::SlidingWearLife, "slidingWearLife", K::Stage, "h", 0, notNegative("a negative life"), L::Bands}, G::ValveOpens, slidingWearLife},
    {{Id::FrictionRatio, "frictionRatio", K::Stage, "", 2, notNegative("a negative ratio"), L::Bands}, G::None, frictionRatio},
    {{Id::StaticFrictionForce, "staticFrictionForce", K::Stage, "N", 1, notNegative("a negative force"), L::None}, G::None, stickSlipFigure<&StickSlipResult::fFrictionStaticN>},
    {{Id::KineticFrictionForce, "kineticFrictionForce", K::Stage, "N", 1, notNegative("a negative force"), L::None}, G::None, stickSlipFigure<&StickSlipResult::fFrictionKineticN>},
    {{Id::StribeckVelocity, "stribeckVelocity", K::Stage, "m/s", 4, notNegative("a negative velocity"), L::None}, G::None, stickSlipFigure<&StickSlipResult::vCriticalMps>},
    {{Id::SoundPowerLevel, "soundPowerLevel", K::PerValveEnd, "dB", 1, {}, L::None}, G::None, checkEndFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::lwSucdB, &ValveNoiseResult::lwDisdB>},
    {{Id::SoundPowerLevelCombined, "soundPowerLevelCombined", K::Stage, "dB", 1, {}, L::None}, G::None, soundPowerLevelCombined},
    {{Id::ElementServiceTemperature, "elementServiceTemperature", K::Stage, "°C", 0, aboveAbsoluteZero, L::None}, G::None, elementServiceTemperature},
    {{Id::StrengthRetention, "strengthRetention", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::Bands}, G::None, strengthRetention},
    {{Id::LeakFlowRate, "leakFlowRate", K::Stage, "cm³/s", 3, notNegative("a negative flow"), L::None}, G::None, leakFigure<&ClosedPeriodLeakResult::qLeakHPm3s, 1e6>},
    {{Id::DischargeClosedFraction, "dischargeClosedFraction", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, G::None, leakFigure<&ClosedPeriodLeakResult::closedFracDis, 100.0>},
    {{Id::LeakVolumePerRev, "leakVolumePerRev", K::Stage, "cm³", 4, notNegative("a negative flow"), L::None}, G::None, leakFigure<&ClosedPeriodLeakResult::vLeakPerRevM3, 1e6>},
    {{Id::PlastininLossCoefficient, "plastininLossCoefficient", K::PerValveEnd, "", 4, {}, L::None}, G::None, plastininLossCoefficient},
    {{Id::PlastininValveLoss, "plastininValveLoss", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::FlowModelHolds, plastininValveLoss},
    {{Id::PlastininLossDifference, "plastininLossDifference", K::Stage, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, plastininLossDifference},
    {{Id::PositionValveLossShare, "positionValveLossShare", K::PerPosition, "%", 2, notNegative("a negative loss share"), L::None}, G::LossModelHolds, positionValveLossShare},
    {{Id::PeakValvePressureDrop, "peakValvePressureDrop", K::PerPosition, "bar", 2, notNegative("a negative pressure drop"), L::None}, G::LossModelHolds, peakValvePressureDrop},
    {{Id::IdealVolumetricEfficiency, "idealVolumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, G::None, flowAtCylinderEnd<&physics::FlowResult::idealVeHE, &physics::FlowResult::idealVeCE, 100.0>},
    {{Id::ClassicalVolumetricEfficiency, "classicalVolumetricEfficiency", K::PerCylinderEnd, "%", 2, efficiencyPercent, L::None}, G::None, flowAtCylinderEnd<&physics::FlowResult::veHEClassical, &physics::FlowResult::veCEClassical, 100.0>},
    {{Id::ValveDropEfficiencyPenalty, "valveDropEfficiencyPenalty", K::PerCylinderEnd, "% pts", 2, {}, L::None}, G::FlowModelHolds, valveDropEfficiencyPenalty},
    {{Id::OpenSeatLeakFlow, "openSeatLeakFlow", K::PerPosition, "L/s", 3, notNegative("a negative flow"), L::None}, G::None, positiveFlowAtPosition<&physics::FlowResult::leakQSucHELs, &physics::FlowResult::leakQSucCELs, &physics::FlowResult::leakQDisHELs, &physics::FlowResult::leakQDisCELs>},
    {{Id::BlowByEfficiencyLoss, "blowByEfficiencyLoss", K::PerCylinderEnd, "% pts", 3, notNegative("a negative efficiency loss"), L::None}, G::GasPasses, flowAtCylinderEnd<&physics::FlowResult::leakDEtaVHE, &physics::FlowResult::leakDEtaVCE>},
    {{Id::ClosedSeatReynolds, "closedSeatReynolds", K::Stage, "", 1, notNegative("a negative ratio"), L::None}, G::None, leakFigure<&ClosedPeriodLeakResult::reynolds>},
    {{Id::CylinderEndValveLoss, "cylinderEndValveLoss", K::PerCylinderEnd, "kW", 2, notNegative("a negative power loss"), L::None}, G::LossModelHolds, cylinderEndValveLoss},
    {{Id::CylinderEndPower, "cylinderEndPower", K::PerCylinderEnd, "kW", 2, notNegative("a negative power"), L::None}, G::FlowModelHolds, flowAtCylinderEnd<&physics::FlowResult::powerHE, &physics::FlowResult::powerCE>},
    {{Id::IsentropicDischargeTemperature, "isentropicDischargeTemperature", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, G::None, isentropicDischargeTemperature},
    {{Id::CorrectedElementTemperatureMargin, "correctedElementTemperatureMargin", K::Stage, "K", 1, {}, L::Bands}, G::None, correctedElementTemperatureMargin},
    {{Id::AverageZ, "averageZ", K::Stage, "", 5, {.lower = 0.0, .lowerOpen = true, .reason = "a compressibility factor not above 0"}, L::None}, G::None, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::zAvg>},
    {{Id::IsentropicHead, "isentropicHead", K::Stage, "kJ/kg", 2, notNegative("a negative head"), L::None}, G::None, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::isentropicHeadKJ_kg>},
    {{Id::PolytropicHead, "polytropicHead", K::Stage, "kJ/kg", 2, notNegative("a negative head"), L::None}, G::None, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::polytropicHeadKJ_kg>},
    {{Id::IsentropicPower, "isentropicPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, G::FlowModelHolds, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::isentropicPowerKW>},
    {{Id::PolytropicPower, "polytropicPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, G::FlowModelHolds, positiveFigure<&AnalysisResult::thermodynamics, &ThermodynamicValues::polytropicPowerKW>},
    {{Id::IndicatedWork, "indicatedWork", K::PerCylinderEnd, "kJ/cyc", 3, notNegative("a negative work"), L::None}, G::FlowModelHolds, cycleWork<&IndicatorDiagramValues::wIndicatedKJ, &IndicatorDiagramValues::wIndicatedKJCE>},
    {{Id::IsentropicWork, "isentropicWork", K::PerCylinderEnd, "kJ/cyc", 3, notNegative("a negative work"), L::None}, G::FlowModelHolds, cycleWork<&IndicatorDiagramValues::wIsentropicKJ, &IndicatorDiagramValues::wIsentropicKJCE>},
    {{Id::IsothermalWork, "isothermalWork", K::Stage, "kJ/cyc", 3, notNegative("a negative work"), L::None}, G::FlowModelHolds, positiveFigure<&AnalysisResult::indicatorDiagrams, &IndicatorDiagramValues::wIsothermalKJ>},
    {{Id::MeanEffectivePressure, "meanEffectivePressure", K::PerCylinderEnd, "kPa", 1, notNegative("a negative pressure"), L::None}, G::FlowModelHolds, meanEffectivePressure},
    {{Id::IndicatedPower, "indicatedPower", K::Stage, "kW", 2, notNegative("a negative power"), L::None}, G::FlowModelHolds, positiveFigure<&AnalysisResult::indicatorDiagrams, &IndicatorDiagramValues::indicatedPowerKW>},
    {{Id::EffectiveNaturalFrequency, "effectiveNaturalFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, positiveFigure<&AnalysisResult::flutterStability, &ValveFlutterStabilityResult::fNaturalEffHz>},
    {{Id::LogDecrement, "logDecrement", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, G::None, positiveFigure<&AnalysisResult::flutterStability, &ValveFlutterStabilityResult::logDecrement>},
    {{Id::GasSpringStiffness, "gasSpringStiffness", K::Stage, "N/m", 0, notNegative("a negative stiffness"), L::None}, G::ValveOpens, positiveFigure<&AnalysisResult::gasLoading, &ValveGasLoadingResult::kGasNm>},
    {{Id::FlutterFrequencyRatio2x, "flutterFrequencyRatio2x", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, harmonicFrequencyRatio<&FlutterFreqRatioResult::harmonic2Ratio>},
    {{Id::FlutterFrequencyRatio3x, "flutterFrequencyRatio3x", K::Stage, "×", 3, notNegative("a negative frequency ratio"), L::Bands}, G::None, harmonicFrequencyRatio<&FlutterFreqRatioResult::harmonic3Ratio>},
    {{Id::SoundSpeed, "soundSpeed", K::PerValveEnd, "m/s", 1, notNegative("a negative velocity"), L::None}, G::None, soundSpeed},
    {{Id::GapReynoldsNumber, "gapReynoldsNumber", K::PerPosition, "", 0, {.lower = 0.0, .upper = 1e9, .reason = "a Reynolds number beyond any valve flow"}, L::Bands}, G::FlowModelHolds, gapReynoldsNumber},
    {{Id::SpringSurgeFrequency, "springSurgeFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, G::None, springSurgeFrequency},
    {{Id::SpringSurgeMargin, "springSurgeMargin", K::Stage, "%", 1, notNegative("a negative margin"), L::Bands}, G::None, springSurgeMargin},
    {{Id::SpringGoodmanUtilisation, "springGoodmanUtilisation", K::Stage, "", 3, notNegative("a negative ratio"), L::Bands}, G::None, springGoodmanUtilisation},
    {{Id::EffectiveDischargeCoefficient, "effectiveDischargeCoefficient", K::PerValveEnd, "", 3, notNegative("a negative flow coefficient"), L::None}, G::None, effectiveDischargeCoefficient},
    {{Id::RunningFrequency, "runningFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, runningFrequency},
    {{Id::PipeGasVelocity, "pipeGasVelocity", K::Stage, "m/s", 2, notNegative("a negative velocity"), L::None}, G::GasPasses, pulsationFigure<&PulsationSeverityResult::vMeanMs>},
    {{Id::StrouhalNumber, "strouhalNumber", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, pulsationFigure<&PulsationSeverityResult::strouhalSr>},
    {{Id::PulsationPressure, "pulsationPressure", K::Stage, "bar", 4, notNegative("a negative pressure"), L::None}, G::None, pulsationFigure<&PulsationSeverityResult::deltaPPulseBar>},
    {{Id::Api618PulsationMargin, "api618PulsationMargin", K::Stage, "% pts", 2, {}, L::AtLeast}, G::None, api618PulsationMargin},
    {{Id::FrenkelStripFrequency, "frenkelStripFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, G::None, frenkelStripFrequency},
    {{Id::ValvePressureRatio, "valvePressureRatio", K::Stage, "", 4, notNegative("a negative pressure ratio"), L::Bands}, G::GasPasses, valvePressureRatio},
    {{Id::CriticalPressureRatio, "criticalPressureRatio", K::Stage, "", 4, {.lower = 0.0, .upper = 1.0, .reason = "a critical pressure ratio outside 0 … 1"}, L::None}, G::None, criticalPressureRatio},
    {{Id::CrankEndIndicatedEfficiency, "crankEndIndicatedEfficiency", K::Stage, "%", 1, efficiencyPercent, L::Bands}, G::FlowModelHolds, crankEndIndicatedEfficiency},
    {{Id::StagePressureDifference, "stagePressureDifference", K::Stage, "bar", 2, notNegative("a negative pressure drop"), L::None}, G::None, stagePressureDifference},
    {{Id::RingOpeningForceRatio, "ringOpeningForceRatio", K::Stage, "", 1, notNegative("a negative ratio"), L::Bands}, G::None, lowDPRingFigure<&LowDPRingDiagnostic::openingForceRatio, &LowDPRingDiagnostic::openingForce>},
    {{Id::SpringTuningWindow, "springTuningWindow", K::Stage, "%", 0, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::Bands}, G::None, lowDPRingFigure<&LowDPRingDiagnostic::springWindowPct, &LowDPRingDiagnostic::springWindow>},
    {{Id::RingFlutterIndex, "ringFlutterIndex", K::Stage, "", 4, notNegative("a negative ratio"), L::Bands}, G::None, lowDPRingFigure<&LowDPRingDiagnostic::flutterBeta, &LowDPRingDiagnostic::flutterRisk>},
    {{Id::RingContactStress, "ringContactStress", K::Stage, "MPa", 4, notNegative("a negative stress"), L::None}, G::None, creepFigure<&physics::FlowResult::ringContactStressMPa>},
    {{Id::CreepStrain, "creepStrain", K::Stage, "%", 2, notNegative("a negative strain"), L::None}, G::None, creepFigure<&physics::FlowResult::ringCreepStrainPct>},
    {{Id::CreepDeflection, "creepDeflection", K::Stage, "mm", 3, {}, L::None}, G::None, creepFigure<&physics::FlowResult::ringCreepDeflMm>},
    {{Id::CreepPreloadLoss, "creepPreloadLoss", K::Stage, "%", 1, {}, L::Bands}, G::None, creepPreloadLoss},
    {{Id::ResidualPreload, "residualPreload", K::Stage, "N", 1, {}, L::None}, G::None, creepFigure<&physics::FlowResult::ringResidualPreloadN>},
    {{Id::ImpactFatigueLifeBound, "impactFatigueLifeBound", K::PerValveEnd, "h", 0, notNegative("a negative life"), L::None}, G::ValveOpens, impactFatigueLifeBound},
    {{Id::RadiationEfficiency, "radiationEfficiency", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, checkFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::etaRad>},
    {{Id::NoiseImpactEnergy, "noiseImpactEnergy", K::PerValveEnd, "mJ", 3, notNegative("a negative energy"), L::None}, G::None, checkEndFigure<&AnalysisResult::valveNoise, &ValveNoiseResult::impactEnergyJSuc, &ValveNoiseResult::impactEnergyJDis, 1000.0>},
    {{Id::ElementThermalStress, "elementThermalStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, G::None, checkFigure<&AnalysisResult::thermalStress, &ThermalStressResult::sigmaThermalMPa>},
    {{Id::CombinedStressUtilisation, "combinedStressUtilisation", K::Stage, "%", 1, notNegative("a negative ratio"), L::Bands}, G::None, combinedStressUtilisation},
    {{Id::StaticFriction, "staticFriction", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, G::None, stickSlipFigure<&StickSlipResult::muStatic>},
    {{Id::KineticFriction, "kineticFriction", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, G::None, stickSlipFigure<&StickSlipResult::muKinetic>},
    {{Id::SlideVelocity, "slideVelocity", K::Stage, "m/s", 4, notNegative("a negative velocity"), L::Bands}, G::ValveOpens, slideVelocity},
    {{Id::CavityVolume, "cavityVolume", K::Stage, "cm³", 2, notNegative("a negative volume"), L::None}, G::None, cavityFigure<&HelmholtzResonResult::vCavityM3, 1.0e6>},
    {{Id::CavityNeckArea, "cavityNeckArea", K::Stage, "cm²", 2, notNegative("a negative area"), L::None}, G::None, cavityFigure<&HelmholtzResonResult::aNeckM2, 1.0e4>},
    {{Id::CavityNeckLength, "cavityNeckLength", K::Stage, "mm", 2, notNegative("a negative length"), L::None}, G::None, cavityFigure<&HelmholtzResonResult::lEffM, 1000.0>},
    {{Id::WaterDewPoint, "waterDewPoint", K::Stage, "°C", 1, aboveAbsoluteZero, L::None}, G::None, waterDewPoint},
    {{Id::LiquidSlugMargin, "liquidSlugMargin", K::Stage, "K", 1, {}, L::Bands}, G::None, liquidSlugMargin},
    {{Id::SuperheatMargin, "superheatMargin", K::Stage, "K", 1, {}, L::Bands}, G::None, superheatMargin},
    {{Id::DewPointSlope, "dewPointSlope", K::Stage, "bar/K", 4, {}, L::None}, G::None, checkFigure<&AnalysisResult::condensateDropout, &CondensateDropoutResult::ccDpDtBarK>},
    {{Id::LiquidFraction, "liquidFraction", K::Stage, "%", 4, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::AtMost}, G::None, condensateShortfall<&CondensateDropoutResult::liquidFracEstPct>},
    {{Id::AdditionalSuperheat, "additionalSuperheat", K::Stage, "K", 1, notNegative("a negative margin"), L::AtMost}, G::None, condensateShortfall<&CondensateDropoutResult::tSafetyNeededK>},
    {{Id::MaterialThermalStress, "materialThermalStress", K::Stage, "MPa", 2, notNegative("a negative stress"), L::None}, G::None, positiveFigure<&AnalysisResult::materialValues, &MaterialValues::thermalStressMPa>},
    {{Id::MaterialThermalStressRatio, "materialThermalStressRatio", K::Stage, "", 3, notNegative("a negative ratio"), L::None}, G::None, positiveFigure<&AnalysisResult::materialValues, &MaterialValues::thermalStressRatio>},
    {{Id::ReversalDuration, "reversalDuration", K::Stage, "°", 0, crankAngle, L::None}, G::None, reversalFigure<&RodLoadReversalResult::reversalDurationDeg>},
    {{Id::ReversalSeverity, "reversalSeverity", K::Stage, "%", 2, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::AtLeast}, G::None, judgedReversal<&RodLoadReversalResult::reversalSeverityPct>},
    {{Id::ReversalMargin, "reversalMargin", K::Stage, "% pts", 2, {}, L::AtLeast}, G::None, judgedReversal<&RodLoadReversalResult::reversalMarginPct>},
    {{Id::ReversalPressureDrop, "reversalPressureDrop", K::Stage, "bar", 3, {}, L::None}, G::None, reversalFigure<&RodLoadReversalResult::deltaPAtReversalBar>},
    {{Id::ClearanceFactor, "clearanceFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, volumetricFactor<&VEDecompositionResult::lambdaV>},
    {{Id::SuperheatFactor, "superheatFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, volumetricFactor<&VEDecompositionResult::lambdaT>},
    {{Id::LeakageFactor, "leakageFactor", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, volumetricFactor<&VEDecompositionResult::lambdaG>},
    {{Id::ThreeFactorVolumetricEfficiency, "threeFactorVolumetricEfficiency", K::Stage, "%", 2, efficiencyPercent, L::None}, G::FlowModelHolds, volumetricFactor<&VEDecompositionResult::etaV3factor, 100.0>},
    {{Id::CrankRodRatio, "crankRodRatio", K::Stage, "", 4, notNegative("a negative ratio"), L::None}, G::None, crankRodRatio},
    {{Id::PlastininPhi, "plastininPhi", K::PerValveEnd, "cm²", 2, notNegative("a negative area"), L::None}, G::None, plastininPhi},
    {{Id::DeclaredDischargeTemperatureDeviation, "declaredDischargeTemperatureDeviation", K::Stage, "K", 0, {}, L::Bands}, G::None, declaredDischargeTemperatureDeviation},
    {{Id::ImpactKineticEnergy, "impactKineticEnergy", K::PerPosition, "mJ", 3, notNegative("a negative energy"), L::None}, G::ValveOpens, impactKineticEnergy},
    {{Id::SeatImpactStress, "seatImpactStress", K::PerPosition, "MPa", 2, notNegative("a negative stress"), L::Bands}, G::ValveOpens, seatImpactStress},
    {{Id::ImpactPvProduct, "impactPvProduct", K::PerValveEnd, "MPa·m/s", 4, notNegative("a negative ratio"), L::Bands}, G::None, impactPvProduct},
    {{Id::WahlFactor, "wahlFactor", K::Stage, "", 3, notNegative("a negative factor"), L::None}, G::None, wahlFactor},
    {{Id::SpringShearMean, "springShearMean", K::PerValveEnd, "MPa", 1, {}, L::None}, G::None, springShear<&SpringFatigueResult::shearMeanSucMPa, &SpringFatigueResult::shearMeanDisMPa>},
    {{Id::SpringSlenderness, "springSlenderness", K::Stage, "", 2, notNegative("a negative ratio"), L::None}, G::None, springSlenderness},
    {{Id::SpringWorkingDeflection, "springWorkingDeflection", K::Stage, "mm", 1, {}, L::None}, G::None, springBucklingDeflection<&SpringBucklingResult::workingDeflMm, false>},
    {{Id::SpringCriticalDeflection, "springCriticalDeflection", K::Stage, "mm", 1, {}, L::Bands}, G::None, springBucklingDeflection<&SpringBucklingResult::criticalDeflMm, true>},
    {{Id::PeakDriveForce, "peakDriveForce", K::PerPosition, "N", 1, {}, L::None}, G::ValveOpens, runPeakForce<&physics::ODEResult::gasForce>},
    {{Id::PeakSpringForce, "peakSpringForce", K::PerPosition, "N", 1, {}, L::None}, G::ValveOpens, runPeakForce<&physics::ODEResult::springForce>},
    {{Id::DriveSpringForceRatio, "driveSpringForceRatio", K::PerPosition, "×", 2, {}, L::None}, G::ValveOpens, driveSpringForceRatio},
    {{Id::ModalSpringFrequency, "modalSpringFrequency", K::Stage, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, modalSpringFrequency},
    {{Id::RunSeatImpactVelocity, "runSeatImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::maxSeatImpactVelocity>},
    {{Id::RunGuardImpactVelocity, "runGuardImpactVelocity", K::PerPosition, "m/s", 3, notNegative("a negative impact velocity"), L::None}, G::ValveOpens, runStatistic<&physics::ODEResult::maxGuardImpactVelocity>},
    {{Id::RodLoadCompressionShare, "rodLoadCompressionShare", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, G::None, rodLoadCompressionShare<stageRodLoad>},
    {{Id::RodPeakReversedLoad, "rodPeakReversedLoad", K::Stage, "kN", 2, notNegative("a negative magnitude"), L::None}, G::None, reversalFigure<&RodLoadReversalResult::peakReversalKN>},
    {{Id::RodGasForceAtReversal, "rodGasForceAtReversal", K::Stage, "kN", 2, {}, L::None}, G::None, reversalFigure<&RodLoadReversalResult::fGasAtReversalKN>},
    {{Id::RodInertiaForceAtReversal, "rodInertiaForceAtReversal", K::Stage, "kN", 2, {}, L::None}, G::None, reversalFigure<&RodLoadReversalResult::fInertiaAtReversalKN>},
    {{Id::PlateFlexuralRigidity, "plateFlexuralRigidity", K::Stage, "N·m", 4, notNegative("a negative stiffness"), L::None}, G::None, ringPlateFigure<&RingPlateFreqResult::dPlateNm>},
    {{Id::PlateEffectiveRadius, "plateEffectiveRadius", K::Stage, "mm", 1, notNegative("a negative length"), L::None}, G::None, ringPlateFigure<&RingPlateFreqResult::rEffM, 1000.0>},
    {{Id::Api618PulsationLimit, "api618PulsationLimit", K::Stage, "%", 1, notNegative("a negative ratio"), L::None}, G::None, pulsationFigure<&PulsationSeverityResult::api618LimitPct>},
    {{Id::WallHeatPerRevolution, "wallHeatPerRevolution", K::Stage, "J/rev", 2, {}, L::None}, G::None, heatTransferFigure<&physics::HeatTransferResult::qWallHE>},
    {{Id::HeatTransferVeCorrection, "heatTransferVeCorrection", K::Stage, "%", 4, {}, L::None}, G::None, heatTransferFigure<&physics::HeatTransferResult::veCorrection_HE, 100.0>},
    {{Id::CvBandLow, "cvBandLow", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, G::None, cvBandFigure<&CvSensitivityBand::cvLow>},
    {{Id::CvBandNominal, "cvBandNominal", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, G::None, cvBandFigure<&CvSensitivityBand::cvNominal>},
    {{Id::CvBandHigh, "cvBandHigh", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, G::None, cvBandFigure<&CvSensitivityBand::cvHigh>},
    {{Id::ValveOpenAngle, "valveOpenAngle", K::PerPosition, "°", 1, crankAngle, L::None}, G::ValveOpens, valveOpenAngle},
    {{Id::ValveOpenDuration, "valveOpenDuration", K::PerPosition, "°", 1, crankAngle, L::None}, G::ValveOpens, valveOpenDuration},
    {{Id::IdealOpenAngle, "idealOpenAngle", K::PerPosition, "°", 1, crankAngle, L::None}, G::None, idealOpenAngle},
    {{Id::InputCd, "inputCd", K::PerValveEnd, "", 3, notNegative("a negative flow coefficient"), L::None}, G::None, cdFigure<&CdODEResult::cdInputSuc, &CdODEResult::cdInputDis>},
    {{Id::MeanOpenLift, "meanOpenLift", K::PerValveEnd, "mm", 2, notNegative("a negative lift"), L::None}, G::None, cdFigure<&CdODEResult::meanLiftOpenSucMm, &CdODEResult::meanLiftOpenDisMm>},
    {{Id::AddedMassFraction, "addedMassFraction", K::Stage, "%", 1, notNegative("a negative ratio"), L::Bands}, G::None, addedMassFraction},
    {{Id::ReducedVelocityOnsetShare, "reducedVelocityOnsetShare", K::PerValveEnd, "%", 0, notNegative("a negative reduced velocity"), L::None}, G::GasPasses, reducedVelocityOnsetShare},
    {{Id::GasSpringExponent, "gasSpringExponent", K::Stage, "", 4, {.lower = 1.0, .reason = "an isentropic exponent below 1"}, L::None}, G::None, gasLoadingFigure<&ValveGasLoadingResult::kIsen>},
    {{Id::PoppetStaticContactPressure, "poppetStaticContactPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, G::None, poppetStaticContactPressure},
    {{Id::PoppetImpactContactPressure, "poppetImpactContactPressure", K::Stage, "MPa", 0, notNegative("a negative pressure"), L::AtMost}, G::None, poppetImpactContactPressure},
    {{Id::PoppetWearIndex, "poppetWearIndex", K::Stage, "MPa·m/s", 2, notNegative("a negative wear rate"), L::Bands}, G::None, poppetWearIndex},
    {{Id::PoppetStaticSeatForce, "poppetStaticSeatForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, G::None, seatContactFigure<&PoppetSeatContactResult::staticForceN>},
    {{Id::PoppetImpactSeatForce, "poppetImpactSeatForce", K::Stage, "N", 0, notNegative("a negative force"), L::None}, G::None, seatContactFigure<&PoppetSeatContactResult::impactForceN>},
    {{Id::PoppetContactHalfWidth, "poppetContactHalfWidth", K::Stage, "mm", 3, notNegative("a negative length"), L::None}, G::None, seatContactFigure<&PoppetSeatContactResult::contactHalfWidthMm>},
    {{Id::PoppetVortexFrequency, "poppetVortexFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, G::None, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::fVortexHz>},
    {{Id::PoppetLateralFrequency, "poppetLateralFrequency", K::Stage, "Hz", 1, notNegative("a negative frequency"), L::None}, G::None, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::fLateralHz>},
    {{Id::PoppetVortexRatio, "poppetVortexRatio", K::Stage, "", 2, notNegative("a negative frequency ratio"), L::Bands}, G::None, poppetScreening<&AnalysisResult::poppetFIV, &PoppetFIVResult::ratio, true>},
    {{Id::GuideBearingPressure, "guideBearingPressure", K::Stage, "MPa", 2, notNegative("a negative pressure"), L::None}, G::None, poppetScreening<&AnalysisResult::poppetGuideWear, &PoppetGuideWearResult::bearingPressureMPa>},
    // A stem that never lifts slides in no guide: its slide speed and wear are the motion's.
    {{Id::GuideSlideSpeed, "guideSlideSpeed", K::Stage, "m/s", 2, notNegative("a negative velocity"), L::None}, G::ValveOpens, poppetScreening<&AnalysisResult::poppetGuideWear, &PoppetGuideWearResult::slideSpeedMs>},
    {{Id::CageNominalImpact, "cageNominalImpact", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::None}, G::None, poppetScreening<&AnalysisResult::poppetMaldistribution, &PoppetMaldistributionResult::nominalImpactMs>},
    {{Id::CageWorstImpact, "cageWorstImpact", K::Stage, "m/s", 2, notNegative("a negative impact velocity"), L::AtMost}, G::None, cageWorstImpact},
    {{Id::ModalFrequencyRatio, "modalFrequencyRatio", K::Stage, "", 4, notNegative("a negative frequency ratio"), L::Bands}, G::None, modalFrequencyRatio},
    {{Id::HeatTransferCoefficient, "heatTransferCoefficient", K::Stage, "W/m²K", 1, notNegative("a negative heat transfer coefficient"), L::None}, G::None, heatTransferCoefficient},
    {{Id::PulsationPressureAmplitude, "pulsationPressureAmplitude", K::Stage, "bar", 4, notNegative("a negative pressure"), L::None}, G::None, pulsationPressureAmplitude},
    {{Id::GasDensity, "gasDensity", K::PerValveEnd, "kg/m³", 4, notNegative("a negative density"), L::None}, G::None, gasStateProperty<&physics::EOSResult::rho>},
    {{Id::GasMolarMass, "gasMolarMass", K::PerValveEnd, "g/mol", 4, notNegative("a negative molar mass"), L::None}, G::None, gasStateProperty<&physics::EOSResult::MW>},
    {{Id::IdealGasHeatCapacity, "idealGasHeatCapacity", K::PerValveEnd, "J/(mol·K)", 3, notNegative("a negative heat capacity"), L::None}, G::None, gasStateProperty<&physics::EOSResult::Cp0>},
    {{Id::RingMeanDiameterSum, "ringMeanDiameterSum", K::PerValveEnd, "mm", 0, {.lower = 0.0, .lowerOpen = true, .reason = "a diameter sum not above 0"}, L::None}, G::None, ringMeanDiameterSum},
    {{Id::PoppetGuideWearIndex, "poppetGuideWearIndex", K::Stage, "MPa·m/s", 3, notNegative("a negative wear index"), L::Bands}, G::ValveOpens, poppetGuideWearIndex},
    {{Id::JointRodLoadMaxTension, "jointRodLoadMaxTension", K::Stage, "N", 0, {}, L::None}, G::None, rodLoadMaxTension<jointRodLoad>},
    {{Id::JointRodLoadMaxCompression, "jointRodLoadMaxCompression", K::Stage, "N", 0, notNegative("a negative magnitude"), L::None}, G::None, rodLoadMaxCompression<jointRodLoad>},
    {{Id::JointRodLoadTotal, "jointRodLoadTotal", K::Stage, "N", 0, notNegative("a negative combined load"), L::None}, G::None, rodLoadTotal<jointRodLoad>},
    {{Id::JointRodReversalAngle, "jointRodReversalAngle", K::Stage, "°", 0, crankAngle, L::None}, G::None, rodReversalAngle<jointRodLoad>},
    {{Id::JointRodLoadCompressionShare, "jointRodLoadCompressionShare", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::None}, G::None, rodLoadCompressionShare<jointRodLoad>},
    {{Id::SpringBucklingMargin, "springBucklingMargin", K::Stage, "%", 0, {}, L::Bands}, G::None, springBucklingMargin},
    {{Id::SpringRateBandLow, "springRateBandLow", K::Stage, "N/mm", 0, notNegative("a negative band"), L::None}, G::None, springRateBandEnd<&optimizer::RecommendedRange::lo>},
    {{Id::SpringRateBandHigh, "springRateBandHigh", K::Stage, "N/mm", 0, notNegative("a negative band"), L::None}, G::None, springRateBandEnd<&optimizer::RecommendedRange::hi>},
    {{Id::InertiaPreloadLow, "inertiaPreloadLow", K::Stage, "N", 0, notNegative("a negative force"), L::None}, G::None, inertiaPreloadEnd<&optimizer::RecommendedRange::lo>},
    {{Id::InertiaPreloadHigh, "inertiaPreloadHigh", K::Stage, "N", 0, notNegative("a negative force"), L::None}, G::None, inertiaPreloadEnd<&optimizer::RecommendedRange::hi>},
    {{Id::HarmonicFrequency, "harmonicFrequency", K::PerHarmonic, "Hz", 2, notNegative("a negative frequency"), L::None}, G::None, harmonicFrequency},
    {{Id::HarmonicSpringDistance, "harmonicSpringDistance", K::PerHarmonic, "%", 0, notNegative("a negative margin"), L::None}, G::None, harmonicSpringDistance},
    {{Id::HarmonicBendDistance, "harmonicBendDistance", K::PerHarmonic, "%", 0, notNegative("a negative margin"), L::None}, G::None, harmonicBendDistance},
    {{Id::PeekSuitabilityScore, "peekSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, G::None, materialSuitabilityScore<model::RingMaterial::Peek>},
    {{Id::NylonSuitabilityScore, "nylonSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, G::None, materialSuitabilityScore<model::RingMaterial::Nylon>},
    {{Id::PeekCfSuitabilityScore, "peekCfSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, G::None, materialSuitabilityScore<model::RingMaterial::PeekCF>},
    {{Id::SteelSuitabilityScore, "steelSuitabilityScore", K::Stage, "", 0, suitabilityScore, L::None}, G::None, materialSuitabilityScore<model::RingMaterial::Steel>},
    {{Id::BounceRemainingLife, "bounceRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, G::None, runHistoryFigure},
    {{Id::FlutterRemainingLife, "flutterRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, G::None, runHistoryFigure},
    {{Id::HealthRemainingLife, "healthRemainingLife", K::Stage, "runs", 0, notNegative("a negative life"), L::AtLeast}, G::None, runHistoryFigure},
    {{Id::RemainingLifeRunCount, "remainingLifeRunCount", K::Stage, "runs", 0, notNegative("a negative count"), L::None}, G::None, runHistoryFigure},
    {{Id::DischargeCvAtLift, "dischargeCvAtLift", K::Stage, "", 4, notNegative("a negative flow coefficient"), L::None}, G::None, dischargeCvAtLift},
    {{Id::EndImpactVelocity, "endImpactVelocity", K::PerValveEnd, "m/s", 2, notNegative("a negative impact velocity"), L::AtMost}, G::ValveOpens, endImpactVelocity},
    {{Id::CycleValveLossShare, "cycleValveLossShare", K::Stage, "", 2, {}, L::None}, G::LossModelHolds, cycleValveLossShare},
    // A ring channel's drive is the loss model's line drop, and the cylinder's excursion follows the drops the
    // loss model gives its lines: withheld where that model does not hold.
    {{Id::SeatDrive, "seatDrive", K::PerValveEnd, "bar", 4, notNegative("a negative pressure drop"), L::None}, G::LossModelHolds, seatDrive},
    {{Id::PvContactPressure, "pvContactPressure", K::Stage, "MPa", 3, notNegative("a negative pressure"), L::None}, G::None, pvContactPressure},
    {{Id::LeastOpenFraction, "leastOpenFraction", K::Stage, "%", 1, {.lower = 0.0, .upper = 100.0, .reason = "a share outside 0 … 100 %"}, L::AtLeast}, G::ValveOpens, leastOpenFraction},
    // Read where the valve stays shut, which it judges: no gate of an open valve.
    {{Id::PeakLift, "peakLift", K::PerValveEnd, "mm", 2, notNegative("a negative lift"), L::AtLeast}, G::None, peakLift},
}};

// entry() indexes the catalogue by the number of the id, so a row in the wrong slot would hand out
// another quantity's unit, envelope and reader without any error at run time. With the rows of
// slots 4 and 5 swapped, the loop stops at i = 4, because the id found there is 5.
constexpr bool catalogueInOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].info.id) != i) return false;
    return true;
}
// A row inserted in the middle of the catalogue and an enumerator inserted elsewhere in QuantityId
// both end here: whatever lies between the two positions is shifted by one, and the build stops.
static_assert(catalogueInOrder(), "the catalogue lists the quantities in the order of QuantityId");

// Unstated is the default of Entry::passage and marks a row where the choice was not made. None is
// a choice: the figure stands whether or not gas passes, unless its sources raise it. Without this
// check a forgotten column would go into derivedPassages as if it were a claim about the figure.
constexpr bool everyEntryStatesItsPassage() {
    for (const Entry& e : kCatalogue)
        if (e.passage == PresumedPassage::Unstated) return false;
    return true;
}
// Tests the rows as written, before any raise by sources. A figure whose sources would lift it
// anyway still has to state its own level, which statedPassage reports.
static_assert(everyEntryStatesItsPassage(), "every catalogue entry states what gas passage it presumes");

//! The catalogue figures a figure is worked from: it presumes at least what each of them presumes, so that
//! where one is withheld it is too, for the same reason. The result fields the engine works out of such
//! a figure are in kResultFieldSources.
struct WorkedFrom {
    // Built from a list so that the unused slots hold Count: an aggregate's brace list would fill them
    // with the first quantity, which every figure would then be worked from.
    constexpr WorkedFrom(Id figure, std::initializer_list<Id> sources) : id(figure) {
        // Fills the leading slots in the order given and leaves the rest at Count, which the
        // initialiser of from has set before this body runs; sourcesOf stops at the first Count.
        // The array holds three ids. A fourth source would be written past its end, which is not
        // allowed in a constant expression, so the constexpr table would not compile. A figure
        // with more direct sources needs a longer array first.
        std::copy(sources.begin(), sources.end(), from.begin());
    }
    // The figure that rests on the sources, not a source itself. An id may head one row at most,
    // since sourcesOf stops at the first match and would not see a second row.
    Id id;
    // Direct sources: what a source itself rests on stands in that source's own row and is
    // followed from there.
    std::array<Id, 3> from{Id::Count, Id::Count, Id::Count};  //!< Count: none
};

// Read a row as a figure, then the figures its value comes from. The table serves twice:
// derivedPassages raises presumptions along it at compile time, and workedFromFigure walks it at
// run time to find what rests on the sound speed. The rows must form no loop, because that walk
// recurses and keeps no record of where it has been. Api618PulsationMargin names Api618Pulsation,
// which names PulsationPressure, which names PipeGasVelocity; so the margin ends up presuming
// GasPasses although four rows apart nothing but the velocity states it.
constexpr std::array kWorkedFrom{
    // The pipe's pulsation is excited by the gas the piston drives through the valves into the pipe:
    // a stage whose valves pass none has neither its mean velocity nor its pulsation.
    WorkedFrom{Id::StrouhalNumber, {Id::PipeGasVelocity}},
    WorkedFrom{Id::PulsationPressure, {Id::PipeGasVelocity}},
    WorkedFrom{Id::Api618Pulsation, {Id::PulsationPressure}},
    WorkedFrom{Id::Api618PulsationMargin, {Id::Api618Pulsation}},
    WorkedFrom{Id::PulsationFactor, {Id::PipeGasVelocity}},
    WorkedFrom{Id::DischargePulsationFactor, {Id::PipeGasVelocity}},
    WorkedFrom{Id::PulsationPressureAmplitude, {Id::PulsationFactor}},
    // The flutter table: the clearance gas's stiffness at the volume where the valve opens, and the
    // frequencies and ratios worked from it.
    WorkedFrom{Id::GasLoadedNaturalFrequency, {Id::GasSpringStiffness}},
    WorkedFrom{Id::GasStiffnessRatio, {Id::GasSpringStiffness}},
    WorkedFrom{Id::GasFrequencyUpshift, {Id::GasLoadedNaturalFrequency}},
    WorkedFrom{Id::FlutterFrequencyRatio, {Id::GasLoadedNaturalFrequency}},
    WorkedFrom{Id::FlutterFrequencyRatio2x, {Id::GasLoadedNaturalFrequency}},
    WorkedFrom{Id::FlutterFrequencyRatio3x, {Id::GasLoadedNaturalFrequency}},
    WorkedFrom{Id::ResonanceBandMargin, {Id::FlutterFrequencyRatio}},
    // The element bent by the drop of the gas flowing through the valve.
    WorkedFrom{Id::StructuralBendingStress, {Id::ValvePressureDrop}},
    WorkedFrom{Id::StructuralMinThickness, {Id::ValvePressureDrop}},
    // The discharge temperature is that of the gas delivered, corrected by the heat the gas drawn takes
    // from the walls; what is judged against it has no gas to judge without it.
    WorkedFrom{Id::DischargeTemperature, {Id::DischargeTemperatureBeforeCorrection, Id::HeatTransferCorrection}},
    WorkedFrom{Id::HeatTransferVeCorrection, {Id::HeatTransferCorrection}},
    WorkedFrom{Id::ElementTemperatureMargin, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::MaterialThermalStress, {Id::DischargeTemperatureBeforeCorrection}},
    // The ideal volumetric efficiency re-expands the clearance gas at the discharge state, and the seat's leak,
    // the flow sections and their coefficients are worked at the gas states of both valves: none stands where
    // that temperature is withheld.
    WorkedFrom{Id::IdealVolumetricEfficiency, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::OpenSeatLeakFlow, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::PlastininPhi, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::PlastininAlpha, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::FrenkelPhi, {Id::DischargeTemperatureBeforeCorrection}},
    // Frenkel's spring forces weigh the line pressure over the valve's effective flow section.
    WorkedFrom{Id::FrenkelSpringForceLight, {Id::PlastininPhi}},
    WorkedFrom{Id::FrenkelSpringForceHeavy, {Id::PlastininPhi}},
    WorkedFrom{Id::MaterialThermalStressRatio, {Id::MaterialThermalStress}},
    WorkedFrom{Id::CorrectedElementTemperatureMargin, {Id::DischargeTemperature}},
    // The discharge gas state is worked at the discharge temperature; the mean compressibility takes its Z,
    // and the polytropic head and power take that mean.
    WorkedFrom{Id::DischargeZ, {Id::DischargeTemperature}},
    WorkedFrom{Id::DischargeHeatCapacityRatio, {Id::DischargeTemperature}},
    WorkedFrom{Id::AverageZ, {Id::DischargeZ}},
    WorkedFrom{Id::PolytropicHead, {Id::AverageZ}},
    WorkedFrom{Id::PolytropicPower, {Id::PolytropicHead}},
    WorkedFrom{Id::StrengthRetention, {Id::DischargeTemperature}},
    WorkedFrom{Id::DeclaredDischargeTemperatureDeviation, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::SuperheatMargin, {Id::DischargeTemperature}},
    WorkedFrom{Id::LiquidFraction, {Id::SuperheatMargin}},
    WorkedFrom{Id::AdditionalSuperheat, {Id::SuperheatMargin}},
    WorkedFrom{Id::ElementThermalStress, {Id::HeatTransferCorrection}},
    // Woschni's coefficient and the wall's heat are worked at the cycle's gas temperatures, the discharge's
    // among them: where no gas passes, the wall sees no such cycle.
    WorkedFrom{Id::HeatTransferCoefficient, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::WallHeatPerRevolution, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::CombinedStress, {Id::ElementThermalStress}},
    WorkedFrom{Id::CombinedStressUtilisation, {Id::CombinedStress}},
    // The three factors of η_v share out the gas drawn: its heating by the walls and its leak.
    WorkedFrom{Id::SuperheatFactor, {Id::HeatTransferCorrection}},
    WorkedFrom{Id::LeakageFactor, {Id::BlowByEfficiencyLoss}},
    WorkedFrom{Id::ThreeFactorVolumetricEfficiency, {Id::ClearanceFactor, Id::SuperheatFactor, Id::LeakageFactor}},
    WorkedFrom{Id::ThermalStressFactor, {Id::CombinedStress}},
    // The stress wave of the worst impact: none where no valve leaves its seat to strike it.
    WorkedFrom{Id::StressWaveImpactStress, {Id::ImpactVelocity}},
    // The element's strike on its seat or guard: its contact, the wear and life it costs and the sound it
    // makes are worked from each end's impact velocity, and a valve that never leaves its seat strikes
    // nothing.
    WorkedFrom{Id::HertzImpactForce, {Id::EndImpactVelocity}},
    WorkedFrom{Id::HertzPeakPressure, {Id::EndImpactVelocity}},
    WorkedFrom{Id::HertzHalfWidth, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SeatImpactEnergyPerRev, {Id::EndImpactVelocity}},
    WorkedFrom{Id::ImpactPvProduct, {Id::EndImpactVelocity}},
    WorkedFrom{Id::ImpactFatigueLife, {Id::EndImpactVelocity}},
    WorkedFrom{Id::ImpactFatigueLifeBound, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SeatFieldLife, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SeatErosionRate, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SeatMaintenanceInterval, {Id::EndImpactVelocity}},
    WorkedFrom{Id::NoiseImpactEnergy, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SoundPowerLevel, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SoundPowerLevelCombined, {Id::EndImpactVelocity}},
    WorkedFrom{Id::SoundPressureLevel, {Id::EndImpactVelocity}},
    // The seat's gas force is the loss model's drop over the seat, and what holds the valve open is that force.
    WorkedFrom{Id::SeatGasForce, {Id::SeatPressureDrop}},
    // Torricelli's velocity of the loss model's drop, and the curtain velocity over it: past a choke the
    // incompressible drop they are worked from is no drop the gas sees.
    WorkedFrom{Id::SpoutingVelocity, {Id::ValvePressureDrop}},
    // The ratio across the valve and the expansion factor are the same drop over the line pressure: past a
    // choke that drop can exceed the line itself (a ratio clamped to 0, a Y that works back to more than p_suc).
    WorkedFrom{Id::ValvePressureRatio, {Id::ValvePressureDrop}},
    WorkedFrom{Id::ExpansionFactorY, {Id::ValvePressureDrop}},
    WorkedFrom{Id::VelocityCoefficient, {Id::SpoutingVelocity}},
    // The reduced velocity is the flow's own velocity through the valve over the element's frequency: past a
    // choke that velocity outruns the speed of sound.
    WorkedFrom{Id::ReducedVelocity, {Id::SimulatedGasVelocity}},
    WorkedFrom{Id::ReducedVelocityOnsetShare, {Id::ReducedVelocity}},
    // The curtain velocity and its Mach number are the flow model's gas velocity through the valve: past a
    // choke that velocity outruns the speed of sound.
    WorkedFrom{Id::CurtainVelocity, {Id::SimulatedGasVelocity}},
    WorkedFrom{Id::CurtainMach, {Id::SimulatedGasVelocity}},
    // Plastinin's F and Frenkel's M are worked from the gas the stage delivers through its valves.
    WorkedFrom{Id::PlastininF, {Id::Capacity}},
    WorkedFrom{Id::PlastininFMargin, {Id::PlastininF}},
    WorkedFrom{Id::FrenkelMach, {Id::Capacity}},
    WorkedFrom{Id::FrenkelMachMargin, {Id::FrenkelMach}},
    // The element creeps at the discharge temperature of the gas it passes.
    WorkedFrom{Id::CreepStrain, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::CreepDeflection, {Id::CreepStrain}},
    WorkedFrom{Id::CreepPreloadLoss, {Id::CreepStrain}},
    WorkedFrom{Id::ResidualPreload, {Id::CreepStrain}},
    // A closing's rebounds follow its strike on the seat: none where the valve never leaves it.
    WorkedFrom{Id::ReboundVelocity, {Id::EndImpactVelocity}},
    WorkedFrom{Id::ReboundsPerClosing, {Id::EndImpactVelocity}},
    WorkedFrom{Id::BounceDuration, {Id::EndImpactVelocity}},
    WorkedFrom{Id::ExtraWearCycles, {Id::EndImpactVelocity}},
    // The cylinder's resonances with its ports and ducts ring at the gas's speed of sound: the discharge's is
    // worked at the discharge temperature, and the nearest margin is taken over both ends' resonances.
    WorkedFrom{Id::PortHelmholtzFrequency, {Id::SoundSpeed}},
    WorkedFrom{Id::QuarterWaveFrequency, {Id::SoundSpeed}},
    WorkedFrom{Id::AcousticHarmonicMargin, {Id::PortHelmholtzFrequency, Id::QuarterWaveFrequency}},
    // The discharge valve's closed share of the revolution is the rest of its run's open share, and the
    // leak through the closed seat, worked at the discharge gas's state, is counted over it.
    WorkedFrom{Id::DischargeClosedFraction, {Id::RunOpenFraction}},
    // The closed seat leaks gas of the discharge state, worked at the discharge temperature: where no gas passes,
    // that temperature is withheld and so is the leak.
    WorkedFrom{Id::LeakFlowRate, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::ClosedSeatReynolds, {Id::DischargeTemperatureBeforeCorrection}},
    WorkedFrom{Id::LeakVolumePerRev, {Id::DischargeClosedFraction, Id::LeakFlowRate}},
    WorkedFrom{Id::ClosedSeatLeakLoss, {Id::LeakVolumePerRev}},
    WorkedFrom{Id::HoldOpenRatio, {Id::SeatGasForce}},
    WorkedFrom{Id::OpeningFactor, {Id::SeatDrive, Id::CrackPressureDrop}},
    // Stick-slip is judged at the ring's sliding speed: a ring that never moves does not slide.
    WorkedFrom{Id::FrictionRatio, {Id::SlideVelocity}},
    // A poppet's strike on its seat: the contact, the force and the wear of the impact, none where it
    // never leaves the seat; and the jet through the seat, worked from the loss model's drop.
    WorkedFrom{Id::PoppetImpactContactPressure, {Id::ImpactVelocity}},
    WorkedFrom{Id::PoppetImpactSeatForce, {Id::ImpactVelocity}},
    WorkedFrom{Id::PoppetWearIndex, {Id::ImpactVelocity}},
    WorkedFrom{Id::PoppetVortexFrequency, {Id::ValvePressureDrop}},
    WorkedFrom{Id::PoppetVortexRatio, {Id::PoppetVortexFrequency}},
    // A material is ranked, or excluded, at the discharge temperature and the element's impact.
    WorkedFrom{Id::PeekSuitabilityScore, {Id::DischargeTemperature, Id::ImpactVelocity}},
    WorkedFrom{Id::NylonSuitabilityScore, {Id::DischargeTemperature, Id::ImpactVelocity}},
    WorkedFrom{Id::PeekCfSuitabilityScore, {Id::DischargeTemperature, Id::ImpactVelocity}},
    WorkedFrom{Id::SteelSuitabilityScore, {Id::DischargeTemperature, Id::ImpactVelocity}},
};

// Gives the direct sources of a figure as a view of the used slots of its row.
// DischargeTemperature yields two ids, ThreeFactorVolumetricEfficiency three and Capacity, which
// heads no row, none. Being constexpr, it serves the compile-time raise and the run-time queries
// alike.
constexpr std::span<const Id> sourcesOf(Id id) {
    // The row is taken by reference because the span returned below points into w.from. That array
    // lives in the static table for the whole run; a copied row would end with the loop step and
    // leave the span dangling.
    for (const WorkedFrom& w : kWorkedFrom)
        if (w.id == id) {
            // Counts up to the first Count. The index is compared with the size before the slot is
            // read, since a row with three sources has no Count to stop at: n ends at 3 for it and
            // at 1 for a row with one source.
            std::size_t n = 0;
            while (n < w.from.size() && w.from[n] != Id::Count) ++n;
            return {w.from.data(), n};
        }
    // An empty span, not an error: most plainly it means the figure's own stated passage is all
    // there is. It also ends the recursion in workedFromFigure.
    return {};
}

//! Each figure's presumption raised to the strongest of its sources', worked out until nothing rises
//! (a chain of sources is shorter than the catalogue).
constexpr std::array<PresumedPassage, kCatalogue.size()> derivedPassages() {
    std::array<PresumedPassage, kCatalogue.size()> presumed{};
    // Starts from what the catalogue states, and from here a level can go up but not down, so a
    // figure that states more than its sources keeps its own. ThreeFactorVolumetricEfficiency
    // stays at FlowModelHolds although BlowByEfficiencyLoss behind it states GasPasses.
    // PoppetVortexRatio starts at None and takes LossModelHolds from ValvePressureDrop, by way of
    // PoppetVortexFrequency.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) presumed[i] = kCatalogue[i].passage;
    // One pass carries a rise through a whole chain if each source's row stands above the row that
    // depends on it. A dependant listed above its source costs a further pass, not a wrong result,
    // so rows may be grouped by subject. The bound is there for the compiler's sake too: even rows
    // that formed a loop would let this end.
    for (std::size_t pass = 0; pass < kCatalogue.size(); ++pass) {
        // Reset for each pass, so that it reports this pass alone; carried over, it would keep the
        // loop going to its bound after the levels had settled.
        bool rose = false;
        for (const WorkedFrom& w : kWorkedFrom)
            for (const Id source : sourcesOf(w.id)) {
                // A reference into presumed, so a rise is written back at once and a later row of
                // the same pass already sees it. With a copy, or with a second array filled per
                // pass, each link of a chain would need a pass of its own.
                PresumedPassage& mine = presumed[static_cast<std::size_t>(w.id)];
                const PresumedPassage theirs = presumed[static_cast<std::size_t>(source)];
                // Compares enumerators by the order they are declared in, so PresumedPassage has
                // to run from the weakest demand to the strongest. An enumerator put in the wrong
                // spot would compile and silently change which figures are withheld. Equal levels
                // do not count as a rise, which is what lets the outer loop come to rest.
                if (theirs > mine) {
                    mine = theirs;
                    rose = true;
                }
            }
        // A pass that raised nothing would raise nothing if repeated, as it reads the same levels
        // again. The last pass run is therefore the one that finds everything settled.
        if (!rose) break;
    }
    return presumed;
}

// Indexed by id like the catalogue, so presumedPassage is one lookup with no walk through the
// sources. It holds the raised level, whereas Entry::passage stays what the row states. It is
// derived from both tables, so a change in either reaches it at the next build with nothing to
// keep in step by hand.
constexpr std::array<PresumedPassage, kCatalogue.size()> kPresumed = derivedPassages();

// Compares each pair of rows once. A figure with two rows would lose the second: derivedPassages
// visits both rows but asks sourcesOf by id, which answers with the first one each time, so the
// other sources would raise nothing. The sources of a figure therefore go into one row, as
// DischargeTemperature does with its two.
constexpr bool sourcesListedOnce() {
    for (std::size_t i = 0; i < kWorkedFrom.size(); ++i)
        for (std::size_t j = i + 1; j < kWorkedFrom.size(); ++j)
            if (kWorkedFrom[i].id == kWorkedFrom[j].id) return false;
    return true;
}
static_assert(sourcesListedOnce(), "a figure lists what it is worked from in one row");

// Looks within one row at a time; the same source in different rows is normal, as
// EndImpactVelocity shows. A source named twice in a row would not change the raise, which takes a
// maximum. It would use up one of the three slots, and it points to a mistyped id, say one
// resonance named twice where AcousticHarmonicMargin needs both.
constexpr bool noSourceTwice() {
    for (const WorkedFrom& w : kWorkedFrom) {
        // Just the used slots, as sourcesOf cuts the row at Count. Over the whole array, the
        // unused slots of a row with one source would match each other and fail the check.
        const std::span<const Id> sources = sourcesOf(w.id);
        for (std::size_t i = 0; i < sources.size(); ++i)
            for (std::size_t j = i + 1; j < sources.size(); ++j)
                if (sources[i] == sources[j]) return false;
    }
    return true;
}
static_assert(noSourceTwice(), "a row names each figure it is worked from once");

//! Result fields the engine works out of a figure the catalogue shows, each mapped to that figure (a
//! field worked out of several has a row for each): a figure that reads such a field is worked from
//! that figure. The catalogue's test finds every figure that reads one and holds it to the source.
constexpr std::array kResultFieldSources{
    ResultFieldSource{"pulsationSeverity.vMeanMs", Id::PipeGasVelocity},
    ResultFieldSource{"pulsationSeverity.strouhalSr", Id::PipeGasVelocity},
    ResultFieldSource{"pulsationSeverity.deltaPPulsePa", Id::PipeGasVelocity},
    ResultFieldSource{"pulsationSeverity.deltaPPulseBar", Id::PipeGasVelocity},
    ResultFieldSource{"pulsationSeverity.pulsationRatioPct", Id::PulsationPressure},
    ResultFieldSource{"pulsationSeverity.api618Margin", Id::Api618Pulsation},
    ResultFieldSource{"eulerResult.pulsationFactor", Id::PipeGasVelocity},
    ResultFieldSource{"eulerResult.pulsationFactorDis", Id::PipeGasVelocity},
    ResultFieldSource{"eulerResult.pressureAmplitude", Id::PulsationFactor},
    ResultFieldSource{"gasLoading.vClearanceM3", Id::GasSpringStiffness},
    ResultFieldSource{"gasLoading.kGasNm", Id::GasSpringStiffness},
    ResultFieldSource{"gasLoading.gasStiffnessRatio", Id::GasSpringStiffness},
    ResultFieldSource{"gasLoading.fNatGasHz", Id::GasSpringStiffness},
    ResultFieldSource{"gasLoading.freqShiftUpPct", Id::GasLoadedNaturalFrequency},
    ResultFieldSource{"flutterFreqRatio.fNatGasHz", Id::GasLoadedNaturalFrequency},
    ResultFieldSource{"flutterFreqRatio.omegaRatio", Id::GasLoadedNaturalFrequency},
    ResultFieldSource{"flutterFreqRatio.harmonic2Ratio", Id::GasLoadedNaturalFrequency},
    ResultFieldSource{"flutterFreqRatio.harmonic3Ratio", Id::GasLoadedNaturalFrequency},
    ResultFieldSource{"flutterFreqRatio.marginToResonancePct", Id::FlutterFrequencyRatio},
    ResultFieldSource{"flowResult.structBendingStressSucMPa", Id::ValvePressureDrop},
    ResultFieldSource{"flowResult.structBendingStressDisMPa", Id::ValvePressureDrop},
    ResultFieldSource{"flowResult.structTminSucMm", Id::ValvePressureDrop},
    ResultFieldSource{"flowResult.structTminDisMm", Id::ValvePressureDrop},
    ResultFieldSource{"stickSlip.vSlideMps", Id::SlideVelocity},
    ResultFieldSource{"wearRate.vSlideMps", Id::SlideVelocity},
    ResultFieldSource{"closedPeriodLeak.deltaEtaVPct", Id::ClosedSeatLeakLoss},
    ResultFieldSource{"veDecomposition.lambdaT", Id::HeatTransferCorrection},
    ResultFieldSource{"veDecomposition.lossTPct", Id::HeatTransferCorrection},
    ResultFieldSource{"veDecomposition.deltaTWallK", Id::HeatTransferCorrection},
    ResultFieldSource{"veDecomposition.lambdaG", Id::BlowByEfficiencyLoss},
    ResultFieldSource{"veDecomposition.lossGPct", Id::BlowByEfficiencyLoss},
    ResultFieldSource{"veDecomposition.leakLossPct", Id::BlowByEfficiencyLoss},
    ResultFieldSource{"veDecomposition.etaV3factor", Id::HeatTransferCorrection},
    ResultFieldSource{"veDecomposition.etaV3factor", Id::BlowByEfficiencyLoss},
    ResultFieldSource{"tDis", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"tDisCorrected", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"tDisCorrected", Id::HeatTransferCorrection},
    ResultFieldSource{"heatTransfer.deltaT_HE", Id::HeatTransferCorrection},
    ResultFieldSource{"heatTransfer.veCorrection_HE", Id::HeatTransferCorrection},
    ResultFieldSource{"dischargeTempMargin.tDisPolytropicC", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"dischargeTempMargin.marginK", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"dischargeTempMargin.utilizationFrac", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"dischargeTempMargin.tDisCorrectedC", Id::DischargeTemperature},
    ResultFieldSource{"dischargeTempMargin.marginCorrectedK", Id::DischargeTemperature},
    ResultFieldSource{"dischargeTempMargin.strengthRetentionPct", Id::DischargeTemperature},
    ResultFieldSource{"condensateDropout.tDisC", Id::DischargeTemperature},
    ResultFieldSource{"condensateDropout.superheatMarginK", Id::DischargeTemperature},
    ResultFieldSource{"condensateDropout.liquidFracEstPct", Id::DischargeTemperature},
    ResultFieldSource{"condensateDropout.tSafetyNeededK", Id::DischargeTemperature},
    ResultFieldSource{"thermalStress.deltaTK", Id::HeatTransferCorrection},
    ResultFieldSource{"thermalStress.sigmaThermalMPa", Id::HeatTransferCorrection},
    ResultFieldSource{"thermalStress.sigmaCombinedMPa", Id::HeatTransferCorrection},
    ResultFieldSource{"thermalStress.sfCombined", Id::HeatTransferCorrection},
    ResultFieldSource{"thermalStress.utilisationPct", Id::HeatTransferCorrection},
    ResultFieldSource{"thermalStress.thermalFracPct", Id::HeatTransferCorrection},
    // The ring's thermal stress the material table rates, from the gas heated to the polytropic discharge
    // temperature.
    ResultFieldSource{"materialValues.thermalStressMPa", Id::DischargeTemperatureBeforeCorrection},
    ResultFieldSource{"materialValues.thermalStressRatio", Id::DischargeTemperatureBeforeCorrection},
    // The motion the ring model's flutter index is judged with.
    ResultFieldSource{"fourDOFResult.flutterRiskIndex", Id::FlutterRisk},
    // What the impact of each end's element works: its contact, its wear, its life and its sound.
    ResultFieldSource{"impactAnalysis.fImpactSucN", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.fImpactDisN", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.hertzHalfWidthSucMm", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.hertzHalfWidthDisMm", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.hertzPeakSucMPa", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.hertzPeakDisMPa", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.fieldLifeSucHours", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.fieldLifeDisHours", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.snLifeSucHours", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.snLifeDisHours", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.impactVelSucMs", Id::EndImpactVelocity},
    ResultFieldSource{"impactAnalysis.impactVelDisMs", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.impactStressSucMPa", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.impactStressDisMPa", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.impactStressSucRatio", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.impactStressDisRatio", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.pvSucMPaMs", Id::EndImpactVelocity},
    ResultFieldSource{"materialValues.pvDisMPaMs", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.energyPerRevSucJ", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.energyPerRevDisJ", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.wearRateSucMmPerKh", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.wearRateDisMmPerKh", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.maintIntervalSucHours", Id::EndImpactVelocity},
    ResultFieldSource{"seatWear.maintIntervalDisHours", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.impactEnergyJSuc", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.impactEnergyJDis", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.acousticWSuc", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.acousticWDis", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lwSucdB", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lwDisdB", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lwCombineddB", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lp1mSucdB", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lp1mDisdB", Id::EndImpactVelocity},
    ResultFieldSource{"valveNoise.lp1mCombineddB", Id::EndImpactVelocity},
    // The valve's drop across it, as the loss model gives it.
    ResultFieldSource{"portVelocCoeff.actualPRatio", Id::ValvePressureDrop},
    ResultFieldSource{"portVelocCoeff.expansionFactorY", Id::ValvePressureDrop},
    ResultFieldSource{"portVelocCoeff.vSpoutingSucMps", Id::ValvePressureDrop},
    ResultFieldSource{"portVelocCoeff.vSpoutingDisMps", Id::ValvePressureDrop},
    ResultFieldSource{"portVelocCoeff.alphaVSuc", Id::ValvePressureDrop},
    ResultFieldSource{"portVelocCoeff.alphaVDis", Id::ValvePressureDrop},
    // The mean compressibility and the polytropic head and power taken with it.
    ResultFieldSource{"thermodynamics.zAvg", Id::DischargeZ},
    ResultFieldSource{"thermodynamics.polytropicHeadKJ_kg", Id::DischargeZ},
    ResultFieldSource{"thermodynamics.polytropicPowerKW", Id::DischargeZ},
    // The reduced velocity of the flow's velocity through each end's valves.
    ResultFieldSource{"flutterStability.vCurtainSucMs", Id::SimulatedGasVelocity},
    ResultFieldSource{"flutterStability.vCurtainDisMs", Id::SimulatedGasVelocity},
    ResultFieldSource{"flutterStability.reducedVelSuc", Id::SimulatedGasVelocity},
    ResultFieldSource{"flutterStability.reducedVelDis", Id::SimulatedGasVelocity},
    // The discharge end's resonances at the discharge gas's sound speed, and the nearest margin over them.
    ResultFieldSource{"acousticResult.cSoundDis", Id::SoundSpeed},
    ResultFieldSource{"acousticResult.fHelmholtzDis", Id::SoundSpeed},
    ResultFieldSource{"acousticResult.fQuarterWaveDis", Id::SoundSpeed},
    ResultFieldSource{"acousticResult.nearestMarginPct", Id::SoundSpeed},
    // The closed seat's share of the revolution, from the discharge run's open share.
    ResultFieldSource{"closedPeriodLeak.closedFracDis", Id::RunOpenFraction},
    ResultFieldSource{"closedPeriodLeak.tClosedS", Id::RunOpenFraction},
    ResultFieldSource{"closedPeriodLeak.vLeakPerRevM3", Id::RunOpenFraction},
};

//! Figures that stand although a result field they read is worked out of a figure that may be withheld,
//! and why: one place for every such choice, which the catalogue's test reads.
constexpr std::array kStandingFigures{
    StandingFigure{Id::RingModelFlutterRisk,
                   "the ring model's modal flutter index, a figure of the element's modes and the running speed: "
                   "the flutter risk judges it with the motion, the index itself needs none"},
    StandingFigure{Id::CrackPressureDrop,
                   "the drive the valve-motion model needs to lift the preload, a figure of the element, its spring "
                   "and the model's seat area: it says why a valve stays shut, so it stands where one does"},
    StandingFigure{Id::SeatDrive,
                   "the drive the valve-motion model puts on the seated element, which a shut valve's reason names "
                   "against the preload: the closed cylinder's excursion stands where a valve stays shut; a ring "
                   "channel's line drop, which no shut valve's flow makes, is withheld there, and with the loss "
                   "model it is taken from where the valves open"},
};


// Bounds-checked: an id of Count or beyond throws std::out_of_range instead of reading past the
// table. shownQuantity and ungatedValue test the id before they come here; quantityInfo,
// quantityPlaces and quantityKey let the exception through to their caller. The reference goes
// into a static table and stays valid for the whole run.
const Entry& entry(QuantityId id) { return kCatalogue.at(static_cast<std::size_t>(id)); }

// The part after the dot in quantityKey. Stage gives an empty text, on which quantityKey leaves
// the dot out as well. Renaming one of these strings changes the keys of the quantities read at
// that place, so text stored or compared elsewhere by such a key would no longer match.
std::string_view placeKey(QuantityPlace place) {
    switch (place) {
        case P::Stage: return "";
        case P::Suction: return "suction";
        case P::Discharge: return "discharge";
        case P::HeadEndSuction: return "heSuc";
        case P::CrankEndSuction: return "ceSuc";
        case P::HeadEndDischarge: return "heDis";
        case P::CrankEndDischarge: return "ceDis";
        case P::HeadEnd: return "he";
        case P::CrankEnd: return "ce";
        case P::Harmonic1: return "h1";
        case P::Harmonic2: return "h2";
        case P::Harmonic3: return "h3";
        case P::Harmonic4: return "h4";
        case P::Harmonic5: return "h5";
        case P::Harmonic6: return "h6";
    }
    // Reached for a number that is no enumerator. The switch has no default label, so compilers
    // can warn when a place is added without its text.
    return "";
}

// Turns down a tag whose place does not fit the quantity's kind, such as Capacity at Suction or
// ValvePressureDrop at Stage. It looks the id up in the catalogue and so throws for one outside
// it. shownQuantity and ungatedValue put their test of the id to the left of this call in the same
// condition and rely on || to stop there.
bool hasPlace(QuantityId id, QuantityPlace place) {
    for (const QuantityPlace p : quantityPlaces(id))
        if (p == place) return true;
    return false;
}

}  // namespace

namespace readings {

// The common shape of an answer without a figure. The reason is copied into a string of its own,
// so the view passed in need not outlive the call. Neither risk nor limit is set here;
// shownReading and withheld put the limit back afterwards where a check still has to name it.
ShownQuantity notComputed(QuantityTag tag, NotComputed why, std::string_view reason) {
    return {.tag = tag, .value = std::nullopt, .notComputed = why, .reason = std::string(reason)};
}

//! A reading of a quantity that applies here: none without a finite value or outside its envelope.
ShownQuantity shownReading(QuantityTag tag, const Reading& reading, const CompressorParams& params) {
    // The optional is tested first, since reading an empty one is undefined. Non-finite values are
    // sorted out here and not left to the envelope: a NaN fails both comparisons in withinEnvelope
    // and would be reported as physically impossible, when the run simply gave no figure, and
    // under an empty envelope it would even be shown as a number.
    if (!reading.value || !std::isfinite(*reading.value)) {
        // A limit the stage sets stands without the figure: the label that names it stays true.
        ShownQuantity q = notComputed(tag, NotComputed::Absent, "not given by this run");
        q.limit = reading.limit;
        return q;
    }
    // A formula that names its own range of validity is heard before the envelope, because its
    // reason is the more exact one: a value that breaks both would otherwise be blamed on the
    // physical bounds alone. Unlike the missing value above, this refusal and the next carry no
    // limit.
    if (!reading.outsideValidity.empty())
        return notComputed(tag, NotComputed::OutsideFormulaRange, reading.outsideValidity);
    // The envelope comes from the catalogue and not from the reading, so the bounds also hold for
    // the helpers further down that skip shownQuantity and call this directly. Traced for
    // IndicatedEfficiency: 103.2 is finite, fails value <= 100 and comes back without a value, as
    // OutsideEnvelope with "an efficiency outside (0, 100] %" for a reason; 100.0 stands.
    const Envelope& envelope = entry(tag.id).info.envelope;
    // The place goes along because an upper bound may depend on it: a stage's suction and
    // discharge valves can have different lifts.
    if (!withinEnvelope(envelope, *reading.value, params, tag.place))
        return notComputed(tag, NotComputed::OutsideEnvelope, envelope.reason);
    // The risk is taken as the reader judged it; nothing here compares value and limit. A figure
    // past its limit is thus still shown, with its risk beside it, while one past its envelope is
    // not shown at all.
    return {.tag = tag, .value = reading.value, .risk = reading.risk, .limit = reading.limit};
}

}  // namespace readings

// A reference into the static catalogue, cheap to ask for again and safe to keep. It describes the
// quantity in general: whether there is a figure for a given stage and result is for shownQuantity
// to say.
const QuantityInfo& quantityInfo(QuantityId id) {
    return entry(id).info;
}

// The places a quantity can be asked at, chosen by its kind. The order within a list matters,
// since the overload of shownQuantity that takes a bare id reads at the first one: reordering a
// list would silently move which valve or end that overload answers for. hasPlace searches the
// same list, so a place added to it is accepted for every quantity of that kind.
std::span<const QuantityPlace> quantityPlaces(QuantityId id) {
    switch (entry(id).info.places) {
        case K::Stage: return kStagePlaces;
        case K::PerValveEnd: return kEndPlaces;
        case K::PerPosition: return kPositionPlaces;
        case K::PerCylinderEnd: return kCylinderEndPlaces;
        case K::PerHarmonic: return kHarmonicPlaces;
    }
    // For a kind that is no enumerator. Falling back to the stage keeps the list from being empty,
    // which matters to the overload of shownQuantity that calls front() on it.
    return kStagePlaces;
}

// Maps the number of a harmonic, counted from 1, to its place: n = 3 reads index 2. The number is
// compared as a long long before the cast, so a negative or huge one cannot wrap round into a
// valid index. Anything outside the list gives Stage, which no per-harmonic quantity has among its
// places, so shownQuantity then answers DoesNotApply instead of showing a wrong harmonic.
QuantityPlace harmonicPlace(long long n) {
    return n >= 1 && n <= static_cast<long long>(kHarmonicPlaces.size()) ? kHarmonicPlaces[static_cast<std::size_t>(n - 1)]
                                                                         : P::Stage;
}

// The way back from harmonicPlace: the place at index 2 gives 3. A place that is no harmonic gives
// 0, which callers have to test for before they use the number as an order; handed to
// harmonicPlace, 0 leads to Stage.
int harmonicNumber(QuantityPlace place) {
    for (std::size_t i = 0; i < kHarmonicPlaces.size(); ++i)
        if (kHarmonicPlaces[i] == place) return static_cast<int>(i) + 1;
    return 0;
}

// Joins key and place: ValveLossPower at HeadEndSuction becomes "valveLossPower.heSuc", while
// Capacity at Stage stays "capacity". The place is not held against the quantity's kind, so even a
// tag that shownQuantity would refuse gets a key. An id outside the catalogue throws.
std::string quantityKey(QuantityTag tag) {
    const std::string_view place = placeKey(tag.place);
    std::string key(quantityInfo(tag.id).key);
    if (!place.empty()) key += "." + std::string(place);
    return key;
}

// Says which figures need a valve that leaves its seat, whatever passage they state. The motion
// gate of shownQuantity takes a figure if its presumption equals ValveOpens or if it is listed
// here. The list is there for figures with another level, such as ValvePressureDropApi618 with
// LossModelHolds, which the equality would miss. Listing one that states ValveOpens as well does
// no harm, and one that is not listed, PvProduct for example, is still caught by what it states.
bool isMotionQuantity(QuantityId id) {
    switch (id) {
        case Id::BounceCount:
        case Id::ImpactVelocity:
        case Id::EndImpactVelocity:
        case Id::ElementVelocity:
        case Id::FirstReboundHeight:
        case Id::FlutterRisk:
        case Id::RunBounceCount:
        case Id::RunPeakVelocity:
        case Id::RunImpactVelocity:
        case Id::RunOpenFraction:
        case Id::RunFlutterRisk:
        case Id::RunBounceRisk:
        case Id::RunCompositeIndex:
        case Id::BounceRiskIndex:
        case Id::RunSeatImpactVelocity:
        case Id::RunGuardImpactVelocity:
        case Id::ValveCloseAngle:
        case Id::ValveOpenAngle:
        case Id::ValveOpenDuration:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::EstimatedLife:
        // ½ρv²/Cd² with the Cd the valve's lift gives: a valve that stays shut has none.
        case Id::ValvePressureDropRatio:
        case Id::ValvePressureDropApi618:
        // A force balance on the loss model's drop of an open valve: where the runs keep the valve
        // on its seat, it neither opens the valve nor holds it open.
        case Id::HoldOpenRatio:
        case Id::OpeningFactor:
        // Figures of the runs' impacts and forces.
        case Id::ImpactKineticEnergy:
        case Id::SeatImpactStress:
        case Id::PeakDriveForce:
        case Id::PeakSpringForce:
        case Id::DriveSpringForceRatio: return true;
        // A quantity new to the catalogue lands here. That is enough if it has nothing to do with
        // motion, or if its presumption is ValveOpens and stays there. One that needs an open
        // valve but whose sources move it to another level has to be added above, or it would get
        // past the motion gate.
        default: return false;
    }
}

// Finds the motion run that describes the valve at a position. The two main fields hold the head
// end's runs where it has valves and the crank end's where it has none, so a request for the crank
// end may well return odeResult. Null means no valves there, no separate crank-end run, or a place
// that is not one of the four positions, so callers must test it. The pointer goes into r, which
// has to outlive it.
const physics::ODEResult* valveRunAt(const AnalysisResult& r, const CompressorParams& p, QuantityPlace position) {
    // Asked before any field is picked: the main runs are plain members and exist for any stage,
    // so without this test a position without valves would be given a run that does not describe
    // it.
    if (!hasValves(p, position)) return nullptr;
    const bool headEnd = hasValves(p, P::HeadEnd);
    switch (position) {
        case P::HeadEndSuction: return &r.odeResult;
        case P::HeadEndDischarge: return &r.dischargeOdeResult;
        case P::CrankEndSuction:
            // Valves at the crank end alone: their motion sits in the main field. Traced for
            // CrankEndSuction on such a stage, headEnd is false and &r.odeResult comes back; the
            // optional crank-end run is not consulted.
            if (!headEnd) return &r.odeResult;
            // Null when the crank end has no run of its own, and not the head end's run in its
            // stead: that would show one end's motion under the other's name.
            return r.ceOdeResult ? &*r.ceOdeResult : nullptr;
        case P::CrankEndDischarge:
            if (!headEnd) return &r.dischargeOdeResult;
            return r.ceDisOdeResult ? &*r.ceDisOdeResult : nullptr;
        // Stage, the two valve ends, the cylinder ends and the harmonics do not name one valve
        // position, so there is no one run to return for them.
        default: return nullptr;
    }
}

// Uses the address of the run to pick the timing that goes with it, so both follow one rule about
// whose motion the main fields hold. On a stage with valves at the crank end alone,
// CrankEndSuction yields &r.odeResult and so valveTiming.heSuc; going by the position would pick
// ceSuc. Comparing addresses works because valveRunAt returns pointers into this same r and not
// copies.
const ValveEndTiming* valveTimingAt(const AnalysisResult& r, const CompressorParams& p, QuantityPlace position) {
    const physics::ODEResult* run = valveRunAt(r, p, position);
    if (run == nullptr) return nullptr;
    if (run == &r.odeResult) return &r.valveTiming.heSuc;
    if (run == &r.dischargeOdeResult) return &r.valveTiming.heDis;
    // What is left is one of the two optional crank-end runs, since valveRunAt returns no others.
    // The side of the position then settles which timing belongs to it.
    return isSuction(position) ? &r.valveTiming.ceSuc : &r.valveTiming.ceDis;
}

// The position whose valve the main suction or discharge run describes: the rule of valveRunAt
// read backwards. With it a figure taken straight from odeResult can be tagged with a place that
// shownQuantity accepts. If the head end has no valves the crank end is named without a further
// check, so the answer means something only for a stage that has valves on the side asked for.
QuantityPlace headRunPosition(const CompressorParams& p, bool suction) {
    const bool headEnd = hasValves(p, P::HeadEnd);
    if (suction) return headEnd ? P::HeadEndSuction : P::CrankEndSuction;
    return headEnd ? P::HeadEndDischarge : P::CrankEndDischarge;
}

bool withinEnvelope(const Envelope& e, double value, const CompressorParams& params, QuantityPlace place) {
    // An envelope without a reason is no envelope. This is how {} in the catalogue lets signed
    // figures such as PseudoQ or the margins through. It also means that bounds given without a
    // reason would not be applied, so the two have to be written together.
    if (e.reason.empty()) return true;
    // A bound that depends on the stage goes ahead of the fixed one. FirstReboundHeight takes the
    // lift of its own valve end this way: with a lift of 2.0 mm a rebound of 2.1 mm is refused and
    // one of 2.0 mm stands. For such a quantity params must be the stage's own. The helpers below
    // that pass default parameters ask for quantities with fixed bounds.
    const double upper = e.upperOf != nullptr ? e.upperOf(params, place) : e.upper;
    // Strict or not, as lowerOpen says: 0 fails efficiencyPercent, where the end is open, and
    // passes riskPercent, where it is closed.
    const bool aboveLower = e.lowerOpen ? value > e.lower : value >= e.lower;
    const bool belowUpper = e.upperOpen ? value < upper : value <= upper;
    return aboveLower && belowUpper;
}

// A list kept by hand, separate from the passages in the catalogue. The ids here state
// LossModelHolds there, but not the other way round: SeatPressureDrop, SeatDrive and
// CycleValveLossShare state it too and are not listed. shownQuantity does not read this list, so a
// change to a row's passage leaves it as it was, and a new loss figure needs a decision in both
// spots.
bool restsOnIncompressibleLoss(QuantityId id) {
    switch (id) {
        case Id::ValvePressureDrop:
        case Id::PeakValvePressureDrop:
        case Id::ValvePressureDropApi618:
        case Id::ValvePressureDropRatio:
        case Id::ValveLossPower:
        case Id::ValveEndLoss:
        case Id::CylinderEndValveLoss:
        case Id::ValveLossTotal:
        case Id::StagePower:
        case Id::ValveLossShare:
        case Id::PositionValveLossShare:
        case Id::PseudoQ:
        case Id::PlastininLossDifference:
        case Id::CvBandLossLow:
        case Id::CvBandLossHigh:
        case Id::CvUncertainty: return true;
        default: return false;
    }
}

// One step up, as the table has it: for Api618PulsationMargin it gives Api618Pulsation and not the
// pipe velocity further back. A caller that wants the whole chain has to ask again for each id it
// gets. The span is empty for a figure with no row and points into static data otherwise.
std::span<const QuantityId> workedFrom(QuantityId id) { return sourcesOf(id); }

// The level after the raise by the sources, which is what the gates of shownQuantity act on.
// StrouhalNumber states None but is worked from PipeGasVelocity, which states GasPasses: this
// returns GasPasses, and statedPassage returns None.
PresumedPassage presumedPassage(QuantityId id) { return kPresumed.at(static_cast<std::size_t>(id)); }

// The row's own claim before any raise. It suits a comparison of the catalogue with what a reader
// uses; to decide whether a figure may be shown, presumedPassage is the one to ask, since a figure
// that states None can still rest on one that needs gas.
PresumedPassage statedPassage(QuantityId id) { return entry(id).passage; }

// The paths are plain text, so the compiler does not tie them to the members of AnalysisResult,
// and renaming a member means changing its rows by hand. A field that rests on two figures has two
// rows, as tDisCorrected does, so a search for a path must go on past the first match.
std::span<const ResultFieldSource> resultFieldSources() { return kResultFieldSources; }

// Exceptions to that mapping, each with its reason in words. An entry here changes nothing in
// shownQuantity: SeatDrive gets past the gate for a shut valve through namesWhyAValveStaysShut,
// and RingModelFlutterRisk because its row states None and it heads no row of sources.
std::span<const StandingFigure> standingFigures() { return kStandingFigures; }

// Picks out the two figures that explain a shut valve and so have to outlast its being shut: the
// drop needed to lift the preload and the drive set against it. The end matters to SeatDrive
// alone, which is read at Suction or Discharge, so the fact that any place not on the suction side
// counts as discharge does not touch the other ids.
bool namesWhyAValveStaysShut(QuantityTag tag, const AnalysisResult& result) {
    // A ring channel's drive is the drop its line's flow makes, and a valve that stays shut passes no flow.
    const model::ValveEnd end = isSuction(tag.place) ? model::ValveEnd::Suction : model::ValveEnd::Discharge;
    // The crack drop qualifies whatever drives the end. SeatDrive qualifies unless the drive at
    // that end is a line drop; then it goes through the normal gates, and those withhold it while
    // the valve is shut.
    return tag.id == Id::CrackPressureDrop || (tag.id == Id::SeatDrive && !endDriveIsLineDrop(result, end));
}

// Rests on the declared order of PresumedPassage: GasPasses is the weakest level that needs gas,
// and any level declared after it is taken in by the comparison. A new level that can do without
// gas therefore has to stand before it.
bool presumesGasThroughValves(QuantityId id) { return presumedPassage(id) >= PresumedPassage::GasPasses; }

// Goes by the raised level, so CurtainMach counts although its row states just GasPasses: it is
// worked from SimulatedGasVelocity, which states FlowModelHolds.
bool presumesFlowModel(QuantityId id) { return needsFlowModel(presumedPassage(id)); }

// The same question where the valve type is known. The tables are worked out at compile time and
// hold one level per quantity, so they cannot express a need that turns on the type.
// GasVelocityApi618 states GasPasses for any valve, but where referenceVelocityFromDrawnFlow
// answers yes for the type, its velocity rests on the flow model too, and a state other than
// Passes then withholds it. For other types it stays with what the tables say.
bool presumesFlowModel(QuantityId id, model::ValveType type) {
    const bool drawnVelocity = id == Id::GasVelocityApi618 || id == Id::HealthVelocityScore;
    return presumesFlowModel(id) || (drawnVelocity && physics::referenceVelocityFromDrawnFlow(type));
}

// Recognises the cause by the reason text, as the kind of absence does not settle it: Absent is
// also used for a value the run did not give, and OutsideFormulaRange for a formula beyond its
// validity. The text must therefore come unaltered from gasPassageReason; words added to it would
// break the match. A figure read back from the run history is recognised too, because its reason
// was stored as it stood. A choke and a loss past the model's range count here as well.
bool withheldForNoGas(const ShownQuantity& q) {
    if (q.value) return false;
    // The states that can withhold a figure, written out one by one. A new state has to be added
    // to this list, or figures withheld for it would be taken for missing for some other cause.
    for (const GasPassage state : {GasPassage::ValveDoesNotOpen, GasPassage::NoGasDrawn, GasPassage::FlowChoked,
                                   GasPassage::LossModelPastRange})
        if (q.reason == gasPassageReason(state)) return true;
    return false;
}

// Says where to ask for gas when the tag alone does not tell whose gas a figure needs.
// IndicatedEfficiency has Stage as its one place but is tied to the head end, so a head end that
// draws nothing withholds it even when the crank end delivers. The motion gate does not use this
// mapping and goes by the tag's own place.
QuantityPlace gasPassagePlace(QuantityId id, QuantityPlace place) {
    switch (id) {
        case Id::IndicatedEfficiency:
        case Id::IsothermalEfficiency:
        case Id::IsothermalWork: return P::HeadEnd;
        // Also a Stage quantity by its kind, so without this line it would be judged by the gas of
        // the stage and could be shown for a crank end that passes none.
        case Id::CrankEndIndicatedEfficiency: return P::CrankEnd;
        // A position's loss is taken over the whole stage's adiabatic power: it needs the stage's gas.
        case Id::PositionValveLossShare: return P::Stage;
        default: return place;
    }
}

// Decides the gas passage anew at each call. Code that asks for many places of one result can call
// decideGasPassage once and put its questions to the state it returns.
bool valvesOpenAt(const AnalysisResult& result, const CompressorParams& params, QuantityPlace place) {
    return decideGasPassage(result, params).valvesOpen(place);
}

namespace {

//! The figure withheld for the gas passage `state`; the limit stays, so that a check still names
//! what it would judge against.
ShownQuantity withheld(QuantityTag tag, GasPassage state, const Reading& reading) {
    // Sorts the state into the kind of absence a caller can act on. A shut valve has a kind of its
    // own, no gas drawn is Absent, and the rest, a choke or a loss past the model's range, is
    // OutsideFormulaRange. Passes would fall into that last group as well, so this must not be
    // called with it: shownQuantity calls it after testing the state, or with a state it names
    // itself.
    const NotComputed why = state == GasPassage::ValveDoesNotOpen ? NotComputed::ValveDoesNotOpen
                            : state == GasPassage::NoGasDrawn     ? NotComputed::Absent
                                                                  : NotComputed::OutsideFormulaRange;
    // The reason is the text of the state with nothing added, because withheldForNoGas compares
    // against that same text.
    ShownQuantity q = notComputed(tag, why, gasPassageReason(state));
    q.limit = reading.limit;
    return q;
}

//! Whether `id` is `source` or is worked from it, directly or through other figures.
constexpr bool workedFromFigure(Id id, Id source) {
    // Walks up the source rows depth first. Traced for AcousticHarmonicMargin against SoundSpeed:
    // the ids differ, its first source is PortHelmholtzFrequency, that one's source is SoundSpeed,
    // the ids match and the answer is true. A figure without a row gives any_of an empty span,
    // which ends that branch with false. The walk ends because the rows form no loop.
    return id == source || std::ranges::any_of(sourcesOf(id), [&](Id from) { return workedFromFigure(from, source); });
}

//! Whether `tag` is a gas property at the discharge, worked at the discharge temperature: where no gas
//! passes, that temperature is withheld, and so is the state worked at it (at the suction it stands), with
//! what is worked from its sound speed there or over both ends.
bool workedAtDischargeTemperature(QuantityTag tag) {
    // The passages cannot carry this. A passage holds for a quantity at all its places, and these
    // properties stand at the suction without any gas delivered, so their rows state None. The
    // place has to be looked at as well, which is why shownQuantity asks this beside the test of
    // the passage.
    switch (tag.id) {
        case Id::GasDensity:
        // The molar mass is read from the same gas state but is not listed: it follows from the
        // composition and does not change with the temperature, so it stands at the discharge too.
        case Id::IdealGasHeatCapacity: return tag.place == P::Discharge;
        default:
            // SoundSpeed itself counts, since the walk takes a figure as its own source, but at
            // Discharge and not at Suction. The resonances per valve end follow the same split.
            // Stage lets in AcousticHarmonicMargin, whose nearest margin is taken over both ends
            // and so includes the one at the discharge temperature.
            return workedFromFigure(tag.id, Id::SoundSpeed) && (tag.place == P::Discharge || tag.place == P::Stage);
    }
}

}  // namespace

// Refusals run from the most basic to the finest, and the first that applies gives the reason. The
// order is what makes the reason true. Take RunImpactVelocity for a valve that stays shut: a
// reading of 0 m/s would satisfy its envelope and look like a perfectly gentle valve, but the
// gates come before the envelope and answer that the valve does not open. The limit is kept in the
// answers given for the gas passage, so a check can still name what it would have judged against.
ShownQuantity shownQuantity(QuantityTag tag, const AnalysisResult& result, const CompressorParams& params,
                            std::span<const model::GasFraction> mixture) {
    // The id has to be tested first, because hasPlace looks it up and would throw for Count or
    // beyond. The three refusals share one wording, so a tag that can never fit and a stage that
    // happens to have no valves there read alike.
    if (tag.id >= QuantityId::Count || !hasPlace(tag.id, tag.place) || !hasValves(params, tag.place))
        return notComputed(tag, NotComputed::DoesNotApply, "no valves at this place");
    const Entry& e = entry(tag.id);
    const Inputs in{.r = result, .p = params, .mixture = mixture};
    // Read before the gates are asked, since two parts of the reading are needed whatever they
    // say. One is whether the quantity applies: a figure that means nothing for this valve type
    // must say so, and not appear to be waiting for gas. The other is the limit, which withheld()
    // passes on. The value itself may be meaningless at this point and goes no further unless the
    // gates let it.
    const Reading reading = e.read(in, tag.place);
    if (!reading.applies)
        return notComputed(tag, NotComputed::DoesNotApply,
                           reading.notApplicable.empty() ? "does not apply to this valve type" : reading.notApplicable);
    // The gate every figure passes: one state of gas passage, decided with the result.
    const GasPassageState passage = decideGasPassage(result, params);
    // Has to come before both gates. SeatDrive presumes the loss model and would be withheld for
    // the very state it is there to explain. While the valves open, the same figures take the
    // normal way down. The envelope applies in either case, because this exit also goes through
    // shownReading.
    if (namesWhyAValveStaysShut(tag, result) && !passage.valvesOpen(tag.place)) return shownReading(tag, reading, params);
    // A figure that presumes nothing, PressureRatio for one, skips this gate and is judged by its
    // reading and envelope. The second test adds the gas properties at the discharge, whose
    // passage alone would let them through.
    if (presumesGasThroughValves(tag.id) || workedAtDischargeTemperature(tag)) {
        // Asked at the place gasPassagePlace names, which need not be the tag's. Two things then
        // withhold the figure. A state without gas stops whatever got into this block. Any other
        // state short of Passes stops just what rests on the flow or loss model: Capacity goes,
        // while PipeGasVelocity, which presumes no more than gas, stays. The valve type is passed
        // because some velocities depend on the model for certain types alone.
        const GasPassage state = passage.through(gasPassagePlace(tag.id, tag.place));
        // A choke or a loss past the model's range withholds what rests on the flow or the loss model,
        // the flow's velocities past the choke among them; the choke verdict stands.
        if (!passesGas(state) || (state != GasPassage::Passes && presumesFlowModel(tag.id, params.valveType)))
            return withheld(tag, state, reading);
    }
    // A figure of valve motion, or worked from one, stands only where its valves leave their seats, and has
    // none at a crank end with valves on one side only: that end makes no cycle for them to move over.
    if (presumedPassage(tag.id) == PresumedPassage::ValveOpens || isMotionQuantity(tag.id)) {
        // Uses the tag's own place, as motion belongs to the valve asked about and not to the gas
        // some other end delivers. The reason is fixed as ValveDoesNotOpen, since a figure that
        // needs gas and got this far was not stopped for want of it.
        if (!passage.valvesOpen(tag.place)) return withheld(tag, GasPassage::ValveDoesNotOpen, reading);
        // Needed beside the line above, because a run can show such a valve leaving its seat even
        // though its cylinder end makes no cycle. Traced for ValveOpenAngle at CrankEndSuction
        // with no discharge valves at the crank end: if valvesOpen lets it pass, the three
        // conditions here hold once the state there is NoGasDrawn, and the figure is withheld for
        // want of gas and not as a shut valve.
        if (isCrankEnd(tag.place) && params.crankEndValvesOneSided() &&
            passage.through(tag.place) == GasPassage::NoGasDrawn)
            return withheld(tag, GasPassage::NoGasDrawn, reading);
    }
    // Passing the gates does not yet mean a figure: a value that is not finite, lies outside its
    // formula's range or breaks its envelope is still turned down here, each with its own reason.
    return shownReading(tag, reading, params);
}

// The plain number behind a figure, for calculations that need it even where it would not be
// shown. It keeps the tests without which there is nothing to read: id, place, valves,
// applicability and a finite value. It leaves out the gas passage, the motion gate, the formula's
// range and the envelope. So it can return −3 where shownQuantity answers OutsideEnvelope, and its
// result should not be put before a user as a finding.
std::optional<double> ungatedValue(QuantityTag tag, const AnalysisResult& result, const CompressorParams& params,
                                   std::span<const model::GasFraction> mixture) {
    // The same order as in shownQuantity, and for the same cause: the id is tested before hasPlace
    // looks it up. Keep the two conditions alike, or a tag could have a raw value here and be
    // refused there as having no place.
    if (tag.id >= QuantityId::Count || !hasPlace(tag.id, tag.place) || !hasValves(params, tag.place)) return std::nullopt;
    const Reading reading = entry(tag.id).read(Inputs{.r = result, .p = params, .mixture = mixture}, tag.place);
    // applies comes first: a reading that does not apply may still carry a number, and that number
    // would have no meaning for this valve type.
    if (!reading.applies || !reading.value || !std::isfinite(*reading.value)) return std::nullopt;
    return reading.value;
}

// A shorthand for quantities with a single place. For a quantity per valve end, position or
// cylinder end it answers for the first place listed and no other, and on a stage without valves
// there it says DoesNotApply even though another place may have a figure. An id outside the
// catalogue throws in quantityPlaces, before the check in shownQuantity could refuse it in words.
ShownQuantity shownQuantity(QuantityId id, const AnalysisResult& result, const CompressorParams& params,
                            std::span<const model::GasFraction> mixture) {
    return shownQuantity(QuantityTag{.id = id, .place = quantityPlaces(id).front()}, result, params, mixture);
}

// Puts the score into an otherwise empty result, so that it gets the same reader, envelope and
// judgement as in a full analysis. This works because the health ids state None, head no row in
// kWorkedFrom and are not motion quantities: no gate looks at the empty runs around them. Giving
// one of them a source that needs gas could make this function withhold it. Any other id would be
// read from defaults and must not be passed.
ShownQuantity shownHealthQuantity(QuantityId id, const model::HealthScore& score) {
    AnalysisResult result;
    result.healthScore = score;
    return shownQuantity(id, result, CompressorParams{});
}

// For a caller that has the flow and the worst impact velocity at hand but no whole result. By way
// of shownQuantity this figure is withheld where ImpactVelocity would be, since kWorkedFrom ties
// the two. Here the gas passage is not asked, so the caller has to know that the valves open. The
// tests for a finite value, the formula's range and the envelope remain, through shownReading.
ShownQuantity shownImpactStressQuantity(const physics::FlowResult& flow, double worstImpactMs, const CompressorParams& params) {
    const QuantityTag tag{.id = Id::StressWaveImpactStress};
    const Reading reading = impactStressReading(flow, worstImpactMs, params);
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    return shownReading(tag, reading, params);
}

// Works the band out from the two moving masses and the stage instead of reading it from a result.
// Any id other than InertiaPreloadLow is given the upper end, so nothing but the two preload ids
// belongs here. Both state None and head no row of sources, so going straight to shownReading
// leaves out no gate that would have held them back.
ShownQuantity shownInertiaPreloadQuantity(QuantityId id, const CompressorParams& stage, double massMinG,
                                          double massMaxG) {
    const optimizer::RecommendedRange band = optimizer::inertiaPreloadBand(stage, massMinG, massMaxG);
    return shownReading({.id = id}, {.value = id == Id::InertiaPreloadLow ? band.lo : band.hi}, stage);
}

// These figures come from a series of runs, so there is no single result to gate them by and no
// stage to pass on: the default parameters are enough, because the envelopes of these ids have
// fixed bounds. The estimates go through shownReading all the same, so a negative or non-finite
// one is withheld with a reason.
ShownQuantity remainingLifeQuantity(QuantityId id, const RULEstimate& estimate) {
    const auto life = [](const std::optional<double>& runs) -> Reading {
        // A missing estimate becomes an empty Reading, which shownReading reports as Absent. It
        // must not become 0, which would read as no runs left.
        if (!runs) return {};
        // Few runs left calls for attention, not yet a failure.
        const double limit = RULEstimator::kAttentionRuns;
        // Strictly below, so a life of exactly kAttentionRuns still passes, in step with the
        // AtLeast sense these ids have in the catalogue. Fail is not given here, not even for 0
        // runs left. The limit goes along in both cases, so the text beside the figure can name
        // it.
        return {.value = *runs, .risk = *runs < limit ? Risk::Caution : Risk::Pass, .limit = limit};
    };
    const QuantityTag tag{.id = id};
    switch (id) {
        case Id::BounceRemainingLife: return shownReading(tag, life(estimate.bounceRUL), {});
        case Id::FlutterRemainingLife: return shownReading(tag, life(estimate.flutterRUL), {});
        case Id::HealthRemainingLife: return shownReading(tag, life(estimate.healthRUL), {});
        // The number of runs that stand behind the estimates, given without risk or limit since it
        // is no verdict on the valve. It is cast because a reading holds a double; the catalogue's
        // 0 decimals print it as a whole number again.
        case Id::RemainingLifeRunCount:
            return shownReading(tag, {.value = static_cast<double>(estimate.runCount)}, {});
        // An id that is no remaining life ends as Absent rather than as an error, so a caller that
        // loops over mixed ids needs no test of its own.
        default: return shownReading(tag, {}, {});
    }
}

namespace {

//! The recorded figures, the place each is read at and the entry's field that keeps why it was withheld.
struct RecordedFigure {
    // The place here is the one the figure is read back under. When a run is recorded, the bounce
    // risk may be asked for at another position, and the change is made on a copy of this tag.
    QuantityTag tag;
    // A pointer to the string member, so that recording and reading back use one table and cannot
    // pair a figure with another's reason. An empty string in that member means the figure stood.
    std::string model::RunHistoryEntry::*withheld;
};
// A figure added here also needs its number set in recordRunFigures and a case in
// recordedRunQuantity. Without the case, a run whose figure stood would be read back as Absent,
// since its empty reason says nothing and the switch falls to its default.
constexpr RecordedFigure kRecordedFigures[] = {
    {{Id::RunBounceRisk, P::HeadEndSuction}, &model::RunHistoryEntry::bounceRiskWithheld},
    {{Id::FlutterRisk}, &model::RunHistoryEntry::flutterRiskWithheld},
    {{Id::HealthTotal}, &model::RunHistoryEntry::healthScoreWithheld},
};

}  // namespace

// Stores numbers and reasons side by side. The numbers go in as the result has them, even where
// the figure is withheld, so code that reads a number from the entry directly has to look at the
// matching reason first, as recordedRunQuantity does. The same result and params must be passed
// that belong to the run, because the reasons are worked out from them here and not later.
void recordRunFigures(model::RunHistoryEntry& entry, const AnalysisResult& result, const CompressorParams& params) {
    entry.bounceRisk = result.odeResult.bounceRisk;
    // The flutter risk the checks judge: a poppet's or a reed's is its own motion's.
    entry.flutterRisk = judgedFlutterRisk(result, params.valveType);
    entry.healthScore = result.healthScore.total();
    // The reasons come from shownQuantity itself, so the history withholds a figure on the same
    // grounds, and in the same words, as the display of the run did.
    for (const RecordedFigure& figure : kRecordedFigures) {
        // The bounce risk is the head-end suction run's, which describes the crank end's valve where the
        // head end has none.
        QuantityTag tag = figure.tag;
        // The reason has to belong to the run the number was taken from. The number is
        // odeResult's, and with valves at the crank end alone that run is the crank end's. Asked
        // at HeadEndSuction on such a stage, shownQuantity would answer that there are no valves
        // at this place, and a good figure would be stored as withheld.
        if (tag.id == Id::RunBounceRisk) tag.place = headRunPosition(params, true);
        const ShownQuantity shown = shownQuantity(tag, result, params);
        // Written in both cases, so a reason left in a reused entry is cleared once the figure
        // stands. The reason is kept as shownQuantity gave it, not as shownText words it, so it
        // can still be put into the language in use when the history is shown.
        entry.*figure.withheld = shown.value ? std::string() : shown.reason;
    }
}

// Rebuilds a figure of an earlier run from its entry alone. A stored reason goes ahead of the
// number lying beside it. The kind of refusal is not taken from the entry, so a shut valve comes
// back as Absent too, but with its original words, by which withheldForNoGas still knows it. A
// figure that stood is judged anew by the readings used here, so a changed limit changes the risk
// shown for old runs as well.
ShownQuantity recordedRunQuantity(QuantityId id, const model::RunHistoryEntry& entry) {
    for (const RecordedFigure& figure : kRecordedFigures)
        if (figure.tag.id == id && !(entry.*figure.withheld).empty())
            return notComputed(figure.tag, NotComputed::Absent, entry.*figure.withheld);
    // Reached when no reason was stored. The tests in shownReading run again on the stored number,
    // so one that is not finite or breaks its envelope is still turned down. The ids here are
    // those of kRecordedFigures; any other falls to the default and comes back as Absent.
    switch (id) {
        case Id::RunBounceRisk:
            // Tagged HeadEndSuction even if the run was the crank end's, as no other place is
            // worked out from the entry here; the tag serves as a label and not as proof of which
            // end was solved. The value gets no risk or limit of its own.
            return shownReading({.id = id, .place = P::HeadEndSuction}, {.value = entry.bounceRisk}, {});
        case Id::FlutterRisk: return shownReading({.id = id}, flutterRiskReading(entry.flutterRisk), {});
        case Id::HealthTotal: return shownReading({.id = id}, healthTotalReading(entry.healthScore), {});
        default: return shownReading({.id = id}, {}, {});
    }
}

// Takes the language in force at the moment of the call. Text kept from before a change of
// language does not follow it and has to be asked for again.
std::string shownText(const ShownQuantity& q) { return shownText(q, l10n::currentLanguage()); }

// Gives the number without its unit, or the reason in place of a number. The unit is left to the
// caller, who finds it in quantityInfo. Rounding happens here and nowhere earlier: risk was judged
// on the full value, so a figure may print the same as its limit and still carry the risk of being
// past it.
std::string shownText(const ShownQuantity& q, l10n::AppLanguage language) {
    if (!q.value) return notComputedBecause(q.reason, language);
    const QuantityInfo& info = quantityInfo(q.tag.id);
    // Hours are whole and long: written as every life and its cap are, "25 000". A life the impact model
    // caps is a bound there, not a figure: ">25 000".
    if (info.unit == "h" && info.decimals == 0) {
        // Two lives get the cap's notation; both are compared with kUnlimitedImpactLifeHours.
        // Other lives in whole hours, such as SpringLife or SlidingWearLife, are grouped as plain
        // numbers however large they are. A further life that the impact model caps has to be
        // added here, or its cap would be printed like a prediction.
        const bool capped = q.tag.id == Id::EstimatedLife || q.tag.id == Id::SeatFieldLife;
        return capped ? util::cappedWhole(*q.value, kUnlimitedImpactLifeHours) : util::groupedWhole(*q.value);
    }
    // The star takes the decimals from the catalogue: ValvePressureDrop has 4, so 0.12344 prints
    // as "0.1234", and BounceCount has 0, so 3.0 prints as "3". To show more digits, change the
    // row in the catalogue and not this line.
    return util::sprintf("%.*f", info.decimals, *q.value);
}

// Bands from the top down, each bound belonging to the better side: a total of exactly
// kHealthScorePassPoints is Caution and not Fail. The order of the tests needs
// kExcellentFromPoints to be the higher of the two. Totals run to 120, so both bounds are points
// and not percent. A NaN fails both comparisons and ends as Fail.
Risk healthTotalRisk(double total) {
    // The grade's own band: a total graded "Excellent" passes.
    if (total >= model::kExcellentFromPoints) return Risk::Pass;
    if (total >= kHealthScorePassPoints) return Risk::Caution;
    return Risk::Fail;
}

// For one sub-score out of 20. Here a bound belongs to the worse side, the other way round from
// healthTotalRisk: 18.5 passes, 18.0 is Caution, and so is anything else above 0. A score of 0 is
// Fail, as would be a NaN or a negative number. Swapping > for >= would turn 18.0 into a pass and
// 0 into Caution.
Risk healthSubScoreRisk(double score) {
    if (score > 18.0) return Risk::Pass;
    if (score > 0.0) return Risk::Caution;
    return Risk::Fail;
}

}  // namespace hlm::analysis
