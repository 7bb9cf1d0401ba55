// Stacked bar charts: layers fitted to the categories, where the labels
// stand, and a value axis that stands on 0.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "support/Numbers.h"

namespace hlm::app::charts {
namespace {

using hlm::test::kNaN;

ChartBarLayer layer(std::vector<double> values, std::vector<QString> labels = {}) {
    return {.name = "l", .values = std::move(values), .topLabels = std::move(labels)};
}

TEST(BarChart, LayersAreFittedToTheCategories) {
    ChartRequest request;
    request.categories = {"A", "B", "C"};
    request.barLayers = {layer({1.0, kNaN, 3.0, 99.0}, {"1", "x"}), layer({2.0})};
    const ChartDescription d = buildChart(request);
    ASSERT_EQ(d.barLayers.size(), 2u);
    // Extra values and labels are dropped, missing ones count 0 and empty, NaN counts 0.
    EXPECT_EQ(d.barLayers[0].values, (std::vector<double>{1.0, 0.0, 3.0}));
    EXPECT_EQ(d.barLayers[0].topLabels, (std::vector<QString>{"1", "x", ""}));
    EXPECT_EQ(d.barLayers[1].values, (std::vector<double>{2.0, 0.0, 0.0}));
    EXPECT_TRUE(d.barLayers[1].topLabels.empty());
    EXPECT_EQ(d.x.range, (AxisRange{-0.5, 2.5}));  // category i centred on x = i
}

TEST(BarChart, LabelsStandOnTheStackOfThePositiveValues) {
    const std::vector<ChartBarLayer> layers = {layer({10.0, 4.0, kNaN, -2.0}), layer({2.0, -3.0, 5.0}),
                                               layer({1.0, 6.0, -1.0, -4.0})};
    struct Case {
        std::string name;
        std::size_t category;
        double expected;
    };
    const std::vector<Case> cases = {
        {"all positive", 0, 13.0},
        {"a negative layer between", 1, 10.0},
        {"NaN and negative count 0", 2, 5.0},
        {"only negative and missing values", 3, 0.0},
        {"category beyond the values", 9, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(stackTop(layers, c.category), c.expected);
    }
}

TEST(BarChart, ValueAxisStandsOnZeroAndHoldsEveryStack) {
    ChartRequest request;
    request.categories = {"A", "B"};
    request.barLayers = {layer({300.0, 120.0}), layer({20.0, 5.0})};
    ChartDescription d = buildChart(request);
    EXPECT_EQ(d.y.range.min, 0.0);  // not padded below the bars' foot
    EXPECT_GE(d.y.range.max, 320.0);

    // A bar below 0 keeps the axis' room below it.
    request.barLayers[1].values[1] = -50.0;
    d = buildChart(request);
    EXPECT_LT(d.y.range.min, -50.0);

    // Without categories the layers are not part of the chart.
    request.categories.clear();
    d = buildChart(request);
    EXPECT_TRUE(d.barLayers.empty());
}

}  // namespace
}  // namespace hlm::app::charts
