/*
 * Checks how ProjectFile turns the text of a project document into an HLMProject and back. The
 * tests hand literal or generated documents to decode and compare three things: the status, the
 * values read, and the lists of notes that tell what was defaulted, cut, repeated, missing or kept
 * unread. Several tests are tables whose rows run in a loop under SCOPED_TRACE, so a failure
 * carries the row's name. Others encode the project and decode it again, to show that saving loses
 * nothing and does not change the notes. The tests share no mutable state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/model/ProjectFile.h"
#include "core/util/Format.h"
#include "model/file/ProjectFixture.h"

namespace hlm::model {
namespace {

using Status = DecodeResult::Status;
using Strings = std::vector<std::string>;

// The check on the result is non-fatal because gtest's ASSERT macros need a function that returns
// void. After a failed encode the test therefore goes on with whatever text was returned, and the
// failure is still reported with the encoder's error.
std::string encoded(const HLMProject& project) {
    const EncodeResult r = ProjectFile::encode(project);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.text;
}

// Decodes a document expected to read as a project and returns its first stage.
CompressorParams stageOf(const DecodeResult& r) {
    // Any status other than Ok is recorded as a failure here, so rows that expect a refusal have
    // to look at the result directly. The default record returned when there is no project keeps
    // the caller from reading an empty optional.
    EXPECT_EQ(r.status, Status::Ok) << r.error;
    return r.project ? r.project->params : CompressorParams{};
}

// Times taken from the clock during decoding cannot be compared exactly, so anything less than 60
// seconds to either side of the present counts as now.
bool nearNow(util::Date d) { return std::abs(d.secondsSince2001 - util::Date::now().secondsSince2001) < 60.0; }

// One row of NamedEdgeCases. The check receives the whole result and makes its own expectations
// about the status, because some rows expect a refusal and the loop tests nothing by itself.
struct EdgeCase {
    const char* name;
    std::string document;
    std::function<void(const DecodeResult&)> check;
};

// The shipped demo reads every fraction whole and saves byte for byte as it
// was written, whatever the locale: ctest runs this program under de_DE.UTF-8
// and ru_RU.UTF-8 too, where the JSON reader's own number text holds a comma.
TEST(ProjectFileDecode, TheDemoReadsAndSavesDigitForDigitUnderAnyLocale) {
    // Binary mode matters: a text-mode stream may translate line ends, and the byte comparison at
    // the end would then fail on some platforms. The path is joined by literal concatenation, so
    // HLM_SOURCE_DIR has to be a string literal.
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const DecodeResult r = ProjectFile::decode(bytes);
    const CompressorParams p = stageOf(r);
    EXPECT_TRUE(r.fallbacks.empty());
    // The file's texts, read as the nearest doubles.
    EXPECT_EQ(p.boreDiameter, 0.42);
    // EXPECT_EQ compares doubles exactly. A reader that expected a decimal comma would stop at the
    // point and give 0 for 0.16, and a detour through a rounded value would miss the last bits.
    EXPECT_EQ(p.stroke, 0.16);
    EXPECT_EQ(p.pDisGauge, 2.98);
    EXPECT_EQ(p.pAtm, 1.01325);
    EXPECT_EQ(p.kReal, 1.297);
    // Fatal, because the next lines index entries 0 and 1.
    ASSERT_EQ(r.project->gasMixture.size(), 2u);
    EXPECT_EQ(r.project->gasMixture[0].molPercent, 99.5);
    EXPECT_EQ(r.project->gasMixture[1].molPercent, 0.5);
    // Equality of the bytes covers key order, white space and number text as well as the values. A
    // deliberate change to the encoder's layout therefore needs the demo file saved anew.
    EXPECT_EQ(encoded(*r.project), bytes);
}

// The edge cases the file format names, one row per document.
TEST(ProjectFileDecode, NamedEdgeCases) {
    const CompressorParams defaults;
    // Two different baselines: the default record stands for params that are absent or no object,
    // while this one stands for a params object that lacks its keys. They differ in four members
    // that read as 0 in the second case.
    const CompressorParams fallbacks = compressorParamsDecodeFallback();
    HLMProject oneList;
    oneList.params.ringOuterDiametersM = {0.1};
    const HLMProject populated = testing::populatedProject();

    // Some lambdas hold references to the locals above, so the table must be run inside this
    // function. The documents made with encoded() are built while the table is initialised, before
    // a row's trace is active.
    const EdgeCase cases[] = {
        {"empty object reads as a new project (and is refused as no project document)", "{}",
         [&](const DecodeResult& r) {
             // A failed ASSERT returns from this lambda only; the loop then goes on with the next
             // row. The project is present although the status is a refusal, so status and project
             // have to be looked at separately.
             ASSERT_TRUE(r.project);
             EXPECT_EQ(r.status, Status::NotAProject);
             EXPECT_FALSE(r.error.empty());
             const HLMProject& p = *r.project;
             EXPECT_EQ(p.name, "New Project");
             EXPECT_FALSE(p.id.isNil());
             // An absent id is replaced by a newly made one on each decode, so two reads of the
             // same document give different ids and the projects do not compare equal.
             EXPECT_NE(p.id, ProjectFile::decode("{}").project->id);
             EXPECT_TRUE(nearNow(p.createdAt));
             EXPECT_TRUE(nearNow(p.modifiedAt));
             // A missing "params" takes the default record, as a non-object "params" does.
             EXPECT_EQ(p.params, defaults);
             EXPECT_TRUE(p.gasMixture.empty());
             EXPECT_TRUE(p.runHistory.empty());
             EXPECT_TRUE(p.additionalStages.empty());
             EXPECT_EQ(p.executiveSummary, "");
             // A member that is absent leaves no note in fallbacks. Notes there are for members
             // that were given but could not be read.
             EXPECT_TRUE(r.fallbacks.empty());
         }},
        {"top-level array fails as a whole", "[1, 2]",
         [](const DecodeResult& r) {
             EXPECT_EQ(r.status, Status::NotAProject);
             EXPECT_FALSE(r.project);
         }},
        {"params that is a number gives the default record", R"({"params": 5})",
         [&](const DecodeResult& r) {
             // The key params makes this a project document even though its value is a number, so
             // stageOf can demand the status Ok.
             EXPECT_EQ(stageOf(r), defaults);
             EXPECT_EQ(r.fallbacks, Strings{"params"});
         }},
        {"empty params object gives the four zero fallbacks", R"({"params": {}})",
         [&](const DecodeResult& r) {
             const CompressorParams p = stageOf(r);
             EXPECT_EQ(p, fallbacks);
             EXPECT_EQ(p.dampingRatio, 0.0);
             EXPECT_EQ(p.restitutionCoeff, 0.0);
             EXPECT_EQ(p.odeStepsPerRev, 0);
             EXPECT_EQ(p.couplingIterations, 0);
             // Starting from the defaults and changing exactly these four members makes the
             // comparison fail if any further member of the fallback record departs from the
             // default.
             CompressorParams expected = defaults;
             expected.dampingRatio = 0.0;
             expected.restitutionCoeff = 0.0;
             expected.odeStepsPerRev = 0;
             expected.couplingIterations = 0;
             EXPECT_EQ(p, expected);
             EXPECT_TRUE(r.fallbacks.empty());
         }},
        {"bore in mm alone", R"({"params": {"bore": 200}})",
         [](const DecodeResult& r) { EXPECT_DOUBLE_EQ(stageOf(r).boreDiameter, 0.2); }},
        {"bore in mm when boreDiameter is 0", R"({"params": {"boreDiameter": 0, "bore": 200}})",
         [](const DecodeResult& r) {
             // 200 mm becomes 0.2 m. EXPECT_DOUBLE_EQ leaves room for the rounding of that
             // conversion, while values stored in metres are compared exactly. A boreDiameter of 0
             // counts as not given, which is why the older key is consulted at all.
             EXPECT_DOUBLE_EQ(stageOf(r).boreDiameter, 0.2);
             EXPECT_TRUE(r.fallbacks.empty()) << "a bore of 0 is not given, not unreadable";
         }},
        {"positive boreDiameter wins over bore", R"({"params": {"boreDiameter": 0.25, "bore": 200}})",
         [](const DecodeResult& r) { EXPECT_EQ(stageOf(r).boreDiameter, 0.25); }},
        // A negative diameter reads as 0, named with the value the file held.
        {"negative bore alone gives 0", R"({"params": {"bore": -5}})",
         [](const DecodeResult& r) {
             // The note quotes the number in the file's own unit, -5, and not the converted
             // -0.005, so a user can find it in the document.
             EXPECT_EQ(stageOf(r).boreDiameter, 0.0);
             EXPECT_EQ(r.fallbacks, Strings{"params.bore -5"});
         }},
        {"negative bore and rod diameters give 0",
         R"({"params": {"rpm": 1}, "additionalStages": [{"boreDiameter": -0.15, "heRodDiameter": -0.05}]})",
         [](const DecodeResult& r) {
             ASSERT_EQ(r.project->additionalStages.size(), 1u);
             EXPECT_EQ(r.project->additionalStages[0].boreDiameter, 0.0);
             EXPECT_EQ(r.project->additionalStages[0].heRodDiameter, 0.0);
             // The extra parentheses are needed because the preprocessor splits macro arguments at
             // commas inside braces. Lists of a single element do without them.
             EXPECT_EQ(r.fallbacks, (Strings{"additionalStages[0].boreDiameter -0.15",
                                             "additionalStages[0].heRodDiameter -0.05"}));
         }},
        {"negative boreDiameter gives way to bore in mm", R"({"params": {"boreDiameter": -0.15, "bore": 200}})",
         [](const DecodeResult& r) {
             // An unusable boreDiameter lets the millimetre key step in, as a 0 does, but here the
             // rejected value is still noted although a good bore was found.
             EXPECT_DOUBLE_EQ(stageOf(r).boreDiameter, 0.2);
             EXPECT_EQ(r.fallbacks, Strings{"params.boreDiameter -0.15"});
         }},
        {"suctionValves alone goes to the head end", R"({"params": {"suctionValves": 4}})",
         [](const DecodeResult& r) {
             // The old total goes whole to one end: 4 becomes 4 and 0, not 2 and 2.
             EXPECT_EQ(stageOf(r).heSuctionValves, 4);
             EXPECT_EQ(stageOf(r).ceSuctionValves, 0);
             EXPECT_TRUE(r.fallbacks.empty()) << "the missing new keys were not given";
         }},
        {"heSuctionValves wins over suctionValves", R"({"params": {"suctionValves": 4, "heSuctionValves": 2}})",
         [](const DecodeResult& r) { EXPECT_EQ(stageOf(r).heSuctionValves, 2); }},
        {"bolt circle feeds a missing seatOuterDiameter", R"({"params": {"boltCircleDiameter": 0.2}})",
         [](const DecodeResult& r) {
             // The old key is used only because seatOuterDiameter is absent; no conversion takes
             // place, so 0.2 must come back exactly.
             EXPECT_EQ(stageOf(r).seatOuterDiameter, 0.2);
             EXPECT_TRUE(r.fallbacks.empty());
         }},
        {"seatOuterDiameter 0 wins over the bolt circle",
         R"({"params": {"seatOuterDiameter": 0, "boltCircleDiameter": 0.2}})",
         [](const DecodeResult& r) {
             // Unlike boreDiameter, a given 0 is a value here and does not give way to the older
             // key. Treating both pairs by one rule would break this row or the one for the bore.
             EXPECT_EQ(stageOf(r).seatOuterDiameter, 0.0);
             EXPECT_TRUE(r.fallbacks.empty());
         }},
        {"case name instead of stored text falls back", R"({"params": {"valveType": "flatRing"}})",
         [](const DecodeResult& r) {
             // FlatRing is also the fallback, so the value alone could not tell a match from a
             // failure. The note shows that the text was not recognised.
             EXPECT_EQ(stageOf(r).valveType, ValveType::FlatRing);
             EXPECT_EQ(r.fallbacks, Strings{"params.valveType"});
         }},
        {"stored text selects the case", R"({"params": {"valveType": "Poppet"}})",
         [](const DecodeResult& r) {
             EXPECT_EQ(stageOf(r).valveType, ValveType::Poppet);
             EXPECT_TRUE(r.fallbacks.empty());
         }},
        {"number for a flag falls back to true", R"({"params": {"lubricated": 1}})",
         [](const DecodeResult& r) {
             // The number 1 is not converted to a flag. True is what the fallback gives, and only
             // the note separates it from a value that was read; the next row shows that a real
             // false gets through.
             EXPECT_TRUE(stageOf(r).lubricated);
             EXPECT_EQ(r.fallbacks, Strings{"params.lubricated"});
         }},
        {"false flag reads false", R"({"params": {"lubricated": false}})",
         [](const DecodeResult& r) { EXPECT_FALSE(stageOf(r).lubricated); }},
        {"mixture entry without molPercent is kept unread beside the others",
         R"({"gasMixture": [
              {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "componentID": "CH4", "molPercent": 90},
              {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E60", "componentID": "C2H6"},
              {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E61", "componentID": "N2", "molPercent": 2}]})",
         [](const DecodeResult& r) {
             // The index in the note counts places in the file: gasMixture[1] there is the C2H6
             // entry. In the project the unread entry takes no place, so index 1 is N2.
             ASSERT_EQ(r.status, Status::Ok);
             ASSERT_EQ(r.project->gasMixture.size(), 2u);
             EXPECT_EQ(r.project->gasMixture[1].componentID, "N2");
             EXPECT_TRUE(r.fallbacks.empty());
             EXPECT_EQ(r.keptUnread, Strings{"gasMixture[1]"});
         }},
        {"run entry with a text stageIndex empties the history",
         R"({"runHistory": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "date": 7e8, "stageIndex": "0",
              "bounceRisk": 0, "flutterRisk": 0, "healthScore": 100, "valveLoss": 1, "note": ""}]})",
         [](const DecodeResult& r) {
             // The history is read as a whole or not at all, in contrast to the mixture. The note
             // therefore names the list and not the entry.
             ASSERT_EQ(r.status, Status::Ok);
             EXPECT_TRUE(r.project->runHistory.empty());
             EXPECT_EQ(r.fallbacks, Strings{"runHistory"});
         }},
        {"empty ring lists are not written and read back empty", encoded(HLMProject{}),
         [&](const DecodeResult& r) {
             const std::string text = encoded(HLMProject{});
             // The quotes in the search texts are deliberate. Without the closing one, "bore would
             // also match "boreDiameter"; suctionValves with a small s cannot match inside
             // heSuctionValves, which has a capital one.
             for (const char* key : {"ringOuterDiametersM", "ringInnerDiametersM", "\"bore\"", "\"rod\"",
                                     "suctionValves\"", "dischargeValves\"", "boltCircleDiameter",
                                     "ringMeanDiametersM"})
                 EXPECT_EQ(text.find(key), std::string::npos) << key;
             EXPECT_TRUE(stageOf(r).ringOuterDiametersM.empty());
             EXPECT_TRUE(stageOf(r).ringInnerDiametersM.empty());
         }},
        {"a single non-empty ring list is written alone", encoded(oneList),
         [&](const DecodeResult& r) {
             EXPECT_EQ(stageOf(r), oneList.params);
             EXPECT_EQ(encoded(oneList).find("ringInnerDiametersM"), std::string::npos);
         }},
        {"written finite project reads back equal", encoded(populated),
         [&](const DecodeResult& r) {
             ASSERT_EQ(r.status, Status::Ok);
             // Compares the whole project, so a member that is added to the type and its equality
             // but forgotten in encode or decode shows up here, provided the fixture gives it a
             // value other than the one decode supplies.
             EXPECT_EQ(*r.project, populated);
             EXPECT_TRUE(r.fallbacks.empty());
         }},
    };
    for (const EdgeCase& c : cases) {
        // Without the trace a failure inside a shared lambda would point to its line but not to
        // the document that caused it.
        SCOPED_TRACE(c.name);
        c.check(ProjectFile::decode(c.document));
    }
}

// A file of an older version: millimetre bore and rod, undivided valve counts,
// the bolt circle, a list that is no longer kept, a lower-case id, and none of
// the members that newer versions added.
TEST(ProjectFileDecode, OlderFileMigratesLegacyKeys) {
    // The two stages test opposite situations. In params the older keys stand alone and have to be
    // converted; in the additional stage they stand beside the newer keys and have to lose, except
    // for rod, which has no newer partner there.
    const std::string older = R"({
      "additionalStages": [
        {"bore": 200, "boreDiameter": 0.21, "suctionValves": 5, "heSuctionValves": 0, "rod": "x",
         "seatOuterDiameter": 0.19, "boltCircleDiameter": 0.5, "stage": 2}
      ],
      "createdAt": 600000000,
      "executiveSummary": "",
      "gasMixture": [{"componentID": "CO2", "id": "e621e1f8-c36c-495a-93fc-0c247a3e6e5f", "molPercent": 100}],
      "id": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
      "modifiedAt": 600000100.5,
      "name": "Old machine",
      "params": {"bore": 250, "rod": 60, "suctionValves": 3, "dischargeValves": 2,
                 "boltCircleDiameter": 0.18, "ringMeanDiametersM": [0.1, 0.12], "stroke": 0.3,
                 "valveType": "Plate", "rpm": 990},
      "runHistory": []
    })";
    const DecodeResult r = ProjectFile::decode(older);
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    const HLMProject& p = *r.project;
    // The id is read without regard to case and printed in capitals, so its text changes on the
    // first save while the value stays the same.
    EXPECT_EQ(p.id.toString(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(p.createdAt.secondsSince2001, 600000000.0);
    EXPECT_EQ(p.modifiedAt.secondsSince2001, 600000100.5);
    ASSERT_EQ(p.gasMixture.size(), 1u);
    EXPECT_EQ(p.gasMixture[0].id.toString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

    // 250 mm and 60 mm become 0.25 m and 0.06 m. Each older key supplies one diameter, and
    // ceRodDiameter has none to draw on, so it stays 0.
    EXPECT_DOUBLE_EQ(p.params.boreDiameter, 0.25);
    EXPECT_DOUBLE_EQ(p.params.heRodDiameter, 0.06);
    EXPECT_EQ(p.params.ceRodDiameter, 0.0);
    EXPECT_EQ(p.params.heSuctionValves, 3);
    EXPECT_EQ(p.params.heDischargeValves, 2);
    EXPECT_EQ(p.params.ceSuctionValves, 0);
    EXPECT_EQ(p.params.ceDischargeValves, 0);
    EXPECT_EQ(p.params.seatOuterDiameter, 0.18);
    EXPECT_EQ(p.params.valveType, ValveType::Plate);
    EXPECT_EQ(p.params.stroke, 0.3);
    // Members the older file lacks are completed later by the analysis.
    EXPECT_EQ(p.params.dampingRatio, 0.0);
    EXPECT_EQ(p.params.odeStepsPerRev, 0);
    EXPECT_TRUE(p.params.ringOuterDiametersM.empty());

    ASSERT_EQ(p.additionalStages.size(), 1u);
    const CompressorParams& s2 = p.additionalStages[0];
    // The stage gives 0.21 m and 200 mm together; had the older key won, the bore would be 0.2.
    EXPECT_EQ(s2.boreDiameter, 0.21);
    EXPECT_EQ(s2.heSuctionValves, 0);  // a readable 0 is kept
    // With no heRodDiameter the older rod is the only source, and its text "x" is no number, so
    // the diameter ends at 0.
    EXPECT_EQ(s2.heRodDiameter, 0.0);
    EXPECT_EQ(s2.seatOuterDiameter, 0.19);
    EXPECT_EQ(s2.stage, 2);
    // The unreadable rod was consulted and lost; ringMeanDiametersM is ignored by design.
    EXPECT_EQ(r.fallbacks, Strings{"additionalStages[0].rod"});

    // Saving writes the new keys only, and the migrated values survive.
    const std::string rewritten = encoded(p);
    for (const char* key : {"\"bore\"", "\"rod\"", "\"suctionValves\"", "\"dischargeValves\"",
                            "boltCircleDiameter", "ringMeanDiametersM"})
        EXPECT_EQ(rewritten.find(key), std::string::npos) << key;
    // The rewritten text holds only the newer keys, so this second read takes the values as they
    // stand. A conversion applied twice, or a migrated value that was not written, would break the
    // equality.
    EXPECT_EQ(*ProjectFile::decode(rewritten).project, p);
}

// One row of the number table. The status belongs to the loop, which demands Ok for each row; the
// check sees just the first stage.
struct NumberCase {
    const char* name;
    // Goes between the braces of the params object as it is, so it carries no outer braces and no
    // comma at its end.
    std::string params;  // members of the params object
    std::function<void(const CompressorParams&)> check;
    // The complete list expected, in reading order. An empty one asserts that nothing fell back.
    Strings fallbacks;
};

// Numbers a double or a 64-bit integer cannot hold exactly are unreadable members, not broken files.
TEST(ProjectFileDecode, NumbersOutOfRangeTakeTheFieldFallback) {
    // These are named inside a lambda that captures by reference: EXPECT_EQ binds its arguments to
    // references, so the constants have to be captured even though they are constexpr.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const NumberCase cases[] = {
        {"overflowing real", R"("rpm": 1e400, "stroke": 0.3)",
         [](const CompressorParams& p) {
             // 1e400 lies beyond the largest double, about 1.8e308. Only rpm is lost; stroke after
             // it must still be read, which shows that the number did not end the parse.
             EXPECT_EQ(p.rpm, 0.0);
             EXPECT_EQ(p.stroke, 0.3);
         },
         {"params.rpm"}},
        {"overflowing integer digits", R"("pAtm": -)" + std::string(400, '9'),
         [](const CompressorParams& p) { EXPECT_EQ(p.pAtm, 1.01325); }, {"params.pAtm"}},
        {"overflowing list element empties the list", R"("ringOuterDiametersM": [0.1, -1.5e309])",
         [](const CompressorParams& p) { EXPECT_TRUE(p.ringOuterDiametersM.empty()); },
         {"params.ringOuterDiametersM"}},
        {"underflowing real reads as zero", R"("springK": 1e-400)",
         [](const CompressorParams& p) { EXPECT_EQ(p.springK, 0.0); }, {}},
        {"largest finite real is kept", R"("springK": 1.7976931348623157e308)",
         [](const CompressorParams& p) { EXPECT_EQ(p.springK, std::numeric_limits<double>::max()); }, {}},
        {"number text inside a string is left alone", R"("customer": "1e400", "model": "\"1e999")",
         [](const CompressorParams& p) {
             // Texts that look like overflowing numbers have to stay texts. The second one begins
             // with an escaped quote, so a scan that took that quote for the end of the string
             // would treat 1e999 as a number and damage the value.
             EXPECT_EQ(p.customer, "1e400");
             EXPECT_EQ(p.model, "\"1e999");
         },
         {}},
        {"integral real for an integer", R"("nRings": 3.0, "linkedStageIndex": -2e0)",
         [](const CompressorParams& p) {
             // A real with no fraction is accepted for an integer: 3.0 gives 3 and -2e0 gives -2.
             // The next row shows the limit, as 3.5 is neither rounded nor cut but falls back to
             // 0.
             EXPECT_EQ(p.nRings, 3);
             EXPECT_EQ(p.linkedStageIndex, -2);
         },
         {}},
        {"fractional real for an integer", R"("nRings": 3.5)",
         [](const CompressorParams& p) { EXPECT_EQ(p.nRings, 0); }, {"params.nRings"}},
        {"integer range ends are kept",
         R"("stage": 9223372036854775807, "linkedStageIndex": -9223372036854775808)",
         [&](const CompressorParams& p) {
             // The largest value has to be read as an integer. The nearest double to
             // 9223372036854775807 is 9223372036854775808, one past the range, so a detour through
             // a double would lose it.
             EXPECT_EQ(p.stage, kMax);
             EXPECT_EQ(p.linkedStageIndex, kMin);
         },
         {}},
        {"integers beyond the range fall back",
         R"("stage": 9223372036854775808, "nStrips": 1e19, "linkedStageIndex": -1e19)",
         [](const CompressorParams& p) {
             // 9223372036854775808 is one more than the largest 64-bit integer, and 1e19 is beyond
             // it as well. Each member takes a fallback of its own: 1, 1 and -1.
             EXPECT_EQ(p.stage, 1);
             EXPECT_EQ(p.nStrips, 1);
             EXPECT_EQ(p.linkedStageIndex, -1);
         },
         {"params.stage", "params.nStrips", "params.linkedStageIndex"}},
        {"integer for a real", R"("numberOfSprings": 6)",
         [](const CompressorParams& p) { EXPECT_EQ(p.numberOfSprings, 6.0); }, {}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = ProjectFile::decode(R"({"params": {)" + c.params + "}}");
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        c.check(r.project->params);
        // Comparing the whole list also catches notes that should not be there, for instance one
        // for the number that underflows to 0.
        EXPECT_EQ(r.fallbacks, c.fallbacks);
    }
}

// The same overflow has two outcomes by place. In a mixture element it leaves that element out of
// the project and names it under keptUnread; in createdAt it takes the present time and is listed
// as a fallback.
TEST(ProjectFileDecode, OverflowInAMixtureElementKeepsItUnread) {
    const DecodeResult r = ProjectFile::decode(R"({
      "gasMixture": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "componentID": "CH4", "molPercent": 1e400}],
      "runHistory": [{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "date": 7e8, "stageIndex": 1.0,
                      "bounceRisk": 0, "flutterRisk": 0, "healthScore": 100, "valveLoss": 1, "note": "n"}],
      "createdAt": 1E+400})");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    EXPECT_TRUE(r.project->gasMixture.empty());
    ASSERT_EQ(r.project->runHistory.size(), 1u);  // an integral real is a valid stage index
    EXPECT_EQ(r.project->runHistory[0].stageIndex, 1);
    EXPECT_TRUE(nearNow(r.project->createdAt));
    EXPECT_EQ(r.fallbacks, Strings{"createdAt"});
    EXPECT_EQ(r.keptUnread, Strings{"gasMixture[0]"});
}

// An element a later version wrote into the gas mixture (a string among the
// components, an object of another shape) leaves the components readable beside
// it in the mixture, is named, and goes back into the file at its place as read.
TEST(ProjectFileDecode, AMixtureElementNotReadIsNamedAndWrittenBackAsRead) {
    const std::string ch4 = R"({"componentID":"CH4","id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","molPercent":90})";
    const std::string n2 = R"({"componentID":"N2","id":"E621E1F8-C36C-495A-93FC-0C247A3E6E61","molPercent":10})";
    // The number spellings 1E1, -0 and 0.10 would come out differently if they were parsed and
    // printed again. Finding this exact text in the saved file shows that the element was carried
    // over as text, with no white space added.
    const std::string later = R"({"component":{"cas":"74-82-8"},"share":1E1,"tokens":[-0,0.10]})";
    const DecodeResult r =
        ProjectFile::decode(R"({"name": "M", "gasMixture": [)" + ch4 + R"(, "H2S@5", )" + n2 + ", " + later + "]}");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    ASSERT_EQ(r.project->gasMixture.size(), 2u);
    EXPECT_EQ(r.project->gasMixture[0].componentID, "CH4");
    EXPECT_EQ(r.project->gasMixture[1].componentID, "N2");
    // The positions are those in the file, 1 and 3, although the project holds its two components
    // at 0 and 1.
    EXPECT_EQ(r.keptUnread, (Strings{"gasMixture[1]", "gasMixture[3]"}));
    EXPECT_TRUE(r.fallbacks.empty());

    const std::string written = encoded(*r.project);
    // The later searches start here, so a match in an earlier part of the file cannot stand in for
    // one in the mixture.
    const auto mixture = written.find("\"gasMixture\"");
    ASSERT_NE(mixture, std::string::npos);
    const auto stringAt = written.find(R"("H2S@5")", mixture);
    const auto laterAt = written.find(later, mixture);
    // These two must be fatal: npos is the largest value of its type, so a missing element would
    // pass the "comes later" comparisons below.
    ASSERT_NE(stringAt, std::string::npos) << written;
    ASSERT_NE(laterAt, std::string::npos) << written;
    // Together the three comparisons fix the order CH4, H2S@5, N2 and then the object, which is
    // the order of the document read.
    EXPECT_LT(written.find("\"CH4\"", mixture), stringAt);
    EXPECT_LT(stringAt, written.find("\"N2\"", mixture));
    EXPECT_LT(written.find("\"N2\"", mixture), laterAt);
    const DecodeResult again = ProjectFile::decode(written);
    // The second read has to give equal projects and the same positions; an element that moved on
    // saving would be named under another index.
    EXPECT_EQ(*again.project, *r.project);
    EXPECT_EQ(again.keptUnread, r.keptUnread);
}

// A user's text longer than its bound is cut there and named as cut, not as a
// default taken: a 200,000-character compressor ID never reaches a screen or a page.
TEST(ProjectFileDecode, AUserTextBeyondItsBoundIsCutAndNamed) {
    const std::string id(200'000, 'x');
    // One character past the bound for notes, the smallest text that must be cut. The id above has
    // 200,000 characters, which would just fit a note but is far over the 500 allowed for a name.
    const std::string summary(kMaxUserNoteChars + 1, 's');
    const DecodeResult r = ProjectFile::decode(R"({"name": "Plant", "params": {"compressorID": ")" + id +
                                               R"(", "customer": "ACME", "corrosiveNotes": ")" + summary +
                                               R"("}, "additionalStages": [{"model": ")" + id +
                                               R"("}], "executiveSummary": ")" + summary + R"("})");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    EXPECT_EQ(r.project->params.compressorID, id.substr(0, kMaxUserNameChars));
    EXPECT_EQ(r.project->params.customer, "ACME");
    EXPECT_EQ(r.project->params.corrosiveNotes, summary.substr(0, kMaxUserNoteChars));
    EXPECT_EQ(r.project->additionalStages.at(0).model, id.substr(0, kMaxUserNameChars));
    EXPECT_EQ(r.project->executiveSummary, summary.substr(0, kMaxUserNoteChars));
    EXPECT_EQ(r.project->name, "Plant");
    // The bounds are written out as numbers here, while the expectations above follow the
    // constants. Changing a constant therefore fails this list and calls for a decision on the
    // wording.
    EXPECT_EQ(r.cutTexts, (Strings{"params.compressorID (cut at 500 characters)",
                                   "params.corrosiveNotes (cut at 200000 characters)",
                                   "additionalStages[0].model (cut at 500 characters)",
                                   "executiveSummary (cut at 200000 characters)"}));
    EXPECT_TRUE(r.fallbacks.empty());
}

// A run's reason for a withheld figure that is no text or empty keeps the figure withheld
// and is named; one longer than the bound is cut there and named. The other
// figures and the runs stay as read.
TEST(ProjectFileDecode, AWithheldReasonThatIsNoTextEmptyOrTooLongIsNamedAndTheFigureStaysWithheld) {
    const std::string longReason(100'000, 'x');
    // Each of these characters takes two bytes in UTF-8, so 501 of them are 1002 bytes and must be
    // cut to 500 characters, or 1000 bytes. A bound counted in bytes would keep just 250.
    const auto umlauts = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "ä";
        return text;
    };
    // The reason is put into the document unquoted, so a row that means a text brings its own
    // quotes. Rows that leave out the last lists get empty ones, which assert that no such note
    // exists.
    struct Case {
        const char* name;
        std::string reason;  // JSON value
        std::string read;
        Strings fallbacks;
        Strings cutTexts;
    };
    const std::string cut = " (cut at 500 characters)";
    const Case cases[] = {
        {"a number", "7", std::string(kUnreadableWithheldReason), {"runHistory[1].bounceRiskWithheld"}},
        {"a large number", "12345", std::string(kUnreadableWithheldReason), {"runHistory[1].bounceRiskWithheld"}},
        {"null", "null", std::string(kUnreadableWithheldReason), {"runHistory[1].bounceRiskWithheld"}},
        {"a list", R"(["a"])", std::string(kUnreadableWithheldReason), {"runHistory[1].bounceRiskWithheld"}},
        {"empty text", R"("")", std::string(kUnreadableWithheldReason), {"runHistory[1].bounceRiskWithheld"}},
        {"100,000 characters", '"' + longReason + '"', longReason.substr(0, kMaxWithheldReasonChars), {},
         {"runHistory[1].bounceRiskWithheld" + cut}},
        {"501 two-byte characters", '"' + umlauts(501) + '"', umlauts(500), {},
         {"runHistory[1].bounceRiskWithheld" + cut}},
        {"a reason of the catalogue", R"("the valve stays shut")", "the valve stays shut", {}},
    };
    // The closing brace is left off on purpose: the loop closes the first run as it is and adds
    // the withheld reason to the second before closing it.
    const std::string run =
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "date": 7e8, "stageIndex": 0, "bounceRisk": 0.12,)"
        R"( "flutterRisk": 0.2, "healthScore": 100, "valveLoss": 1, "note": "")";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = ProjectFile::decode(R"({"runHistory": [)" + run + "}, " + run +
                                                   R"(, "bounceRiskWithheld": )" + c.reason + "}]}");
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        ASSERT_EQ(r.project->runHistory.size(), 2u);
        // A run without the key reads as an empty reason. That is why an empty text in the file
        // cannot be taken over as given: it would look the same as a figure that was never
        // withheld.
        EXPECT_EQ(r.project->runHistory[0].bounceRiskWithheld, "");
        EXPECT_EQ(r.project->runHistory[1].bounceRiskWithheld, c.read);
        // The reason does not replace the figure; 0.12 is still read beside it.
        EXPECT_EQ(r.project->runHistory[1].bounceRisk, 0.12);
        EXPECT_EQ(r.fallbacks, c.fallbacks);
        EXPECT_EQ(r.cutTexts, c.cutTexts);
        // Saved, the figure stays withheld with the reason read.
        const DecodeResult saved = ProjectFile::decode(encoded(*r.project));
        ASSERT_EQ(saved.status, Status::Ok) << saved.error;
        EXPECT_EQ(saved.project->runHistory[1].bounceRiskWithheld, c.read);
    }
}

// What fell back is listed in reading order; the notes of stages that were
// dropped with their list go with them.
TEST(ProjectFileDecode, ListsEveryMemberThatFellBack) {
    const DecodeResult r = ProjectFile::decode(R"({
      "id": "not-a-uuid", "name": 5, "createdAt": "yesterday", "modifiedAt": null,
      "params": {"rpm": "fast", "valveType": "flatRing", "customer": "kept", "unknownKey": 1},
      "gasMixture": {}, "runHistory": [5],
      "additionalStages": [{"stroke": [0.2]}, {"valveOD": true, "bore": "x"}],
      "executiveSummary": ["a"]})");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    // A null counts as given but unreadable, so modifiedAt is listed, while unknownKey is not
    // listed at all. An object in place of the mixture list is a fallback of the list, not an
    // element kept unread.
    EXPECT_EQ(r.fallbacks,
              (Strings{"id", "name", "createdAt", "modifiedAt", "params.rpm", "params.valveType", "gasMixture",
                       "runHistory", "additionalStages[0].stroke", "additionalStages[1].valveOD",
                       "additionalStages[1].bore", "executiveSummary"}));
    EXPECT_EQ(r.project->params.customer, "kept");
    EXPECT_EQ(r.project->name, "New Project");
    // A bad member costs a stage only that member, so both stages survive.
    EXPECT_EQ(r.project->additionalStages.size(), 2u);

    // The 7 is no object and empties the whole list. The first stage's unreadable stroke had its
    // own note, which must vanish, since it would name a stage the project does not have.
    const DecodeResult dropped =
        ProjectFile::decode(R"({"additionalStages": [{"stroke": "x"}, {"stroke": 0.2}, 7]})");
    ASSERT_EQ(dropped.status, Status::Ok);
    EXPECT_TRUE(dropped.project->additionalStages.empty());
    EXPECT_EQ(dropped.fallbacks, Strings{"additionalStages"});
}

// A key given twice in its object, at any depth, reads at its last value and is
// named once with its path: the next save keeps that value only. The same key in
// two different objects is no repetition.
TEST(ProjectFileDecode, NamesEveryMemberGivenMoreThanOnce) {
    const DecodeResult r = ProjectFile::decode(R"({
      "name": "First", "name": "Second",
      "params": {"rpm": 1234, "rpm": 600, "rpm": 700, "stroke": 0.2},
      "additionalStages": [{"boreDiameter": 0.1},
                           {"boreDiameter": 0.2, "later": {"a": [1, {"b": 1, "b": 2}]}, "boreDiameter": 0.3}],
      "runHistory": []})");
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    // The order follows the place where a repetition is met: the nested key comes before
    // boreDiameter because the second boreDiameter stands after it. Three values for rpm give one
    // note, and the last, 700, is the one read.
    EXPECT_EQ(r.repeatedMembers, (Strings{"name", "params.rpm", "additionalStages[1].later.a[1].b",
                                          "additionalStages[1].boreDiameter"}));
    EXPECT_TRUE(r.fallbacks.empty());
    EXPECT_EQ(r.project->name, "Second");
    EXPECT_EQ(r.project->params.rpm, 700.0);
    EXPECT_EQ(r.project->additionalStages[1].boreDiameter, 0.3);

    EXPECT_TRUE(ProjectFile::decode(R"({"name": "A", "params": {"name": "B"}})").repeatedMembers.empty());
}

// What a file this program writes always holds is said when it is not there:
// a params object nested in itself reads as a blank stage, never in silence.
TEST(ProjectFileDecode, ListsMissingKeysAndStagesWithNoKnownMember) {
    // Holds the seven top-level keys other than params and additionalStages, without the outer
    // braces. The rows add those two, so they alone decide what is missing.
    const std::string allKeys =
        R"("id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "name": "n", "createdAt": 0, "modifiedAt": 0,)"
        R"( "gasMixture": [], "runHistory": [], "executiveSummary": "")";
    struct Case {
        const char* name;
        std::string json;
        Strings missing;
    };
    // A stage is reported when none of its keys is known, even though the stage itself is there.
    // An older key such as bore counts as known, so the first row reports nothing; {"x": 1} has
    // none, so it is named by its index.
    const Case cases[] = {
        {"every key, stages with members", "{" + allKeys + R"(, "params": {"rpm": 500}, "additionalStages": [{"bore": 200}]})", {}},
        {"params nested in itself", "{" + allKeys + R"(, "params": {"params": {"params": {}}}, "additionalStages": []})",
         {"params"}},
        {"blank additional stage", "{" + allKeys + R"(, "params": {"rpm": 500}, "additionalStages": [{"rpm": 1}, {"x": 1}]})",
         {"additionalStages[1]"}},
        {"only a name", R"({"name": "n"})",
         {"id", "createdAt", "modifiedAt", "params", "gasMixture", "runHistory", "additionalStages", "executiveSummary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = ProjectFile::decode(c.json);
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        EXPECT_EQ(r.missingMembers, c.missing);
    }
}

// Separates two refusals: bytes that are not valid JSON give NotJson, while valid JSON that is no
// object or has no project key gives NotAProject. Both must carry an error text.
TEST(ProjectFileDecode, RefusesWhatIsNotAProjectDocument) {
    struct Case {
        const char* name;
        std::string bytes;
        Status status;
    };
    // In the row for invalid UTF-8, the byte C3 opens a two-byte character and must be followed by
    // a byte from 80 to BF; 28 is outside that range.
    const Case cases[] = {
        {"no bytes", "", Status::NotJson},
        {"plain text", "Harlomet project", Status::NotJson},
        {"truncated object", R"({"name": "A", "params": {)", Status::NotJson},
        {"trailing garbage", R"({"name": "A"} x)", Status::NotJson},
        {"invalid UTF-8 in a string", "{\"name\": \"\xC3\x28\"}", Status::NotJson},
        {"NaN literal", R"({"name": "A", "createdAt": NaN})", Status::NotJson},
        {"string at top level", R"("name")", Status::NotAProject},
        {"null at top level", "null", Status::NotAProject},
        {"unrelated JSON object", R"({"version": 2, "settings": {"theme": "dark"}})", Status::NotAProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = ProjectFile::decode(c.bytes);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
    }
    // One project key is enough, even with an unreadable value.
    const DecodeResult named = ProjectFile::decode(R"({"name": 5})");
    EXPECT_EQ(named.status, Status::Ok);
    EXPECT_TRUE(named.error.empty());
}

// Lists past their bounds: ring entries keep their head, the run history its
// newest runs; each cut list adds one note. Stages are kept, every one.
TEST(ProjectFileDecode, ReadsListsUpToTheirBoundsAndNotesTheRest) {
    std::string rings;
    // Each entry equals its own index, 0 to 249, so the last value kept tells which end of the
    // list was cut.
    for (int i = 0; i < 250; ++i) rings += util::format("{}{}", i == 0 ? "" : ",", i);
    std::string runs;
    // Three runs too many. Each run carries its position as stageIndex, so dropping the oldest
    // three has to leave 3 at the front and 10002 at the back.
    const std::size_t runCount = kMaxRunHistoryEntries + 3;
    for (std::size_t i = 0; i < runCount; ++i)
        runs += util::format(R"({}{{"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "date": 0, "stageIndex": {},
            "bounceRisk": 0, "flutterRisk": 0, "healthScore": 0, "valveLoss": 0, "note": ""}})",
                             i == 0 ? "" : ",", i);
    const DecodeResult r = ProjectFile::decode(
        util::format(R"({{"params": {{"ringOuterDiametersM": [{}]}}, "runHistory": [{}]}})", rings, runs));
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    const HLMProject& p = *r.project;
    ASSERT_EQ(p.params.ringOuterDiametersM.size(), kMaxRingListEntries);
    EXPECT_EQ(p.params.ringOuterDiametersM.back(), 199.0);
    ASSERT_EQ(p.runHistory.size(), kMaxRunHistoryEntries);
    EXPECT_EQ(p.runHistory.front().stageIndex, 3);
    EXPECT_EQ(p.runHistory.back().stageIndex, static_cast<std::int64_t>(runCount - 1));
    // The ranges count from 0 and include both ends: 250 entries less the 200 kept leaves 200 to
    // 249. These notes go into fallbacks although the entries that were read are kept.
    EXPECT_EQ(r.fallbacks, (Strings{"params.ringOuterDiametersM[200…249] not read (at most 200 entries)",
                                    "runHistory[0…2] not read (at most 10000 runs)"}));

    // A bad element past the bound is not read, so it empties nothing.
    const DecodeResult spoiled =
        ProjectFile::decode(R"({"params": {"ringInnerDiametersM": [)" + rings + R"(, "x"]}})");
    ASSERT_EQ(spoiled.status, Status::Ok) << spoiled.error;
    EXPECT_EQ(spoiled.project->params.ringInnerDiametersM.size(), kMaxRingListEntries);
}

// A file keeps every stage it holds, far past what the editors add; only a file
// past the bound on what a file may hold is refused, whole and with the count.
TEST(ProjectFileDecode, KeepsEveryStageUpToTheFileBoundAndRefusesMore) {
    // The count includes the stage in params, so the list holds one less: for 7 it runs from stage
    // 2 to stage 7. Counts below 2 would give an empty list, on which the loop's front() and
    // back() must not be called.
    const auto stagesDocument = [](std::size_t count) {
        std::string stages;
        for (std::size_t n = 2; n <= count; ++n) stages += util::format("{}{{\"stage\": {}}}", n == 2 ? "" : ",", n);
        return util::format(R"({{"name": "Many", "params": {{"stage": 1}}, "additionalStages": [{}]}})", stages);
    };
    // The elements of a braced list in a range-for must have one type, so the plain numbers are
    // spelled as std::size_t to match the constant.
    for (const std::size_t count : {std::size_t{7}, std::size_t{50}, kMaxFileStageCount}) {
        SCOPED_TRACE(count);
        const DecodeResult r = ProjectFile::decode(stagesDocument(count));
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        ASSERT_EQ(r.project->stageCount(), count);
        EXPECT_EQ(r.project->additionalStages.front().stage, 2);
        EXPECT_EQ(r.project->additionalStages.back().stage, static_cast<std::int64_t>(count));
        EXPECT_TRUE(r.fallbacks.empty());
    }
    // One list entry too many: 100 in additionalStages and the one in params make the 101 of the
    // message.
    const DecodeResult refused = ProjectFile::decode(stagesDocument(kMaxFileStageCount + 1));
    EXPECT_EQ(refused.status, Status::TooLarge);
    EXPECT_FALSE(refused.project.has_value());
    EXPECT_EQ(refused.error, "The file holds 101 stages; a project file may hold at most 100.");
}

// Refusals say why: too many bytes, or bytes that are not UTF-8 text.
TEST(ProjectFileDecode, RefusalNamesTheCause) {
    // The 13 bytes of the document come on top of a full measure of spaces, so the text exceeds
    // the limit while its JSON is valid. Only the size can be the cause of the refusal.
    const std::string tooLarge = "{\"name\": \"A\"}" + std::string(ProjectFile::kMaxFileBytes, ' ');
    const DecodeResult large = ProjectFile::decode(tooLarge);
    EXPECT_EQ(large.status, Status::TooLarge);
    EXPECT_EQ(large.error, "The file is larger than 50 MB, the most a project file may hold.");

    // Cutting to the limit removes 13 spaces and leaves the document whole, which shows that a
    // file of exactly the largest size is accepted.
    const DecodeResult atTheLimit = ProjectFile::decode(tooLarge.substr(0, ProjectFile::kMaxFileBytes));
    EXPECT_EQ(atTheLimit.status, Status::Ok) << atTheLimit.error;

    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the f would become part of it. The error position counts from 0: twelve bytes precede
    // the bad one.
    const DecodeResult latin1 = ProjectFile::decode("{\"name\": \"Pr\xFC" "fstand\"}");
    EXPECT_EQ(latin1.status, Status::NotJson);
    EXPECT_EQ(latin1.error, "The data is not valid UTF-8 text (error at byte 12).");
}

// An unknown member nested `levels` deep inside a project document (one level
// for the document itself).
std::string projectWithNestedMember(std::size_t levels) {
    // The document is one level and the brackets supply the others, so 3 gives [[]] as the value.
    // At least 2 is needed; with 1 the member would have no value and the text would not be JSON.
    return R"({"name": "A", "later": )" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

// Past the nesting limit a file is refused unread with the depth it holds,
// however deep: a recursion per level would overflow the stack long before
// 30,000 levels.
TEST(ProjectFileDecode, RefusesNestingBeyondTheLimit) {
    const DecodeResult atTheLimit = ProjectFile::decode(projectWithNestedMember(ProjectFile::kMaxNestingDepth));
    ASSERT_EQ(atTheLimit.status, Status::Ok) << atTheLimit.error;
    // The unknown member is kept as its text: at a limit of 512 that is 511 opening and 511
    // closing brackets, 1022 characters.
    EXPECT_EQ(atTheLimit.project->foreignMembers.at("later").size(), 2 * (ProjectFile::kMaxNestingDepth - 1));

    const DecodeResult past = ProjectFile::decode(projectWithNestedMember(ProjectFile::kMaxNestingDepth + 1));
    EXPECT_EQ(past.status, Status::TooDeep);
    EXPECT_FALSE(past.project.has_value());
    EXPECT_EQ(past.error, "The file nests arrays and objects 513 levels deep; a project file may nest at most 512.");

    std::string objects = R"({"name": "A", "params": {"later": )";
    for (int i = 0; i < 30000; ++i) objects += R"({"a":)";
    // The two extra braces close params and the document, which also explains the 30002 levels
    // expected below.
    objects += "0" + std::string(30000 + 2, '}');
    const DecodeResult deep = ProjectFile::decode(objects);
    EXPECT_EQ(deep.status, Status::TooDeep);
    // The message gives the full depth, not the first level past the limit, so the count has to go
    // on to the end of the nesting.
    EXPECT_NE(deep.error.find("30002 levels"), std::string::npos) << deep.error;

    // Brackets inside texts do not nest.
    const DecodeResult quoted =
        ProjectFile::decode(R"({"name": ")" + std::string(ProjectFile::kMaxNestingDepth + 1, '[') + "\"}");
    EXPECT_EQ(quoted.status, Status::Ok) << quoted.error;
}

TEST(ProjectFileDecode, AcceptsAnyMemberOrderWhitespaceAndByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark, which JSON's grammar does not include,
    // so decode has to step over it. Tabs, line ends and a space before the colon are all allowed
    // between tokens, and name stands before id.
    const std::string text = "\xEF\xBB\xBF {\n\t\"name\" :\"B\" ,\r\n \"id\":\"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\"}  ";
    const DecodeResult r = ProjectFile::decode(text);
    ASSERT_EQ(r.status, Status::Ok) << r.error;
    EXPECT_EQ(r.project->name, "B");
    EXPECT_EQ(r.project->id.toString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

}  // namespace
}  // namespace hlm::model
