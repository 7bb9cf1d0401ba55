/*
 * Builds the widgets that present an optimizer run: the summary card with its best rows and Apply
 * button, the ring note, the advisor for runs without a feasible design, and the column of charts
 * and tables for one valve end. Constructors and builder functions lay out results that are
 * largely prepared beforehand, reading them once. The summary card turns the best candidate of an
 * end into an OptimizerBestRow, and its Apply and Undo clicks go to the ProjectStore. Widgets are
 * owned through Qt parents, so the stored pointers only give access to them.
 */
#include "app/optimizer/OptimizerResultSections.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/FlowLayout.h"
#include "app/analysis/performance/LowDPRingCard.h"
#include "app/charts/ChartRenderer.h"
#include "app/optimizer/OptimizerWidgets.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/analysis/LowDPRingDiagnostic.h"

namespace hlm::app::optview {

using l10n::L10n;

namespace {

// Takes a colour role and resolves it here. Secondary is the exception: it takes the interface's
// secondary text colour instead of going through charts::resolveColor.
ui::PlainLabel* text(const QString& t, double size, double scale, ColorRole color, QWidget* parent,
                     QFont::Weight weight = QFont::Normal) {
    auto* l = new ui::PlainLabel(t, parent);
    l->setFont(ui::scaledFont(size, scale, weight));
    ui::setTextColor(l, color == ColorRole::Secondary ? ui::colors::secondaryText() : charts::resolveColor(color));
    return l;
}

// Unlike text(), this takes a finished colour, so callers resolve roles themselves and must map
// Secondary on their own.
ui::WrappingLabel* wrapping(const QString& t, double size, double scale, const QColor& color, QWidget* parent,
                            QFont::Weight weight = QFont::Normal) {
    auto* l = new ui::WrappingLabel(parent);
    l->setText(t);
    l->setFont(ui::scaledFont(size, scale, weight));
    l->setColor(color);
    return l;
}

//! A small filled badge: white or coloured text on a rounded fill.
ui::PlainLabel* badge(const QString& t, const QColor& textColor, const QColor& fill, double scale, QWidget* parent,
                      QFont::Weight weight) {
    auto* l = new ui::PlainLabel(t, parent);
    l->setFont(ui::scaledFont(9, scale, weight));
    // Only the font follows the scale; the corner radius and the padding are fixed pixels.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 6px; }")
                         .arg(ui::colors::css(textColor), ui::colors::css(fill)));
    return l;
}

// Reparents the content to the new box, so callers may pass a widget created without a parent and
// need not delete it.
QGroupBox* titledBox(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

// ---- Best row ----

OptimizerBestRow::OptimizerBestRow(const BestRowModel& row, double scale, QWidget* parent)
    : QWidget(parent), m_row(row) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(3);

    // The layout starts without a parent because it is added to the column below, which then takes
    // it over.
    auto* header = new results::FlowLayout(nullptr, 6);
    const QColor end = charts::resolveColor(row.endColor);
    header->addWidget(badge(row.endLabel, end, charts::resolveColor(row.endColor, 0.15), scale, this, QFont::DemiBold));
    if (row.showsNotFeasible) {
        auto* tag = badge(row.notFeasibleText, Qt::white, ui::colors::bad(), scale, this, QFont::Bold);
        tag->setToolTip(row.notFeasibleHelp);
        header->addWidget(tag);
    }
    for (const OptChipModel& chip : row.chips) header->addWidget(new OptChip(chip, scale, this));
    column->addLayout(header);

    auto* bars = new QHBoxLayout;
    bars->setSpacing(14);
    for (const SubScoreModel& s : row.subScores) bars->addWidget(new SubScoreBar(s, scale, this));
    // The stretch takes up the spare width and keeps the bars together at the left.
    bars->addStretch(1);
    column->addLayout(bars);

    column->addWidget(wrapping(row.summary, 9, scale, ui::colors::secondaryText(), this));
    // A design that was not rated for robustness has no line at all, rather than an empty one.
    // Secondary is mapped by hand because wrapping() takes a finished colour.
    if (row.robustness) {
        column->addWidget(wrapping(row.robustness->text, 9, scale,
                                   row.robustness->color == ColorRole::Secondary
                                       ? ui::colors::secondaryText()
                                       : charts::resolveColor(row.robustness->color),
                                   this, QFont::Medium));
    }
}

// Fills the row's rounded background with a tint of the end's colour; the child widgets are drawn
// over it. The colour role is read from m_row on each paint, which is why the model is kept after
// construction.
void OptimizerBestRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(path, charts::resolveColor(m_row.endColor, 0.05));
}

// ---- Summary card ----

OptimizerSummaryCard::OptimizerSummaryCard(ProjectStore& store, const OptimizerResults& results, int stageIndex,
                                           double scale, QWidget* parent)
    : QWidget(parent) {
    const Verdict& v = results.verdict;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(16);

    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    // The title is kept as a member and, unlike the explanation further down, is a plain label
    // whose word wrap has to be switched on.
    m_title = text(v.title, 11, scale, v.titleColor, this, QFont::DemiBold);
    m_title->setWordWrap(true);  // a long verdict title never pushes Apply out of the window
    left->addWidget(m_title);
    const model::CompressorParams& stage = results.stage;
    // Under an end's best, the entered design where it beats that best, with why it was not swept.
    const auto enteredBeside = [&](model::ValveEnd end) {
        // Entries are matched by valve end, and each match adds its own title, reason and row. The
        // lambda is called only after a best row was added, so an entry for an end without a best
        // is not shown.
        for (const EnteredBeside& e : results.enteredBeside) {
            if (e.end != end) continue;
            left->addWidget(wrapping(e.title, 10, scale, ui::colors::good(), this, QFont::DemiBold));
            // Better on loss and health, yet not feasible: what blocks it stands beside the comparison.
            if (!e.blockedBy.isEmpty())
                left->addWidget(wrapping(e.blockedBy, 10, scale, ui::colors::bad(), this, QFont::DemiBold));
            left->addWidget(wrapping(e.whyNotSwept, 10, scale, ui::colors::secondaryText(), this));
            // The entry brings a finished row model, whereas the best rows are computed here from
            // a candidate and the stage. The two kinds are kept in separate lists.
            m_enteredRows.push_back(new OptimizerBestRow(e.row, scale, this));
            left->addWidget(m_enteredRows.back());
        }
    };
    // Each end is optional and suction comes first. With neither present, the left side holds just
    // the title and, if there is one, the explanation.
    if (results.bestSuc) {
        m_bestRows.push_back(new OptimizerBestRow(
            bestRow(model::ValveEnd::Suction, *results.bestSuc, stage), scale, this));
        left->addWidget(m_bestRows.back());
        enteredBeside(model::ValveEnd::Suction);
    }
    if (results.bestDis) {
        m_bestRows.push_back(new OptimizerBestRow(
            bestRow(model::ValveEnd::Discharge, *results.bestDis, stage), scale, this));
        left->addWidget(m_bestRows.back());
        enteredBeside(model::ValveEnd::Discharge);
    }
    if (!v.explanation.isEmpty()) left->addWidget(wrapping(v.explanation, 10, scale, charts::resolveColor(v.color), this));
    // Stretch 1 gives the spare width to the texts on the left, while the verdict and buttons keep
    // the width they need.
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->setAlignment(Qt::AlignCenter);
    m_verdictLabel = text(v.labelGlyph + QStringLiteral(" ") + v.label, 11, scale, v.color, this, QFont::DemiBold);
    m_verdictLabel->setAlignment(Qt::AlignHCenter);
    right->addWidget(m_verdictLabel);
    // A push button reads "&" as a shortcut marker, so the localized text is escaped to show such
    // a character as written.
    m_apply = new QPushButton(ui::escapeMnemonics(ui::localizedText(L10n::applyToProject)), this);
    // The verdict decides whether Apply can be pressed, and the tooltip carries its help text.
    // Both are set once, for the results this card was built from.
    m_apply->setEnabled(v.applyEnabled);
    m_apply->setToolTip(v.applyHelp);
    m_apply->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; "
                                          "padding: 4px 10px; } QPushButton:disabled { background: %2; }")
                               .arg(ui::colors::css(ui::colors::accent()),
                                    ui::colors::css(charts::resolveColor(ColorRole::Accent, 0.35))));
    // The card hands no candidate to the store: which design is applied is up to the store's own
    // state, not to the rows shown here.
    connect(m_apply, &QPushButton::clicked, &store, &ProjectStore::applyCandidate);
    right->addWidget(m_apply);
    // Undo appears only where the store holds a snapshot taken for this stage index. The test runs
    // once, at construction, so a card built before the snapshot exists does not gain the button
    // later.
    if (store.preApplySnapshot().count(stageIndex) > 0) {
        m_undo = new QPushButton(QStringLiteral("↩ Undo"), this);
        ui::setTextColor(m_undo, ui::colors::marginal());
        connect(m_undo, &QPushButton::clicked, &store, &ProjectStore::undoApply);
        right->addWidget(m_undo);
    }
    row->addLayout(right);
}

// Paints the rounded card behind the child widgets, in the interface's card colour and independent
// of the verdict.
void OptimizerSummaryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(path, ui::colors::cardBackground());
}

// ---- Low-ΔP ring note ----

QWidget* lowDPRingNote(const model::CompressorParams& stage, double scale, QWidget* parent) {
    // Returns a panel owned by the parent. The title depends on the stage, while the body text is
    // the same for every stage.
    auto* panel = new TintedPanel(ColorRole::Orange, 0.08, 8, parent);
    panel->setOutline(0.35);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    auto* icon = text(QStringLiteral("ⓘ"), 13, scale, ColorRole::Orange, panel, QFont::Bold);
    // Top alignment keeps the icon beside the title when the body wraps over several lines.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(text(lowDPRingNoteTitle(stage), 12, scale, ColorRole::Primary, panel, QFont::DemiBold));
    texts->addWidget(wrapping(lowDPRingNoteBody(), 10.5, scale, ui::colors::secondaryText(), panel));
    row->addLayout(texts, 1);
    return panel;
}

// ---- Advisor ----

QWidget* noFeasibleAdvisor(const OptimizerResults& results, QWidget* parent) {
    // Takes no scale, so its fonts are built at 1.0, unlike the other sections here.
    auto* panel = new TintedPanel(ColorRole::Orange, 0.08, 10, parent);
    panel->setOutline(0.30);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(text(QStringLiteral("⚠ No feasible solution found"), 12, 1.0, ColorRole::Orange, panel,
                           QFont::DemiBold));
    // Adds one end's block: a heading, then a bullet per entry with its title above its advice. It
    // captures local variables by reference and must not outlive this function.
    auto section = [&](model::ValveEnd end, const std::vector<AdvisorEntry>& entries, ColorRole color) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(4);
        stack->addWidget(text(advisorHeading(end), 11, 1.0, color, panel, QFont::DemiBold));
        for (const AdvisorEntry& e : entries) {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            line->addWidget(text(QStringLiteral("•"), 11, 1.0, ColorRole::Secondary, panel), 0, Qt::AlignTop);
            auto* body = new QVBoxLayout;
            body->setSpacing(1);
            body->addWidget(wrapping(e.title, 11, 1.0, charts::resolveColor(ColorRole::Primary), panel, QFont::Medium));
            body->addWidget(wrapping(e.advice, 10.5, 1.0, ui::colors::secondaryText(), panel));
            line->addLayout(body, 1);
            stack->addLayout(line);
        }
        column->addLayout(stack);
    };
    // The advisor list decides whether an end gets a block, but the entries shown come from the
    // diagnosis list. With both advisor lists empty, the panel holds its title alone.
    if (!results.advisorSuction.empty()) section(model::ValveEnd::Suction, results.suctionDiagnosis, ColorRole::Cyan);
    if (!results.advisorDischarge.empty()) {
        section(model::ValveEnd::Discharge, results.dischargeDiagnosis, ColorRole::Orange);
    }
    return panel;
}

// ---- End column ----

OptimizerEndColumn::OptimizerEndColumn(const EndColumn& col, const model::CompressorParams& stage, double scale,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(text(QStringLiteral("●"), 8, scale, col.color, this));
    header->addWidget(text(col.label, 13, scale, col.color, this, QFont::DemiBold));
    m_header = text(col.countText, 11, scale, ColorRole::Secondary, this);
    header->addWidget(m_header);
    header->addStretch(1);
    column->addLayout(header);

    // The chart view is created without a parent; titledBox adopts it, as it does the charts and
    // tables below.
    column->addWidget(titledBox(ui::localizedText(L10n::healthScore), new charts::ChartView(col.histogramChart), this));
    if (!col.unscoredText.isEmpty()) {
        ui::PlainLabel* unscored = text(col.unscoredText, 11, scale, ColorRole::Orange, this);
        unscored->setWordWrap(true);
        column->addWidget(unscored);
    }
    column->addWidget(titledBox(ui::localizedText(L10n::healthVsLift),
                                new BadgedChart(col.scatterChart, col.scatterBadge, col.color, scale), this));
    // The frontier box is left out entirely when the column brings no such chart.
    if (col.paretoChart) {
        column->addWidget(titledBox(ui::localizedText(L10n::paretoFrontier),
                                    new BadgedChart(*col.paretoChart, col.paretoBadge, ColorRole::Indigo, scale), this));
    }
    // The height of this table is fixed at 380, however many candidates it lists, whereas the
    // tables per type below grow with their rows.
    m_topTable = new CandidateTable(col.tableCandidates, col.best, stage, 380, scale);
    column->addWidget(titledBox(col.tableTitle, pinnedLift(m_topTable), this));

    if (col.showsGroups) {
        auto* groups = new QWidget;
        auto* stack = new QVBoxLayout(groups);
        stack->setContentsMargins(0, 4, 0, 4);
        stack->setSpacing(10);
        if (col.showsRingDiagnostic) {
            auto* card = new results::LowDPRingCard(groups);
            // The diagnostic is evaluated here from the stage and its own gauge pressures; the
            // column only says whether the card is shown.
            card->setDiagnostic(analysis::LowDPRingDiagnostic::evaluate(stage, stage.pSucGauge, stage.pDisGauge));
            stack->addWidget(card);
        }
        // An index is used because the separator needs to know whether another group follows:
        // three groups get two lines.
        for (std::size_t i = 0; i < col.groups.size(); ++i) {
            const TypeGroup& g = col.groups[i];
            // The best design's line continues under the name, at the right, where both do not fit.
            auto* entry = new QWidget(groups);
            auto* entryHeader = new results::FlowLayout(entry, 6);
            entryHeader->setContentsMargins(0, 0, 0, 0);
            auto* code = text(g.code, 11, scale, g.codeColor, entry, QFont::Bold);
            // text() has already set a font of this size and weight; this replaces it with the
            // monospaced design. The best design's line is treated the same way.
            code->setFont(ui::scaledFont(11, scale, QFont::Bold, ui::FontDesign::Monospaced));
            entryHeader->addWidget(code);
            entryHeader->addWidget(text(g.name, 11, scale, ColorRole::Secondary, entry));
            auto* best = text(g.bestText, 10, scale, g.bestColor, entry);
            best->setFont(ui::scaledFont(10, scale, QFont::Normal, ui::FontDesign::Monospaced));
            entryHeader->addWidget(best);
            entryHeader->setAlignment(best, Qt::AlignRight);
            stack->addWidget(entry);
            // The height follows the number of rows: five candidates give 36 × 5 + 30 = 210.
            const int height = 36 * static_cast<int>(g.candidates.size()) + 30;
            // The first candidate is passed as the table's best, so a group must list its best
            // design first. It must also hold at least one candidate, because front() on an empty
            // vector is undefined.
            stack->addWidget(pinnedLift(new CandidateTable(g.candidates, g.candidates.front(), stage, height, scale), groups));
            if (i + 1 < col.groups.size()) {
                auto* line = new QFrame(groups);
                line->setFrameShape(QFrame::HLine);
                stack->addWidget(line);
            }
        }
        column->addWidget(titledBox(QStringLiteral("Best by Type"), groups, this));
    }
    // Spare height collects below the last box, so the sections stay at the top with even spacing.
    column->addStretch(1);
}

}  // namespace hlm::app::optview
