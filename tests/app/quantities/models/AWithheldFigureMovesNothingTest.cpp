// A figure worked from a withheld one shows nothing of it. For each stage a user tried (the shut ring, the
// shut and the choked disc, the shut feather, the choked ball poppet, a choked reed, and a ring, a plate and a
// poppet choked at a small lift) and the demo's train holding each (and a train whose fifth stage's own run is
// refused while the chain completes), every real of the result behind a withheld figure is set to two
// different values and every surface is rendered for each: the screen models, their chart series, the report
// pages' models, the status line, the assistant's prompt and its tool answers. Nothing may differ between the
// two: what differs is worked from a figure the gate withholds.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/ForceBalanceModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/PortVelocityModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/dynamics/ValveTimingModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/assistant/ToolAnswers.h"
#include "app/charts/ChartBuilder.h"
#include "app/editors/ValvePickerModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/report/ChartsPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/MultiStagePageModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/StageDetailPageModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/store/StatusTexts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/ResultFiniteness.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/physics/WithholdableScales.h"
#include "core/util/Format.h"
#include "core/util/Units.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::movesnothing {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::QuantityTag;
using analysis::ShownQuantity;

// ==== Surfaces, rendered and compared ====

//! One surface as a model renders it, compared by the model's own equality.
class Surface {
public:
    virtual ~Surface() = default;
    virtual bool sameAs(const Surface& other) const = 0;
    //! The lines one rendering holds and the other does not, where the surface is text.
    virtual std::string difference(const Surface&) const { return {}; }
};

template <class T>
class Held final : public Surface {
public:
    explicit Held(T value) : m_value(std::move(value)) {}
    bool sameAs(const Surface& other) const override { return m_value == static_cast<const Held&>(other).m_value; }
    std::string difference(const Surface& other) const override {
        if constexpr (std::is_same_v<T, QStringList>) {
            const QStringList& theirs = static_cast<const Held&>(other).m_value;
            std::string out;
            for (const QString& line : m_value)
                if (!theirs.contains(line)) out += "\n  − " + line.toStdString();
            for (const QString& line : theirs)
                if (!m_value.contains(line)) out += "\n  + " + line.toStdString();
            return out;
        } else if constexpr (requires(const T& rows) { rows.front().label.toStdString(); }) {
            const T& theirs = static_cast<const Held&>(other).m_value;
            std::string out;
            for (std::size_t i = 0; i < std::min(m_value.size(), theirs.size()); ++i)
                if (!(m_value[i] == theirs[i])) out += "\n  row " + m_value[i].label.toStdString();
            return out;
        }
        return {};
    }

private:
    T m_value;
};

using Rendering = std::vector<std::pair<std::string, std::unique_ptr<Surface>>>;

template <class T>
void add(Rendering& out, std::string name, T value) {
    out.emplace_back(std::move(name), std::make_unique<Held<T>>(std::move(value)));
}

QStringList lines(const std::string& text) { return QString::fromStdString(text).split(u'\n'); }

//! Every surface of one stage's analysis: the Analysis screen's models and charts, the stage's report
//! pages, the assistant's prompt and the run_analysis tool's answer.
Rendering renderStage(const Stage& s) {
    const analysis::AnalysisResult& r = s.result;
    const model::CompressorParams& p = s.params;
    Rendering out;
    add(out, "performance rows", results::performanceRows(r, p));
    add(out, "assessment rows", results::assessmentRows(r, p, s.mixture));
    // The engineering tab card by card, so that a leak is named by the card it shows on.
    const auto engineering = results::valveEngineeringTab(r, p);
    QStringList engineeringTitles{engineering.referenceNote};
    for (const auto& card : engineering.cards) engineeringTitles << card.title;
    add(out, "valve engineering tab", engineeringTitles);
    for (const auto& card : engineering.cards) add(out, "valve engineering card " + card.title.toStdString(), card);
    add(out, "valve dynamics tab", results::odeDynamics(r, p));
    add(out, "pulsation tab", results::pulsationTab(r, p));
    add(out, "port velocity section", results::portVelocitySection(r, p));
    add(out, "valve pressure drop section", results::valvePressureDropSection(r, p));
    add(out, "heat transfer tab", results::heatTransferTab(r, p));
    add(out, "health card", results::healthCard(r, p));
    add(out, "metric grid", results::metricGrid(r, p, 0.0));
    add(out, "header pills", results::headerPills(r, p));
    add(out, "force cards", results::forceCards(r, p, analysis::headRunPosition(p, true),
                                                analysis::headRunPosition(p, false)));
    add(out, "flutter stability", results::flutterStabilitySection(r, p));
    add(out, "gas spring", results::gasSpringSection(r, p));
    add(out, "flutter ratio", results::flutterRatioSection(r, p));
    add(out, "4-DOF", results::fourDOFSections(r, p.valveType));
    add(out, "rod load tab", results::rodLoadTab(r, p));
    add(out, "Cv band tab", results::cvBandTab(r, p));
    add(out, "timing map", results::timingMapSection(r, p));
    add(out, "effective Cd", results::effectiveCdSection(r, p));
    add(out, "acoustic resonances", results::acousticSection(r, p));
    add(out, "Helmholtz cavity", results::helmholtzCavitySection(r, p));
    add(out, "ring or plate modes", results::ringPlateSection(r, p));
    add(out, "P-V diagram", results::pvDiagram(r, p));
    add(out, "valve loss chart", results::valveLossChart(r, p));
    add(out, "Cv-efficiency chart", results::cvEffChart(r, p));
    if (r.poppetSeatContact) add(out, "seat contact", results::seatContact(r, p));
    if (r.poppetFIV) add(out, "transverse FIV", results::transverseFIV(r, p));
    add(out, "remaining life tab",
        results::remainingLifeTab(std::nullopt, {}, QLocale::c(), results::LatestAnalysis{.result = r, .stage = p}));

    add(out, "report summary checklist", report::summaryChecklist(p, s.mixture, r));
    add(out, "report materials", report::summaryMaterials(p, r));
    add(out, "report gas assessment", report::gasAssessmentPage(r, p, s.mixture, true, false));
    add(out, "report dynamics page", report::dynamicsPage(p, r));
    add(out, "report API 618 criteria", report::api618CriteriaRows(r, p, s.mixture, false));
    add(out, "report valve engineering criteria", report::valveEngineeringCriteriaRows(r, p));
    add(out, "report tab", report::reportTab(p, r));
    add(out, "report performance page", report::performancePage(p, r));
    add(out, "report charts page", report::chartsPageCharts(p, r));

    model::HLMProject project;
    project.params = p;
    project.gasMixture = s.mixture;
    const std::optional<analysis::AnalysisResult> held = r;
    const assistant::PromptSource source{.project = project, .result = held};
    add(out, "assistant prompt", lines(assistant::buildSystemPrompt(source)));
    add(out, "run_analysis answer", lines(assistant::latestAnalysisSummary(source)));
    return out;
}

QStringList requestText(const charts::ChartRequest& request) {
    QStringList out;
    for (const charts::SeriesRequest& series : request.series) {
        out << series.name;
        for (const charts::ChartPoint& point : series.points) out << QString::asprintf("%.6g %.6g", point.x, point.y);
    }
    return out;
}

//! Every surface of a train's chain run: the Multi-Stage screen, its report pages, the status line after
//! Run All Stages and the assistant's prompt.
Rendering renderTrain(const analysis::MultiStageResult& chain, const model::HLMProject& project) {
    Rendering out;
    add(out, "totals tiles", multistage::totalsTiles(chain));
    add(out, "stage table", multistage::stageTable(chain));
    add(out, "interstage rows", multistage::interstageRows(chain));
    add(out, "power chart", multistage::powerChart(chain, QStringLiteral("shaft"), QStringLiteral("loss")));
    add(out, "power total", multistage::powerTotalText(chain));
    add(out, "not computed lines", multistage::notComputedLines(chain));
    add(out, "chain run line", multistage::chainRunLine(chain));
    add(out, "report multi-stage summary", report::multiStageSummaryPage(project.params, chain));
    for (const analysis::StageResult& stage : chain.stages) {
        report::StageDetailPage page = report::stageDetailPage(stage, static_cast<std::int64_t>(chain.stages.size()));
        // The record the health bar is painted from: it paints the total the page holds, as the catalogue reads it.
        page.health = {};
        const std::string name = "report stage detail " + std::to_string(stage.stageNumber);
        // The lift chart's gaps are NaN, which no two renderings hold equal: its points are compared as text.
        add(out, name + " lift chart", requestText(page.liftChart));
        page.liftChart = {};
        add(out, name, std::move(page));
    }
    add(out, "status line", status::multiStageDone(static_cast<std::int64_t>(chain.stages.size()),
                                                   analysis::shownChainQuantity(QuantityId::TrainShaftPower, chain)));
    const std::optional<analysis::AnalysisResult> none;
    add(out, "assistant prompt",
        lines(assistant::buildSystemPrompt({.project = project, .result = none, .chain = &chain})));
    return out;
}

// ==== The result fields behind a withheld figure ====

using Fields = std::map<std::string, std::vector<double*>>;

bool withheldForPassage(const ShownQuantity& q) {
    return analysis::withheldForNoGas(q) || analysis::namesAStage(q.reason) || q.reason.starts_with("stage ");
}

//! How one record of a stage is read: every figure as the gate shows it, and as it reads before the gate.
template <class Record>
struct Reader {
    std::function<ShownQuantity(QuantityTag, const Record&)> shown;
    std::function<std::optional<double>(QuantityTag, const Record&)> ungated;
    //! Why a valve stays shut, naming the forces, and the gas passage: the state the analysis decides, which
    //! every surface says.
    std::function<std::string(const Record&)> openingState;
};

std::vector<QuantityTag> everyTag() {
    std::vector<QuantityTag> tags;
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuantityId::Count); ++i)
        for (const QuantityPlace place : analysis::quantityPlaces(static_cast<QuantityId>(i)))
            tags.push_back({static_cast<QuantityId>(i), place});
    return tags;
}

template <class Record>
std::vector<ShownQuantity> shownFigures(const Reader<Record>& reader, const Record& record) {
    std::vector<ShownQuantity> out;
    for (const QuantityTag tag : everyTag()) out.push_back(reader.shown(tag, record));
    return out;
}

//! Each field of `behind` moved by x → x·scale + offset.
void moveFields(Fields& fields, std::span<const std::string> behind, double scale, double offset) {
    for (const std::string& field : behind)
        for (double* x : fields.at(field)) *x = *x * scale + offset;
}

void addReals(Fields& fields, const std::string& prefix, auto& record) {
    analysis::forEachReal(record, prefix, [&](const std::string& path, double& x) { fields[fieldOf(path)].push_back(&x); });
}

Fields realsOf(analysis::AnalysisResult& result) {
    Fields fields;
    addReals(fields, std::string(), result);
    return fields;
}

//! A chain stage's reals, by the names of the single-stage result's fields they stand for.
Fields realsOf(analysis::StageResult& stage, const std::string& prefix = {}) {
    Fields fields;
    addReals(fields, prefix + "flowResult", stage.flowResult);
    addReals(fields, prefix + "odeResult", stage.odeResult);
    addReals(fields, prefix + "dischargeOdeResult", stage.odeResultDis);
    addReals(fields, prefix + "ceOdeResult", stage.ceOdeResult);
    addReals(fields, prefix + "ceDisOdeResult", stage.ceOdeResultDis);
    addReals(fields, prefix + "valveTiming", stage.valveTiming);
    addReals(fields, prefix + "eosSuc", stage.eosSuc);
    addReals(fields, prefix + "eosDis", stage.eosDis);
    addReals(fields, prefix + "healthScore", stage.healthScore);
    for (auto [name, x] : {std::pair{"tDis", &stage.tDis}, {"tDisCorrected", &stage.tDisCorrected},
                           {"pulsationFactor", &stage.pulsationFactor},
                           {"governingFlutterRisk", &stage.governingFlutterRisk},
                           {"impactLimitMs", &stage.impactLimitMs}})
        fields[prefix + name].push_back(x);
    return fields;
}

std::string stagePrefix(const analysis::StageResult& stage) { return "stage " + std::to_string(stage.stageNumber) + ": "; }

//! Every computed stage's reals, each named after its stage.
Fields realsOf(analysis::MultiStageResult& chain) {
    Fields fields;
    for (analysis::StageResult& stage : chain.stages)
        if (stage.isComputed()) fields.merge(realsOf(stage, stagePrefix(stage)));
    return fields;
}

//! The fields behind a withheld figure: moving one moves no figure the gate shows, and moves a withheld
//! figure's own reading or is a field the engine works out of a withheld figure.
template <class Record>
std::vector<std::string> fieldsBehindWithheld(Record record, const Reader<Record>& reader) {
    const Fields fields = realsOf(record);
    const std::vector<QuantityTag> tags = everyTag();
    const std::vector<ShownQuantity> shown = shownFigures(reader, record);
    const std::string opening = reader.openingState(record);
    std::set<QuantityId> withheldIds;
    std::vector<std::size_t> withheld;
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (withheldForPassage(shown[i])) {
            withheld.push_back(i);
            withheldIds.insert(tags[i].id);
        }
    std::vector<std::optional<double>> raw;
    for (const std::size_t i : withheld) raw.push_back(reader.ungated(tags[i], record));
    std::vector<std::string> behind;
    for (const auto& [field, reals] : fields) {
        std::vector<double> kept;
        for (double* x : reals) {
            kept.push_back(*x);
            *x = *x * 1.37 + 0.71;
        }
        // A field the engine works out of a withheld figure is behind it, whatever reads it, save a figure
        // that stands beside its withheld source by choice (standingFigures).
        const bool workedFromWithheld = std::ranges::any_of(analysis::resultFieldSources(), [&](const auto& source) {
            return source.field == field && withheldIds.contains(source.figure);
        });
        bool movesWithheld = workedFromWithheld;
        for (std::size_t k = 0; k < withheld.size() && !movesWithheld; ++k)
            movesWithheld = reader.ungated(tags[withheld[k]], record) != raw[k];
        const std::vector<ShownQuantity> after = shownFigures(reader, record);
        bool movesShown = false;
        bool movesStanding = false;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (after[i] == shown[i]) continue;
            movesShown = true;
            movesStanding = movesStanding || std::ranges::any_of(analysis::standingFigures(), [&](const auto& figure) {
                                return figure.id == tags[i].id;
                            });
        }
        if (movesWithheld && (workedFromWithheld || !movesShown) && !movesStanding &&
            reader.openingState(record) == opening)
            behind.push_back(field);
        for (std::size_t i = 0; i < reals.size(); ++i) *reals[i] = kept[i];
    }
    return behind;
}

Reader<analysis::AnalysisResult> stageReader(const Stage& s) {
    return {.shown = [&s](QuantityTag tag, const analysis::AnalysisResult& r) {
                return analysis::shownQuantity(tag, r, s.params, s.mixture);
            },
            .ungated = [&s](QuantityTag tag, const analysis::AnalysisResult& r) {
                return analysis::ungatedValue(tag, r, s.params, s.mixture);
            },
            .openingState = [&s](const analysis::AnalysisResult& r) {
                return analysis::valveOpeningText(analysis::valveOpeningVerdict(r, s.params), l10n::AppLanguage::En) +
                       std::string(analysis::gasPassageReason(analysis::decideGasPassage(r, s.params).stage));
            }};
}

const Reader<analysis::StageResult> kChainStageReader{
    .shown = [](QuantityTag tag, const analysis::StageResult& stage) { return analysis::chainStageQuantity(tag, stage); },
    .ungated = [](QuantityTag tag, const analysis::StageResult& stage) {
        return analysis::ungatedValue(tag, analysis::chainStageResult(stage), stage.params);
    },
    .openingState = [](const analysis::StageResult& stage) {
        return analysis::valveOpeningText(analysis::valveOpeningVerdict(analysis::chainStageResult(stage), stage.params),
                                          l10n::AppLanguage::En) +
               std::string(analysis::gasPassageReason(analysis::chainStagePassage(stage)));
    }};


std::vector<std::string> fieldsBehindWithheld(const analysis::MultiStageResult& chain) {
    std::vector<std::string> behind;
    for (const analysis::StageResult& stage : chain.stages) {
        if (!stage.isComputed()) continue;
        for (const std::string& field : fieldsBehindWithheld(stage, kChainStageReader))
            behind.push_back(stagePrefix(stage) + field);
    }
    return behind;
}

//! Renders `record` with the fields behind its withheld figures set two ways and expects every surface alike;
//! a surface that differs is reported with the fields that move it.
template <class Record>
void expectNothingMoves(const Record& record, const std::vector<std::string>& behind, const auto& render) {
    const auto moved = [&](std::span<const std::string> fields, double scale, double offset) {
        Record copy = record;
        Fields reals = realsOf(copy);
        moveFields(reals, fields, scale, offset);
        return render(copy);
    };
    const Rendering a = moved(behind, 1.37, 0.71);
    const Rendering b = moved(behind, 0.53, 0.29);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].second->sameAs(*b[i].second)) continue;
        std::string movers;
        for (const std::string& field : behind)
            if (!moved({&field, 1}, 1.37, 0.71)[i].second->sameAs(*moved({&field, 1}, 0.53, 0.29)[i].second))
                movers += " " + field;
        ADD_FAILURE() << a[i].first << " moves with a field behind a withheld figure:" << movers
                      << a[i].second->difference(*b[i].second);
    }
}

// ==== The stages tried ====

struct Tried {
    std::string name;
    model::CompressorParams params;
    analysis::GasPassage passage;  //!< the state the stage is tried for
    std::size_t trainIndex = 0;  //!< its place in the demo's train
    std::vector<model::GasFraction> gas{};  //!< its gas; the demo's where empty
};

std::vector<Tried> triedStages() {
    const model::HLMProject demo = loadDemo();
    using model::ValveType;
    using analysis::GasPassage;
    std::vector<Tried> tried;
    model::CompressorParams shut = demo.params;
    shut.springPreload = 60.0;
    tried.push_back({"demo stage 1 at 60 N (shut ring)", shut, GasPassage::ValveDoesNotOpen, 0});
    model::CompressorParams disc = *demo.stage(2);
    editors::chooseValveType(disc, ValveType::MushroomDisc);
    tried.push_back({"demo stage 3 as a mushroom disc (choked)", disc, GasPassage::FlowChoked, 2});
    model::CompressorParams shutDisc = disc;
    shutDisc.springPreload = 3000.0;
    tried.push_back({"demo stage 3 as a mushroom disc at 3000 N (shut)", shutDisc, GasPassage::ValveDoesNotOpen, 2});
    model::CompressorParams feather = demo.params;
    editors::chooseValveType(feather, ValveType::Feather);
    feather.springPreload = 3000.0;
    tried.push_back({"demo stage 1 as a feather at 3000 N (shut)", feather, GasPassage::ValveDoesNotOpen, 0});
    model::CompressorParams ball = demo.params;
    editors::chooseValveType(ball, ValveType::Poppet);
    editors::chooseSubtype(ball, model::ValveSubtype::Spherical);
    tried.push_back({"demo stage 1 as a ball poppet (choked)", ball, GasPassage::FlowChoked, 0});
    model::CompressorParams reed = demo.params;
    editors::chooseValveType(reed, ValveType::Reed);
    // At its own lift the reed's drop, worked over the window its cylinder drives it open, leaves the flow
    // unchoked; at 40 % of it both ends choke.
    reed.liftInch *= 0.4;
    reed.liftDisInch *= 0.4;
    tried.push_back({"demo stage 1 as a reed at 40 % of its lift (choked)", reed, GasPassage::FlowChoked, 0});
    // At a 0.25 mm lift demo stage 3's ring, plate and poppet choke: the ring's Y of 0.6866 once worked back
    // to a 9.02 bar drop on its 7.22 bar line, and the poppet's ratio across the valve read 0.0000.
    for (const auto& [type, name] :
         {std::pair{ValveType::FlatRing, "ring"}, {ValveType::Plate, "plate"}, {ValveType::Poppet, "poppet"}}) {
        model::CompressorParams small = *demo.stage(2);
        editors::chooseValveType(small, type);
        small.liftInch = small.liftDisInch = 0.25 / util::kMmPerInch;
        tried.push_back({std::string("demo stage 3 as a ") + name + " at a 0.25 mm lift (choked)", small, GasPassage::FlowChoked, 2});
    }
    return tried;
}

model::HLMProject demoHolding(const Tried& t) {
    model::HLMProject demo = loadDemo();
    if (t.trainIndex == 0)
        demo.params = t.params;
    else
        demo.additionalStages[t.trainIndex - 1] = t.params;
    return demo;
}

constexpr l10n::AppLanguage kLanguages[] = {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru};

TEST(AWithheldFigureMovesNothing, NoStageSurfaceMovesWithAFieldBehindAWithheldFigure) {
    for (const Tried& t : triedStages()) {
        SCOPED_TRACE(t.name);
        const Stage s = analysed(t.name, t.params, loadDemo().gasMixture);
        ASSERT_TRUE(s.result.isComplete());
        ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, t.passage);
        const std::vector<std::string> behind = fieldsBehindWithheld(s.result, stageReader(s));
        EXPECT_FALSE(behind.empty());
        for (const l10n::AppLanguage language : kLanguages) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            expectNothingMoves(s.result, behind, [&](const analysis::AnalysisResult& r) {
                return renderStage({s.name, s.params, s.mixture, r});
            });
        }
    }
}

TEST(AWithheldFigureMovesNothing, AChokedPoppetsJetLifeAndContactReadOneStateOnEverySurface) {
    const Tried ball = triedStages().at(4);
    const Stage s = analysed(ball.name, ball.params, loadDemo().gasMixture);
    ASSERT_TRUE(s.result.poppetFIV);
    const auto shown = [&](QuantityId id) { return analysis::shownQuantity(id, s.result, s.params, s.mixture); };
    const test::LanguageScope german(l10n::AppLanguage::De);
    // The jet the FIV note names is worked from the drop the choke withholds: the note says so, in German.
    const ShownQuantity vortex = shown(QuantityId::PoppetVortexFrequency);
    ASSERT_FALSE(vortex.value);
    EXPECT_EQ(results::transverseFIV(s.result, s.params).note, QStringLiteral("v_jet: ") + ui::quantityText(vortex));
    // One life on the chip, the Performance row that names it and the prompt: its motion is scored.
    const ShownQuantity life = shown(QuantityId::EstimatedLife);
    ASSERT_TRUE(life.value);
    const QString hours = QString::fromStdString(util::groupedWhole(*life.value));
    EXPECT_TRUE(results::healthCard(s.result, s.params).lifeText.contains(hours));
    // The P_contact the PV rows take is shown beside them, as for a ring.
    const ShownQuantity contact = shown(QuantityId::PvContactPressure);
    ASSERT_TRUE(contact.value);
    for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
        if (row.label.startsWith(QStringLiteral("Field life"))) {
            EXPECT_TRUE(row.stage.contains(hours)) << row.stage.toStdString();
        }
        if (row.label.startsWith(QStringLiteral("P_contact"))) {
            EXPECT_EQ(row.stage, ui::quantityText(contact));
        }
    }
    model::HLMProject project;
    project.params = s.params;
    const std::optional<analysis::AnalysisResult> held = s.result;
    EXPECT_NE(assistant::latestAnalysisSummary({.project = project, .result = held}).find("Est. life: " + hours.toStdString() + " h"),
              std::string::npos);
}

TEST(AWithheldFigureMovesNothing, AShutFeathersPulsationGivesTheReasonItsPagesAgreeOn) {
    // Its flow gives no speed of sound to judge a pipe's pulsation by, but first it passes no gas: the
    // checklist, the API 618 tab and the Performance table say so, as the pulsation factor beside them does.
    const Tried feather = triedStages().at(3);
    const Stage s = analysed(feather.name, feather.params, loadDemo().gasMixture);
    ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::ValveDoesNotOpen);
    for (const l10n::AppLanguage language : kLanguages) {
        const test::LanguageScope scope(language);
        SCOPED_TRACE(std::string(rawValue(language)));
        const QString factor = ui::quantityText(analysis::shownQuantity(QuantityId::PulsationFactor, s.result, s.params));
        EXPECT_EQ(factor, ui::notComputedText(analysis::gasPassageReason(analysis::GasPassage::ValveDoesNotOpen)));
        const auto checks = report::summaryChecklist(s.params, s.mixture, s.result);
        const auto pulsation = std::ranges::find(checks, ui::localizedText(l10n::L10n::pulsationApi618), &report::SummaryCheck::label);
        ASSERT_NE(pulsation, checks.end());
        EXPECT_EQ(pulsation->notComputed, factor);
        for (const results::AssessmentRow& row : results::assessmentRows(s.result, s.params, s.mixture))
            if (row.label.startsWith(QStringLiteral("Pulsation (API 618)"))) {
                EXPECT_EQ(row.value, factor);
            }
        // The Performance table says why the pipe's figures are missing on the first of them.
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            if (row.label.startsWith(QStringLiteral("Pulsation  v_mean"))) {
                EXPECT_EQ(row.stage, factor);
            }
    }
}

TEST(AWithheldFigureMovesNothing, AShutDiscsCardsJudgeNoFigureTheyWithhold) {
    // The bounce card of the disc shut at 3000 N reads why its count is withheld: no verdict stands under it.
    const Tried shutDisc = triedStages().at(2);
    const Stage s = analysed(shutDisc.name, shutDisc.params, loadDemo().gasMixture);
    const ShownQuantity bounces = analysis::shownQuantity(QuantityId::BounceCount, s.result, s.params);
    ASSERT_TRUE(analysis::withheldForNoGas(bounces));
    for (const l10n::AppLanguage language : kLanguages) {
        const test::LanguageScope scope(language);
        SCOPED_TRACE(std::string(rawValue(language)));
        const results::ValveEngineeringModel tab = results::valveEngineeringTab(s.result, s.params);
        const results::EngineeringCard* card = tab.card(results::EngineeringSlot::ValveBounce);
        ASSERT_NE(card, nullptr);
        const std::optional<results::CardFootnote> note = card->body.footnote();
        ASSERT_TRUE(note.has_value());
        EXPECT_TRUE(note->verdict.empty()) << note->verdict.front().text.toStdString();
    }
}

std::vector<std::pair<std::string, model::HLMProject>> triedTrains() {
    std::vector<std::pair<std::string, model::HLMProject>> trains;
    for (const Tried& t : triedStages()) trains.emplace_back("the demo holding " + t.name, demoHolding(t));
    // Its fifth stage's suction is a liquid at 5 °C: that stage's own run is refused, the chain completes.
    model::HLMProject cold = loadDemo();
    cold.additionalStages.back().tSucC = 5.0;
    trains.emplace_back("the demo with its fifth stage at 5 °C suction", cold);
    return trains;
}

TEST(AWithheldFigureMovesNothing, NoTrainSurfaceMovesWithAFieldBehindAWithheldFigure) {
    for (const auto& [name, demo] : triedTrains()) {
        SCOPED_TRACE(name);
        const analysis::MultiStageOutcome outcome =
            analysis::MultiStageChain::runProject(demo, std::nullopt, [](std::string_view) {});
        const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
        ASSERT_NE(chain, nullptr);
        const std::vector<std::string> behind = fieldsBehindWithheld(*chain);
        for (const l10n::AppLanguage language : kLanguages) {
            const test::LanguageScope scope(language);
            SCOPED_TRACE(std::string(rawValue(language)));
            expectNothingMoves(*chain, behind,
                               [&](const analysis::MultiStageResult& moved) { return renderTrain(moved, demo); });
        }
    }
}

// ==== The seam: a withheld figure scaled where the engine computes it ====

using physics::ScaledEnds;

//! One figure the analysis may withhold, and its scale where the engine computes it.
struct ScaledFigure {
    std::string name;
    QuantityId figure;  //!< withheld at every place the scale moves
    double physics::WithholdableScales::*scale;
    bool perEnd = false;                   //!< scaled at one cylinder end alone as well as at both
    std::optional<QuantityPlace> place{};  //!< the one place of the figure the scale moves, where not all
};

const ScaledFigure kLossModelDrop{"the loss model's drop", QuantityId::ValvePressureDrop,
                                  &physics::WithholdableScales::lossModelDrop, true};
const ScaledFigure kDrawnFlow{"the capacity", QuantityId::CylinderEndCapacity, &physics::WithholdableScales::drawnFlow,
                              true};
const ScaledFigure kGasVelocity{"the gas velocity", QuantityId::SimulatedGasVelocity,
                                &physics::WithholdableScales::gasVelocity, true};
const ScaledFigure kDischargeSoundSpeed{"the discharge's sound speed", QuantityId::SoundSpeed,
                                        &physics::WithholdableScales::dischargeSoundSpeed, false,
                                        QuantityPlace::Discharge};
const ScaledFigure kDischargeTemperature{"the discharge temperature", QuantityId::DischargeTemperatureBeforeCorrection,
                                         &physics::WithholdableScales::dischargeTemperature};
const ScaledFigure* const kScaledFigures[] = {&kLossModelDrop, &kDrawnFlow, &kGasVelocity, &kDischargeSoundSpeed,
                                             &kDischargeTemperature};

bool atEnds(QuantityPlace place, ScaledEnds ends) {
    using P = QuantityPlace;
    switch (ends) {
        case ScaledEnds::Both: return true;
        case ScaledEnds::HeadEnd:
            return place == P::HeadEnd || place == P::HeadEndSuction || place == P::HeadEndDischarge;
        case ScaledEnds::CrankEnd:
            return place == P::CrankEnd || place == P::CrankEndSuction || place == P::CrankEndDischarge;
    }
    return false;
}

//! One stage with one figure scaled where the engine computes it, at some of its cylinder ends.
struct SeamCase {
    const Tried* stage;
    const ScaledFigure* figure;
    ScaledEnds ends = ScaledEnds::Both;

    std::string name() const {
        const char* at = ends == ScaledEnds::HeadEnd    ? " at the head end"
                         : ends == ScaledEnds::CrankEnd ? " at the crank end"
                                                        : "";
        return stage->name + ", " + figure->name + " scaled" + at;
    }
};

//! The stage analysed with the case's figure scaled by `factor` where the engine computes it.
Stage analysedScaled(const SeamCase& c, double factor) {
    physics::WithholdableScales scales;
    scales.*c.figure->scale = factor;
    scales.ends = c.ends;
    const physics::ScopedWithholdableScales scoped(scales);
    return analysed(c.stage->name, c.stage->params, c.stage->gas.empty() ? loadDemo().gasMixture : c.stage->gas);
}

std::string decidedState(const Stage& s) {
    return analysis::valveOpeningText(analysis::valveOpeningVerdict(s.result, s.params), l10n::AppLanguage::En) +
           std::string(analysis::gasPassageReason(analysis::decideGasPassage(s.result, s.params).stage));
}

//! Whether the two scales keep the state the analysis decides, at every valve, and withhold the figure at every
//! place they move it.
bool withheldWhereScaled(const SeamCase& c, const Stage& a, const Stage& b) {
    if (!a.result.isComplete() || !b.result.isComplete()) return false;
    if (decidedState(a) != decidedState(b) ||
        analysis::decideGasPassage(a.result, a.params) != analysis::decideGasPassage(b.result, b.params))
        return false;
    for (const Stage* s : {&a, &b})
        for (const QuantityPlace place : analysis::quantityPlaces(c.figure->figure)) {
            if (c.figure->place ? place != *c.figure->place : !atEnds(place, c.ends)) continue;
            if (analysis::shownQuantity({c.figure->figure, place}, s->result, s->params, s->mixture).value)
                return false;
        }
    return true;
}

//! The cases a stage holds: each figure scaled at both ends and, where it is an end's own, at each end alone.
std::vector<SeamCase> seamCases(const Tried& t) {
    std::vector<SeamCase> cases;
    for (const ScaledFigure* figure : kScaledFigures) {
        cases.push_back({&t, figure});
        if (!figure->perEnd) continue;
        cases.push_back({&t, figure, ScaledEnds::HeadEnd});
        cases.push_back({&t, figure, ScaledEnds::CrankEnd});
    }
    return cases;
}

//! Runs the case where its scales keep the stage's state and withhold the figure, and expects no surface to
//! move between the two scales; false where the case does not hold so.
bool expectNoSurfaceMoves(const SeamCase& c) {
    const Stage a = analysedScaled(c, 1.1);
    const Stage b = analysedScaled(c, 0.9);
    if (!withheldWhereScaled(c, a, b)) return false;
    SCOPED_TRACE(c.name());
    const Rendering ra = renderStage(a);
    const Rendering rb = renderStage(b);
    EXPECT_EQ(ra.size(), rb.size());
    for (std::size_t i = 0; i < std::min(ra.size(), rb.size()); ++i)
        EXPECT_TRUE(ra[i].second->sameAs(*rb[i].second))
            << ra[i].first << " moves with " << c.figure->name << ra[i].second->difference(*rb[i].second);
    return true;
}

//! The demo's third stage as a ball poppet at a 0.25 mm lift, whose loss model's drop (711 bar at the
//! discharge, 316 bar at the suction, on a stage difference of 10.68 bar) chokes it.
Tried chokedBallAtSmallLift() {
    model::CompressorParams ball = *loadDemo().stage(2);
    editors::chooseValveType(ball, model::ValveType::Poppet);
    editors::chooseSubtype(ball, model::ValveSubtype::Spherical);
    ball.liftInch = ball.liftDisInch = 0.25 / util::kMmPerInch;
    return {"demo stage 3 as a ball poppet at a 0.25 mm lift (choked)", ball, analysis::GasPassage::FlowChoked, 2};
}

// A figure withheld as invalid feeds nothing, inside the physics too: scaled where the engine computes it,
// with everything the engine works from it moving with it, no surface moves. Each tried stage is scaled in
// every figure its state withholds, at both cylinder ends and at each alone. Once, a choked poppet's motion was
// driven by the loss model's drop: its impacts, impact force, contact stress and life moved with it; and the
// API 618 velocity of a choked plate or reed, worked from the capacity the choke withholds, moved with it on
// the Performance table, the checklists, the health card and the assistant's answers; and a choked ring's P-V
// cards came and went as its withheld drop drew its cylinder to vacuum or not.
TEST(AWithheldFigureMovesNothing, NoSurfaceMovesWithAWithheldFigureScaledWhereItIsComputed) {
    std::vector<Tried> tried = triedStages();
    tried.push_back(chokedBallAtSmallLift());
    const test::LanguageScope english(l10n::AppLanguage::En);
    std::set<std::string> run;
    for (const Tried& t : tried)
        for (const SeamCase& c : seamCases(t))
            if (expectNoSurfaceMoves(c)) run.insert(c.name());
    // The cases the leaks were seen on hold the state that withholds the figure.
    const auto named = [&](std::size_t stage, const ScaledFigure& figure, ScaledEnds ends = ScaledEnds::Both) {
        return SeamCase{&tried.at(stage), &figure, ends}.name();
    };
    for (const std::string& c :
         {named(tried.size() - 1, kLossModelDrop), named(tried.size() - 1, kDrawnFlow), named(4, kGasVelocity),
          named(6, kLossModelDrop), named(6, kLossModelDrop, ScaledEnds::CrankEnd),
          named(5, kDrawnFlow), named(5, kGasVelocity), named(7, kDrawnFlow, ScaledEnds::HeadEnd),
          named(7, kGasVelocity, ScaledEnds::HeadEnd), named(0, kDrawnFlow), named(2, kDischargeSoundSpeed)})
        EXPECT_TRUE(run.contains(c)) << c;
}

//! A seeded set of generated stages: each valve family on a gas of the database, at a pressure ratio and a speed
//! drawn from a fixed seed, and turned into each state the analysis decides: as the family's stage is, under a
//! preload no drive lifts, at a lift of 0.25 mm or 0.5 mm, and with one narrow suction valve at its crank end.
std::vector<Tried> generatedStages() {
    std::mt19937 draw(20251218u);
    const auto pick = [&draw](auto& options) -> auto& { return options[draw() % std::size(options)]; };
    const std::vector<test::NamedStage> families = test::allFamilyStages();
    const char* const gases[] = {"CH4", "N2", "CO2", "H2", "Air", "He", "C2H6"};
    const double ratios[] = {1.3, 2.0, 3.0, 4.5};
    const double speeds[] = {360.0, 600.0, 990.0, 1500.0};
    const char* const turns[] = {"as drawn", "at 3000 N", "at a 0.25 mm lift", "with a narrow crank-end suction",
                                 "at a 0.5 mm lift"};
    std::vector<Tried> stages;
    for (std::size_t i = 0; i < 20; ++i) {
        const test::NamedStage& family = families[i % families.size()];
        const std::size_t turn = i % std::size(turns);
        model::CompressorParams p = family.params;
        const char* gas = pick(gases);
        const double ratio = pick(ratios);
        p.pDisGauge = ratio * p.pSucGauge;
        p.rpm = pick(speeds);
        if (turn == 1) p.springPreload = 3000.0;
        if (turn == 2 || turn == 4) p.liftInch = p.liftDisInch = (turn == 2 ? 0.25 : 0.5) / util::kMmPerInch;
        if (turn == 3) {
            p.ceSuctionValves = 1;
            p.valveOD *= 0.6;
            p.rpm = 990.0;
        }
        std::vector<model::GasFraction> mixture(1);
        mixture[0].componentID = gas;
        mixture[0].molPercent = 100.0;
        const std::string name = family.name + " on " + gas + " at a ratio of " + util::sprintf("%.1f", ratio) + ", " +
                                 util::sprintf("%.0f", p.rpm) + " rpm, " + turns[turn];
        const Stage s = analysed(name, p, mixture);
        stages.push_back({name, p, analysis::decideGasPassage(s.result, s.params).stage, 0, mixture});
    }
    return stages;
}

// The same over the generated stages: every figure each one's state withholds, scaled where the engine computes
// it at both cylinder ends and at each alone, moves no surface; among them stages whose valves stay shut, whose
// flow chokes, that leave the loss model's range and one whose crank end draws no gas.
TEST(AWithheldFigureMovesNothing, NoSurfaceOfAGeneratedStageMovesWithAWithheldFigureScaled) {
    const std::vector<Tried> stages = generatedStages();
    const test::LanguageScope english(l10n::AppLanguage::En);
    std::set<analysis::GasPassage> states;
    std::size_t run = 0;
    for (const Tried& t : stages) {
        const Stage s = analysed(t.name, t.params, t.gas);
        const analysis::GasPassageState state = analysis::decideGasPassage(s.result, s.params);
        states.insert({state.stage, state.headEndSuction, state.headEndDischarge, state.crankEndSuction,
                       state.crankEndDischarge});
        for (const SeamCase& c : seamCases(t)) run += expectNoSurfaceMoves(c) ? 1 : 0;
    }
    using analysis::GasPassage;
    for (const GasPassage state : {GasPassage::ValveDoesNotOpen, GasPassage::FlowChoked, GasPassage::NoGasDrawn,
                                   GasPassage::LossModelPastRange})
        EXPECT_TRUE(states.contains(state)) << analysis::gasPassageReason(state);
    EXPECT_GE(run, stages.size());
}

// An end that draws no gas makes no drop: its valves are driven by what the cylinder gives, as where the loss
// model does not hold. The tests' ring at 20 → 240 bar g draws none at its crank end; its crank end's channel
// rings were once driven by that end's loss-model drop, so that their impacts (6.27 / 8.49 m/s at the drop
// scaled by 1.1, 5.41 / 7.51 m/s at 0.9), lives and noise moved with a drop the analysis withholds.
TEST(AWithheldFigureMovesNothing, AnEndThatDrawsNoGasIsDrivenByNoDrop) {
    model::CompressorParams ring = test::ringStage();
    ring.pDisGauge = 240.0;
    const auto scaled = [&](double factor) {
        physics::WithholdableScales scales;
        scales.lossModelDrop = factor;
        const physics::ScopedWithholdableScales scoped(scales);
        return analysed("ring valve at 20 → 240 bar", ring, test::naturalGasMixture());
    };
    const Stage a = scaled(1.1);
    const Stage b = scaled(0.9);
    for (const Stage* s : {&a, &b}) {
        ASSERT_EQ(s->result.flowResult.capCE, 0.0);
        ASSERT_FALSE(analysis::passesGas(analysis::decideGasPassage(s->result, s->params).through(QuantityPlace::CrankEnd)));
    }
    EXPECT_TRUE(a.result.ceOdeResult == b.result.ceOdeResult) << "the crank end's suction run moves";
    EXPECT_TRUE(a.result.ceDisOdeResult == b.result.ceDisOdeResult) << "the crank end's discharge run moves";
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const QuantityTag tag : everyTag()) {
        if (tag.place != QuantityPlace::CrankEnd && tag.place != QuantityPlace::CrankEndSuction &&
            tag.place != QuantityPlace::CrankEndDischarge)
            continue;
        const ShownQuantity atA = analysis::shownQuantity(tag, a.result, a.params, a.mixture);
        const ShownQuantity atB = analysis::shownQuantity(tag, b.result, b.params, b.mixture);
        EXPECT_TRUE(atA == atB) << analysis::quantityKey(tag) << ": " << ui::quantityText(atA).toStdString() << " / "
                                << ui::quantityText(atB).toStdString();
    }
}

// A figure worked from a withheld one is withheld with that figure's reason, whatever it is named: the
// curtain velocity and its Mach number past a choke (once 1159.77 m/s and Ma 4.219 beside a withheld gas
// velocity), the API 618 velocity of a plate or reed, taken from the flow its ends draw, and the velocity score
// on it, Plastinin's F and Frenkel's M beside a withheld capacity (once F 0.3806 ✗ from 19.3 Nm³/min shown
// nowhere, and "not given by this run" on the ring and poppet), creep, the ideal volumetric efficiency, the
// seat's leak, open and closed, and the flow sections beside a withheld discharge temperature (once moving with it
// on a shut valve), and a shut valve's rebounds (once 0.000 m/s and 0 rebounds beside bounces withheld).
TEST(AWithheldFigureMovesNothing, AFigureWorkedFromAWithheldOneIsWithheldWithItsReason) {
    struct Row {
        std::size_t stage;  // in triedStages()
        QuantityTag figure;
        QuantityTag source;
    };
    using P = QuantityPlace;
    const Row rows[] = {
        {4, {QuantityId::CurtainVelocity, P::Suction}, {QuantityId::SimulatedGasVelocity, P::HeadEndSuction}},
        {4, {QuantityId::CurtainVelocity, P::Discharge}, {QuantityId::SimulatedGasVelocity, P::HeadEndDischarge}},
        {4, {QuantityId::CurtainMach, P::HeadEndSuction}, {QuantityId::SimulatedGasVelocity, P::HeadEndSuction}},
        {7, {QuantityId::PlastininF}, {QuantityId::Capacity}},
        {7, {QuantityId::FrenkelMach, P::Suction}, {QuantityId::Capacity}},
        {7, {QuantityId::FrenkelMach, P::Discharge}, {QuantityId::Capacity}},
        {6, {QuantityId::PlastininF}, {QuantityId::Capacity}},
        {8, {QuantityId::PlastininF}, {QuantityId::Capacity}},
        {0, {QuantityId::CreepStrain}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {0, {QuantityId::CreepPreloadLoss}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::IdealVolumetricEfficiency, P::HeadEnd}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::OpenSeatLeakFlow, P::HeadEndDischarge}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::FrenkelPhi, P::Suction}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::PlastininPhi, P::Discharge}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::PlastininAlpha}, {QuantityId::DischargeTemperatureBeforeCorrection}},
        {2, {QuantityId::ReboundVelocity, P::Suction}, {QuantityId::BounceCount}},
        {2, {QuantityId::ReboundsPerClosing, P::Discharge}, {QuantityId::BounceCount}},
        {2, {QuantityId::ExtraWearCycles}, {QuantityId::BounceCount}},
        {5, {QuantityId::GasVelocityApi618, P::Suction}, {QuantityId::Capacity}},
        {7, {QuantityId::GasVelocityApi618, P::Discharge}, {QuantityId::Capacity}},
        {7, {QuantityId::HealthVelocityScore}, {QuantityId::Capacity}},
    };
    const std::vector<Tried> tried = triedStages();
    std::map<std::size_t, Stage> stages;
    for (const Row& row : rows) {
        const Tried& t = tried.at(row.stage);
        if (!stages.contains(row.stage)) stages.emplace(row.stage, analysed(t.name, t.params, loadDemo().gasMixture));
        const Stage& s = stages.at(row.stage);
        const ShownQuantity figure = analysis::shownQuantity(row.figure, s.result, s.params, s.mixture);
        const ShownQuantity source = analysis::shownQuantity(row.source, s.result, s.params, s.mixture);
        SCOPED_TRACE(t.name + ": " + std::string(analysis::quantityInfo(row.figure.id).key));
        ASSERT_FALSE(source.value);
        EXPECT_FALSE(figure.value) << *figure.value;
        EXPECT_EQ(figure.reason, source.reason);
    }
}

// A verdict read from a withheld figure is withheld, and a withheld figure says the state's reason: the shut
// disc's harmonics judged no "OK" beside a withheld acoustic margin, and the shut ring's declared discharge
// temperature, entered, is not asked for again.
TEST(AWithheldFigureMovesNothing, NoVerdictOrRequestStandsBesideAWithheldFigure) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const std::vector<Tried> tried = triedStages();
    const Stage disc = analysed(tried.at(2).name, tried.at(2).params, loadDemo().gasMixture);
    const ShownQuantity margin = analysis::shownQuantity(QuantityId::AcousticHarmonicMargin, disc.result, disc.params);
    ASSERT_TRUE(analysis::withheldForNoGas(margin));
    const results::ResonanceSectionModel acoustic = results::acousticSection(disc.result, disc.params);
    ASSERT_FALSE(acoustic.rows.empty());
    for (const results::HarmonicTableRow& row : acoustic.rows)
        for (const results::ColoredText& status : row.status) EXPECT_NE(status.text, QStringLiteral("OK"));
    EXPECT_EQ(acoustic.marginValue.text, ui::quantityText(margin));

    model::CompressorParams declared = tried.at(0).params;
    declared.declaredDisTempC = 150.0;
    const Stage ring = analysed(tried.at(0).name, declared, loadDemo().gasMixture);
    const ShownQuantity delta =
        analysis::shownQuantity(QuantityId::DeclaredDischargeTemperatureDeviation, ring.result, ring.params);
    ASSERT_TRUE(analysis::withheldForNoGas(delta));
    const auto rows = results::performanceRows(ring.result, ring.params);
    const auto row = std::ranges::find(rows, ui::localizedText(l10n::L10n::tDisDeclaredMinusComputed), &results::VDARow::label);
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->stage, ui::quantityText(delta));
}

// The report's sub-score bars read the figure the chips read: the choked ball poppet's bounce and flutter
// chips show the judged count and risk in red, where the bars once showed 20/20 in green and 11/20 in orange.
TEST(AWithheldFigureMovesNothing, TheReportsSubScoreBarsShowWhatTheChipsShow) {
    const Tried ball = triedStages().at(4);
    const Stage s = analysed(ball.name, ball.params, loadDemo().gasMixture);
    const results::HealthCardModel card = results::healthCard(s.result, s.params);
    const auto bars = report::summarySubScoreBars(s.result.healthScore, results::chipVerdicts(s.result, s.params));
    int judged = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        const results::ScoreChip& chip = card.chips.at(i);
        EXPECT_EQ(bars[i].showsBar, chip.showsBar);
        EXPECT_EQ(bars[i].quantities, chip.quantities);
        if (chip.showsBar) continue;
        EXPECT_EQ(bars[i].scoreText, chip.valueText);
        const QuantityId id = chip.quantities.empty() ? QuantityId::Count : chip.quantities.front().id;
        if (id != QuantityId::BounceCount && id != QuantityId::FlutterRisk) continue;
        ++judged;
        EXPECT_EQ(bars[i].color == report::ReportColor::Red, chip.color == charts::ColorRole::Red);
    }
    EXPECT_GE(judged, 2);
}

// A reed of 40 g on 0.075 N/mm at 600 rpm is still 0.51 mm off its seat when its suction drive starts: it has
// no opening of its own. The timing map keeps its row and says why, where it once dropped the row and left a
// bare "—"; the Performance table, the Valve Dynamics tab's card and the report say why too; and the health card
// names the timing check it fails.
TEST(AWithheldFigureMovesNothing, TheTimingMapSaysWhyAValveStillLiftedHasNoOpening) {
    model::CompressorParams reed = test::reedStage();
    reed.ringMass = 0.040;
    reed.springK = 75.0;
    reed.rpm = 600.0;
    const Stage s = analysed("reed of 40 g on 0.075 N/mm at 600 rpm", reed, test::naturalGasMixture());
    const test::LanguageScope german(l10n::AppLanguage::De);
    const std::optional<results::TimingMap> map = results::timingMapSection(s.result, s.params);
    ASSERT_TRUE(map);
    int offSeat = 0;
    int drawn = 0;
    for (const QuantityPlace place : {QuantityPlace::HeadEndSuction, QuantityPlace::HeadEndDischarge,
                                      QuantityPlace::CrankEndSuction, QuantityPlace::CrankEndDischarge}) {
        const analysis::ValveEndTiming* t = analysis::valveTimingAt(s.result, s.params, place);
        if (t == nullptr || !t->staysOffSeat) continue;
        ++offSeat;
        const ShownQuantity lag = analysis::shownQuantity({QuantityId::ValveOpenLag, place}, s.result, s.params);
        ASSERT_FALSE(lag.value);
        EXPECT_EQ(lag.reason, analysis::kValveStaysOffSeatReason);
        const auto row = std::ranges::find_if(map->rows, [&](const results::TimingRow& r) {
            return r.lagQuantities == analysis::ShownTags{lag.tag};
        });
        ASSERT_NE(row, map->rows.end()) << analysis::quantityKey(lag.tag);
        EXPECT_EQ(row->lag, ui::quantityText(lag));
        EXPECT_NE(row->lag, ui::missingValue());
        // The health card says which timing check fails, where it once read "Good" alone.
        EXPECT_TRUE(results::healthCard(s.result, s.params).openingText.contains(ui::quantityText(lag)));
        // The Performance table's lag cell says why, where it once read a bare "—".
        const auto rows = results::performanceRows(s.result, s.params);
        EXPECT_TRUE(std::ranges::any_of(rows, [&](const results::VDARow& r) {
            return r.quantity == QuantityId::ValveOpenLag &&
                   (r.heSuc == ui::quantityText(lag) || r.ceSuc == ui::quantityText(lag) ||
                    r.heDis == ui::quantityText(lag) || r.ceDis == ui::quantityText(lag));
        }));
        // The Valve Dynamics tab's card of a drawn run, and the report's motion block, say why no window is
        // drawn and no opening stands, where they once said nothing.
        const bool suction = place == QuantityPlace::HeadEndSuction || place == QuantityPlace::CrankEndSuction;
        if (place != analysis::headRunPosition(s.params, suction)) continue;
        ++drawn;
        const results::ODEDynamicsModel tab = results::odeDynamics(s.result, s.params);
        EXPECT_TRUE(std::ranges::any_of(suction ? tab.suctionLines : tab.dischargeLines, [&](const results::SummaryLine& l) {
            return l.text.contains(ui::quantityText(lag)) && l.quantities == analysis::ShownTags{lag.tag};
        }));
        const report::PerformancePageModel page = report::performancePage(s.params, s.result);
        EXPECT_TRUE(std::ranges::any_of(page.motion, [&](const report::ReportRowText& r) {
            return r.value.contains(ui::quantityText(lag)) && std::ranges::count(r.quantities, lag.tag) == 1;
        }));
    }
    EXPECT_GT(offSeat, 0);
    EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace hlm::app::movesnothing
