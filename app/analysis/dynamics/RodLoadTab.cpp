/*
 * Draws the rod-load model as widgets. RodLoadTab::refresh builds the model anew, then fills a
 * column from the top with the joint group, the stage's group and the severity group, skipping
 * those the model lacks. sectionBox lays out both load groups and adds a note, a part chart or the
 * legend only where the section calls for it. The interface scale is read once per refresh and
 * handed down to the helpers.
 */
#include "app/analysis/dynamics/RodLoadTab.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

using charts::ColorRole;

// topPt is the gap above the text; unlike the font it is not scaled by s.
QWidget* caption(const QString& text, ColorRole color, int topPt, double s, QWidget* parent) {
    auto* label = new ui::PlainLabel(text, parent);
    label->setFont(ui::scaledFont(11, s));
    label->setContentsMargins(0, topPt, 0, 0);
    ui::setTextColor(label, charts::resolveColor(color));
    return label;
}

//! An 8 pt disc in a series colour.
class Dot : public QWidget {
public:
    Dot(ColorRole color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(8, 8); }

protected:
    // The colour role is resolved at each paint, not once in the constructor.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(charts::resolveColor(m_color));
        painter.drawEllipse(rect());
    }

private:
    ColorRole m_color;
};

QWidget* legendRow(double s, QWidget* parent) {
    // The entries continue on a further line rather than widen the page.
    auto* row = new QWidget(parent);
    auto* layout = new FlowLayout(row, 16);
    layout->setContentsMargins(0, 0, 0, 0);
    // These must be the colours rodLoadTab gives the three curves; nothing else ties the legend to
    // the charts.
    const std::pair<ColorRole, l10n::L10n> entries[] = {{ColorRole::Blue, l10n::L10n::rodLoadTotal},
                                                         {ColorRole::Orange, l10n::L10n::rodLoadGas},
                                                         {ColorRole::Purple, l10n::L10n::rodLoadInertia}};
    for (const auto& [color, key] : entries) {
        // Each disc and its label share a widget of their own, so that a line break in the flow
        // cannot part them.
        auto* item = new QWidget(row);
        auto* entry = new QHBoxLayout(item);
        entry->setContentsMargins(0, 0, 0, 0);
        entry->setSpacing(4);
        entry->addWidget(new Dot(color, item), 0, Qt::AlignVCenter);
        auto* label = new ui::PlainLabel(ui::localizedText(key), item);
        label->setFont(ui::scaledFont(10, s));
        ui::setTextColor(label, ui::colors::secondaryText());
        entry->addWidget(label, 0, Qt::AlignVCenter);
        layout->addWidget(item);
    }
    return row;
}

// The new widgets have the box as parent, so Qt deletes them together with it.
QGroupBox* sectionBox(const RodLoadSection& section, double s, QWidget* parent) {
    QGroupBox* box = titledSection(section.title, parent);
    QLayout* layout = box->layout();
    if (!section.note.isEmpty()) {
        QWidget* note = quietNote(section.note, 10, s, box);
        note->setContentsMargins(0, 0, 0, 6);
        layout->addWidget(note);
    }
    layout->addWidget(cardGrid(section.cards, 3, s, box));
    layout->addWidget(divider(8, box));
    layout->addWidget(caption(section.totalCaption, ColorRole::Secondary, 0, s, box));
    layout->addWidget(new charts::ChartView(section.totalChart, box));
    if (section.gasChart) {
        layout->addWidget(caption(ui::localizedText(l10n::L10n::rodLoadGas), ColorRole::Orange, 4, s, box));
        layout->addWidget(new charts::ChartView(*section.gasChart, box));
    }
    // The legend hangs on the inertia chart, the last of the three curves, so the joint group,
    // which has only its total, gets none.
    if (section.inertiaChart) {
        layout->addWidget(caption(ui::localizedText(l10n::L10n::rodLoadInertia), ColorRole::Purple, 4, s, box));
        layout->addWidget(new charts::ChartView(*section.inertiaChart, box));
        layout->addWidget(legendRow(s, box));
    }
    return box;
}

}  // namespace

void RodLoadTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    // The model is kept as a member so that model() returns what the tab last showed.
    m_model = rodLoadTab(result, inputs.stage);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    if (m_model.joint) column->addWidget(sectionBox(*m_model.joint, s, content()));
    column->addWidget(sectionBox(m_model.stage, s, content()));
    // This group is built here and not by sectionBox, because it has cards and a verdict line but
    // no chart.
    if (m_model.severity) {
        QGroupBox* box = titledSection(QStringLiteral("Rod load reversal severity  (API 618 §3.9)"), content());
        box->layout()->addWidget(cardGrid(m_model.severity->cards, 3, s, box));
        box->layout()->addWidget(divider(4, box));
        box->layout()->addWidget(verdictLine(m_model.severity->reversalLine, m_model.severity->verdict,
                                             m_model.severity->verdictColor, s, box));
        column->addWidget(box);
    }
    // The stretch takes the spare height, so the groups stay together at the top.
    column->addStretch(1);
}

}  // namespace hlm::app::results
