// Every end-wise row of the Performance table reads its own end: an analysed
// double-acting stage is tabulated, then one end's own inputs are moved at a
// time and only that end's cells (and stage figures built from it) may change.
// The test names no row, so a row added later is held to the same rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/analysis/performance/PerformanceRowsModel.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/HLMProject.h"
#include "support/Fixtures.h"

namespace hlm::app::results {
namespace {

using Column = PerformanceColumn;
using Flow = physics::FlowResult;

//! A scale no formatted figure rounds away and no marker threshold absorbs for all rows at once.
constexpr double kScale = 1.37;
constexpr double kAngleShiftDeg = 7.0;

constexpr std::array kValueColumns{Column::HeSuc, Column::CeSuc, Column::HeDis, Column::CeDis, Column::Stage};

const char* columnName(Column c) {
    switch (c) {
        case Column::HeSuc: return "HE suc";
        case Column::CeSuc: return "CE suc";
        case Column::HeDis: return "HE dis";
        case Column::CeDis: return "CE dis";
        case Column::Stage: return "stage";
        default: return "other";
    }
}

void scaleRun(physics::ODEResult& run) {
    for (std::vector<double>* trace : {&run.lift, &run.velocity, &run.gasForce, &run.springForce, &run.impactTrace})
        for (double& value : *trace) value *= kScale;
    for (double* value : {&run.maxVelocity, &run.peakLiftMm, &run.maxImpactVelocity, &run.maxSeatImpactVelocity,
                          &run.maxGuardImpactVelocity, &run.openFraction, &run.bounceRisk, &run.flutterRisk,
                          &run.composite, &run.maxDeltaPressureBar})
        *value *= kScale;
    run.closeAngleDeg += kAngleShiftDeg;
    run.bounceCount += 1;
}

void shiftTiming(analysis::ValveEndTiming& t) {
    for (double* angle : {&t.openAngleDeg, &t.closeAngleDeg, &t.openDurDeg, &t.idealOpenDeg, &t.idealCloseDeg,
                          &t.openLagDeg, &t.closeLagDeg})
        *angle += kAngleShiftDeg;
}

void scaleFlow(Flow& f, std::initializer_list<double Flow::*> fields) {
    for (double Flow::* field : fields) f.*field *= kScale;
}

//! One valve end's own inputs: its valve-motion run, its timing from the lift
//! trace and its flow figures. The head end's valves also carry the side's
//! single figures (API 618 velocity, ΣD_mean path, Plastinin area, lift and Cd
//! efficiency, curtain and spouting velocity, PV), which the table shows under
//! the head-end column of their side.
struct EndMove {
    const char* name;
    Column column;
    Column cylinderEndPartner;  //!< the other valve column of the same cylinder end
    std::function<void(analysis::AnalysisResult&)> apply;
};

std::vector<EndMove> valveEndMoves() {
    return {
        {"head-end suction valves", Column::HeSuc, Column::HeDis,
         [](analysis::AnalysisResult& r) {
             scaleRun(r.odeResult);
             shiftTiming(r.valveTiming.heSuc);
             scaleFlow(r.flowResult, {&Flow::vlSucHE, &Flow::dPSucHE, &Flow::gasVelSucHE, &Flow::machSucHE,
                                      &Flow::reSucHE, &Flow::leakQSucHELs, &Flow::zetaSucHE, &Flow::api618VelSuc,
                                      &Flow::plastininPhiSuc});
             r.flowResult.sumDmeanSucInfo += " (moved)";
             r.cdODE.etaLiftSuc *= kScale;
             r.cdODE.cdEffSuc *= kScale;
             r.portVelocCoeff.vCurtainSucMps *= kScale;
             r.portVelocCoeff.vSpoutingSucMps *= kScale;
             r.portVelocCoeff.alphaVSuc *= kScale;
             r.materialValues.pvSucMPaMs *= kScale;
         }},
        {"crank-end suction valves", Column::CeSuc, Column::CeDis,
         [](analysis::AnalysisResult& r) {
             scaleRun(*r.ceOdeResult);
             shiftTiming(r.valveTiming.ceSuc);
             scaleFlow(r.flowResult, {&Flow::vlSucCE, &Flow::dPSucCE, &Flow::gasVelSucCE, &Flow::machSucCE,
                                      &Flow::reSucCE, &Flow::leakQSucCELs});
         }},
        {"head-end discharge valves", Column::HeDis, Column::HeSuc,
         [](analysis::AnalysisResult& r) {
             scaleRun(r.dischargeOdeResult);
             shiftTiming(r.valveTiming.heDis);
             scaleFlow(r.flowResult, {&Flow::vlDisHE, &Flow::dPDisHE, &Flow::gasVelDisHE, &Flow::machDisHE,
                                      &Flow::reDisHE, &Flow::leakQDisHELs, &Flow::zetaDisHE, &Flow::api618VelDis,
                                      &Flow::plastininPhiDis});
             r.flowResult.sumDmeanDisInfo += " (moved)";
             r.cdODE.etaLiftDis *= kScale;
             r.cdODE.cdEffDis *= kScale;
             r.portVelocCoeff.vCurtainDisMps *= kScale;
             r.portVelocCoeff.vSpoutingDisMps *= kScale;
             r.portVelocCoeff.alphaVDis *= kScale;
             r.materialValues.pvDisMPaMs *= kScale;
         }},
        {"crank-end discharge valves", Column::CeDis, Column::CeSuc,
         [](analysis::AnalysisResult& r) {
             scaleRun(*r.ceDisOdeResult);
             shiftTiming(r.valveTiming.ceDis);
             scaleFlow(r.flowResult, {&Flow::vlDisCE, &Flow::dPDisCE, &Flow::gasVelDisCE, &Flow::machDisCE,
                                      &Flow::reDisCE, &Flow::leakQDisCELs});
         }},
    };
}

//! A cylinder end's own figures shared by its two valves: volumetric
//! efficiencies, leakage share, gas power and capacity. The suction-only rows
//! show them under that end's suction column, the end-total rows under its
//! first column.
std::vector<EndMove> cylinderEndMoves() {
    return {
        {"head end as a whole", Column::HeSuc, Column::HeDis,
         [](analysis::AnalysisResult& r) {
             scaleFlow(r.flowResult, {&Flow::veHE, &Flow::idealVeHE, &Flow::veHEClassical, &Flow::leakDEtaVHE,
                                      &Flow::powerHE, &Flow::capHE});
         }},
        {"crank end as a whole", Column::CeSuc, Column::CeDis,
         [](analysis::AnalysisResult& r) {
             scaleFlow(r.flowResult, {&Flow::veCE, &Flow::idealVeCE, &Flow::veCEClassical, &Flow::leakDEtaVCE,
                                      &Flow::powerCE, &Flow::capCE});
         }},
    };
}

//! Rows whose cells combine both valves of one cylinder end: the end's total
//! loss, and the loss share of that total.
bool combinesCylinderEnd(const QString& label) { return label == "Pseudo Q" || label.startsWith("Valve Loss (End total)"); }

//! A row whose every end cell is a share of the stage's whole gas power, so
//! either cylinder end's power moves all four.
bool sharesStagePower(const QString& label) { return label == "Valve Loss % Adiabatic"; }

analysis::AnalysisResult analysed(const model::CompressorParams& params) {
    model::HLMProject project;
    project.params = params;
    project.gasMixture = test::naturalGasMixture();
    return analysis::AnalysisEngine::runPipeline(project);
}

//! The rows before and after `move`; fails on any cell outside the allowed
//! columns and returns how many cells of the moved end's own column changed.
int expectOnlyAllowedCellsMove(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                               const EndMove& move, bool cylinderEndMove) {
    const std::vector<VDARow> before = performanceRows(result, params);
    analysis::AnalysisResult moved = result;
    move.apply(moved);
    const std::vector<VDARow> after = performanceRows(moved, params);
    EXPECT_EQ(after.size(), before.size());
    int ownMoves = 0;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        const QString& label = before[i].label;
        for (const Column column : kValueColumns) {
            const QString& was = cellText(before[i], column);
            const QString& now = cellText(after[i], column);
            if (was == now) continue;
            if (column == move.column) {
                ++ownMoves;
                continue;
            }
            if (column == Column::Stage) continue;
            const bool sameCylinderEnd = column == move.cylinderEndPartner;
            if (sameCylinderEnd && (cylinderEndMove || combinesCylinderEnd(label))) continue;
            if (cylinderEndMove && sharesStagePower(label)) continue;
            ADD_FAILURE() << "row " << i + 1 << " \"" << label.toStdString() << "\": moving the "
                          << move.name << " changed the " << columnName(column) << " cell from \""
                          << was.toStdString() << "\" to \"" << now.toStdString() << "\"";
        }
    }
    return ownMoves;
}

// Every double-acting family stage is held (all but the reed and feather
// stages, whose small cylinder has head-end valves only), so each family's own
// rows (forces, impacts, areas) are held too.
TEST(PerformanceRowsEnds, MovingOneEndsInputsChangesOnlyThatEndsCells) {
    int stagesHeld = 0;
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        if (stage.params.ceSuctionValves == 0 || stage.params.ceDischargeValves == 0) continue;
        ++stagesHeld;
        const analysis::AnalysisResult result = analysed(stage.params);
        ASSERT_TRUE(result.isComplete());
        ASSERT_TRUE(result.ceOdeResult.has_value());
        ASSERT_TRUE(result.ceDisOdeResult.has_value());
        // The four ends must differ to begin with, or a row reading the wrong one could still agree.
        const Flow& f = result.flowResult;
        ASSERT_GT(f.vlSucHE * f.vlSucCE * f.vlDisHE * f.vlDisCE, 0.0);
        ASSERT_NE(f.dPSucHE, f.dPSucCE);
        ASSERT_NE(f.dPDisHE, f.dPDisCE);

        // Stage figures follow an end where they are built from it: the total
        // valve loss and the worst run's bounce count follow a valve end, the
        // stage's gas power and capacity a cylinder end.
        for (const EndMove& move : valveEndMoves()) {
            SCOPED_TRACE(move.name);
            const int ownMoves = expectOnlyAllowedCellsMove(result, stage.params, move, false);
            // Losses, ΔP, gas velocity, impact speed, energy and stress, bounces, Mach, Reynolds, leakage at least.
            EXPECT_GE(ownMoves, 12) << "the move left too few of the end's own cells changed to tell anything";
        }
        for (const EndMove& move : cylinderEndMoves()) {
            SCOPED_TRACE(move.name);
            const int ownMoves = expectOnlyAllowedCellsMove(result, stage.params, move, true);
            EXPECT_GE(ownMoves, 5) << "the move left too few of the end's own cells changed to tell anything";
        }
    }
    EXPECT_GE(stagesHeld, 5);
}

}  // namespace
}  // namespace hlm::app::results
