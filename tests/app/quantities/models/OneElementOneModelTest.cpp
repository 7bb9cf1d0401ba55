// One element, one model: the rows that describe the valve spring, its force
// balance and its resonance name what they use, and a margin, the mode that
// makes it and its verdict level say the same on every part of a tab. Numbers
// are held against values worked by hand from the demo's first stage (spring
// rate 800 N/m over 12 springs of 1.0 mm wire on an 8 mm coil, preload 2.0 N,
// lift 2.5 mm, element mass 10 g, seat 140 / 52.5 mm, 600 rpm).
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/analysis/dynamics/FourDOFModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

const Stage& demoStage1() {
    const auto& set = stageSet();
    const auto it = std::ranges::find(set, std::string("demo stage 1"), &Stage::name);
    EXPECT_NE(it, set.end());
    return *it;
}

const results::VDARow& rowStartingWith(const std::vector<results::VDARow>& rows, const char* start) {
    const auto it = std::ranges::find_if(rows, [&](const results::VDARow& r) { return r.label.startsWith(QString::fromUtf8(start)); });
    EXPECT_NE(it, rows.end()) << start;
    return *it;
}

double leadingNumber(const QString& text) { return text.section(QLatin1Char(' '), 0, 0).toDouble(); }

// The surge frequency is that of the spring the entered rate implies on the entered wire and coil;
// the solid height counts the entered active coils. Each row says which coils it counts.
TEST(OneElementOneModel, SurgeRowNamesTheCoilsTheRateImpliesAndSolidHeightTheEnteredOnes) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const Stage& s = demoStage1();
    const std::vector<results::VDARow> rows = results::performanceRows(s.result, s.params);

    // By hand: k₁ = 800/12 = 66.67 N/m; n = 79.3e9·(1e-3)⁴ / (8·(8e-3)³·66.67) = 290.4 coils;
    // m = π²·7850·8e-3·(1e-3)²·290.4/4 = 0.04501 kg; f = ¼·√(66.67/0.04501) = 9.62 Hz. The 6 entered
    // coils would give 466 Hz.
    const results::VDARow& surge = rowStartingWith(rows, "Spring  f_surge");
    EXPECT_TRUE(surge.label.contains(QStringLiteral("G·d⁴/(8·D³·k₁)"))) << surge.label.toStdString();
    EXPECT_NEAR(leadingNumber(surge.stage), 9.62, 0.05);

    const results::VDARow& solid = rowStartingWith(rows, "Spring solid height");
    EXPECT_TRUE(solid.label.contains(QStringLiteral("n_active (entered)"))) << solid.label.toStdString();
    EXPECT_NEAR(leadingNumber(solid.stage), 6.0, 0.005);  // 6 coils × 1.0 mm
}

// The hold-open ratio is the valve's own pressure drop on the whole seat annulus over the spring
// force at full lift, as its label says; the motion model's drive force is another force on
// another area and its rows say so.
TEST(OneElementOneModel, HoldOpenRowIsTheSeatForceOverTheFullLiftSpringForce) {
    test::LanguageScope english(l10n::AppLanguage::En);
    const Stage& s = demoStage1();
    const std::vector<results::VDARow> rows = results::performanceRows(s.result, s.params);
    const results::VDARow& hold = rowStartingWith(rows, "Costagliola hold-open");
    EXPECT_TRUE(hold.label.contains(QStringLiteral("ΔP_avg × A_seat / (F_pre + k·h)"))) << hold.label.toStdString();

    // By hand: A_seat = π/4·(0.140² − 0.0525²) = 132.29 cm²; F_spring = 2.0 + 800·0.0025 = 4.0 N at
    // both ends (the suction lift serves both). The worse end is the smaller ratio.
    const physics::FlowResult& f = s.result.flowResult;
    const double seatM2 = 0.0132291;
    const double springN = 4.0;
    const double suction = std::max(f.dPSucHE, f.dPSucCE) * 1e5 * seatM2 / springN;
    const double discharge = std::max(f.dPDisHE, f.dPDisCE) * 1e5 * seatM2 / s.result.costagliola.fSpringAtLiftDisN;
    EXPECT_NEAR(s.result.costagliola.fSpringAtLiftN, springN, 1e-9);
    EXPECT_NEAR(leadingNumber(hold.stage), std::min(suction, discharge), 0.01);

    for (const char* drive : {"F_drive  suc  peak", "peak F_drive / peak F_spring  suc"})
        EXPECT_FALSE(rowStartingWith(rows, drive).label.contains(QStringLiteral("A_seat")));
    EXPECT_TRUE(rowStartingWith(rows, "F_drive  suc  peak").label.contains(QStringLiteral("A_model")));
}

// The ring-bending cards name as critical the mode whose distance is the margin beside them, and
// the harmonics that lie near a judged mode are flagged at the margin's own level.
TEST(OneElementOneModel, CriticalModeAndHarmonicFlagsFollowTheResonanceMargin) {
    test::LanguageScope english(l10n::AppLanguage::En);
    for (const Stage& s : stageSet()) {
        if (!model::isRingPlateFamily(s.params.valveType)) continue;
        SCOPED_TRACE(s.name);
        const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(s.result, s.params.valveType);
        const analysis::ShownQuantity flutter = analysis::shownQuantity(analysis::QuantityId::FlutterRisk, s.result, s.params);
        const results::RingBendingModel ring = results::ringBending(s.result, s.params, resonance, flutter);
        const QString critical = ring.cards[3].value;

        // A mode of the ring model named critical lies at the margin's distance from its nearest harmonic.
        const physics::FourDOFResult& four = s.result.fourDOFResult;
        const auto named = std::ranges::find(four.modes, critical.toStdString(), &physics::RingMode::name);
        if (named != four.modes.end()) {
            const double fe = s.params.rpm / 60.0;
            double nearest = 1e9;
            for (int h = 1; h <= 6; ++h) nearest = std::min(nearest, std::abs(h * fe - named->frequency) / named->frequency);
            EXPECT_NEAR(100.0 * nearest, resonance.marginPercent, 1e-6) << critical.toStdString();
        } else {
            EXPECT_TRUE(critical.contains(QStringLiteral("plate formula"))) << critical.toStdString();
        }

        const results::ResonanceSectionModel harmonics = results::springMassSection(s.result, s.params, resonance);
        for (const results::HarmonicTableRow& row : harmonics.rows) {
            if (row.status.empty() || row.status[0].text == QStringLiteral("OK")) continue;
            if (row.status[0].text == QStringLiteral("⚠ Check")) {
                // Near the ring's mode on its spring: flagged, never the margin's failure.
                EXPECT_EQ(row.status[0].color, charts::ColorRole::Orange);
                continue;
            }
            // A failed harmonic is a judged mode within the limit: the margin fails, and both are red.
            EXPECT_FALSE(resonance.pass);
            EXPECT_EQ(row.status[0].color, harmonics.marginVerdict.color);
            EXPECT_EQ(row.status[0].color, charts::ColorRole::Red);
        }
    }

    // By hand: the rigid mode f = √(800/0.010)/2π = 45.02 Hz lies 11.07 % from its nearest harmonic
    // 5× = 50 Hz ((50 − 45.02)/45.02), outside the 10 % flag; it shows on its own row and never makes
    // the margin, which is the critical bending mode's.
    const Stage& s = demoStage1();
    const analysis::ResonanceVerdict resonance = analysis::resonanceVerdict(s.result, s.params.valveType);
    EXPECT_EQ(resonance.marginPercent, s.result.fourDOFResult.resonanceMarginPercent);
    EXPECT_EQ(resonance.mode, analysis::ResonantMode::RingBending);
    ASSERT_TRUE(s.result.fourDOFResult.criticalMode.has_value());
    EXPECT_GE(s.result.fourDOFResult.criticalMode->id, 2);
    const results::RingBendingModel ring = results::ringBending(s.result, s.params, resonance, {});
    EXPECT_EQ(ring.cards[3].value, QString::fromStdString(s.result.fourDOFResult.criticalMode->name));
    const analysis::ShownQuantity rigid =
        analysis::shownQuantity(analysis::QuantityId::RingRigidModeHarmonicDistance, s.result, s.params);
    ASSERT_TRUE(rigid.value.has_value());
    EXPECT_NEAR(*rigid.value, 11.07, 0.02);
    EXPECT_EQ(rigid.risk, analysis::Risk::Pass);
    EXPECT_EQ(ring.cards[4].value, QStringLiteral("11.1 %  (flag < 10 %)"));
}

// The seat contact a card or row shows is the contact of the element the analysis moves: a ring's
// or plate's edge round the seat, a reed's tip where its strip is entered. A feather, a reed without
// its strip and a poppet (whose seat contact is a check of its own) show no ring edge's figure, and
// neither a strip nor a poppet a ring seat land's wear.
TEST(OneElementOneModel, SeatContactFiguresFollowTheValveType) {
    test::LanguageScope english(l10n::AppLanguage::En);
    using analysis::QuantityId;
    const auto isContactFigure = [](const analysis::ShownTags& tags) {
        return std::ranges::any_of(tags, [](const analysis::QuantityTag& t) {
            return t.id == QuantityId::HertzImpactForce || t.id == QuantityId::HertzHalfWidth ||
                   t.id == QuantityId::HertzPeakPressure;
        });
    };
    const auto hasDigit = [](const QString& text) { return std::ranges::any_of(text, [](QChar c) { return c.isDigit(); }); };
    bool sawStripWithoutTip = false;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const bool poppet = model::isPoppetFamily(s.params.valveType);
        const bool strip = model::family(s.params.valveType) == model::ValveFamily::Cantilever;
        const analysis::ValveImpactAnalysis::SeatContact seat = analysis::ValveImpactAnalysis::seatContact(s.params, 0.0);
        const bool reedTip = seat.reedTip();
        const bool modelled = !poppet && (!strip || reedTip);
        sawStripWithoutTip = sawStripWithoutTip || (strip && !reedTip);

        // The seat land worn is a ring's wall wide: no strip's, and no poppet's, whose seat is its own check.
        const auto showsNoFigure = [&](const analysis::ShownTags& tags) {
            const bool seatLand = std::ranges::any_of(tags, [](const analysis::QuantityTag& t) {
                return t.id == QuantityId::SeatErosionRate || t.id == QuantityId::SeatMaintenanceInterval;
            });
            return (isContactFigure(tags) && !modelled) || (seatLand && (poppet || strip));
        };
        for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
            if (showsNoFigure(row.stageQuantities)) {
                EXPECT_FALSE(hasDigit(row.stage)) << row.label.toStdString() << ": " << row.stage.toStdString();
            }
        }
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards) {
            const std::vector<results::CardRow> rows = card.body.rows();
            for (const results::CardRow& row : rows) {
                if (showsNoFigure(row.quantities)) {
                    EXPECT_FALSE(hasDigit(row.value)) << row.label.toStdString() << ": " << row.value.toStdString();
                    EXPECT_FALSE(row.unit.contains(QStringLiteral("allow"))) << row.unit.toStdString();
                }
            }
            if (!card.title.startsWith(QStringLiteral("Hertz seat contact"))) continue;
            ASSERT_FALSE(poppet);  // a poppet's card is its own seat-contact check
            EXPECT_TRUE(card.body.hint || std::ranges::any_of(rows, [](const results::CardRow& r) { return r.label == "Model"; }));
            for (const results::CardRow& row : rows) {
                if (row.label != QStringLiteral("Model")) continue;
                // A strip that gives no line contact names why: the feather's flat landing, the reed's unsized tip.
                // A plate or a channel strip, which have no landing model of their own, name the ring edge standing in.
                const QString expected = !modelled ? QString::fromUtf8(analysis::ValveImpactAnalysis::noSeatContactReason(s.params))
                                         : reedTip ? QStringLiteral("Reed tip edge")
                                         : seat.ringEdgeStandsIn() ? QStringLiteral("Ring-edge model standing in for the ") +
                                                                       (s.params.valveType == model::ValveType::Plate
                                                                            ? QStringLiteral("plate")
                                                                            : QStringLiteral("channel strip"))
                                                                 : QStringLiteral("Ring edge");
                EXPECT_TRUE(row.value.startsWith(expected)) << row.value.toStdString();
            }
        }
    }
    EXPECT_TRUE(sawStripWithoutTip);  // the set holds the demo's ring stage turned into a reed
}

}  // namespace
}  // namespace hlm::app
