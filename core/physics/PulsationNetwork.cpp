/*
 * Builds the default pair of lines from one pipe length and diameter, with a bottle only on the
 * sides that ask for one.
 */
#include "core/physics/PulsationNetwork.h"

namespace hlm::physics {

PulsationNetwork PulsationNetwork::makeDefault(double pipeLengthM, double pipeDiameterM,
                                               double suctionBottleLengthM,
                                               double dischargeBottleLengthM) {
    PulsationNetwork n;
    n.suctionPipe = {.length = pipeLengthM, .diameter = pipeDiameterM, .name = "Suction pipe"};
    // A 10 m pipe length gives a discharge pipe of 8 m.
    n.dischargePipe = {.length = 0.8 * pipeLengthM, .diameter = pipeDiameterM,
                       .name = "Discharge pipe"};
    // A zero, negative or NaN length leaves the optional empty, so test it before reading the
    // bottle.
    if (suctionBottleLengthM > 0.0) {
        n.suctionBottle = PipeSegment{.length = suctionBottleLengthM,
                                      .diameter = 2.5 * pipeDiameterM,
                                      .name = "Suction bottle"};
    }
    if (dischargeBottleLengthM > 0.0) {
        n.dischargeBottle = PipeSegment{.length = dischargeBottleLengthM,
                                        .diameter = 2.5 * pipeDiameterM,
                                        .name = "Discharge bottle"};
    }
    return n;
}

}  // namespace hlm::physics
