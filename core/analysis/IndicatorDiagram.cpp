#include "core/analysis/IndicatorDiagram.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>

namespace hlm::analysis {

double IndicatorDiagram::workKJ(double v1, double vc, double p1Bar, double p2Bar, double m) {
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
                                                double exponent, double isentropicExponent) {
    End end;
    end.sweptM3 = sweptM3;
    const double m = std::max(exponent, 1.001);
    const double v1 = sweptM3 + clearanceM3;
    const double vc = clearanceM3;
    const double v2 = v1 * std::pow(p1Bar / p2Bar, 1.0 / m);
    const double v4 = vc * std::pow(p2Bar / p1Bar, 1.0 / m);

    end.points.reserve(2 * kBranchPoints + 4);
    for (int i = 0; i < kBranchPoints; ++i) {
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
    end.wIsentropicKJ = workKJ(v1, vc, p1Bar, p2Bar, std::max(isentropicExponent, 1.001));
    end.wIsothermalKJ = p1Bar < p2Bar ? std::log(p2Bar / p1Bar) * p1Bar * util::kPaPerBar * std::max(v1 - v4, 0.0) / 1000.0 : 0.0;
    return end;
}

}  // namespace hlm::analysis
