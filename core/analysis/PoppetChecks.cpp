/*
 * Four independent, stateless checks judge a poppet valve element from its parameters: Hertz seat
 * contact, sideways vibration in the seat jet, stem guide wear and uneven flow over one cage. Each
 * analyze call takes its inputs, falls back to default geometry where a field is not entered, and
 * returns a result struct with figures, a verdict or band, and a note of the assumptions. The seat
 * diameter, stage pressure difference and guided-subtype test are shared helpers, so a change
 * there reaches several checks at once. A check that does not apply returns early with applicable
 * left false.
 */
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/PoppetSeatAngle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>

#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::ValveSubtype;

// Rows are filled by position and the first four fields are all doubles, so swapping two of them
// still compiles. The modulus is in Pa while the allowables are in MPa.
struct PoppetMaterial {
    double poisson;
    double youngPa;
    double allowStaticMPa;
    double allowImpactMPa;
    std::string_view name;
};

// In RingMaterial order. The Poisson ratios are those of the poppet grades,
// not the ring values of the material tables.
constexpr std::array<PoppetMaterial, 4> kPoppetMaterials{{
    {0.4, 4.1e9, 140.0, 250.0, "PEEK"},
    {0.41, 3.0e9, 90.0, 160.0, "Nylon/PA"},
    {0.39, 1.0e10, 200.0, 400.0, "PEEK-CF"},
    {0.3, 2.1e11, 1500.0, 3000.0, "Steel"},
}};

// The enum value is the table index, so reordering RingMaterial without the table would mix up
// materials. A value outside the table falls back to the first row, PEEK.
constexpr const PoppetMaterial& poppetMaterial(model::RingMaterial material) {
    const auto i = static_cast<std::size_t>(material);
    return kPoppetMaterials[i < kPoppetMaterials.size() ? i : 0];
}

// (1 − 0.3²) / 2.1e11 of the hardened steel seat [1/Pa].
constexpr double kSteelSeatCompliancePerPa = 4.333333333333334e-12;

// The 5 mm floor keeps the later divisions by the seat diameter finite when no bore is entered.
double seatDiameterM(const model::CompressorParams& params) {
    return params.valveID > 0.005 ? params.valveID : 0.005;
}

// A discharge pressure below suction counts as no pressure load rather than a negative seat force.
double stageDeltaPBar(const model::CompressorParams& params) {
    return std::max(params.pDisGauge - params.pSucGauge, 0.0);
}

// Decides both whether guide wear is worked at all and whether the vibration band is lowered; a
// subtype not named here counts as unguided.
bool isGuided(ValveSubtype subtype) {
    return subtype == ValveSubtype::GuidedStem || subtype == ValveSubtype::DoubleBeat;
}

// An entered radius above 0.1 mm wins. Otherwise the subtype decides: 10 mm for the disc types,
// half the seat diameter for a sphere (20 mm on a 40 mm seat), 3 mm for the rest.
double crownRadiusM(const model::CompressorParams& params, double seatDiameter) {
    if (params.poppetCrownRadiusMm > 0.1) return params.poppetCrownRadiusMm / 1000.0;
    switch (params.valveSubtype) {
        case ValveSubtype::DiscStandard:
        case ValveSubtype::NozzleDisc:
        case ValveSubtype::SnapDisc: return 0.01;
        case ValveSubtype::Spherical: return std::max(0.001, seatDiameter / 2.0);
        default: return 0.003;
    }
}

}  // namespace

// An entry of 0.5° or less counts as not entered: 0 on a conical poppet gives 45°, while an entry
// of 120 is cut to 90°.
double seatAngleDeg(const model::CompressorParams& params) {
    if (params.poppetSeatAngleDeg > 0.5) return std::min(params.poppetSeatAngleDeg, 90.0);
    return automaticSeatAngleDeg(params.valveSubtype);
}

double automaticSeatAngleDeg(ValveSubtype subtype) {
    switch (subtype) {
        case ValveSubtype::Conical:
        case ValveSubtype::Spherical:
        case ValveSubtype::GuidedStem:
        case ValveSubtype::DoubleBeat: return 45.0;
        default: return 90.0;
    }
}

double poppetAllowStaticMPa(model::RingMaterial material) { return poppetMaterial(material).allowStaticMPa; }
double poppetAllowImpactMPa(model::RingMaterial material) { return poppetMaterial(material).allowImpactMPa; }

std::string PoppetSeatContactResult::wearLevel() const {
    if (wearIndexMPaMs < kWearIndexModerate) return "Low";
    if (wearIndexMPaMs < kWearIndexHigh) return "Moderate";
    return "High";
}

PoppetSeatContactResult PoppetSeatContact::analyze(const model::CompressorParams& params, double impactVelocityMs) {
    const double d = seatDiameterM(params);
    const double lineLengthM = std::numbers::pi * d;
    const double thetaDeg = seatAngleDeg(params);
    const double crownM = crownRadiusM(params, d);
    const PoppetMaterial& mat = poppetMaterial(params.ringMaterial);
    // The compliances of poppet and seat add up, so the softer body governs. PEEK gives 2.05e-10 +
    // 4.3e-12 1/Pa, about 4.8 GPa; steel on steel gives about 115 GPa.
    const double effectiveModulus = 1.0 / ((1.0 - mat.poisson * mat.poisson) / mat.youngPa + kSteelSeatCompliancePerPa);

    // Preload and closing pressure act together on the shut valve: 10 bar over a 40 mm seat adds
    // about 1257 N.
    const double staticN =
        std::max(0.0, params.springPreload) + std::numbers::pi / 4.0 * d * d * stageDeltaPBar(params) * util::kPaPerBar;
    const double v = std::max(0.0, impactVelocityMs);
    const double contactStiffness = std::numbers::pi / 4.0 * effectiveModulus * lineLengthM;
    // Equating the kinetic energy ½·m·v² with the energy F²/(2·k) stored in the contact gives F =
    // v·√(k·m). The 1 g floor keeps an unentered mass from giving a zero impact.
    const double impactN = v * std::sqrt(contactStiffness * std::max(params.ringMass, 0.001));

    // The conical seat carries the axial force on a line load F / sin θ per unit length.
    const double sine = std::max(std::sin(thetaDeg * std::numbers::pi / 180.0), 0.1);
    // At 45° the line load is 1.41 times that of a flat seat, where the sine is 1.
    const double qStatic = staticN / sine / lineLengthM;
    const double qImpact = impactN / sine / lineLengthM;
    // Line-contact pressure grows with the square root of the load, so four times the force only
    // doubles it.
    const auto peakMPa = [&](double q) { return std::sqrt(q * effectiveModulus / (std::numbers::pi * crownM)) / 1e6; };
    const double staticMPa = peakMPa(qStatic);
    const double impactMPa = peakMPa(qImpact);

    return {
        .staticForceN = staticN,
        .impactForceN = impactN,
        .staticPressureMPa = staticMPa,
        .impactPressureMPa = impactMPa,
        .contactHalfWidthMm = std::sqrt(4.0 * crownM * qStatic / (std::numbers::pi * effectiveModulus)) * 1000.0,
        .allowStaticMPa = mat.allowStaticMPa,
        .allowImpactMPa = mat.allowImpactMPa,
        .staticPass = staticMPa <= mat.allowStaticMPa,
        .impactPass = impactMPa <= mat.allowImpactMPa,
        .wearIndexMPaMs = v * staticMPa,
        .crownRadiusMm = 1000.0 * crownM,
        .note = util::sprintf("θ=%.0f°, R_c=%.1f mm, %s on hardened steel seat", thetaDeg, crownM * 1000.0,
                              std::string(mat.name)),
    };
}

PoppetFIVResult PoppetTransverseFIV::analyze(const model::CompressorParams& params, double valveDropBar,
                                             double gasDensityKgM3) {
    // Negating the whole condition also turns away NaN inputs, which fail every comparison.
    if (!(params.springFreeHeightMm > 0.5 && params.springMeanCoilDiameterMm > 0.5 && params.springK > 0.0 &&
          params.ringMass > 0.0)) {
        return {.band = "—", .note = "Enter spring free height, coil D, k, mass"};
    }

    const double d = seatDiameterM(params);
    // A zero or reversed drop still gives a small jet. As an example, 0.5 bar at 5 kg/m³ gives
    // about 141 m/s, which sheds at about 707 Hz on a 40 mm seat.
    const double dropBar = valveDropBar <= 0.001 ? 0.001 : valveDropBar;
    const double jet = std::sqrt(2.0 * dropBar * util::kPaPerBar / std::max(gasDensityKgM3, 0.1));
    const double fVortex = kStrouhal * jet / d;

    // Lateral stiffness of a helical spring relative to its axial rate, by slenderness.
    const double slenderness = params.springFreeHeightMm / params.springMeanCoilDiameterMm;
    // A slender spring is softer sideways: a height of twice the coil diameter gives k/1.072,
    // three times gives k/2.092.
    const double kLateral = params.springK / (0.204 * slenderness * slenderness + 0.256);
    const double fLateral = std::sqrt(kLateral / std::max(1e-6, params.ringMass)) / (2.0 * std::numbers::pi);
    const double ratio = fLateral > 0.0 ? fVortex / fLateral : 999.0;

    const bool guided = isGuided(params.valveSubtype);

    return {
        .applicable = true,
        .fVortexHz = fVortex,
        .fLateralHz = fLateral,
        .ratio = ratio,
        .band = bandForRatio(ratio, params.valveSubtype),
        .jetVelocityMs = jet,
        .note = guided ? "Guide-constrained (" + std::string(model::rawValue(params.valveSubtype)) +
                             ") — spring-lateral f is a conservative lower bound"
                       : util::sprintf("St=0.2, v_jet=%.0f m/s on D_seat=%.0f mm", jet, d * 1000.0),
    };
}

std::string PoppetTransverseFIV::bandForRatio(double ratio, model::ValveSubtype subtype) {
    static constexpr std::array<std::string_view, 3> kBands{"Low", "Moderate", "High"};
    std::size_t index = 0;
    // The high band lies inside the moderate one, so it has to be tested first.
    if (ratio >= kHighBandLow && ratio <= kHighBandHigh)
        index = 2;
    else if (ratio >= kModerateBandLow && ratio <= kModerateBandHigh)
        index = 1;
    // A guided poppet at ratio 1.0 reads Moderate and at 2.0 Low. The index test stops the
    // unsigned value from wrapping below zero.
    if (isGuided(subtype) && index > 0) --index;  // the guide restrains the poppet
    return std::string(kBands[index]);
}

std::string PoppetGuideWear::bandForPv(double pvMPaMs) {
    if (pvMPaMs < kPvModerate) return "Low";
    if (pvMPaMs < kPvHigh) return "Moderate";
    return "High";
}

PoppetGuideWearResult PoppetGuideWear::analyze(const model::CompressorParams& params, double liftM) {
    if (!isGuided(params.valveSubtype)) return {.band = "—", .note = "No stem guide (unguided subtype)"};

    const double d = seatDiameterM(params);
    const double axialN =
        std::max(0.0, params.springPreload) + std::numbers::pi / 4.0 * d * d * stageDeltaPBar(params) * util::kPaPerBar;
    const double sideN = kSideLoadShare * axialN;
    const bool stemGiven = params.poppetStemDiameterMm > 0.5;
    const bool guideGiven = params.poppetGuideLengthMm > 0.5;
    // Sizes of 0.5 mm or less count as not entered and scale with the seat: a 40 mm seat gives a
    // 12 mm stem and a 48 mm guide.
    const double stemM = stemGiven ? params.poppetStemDiameterMm / 1000.0 : 0.3 * d;
    const double guideM = guideGiven ? params.poppetGuideLengthMm / 1000.0 : 1.2 * d;

    const double pressureMPa = sideN / (stemM * guideM) / 1e6;
    // The stem travels the lift twice per revolution, up and down: 2 mm at 1000 rpm averages 0.067
    // m/s.
    const double speed = 2.0 * liftM * params.rpm / 60.0;
    const double pv = speed * pressureMPa;
    // This text is still a format string when the suffix is added, so a literal percent sign has
    // to stay doubled.
    std::string format = "F_side=3%% F_axial, d_stem=%.1f mm, L_guide=%.1f mm";
    if (!stemGiven && !guideGiven) format += " (est.)";

    return {
        .applicable = true,
        .sideLoadN = sideN,
        .bearingPressureMPa = pressureMPa,
        .slideSpeedMs = speed,
        .pvMPaMs = pv,
        .band = bandForPv(pv),
        .note = util::sprintf(format, stemM * 1000.0, guideM * 1000.0),
    };
}

PoppetMaldistributionResult PoppetMaldistribution::analyze(const model::CompressorParams& params,
                                                           double nominalImpactMs, double limitMs) {
    // With one poppet there is nothing to share the flow with; pass is set without comparing
    // against limitMs, and applicable stays false.
    if (params.nPoppetsPerValve < 2) {
        return {
            .nominalImpactMs = nominalImpactMs,
            .worstImpactMs = nominalImpactMs,
            .limitMs = limitMs,
            .pass = true,
            .note = "Single poppet — no cage maldistribution",
        };
    }
    // The verdict rests on what governingImpactMs returns; within this method kSkewPct only fills
    // skewPct and the note.
    const double worst = governingImpactMs(nominalImpactMs, params);
    return {
        .applicable = true,
        .skewPct = kSkewPct,
        .nominalImpactMs = nominalImpactMs,
        .worstImpactMs = worst,
        .limitMs = limitMs,
        .pass = worst <= limitMs,
        .note = util::sprintf("±%.0f%% cage flow skew assumed across %d poppets — outer row governs life", kSkewPct,
                              params.nPoppetsPerValve),
    };
}

}  // namespace hlm::analysis
