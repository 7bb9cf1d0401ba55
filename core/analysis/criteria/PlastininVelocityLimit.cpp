/*
 * Looks up the velocity criterion limit by scanning pressure bands upward until one lies above the
 * suction pressure.
 */
#include "core/analysis/criteria/PlastininVelocityLimit.h"

#include <array>

namespace hlm::analysis {

namespace {

struct Band {
    double belowMPa;
    PlastininFLimit limit;
};

//! Plastinin Table 6.1; the last band has no upper bound.
constexpr std::array<Band, 4> kBands{{
    {0.5, {0.22, "p_suc < 5 bar"}},
    {1.5, {0.20, "p_suc 5–15 bar"}},
    {5.0, {0.18, "p_suc 15–50 bar"}},
    {15.0, {0.16, "p_suc 50–150 bar"}},
}};
constexpr PlastininFLimit kHighestBand{0.14, "p_suc ≥ 150 bar"};

}  // namespace

PlastininFLimit plastininFLimit(double pSucBar) {
    const double pSucMPa = pSucBar * 0.1;
    // The first match wins, so the bands must stay in ascending order; 20 bar is 2 MPa and stops
    // at 0.18.
    for (const Band& band : kBands)
        if (pSucMPa < band.belowMPa) return band.limit;
    return kHighestBand;
}

}  // namespace hlm::analysis
