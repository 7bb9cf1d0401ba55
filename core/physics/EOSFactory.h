#pragma once
// Chooses the equation of state a stage asks for.
#include "core/model/EOSModel.h"
#include "core/model/GasFraction.h"
#include "core/physics/EOSResult.h"

#include <span>

namespace hlm::physics {

struct EOSFactory {
    //! AGA8EOS::compute for EOSModel::Aga8, PengRobinsonEOS::compute for every other model.
    static EOSResult compute(model::EOSModel eosModel, std::span<const model::GasFraction> mixture,
                             double temperatureK, double pressurePa);
};

}  // namespace hlm::physics
