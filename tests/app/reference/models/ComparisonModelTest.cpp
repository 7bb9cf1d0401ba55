#include <gtest/gtest.h>

#include <QStringList>

#include "app/reference/ComparisonModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"
#include "support/LanguageScope.h"

using namespace hlm::app::reference;

namespace {

hlm::analysis::AnalysisResult sampleResult() {
    hlm::analysis::AnalysisResult r;
    r.flowResult.vlSucHE = 1.5;
    r.flowResult.vlDisHE = 2.25;
    r.eosSuc.Z = 0.987654;
    r.flowResult.CvAtLift = 0.61234;
    r.eulerResult.pulsationFactor = 1.0432;
    r.odeResult.bounceCount = 3;
    r.fourDOFResult.flutterRiskIndex = 0.234;
    r.healthScore = {.velScore = 20, .lossScore = 18, .bounceScore = 15, .flutterScore = 20, .impactScore = 17, .sealingScore = 20};
    r.tDisCorrected = 373.15;
    return r;
}

}  // namespace

TEST(LiveValues, FormatsTheEightValuesWithAPointAndTheirUnits) {
    hlm::test::LanguageScope german(hlm::l10n::AppLanguage::De);
    const auto banner = liveValues(sampleResult(), LiveValueStyle::Banner);
    QStringList values;
    for (const LiveValue& v : banner) values << v.value;
    EXPECT_EQ(values.join(QLatin1Char('|')),
              QStringLiteral("3.75 kW|0.98765|0.6123|1.0432|3|23%|110/120|100.0°C"));
    EXPECT_EQ(liveValues(sampleResult(), LiveValueStyle::Print)[5].value, QStringLiteral("23.4%"));
    EXPECT_NE(banner[0].label, QStringLiteral("Valve loss"));  // German label

    auto r = sampleResult();
    r.tDisCorrected = 273.15;
    r.healthScore = {.velScore = 20, .lossScore = 20, .bounceScore = 20, .flutterScore = 20, .impactScore = 19.6, .sealingScore = 20};
    const auto edge = liveValues(r, LiveValueStyle::Print);
    EXPECT_EQ(edge[6].value, QStringLiteral("120/120"));
    EXPECT_EQ(edge[7].value, QStringLiteral("0.0°C"));
}

TEST(LiveValues, BannerHeadingNamesMakerAndModelEvenWhenEmpty) {
    hlm::model::CompressorParams p;
    EXPECT_EQ(liveBannerHeading(p), QStringLiteral("View results for:  "));
    p.manufacturer = "Ariel";
    p.model = "JGK/4";
    EXPECT_EQ(liveBannerHeading(p), QStringLiteral("View results for: Ariel JGK/4"));
}

