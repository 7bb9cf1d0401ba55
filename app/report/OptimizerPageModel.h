#pragma once
// The optimizer page as plain data: title, the optimum's design point, health
// and normalised scores, the loss-versus-lift chart of the optimum's family and
// the rows of the candidate table. The candidates come best first and keep
// their order; the optimum is the design Apply writes into the stage.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "app/charts/ChartBuilder.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/ParametersPageModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/store/ReportExporter.h"
#include "core/model/OptimizationCandidate.h"

namespace hlm::app::report {

//! Rows of the candidate table at most.
inline constexpr std::size_t kCandidateTableRows = 25;
//! Spring rates closer than this to the optimum's belong to its design family [N/mm].
inline constexpr double kChartSpringRateBandNPerMm = 0.5;

//! "Optimizer Results", or "Optimizer Results — " and the stage label.
QString optimizerPageTitle(const QString& stageLabel);

//! ">25 000 h" from the unlimited impact life on, else "24 999 h"; "†" after either on a dagger stage.
QString estimatedLifeText(double hours, bool daggerStage);

//! The poppet calibration footnote shown on a dagger stage.
QString daggerFootnote();

//! "OPTIMAL DESIGN POINT — SUCTION VALVE" (or "— DISCHARGE VALVE"): the
//! optimum is that of one valve end and says which.
//! Its rows end in the feasibility status. Catalogued figures are the catalogue's
//! reading of the candidate of `stage` (candidateQuantity), tagged.
ReportSection optimalDesignPoint(const model::OptimizationCandidate& optimum, const model::CompressorParams& stage);
//! "HEALTH & CRITERIA" and "NORMALISED SCORES" of the optimum.
std::array<ReportSection, 2> optimumHealthAndScores(const model::OptimizationCandidate& optimum,
                                                    const model::CompressorParams& stage);

//! Index of the optimum: the candidate whose design Apply writes into the whole
//! stage (pickCandidates' primary), so the page, the Optimizer screen and the
//! applied stage name one design. 0 for an empty list.
std::size_t optimumIndex(std::span<const model::OptimizationCandidate> candidates);
//! Indices into `candidates` of the chart's points: the optimum's (at
//! `optimumAt`) valve end and spring rates within the band (the optimum always),
//! sorted by lift, equal lifts in list order. Empty for an empty list.
std::vector<std::size_t> lossVsLiftSelection(std::span<const model::OptimizationCandidate> candidates,
                                             std::size_t optimumAt = 0);
//! Height of the loss-versus-lift chart across the page [pt].
inline constexpr double kLossVsLiftChartHeightPt = 170.0;
//! The loss-versus-lift chart: one blue line over the selection with one point
//! per lift (the least loss of that lift), a loss axis from 0 kW, and a green
//! mark with "★" at the optimum.
charts::ChartRequest lossVsLiftChart(std::span<const model::OptimizationCandidate> candidates,
                                     std::size_t optimumAt = 0);

//! "End", "Lift\nmm", "Spring\nN/mm", …, "Status".
QStringList candidateTableHeader();

struct CandidateTableRow {
    QStringList cells;  //!< valve end ("Suc", "Dis" in English), the design (lift … type), loss … bounce risk
    std::vector<analysis::ShownTags> cellQuantities;  //!< per cell, the catalogued quantity it shows (widgets ignore it)
    bool isOptimum = false;
    QString frenkelText;  //!< M over its limit at the catalogue's decimals, or "—" where M is not judged
    ReportColor frenkelColor = ReportColor::Primary;
    analysis::ShownTags frenkelQuantities{};
    bool isFeasible = false;
    bool isParetoOptimal = false;

    bool operator==(const CandidateTableRow&) const = default;
};

//! The first kCandidateTableRows distinct designs in list order (shownDistinctIndices); the optimum's row is
//! the one whose id equals that of the candidate at `optimumAt`.
std::vector<CandidateTableRow> candidateTableRows(std::span<const model::OptimizationCandidate> candidates,
                                                  const model::CompressorParams& stage, std::size_t optimumAt = 0);

//! One end's line: whether a feasible design was found, or the check that blocks the best design shown
//! with the figure that fails it, which `quantities` names.
struct EndNote {
    QString text;
    analysis::ShownTags quantities{};

    bool operator==(const EndNote&) const = default;
};

//! Everything the optimizer page shows. Without candidates the sections row
//! (value blocks and chart) is absent and the table has its header only.
struct OptimizerPage {
    QString title;
    bool hasSections = false;
    ReportSection designPoint;
    //! The other valve end's pick, when the optimizer has one: Apply writes it too.
    std::optional<ReportSection> otherEndDesignPoint;
    std::array<ReportSection, 2> healthAndScores;
    charts::ChartRequest chart;
    QString tableHeading;
    QStringList tableHeader;
    std::vector<CandidateTableRow> tableRows;
    QString footnote;  //!< empty unless the stage is of the poppet family
    //! Per valve end that has candidates, whether the optimizer found a feasible
    //! design for it: "Suction valve: feasible optimum found" or "Discharge
    //! valve: no feasible design — the best candidate shown fails a limit".
    std::vector<EndNote> endNotes;
    //! The checks a feasible design passes (feasibilityChecksText); empty without candidates.
    QString checksNote;
    //! "Ranges swept:" and a line per valve design swept: the ranges the run of the candidates read, as the
    //! set-up card shows them; empty without candidates or without the run's settings.
    QString rangesNote;
};

//! The ranges the run of stage `stageIndex`'s candidates swept, as the set-up card shows them
//! (sweptFamilies of the settings and the stage record the request carries for it, the stage as it
//! stands where it carries none); none without those settings.
std::vector<optview::SweptFamily> sweptRangesOfStage(const ReportExportRequest& request, int stageIndex);

//! The page of the candidates of `stage`, the stage's record as the optimizer ran it.
OptimizerPage optimizerPage(const model::CompressorParams& stage, std::span<const model::OptimizationCandidate> candidates,
                            const QString& stageLabel, std::span<const optview::SweptFamily> sweptRanges = {});

}  // namespace hlm::app::report
