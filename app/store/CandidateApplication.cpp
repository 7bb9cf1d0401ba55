#include "app/store/CandidateApplication.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/analysis/PoppetSeatAngle.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/DesignPointEvaluation.h"

namespace hlm::app {

namespace {

using model::OptimizationCandidate;
using model::ValveSubtype;
using model::ValveType;

// Poppets whose subtype seats at 45° are swept over the seat angle instead of the channel width.
bool sweepsSeatAngle(ValveType type, ValveSubtype subtype) {
    const bool poppetFamily = type == ValveType::Poppet || type == ValveType::MushroomDisc;
    const bool angledSeat = subtype == ValveSubtype::Conical || subtype == ValveSubtype::Spherical ||
                            subtype == ValveSubtype::GuidedStem || subtype == ValveSubtype::DoubleBeat;
    return poppetFamily && angledSeat;
}

}  // namespace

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
        if (const std::optional<physics::StripGeometry> strip = optimizer::candidateStrip(b, evaluated)) {
            p.reedThicknessM = strip->thicknessM;
            p.reedLengthM = strip->lengthM;
        }
    } else if (sweepsSeatAngle(b.valveType, b.valveSubtype)) {
        // An angle the run kept (every grid run keeps the stage's) stays as entered, automatic included.
        if (b.bChMm != analysis::seatAngleDeg(p)) p.poppetSeatAngleDeg = b.bChMm;
    } else if (const std::optional<std::int64_t> rings = optimizer::appliedRingCount(b, effective)) {
        // Only the ring count is taken; the mass came with the candidate.
        p.nRings = *rings;
        p.seatChannelWidthM = b.bChMm / 1000.0;
    }
    return p;
}

}  // namespace hlm::app
