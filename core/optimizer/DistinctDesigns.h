#pragma once
// A sweep meets the same design more than once: at a swept channel width the
// element mass is the ring's own, so every value of the mass axis gives the
// same design, and the refinement starts and the rated candidates are then
// often copies of one design. An evaluation is a pure function of its design,
// so each design is evaluated once and its result handed to the copies; the
// list a sweep returns is the same as if every copy had been evaluated.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace hlm::optimizer {

//! The numbers that decide an evaluation.
template <std::size_t N>
using DesignKey = std::array<double, N>;

//! For each key, the index of the first key equal to it bit for bit (its own index
//! when none comes before it). Bit equality: two keys that a computation could tell
//! apart (0 and −0, differing not-a-numbers) are never merged.
template <std::size_t N>
std::vector<std::size_t> firstEqualKeys(std::span<const DesignKey<N>> keys) {
    std::map<std::array<std::uint64_t, N>, std::size_t> first;
    std::vector<std::size_t> result(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::array<std::uint64_t, N> bits{};
        for (std::size_t k = 0; k < N; ++k) bits[k] = std::bit_cast<std::uint64_t>(keys[i][k]);
        result[i] = first.try_emplace(bits, i).first->second;
    }
    return result;
}

}  // namespace hlm::optimizer
