#pragma once
// Readings of a recorded lift trace (theta in rad, lift in mm) over its first
// crank revolution: the samples before the angle first wraps back.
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

//! Mean of the first-revolution lifts that reach 1 % of its maximum, and that
//! mean over ratedLiftMm. Zero unless there are at least 3 samples, the rated
//! lift is positive and the maximum exceeds 1e-6 mm.
OpenLift meanOpenLiftRatio(const physics::ODEResult& record, double ratedLiftMm);

//! Opening and closing of a valve over its revolution, crank degrees 0 … 360;
//! −1 where no such angle was found.
struct OpenCloseAngles {
    double openDeg = -1.0;
    double closeDeg = -1.0;

    bool operator==(const OpenCloseAngles&) const = default;
};

//! Where the lift of the first revolution, taken as periodic, rises to 1 % of
//! its maximum at the end of its longest closed stretch (opening: the first open
//! sample) and next falls below it again (closing: the first closed sample): a
//! suction valve that opens at 200° and closes 15° after the dead centre closes
//! at 15°, not at the end of the sampled revolution, and one that lands at 5°
//! and rebounds until 30° still opens at 200°, not at its rebound. A trace that
//! never drops below the threshold opens at its first sample and has no
//! closing. Both −1 with fewer than 3 samples or no lift.
OpenCloseAngles openCloseAngles(const physics::ODEResult& record);

}  // namespace hlm::analysis
