/*
 * Builds the report tab's widgets and keeps them in step with the project store. build() makes the
 * page stack from scratch for one scale and one language and ends in refresh(), which chooses
 * between the placeholder and the report and pours the figures of reportTab() into the widgets
 * already there. Store signals lead to refresh(), while a language or scale change goes through
 * rebuildKeepingPlace(), because texts and fonts are fixed when the widgets are made. The summary
 * also travels the other way: typing runs writeSummary(), which puts the text into the project.
 * The widget pointers held as members point into the current page stack and are replaced at each
 * build().
 */
#include "app/report/ReportView.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "app/report/ReportTabModel.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/ResultNotes.h"
#include "app/store/StageParams.h"
#include "app/ui/Colors.h"
#include "app/ui/EmptyState.h"
#include "app/ui/FaintLine.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/SideBySide.h"
#include "app/ui/Text.h"
#include "app/ui/TileColumns.h"
#include "app/ui/UiScale.h"

#include <algorithm>

namespace hlm::app::report {

using l10n::L10n;
using ui::localizedText;

namespace {

// The editor's height limits do not follow the interface scale [px].
constexpr int kEditorMinHeight = 60;
constexpr int kEditorMaxHeight = 140;

// The label belongs to `parent`, so those made in build() go when the old page stack is deleted.
// The text stays empty until the caller or refresh() sets it.
ui::PlainLabel* label(QWidget* parent, const QFont& font, const QColor& color, bool wrap = false) {
    auto* l = new ui::PlainLabel(parent);
    l->setFont(font);
    ui::setTextColor(l, color);
    l->setWordWrap(wrap);
    return l;
}

}  // namespace

//! A titled box of label/value rows.
class ReportInfoBox : public QGroupBox {
public:
    // `rowCount` is a starting size, not a limit: the rows exist, empty, before the first
    // setRows().
    ReportInfoBox(const QString& title, std::size_t rowCount, double scale, QWidget* parent)
        : QGroupBox(title, parent), m_grid(new QGridLayout(this)), m_scale(scale) {
        m_grid->setVerticalSpacing(2);
        m_grid->setHorizontalSpacing(12);
        m_grid->setColumnStretch(1, 1);
        while (m_rows.size() < rowCount) addRow();
    }

    //! Shows every row of the model: the box grows to the rows it is given.
    void setRows(const std::vector<ReportRowText>& rows) {
        while (m_rows.size() < rows.size()) addRow();
        for (std::size_t i = 0; i < m_rows.size() && i < rows.size(); ++i) {
            m_rows[i].first->setText(rows[i].label);
            m_rows[i].second->setText(rows[i].value);
            // The value column keeps room for its widest unbroken run ("1.200 bar a").
            int widest = 0;
            // The split is at plain blanks after the units are bound to their numbers, so "1.200
            // bar a" counts as one run. The widest run counts, not their sum: runs of 40 and 62 px
            // give a minimum of 64 px with the 2 px of slack. An empty value gives 0.
            for (const QString& run : ui::withUnitsKeptWhole(rows[i].value).split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, QFontMetrics(m_rows[i].second->font()).horizontalAdvance(run) + 2);
            // Set at each call, so the column gives the room back when a shorter value follows a
            // long one.
            m_rows[i].second->setMinimumWidth(widest);
        }
    }

private:
    void addRow() {
        // A value longer than its row (a model name) wraps under itself instead of running into its label,
        // a number with its unit ("1.200 bar a") and a hyphenated name whole.
        auto* name = label(this, ui::scaledFont(11, m_scale), ui::colors::secondaryText());
        auto* value = new ui::WrappingLabel(this);
        value->setFont(ui::scaledFont(11, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        value->setColor(palette().color(QPalette::WindowText));
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Read before the push_back below, so a pair's index in m_rows is also its row in the
        // grid.
        const int row = static_cast<int>(m_rows.size());
        m_grid->addWidget(name, row, 0, Qt::AlignTop);
        m_grid->addWidget(value, row, 1);
        m_rows.push_back({name, value});
    }

    QGridLayout* m_grid;
    double m_scale;
    // Label and value of each row, in grid order. The box owns the widgets as their Qt parent; the
    // pointers here do not.
    std::vector<std::pair<ui::PlainLabel*, ui::WrappingLabel*>> m_rows;
};

// The layout has to exist before build(), which adds the page stack to it through layout(). The
// signals are connected once, to this object and not to the rebuilt widgets, so a rebuild neither
// loses nor doubles them.
ReportView::ReportView(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store), m_scale(ui::uiScale(parent)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&m_store, &ProjectStore::analysisResultChanged, this, &ReportView::refresh);
    connect(&m_store, &ProjectStore::projectChanged, this, &ReportView::refresh);
    connect(&m_store, &ProjectStore::exportingPDFChanged, this, &ReportView::refresh);
    // A refresh would not do here, since headings and button texts are set in build(). m_scale is
    // read when the signal comes, so a scale applied in the meantime is kept.
    connect(&language, &LanguageState::languageChanged, this, [this] { rebuildKeepingPlace(m_scale); });
}

void ReportView::applyScale(double scale) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // scales. An unchanged scale costs no rebuild.
    if (!(scale > 0.0) || scale == m_scale) return;
    rebuildKeepingPlace(scale);
}

void ReportView::rebuildKeepingPlace(double scale) {
    // The summary itself is in the project already (written at every edit);
    // what a rebuild would lose is where the user was.
    const int position = ui::scrollPositionAtScale(m_scroll->verticalScrollBar()->value(), m_scale, scale);
    // Anchor and caret are taken out as plain numbers because build() deletes the editor and the
    // document this cursor belongs to.
    const QTextCursor cursor = m_summary->textCursor();
    const int anchor = cursor.anchor();
    const int caret = cursor.position();
    const bool editing = m_summary->hasFocus();
    // Changed after the scroll position was converted, which needs the old scale, and before
    // build(), which reads the new one.
    m_scale = scale;
    build();
    QTextCursor restored = m_summary->textCursor();
    restored.movePosition(QTextCursor::End);
    // The end of the new text bounds both positions: an anchor at 40 in a text of 25 characters
    // lands at 25.
    const int end = restored.position();
    restored.setPosition(std::min(anchor, end));
    // The call above moves anchor and caret together; this one moves the caret alone. A selection
    // made backwards, anchor 12 and caret 5, therefore comes back backwards.
    restored.setPosition(std::min(caret, end), QTextCursor::KeepAnchor);
    m_summary->setTextCursor(restored);
    if (editing) m_summary->setFocus(Qt::OtherFocusReason);
    // The page's new height is known once its layout has run.
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The bar is also the timer's context object: if another rebuild deletes it first, the call is
    // dropped instead of reaching a dead widget.
    QTimer::singleShot(0, bar, [bar, position] { bar->setValue(position); });
}

// isHidden() asks whether the label itself was hidden, so the answer does not depend on the tab
// being on screen.
QString ReportView::resultNotesText() const { return m_notes->isHidden() ? QString() : m_notes->text(); }

bool ReportView::showsPlaceholder() const { return m_pages->currentWidget() == m_placeholder; }

void ReportView::build() {
    const double s = m_scale;
    // Takes the widgets of the previous build with it, as they are its descendants. From here
    // until they are assigned again below, the other widget members must not be used.
    if (m_pages != nullptr) delete m_pages;
    m_pages = new QStackedWidget(this);
    layout()->addWidget(m_pages);

    m_placeholder = new ui::EmptyState(localizedText(L10n::pressRunOrClick), {}, QStringLiteral("report"), m_pages);
    m_pages->addWidget(m_placeholder);

    auto* scroll = ui::pageScrollArea(m_pages);
    m_scroll = scroll;
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);
    column->setContentsMargins(20, 16, 20, 16);
    scroll->setWidget(content);
    // Second page of the stack, after the placeholder: refresh() selects it by index 1, so the
    // order of the two addWidget calls matters.
    m_pages->addWidget(scroll);

    const QColor primary = palette().color(QPalette::WindowText);
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    auto* title = label(content, ui::scaledFont(22, s, QFont::DemiBold), primary, true);
    title->setText(localizedText(L10n::reportTitle));
    m_method = label(content, ui::scaledFont(11, s), ui::colors::secondaryText(), true);
    m_generated = label(content, ui::scaledFont(10, s), ui::colors::secondaryText());
    header->addWidget(title);
    header->addWidget(m_method);
    header->addWidget(m_generated);
    m_notes = label(content, ui::scaledFont(12, s, QFont::DemiBold), ui::colors::bad(), true);
    m_notes->setObjectName(QStringLiteral("resultNote"));
    header->addWidget(m_notes);
    column->addLayout(header);
    column->addWidget(ui::faintLine(QFrame::HLine, content));

    auto* summaryBox = new QGroupBox(content);
    auto* summaryColumn = new QVBoxLayout(summaryBox);
    summaryColumn->setSpacing(6);
    auto* summaryHead = new QHBoxLayout;
    auto* summaryTitle = label(summaryBox, ui::scaledFont(11, s, QFont::DemiBold), ui::colors::secondaryText());
    summaryTitle->setText(QStringLiteral("Executive Summary"));
    m_clear = new QPushButton(QStringLiteral("Clear"), summaryBox);
    m_clear->setFlat(true);
    m_clear->setFont(ui::scaledFont(10, s));
    // Clearing fires textChanged, so writeSummary() stores the empty text and hides this button.
    connect(m_clear, &QPushButton::clicked, this, [this] { m_summary->clear(); });
    summaryHead->addWidget(summaryTitle);
    summaryHead->addStretch(1);
    summaryHead->addWidget(m_clear);
    summaryColumn->addLayout(summaryHead);
    m_summary = new QPlainTextEdit(summaryBox);
    m_summary->setFont(ui::scaledFont(11, s));
    m_summary->setMinimumHeight(kEditorMinHeight);
    m_summary->setMaximumHeight(kEditorMaxHeight);
    m_summary->setPlaceholderText(QStringLiteral(
        "Type a customer-facing summary here, or ask the AI assistant to “Draft report summary”. Appears on page 1 "
        "of the PDF."));
    connect(m_summary, &QPlainTextEdit::textChanged, this, &ReportView::writeSummary);
    summaryColumn->addWidget(m_summary);
    column->addWidget(summaryBox);

    // The two boxes stand one over the other where they do not fit beside each other.
    m_projectInfo = new ReportInfoBox(localizedText(L10n::projectInfo), 6, s, content);
    // The model gives seven operating rows, so the first setRows() adds one to these six; the
    // project box has exactly its six.
    m_operating = new ReportInfoBox(localizedText(L10n::operatingConditions), 6, s, content);
    column->addWidget(new ui::SideBySide(m_projectInfo, m_operating, 16, content));

    auto* performance = new QGroupBox(localizedText(L10n::performance), content);
    auto* cardsBox = new QVBoxLayout(performance);
    // A default stage and result serve here for the cards' labels and first units; refresh() sets
    // the values, notes, units and colours.
    const ReportTabModel names = reportTab({}, {});
    std::vector<QWidget*> tiles;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const results::MetricCardData& c = names.cards[i];
        m_cards[i] = new ui::MetricCard(c.label, {}, c.unit, charts::ColorRole::Primary, performance);
        tiles.push_back(m_cards[i]);
    }
    // Four to a row where each card keeps its words and its value's size; fewer where not.
    cardsBox->addWidget(new ui::TileColumns(tiles, 10, performance));
    column->addWidget(performance);

    m_export = new QPushButton(localizedText(L10n::exportPDF), content);
    m_export->setDefault(true);
    m_export->setFont(ui::scaledFont(13, s));
    connect(m_export, &QPushButton::clicked, &m_store, &ProjectStore::exportPDF);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(m_export);
    exportRow->addStretch(1);
    column->addLayout(exportRow);

    auto* footnote = label(content, ui::scaledFont(10, s), ui::colors::tertiaryText(), true);
    footnote->setText(localizedText(L10n::reportFooter));
    column->addWidget(footnote);
    column->addStretch(1);

    // Fills the new widgets at once; without it they would stay empty until the next store signal.
    refresh();
}

void ReportView::refresh() {
    const auto& result = m_store.analysisResult();
    // Beside a result, the inputs it was computed from, as on every page of the PDF.
    const model::CompressorParams params =
        result ? m_store.analysisInputs().stage
               : paramsForStage(m_store.currentProject(), m_store.analysisStageIndex());
    // Set before the early return, so the title names the customer beside the placeholder too.
    setWindowTitle(ui::escapeWindowTitle(reportNavigationTitle(params)));
    if (!result) {
        m_pages->setCurrentWidget(m_placeholder);
        return;
    }
    m_pages->setCurrentIndex(1);
    const ReportTabModel m = reportTab(params, *result);
    m_method->setText(ui::withUnitsKeptWhole(m.methodLine));  // "Peng-Robinson" on one line
    m_generated->setText(reportGeneratedLine(QDateTime::currentDateTime()));
    QStringList notes;
    for (const QString& note : resultNotes(m_store.reportInputsChanged(), m_store.laterRunRefusal(), result->nonFiniteFields)) notes << note;
    m_notes->setText(notes.join(QLatin1Char('\n')));
    // Hiding the empty label spares its gap in the header, and resultNotesText() reads this same
    // flag.
    m_notes->setVisible(!notes.isEmpty());
    m_projectInfo->setRows(m.projectInfo);
    m_operating->setRows(m.operatingConditions);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setValue(m.cards[i].value);
        m_cards[i]->setNote(m.cards[i].note);
        // A quantity not computed has no unit: each result says its own.
        m_cards[i]->setUnit(m.cards[i].unit);
        m_cards[i]->setColor(m.cards[i].color);
        // Measured after the new value, note and unit are in place.
        m_cards[i]->setMinimumWidth(m_cards[i]->wholeWidth());
    }
    // Edits made elsewhere (the assistant) show at once; the editor's own do
    // not reset its cursor.
    const QString summary = QString::fromStdString(m_store.currentProject().executiveSummary);
    if (m_summary->toPlainText() != summary) {
        // Keeps setPlainText() from firing textChanged, which would make writeSummary() write to
        // the store in the middle of a refresh.
        const QSignalBlocker quiet(m_summary);
        m_summary->setPlainText(summary);
    }
    // Needed here as well as in writeSummary(), which does not run while the signals are blocked.
    m_clear->setVisible(!summary.isEmpty());
    // Off while an export runs; exportingPDFChanged leads back here and turns it on again.
    m_export->setEnabled(!m_store.isExportingPDF());
}

// Copies the whole project, changes the one field and hands it back. When a refresh follows, it
// finds the editor's text equal to the stored one and leaves the cursor alone.
void ReportView::writeSummary() {
    model::HLMProject project = m_store.currentProject();
    project.executiveSummary = m_summary->toPlainText().toStdString();
    m_store.setCurrentProject(project);
    m_clear->setVisible(!project.executiveSummary.empty());
}

}  // namespace hlm::app::report
