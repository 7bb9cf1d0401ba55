#pragma once
// The charts page of the single-stage report as plain data: the head end's
// P-V points against the isentropic reference cycle, the two valves' lift
// curves thinned to about 90 points each, the rod load thinned to about 60,
// and the three chart descriptions the page paints.
#include <QString>

#include <optional>
#include <vector>

#include "app/analysis/dynamics/ImpactVelocityChartModel.h"
#include "app/charts/ChartDescription.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::report {

//! One plotted point with its series name (also the legend entry).
struct ChartsPagePoint {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    QString series{};

    bool operator==(const ChartsPagePoint&) const = default;
};

inline constexpr const char* kLiftSuctionSeries = "Suction";
inline constexpr const char* kLiftDischargeSeries = "Discharge";

//! The ideal isentropic cycle of the head end [L, bar a], 46 points numbered
//! from `firstId`; empty unless bore and stroke exceed 0.01 m, 0 < clearance
//! < 1 and 0 < pSuc < pDis. An exponent at or below 1.001 is taken as 1.001. Its series is named
//! in the interface language ("Isentropic (k_isen)"), as the computed cycle's ("Actual (n)").
std::vector<ChartsPagePoint> referenceCyclePoints(const model::CompressorParams& params, double isentropicExponent,
                                                  int firstId);

//! The indicator cycle of the head end, then the reference cycle numbered on.
std::vector<ChartsPagePoint> pvPoints(const model::CompressorParams& params, const analysis::AnalysisResult& result);

//! The samples of a lift curve the report draws: about 90 runs of samples, each kept by its
//! first, lowest and highest lift, so every seat impact and bounce stays on the page.
std::vector<std::size_t> drawnLiftSamples(const std::vector<double>& lift, std::size_t sampleCount);
//! Suction then discharge lift [deg, mm], ids running across both valves.
std::vector<ChartsPagePoint> liftPoints(const analysis::AnalysisResult& result);

//! Every s-th point from the first, s = n / 60 from 60 points on, else 1.
std::size_t rodLoadStride(std::size_t pointCount);
//! The total rod load [deg, kN] of the stage.
std::vector<ChartsPagePoint> rodLoadPoints(const analysis::AnalysisResult& result);

//! The text that takes the P-V chart's place when there are no points.
QString pvEmptyText();

//! A report chart's crank-angle axis title, naming where the angle starts; in English in
//! every language, as the report's other chart texts.
QString reportCrankAngleTitle(results::CrankZero zero);

//! The three charts; the P-V chart is absent when it has no points, or when no gas passes the
//! head end's valves (its cycle is drawn as if they opened).
struct ChartsPageCharts {
    std::optional<charts::ChartDescription> pv{};
    QString pvNote{};  //!< the text in the P-V chart's place while it is absent
    charts::ChartDescription lift{};
    charts::ChartDescription rodLoad{};

    bool operator==(const ChartsPageCharts&) const = default;
};

ChartsPageCharts chartsPageCharts(const model::CompressorParams& params, const analysis::AnalysisResult& result);

}  // namespace hlm::app::report
