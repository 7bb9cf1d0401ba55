#pragma once
// The two closing cards of the Valve Engineering tab: Plastinin's valve power
// loss beside the flow model's ζ-based loss, and the ring geometry with where
// each value came from (entered, derived or a fallback).
#include <cstdint>

#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::physics {
struct FlowResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! θ entered at or below this counts as not entered (the default applies).
inline constexpr double kThetaNotEnteredMax = 0.01;

//! True when θ was not entered (`springTheta` ≤ 0.01); a θ that is not a number counts as entered.
bool thetaIsDefault(double springTheta);

//! "θ=" with θ to two decimals ("—" when not finite), then " (default, eq.6.46)" or " (user)".
QString thetaSourceText(double theta, double springTheta);

//! θ, the Table 6.2 coefficients (when θ is in range), the textbook loss ΔN, the
//! model's ζ-based loss and their difference with its share of the ζ-based loss
//! (taken against at least 0.001 kW); the model's figures as the catalogue reads them from the
//! stage's result, which knows where its valve flow chokes.
CardBody valvePowerLossCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);


//! Fourteen rows of geometry and operating values with their sources, from the
//! completed inputs the engine ran on: the flow engine's seat diameter, and its
//! sums of mean ring diameters on both ends when it formed ring sums.
CardBody ringGeometrySourceCard(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
