#pragma once
// Low-discrepancy Sobol points in the unit hypercube, drawn in Gray-code order
// (Antonov & Saleev) from the direction numbers of Joe & Kuo. No seed and no
// scrambling: the same dimension count always gives the same sequence.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace hlm::optimizer {

//! Largest number of dimensions the polynomial table serves.
inline constexpr int kSobolMaxDimensions = 6;

//! Generator state, owned by the caller and advanced by each draw.
struct SobolState {
    std::vector<std::uint32_t> x;                   //!< current point as 32-bit binary fractions
    std::vector<std::array<std::uint32_t, 32>> v;   //!< direction numbers; v[d][0] is the top fraction bit
    std::uint32_t index = 0;                        //!< points drawn so far

    bool operator==(const SobolState&) const = default;
};

//! A fresh generator for 1 to kSobolMaxDimensions dimensions; any other count is refused (nullopt).
std::optional<SobolState> sobolDirectionNumbers(int dimensions);

//! Advances the generator by one point and returns its coordinates, each in [0, 1).
//! Refused (nullopt, state unchanged) once 2^32 − 1 points have been drawn, or for a
//! state with fewer direction-number lists than coordinates.
std::optional<std::vector<double>> sobolNextPoint(SobolState& state);

}  // namespace hlm::optimizer
