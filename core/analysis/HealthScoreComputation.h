#pragma once
// Condenses one analysis run into the health score: six sub-scores of 0 … 20
// points (gas velocity, valve loss, bounce, flutter, impact, sealing), their sum
// out of 120, and an estimated element life. Shared by the analysis pipeline,
// the multi-stage chain and the design optimizer.
#include <optional>
#include <string_view>

#include "core/model/CompressorParams.h"
#include "core/model/HealthScore.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::analysis {

//! The health score and the quantities that decided it.
struct HealthScoreComputation {
    model::HealthScore health;          //!< six clamped sub-scores and the life estimate
    double governingFlutterRisk = 0.0;  //!< flutter risk that decided flutterScore
    double impactLimitMs = 0.0;         //!< allowable impact velocity [m/s]
    double worstImpactVelocityMs = 0.0; //!< governingImpactMs of the runs' largest maxImpactVelocity [m/s]
    bool valvesOpen = true;             //!< every valve-motion run opens its valve (runOpensValve)

    bool operator==(const HealthScoreComputation&) const = default;
};

//! Share of its rated lift a valve must reach in the statistics revolution to
//! count as opening [-]: below it the valve does not work, whatever it scores.
inline constexpr double kSmallestOpeningShare = 0.1;

//! A valve whose largest lift is `peakLiftMm` [mm] opens: it reaches kSmallestOpeningShare of its
//! rated lift [m]. A valve lifting less passes no gas worth a figure and counts as shut; a NaN
//! peak counts as shut. The one test of opening every reader (screens, chain, optimizer) applies.
bool liftOpensValve(double peakLiftMm, double ratedLiftM);

//! The valve of this run opens (liftOpensValve of its peak lift). A run not computed is judged
//! by its own reason, not as shut (true).
bool runOpensValve(const physics::ODEResult& run, double ratedLiftM);

//! Health score of one stage's run. A valve that does not open (runOpensValve)
//! scores 0 for bounce, flutter, impact and loss, since its motion and the loss
//! of a flow through it are not computed, so the stage is "At Risk" at best;
//! its life is 0. `odeSuc`/`odeDis` are the head-end valve-motion
//! results, `ceSuc`/`ceDis` the crank-end ones (absent: no crank end; they count
//! 0 for bounce and impact). `k` is the isentropic exponent, `z` the suction
//! compressibility factor, `fourDOFFlutterRisk` the 4-DOF ring model's flutter
//! index (governs the flutter score of ring, plate and channel valves).
HealthScoreComputation computeHealthScore(const physics::FlowResult& flow, const model::CompressorParams& params,
                                          const physics::ODEResult& odeSuc, const physics::ODEResult& odeDis,
                                          const std::optional<physics::ODEResult>& ceSuc,
                                          const std::optional<physics::ODEResult>& ceDis, double k, double z,
                                          double fourDOFFlutterRisk);

//! Why no figure of the incompressible valve-loss model (½ρv²/Cd², ζ·ρv²/2) stands for a stage whose
//! valve flow is choked (PortVelocCoeffResult::choked): its drops, losses, loss share and loss sub-score.
inline constexpr std::string_view kChokedValveFlowReason =
    "the valve flow is choked, the pressure across the valve falling below the critical ratio: the "
    "incompressible loss model does not hold";

//! The largest share of the upstream pressure the loss model's peak drop may take (physics::lineDropsHold).
inline constexpr double kIncompressibleDropShare = physics::kIncompressibleDropShare;

//! Whether the incompressible loss model holds at the valves of one cylinder end (`headEnd`, else
//! the crank end): physics::lineDropsHold of that end's drops, as the valve-motion runs judge them.
//! An end without valves holds.
bool lossModelHoldsAtEnd(const physics::FlowResult& flow, const model::CompressorParams& params, bool headEnd);
//! lossModelHoldsAtEnd at both cylinder ends.
bool lossModelHolds(const physics::FlowResult& flow, const model::CompressorParams& params);

//! Why no figure of the incompressible valve-loss model stands for a stage whose loss model is past
//! its range (lossModelHolds), short of a choke.
inline constexpr std::string_view kLossModelPastRangeReason =
    "the incompressible loss model's peak valve drop exceeds two fifths of the pressure upstream of the valve: the gas "
    "is no longer nearly incompressible, so the model does not hold";

//! Why an end of the Cv band has no loss: its run leaves the loss model's range (CvSensitivity::lossModelHolds).
inline constexpr std::string_view kCvBandOutsideLossModelReason =
    "at this Cv the valve flow leaves the incompressible loss model's range (choked, no delivery or a peak drop "
    "above two fifths of the upstream pressure), where its loss no longer rises as the valve narrows";

//! API 618 reference gas-velocity limits of suction and discharge valves [m/min].
inline constexpr double kApi618VelocityLimitSucMPerMin = 2078.0;
inline constexpr double kApi618VelocityLimitDisMPerMin = 2743.0;

//! Impact allowance factor of poppet and disc elements by material (PEEK 1.4 … steel 0.8).
double impactMaterialFactor(model::RingMaterial material);
//! Allowable impact velocity of the valve element [m/s]: (1 + 2.5·min(r/3, 1)) times
//! the type factor (poppet family by material, plate 1.5, else 1.0), r = pDis /
//! max(pSuc, 0.1). The health score, the impact verdict and the optimizer's
//! feasibility all judge the larger of seat and guard impact against it.
double impactVelocityLimitMs(model::ValveType type, model::RingMaterial material, double pSucBar, double pDisBar);
//! The impact verdict: the judged impact at or below the limit (false when either is not a number).
bool impactWithinLimit(double impactMs, double limitMs);
//! Impact velocity at which an element of this valve type lasts 8000 h [m/s].
double lifeReferenceVelocityMs(model::ValveType type, model::RingMaterial material);
//! Element life at an impact velocity [h]: 8000 h × (v_ref / v)³, at most 25 000 h (also at rest).
double estimatedLifeHours(model::ValveType type, model::RingMaterial material, double impactMs);

//! Outer-row impact factor of a cage of poppets: the ±15 % flow skew assumed across the cage.
inline constexpr double kMultiPoppetImpactFactor = 1.15;
//! kMultiPoppetImpactFactor for a poppet or disc valve of more than one poppet, else 1.
double cageImpactFactor(const model::CompressorParams& params);
//! The impact that is judged, scored and turned into a life, from the largest impact of the
//! valve-motion runs [m/s]: × kMultiPoppetImpactFactor for a poppet or disc valve of more than
//! one poppet, whose outer row lands hardest; the run's own value otherwise. The analysis, its
//! cage screening and the optimizer all apply it here, once.
double governingImpactMs(double runImpactMs, const model::CompressorParams& params);

//! Loss factor (≥ 1) for radiused and profiled ring valves at low pressure
//! difference: 1.08 up to 1 bar, falling linearly to 1.0 at 5 bar; 1.0 for all
//! other valves. Pressures in bar.
double lowDPLossPenalty(model::ValveType valveType, model::ValveSubtype valveSubtype, double pSucBar,
                        double pDisBar);

//! The one rule for which flutter index governs [0 … 1]: the 4-DOF ring model's index for
//! ring and plate valves, else the larger of the head-end suction and discharge valve-motion
//! runs'. The health score, the verdicts and the optimizer all take it.
double governingFlutterRisk(model::ValveType type, double fourDOFIndex, const physics::ODEResult& suctionRun,
                            const physics::ODEResult& dischargeRun);

//! The valve-loss share of a stage against the one power reference and the one limit: the
//! loss sub-score, the verdict lists and the report read it.
struct ValveLossShare {
    double share = 0.0;    //!< loss power of all valves over referenceKW [-]
    double referenceKW = 0.0;  //!< the larger of the flow engine's gas power and the isentropic gas power [kW]
    double allowed = 0.0;  //!< largest share allowed: 40 % at pressure ratio 1 down to 20 % from ratio 4 [-]

    bool pass = false;     //!< a reference above 0 and share ≤ allowed (false for a share that is not a number)

    bool operator==(const ValveLossShare&) const = default;
};

//! @param k isentropic exponent of the stage, @param z compressibility at suction.
ValveLossShare valveLossShare(const physics::FlowResult& flow, const model::CompressorParams& params, double k,
                              double z);

}  // namespace hlm::analysis
