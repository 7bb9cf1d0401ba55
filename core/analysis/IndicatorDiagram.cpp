/*
 * Traces closed pressure-volume loops for one cylinder end and works out the energy they cost per
 * cycle. Each loop has four corners: V1 at bottom dead centre, V2 where discharge starts, the
 * clearance volume, and V4 where suction starts; V2 and V4 follow from p·V^m being constant.
 * analyze closes the loop between the cylinder pressures, takes its area from workKJ and sets it
 * against ideal works between the line pressures. headEndReference and crankEndReference turn a
 * stage's geometry into a swept volume and pass it to isentropicReference, which draws the
 * comparison loop. No state is kept between calls.
 */
#include "core/analysis/IndicatorDiagram.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hlm::analysis {

// Adds ∫p·dV over the four strokes in cycle order, which is the work done by the gas, and negates
// it to get the work put in. Pa·m³ is J, hence the division by 1000. An exponent of exactly 1
// would divide by zero, so m must arrive floored, as analyze does it.
double IndicatorDiagram::workKJ(double v1, double vc, double p1Bar, double p2Bar, double m) {
    // With V1 = 1.1, clearance 0.1, pressure ratio 4 and m = 1.3, V2 is 1.1 × 0.344 = 0.379 and V4
    // is 0.1 × 2.905 = 0.29, so fresh gas fills 0.81.
    const double v2 = v1 * std::pow(p1Bar / p2Bar, 1.0 / m);  // end of compression
    const double v4 = vc * std::pow(p2Bar / p1Bar, 1.0 / m);  // end of re-expansion
    const double P1 = p1Bar * util::kPaPerBar;
    const double P2 = p2Bar * util::kPaPerBar;
    const double w = -((P2 * v2 - P1 * v1) / (1.0 - m) + P2 * (vc - v2) + (P1 * v4 - P2 * vc) / (1.0 - m) +
                       P1 * (v1 - v4)) /
                     1000.0;
    return std::max(w, 0.0);
}

IndicatorDiagram::End IndicatorDiagram::analyze(double sweptM3, double clearanceM3, double p1Bar, double p2Bar,
                                                double exponent, double isentropicExponent, double lineSucBar,
                                                double lineDisBar) {
    // The corner volumes here must use the same formulas and the same floored m as workKJ, or the
    // drawn loop and wIndicatedKJ would describe different cycles.
    End end;
    end.sweptM3 = sweptM3;
    const double m = std::max(exponent, 1.001);
    const double v1 = sweptM3 + clearanceM3;
    const double vc = clearanceM3;
    const double v2 = v1 * std::pow(p1Bar / p2Bar, 1.0 / m);
    const double v4 = vc * std::pow(p2Bar / p1Bar, 1.0 / m);

    // Two branches of 26 points plus four corner points give 56. The horizontal strokes need only
    // their end points, so the corners V2 and V4 occur twice: as the last point of a branch and
    // again at the exact pressure.
    end.points.reserve(2 * kBranchPoints + 4);
    for (int i = 0; i < kBranchPoints; ++i) {
        // Equal volume steps, 25 of them, so that the last i lands on V2. The floor on v below
        // keeps the division finite at a volume of zero.
        const double v = v1 + (v2 - v1) * i / (kBranchPoints - 1.0);
        end.points.push_back({v * 1000.0, p1Bar * std::pow(v1 / std::max(v, 1e-9), m)});
    }
    end.points.push_back({v2 * 1000.0, p2Bar});
    end.points.push_back({vc * 1000.0, p2Bar});
    for (int i = 0; i < kBranchPoints; ++i) {
        const double v = vc + (v4 - vc) * i / (kBranchPoints - 1.0);
        end.points.push_back({v * 1000.0, p2Bar * std::pow(vc / std::max(v, 1e-9), m)});
    }
    end.points.push_back({v4 * 1000.0, p1Bar});
    end.points.push_back({v1 * 1000.0, p1Bar});

    end.wIndicatedKJ = workKJ(v1, vc, p1Bar, p2Bar, m);
    // The isentropic work of the gas the cycle draws in (p1·(V1 − V4), the same
    // mass at any suction state of one temperature) between the line pressures.
    const double k = std::max(isentropicExponent, 1.001);
    // For k = 1.4 and a line pressure ratio of 4 the factor on p1·(V1 − V4) is 3.5 × (4^0.286 − 1)
    // = 1.70, against ln 4 = 1.39 for the isothermal work. When re-expansion fills the whole
    // cylinder, V4 reaches V1, no gas is drawn in and both works are 0.
    end.wIsentropicKJ = lineSucBar > 0.0 && lineDisBar > lineSucBar
                            ? k / (k - 1.0) * p1Bar * util::kPaPerBar * std::max(v1 - v4, 0.0) *
                                  (std::pow(lineDisBar / lineSucBar, (k - 1.0) / k) - 1.0) / 1000.0
                            : 0.0;
    // The isothermal reference of that same gas between the same line pressures: taken across
    // the cylinder's pressures it would hold the valve losses and could exceed the isentropic work.
    end.wIsothermalKJ = lineSucBar > 0.0 && lineDisBar > lineSucBar ? std::log(lineDisBar / lineSucBar) * p1Bar *
                                                                          util::kPaPerBar * std::max(v1 - v4, 0.0) / 1000.0
                                                                    : 0.0;
    return end;
}

namespace {

//! Bore and stroke a cylinder needs for a reference cycle [m].
constexpr double kSmallestCylinderDimensionM = 0.01;
//! Smallest volume the reference divides by [m³].
constexpr double kSmallestReferenceVolumeM3 = 1e-9;
constexpr double kLitresPerM3 = 1000.0;

}  // namespace

std::vector<PVPoint> IndicatorDiagram::isentropicReference(double sweptM3, double clearanceFraction, double pSucBar,
                                                           double pDisBar, double exponent) {
    // The comparison is false for a NaN, which therefore takes the floor; std::max with the
    // exponent as first argument would pass the NaN on.
    const double k = exponent > kSmallestReferenceExponent ? exponent : kSmallestReferenceExponent;
    const double c = clearanceFraction;
    // Written as negated comparisons so that a NaN in an input also ends in the empty result.
    if (!(sweptM3 > 0.0) || !(c > 0.0 && c < 1.0) || !(pSucBar > 0.0) || !(pSucBar < pDisBar)) return {};

    const double vc = c * sweptM3;
    const double v1 = sweptM3 + vc;
    const double v2 = v1 * std::pow(pSucBar / pDisBar, 1.0 / k);
    const double v4 = vc * std::pow(pDisBar / pSucBar, 1.0 / k);

    std::vector<PVPoint> points;
    points.reserve(2 * (kReferenceBranchSteps + 1) + 4);
    auto add = [&](double vM3, double pBar) { points.push_back({vM3 * kLitresPerM3, pBar}); };
    for (int i = 0; i <= kReferenceBranchSteps; ++i) {
        // The product with i is already a double, so dividing by the integer step count loses
        // nothing.
        const double v = v1 + (v2 - v1) * i / kReferenceBranchSteps;
        add(v, pSucBar * std::pow(v1 / std::max(v, kSmallestReferenceVolumeM3), k));
    }
    add(v2, pDisBar);
    add(vc, pDisBar);
    for (int i = 0; i <= kReferenceBranchSteps; ++i) {
        const double v = vc + (v4 - vc) * i / kReferenceBranchSteps;
        add(v, pDisBar * std::pow(vc / std::max(v, kSmallestReferenceVolumeM3), k));
    }
    add(v4, pSucBar);
    add(v1, pSucBar);
    return points;
}

std::vector<PVPoint> IndicatorDiagram::headEndReference(const model::CompressorParams& p, double exponent) {
    const double d = p.boreDiameter;
    const double s = p.stroke;
    if (!(d > kSmallestCylinderDimensionM) || !(s > kSmallestCylinderDimensionM)) return {};
    // A bore of 0.2 m and a stroke of 0.1 m sweep 0.00314 m³, or 3.14 litres. No valve drop is
    // applied to the pressures at this end.
    const double swept = s * (d * (d * std::numbers::pi / 4.0));
    return isentropicReference(swept, p.heClearance, p.pSucGauge, p.pDisGauge, exponent);
}

std::vector<PVPoint> IndicatorDiagram::crankEndReference(const model::CompressorParams& p,
                                                         const physics::FlowResult& flow, double exponent) {
    const double d = p.boreDiameter;
    const double rod = p.ceRodDiameter;
    const double s = p.stroke;
    if (!(d > kSmallestCylinderDimensionM) || !(rod >= 0.0 && rod < d) || !(s > kSmallestCylinderDimensionM))
        return {};
    // The drops widen the cycle: lines at 10 and 20 bar with drops of 0.3 and 0.5 bar give 9.7 and
    // 20.5 bar. A suction drop as large as the line pressure leaves nothing above 0, which
    // isentropicReference answers with an empty loop.
    const double pSuc = p.pSucGauge - flow.dPSucCE;
    const double pDis = p.pDisGauge + flow.dPDisCE;
    const double swept = s * ((d * d - rod * rod) * std::numbers::pi / 4.0);
    return isentropicReference(swept, p.ceClearance, pSuc, pDis, exponent);
}

}  // namespace hlm::analysis
