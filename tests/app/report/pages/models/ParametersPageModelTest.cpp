// The parameters page as plain data: the ΣD_mean row, the row conditions of
// the one-stage listing, the gas table and the per-stage layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "app/report/ParametersPageModel.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::report {
namespace {

using hlm::test::kNaN;

// Returns the first row whose label matches exactly, or nullptr, which the tests use to prove that
// a row is left out. The pointer leads into the section passed in, so it is valid only while that
// section lives; on a temporary section it must be used within the same expression.
const ReportRowText* findRow(const ReportSection& s, const QString& label) {
    for (const ReportRowText& r : s.rows)
        if (r.label == label) return &r;
    return nullptr;
}

// Keeps the rows' order and any repeated label, so a test can ask whether a label is present
// without caring where it stands.
QStringList labels(const ReportSection& s) {
    QStringList out;
    for (const ReportRowText& r : s.rows) out << r.label;
    return out;
}

// The switch lies between one and two records. An empty list counts as a single stage, so a
// project without stage records still gets the one-stage listing.
TEST(ParametersLayout, TwoOrMoreStageRecordsChooseThePerStageLayout) {
    EXPECT_EQ(parametersLayout(0), ParametersLayout::SingleStage);
    EXPECT_EQ(parametersLayout(1), ParametersLayout::SingleStage);
    EXPECT_EQ(parametersLayout(2), ParametersLayout::PerStage);
    EXPECT_EQ(parametersLayout(7), ParametersLayout::PerStage);
}

TEST(RingMeanDiameterSum, TheRowShowsTheSumsTheFlowAreaOfEachEndIsWorkedOn) {
    // No seat diameter: each end's sum is formed on its own valve, 2 × (D + 0.050)/2 = 0.150 m on the
    // 100 mm suction valve and 0.170 m on the 120 mm discharge valve.
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.nRings = 2;
    p.valveOD = 0.100;
    p.dischargeValveOD = 0.120;
    // The one inner diameter serves both ends, so only the valve diameters make the two sums
    // differ: 2 × 0.075 m against 2 × 0.085 m.
    p.seatInnerDiameterM = 0.050;
    const std::optional<ReportRowText> row = ringMeanDiameterSumRow(p);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value, QStringLiteral("150 mm / 170 mm"));
    // The tags stand in the order of the printed figures, suction before discharge; swapping
    // either one alone would tie a figure to the wrong end.
    EXPECT_EQ(row->quantities, (analysis::ShownTags{{analysis::QuantityId::RingMeanDiameterSum, analysis::QuantityPlace::Suction},
                                                    {analysis::QuantityId::RingMeanDiameterSum, analysis::QuantityPlace::Discharge}}));
    // A plate's flow area is its seat's: no row.
    p.valveType = model::ValveType::Plate;
    // Rings and diameters are still set from above, so the valve type alone takes the row away.
    EXPECT_FALSE(ringMeanDiameterSumRow(p).has_value());
}

// One record is changed step by step and the group built anew after each change. The sections of
// the first call keep the texts formed then, so later edits of the record do not reach them.
TEST(FirstParameterGroup, OptionalRowsFollowTheirConditions) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    // An empty text and a zero dimension are treated differently: the customer row stays and
    // prints a dash, while a zero rod diameter removes its row.
    p.customer.clear();
    p.driverKW = 0.0;
    p.heRodDiameter = 0.0;
    p.ceRodDiameter = 0.07;
    // Lengths are held in metres and printed in whole millimetres, 0.25 → "250 mm". The clearances
    // below are fractions printed as per cent with two decimals, 0.125 → "12.50%".
    p.boreDiameter = 0.25;
    p.heClearance = 0.125;
    p.ceClearance = 0.14;
    // The pressures are printed as they are held, 2.5 → "2.5000 bar a"; no atmospheric pressure is
    // added on the way, whatever the field's name suggests.
    p.pSucGauge = 2.5;
    p.pDisGauge = 7.75;
    p.tSucC = 35.0;
    // The flag, not the value, decides on the "k (locked)" row: further down it is cleared while
    // kReal stays 1.3, and the row goes.
    p.kRealLocked = true;
    p.kReal = 1.3;
    // More than one stage is what brings the intercooler row. With totalStages back at 1 the row
    // is gone although the efficiency is still 0.85.
    p.totalStages = 3;
    p.intercoolerEfficiency = 0.85;
    const auto [info, geometry, conditions] = firstParameterGroup(p);

    EXPECT_EQ(info.title, QStringLiteral("PROJECT INFO"));
    EXPECT_EQ(findRow(info, QStringLiteral("Customer"))->value, QStringLiteral("—"));
    EXPECT_EQ(info.rows.back().label, QStringLiteral("Stage No."));

    EXPECT_EQ(findRow(geometry, QStringLiteral("HE rod (mm)")), nullptr);
    EXPECT_EQ(findRow(geometry, QStringLiteral("CE rod (mm)"))->value, QStringLiteral("70 mm"));
    EXPECT_EQ(findRow(geometry, QStringLiteral("Bore (mm)"))->value, QStringLiteral("250 mm"));
    EXPECT_EQ(findRow(geometry, QStringLiteral("HE clear. (%)"))->value, QStringLiteral("12.50%"));
    EXPECT_EQ(findRow(geometry, QStringLiteral("CE clear. (%)"))->value, QStringLiteral("14.00%"));
    // The exact count covers the whole geometry section with one rod hidden, so a row that appears
    // or vanishes unnoticed by the label checks still fails here.
    EXPECT_EQ(geometry.rows.size(), 8u);

    EXPECT_EQ(findRow(conditions, QStringLiteral("Suc. P (bar a)"))->value, QStringLiteral("2.5000 bar a"));
    EXPECT_EQ(findRow(conditions, QStringLiteral("Dis. P (bar a)"))->value, QStringLiteral("7.7500 bar a"));
    EXPECT_EQ(findRow(conditions, QStringLiteral("Suc. T (°C)"))->value, QStringLiteral("35.0 °C"));
    EXPECT_EQ(findRow(conditions, QStringLiteral("k (locked)"))->value, QStringLiteral("1.30000"));
    EXPECT_EQ(findRow(conditions, QStringLiteral("Intercooler η"))->value, QStringLiteral("85%"));

    p.driverKW = 250.0;
    p.kRealLocked = false;
    p.totalStages = 1;
    // Not a number must hide the row just as zero does. NaN compares unequal to 0, so a plain "not
    // zero" condition would let it through and print it.
    p.driverKW = kNaN;
    const auto again = firstParameterGroup(p);
    EXPECT_EQ(findRow(again[0], QStringLiteral("Driver kW")), nullptr);
    EXPECT_EQ(findRow(again[2], QStringLiteral("k (locked)")), nullptr);
    EXPECT_EQ(findRow(again[2], QStringLiteral("Intercooler η")), nullptr);
    // A finite rating brings the row back, which shows that its absence above came from the value
    // and not from a changed label.
    p.driverKW = 250.0;
    EXPECT_EQ(findRow(firstParameterGroup(p)[0], QStringLiteral("Driver kW"))->value, QStringLiteral("250 kW"));
    // Both rods given: each end its own.
    p.heRodDiameter = 0.045;
    const ReportSection bothRods = firstParameterGroup(p)[1];
    EXPECT_EQ(findRow(bothRods, QStringLiteral("HE rod (mm)"))->value, QStringLiteral("45 mm"));
    EXPECT_EQ(findRow(bothRods, QStringLiteral("CE rod (mm)"))->value, QStringLiteral("70 mm"));
}

TEST(SecondParameterGroup, ValueUnitsFollowTheirLabelsAndZeroesHideOptionalRows) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.liftDisInch = 0.0;
    p.dischargeValveOD = 0.0;
    p.springTheta = 0.0;
    p.seatChannelWidthM = 0.0;
    // Without rings there is no diameter sum to show, but the ring count itself stays listed as
    // "0": it is a plain entry, not an optional row.
    p.nRings = 0;
    // Stiffness is held in N/m and mass in kg, while the labels promise N/mm and g: 15000 / 1000 →
    // "15.00 N/mm", 0.05 × 1000 → "50.0 g".
    p.springK = 15000.0;
    p.ringMass = 0.05;
    const auto [valve, spring, pipe] = secondParameterGroup(p);
    const QStringList valveLabels = labels(valve);
    EXPECT_FALSE(valveLabels.contains(QStringLiteral("Dis. lift (mm)")));
    EXPECT_FALSE(valveLabels.contains(QStringLiteral("Dis. valve OD (mm)")));
    EXPECT_FALSE(valveLabels.contains(QStringLiteral("ΣD_mean")));
    EXPECT_EQ(findRow(valve, QStringLiteral("Rings per valve"))->value, QStringLiteral("0"));
    // With the ring count and the channel width both zero, nothing may follow the ring count, so
    // it closes the section.
    EXPECT_EQ(valve.rows.back().label, QStringLiteral("Rings per valve"));
    EXPECT_EQ(findRow(spring, QStringLiteral("Stiffness (N/mm)"))->value, QStringLiteral("15.00 N/mm"));
    EXPECT_EQ(findRow(spring, QStringLiteral("Ring mass (g)"))->value, QStringLiteral("50.0 g"));
    EXPECT_FALSE(labels(spring).contains(QStringLiteral("Spring θ = æ_п.о/æ_max")));
    EXPECT_EQ(pipe.title, QStringLiteral("PIPE GEOMETRY"));

    // The units beside the figures in the interface language.
    const test::LanguageScope russian(l10n::AppLanguage::Ru);
    p.pSucGauge = 1.2;
    const auto [ruValve, ruSpring, ruPipe] = secondParameterGroup(p);
    // Rows are taken by position here, because the English labels used with findRow need not match
    // once the language has changed. The ring mass comes first, the stiffness second.
    EXPECT_EQ(ruSpring.rows[0].value, QStringLiteral("50.0 г"));
    EXPECT_EQ(ruSpring.rows[1].value, QStringLiteral("15.00 Н/мм"));
    const auto first = firstParameterGroup(p);
    EXPECT_EQ(first[2].rows[0].value, QStringLiteral("1.2000 бар а"));
}

TEST(SecondParameterGroup, EachSideAndEndShowsItsOwnValueInMillimetres) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.liftInch = 0.08;     // 2.03 mm
    p.liftDisInch = 0.07;  // 1.78 mm
    p.valveOD = 0.13;
    p.dischargeValveOD = 0.12;
    // Four different counts, so that a mix-up of head end and crank end, or of suction and
    // discharge, changes a printed figure.
    p.heSuctionValves = 1;
    p.heDischargeValves = 2;
    p.ceSuctionValves = 3;
    p.ceDischargeValves = 4;
    // The bottle lengths are the exception to the millimetre rule: they are both held and printed
    // in metres, with two decimals.
    p.suctionBottleLength = 1.25;
    p.dischargeBottleLength = 0.75;
    const auto [valve, spring, pipe] = secondParameterGroup(p);
    const struct {
        const ReportSection* section;
        const char* label;
        const char* value;
    } expected[] = {
        {&valve, "Suc. lift (mm)", "2.03 mm"},     {&valve, "Dis. lift (mm)", "1.78 mm"},
        {&valve, "Suc. valve OD (mm)", "130 mm"},  {&valve, "Dis. valve OD (mm)", "120 mm"},
        {&valve, "HE suc. valves", "1"},           {&valve, "HE dis. valves", "2"},
        {&valve, "CE suc. valves", "3"},           {&valve, "CE dis. valves", "4"},
        {&pipe, "Suc. bottle (m)", "1.25 m"},      {&pipe, "Dis. bottle (m)", "0.75 m"},
    };
    for (const auto& [section, label, value] : expected) {
        SCOPED_TRACE(label);
        const auto* found = findRow(*section, QString::fromUtf8(label));
        // A missing label ends the test here, before the pointer is used; the trace above names
        // the label that was looked for.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, QString::fromUtf8(value));
    }
}

TEST(SecondParameterGroup, FixedTextsStayWhenTheLanguageChanges) {
    const test::LanguageScope german(l10n::AppLanguage::De);
    model::CompressorParams p;
    p.nRings = 1;
    const auto groups = secondParameterGroup(p);
    // The translated title proves that German is really in force. Without it the two fixed texts
    // below would also pass on an English page.
    EXPECT_NE(groups[0].title, QStringLiteral("VALVE CONFIGURATION"));
    EXPECT_TRUE(labels(groups[0]).contains(QStringLiteral("ΣD_mean")));
    EXPECT_EQ(groups[2].title, QStringLiteral("PIPE GEOMETRY"));
}

TEST(GasComponentTable, SkipsUnknownComponentsAndKeepsDuplicatesInOrder) {
    // The entries add up to 90, or 80 without the unknown one, so the test tells given figures
    // from rescaled ones: methane must print 12.500, not 13.889 (12.5 / 90) or 15.625 (12.5 / 80).
    // Its two entries also stay apart, as 12.500 and 7.500 rather than 20.000.
    const std::vector<model::GasFraction> mixture{
        {.componentID = "CH4", .molPercent = 12.5},
        {.componentID = "NOPE", .molPercent = 10.0},
        {.componentID = "C2H6", .molPercent = 60.0},
        {.componentID = "CH4", .molPercent = 7.5},
    };
    const auto rows = gasComponentRows(mixture, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0][0].startsWith(QStringLiteral("CH₄  ")));
    EXPECT_EQ(rows[0][1], QStringLiteral("12.500"));
    EXPECT_TRUE(rows[1][0].startsWith(QStringLiteral("C₂H₆  ")));
    EXPECT_EQ(rows[2][1], QStringLiteral("7.500"));
    // Row and header must have the same number of cells, or figures would stand under the wrong
    // titles.
    EXPECT_EQ(rows[0].size(), 5);
    EXPECT_EQ(gasComponentHeader(false).size(), 5);

    const auto withOmega = gasComponentRows(mixture, true);
    EXPECT_EQ(withOmega[0].size(), 6);
    // ω is inserted rather than appended at the end of the wider table: it takes index 4, which is
    // the last column of the five-column one.
    EXPECT_EQ(gasComponentHeader(true)[4], QStringLiteral("ω"));
    EXPECT_TRUE(gasComponentRows({}, true).empty());
}

TEST(GasComponentTable, CriticalPressureIsShownInBar) {
    // Methane: Pc = 4 599 200 Pa in the database → 45.99 bar.
    const std::vector<model::GasFraction> mixture{{.componentID = "CH4", .molPercent = 100.0}};
    EXPECT_EQ(gasComponentRows(mixture, false)[0][3], QStringLiteral("45.99"));
}

TEST(PerStageLayout, TableRowsPerStageRecordWithFallbacks) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams a;
    a.liftInch = 0.1;
    a.liftDisInch = 0.0;
    // A zero suction pressure must not give an infinite ratio. The expected 300.00 is 3.0 / 0.01,
    // so the division is done with 0.01 in place of zero; the second stage has the ordinary 5.0 /
    // 2.0 = 2.50.
    a.pSucGauge = 0.0;
    a.pDisGauge = 3.0;
    a.seatChannelWidthM = 0.0;
    a.springK = 15000.0;
    a.ringMass = 0.05;
    a.heClearance = 0.155;
    a.ceClearance = 0.14;
    a.valveOD = 0.13;
    a.heSuctionValves = 1;
    a.heDischargeValves = 2;
    a.ceSuctionValves = 3;
    a.ceDischargeValves = 4;
    // The copy is taken after the first stage is fully set, so the two differ just in the fields
    // assigned below. Those are the ones with a fallback or a dash, which lets stage 1 show the
    // substitute and stage 2 the entered value.
    model::CompressorParams b = a;
    b.pSucGauge = 2.0;
    b.pDisGauge = 5.0;
    b.seatChannelWidthM = 0.008;
    b.liftDisInch = 0.07;
    b.dischargeValveOD = 0.12;
    const std::vector<model::CompressorParams> stages{a, b};

    EXPECT_EQ(perStageHeader(2), (QStringList{QStringLiteral("Parameter"), QStringLiteral("Stage 1"), QStringLiteral("Stage 2")}));
    EXPECT_EQ(perStageSubtitle(2), QStringLiteral("PARAMETERS — 2 stages"));
    {
        const test::LanguageScope russian(l10n::AppLanguage::Ru);
        // Russian needs different noun forms after 2 and after 5, so a single plural text would
        // fail one of these two lines. The inner scope ends before the table is built, as its
        // labels are looked up in English.
        EXPECT_EQ(perStageSubtitle(2), QStringLiteral("ПАРАМЕТРЫ — 2 ступени"));
        EXPECT_EQ(perStageSubtitle(5), QStringLiteral("ПАРАМЕТРЫ — 5 ступеней"));
    }
    const auto rows = perStageRows(stages);
    // The number of rows does not depend on missing values: a stage without an entry gets a dash
    // or a fallback in its cell, which keeps the stages' columns aligned.
    ASSERT_EQ(rows.size(), 22u);
    // Looks up a cell by row label and zero-based stage. An unknown label yields a marker text, so
    // the comparison fails with a readable message.
    const auto value = [&](const char* label, int stage) {
        for (const GridRow& r : rows)
            if (r.label == QString::fromUtf8(label)) return r.values.at(stage);
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(value("Lift suc/dis (mm)", 0), QStringLiteral("2.54/2.54"));
    EXPECT_EQ(value("PR", 0), QStringLiteral("300.00"));
    EXPECT_EQ(value("PR", 1), QStringLiteral("2.50"));
    EXPECT_EQ(value("Seat ch. b (mm)", 0), QStringLiteral("—"));
    EXPECT_EQ(value("Seat ch. b (mm)", 1), QStringLiteral("8.0"));
    EXPECT_EQ(value("Stiffness (N/mm)", 0), QStringLiteral("15.00"));
    EXPECT_EQ(value("Ring mass (g)", 0), QStringLiteral("50.0"));  // both stages of one kind: named by it
    // Cells carry no unit, since the label names it, and clearances have one decimal here against
    // two in the one-stage listing.
    EXPECT_EQ(value("HE clear (%)", 0), QStringLiteral("15.5"));
    EXPECT_EQ(value("CE clear (%)", 0), QStringLiteral("14.0"));
    // Each side its own value; the discharge side falls back to the suction one.
    EXPECT_EQ(value("Lift suc/dis (mm)", 1), QStringLiteral("2.54/1.78"));
    EXPECT_EQ(value("Valve OD suc/dis (mm)", 0), QStringLiteral("130/130"));
    EXPECT_EQ(value("Valve OD suc/dis (mm)", 1), QStringLiteral("130/120"));
    EXPECT_EQ(value("HE valves suc/dis", 0), QStringLiteral("1/2"));
    EXPECT_EQ(value("CE valves suc/dis", 0), QStringLiteral("3/4"));
}

// The page lists what was entered: a suction of 45.6 °C prints 45.6, not the 45 a whole-degree
// rounding of the chain's 45.4 gave. The element's mass is named by valve type.
TEST(PerStageLayout, EnteredSuctionTemperatureAndElementMassName) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams ring;
    ring.tSucC = 45.6;
    // Only the valve type differs from the ring stage, so a change of the mass label can come from
    // nothing else.
    model::CompressorParams poppet = ring;
    poppet.valveType = model::ValveType::Poppet;
    const auto labelled = [](const std::vector<GridRow>& rows, const QString& label) {
        return std::ranges::find(rows, label, &GridRow::label) != rows.end();
    };
    const std::vector<GridRow> rings = perStageRows(std::vector{ring, ring});
    EXPECT_EQ(std::ranges::find(rings, QStringLiteral("Suc T (°C)"), &GridRow::label)->values,
              (QStringList{QStringLiteral("45.6"), QStringLiteral("45.6")}));
    EXPECT_TRUE(labelled(rings, QStringLiteral("Ring mass (g)")));
    // The table can be built for a single record too; choosing the layout by stage count is a
    // separate step.
    EXPECT_TRUE(labelled(perStageRows(std::vector{poppet}), QStringLiteral("Poppet mass (g)")));
    // Stages of different kinds share one row, so it falls back to a label that names neither
    // stage's kind alone.
    EXPECT_TRUE(labelled(perStageRows(std::vector{ring, poppet}), QStringLiteral("Plate/Ring mass (g)")));
}

TEST(PerStageLayout, SummaryColumnsReadTheProjectRecordNotTheStageCount) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    model::CompressorParams p;
    p.driverKW = 0.0;
    p.totalStages = 1;
    // The two counts disagree on purpose: the "Stages" row prints the 4 passed in, while the
    // intercooler row follows the record's totalStages of 1 and stays away.
    const auto [info, machine, conditions] = perStageSummaryColumns(p, 4);
    EXPECT_EQ(findRow(machine, QStringLiteral("Stages"))->value, QStringLiteral("4"));
    EXPECT_EQ(findRow(machine, QStringLiteral("Driver kW")), nullptr);
    EXPECT_EQ(findRow(conditions, QStringLiteral("Intercooler η")), nullptr);
}

}  // namespace
}  // namespace hlm::app::report
