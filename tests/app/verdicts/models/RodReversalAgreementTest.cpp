// The rod-load reversal asked on every screen and report page that shows it:
// one result, one API 618 verdict.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/criteria/RodLoadReversalAnalysis.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

using results::RowVerdict;

//! A rod-load curve of 361 one-degree points: `tensionN` on the first
//! `tensionPoints`, `compressionN` (negative) on the rest, summarised and judged
//! as the engine does it.
analysis::AnalysisResult withCurve(double tensionN, std::size_t tensionPoints, double compressionN) {
    analysis::AnalysisResult r;
    analysis::RodLoadResult& c = r.rodLoad;
    // The loop runs through 360 inclusive, so the curve has 361 points. Passing 361 as
    // `tensionPoints` therefore puts the whole turn in tension and leaves no reversal.
    for (std::size_t i = 0; i <= 360; ++i) {
        const double f = i < tensionPoints ? tensionN : compressionN;
        c.points.push_back({.thetaDeg = static_cast<double>(i), .fGas = f, .fTotal = f});
        // Only the first sign change is kept: with 100 tension points, points 0 to 99 are in
        // tension and the reversal angle becomes 100. The `i > 0` test comes first because point 0
        // has no predecessor. A load of exactly zero counts as not in tension.
        if (i > 0 && (c.points[i - 1].fTotal > 0.0) != (f > 0.0) && !c.hasReversal) {
            c.hasReversal = true;
            c.reversalAngle = static_cast<double>(i);
        }
    }
    // The peaks are taken from the arguments, not searched for in the points, so a case must put
    // at least one point on each side it gives a load for.
    c.maxTension = tensionN;
    c.maxCompression = std::min(compressionN, 0.0);
    // Compression is stored as zero or negative, so subtracting it adds the two magnitudes: 40 −
    // (−60) = 100 N. The sum must not be zero, as the next line divides by it.
    c.combinedLoad = c.maxTension - c.maxCompression;
    // This is the share of the range that lies in compression, 60 % for the balanced case. It is
    // not the reversed peak, which is the smaller of the two sides and is 40 % there.
    c.reversalMarginPercent = -c.maxCompression / c.combinedLoad * 100.0;
    // The verdict is asked for after the curve's figures are filled in, since it is worked from
    // this same struct.
    c.api618Pass = analysis::api618ReversalPasses(c);
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    // A second holder of the verdict, worked from the same curve. The test requires it to agree
    // with `api618Pass`.
    r.rodReversal = analysis::RodLoadReversalAnalysis::analyze(c, p);
    return r;
}

// Matches the whole label. A missing row records a failure and hands back the first row, so the
// test can run on and report its other checks; `rows` must therefore not be empty.
results::AssessmentRow assessmentRowLabelled(const std::vector<results::AssessmentRow>& rows, const QString& label) {
    for (const auto& row : rows)
        if (row.label == label) return row;
    ADD_FAILURE() << "no row " << label.toStdString();
    return rows.front();
}

using test::rowStarting;

TEST(RodReversalAnswer, EveryScreenAndPageGivesTheOneVerdict) {
    // Held for the whole test, because the checks below compare against English texts such as
    // "Yes", "Pass" and "Review".
    test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        const char* name;
        double tensionN;
        std::size_t tensionPoints;
        double compressionN;
        bool pass;
    } const cases[] = {
        // 60 % of the range in compression: the old compression-share rule failed this well-balanced load.
        {"balanced load, reversed peak 40 %", 40.0, 100, -60.0, true},
        {"reversed peak 3 % of the combined load", 97.0, 300, -3.0, true},
        {"reversed peak 2 %", 98.0, 300, -2.0, false},
        {"never reverses", 98.0, 361, 0.0, false},
    };
    // In each case the two peaks add up to 100 or 98 N, so the reversed peak reads directly as a
    // percentage. The passing 3 % and the failing 2 % enclose the limit from both sides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const analysis::AnalysisResult r = withCurve(c.tensionN, c.tensionPoints, c.compressionN);
        // Stops the test if the engine's own verdict is not the expected one, since each later
        // check compares a screen with `c.pass`.
        ASSERT_EQ(r.rodLoad.api618Pass, c.pass);
        EXPECT_EQ(r.rodReversal.api618ReversalPass, c.pass);
        const model::CompressorParams p;

        // The card is picked by position, fourth in the third group, so a change in the grid's
        // order must be followed here.
        const results::MetricCardData card = results::metricGrid(r, p, 0.0)[2].cards[3];
        EXPECT_EQ(card.highlight(), !c.pass);
        // Comparing two booleans checks both directions: "Yes" must appear on a pass and must not
        // appear on a failure.
        EXPECT_EQ(card.value == "Yes", c.pass);

        const results::AssessmentRow assessment =
            assessmentRowLabelled(results::assessmentRows(r, p, {}), ui::localizedText(l10n::L10n::rodReversal));
        EXPECT_EQ(assessment.verdict, c.pass ? RowVerdict::Pass : RowVerdict::Fail);
        EXPECT_EQ(assessment.value.contains(QStringLiteral("✓")), c.pass);

        const results::RodLoadModel tab = results::rodLoadTab(r, {});
        for (const results::MetricCardData& k : tab.stage.cards) {
            SCOPED_TRACE(k.label.toStdString());
            // This can only fail in a failing case: no card of the tab may then show a tick,
            // whatever its label.
            EXPECT_FALSE(k.value.contains(QStringLiteral("✓")) && !c.pass);
            if (k.label == "API 618 §3.9") {
                EXPECT_EQ(k.value, c.pass ? "Pass" : "Review");
            }
            // The compression share is information, not a verdict. It stands at 60 % in the
            // balanced case, which passes, so its card must stay plain. A highlight on any other
            // card is allowed only when the case fails.
            if (k.label == "Compression share") {
                EXPECT_FALSE(k.highlight());
            } else if (k.highlight()) {
                EXPECT_FALSE(c.pass);
            }
        }
        // The severity block may be absent; it is held to the verdict only where the tab has one.
        if (tab.severity) {
            EXPECT_EQ(tab.severity->verdict.startsWith(QStringLiteral("✓")), c.pass);
        }

        EXPECT_EQ(report::reportTab(p, r).cards[6].highlight(), !c.pass);
        EXPECT_EQ(report::summaryChecklist(p, {}, r)[8].passes, c.pass);
        EXPECT_EQ(rowStarting(report::summaryPerformanceRows(p, r), QStringLiteral("API 618")).value,
                  c.pass ? "Pass" : "Review");
        const report::CriterionRow criterion =
            rowStarting(report::api618CriteriaRows(r, p, {}, false), QStringLiteral("Rod load reversal"));
        EXPECT_EQ(criterion.pass, c.pass);
        // The criteria table must repeat the assessment row's text exactly, not just its verdict.
        EXPECT_EQ(criterion.value, assessment.value);
        const std::vector<report::ReportRowText> strip = report::dynamicsPage(p, r).rodLoadStrip;
        EXPECT_EQ(rowStarting(strip, QStringLiteral("API 618")).value, c.pass ? "Pass" : "Review");
        // A weak reversal read "Reversal present ✓" on the report beside "Review".
        EXPECT_EQ(rowStarting(strip, ui::localizedText(l10n::L10n::loadReversal)).value, assessment.value);

        // One label, one content: the check's name never labels the crank angle of the reversal.
        const QString checkName = ui::localizedText(l10n::L10n::rodReversal);
        // Looks for the check's name and a degree sign on the same card, which would mean the
        // angle is shown under the verdict's label.
        for (const results::MetricCardData& k : tab.stage.cards)
            EXPECT_FALSE(k.label == checkName && k.value.endsWith(QStringLiteral("°")));
        for (const report::ReportRowText& row : strip)
            EXPECT_FALSE(row.label == checkName && row.value.endsWith(QStringLiteral("°")));
    }
}

}  // namespace
}  // namespace hlm::app
