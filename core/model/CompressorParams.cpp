/*
 * Derives SI quantities from the stored fields of one stage: temperatures, lifts, valve counts,
 * crank geometry, and the stiffness and mass of moving valve elements. Nothing is cached, so a
 * result follows the fields as they stand at the call. Strip formulas first replace dimensions
 * that are not given by typical ones, while the plate and ring estimates return 0 when the
 * geometry they need is absent. ringMassImplausible builds on those two estimates and reads 0 as
 * "no verdict".
 */
#include "core/model/CompressorParams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/model/ValveFlowCoefficients.h"
#include "core/util/Units.h"

namespace hlm::model {

namespace {
// Effective-mass fractions of a strip's mass: 0.396 for a beam supported at
// both ends, 33/140 for a cantilever (Rayleigh's energy method).
constexpr double kFeatherMassFraction = 0.396;
constexpr double kReedMassFraction = 33.0 / 140.0;

struct StripGeometry {
    double lengthM;
    double widthM;
    double thicknessM;
};

// Each dimension independently falls back to the valve type's typical strip.
StripGeometry stripGeometry(const CompressorParams& p, StripGeometry fallback) {
    // A length or width of 1 mm or less, or a thickness of 0.1 mm or less, counts as not given.
    // NaN fails the comparison too and takes the fallback.
    return {p.reedLengthM > 0.001 ? p.reedLengthM : fallback.lengthM,
            p.reedWidthM > 0.001 ? p.reedWidthM : fallback.widthM,
            p.reedThicknessM > 0.0001 ? p.reedThicknessM : fallback.thicknessM};
}

constexpr StripGeometry kFeatherStrip{0.038, 0.0194, 0.000254};
constexpr StripGeometry kReedStrip{0.025, 0.012, 0.00025};

double secondMomentM4(const StripGeometry& g) { return g.widthM * g.thicknessM * g.thicknessM * g.thicknessM / 12.0; }

// Counts below 2, zero and negative ones included, act as one strip, so the effective mass never
// vanishes through the count.
double stripCount(const CompressorParams& p) {
    return p.nStrips >= 2 ? static_cast<double>(p.nStrips) : 1.0;
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both terms have the same sign, so the sign of b alone tells
    // which limit to return.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

CompressorParams::CompressorParams() = default;
CompressorParams::CompressorParams(const CompressorParams&) = default;
CompressorParams::CompressorParams(CompressorParams&&) noexcept = default;
CompressorParams& CompressorParams::operator=(const CompressorParams&) = default;
CompressorParams& CompressorParams::operator=(CompressorParams&&) noexcept = default;
CompressorParams::~CompressorParams() = default;
// Defaulted, so foreignMembers is compared as well as the stored fields.
bool CompressorParams::operator==(const CompressorParams&) const = default;

double CompressorParams::tSucK() const { return util::celsiusToKelvin(tSucC); }

double CompressorParams::pSucBar() const { return pSucGauge; }

double CompressorParams::pDisBar() const { return pDisGauge; }

double CompressorParams::liftM() const { return liftInch * util::kMetresPerInch; }

double CompressorParams::dischargeLiftM() const {
    return (liftDisInch > 0.0 ? liftDisInch : liftInch) * util::kMetresPerInch;
}

// Both limits are excluded, and NaN fails both comparisons, so effectivePolytropicN then falls
// back to kReal.
bool CompressorParams::hasPolytropicPath() const { return polytropicN > 1.0 && polytropicN < 3.0; }

double CompressorParams::effectivePolytropicN() const { return hasPolytropicPath() ? polytropicN : kReal; }

double CompressorParams::crankRodRatio() const {
    // A rod length of 1 mm or less means "not given": assume 3.5 strokes.
    double rodM = connectingRodLengthMm > 1.0 ? connectingRodLengthMm / 1000.0 : 3.5 * stroke;
    // The floor keeps the division defined when the stroke is zero as well: the ratio is then 0.
    // With the assumed rod and a positive stroke the ratio is 0.5 / 3.5, about 0.143, whatever the
    // stroke.
    if (rodM <= 1e-9) rodM = 1e-9;
    return (stroke / 2.0) / rodM;
}

std::int64_t CompressorParams::totalSuctionValves() const { return saturatingSum(heSuctionValves, ceSuctionValves); }

std::int64_t CompressorParams::totalDischargeValves() const {
    return saturatingSum(heDischargeValves, ceDischargeValves);
}

// Exclusive or: 2 suction and 0 discharge valves give true, while 2 and 2, or none at all, give
// false.
bool CompressorParams::crankEndValvesOneSided() const { return (ceSuctionValves > 0) != (ceDischargeValves > 0); }

double CompressorParams::featherStripStiffness() const {
    const StripGeometry g = stripGeometry(*this, kFeatherStrip);
    const double youngPa = reedYoungGPa * 1e9;
    return 384.0 * youngPa * secondMomentM4(g) / (5.0 * g.lengthM * g.lengthM * g.lengthM);
}

double CompressorParams::featherStripMassKg() const {
    const StripGeometry g = stripGeometry(*this, kFeatherStrip);
    return kFeatherMassFraction * util::kSteelDensityKgM3 * g.lengthM * g.widthM * g.thicknessM * stripCount(*this);
}

double CompressorParams::reedStiffness() const {
    const StripGeometry g = stripGeometry(*this, kReedStrip);
    const double youngPa = reedYoungGPa * 1e9;
    return 3.0 * youngPa * secondMomentM4(g) / (g.lengthM * g.lengthM * g.lengthM);
}

double CompressorParams::reedEffectiveMassKg() const {
    const StripGeometry g = stripGeometry(*this, kReedStrip);
    return kReedMassFraction * util::kSteelDensityKgM3 * g.lengthM * g.widthM * g.thicknessM * stripCount(*this);
}

double CompressorParams::plateMassEstimateKg() const {
    if (valveType != ValveType::Plate) return 0.0;
    double outerM = 0.0;
    if (valveOD > 0.0)
        outerM = valveOD;
    else if (seatOuterDiameter > 0.0)
        outerM = seatOuterDiameter;
    else
        return 0.0;
    // With neither inner diameter given the plate is taken as a full disc, unlike
    // ringMassEstimateKg, which gives no estimate without one.
    double innerM = 0.0;
    if (seatInnerDiameterM > 0.0)
        innerM = seatInnerDiameterM;
    else if (valveID > 0.0)
        innerM = valveID;
    // An inner diameter at or beyond the outer one leaves no plate, not a negative mass.
    if (innerM >= outerM) return 0.0;

    double thicknessM = 0.003;
    if (ringThickness > 0.0) {
        // Thicker plates than these are not built at this size.
        const double capM = outerM > 0.25 ? 0.012 : (outerM > 0.15 ? 0.007 : 0.005);
        // For an outer diameter of 0.2 m the cap is 7 mm: a stored 10 mm counts as 7 mm, and 1 mm
        // is raised to 2 mm.
        thicknessM = std::clamp(ringThickness, 0.002, capM);
    }
    const double factor = elementMassFactor(valveSubtype, ValveType::Plate);
    // The 0.5 accounts for the slots: about half the annulus is solid plate.
    return 0.5 * std::numbers::pi / 4.0 * (outerM * outerM - innerM * innerM) * thicknessM *
           densityKgM3(ringMaterial) * factor;
}

double CompressorParams::ringMassEstimateKg() const {
    if (valveType != ValveType::FlatRing && valveType != ValveType::RingSegment) return 0.0;
    double outerM = 0.0;
    if (seatOuterDiameter > 0.001)
        outerM = seatOuterDiameter;
    else if (valveOD > 0.0)
        outerM = valveOD;
    else
        return 0.0;
    const double innerM = seatInnerDiameterM;
    if (innerM <= 0.0) return 0.0;
    const double channelM = seatChannelWidthM;
    if (channelM <= 0.001) return 0.0;
    if (innerM / 2.0 >= outerM / 2.0) return 0.0;

    // One ring over the seat's mean diameter, one channel width to each side.
    const double meanM = (outerM + innerM) / 2.0;
    // The channel width is added to and taken from a diameter, so the ring's radial width is one
    // channel width. Seat diameters of 0.12 and 0.08 m with a 0.01 m channel give a ring from 0.09
    // to 0.11 m.
    const double ringOuterM = meanM + channelM;
    // Without the floor, a channel wider than the mean diameter would make this negative, and
    // squaring would hide the sign.
    const double ringInnerM = std::max(meanM - channelM, 0.001);
    const double thicknessM = ringThickness > 0.0005 ? ringThickness : 0.005;
    return std::numbers::pi / 4.0 * (ringOuterM * ringOuterM - ringInnerM * ringInnerM) * thicknessM *
           densityKgM3(ringMaterial);
}

bool CompressorParams::ringMassImplausible() const {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // masses.
    if (!(ringMass > 0.0)) return false;
    double estimateKg = 0.0;
    switch (valveType) {
        case ValveType::FlatRing:
        case ValveType::RingSegment: estimateKg = ringMassEstimateKg(); break;
        case ValveType::Plate: estimateKg = plateMassEstimateKg(); break;
        default: return false;
    }
    // An estimate of 0 means the geometry is incomplete; going on would call every positive mass
    // too heavy.
    if (!(estimateKg > 0.0)) return false;
    // With an estimate of 0.3 kg, masses from 0.1 to 0.9 kg pass.
    return ringMass < estimateKg / 3.0 || ringMass > 3.0 * estimateKg;
}

CompressorParams compressorParamsDecodeFallback() {
    CompressorParams p;
// Expanding the field table keeps this in step with the record: a field added there is set here
// too. foreignMembers is not in the table and stays as constructed.
#define HLM_SET_FALLBACK(kind, type, name, defaultValue, decodeFallback) p.name = decodeFallback;
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_SET_FALLBACK)
#undef HLM_SET_FALLBACK
    return p;
}

}  // namespace hlm::model
