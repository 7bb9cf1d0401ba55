#include "core/optimizer/SobolSequence.h"

#include <bit>
#include <cstddef>
#include <limits>

namespace hlm::optimizer {

namespace {

//! One primitive polynomial of the direction-number table: degree s, inner
//! coefficients a (most significant first) and the s initial direction integers.
struct SobolPolynomial {
    int s;
    std::uint32_t a;
    std::array<std::uint32_t, 4> m;
};

//! Dimensions 2 to 6 of the Joe–Kuo table (new-joe-kuo-6.21201, first rows).
constexpr std::array<SobolPolynomial, kSobolMaxDimensions - 1> kSobolPolynomials{{
    {1, 0, {1, 0, 0, 0}},
    {2, 1, {1, 3, 0, 0}},
    {3, 1, {1, 3, 1, 0}},
    {3, 2, {1, 1, 1, 0}},
    {4, 1, {1, 1, 3, 3}},
}};

//! Dimension 0: every m equal to 1, so v[j] = 2^(31 − j).
constexpr std::array<std::uint32_t, 32> kFirstDimension = [] {
    std::array<std::uint32_t, 32> v{};
    for (std::size_t j = 0; j < 32; ++j) v[j] = std::uint32_t{1} << (31 - j);
    return v;
}();

std::array<std::uint32_t, 32> directionNumbers(const SobolPolynomial& poly) {
    std::array<std::uint32_t, 32> m{};
    const auto s = static_cast<std::size_t>(poly.s);
    for (std::size_t i = 0; i < s; ++i) m[i] = poly.m[i];
    for (std::size_t i = s; i < 32; ++i) {
        std::uint32_t value = m[i - s] ^ (m[i - s] << s);
        for (std::size_t k = 1; k < s; ++k)
            if ((poly.a >> (s - 1 - k)) & 1u) value ^= m[i - k] << k;
        m[i] = value;
    }
    std::array<std::uint32_t, 32> v{};
    for (std::size_t j = 0; j < 32; ++j) v[j] = m[j] << (31 - j);
    return v;
}

}  // namespace

std::optional<SobolState> sobolDirectionNumbers(int dimensions) {
    if (dimensions < 1 || dimensions > kSobolMaxDimensions) return std::nullopt;
    SobolState state;
    const auto count = static_cast<std::size_t>(dimensions);
    state.x.assign(count, 0);
    state.v.reserve(count);
    state.v.push_back(kFirstDimension);
    for (std::size_t d = 1; d < count; ++d) state.v.push_back(directionNumbers(kSobolPolynomials[d - 1]));
    return state;
}

std::optional<std::vector<double>> sobolNextPoint(SobolState& state) {
    if (state.index == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    if (state.v.size() < state.x.size()) return std::nullopt;  // not built by sobolDirectionNumbers
    // Gray code: the bit that flips is the lowest zero bit of the index.
    const auto c = static_cast<std::size_t>(std::countr_one(state.index));
    ++state.index;
    constexpr double kScale = 1.0 / 4294967296.0;  // 2^-32
    std::vector<double> point(state.x.size());
    for (std::size_t d = 0; d < state.x.size(); ++d) {
        state.x[d] ^= state.v[d][c];
        point[d] = static_cast<double>(state.x[d]) * kScale;
    }
    return point;
}

}  // namespace hlm::optimizer
