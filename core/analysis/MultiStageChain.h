#pragma once
// All compression stages of a machine in one call: each stage's suction
// conditions come from the discharge of the stage before it (less an
// interstage pressure drop, cooled by the intercooler towards stage 1's suction
// temperature), each stage is analysed once by the reduced stage analysis,
// stages that share a piston rod get their joint rod load, and the machine's
// totals are summed. A pure function of its arguments: several chains may run
// at once on worker threads.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/analysis/StageAnalysis.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

//! Suction conditions handed from one stage to the next.
struct InterstageCondition {
    double pBar = 0.0;  //!< suction pressure of the next stage [bar abs]
    double tC = 0.0;    //!< suction temperature of the next stage [°C]

    bool operator==(const InterstageCondition&) const = default;
};

//! A stored stage link that the chain did not follow.
struct IgnoredStageLink {
    std::int64_t stageNumber = 0;        //!< 1-based number of the stage holding the link
    std::int64_t linkedStageIndex = -1;  //!< the stored 0-based index it names
    std::string reason;                  //!< plain-words reason

    bool operator==(const IgnoredStageLink&) const = default;
};

//! Result of the chain. The totals are 0 unless every stage was computed.
struct MultiStageResult {
    std::vector<StageResult> stages;  //!< one per stage, ascending stage number
    double totalCapacity = 0.0;       //!< capHE + capCE of the first stage (not a sum) [m³/min]
    double totalPower = 0.0;          //!< Σ powerHE + powerCE [kW]
    double totalValveLoss = 0.0;      //!< Σ of the four valve losses [kW]
    //! Last input record's pDisGauge over the first input record's pSucGauge (as passed in), whether
    //! or not every stage was computed.
    double overallCompressionRatio = 0.0;
    //! One entry per computed stage that passes gas (passesGas) and is not the last, in the order analysed.
    std::vector<InterstageCondition> interstageConditions;
    //! Links treated as absent: self links, links outside the stage list, and
    //! links that would put a stage into a second pair.
    std::vector<IgnoredStageLink> ignoredLinks;
    //! Intercooler efficiency the chain ran with, after bounding [0 … 1].
    double intercoolerEfficiency = 0.0;

    bool allStagesComputed() const {
        return std::all_of(stages.begin(), stages.end(), [](const StageResult& s) { return s.isComputed(); });
    }
    //! The first stage not computed; none when every stage was.
    const StageResult* firstStageNotComputed() const {
        const auto it = std::find_if(stages.begin(), stages.end(), [](const StageResult& s) { return !s.isComputed(); });
        return it == stages.end() ? nullptr : &*it;
    }
    //! The first stage whose own inputs were refused; none when every stage not computed only
    //! follows one that passes no gas (such a chain ran: its stages say why they have no figures).
    const StageResult* firstStageRefused() const;
    bool operator==(const MultiStageResult&) const = default;
};

//! Why the chain computed nothing.
struct MultiStageError {
    std::string domain;  //!< "VDA"
    std::int64_t code = 0;
    std::string description;

    bool operator==(const MultiStageError&) const = default;
};

using MultiStageOutcome = std::variant<MultiStageResult, MultiStageError>;

//! Whether the stages of a train pass one mass flow. The chain holds each stage's
//! suction and discharge pressures where the records put them, so nothing makes the
//! stages agree; where they do not, the stage passing the least limits the train.
struct TrainBalance {
    //! Largest shortfall that still counts as one mass flow through the train: the
    //! stages' own capacities, each worked at fixed line pressures, spread this much
    //! in a machine whose cylinders are sized for one flow.
    static constexpr double kTolerance = 0.03;

    std::int64_t limitingStageNumber = 0;  //!< the stage passing the least mass flow
    double limitingKgS = 0.0;              //!< its mass flow [kg/s]
    std::int64_t largestStageNumber = 0;   //!< the stage passing the most mass flow
    double largestKgS = 0.0;               //!< its mass flow [kg/s]

    //! How much less the limiting stage passes than the largest, 1 − least / most [-].
    double shortfall() const { return largestKgS > 0.0 ? 1.0 - limitingKgS / largestKgS : 0.0; }
    bool balanced() const { return shortfall() <= kTolerance; }

    bool operator==(const TrainBalance&) const = default;
};

//! Mass flow a stage of the chain passes: its capacity at its suction gas's molar mass [kg/s].
double stageMassFlowKgS(const StageResult& stage);

//! The balance of the chain's stages that pass the gas the flow model gives: a stage that passes
//! no gas or lies outside the flow model (its flow chokes or its loss model is past its range) has
//! no mass flow to balance and is left out. None while a stage is not computed or none passes.
std::optional<TrainBalance> trainBalance(const MultiStageResult& chain);

//! The pairs of stages sharing a rod, after the links were checked.
struct StagePairing {
    //! partnerOf[i]: the stage (0-based) that names stage i and is analysed right
    //! after it; absent when no kept link names stage i.
    std::vector<std::optional<std::size_t>> partnerOf;
    //! leaderOf[k]: the stage that stage k is analysed after, for a stage whose own
    //! kept link makes it a partner; absent otherwise.
    std::vector<std::optional<std::size_t>> leaderOf;
    std::vector<IgnoredStageLink> ignoredLinks;

    bool operator==(const StagePairing&) const = default;
};

struct MultiStageChain {
    //! Interstage pressure drop the application uses [bar].
    static constexpr double kDefaultInterstagePressureDropBar = 0.05;
    static constexpr std::string_view kErrorDomain = "VDA";
    static constexpr std::int64_t kNoStagesErrorCode = 1;
    static constexpr std::string_view kNoStagesDescription = "No stages defined";

    //! Analyses `stages` in order. η (`intercoolerEfficiency`, 0 … 1; values outside
    //! are limited to it, a non-finite one counts 0) cools the handed-over gas
    //! towards stage 1's suction temperature. An empty list gives the error
    //! "No stages defined" (domain "VDA", code 1). A stage whose completed record
    //! fails AnalysisEngine::rejectedInputs is not computed, with those reasons,
    //! and neither is any stage analysed after it. A stage that passes no gas
    //! (passesGas of chainStagePassage: its valves stay shut or it draws none)
    //! hands on no suction: the stages analysed after it are not computed, naming
    //! it. A choked stage passes gas and hands on its discharge.
    static MultiStageOutcome run(std::span<const model::CompressorParams> stages,
                                 std::span<const model::GasFraction> gasMixture, double intercoolerEfficiency,
                                 double interstagePressureDropBar, const physics::FlowDiagnosticSink& sink = {});

    //! The project's stages (params, then additionalStages) with its gas mixture,
    //! the given intercooler efficiency (absent: stage 1's) and the default
    //! interstage pressure drop.
    static MultiStageOutcome runProject(const model::HLMProject& project,
                                        std::optional<double> intercoolerEfficiency = std::nullopt,
                                        const physics::FlowDiagnosticSink& sink = {});

    //! A stage record completed for the chain: for an index other than 0 the
    //! suction pressure and temperature are replaced and rpm, driverKW and stroke
    //! not above 0 come from the first stage; missing solver settings, lifts and
    //! spring/element values take the chain's defaults.
    static model::CompressorParams stageParams(const model::CompressorParams& params, std::int64_t index,
                                               double suctionPressureBar, double suctionTemperatureC,
                                               std::span<const model::CompressorParams> stages);

    //! Cylinder and valve geometry a stage paired with `leader` leaves open (a
    //! value not above 0, NaN included; a ring count not above 0; an empty ring
    //! list) taken from the leader's record with the machine data it took from
    //! stage 1: bore, crank-end rod, both valve ODs, seat channel, ring wall,
    //! seat outer and inner diameters, stroke, ring count and ring diameters. The
    //! one rule of the chain and of a single stage's run.
    static void borrowGeometry(model::CompressorParams& partner, const model::CompressorParams& leader);

    //! The record a single stage's full analysis takes to judge `stage` as the
    //! chain ran it: the result's completed record (the suction pressure and
    //! temperature handed over, the defaults and any borrowed geometry) with the
    //! exponent setting of its stored record `stored` back in place of the
    //! exponent the stage ran with.
    static model::CompressorParams analysedRecord(const StageResult& stage, const model::CompressorParams& stored);

    //! The reduced stage analysis (StageAnalysis::analyze).
    static StageResult analyzeStage(model::CompressorParams params, std::int64_t stageNumber,
                                    std::span<const model::GasFraction> gasMixture,
                                    const physics::FlowDiagnosticSink& sink = {});

    //! Checks the stored links. Links are taken in stage order; of several stages
    //! naming the same stage only the last keeps its link; a link naming the stage
    //! itself or no stage of the list, or one that would put a stage into a
    //! second pair, is ignored and reported.
    static StagePairing resolvePairing(std::span<const model::CompressorParams> stages);
};

}  // namespace hlm::analysis
