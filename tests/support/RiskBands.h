#pragma once
// A table of verdict cases, one value each: the bands of the checks' 0 pass /
// 1 caution / 2 fail verdicts below, at and above their bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace hlm::test {

struct RiskCase {
    const char* name;                         //!< the check, for the failure message
    std::function<std::int64_t(double)> risk; //!< its verdict
    double value;
    std::int64_t expected;
};

inline void expectRiskBands(std::span<const RiskCase> cases) {
    for (const RiskCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.value));
        EXPECT_EQ(c.risk(c.value), c.expected);
    }
}

}  // namespace hlm::test
