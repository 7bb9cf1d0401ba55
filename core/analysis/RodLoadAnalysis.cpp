#include "core/analysis/RodLoadAnalysis.h"
#include "core/physics/CylinderPressure.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace hlm::analysis {

namespace {

using std::numbers::pi;

// One chamber of the cylinder, on its side of the piston: the head end's volume law gains the
// rod's swing, the crank end's loses it (physics::sweptShareAtAngle, the law the valve timing reads).
struct Chamber {
    physics::CrankGeometry crank;
    double sweptM3 = 0.0;
    double clearanceM3 = 0.0;
    double suctionPa = 0.0;
    double dischargePa = 0.0;
    double exponent = 1.0;
    //! A chamber with no valves compresses nothing: it is vented to the suction line and holds its pressure.
    bool vented = false;

    //! Ideal indicator pressure at chamber angle phi (0 = this chamber's TDC) [Pa].
    double pressure(double phi) const {
        if (vented) return suctionPa;
        // The volume law's angle runs from the chamber's largest volume, half a turn from its TDC.
        const double volume =
            std::max(clearanceM3 + sweptM3 * physics::sweptShareAtAngle(crank, phi + pi), clearanceM3 * 1e-9);
        if (phi < pi) return std::max(dischargePa * std::pow(clearanceM3 / volume, exponent), 0.5 * suctionPa);
        if (phi < 1.1 * pi) return suctionPa;
        return std::min(suctionPa * std::pow((sweptM3 + clearanceM3) / volume, exponent), dischargePa);
    }
};

struct Geometry {
    double strokeM = 0.0;
    double crankRadiusM = 0.0;
    double lambdaI = 0.0;  // crank radius over rod length with the inertia law's floors
    double areaHeM2 = 0.0;
    double areaCeM2 = 0.0;
    double omega = 0.0;
    physics::CrankGeometry headEnd;
    physics::CrankGeometry crankEnd;
};

Geometry geometryOf(const model::CompressorParams& p) {
    Geometry g;
    g.strokeM = p.stroke;
    g.crankRadiusM = p.stroke / 2.0;
    const double rodLengthM = p.connectingRodLengthMm > 1.0 ? p.connectingRodLengthMm / 1000.0 : 3.5 * p.stroke;
    g.lambdaI = std::max(g.crankRadiusM, 1e-6) / std::max(rodLengthM, 1e-6);
    g.areaHeM2 = pi / 4.0 * p.boreDiameter * p.boreDiameter;
    g.areaCeM2 = g.areaHeM2 - pi / 4.0 * p.ceRodDiameter * p.ceRodDiameter;
    g.omega = p.rpm * 2.0 * pi / 60.0;
    g.headEnd = physics::crankGeometry(p);
    g.headEnd.side = physics::PistonSide::HeadEnd;
    g.crankEnd = g.headEnd;
    g.crankEnd.side = physics::PistonSide::CrankEnd;
    return g;
}

//! The head-end chamber (crank angle 0 = its TDC) and the crank-end chamber of one cylinder, each with
//! its own swept volume (the crank end's less the rod's area) and clearance fraction.
struct Chambers {
    Chamber headEnd;
    Chamber crankEnd;
};

Chambers chambersOf(const Geometry& g, const model::CompressorParams& he, const model::CompressorParams& ce,
                    double exponentHe, double exponentCe) {
    const double sweptHe = std::max(g.areaHeM2 * g.strokeM, 1e-9);
    const double sweptCe = std::max(g.areaCeM2 * g.strokeM, 1e-9);
    return {
        .headEnd = {g.headEnd, sweptHe, sweptHe * std::max(he.heClearance, 0.001), he.pSucGauge * util::kPaPerBar,
                    he.pDisGauge * util::kPaPerBar, exponentHe},
        .crankEnd = {g.crankEnd, sweptCe, sweptCe * std::max(ce.ceClearance, 0.001), ce.pSucGauge * util::kPaPerBar,
                     ce.pDisGauge * util::kPaPerBar, exponentCe},
    };
}

RodLoadResult curve(const Geometry& g, const Chambers& chambers, double massKg) {
    RodLoadResult r;
    r.points.reserve(361);
    for (int theta = 0; theta <= 360; ++theta) {
        const double rad = theta * pi / 180.0;
        const double pHe = chambers.headEnd.pressure(std::fmod(rad, 2.0 * pi));
        const double pCe = chambers.crankEnd.pressure(std::fmod(rad + pi, 2.0 * pi));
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

bool ventedChamber(const model::CompressorParams& params, bool headEnd) {
    return headEnd ? params.heSuctionValves <= 0 && params.heDischargeValves <= 0
                   : params.ceSuctionValves <= 0 && params.ceDischargeValves <= 0;
}

RodLoadResult RodLoadAnalysis::analyze(const model::CompressorParams& params, const physics::EOSResult& eos,
                                       double recipMassKg) {
    const Geometry g = geometryOf(params);
    Chambers chambers = chambersOf(g, params, params, eos.kReal, eos.kReal);
    chambers.headEnd.vented = ventedChamber(params, true);
    chambers.crankEnd.vented = ventedChamber(params, false);
    return curve(g, chambers, recipMassKg);
}

RodLoadResult RodLoadAnalysis::jointRodLoad(const model::CompressorParams& paramsHE,
                                            const model::CompressorParams& paramsCE,
                                            const physics::EOSResult& eosHE, const physics::EOSResult& eosCE) {
    const Geometry g = geometryOf(paramsHE);
    return curve(g, chambersOf(g, paramsHE, paramsCE, eosHE.kReal, eosCE.kReal), paramsHE.recipMassKg);
}

}  // namespace hlm::analysis
