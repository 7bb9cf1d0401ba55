/*
 * Routes a gas mixture at a given temperature in kelvin and pressure in pascal to one of two
 * equations of state, with Peng-Robinson as the fallback.
 */
#include "core/physics/EOSFactory.h"

#include "core/physics/AGA8EOS.h"
#include "core/physics/PengRobinsonEOS.h"

namespace hlm::physics {

EOSResult EOSFactory::compute(model::EOSModel eosModel,
                              std::span<const model::GasFraction> mixture, double temperatureK,
                              double pressurePa) {
    if (eosModel == model::EOSModel::Aga8) {
        return AGA8EOS::compute(mixture, temperatureK, pressurePa);
    }
    return PengRobinsonEOS::compute(mixture, temperatureK, pressurePa);
}

}  // namespace hlm::physics
