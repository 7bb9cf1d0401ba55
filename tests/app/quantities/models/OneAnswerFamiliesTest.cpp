// Questions asked of the families the demo does not show (strips, plates, channels, poppets, discs),
// in each language: each reads one answer, worked from the element's own material and shape, on every
// card, row and page that shows it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/assessment/AssessmentModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/engineering/EngineeringCardModel.h"
#include "app/analysis/engineering/EngineeringSpringModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/report/CriteriaTableModel.h"
#include "app/ui/ModelNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/HealthScoreComputation.h"
#include "core/analysis/Materials.h"
#include "core/analysis/NotComputedText.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/l10n/L10n.h"
#include "core/util/Format.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/RowLookup.h"

namespace hlm::app {
namespace {

using analysis::QuantityId;
using analysis::QuantityPlace;

bool isStrip(const Stage& s) { return model::family(s.params.valveType) == model::ValveFamily::Cantilever; }

std::vector<results::CardRow> hertzCardRows(const Stage& s) {
    for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards)
        if (card.title.startsWith(QStringLiteral("Hertz seat contact"))) return card.body.rows();
    return {};
}

// A feather's strip lands flat, a reed without its strip has no tip of known size: their Hertz rows and
// card name that reason in each language, never "not applicable to this valve type" nor a ring's edge;
// a reed with its strip shows its tip's figures.
TEST(StripContactAnswer, AStripThatGivesNoLineContactSaysWhyOnEveryRowAndCard) {
    bool sawFeather = false;
    for (const Stage& s : stageSet()) {
        if (!isStrip(s)) continue;
        SCOPED_TRACE(s.name);
        const std::string_view reason = analysis::ValveImpactAnalysis::noSeatContactReason(s.params);
        const bool tip = analysis::ValveImpactAnalysis::seatContact(s.params, 0.0).reedTip();
        EXPECT_EQ(reason.empty(), tip);
        if (s.params.valveType == model::ValveType::Feather) {
            EXPECT_EQ(reason, analysis::kFeatherLandsFlatReason);
            sawFeather = true;
        }
        for (const l10n::AppLanguage language : l10n::kAllLanguages) {
            const test::LanguageScope scope(language);
            const QString why = QString::fromStdString(analysis::reasonText(reason, language));
            for (const QuantityId id : {QuantityId::HertzImpactForce, QuantityId::HertzHalfWidth, QuantityId::HertzPeakPressure}) {
                const analysis::ShownQuantity q = analysis::shownQuantity({id, QuantityPlace::Suction}, s.result, s.params);
                EXPECT_EQ(q.value.has_value(), tip && q.value.has_value());
                if (!tip) {
                    EXPECT_TRUE(ui::quantityText(q).contains(why)) << ui::quantityText(q).toStdString();
                }
            }
            for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
                if (!row.label.startsWith(QStringLiteral("F_impact")) && !row.label.startsWith(QStringLiteral("p₀"))) continue;
                EXPECT_FALSE(row.label.contains(QStringLiteral("ring edge"))) << row.label.toStdString();
                if (!tip) {
                    EXPECT_TRUE(row.stage.contains(why)) << row.label.toStdString() << ": " << row.stage.toStdString();
                }
            }
            const std::vector<results::CardRow> card = hertzCardRows(s);
            if (!tip && !card.empty()) {
                EXPECT_EQ(card.front().value, why);
                for (const results::CardRow& row : card)
                    EXPECT_FALSE(row.unit.contains(QStringLiteral("R=t_wall/2"))) << row.unit.toStdString();
            }
        }
    }
    EXPECT_TRUE(sawFeather);
}

// The stress-wave line and its endurance are the element's own: a steel strip's ¼·√(7850 kg/m³ · 200 GPa)
// = 9.906 MPa per m/s reaches steel's 240 MPa at 24.2 m/s (PEEK's near 80 m/s); no text on a steel
// strip names PEEK's speed or PEEK's fatigue (a PEEK entered is named as entered, beside the steel).
TEST(StripWordingAnswer, TheHertzCardsTextsAreWorkedFromTheElementsMaterial) {
    const Stage& steel = stageNamed(kStripWithoutModulus);
    EXPECT_NEAR(analysis::impactEnduranceVelocityMs(steel.params), 240.0 / 9.906, 0.01);
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const std::vector<results::CardRow> card = hertzCardRows(s);
        if (card.empty()) continue;
        const QString speed = ui::formatFixed(1, analysis::impactEnduranceVelocityMs(s.params)) + QStringLiteral(" m/s");
        const QString material = results::ringMaterialName(model::elementMaterial(s.params));
        const auto unitOf = [&](const QString& start) { return test::rowStarting(card, start).unit; };
        EXPECT_TRUE(unitOf(QStringLiteral("S-N life  suc")).contains(speed)) << unitOf(QStringLiteral("S-N life  suc")).toStdString();
        EXPECT_TRUE(unitOf(QStringLiteral("σ_endurance")).contains(material));
        if (isStrip(s)) {
            for (const results::CardRow& row : card) {
                EXPECT_FALSE(row.unit.contains(QStringLiteral("80 m/s"))) << row.unit.toStdString();
                // PEEK entered is named as entered beside the steel strip, and nowhere else.
                EXPECT_FALSE(QString(row.unit).remove(ui::elementMaterialText(s.params, model::rawValue)).contains(QStringLiteral("PEEK")))
                    << row.unit.toStdString();
            }
        }
    }
}

// A reed's or a feather's reason names the strip in its own words: the Russian once read "у пластины …", the
// Plate type's name, whose valve does compute V_r and M.
TEST(StripFrenkelAnswer, AStripsReasonsNameTheStripNotThePlateType) {
    for (const std::string_view reason : {analysis::kStripHasNoSeatChannelReason, analysis::kStripHasNoReducedVelocityReason,
                                          analysis::kStripHasNoCoilSpringReason})
        for (const l10n::AppLanguage language : l10n::kAllLanguages) {
            const QString text = QString::fromStdString(analysis::reasonText(reason, language));
            // The subject, before the colon: the Plate type's name, by its stem ("Пласти…"), is not it.
            const QString plate = QString::fromUtf8(l10n::text(l10n::L10n::vtPlate, language)).left(6).toLower();
            EXPECT_FALSE(text.section(QLatin1Char(':'), 0, 0).toLower().contains(plate)) << text.toStdString();
        }
}

// A strip has no seat channel to work Frenkel's M from: the checklist says so in each language, never
// that geometry is missing that the stage has entered.
TEST(StripFrenkelAnswer, AStripsMachRowNamesWhyItHasNoFigure) {
    for (const Stage& s : stageSet()) {
        if (!isStrip(s)) continue;
        SCOPED_TRACE(s.name);
        for (const l10n::AppLanguage language : l10n::kAllLanguages) {
            const test::LanguageScope scope(language);
            const QString why =
                QString::fromStdString(analysis::reasonText(analysis::kStripHasNoSeatChannelReason, language));
            int machRows = 0;
            for (const results::AssessmentRow& row : results::assessmentRows(s.result, s.params, s.mixture)) {
                const bool mach = std::ranges::any_of(
                    row.quantities, [](const analysis::QuantityTag& t) { return t.id == QuantityId::FrenkelMach; });
                if (!mach) continue;
                ++machRows;
                EXPECT_TRUE(row.value.contains(why)) << row.value.toStdString();
                EXPECT_EQ(row.verdict, results::RowVerdict::NotAssessed);
            }
            EXPECT_EQ(machRows, 2);
        }
    }
}

// The preload a shut valve's reason names as liftable is the one its run opens by, on every model's own
// drive: the ring channel's line drop, the annulus's, the poppet's and the strip's cylinder excursion. A
// little below it the element leaves its seat; a little above it stays there, the reason names that same
// figure, and the run's crack pressure (the one its end shows, or below it) is above the drive it had. With the line drop named as the
// drive of the plate and the poppet, whose force models take the excursion, a plate read shut-worthy
// 16.5 N against its 60 N preload while its plates flew open.
TEST(ShutValveAnswer, TheLiftingForceTheReasonNamesIsTheOneTheRunOpensBy) {
    for (const std::string_view family : {"ring", "plate", "channel", "poppet", "mushroomDisc", "feather"}) {
        SCOPED_TRACE(family);
        const Stage& stage = stageNamed(family);
        const physics::ODEResult* run = analysis::valveRunAt(stage.result, stage.params, QuantityPlace::HeadEndSuction);
        ASSERT_NE(run, nullptr);
        const double liftable = run->liftablePreloadN;
        ASSERT_GT(liftable, 0.0);
        for (const double share : {0.95, 1.05}) {
            SCOPED_TRACE(share);
            model::CompressorParams p = stage.params;
            p.springPreload = share * liftable;
            const Stage s = analysed("near its liftable preload", p, stage.mixture);
            const physics::ODEResult* preloaded = analysis::valveRunAt(s.result, s.params, QuantityPlace::HeadEndSuction);
            ASSERT_NE(preloaded, nullptr);
            EXPECT_NEAR(preloaded->liftablePreloadN, liftable, 1e-9 * liftable) << "the drive does not depend on the preload";
            EXPECT_EQ(preloaded->peakLiftMm > 0.0, share < 1.0);
            const analysis::ShownQuantity crack =
                analysis::shownQuantity({QuantityId::CrackPressureDrop, QuantityPlace::Suction}, s.result, s.params);
            ASSERT_TRUE(crack.value);
            EXPECT_EQ(preloaded->crackDropBar > preloaded->seatDriveBar, share > 1.0);
            EXPECT_GE(*crack.value, preloaded->crackDropBar) << "the end shows what its runs need";
            if (share > 1.0) {
                const analysis::ValveOpeningVerdict v = analysis::valveOpeningVerdict(s.result, s.params);
                ASSERT_FALSE(v.pass);
                // A ring channel's drive, the line's flow drop, is worked at the discharge temperature its shut
                // state withholds: its reason names the preload it does not lift, not what it lifts.
                const std::string named = v.cylinderDrive ? util::sprintf("lifts %.1f N,", liftable)
                                                          : util::sprintf("lifts less than the preload of %.1f N", p.springPreload);
                EXPECT_TRUE(v.text.find(named) != std::string::npos) << v.text;
            }
        }
    }
}

// The discharge temperature with the wall heat reads the card's figure on the table of every family,
// also where the wall heat moves it by half a degree or less.
TEST(DischargeTemperatureAnswer, TheWoschniRowReadsTheCataloguesFigureOnEveryFamily) {
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const QString figure = ui::quantityText(analysis::shownQuantity(QuantityId::DischargeTemperature, s.result, s.params));
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            if (row.label == QStringLiteral("T_dis  Woschni HT corrected")) {
                EXPECT_EQ(row.stage, figure);
            }
    }
}

// The two models side by side: the table and the P-V tab show how much of the loss model's valve loss the
// cycle loses, the very figure the relation between them holds (0.65 to 0.99 over the set).
TEST(IndicatedPowerAnswer, TheCyclesLossIsShownAsTheShareOfTheLossModelsTheRelationMeasures) {
    const std::span<const analysis::QuantityRelation> relations = analysis::quantityRelations();
    const auto balance = std::ranges::find_if(relations, [](const analysis::QuantityRelation& r) {
        return std::ranges::find(r.ties, QuantityId::IndicatedPower) != r.ties.end() &&
               std::ranges::find(r.ties, QuantityId::ValveLossTotal) != r.ties.end();
    });
    ASSERT_NE(balance, relations.end());
    int shown = 0;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        const analysis::ShownQuantity share = analysis::shownQuantity(QuantityId::CycleValveLossShare, s.result, s.params);
        for (const analysis::RelationFinding& f : balance->checkStage(*balance, s)) {
            if (!f.first || !f.second || !(*f.second > 0.0)) continue;
            ASSERT_TRUE(share.value);
            EXPECT_NEAR(*share.value, *f.first / *f.second, 1e-9);
            ++shown;
            EXPECT_TRUE(test::rowStarting(results::performanceRows(s.result, s.params), QStringLiteral("P_indicated"))
                            .stage.endsWith(QStringLiteral("  ·  ") + ui::quantityText(share)));
        }
    }
    EXPECT_GT(shown, 10);
}

// The motion log rounds the open fraction as the cards do: 33.96 % is "34" there, never "33".
TEST(OpenFractionAnswer, TheMotionLogRoundsTheOpenFractionAsTheCardsDo) {
    static const QRegularExpression openFrac(QStringLiteral("openFrac=([0-9.]+)"));
    int seen = 0;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        for (const QuantityPlace place : {QuantityPlace::HeadEndSuction, QuantityPlace::CrankEndSuction,
                                          QuantityPlace::HeadEndDischarge, QuantityPlace::CrankEndDischarge}) {
            const physics::ODEResult* run = analysis::valveRunAt(s.result, s.params, place);
            if (run == nullptr) continue;
            const QRegularExpressionMatch m = openFrac.match(QString::fromStdString(run->logMessage));
            if (!m.hasMatch()) continue;
            ++seen;
            const double logged = m.captured(1).toDouble();
            EXPECT_NEAR(logged, 100.0 * run->openFraction, 0.5 + 1e-9) << run->logMessage;
        }
    }
    EXPECT_GT(seen, 20);
}

// The API 618 page's wear index names its pressure and unit as the card does.
TEST(SeatWearAnswer, EachPvOnTheApi618PageNamesItsPressureAndUnit) {
    int poppets = 0;
    for (const Stage& s : stageSet()) {
        if (!s.result.poppetSeatContact) continue;
        SCOPED_TRACE(s.name);
        ++poppets;
        for (const report::CriterionRow& row : report::api618CriteriaRows(s.result, s.params, s.mixture, false)) {
            if (!row.label.contains(QStringLiteral("p·v")) && !row.label.contains(QStringLiteral("Seat wear"))) continue;
            EXPECT_TRUE(row.label.contains(QStringLiteral("p_Hertz,static·v_imp"))) << row.label.toStdString();
            EXPECT_TRUE(row.value.contains(QStringLiteral("MPa·m/s"))) << row.value.toStdString();
        }
    }
    EXPECT_GT(poppets, 0);
}


// "Opening SF = seat drive / crack ΔP" divides the drive the runs open the valve by: a ring channel's is the
// line's flow drop, every other element's the closed cylinder's excursion past its line (a ring at 4.4 once
// stood under one label beside a plate at 199, the card showing only ΔP_avg). The card shows that drive
// beside the factor, named as the runs take it, and the factor is that drive over the crack pressure shown
// beside it.
TEST(OpeningFactorAnswer, TheDriveItDividesStandsBesideItNamedPerFamily) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const QString lineDropName = QStringLiteral("the line's flow drop ΔP_avg");
    const QString excursionName = QStringLiteral("the closed cylinder's excursion past its line");
    std::set<bool> drivesSeen;
    for (const Stage& s : stageSet()) {
        if (!model::elementTakesPreload(s.params)) continue;
        SCOPED_TRACE(s.name);
        const auto shown = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, s.result, s.params); };
        const bool lineDrop = analysis::endDriveIsLineDrop(s.result, model::ValveEnd::Suction);
        const bool ringChannel =
            s.params.valveType == model::ValveType::FlatRing || s.params.valveType == model::ValveType::RingSegment;
        if (!ringChannel) {
            EXPECT_FALSE(lineDrop) << "only a ring channel's runs take the line's flow drop";
        }
        for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
            const analysis::ShownQuantity sf = shown(QuantityId::OpeningFactor, end);
            if (!sf.value) continue;
            const analysis::ShownQuantity drive = shown(QuantityId::SeatDrive, end);
            const analysis::ShownQuantity crack = shown(QuantityId::CrackPressureDrop, end);
            ASSERT_TRUE(drive.value && crack.value) << "a factor without its terms";
            EXPECT_NEAR(*sf.value, *drive.value / *crack.value, 1e-12 * *sf.value);
            drivesSeen.insert(lineDrop);
        }
        const QString named = lineDrop ? lineDropName : excursionName;
        const std::vector<results::CardRow> card = results::springForceMarginCard(s.result, s.params).rows();
        const auto opening = std::ranges::find_if(card, [](const results::CardRow& r) { return r.label.startsWith(QStringLiteral("Opening SF")); });
        if (opening == card.end()) continue;
        const auto drive = std::ranges::find_if(card, [](const results::CardRow& r) { return r.label.startsWith(QStringLiteral("Seat drive")); });
        ASSERT_NE(drive, card.end()) << "the factor's drive stands on its card";
        EXPECT_TRUE(drive->label.contains(named)) << drive->label.toStdString();
        EXPECT_TRUE(opening->label.contains(QStringLiteral("seat drive / crack ΔP"))) << opening->label.toStdString();
        EXPECT_EQ(drive->quantities,
                  (analysis::ShownTags{{QuantityId::SeatDrive, QuantityPlace::Suction}, {QuantityId::SeatDrive, QuantityPlace::Discharge}}));
    }
    EXPECT_EQ(drivesSeen, (std::set<bool>{false, true})) << "both drives among the families";
}


// The shut ring (demo stage 1 at 60 N) read "ΔP_avg: not computed — valve does not open" and two rows below
// "Seat drive (the line's flow drop ΔP_avg) 0.1617 / 0.2651 bar": one quantity, withheld and shown on one card;
// a later card showed the drive once, as "the drop the line's flow would give", worked at the discharge
// temperature the shut stage withholds. A ring channel's drive is the drop its line's flow makes and a shut valve
// passes no flow: both rows give the shut valve's reason, in every language, and the health chip's reason names
// the drive without a figure. The open ring's card shows both, the drive named ΔP_avg.
TEST(OpeningFactorAnswer, AShutRingsCardWithholdsTheDriveOfTheFlowItDoesNotPass) {
    const Stage shutRing = analysed("demo stage 1 at 60 N", *demoWithFirstStageShut().stage(0), loadDemo().gasMixture);
    struct Case {
        const Stage* stage;
        bool shut;
    };
    for (const Case c : {Case{&shutRing, true}, Case{&stageNamed("demo stage 1"), false}}) {
        const Stage& s = *c.stage;
        SCOPED_TRACE(s.name);
        ASSERT_EQ(!analysis::valvesOpenAt(s.result, s.params, QuantityPlace::Stage), c.shut);
        const auto shown = [&](QuantityId id, QuantityPlace end) { return analysis::shownQuantity({id, end}, s.result, s.params); };
        for (const QuantityId id : {QuantityId::SeatDrive, QuantityId::SeatPressureDrop})
            for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
                const analysis::ShownQuantity q = shown(id, end);
                EXPECT_EQ(q.value.has_value(), !c.shut) << analysis::quantityKey(q.tag);
                if (c.shut) {
                    EXPECT_EQ(q.reason, analysis::kValveDoesNotOpenReason) << analysis::quantityKey(q.tag);
                }
            }
        const std::optional<double> lineDrop =
            analysis::ungatedValue({QuantityId::SeatDrive, QuantityPlace::Suction}, s.result, s.params, s.mixture);
        ASSERT_TRUE(lineDrop);
        for (const l10n::AppLanguage language : l10n::kAllLanguages) {
            const test::LanguageScope scope(language);
            const std::vector<results::CardRow> card = results::springForceMarginCard(s.result, s.params).rows();
            for (const QuantityId id : {QuantityId::SeatDrive, QuantityId::SeatPressureDrop}) {
                const auto row = std::ranges::find_if(card, [id](const results::CardRow& r) {
                    return r.quantities.size() == 2 && r.quantities.front().id == id;
                });
                ASSERT_NE(row, card.end()) << analysis::quantityKey({id});
                EXPECT_EQ(row->unit.contains(ui::quantityText(shown(id, QuantityPlace::Suction))), c.shut)
                    << row->unit.toStdString();
                EXPECT_FALSE(c.shut && row->value.contains(ui::sprintf("%.3f", *lineDrop))) << row->value.toStdString();
            }
            const auto drive = std::ranges::find_if(card, [](const results::CardRow& r) {
                return r.quantities.size() == 2 && r.quantities.front().id == QuantityId::SeatDrive;
            });
            EXPECT_TRUE(drive->label.contains(ui::localizedText(l10n::L10n::driveLineFlowDrop))) << drive->label.toStdString();
            const QString chipReason = results::healthCard(s.result, s.params).openingText;
            EXPECT_EQ(chipReason.isEmpty(), !c.shut);
            if (c.shut) {
                EXPECT_TRUE(chipReason.contains(ui::localizedText(l10n::L10n::driveLineFlowWouldGive) + QStringLiteral(", ")))
                    << chipReason.toStdString();
                EXPECT_FALSE(chipReason.contains(ui::sprintf("%.4f", *lineDrop))) << chipReason.toStdString();
            }
        }
    }
}

// A choked poppet's V_r read the flow's 304 / 330 m/s against a sound speed of 273.3 m/s, and the Performance row
// named its length "L=b_ch" (5 mm) where it took the 30 mm bore. Past the choke the flutter table reads no velocity
// and no V_r, each saying the choke's reason; the rows name the length V_r takes.
TEST(FlutterAnswer, AChokedPoppetsTabReadsNoVelocityPastTheChoke) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const char* name : {kChokedStage, kOwnDropChokedStage}) {
        const Stage& s = stageNamed(name);
        SCOPED_TRACE(s.name);
        ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::FlowChoked);
        const results::FlutterStabilityModel tab = results::flutterStabilitySection(s.result, s.params);
        ASSERT_EQ(tab.rows.size(), 2u);
        for (const results::FlutterEndRow& row : tab.rows) {
            EXPECT_EQ(row.curtainVelocity, ui::notComputedText(analysis::kChokedValveFlowReason));
            EXPECT_EQ(row.reducedVelocity.text, ui::notComputedText(analysis::kChokedValveFlowReason));
        }
        for (const results::VDARow& row : results::performanceRows(s.result, s.params))
            if (row.label.startsWith(QStringLiteral("V_r"))) {
                EXPECT_TRUE(row.label.contains(QStringLiteral("L=d_seat"))) << row.label.toStdString();
            }
    }
}

// One flutter question, one governing criterion: the flutter risk, of the valve-motion runs for poppets, discs
// and strips and of the ring model for rings and plates. A ball poppet once read "❗ Flutter risk" from its
// reduced velocity on Poppet Dynamics while the API 618 tab and the PDF read "✓ Flutter risk 5 %", and a strip's
// V_r was worked from a ring's seat channel. Every surface names the governing criterion alike with its one
// figure and mark, the reduced velocity and the frequency ratio say they only screen, and a strip shows no V_r
// but why.
TEST(FlutterAnswer, EverySurfaceNamesTheCriterionThatGovernsTheFlutterVerdict) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const QString screening = QStringLiteral("screening, not the flutter verdict");
    std::set<model::ValveType> types;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        types.insert(s.params.valveType);
        const bool ringModel = model::isRingPlateFamily(s.params.valveType);
        const analysis::ShownQuantity risk = analysis::shownQuantity(QuantityId::FlutterRisk, s.result, s.params);
        const QString governing = results::governingFlutterLabel(s.params.valveType);
        EXPECT_EQ(governing, ringModel ? QStringLiteral("Flutter risk (4-DOF)") : QStringLiteral("Flutter risk (ODE)"));

        const results::AssessmentRow api = test::rowStarting(results::assessmentRows(s.result, s.params, s.mixture), governing);
        EXPECT_EQ(api.quantities, (analysis::ShownTags{{QuantityId::FlutterRisk}}));
        const report::CriterionRow pdf = test::rowStarting(report::api618CriteriaRows(s.result, s.params, s.mixture, false),
                                                           ringModel ? QStringLiteral("4-DOF flutter risk") : governing);
        EXPECT_EQ(pdf.value, api.value);

        const results::FlutterStabilityModel section = results::flutterStabilitySection(s.result, s.params);
        if (section.unavailable.isEmpty()) {
            const QString verdict = QStringLiteral("Flutter verdict: ") + governing + u' ' + ui::quantityText(risk);
            EXPECT_TRUE(section.governs.text.startsWith(verdict)) << section.governs.text.toStdString();
            if (risk.value) {
                EXPECT_TRUE(section.governs.text.endsWith(risk.risk == analysis::Risk::Pass ? QStringLiteral("✓") : QStringLiteral("✗")))
                    << section.governs.text.toStdString();
            }
            // The reduced velocity's grade names its own criterion, never the governing one's.
            EXPECT_FALSE(section.grade.text.contains(QStringLiteral("Flutter risk"))) << section.grade.text.toStdString();
        }

        for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
            if (row.label.startsWith(QStringLiteral("V_r")) || row.label.startsWith(QStringLiteral("Flutter Ω  ="))) {
                EXPECT_TRUE(row.label.contains(screening)) << row.label.toStdString();
            }
        }

        if (!model::hasStripElement(s.params)) continue;
        for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
            const analysis::ShownQuantity vr = analysis::shownQuantity({QuantityId::ReducedVelocity, end}, s.result, s.params);
            EXPECT_FALSE(vr.value.has_value()) << "a strip's V_r from a ring's seat channel";
            EXPECT_EQ(vr.reason, analysis::kStripHasNoReducedVelocityReason);
        }
        for (const results::FlutterEndRow& row : section.rows)
            EXPECT_TRUE(row.reducedVelocity.text.contains(QStringLiteral("a strip has no seat channel"))) << row.reducedVelocity.text.toStdString();
    }
    for (const model::ValveType type : {model::ValveType::FlatRing, model::ValveType::Plate, model::ValveType::Poppet,
                                        model::ValveType::MushroomDisc, model::ValveType::Reed, model::ValveType::Feather})
        EXPECT_TRUE(types.contains(type)) << static_cast<int>(type);
}


// The demo's third stage as a mushroom disc under a 3000 N preload stresses its springs four times past their
// ultimate shear strength (τ_m 6031.6 against S_su 1481 MPa): it once read "Goodman n_f 0.25" beside "Spring life
// >25 000 h ✓", as a Goodman line clamped past S_su leaves a small amplitude below the endurance strength. The
// springs break on the first stroke, and the card and the table say so, failed.
TEST(SpringLifeAnswer, ASpringStressedPastItsUltimateStrengthFailsWithThatReason) {
    const test::LanguageScope english(l10n::AppLanguage::En);
    const Stage& disc = stageNamed(kOwnDropChokedStage);
    model::CompressorParams p = disc.params;
    p.springPreload = 3000.0;
    const Stage s = analysed("demo stage 3 as a mushroom disc at a 3000 N preload", p, disc.mixture);
    const analysis::SpringFatigueResult& f = s.result.springFatigue;
    ASSERT_GT(f.shearMeanSucMPa, f.ssuMPa);
    EXPECT_NEAR(f.shearMeanSucMPa / f.ssuMPa, 4.07, 0.05);
    const QString reason = QStringLiteral("fails statically: peak shear stress at or past S_su");
    const std::vector<results::CardRow> card = results::springFatigueCard(s.result, s.params).rows();
    for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
        const bool suction = end == QuantityPlace::Suction;
        EXPECT_TRUE(f.breaks(suction));
        const analysis::ShownQuantity life = analysis::shownQuantity({QuantityId::SpringLife, end}, s.result, s.params);
        EXPECT_EQ(life.risk, analysis::Risk::Fail);
        const results::CardRow& row = card.at(suction ? 6 : 7);
        EXPECT_EQ(row.value, reason);
        EXPECT_EQ(row.mark, results::RowMark::Fail);
    }
    for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
        if (!row.label.startsWith(QStringLiteral("Spring fatigue life"))) continue;
        EXPECT_TRUE(row.stage.startsWith(reason)) << row.stage.toStdString();
        EXPECT_FALSE(row.stage.contains(QStringLiteral("✓")));
    }
}

}  // namespace
}  // namespace hlm::app
