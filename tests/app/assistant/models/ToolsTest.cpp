// The four tools: their definitions, their answers to the model and what they
// change in the store, with the undo snapshot and replaced projects.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTest>

#include <future>
#include <stdexcept>

#include "app/assistant/ToolAnswers.h"
#include "app/assistant/ToolDefinitions.h"
#include "app/assistant/ToolExecutor.h"
#include "app/store/ProjectStore.h"
#include "app/store/StoreFixture.h"
#include "support/Fixtures.h"

namespace hlm::test {
namespace {

using app::assistant::ToolExecutor;
using nlohmann::json;

//! Runs one tool call and waits for its answer.
QString call(ToolExecutor& tools, const char* name, const json& input = json::object()) {
    // Filled by the callback, which may run inside execute() or later from the event loop. An
    // empty optional means no answer yet.
    std::optional<QString> answer;
    tools.execute(QString::fromLatin1(name), input, [&answer](const QString& a) { answer = a; });
    // Keeps the event loop running for up to five seconds. When the time is over, the caller gets
    // a text that matches no expected answer, so the test fails instead of hanging.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) return QStringLiteral("(no answer)");
    return *answer;
}

// A store with tools whose analysis the test finishes by hand through a promise. The store and the
// promise are declared before the tools because the tools refer to them; members are destroyed in
// reverse order, so the tools go first.
struct StoreWithTools {
    app::ProjectStore store;
    // A promise gives out its future once, so one fixture serves one analysis run. A second one
    // would throw from get_future().
    std::promise<analysis::AnalysisResult> analysis;
    // Stands in for the real calculation: it notes the speed of the project it was given and
    // returns at once with a future that is not ready yet.
    ToolExecutor tools{store, nullptr, [this](model::HLMProject project) {
                           analysedRpm = project.params.rpm;
                           return analysis.get_future();
                       }};
    // -1 means that no analysis was started; no project in these tests has that speed.
    double analysedRpm = -1.0;

    // The tools already exist when this body runs, so they see the project being set. The speed of
    // 900 and the old summary are the values later tests compare with.
    StoreWithTools() {
        model::HLMProject p;
        p.params.rpm = 900.0;
        p.executiveSummary = "old summary";
        store.setCurrentProject(p);
    }
};

// The definitions are what the model is told about the tools. Changing a name, a schema or the
// order fails here.
TEST(ToolDefinitions, FourToolsInOrderWithTheirSchemas) {
    const json& tools = app::assistant::toolDefinitions();
    // Has to stop the test on failure, because the loop below reads four elements.
    ASSERT_EQ(tools.size(), 4u);
    // Both sides are compared as parsed JSON, so line breaks and the order of keys in an object do
    // not matter, while the order of the four schemas does.
    const json schemas = json::parse(R"([
      {"type":"object","properties":{"compressorID":{"type":"string"},"customer":{"type":"string"},
        "manufacturer":{"type":"string"},"model":{"type":"string"},"rpm":{"type":"number"},"driverKW":{"type":"number"},
        "gasMixture":{"type":"array","items":{"type":"object"}},"stages":{"type":"array","items":{"type":"object"}}}},
      {"type":"object","properties":{}},
      {"type":"object","properties":{"text":{"type":"string"}},"required":["text"]},
      {"type":"object","properties":{"topN":{"type":"integer"}}}])");
    const char* names[] = {"set_parameters", "run_analysis", "set_report_summary", "get_optimizer_results"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        // Name, description and schema, and no further key.
        EXPECT_EQ(tools[i].size(), 3u);
        EXPECT_EQ(tools[i]["name"], names[i]);
        EXPECT_EQ(tools[i]["input_schema"], schemas[i]);
    }
    // Checks a piece of each description around a dash, where a wrong text encoding would show.
    EXPECT_NE(tools[0]["description"].get<std::string>().find("change \u2014 omitted"), std::string::npos);
    EXPECT_NE(tools[2]["description"].get<std::string>().find("(plain text, 150\u2013250 words)"), std::string::npos);
}

TEST(SetParametersTool, NamesWhatWasAppliedRefusedAndIgnoredAndKeepsUndo) {
    StoreWithTools t;
    // Kept for the comparison with the undo snapshot, which must be the project as it was before
    // the call.
    const model::HLMProject before = t.store.currentProject();
    // One call with all outcomes: a refused count, a good bore, a good speed and two unknown keys.
    // The stage object gives no number and is taken as stage 1. In the answer the top-level fields
    // come before the stages, and "Zeta" stands before "foo" because the unknown keys are sorted
    // with capitals first.
    const QString answer = call(t.tools, "set_parameters",
                                json::parse(R"({"stages": [{"nRings": -5, "boreMM": 250}], "rpm": 980, "foo": 1, "Zeta": 2})"));
    EXPECT_EQ(answer,
              "Applied to the project: rpm, stage 1 boreMM. The user sees the updated values immediately and has an "
              "Undo button in the panel.\nRefused, not written (the project keeps its values):\n- stage 1 nRings = -5 "
              "(out of range: from 1 to 200)\nNot known, ignored: Zeta, foo.");
    EXPECT_EQ(t.store.currentProject().params.rpm, 980.0);
    // 250 mm is stored as 0.25 m; the tolerance allows for the conversion.
    EXPECT_NEAR(t.store.currentProject().params.boreDiameter, 0.25, 1e-15);
    ASSERT_TRUE(t.tools.undoSnapshot().has_value());
    // The snapshot is the whole project, not just the fields that changed.
    EXPECT_EQ(*t.tools.undoSnapshot(), before);

    // A refused speed is not reported as applied.
    EXPECT_EQ(call(t.tools, "set_parameters", json::parse(R"({"rpm": 1e-300, "driverKW": 400})")),
              "Applied to the project: driverKW. The user sees the updated values immediately and has an Undo button "
              "in the panel.\nRefused, not written (the project keeps its values):\n- rpm = 1e-300 (out of range: "
              "from 1 to 20000 rev/min)");
    // An empty call applies nothing and leaves the snapshot of the call before it in place, which
    // the next line relies on.
    EXPECT_EQ(call(t.tools, "set_parameters"), "Nothing was applied to the project.");
    EXPECT_EQ(t.tools.undoSnapshot()->params.rpm, 980.0);  // the snapshot of the latest call that changed something

    // Undo goes back one changing call, not to the start: the driver power of 400 is taken back,
    // while the 980 rev/min of the first call stays. The snapshot is then used up, so there is no
    // second step to 900.
    EXPECT_TRUE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject().params.rpm, 980.0);
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
}

// A stage number or a count of the wrong kind is refused and named; nothing of
// its object lands on another stage.
TEST(SetParametersTool, RefusesAStageOrCountOfTheWrongKind) {
    // The two stages get different bores, 0.3 and 0.42 m, and the cases try to write 250 mm. A
    // value landing on either stage therefore changes the project.
    StoreWithTools t;
    model::HLMProject twoStages = t.store.currentProject();
    twoStages.params.boreDiameter = 0.3;
    twoStages.additionalStages = {twoStages.params};
    twoStages.additionalStages[0].stage = 2;
    twoStages.additionalStages[0].boreDiameter = 0.42;
    t.store.setCurrentProject(twoStages);
    struct Case {
        const char* input;
        const char* refusal;
    };
    // The stage number fails as text, as a fraction and as null; the counts fail as fractions,
    // once on the default stage and once on stage 2. The refusal repeats the value as written in
    // the JSON, so the text "2" keeps its quotation marks.
    const Case cases[] = {
        {R"({"stages": [{"stage": "2", "boreMM": 250}]})", R"(- stage object with stage = "2" (not a stage number))"},
        {R"({"stages": [{"stage": 1.5, "boreMM": 250}]})", "- stage object with stage = 1.5 (not a stage number)"},
        {R"({"stages": [{"stage": null, "boreMM": 250}]})", "- stage object with stage = null (not a stage number)"},
        {R"({"stages": [{"nCylinders": 1.7}]})", "- stage 1 nCylinders = 1.7 (not a whole number within range)"},
        {R"({"stages": [{"stage": 2, "heSucValves": 2.5}]})",
         "- stage 2 heSucValves = 2.5 (not a whole number within range)"},
    };
    // The cases share one store. Each must leave it untouched, which is checked against the same
    // project each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Compares the whole answer: the bore given beside the bad stage number is not listed as
        // applied, nor is it refused by itself.
        EXPECT_EQ(call(t.tools, "set_parameters", json::parse(c.input)),
                  QStringLiteral("Nothing was applied to the project.\nRefused, not written (the project keeps its "
                                 "values):\n") + QString::fromUtf8(c.refusal));
        EXPECT_EQ(t.store.currentProject(), twoStages);
    }
    // A whole number written as a real is a count.
    call(t.tools, "set_parameters", json::parse(R"({"stages": [{"stage": 2.0, "nCylinders": 2.0}]})"));
    // 2.0 is accepted twice in this call, as the stage number and as the count.
    EXPECT_EQ(t.store.currentProject().additionalStages[0].nCylinders, 2);
}

// Values equal to the project's change nothing: the answer says so and names
// the Undo button only when the panel shows one.
TEST(SetParametersTool, ValuesAlreadyThereAreAnsweredAsNoChange) {
    StoreWithTools t;
    // 900 is the speed the fixture already holds. The answer differs from "Nothing was applied",
    // which is for calls that held no usable value.
    EXPECT_EQ(call(t.tools, "set_parameters", json{{"rpm", 900}}),
              "The project already held the values given for: rpm; nothing changed. The panel shows no Undo button.");
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());

    // A real change first, so a snapshot exists when the same value is sent again. The repeated
    // call must neither replace nor clear it.
    call(t.tools, "set_parameters", json{{"driverKW", 400}});
    ASSERT_TRUE(t.tools.undoSnapshot().has_value());
    EXPECT_EQ(call(t.tools, "set_parameters", json{{"driverKW", 400}}),
              "The project already held the values given for: driverKW; nothing changed. The Undo button in the "
              "panel still undoes the earlier change.");

    // A mixture given as it is held is held: new entry identities alone are no change.
    const json mixture = json::parse(R"({"gasMixture": [{"id": "CH4", "molPct": 90}, {"id": "C2H6", "molPct": 10}]})");
    call(t.tools, "set_parameters", mixture);
    // Drops the snapshot but keeps the mixture in the project, so the next answer has to say that
    // no Undo button is shown.
    t.tools.dismissAppliedChanges();
    const model::HLMProject withMixture = t.store.currentProject();
    EXPECT_EQ(call(t.tools, "set_parameters", mixture),
              "The project already held the values given for: gasMixture (2 components); nothing changed. The panel "
              "shows no Undo button.");
    // The whole project has to stay equal, not just the shares of the mixture.
    EXPECT_EQ(t.store.currentProject(), withMixture);
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
}

TEST(SetParametersTool, ImpossibleValuesNeverReachTheProject) {
    StoreWithTools t;
    const model::HLMProject before = t.store.currentProject();
    // Correct JSON numbers, each outside its range. The values are checked in the unit the tool
    // takes, before conversion, and the refusal names that unit.
    const QString answer = call(t.tools, "set_parameters",
                                json::parse(R"({"rpm": -500, "stages": [{"tSucC": -400, "pSucBarA": -3, "boreMM": -250}]})"));
    // None of the four may slip through, so the entire project is compared.
    EXPECT_EQ(t.store.currentProject(), before);
    // Each refusal is looked up separately, so their order in the answer is left open. The
    // temperature's lower bound is itself excluded, "above -273.15", while the other ranges
    // include both ends.
    for (const char* refusal : {"- rpm = -500 (out of range: from 1 to 20000 rev/min)",
                                "- stage 1 boreMM = -250 (out of range: from 1 to 5000 mm)",
                                "- stage 1 pSucBarA = -3 (out of range: from 0.01 to 10000 bar a)",
                                "- stage 1 tSucC = -400 (out of range: above -273.15 up to 1000 °C)"}) {
        EXPECT_TRUE(answer.contains(QString::fromUtf8(refusal))) << refusal;
    }
}

// Values that mean "not given" change nothing and are not answered as refused:
// the model would otherwise try again with another value it was never asked for.
TEST(SetParametersTool, NotGivenValuesAreNeitherWrittenNorRefused) {
    StoreWithTools t;
    const model::HLMProject before = t.store.currentProject();
    // Zeros and an empty text, each in a field where that value means "not given".
    const QString answer = call(t.tools, "set_parameters", json::parse(R"({"stages": [{"nStrips": 0,
        "nPoppetsPerValve": 0, "reedLengthMM": 0, "reedYoungGPa": 0, "seatHalfAngleDeg": 0, "valveSubtype": ""}]})"));
    EXPECT_EQ(t.store.currentProject(), before);
    // An exact match: a "Refused" or "Not known" part after the sentence would fail.
    EXPECT_EQ(answer, "Nothing was applied to the project.");
}

// A stage object's unknown keys are named like the top level's, a machine-wide
// field given per stage is refused with the reason, and a call that changed
// nothing (also one whose input was cut to nothing) offers no Undo.
TEST(SetParametersTool, NamesKeysNotAppliedAtEveryLevelAndOffersUndoOnlyAfterAChange) {
    StoreWithTools t;
    model::HLMProject stages = t.store.currentProject();
    // Two more stages besides the first make three, so the stage numbers 2 and 3 used below exist
    // and no call creates a stage.
    stages.additionalStages.resize(2);
    t.store.setCurrentProject(stages);
    // Read back from the store, so the later comparisons are with what the store holds.
    const model::HLMProject threeStages = t.store.currentProject();
    int bannerChanges = 0;
    // Counts the signal that makes the panel look at its banner again. Calls that change nothing
    // must not send it, hence the 0 further down.
    QObject::connect(&t.tools, &ToolExecutor::undoSnapshotChanged, [&bannerChanges] { ++bannerChanges; });

    // The speed equals the one held and is still refused, because it stands inside a stage object.
    // "boreMm" differs from the known "boreMM" in one letter's case, so keys are matched exactly.
    EXPECT_EQ(call(t.tools, "set_parameters", json::parse(R"({"stages": [{"stage": 3, "rpm": 900, "boreMm": 150}]})")),
              "Nothing was applied to the project.\nRefused, not written (the project keeps its values):\n- stage 3 "
              "rpm = 900 (one value for all stages: give it at the top level, outside stages)\nNot known, ignored: "
              "stage 3 boreMm.");
    EXPECT_EQ(call(t.tools, "set_parameters"), "Nothing was applied to the project.");
    // Stores the text the project already has: the tool confirms it as usual, yet the project
    // stays equal and no Undo appears.
    EXPECT_EQ(call(t.tools, "set_report_summary", json{{"text", "old summary"}}),
              "Executive summary stored (2 words). It appears on the Report page and on page 1 of the exported PDF.");
    EXPECT_EQ(t.store.currentProject(), threeStages);
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
    EXPECT_EQ(bannerChanges, 0);

    // After a change, a call that changes nothing leaves its Undo as it was.
    call(t.tools, "set_parameters", json{{"rpm", 1000}});
    // The speed is refused here as well. The snapshot must still be the project from before the
    // 1000 rev/min, not one taken at this call.
    call(t.tools, "set_parameters", json{{"stages", json::array({json{{"stage", 2}, {"rpm", 1200}}})}});
    ASSERT_TRUE(t.tools.undoSnapshot().has_value());
    EXPECT_EQ(*t.tools.undoSnapshot(), threeStages);
    EXPECT_TRUE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject(), threeStages);
}

// The banner goes with its project: once another is opened there is nothing to undo.
TEST(SetParametersTool, TheUndoGoesWhenTheProjectIsReplaced) {
    StoreWithTools t;
    call(t.tools, "set_parameters", json{{"rpm", 1200}});
    ASSERT_TRUE(t.tools.undoSnapshot().has_value());
    // Replacing the project clears the snapshot. Otherwise Undo would write the old project's
    // parameters into the new one.
    t.store.newProject();
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
    const model::HLMProject fresh = t.store.currentProject();
    // Returns false when there is no snapshot, and the comparison after it shows that the fresh
    // project is left as it was.
    EXPECT_FALSE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject(), fresh);
}

// A stage the tool would make is made only when a value is written into it; the
// answer names it as made, and Undo takes it away again.
TEST(SetParametersTool, ARefusedNewStageAddsNothingAndAMadeOneIsNamedAndUndone) {
    StoreWithTools t;
    const model::HLMProject oneStage = t.store.currentProject();
    // One stage whose single value is refused, and one that gives nothing but its number. Neither
    // may leave an empty stage 2 behind.
    for (const char* input : {R"({"stages": [{"stage": 2, "boreMM": -300}]})", R"({"stages": [{"stage": 2}]})"}) {
        SCOPED_TRACE(input);
        // Only the start is compared, because the first input goes on to list a refusal.
        EXPECT_TRUE(call(t.tools, "set_parameters", json::parse(input)).startsWith("Nothing was applied to the project."));
        EXPECT_EQ(t.store.currentProject(), oneStage);
        EXPECT_FALSE(t.tools.undoSnapshot().has_value());
    }
    // The new stage is named before its first field. A bore is enough to make it; the answer also
    // tells the model which fields follow stage 1 and which are empty.
    EXPECT_EQ(call(t.tools, "set_parameters", json::parse(R"({"stages": [{"stage": 2, "boreMM": 80}]})")),
              "Applied to the project: stage 2 created (a new stage: stroke and speed as stage 1, the other fields "
              "not given are empty), stage 2 boreMM. The user sees the updated values immediately and has an Undo "
              "button in the panel.");
    ASSERT_EQ(t.store.currentProject().stageCount(), 2u);
    // Selects the stage that Undo is about to remove, which would leave index 1 pointing past the
    // single stage that remains.
    t.store.setSelectedStageIndex(1);  // the user selects the new stage
    EXPECT_TRUE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject(), oneStage);
    // The selection stands on a stage that exists, as after Remove Last; the model is told so.
    EXPECT_EQ(t.store.selectedStageIndex(), 0);
    // The prompt is built from the store's current state, so it must name the selection as
    // corrected after the Undo.
    EXPECT_TRUE(t.tools.systemPrompt().contains(QStringLiteral("Currently selected: Stage 1")))
        << t.tools.systemPrompt().toStdString();
}

// The banner names parameter changes: its Undo is the parameter tool's, so a
// summary stored after it in the same reply does not take its place, and the Undo
// restores the parameters only: the summary the model was told is stored stays.
TEST(SetParametersTool, UndoRestoresTheParametersAfterASummaryWasStored) {
    StoreWithTools t;
    const model::HLMProject before = t.store.currentProject();
    // The order matters: the snapshot is taken at this call, before the summary below is stored,
    // and so holds the old summary.
    call(t.tools, "set_parameters", json{{"rpm", 650}});
    call(t.tools, "set_report_summary", json{{"text", "new summary"}});
    ASSERT_TRUE(t.tools.undoSnapshot().has_value());
    // The stored summary neither replaced the snapshot nor was written into it.
    EXPECT_EQ(*t.tools.undoSnapshot(), before);
    EXPECT_TRUE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject().params.rpm, 900.0);
    EXPECT_EQ(t.store.currentProject().executiveSummary, "new summary");
    // Not equal to the snapshot: Undo takes the parameters from it and keeps the present summary,
    // so the expected project is a mix of both.
    model::HLMProject expected = before;
    expected.executiveSummary = "new summary";
    EXPECT_EQ(t.store.currentProject(), expected);
}

// "Apply to app" writes through the same import and offers the same Undo.
TEST(SetParametersTool, ApplyToAppOffersTheToolsUndo) {
    StoreWithTools t;
    const model::HLMProject before = t.store.currentProject();
    // A refused new stage by this way too: no stage is made and no Undo is offered.
    t.tools.applyParameterJson(QStringLiteral(R"({"stages": [{"stage": 2, "boreMM": -300}]})"));
    EXPECT_EQ(t.store.currentProject(), before);
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
    const QString input = QStringLiteral(R"({"rpm": 650, "stages": [{"stage": 2, "boreMM": 80}]})");
    // The panel's text is shorter than the tool's answer to the model, but names the same fields
    // and the same created stage.
    EXPECT_EQ(app::assistant::importOutcomeText(t.tools.applyParameterJson(input)),
              "Applied: rpm, stage 2 created (a new stage: stroke and speed as stage 1, the other fields not given "
              "are empty), stage 2 boreMM.");
    EXPECT_EQ(t.store.currentProject().stageCount(), 2u);
    // A second click changes nothing and says so.
    EXPECT_EQ(app::assistant::importOutcomeText(t.tools.applyParameterJson(input)),
              "Nothing changed: the project already held rpm, stage 2 boreMM.");
    // The second click changed nothing, so the snapshot of the first is still there and Undo
    // removes both the speed and the new stage.
    EXPECT_TRUE(t.tools.undoAppliedChanges());
    EXPECT_EQ(t.store.currentProject(), before);
}

TEST(ReportSummaryTool, CountsWordsAtSpacesOnlyAndTakesNoUndo) {
    // Two spaces in a row add no empty word, so the first text counts 4. A line break or a tab
    // does not separate words: "two\nwords" is 1 and "tab\tjoined words" is 2. Spaces alone count
    // 0 and are still stored.
    struct Case {
        std::string text;
        int words;
    } cases[] = {{"API 618  compliant design", 4}, {"   ", 0}, {"two\nwords", 1}, {"tab\tjoined words", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new store for each text, so a snapshot or summary of one case cannot hide a fault in
        // the next.
        StoreWithTools t;
        EXPECT_EQ(call(t.tools, "set_report_summary", json{{"text", c.text}}),
                  QStringLiteral("Executive summary stored (%1 words). It appears on the Report page and on page 1 of "
                                 "the exported PDF.")
                      .arg(c.words));
        // The text is stored as given, with its double spaces, tabs and line breaks.
        EXPECT_EQ(t.store.currentProject().executiveSummary, c.text);
        EXPECT_FALSE(t.tools.undoSnapshot().has_value());
    }
    StoreWithTools t;
    // A missing, an empty and a non-text value get the same answer, and none of them may overwrite
    // the stored summary.
    for (const json& input : {json::object(), json{{"text", ""}}, json{{"text", 42}}}) {
        EXPECT_EQ(call(t.tools, "set_report_summary", input), "No text supplied.");
    }
    EXPECT_EQ(t.store.currentProject().executiveSummary, "old summary");
}

// A candidate with uneven figures, so that the printed rounding can be checked; the score alone
// varies, to tell candidates apart. It is feasible, with no knee or Pareto mark.
model::OptimizationCandidate candidate(double score) {
    model::OptimizationCandidate c;
    c.valveType = model::ValveType::Poppet;
    c.valveSubtype = model::ValveSubtype::Conical;
    c.liftInch = 0.1;
    c.springKNm = 1.24;
    // Printed in whole grams, 12.4 as 12.
    c.ringMassG = 12.4;
    // Prints as 5.5, not 5.6: the nearest binary number to 5.55 lies slightly below it.
    c.preloadN = 5.55;
    // For a poppet the "slot" figure is the seat half-angle in degrees, as the heading of the
    // tool's answer explains.
    c.bChMm = 45.0;
    c.score = score;
    c.healthScore = 101.6;
    // Exactly the cap, so the line shows the bound ">25 000 h".
    c.estimatedLifeHours = 25000.0;
    c.robustnessSpread = 0.0123;
    c.isFeasible = true;
    c.impactVelocityMs = 1.234;
    c.gasVelSuc = 2345.6;
    c.valveDropRatioPct = 1.234;
    return c;
}

TEST(OptimizerResultsTool, FormatsLinesAndHonoursTopN) {
    model::OptimizationCandidate marked = candidate(0.5);
    // A negative spread stands for one that was not computed, and the line has to say so instead
    // of printing -1.
    marked.robustnessSpread = -1.0;
    marked.isKneePoint = marked.isParetoOptimal = true;
    marked.isFeasible = false;
    // The figures of the candidate's own end, read through the catalogue: a discharge design
    // whose valves give no drop says so.
    marked.valveEnd = model::ValveEnd::Discharge;
    // An empty optional for the pressure drop, which is different from a drop of 0 %.
    marked.valveDropRatioPct.reset();
    // The rank is passed from 0 and printed from 1, so 2 gives "3.". The marks follow in a fixed
    // order: knee, Pareto, infeasible.
    EXPECT_EQ(app::assistant::formatCandidateLine(2, marked),
              "3. Poppet Conical Poppet Dis | lift 2.54 mm  k 1.24 N/mm  m 12 g  pre 5.5 N  slot 45.0 | impact 1.23 m/s  "
              "gas vel 2346 m/min  valve ΔP not computed — not given by this run | score 0.5000  health 102/120  "
              "life >25 000 h  spread not computed — not given by this run  ★knee  ✦pareto  (INFEASIBLE)");
    EXPECT_EQ(app::assistant::formatCandidateLine(0, candidate(0.25)),
              "1. Poppet Conical Poppet Suc | lift 2.54 mm  k 1.24 N/mm  m 12 g  pre 5.5 N  slot 45.0 | impact 1.23 m/s  "
              "gas vel 2346 m/min  valve ΔP 1.23 % | score 0.2500  health 102/120  life >25 000 h  spread 0.012");

    // More candidates than the default of five and than any topN below, so the limit and not the
    // supply decides in most cases.
    std::vector<model::OptimizationCandidate> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(candidate(i));
    struct Case {
        const char* name;
        json input;
        // How many of the twelve are handed over; 2 is the case where topN asks for more than
        // there are.
        std::size_t stored;
        // The expected number after the limits: 0 and -4 are raised to 1, and 3 falls to the 2
        // available. A fraction such as 2.5 or a text such as "3" is not taken as a count and
        // gives the default of 5, while 7.0 is a whole number and gives 7.
        int shown;
    } cases[] = {
        {"default", json::object(), 12, 5},  {"topN 3 of 2", json{{"topN", 3}}, 2, 2},
        {"topN 0", json{{"topN", 0}}, 12, 1}, {"topN -4", json{{"topN", -4}}, 12, 1},
        {"topN 2.5", json{{"topN", 2.5}}, 12, 5}, {"topN 7.0", json{{"topN", 7.0}}, 12, 7},
        {"topN text", json{{"topN", "3"}}, 12, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A view of the first candidates without a copy; the vector has to stay as it is while the
        // view is in use.
        const std::span<const model::OptimizationCandidate> stored(twelve.data(), c.stored);
        const std::string answer = app::assistant::optimizerResultsAnswer(stored, c.input, false);
        EXPECT_TRUE(answer.starts_with("Top " + std::to_string(c.shown) +
                                       " optimizer candidates (score: lower = better; slot = b_ch mm for rings, seat "
                                       "half-angle ° for poppet):\n1. Poppet"));
        // A heading and one line per candidate without a final break: five candidates make six
        // lines and so five breaks.
        EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), c.shown);
        EXPECT_FALSE(answer.ends_with("\n"));
    }
    // With nothing stored the answer tells the model what to ask of the user, and no heading for
    // zero candidates appears.
    EXPECT_EQ(app::assistant::optimizerResultsAnswer({}, json::object(), false),
              "No optimizer results in memory — ask the user to run the optimizer first.");
}

// After the stage changed, the Optimizer screen reads "Inputs changed since this run — run again" and greys out
// Apply: the tool's answer carries the same words above the same candidates, and none while they are current.
TEST(OptimizerResultsTool, MarksCandidatesFoundBeforeTheInputsChangedAsTheScreenDoes) {
    const std::vector<model::OptimizationCandidate> stored{candidate(0.25), candidate(0.5)};
    const std::string current = app::assistant::optimizerResultsAnswer(stored, json::object(), false);
    const std::string outdated = app::assistant::optimizerResultsAnswer(stored, json::object(), true);
    EXPECT_EQ(current.find("Inputs changed"), std::string::npos);
    // The mark is one line in front and changes nothing else, so the model still gets the same
    // figures.
    EXPECT_EQ(outdated, "Inputs changed since this run — run again\n" + current);
}

// The tool reads the store's own state: the candidates a finished run showed, marked once the stage is edited.
class OptimizerResultsToolInStore : public app::test::StoreTest {};

TEST_F(OptimizerResultsToolInStore, MarksTheStoresCandidatesOnceTheStageIsEdited) {
    const auto store = makeStore();
    store->setCurrentProject(app::test::sampleProject());
    store->runOptimizer();
    // Ends the optimizer run that was started last, with two candidates made by the test, in place
    // of a real search.
    m_services->optimizations.back().finish({candidate(0.25), candidate(0.5)});
    // The store takes over the candidates some time after the run ends, so the tool must not be
    // asked before isRunning() is false.
    ASSERT_TRUE(app::test::waitFor([&] { return !store->isRunning(); }));
    // The analysis function returns an empty future; this test asks for optimizer results alone
    // and does not run an analysis.
    ToolExecutor tools{*store, nullptr, [](model::HLMProject) { return std::future<analysis::AnalysisResult>{}; }};
    const QString current = call(tools, "get_optimizer_results");
    EXPECT_TRUE(current.startsWith(QStringLiteral("Top 2 optimizer candidates"))) << current.toStdString();
    model::CompressorParams edited = store->currentProject().params;
    // Has to differ from the sample project's bore, for the mark depends on an input that really
    // changed.
    edited.boreDiameter = 0.25;
    store->setStageParams(0, edited);
    // The edit removes no candidate: the answer is the earlier one with the mark above it.
    EXPECT_EQ(call(tools, "get_optimizer_results").toStdString(),
              "Inputs changed since this run — run again\n" + current.toStdString());
}

TEST(RunAnalysisTool, PublishesTheResultAndAnswersItsSummary) {
    StoreWithTools t;
    std::optional<QString> answer;
    // Calls execute() directly, since call() would wait for an answer that cannot come before the
    // promise is fulfilled below. The unknown input key has no effect.
    t.tools.execute("run_analysis", json{{"ignored", true}}, [&](const QString& a) { answer = a; });
    // The analysis was started within execute(), with the project as it stood then; no turn of the
    // event loop was needed.
    EXPECT_EQ(t.analysedRpm, 900.0);
    analysis::AnalysisResult result;
    // One score of 20 and the others left at their defaults give the 20 of 120 in the answer.
    result.healthScore.velScore = 20.0;
    t.analysis.set_value(result);
    // The result reaches the tools through the event loop, so the test has to keep it running
    // until the answer is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    // The result is published in the store, where the screens find it, and not just told to the
    // model.
    ASSERT_TRUE(t.store.analysisResult().has_value());
    EXPECT_TRUE(answer->startsWith(QStringLiteral("\n## Latest Analysis — Stage 1\n")));
    EXPECT_TRUE(answer->contains(QStringLiteral("Health: 20/120 (At Risk)")));
}

TEST(RunAnalysisTool, FailureAndReplacedProjectLeaveTheResultAlone) {
    {
        StoreWithTools t;
        std::optional<QString> answer;
        t.tools.execute("run_analysis", {}, [&](const QString& a) { answer = a; });
        // The exception travels through the future like a result, and its message becomes part of
        // the answer.
        t.analysis.set_exception(std::make_exception_ptr(std::runtime_error("solver diverged")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(*answer, "Analysis failed: solver diverged");
        // A failed run leaves the store without a result; no empty one is published.
        EXPECT_FALSE(t.store.analysisResult().has_value());
    }
    {
        StoreWithTools t;
        std::optional<QString> answer;
        t.tools.execute("run_analysis", {}, [&](const QString& a) { answer = a; });
        // The order is the point: the project is replaced while the run is open, and the result
        // arrives afterwards. Publishing it would show the old project's figures on the new one.
        t.store.newProject();
        t.analysis.set_value(analysis::AnalysisResult{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        // The call is answered even though its result is dropped, so the conversation does not
        // wait for it.
        EXPECT_EQ(*answer, "Analysis dropped: the project was replaced while it ran.");
        EXPECT_FALSE(t.store.analysisResult().has_value());
    }
}

TEST(RunAnalysisTool, ClosingThePanelStillAnswersThePendingCall) {
    // Separate objects instead of the fixture, because here the tools have to be destroyed while
    // the store, the promise and the answer live on.
    app::ProjectStore store;
    // Is not fulfilled in this test, so the answer can come from the closing alone.
    std::promise<analysis::AnalysisResult> never;
    std::optional<QString> answer;
    {
        ToolExecutor tools(store, nullptr, [&never](model::HLMProject) { return never.get_future(); });
        tools.execute("run_analysis", {}, [&](const QString& a) { answer = a; });
    }
    // Checked without waiting: the pending call was answered while the tools were being destroyed.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "The assistant panel was closed; the analysis result was dropped.");
}

TEST(ToolExecutor, HookDoesNothingOnceTheProjectWasReplaced) {
    StoreWithTools t;
    // The hook belongs to the project open when it was made. Taking it after newProject() would
    // tie it to the new project, and the call would go through.
    const auto hook = t.tools.hook();
    t.store.newProject();
    const model::HLMProject fresh = t.store.currentProject();
    std::optional<QString> answer;
    // The input is a correct one that would be applied otherwise, so the refusal comes from the
    // replaced project alone. The answer is there at once, without an event loop turn.
    hook("set_parameters", json{{"rpm", 1500}}, [&](const QString& a) { answer = a; });
    EXPECT_EQ(answer, "The user opened another project since this request; the tool did nothing.");
    EXPECT_EQ(t.store.currentProject(), fresh);
    EXPECT_FALSE(t.tools.undoSnapshot().has_value());
}

// The prompt's train line follows the store: once a stage changed since the chain ran, it says so.
TEST(ToolExecutor, ThePromptMarksTheTrainOfAnEarlierChain) {
    StoreWithTools t;
    model::HLMProject project;
    // Both stages start from the shared ring valve fixture. The chain is really calculated here,
    // so the inputs have to be complete, mixture included.
    project.params = ringStage();
    project.additionalStages = {ringStage()};
    project.additionalStages[0].stage = 2;
    project.gasMixture = naturalGasMixture();
    t.store.setCurrentProject(project);
    t.store.runMultiStage();
    // Waits for the result and for the end of the run. The limit is longer than elsewhere because
    // of the calculation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.store.multiStageResult() && !t.store.isRunning(); }, 30000));
    // -1 means not found: right after the run the train counts as current.
    EXPECT_EQ(t.tools.systemPrompt().indexOf(QStringLiteral("NOT CURRENT: the stages")), -1);

    model::HLMProject edited = t.store.currentProject();
    // A change of 1 bar in stage 2's discharge pressure, so an edit outside stage 1 is noticed as
    // well.
    edited.additionalStages[0].pDisGauge += 1.0;
    t.store.setCurrentProject(edited);
    // The earlier chain stays in the prompt under its heading, with the mark on the line directly
    // below.
    EXPECT_NE(t.tools.systemPrompt().indexOf(QStringLiteral("## Latest Multi-Stage Run\nNOT CURRENT: the stages")), -1)
        << t.tools.systemPrompt().toStdString();
}

// A name in other letters is not matched to run_analysis. The answer repeats it as given, so the
// model can see what it sent.
TEST(ToolExecutor, NamesAreCaseSensitive) {
    StoreWithTools t;
    EXPECT_EQ(call(t.tools, "Run_Analysis"), "Unknown tool: Run_Analysis");
}

}  // namespace
}  // namespace hlm::test
