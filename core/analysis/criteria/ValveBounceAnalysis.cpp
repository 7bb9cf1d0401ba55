#include "core/analysis/criteria/ValveBounceAnalysis.h"

#include <algorithm>
#include <cmath>

namespace hlm::analysis {

namespace {

struct EndBounce {
    double reboundMps = 0.0;
    double h1Mm = 0.0;
    std::int64_t bounces = 0;
    double totalMs = 0.0;
};

}  // namespace

ValveBounceResult ValveBounceAnalysis::analyze(const model::CompressorParams& params, double impactVelSucMs,
                                               double impactVelDisMs, double closingForceN) {
    const double e = std::clamp(params.restitutionCoeff, 0.01, 0.99);
    const double mass = std::max(params.ringMass, 1e-5);
    const double force = closingForceN <= 0.1 ? 0.1 : closingForceN;

    // Each rebound is a free flight against the constant closing force:
    // height m (e v)² / 2F, flight time 2 √(2 h m / F), next height h e².
    // The first height is kept as the formula gives it (above the lift the catalogue shows the
    // reason, never the lift); the guard stops the flight itself, so the series starts at the lift.
    const auto endBounce = [&](double v, double liftM) -> EndBounce {
        if (!(v > 0.001)) return {};
        EndBounce end;
        end.reboundMps = e * v;
        const double free = mass * end.reboundMps * end.reboundMps / (2.0 * force);
        const double h1 = liftM > 0.0 ? std::min(free, liftM) : free;
        end.h1Mm = free * 1000.0;
        if (!(h1 > kRestHeightM)) return end;
        double h = h1;
        double seconds = 0.0;
        do {
            seconds += 2.0 * std::sqrt(2.0 * h * mass / force);
            ++end.bounces;
            h *= e * e;
        } while (h > kRestHeightM && end.bounces < kMaxBounces);
        end.totalMs = seconds * 1000.0;
        return end;
    };
    const EndBounce suc = endBounce(impactVelSucMs, params.liftM());
    const EndBounce dis = endBounce(impactVelDisMs, params.dischargeLiftM());

    const std::int64_t worst = std::max(suc.bounces, dis.bounces);
    return {
        .eRestitution = e,
        .vReboundSucMps = suc.reboundMps,
        .vReboundDisMps = dis.reboundMps,
        .h1ReboundSucMm = suc.h1Mm,
        .h1ReboundDisMm = dis.h1Mm,
        .nBouncesSuc = suc.bounces,
        .nBouncesDis = dis.bounces,
        .tTotalBounceSucMs = suc.totalMs,
        .tTotalBounceDisMs = dis.totalMs,
        .extraWearCyclesPerHr = params.rpm * static_cast<double>(suc.bounces + dis.bounces) * 60.0,
        .riskLevel = worst >= kHighRiskBounces ? 2 : (worst >= kCautionBounces ? 1 : 0),
    };
}

}  // namespace hlm::analysis
