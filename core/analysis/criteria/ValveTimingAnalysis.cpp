#include "core/analysis/criteria/ValveTimingAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/analysis/criteria/LiftHistory.h"

namespace hlm::analysis {

namespace {

constexpr ValveEndTiming kUnknownEnd{.openAngleDeg = -1.0,
                                     .closeAngleDeg = -1.0,
                                     .idealOpenDeg = -1.0,
                                     .idealCloseDeg = -1.0};

// Into −180 … 180; the inputs are differences of angles within 0 … 360.
double wrapDeg(double deg) {
    if (!std::isfinite(deg)) return deg;
    if (deg > 180.0) return deg - 360.0 * std::ceil((deg - 180.0) / 360.0);
    if (deg < -180.0) return deg + 360.0 * std::ceil((-180.0 - deg) / 360.0);
    return deg;
}

double mod360(double deg) {
    const double m = std::fmod(deg, 360.0);
    return m < 0.0 ? m + 360.0 : m;
}

ValveEndTiming endTiming(const physics::ODEResult& record, double idealOpenDeg, double idealCloseDeg) {
    ValveEndTiming t{.idealOpenDeg = idealOpenDeg, .idealCloseDeg = idealCloseDeg};
    const OpenCloseAngles angles = openCloseAngles(record);
    t.openAngleDeg = angles.openDeg;
    t.closeAngleDeg = angles.closeDeg;
    if (t.openAngleDeg >= 0.0) {
        if (t.closeAngleDeg >= 0.0) {
            t.openDurDeg = t.closeAngleDeg - t.openAngleDeg;
            if (t.openDurDeg < 0.0) t.openDurDeg += 360.0;
        }
        t.openLagDeg = wrapDeg(t.openAngleDeg - idealOpenDeg);
        t.closeLagDeg = wrapDeg(t.closeAngleDeg - idealCloseDeg);
    }
    return t;
}

//! The head-end crank angles at which the cycle's pressures open the valves [deg].
struct IdealOpening {
    double suctionDeg = 0.0;
    double dischargeDeg = 0.0;
};

//! Which side of the piston a cylinder end lies on: the connecting rod's angularity lengthens the head
//! end's stroke near its dead centre of least volume and shortens the crank end's.
enum class PistonSide : std::uint8_t { HeadEnd, CrankEnd };

//! The ideal openings of a cylinder end of clearance ε (a share of its own swept volume), crank-to-rod
//! ratio λ and exponent n between ps and pd [bar abs], in crank angles from 180° at that end's dead
//! centre of least volume.
IdealOpening idealOpening(double clearance, PistonSide side, double lambda, double n, double ps, double pd) {
    // Cylinder volume over clearance volume. The piston's travel from the end's dead centre of least
    // volume is (1 − cos φ)/2 ± λ/8·(1 − cos 2φ) of the stroke, φ = θ − 180°: + on the head end, − on
    // the rod side, where the rod's swing takes travel away.
    const double r = (clearance + 1.0) / clearance;
    const double rodTerm = side == PistonSide::HeadEnd ? lambda : -lambda;
    const auto volumeRatio = [&](double deg) {
        const double th = deg * std::numbers::pi / 180.0;
        return 1.0 + (r - 1.0) / 2.0 * (1.0 + std::cos(th)) + (r - 1.0) / 8.0 * rodTerm * (1.0 - std::cos(2.0 * th));
    };
    IdealOpening ideal{.suctionDeg = ValveTimingAnalysis::kFallbackSuctionOpenDeg,
                       .dischargeDeg = ValveTimingAnalysis::kFallbackDischargeOpenDeg};
    // End of re-expansion: the trapped gas has expanded by the pressure ratio.
    const double expansionTarget = std::pow(pd / ps, 1.0 / n);
    for (int i = 0; i <= 1790; ++i) {
        const double deg = 181.0 + 0.1 * i;
        if (volumeRatio(deg) >= expansionTarget) {
            ideal.suctionDeg = std::max(deg - 0.05, 181.0);
            break;
        }
    }
    // End of compression: the full cylinder has been compressed by the pressure ratio.
    const double compressionTarget = r * std::pow(ps / pd, 1.0 / n);
    for (int i = 0; i <= 1789; ++i) {
        const double deg = 1.0 + 0.1 * i;
        if (volumeRatio(deg) <= compressionTarget) {
            ideal.dischargeDeg = std::max(deg - 0.05, 1.0);
            break;
        }
    }
    return ideal;
}

}  // namespace

TimingGrade timingLagGrade(double lagDeg) {
    const double a = std::abs(lagDeg);
    if (a < kTimingLagGoodBelowDeg) return TimingGrade::Good;
    if (a < kTimingLagPoorFromDeg) return TimingGrade::Fair;
    return TimingGrade::Poor;
}

TimingGrade worseGrade(TimingGrade a, TimingGrade b) { return std::max(a, b); }

ValveTimingResult ValveTimingAnalysis::analyze(const model::CompressorParams& params, const physics::ODEResult& heSuc,
                                               const physics::ODEResult& heDis,
                                               const std::optional<physics::ODEResult>& ceSuc,
                                               const std::optional<physics::ODEResult>& ceDis) {
    const double ps = params.pSucGauge;
    const double pd = params.pDisGauge;
    if (!(ps > 0.01 && pd > ps)) return {kUnknownEnd, kUnknownEnd, kUnknownEnd, kUnknownEnd};

    const double lambda = params.crankRodRatio();
    const double n = std::max(params.effectivePolytropicN(), 1.01);
    // Each cylinder end re-expands from and compresses into its own clearance volume, moved by its own
    // side of the piston; the crank end's dead centre of least volume is the head end's of most, so its
    // angles are its own less 180°. Without head-end valves the head-end runs are the crank end's, solved
    // at the head end's phase: its clearance holds.
    const bool crankEndOnly = params.heSuctionValves <= 0 && params.heDischargeValves <= 0 &&
                              (params.ceSuctionValves > 0 || params.ceDischargeValves > 0);
    const double headRunClearance = crankEndOnly ? params.ceClearance : params.heClearance;
    const IdealOpening head = idealOpening(std::max(headRunClearance, 0.005), PistonSide::HeadEnd, lambda, n, ps, pd);
    const IdealOpening crank =
        idealOpening(std::max(params.ceClearance, 0.005), PistonSide::CrankEnd, lambda, n, ps, pd);

    ValveTimingResult out;
    out.heSuc = endTiming(heSuc, head.suctionDeg, 360.0);
    out.heDis = endTiming(heDis, head.dischargeDeg, 180.0);
    out.ceSuc = ceSuc ? endTiming(*ceSuc, mod360(crank.suctionDeg - 180.0), 180.0) : kUnknownEnd;
    out.ceDis = ceDis ? endTiming(*ceDis, mod360(crank.dischargeDeg - 180.0), 360.0) : kUnknownEnd;
    return out;
}

}  // namespace hlm::analysis
