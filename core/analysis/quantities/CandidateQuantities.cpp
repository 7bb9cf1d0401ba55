// The quantities of an optimizer candidate, read by the same rules as a stage's.
#include "core/analysis/quantities/Readings.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MultiStageChain.h"

namespace hlm::analysis {

using namespace readings;
using Id = QuantityId;

bool candidateCarries(QuantityId id) {
    switch (id) {
        case Id::ValveLift:
        case Id::ValveEndLoss:
        case Id::GasVelocityApi618:
        case Id::FrenkelMach:
        case Id::FrenkelPhi:
        case Id::CvAtLift:
        case Id::PulsationFactor:
        case Id::BounceCount:
        case Id::FlutterRisk:
        case Id::EndImpactVelocity:
        case Id::ElementVelocity:
        case Id::ValvePressureDropRatio:
        case Id::SeatFieldLife:
        case Id::HealthTotal:
        case Id::BounceRiskIndex:
        case Id::RingModelFlutterRisk:
        case Id::NormalisedLoss:
        case Id::NormalisedDynamics:
        case Id::DesignScore:
        case Id::ScoreRobustnessSpread:
        case Id::ValveOpenLag:
        case Id::ValveCloseLag:
        case Id::CvUncertainty:
        case Id::SoundPressureLevel:
        case Id::SlidingWearLife:
        case Id::PvProduct:
        case Id::ResonanceMargin:
        case Id::LeastOpenFraction:
        case Id::EstimatedLife: return true;
        default: return false;
    }
}

namespace {

//! A figure the optimizer gives only to a design it scored.
bool needsScore(QuantityId id) {
    switch (id) {
        case Id::HealthTotal:
        case Id::ValveEndLoss:  // a valve that passes no gas, stays shut or chokes has no loss to show
        case Id::SeatFieldLife:  // worked from the end's impact, which only a scored design has
        case Id::NormalisedLoss:
        case Id::NormalisedDynamics:
        case Id::DesignScore:
        case Id::ScoreRobustnessSpread: return true;
        default: return isMotionQuantity(id);
    }
}

//! A figure of the gas through the valves of a design the evaluation did not score: none where it passes
//! no gas or a valve stays shut, and none of the flow model's where its flow chokes, as the analysis of
//! the stage Apply writes withholds them.
bool withheldUnscored(QuantityId id, const model::OptimizationCandidate& c) {
    if (c.blockingCheck == model::FeasibilityCheck::ChokedFlow) return presumesFlowModel(id, c.valveType);
    return presumesGasThroughValves(id);
}

Reading objectiveReading(double value) {
    return {.value = 100.0 * value,
            .risk = static_cast<Risk>(optimizer::normalisedObjectiveRisk(value)),
            .limit = 100.0 * optimizer::kNormalisedObjectiveCautionBelow};
}

}  // namespace

QuantityTag candidateTag(QuantityId id, const model::OptimizationCandidate& c) {
    if (quantityInfo(id).places != PlaceKind::PerValveEnd) return {.id = id};
    return {.id = id, .place = c.valveEnd == model::ValveEnd::Suction ? P::Suction : P::Discharge};
}

namespace {

//! The timing the candidate recorded at a valve position; none at any other place.
const std::optional<model::PositionTiming>* positionTiming(const model::OptimizationCandidate& c, QuantityPlace place) {
    switch (place) {
        case P::HeadEndSuction: return &c.headEndSuctionTiming;
        case P::CrankEndSuction: return &c.crankEndSuctionTiming;
        case P::HeadEndDischarge: return &c.headEndDischargeTiming;
        case P::CrankEndDischarge: return &c.crankEndDischargeTiming;
        default: return nullptr;
    }
}

//! A figure `judge` reads of what the candidate kept; none where its evaluation did not reach it.
template <typename Judge>
Reading kept(const std::optional<double>& value, Judge judge) {
    if (!value) return {};
    return judge(*value);
}

//! A lag graded as the analysis grades its valves' timing.
Reading lagReading(std::optional<double> lagDeg) {
    if (!lagDeg) return {};
    return {.value = *lagDeg, .risk = riskOf(timingLagGrade(*lagDeg))};
}

}  // namespace

ShownQuantity candidateQuantity(QuantityId id, const model::OptimizationCandidate& c, const CompressorParams& stage) {
    return candidateQuantity(candidateTag(id, c), c, stage);
}

ShownQuantity candidateQuantity(QuantityTag tag, const model::OptimizationCandidate& c, const CompressorParams& stage) {
    // The figure that failed the design's check, as its evaluation's analysis judged it.
    if (c.failingFigure && c.failingFigure->tag == tag)
        return {.tag = tag, .value = c.failingFigure->value, .risk = Risk::Fail, .limit = c.failingFigure->limit};
    const QuantityId id = tag.id;
    if (!candidateCarries(id)) return notComputed(tag, NotComputed::Absent, "not a figure of an optimizer candidate");
    // The evaluation gives no score, and so no motion, to a design that delivers no gas or stays shut.
    const bool scored = !std::isnan(c.score);
    if (!scored && (needsScore(id) || withheldUnscored(id, c)))
        return notComputed(tag, NotComputed::Absent, "the design was not scored");
    // The stage with the design's valve and the material Apply writes with it.
    const auto design = [&] {
        CompressorParams d = stage;
        d.valveType = c.valveType;
        d.valveSubtype = c.valveSubtype;
        d.ringMaterial = c.recommendedMaterial;
        return d;
    };
    const Reading reading = [&]() -> Reading {
        switch (id) {
            case Id::ValveOpenLag:
            case Id::ValveCloseLag: {
                const std::optional<model::PositionTiming>* t = positionTiming(c, tag.place);
                if (t == nullptr || !*t) return {};
                return lagReading(id == Id::ValveOpenLag ? std::optional((*t)->openLagDeg) : (*t)->closeLagDeg);
            }
            case Id::CvUncertainty: return kept(c.cvUncertaintyPct, cvUncertaintyReading);
            case Id::ValveLift: return valveLiftReading(c.liftInch * util::kMmPerInch, c.liftDurMaxMm, c.liftDurPass);
            case Id::GasVelocityApi618: return judgedAtMost(c.gasVelSuc, gasVelocityLimitMPerMin(c.valveEnd));
            case Id::FrenkelMach: return frenkelMachReading(c.valveType, c.frenkelM, c.frenkelMLimit);
            case Id::FrenkelPhi: return frenkelPhiReading(c.frenkelPhi);
            case Id::CvAtLift: return {.value = c.CvAtLift};
            case Id::PulsationFactor: return {.value = c.pulsationFactor};
            case Id::BounceCount:
                return judgedAtMost(static_cast<double>(c.bounceCount), bounceCountLimit(c.valveSubtype));
            case Id::FlutterRisk: return flutterRiskReading(c.flutterRisk);
            // The allowance of the design's type and of the material Apply writes with it.
            case Id::ElementVelocity: return judgedAtMost(c.elementVelocityMs, valveVelocityLimitMs(design()));
            // Figures of the element's checks, kept by a design that reached them.
            case Id::SoundPressureLevel: return kept(c.soundLevelDb, soundLevelReading);
            case Id::SlidingWearLife: return kept(c.slidingWearLifeHours, slidingWearLifeReading);
            case Id::PvProduct:
                return kept(c.slidingPvMPaMs, [&](double pv) { return pvProductReading(pv, design()); });
            case Id::ResonanceMargin: return kept(c.resonanceMarginPct, resonanceMarginReading);
            case Id::LeastOpenFraction: return kept(c.leastOpenFraction, leastOpenFractionReading);
            // The stage's life, the harder-hitting end's: named only where it blocks a design.
            case Id::EstimatedLife: return kept(c.elementLifeHours, estimatedLifeReading);
            case Id::ValvePressureDropRatio:
                if (!c.valveDropRatioPct) return {};
                return {.value = *c.valveDropRatioPct,
                        .risk = passOrFail(ValvePressureDropAnalysis::withinLimit(*c.valveDropRatioPct)),
                        .limit = ValvePressureDropAnalysis::kApi618LimitPct};
            // The limit of the design's type and of the material Apply writes with it, at the stage's pressures.
            case Id::EndImpactVelocity:
                return impactReading(c.impactVelocityMs, impactVelocityLimitMs(c.valveType, c.recommendedMaterial,
                                                                               stage.pSucGauge, stage.pDisGauge));
            // The end's own life, from its own impact (already the governing one) and the material Apply
            // writes, as the analysis works each end's seat life. The stage's health life the candidate
            // scores is the harder-hitting end's, which a card of one end would show for both.
            case Id::SeatFieldLife:
                return estimatedLifeReading(estimatedLifeHours(c.valveType, c.recommendedMaterial, c.impactVelocityMs));
            case Id::HealthTotal: return healthTotalReading(c.healthScore);
            case Id::BounceRiskIndex: return bounceRiskReading(c.bounceRisk);
            case Id::RingModelFlutterRisk:
                if (!model::isRingPlateFamily(c.valveType)) return {.applies = false};
                return flutterRiskReading(c.fourDOFFlutter);
            case Id::NormalisedLoss: return objectiveReading(c.normLoss);
            case Id::NormalisedDynamics: return objectiveReading(c.normDynamics);
            case Id::DesignScore: return {.value = c.score};
            // The optimizer rates only its best designs; −1 marks one it did not rate.
            case Id::ScoreRobustnessSpread:
                if (!(c.robustnessSpread >= 0.0)) return {};
                return {.value = c.robustnessSpread,
                        .risk = static_cast<Risk>(optimizer::scoreRobustnessRisk(c.robustnessSpread)),
                        .limit = optimizer::kRobustnessFragileFrom};
            default: return {.value = c.valveLoss};  // ValveEndLoss: the loss of the candidate's end
        }
    }();
    if (!reading.applies) return notComputed(tag, NotComputed::DoesNotApply, "does not apply to this valve type");
    return shownReading(tag, reading, stage);
}

}  // namespace hlm::analysis
