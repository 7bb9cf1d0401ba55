/*
 * Grades computed values against limits and picks the limit that fits a gas, a pressure pair, a
 * valve subtype or a material. The area-utilisation functions form a chain: phi is classed, the
 * lift that would bring it up to the minimum is worked out, that lift is compared with the durable
 * one, and the outcome selects the remark to show. The remaining functions stand alone. Nothing
 * here keeps state, so they can be called in any order.
 */
#include "core/analysis/AssessmentLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/physics/FlowResult.h"

namespace hlm::analysis {

namespace {
// Compared with componentID by exact spelling, case included; a component spelled differently
// counts as not inert and can lower the temperature limit.
constexpr std::array<std::string_view, 5> kInertComponents{"CO2", "N2", "Ar", "He", "H2O"};
}

// Written as a negated "less than" so that NaN counts as exceeded, as does a risk exactly at the
// limit.
bool flutterRiskExceeded(double risk) { return !(risk < kFlutterRiskLimit); }

AreaUtilisation areaUtilisation(double phi) {
    // The negated test also catches NaN, which would pass a plain phi <= 0 check and end up graded
    // Good below.
    if (!(phi > 0.0)) return AreaUtilisation::NotAssessed;
    // Has to come before the comparison with the minimum, otherwise a phi the flow model rules out
    // would be graded Low or Good.
    if (!physics::FlowResult::areaUtilisationPossible(phi)) return AreaUtilisation::Impossible;
    return phi < kAreaUtilisationMin ? AreaUtilisation::Low : AreaUtilisation::Good;
}

// Scales the lift on the assumption that phi grows in proportion to it: at half the minimum phi, a
// lift of 1.5 mm becomes 3.0 mm before rounding up to a whole step. If phi is already above the
// minimum, the result can be smaller than the present lift.
std::optional<double> liftReachingAreaUtilisationMm(double phi, double liftMm) {
    if (!(phi > 0.0) || !(liftMm > 0.0)) return std::nullopt;
    // Rounded up as typed, less a hair, so that a lift that reaches the minimum exactly is not a step higher.
    const double steps = liftMm * kAreaUtilisationMin / phi / kAreaUtilisationLiftStepMm;
    // A quotient of 30.0000000001 left by floating-point rounding stays at 30 steps, while 30.001
    // still goes up to 31.
    return std::ceil(steps - 1e-9) * kAreaUtilisationLiftStepMm;
}

// An absent durable lift means no upper bound, whereas an absent needed lift means there is
// nothing to offer and gives false. A needed lift equal to the durable one still counts as
// reachable.
bool largerLiftReachesAreaUtilisation(std::optional<double> neededMm, std::optional<double> durableLiftMm) {
    return neededMm && (!durableLiftMm || *neededMm <= *durableLiftMm);
}

// largerLiftOffered matters only for Low, where it decides between the general remark and the
// rings-only one. Good and NotAssessed both give no remark, so an empty result does not by itself
// mean that the utilisation is good.
std::optional<l10n::L10n> areaUtilisationRemark(AreaUtilisation use, bool largerLiftOffered) {
    switch (use) {
        case AreaUtilisation::Low: return largerLiftOffered ? l10n::L10n::areaUseLow : l10n::L10n::areaUseLowRingsOnly;
        case AreaUtilisation::Impossible: return l10n::L10n::areaUseImpossible;
        case AreaUtilisation::NotAssessed:
        case AreaUtilisation::Good: break;
    }
    return std::nullopt;
}

// Does the whole chain from raw values. A lift that is given but not positive yields no needed
// lift, so a low phi then gets the rings-only remark, unlike a lift that is absent.
std::optional<l10n::L10n> areaUtilisationRemark(double phi, std::optional<double> liftMm,
                                                std::optional<double> durableLiftMm) {
    // Without a lift to scale the remark stays the general one.
    const bool offered =
        !liftMm || largerLiftReachesAreaUtilisation(liftReachingAreaUtilisationMm(phi, *liftMm), durableLiftMm);
    return areaUtilisationRemark(areaUtilisation(phi), offered);
}

// The argument is half the band, the limit applies to its full width: plus or minus 10 % is
// compared as 20 %. A width exactly at the limit raises no caution.
bool cvBandCaution(double halfWidthPercent) { return 2.0 * halfWidthPercent > kCvBandCautionPercent; }

int bounceCountLimit(model::ValveSubtype subtype) {
    using model::ValveSubtype;
    // A subtype not named here falls to the strict limit of 1, so a new radiused subtype has to be
    // added to the cases to get 3.
    switch (subtype) {
        case ValveSubtype::RadiusedRing:
        case ValveSubtype::MultiRadiusedRing:
        case ValveSubtype::CpiRS:
        case ValveSubtype::RadiusedSegment: return 3;
        default: return 1;
    }
}

// Uses the inert share of the listed total, so the percentages need not add up to 100. With 45 N2,
// 40 CO2 and 15 of a hydrocarbon the share is 0.85 and the limit 200; a share of exactly 0.8 still
// gives 170.
double dischargeTempLimitC(std::span<const model::GasFraction> mixture) {
    double total = 0.0;
    double inert = 0.0;
    for (const model::GasFraction& f : mixture) {
        total += f.molPercent;
        if (std::find(kInertComponents.begin(), kInertComponents.end(), f.componentID) != kInertComponents.end())
            inert += f.molPercent;
    }
    // An empty mixture or a zero total gets the lower limit and never reaches the division; the
    // negated test sends a NaN total the same way.
    if (!(total > 0.0)) return 170.0;
    return inert / total > 0.8 ? 200.0 : 170.0;
}

// Above 10 bar suction the limit is a flat 8 m/s; up to and including 10 bar it follows the
// pressure ratio. For 2 bar to 4 bar the root is 1 and the limit 3.5 m/s. The two branches do not
// meet: 10 bar to 20 bar also gives 3.5, and a high ratio such as 1 bar to 18 bar gives 10.5,
// above the flat value.
double elementVelocityLimitMs(double pSucBar, double pDisBar) {
    if (pSucBar > 10.0) return 8.0;
    // The floor of 0.1 bar keeps a zero or negative suction pressure from dividing by zero or
    // making the root's argument negative through its sign.
    return 3.5 * std::sqrt(0.5 * pDisBar / std::max(pSucBar, 0.1));
}

// Steel alone gets the lower limit; any other material, including one added to the enumeration
// later, gets 6 m/s.
double poppetVelocityLimitMs(model::RingMaterial material) {
    return material == model::RingMaterial::Steel ? 4.0 : 6.0;
}

}  // namespace hlm::analysis
