#pragma once
// Motion of the ring or plate of one suction or discharge valve over the crank
// revolution: a single mass on a preloaded spring with viscous damping, driven
// by the gas pressure difference, stopped by the seat (lift 0) and the guard
// (1.05 × rated lift), integrated with the classic fourth-order Runge-Kutta
// scheme in sub-steps (SubSteppedStep) over 3.5 revolutions. Two settling revolutions are integrated silently;
// the third is the statistics revolution, and a further quarter revolution is
// sampled so that the traces show the wrap-around. The poppet solver runs the
// same frame and step loop with a force model of its own; the strip solvers
// take the Runge-Kutta step and the half-period count.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/model/CompressorParams.h"
#include <memory>
#include <string>
#include <vector>

#include "core/physics/CylinderPressure.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/SubSteppedStep.h"

namespace hlm::physics {

//! The guard sits this far above the rated lift, so a lift trace that reaches it plateaus 5 % above the entered lift [-].
inline constexpr double kGuardLiftFactor = 1.05;

//! Constants of a single-mass run that the ring/plate and poppet solvers share:
//! the time grid, the element on its spring between seat and guard, and the
//! cylinder that drives it. Derived once before the step loop.
struct RK4FrameConstants {
    //! @name Time grid
    //! @{
    int stepsPerRev = 720;   //!< N, bounded to [60, 20000] (below 60 → 720)
    double rpm = 0.0;        //!< shaft speed [rev/min]; the flutter index compares f_n with its orders
    double periodS = 0.0;    //!< T = 60 / rpm [s]
    double dtS = 0.0;        //!< T / N [s]
    double halfPeriodSteps = 2.0;  //!< nHalf: half a natural period in steps, at least 2
    //! @}

    //! @name Element and spring
    //! @{
    double liftM = 0.0;          //!< rated lift [m]
    double springKNm = 0.0;      //!< spring rate [N/m]
    double massKg = 0.0;         //!< ringMass [kg]
    double preloadN = 0.0;       //!< F0, springPreload [N]
    double restitution = 0.0;    //!< e
    double dampingNsPerM = 0.0;  //!< c = 2 ζ √(k m) [N s/m]
    double closingDampingGain = 4.0;  //!< K: 39 for plates, 4 for the other rings, by subtype for poppets
    double guardM = 0.0;         //!< xGuard = 1.05 × lift [m]
    double openThresholdM = 0.0; //!< xOpen = 0.01 × lift [m]
    //! @}

    //! @name Cylinder
    //! @{
    bool isDischarge = false;
    double lineDropPa = 0.0;          //!< ΔPline [Pa]
    double stageDeltaPa = 0.0;        //!< ΔPstage = (pDis − pSuc) × kPaPerBar [Pa]
    double pulsationFactor = 1.0;
    double crankOffsetRad = 0.0;
    CrankGeometry crank;
    CylinderData cylinder;
    //! @}

    bool operator==(const RK4FrameConstants&) const = default;

    //! Every real that the step loop and the gas force read is finite.
    bool finite() const;

    //! The cylinder pressure model of the run.
    PressureCurve pressureCurve() const;

    //! Fastest rate of the motion at lift xM moving at vMs, for the sub-step count [1/s]:
    //! the closing damping of the lowest lift the step can reach, the spring and
    //! extraStiffnessNm (a lift-dependent gas force) over the mass.
    double motionRatePerS(double xM, double vMs, double extraStiffnessNm) const;
};

//! Constants of one ring/plate run: the frame and the force model's area.
struct RK4RunConstants : RK4FrameConstants {
    double valveDiameterM = 0.0;      //!< D [m]
    double forceAreaM2 = 0.0;         //!< A [m²]
    double ringPerimeterM = 0.0;      //!< S [m]; 0 selects the annulus model

    bool operator==(const RK4RunConstants&) const = default;
};

//! Gas force on the element and the effective pressure difference that produced it.
struct RK4GasForce {
    double forceN = 0.0;
    double deltaPressurePa = 0.0;  //!< the (non-negative) difference the area is multiplied by [Pa]

    bool operator==(const RK4GasForce&) const = default;
};

//! Contact state carried from one step to the next.
struct RK4ContactState {
    double x = 0.0;                  //!< lift [m]
    double v = 0.0;                  //!< velocity [m/s]
    bool seated = false;             //!< sat on the seat at the end of the previous step
    bool atGuard = false;            //!< held at the guard at the end of the previous step
    bool flewOpen = false;           //!< above the open threshold since the element last sat on the seat
    double lastBounceStep = 0.0;     //!< grid time (step + fraction) of the last counted bounce (start: −2 × nHalf)

    bool operator==(const RK4ContactState&) const = default;
};

//! What one step's guard and seat rules did.
struct RK4Contact {
    RK4ContactState state;       //!< state after the step
    bool guardContact = false;   //!< a new guard contact in the event span (speed: the step's v′)
    bool seatImpact = false;     //!< a landing after a flight above the open threshold (speed: |v′|)
    bool bounceCounted = false;  //!< a rebound counted as a bounce (leaving with state.v)

    bool operator==(const RK4Contact&) const = default;
};

//! What the step loop gives: the run's result without its log text, and the
//! counts the solvers' texts report.
struct RK4LoopResult {
    ODEResult result;
    int signChanges = 0;           //!< velocity sign changes over the statistics revolution
    double guardImpactMaxMs = 0.0; //!< fastest new guard contact [m/s]

    bool operator==(const RK4LoopResult&) const = default;
};

//! Risk indices of a run.
struct RK4RiskIndices {
    double bounceRisk = 0.0;
    double flutterRisk = 0.0;
    double composite = 0.0;

    bool operator==(const RK4RiskIndices&) const = default;
};

//! Ring and plate valve solver (flatRing, plate, ringSegment, channel).
struct RK4ODESolver {
    //! One run for one valve end. Inputs outside the model's limits (rpm, spring
    //! rate, ringMass or lift not positive and finite), and a motion too stiff
    //! or not finite to integrate, give a result of zeros whose
    //! notComputedReason and logMessage say why. `pressure` is a table made for
    //! the run's cylinder and grid (pressureTable), shared by runs on the same
    //! stage; a table for another cylinder is not used.
    static ODEResult solve(const model::CompressorParams& params, const FlowResult& flow, bool isDischarge,
                           double liftM, double springK, double pulsationFactor, double crankOffset,
                           TraceRecording recording, const std::shared_ptr<const CylinderPressureTable>& pressure = {});

    //! The cylinder pressure model of the runs on one stage end (crank-end data
    //! when the stage has no head-end valve).
    static PressureCurve pressureCurve(const model::CompressorParams& params, const FlowResult& flow,
                                       double crankOffset);

    //! The run's constants (no validation; solve checks the inputs first).
    static RK4RunConstants constants(const model::CompressorParams& params, const FlowResult& flow,
                                     bool isDischarge, double liftM, double springK, double pulsationFactor,
                                     double crankOffset);

    //! Gas force on the element at cylinder pressure pBar [bar abs] with the element at lift xM.
    static RK4GasForce gasForce(const RK4RunConstants& c, double pBar, double xM);

    //! Right-hand side of the equation of motion at cylinder pressure pBar: (dx/dt, dv/dt).
    static RK4Derivative derivative(const RK4RunConstants& c, double pBar, double xM, double vMs);

    //! Largest slope of the gas force over the lift [N/m] (the ring channel's
    //! lift-dependent area); 0 for the annulus model.
    static double gasForceStiffnessNm(const RK4RunConstants& c);
    //! The drive at which this model's gas force on the seat lifts the preload [Pa];
    //! 0 where the model has no drive area or no pulsation factor.
    static double crackDropPa(const RK4RunConstants& c);
    //! The area the line drop acts on with the element seated [m²]: the ring channel's 2·S·lift,
    //! else the annulus share of one valve.
    static double seatDriveAreaM2(const RK4RunConstants& c);
    //! The line drop drives the element whatever the excursion: the ring channel's, where the drop
    //! lies in the loss model's range (CylinderData::lineDropsHold).
    static bool lineDropDrives(const RK4RunConstants& c) { return c.ringPerimeterM > 0.0 && c.cylinder.lineDropsHold; }
    //! The drive on the seated element in this model [Pa]: the line drop where lineDropDrives, else
    //! the cylinder's largest excursion past its line (at least the line drop).
    static double seatDrivePa(const RK4RunConstants& c, const CylinderPressureTable& table);
    //! Largest preload the drive `seatDrivePa` lifts off the seat in this model [N].
    static double liftablePreloadN(const RK4RunConstants& c, double seatDrivePa);

    //! Guard and seat rules applied to the Runge-Kutta result (xNext, vNext) of
    //! step `step`: the guard holds without rebound, a landing at −0.1 m/s or
    //! slower settles, a faster one rebounds with the restitution coefficient
    //! and counts as a bounce once per half natural period after a flight.
    //! seatHoldAccelMs2 is the element's acceleration at rest on the seat at the
    //! landing [m/s²]: when it holds the element down (below 0), a rebound that
    //! could not leave the seat by the open threshold settles instead.
    static RK4Contact resolveContact(const RK4FrameConstants& c, const RK4ContactState& before, double step,
                                     double xNext, double vNext,
                                     double seatHoldAccelMs2 = std::numeric_limits<double>::infinity());

    //! A rebound at reboundMs [m/s] against the seat-holding acceleration holdAccelMs2
    //! [m/s²] rises at most reboundMs² / (2 |a|): true when that stays below
    //! thresholdM, so the element rests rather than bounces. Never true when the
    //! acceleration lifts the element (0 or above) or is not a number.
    static bool reboundStaysOnSeat(double reboundMs, double holdAccelMs2, double thresholdM) {
        if (!(holdAccelMs2 < 0.0)) return false;
        return reboundMs * reboundMs / (2.0 * -holdAccelMs2) < thresholdM;
    }

    //! Bounce, flutter and composite risk from the run's counts: bounce risk
    //! reaches 1 at 0.3 × N bounces; flutter risk is the larger of the velocity
    //! sign-change index and half the resonance index of fn against the first
    //! four shaft orders.
    static RK4RiskIndices riskIndices(int bounceCount, int signChanges, double openFraction, double springK,
                                      double massKg, double rpm, int stepsPerRev);

    //! Flutter risk, 0 … 1: the larger of the sign-change index (0 up to two changes,
    //! 1 from 22) and half the resonance index of f_n [Hz] against the first four
    //! orders of the running speed rpm [rev/min].
    static double flutterRisk(int signChanges, double naturalFrequencyHz, double rpm);

    //! Undamped natural frequency f_n = √(k / m) / 2π of the risk indices, the mass floored at 1e-6 kg [Hz].
    static double naturalFrequencyHz(double springK, double massKg);

    //! Steps per revolution actually used for a stored odeStepsPerRev.
    static int boundedStepsPerRev(std::int64_t odeStepsPerRev);

    //! Half a natural period √(m / k) π in steps of dtS (not rounded: bounces are
    //! gated at their crossing time), the mass floored at 1e-9 kg and the step at
    //! 1e-9 s, limited to [2, run length + 1]: a span beyond the run behaves like
    //! the run's length (only the first rebound can count).
    static double halfPeriodSteps(double springK, double massKg, double dtS, int stepsPerRev);

    //! The time grid, element and cylinder of a run (no validation; the
    //! closing-damping gain is left to the solver).
    static RK4FrameConstants frameConstants(const model::CompressorParams& params, const FlowResult& flow,
                                            bool isDischarge, double liftM, double springK, double pulsationFactor,
                                            double crankOffset);

    //! The step loop of a run over 3.5 revolutions: two settling revolutions
    //! whose motion runs on unchanged into the statistics revolution 2N … 3N − 1
    //! (open time, velocity reversals of the flight, impacts and bounces),
    //! samples (as `recording` asks) over 2N … 3N + N/4 − 1 with an
    //! extra sample for each counted bounce, contacts by resolveContact at their
    //! crossing, risks by riskIndices. Each step takes the sub-steps that
    //! rate(x, v) [1/s] asks for. derivative(p, x, v) is the element's equation
    //! of motion at cylinder pressure p [bar], sampledGasForce(p, x⁺) the gas
    //! force a sample shows [N]. A step needing too many sub-steps, or a state
    //! that is not finite, ends the run as not computed.
    template <class Derivative, class SampledGasForce, class Rate>
    static RK4LoopResult integrate(const RK4FrameConstants& c, TraceRecording recording,
                                   const CylinderPressureTable& pressure, const Derivative& derivative,
                                   const SampledGasForce& sampledGasForce, const Rate& rate);

    //! A run not computed: zeros, no samples, and the reason.
    static ODEResult notComputed(std::string reason);

private:
    //! One sample: its readings, and its velocity and forces where `recording` is Full.
    static void appendSample(ODEResult& r, TraceRecording recording, double theta, double liftMm, double velocity,
                             double gasForce, double springForce, double impact, bool drivenOpen, bool lifted);
    //! Open fraction (open time over the statistics revolution, in steps) and the risk indices.
    static void finishRun(const RK4FrameConstants& c, double openSteps, RK4LoopResult& run);
};

template <class Derivative, class SampledGasForce, class Rate>
RK4LoopResult RK4ODESolver::integrate(const RK4FrameConstants& c, TraceRecording recording,
                                      const CylinderPressureTable& pressure, const Derivative& derivative,
                                      const SampledGasForce& sampledGasForce, const Rate& rate) {
    const int n = c.stepsPerRev;
    const int statsBegin = 2 * n;
    const int statsEnd = 3 * n;
    const int sampledEnd = 3 * n + n / 4;
    const int totalSteps = 3 * n + n / 2;
    const CylinderData& cyl = c.cylinder;
    // The pressure at the step's start, middle and end, read once a step: the
    // seat test, the switch test and an undivided sub-step all ask for them.
    // The step's place in the revolution is kept as the loop goes, so that the
    // sub-steps' lookups need not reduce it.
    std::int64_t pointsStep = -1;
    int pointsStepInRev = n - 1;
    double startP = 0.0;
    double middleP = 0.0;
    double endP = 0.0;
    const auto cylinderPressure = [&](GridPoint point) {
        if (point.step == pointsStep) {
            if (point.fraction == 0.0) return startP;
            if (point.fraction == 0.5) return middleP;
            if (point.fraction == 1.0) return endP;
            return pressure.atStepOfRevolution(pointsStepInRev, point.fraction);
        }
        return pressure.at(point);
    };
    const DrivenMotion motion{cylinderPressure, derivative};
    // Whether the net force holds an element at rest on the seat through a step depends on the cylinder
    // pressure at the step's start, middle and end alone: worked the first time a revolution asks it of
    // a step, and read back by the revolutions after.
    enum class SeatHold : std::uint8_t { Unknown, Holds, Lifts };
    std::vector<SeatHold> seatHolds(static_cast<std::size_t>(n), SeatHold::Unknown);
    const auto seatHoldsThrough = [&](std::int64_t step) {
        SeatHold& hold = seatHolds[static_cast<std::size_t>(pointsStepInRev)];
        if (hold == SeatHold::Unknown)
            hold = SubSteppedStep::seatHoldsThrough(motion, step) ? SeatHold::Holds : SeatHold::Lifts;
        return hold == SeatHold::Holds;
    };

    RK4LoopResult run;
    ODEResult& r = run.result;
    const bool recordTraces = recording != TraceRecording::None;
    const bool recordCurves = recording == TraceRecording::Full;
    if (recordTraces) {
        const auto reserve = static_cast<std::size_t>(sampledEnd - statsBegin) + 16;
        for (auto* list : {&r.theta, &r.lift, &r.impactTrace}) list->reserve(reserve);
        if (recordCurves)
            for (auto* list : {&r.velocity, &r.gasForce, &r.springForce}) list->reserve(reserve);
        r.drivenOpen.reserve(reserve);
        r.lifted.reserve(reserve);
    }

    RK4ContactState state{.lastBounceStep = -2 * c.halfPeriodSteps};
    FlightReversals reversals(c.liftM, c.guardM);
    double openSteps = 0.0;
    double closeAngle = 0.0;

    // The motion over a step reads nothing but the state it starts in and the cylinder pressure, which
    // repeats every revolution: a step that starts in the very state (bit for bit) that the same step of
    // the revolution before started in moves as that one did. It hands the contacts and pieces that one
    // met to contactAt and observe again, in order, rather than integrating them again, so that every
    // count sees the same calls; a valve that comes to rest on the seat or at the guard repeats from there.
    struct StepCall {
        bool contact = false;
        ValveState first;       //!< a contact's state beyond the boundary, a piece's start
        ValveState second;      //!< the state a contact's sub-step started from, a piece's end
        double fraction = 0.0;  //!< a contact's point in the step, a piece's share of it
    };
    struct StepRecord {
        int revolution = -1;  //!< the revolution that integrated the step; −1: none of this run
        ValveState start;
        ValveState end;
        std::size_t firstCall = 0;  //!< in that revolution's calls
        std::size_t calls = 0;
    };
    // Kept by the thread and reused by its runs (a run starts no other on its thread): memory fresh to
    // each run cost more in page faults and trims than the replays saved where runs go side by side on
    // every thread.
    struct RecordedRevolutions {
        std::vector<StepRecord> steps;                  //!< per step of the revolution, the latest integrated
        std::array<std::vector<StepCall>, 2> calls;     //!< of the revolutions with even and odd numbers
    };
    thread_local RecordedRevolutions recorded;
    recorded.steps.assign(static_cast<std::size_t>(n), StepRecord{});
    const auto sameState = [](ValveState a, ValveState b) {
        return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
               std::bit_cast<std::uint64_t>(a.v) == std::bit_cast<std::uint64_t>(b.v);
    };
    int revolution = -1;

    for (int i = 0; i < totalSteps; ++i) {
        const bool inEvents = i >= statsBegin;
        // The crank angle is read only from the statistics revolution on.
        const double theta = inEvents ? gridAngle({.step = i}, n) : 0.0;
        pointsStepInRev = pointsStepInRev + 1 == n ? 0 : pointsStepInRev + 1;
        if (pointsStepInRev == 0) recorded.calls[static_cast<std::size_t>(++revolution % 2)].clear();
        startP = i == 0 ? pressure.atStepOfRevolution(pointsStepInRev, 0.0) : endP;
        middleP = pressure.atStepOfRevolution(pointsStepInRev, 0.5);
        endP = pressure.atStepOfRevolution(pointsStepInRev, 1.0);
        pointsStep = i;
        const double p = startP;
        // No reset at the statistics revolution: the motion of the settled
        // revolution before runs on into it, so a valve still open at 0° closes
        // (and is counted) once.
        const double x = state.x;
        const double v = state.v;
        const bool inStats = inEvents && i < statsEnd;
        const bool inSampled = inEvents && i < sampledEnd;

        // Whether the cylinder drives the valve open is read from the statistics revolution on (the open
        // time, the samples), not over the revolutions that settle the motion.
        const bool driven = inSampled && valveDrivenOpen(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar);
        const bool open = valveOpen(driven, x, c.openThresholdM);
        if (inSampled && recordTraces) {
            const double xPos = std::max(x, 0.0);
            appendSample(r, recording, theta, xPos * 1000.0, v, recordCurves ? sampledGasForce(p, xPos) : 0.0,
                         c.preloadN + c.springKNm * xPos, 0.0, open, elementLifted(x, c.openThresholdM));
        }
        if (inStats && open) {
            r.maxDeltaPressureBar =
                std::max(r.maxDeltaPressureBar, openValveDeltaPressureBar(c.isDischarge, p, cyl.pSucBar, cyl.pDisBar));
            closeAngle = theta;
        }

        if (SubSteppedStep::atRestOnSeat({.x = x, .v = v}) && seatHoldsThrough(i)) {
            state.seated = true;
            state.atGuard = false;
            continue;
        }
        const auto contactAt = [&](ValveState beyondEnd, ValveState start, GridPoint at) {
            const ValveState beyond = SubSteppedStep::landingOfHop(beyondEnd, start);
            // A sub-step that started off the seat and the guard left them, and
            // its speed at the crossing is the motion's peak there.
            if (start.x > 0.0 && start.x < c.guardM) {
                state.seated = false;
                state.atGuard = false;
                if (inSampled) r.maxVelocity = std::max(r.maxVelocity, std::abs(beyond.v));
            }
            const double holdAccel = beyond.x < 0.0 ? motion(at, 0.0, 0.0).dvdt : 0.0;
            const RK4Contact contact =
                resolveContact(c, state, static_cast<double>(at.step) + at.fraction, beyond.x, beyond.v, holdAccel);
            if (contact.guardContact) {
                run.guardImpactMaxMs = std::max(run.guardImpactMaxMs, beyond.v);
                if (recordTraces && inSampled && std::abs(r.impactTrace.back()) < beyond.v)
                    r.impactTrace.back() = beyond.v;
            }
            if (contact.seatImpact) {
                const double speed = std::abs(beyond.v);
                r.maxSeatImpactVelocity = std::max(r.maxSeatImpactVelocity, speed);
                if (recordTraces && inSampled && !r.impactTrace.empty()) {
                    // A guard contact already marks this step's sample: the seat
                    // impact gets a sample of its own.
                    if (r.impactTrace.back() > 0.0)
                        appendSample(r, recording, theta, 0.0, beyond.v, 0.0, c.preloadN, 0.0, false, false);
                    if (std::abs(r.impactTrace.back()) < speed) r.impactTrace.back() = -speed;
                }
            }
            if (contact.bounceCounted) {
                ++r.bounceCount;
                if (recordTraces && inSampled)
                    appendSample(r, recording, theta, 0.0, contact.state.v, 0.0, c.preloadN, contact.state.v, false,
                                 false);
            }
            state = contact.state;
            return ValveState{.x = state.x, .v = state.v};
        };
        // Open time of the integrated motion, not of the samples, counted only while the cylinder drives
        // the valve: past the reversal the element is on its way back, and its rebounds pass no gas the
        // cycle lets through. A piece that ends above the open threshold is a flight: its landing is a seat
        // impact, whether or not it reached the guard.
        const auto observe = [&](ValveState before, ValveState after, double share) {
            if (after.x > c.openThresholdM) state.flewOpen = true;
            if (inSampled) r.peakLiftMm = std::max(r.peakLiftMm, SubSteppedStep::pieceMaxLift(before, after, share * c.dtS) * 1000.0);
            reversals.see(before, after, share * c.dtS, inStats);
            if (!inStats || !driven) return;
            openSteps += share * SubSteppedStep::shareAbove(before, after, c.openThresholdM);
        };
        const ValveState start{.x = x, .v = v};
        std::vector<StepCall>& calls = recorded.calls[static_cast<std::size_t>(revolution % 2)];
        const std::vector<StepCall>& callsBefore = recorded.calls[static_cast<std::size_t>((revolution + 1) % 2)];
        StepRecord& record = recorded.steps[static_cast<std::size_t>(pointsStepInRev)];
        const std::size_t firstCall = calls.size();
        ValveState next;
        if (revolution > 0 && record.revolution == revolution - 1 && sameState(record.start, start)) {
            for (std::size_t k = record.firstCall; k < record.firstCall + record.calls; ++k) {
                const StepCall call = callsBefore[k];
                calls.push_back(call);
                if (call.contact) contactAt(call.first, call.second, GridPoint{.step = i, .fraction = call.fraction});
                else observe(call.first, call.second, call.fraction);
            }
            next = record.end;
        } else {
            const int subSteps = SubSteppedStep::countWithSwitch(rate(x, v), c.dtS, i, [&](GridPoint point) {
                return valveDrivenOpen(c.isDischarge, cylinderPressure(point), cyl.pSucBar, cyl.pDisBar);
            });
            if (subSteps == 0)
                return {.result = notComputed(SubSteppedStep::tooStiff(rate(x, v), c.dtS, n))};
            next = SubSteppedStep::advance(
                motion, i, c.dtS, subSteps, c.guardM, start,
                [&](ValveState beyondEnd, ValveState from, GridPoint at) {
                    calls.push_back({.contact = true, .first = beyondEnd, .second = from, .fraction = at.fraction});
                    return contactAt(beyondEnd, from, at);
                },
                [&](ValveState before, ValveState after, double share) {
                    calls.push_back({.first = before, .second = after, .fraction = share});
                    observe(before, after, share);
                });
        }
        record = {.revolution = revolution,
                  .start = start,
                  .end = next,
                  .firstCall = firstCall,
                  .calls = calls.size() - firstCall};
        if (!std::isfinite(next.x) || !std::isfinite(next.v))
            return {.result = notComputed(SubSteppedStep::notFinite(gridAngle({.step = i}, n)))};
        const bool touched = next.x == 0.0 || next.x == c.guardM;
        state.x = next.x;
        state.v = next.v;
        if (!touched) {
            state.seated = false;
            state.atGuard = false;
        }
        if (inSampled) r.maxVelocity = std::max(r.maxVelocity, std::abs(state.v));
    }
    r.closeAngleDeg = closeAngle * 180.0 / std::numbers::pi;
    r.maxGuardImpactVelocity = run.guardImpactMaxMs;
    r.maxImpactVelocity = std::max(r.maxSeatImpactVelocity, r.maxGuardImpactVelocity);
    run.signChanges = reversals.count();
    finishRun(c, openSteps, run);
    return run;
}

}  // namespace hlm::physics
