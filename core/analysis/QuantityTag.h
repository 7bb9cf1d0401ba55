#pragma once
// The id of a shown quantity and its place on the machine: the tag that every
// displayed row carries beside its text, so that one test can find every place
// a quantity is shown. The catalogue itself is ShownQuantities.h.
#include <cstdint>
#include <vector>

namespace hlm::analysis {

//! One id per shown quantity, one per line; append new ones at the end of
//! their group. The catalogue table in ShownQuantities.cpp follows this order.
enum class QuantityId : std::uint16_t {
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
    OpeningFactor,             //!< the runs' drive on the seat (SeatDrive) over the crack pressure (CrackPressureDrop), per end [-]
    // The exponent the compression is worked with, beside the suction state's Cp/Cv
    IsentropicExponent,        //!< exponent k of the stage's real-gas isentrope [-]
    // The element's modes, the discharge state, the 1-D pulsation model, the wall heat, the rod and each cylinder end
    PlateNaturalFrequency,     //!< Kirchhoff clamped-plate frequency of the ring or plate [Hz]
    DischargePulsationFactor,  //!< Euler pulsation factor at discharge [-]
    EulerWaveSpeed,            //!< wave speed √(k·p/ρ) of the 1-D pulsation model at suction; not the valve flow's real-gas speed of sound [m/s]
    DischargeZ,                //!< compressibility factor at discharge [-]
    DischargeHeatCapacityRatio, //!< Cp/Cv of the real gas at discharge [-]
    HeatTransferCorrection,    //!< temperature correction of the head end's swept gas by the wall heat (Woschni) [K]
    RingRigidModeFrequency,    //!< rigid (spring–mass) mode of the 4-DOF ring model [Hz]
    RingOvalModeFrequency,     //!< oval bending mode (n = 2) of the 4-DOF ring model [Hz]
    RingTriangularModeFrequency, //!< triangular bending mode (n = 3) of the 4-DOF ring model [Hz]
    RingSquareModeFrequency,   //!< square bending mode (n = 4) of the 4-DOF ring model [Hz]
    RingRigidModeHarmonicDistance, //!< the 4-DOF rigid mode's distance to its nearest harmonic, flagged within 10 %; never the margin [%]
    PlateOvalBendingFrequency, //!< n = 2 bending frequency of the modal check's plate formula [Hz]
    PlateTriangularBendingFrequency, //!< n = 3 bending frequency of the modal check's plate formula [Hz]
    RodLoadTotal,              //!< combined rod load: the largest tension plus the largest compression [N]
    RodReversalAngle,          //!< crank angle of the rod load's first reversal [°]
    CylinderEndCapacity,       //!< capacity of one cylinder end at 1.013 bar, 0 °C, per cylinder end [Nm³/min]
    // The valve loss of one valve end, the loss each optimizer candidate is ranked by
    ValveEndLoss,              //!< valve loss power of the head-end and crank-end valves of one end [kW]
    // What the closed discharge valve's seat leaks away
    ClosedSeatLeakLoss,        //!< volumetric efficiency lost to leakage through the closed discharge seats [% points]
    // How the optimizer ranks a design, and the indices it holds a design to
    BounceRiskIndex,           //!< largest bounce risk index of the stage's valve-motion runs, judged against the optimizer's limit [%]
    RingModelFlutterRisk,      //!< flutter risk index of the four-mode ring model, ring and plate valves [%]
    NormalisedLoss,            //!< the optimizer's valve-loss objective, 0 best … 100 worst [%]
    NormalisedDynamics,        //!< the optimizer's dynamics objective, 0 best … 100 worst [%]
    DesignScore,               //!< the optimizer's ranking score of a design, lower is better [-]
    ScoreRobustnessSpread,     //!< rise of the design score at its worst robustness corner [-]
    // The suction state each stage of a train works from, as the stage before hands it on
    SuctionPressure,           //!< suction pressure of the stage [bar a]
    SuctionTemperature,        //!< suction temperature of the stage [°C]
    // Figures of the valve-engineering cards: sizing, strength, seat contact, springs, wear, noise and losses
    PlastininAlpha,            //!< Plastinin's flow coefficient α of the seat channel (Fig. 6.9) [-]
    LiftDurabilityLimit,       //!< Frenkel's largest lift for the element's durability (Fig. VII.71) [mm]
    PlastininFLimit,           //!< limit of Plastinin's criterion F for the suction pressure's band (Table 6.1) [-]
    PlastininFMargin,          //!< limit of F less F, judged as F is [-]
    FrenkelMachTableLimit,     //!< Frenkel's Mach limit of Table VII.7, for k = 1.4 [-]
    FrenkelKCorrection,        //!< correction √(1.4/κ_s) of the Mach limit for the gas (eq. VII.45) [-]
    FrenkelCorrectionExponent, //!< isentropic exponent κ_s = 1.4 / correction² the correction was worked from [-]
    FrenkelMachLimit,          //!< Frenkel's Mach limit corrected for the gas [-]
    FrenkelMachMargin,         //!< corrected Mach limit less Frenkel's M, per end, judged as M is [-]
    FrenkelSpringForceLight,   //!< Frenkel's spring force F = ρ_p·p·Φ·κ at light duty κ = 0.05, per end [N]
    FrenkelSpringForceHeavy,   //!< Frenkel's spring force at heavy duty κ = 0.12, per end [N]
    StructuralAllowableStress, //!< allowable stress σ_flex / SF of the element, held against its bending under the valve drop and in the ring bending checks [MPa]
    StressWaveImpactStress,    //!< v·√(E·ρ) at the stage's worst impact, judged by its thin-plate quarter against the allowable [MPa]
    HertzHalfWidth,            //!< half-width of the Hertz contact band at impact, per end [mm]
    ImpactEnduranceStress,     //!< impact endurance strength of the element material at 10⁷ cycles [MPa]
    ImpactFatigueLife,         //!< S-N impact-fatigue life of the stress-wave basis, per end [h]
    BendingSpan,               //!< bending span L of the ring or plate [mm]
    BendingSlenderness,        //!< span over thickness L/t of the ring or plate, judged against the bending-critical ratio [-]
    BendingStressAmplitude,    //!< stress amplitude σ_a = σ_bend / 2 of the zero-to-max bending cycle [MPa]
    BendingEquivalentAmplitude, //!< Goodman-corrected fully reversed amplitude σ_a_eq [MPa]
    BendingCyclesToFailure,    //!< Basquin cycles to failure, judged against the endurance count [cycles]
    CombinedStress,            //!< thermal plus bending stress, judged by its safety factor's failing band [MPa]
    SpringWireStrength,        //!< ultimate tensile strength of the spring wire (Shigley Table 10-4) [MPa]
    SpringShearAmplitude,      //!< shear stress amplitude of the valve spring, per end [MPa]
    SpringSeatArea,            //!< gas-loaded seat area of the static force balance [cm²]
    SpringForceAtFullLift,     //!< spring force at full lift F_pre + k·h, per end [N]
    CrackPressureDrop,         //!< drive the valve-motion model needs to lift the preload off the seat, per end [bar]
    CoilSolidHeight,           //!< solid height of the active coils [mm]
    CoilWorkingHeight,         //!< spring height at full lift [mm]
    CoilClashMargin,           //!< working less solid height of the spring, judged against 0 [mm]
    ReboundVelocity,           //!< first rebound velocity of the restitution estimate, per end [m/s]
    ReboundsPerClosing,        //!< rebounds of one closing until below 0.01 mm, per end [-]
    BounceDuration,            //!< total time of the rebounds of one closing, per end [ms]
    ExtraWearCycles,           //!< additional seat contacts per hour from the rebounds [1/h]
    SeatImpactEnergyPerRev,    //!< impact energy dissipated at the seat per revolution, per end [J]
    RingContactPressure,       //!< contact pressure of the sliding ring on its land [MPa]
    PvProduct,                 //!< PV product of the sliding ring, judged against the material's PV limit [MPa·m/s]
    WearVolumePerRev,          //!< sliding wear volume per revolution [mm³]
    WearVolumePerYear,         //!< sliding wear volume over the yearly service hours [mm³]
    WearDepthRate,             //!< sliding wear depth over the yearly service hours [mm/yr]
    WearDepthLimit,            //!< allowed sliding wear depth, a quarter of the ring thickness [mm]
    SlidingWearLife,           //!< hours to the allowed sliding wear depth, judged by the wear check's bands [h]
    FrictionRatio,             //!< static over kinetic friction, judged with the Stribeck speed by the stick-slip bands [-]
    StaticFrictionForce,       //!< static friction force μ_s·F_n [N]
    KineticFrictionForce,      //!< kinetic friction force μ_k·F_n [N]
    StribeckVelocity,          //!< Stribeck speed below which the ring may stick [m/s]
    SoundPowerLevel,           //!< structure-borne sound power level of the impacts, per end [dB re 1 pW]
    SoundPowerLevelCombined,   //!< energy sum of both ends' sound power levels [dB re 1 pW]
    ElementServiceTemperature, //!< service temperature limit of the element material [°C]
    StrengthRetention,         //!< share of the element's strength left at the discharge temperature, judged in bands [%]
    LeakFlowRate,              //!< leak flow through the closed discharge seats' gap [cm³/s]
    DischargeClosedFraction,   //!< share of the revolution the discharge valve is closed [%]
    LeakVolumePerRev,          //!< leak volume per revolution [cm³]
    PlastininLossCoefficient,  //!< Plastinin's loss coefficient φ of Table 6.2, per end [-]
    PlastininValveLoss,        //!< Plastinin's valve loss ΔN of one cylinder, both cavities (eq. 6.58/6.59) [kW]
    PlastininLossDifference,   //!< |Plastinin's loss less the loss model's total valve loss| [kW]
    // Figures of the Performance table: flow and leakage per valve position and cylinder end
    PositionValveLossShare,    //!< valve loss power of one valve position over the stage's adiabatic power [%]
    PeakValvePressureDrop,     //!< peak of the loss model's drop, its average × π/2, per valve position [bar]
    IdealVolumetricEfficiency, //!< volumetric efficiency with Z correction and no valve drop, per cylinder end [%]
    ClassicalVolumetricEfficiency, //!< textbook volumetric efficiency at the compression exponent, no Z, per cylinder end [%]
    ValveDropEfficiencyPenalty, //!< ideal less actual volumetric efficiency, per cylinder end [% points]
    OpenSeatLeakFlow,          //!< leak flow through the seat gap of the closed valves, per valve position [L/s]
    BlowByEfficiencyLoss,      //!< volumetric efficiency lost to seat blow-by, per cylinder end [% points]
    ClosedSeatReynolds,        //!< Reynolds number of the closed seat's gap flow, laminar below 2300 [-]
    CylinderEndValveLoss,      //!< valve loss power of the suction and discharge valves of one cylinder end [kW]
    CylinderEndPower,          //!< adiabatic power of one cylinder end [kW]
    // Figures of the Performance table: thermodynamics and the indicator diagram
    IsentropicDischargeTemperature, //!< discharge temperature of the isentrope, beside a polytropic path [°C]
    CorrectedElementTemperatureMargin, //!< element material's service limit less the corrected discharge temperature [K]
    AverageZ,                  //!< mean of suction and discharge compressibility factor [-]
    IsentropicHead,            //!< isentropic head [kJ/kg]
    PolytropicHead,            //!< polytropic head at the mean compressibility [kJ/kg]
    IsentropicPower,           //!< mass flow × isentropic head [kW]
    PolytropicPower,           //!< mass flow × polytropic head [kW]
    IndicatedWork,             //!< indicated work of the P-V cycle, per cylinder end [kJ per cycle]
    IsentropicWork,            //!< isentropic work of the P-V cycle at line pressures, per cylinder end [kJ per cycle]
    IsothermalWork,            //!< isothermal work p_suc·V·ln(r) of the head end [kJ per cycle]
    MeanEffectivePressure,     //!< mean effective pressure of the P-V cycle, per cylinder end [kPa]
    IndicatedPower,            //!< indicated power of both ends of every cylinder [kW]
    // Figures of the Performance table: element dynamics, sound speed and gap flow
    EffectiveNaturalFrequency, //!< natural frequency of the element with the gas's added mass [Hz]
    LogDecrement,              //!< logarithmic decrement 2πζ/√(1−ζ²) of the element [-]
    GasSpringStiffness,        //!< gas spring stiffness n·P·A²/V [N/m]
    FlutterFrequencyRatio2x,   //!< twice the running frequency over the gas-loaded natural frequency [-]
    FlutterFrequencyRatio3x,   //!< three times the running frequency over the gas-loaded natural frequency [-]
    SoundSpeed,                //!< speed of sound of the real gas, per valve end [m/s]
    GapReynoldsNumber,         //!< Reynolds number ρ·v·h/μ of the valve's gap flow, per valve position [-]
    SpringSurgeFrequency,      //!< first surge frequency of the valve spring, fixed–free [Hz]
    SpringSurgeMargin,         //!< distance of the surge frequency from its nearest running-speed harmonic [%]
    SpringGoodmanUtilisation,  //!< τ_a/τ_se + τ_m/τ_su of the valve spring, at most 1 [-]
    EffectiveDischargeCoefficient, //!< input discharge coefficient × lift efficiency, per valve end [-]
    // Figures of the Performance table: pulsation, the strip frequency and the spring at full lift
    RunningFrequency,          //!< running frequency rpm/60 that excites the pulsation [Hz]
    PipeGasVelocity,           //!< mean gas velocity in the suction pipe [m/s]
    StrouhalNumber,            //!< f·D_pipe over the pipe's mean velocity [-]
    PulsationPressure,         //!< peak-to-peak pulsation ρ·c·Δv [bar]
    Api618PulsationMargin,     //!< API 618 pulsation limit less the pulsation ratio, judged with it [% points]
    FrenkelStripFrequency,     //!< Frenkel's strip frequency of the ring or plate, a cross-check of the plate formula [Hz]
    ValvePressureRatio,        //!< downstream over upstream pressure across the valve nearer choking, judged for choked flow [-]
    CriticalPressureRatio,     //!< pressure ratio (2/(κ+1))^(κ/(κ−1)) at which the valve flow chokes [-]
    CrankEndIndicatedEfficiency, //!< isentropic over indicated work of the crank end, judged as the head end's [%]
    // The ring valve at a small stage pressure difference
    StagePressureDifference,   //!< discharge less suction pressure of the stage, at least 0 [bar]
    RingOpeningForceRatio,     //!< gas opening force over weight of the ring with the smallest seat area [-]
    SpringTuningWindow,        //!< spring tuning window as a share of the full-ΔP window [%]
    RingFlutterIndex,          //!< largest inertia-to-restoring-force ratio β of the rings [-]
    // Figures of the Performance table: the element's creep, noise, thermal stress, wear and friction
    RingContactStress,         //!< preload over the element's face area [MPa]
    CreepStrain,               //!< creep strain of the element at the discharge temperature over the service hours [%]
    CreepDeflection,           //!< spring compression lost to creep [mm]
    CreepPreloadLoss,          //!< share of the preload lost to creep relaxation [%]
    ResidualPreload,           //!< preload left after creep [N]
    ImpactFatigueLifeBound,    //!< S-N impact-fatigue life of the stress-wave basis, an upper bound, per valve end [h]
    RadiationEfficiency,       //!< acoustic radiation efficiency of the element material [-]
    NoiseImpactEnergy,         //!< kinetic energy of one impact of the noise model, per valve end [mJ]
    ElementThermalStress,      //!< biaxial thermal stress E·α·ΔT/(1−ν) at the Woschni gas-to-wall ΔT, judged through SF_combined [MPa]
    CombinedStressUtilisation, //!< combined stress over flexural strength, judged with its safety factor [%]
    StaticFriction,            //!< static friction coefficient of the element material [-]
    KineticFriction,           //!< kinetic friction coefficient of the element material [-]
    SlideVelocity,             //!< sliding speed of the stick-slip check, a caution below the Stribeck velocity [m/s]
    // Figures of the Performance table: the cavity, water and dew point, the spring's heights and the rebound
    CavityVolume,              //!< clearance volume of the Helmholtz cavity [L]
    CavityNeckArea,            //!< bore cross-section that is the Helmholtz neck [m²]
    CavityNeckLength,          //!< effective neck length with Rayleigh's end correction [m]
    WaterDewPoint,             //!< water dew point at discharge pressure (Magnus) [°C]
    LiquidSlugMargin,          //!< water dew point at discharge less the wall temperature, a fail above 0 [K]
    SuperheatMargin,           //!< corrected discharge temperature over the gas dew point [K]
    DewPointSlope,             //!< Clausius–Clapeyron slope dp/dT at the dew point [bar/K]
    LiquidFraction,            //!< rough liquid share of the gas below its dew point [%]
    AdditionalSuperheat,       //!< heating still needed for the safe superheat margin [K]
    // Figures of the Performance table: the material's thermal stress, rod reversal and the volumetric efficiency's factors
    MaterialThermalStress,     //!< thermal stress of the material values at the compression's ΔT, no verdict of its own [MPa]
    MaterialThermalStressRatio, //!< that stress over the material's allowance [-]
    ReversalDuration,          //!< crank degrees the rod load spends on its reversal side [°]
    ReversalSeverity,          //!< peak reversed over combined rod load, against the API 618 minimum [%]
    ReversalMargin,            //!< reversal severity less the API 618 minimum, judged with it [% points]
    ReversalPressureDrop,      //!< gas force at the reversal angle over the piston area [bar]
    ClearanceFactor,           //!< λ_v clearance factor of the volumetric efficiency, head end [-]
    SuperheatFactor,           //!< λ_t suction heating factor T_suc/(T_suc + ΔT_wall) [-]
    LeakageFactor,             //!< λ_g leakage factor 1 − Q_leak/V_swept [-]
    ThreeFactorVolumetricEfficiency, //!< λ_v × λ_t × λ_g [%]
    CrankRodRatio,             //!< crank radius over connecting rod length [-]
    PlastininPhi,              //!< Plastinin's flow section Φ of one valve, per valve end [cm²]
    DeclaredDischargeTemperatureDeviation, //!< datasheet less computed discharge temperature [K]
    // Figures of the Performance table: seat impact, contact, spring stresses and the valve-motion forces
    ImpactKineticEnergy,       //!< ½·m·v² of the run's largest impact, per valve position [mJ]
    SeatImpactStress,          //!< stress-wave seat stress v·√(Eρ)/4 of the run's largest impact, an upper bound, per valve position [MPa]
    ImpactPvProduct,           //!< contact pressure × impact velocity of the head-end valve, per valve end [MPa·m/s]
    WahlFactor,                //!< Wahl stress correction factor of the valve spring [-]
    SpringShearMean,           //!< mean shear stress of the valve spring, Wahl-corrected, per valve end [MPa]
    SpringSlenderness,         //!< free height over mean coil diameter of the valve spring [-]
    SpringWorkingDeflection,   //!< spring deflection at full lift [mm]
    SpringCriticalDeflection,  //!< deflection at which the guided spring buckles, judged against the working one [mm]
    PeakDriveForce,            //!< largest gas force on the element in the run, per valve position [N]
    PeakSpringForce,           //!< largest spring force k·x + F_pre in the run, per valve position [N]
    DriveSpringForceRatio,     //!< largest gas force over largest spring force of the run, per valve position [-]
    // The modal check's own spring–mass mode, the one its resonance margin is judged on
    ModalSpringFrequency,      //!< √(k/m)/2π of the modal check with the entered element mass only [Hz]
    // The seat and guard parts of a run's impact, and the valve-motion model's drive against the spring
    RunSeatImpactVelocity,     //!< largest seat impact of the run [m/s]
    RunGuardImpactVelocity,    //!< largest guard impact of the run [m/s]
    // The rod load's compression share and the reversal API 618 judges
    RodLoadCompressionShare,   //!< largest compression over the combined rod load, information only [%]
    RodPeakReversedLoad,       //!< largest rod load on the reversal side [kN]
    RodGasForceAtReversal,     //!< gas force at the reversal angle [kN]
    RodInertiaForceAtReversal, //!< inertia force at the reversal angle [kN]
    // The element's strip mode and plate figures, and the clearance cavity the Helmholtz check works with
    PlateFlexuralRigidity,     //!< flexural rigidity E·t³/(12(1−ν²)) of the ring or plate [N·m]
    PlateEffectiveRadius,      //!< radius of the clamped plate of the Kirchhoff check [mm]
    // The suction line's pulsation that API 618 judges, and the figures it is worked from
    Api618PulsationLimit,      //!< API 618 pulsation limit at the line pressure [%]
    // The wall heat of the head end, and the flow coefficients of the Cv band
    WallHeatPerRevolution,     //!< heat to the head end's wall per revolution, > 0 while the gas is hotter [J/rev]
    HeatTransferVeCorrection,  //!< volumetric-efficiency correction of the head end by the wall heat [%]
    CvBandLow,                 //!< valve flow coefficient of the band's low end, the flow area 20 % smaller [-]
    CvBandNominal,             //!< valve flow coefficient of the band's nominal run [-]
    CvBandHigh,                //!< valve flow coefficient of the band's high end, the flow area 20 % larger [-]
    // The port check's pressure ratios, the valve timing and the effective Cd of each valve
    ValveOpenAngle,            //!< crank angle at which the valve opens [°]
    ValveOpenDuration,         //!< crank degrees the valve stays open [°]
    IdealOpenAngle,            //!< crank angle at which the cycle's pressures would open the valve [°]
    InputCd,                   //!< discharge coefficient 1/√ζ of the valve's loss coefficient, per end [-]
    MeanOpenLift,              //!< mean lift of the open valve over the first revolution, per end [mm]
    // The flutter check's gas mass, curtain velocity and damping, the gas spring and the frequency ratio's harmonics
    AddedMassFraction,         //!< entrained gas mass over the element mass, judged in bands [%]
    ReducedVelocityOnsetShare, //!< reduced velocity over the critical reduced velocity, per end [%]
    GasSpringExponent,         //!< compression exponent the gas spring is worked with [-]
    // The poppet's seat contact, the transverse vibration of its seat jet, its guide and its cage
    PoppetStaticContactPressure, //!< peak Hertz pressure of the closed poppet on its seat, judged against the static allowance [MPa]
    PoppetImpactContactPressure, //!< peak Hertz pressure at the seat impact, judged against the impact allowance [MPa]
    PoppetWearIndex,           //!< impact velocity × static contact pressure, judged in bands [MPa·m/s]
    PoppetStaticSeatForce,     //!< seat force of the closed poppet [N]
    PoppetImpactSeatForce,     //!< seat force at the impact [N]
    PoppetContactHalfWidth,    //!< Hertz half-width of the contact under the static force [mm]
    PoppetVortexFrequency,     //!< vortex-shedding frequency of the seat jet, Strouhal 0.2 [Hz]
    PoppetLateralFrequency,    //!< lateral natural frequency of the poppet on its spring [Hz]
    PoppetVortexRatio,         //!< vortex-shedding over lateral frequency, judged in lock-in bands [-]
    GuideBearingPressure,      //!< side load over the projected guide area [MPa]
    GuideSlideSpeed,           //!< mean stem speed in the guide [m/s]
    CageNominalImpact,         //!< impact velocity of the mean poppet of the cage [m/s]
    CageWorstImpact,           //!< impact velocity of the cage's outer row, judged against the impact limit [m/s]
    // Figures of the report pages: the modal check, the wall heat, the gas states, the Cv band's flow
    // coefficients, the ring geometry the flow area is worked on and the poppet's seat, jet and guide
    ModalFrequencyRatio,       //!< running frequency over the spring–mass frequency of the modal check, f/f_n, a caution near 1 [-]
    HeatTransferCoefficient,   //!< Woschni wall heat transfer coefficient h_c of the head end [W/m²K]
    PulsationPressureAmplitude, //!< pressure amplitude of the 1-D pulsation model at suction [bar]
    GasDensity,                //!< real-gas density at suction and at discharge, per end [kg/m³]
    GasMolarMass,              //!< molar mass of the gas the state was worked for, per end [g/mol]
    IdealGasHeatCapacity,      //!< ideal-gas molar heat capacity Cp0 at suction and at discharge, per end [J/(mol·K)]
    RingMeanDiameterSum,       //!< sum of the mean ring diameters the flow area is worked on, per end [mm]
    PoppetGuideWearIndex,      //!< bearing pressure × stem speed of the poppet guide, judged in three bands [MPa·m/s]
    // The joint rod load of a tandem cylinder the stage shares, and the spring's margin against buckling
    JointRodLoadMaxTension,    //!< largest joint rod load in tension of the shared cylinder [N]
    JointRodLoadMaxCompression, //!< largest joint rod load in compression, as a magnitude [N]
    JointRodLoadTotal,         //!< combined joint rod load: the largest tension plus the largest compression [N]
    JointRodReversalAngle,     //!< crank angle of the joint rod load's first reversal [°]
    JointRodLoadCompressionShare, //!< largest joint compression over the combined joint load, information only [%]
    SpringBucklingMargin,      //!< critical less working deflection over the critical one, judged as the critical deflection is [%]
    // The spring rate and preload the optimizer's set-up recommends for the stage
    SpringRateBandLow,         //!< lower end of the spring rate the pressure-rise rule recommends [N/mm]
    SpringRateBandHigh,        //!< upper end of the spring rate the pressure-rise rule recommends [N/mm]
    InertiaPreloadLow,         //!< lower end of Böswirth's preload from the inertia force m·r·ω² of the optimizer's mean element mass [N]
    InertiaPreloadHigh,        //!< upper end of Böswirth's preload from that inertia force [N]
    // The running-speed harmonics the resonance and pulsation tables list, and the element's modes' distance from them
    HarmonicFrequency,         //!< n × the running frequency, per harmonic 1× … 6× [Hz]
    HarmonicSpringDistance,    //!< distance of the harmonic from the modal check's spring–mass mode over that mode, per harmonic [%]
    HarmonicBendDistance,      //!< distance of the harmonic from the nearer plate-formula bending mode over that mode, per harmonic [%]
    // The suitability the material ranking gives each element material for the stage's service
    PeekSuitabilityScore,      //!< suitability of PEEK, none where the ranking excludes it [points of 100]
    NylonSuitabilityScore,     //!< suitability of nylon/PA, none where the ranking excludes it [points of 100]
    PeekCfSuitabilityScore,    //!< suitability of carbon-filled PEEK, none where the ranking excludes it [points of 100]
    SteelSuitabilityScore,     //!< suitability of steel, none where the ranking excludes it [points of 100]
    // The remaining-life estimate from the recorded runs of one stage, which no single analysis gives
    BounceRemainingLife,       //!< recorded runs until the fitted bounce risk reaches 0.7, none without a rising trend [runs]
    FlutterRemainingLife,      //!< recorded runs until the fitted flutter risk reaches 0.7, none without a rising trend [runs]
    HealthRemainingLife,       //!< recorded runs until the fitted health score falls to 50, none without a falling trend [runs]
    RemainingLifeRunCount,     //!< recorded runs of the stage the estimate rests on [runs]
    // The discharge valves' flow coefficient beside the suction one (CvAtLift)
    DischargeCvAtLift,         //!< the stage subtype's Cv curve at the discharge lift [-]
    // One valve end's own impact, the figure an optimizer design of that end is judged by
    EndImpactVelocity,         //!< largest seat or guard impact of one end's valves (a cage's outer row), judged against the impact limit, per end [m/s]
    // How far the P-V cycle's model lies from the loss model, measured on the stage
    CycleValveLossShare,       //!< the cycle's loss, P_indicated − rpm/60·nCyl·ΣW_isentropic, over the loss model's valve loss [-]
    // The drive the opening factor divides by the crack pressure
    SeatDrive,                 //!< drive on the seated element in the valve-motion runs' force model: the line's flow drop on a ring channel, the closed cylinder's excursion past its line on an annulus, a poppet or a strip; stands where a valve of its end stays shut, whose reason names it, per end [bar]
    // The face pressure the impact PV product takes, of every element a preload presses on its seat
    PvContactPressure,         //!< the preload over the element's face area, the P of the impact PV product [MPa]
    // The share of the revolution the optimizer holds a design's valves open at least
    LeastOpenFraction,         //!< smallest open fraction of the valve-motion runs whose position the cycle drives open at least the optimizer's minimum, judged against it [%]
    // How far the element leaves its seat, the figure a valve that stays shut by its lift is named by
    PeakLift,                  //!< least of the largest lifts of the end's valve-motion runs, head and crank end, held to the share of the rated lift from which a valve opens, per end [mm]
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
    // The running-speed harmonics, by their number n.
    Harmonic1,
    Harmonic2,
    Harmonic3,
    Harmonic4,
    Harmonic5,
    Harmonic6,
};

//! Which places a quantity has.
enum class PlaceKind : std::uint8_t {
    Stage,         //!< the stage alone
    PerValveEnd,   //!< Suction and Discharge
    PerPosition,   //!< the four valve positions
    PerCylinderEnd, //!< HeadEnd and CrankEnd
    PerHarmonic     //!< Harmonic1 … Harmonic6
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
