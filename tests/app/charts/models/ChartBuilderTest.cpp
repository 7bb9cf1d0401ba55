// Chart descriptions: ranges for awkward data, non-finite points, log floors,
// dash conversion, the drawing-only decimation and the thinning of a computed
// curve for a tab or a page.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/charts/AxisTicks.h"
#include "app/charts/ChartBuilder.h"
#include "app/charts/Hyphenation.h"
#include "support/Numbers.h"

namespace hlm::app::charts {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

SeriesRequest line(std::vector<ChartPoint> points) {
    SeriesRequest s;
    s.name = "a";
    s.points = std::move(points);
    return s;
}

ChartRule rule(RuleOrientation orientation, double value) {
    ChartRule r;
    r.orientation = orientation;
    r.value = value;
    return r;
}

TEST(ChartRanges, PaddedRangeForAwkwardData) {
    struct Case {
        std::string name;
        std::vector<double> values;
        AxisRange expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {0.0, 1.0}},
        {"NaN only", {kNaN, kNaN, kInf}, {0.0, 1.0}},
        {"constant", {2.0, 2.0, 2.0}, {1.8, 2.2}},
        {"constant zero", {0.0}, {-1.0, 1.0}},
        {"all negative, 5 % pad", {-10.0, -5.0, kNaN}, {-10.25, -4.75}},
        {"ordinary, NaN ignored", {0.0, kNaN, 100.0}, {-5.0, 105.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisRange r = paddedRange(c.values, 0.05);
        EXPECT_NEAR(r.min, c.expected.min, 1e-12);
        EXPECT_NEAR(r.max, c.expected.max, 1e-12);
    }
}

TEST(ChartRanges, LogRangeFloorsAtTheDecadeAndFallsBackWithoutPositiveData) {
    struct Case {
        std::string name;
        std::vector<double> values;
        AxisRange expected;
    };
    const std::vector<Case> cases = {
        {"zeros and negatives ignored", {0.0, -3.0, 0.02, 350.0}, {0.01, 1000.0}},
        {"nothing positive", {0.0, -1.0, kNaN}, {1.0, 10.0}},
        {"one decade value", {100.0}, {100.0, 1000.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisRange r = logRange(c.values);
        EXPECT_NEAR(r.min, c.expected.min, c.expected.min * 1e-12);
        EXPECT_NEAR(r.max, c.expected.max, c.expected.max * 1e-12);
    }
}

TEST(ChartRanges, DrawableRangeRepairsWhatQtCannotDraw) {
    EXPECT_EQ(drawableRange({kNaN, kNaN}, AxisScale::Linear), (AxisRange{0.0, 1.0}));
    EXPECT_EQ(drawableRange({5.0, 1.0}, AxisScale::Linear), (AxisRange{1.0, 5.0}));
    EXPECT_EQ(drawableRange({3.0, 3.0}, AxisScale::Linear), (AxisRange{2.7, 3.3}));
    const AxisRange log = drawableRange({-1.0, 10.0}, AxisScale::Log);
    EXPECT_GT(log.min, 0.0);
    const AxisRange huge = drawableRange({-1e308, 1e308}, AxisScale::Linear);
    EXPECT_TRUE(std::isfinite(huge.max - huge.min));
}

TEST(ChartBuild, SplitsOrDropsAtNonFinitePoints) {
    const std::vector<ChartPoint> points{{0, 1}, {1, kNaN}, {2, 3}, {kInf, 4}, {4, 5}};
    EXPECT_EQ(finiteRuns(points, NonFinitePoints::Split),
              (std::vector<std::vector<ChartPoint>>{{{0, 1}}, {{2, 3}}, {{4, 5}}}));
    EXPECT_EQ(finiteRuns(points, NonFinitePoints::Drop),
              (std::vector<std::vector<ChartPoint>>{{{0, 1}, {2, 3}, {4, 5}}}));
    EXPECT_TRUE(finiteRuns(std::vector<ChartPoint>{{kNaN, kNaN}}, NonFinitePoints::Split).empty());
}

TEST(ChartBuild, AxesCoverSeriesRulesAndAnnotations) {
    ChartRequest request;
    request.series.push_back(line({{0, 0}, {10, 1}, {kNaN, 50}}));
    request.rules.push_back(rule(RuleOrientation::Horizontal, 3.0));
    request.rules.push_back(rule(RuleOrientation::Vertical, kNaN));  // dropped
    request.annotations.push_back({.at = {20, 0.5}, .text = "note"});
    request.x.padFraction = 0.0;
    request.y.padFraction = 0.0;
    const ChartDescription chart = buildChart(request);
    EXPECT_EQ(chart.x.range, (AxisRange{0.0, 20.0}));
    EXPECT_EQ(chart.y.range, (AxisRange{0.0, 3.0}));
    EXPECT_EQ(chart.rules.size(), 1u);
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].runs.size(), 1u);
}

TEST(ChartBuild, FixedAndLogAxes) {
    ChartRequest request;
    request.series.push_back(line({{1, 0.0}, {2, 50.0}, {3, -2.0}}));
    request.x.kind = AxisRequest::Kind::Fixed;
    request.x.fixed = {0.0, 50.0};
    request.x.tickCount = 6;
    request.y.kind = AxisRequest::Kind::Log;
    const ChartDescription chart = buildChart(request);
    EXPECT_EQ(chart.x.range, (AxisRange{0.0, 50.0}));
    EXPECT_EQ(chart.x.labelFormat, "%.0f");
    EXPECT_EQ(chart.y.scale, AxisScale::Log);
    EXPECT_EQ(chart.y.range, (AxisRange{10.0, 100.0}));
    // Non-positive values sit at the axis start instead of reaching Qt's log axis.
    for (const ChartPoint& p : chart.series[0].runs[0]) EXPECT_GE(p.y, 10.0);
}

TEST(ChartRanges, NiceAxisRoundsOutToARoundStep) {
    EXPECT_EQ(niceAxis({0.93, 3.27}, 5), (NiceAxis{{0.0, 4.0}, 5}));
    EXPECT_EQ(niceAxis({-0.03, 0.91}, 5), (NiceAxis{{-0.25, 1.0}, 6}));
    EXPECT_EQ(niceAxis({0.0, 20.0}, 5), (NiceAxis{{0.0, 20.0}, 5}));
    EXPECT_EQ(niceAxis({1.0, 1.0}, 5), (NiceAxis{{1.0, 1.0}, 5}));  // nothing to round: left as it is
}

TEST(ChartBuild, TickDecimalsKeepNeighbouringLabelsApart) {
    EXPECT_EQ(tickDecimals({0.0, 50.0}, 6), 0);
    EXPECT_EQ(tickDecimals({0.98, 1.0}, 5), 3);
    EXPECT_EQ(tickDecimals({0.0, 1e-12}, 5), 6);
    EXPECT_EQ(tickDecimals({1.0, 1.0}, 5), 2);
}

TEST(ChartBuild, NarrowAxisKeepsEverySecondOrFourthOfItsOwnTicks) {
    // 0–360° by 60 (7 ticks), labels 20 px wide, 10 px padding: a label needs 30 px of
    // axis per tick, so 7 ticks need 210 px, 4 (by 120) 120 px, 2 (the ends) 60 px.
    struct Case {
        const char* name;
        int ticks;
        double axisPx;
        int expected;
    };
    const Case cases[] = {
        {"room for all", 7, 210.0, 7},      {"one px short", 7, 209.0, 4},  {"by 120", 7, 120.0, 4},
        {"only the ends", 7, 119.0, 2},     {"too narrow", 7, 10.0, 2},     {"9 by 45 to 5 by 90", 9, 200.0, 5},
        {"6 ticks cannot halve", 6, 150.0, 2}, {"fewer than two", 1, 500.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittingTickCount(c.ticks, c.axisPx, 20.0, 10.0), c.expected);
    }
}

//! `word` with a hyphen at each place the language's hyphenation allows a break.
QString hyphenated(const QString& word, l10n::AppLanguage language) {
    QString out = word;
    const std::vector<qsizetype> points = hyphenationPoints(word, language);
    for (auto at = points.rbegin(); at != points.rend(); ++at) out.insert(*at, QLatin1Char('-'));
    return out;
}

TEST(ChartBuild, WordsBreakWhereTheirLanguagesHyphenationAllows) {
    using l10n::AppLanguage;
    struct Case {
        const char* word;
        AppLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {"Kompressor", AppLanguage::De, "Kom-pres-sor"},
        {"Druckventil", AppLanguage::De, "Druck-ven-til"},
        {"Ausgezeichnet", AppLanguage::De, "Aus-ge-zeich-net"},
        {"Давление", AppLanguage::Ru, "Дав-ле-ние"},
        {"Всасывание", AppLanguage::Ru, "Вса-сы-ва-ние"},
        {"Нагнетание", AppLanguage::Ru, "Нагне-та-ние"},
        {"compressor", AppLanguage::En, "com-pres-sor"},
        // No break the language allows: never split ("Dru-ck", "Druc-k").
        {"Druck", AppLanguage::De, "Druck"},
        // Marks about a word stay out of its letters; a word with a digit, or in another script, is not broken.
        {"(Kompressor),", AppLanguage::De, "(Kom-pres-sor),"},
        {"Kompressor2", AppLanguage::De, "Kompressor2"},
        {"Давление", AppLanguage::De, "Давление"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(hyphenated(QString::fromUtf8(c.word), c.language), QString::fromUtf8(c.expected));
    }
}

TEST(ChartBuild, CategoryNameTooWideForItsBarGoesOnMoreLinesAtItsOwnSize) {
    // Every letter of a word wider than its bar stays, on lines ending in a hyphen where the
    // language's hyphenation allows a break; a word with no such break in the room is cut.
    // Every character 10 px wide: a bar with 60 px of room holds six characters a line.
    using l10n::AppLanguage;
    const auto advance = [](QStringView text) { return 10.0 * static_cast<double>(text.size()); };
    struct Case {
        const char* name;
        const char* category;
        double roomPx;
        AppLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {"fits whole", "Stage 1", 70.0, AppLanguage::En, "Stage 1"},
        {"one px short breaks at the blank", "Stage 1", 69.0, AppLanguage::En, "Stage\n1"},
        {"words gathered while they fit", "HE Suc CE Dis", 60.0, AppLanguage::En, "HE Suc\nCE Dis"},
        {"a given line break stays", "Stage 2\n(CO2)", 100.0, AppLanguage::En, "Stage 2\n(CO2)"},
        {"a word wider than the bar is broken with a hyphen", "Kompressor Nr. A", 60.0, AppLanguage::De,
         "Kom-\npres-\nsor\nNr. A"},
        {"over as many lines as it takes", "Ausgezeichnet\n≥102", 60.0, AppLanguage::De, "Ausge-\nzeich-\nnet\n≥102"},
        {"its last part starts a line others join", "Ausgang A", 60.0, AppLanguage::De, "Aus-\ngang A"},
        {"broken where a Russian syllable starts", "Нагнетание", 60.0, AppLanguage::Ru, "Нагне-\nтание"},
        {"a compound broken between its words", "Druckventil", 70.0, AppLanguage::De, "Druck-\nventil"},
        {"a range broken after its dash", "84–102", 30.0, AppLanguage::De, "84–\n102"},
        // No break the language allows fits: cut, never "Dru-", "ck" nor "Druc-", "k".
        {"a word with no allowed break is cut", "Druck", 40.0, AppLanguage::De, "Dru…"},
        {"no allowed break within the room, cut", "Druckventil", 50.0, AppLanguage::De, "Druc…"},
        {"too narrow for two letters and a hyphen, cut", "Kompressor", 20.0, AppLanguage::De, "K…"},
        // A stage's number is never lost under a cut word: it stays on the cut word's line.
        {"a stage's word cut beside its number", "Kompressorstufe 3", 60.0, AppLanguage::De, "Kom… 3"},
        {"the number alone where nothing more fits", "Ступень 12", 30.0, AppLanguage::Ru, "12"},
        {"blanks run together", "A   B", 10.0, AppLanguage::En, "A\nB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString wrapped = wrappedCategoryLabel(QString::fromUtf8(c.category), c.roomPx, advance, c.language);
        EXPECT_EQ(wrapped, QString::fromUtf8(c.expected));
        for (const QString& line : wrapped.split(QLatin1Char('\n'))) EXPECT_LE(advance(line), c.roomPx) << line.toStdString();
    }
}

TEST(ChartBuild, ShortChartGrowsUntilItsXAxisTakesNoMoreThanTwoFifthsOfIt) {
    // The axis needs labels + title lines + 15 px; it may take 40 % of the height less the
    // chart's 8 px of margins. The first two rows are the demo's gas force chart as measured:
    // at 100 % its texts are 14 px high and it read "..." up to 114 px, whole from 116 px;
    // at 125 % they are 18 px high and it read whole from 136 px.
    struct Case {
        const char* name;
        double labelPx;
        double titlePx;
        int titleLines;
        int expected;
    };
    const Case cases[] = {
        {"100 %: (14 + 14 + 15) / 0.4 + 8 = 115.5", 14.0, 14.0, 1, 116},
        {"125 %: (18 + 18 + 15) / 0.4 + 8 = 135.5", 18.0, 18.0, 1, 136},
        {"title on two lines: (14 + 28 + 15) / 0.4 + 8 = 150.5", 14.0, 14.0, 2, 151},
        {"no title: (14 + 15) / 0.4 + 8 = 80.5", 14.0, 14.0, 0, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leastChartHeightForXAxis(c.labelPx, c.titlePx, c.titleLines, 8.0), c.expected);
    }
}

TEST(ChartDrawing, DashLengthsAreDividedByThePenWidth) {
    EXPECT_EQ(dashInPenWidths({.widthPt = 1.5, .dashPt = {5.0, 4.0}}), (std::vector<double>{5.0 / 1.5, 4.0 / 1.5}));
    EXPECT_EQ(dashInPenWidths({.widthPt = 2.0, .dashPt = {}}), std::vector<double>{});
    EXPECT_EQ(dashInPenWidths({.widthPt = 0.0, .dashPt = {3.0}}), std::vector<double>{3.0});
}

TEST(ChartDrawing, DecimationKeepsTheExtremesOfEveryColumn) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < 10000; ++i) points.push_back({i * 0.001, std::sin(i * 0.37) * (1.0 + i % 7)});
    const int columns = 100;
    const std::vector<ChartPoint> kept = decimateForDrawing(points, columns);
    EXPECT_LE(kept.size(), 4u * columns);
    EXPECT_EQ(kept.front(), points.front());
    EXPECT_EQ(kept.back(), points.back());

    auto columnOf = [&](double x) { return std::min(columns - 1, static_cast<int>(x / 9.999 * columns)); };
    std::vector<double> lo(columns, kInf), hi(columns, -kInf), keptLo(columns, kInf), keptHi(columns, -kInf);
    for (const ChartPoint& p : points) {
        lo[columnOf(p.x)] = std::min(lo[columnOf(p.x)], p.y);
        hi[columnOf(p.x)] = std::max(hi[columnOf(p.x)], p.y);
    }
    for (const ChartPoint& p : kept) {
        keptLo[columnOf(p.x)] = std::min(keptLo[columnOf(p.x)], p.y);
        keptHi[columnOf(p.x)] = std::max(keptHi[columnOf(p.x)], p.y);
    }
    EXPECT_EQ(keptLo, lo);
    EXPECT_EQ(keptHi, hi);
    // Order is kept: x never runs backwards in a monotone series.
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_LE(kept[i - 1].x, kept[i].x);
}

TEST(ChartDrawing, ShortSeriesAreNotDecimated) {
    const std::vector<ChartPoint> points(kDecimationThreshold, ChartPoint{1.0, 2.0});
    EXPECT_EQ(decimateForDrawing(points, 10), points);
}

TEST(ChartBuild, MarkersJoinTheAxes) {
    ChartRequest r;
    r.markers = {{.at = {2.0, 50.0}}, {.at = {kNaN, 1.0}}, {.at = {4.0, 70.0}}};
    const ChartDescription d = buildChart(r);
    ASSERT_EQ(d.markers.size(), 2u) << "a marker at a non-finite point is dropped";
    EXPECT_LE(d.x.range.min, 2.0);
    EXPECT_GE(d.x.range.max, 4.0);
    EXPECT_GE(d.y.range.max, 70.0);
}

TEST(ChartBuild, SingleBarsBecomeOneLayerEachOverTheirOwnCategory) {
    ChartRequest r;
    r.bars = {{.category = "a", .value = 3.0, .color = ColorRole::Red}, {.category = "b", .value = kInf}};
    const ChartDescription d = buildChart(r);
    ASSERT_EQ(d.categories, (std::vector<QString>{"a", "b"}));
    ASSERT_EQ(d.barLayers.size(), 2u);
    EXPECT_EQ(d.barLayers[0].values, (std::vector<double>{3.0, 0.0}));
    EXPECT_EQ(d.barLayers[0].color, ColorRole::Red);
    EXPECT_EQ(d.barLayers[1].values, (std::vector<double>{0.0, 0.0})) << "a bar that is not finite is drawn as 0";
    EXPECT_EQ(d.y.range.min, 0.0) << "bars stand on 0";
    EXPECT_GE(d.y.range.max, 3.0);
}

TEST(ChartDrawing, MarkerThinningKeepsEmphasizedPointsAndOrder) {
    std::vector<ChartMarker> markers(5000);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        markers[i].at = {static_cast<double>(i), 0.0};
        markers[i].emphasized = i % 1000 == 7;
    }
    const std::vector<ChartMarker> drawn = thinMarkersForDrawing(markers);
    ASSERT_EQ(drawn.size(), kMostMarkersDrawn);
    int emphasized = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].emphasized) ++emphasized;
        if (i > 0) {
            EXPECT_LT(drawn[i - 1].at.x, drawn[i].at.x);
        }
    }
    EXPECT_EQ(emphasized, 5);
    EXPECT_EQ(drawn.front().at.x, 0.0);
    EXPECT_GT(drawn.back().at.x, 4990.0) << "the plain points are spread over the whole set";

    const std::vector<ChartMarker> few(10);
    EXPECT_EQ(thinMarkersForDrawing(few).size(), 10u);
}

TEST(ChartDrawing, AnnotationClearsTheMarkerAtItsPoint) {
    // An 80 pt² circle has a radius of √(80/π) = 5.046 pt; a star of the same
    // area reaches 1.4 times as far (7.065 pt).
    ChartDescription d;
    d.markers = {{.at = {1, 2}, .areaPt2 = 80.0}, {.at = {3, 4}, .areaPt2 = 80.0, .shape = MarkerShape::Star}};
    EXPECT_NEAR(markerRadiusPt(d.markers[0]), 5.046, 1e-3);
    EXPECT_NEAR(markerRadiusPt(d.markers[1]), 7.065, 1e-3);
    EXPECT_NEAR(annotationGapPt(d, {.at = {1, 2}}), 7.046, 1e-3);
    EXPECT_NEAR(annotationGapPt(d, {.at = {3, 4}}), 9.065, 1e-3);
    // Away from any marker, or over a tiny one, the usual 4 pt.
    EXPECT_DOUBLE_EQ(annotationGapPt(d, {.at = {1, 3}}), 4.0);
    d.markers.push_back({.at = {5, 5}, .areaPt2 = 4.0});
    EXPECT_DOUBLE_EQ(annotationGapPt(d, {.at = {5, 5}}), 4.0);
}

TEST(ChartDrawing, LegendWrapsWholeEntriesOntoFurtherLines) {
    // Four subtype names under a half-width chart: 100 + 12 + 120 fits 240, the
    // third entry does not, and one wider than the chart stands alone.
    const std::vector<double> widths{100, 120, 90, 300, 40};
    EXPECT_EQ(legendLineStarts(widths, 240, 12), (std::vector<std::size_t>{0, 2, 3, 4}));
    EXPECT_EQ(legendLineStarts(widths, 2000, 12), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(legendLineStarts({}, 240, 12).empty());
    const std::vector<double> exact{114, 114};
    EXPECT_EQ(legendLineStarts(exact, 240, 12), (std::vector<std::size_t>{0})) << "exactly full still fits";
}

// A seat contact or a bounce between two stepped samples stays on the curve: each run of a
// step's samples keeps its first, its lowest and its highest, in order.
TEST(CurveThinning, KeepsEachRunsLowestAndHighestSample) {
    std::vector<double> lift(720, 1.0);
    lift[13] = 0.0;   // a 1-sample seat contact, between the stepped samples 8 and 16
    lift[100] = 2.0;  // a 1-sample overshoot
    const std::vector<std::size_t> kept = extremaKeepingSamples(lift, 90);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end()) << "no sample twice";
    EXPECT_NE(std::find(kept.begin(), kept.end(), 13u), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), 100u), kept.end());
    EXPECT_EQ(kept.size(), 92u);  // the 90 run starts and the two extremes
    EXPECT_TRUE(extremaKeepingSamples({}, 90).empty());
    const std::vector<double> few{3.0, 1.0, 2.0};
    EXPECT_EQ(extremaKeepingSamples(few, 90), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(CurveThinning, StepKeepsAboutTheTargetAndEveryStepthPointFromTheFirst) {
    struct Case {
        std::size_t count, target, step;
    } const cases[] = {
        {0, 60, 1}, {59, 60, 1}, {60, 60, 1}, {119, 60, 1}, {120, 60, 2}, {720, 90, 8}, {721, 90, 8}, {10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " to " + std::to_string(c.target));
        EXPECT_EQ(thinningStep(c.count, c.target), c.step);
    }
    const std::vector<int> items = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(thinned(items, 3), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(thinned(items, 4), (std::vector<int>{0, 4}));  // the last only on a multiple of the step
    EXPECT_EQ(thinned(items, 0), items);
    EXPECT_TRUE(thinned(std::vector<int>{}, 5).empty());
}

}  // namespace
}  // namespace hlm::app::charts
