#pragma once
// The readings the catalogue of shown quantities is made of: one function a quantity, from the
// analysis result and the stage record, grouped by what they read. Only the catalogue and its
// companions include this header.
#include "core/analysis/ShownQuantities.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysedInputs.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "core/analysis/Materials.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/HealthGrades.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/physics/FlowVelocityLimit.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignRecommendations.h"
#include "core/optimizer/OptimizerSettings.h"
#include "core/optimizer/RobustnessScenario.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis::readings {

using model::CompressorParams;
using P = QuantityPlace;

constexpr std::array<QuantityPlace, 1> kStagePlaces{P::Stage};
constexpr std::array<QuantityPlace, 2> kEndPlaces{P::Suction, P::Discharge};
constexpr std::array<QuantityPlace, 4> kPositionPlaces{P::HeadEndSuction, P::CrankEndSuction, P::HeadEndDischarge,
                                                       P::CrankEndDischarge};
constexpr std::array<QuantityPlace, 2> kCylinderEndPlaces{P::HeadEnd, P::CrankEnd};
constexpr std::array<QuantityPlace, 6> kHarmonicPlaces{P::Harmonic1, P::Harmonic2, P::Harmonic3,
                                                       P::Harmonic4, P::Harmonic5, P::Harmonic6};

//! What one catalogue function reads: a value (absent when the run has none),
//! whether the quantity applies here at all, and its verdict.
struct Reading {
    std::optional<double> value;
    bool applies = true;
    std::optional<Risk> risk;
    std::optional<double> limit;
    //! Set where this run lies outside the range the value's formula holds in: not computed for that reason.
    std::string_view outsideValidity;
    //! Why the quantity does not apply here, where the valve type's general reason would not say it.
    std::string_view notApplicable;
};

struct Inputs {
    const AnalysisResult& r;
    const CompressorParams& p;
    std::span<const model::GasFraction> mixture;
};

// ==== The catalogue's own lookups, for the chain's and the candidate's quantities ====

//! A quantity that shows no number, and why.
ShownQuantity notComputed(QuantityTag tag, NotComputed why, std::string_view reason);

//! A reading of a quantity that applies here: none without a finite value or outside its envelope.
ShownQuantity shownReading(QuantityTag tag, const Reading& reading, const CompressorParams& params);

// ==== Values, verdicts and places shared by every group ====

Risk passOrFail(bool pass);

// A figure the run gives only as a positive number: none where it is 0 or not a number.
Reading positiveValue(double value);

Reading judgedAtMost(double value, double limit);

Reading impactReading(double worstMs, double limitMs);

Reading flutterRiskReading(double risk);

Reading frenkelMachReading(model::ValveType type, double m, double limit);

Reading frenkelPhiReading(double phi);

//! The loss band's half-width over a ±20 % flow coefficient, information without a verdict [%].
Reading cvUncertaintyReading(double halfWidthPercent);

//! The element's sound pressure level at 1 m [dB(A)], judged by the noise check's bands.
Reading soundLevelReading(double levelDb);

//! The nearest distance of the element's modes to a running-speed harmonic [%], against its least.
Reading resonanceMarginReading(double marginPercent);

//! The least open fraction the optimizer judges [-], in percent against its minimum.
Reading leastOpenFractionReading(double fraction);

//! Hours to the allowed sliding wear depth, judged by the wear check's bands (a fail below a year).
Reading slidingWearLifeReading(double hours);

//! The sliding PV product of `p`'s element [MPa·m/s] against its material's limit.
Reading pvProductReading(double pvMPaMs, const CompressorParams& p);

// Judged where Frenkel's lift-durability chart gives a limit, shown without a verdict elsewhere.
Reading valveLiftReading(double liftMm, double durabilityLimitMm, bool withinDurability);

Reading healthTotalReading(double total);

//! Why a figure of the health score is no score, or empty where it is one: no score stands for a stage
//! whose valves stay shut, none for a stage that delivers no gas unless its flow chokes, and neither the
//! total nor a part scored on the flow or loss model (`scoresTheFlowModel`) where that model does not hold, the
//! valve flow choking or its drops past the model's range. The estimated life is read as a sub-score of the motion.
std::string_view whyNoHealthScore(const model::HealthScore& score, bool scoresTheFlowModel);

// Held to the optimizer's limit, the one a feasible design must stay below.
Reading bounceRiskReading(double risk);

// The impact-fatigue life of the seat life's formula, judged by the seat life's bands.
Reading estimatedLifeReading(double hours);

//! Whether the element works against a coil spring the spring checks judge: a strip (reed, feather)
//! is its own spring.
inline bool hasCoilSpring(const CompressorParams& p) { return !model::hasStripElement(p); }

bool isSuction(QuantityPlace place);

bool isCrankEnd(QuantityPlace place);

//! Whether the stage has valves at this place (the crank end of a single-acting cylinder has none).
bool hasValves(const CompressorParams& p, QuantityPlace place);

//! The value of the four valve positions, in place order.
double atPosition(QuantityPlace place, double heSuc, double ceSuc, double heDis, double ceDis);

//! A cycle efficiency [%] in three bands: a pass from `passFrom`, a caution from `cautionFrom` [-].
Reading cycleEfficiency(double efficiency, double passFrom, double cautionFrom);

//! A reading of a value with a three-band verdict; `limit` is the bound of the failing band.
Reading banded(double value, std::int64_t risk, double limit);

//! The value of one valve end where it is above 0: an end without impacts has no contact, life or wear to show.
std::optional<double> positiveAt(QuantityPlace place, double suction, double discharge);

Risk riskOf(TimingGrade grade);

// The stress wave is an upper bound; a thin plate sees about a quarter of it, and that
// quarter is what the allowable judges.
Reading impactStressReading(const physics::FlowResult& flow, double worstImpactMs, const CompressorParams& p);

// ==== Flow through the valves: velocities, drops, losses, capacities, flow coefficients ====

Reading gasVelocityApi618(const Inputs& in, QuantityPlace place);

Reading simulatedGasVelocity(const Inputs& in, QuantityPlace place);

Reading valvePressureDrop(const Inputs& in, QuantityPlace place);

Reading valveLossPower(const Inputs& in, QuantityPlace place);

Reading valveLossTotal(const Inputs& in, QuantityPlace);

Reading capacity(const Inputs& in, QuantityPlace);

Reading valvePressureDropRatio(const Inputs& in, QuantityPlace place);

Reading frenkelMach(const Inputs& in, QuantityPlace place);

// The band's half-width, whichever way round the loss moved; none where scaling
// the valve leaves the flow area as it was.
Reading cvUncertainty(const Inputs& in, QuantityPlace);

Reading spoutingVelocity(const Inputs& in, QuantityPlace place);

Reading expansionFactorY(const Inputs& in, QuantityPlace);

Reading volumetricEfficiency(const Inputs& in, QuantityPlace place);

Reading elementVelocity(const Inputs& in, QuantityPlace);

Reading shaftPower(const Inputs& in, QuantityPlace);

// The stage's two catalogued powers added, each as shown: none while either is not computed.
Reading stagePower(const Inputs& in, QuantityPlace);

// The port check's curtain velocity: that of the valved end its α_v is worked from.
Reading curtainVelocity(const Inputs& in, QuantityPlace place);

Reading cvAtLift(const Inputs& in, QuantityPlace);

// The flow gives the suction lift's Cv alone; the discharge valves' follows the same curve at
// their own lift (the suction lift where none is entered), read at the same reference lift.
Reading dischargeCvAtLift(const Inputs& in, QuantityPlace);

// The valve's loss squared over its end's loss and power, lowered as the end's
// volumetric efficiency rises above 85 %; a sum or power of 0 counts as a tiny one.
Reading pseudoQ(const Inputs& in, QuantityPlace place);

// Strips (reed, feather) have no seat channel to judge; on every other type a run that gave
// no F gave no value, which is not the valve type's doing.
Reading plastininF(const Inputs& in, QuantityPlace);

Reading frenkelPhi(const Inputs& in, QuantityPlace place);

// One reference (the larger of the flow engine's and the isentropic gas power) and
// one limit falling with the pressure ratio, as the loss sub-score has them.
Reading valveLossShareOfStage(const Inputs& in, QuantityPlace);

Reading pressureRatio(const Inputs& in, QuantityPlace);

Reading curtainMach(const Inputs& in, QuantityPlace place);

Reading velocityCoefficient(const Inputs& in, QuantityPlace place);

// The drop itself carries no verdict: API 618 judges its share of the line pressure (valvePressureDropRatio).
Reading valvePressureDropApi618(const Inputs& in, QuantityPlace place);

Reading heatCapacityRatio(const Inputs& in, QuantityPlace);

// Each valve's lift against the one durability limit of the machine, judged where
// Frenkel's chart applies (ring valves of a running machine) and shown without a verdict elsewhere.
Reading valveLift(const Inputs& in, QuantityPlace place);

Reading valveEndLoss(const Inputs& in, QuantityPlace place);

Reading dischargeHeatCapacityRatio(const Inputs& in, QuantityPlace);

Reading cylinderEndCapacity(const Inputs& in, QuantityPlace place);

Reading closedSeatLeakLoss(const Inputs& in, QuantityPlace);

Reading plastininAlpha(const Inputs& in, QuantityPlace);

Reading liftDurabilityLimit(const Inputs& in, QuantityPlace);

// The band's limit holds whatever F the run gave: it depends on the suction pressure alone.
Reading plastininFLimitOfBand(const Inputs& in, QuantityPlace);

// The room left below the limit carries F's own verdict, not a second one.
Reading plastininFMargin(const Inputs& in, QuantityPlace place);

Reading frenkelMachTableLimit(const Inputs& in, QuantityPlace);

Reading frenkelKCorrection(const Inputs& in, QuantityPlace);

// The correction is √(1.4/κ_s): the exponent it was worked from is 1.4 over its square.
Reading frenkelCorrectionExponent(const Inputs& in, QuantityPlace);

Reading frenkelMachLimit(const Inputs& in, QuantityPlace);

// M's own verdict on the room below the limit; shown without one where M is not judged.
Reading frenkelMachMargin(const Inputs& in, QuantityPlace place);

// Table 6.2 is read only for a θ inside its rows.
Reading plastininLossCoefficient(const Inputs& in, QuantityPlace place);

Reading plastininValveLoss(const Inputs& in, QuantityPlace);

// The textbook's loss against the loss model's total, as both are shown.
Reading plastininLossDifference(const Inputs& in, QuantityPlace place);

// Each valve's loss over the power of the whole stage, as ValveLossShare takes all of them.
Reading positionValveLossShare(const Inputs& in, QuantityPlace place);

// The loss model gives the average drop; a sine-shaped drop peaks at π/2 times its average.
Reading peakValvePressureDrop(const Inputs& in, QuantityPlace place);

Reading cylinderEndValveLoss(const Inputs& in, QuantityPlace place);

Reading valveDropEfficiencyPenalty(const Inputs& in, QuantityPlace place);

// Below 1 m/s the run gave no speed of sound.
Reading soundSpeed(const Inputs& in, QuantityPlace place);

Reading gapReynoldsNumber(const Inputs& in, QuantityPlace place);

// Choked where the ratio falls to the critical one or the curtain reaches the choking Mach number:
// the port check's one verdict on choking, held by the ratio it names.
Reading valvePressureRatio(const Inputs& in, QuantityPlace);

Reading criticalPressureRatio(const Inputs& in, QuantityPlace);

// Strips (reed, feather) have no seat channel and so no Φ.
Reading plastininPhi(const Inputs& in, QuantityPlace place);

// The sum the flow engine works each end's flow area on, from the stage's geometry alone.
Reading ringMeanDiameterSum(const Inputs& in, QuantityPlace place);

// ==== Valve motion: runs, timing, impacts, bounces, flutter ====

Reading flutterRisk(const Inputs& in, QuantityPlace);

Reading bounceCount(const Inputs& in, QuantityPlace);

Reading impactVelocity(const Inputs& in, QuantityPlace);
Reading endImpactVelocity(const Inputs& in, QuantityPlace place);

//! The lift the valve-motion solver moves the valve at `place` on [mm]: a discharge valve without a
//! lift of its own moves on the share of the suction lift the analysis completes it with.
double solvedLiftMm(const CompressorParams& p, QuantityPlace place);

//! Why a first rebound shows no height: its free flight would rise above the lift (the envelope's
//! reason, and the formula's range).
inline constexpr std::string_view kReboundAboveLiftReason = "rebound above lift";
Reading firstReboundHeight(const Inputs& in, QuantityPlace place);

// Shown as the 1× ratio, judged by the worst of the 1×, 2× and 3× harmonics.
Reading flutterFrequencyRatio(const Inputs& in, QuantityPlace);

// The line contact's figures are the element's only where it describes how the element meets its seat.
Reading hertzImpactForce(const Inputs& in, QuantityPlace place);

// Judged against the element material's allowable impact contact pressure; above it the seat contact fails.
Reading hertzPeakPressure(const Inputs& in, QuantityPlace place);

Reading seatFieldLife(const Inputs& in, QuantityPlace place);

Reading resonanceBandMargin(const Inputs& in, QuantityPlace);

Reading gasLoadedNaturalFrequency(const Inputs& in, QuantityPlace);

// The flutter check's mode, whose mass falls back on the element's estimate where none is entered.
Reading springMassFrequency(const Inputs& in, QuantityPlace);

//! The timing of a valve that opened, or none.
const ValveEndTiming* openedTimingAt(const Inputs& in, QuantityPlace place);

// A valve that opened and was seen to close; −1 marks no closing found.
Reading valveCloseAngle(const Inputs& in, QuantityPlace place);

// Each lag graded by itself, the one rule of the timing map and the Performance table.
Reading valveOpenLag(const Inputs& in, QuantityPlace place);

// No closing lag without a closing angle to measure it from.
Reading valveCloseLag(const Inputs& in, QuantityPlace place);

// Without a gas spring there is no reduced velocity; the places name what is missing.
Reading reducedVelocity(const Inputs& in, QuantityPlace place);

Reading gasStiffnessRatio(const Inputs& in, QuantityPlace);

Reading gasFrequencyUpshift(const Inputs& in, QuantityPlace);

Reading liftEfficiency(const Inputs& in, QuantityPlace place);

// The runs of every valve position the stage has valves at.
Reading bounceRiskIndex(const Inputs& in, QuantityPlace);
Reading leastOpenFraction(const Inputs& in, QuantityPlace);
// The end's runs the valve-opening verdict reads.
Reading peakLift(const Inputs& in, QuantityPlace place);

// The ring model describes rings and plates only.
Reading ringModelFlutterRisk(const Inputs& in, QuantityPlace);

Reading stressWaveImpactStress(const Inputs& in, QuantityPlace);

Reading hertzHalfWidth(const Inputs& in, QuantityPlace place);

Reading impactEnduranceStress(const Inputs& in, QuantityPlace);

Reading impactFatigueLife(const Inputs& in, QuantityPlace place);

Reading extraWearCycles(const Inputs& in, QuantityPlace);

Reading seatImpactEnergyPerRev(const Inputs& in, QuantityPlace place);

Reading effectiveDischargeCoefficient(const Inputs& in, QuantityPlace place);

Reading impactFatigueLifeBound(const Inputs& in, QuantityPlace place);

// Below the Stribeck velocity the friction may stick and slip: a caution.
Reading slideVelocity(const Inputs& in, QuantityPlace place);

// The run's largest impact, where it struck at all.
std::optional<double> runImpactMs(const Inputs& in, QuantityPlace place);

Reading impactKineticEnergy(const Inputs& in, QuantityPlace place);

// An upper bound held against the material's allowance.
Reading seatImpactStress(const Inputs& in, QuantityPlace place);

Reading impactPvProduct(const Inputs& in, QuantityPlace place);
//! The face pressure the impact PV product is worked with; none for a strip, which no preload presses.
Reading pvContactPressure(const Inputs& in, QuantityPlace);

Reading driveSpringForceRatio(const Inputs& in, QuantityPlace place);

Reading valveOpenAngle(const Inputs& in, QuantityPlace place);

Reading valveOpenDuration(const Inputs& in, QuantityPlace place);

// −1 marks a cycle whose pressures never open the valve.
Reading idealOpenAngle(const Inputs& in, QuantityPlace place);

Reading addedMassFraction(const Inputs& in, QuantityPlace);

// As the reduced velocity itself: none without a gas spring.
Reading reducedVelocityOnsetShare(const Inputs& in, QuantityPlace place);

Reading poppetImpactContactPressure(const Inputs& in, QuantityPlace);

Reading cageWorstImpact(const Inputs& in, QuantityPlace);

// ==== Thermodynamics: gas states, cycle, temperatures, heat transfer, pulsation, acoustics ====

// The 1-D model's factor carries no verdict: pulsation is judged by its API 618 ratio.
Reading pulsationFactor(const Inputs& in, QuantityPlace);

Reading api618Pulsation(const Inputs& in, QuantityPlace);

Reading suctionZ(const Inputs& in, QuantityPlace);

// A score whose loss sub-score is not scored has no total either.
Reading healthTotal(const Inputs& in, QuantityPlace);

Reading dischargeTemperature(const Inputs& in, QuantityPlace);

Reading dischargeTemperatureBeforeCorrection(const Inputs& in, QuantityPlace);

Reading indicatedEfficiency(const Inputs& in, QuantityPlace);

// The P-V cycle's loss over the loss model's, from the figures both show: none where either is missing
// or an end the loss model gives power to has no cycle drawn.
Reading cycleValveLossShare(const Inputs& in, QuantityPlace);

// None below a thousandth of a kJ: the crank end then does no work to measure against.
Reading crankEndIndicatedEfficiency(const Inputs& in, QuantityPlace);

// The isothermal cycle lies further below the indicated one than the isentropic does.
Reading isothermalEfficiency(const Inputs& in, QuantityPlace);

// A reed or feather bends as a cantilever, not as a ring between seat lands.
bool bendsBetweenLands(const CompressorParams& p);

Reading soundPressureLevel(const Inputs& in, QuantityPlace);

Reading elementTemperatureMargin(const Inputs& in, QuantityPlace);

// At the stage's worst impact.
Reading estimatedLife(const Inputs& in, QuantityPlace);

// The cavity's check needs bore, stroke and clearance; without a cavity there is no resonance to show.
Reading helmholtzFrequency(const Inputs& in, QuantityPlace);

Reading isentropicExponent(const Inputs& in, QuantityPlace);

// The 1-D model's discharge factor, like the suction one, carries no verdict.
Reading dischargePulsationFactor(const Inputs& in, QuantityPlace);

Reading eulerWaveSpeed(const Inputs& in, QuantityPlace);

Reading dischargeZ(const Inputs& in, QuantityPlace);

Reading heatTransferCorrection(const Inputs& in, QuantityPlace);

Reading suctionPressure(const Inputs& in, QuantityPlace);

Reading suctionTemperature(const Inputs& in, QuantityPlace);

// Plastinin's and Frenkel's figures are read for seat-channel valves; a strip has no channel.
bool hasSeatChannel(const CompressorParams& p);

Reading soundPowerLevelCombined(const Inputs& in, QuantityPlace);

// Below 100 K the run gave no isentropic temperature.
Reading isentropicDischargeTemperature(const Inputs& in, QuantityPlace);

Reading correctedElementTemperatureMargin(const Inputs& in, QuantityPlace);

Reading meanEffectivePressure(const Inputs& in, QuantityPlace place);

// The margin is the ratio's verdict read the other way round: it carries the same verdict.
Reading api618PulsationMargin(const Inputs& in, QuantityPlace place);

Reading stagePressureDifference(const Inputs& in, QuantityPlace);

Reading superheatMargin(const Inputs& in, QuantityPlace);

// Against the discharge temperature before the heat-transfer correction, which a datasheet states.
Reading declaredDischargeTemperatureDeviation(const Inputs& in, QuantityPlace);

Reading heatTransferCoefficient(const Inputs& in, QuantityPlace);

Reading pulsationPressureAmplitude(const Inputs& in, QuantityPlace);

// ==== Structure: bending, springs, contact, wear, modes, rod load, materials ====

Reading resonanceMargin(const Inputs& in, QuantityPlace);
Reading ringRigidModeHarmonicDistance(const Inputs& in, QuantityPlace);

const RodLoadResult* stageRodLoad(const AnalysisResult& r);

const RodLoadResult* jointRodLoad(const AnalysisResult& r);

// The one gas force against the spring: the valve's flow drop on the seat area,
// as the spring-force and hold-open cards state it. Without a seat outer
// diameter there is none.
Reading seatGasForce(const Inputs& in, QuantityPlace place);

// The drop the seat gas force and the opening factor use: the loss model's
// average drop of the worse cylinder end, not the API 618 drop ½ρv²/Cd².
Reading seatPressureDrop(const Inputs& in, QuantityPlace place);

Reading structuralBendingStress(const Inputs& in, QuantityPlace place);

Reading structuralMinThickness(const Inputs& in, QuantityPlace place);

Reading springGoodmanFactor(const Inputs& in, QuantityPlace place);

Reading springLife(const Inputs& in, QuantityPlace place);

// The ring or plate's Kirchhoff check; a poppet or a reed is no clamped plate.
Reading plateFrequencyRatio(const Inputs& in, QuantityPlace);

// The seat land worn is a ring's or plate's, as wide as its wall: a strip has no such land, and a
// poppet's seat wear is judged by its own seat contact check.
Reading seatErosionRate(const Inputs& in, QuantityPlace place);

Reading seatMaintenanceInterval(const Inputs& in, QuantityPlace place);

// The engine bends rings and plates only.
Reading bendingStressRatio(const Inputs& in, QuantityPlace);

// An element that breaks statically has no fatigue life: the places say so in words.
Reading bendingFatigueLife(const Inputs& in, QuantityPlace);

Reading coilClashFactor(const Inputs& in, QuantityPlace);

Reading thermalStressFactor(const Inputs& in, QuantityPlace);

// The engine bends rings and plates only; the verdict is that of the stress ratio.
Reading bendingStress(const Inputs& in, QuantityPlace);

// An element that breaks statically has no equivalent amplitude and so no factor.
Reading bendingFatigueSafetyFactor(const Inputs& in, QuantityPlace);

// 100 % stands for no resonance to be near.
Reading acousticHarmonicMargin(const Inputs& in, QuantityPlace);

Reading springIndex(const Inputs& in, QuantityPlace);

// The ring or plate's clamped-plate check; a poppet or a reed is no clamped plate.
Reading plateNaturalFrequency(const Inputs& in, QuantityPlace);

Reading frenkelSpringForceLight(const Inputs& in, QuantityPlace place);

Reading frenkelSpringForceHeavy(const Inputs& in, QuantityPlace place);

// One allowable for the static bending under the valve drop and the ring bending checks: the material's.
Reading structuralAllowableStress(const Inputs& in, QuantityPlace);

Reading bendingSlenderness(const Inputs& in, QuantityPlace place);

Reading bendingCyclesToFailure(const Inputs& in, QuantityPlace place);

// The combined stress fails where its safety factor lies in the failing band.
Reading combinedStress(const Inputs& in, QuantityPlace);

Reading springWireStrength(const Inputs& in, QuantityPlace);

Reading springShearAmplitude(const Inputs& in, QuantityPlace place);

Reading springSeatArea(const Inputs& in, QuantityPlace);

Reading springForceAtFullLift(const Inputs& in, QuantityPlace place);

Reading crackPressureDrop(const Inputs& in, QuantityPlace);
//! The loss model's drop at a valve end over the drop the valve-motion model needs to open it.
Reading openingFactor(const Inputs& in, QuantityPlace);
Reading seatDrive(const Inputs& in, QuantityPlace);

// The coils must not touch at full lift: a margin above 0 passes.
Reading coilClashMargin(const Inputs& in, QuantityPlace place);

Reading pvProduct(const Inputs& in, QuantityPlace place);

Reading slidingWearLife(const Inputs& in, QuantityPlace place);

// The ratio alone is no risk: friction sticks only below the Stribeck speed; the check's verdict weighs both.
Reading frictionRatio(const Inputs& in, QuantityPlace place);

Reading strengthRetention(const Inputs& in, QuantityPlace place);

// A property of the element material, shown whether or not the margin was worked.
Reading elementServiceTemperature(const Inputs& in, QuantityPlace);

Reading springSurgeFrequency(const Inputs& in, QuantityPlace);
Reading springSurgeMargin(const Inputs& in, QuantityPlace);

Reading springGoodmanUtilisation(const Inputs& in, QuantityPlace);

// A ring or plate's strip frequency; a poppet or a reed is no strip.
Reading frenkelStripFrequency(const Inputs& in, QuantityPlace);

Reading creepPreloadLoss(const Inputs& in, QuantityPlace place);

// The utilisation is the safety factor's inverse and carries its verdict.
Reading combinedStressUtilisation(const Inputs& in, QuantityPlace place);

// A dew point of exactly 0 °C is the mark of none entered.
Reading waterDewPoint(const Inputs& in, QuantityPlace);

// Water condenses on a wall colder than its dew point; within 10 K of it is a caution.
Reading liquidSlugMargin(const Inputs& in, QuantityPlace);

Reading crankRodRatio(const Inputs& in, QuantityPlace);

Reading wahlFactor(const Inputs& in, QuantityPlace);

SpringBucklingResult springBuckling(const CompressorParams& p);

// The deflections matter only where the spring is slender enough to buckle at all.
Reading springSlenderness(const Inputs& in, QuantityPlace);

// Judged as the critical deflection is: a fail where the spring buckles, a caution below the least margin.
Reading springBucklingMargin(const Inputs& in, QuantityPlace);

// The mode the modal check's resonance margin is judged on: none where no mass or rate was entered.
Reading modalSpringFrequency(const Inputs& in, QuantityPlace);

Reading poppetStaticContactPressure(const Inputs& in, QuantityPlace);

//! The risk of a poppet check's band: "Low" passes, "Moderate" is a caution, "High" fails.
Risk poppetBandRisk(std::string_view band);

Reading poppetWearIndex(const Inputs& in, QuantityPlace);

// The modal check's ratio, shown only where the resonance verdict counts the element's mode; a caution
// within the near band around 1, as the resonance check flags a harmonic near a mode.
Reading modalFrequencyRatio(const Inputs& in, QuantityPlace);

Reading runningFrequency(const Inputs& in, QuantityPlace);

Reading harmonicFrequency(const Inputs& in, QuantityPlace place);

// The modal check's row of the harmonic; none where the run checked no modes.
const HarmonicCheck* harmonicCheck(const Inputs& in, QuantityPlace place);

// Without an entered element mass the modal check has no spring–mass mode to be near: its
// distance of 100 % stands for "not checked".
Reading harmonicSpringDistance(const Inputs& in, QuantityPlace place);

// A poppet has no plate bending modes; a ring or plate without them has no distance either.
Reading harmonicBendDistance(const Inputs& in, QuantityPlace place);

Reading poppetGuideWearIndex(const Inputs& in, QuantityPlace);

// ==== Figures of the optimizer set-up and of recorded runs ====

// A figure of the optimizer's ranking of a candidate, which no analysis of a stage gives.
Reading rankingFigure(const Inputs&, QuantityPlace);

// A figure of the recorded runs of a stage (remainingLifeQuantity reads it), which no analysis gives.
Reading runHistoryFigure(const Inputs&, QuantityPlace);

// ==== Values, verdicts and places shared by every group: templates ====

//! The rod load a figure is read from: the stage's own, or the joint load of a tandem cylinder the stage
//! shares (none where it shares none).
using RodLoadOf = const RodLoadResult* (*)(const AnalysisResult&);

// ==== Flow through the valves: velocities, drops, losses, capacities, flow coefficients: templates ====

template <double model::HealthScore::*Score>
Reading healthSubScore(const Inputs& in, QuantityPlace) {
    const double score = in.r.healthScore.*Score;
    Reading sub{.value = score, .risk = healthSubScoreRisk(score)};
    // The loss part is scored on the loss model, and the velocity part of a valve type whose reference velocity
    // is the drawn flow on the flow model.
    const bool scoresTheFlowModel = Score == &model::HealthScore::lossScore ||
                                    (Score == &model::HealthScore::velScore && in.r.healthScore.velocityFromDrawnFlow);
    sub.outsideValidity = whyNoHealthScore(in.r.healthScore, scoresTheFlowModel);
    return sub;
}

//! A figure of the Cv band.
template <double CvSensitivityBand::*Field>
Reading cvBandFigure(const Inputs& in, QuantityPlace) {
    return {.value = in.r.cvBand.*Field};
}

//! A loss of the Cv band: none where its run leaves the loss model's range.
template <double CvSensitivityBand::*Loss, bool CvSensitivityBand::*InRange>
Reading cvBandLoss(const Inputs& in, QuantityPlace place) {
    Reading loss = cvBandFigure<Loss>(in, place);
    if (!(in.r.cvBand.*InRange)) loss.outsideValidity = kCvBandOutsideLossModelReason;
    return loss;
}

//! A figure of the closed seat's leak, in the unit the catalogue shows it in.
template <double ClosedPeriodLeakResult::*Field, double Scale = 1.0>
Reading leakFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const ClosedPeriodLeakResult& leak = in.r.closedPeriodLeak;
    if (!leak.hasData()) return {};
    return {.value = Scale * (leak.*Field)};
}

//! A figure of the flow result at a cylinder end, times `Scale`.
template <double physics::FlowResult::*HeadEnd, double physics::FlowResult::*CrankEnd, double Scale = 1.0>
Reading flowAtCylinderEnd(const Inputs& in, QuantityPlace place) {
    return {.value = Scale * (in.r.flowResult.*(isCrankEnd(place) ? CrankEnd : HeadEnd))};
}

//! A figure of the flow result at a valve position that the run gives only as a positive number.
template <double physics::FlowResult::*HeSuc, double physics::FlowResult::*CeSuc, double physics::FlowResult::*HeDis,
          double physics::FlowResult::*CeDis>
Reading positiveFlowAtPosition(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return positiveValue(atPosition(place, f.*HeSuc, f.*CeSuc, f.*HeDis, f.*CeDis));
}

// ==== Valve motion: runs, timing, impacts, bounces, flutter: templates ====

//! A statistic of the valve-motion run at a valve position; the position has valves (shownQuantity checks).
template <auto Field, double Scale = 1.0>
Reading runStatistic(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    if (run == nullptr) return {};
    return {.value = Scale * static_cast<double>(run->*Field)};
}

//! Impact velocities up to this count as no impact [m/s].
constexpr double kNoImpactVelocityMs = 0.001;

//! A figure of one end of the restitution estimate.
template <auto Suction, auto Discharge>
Reading bounceEstimate(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};  // m(e·v)²/2F_pre
    const ValveBounceResult& b = in.r.valveBounce;
    if (!(b.eRestitution > 0.0)) return {};
    return {.value = static_cast<double>(isSuction(place) ? b.*Suction : b.*Discharge)};
}

template <double FlutterFreqRatioResult::*Ratio>
Reading harmonicFrequencyRatio(const Inputs& in, QuantityPlace) {
    const FlutterFreqRatioResult& f = in.r.flutterFreqRatio;
    if (!f.hasData()) return {};
    const double ratio = f.*Ratio;
    return banded(ratio, harmonicRatioRisk(ratio), 1.0);
}

// The ring valve's figures at the stage's pressures, as the Performance tab's card evaluates them; the four
// grades of a mode become three verdicts, its warning a caution.
template <double LowDPRingDiagnostic::*Figure, LowDPRingDiagnostic::ModeResult LowDPRingDiagnostic::*Mode>
Reading lowDPRingFigure(const Inputs& in, QuantityPlace) {
    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(in.p, in.p.pSucGauge, in.p.pDisGauge);
    if (!d.isRingValve) return {.applies = false};
    using S = LowDPRingDiagnostic::Severity;
    const S grade = (d.*Mode).severity;
    const Risk risk = grade == S::Ok ? Risk::Pass : grade == S::Critical ? Risk::Fail : Risk::Caution;
    return {.value = d.*Figure, .risk = risk};
}

//! The largest of a run's force trace, where the run has one.
template <std::vector<double> physics::ODEResult::*Trace>
std::optional<double> runPeak(const Inputs& in, QuantityPlace place) {
    const physics::ODEResult* run = valveRunAt(in.r, in.p, place);
    if (run == nullptr || (run->*Trace).empty()) return std::nullopt;
    return *std::ranges::max_element(run->*Trace);
}

template <std::vector<double> physics::ODEResult::*Trace>
Reading runPeakForce(const Inputs& in, QuantityPlace place) {
    const std::optional<double> peak = runPeak<Trace>(in, place);
    if (!peak) return {};
    return {.value = *peak};
}

//! A figure of the effective-Cd check at one valve end.
template <double CdODEResult::*Suction, double CdODEResult::*Discharge>
Reading cdFigure(const Inputs& in, QuantityPlace place) {
    const CdODEResult& cd = in.r.cdODE;
    if (!cd.hasData()) return {};
    return {.value = cd.*(isSuction(place) ? Suction : Discharge)};
}

//! A figure of the flutter check, which needs a spring rate and an element mass.
template <double ValveFlutterStabilityResult::*Field>
Reading flutterFigure(const Inputs& in, QuantityPlace) {
    const ValveFlutterStabilityResult& f = in.r.flutterStability;
    if (!(f.fNaturalHz > 0.0)) return {};
    return {.value = f.*Field};
}

template <double ValveGasLoadingResult::*Field>
Reading gasLoadingFigure(const Inputs& in, QuantityPlace) {
    const ValveGasLoadingResult& g = in.r.gasLoading;
    if (!g.hasData()) return {};
    return positiveValue(g.*Field);
}

// ==== Thermodynamics: gas states, cycle, temperatures, heat transfer, pulsation, acoustics: templates ====

// A figure of a check that reports whether it has data, times `Scale`; none without data.
template <auto Part, auto Field, double Scale = 1.0>
Reading checkFigure(const Inputs& in, QuantityPlace) {
    const auto& check = in.r.*Part;
    if (!check.hasData()) return {};
    return {.value = Scale * (check.*Field)};
}

//! A figure of a check at each valve end that reports whether it has data, times `Scale`.
template <auto Part, auto Suction, auto Discharge, double Scale = 1.0>
Reading checkEndFigure(const Inputs& in, QuantityPlace place) {
    const auto& check = in.r.*Part;
    if (!check.hasData()) return {};
    return {.value = Scale * (check.*(isSuction(place) ? Suction : Discharge))};
}

// Valve losses of a sound design cost the indicated cycle at most a few per cent.
constexpr double kIndicatedEfficiencyPassFrom = 0.97;

constexpr double kIndicatedEfficiencyCautionFrom = 0.90;

template <double HelmholtzResonResult::*Ratio>
Reading helmholtzRatio(const Inputs& in, QuantityPlace) {
    const HelmholtzResonResult& h = in.r.helmholtzReson;
    if (!h.firstDoublePositive()) return {};
    const double ratio = h.*Ratio;
    return {.value = ratio, .risk = static_cast<Risk>(helmholtzRatioRisk(ratio))};
}

//! A figure of one part of the result, times `Scale`, that the run gives only as a positive number.
template <auto Part, auto Field, double Scale = 1.0>
Reading positiveFigure(const Inputs& in, QuantityPlace) {
    return positiveValue(Scale * ((in.r.*Part).*Field));
}

template <double IndicatorDiagramValues::*HeadEnd, double IndicatorDiagramValues::*CrankEnd>
Reading cycleWork(const Inputs& in, QuantityPlace place) {
    return positiveValue(in.r.indicatorDiagrams.*(isCrankEnd(place) ? CrankEnd : HeadEnd));
}

template <double PulsationSeverityResult::*Field>
Reading pulsationFigure(const Inputs& in, QuantityPlace) {
    const PulsationSeverityResult& s = in.r.pulsationSeverity;
    if (!s.hasData()) return {.applies = false};
    return {.value = s.*Field};
}

//! A figure of the condensate check that fails above 0: any liquid, any heating still needed.
template <double CondensateDropoutResult::*Field>
Reading condensateShortfall(const Inputs& in, QuantityPlace) {
    const CondensateDropoutResult& c = in.r.condensateDropout;
    if (!c.hasData()) return {};
    const double value = c.*Field;
    return {.value = value, .risk = passOrFail(!(value > 0.0)), .limit = 0.0};
}

template <double VEDecompositionResult::*Field, double Scale = 1.0>
Reading volumetricFactor(const Inputs& in, QuantityPlace) {
    const VEDecompositionResult& ve = in.r.veDecomposition;
    if (!(ve.lambdaV > 0.0)) return {};
    return {.value = Scale * (ve.*Field)};
}

// The cavity's figures where the check found a cavity.
template <double HelmholtzResonResult::*Field, double Scale = 1.0>
Reading cavityFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.helmholtzReson.firstDoublePositive()) return {};
    return {.value = Scale * in.r.helmholtzReson.*Field};
}

template <double physics::HeatTransferResult::*Field, double Scale = 1.0>
Reading heatTransferFigure(const Inputs& in, QuantityPlace) {
    return {.value = Scale * in.r.heatTransfer.*Field};
}

//! A property of the gas state at one end: the suction state or the discharge state.
template <double physics::EOSResult::*Field>
Reading gasStateProperty(const Inputs& in, QuantityPlace place) {
    return positiveValue((isSuction(place) ? in.r.eosSuc : in.r.eosDis).*Field);
}

// ==== Structure: bending, springs, contact, wear, modes, rod load, materials: templates ====

//! `figure` of the rod load `Load` reads, none where there is no such load.
template <RodLoadOf Load>
Reading rodLoadFigure(const Inputs& in, std::optional<double> (*figure)(const RodLoadResult&)) {
    const RodLoadResult* load = Load(in.r);
    if (!load) return {};
    return {.value = figure(*load)};
}

template <RodLoadOf Load>
Reading rodLoadMaxTension(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return l.maxTension; });
}

// The rod's compression is the negative side of fTotal; every place shows its size.
template <RodLoadOf Load>
Reading rodLoadMaxCompression(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return std::abs(l.maxCompression); });
}

//! A ratio of the seat's static force balance at a valve end, judged by its own risk bands.
template <double SpringForceResult::*Suction, double SpringForceResult::*Discharge, auto RiskOf>
Reading springForceRatio(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    const double ratio = f.*(isSuction(place) ? Suction : Discharge);
    return {.value = ratio, .risk = static_cast<Risk>(RiskOf(ratio)), .limit = SpringForceAnalysis::kHoldOpenRatio};
}

constexpr auto holdOpenRatio = springForceRatio<&SpringForceResult::sfHoldOpenSuc, &SpringForceResult::sfHoldOpenDis,
                                                SpringForceAnalysis::holdOpenRisk>;

//! An acoustic resonance at one end: a caution where a running-speed harmonic lies near it.
template <double AcousticResult::*Suction, double AcousticResult::*Discharge, bool AcousticHarmonicCheck::*NearSuction,
          bool AcousticHarmonicCheck::*NearDischarge>
Reading acousticResonance(const Inputs& in, QuantityPlace place) {
    const AcousticResult& a = in.r.acousticResult;
    const bool suction = isSuction(place);
    const double hz = a.*(suction ? Suction : Discharge);
    if (!(hz > 0.0)) return {};
    const bool near = std::ranges::any_of(
        a.harmonics, [&](const AcousticHarmonicCheck& h) { return h.*(suction ? NearSuction : NearDischarge); });
    return {.value = hz, .risk = near ? Risk::Caution : Risk::Pass};
}

// A mode of the 4-DOF ring model by its number; a plate has its rigid mode alone, a poppet or a reed none.
template <int ModeId>
Reading ringModeFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const auto& modes = in.r.fourDOFResult.modes;
    const auto mode = std::ranges::find(modes, ModeId, &physics::RingMode::id);
    if (mode == modes.end()) return {};
    return positiveValue(mode->frequency);
}

template <double ModalResult::*Frequency>
Reading plateBendingFrequency(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.modalResult.*Frequency);
}

template <RodLoadOf Load>
Reading rodLoadTotal(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) -> std::optional<double> { return l.combinedLoad; });
}

// A rod load that keeps one sign has no reversal and so no angle.
template <RodLoadOf Load>
Reading rodReversalAngle(const Inputs& in, QuantityPlace) {
    return rodLoadFigure<Load>(in, [](const RodLoadResult& l) { return l.reversalAngle; });
}

//! A figure of the ring or plate bending check, which the engine makes for rings and plates only.
template <double RingBendingStressResult::*Field, double Scale = 1.0>
Reading bendingFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    return {.value = Scale * (b.*Field)};
}

//! A figure of the bending fatigue check: none where the element breaks statically.
template <double RingBendingFatigueResult::*Field>
Reading bendingFatigueFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    if (f.failsStatically || !f.hasData()) return {};
    return {.value = f.*Field};
}

template <double SpringCoilClashResult::*Field>
Reading coilFigure(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringCoilClashResult& c = in.r.springCoilClash;
    if (!(c.hSolidMm > 0.0)) return {};
    return {.value = c.*Field};
}

//! A figure of the sliding wear check of rings and plates.
template <double RingWearRateResult::*Field>
Reading slidingWearFigure(const Inputs& in, QuantityPlace) {
    if (isPoppetFamily(in.p.valveType) || model::hasStripElement(in.p)) return {.applies = false};
    const RingWearRateResult& w = in.r.wearRate;
    if (!w.hasData()) return {};
    return {.value = w.*Field};
}

//! A figure of the stick-slip check of rings and plates.
template <double StickSlipResult::*Field>
Reading stickSlipFigure(const Inputs& in, QuantityPlace) {
    if (isPoppetFamily(in.p.valveType)) return {.applies = false};
    const StickSlipResult& s = in.r.stickSlip;
    if (!(s.muStatic > 0.0)) return {};
    return {.value = s.*Field};
}

// The creep figures belong to rings and plates whose preload presses the face; a poppet's seat contact is its own check.
template <double physics::FlowResult::*Field>
Reading creepFigure(const Inputs& in, QuantityPlace) {
    if (model::isPoppetFamily(in.p.valveType) || model::hasStripElement(in.p)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    if (!(f.ringContactStressMPa > 0.0)) return {};
    return {.value = f.*Field};
}

//! A figure of the rod load's reversal: none for a load that keeps one sign, nor without the reversal's record.
template <double RodLoadReversalResult::*Field>
Reading reversalFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.rodLoad.hasReversal || !in.r.rodReversal.hasReversal()) return {};
    return {.value = in.r.rodReversal.*Field};
}

// Short of the API 618 minimum the reversal may not lift the pin's oil film: a caution, severity and margin
// alike; the margin is the severity less that minimum, so its limit is 0.
template <double RodLoadReversalResult::*Field>
Reading judgedReversal(const Inputs& in, QuantityPlace place) {
    Reading r = reversalFigure<Field>(in, place);
    if (!r.value) return r;
    r.risk = in.r.rodReversal.api618ReversalPass ? Risk::Pass : Risk::Caution;
    r.limit = Field == &RodLoadReversalResult::reversalSeverityPct ? RodLoadReversalResult::kApi618MinPct : 0.0;
    return r;
}

template <double SpringFatigueResult::*Suction, double SpringFatigueResult::*Discharge>
Reading springShear(const Inputs& in, QuantityPlace place) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = s.*(isSuction(place) ? Suction : Discharge)};
}

template <double SpringBucklingResult::*Field, bool Judged>
Reading springBucklingDeflection(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringBucklingResult b = springBuckling(in.p);
    if (!b.applicable || b.absolutelyStable) return {};
    if constexpr (Judged) return {.value = b.*Field, .risk = static_cast<Risk>(springBucklingRisk(b)), .limit = b.workingDeflMm};
    return {.value = b.*Field};
}

template <RodLoadOf Load>
Reading rodLoadCompressionShare(const Inputs& in, QuantityPlace) {
    const RodLoadResult* load = Load(in.r);
    if (!load || !(load->combinedLoad > 0.0)) return {};
    return {.value = load->reversalMarginPercent};
}

// The ring or plate's own figures; a poppet or a reed is no clamped plate.
template <double RingPlateFreqResult::*Field, double Scale = 1.0>
Reading ringPlateFigure(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    if (!in.r.ringPlateFreq.firstDoublePositive()) return {};
    return positiveValue(Scale * in.r.ringPlateFreq.*Field);
}

//! A figure of the poppet's seat contact; other valve types have none.
template <double PoppetSeatContactResult::*Field>
Reading seatContactFigure(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    return {.value = (*in.r.poppetSeatContact).*Field};
}

//! A figure of a poppet screening that applies to this stage; the band's verdict where `Banded`.
template <auto Record, auto Field, bool Banded = false>
Reading poppetScreening(const Inputs& in, QuantityPlace) {
    const auto& record = in.r.*Record;
    if (!record || !record->applicable) return {.applies = false};
    if constexpr (Banded) return {.value = (*record).*Field, .risk = poppetBandRisk(record->band)};
    return {.value = (*record).*Field};
}

// ==== Figures of the optimizer set-up and of recorded runs: templates ====

// The set-up's spring-rate recommendation reads the stage record alone.
template <double optimizer::RecommendedRange::*End>
Reading springRateBandEnd(const Inputs& in, QuantityPlace) {
    return {.value = optimizer::springRateBand(in.p.pDisGauge - in.p.pSucGauge).*End};
}

// Read here at the set-up's initial mass range; the set-up card reads it at its current
// range through shownInertiaPreloadQuantity.
template <double optimizer::RecommendedRange::*End>
Reading inertiaPreloadEnd(const Inputs& in, QuantityPlace) {
    const optimizer::SweepSettings initial;
    return {.value = optimizer::inertiaPreloadBand(in.p, initial.massMin, initial.massMax).*End};
}

// The ranking's score of one material; an excluded material has none.
template <model::RingMaterial Material>
Reading materialSuitabilityScore(const Inputs& in, QuantityPlace) {
    for (const MaterialSuitabilityEngine::Result& advice : in.r.materialAdvice)
        if (advice.material == Material) return advice.isExcluded ? Reading{.applies = false} : Reading{.value = advice.score};
    return {};
}

}  // namespace hlm::analysis::readings
