// The quantities of a multi-stage chain: its train totals and each stage within it.
#include "core/analysis/quantities/Readings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"

namespace hlm::analysis {

using namespace readings;
using Id = QuantityId;

namespace {

//! The train's figure withheld for the first stage that passes no gas (passesGas), naming that
//! stage; a figure of the train's flow (presumesFlowModel) also for a stage whose flow chokes or
//! whose loss model is past its range. None where gas passes every stage, nor for a figure that
//! presumes no gas through the valves (the pressure ratio stands on the pressures alone).
std::optional<ShownQuantity> withheldForAStage(QuantityTag tag, const MultiStageResult& chain) {
    if (!presumesGasThroughValves(tag.id)) return std::nullopt;
    for (const StageResult& stage : chain.stages)
        if (const GasPassage passage = chainStagePassage(stage);
            !passesGas(passage) || (passage != GasPassage::Passes && presumesFlowModel(tag.id)))
            return notComputed(tag, passesGas(passage) ? NotComputed::OutsideFormulaRange : NotComputed::Absent,
                               trainStageReason(stage.stageNumber, passage));
    return std::nullopt;
}

//! A total of the train: the sum of one quantity over its stages, or the chain's own figure;
//! none while a stage is not computed or passes no gas, as such a machine has no totals, nor a
//! total of the flow while a stage lies outside the flow model. The pressure ratio is the line
//! pressures', which stand whatever the stages do.
ShownQuantity trainTotal(QuantityTag tag, const MultiStageResult& chain) {
    // The pressure ratio stands on the line pressures alone, whatever the stages make of them.
    // A stage that passes no gas is named first: the stages after it are not computed for it.
    const bool pressureRatio = tag.id == Id::TrainPressureRatio;
    if (std::optional<ShownQuantity> withheld = withheldForAStage(tag, chain)) return *std::move(withheld);
    if (chain.stages.empty() || (!pressureRatio && !chain.allStagesComputed()))
        return notComputed(tag, NotComputed::Absent, kTrainStageNotComputedReason);
    double total = 0.0;
    if (pressureRatio) {
        total = chain.overallCompressionRatio;
    } else {
        const QuantityId perStage = tag.id == Id::TrainShaftPower   ? Id::ShaftPower
                                    : tag.id == Id::TrainTotalPower ? Id::StagePower
                                                                    : Id::ValveLossTotal;
        for (const StageResult& stage : chain.stages) {
            const ShownQuantity q = chainStageQuantity({.id = perStage}, stage);
            if (!q.value) return notComputed(tag, q.notComputed, q.reason);
            total += *q.value;
        }
    }
    if (!std::isfinite(total)) return notComputed(tag, NotComputed::Absent, "not given by this run");
    const Envelope& envelope = quantityInfo(tag.id).envelope;
    if (!withinEnvelope(envelope, total, CompressorParams{}, tag.place))
        return notComputed(tag, NotComputed::OutsideEnvelope, envelope.reason);
    return {.tag = tag, .value = total};
}

}  // namespace

ShownQuantity shownChainQuantity(QuantityId id, const MultiStageResult& chain) {
    const QuantityTag tag{.id = id};
    if (id == Id::TrainShaftPower || id == Id::TrainValveLoss || id == Id::TrainPressureRatio || id == Id::TrainTotalPower)
        return trainTotal(tag, chain);
    if (chain.stages.empty() || !chain.stages.front().isComputed())
        return notComputed(tag, NotComputed::Absent, "the first stage was not computed");
    // The first stage's capacity is the train's only while every stage passes that mass flow: where the
    // stages that pass gas do not, the one passing the least is named, beside a stage that passes none.
    const std::optional<TrainBalance> balance = trainBalance(chain);
    const std::optional<std::string> limit =
        balance && !balance->balanced()
            ? std::optional(stageLimitsTrainReason(balance->limitingStageNumber, balance->limitingKgS,
                                                   balance->shortfall(), balance->largestStageNumber,
                                                   balance->largestKgS))
            : std::nullopt;
    if (std::optional<ShownQuantity> withheld = withheldForAStage(tag, chain)) {
        if (id == Id::TrainCapacity && limit) withheld->reason += "; " + *limit;
        return *std::move(withheld);
    }
    if (limit) return notComputed(tag, NotComputed::OutsideFormulaRange, *limit);
    return chainStageQuantity(tag, chain.stages.front());
}

double displayPressureRatio(double pSucBar, double pDisBar) {
    constexpr double kSmallestSuctionBar = 0.01;
    return pDisBar / (pSucBar <= kSmallestSuctionBar ? kSmallestSuctionBar : pSucBar);
}

AnalysisResult chainStageResult(const StageResult& stage) {
    AnalysisResult r;
    r.flowResult = stage.flowResult;
    r.odeResult = stage.odeResult;
    r.dischargeOdeResult = stage.odeResultDis;
    r.eosSuc = stage.eosSuc;
    r.eosDis = stage.eosDis;
    r.tDis = stage.tDis;
    r.tDisCorrected = stage.tDisCorrected;
    r.ceOdeResult = stage.ceOdeResult;
    r.ceDisOdeResult = stage.ceOdeResultDis;
    r.valveTiming = stage.valveTiming;
    r.eulerResult.pulsationFactor = stage.pulsationFactor;
    r.healthScore = stage.healthScore;
    r.portVelocCoeff.choked = stage.valveFlowChoked;
    r.portVelocCoeff.chokedHeadEnd = stage.headEndChoked;
    r.portVelocCoeff.chokedCrankEnd = stage.crankEndChoked;
    r.impactLimitMs = stage.impactLimitMs;
    // The ring model's index where it governs; the catalogue reads the runs for the other types.
    r.fourDOFResult.flutterRiskIndex = stage.governingFlutterRisk;
    return r;
}

bool chainStageCarries(QuantityId id) {
    switch (id) {
        case Id::GasVelocityApi618:
        case Id::SimulatedGasVelocity:
        case Id::ValvePressureDrop:
        case Id::ValveLossPower:
        case Id::ValveLossTotal:
        case Id::Capacity:
        case Id::VolumetricEfficiency:
        case Id::BounceCount:
        case Id::ImpactVelocity:
        case Id::ElementVelocity:
        case Id::FlutterRisk:
        case Id::FrenkelMach:
        case Id::PulsationFactor:
        case Id::SuctionZ:
        case Id::HealthTotal:
        case Id::HealthVelocityScore:
        case Id::HealthLossScore:
        case Id::HealthBounceScore:
        case Id::HealthFlutterScore:
        case Id::HealthImpactScore:
        case Id::HealthSealingScore:
        case Id::DischargeTemperature:
        case Id::DischargeTemperatureBeforeCorrection:
        case Id::RunBounceCount:
        case Id::RunPeakVelocity:
        case Id::RunImpactVelocity:
        case Id::RunOpenFraction:
        case Id::RunFlutterRisk:
        case Id::RunBounceRisk:
        case Id::RunCompositeIndex:
        case Id::ShaftPower:
        case Id::CvAtLift:
        case Id::PseudoQ:
        case Id::PlastininF:
        case Id::FrenkelPhi:
        case Id::StructuralBendingStress:
        case Id::StructuralMinThickness:
        case Id::PressureRatio:
        case Id::TrainCapacity:
        case Id::ValveCloseAngle:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::EstimatedLife:
        case Id::HeatCapacityRatio:
        case Id::ValveLift:
        case Id::StagePower:
        case Id::DischargeZ:
        case Id::DischargeHeatCapacityRatio:
        case Id::CylinderEndCapacity:
        case Id::SuctionPressure:
        case Id::SuctionTemperature:
        case Id::GasDensity:
        case Id::GasMolarMass:
        case Id::IdealGasHeatCapacity: return true;
        default: return false;
    }
}

namespace {

//! The suction state a stage takes in and its entered pressure ratio: figures of the stage
//! whether or not it delivers.
bool takenInByStage(QuantityId id) {
    switch (id) {
        case Id::SuctionPressure:
        case Id::SuctionTemperature:
        case Id::PressureRatio:
        case Id::SuctionZ:
        case Id::HeatCapacityRatio:
        case Id::GasMolarMass: return true;
        default: return false;
    }
}

}  // namespace

ShownQuantity chainStageQuantity(QuantityTag tag, const StageResult& stage, std::span<const model::GasFraction> mixture) {
    if (!stage.isComputed()) {
        // A stage left out for the stage before it says which one: the reason is the stage's own.
        const std::string& first = stage.notComputedReasons.front();
        return notComputed(tag, NotComputed::Absent, namesAStage(first) ? first : "the stage was not computed");
    }
    // The reduced analysis leaves the other parts of the result at their defaults, which are no figures of the stage.
    if (!chainStageCarries(tag.id)) return notComputed(tag, NotComputed::Absent, "not part of the chain's stage analysis");
    // A stage that delivers no gas gets no score, as its own analysis gives it none, and no
    // figure of a compression that does not take place; what it took in still stands.
    if (chainStagePassage(stage) == GasPassage::NoGasDrawn) {
        const bool scoreFigure = tag.id == Id::HealthTotal || tag.id == Id::EstimatedLife;
        if (scoreFigure) return notComputed(tag, NotComputed::Absent, AnalysisEngine::kNoDeliveryReason);
        if (!takenInByStage(tag.id)) return notComputed(tag, NotComputed::Absent, kStageNoDeliveryReason);
    }
    return shownQuantity(tag, chainStageResult(stage), stage.params, mixture);
}

ShownQuantity chainInterstageTemperature(const MultiStageResult& chain, std::size_t index) {
    const QuantityTag tag{.id = Id::SuctionTemperature};
    const StageResult& next = chain.stages.at(index);
    // The stage before hands on the gas it delivers, cooled: one that passes none hands on no temperature.
    if (index > 0)
        if (const StageResult& before = chain.stages[index - 1];
            before.isComputed() && !passesGas(chainStagePassage(before)))
            return notComputed(tag, NotComputed::Absent,
                               trainStageReason(before.stageNumber, chainStagePassage(before)));
    return chainStageQuantity(tag, next);
}

}  // namespace hlm::analysis
