/*
 * Feeds a sample result and stage to liveValues() and compares the formatted strings, then checks
 * the heading above them. Tests change single fields of a fresh sample and read the banner by
 * position, so the order of its entries is part of what is checked.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/reference/ComparisonModel.h"
#include "app/reference/models/ComparisonSampleResult.h"
#include "core/model/CompressorParams.h"
#include "support/LanguageScope.h"

using namespace hlm::app::reference;

namespace {

}  // namespace

TEST(LiveValues, FormatsTheEightValuesWithAPointAndTheirUnits) {
    // German would normally write a decimal comma; the values must keep the point while the labels
    // are translated.
    hlm::test::LanguageScope german(hlm::l10n::AppLanguage::De);
    const auto banner = liveValues(hlm::app::test::comparisonSampleResult(), hlm::app::test::comparisonSampleStage());
    QStringList values;
    for (const LiveValue& v : banner) values << v.value;
    // Worked from the sample: 1.5 + 2.25 = 3.75 kW, risk 0.234 gives 23%, the six scores add up to
    // 110, and 373.15 K is 100.0 °C.
    EXPECT_EQ(values.join(QLatin1Char('|')),
              QStringLiteral("3.75 kW|0.987654|0.6123|1.0432|3|23%|110/120|100.0°C"));
    EXPECT_NE(banner[0].label, QStringLiteral("Valve loss"));  // German label

    auto r = hlm::app::test::comparisonSampleResult();
    r.tDisCorrected = 273.15;
    // The sum is 119.6, which must round to 120 and not be cut to 119.
    r.healthScore = {.velScore = 20, .lossScore = 20, .bounceScore = 20, .flutterScore = 20, .impactScore = 19.6, .sealingScore = 20};
    const auto edge = liveValues(r, hlm::app::test::comparisonSampleStage());
    EXPECT_EQ(edge[6].value, QStringLiteral("120/120"));
    EXPECT_EQ(edge[7].value, QStringLiteral("0.0°C"));
}

TEST(LiveValues, BannerHeadingNamesMakerModelStageAndRun) {
    hlm::test::LanguageScope english(hlm::l10n::AppLanguage::En);
    hlm::model::CompressorParams p;
    p.tSucC = 120.4;
    // The stage index counts from 0, so 4 reads "Stage 5". Empty maker and model leave only their
    // blanks.
    EXPECT_EQ(liveBannerHeading(p, 4), QStringLiteral("View results for:    ·  Stage 5  ·  Stage run · suction 120.4 °C"));
    p.manufacturer = "Ariel";
    p.model = "JGK/4";
    p.tSucC = 35.0;
    EXPECT_EQ(liveBannerHeading(p, 0), QStringLiteral("View results for: Ariel JGK/4  ·  Stage 1  ·  Stage run · suction 35.0 °C"));
}

TEST(LiveValues, BouncesAreTheMostOfAnyValveRun) {
    auto r = hlm::app::test::comparisonSampleResult();
    r.odeResult.bounceCount = 1;
    r.dischargeOdeResult.bounceCount = 0;
    // With counts 1, 0 and 3, neither the first run nor the sum of 4 would pass.
    r.ceDisOdeResult = hlm::physics::ODEResult{.bounceCount = 3};
    EXPECT_EQ(liveValues(r, hlm::app::test::comparisonSampleStage())[4].value, QStringLiteral("3"));
}

