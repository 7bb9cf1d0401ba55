// A ring valve below the pressure rise its sweep needs is swept no design of: its entered design is
// evaluated apart, never ranked, so that the page can show it beside a best it beats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "OptimizerFixtures.h"
#include "core/analysis/ShownQuantities.h"
#include "core/optimizer/AppliedDesign.h"
#include "core/optimizer/DesignOptimizer.h"

namespace {

using hlm::model::CompressorParams;
using hlm::model::OptimizationCandidate;
using hlm::model::ValveEnd;
using hlm::model::ValveType;
using namespace hlm::optimizer;

//! The ring fixture with its pressure rise set to `riseBar`.
CompressorParams ringRisingBy(double riseBar) {
    CompressorParams p = hlm::test::quick(hlm::test::ringStage());
    p.pDisGauge = p.pSucGauge + riseBar;
    return p;
}

TEST(UnsweptEnteredDesign, ARingBelowItsSweptPressureRiseIsEvaluatedApartAtItsOwnLifts) {
    const CompressorParams stage = ringRisingBy(3.5);
    const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(hlm::test::requestFor(stage));
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_FALSE(run.candidates.empty());  // the plate and poppet beside it
    // None of the ring's designs is ranked: the run swept none.
    EXPECT_TRUE(std::none_of(run.candidates.begin(), run.candidates.end(),
                             [](const OptimizationCandidate& c) { return c.valveType == ValveType::FlatRing; }));
    ASSERT_TRUE(run.unsweptEntered.has_value());
    const UnsweptEnteredDesign& entered = *run.unsweptEntered;
    struct End {
        const char* name;
        const OptimizationCandidate& design;
        ValveEnd end;
        double liftInch;
    } const ends[] = {{"suction", entered.suction, ValveEnd::Suction, stage.liftInch},
                      {"discharge", entered.discharge, ValveEnd::Discharge, stage.liftDisInch}};
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.design.valveEnd, e.end);
        EXPECT_EQ(e.design.valveType, stage.valveType);
        EXPECT_EQ(e.design.valveSubtype, stage.valveSubtype);
        // The stage's own element, spring, preload, lift and material.
        EXPECT_DOUBLE_EQ(e.design.liftInch, e.liftInch);
        EXPECT_DOUBLE_EQ(e.design.springKNm, stage.springK / 1000.0);
        EXPECT_DOUBLE_EQ(e.design.ringMassG, stage.ringMass * 1000.0);
        EXPECT_DOUBLE_EQ(e.design.preloadN, stage.springPreload);
        EXPECT_EQ(e.design.recommendedMaterial, stage.ringMaterial);
        // Evaluated: a figure worked from its flow, and never marked as the design Apply writes.
        EXPECT_GT(e.design.valveLoss, 0.0);
        EXPECT_FALSE(e.design.isAppliedDesign);
    }
}

TEST(UnsweptEnteredDesign, NoneWhereTheRunSweepsTheStagesOwnType) {
    struct Case {
        const char* name;
        CompressorParams stage;
    } const cases[] = {
        {"ring at exactly its swept pressure rise", ringRisingBy(kRingValveMinPressureDifferenceBar)},
        {"plate below that rise", [] {
             CompressorParams p = hlm::test::quick(hlm::test::plateStage());
             p.pDisGauge = p.pSucGauge + 3.5;
             return p;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptimizerRunResult run = DesignOptimizer::optimizeAcrossValveTypes(hlm::test::requestFor(c.stage));
        ASSERT_TRUE(run.error.empty()) << run.error;
        EXPECT_FALSE(run.unsweptEntered.has_value());
    }
}

TEST(UnsweptEnteredDesign, BeatsTheBestOnlyWithLessLossAndMoreHealthBothComputed) {
    const CompressorParams stage = hlm::test::ringStage();
    const auto design = [](double lossKw, double health) {
        OptimizationCandidate c;
        c.valveLoss = lossKw;
        c.healthScore = health;
        c.score = 0.4;  // scored: its loss and health are figures of the catalogue
        return c;
    };
    const OptimizationCandidate best = design(3.29, 99.9);
    OptimizationCandidate unscored = design(2.65, 104.4);
    unscored.score = std::numeric_limits<double>::quiet_NaN();  // passes no gas: no loss, no health
    struct Case {
        const char* name;
        OptimizationCandidate entered;
        bool beats;
    } const cases[] = {
        // The shipped demo's stage 2 suction: the entered ring against the plate offered as best.
        {"less loss and more health", design(2.65, 104.4), true},
        {"less loss, less health", design(2.65, 95.0), false},
        {"more health, more loss", design(3.50, 104.4), false},
        {"equal on both", design(3.29, 99.9), false},
        {"not scored", unscored, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beatsOnLossAndHealth(c.entered, best, stage), c.beats);
    }
    // Nor against a best whose figures are not computed.
    EXPECT_FALSE(beatsOnLossAndHealth(design(2.65, 104.4), unscored, stage));
}

}  // namespace
