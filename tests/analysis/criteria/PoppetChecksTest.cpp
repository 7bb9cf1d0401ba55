/*
 * Checks four poppet valve calculations against values worked out by hand: contact pressure at the
 * seat, sideways vibration excited by the jet, wear in the stem guide and uneven flow between
 * poppets. Nearly all tests take the same conical poppet from conicalPoppet(), change single
 * fields and pass in the impact speed, pressure drop, density or lift that the calculation needs.
 * Other tests probe the band edges directly, without a full analysis. Results are often compared
 * as whole structs, so fields that an expected value does not name must keep their defaults.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/analysis/Materials.h"
#include "core/analysis/PoppetChecks.h"

using namespace hlm;
using namespace hlm::analysis;
using model::RingMaterial;
using model::ValveSubtype;

namespace {

// Conical PEEK poppet on a 40 mm seat, 50 g, 50 N preload on a 100 kN/m spring, 10 → 20 bar.
model::CompressorParams conicalPoppet() {
    // Seat angle, crown radius and stem diameter are deliberately left unset, so the checks take
    // the defaults of the poppet's subtype: 45° and 3 mm for this conical one.
    model::CompressorParams p;
    p.valveType = model::ValveType::Poppet;
    p.valveSubtype = ValveSubtype::Conical;
    p.ringMaterial = RingMaterial::Peek;
    p.valveID = 0.04;
    p.ringMass = 0.05;
    p.springPreload = 50.0;
    p.springK = 1e5;
    // A free height of 40 mm over a 20 mm coil gives the slenderness λ = 2 used for the sideways
    // spring stiffness.
    p.springFreeHeightMm = 40.0;
    p.springMeanCoilDiameterMm = 20.0;
    // Just the difference counts for the closing force: 20 − 10 = 10 bar, or 1e6 Pa, on the 40 mm
    // seat.
    p.pSucGauge = 10.0;
    p.pDisGauge = 20.0;
    // 600 rpm is 10 revolutions per second, the factor in the guide's sliding speed.
    p.rpm = 600.0;
    return p;
}

}  // namespace

TEST(PoppetSeatContact, HertzPressuresMatchHandCalculation) {
    const PoppetSeatContactResult r = PoppetSeatContact::analyze(conicalPoppet(), 2.0);
    // Worked by hand: E* = 1/((1 − 0.4²)/4.1e9 + 4.3333e-12) = 4.77985e9 Pa; F_s = 50 + π/4·0.04²·1e6
    // = 1306.64 N; q = F/sin 45°/(π·0.04) = 14704.8 N/m on R_c = 3 mm: p = √(qE*/(πR_c)) = 86.358 MPa,
    // b = 0.108402 mm. Impact: k_c = π/4·E*·π·0.04, F = 2·√(k_c·0.05) = 9713.42 N → 235.456 MPa.
    EXPECT_NEAR(r.staticForceN, 1306.637, 1e-3);
    EXPECT_NEAR(r.staticPressureMPa, 86.35785, 1e-5);
    EXPECT_NEAR(r.contactHalfWidthMm, 0.1084023, 1e-7);
    EXPECT_NEAR(r.impactForceN, 9713.421, 1e-3);
    // Line contact pressure grows with the square root of the force, so the impact value follows
    // from the static one: 86.358·√(9713.42/1306.64) = 235.46 MPa.
    EXPECT_NEAR(r.impactPressureMPa, 235.4564, 1e-4);
    EXPECT_EQ(r.allowStaticMPa, 140.0);
    EXPECT_EQ(r.allowImpactMPa, 250.0);
    EXPECT_TRUE(r.staticPass);
    EXPECT_TRUE(r.impactPass);
    // The wear index is static pressure times impact speed, 86.358·2 = 172.7, which is above the
    // 150 where "High" begins.
    EXPECT_NEAR(r.wearIndexMPaMs, 172.7157, 1e-4);
    EXPECT_EQ(r.wearLevel(), "High");
    EXPECT_EQ(r.crownRadiusMm, 3.0);
    EXPECT_EQ(r.note, "θ=45°, R_c=3.0 mm, PEEK on hardened steel seat");
}

TEST(PoppetSeatContact, SeatAngleCrownRadiusAndDiameterDefaults) {
    model::CompressorParams p = conicalPoppet();
    // A seat angle above 90° is used as 90°; 0.3° counts as not given.
    p.poppetSeatAngleDeg = 90.0;
    const double at90 = PoppetSeatContact::analyze(p, 2.0).staticPressureMPa;
    p.poppetSeatAngleDeg = 120.0;
    // Exact equality is right here, because both angles must end up as the same 90° before any
    // arithmetic is done.
    EXPECT_EQ(PoppetSeatContact::analyze(p, 2.0).staticPressureMPa, at90);
    p.poppetSeatAngleDeg = 0.3;
    // 0.3° must lead to the same result in every field as an unset angle, including the note,
    // which prints the angle in use.
    EXPECT_EQ(PoppetSeatContact::analyze(p, 2.0), PoppetSeatContact::analyze(conicalPoppet(), 2.0));
    // 2°: sin 2° = 0.035 is floored at 0.1 (worked by hand: 229.638 MPa).
    p.poppetSeatAngleDeg = 2.0;
    // Pressure goes with 1/√(sin θ), so the floor gives 86.358·√(0.70711/0.1) = 229.64 MPa.
    // Without it, 2° would give about 389 MPa, and still smaller angles would grow without bound.
    EXPECT_NEAR(PoppetSeatContact::analyze(p, 2.0).staticPressureMPa, 229.6383, 1e-4);

    // A spherical poppet without crown radius on a 40 mm seat: R_c = 20 mm (45° seat).
    p = conicalPoppet();
    p.valveSubtype = ValveSubtype::Spherical;
    const PoppetSeatContactResult sphere = PoppetSeatContact::analyze(p, 2.0);
    EXPECT_EQ(sphere.crownRadiusMm, 20.0);
    // A larger crown radius spreads the load: 86.358·√(3/20) = 33.446 MPa.
    EXPECT_NEAR(sphere.staticPressureMPa, 33.44625, 1e-5);
    // Disc poppets default to 10 mm; a guided stem to 3 mm; an entered radius wins.
    p.valveSubtype = ValveSubtype::SnapDisc;
    EXPECT_EQ(PoppetSeatContact::analyze(p, 2.0).crownRadiusMm, 10.0);
    p.poppetCrownRadiusMm = 5.0;
    EXPECT_EQ(PoppetSeatContact::analyze(p, 2.0).crownRadiusMm, 5.0);
    // The note reports the values actually used. The disc subtype set above brings its own 90°
    // seat, while the entered 5 mm replaces its 10 mm default.
    EXPECT_EQ(PoppetSeatContact::analyze(p, 2.0).note, "θ=90°, R_c=5.0 mm, PEEK on hardened steel seat");

    // No port diameter: a 5 mm seat.
    p = conicalPoppet();
    p.valveID = 0.0;
    // The pressure force shrinks to 19.6 N on the 5 mm seat, so the preload of 50 N makes up most
    // of the total.
    EXPECT_NEAR(PoppetSeatContact::analyze(p, 2.0).staticForceN, 50.0 + std::numbers::pi / 4.0 * 0.005 * 0.005 * 1e6,
                1e-9);
}

TEST(PoppetSeatContact, NoImpactLeavesTheStaticValues) {
    const PoppetSeatContactResult moving = PoppetSeatContact::analyze(conicalPoppet(), 2.0);
    // A negative speed stands for no impact. It must give zero force and zero wear index, not
    // negative ones.
    const PoppetSeatContactResult still = PoppetSeatContact::analyze(conicalPoppet(), -1.0);
    EXPECT_EQ(still.impactForceN, 0.0);
    EXPECT_EQ(still.impactPressureMPa, 0.0);
    EXPECT_EQ(still.wearIndexMPaMs, 0.0);
    EXPECT_EQ(still.staticPressureMPa, moving.staticPressureMPa);
    EXPECT_EQ(still.wearLevel(), "Low");
}

TEST(PoppetSeatContact, MaterialAllowablesAndWearLevels) {
    struct Case {
        RingMaterial material;
        double allowStatic;
        double allowImpact;
        // Doubles as the trace label and as the material name expected in the note.
        const char* name;
    };
    const std::array<Case, 4> cases{{
        {RingMaterial::Peek, 140.0, 250.0, "PEEK"},
        {RingMaterial::Nylon, 90.0, 160.0, "Nylon/PA"},
        {RingMaterial::PeekCF, 200.0, 400.0, "PEEK-CF"},
        {RingMaterial::Steel, 1500.0, 3000.0, "Steel"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = conicalPoppet();
        p.ringMaterial = c.material;
        const PoppetSeatContactResult r = PoppetSeatContact::analyze(p, 1.0);
        EXPECT_EQ(r.allowStaticMPa, c.allowStatic);
        EXPECT_EQ(r.allowImpactMPa, c.allowImpact);
        EXPECT_EQ(r.note, std::string("θ=45°, R_c=3.0 mm, ") + c.name + " on hardened steel seat");
    }
    // Only the wear index is set, so these lines test the band edges alone: 50 and 150 already
    // belong to the upper band.
    EXPECT_EQ(PoppetSeatContactResult{.wearIndexMPaMs = 49.9}.wearLevel(), "Low");
    EXPECT_EQ(PoppetSeatContactResult{.wearIndexMPaMs = 50.0}.wearLevel(), "Moderate");
    EXPECT_EQ(PoppetSeatContactResult{.wearIndexMPaMs = 149.9}.wearLevel(), "Moderate");
    EXPECT_EQ(PoppetSeatContactResult{.wearIndexMPaMs = 150.0}.wearLevel(), "High");
    // NaN fails every "less than" test and so drops through to "High", which keeps an undefined
    // index from being shown as harmless.
    EXPECT_EQ(PoppetSeatContactResult{.wearIndexMPaMs = std::numeric_limits<double>::quiet_NaN()}.wearLevel(), "High");
}

TEST(PoppetTransverseFIV, VortexAndLateralFrequencyMatchHandCalculation) {
    const PoppetFIVResult r = PoppetTransverseFIV::analyze(conicalPoppet(), 0.5, 10.0);
    // Worked by hand: v_jet = √(2·0.5e5/10) = 100 m/s; f_v = 0.2·100/0.04 = 500 Hz; λ = 2,
    // k_lat = 1e5/(0.204·4 + 0.256) = 93284 N/m, f_lat = √(k_lat/0.05)/2π = 217.389 Hz; ratio 2.30.
    EXPECT_TRUE(r.applicable);
    EXPECT_NEAR(r.jetVelocityMs, 100.0, 1e-12);
    EXPECT_NEAR(r.fVortexHz, 500.0, 1e-9);
    EXPECT_NEAR(r.fLateralHz, 217.38909, 1e-5);
    EXPECT_NEAR(r.ratio, 2.3000235, 1e-7);
    // 2.30 lies outside the resonance range of 0.7 to 1.3 but still within the wider range of 0.4
    // to 2.5.
    EXPECT_EQ(r.band, "Moderate");
    EXPECT_EQ(r.note, "St=0.2, v_jet=100 m/s on D_seat=40 mm");

    model::CompressorParams guided = conicalPoppet();
    guided.valveSubtype = ValveSubtype::GuidedStem;
    const PoppetFIVResult g = PoppetTransverseFIV::analyze(guided, 0.5, 10.0);
    // The frequencies are unchanged; the stem guide alone lowers the band by one step, from
    // "Moderate" to "Low".
    EXPECT_EQ(g.band, "Low");
    EXPECT_EQ(g.note, "Guide-constrained (Guided-Stem Poppet) — spring-lateral f is a conservative lower bound");
}

TEST(PoppetTransverseFIV, BandsAtTheirBoundaries) {
    struct Case {
        double ratio;
        ValveSubtype subtype;
        const char* band;
    };
    // Both ranges include their ends: 0.7 and 1.3 are still "High", 0.4 and 2.5 still "Moderate".
    // Guided-stem and double-beat poppets are put one step lower, so a ratio of 1.0, where vortex
    // and lateral frequency coincide, is only "Moderate" with a guided stem.
    const std::array<Case, 10> cases{{
        {0.7, ValveSubtype::Conical, "High"},
        {0.69, ValveSubtype::Conical, "Moderate"},
        {1.3, ValveSubtype::Conical, "High"},
        {1.31, ValveSubtype::Conical, "Moderate"},
        {0.4, ValveSubtype::Conical, "Moderate"},
        {2.5, ValveSubtype::Conical, "Moderate"},
        {2.6, ValveSubtype::Conical, "Low"},
        {0.39, ValveSubtype::Spherical, "Low"},
        {1.0, ValveSubtype::GuidedStem, "Moderate"},
        {2.5, ValveSubtype::DoubleBeat, "Low"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(PoppetTransverseFIV::bandForRatio(c.ratio, c.subtype), c.band);
    }
}

TEST(PoppetTransverseFIV, NotApplicableWithoutSpringData) {
    model::CompressorParams p = conicalPoppet();
    // Without a spring stiffness there is no lateral frequency to compare with, so the result
    // holds a dash and a hint on what to enter.
    p.springK = 0.0;
    EXPECT_EQ(PoppetTransverseFIV::analyze(p, 0.5, 10.0),
              (PoppetFIVResult{.band = "—", .note = "Enter spring free height, coil D, k, mass"}));
    // A pressure drop of 1 mbar or less and a density below 0.1 kg/m³ are floored.
    const PoppetFIVResult floored = PoppetTransverseFIV::analyze(conicalPoppet(), 0.0, 0.0);
    // The floors turn zero input into √(2·100/0.1) = 44.7 m/s; a density of zero would otherwise
    // be a division by zero.
    EXPECT_NEAR(floored.jetVelocityMs, std::sqrt(2.0 * 0.001 * 1e5 / 0.1), 1e-12);
}

TEST(PoppetGuideWear, GuidedStemMatchesHandCalculation) {
    model::CompressorParams p = conicalPoppet();
    p.valveSubtype = ValveSubtype::GuidedStem;
    const PoppetGuideWearResult r = PoppetGuideWear::analyze(p, 0.002);
    // Worked by hand: side load 3 % of 1306.64 N = 39.1991 N on 12 × 48 mm (estimated):
    // 0.068054 MPa; speed 2·0.002·10 = 0.04 m/s; PV 0.0027222.
    EXPECT_TRUE(r.applicable);
    EXPECT_NEAR(r.sideLoadN, 39.19911, 1e-5);
    EXPECT_NEAR(r.bearingPressureMPa, 0.06805401, 1e-8);
    // The poppet covers the 2 mm lift twice per revolution, opening and closing, which gives the
    // factor 2.
    EXPECT_NEAR(r.slideSpeedMs, 0.04, 1e-15);
    EXPECT_NEAR(r.pvMPaMs, 0.00272216, 1e-8);
    EXPECT_EQ(r.band, "Low");
    EXPECT_EQ(r.note, "F_side=3% F_axial, d_stem=12.0 mm, L_guide=48.0 mm (est.)");

    p.poppetStemDiameterMm = 10.0;
    // An entered stem diameter removes the "(est.)" mark, while the guide length stays at 48 mm
    // and does not follow the new diameter.
    EXPECT_EQ(PoppetGuideWear::analyze(p, 0.002).note, "F_side=3% F_axial, d_stem=10.0 mm, L_guide=48.0 mm");
}

TEST(PoppetGuideWear, UnguidedSubtypesAndPvBands) {
    // A conical poppet has no stem to wear, so the other fields of the result keep their defaults.
    EXPECT_EQ(PoppetGuideWear::analyze(conicalPoppet(), 0.002),
              (PoppetGuideWearResult{.band = "—", .note = "No stem guide (unguided subtype)"}));
    // As with the other bands, an edge value belongs to the upper one: 0.05 is "Moderate" and 0.2
    // is "High".
    EXPECT_EQ(PoppetGuideWear::bandForPv(0.0499), "Low");
    EXPECT_EQ(PoppetGuideWear::bandForPv(0.05), "Moderate");
    EXPECT_EQ(PoppetGuideWear::bandForPv(0.1999), "Moderate");
    EXPECT_EQ(PoppetGuideWear::bandForPv(0.2), "High");
}

TEST(PoppetMaldistribution, OuterRowImpactAgainstTheLimit) {
    model::CompressorParams p = conicalPoppet();
    p.nPoppetsPerValve = 4;
    // Given edge case: 3.0 m/s nominal, worst 3.45 m/s; passes 3.5, fails 3.4.
    const PoppetMaldistributionResult r = PoppetMaldistribution::analyze(p, 3.0, 3.5);
    EXPECT_TRUE(r.applicable);
    EXPECT_EQ(r.skewPct, 15.0);
    // The outer row is taken to be hit 15 % harder than the nominal poppet: 3.0·1.15 = 3.45 m/s.
    EXPECT_NEAR(r.worstImpactMs, 3.45, 1e-12);
    EXPECT_TRUE(r.pass);
    EXPECT_EQ(r.note, "±15% cage flow skew assumed across 4 poppets — outer row governs life");
    // The nominal 3.0 m/s would meet this limit, so the failure proves that the skewed speed is
    // the one compared.
    EXPECT_FALSE(PoppetMaldistribution::analyze(p, 3.0, 3.4).pass);

    // The pipeline's allowable is the material's reference impact velocity.
    EXPECT_EQ(referenceImpactVelocityMs(RingMaterial::PeekCF), 3.5);

    // One poppet has no neighbours to share flow with, so the worst speed equals the nominal one.
    // The maldistribution check then passes whatever the limit is, here 3.0 against 2.0 m/s.
    p.nPoppetsPerValve = 1;
    EXPECT_EQ(PoppetMaldistribution::analyze(p, 3.0, 2.0),
              (PoppetMaldistributionResult{.nominalImpactMs = 3.0,
                                           .worstImpactMs = 3.0,
                                           .limitMs = 2.0,
                                           .pass = true,
                                           .note = "Single poppet — no cage maldistribution"}));
}
