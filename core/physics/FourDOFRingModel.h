#pragma once
// First four natural modes of a valve ring (rigid spring-mass translation and the
// oval, triangular and square bending modes of a thin ring) compared with the
// first six running-speed harmonics, giving a flutter-risk index.
#include "core/model/RingMaterial.h"

#include <optional>
#include <string>
#include <vector>

namespace hlm::physics {

//! One natural mode of the moving element.
struct RingMode {
    int id = 1;                    //!< 1 rigid, 2 oval, 3 triangular, 4 square
    double frequency = 0.0;        //!< natural frequency [Hz]
    std::string name;              //!< display name (English only)
    std::string description;       //!< one-line description (English only)
    bool isFlutterRisk = false;    //!< within 10 % of one of the first six harmonics
    double excitationRatio = 0.0;  //!< nearest harmonic frequency / mode frequency [-]

    bool operator==(const RingMode&) const = default;
};

struct FourDOFResult {
    std::vector<RingMode> modes;          //!< rigid only for a plate; rigid, oval, triangular, square otherwise
    double fSpringMass = 0.0;             //!< √(k/m)/2π [Hz]
    std::optional<RingMode> criticalMode; //!< bending mode nearest a harmonic; absent for a plate
    double flutterRiskIndex = 0.0;        //!< 0 (≥ 30 % from every harmonic) … 1 (on a harmonic)
    double resonanceMarginPercent = 0.0;  //!< nearest relative bending-mode–harmonic distance × 100; 100 for a plate [%]
    //! Per mode, cos(id·φ) at φ = 0°, 10°, … 350°; a plate has one list of ones.
    std::vector<std::vector<double>> modeShapes;

    bool operator==(const FourDOFResult&) const = default;
};

struct FourDOFRingModel {
    //! Number of circumferential angles of each mode shape.
    inline static constexpr int kShapePoints = 36;
    //! Relative distance of a mode to its nearest harmonic below which the mode is flagged a flutter risk.
    inline static constexpr double kFlutterBand = 0.1;
    //! Bending-mode coefficients n²(n²−1) / (2π·√(n²+1)) for n = 2, 3, 4 (thin-ring theory),
    //! kept as the literal doubles so results match to the last digit.
    inline static constexpr double kOvalCoefficient = 0.8541150521006126;
    inline static constexpr double kTriangularCoefficient = 3.623703271523066;
    inline static constexpr double kSquareCoefficient = 9.264178464099562;

    //! Modes of a ring (or, with isPlate, the rigid mode of a plate).
    //! Diameters and thickness [m], mass [kg], spring rate [N/m], rpm [rev/min].
    //! Non-finite inputs count as 0; a non-positive cross-section gives bending modes at 0 Hz.
    static FourDOFResult analyze(model::RingMaterial material, bool isPlate, double outerDiameterM,
                                 double innerDiameterM, double thicknessM, double massKg,
                                 double springRateNPerM, double rpm);

    //! One mode compared with the harmonics 1 … 6 of the excitation frequency [Hz].
    //! An id below 1 takes the rigid mode's name.
    static RingMode makeMode(int id, double frequencyHz, double excitationFrequencyHz);

    //! Relative distance of a mode to its nearest harmonic (absolute at or below 1 Hz) [-]: the
    //! distance its flag isFlutterRisk is judged by.
    static double harmonicDistance(const RingMode& mode);
};

}  // namespace hlm::physics
