#include "core/analysis/criteria/ValveTimingAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/analysis/criteria/LiftHistory.h"
#include "core/physics/CylinderPressure.h"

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
    t.staysOffSeat = angles.staysOffSeat;
    if (t.openAngleDeg >= 0.0) {
        // The closing less the opening: the element is off its seat from one to the other.
        if (t.closeAngleDeg >= 0.0) t.openDurDeg = mod360(t.closeAngleDeg - t.openAngleDeg);
        t.openLagDeg = wrapDeg(t.openAngleDeg - idealOpenDeg);
    }
    // A valve its drive found still lifted has no opening, but closes where it lands.
    if (t.closeAngleDeg >= 0.0) t.closeLagDeg = wrapDeg(t.closeAngleDeg - idealCloseDeg);
    return t;
}

//! The first of the angles `fromDeg` + 0.1·i (i = 0 … `last`, the 0.1° grid the angles are read on) at
//! which `reached` holds, where, once it holds, it holds at every later one (a volume that only grows
//! or only shrinks over the stretch); none where it holds at none. Found by halving, in a dozen steps
//! where a scan of the grid takes up to 1790 (the optimizer works the ideal angles for every design).
template <typename Reached>
std::optional<double> firstGridAngle(double fromDeg, int last, Reached reached) {
    const auto angle = [fromDeg](int i) { return fromDeg + 0.1 * i; };
    if (!reached(angle(last))) return std::nullopt;
    int before = -1;  // reached(angle(first)) holds, reached(angle(before)) does not (or before the grid)
    int first = last;
    while (first - before > 1) {
        const int mid = before + (first - before) / 2;
        (reached(angle(mid)) ? first : before) = mid;
    }
    return angle(first);
}

//! The head-end crank angles at which the cycle's pressures open the valves [deg].
struct IdealOpening {
    double suctionDeg = 0.0;
    double dischargeDeg = 0.0;
};

//! The ideal openings of the chamber of `crank` with clearance ε (a share of its own swept volume)
//! and exponent n between ps and pd [bar abs], in crank angles from 180° at that chamber's dead
//! centre of least volume: its own volume law, the one its valve-motion runs see.
IdealOpening idealOpening(double clearance, const physics::CrankGeometry& crank, double n, double ps, double pd) {
    // Cylinder volume over clearance volume.
    const double r = (clearance + 1.0) / clearance;
    const auto volumeRatio = [&](double deg) {
        return 1.0 + (r - 1.0) * physics::sweptShareAtAngle(crank, deg * std::numbers::pi / 180.0);
    };
    IdealOpening ideal{.suctionDeg = ValveTimingAnalysis::kFallbackSuctionOpenDeg,
                       .dischargeDeg = ValveTimingAnalysis::kFallbackDischargeOpenDeg};
    // End of re-expansion: the trapped gas has expanded by the pressure ratio. The volume grows from the
    // dead centre of least volume at 180° to that of most at 360°.
    const double expansionTarget = std::pow(pd / ps, 1.0 / n);
    if (const std::optional<double> deg =
            firstGridAngle(181.0, 1790, [&](double a) { return volumeRatio(a) >= expansionTarget; }))
        ideal.suctionDeg = std::max(*deg - 0.05, 181.0);
    // End of compression: the full cylinder has been compressed by the pressure ratio; the volume shrinks
    // from 0° to 180°.
    const double compressionTarget = r * std::pow(ps / pd, 1.0 / n);
    if (const std::optional<double> deg =
            firstGridAngle(1.0, 1789, [&](double a) { return volumeRatio(a) <= compressionTarget; }))
        ideal.dischargeDeg = std::max(*deg - 0.05, 1.0);
    return ideal;
}

}  // namespace

double ValveEndTiming::idealOpenShare() const {
    if (!(idealOpenDeg >= 0.0 && idealCloseDeg >= 0.0)) return 0.0;
    return mod360(idealCloseDeg - idealOpenDeg) / 360.0;
}

std::optional<double> dischargeLiftedPastSuctionOpeningDeg(const ValveEndTiming& suction, const ValveEndTiming& discharge) {
    if (!suction.hasOpened() || !discharge.hasOpened() || !(discharge.openDurDeg > 0.0)) return std::nullopt;
    const double suctionOpensAfter = mod360(suction.openAngleDeg - discharge.openAngleDeg);
    if (!(suctionOpensAfter < discharge.openDurDeg)) return std::nullopt;
    return discharge.openDurDeg - suctionOpensAfter;
}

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

    const double n = std::max(params.effectivePolytropicN(), 1.01);
    // Each cylinder end re-expands from and compresses into its own clearance volume, moved by its own
    // side of the piston, as its valve-motion runs see it; the crank end's dead centre of least volume is
    // the head end's of most, so its angles are its own less 180°. Without head-end valves the head-end
    // runs are the crank end's chamber, solved at the head end's phase: its clearance and volume law hold.
    const physics::CrankGeometry headRuns = physics::crankGeometry(params);
    physics::CrankGeometry crankRuns = headRuns;
    crankRuns.side = physics::PistonSide::CrankEnd;
    const bool headRunsAtCrankEnd = headRuns.side == physics::PistonSide::CrankEnd;
    const double headRunClearance = headRunsAtCrankEnd ? params.ceClearance : params.heClearance;
    const IdealOpening head = idealOpening(std::max(headRunClearance, 0.005), headRuns, n, ps, pd);
    const IdealOpening crank = idealOpening(std::max(params.ceClearance, 0.005), crankRuns, n, ps, pd);

    ValveTimingResult out;
    out.heSuc = endTiming(heSuc, head.suctionDeg, 360.0);
    out.heDis = endTiming(heDis, head.dischargeDeg, 180.0);
    out.ceSuc = ceSuc ? endTiming(*ceSuc, mod360(crank.suctionDeg - 180.0), 180.0) : kUnknownEnd;
    out.ceDis = ceDis ? endTiming(*ceDis, mod360(crank.dischargeDeg - 180.0), 360.0) : kUnknownEnd;
    return out;
}

}  // namespace hlm::analysis
