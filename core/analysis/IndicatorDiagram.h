#pragma once
// The ideal indicator (P-V) diagram of one cylinder end and its works per cycle:
// polytropic compression, discharge, re-expansion and suction, and the ideal
// isentropic cycle of the stage's own geometry and line pressures that the
// screens and the report draw it against.
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"

namespace hlm::analysis {

struct PVPoint {
    double vol = 0.0;   //!< [litre]
    double pres = 0.0;  //!< [bar]

    bool operator==(const PVPoint&) const = default;
};

struct IndicatorDiagram {
    //! Points in each of the two polytropic branches.
    static constexpr int kBranchPoints = 26;

    struct End {
        std::vector<PVPoint> points;  //!< 56 points, or empty when the end does not qualify
        double sweptM3 = 0.0;
        double wIndicatedKJ = 0.0;   //!< with the diagram exponent, between the cylinder pressures
        double wIsentropicKJ = 0.0;  //!< of the drawn-in gas, isentropic between the line pressures
        double wIsothermalKJ = 0.0;
    };

    //! One end: swept and clearance volume [m³], cylinder suction and discharge
    //! pressure [bar] (the line pressures across the valve drops), diagram
    //! exponent and isentropic exponent (both floored at 1.001), suction and
    //! discharge line pressure [bar]. The isentropic work is that of the gas the
    //! cycle draws in, compressed between the line pressures, so that the
    //! indicated efficiency counts the valve losses and stays below 1.
    static End analyze(double sweptM3, double clearanceM3, double p1Bar, double p2Bar, double exponent,
                       double isentropicExponent, double lineSucBar, double lineDisBar);

    //! Work per cycle [kJ] of the ideal cycle with exponent m (negative becomes 0).
    static double workKJ(double v1, double vc, double p1Bar, double p2Bar, double m);

    //! @name The isentropic reference cycle
    //! @{
    //! Exponents at or below this (NaN included) are taken as it.
    static constexpr double kSmallestReferenceExponent = 1.001;
    //! Steps of each polytropic branch of the reference cycle (21 points).
    static constexpr int kReferenceBranchSteps = 20;

    //! The ideal isentropic cycle of one end [litre, bar]: 21 compression points,
    //! 2 of discharge, 21 of re-expansion and 2 of suction (46), starting and
    //! ending at (V1, pSuc); empty unless the swept volume [m³] is positive,
    //! 0 < clearance fraction < 1 and 0 < pSuc < pDis [bar a].
    static std::vector<PVPoint> isentropicReference(double sweptM3, double clearanceFraction, double pSucBar,
                                                    double pDisBar, double exponent);
    //! The head end's: the bore's swept volume at the line pressures; empty
    //! unless bore and stroke exceed 0.01 m.
    static std::vector<PVPoint> headEndReference(const model::CompressorParams& stage, double exponent);
    //! The crank end's: the annulus around the rod, the suction pressure lowered
    //! by the crank-end suction valve drop and the discharge pressure raised by
    //! its discharge valve drop; empty unless bore and stroke exceed 0.01 m,
    //! 0 ≤ rod < bore and the drop leaves a suction pressure above 0.
    static std::vector<PVPoint> crankEndReference(const model::CompressorParams& stage,
                                                  const physics::FlowResult& flow, double exponent);
    //! @}
};

}  // namespace hlm::analysis
