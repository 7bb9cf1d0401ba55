#pragma once
// Force balance of spring and gas: spring forces at preload and full lift,
// the gas-loaded seat area, the cracking pressure difference and the margins
// of the rated gas force over the spring.
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct SpringForceResult {
    double aSeatM2 = 0.0;         //!< gas-loaded seat area [m²]
    std::string aSourceLabel{};   //!< which area was used
    double fPreN = 0.0;           //!< spring preload [N]
    double fAtOpenSucN = 0.0;     //!< spring force at full suction lift [N]
    double fAtOpenDisN = 0.0;     //!< spring force at full discharge lift [N]
    double fGasRatedN = 0.0;      //!< gas force at the rated stage pressure difference [N]
    double crackDPBar = 0.0;      //!< pressure difference that just overcomes the preload [bar]
    double sfOpen = 0.0;          //!< rated gas force over preload [-]
    double sfHoldOpenSuc = 0.0;   //!< rated gas force over spring force at full suction lift [-]
    double sfHoldOpenDis = 0.0;   //!< rated gas force over spring force at full discharge lift [-]

    bool hasData() const { return aSeatM2 > 1e-8 && fPreN > 0.0; }

    bool operator==(const SpringForceResult&) const = default;
};

struct SpringForceAnalysis {
    SpringForceAnalysis() = delete;

    static SpringForceResult analyze(const model::CompressorParams& params);
};

}  // namespace hlm::analysis
