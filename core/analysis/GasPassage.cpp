#include "core/analysis/GasPassage.h"

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

namespace {

using P = QuantityPlace;

GasPassage worse(GasPassage a, GasPassage b) { return a == GasPassage::ValveDoesNotOpen ? a : b; }

}  // namespace

GasPassage GasPassageState::through(QuantityPlace place) const {
    if (!motionSolved) return stage;
    switch (place) {
        case P::HeadEnd:
        case P::HeadEndSuction:
        case P::HeadEndDischarge: return worse(headEndSuction, headEndDischarge);
        case P::CrankEnd:
        case P::CrankEndSuction:
        case P::CrankEndDischarge: return worse(crankEndSuction, crankEndDischarge);
        default: return stage;
    }
}

bool GasPassageState::valvesOpen(QuantityPlace place) const {
    const auto open = [](GasPassage s) { return s != GasPassage::ValveDoesNotOpen; };
    switch (place) {
        case P::HeadEndSuction: return open(headEndSuction);
        case P::HeadEndDischarge: return open(headEndDischarge);
        case P::CrankEndSuction: return open(crankEndSuction);
        case P::CrankEndDischarge: return open(crankEndDischarge);
        case P::Suction: return open(headEndSuction) && open(crankEndSuction);
        case P::Discharge: return open(headEndDischarge) && open(crankEndDischarge);
        case P::Stage: return open(headEndSuction) && open(headEndDischarge) && open(crankEndSuction) &&
                              open(crankEndDischarge) && open(stage);
        default: return true;  // a cylinder end's figures of motion are its positions'
    }
}

GasPassageState decideGasPassage(const AnalysisResult& r, const model::CompressorParams& p) {
    GasPassageState s{.motionSolved = !r.odeResult.theta.empty() || !r.dischargeOdeResult.theta.empty()};
    // The flow state every valve shares: the first reason the flow model gives no flow.
    const std::string_view lossModel = lossModelOutOfRange(r, p);
    const GasPassage flow = s.motionSolved && !r.flowResult.delivers() ? GasPassage::NoGasDrawn
                            : lossModel == kChokedValveFlowReason      ? GasPassage::FlowChoked
                            : !lossModel.empty()                       ? GasPassage::LossModelPastRange
                                                                       : GasPassage::Passes;
    const auto at = [&](P position) {
        const physics::ODEResult* run = valveRunAt(r, p, position);
        const double liftM = position == P::HeadEndSuction || position == P::CrankEndSuction ? p.liftM()
                                                                                               : p.dischargeLiftM();
        if (run == nullptr) return flow;
        if (!runOpensValve(*run, liftM)) return GasPassage::ValveDoesNotOpen;
        // One cylinder end may draw no gas (its suction drop would take it below vacuum) while the other delivers.
        const bool headEnd = position == P::HeadEndSuction || position == P::HeadEndDischarge;
        const bool endDraws = (headEnd ? r.flowResult.capHE : r.flowResult.capCE) > 0.0;
        return s.motionSolved && passesGas(flow) && !endDraws ? GasPassage::NoGasDrawn : flow;
    };
    s.headEndSuction = at(P::HeadEndSuction);
    s.headEndDischarge = at(P::HeadEndDischarge);
    s.crankEndSuction = at(P::CrankEndSuction);
    s.crankEndDischarge = at(P::CrankEndDischarge);
    s.stage = s.motionSolved && !valveOpeningVerdict(r, p).pass ? GasPassage::ValveDoesNotOpen : flow;
    return s;
}

GasPassage chainStagePassage(const StageResult& stage) {
    if (!stage.isComputed()) return GasPassage::Passes;
    const GasPassage passage = decideGasPassage(chainStageResult(stage), stage.params).stage;
    // A chain stage's delivery is judged with or without its runs: the next stage draws on it.
    if (passage == GasPassage::Passes && !stage.flowResult.delivers()) return GasPassage::NoGasDrawn;
    return passage;
}

std::string_view gasPassageReason(GasPassage state) {
    switch (state) {
        case GasPassage::Passes: return {};
        case GasPassage::ValveDoesNotOpen: return kValveDoesNotOpenReason;
        case GasPassage::NoGasDrawn: return kStageNoDeliveryReason;
        case GasPassage::FlowChoked: return kChokedValveFlowReason;
        case GasPassage::LossModelPastRange: return kLossAboveGasPowerReason;
    }
    return {};
}

}  // namespace hlm::analysis
