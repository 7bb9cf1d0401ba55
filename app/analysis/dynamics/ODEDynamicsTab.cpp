/*
 * Turns the valve-dynamics model into a page of titled group boxes with charts, tables, cards and
 * text. refresh() computes the model, keeps it in m_model and builds a new content widget from it,
 * so no widget of an earlier result is updated in place. The helpers in the unnamed namespace each
 * build one kind of block: section() supplies the box and its vertical layout, label() and
 * caption() the text, and the add functions append a finished box to the layout they receive.
 * Widgets get their parent on creation, which then deletes them with itself.
 */
#include "app/analysis/dynamics/ODEDynamicsTab.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/analysis/frame/CardColumns.h"
#include "app/charts/AxisTicks.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/FaintLine.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/SideBySide.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

using charts::ColorRole;
using charts::resolveColor;

// The title goes through escapeMnemonics() because QGroupBox reads "&" as a shortcut marker and
// would swallow it. Callers cast box->layout() to QVBoxLayout with a static_cast, so the layout
// made here must stay a QVBoxLayout; another type would compile and then misbehave.
QGroupBox* section(const QString& title, QWidget* parent, int spacing = 8) {
    auto* box = new QGroupBox(ui::escapeMnemonics(title), parent);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(spacing);
    return box;
}

// Digits of equal width let right-aligned figures line up from one table row to the next, which
// tableRow() relies on since each row has a layout of its own.
QFont monospaced(double pt, QFont::Weight weight = QFont::Normal) {
    return ui::scaledFont(pt, 1.0, weight, ui::FontDesign::Monospaced);
}

ui::PlainLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(font);
    ui::setTextColor(l, color);
    return l;
}

// Word wrap lets a long caption break onto more lines; without it the label's minimum width would
// be that of its longest line and could push the page wider than the window.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = label(text, ui::fixedFont(9), ui::colors::secondaryText(), parent);
    l->setWordWrap(true);
    return l;
}

QWidget* chart(const charts::ChartDescription& d, QWidget* parent) { return new charts::ChartView(d, parent); }

//! A chart of a pair: it keeps a readable width, so the pair stacks rather than squeeze it.
QWidget* pairedChart(const charts::ChartDescription& d, QWidget* parent) {
    // The minimum is set on the view itself, so the layout around it cannot go below it. Charts
    // made with chart() directly, such as the convergence and force charts, get no such minimum
    // because they stand alone in their row.
    QWidget* view = chart(d, parent);
    view->setMinimumWidth(ui::scaled(charts::kChartReadableWidthPt, ui::uiScale(parent)));
    return view;
}

//! A row of fixed-width cells, the first leading-aligned, the others trailing.
QWidget* tableRow(const std::vector<std::pair<QString, QColor>>& cells, const std::vector<int>& widths,
                  const QFont& font, QWidget* parent) {
    // Every row is a separate widget with its own layout, so nothing but the shared widths vector
    // keeps the columns aligned. A header and its data rows must be given the same widths.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The loop ends with the shorter of the two lists: seven cells against six widths would
    // silently lose the last cell. Add a width whenever a column is added.
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        auto* cell = label(cells[i].first, font, cells[i].second, row);
        cell->setFixedWidth(widths[i]);
        cell->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        layout->addWidget(cell);
    }
    // The stretch takes the space left over, so the fixed-width cells stay together at the left
    // when the box is wider than the table.
    layout->addStretch(1);
    return row;
}

QWidget* headerRow(const std::vector<const char*>& texts, const std::vector<int>& widths, QWidget* parent) {
    std::vector<std::pair<QString, QColor>> cells;
    // The headings contain letters such as θ and η, so the bytes are decoded as UTF-8.
    for (const char* t : texts) cells.emplace_back(QString::fromUtf8(t), ui::colors::secondaryText());
    return tableRow(cells, widths, monospaced(10), parent);
}

void addTimingMap(const TimingMap& map, QVBoxLayout* stack, QWidget* parent) {
    // One width for each of the seven headings, 416 in total. The headings, these widths and the
    // cells built for each row below must keep the same number and order.
    const std::vector<int> widths{72, 60, 64, 52, 56, 60, 52};
    QGroupBox* box = section(QString::fromUtf8(kTimingTitle), parent, 3);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(headerRow({"Valve", "θ_open", "θ_close", "Δθ", "Ideal", "Lag", "Status"}, widths, box));
    layout->addWidget(ui::faintLine(QFrame::HLine, box));
    const QColor text = resolveColor(ColorRole::Primary);
    for (const TimingRow& r : map.rows) {
        // The band's colour is used for both the lag and the status symbol, so the figure and its
        // judgement cannot differ in colour; the other figures keep the plain text colour.
        const QColor band = resolveColor(r.band.color);
        layout->addWidget(tableRow({{r.label, resolveColor(r.tint, r.tintOpacity)},
                                    {r.open, text},
                                    {r.close, text},
                                    {r.duration, text},
                                    {r.ideal, text},
                                    {r.lag, band},
                                    {r.band.symbol, band}},
                                   widths, monospaced(11), box));
    }
    layout->addWidget(ui::faintLine(QFrame::HLine, box));
    // An empty line means the model has nothing to say here, and no label is added, so no blank
    // gap is left under the table. The overlap line below follows the same rule.
    if (!map.closeLagLine.isEmpty())
        layout->addWidget(label(map.closeLagLine, monospaced(9), ui::colors::secondaryText(), box));
    if (!map.overlapLine.isEmpty())
        layout->addWidget(label(map.overlapLine, monospaced(9), resolveColor(ColorRole::Orange), box));
    layout->addWidget(caption(QString::fromUtf8(kTimingCaption), box));
    stack->addWidget(box);
}

void addEffectiveCd(const std::vector<CdRow>& rows, QVBoxLayout* stack, QWidget* parent) {
    // Seven columns again, 484 in total. The first heading is an empty text, which still has to be
    // there: without it every heading would move one column to the left of its figures.
    const std::vector<int> widths{80, 72, 72, 80, 60, 65, 55};
    QGroupBox* box = section(QString::fromUtf8(kCdTitle), parent, 8);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(headerRow({"", "Cd_input", "Rated lift", "Mean open", "η_lift", "Cd_eff", "Status"}, widths, box));
    layout->addWidget(ui::faintLine(QFrame::HLine, box));
    const QColor text = resolveColor(ColorRole::Primary);
    for (const CdRow& r : rows) {
        // The band judges the lift ratio, so η_lift and the status symbol take its colour, while
        // the input and effective coefficients stay plain.
        const QColor band = resolveColor(r.band.color);
        layout->addWidget(tableRow({{r.label, resolveColor(r.tint)},
                                    {r.cdInput, text},
                                    {r.ratedLift, text},
                                    {r.meanOpen, text},
                                    {r.eta, band},
                                    {r.cdEff, text},
                                    {r.band.symbol, band}},
                                   widths, monospaced(11), box));
    }
    layout->addWidget(ui::faintLine(QFrame::HLine, box));
    layout->addWidget(caption(QString::fromUtf8(kCdCaptionFormula), box));
    layout->addWidget(caption(cdCaptionBands(), box));
    stack->addWidget(box);
}

void addCardSection(const QString& title, const CardSection& s, QVBoxLayout* stack, QWidget* parent) {
    QGroupBox* box = section(title, parent, 4);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        // A divider goes in front of each row but the first, so two rows get one line between them
        // and a single row gets none.
        if (i > 0) layout->addWidget(ui::faintLine(QFrame::HLine, box));
        // The column count comes from the row itself, so rows of different length can share a
        // section: the port-velocity section has six cards in its first row and five in its
        // second.
        auto* row = new CardColumns(static_cast<int>(s.rows[i].size()), 12, box);
        for (const MetricCardData& c : s.rows[i]) row->addCard(new ui::MetricCard(c.label, c.value, c.unit, c.color, box));
        layout->addWidget(row);
    }
    layout->addWidget(ui::faintLine(QFrame::HLine, box));
    // Made without a parent because addLayout() below hands it to the box's layout. The caption
    // has stretch 1 and takes the spare width, wrapping when it must, while the verdict keeps its
    // natural size at the right.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(s.caption, box), 1);
    bottom->addWidget(label(s.verdict.text, ui::fixedFont(11, QFont::Medium), resolveColor(s.verdict.color), box));
    layout->addLayout(bottom);
    stack->addWidget(box);
}

void addForceSection(const ForceBalanceSection& s, QVBoxLayout* stack, QWidget* parent) {
    QGroupBox* box = section(s.title, parent, 8);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(chart(s.chart, box));
    for (const QString& note : s.stateNotes) layout->addWidget(caption(note, box));

    // The legend and the cards continue on a further line rather than widen the page.
    auto* legendRow = new QWidget(box);
    // A row of plain QHBoxLayout would add up the widths of all entries and force that minimum on
    // the page; the flow layout breaks the line instead. The cards further down use it for the
    // same reason.
    auto* legend = new FlowLayout(legendRow, 16);
    legend->setContentsMargins(0, 0, 0, 0);
    for (const ForceLegendEntry& e : forceLegend()) {
        auto* item = new QWidget(legendRow);
        auto* bar = new QFrame(item);
        bar->setFixedSize(18, 2);
        // A plain QFrame does not paint its background by itself. With auto-fill on, the Window
        // colour of the palette set below fills the 18 by 2 bar, which serves as the line sample
        // of the legend entry.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, resolveColor(e.color, e.opacity));
        bar->setPalette(palette);
        auto* entry = new QHBoxLayout(item);
        entry->setContentsMargins(0, 0, 0, 0);
        entry->setSpacing(4);
        entry->addWidget(bar, 0, Qt::AlignVCenter);
        entry->addWidget(label(e.text, ui::fixedFont(10), ui::colors::secondaryText(), item));
        legend->addWidget(item);
    }
    layout->addWidget(legendRow);
    layout->addWidget(ui::faintLine(QFrame::HLine, box));

    auto* cardsRow = new QWidget(box);
    auto* cards = new FlowLayout(cardsRow, 24);
    cards->setContentsMargins(0, 0, 0, 0);
    for (const ForceCard& c : s.cards) {
        // Label and value share one small widget, so the flow layout moves them as a unit and a
        // value never lands on another line than its label.
        auto* cardBox = new QWidget(cardsRow);
        auto* card = new QVBoxLayout(cardBox);
        card->setContentsMargins(0, 0, 0, 0);
        card->setSpacing(2);
        card->addWidget(label(c.label, monospaced(10), ui::colors::secondaryText(), cardBox));
        card->addWidget(label(c.value, monospaced(11), resolveColor(c.color), cardBox));
        cards->addWidget(cardBox);
    }
    layout->addWidget(cardsRow);
    layout->addWidget(caption(ui::localizedText(l10n::L10n::forceBalanceCaption), box));
    stack->addWidget(box);
}

// All lines get the same colour, which is how refresh() tells the suction summary (blue) from the
// discharge one (orange). With no lines the box shows just its title.
QGroupBox* summaryBox(const QString& title, const std::vector<SummaryLine>& lines, ColorRole color, QWidget* parent) {
    QGroupBox* box = section(title, parent, 4);
    for (const SummaryLine& line : lines)
        box->layout()->addWidget(label(line.text, monospaced(11), resolveColor(color), box));
    return box;
}

QWidget* logBlock(const std::vector<QString>& lines, QWidget* parent) {
    auto* frame = new QFrame(parent);
    // The style sheet below selects by this name. Qt passes style sheets down to child widgets, so
    // the selector keeps the background and rounded corners off the labels inside; the two names
    // must be changed together.
    frame->setObjectName(QStringLiteral("odeLog"));
    frame->setStyleSheet(QStringLiteral("#odeLog { background: %1; border-radius: 6px; }")
                             .arg(ui::colors::css(resolveColor(ColorRole::Secondary, 0.05))));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);
    for (const QString& line : lines) {
        auto* l = label(line, monospaced(11), ui::colors::secondaryText(), frame);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    return frame;
}

}  // namespace

ODEDynamicsTab::ODEDynamicsTab(QWidget* parent) : ResultTab(parent) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
}

// Everything below reads m_model, so it is replaced first. The previous content widget must be
// handed to discardLater() before m_content is overwritten, as that pointer is the handle this
// class keeps on it; on the first call it is null and the step is skipped.
void ODEDynamicsTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = odeDynamics(result, inputs.stage);
    if (m_content) ui::discardLater(m_stack, m_content);
    m_content = new QWidget(this);
    auto* stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    // Charts in pairs beside each other where both fit, one over the other
    // otherwise: the page never grows wider than the window.
    QGroupBox* lift = section(m_model.liftTitle, m_content);
    lift->layout()->addWidget(pairedChart(m_model.liftChart, lift));
    lift->layout()->addWidget(caption(m_model.liftNote, lift));
    QGroupBox* phase = section(m_model.phaseTitle, m_content);
    phase->layout()->addWidget(pairedChart(m_model.phaseChart, phase));
    stack->addWidget(new ui::SideBySide(lift, phase, 16, m_content));

    // A nested layout, so the impact rows sit 12 apart while the sections of the page keep 16. It
    // has no parent until stack->addLayout() takes it over.
    auto* impacts = new QVBoxLayout;
    impacts->setSpacing(12);
    for (const auto& row : m_model.impactRows) {
        std::vector<QGroupBox*> boxes;
        for (const ImpactPanel& p : row) {
            boxes.push_back(section(p.title, m_content));
            boxes.back()->layout()->addWidget(pairedChart(p.chart, boxes.back()));
        }
        // SideBySide takes exactly two boxes. A row with any other count is stacked instead: a row
        // of two panels followed by a row of one gives a pair and then a single box below it, and
        // an empty row adds nothing.
        if (boxes.size() == 2)
            impacts->addWidget(new ui::SideBySide(boxes[0], boxes[1], 16, m_content));
        else
            for (QGroupBox* box : boxes) impacts->addWidget(box);
    }
    stack->addLayout(impacts);

    // Side by side where both fit, the discharge summary under the suction one otherwise.
    stack->addWidget(new ui::SideBySide(summaryBox(m_model.suctionTitle, m_model.suctionLines, ColorRole::Blue, m_content),
                                        summaryBox(m_model.dischargeTitle, m_model.dischargeLines, ColorRole::Orange,
                                                   m_content),
                                        16, m_content));

    QGroupBox* convergence = section(m_model.convergenceTitle, m_content);
    // The note stands in for the chart: when the model supplies one, its text is shown and no
    // chart is created.
    if (m_model.convergenceNote.isEmpty())
        convergence->layout()->addWidget(chart(m_model.convergenceChart, convergence));
    else
        convergence->layout()->addWidget(caption(m_model.convergenceNote, convergence));
    stack->addWidget(convergence);

    QGroupBox* log = section(QStringLiteral("ODE log"), m_content);
    log->layout()->addWidget(logBlock(m_model.logLines, log));
    stack->addWidget(log);

    // These sections are optional in the model and are dereferenced only after the test. An absent
    // one leaves no box or gap, and the order of these statements is the order on the page.
    if (m_model.timing) addTimingMap(*m_model.timing, stack, m_content);
    if (m_model.cd) addEffectiveCd(*m_model.cd, stack, m_content);
    if (m_model.portVelocity)
        addCardSection(QString::fromUtf8(kPortVelocityTitle), *m_model.portVelocity, stack, m_content);
    if (m_model.headEndForces) addForceSection(*m_model.headEndForces, stack, m_content);
    if (m_model.crankEndForces) addForceSection(*m_model.crankEndForces, stack, m_content);
    if (m_model.pressureDrop)
        addCardSection(QString::fromUtf8(kPressureDropTitle), *m_model.pressureDrop, stack, m_content);
    m_stack->addWidget(m_content);
}

}  // namespace hlm::app::results
