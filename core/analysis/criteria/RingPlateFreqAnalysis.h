#pragma once
// Natural frequency of the ring or plate element as a clamped circular plate
// and as a Frenkel strip between its guides, against the running speed.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct RingPlateFreqResult {
    double fNaturalHz = 0.0;    //!< clamped-plate fundamental [Hz]
    double fFrenkelHz = 0.0;    //!< strip frequency [Hz]
    double fExcHz = 0.0;        //!< running frequency [Hz]
    double ratio = 0.0;         //!< plate frequency over running frequency [-]
    double dPlateNm = 0.0;      //!< flexural rigidity E t³ / (12 (1 − ν²)) [N·m]
    double rEffM = 0.0;         //!< plate radius [m]
    double youngGPa = 0.0;
    double densityKgM3 = 0.0;
    bool flutterRisk = false;   //!< ratio below kHighRiskRatio
    std::int64_t riskLevel = 0;

    bool firstDoublePositive() const { return fNaturalHz > 0.0; }

    bool operator==(const RingPlateFreqResult&) const = default;
};

struct RingPlateFreqAnalysis {
    RingPlateFreqAnalysis() = delete;

    //! Clamped circular plate, first mode: f = (λ²/2π) √(D / (ρ t a⁴)), λ² ≈ 10.21 (Blevins, Formulas for
    //! Natural Frequency, Table 11-1); the coefficient is λ²/2π.
    static constexpr double kClampedPlateCoefficient = 1.6256747971969456;
    //! Frequency ratios below which the risk is high (2) and a caution (1).
    static constexpr double kHighRiskRatio = 3.0;
    static constexpr double kCautionRatio = 5.0;

    static RingPlateFreqResult analyze(const model::CompressorParams& params);
};

}  // namespace hlm::analysis
