#pragma once
// What an advice names to change before the next run: the runs made beside a run with a
// lever applied record which, and the advisor names it.
#include <cstdint>

namespace hlm::optimizer {

//! What an advice names to change before the next run.
enum class AdviceLever : std::uint8_t {
    None,          //!< nothing: the advice counts blocks, or states checks no field swept or named moves
    ValveCount,    //!< the valves at every position, to the count of the run that showed it (`leverRun`)
    LiftMinimum,   //!< the lift range minimum, lowered to the limit the advice names
    //! the lift range minimum, raised to the lift the advice names (above the stage's lift cap that
    //! minimum is the one lift swept)
    LiftRangeRaised,
    SuctionLift,   //!< the stage's own suction lift, which a discharge design keeps, set to the lift named
    DischargeLift, //!< the stage's own discharge lift, which a suction design keeps, set to the lift named
    //! the other end's feasible design, which the stage does not hold yet, applied alone before the next
    //! run: this end's designs were judged with the other end as the stage holds it
    OtherEndDesign,
    //! the valve types the advice names (`valveTypes`), selected for the sweep beside those swept: no
    //! field of the designs swept moves their checks
    ValveTypesAdded,
    //! the mass range minimum, moved to the mass the advice names (`massLimitG`): lowered where the plates
    //! swept were all held at the minimum, above the mass window of their own plate, or above its lower end
    //! where their impacts are too loud; raised where a heavier design swept keeps its element's modes clear
    //! of the running-speed harmonics
    MassMinimum,
    //! the rings per valve, set to the count the advice names (`ringsPerValve`): a ring valve's Frenkel φ is
    //! its flow area over the same seat, which grows with the sum of its rings' mean diameters
    RingsPerValve,
    //! the other end's own advice, followed first: this end's designs are judged with the other end's
    //! lift and element as the stage holds them, and no design of the other end is feasible yet
    OtherEndFirst,
    //! the preload range maximum, lowered to the preload the advice names (`preloadLimitN`): the designs swept
    //! at a lower preload open in time, those at the nearest design's open late
    PreloadMaximum,
    //! the lift range, narrowed to the lifts the advice names (`liftLimitMm` to `liftMaxMm`): the other
    //! end's lowest lift swept strikes too hard for the valve noise, and a softer strike lies below it; or
    //! the nearest design closes late, and a smaller lift of its element swept closes in time and softer
    LiftRange,
    //! the preload range minimum, moved to the preload the advice names (`preloadLimitN`): raised where the
    //! designs swept at a higher preload close in time and those at the nearest design's close late; lowered
    //! where every preload swept outweighs the drive on the seat, to the one that drive holds fully open
    PreloadMinimum,
    //! the poppets per valve, set to the count the advice names (`poppetsPerValve`): one valve's flow area
    //! grows with its poppets, and a flow that chokes through a valve's poppets passes through more
    PoppetsPerValve,
    //! the spring rate range minimum raised, or its maximum lowered, to the spring rate the advice names
    //! (`springLimitNmm`): a design swept at that rate, the nearest design's otherwise, keeps its element's
    //! modes clear of the running-speed harmonics
    SpringMinimum,
    SpringMaximum,
    //! the mass range maximum, lowered to the mass the advice names (`massLimitG`): a lighter design swept,
    //! the nearest design's otherwise, keeps its element's modes clear of the running-speed harmonics
    MassMaximum,
};

//! Whether `lever` is a bound of the sweep's ranges that the advice names with a value: the lift range
//! minimum or its window, the mass, spring rate and preload range bounds.
constexpr bool isRangeBound(AdviceLever lever) {
    switch (lever) {
        case AdviceLever::LiftMinimum:
        case AdviceLever::LiftRangeRaised:
        case AdviceLever::LiftRange:
        case AdviceLever::MassMinimum:
        case AdviceLever::MassMaximum:
        case AdviceLever::SpringMinimum:
        case AdviceLever::SpringMaximum:
        case AdviceLever::PreloadMinimum:
        case AdviceLever::PreloadMaximum: return true;
        default: return false;
    }
}

}  // namespace hlm::optimizer
