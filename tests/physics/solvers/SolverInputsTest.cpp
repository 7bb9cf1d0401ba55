/*
 * Drives the valve-motion solvers with broken, odd, ordinary and very stiff inputs and checks
 * which of two outcomes comes back: a finite run, or a refusal with empty lists, zero statistics
 * and a reason in the log. The bad-input tests are table-driven: a case edits a fresh stage and
 * flow, the solver runs on them, and helpers from SolverTestSupport.h judge the result. A flow is
 * built before its case is applied, so a spoilt value stays exactly as the case set it. The tests
 * share nothing mutable, only a constant table of cases that both the strip and the poppet tests
 * extend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/FeatherValveSolver.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/MultiRingDynamics.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/physics/ReedValveSolver.h"
#include "core/physics/ValveFlowEngine.h"
#include "SolverTestSupport.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace {

using hlm::model::CompressorParams;
using hlm::physics::FeatherValveSolver;
using hlm::physics::FlowResult;
using hlm::physics::PoppetValveSolver;
using hlm::physics::ReedValveSolver;

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

// One way to spoil an otherwise sound stage or its flow. The name ends up in the failure trace,
// since the same expectations run for many cases. The change is a plain function pointer, so its
// lambdas can't capture; they reach kNaN and kInf because those live at namespace scope.
struct Degenerate {
    const char* name;
    void (*change)(CompressorParams&, FlowResult&);
};

// Inputs that no run can be made from; every solver must answer with zeros and a reason.
const Degenerate kCommonDegenerates[] = {
    {"rpm 0", [](CompressorParams& p, FlowResult&) { p.rpm = 0.0; }},
    {"rpm negative", [](CompressorParams& p, FlowResult&) { p.rpm = -1450.0; }},
    {"rpm NaN", [](CompressorParams& p, FlowResult&) { p.rpm = kNaN; }},
    {"rpm infinite", [](CompressorParams& p, FlowResult&) { p.rpm = kInf; }},
    {"spring rate infinite", [](CompressorParams& p, FlowResult&) { p.springK = kInf; }},
    {"ring mass infinite", [](CompressorParams& p, FlowResult&) { p.ringMass = kInf; }},
    {"suction pressure NaN", [](CompressorParams& p, FlowResult&) { p.pSucGauge = kNaN; }},
    {"swept volume infinite", [](CompressorParams&, FlowResult& f) { f.Vdh = kInf; }},
    {"line drop NaN", [](CompressorParams&, FlowResult& f) {
         // Both head-end drops are spoilt so that the case bites whether the suction or the
         // discharge valve is solved. The crank-end drops keep handFlow's 0.07 and 0.12 bar.
         f.dPSucHE = kNaN;
         f.dPDisHE = kNaN;
     }},
};

TEST(StripSolverInputs, DegenerateStagesGiveZeroRuns) {
    // A local copy, so that a case meant for one solver family can be added without reaching the
    // other test.
    std::vector<Degenerate> cases(std::begin(kCommonDegenerates), std::end(kCommonDegenerates));
    // Geometry so long that L³ overflows: the beam stiffness becomes 0 and the mass infinite.
    cases.push_back({"strip length 1e200", [](CompressorParams& p, FlowResult&) {
                         // Zero spring rate and mass send the strip solvers to their fallbacks,
                         // which work from the strip's dimensions; a given rate would hide the
                         // overflow. 1e200 cubed would be 1e600, far past the largest double of
                         // about 1.8e308, so it becomes infinity, and a finite number divided by
                         // that is 0.
                         p.springK = 0.0;
                         p.ringMass = 0.0;
                         p.reedLengthM = 1e200;
                     }});
    for (const auto& c : cases) {
        for (bool isDischarge : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (isDischarge ? " DIS" : " SUC"));
            auto reed = hlm::test::reedStage();
            auto reedFlow = hlm::test::handFlow(reed);
            c.change(reed, reedFlow);
            const auto r = ReedValveSolver::solve(reed, reedFlow, isDischarge, reed.liftM(), 0.0);
            hlm::test::expectZeroRun(r);
            // rfind with start position 0 can match only at the very beginning, so this is a
            // starts-with test: 0 for the right prefix, npos for anything else.
            EXPECT_EQ(r.logMessage.rfind("Reed cantilever | no run: ", 0), 0u) << r.logMessage;
            // These two figures belong to the reed result and aren't covered by expectZeroRun.
            // Comparing with 0.0 also catches NaN, which equals nothing.
            EXPECT_EQ(r.naturalFrequencyHz, 0.0);
            EXPECT_EQ(r.beamStiffnessNm, 0.0);

            // The feather solver gets its own stage and flow with the same change applied anew, so
            // nothing carries over from the reed run.
            auto feather = hlm::test::featherStage();
            auto featherFlow = hlm::test::handFlow(feather);
            c.change(feather, featherFlow);
            const auto f = FeatherValveSolver::solve(feather, featherFlow, isDischarge, feather.liftM(), 0.0);
            hlm::test::expectZeroRun(f);
            EXPECT_EQ(f.logMessage.rfind(isDischarge ? "Feather DIS no run: " : "Feather SUC no run: ", 0), 0u)
                << f.logMessage;
        }
    }
}

TEST(StripSolverInputs, OddButUsableInputsStayFinite) {
    // The lift is a field of its own because the solvers take it as an argument; the zero-lift
    // case therefore changes nothing in the stage.
    struct Case {
        const char* name;
        void (*change)(CompressorParams&, FlowResult&);
        double liftM;
    };
    // The contrast with the degenerate table is the point: these values must still produce a run.
    // With 10^12 steps per revolution, a solver without a bound would hang or run out of memory
    // rather than fail an expectation.
    const Case cases[] = {
        {"huge step count is bounded", [](CompressorParams& p, FlowResult&) { p.odeStepsPerRev = 1'000'000'000'000; },
         0.0015},
        {"negative step count", [](CompressorParams& p, FlowResult&) { p.odeStepsPerRev = -5; }, 0.0015},
        {"no swept volume", [](CompressorParams&, FlowResult& f) { f.Vdh = 0.0; }, 0.0015},
        {"zero clearance", [](CompressorParams& p, FlowResult&) { p.heClearance = 0.0; }, 0.0015},
        {"zero lift", [](CompressorParams&, FlowResult&) {}, 0.0},
        {"negative strip count", [](CompressorParams& p, FlowResult&) { p.nStrips = -3; }, 0.0015},
        {"discharge below suction", [](CompressorParams& p, FlowResult&) { p.pDisGauge = 0.5; }, 0.0015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reed = hlm::test::reedStage();
        auto flow = hlm::test::handFlow(reed);
        c.change(reed, flow);
        // The changes above were made to the reed stage, so the fields they touch are carried over
        // by hand. A new case that alters another stage field needs a line here too, or the
        // feather solver would run without the change. The flow is shared and needs no copying.
        auto feather = hlm::test::featherStage();
        feather.odeStepsPerRev = reed.odeStepsPerRev;
        feather.heClearance = reed.heClearance;
        feather.nStrips = reed.nStrips;
        feather.pDisGauge = reed.pDisGauge;
        for (bool isDischarge : {false, true}) {
            const auto r = ReedValveSolver::solve(reed, flow, isDischarge, c.liftM, std::numbers::pi);
            hlm::test::expectWellFormed(r);
            // Needed beside expectWellFormed, which also accepts a result whose lists are all
            // empty: equal lengths of 0 and no value that isn't finite.
            EXPECT_FALSE(r.theta.empty());
            hlm::test::expectWellFormed(FeatherValveSolver::solve(feather, flow, isDischarge, c.liftM, 0.0));
        }
    }
}

TEST(PoppetSolverInputs, DegenerateStagesGiveZeroRuns) {
    std::vector<Degenerate> cases(std::begin(kCommonDegenerates), std::end(kCommonDegenerates));
    // Zero means something else here than for the strip solvers: they read a zero spring rate or
    // mass as a call for their fallbacks, and run with zero lift, while the poppet solver must
    // refuse all three.
    cases.push_back({"spring rate 0", [](CompressorParams& p, FlowResult&) { p.springK = 0.0; }});
    cases.push_back({"ring mass 0", [](CompressorParams& p, FlowResult&) { p.ringMass = 0.0; }});
    cases.push_back({"lift 0", [](CompressorParams& p, FlowResult&) { p.liftInch = 0.0; }});
    cases.push_back({"lift NaN", [](CompressorParams& p, FlowResult&) { p.liftInch = kNaN; }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = hlm::test::poppetStage();
        auto flow = hlm::test::handFlow(p);
        c.change(p, flow);
        // A refusal has to look the same whether or not traces are recorded, so the zero
        // statistics and the message are checked in both modes.
        for (const auto record : {hlm::physics::TraceRecording::Full, hlm::physics::TraceRecording::None}) {
            const auto r = PoppetValveSolver::solve(p, flow, false, p.liftM(), 1.0, 0.0, record);
            hlm::test::expectZeroRun(r);
            EXPECT_EQ(r.logMessage.rfind("PoppetValveSolver Conical SUC no run: ", 0), 0u) << r.logMessage;
        }
    }
    // Here the stage and flow are sound and NaN comes in through the argument that is 1.0 above,
    // so the solver must check its arguments as well as the stage.
    const auto p = hlm::test::poppetStage();
    hlm::test::expectZeroRun(PoppetValveSolver::solve(p, hlm::test::handFlow(p), true, p.liftM(), kNaN, 0.0,
                                                                         hlm::physics::TraceRecording::Full));
}

// A crank-end run: the callers pass a copy with no head-end valves and offset π.
CompressorParams crankEnd(CompressorParams p) {
    // The parameter is taken by value, so clearing the head-end valves leaves the caller's stage
    // intact for its head-end run.
    p.heSuctionValves = 0;
    p.heDischargeValves = 0;
    return p;
}

// The counterpart to the refusal tests: ordinary stages of the valve families, with a flow from
// ValveFlowEngine instead of handFlow, must give finite results from whichever solver their valve
// type selects.
TEST(SolverFixtures, EveryFamilyStageGivesFiniteMotion) {
    for (const auto& stage : hlm::test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        const CompressorParams& p = stage.params;
        const auto flow = hlm::physics::ValveFlowEngine::compute(p, hlm::test::suctionState(p),
                                                                 hlm::test::dischargeState(p), p.liftM(),
                                                                 p.dischargeLiftM(), 1.0, [](std::string_view) {});
        struct End {
            CompressorParams params;
            double offset;
        };
        std::vector<End> ends{{p, 0.0}};
        // The crank end is run only if the stage has valves there; otherwise the head end is the
        // sole entry.
        if (p.ceSuctionValves + p.ceDischargeValves > 0) ends.push_back({crankEnd(p), std::numbers::pi});

        for (const auto& end : ends) {
            for (bool isDischarge : {false, true}) {
                // One number labels both end and side: 0 is head-end suction, 10 head-end
                // discharge, about 3.14 crank-end suction and about 13.14 crank-end discharge.
                SCOPED_TRACE(end.offset + (isDischarge ? 10.0 : 0.0));
                const double lift = isDischarge ? p.dischargeLiftM() : p.liftM();
                switch (hlm::model::solverKind(p.valveType)) {
                    case hlm::model::DynamicsSolverKind::Poppet:
                        hlm::test::expectWellFormed(
                            PoppetValveSolver::solve(end.params, flow, isDischarge, lift, 1.0, end.offset,
                                                     hlm::physics::TraceRecording::Full));
                        break;
                    case hlm::model::DynamicsSolverKind::Reed:
                        hlm::test::expectWellFormed(
                            ReedValveSolver::solve(end.params, flow, isDischarge, lift, end.offset));
                        break;
                    case hlm::model::DynamicsSolverKind::Feather:
                        hlm::test::expectWellFormed(
                            FeatherValveSolver::solve(end.params, flow, isDischarge, lift, end.offset));
                        break;
                    // Nothing to solve per end for this kind; ring-plate stages are checked once
                    // per stage after this loop.
                    case hlm::model::DynamicsSolverKind::Rk4RingPlate: break;
                }
            }
        }
        // Uses the whole stage, not the per-end copies, and goes through the multi-ring simulation
        // and the modal analysis. The traces must hold one entry per ring and 360 angles.
        if (hlm::model::isRingPlateFamily(p.valveType)) {
            const auto rings =
                hlm::physics::MultiRingDynamics::simulate(p.nRings, p, flow, p.liftM(), p.springK, 1.0);
            EXPECT_EQ(rings.rings.size(), static_cast<std::size_t>(p.nRings));
            EXPECT_EQ(rings.thetaDegrees.size(), 360u);
            EXPECT_TRUE(hlm::test::allFinite(rings.aggregateAreaTrace));
            for (const auto& ring : rings.rings) EXPECT_TRUE(hlm::test::allFinite(ring.liftTrace));

            const auto modes = hlm::physics::FourDOFRingModel::analyze(
                p.ringMaterial, p.valveType == hlm::model::ValveType::Plate, p.valveOD, p.valveID, p.ringThickness,
                p.ringMass, p.springK, p.rpm);
            for (const auto& mode : modes.modes) EXPECT_TRUE(std::isfinite(mode.frequency));
            EXPECT_TRUE(std::isfinite(modes.flutterRiskIndex));
        }
    }
}

}  // namespace

namespace {

// Returns a bool instead of raising expectations, so the caller decides what a non-finite value
// means. It also covers peakLiftMm, which expectWellFormed leaves out, but doesn't compare list
// lengths, and empty lists pass.
bool allFinite(const hlm::physics::ODEResult& r) {
    for (const auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
        for (double v : *list)
            if (!std::isfinite(v)) return false;
    for (double v : {r.maxVelocity, r.maxImpactVelocity, r.openFraction, r.bounceRisk, r.flutterRisk, r.composite,
                     r.maxDeltaPressureBar, r.closeAngleDeg, r.peakLiftMm})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

TEST(ValveMotionInputs, StiffTypableInputsAreFiniteOrNotComputed) {
    // Typable values that once gave NaN lists or infinite maxima: the run is either
    // finite throughout or too stiff to integrate within the sub-step bound, and
    // then not computed, with its reason, empty lists and zero statistics.
    struct Case {
        const char* name;
        void (*change)(CompressorParams&);
    };
    const Case cases[] = {
        {"ring mass 1e-6 kg", [](CompressorParams& p) { p.ringMass = 1e-6; }},
        {"damping ratio 50", [](CompressorParams& p) { p.dampingRatio = 50.0; }},
        {"spring rate 1e7 N/m", [](CompressorParams& p) { p.springK = 1e7; }},
    };
    for (const auto& family : hlm::test::allFamilyStages()) {
        for (const auto& c : cases) {
            // Copied afresh for each case, so that the changes don't pile up. handFlow reads only
            // bore and stroke, which no case alters, so the flow stays that of the unchanged
            // stage.
            auto p = family.params;
            c.change(p);
            const FlowResult flow = hlm::test::handFlow(p);
            for (bool isDischarge : {false, true}) {
                SCOPED_TRACE(family.name + " " + c.name + (isDischarge ? " DIS" : " SUC"));
                const auto r = hlm::analysis::AnalysisEngine::solveValveEnd(p, flow, isDischarge, p.liftM(), 1.0, 0.0);
                // The reason string tells the two permitted outcomes apart, and each branch then
                // holds the result to its own rules, so a half-finished run fits neither.
                if (r.notComputedReason.empty()) {
                    EXPECT_TRUE(allFinite(r));
                    // allFinite is true for empty lists, so without this an empty result that
                    // gives no reason would pass.
                    EXPECT_FALSE(r.theta.empty());
                } else {
                    EXPECT_TRUE(r.theta.empty());
                    EXPECT_EQ(r.maxVelocity, 0.0);
                    EXPECT_EQ(r.bounceCount, 0);
                    // The reason must also appear in the log text, so a reader of the log alone
                    // learns why there is no motion.
                    EXPECT_NE(r.logMessage.find(r.notComputedReason), std::string::npos) << r.logMessage;
                }
            }
        }
    }
}
