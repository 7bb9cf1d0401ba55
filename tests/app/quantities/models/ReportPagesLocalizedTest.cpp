// The report in German and Russian: the texts the pages quote as fixed (the per-stage
// listing's labels, the multi-stage page's headers and chips, the stage page's literal
// labels, bars and verdicts, the criteria table's labels, the summary's checklist, the
// dynamics page's column titles, the charts' axis titles, the footer, the page label,
// the engineer line, the date and the Report tab's method line) read as in English,
// while the labels taken from the string table change with the language.
// Each text is first found in the English output, so that the demo still reaches it.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <variant>
#include <vector>

#include "app/report/ChartsPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/store/StageParams.h"
#include "app/ui/DateText.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveCatalogue.h"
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
        out << page.liftChart.x.title << page.liftChart.y.title;
        const analysis::AnalysisResult stageRun = analysis::chainStageResult(s);
        for (const report::CriterionRow& row : report::api618CriteriaRows(stageRun, s.params, demo.gasMixture, false))
            out << row.label << row.value;
        for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(stageRun, s.params))
            out << row.label << row.value;
    }

    // The single-stage pages of the demo's first stage and of a poppet stage.
    const auto poppet = std::ranges::find_if(stageSet(), [](const Stage& s) { return model::isPoppetFamily(s.params.valveType); });
    for (const Stage* s : {&stageSet().front(), &*poppet}) {
        for (const report::SummaryCheck& check : report::summaryChecklist(s->params, s->mixture, s->result)) out << check.label;
        const report::DynamicsPageModel dynamics = report::dynamicsPage(s->params, s->result);
        for (const report::DynamicsColumn& column : dynamics.variantColumns) {
            out << column.title;
            for (const report::ReportRowText& row : column.rows) out << row.label;
        }
        for (const report::ReportRowText& row : dynamics.rodLoadStrip) out << row.label;
        const report::ChartsPageCharts charts = report::chartsPageCharts(s->params, s->result);
        for (const charts::ChartDescription* chart : {&charts.lift, &charts.rodLoad}) out << chart->x.title << chart->y.title;
        if (charts.pv) out << charts.pv->x.title << charts.pv->y.title;
    }

    out << report::reportPageLabel(QStringLiteral("1"), QStringLiteral("17"))
        << report::reportFooterText(QStringLiteral("R. Tester"), QStringLiteral("K-101"))
        << report::reportEngineerLine(QStringLiteral("R. Tester"), {});
    const report::ReportTabModel tab = report::reportTab(demo.params, {});
    out << tab.methodLine << tab.cards[7].label;
    return out;
}

TEST(ReportPagesLocalized, FixedTextsReadAsInEnglishAndKeyedLabelsFollowTheLanguage) {
    const model::HLMProject demo = loadDemo();
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->stages.size(), 5u);

    QStringList shownIn[3];
    QString dates[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = reportTexts(demo, *chain);
        dates[static_cast<int>(language)] = report::reportDate(QDate(2026, 12, 14));
    }
    const auto holds = [](const QStringList& texts, const QString& part) {
        return std::ranges::any_of(texts, [&](const QString& t) { return t.contains(part); });
    };
    const auto other = {l10n::AppLanguage::De, l10n::AppLanguage::Ru};

    // Each fixed text with the place that shows it.
    const char* const fixed[] = {
        "MACHINE",                   // parameter page, machine column
        "PER-STAGE PARAMETERS",      // parameter page
        "Bore (",                    // per-stage rows, their units in the page's language
        "Cylinders",
        "Lift suc/dis (",
        "Rings/valve",
        "Stiffness (",
        "Material",
        "Stages",                    // machine column, multi-stage project block
        "Health/120",                // multi-stage stage table
        "Grade",
        "Cap.",
        "After Stage 1",             // interstage cells
        "Stg 1",                     // health chips
        "Frenkel lift-durability",   // the advisory
        " of 5 — Detail",            // stage page title
        "Dis. T",                    // stage page data
        "Z-factor dis",
        "Density dis",
        "Valve loss (",              // stage page valve table
        "Unit",
        "Σ loss ",                   // stage page summary line
        "  ·  W_ad ",
        "Composite idx",             // stage page dynamics
        "Gas vel.",                  // sub-score bars
        "Sealing",
        "Crank angle (°, 0 = head-end BDC)",  // lift charts
        "Crank angle (°, 0 = head-end TDC)",  // rod-load chart
        "Lift (",
        "Pressure (",                // P-V chart
        "Gas velocity API 618",      // summary checklist
        "% adiabatic power",
        "Flutter risk < 30%",
        "ODE bounces ≤ 3/rev",
        "Resonance margin (bending modes) ≥ 15%",
        "Health score ≥ 70/120",
        "Rod load reversal API 618 §3.9",
        "Suction valve",             // dynamics page, poppet columns
        "Discharge valve",
        "Max impact velocity",
        "Pass ✓",                    // Frenkel lines
        "Suction",                   // Frenkel lines and the lift chart's legend
        "Discharge",
        "ODE max ring velocity",
        "bounces/rev",
        "Ring bending  suction",
        "t_min  ring thickness",
        "Page 1 of 17",              // page label
        "Validate with calibrated Cv flow-bench data per API 618.",  // footer
        "Engineer: ",                // header
        "Coupled ODE",               // Report tab method line
        "f_exc / f_n  (spring–mass f_n, no gas)",  // Report tab card
    };
    for (const char* text : fixed) {
        const QString part = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_TRUE(holds(shownIn[0], part)) << "the English report does not show it";
        for (const l10n::AppLanguage language : other)
            EXPECT_TRUE(holds(shownIn[static_cast<int>(language)], part)) << rawValue(language);
    }

    // A text written in English gives its unit in the page's language.
    for (const char* russian : {"Bore (мм)", "Stiffness (Н/мм)", "Valve loss (кВт)", "Pressure (бар а)"})
        EXPECT_TRUE(holds(shownIn[static_cast<int>(l10n::AppLanguage::Ru)], QString::fromUtf8(russian))) << russian;
    EXPECT_TRUE(holds(shownIn[static_cast<int>(l10n::AppLanguage::De)], QStringLiteral("Bore (mm)")));

    // Labels from the string table: shown in English, replaced in German and Russian.
    const char* const keyed[] = {
        "Stage 1 of 5",              // stage page title: the stage word is the table's
        "OPERATING CONDITIONS",      // parameter page heading
        "Gas velocity (API 618)",    // criteria table
        "Rod load range (max tension + max compression)",  // dynamics page, rod-load strip
        "Max tension",
        "ODE impact ≤ ",             // summary checklist: the checks it adds to the written ones
        "Pulsation API 618",
    };
    for (const char* text : keyed) {
        const QString part = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_TRUE(holds(shownIn[0], part)) << "the English report does not show it";
        for (const l10n::AppLanguage language : other)
            EXPECT_FALSE(holds(shownIn[static_cast<int>(language)], part)) << rawValue(language);
    }

    // The date follows the system's locale, not the interface language.
    EXPECT_EQ(dates[1], dates[0]);
    EXPECT_EQ(dates[2], dates[0]);
}

// The abbreviated date style of the desktop's locale, whatever its language: the month is a
// word of that language, shortened, and the weekday is left out.
TEST(ReportPagesLocalized, DatesAreAbbreviatedInTheDesktopsOwnStyle) {
    const QDate date(2026, 12, 14);
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* expected;
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, "Dec 14, 2026"},
        {QLocale::English, QLocale::UnitedKingdom, "14 Dec 2026"},
        {QLocale::German, QLocale::Germany, "14. Dez. 2026"},
        {QLocale::Russian, QLocale::Russia, "14 дек. 2026 г."},
        // The weekday last ("yyyy. MMMM d., dddd"): it leaves with the comma that joins it to the date.
        {QLocale::Hungarian, QLocale::Hungary, "2026. dec. 14."},
    };
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        EXPECT_EQ(ui::abbreviatedDate(date, locale), QString::fromUtf8(c.expected))
            << locale.name().toStdString() << " long style " << locale.dateFormat(QLocale::LongFormat).toStdString();
    }
}

}  // namespace
}  // namespace hlm::app
