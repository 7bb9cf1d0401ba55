#pragma once
// The seat half-angle a poppet takes when none is entered, shared by the seat
// checks and the report.
#include "core/model/CompressorParams.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {

//! 45° for conical, spherical, guided-stem and double-beat poppets, 90° (flat
//! seat) for every other subtype [deg].
double automaticSeatAngleDeg(model::ValveSubtype subtype);

//! The stage's seat half-angle: the entered one (at most 90°), else its subtype's automatic one [deg].
double seatAngleDeg(const model::CompressorParams& params);

}  // namespace hlm::analysis
