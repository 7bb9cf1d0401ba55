/*
 * Shows a ring-valve card above a titled results table for the analysed stage. The constructor
 * creates both once, and refresh() only hands them new data, so the widgets persist from one
 * result to the next.
 */
#include "app/analysis/PerformanceTab.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "app/analysis/LowDPRingCard.h"
#include "app/analysis/PerformanceRowsModel.h"
#include "app/analysis/PerformanceTable.h"
#include "app/ui/Text.h"

namespace hlm::app::results {

PerformanceTab::PerformanceTab(QWidget* parent) : ResultTab(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_lowDP = new LowDPRingCard(this);
    layout->addWidget(m_lowDP);

    m_tableBox = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(m_tableBox);
    m_table = new PerformanceTableView(m_tableBox);
    boxLayout->addWidget(m_table);
    layout->addWidget(m_tableBox);
}

void PerformanceTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_lowDP->setDiagnostic(
        analysis::LowDPRingDiagnostic::evaluate(inputs.stage, inputs.stage.pSucGauge, inputs.stage.pDisGauge));
    // Set here and not in the constructor, so the title is fetched again in the current language
    // at each refresh.
    m_tableBox->setTitle(ui::localizedText(l10n::L10n::performanceTable));
    m_table->setRows(performanceRows(result, inputs.stage, inputs.stage.pSucGauge));
    m_table->retranslate();
}

}  // namespace hlm::app::results
