#include "app/analysis/PerformanceTab.h"

#include <QVBoxLayout>

#include "app/analysis/AnalysisTabModel.h"
#include "app/analysis/LowDPRingCard.h"
#include "app/ui/EmptyState.h"

namespace hlm::app::results {

PerformanceTab::PerformanceTab(QWidget* parent) : ResultTab(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_lowDP = new LowDPRingCard(this);
    layout->addWidget(m_lowDP);
    m_table = new ui::EmptyState(title(AnalysisTab::Performance), {}, QStringLiteral("analysis"), this);
    layout->addWidget(m_table);
}

void PerformanceTab::refresh(const analysis::AnalysisResult&, const TabInputs& inputs) {
    m_lowDP->setDiagnostic(
        analysis::LowDPRingDiagnostic::evaluate(inputs.stage, inputs.stage.pSucGauge, inputs.stage.pDisGauge));
    m_table->setTitle(title(AnalysisTab::Performance));
}

}  // namespace hlm::app::results
