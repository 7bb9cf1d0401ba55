#pragma once
// The ideal indicator (P-V) diagram of one cylinder end and its works per cycle:
// polytropic compression, discharge, re-expansion and suction.
#include <vector>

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
        double wIndicatedKJ = 0.0;   //!< with the diagram exponent
        double wIsentropicKJ = 0.0;  //!< with the isentropic exponent everywhere
        double wIsothermalKJ = 0.0;
    };

    //! One end: swept and clearance volume [m³], cylinder suction and discharge
    //! pressure [bar], diagram exponent and isentropic exponent (both floored at 1.001).
    static End analyze(double sweptM3, double clearanceM3, double p1Bar, double p2Bar, double exponent,
                       double isentropicExponent);

    //! Work per cycle [kJ] of the ideal cycle with exponent m (negative becomes 0).
    static double workKJ(double v1, double vc, double p1Bar, double p2Bar, double m);
};

}  // namespace hlm::analysis
