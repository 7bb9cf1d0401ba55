#include "app/store/CandidateApplication.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/ValveCatalogue.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/util/Units.h"

namespace hlm::app {

namespace {

using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveSubtype;
using model::ValveType;

constexpr double kMinChannelWidthM = 0.0001;  // below this the optimizer keeps the stage's own width

// Lower is better; a score that is not a number ranks last.
double rankOf(const OptimizationCandidate& c) {
    return std::isnan(c.score) ? std::numeric_limits<double>::infinity() : c.score;
}

template <class Accept>
const OptimizationCandidate* best(std::span<const OptimizationCandidate* const> pool, Accept accept) {
    const OptimizationCandidate* found = nullptr;
    for (const OptimizationCandidate* c : pool) {
        if (accept(*c) && (found == nullptr || rankOf(*c) < rankOf(*found))) found = c;
    }
    return found;
}

bool sweepsChannelWidth(ValveType type) { return type == ValveType::FlatRing || type == ValveType::RingSegment; }

// Poppets whose subtype seats at 45° are swept over the seat angle instead of the channel width.
bool sweepsSeatAngle(ValveType type, ValveSubtype subtype) {
    const bool poppetFamily = type == ValveType::Poppet || type == ValveType::MushroomDisc;
    const bool angledSeat = subtype == ValveSubtype::Conical || subtype == ValveSubtype::Spherical ||
                            subtype == ValveSubtype::GuidedStem || subtype == ValveSubtype::DoubleBeat;
    return poppetFamily && angledSeat;
}

struct StripGeometry {
    double thicknessM = 0.0;
    double lengthM = 0.0;
};

// The strip thickness t and length L behind a cantilever candidate, from its
// reported stiffness k = E w t³ n / (4 L³) and mass m = (33/140)·7850·w t L n
// (the optimizer's equivalent-strip formulas), with E, w, n of the stage.
std::optional<StripGeometry> stripGeometry(const model::CompressorParams& stage, const OptimizationCandidate& c) {
    constexpr double kEffectiveMassShare = 33.0 / 140.0;
    const double youngPa = stage.reedYoungGPa > 0.0 ? stage.reedYoungGPa * 1e9 : 2e11;
    const double widthM = stage.reedWidthM > 0.001 ? stage.reedWidthM : 0.012;
    const double strips = static_cast<double>(std::max<std::int64_t>(stage.nStrips, 1));
    const double stiffnessNm = c.springKNm * 1000.0;
    const double massKg = c.ringMassG / 1000.0;
    if (!(stiffnessNm > 0.0) || !(massKg > 0.0) || !std::isfinite(stiffnessNm) || !std::isfinite(massKg)) {
        return std::nullopt;
    }
    const double thicknessTimesLength = massKg / (kEffectiveMassShare * util::kSteelDensityKgM3 * widthM * strips);
    const double thicknessOverLength = std::cbrt(4.0 * stiffnessNm / (youngPa * widthM * strips));
    const StripGeometry g{.thicknessM = std::sqrt(thicknessTimesLength * thicknessOverLength),
                          .lengthM = std::sqrt(thicknessTimesLength / thicknessOverLength)};
    if (!std::isfinite(g.thicknessM) || !std::isfinite(g.lengthM)) return std::nullopt;
    return g;
}

}  // namespace

std::optional<CandidatePick> pickCandidates(std::span<const OptimizationCandidate> shown) {
    std::vector<const OptimizationCandidate*> pool;
    for (const auto& c : shown) {
        if (c.isFeasible) pool.push_back(&c);
    }
    if (pool.empty()) {
        for (const auto& c : shown) pool.push_back(&c);
    }
    if (pool.empty()) return std::nullopt;

    CandidatePick pick;
    const OptimizationCandidate* suction =
        best(pool, [](const OptimizationCandidate& c) { return c.valveEnd == ValveEnd::Suction; });
    const OptimizationCandidate* discharge = best(pool, [suction](const OptimizationCandidate& c) {
        if (c.valveEnd != ValveEnd::Discharge) return false;
        // One stage has one valve design: the discharge lift must come from the same one.
        return suction == nullptr || (c.valveType == suction->valveType && c.valveSubtype == suction->valveSubtype);
    });
    if (suction) pick.suction = *suction;
    if (discharge) pick.discharge = *discharge;
    pick.primary = suction ? *suction : (discharge ? *discharge : *pool.front());
    return pick;
}

model::CompressorParams applyCandidatePick(const model::CompressorParams& stored,
                                           const model::CompressorParams& effective, const CandidatePick& pick) {
    model::CompressorParams p = stored;
    const OptimizationCandidate& b = pick.primary;
    if (pick.suction) p.liftInch = pick.suction->liftInch;
    if (pick.discharge) p.liftDisInch = pick.discharge->liftInch;
    p.springK = b.springKNm * 1000.0;
    p.ringMass = b.ringMassG / 1000.0;
    p.springPreload = b.preloadN;
    p.ringMaterial = b.recommendedMaterial;
    if (b.valveType != p.valveType || b.valveSubtype != p.valveSubtype) {
        p.valveType = b.valveType;
        p.valveSubtype = b.valveSubtype;
    }

    // The fifth design variable and the geometry the optimizer derived from the others.
    model::CompressorParams evaluated = effective;
    evaluated.valveType = b.valveType;
    evaluated.valveSubtype = b.valveSubtype;
    if (model::family(b.valveType) == model::ValveFamily::Cantilever) {
        if (const auto strip = stripGeometry(evaluated, b)) {
            p.reedThicknessM = strip->thicknessM;
            p.reedLengthM = strip->lengthM;
        }
    } else if (sweepsSeatAngle(b.valveType, b.valveSubtype)) {
        p.poppetSeatAngleDeg = b.bChMm;
    } else if (sweepsChannelWidth(b.valveType)) {
        const double widthM = b.bChMm / 1000.0;
        if (widthM > kMinChannelWidthM && std::isfinite(widthM)) {
            // Only the ring count is taken; the mass came with the candidate.
            p.nRings = optimizer::sweptRingGeometry(evaluated, widthM, 0.0, std::numeric_limits<double>::max()).nRings;
            p.seatChannelWidthM = widthM;
        }
    }
    return p;
}

}  // namespace hlm::app
