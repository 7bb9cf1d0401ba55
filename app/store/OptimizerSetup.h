#pragma once
// The optimizer settings the optimizer screen edits in the store, in the
// screen's units. The store checks none of them; a run narrows what it sends.
#include <cstdint>
#include <set>

#include "core/model/OptimizerSettings.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::app {

struct OptimizerSetup {
    //! @name Ranges
    //! @{
    double liftMin = 1.0 / 25.4;    //!< [inch] (1 mm)
    double liftMax = 6.0 / 25.4;    //!< [inch] (6 mm)
    double springMin = 1.0;         //!< [kN/m]
    double springMax = 20.0;        //!< [kN/m]
    double massMin = 30.0;          //!< moving-element mass [g]
    double massMax = 1000.0;        //!< [g]
    double preloadMin = 5.0;        //!< [N]
    double preloadMax = 200.0;      //!< [N]
    double bChMin = 5.0;            //!< seat channel width [mm]
    double bChMax = 15.0;           //!< [mm]
    //! @}

    //! @name Grid steps
    //! @{
    std::int64_t gridLiftSteps = 7;
    std::int64_t gridSpringSteps = 10;
    std::int64_t gridMassSteps = 5;
    std::int64_t gridPreloadSteps = 5;
    std::int64_t gridBChSteps = 5;
    //! @}

    model::OptimizerObjective objective = model::OptimizerObjective::Composite;
    model::OptimizerSearchStrategy strategy = model::OptimizerSearchStrategy::Grid;
    //! Valve types and flat-ring subtypes to sweep besides the stage's own design.
    std::set<model::ValveType> sweepValveTypes;
    std::set<model::ValveSubtype> sweepRingSubtypes;

    bool operator==(const OptimizerSetup&) const = default;
};

}  // namespace hlm::app
