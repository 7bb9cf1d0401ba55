#include "core/analysis/AnalysisEngine.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/EulerPulsationSolver.h"
#include "core/physics/FeatherValveSolver.h"
#include "core/physics/GasDatabase.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/physics/PulsationNetwork.h"
#include "core/physics/RK4ODESolver.h"
#include "core/physics/ReedValveSolver.h"
#include "core/physics/ValveEndPressure.h"
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

#include <tbb/parallel_invoke.h>

namespace hlm::analysis {

namespace {

using model::CompressorParams;
using physics::EOSResult;
using physics::FlowResult;
using physics::ODEResult;

constexpr std::int64_t kMaxCouplingIterations = 20;
constexpr std::int64_t kMaxRings = 200;
constexpr std::int64_t kMaxStepsPerRev = 20000;  // the valve-motion solvers' own bound

//! Essential inputs that input completion cannot supply, in plain words.
std::vector<std::string> missingInputs(const CompressorParams& p, const std::vector<model::GasFraction>& mixture) {
    std::vector<std::string> missing;
    auto require = [&](bool ok, const char* what) {
        if (!ok) missing.emplace_back(what);
    };
    require(p.rpm > 0.0, "speed (rpm) must be above 0");
    require(p.boreDiameter > 0.0, "bore diameter must be above 0");
    require(p.stroke > 0.0, "stroke must be above 0");
    require(p.pSucGauge > 0.0, "suction pressure must be above 0");
    require(p.pDisGauge > 0.0, "discharge pressure must be above 0");
    if (p.pSucGauge > 0.0 && p.pDisGauge > 0.0) require(p.pDisGauge > p.pSucGauge, "discharge pressure must be above suction pressure");
    const bool anyKnown = std::any_of(mixture.begin(), mixture.end(), [](const model::GasFraction& f) {
        return physics::GasDatabase::componentByID(f.componentID) != nullptr && f.molPercent > 0.0;
    });
    require(anyKnown, "gas mixture has no known component");
    return missing;
}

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

//! Replaces non-finite shown values by 0 and names them, so nothing NaN is published.
void reportNonFinite(AnalysisResult& r) {
    auto check = [&r](std::string_view name, double& v) {
        if (!std::isfinite(v)) {
            r.nonFiniteFields.emplace_back(name);
            v = 0.0;
        }
    };
    physics::forEachField(r.flowResult, [&](std::string_view name, auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, double>) {
            check(std::string("flowResult.").append(name), v);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
            for (double& x : v) check(std::string("flowResult.").append(name), x);
        }
    });
    auto checkOde = [&](std::string_view end, ODEResult& o) {
        const std::string prefix(end);
        check(prefix + ".maxImpactVelocity", o.maxImpactVelocity);
        check(prefix + ".bounceRisk", o.bounceRisk);
        check(prefix + ".flutterRisk", o.flutterRisk);
        check(prefix + ".openFraction", o.openFraction);
    };
    checkOde("odeResult", r.odeResult);
    checkOde("dischargeOdeResult", r.dischargeOdeResult);
    if (r.ceOdeResult) checkOde("ceOdeResult", *r.ceOdeResult);
    if (r.ceDisOdeResult) checkOde("ceDisOdeResult", *r.ceDisOdeResult);
    for (auto* state : {&r.eosSuc, &r.eosDis}) {
        const char* name = state == &r.eosSuc ? "eosSuc" : "eosDis";
        check(std::string(name) + ".Z", state->Z);
        check(std::string(name) + ".rho", state->rho);
        check(std::string(name) + ".kReal", state->kReal);
    }
    auto& ht = r.heatTransfer;
    auto& pulse = r.eulerResult;
    auto& band = r.cvBand;
    auto& ac = r.acousticResult;
    auto& modal = r.modalResult;
    for (auto [name, v] : std::initializer_list<std::pair<const char*, double*>>{
             {"heatTransfer.qWallHE", &ht.qWallHE}, {"heatTransfer.qWallCE", &ht.qWallCE},
             {"heatTransfer.deltaT_HE", &ht.deltaT_HE}, {"heatTransfer.deltaT_CE", &ht.deltaT_CE},
             {"heatTransfer.hCoeff", &ht.hCoeff}, {"heatTransfer.veCorrection_HE", &ht.veCorrection_HE},
             {"heatTransfer.veCorrection_CE", &ht.veCorrection_CE},
             {"eulerResult.pulsationFactor", &pulse.pulsationFactor},
             {"eulerResult.pulsationFactorDis", &pulse.pulsationFactorDis},
             {"eulerResult.pressureAmplitude", &pulse.pressureAmplitude},
             {"eulerResult.speedOfSound", &pulse.speedOfSound}, {"cvBand.lossLow", &band.lossLow},
             {"cvBand.lossNominal", &band.lossNominal}, {"cvBand.lossHigh", &band.lossHigh},
             {"cvBand.velLow", &band.velLow}, {"cvBand.velNominal", &band.velNominal}, {"cvBand.velHigh", &band.velHigh},
             {"cvBand.uncertaintyPercent", &band.uncertaintyPercent},
             {"acousticResult.fHelmholtzSuc", &ac.fHelmholtzSuc}, {"acousticResult.fHelmholtzDis", &ac.fHelmholtzDis},
             {"acousticResult.fQuarterWaveSuc", &ac.fQuarterWaveSuc},
             {"acousticResult.fQuarterWaveDis", &ac.fQuarterWaveDis},
             {"acousticResult.nearestMarginPct", &ac.nearestMarginPct}, {"modalResult.fSpring", &modal.fSpring},
             {"modalResult.fBend1", &modal.fBend1}, {"modalResult.fBend2", &modal.fBend2},
             {"modalResult.freqRatio", &modal.freqRatio}, {"modalResult.resonanceMargin", &modal.resonanceMargin},
             {"rodLoad.maxTension", &r.rodLoad.maxTension}, {"rodLoad.maxCompression", &r.rodLoad.maxCompression},
             {"rodLoad.reversalMarginPercent", &r.rodLoad.reversalMarginPercent},
             {"rodLoad.combinedLoad", &r.rodLoad.combinedLoad}})
        check(name, *v);
    auto& h = r.healthScore;
    for (auto [name, v] : {std::pair{"healthScore.velScore", &h.velScore}, {"healthScore.lossScore", &h.lossScore},
                           {"healthScore.bounceScore", &h.bounceScore}, {"healthScore.flutterScore", &h.flutterScore},
                           {"healthScore.impactScore", &h.impactScore}, {"healthScore.sealingScore", &h.sealingScore},
                           {"healthScore.estimatedLifeHours", &h.estimatedLifeHours}})
        check(name, *v);
    for (auto [name, v] : std::initializer_list<std::pair<const char*, double*>>{
             {"tDis", &r.tDis}, {"tDisCorrected", &r.tDisCorrected}, {"impactLimitMs", &r.impactLimitMs},
             {"zAvg", &r.zAvg}, {"isentropicHeadKJ_kg", &r.isentropicHeadKJ_kg},
             {"polytropicHeadKJ_kg", &r.polytropicHeadKJ_kg}, {"isentropicPowerKW", &r.isentropicPowerKW},
             {"polytropicPowerKW", &r.polytropicPowerKW}, {"tDisIsentropicK", &r.tDisIsentropicK},
             {"wIndicatedKJ", &r.wIndicatedKJ}, {"wIsentropicKJ", &r.wIsentropicKJ},
             {"indicatedEfficiency", &r.indicatedEfficiency}, {"wIndicatedKJCE", &r.wIndicatedKJCE},
             {"wIsentropicKJCE", &r.wIsentropicKJCE}, {"indicatedPowerKW", &r.indicatedPowerKW},
             {"meanEffPressKPaHE", &r.meanEffPressKPaHE}, {"meanEffPressKPaCE", &r.meanEffPressKPaCE},
             {"wIsothermalKJ", &r.wIsothermalKJ}, {"isothermalEfficiency", &r.isothermalEfficiency},
             {"impactStressSucMPa", &r.impactStressSucMPa}, {"impactStressDisMPa", &r.impactStressDisMPa},
             {"impactStressAllowMPa", &r.impactStressAllowMPa}, {"impactStressSucRatio", &r.impactStressSucRatio},
             {"impactStressDisRatio", &r.impactStressDisRatio}, {"pvContactPressureMPa", &r.pvContactPressureMPa},
             {"pvSucMPaMs", &r.pvSucMPaMs}, {"pvDisMPaMs", &r.pvDisMPaMs}, {"pvLimitMPaMs", &r.pvLimitMPaMs},
             {"dewPointDisC", &r.dewPointDisC}, {"dewPointMarginK", &r.dewPointMarginK},
             {"thermalStressMPa", &r.thermalStressMPa}, {"thermalStressAllowMPa", &r.thermalStressAllowMPa},
             {"thermalStressRatio", &r.thermalStressRatio}})
        check(name, *v);
}

}  // namespace

double AnalysisEngine::isentropicExponent(const CompressorParams& stage,
                                          const std::vector<model::GasFraction>& mixture, const EOSResult& eosSuc) {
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

CompressorParams AnalysisEngine::completeInputs(const CompressorParams& stage, double polytropicN) {
    CompressorParams c = stage;
    c.kReal = polytropicN;  // the solvers read kReal as the polytropic exponent
    if (stage.odeStepsPerRev < 60) c.odeStepsPerRev = 720;
    c.odeStepsPerRev = std::min<std::int64_t>(c.odeStepsPerRev, kMaxStepsPerRev);
    if (stage.couplingIterations < 1) c.couplingIterations = 3;
    c.couplingIterations = std::min(c.couplingIterations, kMaxCouplingIterations);
    c.nRings = util::clampCount<std::int64_t>(stage.nRings, 0, kMaxRings);
    if (stage.liftInch <= 0.0) {
        const double diameterMm = (stage.valveOD > 0.0 ? stage.valveOD : 0.35 * stage.boreDiameter) * 1000.0;
        c.liftInch = std::max(0.01 * diameterMm, 2.0) / 25.4;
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

ODEResult AnalysisEngine::solveValveEnd(const CompressorParams& c, const FlowResult& flow, bool isDischarge,
                                        double liftM, double pulsationFactor, double crankOffset,
                                        const RingPlateSolver& ringPlateSolver,
                                        const std::shared_ptr<const physics::CylinderPressureTable>& pressure) {
    switch (model::solverKind(c.valveType)) {
        case model::DynamicsSolverKind::Feather:
            return physics::FeatherValveSolver::solve(c, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case model::DynamicsSolverKind::Reed:
            return physics::ReedValveSolver::solve(c, flow, isDischarge, liftM, crankOffset, pressure).toODEResult();
        case model::DynamicsSolverKind::Poppet:
            return physics::PoppetValveSolver::solve(c, flow, isDischarge, liftM, pulsationFactor, crankOffset, true,
                                                     pressure);
        case model::DynamicsSolverKind::Rk4RingPlate: break;
    }
    const RingPlateSolver defaultSolver = [&pressure](const CompressorParams& p, const FlowResult& f, bool dis,
                                                      double lift, double springK, double pulsation, double offset,
                                                      bool record) {
        return physics::RK4ODESolver::solve(p, f, dis, lift, springK, pulsation, offset, record, pressure);
    };
    const RingPlateSolver& solve = ringPlateSolver ? ringPlateSolver : defaultSolver;
    ODEResult r = solve(c, flow, isDischarge, liftM, c.springK, pulsationFactor, crankOffset, true);
    // An element that rebounds on nearly every step never settled: try once
    // more with a softer preload and keep that run whatever it shows.
    if (r.bounceCount >= c.odeStepsPerRev - 1) {
        CompressorParams reduced = c;
        reduced.springPreload = 0.3 * c.springPreload;
        r = solve(reduced, flow, isDischarge, liftM, reduced.springK, pulsationFactor, crankOffset, true);
    }
    return r;
}

void AnalysisEngine::fillThermodynamicValues(AnalysisResult& r, double Ts, double ps, double pd, double k, double n) {
    r.zAvg = (r.eosSuc.Z + r.eosDis.Z) / 2.0;
    const double kE = r.eosSuc.kReal;
    const double rp = pd / (ps <= 0.01 ? 0.01 : ps);
    if (r.eosSuc.MW > 1.0 && Ts > 100.0 && rp > 1.001) {
        const double R = physics::kGasConstantJPerKmolK / r.eosSuc.MW;
        auto head = [&](double e) {
            return e > 1.001 ? e / (e - 1.0) * R * r.zAvg * Ts * (std::pow(rp, (e - 1.0) / e) - 1.0) / 1000.0 : 0.0;
        };
        r.isentropicHeadKJ_kg = head(kE);
        r.polytropicHeadKJ_kg = head(n);
    }
    // Capacities are normal m³/min (1.013 bar, 273.15 K): 22.414 m³ per kmol.
    const double massFlowKgS = r.eosSuc.MW / 22.414 * (r.flowResult.capHE + r.flowResult.capCE) / 60.0;
    r.isentropicPowerKW = r.isentropicHeadKJ_kg > 0.0 ? r.isentropicHeadKJ_kg * massFlowKgS : 0.0;
    r.polytropicPowerKW = r.polytropicHeadKJ_kg > 0.0 ? r.polytropicHeadKJ_kg * massFlowKgS : 0.0;
    r.tDisIsentropicK = Ts * std::pow(pd / ps, (k - 1.0) / k);
}

void AnalysisEngine::fillIndicatorDiagrams(AnalysisResult& r, const CompressorParams& c, double ps, double pd,
                                           double n) {
    using std::numbers::pi;
    const auto& f = r.flowResult;
    const double kE = r.eosSuc.kReal;
    const bool cylinder = c.boreDiameter > 0.01 && c.stroke > 0.01;
    const bool headEnd = cylinder && c.heClearance > 0.0 && c.heClearance < 1.0;
    // Each end qualifies on its own clearance: a stage without a head-end
    // clearance may still have a crank-end diagram.
    const bool crankEnd = cylinder && c.ceClearance > 0.0 && c.ceClearance < 1.0 && c.ceRodDiameter >= 0.0 &&
                          c.ceRodDiameter < c.boreDiameter;
    if (headEnd) {
        const double swept = c.stroke * pi / 4.0 * c.boreDiameter * c.boreDiameter;
        const auto end = IndicatorDiagram::analyze(swept, c.heClearance * swept, std::max(ps - f.dPSucHE, 0.1),
                                                   pd + f.dPDisHE, std::max(n, 1.001), kE);
        r.pvPointsHE = end.points;
        r.wIndicatedKJ = end.wIndicatedKJ;
        r.wIsentropicKJ = end.wIsentropicKJ;
        r.wIsothermalKJ = end.wIsothermalKJ;
        r.meanEffPressKPaHE = swept > 1e-9 ? end.wIndicatedKJ * 1000.0 / swept / 1000.0 : 0.0;
    }
    if (crankEnd) {
        const double swept = c.stroke * pi / 4.0 * (c.boreDiameter * c.boreDiameter - c.ceRodDiameter * c.ceRodDiameter);
        const auto end = IndicatorDiagram::analyze(swept, c.ceClearance * swept, std::max(ps - f.dPSucCE, 0.1),
                                                   pd + f.dPDisCE, std::max(c.effectivePolytropicN(), 1.001), kE);
        r.pvPointsCE = end.points;
        r.wIndicatedKJCE = end.wIndicatedKJ;
        r.wIsentropicKJCE = end.wIsentropicKJ;
        r.meanEffPressKPaCE = swept > 1e-9 ? end.wIndicatedKJ * 1000.0 / swept / 1000.0 : 0.0;
    }
    r.indicatedEfficiency = r.wIndicatedKJ > 0.001 ? r.wIsentropicKJ / r.wIndicatedKJ : 0.0;
    r.isothermalEfficiency = r.wIndicatedKJ > 0.001 ? r.wIsothermalKJ / r.wIndicatedKJ : 0.0;
    if (c.rpm > 0.0 && (r.wIndicatedKJ > 0.0 || r.wIndicatedKJCE > 0.0))
        r.indicatedPowerKW = c.rpm * (r.wIndicatedKJ + r.wIndicatedKJCE) *
                             static_cast<double>(std::max<std::int64_t>(c.nCylinders, 1)) / 60.0;
}

void AnalysisEngine::fillMaterialValues(AnalysisResult& r, const CompressorParams& c, double Ts, double ps, double pd,
                                        bool ringPlate) {
    const auto material = c.ringMaterial;
    const double E = model::youngsModulusPa(material);
    const double density = model::densityKgM3(material);
    const double impedance = std::sqrt(E * density);
    const double vSuc = r.odeResult.maxImpactVelocity;
    const double vDis = r.dischargeOdeResult.maxImpactVelocity;

    r.impactStressAllowMPa = model::strengthPa(material) / model::impactSafetyFactor(material) / 1e6;
    r.impactStressSucMPa = vSuc * impedance / 1e6;
    r.impactStressDisMPa = vDis * impedance / 1e6;
    // One quarter of the stress over the allowable, as the impact model rates it.
    r.impactStressSucRatio = 0.25 * r.impactStressSucMPa / std::max(r.impactStressAllowMPa, 0.01);
    r.impactStressDisRatio = 0.25 * r.impactStressDisMPa / std::max(r.impactStressAllowMPa, 0.01);

    if (c.ringMass > 1e-6 && c.ringThickness > 1e-5 && density > 100.0) {
        const double contactAreaM2 = std::max(c.ringMass / (c.ringThickness * density), 1e-9);
        r.pvContactPressureMPa = std::max(c.springPreload, 0.0) / contactAreaM2 / 1e6;
        r.pvLimitMPaMs = model::pvLimitMPaMs(material);
        r.pvSucMPaMs = vSuc * r.pvContactPressureMPa;
        r.pvDisMPaMs = vDis * r.pvContactPressureMPa;
    }

    const double td = c.gasDewPointSucC;
    if (td > -900.0 && td < 150.0) {
        // Magnus form of the water vapour pressure.
        const double eSuc = 611.2 * std::exp(17.625 * td / (td + 243.04));
        const double pw = pd * 1e5 * eSuc / std::max(ps * 1e5, 1.0);
        const double L = std::log(std::max(pw, 1e-6) / 611.2);
        r.dewPointDisC = 243.04 * L / (17.625 - L);
        r.dewPointMarginK = r.dewPointDisC - c.wallTempC;
    }

    if (ringPlate) {
        const double dT = r.tDis - Ts;
        const double nu = model::poissonRatio(material);
        if (dT > 0.1 && 1.0 - nu > 0.01)
            r.thermalStressMPa = dT * E * model::thermalExpansionPerK(material) / (1.0 - nu) / 1e6;
        r.thermalStressAllowMPa = r.impactStressAllowMPa;
        r.thermalStressRatio = r.thermalStressMPa / std::max(r.impactStressAllowMPa, 0.01);
    }
}

std::future<AnalysisResult> AnalysisEngine::analyze(model::HLMProject project) {
    return m_executor.submit([project = std::move(project)] { return runPipeline(project); });
}

AnalysisResult AnalysisEngine::runPipeline(const model::HLMProject& project, const physics::FlowDiagnosticSink& sink) {
    const CompressorParams& stage = project.params;
    const auto& mixture = project.gasMixture;
    auto eos = [&](double temperatureK, double pressurePa) {
        return physics::EOSFactory::compute(stage.eosModel, mixture, temperatureK, pressurePa);
    };

    AnalysisResult r;
    r.missingInputs = missingInputs(stage, mixture);

    const double Ts = stage.tSucC + 273.15;
    const double ps = stage.pSucGauge;
    const double pd = stage.pDisGauge;

    // Gas states, exponents and the polytropic discharge temperature.
    r.eosSuc = eos(Ts, ps * 1e5);
    const double k = isentropicExponent(stage, mixture, r.eosSuc);
    const double n = stage.effectivePolytropicN();
    r.tDis = Ts * std::pow(pd / ps, (n - 1.0) / n);
    r.eosDis = eos(r.tDis, pd * 1e5);
    r.tDisCorrected = r.tDis;

    // Cylinder heat transfer, and the discharge temperature it corrects unless
    // the user fixed the exponent.
    r.heatTransfer = physics::WoschniHeatTransfer::compute(stage, r.eosSuc, std::nullopt, stage.wallTempC);
    const physics::CorrectedDischargeTemperature corrected =
        physics::WoschniHeatTransfer::correctDischargeTemperature(stage, r.eosSuc, r.tDis);
    if (corrected.passes > 0) {
        r.heatTransfer = corrected.lastPass;
        r.tDisCorrected = corrected.tDisK;
        r.eosDis = eos(corrected.tDisK, pd * 1e5);
    }

    // Pulsation network.
    const auto network = physics::PulsationNetwork::makeDefault(stage.pipeLengthM, stage.pipeDiameterM,
                                                                stage.suctionBottleLength, stage.dischargeBottleLength);
    r.eulerResult = physics::EulerPulsationSolver::analyze(network, ps, pd, k, r.eosSuc.rho, stage.rpm, stage.stroke,
                                                           stage.crankRodRatio());
    const double pulsationFactor = r.eulerResult.pulsationFactor;

    const CompressorParams completed = completeInputs(stage, n);
    const double liftSucM = completed.liftInch * util::kMetresPerInch;
    const double liftDisM = (completed.liftDisInch > 0.0 ? completed.liftDisInch : completed.liftInch) * util::kMetresPerInch;

    r.flowResult = physics::ValveFlowEngine::compute(completed, r.eosSuc, r.eosDis, liftSucM, liftDisM,
                                                     pulsationFactor, sink);
    const FlowResult& flow = r.flowResult;

    // Valve motion: head end, and the crank end where the cylinder has both. The
    // up to four runs are independent: they run in parallel, each end's two
    // sharing its cylinder pressure table.
    const bool bothEnds =
        stage.heSuctionValves + stage.heDischargeValves >= 1 && stage.ceSuctionValves + stage.ceDischargeValves >= 1;
    CompressorParams crankEnd = completed;
    crankEnd.heSuctionValves = 0;
    crankEnd.heDischargeValves = 0;
    const auto headTable = physics::valveEndPressureTable(completed, flow, 0.0);
    const auto crankTable = bothEnds ? physics::valveEndPressureTable(crankEnd, flow, std::numbers::pi) : nullptr;
    ODEResult ceSuc;
    ODEResult ceDis;
    tbb::parallel_invoke(
        [&] { r.odeResult = solveValveEnd(completed, flow, false, liftSucM, pulsationFactor, 0.0, {}, headTable); },
        [&] {
            r.dischargeOdeResult = solveValveEnd(completed, flow, true, liftDisM, pulsationFactor, 0.0, {}, headTable);
        },
        [&] {
            if (bothEnds)
                ceSuc = solveValveEnd(crankEnd, flow, false, liftSucM, pulsationFactor, std::numbers::pi, {}, crankTable);
        },
        [&] {
            if (bothEnds)
                ceDis = solveValveEnd(crankEnd, flow, true, liftDisM, pulsationFactor, std::numbers::pi, {}, crankTable);
        });
    if (bothEnds) {
        r.ceOdeResult = std::move(ceSuc);
        r.ceDisOdeResult = std::move(ceDis);
    }

    // Ring models, with the element mass and spring rate as entered.
    const bool ringPlate = model::isRingPlateFamily(stage.valveType);
    if (ringPlate)
        r.multiRingResult = physics::MultiRingDynamics::simulate(completed.nRings, completed, flow, liftSucM,
                                                                 stage.springK, pulsationFactor);
    r.modalResult = ModalAnalysis::analyze(stage.ringMaterial, ringPlate, stage.valveOD, liftSucM, stage.ringMass,
                                           stage.springK, stage.rpm);
    if (ringPlate)
        r.fourDOFResult = physics::FourDOFRingModel::analyze(stage.ringMaterial, stage.valveType == model::ValveType::Plate,
                                                             stage.valveOD, stage.valveID, stage.ringThickness,
                                                             stage.ringMass, stage.springK, stage.rpm);
    else
        r.fourDOFResult.resonanceMarginPercent = 100.0;

    r.rodLoad = RodLoadAnalysis::analyze(completed, r.eosSuc, stage.recipMassKg);
    r.cvBand = CvSensitivity::analyze(completed, r.eosSuc, r.eosDis, liftSucM, pulsationFactor, sink);

    const auto health = computeHealthScore(flow, completed, r.odeResult, r.dischargeOdeResult, r.ceOdeResult,
                                           r.ceDisOdeResult, k, r.eosSuc.Z, r.fourDOFResult.flutterRiskIndex);
    r.healthScore = health.health;
    r.impactLimitMs = health.impactLimitMs;

    const double vImpSuc = r.odeResult.maxImpactVelocity;
    const double vImpDis = r.dischargeOdeResult.maxImpactVelocity;
    if (model::family(stage.valveType) == model::ValveFamily::Poppet) {
        const double vMax = std::max({vImpSuc, vImpDis, r.ceOdeResult ? r.ceOdeResult->maxImpactVelocity : 0.0,
                                      r.ceDisOdeResult ? r.ceDisOdeResult->maxImpactVelocity : 0.0});
        r.poppetSeatContact = PoppetSeatContact::analyze(completed, vMax);
        const bool dischargeGoverns = flow.dPSucHE < flow.dPDisHE;
        r.poppetFIV = PoppetTransverseFIV::analyze(completed, dischargeGoverns ? flow.dPDisHE : flow.dPSucHE,
                                                   dischargeGoverns ? r.eosDis.rho : r.eosSuc.rho);
        r.poppetGuideWear = PoppetGuideWear::analyze(completed, liftSucM);
        r.poppetMaldistribution =
            PoppetMaldistribution::analyze(completed, vMax, referenceImpactVelocityMs(completed.ringMaterial));
    }

    fillThermodynamicValues(r, Ts, ps, pd, k, n);
    r.acousticResult = AcousticAnalysis::analyze(completed, flow);
    fillIndicatorDiagrams(r, completed, ps, pd, n);
    fillMaterialValues(r, completed, Ts, ps, pd, ringPlate);

    // Material advice and the criterion analyses, in their call order.
    const double tDisCorrectedC = r.tDisCorrected - 273.15;
    r.flutterStability = ValveFlutterStability::analyze(completed, flow, r.eosSuc.rho);
    r.impactAnalysis = ValveImpactAnalysis::analyze(completed, vImpSuc, vImpDis);
    r.springFatigue = SpringFatigueAnalysis::analyze(completed, liftSucM, completed.dischargeLiftM());
    r.seatWear = SeatWearAnalysis::analyze(completed, r.impactAnalysis);
    r.materialAdvice = MaterialSuitabilityEngine::evaluate(
        mixture, stage.corrosionSeverity, stage.lubricated, stage.liquidsPresent, stage.solidsPresent, tDisCorrectedC,
        stage.pDisGauge, std::max(r.odeResult.bounceRisk, r.dischargeOdeResult.bounceRisk),
        r.fourDOFResult.flutterRiskIndex, std::max(vImpSuc, vImpDis));
    r.housingAdvice = MaterialSuitabilityEngine::recommendHousing(mixture, stage.corrosionSeverity,
                                                                  stage.liquidsPresent, stage.pDisGauge, tDisCorrectedC);
    if (ringPlate) {
        r.ringBendingStress = RingBendingStressAnalysis::analyze(completed);
        r.ringBendingFatigue = RingBendingFatigueAnalysis::analyze(completed, r.ringBendingStress);
    }
    r.springForceMargin = SpringForceAnalysis::analyze(completed);
    r.valveTiming = ValveTimingAnalysis::analyze(completed, r.odeResult, r.dischargeOdeResult, r.ceOdeResult,
                                                 r.ceDisOdeResult);
    r.cdODE = CdODEAnalysis::analyze(r.odeResult, r.dischargeOdeResult, liftSucM, completed.dischargeLiftM(),
                                     flow.zetaSucHE, flow.zetaDisHE);
    r.pulsationSeverity = PulsationSeverityAnalysis::analyze(completed, r.eosSuc.rho, flow.cSoundSucMs);
    r.gasLoading = ValveGasLoadingAnalysis::analyze(completed, r.eosSuc.kReal);
    r.dischargeTempMargin = DischargeTempMarginAnalysis::analyze(stage.ringMaterial, r.tDis, r.tDisCorrected);
    r.veDecomposition = VEDecompositionAnalysis::analyze(completed, flow.veHEClassical, r.heatTransfer.deltaT_HE,
                                                         flow.leakDEtaVHE);
    r.rodReversal = RodLoadReversalAnalysis::analyze(r.rodLoad, completed);
    r.flutterFreqRatio = FlutterFreqRatioAnalysis::analyze(completed, r.gasLoading);
    if (ringPlate) {
        r.closedPeriodLeak = ClosedPeriodLeakAnalysis::analyze(completed, r.eosDis, r.dischargeOdeResult);
        r.thermalStress = ThermalStressAnalysis::analyze(completed, r.heatTransfer.deltaT_HE,
                                                         r.ringBendingStress.sigmaBendMPa);
        r.wearRate = RingWearRateAnalysis::analyze(completed, r.springForceMargin.fPreN);
    }
    r.valveNoise = ValveNoiseAnalysis::analyze(completed, r.impactAnalysis.impactVelSucMs,
                                               r.impactAnalysis.impactVelDisMs);
    r.helmholtzReson = HelmholtzResonAnalysis::analyze(completed, flow.cSoundSucMs);
    if (ringPlate)
        r.stickSlip = StickSlipAnalysis::analyze(completed, r.springForceMargin.fPreN, r.wearRate.vSlideMps);
    r.portVelocCoeff = PortVelocCoeffAnalysis::analyze(completed, r.eosSuc, r.eosDis, flow.gasVelSucHE,
                                                       flow.gasVelDisHE, flow.machSucHE, flow.machDisHE);
    r.condensateDropout = CondensateDropoutAnalysis::analyze(completed, r.tDisCorrected);
    r.springCoilClash = SpringCoilClashAnalysis::analyze(completed);
    if (ringPlate) r.ringPlateFreq = RingPlateFreqAnalysis::analyze(completed);
    r.valvePressureDrop = ValvePressureDropAnalysis::analyze(completed, r.eosSuc, r.eosDis, flow.gasVelSucHE,
                                                             flow.gasVelDisHE, r.cdODE.cdEffSuc, r.cdODE.cdEffDis);
    if (ringPlate)
        r.costagliola = CostagliolaAnalysis::analyze(completed, r.springForceMargin.fPreN,
                                                     std::max(flow.dPSucHE, flow.dPSucCE),
                                                     std::max(flow.dPDisHE, flow.dPDisCE));
    r.valveBounce = ValveBounceAnalysis::analyze(completed, r.impactAnalysis.impactVelSucMs,
                                                 r.impactAnalysis.impactVelDisMs, r.springForceMargin.fPreN);

    reportNonFinite(r);
    return r;
}

}  // namespace hlm::analysis
