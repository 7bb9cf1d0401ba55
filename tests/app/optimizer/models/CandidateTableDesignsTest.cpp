// The candidate tables (the optimizer tab's top 15 of each end and the report's
// page) name each design once, and every field that tells two designs apart
// has a column of its own, at the decimals it is shown with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/report/OptimizerPageModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/util/Units.h"
#include "support/DemoProject.h"

namespace hlm::app::optview {
namespace {

using model::OptimizationCandidate;
using model::ValveSubtype;
using model::ValveType;

//! A design of `type`: 1.00 mm lift, 15.78 N/mm, 30 g, 5 N, and `fifth` (slot [mm] or seat angle [°]).
OptimizationCandidate design(ValveType type, ValveSubtype subtype, double fifth) {
    OptimizationCandidate c;
    c.valveType = type;
    c.valveSubtype = subtype;
    c.liftInch = 1.0 / util::kMmPerInch;
    c.springKNm = 15.78;
    c.ringMassG = 30.0;
    c.preloadN = 5.0;
    c.bChMm = fifth;
    return c;
}

//! The cells that name the design, as the row shows them.
std::vector<QString> designCells(const CandidateRow& r) {
    return {r.lift.text, r.spring.text, r.mass.text, r.preload.text, r.slot.text, r.type.text};
}

TEST(CandidateTableDesigns, EveryFieldThatTellsTwoDesignsApartHasItsColumn) {
    const model::CompressorParams stage;
    struct Case {
        const char* name;
        OptimizationCandidate a;
        OptimizationCandidate b;
        QString slotA;
        QString slotB;
    } const cases[] = {
        // Demo stage 3's two "1.00 / 15.78 / 30 / 5.0 mRD" rows: slot widths 7.5 and 10 mm.
        {"ring slot width", design(ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 7.5),
         design(ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 10.0), "7.5", "10.0"},
        // A ring's entered design keeps the stage's rings: no swept slot.
        {"ring entered design", design(ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 0.0),
         design(ValveType::FlatRing, ValveSubtype::MultiRadiusedRing, 5.0), "—", "5.0"},
        {"poppet seat angle", design(ValveType::Poppet, ValveSubtype::Conical, 40.0),
         design(ValveType::Poppet, ValveSubtype::Conical, 50.0), "40°", "50°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CandidateRow a = candidateRow(c.a, false, stage);
        const CandidateRow b = candidateRow(c.b, false, stage);
        EXPECT_EQ(a.slot.text, c.slotA);
        EXPECT_EQ(b.slot.text, c.slotB);
        EXPECT_NE(designCells(a), designCells(b));
        const std::vector<OptimizationCandidate> pair{c.a, c.b};
        EXPECT_EQ(shownDistinctIndices(pair, stage), (std::vector<std::size_t>{0, 1}));
        // The report's table prints the same cells: valve end, lift, spring, mass, preload, slot, type.
        const std::vector<report::CandidateTableRow> rows = report::candidateTableRows(pair, stage, 0);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cells.mid(1, 6), (QStringList{a.lift.text, "15.78", "30.0", "5.0", c.slotA, a.type.text}));
        EXPECT_EQ(rows[1].cells[5], c.slotB);
    }
    EXPECT_EQ(candidateRow(design(ValveType::Plate, ValveSubtype::FlatPlate, 5.0), false, stage).slot.text, "—");
    EXPECT_EQ(candidateTableHeaders().size(), 11u);

    // A design that reads as an earlier one in every design cell is that design, shown once: a
    // refinement step of 3 µm of lift, a reed's entered strip met again by the sweep (its unswept
    // channel width recorded as 0 and as the stage's 5 mm). Another end is another row.
    OptimizationCandidate nudged = cases[0].a;
    nudged.liftInch += 0.003 / util::kMmPerInch;
    OptimizationCandidate reedSwept = design(ValveType::Reed, ValveSubtype::SpringStrip, 5.0);
    OptimizationCandidate reedEntered = design(ValveType::Reed, ValveSubtype::SpringStrip, 0.0);
    OptimizationCandidate otherEnd = cases[0].a;
    otherEnd.valveEnd = model::ValveEnd::Discharge;
    const std::vector<OptimizationCandidate> list{cases[0].a, nudged, reedSwept, reedEntered, otherEnd, cases[0].b};
    EXPECT_EQ(shownDistinctIndices(list, stage), (std::vector<std::size_t>{0, 2, 4, 5}));
}

TEST(CandidateTableDesigns, NoDemoStageShowsTwoRowsThatReadAlike) {
    // Each shipped stage run as a new user runs it: no row of either end's top table, nor of the
    // report's table, repeats an earlier row's design cells (stage 3 showed "1.00 / 15.78 / 30 /
    // 5.0 mRD" twice, and a refinement's copies a few microns apart read alike).
    const model::HLMProject demo = test::shippedDemoProject();
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index + 1);
        model::HLMProject project = demo;
        project.params = paramsForStage(demo, index);
        const model::CompressorParams stage = project.params;
        const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
            OptimizerRequests::build({}, std::move(project), false, std::nullopt));
        ASSERT_TRUE(run.error.empty()) << run.error;
        const OptimizerResults page = optimizerResults(run.candidates, stage, index);
        for (const EndColumn* column : {&page.suctionColumn, &page.dischargeColumn}) {
            std::set<std::vector<QString>> seen;
            for (const OptimizationCandidate& c : column->tableCandidates)
                EXPECT_TRUE(seen.insert(designCells(candidateRow(c, false, stage))).second)
                    << designCells(candidateRow(c, false, stage))[0].toStdString();
        }
        std::set<QStringList> printed;
        for (const report::CandidateTableRow& row :
             report::candidateTableRows(run.candidates, stage, 0))
            EXPECT_TRUE(printed.insert(row.cells.mid(0, 7)).second) << row.cells.join(" ").toStdString();
    }
}

}  // namespace
}  // namespace hlm::app::optview
