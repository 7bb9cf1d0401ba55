// Our own texts in German and Russian: the report's criteria, report tab,
// performance and gas pages, the Valve Engineering cards, the Performance table and the metric grid of a
// set of stages hold none of the English texts that have a German and Russian
// form, and "not computed — <why>" reads in the interface language. Each text
// is first found in the English output, so that the stage set still reaches it.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/ForceBalanceModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/editors/GasMixtureModel.h"
#include "app/editors/GasPropertiesModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "core/analysis/MultiStageChain.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/report/ChartsPageModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "app/report/PerformancePageModel.h"
#include "app/report/ReportTabModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/RunHistoryEntry.h"
#include "core/model/ProjectFile.h"
#include "support/Fixtures.h"
#include "support/EnglishLeftOver.h"
#include "support/EnglishUnits.h"
#include "support/LanguageScope.h"
#include "app/analysis/performance/LowDPRingModel.h"
#include "app/editors/StageGridModel.h"
#include "app/editors/ValvePickerModel.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "core/model/CompressorParamsEnums.h"

// The helpers below share names with other files of this program, which compile with it.
namespace hlm::app::owntexts {
namespace {

struct Stage {
    model::CompressorParams params;
    std::vector<model::GasFraction> mixture;
    analysis::AnalysisResult result;
};

Stage analysed(const model::CompressorParams& params, const std::vector<model::GasFraction>& mixture) {
    model::HLMProject project;
    project.params = params;
    project.gasMixture = mixture;
    return {params, mixture, analysis::AnalysisEngine::runPipeline(project, [](std::string_view) {})};
}

//! The demo's first stage as it is, under a preload that keeps its valves shut, a reed,
//! and a cage of three poppets.
const std::vector<Stage>& stages() {
    static const std::vector<Stage> set = [] {
        std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const model::HLMProject demo = model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
        std::vector<Stage> out;
        if (const model::CompressorParams* first = demo.stage(0)) {
            out.push_back(analysed(*first, demo.gasMixture));
            model::CompressorParams shut = *first;
            shut.springPreload = 40.0;
            out.push_back(analysed(shut, demo.gasMixture));
        }
        const std::vector<model::GasFraction> gas = test::naturalGasMixture();
        out.push_back(analysed(test::reedStage(), gas));
        out.push_back(analysed(test::featherStage(), gas));
        out.push_back(analysed(test::channelStage(), gas));
        model::CompressorParams cage = test::poppetStage();
        cage.nPoppetsPerValve = 3;
        out.push_back(analysed(cage, gas));
        return out;
    }();
    return set;
}

void addCard(QStringList& out, const results::EngineeringCard& card) {
    out << card.title;
    if (card.body.hint) out << *card.body.hint;
    for (const results::CardRow& row : card.body.rows()) out << row.label << row.value << row.unit;
}

//! The demo's five stages, its first under a preload that keeps its valves shut, and a stage of every
//! valve family.
const std::vector<Stage>& demoAndFamilies() {
    static const std::vector<Stage> set = [] {
        std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const model::HLMProject demo = model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
        std::vector<Stage> out;
        for (std::size_t i = 0; i < demo.stageCount(); ++i) out.push_back(analysed(*demo.stage(i), demo.gasMixture));
        out.push_back(stages()[1]);
        for (const test::NamedStage& s : test::allFamilyStages()) out.push_back(analysed(s.params, test::naturalGasMixture()));
        return out;
    }();
    return set;
}

//! Every text of the surfaces, for every stage of the set, in the interface language.
QStringList surfaceTexts(const std::vector<Stage>& set = stages()) {
    QStringList out;
    for (const Stage& s : set) {
        for (const report::SummaryCheck& check : report::summaryChecklist(s.params, s.mixture, s.result)) out << check.label;
        for (const report::ReportRowText& row : report::summaryOperatingRows(s.params, s.result))
            out << row.label << row.value;
        for (const report::CriterionRow& row : report::api618CriteriaRows(s.result, s.params, s.mixture, false))
            out << row.label << row.value;
        for (const report::CriterionRow& row : report::valveEngineeringCriteriaRows(s.result, s.params))
            out << row.label << row.value;
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards)
            addCard(out, card);
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            out << row.label << row.heSuc << row.ceSuc << row.heDis << row.ceDis << row.stage << row.unit;
        for (const results::MetricGroup& group : results::metricGrid(s.result, s.params, 0.0))
            for (const results::MetricCardData& card : group.cards) out << card.label << card.value << card.unit;
        for (const report::ReportRowText& row : report::reportTab(s.params, s.result).operatingConditions)
            out << row.label << row.value;
        const report::PerformancePageModel performance = report::performancePage(s.params, s.result);
        for (const report::PerformanceTableRow& row : performance.table) out << row.label;
        for (const auto* rows : {&performance.motion, &performance.heatTransfer})
            for (const report::ReportRowText& row : *rows) out << row.label << row.value;
        for (const report::ReportRowText& row : report::suctionGasState(s.params, s.result.eosSuc).rows)
            out << row.label << row.value;
    }
    return out;
}

TEST(OwnTextsLocalized, GermanAndRussianSurfacesHoldNoneOfTheEnglishTextsWithAForm) {
    // Each English text with the surface that shows it.
    const char* const english[] = {
        "not computed",                                        // every surface, before the reason
        "valve does not open",                                 // the reason of a shut valve's motion figures
        "enter the seat outer diameter",                       // spring force margin card
        "ODE impact velocity (seat or guard)",                 // criteria table
        "outer cage row",                                      // criteria table, cage of poppets
        "valve flow ΔP",                                       // criteria table, ring structural card
        "Ring structural check:",                              // reed hint
        "Ring bending stress:",                                // reed hint
        "Valve power loss (Plastinin Table 6.2)",              // reed hint
        "Spring force margin not computed",                    // hint without a seat outer diameter
        "on its seat, not on the piston",                      // spring force and hold-open hints
        "larger of seat and guard",                            // Performance table v_impact
        "Bounces per revolution",                              // Performance table
        "worst valve run / allowance",                         // Performance table
        "valve-motion model",                                  // Performance table F_drive
        "model, no verdict",                                   // Performance table F_drive/F_spring
        "loss model",                                          // Performance table ΔP avg, max ΔP
        "(ring bore)",                                         // ring geometry card, effective inner bore
        "Choked flow?",                                        // Performance table, port check
        "conservative isentropic",                             // Performance table T_dis margin
        "W_isen at line p",                                    // Performance table η_indicated
        "Sim. gas velocity (not API 618)",                     // report valve table
        "Composite motion index",                              // report motion column
        "T_dis before HT corr.",                               // report heat-transfer row
        "(isentrope p_suc",                                    // report tab and summary: the isentrope's k
        "Suction T",                                           // report gas state
        "Valve Loss % Adiabatic",                              // Performance table
        "✓ good",                                              // equivalent-area card, Φ row
    };
    QStringList shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = surfaceTexts();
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
        EXPECT_FALSE(holding(shownIn[0], part).isEmpty()) << "no surface of the stage set shows it in English";
        for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            const QStringList found = holding(shownIn[static_cast<int>(language)], part);
            EXPECT_TRUE(found.isEmpty()) << rawValue(language) << ": " << found.join(QStringLiteral(" | ")).toStdString();
        }
    }
    // The forms themselves reach the surfaces.
    EXPECT_FALSE(holding(shownIn[1], QStringLiteral("nicht berechnet — Ventil öffnet nicht")).isEmpty());
    EXPECT_FALSE(holding(shownIn[2], QStringLiteral("не рассчитано — клапан не открывается")).isEmpty());
}

TEST(OwnTextsLocalized, TheApi618TabSpeaksTheInterfaceLanguage) {
    const auto rowTexts = [] {
        QStringList out;
        for (const Stage& s : stages())
            for (const results::AssessmentRow& row : results::assessmentRows(s.result, s.params, s.mixture))
                out << row.label + QStringLiteral(" | ") + row.value;
        return out.join(QStringLiteral("\n"));
    };
    QString shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = rowTexts();
    }
    const char* const english[] = {
        "/ adiabatic", "(allowed ", " residual", "(limit ~", "Element material T limit", "(limit ",
        "bounces/rev", "(threshold ", "(min ", "Spring buckling", "Frenkel M  Suction", "Frenkel M  Discharge",
        "Frenkel lift durability", "Frenkel φ  Suction", "not assessed",
        "informational for poppet",  // the cage of poppets' Frenkel M
    };
    for (const char* text : english) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(shownIn[0].contains(QString::fromUtf8(text))) << "no row of the stage set shows it in English";
        for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru})
            EXPECT_FALSE(shownIn[static_cast<int>(language)].contains(QString::fromUtf8(text))) << rawValue(language);
    }
    // Every other Russian label says ОДУ for the valve-motion model.
    EXPECT_TRUE(shownIn[2].contains(QStringLiteral("Макс. скорость (ОДУ)")));
    EXPECT_FALSE(shownIn[2].contains(QStringLiteral("ODE")));
}

TEST(OwnTextsLocalized, TheDynamicsTabsSpeakTheInterfaceLanguage) {
    const auto tabTexts = [] {
        QStringList out;
        analysis::RULEstimate estimate;
        estimate.bounceRUL = 12.0;
        estimate.runCount = 3;
        const results::RemainingLifeModel life =
            results::remainingLifeTab(estimate, std::vector<model::RunHistoryEntry>(3), QLocale::c());
        out << life.confidenceLine << life.historyCaption;
        for (const results::MetricCardData& card : life.cards) out << card.label + u' ' + card.value + u' ' + card.unit;
        for (const Stage& s : stages()) {
            for (const results::MetricCardData& card : results::rodLoadTab(s.result, s.params).stage.cards)
                out << card.label;
            out << results::rodLoadTab(s.result, s.params).stage.totalChart.x.title;
            out << results::cvBandTab(s.result, s.params).coefficientNote;
        }
        out << results::liftChart({}, {}).x.title;
        return out.join(QStringLiteral("\n"));
    };
    QString shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = tabTexts();
    }
    // The remaining-life tab's counts of three runs in each language's form, the cards' unit in English.
    const std::pair<const char*, const char*> counts[] = {{"(3 runs)", "(3 entries)"},
                                                          {"(3 Läufe)", "(3 Einträge)"},
                                                          {"(3 расчёта)", "(3 записи)"}};
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(rawValue(language));
        const QString& shown = shownIn[static_cast<int>(language)];
        const auto [runs, entries] = counts[static_cast<int>(language)];
        EXPECT_TRUE(shown.contains(QString::fromUtf8(runs))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(entries)));
        EXPECT_TRUE(shown.contains(QStringLiteral("12 runs")));
    }
    // A stable card's word follows the language, its unit stays.
    const char* const english[] = {
        "Stable runs", "Rod load range", "Cv_rel: the valve type",
        "Crank angle (°, 0 = head-end BDC)", "Crank angle (°, 0 = head-end TDC)",
    };
    for (const char* text : english) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(shownIn[0].contains(QString::fromUtf8(text))) << "English";
        for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru})
            EXPECT_FALSE(shownIn[static_cast<int>(language)].contains(QString::fromUtf8(text))) << rawValue(language);
    }
    EXPECT_TRUE(shownIn[1].contains(QStringLiteral("Stabil runs")));
}

// The Parameters screen's models for the stage set (rings, a reed and poppets
// side by side): section titles, row labels, menu texts, stage heads, the
// service pickers and the low-ΔP badge of a ring stage at 0.3 bar. The texts
// that are English in every language read the same in all three; the keyed
// ones follow the language.
TEST(OwnTextsLocalized, TheParametersScreenKeepsItsLiteralsAndTranslatesItsKeyedTexts) {
    const auto parametersTexts = [] {
        std::vector<model::CompressorParams> params;
        for (const Stage& s : stages()) params.push_back(s.params);
        QStringList out;
        for (const editors::GridSectionModel& section : editors::stageGridSections(params, {0, true})) {
            out << QString::fromStdString(section.title);
            for (const editors::GridRowModel& row : section.rows) {
                out << QString::fromStdString(row.label);
                for (const model::CompressorParams& p : params)
                    out << QString::fromStdString(editors::menuCellText(row.cell, p));
            }
        }
        for (const model::CompressorParams& p : params) out << QString::fromStdString(editors::stageHeaderSubtitle(p));
        out << QString::fromStdString(editors::stageHeaderSubtitle(model::CompressorParams{}));
        const auto name = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
        for (const model::CylinderSetup v : model::kAllCylinderSetups) out << name(localizedName(v));
        for (const model::OperatingMode v : model::kAllOperatingModes) out << name(localizedName(v));
        for (const model::CorrosionSeverity v : model::kAllCorrosionSeverities) out << name(localizedName(v));
        model::CompressorParams lowDP = stages().front().params;
        lowDP.pSucGauge = 10.0;
        lowDP.pDisGauge = 10.3;
        out << results::lowDPBadge(analysis::LowDPRingDiagnostic::evaluate(lowDP, 10.0, 10.3)).value_or(results::LowDPBadge{}).text;
        return out.join(QStringLiteral("\n"));
    };
    QString shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = parametersTexts();
    }
    struct English {
        const char* text;
        bool literal;  //!< the same in every language; otherwise neither German nor Russian shows it
    };
    const English english[] = {
        {"Conn. rod L [", true},
        {"Dis. T declared (°C)", true},
        {"Strip / Reed Geometry", true},
        {"  per moving element)", true},
        {"Spring material", true},
        {"Service interval  [", true},
        {"]  (0=auto 0.01)", true},
        {"Gas dew point suc [°C]  (-999=skip)", true},
        {"k (isentropic)", true},
        {"not set", true},
        {"W-shape", true},
        {"Horizontal", true},
        {"Continuous", true},
        {"Intermittent", true},
        {"Severe", true},
        {"Low-ΔP: ", true},
        {"Multi-Ring RD (Concentric RD)", false},
        {"Stroke (mm)", false},
        {"Valve configuration", false},
    };
    for (const English& e : english) {
        SCOPED_TRACE(e.text);
        const QString text = QString::fromUtf8(e.text);
        EXPECT_TRUE(shownIn[0].contains(text)) << "the Parameters models do not show it in English";
        EXPECT_EQ(shownIn[1].contains(text), e.literal);
        EXPECT_EQ(shownIn[2].contains(text), e.literal);
    }
    // A label written in English gives its unit in the interface language.
    EXPECT_TRUE(shownIn[1].contains(QStringLiteral("Conn. rod L [mm]  (0=auto 3.5×stroke)")));
    EXPECT_TRUE(shownIn[2].contains(QStringLiteral("Conn. rod L [мм]  (0=auto 3.5×stroke)")));
    // The stage heads' and the badge's pressures in the unit the Analysis tab writes ("1→3 бар").
    EXPECT_TRUE(shownIn[1].contains(QStringLiteral(" bar")));
    EXPECT_TRUE(shownIn[2].contains(QStringLiteral(" бар")));
    EXPECT_FALSE(shownIn[2].contains(QStringLiteral(" bar")));
}

// A short piece of a written English text is set aside only where the text it belongs to stands
// around it, across the lines the surface broke it over; the same piece elsewhere is English left over.
TEST(OwnTextsLocalized, AShortWrittenPieceIsSetAsideOnlyBesideItsOwnText) {
    struct Case {
        const char* what;
        QStringList shown;
        QStringList found;
    };
    const Case cases[] = {
        {"the stage line's Cap, its Σ painted apart", {"Σ", "loss 2.08 kW  ·  W_ad 42.71 kW  ·  Cap 23.09 Nm³/min"}, {}},
        {"Cap elsewhere", {"Cap 23.09 Nm³/min"}, {"Cap"}},
        {"(suc) wrapped under ΣD_mean", {"Σ", "D_mean", "(suc)"}, {}},
        {"(suc) after another label", {"Ventilverlust (suc)"}, {"suc"}},
        {"low on the Cv strip", {"Cv-Band −20%", "0.5966", "Ventilverlust low"}, {}},
        {"low elsewhere", {"Ventilverlust low"}, {"low"}},
        {"the analysed element's raw material name", {"Ring-/Plattenelement  (berechnet)", "Steel"}, {}},
        {"a material name of the program's own", {"Werkstoff", "Steel (Stahlstreifen-Modelle; eingegeben: PEEK)"}, {"Steel"}},
        {"a grade beside its score", {"101/120 — Good"}, {}},
        {"a grade word alone", {"Good"}, {"Good"}},
        {"words of no written text", {"T_dis before HT corr."}, {"before", "corr"}},
        {"a written label wrapped after its bracket, its unit the surface's", {"Lift (", "мм)"}, {}},
        {"a written label inside a line of the program's own", {"Der Lift (mm) des Ventils"}, {"Lift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList words;
        for (const QString& finding : test::englishLeftOver(c.shown, l10n::AppLanguage::De))
            words << finding.section(QStringLiteral("  ⟵  "), 0, 0);
        EXPECT_EQ(words.join(QStringLiteral(", ")).toStdString(), c.found.join(QStringLiteral(", ")).toStdString());
    }
}

// One language a line: a German or Russian line that holds English words of the program's own beside
// words of its own language is found, the ends' English abbreviations among them; a line in one
// language, with symbols of every language ("API", "Blevins", "Roark") or in English alone, is not.
TEST(OwnTextsLocalized, ALineMixingTheLanguagesIsFound) {
    using l10n::AppLanguage;
    struct Case {
        const char* line;
        AppLanguage language;
        const char* found;
    };
    const Case cases[] = {
        {"HE Saugventil — Aufprallgeschwindigkeit", AppLanguage::De, "HE"},
        {"Скорость удара: 1.814 м/с (seat 1.077, guard 1.814)", AppLanguage::Ru, "seat guard"},
        {"W_ind CE  (n = k; газ цикла)", AppLanguage::Ru, "CE"},
        {"Gesamter Ventilverlust / adiabatic", AppLanguage::De, "adiabatic"},
        {"Saugventil — DS", AppLanguage::De, ""},
        {"Danger band  0.80 ≤ Ω ≤ 1.20  •  Warning", AppLanguage::Ru, ""},
        {"σ  (Roark §11 табл. 11.4, API 618)", AppLanguage::Ru, ""},
        {"V_r  приведённая скорость  suc  (Blevins; крит.=6.0)", AppLanguage::Ru, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList found = test::mixedLanguageLines({QString::fromUtf8(c.line)}, c.language);
        EXPECT_EQ(found.isEmpty() ? std::string() : found.front().section(QStringLiteral("  ⟵  "), 0, 0).toStdString(), c.found);
    }
}

// The screens' models of the stage set (every valve family) in German and Russian hold no English
// word beyond the texts written in English in every language.
//! Every text of the screens' models for the stages of `set`, in the interface language.
QStringList screenTexts(const std::vector<Stage>& set = stages()) {
        QStringList out = surfaceTexts(set);
        for (const Stage& s : set) {
            for (const results::AssessmentRow& row : results::assessmentRows(s.result, s.params, s.mixture))
                out << row.label << row.value;
            for (const results::MetricCardData& card : results::rodLoadTab(s.result, s.params).stage.cards)
                out << card.label << card.value << card.unit;
            out << results::cvBandTab(s.result, s.params).coefficientNote;
            // The dynamics tabs: heat transfer, the force balance and the gas spring.
            for (const results::MetricCardData& card : results::heatTransferTab(s.result, s.params).cards)
                out << card.label << card.value << card.unit;
            for (const results::ForceCard& card :
                 results::forceCards(s.result, s.params, analysis::QuantityPlace::HeadEndSuction,
                                     analysis::QuantityPlace::HeadEndDischarge))
                out << card.label << card.value;
            for (const results::MetricCardData& card : results::flutterRatioSection(s.result, s.params).cards)
                out << card.label << card.unit;
            out << results::flutterStabilitySection(s.result, s.params).header;
            // The valve dynamics tab's lift note and force balance titles, and the ring bending tab's cards and modes.
            const results::ODEDynamicsModel dynamics = results::odeDynamics(s.result, s.params);
            out << dynamics.liftNote;
            for (const auto* forces : {&dynamics.headEndForces, &dynamics.crankEndForces})
                if (*forces) out << (*forces)->title;
            const results::RingBendingModel ring = results::ringBending(
                s.result, s.params, analysis::resonanceVerdict(s.result, s.params.valveType),
                analysis::shownQuantity(analysis::QuantityId::FlutterRisk, s.result, s.params));
            for (const results::MetricCardData& card : ring.cards) out << card.label << card.value;
            for (const results::ModeRow& mode : ring.modes) out << mode.name << mode.description;
            // The gas state cards of the Gas screen.
            const auto [suction, discharge] = editors::eosCards(s.result, s.params);
            for (const editors::EOSCardInput& state : {suction, discharge})
                for (const editors::EOSCardRow& row : editors::eosCardRows(state.discharge, state.eos, state.temperatureK,
                                                                           state.pressureBar, state.model, state.withheld))
                    out << QString::fromStdString(row.label) << QString::fromStdString(row.value);
            // The power card against a driver, as the demo's 300 kW.
            for (const results::MetricGroup& group : results::metricGrid(s.result, s.params, 300.0))
                for (const results::MetricCardData& card : group.cards) out << card.label << card.value;
        }
        std::vector<model::CompressorParams> params;
        for (const Stage& s : set) params.push_back(s.params);
        for (const results::StageButtonData& button : results::stageButtons(params, 0)) out << button.label;
        for (const results::ForceLegendEntry& entry : results::forceLegend()) out << entry.text;
        for (const multistage::ColumnHeader& column : multistage::stageTable(analysis::MultiStageResult{}).header)
            out << column.text;
        analysis::RULEstimate estimate;
        estimate.bounceRUL = 12.0;
        estimate.runCount = 3;
        const results::RemainingLifeModel life =
            results::remainingLifeTab(estimate, std::vector<model::RunHistoryEntry>(3), QLocale::c(),
                                      results::LatestAnalysis{stages().front().result, stages().front().params});
        out << life.confidenceLine << life.historyCaption << life.message;
        for (const results::MetricCardData& card : life.cards) out << card.label << card.value << card.unit;
        return out;
}

TEST(OwnTextsLocalized, GermanAndRussianScreenModelsHoldNoEnglishBeyondTheWrittenTexts) {
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        test::LanguageScope scope(language);
        const QStringList english = test::englishLeftOver(screenTexts(), language);
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
    }
}

// One language a line: no text of the screens' models in German or Russian holds its own language's
// words beside English words of the program's own texts, save the lines still waiting for their
// translation, listed by their English words; a line newly mixed, or one of these with a further
// English word, fails.
TEST(OwnTextsLocalized, GermanAndRussianScreenTextsSpeakOneLanguageALine) {
    const QSet<QString> waiting{
        // labels of the Performance table and the Valve Engineering cards before their notes
        QStringLiteral("valves"), QStringLiteral("End total"), QStringLiteral("total HE CE"), QStringLiteral("Valve Loss End total"),
        QStringLiteral("Valve loss"), QStringLiteral("hardness"), QStringLiteral("Ring hardness"),
        QStringLiteral("max ring velocity"), QStringLiteral("max poppet velocity"),
        QStringLiteral("Ring bending suction"), QStringLiteral("Ring bending discharge"),
        // the material catalogue's names beside a translated label
        QStringLiteral("Steel"),
        // the citations of the Valve Engineering cards' sources
        QStringLiteral("Table"), QStringLiteral("eq"), QStringLiteral("Tbl"),
        // the ring's modes beside the 4-DOF model's name
        QStringLiteral("Translation on spring bounce mode"), QStringLiteral("Ring deforms to oval primary flutter mode"),
        QStringLiteral("Ring deforms to triangle secondary flutter mode"),
        QStringLiteral("bending usually above excitation range"),
    };
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        test::LanguageScope scope(language);
        QStringList mixed = test::mixedLanguageLines(screenTexts(), language);
        mixed.removeIf([&](const QString& finding) { return waiting.contains(finding.section(QStringLiteral("  ⟵  "), 0, 0)); });
        EXPECT_TRUE(mixed.isEmpty()) << mixed.size() << " lines\n" << mixed.join(QLatin1Char('\n')).toStdString();
    }
}

// Rows that pair the two ends of a valve read in one language: the Valve Engineering card's actual
// lifts have the same words after their symbols, and the Performance table's discharge leak names its
// end as the suction row above it does.
TEST(OwnTextsLocalized, RowsPairingTheTwoEndsSpeakOneLanguage) {
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(rawValue(language));
        test::LanguageScope scope(language);
        QStringList lifts;
        int leakRows = 0;
        for (const Stage& s : stages()) {
            for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards)
                for (const results::CardRow& row : card.body.rows())
                    if (row.label.startsWith(QStringLiteral("h_suc")) || row.label.startsWith(QStringLiteral("h_dis"))) lifts << row.label;
            const std::vector<results::VDARow> rows = results::performanceRows(s.result, s.params);
            for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
                if (rows[i].label != ui::localizedText(l10n::L10n::openSeatLeakSuc)) continue;
                EXPECT_EQ(rows[i + 1].label, QStringLiteral("Q_leak  ") + ui::localizedText(l10n::L10n::dischargeSideShort));
                ++leakRows;
            }
        }
        ASSERT_FALSE(lifts.isEmpty());
        EXPECT_GT(leakRows, 0);
        for (const QString& lift : lifts) EXPECT_EQ(lift.mid(5), lifts.front().mid(5)) << lift.toStdString();
    }
}

// Texts shown as a pair read alike: both in the interface language or both as English writes them.
// The report's P-V chart names its two cycles and its two axes so, and the equivalent area card's source
// cites its figure as the φ rows above it do.
TEST(OwnTextsLocalized, PairedTextsAreTranslatedAlike) {
    using Pair = std::pair<QString, QString>;
    struct Case {
        const char* what;
        std::function<std::optional<Pair>(const Stage&)> pair;
    };
    const auto cardRow = [](const Stage& s, const QString& start) -> std::optional<results::CardRow> {
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards)
            for (const results::CardRow& row : card.body.rows())
                if (row.label.startsWith(start)) return row;
        return std::nullopt;
    };
    const Case cases[] = {
        {"P-V legend",
         [](const Stage& s) -> std::optional<Pair> {
             const std::optional<charts::ChartDescription> pv = report::chartsPageCharts(s.params, s.result).pv;
             if (!pv || pv->series.size() != 2) return std::nullopt;
             return Pair{pv->series[0].name, pv->series[1].name};
         }},
        {"P-V axes",
         [](const Stage& s) -> std::optional<Pair> {
             const std::optional<charts::ChartDescription> pv = report::chartsPageCharts(s.params, s.result).pv;
             if (!pv) return std::nullopt;
             return Pair{pv->x.title, pv->y.title};
         }},
        {"φ row and its source",
         [&cardRow](const Stage& s) -> std::optional<Pair> {
             const std::optional<results::CardRow> phi = cardRow(s, QStringLiteral("φ_suc"));
             const std::optional<results::CardRow> source = cardRow(s, QStringLiteral("Source"));
             if (!phi || !source) return std::nullopt;
             // The citation only: the label's words before it are the string table's in every case.
             return Pair{phi->label.section(u'(', -1), source->value.section(QStringLiteral("(1968)"), -1)};
         }},
        // One language a line: an end, a figure's parts or a citation named beside the same in the other.
        {"P-V crank-end work cards: indicated beside isentropic",
         [](const Stage&) -> std::optional<Pair> {
             for (const Stage& each : stages()) {
                 const std::vector<results::PVCard> cards = results::pvDiagram(each.result, each.params).crankEndWork;
                 if (cards.size() >= 2) return Pair{cards[0].label.section(u' ', 1, 1), cards[1].label.section(u' ', 1, 1)};
             }
             return std::nullopt;
         }},
        {"impact chart titles beside the ends' names",
         [](const Stage& s) -> std::optional<Pair> {
             const auto rows = results::impactBlock(s.result, s.params);
             if (rows.empty() || rows.front().empty()) return std::nullopt;
             return Pair{rows.front().front().title.section(u' ', 0, 0), ui::localizedText(l10n::L10n::headEndAbbr)};
         }},
        {"α_ш and h_max beside the φ rows' citation",
         [&cardRow](const Stage& s) -> std::optional<Pair> {
             const std::optional<results::CardRow> alpha = cardRow(s, QStringLiteral("α_ш"));
             const std::optional<results::CardRow> lift = cardRow(s, QStringLiteral("h_max"));
             const std::optional<results::CardRow> phi = cardRow(s, QStringLiteral("φ_suc"));
             if (!alpha || !lift || !phi) return std::nullopt;
             return Pair{alpha->label + lift->label, phi->label.section(u'(', -1)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Pair> english;
        {
            const test::LanguageScope scope(l10n::AppLanguage::En);
            english = c.pair(stages().front());
        }
        ASSERT_TRUE(english);
        for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
            SCOPED_TRACE(rawValue(language));
            const test::LanguageScope scope(language);
            const std::optional<Pair> shown = c.pair(stages().front());
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->first == english->first, shown->second == english->second)
                << shown->first.toStdString() << "  |  " << shown->second.toStdString();
        }
    }
}

// The unit beside a figure speaks the interface language wherever a table or card gives it a cell of
// its own: the Performance table, the Valve Engineering cards, the metric grid, the Remaining Life
// cards and the report's performance table.
TEST(OwnTextsLocalized, UnitCellsSpeakTheInterfaceLanguage) {
    const auto unitCells = [] {
        QSet<QString> out;
        for (const Stage& s : stages()) {
            for (const results::VDARow& row : results::performanceRows(s.result, s.params)) out << row.unit;
            for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards)
                for (const results::CardRow& row : card.body.rows()) out << row.unit;
            for (const results::MetricGroup& group : results::metricGrid(s.result, s.params, 0.0))
                for (const results::MetricCardData& card : group.cards) out << card.unit;
            for (const report::PerformanceTableRow& row : report::performancePage(s.params, s.result).table)
                out << row.unit;
        }
        analysis::RULEstimate estimate;
        estimate.runCount = 3;
        const results::RemainingLifeModel life =
            results::remainingLifeTab(estimate, std::vector<model::RunHistoryEntry>(3), QLocale::c(),
                                      results::LatestAnalysis{stages().front().result, stages().front().params});
        for (const results::MetricCardData& card : life.cards) out << card.unit;
        return out;
    };
    struct Unit {
        const char* en;
        const char* de;
        const char* ru;
    };
    const Unit units[] = {
        {"mm", "mm", "мм"},       {"kW", "kW", "кВт"},   {"m/s", "m/s", "м/с"},          {"bar", "bar", "бар"},
        {"MPa", "MPa", "МПа"},    {"Hz", "Hz", "Гц"},    {"N", "N", "Н"},                {"h", "h", "ч"},
        {"Nm³/min", "Nm³/min", "Нм³/мин"}, {"cycles", "Zyklen", "циклов"}, {"mm/yr", "mm/Jahr", "мм/год"},
    };
    QSet<QString> shownIn[3];
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        test::LanguageScope scope(language);
        shownIn[static_cast<int>(language)] = unitCells();
    }
    for (const Unit& u : units) {
        SCOPED_TRACE(u.en);
        EXPECT_TRUE(shownIn[0].contains(QString::fromUtf8(u.en))) << "no unit cell of the stage set shows it in English";
        EXPECT_TRUE(shownIn[1].contains(QString::fromUtf8(u.de)));
        EXPECT_TRUE(shownIn[2].contains(QString::fromUtf8(u.ru)));
        EXPECT_FALSE(shownIn[2].contains(QString::fromUtf8(u.en)));
    }
}

// The detector: a Latin unit after a number, alone in its cell, in brackets or ending a heading is
// found; a symbol that starts with a unit's letters and the surface's own units are not.
TEST(OwnTextsLocalized, EnglishUnitsFindsALatinUnitWhereItStandsAsOne) {
    using l10n::AppLanguage;
    const auto flagged = [](const char* shown, AppLanguage language) {
        QStringList symbols;
        for (const QString& finding : test::englishUnits({QString::fromUtf8(shown)}, language))
            symbols << finding.section(QStringLiteral("  ⟵  "), 0, 0);
        return symbols.join(u' ').toStdString();
    };
    const struct {
        const char* shown;
        AppLanguage language;
        const char* found;
    } cases[] = {
        {"385 mm  (Case 1: D_inner = 150 мм)", AppLanguage::Ru, "mm"},
        {"35.0 N … 3000.0 N", AppLanguage::Ru, "N"},
        {"ΔP = 1.78 bar", AppLanguage::Ru, "bar"},
        {"1→3 bar", AppLanguage::Ru, "bar"},
        {"1.2000 bar a, 2.0699 kg/m³, 43.9300 g/mol", AppLanguage::Ru, "bar a kg/m³ g/mol"},
        {"Длина трубы (м) 4.00 m", AppLanguage::Ru, "m"},
        {"Подача Nm³/min", AppLanguage::Ru, "Nm³/min"},
        {"Жёсткость (N/mm)", AppLanguage::Ru, "N/mm"},
        {"kW", AppLanguage::Ru, "kW"},
        {"12.5mm", AppLanguage::Ru, "mm"},
        {"1480 rpm", AppLanguage::De, "rpm"},
        // symbols, the surface's own units and German's English symbols
        {"Preload (N per moving element)", AppLanguage::Ru, "N"},
        {"N_ζ = 3, b_ch 2.0 мм, Nm_x, 2 N_v", AppLanguage::Ru, ""},
        {"σ_endurance  (0.30 × σ_flex, N=10⁷), f_exc (rpm / 60), 1950 J. Appl. Mech.", AppLanguage::Ru, ""},
        {"385 мм, 3 Н, 1.78 бар, 2.07 кг/м³, Нм³/мин", AppLanguage::Ru, ""},
        {"385 mm, 1.78 bar, 1480 U/min", AppLanguage::De, ""},
        {"385 mm", AppLanguage::En, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(flagged(c.shown, c.language), c.found);
    }
}

// A text written in English keeps its words and gives its figures' units in the interface language:
// after a number, or in brackets as a label's unit; a symbol, a formula and an abbreviation stay.
TEST(OwnTextsLocalized, WithScreenUnitsTurnsTheUnitsOfATextAndNothingElse) {
    using l10n::AppLanguage;
    const struct {
        AppLanguage language;
        const char* text;
        const char* shown;
    } cases[] = {
        {AppLanguage::Ru, "385 mm  (Case 1: D_inner = 150 mm)", "385 мм  (Case 1: D_inner = 150 мм)"},
        {AppLanguage::Ru, "Ring valves excluded at ΔP = 1.78 bar (< 5 bar)", "Ring valves excluded at ΔP = 1.78 бар (< 5 бар)"},
        {AppLanguage::Ru, "1.2000 bar a, 2.0699 kg/m³, 43.93 g/mol, 4.00 m, 3.2 m/s", "1.2000 бар а, 2.0699 кг/м³, 43.93 г/моль, 4.00 м, 3.2 м/с"},
        {AppLanguage::Ru, "Preload  (N  per moving element), Spring wire d  [mm], R  [mm | 0=auto], mass (g, each)",
         "Preload  (Н  per moving element), Spring wire d  [мм], R  [мм | 0=auto], mass (г, each)"},
        {AppLanguage::Ru, "12.5mm, Lp=Lw−8dB", "12.5мм, Lp=Lw−8дБ"},
        // symbols, formulas, abbreviations and words that only start like a unit
        {AppLanguage::Ru, "N_ζ = 3, 2 N_v, m_eff, (rpm / 60), N=10⁷, 1950 J. Appl. Mech., Clamp bar, 5 bars",
         "N_ζ = 3, 2 N_v, m_eff, (rpm / 60), N=10⁷, 1950 J. Appl. Mech., Clamp bar, 5 bars"},
        // German writes the English symbols but for rpm; English as written
        {AppLanguage::De, "600 rpm, 385 mm, 1.78 bar", "600 U/min, 385 mm, 1.78 bar"},
        {AppLanguage::En, "600 rpm, 385 mm", "600 rpm, 385 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::LanguageScope scope(c.language);
        EXPECT_EQ(ui::withScreenUnits(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
    }
    const test::LanguageScope russian(AppLanguage::Ru);
    EXPECT_EQ(ui::unitCellText(QStringLiteral("MPa  at v=5.892 m/s")), QStringLiteral("МПа  at v=5.892 м/с"));
    EXPECT_EQ(ui::unitCellText(QStringLiteral("h")), QStringLiteral("ч"));
}

//! The Parameters screen's and the Multi-Stage screen's texts for the demo's five-stage train.
QStringList trainTexts(const std::vector<Stage>& set) {
    std::vector<model::CompressorParams> params;
    for (const Stage& s : set) params.push_back(s.params);
    QStringList out;
    for (const editors::GridSectionModel& section : editors::stageGridSections(params, {0, true})) {
        out << QString::fromStdString(section.title);
        for (const editors::GridRowModel& row : section.rows) {
            out << QString::fromStdString(row.label);
            for (const model::CompressorParams& p : params) out << QString::fromStdString(editors::menuCellText(row.cell, p));
        }
    }
    for (const model::CompressorParams& p : params) out << QString::fromStdString(editors::stageHeaderSubtitle(p));
    out << QString::fromStdString(editors::mixtureSumText(100.0));
    // The dynamics tabs' captions, limit lines and chart axes, and the optimizer's low-ΔP note.
    for (const Stage& s : set) {
        const results::PulsationModel pulsation = results::pulsationTab(s.result, s.params);
        if (pulsation.severity) out << pulsation.severity->limitLine << pulsation.severity->gasLine;
        for (const charts::ChartDescription& chart : pulsation.charts) out << chart.y.title;
        const results::CardsWithVerdict gasSpring = results::gasSpringSection(s.result, s.params);
        out << gasSpring.caption << gasSpring.unavailable;
        const results::FlutterStabilityModel flutter = results::flutterStabilitySection(s.result, s.params);
        out << flutter.unavailable;
        for (const results::MetricCardData& card : flutter.cards) out << card.value << card.unit;
        out << optview::lowDPRingNoteTitle(s.params);
    }
    const charts::ChartDescription pv = results::pvChart({}, charts::ColorRole::Blue, QStringLiteral("A"), QStringLiteral("R"));
    out << pv.x.title << pv.y.title;
    out << optview::lowDPRingNoteBody();
    const std::vector<model::CompressorParams> train(params.begin(), params.begin() + 5);
    const analysis::MultiStageOutcome outcome =
        analysis::MultiStageChain::run(train, set.front().mixture, 0.85, 0.0);
    if (const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome)) {
        const multistage::StageTable table = multistage::stageTable(*chain);
        for (const multistage::ColumnHeader& column : table.header) out << column.text;
        for (const multistage::StageTableRow& row : table.stages)
            for (const multistage::TableCell& cell : row) out << cell.text;
        for (const multistage::TotalsTile& tile : multistage::totalsTiles(*chain)) out << tile.caption << tile.value << tile.unit;
        for (const multistage::InterstageRow& row : multistage::interstageRows(*chain)) out << row.pressure << row.temperature;
        const charts::ChartDescription power = multistage::powerChart(*chain, QStringLiteral("W"), QStringLiteral("L"));
        out << power.x.title << power.y.title << multistage::powerTotalText(*chain) << multistage::chainRunLine(*chain);
    }
    return out;
}

// A unit beside a figure, in a unit cell or a column's heading is the interface language's on every screen
// model, inside a text written in English in every language too: no Russian card shows "mm" beside "мм",
// no German one "rpm" beside "U/min"; over the demo's train and a stage of every valve family.
TEST(OwnTextsLocalized, UnitsSpeakTheInterfaceLanguageBesideEveryFigure) {
    for (const l10n::AppLanguage language : {l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        SCOPED_TRACE(rawValue(language));
        test::LanguageScope scope(language);
        const QStringList shown = screenTexts(demoAndFamilies()) + trainTexts(demoAndFamilies());
        const QStringList english = test::englishUnits(shown, language);
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
        // The litre stays out of the check, where "L" is a length in formulas ("c/4L"): the P-V chart's
        // volume axis is held by itself.
        const charts::ChartDescription pv =
            results::pvChart({}, charts::ColorRole::Blue, QStringLiteral("A"), QStringLiteral("R"));
        EXPECT_TRUE(pv.x.title.endsWith(language == l10n::AppLanguage::Ru ? QStringLiteral("[л]") : QStringLiteral("[L]")))
            << pv.x.title.toStdString();
    }
}

}  // namespace
}  // namespace hlm::app::owntexts
