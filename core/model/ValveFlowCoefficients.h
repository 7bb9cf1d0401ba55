#pragma once
// Flow data of each valve subtype: the Cv(x) curve over relative lift, the
// full-lift Cv, the default coefficient of restitution, the seat angle and the
// element mass factor. The valve type passed along selects the branch: a
// subtype without its own entry in that branch (also one of another type) gets
// the branch's plain-subtype value. Constant tables, no allocation, no state;
// the curve is evaluated many thousands of times per analysis.
#include "core/model/ValveCatalogue.h"

namespace hlm::model {

//! The lift that counts as full lift on the Cv curve: x = lift / this [m] (0.2 in).
inline constexpr double kCvReferenceLiftM = 0.00508;

//! Cv at relative lift x = lift / full lift; x above 1 counts as 1, below 0 or NaN as 0.
//! Piecewise linear from (0, 0) (AnnularReed starts with a parabola up to x = 0.3).
double normalizedCvCurve(ValveSubtype subtype, ValveType type, double x);
//! Flow coefficient at full lift [-].
double fullLiftCv(ValveSubtype subtype, ValveType type);
//! Flow coefficient at relative lift x [-]: fullLiftCv times the curve; a plate's
//! curve is scaled to reach fullLiftCv at x = 1 (its curve value there is below 1).
double cvAtRelativeLift(ValveSubtype subtype, ValveType type, double x);
//! Default coefficient of restitution of the element's impacts, 0 to 1 [-].
double defaultRestitution(ValveSubtype subtype, ValveType type);
//! Seat half-angle [deg]: 45 for the four poppet subtypes, 90 (flat seat) for all others.
double seatAngleDeg(ValveSubtype subtype);
//! The same angle under the name the design optimizer uses [deg].
inline double defaultPoppetSeatAngleDeg(ValveSubtype subtype) { return seatAngleDeg(subtype); }
//! Mass factor of the moving element relative to a plain element of its type [-].
double elementMassFactor(ValveSubtype subtype, ValveType type);

}  // namespace hlm::model
