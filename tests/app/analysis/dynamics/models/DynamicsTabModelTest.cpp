// The ring-bending / poppet, heat-transfer, pulsation, rod-load, Cv and remaining-life tabs as plain data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/CvBandModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/HeatTransferModel.h"
#include "app/analysis/dynamics/ODEDynamicsModel.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/analysis/dynamics/RemainingLifeModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/RemainingLife.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/physics/CylinderPressure.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/l10n/Language.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "core/model/RunHistoryEntry.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using charts::ColorRole;
using hlm::test::kNaN;

using test::LanguageScope;

//! A run's result holding `part` alone, for the sections that read one record of it.
template <class Field, class Part>
analysis::AnalysisResult holding(Field analysis::AnalysisResult::*field, const Part& part) {
    // The result starts from its defaults, so a section tested through this helper sees one filled
    // record and default values elsewhere. Field and Part are deduced apart, so the part only has
    // to be assignable to the field, not of the same type.
    analysis::AnalysisResult r;
    r.*field = part;
    return r;
}
using R = analysis::AnalysisResult;

// Only the valve type is set and the rest keeps its defaults. The resonance test uses this stage
// to drop the bending cards, column and margin that a ring stage shows.
model::CompressorParams poppetStage() {
    model::CompressorParams p;
    p.valveType = model::ValveType::Poppet;
    return p;
}

// Each stored value is picked so that its conversion and its rounding both show. The efficiency
// correction is stored as a fraction and shown in per cent (-0.012 gives -1.2000), and the
// temperatures are stored in kelvin and shown in °C (400.0 − 273.15 = 126.85 gives 126.9). The
// wall heat keeps its minus sign, since the sign carries the direction of the heat flow.
TEST(HeatTransferModel, ConvertsPercentAndKelvinAndKeepsSigns) {
    analysis::AnalysisResult r;
    r.heatTransfer.hCoeff = 412.34;
    r.heatTransfer.qWallHE = -3.456;
    r.heatTransfer.deltaT_HE = 1.23456;
    r.heatTransfer.veCorrection_HE = -0.012;
    r.tDis = 400.0;
    r.tDisCorrected = 398.5;
    const HeatTransferModel m = heatTransferTab(r, {});
    EXPECT_EQ(m.title, "Heat Transfer — Woschni");
    // The pairs follow the order of the cards, so the index ties value and unit to one card.
    // Reordering the cards in the model breaks this table even when each figure is right.
    const std::vector<std::pair<QString, QString>> expected = {
        {"412.3", "W/m²K"}, {"-3.46", "J/rev"}, {"1.235", "K"}, {"-1.2000", "%"}, {"126.9", "°C"}, {"125.4", "°C"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.cards[i].value, expected[i].first);
        EXPECT_EQ(m.cards[i].unit, expected[i].second);
        // The tab reports figures and passes no judgement on them, so no card may be highlighted,
        // not even those with negative values.
        EXPECT_FALSE(m.cards[i].highlight());
    }

    // A record of zeros: no wall coefficient, zeros, and no temperature at absolute zero.
    const HeatTransferModel zeros = heatTransferTab(analysis::AnalysisResult{}, {});
    // Zero means different things on different cards: a wall coefficient of zero gives a reason in
    // place of a figure, while a correction of zero is an ordinary result and prints as 0.0000.
    EXPECT_TRUE(zeros.cards[0].value.startsWith("not computed")) << zeros.cards[0].value.toStdString();
    EXPECT_EQ(zeros.cards[3].value, "0.0000");
    EXPECT_EQ(zeros.cards[4].value, "not computed — a temperature below absolute zero");
    EXPECT_EQ(zeros.cards[5].value, "not computed — a temperature below absolute zero");
}

TEST(HeatTransferModel, TitleAndTheLabelsOfTheStringTableFollowTheLanguage) {
    // The English model is built before the German scope opens. The model stores finished strings
    // taken in the language current when it is built, so this copy stays English and can be
    // compared with the German one below.
    const HeatTransferModel en = heatTransferTab(analysis::AnalysisResult{}, {});
    LanguageScope german(l10n::AppLanguage::De);
    const HeatTransferModel de = heatTransferTab(analysis::AnalysisResult{}, {});
    EXPECT_EQ(de.title, "Wärmeübergang — Woschni");
    EXPECT_EQ(de.cards[0].label, "h_c-Koeffizient");
    EXPECT_EQ(de.cards[1].label, "Q Wand DS");
    EXPECT_NE(de.cards[5].label, en.cards[5].label);
    // The two corrections keep the labels written in English; the temperature before them is our own
    // wording and speaks the language.
    for (int i = 2; i < 4; ++i) EXPECT_EQ(de.cards[i].label, en.cards[i].label);
    EXPECT_EQ(de.cards[4].label, "T_dis vor Wärmeübergangskorr.");
    EXPECT_EQ(de.caption, en.caption);
}

// The severity cards and the verdict line are checked together, so they can't disagree. The euler
// cards get the same factor on both sides, and must stay plain at 1.19, at 3.0 and at NaN.
TEST(PulsationModel, HighlightsAtTheirBoundaries) {
    struct Case {
        std::string name;
        double factor;
        double ratio, limit, margin;
        // The two flags are the expected highlights of severity cards 4 (the ratio) and 5 (the
        // margin). A ratio equal to its limit, 5.0 against 5.0 with a margin of 0.0, still
        // complies; 5.01 turns both cards and the verdict.
        bool ratioFlag, marginFlag, compliant;
    };
    const std::vector<Case> cases = {
        // The 1-D model's factor is never flagged (pulsation is judged by its API 618 ratio alone),
        // however far above 1.2 it reads; the severity turns past its limit.
        {"within, severity at its limit", 1.19, 5.0, 5.0, 0.0, false, false, true},
        {"factor far up, severity just past", 3.0, 5.01, 5.0, -0.01, true, true, false},
        {"NaN is neither flagged nor compliant", kNaN, kNaN, 5.0, kNaN, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        r.eulerResult.pulsationFactor = c.factor;
        r.eulerResult.pulsationFactorDis = c.factor;
        // The severity group exists only with a pressure amplitude and a pipe area, so both are
        // filled before the ratio, limit and margin can be tested at all.
        r.pulsationSeverity.deltaPPulsePa = 1000.0;
        r.pulsationSeverity.aPipeM2 = 0.01;
        r.pulsationSeverity.pulsationRatioPct = c.ratio;
        r.pulsationSeverity.api618LimitPct = c.limit;
        r.pulsationSeverity.api618Margin = c.margin;
        const PulsationModel m = pulsationTab(r, {});
        for (const MetricCardData& card : m.eulerCards) EXPECT_FALSE(card.highlight());
        ASSERT_TRUE(m.severity.has_value());
        EXPECT_EQ(m.severity->cards[4].highlight(), c.ratioFlag);
        EXPECT_EQ(m.severity->cards[5].highlight(), c.marginFlag);
        // A ratio that is no number gets no verdict: the verdict line says why, as its card does.
        if (std::isnan(c.ratio)) {
            // Every ordered comparison with NaN is false, so a plain test against the limit would
            // quietly land on one of the two verdicts. The model has to catch this case first and
            // repeat the card's reason in a neutral colour.
            EXPECT_EQ(m.severity->verdict, m.severity->cards[4].value);
            EXPECT_EQ(m.severity->verdictColor, ColorRole::Secondary);
            // The compliant flag of the NaN case is not compared, because the two verdict texts
            // below don't apply to it.
            continue;
        }
        EXPECT_EQ(m.severity->verdict, c.compliant ? "✓ Compliant" : "❗ Exceeds limit");
        EXPECT_EQ(m.severity->verdictColor, c.compliant ? ColorRole::Green : ColorRole::Red);
    }
    // Each side its own factor; neither is judged (pulsation is judged by its API 618 ratio).
    analysis::AnalysisResult sides;
    // The two factors lie on either side of 1.2, so a highlight left over from such a threshold
    // would show on card 2. Different values also prove that suction and discharge are not
    // swapped.
    sides.eulerResult.pulsationFactor = 1.05;
    sides.eulerResult.pulsationFactorDis = 1.25;
    const PulsationModel m = pulsationTab(sides, {});
    EXPECT_EQ(m.eulerCards[1].value, "1.0500");
    EXPECT_FALSE(m.eulerCards[1].highlight());
    EXPECT_EQ(m.eulerCards[2].value, "1.2500");
    EXPECT_FALSE(m.eulerCards[2].highlight());
}

TEST(PulsationModel, SeverityGroupOnlyWithAmplitudeAndPipeArea) {
    struct Case {
        double deltaPa, area;
        bool shown;
    };
    // The area has a small floor and not just a test against zero: 1e-6 m² still hides the group
    // and 2e-6 m² shows it. An amplitude of zero hides it too, and NaN in either input counts as
    // no value.
    for (const Case& c : std::vector<Case>{{1.0, 2e-6, true}, {1.0, 1e-6, false}, {0.0, 0.01, false},
                                           {kNaN, 0.01, false}, {1.0, kNaN, false}}) {
        analysis::AnalysisResult r;
        r.pulsationSeverity.deltaPPulsePa = c.deltaPa;
        r.pulsationSeverity.aPipeM2 = c.area;
        EXPECT_EQ(pulsationTab(r, {}).severity.has_value(), c.shown) << c.deltaPa << " Pa, " << c.area << " m²";
    }
    analysis::AnalysisResult r;
    // This is a reference into the result, so the assignments below reach the record that the tab
    // reads.
    auto& s = r.pulsationSeverity;
    s.aPipeM2 = 0.0078;
    s.deltaPPulsePa = 12000.0;
    s.pSucBar = 12.04;
    s.api618LimitPct = 2.345;
    s.rhoSucKgM3 = 21.456;
    r.eosSuc.rho = 21.456;  // the line shows the suction state's density
    s.cSoundMs = 263.04;
    r.flowResult.cSoundSucMs = 263.04;  // the suction state's, as the check takes it
    // The limit and the pressure are cut to one decimal for the line: 2.345 becomes 2.3 and 12.04
    // becomes 12.0.
    EXPECT_EQ(pulsationTab(r, {}).severity->limitLine, "Limit 2.3 % (API 618 @ 12.0 bar)");
    EXPECT_EQ(pulsationTab(r, {}).severity->gasLine, "ρ = 21.4560 kg/m³   c real gas = 263.0 m/s");
}

TEST(PulsationModel, HarmonicRowsAndRiskColours) {
    analysis::AnalysisResult r;
    // Each entry holds the harmonic number, a frequency and a risk word. The word chooses the
    // colour, green for OK and red for High, and the last entry carries markup to prove that an
    // unknown word passes through unchanged.
    r.eulerResult.harmonicRisks = {{2, 41.666, "OK"}, {3, 62.5, "High"}, {4, 83.3, "<b>odd</b>"}};
    // The running frequency is 1250 / 60 = 20.833 Hz, so the second harmonic shows 41.67 Hz and
    // the third 62.50 Hz. Without this value the rows would have no frequency to multiply.
    r.modalResult.fExc = 1250.0 / 60.0;  // the frequencies are n × the running frequency: 41.67 and 62.50 Hz
    using analysis::QuantityId;
    // The frequency's unit speaks the interface language; the number and the risk word do not change.
    const std::pair<l10n::AppLanguage, const char*> hertz[] = {
        {l10n::AppLanguage::En, "Hz"}, {l10n::AppLanguage::De, "Hz"}, {l10n::AppLanguage::Ru, "Гц"}};
    for (const auto& [language, unit] : hertz) {
        LanguageScope scope(language);
        const PulsationModel m = pulsationTab(r, {});
        ASSERT_EQ(m.harmonics.size(), 3u);
        // The whole line is compared, tags included. The harmonic's number therefore has to match
        // in the text and in the tagged place, or a reader following the tag would reach another
        // harmonic's figure.
        EXPECT_EQ(m.harmonics[0], (HarmonicLine{QStringLiteral("2× = 41.67 ") + QString::fromUtf8(unit), "OK", ColorRole::Green,
                                                {{QuantityId::HarmonicFrequency, analysis::QuantityPlace::Harmonic2}}}));
        EXPECT_EQ(m.harmonics[1], (HarmonicLine{QStringLiteral("3× = 62.50 ") + QString::fromUtf8(unit), "High", ColorRole::Red,
                                                {{QuantityId::HarmonicFrequency, analysis::QuantityPlace::Harmonic3}}}));
        EXPECT_EQ(m.harmonics[2].risk, "<b>odd</b>");  // as delivered, shown as plain text
    }
    EXPECT_TRUE(pulsationTab(analysis::AnalysisResult{}, {}).harmonics.empty());
}

TEST(PulsationModel, PressureChartAnglesAndSeries) {
    // The samples are spread evenly over one turn at 360° / n, so 720 samples lie 0.5° apart. The
    // last one sits at 359.5° and not at 360°, which is the first angle of the next turn.
    const std::vector<PressureSample> samples = pressureOverRevolution(std::vector<double>(720, 1.0));
    ASSERT_EQ(samples.size(), 720u);
    EXPECT_EQ(samples[0].angleDeg, 0.0);
    EXPECT_EQ(samples[1].angleDeg, 0.5);
    EXPECT_EQ(samples[719].angleDeg, 359.5);
    EXPECT_TRUE(pressureOverRevolution({}).empty());

    analysis::AnalysisResult r;
    // Three samples lie at 0°, 120° and 240°, which is why the third point is expected at 240°
    // with the value 1.1.
    r.eulerResult.timeSeriesP = {1.0, 1.2, 1.1};
    r.eulerResult.timeSeriesPDis = {};  // unequal lengths: each series on its own angles
    {
        LanguageScope german(l10n::AppLanguage::De);
        const PulsationModel m = pulsationTab(r, {});
        // The binding takes the charts in the order suction, discharge. It refers to the model
        // above, which has to outlive these names.
        const auto& [suction, discharge] = m.charts;
        ASSERT_EQ(suction.series.size(), 1u);
        ASSERT_EQ(discharge.series.size(), 1u);
        EXPECT_EQ(suction.series[0].name, "Saugseite");
        EXPECT_EQ(discharge.series[0].name, "Druckseite");
        // In a German scope the series names are translated while this card label stays in
        // English, so the two must not be taken from the same kind of source by mistake.
        EXPECT_EQ(m.eulerCards[1].label, "Pulsation factor (suc.)");
        ASSERT_EQ(suction.series[0].runs.size(), 1u);
        EXPECT_EQ(suction.series[0].runs[0][2], (charts::ChartPoint{240.0, 1.1}));
        // An empty series keeps its entry, name and stroke and merely has no runs. Code that draws
        // a chart can rely on one series per chart but must not index its first run unchecked.
        EXPECT_TRUE(discharge.series[0].runs.empty());
        EXPECT_EQ(discharge.series[0].stroke.dashPt, (std::vector<double>{6, 3}));
        EXPECT_EQ(suction.series[0].stroke.widthPt, 1.5);
        EXPECT_TRUE(suction.legendVisible);
    }
}

TEST(PulsationModel, EachPipeGetsAnAxisThatShowsItsPulsation) {
    // A suction pipe at 3.5 bar ± 0.04 and a discharge pipe at 12 bar ± 0.6: on
    // one shared axis the suction wave would fill under 1 % of the height.
    analysis::AnalysisResult r;
    for (int i = 0; i < 360; ++i) {
        // The angle advances by π/90 per sample, so one wave takes 180 samples and the turn holds
        // two. The peaks fall exactly on samples (45 and 135 of each wave), so the extremes are
        // 3.46 and 3.54 for suction and 11.4 and 12.6 for discharge.
        const double wave = std::sin(i * std::numbers::pi / 90.0);
        r.eulerResult.timeSeriesP.push_back(3.5 + 0.04 * wave);
        r.eulerResult.timeSeriesPDis.push_back(12.0 + 0.6 * wave);
    }
    const PulsationModel m = pulsationTab(r, {});
    struct Case {
        const char* pipe;
        // The case holds a reference, not a copy, so the model must stay alive and unchanged while
        // the loop runs.
        const charts::ChartDescription& chart;
        double low, high;
    };
    const Case cases[] = {{"suction", m.charts[0], 3.46, 3.54}, {"discharge", m.charts[1], 11.4, 12.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        const charts::AxisRange y = c.chart.y.range;
        EXPECT_LE(y.min, c.low);
        EXPECT_GE(y.max, c.high);
        // The wave takes at least half the axis.
        EXPECT_GE((c.high - c.low) / (y.max - y.min), 0.5);
    }
}

// Builds a curve whose values give away their index: point i lies at i degrees with a gas force of
// 1000·i N, a constant inertia force of -500 N and their sum as total. Point 2 thus has 2000 N and
// 1500 N, shown as 2.0 and 1.5 kN. With 361 points both 0° and 360° are present.
std::vector<analysis::RodLoadPoint> rodLoadCurve(std::size_t n) {
    std::vector<analysis::RodLoadPoint> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        points[i].thetaDeg = static_cast<double>(i);
        points[i].fGas = 1000.0 * static_cast<double>(i);
        points[i].fInertia = -500.0;
        points[i].fTotal = points[i].fGas + points[i].fInertia;
    }
    return points;
}

std::size_t drawnPoints(const charts::ChartDescription& chart) {
    std::size_t n = 0;
    // The points are summed over the runs, so a gap that splits the curve does not change the
    // count. The checked access turns a chart without any series into an exception and thus a
    // failed test.
    for (const auto& run : chart.series.at(0).runs) n += run.size();
    return n;
}

// The total curve is thinned harder than the gas and inertia curves. From 361 points the total
// keeps every 8th (0, 8, … 360, 46 points) and the other two every 2nd (181 points). Short curves
// are left whole: with 40 points the step is 1.
TEST(RodLoadModel, ThinningKeepsEveryStepthPointFromTheFirst) {
    struct Case {
        std::size_t n, total, fine;
        // The angle of the last total point shows whether the end survives the thinning. With 90
        // points the step is 2, so the last kept point is 88° and the one at 89° is dropped; the
        // model does not add the final point on its own.
        double lastTotalDeg;
    };
    for (const Case& c : std::vector<Case>{{361, 46, 181, 360.0}, {40, 40, 40, 39.0}, {90, 45, 90, 88.0}}) {
        SCOPED_TRACE(c.n);
        analysis::AnalysisResult r;
        r.rodLoad.points = rodLoadCurve(c.n);
        const RodLoadModel m = rodLoadTab(r, {});
        EXPECT_EQ(drawnPoints(m.stage.totalChart), c.total);
        // The gas and inertia charts are optional, because the joint group goes without them. They
        // may be dereferenced here since the stage group draws them.
        EXPECT_EQ(drawnPoints(*m.stage.gasChart), c.fine);
        EXPECT_EQ(drawnPoints(*m.stage.inertiaChart), c.fine);
        EXPECT_EQ(m.stage.totalChart.series[0].runs[0].back().x, c.lastTotalDeg);
    }
    // Values in kN, with the zero rule only when there are points.
    analysis::AnalysisResult r;
    r.rodLoad.points = rodLoadCurve(3);
    const RodLoadModel m = rodLoadTab(r, {});
    EXPECT_EQ(m.stage.totalChart.series[0].runs[0][2], (charts::ChartPoint{2.0, 1.5}));
    EXPECT_EQ(m.stage.gasChart->series[0].runs[0][2].y, 2.0);
    EXPECT_EQ(m.stage.inertiaChart->series[0].runs[0][2].y, -0.5);
    ASSERT_EQ(m.stage.totalChart.rules.size(), 1u);
    EXPECT_EQ(m.stage.totalChart.rules[0].value, 0.0);
    // An empty result still yields a chart with its series, but with no run and no zero line, so
    // an empty plot does not show a lone rule.
    EXPECT_TRUE(rodLoadTab(analysis::AnalysisResult{}, {}).stage.totalChart.rules.empty());
    EXPECT_TRUE(rodLoadTab(analysis::AnalysisResult{}, {}).stage.totalChart.series[0].runs.empty());
}

TEST(RodLoadModel, GroupsFollowTheJointResultAndTheStagesOwnReversal) {
    analysis::AnalysisResult r;
    // The severity group hangs on this flag of the stage's own load. No other reversal data is
    // filled in, and the group still appears.
    r.rodLoad.hasReversal = true;
    RodLoadModel m = rodLoadTab(r, {});
    EXPECT_FALSE(m.joint.has_value());
    EXPECT_EQ(m.stage.title, "Rod Load");
    EXPECT_TRUE(m.severity.has_value());
    {
        LanguageScope german(l10n::AppLanguage::De);
        EXPECT_EQ(rodLoadTab(r, {}).stage.title, "Stangenlast");
    }

    r.rodLoad.hasReversal = false;
    // The presence of this record alone adds the joint group and changes the stage group's title,
    // as the stage load then stands for one end of a shared cylinder.
    r.jointRodLoad = analysis::RodLoadResult{};
    r.jointRodLoad->hasReversal = true;  // the joint load's reversal plays no part
    r.jointRodLoad->points = rodLoadCurve(361);
    m = rodLoadTab(r, {});
    ASSERT_TRUE(m.joint.has_value());
    EXPECT_EQ(m.joint->title, "⚙︎ Joint Rod Load (Tandem Cylinder — HE+CE)");
    EXPECT_EQ(m.stage.title, "Per-Stage Rod Load (CE end only)");
    // The joint load reverses and the stage load does not, so a model that read the wrong record
    // would still show the severity group here.
    EXPECT_FALSE(m.severity.has_value());
    EXPECT_EQ(drawnPoints(m.joint->totalChart), 46u);
    EXPECT_EQ(m.joint->totalChart.series[0].stroke.color, ColorRole::Teal);
    EXPECT_FALSE(m.joint->gasChart.has_value());
}

TEST(RodLoadModel, JointCardsShowTheTandemsLoadUnderIdsOfTheirOwn) {
    // A stage load of 10/4 kN and a tandem load of 30/-12 kN: the joint group must show the tandem's
    // figures, named as the joint load's, while the stage group keeps its own.
    analysis::AnalysisResult r;
    // Compression is stored as a negative force and shown as a magnitude, so -4000 N reads 4000.
    // The combined load is the distance between the extremes: 10000 + 4000 = 14000 N here, and
    // 30000 + 12000 = 42000 N for the tandem.
    r.rodLoad = {.maxTension = 10000.0, .maxCompression = -4000.0, .combinedLoad = 14000.0};
    r.jointRodLoad = analysis::RodLoadResult{.maxTension = 30000.0, .maxCompression = -12000.0, .hasReversal = true,
                                             .reversalAngle = 181.4, .reversalMarginPercent = 100.0 * 12000.0 / 42000.0,
                                             .combinedLoad = 42000.0};
    const RodLoadModel m = rodLoadTab(r, {});
    ASSERT_TRUE(m.joint.has_value());
    using analysis::QuantityId;
    // Every row pairs the same card position in both groups. Card 3 has no row, since it holds the
    // reversal verdict in words; the share in card 5 is 12000 / 42000 = 28.6 % for the tandem and
    // 0.0 for the stage, which was given none.
    struct Case {
        std::size_t card;
        const char* joint;
        QuantityId jointId;
        const char* stage;
        QuantityId stageId;
    };
    for (const Case& c : std::vector<Case>{
             {0, "30000", QuantityId::JointRodLoadMaxTension, "10000", QuantityId::RodLoadMaxTension},
             {1, "12000", QuantityId::JointRodLoadMaxCompression, "4000", QuantityId::RodLoadMaxCompression},
             {2, "42000", QuantityId::JointRodLoadTotal, "14000", QuantityId::RodLoadTotal},
             {4, "181°", QuantityId::JointRodReversalAngle, "—", QuantityId::RodReversalAngle},
             {5, "28.6", QuantityId::JointRodLoadCompressionShare, "0.0", QuantityId::RodLoadCompressionShare}}) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(m.joint->cards.at(c.card).value, c.joint);
        // The tag is checked beside the text, because a joint figure tagged with the stage's id
        // would lead to the stage's value although the number on the card is right.
        EXPECT_EQ(m.joint->cards.at(c.card).quantities, (analysis::ShownTags{{c.jointId}}));
        EXPECT_EQ(m.stage.cards.at(c.card).value, c.stage);
        EXPECT_EQ(m.stage.cards.at(c.card).quantities, (analysis::ShownTags{{c.stageId}}));
    }
    // Without a shared cylinder the joint figures are not computed.
    EXPECT_FALSE(analysis::shownQuantity(QuantityId::JointRodLoadTotal, analysis::AnalysisResult{}, {}).value);
}

TEST(RodLoadModel, SummaryCards) {
    analysis::RodLoadResult load;
    // NaN here and infinity below must both end in the same reason text. Neither may reach a card
    // as a number.
    load.maxTension = kNaN;
    load.maxCompression = -456.7;
    load.combinedLoad = std::numeric_limits<double>::infinity();
    load.reversalAngle = 97.6;
    load.reversalMarginPercent = 12.34;
    load.hasReversal = true;
    // Two flags make three states on card 3: no reversal at all, a reversal that fails the check
    // (weak) and one that passes. The three parts of this test go through them in the order weak,
    // present, none.
    load.api618Pass = false;
    std::vector<MetricCardData> cards = rodLoadSummary(holding(&R::rodLoad, load), {}, RodLoadScope::Stage);
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(cards[0].value, "not computed — not given by this run");
    EXPECT_EQ(cards[1].value, "457");
    EXPECT_EQ(cards[1].unit, "N");
    EXPECT_EQ(cards[2].value, "not computed — not given by this run");
    EXPECT_EQ(cards[3].value, "Weak reversal ✗");
    EXPECT_TRUE(cards[3].highlight());
    // The angle is rounded to whole degrees, 97.6 to 98, and the forces to whole newtons, 456.7 to
    // 457.
    EXPECT_EQ(cards[4].value, "98°");
    // The compression share is information: never a verdict, never highlighted.
    EXPECT_EQ(cards[5].label, "Compression share");
    EXPECT_EQ(cards[5].value, "12.3");
    EXPECT_FALSE(cards[5].highlight());
    EXPECT_EQ(cards[6].label, "API 618 §3.9");
    EXPECT_EQ(cards[6].value, "Review");
    EXPECT_TRUE(cards[6].highlight());

    load.api618Pass = true;
    cards = rodLoadSummary(holding(&R::rodLoad, load), {}, RodLoadScope::Stage);
    EXPECT_EQ(cards[3].value, "Reversal present ✓");
    EXPECT_FALSE(cards[3].highlight());
    EXPECT_EQ(cards[6].value, "Pass");
    EXPECT_FALSE(cards[6].highlight());

    // Resetting the whole record also clears the angle set above. Without that, the last card
    // check would still find 98° and not the dash of a load with no reversal.
    load = {};
    cards = rodLoadSummary(holding(&R::rodLoad, load), {}, RodLoadScope::Stage);
    EXPECT_EQ(cards[3].value, "No reversal ✗");
    EXPECT_TRUE(cards[3].highlight());
    EXPECT_EQ(cards[4].value, "—");
}

TEST(RodLoadModel, ApiCardAndVerdictLineAgreeOnTheReversalSeverity) {
    struct Case {
        // The margin is the severity less the 3 % minimum: 3.0 gives 0.00 and still passes, and
        // 2.5 gives -0.50 and fails.
        double severity, margin;
        bool pass;
        const char* marginText;
        const char* verdict;
        ColorRole color;
    };
    for (const Case& c : std::vector<Case>{{3.0, 0.0, true, "0.00", "✓ Adequate reversal", ColorRole::Green},
                                           {2.5, -0.5, false, "-0.50", "⚠ Below 3 % min", ColorRole::Orange}}) {
        SCOPED_TRACE(c.severity);
        analysis::AnalysisResult r;
        r.rodLoad.hasReversal = true;
        r.rodLoad.api618Pass = c.pass;  // the engine sets both flags from one verdict
        r.rodReversal.reversalDurationDeg = 40.0;
        r.rodReversal.reversalSeverityPct = c.severity;
        r.rodReversal.reversalMarginPct = c.margin;
        r.rodReversal.api618ReversalPass = c.pass;
        const RodLoadModel m = rodLoadTab(r, {});
        ASSERT_TRUE(m.severity.has_value());
        // Cards 3 and 4, the severity and its margin, carry the flag together, so the row never
        // shows one of them in warning while the other looks fine.
        EXPECT_EQ(m.severity->cards[3].highlight(), !c.pass);
        EXPECT_EQ(m.severity->cards[4].value, c.marginText);
        EXPECT_EQ(m.severity->cards[4].highlight(), !c.pass);
        EXPECT_EQ(m.severity->verdict, c.verdict);
        EXPECT_EQ(m.severity->verdictColor, c.color);
        // The API card is taken as the last one of the stage group. Its label is checked first, so
        // a card added behind it shows up as a wrong label and not as a puzzling value.
        const MetricCardData& api = m.stage.cards.back();
        EXPECT_EQ(api.label, "API 618 §3.9");
        EXPECT_EQ(api.value, c.pass ? "Pass" : "Review");  // never "Pass" beside "Below 3 % min"
    }
    // Without a reversal angle the card and the line say so; with one both print the catalogue's.
    analysis::AnalysisResult noAngle;
    noAngle.rodLoad.hasReversal = true;
    noAngle.rodReversal.reversalDurationDeg = 40.0;
    noAngle.rodReversal.fGasAtReversalKN = 12.345;
    noAngle.rodReversal.fInertiaAtReversalKN = -3.0;
    RodLoadSeverity sev = rodLoadSeverity(noAngle, {});
    EXPECT_EQ(sev.cards[0].value, "—");
    // The forces print with two decimals and the angle as a dash, so the line keeps its shape when
    // one figure is unknown. The tags below follow the order in which the figures stand in the
    // text.
    EXPECT_EQ(sev.reversalLine, "F_gas=12.35 kN  F_inertia=-3.00 kN  at θ=—");
    using analysis::QuantityId;
    EXPECT_EQ(sev.reversalLineQuantities, (analysis::ShownTags{{QuantityId::RodGasForceAtReversal},
                                                               {QuantityId::RodInertiaForceAtReversal},
                                                               {QuantityId::RodReversalAngle}}));
    analysis::AnalysisResult atTop = noAngle;
    // Zero is a real angle and must be told apart from an angle that was never set. A test for a
    // positive value would turn this reversal into a dash.
    atTop.rodLoad.reversalAngle = 0.0;  // a reversal at top dead centre is an angle like any other
    sev = rodLoadSeverity(atTop, {});
    EXPECT_EQ(sev.cards[0].value, "0°");
    EXPECT_EQ(sev.cards[0].quantities, (analysis::ShownTags{{QuantityId::RodReversalAngle}}));
    EXPECT_EQ(sev.reversalLine, "F_gas=12.35 kN  F_inertia=-3.00 kN  at θ=0°");
}

// The summary prints half of the full width without its sign: 30.1 gives ±15.1 and -45.0 gives
// ±22.5. The grade uses the same magnitude, turns only above 30, and is Unknown for NaN, whose
// comparison would otherwise fall through to Within.
TEST(CvBandModel, GradesTheBandWidthAsAMagnitude) {
    struct Case {
        double uncertainty;
        CvBandGrade grade;
        const char* halfWidth;
    };
    // The tab's caution above a full width of 30 %, whatever the sign; no checklist judges the band.
    for (const Case& c : std::vector<Case>{{30.0, CvBandGrade::Within, "±15.0%"},
                                           {30.1, CvBandGrade::Wide, "±15.1%"},
                                           {40.0, CvBandGrade::Wide, "±20.0%"},
                                           {0.0, CvBandGrade::Within, "±0.0%"},
                                           {-45.0, CvBandGrade::Wide, "±22.5%"},
                                           {kNaN, CvBandGrade::Unknown, "not computed — "}}) {
        SCOPED_TRACE(c.uncertainty);
        analysis::AnalysisResult r;
        r.cvBand.uncertaintyPercent = c.uncertainty;
        const CvBandModel m = cvBandTab(r, model::CompressorParams{});
        EXPECT_EQ(m.grade, c.grade);
        // Only the beginning is compared, since the loss range follows in the same line. For NaN
        // the check stops at the dash and leaves the reason's wording open.
        EXPECT_TRUE(m.summary.startsWith(QStringLiteral("Cv uncertainty band: ") + c.halfWidth)) << m.summary.toStdString();
    }
}

TEST(CvBandModel, CardsAndLanguage) {
    analysis::AnalysisResult r;
    r.cvBand.cvLow = 9.6;
    r.cvBand.cvNominal = 12.0;
    r.cvBand.cvHigh = 14.4;
    r.cvBand.lossLow = 1.234;
    r.cvBand.lossNominal = 1.5;
    r.flowResult.vlSucHE = 1.5;  // the nominal card is the stage's valve loss
    r.cvBand.lossHigh = 1.875;
    const CvBandModel m = cvBandTab(r, model::CompressorParams{});
    // Coefficients are shown with four decimals and losses with two, so 1.234 becomes 1.23 and
    // 1.875 becomes 1.88. The order is low, nominal, high for both.
    const std::vector<QString> values = {"9.6000", "12.0000", "14.4000", "1.23", "1.50", "1.88"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(m.cards[i].value, values[i]);
        EXPECT_FALSE(m.cards[i].highlight());
    }
    EXPECT_TRUE(m.summary.endsWith("loss range 1.23–1.88 kW"));
    LanguageScope russian(l10n::AppLanguage::Ru);
    const CvBandModel ru = cvBandTab(r, model::CompressorParams{});
    EXPECT_NE(ru.title, m.title);
    // The band's coefficient is named apart from the flow's "Cv at lift", and its note says why.
    EXPECT_EQ(m.cards[1].label, "Cv_rel");
    // The symbol in the label is the same in every language, while the title and the note beside
    // it are translated.
    EXPECT_EQ(ru.cards[0].label, m.cards[0].label);
    EXPECT_TRUE(m.coefficientNote.startsWith("Cv_rel: "));
    EXPECT_NE(ru.coefficientNote, m.coefficientNote);
    // The summary's words as written in English, its unit the screen's.
    EXPECT_TRUE(ru.summary.endsWith("loss range 1.23–1.88 кВт"));
}

TEST(CvBandModel, TheSymbolIsTheWrittenCautionAboveThirtyPercentAndNoVerdict) {
    // A 1/Cv² loss spans 1/0.8² − 1/1.2² = 86.8 % over the band: the caution, for any design. A band
    // whose end leaves the loss model has no width to show, and no symbol.
    analysis::AnalysisResult r;
    // The losses belong to the ends of the coefficient band: 9.1 / 0.8² is about 14.2 kW at the
    // low end and 9.1 / 1.2² about 6.3 kW at the high end. The loss named low is therefore the
    // larger one, and nothing may assume that the three values rise.
    r.cvBand.lossLow = 14.2;
    // The nominal loss is written to the band and to the flow result in one step, because the card
    // reads the flow result. Setting only one would make the two disagree.
    r.cvBand.lossNominal = r.flowResult.vlSucHE = 9.1;
    r.cvBand.lossHigh = 6.3;
    const model::CompressorParams p = test::plateStage();
    struct Case {
        double fullWidthPercent;
        bool lowInModelRange;
        CvBandGrade grade;
    };
    // The last two cases separate the inputs: a negative width grades like a positive one, and a
    // low end outside the loss model overrides a width that would otherwise read as Wide.
    for (const Case& c : {Case{86.8, true, CvBandGrade::Wide}, Case{30.0, true, CvBandGrade::Within},
                          Case{-86.8, true, CvBandGrade::Wide}, Case{86.8, false, CvBandGrade::Unknown}}) {
        SCOPED_TRACE(c.fullWidthPercent);
        r.cvBand.uncertaintyPercent = c.fullWidthPercent;
        r.cvBand.lowInModelRange = c.lowInModelRange;
        EXPECT_EQ(cvBandTab(r, p).grade, c.grade);
    }
}

//! n runs of the first stage, each followed by a run of the second: a project that analyses two stages in turn.
std::vector<model::RunHistoryEntry> historyOf(std::size_t n) {
    // The result holds 2n entries, oldest first, with the stages alternating. For n = 3 the scores
    // are 0, 1, 2 for the first stage and 100, 101, 102 for the second, so a score names both its
    // stage and its place in time.
    std::vector<model::RunHistoryEntry> history;
    for (std::size_t i = 0; i < n; ++i) {
        for (const std::int64_t stage : {0, 1}) {
            model::RunHistoryEntry entry;
            entry.stageIndex = stage;
            entry.healthScore = static_cast<double>(i + 100 * static_cast<std::size_t>(stage));  // identifies the entry
            // Later rounds lie one hour apart, which gives each stage a strict order in time. The
            // two entries of one round share a date, so sorting by date alone can't tell the
            // stages apart.
            entry.date = util::Date::fromUnix(1.7e9 + 3600.0 * static_cast<double>(i));
            history.push_back(entry);
        }
    }
    return history;
}

// Two separate limits of 5 runs are at work: the overall life raises the tab's warning, and the
// bounce life highlights its own card. Both turn only below 5, and both look at the raw value and
// not at the rounded text.
TEST(RemainingLifeModel, ThresholdsAndStableCards) {
    struct Case {
        std::string name;
        // An empty value means that no end of life is in sight, which is shown as Stable. It must
        // not be treated as zero, which would raise both the warning and the highlight.
        std::optional<double> overall, bounce;
        bool warning;
        QString bounceText;
        bool bounceFlag;
    };
    const std::vector<Case> cases = {
        {"exactly 5", 5.0, 5.0, false, "5", false},
        {"4.9", 4.9, 4.9, true, "5", true},
        {"4.6 rounds to 5 but is flagged", 20.0, 4.6, false, "5", true},
        {"no overall life", std::nullopt, 1.0, false, "1", true},
        {"all stable", std::nullopt, std::nullopt, false, "Stable", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::RULEstimate e;
        e.overallRUL = c.overall;
        e.bounceRUL = c.bounce;
        // The fixed C locale keeps the dates in the rows independent of the machine that runs the
        // test.
        const RemainingLifeModel m = remainingLifeTab(e, {}, QLocale::c());
        ASSERT_TRUE(m.hasEstimate);
        EXPECT_EQ(m.warning, c.warning);
        EXPECT_EQ(m.cards[0].value, c.bounceText);
        EXPECT_EQ(m.cards[0].highlight(), c.bounceFlag);
        EXPECT_EQ(m.cards[0].quantities, (analysis::ShownTags{{analysis::QuantityId::BounceRemainingLife}}));
        // A stable card keeps its unit: "Stable runs".
        EXPECT_EQ(m.cards[2].value, "Stable");
        for (const MetricCardData& card : m.cards) EXPECT_EQ(card.unit, "runs");
    }
    // A history is passed in, yet without an estimate the tab counts as empty and shows its title
    // text. The estimate decides, not the number of runs.
    const RemainingLifeModel none = remainingLifeTab(std::nullopt, historyOf(2), QLocale::c());
    EXPECT_FALSE(none.hasEstimate);
    EXPECT_EQ(none.emptyTitle, "Run history");
}

// The estimate rests on its stage's runs alone: the counts and the rows are those runs, not the
// whole history of the project.
TEST(RemainingLifeModel, LatestFiveRunsOfTheEstimatesStageNewestFirst) {
    // The three lengths cover a single run, fewer runs than the list can show and more than it can
    // show. With 12 runs the list stops at 5 while the counts in the caption still say 12.
    for (const std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{12}}) {
        SCOPED_TRACE(n);
        const std::vector<model::RunHistoryEntry> history = historyOf(n);
        // The history holds 2n entries and the estimate is asked for the first stage alone, so a
        // model that counted the whole history would show 2n in the lines below.
        const std::optional<analysis::RULEstimate> e = analysis::RULEstimator::estimateForStage(history, 0);
        ASSERT_TRUE(e.has_value());
        const RemainingLifeModel m = remainingLifeTab(e, history, QLocale::c());
        ASSERT_EQ(m.rows.size(), std::min<std::size_t>(n, 5));
        for (std::size_t k = 0; k < m.rows.size(); ++k) {
            EXPECT_EQ(m.rows[k].stage, "S1");
            // Row k must hold the score n − 1 − k: with 12 runs the rows read 11, 10, 9, 8, 7. A
            // row of the other stage would read 100 or more, so this check covers order and
            // filtering in one.
            EXPECT_TRUE(m.rows[k].risks.endsWith(QStringLiteral("H:") + QString::number(n - 1 - k)))
                << m.rows[k].risks.toStdString();
        }
        const QString count = QString::number(n);
        // The counts' words agree with their number: "(1 run)", "(3 runs)".
        EXPECT_EQ(m.historyCaption, "Run history (" + count + (n == 1 ? " entry)" : " entries)"));
        EXPECT_TRUE(m.confidenceLine.endsWith(" (" + count + (n == 1 ? " run)" : " runs)"))) << m.confidenceLine.toStdString();
        const analysis::ShownTags runCount{{analysis::QuantityId::RemainingLifeRunCount}};
        EXPECT_EQ(m.historyCaptionQuantities, runCount);
        EXPECT_EQ(m.confidenceQuantities, runCount);
    }
    // The counts' words and the labels follow the language.
    {
        LanguageScope german(l10n::AppLanguage::De);
        const std::vector<model::RunHistoryEntry> history = historyOf(3);
        const RemainingLifeModel m =
            remainingLifeTab(analysis::RULEstimator::estimateForStage(history, 1), history, QLocale::c());
        EXPECT_EQ(m.historyCaption, "Laufhistorie (3 Einträge)");
        EXPECT_EQ(m.confidenceLine, "Konfidenz: Niedrig (3 Läufe)");
        EXPECT_EQ(m.rows.front().stage, "S2");
    }
    // A bare series (no stage) lists the history it is given.
    analysis::RULEstimate e;
    // This estimate is filled by hand and names no stage, so there is nothing to filter the
    // history by. The markup in the message checks that the text is handed on unchanged.
    e.message = "<i>fine</i>";
    e.runCount = 1;
    std::vector<model::RunHistoryEntry> one(1);
    one[0].stageIndex = 1;
    one[0].bounceRisk = 0.125;
    one[0].flutterRisk = 0.3;
    one[0].healthScore = 97.6;
    one[0].date = util::Date::fromUnix(1.7e9);
    const RemainingLifeModel single = remainingLifeTab(e, one, QLocale::c());
    EXPECT_EQ(single.message, "<i>fine</i>");  // shown as plain text
    const HistoryRow row = single.rows.at(0);
    EXPECT_EQ(row.stage, "S2");
    // The recorded head-end suction run's bounce index at the catalogue's three decimals, as every
    // other place shows it; the judged flutter risk in per cent and the health total.
    EXPECT_EQ(row.risks, "B:0.125 F:30% H:98");
    using analysis::QuantityId;
    EXPECT_EQ(row.riskQuantities, (analysis::ShownTags{{QuantityId::RunBounceRisk, analysis::QuantityPlace::HeadEndSuction},
                                                       {QuantityId::FlutterRisk},
                                                       {QuantityId::HealthTotal}}));
    // The date follows the locale it is given.
    const QString german = remainingLifeTab(e, one, QLocale(QLocale::German, QLocale::Germany)).rows.at(0).date;
    const QString us = remainingLifeTab(e, one, QLocale(QLocale::English, QLocale::UnitedStates)).rows.at(0).date;
    EXPECT_NE(german, us);
    // Only month and year are compared, with the year in two or four digits. Locale data may
    // choose either short form, and both are right for the reader.
    EXPECT_TRUE(german.contains("11.23") || german.contains("11.2023")) << german.toStdString();
    // A date that is not a number must become a dash before it reaches the locale's formatting,
    // which has no sensible text for it.
    one[0].date.secondsSince2001 = kNaN;
    EXPECT_EQ(remainingLifeTab(e, one, QLocale::c()).rows.at(0).date, "—");
}

// The badge is the stored index plus one, and it has to hold at both ends of the 64-bit range. For
// the largest index the sum 9223372036854775808 no longer fits the signed type, so a plain signed
// addition would overflow, which is undefined behaviour.
TEST(RemainingLifeModel, StageBadgeForAnyStoredIndex) {
    EXPECT_EQ(stageBadge(0), "S1");
    EXPECT_EQ(stageBadge(1), "S2");
    EXPECT_EQ(stageBadge(std::numeric_limits<std::int64_t>::max()), "S9223372036854775808");
    EXPECT_EQ(stageBadge(std::numeric_limits<std::int64_t>::min()), "S-9223372036854775807");
}

TEST(FourDOFModel, LayoutByValveTypeAndSectionConditions) {
    using S = FourDOFSection;
    using model::ValveType;
    analysis::AnalysisResult r;
    const std::vector<S> common = {S::SpringMass, S::Acoustic, S::FlutterStability, S::GasSpring};
    // The first list is taken by value and extended, so the shared list stays unchanged between
    // the checks. The vectors are compared element by element, which makes the order of the
    // sections part of the test.
    auto with = [](std::vector<S> head, const std::vector<S>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    for (ValveType t : {ValveType::Poppet, ValveType::MushroomDisc})
        EXPECT_EQ(fourDOFSections(r, t), common);  // no seat-contact record: no poppet box
    for (ValveType t : {ValveType::FlatRing, ValveType::Plate})
        EXPECT_EQ(fourDOFSections(r, t), with({S::RingBending}, common));
    // The ring model computes nothing for a reed or feather: no section reading 0 Hz and a 100 % margin.
    for (ValveType t : {ValveType::Reed, ValveType::Feather}) EXPECT_EQ(fourDOFSections(r, t), common);

    // This one record brings in two sections, seat contact and guide cage. The vibration section
    // needs a record of its own and, once present, stands between them.
    r.poppetSeatContact = analysis::PoppetSeatContactResult{};
    EXPECT_EQ(fourDOFSections(r, ValveType::MushroomDisc), with({S::SeatContact, S::GuideCage}, common));
    r.poppetFIV = analysis::PoppetFIVResult{};
    // The frequency-ratio section needs both frequencies. The poppet layout below leaves it and
    // the plate section out although their data is there; for the feather, the poppet records
    // filled above are ignored in turn.
    r.flutterFreqRatio.fNatGasHz = 10.0;
    r.flutterFreqRatio.fExcHz = 5.0;
    r.ringPlateFreq.fNaturalHz = 300.0;
    r.helmholtzReson.fHelmholtzHz = 120.0;
    EXPECT_EQ(fourDOFSections(r, ValveType::Poppet),
              with({S::SeatContact, S::TransverseFIV, S::GuideCage}, with(common, {S::Helmholtz})));
    EXPECT_EQ(fourDOFSections(r, ValveType::Feather),
              with(common, {S::FlutterFrequencyRatio, S::Helmholtz, S::PlateFrequency}));
    // Only one of the two frequencies is cleared here, and that alone must remove the ratio
    // section. Zero and NaN are both used as the sign of no value, so the layout falls back to the
    // common list.
    r.flutterFreqRatio.fExcHz = 0.0;
    r.ringPlateFreq.fNaturalHz = kNaN;
    r.helmholtzReson.fHelmholtzHz = kNaN;
    EXPECT_EQ(fourDOFSections(r, ValveType::Feather), common);
}

TEST(FourDOFModel, RingBendingHighlightsAndModes) {
    physics::FourDOFResult f;
    // The flutter card is the stage's one catalogued flutter risk and verdict.
    const auto flutter = [](double percent, analysis::Risk risk) {
        // Builds the flutter figure as the catalogue would deliver it, with value and risk set
        // apart. The card's highlight can then be tied to the risk and not to a threshold of its
        // own.
        return analysis::ShownQuantity{.tag = {analysis::QuantityId::FlutterRisk}, .value = percent, .risk = risk};
    };
    // The margin card is the stage's one resonance margin and verdict.
    RingBendingModel m = ringBending(holding(&R::fourDOFResult, f), {}, {.applies = true, .marginPercent = 15.0, .limitPercent = 15.0, .pass = true},
                                     flutter(29.0, analysis::Risk::Pass));
    ASSERT_EQ(m.cards.size(), 5u);
    EXPECT_FALSE(m.cards[1].highlight());
    EXPECT_FALSE(m.cards[2].highlight());
    EXPECT_EQ(m.cards[1].value, "29");  // at the flutter risk's shown decimals
    EXPECT_EQ(m.cards[2].value, "15.0");
    EXPECT_EQ(m.cards[3].value, "None");
    EXPECT_TRUE(m.modes.empty());
    // A valve that stays shut has no flutter risk to show.
    const analysis::ShownQuantity shut{.tag = {analysis::QuantityId::FlutterRisk},
                                       .notComputed = analysis::NotComputed::ValveDoesNotOpen,
                                       .reason = "valve does not open"};
    EXPECT_EQ(ringBending(holding(&R::fourDOFResult, f), {}, {}, shut).cards[1].value, "not computed — valve does not open");

    // The rigid mode inside the flutter band is flagged, a bending mode inside it fails the margin.
    f.modes = {{1, 45.02, "Rigid (spring-mass)", "Translation on spring — bounce mode", true, 0.9},
               {2, 123.456, "Oval", "n = 2", true, 0.9},
               {3, 200.0, "Triangular", "n = 3", false, 0.5}};
    f.criticalMode = f.modes[1];
    // The verdict names the ring's bending as the mode behind the margin, so the card takes the
    // name from the record's critical mode, Oval. For the other resonant modes tried below, the
    // name comes from the verdict and the record's mode is not used.
    const analysis::ResonanceVerdict near{.applies = true, .marginPercent = 14.9, .limitPercent = 15.0, .pass = false,
                                          .mode = analysis::ResonantMode::RingBending};
    m = ringBending(holding(&R::fourDOFResult, f), {}, near, flutter(30.0, analysis::Risk::Fail));
    EXPECT_TRUE(m.cards[1].highlight());
    EXPECT_TRUE(m.cards[2].highlight());
    EXPECT_EQ(m.cards[3].value, "Oval");
    // The critical mode is the one that makes the margin, whichever it is.
    const std::vector<std::pair<analysis::ResonantMode, QString>> named = {
        {analysis::ResonantMode::PlateOval, "Oval (n=2, plate formula)"},
        {analysis::ResonantMode::PlateTriangular, "Triangular (n=3, plate formula)"},
        {analysis::ResonantMode::None, "None"},
    };
    for (const auto& [mode, name] : named) {
        // A fresh copy is changed in each round, so the verdict used after the loop still points
        // to the ring's bending mode.
        analysis::ResonanceVerdict other = near;
        other.mode = mode;
        EXPECT_EQ(ringBending(holding(&R::fourDOFResult, f), {}, other, {}).cards[3].value, name);
    }
    // The model checked here is the one built before the loop; the loop built models of its own
    // and left this one alone.
    ASSERT_EQ(m.modes.size(), 3u);
    EXPECT_EQ(m.modes[0].verdict, (ColoredText{"⚠ Risk", ColorRole::Orange}));
    EXPECT_EQ(m.modes[1].frequency, "123.46 Hz");
    EXPECT_EQ(m.modes[1].verdict, (ColoredText{"✗ Risk", ColorRole::Red}));
    EXPECT_EQ(m.modes[2].verdict, (ColoredText{"OK", ColorRole::Green}));
    LanguageScope german(l10n::AppLanguage::De);
    // The verdict still blames ring bending, but the record no longer has a critical mode to name.
    // The card then falls back to the translated word for none and does not read an empty
    // optional.
    f.criticalMode.reset();
    EXPECT_EQ(ringBending(holding(&R::fourDOFResult, f), {}, near, {}).cards[3].value, "Keiner");
}

TEST(FourDOFModel, SeatContactWearBandsAndVerdict) {
    struct Case {
        double wear;
        const char* text;
        bool flag;
    };
    // Each limit belongs to the higher band: 50.0 already reads Moderate and 150.0 reads High.
    // Only the High band highlights the card, so Moderate is a word of caution without a flag.
    for (const Case& c : std::vector<Case>{{49.9, "49.90  (Low)", false}, {50.0, "50.00  (Moderate)", false},
                                           {150.0, "150.00  (High)", true}}) {
        analysis::PoppetSeatContactResult contact;
        contact.wearIndexMPaMs = c.wear;
        const SeatContactModel m = seatContact(holding(&R::poppetSeatContact, contact), {});
        EXPECT_EQ(m.cards[3].value, c.text);
        EXPECT_EQ(m.cards[3].highlight(), c.flag);
    }
    analysis::PoppetSeatContactResult contact;
    // Static and impact stress are judged apart on cards 0 and 1, while the verdict line needs
    // both to pass. One failure is enough for the orange text, and it clears once the impact
    // passes as well.
    contact.staticPass = true;
    contact.impactPass = false;
    contact.allowStaticMPa = 800.0;
    contact.allowImpactMPa = 1200.0;
    SeatContactModel m = seatContact(holding(&R::poppetSeatContact, contact), {});
    EXPECT_FALSE(m.cards[0].highlight());
    EXPECT_TRUE(m.cards[1].highlight());
    EXPECT_EQ(m.cards[2].value, "800 / 1200");
    EXPECT_EQ(m.verdict, (ColoredText{"⚠ Exceeds allowable — review material/seat", ColorRole::Orange}));
    contact.impactPass = true;
    EXPECT_EQ(seatContact(holding(&R::poppetSeatContact, contact), {}).verdict, (ColoredText{"✓ Within allowables", ColorRole::Green}));
}

TEST(FourDOFModel, FIVAndGuideCageRows) {
    struct Case {
        const char* band;
        bool ratioFlag, lockInFlag;
    };
    // The band word alone drives both flags here, as no figures are set. The lock-in card is
    // flagged from Moderate upwards and the ratio card only at High.
    for (const Case& c : std::vector<Case>{{"Low", false, false}, {"Moderate", false, true}, {"High", true, true}}) {
        analysis::PoppetFIVResult v;
        v.applicable = true;
        v.band = c.band;
        const TransverseFIVModel m = transverseFIV(holding(&R::poppetFIV, v), {});
        ASSERT_EQ(m.cards.size(), 4u);
        EXPECT_EQ(m.cards[2].highlight(), c.ratioFlag) << c.band;
        EXPECT_EQ(m.cards[3].highlight(), c.lockInFlag) << c.band;
    }
    analysis::PoppetFIVResult off;
    off.note = "not applicable";
    EXPECT_TRUE(transverseFIV(holding(&R::poppetFIV, off), {}).cards.empty());
    EXPECT_EQ(transverseFIV(holding(&R::poppetFIV, off), {}).note, "not applicable");

    // With neither record applicable the model equals a default one, so a view can leave out both
    // rows without looking at the figures.
    EXPECT_EQ(guideCage(R{}, {}), GuideCageModel{});
    analysis::PoppetGuideWearResult g;
    g.applicable = true;
    g.bearingPressureMPa = 1.234;
    g.slideSpeedMs = 0.5;
    g.pvMPaMs = 0.617;
    // The last pair is a word the model doesn't know. It is shown in green like Low, so a new band
    // needs its own colour or it will look harmless.
    for (auto [band, color] : {std::pair{"Low", ColorRole::Green}, std::pair{"Moderate", ColorRole::Yellow},
                               std::pair{"High", ColorRole::Orange}, std::pair{"odd", ColorRole::Green}}) {
        g.band = band;
        EXPECT_EQ(guideCage(holding(&R::poppetGuideWear, g), {}).guide->reading.color, color) << band;
    }
    g.band = "Low";
    // Pressure and speed are shown with two decimals and their product with three: 1.234 MPa times
    // 0.5 m/s is 0.617 MPa·m/s.
    EXPECT_EQ(guideCage(holding(&R::poppetGuideWear, g), {}).guide->reading.text, "p=1.23 MPa · v=0.50 m/s → p·v=0.617 MPa·m/s  (Low)");
    analysis::PoppetMaldistributionResult cage;
    cage.applicable = true;
    cage.nominalImpactMs = 2.0;
    cage.worstImpactMs = 2.6;
    cage.limitMs = 2.5;
    const GuideCageModel gc = guideCage(holding(&R::poppetMaldistribution, cage), {});
    // The guide row and the cage row depend on separate records. This result holds only the cage
    // record, so the guide row stays absent while the cage row is filled.
    EXPECT_FALSE(gc.guide.has_value());
    // Above its limit the outer row fails, as on the API 618 checklist: a red cross, the limit at two decimals.
    EXPECT_EQ(gc.cage->reading, (ColoredText{"v_imp 2.00 → 2.60 m/s  (limit 2.50)  ✗", ColorRole::Red}));
    cage.worstImpactMs = 2.4;
    cage.pass = true;
    EXPECT_EQ(guideCage(holding(&R::poppetMaldistribution, cage), {}).cage->reading,
              (ColoredText{"v_imp 2.00 → 2.40 m/s  (limit 2.50)  ✓", ColorRole::Green}));
}

TEST(ResonanceModel, SpringMassHarmonicsAndMargin) {
    analysis::ModalResult modal;
    // These frequencies make the distances easy to follow, each taken relative to the mode. At 3 ×
    // 25 = 75 Hz the spring mode at 50 Hz is 25 / 50 = 50 % away and the bending mode at 200 Hz is
    // 125 / 200 = 62.5 % away.
    modal.fSpring = 50.0;
    modal.fBend1 = 200.0;
    modal.fBend2 = 0.0;
    modal.fExc = 25.0;
    // The flags are set against the distances on purpose. The second harmonic sits exactly on the
    // spring mode (0 %) without a flag and carries the bending flag at 75 %, so the test can tell
    // whether the colours come from the flags or from the numbers.
    modal.harmonics = {{1, 1, 25.0, 50.0, 87.5, false, false},
                       {2, 2, 50.0, 0.0, 75.0, false, true},
                       {3, 3, 75.0, 50.0, 62.5, true, false}};
    // The margin line is the stage's one resonance verdict, whatever the modal check's own margin.
    modal.resonanceMargin = 80.0;
    const analysis::ResonanceVerdict clear{.applies = true, .marginPercent = 15.0, .limitPercent = 15.0, .pass = true};
    // This margin rounds to the same text as the limit but lies below it. The card will print
    // 15.0% in red with a failing verdict, which shows that the judgement is made before rounding.
    const analysis::ResonanceVerdict near{.applies = true, .marginPercent = 14.96, .limitPercent = 15.0, .pass = false};

    const ResonanceSectionModel ring = springMassSection(holding(&R::modalResult, modal), {}, clear);
    EXPECT_TRUE(ring.unavailable.isEmpty());
    // A ring gets four cards and four columns, because the bending modes are shown beside the
    // spring mode. The poppet further down has two cards and three columns, and its rows must
    // shrink with the header.
    EXPECT_EQ(ring.cards.size(), 4u);
    EXPECT_EQ(ring.header.size(), 4u);
    ASSERT_EQ(ring.rows.size(), 3u);
    EXPECT_EQ(ring.rows[1].cells[0].text, "2×");
    EXPECT_EQ(ring.rows[1].cells[1].text, "50.00 Hz");
    EXPECT_EQ(ring.rows[1].cells[2], (ColoredText{"0%", ColorRole::Primary}));  // at f_spring, not flagged
    // A ring's plate-formula bending mode is shown but not judged: the 4-DOF ring model judges its bending.
    EXPECT_EQ(ring.rows[1].cells[3], (ColoredText{"75%", ColorRole::Primary}));
    EXPECT_EQ(ring.rows[1].status[0].text, "OK");
    model::CompressorParams plateParams;
    plateParams.valveType = model::ValveType::Plate;
    const ResonanceSectionModel plate = springMassSection(holding(&R::modalResult, modal), plateParams, clear);
    // A flagged harmonic fails the margin, so it is flagged at the margin's level: red, as the margin.
    EXPECT_EQ(plate.rows[1].cells[3], (ColoredText{"75%", ColorRole::Red}));  // flag colours, not the distance
    EXPECT_EQ(plate.rows[1].status[0], (ColoredText{"✗ Risk", ColorRole::Red}));
    // Near a ring's spring–mass (rigid) mode: flagged orange, never the margin's failure.
    EXPECT_EQ(ring.rows[2].cells[2], (ColoredText{"50%", ColorRole::Orange}));
    EXPECT_EQ(ring.rows[2].status[0], (ColoredText{"⚠ Check", ColorRole::Orange}));
    EXPECT_EQ(ring.rows[0].status[0], (ColoredText{"OK", ColorRole::Green}));
    EXPECT_EQ(ring.marginValue, (ColoredText{"15.0%", ColorRole::Green}));
    EXPECT_EQ(ring.marginVerdict.text, "≥ 15% ✓");
    // Without an entered mass the check has no spring–mass mode: no distance from it, and no flag.
    analysis::ModalResult unchecked = modal;
    // The flag and the distance stay in the record and only this switch changes. It must win over
    // both, turning the flagged 50% into a plain dash.
    unchecked.springModeChecked = false;
    EXPECT_EQ(springMassSection(holding(&R::modalResult, unchecked), {}, clear).rows[2].cells[2],
              (ColoredText{"—", ColorRole::Primary}));

    // A poppet has no ring bending: no margin, and its spring–mass mode near a harmonic is flagged, not failed.
    const analysis::ResonanceVerdict none{.limitPercent = 15.0};
    const ResonanceSectionModel poppet = springMassSection(holding(&R::modalResult, modal), poppetStage(), none);
    EXPECT_EQ(poppet.cards.size(), 2u);
    EXPECT_EQ(poppet.cardColumns, 2);
    // Header and rows are checked as a pair: both must drop the bending column, or the cells would
    // stand under the wrong heading.
    EXPECT_EQ(poppet.header.size(), 3u);
    EXPECT_EQ(poppet.rows[1].cells.size(), 3u);
    EXPECT_EQ(poppet.rows[1].status[0].text, "OK");  // a poppet has no bending mode to judge
    EXPECT_EQ(poppet.rows[2].cells[2], (ColoredText{"50%", ColorRole::Orange}));
    EXPECT_EQ(poppet.rows[2].status[0], (ColoredText{"⚠ Check", ColorRole::Orange}));
    EXPECT_EQ(poppet.marginValue, (ColoredText{"—  (ring bending N/A for this valve type)", ColorRole::Green}));
    // With no margin there is nothing to compare, so the verdict stays empty. The explanation is
    // carried by the value beside it.
    EXPECT_TRUE(poppet.marginVerdict.text.isEmpty());

    EXPECT_EQ(springMassSection(holding(&R::modalResult, modal), {}, near).marginValue, (ColoredText{"15.0%", ColorRole::Red}));
    EXPECT_EQ(springMassSection(holding(&R::modalResult, modal), {}, near).marginVerdict.text, "< 15% ✗");
    // All distances are measured from multiples of the running frequency, so the section needs a
    // positive one. Zero, a negative value and NaN each give the reason and no rows, although the
    // record still holds its three harmonics.
    for (double bad : {0.0, -1.0, kNaN}) {
        analysis::ModalResult off = modal;
        off.fExc = bad;
        EXPECT_FALSE(springMassSection(holding(&R::modalResult, off), {}, clear).unavailable.isEmpty());
        EXPECT_TRUE(springMassSection(holding(&R::modalResult, off), {}, clear).rows.empty());
    }
}

TEST(ResonanceModel, AcousticPresenceCardsAndFlags) {
    analysis::AcousticResult a;
    a.fHelmholtzDis = 80.0;
    a.fQuarterWaveDis = 90.0;
    EXPECT_FALSE(acousticSection(holding(&R::acousticResult, a), {}).unavailable.isEmpty());  // discharge alone does not count
    // NaN on the suction side must count as no value. A test written as not equal to zero would
    // let it through and open the section.
    a.fHelmholtzSuc = kNaN;
    EXPECT_FALSE(acousticSection(holding(&R::acousticResult, a), {}).unavailable.isEmpty());

    a = {};
    a.fHelmholtzSuc = 60.0;
    ResonanceSectionModel m = acousticSection(holding(&R::acousticResult, a), {});
    ASSERT_EQ(m.cards.size(), 1u);
    using analysis::QuantityId;
    using analysis::QuantityPlace;
    // Only positive frequencies get a card, so a single one is left here. It has the plain colour
    // because no harmonic is near it; the same kind of card turns orange below.
    EXPECT_EQ(m.cards[0], (FrequencyCard{"f_H  suction", {"60.0 Hz", ColorRole::Primary},
                                         {{QuantityId::PortHelmholtzFrequency, QuantityPlace::Suction}}}));
    EXPECT_TRUE(m.rows.empty());

    // The resonator frequency is taken away and the quarter-wave one is set, to show that either
    // of the two suction values is enough to open the section.
    a.fHelmholtzSuc = 0.0;
    a.fQuarterWaveSuc = 70.0;
    a.fHelmholtzDis = 80.0;
    // After the two numbers and the frequency come four flags in the order resonator suction,
    // resonator discharge, quarter wave suction, quarter wave discharge. The first harmonic hits
    // the middle two, which gives its row two marks and turns both cards orange.
    a.harmonics = {{1, 1, 12.5, false, true, true, false}, {2, 2, 25.0, false, false, false, false}};
    // The acoustic margin is judged against 15 %: 14.99 asks for a check in orange, and exactly
    // 15.0 below is green.
    a.nearestMarginPct = 14.99;
    analysis::AnalysisResult run = holding(&R::acousticResult, a);
    run.modalResult.fExc = 12.5;  // the rows show the catalogue's n × running frequency
    m = acousticSection(run, {});
    ASSERT_EQ(m.cards.size(), 2u);
    EXPECT_EQ(m.cards[0], (FrequencyCard{"f_H  discharge", {"80.0 Hz", ColorRole::Orange},
                                         {{QuantityId::PortHelmholtzFrequency, QuantityPlace::Discharge}}}));
    EXPECT_EQ(m.cards[1], (FrequencyCard{"f_QW  suction", {"70.0 Hz", ColorRole::Orange},
                                         {{QuantityId::QuarterWaveFrequency, QuantityPlace::Suction}}}));
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(m.rows[0].cells[0].text, "1×  =  12.50 Hz");
    EXPECT_EQ(m.rows[1].cells[0].text, "2×  =  25.00 Hz");
    EXPECT_EQ(m.rows[1].cellQuantities,
              (std::vector<analysis::ShownTags>{{{QuantityId::HarmonicFrequency, QuantityPlace::Harmonic2}}}));
    EXPECT_EQ(m.rows[0].status, (std::vector<ColoredText>{{"H-dis ⚠", ColorRole::Orange}, {"QW-suc ⚠", ColorRole::Orange}}));
    EXPECT_EQ(m.rows[1].status, (std::vector<ColoredText>{{"OK", ColorRole::Green}}));
    EXPECT_EQ(m.marginVerdict, (ColoredText{"< 15% — review", ColorRole::Orange}));
    a.nearestMarginPct = 15.0;
    EXPECT_EQ(acousticSection(holding(&R::acousticResult, a), {}).marginVerdict.color, ColorRole::Green);
}

TEST(CavityPlateModel, HelmholtzRatiosUnitsAndVerdict) {
    analysis::HelmholtzResonResult h;
    h.fHelmholtzHz = 60.0;
    // The warning band reaches 30 % to either side of a ratio of one. So 1.35 is outside, 1.25 is
    // inside, and NaN is not flagged because it is in no band. The three ratios appear on cards 2
    // to 4.
    h.ratio1x = 1.35;
    h.ratio2x = 1.25;
    h.ratio3x = kNaN;
    h.lEffM = 0.02;
    h.vCavityM3 = 2e-4;
    h.riskLevel = 1;
    const FrequencyCheckModel m = helmholtzCavitySection(holding(&R::helmholtzReson, h), {});
    EXPECT_FALSE(m.frequencies[2].highlight());
    EXPECT_TRUE(m.frequencies[3].highlight());
    EXPECT_FALSE(m.frequencies[4].highlight());
    EXPECT_EQ(m.inputs[0].value, "200.00");  // cm³
    EXPECT_EQ(m.inputs[2].value, "20.00");   // mm
    EXPECT_EQ(m.verdict, (ColoredText{"⚠ Near resonance  (±30%)", ColorRole::Orange}));
    // The first harmonic has now moved into the band as well, and the verdict goes from orange to
    // red. Before this only the second harmonic was near.
    h.ratio1x = 1.25;
    h.riskLevel = 2;
    EXPECT_TRUE(helmholtzCavitySection(holding(&R::helmholtzReson, h), {}).frequencies[2].highlight());
    EXPECT_EQ(helmholtzCavitySection(holding(&R::helmholtzReson, h), {}).verdict.color, ColorRole::Red);
    h.vCavityM3 = kNaN;
    EXPECT_EQ(helmholtzCavitySection(holding(&R::helmholtzReson, h), {}).inputs[0].value, "not computed — not given by this run");
}

TEST(CavityPlateModel, PlateRatioUnitsAndVerdict) {
    analysis::AnalysisResult r;
    const model::CompressorParams params;  // a flat ring
    // This reference writes straight into the result, so each new ratio below is seen by the next
    // call without building another result.
    analysis::RingPlateFreqResult& p = r.ringPlateFreq;
    p.fNaturalHz = 29.9;
    // The limits are 3 and 5, and each belongs to the better grade: 2.99 is red, 3.0 is orange and
    // 5.0 is green. The highlight on the ratio card goes with the red grade only.
    p.ratio = 2.99;
    p.rEffM = 0.04;
    p.dPlateNm = 12.3456;
    FrequencyCheckModel m = ringPlateSection(r, params);
    EXPECT_TRUE(m.frequencies[3].highlight());
    EXPECT_EQ(m.frequencies[3].value, "2.99");
    EXPECT_EQ(m.frequencies[3].quantities, (analysis::ShownTags{{analysis::QuantityId::PlateFrequencyRatio}}));
    EXPECT_EQ(m.inputs[3].value, "40.0");
    EXPECT_EQ(m.inputs[2].value, "12.3456");
    EXPECT_EQ(m.verdict, (ColoredText{"❗ Flutter risk  (f_n/f_exc < 3)", ColorRole::Red}));
    // The verdict is the catalogue's, whatever risk level the record carries.
    p.ratio = 3.0;
    p.riskLevel = 0;
    m = ringPlateSection(r, params);
    EXPECT_FALSE(m.frequencies[3].highlight());
    EXPECT_EQ(m.verdict, (ColoredText{"⚠ Caution  (3 ≤ f_n/f_exc < 5)", ColorRole::Orange}));
    p.ratio = 5.0;
    EXPECT_EQ(ringPlateSection(r, params).verdict, (ColoredText{"✓ Safe  (f_n/f_exc ≥ 5)", ColorRole::Green}));
    // A negative ratio would count as less than 3 and be reported as a flutter risk. It is caught
    // as invalid input first and gets a reason in place of a verdict.
    p.ratio = -1.0;
    EXPECT_EQ(ringPlateSection(r, params).verdict.text, "not computed — a negative frequency ratio");
}

// The grade rises at 3 and at 6, each limit belonging to the higher grade. A guided element is
// held back at Caution even at 6.0. NaN gets the worst grade, so a velocity that could not be
// worked out does not pass for stable.
TEST(FlutterModel, ReducedVelocityGradesWithTheGuidedExemption) {
    struct Case {
        double vr;
        bool guided;
        FlutterGrade grade;
    };
    for (const Case& c : std::vector<Case>{{2.99, false, FlutterGrade::Stable},
                                           {3.0, false, FlutterGrade::Caution},
                                           {6.0, false, FlutterGrade::Flutter},
                                           {6.0, true, FlutterGrade::Caution},
                                           {kNaN, false, FlutterGrade::Flutter}})
        EXPECT_EQ(flutterGrade(c.vr, c.guided), c.grade) << c.vr << (c.guided ? " guided" : "");

    analysis::ValveFlutterStabilityResult f;
    f.fNaturalHz = 40.0;
    f.addedMassFraction = 0.051;
    // The onset lies at 6, so 6.5 is 108 % of it. The element is guided, which keeps the row and
    // the grade at Caution; clearing that flag further down gives the red text for the same
    // velocity.
    f.reducedVelSuc = 6.5;
    // The discharge end lies well below the first limit and keeps its plain colour, so the suction
    // end's warning must not spill over to the second row.
    f.reducedVelDis = 1.0;
    f.guidedElement = true;
    f.gradeSymbol = "⚠";
    FlutterStabilityModel m = flutterStabilitySection(holding(&R::flutterStability, f), {});
    EXPECT_TRUE(m.cards[1].highlight());
    EXPECT_EQ(m.cards[2].value, "5.1");
    EXPECT_EQ(m.rows[0].status, (ColoredText{"⚠ Caution", ColorRole::Orange}));
    EXPECT_EQ(m.rows[0].percentOfOnset, (ColoredText{"108%", ColorRole::Orange}));
    EXPECT_EQ(m.rows[1].reducedVelocity.color, ColorRole::Primary);
    EXPECT_EQ(m.grade, (ColoredText{"⚠  Caution (indicative)", ColorRole::Orange}));
    EXPECT_TRUE(m.note.startsWith(QStringLiteral("screening, not the flutter verdict: "))) << m.note.toStdString();

    f.guidedElement = false;
    f.gradeSymbol = "❗";
    m = flutterStabilitySection(holding(&R::flutterStability, f), {});
    // The end's mark and the grade name their criterion, V_r, and the note says it screens; the flutter risk
    // governs the flutter verdict, and the section says so. The end once read "❗ Flutter" beside a passing
    // flutter risk.
    EXPECT_EQ(m.rows[0].status, (ColoredText{"❗ V_r past the Blevins onset", ColorRole::Red}));
    EXPECT_EQ(m.grade, (ColoredText{"❗  V_r past the Blevins onset", ColorRole::Red}));
    EXPECT_TRUE(m.governs.text.startsWith(QStringLiteral("Flutter verdict: Flutter risk (4-DOF) "))) << m.governs.text.toStdString();
    // The added-mass card is highlighted only above a fraction of 0.05: 0.051 was flagged above,
    // and 0.05 itself is not.
    f.addedMassFraction = 0.05;
    EXPECT_FALSE(flutterStabilitySection(holding(&R::flutterStability, f), {}).cards[1].highlight());
    f.fNaturalHz = 0.0;
    EXPECT_FALSE(flutterStabilitySection(holding(&R::flutterStability, f), {}).unavailable.isEmpty());
    EXPECT_TRUE(flutterStabilitySection(holding(&R::flutterStability, f), {}).rows.empty());
    // Without a seat diameter the core names the missing input; the section says so and grades nothing.
    f.fNaturalHz = 40.0;
    // The natural frequency is put back first, so that the reason alone, and not the zero
    // frequency of the check before, closes the section.
    f.notComputedReason = analysis::kNoSeatOuterDiameterReason;
    EXPECT_EQ(flutterStabilitySection(holding(&R::flutterStability, f), {}).unavailable, "not computed — enter the seat outer diameter");
    EXPECT_TRUE(flutterStabilitySection(holding(&R::flutterStability, f), {}).rows.empty());
}

TEST(FlutterModel, GasSpringAndFrequencyRatioVerdicts) {
    analysis::ValveGasLoadingResult g;
    g.fNatVacHz = 40.0;
    g.kGasNm = 500.0;
    // An upshift of 20 % is still minor and 20.1 % is large. The step between them changes the
    // verdict and highlights cards 1 and 2 together.
    g.freqShiftUpPct = 20.0;
    g.gasStiffnessRatio = 5.0;  // the verdict reads the upshift, not this
    g.mRingKg = 0.0125;
    g.aSeatM2 = 0.0012;
    g.vClearanceM3 = 2.5e-5;
    // The lambda wraps the bare record in a result and has the same name as the function it tests.
    // The qualified call is needed: the unqualified name would mean the lambda itself, whose type
    // is not yet known at that point.
    const auto gasSpringSection = [](const analysis::ValveGasLoadingResult& loading) {
        analysis::AnalysisResult result;
        result.gasLoading = loading;
        return results::gasSpringSection(result, {});
    };
    CardsWithVerdict m = gasSpringSection(g);
    EXPECT_EQ(m.verdict, (ColoredText{"✓ Gas spring minor", ColorRole::Green}));
    EXPECT_FALSE(m.cards[1].highlight());
    // The caption converts the SI values to handier units: 0.0125 kg to 12.50 g, 0.0012 m² to
    // 12.00 cm² and 2.5e-5 m³ to 25.00 cm³. The spring rate was not set and prints as a plain 0.
    EXPECT_EQ(m.caption, "k_spring=0 N/m  m=12.50 g  A_element=12.00 cm²  V_open=25.00 cm³");
    g.freqShiftUpPct = 20.1;
    m = gasSpringSection(g);
    EXPECT_EQ(m.verdict, (ColoredText{"⚠ Large gas spring effect", ColorRole::Orange}));
    EXPECT_TRUE(m.cards[1].highlight());
    EXPECT_TRUE(m.cards[2].highlight());
    g.kGasNm = 0.0;
    EXPECT_FALSE(gasSpringSection(g).unavailable.isEmpty());
    // Without a seat outer diameter the section says what to enter, never a bore-area figure.
    g.notComputedReason = "not computed — enter the seat outer diameter";
    m = gasSpringSection(g);
    // The gas stiffness is still zero from the step above, which would close the section as well.
    // The text must be the record's own reason, since it tells the user what to enter.
    EXPECT_EQ(m.unavailable, "not computed — enter the seat outer diameter");
    EXPECT_TRUE(m.cards.empty());

    analysis::AnalysisResult result;
    analysis::FlutterFreqRatioResult& r = result.flutterFreqRatio;
    const model::CompressorParams params;
    // 10 Hz against 15 Hz: Ω = 0.667 and 2× = 1.333 in the caution bands, 3× = 2.0 on its edge.
    r.fExcHz = 10.0;
    r.fNatGasHz = 15.0;
    r.omegaRatio = 10.0 / 15.0;
    r.harmonic2Ratio = 20.0 / 15.0;
    r.harmonic3Ratio = 30.0 / 15.0;
    // A margin of 10.0 is still accepted without a highlight, and 9.9 below is flagged. Near
    // resonance is then only an orange note in the verdict line, and the cards stay plain.
    r.marginToResonancePct = 10.0;
    CardsWithVerdict ratio = flutterRatioSection(result, params);
    EXPECT_EQ(ratio.verdict, (ColoredText{"⚠ Near resonance", ColorRole::Orange}));
    EXPECT_EQ(ratio.cards[2].value, "0.667");
    EXPECT_EQ(ratio.cards[2].quantities, (analysis::ShownTags{{analysis::QuantityId::FlutterFrequencyRatio}}));
    for (const MetricCardData& c : ratio.cards) EXPECT_FALSE(c.highlight()) << c.label.toStdString();
    // 2× on the band: the record's own risk level is not read.
    r.marginToResonancePct = 9.9;
    // The ratio now sits on the edge of the resonance band and its flag is set with it. Together
    // with the smaller margin this highlights cards 3 and 5 and turns the verdict red.
    r.harmonic2Ratio = 1.2;
    r.inResonance2 = true;
    ratio = flutterRatioSection(result, params);
    EXPECT_TRUE(ratio.cards[5].highlight());
    EXPECT_TRUE(ratio.cards[3].highlight());
    EXPECT_EQ(ratio.verdict.color, ColorRole::Red);
}

// The valve-motion runs and the rod load count the crank angle from opposite dead centres of the
// head end; both axes read "Crank angle", so each names its zero.
TEST(CrankAngleAxes, EachChartNamesTheDeadCentreItsAnglesStartAt) {
    // Valve runs: at 0° the head end holds its largest volume at suction pressure (bottom dead
    // centre); at 180° its clearance volume at discharge pressure (top dead centre).
    const physics::CrankGeometry crank{.crankRadiusM = 0.05, .rodLengthM = 0.35};
    const double vMax = 1.1e-3;
    const double vMin = 0.1e-3;
    // The expected values are the suction and discharge pressures passed in, not points on the
    // curve between them, so a tight tolerance is fitting.
    EXPECT_NEAR(physics::cylinderPressureAtAngle(crank, 0.0, 0.0, vMax, vMin, 2.0, 1.3, 6.0), 2.0, 1e-9);
    EXPECT_NEAR(physics::cylinderPressureAtAngle(crank, std::numbers::pi, 0.0, vMax, vMin, 2.0, 1.3, 6.0), 6.0, 1e-9);

    // Rod load: at 0° the head end pushes at discharge pressure against the crank end's suction
    // pressure, the largest gas force of the turn (its top dead centre); at 180° the smallest.
    model::CompressorParams p;
    p.boreDiameter = 0.2;
    p.stroke = 0.1;
    p.ceRodDiameter = 0.05;
    p.pSucGauge = 2.0;
    p.pDisGauge = 6.0;
    const analysis::RodLoadResult load = analysis::RodLoadAnalysis::analyze(p, {}, 0.0);
    // With 361 points one index is one degree, which is what lets the code below read 180° as
    // point 180. The assertion stops the test before that access if the spacing changes.
    ASSERT_EQ(load.points.size(), 361u);
    // The algorithm returns the last of several equal maxima, and the curve holds both 0° and
    // 360°. The checks below therefore compare forces and not positions, since the maximum may be
    // found at the far end of the same turn.
    const auto [least, most] = std::ranges::minmax_element(
        load.points, [](const analysis::RodLoadPoint& a, const analysis::RodLoadPoint& b) { return a.fGas < b.fGas; });
    // The tolerance scales with the force, because the values are in newtons and a fixed 1e-9
    // would be finer than their rounding error.
    EXPECT_NEAR(load.points[0].fGas, most->fGas, 1e-9 * std::abs(most->fGas));
    EXPECT_NEAR(load.points[180].fGas, least->fGas, 1e-9 * std::abs(least->fGas));

    for (const auto language : l10n::kAllLanguages) {
        LanguageScope scope(language);
        // The lift chart is built from empty input: its axis title does not depend on there being
        // any curve to draw.
        const QString valveAxis = liftChart({}, {}).x.title;
        const QString rodAxis = rodLoadTab(holding(&R::rodLoad, load), p).stage.totalChart.x.title;
        // This check catches two translations that came out the same in some language, which the
        // two comparisons below would not notice.
        EXPECT_NE(valveAxis, rodAxis);
        EXPECT_EQ(valveAxis, ui::localizedText(l10n::L10n::crankAngleFromHeadEndBdc));
        EXPECT_EQ(rodAxis, ui::localizedText(l10n::L10n::crankAngleFromHeadEndTdc));
    }
    LanguageScope english(l10n::AppLanguage::En);
    EXPECT_EQ(ui::localizedText(l10n::L10n::crankAngleFromHeadEndTdc), "Crank angle (°, 0 = head-end TDC)");
}

// The API 618 velocity row judges the fastest valve of the stage: its label says which one.
TEST(AssessmentModel, TheVelocityRowNamesTheValveItJudges) {
    struct Case {
        const char* name;
        double heSuction, heDischarge, ceSuction, ceDischarge;
        // Empty means that no valve can be named, and the suffix is then empty too.
        std::optional<analysis::QuantityPlace> fastest;
        const char* suffix;
    } const cases[] = {
        {"head-end suction", 3.0, 2.0, 1.0, 1.0, analysis::QuantityPlace::HeadEndSuction, " — HE Suc"},
        // Demo stage 3 as a channel valve: the crank-end discharge run reached 7.138 m/s.
        {"crank-end discharge", 6.018, 7.109, 5.0, 7.138, analysis::QuantityPlace::CrankEndDischarge, " — CE Dis"},
        {"no valve moves", 0.0, 0.0, 0.0, 0.0, std::nullopt, ""},
    };
    LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    // All four positions are given valves, so each of the four velocities below belongs to a
    // position that exists on the stage.
    p.heSuctionValves = p.heDischargeValves = p.ceSuctionValves = p.ceDischargeValves = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::AnalysisResult r;
        r.odeResult.maxVelocity = c.heSuction;
        r.dischargeOdeResult.maxVelocity = c.heDischarge;
        r.ceOdeResult = physics::ODEResult{.maxVelocity = c.ceSuction};
        r.ceDisOdeResult = physics::ODEResult{.maxVelocity = c.ceDischarge};
        // The position is tested on its own first. If the label check fails as well, this tells a
        // wrong choice of valve from a wrong text.
        EXPECT_EQ(fastestValvePosition(r, p), c.fastest);
        // The expected label is put together from the translated name, the fixed mark for the
        // simulated run and the position. When nothing moves the row is still listed, under the
        // bare name.
        const QString label = ui::localizedText(l10n::L10n::maxVelocity) + QStringLiteral(" (ODE)") + QString::fromUtf8(c.suffix);
        bool found = false;
        // The rows are searched by label, so the test does not depend on where the velocity row
        // stands in the list.
        for (const AssessmentRow& row : assessmentRows(r, p, {}))
            found = found || row.label == label;
        EXPECT_TRUE(found) << label.toStdString();
    }
}

}  // namespace
}  // namespace hlm::app::results
