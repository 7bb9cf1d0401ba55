/*
 * Checks how MaterialSuitabilityEngine scores, warns about, excludes and ranks four ring materials
 * for a given compressor service, and which housing texts it recommends. The ranking tests start
 * from a Service with mild defaults, change the fields under study and call evaluate(), which
 * passes them on to the engine. find() then picks one material out of the results, while order()
 * keeps just their sequence. Expected scores are sums that start at 100 and are capped there, and
 * an excluded material stands at 0. The housing test calls the engine directly with its own table.
 * Each test builds its own Service, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/MaterialSuitabilityEngine.h"

using namespace hlm;
using namespace hlm::analysis;
using model::CorrosionSeverity;
using model::RingMaterial;
using Result = MaterialSuitabilityEngine::Result;

namespace {

// Percentages go in exactly as written, with no check that they add up to 100, so each caller has
// to supply a complete mixture itself.
std::vector<model::GasFraction> gas(std::vector<std::pair<const char*, double>> entries) {
    std::vector<model::GasFraction> mix;
    for (const auto& [id, percent] : entries) {
        model::GasFraction f;
        f.componentID = id;
        f.molPercent = percent;
        mix.push_back(f);
    }
    return mix;
}

std::vector<model::GasFraction> methane() {
    std::vector<model::GasFraction> mix(1);
    mix[0].componentID = "CH4";
    mix[0].molPercent = 100.0;
    return mix;
}

// Lubricated, clean, calm service at 60 °C and 50 bar unless a test says otherwise.
struct Service {
    // Pure methane triggers none of the gas rules tested below, so a test that leaves the mixture
    // alone sees only the effect of its service conditions.
    std::vector<model::GasFraction> mixture = methane();
    CorrosionSeverity corrosion = CorrosionSeverity::None;
    bool lubricated = true;
    bool liquids = false;
    bool solids = false;
    double tDisC = 60.0;
    // 50 bar stays under the 64 bar (0.8 of 80) above which nylon loses points, and 60 °C stays
    // under nylon's 100 °C limit. Raising either default could shift the expected scores of tests
    // that never set it.
    double pDisBar = 50.0;
    // Zero keeps these three terms switched off: for steel, bounce counts above 0.5 and flutter
    // above 0.4, and for nylon, impact counts above 0.6.
    double bounceRisk = 0.0;
    double flutterRisk = 0.0;
    double impactMs = 0.0;

    std::vector<Result> evaluate() const {
        // The arguments go by position. Three bools stand side by side, followed by five doubles,
        // so a swapped pair would still compile and only show up as wrong scores.
        return MaterialSuitabilityEngine::evaluate(mixture, corrosion, lubricated, liquids, solids, tDisC, pDisBar,
                                                   bounceRisk, flutterRisk, impactMs);
    }
};

// The reference points into the vector passed in. Many callers pass a temporary from evaluate(),
// which dies at the end of the statement, so they must copy the Result or read it within the same
// expression; binding the return value to a reference would leave it dangling.
const Result& find(const std::vector<Result>& results, RingMaterial material) {
    for (const Result& r : results)
        if (r.material == material) return r;
    // Static storage keeps the fallback alive after the return. ADD_FAILURE marks the test as
    // failed but lets it run on, so the caller still needs a valid object to read.
    static const Result none;
    ADD_FAILURE() << "material missing";
    return none;
}

std::vector<RingMaterial> order(const std::vector<Result>& results) {
    std::vector<RingMaterial> materials;
    for (const Result& r : results) materials.push_back(r.material);
    return materials;
}

}  // namespace

TEST(MaterialSuitabilityEngine, DrySourHighPressureSteelScoresSixtyThree) {
    // Given edge case: 100 − 25 (heavy) − 20 (H₂S above 0.2 %) + 20 (above 250 bar) − 12 (dry) = 63.
    Service s;
    s.mixture = gas({{"CH4", 99.5}, {"H2S", 0.5}});
    s.lubricated = false;
    // 150 °C is below the 200 °C above which steel gains 15 points, so temperature adds nothing to
    // the sum.
    s.tDisC = 150.0;
    s.pDisBar = 300.0;
    const Result steel = find(s.evaluate(), RingMaterial::Steel);
    EXPECT_DOUBLE_EQ(steel.score, 63.0);
    // Comparing the whole vector fixes the order and also rules out extra entries: the 20 points
    // gained from pressure leave no text behind.
    EXPECT_EQ(steel.warnings, (std::vector<std::string>{"Heavy (7850 kg/m³): high impact force → seat wear",
                                                        "H₂S SSC risk — verify NACE MR0103",
                                                        "Dry-running: metal element on metal seat galls"}));
    EXPECT_FALSE(steel.isExcluded);
    // exclusionReason is an optional, so this asks whether a reason is present at all, not whether
    // its text is empty.
    EXPECT_FALSE(steel.exclusionReason);
}

TEST(MaterialSuitabilityEngine, TemperatureNearTheLimitScalesTheScore) {
    Service s;
    // 210 °C lies between 204 °C (0.85 of PEEK's 240 °C limit) and the limit itself, where the
    // deduction grows linearly from 0 to 20 points.
    s.tDisC = 210.0;
    const Result peek = find(s.evaluate(), RingMaterial::Peek);
    // Given edge case: 100 − 20·(210 − 204)/36 = 96.67.
    EXPECT_NEAR(peek.score, 100.0 - 20.0 * 6.0 / 36.0, 1e-12);
    EXPECT_EQ(peek.warnings, std::vector<std::string>{"T_dis near limit (210/240°C)"});
}

TEST(MaterialSuitabilityEngine, ScoreTermsAtAndJustBeyondTheirLimits) {
    // Each term starts strictly above its limit. Steel in the calm default service scores
    // 100 − 25 = 75; PEEK 100; nylon 100 (worked by hand from the rules).
    struct Case {
        const char* name;
        RingMaterial material;
        // A plain function pointer is enough because the lambdas capture nothing. Each one changes
        // a single field, so a score that differs from the default can be put down to that field.
        void (*apply)(Service&);
        double score;
        bool excluded;
    };
    // Rows come in pairs, one on the limit and one just past it, to catch a > that turns into >=.
    // Steel's pressure bonus is 8 points above 150 bar and 20 in total above 250 bar, not 28: 75 +
    // 20 = 95. PEEK at exactly 240 °C takes the full deduction, 100 − 20·36/36 = 80, and is
    // excluded only beyond that.
    const Case cases[] = {
        {"steel at 150 bar", RingMaterial::Steel, [](Service& s) { s.pDisBar = 150.0; }, 75.0, false},
        {"steel above 150 bar", RingMaterial::Steel, [](Service& s) { s.pDisBar = 150.1; }, 83.0, false},
        {"steel at 250 bar", RingMaterial::Steel, [](Service& s) { s.pDisBar = 250.0; }, 83.0, false},
        {"steel above 250 bar", RingMaterial::Steel, [](Service& s) { s.pDisBar = 250.1; }, 95.0, false},
        {"steel at 200 °C", RingMaterial::Steel, [](Service& s) { s.tDisC = 200.0; }, 75.0, false},
        {"steel above 200 °C", RingMaterial::Steel, [](Service& s) { s.tDisC = 200.1; }, 90.0, false},
        {"steel at flutter 0.4", RingMaterial::Steel, [](Service& s) { s.flutterRisk = 0.4; }, 75.0, false},
        {"steel above flutter 0.4", RingMaterial::Steel, [](Service& s) { s.flutterRisk = 0.41; }, 60.0, false},
        {"steel at bounce 0.5", RingMaterial::Steel, [](Service& s) { s.bounceRisk = 0.5; }, 75.0, false},
        {"steel above bounce 0.5", RingMaterial::Steel, [](Service& s) { s.bounceRisk = 0.51; }, 65.0, false},
        {"nylon at impact 0.6", RingMaterial::Nylon, [](Service& s) { s.impactMs = 0.6; }, 100.0, false},
        {"nylon above impact 0.6", RingMaterial::Nylon, [](Service& s) { s.impactMs = 0.61; }, 92.0, false},
        {"PEEK at 0.85 of its 240 °C", RingMaterial::Peek, [](Service& s) { s.tDisC = 204.0; }, 100.0, false},
        {"PEEK at its 240 °C limit", RingMaterial::Peek, [](Service& s) { s.tDisC = 240.0; }, 80.0, false},
        {"PEEK above its limit", RingMaterial::Peek, [](Service& s) { s.tDisC = 240.1; }, 0.0, true},
        {"nylon at 0.8 of its 80 bar", RingMaterial::Nylon, [](Service& s) { s.pDisBar = 64.0; }, 100.0, false},
        {"nylon above 0.8 of its 80 bar", RingMaterial::Nylon, [](Service& s) { s.pDisBar = 64.1; }, 90.0, false},
        {"nylon at its 80 bar limit", RingMaterial::Nylon, [](Service& s) { s.pDisBar = 80.0; }, 90.0, false},
        {"nylon above its limit", RingMaterial::Nylon, [](Service& s) { s.pDisBar = 80.1; }, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Service for each row keeps one row's change from leaking into the next.
        Service s;
        c.apply(s);
        const Result r = find(s.evaluate(), c.material);
        // The tolerance absorbs rounding in scores that come from a ramp; the gaps between
        // neighbouring rows are whole points, so it cannot hide a wrong term.
        EXPECT_NEAR(r.score, c.score, 1e-9);
        EXPECT_EQ(r.isExcluded, c.excluded);
    }
}

TEST(MaterialSuitabilityEngine, ExclusionReasonsKeepTheFirstCause) {
    Service s;
    s.pDisBar = 90.0;
    Result nylon = find(s.evaluate(), RingMaterial::Nylon);
    EXPECT_TRUE(nylon.isExcluded);
    EXPECT_EQ(nylon.exclusionReason, "p_dis 90 bar > limit 80 bar");
    EXPECT_EQ(nylon.score, 0.0);

    // The pressure is still 90 bar, so nylon now breaks both limits. The expected text names the
    // temperature alone, which shows that temperature is judged before pressure and that a later
    // cause does not overwrite the first.
    s.tDisC = 120.7;  // truncated in the text
    nylon = find(s.evaluate(), RingMaterial::Nylon);
    EXPECT_EQ(nylon.exclusionReason, "T_dis 120°C > limit 100°C");
}

TEST(MaterialSuitabilityEngine, GasChemistryRules) {
    struct Case {
        const char* name;
        std::vector<model::GasFraction> mixture;
        RingMaterial material;
        // nullopt means the material must stay in the ranking; a text means it must be excluded
        // for exactly that reason.
        std::optional<std::string> reason;
        std::vector<std::string> warnings;
    };
    // Reasons list the offending components sorted by id, whatever order they were entered in: HF
    // before Cl2 in the mixture still gives "Cl2, HF". They also quote the id as entered, so R717
    // is not rewritten as NH3. Rows that end in exclusion expect no warnings.
    const std::vector<Case> cases{
        {"0.05 % H2S is not sour", gas({{"CH4", 99.95}, {"H2S", 0.05}}), RingMaterial::Steel, std::nullopt,
         {"Heavy (7850 kg/m³): high impact force → seat wear"}},
        {"0.05 % H2S does not exclude nylon", gas({{"CH4", 99.95}, {"H2S", 0.05}}), RingMaterial::Nylon, std::nullopt,
         {}},
        {"NO2 excludes nylon by name, not as chemical attack", gas({{"N2", 99.0}, {"NO2", 1.0}}), RingMaterial::Nylon,
         "Incompatible: NO2", {}},
        {"HF and Cl2 in sorted order for PEEK", gas({{"N2", 90.0}, {"HF", 5.0}, {"Cl2", 5.0}}), RingMaterial::Peek,
         "Incompatible: Cl2, HF", {}},
        {"HF and Cl2 in sorted order for PEEK-CF", gas({{"N2", 90.0}, {"HF", 5.0}, {"Cl2", 5.0}}),
         RingMaterial::PeekCF, "Incompatible: Cl2, HF", {}},
        {"ammonia entered as R717 excludes nylon", gas({{"N2", 90.0}, {"R717", 10.0}}), RingMaterial::Nylon,
         "Incompatible: R717", {}},
        {"sulphur dioxide without an H2S entry is a trace case for steel", gas({{"CH4", 95.0}, {"SO2", 5.0}}),
         RingMaterial::Steel, std::nullopt,
         {"Heavy (7850 kg/m³): high impact force → seat wear", "Trace H₂S — SSC check recommended"}},
        {"sour and hydrogen on PEEK", gas({{"H2", 50.0}, {"COS", 1.0}, {"CH4", 49.0}}), RingMaterial::Peek,
         std::nullopt, {"H₂S/sour: PEEK — verify grade", "H₂ permeation risk at high p"}},
        {"acid gas is chemical attack for nylon", gas({{"CH4", 99.0}, {"H2SO4", 0.5}, {"HCl", 0.5}}),
         RingMaterial::Nylon, "Incompatible: H2SO4, HCl", {}},
        {"air oxidises nylon", gas({{"Air", 100.0}}), RingMaterial::Nylon, std::nullopt,
         {"PA oxidation at elevated T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Service s;
        s.mixture = c.mixture;
        const Result r = find(s.evaluate(), c.material);
        EXPECT_EQ(r.exclusionReason, c.reason);
        // Ties the flag to the text: a material is excluded exactly when it has a reason.
        EXPECT_EQ(r.isExcluded, c.reason.has_value());
        EXPECT_EQ(r.warnings, c.warnings);
    }
}

TEST(MaterialSuitabilityEngine, SulphurDioxideScoresSteelByTheTraceRule) {
    Service s;
    s.mixture = gas({{"CH4", 95.0}, {"SO2", 5.0}});
    // The trace rule costs 8 points instead of the 20 for H₂S above 0.2 %, so steel ends at 67
    // rather than 55.
    EXPECT_DOUBLE_EQ(find(s.evaluate(), RingMaterial::Steel).score, 100.0 - 25.0 - 8.0);
}

TEST(MaterialSuitabilityEngine, WetCarbonDioxideAlsoUnderItsRefrigerantId) {
    for (const char* id : {"CO2", "R744"}) {
        SCOPED_TRACE(id);
        Service s;
        s.mixture = gas({{id, 100.0}});
        // Carbon dioxide counts as wet only together with liquids or water vapour; here the flag
        // supplies the water, in the last case the mixture does.
        s.liquids = true;
        const Result steel = find(s.evaluate(), RingMaterial::Steel);
        EXPECT_DOUBLE_EQ(steel.score, 100.0 - 25.0 - 10.0);
        // Index 0 holds the weight warning that steel carries in these tests, so the carbon
        // dioxide text comes second. at() throws if it is missing instead of reading past the end.
        EXPECT_EQ(steel.warnings.at(1), "Wet CO₂ (carbonic acid): stainless element/seat required");
    }
    // Water vapour in the gas makes it wet as well.
    Service s;
    // liquids keeps its default of false here, so the 10 points can only come from the 5 % H2O in
    // the mixture.
    s.mixture = gas({{"CO2", 95.0}, {"H2O", 5.0}});
    EXPECT_DOUBLE_EQ(find(s.evaluate(), RingMaterial::Steel).score, 100.0 - 25.0 - 10.0);
}

TEST(MaterialSuitabilityEngine, ServiceConditionTermsPerMaterial) {
    Service s;
    s.bounceRisk = 0.6;
    s.impactMs = 0.7;
    s.corrosion = CorrosionSeverity::Mild;
    s.lubricated = false;
    s.liquids = true;
    s.solids = true;
    // One evaluation serves all the score checks below. PEEK's terms add up to +2, so its 102 is
    // cut to 100. Nylon's bonus counts in full, 105 − 70 = 35; a cap applied straight after the
    // bonus would give 30. The cap therefore belongs at the end of the sum.
    const std::vector<Result> results = s.evaluate();
    // PEEK: +3 bounce, +3 impact, +3 dry, −3 liquids, −4 solids.
    EXPECT_DOUBLE_EQ(find(results, RingMaterial::Peek).score, 100.0);
    // Nylon: +5 −8 −25 −15 −12 −10 = 35.
    EXPECT_DOUBLE_EQ(find(results, RingMaterial::Nylon).score, 35.0);
    // PEEK-CF: +5 (impact > 0.4) +6 +3 +5, clamped to 100.
    EXPECT_DOUBLE_EQ(find(results, RingMaterial::PeekCF).score, 100.0);
    // Steel: −25 −10 −10 −12 +3 = 46.
    EXPECT_DOUBLE_EQ(find(results, RingMaterial::Steel).score, 46.0);
    // Five warnings for nylon's five deductions, in the same order; the 5 bonus points are not
    // reported.
    EXPECT_EQ(find(results, RingMaterial::Nylon).warnings,
              (std::vector<std::string>{"Impact risk: PA brittle at high velocity",
                                        "Corrosive service: PA moisture/acid uptake",
                                        "Dry-running: PA needs lubrication", "Liquids: PA hydrolysis + slug impact",
                                        "Solids: abrasive wear on soft PA"}));

    s.corrosion = CorrosionSeverity::Severe;
    // results still holds the mild case, so the service has to be evaluated again after the
    // change.
    const Result nylon = find(s.evaluate(), RingMaterial::Nylon);
    EXPECT_EQ(nylon.exclusionReason, "Severe corrosive service — PA attacked by organic acids");
}

TEST(MaterialSuitabilityEngine, SortedByScoreWithTiesInMaterialOrder) {
    Service s;
    // PEEK and nylon tie at 100 and keep the material order, while steel with 75 comes last.
    EXPECT_EQ(order(s.evaluate()),
              (std::vector{RingMaterial::Peek, RingMaterial::Nylon, RingMaterial::PeekCF, RingMaterial::Steel}));
    // Dry running: PEEK and PEEK-CF clamp at 100, nylon 85, steel 63.
    s.lubricated = false;
    EXPECT_EQ(order(s.evaluate()),
              (std::vector{RingMaterial::Peek, RingMaterial::PeekCF, RingMaterial::Nylon, RingMaterial::Steel}));
    // All four excluded: scores 0, material order.
    s.tDisC = 500.0;
    // 500 °C exceeds the highest limit, steel's 400 °C. With all scores equal, nylon moves back
    // ahead of PEEK-CF although dry running is still set, so ties follow the material order and
    // not the previous ranking.
    const std::vector<Result> hot = s.evaluate();
    EXPECT_EQ(order(hot),
              (std::vector{RingMaterial::Peek, RingMaterial::Nylon, RingMaterial::PeekCF, RingMaterial::Steel}));
    for (const Result& r : hot) {
        EXPECT_TRUE(r.isExcluded);
        EXPECT_EQ(r.score, 0.0);
    }
}

TEST(MaterialSuitabilityEngine, NonFiniteTemperatureStillJudgesAllFourMaterials) {
    Service s;
    s.mixture = gas({{"CH4", 95.0}, {"COS", 5.0}});  // sour without an H2S entry
    // Every ordered comparison with NaN is false, so a test of the form T > limit does not exclude
    // anything. The engine must still return finite scores, because a NaN score would also break
    // the ordering that sorting relies on.
    s.tDisC = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Result> results = s.evaluate();
    // ASSERT ends the test here if a material is missing, since the checks below would say little
    // about an incomplete list.
    ASSERT_EQ(results.size(), 4u);
    for (const Result& r : results) EXPECT_TRUE(std::isfinite(r.score));
    EXPECT_FALSE(find(results, RingMaterial::Peek).isExcluded);

    // Infinity does exceed the limit. The reason text must cope with it: casting infinity to an
    // integer, one way to truncate 120.7 to 120, is undefined behaviour in C++.
    s.tDisC = std::numeric_limits<double>::infinity();
    EXPECT_EQ(find(s.evaluate(), RingMaterial::Peek).exclusionReason, "T_dis inf°C > limit 240°C");
}

TEST(MaterialSuitabilityEngine, HousingRecommendationByService) {
    struct Case {
        const char* name;
        std::vector<model::GasFraction> mixture;
        CorrosionSeverity corrosion;
        bool liquids;
        double pDisBar;
        double tDisC;
        // Four texts in order: body material, seat, spring material and the reasoning behind them.
        MaterialSuitabilityEngine::HousingRecommendation expected;
    };
    // Shared by two rows, since wet carbon dioxide without a corrosion severity and mild corrosion
    // without it lead to the same body material.
    const std::string wetRow = "Carbon steel, electroless-nickel plated (ENP 25 µm) or 13% Cr";
    // The rows also fix which rule wins when several apply. Severe corrosion sets body and seat
    // even for sour gas, but the spring still follows the sour rule and becomes Hastelloy. Wet
    // carbon dioxide with mild corrosion moves up to the severe row, and sour gas beats mild
    // corrosion. The stronger steel needs more than 150 bar and 150 °C; exactly 150 of each stays
    // standard.
    const std::vector<Case> cases{
        {"standard service", gas({{"CH4", 100.0}}), CorrosionSeverity::None, false, 100.0, 100.0,
         {"Carbon steel (standard)", "Standard machined seat land", "Music wire / chrome-silicon spring steel",
          "Non-corrosive service — standard materials adequate."}},
        {"high pressure and temperature", gas({{"CH4", 100.0}}), CorrosionSeverity::None, false, 200.0, 160.0,
         {"Alloy steel 42CrMo4, standard", "Hardened steel seat land", "Music wire / chrome-silicon spring steel",
          "Non-corrosive service — standard materials adequate."}},
        {"wet CO2 without corrosion severity", gas({{"CO2", 100.0}}), CorrosionSeverity::None, true, 100.0, 100.0,
         {wetRow, "Stainless 420 seat land or PEEK seat insert", "17-7 PH stainless",
          "Wet CO₂ → carbonic acid: protect the seat land — standard carbon steel pits at the sealing line."}},
        {"wet CO2 with mild corrosion takes the severe row", gas({{"CO2", 100.0}}), CorrosionSeverity::Mild, true,
         100.0, 100.0,
         {"Stainless steel 17-4 PH (EN 1.4542) or AISI 420 ESR", "Stainless seat + replaceable PEEK seat insert",
          "17-7 PH stainless",
          "Severe corrosive service + wet CO₂ (carbonic acid in every condensate film) — carbon-steel seats "
          "corrode/pit at the sealing land; use stainless internals throughout."}},
        {"severe and sour", gas({{"CH4", 99.0}, {"H2S", 1.0}}), CorrosionSeverity::Severe, false, 100.0, 100.0,
         {"Stainless steel 17-4 PH (EN 1.4542) or AISI 420 ESR", "Stainless seat + replaceable PEEK seat insert",
          "Hastelloy C-276 (NACE MR0103)",
          "Severe corrosive service — carbon-steel seats corrode/pit at the sealing land; use stainless internals "
          "throughout."}},
        {"sour", gas({{"CH4", 99.0}, {"H2S", 1.0}}), CorrosionSeverity::Mild, false, 100.0, 100.0,
         {"Carbon steel, NACE-compliant (HRC ≤ 22) or 17-4 PH H1150D", "Stainless or ENP-coated seat",
          "Hastelloy C-276 / Inconel X-750 (NACE MR0103)",
          "Sour gas (H₂S) — sulfide stress cracking governs; hardened carbon-steel springs are excluded by NACE "
          "MR0103."}},
        {"exactly 150 bar and 150 °C", gas({{"CH4", 100.0}}), CorrosionSeverity::None, false, 150.0, 150.0,
         {"Carbon steel (standard)", "Standard machined seat land", "Music wire / chrome-silicon spring steel",
          "Non-corrosive service — standard materials adequate."}},
        {"just above 150 bar and 150 °C", gas({{"CH4", 100.0}}), CorrosionSeverity::None, false, 150.1, 150.1,
         {"Alloy steel 42CrMo4, standard", "Hardened steel seat land", "Music wire / chrome-silicon spring steel",
          "Non-corrosive service — standard materials adequate."}},
        {"mild corrosion", gas({{"CH4", 100.0}}), CorrosionSeverity::Mild, false, 100.0, 100.0,
         {wetRow, "Stainless 420 seat land or PEEK seat insert", "17-7 PH stainless",
          "Mild corrosive service — plated internals give adequate margin."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole recommendation at once, so a change in wording of any of the four
        // texts fails the row.
        EXPECT_EQ(MaterialSuitabilityEngine::recommendHousing(c.mixture, c.corrosion, c.liquids, c.pDisBar, c.tDisC),
                  c.expected);
    }
}
