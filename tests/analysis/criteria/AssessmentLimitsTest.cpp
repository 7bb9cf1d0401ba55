// The assessment's shared limits at their band edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
