#pragma once
// Suitability of the four sealing-element materials for a stage's service:
// temperature and pressure limits, gas chemistry, corrosion, lubrication,
// liquids, solids and the dynamic results. Also the housing, seat-face and
// spring materials the service calls for.
#include <optional>
#include <string>
#include <vector>

#include "core/model/CompressorParamsEnums.h"
#include "core/model/GasFraction.h"
#include "core/model/RingMaterial.h"

namespace hlm::analysis {

struct MaterialSuitabilityEngine {
    MaterialSuitabilityEngine() = delete;

    //! Verdict on one element material.
    struct Result {
        model::RingMaterial material = model::RingMaterial::Peek;
        double score = 0.0;                         //!< suitability 0 … 100; 0 when excluded
        std::vector<std::string> warnings{};        //!< in the order the rules add them
        bool isExcluded = false;
        std::optional<std::string> exclusionReason{};  //!< present exactly when excluded

        bool operator==(const Result&) const = default;
    };

    //! Materials for the valve housing and guard, the seat face and the springs.
    struct HousingRecommendation {
        std::string housing{};
        //! Empty where it rests on a discharge temperature the analysis withholds (no gas passes).
        std::string seatFace{};
        std::string spring{};
        std::string rationale{};

        bool operator==(const HousingRecommendation&) const = default;
    };

    //! Mole fraction above which a component counts as present [-].
    static constexpr double kPresentMoleFraction = 0.001;
    //! H2S mole fraction above which steel needs a NACE check rather than a trace check [-].
    static constexpr double kSourH2SMoleFraction = 0.002;
    //! Discharge pressure limits of the materials [bar]: PEEK, nylon, PEEK-CF, steel.
    static double pressureLimitBar(model::RingMaterial material);

    //! Judges the four materials and returns them best first (equal scores keep
    //! the order PEEK, nylon, PEEK-CF, steel).
    //! @param tDisC discharge temperature [°C]; none where the analysis withholds it (no gas passes):
    //!        its rules are then not applied and the materials keep that order, unranked
    //! @param pDisBar discharge pressure [bar abs]
    //! @param bounceRisk larger bounce risk index of the two valve ends [0 … 1]
    //! @param flutterRisk flutter risk index of the ring model [0 … 1]
    //! @param impactVelocityMs larger impact velocity of the two valve ends [m/s]
    static std::vector<Result> evaluate(const std::vector<model::GasFraction>& gasMixture,
                                        model::CorrosionSeverity corrosionSeverity, bool lubricated,
                                        bool liquidsPresent, bool solidsPresent, std::optional<double> tDisC,
                                        double pDisBar,
                                        double bounceRisk, double flutterRisk, double impactVelocityMs);

    //! @param pDisBar discharge pressure [bar abs]
    //! @param tDisC discharge temperature [°C]; none where the analysis withholds it
    static HousingRecommendation recommendHousing(const std::vector<model::GasFraction>& gasMixture,
                                                  model::CorrosionSeverity corrosionSeverity, bool liquidsPresent,
                                                  double pDisBar, std::optional<double> tDisC);
};

}  // namespace hlm::analysis
