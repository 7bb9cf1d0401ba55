#pragma once
// Flutter stability of the valve element by the reduced velocity
// V_r = v / (f L) of the curtain flow (Blevins, Flow-Induced Vibration §7),
// with the added gas mass and the gas spring of the clearance volume.
#include <string>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"

namespace hlm::analysis {

struct ValveFlutterStabilityResult {
    double fNaturalHz = 0.0;         //!< spring–mass frequency in vacuum [Hz]
    double fNaturalEffHz = 0.0;      //!< with the added gas mass [Hz]
    double addedMassFraction = 0.0;  //!< added over element mass [-]
    double vCurtainSucMs = 0.0;      //!< curtain velocity, suction [m/s]
    double vCurtainDisMs = 0.0;      //!< curtain velocity, discharge [m/s]
    double reducedVelSuc = 0.0;      //!< V_r, suction [-]
    double reducedVelDis = 0.0;      //!< V_r, discharge [-]
    double criticalVr = 0.0;         //!< Blevins onset, kCriticalVr [-]
    double logDecrement = 0.0;       //!< δ of the limited damping ratio [-]
    double dampingRatioUsed = 0.0;   //!< dampingRatio as entered [-]
    std::string gradeSymbol{};       //!< "✓", "⚠" or "❗"
    std::string gradeNote{};
    double fnWithGasHz = 0.0;        //!< with added mass and gas spring [Hz]
    bool guidedElement = false;      //!< false for poppet and mushroom-disc valves
    //! Why the gas spring, and with it the reduced velocities and their grade,
    //! was not computed; empty when it was.
    std::string notComputedReason{};

    bool outsideStableBand() const {
        return reducedVelSuc >= ValveFlutterStabilityResult::kStableVr ||
               reducedVelDis >= ValveFlutterStabilityResult::kStableVr;
    }
    bool firstDoublePositive() const { return fNaturalHz > 0.0; }

    //! Reduced velocity below which the element is stable.
    static constexpr double kStableVr = 3.0;
    //! Reduced velocity of flutter onset (Blevins).
    static constexpr double kCriticalVr = 6.0;
    //! Added gas mass over element mass above which the gas-loaded frequency is marked [-].
    static constexpr double kLargeAddedMassFraction = 0.05;

    bool operator==(const ValveFlutterStabilityResult&) const = default;
};

//! Verdict symbol and note of a reduced velocity.
struct FlutterGrade {
    std::string symbol{};
    std::string note{};

    bool operator==(const FlutterGrade&) const = default;
};

struct ValveFlutterStability {
    ValveFlutterStability() = delete;

    //! Grade of the larger reduced velocity: stable below 3, transitional to 6,
    //! beyond that a flutter risk for unguided elements and only indicative for
    //! guided ones.
    //! @param reducedVelocity larger V_r of the two ends [-]
    //! @param logDecrement δ shown in the stable note [-]
    //! @param guidedElement false for poppet and mushroom-disc valves
    static FlutterGrade grade(double reducedVelocity, double logDecrement, bool guidedElement);

    //! The gas spring pushes on the seat area, so without an entered seat outer
    //! diameter there is no f_n with gas and no reduced velocity: the result
    //! keeps the spring-mass values and names the missing input (likewise
    //! without a compression exponent above 1).
    //! @param flow valve flow result (curtain velocities)
    //! @param gasDensityKgM3 suction gas density [kg/m³]
    //! @param compressionExponent the exponent of the gas spring, as for the
    //!        gas-spring section (clearanceGasSpring) [-]
    static ValveFlutterStabilityResult analyze(const model::CompressorParams& params, const physics::FlowResult& flow,
                                               double gasDensityKgM3, double compressionExponent);
};

}  // namespace hlm::analysis
