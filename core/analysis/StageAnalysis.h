#pragma once
// The reduced analysis of one stage of a multi-stage machine: gas states,
// discharge temperature with the cylinder heat-transfer correction, pulsation
// factor, valve flow, valve motion and timing of every valve end, the
// governing flutter risk and the health score with its impact limit. Criteria,
// ring dynamics, modal and rod-load checks of the single-stage pipeline are
// left out; the chain completes each stage record before it calls this.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HealthScore.h"
#include "core/physics/EOSResult.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

//! Result of one stage of the multi-stage chain.
struct StageResult {
    std::int64_t stageNumber = 1;      //!< 1-based position in the stage list
    model::CompressorParams params;    //!< record as analysed; kReal holds the exponent used
    physics::FlowResult flowResult;    //!< valve flow of the stage
    physics::ODEResult odeResult;      //!< head-end suction valve motion
    physics::ODEResult odeResultDis;   //!< head-end discharge valve motion
    //! Crank-end valve motion, present when both cylinder ends have valves: the
    //! stage's bounce, impact and timing figures count them as a single stage's run does.
    std::optional<physics::ODEResult> ceOdeResult;
    std::optional<physics::ODEResult> ceOdeResultDis;
    ValveTimingResult valveTiming;     //!< opening and closing of every valve end, from the runs above
    double pulsationFactor = 1.0;      //!< suction pulsation factor the flow and motion ran with [-]
    double governingFlutterRisk = 0.0; //!< flutter risk behind the flutter sub-score [0 … 1]
    physics::EOSResult eosSuc;         //!< gas state at suction
    physics::EOSResult eosDis;         //!< gas state at the corrected discharge temperature
    double tDis = 0.0;                 //!< discharge temperature from the exponent [K]
    double tDisCorrected = 0.0;        //!< after the heat-transfer correction [K]
    model::HealthScore healthScore;    //!< six sub-scores and estimated life
    bool valveFlowChoked = false;      //!< the port check's PortVelocCoeffResult::choked
    bool headEndChoked = false;        //!< PortVelocCoeffResult::chokedHeadEnd
    bool crankEndChoked = false;       //!< PortVelocCoeffResult::chokedCrankEnd
    double impactLimitMs = 0.0;        //!< allowable impact velocity the impact sub-score judged against [m/s]
    //! Joint rod load with the paired stage; absent for an unpaired stage.
    std::optional<RodLoadResult> jointRodLoad;
    std::int64_t pairedStageNumber = -1; //!< stageNumber of the paired stage; −1 unpaired
    //! Why the stage was not computed (its inputs were refused, or a stage it
    //! depends on was not computed); empty for a computed stage. A stage not
    //! computed holds only stageNumber, params and these reasons.
    std::vector<std::string> notComputedReasons;

    bool isComputed() const { return notComputedReasons.empty(); }
    bool operator==(const StageResult&) const = default;
};

//! Heat-transfer correction of the discharge temperature and its pass count.
struct DischargeTemperatureCorrection {
    double tDisCorrectedK = 0.0;  //!< last corrected temperature [K]
    physics::EOSResult eosDis;    //!< discharge state at that temperature
    std::int64_t passes = 0;      //!< passes run (0: correction not applicable)

    bool operator==(const DischargeTemperatureCorrection&) const = default;
};

struct StageAnalysis {
    //! Analyses one completed stage record. Never fails: degenerate inputs give the
    //! formulas' values and whatever the solvers return for them. `sink` receives
    //! the flow engine's diagnostic line (empty: standard output).
    static StageResult analyze(model::CompressorParams params, std::int64_t stageNumber,
                               std::span<const model::GasFraction> gasMixture,
                               const physics::FlowDiagnosticSink& sink = {});

    //! Corrects the polytropic discharge temperature tDisK for the heat the
    //! cylinder walls take up (WoschniHeatTransfer::correctDischargeTemperature,
    //! as the single-stage analysis), with the discharge state at the result. Runs only when includeHeatTransfer is set and no
    //! polytropic exponent above 1 was given; otherwise passes is 0 and the
    //! temperature is tDisK with `eosDisAtTDis` as state.
    static DischargeTemperatureCorrection correctDischargeTemperature(
        const model::CompressorParams& params, std::span<const model::GasFraction> gasMixture,
        const physics::EOSResult& eosSuc, double tDisK, const physics::EOSResult& eosDisAtTDis);
};

}  // namespace hlm::analysis
