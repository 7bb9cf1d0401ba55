#pragma once
// The multi-stage summary page as plain data: title line, project and
// performance blocks, the stage table with grades, the Frenkel advisory, the
// interstage cells and one health chip per stage.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "app/report/ParametersPageModel.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::app::report {

//! Set when lift durability fails or a Frenkel φ lies in (0, 0.10).
bool frenkelFlag(const physics::FlowResult& flow);

//! "Harlomet Pro v6.0 — 5 stages · PR/AGA-8 · RK4 ODE · 4-DOF · Heat Transfer".
QString multiStageSubtitle(std::size_t stageCount);

//! Project info (customer … model, "Stages") and performance (totals) blocks.
std::array<ReportSection, 2> multiStageSummaryBlocks(const model::CompressorParams& projectParams,
                                                     const analysis::MultiStageResult& result);

//! The eleven header cells of the stage table.
QStringList stageTableHeader();

struct StageTableRow {
    std::int64_t stageNumber = 0;
    QStringList cells;  //!< the first ten cells
    std::vector<analysis::ShownTags> cellQuantities;  //!< per cell, the catalogued quantity it shows (the page ignores it)
    QString grade;      //!< "Good", "Excellent ⚠" (a no-break space before the mark), …
    ReportColor gradeColor = ReportColor::Red;

    bool operator==(const StageTableRow&) const = default;
};

std::vector<StageTableRow> stageTableRows(const analysis::MultiStageResult& result);

//! The page's capacityEndNotes, in stage order.
std::vector<QString> capacityEndNoteLines(const analysis::MultiStageResult& result);

//! True when any stage has its Frenkel flag set; the advisory is then shown once.
bool showsFrenkelAdvisory(const analysis::MultiStageResult& result);
QString frenkelAdvisoryText();

struct InterstageCell {
    QString title;  //!< "After Stage 1"
    ReportRowText pressure;
    ReportRowText temperature;

    bool operator==(const InterstageCell&) const = default;
};

//! One cell per computed stage after the first: the suction state it took in, counted by position.
std::vector<InterstageCell> interstageCells(const analysis::MultiStageResult& result);

struct HealthChip {
    QString label;          //!< "Stg 3"
    double total = 0.0;         //!< the health total, the bar's fill of 120
    ReportColor color = ReportColor::Red;
    QString totalText;      //!< "97/120"
    bool showsBar = true;   //!< false: the total is not computed, and no bar stands under it
    analysis::ShownTags quantities{};  //!< the health total (the page ignores it)

    bool operator==(const HealthChip&) const = default;
};

std::vector<HealthChip> healthChips(const analysis::MultiStageResult& result);

//! Everything the multi-stage summary page shows, in page order.
struct MultiStageSummaryPage {
    QString subtitle;
    std::array<ReportSection, 2> blocks;  //!< project info, performance
    QString stageTableHeading;            //!< "STAGE PERFORMANCE"
    QStringList stageTableHeader;
    std::vector<StageTableRow> stageRows;
    //! The chain run the figures come from (multistage::chainRunLine), so that a stage's
    //! figures are not taken for those of its own analysis report.
    QString chainRunNote;
    //! "Cap.: flow model, gas at line p_suc": the model of the table's capacity column.
    QString capacityModelNote;
    //! "Cap.: Stage 1 — crank end draws no gas": per stage whose capacity one cylinder end draws none
    //! of (multistage::stageCapacityNote), under the capacity's model note.
    std::vector<QString> capacityEndNotes;
    //! Why a stage shows no figures (multistage::notComputedLines); one line each, under the table.
    std::vector<QString> notComputed;
    QString frenkelAdvisory;              //!< empty: no advisory line
    QString interstageHeading;            //!< empty: no interstage group
    std::vector<InterstageCell> interstage;
    QString healthHeading;
    std::vector<HealthChip> chips;

    bool operator==(const MultiStageSummaryPage&) const = default;
};

MultiStageSummaryPage multiStageSummaryPage(const model::CompressorParams& projectParams,
                                            const analysis::MultiStageResult& result);

}  // namespace hlm::app::report
