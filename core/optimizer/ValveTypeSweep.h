#pragma once
// The sweep of one valve type and subtype for one valve end of one stage:
// the five design axes (grid lists or Sobol bounds), the design points they
// give, and the values every evaluation of the sweep shares (gas states,
// discharge temperature, pulsation factor, material advice).
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/HLMProject.h"
#include "core/model/ValveCatalogue.h"
#include "core/optimizer/DesignPointEvaluation.h"
#include "core/optimizer/OptimizerSettings.h"

namespace hlm::optimizer {

//! Most design points one sweep may evaluate; a larger sweep is refused before any evaluation.
inline constexpr std::int64_t kMaxSweepPoints = 200000;
//! Grid step counts are read as at most this many per axis.
inline constexpr std::int64_t kMaxGridSteps = 1000000;
//! Smallest spring rate a sweep hands to a solver [N/m].
inline constexpr double kMinSweepSpringRateNm = 1.0;
//! Pressure difference below which a ring valve's channel-width sweep evaluates nothing [bar].
inline constexpr double kRingValveMinPressureDifferenceBar = 5.0;

//! The arguments of one sweep.
struct SweepRequest {
    model::HLMProject project;  //!< params: the stage, valveType/valveSubtype set to the swept pair
    SweepSettings settings;     //!< the run's, with the mass range of the swept pair
    model::ValveType valveType = model::ValveType::FlatRing;
    model::ValveSubtype valveSubtype = model::ValveSubtype::Single;
    bool isCurrentDesign = false;  //!< the swept pair is the stage's own design
    bool isSuctionEnd = true;      //!< false: the discharge valve is optimised

    bool operator==(const SweepRequest&) const = default;
};

//! Lower and upper bound of one axis, in the axis' unit.
struct AxisBounds {
    double lo = 0.0;
    double hi = 0.0;

    bool operator==(const AxisBounds&) const = default;
};

//! The axes of a sweep, worked out from the request and the stage alone (no gas states).
//! Units: lift [m], spring [N/m] (strip thickness [m] for reed and feather), mass [g]
//! (strip length [m]), preload [N], fifth: channel width [m] or seat angle [deg].
struct SweepAxes {
    bool stageUsable = false;          //!< rpm, stroke and bore all above 0
    bool isCantilever = false;         //!< reed or feather
    bool isChannelWidthSwept = false;  //!< flat ring or ring segment
    bool hasSeatAngleAxis = false;     //!< poppet family with a 45° seat subtype
    bool lowPressureDifference = false;  //!< channel width swept below 5 bar: no point is evaluated
    std::int64_t liftCount = 1;        //!< grid values per axis
    std::int64_t springCount = 1;
    std::int64_t massCount = 1;
    std::int64_t preloadCount = 1;
    std::int64_t fifthCount = 1;
    AxisBounds lift;     //!< grid ends and Sobol bounds
    AxisBounds spring;
    AxisBounds mass;
    AxisBounds preload;  //!< both ends the fixed preload for reed and feather
    AxisBounds fifth;    //!< Sobol bounds of the fifth variable
    //! Grid ends of the fifth axis; differs from `fifth` only in seat-angle mode (the one angle of the stage).
    AxisBounds fifthGrid;

    bool operator==(const SweepAxes&) const = default;
};

//! `bounds` widened just enough to hold `value`; unchanged for a value that is not a finite number.
AxisBounds covering(AxisBounds bounds, double value);

//! n evenly spaced values from a to b, value i = a + ((b − a) i) / (n − 1); [a] for n < 2.
std::vector<double> linspace(std::int64_t n, double a, double b);
//! Value i of linspace(n, a, b), without building the list.
double linspaceValue(std::int64_t n, double a, double b, std::int64_t i);

//! Grid values of one axis for a requested step count: max(s, 3) for the stage's own
//! design; otherwise 3 below 8 steps and s / 2 from 8 on. Counts above kMaxGridSteps are read as that.
std::int64_t sweepAxisCount(std::int64_t steps, bool isCurrentDesign);

//! The sweep's axes and flags. A reed's or feather's strip axes lie around the strip the stage
//! describes and hold it, and for the stage's own type the strip the analysis integrates too.
SweepAxes sweepAxes(const SweepRequest& request);

//! Design points the sweep would evaluate (after the channel-width rejections), without
//! building them; saturates at the largest int64. 0 for an unusable stage and below 5 bar
//! on a swept channel width.
std::int64_t sweepPointCount(const SweepAxes& axes, model::OptimizerSearchStrategy strategy, bool isCurrentDesign);

//! The design points in evaluation order (grid: fifth, lift, spring, mass, preload, outermost
//! first; Sobol: draw order). Call only for counts within kMaxSweepPoints.
std::vector<DesignPoint> sweepDesignPoints(const SweepAxes& axes, model::OptimizerSearchStrategy strategy,
                                           bool isCurrentDesign);

//! The exponents and the discharge temperature every evaluation of a sweep shares.
struct SweepCompression {
    double isentropicExponent = 0.0;   //!< k of the gas power [-]
    double compressionExponent = 0.0;  //!< n of the cylinder [-]
    double dischargeTemperatureK = 0.0;
    double dischargeTemperatureBeforeCorrectionK = 0.0;  //!< the cylinder's, before the wall heat transfer
};
//! The analysis' own rule: the stage's isentrope and cylinder compression
//! (AnalysisEngine::isentropicCompression and cylinderCompression), the end
//! temperature corrected for wall heat transfer as the analysis corrects it.
SweepCompression sweepCompression(const model::CompressorParams& stage, std::span<const model::GasFraction> gasMixture,
                                  const physics::EOSResult& eosSuc);

//! The inputs every evaluation of the sweep shares: gas states, discharge temperature,
//! pulsation factor, material advice, lifts, flags and bounds.
SharedEvaluationInputs sweepSharedInputs(const SweepRequest& request, const SweepAxes& axes);

//! The part of the shared inputs that is the stage's whatever the swept pair and end: gas
//! states, exponents, discharge temperature, pulsation factor, material advice and the
//! cylinder pressure tables. A run works it out once for all of its sweeps.
SharedEvaluationInputs stageEvaluationInputs(const model::HLMProject& project);

//! A sweep's `inputs` judging the element in `material` (the material Apply writes for a design): the
//! advice naming it with its warnings, and its temperature margin as the analysis works it. A strip stays steel.
SharedEvaluationInputs withElementMaterial(SharedEvaluationInputs inputs, model::RingMaterial material);

//! The sweep's shared inputs completed from the stage's part, `stage`, of the request's project.
SharedEvaluationInputs sweepSharedInputs(const SweepRequest& request, const SweepAxes& axes,
                                         SharedEvaluationInputs stage);

}  // namespace hlm::optimizer
