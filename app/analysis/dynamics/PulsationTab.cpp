/*
 * Builds the pulsation tab's widgets from the plain data that pulsationTab() derives from the
 * result and the stage. The model is stored before any widget is made, and each section reads the
 * stored copy, so model() describes what is on screen. Pipe solution, optional severity group and
 * pressure charts then go down one column in that order.
 */
#include "app/analysis/dynamics/PulsationTab.h"

#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

void PulsationTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = pulsationTab(result, inputs.stage);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();

    QGroupBox* euler = titledSection(m_model.eulerTitle, content());
    euler->layout()->addWidget(cardGrid(m_model.eulerCards, 3, s, euler));
    euler->layout()->addWidget(divider(6, euler));
    for (const HarmonicLine& h : m_model.harmonics)
        euler->layout()->addWidget(verdictLine(h.text, h.risk, h.color, s, euler));
    column->addWidget(euler);

    if (m_model.severity) {
        QGroupBox* box = titledSection(QStringLiteral("Pulsation severity — Strouhal / API 618"), content());
        box->layout()->addWidget(cardGrid(m_model.severity->cards, 3, s, box));
        box->layout()->addWidget(divider(4, box));
        box->layout()->addWidget(
            verdictLine(m_model.severity->limitLine + QStringLiteral("   ") + m_model.severity->gasLine, m_model.severity->verdict, m_model.severity->verdictColor, s, box));
        column->addWidget(box);
    }

    QGroupBox* chart = titledSection(m_model.chartTitle, content());
    for (std::size_t i = 0; i < m_model.charts.size(); ++i) {
        // chartWithheld runs parallel to charts: index 0 is suction, 1 discharge. A non-empty
        // reason takes that chart's place, and the other pipe is still drawn.
        if (m_model.chartWithheld[i].isEmpty()) {
            chart->layout()->addWidget(new charts::ChartView(m_model.charts[i], chart));
            continue;
        }
        auto* why = new ui::PlainLabel(chart);
        why->setWordWrap(true);
        why->setText(m_model.chartWithheld[i]);
        chart->layout()->addWidget(why);
    }
    column->addWidget(chart);
    // The stretch takes the spare height, keeping the sections at the top.
    column->addStretch(1);
}

}  // namespace hlm::app::results
