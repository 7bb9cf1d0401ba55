#pragma once
// The settings of an optimizer run: the axis ranges and grid steps every sweep
// shares, what to minimise and how to sample, and which valve designs to sweep
// besides the stage's own. The store holds them as the optimizer screen edits
// them, and every request carries them unchanged but for the stage's caps, so
// they are kept in the optimizer's units (the screen converts for display).
#include <cstdint>
#include <set>

#include "core/model/OptimizerChoices.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Units.h"

namespace hlm::optimizer {

//! The least preload a sweep runs, whatever range is typed [N].
inline constexpr double kLeastSweptPreloadN = 1.0;

//! What every sweep of a run shares. Defaults are the optimizer screen's.
struct SweepSettings {
    //! @name Axis ranges
    //! @{
    double liftMin = 1.0 / util::kMmPerInch;  //!< [inch] (1 mm)
    double liftMax = 6.0 / util::kMmPerInch;  //!< [inch] (6 mm)
    double springMin = 1000.0;    //!< [N/m]; not used by the poppet and cantilever families
    double springMax = 20000.0;   //!< [N/m]
    double massMin = 30.0;        //!< moving-element mass [g]; not used by the cantilever family
    double massMax = 1000.0;      //!< [g]
    double preloadMin = 5.0;      //!< [N]
    double preloadMax = 200.0;    //!< [N]
    double bChMin = 5.0;          //!< seat channel width [mm]; used when the width is swept
    double bChMax = 15.0;         //!< [mm]
    //! @}

    //! @name Grid steps per axis
    //! @{
    std::int64_t gridLiftSteps = 7;
    std::int64_t gridSpringSteps = 10;
    std::int64_t gridMassSteps = 5;
    std::int64_t gridPreloadSteps = 5;
    std::int64_t gridBChSteps = 5;
    //! @}

    model::OptimizerObjective objective = model::OptimizerObjective::Composite;
    model::OptimizerSearchStrategy strategy = model::OptimizerSearchStrategy::Grid;

    bool operator==(const SweepSettings&) const = default;
};

//! The settings of a run for one stage.
struct OptimizerSettings {
    SweepSettings sweep;
    std::set<model::ValveType> valveTypes;       //!< valve types selected for the sweep
    std::set<model::ValveSubtype> ringSubtypes;  //!< flat-ring subtypes selected for the sweep

    bool operator==(const OptimizerSettings&) const = default;
};

}  // namespace hlm::optimizer
