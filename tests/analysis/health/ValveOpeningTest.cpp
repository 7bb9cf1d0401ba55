// A valve that never leaves its seat fails, whatever else its stage scores:
// the ring fixture at reduced speed, and a grid of ring and plate stages.
#include <gtest/gtest.h>

#include <iostream>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Format.h"
#include "support/DemoProject.h"
#include "support/Fixtures.h"

namespace hlm::analysis {
namespace {

AnalysisResult analysed(const model::CompressorParams& params) {
    model::HLMProject project;
    project.params = params;
    project.gasMixture = test::naturalGasMixture();
    return AnalysisEngine::runPipeline(project, [](std::string_view) {});
}

//! What a stage whose valve stays shut must read: the verdict, a failing total, no motion score, no motion figure.
void expectFailsAsShut(const AnalysisResult& r, const model::CompressorParams& p) {
    const ValveOpeningVerdict v = valveOpeningVerdict(r, p);
    EXPECT_FALSE(v.pass);
    EXPECT_EQ(v.text.rfind("valve does not open — ", 0), 0u) << v.text;
    EXPECT_EQ(r.healthScore.grade(), "At Risk");
    EXPECT_EQ(healthTotalRisk(r.healthScore.total()), Risk::Fail);
    EXPECT_EQ(r.healthScore.bounceScore + r.healthScore.impactScore + r.healthScore.flutterScore, 0.0);
    EXPECT_EQ(shownQuantity(QuantityId::BounceCount, r, p).notComputed, NotComputed::ValveDoesNotOpen);
}

TEST(ValveOpening, RingFixtureAtHalfAndAQuarterOfItsSpeedKeepsItsRingsShutAndFails) {
    // The ring model lifts a ring while F0 < f·2·S·h·Δp/(1 + f): S = 0.275 m of mean
    // ring perimeter, h = 2.03 mm. At full speed the 0.54 bar suction drop lifts the
    // 20 N preload; at half speed the drop is about 0.18 bar (about 10 N), at a
    // quarter about 0.06 bar (about 3.5 N), and every valve stays at lift 0 (the
    // stage once scored 118.95 and 120 of 120).
    const model::CompressorParams fixture = test::ringStage();
    EXPECT_TRUE(valveOpeningVerdict(analysed(fixture), fixture).pass);
    for (const double share : {0.5, 0.25}) {
        SCOPED_TRACE(share);
        model::CompressorParams p = fixture;
        p.rpm *= share;
        const AnalysisResult r = analysed(p);
        expectFailsAsShut(r, p);
        const ValveOpeningVerdict v = valveOpeningVerdict(r, p);
        EXPECT_EQ(v.preloadN, 20.0);
        const double f = r.eulerResult.pulsationFactor > 0.0 ? r.eulerResult.pulsationFactor : 1.0;
        const double hand = f * 2.0 * 0.275 * 0.0254 * p.liftInch * r.flowResult.dPSucHE * 1e5 / (1.0 + f);
        EXPECT_NEAR(v.liftablePreloadN, hand, 0.05 * hand);
        EXPECT_LT(v.liftablePreloadN, share > 0.4 ? 12.0 : 4.5);
        for (const physics::ODEResult* run : {&r.odeResult, &r.dischargeOdeResult})
            EXPECT_EQ(run->peakLiftMm, 0.0);
    }
}

TEST(ValveOpening, DemoStageOneOnHydrogenIsShutInTheMotionModelsTermsAtTheCrackPressureItShows) {
    // Demo stage 1 on 100 % hydrogen: the ring model drives a seated ring with the line's flow drop on
    // 2·S·h, S = 2π·r_m, r_m = (52.5/2 + 140/2)/2 = 48.125 mm: S = 0.30238 m. It lifts F0 = 2 N once
    // Δp > F0·(1 + f)/(f·2·S·h); with f = 1.0027, h = 2.5 / 2.3 mm: 0.02642 / 0.02872 bar. The line
    // drops 0.0210 / 0.0107 bar lift 1.59 / 0.75 N, and every ring stays on its seat. The crack pressure
    // once read 0.0015 bar (F0 over the 140 / 52.5 mm seat annulus), a drop the model does not open by.
    const model::HLMProject demo = test::shippedDemoProject();
    model::HLMProject project;
    project.params = *demo.stage(0);
    project.gasMixture = {model::GasFraction{.componentID = "H2", .molPercent = 100.0}};
    const AnalysisResult r = AnalysisEngine::runPipeline(project, [](std::string_view) {});
    const model::CompressorParams& p = project.params;
    const double f = r.eulerResult.pulsationFactor;
    ASSERT_NEAR(f, 1.0027, 1e-4);
    const double s = 2.0 * std::numbers::pi * (0.02625 + 0.07) / 2.0;
    for (const auto& [end, liftM] : {std::pair{QuantityPlace::Suction, 0.0025}, std::pair{QuantityPlace::Discharge, 0.0023}}) {
        const double hand = 2.0 * (1.0 + f) / (f * 2.0 * s * liftM) / 1e5;
        const ShownQuantity crack = shownQuantity({QuantityId::CrackPressureDrop, end}, r, p);
        ASSERT_TRUE(crack.value);
        EXPECT_NEAR(*crack.value, hand, 1e-6 * hand);
    }
    EXPECT_NEAR(*shownQuantity({QuantityId::CrackPressureDrop, QuantityPlace::Suction}, r, p).value, 0.02642, 5e-5);
    const ValveOpeningVerdict v = valveOpeningVerdict(r, p);
    EXPECT_EQ(v.text,
              "valve does not open — the valve-motion model's drive, the drop the line's flow would give, lifts less than "
              "the preload of 2.0 N (it opens from 0.0264 bar)");
    EXPECT_NEAR(v.seatDriveBar, 0.0210, 5e-5);
    EXPECT_NEAR(v.liftablePreloadN, 1.6, 0.05);
    const std::string german = valveOpeningText(v, l10n::AppLanguage::De);
    EXPECT_NE(german.find("Vorspannung von 2.0 N (es öffnet ab 0.0264 bar)"), std::string::npos) << german;
    const std::string russian = valveOpeningText(v, l10n::AppLanguage::Ru);
    EXPECT_NE(russian.find("0.0264 бар"), std::string::npos) << russian;
}

TEST(ValveOpening, EachRunIsJudgedAgainstTheRatedLiftOfItsOwnSide) {
    // A run opens from 10 % of its side's rated lift: 0.254 mm of a 2.54 mm lift, 0.127 mm of
    // a 1.27 mm one. One run peaks at 0.2 mm, between the two, and the others at their full
    // lift; it opens only where its own side's lift is the smaller. The runs' preloads
    // (1, 2, 3, 4 N) name the run the verdict found shut.
    enum Run { HeSuction, HeDischarge, CeSuction, CeDischarge };
    const struct {
        const char* name;
        Run low;
        double sucLiftInch, disLiftInch;
        bool pass;
    } cases[] = {
        {"head-end discharge, its own lift the smaller", HeDischarge, 0.1, 0.05, true},
        {"head-end discharge, its own lift the larger", HeDischarge, 0.05, 0.1, false},
        {"crank-end discharge, its own lift the smaller", CeDischarge, 0.1, 0.05, true},
        {"crank-end discharge, its own lift the larger", CeDischarge, 0.05, 0.1, false},
        {"head-end suction, its own lift the smaller", HeSuction, 0.05, 0.1, true},
        {"head-end suction, its own lift the larger", HeSuction, 0.1, 0.05, false},
        {"crank-end suction, its own lift the smaller", CeSuction, 0.05, 0.1, true},
        {"crank-end suction, its own lift the larger", CeSuction, 0.1, 0.05, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.liftInch = c.sucLiftInch;
        p.liftDisInch = c.disLiftInch;
        AnalysisResult r;
        r.ceOdeResult.emplace();
        r.ceDisOdeResult.emplace();
        physics::ODEResult* runs[] = {&r.odeResult, &r.dischargeOdeResult, &*r.ceOdeResult, &*r.ceDisOdeResult};
        for (int run = 0; run < 4; ++run) {
            const bool suction = run == HeSuction || run == CeSuction;
            runs[run]->peakLiftMm = 25.4 * (suction ? c.sucLiftInch : c.disLiftInch);
            runs[run]->preloadN = 1.0 + run;
        }
        runs[c.low]->peakLiftMm = 0.2;
        const ValveOpeningVerdict v = valveOpeningVerdict(r, p);
        EXPECT_EQ(v.pass, c.pass);
        EXPECT_EQ(v.preloadN, c.pass ? 0.0 : 1.0 + static_cast<int>(c.low));
    }
}

TEST(ValveOpening, RingAndPlateStagesThatNeverOpenNeverPass) {
    // Each ring-and-plate family's stage at 0.25–1.5 × its speed, 0.25–4 × its element
    // mass, 0.3–3 × its spring rate and a pressure ratio of 1.1, 2 and 4: 225 cases a
    // family. Every case whose valve does not open fails; the count is reported.
    int cases = 0;
    int neverOpen = 0;
    for (const test::NamedStage& base : test::allFamilyStages()) {
        if (!model::isRingPlateFamily(base.params.valveType)) continue;
        const model::CompressorParams completed =
            AnalysisEngine::completeInputs(base.params, base.params.effectivePolytropicN());
        for (const double speed : {0.25, 0.5, 0.75, 1.0, 1.5})
            for (const double mass : {0.25, 0.5, 1.0, 2.0, 4.0})
                for (const double spring : {0.3, 1.0, 3.0})
                    for (const double ratio : {1.1, 2.0, 4.0}) {
                        model::CompressorParams p = base.params;
                        p.rpm *= speed;
                        p.ringMass = completed.ringMass * mass;
                        p.springK = completed.springK * spring;
                        p.pDisGauge = p.pSucGauge * ratio;
                        const AnalysisResult r = analysed(p);
                        ++cases;
                        if (valveOpeningVerdict(r, p).pass) continue;
                        ++neverOpen;
                        SCOPED_TRACE(util::sprintf("%s rpm×%g mass×%g spring×%g ratio %g", base.name.c_str(), speed,
                                                   mass, spring, ratio));
                        expectFailsAsShut(r, p);
                    }
    }
    EXPECT_EQ(cases, 675);
    EXPECT_GT(neverOpen, 0) << "the grid holds stages whose valves stay shut";
    RecordProperty("ringCasesThatNeverOpen", neverOpen);
    std::cout << neverOpen << " of " << cases << " ring and plate cases never open\n";
}

}  // namespace
}  // namespace hlm::analysis
