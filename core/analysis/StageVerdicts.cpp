#include "core/analysis/StageVerdicts.h"

#include <algorithm>

#include "core/analysis/AssessmentLimits.h"
#include "core/analysis/HealthScoreComputation.h"

namespace hlm::analysis {

namespace {

// The largest value of one statistic over the stage's valve-motion runs.
template <typename T>
T largestOfRuns(const AnalysisResult& r, T physics::ODEResult::*field) {
    T out = std::max(r.odeResult.*field, r.dischargeOdeResult.*field);
    if (r.ceOdeResult) out = std::max(out, (*r.ceOdeResult).*field);
    if (r.ceDisOdeResult) out = std::max(out, (*r.ceDisOdeResult).*field);
    return out;
}

}  // namespace

int largestBounceCount(const AnalysisResult& r) { return largestOfRuns(r, &physics::ODEResult::bounceCount); }

BounceVerdict bounceVerdict(const AnalysisResult& r, model::ValveSubtype subtype) {
    BounceVerdict v{.count = largestBounceCount(r), .limit = bounceCountLimit(subtype)};
    v.pass = v.count <= v.limit;
    return v;
}

double judgedFlutterRisk(const AnalysisResult& r, model::ValveType type) {
    if (model::isRingPlateFamily(type)) return r.fourDOFResult.flutterRiskIndex;
    return std::max(r.odeResult.flutterRisk, r.dischargeOdeResult.flutterRisk);
}

double valveVelocityLimitMs(const model::CompressorParams& p) {
    if (model::isPoppetFamily(p.valveType)) return poppetVelocityLimitMs(p.ringMaterial);
    return elementVelocityLimitMs(p.pSucGauge, p.pDisGauge);
}

ElementVelocityVerdict elementVelocityVerdict(const AnalysisResult& r, const model::CompressorParams& p) {
    ElementVelocityVerdict v{.worstMs = largestOfRuns(r, &physics::ODEResult::maxVelocity),
                             .limitMs = valveVelocityLimitMs(p)};
    v.pass = v.worstMs <= v.limitMs;
    return v;
}

ImpactVerdict impactVerdict(const AnalysisResult& r) {
    ImpactVerdict v{.seatMs = largestOfRuns(r, &physics::ODEResult::maxSeatImpactVelocity),
                    .guardMs = largestOfRuns(r, &physics::ODEResult::maxGuardImpactVelocity),
                    .limitMs = r.impactLimitMs};
    v.worstMs = std::max(v.seatMs, v.guardMs);
    v.pass = impactWithinLimit(v.worstMs, v.limitMs);
    return v;
}

double gasVelocityLimitMPerMin(model::ValveEnd end) {
    return end == model::ValveEnd::Suction ? kApi618VelocityLimitSucMPerMin : kApi618VelocityLimitDisMPerMin;
}

GasVelocityVerdict gasVelocityVerdict(const physics::FlowResult& flow) {
    GasVelocityVerdict v{.suctionMPerMin = flow.api618VelSuc, .dischargeMPerMin = flow.api618VelDis};
    // Written so that NaN fails.
    v.pass = v.suctionMPerMin <= gasVelocityLimitMPerMin(model::ValveEnd::Suction) &&
             v.dischargeMPerMin <= gasVelocityLimitMPerMin(model::ValveEnd::Discharge);
    return v;
}

}  // namespace hlm::analysis
