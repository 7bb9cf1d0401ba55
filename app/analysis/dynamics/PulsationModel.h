#pragma once
// The pulsation tab as plain data: the one-dimensional pipe solution's cards
// and harmonic rows, the Strouhal / API 618 severity group when the result has
// one, and the valve-face pressure of each pipe over one revolution, each on an
// axis of its own so a pulsation of a few hundredths of a bar shows as a wave.
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ChartDescription.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

//! The one-dimensional model's wave speed from the isentrope's exponent, named apart
//! from the real-gas speed of sound the API 618 severity uses; the report prints it so too.
QString eulerWaveSpeedLabel();

//! One running-speed harmonic: "2× = 41.67 Hz" and its rating as delivered.
struct HarmonicLine {
    QString text;
    QString risk;
    charts::ColorRole color = charts::ColorRole::Green;  //!< red for "High"
    analysis::ShownTags quantities{};  //!< the harmonic's frequency (widgets ignore it)

    bool operator==(const HarmonicLine&) const = default;
};

struct PulsationSeverityGroup {
    std::array<MetricCardData, 6> cards;
    QString limitLine;  //!< the API 618 limit at the line pressure
    analysis::ShownTags limitLineQuantities{};  //!< the limit (widgets ignore it)
    QString gasLine;    //!< the suction gas's density and speed of sound
    analysis::ShownTags gasLineQuantities{};  //!< density and speed of sound (widgets ignore it)
    QString verdict;
    charts::ColorRole verdictColor = charts::ColorRole::Green;

    bool operator==(const PulsationSeverityGroup&) const = default;
};

//! One valve-face pressure sample.
struct PressureSample {
    double angleDeg = 0.0;
    double pressureBar = 0.0;

    bool operator==(const PressureSample&) const = default;
};

struct PulsationModel {
    QString eulerTitle;
    std::array<MetricCardData, 3> eulerCards;
    std::vector<HarmonicLine> harmonics;
    std::optional<PulsationSeverityGroup> severity;  //!< absent when the result holds none
    QString chartTitle;
    //! Suction, then discharge: one line each, the pressure axis fitted to that pipe alone.
    std::array<charts::ChartDescription, 2> charts;
    //! Suction, then discharge: why the pipe's line is not drawn ("Suction: not computed — valve does
    //! not open"), as the pulsation factor it is worked from is not computed; empty where it is drawn.
    std::array<QString, 2> chartWithheld;

    bool operator==(const PulsationModel&) const = default;
};

//! Sample i of n at i / n × 360° (360° itself never); every sample kept.
std::vector<PressureSample> pressureOverRevolution(const std::vector<double>& pressuresBar);

PulsationModel pulsationTab(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
