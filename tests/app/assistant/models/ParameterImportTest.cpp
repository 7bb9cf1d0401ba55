// The parameter JSON import: conversions and matching as the model writes
// them, and hostile input that must neither crash nor reach the project.
#include <gtest/gtest.h>

#include <string>

#include "app/assistant/ParameterImport.h"
#include "core/model/CompressorParamsFields.h"

namespace hlm::test {
namespace {

using app::assistant::applyParameterJson;
using model::HLMProject;

HLMProject twoStages() {
    HLMProject p;
    p.params.rpm = 990.0;
    p.params.driverKW = 250.0;
    p.params.stroke = 0.14;
    p.additionalStages.resize(1);
    p.additionalStages[0].stage = 2;
    p.additionalStages[0].rpm = 700.0;
    return p;
}

TEST(ParameterImport, ProjectKeysWriteOnlyTheFirstStage) {
    HLMProject p = twoStages();
    const auto report = applyParameterJson(p, R"({"rpm": 980, "compressorID": 7, "customer": "ACME", "foo": 1})");
    EXPECT_TRUE(report.parsed);
    EXPECT_EQ(p.params.rpm, 980.0);
    EXPECT_EQ(p.additionalStages[0].rpm, 700.0);
    EXPECT_EQ(p.params.customer, "ACME");
    EXPECT_EQ(p.params.compressorID, "");
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("compressorID"), std::string::npos);
}

TEST(ParameterImport, GasMixtureIsNormalisedAndUnknownIdsRefused) {
    HLMProject p;
    applyParameterJson(p, R"({"gasMixture": [{"id": "CH4", "molPct": 95}, {"id": "C2H6", "molPct": 4},
                                             {"id": "Unobtainium", "molPct": 1}, {"id": "N2"}]})");
    ASSERT_EQ(p.gasMixture.size(), 2u);
    EXPECT_NEAR(p.gasMixture[0].molPercent, 95.0 / 99.0 * 100.0, 1e-12);  // 95.96 %
    EXPECT_NEAR(p.gasMixture[1].molPercent, 4.0 / 99.0 * 100.0, 1e-12);   // 4.04 %

    HLMProject zero;
    applyParameterJson(zero, R"({"gasMixture": [{"id": "CH4", "molPct": 0}, {"id": "N2", "molPct": 0}]})");
    ASSERT_EQ(zero.gasMixture.size(), 2u);
    EXPECT_EQ(zero.gasMixture[0].molPercent, 0.0);

    HLMProject kept = p;
    applyParameterJson(kept, R"({"gasMixture": [{"id": "CH4"}, {"id": "N2", "molPct": "5"}]})");
    EXPECT_EQ(kept.gasMixture, p.gasMixture);
}

TEST(ParameterImport, StageKeysConvertUnitsAndMatchNames) {
    HLMProject p;
    applyParameterJson(p, R"({"stages": [{"liftSucMM": 2.54, "springKNmm": 45, "heClearancePct": 12, "boreMM": 0,
        "nRings": 2.9, "nStrips": 0, "seatHalfAngleDeg": 120, "valveType": "flat ring", "valveSubtype": "ring",
        "elementMaterial": "cf"}]})");
    const model::CompressorParams& s = p.params;
    EXPECT_NEAR(s.liftInch, 0.1, 1e-15);
    EXPECT_NEAR(s.springK, 45000.0, 1e-9);
    EXPECT_NEAR(s.heClearance, 0.12, 1e-15);
    EXPECT_EQ(s.boreDiameter, 0.0);
    EXPECT_EQ(s.nRings, 2);
    EXPECT_EQ(s.nStrips, 1);  // 0 changes nothing
    EXPECT_EQ(s.poppetSeatAngleDeg, 90.0);
    EXPECT_EQ(s.valveType, model::ValveType::FlatRing);
    EXPECT_EQ(s.valveSubtype, model::ValveSubtype::Single);
    EXPECT_EQ(s.ringMaterial, model::RingMaterial::PeekCF);

    applyParameterJson(p, R"({"stages": [{"valveType": "Flat", "elementMaterial": "peek", "seatHalfAngleDeg": 0}]})");
    EXPECT_EQ(p.params.valveType, model::ValveType::FlatRing);
    EXPECT_EQ(p.params.ringMaterial, model::RingMaterial::Peek);
    EXPECT_EQ(p.params.poppetSeatAngleDeg, 90.0);
}

TEST(ParameterImport, NewStageFollowsTheLastAndInheritsMachineData) {
    HLMProject p = twoStages();
    const auto report = applyParameterJson(p, R"({"stages": [{"stage": 3, "boreMM": 120}, {"stage": 2.7, "tSucC": 40}]})");
    EXPECT_TRUE(report.refused.empty());
    ASSERT_EQ(p.stageCount(), 3u);
    const model::CompressorParams& third = p.additionalStages[1];
    EXPECT_EQ(third.stage, 3);
    EXPECT_NEAR(third.boreDiameter, 0.12, 1e-15);
    EXPECT_EQ(third.rpm, 990.0);
    EXPECT_EQ(third.driverKW, 250.0);
    EXPECT_EQ(third.stroke, 0.14);
    EXPECT_EQ(p.additionalStages[0].tSucC, 40.0);
    EXPECT_EQ(p.additionalStages[0].rpm, 700.0);
}

TEST(ParameterImport, HostileInputNeverCrashesNorGrowsBeyondTheStages) {
    const char* hostile[] = {
        R"({"stages": [{"stage": 1000000000}]})",
        R"({"stages": [{"stage": -3, "boreMM": 100}]})",
        R"({"stages": [{"stage": 4}]})",
        R"({"stages": [{"stage": 1e30}]})",
        R"({"stages": [{"nRings": -5, "nCylinders": 0, "nPoppetsPerValve": -1}]})",
        R"({"stages": [{"nRings": 100000000000000000000000000000, "heSucValves": 1e30, "nStrips": -9223372036854775808}]})",
        R"({"stages": [{"boreMM": "100", "strokeMM": 1e309, "liftSucMM": "3", "springKNmm": null, "nRings": [2]}]})",
        R"({"stages": [{"stage": 2}, {"stage": 3}, {"stage": 4}, {"stage": 5}, {"stage": 6}, {"stage": 7}, {"stage": 8}]})",
        R"({"stages": [{"stage": 1}, 5]})",
        R"({"stages": {"stage": 1}, "gasMixture": "CH4", "rpm": "fast", "driverKW": {"a": [1, {"b": null}]}})",
        R"({"gasMixture": [{"id": {"x": 1}, "molPct": [1]}, {"id": "CH4", "molPct": -50}, {"id": "N2", "molPct": 1e300}]})",
        R"([1, 2, 3])",
        R"({"stages": [{"stage": 1, "boreMM": 100)",
        "",
        "\xff\xfe{}",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        HLMProject p = twoStages();
        const HLMProject before = p;
        applyParameterJson(p, text);
        EXPECT_LE(p.stageCount(), model::kMaxStageCount);
        for (std::size_t i = 0; i < p.stageCount(); ++i) {
            const model::CompressorParams& s = *p.stage(i);
            EXPECT_EQ(s.stage, static_cast<std::int64_t>(i) + 1);
            EXPECT_EQ(s.boreDiameter, before.params.boreDiameter);
            EXPECT_GE(s.nRings, 0);
            EXPECT_LE(s.nRings, model::kMaxRingCount);
            EXPECT_GE(s.nCylinders, 1);
            EXPECT_GE(s.nStrips, 1);
            EXPECT_GE(s.nPoppetsPerValve, 1);
            EXPECT_GE(s.heSuctionValves, 0);
            EXPECT_TRUE(std::isfinite(s.stroke));
        }
        EXPECT_EQ(p.gasMixture, before.gasMixture);
        EXPECT_EQ(p.params.rpm, before.params.rpm);
    }
}

TEST(ParameterImport, RefusalsNameWhatWasNotWritten) {
    HLMProject p;
    const auto report = applyParameterJson(p, R"({"stages": [{"stage": 10, "nRings": 5}, {"nRings": -5}]})");
    ASSERT_EQ(report.refused.size(), 2u);
    EXPECT_EQ(report.refused[0], "stage object with stage = 10 (stages 1 to 2 may be addressed)");
    EXPECT_EQ(report.refused[1], "stage 1 nRings = -5 (out of range)");
    EXPECT_EQ(p.params.nRings, model::CompressorParams{}.nRings);
}

}  // namespace
}  // namespace hlm::test
