#pragma once
// The per-stage detail page of the multi-stage report as plain data: title,
// the three data columns, the performance grid with its summary line, the
// dynamics rows, the sub-score bars, the Frenkel blocks and the lift chart.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/ParametersPageModel.h"
#include "core/analysis/StageAnalysis.h"
#include "core/analysis/QuantityTag.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

//! "Stage 2 of 5 — Detail" ("Stage" from the string table).
QString stageDetailTitle(std::int64_t stageNumber, std::int64_t totalStages);

//! "Σ loss … kW  ·  Power … kW  ·  Cap … Nm³/min  ·  VE HE …  ·  VE CE …";
//! "n/a" for the efficiency of an end without valves.
QString stageSummaryLine(const analysis::StageResult& stage);
//! The quantities of the summary line, in text order.
analysis::ShownTags stageSummaryQuantities();

//! Operating conditions, gas properties, valve configuration.
std::array<ReportSection, 3> stageDataColumns(const analysis::StageResult& stage);

//! The motion rows (bounces, open fraction, max velocity) and the risk rows
//! (bounce risk, governing flutter risk, composite index).
std::array<std::vector<ReportRowText>, 2> dynamicsBlocks(const analysis::StageResult& stage);

//! "Parameter", "HE Suc", "HE Dis", "CE Suc", "CE Dis", "Unit".
QStringList stagePerformanceHeader();
//! Valve loss, mean pressure drop and gas velocity of the four valve ends; each
//! row's last value is its unit.
std::vector<GridRow> stagePerformanceRows(const analysis::StageResult& stage);

struct SubScoreBar {
    QString label;
    double score = 0.0;         //!< the bar's fill of 20
    ReportColor color = ReportColor::Orange;  //!< the sub-score's verdict: green, orange or red
    QString scoreText;          //!< "%.0f/20"
    bool showsBar = true;       //!< false: the sub-score is not computed, and no bar stands under its reason
    analysis::ShownTags quantities{};  //!< the sub-score shown (widgets ignore it)

    bool operator==(const SubScoreBar&) const = default;
};

//! The bar of sub-score `id` as the catalogue shows it in `shown`, coloured by its one verdict as the
//! health card colours it; grey and saying why when it is not computed. Where the figure the checklist
//! judges for it (`judged`) fails worse, that figure in its verdict's colour and no bar, as the card's chip.
SubScoreBar subScoreBar(QString label, analysis::QuantityId id, const analysis::ShownQuantity& shown,
                        const std::optional<analysis::ShownQuantity>& judged = std::nullopt);
//! The six sub-score bars of a stage's own analysis.
std::array<SubScoreBar, 6> stageSubScoreBars(const model::HealthScore& health);
//! The six sub-score bars of a stage of a chain run, as the catalogue reads it: none for a stage
//! that delivers no gas or was not computed, each saying why.
std::array<SubScoreBar, 6> stageSubScoreBars(const analysis::StageResult& stage);

//! One end's line of a Frenkel block.
struct FrenkelLine {
    QString end;  //!< "Suction", "Discharge"
    QString text;
    bool pass = true;  //!< false: drawn in red
    analysis::ShownTags quantities{};  //!< the quantity shown, where catalogued (widgets ignore it)

    bool operator==(const FrenkelLine&) const = default;
};

//! The heading of the Frenkel M block, by valve family.
QString frenkelMHeading(bool poppetFamily);
//! The suction and discharge columns whose M is above zero, each as the catalogue reads and judges
//! it (a poppet's for information only); empty: no block.
std::vector<FrenkelLine> frenkelMLines(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The suction and discharge lifts against the lift-durability limit; empty when the limit was not computed.
std::vector<FrenkelLine> liftDurabilityLines(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The φ columns the catalogue judges (φ above zero); empty: no block.
std::vector<FrenkelLine> frenkelPhiLines(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! One point of the lift chart.
struct StageLiftPoint {
    int id = 0;          //!< running over the suction points, then the discharge points
    double thetaDeg = 0.0;
    double liftMm = 0.0;
    QString valve;       //!< "Suction" or "Discharge"

    bool operator==(const StageLiftPoint&) const = default;
};

//! Both valve-motion results over their whole run (the turn and the tail past
//! 360°), the samples drawnLiftSamples keeps; the lift list bounds the read when it is
//! the shorter one.
std::vector<StageLiftPoint> stageLiftPoints(const physics::ODEResult& suction, const physics::ODEResult& discharge);
//! The lift chart: suction blue, discharge orange, y ticks at 0 … 3 mm; each
//! line breaks where its angle wraps back to 0°.
charts::ChartRequest stageLiftChart(const analysis::StageResult& stage);

//! A Frenkel block: its heading and the lines of its ends.
struct FrenkelBlock {
    QString heading;
    std::vector<FrenkelLine> lines;

    bool operator==(const FrenkelBlock&) const = default;
};

//! Everything the stage detail page shows, in page order; a block that is
//! absent is not drawn, nor its divider and heading.
struct StageDetailPage {
    QString title;
    std::array<ReportSection, 3> dataColumns;
    QString performanceHeading;
    QStringList performanceHeader;
    std::vector<GridRow> performanceRows;
    QString summaryLine;
    QString dynamicsHeading;
    std::array<std::vector<ReportRowText>, 2> dynamics;
    QString healthHeading;
    model::HealthScore health;
    analysis::ShownQuantity healthTotal;  //!< the stage's total as the catalogue reads the chain's stage
    std::array<SubScoreBar, 6> subScoreBars;
    std::optional<FrenkelBlock> frenkelM;
    std::optional<FrenkelBlock> liftDurability;
    std::optional<FrenkelBlock> frenkelPhi;
    QString liftChartHeading;
    charts::ChartRequest liftChart;

    bool operator==(const StageDetailPage&) const = default;
};

StageDetailPage stageDetailPage(const analysis::StageResult& stage, std::int64_t totalStages);

}  // namespace hlm::app::report
