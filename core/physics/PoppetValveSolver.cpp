/*
 * Computes the motion of one poppet by handing its own force model to the ring/plate solver's step
 * loop. solve checks the inputs, derives the run's constants once, and passes derivative, gasForce
 * and a motion rate to RK4ODESolver::integrate as callbacks. The loop returns the traces, bounces
 * and risk indices; solve then adds the preload figures and the log text. A run that is refused or
 * abandoned returns early with its reason instead.
 */
#include "core/physics/PoppetValveSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDefaultSeatDiameterM = 0.06;  // used when valveID is not given
constexpr double kMassFloorKg = 1e-9;

// NaN and infinity fail here along with zero and negatives; the spring rate and mass it checks
// later go under a square root.
bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

const char* endTag(bool isDischarge) { return isDischarge ? "DIS" : "SUC"; }

// Closing-damping gain near the seat: a guided stem and a double seat squeeze more gas film.
double closingGain(model::ValveSubtype subtype) {
    switch (subtype) {
        case model::ValveSubtype::Conical: return 11.0;
        case model::ValveSubtype::Spherical: return 4.0;
        case model::ValveSubtype::GuidedStem: return 14.0;
        case model::ValveSubtype::DoubleBeat: return 21.0;
        default: return 11.0;  // the mushroom-disc subtypes
    }
}

const char* subtypeWord(model::ValveSubtype subtype) {
    switch (subtype) {
        case model::ValveSubtype::Conical: return "Conical";
        case model::ValveSubtype::Spherical: return "Spherical";
        case model::ValveSubtype::GuidedStem: return "GuidedStem";
        case model::ValveSubtype::DoubleBeat: return "DoubleBeat";
        default: return "Poppet";
    }
}

ODEResult refusedRun(const model::CompressorParams& params, bool isDischarge, const std::string& reason) {
    ODEResult r = RK4ODESolver::notComputed(reason);
    r.logMessage = util::sprintf("PoppetValveSolver %s %s no run: %s", subtypeWord(params.valveSubtype),
                                 endTag(isDischarge), reason);
    return r;
}

}  // namespace

PoppetSeat PoppetValveSolver::seat(const model::CompressorParams& params) {
    // An entry of 1 mm or less, or NaN, fails the comparison and takes the 60 mm default.
    const double ds = params.valveID > 0.001 ? params.valveID : kDefaultSeatDiameterM;
    if (params.valveSubtype == model::ValveSubtype::DoubleBeat) {
        // Two seating edges: the gas acts on the annulus between them.
        const double dOuter = params.valveOD > 1.05 * ds ? params.valveOD : 1.6 * ds;
        // The outer edge exceeds Ds in either case, so the annulus area stays positive. With Ds =
        // 0.06 m and no usable valveOD, the outer edge is 0.096 m and the area about 44.1 cm²,
        // against 28.3 cm² for the plain disc.
        return {.diameterM = ds, .outerDiameterM = dOuter, .areaM2 = kPi / 4.0 * (dOuter * dOuter - ds * ds)};
    }
    return {.diameterM = ds, .outerDiameterM = 0.0, .areaM2 = kPi / 4.0 * ds * ds};
}

PoppetRunConstants PoppetValveSolver::constants(const model::CompressorParams& params, const FlowResult& flow,
                                                bool isDischarge, double liftM, double pulsationFactor,
                                                double crankOffset) {
    PoppetRunConstants c{
        RK4ODESolver::frameConstants(params, flow, isDischarge, liftM, params.springK, pulsationFactor, crankOffset)};
    // frameConstants leaves this gain at its default of 4, so it must be set here for the subtype
    // to have an effect.
    c.closingDampingGain = closingGain(params.valveSubtype);

    const PoppetSeat poppetSeat = seat(params);
    c.seatDiameterM = poppetSeat.diameterM;
    c.seatAreaM2 = poppetSeat.areaM2;
    return c;
}

// The preload is not deducted here, unlike in the ring/plate force; derivative subtracts it once,
// and solve's preload figures rely on that.
double PoppetValveSolver::gasForce(const PoppetRunConstants& c, double p) {
    const CylinderData& cyl = c.cylinder;
    if (!valveDrivenOpen(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar)) return 0.0;
    return c.seatAreaM2 * c.pulsationFactor *
           drivingPressureDifferencePa(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar, c.stageDeltaPa, c.lineDropPa);
}

RK4Derivative PoppetValveSolver::derivative(const PoppetRunConstants& c, double pBar, double xM, double vMs) {
    const double force = gasForce(c, pBar);
    // A trial state below the seat is treated as lift 0, so the spring term never turns into an
    // opening force.
    const double xPos = std::max(xM, 0.0);
    const double lift = c.liftM > 1e-9 ? c.liftM : 1e-9;
    double damping = c.dampingNsPerM;
    // Only closing motion below half lift is damped harder. With a gain of 11 the factor is 12 on
    // the seat, 1 + 0.5 · 11 = 6.5 at quarter lift and 1 at half lift, so it meets the plain
    // damping without a jump.
    if (vMs < 0.0 && xPos / lift < 0.5) damping = c.dampingNsPerM * (1.0 + (1.0 - 2.0 * xPos / lift) * c.closingDampingGain);
    const double mass = std::max(c.massKg, kMassFloorKg);
    return {.dxdt = vMs, .dvdt = (force - c.springKNm * xPos - c.preloadN - damping * vMs) / mass};
}

ODEResult PoppetValveSolver::solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                                   double liftM, double pulsationFactor, double crankOffset, TraceRecording recording,
                                   const std::shared_ptr<const CylinderPressureTable>& pressure) {
    const auto refuse = [&](const char* what, double value) {
        return refusedRun(params, isDischarge, util::sprintf("%s must be positive and finite (got %g)", what, value));
    };
    // The checks run in order, so only the first bad input is named.
    if (!positiveFinite(params.rpm)) return refuse("rpm", params.rpm);
    if (!positiveFinite(params.springK)) return refuse("springK", params.springK);
    if (!positiveFinite(params.ringMass)) return refuse("ringMass", params.ringMass);
    if (!positiveFinite(liftM)) return refuse("lift", liftM);

    const PoppetRunConstants c = constants(params, flow, isDischarge, liftM, pulsationFactor, crankOffset);
    // finite() covers the shared frame only. The seat area is added by this solver and needs its
    // own test: an infinite valveID, for example, passes the comparison in seat.
    if (!c.finite() || !std::isfinite(c.seatAreaM2))
        return refusedRun(params, isDischarge, "a stage or flow input is not finite");

    const auto table = CylinderPressureTable::reuseOrMake(pressure, c.pressureCurve(), c.stepsPerRev);
    // The lift and mass floors of the equation of motion apply to the rate as well.
    PoppetRunConstants rateConstants = c;
    rateConstants.liftM = std::max(c.liftM, 1e-9);
    rateConstants.massKg = std::max(c.massKg, kMassFloorKg);
    // The extra stiffness in the rate is 0 because the gas force does not vary with lift. The
    // callbacks capture locals by reference, which is sound because integrate calls them only
    // while it runs.
    RK4LoopResult run = RK4ODESolver::integrate(
        c, recording, *table, [&c](double pBar, double xM, double vMs) { return derivative(c, pBar, xM, vMs); },
        [&c](double pBar, double /*xM*/) { return gasForce(c, pBar); },
        [&rateConstants](double xM, double vMs) { return rateConstants.motionRatePerS(xM, vMs, 0.0); });
    ODEResult& r = run.result;
    // This must come before the preload figures, so that a run without a result keeps them at
    // their defaults.
    if (!r.notComputedReason.empty()) {
        r.logMessage = util::sprintf("PoppetValveSolver %s %s not computed: %s", subtypeWord(params.valveSubtype),
                                     endTag(isDischarge), r.notComputedReason);
        // run.result is a member, not a whole local, so without std::move its sample vectors would
        // be copied.
        return std::move(run.result);
    }
    // The gas force on the seat disc against the preload alone,
    r.preloadN = c.preloadN;
    // driven by the cylinder's largest excursion past its line over the revolution.
    const double drivePa = largestSeatDrivePa(*table, isDischarge, c.stageDeltaPa, c.lineDropPa);
    // Newtons of opening force per pascal of drive. A negative pulsation factor counts as 0, which
    // the division below tests for.
    const double forcePerPa = c.seatAreaM2 * std::max(c.pulsationFactor, 0.0);
    r.liftablePreloadN = forcePerPa * drivePa;
    r.seatDriveBar = drivePa / util::kPaPerBar;
    // The same balance solved for pressure: 20 N on 28.3 cm² with factor 1 needs about 7070 Pa, or
    // 0.071 bar. A negative preload needs no drive and gives 0.
    r.crackDropBar = forcePerPa > 0.0 ? std::max(c.preloadN, 0.0) / forcePerPa / util::kPaPerBar : 0.0;
    r.logMessage = util::sprintf(
        "PoppetValveSolver %s %s A_seat=%.2fcm² k=%.0fN/m m=%.1fg f_n=%.1fHz bounces=%d openFrac=%d%%",
        subtypeWord(params.valveSubtype), endTag(isDischarge), c.seatAreaM2 * 1e4, params.springK,
        params.ringMass * 1000.0, RK4ODESolver::naturalFrequencyHz(params.springK, params.ringMass), r.bounceCount,
        util::roundToInt<int>(r.openFraction * 100.0, 0));
    return std::move(run.result);
}

}  // namespace hlm::physics
