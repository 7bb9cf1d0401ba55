#include "core/optimizer/OptimizerRun.h"

namespace hlm::optimizer {

RunMonitor::RunMonitor(const OptimizerControl& control, std::int64_t plannedPoints)
    : m_stopToken(control.stopToken), m_progress(control.progress), m_planned(plannedPoints) {}

void RunMonitor::pointDone() {
    const std::int64_t done = m_done.fetch_add(1, std::memory_order_relaxed) + 1;
    m_evaluations.fetch_add(1, std::memory_order_relaxed);
    if (m_progress && (done % kProgressStride == 0 || done == m_planned)) m_progress(done, m_planned);
}

}  // namespace hlm::optimizer
