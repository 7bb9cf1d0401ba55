#pragma once
// The verdicts of one stage that several screens, the report pages and the
// optimizer show, each decided here once from the analysis result so that no
// two places can answer the same question differently.
#include <cstdint>
#include <string>

#include "core/analysis/AnalysisResult.h"
#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveEnd.h"

namespace hlm::analysis {

//! Valve bounce against the element's allowance.
struct BounceVerdict {
    int count = 0;      //!< largest bounce count of the stage's valve-motion runs [per revolution]
    int limit = 0;      //!< bounceCountLimit of the element [per revolution]
    bool pass = false;  //!< count ≤ limit

    bool operator==(const BounceVerdict&) const = default;
};

//! Valve impact, seat and guard alike, against the allowable impact velocity.
struct ImpactVerdict {
    double seatMs = 0.0;   //!< governingImpactMs of the largest seat impact of the stage's runs [m/s]
    double guardMs = 0.0;  //!< governingImpactMs of the largest guard impact of the stage's runs [m/s]
    double worstMs = 0.0;  //!< the larger of the two: the one judged [m/s]
    double limitMs = 0.0;  //!< allowable impact velocity of the health score [m/s]
    bool pass = false;     //!< worstMs ≤ limitMs (false when either is not a number)

    bool operator==(const ImpactVerdict&) const = default;
};

//! Element velocity, the fastest valve of the stage, against its allowance.
struct ElementVelocityVerdict {
    double worstMs = 0.0;  //!< largest maxVelocity of the stage's valve-motion runs [m/s]
    double limitMs = 0.0;  //!< valveVelocityLimitMs of the stage [m/s]
    bool pass = false;     //!< worstMs ≤ limitMs (false when either is not a number)

    bool operator==(const ElementVelocityVerdict&) const = default;
};

//! API 618 gas velocity through the suction and discharge valves against their limits.
struct GasVelocityVerdict {
    double suctionMPerMin = 0.0;    //!< api618VelSuc of the flow result [m/min]
    double dischargeMPerMin = 0.0;  //!< api618VelDis of the flow result [m/min]
    bool pass = false;              //!< both within their limits (false when either is not a number)

    bool operator==(const GasVelocityVerdict&) const = default;
};

//! The element mode that lies nearest a running-speed harmonic, the one the resonance margin measures.
enum class ResonantMode : std::uint8_t {
    None,             //!< no mode computed
    RingBending,      //!< the 4-DOF ring model's critical bending mode
    PlateOval,        //!< the modal check's n = 2 plate-formula mode
    PlateTriangular,  //!< the modal check's n = 3 plate-formula mode
};

//! Margin of the element's modes to the running-speed harmonics 1× … 6× against its least value.
struct ResonanceVerdict {
    bool applies = false;        //!< the element has a mode the program computes (else no verdict at all)
    double marginPercent = 0.0;  //!< nearest relative distance of a mode to a harmonic [%]
    double limitPercent = 0.0;   //!< kResonanceMarginMinPercent [%]
    bool pass = false;           //!< applies and marginPercent ≥ limitPercent (false for a value that is not a number)
    ResonantMode mode = ResonantMode::None;  //!< the mode that makes marginPercent

    bool operator==(const ResonanceVerdict&) const = default;
};

//! Frenkel's Mach criterion M = w/c of the suction and discharge valves (eq. VI.20, Table VII.7).
struct FrenkelMachVerdict {
    bool applies = false;       //!< frenkelMachApplies: no verdict for poppets, mushroom discs and strips
    double limit = 0.0;         //!< frenkelMLimit × frenkelKcorr, the limit corrected for the gas [-]
    bool suctionPass = false;   //!< frenkelMSuc ≤ limit (false for a value that is not a number)
    bool dischargePass = false; //!< frenkelMDis ≤ limit
    //! The flow gave the valve's M and its limit (frenkelMachJudged); an M that was not
    //! computed (a strip valve's 0) is never judged.
    bool suctionJudged = false;
    bool dischargeJudged = false;

    bool operator==(const FrenkelMachVerdict&) const = default;
};

//! The valves' timing and the head-end valves' use of their lift, as the timing map and
//! the Performance table grade them.
struct MotionTimingVerdict {
    //! no opening or closing lag of a valve that opened graded Poor, at either end, and no valve that
    //! stays off its seat between its openings
    bool timingPass = false;
    bool liftEfficiencyPass = false;  //!< both lift efficiencies at least kLiftEfficiencyFailBelow
    //! Each end's: a design optimised at one end sets that end's lift alone.
    bool liftEfficiencySucPass = false;
    bool liftEfficiencyDisPass = false;

    bool pass() const { return timingPass && liftEfficiencyPass; }
    bool operator==(const MotionTimingVerdict&) const = default;
};

//! The verdict that needs the whole lift history: the optimizer holds a design
//! to it too, so that Apply never turns these rows into failures.
MotionTimingVerdict motionTimingVerdict(const ValveTimingResult& timing, const CdODEResult& cd);

//! The drop the valve-motion model needs to lift the preload off the seat at a valve end [bar]: the
//! larger of its head- and crank-end runs' (ODEResult::crackDropBar), the one crack pressure every
//! surface shows; 0 where no run gives one.
double endCrackDropBar(const AnalysisResult& result, model::ValveEnd end);
//! The drive on the seated element of `end`'s valves in their runs' force model [bar], the larger of its head-
//! and crank-end runs' (ODEResult::seatDriveBar): the line's flow drop on a ring channel, the cylinder's
//! largest excursion past its line on an annulus, a poppet or a strip. 0 without a run that states it.
double endSeatDriveBar(const AnalysisResult& result, model::ValveEnd end);
//! Whether that drive is the line's flow drop (a ring channel), not the cylinder's excursion past its line.
bool endDriveIsLineDrop(const AnalysisResult& result, model::ValveEnd end);

//! Whether every valve of the stage leaves its seat (runOpensValve).
struct ValveOpeningVerdict {
    bool pass = true;               //!< every computed valve-motion run opens its valve
    double preloadN = 0.0;          //!< preload of the first run that stays shut [N]
    double liftablePreloadN = 0.0;  //!< largest preload the gas drive on the seat lifts [N]
    double seatDriveBar = 0.0;      //!< that run's drive on the seated element in its force model [bar]
    double crackDropBar = 0.0;      //!< the drive at which that run's force model lifts the preload [bar]
    //! The drive is the cylinder's largest excursion past its line, not the line's flow drop (lineDropDrive).
    bool cylinderDrive = false;
    double peakLiftMm = 0.0;        //!< highest lift of that run [mm]
    //! "valve does not open — …" naming the two forces, in English (valveOpeningText); empty when the valves open.
    std::string text{};

    bool operator==(const ValveOpeningVerdict&) const = default;
};

//! Why the valves do not open, in `language`, in the valve-motion model's own terms: "valve does not open —
//! the valve-motion model's drive, the drop the line's flow would give, 0.0210 bar on the seated element, lifts 1.6 N,
//! below the preload of 2.0 N (it opens from 0.0264 bar)" where the preload outweighs the drive, else "valve does not open — it lifts
//! 0.12 mm, less than 10 % of its lift"; empty when the valves open.
std::string valveOpeningText(const ValveOpeningVerdict& verdict, l10n::AppLanguage language);

//! Whether the valve of one valve-motion run leaves its seat (runOpensValve), with the forces that keep it
//! there where it does not; `ratedLiftM` is its valve's rated lift.
ValveOpeningVerdict runOpeningVerdict(const physics::ODEResult& run, double ratedLiftM);

//! The one answer to "do the valves open": the health score, the verdict lists
//! and the optimizer's feasibility read it. Lifts are the stage's rated lifts.
ValveOpeningVerdict valveOpeningVerdict(const AnalysisResult& result, const model::CompressorParams& params);

//! Largest bounce count of the four valve-motion runs; an absent crank end counts 0.
int largestBounceCount(const AnalysisResult& result);

BounceVerdict bounceVerdict(const AnalysisResult& result, model::ValveSubtype subtype);

//! A poppet cage is judged by its outer row, as the health score and the optimizer judge it.
ImpactVerdict impactVerdict(const AnalysisResult& result, const model::CompressorParams& params);
//! The impact verdict of one valve end's runs, head and crank end: the figure an optimizer design
//! of that end is judged by. The stage's verdict is the worse of its two ends'.
ImpactVerdict endImpactVerdict(const AnalysisResult& result, const model::CompressorParams& params,
                               model::ValveEnd end);

//! API 618 gas-velocity limit of the suction or discharge valves [m/min].
double gasVelocityLimitMPerMin(model::ValveEnd end);

//! The one answer to "is the gas velocity within its limit": the API 618 rows,
//! the report and the health card's velocity chip all read it.
GasVelocityVerdict gasVelocityVerdict(const physics::FlowResult& flow);

//! The flutter risk the checks judge [0 … 1]: the 4-DOF ring model's index for
//! ring and plate valves, else the larger of the head-end valve-motion runs'.
double judgedFlutterRisk(const AnalysisResult& result, model::ValveType type);

//! The one answer to "is the element clear of resonance": ring and plate valves by their bending
//! modes, the 4-DOF ring model's critical mode and its margin (a plate has none: 100 %) and, for a
//! plate, the modal check's plate-formula bending modes (plateFormulaModesJudged); their rigid
//! mode on its spring is flagged on its own row and never makes the margin. Poppets, reeds
//! and feathers by their spring–mass mode once a spring rate and mass are entered (the mode their
//! motion solver integrates); without them no mode is computed and the check does not apply.
ResonanceVerdict resonanceVerdict(const AnalysisResult& result, model::ValveType type);

//! Whether the modal check's plate-formula bending modes count for resonance: a plate's own
//! bending modes; on a ring they estimate again the n = 2 and n = 3 modes that the 4-DOF ring
//! model works from the ring's section and judges, so there they are shown without a verdict.
bool plateFormulaModesJudged(model::ValveType type);
//! Whether harmonic `h` of the modal check lies near a mode that resonanceVerdict counts.
bool harmonicNearJudgedMode(const HarmonicCheck& h, model::ValveType type);

//! The one answer to "is the valve's Mach number M within Frenkel's limit": the API 618 tab, the
//! valve-engineering card and the report read it; a poppet's M is shown without a verdict.
FrenkelMachVerdict frenkelMachVerdict(const physics::FlowResult& flow, model::ValveType type);

//! Largest element velocity a valve of this stage may reach [m/s]: the
//! poppet limit of its material for poppets and discs, else the ring and plate
//! limit of its pressures.
double valveVelocityLimitMs(const model::CompressorParams& params);

//! Every valve of the stage is held to the limit, not only the head-end suction
//! valve: the discharge valves often move fastest.
ElementVelocityVerdict elementVelocityVerdict(const AnalysisResult& result, const model::CompressorParams& params);

//! The one answer to the Kirchhoff-plate check, the ring or plate's clamped-plate frequency over the
//! running frequency: 0 safe from kCautionRatio, 1 caution from kHighRiskRatio, else 2 (a ratio that
//! is not a number too). The analysis, the Performance table and the ring-bending tab read it.
std::int64_t plateFrequencyRatioRisk(double ratio);

//! One running-speed harmonic over the gas-loaded natural frequency: 2 within the resonance band,
//! 1 within the caution band around it, else 0; a ratio that is not a number is 2.
std::int64_t harmonicRatioRisk(double ratio);

//! The one answer to the flutter frequency-ratio check: the worst band of the 1×, 2× and 3×
//! harmonics; 0 without a natural frequency to compare.
std::int64_t flutterFrequencyRatioRisk(const FlutterFreqRatioResult& ratio);

//! @name The one verdict of each valve-engineering check the cards and the Performance table judge
//! Each is 0 pass, 1 caution or 2 fail; a value that is not a number fails.
//! @{
//! A seat life, field-calibrated or to the reseat wear: pass from kServiceLifeTargetHours, caution from
//! kServiceLifeFailBelowHours.
std::int64_t serviceLifeRisk(double hours);
//! Spring Goodman safety factor: pass from SpringFatigueAnalysis::kGoodmanPassSF, caution from the
//! Goodman line (kGoodmanFailBelowSF).
std::int64_t springGoodmanRisk(double safetyFactor);
//! Seat erosion rate: pass up to the target, caution up to the fail bound of SeatWearAnalysis.
std::int64_t seatErosionRisk(double mmPerKh);
//! Ring or plate bending fatigue life: pass from its design life, caution from kServiceLifeTargetHours.
std::int64_t bendingFatigueLifeRisk(double hours);
//! Ring or plate bending stress ratio: pass below the marginal ratio, caution below the overstress ratio.
std::int64_t bendingStressRatioRisk(double ratio);
//! Valve impact sound pressure level at 1 m: pass below the caution level, caution below the high-risk level.
std::int64_t soundLevelRisk(double levelDb);
//! Spring coil clash safety factor: pass above the caution factor, caution above the clash factor.
std::int64_t coilClashRisk(double safetyFactor);
//! Margin of the 1× frequency ratio to the resonance band: fail inside the band, caution below
//! kNearBandMarginPercent; 0 without a natural frequency to compare.
std::int64_t resonanceBandMarginRisk(const FlutterFreqRatioResult& ratio);
//! Element material's temperature limit less the discharge temperature: fail at or below 0, caution
//! below DischargeTempMarginResult::cautionMarginK.
std::int64_t elementTemperatureMarginRisk(double marginK);
//! Combined thermal and bending safety factor: pass from the caution factor, caution from the high-risk factor.
std::int64_t thermalStressRisk(double safetyFactor);
//! @}

//! @name Frenkel's Mach criterion of one valve, for the analysis and each optimizer candidate alike
//! @{
//! How far the criterion reaches a valve type. It is worked from a seat channel's flow area: judged for a
//! ring or plate valve; shown without a verdict for a poppet or mushroom disc, whose flow it does not
//! describe; not at all for a strip (reed, feather), which has no seat channel to work it from.
enum class FrenkelMachScope : std::uint8_t { Judged, ShownOnly, DoesNotApply };
FrenkelMachScope frenkelMachScope(model::ValveType type);
//! The criterion judges this valve type (frenkelMachScope is Judged).
bool frenkelMachApplies(model::ValveType type);
//! M at or below its gas-corrected limit (false for a value that is not a number).
bool frenkelMachWithin(double m, double limit);
//! Whether M is judged, in the analysis and for an optimizer candidate alike: the criterion applies
//! to the valve type and the flow gave an M and its limit.
bool frenkelMachJudged(model::ValveType type, double m, double limit);
//! @}

//! @name Verdicts of the ring, plate and spring checks the Valve Engineering cards and the Performance table apply
//! Each is 0 pass, 1 caution or 2 fail; a value that is not a number fails.
//! @{
//! Span over thickness of a ring or plate: pass up to RingBendingStressAnalysis::kBendingCriticalSlenderness.
std::int64_t bendingSlendernessRisk(double spanToThickness);
//! Cycles to failure of the bending fatigue check: pass from RingBendingFatigueAnalysis::kEnduranceCycles.
std::int64_t bendingEnduranceRisk(double cyclesToFailure);
//! Bending fatigue safety factor σ_allow / σ_a_eq: pass from RingBendingFatigueAnalysis::kFatigueSafetyFactorMin,
//! the factor at which the life reaches the S-N line's anchor (kCyclesAtAllowable).
std::int64_t bendingFatigueSafetyRisk(double safetyFactor);
//! Spring index C = D/d: pass inside SpringFatigueAnalysis's band (both ends included), else a caution.
std::int64_t springIndexRisk(double index);
//! Goodman utilisation τ_a/S_se + τ_m/S_su of a spring, the inverse of its Goodman factor: judged as
//! springGoodmanRisk judges the factor.
std::int64_t springGoodmanRatioRisk(double utilisation);
//! Distance of the spring's surge frequency from the nearest running-speed multiple: a caution below
//! kSpringSurgeMarginMinPercent.
std::int64_t springSurgeMarginRisk(double marginPercent);
//! Spring buckling: fail when it buckles, caution when its margin is below kSpringBucklingMarginMinPercent;
//! a spring that is absolutely stable or not checked passes.
std::int64_t springBucklingRisk(const SpringBucklingResult& buckling);
//! Spring preload lost to element creep: pass below kPreloadLossCautionPercent, caution below kPreloadLossFailPercent.
std::int64_t creepPreloadLossRisk(double lossPercent);
//! A value against its limit: pass up to kCautionShareOfLimit of it, caution up to the limit, else fail
//! (a limit not above 0 fails every value). The impact stress and PV rows judge their ratios by it.
std::int64_t shareOfLimitRisk(double value, double limit);

//! Band of Frenkel's Mach number over its corrected limit, as the sizing gauge words and colours it.
enum class FrenkelMachBand : std::uint8_t { WellSized, WithinLimit, SlightlyOver, OverLimit };
//! Upper bounds of the well-sized and the slightly-over bands, as shares of the limit [-]; up to the limit
//! itself the valve passes frenkelMachVerdict.
inline constexpr double kFrenkelWellSizedShare = 0.75;
inline constexpr double kFrenkelSlightlyOverShare = 1.25;
//! The band of M / M_limit; a ratio that is not a number is over the limit.
FrenkelMachBand frenkelMachBand(double machOverLimit);

//! Least distance of the spring surge frequency from a running-speed multiple [%].
inline constexpr double kSpringSurgeMarginMinPercent = 15.0;
//! Least margin of the working deflection to the buckling deflection [%].
inline constexpr double kSpringBucklingMarginMinPercent = 20.0;
//! Preload lost to creep from which the spring is a caution, and from which it fails [%].
inline constexpr double kPreloadLossCautionPercent = 20.0;
inline constexpr double kPreloadLossFailPercent = 40.0;
//! Share of a limit from which a value is a caution [-].
inline constexpr double kCautionShareOfLimit = 0.8;
//! @}

//! @name The one verdict of each dynamics, port, acoustic and timing check the dynamics tabs and the Performance table judge
//! Each is 0 pass, 1 caution or 2 fail; a value that is not a number fails.
//! @{
//! Reduced velocity (Blevins): pass below kStableVr, caution below kCriticalVr; from there a flutter
//! risk for an unguided element and a caution for a guided one, whose onset is only indicative.
std::int64_t reducedVelocityRisk(double reducedVelocity, bool guidedElement);
//! Added gas mass over element mass: caution above kLargeAddedMassFraction.
std::int64_t addedMassRisk(double addedMassFraction);
//! Gas over spring stiffness: caution above ValveGasLoadingAnalysis::kLargeStiffnessRatio.
std::int64_t gasStiffnessRatioRisk(double ratio);
//! Rise of the natural frequency by the gas spring [%]: caution above kLargeUpshiftPercent.
std::int64_t frequencyUpshiftRisk(double percent);
//! Curtain Mach number: pass below PortVelocCoeffAnalysis::kCautionMach, where compressibility
//! starts to matter, caution below sonic flow (kChokedMach).
std::int64_t machRisk(double mach);
//! Velocity coefficient α_v = v_curtain / v_spouting: pass up to kCautionVelocityCoefficient, caution up
//! to kMaxVelocityCoefficient, beyond which the valve's drop cannot drive the curtain flow.
std::int64_t velocityCoefficientRisk(double alpha);
//! Reynolds number of the valve gap: caution below the laminar bound physics::kLaminarGapReynolds.
std::int64_t gapReynoldsRisk(double reynolds);
//! Nearest distance of a running-speed harmonic to a Helmholtz or quarter-wave resonance [%]:
//! caution below AcousticAnalysis::kNearFraction.
std::int64_t acousticMarginRisk(double marginPercent);
//! A Helmholtz frequency over a running-speed harmonic: fail within kResonantDetuning of 1,
//! caution within kNearDetuning.
std::int64_t helmholtzRatioRisk(double ratio);
//! Lift efficiency, mean open lift over rated lift: pass from kLiftEfficiencyPassFrom, caution from
//! kLiftEfficiencyFailBelow.
std::int64_t liftEfficiencyRisk(double efficiency);
//! Datasheet less computed discharge temperature [K]: caution beyond ±DischargeTempMarginResult::kDeclaredToleranceK.
std::int64_t declaredDischargeTempRisk(double differenceK);
//! @}

}  // namespace hlm::analysis
