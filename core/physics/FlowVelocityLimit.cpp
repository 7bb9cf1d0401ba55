#include "core/physics/FlowVelocityLimit.h"

#include <array>

namespace hlm::physics {

namespace {

struct Band {
    double belowBar;
    FlowVelocityLimit limit;
};

//! Plastinin Table 6.1 (in MPa there, 0.5 / 1.5 / 5 / 15) and Frenkel Table VII.7;
//! the last band has no upper bound.
constexpr std::array<Band, 4> kBands{{
    {5.0, {0.22, "p_suc < 5 bar"}},
    {15.0, {0.20, "p_suc 5–15 bar"}},
    {50.0, {0.18, "p_suc 15–50 bar"}},
    {150.0, {0.16, "p_suc 50–150 bar"}},
}};
constexpr FlowVelocityLimit kHighestBand{0.14, "p_suc ≥ 150 bar"};

}  // namespace

FlowVelocityLimit flowVelocityLimit(double pSucBar) {
    for (const Band& band : kBands)
        if (pSucBar < band.belowBar) return band.limit;
    return kHighestBand;
}

}  // namespace hlm::physics
