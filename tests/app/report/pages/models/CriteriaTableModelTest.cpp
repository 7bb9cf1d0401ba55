// The two criteria tables of the gas assessment page: which rows each valve
// family gets and where every verdict turns.
#include <gtest/gtest.h>

#include <QStringList>

#include <limits>
#include <vector>

#include "app/report/CriteriaTableModel.h"
#include "app/report/GasAssessmentPageModel.h"
#include "core/analysis/ShownQuantities.h"
#include "app/ui/NumberFormat.h"
#include "core/analysis/AnalysisResult.h"
#include "core/physics/FlowVelocityLimit.h"
#include "core/analysis/Materials.h"
#include "support/LanguageScope.h"
#include "support/Fixtures.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using model::RingMaterial;
using model::ValveType;
using hlm::test::kNaN;

// Checks the criteria rows and gas state sections built from an analysis result and the compressor
// parameters. The API 618 tests start from a stage that passes, change a few inputs, rebuild the
// rows and look one up by the start of its label; the valve engineering tests fill in flow figures
// and mostly read rows by position. Verdict and printed text are checked apart, since rounding can
// make a failing figure look like its limit. Tests that compare labels or values as text hold an
// English language scope while the rows are built.
const std::vector<model::GasFraction> kNaturalGas{{.componentID = "CH4", .molPercent = 100.0}};

//! A stage that passes every check: PR 2 (element velocity limit 3.5 m/s).
struct Fixture {
    // Tests change these two members directly and then build the rows, so a change counts only for
    // rows built after it.
    analysis::AnalysisResult result;
    model::CompressorParams params;

    Fixture() {
        params.valveType = ValveType::FlatRing;
        params.ringMaterial = RingMaterial::Peek;
        // Despite the field names, the page prints these figures as bar a, and nothing is added to
        // them: 4.0 / 2.0 gives the pressure ratio 2 that the loss allowance depends on.
        params.pSucGauge = 2.0;
        params.pDisGauge = 4.0;
        // 0.1 inch is 2.54 mm, the same lift both valve runs reach as their peak below.
        params.liftInch = 0.1;
        params.ringThickness = 0.0015;
        auto& f = result.flowResult;
        f.api618VelSuc = 1000.0;
        f.api618VelDis = 1000.0;
        // Loss 1.0 against power 100.0 is a share of 1 %, far below the 30 % allowed at pressure
        // ratio 2.
        f.vlSucHE = 1.0;
        f.powerHE = 100.0;
        // 373.15 K is 100 °C, well under the 170 °C at which the discharge temperature row starts
        // to fail.
        result.tDisCorrected = 373.15;
        result.odeResult.maxVelocity = 1.0;
        result.odeResult.bounceCount = 0;
        result.odeResult.peakLiftMm = result.dischargeOdeResult.peakLiftMm = 2.54;  // both valves open
        result.fourDOFResult.resonanceMarginPercent = 50.0;
        result.pulsationSeverity = {
            .aPipeM2 = 0.01, .deltaPPulsePa = 1000.0, .pulsationRatioPct = 1.0, .api618LimitPct = 3.0};
        result.rodLoad.hasReversal = true;
        result.rodLoad.api618Pass = true;
        // The parts add up to 120, the full score, so a test can lower the total by replacing
        // single parts.
        result.healthScore = {20, 20, 20, 20, 20, 20, 0};
    }

    // Builds the rows afresh from the current members on each call. A vector returned earlier does
    // not follow later changes, so tests call this again after editing the fixture.
    std::vector<CriterionRow> api(bool hideHealth = false) const {
        return api618CriteriaRows(result, params, kNaturalGas, hideHealth);
    }
};

// Returns the first row whose label begins with the given text, so the text must be long enough to
// tell neighbours apart: "ODE max" and "ODE bounce" are different rows. The pointer refers into
// the vector passed in and lasts no longer than that vector.
const CriterionRow* find(const std::vector<CriterionRow>& rows, const QString& labelStart) {
    for (const CriterionRow& r : rows)
        if (r.label.startsWith(labelStart)) return &r;
    // A null result means the row is absent, which some tests expect, as for the Frenkel rows of a
    // mushroom valve.
    return nullptr;
}

TEST(Api618CriteriaTable, RowSetsPerValveFamily) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    struct Case {
        ValveType type;
        // True when the case also supplies a poppet seat contact result, which the fixture leaves
        // unset.
        bool seatContact;
        // Row count with the health score shown; the table hidden from health must have exactly
        // one row fewer.
        std::size_t rows;
    };
    const Case cases[] = {
        // Every family has the impact row beside the bounce count.
        {ValveType::FlatRing, false, 12}, {ValveType::Plate, false, 12},     {ValveType::RingSegment, false, 12},
        {ValveType::Channel, false, 12},  {ValveType::Reed, false, 11},      {ValveType::Feather, false, 11},
        {ValveType::Poppet, false, 11},   {ValveType::MushroomDisc, true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Fixture fx;
        fx.params.valveType = c.type;
        // A default-constructed result is enough to reach the 14 rows expected here; its figures
        // need not be filled in.
        if (c.seatContact) fx.result.poppetSeatContact = analysis::PoppetSeatContactResult{};
        EXPECT_EQ(fx.api().size(), c.rows);
        const auto hidden = fx.api(true);
        EXPECT_EQ(hidden.size(), c.rows - 1);
        // Together with the count, this shows that hiding the health score removes the last row
        // and leaves the rod load row to close the table.
        EXPECT_EQ(hidden.back().label, QStringLiteral("Rod load reversal API 618 §3.9"));
        EXPECT_EQ(fx.api().back().label, QStringLiteral("Health score"));
    }
}

TEST(Api618CriteriaTable, VerdictBoundaries) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    // Taken from the core material table, so the nylon checks below follow that table if its limit
    // changes.
    const double nylonLimitC = analysis::maxServiceTempC(RingMaterial::Nylon);
    struct Case {
        const char* name;
        // A plain function pointer, which accepts only lambdas without captures. A case that needs
        // a local value such as nylonLimitC cannot be written in this table, and the nylon checks
        // stand after the loop.
        void (*set)(Fixture&);
        const char* row;
        bool pass;
    };
    // Equality does not fall the same way in each row. Gas and ring velocity, bounce count,
    // resonance margin and health score pass exactly at their limit, while a discharge temperature
    // of 170 °C (443.15 K) and a 4-DOF flutter risk of 0.30 fail. Changing a comparison between
    // strict and inclusive breaks the case that sits on the limit.
    const Case cases[] = {
        {"velocities at their limits", [](Fixture& f) { f.result.flowResult.api618VelSuc = 2078.0; f.result.flowResult.api618VelDis = 2743.0; }, "Gas velocity", true},
        {"suction velocity just above", [](Fixture& f) { f.result.flowResult.api618VelSuc = 2078.01; }, "Gas velocity", false},
        // Pressure ratio 2: 30 % of the gas power allowed.
        {"loss share above 0.30", [](Fixture& f) { f.result.flowResult.vlSucHE = 30.1; }, "Total valve loss", false},
        {"loss share just below", [](Fixture& f) { f.result.flowResult.vlSucHE = 29.9; }, "Total valve loss", true},
        {"no power: loss share not a number", [](Fixture& f) { f.result.flowResult.powerHE = 0.0; f.result.flowResult.vlSucHE = 0.0; }, "Total valve loss", false},
        {"T_dis exactly 170 °C", [](Fixture& f) { f.result.tDisCorrected = 443.15; }, "Discharge T", false},
        {"T_dis 169.99 °C", [](Fixture& f) { f.result.tDisCorrected = 443.14; }, "Discharge T", true},
        {"ring velocity 3.5 m/s", [](Fixture& f) { f.result.odeResult.maxVelocity = 3.5; }, "ODE max ring velocity", true},
        {"ring velocity 3.51 m/s", [](Fixture& f) { f.result.odeResult.maxVelocity = 3.51; }, "ODE max ring velocity", false},
        {"steel poppet at 4.0", [](Fixture& f) { f.params.valveType = ValveType::Poppet; f.params.ringMaterial = RingMaterial::Steel; f.result.odeResult.maxVelocity = 4.0; }, "ODE max poppet velocity", true},
        {"steel poppet at 4.01", [](Fixture& f) { f.params.valveType = ValveType::Poppet; f.params.ringMaterial = RingMaterial::Steel; f.result.odeResult.maxVelocity = 4.01; }, "ODE max poppet velocity", false},
        {"PEEK-CF poppet at 6.0", [](Fixture& f) { f.params.valveType = ValveType::Poppet; f.params.ringMaterial = RingMaterial::PeekCF; f.result.odeResult.maxVelocity = 6.0; }, "ODE max poppet velocity", true},
        // The API 618 tab's allowance: one bounce for a flat ring, three for a radiused one.
        {"one bounce", [](Fixture& f) { f.result.odeResult.bounceCount = 1; }, "ODE bounce count", true},
        {"two bounces", [](Fixture& f) { f.result.odeResult.bounceCount = 2; }, "ODE bounce count", false},
        {"three bounces of a radiused ring",
         [](Fixture& f) {
             f.params.valveSubtype = model::ValveSubtype::RadiusedRing;
             // The suction run keeps its count of 0, so these three bounces come from the
             // discharge run alone.
             f.result.dischargeOdeResult.bounceCount = 3;
         },
         "ODE bounce count", true},
        {"four bounces of a radiused ring",
         [](Fixture& f) {
             f.params.valveSubtype = model::ValveSubtype::RadiusedRing;
             // One more than the radiused ring's allowance, again with the suction run at 0: a row
             // that looked only at suction would wrongly pass.
             f.result.dischargeOdeResult.bounceCount = 4;
         },
         "ODE bounce count", false},
        {"4-DOF flutter 0.30", [](Fixture& f) { f.result.fourDOFResult.flutterRiskIndex = 0.30; }, "4-DOF flutter risk", false},
        {"poppet discharge flutter 0.31", [](Fixture& f) { f.params.valveType = ValveType::Poppet; f.result.odeResult.flutterRisk = 0.12; f.result.dischargeOdeResult.flutterRisk = 0.31; }, "Flutter risk (ODE)", false},
        {"margin 15", [](Fixture& f) { f.result.fourDOFResult.resonanceMarginPercent = 15.0; }, "Resonance margin", true},
        {"margin 14.99", [](Fixture& f) { f.result.fourDOFResult.resonanceMarginPercent = 14.99; }, "Resonance margin", false},
        {"margin not a number", [](Fixture& f) { f.result.fourDOFResult.resonanceMarginPercent = kNaN; }, "Resonance margin", false},
        {"pulsation past its API 618 limit", [](Fixture& f) { f.result.pulsationSeverity.pulsationRatioPct = 3.01; }, "Pulsation (API 618)", false},
        {"reversal failing API 618", [](Fixture& f) { f.result.rodLoad.api618Pass = false; }, "Rod load reversal", false},
        {"health 69.9", [](Fixture& f) { f.result.healthScore = {20, 20, 20, 9.9, 0, 0, 0}; }, "Health score", false},
        {"health 70", [](Fixture& f) { f.result.healthScore = {20, 20, 20, 10, 0, 0, 0}; }, "Health score", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps one case's changes from reaching the next, so the
        // order of the table does not matter.
        Fixture fx;
        c.set(fx);
        const auto rows = fx.api();
        const CriterionRow* r = find(rows, QString::fromUtf8(c.row));
        // Stops the test before the null pointer is read, for instance after a label has been
        // renamed; the cases after it are then not run.
        ASSERT_NE(r, nullptr);
        // The row's text is added to a failure message, which shows the figure the verdict was
        // based on.
        EXPECT_EQ(r->pass, c.pass) << r->value.toStdString();
    }

    // The element card's margin, on the temperature before the heat-transfer correction.
    Fixture nylon;
    nylon.params.ringMaterial = RingMaterial::Nylon;
    // One degree under the nylon limit, converted to kelvin. Judged on this corrected temperature
    // the element row would pass, so the failure expected below shows that the row goes by the
    // margin result.
    nylon.result.tDisCorrected = nylonLimitC - 1.0 + 273.15;
    // A margin of exactly 0 K counts as a failure; the 0.1 K set further down is enough to pass.
    nylon.result.dischargeTempMargin = {.tDisPolytropicC = nylonLimitC, .tMaxC = nylonLimitC, .marginK = 0.0};
    const CriterionRow* atLimit = find(nylon.api(), QStringLiteral("Element material T limit"));
    EXPECT_EQ(atLimit->label, QStringLiteral("Element material T limit (Nylon/PA)"));
    EXPECT_FALSE(atLimit->pass);
    nylon.result.dischargeTempMargin = {.tDisPolytropicC = nylonLimitC - 0.1, .tMaxC = nylonLimitC, .marginK = 0.1};
    EXPECT_TRUE(find(nylon.api(), QStringLiteral("Element material T limit"))->pass);
}

TEST(Api618CriteriaTable, ValueTextsOfTheSpecialRows) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    Fixture fx;
    fx.params.valveType = ValveType::Poppet;
    fx.params.ringMaterial = RingMaterial::Steel;
    fx.result.odeResult.maxVelocity = 4.0;
    fx.result.poppetSeatContact = analysis::PoppetSeatContactResult{.wearIndexMPaMs = 49.99};
    // Clears the whole rod load result, including the API 618 pass flag the fixture had set, so
    // the row has to print its text for a missing reversal.
    fx.result.rodLoad = {};
    fx.result.rodLoad.hasReversal = false;
    // The score prints rounded but is graded unrounded: 101.9 shows as 102 and is still Good,
    // although the multi-stage table grades a true 102.0 as Excellent.
    fx.result.healthScore = {20, 20, 20, 20, 20, 1.9, 0};  // 101.9
    const auto rows = fx.api();
    EXPECT_EQ(find(rows, QStringLiteral("ODE max poppet"))->value, QStringLiteral("4.000 m/s (limit 4.0, Steel)"));
    EXPECT_EQ(find(rows, QStringLiteral("Seat wear"))->value, QStringLiteral("49.99 MPa·m/s  (Low)"));
    EXPECT_EQ(find(rows, QStringLiteral("Rod load"))->value, QStringLiteral("No reversal ✗"));
    EXPECT_EQ(find(rows, QStringLiteral("Health score"))->value, QStringLiteral("102/120 — Good"));

    // Same rule at the lower band: 59.9 prints as 60 but stays At Risk, because the grade is
    // chosen before rounding.
    fx.result.healthScore = {20, 20, 19.9, 0, 0, 0, 0};  // 59.9
    EXPECT_EQ(find(fx.api(), QStringLiteral("Health score"))->value, QStringLiteral("60/120 — At Risk"));
    // 69.9 prints as 70 and is Moderate. The verdict case "health 69.9" fails for this same total,
    // so a row can show 70 and still not pass.
    fx.result.healthScore = {20, 20, 20, 9.9, 0, 0, 0};  // 69.9
    EXPECT_EQ(find(fx.api(), QStringLiteral("Health score"))->value, QStringLiteral("70/120 — Moderate"));
}

TEST(Api618CriteriaTable, ValueTextsShowEachSideAndPercentages) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    Fixture fx;
    fx.result.flowResult.api618VelSuc = 1500.0;
    fx.result.flowResult.api618VelDis = 1800.0;
    // A fraction that the row prints as a whole percentage: 0.123 becomes 12%.
    fx.result.fourDOFResult.flutterRiskIndex = 0.123;
    auto rows = fx.api();
    EXPECT_EQ(find(rows, QStringLiteral("Gas velocity"))->value, QStringLiteral("1500 / 1800 m/min (limit 2078/2743)"));
    EXPECT_EQ(find(rows, QStringLiteral("Total valve loss"))->value, QStringLiteral("1.00 % (allowed 30%)"));  // 40 % − 20 % · ln 2 / ln 4
    EXPECT_EQ(find(rows, QStringLiteral("ODE max ring"))->value, QStringLiteral("1.000 m/s (limit 3.5)"));
    EXPECT_EQ(find(rows, QStringLiteral("4-DOF flutter"))->value, QStringLiteral("12% (threshold 30%)"));
    EXPECT_EQ(find(rows, QStringLiteral("Resonance margin"))->value, QStringLiteral("50.0% (min 15%)"));
    EXPECT_EQ(find(rows, QStringLiteral("Pulsation (API 618)"))->value, QStringLiteral("1.00%  (limit 3.0%)"));

    // A poppet shows the larger of its two runs.
    fx.params.valveType = ValveType::Poppet;
    fx.result.odeResult.flutterRisk = 0.12;
    // The larger of 0.12 and 0.215 is shown, and 21.5 % prints as 22%. For a poppet the flutter
    // row reads the two valve runs, not the 4-DOF index set above.
    fx.result.dischargeOdeResult.flutterRisk = 0.215;
    rows = fx.api();
    EXPECT_EQ(find(rows, QStringLiteral("Flutter risk (ODE)"))->value, QStringLiteral("22% (threshold 30%)"));
}

TEST(ValveEngineeringCriteriaTable, RowsOnlyForComputedValues) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    Fixture fx;
    // The untouched fixture has none of these flow figures, so the table is empty instead of
    // listing rows with zeros.
    EXPECT_TRUE(valveEngineeringCriteriaRows(fx.result, fx.params).empty());

    // A reference into the fixture's result, so edits to f also change fx. The later calls pass
    // flowOnly(f), and each must come after the edits it is meant to see.
    auto& f = fx.result.flowResult;
    f.plastininF = 0.1;
    // Limit 0.05 corrected by κ to 0.06; the discharge side just above it.
    f.frenkelMSuc = 0.06;
    f.frenkelMDis = 0.0601;
    f.frenkelMLimit = 0.05;
    f.frenkelKcorr = 1.2;
    f.liftDurMaxMm = 3.0;
    f.liftDurPass = true;
    f.liftDurPassDis = true;
    f.liftSucMm = 2.54;
    f.liftDisMm = 2.2;
    // Suction sits exactly on the minimum of 0.10 and passes; discharge at 0.099 falls just short
    // and fails.
    f.frenkelPhiSuc = 0.10;
    f.frenkelPhiDis = 0.099;
    f.structBendingStressSucMPa = 10.0;
    f.structBendingStressDisMPa = 12.0;
    f.structAllowMPa = 30.0;
    f.structPassSuc = true;
    // 12 MPa is below the allowed 30 MPa, yet the discharge row must fail: the verdict follows
    // this flag and is not worked out again from the stress.
    f.structPassDis = false;
    f.structTminSucMm = 1.2;
    // The thickness row takes the larger need of the two sides, 1.5 mm over 1.2 mm, and compares
    // it with the ring thickness of 0.0015 m, which is 1.5 mm. Equal thickness passes.
    f.structTminDisMm = 1.5;
    fx.params.ringMaterial = RingMaterial::Nylon;
    const auto rows = valveEngineeringCriteriaRows(test::flowOnly(f), fx.params);
    // The checks below go by position, so the count is asserted first. The order is Plastinin,
    // Frenkel M for suction and discharge, lift, φ for both sides, bending for both sides, then
    // minimum thickness.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].label, QStringLiteral("F Plastinin (vel. crit.)"));
    EXPECT_TRUE(rows[1].pass);  // M equal to its corrected limit passes
    // The limit at the catalogue's three decimals, as the API 618 tab prints it.
    EXPECT_EQ(rows[1].value, QStringLiteral("M=0.0600  (lim 0.060, Tbl VII.7)"));
    EXPECT_FALSE(rows[2].pass);
    EXPECT_EQ(rows[2].value, QStringLiteral("M=0.0601  (lim 0.060, Tbl VII.7)"));
    EXPECT_TRUE(rows[3].pass);
    EXPECT_EQ(rows[3].value, QStringLiteral("h_suc=2.54 mm / h_dis=2.20 mm  (max 3.00 mm, Frenkel Fig. VII.71)"));
    EXPECT_TRUE(rows[4].pass);
    EXPECT_EQ(rows[4].value, QStringLiteral("φ=0.100  (min 0.10, Fig. VII.73)"));
    EXPECT_FALSE(rows[5].pass);
    // The advice is added only to the failing φ row; the passing suction row above is compared
    // whole and has none.
    EXPECT_TRUE(rows[5].value.endsWith(QStringLiteral("  low — a larger lift, or more rings per valve on a ring valve (φ is worked per valve: more valves leave it)")));
    EXPECT_EQ(rows[6].value, QStringLiteral("σ=10.00 MPa  (allow 30 MPa, Nylon/PA SF=3.5)"));
    EXPECT_EQ(rows[7].value, QStringLiteral("σ=12.00 MPa  (allow 30 MPa)"));
    EXPECT_TRUE(rows[6].pass);
    EXPECT_FALSE(rows[7].pass);
    EXPECT_TRUE(rows[8].pass);  // 1.5 against 1.5
    EXPECT_EQ(rows[8].value, QStringLiteral("t_min=1.50 mm  t_actual=1.5 mm  ✓ OK"));

    f.frenkelMSuc = 0.0601;
    // Zero on the suction side alone removes the thickness row, even though the discharge side
    // still holds 1.5 mm.
    f.structTminSucMm = 0.0;
    const auto changed = valveEngineeringCriteriaRows(test::flowOnly(f), fx.params);
    EXPECT_FALSE(find(changed, QStringLiteral("Frenkel M  suction"))->pass);
    EXPECT_EQ(find(changed, QStringLiteral("t_min")), nullptr);

    fx.params.valveType = ValveType::MushroomDisc;
    f.frenkelMSuc = 9.0;
    const auto poppet = valveEngineeringCriteriaRows(test::flowOnly(f), fx.params);
    // A poppet's M is a ring-plate criterion: no row with a mark (it printed a pass for M = 9).
    EXPECT_EQ(find(poppet, QStringLiteral("Frenkel M")), nullptr);
    // The bending stresses are still set in f, so it is the valve type that removes these rows,
    // not missing figures.
    EXPECT_EQ(find(poppet, QStringLiteral("Ring bending")), nullptr);
}

TEST(ValveEngineeringCriteriaTable, PlastininLimitIsTheCoreOne) {
    Fixture fx;
    fx.result.flowResult.plastininF = 0.2;
    // The pairs of verdict and text are checked across several suction pressures, with 2.99 and
    // 3.0 next to each other.
    for (double pSuc : {2.99, 3.0, 10.0, 30.0, 60.0}) {
        SCOPED_TRACE(pSuc);
        fx.params.pSucGauge = pSuc;
        // The expected limit comes from the core function itself, so a separate limit kept in the
        // table would fail here as soon as the two differ.
        const double limit = physics::flowVelocityLimit(pSuc).limit;
        const auto rows = valveEngineeringCriteriaRows(fx.result, fx.params);
        // A Plastinin figure equal to the limit passes. Row 0 exists at each pressure because
        // plastininF is set above zero before the loop.
        EXPECT_EQ(rows[0].pass, 0.2 <= limit);
        EXPECT_TRUE(rows[0].value.contains(ui::sprintf("limit %.2f", limit)));
    }
}

TEST(GasAssessmentPage, TitlesAndGasStates) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    EXPECT_EQ(gasAssessmentTitle(true), QStringLiteral("Gas Properties & API 618 Assessment"));
    EXPECT_EQ(gasAssessmentTitle(false), QStringLiteral("Gas Properties & API 618 Assessment (detailed)"));
    EXPECT_EQ(gasAssessmentTitle(false, QStringLiteral("Stage 3")),
              QStringLiteral("Gas Properties & API 618 Assessment (detailed) — Stage 3"));
    EXPECT_EQ(scoringMethodologyHeading(), QStringLiteral("API 618 & v6 SCORING METHODOLOGY"));
    model::CompressorParams p;
    p.tSucC = 20.0;
    const ReportSection suction = suctionGasState(p, {});
    EXPECT_EQ(suction.rows[0].value, QStringLiteral("293.15 K / 20.0 °C"));
    // All seven rows are present even when the gas state passed in is left at its defaults.
    EXPECT_EQ(suction.rows.size(), 7u);
    analysis::AnalysisResult hot;
    // 400 K is 126.85 °C, which prints as 126.9 at one decimal.
    hot.tDisCorrected = 400.0;
    const ReportSection discharge =
        dischargeGasState(p, analysis::shownQuantity(analysis::QuantityId::DischargeTemperature, hot, p), {});
    EXPECT_EQ(discharge.title, QStringLiteral("DISCHARGE"));
    // The discharge temperature is the catalogue's, judged on the other pages by the same id.
    EXPECT_EQ(discharge.rows[0].value, QStringLiteral("126.9 °C"));
    EXPECT_EQ(discharge.rows[0].quantities, (analysis::ShownTags{{analysis::QuantityId::DischargeTemperature}}));
}

TEST(GasAssessmentPage, EachSideShowsItsOwnPressureAndState) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    Fixture fx;
    fx.params.pSucGauge = 2.5;
    fx.params.pDisGauge = 7.5;
    // The two ends differ in each figure, so a section that read the other end's state would show
    // up in the comparisons below.
    fx.result.eosSuc = {.Z = 0.98, .rho = 1.8, .MW = 18.5, .kReal = 1.28, .Cp0 = 36.1};
    fx.result.eosDis = {.Z = 0.95, .rho = 4.9, .MW = 19.5, .kReal = 1.26, .Cp0 = 38.2};
    const GasAssessmentPage page = gasAssessmentPage(fx.result, fx.params, kNaturalGas, true, false);
    const auto values = [](const ReportSection& section) {
        QStringList out;
        // Starts at 1 to leave out the temperature row, so the lists below begin with pressure.
        for (std::size_t i = 1; i < section.rows.size(); ++i) out << section.rows[i].value;
        return out;
    };
    EXPECT_EQ(values(page.suction), (QStringList{"2.5000 bar a", "0.980000", "1.8000 kg/m³", "18.5000 g/mol",
                                                 "1.2800", "36.100 J/(mol·K)"}));
    EXPECT_EQ(values(page.discharge), (QStringList{"7.5000 bar a", "0.950000", "4.9000 kg/m³", "19.5000 g/mol",
                                                   "1.2600", "38.200 J/(mol·K)"}));
    // The suction Z is the one the metric grid and the report tab show; each end's state its own.
    EXPECT_EQ(page.suction.rows[2].quantities, (analysis::ShownTags{{analysis::QuantityId::SuctionZ}}));
    // The density row names its end of the stage along with the quantity, because both sections
    // show a density under the same id.
    EXPECT_EQ(page.discharge.rows[3].quantities,
              (analysis::ShownTags{{analysis::QuantityId::GasDensity, analysis::QuantityPlace::Discharge}}));
    EXPECT_EQ(page.suction.rows[6].quantities,
              (analysis::ShownTags{{analysis::QuantityId::IdealGasHeatCapacity, analysis::QuantityPlace::Suction}}));
}

}  // namespace
}  // namespace hlm::app::report
