/*
 * Stacks the low-ΔP card, the two charts and the results table from top to bottom, and fills them
 * from an analysis result. The constructor builds the widgets once and gives them no titles or
 * data. Each refresh then sets every title and all content again from the result and the stage
 * inputs, so the widgets themselves are kept between results.
 */
#include "app/analysis/performance/PerformanceTab.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "app/analysis/performance/LowDPRingCard.h"
#include "app/analysis/performance/PerformanceChartsModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/analysis/performance/PerformanceTable.h"
#include "app/charts/AxisTicks.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/SideBySide.h"
#include "app/ui/Text.h"
#include "app/ui/TitledBox.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

PerformanceTab::PerformanceTab(QWidget* parent) : ResultTab(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_lowDP = new LowDPRingCard(this);
    layout->addWidget(m_lowDP);

    // Each chart keeps a readable width: the two stand side by side where both
    // have it, one over the other otherwise (a long title does not squeeze its neighbour).
    const int readableWidth = ui::scaled(charts::kChartReadableWidthPt, ui::uiScale(parent));
    // Takes the member pointers by reference and fills them in, so both calls must come before the
    // boxes are handed to SideBySide, which would otherwise get null pointers.
    const auto chartBox = [&](ui::TitledBox*& box, charts::ChartView*& view) {
        box = new ui::TitledBox(this);
        auto* boxLayout = new QVBoxLayout(box);
        view = new charts::ChartView(box);
        view->setMinimumWidth(readableWidth);
        boxLayout->addWidget(view);
    };
    chartBox(m_lossBox, m_lossChart);
    chartBox(m_cvBox, m_cvChart);
    layout->addWidget(new ui::SideBySide(m_lossBox, m_cvBox, 16, this));

    m_tableBox = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(m_tableBox);
    m_table = new PerformanceTableView(m_tableBox);
    boxLayout->addWidget(m_table);
    layout->addWidget(m_tableBox);
}

void PerformanceTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    // The diagnostic is evaluated from the stage inputs alone; only the figures set next also draw
    // on the result.
    m_lowDP->setDiagnostic(
        analysis::LowDPRingDiagnostic::evaluate(inputs.stage, inputs.stage.pSucGauge, inputs.stage.pDisGauge));
    m_lowDP->setFigures(lowDPFigures(result, inputs.stage));
    m_lossBox->setWholeTitle(ui::localizedText(l10n::L10n::valveLossesKW));
    m_lossChart->setDescription(results::valveLossChart(result, inputs.stage));
    m_cvBox->setWholeTitle(cvEffChartTitle(inputs.stage.valveType));
    m_cvChart->setDescription(results::cvEffChart(result, inputs.stage));
    m_tableBox->setTitle(ui::localizedText(l10n::L10n::performanceTable));
    m_table->setRows(performanceRows(result, inputs.stage));
    // Needed even after setRows, which returns early when the rows are unchanged: after a mere
    // language change, this call still refits the columns to the new headings and redraws the
    // header.
    m_table->retranslate();
}

}  // namespace hlm::app::results
