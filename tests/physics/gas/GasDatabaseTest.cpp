/*
 * Checks the gas property table, the component type stored in it and the mixture arithmetic built
 * on both. The table tests fix row order, numbers and lookup by id, and later tests lean on that
 * order by taking row 18 as CO2. The component tests cover labels, equality and the JSON form. The
 * mixture tests follow the calculation path: percentages go into compose, which resolves ids and
 * normalises, and its entries go into sums for the weighted averages.
 */
#include "physics/gas/GasFixtures.h"

#include "core/physics/GasDatabase.h"
#include "core/physics/GasMixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace hlm::physics {
namespace {

using hlm::testing::mixtureOf;

TEST(GasDatabase, HoldsFortyUniqueRowsInTableOrder) {
    const auto all = GasDatabase::all();
    // Must stop the test on a wrong size, because the fixed indices below reach up to 39.
    ASSERT_EQ(all.size(), 40u);
    std::set<std::string> ids;
    for (const GasComponent& c : all) {
        SCOPED_TRACE(c.id);
        // insert reports false for an id already in the set, so a duplicate row fails here under
        // its own trace.
        EXPECT_TRUE(ids.insert(c.id).second);
        EXPECT_GT(c.Tc, 0.0);
        EXPECT_GT(c.Pc, 0.0);
        EXPECT_GT(c.MW, 0.0);
        // omega has no such sign check because it may be negative: helium's is -0.39.
        EXPECT_GT(c.Cp0, 0.0);
    }
    EXPECT_EQ(all[0].id, "H2");
    EXPECT_EQ(all[6].id, "CH4");
    EXPECT_EQ(all[18].id, "CO2");
    EXPECT_EQ(all[35].name, "HFC-134a (1,1,1,2-Tetrafluoroethane)");
    EXPECT_EQ(all[38].name, "CO\u2082 R744");
    EXPECT_EQ(all[39].id, "H2O");
}

TEST(GasDatabase, RowsCarryTheTabulatedNumbers) {
    // Values as tabulated for the database.
    const GasComponent* n2 = GasDatabase::componentByID("N2");
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(n2->name, "Nitrogen");
    EXPECT_DOUBLE_EQ(n2->Tc, 126.19);
    EXPECT_DOUBLE_EQ(n2->Pc, 3396000.0);
    EXPECT_DOUBLE_EQ(n2->omega, 0.0372);
    EXPECT_DOUBLE_EQ(n2->MW, 28.014);
    EXPECT_DOUBLE_EQ(n2->Cp0, 29.1);
    const GasComponent* he = GasDatabase::componentByID("He");
    ASSERT_NE(he, nullptr);
    EXPECT_DOUBLE_EQ(he->omega, -0.39);
}

TEST(GasDatabase, RefrigerantAliasesCarryAmmoniaAndCarbonDioxideData) {
    const struct {
        const char* alias;
        const char* original;
    } cases[] = {{"R717", "NH3"}, {"R744", "CO2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        const GasComponent* alias = GasDatabase::componentByID(c.alias);
        const GasComponent* original = GasDatabase::componentByID(c.original);
        ASSERT_NE(alias, nullptr);
        ASSERT_NE(original, nullptr);
        // Inequality looks at the ids alone, so this shows two distinct ids and says nothing about
        // the numbers, which are compared one by one below.
        EXPECT_NE(*alias, *original);  // entries of their own
        EXPECT_EQ(alias->Tc, original->Tc);
        EXPECT_EQ(alias->Pc, original->Pc);
        EXPECT_EQ(alias->omega, original->omega);
        EXPECT_EQ(alias->MW, original->MW);
        EXPECT_EQ(alias->Cp0, original->Cp0);
    }
}

TEST(GasDatabase, LookupIsExactAndCaseSensitive) {
    // Compares addresses: lookup must return the table row itself, and all() must expose the same
    // storage on each call.
    EXPECT_EQ(GasDatabase::componentByID("CO2"), &GasDatabase::all()[18]);
    EXPECT_EQ(GasDatabase::componentByID("co2"), nullptr);
    EXPECT_EQ(GasDatabase::componentByID("CO2 "), nullptr);
    EXPECT_EQ(GasDatabase::componentByID(""), nullptr);
    // Resolving a mixture entry follows the same exact match, so a wrongly cased id yields null
    // here too.
    EXPECT_EQ(component(model::GasFraction{.componentID = "co2"}), nullptr);
    EXPECT_EQ(component(model::GasFraction{.componentID = "CO2"}), &GasDatabase::all()[18]);
}

TEST(GasComponent, DisplayFormulaSubscriptsDigitsOnly) {
    const struct {
        const char* id;
        const char* formula;
    } cases[] = {
        {"Air", "Air"},
        {"H2O", "H\u2082O"},
        {"C2H6", "C\u2082H\u2086"},
        {"R134a", "R\u2081\u2083\u2084a"},
        {"nC7", "nC\u2087"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const GasComponent* component = GasDatabase::componentByID(c.id);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->displayFormula(), c.formula);
    }
    // Built by hand so that one string covers all ten digits without depending on any table row.
    const GasComponent digits{.id = "0123456789", .name = "digits"};
    EXPECT_EQ(digits.displayFormula(),
              "\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089");
}

TEST(GasComponent, PickerLabelJoinsFormulaAndNameWithEmDash) {
    EXPECT_EQ(GasDatabase::componentByID("CH4")->pickerLabel(), "CH\u2084  \u2014  Methane");
}

TEST(GasComponent, EqualityAndHashFollowTheIdAlone) {
    const GasComponent a{.id = "CH4", .name = "Methane", .Tc = 190.56};
    const GasComponent b{.id = "CH4", .name = "Other", .Tc = 1.0};
    const GasComponent c{.id = "ch4", .name = "Methane", .Tc = 190.56};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Equal objects must hash equally for unordered containers to work. Unequal hashes are not
    // demanded for a and c, since collisions are legal.
    EXPECT_EQ(GasComponentHash{}(a), GasComponentHash{}(b));
}

TEST(GasComponent, JsonRoundTripsAndRequiresEveryKey) {
    const GasComponent& co2 = GasDatabase::all()[18];
    const nlohmann::json j = toJson(co2);
    EXPECT_EQ(j.size(), 7u);
    const auto back = gasComponentFromJson(j);
    ASSERT_TRUE(back.has_value());
    // Fields are compared singly because == on two components would pass on a matching id alone.
    EXPECT_EQ(back->name, co2.name);
    EXPECT_EQ(back->Pc, co2.Pc);
    EXPECT_EQ(back->Cp0, co2.Cp0);

    for (const char* key : {"id", "name", "Tc", "Pc", "omega", "MW", "Cp0"}) {
        SCOPED_TRACE(key);
        // A fresh copy each time, so exactly one key is absent per pass.
        nlohmann::json missing = j;
        missing.erase(key);
        EXPECT_FALSE(gasComponentFromJson(missing).has_value());
    }
    nlohmann::json wrongType = j;
    // A number written as text is rejected, not converted.
    wrongType["Tc"] = "304.13";
    EXPECT_FALSE(gasComponentFromJson(wrongType).has_value());
    EXPECT_FALSE(gasComponentFromJson(nlohmann::json::array()).has_value());
}

TEST(GasMixture, NormalisesBySumOfAllEntriesAndDropsUnknownIds) {
    struct Kept {
        const char* id;
        double fraction;
    };
    const struct {
        const char* name;
        std::vector<model::GasFraction> mixture;
        std::vector<Kept> kept;
    } cases[] = {
        // Given edge cases: the unknown share is lost, the sum 60 is the divisor.
        {"unknown share lost", mixtureOf({{"CH4", 50.0}, {"XYZ", 50.0}}), {{"CH4", 0.5}}},
        {"sum of 60 divides", mixtureOf({{"N2", 30.0}, {"O2", 30.0}}), {{"N2", 0.5}, {"O2", 0.5}}},
        {"60/20 gives 3:1", mixtureOf({{"CH4", 60.0}, {"C2H6", 20.0}}),
         {{"CH4", 0.75}, {"C2H6", 0.25}}},
        {"repeated id counts twice", mixtureOf({{"CH4", 40.0}, {"N2", 20.0}, {"CH4", 40.0}}),
         {{"CH4", 0.4}, {"N2", 0.2}, {"CH4", 0.4}}},
        {"lower-case id is unknown", mixtureOf({{"co2", 10.0}, {"CO2", 30.0}}), {{"CO2", 0.75}}},
        {"only unknown ids", mixtureOf({{"XYZ", 100.0}}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = GasMixture::compose(c.mixture);
        // A mixture of only unknown ids still has a value, an empty list. That differs from the
        // no-value result for an empty mixture or a non-positive sum.
        ASSERT_TRUE(entries.has_value());
        ASSERT_EQ(entries->size(), c.kept.size());
        // Entries keep input order and repeated ids are not merged, so index i must match on both
        // sides.
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ((*entries)[i].component->id, c.kept[i].id);
            EXPECT_DOUBLE_EQ((*entries)[i].moleFraction, c.kept[i].fraction);
        }
    }
}

TEST(GasMixture, HasNoCompositionWhenEmptyOrSumNotPositive) {
    EXPECT_FALSE(GasMixture::compose({}).has_value());
    EXPECT_FALSE(GasMixture::compose(mixtureOf({{"CH4", 0.0}, {"N2", 0.0}})).has_value());
    // The entries cancel, 20 - 20 = 0, leaving nothing to divide by.
    EXPECT_FALSE(GasMixture::compose(mixtureOf({{"CH4", 20.0}, {"N2", -20.0}})).has_value());
}

TEST(GasMixture, SumsAreMoleFractionAverages) {
    const auto entries = GasMixture::compose(mixtureOf({{"CH4", 60.0}, {"C2H6", 20.0}}));
    ASSERT_TRUE(entries.has_value());
    // The fractions are 60/80 = 0.75 and 20/80 = 0.25, so MW comes to 12.03225 + 7.5175 =
    // 19.54975.
    const MixtureSums s = GasMixture::sums(*entries);
    // Worked by hand: 0.75·CH4 + 0.25·C2H6 from the table values.
    EXPECT_NEAR(s.MW, 0.75 * 16.043 + 0.25 * 30.07, 1e-12);
    EXPECT_NEAR(s.Cp0, 0.75 * 35.7 + 0.25 * 52.5, 1e-12);
    EXPECT_NEAR(s.Tpc, 219.25, 1e-9);
    // Tolerances are absolute and grow with the value: doubles near 4667250 lie about 1e-9 apart,
    // so 1e-12 would demand an exact match.
    EXPECT_NEAR(s.Ppc, 4667250.0, 1e-6);
    EXPECT_NEAR(s.omega, 0.0335, 1e-12);
}

}  // namespace
}  // namespace hlm::physics
