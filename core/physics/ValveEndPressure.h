#pragma once
// The cylinder pressure table that the valve-motion runs of one stage end share:
// its suction and discharge runs, and every design point of a sweep on the stage.
#include <memory>
#include <mutex>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/FlowResult.h"

namespace hlm::physics {

//! What a table is made for: the pressure model and the grid.
struct ValveEndPressureKey {
    PressureCurve curve;
    int stepsPerRev = 720;

    bool operator==(const ValveEndPressureKey&) const = default;
};

//! Key of the solver of params.valveType on the end that params and crankOffset
//! select (crank-end data when the stage has no head-end valve).
ValveEndPressureKey valveEndPressureKey(const model::CompressorParams& params, const FlowResult& flow,
                                        double crankOffset);

//! The table of valveEndPressureKey.
std::shared_ptr<const CylinderPressureTable> valveEndPressureTable(const model::CompressorParams& params,
                                                                   const FlowResult& flow, double crankOffset);

//! Tables shared by the runs of a sweep, made on first use; safe to call from
//! several threads. The values do not depend on which run made a table.
class PressureTableCache {
public:
    PressureTableCache();
    ~PressureTableCache();

    std::shared_ptr<const CylinderPressureTable> table(const model::CompressorParams& params, const FlowResult& flow,
                                                       double crankOffset);

private:
    static constexpr std::size_t kMaxTables = 8;
    struct Entry;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace hlm::physics
