#include "core/analysis/RodLoadAnalysis.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace hlm::analysis {

namespace {

using std::numbers::pi;

struct Chamber {
    double sweptM3 = 0.0;
    double clearanceM3 = 0.0;
    double suctionPa = 0.0;
    double dischargePa = 0.0;
    double exponent = 1.0;

    //! Ideal indicator pressure at chamber angle phi (0 = this chamber's TDC) [Pa].
    double pressure(double phi, double lambdaV) const {
        const double volume = std::max(clearanceM3 + sweptM3 / 2.0 * (1.0 - std::cos(phi)) +
                                           lambdaV * sweptM3 / 8.0 * (1.0 - std::cos(2.0 * phi)),
                                       clearanceM3 * 1e-9);
        if (phi < pi) return std::max(dischargePa * std::pow(clearanceM3 / volume, exponent), 0.5 * suctionPa);
        if (phi < 1.1 * pi) return suctionPa;
        return std::min(suctionPa * std::pow((sweptM3 + clearanceM3) / volume, exponent), dischargePa);
    }
};

struct Geometry {
    double strokeM = 0.0;
    double crankRadiusM = 0.0;
    double lambdaV = 0.0;  // crank radius over rod length, volume law
    double lambdaI = 0.0;  // the same with the inertia law's floors
    double areaHeM2 = 0.0;
    double areaCeM2 = 0.0;
    double omega = 0.0;
};

Geometry geometryOf(const model::CompressorParams& p) {
    Geometry g;
    g.strokeM = p.stroke;
    g.crankRadiusM = p.stroke / 2.0;
    const double rodLengthM = p.connectingRodLengthMm > 1.0 ? p.connectingRodLengthMm / 1000.0 : 3.5 * p.stroke;
    g.lambdaV = g.crankRadiusM / std::max(rodLengthM, 1e-9);
    g.lambdaI = std::max(g.crankRadiusM, 1e-6) / std::max(rodLengthM, 1e-6);
    g.areaHeM2 = pi / 4.0 * p.boreDiameter * p.boreDiameter;
    g.areaCeM2 = g.areaHeM2 - pi / 4.0 * p.ceRodDiameter * p.ceRodDiameter;
    g.omega = p.rpm * 2.0 * pi / 60.0;
    return g;
}

RodLoadResult curve(const Geometry& g, const Chamber& he, const Chamber& ce, double massKg) {
    RodLoadResult r;
    r.points.reserve(361);
    for (int theta = 0; theta <= 360; ++theta) {
        const double rad = theta * pi / 180.0;
        const double pHe = he.pressure(std::fmod(rad, 2.0 * pi), g.lambdaV);
        const double pCe = ce.pressure(std::fmod(rad + pi, 2.0 * pi), g.lambdaV);
        const double fGas = g.areaHeM2 * pHe - g.areaCeM2 * pCe;
        const double fInertia = -massKg * std::max(g.crankRadiusM, 1e-6) * g.omega * g.omega *
                                (std::cos(rad) + g.lambdaI * std::cos(2.0 * rad));
        const double fTotal = fGas + fInertia;
        if (theta > 0) {
            const double previous = r.points.back().fTotal;
            // A previous value of exactly 0 is skipped: touching zero is no reversal.
            if (previous != 0.0 && (previous > 0.0) != (fTotal > 0.0)) {
                if (!r.hasReversal) r.reversalAngle = static_cast<double>(theta);
                r.hasReversal = true;
            }
        }
        r.points.push_back({util::Uuid::random(), static_cast<double>(theta), fGas, fInertia, fTotal});
    }
    const auto [minIt, maxIt] = std::minmax_element(
        r.points.begin(), r.points.end(), [](const auto& a, const auto& b) { return a.fTotal < b.fTotal; });
    r.maxTension = maxIt->fTotal;
    r.maxCompression = minIt->fTotal;
    r.combinedLoad = r.maxTension - r.maxCompression;
    r.reversalMarginPercent = r.combinedLoad > 0.0 ? std::abs(r.maxCompression) / r.combinedLoad * 100.0 : 0.0;
    r.api618Pass = api618ReversalPasses(r);
    return r;
}

}  // namespace

ReversedLoad reversedLoad(const RodLoadResult& curve) {
    if (curve.points.empty() || !curve.hasReversal) return {};
    std::int64_t tension = 0;
    std::int64_t compression = 0;
    for (const RodLoadPoint& p : curve.points) {
        if (p.fTotal > 0.0) ++tension;
        if (p.fTotal < 0.0) ++compression;
    }
    const bool reversalIsCompression = compression <= tension;
    ReversedLoad out;
    for (const RodLoadPoint& p : curve.points)
        if (reversalIsCompression ? p.fTotal < 0.0 : p.fTotal > 0.0) out.peakN = std::max(out.peakN, std::abs(p.fTotal));
    out.durationDeg = static_cast<double>(reversalIsCompression ? compression : tension);
    out.severityPct = curve.combinedLoad > 0.0 ? out.peakN / curve.combinedLoad * 100.0 : 0.0;
    return out;
}

bool api618ReversalPasses(const RodLoadResult& curve) {
    return curve.hasReversal && reversedLoad(curve).severityPct >= kApi618MinReversalPct;
}

RodLoadResult RodLoadAnalysis::analyze(const model::CompressorParams& params, const physics::EOSResult& eos,
                                       double recipMassKg) {
    const Geometry g = geometryOf(params);
    const double swept = std::max(g.areaHeM2 * g.strokeM, 1e-9);
    const double clearanceFraction =
        std::max(params.heSuctionValves + params.heDischargeValves > 0 ? params.heClearance : params.ceClearance,
                 0.001);
    const Chamber chamber{swept, clearanceFraction * swept, params.pSucGauge * util::kPaPerBar, params.pDisGauge * util::kPaPerBar,
                          eos.kReal};
    return curve(g, chamber, chamber, recipMassKg);
}

RodLoadResult RodLoadAnalysis::jointRodLoad(const model::CompressorParams& paramsHE,
                                            const model::CompressorParams& paramsCE,
                                            const physics::EOSResult& eosHE, const physics::EOSResult& eosCE) {
    const Geometry g = geometryOf(paramsHE);
    const double sweptHe = std::max(g.areaHeM2 * g.strokeM, 1e-9);
    const double sweptCe = std::max(g.strokeM * g.areaCeM2, 1e-9);
    const Chamber he{sweptHe, sweptHe * std::max(paramsHE.heClearance, 0.001), paramsHE.pSucGauge * util::kPaPerBar,
                     paramsHE.pDisGauge * util::kPaPerBar, eosHE.kReal};
    const Chamber ce{sweptCe, sweptCe * std::max(paramsCE.ceClearance, 0.001), paramsCE.pSucGauge * util::kPaPerBar,
                     paramsCE.pDisGauge * util::kPaPerBar, eosCE.kReal};
    return curve(g, he, ce, paramsHE.recipMassKg);
}

}  // namespace hlm::analysis
