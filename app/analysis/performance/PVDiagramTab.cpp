/*
 * Draws the P-V tab from the data pvDiagram prepares. Each refresh computes the model afresh,
 * discards the previous content widget and builds a new one from top to bottom: head-end cards or
 * their note, head-end diagram, then the same for the crank end where it has something to show.
 * The helpers above the class make widgets owned by the parent they are given, and the caller
 * still has to put them into a layout.
 */
#include "app/analysis/performance/PVDiagramTab.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

QWidget* cardRow(const std::vector<PVCard>& cards, double s, QWidget* parent) {
    // The figures continue on a further line where the row is narrow, never widening the tab.
    auto* row = new QWidget(parent);
    auto* layout = new FlowLayout(row, 24);
    layout->setContentsMargins(0, 6, 0, 6);
    for (const PVCard& c : cards) {
        // Label, value and reason share one widget, so the flow layout moves a card to the next
        // line as a whole.
        auto* card = new QWidget(row);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        auto* label = new ui::PlainLabel(c.label, card);
        label->setFont(ui::scaledFont(10, s, QFont::Medium));
        ui::setTextColor(label, ui::colors::secondaryText());
        // A withheld figure's reason is a sentence: under its mark at the label's size, wrapped between words
        // at the card's width, so that a long one (Russian) takes further lines rather than widening the tab.
        const std::optional<ui::WithheldText> withheld = ui::withheldText(c.value);
        // For a withheld figure just the mark stands in the large monospaced font; the reason
        // follows below as its own label.
        auto* value = new ui::PlainLabel(withheld ? withheld->mark : c.value, card);
        value->setFont(ui::scaledFont(13, s, QFont::DemiBold, ui::FontDesign::Monospaced));
        ui::setTextColor(value, charts::resolveColor(c.color));
        column->addWidget(label);
        column->addWidget(value);
        if (withheld) {
            auto* reason = new ui::WrappingLabel(card);
            reason->setText(withheld->reason);
            // Copies the font set on the label above, so this has to come after that setFont call.
            reason->setFont(label->font());
            reason->setColor(ui::colors::secondaryText());
            column->addWidget(reason);
        }
        layout->addWidget(card);
    }
    return row;
}

// Group box titles treat an ampersand as a shortcut marker, hence the escaping. The layout
// installs itself on the box, and callers reach it through box->layout().
QGroupBox* section(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(ui::escapeMnemonics(title), parent);
    new QVBoxLayout(box);
    return box;
}

//! The diagram, or the note saying why it is not drawn, wrapped inside its box.
QWidget* chartOrNote(const std::optional<charts::ChartDescription>& chart, const QString& note, double s,
                     QWidget* parent) {
    // The chart wins if both are given. With neither, the result would be an empty label, so
    // refresh checks that one exists before it opens a section.
    if (chart) return new charts::ChartView(*chart, parent);
    auto* label = new ui::PlainLabel(note, parent);
    label->setWordWrap(true);
    label->setFont(ui::scaledFont(12, s));
    ui::setTextColor(label, ui::colors::secondaryText());
    return label;
}

}  // namespace

PVDiagramTab::PVDiagramTab(QWidget* parent) : ResultTab(parent) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
}

void PVDiagramTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = pvDiagram(result, inputs.stage);
    // On the first refresh there is nothing to discard. Later this must run before m_content is
    // overwritten, since that pointer is the class's only handle on the old widgets.
    if (m_content) ui::discardLater(m_stack, m_content);
    const double s = ui::uiScale(this);
    m_content = new QWidget(this);
    auto* stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    // Relies on pvDiagram filling either the work cards or headEndNote. The pressure row has no
    // test of its own because it is filled in the same branch as the work.
    if (!m_model.headEndWork.empty()) {
        QGroupBox* box = section(QStringLiteral("P-V Cycle Work  (HE end, per cycle)"), m_content);
        box->layout()->setSpacing(8);
        box->layout()->addWidget(cardRow(m_model.headEndWork, s, box));
        box->layout()->addWidget(cardRow(m_model.headEndPressures, s, box));
        stack->addWidget(box);
    } else {
        auto* note = new ui::PlainLabel(m_model.headEndNote, m_content);
        note->setWordWrap(true);
        note->setFont(ui::scaledFont(12, s));
        note->setContentsMargins(12, 12, 12, 12);
        ui::setTextColor(note, ui::colors::secondaryText());
        stack->addWidget(note);
    }
    // A head end without computed points has neither chart nor note, and the whole section is left
    // out instead of showing an empty box.
    if (m_model.headEndChart || !m_model.headEndChartNote.isEmpty()) {
        QGroupBox* box = section(QStringLiteral("P-V Diagram  (HE end)"), m_content);
        box->layout()->addWidget(chartOrNote(m_model.headEndChart, m_model.headEndChartNote, s, box));
        stack->addWidget(box);
    }
    // There is no else branch as for the head end: a crank end without work passes in silence.
    if (!m_model.crankEndWork.empty()) {
        QGroupBox* box = section(QStringLiteral("P-V Cycle Work  (CE end, per cycle)"), m_content);
        box->layout()->addWidget(cardRow(m_model.crankEndWork, s, box));
        stack->addWidget(box);
    }
    if (m_model.crankEndChart || !m_model.crankEndChartNote.isEmpty()) {
        QGroupBox* box = section(QStringLiteral("P-V Diagram  (CE end)"), m_content);
        box->layout()->addWidget(chartOrNote(m_model.crankEndChart, m_model.crankEndChartNote, s, box));
        stack->addWidget(box);
    }
    // Added once all sections are in place. Every refresh adds one content widget here, which is
    // why the previous one has to be discarded first.
    m_stack->addWidget(m_content);
}

}  // namespace hlm::app::results
