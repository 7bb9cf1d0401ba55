#pragma once
// The starting ranges the optimizer's set-up recommends for a stage's springs:
// a spring rate by the stage's pressure rise and a spring preload from the
// inertia force of the optimizer's mean element mass at the stage's crank.
// Pure functions; the catalogue of shown quantities reads them.
#include "core/model/CompressorParams.h"

namespace hlm::optimizer {

//! A recommended range of whole numbers (N/mm for spring rates, N for preloads).
struct RecommendedRange {
    double lo = 0.0;
    double hi = 0.0;
    bool operator==(const RecommendedRange&) const = default;
};

//! Spring rate [N/mm] by the stage's pressure rise [bar], a rule of thumb in five bands;
//! a rise that is not a number takes the top band.
RecommendedRange springRateBand(double pressureRiseBar);

//! Preload [N] after Böswirth from the inertia force m·r·ω² of the mean element mass of the
//! optimizer's mass range [g] at the stage's crank (r half the stroke): half to four times
//! the force, at least 1 to 4 N.
RecommendedRange inertiaPreloadBand(const model::CompressorParams& stage, double massMinG, double massMaxG);

}  // namespace hlm::optimizer
