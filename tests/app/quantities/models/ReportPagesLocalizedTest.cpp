// The multi-stage report's own texts in German and Russian: the parameter page's
// per-stage listing, the multi-stage page, every stage's detail page, the criteria
// table, the page footer and date, and the Report tab hold none of the English
// labels that have a German and Russian form. Each text is first found in the
// English output, so that the demo still reaches it.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <variant>
#include <vector>

#include "app/report/CriteriaTableModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/store/StageParams.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

void addSection(QStringList& out, const report::ReportSection& section) {
    out << section.title;
    for (const report::ReportRowText& row : section.rows) out << row.label << row.value;
}

//! Every text of the report's multi-stage pages of the demo's chain, in the interface language.
QStringList reportTexts(const model::HLMProject& demo, const analysis::MultiStageResult& chain) {
    QStringList out;
    const report::ParametersPage parameters =
        report::parametersPage(demo.params, demo.gasMixture, allStageParams(demo));
    out << parameters.perStageHeading;
    for (const report::ReportSection& section : parameters.firstGroup) addSection(out, section);
    for (const report::GridRow& row : parameters.perStageRows) out << row.label;

    const report::MultiStageSummaryPage summary = report::multiStageSummaryPage(demo.params, chain);
    for (const report::ReportSection& block : summary.blocks) addSection(out, block);
    out << summary.stageTableHeader << summary.frenkelAdvisory;
    for (const report::StageTableRow& row : summary.stageRows) out << row.grade;
    for (const report::InterstageCell& cell : summary.interstage) out << cell.title;
    for (const report::HealthChip& chip : summary.chips) out << chip.label;

    for (const analysis::StageResult& s : chain.stages) {
        const report::StageDetailPage page = report::stageDetailPage(s, static_cast<std::int64_t>(chain.stages.size()));
        out << page.title << page.performanceHeader << page.summaryLine;
        for (const report::ReportSection& column : page.dataColumns) addSection(out, column);
        for (const report::GridRow& row : page.performanceRows) out << row.label;
        for (const std::vector<report::ReportRowText>& block : page.dynamics)
            for (const report::ReportRowText& row : block) out << row.label;
        for (const report::SubScoreBar& bar : page.subScoreBars) out << bar.label;
        for (const auto* block : {&page.frenkelM, &page.liftDurability, &page.frenkelPhi})
            if (*block) {
                out << (*block)->heading;
                for (const report::FrenkelLine& line : (*block)->lines) out << line.end << line.text;
            }
        for (const charts::SeriesRequest& series : page.liftChart.series) out << series.name;
        const analysis::AnalysisResult stageRun = analysis::chainStageResult(s);
        for (const report::CriterionRow& row : report::api618CriteriaRows(stageRun, s.params, demo.gasMixture, false))
            out << row.label << row.value;
        for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(s.flowResult, s.params))
            out << row.label << row.value;
    }

    out << report::reportPageLabel(QStringLiteral("1"), QStringLiteral("17"))
        << report::reportFooterText(QStringLiteral("R. Tester"), QStringLiteral("K-101"))
        << report::reportEngineerLine(QStringLiteral("R. Tester"), {}) << report::reportDate(QDate(2026, 12, 14));
    const report::ReportTabModel tab = report::reportTab(demo.params, {});
    out << tab.methodLine << tab.cards[7].label;
    return out;
}

TEST(ReportPagesLocalized, GermanAndRussianMultiStageReportsHoldNoneOfTheEnglishLabels) {
    const model::HLMProject demo = loadDemo();
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);

    // Each English text with the place that shows it.
    const char* const english[] = {
        "MACHINE",                   // parameter page, machine column
        "PER-STAGE PARAMETERS",      // parameter page
        "Bore (mm)",                 // per-stage rows
        "Cylinders",
        "Valve type",
        "Subtype",
        "Lift suc/dis",
        "Rings per valve",
        "Stiffness",
        "Thickness",
        "Material",
        "Stages",                    // machine column, multi-stage project block
        "Health/120",                // multi-stage stage table
        "Grade",
        "After stage",               // interstage cells
        "Stg ",                      // health chips
        "Frenkel lift-durability",   // the advisory
        " of 5 — Detail",            // stage page title
        "Discharge T",               // stage page data
        "Z-factor dis",
        "Density dis",
        "Valve loss (kW)",           // stage page valve table
        "Unit",
        "Σ loss",                    // stage page summary line
        "Power ",
        "Composite idx",             // stage page dynamics
        "Gas velocity",              // sub-score bars
        "Impact vel.",
        "Pass ✓",                    // Frenkel lines
        "Suction",                   // Frenkel lines and the lift chart's legend
        "Discharge",
        "/ adiabatic",               // criteria table
        "(allowed ",
        "(limit ",
        "ODE max ring velocity in flight",
        "bounces/rev",
        "(threshold ",
        "Rod reversal",
        "Ring bending",
        "t_min ring thickness",
        "Page 1 of 17",              // footer
        "Validate with calibrated",
        "Engineer: ",
        "Dec 14, 2026",              // the date
        "Coupled ODE",               // Report tab method line
        "f/f_n ratio",               // Report tab card
    };
    QStringList shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = reportTexts(demo, *chain);
    }
    const auto holding = [](const QStringList& texts, const QString& part) {
        QStringList found;
        for (const QString& t : texts)
            if (t.contains(part)) found << t;
        return found;
    };
    for (const char* text : english) {
        const QString part = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_FALSE(holding(shownIn[0], part).isEmpty()) << "the English report does not show it";
        for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            const QStringList found = holding(shownIn[static_cast<int>(language)], part);
            EXPECT_TRUE(found.isEmpty()) << rawValue(language) << ": " << found.join(QStringLiteral(" | ")).toStdString();
        }
    }
    // The languages' own forms reach the pages: the date and the page label.
    EXPECT_TRUE(shownIn[1].contains(QStringLiteral("14. Dezember 2026")));
    EXPECT_TRUE(shownIn[2].contains(QStringLiteral("14 декабря 2026")));
    EXPECT_TRUE(shownIn[1].contains(QStringLiteral("Seite 1 von 17")));
}

}  // namespace
}  // namespace hlm::app
