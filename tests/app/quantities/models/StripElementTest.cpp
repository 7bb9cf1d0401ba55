// A reed's or feather's element is a steel strip of the entered modulus: its checks judge that
// strip, never the ring material the stage names; what no strip has (a preloaded face, a sliding
// ring, a reed's preload) reads not computed; a material without a practical PV limit says so in
// words; and every loss and Cv row says which flow area it is worked on.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/engineering/EngineeringWearModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/report/PerformancePageModel.h"
#include "app/ui/Text.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ElementMaterial.h"
#include "core/physics/LossFlowArea.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using analysis::NotComputed;
using analysis::QuantityId;
using analysis::QuantityPlace;

// The strip stages of the set: the reed and feather fixtures (steel named as ring material) and the
// demo's first stage turned into each, which keeps the demo's PEEK.
const std::vector<std::string> kStripStages{"reed", "feather", "demo stage 1 as Reed", "demo stage 1 as Feather"};

TEST(StripElement, ItsChecksJudgeTheSteelStripWhateverRingMaterialTheStageNames) {
    ASSERT_EQ(stageNamed("demo stage 1 as Reed").params.ringMaterial, model::RingMaterial::Peek);
    for (const std::string& name : kStripStages) {
        SCOPED_TRACE(name);
        const Stage& s = stageNamed(name);
        EXPECT_EQ(model::elementMaterial(s.params), model::RingMaterial::Steel);

        // Steel's service limit, 400 °C, not PEEK's 240 °C; the margin is taken from it.
        EXPECT_DOUBLE_EQ(*shown(s, QuantityId::ElementServiceTemperature).value, 400.0);
        const auto tDis = shown(s, QuantityId::DischargeTemperatureBeforeCorrection).value;
        const auto margin = shown(s, QuantityId::ElementTemperatureMargin).value;
        ASSERT_TRUE(tDis && margin);
        EXPECT_NEAR(*margin, 400.0 - *tDis, 1e-6);

        // By hand, the strip of 200 GPa and 7850 kg/m³: ¼·√(200e9 · 7850) = ¼ · 3.9623e7 Pa per m/s
        // = 9.906 MPa per m/s of impact; PEEK would give ¼·√(4.1e9 · 1300) = 0.577.
        const analysis::ShownQuantity sigma = shown(s, QuantityId::SeatImpactStress, QuantityPlace::Suction);
        const physics::ODEResult* run = analysis::valveRunAt(s.result, s.params, QuantityPlace::HeadEndSuction);
        ASSERT_NE(run, nullptr);
        if (sigma.value) {
            ASSERT_GT(run->maxImpactVelocity, 0.0);
            EXPECT_NEAR(*sigma.value / run->maxImpactVelocity, 9.906, 0.005);
            EXPECT_NEAR(*sigma.limit, 400.0, 1e-9) << "steel's allowance, 800 MPa over its factor 2";
        }
        // A reed tip's line contact is judged against steel's allowance, 3000 MPa, not PEEK's 250.
        const analysis::ShownQuantity hertz = shown(s, QuantityId::HertzPeakPressure, QuantityPlace::Suction);
        if (hertz.limit) {
            EXPECT_DOUBLE_EQ(*hertz.limit, 3000.0);
        }
    }
}

TEST(StripElement, WhatNoStripHasReadsNotComputed) {
    // No preload presses a face of a strip on its seat, nor slides it on a guide.
    const std::vector<analysis::QuantityTag> noStripHasThem{
        {QuantityId::ImpactPvProduct, QuantityPlace::Suction}, {QuantityId::RingContactStress},
        {QuantityId::CreepStrain}, {QuantityId::CreepPreloadLoss}, {QuantityId::ResidualPreload},
        {QuantityId::PvProduct}};
    // The reed solver lifts the strip against its stiffness alone: no figure rests on the preload. The
    // feather solver takes it, so a feather's figures stand (or read a reason of their own).
    const std::vector<analysis::QuantityTag> noReedPreload{
        {QuantityId::CrackPressureDrop, QuantityPlace::Suction}, {QuantityId::OpeningFactor, QuantityPlace::Suction},
        {QuantityId::HoldOpenRatio, QuantityPlace::Discharge}, {QuantityId::SpringForceAtFullLift, QuantityPlace::Suction}};
    for (const std::string& name : kStripStages) {
        const Stage& s = stageNamed(name);
        const bool reed = s.params.valveType == model::ValveType::Reed;
        for (const analysis::QuantityTag& tag : noStripHasThem)
            EXPECT_EQ(shown(s, tag.id, tag.place).notComputed, NotComputed::DoesNotApply) << name << " " << analysis::quantityKey(tag);
        for (const analysis::QuantityTag& tag : noReedPreload) {
            const analysis::ShownQuantity q = shown(s, tag.id, tag.place);
            EXPECT_EQ(q.notComputed == NotComputed::DoesNotApply, reed) << name << " " << analysis::quantityKey(tag);
        }
    }
}

// Beneath the unlimited 25,000 h, the stress-wave life of a strip reads the strip's impedance
// √(7850 kg/m³ · E): σ = ¼·v·Z, N = 10⁷·(240 MPa / σ)¹⁰, life = N / (rpm · 60). Worked from the
// impact velocity the run shows at each end, with steel's 240 MPa impact endurance.
TEST(StripElement, AHardHittingStripHasTheImpactFatigueLifeOfItsOwnImpedance) {
    const Stage& s = stageNamed(kHardHittingStrip);
    ASSERT_EQ(s.params.ringMaterial, model::RingMaterial::Steel) << "the material the ring-density slip reads alike";
    const double impedanceMPaPerMs = std::sqrt(7850.0 * s.params.reedYoungGPa * 1e9) / 1e6;
    for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
        SCOPED_TRACE(analysis::quantityKey({QuantityId::ImpactFatigueLife, end}));
        const analysis::ValveImpactResult& impact = s.result.impactAnalysis;
        const double v = end == QuantityPlace::Suction ? impact.impactVelSucMs : impact.impactVelDisMs;
        const std::optional<double> life = shown(s, QuantityId::ImpactFatigueLife, end).value;
        ASSERT_TRUE(life);
        const double stressMPa = 0.25 * v * impedanceMPaPerMs;
        const double byHand = stressMPa > 240.0 ? 1e7 * std::pow(240.0 / stressMPa, 10.0) / (s.params.rpm * 60.0) : 25000.0;
        EXPECT_NEAR(*life, byHand, 1e-9 * byHand);  // the same arithmetic: round-off only
        if (end == QuantityPlace::Discharge) {
            EXPECT_LT(*life, 25000.0) << "the stage is hard-hitting at its discharge end";
        }
    }
}

// A strip whose modulus is not entered takes 200 GPa: its stress-wave impact stress is v·√(7850 · 2e11)/1e6,
// 39.623 MPa per m/s of the impact velocity: 13.743 m/s at the feather's discharge gives 544.5 MPa.
TEST(StripElement, AStripWithoutAnEnteredModulusTakes200GPa) {
    const Stage& s = stageNamed(kStripWithoutModulus);
    ASSERT_EQ(s.params.reedYoungGPa, 0.0);
    for (const auto& [v, stress] : {std::pair{s.result.impactAnalysis.impactVelSucMs, s.result.materialValues.impactStressSucMPa},
                                    std::pair{s.result.impactAnalysis.impactVelDisMs, s.result.materialValues.impactStressDisMPa}}) {
        ASSERT_GT(v, 1.0);
        EXPECT_NEAR(stress, v * 39.6232, 1e-5 * stress);  // √(7850 · 2e11) / 1e6 = 39.62323
    }
}

TEST(StripElement, AMaterialWithoutAPracticalPvLimitSaysSoInWords) {
    model::CompressorParams steelRing = test::ringStage();
    steelRing.ringMaterial = model::RingMaterial::Steel;
    const Stage s = analysed("steel ring", steelRing, test::naturalGasMixture());
    const struct {
        l10n::AppLanguage language;
        const char* words;
    } languages[] = {{l10n::AppLanguage::En, "no practical PV limit"},
                     {l10n::AppLanguage::De, "keine praktische PV-Grenze"},
                     {l10n::AppLanguage::Ru, "практически без предела PV"}};
    for (const auto& [language, words] : languages) {
        test::LanguageScope scope(language);
        std::vector<QString> labels;
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            if (row.label.startsWith(QStringLiteral("PV")) || row.label.startsWith(ui::localizedText(l10n::L10n::pvProductVsLimit)))
                labels.push_back(row.label + u' ' + row.stage);
        for (const results::CardRow& row : results::ringSlidingWearCard(s.result, s.params, std::nullopt).rows())
            if (row.label.startsWith(QStringLiteral("PV limit"))) labels.push_back(row.label + u' ' + row.value);
        ASSERT_EQ(labels.size(), 4u) << "PV suc, PV dis, PV product and the card's PV limit";
        for (const QString& label : labels) {
            EXPECT_FALSE(label.contains(QStringLiteral("999"))) << label.toStdString();
            EXPECT_TRUE(label.contains(QString::fromUtf8(words))) << label.toStdString();
        }
    }
    // The sliding ring's PV product has no limit to be held to, and passes.
    const analysis::ShownQuantity pv = shown(s, QuantityId::PvProduct);
    EXPECT_FALSE(pv.limit.has_value());

    // A PEEK ring keeps its limit, 0.06 MPa·m/s, as a number.
    const Stage& peek = stageNamed("ring");
    ASSERT_EQ(peek.params.ringMaterial, model::RingMaterial::Peek);
    test::LanguageScope english(l10n::AppLanguage::En);
    const auto rows = results::performanceRows(peek.result, peek.params);
    EXPECT_TRUE(std::ranges::any_of(rows, [](const results::VDARow& r) {
        return r.label.startsWith(QStringLiteral("PV  suc")) && r.label.contains(QStringLiteral("limit 0.060 MPa·m/s"));
    }));
}

// The loss model passes the gas of rings, segments, channels, reeds and feathers through the curtain
// π·h·ΣD_mean, of a plate through π/4·D²·Cv and of a poppet through its seat contact.
TEST(LossModelLabels, EachValveTypeLosesThroughTheAreaItsLabelsName) {
    using Area = physics::LossFlowArea;
    const struct {
        model::ValveType type;
        Area area;
    } cases[] = {{model::ValveType::FlatRing, Area::MeanDiameterCurtain}, {model::ValveType::RingSegment, Area::MeanDiameterCurtain},
                 {model::ValveType::Channel, Area::MeanDiameterCurtain},  {model::ValveType::Reed, Area::MeanDiameterCurtain},
                 {model::ValveType::Feather, Area::MeanDiameterCurtain},  {model::ValveType::Plate, Area::PlateCv},
                 {model::ValveType::Poppet, Area::PoppetSeat},            {model::ValveType::MushroomDisc, Area::PoppetSeat}};
    for (const auto& c : cases) EXPECT_EQ(physics::lossFlowArea(c.type), c.area) << model::localizedName(c.type);

    // The demo's first stage as reed, feather and channel: one curtain, one loss model's loss (their
    // flows choke, the reed's at both ends and the others' at the crank end with its fewer valves, so
    // the figure reads not computed; the flow still works it), three catalogue Cvs.
    const Stage& feather = stageNamed("demo stage 1 as Feather");
    const Stage& channel = stageNamed("demo stage 1 as Channel / Strip");
    const Stage& reed = stageNamed("demo stage 1 as Reed");
    const double loss = feather.result.flowResult.totalValveLoss();
    ASSERT_GT(loss, 0.0);
    EXPECT_NEAR(channel.result.flowResult.totalValveLoss(), loss, 1e-9 * loss);
    EXPECT_NEAR(reed.result.flowResult.totalValveLoss(), loss, 1e-9 * loss);
    const struct {
        const Stage* stage;
        double cv;
    } cvs[] = {{&reed, 0.0620}, {&feather, 0.0893}, {&channel, 0.2520}};
    for (const auto& [stage, cv] : cvs) EXPECT_NEAR(*shown(*stage, QuantityId::CvAtLift).value, cv, 5e-5) << stage->name;
}

TEST(LossModelLabels, EverySurfaceShowingTheLossNamesItsAreaAndTheCvItsSource) {
    test::LanguageScope english(l10n::AppLanguage::En);
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const physics::LossFlowArea area = physics::lossFlowArea(s.params.valveType);
        const QString formula = QString::fromUtf8(physics::lossFlowAreaFormula(area));
        const QString cvNote = area == physics::LossFlowArea::PlateCv
                                   ? QStringLiteral("loss model area A = π/4·D²·Cv")
                                   : QStringLiteral("catalogue curve; the loss model does not use it");
        std::vector<QString> lossLabels;
        std::vector<QString> cvLabels;
        const auto sort = [&](std::optional<QuantityId> id, const QString& label) {
            if (id == QuantityId::ValveLossTotal || id == QuantityId::ValveLossPower || id == QuantityId::CylinderEndValveLoss ||
                id == QuantityId::ValveLossShare)
                lossLabels.push_back(label);
            if (id == QuantityId::CvAtLift) cvLabels.push_back(label);
        };
        for (const results::VDARow& row : results::performanceRows(s.result, s.params)) sort(row.quantity, row.label);
        const report::PerformancePageModel page = report::performancePage(s.params, s.result);
        for (const auto& row : page.table) sort(row.quantity, row.label);
        for (const auto& line : page.configuration)
            if (!line.quantities.empty()) sort(line.quantities.front().id, line.label);
        for (const results::AssessmentRow& row : results::assessmentRows(s.result, s.params, s.mixture))
            if (!row.quantities.empty()) sort(row.quantities.front().id, row.label);
        EXPECT_EQ(cvLabels.size(), 2u) << "the performance table's and the report page's";
        EXPECT_GE(lossLabels.size(), 5u);
        for (const QString& label : lossLabels) EXPECT_TRUE(label.contains(formula)) << label.toStdString();
        for (const QString& label : cvLabels) EXPECT_TRUE(label.contains(cvNote)) << label.toStdString();

        model::HLMProject project;
        project.params = s.params;
        project.gasMixture = s.mixture;
        const std::optional<analysis::AnalysisResult> result = s.result;
        const std::string prompt = assistant::latestAnalysisSummary({.project = project, .result = result});
        EXPECT_NE(prompt.find("(loss model area " + formula.toStdString() + ")"), std::string::npos);
    }
}

}  // namespace
}  // namespace hlm::app
