#pragma once
// Off-design re-evaluation of one design for the robustness rating: the
// suction and discharge pressures, the pulsation factor and (through the
// caller's lift) the flow area are changed, and the design is scored again.
#include <array>
#include <cstdint>

#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/DesignPointEvaluation.h"

namespace hlm::optimizer {

//! Multipliers of one off-design scenario.
struct RobustnessScenario {
    double ps = 1.0;    //!< suction pressure
    double pd = 1.0;    //!< discharge pressure
    double puls = 1.0;  //!< pulsation factor
    double area = 1.0;  //!< effective flow area of every valve, at the design's own lift and seat

    bool operator==(const RobustnessScenario&) const = default;
};

//! The four scenarios, in rating order: flow area −20 %, +20 %; suction −5 % with
//! discharge +5 %; pulsation +10 %.
inline constexpr std::array<RobustnessScenario, 4> robustnessScenarios{{
    {.ps = 1.0, .pd = 1.0, .puls = 1.0, .area = 0.8},
    {.ps = 1.0, .pd = 1.0, .puls = 1.0, .area = 1.2},
    {.ps = 0.95, .pd = 1.05, .puls = 1.0, .area = 1.0},
    {.ps = 1.0, .pd = 1.0, .puls = 1.1, .area = 1.0},
}};

//! Spread of a design's score over the scenarios below which the design is flat, and from
//! which it is fragile: the verdict of the score's robustness, a figure of the optimizer's own.
inline constexpr double kRobustnessFlatBelow = 0.02;
inline constexpr double kRobustnessFragileFrom = 0.1;
//! 0 flat, 1 acceptable, 2 fragile (a spread that is not a number too).
std::int64_t scoreRobustnessRisk(double spread);

//! The design evaluated with the suction pressure × ps, the discharge pressure × pd (each gas
//! state recomputed at its unchanged temperature when its factor is not exactly 1), the
//! pulsation factor × puls and the effective flow area of every valve × area. The design keeps
//! its lift and seat: a flow area that differs from the one assumed is an uncertainty of the
//! flow, not another lift, so the checks of the lift itself (Frenkel's φ, the durable lift) stay
//! the design's own.
model::OptimizationCandidate evaluateScenario(const SharedEvaluationInputs& inputs, const DesignPoint& point,
                                              const RobustnessScenario& scenario);

}  // namespace hlm::optimizer
