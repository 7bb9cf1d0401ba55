#pragma once
// The remaining-life tab as plain data: the store's estimate of how many runs
// remain before bounce, flutter or the health score reach their limits, and
// the latest recorded runs the estimate rests on (its stage's), newest first.
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ColorRole.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
struct RULEstimate;
}
namespace hlm::model {
struct CompressorParams;
struct RunHistoryEntry;
}

namespace hlm::app::results {

//! History rows shown.
inline constexpr std::size_t kShownHistoryRows = 5;

//! "S" and the stage number (index + 1) for any stored index, without overflow.
QString stageBadge(std::int64_t stageIndex);

struct HistoryRow {
    QString stage;  //!< "S2"
    QString date;   //!< abbreviated date and short time in the given locale
    QString risks;  //!< "B:0.120 F:30% H:98"
    analysis::ShownTags riskQuantities{};  //!< the recorded run's bounce risk, flutter risk and health total

    bool operator==(const HistoryRow&) const = default;
};

struct RemainingLifeModel {
    bool hasEstimate = false;  //!< without one only the empty state is shown
    QString emptyTitle;
    QString emptyHint;
    QString title;
    bool warning = false;  //!< overall life present and below the threshold, or the latest analysis fails
    QString message;       //!< from the engine; plain text
    QString confidenceLine;
    analysis::ShownTags confidenceQuantities{};  //!< the count of runs the estimate rests on
    std::array<MetricCardData, 3> cards;
    QString historyCaption;
    analysis::ShownTags historyCaptionQuantities{};  //!< that same count
    std::vector<HistoryRow> rows;

    bool operator==(const RemainingLifeModel&) const = default;
};

//! The latest analysis of the estimate's stage, whose verdicts the tab reads beside the trend.
struct LatestAnalysis {
    const analysis::AnalysisResult& result;
    const model::CompressorParams& stage;
};

//! The tab for the store's estimate and the project's whole run history: the
//! counts and rows are those of the runs the estimate rests on, its stage's alone.
//! Where `latest` is given and its health total is not computed or fails, or its
//! estimated life is short, the tab warns with those figures in place of the
//! engine's message: a trend of recorded totals never calls such a valve good. A recorded
//! figure its run's analysis withheld shows why in its row, and a life card whose trend
//! would run through such a run shows that reason in place of a life (and without a unit).
RemainingLifeModel remainingLifeTab(const std::optional<analysis::RULEstimate>& estimate,
                                    const std::vector<model::RunHistoryEntry>& history, const QLocale& locale,
                                    const std::optional<LatestAnalysis>& latest = std::nullopt);

}  // namespace hlm::app::results
