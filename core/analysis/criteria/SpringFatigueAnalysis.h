#pragma once
// Fatigue of the helical valve spring: Wahl-corrected shear stress between
// preload and full lift, Goodman safety factor and S-N life per valve end.
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct SpringFatigueResult {
    double springIndex = 0.0;         //!< C = D/d [-]
    double wahlFactor = 0.0;          //!< Wahl stress correction K [-]
    double sutMPa = 0.0;              //!< ultimate tensile strength of the wire [MPa]
    double sseMPa = 0.0;              //!< shear endurance strength [MPa]
    double ssuMPa = 0.0;              //!< ultimate shear strength [MPa]
    double shearAmpSucMPa = 0.0;      //!< shear stress amplitude, suction [MPa]
    double shearMeanSucMPa = 0.0;     //!< mean shear stress, suction [MPa]
    double goodmanSFSuc = 0.0;        //!< Goodman safety factor, suction [-]
    bool goodmanPassSuc = false;      //!< goodmanSFSuc ≥ kGoodmanPassSF
    double springLifeSucHours = 0.0;  //!< spring life, suction [h]; 0 where it breaks on its first stroke
    bool breaksSuc = false;           //!< the suction spring's peak shear stress reaches its ultimate strength
    double shearAmpDisMPa = 0.0;      //!< shear stress amplitude, discharge [MPa]
    double shearMeanDisMPa = 0.0;     //!< mean shear stress, discharge [MPa]
    double goodmanSFDis = 0.0;        //!< Goodman safety factor, discharge [-]
    bool goodmanPassDis = false;      //!< goodmanSFDis ≥ kGoodmanPassSF
    double springLifeDisHours = 0.0;  //!< spring life, discharge [h]; 0 where it breaks on its first stroke
    bool breaksDis = false;           //!< the discharge spring's peak shear stress reaches its ultimate strength

    bool firstDoublePositive() const { return springIndex > 0.0; }
    bool breaks(bool suction) const { return suction ? breaksSuc : breaksDis; }

    bool operator==(const SpringFatigueResult&) const = default;
};

struct SpringFatigueAnalysis {
    SpringFatigueAnalysis() = delete;

    //! Goodman safety factor a spring needs to pass.
    static constexpr double kGoodmanPassSF = 1.2;
    //! Below the Goodman line itself the spring fails in fatigue.
    static constexpr double kGoodmanFailBelowSF = 1.0;
    //! Safety factor reported when the spring carries no stress.
    static constexpr double kUnstressedSF = 99.0;
    //! Life reported for a spring-steel spring below its endurance strength (unlimited) [h].
    static constexpr double kUnlimitedLifeHours = 25000.0;
    //! Longest life reported [h].
    static constexpr double kMaxLifeHours = 100000.0;
    //! S-N exponent of the spring wire and its cycles at the endurance strength.
    static constexpr double kSnExponent = 12.5;
    static constexpr double kSnEnduranceCycles = 1e8;
    //! Spring index band C = D/d of a well-proportioned spring, both ends included [-] (Shigley §10-2).
    static constexpr double kSpringIndexMin = 4.0;
    static constexpr double kSpringIndexMax = 12.0;

    //! @param liftSucM suction lift [m]
    //! @param liftDisM discharge lift [m]
    static SpringFatigueResult analyze(const model::CompressorParams& params, double liftSucM, double liftDisM);
};

}  // namespace hlm::analysis
