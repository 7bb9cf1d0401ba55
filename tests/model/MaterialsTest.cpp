/*
 * Pins the fixed texts and numbers of the model's enumerations: stored texts, display names in
 * English, German and Russian, and the constants of the ring and spring materials. One template
 * takes all cases of an enumeration from value to text and back, so covering another one needs
 * just a call with its case count. The language is shared global state: the display-name test
 * starts from English, and a LanguageScope in an inner block switches it and puts English back at
 * the closing brace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "LanguageScope.h"
#include "core/model/CompressorParamsEnums.h"
#include "core/model/EOSModel.h"
#include "core/model/EnumText.h"
#include "core/model/OptimizerChoices.h"
#include "core/model/RingMaterial.h"
#include "core/model/SpringMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveEnd.h"

using namespace hlm::model;
using hlm::l10n::AppLanguage;
using hlm::test::LanguageScope;

namespace {

// Stored texts of one enumeration: unique, each reads back to its case, and
// near misses (other case, padding, empty) read as nothing.
template <StoredEnum E>
void expectStoredTextsRoundTrip(std::size_t expectedCount) {
    // The count is passed in by hand, so a case added to or dropped from the enumeration fails
    // here until the caller's number changes too.
    const auto all = enumAllCases<E>();
    EXPECT_EQ(all.size(), expectedCount);
    std::set<std::string_view> texts;
    for (E e : all) {
        const std::string text(rawValue(e));
        SCOPED_TRACE(text);
        // The set drops duplicates: if two cases shared one text, it would end up smaller than
        // expectedCount. It holds views, so the text behind rawValue has to outlive the call.
        texts.insert(rawValue(e));
        EXPECT_EQ(enumFromRawValue<E>(text), e);
        std::string lower = text;
        for (char& ch : lower)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        // A text without capitals is its own lower-case form and must read back, so it is exempt.
        // "L-shape" becomes "l-shape" and has to be refused.
        if (lower != text) {
            EXPECT_FALSE(enumFromRawValue<E>(lower));
        }
        EXPECT_FALSE(enumFromRawValue<E>(text + " "));
    }
    EXPECT_EQ(texts.size(), expectedCount);
    EXPECT_FALSE(enumFromRawValue<E>(""));
}

}  // namespace

TEST(ModelEnumerations, StoredTextsRoundTripExactly) {
    // Checked at compile time: an enumeration that stops meeting the picker concept breaks the
    // build, not just the run.
    static_assert(LocalizedPickerItem<ValveType> && LocalizedPickerItem<ValveSubtype> &&
                  LocalizedPickerItem<EOSModel> && LocalizedPickerItem<RingMaterial>);
    expectStoredTextsRoundTrip<ValveType>(8);
    expectStoredTextsRoundTrip<ValveSubtype>(35);
    expectStoredTextsRoundTrip<RingMaterial>(4);
    expectStoredTextsRoundTrip<SpringMaterial>(2);
    expectStoredTextsRoundTrip<EOSModel>(2);
    expectStoredTextsRoundTrip<CylinderSetup>(5);
    expectStoredTextsRoundTrip<OperatingMode>(2);
    expectStoredTextsRoundTrip<CorrosionSeverity>(3);
    expectStoredTextsRoundTrip<ValveEnd>(2);
    expectStoredTextsRoundTrip<OptimizerObjective>(5);
    expectStoredTextsRoundTrip<OptimizerSearchStrategy>(2);
}

// Literal texts are needed beside the round trip, which would still pass if a text changed in both
// directions at once. Text stored earlier would then no longer read back.
TEST(ModelEnumerations, StoredTextsOfTheFile) {
    EXPECT_EQ(rawValue(RingMaterial::Nylon), "Nylon/PA");
    EXPECT_EQ(ringMaterialFromRawValue("Nylon/PA"), RingMaterial::Nylon);
    EXPECT_FALSE(ringMaterialFromRawValue("Nylon"));
    EXPECT_EQ(rawValue(RingMaterial::PeekCF), "PEEK-CF");
    EXPECT_EQ(rawValue(SpringMaterial::SpringSteel), "Spring Steel");
    EXPECT_EQ(rawValue(SpringMaterial::HastelloyC276), "Hastelloy C-276");
    EXPECT_EQ(rawValue(EOSModel::PengRobinson), "Peng-Robinson");
    EXPECT_EQ(rawValue(EOSModel::Aga8), "AGA-8");
    EXPECT_EQ(rawValue(CylinderSetup::LShape), "L-shape");
    EXPECT_EQ(rawValue(CylinderSetup::VShape), "V-shape");
    EXPECT_FALSE(cylinderSetupFromRawValue("L-Shape"));
    EXPECT_EQ(rawValue(OperatingMode::Intermittent), "Intermittent");
    EXPECT_EQ(rawValue(CorrosionSeverity::None), "None");
    EXPECT_EQ(corrosionSeverityFromRawValue("Severe"), CorrosionSeverity::Severe);
}

TEST(ModelEnumerations, DisplayNamesFollowTheCurrentLanguage) {
    EXPECT_EQ(localizedName(RingMaterial::Steel), "Steel");
    EXPECT_EQ(localizedName(EOSModel::PengRobinson), "Peng-Robinson");
    {
        LanguageScope german(AppLanguage::De);
        EXPECT_EQ(localizedName(RingMaterial::Steel), "Stahl");
        EXPECT_EQ(localizedName(RingMaterial::Nylon), "Nylon/PA");
        EXPECT_EQ(localizedName(EOSModel::PengRobinson), "Peng-Robinson");
        EXPECT_EQ(localizedName(SpringMaterial::HastelloyC276), "Hastelloy C-276");
        EXPECT_EQ(localizedName(CylinderSetup::WShape), "W-shape");  // never translated
    }
    {
        LanguageScope russian(AppLanguage::Ru);
        EXPECT_EQ(localizedName(EOSModel::Aga8), "AGA-8");
        EXPECT_EQ(localizedName(EOSModel::PengRobinson), "Пенг-Робинсон");
        EXPECT_EQ(localizedName(RingMaterial::Nylon), "Нейлон/PA");
        EXPECT_EQ(localizedName(RingMaterial::Steel), "Сталь");
        EXPECT_EQ(localizedName(RingMaterial::PeekCF), "PEEK-CF");
        EXPECT_EQ(rawValue(RingMaterial::Steel), "Steel");  // stored text is language-free
    }
}

TEST(RingMaterialProperties, ValuesPerMaterial) {
    struct Case {
        RingMaterial m;
        double young, density, strength, safety, pv, expansion, poisson, creep, creepRef;
    } const cases[] = {
        {RingMaterial::Peek, 4.1e9, 1300, 160e6, 3.0, 0.06, 4.7e-5, 0.38, 2e-5, 60},
        {RingMaterial::Nylon, 3.0e9, 1140, 90e6, 3.5, 0.02, 8e-5, 0.4, 8e-5, 30},
        {RingMaterial::PeekCF, 1.0e10, 1410, 240e6, 2.5, 0.1, 2.6e-5, 0.4, 1e-5, 65},
        {RingMaterial::Steel, 2.1e11, 7800, 800e6, 2.0, 999, 1.2e-5, 0.3, 1e-7, 100},
    };
    // The comparisons are exact: each function has to return the same double as the literal in the
    // table. Spelling does not matter, as 160e6 and 1.6e8 are the same value.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.m)));
        EXPECT_EQ(youngsModulusPa(c.m), c.young);
        EXPECT_EQ(densityKgM3(c.m), c.density);
        EXPECT_EQ(strengthPa(c.m), c.strength);
        EXPECT_EQ(impactSafetyFactor(c.m), c.safety);
        EXPECT_EQ(pvLimitMPaMs(c.m), c.pv);
        EXPECT_EQ(thermalExpansionPerK(c.m), c.expansion);
        EXPECT_EQ(poissonRatio(c.m), c.poisson);
        EXPECT_EQ(creepRateCoefficient(c.m), c.creep);
        EXPECT_EQ(creepReferenceValue(c.m), c.creepRef);
    }
}

// The wire diameter is clamped to 1..10 mm before the power law: 25 mm counts as 10, giving 2211 /
// 10^0.145 = 2211 / 1.3964 = 1583.39. The lower clamp also covers a diameter of 0, where the
// division would otherwise run to infinity. Hastelloy has to give 950 for thin and thick wire
// alike.
TEST(SpringMaterialProperties, TensileStrengthFollowsWireSizeWithinOneToTenMm) {
    struct Case {
        const char* name;
        SpringMaterial m;
        double wireMm;
        double expectedMPa;  // 2211 / dc^0.145, worked by hand
    } const cases[] = {
        {"0.5 mm clamps to 1 mm", SpringMaterial::SpringSteel, 0.5, 2211.0},
        {"1 mm", SpringMaterial::SpringSteel, 1.0, 2211.0},
        {"2 mm", SpringMaterial::SpringSteel, 2.0, 1999.5828},
        {"25 mm clamps to 10 mm", SpringMaterial::SpringSteel, 25.0, 1583.3931},
        {"no diameter", SpringMaterial::SpringSteel, 0.0, 2211.0},
        {"Hastelloy thin", SpringMaterial::HastelloyC276, 0.5, 950.0},
        {"Hastelloy thick", SpringMaterial::HastelloyC276, 25.0, 950.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hand-worked values are rounded to four decimals and can be off by 0.00005, so 1e-4
        // leaves room for that and still notices a changed exponent.
        EXPECT_NEAR(tensileStrengthMPa(c.m, c.wireMm), c.expectedMPa, 1e-4);
    }
    EXPECT_EQ(shearModulusPa(SpringMaterial::SpringSteel), 79.3e9);
    EXPECT_EQ(shearModulusPa(SpringMaterial::HastelloyC276), 76.0e9);
    EXPECT_EQ(densityKgM3(SpringMaterial::SpringSteel), 7850.0);
    EXPECT_EQ(densityKgM3(SpringMaterial::HastelloyC276), 8890.0);
}
