/*
 * Turns a stage's run history into extrapolated lives and a verdict text. estimateForStage picks
 * the stage's entries through stageRuns, marks withheld figures as NaN and hands the samples to
 * estimate, which fits a slope to each series and passes it with the remaining margin to lifeAt. A
 * NaN spreads through the slope of its own series and ends in lifeAt as an absent life, leaving
 * the other series untouched. No state is kept between calls, and the input must run oldest first,
 * since position is the only time axis.
 */
#include "core/analysis/RemainingLife.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/util/Format.h"

namespace hlm::analysis {

namespace {

// Both single-run levels are stricter than the end-of-life limits (0.7 and 50), so a lone run
// warns before a limit is reached.
constexpr double kSingleRunRiskWarning = 0.5;
constexpr double kSingleRunHealthWarning = 60.0;
constexpr double kRapidBelowRuns = 3.0;
constexpr double kMonitorBelowRuns = 10.0;
constexpr std::size_t kHighConfidenceRuns = 8;
constexpr std::size_t kMediumConfidenceRuns = 5;

// Runs until `remaining` is used up at `perRun`; absent unless the series moves
// towards its limit by more than the minimum trend (NaN never does).
std::optional<double> lifeAt(double remaining, double perRun) {
    if (!(perRun > RULEstimator::kMinTrendPerRun) || !std::isfinite(perRun)) return std::nullopt;
    // A limit already passed counts as life 0: risk 0.75 rising 0.05 per run gives -1, clamped to
    // 0. A NaN margin would also become 0 here, so `perRun` must come from the same series, whose
    // slope is then NaN and rejected above.
    const double life = std::max(0.0, remaining / perRun);
    if (!std::isfinite(life)) return std::nullopt;
    return life;
}

std::string confidenceFor(std::size_t runs) {
    if (runs >= kHighConfidenceRuns) return "High";
    if (runs >= kMediumConfidenceRuns) return "Medium";
    return "Low";
}

// A whole run count written without a fraction; %.0f of the truncated value
// keeps any finite size exact where an integer conversion could not.
std::string wholeRuns(double runs) { return util::sprintf("%.0f", std::trunc(runs)); }

}  // namespace

double RULEstimator::slope(std::span<const double> y) {
    const std::size_t m = y.size();
    if (m < 2) return 0.0;
    // Mean of the positions 0 to m-1. For 0.1, 0.2, 0.3 it is 1, sxy is 0.2 and sxx is 2, a slope
    // of 0.1 per run.
    const double xMean = (static_cast<double>(m) - 1.0) / 2.0;
    double yMean = 0.0;
    for (double v : y) yMean += v;
    yMean /= static_cast<double>(m);
    double sxy = 0.0;
    double sxx = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        const double dx = static_cast<double>(i) - xMean;
        sxy += dx * (y[i] - yMean);
        sxx += dx * dx;
    }
    return sxx > 0.0 ? sxy / sxx : 0.0;
}

RULEstimate RULEstimator::estimate(std::span<const RULSample> history) {
    RULEstimate e;
    const std::size_t n = history.size();
    e.runCount = n;
    if (n < 2) {
        e.confidence = "Insufficient data";
        if (n == 1 && (history[0].bounceRisk > kSingleRunRiskWarning || history[0].flutterRisk > kSingleRunRiskWarning)) {
            e.message = "⚠️ High risk detected — run analysis again after next inspection to build trend";
        } else if (n == 1 && history[0].healthScore < kSingleRunHealthWarning) {
            e.message = "⚠️ Low health score — run analysis again to confirm trend";
        } else {
            e.message = "Valve condition looks good. Run analysis again after next inspection to build RUL trend.";
        }
        return e;
    }

    // std::span::last requires a count no larger than the span, hence the minimum for short
    // histories.
    const std::span<const RULSample> window = history.last(std::min(n, kWindowRuns));
    std::vector<double> bounce;
    std::vector<double> flutter;
    std::vector<double> healthLoss;  // negated, so that a falling score has a rising slope
    for (const RULSample& s : window) {
        bounce.push_back(s.bounceRisk);
        flutter.push_back(s.flutterRisk);
        healthLoss.push_back(-s.healthScore);
    }
    e.trendBounce = slope(bounce);
    e.trendFlutter = slope(flutter);
    const double healthLossPerRun = slope(healthLoss);
    // Sign turned back for the reader: scores 80 then 74 give a loss of 6 and a trend of -6.
    e.trendHealth = -healthLossPerRun;

    const RULSample& last = window.back();
    // With a last risk of 0.5 and a slope of 0.05, the margin of 0.2 lasts 4 runs.
    e.bounceRUL = lifeAt(kRiskLimit - last.bounceRisk, e.trendBounce);
    e.flutterRUL = lifeAt(kRiskLimit - last.flutterRisk, e.trendFlutter);
    e.healthRUL = lifeAt(last.healthScore - kHealthLimit, healthLossPerRun);
    for (const std::optional<double>& life : {e.bounceRUL, e.flutterRUL, e.healthRUL}) {
        if (life && (!e.overallRUL || *life < *e.overallRUL)) e.overallRUL = life;
    }
    e.confidence = confidenceFor(n);

    if (!e.overallRUL) {
        e.message = "No degradation trend detected — valve condition stable";
    } else if (const double r = *e.overallRUL; r < kRapidBelowRuns) {
        // Adding 1 before truncation rounds a part run up and avoids "within 0 runs": 2.4 gives 3,
        // and 0 gives 1.
        e.message = "⚠️ Valve condition deteriorating rapidly — inspection recommended within " + wholeRuns(r + 1.0) +
                    " runs";
    } else if (r < kMonitorBelowRuns) {
        e.message = "Monitor closely — estimated " + wholeRuns(r) + " runs before maintenance threshold";
    } else {
        e.message = "Valve condition stable — estimated " + wholeRuns(r) + "+ runs before attention needed";
    }
    return e;
}

std::vector<model::RunHistoryEntry> RULEstimator::stageRuns(std::span<const model::RunHistoryEntry> runHistory,
                                                           std::int64_t stageIndex) {
    std::vector<model::RunHistoryEntry> runs;
    for (const model::RunHistoryEntry& entry : runHistory)
        if (entry.stageIndex == stageIndex) runs.push_back(entry);
    return runs;
}

std::optional<RULEstimate> RULEstimator::estimateForStage(std::span<const model::RunHistoryEntry> runHistory,
                                                          std::int64_t stageIndex) {
    // A figure the run's analysis withheld (a valve that stays shut, a choked flow) is no point of its
    // trend: it enters as not a number, and its series gives no life while that run is in the window.
    const auto recorded = [](double value, const std::string& withheld) {
        return withheld.empty() ? value : std::numeric_limits<double>::quiet_NaN();
    };
    std::vector<RULSample> samples;
    for (const model::RunHistoryEntry& entry : stageRuns(runHistory, stageIndex)) {
        samples.push_back(RULSample{.bounceRisk = recorded(entry.bounceRisk, entry.bounceRiskWithheld),
                                    .flutterRisk = recorded(entry.flutterRisk, entry.flutterRiskWithheld),
                                    .healthScore = recorded(entry.healthScore, entry.healthScoreWithheld)});
    }
    if (samples.empty()) return std::nullopt;
    // The qualification is needed because the new variable `estimate` already hides the member
    // function in its own initializer.
    RULEstimate estimate = RULEstimator::estimate(samples);
    estimate.stageIndex = stageIndex;
    return estimate;
}

}  // namespace hlm::analysis
