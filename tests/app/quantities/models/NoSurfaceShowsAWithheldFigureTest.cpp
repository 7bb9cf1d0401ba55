// No surface works a figure beside the catalogue: for each stage a new user tried (the demo's first stage
// shut at 60 N, its third as a mushroom disc choking on its own drop, a feather and a mushroom disc shut at
// 3000 N, the demo's first stage as a poppet that chokes and draws nothing) and the demo's train holding
// each, every figure the gate withholds is worked raw, as a surface computing on its own would print it,
// and looked for in every text the screen models, the status line, the PDF pages and the assistant's
// prompt and tool answer produce. None may appear; a series worked from a withheld figure is not drawn.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/dynamics/PortVelocityModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/assistant/ToolAnswers.h"
#include "app/editors/ValvePickerModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/store/StatusTexts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/ShownQuantities.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::noneshown {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::QuantityTag;
using analysis::ShownQuantity;

//! A figure the gate withholds and the text a surface working it raw would print.
struct Withheld {
    std::string figure;  //!< its key, for the message
    QString raw;
};

//! Whether the catalogue withholds the figure for the gas passage: a shut valve, no gas drawn, a choked
//! flow or a loss model past its range, at the stage or, on a chain's pages, at a stage before it.
bool withheldForPassage(const ShownQuantity& q) {
    if (q.value) return false;
    for (const analysis::GasPassage state : {analysis::GasPassage::ValveDoesNotOpen, analysis::GasPassage::NoGasDrawn,
                                             analysis::GasPassage::FlowChoked, analysis::GasPassage::LossModelPastRange})
        if (q.reason == analysis::gasPassageReason(state)) return true;
    return analysis::namesAStage(q.reason) || q.reason.starts_with("stage ");
}

//! A raw text specific enough to be told from a limit, an input or another figure: three significant
//! digits at least, leading and trailing zeros not counted ("3000.0" and "1.0000" are not).
bool specific(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    while (digits.endsWith(u'0')) digits.chop(1);
    return digits.size() >= 3;
}

//! Every text of a figure the catalogue shows for the stage, at its decimals: a raw figure printing the
//! same text could not be told from it.
std::set<QString> shownTexts(const auto& shownOf) {
    std::set<QString> out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i) {
        const auto id = static_cast<QuantityId>(i);
        for (const QuantityPlace place : analysis::quantityPlaces(id)) {
            const ShownQuantity q = shownOf(QuantityTag{.id = id, .place = place});
            if (!q.value) continue;
            out.insert(ui::formatFixed(analysis::quantityInfo(id).decimals, *q.value));
            out.insert(ui::formatFixed(0, *q.value));
            // Whole toward zero too, as the material advice prints the discharge temperature ("T_dis 104°C").
            out.insert(ui::formatFixed(0, std::trunc(*q.value)));
        }
    }
    return out;
}

//! The figures the gate withholds for `shownOf`, each worked raw by `rawOf`, as the catalogue formats it.
std::vector<Withheld> withheldFigures(const auto& shownOf, const auto& rawOf) {
    const std::set<QString> shown = shownTexts(shownOf);
    std::vector<Withheld> out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i) {
        const auto id = static_cast<QuantityId>(i);
        for (const QuantityPlace place : analysis::quantityPlaces(id)) {
            const QuantityTag tag{.id = id, .place = place};
            if (!withheldForPassage(shownOf(tag))) continue;
            const std::optional<double> raw = rawOf(tag);
            if (!raw) continue;
            // At the catalogue's decimals, and whole, as a surface of its own would round it.
            for (const int decimals : std::set{analysis::quantityInfo(id).decimals, 0}) {
                const QString text = ui::formatFixed(decimals, *raw);
                if (specific(text) && !shown.contains(text)) out.push_back({analysis::quantityKey(tag), text});
            }
        }
    }
    return out;
}

//! The texts in which a withheld figure's raw text stands as a number of its own.
QStringList holding(const QStringList& texts, const QString& raw) {
    const QRegularExpression number(QStringLiteral("(?<![\\d.,])") + QRegularExpression::escape(raw) +
                                    QStringLiteral("(?![\\d]|[.,]\\d)"));
    QStringList out;
    for (const QString& text : texts)
        if (text.contains(number)) out << text;
    return out;
}

void addRows(QStringList& out, const std::vector<report::ReportRowText>& rows) {
    for (const report::ReportRowText& row : rows) out << row.label + QStringLiteral(": ") + row.value;
}

void addCards(QStringList& out, const auto& cards) {
    for (const results::MetricCardData& card : cards) out << card.label + QStringLiteral(": ") + card.value + u' ' + card.unit;
}

//! Every text the Analysis screen's models, the stage's PDF pages and the assistant's prompt show of one stage.
QStringList stageTexts(const Stage& s) {
    const analysis::AnalysisResult& r = s.result;
    const model::CompressorParams& p = s.params;
    QStringList out;
    for (const results::VDARow& row : results::performanceRows(r, p))
        out << row.label + QStringLiteral(": ") +
                   QStringList{row.heSuc, row.ceSuc, row.heDis, row.ceDis, row.stage, row.unit}.join(u'|');
    for (const results::AssessmentRow& row : results::assessmentRows(r, p, s.mixture))
        out << row.label + QStringLiteral(": ") + row.value;
    for (const results::EngineeringSlot slot : results::allEngineeringSlots()) {
        if (!results::slotShown(slot, r, p)) continue;
        const results::CardBody body = results::slotBody(slot, r, p);
        if (body.hint) out << *body.hint;
        for (const results::CardRow& row : body.rows()) out << row.label + QStringLiteral(": ") + row.value + u' ' + row.unit;
        if (const std::optional<results::CardFootnote> note = body.footnote()) {
            out << note->note.text;
            for (const results::CardText& line : note->verdict) out << line.text;
        }
    }
    const results::PulsationModel pulsation = results::pulsationTab(r, p);
    addCards(out, pulsation.eulerCards);
    for (const results::HarmonicLine& h : pulsation.harmonics) out << h.text;
    if (pulsation.severity) {
        addCards(out, pulsation.severity->cards);
        out << pulsation.severity->limitLine << pulsation.severity->gasLine << pulsation.severity->verdict;
    }
    if (const std::optional<results::CardSection> port = results::portVelocitySection(r, p)) {
        for (const auto& row : port->rows) addCards(out, row);
        out << port->verdict.text;
    }
    addCards(out, results::heatTransferTab(r, p).cards);
    const results::HealthCardModel health = results::healthCard(r, p);
    out << health.totalText << health.lifeText;
    for (const results::ScoreChip& chip : health.chips) out << chip.valueText;
    if (r.poppetSeatContact) addCards(out, results::seatContact(r, p).cards);
    if (r.poppetFIV) addCards(out, results::transverseFIV(r, p).cards);

    for (const report::SummaryCheck& check : report::summaryChecklist(p, s.mixture, r))
        out << check.label + QStringLiteral(": ") + check.notComputed;
    if (const std::optional<report::SummaryMaterials> materials = report::summaryMaterials(p, r)) {
        addRows(out, materials->left);
        addRows(out, materials->right);
    }
    const report::GasAssessmentPage gas = report::gasAssessmentPage(r, p, s.mixture, true, false);
    addRows(out, gas.suction.rows);
    addRows(out, gas.discharge.rows);
    const report::DynamicsPageModel dynamics = report::dynamicsPage(p, r);
    for (const report::DynamicsColumn& column : dynamics.variantColumns) addRows(out, column.rows);
    if (dynamics.seatContact) addRows(out, dynamics.seatContact->strip);
    for (const auto* strip : {&dynamics.fivStrip, &dynamics.guideAndCageStrip, &dynamics.rodLoadStrip,
                              &dynamics.pulsationStrip, &dynamics.harmonicRiskStrip, &dynamics.cvStrip})
        addRows(out, *strip);
    for (const report::CriterionRow& row : report::api618CriteriaRows(r, p, s.mixture, false))
        out << row.label + QStringLiteral(": ") + row.value;
    for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(r, p))
        out << row.label + QStringLiteral(": ") + row.value;
    addCards(out, report::reportTab(p, r).cards);

    model::HLMProject project;
    project.params = p;
    project.gasMixture = s.mixture;
    const std::optional<analysis::AnalysisResult> held = r;
    out << QString::fromStdString(assistant::latestAnalysisSummary({.project = project, .result = held}));
    return out;
}

//! Every text the Multi-Stage screen, its PDF pages and the status line after Run All Stages show of a train.
QStringList trainTexts(const analysis::MultiStageResult& chain, const model::HLMProject& project) {
    QStringList out;
    for (const multistage::TotalsTile& tile : multistage::totalsTiles(chain)) out << tile.caption + u' ' + tile.value;
    const multistage::StageTable table = multistage::stageTable(chain);
    for (const multistage::StageTableRow* row : {&table.total})
        for (const multistage::TableCell& cell : *row) out << cell.text + u' ' + cell.why;
    for (const multistage::StageTableRow& row : table.stages)
        for (const multistage::TableCell& cell : row) out << cell.text + u' ' + cell.why;
    for (const multistage::InterstageRow& row : multistage::interstageRows(chain))
        out << row.label + u' ' + row.pressure + u' ' + row.temperature;
    out << multistage::powerTotalText(chain);
    for (const QString& line : multistage::notComputedLines(chain)) out << line;

    const report::MultiStageSummaryPage summary = report::multiStageSummaryPage(project.params, chain);
    for (const report::ReportSection& block : summary.blocks) addRows(out, block.rows);
    for (const report::StageTableRow& row : summary.stageRows) out << row.cells.join(u'|');
    for (const report::InterstageCell& cell : summary.interstage) addRows(out, {cell.pressure, cell.temperature});
    for (const report::HealthChip& chip : summary.chips) out << chip.totalText;
    for (const analysis::StageResult& stage : chain.stages) {
        const report::StageDetailPage page = report::stageDetailPage(stage, static_cast<std::int64_t>(chain.stages.size()));
        out << page.summaryLine;
        for (const report::ReportSection& column : page.dataColumns) addRows(out, column.rows);
        for (const report::GridRow& row : page.performanceRows) out << row.label + QStringLiteral(": ") + row.values.join(u'|');
        for (const std::vector<report::ReportRowText>& block : page.dynamics) addRows(out, block);
        for (const report::SubScoreBar& bar : page.subScoreBars) out << bar.scoreText;
    }
    out << status::multiStageDone(static_cast<std::int64_t>(chain.stages.size()),
                                  analysis::shownChainQuantity(QuantityId::TrainShaftPower, chain));
    return out;
}

//! What the stage analysis withholds, worked raw.
std::vector<Withheld> withheldOfStage(const Stage& s) {
    return withheldFigures(
        [&](QuantityTag tag) { return analysis::shownQuantity(tag, s.result, s.params, s.mixture); },
        [&](QuantityTag tag) { return analysis::ungatedValue(tag, s.result, s.params, s.mixture); });
}

//! What the train withholds of its stages and its totals, worked raw: each computed stage's figures as the
//! chain's pages read them, and the totals a surface summing the stages' raw figures would print.
std::vector<Withheld> withheldOfTrain(const analysis::MultiStageResult& chain) {
    std::vector<Withheld> out;
    for (const analysis::StageResult& stage : chain.stages) {
        if (!stage.isComputed()) continue;
        const analysis::AnalysisResult r = analysis::chainStageResult(stage);
        for (Withheld& w : withheldFigures(
                 [&](QuantityTag tag) { return analysis::chainStageQuantity(tag, stage); },
                 [&](QuantityTag tag) { return analysis::ungatedValue(tag, r, stage.params); }))
            out.push_back({"stage " + std::to_string(stage.stageNumber) + " " + w.figure, w.raw});
    }
    double shaft = 0.0;
    double loss = 0.0;
    for (const analysis::StageResult& stage : chain.stages)
        if (stage.isComputed()) {
            shaft += stage.flowResult.totalPower();
            loss += stage.flowResult.totalValveLoss();
        }
    const auto total = [&](QuantityId id, double raw) {
        if (analysis::shownChainQuantity(id, chain).value) return;
        for (const int decimals : {0, analysis::quantityInfo(id).decimals}) {
            const QString text = ui::formatFixed(decimals, raw);
            if (specific(text)) out.push_back({analysis::quantityKey({.id = id}), text});
        }
    };
    total(QuantityId::TrainShaftPower, shaft);
    total(QuantityId::TrainValveLoss, loss);
    total(QuantityId::TrainTotalPower, shaft + loss);
    return out;
}

void expectNoneShown(const std::vector<Withheld>& withheld, const QStringList& texts) {
    for (const Withheld& w : withheld) {
        const QStringList found = holding(texts, w.raw);
        EXPECT_TRUE(found.isEmpty()) << w.figure << " is withheld, yet its raw " << w.raw.toStdString()
                                     << " shows in: " << found.join(QStringLiteral("  ‖  ")).toStdString();
    }
}

//! A stage the user tried, and the demo train holding it in place of its own stage.
struct Tried {
    std::string name;
    model::CompressorParams params;
    std::vector<model::GasFraction> mixture;
    std::size_t trainIndex = 0;  //!< its place in the demo's train; none for a fixture of its own
    bool inTrain = true;
};

std::vector<Tried> triedStages() {
    const model::HLMProject demo = loadDemo();
    std::vector<Tried> tried;
    model::CompressorParams shut = demo.params;
    shut.springPreload = 60.0;
    tried.push_back({"demo stage 1 at 60 N", shut, demo.gasMixture, 0});
    model::CompressorParams disc = *demo.stage(2);
    editors::chooseValveType(disc, model::ValveType::MushroomDisc);
    tried.push_back({"demo stage 3 as a mushroom disc (choked)", disc, demo.gasMixture, 2});
    model::CompressorParams shutDisc = disc;
    shutDisc.springPreload = 3000.0;
    tried.push_back({"demo stage 3 as a mushroom disc at 3000 N", shutDisc, demo.gasMixture, 2});
    model::CompressorParams poppet = demo.params;
    editors::chooseValveType(poppet, model::ValveType::Poppet);
    tried.push_back({"demo stage 1 as a poppet (choked, no delivery)", poppet, demo.gasMixture, 0});
    model::CompressorParams feather = test::featherStage();
    feather.springPreload = 3000.0;
    tried.push_back({"feather at 3000 N", feather, test::naturalGasMixture(), 0, false});
    model::CompressorParams demoFeather = demo.params;
    editors::chooseValveType(demoFeather, model::ValveType::Feather);
    demoFeather.springPreload = 3000.0;
    tried.push_back({"demo stage 1 as a feather at 3000 N", demoFeather, demo.gasMixture, 0});
    return tried;
}

TEST(NoSurfaceShowsAWithheldFigure, NoStageScreenPageOrPromptPrintsAFigureTheGateWithholds) {
    for (const Tried& t : triedStages()) {
        SCOPED_TRACE(t.name);
        const Stage s = analysed(t.name, t.params, t.mixture);
        ASSERT_TRUE(s.result.isComplete()) << "a stage that passes no gas is analysed, never refused";
        ASSERT_NE(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::Passes);
        const std::vector<Withheld> withheld = withheldOfStage(s);
        EXPECT_FALSE(withheld.empty());
        for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            expectNoneShown(withheld, stageTexts(s));
        }
        // A pipe's pressure is its pulsation factor's wave: none is drawn from a factor withheld.
        const results::PulsationModel pulsation = results::pulsationTab(s.result, s.params);
        for (std::size_t i = 0; i < pulsation.charts.size(); ++i) {
            const QuantityId factor = i == 0 ? QuantityId::PulsationFactor : QuantityId::DischargePulsationFactor;
            if (analysis::shownQuantity(factor, s.result, s.params).value) continue;
            EXPECT_FALSE(pulsation.chartWithheld[i].isEmpty());
            for (const charts::ChartSeries& series : pulsation.charts[i].series)
                for (const std::vector<charts::ChartPoint>& run : series.runs) EXPECT_TRUE(run.empty());
        }
    }
}

//! The demo's train with the tried stage in its place.
model::HLMProject demoHolding(const Tried& t) {
    model::HLMProject demo = loadDemo();
    if (t.trainIndex == 0)
        demo.params = t.params;
    else
        demo.additionalStages[t.trainIndex - 1] = t.params;
    return demo;
}

analysis::MultiStageOutcome runTrain(const model::HLMProject& demo) {
    return analysis::MultiStageChain::runProject(demo, std::nullopt, [](std::string_view) {});
}

TEST(NoSurfaceShowsAWithheldFigure, NoTrainScreenPageOrStatusLinePrintsAFigureTheGateWithholds) {
    for (const Tried& t : triedStages()) {
        if (!t.inTrain) continue;
        SCOPED_TRACE(t.name);
        const model::HLMProject demo = demoHolding(t);
        const analysis::MultiStageOutcome outcome = runTrain(demo);
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        ASSERT_NE(chain, nullptr);
        // The train's pressure ratio stands on its line pressures, whatever its stages pass.
        EXPECT_TRUE(analysis::shownChainQuantity(QuantityId::TrainPressureRatio, *chain).value);
        const std::vector<Withheld> withheld = withheldOfTrain(*chain);
        for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            expectNoneShown(withheld, trainTexts(*chain, demo));
        }
    }
}

TEST(NoSurfaceShowsAWithheldFigure, TheStageAfterAStageThatPassesNoGasIsGivenNothingWhateverTheCause) {
    // One rule, read from the gate: a stage hands on the discharge the catalogue shows for it. A shut stage
    // and one that draws no gas show none, so the next stage is not computed and names it; a choked stage
    // passes gas, its discharge temperature stands and is handed on.
    for (const Tried& t : triedStages()) {
        if (!t.inTrain) continue;
        SCOPED_TRACE(t.name);
        const model::HLMProject demo = demoHolding(t);
        const analysis::MultiStageOutcome outcome = runTrain(demo);
        const auto& chain = std::get<analysis::MultiStageResult>(outcome);
        const analysis::StageResult& stage = chain.stages.at(t.trainIndex);
        ASSERT_TRUE(stage.isComputed());
        const bool handsOn = analysis::chainStageQuantity({QuantityId::DischargeTemperature}, stage).value.has_value();
        EXPECT_EQ(handsOn, analysis::passesGas(analysis::chainStagePassage(stage)));
        const analysis::StageResult& next = chain.stages.at(t.trainIndex + 1);
        EXPECT_EQ(next.isComputed(), handsOn);
        if (!handsOn) {
            EXPECT_EQ(next.notComputedReasons.front(), analysis::noSuctionGasReason(stage.stageNumber));
        }
        // One state per stage: the chain's stage reads the single run's state of the same record.
        const Stage single = analysed(t.name, analysis::MultiStageChain::analysedRecord(stage, t.params), demo.gasMixture);
        EXPECT_EQ(analysis::chainStagePassage(stage), analysis::decideGasPassage(single.result, single.params).stage);
    }
}

//! The texts in which a unit follows the reason a figure is withheld for ("… does not open Hz").
QStringList unitAfterReason(const QStringList& texts, l10n::AppLanguage language) {
    std::set<QString> units;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i)
        if (const QString unit = ui::quantityUnit(static_cast<QuantityId>(i)); !unit.isEmpty()) units.insert(unit);
    QStringList out;
    for (const analysis::GasPassage state : {analysis::GasPassage::ValveDoesNotOpen, analysis::GasPassage::NoGasDrawn,
                                             analysis::GasPassage::FlowChoked, analysis::GasPassage::LossModelPastRange}) {
        const QString reason =
            QString::fromStdString(analysis::reasonText(analysis::gasPassageReason(state), language));
        for (const QString& unit : units) {
            const QRegularExpression after(QRegularExpression::escape(reason) + QStringLiteral("\\s*") +
                                           QRegularExpression::escape(unit) + QStringLiteral("(?!\\w)"));
            for (const QString& text : texts)
                if (text.contains(after)) out << text;
        }
    }
    return out;
}

TEST(NoSurfaceShowsAWithheldFigure, NoUnitFollowsTheReasonAFigureIsWithheldFor) {
    for (const Tried& t : triedStages()) {
        SCOPED_TRACE(t.name);
        const Stage s = analysed(t.name, t.params, t.mixture);
        for (const l10n::AppLanguage language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            QStringList texts = stageTexts(s);
            for (const results::StatusPillData& pill : results::headerPills(s.result, s.params)) texts << pill.label;
            EXPECT_EQ(unitAfterReason(texts, language), QStringList());
        }
    }
}

TEST(NoSurfaceShowsAWithheldFigure, ADesignNotScoredIsCountedApartAndItsFiguresSayWhy) {
    // The evaluation gives a design that passes no gas no score (NaN) and a health of 0; its life is worked
    // from an impact it does not have. Before, the tool printed "health 0/120  life 12571 h" and the
    // histogram counted it "At Risk".
    model::OptimizationCandidate unscored;
    unscored.valveType = model::ValveType::Poppet;
    unscored.valveSubtype = model::defaultSubtype(model::ValveType::Poppet);
    unscored.score = std::numeric_limits<double>::quiet_NaN();
    unscored.healthScore = 0.0;
    unscored.impactVelocityMs = 0.8;
    unscored.estimatedLifeHours = 12571.0;
    // A shut feather's displacement velocity: no gas passes its valves.
    unscored.blockingCheck = model::FeasibilityCheck::ValvesOpen;
    unscored.gasVelSuc = 1714.0;
    const std::string line = assistant::formatCandidateLine(0, unscored);
    for (const char* figure : {"score ", "health ", "life ", "gas vel "})
        EXPECT_NE(line.find(std::string(figure) + "not computed — the design was not scored"), std::string::npos) << line;
    EXPECT_EQ(line.find("0/120"), std::string::npos) << line;
    EXPECT_EQ(line.find("12571"), std::string::npos) << line;
    EXPECT_EQ(line.find("1714"), std::string::npos) << line;
    // A choked design passes gas: its displacement velocity stands, as on the stage Apply writes.
    model::OptimizationCandidate choked = unscored;
    choked.blockingCheck = model::FeasibilityCheck::ChokedFlow;
    EXPECT_NE(assistant::formatCandidateLine(0, choked).find("gas vel 1714 m/min"), std::string::npos);

    model::OptimizationCandidate scored = unscored;
    scored.score = 0.3;
    scored.healthScore = 97.0;
    const std::vector<model::OptimizationCandidate> designs{unscored, scored, unscored};
    int counted = 0;
    for (const optview::HistogramBin& bin : optview::healthHistogram(designs)) counted += bin.count;
    EXPECT_EQ(counted, 1);
    // The tool's answer counts them apart as the screen does, whichever it lists.
    const std::string answer = assistant::optimizerResultsAnswer(designs, nlohmann::json{{"topN", 1}}, false);
    EXPECT_NE(answer.find("\n2 designs not scored: their valves pass no gas, stay shut or choke."), std::string::npos)
        << answer;
    const test::LanguageScope german(l10n::AppLanguage::De);
    EXPECT_EQ(optview::unscoredDesignsText(designs),
              QStringLiteral("2 Entwürfe nicht bewertet: ihre Ventile lassen kein Gas durch, bleiben geschlossen oder "
                             "sind verblockt"));
}

}  // namespace
}  // namespace hlm::app::noneshown
