/*
 * Gives empty readings for catalogue figures that a stage's analysis does not supply.
 */
#include "core/analysis/quantities/Readings.h"

namespace hlm::analysis::readings {

Reading rankingFigure(const Inputs&, QuantityPlace) { return {}; }

Reading runHistoryFigure(const Inputs&, QuantityPlace) { return {}; }

}  // namespace hlm::analysis::readings
