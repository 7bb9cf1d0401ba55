// The editors' display arithmetic, without widgets: number text, grid rows
// (visibility, conversion, clamps), ring lists, pickers, stage edits, the gas
// mixture line and the gas-properties data. Expected values are worked by hand
// from the stated conversion factors unless a comment says otherwise.
#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/editors/GasMixtureModel.h"
#include "app/editors/GasPropertiesModel.h"
#include "app/editors/StageGridModel.h"
#include "app/editors/StageListModel.h"
#include "app/editors/TypedNumberText.h"
#include "app/editors/ValvePickerModel.h"
#include "core/l10n/Language.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/AGA8EOS.h"
#include "core/physics/PengRobinsonEOS.h"
#include "support/LanguageScope.h"

using namespace hlm;
using namespace hlm::app::editors;
using model::CompressorParams;
using model::ValveSubtype;
using model::ValveType;

namespace {

//! Switches the interface language for one test and back to English.
struct LanguageGuard {
    // The language lives in one object shared by the whole process, so labels built after this
    // line come out in the chosen language everywhere. Take the guard before building sections
    // whose labels are to be checked.
    explicit LanguageGuard(l10n::AppLanguage language) { l10n::LanguageState::shared().setLanguage(language); }
    // English is set outright; the language in force before is not remembered. When guards nest,
    // the end of the inner one leaves English, not the outer one's language. As a destructor it
    // also runs when a failed ASSERT returns early, so the English labels expected by later tests
    // still hold.
    ~LanguageGuard() { l10n::LanguageState::shared().setLanguage(l10n::AppLanguage::En); }
};

// Type and subtype are stored as given, without a check that they fit each other. The picker tests
// rely on this to build a flat ring with a subtype its menu does not offer. The other fields keep
// their defaults.
CompressorParams stageOf(ValveType type, ValveSubtype subtype, std::int64_t rings = 1) {
    CompressorParams p;
    p.valveType = type;
    p.valveSubtype = subtype;
    p.nRings = rings;
    return p;
}

// The rows depend on the valves of all the stages passed in, so a test must hand over each stage
// whose rows it wants to look up. The context stays at its defaults; the test of the special lines
// passes its own.
std::vector<GridSectionModel> sectionsFor(const std::vector<CompressorParams>& stages) {
    return stageGridSections(stages, StageGridContext{});
}

// The returned reference points into the sections, so these must live as long as it is used. A
// temporary such as row(sectionsFor({p}), key).label works, because it lasts until the end of the
// full expression.
const GridRowModel& row(const std::vector<GridSectionModel>& sections, std::string_view key) {
    const GridRowModel* r = findRow(sections, key);
    if (r == nullptr) {
        // ADD_FAILURE records the failure and goes on. A fatal ASSERT cannot stand here, as it
        // expands to a plain return and this function returns a reference.
        ADD_FAILURE() << "no row " << key;
        // Static, because the reference handed back must outlive the call. The empty row lets the
        // caller go on to its own expectations instead of reading through a null pointer.
        static const GridRowModel none;
        return none;
    }
    return *r;
}

//! The first of the stages whose valve uses the row's field.
const CompressorParams& stageUsing(const GridRowModel& r, const std::vector<CompressorParams>& stages) {
    // A row stands in the grid as soon as one stage needs it, yet an edit is refused on a stage
    // whose valve does not use the field. Tests that type into a mixed set therefore pick the
    // stage through this search. The result refers into the caller's vector, which must stay alive
    // and unchanged.
    const auto it = std::find_if(stages.begin(), stages.end(), [&](const CompressorParams& p) { return rowAppliesTo(r, p); });
    if (it == stages.end()) {
        ADD_FAILURE() << "no stage uses " << r.key;
        // Reached after the failure is recorded, so that the caller has a record to work with. It
        // needs at least one stage in the list, since front() on an empty vector is undefined.
        return stages.front();
    }
    return *it;
}

//! The record after typing `text` into the row (unchanged when refused).
CompressorParams typed(const CompressorParams& start, std::string_view key, std::string_view text) {
    // The grid is built from this one stage, so a key whose row its valve does not bring in is
    // reported as missing by row().
    const auto sections = sectionsFor({start});
    // A refusal and an edit that changes nothing look the same to the caller here. Tests about
    // refusal therefore call applyTypedText themselves and look at the optional.
    return applyTypedText(row(sections, key), start, text).value_or(start);
}

}  // namespace

// ---- Number text ----

// The models' own form: a point, never a comma read as one.
TEST(TypedNumberText, ReadsThePointFormAndRefusesWhatIsNoPlainNumber) {
    // An expected value of nullopt means the text must be refused; a number is the value it must
    // read as.
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // The whole text must be a number: "12abc" is refused although it starts with one, and so is
    // the hexadecimal "0x1p3". The typographic minus in "−3" counts as a minus sign. "1e300" and
    // "2e9" fit a double but are refused for their size, while the clamping test below still gets
    // "2e7" through, so the limit lies between the two.
    const Case cases[] = {
        {"15", 15.0},          {" 2.54 ", 2.54},     {"3,5", std::nullopt}, {"-0.5", -0.5},
        {"−3", -3.0},          {"+7", 7.0},          {"1.8e-5", 1.8e-5},   {".5", 0.5},
        {"", std::nullopt},    {"-", std::nullopt},  {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e300", std::nullopt}, {"2e9", std::nullopt},
        {"1.234,5", std::nullopt}, {"1,234.5", std::nullopt}, {"0x1p3", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = parseTypedNumber(c.text);
        // Checked first and fatally, so that the values are compared only when both sides agree
        // that there is one. A mismatch ends the test at this case; the trace above names the
        // text.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

//! The marks of a desktop locale, as the program reads them.
static NumberMarks marksOf(const char* localeName) {
    // A default-constructed QLocale is a copy of the current default, which makes it the way to
    // put the process-wide setting back below.
    const QLocale before;
    QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
    // The marks have to be read while the test locale is the default, that is, between the two
    // setDefault calls. The result is a value of its own and stays valid after the locale is
    // restored.
    const NumberMarks marks = desktopNumberMarks();
    QLocale::setDefault(before);
    return marks;
}

// A field reads what the desktop means: grouped thousands are thousands, the
// other mark is no decimal, and a text the marks do not read whole is refused.
TEST(TypedNumberText, FieldsReadTheDesktopsDecimalAndGroupingMarks) {
    // The decimal mark comes first, the grouping mark second. An empty grouping mark means no
    // grouping, which is why "1,200" is refused under "C" in the table below.
    EXPECT_EQ(marksOf("C"), (NumberMarks{".", ""}));
    EXPECT_EQ(marksOf("de_DE"), (NumberMarks{",", "."}));
    EXPECT_EQ(marksOf("en_US"), (NumberMarks{".", ","}));
    struct Case {
        const char* locale;
        const char* typed;
        std::optional<double> expected;
    };
    // The same text means different numbers by locale: "1,200" is 1.2 in German and 1200 in US
    // English. A group needs three digits after its mark, so German "420.5" and "12.00" are
    // refused instead of being read as a decimal. Where the group mark is a no-break space or a
    // curly apostrophe, the plain space or straight apostrophe from the keyboard is read as well,
    // as in "1 200" for Russian and "1'200.5" for Swiss German.
    const Case cases[] = {
        {"de_DE", "1.200", 1200.0},      {"de_DE", "420,5", 420.5},       {"de_DE", "1.200,5", 1200.5},
        {"de_DE", "1,200", 1.2},         {"de_DE", "1200", 1200.0},       {"de_DE", "−3,5", -3.5},
        {"de_DE", "1,5e3", 1500.0},      {"de_DE", "420.5", std::nullopt}, {"de_DE", "12.00", std::nullopt},
        {"de_DE", "1.200.5", std::nullopt}, {"de_DE", "1.2.3", std::nullopt}, {"de_DE", ".200", std::nullopt},
        {"de_DE", "1.200,5,1", std::nullopt}, {"de_DE", "1 200", std::nullopt},
        // More than three digits before a group mark is no grouping: never 1,234,567 or 12,345,678.5.
        {"de_DE", "1234.567", std::nullopt}, {"de_DE", "12345.678,5", std::nullopt},
        {"en_US", "1234,567", std::nullopt}, {"en_US", "12345,678.5", std::nullopt},
        {"en_US", "1,200", 1200.0},      {"en_US", "1,000", 1000.0},      {"en_US", "1,200.5", 1200.5},
        {"en_US", "1.200", 1.2},         {"en_US", "3,5", std::nullopt},  {"en_US", "1.234,5", std::nullopt},
        {"en_US", ",5", std::nullopt},   {"en_US", "12,34,567", std::nullopt},
        {"ru_RU", "1 200", 1200.0},      {"ru_RU", "1\u00A0200,5", 1200.5}, {"ru_RU", "420,5", 420.5},
        {"ru_RU", "420.5", std::nullopt}, {"ru_RU", "1 20", std::nullopt},
        {"fr_FR", "1 200,5", 1200.5},    {"fr_FR", "1\u202F200", 1200.0}, {"fr_FR", "1.200", std::nullopt},
        {"de_CH", "1'200.5", 1200.5},    {"de_CH", "1\u2019200", 1200.0}, {"de_CH", "1,5", std::nullopt},
        {"C", "1200.5", 1200.5},         {"C", "1,200", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
        // The locale is switched and restored inside marksOf for each case, so reading the text
        // depends on the marks passed in and not on the default locale at that moment.
        const auto value = readTypedNumber(c.typed, marksOf(c.locale));
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

// A field shows the desktop's marks, and what it shows reads back as the value.
TEST(TypedNumberText, FieldsShowTheDesktopsMarksAndReadThemBack) {
    struct Case {
        const char* locale;
        const char* pointText;
        const char* shown;
    };
    // Grouping starts at the fourth digit: 999.5 stays as it is and 1200 becomes "1,200". The sign
    // stays outside the groups, as in "-1.234.567,25". The dash for a missing value and the
    // exponent form pass through unchanged.
    const Case cases[] = {
        {"de_DE", "420.5", "420,5"},      {"de_DE", "1200.5", "1.200,5"}, {"de_DE", "-1234567.25", "-1.234.567,25"},
        {"en_US", "1200", "1,200"},       {"en_US", "999.5", "999.5"},    {"ru_RU", "1200.5", "1\u00A0200,5"},
        {"C", "1200.5", "1200.5"},        {"de_DE", "—", "—"},            {"de_DE", "1e-07", "1e-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.pointText);
        const NumberMarks marks = marksOf(c.locale);
        EXPECT_EQ(withMarks(c.pointText, marks), c.shown);
        // The dash is no number and so has nothing to read back; for it the shown text alone is
        // checked. For the others the two optionals are compared exactly, so a text that is shown
        // but then refused fails too.
        if (const auto value = parseTypedNumber(c.pointText)) {
            EXPECT_EQ(readTypedNumber(withMarks(c.pointText, marks), marks), value);
        }
    }
    // The refusal names the text, cut when long, and how the desktop writes a number.
    EXPECT_EQ(unreadNumberRefusal("Bore (mm)", "420.5", marksOf("de_DE")),
              "Bore (mm): \"420.5\" is no number as this desktop writes numbers, such as 1.234,5");
    // A pasted text can be of any length. The message must stay under 200 bytes, with the ellipsis
    // inside the quotes to show that the text was cut there and did not end there.
    const std::string refusal = unreadNumberRefusal("Bore (mm)", std::string(200000, 'x'), marksOf("en_US"));
    EXPECT_LT(refusal.size(), 200u);
    EXPECT_NE(refusal.find("x…\" is no number"), std::string::npos);
}

// The fixed form rounds to the given digits, so 152.6 at none gives "153", and a NaN becomes the
// dash. The trimmed form takes a least and a greatest number of decimals: with 1 and 4, 50 keeps
// "50.0", 12.34 stops at two and a third of 100 is cut to "33.3333".
TEST(TypedNumberText, FormatsWithPointAndFixedOrTrimmedDigits) {
    EXPECT_EQ(formatFixedDigits(20.0, 2), "20.00");
    EXPECT_EQ(formatFixedDigits(152.6, 0), "153");
    EXPECT_EQ(formatFixedDigits(std::numeric_limits<double>::quiet_NaN(), 2), "—");
    EXPECT_EQ(formatTrimmedDigits(50.0, 1, 4), "50.0");
    EXPECT_EQ(formatTrimmedDigits(100.0 / 3.0, 1, 4), "33.3333");
    EXPECT_EQ(formatTrimmedDigits(12.34, 1, 4), "12.34");
    EXPECT_EQ(formatShortest(990.0), "990");
    EXPECT_EQ(formatShortest(0.5), "0.5");
}

// ---- Row visibility ----

TEST(StageGridRows, VisibilityFollowsTheValveTypesOfAllStages) {
    // Keys under present must have a row, keys under absent must have none, and labels pairs a key
    // with its exact English label. An empty list makes no claim.
    struct Case {
        const char* name;
        std::vector<CompressorParams> stages;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        std::vector<std::pair<const char*, const char*>> labels;
    };
    const std::vector<const char*> ringRows = {"seatInnerDiameterM", "seatOuterDiameter", "ringWallThicknessM"};
    // A row is there when at least one stage uses its field. A set with one kind of element names
    // it in the labels ("Poppet mass"); a mixed set falls back to "Moving element". Ring diameter
    // rows follow the largest ring count among ring valves: counts 3 and 2 give ringOD3 but no
    // ringOD4, and a single ring gives none. A count of 8 on a plate or poppet brings no ring
    // rows, since the count alone does not decide.
    const Case cases[] = {
        {"poppet only",
         {stageOf(ValveType::Poppet, ValveSubtype::Conical)},
         {"nPoppetsPerValve", "poppetSeatAngleDeg", "poppetCrownRadiusMm"},
         {"seatInnerDiameterM", "seatOuterDiameter", "seatChannelWidthM", "ringWallThicknessM",
          "ringEdgeCrownRadiusMm", "seatIsPeek", "ringOD1", "poppetStemDiameterMm", "poppetGuideLengthMm", "nRings",
          "ringThickness"},
         {{"valveID", "Seat Ø per poppet (mm)"}, {"ringMass", "Poppet mass (g, each)"},
          {"springPreload", "Preload  (N  per poppet)"}, {"numberOfSprings", "Springs  per poppet  [pcs]"},
          {"ringMaterial", "Poppet material"}}},
        // Rows needed by one stage stay, under labels that fit both kinds of element.
        {"ring and poppet",
         {stageOf(ValveType::FlatRing, ValveSubtype::Single), stageOf(ValveType::Poppet, ValveSubtype::Conical)},
         {"seatInnerDiameterM", "seatOuterDiameter", "seatChannelWidthM", "ringWallThicknessM", "nPoppetsPerValve",
          "poppetSeatAngleDeg", "poppetCrownRadiusMm", "nRings", "ringThickness"},
         {"ringOD1"},
         {{"valveID", "Seat Ø / nose Ø (mm)"}, {"nRings", "Plate, Rings /valve"},
          {"ringMass", "Moving element mass (g, each)"}, {"springPreload", "Preload  (N  per moving element)"},
          {"springK", "Stiffness  (N/mm  per moving element)"},
          {"numberOfSprings", "Springs  per moving element  [pcs]"}, {"ringMaterial", "Moving element material"}}},
        {"plate only",
         {stageOf(ValveType::Plate, ValveSubtype::FlatPlate, 6), stageOf(ValveType::Plate, ValveSubtype::MultiPlate, 4)},
         {"seatChannelWidthM", "nRings", "ringThickness"},
         {"seatInnerDiameterM", "ringWallThicknessM", "ringOD1", "nPoppetsPerValve"},
         {{"nRings", "Plates per valve"}, {"valveID", "Nose dia (mm)"}, {"ringMaterial", "Plate material"},
          {"springK", "Stiffness  (N/mm  per plate)"}}},
        {"plate and ring segment",
         {stageOf(ValveType::Plate, ValveSubtype::FlatPlate), stageOf(ValveType::RingSegment, ValveSubtype::Segment2)},
         {"nRings", "seatInnerDiameterM"},
         {},
         {{"nRings", "Plate, Rings /valve"}, {"ringMaterial", "Moving element material"}}},
        {"channel only",
         {stageOf(ValveType::Channel, ValveSubtype::StripStandard, 4)},
         {"seatChannelWidthM", "springWireDiameterMm"},
         {"seatInnerDiameterM", "seatOuterDiameter", "ringWallThicknessM", "nRings", "ringOD1", "reedLengthM"},
         {{"ringMaterial", "Ring material"}}},
        {"guided stem",
         {stageOf(ValveType::Poppet, ValveSubtype::GuidedStem)},
         {"poppetStemDiameterMm", "poppetGuideLengthMm"},
         {},
         {}},
        {"radiused ring edge",
         {stageOf(ValveType::FlatRing, ValveSubtype::RadiusedRing)},
         {"ringEdgeCrownRadiusMm", "seatIsPeek"},
         {"poppetStemDiameterMm"},
         {}},
        {"reed and feather only",
         {stageOf(ValveType::Reed, ValveSubtype::Cantilever), stageOf(ValveType::Feather, ValveSubtype::FeatherStandard)},
         {"reedLengthM", "reedWidthM", "reedThicknessM", "reedYoungGPa", "nStrips", "ringThickness"},
         {"springWireDiameterMm", "springMeanCoilDiameterMm", "numberOfSprings", "springActiveCoils",
          "springFreeHeightMm", "springMaterial", "seatChannelWidthM", "nRings"},
         {{"springPreload", "Preload  (N  per strip)"}, {"ringMaterial", "Strip material"}}},
        {"rings 3 and 2",
         {stageOf(ValveType::FlatRing, ValveSubtype::Single, 3), stageOf(ValveType::FlatRing, ValveSubtype::Single, 2)},
         {"ringOD1", "ringID1", "ringOD3", "ringID3"},
         {"ringOD4"},
         {{"ringOD3", "Ring 3 OD (mm)"}, {"ringID2", "Ring 2 ID (mm)"}}},
        {"single-ring stages", {stageOf(ValveType::FlatRing, ValveSubtype::Single, 1)}, {}, {"ringOD1"}, {}},
        {"many plates without ring valves",
         {stageOf(ValveType::Plate, ValveSubtype::FlatPlate, 8), stageOf(ValveType::Poppet, ValveSubtype::Conical, 8)},
         {},
         {"ringOD1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sections = sectionsFor(c.stages);
        for (const char* key : c.present) EXPECT_NE(findRow(sections, key), nullptr) << key;
        for (const char* key : c.absent) EXPECT_EQ(findRow(sections, key), nullptr) << key;
        for (const auto& [key, label] : c.labels) EXPECT_EQ(row(sections, key).label, label) << key;
        // The strip section must be present exactly when anyStageIsCantilever says so, which ties
        // the grid to that function in both directions for each set of the table, the sets without
        // strips included.
        const bool stripSection = std::any_of(sections.begin(), sections.end(),
                                              [](const GridSectionModel& s) { return s.key == "strip"; });
        EXPECT_EQ(stripSection, anyStageIsCantilever(c.stages));
    }
}

TEST(StageGridRows, RingRowCountIsBoundedWhateverTheFileHolds) {
    // The count comes from a stored record, and one row per ring would mean a billion rows here.
    // The rows stop at 200, the same limit to which a typed nRings is clamped.
    const auto sections = sectionsFor({stageOf(ValveType::FlatRing, ValveSubtype::Single, 1'000'000'000)});
    EXPECT_NE(findRow(sections, "ringOD200"), nullptr);
    EXPECT_EQ(findRow(sections, "ringOD201"), nullptr);
}

TEST(StageGridRows, SpecialLinesAppearOnlyWhenTheyCanShowSomething) {
    // With two stages, a first context value of 1 brings the lowDPBadge row and 2 does not. The
    // flag beside it decides on typeDiagram alone, with the first value held at 0 in both checks.
    const std::vector<CompressorParams> two(2);
    EXPECT_NE(findRow(stageGridSections(two, {1, false}), "lowDPBadge"), nullptr);
    EXPECT_EQ(findRow(stageGridSections(two, {2, false}), "lowDPBadge"), nullptr);
    EXPECT_EQ(findRow(stageGridSections(two, {0, false}), "typeDiagram"), nullptr);
    EXPECT_NE(findRow(stageGridSections(two, {0, true}), "typeDiagram"), nullptr);
}

TEST(StageGridRows, StructureKeyChangesWithRowsAndLanguageNotWithValues) {
    std::vector<CompressorParams> stages{stageOf(ValveType::FlatRing, ValveSubtype::Single)};
    const std::string base = gridStructureKey(sectionsFor(stages));
    // A changed number leaves the same rows under the same labels, so the key must stay equal. The
    // valve type changed next brings other rows and must change it.
    stages[0].boreDiameter = 0.5;
    EXPECT_EQ(gridStructureKey(sectionsFor(stages)), base);
    stages[0].valveType = ValveType::Poppet;
    EXPECT_NE(gridStructureKey(sectionsFor(stages)), base);
    // The valve type is put back first, so that the language is the one difference from the base
    // key. Without this the last check would pass through the valve type alone.
    stages[0].valveType = ValveType::FlatRing;
    const LanguageGuard german(l10n::AppLanguage::De);
    EXPECT_NE(gridStructureKey(sectionsFor(stages)), base);
}

// A literal label as the Russian interface shows it: its words as written, its field's unit in Russian.
std::string withRussianUnit(std::string label) {
    // The patterns carry their bracket, and where needed what follows, so that they match a unit
    // and no letter inside a word. "(N " with its space does not match "(N/mm ", which has an
    // entry of its own. "[mm" is left open to cover both "[mm]" and "[mm | 0=auto]". Units without
    // an entry, such as °C and Pa·s, stay as they are.
    const std::pair<std::string_view, std::string_view> units[] = {
        {"[mm", "[мм"}, {"(mm)", "(мм)"}, {"(N/mm ", "(Н/мм "}, {"(N ", "(Н "}, {"(g,", "(г,"}, {"[h]", "[ч]"}};
    // Each pattern is replaced at its first occurrence only. The length to replace is that of the
    // English text in bytes; the Cyrillic letters take more bytes, so the label grows.
    for (const auto& [english, russian] : units)
        if (const std::size_t at = label.find(english); at != std::string::npos) label.replace(at, english.size(), russian);
    return label;
}

// The labels given as English literals, the element words and the neutral
// labels of a mixed set included, read the same in every interface language
// but for the unit, which Russian writes its own way;
// the keyed labels beside them follow the language.
TEST(StageGridRows, LiteralLabelsReadTheSameInEveryLanguage) {
    // Each stage brings rows that the list below needs: the two radiused rings bring ringOD2 and
    // the edge radius, the guided stem its diameter and length, the reed the strip section. The
    // mix of elements also yields the neutral "moving element" wording.
    const std::vector<CompressorParams> mixed{stageOf(ValveType::FlatRing, ValveSubtype::RadiusedRing, 2),
                                              stageOf(ValveType::Poppet, ValveSubtype::GuidedStem),
                                              stageOf(ValveType::Reed, ValveSubtype::Cantilever)};
    const std::pair<const char*, const char*> literals[] = {
        {"connectingRodLengthMm", "Conn. rod L [mm]  (0=auto 3.5×stroke)"},
        {"declaredDisTempC", "Dis. T declared (°C)"},
        {"valveID", "Seat Ø / nose Ø (mm)"},
        {"ringEdgeCrownRadiusMm", "Ring edge crown radius R  [mm | 0=auto]"},
        {"seatIsPeek", "Replaceable PEEK seat"},
        {"ringOD2", "Ring 2 OD (mm)"},
        {"ringID1", "Ring 1 ID (mm)"},
        {"nPoppetsPerValve", "Poppets per valve  [pcs]"},
        {"poppetSeatAngleDeg", "Seat half-angle θ  [° | 0=auto]"},
        {"poppetCrownRadiusMm", "Crown radius R_c  [mm | 0=auto]"},
        {"poppetStemDiameterMm", "Stem diameter  [mm | 0=auto]"},
        {"poppetGuideLengthMm", "Guide length  [mm | 0=auto]"},
        {"ringMass", "Moving element mass (g, each)"},
        {"springPreload", "Preload  (N  per moving element)"},
        {"springK", "Stiffness  (N/mm  per moving element)"},
        {"springWireDiameterMm", "Spring wire d  [mm]"},
        {"springMeanCoilDiameterMm", "Spring coil D  [mm]"},
        {"numberOfSprings", "Springs  per moving element  [pcs]"},
        {"springActiveCoils", "Active coils  n_active  [—]"},
        {"springFreeHeightMm", "Spring free height  [mm]"},
        {"springMaterial", "Spring material"},
        {"serviceHours", "Service interval  [h]"},
        {"ringMaterial", "Moving element material"},
        {"odeStepsPerRev", "ODE steps/rev"},
        {"gasDewPointSucC", "Gas dew point suc [°C]  (-999=skip)"},
        {"sucDuctLengthMm", "Suc duct length  [mm]"},
        {"disDuctLengthMm", "Dis duct length  [mm]"},
        {"gasViscosityMuPas", "Gas viscosity μ  [Pa·s]  (0=auto)"},
        {"valveSeatGapMm", "Seat gap h  [mm]  (0=auto 0.01)"},
        {"kReal", "k (isentropic)"},
    };
    const std::vector<CompressorParams> plates{stageOf(ValveType::Plate, ValveSubtype::FlatPlate, 6)};
    const std::pair<const char*, const char*> plateLiterals[] = {
        {"nRings", "Plates per valve"},
        {"springK", "Stiffness  (N/mm  per plate)"},
        {"numberOfSprings", "Springs  per plate  [pcs]"},
        {"ringMaterial", "Plate material"},
    };
    // A mushroom disc stands in for the poppet kind here: its labels must be the poppet ones, such
    // as "Poppet mass (g, each)".
    const std::vector<CompressorParams> poppets{stageOf(ValveType::MushroomDisc, ValveSubtype::DiscStandard)};
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        SCOPED_TRACE(static_cast<int>(language));
        // The guard lives for one pass of the loop, so each language starts from English. The
        // sections are built after it in the same pass, because they carry labels already made in
        // the current language.
        const LanguageGuard guard(language);
        // The expected text is the English literal itself except in Russian, where the unit is
        // swapped. The strip title and "Poppet material" below are compared without it, as they
        // hold no unit.
        const auto shown = [language](const char* label) {
            return language == l10n::AppLanguage::Ru ? withRussianUnit(label) : std::string(label);
        };
        const auto sections = sectionsFor(mixed);
        for (const auto& [key, label] : literals) EXPECT_EQ(row(sections, key).label, shown(label)) << key;
        EXPECT_TRUE(std::any_of(sections.begin(), sections.end(), [](const GridSectionModel& s) {
            return s.title == "Strip / Reed Geometry";
        }));
        const auto plateSections = sectionsFor(plates);
        for (const auto& [key, label] : plateLiterals) EXPECT_EQ(row(plateSections, key).label, shown(label)) << key;
        const auto poppetSections = sectionsFor(poppets);
        EXPECT_EQ(row(poppetSections, "valveID").label, shown("Seat Ø per poppet (mm)"));
        EXPECT_EQ(row(poppetSections, "ringMass").label, shown("Poppet mass (g, each)"));
        EXPECT_EQ(row(poppetSections, "ringMaterial").label, "Poppet material");
    }
    {
        const LanguageGuard russian(l10n::AppLanguage::Ru);
        // Written out by hand, so that one Russian label is checked without the help of
        // withRussianUnit, on which the loop above depends.
        EXPECT_EQ(row(sectionsFor(mixed), "springK").label, "Stiffness  (Н/мм  per moving element)");
    }
    const LanguageGuard german(l10n::AppLanguage::De);
    const auto sections = sectionsFor(mixed);
    // The counterpart to the literals: these labels are looked up by language and must appear in
    // German. The nRings label of the mixed set and valveID of the plates show that wording chosen
    // by valve kind can be translated too.
    EXPECT_EQ(row(sections, "stroke").label, "Kolbenhub (mm)");
    EXPECT_EQ(row(sections, "nRings").label, "Platte, Ringe /Ventil");
    const auto plateSections = sectionsFor(plates);
    EXPECT_EQ(row(plateSections, "ringMass").label, "Platten-/Ringmasse (g)");
    EXPECT_EQ(row(plateSections, "valveID").label, "Nasen-Ø (mm)");
}

// Stage 5 of five turned poppet, as a user does with the demo: the ring
// stages keep their thickness, the rows of one kind of valve read "—" in the
// columns of the other and take no edit there.
TEST(StageGridRows, MixedStagesShowAFieldOnlyWhereTheValveUsesIt) {
    std::vector<CompressorParams> stages(4, stageOf(ValveType::FlatRing, ValveSubtype::MultiRadiusedRing));
    for (CompressorParams& p : stages) p.ringThickness = 0.0035;
    stages.push_back(stageOf(ValveType::Poppet, ValveSubtype::Spherical));
    // The poppet stage is given a thickness on purpose. Its cell must still show the dash, which
    // proves that the dash follows from the valve type and not from an empty field.
    stages[4].ringThickness = 0.002;
    stages[4].nPoppetsPerValve = 6;
    // Built before the last fields are set below. That works because a row reads the stage handed
    // to it at the time of the call; the sections hold no copy of the values that the cells would
    // show.
    const auto sections = sectionsFor(stages);
    struct Case {
        const char* key;
        const char* ringStage;
        const char* poppetStage;
    };
    const Case cases[] = {
        {"ringThickness", "3.5", "—"},
        {"seatInnerDiameterM", "50", "—"},
        {"nPoppetsPerValve", "—", "6"},
        {"nRings", "1", "—"},
        {"springPreload", "1.0", "1.0"},
    };
    const CompressorParams& poppet = stages[4];
    // Both references point into the vector, so no stage may be added after this: a push_back
    // could move the storage and leave them dangling.
    CompressorParams& ring = stages[0];
    ring.seatInnerDiameterM = 0.05;
    ring.springPreload = stages[4].springPreload = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GridRowModel& r = row(sections, c.key);
        const std::pair<const CompressorParams*, std::string_view> columns[] = {{&ring, c.ringStage},
                                                                                {&poppet, c.poppetStage}};
        for (const auto& [stage, shown] : columns) {
            EXPECT_EQ(cellText(r, *stage), shown);
            // Display and edit must agree: "2" is taken exactly where the cell shows a value and
            // refused where it shows the dash. The preload row, used by both valves, takes it in
            // both columns.
            EXPECT_EQ(applyTypedText(r, *stage, "2").has_value(), shown != "—");
        }
    }
    // A row no stage needs stays away.
    EXPECT_EQ(findRow(sections, "reedLengthM"), nullptr);
}

// ---- Conversion and clamps ----

// What a cell shows, typed back as it stands, stores the value it came from:
// an input copied off the screen is the input (to the conversion's last bits).
TEST(StageGridCells, ShownInputsReadBackAsStored) {
    struct Case {
        const char* key;
        double CompressorParams::*field;
        double stored;
    };
    // Each stored value needs no more decimals than its cell shows, so nothing is lost on the way
    // out. For example 650 N/m is shown as "0.65", and 0.65 typed back times 1000 gives 650 again.
    const Case cases[] = {
        {"springK", &CompressorParams::springK, 650.0},               // N/m, shown 0.65 N/mm
        {"springK", &CompressorParams::springK, 750.0},               // shown 0.75 N/mm
        {"seatInnerDiameterM", &CompressorParams::seatInnerDiameterM, 0.04375},  // shown 43.75 mm
        {"stroke", &CompressorParams::stroke, 0.1526},                // shown 152.6 mm
        {"liftDisInch", &CompressorParams::liftDisInch, 0.07},        // shown 1.778 mm
        {"tSucC", &CompressorParams::tSucC, 35.25},                   // shown 35.25 °C
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CompressorParams p;
        p.*c.field = c.stored;
        const auto sections = sectionsFor({p});
        const GridRowModel& r = row(sections, c.key);
        CompressorParams blank = p;
        // The field is emptied in the record that receives the text. If it kept the stored value,
        // an edit that wrote nothing would still pass.
        blank.*c.field = 0.0;
        const auto back = applyTypedText(r, blank, cellText(r, p));
        ASSERT_TRUE(back.has_value());
        // The tolerance is relative to the stored value, as the fields differ widely in size: 750
        // for a spring rate against 0.04375 for a diameter in metres.
        EXPECT_NEAR((*back).*c.field, c.stored, 1e-12 * c.stored);
    }
}

TEST(StageGridCells, ShowStoredValuesInDisplayUnits) {
    struct Case {
        const char* key;
        void (*setup)(CompressorParams&);
        const char* expected;
    };
    // How many decimals remain depends on the row: 150 mm of stroke is shown bare, a wall of 6 mm
    // as "6.0", a reed thickness as "0.500". Lifts are stored in inches, so 0.1 × 25.4 gives
    // "2.54". A stored 0 for the ODE steps or coupling iterations shows a default instead, 720 and
    // 3. The reed cases set the valve type first, since their rows would otherwise be missing.
    const Case cases[] = {
        {"stroke", [](CompressorParams& p) { p.stroke = 0.1526; }, "152.6"},
        {"stroke", [](CompressorParams& p) { p.stroke = 0.15; }, "150"},
        {"boreDiameter", [](CompressorParams& p) { p.boreDiameter = 0.3; }, "300"},
        {"heClearance", [](CompressorParams& p) { p.heClearance = 0.08; }, "8.00"},
        {"ceClearance", [](CompressorParams& p) { p.ceClearance = 0.14; }, "14.00"},
        {"heRodDiameter", [](CompressorParams& p) { p.heRodDiameter = 0.05; }, "50"},
        {"ceRodDiameter", [](CompressorParams& p) { p.ceRodDiameter = 0.07; }, "70"},
        {"liftInch", [](CompressorParams& p) { p.liftInch = 0.1; }, "2.54"},
        {"liftDisInch", [](CompressorParams& p) { p.liftDisInch = 0.07; }, "1.778"},
        {"valveOD", [](CompressorParams& p) { p.valveOD = 0.13; }, "130"},
        {"dischargeValveOD", [](CompressorParams& p) { p.dischargeValveOD = 0.12; }, "120"},
        {"valveID", [](CompressorParams& p) { p.valveID = 0.06; }, "60"},
        {"seatInnerDiameterM", [](CompressorParams& p) { p.seatInnerDiameterM = 0.05; }, "50"},
        {"seatOuterDiameter", [](CompressorParams& p) { p.seatOuterDiameter = 0.125; }, "125"},
        {"ringWallThicknessM", [](CompressorParams& p) { p.ringWallThicknessM = 0.006; }, "6.0"},
        {"ringThickness", [](CompressorParams& p) { p.ringThickness = 0.0035; }, "3.5"},
        {"reedLengthM", [](CompressorParams& p) { p.valveType = ValveType::Reed; p.reedLengthM = 0.038; }, "38.0"},
        {"reedWidthM", [](CompressorParams& p) { p.valveType = ValveType::Reed; p.reedWidthM = 0.0194; }, "19.4"},
        {"springK", [](CompressorParams& p) { p.springK = 2500.0; }, "2.5"},
        {"springK", [](CompressorParams& p) { p.springK = 12000.0; }, "12.0"},
        {"springK", [](CompressorParams& p) { p.springK = 650.0; }, "0.65"},
        {"springK", [](CompressorParams& p) { p.springK = 750.0; }, "0.75"},
        {"seatInnerDiameterM", [](CompressorParams& p) { p.seatInnerDiameterM = 0.04375; }, "43.75"},
        {"stroke", [](CompressorParams& p) { p.stroke = 0.15261234; }, "152.6123"},  // bounded at 4 decimals
        {"ringMass", [](CompressorParams& p) { p.ringMass = 0.012; }, "12.0"},
        {"reedThicknessM", [](CompressorParams& p) { p.valveType = ValveType::Reed; p.reedThicknessM = 0.0005; }, "0.500"},
        {"pipeDiameterM", [](CompressorParams& p) { p.pipeDiameterM = 0.1; }, "100"},
        {"pAtm", [](CompressorParams& p) { p.pAtm = 1.5; }, "1.5000"},
        {"gasViscosityMuPas", [](CompressorParams& p) { p.gasViscosityMuPas = 1.8e-5; }, "0.000018"},
        {"odeStepsPerRev", [](CompressorParams& p) { p.odeStepsPerRev = 0; }, "720"},
        {"couplingIterations", [](CompressorParams& p) { p.couplingIterations = 0; }, "3"},
        {"nCylinders", [](CompressorParams& p) { p.nCylinders = 2; }, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CompressorParams p;
        c.setup(p);
        // Built after the setup has run, because a setup may change the valve type and with it the
        // rows on offer.
        const auto sections = sectionsFor({p});
        EXPECT_EQ(cellText(row(sections, c.key), p), c.expected);
    }
    // A metre row's getter gives millimetres; at two digits 0.02 m reads 20.00.
    CompressorParams p;
    p.seatChannelWidthM = 0.02;
    EXPECT_EQ(formatFixedDigits(row(sectionsFor({p}), "seatChannelWidthM").get(p), 2), "20.00");
}

// Rows of a value held per end or side, on a stage whose ends all differ: each
// row shows its own field, and typing into it writes that field and no other.
TEST(StageGridCells, EndWiseRowsShowAndWriteTheirOwnField) {
    CompressorParams start;
    // No two fields of a pair hold the same number. A row bound to the wrong end or side would
    // therefore show a wrong text, not pass by chance.
    start.heSuctionValves = 1;
    start.heDischargeValves = 2;
    start.ceSuctionValves = 3;
    start.ceDischargeValves = 4;
    start.pSucGauge = 2.5;
    start.pDisGauge = 7.5;
    start.heRodDiameter = 0.045;
    start.ceRodDiameter = 0.07;
    start.heClearance = 0.11;
    start.ceClearance = 0.13;
    start.liftInch = 0.1;
    start.liftDisInch = 0.07;
    start.valveOD = 0.13;
    start.dischargeValveOD = 0.12;
    struct Case {
        const char* key;
        const char* shown;
        const char* typed;
        void (*expected)(CompressorParams&);
    };
    // Each typed value differs from the one shown, so a write that does not happen is noticed.
    // Texts are in the row's unit and the expected values in the stored one: a lift of 2.032 mm
    // divided by 25.4 is 0.08 inch, and 12 % is 0.12.
    const Case cases[] = {
        {"heSuctionValves", "1", "5", [](CompressorParams& p) { p.heSuctionValves = 5; }},
        {"heDischargeValves", "2", "6", [](CompressorParams& p) { p.heDischargeValves = 6; }},
        {"ceSuctionValves", "3", "7", [](CompressorParams& p) { p.ceSuctionValves = 7; }},
        {"ceDischargeValves", "4", "8", [](CompressorParams& p) { p.ceDischargeValves = 8; }},
        {"pSucGauge", "2.50", "3", [](CompressorParams& p) { p.pSucGauge = 3.0; }},
        {"pDisGauge", "7.50", "9", [](CompressorParams& p) { p.pDisGauge = 9.0; }},
        {"heRodDiameter", "45", "40", [](CompressorParams& p) { p.heRodDiameter = 0.04; }},
        {"ceRodDiameter", "70", "60", [](CompressorParams& p) { p.ceRodDiameter = 0.06; }},
        {"heClearance", "11.00", "12", [](CompressorParams& p) { p.heClearance = 0.12; }},
        {"ceClearance", "13.00", "14", [](CompressorParams& p) { p.ceClearance = 0.14; }},
        {"liftInch", "2.54", "2.032", [](CompressorParams& p) { p.liftInch = 0.08; }},
        {"liftDisInch", "1.778", "1.524", [](CompressorParams& p) { p.liftDisInch = 0.06; }},
        {"valveOD", "130", "140", [](CompressorParams& p) { p.valveOD = 0.14; }},
        {"dischargeValveOD", "120", "110", [](CompressorParams& p) { p.dischargeValveOD = 0.11; }},
    };
    const auto sections = sectionsFor({start});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cellText(row(sections, c.key), start), c.shown);
        const std::optional<CompressorParams> result = applyTypedText(row(sections, c.key), start, c.typed);
        ASSERT_TRUE(result.has_value());
        CompressorParams expected = start;
        c.expected(expected);
        // Unit conversions may leave the last bit: the changed field is compared near, the rest exactly.
        CompressorParams written = *result;
        // Every listed field is compared in each case, not just the edited one, so a value written
        // to the wrong end is caught here: it is off by far more than 1e-12. The valve counts are
        // not listed and must match exactly below.
        for (double CompressorParams::*field :
             {&CompressorParams::pSucGauge, &CompressorParams::pDisGauge, &CompressorParams::heRodDiameter,
              &CompressorParams::ceRodDiameter, &CompressorParams::heClearance, &CompressorParams::ceClearance,
              &CompressorParams::liftInch, &CompressorParams::liftDisInch, &CompressorParams::valveOD,
              &CompressorParams::dischargeValveOD}) {
            EXPECT_NEAR(written.*field, expected.*field, 1e-12);
            // Once compared, the field takes the expected value, so that a rounding difference in
            // the last bit cannot upset the equality of the whole record. That equality covers the
            // fields this test does not name.
            written.*field = expected.*field;
        }
        EXPECT_EQ(written, expected);
    }
}

TEST(StageGridCells, StoreTypedValuesConvertedTruncatedAndClamped) {
    struct Case {
        const char* name;
        const char* key;
        const char* text;
        // Reads the field straight from the record in its stored unit, not through the row's
        // getter. A wrong factor used in both getter and setter would cancel out there and stay
        // hidden.
        double (*stored)(const CompressorParams&);
        double expected;
    };
    // The first cases convert, for instance 12.5 % to 0.125 and 3 N/mm to 3000 N/m. The later ones
    // clamp: a crown radius of -3 becomes 0, a seat angle of 120 becomes 90, and 0.4 springs
    // become 1. The count of springs is no whole-number row, so 2.5 is stored as typed. A dew
    // point of -999 must pass unclamped, as its label gives that number a meaning of its own.
    const Case cases[] = {
        {"mm to m", "seatChannelWidthM", "15", [](const CompressorParams& p) { return p.seatChannelWidthM; }, 0.015},
        {"stroke", "stroke", "152.6", [](const CompressorParams& p) { return p.stroke; }, 152.6 / 1000.0},
        {"valve OD", "valveOD", "150", [](const CompressorParams& p) { return p.valveOD; }, 0.15},
        {"lift mm to inch", "liftInch", "2.54", [](const CompressorParams& p) { return p.liftInch; }, 0.1},
        {"percent to fraction", "heClearance", "12.5", [](const CompressorParams& p) { return p.heClearance; }, 0.125},
        {"crank-end percent to fraction", "ceClearance", "14", [](const CompressorParams& p) { return p.ceClearance; }, 0.14},
        {"discharge lift mm to inch", "liftDisInch", "1.778", [](const CompressorParams& p) { return p.liftDisInch; }, 0.07},
        {"N/mm to N/m", "springK", "3", [](const CompressorParams& p) { return p.springK; }, 3000.0},
        {"N/mm to N/m decimal", "springK", "8.5", [](const CompressorParams& p) { return p.springK; }, 8500.0},
        {"g to kg", "ringMass", "12", [](const CompressorParams& p) { return p.ringMass; }, 0.012},
        {"pipe mm to m", "pipeDiameterM", "150", [](const CompressorParams& p) { return p.pipeDiameterM; }, 0.15},
        {"negative kept", "gasDewPointSucC", "-999", [](const CompressorParams& p) { return p.gasDewPointSucC; }, -999.0},
        {"crown radius floor", "ringEdgeCrownRadiusMm", "-3",
         [](const CompressorParams& p) { return p.ringEdgeCrownRadiusMm; }, 0.0},
        {"seat angle ceiling", "poppetSeatAngleDeg", "120", [](const CompressorParams& p) { return p.poppetSeatAngleDeg; }, 90.0},
        {"seat angle floor", "poppetSeatAngleDeg", "-5", [](const CompressorParams& p) { return p.poppetSeatAngleDeg; }, 0.0},
        {"springs floor", "numberOfSprings", "0.4", [](const CompressorParams& p) { return p.numberOfSprings; }, 1.0},
        {"springs not truncated", "numberOfSprings", "2.5", [](const CompressorParams& p) { return p.numberOfSprings; }, 2.5},
        {"service floor", "serviceHours", "0", [](const CompressorParams& p) { return p.serviceHours; }, 1.0},
        {"k typed", "kReal", "1.31", [](const CompressorParams& p) { return p.kReal; }, 1.31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A poppet and a radiused ring bring in every row; each value goes to a stage that uses it.
        const std::vector<CompressorParams> stages{stageOf(ValveType::Poppet, ValveSubtype::Conical),
                                                   stageOf(ValveType::FlatRing, ValveSubtype::RadiusedRing)};
        const auto sections = sectionsFor(stages);
        const GridRowModel& r = row(sections, c.key);
        const auto result = applyTypedText(r, stageUsing(r, stages), c.text);
        ASSERT_TRUE(result.has_value());
        EXPECT_DOUBLE_EQ(c.stored(*result), c.expected);
    }
}

TEST(StageGridCells, WholeNumberRowsTruncateThenApplyTheirBounds) {
    struct Case {
        const char* key;
        const char* text;
        std::int64_t expected;
    };
    // The fraction is dropped toward zero and the result is then brought within the bounds: "3.7"
    // gives 3, "-0.5" gives 0, "30" steps rise to 60 and "25000" drop to 20000. A typed "0" for
    // the coupling iterations stores 1, although a stored 0 is shown as 3, so the zero that stands
    // for the default cannot be typed in.
    const Case cases[] = {
        {"nCylinders", "0", 1},          {"nCylinders", "-2", 1},         {"nCylinders", "3.7", 3},
        {"nPoppetsPerValve", "0", 1},    {"nPoppetsPerValve", "2.9", 2},  {"heSuctionValves", "-1", 0},
        {"heSuctionValves", "-0.5", 0},  {"nStrips", "0", 1},             {"nStrips", "7.9", 7},
        {"odeStepsPerRev", "30", 60},    {"odeStepsPerRev", "900.9", 900}, {"odeStepsPerRev", "25000", 20000},
        {"couplingIterations", "0", 1},  {"couplingIterations", "50", 20}, {"nRings", "500", 200},
        {"nRings", "-4", 1},             {"nRings", "0", 1},              {"nRings", "1", 1},
        {"nCylinders", "1000", 1000},    {"nCylinders", "1001", 1000},
    };
    // One stage for each row that depends on the valve: the poppet for nPoppetsPerValve, the reed
    // for nStrips and the ring for nRings. The remaining rows are taken by the first stage that
    // uses them.
    const std::vector<CompressorParams> stages{stageOf(ValveType::Poppet, ValveSubtype::Conical),
                                               stageOf(ValveType::Reed, ValveSubtype::Cantilever),
                                               stageOf(ValveType::FlatRing, ValveSubtype::Single)};
    const auto sections = sectionsFor(stages);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        const GridRowModel& r = row(sections, c.key);
        const auto result = applyTypedText(r, stageUsing(r, stages), c.text);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(r.get(*result), static_cast<double>(c.expected));
    }
}

TEST(StageGridCells, ImpossibleValuesAreRefusedWithTheFieldAndTheRange) {
    // The bounds table in shown units: rows at, below and above each bound (a
    // changed bound fails here); a refused text leaves the record as it was.
    struct Case {
        const char* key;
        const char* text;
        bool accepted;
        const char* range;  //!< what the refusal names
    };
    // These rows refuse where others clamp. The wording tells whether a bound itself is allowed:
    // "from 1" takes 1, while "above -273.15" refuses -273.15 itself, and kReal leaves out both of
    // its ends. The limits are in the shown unit, so the 50.8 mm of lift are 2 inches in the
    // record and the 500 % of clearance a fraction of 5.
    const Case cases[] = {
        {"boreDiameter", "-250", false, "from 1 to 5000"},
        {"boreDiameter", "0", false, "from 1 to 5000"},
        {"boreDiameter", "0.5", false, "from 1 to 5000"},
        {"boreDiameter", "1", true, ""},
        {"boreDiameter", "5000", true, ""},
        {"boreDiameter", "5001", false, "from 1 to 5000"},
        {"stroke", "0", false, "from 1 to 3000"},
        {"stroke", "3000", true, ""},
        {"pSucGauge", "-3", false, "from 0.01 to 10000"},
        {"pSucGauge", "0.009", false, "from 0.01 to 10000"},
        {"pSucGauge", "0.01", true, ""},
        {"pDisGauge", "10000", true, ""},
        {"pDisGauge", "10000.5", false, "above 0 up to 10000"},
        {"tSucC", "-400", false, "above -273.15 up to 1000"},
        {"tSucC", "-273.15", false, "above -273.15 up to 1000"},
        {"tSucC", "-273.1", true, ""},
        {"tSucC", "1000", true, ""},
        {"tSucC", "1000.1", false, "above -273.15 up to 1000"},
        {"liftInch", "-0.01", false, "from 0 to 50.8"},
        {"liftInch", "0", true, ""},
        {"liftInch", "50.8", true, ""},
        {"liftInch", "50.9", false, "from 0 to 50.8"},
        {"heClearance", "500", true, ""},
        {"heClearance", "-1", false, "from 0 to 500"},
        {"springK", "1000000", true, ""},
        {"springK", "1000001", false, "from 0 to 1000000"},
        {"restitutionCoeff", "1", true, ""},
        {"restitutionCoeff", "1.01", false, "from 0 to 1"},
        {"pAtm", "0", false, "above 0 up to 2"},
        {"kReal", "1", false, "above 1 and below 3"},
        {"kReal", "1.0001", true, ""},
        {"kReal", "2.999", true, ""},
        {"kReal", "3", false, "above 1 and below 3"},
        {"ringOD1", "-5", false, "from 0 to 2000"},
        {"ringOD1", "2000", true, ""},
    };
    // Two rings, because a stage with a single ring has no ringOD1 row to type into.
    CompressorParams start = stageOf(ValveType::FlatRing, ValveSubtype::Single, 2);
    start.kRealLocked = true;
    const auto sections = sectionsFor({start});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        const GridRowModel& r = row(sections, c.key);
        const auto result = applyTypedText(r, start, c.text);
        EXPECT_EQ(result.has_value(), c.accepted);
        // The reason comes from a separate call that sees the text but no stage. It must agree
        // with applyTypedText in each case: a message for each refused value and none for an
        // accepted one.
        const auto why = typedRefusal(r, c.text);
        if (c.accepted) {
            EXPECT_FALSE(why.has_value());
            continue;
        }
        ASSERT_TRUE(why.has_value());
        // The message is put together from the row's own label and the number as parsed. Each
        // refused text in this table therefore has to be a readable number; a text such as "abc"
        // would leave nothing to dereference.
        EXPECT_EQ(*why, r.label + ": " + formatShortest(*parseTypedNumber(c.text)) + " is not possible; the value must lie " +
                            c.range + ".");
        // The setter itself refuses too, whoever calls it.
        CompressorParams q = start;
        r.set(q, *parseTypedNumber(c.text));
        EXPECT_EQ(q, start);
    }
}

TEST(StageGridCells, ClampingRowsClampToTheBoundsTable) {
    const std::vector<CompressorParams> stages{stageOf(ValveType::Poppet, ValveSubtype::Conical),
                                               stageOf(ValveType::FlatRing, ValveSubtype::RadiusedRing)};
    const auto sections = sectionsFor(stages);
    struct Case {
        const char* key;
        const char* text;
        double shown;
    };
    // Values past a bound are set to it and not refused: 0 service hours become 1, and 2e7 become
    // 1e7. Since the edit goes through, typedRefusal must have nothing to report, and the angle of
    // exactly 90 must stay untouched.
    const Case cases[] = {
        {"serviceHours", "0", 1.0},          {"serviceHours", "2e7", 1e7},
        {"numberOfSprings", "1001", 1000.0}, {"poppetSeatAngleDeg", "90", 90.0},
        {"springActiveCoils", "-1", 0.0},    {"springFreeHeightMm", "1e4", 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        const GridRowModel& r = row(sections, c.key);
        // The poppet stage serves all the cases, as each of these rows applies to a poppet; no
        // search for a fitting stage is needed.
        const auto result = applyTypedText(r, stages[0], c.text);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(r.get(*result), c.shown);
        EXPECT_FALSE(typedRefusal(r, c.text).has_value());
    }
}

TEST(StageGridCells, RefusedTextKeepsTheStoredValue) {
    CompressorParams p;
    p.stroke = 0.14;
    p.odeStepsPerRev = 0;
    const auto sections = sectionsFor({p});
    // Unreadable texts and numbers too large to parse are both refused before any bound is
    // applied. The step row clamps "25000" to 20000, yet "1e12" must not become 20000 there: it is
    // treated as no usable number.
    for (const char* text : {"", "abc", "nan", "inf", "-inf", "1e300", "1e12", "1.234,5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(applyTypedText(row(sections, "stroke"), p, text).has_value());
        EXPECT_FALSE(applyTypedText(row(sections, "odeStepsPerRev"), p, text).has_value());
    }
    // A setter handed a non-finite value directly leaves the record as it was.
    CompressorParams q = p;
    // Called past the text parser, which would already have stopped these values. The comparison
    // afterwards also catches a NaN that got stored, since NaN is unequal to itself.
    row(sections, "stroke").set(q, std::numeric_limits<double>::quiet_NaN());
    row(sections, "odeStepsPerRev").set(q, std::numeric_limits<double>::infinity());
    EXPECT_EQ(q, p);
}

TEST(StageGridCells, KOverrideEditsLeaveTheLockAlone) {
    CompressorParams p;
    p.kRealLocked = false;
    // Value and lock are two fields behind one row: the text edit writes kReal and must not switch
    // the lock on by itself.
    const auto after = typed(p, "kReal", "1.40");
    EXPECT_DOUBLE_EQ(after.kReal, 1.4);
    EXPECT_FALSE(after.kRealLocked);
    CompressorParams locked = p;
    // The reverse case: setFlag moves the lock and must leave the number alone. It is handed a
    // copy, so p still holds the value to compare with.
    row(sectionsFor({p}), "kReal").setFlag(locked, true);
    EXPECT_TRUE(locked.kRealLocked);
    EXPECT_DOUBLE_EQ(locked.kReal, p.kReal);
}

// ---- Ring lists ----

TEST(RingDiameterRows, SetterPadsWritesAndCutsToTheStagesRings) {
    CompressorParams p = stageOf(ValveType::FlatRing, ValveSubtype::Single, 3);
    // Two diameters for three rings: a list may be shorter than the ring count. The missing third
    // one reads as 0, and typing 60 first pads the list to three entries and then writes 0.06 m
    // into the last. The list of inner diameters must not grow along with it.
    p.ringOuterDiametersM = {0.1, 0.08};
    const auto sections = sectionsFor({p});
    EXPECT_EQ(cellText(row(sections, "ringOD3"), p), "0");
    const auto after = typed(p, "ringOD3", "60");
    ASSERT_EQ(after.ringOuterDiametersM.size(), 3u);
    EXPECT_DOUBLE_EQ(after.ringOuterDiametersM[2], 0.06);
    EXPECT_EQ(after.ringInnerDiametersM.size(), 0u);

    // A value for a ring the stage does not have is dropped, and the list is cut.
    std::vector<double> two = {0.1, 0.08, 0.05};
    // The index counts from 0, so 2 means a third ring, while the last argument says the stage has
    // two. The 60 mm go nowhere, but the surplus third entry is still removed.
    setRingDiameterMm(two, 2, 60.0, 2);
    EXPECT_EQ(two, (std::vector<double>{0.1, 0.08}));

    // A ring count of 0 is treated like 1: the first ring can still be written, 90 mm as 0.09 m,
    // and the two entries behind it are cut away.
    for (std::int64_t rings : {0, 1}) {
        SCOPED_TRACE(rings);
        std::vector<double> list = {0.1, 0.08, 0.05};
        setRingDiameterMm(list, 0, 90.0, rings);
        EXPECT_EQ(list, (std::vector<double>{0.09}));
    }
    // Reading past the end of the list gives 0, the same as an unset diameter, so a caller needs
    // no check of the length beforehand.
    EXPECT_DOUBLE_EQ(ringDiameterMm({0.1}, 5), 0.0);
}

// ---- Pickers ----

TEST(ValvePickerActions, TypeChoiceKeepsSubtypeValidAndResetsRestitution) {
    CompressorParams p = stageOf(ValveType::FlatRing, ValveSubtype::DualRing);
    // A value unlike a default, so that the reset made by choosing another type can be seen. A
    // plate does not offer the dual ring, so the subtype moves to FlatPlate, and the restitution
    // is then the default for that new pair.
    p.restitutionCoeff = 0.123;
    chooseValveType(p, ValveType::Plate);
    EXPECT_EQ(p.valveType, ValveType::Plate);
    EXPECT_EQ(p.valveSubtype, ValveSubtype::FlatPlate);
    EXPECT_DOUBLE_EQ(p.restitutionCoeff, model::defaultRestitution(ValveSubtype::FlatPlate, ValveType::Plate));

    // Within the same type a new subtype resets the restitution as well, here to the default for
    // CfrpPlate.
    chooseSubtype(p, ValveSubtype::CfrpPlate);
    EXPECT_EQ(p.valveSubtype, ValveSubtype::CfrpPlate);
    EXPECT_DOUBLE_EQ(p.restitutionCoeff, model::defaultRestitution(ValveSubtype::CfrpPlate, ValveType::Plate));
}

TEST(ValvePickerActions, ChoosingWhatTheStageAlreadyHasChangesNothing) {
    // A typed restitution (the defaults are 0.7 and the like) and, in the second
    // case, a stored subtype the type does not offer: both stay as they are.
    for (const ValveSubtype subtype : {ValveSubtype::DualRing, ValveSubtype::CpiRS}) {
        SCOPED_TRACE(std::string(model::localizedName(subtype)));
        CompressorParams p = stageOf(ValveType::FlatRing, subtype);
        p.restitutionCoeff = 0.6;
        const CompressorParams before = p;
        // The entry is found by its text, which must be the text the closed cell shows. This
        // stands for a user who opens the menu and picks the type already set.
        for (const MenuChoice& item : menuChoices(CellKind::ValveTypeMenu, p))
            if (item.text == menuCellText(CellKind::ValveTypeMenu, p)) item.apply(p);
        EXPECT_EQ(p, before);
        // The subtype route has to leave the record alone too. A reset of the restitution here
        // would replace the typed 0.6.
        chooseSubtype(p, subtype);
        EXPECT_EQ(p, before);
    }
}

TEST(ValvePickerActions, StoredSubtypeOutsideTheListShowsUntilAnotherIsChosen) {
    CompressorParams p = stageOf(ValveType::FlatRing, ValveSubtype::CpiRS);
    EXPECT_EQ(menuCellText(CellKind::SubtypeMenu, p), std::string(model::localizedName(ValveSubtype::CpiRS)));
    const auto items = menuChoices(CellKind::SubtypeMenu, p);
    // The menu lists the subtypes allowed for the type and no extra entry for the stored one
    // outside them, although the cell goes on showing its name. Choosing the first entry then
    // replaces it with Single.
    ASSERT_EQ(items.size(), model::allowedSubtypes(ValveType::FlatRing).size());
    items.front().apply(p);
    EXPECT_EQ(p.valveSubtype, ValveSubtype::Single);
    EXPECT_EQ(menuCellText(CellKind::SubtypeMenu, p), std::string(model::localizedName(ValveSubtype::Single)));
}

TEST(StageColumnWidths, AColumnWidensToItsLongestMenuTextAndNoFurther) {
    // One unit per byte, so the widest text of a column is its longest name.
    const auto bytes = [](std::string_view text) { return static_cast<int>(text.size()); };
    const std::vector<CompressorParams> stages{stageOf(ValveType::FlatRing, ValveSubtype::Single),
                                               stageOf(ValveType::FlatRing, ValveSubtype::CpiRS)};
    const auto sections = stageGridSections(stages, StageGridContext{});
    // Works out the expected width on its own: the longest text among the menu rows of one stage.
    // It goes stage by stage because each column is sized by its own texts.
    const auto longestOf = [&](const CompressorParams& p) {
        int longest = 0;
        for (const auto& section : sections) {
            for (const auto& row : section.rows) {
                if (isMenuCell(row.cell)) longest = std::max(longest, bytes(menuCellText(row.cell, p)));
            }
        }
        return longest;
    };
    // Makes sure the longest name exceeds the narrow nominal width of 10 used below; otherwise
    // that check would not show a name driving the width.
    ASSERT_GT(longestOf(stages[1]), 10);

    // A nominal width above every name keeps every column at it.
    EXPECT_EQ(stageColumnWidths(sections, stages, 500, 30, bytes), (std::vector<int>{500, 500}));
    // A narrow nominal width: each column takes its own longest name plus the chrome.
    EXPECT_EQ(stageColumnWidths(sections, stages, 10, 30, bytes),
              (std::vector<int>{longestOf(stages[0]) + 30, longestOf(stages[1]) + 30}));
    // Rows that are no menus never widen a column: without sections the nominal width holds.
    EXPECT_EQ(stageColumnWidths({}, stages, 10, 30, bytes), (std::vector<int>{10, 10}));
}

TEST(ValvePickerActions, MaterialAndModelChoicesChangeOneFieldOnly) {
    const CompressorParams before = stageOf(ValveType::Poppet, ValveSubtype::Spherical);
    struct Case {
        CellKind kind;
        const char* item;
    };
    // The entries are chosen by their shown English names, so this test needs the English
    // interface for any name that is translated.
    const Case cases[] = {{CellKind::SpringMaterialMenu, "Hastelloy C-276"},
                          {CellKind::RingMaterialMenu, "Steel"},
                          {CellKind::EosModelMenu, "AGA-8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CompressorParams p = before;
        for (const auto& choice : menuChoices(c.kind, p)) {
            if (choice.text == c.item) choice.apply(p);
        }
        // The expectation starts from the untouched record and changes the one field of the case.
        // Comparing whole records then shows any other field that the choice moved along.
        CompressorParams expected = before;
        if (c.kind == CellKind::SpringMaterialMenu) expected.springMaterial = model::SpringMaterial::HastelloyC276;
        if (c.kind == CellKind::RingMaterialMenu) expected.ringMaterial = model::RingMaterial::Steel;
        if (c.kind == CellKind::EosModelMenu) expected.eosModel = model::EOSModel::Aga8;
        EXPECT_EQ(p, expected);
    }
}

TEST(ValvePickerActions, SubtypeListsFollowEachStagesTypeAndSpringNamesStayEnglish) {
    const auto ring = menuChoices(CellKind::SubtypeMenu, stageOf(ValveType::FlatRing, ValveSubtype::Single));
    const auto reed = menuChoices(CellKind::SubtypeMenu, stageOf(ValveType::Reed, ValveSubtype::Cantilever));
    EXPECT_EQ(ring.size(), 7u);
    EXPECT_EQ(reed.size(), 4u);
    // In force from here to the end of the test, so the spring materials are listed under a German
    // interface and must still carry their English names. The two subtype lists above were built
    // in English, but just their lengths are compared.
    const LanguageGuard german(l10n::AppLanguage::De);
    const auto springs = menuChoices(CellKind::SpringMaterialMenu, CompressorParams{});
    ASSERT_EQ(springs.size(), 2u);
    EXPECT_EQ(springs[0].text, "Spring Steel");
    EXPECT_EQ(springs[1].text, "Hastelloy C-276");
    EXPECT_EQ(menuChoices(CellKind::ValveTypeMenu, CompressorParams{}).size(), 8u);
}

// ---- Stage list ----

TEST(StageListActions, AddStageCarriesThePressureRatioOnAndClearsTheLink) {
    model::HLMProject project;
    project.params.pSucGauge = 2.0;
    // The new stage takes over where the old one ends: its suction is the old discharge of 6, and
    // the ratio 6 / 2 = 3 carries on to a discharge of 18. The link set to 0 below must not be
    // copied; -1 stands for no link.
    project.params.pDisGauge = 6.0;
    project.params.compressorID = "K-1";
    project.params.linkedStageIndex = 0;
    addStage(project);
    ASSERT_EQ(project.additionalStages.size(), 1u);
    const CompressorParams& added = project.additionalStages[0];
    EXPECT_DOUBLE_EQ(added.pSucGauge, 6.0);
    EXPECT_DOUBLE_EQ(added.pDisGauge, 18.0);
    EXPECT_EQ(added.stage, 2);
    EXPECT_EQ(added.linkedStageIndex, -1);
    // Starting from a copy of the first stage covers the fields not named here, such as the
    // compressorID, and would also cover fields added to the record later.
    CompressorParams expected = project.params;  // every other field copied
    expected.pSucGauge = 6.0;
    expected.pDisGauge = 18.0;
    expected.stage = 2;
    expected.linkedStageIndex = -1;
    EXPECT_EQ(added, expected);
}

TEST(StageListActions, AddStageFloorsASmallSuctionPressureAtOneTenth) {
    // The divisor of the ratio is not allowed below 0.1, so each of these gives 3 / 0.1 = 30 and a
    // discharge of 3 × 30 = 90. The NaN needs care in any change to this floor: ordered
    // comparisons with it are false, so a test for "less than 0.1" would let it through.
    for (double suction : {0.1, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(suction);
        model::HLMProject project;
        project.params.pSucGauge = suction;
        project.params.pDisGauge = 3.0;
        addStage(project);
        EXPECT_DOUBLE_EQ(project.additionalStages.back().pDisGauge, 90.0);  // 3 × 3 / 0.1
    }
}

TEST(StageListActions, FourAddsOnTwoStagesNumberThreeToSixThenStopOffering) {
    model::HLMProject project;
    project.params.pSucGauge = 1.0;
    project.params.pDisGauge = 2.0;
    addStage(project);
    for (int i = 0; i < 4; ++i) {
        // The limit of six stages is asked for before each add, as a caller is meant to do. The
        // project starts with its first stage, gets a second from the add above and four more
        // here.
        ASSERT_TRUE(offersAddStage(project));
        addStage(project);
    }
    ASSERT_EQ(project.stageCount(), 6u);
    // The additional stages start at index 0 with stage 2, so index k holds stage k + 2: the four
    // added in the loop, at 1 to 4, carry the numbers 3 to 6.
    for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(project.additionalStages[k].stage, static_cast<std::int64_t>(k) + 2);
    EXPECT_FALSE(offersAddStage(project));
}

TEST(StageListActions, RemoveLastKeepsTheSelectionInsideTheStages) {
    struct Case {
        std::size_t selected;
        std::size_t expected;
    };
    // Three stages shrink to two, leaving the indices 0 and 1. A selection of 2 or 5 moves to the
    // new last stage, 1, while 0 and 1 stay where they are.
    for (const Case c : {Case{2, 1}, Case{0, 0}, Case{1, 1}, Case{5, 1}}) {
        SCOPED_TRACE(c.selected);
        model::HLMProject project;
        project.additionalStages.resize(2);
        EXPECT_EQ(removeLastStage(project, c.selected), c.expected);
        EXPECT_EQ(project.stageCount(), 2u);
    }
    model::HLMProject single;
    // With one stage there is nothing to remove, and the selection comes back as given, even a 3
    // that is not brought into range.
    EXPECT_EQ(removeLastStage(single, 3), 3u);
    EXPECT_FALSE(offersRemoveLast(single));
}

TEST(StageListActions, RunButtonReadsRunningThenAllStagesThenAnalysis) {
    model::HLMProject project;
    auto one = runButtonState(project, false);
    EXPECT_EQ(one.label, "Run Analysis");
    EXPECT_EQ(one.action, RunButtonState::Action::RunFirstStage);
    project.additionalStages.resize(1);
    auto all = runButtonState(project, false);
    EXPECT_EQ(all.label, "Run All Stages");
    EXPECT_EQ(all.action, RunButtonState::Action::RunAllStages);
    // Running is decided first: the project still has two stages, but the button neither offers
    // them nor can be pressed, so a second run cannot be started from it.
    auto busy = runButtonState(project, true);
    EXPECT_EQ(busy.label, "Running…");
    EXPECT_FALSE(busy.enabled);
    EXPECT_EQ(busy.action, RunButtonState::Action::None);
}

// ---- Stage header ----

TEST(StageHeaderText, TitleAndRoundedPressures) {
    // The argument counts from 0 and the title from 1. The pressures below are rounded to whole
    // bar for display, 1.4 to 1 and 4.6 to 5.
    EXPECT_EQ(stageHeaderTitle(0), "Stage 1");
    CompressorParams p;
    p.pSucGauge = 1.4;
    p.pDisGauge = 4.6;
    EXPECT_EQ(stageHeaderSubtitle(p), "1→5 bar");
    // A suction of 0 is enough for "not set"; the discharge still holds 4.6 at this point.
    p.pSucGauge = 0.0;
    EXPECT_EQ(stageHeaderSubtitle(p), "not set");
    const LanguageGuard russian(l10n::AppLanguage::Ru);  // "not set" is English in every language, the unit not
    EXPECT_EQ(stageHeaderSubtitle(p), "not set");
    p.pSucGauge = 1.4;
    EXPECT_EQ(stageHeaderSubtitle(p), "1→5 бар");
}

// ---- Gas mixture ----

TEST(GasMixtureLine, SumColourAndNormalizeOffer) {
    struct Case {
        double sum;
        const char* text;
        bool good;
        bool normalize;
    };
    // Two tolerances are at work. A sum of 100.2 counts as good and still offers to normalize,
    // while 100.0005 is close enough to need neither. Sums of 0, below 0 or infinity get no offer,
    // as scaling by 100 / sum would give no usable mixture.
    const Case cases[] = {
        {0.0, "0.0000 mol%", false, false},     {95.0, "95.0000 mol%", false, true},
        {100.2, "100.2000 mol%", true, true},   {100.0005, "100.0005 mol%", true, false},
        {-5.0, "-5.0000 mol%", false, false},
        {std::numeric_limits<double>::infinity(), "inf mol%", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(mixtureSumText(c.sum), c.text);
        EXPECT_EQ(model::sumsToHundred(c.sum), c.good);
        EXPECT_EQ(offersNormalize(c.sum), c.normalize);
    }
}

TEST(GasMixtureLine, NormalizeScalesToHundredKeepingIdentities) {
    std::vector<model::GasFraction> mix(2);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 90.0;
    mix[1].componentID = "C2H6";
    mix[1].molPercent = 5.0;
    const double sum = model::molPercentSum(mix);
    const auto normalized = normalizedMixture(mix, sum);
    ASSERT_EQ(normalized.size(), 2u);
    // Scaling must keep each entry's id, by which an edit later finds its entry again. The shares
    // grow by 100 / 95, so 90 becomes about 94.74.
    EXPECT_EQ(normalized[0].id, mix[0].id);
    EXPECT_EQ(normalized[1].componentID, "C2H6");
    EXPECT_DOUBLE_EQ(normalized[0].molPercent, 90.0 / 95.0 * 100.0);
    const double after = model::molPercentSum(normalized);
    EXPECT_EQ(mixtureSumText(after), "100.0000 mol%");
    {
        const LanguageGuard russian(l10n::AppLanguage::Ru);
        EXPECT_EQ(mixtureSumText(after), "100.0000 мол%");
    }
    EXPECT_TRUE(model::sumsToHundred(after));
    EXPECT_FALSE(offersNormalize(after));
    // The function is handed the sum and does not work it out again. For a sum that cannot serve
    // as a divisor it returns the mixture as it came, with no share turned into NaN or infinity.
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(normalizedMixture(mix, bad), mix);
    }
}

TEST(GasMixtureLine, TypedShareOutsideItsRangeOrLeavingNoGasIsRefused) {
    std::vector<model::GasFraction> mix(2);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 90.0;
    mix[1].componentID = "N2";
    mix[1].molPercent = 0.0;
    struct Case {
        std::size_t entry;
        double typed;
        const char* refusal;  // empty: stored
    };
    // The range is checked per entry, but a 0 is judged by the whole mixture: nitrogen may be 0
    // while methane holds 90, whereas methane at 0 would leave both at 0 and is refused. The
    // messages name an entry by its formula, "CH₄", not by its id "CH4".
    const Case cases[] = {
        {0, 50.0, ""},
        {0, 100.0, ""},
        {1, 0.0, ""},  // methane still holds a share
        {1, 100.0, ""},
        {0, 100.5, "CH₄: 100.5 is not possible; the value must lie from 0 to 100."},
        {1, -1.0, "N₂: -1 is not possible; the value must lie from 0 to 100."},
        {0, 0.0, "Gas mixture: every share at 0 is no gas to compress; the last mixture stays."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.typed);
        // No refusal is turned into an empty text, so accepted and refused cases share one
        // comparison. The entry is named by its id, not by its position.
        EXPECT_EQ(typedPercentRefusal(mix, mix[c.entry].id, c.typed).value_or(""), c.refusal);
    }
    // A mixture that holds no gas yet (a first component just added at 0) stays refused at 0.
    const std::span<const model::GasFraction> nitrogenOnly(&mix[1], 1);
    EXPECT_TRUE(typedPercentRefusal(nitrogenOnly, mix[1].id, 0.0));
    EXPECT_FALSE(typedPercentRefusal(nitrogenOnly, mix[1].id, 0.001));
}

// A refused value is told in the interface language, its range too; numbers stay "100.5".
TEST(TypedRefusal, IsToldInTheInterfaceLanguage) {
    struct Case {
        l10n::AppLanguage language;
        // Minimum and maximum come first. The flags after them leave out the minimum ("über 0"),
        // leave out the maximum ("ниже 3") and admit a 0 that stands for the default beside the
        // range.
        model::FieldBounds range;
        const char* refusal;
    } const cases[] = {
        {l10n::AppLanguage::En, {0.0, 100.0}, "CH₄: 100.5 is not possible; the value must lie from 0 to 100."},
        {l10n::AppLanguage::De, {0.0, 100.0}, "CH₄: 100.5 ist nicht möglich; zulässig ist ein Wert von 0 bis 100."},
        {l10n::AppLanguage::De, {0.0, 5000.0, true}, "CH₄: 100.5 ist nicht möglich; zulässig ist ein Wert über 0 bis 5000."},
        {l10n::AppLanguage::Ru, {1.0, 3.0, true, true}, "CH₄: 100.5 невозможно; допустимо значение выше 1 и ниже 3."},
        {l10n::AppLanguage::Ru, {0.01, 10.0, false, false, true},
         "CH₄: 100.5 невозможно; допустимо значение 0 (по умолчанию) или от 0.01 до 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const test::LanguageScope scope(c.language);
        // This function words the refusal and does not judge the value: 100.5 lies inside the
        // range from 0 to 5000 of the third case and is still reported as not possible. Whether to
        // refuse is decided by the caller.
        EXPECT_EQ(outOfRangeRefusal("CH₄", 100.5, c.range), c.refusal);
    }
}

TEST(GasMixtureLine, AddingAComponentAppendsOnceWithZeroPercent) {
    std::vector<model::GasFraction> mix(1);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 90.0;
    // The return value tells whether the entry was appended. A component already present is left
    // as it is, so it cannot appear twice in the mixture.
    EXPECT_FALSE(addGasComponent(mix, "CH4"));
    EXPECT_TRUE(addGasComponent(mix, "N2"));
    ASSERT_EQ(mix.size(), 2u);
    EXPECT_EQ(mix[1].componentID, "N2");
    EXPECT_EQ(mix[1].molPercent, 0.0);
    // The new entry needs an id of its own, as edits address entries by id. Its share of 0 leaves
    // the sum at 90, so adding a component does not disturb the shares already typed.
    EXPECT_NE(mix[1].id, mix[0].id);
    EXPECT_DOUBLE_EQ(model::molPercentSum(mix), 90.0);
    EXPECT_EQ(entryFormula(mix[0]), "CH₄");
    model::GasFraction unknown;
    unknown.componentID = "Xx9";
    // A component missing from the catalogue still has to be recognisable in the list, so its id
    // takes the place of the formula while the name stays empty.
    EXPECT_EQ(entryFormula(unknown), "Xx9");
    EXPECT_EQ(entryName(unknown), "");
}

// ---- Gas properties ----

TEST(ZFactorCurve, HundredPointsAlternatingModelsFromHalfToFortyNineAndAHalfBar) {
    std::vector<model::GasFraction> mix(1);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 100.0;
    const double t = 300.0;
    const auto points = zFactorCurve(mix, t);
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front().pBar, 0.5);
    EXPECT_EQ(points.back().pBar, 49.5);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each pressure yields two neighbouring points, one per equation of state, Peng-Robinson
        // on the even index. The division i / 2 is a whole-number one, so 20 and 21 both give 10
        // and thus 10.5 bar, up to 98 and 99 at 49.5.
        EXPECT_EQ(points[i].model, i % 2 == 0 ? kPengRobinsonSeries : kAga8Series);
        EXPECT_EQ(points[i].pBar, 0.5 + static_cast<double>(i / 2));
    }
    // The equations take the pressure in pascal, so 10.5 bar is passed as 10.5e5. Exact equality
    // is wanted: the curve must carry the result of the equation itself, without rounding.
    EXPECT_EQ(points[20].z, physics::PengRobinsonEOS::compute(mix, t, 10.5e5).Z);
    EXPECT_EQ(points[21].z, physics::AGA8EOS::compute(mix, t, 10.5e5).Z);
    // Methane at 300 K and 10 bar sits a little below ideal (NIST webbook Z ≈ 0.98).
    EXPECT_NEAR(points[20].z, 0.98, 0.01);
}

TEST(ZFactorCurve, CacheComputesOncePerMixtureAndTemperature) {
    std::vector<model::GasFraction> mix(1);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 100.0;
    ZCurveCache cache;
    cache.curve(mix, 300.0);
    cache.curve(mix, 300.0);
    EXPECT_EQ(cache.computations(), 1u);
    // Temperature and shares both belong to what the cache compares. A changed temperature must
    // compute anew, and so must the share lowered to 99 below at the same temperature; an
    // identical request must not.
    cache.curve(mix, 310.0);
    EXPECT_EQ(cache.computations(), 2u);
    mix[0].molPercent = 99.0;
    cache.curve(mix, 310.0);
    EXPECT_EQ(cache.computations(), 3u);
    // A repeated request still delivers the full curve, not an empty one, and the unchanged count
    // in the next line shows that it came from the stored result.
    EXPECT_EQ(cache.curve(mix, 310.0).size(), 100u);
    EXPECT_EQ(cache.computations(), 3u);
}

TEST(EOSStateCardRows, FormatsTheSevenRows) {
    // Filled by hand, not computed: the card only formats what it is given, so the numbers need
    // not belong to one real gas state. The density has more digits than are shown, to make the
    // rounding to 1.2346 visible.
    physics::EOSResult placeholder;
    placeholder.Z = 1.0;
    placeholder.MW = 44.0;
    placeholder.kReal = 1.297;
    placeholder.Cp0 = 37.0;
    placeholder.rho = 1.2345678;
    // The first argument picks the card: false for suction, true for discharge. It changes the
    // labels and the quantity tags, while the numbers are formatted the same way. The temperature
    // is given in kelvin and shown in both units, 263.15 K as -10.0 °C further down.
    const auto rows = eosCardRows(false, placeholder, 273.15, 1.5, model::EOSModel::PengRobinson);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value, "273.15 K / 0.0 °C");
    EXPECT_EQ(rows[1].value, "1.5000 bar a");
    EXPECT_EQ(rows[2].label, "Z-factor (Peng-Robinson)");
    EXPECT_EQ(rows[2].value, "1.000000");
    EXPECT_EQ(rows[3].value, "1.2346 kg/m³");
    EXPECT_EQ(rows[4].value, "44.0000 g/mol");
    // The suction state's Z and Cp/Cv are the catalogued ones, at the catalogue's decimals.
    EXPECT_EQ(rows[5].value, "1.2970");
    // The tags tell which calculated quantity a row shows. They have to differ between the cards,
    // so that the discharge Z is not taken for the suction one although both rows look alike.
    EXPECT_EQ(rows[2].quantities, (analysis::ShownTags{{analysis::QuantityId::SuctionZ}}));
    EXPECT_EQ(rows[5].quantities, (analysis::ShownTags{{analysis::QuantityId::HeatCapacityRatio}}));
    // The discharge card's are the discharge state's own.
    const auto discharge = eosCardRows(true, placeholder, 263.15, 1.0, model::EOSModel::PengRobinson);
    EXPECT_EQ(discharge[2].quantities, (analysis::ShownTags{{analysis::QuantityId::DischargeZ}}));
    EXPECT_EQ(discharge[5].quantities, (analysis::ShownTags{{analysis::QuantityId::DischargeHeatCapacityRatio}}));
    EXPECT_EQ(discharge[5].value, "1.2970");
    EXPECT_EQ(rows[6].value, "37.000 J/(mol·K)");
    EXPECT_EQ(eosCardRows(true, placeholder, 263.15, 1.0, model::EOSModel::PengRobinson)[0].value,
              "263.15 K / -10.0 °C");
    EXPECT_EQ(eosCardRows(true, placeholder, 263.15, 1.0, model::EOSModel::PengRobinson)[0].label,
              "Discharge T (K/°C)");
    const LanguageGuard german(l10n::AppLanguage::De);
    EXPECT_EQ(eosCardRows(false, placeholder, 300.0, 1.0, model::EOSModel::Aga8)[2].label, "Z-Faktor (AGA-8)");
}

TEST(GasComponentTable, UnknownComponentsShowTheirIdAndZeros) {
    std::vector<model::GasFraction> mix(2);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 90.0;
    mix[1].componentID = "Unobtainium";
    mix[1].molPercent = 1.0;
    const auto rows = componentRows(mix);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].formula, "CH₄");
    EXPECT_EQ(rows[0].molPercent, "90.000");
    // Methane's critical point, 190.56 K and 45.99 bar (NIST webbook).
    EXPECT_EQ(rows[0].tc, "190.56");
    EXPECT_EQ(rows[0].pc, "45.99");
    EXPECT_EQ(rows[0].mw, "16.043");
    // The typed share is shown even for an unknown component; just its property columns fall back
    // to zeros, each with the decimals of its column. The id fills the formula column and the name
    // stays empty.
    EXPECT_EQ(rows[1], (ComponentRow{"Unobtainium", "", "1.000", "0.00", "0.00", "0.0000", "0.000"}));
    EXPECT_EQ(gasPropertiesTitle(model::EOSModel::Aga8), "Gas properties — AGA-8 EOS");
}
