/*
 * Turns one request to sweep a valve type at one valve end into axis bounds, a list of design
 * points and the inputs their evaluations share. sweepAxes comes first, as its bounds, counts and
 * flags drive the rest. sweepPointCount then gives the size without building the list, so that a
 * caller can hold it against kMaxSweepPoints before sweepDesignPoints allocates. On the other path
 * stageEvaluationInputs works out gas states, temperatures and materials once per stage,
 * sweepSharedInputs lays the swept pair and end over a copy, and withElementMaterial may then
 * change the judged material. The functions keep no state between calls.
 */
#include "core/optimizer/ValveTypeSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/MaterialSuitabilityEngine.h"
#include "core/analysis/Materials.h"
#include "core/analysis/PoppetSeatAngle.h"
#include "core/analysis/StageVerdicts.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/model/ValveFlowCoefficients.h"
#include "core/optimizer/CandidateScoring.h"
#include "core/optimizer/SobolSequence.h"
#include "core/physics/EOSFactory.h"
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

using model::OptimizerSearchStrategy;
using model::ValveFamily;
using model::ValveSubtype;
using model::ValveType;

namespace {
//! Sobol draws of the stage's own design and of every other pair.
constexpr int kSobolDrawsOwnDesign = 768;
constexpr int kSobolDrawsOtherDesign = 256;
// One coordinate per design variable, read in the order lift, spring, mass, preload, fifth.
// Changing the number or the order gives other points for the same request.
constexpr int kSobolDimensions = 5;
//! Seat angles of the seat-angle axis' Sobol range [deg].
constexpr double kSeatAngleLoDeg = 30.0;
constexpr double kSeatAngleHiDeg = 60.0;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Product that stops at the largest int64 instead of overflowing. Five axes at kMaxGridSteps would
// give 10^30 points, far above the 9.2·10^18 an int64 holds. A factor of zero or less gives 0,
// which also keeps the division below from dividing by zero.
std::int64_t mulSat(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kInt64Max / b ? kInt64Max : a * b;
}

// Holds for b of zero or more only, since kInt64Max - b would itself overflow for a negative b.
// The counts from mulSat meet that.
std::int64_t addSat(std::int64_t a, std::int64_t b) { return a > kInt64Max - b ? kInt64Max : a + b; }

using model::isPoppetFamily;

// An entered rate above 10000 N/m centres the range on the stage's own spring: 20000 gives 10000
// to 70000, and 100000 gives 15000 to 300000, the upper end capped. At or below 10000 the rate is
// ignored and the subtype alone decides.
AxisBounds poppetSpringBounds(const model::CompressorParams& stage, ValveSubtype subtype) {
    const double k = stage.springK;
    if (k > 10000.0) return {std::max(0.15 * k, 10000.0), std::min(3.5 * k, 300000.0)};
    switch (subtype) {
        case ValveSubtype::Spherical: return {10000.0, 175000.0};
        case ValveSubtype::GuidedStem: return {15000.0, 300000.0};
        case ValveSubtype::DoubleBeat: return {18000.0, 300000.0};
        default: return {12000.0, 280000.0};
    }
}

//! Lift values of the grid that are not above channel width w.
std::int64_t liftsWithinWidth(const SweepAxes& axes, double w) {
    // The lift values ascend, so the accepted ones are a prefix.
    std::int64_t lo = 0;
    // Half-open search: values before lo are known to fit and values from hi on are known not to.
    // With lifts 1, 1.5, 2, 2.5, 3 mm and w = 2.2 mm, mid runs 2, 4, 3 and the result is 3.
    std::int64_t hi = axes.liftCount;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        // Uses the same formula as the lift list and the same strict comparison as the skip in
        // sweepDesignPoints, so a lift equal to the width is accepted in both. If either changed
        // alone, the count would no longer match the list.
        if (linspaceValue(axes.liftCount, axes.lift.lo, axes.lift.hi, mid) > w) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// These two limits bound the range laid around the entered thickness, not the entered thickness
// itself: sweepAxes widens the range again to hold a strip outside them.
constexpr double kLeastStripThicknessM = 0.0001;
constexpr double kMostStripThicknessM = 0.0006;

//! The strip the stage describes: its entered thickness and length, or a strip of 0.25 mm by
//! 25 mm where they are missing.
physics::StripGeometry writtenStrip(const model::CompressorParams& stage) {
    // A length of 1 mm or less, or a thickness of 0.1 mm or less, counts as missing. The two are
    // replaced separately, so an entered length survives a missing thickness.
    return {.lengthM = stage.reedLengthM > 0.001 ? stage.reedLengthM : 0.025,
            .thicknessM = stage.reedThicknessM > 0.0001 ? stage.reedThicknessM : 0.00025};
}

//! For the stage's own type, the strip whose beam is the element the analysis integrates: its
//! entered spring rate and mass where given (the solver takes them over the strip's beam), worked
//! back into a strip of the stage's width. None where no strip gives them.
std::optional<physics::StripGeometry> integratedStrip(const SweepRequest& r) {
    // Entered spring and mass belong to the stage's own valve, so they say nothing about a strip
    // of another pair.
    if (!r.isCurrentDesign) return std::nullopt;
    const model::CompressorParams& stage = r.project.params;
    return stripFor(r.valveType, stage, stripSpring(r.valveType, stage));
}

// Maps u = 0 to lo and u = 1 to hi. Equal ends give that one value whatever the draw, which is how
// a fixed axis stays fixed under Sobol.
double axisPoint(const AxisBounds& b, double u) { return b.lo + (b.hi - b.lo) * u; }

//! Sobol draws of a sweep, the rejected ones left out.
template <typename Visit>
void forEachSobolPoint(const SweepAxes& axes, bool isCurrentDesign, Visit&& visit) {
    // The state is built anew on each call, so counting and listing walk the same draws from the
    // start. Without direction numbers nothing is visited, and the sweep has zero points.
    std::optional<SobolState> state = sobolDirectionNumbers(kSobolDimensions);
    if (!state) return;
    const int draws = isCurrentDesign ? kSobolDrawsOwnDesign : kSobolDrawsOtherDesign;
    for (int j = 0; j < draws; ++j) {
        const std::optional<std::vector<double>> u = sobolNextPoint(*state);
        if (!u) return;
        DesignPoint p;
        p.liftM = axisPoint(axes.lift, (*u)[0]);
        p.spring = axisPoint(axes.spring, (*u)[1]);
        p.mass = axisPoint(axes.mass, (*u)[2]);
        // A strip's preload is not swept. The fourth coordinate is still drawn and left unused, so
        // the fifth keeps its place.
        p.preloadN = axes.isCantilever ? axes.preload.lo : axisPoint(axes.preload, (*u)[3]);
        p.fifth = axisPoint(axes.fifth, (*u)[4]);
        if (axes.isChannelWidthSwept && p.fifth < p.liftM) continue;  // counts towards the draws
        visit(p);
    }
}

using MaterialResult = analysis::MaterialSuitabilityEngine::Result;

//! The suitability of every element material for the stage's gas, service and discharge temperature.
std::vector<MaterialResult> stageMaterials(const model::CompressorParams& stage,
                                           const std::vector<model::GasFraction>& gasMixture,
                                           const SweepCompression& compression) {
    // The engine is given the discharge temperature in degrees Celsius, while the compression
    // holds it in kelvin. Nothing here depends on the swept valve type, so one result serves the
    // sweeps of a stage.
    return analysis::MaterialSuitabilityEngine::evaluate(
        gasMixture, stage.corrosionSeverity,
        stage.lubricated, stage.liquidsPresent, stage.solidsPresent,
        compression.dischargeTemperatureK - util::kKelvinAtZeroCelsius, stage.pDisGauge, 0.0, 0.0, 0.0);
}

//! The advice naming `material`: its warnings, and the materials excluded, best first.
MaterialAdvice materialAdvice(const std::vector<MaterialResult>& materials, model::RingMaterial material) {
    MaterialAdvice advice;
    advice.recommended = material;
    const auto own = std::find_if(materials.begin(), materials.end(),
                                  [material](const MaterialResult& m) { return m.material == material; });
    // A material that is not in the list keeps its name in the advice and gets no warnings from
    // here.
    if (own != materials.end()) advice.warnings = own->warnings;
    std::vector<model::RingMaterial> excluded;
    for (const MaterialResult& m : materials)
        if (m.isExcluded) excluded.push_back(m.material);
    advice.excluded = std::move(excluded);
    return advice;
}

//! The element temperature margin of `material`, the material Apply writes, as the analysis works it.
analysis::DischargeTempMarginResult elementTemperature(model::RingMaterial material,
                                                       const SweepCompression& compression) {
    // Needs the temperature both before and after the wall heat correction, which is why callers
    // hand over the whole SweepCompression.
    return analysis::DischargeTempMarginAnalysis::analyze(material, compression.dischargeTemperatureBeforeCorrectionK,
                                                          compression.dischargeTemperatureK);
}

}  // namespace

AxisBounds covering(AxisBounds bounds, double value) {
    // An infinite value would stretch the axis to infinity and spoil the points interpolated on
    // it.
    if (!std::isfinite(value)) return bounds;
    return {std::min(bounds.lo, value), std::max(bounds.hi, value)};
}

std::vector<double> linspace(std::int64_t n, double a, double b) {
    // One value has no spacing, and n − 1 would be a zero divisor. An axis with a count of 1
    // therefore sits at its lower bound.
    if (n < 2) return {a};
    std::vector<double> values(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = linspaceValue(n, a, b, i);
    return values;
}

double linspaceValue(std::int64_t n, double a, double b, std::int64_t i) {
    if (n < 2) return a;
    return a + ((b - a) * static_cast<double>(i)) / static_cast<double>(n - 1);
}

// Pairs other than the stage's own get about half the resolution: 10 steps become 5, and 9 become
// 4. Requests of zero or below still give 3 values.
std::int64_t sweepAxisCount(std::int64_t steps, bool isCurrentDesign) {
    const std::int64_t s = std::min(steps, kMaxGridSteps);
    if (isCurrentDesign) return std::max<std::int64_t>(s, 3);
    return s < 8 ? 3 : s / 2;
}

SweepAxes sweepAxes(const SweepRequest& r) {
    const model::CompressorParams& stage = r.project.params;
    const SweepSettings& set = r.settings;
    SweepAxes a;
    // Written as comparisons above zero, so a value that is not a number makes the stage unusable
    // too.
    a.stageUsable = stage.rpm > 0.0 && stage.stroke > 0.0 && stage.boreDiameter > 0.0;
    a.isCantilever = model::family(r.valveType) == ValveFamily::Cantilever;
    a.isChannelWidthSwept = r.valveType == ValveType::FlatRing || r.valveType == ValveType::RingSegment;
    a.hasSeatAngleAxis = isPoppetFamily(r.valveType) && model::defaultPoppetSeatAngleDeg(r.valveSubtype) == 45.0;
    // The negated comparison also rejects a difference that is not a number. Suction at 1 bar and
    // discharge at 5.5 bar give 4.5 and no points; discharge at 6 bar gives exactly 5 and is
    // swept.
    a.lowPressureDifference =
        a.isChannelWidthSwept && !(stage.pDisGauge - stage.pSucGauge >= kRingValveMinPressureDifferenceBar);

    a.liftCount = sweepAxisCount(set.gridLiftSteps, r.isCurrentDesign);
    a.springCount = sweepAxisCount(set.gridSpringSteps, r.isCurrentDesign);
    a.massCount = sweepAxisCount(set.gridMassSteps, r.isCurrentDesign);
    a.preloadCount = a.isCantilever ? 1 : sweepAxisCount(set.gridPreloadSteps, r.isCurrentDesign);
    a.fifthCount = a.isChannelWidthSwept ? sweepAxisCount(set.gridBChSteps, r.isCurrentDesign) : 1;

    // Poppets run at far smaller lifts than rings, so their lower bound may go down to 0.1 mm.
    const double liftLo = isPoppetFamily(r.valveType) ? std::max(std::min(set.liftMin * util::kMetresPerInch, 0.0003), 0.0001)
                                                      : std::max(set.liftMin * util::kMetresPerInch, 0.0005);
    // The settings hold lifts in inches. A minimum of 0.05 in is 1.27 mm: a ring starts there, a
    // poppet at 0.3 mm. The upper end is raised to liftLo where the entered maximum is smaller,
    // because liftsWithinWidth needs lifts that do not descend.
    a.lift = {liftLo, std::max(set.liftMax * util::kMetresPerInch, liftLo)};

    if (a.isCantilever) {
        // Around the strip the stage describes, widened to hold it and, for the stage's own type,
        // the strip the analysis integrates now: the entered design is a design of the sweep.
        const physics::StripGeometry written = writtenStrip(stage);
        // A 0.25 mm strip gives 0.15 to 0.4 mm. A 2 mm strip gives 1.2 and 0.6 mm, ends in the
        // wrong order, and covering turns them into 1.2 to 2 mm, so this step is needed for order
        // as well as for holding the strip.
        a.spring = covering({std::max(0.6 * written.thicknessM, kLeastStripThicknessM),
                             std::min(1.6 * written.thicknessM, kMostStripThicknessM)},
                            written.thicknessM);
        // The factors lie on both sides of 1, so the entered length is inside without widening: 25
        // mm gives 18.75 to 33.75 mm.
        a.mass = {0.75 * written.lengthM, 1.35 * written.lengthM};
        if (const std::optional<physics::StripGeometry> integrated = integratedStrip(r)) {
            a.spring = covering(a.spring, integrated->thicknessM);
            a.mass = covering(a.mass, integrated->lengthM);
        }
        // Both ends are equal and preloadCount is 1, so grid and Sobol points carry this one
        // preload; a negative entry becomes 0.
        const double preload = std::max(stage.springPreload, 0.0);
        a.preload = {preload, preload};
    } else {
        a.spring = isPoppetFamily(r.valveType)
                       ? poppetSpringBounds(stage, r.valveSubtype)
                       : AxisBounds{std::max(set.springMin, kMinSweepSpringRateNm),
                                    std::max(set.springMax, kMinSweepSpringRateNm)};
        a.mass = {set.massMin, set.massMax};
        a.preload = {std::max(set.preloadMin, kLeastSweptPreloadN), std::max(set.preloadMax, kLeastSweptPreloadN)};
    }

    if (a.isChannelWidthSwept) {
        // The settings are in millimetres and the axis in metres. A minimum of 8 gives 0.008, one
        // of 5 or less gives 0.005, and a maximum above 20 is cut to 0.020.
        a.fifth = {set.bChMin > 5.0 ? set.bChMin / 1000.0 : 0.005, std::min(set.bChMax, 20.0) / 1000.0};
        a.fifthGrid = a.fifth;
    } else if (a.hasSeatAngleAxis) {
        a.fifth = {kSeatAngleLoDeg, kSeatAngleHiDeg};
        // The grid does not sweep the angle: it keeps the stage's, which Apply then leaves as entered.
        const double entered = analysis::seatAngleDeg(stage);
        a.fifthGrid = {entered, entered};
    } else {
        // Nothing is swept on this axis, so the points carry the stage's own channel width.
        a.fifth = {stage.seatChannelWidthM, stage.seatChannelWidthM};
        a.fifthGrid = a.fifth;
    }
    return a;
}

std::int64_t sweepPointCount(const SweepAxes& axes, OptimizerSearchStrategy strategy, bool isCurrentDesign) {
    // sweepDesignPoints opens with the same test; the two must stay alike for the count to equal
    // the size of the list.
    if (!axes.stageUsable || axes.lowPressureDifference) return 0;
    if (strategy == OptimizerSearchStrategy::Sobol) {
        std::int64_t count = 0;
        forEachSobolPoint(axes, isCurrentDesign, [&count](const DesignPoint&) { ++count; });
        return count;
    }
    // Spring, mass and preload combine freely with any accepted lift, so their product is a common
    // factor.
    const std::int64_t inner = mulSat(mulSat(axes.springCount, axes.massCount), axes.preloadCount);
    if (!axes.isChannelWidthSwept) return mulSat(mulSat(axes.liftCount, axes.fifthCount), inner);
    std::int64_t total = 0;
    // Widths 5, 10 and 15 mm with lifts 4, 6 and 8 mm accept 1, 3 and 3 lifts; with 27 inner
    // combinations the total is 7 · 27 = 189. The binary search takes about 20 comparisons per
    // width at a million lifts, so even the largest request is counted without testing each pair.
    for (std::int64_t j = 0; j < axes.fifthCount; ++j) {
        const double w = linspaceValue(axes.fifthCount, axes.fifthGrid.lo, axes.fifthGrid.hi, j);
        total = addSat(total, mulSat(liftsWithinWidth(axes, w), inner));
    }
    return total;
}

std::vector<DesignPoint> sweepDesignPoints(const SweepAxes& axes, OptimizerSearchStrategy strategy,
                                           bool isCurrentDesign) {
    std::vector<DesignPoint> points;
    if (!axes.stageUsable || axes.lowPressureDifference) return points;
    if (strategy == OptimizerSearchStrategy::Sobol) {
        forEachSobolPoint(axes, isCurrentDesign, [&points](const DesignPoint& p) { points.push_back(p); });
        return points;
    }
    const std::vector<double> fifths = linspace(axes.fifthCount, axes.fifthGrid.lo, axes.fifthGrid.hi);
    const std::vector<double> lifts = linspace(axes.liftCount, axes.lift.lo, axes.lift.hi);
    const std::vector<double> springs = linspace(axes.springCount, axes.spring.lo, axes.spring.hi);
    const std::vector<double> masses = linspace(axes.massCount, axes.mass.lo, axes.mass.hi);
    const std::vector<double> preloads = linspace(axes.preloadCount, axes.preload.lo, axes.preload.hi);
    // The cap limits only the memory reserved up front. The loops below still build the full list,
    // so the caller has to check the count first.
    points.reserve(static_cast<std::size_t>(std::min(sweepPointCount(axes, strategy, isCurrentDesign), kMaxSweepPoints)));
    for (double fifth : fifths)
        for (double lift : lifts) {
            if (axes.isChannelWidthSwept && lift > fifth) continue;  // the lift cannot exceed the channel
            for (double spring : springs)
                for (double mass : masses)
                    for (double preload : preloads)
                        points.push_back({.liftM = lift, .spring = spring, .mass = mass, .preloadN = preload, .fifth = fifth});
        }
    return points;
}

SweepCompression sweepCompression(const model::CompressorParams& stage, std::span<const model::GasFraction> gasMixture,
                                  const physics::EOSResult& eosSuc) {
    const double tSucK = stage.tSucC + util::kKelvinAtZeroCelsius;
    // The steps feed one another: the isentrope goes into the cylinder compression, whose end
    // temperature goes into the wall heat correction.
    const analysis::CompressionPath isentrope = analysis::AnalysisEngine::isentropicCompression(
        stage, gasMixture, eosSuc, tSucK, stage.pSucGauge, stage.pDisGauge);
    const analysis::CompressionPath cylinder =
        analysis::AnalysisEngine::cylinderCompression(stage, isentrope, tSucK, stage.pSucGauge, stage.pDisGauge);
    // Wall heat transfer during compression: the analysis' own correction.
    return {.isentropicExponent = isentrope.exponent,
            .compressionExponent = cylinder.exponent,
            .dischargeTemperatureK =
                physics::WoschniHeatTransfer::correctDischargeTemperature(stage, eosSuc, cylinder.dischargeTemperatureK)
                    .tDisK,
            .dischargeTemperatureBeforeCorrectionK = cylinder.dischargeTemperatureK};
}

SharedEvaluationInputs stageEvaluationInputs(const model::HLMProject& project) {
    SharedEvaluationInputs in;
    // The project's stage is copied, and the calculations below read the copy, so the stored
    // params and the results belong together.
    in.params = project.params;
    const model::CompressorParams& stage = in.params;
    in.gasMixture = project.gasMixture;

    const double tSucK = stage.tSucC + util::kKelvinAtZeroCelsius;
    in.eosSuc = physics::EOSFactory::compute(stage.eosModel, in.gasMixture, tSucK, stage.pSucGauge * util::kPaPerBar);
    const SweepCompression compression = sweepCompression(stage, in.gasMixture, in.eosSuc);
    in.isentropicExponent = compression.isentropicExponent;
    in.compressionExponent = compression.compressionExponent;
    in.dischargeTemperatureK = compression.dischargeTemperatureK;
    // Has to follow sweepCompression, because the discharge gas state is taken at the corrected
    // temperature and not at the cylinder's own end temperature.
    in.eosDis = physics::EOSFactory::compute(stage.eosModel, in.gasMixture, in.dischargeTemperatureK,
                                             stage.pDisGauge * util::kPaPerBar);

    // The analysis's pulsation factor (the whole network, bottles included), so that a
    // design runs the flow and motion it runs after Apply.
    in.pulsationFactor =
        analysis::AnalysisEngine::stagePulsation(stage, in.eosSuc).pulsationFactor;

    const std::vector<MaterialResult> materials = stageMaterials(stage, in.gasMixture, compression);
    // The list is ordered best first, so its front is the recommendation. An empty list keeps the
    // default material of the advice.
    const model::RingMaterial recommended =
        materials.empty() ? in.materialAdvice.recommended : materials.front().material;
    in.materialAdvice = materialAdvice(materials, recommended);
    in.elementTemperature = elementTemperature(recommended, compression);
    // A strip is judged as steel, as the analysis judges it.
    in.stripMaterialAdvice = materialAdvice(materials, model::RingMaterial::Steel);
    // Ring and strip results are both prepared here, as the swept type is not yet known;
    // sweepSharedInputs picks between them.
    in.stripElementTemperature = elementTemperature(model::RingMaterial::Steel, compression);
    return in;
}

SharedEvaluationInputs withElementMaterial(SharedEvaluationInputs inputs, model::RingMaterial material) {
    // Relies on isCantilever, which sweepSharedInputs sets, so call this on its result and not on
    // the bare stage inputs. Where the material is already the recommended one, the advice and
    // margin are current and the work is skipped.
    if (inputs.isCantilever || material == inputs.materialAdvice.recommended) return inputs;
    // Worked out again from the stored stage and suction state, because the margin also needs the
    // temperature before the wall heat correction.
    const SweepCompression compression = sweepCompression(inputs.params, inputs.gasMixture, inputs.eosSuc);
    inputs.materialAdvice = materialAdvice(stageMaterials(inputs.params, inputs.gasMixture, compression), material);
    inputs.elementTemperature = elementTemperature(material, compression);
    return inputs;
}

SharedEvaluationInputs sweepSharedInputs(const SweepRequest& r, const SweepAxes& axes) {
    // Computes the stage's part anew on each call; for several sweeps of one stage, compute it
    // once and use the overload that takes it.
    return sweepSharedInputs(r, axes, stageEvaluationInputs(r.project));
}

// Takes the stage's part by value, so the caller's copy stays unchanged for the next pair or end.
// The axes must come from the same request, since flags and lift bounds are read from them and the
// rest from r.
SharedEvaluationInputs sweepSharedInputs(const SweepRequest& r, const SweepAxes& axes, SharedEvaluationInputs in) {
    // The params may still name the stage's own valve; they are set to the swept pair so that they
    // agree with the separate type and subtype fields below.
    in.params.valveType = r.valveType;
    in.params.valveSubtype = r.valveSubtype;
    in.isSuctionEnd = r.isSuctionEnd;
    in.valveEnd = r.isSuctionEnd ? model::ValveEnd::Suction : model::ValveEnd::Discharge;
    in.isCantilever = axes.isCantilever;
    if (in.isCantilever) {
        // From here on the general fields hold the steel values, so later code can read the same
        // two fields for rings, poppets and strips.
        in.materialAdvice = in.stripMaterialAdvice;
        in.elementTemperature = in.stripElementTemperature;
    }
    in.hasSeatAngleAxis = axes.hasSeatAngleAxis;
    in.isChannelWidthSwept = axes.isChannelWidthSwept;
    in.massMinG = r.settings.massMin;
    in.massMaxG = r.settings.massMax;
    in.valveType = r.valveType;
    in.valveSubtype = r.valveSubtype;
    in.liftLoM = axes.lift.lo;
    in.liftHiM = axes.lift.hi;
    in.objective = r.settings.objective;
    return in;
}

}  // namespace hlm::optimizer
