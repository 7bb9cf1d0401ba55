#pragma once
// The rod-load tab as plain data: the joint rod load of a shared cylinder when
// the analysis ran that pass, the stage's own rod load with its gas and
// inertia parts, and the reversal severity when the stage's rod load reverses.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ChartDescription.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {
struct AnalysisResult;
struct RodLoadPoint;
struct RodLoadResult;
struct RodLoadReversalResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

//! The steps the tab thins its curves with (every step-th point from the first):
//! the coarse step is ⌊n / 45⌋ from 45 points on, the fine ⌊n / 180⌋ from 180, else 1.
std::size_t coarseRodLoadStep(std::size_t pointCount);
std::size_t fineRodLoadStep(std::size_t pointCount);

enum class RodLoadValue : std::uint8_t { Total, Gas, Inertia };

//! One rod-load chart in kN over the crank angle: straight segments, no legend,
//! and a faint zero rule when there is at least one point.
charts::ChartDescription rodLoadChart(const std::vector<analysis::RodLoadPoint>& points, RodLoadValue value,
                                      charts::ColorRole color, double widthPt, int heightPt,
                                      const QString& yTitle);

//! The label of the crank angle at which the rod load first reverses: a place that shows
//! that angle names it so, not by the reversal check's own name.
inline constexpr const char* kReversalAngleLabel = "Reversal angle";

//! The reversal and its API 618 verdict in words, for a table row:
//! "Reversal present ✓" when it passes, "Weak reversal ✗" when the load reverses
//! too little (the severity card gives its share against the minimum), "No reversal ✗"
//! when it never reverses.
QString reversalVerdictText(const analysis::RodLoadResult& rodLoad);

//! The API 618 §3.9 card's word: "Pass", else "Review", in the interface language.
QString passOrReview(bool pass);

//! The catalogue's reversal angle with its degree sign; "—" where the load never reverses.
QString reversalAngleText(const analysis::ShownQuantity& angle);

//! Which rod load a summary shows: the stage's own, or the joint load of the tandem cylinder it shares.
enum class RodLoadScope : std::uint8_t { Stage, Joint };

//! The extremes, the reversal, the compression share (information, no verdict)
//! and the API 618 reversal verdict of the result's rod load of `scope`, which it holds.
std::vector<MetricCardData> rodLoadSummary(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                           RodLoadScope scope);

//! Which chamber of the stage's cylinder has no valves and so holds the suction line's pressure in the
//! rod load (analysis::ventedChamber); empty where both ends have valves.
QString ventedChamberNote(const model::CompressorParams& p);

struct RodLoadSection {
    QString title;
    QString note;  //!< the joint group's explanation, or the stage's vented chamber (ventedChamberNote)
    std::vector<MetricCardData> cards;
    QString totalCaption;
    charts::ChartDescription totalChart;
    std::optional<charts::ChartDescription> gasChart;      //!< the stage's group only
    std::optional<charts::ChartDescription> inertiaChart;  //!< the stage's group only

    bool operator==(const RodLoadSection&) const = default;
};

struct RodLoadSeverity {
    std::vector<MetricCardData> cards;
    QString reversalLine;
    analysis::ShownTags reversalLineQuantities{};  //!< the gas and inertia forces and the angle (widgets ignore it)
    QString verdict;
    charts::ColorRole verdictColor = charts::ColorRole::Green;

    bool operator==(const RodLoadSeverity&) const = default;
};

struct RodLoadModel {
    std::optional<RodLoadSection> joint;
    RodLoadSection stage;
    std::optional<RodLoadSeverity> severity;  //!< only when the stage's own rod load reverses

    bool operator==(const RodLoadModel&) const = default;
};

//! The reversal's severity cards and line, each figure the catalogue's.
RodLoadSeverity rodLoadSeverity(const analysis::AnalysisResult& result, const model::CompressorParams& params);

RodLoadModel rodLoadTab(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
