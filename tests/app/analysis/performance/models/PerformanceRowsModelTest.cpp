// The engineering results table of the Performance tab: its fixed rows, the
// valve-presence rules of the end cells, the markers at their thresholds, the
// hints of missing inputs and the texts taken from the string table.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/HLMProject.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "support/Numbers.h"

namespace hlm::app::results {
namespace {

using hlm::test::kNaN;
constexpr double kInf = std::numeric_limits<double>::infinity();

using Cells = std::array<std::string, 5>;  // HE suc, CE suc, HE dis, CE dis, stage

//! Row n of the table, counted from 1 as the rows are numbered.
const VDARow& row(const std::vector<VDARow>& rows, int n) { return rows.at(static_cast<std::size_t>(n - 1)); }

Cells cells(const VDARow& r) {
    return {r.heSuc.toStdString(), r.ceSuc.toStdString(), r.heDis.toStdString(), r.ceDis.toStdString(),
            r.stage.toStdString()};
}

model::CompressorParams withValves(std::int64_t heSuc, std::int64_t ceSuc, std::int64_t heDis, std::int64_t ceDis) {
    model::CompressorParams p;
    p.heSuctionValves = heSuc;
    p.ceSuctionValves = ceSuc;
    p.heDischargeValves = heDis;
    p.ceDischargeValves = ceDis;
    return p;
}

model::CompressorParams doubleActing() { return withValves(2, 2, 2, 2); }

std::vector<VDARow> rowsOf(const analysis::AnalysisResult& r, model::CompressorParams p = doubleActing(),
                           double pSucBar = 10.0) {
    p.pSucGauge = pSucBar;
    return performanceRows(r, p);
}

//! Valve runs whose values tell the runs apart: head end 1.x, crank end 2.x.
analysis::AnalysisResult withRuns(bool crankRuns) {
    analysis::AnalysisResult r;
    // The closing angles the timing analysis read from the lift traces (−1: no crank-end run).
    r.valveTiming.heSuc.closeAngleDeg = 180.5;
    r.valveTiming.heDis.closeAngleDeg = 10.5;
    r.valveTiming.ceSuc.closeAngleDeg = crankRuns ? 200.5 : -1.0;
    r.valveTiming.ceDis.closeAngleDeg = crankRuns ? 20.5 : -1.0;
    r.odeResult.maxImpactVelocity = 1.5;
    r.odeResult.bounceCount = 3;
    r.dischargeOdeResult.maxImpactVelocity = 1.25;
    r.dischargeOdeResult.bounceCount = 4;
    if (crankRuns) {
        r.ceOdeResult = physics::ODEResult{};
        r.ceOdeResult->maxImpactVelocity = 2.5;
        r.ceOdeResult->bounceCount = 5;
        r.ceDisOdeResult = physics::ODEResult{};
        r.ceDisOdeResult->maxImpactVelocity = 2.25;
        r.ceDisOdeResult->bounceCount = 6;
    }
    r.flowResult.vlSucHE = 1.0;
    r.flowResult.vlSucCE = 2.0;
    r.flowResult.vlDisHE = 3.0;
    r.flowResult.vlDisCE = 4.0;
    r.flowResult.api618VelSuc = 1500.0;
    r.flowResult.api618VelDis = 1200.0;
    r.flowResult.plastininPhiSuc = 0.0012;
    r.flowResult.plastininPhiDis = 0.0010;
    return r;
}

//! Every real of the flow result and of the criterion records not finite,
//! lists empty or unequal: nothing may print "nan" or "inf".
analysis::AnalysisResult hostileResult(double bad) {
    analysis::AnalysisResult r;
    physics::forEachField(r.flowResult, [bad](std::string_view, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) value = bad;
    });
    r.tDis = bad;
    r.tDisCorrected = bad;
    r.eosSuc.Z = bad;
    r.eosSuc.kReal = bad;
    r.eosDis.Z = bad;
    r.thermodynamics = {bad, bad, bad, bad, bad, bad, bad, bad};
    r.indicatorDiagrams.wIndicatedKJ = bad;
    r.indicatorDiagrams.indicatedEfficiency = bad;
    r.materialValues = {bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad};
    r.odeResult.closeAngleDeg = bad;
    r.odeResult.maxImpactVelocity = bad;
    r.odeResult.gasForce = {bad, 1.0};
    r.odeResult.springForce = {bad};
    r.ceOdeResult = r.odeResult;
    r.closedPeriodLeak.hGapMm = 0.1;
    r.closedPeriodLeak.qLeakHPm3s = bad;
    r.closedPeriodLeak.reynolds = bad;
    r.veDecomposition.lambdaV = 1.0;
    r.veDecomposition.lambdaT = bad;
    r.veDecomposition.etaV3factor = bad;
    r.dischargeTempMargin.tDisPolytropicC = 1.0;
    r.dischargeTempMargin.tMaxC = 1.0;
    r.dischargeTempMargin.marginK = bad;
    r.dischargeTempMargin.strengthRetentionPct = bad;
    r.flutterStability.fNaturalHz = bad;
    r.flutterStability.reducedVelSuc = bad;
    r.gasLoading.fNatVacHz = 1.0;
    r.gasLoading.kGasNm = 1.0;
    r.gasLoading.gasStiffnessRatio = bad;
    r.gasLoading.fNatGasHz = bad;
    r.flutterFreqRatio.fExcHz = 1.0;
    r.flutterFreqRatio.fNatGasHz = 1.0;
    r.flutterFreqRatio.omegaRatio = bad;
    r.flutterFreqRatio.marginToResonancePct = bad;
    r.acousticResult.fHelmholtzSuc = bad;
    r.acousticResult.nearestMarginPct = bad;
    r.impactAnalysis.fieldLifeSucHours = 1.0;
    r.impactAnalysis.fieldLifeDisHours = bad;
    r.impactAnalysis.hertzPeakSucMPa = bad;
    r.springFatigue.springIndex = 1.0;
    r.springFatigue.goodmanSFSuc = bad;
    r.springFatigue.springLifeSucHours = bad;
    r.seatWear.energyPerRevSucJ = 1.0;
    r.seatWear.maintIntervalSucHours = bad;
    r.valveNoise.lwSucdB = 1.0;
    r.valveNoise.lp1mCombineddB = bad;
    r.ringBendingStress.sigmaBendMPa = 1.0;
    r.ringBendingStress.sigmaAllowMPa = 1.0;
    r.ringBendingStress.stressRatio = bad;
    r.ringBendingFatigue.lifetimeHours = 1.0;
    r.ringBendingFatigue.fatigueSF = bad;
    r.thermalStress.sigmaThermalMPa = 1.0;
    r.thermalStress.deltaTK = bad;
    r.wearRate.kSlidingM2N = 1.0;
    r.wearRate.fNormalN = 1.0;
    r.wearRate.replacementHours = bad;
    r.stickSlip.muStatic = 1.0;
    r.stickSlip.muRatio = bad;
    r.springForceMargin.aSeatM2 = 1.0;
    r.springForceMargin.fPreN = 1.0;
    r.odeResult.crackDropBar = bad;
    r.valveTiming.heSuc.openLagDeg = bad;
    r.cdODE.cdInputSuc = 1.0;
    r.cdODE.etaLiftSuc = 1.0;
    r.cdODE.cdEffDis = bad;
    r.portVelocCoeff.alphaVSuc = 1.0;
    r.portVelocCoeff.actualPRatio = bad;
    r.pulsationSeverity.deltaPPulsePa = 1.0;
    r.pulsationSeverity.aPipeM2 = 1.0;
    r.pulsationSeverity.api618Margin = bad;
    r.helmholtzReson.fHelmholtzHz = 1.0;
    r.helmholtzReson.ratio2x = bad;
    r.condensateDropout.tDewPointC = 1.0;
    r.condensateDropout.liquidFracEstPct = bad;
    r.springCoilClash.hSolidMm = 1.0;
    r.springCoilClash.sfClash = bad;
    r.ringPlateFreq.fNaturalHz = 1.0;
    r.ringPlateFreq.ratio = bad;
    r.valvePressureDrop.dpValveSucBar = 1.0;
    r.valvePressureDrop.dpRatioDisPct = bad;
    r.costagliola.fSpringAtLiftN = 1.0;
    r.costagliola.aSeatM2 = 1.0;
    r.costagliola.sDis = bad;
    r.valveBounce.eRestitution = 1.0;
    r.valveBounce.vReboundDisMps = bad;
    r.rodLoad.maxTension = bad;
    r.rodReversal.reversalDurationDeg = 1.0;
    r.rodReversal.reversalSeverityPct = bad;
    return r;
}

void expectNoRawNumberFailure(const std::vector<VDARow>& rows) {
    ASSERT_EQ(rows.size(), kPerformanceRowCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VDARow& r = rows[i];
        for (const QString& cell : {r.label, r.heSuc, r.ceSuc, r.heDis, r.ceDis, r.stage, r.unit}) {
            static const QRegularExpression rawFailure(QStringLiteral("\\b(nan|inf)\\b"),
                                                       QRegularExpression::CaseInsensitiveOption);
            EXPECT_FALSE(cell.contains(rawFailure)) << "row " << i + 1 << ": " << cell.toStdString();
        }
        for (const QString& cell : {r.heSuc, r.ceSuc, r.heDis, r.ceDis, r.stage})
            EXPECT_FALSE(cell.isEmpty()) << "row " << i + 1 << " has an empty value cell";
    }
}

TEST(PerformanceRows, AlwaysTheSameRowsInTheirOrder) {
    // Anchors at the start of each group: a shifted or lost row moves them.
    const std::vector<std::pair<int, std::string>> anchors = {
        {1, "Valve losses (kW)  (loss model area A = π·h·ΣD_mean)"},
        {19, "Q_leak  closed dis seats  (n·π·ΣD_mean, h=0.000 mm)"},
        {31, "Capacity (End)"},
        {32, "T_dis  isentropic  (k_isen)"},
        {61, "λ = r/L  (conn. rod 3.5 × stroke, none entered)"},
        {62, "f_n  natural freq.  (spring-mass, no gas)"},
        {95, "Acoustic  nearest harmonic margin"},
        {96, "v_impact  suc  (larger of seat and guard)"},
        {149, "Hold-open S  dis"},
        {150, "HE suc  open lag  (actual − isentropic ideal,  + = late)"},
        {165, "Choked flow?  (p₂/p₁ across the valve / critical p_ratio)"},
        {170, "peak F_drive / peak F_spring  dis"},
        {191, "Additional superheat needed to reach 30 K margin"},
        {206, "Extra wear cycles/hr  (upper-bound restitution estimate × RPM × 60)"},
        {215, "ΔP at reversal angle  (F_gas / A_net)"},
        {216, "ODE bounces/rev"},
        {217, "Φ Plastinin"},
        {218, "F Plastinin"},
    };
    const std::vector<VDARow> rows = rowsOf(analysis::AnalysisResult{});
    ASSERT_EQ(rows.size(), kPerformanceRowCount);
    for (const auto& [n, label] : anchors) EXPECT_EQ(row(rows, n).label.toStdString(), label) << "row " << n;
}

TEST(PerformanceRows, HostileResultsPrintNoRawNumberFailure) {
    for (double bad : {kNaN, kInf, -kInf, 1e300}) {
        SCOPED_TRACE(bad);
        model::CompressorParams p = doubleActing();
        p.polytropicN = bad;
        p.kReal = bad;
        p.ringMass = bad;
        p.serviceHours = bad;
        p.declaredDisTempC = bad;
        p.springFreeHeightMm = bad;
        p.heSuctionValves = std::numeric_limits<std::int64_t>::max();
        p.heDischargeValves = std::numeric_limits<std::int64_t>::max();
        for (model::ValveType type : model::kAllValveTypes) {
            SCOPED_TRACE(model::rawValue(type));
            p.valveType = type;
            const std::vector<VDARow> rows = rowsOf(hostileResult(bad), p, bad);
            expectNoRawNumberFailure(rows);
            // Reynolds numbers beyond any valve flow are missing or not computed, never printed.
            const QString reynolds = row(rows, 79).heSuc;
            EXPECT_TRUE(reynolds == "—" || reynolds.startsWith("not computed")) << reynolds.toStdString();
        }
    }
}

TEST(PerformanceRows, AnalysedStageOfEveryValveFamilyGivesTheWholeTable) {
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = test::naturalGasMixture();
        const analysis::AnalysisResult result = analysis::AnalysisEngine::runPipeline(project);
        const std::vector<VDARow> rows = performanceRows(result, stage.params);
        expectNoRawNumberFailure(rows);
        EXPECT_TRUE(result.isComplete());
        EXPECT_EQ(row(rows, 218).stage.startsWith("—  ("), !(result.flowResult.plastininF > 0.0));
        EXPECT_NE(row(rows, 1).heSuc, "—");  // every fixture has head-end suction valves
    }
}

// A label speaks in the table's symbols (F_total, p_suc, nCyl), never in a name of
// the code's records (fTotal, pSucGauge), which reads as a slip.
TEST(PerformanceRows, NoLabelNamesAFieldOfTheCode) {
    const QRegularExpression codeName(QStringLiteral("\\b[a-z]+[A-Z][a-z]{3,}\\w*"));
    for (const test::NamedStage& stage : test::allFamilyStages()) {
        SCOPED_TRACE(stage.name);
        model::HLMProject project;
        project.params = stage.params;
        project.gasMixture = test::naturalGasMixture();
        for (const VDARow& r : performanceRows(analysis::AnalysisEngine::runPipeline(project), stage.params))
            EXPECT_FALSE(codeName.match(r.label).hasMatch()) << r.label.toStdString();
    }
    EXPECT_EQ(row(rowsOf(analysis::AnalysisResult{}), 212).label,
              "Reversal duration  (crank degrees with F_total in its minority sign)");
}

struct PresenceCase {
    const char* name;
    model::CompressorParams params;
    bool crankRuns;
    int rowNumber;
    Cells expected;
};

TEST(PerformanceRows, EndCellsFollowTheValvesOfEachEnd) {
    const PresenceCase cases[] = {
        // End rows: a cell where its end has valves.
        {"double-acting losses", doubleActing(), true, 1, {"1.000", "2.000", "3.000", "4.000", "—"}},
        {"head end only losses", withValves(2, 0, 2, 0), true, 1, {"1.000", "—", "3.000", "—", "—"}},
        {"suction only at the crank end", withValves(2, 2, 2, 0), true, 1, {"1.000", "2.000", "3.000", "—", "—"}},
        // Valve-motion rows.
        {"double-acting runs", doubleActing(), true, 5, {"180.5", "200.5", "10.5", "20.5", "—"}},
        {"head end only runs", withValves(2, 0, 2, 0), true, 5, {"180.5", "—", "10.5", "—", "—"}},
        {"crank end only: head-end run under CE", withValves(0, 2, 0, 2), true, 5,
         {"—", "180.5", "—", "10.5", "—"}},
        {"crank end only, suction side alone", withValves(0, 2, 0, 0), true, 5, {"—", "180.5", "—", "—", "—"}},
        {"absent crank runs close nowhere", doubleActing(), false, 5,
         {"180.5", "not computed — not given by this run", "10.5", "not computed — not given by this run", "—"}},
        {"absent crank runs are not computed", doubleActing(), false, 6,
         {"1.500", "not computed — not given by this run", "1.250", "not computed — not given by this run", "—"}},
        // Single-value end row: the API 618 velocity under HE, else under CE.
        {"API 618 velocity double-acting", doubleActing(), true, 8, {"1500", "—", "1200", "—", "—"}},
        {"API 618 velocity crank end only", withValves(0, 2, 0, 2), true, 8, {"—", "1500", "—", "1200", "—"}},
        {"API 618 limits", withValves(2, 0, 0, 2), true, 9, {"2078", "—", "—", "2743", "—"}},
        // Per-end totals stand in the suction cells.
        {"end loss totals", withValves(2, 0, 0, 2), true, 29, {"4.00", "6.00", "—", "—", "—"}},
        // Impact rows fill one side each.
        {"suction impact head end only", withValves(2, 0, 2, 0), true, 96, {"1.500", "—", "—", "—", "—"}},
        {"discharge impact crank end only", withValves(0, 2, 0, 2), true, 97, {"—", "—", "—", "1.250", "—"}},
        {"discharge impact double-acting", doubleActing(), true, 97, {"—", "—", "1.250", "2.250", "—"}},
        // Bounces: each run where its position has valves, as every valve-motion row.
        {"bounces double-acting", doubleActing(), true, 216, {"3", "5", "4", "6", "—"}},
        {"bounces head end suction only", withValves(2, 0, 0, 0), true, 216, {"3", "—", "—", "—", "—"}},
        {"bounces crank end only", withValves(0, 2, 0, 0), true, 216, {"—", "3", "—", "—", "—"}},
        {"bounces absent crank runs", doubleActing(), false, 216,
         {"3", "not computed — not given by this run", "4", "not computed — not given by this run", "—"}},
        // Plastinin Φ in cm² under HE, or under CE without head-end valves.
        {"phi head end", doubleActing(), true, 217, {"12.00", "—", "10.00", "—", "—"}},
        {"phi crank end only", withValves(0, 2, 0, 2), true, 217, {"—", "12.00", "—", "10.00", "—"}},
    };
    for (const PresenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cells(row(rowsOf(withRuns(c.crankRuns), c.params), c.rowNumber)), c.expected);
    }
}

struct CellCase {
    const char* name;
    std::function<void(analysis::AnalysisResult&, model::CompressorParams&)> set;
    int rowNumber;
    Cells expected;
};

//! A spring-force result whose drops are the two opening factors of runs that crack open at 0.1 bar.
std::function<void(analysis::AnalysisResult&, model::CompressorParams&)> openingFactors(double suction,
                                                                                         double discharge) {
    return [=](analysis::AnalysisResult& r, model::CompressorParams&) {
        r.springForceMargin.aSeatM2 = 1e-3;
        r.springForceMargin.fPreN = 50.0;
        r.springForceMargin.dpSucBar = 0.1 * suction;
        r.springForceMargin.dpDisBar = 0.1 * discharge;
        r.odeResult.crackDropBar = r.dischargeOdeResult.crackDropBar = 0.1;
        // The runs' drive, the line's flow drop.
        r.odeResult.seatDriveBar = 0.1 * suction;
        r.dischargeOdeResult.seatDriveBar = 0.1 * discharge;
    };
}

void runCellCases(std::span<const CellCase> cases) {
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The crank-end runs a double-acting stage always has.
        analysis::AnalysisResult r;
        r.ceOdeResult = physics::ODEResult{};
        r.ceDisOdeResult = physics::ODEResult{};
        model::CompressorParams p = doubleActing();
        c.set(r, p);
        EXPECT_EQ(cells(row(rowsOf(r, p), c.rowNumber)), c.expected);
    }
}

using R = analysis::AnalysisResult;
using P = model::CompressorParams;
const std::string kD = "—";

TEST(PerformanceRows, FlowAndVolumetricEfficiencyCells) {
    const auto losses = [](R& r) {
        r.flowResult.vlSucHE = 2.0;
        r.flowResult.vlDisHE = 3.0;
        r.flowResult.vlSucCE = 1.0;
        r.flowResult.vlDisCE = 1.0;
    };
    const auto efficiencies = [](R& r, P&) {
        r.flowResult.idealVeHE = 0.9;
        r.flowResult.idealVeCE = 0.88;
        r.flowResult.veHE = 0.85;
        r.flowResult.veCE = 0.8;
        r.flowResult.veHEClassical = 0.87;
        r.flowResult.veCEClassical = 0.86;
    };
    const CellCase cases[] = {
        {"no total power: no loss shares", [&](R& r, P&) { losses(r); }, 2, {kD, kD, kD, kD, kD}},
        {"loss shares of 200 kW",
         [&](R& r, P&) {
             losses(r);
             r.flowResult.powerHE = 150.0;
             r.flowResult.powerCE = 50.0;
         },
         2, {"1.00", "0.50", "1.50", "0.50", kD}},
        {"max ΔP is ΔP·π/2", [](R& r, P&) { r.flowResult.dPSucHE = 1.0; }, 4, {"1.57", "0.00", "0.00", "0.00", kD}},
        {"velocity from 9999 m/min missing",
         [](R& r, P&) {
             r.flowResult.gasVelSucHE = 9999.0;
             r.flowResult.gasVelSucCE = 9998.6;
         },
         7, {kD, "9999", "0", "0", kD}},
        {"API 618 velocity from 9999 missing", [](R& r, P&) { r.flowResult.api618VelSuc = 12000.0; }, 8,
         {kD, kD, "0", kD, kD}},
        {"limits stay when the velocity is missing", [](R& r, P&) { r.flowResult.api618VelSuc = 12000.0; }, 9,
         {"2078", "2078", "2743", "2743", kD}},
        {"ΔP penalty in points",
         [](R& r, P&) {
             r.flowResult.idealVeHE = 0.9;
             r.flowResult.veHE = 0.85;
         },
         15, {"5.00", "0.00", kD, kD, kD}},
        // Each end its own efficiency, in percent.
        {"ideal VE per end", efficiencies, 11, {"90.00", "88.00", kD, kD, kD}},
        {"VE per end", efficiencies, 12, {"85.00", "80.00", kD, kD, kD}},
        {"classical VE per end", efficiencies, 14, {"87.00", "86.00", kD, kD, kD}},
        {"ΔP penalty per end", efficiencies, 15, {"5.00", "8.00", kD, kD, kD}},
        {"leak only when positive", [](R& r, P&) { r.flowResult.leakQDisHELs = 0.0125; }, 17,
         {kD, kD, "0.013", kD, kD}},
        {"closed-seat leak without data", [](R&, P&) {}, 19, {kD, kD, kD, kD, "—  (enter seat gap + viscosity)"}},
        {"closed fraction without data", [](R&, P&) {}, 20, {kD, kD, kD, kD, kD}},
        {"closed-seat leakage above 0.5 points",
         [](R& r, P&) {
             r.closedPeriodLeak.hGapMm = 0.01;
             r.closedPeriodLeak.deltaEtaVPct = 0.75;
         },
         22, {kD, kD, kD, kD, "0.7500 ⚠"}},
        {"turbulent gap flow is no verdict",
         [](R& r, P&) {
             r.closedPeriodLeak.qLeakHPm3s = 1e-6;
             r.closedPeriodLeak.reynolds = 3100.0;
         },
         23, {kD, kD, kD, kD, "3100.0"}},
        {"leak volume in cm³",
         [](R& r, P&) {
             r.closedPeriodLeak.qLeakHPm3s = 1e-6;
             r.closedPeriodLeak.vLeakPerRevM3 = 1.5e-7;
         },
         21, {kD, kD, kD, kD, "0.1500"}},
        {"no VE decomposition: clearance factor", [](R&, P&) {}, 24, {kD, kD, kD, kD, kD}},
        {"no VE decomposition: superheat hint", [](R&, P&) {}, 25,
         {kD, kD, kD, kD, "—  (Woschni HT: enter bore/stroke/rpm)"}},
        {"no VE decomposition: three factors", [](R&, P&) {}, 27, {kD, kD, kD, kD, kD}},
        {"three factors against the classical",
         [](R& r, P&) {
             r.veDecomposition.lambdaV = 0.9;
             r.veDecomposition.etaV3factor = 0.8;
             r.veDecomposition.etaVClassical = 0.9;
         },
         27, {kD, kD, kD, kD, "80.00"}},
        // L·L·(1 − (VE − 0.85)·2.09)·156.2/(T·P) by hand: 4·0.8955·156.2/500 = 1.119; 9·… = 2.518.
        {"pseudo Q",
         [](R& r, P&) {
             r.flowResult.vlSucHE = 2.0;
             r.flowResult.vlDisHE = 3.0;
             r.flowResult.veHE = 0.9;
             r.flowResult.powerHE = 100.0;
         },
         28, {"1.12", "0.00", "2.52", "0.00", kD}},
        {"end power where the end discharges",
         [](R& r, P& p) {
             r.flowResult.powerHE = 10.0;
             r.flowResult.powerCE = 5.0;
             p.ceDischargeValves = 0;
         },
         30, {"10.00", kD, kD, kD, kD}},
        {"each end its own loss, power and capacity",
         [](R& r, P&) {
             r.flowResult.vlSucHE = 1.0;
             r.flowResult.vlDisHE = 2.0;
             r.flowResult.vlSucCE = 3.0;
             r.flowResult.vlDisCE = 4.5;
             r.flowResult.powerHE = 10.0;
             r.flowResult.powerCE = 5.0;
             r.flowResult.capHE = 2.5;
             r.flowResult.capCE = 1.25;
         },
         29, {"3.00", "7.50", kD, kD, kD}},
        {"power per end",
         [](R& r, P&) {
             r.flowResult.powerHE = 10.0;
             r.flowResult.powerCE = 5.0;
         },
         30, {"10.00", "5.00", kD, kD, kD}},
        {"capacity per end",
         [](R& r, P&) {
             r.flowResult.capHE = 2.5;
             r.flowResult.capCE = 1.25;
         },
         31, {"2.500", "1.250", kD, kD, kD}},
    };
    runCellCases(cases);
}

TEST(PerformanceRows, LabelsFilledFromTheStage) {
    struct LabelCase {
        const char* name;
        std::function<void(R&, P&)> set;
        int rowNumber;
        std::string label;
    };
    const LabelCase cases[] = {
        {"classical VE names a given n",
         [](R& r, P& p) {
             p.polytropicN = 1.25;
             r.thermodynamics.compressionExponent = 1.25;
         },
         14, "η_v  classical  (clearance only, entered n, no Z)"},
        // The labels name the exponents by symbol; k has its row, an entered n the Polytropic n row.
        {"classical VE names the isentrope's exponent at n 1, not the stored kReal",
         [](R&, P& p) { p.polytropicN = 1.0; }, 14, "η_v  classical  (clearance only, n = k, no Z)"},
        {"isentropic exponent row", [](R&, P&) {}, 13, "k_isen  isentropic exponent  (real-gas isentrope p_suc → p_dis; not Cp/Cv)"},
        {"polytropic path", [](R&, P& p) { p.polytropicN = 1.3; }, 32, "T_dis  polytropic  (entered n)"},
        {"isentropic reference", [](R&, P& p) { p.polytropicN = 1.3; }, 33, "T_dis  isentropic ref  (k_isen)"},
        {"no path exponent", [](R&, P& p) { p.polytropicN = 0.0; }, 33, "T_dis  Woschni HT corrected"},
        {"exponent 3.5: isentropic temperature label", [](R&, P& p) { p.polytropicN = 3.5; }, 32,
         "T_dis  isentropic  (k_isen)"},
        {"exponent 3.5: polytropic head label", [](R&, P& p) { p.polytropicN = 3.5; }, 50, "H_p  polytropic head"},
        {"isentropic head label", [](R&, P& p) { p.polytropicN = 0.0; }, 50, "H_p  (isentropic k, Z_avg)"},
        {"isentropic power label", [](R&, P& p) { p.polytropicN = 0.0; }, 52, "P_poly  (ṁ·H_p, isentropic k, Z_avg)"},
        {"indicated work names k", [](R&, P& p) { p.polytropicN = 0.0; }, 53, "W_indicated  PV cycle  (n = k)"},
        {"isentropic work names its gas", [](R&, P&) {}, 54, "W_isentropic  PV ref  (k_isen, line p, gas drawn into the P-V cycle)"},
        // The conservative margin is taken from the path's own temperature and says which.
        {"margin of the polytropic path", [](R&, P& p) { p.polytropicN = 1.3; }, 37,
         "T_dis margin  (T_max − T_dis,  conservative polytropic)"},
        {"margin of the isentropic path", [](R&, P& p) { p.polytropicN = 0.0; }, 37,
         "T_dis margin  (T_max − T_dis,  conservative isentropic)"},
        {"steel ring", [](R&, P& p) { p.ringMaterial = model::RingMaterial::Steel; }, 35,
         "T_max  ring material  (Steel)"},
        // The element is named by the valve type, as the Parameters editor names it.
        {"PEEK plate", [](R&, P& p) { p.valveType = model::ValveType::Plate; }, 35, "T_max  plate material  (PEEK)"},
        {"poppet", [](R&, P& p) { p.valveType = model::ValveType::Poppet; }, 35, "T_max  poppet material  (PEEK)"},
        {"rod from 3.5 strokes",
         [](R&, P& p) {
             p.connectingRodLengthMm = 0.0;
             p.stroke = 0.1;
         },
         61, "λ = r/L  (conn. rod 3.5 × stroke, none entered)"},
        {"rod as given", [](R&, P& p) { p.connectingRodLengthMm = 420.0; }, 61, "λ = r/L  (conn. rod as entered)"},
        {"ring mass in grams", [](R&, P& p) { p.ringMass = 0.0125; }, 98, "KE  suc  (½·m·v²,  m=12.50 g)"},
        // PEEK 160 MPa / 3.0 = 53.3 MPa allowable.
        {"allowable seat stress", [](R&, P&) {}, 100, "σ_seat  suc  (v·√(Eρ)÷4,  allow 53.3 MPa)"},
        {"wall temperature", [](R&, P& p) { p.wallTempC = 45.0; }, 185, "Liquid slug risk  (T_dew_dis − T_wall 45°C)"},
        // The material's allowance whether or not the run bent an element: no "allow 0 MPa" beside a steel poppet.
        {"thermal allowable of the material", [](R&, P&) {}, 208, "σ_thermal / σ_allow  (allow 53.3 MPa, PEEK SF=3.0)"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The exponents the engine computed with: the gas's isentrope, the stored kReal being 1.297.
        R r;
        r.thermodynamics.isentropicExponent = 1.283;
        r.thermodynamics.compressionExponent = 1.283;
        P p = doubleActing();
        c.set(r, p);
        EXPECT_EQ(row(rowsOf(r, p), c.rowNumber).label.toStdString(), c.label);
    }
}

const auto stage = [](const char* text) { return Cells{kD, kD, kD, kD, text}; };

TEST(PerformanceRows, TemperatureHeadAndCycleCells) {
    const CellCase cases[] = {
        {"path override note", [](R&, P& p) { p.polytropicN = 1.3; }, 46, stage("1.300  (path override, HT off)")},
        {"isentropic k note", [](R&, P& p) { p.polytropicN = 0.0; }, 46, stage("— (isentropic k)")},
        {"isentropic reference temperature",
         [](R& r, P& p) {
             p.polytropicN = 1.3;
             r.thermodynamics.tDisIsentropicK = 400.15;
         },
         33, stage("127.0")},
        // The figure the card and the report show, also where the wall heat moves it by half a degree or less.
        {"corrected within 0.5 K",
         [](R& r, P&) {
             r.tDis = 400.0;
             r.tDisCorrected = 400.4;
         },
         33, stage("127.2")},
        {"corrected beyond 0.5 K",
         [](R& r, P&) {
             r.tDis = 400.0;
             r.tDisCorrected = 390.15;
         },
         33, stage("117.0")},
        {"no declared temperature", [](R&, P&) {}, 34, stage("—  (enter in Parameters)")},
        {"declared 20 K above",
         [](R& r, P& p) {
             r.tDis = 373.15;
             p.declaredDisTempC = 120.0;
         },
         34, stage("+20 ⚠ verify basis")},
        {"declared 10 K below",
         [](R& r, P& p) {
             r.tDis = 373.15;
             p.declaredDisTempC = 90.0;
         },
         34, stage("-10 ✓")},
        {"steel limit", [](R&, P& p) { p.ringMaterial = model::RingMaterial::Steel; }, 35, stage("400")},
        {"steel at 420 °C",
         [](R& r, P& p) {
             p.ringMaterial = model::RingMaterial::Steel;
             r.tDis = 420.0 + 273.15;
             r.dischargeTempMargin = analysis::DischargeTempMarginAnalysis::analyze(p.ringMaterial, r.tDis, r.tDis);
         },
         36, stage("420.0 / 400 ❗")},
        // The ratio row carries the margin's verdict: 20 K below PEEK's 240 °C is within the 30 K caution band.
        {"PEEK 20 K below its limit",
         [](R& r, P& p) {
             r.tDis = 220.0 + 273.15;
             r.dischargeTempMargin = analysis::DischargeTempMarginAnalysis::analyze(p.ringMaterial, r.tDis, r.tDis);
         },
         36, stage("220.0 / 240 ⚠")},
        // 205 °C is 85 % of the limit, but only 35 K below it: a pass by the margin.
        {"PEEK 35 K below its limit",
         [](R& r, P& p) {
             r.tDis = 205.0 + 273.15;
             r.dischargeTempMargin = analysis::DischargeTempMarginAnalysis::analyze(p.ringMaterial, r.tDis, r.tDis);
         },
         36, stage("205.0 / 240 ✓")},
        {"margin of 0 fails",
         [](R& r, P&) {
             r.dischargeTempMargin.tDisPolytropicC = 240.0;
             r.dischargeTempMargin.tMaxC = 240.0;
         },
         37, stage("0.0 ❗")},
        {"margin of 29.9 K",
         [](R& r, P&) {
             r.dischargeTempMargin.tDisPolytropicC = 200.0;
             r.dischargeTempMargin.tMaxC = 240.0;
             r.dischargeTempMargin.marginCorrectedK = 29.9;
         },
         38, stage("29.9 ⚠")},
        {"strength retention 65 %",
         [](R& r, P&) {
             r.dischargeTempMargin.tDisPolytropicC = 200.0;
             r.dischargeTempMargin.tMaxC = 240.0;
             r.dischargeTempMargin.strengthRetentionPct = 65.0;
         },
         39, stage("65 ⚠")},
        {"no head", [](R&, P&) {}, 49, stage("—")},
        {"indicated efficiency", [](R& r, P&) { r.indicatorDiagrams.indicatedEfficiency = 0.8234; }, 55, stage("82.3 ❗")},
    };
    runCellCases(cases);
}

TEST(PerformanceRows, FrequencyMachReynoldsSpringAndAcousticCells) {
    const auto omega = [](double ratio) {
        return [ratio](R& r, P&) {
            r.flutterFreqRatio.fExcHz = 10.0;
            r.flutterFreqRatio.fNatGasHz = 10.0;
            r.flutterFreqRatio.omegaRatio = ratio;
        };
    };
    const auto reduced = [](double vr, bool guided) {
        return [vr, guided](R& r, P&) {
            r.flutterStability.reducedVelSuc = vr;
            r.flutterStability.guidedElement = guided;
        };
    };
    const auto surge = [](double marginPct) {
        return [marginPct](R& r, P&) {
            r.flowResult.springSurgeHz = 250.0;
            r.flowResult.springSurgeMarginPct = marginPct;
        };
    };
    const auto creep = [](model::ValveType type) {
        return [type](R& r, P& p) {
            p.valveType = type;
            r.flowResult.ringContactStressMPa = 1.5;
            r.flowResult.ringPreloadLossPct = 25.0;
        };
    };
    const CellCase cases[] = {
        {"Ω 0.8 on the resonance band's edge", omega(0.8), 71, stage("0.800 ❗")},
        {"Ω 1.2 on the resonance band's edge", omega(1.2), 71, stage("1.200 ❗")},
        {"Ω 0.5 caution", omega(0.5), 71, stage("0.500 ⚠")},
        {"Ω 2.0 caution", omega(2.0), 71, stage("2.000 ⚠")},
        {"Ω 0.3 passes", omega(0.3), 71, stage("0.300 ✓")},
        {"Ω 0.3 judged by its 3× harmonic 0.9",
         [omega](R& r, P& p) {
             omega(0.3)(r, p);
             r.flutterFreqRatio.harmonic3Ratio = 0.9;
         },
         71, stage("0.300 ❗")},
        // Each harmonic row by the bands the 1× verdict takes the worst of: the demo's 3× at 0.565 made
        // the 1× row a caution beside a 3× row that passed.
        {"the 3× harmonic in the caution band",
         [omega](R& r, P& p) {
             omega(0.188)(r, p);
             r.flutterFreqRatio.harmonic3Ratio = 0.565;
         },
         73, stage("0.565 ⚠")},
        {"the 2× harmonic on the resonance band",
         [omega](R& r, P& p) {
             omega(0.6)(r, p);
             r.flutterFreqRatio.harmonic2Ratio = 1.2;
         },
         72, stage("1.200 ❗")},
        {"the 2× harmonic far below the bands", [omega](R& r, P& p) {
             omega(0.2)(r, p);
             r.flutterFreqRatio.harmonic2Ratio = 0.4;
         },
         72, stage("0.400 ✓")},
        {"Ω without data", [](R&, P&) {}, 71, stage("—")},
        {"gas spring hint", [](R&, P&) {}, 67, stage("—  (enter k, mass, bore, stroke)")},
        {"V_r 7.2 on a guided element", reduced(7.2, true), 64, stage("7.20 ⚠ (guided — indicative)")},
        {"V_r 7.2 on a free element", reduced(7.2, false), 64, stage("7.20 ❗")},
        {"V_r 3.0 caution", reduced(3.0, false), 64, stage("3.00 ⚠")},
        {"V_r 2.9 passes", reduced(2.9, false), 64, stage("2.90 ✓")},
        {"Mach bands",
         [](R& r, P&) {
             r.flowResult.machSucHE = 0.29;
             r.flowResult.machSucCE = 0.3;
         },
         77, {"0.290", "0.300 ⚠", kD, kD, kD}},
        // One Mach verdict with the port-velocity tab: a caution up to sonic flow, and none where there are no valves.
        {"Mach fails from sonic flow",
         [](R& r, P& p) {
             r.flowResult.machDisHE = 0.999;
             r.flowResult.machDisCE = 1.0;
             p.heDischargeValves = 1;
         },
         78, {kD, kD, "0.999 ⚠", "1.000 ❗", kD}},
        {"Mach without valves at its position",
         [](R& r, P& p) {
             r.flowResult.machDisCE = 0.6;
             p.ceDischargeValves = 0;
         },
         78, {kD, kD, kD, kD, kD}},
        {"Reynolds rounding to 2300 keeps its caution",
         [](R& r, P&) {
             r.flowResult.reSucHE = 2299.6;
             r.flowResult.reSucCE = 2300.4;
         },
         79, {"2300 ⚠", "2300", kD, kD, kD}},
        {"Reynolds half away from zero, none held",
         [](R& r, P&) {
             r.flowResult.reDisHE = 12345.5;
             r.flowResult.reDisCE = 1e30;
         },
         80, {kD, kD, "12346", "not computed — a Reynolds number beyond any valve flow", kD}},
        {"surge margin 12 %: frequency", surge(12.0), 81, stage("250.0")},
        {"surge margin 12 %: margin", surge(12.0), 82, stage("12.0 ⚠")},
        {"surge margin 15 %: frequency", surge(15.0), 81, stage("250.0")},
        {"surge margin 15 %: margin", surge(15.0), 82, stage("15.0 ✓")},
        {"no surge", [](R&, P&) {}, 81, stage("—  (enter wire d, coil D)")},
        {"Goodman above 1", [](R& r, P&) { r.flowResult.springGoodmanRatio = 1.01; }, 83, stage("1.010 ❗")},
        {"no free height", [](R&, P&) {}, 85, stage("—  (enter free height, coil D)")},
        {"poppet contact hint", creep(model::ValveType::Poppet), 86, stage("—  (see Poppet Dynamics: seat contact)")},
        {"mushroom disc has no creep", creep(model::ValveType::MushroomDisc), 89, stage("—")},
        {"poppet residual preload", creep(model::ValveType::Poppet), 90, stage("—")},
        {"ring creep loss 25 %", creep(model::ValveType::FlatRing), 89, stage("25.0 ⚠")},
        {"ring residual preload",
         [](R& r, P& p) {
             r.flowResult.ringContactStressMPa = 1.5;
             r.flowResult.ringResidualPreloadN = 80.0;
             p.springPreload = 100.0;
         },
         90, stage("80.0")},
        {"Helmholtz near a harmonic",
         [](R& r, P&) {
             r.acousticResult.fHelmholtzSuc = 123.46;
             r.acousticResult.harmonics = {{}, {.nearHelmholtzSuc = true}};
         },
         91, stage("123.5 ⚠")},  // "Hz" stands in the Units column only
        {"Helmholtz hint", [](R& r, P&) { r.flowResult.cSoundSucMs = 340.0; }, 91, stage("—  (enter bore/stroke/valveID)")},
        // Without a speed of sound (reeds, feathers) no input would give the resonance.
        {"Helmholtz without a speed of sound", [](R&, P&) {}, 91,
         stage("—  (the valve flow gives no real-gas speed of sound for reed and feather valves)")},
        {"quarter wave hint", [](R&, P&) {}, 94, stage("—  (enter dis duct length)")},
        {"no resonance at all", [](R&, P&) {}, 95, stage("—")},
    };
    runCellCases(cases);
}

TEST(PerformanceRows, ImpactFatigueWearAndFrictionCells) {
    const auto lives = [](double suc, double dis) {
        return [suc, dis](R& r, P&) {
            r.impactAnalysis.fieldLifeSucHours = suc;
            r.impactAnalysis.fieldLifeDisHours = dis;
        };
    };
    const auto springLife = [](double hours) {
        return [hours](R& r, P&) {
            r.springFatigue.springIndex = 8.0;
            r.springFatigue.springLifeSucHours = hours;
        };
    };
    const auto utilisation = [](double pct) {
        return [pct](R& r, P&) {
            r.thermalStress.sigmaThermalMPa = 5.0;
            r.thermalStress.utilisationPct = pct;
            r.thermalStress.sfCombined = 100.0 / pct;
        };
    };
    const auto velocity = [](double vMs) { return [vMs](R& r, P&) { r.odeResult.maxImpactVelocity = vMs; }; };
    const CellCase cases[] = {
        {"impact of 0.001 m/s missing", velocity(0.001), 96, {kD, kD, kD, kD, kD}},
        {"impact energy of missing impact", velocity(0.001), 98, {kD, kD, kD, kD, kD}},
        // ½ · 0.01 kg · (2 m/s)² · 1000 = 20 mJ.
        {"impact energy",
         [](R& r, P& p) {
             r.odeResult.maxImpactVelocity = 2.0;
             p.ringMass = 0.01;
         },
         98, {"20.000", kD, kD, kD, kD}},
        // PEEK: √(4.1e9 · 1300)/1e6 = 2.3087; σ = 10 · 2.3087 / 4 = 5.77 MPa, far below 53.3.
        {"seat impact stress", velocity(10.0), 100, {"5.77", kD, kD, kD, kD}},
        // 80 m/s: 46.17 MPa, 0.87 of the allowable; 100 m/s: 57.72 MPa, beyond it.
        {"seat impact stress caution", velocity(80.0), 100, {"46.17 ⚠", kD, kD, kD, kD}},
        {"seat impact stress beyond", velocity(100.0), 100, {"57.72 ❗", kD, kD, kD, kD}},
        {"PV of the head end",
         [](R& r, P&) {
             r.materialValues.pvSucMPaMs = 0.05;
             r.materialValues.pvLimitMPaMs = 0.06;
         },
         103, {"0.0500 ⚠", kD, kD, kD, kD}},
        {"PV needs head-end discharge valves",
         [](R& r, P& p) {
             r.materialValues.pvDisMPaMs = 0.05;
             p.heDischargeValves = 0;
         },
         104, {kD, kD, kD, kD, kD}},
        {"PV of a crank-end-only cylinder",
         [](R& r, P& p) {
             r.materialValues.pvSucMPaMs = 0.05;
             p = withValves(0, 2, 0, 2);
         },
         103, {kD, kD, kD, kD, kD}},
        // Graded by the element material's allowance: PEEK 250 MPa, steel 3000 MPa.
        {"Hertz 150 MPa within PEEK's 250", [](R& r, P&) { r.impactAnalysis.hertzPeakSucMPa = 150.0; }, 106,
         stage("150.0 ✓")},
        {"Hertz 260 MPa beyond PEEK's 250",
         [](R& r, P& p) {
             r.impactAnalysis.hertzPeakSucMPa = 260.0;
             p.ringMaterial = model::RingMaterial::Peek;
         },
         106, stage("260.0 ❗")},
        {"Hertz 260 MPa within steel's 3000",
         [](R& r, P& p) {
             r.impactAnalysis.hertzPeakSucMPa = 260.0;
             p.ringMaterial = model::RingMaterial::Steel;
         },
         106, stage("260.0 ✓")},
        {"S-N life bound", [](R& r, P&) { r.impactAnalysis.snLifeDisHours = 40000.4; }, 109, stage("40 000")},
        {"lives 30 000 / 5 000", lives(30000.0, 5000.0), 110, stage(">25 000 / 5 000 ⚠")},
        {"lives both capped", lives(25000.0, 90000.0), 110, stage(">25 000 / >25 000 ✓")},
        {"no lives", lives(0.0, 0.0), 110, stage("—")},
        {"spring life of 25 000 h", springLife(25000.0), 116, stage(">25 000 ✓")},
        {"spring life of 6 000 h", springLife(6000.0), 116, stage("6 000 ⚠")},
        {"spring life of 3 999 h", springLife(3999.0), 116, stage("3 999 ❗")},
        // A spring whose peak stress reaches its ultimate strength breaks: that reason, failed, never a life.
        {"spring breaking at S_su",
         [](R& r, P&) {
             r.springFatigue.springIndex = 8.0;
             r.springFatigue.springLifeSucHours = 0.0;
             r.springFatigue.breaksSuc = true;
         },
         116, stage("fails statically: peak shear stress at or past S_su ❗")},
        {"no spring data: index hint", [](R&, P&) {}, 111, stage("—  (enter d, D_mean)")},
        {"no spring data: Goodman", [](R&, P&) {}, 114, stage("—")},
        {"no spring data: life", [](R&, P&) {}, 117, stage("—")},
        {"spring index and Wahl",
         [](R& r, P&) {
             r.springFatigue.springIndex = 7.5;
             r.springFatigue.wahlFactor = 1.197;
         },
         111, stage("7.50   Kw=1.197")},
        // The Wahl factor is worked from the index: one reason, not the index's and then the factor's again.
        {"spring index not computed",
         [](R& r, P&) {
             r.springFatigue.springIndex = 0.9;
             r.springFatigue.wahlFactor = 1.5;
         },
         111, stage("not computed — a coil no wider than its wire")},
        {"Goodman 1.19 caution",
         [](R& r, P&) {
             r.springFatigue.springIndex = 7.5;
             r.springFatigue.goodmanSFDis = 1.19;
         },
         115, stage("1.19 ⚠")},
        {"maintenance interval capped",
         [](R& r, P&) {
             r.seatWear.energyPerRevSucJ = 0.1;
             r.seatWear.maintIntervalSucHours = 100000.0;
         },
         120, stage(">100 k ✓")},
        {"erosion 0.2 mm/kh",
         [](R& r, P&) {
             r.seatWear.energyPerRevSucJ = 0.1;
             r.seatWear.wearRateDisMmPerKh = 0.2;
         },
         119, stage("0.2000 ⚠")},
        {"bending life capped",
         [](R& r, P&) { r.ringBendingFatigue.lifetimeHours = 1e6; }, 131, stage(">1 000 k ✓")},
        {"bending life 20 000 h", [](R& r, P&) { r.ringBendingFatigue.lifetimeHours = 20000.0; }, 131,
         stage("20 000 ⚠")},
        // Past the ultimate strength: no life of 0 h and no safety factor of 0.00, the failure said.
        {"bending fails statically: life", [](R& r, P&) { r.ringBendingFatigue.failsStatically = true; }, 131,
         stage("fails statically ❗")},
        {"bending fails statically: safety factor", [](R& r, P&) { r.ringBendingFatigue.failsStatically = true; },
         132, stage("fails statically ❗")},
        // The utilisation carries the verdict of its inverse, the safety factor: pass from 1.5, caution from 1.0.
        {"utilisation 67 %", utilisation(67.0), 136, stage("67.0 ⚠")},
        {"utilisation 100 %", utilisation(100.0), 136, stage("100.0 ⚠")},
        {"utilisation 100.1 %", utilisation(100.1), 136, stage("100.1 ❗")},
        {"utilisation 66.9 %", utilisation(66.9), 136, stage("66.9 ⚠")},
        {"utilisation 66.6 %", utilisation(66.6), 136, stage("66.6 ✓")},
        {"thermal stress hint", [](R&, P&) {}, 133, stage("—  (Woschni ΔT needed)")},
        // The ring model's thermal check is not run for a strip: no input would give it.
        {"thermal stress of a reed", [](R&, P& p) { p.valveType = model::ValveType::Reed; }, 133,
         stage("—  (not evaluated for this valve type)")},
        {"sliding wear hint", [](R&, P&) {}, 137, stage("—  (lift + spring preload needed)")},
        // A poppet with its lift and preload entered: the ring wear model is simply not run for it.
        {"sliding wear of a poppet", [](R&, P& p) { p.valveType = model::ValveType::Poppet; }, 137,
         stage("—  (not evaluated for this valve type)")},
        {"replacement interval",
         [](R& r, P&) {
             r.wearRate.kSlidingM2N = 1e-14;
             r.wearRate.fNormalN = 10.0;
             r.wearRate.replacementHours = 17520.0;
             r.wearRate.riskLevel = 1;
         },
         139, stage("17 520 ⚠")},
        {"below Stribeck",
         [](R& r, P&) {
             r.stickSlip.muStatic = 0.3;
             r.stickSlip.vSlideMps = 0.004;
             r.stickSlip.belowStribeck = true;
         },
         145, stage("0.0040 ⚠")},
        // Both ends, as the spring-force card shows them, marked by the worse.
        {"opening SF 3.0 / 1.5", openingFactors(3.0, 1.5), 147, stage("3.00 / 1.50 ⚠")},
        {"opening SF 0.9 / 2.0", openingFactors(0.9, 2.0), 147, stage("0.90 / 2.00 ❗")},
    };
    runCellCases(cases);
}

TEST(PerformanceRows, TimingForcePulsationAndRodLoadCells) {
    const auto timing = [](double openDeg, double lagDeg) {
        return [openDeg, lagDeg](R& r, P&) {
            r.valveTiming.heSuc.openAngleDeg = openDeg;
            r.valveTiming.heSuc.openLagDeg = lagDeg;
        };
    };
    const auto pulsation = [](double ratio) {
        return [ratio](R& r, P&) {
            r.pulsationSeverity.deltaPPulsePa = 1000.0;
            r.pulsationSeverity.aPipeM2 = 0.01;
            r.pulsationSeverity.api618LimitPct = 2.0;
            r.pulsationSeverity.pulsationRatioPct = ratio;
        };
    };
    const auto helmholtz = [](double ratio) {
        return [ratio](R& r, P&) {
            r.helmholtzReson.fHelmholtzHz = 120.0;
            r.helmholtzReson.ratio1x = ratio;
        };
    };
    // The restitution estimate's own counts must not decide: the valve-motion runs do.
    const auto bounces = [](int suc, int dis) {
        return [suc, dis](R& r, P&) {
            r.valveBounce.eRestitution = 0.4;
            r.valveBounce.nBouncesSuc = 9;
            r.odeResult.bounceCount = suc;
            r.dischargeOdeResult.bounceCount = dis;
        };
    };
    const auto forces = [](R& r, P&) {
        r.odeResult.springForce = {10.0, 40.0, 20.0};
        r.ceOdeResult = physics::ODEResult{};
        r.ceOdeResult->springForce = {50.0};
    };
    const CellCase cases[] = {
        {"not opened", timing(-1.0, 3.0), 150, {kD, kD, kD, kD, kD}},
        {"lag −4.9°", timing(10.0, -4.9), 150, {"-4.9 ✓", kD, kD, kD, kD}},
        {"lag +15°", timing(10.0, 15.0), 150, {"+15.0 ❗", kD, kD, kD, kD}},
        {"lag on a crank-end-only cylinder", [&](R& r, P& p) {
             timing(10.0, 5.0)(r, p);
             p = withValves(0, 2, 0, 2);
         },
         150, {kD, "+5.0 ⚠", kD, kD, kD}},  // the head-end run describes the crank end
        {"empty gas list: no peak", forces, 166, {kD, kD, kD, kD, kD}},
        {"spring peaks", forces, 167, {"40.0", "50.0", kD, kD, kD}},
        {"empty gas list: no ratio", forces, 168, stage("—")},
        {"gas over spring",
         [](R& r, P&) {
             r.dischargeOdeResult.gasForce = {30.0, 90.0};
             r.dischargeOdeResult.springForce = {60.0};
         },
         170, {kD, kD, "1.50", kD, kD}},
        // API 618 gives a limit and no caution band below it.
        {"pulsation at 0.9 × limit", pulsation(1.8), 175, stage("1.80 / 2.0 lim ✓")},
        {"pulsation above the limit", pulsation(2.1), 175, stage("2.10 / 2.0 lim ❗")},
        {"pulsation at 0.8 × limit", pulsation(1.6), 175, stage("1.60 / 2.0 lim ✓")},
        {"pulsation hint", [](R& r, P&) { r.flowResult.cSoundSucMs = 273.0; }, 172,
         stage("—  (enter bore + pipe Ø + rpm)")},
        // A reed's or feather's flow works out no speed of sound: asking for the pipe would mislead.
        {"no pulsation without a speed of sound", [](R&, P&) {}, 172,
         stage("—  (the valve flow gives no real-gas speed of sound for reed and feather valves)")},
        // rpm / 60 needs no speed of sound: the running frequency stands without the pulsation check.
        {"running frequency without a speed of sound", [](R& r, P&) { r.modalResult.fExc = 10.0; }, 171,
         stage("10.00")},
        {"Helmholtz ratio 1.15", helmholtz(1.15), 178, stage("1.150 ❗ in resonance")},
        {"Helmholtz ratio 1.25", helmholtz(1.25), 178, stage("1.250 ⚠ near")},
        {"Helmholtz ratio 1.4", helmholtz(1.4), 178, stage("1.400")},
        {"Helmholtz hint", [](R& r, P&) { r.flowResult.cSoundSucMs = 340.0; }, 177,
         stage("—  (enter bore + stroke + clearance + ring thickness)")},
        {"Helmholtz without a speed of sound", [](R&, P&) {}, 177,
         stage("—  (the valve flow gives no real-gas speed of sound for reed and feather valves)")},
        {"dew point 0 °C is not entered", [](R& r, P&) { r.materialValues.dewPointMarginK = 5.0; }, 184,
         stage("—  (enter dew point at suc)")},
        {"dew point 0 °C: no slug verdict", [](R& r, P&) { r.materialValues.dewPointMarginK = 5.0; }, 185,
         stage("—")},
        {"slug risk",
         [](R& r, P&) {
             r.materialValues.dewPointDisC = 35.0;
             r.materialValues.dewPointMarginK = -5.0;
         },
         185, stage("-5.0 ⚠")},
        {"no condensate data", [](R& r, P&) { r.condensateDropout.tDewPointC = -999.0; }, 186,
         stage("—  (enter dew point in Parameters)")},
        {"dry discharge", [](R& r, P&) { r.condensateDropout.tDewPointC = 5.0; }, 190, stage("0.0000 ✓")},
        {"one bounce, the flat ring's allowance", bounces(1, 0), 204, stage("1 / 1 ✓")},
        {"two bounces on the discharge valve", bounces(0, 2), 204, stage("2 / 1 ❗")},
        {"hold-open takes the smaller end",
         [](R& r, P&) {
             r.costagliola.fSpringAtLiftN = 100.0;
             r.costagliola.aSeatM2 = 1e-3;
             r.costagliola.sSuc = 2.5;
             r.costagliola.sDis = 1.5;
             // The catalogue's ratios, of valves the runs lift off their seats.
             r.springForceMargin.aSeatM2 = 1e-3;
             r.springForceMargin.fPreN = 50.0;
             r.springForceMargin.sfHoldOpenSuc = 2.5;
             r.springForceMargin.sfHoldOpenDis = 1.5;
             for (physics::ODEResult* run : {&r.odeResult, &r.dischargeOdeResult, &*r.ceOdeResult, &*r.ceDisOdeResult})
                 run->peakLiftMm = 100.0;
         },
         201, stage("1.50 ⚠ hover risk")},
        {"no rod reversal", [](R&, P&) {}, 211, stage("No reversal ✗")},
        {"no reversal duration", [](R&, P&) {}, 212, stage("No reversal")},
        {"reversal without its record", [](R& r, P&) { r.rodLoad.hasReversal = true; }, 212, stage("—")},
        {"reversal severity below 3 %",
         [](R& r, P&) {
             r.rodLoad.hasReversal = true;
             r.rodReversal.reversalDurationDeg = 40.0;
             r.rodReversal.reversalSeverityPct = 2.5;
         },
         213, stage("2.50 ⚠")},
        {"compression as magnitude", [](R& r, P&) { r.rodLoad.maxCompression = -12345.6; }, 210, stage("12346")},
        // No Φ or F on a strip is its type's doing; none on a ring is the run's.
        {"ring without Φ", [](R&, P&) {}, 217, stage("—")},
        {"ring without F", [](R&, P&) {}, 218, stage("not computed — not given by this run")},
        {"reed Φ", [](R&, P& p) { p.valveType = model::ValveType::Reed; }, 217,
         stage("—  (not evaluated for this valve type)")},
        {"feather F", [](R&, P& p) { p.valveType = model::ValveType::Feather; }, 218,
         stage("—  (not evaluated for this valve type)")},
    };
    runCellCases(cases);
}

TEST(PerformanceRows, SuctionAndDischargeStageCellsKeepTheirOwnValues) {
    analysis::AnalysisResult r;
    r.valveNoise.lwSucdB = 90.0;
    r.valveNoise.impactEnergyJSuc = 0.0012;
    r.valveNoise.impactEnergyJDis = 0.0025;
    r.valveBounce.eRestitution = 0.3;
    r.valveBounce.vReboundSucMps = 0.25;
    r.valveBounce.vReboundDisMps = 0.5;
    const std::vector<VDARow> rows = rowsOf(r);
    const auto stageCell = [&](const char* labelStart) {
        for (const VDARow& row : rows)
            if (row.label.startsWith(QString::fromUtf8(labelStart))) return row.stage.toStdString();
        return std::string("<missing>");
    };
    EXPECT_EQ(stageCell("E_k  suc"), "1.200");
    EXPECT_EQ(stageCell("E_k  dis"), "2.500");
    EXPECT_EQ(stageCell("Rebound velocity"), "0.250 / 0.500");

    // Wear, effective Cd and forces, each side its own value.
    r.seatWear.energyPerRevSucJ = 0.1;
    r.seatWear.wearRateSucMmPerKh = 0.05;
    r.seatWear.wearRateDisMmPerKh = 0.3;
    r.seatWear.maintIntervalSucHours = 5000.0;
    r.seatWear.maintIntervalDisHours = 9000.0;
    r.cdODE.cdInputSuc = 0.75;
    r.cdODE.etaLiftSuc = 0.8;
    r.cdODE.etaLiftDis = 0.6;
    r.cdODE.cdEffSuc = 0.6;
    r.cdODE.cdEffDis = 0.467;
    r.springForceMargin.aSeatM2 = 1e-3;
    r.springForceMargin.fPreN = 30.0;
    r.springForceMargin.fAtOpenSucN = 40.0;
    r.springForceMargin.fAtOpenDisN = 35.0;
    r.springForceMargin.fGasSucN = 20.5;
    r.springForceMargin.fGasDisN = 30.5;
    const std::vector<VDARow> sides = rowsOf(r);
    const auto labelled = [&](const char* labelStart) -> const VDARow& {
        for (const VDARow& row : sides)
            if (row.label.startsWith(QString::fromUtf8(labelStart))) return row;
        ADD_FAILURE() << "no row " << labelStart;
        static const VDARow none;
        return none;
    };
    const struct {
        const char* label;
        QString VDARow::*cell;
        const char* startsWith;
    } cells[] = {
        {"Seat erosion rate  suc", &VDARow::stage, "0.0500"},
        {"Seat erosion rate  dis", &VDARow::stage, "0.3000"},
        {"Maintenance interval  suc", &VDARow::stage, "5 000"},
        {"Maintenance interval  dis", &VDARow::stage, "9 000"},
        {"η_lift  suc", &VDARow::heSuc, "80.0%"},
        {"η_lift  dis", &VDARow::heDis, "60.0%"},
        {"Cd_eff  suc", &VDARow::heSuc, "0.600"},
        {"Cd_eff  dis", &VDARow::heDis, "0.467"},
        {"Spring force at full lift", &VDARow::stage, "40.0 / 35.0"},
        {"Flow force", &VDARow::stage, "20.5 / 30.5"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.label);
        const QString text = labelled(c.label).*c.cell;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.startsWith))) << text.toStdString();
    }
}

// The port velocities' number in its end's column and "m/s" in the Units column: a
// unit inside the narrow value cell wrapped "24.44 m/" "s".
TEST(PerformanceRows, PortVelocitiesKeepTheirUnitInTheUnitsColumn) {
    analysis::AnalysisResult r;
    r.portVelocCoeff.alphaVSuc = 0.8;
    r.portVelocCoeff.alphaVDis = 0.8;
    r.portVelocCoeff.vCurtainSucMps = 24.44;
    r.portVelocCoeff.vCurtainDisMps = 74.08;
    r.portVelocCoeff.vSpoutingSucMps = 107.17;
    r.portVelocCoeff.vSpoutingDisMps = 120.0;
    int found = 0;
    for (const VDARow& row : rowsOf(r)) {
        if (!row.label.startsWith(QStringLiteral("v_curtain")) && !row.label.startsWith(QStringLiteral("v_spouting")))
            continue;
        ++found;
        SCOPED_TRACE(row.label.toStdString());
        EXPECT_EQ(row.unit, QStringLiteral("m/s"));
        for (const QString& cell : {row.heSuc, row.ceSuc, row.heDis, row.ceDis, row.stage})
            EXPECT_FALSE(cell.contains(QStringLiteral("m/s"))) << cell.toStdString();
    }
    EXPECT_EQ(found, 4);
}

TEST(PerformanceRows, PlastininLimitFollowsTheSuctionPressure) {
    const struct {
        double f;
        double pSucBar;
        const char* stage;
    } cases[] = {{0.123456, 1.0, "0.1235 / ≤0.22 ✓"}, {0.123456, 12.0, "0.1235 / ≤0.20 ✓"},
                 {0.123456, 30.0, "0.1235 / ≤0.18 ✓"}, {0.123456, 60.0, "0.1235 / ≤0.16 ✓"},
                 {0.123456, 200.0, "0.1235 / ≤0.14 ✓"},
                 // Above its limit the row fails, as the API 618 tab judges the same figure.
                 {0.2598, 1.0, "0.2598 / ≤0.22 ❗"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pSucBar);
        R r;
        r.flowResult.plastininF = c.f;
        const std::vector<VDARow> rows = rowsOf(r, doubleActing(), c.pSucBar);
        EXPECT_EQ(row(rows, 218).stage.toStdString(), c.stage);
        // Both figures carry their ids, the limit no longer an untagged unit.
        EXPECT_EQ(row(rows, 218).stageQuantities,
                  (analysis::ShownTags{{analysis::QuantityId::PlastininF}, {analysis::QuantityId::PlastininFLimit}}));
        EXPECT_EQ(row(rows, 218).unit.toStdString(), "—");
    }
    EXPECT_EQ(row(rowsOf(R{}), 218).unit.toStdString(), "—");
}

TEST(PerformanceRows, StringTableLabelsFollowTheLanguage) {
    const std::vector<VDARow> english = rowsOf(R{});
    test::LanguageScope german(l10n::AppLanguage::De);
    const std::vector<VDARow> rows = rowsOf(R{});
    EXPECT_EQ(row(rows, 1).label, "Ventilverluste (kW)  (Fläche des Verlustmodells A = π·h·ΣD_mean)");
    EXPECT_EQ(row(rows, 216).label, "ODE-Preller/Umd.");
    model::CompressorParams reed = doubleActing();
    reed.valveType = model::ValveType::Reed;
    EXPECT_EQ(row(rowsOf(R{}, reed), 217).stage, "—  (für diesen Ventiltyp nicht bewertet)");
    // The labels the written design gives stay English; the fourteen table labels, the hint and the
    // labels of ours change (the words around their symbols: leakage, heads and powers, forces, the
    // spring's surge, the preload residual, the thermal stresses, the drive and reversal rows and the
    // notes of v_impact, bounces, σ_bend, ΔP avg, max ΔP, F_drive, the end's valve loss, the reversal
    // duration, the crack pressure's drive, T_max's material, both T_dis margins, η_indicated, choked
    // flow, the opening factor, the P-V cycle's gas of the indicated power, the note of both V_r rows that
    // they only screen, the discharge hold-open ratio, the actual lift of both ends). A unit changes only as the unit table writes it in
    // German ("% pts" → "%-Pkt.").
    int changed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].label != english[i].label) ++changed;
        EXPECT_EQ(rows[i].unit, ui::unitText(english[i].unit));
    }
    EXPECT_EQ(changed, 72);
}

TEST(PerformanceTableColumns, EdgesFollowTheInterfaceScaleWithoutGaps) {
    using Edges = std::array<int, kPerformanceColumnCount + 1>;
    EXPECT_EQ(performanceColumnEdges(1.0), (Edges{0, 180, 270, 360, 450, 540, 630, 700}));
    // 1.12: each edge rounded on its own, so the columns still add up to 700 × 1.12.
    const Edges scaled = performanceColumnEdges(1.12);
    EXPECT_EQ(scaled, (Edges{0, 202, 302, 403, 504, 605, 706, 784}));
    EXPECT_EQ(performanceColumnEdges(2.0).back(), 1400);
    // The suction heading spans its two columns at any scale.
    for (double s : {0.85, 1.12, 1.3}) {
        const Edges e = performanceColumnEdges(s);
        EXPECT_EQ(e[3] - e[1], (e[2] - e[1]) + (e[3] - e[2]));
        EXPECT_NEAR(e[3] - e[1], 180.0 * s, 1.0);
    }
    EXPECT_EQ(kCellFontPt * 1.12, 12.32);
}

TEST(PerformanceTableColumns, TableFillsTheWidthItHas) {
    using Edges = std::array<int, kPerformanceColumnCount + 1>;
    // 1050 px at scale 1: every column 1.5 times its nominal width.
    EXPECT_EQ(performanceColumnEdges(1.0, 1050), (Edges{0, 270, 405, 540, 675, 810, 945, 1050}));
    EXPECT_EQ(performanceColumnEdges(1.2544, 1300).back(), 1300);
}

TEST(PerformanceTableColumns, NarrowerWidthsShrinkEveryColumnTowardsItsNarrowest) {
    using Edges = std::array<int, kPerformanceColumnCount + 1>;
    // 590 px at scale 1 lies half way between 480 and 700: each column half way
    // between its narrowest and nominal width (140, 77 … 65).
    EXPECT_EQ(performanceColumnEdges(1.0, 590), (Edges{0, 140, 217, 294, 371, 448, 525, 590}));
    // The width a 1024 px screen leaves beside the assistant panel: the narrowest widths.
    EXPECT_EQ(performanceColumnEdges(1.0, 480), (Edges{0, 100, 164, 228, 292, 356, 420, 480}));
    // Two zoom steps up in the width the Analysis screen leaves beside the
    // assistant panel at 1380 px: the table takes that width, no more.
    EXPECT_EQ(performanceColumnEdges(1.2544, 700).back(), 700);
    EXPECT_EQ(performanceColumnEdges(1.12, 600).back(), 600);
    // Below the narrowest widths the table keeps them (480 × 1.2544 = 602.1).
    EXPECT_EQ(performanceColumnEdges(1.2544, 400).back(), 602);
    for (int width : {400, 650, 700, 877}) {
        const Edges e = performanceColumnEdges(1.2544, width);
        for (std::size_t c = 0; c + 1 < e.size(); ++c) EXPECT_LT(e[c], e[c + 1]) << width << " px, column " << c;
    }
}

TEST(PerformanceTableColumns, AHeadingWiderThanItsColumnWidensItFromTheParameterColumn) {
    using Edges = std::array<int, kPerformanceColumnCount + 1>;
    using Floors = std::array<int, kPerformanceColumnCount>;
    // Headings that fit change nothing.
    EXPECT_EQ(performanceColumnEdges(1.0, 590, Floors{60, 40, 40, 40, 40, 50, 50}),
              performanceColumnEdges(1.0, 590));
    // 590 px: the Units column (65 px) needs 90 for its heading; the Parameter column gives the 25 px (140 → 115).
    EXPECT_EQ(performanceColumnEdges(1.0, 590, Floors{0, 0, 0, 0, 0, 0, 90}),
              (Edges{0, 115, 192, 269, 346, 423, 500, 590}));
    // 520 px (115, 68, 69, 69, 68, 69, 62): the Parameter column gives 15 px down to its narrowest 100,
    // the first suction column the last 3 (68 → 65), so the Units column gets its 80 and the table keeps 520.
    EXPECT_EQ(performanceColumnEdges(1.0, 520, Floors{0, 0, 0, 0, 0, 0, 80}),
              (Edges{0, 100, 165, 234, 303, 371, 440, 520}));
    // At the narrowest widths the columns give the room beyond their own words: the first suction
    // column, whose words need 50 px, gives 14 of the 30; no other can give, and the table runs 16 px wider.
    EXPECT_EQ(performanceColumnEdges(1.0, 480, Floors{100, 50, 64, 64, 64, 64, 90}),
              (Edges{0, 100, 150, 214, 278, 342, 406, 496}));
    // Every column at its own words already: the table runs the whole 30 px wider.
    EXPECT_EQ(performanceColumnEdges(1.0, 480, Floors{100, 64, 64, 64, 64, 64, 90}),
              (Edges{0, 100, 164, 228, 292, 356, 420, 510}));
    // Two headings at once, the Stage and the Units column, from one Parameter column (140 − 13 − 25).
    EXPECT_EQ(performanceColumnEdges(1.0, 590, Floors{0, 0, 0, 0, 0, 90, 90}),
              (Edges{0, 102, 179, 256, 333, 410, 500, 590}));
}

// A table wider than its view scrolls sideways; the Units column then stands beside the
// Parameter column and is pinned with it, so the figures in view never lose their unit, and the
// Stage column follows them, pinned too where an end's column still fits beside them, so a row
// whose only figure is the stage's shows it at every scroll position.
TEST(PerformanceTableColumns, UnitsStandBesideTheLabelsWhereTheTableScrollsSideways) {
    using C = PerformanceColumn;
    // Two zoom steps up (1.2544) in the 540 px a 1024 px screen leaves beside the panel:
    // the narrowest widths are 602 px, so the table scrolls.
    const auto edges = performanceColumnEdges(1.2544, 540);
    ASSERT_EQ(edges.back(), 602);
    const PerformanceColumnPlaces narrow = performanceColumnPlaces(edges, 540);
    EXPECT_EQ(narrow.order, (std::array{C::Parameter, C::Units, C::Stage, C::HeSuc, C::CeSuc, C::HeDis, C::CeDis}));
    const auto left = [&](C c) { return narrow.leftPx[static_cast<std::size_t>(c)]; };
    const auto width = [&](C c) { return edges[static_cast<std::size_t>(c) + 1] - edges[static_cast<std::size_t>(c)]; };
    EXPECT_EQ(left(C::Parameter), 0);
    EXPECT_EQ(left(C::Units), width(C::Parameter));
    EXPECT_EQ(left(C::Stage), left(C::Units) + width(C::Units));
    EXPECT_EQ(left(C::HeSuc), left(C::Stage) + width(C::Stage));
    EXPECT_EQ(left(C::CeDis) + width(C::CeDis), edges.back());
    EXPECT_LE(left(C::Stage) + width(C::Stage), 540);  // in view before any scroll
    // The pinned strip holds the labels, the units and the stage's figures, and leaves the view room
    // for the widest end's column beside them.
    EXPECT_EQ(narrow.pinnedColumns, 3);
    EXPECT_EQ(narrow.pinnedWidthPx, width(C::Parameter) + width(C::Units) + width(C::Stage));
    EXPECT_LE(narrow.pinnedWidthPx + width(C::HeSuc), 540);
    // Where the stage too would leave no end's column whole beside the strip, it scrolls with the ends.
    const PerformanceColumnPlaces tight = performanceColumnPlaces(edges, narrow.pinnedWidthPx + width(C::HeSuc) - 1);
    EXPECT_EQ(tight.pinnedColumns, 2);
    EXPECT_EQ(tight.pinnedWidthPx, width(C::Parameter) + width(C::Units));
    // The suction and discharge headings still span two neighbouring columns.
    EXPECT_EQ(left(C::CeSuc), left(C::HeSuc) + width(C::HeSuc));
    EXPECT_EQ(left(C::CeDis), left(C::HeDis) + width(C::HeDis));

    // Where the table fits, the written order, the Parameter column alone pinned.
    const auto wide = performanceColumnEdges(1.2544, 700);
    const PerformanceColumnPlaces fits = performanceColumnPlaces(wide, 700);
    EXPECT_EQ(fits.order, (std::array{C::Parameter, C::HeSuc, C::CeSuc, C::HeDis, C::CeDis, C::Stage, C::Units}));
    for (std::size_t c = 0; c < fits.leftPx.size(); ++c) EXPECT_EQ(fits.leftPx[c], wide[c]);
    EXPECT_EQ(fits.pinnedWidthPx, wide[1]);
    EXPECT_EQ(fits.pinnedColumns, 1);
}

// A side's heading over its two columns stands whole where it is in sight, or not at all: centred over
// the columns while it fits in the part in sight there, else centred over that part; where the pinned
// strip or a cover leaves less than its width in sight, it is left out. Worked by hand (columns 100 to
// 300, a heading 80 px wide, centred at 160).
TEST(PerformanceTableColumns, ASideHeadingStandsWholeInSightOrIsLeftOut) {
    const PixelSpan columns{100, 300};
    const struct {
        const char* what;
        PixelSpan inSight;
        std::optional<double> left;
    } cases[] = {
        {"all in sight", {0, 600}, 160.0},
        {"the centred place just in sight", {160, 240}, 160.0},
        {"its left under a cover: over the part in sight", {200, 600}, 210.0},
        {"its right past the view: over the part in sight", {0, 230}, 125.0},
        {"a part in sight exactly its width", {220, 300}, 220.0},
        {"a part in sight narrower than it", {221, 300}, std::nullopt},
        {"the columns out of sight", {400, 600}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(headingLeftPx(columns, c.inSight, 80.0), c.left);
    }
}

TEST(PerformanceRows, OnlyTheBareMissingMarkIsDimmed) {
    EXPECT_TRUE(isMissingMark("—"));
    for (const char* cell :
         {"—  (enter seat gap + viscosity)", "12.3 ⚠", "", "—  (not evaluated for this valve type)", "0.00"})
        EXPECT_FALSE(isMissingMark(cell)) << cell;
}

}  // namespace
}  // namespace hlm::app::results
