#include "core/analysis/MultiStageChain.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/physics/NormalFlow.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::CompressorParams;
constexpr std::int64_t kNoLink = -1;

// Defaults of the chain's completion; the same for every valve type.
constexpr double kMinLiftMm = 2.0;
constexpr double kLiftPerValveDiameter = 0.01;
constexpr double kValveDiameterPerBore = 0.35;
constexpr double kDischargeLiftShare = 0.88;
constexpr double kDefaultSpringKNm = 50000.0;
constexpr double kDefaultPreloadN = 20.0;
constexpr double kDefaultElementMassKg = 0.035;
constexpr double kDefaultDampingRatio = 0.08;
constexpr double kDefaultRestitution = 0.6;

std::int64_t stageNumberOf(std::size_t index) { return static_cast<std::int64_t>(index) + 1; }

//! Whether a computed stage hands its discharge on to the next: where gas passes it (passesGas), as the
//! catalogue shows its discharge temperature. A stage whose valves stay shut or that draws no gas has no
//! discharge temperature to hand on, whatever the flow model alone would deliver; a choked flow still
//! passes gas, and its discharge temperature stands.
bool handsOnGas(const StageResult& stage) { return passesGas(chainStagePassage(stage)); }

}  // namespace

StagePairing MultiStageChain::resolvePairing(std::span<const CompressorParams> stages) {
    const std::size_t n = stages.size();
    StagePairing out;
    out.partnerOf.assign(n, std::nullopt);
    out.leaderOf.assign(n, std::nullopt);

    auto ignore = [&](std::size_t i, std::string reason) {
        out.ignoredLinks.push_back(IgnoredStageLink{
            .stageNumber = stageNumberOf(i), .linkedStageIndex = stages[i].linkedStageIndex, .reason = std::move(reason)});
    };

    // Links that name another stage of the list; of several naming the same
    // stage the last one counts.
    std::vector<std::optional<std::size_t>> link(n);
    std::vector<std::optional<std::size_t>> namedBy(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t j = stages[i].linkedStageIndex;
        if (j == kNoLink) continue;
        if (j < 0 || static_cast<std::uint64_t>(j) >= n) {
            ignore(i, util::sprintf("Stage %d names stage index %d, which is not a stage of this machine",
                                    stageNumberOf(i), j));
            continue;
        }
        const auto target = static_cast<std::size_t>(j);
        if (target == i) {
            ignore(i, util::sprintf("Stage %d is linked to itself", stageNumberOf(i)));
            continue;
        }
        link[i] = target;
        namedBy[target] = i;
    }

    // In stage order, each stage joins at most one pair. A mutual link is one pair,
    // led by the lower stage; otherwise the named stage leads.
    std::vector<std::optional<std::size_t>> pairedWith(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!link[i]) continue;
        const std::size_t j = *link[i];
        if (namedBy[j] != i) {
            ignore(i, util::sprintf("Stage %d names stage %d, which stage %d names as well; the later link is kept",
                                    stageNumberOf(i), stageNumberOf(j), stageNumberOf(*namedBy[j])));
            continue;
        }
        if (pairedWith[i] == j) continue;  // the other half of a mutual link
        if (pairedWith[i] || pairedWith[j]) {
            const std::size_t taken = pairedWith[i] ? i : j;
            ignore(i, util::sprintf("Stage %d names stage %d, but stage %d is already paired with stage %d",
                                    stageNumberOf(i), stageNumberOf(j), stageNumberOf(taken),
                                    stageNumberOf(*pairedWith[taken])));
            continue;
        }
        pairedWith[i] = j;
        pairedWith[j] = i;
        const bool mutual = link[j] == i && namedBy[i] == j;
        const std::size_t leader = mutual ? std::min(i, j) : j;
        const std::size_t partner = leader == i ? j : i;
        out.partnerOf[leader] = partner;
        out.leaderOf[partner] = leader;
    }
    std::stable_sort(out.ignoredLinks.begin(), out.ignoredLinks.end(),
                     [](const IgnoredStageLink& a, const IgnoredStageLink& b) { return a.stageNumber < b.stageNumber; });
    return out;
}

CompressorParams MultiStageChain::stageParams(const CompressorParams& params, std::int64_t index,
                                              double suctionPressureBar, double suctionTemperatureC,
                                              std::span<const CompressorParams> stages) {
    CompressorParams p = params;
    if (index != 0) {
        // Later stages take their suction from the stage before; the discharge
        // pressure stays their own.
        p.pSucGauge = suctionPressureBar;
        p.tSucC = suctionTemperatureC;
        if (!stages.empty()) {
            const CompressorParams& first = stages.front();
            // NaN is a value not given, as a single stage's run reads it.
            if (!(p.rpm > 0.0)) p.rpm = first.rpm;
            if (!(p.driverKW > 0.0)) p.driverKW = first.driverKW;
            if (!(p.stroke > 0.0)) p.stroke = first.stroke;
        }
    }
    if (p.odeStepsPerRev < model::kMinStepsPerRev) p.odeStepsPerRev = model::kDefaultStepsPerRev;
    if (p.couplingIterations < 1) p.couplingIterations = model::kDefaultCouplingIterations;
    if (p.liftInch <= 0.0) {
        const double diameterM = p.valveOD > 0.0 ? p.valveOD : kValveDiameterPerBore * p.boreDiameter;
        p.liftInch = std::max(kMinLiftMm, kLiftPerValveDiameter * diameterM * 1000.0) / util::kMmPerInch;
    }
    if (p.liftDisInch <= 0.0) p.liftDisInch = kDischargeLiftShare * p.liftInch;
    if (p.springK <= 0.0) p.springK = kDefaultSpringKNm;
    if (p.springPreload <= 0.0) p.springPreload = kDefaultPreloadN;
    if (p.ringMass <= 0.0) p.ringMass = kDefaultElementMassKg;
    if (p.dampingRatio <= 0.0) p.dampingRatio = kDefaultDampingRatio;
    if (p.restitutionCoeff <= 0.0) p.restitutionCoeff = kDefaultRestitution;
    return p;
}

void MultiStageChain::borrowGeometry(CompressorParams& partner, const CompressorParams& leader) {
    auto borrow = [](double& field, double from) {
        if (!(field > 0.0)) field = from;
    };
    borrow(partner.boreDiameter, leader.boreDiameter);
    borrow(partner.ceRodDiameter, leader.ceRodDiameter);
    borrow(partner.valveOD, leader.valveOD);
    borrow(partner.dischargeValveOD, leader.dischargeValveOD);
    borrow(partner.seatChannelWidthM, leader.seatChannelWidthM);
    borrow(partner.ringWallThicknessM, leader.ringWallThicknessM);
    borrow(partner.seatOuterDiameter, leader.seatOuterDiameter);
    borrow(partner.seatInnerDiameterM, leader.seatInnerDiameterM);
    borrow(partner.stroke, leader.stroke);
    if (partner.nRings <= 0) partner.nRings = leader.nRings;
    if (partner.ringOuterDiametersM.empty()) partner.ringOuterDiametersM = leader.ringOuterDiametersM;
    if (partner.ringInnerDiametersM.empty()) partner.ringInnerDiametersM = leader.ringInnerDiametersM;
}

const StageResult* MultiStageResult::firstStageRefused() const {
    // A stage after a refused one or after one that passes no gas names that stage; only a refused
    // stage gives reasons of its own.
    const auto refused = [](const StageResult& s) {
        return std::any_of(s.notComputedReasons.begin(), s.notComputedReasons.end(),
                           [](const std::string& reason) { return !namesAStage(reason); });
    };
    const auto it = std::find_if(stages.begin(), stages.end(), refused);
    return it == stages.end() ? nullptr : &*it;
}

CompressorParams MultiStageChain::analysedRecord(const StageResult& stage, const CompressorParams& stored) {
    // The reduced analysis writes the exponent it used into kReal, which a full
    // analysis would read as an exponent the user locked.
    CompressorParams p = stage.params;
    p.kReal = stored.kReal;
    return p;
}

StageResult MultiStageChain::analyzeStage(CompressorParams params, std::int64_t stageNumber,
                                          std::span<const model::GasFraction> gasMixture,
                                          const physics::FlowDiagnosticSink& sink) {
    return StageAnalysis::analyze(std::move(params), stageNumber, gasMixture, sink);
}

MultiStageOutcome MultiStageChain::run(std::span<const CompressorParams> stages,
                                       std::span<const model::GasFraction> gasMixture,
                                       double intercoolerEfficiency, double interstagePressureDropBar,
                                       const physics::FlowDiagnosticSink& sink) {
    if (stages.empty()) {
        return MultiStageError{.domain = std::string(kErrorDomain),
                               .code = kNoStagesErrorCode,
                               .description = std::string(kNoStagesDescription)};
    }
    const std::size_t n = stages.size();
    // An efficiency outside 0 … 1 would heat the gas or cool it below stage 1's suction.
    const double eta = std::isfinite(intercoolerEfficiency) ? std::clamp(intercoolerEfficiency, 0.0, 1.0) : 0.0;

    StagePairing pairing = resolvePairing(stages);
    MultiStageResult result;
    result.ignoredLinks = std::move(pairing.ignoredLinks);
    result.intercoolerEfficiency = eta;

    double suctionBar = stages.front().pSucGauge;
    double suctionC = stages.front().tSucC;
    const double firstSuctionC = suctionC;
    std::vector<std::optional<StageResult>> byIndex(n);

    // A stage whose inputs are refused is not computed, and neither is any stage
    // analysed after it: they all take their suction, and a partner its
    // geometry, from what it would have delivered. A stage whose valves pass no
    // gas hands on none: the stages after it have nothing to draw in.
    std::optional<std::int64_t> firstNotComputed;
    std::optional<std::int64_t> firstWithoutDelivery;
    auto reasonsNotToCompute = [&](const CompressorParams& params) {
        if (firstNotComputed) return std::vector<std::string>{dependsOnStageReason(*firstNotComputed)};
        if (firstWithoutDelivery) return std::vector<std::string>{noSuctionGasReason(*firstWithoutDelivery)};
        return AnalysisEngine::rejectedInputs(params, gasMixture);
    };
    auto computeOrRefuse = [&](CompressorParams params, std::size_t index) {
        std::vector<std::string> reasons = reasonsNotToCompute(params);
        if (reasons.empty()) {
            StageResult r = analyzeStage(std::move(params), stageNumberOf(index), gasMixture, sink);
            if (!handsOnGas(r) && !firstWithoutDelivery) firstWithoutDelivery = r.stageNumber;
            return r;
        }
        if (!firstNotComputed) firstNotComputed = stageNumberOf(index);
        return StageResult{.stageNumber = stageNumberOf(index),
                           .params = std::move(params),
                           .notComputedReasons = std::move(reasons)};
    };

    auto handOver = [&](const StageResult& r) {
        suctionC = firstSuctionC + (1.0 - eta) * ((r.tDisCorrected - util::kKelvinAtZeroCelsius) - firstSuctionC);
        suctionBar = r.params.pDisGauge - interstagePressureDropBar;
        result.interstageConditions.push_back(InterstageCondition{.pBar = suctionBar, .tC = suctionC});
    };

    for (std::size_t i = 0; i < n; ++i) {
        // A partner is analysed right after the stage it is paired with.
        if (pairing.leaderOf[i]) continue;
        const auto index = static_cast<std::int64_t>(i);
        StageResult ri = computeOrRefuse(stageParams(stages[i], index, suctionBar, suctionC, stages), i);
        if (i + 1 < n && ri.isComputed() && handsOnGas(ri)) handOver(ri);

        if (const std::optional<std::size_t> partner = pairing.partnerOf[i]) {
            const std::size_t k = *partner;
            CompressorParams partnerParams =
                stageParams(stages[k], static_cast<std::int64_t>(k), suctionBar, suctionC, stages);
            borrowGeometry(partnerParams, ri.params);
            StageResult rk = computeOrRefuse(std::move(partnerParams), k);
            ri.pairedStageNumber = stageNumberOf(k);
            rk.pairedStageNumber = stageNumberOf(i);
            if (ri.isComputed() && rk.isComputed()) {
                const RodLoadResult joint = RodLoadAnalysis::jointRodLoad(ri.params, rk.params, ri.eosSuc, rk.eosSuc);
                ri.jointRodLoad = joint;
                rk.jointRodLoad = joint;
            }
            byIndex[k] = std::move(rk);
            if (k + 1 < n && byIndex[k]->isComputed() && handsOnGas(*byIndex[k])) handOver(*byIndex[k]);
        }
        byIndex[i] = std::move(ri);
    }

    for (std::optional<StageResult>& r : byIndex) {
        if (r) result.stages.push_back(std::move(*r));
    }
    // The train's pressure ratio is its line pressures', whatever its stages make of them.
    result.overallCompressionRatio = stages.back().pDisGauge / stages.front().pSucGauge;
    // Totals of a machine with a stage not computed would pass a part for the whole.
    if (!result.allStagesComputed()) return result;
    result.totalCapacity = result.stages.front().flowResult.totalCapacity();
    for (const StageResult& r : result.stages) {
        result.totalPower += r.flowResult.totalPower();
        result.totalValveLoss += r.flowResult.totalValveLoss();
    }
    return result;
}

double stageMassFlowKgS(const StageResult& stage) {
    return physics::massFlowKgS(stage.flowResult.totalCapacity(), stage.eosSuc.MW);
}

std::optional<TrainBalance> trainBalance(const MultiStageResult& chain) {
    if (chain.stages.empty() || !chain.allStagesComputed()) return std::nullopt;
    TrainBalance out;
    for (const StageResult& stage : chain.stages) {
        // A stage whose valves stay shut, or that draws no gas, passes no mass flow; one whose flow
        // chokes or whose loss model is past its range passes none the flow model can give. The
        // others still balance among themselves: a train limited by one of them says so.
        if (chainStagePassage(stage) != GasPassage::Passes) continue;
        const double kgS = stageMassFlowKgS(stage);
        if (out.limitingStageNumber == 0 || kgS < out.limitingKgS) {
            out.limitingStageNumber = stage.stageNumber;
            out.limitingKgS = kgS;
        }
        if (out.largestStageNumber == 0 || kgS > out.largestKgS) {
            out.largestStageNumber = stage.stageNumber;
            out.largestKgS = kgS;
        }
    }
    if (out.limitingStageNumber == 0) return std::nullopt;
    return out;
}

MultiStageOutcome MultiStageChain::runProject(const model::HLMProject& project,
                                              std::optional<double> intercoolerEfficiency,
                                              const physics::FlowDiagnosticSink& sink) {
    std::vector<CompressorParams> stages;
    stages.reserve(project.additionalStages.size() + 1);
    stages.push_back(project.params);
    stages.insert(stages.end(), project.additionalStages.begin(), project.additionalStages.end());
    const double eta = intercoolerEfficiency.value_or(project.params.intercoolerEfficiency);
    return run(stages, project.gasMixture, eta, kDefaultInterstagePressureDropBar, sink);
}

}  // namespace hlm::analysis
