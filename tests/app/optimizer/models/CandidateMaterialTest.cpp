// The element material a candidate card and the report's optimizer page name is the
// one the design was evaluated in and Apply writes; where that is not the stage's
// own, both say that Apply replaces it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/store/CandidateApplication.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/l10n/Language.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/DemoProject.h"
#include "support/LanguageScope.h"

namespace hlm::app::optview {
namespace {

using model::RingMaterial;

//! The value of the card's "Material" chip.
QString materialChip(const BestRowModel& row) {
    const auto chip = std::find_if(row.chips.begin(), row.chips.end(), [](const OptChipModel& c) {
        return c.label == ui::localizedText(l10n::L10n::material);
    });
    return chip == row.chips.end() ? QString() : chip->value;
}

TEST(CandidateMaterial, TheCardNamesWhatApplyWritesAndWhatItReplaces) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        RingMaterial stage;
        RingMaterial candidate;
        QString text;
    } const cases[] = {
        {"the recommendation replaces the stage's PEEK-CF", RingMaterial::PeekCF, RingMaterial::Peek,
         "PEEK (Apply writes it in place of the stage's PEEK-CF)"},
        {"the stage's own material", RingMaterial::PeekCF, RingMaterial::PeekCF, "PEEK-CF"},
        {"a strip in steel", RingMaterial::Peek, RingMaterial::Steel,
         "Steel (Apply writes it in place of the stage's PEEK)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams stage;
        stage.ringMaterial = c.stage;
        model::OptimizationCandidate candidate;
        candidate.recommendedMaterial = c.candidate;
        EXPECT_EQ(appliedMaterialText(candidate, stage), c.text);
        EXPECT_EQ(materialChip(bestRow(model::ValveEnd::Suction, candidate, stage)), c.text);
        EXPECT_EQ(applyCandidatePick(stage, stage, {.suction = candidate, .discharge = {}, .primary = candidate}).ringMaterial,
                  c.candidate);
    }
}

TEST(CandidateMaterial, ADemoPoppetOnItsPeekCfStageNamesTheMaterialApplyWrites) {
    // The demo's PEEK-CF stage turned into a poppet stage and run as shipped: the best design's card
    // and the report's page name the material Apply then writes into the stage, and the stage's
    // PEEK-CF beside it wherever that is replaced.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::HLMProject demo = test::shippedDemoProject();
    int index = 0;
    while (index < 5 && paramsForStage(demo, index).ringMaterial != RingMaterial::PeekCF) ++index;
    ASSERT_LT(index, 5) << "the demo holds a PEEK-CF stage";
    model::HLMProject project = demo;
    project.params = paramsForStage(demo, index);
    project.params.valveType = model::ValveType::Poppet;
    project.params.valveSubtype = model::defaultSubtype(model::ValveType::Poppet);
    const model::CompressorParams stage = project.params;
    const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
        OptimizerRequests::build({}, std::move(project), false, std::nullopt));
    ASSERT_TRUE(run.error.empty()) << run.error;
    const std::optional<CandidatePick> pick = pickCandidates(run.candidates);
    ASSERT_TRUE(pick);
    const RingMaterial written = applyCandidatePick(stage, stage, *pick).ringMaterial;
    const QString card = materialChip(bestRow(pick->primary.valveEnd, pick->primary, stage));
    EXPECT_TRUE(card.startsWith(materialName(written))) << card.toStdString();
    EXPECT_EQ(card.contains(QStringLiteral("in place of the stage's PEEK-CF")), written != RingMaterial::PeekCF)
        << card.toStdString();
    const report::OptimizerPage page = report::optimizerPage(stage, run.candidates, QStringLiteral("Stage"));
    // Each end's design point names the material it was judged in.
    const auto& rows = page.designPoint.rows;
    const auto row = std::find_if(rows.begin(), rows.end(), [](const report::ReportRowText& r) {
        return r.label == ui::localizedText(l10n::L10n::material);
    });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->value.contains(QStringLiteral("in place of the stage's PEEK-CF")),
              !row->value.startsWith(QStringLiteral("PEEK-CF")))
        << row->value.toStdString();
}

}  // namespace
}  // namespace hlm::app::optview
