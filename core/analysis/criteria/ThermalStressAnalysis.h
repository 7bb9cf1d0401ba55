#pragma once
// Thermal stress of the element from the gas-to-wall temperature difference,
// added to the bending stress and compared with the flexural strength.
#include <cstdint>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct ThermalStressResult {
    double deltaTK = 0.0;            //!< temperature difference [K]
    double eModulusPa = 0.0;         //!< Young's modulus [Pa]
    double alphaCTE = 0.0;           //!< thermal expansion coefficient [1/K]
    double poissonNu = 0.0;          //!< Poisson's ratio [-]
    double sigmaThermalMPa = 0.0;    //!< thermal stress [MPa]
    double sigmaBendMPa = 0.0;       //!< bending stress added [MPa]
    double sigmaCombinedMPa = 0.0;   //!< thermal plus bending [MPa]
    double sigmaFlexMPa = 0.0;       //!< flexural strength [MPa]
    double sfCombined = 0.0;         //!< flexural strength over combined stress [-]
    double utilisationPct = 0.0;     //!< combined stress over flexural strength [%]
    double thermalFracPct = 0.0;     //!< thermal share of the combined stress [%]
    std::int64_t riskLevel = 0;

    bool hasData() const { return sigmaThermalMPa > 0.0; }

    bool operator==(const ThermalStressResult&) const = default;
};

struct ThermalStressAnalysis {
    ThermalStressAnalysis() = delete;

    //! Combined safety factor below which the risk is high (2) and a caution (1).
    static constexpr double kHighRiskSF = 1.0;
    static constexpr double kCautionSF = 1.5;

    //! @param deltaTK gas-to-wall temperature difference [K]
    //! @param sigmaBendMPa bending stress of the ring bending check [MPa]; negative counts as 0
    static ThermalStressResult analyze(const model::CompressorParams& params, double deltaTK, double sigmaBendMPa);
};

}  // namespace hlm::analysis
