#pragma once
// A sweep meets the same design more than once: at a swept channel width the
// element mass is the ring's own, so every value of the mass axis gives the
// same design, and the refinement starts and the rated candidates are then
// often copies of one design. An evaluation is a pure function of its design,
// so each design is evaluated once and its result handed to the copies; the
// list a sweep returns is the same as if every copy had been evaluated. A list
// shown to the engineer names each design once.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/model/OptimizationCandidate.h"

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

//! The indices of `list` in order, each design once: a candidate whose valve end, valve type and
//! subtype and five design variables equal an earlier one's (bit for bit) is left out.
inline std::vector<std::size_t> distinctDesignIndices(std::span<const model::OptimizationCandidate> list) {
    std::vector<DesignKey<8>> keys;
    keys.reserve(list.size());
    for (const model::OptimizationCandidate& c : list)
        keys.push_back({static_cast<double>(c.valveEnd), static_cast<double>(c.valveType),
                        static_cast<double>(c.valveSubtype), c.liftInch, c.springKNm, c.ringMassG, c.preloadN,
                        c.bChMm});
    const std::vector<std::size_t> first = firstEqualKeys<8>(keys);
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i] == i) distinct.push_back(i);
    return distinct;
}

}  // namespace hlm::optimizer
