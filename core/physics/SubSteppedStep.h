#pragma once
// One recorded step of a valve element's motion, integrated in as many classic
// fourth-order Runge-Kutta sub-steps as the element's fastest rate needs at the
// start of the step, with the seat and the stop met where the lift crosses them.
//
// Why sub-steps from the rate: the element is a damped spring-mass whose
// damping rises up to forty-fold near the seat while it closes; one Runge-Kutta
// step per recorded step then rings (false bounces and chatter). The largest
// rate of the motion, damping / mass + √(stiffness / mass), bounds the
// eigenvalues of the step's linearised motion; keeping rate × sub-step at
// kRateTimesSubStep keeps the scheme inside its stability region with an error
// far below the recorded grid's. Unlike a step-doubling estimate it costs no
// extra evaluations, and the count is the same on every thread.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/physics/CylinderPressureTable.h"
#include "core/physics/ODEResult.h"

namespace hlm::physics {

//! Right-hand side of the equation of motion.
struct RK4Derivative {
    double dxdt = 0.0;  //!< [m/s]
    double dvdt = 0.0;  //!< [m/s²]

    bool operator==(const RK4Derivative&) const = default;
};

//! Equation of motion of an element driven by one quantity of the crank angle
//! (the cylinder pressure, a face load): forcing(GridPoint) reads it,
//! response(forcing, x, v) gives the RK4Derivative. Kept apart so that the
//! Runge-Kutta stages and sub-steps that meet at a point read it there once.
template <class Forcing, class Response>
struct DrivenMotion {
    Forcing forcing;
    Response response;

    RK4Derivative operator()(GridPoint point, double x, double v) const { return response(forcing(point), x, v); }
};
template <class Forcing, class Response>
DrivenMotion(Forcing, Response) -> DrivenMotion<Forcing, Response>;

struct SubSteppedStep {
    //! Rate × sub-step kept to: a tenth of the scheme's real-axis stability limit (2.78); coarser
    //! sub-steps moved landing speeds near the soft-landing threshold by a few per cent.
    inline static constexpr double kRateTimesSubStep = 0.25;
    //! A step needing more sub-steps is too stiff to integrate explicitly: the run is not computed.
    inline static constexpr int kMaxSubSteps = 2000;

    //! Sub-steps of a step in which the gas force switches on or off: the jump is
    //! met within 1/32 of a step, finer than a 16-fold refined grid would.
    inline static constexpr int kForcingSwitchSubSteps = 32;

    //! Sub-steps for a step: `count` of the rate, and at least kForcingSwitchSubSteps
    //! when driven(point) (the gas drives the element) differs between the
    //! step's start, middle and end; 0 when the rate needs too many.
    template <class Driven>
    static int countWithSwitch(double ratePerS, double dtS, std::int64_t step, const Driven& driven) {
        const int byRate = count(ratePerS, dtS);
        if (byRate == 0) return 0;
        const bool atStart = driven(GridPoint{step, 0.0});
        const bool switches = driven(GridPoint{step, 0.5}) != atStart || driven(GridPoint{step, 1.0}) != atStart;
        return switches && byRate < kForcingSwitchSubSteps ? kForcingSwitchSubSteps : byRate;
    }

    //! Fastest rate of a damped spring-mass [1/s]: c / m + √(k / m), c [N s/m], k [N/m], m [kg].
    static double motionRatePerS(double dampingNsPerM, double stiffnessNm, double massKg) {
        return dampingNsPerM / massKg + std::sqrt(stiffnessNm / massKg);
    }

    //! Sub-steps for a recorded step of dtS at ratePerS; 0 when more than kMaxSubSteps or not finite.
    static int count(double ratePerS, double dtS) {
        const double needed = std::ceil(ratePerS * dtS / kRateTimesSubStep);
        if (!(needed <= kMaxSubSteps)) return 0;
        return needed < 1.0 ? 1 : static_cast<int>(needed);
    }

    //! The driving quantity at a sub-step's start, middle and end.
    struct SubStepForcing {
        double from = 0.0;
        double mid = 0.0;
        double to = 0.0;
    };

    //! One fourth-order Runge-Kutta sub-step of `state` lasting hS under `forcing`;
    //! response(forcing, x, v) gives RK4Derivative.
    template <class Response>
    static ValveState rk4(const Response& response, SubStepForcing forcing, double hS, ValveState s) {
        const double h = hS;
        const RK4Derivative k1 = response(forcing.from, s.x, s.v);
        const RK4Derivative k2 = response(forcing.mid, s.x + h / 2.0 * k1.dxdt, s.v + h / 2.0 * k1.dvdt);
        const RK4Derivative k3 = response(forcing.mid, s.x + h / 2.0 * k2.dxdt, s.v + h / 2.0 * k2.dvdt);
        const RK4Derivative k4 = response(forcing.to, s.x + h * k3.dxdt, s.v + h * k3.dvdt);
        return {.x = s.x + h / 6.0 * (k1.dxdt + 2.0 * k2.dxdt + 2.0 * k3.dxdt + k4.dxdt),
                .v = s.v + h / 6.0 * (k1.dvdt + 2.0 * k2.dvdt + 2.0 * k3.dvdt + k4.dvdt)};
    }

    //! Advances `state` under `motion` over step `step` (length dtS) in subSteps equal sub-steps.
    //! A sub-step that starts between the seat (lift 0) and the stop (stopM) and
    //! ends beyond one is cut where its lift crosses (cubic Hermite of its ends);
    //! contact(beyond, start, at) gets the lift beyond the boundary with the
    //! velocity at the crossing, the state the sub-step started from (on a
    //! boundary or inside) and the grid point of the contact, and returns the state on the boundary, from which the rest of
    //! the sub-step continues. A sub-step that starts on a boundary and ends
    //! beyond it goes to contact whole (resting on the seat, held at the stop).
    //! observe(before, after, share) sees every piece of the step in order, after
    //! its contact, with its share of the step.
    template <class Forcing, class Response, class Contact, class Observe>
    static ValveState advance(const DrivenMotion<Forcing, Response>& motion, std::int64_t step, double dtS,
                              int subSteps, double stopM, ValveState s, const Contact& contact,
                              const Observe& observe) {
        const auto inside = [stopM](double x) { return x > 0.0 && x < stopM; };
        const auto beyond = [stopM](double x) { return x < 0.0 || x > stopM; };
        // A sub-step starts where the one before ended: the forcing read there is reused.
        double knownFraction = -1.0;
        double knownForcing = 0.0;
        const auto subStep = [&](double from, double to, ValveState start) {
            const double mid = from + (to - from) / 2.0;
            const SubStepForcing forcing{
                .from = from == knownFraction ? knownForcing : motion.forcing(GridPoint{step, from}),
                .mid = motion.forcing(GridPoint{step, mid}),
                .to = motion.forcing(GridPoint{step, to})};
            knownFraction = to;
            knownForcing = forcing.to;
            return rk4(motion.response, forcing, (to - from) * dtS, start);
        };
        for (int j = 0; j < subSteps; ++j) {
            double from = static_cast<double>(j) / subSteps;
            const double to = j + 1 == subSteps ? 1.0 : static_cast<double>(j + 1) / subSteps;
            bool cut = false;
            while (from < to) {
                const ValveState before = s;
                const ValveState next = subStep(from, to, s);
                if (!beyond(next.x)) {
                    s = next;
                    observe(before, s, to - from);
                    break;
                }
                if (cut || !inside(s.x)) {
                    s = contact(next, s, GridPoint{step, to});
                    observe(before, s, to - from);
                    break;
                }
                const double boundary = next.x < 0.0 ? 0.0 : stopM;
                const double at = from + crossingShare(s, next, boundary, (to - from) * dtS) * (to - from);
                const ValveState atCrossing = subStep(from, at, s);
                s = contact(ValveState{.x = next.x, .v = atCrossing.v}, s, GridPoint{step, at});
                observe(before, ValveState{.x = boundary, .v = atCrossing.v}, at - from);
                from = at;
                cut = true;
            }
        }
        return s;
    }

    //! The landing of a sub-step that started on the seat and ended below it:
    //! its end velocity is the seat force's pull over the whole sub-step, which
    //! the seat stops at once. A hop that left upwards lands, against the force
    //! that brought it back, no faster than its launch; an element at rest there
    //! never left, and does not land at all (speed 0), however long the
    //! sub-step. Any other contact is returned unchanged.
    static ValveState landingOfHop(ValveState beyond, ValveState start) {
        if (beyond.x < 0.0 && start.x == 0.0) beyond.v = std::max(beyond.v, -std::max(start.v, 0.0));
        return beyond;
    }

    //! The net force on an element at rest on the seat holds it down (or is not a
    //! number) at the start, middle and end of step `step`.
    template <class Derivative>
    static bool seatHoldsThrough(const Derivative& derivative, std::int64_t step) {
        for (const double fraction : {0.0, 0.5, 1.0})
            if (!(derivative(GridPoint{step, fraction}, 0.0, 0.0).dvdt <= 0.0)) return false;
        return true;
    }

    //! The element stands still on the seat.
    static bool atRestOnSeat(ValveState s) { return s.x == 0.0 && s.v == 0.0; }

    //! The element rests on the seat through step `step`: at rest there, and the
    //! net force holds it down through the step (seatHoldsThrough).
    template <class Derivative>
    static bool restsOnSeat(const Derivative& derivative, std::int64_t step, ValveState s) {
        return atRestOnSeat(s) && seatHoldsThrough(derivative, step);
    }

    //! Share (0 … 1) of a piece of motion from `before` to `after` spent above
    //! thresholdM, the lift taken linear over the piece.
    static double shareAbove(ValveState before, ValveState after, double thresholdM) {
        const bool aboveBefore = before.x > thresholdM;
        const bool aboveAfter = after.x > thresholdM;
        if (aboveBefore == aboveAfter) return aboveBefore ? 1.0 : 0.0;
        const double crossing = (thresholdM - before.x) / (after.x - before.x);
        return aboveBefore ? crossing : 1.0 - crossing;
    }

    //! Lift at the turn of a piece of motion of length hS from `before` to
    //! `after` when its velocity changes sign within it: where the cubic
    //! Hermite through the ends turns [m]; nothing otherwise.
    static std::optional<double> pieceTurnLift(ValveState a, ValveState b, double hS) {
        if (!(a.v * b.v < 0.0)) return std::nullopt;
        // H'(u) / h = A u² + B u + C; one root in (0, 1) because H' changes sign there.
        const double d = b.x - a.x;
        const double qa = 6.0 * (-2.0 * d / hS + a.v + b.v) / 2.0;
        const double qb = 6.0 * d / hS - 4.0 * a.v - 2.0 * b.v;
        const double qc = a.v;
        double u = 0.5;
        if (std::abs(qa) < 1e-300) {
            u = -qc / qb;
        } else {
            const double disc = std::sqrt(std::max(qb * qb - 4.0 * qa * qc, 0.0));
            const double u1 = (-qb + disc) / (2.0 * qa);
            const double u2 = (-qb - disc) / (2.0 * qa);
            u = (u1 > 0.0 && u1 < 1.0) ? u1 : u2;
        }
        if (!(u > 0.0 && u < 1.0)) return std::nullopt;
        const double u2 = u * u;
        const double u3 = u2 * u;
        return (2.0 * u3 - 3.0 * u2 + 1.0) * a.x + (u3 - 2.0 * u2 + u) * hS * a.v + (-2.0 * u3 + 3.0 * u2) * b.x +
               (u3 - u2) * hS * b.v;
    }

    //! Highest lift of a piece of motion of length hS from `before` to `after`:
    //! the higher end, or the top of the cubic Hermite through the ends when the
    //! velocity turns from rising to falling within it [m].
    static double pieceMaxLift(ValveState a, ValveState b, double hS) {
        const double top = std::max(a.x, b.x);
        if (!(a.v > 0.0)) return top;
        return std::max(top, pieceTurnLift(a, b, hS).value_or(top));
    }

    //! Reason of a run stopped for stiffness, with the sub-steps it would need.
    static std::string tooStiff(double ratePerS, double dtS, int stepsPerRev);
    //! Reason of a run stopped for a state that is not finite at crank angle thetaRad.
    static std::string notFinite(double thetaRad);

private:
    //! Share (0 … 1) of a sub-step of length hS at which the cubic Hermite
    //! through its end states reaches `boundary`; the ends lie on either side.
    static double crossingShare(ValveState a, ValveState b, double boundary, double hS) {
        const auto hermite = [&](double u) {
            const double u2 = u * u;
            const double u3 = u2 * u;
            return (2.0 * u3 - 3.0 * u2 + 1.0) * a.x + (u3 - 2.0 * u2 + u) * hS * a.v + (-2.0 * u3 + 3.0 * u2) * b.x +
                   (u3 - u2) * hS * b.v - boundary;
        };
        double lo = 0.0;
        double hi = 1.0;
        const bool risingAtLo = hermite(lo) < 0.0;
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2.0;
            if ((hermite(mid) < 0.0) == risingAtLo) lo = mid;
            else hi = mid;
        }
        return hi;
    }
};

//! Velocity reversals of an element's flight, the turns of its lift, counted
//! on the integrated motion (every sub-step's end, contacts included, and the
//! turn inside a sub-step read from its cubic Hermite): a count on samples, even
//! on a fixed angle grid, changed by one whenever a seat landing fell just
//! before or just after a sample, and counted the landing's rebound as a
//! reversal besides the bounce. Within a swing of the seat or the stop the
//! element is taken as touching it: a flight that just grazes the seat and one
//! that lands on it then count alike. A flight out of the seat that falls back
//! to it turns once (at its top), one out of the stop that rises back to it
//! once (at its bottom), one from seat to stop or back not at all (a landing is
//! a bounce, counted as such); within a flight a turn counts once the lift has
//! swung back from it by the swing.
class FlightReversals {
public:
    //! The swing as a share of the rated lift. The hops left after a landing,
    //! a few hundredths of the lift, are the bounce's and no flutter; 720 steps
    //! a revolution reproduce their height only to about a fifth, so a swing
    //! near their size (1 % of the lift) changed the count with the step count.
    inline static constexpr double kSwingShareOfLift = 0.05;

    //! liftM: the rated lift [m]; stopM: the stop's lift [m].
    FlightReversals(double liftM, double stopM) : swingM(kSwingShareOfLift * std::max(liftM, 0.0)), stopM(stopM) {}

    //! Turns confirmed while counting.
    int count() const { return confirmed; }

    //! A piece of motion of length hS from `before` to `after`, its turn
    //! included; a turn confirmed in it counts when `counted`.
    void see(ValveState before, ValveState after, double hS, bool counted) {
        if (const auto turn = SubSteppedStep::pieceTurnLift(before, after, hS)) see(*turn, counted);
        see(after.x, counted);
    }

private:
    void see(double xM, bool counted) {
        const int zone = xM <= swingM ? -1 : (xM >= stopM - swingM ? 1 : 0);
        if (zone != 0) {
            // Back to the seat from a rise, or to the stop from a fall: the lift turned.
            if (direction == -zone && counted) ++confirmed;
            direction = 0;
            lastZone = zone;
        } else if (direction == 0) {
            direction = -lastZone;
            extremeM = xM;
        } else if (direction * (xM - extremeM) > 0.0) {
            extremeM = xM;
        } else if (direction * (extremeM - xM) >= swingM) {
            if (counted) ++confirmed;
            direction = -direction;
            extremeM = xM;
        }
    }

    double swingM;
    double stopM;
    int confirmed = 0;
    int lastZone = -1;      //!< −1 the seat, +1 the stop: where the element last touched
    int direction = 0;      //!< +1 rising, −1 falling, 0 touching the seat or the stop
    double extremeM = 0.0;  //!< highest (rising) or lowest (falling) lift since the last turn
};

}  // namespace hlm::physics
