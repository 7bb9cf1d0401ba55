#include "app/analysis/performance/PerformanceTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/analysis/performance/LowDPRingCard.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/analysis/performance/PerformanceTable.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Text.h"

namespace hlm::app::results {

PerformanceTab::PerformanceTab(QWidget* parent) : ResultTab(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_lowDP = new LowDPRingCard(this);
    layout->addWidget(m_lowDP);

    auto* charts = new QHBoxLayout();
    charts->setSpacing(16);
    const auto chartBox = [&](QGroupBox*& box, charts::ChartView*& view) {
        box = new QGroupBox(this);
        auto* boxLayout = new QVBoxLayout(box);
        view = new charts::ChartView(box);
        boxLayout->addWidget(view);
        charts->addWidget(box, 1);
    };
    chartBox(m_lossBox, m_lossChart);
    chartBox(m_cvBox, m_cvChart);
    layout->addLayout(charts);

    m_tableBox = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(m_tableBox);
    m_table = new PerformanceTableView(m_tableBox);
    boxLayout->addWidget(m_table);
    layout->addWidget(m_tableBox);
}

void PerformanceTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_lowDP->setDiagnostic(
        analysis::LowDPRingDiagnostic::evaluate(inputs.stage, inputs.stage.pSucGauge, inputs.stage.pDisGauge));
    m_lowDP->setFigures(lowDPFigures(result, inputs.stage));
    m_lossBox->setTitle(ui::localizedText(l10n::L10n::valveLossesKW));
    m_lossChart->setDescription(results::valveLossChart(result, inputs.stage));
    m_cvBox->setTitle(cvEffChartTitle(inputs.stage.valveType));
    m_cvChart->setDescription(results::cvEffChart(result, inputs.stage));
    m_tableBox->setTitle(ui::localizedText(l10n::L10n::performanceTable));
    m_table->setRows(performanceRows(result, inputs.stage));
    m_table->retranslate();
}

}  // namespace hlm::app::results
