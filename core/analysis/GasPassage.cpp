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
    const PortVelocCoeffResult& port = r.portVelocCoeff;
    // The stage's flow state, the cause that comes first physically: a valve flow that chokes comes
    // before a delivery the loss model's drops take to nothing, and before the model's range.
    const GasPassage flow = port.choked                                    ? GasPassage::FlowChoked
                            : s.motionSolved && !r.flowResult.delivers() ? GasPassage::NoGasDrawn
                            : !lossModelHolds(r.flowResult, p)           ? GasPassage::LossModelPastRange
                                                                         : GasPassage::Passes;
    const auto at = [&](P position) {
        const physics::ODEResult* run = valveRunAt(r, p, position);
        const double liftM = position == P::HeadEndSuction || position == P::CrankEndSuction ? p.liftM()
                                                                                               : p.dischargeLiftM();
        if (run == nullptr) return flow;
        if (!runOpensValve(*run, liftM)) return GasPassage::ValveDoesNotOpen;
        // Each cylinder end from its own drops: one end may choke, or draw no gas (its clearance
        // re-expands past the stroke), while the other delivers within the loss model's range.
        const bool headEnd = position == P::HeadEndSuction || position == P::HeadEndDischarge;
        if (headEnd ? port.chokedHeadEnd : port.chokedCrankEnd) return GasPassage::FlowChoked;
        if (!s.motionSolved) return flow;
        if (!((headEnd ? r.flowResult.capHE : r.flowResult.capCE) > 0.0)) return GasPassage::NoGasDrawn;
        return lossModelHoldsAtEnd(r.flowResult, p, headEnd) ? GasPassage::Passes : GasPassage::LossModelPastRange;
    };
    s.headEndSuction = at(P::HeadEndSuction);
    s.headEndDischarge = at(P::HeadEndDischarge);
    // A crank end with valves on one side only draws no gas, at both its positions: its valves have no run
    // (AnalysisEngine::valveMotionRuns), and its figures read the end's state, not the stage's.
    const bool oneSided = s.motionSolved && p.crankEndValvesOneSided();
    s.crankEndSuction = oneSided ? GasPassage::NoGasDrawn : at(P::CrankEndSuction);
    s.crankEndDischarge = oneSided ? GasPassage::NoGasDrawn : at(P::CrankEndDischarge);
    s.stage = s.motionSolved && !valveOpeningVerdict(r, p).pass ? GasPassage::ValveDoesNotOpen : flow;
    return s;
}

bool anEndDrawsNoGas(const GasPassageState& s) {
    // Read at the positions: a crank end with valves on one side only reads NoGasDrawn at both.
    const auto none = [](GasPassage at) { return at == GasPassage::NoGasDrawn; };
    return none(s.headEndSuction) || none(s.headEndDischarge) || none(s.crankEndSuction) ||
           none(s.crankEndDischarge);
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
        case GasPassage::LossModelPastRange: return kLossModelPastRangeReason;
    }
    return {};
}

}  // namespace hlm::analysis
