#pragma once
// Readings of a recorded lift trace (theta in rad, lift in mm) over its first
// crank revolution: the samples before the angle first wraps back.
#include <cstddef>

#include "core/physics/ODEResult.h"

namespace hlm::analysis {

//! Mean open lift [mm] and its ratio to the rated lift [-].
struct OpenLift {
    double meanMm = 0.0;
    double ratio = 0.0;

    bool operator==(const OpenLift&) const = default;
};

//! Largest lift of the first revolution [mm]; 0 without samples.
double firstRevolutionMaxLift(const physics::ODEResult& record);

//! The sample is open as the run counts it (ODEResult::drivenOpen): driven by its cylinder and lifted.
//! A sample the record gives no flag for is not open.
bool sampleOpen(const physics::ODEResult& record, std::size_t i);

//! Mean of the first revolution's open lifts (sampleOpen), and that mean over ratedLiftMm: the lift the
//! element holds while gas passes it, not its swing back after the drive reversed. Zero unless there
//! are at least 3 samples, one of them open, and the rated lift is positive.
OpenLift meanOpenLiftRatio(const physics::ODEResult& record, double ratedLiftMm);

//! Opening and closing of a valve over its revolution, crank degrees 0 … 360;
//! −1 where no such angle was found.
struct OpenCloseAngles {
    double openDeg = -1.0;
    double closeDeg = -1.0;

    bool operator==(const OpenCloseAngles&) const = default;
};

//! Where the first revolution, taken as periodic, turns open (sampleOpen) at the end of its longest
//! closed stretch (opening: the first open sample) and next turns closed again (closing: the first
//! closed sample): a suction valve that opens at 200° and closes 15° after the dead centre closes at
//! 15°, not at the end of the sampled revolution, and one that lands at 5° and rebounds while still
//! driven until 30° still opens at 200°, not at its rebound. A lift after the drive reversed is no
//! opening: an element that stands off its seat in the swing opens where the drive next lifts it. A
//! trace open throughout opens at its first sample and has no closing. Both −1 with fewer than 3
//! samples or no open sample.
OpenCloseAngles openCloseAngles(const physics::ODEResult& record);

}  // namespace hlm::analysis
