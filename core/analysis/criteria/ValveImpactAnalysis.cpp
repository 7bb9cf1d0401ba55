/*
 * Turns the impact velocities at the suction and discharge seats into forces, line-contact
 * pressures and two kinds of life estimate. The contact geometry is settled first, because its
 * radius and lengths feed both the force and the Hertz figures. The element's and seat's elastic
 * constants are merged into one modulus shared by both ends. The lives branch off separately, from
 * velocity and material rather than from the contact pressure. Companion functions describe the
 * chosen contact in words and tell whether a line contact suits the element at all.
 */
#include "core/analysis/criteria/ValveImpactAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/l10n/L10n.h"
#include "core/model/ElementMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

using l10n::L10n;
using model::ValveType;

ValveImpactAnalysis::SeatContact ValveImpactAnalysis::seatContact(const model::CompressorParams& params,
                                                                  double massKg) {
    // A reed lacking either strip dimension falls through to the ring-edge geometry below, which
    // is how modelsSeatContact() recognises it.
    if (params.valveType == ValveType::Reed && params.reedWidthM > 0.001 && params.reedThicknessM > 1e-5)
        return {.massKg = massKg,
                .radiusM = params.reedThicknessM / 2.0,
                .lengthM = params.reedWidthM,
                .lengthDisM = params.reedWidthM,
                .edge = ContactEdge::ReedTip};

    // The radius is taken from the first source that is large enough: crown, then wall, then
    // channel. A 4 mm channel gives max(2, 1)/2 = 1 mm; the floor keeps the radius at 0.5 mm or
    // more even when no channel width is entered.
    SeatContact ring{.massKg = massKg};
    if (params.ringEdgeCrownRadiusMm > 0.1)
        ring.radiusM = params.ringEdgeCrownRadiusMm * 0.001;
    else if (params.ringWallThicknessM > 0.001)
        ring.radiusM = params.ringWallThicknessM / 2.0;
    else
        ring.radiusM = std::max(0.5 * params.seatChannelWidthM, 0.001) / 2.0;
    if (params.valveType == ValveType::Plate) {
        // The plate covers every port of its seat and lands on all of its lands at once.
        const physics::ValveFlowEngine::SeatDiameters seats = physics::ValveFlowEngine::seatDiameters(params);
        // Each end has its own seat diameter, so this is the one branch where the suction and
        // discharge lengths can differ.
        ring.lengthM = physics::ValveFlowEngine::sealingPerimeterM(params, seats.sucM);
        ring.lengthDisM = physics::ValveFlowEngine::sealingPerimeterM(params, seats.disM);
        ring.edge = ContactEdge::RingEdgeForPlate;
        return ring;
    }
    // Without a mean seat diameter the valve diameter stands in, taken as at least 30 mm so that
    // the contact length cannot vanish.
    if (const auto meanDiameter = meanSeatDiameterM(params))
        ring.lengthM = std::numbers::pi * *meanDiameter;
    else
        ring.lengthM = std::numbers::pi * (params.valveID <= 0.03 ? 0.03 : params.valveID);
    ring.lengthDisM = ring.lengthM;
    ring.edge = params.valveType == ValveType::Channel ? ContactEdge::RingEdgeForChannel : ContactEdge::RingEdge;
    return ring;
}

std::string ValveImpactAnalysis::contactModelText(ContactEdge edge, l10n::AppLanguage language) {
    switch (edge) {
        case ContactEdge::RingEdge: return "Ring edge (R=t_wall/2) on flat steel seat  ·  Hertz §Johnson 4.2";
        case ContactEdge::RingEdgeForPlate: return std::string(l10n::text(L10n::contactModelPlateLands, language));
        case ContactEdge::RingEdgeForChannel: return std::string(l10n::text(L10n::contactModelChannelStrip, language));
        case ContactEdge::ReedTip: return std::string(l10n::text(L10n::contactModelReedTip, language));
    }
    // Reached only for a value outside the enumerators. The switch has no default, which lets
    // compilers warn when a new edge is added without a text.
    return {};
}

std::string ValveImpactAnalysis::halfWidthUnitText(ContactEdge edge, l10n::AppLanguage language) {
    const auto symbols = [language](L10n key) {
        return std::string(l10n::text(L10n::mm, language)) + "   (" + std::string(l10n::text(key, language)) + ")";
    };
    switch (edge) {
        case ContactEdge::RingEdge:
        case ContactEdge::RingEdgeForChannel: return "mm   (R=t_wall/2, L=πD_mean, E*=combined modulus)";
        case ContactEdge::RingEdgeForPlate: return symbols(L10n::contactGeometryPlateLands);
        case ContactEdge::ReedTip: return symbols(L10n::contactGeometryReedTip);
    }
    return {};
}

bool ValveImpactAnalysis::modelsSeatContact(const model::CompressorParams& params) {
    if (model::isPoppetFamily(params.valveType)) return false;
    if (model::family(params.valveType) != model::ValveFamily::Cantilever) return true;
    // The mass has no influence on which edge is chosen, so 0 will do. Only a reed with its strip
    // entered gets the tip edge; a feather gets the ring edge and yields false.
    return seatContact(params, 0.0).reedTip();
}

std::string_view ValveImpactAnalysis::noSeatContactReason(const model::CompressorParams& params) {
    // Past this line only cantilever elements without a modelled contact remain, so one test of
    // the type separates the two reasons.
    if (modelsSeatContact(params) || model::family(params.valveType) != model::ValveFamily::Cantilever) return {};
    return params.valveType == ValveType::Feather ? kFeatherLandsFlatReason : kReedTipNotSizedReason;
}

ValveImpactResult ValveImpactAnalysis::analyze(const model::CompressorParams& params, double impactVelSucMs,
                                               double impactVelDisMs) {
    const std::optional<double> mass = criterionElementMassKg(params);
    if (!mass || params.springK <= 0.1) return {};

    // No check of modelsSeatContact() is made here: force and pressure are worked out for any
    // element with a mass and a spring, and describe its real contact only where that function
    // returns true.
    const SeatContact contact = seatContact(params, *mass);
    const double radiusM = contact.radiusM;

    const model::RingMaterial material = model::elementMaterial(params);
    const double e1 = model::elementYoungsModulusPa(params);
    const double nu1 = model::poissonRatio(material);
    const double e2 = params.seatIsPeek ? e1 : kSteelSeatYoungsModulusPa;
    const double nu2 = params.seatIsPeek ? nu1 : kSteelSeatPoissonRatio;
    // The compliances of both partners add, so the softer one dominates. With 210 GPa and ν = 0.3
    // on both sides the result is about 115 GPa.
    const double effectiveModulus = 1.0 / ((1.0 - nu1 * nu1) / e1 + (1.0 - nu2 * nu2) / e2);

    // The seat land acts as a spring k_c during the impact; the element's
    // kinetic energy sets the peak force F = v √(m k_c).
    const auto impactForce = [&](double v, double lengthM) {
        // At 115 GPa and a 0.3 m line this is about 2.7e10 N/m; 0.05 kg landing at 2 m/s then
        // gives roughly 74 kN. Velocities up to 1 mm/s count as no impact.
        const double contactStiffness = std::numbers::pi / 4.0 * effectiveModulus * lengthM;
        return v > 0.001 ? v * std::sqrt(contact.massKg * contactStiffness) : 0.0;
    };
    const double forceSuc = impactForce(impactVelSucMs, contact.lengthM);
    const double forceDis = impactForce(impactVelDisMs, contact.lengthDisM);
    const HertzContact hertzSuc = hertzLineContact(forceSuc, radiusM, contact.lengthM, effectiveModulus);
    const HertzContact hertzDis = hertzLineContact(forceDis, radiusM, contact.lengthDisM, effectiveModulus);

    const double enduranceMPa = impactEnduranceStrengthPa(material) / 1e6;
    // √(ρE) is the stress per unit of impact velocity: 7850 kg/m³ and 210 GPa give about 40.6 MPa
    // per m/s. The scaling matches the endurance strength, also in MPa.
    const double impedance = std::sqrt(model::elementDensityKgM3(params) * e1) / 1e6;
    // The health score's life of the same impact, a poppet cage's outer row included.
    const auto fieldLife = [&](double v) {
        // The velocity is passed through governingImpactMs() for this life only; the force and the
        // S-N life are handed the velocity as given, which is also what the result stores.
        return estimatedLifeHours(params.valveType, material, governingImpactMs(v, params));
    };

    return {
        .fImpactSucN = forceSuc,
        .fImpactDisN = forceDis,
        .hertzHalfWidthSucMm = hertzSuc.halfWidthMm,
        .hertzHalfWidthDisMm = hertzDis.halfWidthMm,
        .hertzPeakSucMPa = hertzSuc.peakPressureMPa,
        .hertzPeakDisMPa = hertzDis.peakPressureMPa,
        .snEnduranceMPa = enduranceMPa,
        .fieldLifeSucHours = fieldLife(impactVelSucMs),
        .fieldLifeDisHours = fieldLife(impactVelDisMs),
        .snLifeSucHours = impactFatigueLifeHours(params, impactVelSucMs, enduranceMPa, impedance),
        .snLifeDisHours = impactFatigueLifeHours(params, impactVelDisMs, enduranceMPa, impedance),
        .impactVelSucMs = impactVelSucMs,
        .impactVelDisMs = impactVelDisMs,
    };
}

}  // namespace hlm::analysis
