// The stage's entered design beside the optimizer's best: where the run swept none of its valve type
// (a ring valve below the pressure rise its sweep needs) and it beats an end's best on both loss and
// health, the page shows it under that best with why it was not swept.
#include <gtest/gtest.h>

#include <optional>

#include "app/optimizer/EnteredDesignModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "app/ui/Text.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/util/Units.h"
#include "support/DemoProject.h"
#include "support/EnglishLeftOver.h"
#include "support/LanguageScope.h"
#include "support/Fixtures.h"

namespace hlm::app::optview {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;

TEST(EnteredDesignBeside, DemoStageTwoShowsItsRingBesideThePlateOfferedAsBest) {
    // The shipped demo's stage 2 rises 4.34 bar, below the 5 bar a ring's sweep needs: its entered ring
    // (2.65 kW, health 104.4 at its 2.20 mm suction lift) is swept no design of, and the best the run
    // offers at the suction end is a plate at 1.00 mm (3.29 kW, health 99.9). At the discharge end the
    // ring's 1.93 kW and health 104 beat the best plate's 1.95 kW and health 91: it shows there too.
    const model::HLMProject demo = test::shippedDemoProject();
    model::HLMProject selected = demo;
    selected.params = paramsForStage(demo, 1);
    const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
        OptimizerRequests::build({}, selected, false, std::nullopt));
    ASSERT_TRUE(run.error.empty()) << run.error;
    {
        test::LanguageScope english(l10n::AppLanguage::En);
        const OptimizerResults page = optimizerResults(run.candidates, selected.params, 1, run.unsweptEntered);
        ASSERT_TRUE(page.bestSuc.has_value());
        EXPECT_TRUE(bestRow(ValveEnd::Suction, *page.bestSuc, selected.params).summary.contains("Loss 3.29 kW"));
        ASSERT_EQ(page.enteredBeside.size(), 2u);
        const EnteredBeside& shown = page.enteredBeside.front();
        EXPECT_EQ(shown.end, ValveEnd::Suction);
        EXPECT_EQ(page.enteredBeside.back().end, ValveEnd::Discharge);
        EXPECT_TRUE(page.enteredBeside.back().row.summary.contains("Loss 1.93 kW"));
        EXPECT_EQ(shown.title,
                  "Entered design (the stage holds it): less loss and a higher health score than the best above");
        EXPECT_EQ(shown.whyNotSwept, "Not swept: below the pressure rise its dynamics need, the optimizer sweeps no "
                                     "ring valve (ΔP = 4.34 bar < 5.00 bar).");
        EXPECT_TRUE(shown.row.summary.contains("Loss 2.65 kW")) << shown.row.summary.toStdString();
        EXPECT_TRUE(shown.row.summary.contains("Health score 104/120")) << shown.row.summary.toStdString();
        // Its feasibility as the run judged it, as any best row shows it, and what blocks it beside the
        // comparison.
        EXPECT_EQ(shown.row.showsNotFeasible, !run.unsweptEntered->suction.isFeasible);
        EXPECT_EQ(shown.blockedBy, blockingCheckText(run.unsweptEntered->suction, selected.params));
        EXPECT_EQ(shown.blockedBy.isEmpty(), run.unsweptEntered->suction.isFeasible);
    }
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        test::LanguageScope scope(language);
        const OptimizerResults page = optimizerResults(run.candidates, selected.params, 1, run.unsweptEntered);
        ASSERT_EQ(page.enteredBeside.size(), 2u);
        const EnteredBeside& shown = page.enteredBeside.front();
        EXPECT_EQ(test::englishLeftOver({shown.title, shown.whyNotSwept, shown.blockedBy}, language), QStringList());
    }
    test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_TRUE(optimizerResults(run.candidates, selected.params, 1, run.unsweptEntered)
                    .enteredBeside.front()
                    .title.startsWith("Eingegebene Auslegung"));
}

TEST(EnteredDesignBeside, ShownUnderEachEndsBestItBeatsOnBothLossAndHealth) {
    const model::CompressorParams stage = test::ringStage();
    const auto design = [](ValveEnd end, double lossKw, double health) {
        OptimizationCandidate c;
        c.valveEnd = end;
        c.valveLoss = lossKw;
        c.healthScore = health;
        c.score = 0.4;
        return c;
    };
    const OptimizationCandidate bestSuc = design(ValveEnd::Suction, 3.0, 100.0);
    const OptimizationCandidate bestDis = design(ValveEnd::Discharge, 2.0, 100.0);
    const auto entered = [&](double sucLoss, double sucHealth, double disLoss, double disHealth) {
        return optimizer::UnsweptEnteredDesign{.suction = design(ValveEnd::Suction, sucLoss, sucHealth),
                                               .discharge = design(ValveEnd::Discharge, disLoss, disHealth)};
    };
    struct Case {
        const char* name;
        std::optional<optimizer::UnsweptEnteredDesign> entered;
        std::optional<OptimizationCandidate> bestDischarge;
        std::vector<ValveEnd> shown;
    } const cases[] = {
        {"no design evaluated apart", std::nullopt, bestDis, {}},
        {"better at both ends", entered(2.5, 104.0, 1.5, 104.0), bestDis, {ValveEnd::Suction, ValveEnd::Discharge}},
        {"better at the suction end only", entered(2.5, 104.0, 2.5, 104.0), bestDis, {ValveEnd::Suction}},
        {"less loss but less health", entered(2.5, 95.0, 1.5, 95.0), bestDis, {}},
        {"an end without a best", entered(2.5, 104.0, 1.5, 104.0), std::nullopt, {ValveEnd::Suction}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ValveEnd> ends;
        for (const EnteredBeside& e : enteredBesideBest(c.entered, bestSuc, c.bestDischarge, stage)) {
            ends.push_back(e.end);
            EXPECT_EQ(e.row.endLabel, endLabel(e.end));
        }
        EXPECT_EQ(ends, c.shown);
    }
}

TEST(EnteredDesignBeside, AnEnteredDesignNotFeasibleNamesWhatBlocksItBesideTheComparison) {
    // Demo stage 2's entered ring: less loss and more health than the best, but its 2.20 mm suction lift
    // fails the 1.22 mm durable lift.
    test::LanguageScope english(l10n::AppLanguage::En);
    const model::CompressorParams stage = test::ringStage();
    OptimizationCandidate best;
    best.valveEnd = ValveEnd::Suction;
    best.valveLoss = 3.0;
    best.healthScore = 100.0;
    best.score = 0.4;
    OptimizationCandidate blocked = best;
    blocked.valveLoss = 2.5;
    blocked.healthScore = 104.0;
    blocked.liftInch = 2.2 / util::kMmPerInch;
    blocked.liftDurMaxMm = 1.22;
    blocked.liftDurPass = false;
    blocked.blockingCheck = model::FeasibilityCheck::LiftDurability;
    blocked.isFeasible = false;
    OptimizationCandidate feasible = blocked;
    feasible.blockingCheck = model::FeasibilityCheck::None;
    feasible.isFeasible = true;
    for (const OptimizationCandidate& entered : {blocked, feasible}) {
        SCOPED_TRACE(entered.isFeasible ? "feasible" : "blocked");
        const std::vector<EnteredBeside> shown = enteredBesideBest(
            optimizer::UnsweptEnteredDesign{.suction = entered, .discharge = entered}, best, std::nullopt, stage);
        ASSERT_EQ(shown.size(), 1u);
        if (entered.isFeasible) {
            EXPECT_EQ(shown.front().blockedBy, QString());
            continue;
        }
        EXPECT_EQ(shown.front().blockedBy.toStdString(),
                  "NOT FEASIBLE: " + std::string(optimizer::feasibilityCheckName(entered.blockingCheck)) +
                      " (2.20 mm — limit 1.22)");
    }
}

}  // namespace
}  // namespace hlm::app::optview
