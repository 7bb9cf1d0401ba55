#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/PipelineChecks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ResultFiniteness.h"
#include "core/analysis/StageVerdicts.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/ElementMaterial.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/physics/EulerPulsationSolver.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/FeatherValveSolver.h"
#include "core/physics/GasDatabase.h"
#include "core/physics/PengRobinsonEOS.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/physics/NormalFlow.h"
#include "core/physics/PulsationNetwork.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/ReedValveSolver.h"
#include "core/physics/ValveElementLoads.h"
#include "core/physics/ValveEndPressure.h"
#include "core/physics/WithholdableScales.h"
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/RecentResults.h"
#include "core/util/Units.h"

#include <tbb/parallel_invoke.h>

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using physics::EOSResult;
using physics::FlowResult;
using physics::ODEResult;


using RejectedInput = AnalysisEngine::RejectedInput;

//! Essential inputs that input completion cannot supply, in plain words.
std::vector<RejectedInput> missingInputs(const CompressorParams& p, std::span<const model::GasFraction> mixture) {
    std::vector<RejectedInput> missing;
    auto require = [&](bool ok, const char* field, const char* what) {
        if (!ok) missing.push_back({field, what});
    };
    require(p.rpm > 0.0, "rpm", "speed (rpm) must be above 0");
    require(p.boreDiameter > 0.0, "boreDiameter", "bore diameter must be above 0");
    require(p.stroke > 0.0, "stroke", "stroke must be above 0");
    require(p.pSucGauge > 0.0, "pSucGauge", "suction pressure must be above 0");
    require(p.pDisGauge > 0.0, "pDisGauge", "discharge pressure must be above 0");
    if (p.pSucGauge > 0.0 && p.pDisGauge > 0.0) require(p.pDisGauge > p.pSucGauge, "pDisGauge", "discharge pressure must be above suction pressure");
    // A rod as wide as the bore leaves its cylinder end no piston face: no chamber to compress in.
    if (p.boreDiameter > 0.0) {
        require(p.heRodDiameter < p.boreDiameter, "heRodDiameter", "the piston rod must be narrower than the bore");
        require(p.ceRodDiameter < p.boreDiameter, "ceRodDiameter", "the piston rod must be narrower than the bore");
    }
    const bool anyKnown = std::any_of(mixture.begin(), mixture.end(), [](const model::GasFraction& f) {
        return physics::GasDatabase::componentByID(f.componentID) != nullptr && f.molPercent > 0.0;
    });
    require(anyKnown, "gasMixture", "gas mixture has no known component");
    return missing;
}

//! The fields out of range, each with its reason (AnalysisEngine::outOfRangeInputs).
std::vector<RejectedInput> outOfRange(const CompressorParams& stage, const CompressorParams& completed);

struct ElementDefaults {
    double springK, springPreload, ringMass, dampingRatio, restitutionCoeff;
};

ElementDefaults elementDefaults(const CompressorParams& c) {
    using model::ValveSubtype;
    switch (c.valveType) {
        case model::ValveType::Poppet:
            switch (c.valveSubtype) {
                case ValveSubtype::Spherical: return {50000, 20, 0.02, 0.07, 0.72};
                case ValveSubtype::GuidedStem: return {100000, 60, 0.12, 0.07, 0.6};
                case ValveSubtype::DoubleBeat: return {120000, 70, 0.15, 0.07, 0.58};
                default: return {80000, 50, 0.08, 0.07, 0.65};
            }
        case model::ValveType::Reed: return {c.reedStiffness(), 0, c.reedEffectiveMassKg(), 0.04, 0.3};
        case model::ValveType::Feather: return {c.featherStripStiffness(), 0, c.featherStripMassKg(), 0.05, 0.35};
        default: return {50000, 20, 0.035, 0.08, 0.6};
    }
}

// The pulsation and the cylinder pressure tables (of the valve ends and of the
// ring model, physics::sharedPressureTable) depend on the stage, not on its
// valves: an engineer who re-runs a stage after changing a valve gets them from
// the last runs (the same values; they are a half of a first run).
struct PulsationInputs {
    physics::PulsationNetwork network;
    double suctionBar, dischargeBar, gamma, suctionDensity, rpm, stroke, crankRodRatio;

    bool operator==(const PulsationInputs&) const = default;
};

std::shared_ptr<const physics::EulerPulsationResult> recentPulsation(const PulsationInputs& in) {
    static util::RecentResults<PulsationInputs, physics::EulerPulsationResult, 8> recent;
    return recent.get(in, [&in] {
        return physics::EulerPulsationSolver::analyze(in.network, in.suctionBar, in.dischargeBar, in.gamma,
                                                      in.suctionDensity, in.rpm, in.stroke, in.crankRodRatio);
    });
}

//! The flow figures of the valves the port and pressure-drop checks judge: the head end's, or the
//! crank end's on a stage with no head-end valves, as the cylinder pressure picks its end.
struct ValvedEndFlow {
    double gasVelSucMpm = 0.0;
    double gasVelDisMpm = 0.0;
    double dPSucBar = 0.0;
    double dPDisBar = 0.0;
    double machSuc = 0.0;
    double machDis = 0.0;
};

ValvedEndFlow valvedEndFlow(const FlowResult& f, const CompressorParams& c) {
    if (physics::cylinderData(c, f).headEnd)
        return {f.gasVelSucHE, f.gasVelDisHE, f.dPSucHE, f.dPDisHE, f.machSucHE, f.machDisHE};
    return {f.gasVelSucCE, f.gasVelDisCE, f.dPSucCE, f.dPDisCE, f.machSucCE, f.machDisCE};
}

}  // namespace

ValvePressureDropResult valvePressureDrop(const CompressorParams& completed, const EOSResult& eosSuc,
                                          const EOSResult& eosDis, const FlowResult& flow, const CdODEResult& cd) {
    const ValvedEndFlow valved = valvedEndFlow(flow, completed);
    return ValvePressureDropAnalysis::atHeldLift(completed, eosSuc, eosDis, valved.gasVelSucMpm, valved.gasVelDisMpm,
                                                 cd);
}

PortVelocCoeffResult AnalysisEngine::portCheck(const CompressorParams& completed, const EOSResult& eosSuc,
                                               const EOSResult& eosDis, const FlowResult& flow,
                                               const ValvePressureDropResult& api618Drop,
                                               const physics::ODEResult& odeSuc, const physics::ODEResult& odeDis,
                                               const std::optional<physics::ODEResult>& ceSuc,
                                               const std::optional<physics::ODEResult>& ceDis) {
    // A valve that stays shut has no discharge coefficient and no drop of its own to choke on; one
    // that opens, no more than its motion holds.
    const auto drops = [&completed](double lossModelBar, double apiBar, const physics::ODEResult& run, double liftM) {
        const double held = PortVelocCoeffAnalysis::heldValveDropBar(completed, run.peakLiftMm, liftM);
        return PortVelocCoeffAnalysis::ValveDrops{.lossModelBar = lossModelBar,
                                                  .api618Bar = runOpensValve(run, liftM) ? std::min(apiBar, held) : 0.0};
    };
    const double liftSucM = completed.liftM();
    const double liftDisM = completed.dischargeLiftM();
    const ValvedEndFlow valved = valvedEndFlow(flow, completed);
    PortVelocCoeffResult port = PortVelocCoeffAnalysis::analyze(
        completed, eosSuc, eosDis, valved.gasVelSucMpm, valved.gasVelDisMpm,
        drops(valved.dPSucBar, api618Drop.dpValveSucBar, odeSuc, liftSucM),
        drops(valved.dPDisBar, api618Drop.dpValveDisBar, odeDis, liftDisM), valved.machSuc, valved.machDis,
        flow.cSoundSucMs, flow.cSoundDisMs);
    const bool headEndValved = physics::cylinderData(completed, flow).headEnd;
    (headEndValved ? port.chokedHeadEnd : port.chokedCrankEnd) = port.choked;
    if (!headEndValved || !ceSuc || !ceDis) return port;
    // The crank end chokes on its own drops, from the discharge coefficients its own runs give.
    const CdODEResult cd = CdODEAnalysis::analyze(*ceSuc, *ceDis, liftSucM, liftDisM, flow.zetaSucHE, flow.zetaDisHE);
    const ValvePressureDropResult crankDrop =
        ValvePressureDropAnalysis::atHeldLift(completed, eosSuc, eosDis, flow.gasVelSucCE, flow.gasVelDisCE, cd);
    const PortVelocCoeffResult crankEnd = PortVelocCoeffAnalysis::analyze(
        completed, eosSuc, eosDis, flow.gasVelSucCE, flow.gasVelDisCE,
        drops(flow.dPSucCE, crankDrop.dpValveSucBar, *ceSuc, liftSucM),
        drops(flow.dPDisCE, crankDrop.dpValveDisBar, *ceDis, liftDisM), flow.machSucCE, flow.machDisCE,
        flow.cSoundSucMs, flow.cSoundDisMs);
    // The stage's verdict is the end nearer choking; the velocities stay the valved end's.
    port.chokedCrankEnd = crankEnd.choked;
    port.choked = port.chokedHeadEnd || port.chokedCrankEnd;
    port.actualPRatio = std::min(port.actualPRatio, crankEnd.actualPRatio);
    port.riskLevel = std::max(port.riskLevel, crankEnd.riskLevel);
    return port;
}

void elementModes(const CompressorParams& stage, double liftSucM, AnalysisResult& r) {
    const bool ringPlate = model::isRingPlateFamily(stage.valveType);
    r.modalResult = ModalAnalysis::analyze(model::elementMaterial(stage), ringPlate, stage.valveOD, liftSucM, stage.ringMass,
                                           stage.springK, stage.rpm);
    if (ringPlate)
        r.fourDOFResult = physics::FourDOFRingModel::analyze(model::elementMaterial(stage), stage.valveType == model::ValveType::Plate,
                                                             stage.valveOD, stage.valveID, stage.ringThickness,
                                                             stage.ringMass, stage.springK, stage.rpm);
    else
        r.fourDOFResult.resonanceMarginPercent = 100.0;
}

double AnalysisEngine::isentropicExponent(const CompressorParams& stage, std::span<const model::GasFraction> mixture,
                                          const EOSResult& eosSuc) {
    if (stage.kRealLocked && stage.kReal > 1.0 && stage.kReal < 3.0) return stage.kReal;
    double cpSum = 0.0;
    double percentSum = 0.0;
    for (const auto& f : mixture) {
        percentSum += f.molPercent;
        if (const auto* c = physics::GasDatabase::componentByID(f.componentID)) cpSum += c->Cp0 * f.molPercent;
    }
    const double cp = cpSum / std::max(percentSum, 1.0);
    const double kIdeal = cp / std::max(cp - physics::kGasConstantJPerMolK, 0.01);
    return eosSuc.kReal > 1.05 && eosSuc.kReal < 2.5 ? eosSuc.kReal : kIdeal;
}

CompressionPath AnalysisEngine::isentropicCompression(const CompressorParams& stage,
                                                      std::span<const model::GasFraction> mixture,
                                                      const EOSResult& eosSuc, double suctionTempK, double ps,
                                                      double pd) {
    const auto idealRatio = [&](double k) { return suctionTempK * std::pow(pd / ps, (k - 1.0) / k); };
    if (!(stage.kRealLocked && stage.kReal > 1.0 && stage.kReal < 3.0)) {
        const physics::IsentropicPath path = physics::RealGasIsentrope::path(
            stage.eosModel, mixture, suctionTempK, ps * util::kPaPerBar, pd * util::kPaPerBar);
        if (path.computed) return {.exponent = path.volumeExponent, .dischargeTemperatureK = path.endTemperatureK};
    }
    const double k = isentropicExponent(stage, mixture, eosSuc);
    return {.exponent = k, .dischargeTemperatureK = idealRatio(k)};
}

CompressionPath AnalysisEngine::cylinderCompression(const CompressorParams& stage, const CompressionPath& isentrope,
                                                    double suctionTempK, double ps, double pd) {
    const double n = stage.polytropicN;
    if (!(n > kMinCompressionExponent && n < kMaxCompressionExponent)) return isentrope;
    return {.exponent = n, .dischargeTemperatureK = suctionTempK * std::pow(pd / ps, (n - 1.0) / n)};
}

CompressorParams AnalysisEngine::completeInputs(const CompressorParams& stage, double polytropicN) {
    CompressorParams c = stage;
    c.kReal = polytropicN;  // the solvers read kReal as the polytropic exponent
    if (stage.odeStepsPerRev < model::kMinStepsPerRev) c.odeStepsPerRev = model::kDefaultStepsPerRev;
    c.odeStepsPerRev = std::min(c.odeStepsPerRev, model::kMaxStepsPerRev);
    if (stage.couplingIterations < 1) c.couplingIterations = model::kDefaultCouplingIterations;
    c.couplingIterations = std::min(c.couplingIterations, model::kMaxCouplingIterations);
    c.nRings = util::clampCount<std::int64_t>(stage.nRings, 0, model::kMaxRingCount);
    if (stage.liftInch <= 0.0) {
        const double diameterMm = (stage.valveOD > 0.0 ? stage.valveOD : 0.35 * stage.boreDiameter) * 1000.0;
        c.liftInch = std::max(0.01 * diameterMm, 2.0) / util::kMmPerInch;
    }
    if (stage.liftDisInch <= 0.0) c.liftDisInch = 0.88 * c.liftInch;
    // Reed and feather values come from the strip geometry of the copy as completed so far.
    const ElementDefaults d = elementDefaults(c);
    if (stage.springK <= 0.0) c.springK = d.springK;
    if (stage.springPreload <= 0.0) c.springPreload = d.springPreload;
    if (stage.ringMass <= 0.0) c.ringMass = d.ringMass;
    if (stage.dampingRatio <= 0.0) c.dampingRatio = d.dampingRatio;
    if (stage.restitutionCoeff <= 0.0) c.restitutionCoeff = d.restitutionCoeff;
    return c;
}

namespace {

//! How the input check names a field and shows its range, where plain words read
//! better than the key. `missingUpToZero`: a value of 0 or less is named as a
//! missing input instead (missingInputs).
struct InputWords {
    std::string_view field;
    std::string_view words;
    double perStored;
    std::string_view unit;
    bool missingUpToZero = false;
};

constexpr InputWords kInputWords[] = {
    {"rpm", "speed (rpm)", 1.0, "", true},
    {"boreDiameter", "bore diameter", 1000.0, " mm", true},
    {"stroke", "stroke", 1000.0, " mm", true},
    {"pSucGauge", "suction pressure", 1.0, " bar", true},
    {"pDisGauge", "discharge pressure", 1.0, " bar", true},
    {"tSucC", "suction temperature", 1.0, " °C"},
    {"kReal", "compression exponent (kReal)", 1.0, ""},
    {"ringMass", "moving element mass", 1000.0, " g"},
};

//! A field without plain words is named by its key, its range in the stored unit.
InputWords inputWords(std::string_view field) {
    const auto it = std::find_if(std::begin(kInputWords), std::end(kInputWords),
                                 [&](const InputWords& w) { return w.field == field; });
    return it != std::end(kInputWords) ? *it : InputWords{field, field, 1.0, ""};
}

}  // namespace

std::string_view AnalysisEngine::inputName(std::string_view field) { return inputWords(field).words; }

std::vector<std::string> AnalysisEngine::outOfRangeInputs(const CompressorParams& stage,
                                                         const CompressorParams& completed) {
    std::vector<std::string> reasons;
    for (RejectedInput& r : outOfRange(stage, completed)) reasons.push_back(std::move(r.reason));
    return reasons;
}

namespace {

std::vector<RejectedInput> outOfRange(const CompressorParams& stage, const CompressorParams& completed) {
    std::vector<RejectedInput> out;
    // Only a locked kReal is an exponent; without a polytropicN it is the one the cylinder follows.
    const bool polytropicGiven = stage.polytropicN > AnalysisEngine::kMinCompressionExponent &&
                                 stage.polytropicN < AnalysisEngine::kMaxCompressionExponent;
    const bool kRealIsExponent = stage.kRealLocked && !polytropicGiven;
    const auto check = [&](std::string_view field, model::FieldBounds bounds, double given, double completedValue) {
        const InputWords words = inputWords(field);
        double value = given;
        if (field == "kReal") {
            if (!kRealIsExponent) return;
        } else if (words.missingUpToZero) {
            if (given <= 0.0) return;  // NaN fails every comparison: a value "not ≤ 0" is given and checked
        } else if (given == 0.0) {
            // 0 is "not given": the analysis supplies the value (one ring, one cylinder,
            // 200 GPa, no duct, ...). Where the table says so, the default must lie in range too.
            if (!bounds.zeroMeansDefault) return;
            value = completedValue;
        }
        bounds.zeroMeansDefault = false;  // a completed value has had its default filled in
        if (!bounds.admits(value)) {
            out.push_back({std::string(field),
                           util::format("{} must lie {}{}", words.words, bounds.scaled(words.perStored).text(), words.unit)});
        }
    };
    // Every field of the bounds table, by the table's own list; each row's range is
    // taken as the list states it rather than looked up by name, which for the whole
    // list compared every name with every other on every run.
#define HLM_CHECK_BOUNDED_FIELD(name, min, max, ...)                                         \
    check(#name, model::FieldBounds{min, max, __VA_ARGS__}, static_cast<double>(stage.name), \
          static_cast<double>(completed.name));
    HLM_COMPRESSOR_PARAMS_BOUNDS(HLM_CHECK_BOUNDED_FIELD)
#undef HLM_CHECK_BOUNDED_FIELD
    return out;
}

}  // namespace

namespace {

//! A suction or discharge state the equation of state finds liquid: every model of the analysis works a
//! gas, so the stage is refused with that state named. Peng-Robinson decides for both equations of state,
//! as the virial model's truncated series has no liquid branch (it gives propane at 20 bar and 30 °C,
//! above its 10.8 bar vapour pressure, a Z of 0.68). The discharge state is the cylinder's compression's
//! end, at the temperature the run starts from.
std::optional<RejectedInput> liquidState(const CompressorParams& stage, std::span<const model::GasFraction> mixture) {
    const auto liquid = [&](double temperatureK, double pressureBar) {
        const physics::EOSResult state =
            physics::PengRobinsonEOS::compute(mixture, temperatureK, pressureBar * util::kPaPerBar);
        return state.isValid && physics::PengRobinsonEOS::phase(state.A, state.B) == physics::FluidPhase::Liquid;
    };
    // The reason, then the state it names: "…: 20 bar, 30.0 °C".
    const auto refused = [](std::string field, l10n::L10n why, double pressureBar, double temperatureK) {
        return RejectedInput{std::move(field), util::format("{}: {:.4g} bar, {:.1f} °C", l10n::englishText(why),
                                                            pressureBar, util::kelvinToCelsius(temperatureK))};
    };
    const double ts = util::celsiusToKelvin(stage.tSucC);
    const double ps = stage.pSucGauge;
    const double pd = stage.pDisGauge;
    if (liquid(ts, ps)) return refused("pSucGauge", l10n::L10n::whySuctionStateLiquid, ps, ts);
    const physics::EOSResult suction = physics::EOSFactory::compute(stage.eosModel, mixture, ts, ps * util::kPaPerBar);
    const CompressionPath isentrope = AnalysisEngine::isentropicCompression(stage, mixture, suction, ts, ps, pd);
    const double td = AnalysisEngine::cylinderCompression(stage, isentrope, ts, ps, pd).dischargeTemperatureK;
    if (liquid(td, pd)) return refused("pDisGauge", l10n::L10n::whyDischargeStateLiquid, pd, td);
    return std::nullopt;
}

}  // namespace

std::vector<RejectedInput> AnalysisEngine::rejectedInputFields(const CompressorParams& stage,
                                                               std::span<const model::GasFraction> mixture) {
    std::vector<RejectedInput> rejected = missingInputs(stage, mixture);
    const auto ranges = outOfRange(stage, completeInputs(stage, stage.effectivePolytropicN()));
    rejected.insert(rejected.end(), ranges.begin(), ranges.end());
    // The gas's states are worked only from inputs that stand.
    if (rejected.empty())
        if (std::optional<RejectedInput> liquid = liquidState(stage, mixture)) rejected.push_back(std::move(*liquid));
    return rejected;
}

std::vector<std::string> AnalysisEngine::rejectedInputs(const CompressorParams& stage,
                                                       std::span<const model::GasFraction> mixture) {
    std::vector<std::string> reasons;
    for (RejectedInput& r : rejectedInputFields(stage, mixture)) reasons.push_back(std::move(r.reason));
    return reasons;
}

ODEResult AnalysisEngine::solveValveEnd(const CompressorParams& c, const FlowResult& flow, bool isDischarge,
                                        double liftM, double pulsationFactor, double crankOffset,
                                        const RingPlateSolver& ringPlateSolver,
                                        const std::shared_ptr<const physics::CylinderPressureTable>& pressure,
                                        physics::TraceRecording recording) {
    switch (model::solverKind(c.valveType)) {
        case model::DynamicsSolverKind::Feather:
            return physics::FeatherValveSolver::solve(c, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case model::DynamicsSolverKind::Reed:
            return physics::ReedValveSolver::solve(c, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case model::DynamicsSolverKind::Poppet:
            return physics::PoppetValveSolver::solve(c, flow, isDischarge, liftM, pulsationFactor, crankOffset,
                                                     recording, pressure);
        case model::DynamicsSolverKind::Rk4RingPlate: break;
    }
    const RingPlateSolver defaultSolver = [&pressure](const CompressorParams& p, const FlowResult& f, bool dis,
                                                      double lift, double springK, double pulsation, double offset,
                                                      physics::TraceRecording record) {
        return physics::RK4ODESolver::solve(p, f, dis, lift, springK, pulsation, offset, record, pressure);
    };
    const RingPlateSolver& solve = ringPlateSolver ? ringPlateSolver : defaultSolver;
    ODEResult r = solve(c, flow, isDischarge, liftM, c.springK, pulsationFactor, crankOffset, recording);
    // An element that rebounds on nearly every step never settled: try once
    // more with a softer preload and keep that run whatever it shows.
    if (r.bounceCount >= c.odeStepsPerRev - 1) {
        CompressorParams reduced = c;
        reduced.springPreload = 0.3 * c.springPreload;
        r = solve(reduced, flow, isDischarge, liftM, reduced.springK, pulsationFactor, crankOffset, recording);
    }
    return r;
}

AnalysisEngine::ValveMotionRuns AnalysisEngine::valveMotionRuns(const CompressorParams& completed, const FlowResult& flow,
                                                               double liftSucM, double liftDisM,
                                                               double pulsationFactor,
                                                               physics::TraceRecording recording) {
    // Summed as reals, so that no stored count can overflow.
    const auto anyOf = [](std::int64_t a, std::int64_t b) { return static_cast<double>(a) + static_cast<double>(b) >= 1.0; };
    // A crank end with valves on one side only draws no gas: its valves get no run over a cycle it cannot make.
    const bool crankEndRuns = anyOf(completed.heSuctionValves, completed.heDischargeValves) &&
                          anyOf(completed.ceSuctionValves, completed.ceDischargeValves) &&
                          !completed.crankEndValvesOneSided();
    CompressorParams crankEnd = completed;
    crankEnd.heSuctionValves = 0;
    crankEnd.heDischargeValves = 0;
    std::shared_ptr<const physics::CylinderPressureTable> headTable;
    std::shared_ptr<const physics::CylinderPressureTable> crankTable;
    tbb::parallel_invoke([&] { headTable = physics::sharedValveEndPressureTable(completed, flow, 0.0); },
                         [&] {
                             if (crankEndRuns)
                                 crankTable = physics::sharedValveEndPressureTable(crankEnd, flow, std::numbers::pi);
                         });
    ValveMotionRuns runs;
    ODEResult ceSuc;
    ODEResult ceDis;
    tbb::parallel_invoke(
        [&] {
            runs.suction =
                solveValveEnd(completed, flow, false, liftSucM, pulsationFactor, 0.0, {}, headTable, recording);
        },
        [&] {
            runs.discharge =
                solveValveEnd(completed, flow, true, liftDisM, pulsationFactor, 0.0, {}, headTable, recording);
        },
        [&] {
            if (crankEndRuns)
                ceSuc = solveValveEnd(crankEnd, flow, false, liftSucM, pulsationFactor, std::numbers::pi, {},
                                      crankTable, recording);
        },
        [&] {
            if (crankEndRuns)
                ceDis = solveValveEnd(crankEnd, flow, true, liftDisM, pulsationFactor, std::numbers::pi, {},
                                      crankTable, recording);
        });
    if (crankEndRuns) {
        runs.crankEndSuction = std::move(ceSuc);
        runs.crankEndDischarge = std::move(ceDis);
    }
    return runs;
}

ThermodynamicValues AnalysisEngine::thermodynamicValues(const EOSResult& eosSuc, const EOSResult& eosDis,
                                                       const FlowResult& flow, double Ts, double ps, double pd,
                                                       const CompressionPath& isentrope, double n) {
    ThermodynamicValues t;
    t.zAvg = (eosSuc.Z + eosDis.Z) / 2.0;
    const double rp = pd / (ps <= 0.01 ? 0.01 : ps);
    if (eosSuc.MW > 1.0 && Ts > 100.0 && rp > 1.001) {
        const double R = physics::kGasConstantJPerKmolK / eosSuc.MW;
        auto head = [&](double e, double z) {
            return e > 1.001 ? e / (e - 1.0) * R * z * Ts * (std::pow(rp, (e - 1.0) / e) - 1.0) / 1000.0 : 0.0;
        };
        // ∫v dp along the real-gas isentrope starts from the suction state's p·v.
        t.isentropicHeadKJ_kg = head(isentrope.exponent, eosSuc.Z);
        t.polytropicHeadKJ_kg = head(n, t.zAvg);
    }
    const double massFlowKgS = physics::massFlowKgS(flow.totalCapacity(), eosSuc.MW);
    t.isentropicPowerKW = t.isentropicHeadKJ_kg > 0.0 ? t.isentropicHeadKJ_kg * massFlowKgS : 0.0;
    t.polytropicPowerKW = t.polytropicHeadKJ_kg > 0.0 ? t.polytropicHeadKJ_kg * massFlowKgS : 0.0;
    t.tDisIsentropicK = isentrope.dischargeTemperatureK;
    t.isentropicExponent = isentrope.exponent;
    t.compressionExponent = n;
    return t;
}

IndicatorDiagramValues AnalysisEngine::indicatorDiagrams(const CompressorParams& c, const FlowResult& f,
                                                         double isentropicExponent, double ps, double pd, double n) {
    using std::numbers::pi;
    IndicatorDiagramValues d;
    const double kE = isentropicExponent;
    const bool cylinder = c.boreDiameter > 0.01 && c.stroke > 0.01;
    // Each end qualifies on its own clearance and valves: a stage without a head-end
    // clearance may still have a crank-end diagram, and an end without suction and
    // discharge valves draws in no gas and develops no cycle (the flow gives it none).
    // The cycle is worked at the cylinder's own pressures, the line's across the valve drops: an end whose
    // suction drop reaches the line's pressure would draw its cylinder to vacuum and has no cycle. A drop
    // past the loss model's range feeds nothing: that end is cycled between its line pressures, so that
    // whether it has a cycle is its geometry's answer, not a withheld drop's.
    const auto heldDrop = [&](bool headEnd, double dropBar) { return lossModelHoldsAtEnd(f, c, headEnd) ? dropBar : 0.0; };
    const double dropSucHE = heldDrop(true, f.dPSucHE);
    const double dropDisHE = heldDrop(true, f.dPDisHE);
    const double dropSucCE = heldDrop(false, f.dPSucCE);
    const double dropDisCE = heldDrop(false, f.dPDisCE);
    const double cylinderSucHE = ps - dropSucHE;
    const double cylinderSucCE = ps - dropSucCE;
    const bool headEnd = cylinder && c.heClearance > 0.0 && c.heClearance < 1.0 && c.heSuctionValves > 0 &&
                         c.heDischargeValves > 0 && cylinderSucHE > 0.0;
    const bool crankEnd = cylinder && c.ceClearance > 0.0 && c.ceClearance < 1.0 && c.ceRodDiameter >= 0.0 &&
                          c.ceRodDiameter < c.boreDiameter && c.ceSuctionValves > 0 && c.ceDischargeValves > 0 &&
                          cylinderSucCE > 0.0;
    if (headEnd) {
        const double swept = c.stroke * pi / 4.0 * c.boreDiameter * c.boreDiameter;
        const auto end = IndicatorDiagram::analyze(swept, c.heClearance * swept, cylinderSucHE, pd + dropDisHE,
                                                   std::max(n, 1.001), kE, ps, pd);
        d.pvPointsHE = end.points;
        d.wIndicatedKJ = end.wIndicatedKJ;
        d.wIsentropicKJ = end.wIsentropicKJ;
        d.wIsothermalKJ = end.wIsothermalKJ;
        d.meanEffPressKPaHE = swept > 1e-9 ? end.wIndicatedKJ * 1000.0 / swept / 1000.0 : 0.0;
    }
    if (crankEnd) {
        const double swept = c.stroke * pi / 4.0 * (c.boreDiameter * c.boreDiameter - c.ceRodDiameter * c.ceRodDiameter);
        const auto end = IndicatorDiagram::analyze(swept, c.ceClearance * swept, cylinderSucCE, pd + dropDisCE,
                                                   std::max(c.effectivePolytropicN(), 1.001), kE, ps, pd);
        d.pvPointsCE = end.points;
        d.wIndicatedKJCE = end.wIndicatedKJ;
        d.wIsentropicKJCE = end.wIsentropicKJ;
        d.meanEffPressKPaCE = swept > 1e-9 ? end.wIndicatedKJ * 1000.0 / swept / 1000.0 : 0.0;
    }
    d.indicatedEfficiency = d.wIndicatedKJ > 0.001 ? d.wIsentropicKJ / d.wIndicatedKJ : 0.0;
    d.isothermalEfficiency = d.wIndicatedKJ > 0.001 ? d.wIsothermalKJ / d.wIndicatedKJ : 0.0;
    if (c.rpm > 0.0 && (d.wIndicatedKJ > 0.0 || d.wIndicatedKJCE > 0.0))
        d.indicatedPowerKW = c.rpm * (d.wIndicatedKJ + d.wIndicatedKJCE) *
                             static_cast<double>(std::max<std::int64_t>(c.nCylinders, 1)) / 60.0;
    return d;
}

MaterialValues AnalysisEngine::materialValues(const CompressorParams& c, double vImpactSucMs, double vImpactDisMs,
                                              double tDisK, double Ts, double ps, double pd, bool ringPlate) {
    MaterialValues m;
    const auto material = model::elementMaterial(c);
    const double E = model::elementYoungsModulusPa(c);

    m.impactStressAllowMPa = model::allowableStressMPa(material);
    m.impactStressSucMPa = stressWaveImpactStressMPa(c, vImpactSucMs);
    m.impactStressDisMPa = stressWaveImpactStressMPa(c, vImpactDisMs);
    // The thin plate's share of the stress over the allowable, as the impact model rates it.
    m.impactStressSucRatio = kThinPlateImpactShare * m.impactStressSucMPa / std::max(m.impactStressAllowMPa, 0.01);
    m.impactStressDisRatio = kThinPlateImpactShare * m.impactStressDisMPa / std::max(m.impactStressAllowMPa, 0.01);

    if (const std::optional<double> contactStress = physics::elementContactStressMPa(c)) {
        m.pvContactPressureMPa = *contactStress;
        m.pvLimitMPaMs = model::pvLimitMPaMs(material);
        m.pvSucMPaMs = vImpactSucMs * m.pvContactPressureMPa;
        m.pvDisMPaMs = vImpactDisMs * m.pvContactPressureMPa;
    }

    const double td = c.gasDewPointSucC;
    if (td > -900.0 && td < 150.0) {
        // Magnus form of the water vapour pressure.
        const double eSuc = 611.2 * std::exp(17.625 * td / (td + 243.04));
        const double pw = pd * util::kPaPerBar * eSuc / std::max(ps * util::kPaPerBar, 1.0);
        const double L = std::log(std::max(pw, 1e-6) / 611.2);
        m.dewPointDisC = 243.04 * L / (17.625 - L);
        m.dewPointMarginK = m.dewPointDisC - c.wallTempC;
    }

    if (ringPlate) {
        const double dT = tDisK - Ts;
        const double nu = model::poissonRatio(material);
        if (dT > 0.1 && 1.0 - nu > 0.01)
            m.thermalStressMPa = dT * E * model::thermalExpansionPerK(material) / (1.0 - nu) / 1e6;
        m.thermalStressAllowMPa = m.impactStressAllowMPa;
        m.thermalStressRatio = m.thermalStressMPa / std::max(m.impactStressAllowMPa, 0.01);
    }
    return m;
}

std::future<AnalysisResult> AnalysisEngine::analyze(model::HLMProject project) {
    return m_executor.submit([project = std::move(project)] { return runPipeline(project); });
}

physics::EulerPulsationResult AnalysisEngine::stagePulsation(const CompressorParams& stage,
                                                             const physics::EOSResult& eosSuc) {
    // The 1-D model's waves travel at √(γ·p/ρ): with γ the real gas's acoustic exponent c²·ρ/p
    // they travel at the suction state's one speed of sound.
    const double suctionPa = stage.pSucGauge * util::kPaPerBar;
    const double soundSpeed = physics::realGasSpeedOfSound(eosSuc, util::celsiusToKelvin(stage.tSucC), suctionPa);
    const double waveExponent = suctionPa > 0.0 ? soundSpeed * soundSpeed * eosSuc.rho / suctionPa : 0.0;
    return *recentPulsation({.network = physics::PulsationNetwork::makeDefault(stage.pipeLengthM, stage.pipeDiameterM,
                                                                               stage.suctionBottleLength,
                                                                               stage.dischargeBottleLength),
                             .suctionBar = stage.pSucGauge,
                             .dischargeBar = stage.pDisGauge,
                             .gamma = waveExponent,
                             .suctionDensity = eosSuc.rho,
                             .rpm = stage.rpm,
                             .stroke = stage.stroke,
                             .crankRodRatio = stage.crankRodRatio()});
}

AnalysisResult AnalysisEngine::runPipeline(const model::HLMProject& project, const physics::FlowDiagnosticSink& sink) {
    const CompressorParams& stage = project.params;
    const auto& mixture = project.gasMixture;
    auto eos = [&](double temperatureK, double pressurePa) {
        return physics::EOSFactory::compute(stage.eosModel, mixture, temperatureK, pressurePa);
    };

    AnalysisResult r;
    r.missingInputs = rejectedInputs(stage, mixture);

    const double Ts = util::celsiusToKelvin(stage.tSucC);
    const double ps = stage.pSucGauge;
    const double pd = stage.pDisGauge;

    // Gas states, exponents and the polytropic discharge temperature.
    r.eosSuc = eos(Ts, ps * util::kPaPerBar);
    const CompressionPath isentrope = isentropicCompression(stage, mixture, r.eosSuc, Ts, ps, pd);
    const double k = isentrope.exponent;
    const CompressionPath cylinder = cylinderCompression(stage, isentrope, Ts, ps, pd);
    const double n = cylinder.exponent;
    r.tDis = cylinder.dischargeTemperatureK * physics::withholdableScales().dischargeTemperature;
    r.eosDis = eos(r.tDis, pd * util::kPaPerBar);
    r.tDisCorrected = r.tDis;

    // Cylinder heat transfer, and the discharge temperature it corrects unless
    // the user fixed the exponent.
    r.heatTransfer = physics::WoschniHeatTransfer::compute(stage, r.eosSuc, std::nullopt, stage.wallTempC);
    const physics::CorrectedDischargeTemperature corrected =
        physics::WoschniHeatTransfer::correctDischargeTemperature(stage, r.eosSuc, r.tDis);
    if (corrected.passes > 0) {
        r.heatTransfer = corrected.lastPass;
        r.tDisCorrected = corrected.tDisK;
        r.eosDis = eos(corrected.tDisK, pd * util::kPaPerBar);
    }

    r.eulerResult = stagePulsation(stage, r.eosSuc);
    const double pulsationFactor = r.eulerResult.pulsationFactor;

    const CompressorParams completed = completeInputs(stage, n);
    const double liftSucM = completed.liftInch * util::kMetresPerInch;
    const double liftDisM = (completed.liftDisInch > 0.0 ? completed.liftDisInch : completed.liftInch) * util::kMetresPerInch;

    r.flowResult = physics::ValveFlowEngine::compute(completed, r.eosSuc, r.eosDis, liftSucM, liftDisM,
                                                     pulsationFactor, sink);
    const FlowResult& flow = r.flowResult;
    // A stage that delivers nothing is analysed like any other: its state (decideGasPassage) withholds
    // each figure of the gas it does not pass, with the reason, and its score is none.

    // Valve motion, and the ring model beside it.
    const bool ringPlate = model::isRingPlateFamily(stage.valveType);
    ValveMotionRuns runs;
    tbb::parallel_invoke(
        [&] {
            // Ring models, with the element mass and spring rate as entered.
            if (ringPlate) {
                const auto grid = physics::MultiRingDynamics::pressureGrid(completed, flow);
                r.multiRingResult =
                    physics::MultiRingDynamics::simulate(completed.nRings, completed, flow, liftSucM, stage.springK,
                                                         pulsationFactor,
                                                         physics::sharedPressureTable(grid.curve, grid.stepsPerRev));
            }
        },
        [&] {
            runs = valveMotionRuns(completed, flow, liftSucM, liftDisM, pulsationFactor, physics::TraceRecording::Full);
        });
    r.odeResult = std::move(runs.suction);
    r.dischargeOdeResult = std::move(runs.discharge);
    r.ceOdeResult = std::move(runs.crankEndSuction);
    r.ceDisOdeResult = std::move(runs.crankEndDischarge);

    elementModes(stage, liftSucM, r);

    r.rodLoad = RodLoadAnalysis::analyze(completed, r.eosSuc, stage.recipMassKg);
    r.cvBand = CvSensitivity::analyze(completed, r.eosSuc, r.eosDis, liftSucM, pulsationFactor, sink);

    const auto health = computeHealthScore(flow, completed, r.odeResult, r.dischargeOdeResult, r.ceOdeResult,
                                           r.ceDisOdeResult, k, r.eosSuc.Z, r.fourDOFResult.flutterRiskIndex);
    // A stage that delivers no gas gets no score; a choked one no loss sub-score. The choke is
    // judged on the valve's own drop too, from the discharge coefficient its lift history gives.
    r.cdODE = CdODEAnalysis::analyze(r.odeResult, r.dischargeOdeResult, liftSucM, completed.dischargeLiftM(),
                                     flow.zetaSucHE, flow.zetaDisHE);
    r.valvePressureDrop = valvePressureDrop(completed, r.eosSuc, r.eosDis, flow, r.cdODE);
    r.portVelocCoeff = portCheck(completed, r.eosSuc, r.eosDis, flow, r.valvePressureDrop, r.odeResult,
                                 r.dischargeOdeResult, r.ceOdeResult, r.ceDisOdeResult);
    // The score is worked out for every stage, as the chain works it, with what withholds its parts.
    r.healthScore = health.health;
    r.healthScore.valveFlowChoked = r.portVelocCoeff.choked;
    r.healthScore.deliversNoGas = !flow.delivers();
    r.healthScore.lossModelPastRange = !lossModelHolds(flow, completed);
    r.healthScore.valvesDoNotOpen = !valveOpeningVerdict(r, completed).pass;
    r.healthScore.endDrawsNoGas = anEndDrawsNoGas(decideGasPassage(r, completed));
    r.impactLimitMs = health.impactLimitMs;

    // Each end's impact figures are its faster valve's, head end or crank end, so that the
    // shorter of the two ends' lives is the health score's life of the worst of the four runs.
    const auto fasterOf = [](const physics::ODEResult& headEnd, const std::optional<physics::ODEResult>& crankEnd) {
        return std::max(headEnd.maxImpactVelocity, crankEnd ? crankEnd->maxImpactVelocity : 0.0);
    };
    const double vImpSuc = fasterOf(r.odeResult, r.ceOdeResult);
    const double vImpDis = fasterOf(r.dischargeOdeResult, r.ceDisOdeResult);
    if (model::family(stage.valveType) == model::ValveFamily::Poppet) {
        const double vMax = std::max(vImpSuc, vImpDis);
        r.poppetSeatContact = PoppetSeatContact::analyze(completed, governingImpactMs(vMax, completed));
        const bool dischargeGoverns = flow.dPSucHE < flow.dPDisHE;
        r.poppetFIV = PoppetTransverseFIV::analyze(completed, dischargeGoverns ? flow.dPDisHE : flow.dPSucHE,
                                                   dischargeGoverns ? r.eosDis.rho : r.eosSuc.rho);
        r.poppetGuideWear = PoppetGuideWear::analyze(completed, liftSucM);
        r.poppetMaldistribution =
            PoppetMaldistribution::analyze(completed, vMax, r.impactLimitMs);
    }

    r.thermodynamics = thermodynamicValues(r.eosSuc, r.eosDis, flow, Ts, ps, pd, isentrope, n);
    r.acousticResult = AcousticAnalysis::analyze(completed, flow);
    r.indicatorDiagrams = indicatorDiagrams(completed, flow, k, ps, pd, n);
    r.materialValues = materialValues(completed, vImpSuc, vImpDis, r.tDis, Ts, ps, pd, ringPlate);

    // Material advice and the criterion analyses, in their call order.
    const double tDisCorrectedC = util::kelvinToCelsius(r.tDisCorrected);
    r.flutterStability = ValveFlutterStability::analyze(completed, flow, r.eosSuc.rho, n);
    r.impactAnalysis = ValveImpactAnalysis::analyze(completed, vImpSuc, vImpDis);
    r.springFatigue = SpringFatigueAnalysis::analyze(completed, liftSucM, completed.dischargeLiftM());
    r.seatWear = SeatWearAnalysis::analyze(completed, r.impactAnalysis);
    // Where no gas passes its discharge temperature is withheld: it ranks no element, picks no seat face and
    // heats no wall.
    const bool gasPasses = passesGas(decideGasPassage(r, stage).stage);
    const std::optional<double> materialsAtC = gasPasses ? std::optional(tDisCorrectedC) : std::nullopt;
    r.materialAdvice = MaterialSuitabilityEngine::evaluate(
        mixture, stage.corrosionSeverity, stage.lubricated, stage.liquidsPresent, stage.solidsPresent, materialsAtC,
        stage.pDisGauge, std::max(r.odeResult.bounceRisk, r.dischargeOdeResult.bounceRisk),
        r.fourDOFResult.flutterRiskIndex, std::max(vImpSuc, vImpDis));
    r.housingAdvice = MaterialSuitabilityEngine::recommendHousing(mixture, stage.corrosionSeverity,
                                                                  stage.liquidsPresent, stage.pDisGauge, materialsAtC);
    if (ringPlate) {
        r.ringBendingStress = RingBendingStressAnalysis::analyze(completed);
        r.ringBendingFatigue = RingBendingFatigueAnalysis::analyze(completed, r.ringBendingStress);
    }
    // The valve's own pressure drop opens it: the larger of head and crank end.
    r.springForceMargin = SpringForceAnalysis::analyze(completed, std::max(flow.dPSucHE, flow.dPSucCE),
                                                       std::max(flow.dPDisHE, flow.dPDisCE));
    r.valveTiming = ValveTimingAnalysis::analyze(completed, r.odeResult, r.dischargeOdeResult, r.ceOdeResult,
                                                 r.ceDisOdeResult);
    r.pulsationSeverity = PulsationSeverityAnalysis::analyze(completed, r.eosSuc.rho, flow.cSoundSucMs);
    r.gasLoading = ValveGasLoadingAnalysis::analyze(completed, n);
    r.dischargeTempMargin = DischargeTempMarginAnalysis::analyze(model::elementMaterial(stage), r.tDis, r.tDisCorrected);
    r.veDecomposition = VEDecompositionAnalysis::analyze(completed, flow.veHEClassical, r.heatTransfer.deltaT_HE,
                                                         flow.leakDEtaVHE);
    r.rodReversal = RodLoadReversalAnalysis::analyze(r.rodLoad, completed);
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(completed, r.gasLoading);
    if (ringPlate) {
        r.closedPeriodLeak = ClosedPeriodLeakAnalysis::analyze(completed, r.eosDis, r.dischargeOdeResult);
        r.thermalStress = ThermalStressAnalysis::analyze(completed, gasPasses ? r.heatTransfer.deltaT_HE : 0.0,
                                                         r.ringBendingStress.sigmaBendMPa);
        r.wearRate = RingWearRateAnalysis::analyze(completed, r.springForceMargin.fPreN);
    }
    r.valveNoise = ValveNoiseAnalysis::analyze(completed, r.impactAnalysis.impactVelSucMs,
                                               r.impactAnalysis.impactVelDisMs);
    r.helmholtzReson = HelmholtzResonAnalysis::analyze(completed, flow.cSoundSucMs);
    if (ringPlate)
        r.stickSlip = StickSlipAnalysis::analyze(completed, r.springForceMargin.fPreN, r.wearRate.vSlideMps);
    r.condensateDropout = CondensateDropoutAnalysis::analyze(completed, r.tDisCorrected);
    r.springCoilClash = SpringCoilClashAnalysis::analyze(completed);
    if (ringPlate) r.ringPlateFreq = RingPlateFreqAnalysis::analyze(completed);
    if (ringPlate)
        r.costagliola = CostagliolaAnalysis::analyze(r.springForceMargin);
    r.valveBounce = ValveBounceAnalysis::analyze(completed, r.impactAnalysis.impactVelSucMs,
                                                 r.impactAnalysis.impactVelDisMs, r.springForceMargin.fPreN);

    reportNonFinite(r);
    return r;
}

}  // namespace hlm::analysis
