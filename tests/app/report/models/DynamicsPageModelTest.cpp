// The dynamics page: its two variants, the resonance block and the texts
// whose verdicts hang on a bound.
#include <gtest/gtest.h>

#include <QStringList>

#include <limits>
#include <utility>

#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/report/DynamicsPageModel.h"
#include "app/ui/Text.h"
#include "core/l10n/Language.h"
#include "support/LanguageScope.h"

namespace hlm::app::report {
namespace {

using model::ValveType;

analysis::AnalysisResult resonantResult() {
    analysis::AnalysisResult r;
    r.modalResult.fSpring = 40.0;
    r.modalResult.fExc = 15.0;
    r.modalResult.resonanceMargin = 20.0;
    r.modalResult.harmonics = {{.id = 3, .n = 3, .fExcN = 45.0, .nearSpring = true},
                               {.id = 5, .n = 5, .fExcN = 75.0, .nearBend = true}};
    return r;
}

TEST(DynamicsPageVariant, PoppetFamilyTakesThePoppetVariantEveryOtherTheRing) {
    struct Case {
        ValveType type;
        DynamicsVariant variant;
        std::size_t resonanceRows;
        std::size_t nearHarmonics;
        const char* firstNear;
    } const cases[] = {
        // A poppet, disc or strip has no ring bending and so no margin row: a harmonic near its
        // spring–mass mode is flagged, never judged.
        {ValveType::Poppet, DynamicsVariant::Poppet, 2, 1, "3× = 45.0 Hz"},
        {ValveType::MushroomDisc, DynamicsVariant::Poppet, 2, 1, "3× = 45.0 Hz"},
        {ValveType::Reed, DynamicsVariant::Ring, 4, 1, "3× = 45.0 Hz"},
        {ValveType::Feather, DynamicsVariant::Ring, 4, 1, "3× = 45.0 Hz"},
        // A ring's spring–mass mode is its rigid mode, flagged on its own row and never the margin;
        // its plate-formula bending mode is shown but not judged (the 4-DOF ring model judges its
        // bending); a plate's is its own.
        {ValveType::FlatRing, DynamicsVariant::Ring, 5, 0, ""},
        {ValveType::Plate, DynamicsVariant::Ring, 5, 1, "5× = 75.0 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        model::CompressorParams p;
        p.valveType = c.type;
        const DynamicsPageModel m = dynamicsPage(p, resonantResult());
        EXPECT_EQ(m.variant, c.variant);
        ASSERT_TRUE(m.resonance.has_value());
        EXPECT_EQ(m.resonance->strip.size(), c.resonanceRows);
        EXPECT_EQ(m.resonance->nearHarmonics.size(), c.nearHarmonics);
        if (c.nearHarmonics > 0) {
            EXPECT_EQ(m.resonance->nearHarmonics.front(), QString::fromUtf8(c.firstNear));
        }
        if (c.variant == DynamicsVariant::Poppet) {
            EXPECT_EQ(m.title, QStringLiteral("Dynamics — Poppet ODE · Rod Load · Pulsation · Cv Band"));
            EXPECT_EQ(m.resonance->heading, QStringLiteral("SPRING-MASS RESONANCE"));
            EXPECT_EQ(m.variantColumns.size(), 3U);
        } else {
            EXPECT_EQ(m.title, QStringLiteral("Dynamics — 4-DOF · Rod Load · Pulsation · Cv Band"));
            EXPECT_EQ(m.resonance->heading, QStringLiteral("SPRING-MASS & RING BENDING HARMONICS"));
            EXPECT_EQ(m.variantColumns.size(), 2U);
        }
    }
}

TEST(DynamicsPageResonance, AbsentWithoutBothFrequencies) {
    model::CompressorParams p;
    analysis::AnalysisResult r = resonantResult();
    r.modalResult.fExc = 0.0;
    EXPECT_FALSE(dynamicsPage(p, r).resonance.has_value());
    r = resonantResult();
    r.modalResult.fSpring = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(dynamicsPage(p, r).resonance.has_value());
    r.modalResult.harmonics.clear();
    r.modalResult.fSpring = 40.0;
    EXPECT_TRUE(dynamicsPage(p, r).resonance->nearHarmonics.empty());

    EXPECT_EQ(resonanceMarginText({.applies = true, .marginPercent = 14.96, .limitPercent = 15.0, .pass = false}),
              QStringLiteral("15.0% (< 15% ✗)"));
    EXPECT_EQ(resonanceMarginText({.applies = true, .marginPercent = 15.0, .limitPercent = 15.0, .pass = true}),
              QStringLiteral("15.0% (≥ 15% ✓)"));
}

TEST(DynamicsPageRing, FlutterIndexAndMarginInPercent) {
    model::CompressorParams p;
    p.valveType = ValveType::FlatRing;
    analysis::AnalysisResult r;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 10.0;
    r.fourDOFResult.fSpringMass = 55.5;
    r.flutterStability.fNaturalHz = 55.5;  // the page shows the one spring–mass frequency of the catalogue
    r.fourDOFResult.flutterRiskIndex = 0.126;
    r.fourDOFResult.resonanceMarginPercent = 42.0;
    const DynamicsPageModel m = dynamicsPage(p, r);
    const std::vector<ReportRowText>& rows = m.variantColumns.at(0).rows;
    EXPECT_EQ(rows.at(0).value, QStringLiteral("55.50 Hz"));
    // The judged flutter risk at the catalogue's precision, as the API 618 tab shows it.
    EXPECT_EQ(rows.at(1).value, QStringLiteral("13 %"));
    EXPECT_EQ(rows.at(1).quantities, (analysis::ShownTags{{analysis::QuantityId::FlutterRisk}}));
    EXPECT_EQ(rows.at(2).value, QStringLiteral("42.0% (≥ 15% ✓)"));
    EXPECT_EQ(rows.at(2).quantities, (analysis::ShownTags{{analysis::QuantityId::ResonanceMargin}}));
}

// A reed has no ring bending: the page says so as the API 618 tab does, instead of a 0.00 Hz mode, a
// "0.0% (< 15% — review)" margin and the ring model's flutter index, and its spring–mass resonance strip
// holds no margin row, whether or not its spring–mass mode lies near a harmonic.
TEST(DynamicsPageRing, AReedShowsNoResonanceVerdictAndItsJudgedFlutter) {
    model::CompressorParams p;
    p.valveType = ValveType::Reed;
    analysis::AnalysisResult r = resonantResult();
    const QString notApplicable = results::resonanceNotApplicableText();
    EXPECT_EQ(notApplicable, QStringLiteral("—  (ring bending N/A for this valve type)"));
    EXPECT_EQ(dynamicsPage(p, r).variantColumns.at(0).rows.at(2).value, notApplicable);
    r.modalResult.springModeChecked = false;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 10.0;
    r.odeResult.flutterRisk = 0.10;
    r.dischargeOdeResult.flutterRisk = 0.35;
    const DynamicsPageModel m = dynamicsPage(p, r);
    const std::vector<ReportRowText>& rows = m.variantColumns.at(0).rows;
    // No ring model and no spring–mass mode entered: the one spring–mass frequency says why it is missing.
    EXPECT_TRUE(rows.at(0).value.startsWith(QStringLiteral("not computed — "))) << rows.at(0).value.toStdString();
    EXPECT_EQ(rows.at(1).value, QStringLiteral("35 %"));
    EXPECT_EQ(rows.at(2).value, notApplicable);
    ASSERT_TRUE(m.resonance.has_value());
    for (const ReportRowText& row : m.resonance->strip) EXPECT_NE(row.label, results::resonanceMarginLabel());
    EXPECT_TRUE(m.resonance->nearHarmonics.empty());
}

TEST(DynamicsPagePoppet, EachValveColumnShowsItsOwnRunInPercent) {
    model::CompressorParams p;
    p.valveType = ValveType::Poppet;
    p.heSuctionValves = p.heDischargeValves = 1;
    analysis::AnalysisResult r;
    r.odeResult.flutterRisk = 0.123;
    r.odeResult.bounceCount = 2;
    r.odeResult.maxImpactVelocity = 1.5;
    r.odeResult.maxVelocity = 2.5;
    r.odeResult.openFraction = 0.45;
    r.dischargeOdeResult.flutterRisk = 0.234;
    r.dischargeOdeResult.bounceCount = 3;
    r.dischargeOdeResult.maxImpactVelocity = 1.75;
    r.dischargeOdeResult.maxVelocity = 2.75;
    r.dischargeOdeResult.openFraction = 0.55;
    const DynamicsPageModel m = dynamicsPage(p, r);
    const auto values = [&](std::size_t column) {
        QStringList out;
        for (const ReportRowText& row : m.variantColumns.at(column).rows) out << row.value;
        return out;
    };
    EXPECT_EQ(values(0), (QStringList{"12.3 %", "2 /rev", "1.500 m/s", "2.500 m/s", "45.0 %"}));
    EXPECT_EQ(values(1), (QStringList{"23.4 %", "3 /rev", "1.750 m/s", "2.750 m/s", "55.0 %"}));
}

TEST(DynamicsPagePoppet, CageSeatAndOptionalRecords) {
    model::CompressorParams p;
    p.valveType = ValveType::Poppet;
    p.valveSubtype = model::ValveSubtype::Conical;
    p.nPoppetsPerValve = 0;
    p.ringMass = 0.025;
    p.poppetSeatAngleDeg = 0.5;
    analysis::AnalysisResult r;
    r.poppetFIV = analysis::PoppetFIVResult{.applicable = false};
    DynamicsPageModel m = dynamicsPage(p, r);
    const std::vector<ReportRowText>& cage = m.variantColumns[2].rows;
    EXPECT_EQ(cage[0].value, QStringLiteral("1"));
    EXPECT_EQ(cage[1].value, QStringLiteral("25.0 g"));
    EXPECT_EQ(cage[2].value, QStringLiteral("45° (auto)"));
    EXPECT_FALSE(m.seatContact.has_value());
    EXPECT_TRUE(m.fivStrip.empty());
    EXPECT_TRUE(m.guideAndCageStrip.empty());

    p.valveType = ValveType::MushroomDisc;
    p.valveSubtype = model::ValveSubtype::DiscStandard;
    EXPECT_EQ(dynamicsPage(p, r).variantColumns[2].rows[2].value, QStringLiteral("90° (auto)"));
    p.poppetSeatAngleDeg = 30.0;
    EXPECT_EQ(dynamicsPage(p, r).variantColumns[2].rows[2].value, QStringLiteral("30°"));

    for (const auto& [index, band] : {std::pair{49.9, "Low"}, {50.0, "Moderate"}, {150.0, "High"}}) {
        r.poppetSeatContact = analysis::PoppetSeatContactResult{.wearIndexMPaMs = index};
        m = dynamicsPage(p, r);
        ASSERT_TRUE(m.seatContact.has_value());
        EXPECT_TRUE(m.seatContact->strip[2].value.endsWith(QStringLiteral("(") + QString::fromUtf8(band) + u')'))
            << m.seatContact->strip[2].value.toStdString();
    }
}

// The cage's worst poppet is the stage's judged impact: a failure is marked as one, with the limit the
// criteria table prints (4.0 m/s × 1.15 = 4.60 m/s against 4.50 m/s, not "(limit 4.5) ⚠").
TEST(DynamicsPagePoppet, CageWorstPoppetCarriesTheImpactVerdict) {
    model::CompressorParams p;
    p.valveType = ValveType::Poppet;
    p.nPoppetsPerValve = 14;
    analysis::AnalysisResult r;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 10.0;
    r.odeResult.maxSeatImpactVelocity = 3.0;
    r.impactLimitMs = 4.5;
    r.poppetMaldistribution =
        analysis::PoppetMaldistributionResult{.applicable = true, .worstImpactMs = 4.6, .limitMs = 4.5, .pass = false};
    for (const auto& [seatMs, text] : {std::pair{4.0, "v_imp 4.60 m/s (limit 4.50) ✗"}, {3.8, "v_imp 4.37 m/s (limit 4.50) ✓"}}) {
        r.dischargeOdeResult.maxSeatImpactVelocity = seatMs;
        const DynamicsPageModel m = dynamicsPage(p, r);
        ASSERT_EQ(m.guideAndCageStrip.size(), 1U);
        EXPECT_EQ(m.guideAndCageStrip[0].value, QString::fromUtf8(text));
        EXPECT_EQ(m.guideAndCageStrip[0].quantities, (analysis::ShownTags{{analysis::QuantityId::ImpactVelocity}}));
    }
}

TEST(DynamicsPageStrips, RodLoadPulsationAndCvTexts) {
    test::LanguageScope german(l10n::AppLanguage::De);
    model::CompressorParams p;
    analysis::AnalysisResult r;
    r.rodLoad.api618Pass = false;
    r.cvBand.uncertaintyPercent = 20.0;
    r.eulerResult.harmonicRisks = {{.n = 2, .f = 16.666, .risk = "OK"}};
    r.eulerResult.pulsationFactor = 1.05;
    r.eulerResult.pulsationFactorDis = 1.125;
    const DynamicsPageModel m = dynamicsPage(p, r);
    EXPECT_EQ(m.pulsationStrip[1].value, QStringLiteral("×1.0500")) << "suction";
    EXPECT_EQ(m.pulsationStrip[2].value, QStringLiteral("×1.1250")) << "discharge";
    // Tension plus compression is the load's range, named as the Rod Load tab names it.
    EXPECT_EQ(m.rodLoadStrip[2].label, ui::localizedText(l10n::L10n::rodLoadRange));
    EXPECT_EQ(m.rodLoadStrip[2].quantities, (analysis::ShownTags{{analysis::QuantityId::RodLoadTotal}}));
    EXPECT_EQ(m.rodLoadStrip[4].value, QStringLiteral("—"));
    EXPECT_EQ(m.rodLoadStrip[5].value, QStringLiteral("Review"));
    EXPECT_EQ(m.harmonicRiskStrip[0], (ReportRowText{QStringLiteral("2× = 16.67 Hz"), QStringLiteral("OK")}));
    EXPECT_EQ(m.cvStrip.back().value, QStringLiteral("±10.0%"));
    EXPECT_TRUE(m.cvStrip[0].label.endsWith(QStringLiteral(" −20%")));
}

}  // namespace
}  // namespace hlm::app::report
