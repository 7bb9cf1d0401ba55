#pragma once
// Coil clash of the valve spring: working height at full lift against the
// solid height of the active coils.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct SpringCoilClashResult {
    double hSolidMm = 0.0;        //!< solid height of the active coils [mm]
    double hFreeHeightMm = 0.0;   //!< free height [mm]
    double hWorkingMm = 0.0;      //!< height at full lift [mm]
    double liftMaxMm = 0.0;       //!< lift [mm]
    double clashMarginMm = 0.0;   //!< working minus solid height [mm]
    double sfClash = 0.0;         //!< working over solid height [-]
    bool clashRisk = false;       //!< sfClash ≤ kClashSF
    std::int64_t riskLevel = 0;   //!< 2 at ≤ kClashSF, 1 at ≤ kCautionSF

    bool firstDoublePositive() const { return hSolidMm > 0.0; }

    bool operator==(const SpringCoilClashResult&) const = default;
};

struct SpringCoilClashAnalysis {
    SpringCoilClashAnalysis() = delete;

    //! Working over solid height at or below which the coils clash (risk 2).
    static constexpr double kClashSF = 1.05;
    //! Working over solid height at or below which the margin is a caution (risk 1).
    static constexpr double kCautionSF = 1.2;

    static SpringCoilClashResult analyze(const model::CompressorParams& params);
};

}  // namespace hlm::analysis
