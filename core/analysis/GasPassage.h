#pragma once
// Whether gas passes the valves: one state for each valve position and one for the
// stage, decided by one function from the valve-motion runs and the flow result.
// Every catalogue figure states what it presumes of it (PresumedPassage), and the
// catalogue's gate reads it, so that a valve that stays shut, a stage that draws no
// gas, a choked valve flow or a loss model past its range shows the same reason on
// every surface.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysis/QuantityTag.h"

namespace hlm::model {
struct CompressorParams;
}

namespace hlm::analysis {

struct AnalysisResult;
struct StageResult;

//! The state of gas passage at a place: the first cause that holds, physically, in the order a shut
//! valve, a choked flow, no gas drawn, a loss model past its range.
enum class GasPassage : std::uint8_t {
    Passes,              //!< gas passes and the flow model holds
    ValveDoesNotOpen,    //!< a valve the gas must pass stays on its seat (runOpensValve)
    NoGasDrawn,          //!< the stage delivers no gas (FlowResult::delivers) and its flow does not choke
    FlowChoked,          //!< the valve flow is choked (PortVelocCoeffResult::choked): the cause that comes first
                         //!< where the loss model's drops leave no delivery
    LossModelPastRange,  //!< the incompressible loss model's drops are past its range (lossModelHolds)
};

//! The state at each valve position and of the stage. A position reads ValveDoesNotOpen where
//! its own valve stays shut, else its cylinder end's own state: FlowChoked where that end chokes
//! (PortVelocCoeffResult::chokedHeadEnd, chokedCrankEnd), NoGasDrawn where it draws none, and
//! LossModelPastRange where its own drops leave the loss model's range (lossModelHoldsAtEnd). A crank
//! end with valves on one side only reads NoGasDrawn at both positions. The stage reads the first of
//! these at any end.

struct GasPassageState {
    GasPassage headEndSuction = GasPassage::Passes;
    GasPassage headEndDischarge = GasPassage::Passes;
    GasPassage crankEndSuction = GasPassage::Passes;
    GasPassage crankEndDischarge = GasPassage::Passes;
    GasPassage stage = GasPassage::Passes;
    //! The result holds solved valve motion: without it (a page holding the flow alone) no valve
    //! shuts the gas out and no missing delivery is judged.
    bool motionSolved = false;

    //! The state of the gas through the valves a figure at `place` describes: a cylinder end (or a
    //! valve of it) passes gas only where both its valves open; a valve end, the stage or a
    //! harmonic only where the stage passes it.
    GasPassage through(QuantityPlace place) const;
    //! Whether every valve at `place` leaves its seat (a valve end: both positions; the stage: all).
    bool valvesOpen(QuantityPlace place) const;

    bool operator==(const GasPassageState&) const = default;
};

//! What a catalogue figure presumes of the gas passage: a figure that presumes more than it
//! finds shows why it is not computed. Every catalogue entry states it.
enum class PresumedPassage : std::uint8_t {
    Unstated,    //!< no entry may keep this (checked when the catalogue is compiled)
    None,        //!< a figure of the geometry, the gas or the materials: shown whatever the valves do
    ValveOpens,  //!< a figure of valve motion: none for a valve at its place that stays on its seat
    GasPasses,   //!< a figure of the gas through the valves: none where a valve it needs stays shut or no gas is
                 //!< drawn; a choked flow leaves it standing (the choke verdict and what it is judged from: the
                 //!< pressure ratios, Mach numbers, curtain and spouting velocities; the displacement's API 618
                 //!< gas velocity; the element's motion)
    FlowModelHolds,  //!< a figure of the gas as the flow model passes it (capacity, η_v, powers, works and
                     //!< efficiencies, the flow's velocities and Reynolds numbers): none either where the flow
                     //!< chokes or the loss model is past its range, as the model's delivery rests on its drops
    LossModelHolds,  //!< a figure of the incompressible loss model: none either where the flow chokes or the
                     //!< model's drops are past its range
};

//! Whether a figure presuming `presumed` needs the flow model to hold: none is shown where the flow
//! chokes or the loss model is past its range.
inline bool needsFlowModel(PresumedPassage presumed) {
    return presumed == PresumedPassage::FlowModelHolds || presumed == PresumedPassage::LossModelHolds;
}

//! Whether gas passes at all: its valves open and the stage draws gas (a choked flow passes gas).
inline bool passesGas(GasPassage state) {
    return state != GasPassage::ValveDoesNotOpen && state != GasPassage::NoGasDrawn;
}

//! The state of a result, from its runs (runOpensValve, valveOpeningVerdict), its port check
//! (PortVelocCoeffResult::choked at each end) and its flow (FlowResult::delivers, lossModelHolds).
GasPassageState decideGasPassage(const AnalysisResult& result, const model::CompressorParams& params);

//! Whether a cylinder end draws no gas, though the stage may deliver on its other end (its state then is not
//! NoGasDrawn): no verdict over the whole stage may pass on that end's withheld figures.
bool anEndDrawsNoGas(const GasPassageState& state);

//! The state of a computed stage of a chain run, as its figures read it; Passes for a stage the
//! chain did not compute, whose figures give their own reason.
GasPassage chainStagePassage(const StageResult& stage);

//! The English reason a figure shows for `state` ("valve does not open", …); empty for Passes.
std::string_view gasPassageReason(GasPassage state);

//! "stage 2: valve does not open": why a train has no capacity and no totals while one of its
//! stages passes no gas (passesGas).
std::string trainStageReason(std::int64_t stageNumber, GasPassage state);

}  // namespace hlm::analysis
