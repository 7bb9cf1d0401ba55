#include "core/optimizer/DesignPointEvaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/CvSensitivity.h"
#include "core/analysis/PipelineChecks.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/CdODEAnalysis.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/physics/FeatherValveSolver.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/ReedValveSolver.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using model::CompressorParams;
using model::ValveFamily;
using model::ValveType;

const physics::FlowDiagnosticSink& silentFlowDiagnostics() {
    static const physics::FlowDiagnosticSink sink = [](std::string_view) {};
    return sink;
}

physics::StripSpring stripSpring(ValveType type, const CompressorParams& stage) {
    return type == ValveType::Feather ? physics::FeatherValveSolver::spring(stage) : physics::ReedValveSolver::spring(stage);
}

std::optional<physics::StripGeometry> stripFor(ValveType type, const CompressorParams& stage,
                                               const physics::StripSpring& target) {
    return type == ValveType::Feather ? physics::FeatherValveSolver::stripFor(stage, target)
                                      : physics::ReedValveSolver::stripFor(stage, target);
}

SweptRingGeometry sweptRingGeometry(const CompressorParams& stage, double bM, double massMinG, double massMaxG) {
    // Seat diameter: the seat's own when it is plausible for the valve, else the valve's
    // (or, without a valve diameter, 35 % of the bore).
    double seatD = 0.0;
    const double sod = stage.seatOuterDiameter;
    if (stage.valveOD > 0.001) {
        seatD = (sod > 0.3 * stage.valveOD && sod <= 1.0001 * stage.valveOD) ? sod : stage.valveOD;
    } else {
        const double reference = 0.35 * stage.boreDiameter;
        if (reference > 0.05)
            seatD = (sod > 0.3 * reference && sod <= 1.0001 * reference) ? sod : reference;
        else
            seatD = (sod > 0.015 && sod <= 0.050005) ? sod : 0.05;
    }
    const double ro = seatD / 2.0;
    const double sid = stage.seatInnerDiameterM;
    const double ri = (sid > 0.1 * seatD && sid < seatD) ? sid / 2.0 : 0.39 * ro;

    const double stageWidth = stage.seatChannelWidthM;
    const double land = stage.ringWallThicknessM > 0.0001 ? stage.ringWallThicknessM
                                                           : (stageWidth > 0.0001 ? stageWidth : bM) / 2.0;
    // Rings that fit radially, and the count that keeps the stage's total flow width.
    const std::int64_t fit = std::max<std::int64_t>(util::truncToInt<std::int64_t>((ro - ri) / (bM + land), 1), 1);
    const std::int64_t stageRings = std::max<std::int64_t>(stage.nRings, 1);
    const std::int64_t sameWidth = util::roundToInt<std::int64_t>(
        (stageWidth + land) * static_cast<double>(stageRings) / (bM + land), 1);

    SweptRingGeometry g;
    g.nRings = sameWidth < 1 ? 1 : std::min(fit, sameWidth);

    const double meanR = (ro + ri) / 2.0;
    const double outerD = 2.0 * (meanR + bM / 2.0);
    double innerD = 2.0 * (meanR - bM / 2.0);
    if (innerD <= 0.001) innerD = 0.003;
    const double thickness = stage.ringThickness > 0.0 ? stage.ringThickness : 0.003;
    const double massG = thickness * (outerD * outerD - innerD * innerD) * std::numbers::pi / 4.0 *
                         model::densityKgM3(stage.ringMaterial) * 1000.0;
    g.massG = std::min(std::max(massG, massMinG), massMaxG);
    return g;
}

std::optional<std::int64_t> appliedRingCount(const model::OptimizationCandidate& c, const CompressorParams& stage) {
    constexpr double kLeastSweptWidthM = 0.0001;  // below this the optimizer keeps the stage's own width
    const bool ring = c.valveType == ValveType::FlatRing || c.valveType == ValveType::RingSegment;
    const double widthM = c.bChMm / 1000.0;
    if (!ring || !(widthM > kLeastSweptWidthM) || !std::isfinite(widthM)) return std::nullopt;
    CompressorParams evaluated = stage;
    evaluated.valveType = c.valveType;
    evaluated.valveSubtype = c.valveSubtype;
    return sweptRingGeometry(evaluated, widthM, 0.0, std::numeric_limits<double>::max()).nRings;
}

std::optional<SweptRingGeometry> sweptRingAtPoint(const DesignPoint& point, const SharedEvaluationInputs& in) {
    if (in.hasSeatAngleAxis || !in.isChannelWidthSwept || !(point.fifth > 0.0001)) return std::nullopt;
    return sweptRingGeometry(in.params, point.fifth, in.massMinG, in.massMaxG);
}

DesignPoint evaluatedDesignPoint(const DesignPoint& point, const SharedEvaluationInputs& in) {
    DesignPoint evaluated = point;
    if (const std::optional<SweptRingGeometry> ring = sweptRingAtPoint(point, in)) evaluated.mass = ring->massG;
    return evaluated;
}

namespace {

using model::FeasibilityCheck;

//! The first failing check of a step's list in the published order of the checks (feasibilityChecks),
//! whatever the order they are listed in here; None when all pass.
FeasibilityCheck firstFailing(std::initializer_list<std::pair<FeasibilityCheck, bool>> checks) {
    for (const FeasibilityCheck check : feasibilityChecks())
        for (const auto& [listed, pass] : checks)
            if (listed == check && !pass) return check;
    return FeasibilityCheck::None;
}

//! The API 618 valve pressure drops from the runs' discharge coefficients (set into `r.cdODE` and
//! `r.valvePressureDrop`) as the analysis works them: the choke and the end's drop ratio read them.
void api618ValveDrops(analysis::AnalysisResult& r, const CompressorParams& p, const SharedEvaluationInputs& in,
                      double liftSucM, double liftDisM) {
    r.cdODE = analysis::CdODEAnalysis::analyze(r.odeResult, r.dischargeOdeResult, liftSucM, liftDisM,
                                               r.flowResult.zetaSucHE, r.flowResult.zetaDisHE);
    r.valvePressureDrop = analysis::valvePressureDrop(p, in.eosSuc, in.eosDis, r.flowResult, r.cdODE);
}

//! The API 618 valve pressure drop of the candidate's end over its line pressure; none without a drop.
std::optional<double> endValveDropRatioPct(const analysis::ValvePressureDropResult& drop, bool suctionEnd) {
    if (!drop.hasData()) return std::nullopt;
    return suctionEnd ? drop.dpRatioSucPct : drop.dpRatioDisPct;
}

//! A figure judged failing, as the candidate keeps it; none where it shows no number.
std::optional<model::FailingFigure> failingFigure(const analysis::ShownQuantity& q) {
    if (!q.value || q.risk != analysis::Risk::Fail) return std::nullopt;
    return model::FailingFigure{.tag = q.tag, .value = *q.value, .limit = q.limit};
}

//! The analysis's verdicts that need more than the flow and the runs: the element's modes, the
//! valves' timing, the lift use of the design's end (the other end's lift is the other end's
//! design's) and its valve pressure drop (endValveDropRatioPct, whose discharge coefficients `r`
//! holds). `applied` is the stage as Apply writes it (the element's spring rate and mass entered).
BlockingVerdict fullAnalysisBlocking(analysis::AnalysisResult& r, const CompressorParams& applied, double liftSucM,
                                     bool suctionEnd, std::optional<double> dropRatioPct) {
    analysis::elementModes(applied, liftSucM, r);
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(r, applied.valveType);
    r.valveTiming = analysis::ValveTimingAnalysis::analyze(applied, r.odeResult, r.dischargeOdeResult, r.ceOdeResult,
                                                           r.ceDisOdeResult);
    const analysis::MotionTimingVerdict timing = analysis::motionTimingVerdict(r.valveTiming, r.cdODE);
    const FeasibilityCheck check = fullAnalysisCheck({
        .resonanceMargin = !resonance.applies || resonance.pass,
        .valveTiming = timing.timingPass,
        .liftEfficiency = suctionEnd ? timing.liftEfficiencySucPass : timing.liftEfficiencyDisPass,
        .valvePressureDrop = !dropRatioPct || analysis::ValvePressureDropAnalysis::withinLimit(*dropRatioPct),
    });
    if (check != FeasibilityCheck::LiftEfficiency) return {.check = check};
    // The lift use the verdict judged, at the design's end.
    const analysis::QuantityPlace end = suctionEnd ? analysis::QuantityPlace::Suction : analysis::QuantityPlace::Discharge;
    return {.check = check,
            .figure = failingFigure(analysis::shownQuantity({analysis::QuantityId::LiftEfficiency, end}, r, applied))};
}

//! The timing of the valves at `place` as the analysis shows it; none without valves there that opened.
std::optional<model::PositionTiming> positionTiming(const analysis::AnalysisResult& r, const CompressorParams& applied,
                                                    analysis::QuantityPlace place) {
    const analysis::ValveEndTiming* t = analysis::valveTimingAt(r, applied, place);
    if (t == nullptr || !t->hasOpened()) return std::nullopt;
    return model::PositionTiming{.openLagDeg = t->openLagDeg,
                                 .closeLagDeg = t->closeAngleDeg >= 0.0 ? std::optional(t->closeLagDeg) : std::nullopt};
}

//! The faster of an end's head-end and crank-end impacts, as the analysis takes each end's [m/s].
double endImpactMs(const physics::ODEResult& headEnd, const std::optional<physics::ODEResult>& crankEnd) {
    return std::max(headEnd.maxImpactVelocity, crankEnd ? crankEnd->maxImpactVelocity : 0.0);
}

//! The analysis's criterion analyses of the element, its spring, its wear and its sound, by the
//! analysis's own functions, into `r` (whose runs and flow are the design's).
void judgeElement(analysis::AnalysisResult& r, const CompressorParams& applied, const SharedEvaluationInputs& in,
                  double liftSucM) {
    const physics::FlowResult& f = r.flowResult;
    const double vImpSuc = endImpactMs(r.odeResult, r.ceOdeResult);
    const double vImpDis = endImpactMs(r.dischargeOdeResult, r.ceDisOdeResult);
    r.impactAnalysis = analysis::ValveImpactAnalysis::analyze(applied, vImpSuc, vImpDis);
    r.materialValues = analysis::AnalysisEngine::materialValues(
        applied, vImpSuc, vImpDis, in.dischargeTemperatureK, util::celsiusToKelvin(applied.tSucC), applied.pSucGauge,
        applied.pDisGauge, model::isRingPlateFamily(applied.valveType));
    r.springFatigue = analysis::SpringFatigueAnalysis::analyze(applied, liftSucM, applied.dischargeLiftM());
    r.springForceMargin = analysis::SpringForceAnalysis::analyze(applied, std::max(f.dPSucHE, f.dPSucCE),
                                                                 std::max(f.dPDisHE, f.dPDisCE));
    if (model::isRingPlateFamily(applied.valveType))
        r.wearRate = analysis::RingWearRateAnalysis::analyze(applied, r.springForceMargin.fPreN);
    r.valveNoise = analysis::ValveNoiseAnalysis::analyze(applied, r.impactAnalysis.impactVelSucMs,
                                                         r.impactAnalysis.impactVelDisMs);
    r.cvBand = analysis::CvSensitivity::analyze(applied, in.eosSuc, in.eosDis, liftSucM, in.pulsationFactor,
                                                silentFlowDiagnostics());
}

}  // namespace

bool elementTemperatureWithinLimit(const analysis::DischargeTempMarginResult& margin) {
    return analysis::elementTemperatureMarginRisk(margin.marginK) < 2;
}

std::optional<model::FailingFigure> ownCheckFailure(FeasibilityCheck check, analysis::AnalysisResult& judged,
                                                    const CompressorParams& p, const ScoringInputs& checked,
                                                    const SharedEvaluationInputs& in) {
    using analysis::QuantityId;
    const auto failing = [&](QuantityId id, const CompressorParams& stage) {
        return failingFigure(analysis::shownQuantity({id}, judged, stage, in.gasMixture));
    };
    if (check == FeasibilityCheck::ElementTemperature) {
        judged.dischargeTempMargin = in.elementTemperature;
        return failing(QuantityId::ElementTemperatureMargin, p);
    }
    if (check != FeasibilityCheck::ElementChecks) return std::nullopt;
    judged.poppetSeatContact = checked.seatContact;
    judged.poppetGuideWear = checked.guideWear;
    judged.poppetFIV = checked.transverseFIV;
    for (const QuantityId id : {QuantityId::PoppetStaticContactPressure, QuantityId::PoppetImpactContactPressure,
                                QuantityId::PoppetGuideWearIndex})
        if (std::optional<model::FailingFigure> figure = failing(id, p)) return figure;
    // The catalogue reads the spring at the stage's suction lift; the check judged it at the design's own.
    CompressorParams atDesignLift = p;
    atDesignLift.liftInch = checked.liftM / util::kMetresPerInch;
    if (std::optional<model::FailingFigure> figure = failing(QuantityId::SpringBucklingMargin, atDesignLift))
        return figure;
    // The lock-in band lies on both sides of a ratio within it: the ratio is held to its nearer edge.
    std::optional<model::FailingFigure> lockIn = failing(QuantityId::PoppetVortexRatio, p);
    if (lockIn) {
        using analysis::PoppetTransverseFIV;
        const double ratio = lockIn->value;
        lockIn->limit = ratio - PoppetTransverseFIV::kHighBandLow < PoppetTransverseFIV::kHighBandHigh - ratio
                            ? PoppetTransverseFIV::kHighBandLow
                            : PoppetTransverseFIV::kHighBandHigh;
    }
    return lockIn;
}

std::optional<model::FailingFigure> seatDriveFigure(const analysis::AnalysisResult& judged, const CompressorParams& p,
                                                    analysis::QuantityPlace end,
                                                    std::span<const model::GasFraction> mixture) {
    using analysis::QuantityId;
    const analysis::ShownQuantity drive = analysis::shownQuantity({QuantityId::SeatDrive, end}, judged, p, mixture);
    const analysis::ShownQuantity crack = analysis::shownQuantity({QuantityId::CrackPressureDrop, end}, judged, p, mixture);
    if (!drive.value || !crack.value) return std::nullopt;
    return model::FailingFigure{.tag = drive.tag, .value = *drive.value, .limit = *crack.value};
}

std::optional<model::FailingFigure> shutValveFigure(const analysis::AnalysisResult& judged, const CompressorParams& p,
                                                    bool suctionEnd, std::span<const model::GasFraction> mixture) {
    using analysis::QuantityPlace;
    const QuantityPlace own = suctionEnd ? QuantityPlace::Suction : QuantityPlace::Discharge;
    const QuantityPlace other = suctionEnd ? QuantityPlace::Discharge : QuantityPlace::Suction;
    for (const QuantityPlace end : {own, other})
        if (std::optional<model::FailingFigure> drive = seatDriveFigure(judged, p, end, mixture);
            drive && drive->value < *drive->limit)
            return drive;
    // Every drive lifts its preload: the valve stays shut by how little its element lifts.
    for (const QuantityPlace end : {own, other})
        if (std::optional<model::FailingFigure> lift =
                failingFigure(analysis::shownQuantity({analysis::QuantityId::PeakLift, end}, judged, p, mixture)))
            return lift;
    return std::nullopt;
}

model::FeasibilityCheck motionBlockingCheck(const analysis::AnalysisResult& r, const CompressorParams& p,
                                            bool suctionEnd) {
    const physics::FlowResult& f = r.flowResult;
    const analysis::FrenkelMachVerdict mach = analysis::frenkelMachVerdict(f, p.valveType);
    const analysis::AreaUtilisation phi = analysis::areaUtilisation(suctionEnd ? f.frenkelPhiSuc : f.frenkelPhiDis);
    const double velocity = suctionEnd ? f.api618VelSuc : f.api618VelDis;
    const model::ValveEnd end = suctionEnd ? model::ValveEnd::Suction : model::ValveEnd::Discharge;
    return runsCheck({
        .impactVelocity = analysis::endImpactVerdict(r, p, model::ValveEnd::Suction).pass &&
                          analysis::endImpactVerdict(r, p, model::ValveEnd::Discharge).pass,
        .bounces = analysis::bounceVerdict(r, p.valveSubtype).pass,
        .elementVelocity = analysis::elementVelocityVerdict(r, p).pass,
        .gasVelocity = velocity <= analysis::gasVelocityLimitMPerMin(end),
        .frenkelMach = suctionEnd ? !mach.suctionJudged || mach.suctionPass : !mach.dischargeJudged || mach.dischargePass,
        .frenkelPhi = phi == analysis::AreaUtilisation::NotAssessed || phi == analysis::AreaUtilisation::Good,
        .liftDurability = !(f.liftDurMaxMm > 0.0) || (suctionEnd ? f.liftDurPass : f.liftDurPassDis),
    });
}

BlockingVerdict elementBlocking(const analysis::AnalysisResult& r, const CompressorParams& applied,
                                std::span<const model::GasFraction> mixture) {
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // Each figure that fails, with the check that reads it: the verdict names the first of its check's.
    std::vector<std::pair<FeasibilityCheck, analysis::ShownQuantity>> failing;
    const auto passesAt = [&](FeasibilityCheck check, QuantityId id, QuantityPlace place) {
        analysis::ShownQuantity q = analysis::shownQuantity({id, place}, r, applied, mixture);
        if (q.risk != analysis::Risk::Fail) return true;
        failing.emplace_back(check, std::move(q));
        return false;
    };
    const auto passesAtBothEnds = [&](FeasibilityCheck check, QuantityId id) {
        return passesAt(check, id, QuantityPlace::Suction) && passesAt(check, id, QuantityPlace::Discharge);
    };
    const auto passes = [&](FeasibilityCheck check, QuantityId id) {
        return passesAt(check, id, QuantityPlace::Stage);
    };
    using C = FeasibilityCheck;
    const FeasibilityCheck check = elementCheck({
        .hertzPressure = passesAtBothEnds(C::HertzPressure, QuantityId::HertzPeakPressure),
        .impactPv = passesAtBothEnds(C::ImpactPv, QuantityId::ImpactPvProduct),
        .seatLife = passesAtBothEnds(C::SeatLife, QuantityId::SeatFieldLife),
        .slidingWear = passes(C::SlidingWear, QuantityId::PvProduct) && passes(C::SlidingWear, QuantityId::SlidingWearLife),
        .springFatigue = passesAtBothEnds(C::SpringFatigue, QuantityId::SpringGoodmanFactor),
        .springLife = passesAtBothEnds(C::SpringLife, QuantityId::SpringLife),
        .elementLife = passes(C::ElementLife, QuantityId::EstimatedLife),
        .noise = passes(C::Noise, QuantityId::SoundPressureLevel),
        .seatForceBalance = passesAtBothEnds(C::SeatForceBalance, QuantityId::OpeningFactor) &&
                            passesAtBothEnds(C::SeatForceBalance, QuantityId::HoldOpenRatio),
    });
    const auto first = std::find_if(failing.begin(), failing.end(), [&](const auto& f) { return f.first == check; });
    if (first == failing.end()) return {.check = check};
    return {.check = check, .figure = failingFigure(first->second)};
}

model::FeasibilityCheck unscoredCheck(const AnalysisCheckPasses& passes) {
    return firstFailing({
        {FeasibilityCheck::NoDesign, passes.isDesign},
        {FeasibilityCheck::ValvesOpen, passes.valvesOpen},
        {FeasibilityCheck::ChokedFlow, passes.flowNotChoked},
    });
}

model::FeasibilityCheck runsCheck(const AnalysisCheckPasses& passes) {
    return firstFailing({
        {FeasibilityCheck::ImpactVelocity, passes.impactVelocity},
        {FeasibilityCheck::Bounces, passes.bounces},
        {FeasibilityCheck::ElementVelocity, passes.elementVelocity},
        {FeasibilityCheck::GasVelocity, passes.gasVelocity},
        {FeasibilityCheck::FrenkelMach, passes.frenkelMach},
        {FeasibilityCheck::FrenkelPhi, passes.frenkelPhi},
        {FeasibilityCheck::LiftDurability, passes.liftDurability},
    });
}

model::FeasibilityCheck fullAnalysisCheck(const AnalysisCheckPasses& passes) {
    return firstFailing({
        {FeasibilityCheck::ResonanceMargin, passes.resonanceMargin},
        {FeasibilityCheck::ValveTiming, passes.valveTiming},
        {FeasibilityCheck::LiftEfficiency, passes.liftEfficiency},
        {FeasibilityCheck::ValvePressureDrop, passes.valvePressureDrop},
    });
}

model::FeasibilityCheck elementCheck(const AnalysisCheckPasses& passes) {
    return firstFailing({
        {FeasibilityCheck::HertzPressure, passes.hertzPressure},
        {FeasibilityCheck::ImpactPv, passes.impactPv},
        {FeasibilityCheck::SeatLife, passes.seatLife},
        {FeasibilityCheck::SlidingWear, passes.slidingWear},
        {FeasibilityCheck::SpringFatigue, passes.springFatigue},
        {FeasibilityCheck::SpringLife, passes.springLife},
        {FeasibilityCheck::ElementLife, passes.elementLife},
        {FeasibilityCheck::Noise, passes.noise},
        {FeasibilityCheck::SeatForceBalance, passes.seatForceBalance},
    });
}

std::optional<double> judgedLeastOpenFraction(const analysis::AnalysisResult& runs,
                                              const analysis::ValveTimingResult& ideal) {
    std::optional<double> least;
    for (const auto& [r, timing] :
         {std::pair{&runs.odeResult, &ideal.heSuc}, std::pair{&runs.dischargeOdeResult, &ideal.heDis},
          std::pair{runs.ceOdeResult ? &*runs.ceOdeResult : nullptr, &ideal.ceSuc},
          std::pair{runs.ceDisOdeResult ? &*runs.ceDisOdeResult : nullptr, &ideal.ceDis}}) {
        if (r != nullptr && openFractionJudged(timing->idealOpenShare()))
            least = std::min(least.value_or(r->openFraction), r->openFraction);
    }
    return least;
}

model::OptimizationCandidate evaluateDesignPoint(const DesignPoint& point, const SharedEvaluationInputs& in,
                                                 const physics::FlowDiagnosticSink& sink) {
    // The stage as Apply writes the design lift into it, completed as the analysis
    // completes it: the other end keeps its own lift, or takes the analysis's default
    // from the design lift where the stage gives none.
    CompressorParams p = in.params;
    (in.isSuctionEnd ? p.liftInch : p.liftDisInch) = point.liftM / util::kMetresPerInch;
    // Apply writes the recommended element material too: its impact limit, life and ring
    // model are the ones the analysis judges the design by afterwards.
    p.ringMaterial = in.materialAdvice.recommended;
    p = analysis::AnalysisEngine::completeInputs(p, in.compressionExponent);
    const double liftSucM = p.liftInch * util::kMetresPerInch;
    const double liftDisM = p.dischargeLiftM();
    const double optimisedLiftM = in.isSuctionEnd ? liftSucM : liftDisM;

    // Spring and element. Reed and feather strips are their own spring: the two axes
    // carry the strip thickness and length, and the equivalent stiffness and mass are reported.
    double reportedSpringNm = point.spring;
    double reportedMassG = point.mass;
    if (in.isCantilever) {
        p.reedThicknessM = point.spring;
        p.reedLengthM = point.mass;
        p.springK = 0.0;
        p.ringMass = 0.0;
        // What the type's solver integrates for this strip, so that Apply, which writes
        // these into the stage, runs the same element.
        const physics::StripSpring strip = stripSpring(in.valveType, p);
        reportedSpringNm = strip.stiffnessNm;
        reportedMassG = strip.massKg * 1000.0;
    } else {
        p.springK = point.spring;
        p.ringMass = point.mass / 1000.0;
    }
    p.springPreload = point.preloadN;

    // Fifth variable.
    if (in.hasSeatAngleAxis) {
        p.poppetSeatAngleDeg = point.fifth;
    } else if (const std::optional<SweptRingGeometry> ring = sweptRingAtPoint(point, in)) {
        p.seatChannelWidthM = point.fifth;
        p.nRings = ring->nRings;
        p.ringMass = ring->massG / 1000.0;
        reportedMassG = ring->massG;
    }

    physics::FlowResult flow = physics::ValveFlowEngine::computeWithFlowAreaFactor(
        p, in.eosSuc, in.eosDis, liftSucM, liftDisM, in.pulsationFactor, in.flowAreaFactor, sink);
    // Frenkel's φ judges the lift against the seat it opens: the geometry, which an off-design flow
    // area leaves as the design has it (the flow engine scales φ with the area it is given).
    if (in.flowAreaFactor > 0.0 && in.flowAreaFactor != 1.0) {
        flow.frenkelPhiSuc /= in.flowAreaFactor;
        flow.frenkelPhiDis /= in.flowAreaFactor;
    }

    // Valve motion by the analysis's own runs, held where the analysis holds them: the readings the
    // design is judged by, not the velocity and force curves that only a chart draws.
    const double springK = p.springK;
    analysis::AnalysisResult judged;
    analysis::AnalysisEngine::ValveMotionRuns motion = analysis::AnalysisEngine::valveMotionRuns(
        p, flow, liftSucM, liftDisM, in.pulsationFactor, physics::TraceRecording::Readings);
    judged.odeResult = std::move(motion.suction);
    judged.dischargeOdeResult = std::move(motion.discharge);
    judged.ceOdeResult = std::move(motion.crankEndSuction);
    judged.ceDisOdeResult = std::move(motion.crankEndDischarge);
    double worstImpact = 0.0;
    double maxBounce = 0.0;
    for (const physics::ODEResult* r : {&judged.odeResult, &judged.dischargeOdeResult,
                                        judged.ceOdeResult ? &*judged.ceOdeResult : nullptr,
                                        judged.ceDisOdeResult ? &*judged.ceDisOdeResult : nullptr}) {
        if (r == nullptr) continue;
        // Seat and guard contacts alike, as the analysis's impact verdict judges them.
        worstImpact = std::max(worstImpact, r->maxImpactVelocity);
        maxBounce = std::max(maxBounce, r->bounceRisk);
    }
    // The ideal angles follow the stage's kinematics, clearances and pressures alone: worked with runs
    // that hold no samples, every position's, so that no run's angles are read for them.
    const physics::ODEResult noSamples;
    const std::optional<double> leastOpen = judgedLeastOpenFraction(
        judged, analysis::ValveTimingAnalysis::analyze(p, noSamples, noSamples, noSamples, noSamples));
    // A design none of whose runs the open minimum judges passes it.
    const double minOpen = leastOpen.value_or(1.0);
    // The optimised end's own runs, head and crank end: its impact is the one shown and judged.
    const double endImpact = in.isSuctionEnd ? endImpactMs(judged.odeResult, judged.ceOdeResult)
                                             : endImpactMs(judged.dischargeOdeResult, judged.ceDisOdeResult);

    // Checks of the valve family.
    ScoringInputs s;
    const ValveFamily valveFamily = model::family(in.valveType);
    // The impact judged, scored and shown, by the analysis's rule: a cage's outer row.
    const double governingImpact = analysis::governingImpactMs(worstImpact, p);
    if (valveFamily == ValveFamily::Poppet) {
        s.seatContact = analysis::PoppetSeatContact::analyze(p, governingImpact);
        const double dropBar = in.isSuctionEnd ? std::max(flow.dPSucHE, flow.dPSucCE)
                                               : std::max(flow.dPDisHE, flow.dPDisCE);
        const double densityKgM3 = in.isSuctionEnd ? in.eosSuc.rho : in.eosDis.rho;
        s.transverseFIV = analysis::PoppetTransverseFIV::analyze(p, dropBar, densityKgM3);
        s.guideWear = analysis::PoppetGuideWear::analyze(p, optimisedLiftM);
    }
    if (valveFamily != ValveFamily::Cantilever) {
        s.springBuckling = analysis::SpringBuckling::analyze(p.springFreeHeightMm, p.springMeanCoilDiameterMm,
                                                             springK, point.preloadN, optimisedLiftM);
    }
    double ringModelFlutter = 0.0;
    if (model::isRingPlateFamily(in.valveType)) {
        ringModelFlutter = physics::FourDOFRingModel::analyze(p.ringMaterial, in.valveType == ValveType::Plate,
                                                              p.valveOD, p.valveID, p.ringThickness, p.ringMass,
                                                              springK, p.rpm)
                               .flutterRiskIndex;
    }

    // The design as the analysis would judge it: its runs in their places, the
    // analysis's health score and verdicts, so that Apply never turns a pass
    // into a failure. A valve that does not open is no design.
    judged.flowResult = flow;
    judged.fourDOFResult.flutterRiskIndex = ringModelFlutter;
    const double flutterValue = analysis::judgedFlutterRisk(judged, in.valveType);
    const analysis::HealthScoreComputation health =
        analysis::computeHealthScore(flow, p, judged.odeResult, judged.dischargeOdeResult, judged.ceOdeResult,
                                     judged.ceDisOdeResult, in.isentropicExponent, in.eosSuc.Z, ringModelFlutter);
    judged.impactLimitMs = health.impactLimitMs;
    judged.healthScore = health.health;
    api618ValveDrops(judged, p, in, liftSucM, liftDisM);
    // The analysis's own choke verdict, on the same drops.
    judged.portVelocCoeff = analysis::AnalysisEngine::portCheck(p, in.eosSuc, in.eosDis, flow, judged.valvePressureDrop,
                                                                judged.odeResult, judged.dischargeOdeResult,
                                                                judged.ceOdeResult, judged.ceDisOdeResult);
    // A design the analysis gives no score: no physical element (no positive, finite spring rate
    // and mass), no gas delivered, a loss that is not a number, a valve that stays shut or a
    // valve flow that chokes.
    using model::FeasibilityCheck;
    const double loss = in.isSuctionEnd ? flow.vlSucHE + flow.vlSucCE : flow.vlDisHE + flow.vlDisCE;
    const bool physicalElement = std::isfinite(reportedSpringNm) && reportedSpringNm > 0.0 &&
                                 std::isfinite(reportedMassG) && reportedMassG > 0.0;
    const FeasibilityCheck unscored = unscoredCheck({
        .isDesign = physicalElement && flow.delivers() && std::isfinite(loss),
        .valvesOpen = analysis::valveOpeningVerdict(judged, p).pass,
        .flowNotChoked = !judged.portVelocCoeff.choked,
    });
    s.health = health.health;
    s.analysisBlocking = unscored != FeasibilityCheck::None ? unscored : motionBlockingCheck(judged, p, in.isSuctionEnd);

    s.isSuctionEnd = in.isSuctionEnd;
    s.pSucBar = p.pSucGauge;
    s.pDisBar = p.pDisGauge;
    s.tSucC = p.tSucC;
    s.zSuc = in.eosSuc.Z;
    s.isentropicExponent = in.isentropicExponent;
    s.valveType = in.valveType;
    s.valveSubtype = in.valveSubtype;
    s.material = p.ringMaterial;
    s.bounceRisk = maxBounce;
    s.flutterValue = flutterValue;
    s.worstImpactVelocityMs = governingImpact;
    s.endImpactVelocityMs = analysis::governingImpactMs(endImpact, p);
    s.minOpenFraction = minOpen;
    s.liftM = point.liftM;
    s.liftLoM = in.liftLoM;
    s.liftHiM = in.liftHiM;
    s.headEndValves = in.isSuctionEnd ? p.heSuctionValves : p.heDischargeValves;
    s.crankEndValves = in.isSuctionEnd ? p.ceSuctionValves : p.ceDischargeValves;
    s.temperatureWithinLimit = elementTemperatureWithinLimit(in.elementTemperature);
    s.objective = in.objective;
    const std::optional<double> dropRatioPct = endValveDropRatioPct(judged.valvePressureDrop, in.isSuctionEnd);
    s.valveDropRatioPct = dropRatioPct;
    const CandidateScores scores = scoreCandidate(flow, s);

    model::OptimizationCandidate c;
    c.valveEnd = in.valveEnd;
    c.liftInch = point.liftM / util::kMetresPerInch;
    c.springKNm = reportedSpringNm / 1000.0;
    c.ringMassG = reportedMassG;
    c.preloadN = point.preloadN;
    c.bChMm = in.hasSeatAngleAxis ? point.fifth : point.fifth * 1000.0;
    c.valveType = in.valveType;
    c.valveSubtype = in.valveSubtype;
    c.valveLoss = std::isfinite(loss) ? loss : 0.0;
    c.bounceRisk = maxBounce;
    c.flutterRisk = flutterValue;
    c.fourDOFFlutter = ringModelFlutter;
    c.gasVelSuc = in.isSuctionEnd ? flow.api618VelSuc : flow.api618VelDis;
    c.valveDropRatioPct = dropRatioPct;
    // Every run's, the crank end's too, as the analysis counts them after Apply.
    c.bounceCount = analysis::largestBounceCount(judged);
    c.pulsationFactor = in.pulsationFactor;
    c.CvAtLift = flow.CvAtLift;
    c.leastOpenFraction = leastOpen;
    // A design the analysis does not score has no score here either; it ranks after every number.
    const bool scored = unscored == FeasibilityCheck::None;
    c.healthScore = scored ? scores.healthScore : 0.0;
    c.score = scored ? scores.score : std::numeric_limits<double>::quiet_NaN();
    // The verdicts that need more of the analysis, only for a design that passes every other check.
    c.blockingCheck = scores.blockingCheck;
    c.failingFigure = c.blockingCheck == FeasibilityCheck::ValvesOpen
                          ? shutValveFigure(judged, p, in.isSuctionEnd, in.gasMixture)
                          : ownCheckFailure(c.blockingCheck, judged, p, s, in);
    if (c.failingFigure && c.failingFigure->tag.id == analysis::QuantityId::PeakLift)
        c.liftedSeatDrive = seatDriveFigure(judged, p, c.failingFigure->tag.place, in.gasMixture);
    if (c.blockingCheck == FeasibilityCheck::None) {
        model::CompressorParams applied = p;
        applied.springK = reportedSpringNm;
        applied.ringMass = reportedMassG / 1000.0;
        BlockingVerdict verdict = fullAnalysisBlocking(judged, applied, liftSucM, in.isSuctionEnd, dropRatioPct);
        // Figures the checks worked already, kept for the advisor to name.
        const auto shownValue = [&](analysis::QuantityId id) {
            return analysis::shownQuantity({id}, judged, applied, in.gasMixture).value;
        };
        c.resonanceMarginPct = shownValue(analysis::QuantityId::ResonanceMargin);
        // Every position's, the other end's too: the advisor names where a design's timing fails.
        using analysis::QuantityPlace;
        c.headEndSuctionTiming = positionTiming(judged, applied, QuantityPlace::HeadEndSuction);
        c.crankEndSuctionTiming = positionTiming(judged, applied, QuantityPlace::CrankEndSuction);
        c.headEndDischargeTiming = positionTiming(judged, applied, QuantityPlace::HeadEndDischarge);
        c.crankEndDischargeTiming = positionTiming(judged, applied, QuantityPlace::CrankEndDischarge);
        if (verdict.check == FeasibilityCheck::None) {
            judgeElement(judged, applied, in, liftSucM);
            verdict = elementBlocking(judged, applied, in.gasMixture);
            c.cvUncertaintyPct = shownValue(analysis::QuantityId::CvUncertainty);
            c.soundLevelDb = shownValue(analysis::QuantityId::SoundPressureLevel);
            c.slidingWearLifeHours = shownValue(analysis::QuantityId::SlidingWearLife);
            c.slidingPvMPaMs = shownValue(analysis::QuantityId::PvProduct);
            c.elementLifeHours = shownValue(analysis::QuantityId::EstimatedLife);
        }
        c.blockingCheck = verdict.check;
        c.failingFigure = verdict.figure;
    }
    c.isFeasible = c.blockingCheck == FeasibilityCheck::None;
    c.limitsExceeded = scores.miss.exceeded;
    c.limitExcess = scores.miss.excess;
    c.robustnessSpread = -1.0;
    c.normLoss = scores.normLoss;
    c.normBounce = maxBounce;
    c.normDynamics = scores.normDynamics;
    c.isParetoOptimal = false;
    c.isKneePoint = false;
    c.impactVelocityMs = s.endImpactVelocityMs;
    c.elementVelocityMs = analysis::elementVelocityVerdict(judged, p).worstMs;
    c.estimatedLifeHours = scores.estimatedLifeHours;
    c.recommendedMaterial = in.materialAdvice.recommended;
    c.materialWarnings = in.materialAdvice.warnings;
    c.materialExcluded = in.materialAdvice.excluded;
    c.frenkelM = in.isSuctionEnd ? flow.frenkelMSuc : flow.frenkelMDis;
    c.frenkelMLimit = flow.frenkelMLimit * flow.frenkelKcorr;
    c.frenkelPhi = in.isSuctionEnd ? flow.frenkelPhiSuc : flow.frenkelPhiDis;
    c.liftDurMaxMm = flow.liftDurMaxMm;
    c.liftDurPass = physics::liftWithinDurability(point.liftM * 1000.0, flow.liftDurMaxMm);
    return c;
}

}  // namespace hlm::optimizer
