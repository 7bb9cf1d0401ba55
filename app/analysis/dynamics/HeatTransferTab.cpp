/*
 * Keeps the model built for one result and stage, then draws it as a box of cards, divider and
 * caption.
 */
#include "app/analysis/dynamics/HeatTransferTab.h"

#include <QVBoxLayout>

#include "app/ui/UiScale.h"

namespace hlm::app::results {

void HeatTransferTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = heatTransferTab(result, inputs.stage);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    QGroupBox* box = titledSection(m_model.title, content());
    box->layout()->addWidget(cardGrid(m_model.cards, 3, s, box));
    box->layout()->addWidget(divider(8, box));
    box->layout()->addWidget(quietNote(m_model.caption, 10, s, box));
    column->addWidget(box);
    // The stretch takes the spare height, so the box stays at the top.
    column->addStretch(1);
}

}  // namespace hlm::app::results
