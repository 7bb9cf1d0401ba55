#pragma once
// Archard wear of the seat land by the element's impacts (the whole bounce
// sequence of each closing dissipates ½ m v² / (1 − e²)).
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct SeatWearResult {
    double energyPerRevSucJ = 0.0;        //!< impact energy dissipated per revolution, suction [J]
    double energyPerRevDisJ = 0.0;        //!< impact energy dissipated per revolution, discharge [J]
    double wearRateSucMmPerKh = 0.0;      //!< seat wear depth per 1000 h, suction [mm]
    double wearRateDisMmPerKh = 0.0;      //!< seat wear depth per 1000 h, discharge [mm]
    double maintIntervalSucHours = 0.0;   //!< hours to 0.1 mm of wear, suction [h]
    double maintIntervalDisHours = 0.0;   //!< hours to 0.1 mm of wear, discharge [h]
    double ringHardnessMPa = 0.0;         //!< seat contact hardness used [MPa]
    double wearCoeff = 0.0;               //!< Archard coefficient used (doubled on a PEEK seat) [-]

    bool firstDoublePositive() const { return energyPerRevSucJ > 0.0; }

    bool operator==(const SeatWearResult&) const = default;
};

struct SeatWearAnalysis {
    SeatWearAnalysis() = delete;

    //! Wear depth that ends a maintenance interval [mm].
    static constexpr double kWearLimitMm = 0.1;
    //! Longest maintenance interval reported [h].
    static constexpr double kMaxIntervalHours = 100000.0;
    //! Seat erosion rate within the design target, and above which the seat fails [mm per 1000 h].
    static constexpr double kErosionTargetMmPerKh = 0.1;
    static constexpr double kErosionFailAboveMmPerKh = 0.5;

    //! Coefficient of restitution the impact energy is formed with: the entered one
    //! bounded to kMaxRestitution, kDefaultRestitution when it is not above 0.
    static double restitutionUsed(double restitutionCoeff);
    static constexpr double kDefaultRestitution = 0.4;
    static constexpr double kMaxRestitution = 0.99;

    //! Reads impactVelSucMs and impactVelDisMs of the impact record.
    static SeatWearResult analyze(const model::CompressorParams& params, const ValveImpactResult& impact);
};

}  // namespace hlm::analysis
