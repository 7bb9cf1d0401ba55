/*
 * Counts finished sweep points across worker threads and picks the calls that report progress.
 */
#include "core/optimizer/OptimizerRun.h"

namespace hlm::optimizer {

RunMonitor::RunMonitor(const OptimizerControl& control, std::int64_t plannedPoints)
    : m_stopToken(control.stopToken), m_progress(control.progress), m_planned(plannedPoints) {}

void RunMonitor::pointsDone(std::int64_t n) {
    const std::int64_t done = m_done.fetch_add(n, std::memory_order_relaxed) + n;
    // With stride 32, going from 30 to 35 points moves the quotient from 0 to 1 and reports.
    if (m_progress && (done / kProgressStride != (done - n) / kProgressStride || done == m_planned))
        m_progress(done, m_planned);
}

}  // namespace hlm::optimizer
