/*
 * Builds a fixed grid of label and value pairs once and afterwards only swaps their texts. The
 * constructor leaves the labels empty; setState() gets the rows from eosCardRows() and writes them
 * by index, so that function decides their order.
 */
#include "app/editors/EOSStateCard.h"

#include <QFrame>
#include <QGridLayout>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::editors {

namespace {
// Has to match the number of rows eosCardRows() returns, since setState() drops the rows beyond
// it.
constexpr int kRowCount = 7;
}

EOSStateCard::EOSStateCard(double scale, QWidget* parent) : QGroupBox(parent), m_scale(scale) {
    m_grid = new QGridLayout(this);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(0, 1);
    for (int i = 0; i < kRowCount; ++i) {
        auto* label = new ui::PlainLabel(this);
        label->setFont(ui::scaledFont(11, m_scale));
        ui::setTextColor(label, ui::colors::secondaryText());
        auto* value = new ui::PlainLabel(this);
        value->setFont(ui::scaledFont(11, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        m_grid->addWidget(label, 2 * i, 0);
        m_grid->addWidget(value, 2 * i, 1);
        m_grid->addWidget(line, 2 * i + 1, 0, 1, 2);
        m_labels.push_back(label);
        m_values.push_back(value);
    }
}

void EOSStateCard::setState(const EOSCardInput& input) {
    setTitle(QString::fromStdString(input.title));
    m_rows = eosCardRows(input.discharge, input.eos, input.temperatureK, input.pressureBar, input.model, input.withheld);
    // Bounded by both lists; a shorter row list would leave the old texts standing in the
    // remaining labels.
    for (std::size_t i = 0; i < m_rows.size() && i < m_labels.size(); ++i) {
        m_labels[i]->setText(QString::fromStdString(m_rows[i].label));
        m_values[i]->setText(QString::fromStdString(m_rows[i].value));
    }
}

}  // namespace hlm::app::editors
