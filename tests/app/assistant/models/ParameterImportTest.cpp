// The parameter JSON import: conversions and matching as the model writes
// them, and hostile input that must neither crash nor reach the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/assistant/ParameterImport.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/CompressorParamsFields.h"

namespace hlm::test {
namespace {

using app::assistant::applyParameterJson;
using model::HLMProject;

// Checks applyParameterJson, which takes JSON text, writes the usable values into an HLMProject
// and returns a report whose applied, refused and ignored lists say what became of the keys. A
// typical test builds a project, applies one text, then compares both the stored fields and the
// report, because a value dropped without a word counts as a failure as much as a wrong one. Stage
// 1 lives in p.params and stage n in additionalStages[n - 2], so stage 3 is additionalStages[1].
// This fixture gives its two stages different speeds, so that a speed taken over from stage 1 can
// be told from one left alone.
HLMProject twoStages() {
    HLMProject p;
    p.params.rpm = 990.0;
    p.params.driverKW = 250.0;
    p.params.stroke = 0.14;
    p.additionalStages.resize(1);
    p.additionalStages[0].stage = 2;
    p.additionalStages[0].rpm = 700.0;
    return p;
}

// This is the entry the report's applied list carries ahead of the first value written into a new
// stage 3. The comparisons are on whole strings, so a change of wording in the import must be made
// here too.
constexpr const char* kStage3Created =
    "stage 3 created (a new stage: stroke and speed as stage 1, the other fields not given are empty)";

// The text mixes three outcomes: keys that are written, a known key that may not be set, and a key
// the import does not know.
TEST(ParameterImport, ProjectKeysHoldForEveryStage) {
    HLMProject p = twoStages();
    const auto report = applyParameterJson(p, R"({"rpm": 980, "compressorID": 7, "customer": "ACME", "foo": 1})");
    EXPECT_TRUE(report.parsed);
    EXPECT_EQ(p.params.rpm, 980.0);
    EXPECT_EQ(p.additionalStages[0].rpm, 980.0);  // one crankshaft
    EXPECT_EQ(p.params.customer, "ACME");
    EXPECT_EQ(p.additionalStages[0].customer, "ACME");
    // An unknown key is listed as ignored, while compressorID is listed as refused and must not
    // turn up here.
    EXPECT_EQ(report.ignored, std::vector<std::string>{"foo"});
    EXPECT_EQ(p.params.compressorID, "");
    // An ASSERT rather than an EXPECT, because the next line indexes refused[0] and must not run
    // on an empty list.
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("compressorID"), std::string::npos);
}

// The mixture is scaled to 100 % over the entries that are kept. Unobtainium is dropped for its id
// and N2 for its missing molPct, which leaves 95 + 4 = 99 as the divisor.
TEST(ParameterImport, GasMixtureIsNormalisedAndUnknownIdsRefused) {
    HLMProject p;
    const auto report =
        applyParameterJson(p, R"({"gasMixture": [{"id": "CH4", "molPct": 95}, {"id": "C2H6", "molPct": 4, "name": "e"},
                                                 {"id": "Unobtainium", "molPct": 1}, {"id": "N2"}], "zz": 0})");
    // An unknown key inside a gas entry is named with the entry's zero-based position, and it
    // comes after the unknown keys of the top level.
    EXPECT_EQ(report.ignored, (std::vector<std::string>{"zz", "gasMixture[1] name"}));
    ASSERT_EQ(p.gasMixture.size(), 2u);
    EXPECT_NEAR(p.gasMixture[0].molPercent, 95.0 / 99.0 * 100.0, 1e-12);  // 95.96 %
    EXPECT_NEAR(p.gasMixture[1].molPercent, 4.0 / 99.0 * 100.0, 1e-12);   // 4.04 %

    // Shares that are all 0 are no gas the analysis could compress: refused, the mixture kept.
    HLMProject zero = p;
    const auto refused =
        applyParameterJson(zero, R"({"gasMixture": [{"id": "CH4", "molPct": 0}, {"id": "N2", "molPct": 0}]})");
    EXPECT_EQ(zero.gasMixture, p.gasMixture);
    EXPECT_TRUE(refused.applied.empty());
    EXPECT_EQ(refused.refused, std::vector<std::string>{"gasMixture (every molPct is 0: no gas to compress)"});

    // Neither entry has a usable share: one has none, and the other gives it as the string "5",
    // which is not converted to a number. With nothing left to build a mixture from, the old one
    // stays.
    HLMProject kept = p;
    applyParameterJson(kept, R"({"gasMixture": [{"id": "CH4"}, {"id": "N2", "molPct": "5"}]})");
    EXPECT_EQ(kept.gasMixture, p.gasMixture);
}

// Covers the conversions from the key's unit to the stored one: 2.54 mm / 25.4 = 0.1 inch, 45 x
// 1000 = 45000, and 12 % / 100 = 0.12. The stage object carries no stage number and is taken as
// stage 1.
TEST(ParameterImport, StageKeysConvertUnitsAndMatchNames) {
    HLMProject p;
    applyParameterJson(p, R"({"stages": [{"liftSucMM": 2.54, "springKNmm": 45, "heClearancePct": 12, "boreMM": 0,
        "nRings": 2.9, "nStrips": 0, "seatHalfAngleDeg": 120, "valveType": "flat ring", "valveSubtype": "ring",
        "elementMaterial": "cf"}]})");
    const model::CompressorParams& s = p.params;
    EXPECT_NEAR(s.liftInch, 0.1, 1e-15);
    EXPECT_NEAR(s.springK, 45000.0, 1e-9);
    EXPECT_NEAR(s.heClearance, 0.12, 1e-15);
    // A bore of 0 mm lies below the 1 mm minimum, so the 0.0 seen here is the untouched default
    // and not the value from the text.
    EXPECT_EQ(s.boreDiameter, 0.0);
    EXPECT_EQ(s.nRings, model::CompressorParams{}.nRings);  // a fraction is no count: refused
    EXPECT_EQ(s.nStrips, 1);  // 0 changes nothing
    EXPECT_EQ(s.poppetSeatAngleDeg, 90.0);
    // The clamp is named: the model was told "Applied" of 120 while 90 was stored.
    HLMProject angled;
    // The applied entry itself carries the note about the clamp; there is no separate list for
    // values that were changed on the way in.
    EXPECT_EQ(applyParameterJson(angled, R"({"stages": [{"seatHalfAngleDeg": 120}]})").applied,
              std::vector<std::string>{"stage 1 seatHalfAngleDeg (120 stored as 90.0, the largest seat half-angle)"});
    EXPECT_EQ(applyParameterJson(angled, R"({"stages": [{"seatHalfAngleDeg": 30}]})").applied,
              std::vector<std::string>{"stage 1 seatHalfAngleDeg"});
    // The names in the text need not match the enumerators: "flat ring" gives FlatRing, "ring"
    // gives the subtype Single, and "cf" gives PeekCF.
    EXPECT_EQ(s.valveType, model::ValveType::FlatRing);
    EXPECT_EQ(s.valveSubtype, model::ValveSubtype::Single);
    EXPECT_EQ(s.ringMaterial, model::RingMaterial::PeekCF);

    // A second import into the same project, with other spellings of the same names. It also shows
    // that 0 for the seat angle leaves the 90 stored by the first import, instead of resetting it.
    applyParameterJson(p, R"({"stages": [{"valveType": "Flat", "elementMaterial": "peek", "seatHalfAngleDeg": 0}]})");
    EXPECT_EQ(p.params.valveType, model::ValveType::FlatRing);
    EXPECT_EQ(p.params.ringMaterial, model::RingMaterial::Peek);
    EXPECT_EQ(p.params.poppetSeatAngleDeg, 90.0);
}

TEST(ParameterImport, EveryEndKeyWritesItsOwnEndsField) {
    // Four valve counts, two clearances, two lifts and two pressures, no two alike: a key written
    // to the other side's or the other end's field leaves a value here that is not its own.
    HLMProject p;
    const auto report = applyParameterJson(p, R"({"stages": [{"heSucValves": 1, "heDisValves": 2, "ceSucValves": 3,
        "ceDisValves": 4, "heClearancePct": 11, "ceClearancePct": 17, "liftSucMM": 2.54, "liftDisMM": 1.27,
        "pSucBarA": 3, "pDisBarA": 9}]})");
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry, so it is not called on an empty vector.
    EXPECT_TRUE(report.refused.empty()) << report.refused.front();
    // Ten keys were given, so ten entries show that none was dropped or merged with its
    // counterpart on the other side.
    EXPECT_EQ(report.applied.size(), 10u);
    const model::CompressorParams& s = p.params;
    EXPECT_EQ(s.heSuctionValves, 1);
    EXPECT_EQ(s.heDischargeValves, 2);
    EXPECT_EQ(s.ceSuctionValves, 3);
    EXPECT_EQ(s.ceDischargeValves, 4);
    EXPECT_NEAR(s.heClearance, 0.11, 1e-15);
    EXPECT_NEAR(s.ceClearance, 0.17, 1e-15);
    EXPECT_NEAR(s.liftInch, 0.1, 1e-15);
    EXPECT_NEAR(s.liftDisInch, 0.05, 1e-15);
    // Pressures are stored with the number given, without conversion, although the field names say
    // gauge and the keys say bar a.
    EXPECT_EQ(s.pSucGauge, 3.0);
    EXPECT_EQ(s.pDisGauge, 9.0);
}

// Keys whose zero or empty value means "not given": nothing is written, and nothing is
// reported as refused, in the report and in the panel's outcome text. A value below
// that (a negative count, length or angle) is refused with why: it was neither
// applied nor refused, so the model read it as taken.
TEST(ParameterImport, NotGivenValuesWriteNothingAndValuesBelowThemAreRefused) {
    struct Case {
        // The stage object's JSON without its stage number, which the loop below inserts.
        const char* stage;
        const char* refusal;  //!< after "stage N "; none: not given
    };
    // The pairs set zero or empty against negative for the same kind of key. For -3.5 the expected
    // reason is that it lies below 1, not that it is a fraction, so the test for the lower limit
    // has to win over the test for a whole number.
    const Case cases[] = {
        {R"({"nPoppetsPerValve": 0})", nullptr},
        {R"({"nPoppetsPerValve": -1})", "nPoppetsPerValve = -1 (below 1; 0 means not given)"},
        {R"({"nStrips": 0})", nullptr},
        {R"({"nStrips": -2})", "nStrips = -2 (below 1; 0 means not given)"},
        {R"({"nStrips": -3.5})", "nStrips = -3.5 (below 1; 0 means not given)"},
        {R"({"reedLengthMM": 0})", nullptr},
        {R"({"reedLengthMM": -2})", "reedLengthMM = -2 (below 0; 0 means not given)"},
        {R"({"reedWidthMM": 0})", nullptr},
        {R"({"reedThicknessMM": -0.1})", "reedThicknessMM = -0.1 (below 0; 0 means not given)"},
        {R"({"reedYoungGPa": 0})", nullptr},
        {R"({"seatHalfAngleDeg": 0})", nullptr},
        {R"({"seatHalfAngleDeg": -10})", "seatHalfAngleDeg = -10 (below 0; 0 means not given)"},
        {R"({"valveSubtype": ""})", nullptr},
    };
    for (const Case& c : cases) {
        // Both numbers are tried because stage 1 is held in params and stage 2 in
        // additionalStages.
        for (const int stageNumber : {1, 2}) {
            // Position 1 is just behind the opening brace, so {"nStrips": 0} becomes {"stage": 2,
            // "nStrips": 0} before it is wrapped in the stages array.
            const std::string text = R"({"stages": [)" +
                                     std::string(c.stage).insert(1, "\"stage\": " + std::to_string(stageNumber) + ", ") +
                                     "]}";
            SCOPED_TRACE(text);
            HLMProject p = twoStages();
            // Stage 2 has its own machine data, so that nothing is inherited either.
            p.additionalStages[0].driverKW = 180.0;
            p.additionalStages[0].stroke = 0.12;
            const HLMProject before = p;
            const auto report = applyParameterJson(p, text);
            // The whole project is compared, so stage 2 must also keep its own 700 rpm: with
            // nothing written, stage 1's speed is not spread to the other stages.
            EXPECT_EQ(p, before);
            EXPECT_TRUE(report.applied.empty());
            if (c.refusal == nullptr) {
                EXPECT_TRUE(report.refused.empty()) << report.refused.front();
                // The outcome text is checked as well as the list, since a value that was not
                // given must not appear as a refusal there either.
                EXPECT_EQ(app::assistant::importOutcomeText(report).find("Refused"), std::string::npos);
            } else {
                EXPECT_EQ(report.refused,
                          std::vector<std::string>{"stage " + std::to_string(stageNumber) + " " + c.refusal});
            }
        }
    }
    // Beside a value that is written, a further stage's open speed comes from stage 1, unrefused.
    HLMProject p = twoStages();
    // Here nStrips is again not given, but the bore is a real value, so stage 3 is created and its
    // strip count stays at the default.
    const auto report = applyParameterJson(p, R"({"stages": [{"stage": 3, "nStrips": 0, "boreMM": 120}]})");
    EXPECT_TRUE(report.refused.empty()) << report.refused.front();
    EXPECT_EQ(report.applied, (std::vector<std::string>{kStage3Created, "stage 3 boreMM"}));
    ASSERT_EQ(p.stageCount(), 3u);
    EXPECT_EQ(p.additionalStages[1].nStrips, model::CompressorParams{}.nStrips);
    EXPECT_EQ(p.additionalStages[1].rpm, 990.0);
}

// Writing one value into a new stage has effects beyond it: stage 3 takes speed, driver power and
// stroke from stage 1, and stage 2's differing 700 rpm is replaced by 990.
TEST(ParameterImport, NewStageFollowsTheLastAndEveryStageTakesTheMachinesSpeed) {
    HLMProject p = twoStages();
    const auto report = applyParameterJson(p, R"({"stages": [{"stage": 3, "boreMM": 120}, {"stage": 2.7, "tSucC": 40}]})");
    // A fraction names no stage: refused, never cut to stage 2.
    EXPECT_EQ(report.refused, std::vector<std::string>{"stage object with stage = 2.7 (not a stage number)"});
    ASSERT_EQ(p.stageCount(), 3u);
    const model::CompressorParams& third = p.additionalStages[1];
    EXPECT_EQ(third.stage, 3);
    EXPECT_NEAR(third.boreDiameter, 0.12, 1e-15);
    EXPECT_EQ(third.rpm, 990.0);
    EXPECT_EQ(third.driverKW, 250.0);
    EXPECT_EQ(third.stroke, 0.14);
    // Compared with a fresh fixture to show that the 40 °C from the object numbered 2.7 did not
    // reach stage 2.
    EXPECT_EQ(p.additionalStages[0].tSucC, twoStages().additionalStages[0].tSucC);
    EXPECT_EQ(p.additionalStages[0].rpm, 990.0);  // one crankshaft: stage 1's speed, not its own 700
}

// A stage one past the last is made only by an object that writes a value into
// it, and the report names it as made; one refused or empty adds nothing.
TEST(ParameterImport, ANewStageIsMadeOnlyWhenAValueIsWrittenAndIsNamedAsMade) {
    struct Case {
        const char* stages;
        // The exact applied list. Empty also means that the project must be left unchanged.
        std::vector<std::string> applied;
        std::size_t refused;
    };
    // In the last case two objects address stage 3. The first creates it, so the creation is named
    // once and the second merely adds tSucC, while nRings = 0 is refused for lying below 1. In the
    // fourth case both objects hold nothing but refused values, so the stage is never made.
    const Case cases[] = {
        {R"([{"stage": 3, "boreMM": -300}])", {}, 1},
        {R"([{"stage": 3}])", {}, 0},
        {R"([{"stage": 3, "rpm": 900, "boreMm": 80}])", {}, 1},
        {R"([{"stage": 3, "boreMM": -300}, {"stage": 3, "nRings": 0}])", {}, 2},
        {R"([{"stage": 3, "boreMM": 80}])", {kStage3Created, "stage 3 boreMM"}, 0},
        {R"([{"stage": 3, "boreMM": 80, "nRings": 0}, {"stage": 3, "tSucC": 30}])",
         {kStage3Created, "stage 3 boreMM", "stage 3 tSucC"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        HLMProject p = twoStages();
        const HLMProject before = p;
        const auto report = applyParameterJson(p, std::string(R"({"stages": )") + c.stages + "}");
        EXPECT_EQ(report.applied, c.applied);
        EXPECT_EQ(report.refused.size(), c.refused);
        if (c.applied.empty()) {
            EXPECT_EQ(p, before);
        } else {
            // The second additional stage is read next, so the count has to be right before the
            // test goes on.
            ASSERT_EQ(p.stageCount(), 3u);
            EXPECT_NEAR(p.additionalStages[1].boreDiameter, 0.08, 1e-15);
        }
    }
}

// Every stage a project holds may be addressed, also beyond the six Add Stage
// offers; only a new stage stops at that limit.
TEST(ParameterImport, EveryStageHeldMayBeAddressedAndOnlyANewOneStopsAtTheLimit) {
    struct Case {
        std::size_t stages;
        int addressed;
        const char* refusal;  //!< empty: written
    };
    // The highest number that may be addressed is one past the last stage while there is room for
    // a new one, and otherwise the last stage held. With 5 stages, 6 is created; with 6, 7 is
    // refused; with 8, both 7 and 8 are written but 9 is not.
    const Case cases[] = {
        {8, 8, ""},
        {8, 7, ""},
        {8, 9, "stage object with stage = 9 (stages 1 to 8 may be addressed)"},
        {5, 6, ""},
        {6, 7, "stage object with stage = 7 (stages 1 to 6 may be addressed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addressed);
        HLMProject p;
        // The project already holds stage 1, so the loop starts at 1 and adds c.stages - 1 more,
        // numbered from 2.
        for (std::size_t i = 1; i < c.stages; ++i) {
            p.additionalStages.emplace_back();
            p.additionalStages.back().stage = static_cast<std::int64_t>(i) + 1;
        }
        const auto report =
            applyParameterJson(p, R"({"stages": [{"stage": )" + std::to_string(c.addressed) + R"(, "boreMM": 80}]})");
        if (*c.refusal != '\0') {
            EXPECT_EQ(report.refused, std::vector<std::string>{c.refusal});
            EXPECT_EQ(p.stageCount(), c.stages);
        } else {
            EXPECT_TRUE(report.refused.empty());
            // For the case of 5 stages and number 6 this demands that the project has grown. It
            // also guards the next line, where stage() takes a zero-based index and returns a
            // pointer that is dereferenced.
            ASSERT_GE(p.stageCount(), static_cast<std::size_t>(c.addressed));
            EXPECT_NEAR(p.stage(static_cast<std::size_t>(c.addressed) - 1)->boreDiameter, 0.08, 1e-15);
        }
    }
}

TEST(ParameterImport, HostileInputNeverCrashesNorGrowsBeyondTheStages) {
    // The texts cover huge, negative and skipped stage numbers, counts beyond the integer range, a
    // number too large for a double, wrong types, a run of stages without values, a top level that
    // is no object, text cut off midway and bytes that are not UTF-8.
    const char* hostile[] = {
        R"({"stages": [{"stage": 1000000000}]})",
        R"({"stages": [{"stage": -3, "boreMM": 100}]})",
        R"({"stages": [{"stage": 4}]})",
        R"({"stages": [{"stage": 1e30}]})",
        R"({"stages": [{"nRings": -5, "nCylinders": 0, "nPoppetsPerValve": -1}]})",
        R"({"stages": [{"nRings": 100000000000000000000000000000, "heSucValves": 1e30, "nStrips": -9223372036854775808}]})",
        R"({"stages": [{"boreMM": "100", "strokeMM": 1e309, "liftSucMM": "3", "springKNmm": null, "nRings": [2]}]})",
        R"({"stages": [{"stage": 2}, {"stage": 3}, {"stage": 4}, {"stage": 5}, {"stage": 6}, {"stage": 7}, {"stage": 8}]})",
        R"({"stages": [{"stage": 1}, 5]})",
        R"({"stages": {"stage": 1}, "gasMixture": "CH4", "rpm": "fast", "driverKW": {"a": [1, {"b": null}]}})",
        R"({"gasMixture": [{"id": {"x": 1}, "molPct": [1]}, {"id": "CH4", "molPct": -50}, {"id": "N2", "molPct": 1e300}]})",
        R"([1, 2, 3])",
        R"({"stages": [{"stage": 1, "boreMM": 100)",
        "",
        "\xff\xfe{}",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        HLMProject p = twoStages();
        const HLMProject before = p;
        // The report is left unread on purpose of this loop: the checks are on the project alone
        // and hold whatever reason a text was turned down for.
        applyParameterJson(p, text);
        EXPECT_LE(p.stageCount(), model::kMaxStageCount);
        for (std::size_t i = 0; i < p.stageCount(); ++i) {
            const model::CompressorParams& s = *p.stage(i);
            // The stored number must match the position, stage 1 at index 0, or later imports by
            // number would reach the wrong stage.
            EXPECT_EQ(s.stage, static_cast<std::int64_t>(i) + 1);
            // No text offers a usable bore. The two with the number 100 either address stage -3 or
            // break off before the JSON is complete, so each stage must still have the starting
            // value, which both stages of the fixture share.
            EXPECT_EQ(s.boreDiameter, before.params.boreDiameter);
            EXPECT_GE(s.nRings, 0);
            EXPECT_LE(s.nRings, model::kMaxRingCount);
            EXPECT_GE(s.nCylinders, 1);
            EXPECT_GE(s.nStrips, 1);
            EXPECT_GE(s.nPoppetsPerValve, 1);
            EXPECT_GE(s.heSuctionValves, 0);
            // Guards against the 1e309 given for the stroke being stored as infinity.
            EXPECT_TRUE(std::isfinite(s.stroke));
        }
        EXPECT_EQ(p.gasMixture, before.gasMixture);
        EXPECT_EQ(p.params.rpm, before.params.rpm);
    }
}

//! One bound of the import's keys, in the key's own unit, as the bounds table has it.
struct BoundRow {
    // Also decides in jsonFor where the value is placed in the JSON, and must appear in the
    // refusal text.
    const char* key;
    const char* field;      //!< the field in the bounds table
    double storedPerKey;    //!< key unit to stored unit
    // Given in the key's unit; the test multiplies it by storedPerKey before comparing it with the
    // table. For the bore, 1 mm x 1e-3 = 0.001.
    double min;
    // True where the lower bound itself is refused, as for a discharge pressure of 0.
    bool minExcluded;
    double max;
    double step;            //!< how far below or above a bound the next rows lie
};

//! The JSON that writes `value` under the row's key (a stage key, a project key or a gas share).
std::string jsonFor(const BoundRow& row, double value) {
    // The value is written out by the JSON library, so that it reads back as the same double and a
    // probe placed exactly on a bound stays there.
    const std::string v = nlohmann::json(value).dump();
    if (std::string(row.key) == "molPct") return R"({"gasMixture": [{"id": "CH4", "molPct": )" + v + "}]}";
    // These two belong to the project and stand at the top level, not inside a stage object.
    if (std::string(row.key) == "rpm" || std::string(row.key) == "driverKW") return "{\"" + std::string(row.key) + "\": " + v + "}";
    // Without a stage number the object addresses stage 1.
    return R"({"stages": [{")" + std::string(row.key) + "\": " + v + "}]}";
}

TEST(ParameterImport, EveryBoundOfTheTableHoldsAtBelowAndAbove) {
    // The step must keep the probes valid apart from the bound. Counts use 1, since a fraction
    // would be refused for another reason: nRings is probed at 0, 1, 2, 200 and 201. The bore is
    // probed at 0.5, 1, 1.5, 5000 and 5000.5 mm.
    const BoundRow rows[] = {
        {"rpm", "rpm", 1.0, 1.0, false, 20000.0, 0.5},
        {"driverKW", "driverKW", 1.0, 0.0, false, 1e6, 1.0},
        {"boreMM", "boreDiameter", 1e-3, 1.0, false, 5000.0, 0.5},
        {"strokeMM", "stroke", 1e-3, 1.0, false, 3000.0, 0.5},
        {"heRodMM", "heRodDiameter", 1e-3, 0.0, false, 1000.0, 1.0},
        {"nCylinders", "nCylinders", 1.0, 1.0, false, 1000.0, 1.0},
        {"heClearancePct", "heClearance", 0.01, 0.0, false, 500.0, 0.5},
        {"pSucBarA", "pSucGauge", 1.0, 0.01, false, 10000.0, 0.005},
        {"pDisBarA", "pDisGauge", 1.0, 0.0, true, 10000.0, 0.5},
        {"tSucC", "tSucC", 1.0, -273.15, true, 1000.0, 0.05},
        {"liftSucMM", "liftInch", 1.0 / 25.4, 0.0, false, 50.8, 0.1},
        {"valveODMM", "valveOD", 1e-3, 0.0, false, 2000.0, 1.0},
        {"heSucValves", "heSuctionValves", 1.0, 0.0, false, 1000.0, 1.0},
        {"nRings", "nRings", 1.0, 1.0, false, 200.0, 1.0},
        {"springKNmm", "springK", 1000.0, 0.0, false, 1e6, 1.0},
        {"springPreloadN", "springPreload", 1.0, 0.0, false, 1e6, 1.0},
        {"ringMassKg", "ringMass", 1.0, 1e-5, false, 100.0, 5e-6},
        {"molPct", "", 1.0, 0.0, false, 100.0, 0.001},
    };
    for (const BoundRow& row : rows) {
        SCOPED_TRACE(row.key);
        // The rows state the bounds in numbers, so that a changed bound fails here.
        const model::FieldBounds table =
            *row.field == '\0' ? model::kMolPercentBounds : model::physicalBounds(row.field).value_or(model::FieldBounds{});
        // The tolerance grows with the bound but does not fall below 1e-12. For the largest spring
        // rate, 1e6 x 1000 = 1e9, it is 1e-3, which leaves room for rounding in the unit
        // conversion.
        EXPECT_NEAR(table.min, row.min * row.storedPerKey, 1e-12 * std::max(1.0, std::fabs(table.min)));
        EXPECT_NEAR(table.max, row.max * row.storedPerKey, 1e-12 * std::max(1.0, table.max));
        EXPECT_EQ(table.minExcluded, row.minExcluded);

        const struct {
            const char* where;
            double value;
            bool accepted;
        } probes[] = {
            {"below the lower bound", row.min - row.step, false},
            {"at the lower bound", row.min, !row.minExcluded},
            {"above the lower bound", row.min + row.step, true},
            {"at the upper bound", row.max, true},
            {"above the upper bound", row.max + row.step, false},
        };
        for (const auto& probe : probes) {
            SCOPED_TRACE(probe.where);
            // A new project for each probe, so that a value accepted by the previous one cannot
            // hide a wrong write by the next.
            HLMProject p;
            const HLMProject before = p;
            const auto report = applyParameterJson(p, jsonFor(row, probe.value));
            // A share of 0 is in range, but a mixture of nothing but 0 is no gas.
            const bool noGas = std::string(row.key) == "molPct" && probe.value == 0.0;
            if (probe.accepted && !noGas) {
                EXPECT_TRUE(report.refused.empty()) << report.refused.front();
                // For keys such as heRodMM, whose lower bound is 0, this also shows that 0 is
                // written as a value, unlike nStrips, where it means not given.
                EXPECT_EQ(report.applied.size(), 1u);
            } else {
                ASSERT_EQ(report.refused.size(), 1u);
                EXPECT_NE(report.refused[0].find(row.key), std::string::npos);
                // The reason is checked as well as the key, so a value turned down for some other
                // cause does not pass as a range refusal.
                EXPECT_NE(report.refused[0].find(noGas ? "no gas" : "out of range: "), std::string::npos)
                    << report.refused[0];
                EXPECT_TRUE(report.applied.empty());
                EXPECT_EQ(p, before);
            }
        }
    }
}

// Fixes the exact wording of the refusals and of the text built from them.
TEST(ParameterImport, ImpossibleValuesAreRefusedWithTheirRange) {
    HLMProject p = twoStages();
    const HLMProject before = p;
    const auto report = applyParameterJson(
        p, R"({"rpm": -500, "stages": [{"tSucC": -400, "pSucBarA": -3, "boreMM": -250}]})");
    EXPECT_EQ(p, before);
    EXPECT_TRUE(report.applied.empty());
    ASSERT_EQ(report.refused.size(), 4u);
    // The entries do not follow the order of the text, which gives tSucC before boreMM: the
    // project key comes first, then bore, pressure and temperature.
    EXPECT_EQ(report.refused[0], "rpm = -500 (out of range: from 1 to 20000 rev/min)");
    EXPECT_EQ(report.refused[1], "stage 1 boreMM = -250 (out of range: from 1 to 5000 mm)");
    EXPECT_EQ(report.refused[2], "stage 1 pSucBarA = -3 (out of range: from 0.01 to 10000 bar a)");
    // An excluded lower bound is worded "above", where an included one is worded "from".
    EXPECT_EQ(report.refused[3], "stage 1 tSucC = -400 (out of range: above -273.15 up to 1000 °C)");
    EXPECT_EQ(app::assistant::importOutcomeText(report),
              "Nothing applied.\nRefused: rpm = -500 (out of range: from 1 to 20000 rev/min)"
              "\nRefused: stage 1 boreMM = -250 (out of range: from 1 to 5000 mm)"
              "\nRefused: stage 1 pSucBarA = -3 (out of range: from 0.01 to 10000 bar a)"
              "\nRefused: stage 1 tSucC = -400 (out of range: above -273.15 up to 1000 °C)");

    // The earlier import left p unchanged, so it can be used again. The values written are joined
    // on one Applied line, while each refusal has a line of its own.
    const auto mixed = applyParameterJson(p, R"({"rpm": 980, "stages": [{"boreMM": 250, "strokeMM": 0}]})");
    EXPECT_EQ(app::assistant::importOutcomeText(mixed),
              "Applied: rpm, stage 1 boreMM.\nRefused: stage 1 strokeMM = 0 (out of range: from 1 to 3000 mm)");
    // Text that breaks off midway gets its own message, distinct from valid JSON in which every
    // value was refused.
    EXPECT_EQ(app::assistant::importOutcomeText(applyParameterJson(p, "{\"rpm\": 9")),
              "Nothing applied: the reply's JSON is not a valid object.");
}

TEST(ParameterImport, RefusalsNameWhatWasNotWritten) {
    HLMProject p;
    // The project has one stage, so 1 and the new stage 2 are the numbers allowed. The object for
    // stage 10 is refused as a whole, with no separate entry for its nRings, and the object after
    // it is still processed, as stage 1.
    const auto report = applyParameterJson(p, R"({"stages": [{"stage": 10, "nRings": 5}, {"nRings": -5}]})");
    ASSERT_EQ(report.refused.size(), 2u);
    EXPECT_EQ(report.refused[0], "stage object with stage = 10 (stages 1 to 2 may be addressed)");
    // A count has no unit, so the range ends with the bare number.
    EXPECT_EQ(report.refused[1], "stage 1 nRings = -5 (out of range: from 1 to 200)");
    EXPECT_EQ(p.params.nRings, model::CompressorParams{}.nRings);
}

}  // namespace
}  // namespace hlm::test
