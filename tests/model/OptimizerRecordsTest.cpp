/*
 * Checks the small records and choices around the optimizer: how sub-scores add up to a total and
 * a grade, which texts are stored and which are translated, and how records get their identity.
 * The cases sit in tables that are run row by row, with the row's name in the failure trace.
 * Translated titles are read inside a LanguageScope, so the next row starts in English again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "LanguageScope.h"
#include "core/model/GasFraction.h"
#include "core/model/HealthScore.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/OptimizerChoices.h"
#include "core/model/ValveEnd.h"

using namespace hlm::model;
using hlm::l10n::AppLanguage;
using hlm::test::LanguageScope;

namespace {
HealthScore allSubScores(double points) {
    // Six equal sub-scores make the total six times the argument, so 17 gives 102 and 14 gives 84,
    // right on a grade boundary. The life estimate keeps its default.
    return {.velScore = points,
            .lossScore = points,
            .bounceScore = points,
            .flutterScore = points,
            .impactScore = points,
            .sealingScore = points};
}
}  // namespace

// The lower bound of each grade belongs to that grade: 102 is still "Excellent", while 101.99 is
// "Good".
TEST(HealthScoreGrade, BoundariesAt102_84_60) {
    struct Case {
        const char* name;
        HealthScore score;
        double total;
        const char* grade;
    } const cases[] = {
        {"all 20", allSubScores(20), 120, "Excellent"},
        {"17 each", allSubScores(17), 102, "Excellent"},
        {"just below 102", {.velScore = 101.99}, 101.99, "Good"},
        {"14 each", allSubScores(14), 84, "Good"},
        {"just below 84", {.velScore = 83.99}, 83.99, "Moderate"},
        {"10 each", allSubScores(10), 60, "Moderate"},
        {"59.9", {.velScore = 50, .sealingScore = 9.9}, 59.9, "At Risk"},
        {"zero", {}, 0, "At Risk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sums such as 50 + 9.9 may carry a rounding error, so the total is compared within a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(c.score.total(), c.total);
        EXPECT_EQ(c.score.grade(), c.grade);
    }
    // One NaN sub-score makes the whole total NaN, and each ordered comparison with NaN is false.
    // Tests of the form "total >= limit", taken from the top, then fall through to the lowest
    // grade; a chain of "total < limit" tests would end in "Excellent" instead.
    const HealthScore notANumber{.impactScore = std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(notANumber.grade(), "At Risk");
    // The life estimate is not part of the total.
    EXPECT_EQ(HealthScore{.estimatedLifeHours = 1e5}.total(), 0.0);
}

TEST(ValveEndText, ExactShortForms) {
    EXPECT_EQ(rawValue(ValveEnd::Suction), "Suc");
    EXPECT_EQ(rawValue(ValveEnd::Discharge), "Dis");
    EXPECT_EQ(valveEndFromRawValue("Dis"), ValveEnd::Discharge);
    EXPECT_FALSE(valveEndFromRawValue("suc"));
    EXPECT_FALSE(valveEndFromRawValue("Suction"));
}

TEST(OptimizerObjectiveTitle, LocalizedTitleChangesStoredTitleDoesNot) {
    struct Case {
        OptimizerObjective objective;
        const char* en;
        const char* de;
        const char* ru;
    } const cases[] = {
        {OptimizerObjective::Composite, "Composite (loss + dynamics)", "Kombiniert (Verlust + Dynamik)",
         "Комбинированный (потери + динамика)"},
        {OptimizerObjective::LossOnly, "Minimize valve loss", "Ventilverlust minimieren", "Минимизация потерь клапана"},
        {OptimizerObjective::Bounce, "Minimize bounce risk", "Prellrisiko minimieren", "Минимизация риска отскока"},
        {OptimizerObjective::FullSpectrum, "Full Spectrum", "Vollspektrum", "Полный спектр"},
        {OptimizerObjective::Desirability, "Desirability (per-family margins)", "Desirability (per-family margins)",
         "Desirability (per-family margins)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        EXPECT_EQ(localizedTitle(c.objective), c.en);
        {
            LanguageScope german(AppLanguage::De);
            EXPECT_EQ(localizedTitle(c.objective), c.de);
            // Checked while German is current: the stored title has to stay English, or text
            // written under one language could not be read under another.
            EXPECT_EQ(title(c.objective), c.en);
            EXPECT_EQ(rawValue(c.objective), c.en);
        }
        {
            LanguageScope russian(AppLanguage::Ru);
            EXPECT_EQ(localizedTitle(c.objective), c.ru);
        }
    }
    EXPECT_FALSE(optimizerObjectiveFromRawValue("Full spectrum"));
    EXPECT_EQ(optimizerObjectiveFromRawValue("Full Spectrum"), OptimizerObjective::FullSpectrum);
    EXPECT_EQ(title(OptimizerSearchStrategy::Grid), "Full grid (exhaustive)");
    EXPECT_EQ(title(OptimizerSearchStrategy::Sobol), "Sobol sampling (fast)");
}

TEST(ModelRecordIdentity, NewEntriesAndCandidatesGetTheirOwnIds) {
    // Both entries carry the same data, so the id is the one thing that can make them differ.
    // Copying, by contrast, keeps the id, and the copy compares equal to its source.
    const GasFraction a{.componentID = "methane", .molPercent = 90.0};
    const GasFraction b{.componentID = "methane", .molPercent = 90.0};
    EXPECT_FALSE(a.id.isNil());
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);  // equality includes the id
    EXPECT_EQ(a, GasFraction(a));
    EXPECT_DOUBLE_EQ(a.moleFraction(), 0.9);

    const OptimizationCandidate c1;
    const OptimizationCandidate c2;
    EXPECT_NE(c1.id, c2.id);
    EXPECT_EQ(c1.valveEnd, ValveEnd::Suction);
    EXPECT_EQ(c1.recommendedMaterial, RingMaterial::Peek);
}
