/*
 * Pins the grades, worked figures and texts that LowDPRingDiagnostic gives for a ring valve at a
 * small pressure difference. The tests adapt a fixture record, read the ring geometry through
 * rings() where they need it, and call evaluate with suction and discharge pressure in bar. The
 * result carries three modes, opening force, spring window and flutter, and an overall grade that
 * is no milder than they are. Limits are approached from both sides, and long texts are checked by
 * their opening or by counting marks. The tests share no state, just the two helpers below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/LowDPRingDiagnostic.h"
#include "support/Fixtures.h"

namespace hlm::analysis {
namespace {

using Severity = LowDPRingDiagnostic::Severity;

// Counts matches that do not overlap, since the search resumes behind the match just found. The
// part must not be empty: the position would then advance by zero and the loop would not end.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// 0.2 m / 0.08 m seat, 3 mm channels and 1.5 mm lands, ring count left to the layout.
model::CompressorParams evenLayoutSeat() {
    model::CompressorParams p = test::ringStage();
    // Zero asks for the even layout. The fixture's own ring lists are left as they are, so the
    // helper relies on ringStage bringing no usable pair of lists; the test of the ring lists
    // below shows that such a pair wins over nRings.
    p.nRings = 0;
    p.seatOuterDiameter = 0.2;
    p.seatInnerDiameterM = 0.08;
    p.seatChannelWidthM = 0.003;
    p.ringWallThicknessM = 0.0015;
    p.ringMass = 0.026;
    return p;
}

// With ΔP = 0 the opening force and the window are both zero, and β would divide by zero. The test
// fixes what is reported in place of an infinite or undefined number.
TEST(LowDPRingDiagnostic, EqualPressuresAreCriticalInEveryMode) {
    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(test::ringStage(), 20.0, 20.0);
    EXPECT_TRUE(d.isRingValve);
    EXPECT_EQ(d.deltaP, 0.0);
    EXPECT_EQ(d.openingForce.severity, Severity::Critical);
    EXPECT_NE(d.openingForce.computed.find("→ ratio 0.0\n"), std::string::npos) << d.openingForce.computed;
    EXPECT_EQ(d.springWindow.severity, Severity::Critical);
    EXPECT_NE(d.springWindow.computed.find("window = 0% of 5-bar range"), std::string::npos);
    EXPECT_EQ(d.flutterRisk.severity, Severity::Critical);
    // No pressure difference closes any ring: every β takes the sentinel 999.
    const std::size_t rings = LowDPRingDiagnostic::rings(test::ringStage()).size();
    // Comparing with the ring count of the same record, not with a fixed number, proves that the
    // sentinel is printed for each ring whatever layout the fixture has.
    EXPECT_EQ(countOf(d.flutterRisk.computed, "β = 999.0000 ⚠"), rings);
    EXPECT_EQ(d.overall, Severity::Critical);
    EXPECT_EQ(d.recommendation,
              "Ring valve is not recommended at ΔP = 0.0 bar. Opening force is insufficient and spring tuning window "
              "has collapsed. Use a plate valve or poppet valve.");
}

// The limits are 60, 30 and 10 %, and the better grade holds at the limit itself. The grade
// follows the unrounded share: 2.99 / 5 is 59.8 %, which prints as 60 % and still reads Caution,
// so text and grade are checked separately.
TEST(LowDPRingDiagnostic, SpringWindowGradesByShareOfFiveBar) {
    struct Case {
        const char* name;
        double pSuc, pDis;
        Severity expected;
        const char* windowText;
    };
    // Window = ΔP / 5 bar, at most 100 %; pressures chosen so that ΔP is exact.
    const Case cases[] = {
        {"seven bar is capped at 100 %", 20.0, 27.0, Severity::Ok, "window = 100% of"},
        {"five bar", 20.0, 25.0, Severity::Ok, "window = 100% of"},
        {"three bar is 60 %", 20.0, 23.0, Severity::Ok, "window = 60% of"},
        {"2.99 bar is just below 60 %", 20.0, 22.99, Severity::Caution, "window = 60% of"},
        {"one and a half bar is 30 %", 20.0, 21.5, Severity::Caution, "window = 30% of"},
        {"1.49 bar is just below 30 %", 20.0, 21.49, Severity::Warning, "window = 30% of"},
        {"half a bar is 10 %", 20.0, 20.5, Severity::Warning, "window = 10% of"},
        {"0.49 bar is just below 10 %", 20.0, 20.49, Severity::Critical, "window = 10% of"},
        {"0.25 bar is 5 %", 20.0, 20.25, Severity::Critical, "window = 5% of"},
        {"discharge below suction counts as zero", 20.0, 18.0, Severity::Critical, "window = 0% of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(test::ringStage(), c.pSuc, c.pDis);
        EXPECT_EQ(d.springWindow.severity, c.expected);
        EXPECT_NE(d.springWindow.computed.find(c.windowText), std::string::npos) << d.springWindow.computed;
        // Works because the enumerators rise with severity; the overall grade may be worse than
        // this mode, but not milder.
        EXPECT_GE(d.overall, d.springWindow.severity);
    }
}

TEST(LowDPRingDiagnostic, OpeningAndFlutterGradesEitherSideOfTheirLimits) {
    // One ring of 7.0686 cm² and 0.1 kg. The opening ratio is ΔP·A/(m·g), set by ΔP;
    // β = m·n/(ΔP·A·60), set by the speed at ΔP = 1 bar.
    model::CompressorParams p = test::ringStage();
    // With a single ring the worst ring is known and takes the whole 0.1 kg, so the formulas can
    // be solved backwards for the pressure or speed that gives a wanted ratio.
    p.nRings = 1;
    p.ringMass = 0.1;
    p.ringOuterDiametersM = {0.05};
    p.ringInnerDiametersM = {0.04};
    const double areaM2 = LowDPRingDiagnostic::rings(p).at(0).A_seal;
    ASSERT_NEAR(areaM2, 7.0685835e-4, 1e-10);

    struct Case {
        double value;
        Severity expected;
    };
    // The limits 10, 3 and 1 are approached to within 0.001 and not hit, because a ratio turned
    // into bar and back again need not return exactly the same double.
    const Case openingRatios[] = {
        {10.001, Severity::Ok},     {9.999, Severity::Caution}, {3.001, Severity::Caution},
        {2.999, Severity::Warning}, {1.001, Severity::Warning}, {0.999, Severity::Critical},
    };
    for (const Case& c : openingRatios) {
        SCOPED_TRACE(testing::Message() << "opening ratio " << c.value);
        // The ratio solved for ΔP: ratio 10.001 needs 10.001 × 0.981 N / 7.0686e-4 m² ≈ 13880 Pa,
        // so the discharge pressure is about 10.139 bar over 10 bar suction.
        const double deltaPPa = c.value * 0.1 * 9.81 / areaM2;
        EXPECT_EQ(LowDPRingDiagnostic::evaluate(p, 10.0, 10.0 + deltaPPa / 1e5).openingForce.severity, c.expected);
    }
    const Case betas[] = {
        {0.000999, Severity::Ok},     {0.001001, Severity::Caution}, {0.004999, Severity::Caution},
        {0.005001, Severity::Warning}, {0.014999, Severity::Warning}, {0.015001, Severity::Critical},
    };
    for (const Case& c : betas) {
        SCOPED_TRACE(testing::Message() << "beta " << c.value);
        // β solved for the speed at ΔP = 1 bar: rpm = β × 42411.5, so β = 0.001001 needs about
        // 42.5 rpm and β = 0.015001 about 636 rpm.
        p.rpm = c.value * 1e5 * areaM2 * 60.0 / 0.1;
        const LowDPRingDiagnostic::ModeResult flutter = LowDPRingDiagnostic::evaluate(p, 10.0, 11.0).flutterRisk;
        EXPECT_EQ(flutter.severity, c.expected);
        // The per-ring mark follows the same limits: ✓ below 0.001, ~ below 0.005, ⚠ from 0.005.
        const char* mark = c.expected == Severity::Ok ? " ✓" : c.expected == Severity::Caution ? " ~" : " ⚠";
        // One match is right for a single ring, because the mark stands in the list of rings and
        // not in the worst-case line above it. Warning and Critical share ⚠, so the mark alone
        // does not tell them apart.
        EXPECT_EQ(countOf(flutter.computed, mark), 1u) << flutter.computed;
    }
}

TEST(LowDPRingDiagnostic, ThirteenEvenRingsAtOneAndAHalfBarAreCautious) {
    const model::CompressorParams p = evenLayoutSeat();
    // ⌊(100 − 40) mm / (3 + 1.5) mm⌋ = 13 rings (given edge case).
    const auto rings = LowDPRingDiagnostic::rings(p);
    ASSERT_EQ(rings.size(), 13u);
    // Ring 1 centred half a pitch outside the seat's inner radius: 40 + 2.25 mm (worked by hand).
    EXPECT_NEAR(rings[0].r_center, 0.04225, 1e-12);
    // In the even layout the seal width is the channel width of 3 mm, without the land: 0.003 × 2π
    // × 0.04225 = 7.964 cm² for ring 1.
    EXPECT_NEAR(rings[0].A_seal, 0.003 * 2.0 * 0.04225 * 3.141592653589793, 1e-15);
    EXPECT_NEAR(rings[12].r_center, 0.04 + 0.0045 * 12.5, 1e-12);
    EXPECT_NEAR(rings[0].massKg, 0.002, 1e-15);  // 26 g over 13 rings

    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(p, 20.0, 21.5);
    // The two leading spaces and the capital R match the lines of the ring list and leave out
    // "ring 1" in the worst-case line.
    EXPECT_EQ(countOf(d.openingForce.computed, "  Ring "), 13u);
    EXPECT_EQ(d.springWindow.severity, Severity::Caution);
    EXPECT_NE(d.springWindow.computed.find("window = 30% of 5-bar range"), std::string::npos);
    EXPECT_NE(d.springWindow.explanation.find("The feasible k-range is only 30% of the full-ΔP window."),
              std::string::npos);
    // F = 1.5e5 Pa × 7.964 cm² = 119.5 N against 0.0196 N weight: ratio far above 10.
    EXPECT_EQ(d.openingForce.severity, Severity::Ok);
    EXPECT_NE(d.openingForce.computed.find("= 119.5 N  vs  mg = 0.02 N"), std::string::npos)
        << d.openingForce.computed;
    // Ring 1 has the smallest area and so the largest β: 0.002 kg × 990 rpm / (119.5 N × 60) ≈
    // 0.00028, well under the 0.001 limit.
    EXPECT_EQ(d.flutterRisk.severity, Severity::Ok);
    // The spring window alone decides here: the other two modes are Ok, and the overall grade
    // takes the worst of the three.
    EXPECT_EQ(d.overall, Severity::Caution);
    EXPECT_EQ(d.recommendation,
              "Ring valve is acceptable but marginal. Verify spring selection carefully. Consider profiling (RD "
              "subtype) to lower seating impact.");
}

TEST(LowDPRingDiagnostic, HeavySingleRingShowsWorkedNumbers) {
    // One ring from the lists: OD 50 / ID 40 mm, 1 kg, 990 rpm, ΔP 0.3 bar.
    model::CompressorParams p = test::ringStage();
    p.nRings = 1;
    p.ringMass = 1.0;
    // With no channel width the ring's own radial width counts, (50 − 40) / 2 = 5 mm.
    p.seatChannelWidthM = 0.0;
    p.ringOuterDiametersM = {0.05};
    p.ringInnerDiametersM = {0.04};
    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(p, 1.0, 1.3);

    // Worked by hand: r = 22.5 mm, width 5 mm, A = 2π·0.0225·0.005 = 7.0686 cm²;
    // F = 3e4 Pa × A = 21.206 N, mg = 9.81 N, ratio 2.16 (warning).
    EXPECT_EQ(d.openingForce.severity, Severity::Warning);
    EXPECT_EQ(d.openingForce.computed,
              "Worst case — ring 1 (the only ring), D=45 mm:\n"
              "  F = 30000 Pa × 7.07 cm² = 21.2 N  vs  mg = 9.81 N  → ratio 2.2\n"
              "All rings:\n"
              "  Ring 1 (D=45mm): F=21.2N / mg=9.81N → ratio 2.2");
    // A reverse search limited to position 0 can match at the start alone, so this is a prefix
    // check. The wording that follows the prefix is left free.
    EXPECT_EQ(d.openingForce.explanation.rfind("At ΔP = 0.3 bar ring 1 (the only ring) (smallest seating area) generates "
                                              "only 21.2 N opening force vs. 9.81 N weight.",
                                              0),
              0u)
        << d.openingForce.explanation;

    // Φ = 4000 N/m × 2.032 mm / 21.206 N = 0.383; window 6 % (critical).
    EXPECT_EQ(d.springWindow.computed,
              "Φ = 4000 N/m × 2.03 mm / 21.2 N = 0.383  |  window = 6% of 5-bar range\n"
              "  (k_max/k_min window collapses as ΔP → 0; inner ring most constrained)");
    EXPECT_EQ(d.springWindow.severity, Severity::Critical);

    // β = 1 kg × 990 / (3e4 Pa × 7.0686e-4 m² × 60) = 0.7781 (critical).
    EXPECT_EQ(d.flutterRisk.computed,
              "Worst case — ring 1 (the only ring), D=45 mm:\n"
              "  β = 1000.00 g × 990 rpm / (30000 Pa × 7.07 cm²) = 0.7781\n"
              "All rings:\n"
              "  Ring 1 (D=45mm): β = 0.7781 ⚠");
    // 0.7781 lies far beyond the 0.015 from which β is critical.
    EXPECT_EQ(d.flutterRisk.severity, Severity::Critical);
    EXPECT_EQ(d.flutterRisk.explanation.rfind("The worst ring, ring 1 (the only ring) at D=45 mm, has the highest "
                                              "inertia-to-restoring-force ratio (β = 0.7781). At ΔP = 0.3 bar",
                                              0),
              0u)
        << d.flutterRisk.explanation;
    EXPECT_EQ(d.overall, Severity::Critical);
}

TEST(LowDPRingDiagnostic, FlutterAndOpeningTextsNameTheRingTheRulePicked) {
    // β and the opening ratio both single out the ring with the smallest seat area.
    struct Case {
        const char* name;
        // The lists run from the outside in, while ring numbers in the texts run from the inside
        // out. The first entry of a list of two is therefore ring 2, as the expected places below
        // show.
        std::vector<double> outerM, innerM;  // outermost first, as the record holds them
        const char* place;
    };
    const Case cases[] = {
        // Equal masses and widths: the innermost ring has the smallest area.
        {"equal rings, innermost worst", {0.12, 0.09, 0.06}, {0.10, 0.07, 0.04}, "ring 1 (innermost)"},
        // A narrow outer ring (width b/2 = 1.5 mm at r = 59.5 mm) has less area than a 10 mm
        // wide inner ring at r = 20 mm: 5.6 against 12.6 cm².
        {"narrow outer ring worst", {0.12, 0.05}, {0.118, 0.03}, "ring 2 (outermost)"},
        {"narrow middle ring worst", {0.16, 0.12, 0.05}, {0.12, 0.118, 0.03}, "ring 2 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = test::ringStage();
        p.seatChannelWidthM = 0.003;
        p.ringMass = 1.0;  // heavy enough for a flutter warning at 0.3 bar
        p.ringOuterDiametersM = c.outerM;
        p.ringInnerDiametersM = c.innerM;
        const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(p, 1.0, 1.3);
        const std::string place = c.place;
        EXPECT_EQ(d.flutterRisk.computed.rfind("Worst case — " + place + ", D=", 0), 0u) << d.flutterRisk.computed;
        EXPECT_EQ(d.flutterRisk.explanation.rfind("The worst ring, " + place + " at D=", 0), 0u)
            << d.flutterRisk.explanation;
        EXPECT_EQ(d.openingForce.computed.rfind("Worst case — " + place + ", D=", 0), 0u) << d.openingForce.computed;
        // The flutter explanation and the opening figures each name the worst ring once, hence two
        // matches when it is the outermost. For other rings the word must not appear, which
        // catches a text with a fixed ring name.
        EXPECT_EQ(countOf(d.flutterRisk.explanation + d.openingForce.computed, "outermost"),
                  place.find("outermost") == std::string::npos ? 0u : 2u);
    }
    // A low-risk text names the ring as well.
    model::CompressorParams light = test::ringStage();
    light.ringOuterDiametersM = {0.12, 0.09};
    light.ringInnerDiametersM = {0.10, 0.07};
    light.ringMass = 0.002;
    const LowDPRingDiagnostic calm = LowDPRingDiagnostic::evaluate(light, 20.0, 30.0);
    EXPECT_EQ(calm.flutterRisk.severity, Severity::Ok);
    // The first bracket closes the ring's own label and the second the remark around it.
    EXPECT_NE(calm.flutterRisk.explanation.find("on ring 1 (innermost))."), std::string::npos)
        << calm.flutterRisk.explanation;
}

TEST(LowDPRingDiagnostic, RingListsAreReadInnermostFirstAndNeedEqualLengths) {
    // nRings is 5 on purpose: two rings in the result show that matching lists overrule the count,
    // and the count returns once the lists disagree.
    model::CompressorParams p = test::ringStage();
    p.nRings = 5;
    p.ringOuterDiametersM = {0.12, 0.09};
    p.ringInnerDiametersM = {0.10, 0.07};
    auto rings = LowDPRingDiagnostic::rings(p);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].r_center, (0.09 + 0.07) / 4.0, 1e-15);  // last entry is ring 1
    EXPECT_NEAR(rings[1].r_center, (0.12 + 0.10) / 4.0, 1e-15);

    p.ringInnerDiametersM = {0.10};
    EXPECT_EQ(LowDPRingDiagnostic::rings(p).size(), 5u);  // lists disagree: even layout of nRings
}

TEST(LowDPRingDiagnostic, RingCountIsBounded) {
    model::CompressorParams p = evenLayoutSeat();
    p.nRings = 1000000;
    EXPECT_EQ(LowDPRingDiagnostic::rings(p).size(), 200u);
    p.nRings = 0;
    // The layout would ask for about 5e8 m / 4.5 mm ≈ 1.1e11 rings, so the bound must take effect
    // before memory is set aside for them.
    p.seatOuterDiameter = 1e9;  // a typing slip: metres instead of millimetres, many times over
    EXPECT_EQ(LowDPRingDiagnostic::rings(p).size(), 200u);
    // Lists longer than 200 entries are dropped as a whole and not cut to 200: the result falls
    // back to the four rings of nRings.
    p.ringOuterDiametersM.assign(300, 0.1);
    p.ringInnerDiametersM.assign(300, 0.09);
    p.nRings = 4;
    EXPECT_EQ(LowDPRingDiagnostic::rings(p).size(), 4u);
}

TEST(LowDPRingDiagnostic, PlateValveGetsAllModesButIsNoRingValve) {
    // evaluate does not refuse another valve type. It fills in the modes as usual, so a caller has
    // to read isRingValve to know whether they apply. ΔP = 30 bar is six times the 5 bar range,
    // which caps the window at 100 %.
    const LowDPRingDiagnostic d = LowDPRingDiagnostic::evaluate(test::plateStage(), 20.0, 50.0);
    EXPECT_FALSE(d.isRingValve);
    EXPECT_EQ(d.openingForce.name, "Opening Force Ratio (worst ring)");
    EXPECT_EQ(d.springWindow.name, "Spring Tuning Window");
    EXPECT_EQ(d.flutterRisk.name, "Flutter / Late-Close Risk (worst ring)");
    EXPECT_EQ(d.springWindow.severity, Severity::Ok);
    EXPECT_FALSE(d.openingForce.computed.empty());
    EXPECT_FALSE(d.flutterRisk.computed.empty());
}

TEST(LowDPRingDiagnostic, SeverityLabelsSymbolsAndOrder) {
    struct Case {
        Severity s;
        const char* label;
        const char* symbol;
    };
    const Case cases[] = {
        {Severity::Ok, "OK", "checkmark.circle.fill"},
        {Severity::Caution, "Caution", "exclamationmark.triangle"},
        {Severity::Warning, "Warning", "exclamationmark.triangle.fill"},
        {Severity::Critical, "Critical", "xmark.circle.fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(label(c.s), c.label);
        EXPECT_EQ(symbolName(c.s), c.symbol);
    }
    // Comparing grades with < and taking the worst one both depend on this order of the
    // enumerators.
    EXPECT_LT(Severity::Ok, Severity::Caution);
    EXPECT_LT(Severity::Warning, Severity::Critical);
}

}  // namespace
}  // namespace hlm::analysis
