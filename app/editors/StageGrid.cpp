/*
 * Shows the stages as columns of a table whose rows and sections come from stageGridSections().
 * Store signals lead to refresh(), which compares a key of the wanted structure with the one
 * built: a difference rebuilds the widgets, while equal keys just get new values. A rebuild is put
 * off while a field is being edited and made up for when the edit ends. User input goes through
 * commitText() or writeStage() to the store, not straight into other cells. The raw widget
 * pointers in m_cells and m_headers belong to the current body, so they are cleared whenever it is
 * replaced.
 */
#include "app/editors/StageGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "app/editors/CommitLineEdit.h"
#include "app/editors/LowDPRingBadge.h"
#include "app/editors/TypedNumberText.h"
#include "app/editors/ValvePickerModel.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/FaintLine.h"
#include "app/ui/Fonts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PlainText.h"
#include "app/ui/RefusedMark.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "core/l10n/L10n.h"
#include "core/util/Format.h"

namespace hlm::app::editors {

using model::CompressorParams;
using ui::scaled;

namespace {


//! One stage column of a row: tinted on odd columns, a short divider on its right.
class CellBox : public QWidget {
public:
    // The scale is fixed at construction; a new scale changes the rebuild key, so these boxes are
    // replaced rather than resized.
    CellBox(bool tinted, double scale, QWidget* parent) : QWidget(parent), m_tinted(tinted), m_scale(scale) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_tinted) {
            QColor tint = ui::colors::cardBackground();
            tint.setAlphaF(0.6);
            p.fillRect(rect(), tint);
        }
        QColor line = palette().color(QPalette::Mid);
        line.setAlphaF(0.5);
        p.setPen(line);
        // The divider is centred and no longer than the cell is high. In a cell 40 pixels high
        // with a limit of 24, top is 8 and the line runs from 8 to 32.
        const int h = std::min(height(), scaled(24, m_scale));
        const int top = (height() - h) / 2;
        p.drawLine(width() - 1, top, width() - 1, top + h);
    }

private:
    bool m_tinted = false;
    double m_scale = 1.0;
};

//! A grid row: draws the divider under it, inset by the label column.
class RowFrame : public QWidget {
public:
    RowFrame(int insetPx, QWidget* parent) : QWidget(parent), m_inset(insetPx) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor line = palette().color(QPalette::Mid);
        line.setAlphaF(0.35);
        p.setPen(line);
        // Starts at the inset so the line under a row leaves the label column mostly clear, and
        // sits on the row's last pixel line, inside the widget's own area.
        p.drawLine(m_inset, height() - 1, width(), height() - 1);
    }

private:
    int m_inset = 0;
};

QFrame* divider(QWidget* parent) {
    QFrame* line = ui::faintLine(QFrame::HLine, parent);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

// ---- StageHeaderCell ----

StageHeaderCell::StageHeaderCell(int stage, double scale, QWidget* parent) : QWidget(parent), m_stage(stage) {
    setCursor(Qt::PointingHandCursor);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, scaled(6, scale), 0, scaled(6, scale));
    box->setSpacing(2);
    m_title = new ui::PlainLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(ui::scaledFont(12, scale, QFont::DemiBold));
    m_subtitle = new ui::PlainLabel(this);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setFont(ui::scaledFont(10, scale));
    ui::setTextColor(m_subtitle, ui::colors::secondaryText());
    // Over the column's first cell width, where its fields stand: a column widened for a long
    // menu text names its stage above the fields a narrow view still shows.
    for (QLabel* text : {m_title, m_subtitle}) {
        // This minimum width has a second use: paintEvent() reads it back from the title as the
        // width of the selection mark.
        text->setMinimumWidth(scaled(StageGrid::kCellWidth, scale));
        box->addWidget(text, 0, Qt::AlignLeft);
    }
}

// Called on each value refresh, so the texts are set every time, while the title colour and the
// repaint are meant for a change of selection. The selected flag stored here is what paintEvent()
// goes by.
void StageHeaderCell::setContent(const QString& title, const QString& subtitle, bool selected) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    if (selected != m_selected || m_title->palette().color(QPalette::WindowText) == QColor()) {
        m_selected = selected;
        ui::setTextColor(m_title, selected ? ui::colors::accent() : palette().color(QPalette::WindowText));
        update();
    }
}

QString StageHeaderCell::title() const { return m_title->text(); }
QString StageHeaderCell::subtitle() const { return m_subtitle->text(); }

void StageHeaderCell::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Emitted last, since a listener that changes the selection can cause a rebuild that discards
    // this cell. Nothing here touches the cell afterwards.
    emit clicked(m_stage);
}

void StageHeaderCell::paintEvent(QPaintEvent*) {
    // An unselected header paints nothing of its own, leaving the row's background to show behind
    // the labels.
    if (!m_selected) return;
    // Marked over its title, where its fields stand: the rest of a column widened for a long menu
    // text would read as an empty tab where the names hide the fields.
    const int marked = std::min(width(), m_title->minimumWidth());
    QPainter p(this);
    QColor tint = ui::colors::accent();
    tint.setAlphaF(0.08);
    p.fillRect(QRect(0, 0, marked, height()), tint);
    // A solid line two pixels high along the bottom edge, as wide as the faint tint above it.
    p.fillRect(QRect(0, height() - 2, marked, 2), ui::colors::accent());
}

// ---- StageGrid ----

StageGrid::StageGrid(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store) {
    m_scale = ui::uiScale(parent);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // Project, selection, mark and language changes share one entry point. refresh() works out for
    // itself whether the structure or just the values have changed, so the signals need not say.
    connect(&m_store, &ProjectStore::projectChanged, this, &StageGrid::refresh);
    connect(&m_store, &ProjectStore::selectedStageIndexChanged, this, &StageGrid::refresh);
    connect(&m_store, &ProjectStore::marksRefusedInputsChanged, this, &StageGrid::refresh);
    connect(&language, &LanguageState::languageChanged, this, &StageGrid::refresh);
    // A rebuild held back for an edit in progress runs once the edit is over.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // The zero timer lets the focus change finish first. Rebuilding inside the signal would
        // replace widgets while Qt is still moving the focus between them.
        if (m_rebuildPending) QTimer::singleShot(0, this, &StageGrid::refresh);
    });
    refresh();
}

void StageGrid::setValveSketchPresenter(std::function<void(model::ValveType)> presenter) {
    m_sketchPresenter = std::move(presenter);
    // Whether a presenter is set feeds into context() and so into the sections, which is how the
    // diagram link can appear or go.
    refresh();
}

void StageGrid::setScale(double scale) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // values.
    if (!(scale > 0.0) || scale == m_scale) return;
    m_scale = scale;
    refresh();
}

// Returns a list by value, so a caller works on one consistent snapshot even if the store changes
// meanwhile.
std::vector<CompressorParams> StageGrid::stages() const { return m_store.allStageParams(); }

StageGridContext StageGrid::context() const {
    StageGridContext context;
    const int selected = m_store.selectedStageIndex();
    // A negative selection means none. Casting it would also give a huge number, but the largest
    // size_t states the case openly and matches no stage index.
    context.selectedStageIndex =
        selected >= 0 ? static_cast<std::size_t>(selected) : std::numeric_limits<std::size_t>::max();
    context.typeDiagramAvailable = static_cast<bool>(m_sketchPresenter);
    return context;
}

std::vector<GridSectionModel> StageGrid::currentSections(const std::vector<CompressorParams>& stages) const {
    return stageGridSections(stages, context());
}

// Adds to the structure what the sections alone do not tell: the number of columns and the scale.
// The scale counts to four decimals, so 1.25 becomes "scale=1.2500", and 1.25001 would give the
// same key and no rebuild.
std::string StageGrid::rebuildKey(const std::vector<GridSectionModel>& sections, std::size_t stageCount) const {
    return gridStructureKey(sections) + util::sprintf("stages=%d scale=%.4f", static_cast<long long>(stageCount), m_scale);
}

// Looks at line edits alone, since a checkbox or a menu choice is written at once and holds no
// unfinished input.
bool StageGrid::editInProgress() const {
    return std::any_of(m_cells.begin(), m_cells.end(), [](const Cell& c) { return c.edit && c.edit->isEditing(); });
}

// Decides between three outcomes: same key, values only; new key, rebuild and then values; new key
// during an edit, values into the old widgets and a pending flag. m_builtKey stays unchanged in
// the last case, so the next call sees the difference again.
void StageGrid::refresh() {
    const auto st = stages();
    auto sections = currentSections(st);
    const std::string key = rebuildKey(sections, st.size());
    if (key != m_builtKey) {
        if (editInProgress()) {
            // Rebuilding now would destroy the field the user is typing in.
            m_rebuildPending = true;
            // The old cells may now outnumber the stages or be too few for them, which is why
            // refreshValues() checks each index against the new list.
            refreshValues(st);
            return;
        }
        rebuild(std::move(sections), st.size());
        m_builtKey = key;
    }
    // Reached when the widgets match the wanted structure, including when a change that was held
    // back has been undone in the meantime.
    m_rebuildPending = false;
    refreshValues(st);
}

// Replaces the whole body in a fixed order: note the focused cell, drop the pointers, discard the
// old body, build the new one, restore the focus. Values are left blank here; refreshValues() has
// to follow.
void StageGrid::rebuild(std::vector<GridSectionModel> sections, std::size_t stageCount) {
    // Keep the keyboard focus on the same cell across the rebuild.
    std::string focusKey;
    int focusStage = -1;
    if (QWidget* fw = QApplication::focusWidget()) {
        // The focus is remembered by row key and stage, not by pointer, because the widget itself
        // will be gone and its counterpart must be found among the new cells.
        for (const Cell& c : m_cells) {
            if (fw == c.edit || fw == c.check || fw == c.menu) {
                focusKey = c.row.key;
                focusStage = c.stage;
            }
        }
    }

    // These hold pointers into the old body, so they are emptied before it is discarded and before
    // the builders below append to them.
    m_cells.clear();
    m_headers.clear();
    m_badge = nullptr;
    m_typeDiagramButton = nullptr;
    if (m_body) ui::discardLater(m_layout, m_body);  // a cell of it may still be inside its own signal
    m_sections = std::move(sections);

    // Must exist before the build methods run, since they use m_body as the parent of their rows.
    m_body = new QWidget(this);
    auto* box = new QVBoxLayout(m_body);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_headerRow = buildHeaderRow(stageCount);
    box->addWidget(m_headerRow);
    box->addWidget(divider(m_body));
    for (const auto& section : m_sections) box->addWidget(buildSection(section, stageCount));
    m_layout->addWidget(m_body);
    ++m_rebuildCount;

    // With no focused cell the key is empty and the stage is -1, which matches nothing. If the row
    // or stage has disappeared, the focus is not restored. Where a cell has both an edit and a
    // checkbox, the edit gets it.
    if (const Cell* c = findCell(focusKey, focusStage)) {
        QWidget* w = c->edit ? static_cast<QWidget*>(c->edit) : c->check ? static_cast<QWidget*>(c->check) : c->menu;
        if (w) w->setFocus(Qt::OtherFocusReason);
    }
}

// The two parts are scaled separately and then added, just as the rows use them for left margin
// and label width. Scaling the sum could round differently and be a pixel off.
int StageGrid::labelColumnRight() const { return scaled(16, m_scale) + scaled(kLabelWidth, m_scale); }

int StageGrid::headerRowHeight() const { return m_headerRow ? m_headerRow->height() : 0; }

std::vector<StageColumnSpan> StageGrid::stageColumnSpans() const {
    // Each column's fields stand at its leading edge inside the cell's margin, however wide the column.
    const int margin = scaled(8, m_scale);
    const int fieldWidth = scaled(kCellWidth - 16, m_scale);
    std::vector<StageColumnSpan> spans;
    // Walks the columns from the label's right edge. With that edge at 300, a margin of 8 and
    // widths of 200 and 260, the columns span 300 to 500 and 500 to 760, and their fields start at
    // 308 and 508.
    int left = labelColumnRight();
    for (const int width : m_columnWidths) {
        spans.push_back({left, left + width, left + margin, left + margin + fieldWidth});
        left += width;
    }
    return spans;
}

QWidget* StageGrid::buildHeaderRow(std::size_t stageCount) {
    auto* row = new QWidget(m_body);
    // The row fills its own background, so whatever lies behind it does not show through between
    // the labels.
    row->setAutoFillBackground(true);
    row->setBackgroundRole(QPalette::Window);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(scaled(16, m_scale), scaled(4, m_scale), 0, scaled(4, m_scale));
    h->setSpacing(0);
    auto* label = new ui::PlainLabel(ui::localizedText(l10n::L10n::parameter), row);
    label->setFont(ui::scaledFont(11, m_scale, QFont::DemiBold));
    ui::setTextColor(label, ui::colors::secondaryText());
    label->setFixedWidth(scaled(kLabelWidth, m_scale));
    h->addWidget(label);
    for (std::size_t i = 0; i < stageCount; ++i) {
        auto* cell = new StageHeaderCell(static_cast<int>(i), m_scale, row);
        // A starting width; fitColumnWidths() sets the final one for headers and cells together,
        // which keeps the columns aligned.
        cell->setFixedWidth(scaled(kCellWidth, m_scale));
        // The header does not mark itself as selected. The click goes to the store, and the
        // selection signal brings the new state back to all headers through refresh().
        connect(cell, &StageHeaderCell::clicked, this, [this](int stage) { m_store.setSelectedStageIndex(stage); });
        m_headers.push_back(cell);
        h->addWidget(cell);
    }
    // Spare width goes to the right of the last stage, here and in the rows, so columns keep their
    // set widths and stay in line.
    h->addStretch(1);
    return row;
}

// Builds a header button and a content widget with the rows. Collapsing hides the content but
// keeps its cells, so their values go on being refreshed and no rebuild is needed to open it
// again.
QWidget* StageGrid::buildSection(const GridSectionModel& section, std::size_t stageCount) {
    auto* frame = new QWidget(m_body);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // A section seen for the first time starts open. For a known key try_emplace leaves the stored
    // state as it is, so a collapsed section stays collapsed across rebuilds.
    auto [it, inserted] = m_expanded.try_emplace(section.key, true);
    const bool expanded = it->second;

    auto* header = new QPushButton(frame);
    header->setObjectName(ui::toQString("section-" + section.key));
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setFont(ui::scaledFont(11, m_scale, QFont::DemiBold));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Window);
    header->setStyleSheet(ui::sprintf("QPushButton { text-align: left; border: none; padding: %dpx %dpx; color: %s; }",
                                      scaled(6, m_scale), scaled(16, m_scale),
                                      ui::colors::css(ui::colors::secondaryText()).toStdString()));
    const QString title = ui::escapeMnemonics(ui::toQString(section.title));
    auto headerText = [title](bool open) { return (open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + title; };
    header->setText(headerText(expanded));
    v->addWidget(header);

    auto* content = new QWidget(frame);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const auto& row : section.rows) rows->addWidget(buildRow(row, stageCount));
    content->setVisible(expanded);
    v->addWidget(content);
    v->addWidget(divider(frame));

    // The handler outlives the section model it was built from, which the next rebuild replaces,
    // so it keeps its own copy of the key.
    const std::string key = section.key;
    connect(header, &QPushButton::clicked, this, [this, key, header, content, headerText] {
        const bool open = !m_expanded[key];
        m_expanded[key] = open;
        content->setVisible(open);
        header->setText(headerText(open));
    });
    return frame;
}

// Returns one of three things: the diagram link, the badge line, or a labelled row with one cell
// per stage. The first two span the grid and add nothing to m_cells; they are reached through
// their own members instead.
QWidget* StageGrid::buildRow(const GridRowModel& row, std::size_t stageCount) {
    const int lead = scaled(kLabelWidth + 16, m_scale);
    if (row.rowKind == RowKind::TypeDiagramLink) {
        auto* line = new QWidget(m_body);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(lead, scaled(2, m_scale), 0, scaled(2, m_scale));
        m_typeDiagramButton = new QPushButton(QStringLiteral("ⓘ Show type diagram"), line);
        m_typeDiagramButton->setFlat(true);
        m_typeDiagramButton->setCursor(Qt::PointingHandCursor);
        m_typeDiagramButton->setFont(ui::scaledFont(10, m_scale));
        m_typeDiagramButton->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: %1; }").arg(ui::colors::css(ui::colors::accent())));
        connect(m_typeDiagramButton, &QPushButton::clicked, this, [this] {
            // The presenter is looked up at the time of the click, as it may have been replaced or
            // removed since the button was made.
            if (!m_sketchPresenter) return;
            const auto st = stages();
            const int sel = m_store.selectedStageIndex();
            // Falls back to the first stage when nothing valid is selected: with three stages, a
            // selection of -1 or 5 gives index 0.
            const std::size_t i = sel >= 0 && static_cast<std::size_t>(sel) < st.size() ? static_cast<std::size_t>(sel) : 0;
            m_sketchPresenter(st[i].valveType);
        });
        h->addWidget(m_typeDiagramButton);
        h->addStretch(1);
        return line;
    }
    if (row.rowKind == RowKind::LowDPBadge) {
        auto* line = new QWidget(m_body);
        line->setObjectName(QStringLiteral("lowDPBadgeLine"));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(lead, 4, 0, 4);
        // Created without a diagnosis. refreshValues() supplies it for the selected stage and
        // shows or hides the whole line with it.
        m_badge = new LowDPRingBadge(line);
        h->addWidget(m_badge);
        h->addStretch(1);
        return line;
    }

    auto* frame = new RowFrame(scaled(kLabelWidth, m_scale), m_body);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(scaled(16, m_scale), 0, 0, 0);
    h->setSpacing(0);
    auto* label = new ui::PlainLabel(ui::toQString(row.label), frame);
    label->setObjectName(ui::toQString("label-" + row.key));
    label->setFont(ui::scaledFont(12, m_scale));
    label->setWordWrap(true);
    label->setFixedWidth(scaled(kLabelWidth, m_scale));
    // Allows two lines of text and two pixels more, so a line spacing of 15 gives 32. A longer
    // label is cut there, and the tooltip holds its full text.
    label->setMaximumHeight(2 * QFontMetrics(label->font()).lineSpacing() + 2);
    label->setToolTip(ui::toQString(row.label));
    h->addWidget(label);
    for (std::size_t i = 0; i < stageCount; ++i) {
        // Tints the second, fourth and further even columns, as the index counts from zero.
        auto* box = new CellBox(i % 2 == 1, m_scale, frame);
        box->setFixedWidth(scaled(kCellWidth, m_scale));
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(scaled(8, m_scale), scaled(4, m_scale), scaled(8, m_scale), scaled(4, m_scale));
        inner->setSpacing(0);
        // At the column's leading edge: a column widened for a long menu text keeps its fields in view
        // beside the labels, where a narrow view would leave them past its right edge.
        inner->addWidget(buildCell(row, static_cast<int>(i)), 0, Qt::AlignLeft | Qt::AlignVCenter);
        // buildCell() has just appended exactly one cell, so the last entry is the one inside this
        // box. An early return there without the append would attach the box to the wrong cell.
        m_cells.back().box = box;
        h->addWidget(box);
    }
    h->addStretch(1);
    return frame;
}

// Creates the input for one stage, connects it and records it in m_cells. The cell keeps a copy of
// the row, so it does not depend on the lifetime of the section model.
QWidget* StageGrid::buildCell(const GridRowModel& row, int stage) {
    const int width = scaled(kCellWidth - 16, m_scale);
    Cell cell{row, stage};
    QWidget* result = nullptr;

    auto makeEdit = [&](QWidget* parent, int w) {
        auto* edit = new CommitLineEdit(parent);
        edit->setObjectName(ui::toQString(row.key + "-" + util::sprintf("%d", stage)));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFont(ui::scaledFont(12, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        edit->setFixedWidth(w);
        // Copied for the handler, because the row is passed by reference and the connection lasts
        // beyond this call.
        const GridRowModel rowCopy = row;
        connect(edit, &CommitLineEdit::committed, this,
                [this, rowCopy, stage](const QString& text) { commitText(rowCopy, stage, text); });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // Covers an edit that ends with Enter, where the focus stays in the field and no focus
            // change would start the held-back rebuild. The timer again lets the field's own
            // signal finish first.
            if (m_rebuildPending) QTimer::singleShot(0, this, &StageGrid::refresh);
        });
        return edit;
    };

    switch (row.cell) {
        case CellKind::Number:
        case CellKind::Integer: {
            cell.edit = makeEdit(this, width);
            result = cell.edit;
            break;
        }
        case CellKind::Checkbox: {
            auto* check = new QCheckBox(this);
            check->setObjectName(ui::toQString(row.key + "-" + util::sprintf("%d", stage)));
            // The setter is copied out of the row so that the connection does not refer to it
            // later.
            auto setFlag = row.setFlag;
            connect(check, &QCheckBox::clicked, this, [this, stage, setFlag](bool on) {
                writeStage(stage, [&](CompressorParams& p) { setFlag(p, on); });
            });
            cell.check = check;
            result = check;
            break;
        }
        case CellKind::KReal: {
            auto* holder = new QWidget(this);
            holder->setFixedWidth(width);
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(4);
            h->addStretch(1);
            // At scale 1 the edit is 28 narrower than the holder around it. That makes room for
            // the checkbox of 20 and the gap of 4, with 4 to spare.
            cell.edit = makeEdit(holder, scaled(kCellWidth - 44, m_scale));
            h->addWidget(cell.edit);
            auto* check = new QCheckBox(holder);
            check->setObjectName(ui::toQString(row.key + "Locked-" + util::sprintf("%d", stage)));
            check->setToolTip(QStringLiteral("Lock k override"));
            check->setFixedWidth(scaled(20, m_scale));
            auto setFlag = row.setFlag;
            connect(check, &QCheckBox::clicked, this, [this, stage, setFlag](bool on) {
                writeStage(stage, [&](CompressorParams& p) { setFlag(p, on); });
            });
            h->addWidget(check);
            // The cell records both widgets, so refreshValues() can tie the edit's enabled state
            // to the lock.
            cell.check = check;
            result = holder;
            break;
        }
        // The remaining kinds are choices from a menu. The button is a plain frame for it, and
        // both its text and its final width come from refreshValues().
        default: {
            auto* button = new QToolButton(this);
            button->setObjectName(ui::toQString(row.key + "-" + util::sprintf("%d", stage)));
            button->setAutoRaise(true);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setFont(ui::scaledFont(11, m_scale));
            button->setFixedWidth(width);
            button->setStyleSheet(QStringLiteral("QToolButton { text-align: right; }"));
            auto* menu = new QMenu(button);
            const CellKind kind = row.cell;
            connect(menu, &QMenu::aboutToShow, this, [this, menu, kind, stage] {
                // The menu is filled each time it opens, so the choices match the record as it is
                // then. Clearing first keeps entries from an earlier opening from piling up.
                menu->clear();
                const auto* record = m_store.currentProject().stage(static_cast<std::size_t>(stage));
                // The stage may have been removed since the cell was built; the menu then stays
                // empty.
                if (!record) return;
                for (auto& choice : menuChoices(kind, *record)) {
                    QAction* action = menu->addAction(ui::escapeMnemonics(ui::toQString(choice.text)));
                    // Copied because the list of choices is a temporary of this loop, while the
                    // action may be triggered after it has gone.
                    auto apply = choice.apply;
                    connect(action, &QAction::triggered, this, [this, stage, apply] { writeStage(stage, apply); });
                }
            });
            button->setMenu(menu);
            cell.menu = button;
            result = button;
            break;
        }
    }
    m_cells.push_back(std::move(cell));
    return result;
}

void StageGrid::fitColumnWidths(const std::vector<CompressorParams>& st) {
    // Has to be the same font that buildCell() gives the menu buttons, or the measured widths
    // would not fit the texts shown.
    const QFontMetrics fm(ui::scaledFont(11, m_scale));
    // Two pixels over the rounded advance, which eliding would otherwise take as too little.
    const auto widths = stageColumnWidths(
        m_sections, st, scaled(kCellWidth, m_scale), scaled(16, m_scale) + scaled(kMenuChrome, m_scale) + 2,
        [&fm](std::string_view text) { return fm.horizontalAdvance(ui::toQString(std::string(text))); });
    // Keeps widths for columns that have been built. If a fourth stage arrives while a rebuild is
    // held back, four widths come in but three are stored, matching the three headers.
    m_columnWidths.assign(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(std::min(widths.size(), m_headers.size())));
    for (std::size_t i = 0; i < m_headers.size() && i < widths.size(); ++i) m_headers[i]->setFixedWidth(widths[i]);
    for (Cell& c : m_cells) {
        if (c.stage < 0 || static_cast<std::size_t>(c.stage) >= widths.size()) continue;
        const int w = widths[static_cast<std::size_t>(c.stage)];
        if (c.box) c.box->setFixedWidth(w);
        // Takes off the cell's two side margins, 8 left and 8 right before scaling, so the button
        // fills the rest of the box.
        if (c.menu) c.menu->setFixedWidth(w - scaled(16, m_scale));
    }
}

// Brings the existing widgets up to date without creating any. Widths must come first, since the
// menu texts further down are shortened to the width their button has by then.
void StageGrid::refreshValues(const std::vector<CompressorParams>& st) {
    fitColumnWidths(st);
    const int selected = m_store.selectedStageIndex();
    for (std::size_t i = 0; i < m_headers.size() && i < st.size(); ++i) {
        m_headers[i]->setContent(ui::toQString(stageHeaderTitle(i)), ui::toQString(stageHeaderSubtitle(st[i])),
                                 selected >= 0 && static_cast<std::size_t>(selected) == i);
    }
    // After a refused run, the inputs it names as the stage's run reads them, mended or not; each
    // mark names its stage, as a chain refused at a later stage asks.
    std::vector<std::map<std::string, std::string>> refused(st.size());
    // Worked out once per stage before the cells are visited, so the rows of a stage share one
    // result. Without marking, the maps stay empty and no cell finds a reason.
    if (m_store.marksRefusedInputs()) {
        for (std::size_t i = 0; i < st.size(); ++i)
            refused[i] = refusedInputs(m_store.paramsForStage(static_cast<int>(i)), m_store.currentProject().gasMixture);
    }
    const NumberMarks marks = desktopNumberMarks();
    for (Cell& c : m_cells) {
        // Skips cells of a stage that is gone, which can happen while a rebuild is held back.
        if (c.stage < 0 || static_cast<std::size_t>(c.stage) >= st.size()) continue;
        const CompressorParams& record = st[static_cast<std::size_t>(c.stage)];
        const auto& stageRefused = refused[static_cast<std::size_t>(c.stage)];
        const auto why = stageRefused.find(c.row.key);
        ui::markRefusedInput(c.edit, why == stageRefused.end()
                                         ? QString()
                                         : ui::toQString(stageHeaderTitle(static_cast<std::size_t>(c.stage)) +
                                                         " — " + why->second));
        // A field the stage's valve type does not use reads "—" and takes no edit.
        const bool applies = rowAppliesTo(c.row, record);
        if (c.box) c.box->setToolTip(applies ? QString() : ui::localizedText(l10n::L10n::notUsedByValveType));
        if (c.edit) {
            // Set again on each refresh, so a field becomes editable once the stage's valve type
            // changes to one that uses it.
            c.edit->setReadOnly(!applies);
            c.edit->showValue(ui::toQString(withMarks(cellText(c.row, record), marks)));
        }
        if (c.check) c.check->setEnabled(applies);
        if (c.menu) c.menu->setEnabled(applies);
        if (c.row.cell == CellKind::KReal && c.edit) {
            // The lock decides whether the k value can be typed: unlocked, the field is disabled
            // and drawn in the secondary colour but still shows a value.
            const bool locked = c.row.getFlag(record);
            c.edit->setEnabled(locked);
            ui::setTextColor(c.edit, locked ? palette().color(QPalette::Text) : ui::colors::secondaryText());
        }
        if (c.check && c.row.getFlag) {
            // The box is following the record here, so its state signals are held back and not
            // reported as a change.
            const QSignalBlocker block(c.check);
            c.check->setChecked(c.row.getFlag(record));
        }
        if (c.menu) {
            const QString text = applies ? ui::toQString(menuCellText(c.row.cell, record)) : QStringLiteral("—");
            const QFontMetrics fm(c.menu->font());
            const int room = c.menu->width() - scaled(kMenuChrome, m_scale);
            // The text is shortened in the middle so that its start and end both stay readable,
            // and the tooltip holds it in full. Escaping comes after the shortening, since the
            // doubled ampersands would otherwise be measured as visible text.
            c.menu->setText(ui::escapeMnemonics(fm.elidedText(text, Qt::ElideMiddle, room)));
            c.menu->setToolTip(text);
        }
    }
    if (m_badge) {
        QWidget* line = m_badge->parentWidget();
        if (selected >= 0 && static_cast<std::size_t>(selected) < st.size()) {
            const CompressorParams& p = st[static_cast<std::size_t>(selected)];
            m_badge->setDiagnostic(analysis::LowDPRingDiagnostic::evaluate(p, p.pSucGauge, p.pDisGauge), m_scale);
        }
        // Asks whether the badge would show if its line did. Plain isVisible() would be false
        // inside a hidden line, and once hidden the line could not come back.
        line->setVisible(m_badge->isVisibleTo(line));
    }
}

// Takes typed text through three stages: number marks are resolved to a plain decimal point, the
// row applies the result to a copy of the record, and the store receives that copy. A failure on
// the way leaves the record as it was.
void StageGrid::commitText(const GridRowModel& row, int stage, const QString& text) {
    const auto* record = m_store.currentProject().stage(static_cast<std::size_t>(stage));
    if (!record) return;
    // Refused: the cell shows the stored value again and the status line says why,
    // in the language of the moment, from the rows of the grid as it was.
    const auto refuse = [&](std::function<std::optional<std::string>(const GridRowModel&)> why) {
        // Captures the stages, the context and the row key by value, so the message can be built
        // again later without relying on this grid's current rows.
        m_store.setRefusedEntryStatus([stages = stages(), context = context(), key = row.key, why = std::move(why)] {
            const auto sections = stageGridSections(stages, context);
            const GridRowModel* refused = findRow(sections, key);
            // The row is looked up by key in freshly made sections to get its label anew. If it is
            // not found, the message is empty.
            const auto text = refused ? why(*refused) : std::nullopt;
            return text ? ui::toQString(*text) : QString();
        });
    };
    const NumberMarks marks = desktopNumberMarks();
    const std::optional<std::string> typed = pointText(text.toStdString(), marks);
    if (!typed) {
        return refuse([marks, text = text.toStdString()](const GridRowModel& r) -> std::optional<std::string> {
            return unreadNumberRefusal(r.label, text, marks);
        });
    }
    const auto updated = applyTypedText(row, *record, *typed);
    if (!updated) {
        // A status is set when the row can give a reason for the refusal; otherwise the entry is
        // dropped without a message.
        if (typedRefusal(row, *typed)) refuse([typed = *typed](const GridRowModel& r) { return typedRefusal(r, typed); });
        return;
    }
    m_store.setStageParams(stage, *updated);
}

// The common path for checkboxes and menu choices. It edits a copy of the current record, so
// members other than the changed one are kept, and does nothing if the stage no longer exists.
void StageGrid::writeStage(int stage, const std::function<void(CompressorParams&)>& change) {
    const auto* record = m_store.currentProject().stage(static_cast<std::size_t>(stage));
    if (!record) return;
    CompressorParams updated = *record;
    change(updated);
    m_store.setStageParams(stage, updated);
}

// The pointer refers into m_cells and is valid until the next rebuild, so callers should use it at
// once and not store it.
const StageGrid::Cell* StageGrid::findCell(std::string_view rowKey, int stage) const {
    for (const Cell& c : m_cells) {
        if (c.row.key == rowKey && c.stage == stage) return &c;
    }
    return nullptr;
}

CommitLineEdit* StageGrid::lineEdit(std::string_view rowKey, int stage) const {
    const Cell* c = findCell(rowKey, stage);
    // Null has two meanings here and in the two lookups below: there is no such cell, or the cell
    // has no widget of this kind.
    return c ? c->edit : nullptr;
}

QCheckBox* StageGrid::checkBox(std::string_view rowKey, int stage) const {
    const Cell* c = findCell(rowKey, stage);
    return c ? c->check : nullptr;
}

QToolButton* StageGrid::menuButton(std::string_view rowKey, int stage) const {
    const Cell* c = findCell(rowKey, stage);
    return c ? c->menu : nullptr;
}

StageHeaderCell* StageGrid::headerCell(int stage) const {
    return stage >= 0 && static_cast<std::size_t>(stage) < m_headers.size() ? m_headers[static_cast<std::size_t>(stage)]
                                                                            : nullptr;
}

// Answers from the section models, so a row in a collapsed section counts as present too.
bool StageGrid::hasRow(std::string_view rowKey) const { return findRow(m_sections, rowKey) != nullptr; }

bool StageGrid::hasSection(std::string_view sectionKey) const {
    return std::any_of(m_sections.begin(), m_sections.end(), [&](const GridSectionModel& s) { return s.key == sectionKey; });
}

std::string StageGrid::rowLabel(std::string_view rowKey) const {
    // Gives the untruncated label as the model has it, or an empty string for an unknown key.
    const GridRowModel* row = findRow(m_sections, rowKey);
    return row ? row->label : std::string();
}

void StageGrid::setSectionExpanded(const std::string& sectionKey, bool expanded) {
    auto* header = m_body ? m_body->findChild<QPushButton*>(ui::toQString("section-" + sectionKey)) : nullptr;
    // Goes through the button's click so that the stored state, the chevron and the content change
    // together. The header is tested first, as the lookup in m_expanded would add an entry for an
    // unknown key.
    if (header && m_expanded[sectionKey] != expanded) header->click();
}

}  // namespace hlm::app::editors
