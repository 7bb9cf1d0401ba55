#pragma once
// Discharge temperature against the service limit of the element material.
#include <cstdint>
#include <string>

#include "core/model/RingMaterial.h"

namespace hlm::analysis {

struct DischargeTempMarginResult {
    double tDisPolytropicC = 0.0;      //!< polytropic discharge temperature [°C]
    double tDisCorrectedC = 0.0;       //!< after the heat-transfer correction [°C]
    double tMaxC = 0.0;                //!< service limit of the material [°C]
    std::string materialName{};
    double marginK = 0.0;              //!< limit minus polytropic temperature [K]
    double marginCorrectedK = 0.0;     //!< limit minus corrected temperature [K]
    double utilizationFrac = 0.0;      //!< polytropic temperature over limit, both in °C [-]
    double strengthRetentionPct = 0.0; //!< strength left at temperature, 0 … 100 [%]
    std::int64_t alertLevel = 0;       //!< 2 at or above the limit, 1 within cautionMarginK

    bool hasData() const { return tDisPolytropicC > 0.0 && tMaxC > 0.0; }

    //! Margin below which the temperature is a caution [K].
    static constexpr double cautionMarginK = 30.0;
    //! Flexural strength left at temperature below which the element is a caution, and below which it fails [%].
    static constexpr double kRetentionCautionBelowPct = 70.0;
    static constexpr double kRetentionFailBelowPct = 60.0;
    //! A datasheet discharge temperature further than this from the computed one asks to verify the basis [K].
    static constexpr double kDeclaredToleranceK = 15.0;

    bool operator==(const DischargeTempMarginResult&) const = default;
};

struct DischargeTempMarginAnalysis {
    DischargeTempMarginAnalysis() = delete;

    //! @param tDisPolytropicK polytropic discharge temperature [K]
    //! @param tDisCorrectedK discharge temperature after the heat-transfer correction [K]
    static DischargeTempMarginResult analyze(model::RingMaterial ringMaterial, double tDisPolytropicK,
                                             double tDisCorrectedK);
};

}  // namespace hlm::analysis
