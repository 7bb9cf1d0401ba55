#pragma once
// The id of a shown quantity and its place on the machine: the tag that every
// displayed row carries beside its text, so that one test can find every place
// a quantity is shown. The catalogue itself is ShownQuantities.h.
#include <cstdint>
#include <vector>

namespace hlm::analysis {

//! One id per shown quantity, one per line; append new ones at the end of
//! their group. The catalogue table in ShownQuantities.cpp follows this order.
enum class QuantityId : std::uint8_t {
    // Flow through the valves
    GasVelocityApi618,         //!< API 618 reference velocity, per end (larger of HE and CE) [m/min]
    SimulatedGasVelocity,      //!< mean gas velocity through the valves of the flow model, per valve position [m/min]
    ValvePressureDrop,         //!< the loss model's pressure drop across the valves, per valve position [bar]
    ValveLossPower,            //!< valve loss power, per valve position [kW]
    ValveLossTotal,            //!< valve loss power of all valves of the stage [kW]
    Capacity,                  //!< head-end plus crank-end capacity at 1.013 bar, 0 °C [Nm³/min]
    SpoutingVelocity,          //!< √(2ΔP/ρ), per end [m/s]
    ExpansionFactorY,          //!< gas expansion factor of the valve flow [-]
    VolumetricEfficiency,      //!< volumetric efficiency with valve losses, per cylinder end [-]
    ValvePressureDropRatio,    //!< ½ρv²/Cd² valve drop over the line pressure, per end, judged against 3 % [%]
    // Valve motion
    BounceCount,               //!< largest bounce count of the stage's valves [per revolution]
    ImpactVelocity,            //!< largest seat or guard impact of the stage's valves [m/s]
    ElementVelocity,           //!< fastest element of the stage [m/s]
    FirstReboundHeight,        //!< first rebound height of the restitution estimate, per end [mm]
    FlutterRisk,               //!< the flutter risk the checks judge [%]
    ResonanceMargin,           //!< nearest relative distance of an element mode to a harmonic 1×–6× [%]
    FrenkelMach,               //!< Frenkel's M = w/c of the valve, per end [-]
    // System
    PulsationFactor,           //!< Euler pulsation factor at suction [-]
    CvUncertainty,             //!< half-width of the Cv uncertainty band [%]
    SuctionZ,                  //!< compressibility factor at suction [-]
    Api618Pulsation,           //!< peak-to-peak pulsation over the suction pressure, against API 618 [%]
    // Health score
    HealthTotal,               //!< sum of the six sub-scores [points of 120]
    HealthVelocityScore,       //!< gas-velocity sub-score [points of 20]
    HealthLossScore,           //!< valve-loss sub-score [points of 20]
    HealthBounceScore,         //!< bounce sub-score [points of 20]
    HealthFlutterScore,        //!< flutter sub-score [points of 20]
    HealthImpactScore,         //!< impact sub-score [points of 20]
    HealthSealingScore,        //!< sealing sub-score [points of 20]
    // Thermodynamics and indicator diagram
    DischargeTemperature,      //!< discharge temperature after the heat-transfer correction [°C]
    DischargeTemperatureBeforeCorrection,  //!< discharge temperature of the compression path alone [°C]
    IndicatedEfficiency,       //!< isentropic over indicated work of the head end [-]
    IsothermalEfficiency,      //!< isothermal over indicated work of the head end [-]
    // Rod load
    RodLoadMaxTension,         //!< largest rod load in tension [N]
    RodLoadMaxCompression,     //!< largest rod load in compression, as a magnitude [N]
    // Questions once answered two ways, now by one function each
    SeatGasForce,              //!< valve pressure drop × gas-loaded seat area, per end [N]
    HoldOpenRatio,             //!< seat gas force over spring force at full lift, per end [-]
    // Valve motion of one valve position: the run of that position (valveRunAt)
    RunBounceCount,            //!< bounces of the run [per revolution]
    RunPeakVelocity,           //!< largest element velocity of the run [m/s]
    RunImpactVelocity,         //!< larger of the run's seat and guard impacts [m/s]
    RunOpenFraction,           //!< share of the revolution with the valve open [%]
    RunFlutterRisk,            //!< flutter risk index of the run [%]
    RunBounceRisk,             //!< bounce risk index of the run [0 … 1]
    RunCompositeIndex,         //!< composite motion index of the run [-]
    // Power, sizing and strength, shown on the engineering cards, the stage tables and the report
    ShaftPower,                //!< adiabatic power of both cylinder ends [kW]
    CvAtLift,                  //!< valve flow coefficient at the suction lift [-]
    PseudoQ,                   //!< loss share figure of the performance table, per valve position [%]
    PlastininF,                //!< Plastinin's velocity criterion F, judged against its pressure band's limit [-]
    FrenkelPhi,                //!< Frenkel's area utilisation φ of one valve, per end [-]
    StructuralBendingStress,   //!< element bending stress under the valve's own drop, per end [MPa]
    StructuralMinThickness,    //!< least element thickness that carries that drop, per end [mm]
    SpringGoodmanFactor,       //!< Goodman safety factor of the valve spring, per end [-]
    SpringLife,                //!< fatigue life of the valve spring, per end [h]
    ValveLossShare,            //!< loss power of all valves over the adiabatic reference power [%]
    // Frequency checks of the element, judged in three bands
    PlateFrequencyRatio,       //!< Kirchhoff clamped-plate frequency of the ring or plate over the running frequency [-]
    FlutterFrequencyRatio,     //!< running frequency over the gas-loaded natural frequency, Ω at 1× [-]
    // Seat contact, wear, bending, noise and spring checks of the valve-engineering cards
    HertzImpactForce,          //!< seat impact force v·√(k_c·m), per end [N]
    HertzPeakPressure,         //!< peak Hertz pressure p₀, judged against the element material's allowance, per end [MPa]
    SeatFieldLife,             //!< field-calibrated seat life 8000·(v_ref/v)³, per end [h]
    SeatErosionRate,           //!< seat erosion rate of the impact-energy model, per end [mm/kh]
    SeatMaintenanceInterval,   //!< hours to the reseat wear of 0.1 mm, per end [h]
    BendingStressRatio,        //!< ring or plate bending stress at stage ΔP over its allowance [-]
    BendingFatigueLife,        //!< ring or plate bending fatigue life of the Basquin–Goodman check [h]
    SoundPressureLevel,        //!< valve impact sound pressure level at 1 m, both valves [dB(A)]
    CoilClashFactor,           //!< spring working height over solid height [-]
    ResonanceBandMargin,       //!< distance of the 1× frequency ratio from the resonance band, 0 inside it [%]
    ElementTemperatureMargin,  //!< element material's service limit less the discharge temperature before correction [K]
    ThermalStressFactor,       //!< flexural strength over the combined thermal and bending stress [-]
    GasLoadedNaturalFrequency, //!< natural frequency of the element with the gas spring [Hz]
    // The Cv band: the valve loss with the flow area 20 % smaller, as entered and 20 % larger
    CvBandLossLow,             //!< total valve loss at the low end of the band [kW]
    CvBandLossNominal,         //!< total valve loss of the band's nominal run [kW]
    CvBandLossHigh,            //!< total valve loss at the high end of the band [kW]
    // The stage's pressures and the compressor train
    PressureRatio,             //!< discharge over suction pressure of the stage, the suction at least 0.01 bar [-]
    TrainCapacity,             //!< capacity of the train: its first stage's head-end plus crank-end capacity [Nm³/min]
    // Valve timing of one valve position, read from its lift trace
    ValveCloseAngle,           //!< crank angle at which the valve closes [°]
    ValveOpenLag,              //!< opening angle less the cycle's ideal opening angle, + = late [°]
    ValveCloseLag,             //!< closing angle less the ideal closing angle, − = early [°]
    // The drop that loads the seat
    SeatPressureDrop,          //!< the loss model's average drop of the worse cylinder end, per valve end [bar]
    // Ring and plate bending and the element's spring–mass mode
    BendingStress,             //!< ring or plate bending stress at the stage ΔP, judged by its stress ratio's bands [MPa]
    BendingFatigueSafetyFactor, //!< allowable over Goodman-equivalent amplitude of the bending fatigue check [-]
    SpringMassFrequency,       //!< natural frequency √(k/m)/2π of the element on its spring, without gas [Hz]
    // Dynamics, port and acoustic checks of the dynamics tabs and the Performance table
    ReducedVelocity,           //!< Blevins reduced velocity of the curtain flow, per end [-]
    GasStiffnessRatio,         //!< gas-spring over mechanical spring stiffness [-]
    GasFrequencyUpshift,       //!< rise of the natural frequency by the gas spring [%]
    CurtainMach,               //!< curtain velocity over the speed of sound, per valve position [-]
    VelocityCoefficient,       //!< α_v, curtain over spouting velocity of the head-end valve, per end [-]
    LiftEfficiency,            //!< mean open lift over rated lift of the head-end valve, per end [%]
    AcousticHarmonicMargin,    //!< nearest distance of a harmonic to a Helmholtz or quarter-wave resonance [%]
    // Life of the valve element
    EstimatedLife,             //!< health score's element life: impact-fatigue life at the stage's worst impact [h]
    // The clearance cavity's Helmholtz resonance against the running-speed harmonics
    HelmholtzFrequency,        //!< Helmholtz resonance of the clearance-volume cavity, judged by its nearest harmonic [Hz]
    HelmholtzRatio1x,          //!< cavity resonance over the running frequency, judged by its detuning [-]
    HelmholtzRatio2x,          //!< cavity resonance over twice the running frequency [-]
    HelmholtzRatio3x,          //!< cavity resonance over three times the running frequency [-]
    // The API 618 valve drop, the gas and the spring
    ValvePressureDropApi618,   //!< ½ρv²/Cd² valve drop, per end; its share of the line pressure carries the verdict [bar]
    HeatCapacityRatio,         //!< Cp/Cv of the real gas at suction, not the exponent the compression follows [-]
    SpringIndex,               //!< coil over wire diameter of the valve spring, judged against its band [-]
    // Totals of the compressor train
    TrainShaftPower,           //!< adiabatic power of every stage of the train [kW]
    TrainValveLoss,            //!< valve loss power of every stage of the train [kW]
    TrainPressureRatio,        //!< last stage's discharge over the first stage's suction pressure [-]
    // Acoustic resonances of the cylinder's valve ports and ducts, a caution near a running-speed harmonic
    PortHelmholtzFrequency,    //!< Helmholtz resonance of the cylinder with its valve ports, per end [Hz]
    QuarterWaveFrequency,      //!< quarter-wave resonance of the suction or discharge duct, per end [Hz]
    // The lift of each valve, held to Frenkel's lift-durability limit
    ValveLift,                 //!< lift the flow was worked at, per end, judged against the durability limit where there is one [mm]
    // Power with the valve losses, and the curtain velocity the port check works from
    StagePower,                //!< adiabatic power plus valve loss power of the stage [kW]
    TrainTotalPower,           //!< adiabatic power plus valve loss power of every stage of the train [kW]
    CurtainVelocity,           //!< mean curtain velocity of the valves α_v is worked from (head end where it has valves), per end [m/s]
    // Whether the gas opens the valve against its preload, by the seat's static force balance
    OpeningFactor,             //!< loss model's average drop over the drop that cracks the valve open, per end [-]
    // The exponent the compression is worked with, beside the suction state's Cp/Cv
    IsentropicExponent,        //!< exponent k of the stage's real-gas isentrope [-]
    // The element's modes, the discharge state, the 1-D pulsation model, the wall heat, the rod and each cylinder end
    PlateNaturalFrequency,     //!< Kirchhoff clamped-plate frequency of the ring or plate [Hz]
    DischargePulsationFactor,  //!< Euler pulsation factor at discharge [-]
    EulerWaveSpeed,            //!< wave speed of the 1-D pulsation model [m/s]
    DischargeZ,                //!< compressibility factor at discharge [-]
    DischargeHeatCapacityRatio, //!< Cp/Cv of the real gas at discharge [-]
    HeatTransferCorrection,    //!< temperature correction of the head end's swept gas by the wall heat (Woschni) [K]
    RingRigidModeFrequency,    //!< rigid (spring–mass) mode of the 4-DOF ring model [Hz]
    RingOvalModeFrequency,     //!< oval bending mode (n = 2) of the 4-DOF ring model [Hz]
    RingTriangularModeFrequency, //!< triangular bending mode (n = 3) of the 4-DOF ring model [Hz]
    RingSquareModeFrequency,   //!< square bending mode (n = 4) of the 4-DOF ring model [Hz]
    PlateOvalBendingFrequency, //!< n = 2 bending frequency of the modal check's plate formula [Hz]
    PlateTriangularBendingFrequency, //!< n = 3 bending frequency of the modal check's plate formula [Hz]
    RodLoadTotal,              //!< combined rod load: the largest tension plus the largest compression [N]
    RodReversalAngle,          //!< crank angle of the rod load's first reversal [°]
    CylinderEndCapacity,       //!< capacity of one cylinder end at 1.013 bar, 0 °C, per cylinder end [Nm³/min]
    // The valve loss of one valve end, the loss each optimizer candidate is ranked by
    ValveEndLoss,              //!< valve loss power of the head-end and crank-end valves of one end [kW]
    // What the closed discharge valve's seat leaks away
    ClosedSeatLeakLoss,        //!< volumetric efficiency lost to laminar leakage through the closed discharge seat [% points]
    // Figures of the report pages: the modal check, the wall heat, the gas states, the Cv band's flow
    // coefficients, the ring geometry the flow area is worked on and the poppet's seat, jet and guide
    ModalFrequencyRatio,       //!< running frequency over the spring–mass frequency of the modal check, f/f_n, a caution near 1 [-]
    RunningFrequency,          //!< running frequency rpm/60, the 1× excitation of the modal check [Hz]
    HeatTransferCoefficient,   //!< Woschni wall heat transfer coefficient h_c of the head end [W/m²K]
    WallHeatHeadEnd,           //!< heat the head end's gas exchanges with the wall in one revolution [J/rev]
    PulsationPressureAmplitude, //!< pressure amplitude of the 1-D pulsation model at suction [bar]
    GasDensity,                //!< real-gas density at suction and at discharge, per end [kg/m³]
    GasMolarMass,              //!< molar mass of the gas the state was worked for, per end [g/mol]
    IdealGasHeatCapacity,      //!< ideal-gas molar heat capacity Cp0 at suction and at discharge, per end [J/(mol·K)]
    CvBandLow,                 //!< flow coefficient of the Cv band's run with the flow area 20 % smaller [-]
    CvBandNominal,             //!< flow coefficient of the Cv band's nominal run [-]
    CvBandHigh,                //!< flow coefficient of the Cv band's run with the flow area 20 % larger [-]
    RingMeanDiameterSum,       //!< sum of the mean ring diameters the flow area is worked on, per end [mm]
    PoppetSeatStaticPressure,  //!< peak Hertz pressure of the closed poppet on its seat, against its allowance [MPa]
    PoppetSeatImpactPressure,  //!< peak Hertz pressure of the poppet's seat impact, against its allowance [MPa]
    PoppetSeatWearIndex,       //!< impact velocity × static seat pressure, judged in three bands [MPa·m/s]
    PoppetSeatStaticForce,     //!< closed poppet's seat force [N]
    PoppetSeatImpactForce,     //!< poppet's seat force at impact [N]
    PoppetVortexFrequency,     //!< vortex shedding frequency of the poppet's seat jet [Hz]
    PoppetLateralFrequency,    //!< lateral natural frequency of the poppet on its spring [Hz]
    PoppetVortexRatio,         //!< vortex over lateral frequency, judged by its lock-in band [-]
    PoppetGuideWearIndex,      //!< bearing pressure × stem speed of the poppet guide, judged in three bands [MPa·m/s]
    Count
};

//! Where on the machine a quantity is shown: the stage as a whole, one valve
//! end (suction or discharge of every cylinder end), or one of the four valve
//! positions.
enum class QuantityPlace : std::uint8_t {
    Stage,
    Suction,
    Discharge,
    HeadEndSuction,
    CrankEndSuction,
    HeadEndDischarge,
    CrankEndDischarge,
    HeadEnd,
    CrankEnd,
};

//! Which places a quantity has.
enum class PlaceKind : std::uint8_t {
    Stage,         //!< the stage alone
    PerValveEnd,   //!< Suction and Discharge
    PerPosition,   //!< the four valve positions
    PerCylinderEnd //!< HeadEnd and CrankEnd
};

//! A shown quantity at its place: the tag a displayed row carries.
struct QuantityTag {
    QuantityId id = QuantityId::Count;
    QuantityPlace place = QuantityPlace::Stage;

    bool operator==(const QuantityTag&) const = default;
};

//! The quantities a displayed row shows, in the order their numbers appear in
//! its text: most rows show one, a "suction / discharge" row two; none for a
//! row of plain text.
using ShownTags = std::vector<QuantityTag>;

}  // namespace hlm::analysis
