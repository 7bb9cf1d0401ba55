#pragma once
// Archard sliding wear of the element against its guide over the yearly
// service hours, the PV product and the hours to the wear limit.
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/model/RingMaterial.h"

namespace hlm::analysis {

struct RingWearRateResult {
    double kSlidingM2N = 0.0;         //!< Archard coefficient [m²/N]
    double fNormalN = 0.0;            //!< normal force [N]
    double vSlideMps = 0.0;           //!< mean sliding speed [m/s]
    double slidingDistPerRevM = 0.0;  //!< sliding distance per revolution [m]
    double volWearPerRevMm3 = 0.0;    //!< wear volume per revolution [mm³]
    double volWearAnnualMm3 = 0.0;    //!< wear volume over the yearly service hours [mm³]
    double depthWearMmPerYear = 0.0;  //!< wear depth over the yearly service hours [mm]
    double contactPressureMPa = 0.0;
    double pvProductMPaMs = 0.0;
    double pvLimitMPaMs = 0.0;        //!< PV limit of the material [MPa·m/s]
    bool pvExceeded = false;
    double replacementHours = 0.0;    //!< hours to the wear limit [h]
    double wearLimitMm = 0.0;         //!< allowed wear depth [mm]
    std::int64_t riskLevel = 0;

    bool hasData() const { return kSlidingM2N > 0.0 && fNormalN > 0.0; }

    bool operator==(const RingWearRateResult&) const = default;
};

struct RingWearRateAnalysis {
    RingWearRateAnalysis() = delete;

    //! Replacement sooner than one year of operation is high risk (2), sooner than two a caution (1) [h].
    static constexpr double kHighRiskReplacementHours = 8760.0;
    static constexpr double kCautionReplacementHours = 17520.0;
    //! Wear limit as a share of the element thickness; 0.25 mm for elements of 1 mm or less.
    static constexpr double kWearLimitFraction = 0.25;
    //! Width of the contact band on the bore circumference [m].
    static constexpr double kContactBandM = 0.002;
    //! Replacement hours reported when nothing wears [h].
    static constexpr double kNoWearReplacementHours = 1e9;

    //! The risk of a replacement after `hours` [h]: 2 sooner than a year, 1 sooner than two, else 0.
    static std::int64_t lifeRisk(double hours) {
        return hours < kHighRiskReplacementHours ? 2 : (hours < kCautionReplacementHours ? 1 : 0);
    }
    //! Whether a PV product [MPa·m/s] exceeds the limit of `material`.
    static bool pvExceeded(double pvMPaMs, model::RingMaterial material) {
        return model::pvLimitMPaMs(material) < pvMPaMs;
    }

    //! @param normalForceN force pressing the element against its guide (the spring preload) [N]
    static RingWearRateResult analyze(const model::CompressorParams& params, double normalForceN);
};

}  // namespace hlm::analysis
