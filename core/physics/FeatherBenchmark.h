#pragma once
// Measured reference data of the ABAC B5900 two-stage air compressor, whose
// suction and discharge valves are feather valves. Used to check the free-air
// delivery that the feather model predicts against the bench measurements.
#include "core/util/Uuid.h"

#include <vector>

namespace hlm::physics {

struct ABACB5900Benchmark {
    //! One measured operating case of the benchmark machine.
    struct Case {
        util::Uuid id;               //!< row identity, made when the list is built
        double rpmTarget = 0;        //!< shaft speed [rev/min]
        double fadMeasuredLs = 0;    //!< measured free-air delivery [L/s]
        double volEffMeasured = 0;   //!< measured volumetric efficiency [fraction]
        double dPSuc1 = 0;           //!< measured suction pressure drop, first stage
        double dPDis1 = 0;           //!< measured discharge pressure drop, first stage
        double dPSuc2 = 0;           //!< measured suction pressure drop, second stage
        double dPDis2 = 0;           //!< measured discharge pressure drop, second stage
        double shaftPowerkW = 0;     //!< measured shaft power [kW]

        bool operator==(const Case&) const = default;
    };

    //! Outcome of comparing a prediction with the nearest measured case.
    struct Validation {
        Case nearest;
        double errorPercent = 0;  //!< |predicted − measured| / measured × 100
        bool passed = false;      //!< error at most kPassLimitPercent

        bool operator==(const Validation&) const = default;
    };

    //! The two measured cases (1235 and 1963 rev/min), built once; ids are stable for the process.
    static const std::vector<Case>& cases();

    //! Compares a predicted free-air delivery [L/s] at a shaft speed [rev/min] with the case
    //! nearest in speed (the earlier case on a tie).
    static Validation validate(double predictedFadLs, double rpm);

    inline static constexpr double kPassLimitPercent = 3.0;

    // @name Machine constants, as published with the measurements.
    static constexpr double lowPressureBoreMm() { return 105.0; }
    static constexpr double highPressureBoreMm() { return 55.0; }
    static constexpr double strokeMm() { return 55.0; }
    static constexpr double ratedPressureBar() { return 12.0; }
    static constexpr double connectingRodLengthMm() { return 122.5; }
    static constexpr double stripLiftMm() { return 1.2; }
    //! Strip length, width and thickness: the feather solver's fallback geometry.
    static constexpr double stripLengthMm() { return 38.0; }
    static constexpr double stripWidthMm() { return 19.4; }
    static constexpr double stripThicknessMm() { return 0.254; }
    static constexpr double suctionStripFrequencyHz() { return 577.0; }
    static constexpr double dischargeStripFrequencyHz() { return 731.0; }
    static constexpr double stripRestitution() { return 0.45; }
    static constexpr double dischargeTemperatureC() { return 173.0; }
    //! Effective flow area per strip and metre of lift, in strip lengths (the feather solver's 1.28).
    static constexpr double flowAreaFactor() { return 1.28; }
};

}  // namespace hlm::physics
