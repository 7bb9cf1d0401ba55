#pragma once
// Condensate at the discharge: superheat of the discharge temperature over
// the gas dew point.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct CondensateDropoutResult {
    double tDewPointC = 0.0;        //!< dew point [°C]
    double tDisC = 0.0;             //!< discharge temperature [°C]
    double superheatMarginK = 0.0;  //!< discharge temperature over dew point [K]
    double ccDpDtBarK = 0.0;        //!< Clausius–Clapeyron slope at the dew point [bar/K]
    double liquidFracEstPct = 0.0;  //!< rough liquid share below the dew point [%]
    bool dropoutRisk = false;       //!< superheat below kCautionSuperheatK
    double tSafetyNeededK = 0.0;    //!< heating still needed for kSafeSuperheatK [K]
    std::int64_t riskLevel = 0;

    bool hasData() const { return tDewPointC > kNoDewPointC; }

    //! Dew points at or below this stand for "not given" [°C].
    static constexpr double kNoDewPointC = -900.0;
    //! Superheat from which there is no risk (0) and below which the risk is high (2) [K].
    static constexpr double kSafeSuperheatK = 30.0;
    static constexpr double kCautionSuperheatK = 10.0;

    bool operator==(const CondensateDropoutResult&) const = default;
};

struct CondensateDropoutAnalysis {
    CondensateDropoutAnalysis() = delete;

    //! @param tDisK corrected discharge temperature [K]
    static CondensateDropoutResult analyze(const model::CompressorParams& params, double tDisK);
};

}  // namespace hlm::analysis
