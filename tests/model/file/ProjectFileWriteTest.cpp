/*
 * Tests that writing a project to JSON text and reading it back loses nothing, and that a project
 * which cannot be stored whole is refused. Most tests take the populated fixture, pass it through
 * ProjectFile::encode and decode, and compare either the records or the exact text. Where a file
 * needs content that the writer would not produce, the test edits the parsed document, dumps it
 * with an indent of 2 and decodes that, so these comparisons depend on the writer laying out text
 * exactly as nlohmann's dump(2) does. Two further tests check HLMProject itself: its starting
 * values, its stage lookup and the bound on its run history.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ProjectFile.h"
#include "model/file/ProjectFixture.h"

namespace hlm::model {
namespace {

// Member order as written in the text, which nlohmann's ordered_json keeps.
void expectAscendingKeys(const nlohmann::ordered_json& value, const std::string& path) {
    // Recurses through objects and arrays and compares each key with the one before it. The
    // comparison is by bytes, so upper-case letters sort before lower-case ones. The path is only
    // for the failure message and carries no array index, for example ".runHistory[]".
    if (value.is_object()) {
        const std::string* previous = nullptr;
        for (const auto& [key, member] : value.items()) {
            if (previous != nullptr) {
                EXPECT_LT(*previous, key) << "in " << path;
            }
            // For an object the key refers to the string stored in the document, so the pointer
            // still holds on the next pass of the loop.
            previous = &key;
            expectAscendingKeys(member, path + "." + key);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) expectAscendingKeys(element, path + "[]");
    }
}

// The fixture moves its values away from those of a new project, so a field that encode or decode
// forgets comes back different and breaks the comparison with the project.
TEST(ProjectFileEncode, PopulatedProjectRoundTripsWithSortedKeys) {
    const HLMProject project = testing::populatedProject();
    const EncodeResult written = ProjectFile::encode(project);
    ASSERT_TRUE(written.ok()) << written.error;

    const DecodeResult read = ProjectFile::decode(written.text);
    ASSERT_EQ(read.status, DecodeResult::Status::Ok) << read.error;
    EXPECT_TRUE(read.fallbacks.empty());
    EXPECT_EQ(*read.project, project);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(ProjectFile::encode(*read.project).text, written.text);

    // Plain nlohmann::json sorts its keys while parsing and would hide a wrong order in the text,
    // so this check needs ordered_json.
    const auto document = nlohmann::ordered_json::parse(written.text);
    expectAscendingKeys(document, "");
    // The count catches a surplus member, and the loop after it a missing or renamed one.
    EXPECT_EQ(document.size(), 9u);
    for (std::string_view key : ProjectFile::kTopLevelKeys) EXPECT_TRUE(document.contains(key)) << key;
    // 95 members plus the two non-empty ring lists; the third stage has one list.
    EXPECT_EQ(document["params"].size(), 97u);
    // Index 1 is the third stage, whose ringInnerDiametersM the fixture empties. An empty ring
    // list writes no member at all, which gives 95 + 1 = 96.
    EXPECT_EQ(document["additionalStages"][1].size(), 96u);
    EXPECT_EQ(document["gasMixture"][0].size(), 3u);
    EXPECT_EQ(document["runHistory"][0].size(), 8u);

    // Upper-case UUIDs, texts as UTF-8 rather than \u escapes, enumerations by stored text.
    EXPECT_EQ(document["id"], project.id.toString());
    EXPECT_EQ(document["runHistory"][0]["id"], project.runHistory[0].id.toString());
    EXPECT_NE(written.text.find("Low ΔP"), std::string::npos);
    EXPECT_NE(written.text.find("Замечание: клапан заменён"), std::string::npos);
    EXPECT_EQ(document["params"]["valveType"], "Feather");
    EXPECT_EQ(document["params"]["eosModel"], "AGA-8");
    // A date is stored as a bare number, its seconds since 2001.
    EXPECT_EQ(document["createdAt"], 7.123456789e8);
    // The fixture sets this stage to the largest 64-bit integer, 9223372036854775807. A double
    // cannot hold it and would round it to 9223372036854775808, so it has to be written as an
    // integer.
    EXPECT_TRUE(document["params"]["stage"].is_number_integer());
    // Pretty-printed: one member per line.
    EXPECT_NE(written.text.find("\n  \"additionalStages\": ["), std::string::npos);
}

TEST(ProjectFileEncode, AFigureARunWithheldIsKeptWithItsReasonAndOlderRunsReadAsShown) {
    // A run whose analysis withheld its health total (its valves stayed shut) keeps the reason beside
    // the raw total; a run that showed every figure writes the eight members it always did.
    HLMProject project = testing::populatedProject();
    project.runHistory[0].healthScoreWithheld = "valve does not open";
    project.runHistory[0].flutterRiskWithheld = "valve does not open";
    const EncodeResult written = ProjectFile::encode(project);
    ASSERT_TRUE(written.ok()) << written.error;
    const auto document = nlohmann::json::parse(written.text);
    // The eight usual members plus the two reasons set above. An empty reason writes no member,
    // which is why bounceRiskWithheld is absent.
    EXPECT_EQ(document["runHistory"][0].size(), 10u);
    EXPECT_EQ(document["runHistory"][0]["healthScoreWithheld"], "valve does not open");
    EXPECT_FALSE(document["runHistory"][0].contains("bounceRiskWithheld"));
    const DecodeResult read = ProjectFile::decode(written.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.project, project);
    // The reasons are members the reader knows, so they must land in their own fields and not
    // among the kept unknown ones, even though they are optional in the file.
    EXPECT_TRUE(read.project->runHistory[0].foreignMembers.empty());
    // A file written before the reasons were kept reads every figure as shown.
    nlohmann::json older = document;
    older["runHistory"][0].erase("healthScoreWithheld");
    older["runHistory"][0].erase("flutterRiskWithheld");
    const DecodeResult old = ProjectFile::decode(older.dump(2));
    ASSERT_TRUE(old.ok()) << old.error;
    // An absent reason is normal and is not reported as a fallback; it simply reads as empty.
    EXPECT_TRUE(old.fallbacks.empty());
    EXPECT_TRUE(old.project->runHistory[0].healthScoreWithheld.empty());
    EXPECT_TRUE(old.project->runHistory[0].flutterRiskWithheld.empty());
    EXPECT_EQ(old.project->runHistory[0].healthScore, project.runHistory[0].healthScore);
}

// The document pretty-printed as the writer does, the members at `pointers`
// compact on one line.
std::string withCompactMembers(nlohmann::json document, const std::vector<std::string>& pointers) {
    // Works in two passes. Each member is first saved in compact form and replaced by a numbered
    // placeholder string, so that dump(2) lays out the rest of the document; the placeholders are
    // then swapped for the saved text. The document is taken by value, so the caller's copy keeps
    // its members.
    std::vector<std::string> compact;
    for (const std::string& pointer : pointers) {
        const nlohmann::json::json_pointer at(pointer);
        compact.push_back(document.at(at).dump());
        document.at(at) = "@compact" + std::to_string(compact.size() - 1);
    }
    std::string text = document.dump(2);
    for (std::size_t i = 0; i < compact.size(); ++i) {
        // The closing quote is part of the search text, so placeholder 1 cannot match the start of
        // placeholder 10.
        const std::string placeholder = "\"@compact" + std::to_string(i) + "\"";
        text.replace(text.find(placeholder), placeholder.size(), compact[i]);
    }
    return text;
}

TEST(ProjectFileEncode, MembersOfALaterVersionSurviveOpenAndSave) {
    // A file as a later version might write it: members this one does not know
    // at the top level, in params, in one further stage, in a mixture entry and
    // in a recorded run.
    nlohmann::json document = nlohmann::json::parse(ProjectFile::encode(testing::populatedProject()).text);
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, and into an array otherwise. Here that gives an object whose "tags" is an array of
    // four values.
    document["laterTopLevel"] = {{"revision", 3}, {"tags", {"a", 2.5, nullptr, true}}};
    document["params"]["laterStageField"] = 0.125;
    document["additionalStages"][1]["laterStageList"] = {1, 2, 3};
    document["additionalStages"][1]["zzLast"] = "Ω";
    document["gasMixture"][1]["laterSource"] = {{"lab", "B"}, {"sampled", 7.5e8}};
    document["runHistory"][0]["laterSolver"] = "rk45";
    document["runHistory"][0]["aFirst"] = nullptr;
    const std::string crafted = document.dump(2);

    const DecodeResult read = ProjectFile::decode(crafted);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.fallbacks.empty());
    EXPECT_TRUE(read.missingMembers.empty());
    // Unknown members stay with the record they were found in, so the counts are checked record by
    // record, including neighbours that must have none.
    EXPECT_EQ(read.project->foreignMembers.size(), 1u);
    EXPECT_EQ(read.project->params.foreignMembers.size(), 1u);
    EXPECT_TRUE(read.project->additionalStages[0].foreignMembers.empty());
    EXPECT_EQ(read.project->additionalStages[1].foreignMembers.size(), 2u);
    EXPECT_TRUE(read.project->gasMixture[0].foreignMembers.empty());
    EXPECT_EQ(read.project->gasMixture[1].foreignMembers.size(), 1u);
    EXPECT_EQ(read.project->runHistory[0].foreignMembers.size(), 2u);

    // Written back in sorted key order with the same indentation, each unknown
    // member compact on its line; a second save changes nothing.
    const EncodeResult saved = ProjectFile::encode(*read.project);
    ASSERT_TRUE(saved.ok()) << saved.error;
    // The expected text comes from the edited document, whose plain json type sorts keys. The
    // unknown members must therefore be merged among the known ones: "aFirst" ahead of
    // "bounceRisk", and not appended at the end of the run.
    EXPECT_EQ(saved.text, withCompactMembers(document, {"/laterTopLevel", "/params/laterStageField",
                                                        "/additionalStages/1/laterStageList", "/additionalStages/1/zzLast",
                                                        "/gasMixture/1/laterSource", "/runHistory/0/laterSolver",
                                                        "/runHistory/0/aFirst"}));
    EXPECT_EQ(ProjectFile::encode(*ProjectFile::decode(saved.text).project).text, saved.text);
}

// Numbers that neither a 64-bit integer nor a double holds come back digit for
// digit, beside nulls and an unreadable known member that counts among them.
TEST(ProjectFileEncode, UnknownMembersKeepNumbersBeyondDoubleAndInt64) {
    nlohmann::json document = nlohmann::json::parse(ProjectFile::encode(testing::populatedProject()).text);
    // nlohmann's own number types cannot carry these values, so the document first gets
    // placeholder strings, and the number tokens are put in as text after the dump.
    document["laterId"] = "@id";
    document["params"]["aNull"] = nullptr;
    document["params"]["stroke"] = "@overflow";
    document["params"]["laterList"] = "@list";
    document["runHistory"][0]["laterTotal"] = "@exponent";
    std::string crafted = document.dump(2);
    // The list has to come first, because its text brings in further placeholders that the later
    // entries replace. "@overflow" then occurs twice, in the stroke and inside the list, so the
    // loop below repeats each search until nothing is found.
    const std::pair<std::string, std::string> tokens[] = {
        {"\"@list\"", R"(["@negative",null,2.5,{"x":"@unsigned"},"@overflow"])"},
        {"\"@id\"", "123456789012345678901234567890"}, {"\"@overflow\"", "1e400"},
        {"\"@negative\"", "-98765432109876543210987"},  {"\"@unsigned\"", "18446744073709551616"},
        {"\"@exponent\"", "1E+999"}};
    for (const auto& [placeholder, token] : tokens)
        for (auto at = crafted.find(placeholder); at != std::string::npos; at = crafted.find(placeholder))
            crafted.replace(at, placeholder.size(), token);

    const DecodeResult read = ProjectFile::decode(crafted);
    ASSERT_TRUE(read.ok()) << read.error;
    // The same token 1e400 is treated in two ways: in a known field it cannot become a double and
    // is reported as a fallback, while inside an unknown member it is kept as text.
    EXPECT_EQ(read.fallbacks, std::vector<std::string>{"params.stroke"});
    EXPECT_EQ(read.project->foreignMembers.at("laterId"), "123456789012345678901234567890");
    EXPECT_EQ(read.project->params.foreignMembers.at("laterList"),
              R"([-98765432109876543210987,null,2.5,{"x":18446744073709551616},1e400])");

    HLMProject saved = *read.project;
    saved.params.stroke = testing::populatedProject().params.stroke;  // as the file said before the overflow
    const EncodeResult written = ProjectFile::encode(saved);
    ASSERT_TRUE(written.ok()) << written.error;
    // Apart from the stroke, the saved text must equal the crafted one byte for byte. The inserted
    // list is already compact, so it needs no reformatting.
    std::string expected = crafted;
    const std::string overflowedStroke = "\"stroke\": 1e400";
    expected.replace(expected.find(overflowedStroke), overflowedStroke.size(),
                     "\"stroke\": " + nlohmann::json(saved.params.stroke).dump());
    EXPECT_EQ(written.text, expected);
}

// Every number token of an unknown member comes back as written, also deep
// inside it, and the member keeps the size it was read at; members the
// program knows read the same tokens as their values.
TEST(ProjectFileEncode, UnknownMembersKeepEveryNumberTokenAndTheirSize) {
    // Many of these tokens would change on a trip through a double: 2.50 would come back as 2.5,
    // and 1e-400 as zero. Only keeping the original text passes.
    const std::string tokens =
        "[0.1000000000000000055511151231257827021181583404541015625,3.14159265358979323846264338327950288,"
        "-0,1E5,1e-400,-0.0,2.50,1e+2,7]";
    const std::string deep = std::string(500, '[') + tokens + std::string(500, ']');
    nlohmann::json document = nlohmann::json::parse(ProjectFile::encode(testing::populatedProject()).text);
    document["params"]["laterValues"] = "@tokens";
    document["runHistory"][0]["laterDeep"] = "@deep";
    std::string crafted = document.dump(2);
    // The lengths 9 and 7 are those of the placeholders with their quotes. They must change along
    // with the placeholder names.
    crafted.replace(crafted.find("\"@tokens\""), 9, tokens);
    crafted.replace(crafted.find("\"@deep\""), 7, deep);

    DecodeResult read = ProjectFile::decode(crafted);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.project->params.foreignMembers.at("laterValues"), tokens);
    // With the name changed, encode cannot pass by handing back the text it was read from.
    read.project->name = "Edited";  // an edit before the save
    const EncodeResult saved = ProjectFile::encode(*read.project);
    ASSERT_TRUE(saved.ok()) << saved.error;
    std::string expected = crafted;
    const std::string oldName = "\"name\": " + document["name"].dump();
    expected.replace(expected.find(oldName), oldName.size(), "\"name\": \"Edited\"");
    EXPECT_EQ(saved.text, expected);

    struct Case {
        const char* token;
        double value;
    };
    const Case known[] = {
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"1E5", 1e5},
        {"-0", 0.0},
        {"1e-400", 0.0},     // below the smallest subnormal
        {"1e-310", 1e-310},  // a subnormal
    };
    for (const Case& c : known) {
        SCOPED_TRACE(c.token);
        // A document holding a single field is enough: the members it lacks neither fail the read
        // nor count as fallbacks.
        const DecodeResult r = ProjectFile::decode(std::string(R"({"params": {"stroke": )") + c.token + "}}");
        ASSERT_TRUE(r.ok()) << r.error;
        // Underflow is accepted, unlike overflow: 1e-400 reads as 0 without a fallback, whereas
        // 1e400 in the same field is reported as one.
        EXPECT_TRUE(r.fallbacks.empty());
        // The comparison is exact, but -0.0 equals 0.0, so the row for "-0" does not check the
        // sign.
        EXPECT_EQ(r.project->params.stroke, c.value);
    }
}

TEST(ProjectFileEncode, KeptMembersNeverOverrideTheRecordsOwnFields) {
    HLMProject project = testing::populatedProject();
    // Kept members hold raw JSON text, so a string value includes its own quotes.
    project.foreignMembers["name"] = "\"stale\"";
    project.params.foreignMembers["rpm"] = "1";
    project.params.foreignMembers["bore"] = "9";  // an older key, read into boreDiameter
    const auto document = nlohmann::json::parse(ProjectFile::encode(project).text);
    EXPECT_EQ(document["name"], project.name);
    EXPECT_EQ(document["params"]["rpm"], project.params.rpm);
    // A kept "bore" must not be written beside boreDiameter, or the file would hold two values for
    // one field.
    EXPECT_FALSE(document["params"].contains("bore"));
}

TEST(ProjectFileEncode, NewProjectWritesTheNewProjectValues) {
    const HLMProject project;
    const auto document = nlohmann::json::parse(ProjectFile::encode(project).text);
    EXPECT_EQ(document["name"], "New Project");
    EXPECT_EQ(document["params"]["dampingRatio"], 0.08);
    EXPECT_EQ(document["params"]["odeStepsPerRev"], 720);
    EXPECT_EQ(document["params"]["valveType"], "Flat Ring");
    EXPECT_EQ(document["params"]["valveSubtype"], "Single Ring");
    EXPECT_EQ(document["params"]["ringMaterial"], "PEEK");
    EXPECT_EQ(document["params"]["cylinderSetup"], "Horizontal");
    // A new project has no ring lists, so only the 95 fixed members remain.
    EXPECT_EQ(document["params"].size(), 95u);
    // Unlike an empty ring list, an empty mixture is still written, as an empty array.
    EXPECT_TRUE(document["gasMixture"].is_array() && document["gasMixture"].empty());
    EXPECT_EQ(document["executiveSummary"], "");
}

// One way of making a project unfit to store. The spoil function changes a fresh populated
// project, and field is text that the error must contain: the path of the value at fault, or the
// size message.
struct BadValueCase {
    const char* name;
    std::function<void(HLMProject&)> spoil;
    const char* field;  // expected in the message
};

// Covers the other grounds for refusal as well: text that is not UTF-8, lists above their bounds,
// kept text that does not parse as JSON, and a document that is too large. In the last case the
// summary alone fills the limit, so the rest of the project pushes it over.
TEST(ProjectFileEncode, NonFiniteRealFailsTheWholeWrite) {
    // Being constexpr, these two can be read inside the lambdas below without a capture.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const BadValueCase cases[] = {
        {"stage field", [](HLMProject& p) { p.params.rpm = nan; }, "params.rpm"},
        {"ring list element", [](HLMProject& p) { p.params.ringOuterDiametersM[1] = nan; },
         "params.ringOuterDiametersM[1]"},
        {"field of a later stage", [](HLMProject& p) { p.additionalStages[1].kReal = inf; },
         "additionalStages[1].kReal"},
        {"mixture entry", [](HLMProject& p) { p.gasMixture[2].molPercent = nan; }, "gasMixture[2].molPercent"},
        {"run entry", [](HLMProject& p) { p.runHistory[1].valveLoss = -inf; }, "runHistory[1].valveLoss"},
        {"run date", [](HLMProject& p) { p.runHistory[0].date.secondsSince2001 = nan; }, "runHistory[0].date"},
        {"project date", [](HLMProject& p) { p.modifiedAt.secondsSince2001 = inf; }, "modifiedAt"},
        {"first of several in record order",
         [](HLMProject& p) {
             // The values are spoiled in a different order from the one they are checked in. The
             // params come before the further stages and the run history, so the message must name
             // params.polytropicN.
             p.runHistory[0].bounceRisk = nan;
             p.params.polytropicN = nan;
             p.additionalStages[0].stroke = nan;
         },
         "params.polytropicN"},
        {"text that is not UTF-8", [](HLMProject& p) { p.additionalStages[0].customer = "ab\xFF"; },
         "additionalStages[0].customer"},
        // Lists longer than a read keeps: the next open would lose their tails.
        {"stages past a file's bound",
         [](HLMProject& p) { p.additionalStages.resize(kMaxFileStageCount, p.additionalStages[0]); },
         "additionalStages holds 100"},
        {"ring list past its bound",
         [](HLMProject& p) { p.additionalStages[1].ringOuterDiametersM.assign(kMaxRingListEntries + 1, 0.1); },
         "additionalStages[1].ringOuterDiametersM holds 201"},
        {"run history past its bound",
         [](HLMProject& p) { p.runHistory.resize(kMaxRunHistoryEntries + 1, p.runHistory[0]); }, "runHistory holds 10001"},
        {"kept member that is no JSON value", [](HLMProject& p) { p.additionalStages[0].foreignMembers["later"] = "{"; },
         "additionalStages[0].later"},
        {"document past the size limit",
         [](HLMProject& p) { p.executiveSummary.assign(ProjectFile::kMaxFileBytes, 'x'); }, "above 50 MB"},
    };
    for (const BadValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        HLMProject project = testing::populatedProject();
        c.spoil(project);
        const EncodeResult r = ProjectFile::encode(project);
        EXPECT_FALSE(r.ok());
        // A refused write gives no partial text, so a caller has nothing incomplete to save over a
        // good file.
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    }
}

TEST(HLMProject, NewProjectAndStageIndices) {
    const HLMProject a;
    const HLMProject b;
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.name, "New Project");
    EXPECT_EQ(a.createdAt, a.modifiedAt);
    EXPECT_EQ(a.params, CompressorParams{});

    HLMProject p = testing::populatedProject();
    ASSERT_EQ(p.stageCount(), 3u);
    // Stage 0 is params and stage i is additionalStages[i - 1]; an index past the last stage gives
    // null. The result points into the project itself, so resizing additionalStages can leave such
    // a pointer dangling.
    EXPECT_EQ(p.stage(0), &p.params);
    EXPECT_EQ(p.stage(2), &p.additionalStages[1]);
    EXPECT_EQ(p.stage(3), nullptr);
    EXPECT_EQ(std::as_const(p).stage(1), &p.additionalStages[0]);
    EXPECT_EQ(a.stage(1), nullptr);
}

TEST(HLMProject, RecordingARunBeyondTheBoundDropsTheOldest) {
    HLMProject p;
    // Fills the history exactly to its bound, so one more run must push one out. The two notes
    // show that it is the front entry that goes and that the order of the others holds.
    p.runHistory.resize(kMaxRunHistoryEntries);
    p.runHistory.front().note = "oldest";
    p.runHistory[1].note = "second oldest";
    p.recordRun(RunHistoryEntry{.note = "newest"});
    ASSERT_EQ(p.runHistory.size(), kMaxRunHistoryEntries);
    EXPECT_EQ(p.runHistory.front().note, "second oldest");
    EXPECT_EQ(p.runHistory.back().note, "newest");
}

// A project at every bound is written and read back whole.
TEST(ProjectFileEncode, ProjectAtTheBoundsRoundTripsWhole) {
    HLMProject p = testing::populatedProject();
    // The bound counts params as a stage, so the further stages stop one short of it: 99 are
    // accepted here, while the refused case above holds 100.
    p.additionalStages.resize(kMaxFileStageCount - 1, p.additionalStages[0]);
    p.params.ringOuterDiametersM.assign(kMaxRingListEntries, 0.25);
    // The added runs are copies of the second one and share its id. The final comparison therefore
    // also requires that runs with equal ids are all kept.
    p.runHistory.resize(kMaxRunHistoryEntries, p.runHistory[1]);
    const EncodeResult written = ProjectFile::encode(p);
    ASSERT_TRUE(written.ok()) << written.error;
    const DecodeResult read = ProjectFile::decode(written.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.fallbacks.empty());
    EXPECT_EQ(*read.project, p);
}

}  // namespace
}  // namespace hlm::model
