#pragma once
// Remaining useful life of a valve from its recorded analysis runs: a
// least-squares line through the last ten values of bounce risk, flutter risk
// and health score, each extrapolated to its threshold. Lives are counted in
// analysis runs, the abscissa being the run's position in the history.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model/RunHistoryEntry.h"

namespace hlm::analysis {

//! The three figures of one recorded run that the estimate reads.
struct RULSample {
    double bounceRisk = 0.0;   //!< [0 … 1]
    double flutterRisk = 0.0;  //!< [0 … 1]
    double healthScore = 0.0;  //!< health-score total [points of 120]

    bool operator==(const RULSample&) const = default;
};

struct RULEstimate {
    std::optional<double> bounceRUL;   //!< runs until bounce risk reaches 0.7
    std::optional<double> flutterRUL;  //!< runs until flutter risk reaches 0.7
    std::optional<double> healthRUL;   //!< runs until the health score falls to 50
    std::optional<double> overallRUL;  //!< smallest present life
    double trendBounce = 0.0;          //!< fitted change of bounce risk per run
    double trendFlutter = 0.0;         //!< fitted change of flutter risk per run
    double trendHealth = 0.0;          //!< fitted change of health score per run
    std::string confidence;            //!< "High", "Medium", "Low" or "Insufficient data"
    std::string message;               //!< the verdict
    std::size_t runCount = 0;          //!< recorded runs the estimate rests on
    std::optional<std::int64_t> stageIndex;  //!< the stage whose runs they are; none for a bare series

    bool operator==(const RULEstimate&) const = default;
};

struct RULEstimator {
    //! @name Fixed thresholds
    //! @{
    static constexpr double kRiskLimit = 0.7;           //!< bounce and flutter risk at end of life
    static constexpr double kHealthLimit = 50.0;        //!< health score at end of life [points]
    static constexpr double kMinTrendPerRun = 0.001;    //!< a slope must exceed this to count
    static constexpr std::size_t kWindowRuns = 10;      //!< runs entering the fit
    static constexpr double kAttentionRuns = 5.0;       //!< a life below this many runs calls for attention
    //! @}

    //! Estimate from the history, oldest run first. Never fails; a series whose
    //! slope or life is not finite gives no life.
    static RULEstimate estimate(std::span<const RULSample> history);

    //! Estimate from the entries of one stage (stageIndex, 0-based) of a project's
    //! run history, in stored order; absent when that stage has no entry. Runs of
    //! different stages are never mixed: their trend would mean nothing. A figure
    //! the entry records as withheld enters as not a number.
    static std::optional<RULEstimate> estimateForStage(std::span<const model::RunHistoryEntry> runHistory,
                                                       std::int64_t stageIndex);

    //! The entries of one stage of a run history, in stored order: the runs estimateForStage rests on.
    static std::vector<model::RunHistoryEntry> stageRuns(std::span<const model::RunHistoryEntry> runHistory,
                                                         std::int64_t stageIndex);

    //! Least-squares slope of y over x = 0, 1, …; 0 when there are fewer than two values.
    static double slope(std::span<const double> y);
};

}  // namespace hlm::analysis
