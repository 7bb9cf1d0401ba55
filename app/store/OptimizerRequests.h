#pragma once
// How the store turns its optimizer settings into the request for one stage:
// the lift range is capped by the stage's discharge pressure and speed, and a
// run over all stages keeps the spring range positive and may take each
// stage's preload range from its Frenkel spring-force band.
#include <map>
#include <optional>
#include <span>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/OptimizerSettings.h"

namespace hlm::app {

//! A preload range [N].
struct PreloadBand {
    double lowN = 0.0;
    double highN = 0.0;
    bool operator==(const PreloadBand&) const = default;
};

struct OptimizerRequests {
    //! Largest lift worth sweeping [mm] at a discharge pressure [bar abs] and speed [rev/min].
    static double liftCapMm(double pDisBar, double rpm);
    //! The lift range's upper end [inch], capped for the stage, never below liftMin.
    static double cappedLiftMaxInch(double liftMinInch, double liftMaxInch, const model::CompressorParams& stage);

    //! The preload range of a stage from its Frenkel spring-force band: 0.8 × the
    //! lower spring force (at least 1 N) to 1.2 × the upper; none without a lower force.
    static std::optional<PreloadBand> frenkelPreloadBand(const model::CompressorParams& stage,
                                                         std::span<const model::GasFraction> gasMixture);

    //! The preload range from a Frenkel spring-force band [N] of the suction and
    //! the discharge valve (a force not above 0 means none at that end).
    static std::optional<PreloadBand> preloadBandFromForces(double sucLowN, double sucHighN, double disLowN,
                                                            double disHighN);

    //! Whether a run over all stages derives the preload ranges from the bands.
    static bool usesFrenkelBands(const optimizer::OptimizerSettings& setup);

    //! The request for the stage in `project.params` (its effective record).
    //! `allStages` keeps the spring range positive; `band` replaces the preload range.
    static optimizer::OptimizerRequest build(const optimizer::OptimizerSettings& setup, model::HLMProject project,
                                             bool allStages, std::optional<PreloadBand> band);

    //! Whether the stage has any valve at all.
    static bool hasValves(const model::CompressorParams& stage);
};

}  // namespace hlm::app
