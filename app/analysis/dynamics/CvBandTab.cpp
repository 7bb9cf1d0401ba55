/*
 * Draws the model of cvBandTab() as one titled section: the card grid, a note on the coefficient,
 * a divider, and a line with the grade's mark and the summary. The whole content is rebuilt on
 * each refresh and nothing is computed here; the model is kept so that model() returns what the
 * page shows.
 */
#include "app/analysis/dynamics/CvBandTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

//! The grade's mark and its colour; nothing for an unknown width.
std::pair<QString, charts::ColorRole> gradeMark(CvBandGrade grade) {
    switch (grade) {
        case CvBandGrade::Within: return {QStringLiteral("✓"), charts::ColorRole::Green};
        case CvBandGrade::Wide: return {QStringLiteral("⚠"), charts::ColorRole::Orange};
        // Leaves the switch for the empty mark below; refresh() tests the mark for emptiness and
        // not the grade.
        case CvBandGrade::Unknown: break;
    }
    return {{}, charts::ColorRole::Secondary};
}

}  // namespace

void CvBandTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = cvBandTab(result, inputs.stage);
    const double s = ui::uiScale(this);
    // The new column is fetched before content() serves as the box's parent, since the finished
    // box is added to this column at the end.
    QVBoxLayout* column = freshContent();
    QGroupBox* box = titledSection(m_model.title, content());
    // Three columns break the six cards after the coefficients, so each loss stands beneath the
    // coefficient it was worked out with.
    box->layout()->addWidget(cardGrid(m_model.cards, 3, s, box));
    auto* note = new ui::PlainLabel(m_model.coefficientNote, box);
    note->setWordWrap(true);
    note->setFont(ui::scaledFont(10, s));
    ui::setTextColor(note, ui::colors::secondaryText());
    box->layout()->addWidget(note);
    box->layout()->addWidget(divider(8, box));

    auto* row = new QWidget(box);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto [mark, color] = gradeMark(m_model.grade);
    // Without a mark no label is made at all, so the summary starts at the left edge with no empty
    // gap before it.
    if (!mark.isEmpty()) {
        auto* symbol = new ui::PlainLabel(mark, row);
        symbol->setFont(ui::scaledFont(13, s, QFont::DemiBold));
        ui::setTextColor(symbol, charts::resolveColor(color));
        layout->addWidget(symbol, 0, Qt::AlignVCenter);
    }
    auto* summary = new ui::PlainLabel(m_model.summary, row);
    summary->setWordWrap(true);  // a withheld band's reason is a sentence
    summary->setFont(ui::scaledFont(11, s));
    ui::setTextColor(summary, ui::colors::secondaryText());
    layout->addWidget(summary, 1, Qt::AlignVCenter);
    box->layout()->addWidget(row);

    column->addWidget(box);
    // The stretch takes the spare height and keeps the section at the top.
    column->addStretch(1);
}

}  // namespace hlm::app::results
