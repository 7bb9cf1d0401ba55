// The Gas properties tab on a store with scripted runs: placeholder, warning,
// the cards of the analysed stage, the cached Z curve and the component table.
#include <gtest/gtest.h>

#include <memory>

#include "EditorTestSupport.h"
#include "app/editors/EOSStateCard.h"
#include "app/editors/GasPropertiesView.h"
#include "app/store/LanguageState.h"

using namespace hlm;
using app::editors::GasPropertiesView;

namespace {

// Each test loads a project into a store whose runs are answered by ScriptedRunServices, builds a
// GasPropertiesView on that store, starts an analysis and compares the cards, the curve and the
// component table with numbers worked out by hand. The log is shared between the fixture and the
// services the store owns, so a test can still switch failures on after the store has been built.
class GasPropertiesViewTest : public ::testing::Test {
protected:
    GasPropertiesViewTest()
        : log(std::make_shared<test::ScriptedRuns>()), store(std::make_unique<test::ScriptedRunServices>(log)) {}

    // The stages differ in suction temperature, in both pressures and in the equation of state, so
    // a value on a card shows which stage it came from. The second stage is copied first and then
    // changed, so the rest is equal.
    static model::HLMProject twoStages() {
        model::HLMProject project;
        project.gasMixture = test::methaneEthane(90.0, 10.0);
        project.params.tSucC = 20.0;
        project.params.pSucGauge = 2.0;
        project.params.pDisGauge = 6.0;
        model::CompressorParams second = project.params;
        second.tSucC = 60.0;
        second.pSucGauge = 6.0;
        second.pDisGauge = 18.0;
        second.eosModel = model::EOSModel::Aga8;
        project.additionalStages.push_back(second);
        return project;
    }

    // The stage index counts from 0. The scripted result is ready at once, but the store takes it
    // up through the event loop, hence the wait. A failed ASSERT here leaves this helper only, and
    // the calling test goes on.
    void analyse(int stage) {
        store.runAnalysisAndRecord(stage);
        ASSERT_TRUE(test::waitUntil([&] { return !store.isRunning() && store.analysisResult().has_value(); }));
    }

    // Declared before the store because members are built in this order and the store's
    // initializer hands the log on.
    std::shared_ptr<test::ScriptedRuns> log;
    app::ProjectStore store;
};

}  // namespace

TEST_F(GasPropertiesViewTest, WithoutAnalysisOnlyThePlaceholderShows) {
    store.setCurrentProject(twoStages());
    GasPropertiesView view(store, app::LanguageState::shared());
    EXPECT_TRUE(view.showsPlaceholder());
    EXPECT_FALSE(view.showsWarning());
    EXPECT_EQ(view.plottedPointCount(), 0);
    EXPECT_EQ(view.curveCache().computations(), 0u);
    EXPECT_EQ(view.windowTitle(), "Gas properties — Peng-Robinson EOS");
}

TEST_F(GasPropertiesViewTest, CardsAndCurveUseTheStageTheResultBelongsTo) {
    store.setCurrentProject(twoStages());
    GasPropertiesView view(store, app::LanguageState::shared());
    // Index 1 is the second stage: 60 °C + 273.15 = 333.15 K at suction, and the scripted run adds
    // 60 K for 393.15 K at discharge. It passes the gauge figures on times 1e5 without adding an
    // atmosphere, so 6 and 18 come back as the "bar a" values.
    analyse(1);
    EXPECT_FALSE(view.showsPlaceholder());
    EXPECT_FALSE(view.showsWarning());
    const auto suction = view.suctionCard()->rows();
    ASSERT_EQ(suction.size(), 7u);
    EXPECT_EQ(suction[0].value, "333.15 K / 60.0 °C");
    EXPECT_EQ(suction[1].value, "6.0000 bar a");
    EXPECT_EQ(suction[2].label, "Z-factor (AGA-8)");
    EXPECT_EQ(view.dischargeCard()->rows()[1].value, "18.0000 bar a");
    EXPECT_EQ(view.dischargeCard()->rows()[0].value, "393.15 K / 120.0 °C");
    EXPECT_DOUBLE_EQ(view.plottedTemperatureK(), 333.15);
    EXPECT_EQ(view.plottedPointCount(), 100);
    EXPECT_EQ(view.windowTitle(), "Gas properties — AGA-8 EOS");
    EXPECT_EQ(view.componentModel()->rowCount(), 2);

    // Redraws for changes that leave mixture and temperature alone reuse the curve.
    const std::size_t computed = view.curveCache().computations();
    model::HLMProject renamed = store.currentProject();
    renamed.name = "Renamed";
    store.setCurrentProject(renamed);
    view.refresh();
    EXPECT_EQ(view.curveCache().computations(), computed);

    // A changed share makes the mixture another one, so exactly one further computation is due. No
    // refresh() is called here: the view follows the store by itself.
    model::HLMProject moreGas = store.currentProject();
    moreGas.gasMixture[1].molPercent = 5.0;
    store.setCurrentProject(moreGas);
    EXPECT_EQ(view.curveCache().computations(), computed + 1);
    EXPECT_EQ(view.componentModel()->data(view.componentModel()->index(1, 1)).toString(), "5.000");

    // A new run clears the store's markers; the shown result still belongs to stage 2.
    store.runAnalysisAndRecord(0);
    // Makes sure the marker really is gone while the old result still shows; otherwise the next
    // check would prove nothing. Events are processed only in the wait below, after which stage 1
    // shows: 20 + 273.15 = 293.15 K.
    ASSERT_FALSE(store.feedback().lastDoneStageIndex.has_value());
    EXPECT_EQ(view.suctionCard()->rows()[0].value, "333.15 K / 60.0 °C");
    ASSERT_TRUE(test::waitUntil([&] { return !store.isRunning(); }));
    EXPECT_EQ(view.suctionCard()->rows()[0].value, "293.15 K / 20.0 °C");
}

TEST_F(GasPropertiesViewTest, EmptyMixtureWarnsAndStillDrawsBothCurves) {
    model::HLMProject project = twoStages();
    // With no components the scripted run still calls the real PengRobinsonEOS::compute, so the
    // rows have numbers to show beside the warning.
    project.gasMixture.clear();
    store.setCurrentProject(project);
    GasPropertiesView view(store, app::LanguageState::shared());
    analyse(0);
    EXPECT_TRUE(view.showsWarning());
    const auto rows = view.suctionCard()->rows();
    EXPECT_EQ(rows[2].value, "1.000000");
    EXPECT_EQ(rows[4].value, "44.0000 g/mol");
    EXPECT_EQ(view.plottedPointCount(), 100);
    EXPECT_EQ(view.componentModel()->rowCount(), 0);
}

TEST_F(GasPropertiesViewTest, AFailedRunMarksTheCardsOfTheRunBefore) {
    store.setCurrentProject(twoStages());
    GasPropertiesView view(store, app::LanguageState::shared());
    analyse(0);
    EXPECT_FALSE(view.showsStaleNote());
    log->failAnalyses = true;
    store.runAnalysisAndRecord(0);
    // Waits for the end of the run alone, since a failed run brings no new result to wait for.
    ASSERT_TRUE(test::waitUntil([&] { return !store.isRunning(); }));
    EXPECT_TRUE(view.showsStaleNote());
    EXPECT_FALSE(view.suctionCard()->isEnabled());
    log->failAnalyses = false;
    analyse(0);
    EXPECT_FALSE(view.showsStaleNote());
    EXPECT_TRUE(view.suctionCard()->isEnabled());
}

TEST_F(GasPropertiesViewTest, GrabOfTheTab) {
    model::HLMProject project = twoStages();
    project.gasMixture.push_back({});
    project.gasMixture.back().componentID = "N2";
    project.gasMixture.back().molPercent = 2.5;
    project.gasMixture.push_back({});
    project.gasMixture.back().componentID = "Xe";  // not in the database
    project.gasMixture.back().molPercent = 0.5;
    store.setCurrentProject(project);
    GasPropertiesView view(store, app::LanguageState::shared());
    analyse(0);
    view.resize(1100, 1000);
    view.show();
    QTest::qWait(50);
    EXPECT_FALSE(view.showsPlaceholder());
    EXPECT_EQ(view.componentModel()->rowCount(), 4);  // the unknown "Xe" is listed too
    EXPECT_TRUE(test::grabShowsSomething(view, QStringLiteral("gas-properties")));
}
