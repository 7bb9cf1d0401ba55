/*
 * Narrows the optimizer settings to what one stage's run should sweep. build() copies the
 * settings, caps the lift, raises the spring range for a run over all stages and lets a given band
 * replace the preload range. Such a band comes from frenkelPreloadBand, which feeds gas states at
 * suction and discharge into the valve flow engine. No state is shared, and build() does not
 * consult usesFrenkelBands itself: the band has to be computed before the call.
 */
#include "app/store/OptimizerRequests.h"

#include <algorithm>
#include <cmath>

#include "core/physics/EOSFactory.h"
#include "core/physics/ValveFlowEngine.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app {

namespace {
//! An all-stages run sweeps spring rates from at least 0.1 N/mm over a span of at least 0.001 N/mm.
constexpr double kLeastAllStagesSpringNm = 100.0;
constexpr double kLeastAllStagesSpringSpanNm = 1.0;
}  // namespace

double OptimizerRequests::liftCapMm(double pDisBar, double rpm) {
    // A limit belongs to the tier above it: exactly 10 bar gives 4 or 3 mm. Speed matters only
    // from 10 to below 50 bar.
    if (pDisBar < 10.0) return 6.0;
    if (pDisBar < 50.0) return rpm < 500.0 ? 4.0 : 3.0;
    if (pDisBar < 200.0) return 2.0;
    return 1.5;  // 200 bar or more, or a pressure that is not a number
}

double OptimizerRequests::cappedLiftMaxInch(double liftMinInch, double liftMaxInch,
                                            const model::CompressorParams& stage) {
    // At 100 bar the cap is 2 mm, about 0.079 inch. With a liftMin of 0.1 inch the outer max
    // returns 0.1, so the range shrinks to one point instead of inverting.
    const double capInch = liftCapMm(stage.pDisGauge, stage.rpm) / util::kMmPerInch;
    return std::max(liftMinInch, std::min(liftMaxInch, capInch));
}

std::optional<PreloadBand> OptimizerRequests::frenkelPreloadBand(const model::CompressorParams& stage,
                                                                 std::span<const model::GasFraction> gasMixture) {
    const double tSucK = stage.tSucC + util::kKelvinAtZeroCelsius;
    const physics::EOSResult suction =
        physics::EOSFactory::compute(stage.eosModel, gasMixture, tSucK, stage.pSucGauge * util::kPaPerBar);
    const double k = suction.kReal;
    // The floor of 0.1 keeps a zero suction pressure from dividing by zero, and the floor of 1
    // rules out an expansion.
    const double ratio = std::max(stage.pDisGauge / std::max(stage.pSucGauge, 0.1), 1.0);
    // Isentropic compression: 300 K at a ratio of 4 with k = 1.4 gives about 446 K.
    const double tDisK = tSucK * std::pow(ratio, (k - 1.0) / k);
    const physics::EOSResult discharge =
        physics::EOSFactory::compute(stage.eosModel, gasMixture, tDisK, stage.pDisGauge * util::kPaPerBar);

    model::CompressorParams p = stage;
    // The negated comparison also catches a NaN, which `<= 0.0` would let through.
    if (!(p.kReal > 0.0)) p.kReal = k;
    // With neither lift entered, the engine gets 4 mm for suction and 3.52 mm for discharge.
    const double liftSucM = stage.liftInch > 0.0 ? stage.liftInch * util::kMetresPerInch : 0.004;
    const double liftDisM = stage.liftDisInch > 0.0 ? stage.liftDisInch * util::kMetresPerInch : 0.88 * liftSucM;
    const physics::FlowResult flow = physics::ValveFlowEngine::compute(
        p, suction, discharge, liftSucM, liftDisM, 1.0, [](std::string_view) {});

    return preloadBandFromForces(flow.frenkelSpringFSucLo, flow.frenkelSpringFSucHi, flow.frenkelSpringFDisLo,
                                 flow.frenkelSpringFDisHi);
}

std::optional<PreloadBand> OptimizerRequests::preloadBandFromForces(double sucLowN, double sucHighN, double disLowN,
                                                                    double disHighN) {
    double lower = 0.0;
    if (sucLowN > 0.0) {
        lower = disLowN > 0.0 ? std::min(sucLowN, disLowN) : sucLowN;
    } else if (disLowN > 0.0) {
        lower = disLowN;
    } else {
        return std::nullopt;
    }
    // Suction forces of 10 to 30 N and discharge forces of 20 to 50 N give a lower force of 10 and
    // an upper of 50, hence a band of 8 to 60 N.
    const double upper = std::max(sucHighN, disHighN);
    return PreloadBand{.lowN = std::max(0.8 * lower, 1.0), .highN = 1.2 * upper};
}

bool OptimizerRequests::usesFrenkelBands(const optimizer::OptimizerSettings& setup) {
    // One bound at or below zero is enough: 0 to 200 N also selects the bands.
    return setup.sweep.preloadMin <= 0.0 || setup.sweep.preloadMax <= 0.0;
}

optimizer::OptimizerRequest OptimizerRequests::build(const optimizer::OptimizerSettings& setup,
                                                     model::HLMProject project, bool allStages,
                                                     std::optional<PreloadBand> band) {
    optimizer::OptimizerRequest r{.project = std::move(project), .settings = setup};
    optimizer::SweepSettings& sweep = r.settings.sweep;
    // Reads r.project, since the parameter `project` was moved from above.
    sweep.liftMax = cappedLiftMaxInch(sweep.liftMin, sweep.liftMax, r.project.params);
    if (allStages) {
        // A spring range at or below zero would sweep nothing useful over every stage.
        const double s = sweep.springMin <= kLeastAllStagesSpringNm ? kLeastAllStagesSpringNm : sweep.springMin;
        // An entered range of 0 to 50 N/m becomes 100 to 101 N/m.
        sweep.springMin = s;
        if (sweep.springMax <= s + kLeastAllStagesSpringSpanNm) sweep.springMax = s + kLeastAllStagesSpringSpanNm;
    }
    if (band) {
        sweep.preloadMin = band->lowN;
        sweep.preloadMax = band->highN;
    }
    return r;
}

bool OptimizerRequests::hasValves(const model::CompressorParams& stage) {
    // Counts come from files; bound them so the sum cannot overflow.
    constexpr std::int64_t kBound = 1'000'000'000;
    auto bounded = [](std::int64_t n) { return util::clampCount<std::int64_t>(n, -kBound, kBound); };
    return bounded(stage.heSuctionValves) + bounded(stage.heDischargeValves) + bounded(stage.ceSuctionValves) +
               bounded(stage.ceDischargeValves) >=
           1;
}

}  // namespace hlm::app
