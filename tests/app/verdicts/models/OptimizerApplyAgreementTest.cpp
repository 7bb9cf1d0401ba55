// The optimum the Optimizer screen shows for each valve end, its verdict and
// Apply's help, and the report's optimal design point, against the design
// Apply writes into the stage.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/optimizer/OptimizerResultsModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/store/CandidateApplication.h"
#include "app/ui/NumberFormat.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

namespace hlm::app {
namespace {

using model::OptimizationCandidate;
using model::ValveEnd;
using model::ValveSubtype;
using model::ValveType;

OptimizationCandidate design(ValveEnd end, ValveType type, ValveSubtype subtype, double score, bool feasible) {
    OptimizationCandidate c;
    c.valveEnd = end;
    c.valveType = type;
    c.valveSubtype = subtype;
    c.score = score;
    c.isFeasible = feasible;
    c.liftInch = 0.05 + score / 100.0;
    return c;
}

constexpr auto kSuc = ValveEnd::Suction;
constexpr auto kDis = ValveEnd::Discharge;
constexpr auto kPlate = ValveType::Plate;
constexpr auto kPoppet = ValveType::Poppet;
constexpr auto kFlatPlate = ValveSubtype::FlatPlate;
constexpr auto kConical = ValveSubtype::Conical;

TEST(OptimizerApplyAnswer, TheOptimaShownAreTheDesignApplyWrites) {
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        std::vector<OptimizationCandidate> shown;
        optview::VerdictKind verdict;
    } const cases[] = {
        // The poppet discharge scores best, but the stage takes the plate suction's design:
        // the page once showed the poppet as the discharge optimum and Apply wrote the plate's.
        {"both ends feasible, the best discharge of another type",
         {design(kSuc, kPlate, kFlatPlate, 1.0, true), design(kDis, kPoppet, kConical, 0.5, true),
          design(kDis, kPlate, kFlatPlate, 2.0, true)},
         optview::VerdictKind::AllFeasible},
        {"discharge of the suction's design infeasible only",
         {design(kSuc, kPlate, kFlatPlate, 1.0, true), design(kDis, kPoppet, kConical, 0.5, true),
          design(kDis, kPlate, kFlatPlate, 2.0, false)},
         optview::VerdictKind::OneFeasible},
        {"suction infeasible, the discharge's design is applied",
         {design(kSuc, kPlate, kFlatPlate, 1.0, false), design(kDis, kPoppet, kConical, 3.0, true)},
         optview::VerdictKind::OneFeasible},
        {"nothing feasible", {design(kSuc, kPlate, kFlatPlate, 1.0, false), design(kDis, kPoppet, kConical, 3.0, false)},
         optview::VerdictKind::NoneFeasible},
    };
    const model::CompressorParams stage = test::plateStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const optview::OptimizerResults page = optview::optimizerResults(c.shown, stage, 0);
        EXPECT_EQ(page.verdict.kind, c.verdict);
        if (!page.verdict.applyEnabled) continue;

        const std::optional<CandidatePick> pick = pickCandidates(c.shown);
        ASSERT_TRUE(pick.has_value());
        const model::CompressorParams applied = applyCandidatePick(stage, stage, *pick);
        // A feasible optimum on the page is the design Apply writes for its end; an end
        // shown infeasible keeps its lift, as the help says.
        for (const auto& [best, end] : {std::pair{page.bestSuc, kSuc}, std::pair{page.bestDis, kDis}}) {
            SCOPED_TRACE(static_cast<int>(end));
            ASSERT_TRUE(best.has_value());
            const double appliedLift = end == kSuc ? applied.liftInch : applied.liftDisInch;
            const double storedLift = end == kSuc ? stage.liftInch : stage.liftDisInch;
            EXPECT_EQ(appliedLift, best->isFeasible ? best->liftInch : storedLift);
            if (best->isFeasible) {
                EXPECT_EQ(applied.valveType, best->valveType);
                EXPECT_EQ(applied.valveSubtype, best->valveSubtype);
            }
        }
        EXPECT_EQ(page.verdict.applyHelp.contains(QStringLiteral("infeasible end's lift is kept")),
                  c.verdict == optview::VerdictKind::OneFeasible);
        // Two new lifts make one stage, whose evaluation both optima show: the help says so.
        EXPECT_EQ(page.verdict.applyHelp.contains(QStringLiteral("stage with both lifts applied")),
                  c.verdict == optview::VerdictKind::AllFeasible);

        // The report's optimal design point is the screen's feasible optimum whose design the
        // stage takes; it once was the best score of either end, here the poppet discharge.
        const OptimizationCandidate& stageOptimum = page.bestSuc->isFeasible ? *page.bestSuc : *page.bestDis;
        const report::OptimizerPage reportPage = report::optimizerPage(stage, c.shown, {});
        EXPECT_EQ(c.shown[report::optimumIndex(c.shown)].id, stageOptimum.id);
        EXPECT_TRUE(reportPage.designPoint.title.endsWith(
            stageOptimum.valveEnd == kSuc ? QStringLiteral("SUCTION VALVE") : QStringLiteral("DISCHARGE VALVE")));
        EXPECT_EQ(reportPage.designPoint.rows[0].value, ui::sprintf("%.2f mm", stageOptimum.liftInch * 25.4));
    }
}

TEST(OptimizerApplyAnswer, AStripCandidateIsAppliedAsTheStripItWasEvaluatedWith) {
    // A strip's design axes are its thickness and length; the candidate reports the stiffness and
    // mass its solver integrates, and Apply works the strip back out of them. A feather once came
    // back as a reed's strip (cantilever stiffness, 33/140 of the mass), so the analysis after
    // Apply ran another strip than the candidate showed.
    for (const model::CompressorParams& stage : {test::reedStage(), test::featherStage()}) {
        SCOPED_TRACE(static_cast<int>(stage.valveType));
        optimizer::OptimizerRequest request;
        request.project.params = stage;
        request.project.gasMixture = test::naturalGasMixture();
        const optimizer::SweepRequest sweep =
            optimizer::sweepRequestFor(request, {stage.valveType, stage.valveSubtype}, true);
        const optimizer::SharedEvaluationInputs in =
            optimizer::sweepSharedInputs(sweep, optimizer::sweepAxes(sweep));
        const optimizer::DesignPoint point{.liftM = stage.liftM(),
                                           .spring = 0.8 * stage.reedThicknessM,
                                           .mass = 1.1 * stage.reedLengthM,
                                           .preloadN = stage.springPreload};
        const OptimizationCandidate c = optimizer::evaluateDesignPoint(point, in);
        const model::CompressorParams applied =
            applyCandidatePick(stage, stage, CandidatePick{.suction = c, .discharge = {}, .primary = c});
        // Relative 1e-9: the inversion is exact but for rounding.
        EXPECT_NEAR(applied.reedThicknessM, point.spring, 1e-9 * point.spring);
        EXPECT_NEAR(applied.reedLengthM, point.mass, 1e-9 * point.mass);
    }
}

}  // namespace
}  // namespace hlm::app
