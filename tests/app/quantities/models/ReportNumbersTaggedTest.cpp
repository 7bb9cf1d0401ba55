// Every number the report's pages and the Comparison tab show names the catalogued
// quantity it stands for: each page model of every stage of the stage set, and the
// multi-stage pages of the demo's chain run, hold no value text with a digit whose
// row carries no id. The only such rows are the echoes of what was entered, listed
// below with the reason each is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/reference/CapabilityTableModel.h"
#include "app/reference/ComparisonModel.h"
#include "app/report/ChartsPageModel.h"
#include "app/report/ComparisonPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/store/StageParams.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/Text.h"
#include "core/analysis/MultiStageChain.h"
#include "core/model/ValveCatalogue.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::reporttags {
namespace {

using l10n::L10n;
using ui::localizedText;

//! One shown value: the page and row it stands in, its text and the ids it carries.
struct ShownRow {
    std::string surface;
    QString label;
    QString text;
    analysis::ShownTags tags;
};

void addRows(std::vector<ShownRow>& out, const std::string& surface, const std::vector<report::ReportRowText>& rows) {
    for (const report::ReportRowText& row : rows) out.push_back({surface, row.label, row.value, row.quantities});
}

//! Every value row of the single-stage report's pages and the Comparison tab for one stage.
std::vector<ShownRow> stageRows(const Stage& s) {
    const analysis::AnalysisResult& r = s.result;
    const model::CompressorParams& p = s.params;
    std::vector<ShownRow> out;

    const report::ReportTabModel tab = report::reportTab(p, r);
    addRows(out, "report tab / project", tab.projectInfo);
    addRows(out, "report tab / operating", tab.operatingConditions);
    for (const results::MetricCardData& card : tab.cards) out.push_back({"report tab / card", card.label, card.value, card.quantities});

    addRows(out, "summary / project", report::summaryProjectRows(p));
    addRows(out, "summary / operating", report::summaryOperatingRows(p, r));
    addRows(out, "summary / performance", report::summaryPerformanceRows(p, r));
    if (const auto materials = report::summaryMaterials(p, r)) {
        addRows(out, "summary / materials", materials->left);
        addRows(out, "summary / materials", materials->right);
    }

    const report::PerformancePageModel performance = report::performancePage(p, r);
    for (const report::PerformanceTableRow& row : performance.table)
        for (const QString& cell : row.values)
            out.push_back({"performance / valve table", row.label, cell,
                           row.quantity ? analysis::ShownTags{{*row.quantity}} : analysis::ShownTags{}});
    addRows(out, "performance / motion", performance.motion);
    addRows(out, "performance / spring and element", performance.springAndElement);
    // A poppet's ΣD_mean note names the seat contact diameters it was entered with; a ring's carries its id.
    addRows(out, model::isPoppetFamily(p.valveType) ? "performance / poppet configuration" : "performance / configuration",
            performance.configuration);
    addRows(out, "performance / heat transfer", performance.heatTransfer);

    const report::GasAssessmentPage gas = report::gasAssessmentPage(r, p, s.mixture, true, false);
    addRows(out, "gas page / state", gas.suction.rows);
    addRows(out, "gas page / state", gas.discharge.rows);
    for (const report::CriterionRow& row : gas.criteria) out.push_back({"gas page / criteria", row.label, row.value, row.quantities});

    const report::DynamicsPageModel dynamics = report::dynamicsPage(p, r);
    for (const report::DynamicsColumn& column : dynamics.variantColumns)
        addRows(out, "dynamics / " + column.title.toStdString(), column.rows);
    if (dynamics.seatContact) addRows(out, "dynamics / seat contact", dynamics.seatContact->strip);
    addRows(out, "dynamics / jet lock-in", dynamics.fivStrip);
    addRows(out, "dynamics / guide and cage", dynamics.guideAndCageStrip);
    if (dynamics.resonance) addRows(out, "dynamics / resonance", dynamics.resonance->strip);
    addRows(out, "dynamics / rod load", dynamics.rodLoadStrip);
    addRows(out, "dynamics / pulsation", dynamics.pulsationStrip);
    addRows(out, "dynamics / harmonic risk", dynamics.harmonicRiskStrip);
    addRows(out, "dynamics / cv band", dynamics.cvStrip);

    const model::CompressorParams records[] = {p};
    const report::ParametersPage parameters = report::parametersPage(p, s.mixture, records);
    for (const auto* group : {&parameters.firstGroup, &parameters.secondGroup})
        for (const report::ReportSection& section : *group) addRows(out, "parameters", section.rows);

    for (const reference::LiveValue& v : reference::liveValues(r, p)) out.push_back({"comparison / live", v.label, v.value, v.quantities});
    return out;
}

//! Every value row of the multi-stage report's pages of one chain run.
std::vector<ShownRow> chainRows(const model::HLMProject& project, const analysis::MultiStageResult& chain) {
    std::vector<ShownRow> out;
    const report::MultiStageSummaryPage summary = report::multiStageSummaryPage(project.params, chain);
    addRows(out, "multi-stage / project", summary.blocks[0].rows);
    addRows(out, "multi-stage / performance", summary.blocks[1].rows);
    const QStringList header = report::stageTableHeader();
    for (const report::StageTableRow& row : summary.stageRows)
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            out.push_back({"multi-stage / stage table", header.value(c), row.cells[c],
                           row.cellQuantities[static_cast<std::size_t>(c)]});
    for (const report::InterstageCell& cell : summary.interstage) {
        out.push_back({"multi-stage / interstage", cell.pressure.label, cell.pressure.value, cell.pressure.quantities});
        out.push_back({"multi-stage / interstage", cell.temperature.label, cell.temperature.value,
                       cell.temperature.quantities});
    }
    for (const report::HealthChip& chip : summary.chips) out.push_back({"multi-stage / health chip", chip.label, chip.totalText, chip.quantities});
    for (const analysis::StageResult& s : chain.stages) {
        const report::StageDetailPage page = report::stageDetailPage(s, static_cast<std::int64_t>(chain.stages.size()));
        for (const report::ReportSection& column : page.dataColumns) addRows(out, "stage detail / data", column.rows);
        for (const report::GridRow& row : page.performanceRows)
            for (qsizetype c = 0; c + 1 < row.values.size(); ++c)
                out.push_back({"stage detail / performance grid", row.label, row.values[c],
                               row.quantity ? analysis::ShownTags{{*row.quantity}} : analysis::ShownTags{}});
        out.push_back({"stage detail / summary line", {}, page.summaryLine, report::stageSummaryQuantities()});
        for (const std::vector<report::ReportRowText>& block : page.dynamics) addRows(out, "stage detail / dynamics", block);
        for (const report::SubScoreBar& bar : page.subScoreBars)
            out.push_back({"stage detail / sub-score", bar.label, bar.scoreText, bar.quantities});
        for (const auto* block : {&page.frenkelM, &page.liftDurability, &page.frenkelPhi})
            if (*block)
                for (const report::FrenkelLine& line : (*block)->lines)
                    out.push_back({"stage detail / Frenkel", line.end, line.text, line.quantities});
    }
    const std::vector<model::CompressorParams> records = allStageParams(project);
    const report::ParametersPage parameters = report::parametersPage(project.params, project.gasMixture, records);
    for (const report::ReportSection& section : parameters.firstGroup) addRows(out, "parameters", section.rows);
    for (const report::GridRow& row : parameters.perStageRows)
        for (const QString& cell : row.values)
            out.push_back({"parameters / per stage", row.label, cell,
                           row.quantity ? analysis::ShownTags{{*row.quantity}} : analysis::ShownTags{}});
    return out;
}

//! The rows that only echo what was entered (in English), by surface: the project's texts,
//! stage numbers and counts, and the record a run was made with.
const std::set<std::pair<std::string, QString>>& echoesOfInputs() {
    static const std::set<std::pair<std::string, QString>> echoes = [] {
        std::set<std::pair<std::string, QString>> out;
        const auto add = [&](const std::string& surface, std::initializer_list<QString> labels) {
            for (const QString& label : labels) out.insert({surface, label});
        };
        // The project's identification and the stage's number.
        const std::initializer_list<QString> project = {localizedText(L10n::customer), localizedText(L10n::compressorID),
                                                        localizedText(L10n::manufacturer), localizedText(L10n::model),
                                                        localizedText(L10n::engineer), localizedText(L10n::stageN)};
        add("report tab / project", project);
        add("summary / project", project);
        add("summary / project", {localizedText(L10n::rpm)});
        // The line pressures and the suction temperature as entered, and the cylinder's size.
        const std::initializer_list<QString> conditions = {localizedText(L10n::sucP), localizedText(L10n::disP),
                                                           localizedText(L10n::sucT)};
        add("report tab / operating", conditions);
        add("summary / operating", conditions);
        add("summary / operating", {localizedText(L10n::bore), localizedText(L10n::stroke)});
        add("gas page / state", {localizedText(L10n::suctionTemperature), localizedText(L10n::pressureBarA)});
        // The spring and element the analysis ran with: as entered, or the valve type's default where none was.
        add("performance / spring and element",
            {localizedText(L10n::stiffnessLabel), localizedText(L10n::preloadLabel), localizedText(L10n::ringMass),
             localizedText(L10n::plateMassG), localizedText(L10n::poppetMassG),
             localizedText(L10n::dampingLabel),
             localizedText(L10n::restitutionUsed)});
        // The valves' sizes and counts.
        add("performance / configuration", {localizedText(L10n::sucValveOD), localizedText(L10n::disValveOD),
                                            localizedText(L10n::suctionValves), localizedText(L10n::dischargeValves)});
        add("performance / poppet configuration",
            {localizedText(L10n::sucValveOD), localizedText(L10n::disValveOD), localizedText(L10n::suctionValves),
             localizedText(L10n::dischargeValves), QStringLiteral("ΣD_mean (suc)"), QStringLiteral("ΣD_mean (dis)")});
        // A poppet cage as entered; the seat angle is the subtype's own where none is entered.
        add("dynamics / Cage / seat", {QStringLiteral("Poppets per valve"), QStringLiteral("Moving mass (each)"),
                                       QStringLiteral("Seat half-angle θ")});
        // The ring model's critical mode by its name ("Oval (n=2)": the 2 numbers the mode, it measures nothing).
        add("dynamics / ", {localizedText(L10n::criticalMode)});
        add("multi-stage / project", {localizedText(L10n::customer), localizedText(L10n::compressorID),
                                      localizedText(L10n::manufacturer), localizedText(L10n::model)});
        // The multi-stage pages: the stage count and numbers, and each stage's record as the chain ran it.
        add("multi-stage / project", {QStringLiteral("Stages")});
        add("multi-stage / stage table", {localizedText(L10n::stageN), localizedText(L10n::disP)});
        add("stage detail / data",
            {localizedText(L10n::disP), localizedText(L10n::rpm),
             localizedText(L10n::bore), localizedText(L10n::stroke), localizedText(L10n::sucValveOD),
             localizedText(L10n::disValveOD), localizedText(L10n::suctionValves), localizedText(L10n::dischargeValves),
             localizedText(L10n::stiffnessLabel), localizedText(L10n::ringMass), localizedText(L10n::plateMassG),
             localizedText(L10n::poppetMassG)});
        return out;
    }();
    return echoes;
}

//! The parameters page lists the records as entered: every row echoes an input but the
//! computed ones, which carry their ids (the listing's ΣD_mean, the per-stage pressure ratio).
bool echoesAnInput(const ShownRow& row) {
    if (row.surface.starts_with("parameters")) return true;
    return echoesOfInputs().contains({row.surface, row.label});
}

std::vector<std::string> untagged(const std::vector<ShownRow>& rows) {
    std::vector<std::string> out;
    for (const ShownRow& row : rows)
        if (showsUntaggedNumber(row.text, row.tags) && !echoesAnInput(row))
            out.push_back(row.surface + " / " + row.label.toStdString() + ": " + row.text.toStdString());
    return out;
}

TEST(ReportNumbersTagged, EveryComputedNumberOfTheSingleStagePagesCarriesItsId) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    std::set<std::string> surfaces;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const std::vector<ShownRow> rows = stageRows(s);
        for (const ShownRow& row : rows) surfaces.insert(row.surface);
        for (const std::string& row : untagged(rows)) ADD_FAILURE() << row;
    }
    // The stage set reaches every page, a poppet's seat, jet and guide rows included.
    for (const char* surface : {"report tab / card", "performance / heat transfer", "gas page / state", "dynamics / seat contact",
                                "dynamics / jet lock-in", "dynamics / cv band", "parameters", "comparison / live"})
        EXPECT_TRUE(surfaces.contains(surface)) << surface;
}

TEST(ReportNumbersTagged, TheParametersPageTagsItsOneComputedRow) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const Stage& s = stageSet().front();
    const std::vector<ShownRow> rows = stageRows(s);
    const auto sum = std::ranges::find(rows, QStringLiteral("ΣD_mean"), &ShownRow::label);
    ASSERT_NE(sum, rows.end());
    EXPECT_EQ(sum->tags, (analysis::ShownTags{{analysis::QuantityId::RingMeanDiameterSum, analysis::QuantityPlace::Suction},
                                              {analysis::QuantityId::RingMeanDiameterSum, analysis::QuantityPlace::Discharge}}));
}

TEST(ReportNumbersTagged, EveryComputedNumberOfTheMultiStagePagesCarriesItsId) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const model::HLMProject demo = loadDemo();
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_FALSE(chain->stages.empty());
    for (const std::string& row : untagged(chainRows(demo, *chain))) ADD_FAILURE() << row;
}

//! Whether a row shows the loss model's valve loss (of the stage, an end or a valve, its share of the
//! gas power or the Cv band's).
bool showsValveLoss(const ShownRow& row) {
    using analysis::QuantityId;
    return std::ranges::any_of(row.tags, [](const analysis::QuantityTag& tag) {
        switch (tag.id) {
            case QuantityId::ValveLossTotal:
            case QuantityId::ValveLossPower:
            case QuantityId::ValveLossShare:
            case QuantityId::CylinderEndValveLoss:
            case QuantityId::CvBandLossLow:
            case QuantityId::CvBandLossHigh: return true;
            default: return false;
        }
    });
}

// The loss model's area differs by valve type (a ring's curtain, a poppet's seat, a plate's Cv): every
// labelled row of a valve loss says which, on the single-stage pages and the multi-stage stage pages.
TEST(ReportNumbersTagged, EveryValveLossRowNamesTheAreaOfItsLossModel) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const auto check = [](const std::vector<ShownRow>& rows, const model::CompressorParams& p) {
        std::size_t named = 0;
        for (const ShownRow& row : rows) {
            // The report's pages, not the Report tab's cards, the Comparison tab or the summary's stage table.
            const bool page = !row.surface.starts_with("report tab") && !row.surface.starts_with("comparison") &&
                              !row.surface.starts_with("multi-stage");
            if (!page || !showsValveLoss(row) || row.label.isEmpty()) continue;
            EXPECT_TRUE(row.label.contains(ui::lossModelNote(p))) << row.surface << ": " << row.label.toStdString();
            ++named;
        }
        return named;
    };
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(check(stageRows(s), s.params), 4u) << "summary, dynamics, API 618 and performance pages";
    }
    const model::HLMProject demo = loadDemo();
    const analysis::MultiStageOutcome outcome = analysis::MultiStageChain::runProject(demo);
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    // The demo's stages are all flat rings: one area for every stage page.
    EXPECT_GE(check(chainRows(demo, *chain), demo.params), chain->stages.size());
}

TEST(ReportNumbersTagged, ChartsAndComparisonPagesShowNoNumberOutsideTheirData) {
    // The charts carry their numbers as plotted points; their titles, series names and the empty
    // text hold none. The comparison page shows marks and the capability score, a count of this
    // program's features rather than an engineering figure.
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const report::ChartsPageCharts charts = report::chartsPageCharts(s.params, s.result);
        std::vector<const charts::ChartDescription*> all{&charts.lift, &charts.rodLoad};
        if (charts.pv) all.push_back(&*charts.pv);
        // A crank-angle axis names its zero ("0 = head-end BDC"), a dead centre rather than a figure.
        EXPECT_EQ(charts.lift.x.title, report::reportCrankAngleTitle(results::CrankZero::HeadEndBottomDeadCentre));
        EXPECT_EQ(charts.rodLoad.x.title, report::reportCrankAngleTitle(results::CrankZero::HeadEndTopDeadCentre));
        for (const charts::ChartDescription* chart : all) {
            QStringList texts{chart->y.title};
            if (charts.pv && chart == &*charts.pv) texts << chart->x.title;
            for (const charts::ChartSeries& series : chart->series) texts << series.name;
            for (const charts::ChartRule& rule : chart->rules) texts << rule.label;
            for (const charts::ChartAnnotation& note : chart->annotations) texts << note.text;
            for (const QString& text : texts) EXPECT_FALSE(showsUntaggedNumber(text, {})) << text.toStdString();
        }
    }
    EXPECT_FALSE(showsUntaggedNumber(report::pvEmptyText(), {}));
    for (const QString& mark : {QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("~"), QStringLiteral("N")})
        EXPECT_FALSE(showsUntaggedNumber(report::comparisonMarkCell(mark).text, {}));
}

}  // namespace
}  // namespace hlm::app::reporttags
