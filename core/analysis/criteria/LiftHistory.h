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

//! Crank angle [deg] of the first first-revolution sample that reaches 1 % of
//! the maximum lift; −1 with fewer than 3 samples, no lift or no such sample.
double firstOpeningAngleDeg(const physics::ODEResult& record);

}  // namespace hlm::analysis
