// The assessment's shared limits at their band edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/analysis/AssessmentLimits.h"

namespace hlm::analysis {
namespace {

TEST(AssessmentLimits, AreaUtilisationBandsAndItsGeometricBound) {
    // Frenkel φ of one valve: 0.10 is the least acceptable (Fig. VII.73); no valve
    // passes more area than its seat offers, so φ above 1 is an impossible entry.
    struct Case {
        double phi;
        AreaUtilisation expected;
    };
    const Case cases[] = {{0.0, AreaUtilisation::NotAssessed},
                          {-0.2, AreaUtilisation::NotAssessed},
                          {std::numeric_limits<double>::quiet_NaN(), AreaUtilisation::NotAssessed},
                          {0.0999, AreaUtilisation::Low},
                          {0.10, AreaUtilisation::Good},
                          {1.0, AreaUtilisation::Good},
                          {1.0001, AreaUtilisation::Impossible},
                          {1.605, AreaUtilisation::Impossible}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        EXPECT_EQ(areaUtilisation(c.phi), c.expected);
    }
    EXPECT_EQ(areaUtilisationRemark(AreaUtilisation::Good), std::nullopt);
    EXPECT_EQ(areaUtilisationRemark(AreaUtilisation::NotAssessed), std::nullopt);
    EXPECT_EQ(areaUtilisationRemark(AreaUtilisation::Low), l10n::L10n::areaUseLow);
    EXPECT_EQ(areaUtilisationRemark(AreaUtilisation::Impossible), l10n::L10n::areaUseImpossible);
}

TEST(AssessmentLimits, ALowAreaUtilisationIsOfferedALargerLiftOnlyWithinTheDurableLift) {
    // The lift φ needs is the lift scaled to 0.10, rounded up to 0.05 mm: by hand 0.50 × 0.10 / 0.072 =
    // 0.694 → 0.70 mm, above a ring's durable 0.53 mm, so the rings per valve alone; 2.1 × 0.10 / 0.0977 =
    // 2.149 → 2.15 mm for a poppet, whose lift has no durable limit. A lift that reaches the limit exactly
    // (0.40 × 0.10 / 0.08 = 0.50 mm) is within it.
    struct Case {
        const char* name;
        double phi;
        std::optional<double> liftMm, durableMm, neededMm;
        std::optional<l10n::L10n> remark;
    } const cases[] = {
        {"a ring whose lift φ needs passes its durable lift", 0.072, 0.50, 0.53, 0.70, l10n::L10n::areaUseLowRingsOnly},
        {"a ring whose lift φ needs is durable", 0.09, 0.45, 0.53, 0.50, l10n::L10n::areaUseLow},
        {"the needed lift on the durable lift", 0.08, 0.40, 0.50, 0.50, l10n::L10n::areaUseLow},
        {"a poppet: no durable lift judged", 0.0977, 2.1, std::nullopt, 2.15, l10n::L10n::areaUseLow},
        {"φ passes", 0.12, 0.50, 0.53, 0.45, std::nullopt},
        {"an impossible φ", 1.2, 0.50, 0.53, 0.05, l10n::L10n::areaUseImpossible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> needed = liftReachingAreaUtilisationMm(c.phi, *c.liftMm);
        ASSERT_TRUE(needed.has_value());
        EXPECT_NEAR(*needed, *c.neededMm, 1e-9);
        EXPECT_EQ(areaUtilisationRemark(c.phi, c.liftMm, c.durableMm), c.remark);
    }
    EXPECT_EQ(liftReachingAreaUtilisationMm(0.0, 0.5), std::nullopt);
    EXPECT_EQ(liftReachingAreaUtilisationMm(0.05, 0.0), std::nullopt);
    // Without a lift to scale, the general remark.
    EXPECT_EQ(areaUtilisationRemark(0.05, std::nullopt, 0.53), l10n::L10n::areaUseLow);
}

TEST(AssessmentLimits, ElementVelocityLimitIsFixedOnlyAboveTenBarSuction) {
    struct Case {
        const char* name;
        double pSucBar, pDisBar, limitMs;
    };
    const Case cases[] = {
        {"10 bar takes the ratio law", 10.0, 40.0, 3.5 * std::sqrt(2.0)},
        {"above 10 bar", 10.01, 40.0, 8.0},
        {"ratio 8 below 10 bar", 2.0, 16.0, 7.0},
        {"suction floored at 0.1 bar", 0.05, 1.0, 3.5 * std::sqrt(5.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(elementVelocityLimitMs(c.pSucBar, c.pDisBar), c.limitMs, 1e-12);
    }
}

TEST(AssessmentLimits, PoppetLimitByMaterialAndFlutterFromTheLimitOn) {
    EXPECT_EQ(poppetVelocityLimitMs(model::RingMaterial::Steel), 4.0);
    for (const auto material : {model::RingMaterial::Peek, model::RingMaterial::Nylon, model::RingMaterial::PeekCF})
        EXPECT_EQ(poppetVelocityLimitMs(material), 6.0);

    EXPECT_FALSE(flutterRiskExceeded(0.2999));
    EXPECT_TRUE(flutterRiskExceeded(0.30));
    EXPECT_TRUE(flutterRiskExceeded(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace hlm::analysis
