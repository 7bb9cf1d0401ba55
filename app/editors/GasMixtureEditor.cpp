/*
 * Shows the project's gas mixture as editable rows and writes the user's changes back to the
 * store. Data flows one way at a time: refresh() copies the stored mixture into the widgets, while
 * commitPercent(), normalize() and addComponent() change a copy of the whole project and hand it
 * to setCurrentProject(). Those three leave the widgets alone, which follow at the next refresh().
 * Rows and mixture entries are paired by position and checked by id, because a rebuild can be held
 * back while the user is typing.
 */
#include "app/editors/GasMixtureEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/editors/CommitLineEdit.h"
#include "app/editors/GasMixtureModel.h"
#include "app/editors/TypedNumberText.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/l10n/L10n.h"
#include "core/physics/GasDatabase.h"

namespace hlm::app::editors {

using l10n::L10n;
using ui::scaled;

namespace {


}  // namespace

GasMixtureEditor::GasMixtureEditor(ProjectStore& store, double scale, QWidget* parent)
    : QWidget(parent), m_store(store), m_scale(scale) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    m_title = new ui::PlainLabel(this);
    ui::setTextColor(m_title, ui::colors::secondaryText());
    v->addWidget(m_title);

    auto* rows = new QWidget(this);
    m_grid = new QGridLayout(rows);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(6);
    v->addWidget(rows);

    auto* sumLine = new QHBoxLayout();
    sumLine->setSpacing(6);
    m_sumCaption = new ui::PlainLabel(this);
    ui::setTextColor(m_sumCaption, ui::colors::secondaryText());
    m_sumValue = new ui::PlainLabel(this);
    m_sumValue->setObjectName(QStringLiteral("mixtureSum"));
    m_normalize = new QPushButton(this);
    m_normalize->setObjectName(QStringLiteral("normalizeMixture"));
    m_normalize->setFlat(true);
    m_normalize->setCursor(Qt::PointingHandCursor);
    m_normalize->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 2px; color: %1; }")
                                   .arg(ui::colors::css(ui::colors::marginal())));
    connect(m_normalize, &QPushButton::clicked, this, &GasMixtureEditor::normalize);

    m_addGas = new QToolButton(this);
    m_addGas->setObjectName(QStringLiteral("addGas"));
    m_addGas->setAutoRaise(true);
    m_addGas->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_addGas);
    // The menu is filled once, at construction. Qt reads an ampersand in a menu text as a shortcut
    // mark, hence the escaping. Each action captures its own copy of the id, as the loop's
    // variables are gone when it is triggered.
    for (const auto& component : physics::GasDatabase::all()) {
        QAction* action = menu->addAction(ui::escapeMnemonics(QString::fromStdString(component.pickerLabel())));
        const QString id = QString::fromStdString(component.id);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { addComponent(id); });
    }
    m_addGas->setMenu(menu);

    sumLine->addWidget(m_sumCaption);
    sumLine->addWidget(m_sumValue);
    sumLine->addWidget(m_normalize);
    sumLine->addWidget(m_addGas);
    sumLine->addStretch(1);
    v->addLayout(sumLine);

    // These calls use the widgets and layouts made above, so they come last. No row exists until
    // refresh() builds them, and each new row is styled from the stored scale.
    applyScale(m_scale);
    retranslate();
    refresh();
}

void GasMixtureEditor::applyScale(double scale) {
    // Kept because rows built later take their sizes from it in styleRow().
    m_scale = scale;
    layout()->setSpacing(scaled(4, m_scale));
    m_grid->setVerticalSpacing(scaled(4, m_scale));
    m_title->setFont(ui::scaledFont(11, m_scale, QFont::DemiBold));
    m_sumCaption->setFont(ui::scaledFont(11, m_scale));
    m_sumValue->setFont(ui::scaledFont(11, m_scale));
    m_normalize->setFont(ui::scaledFont(9, m_scale));
    m_addGas->setFont(ui::scaledFont(11, m_scale));
    for (Row& r : m_rows) styleRow(r);
}

// Shared by applyScale() and rebuildRows(), so that rows built after a scale change match the
// rest. The fixed widths scale along with the fonts.
void GasMixtureEditor::styleRow(Row& r) const {
    r.formula->setFont(ui::scaledFont(12, m_scale, QFont::DemiBold));
    r.formula->setFixedWidth(scaled(40, m_scale));
    r.name->setFont(ui::scaledFont(12, m_scale));
    r.name->setFixedWidth(scaled(100, m_scale));
    r.percent->setFont(ui::scaledFont(12, m_scale));
    r.percent->setFixedWidth(scaled(68, m_scale));
    r.unit->setFont(ui::scaledFont(11, m_scale));
}

void GasMixtureEditor::retranslate() {
    m_title->setText(ui::localizedText(L10n::gasMixture));
    m_sumCaption->setText(ui::localizedText(L10n::sum));
    m_normalize->setText(ui::escapeMnemonics(ui::localizedText(L10n::normalize)));
    m_addGas->setText(ui::escapeMnemonics(ui::localizedText(L10n::addGas)));
}

// Null for a row outside the current range, negative ones included.
CommitLineEdit* GasMixtureEditor::percentField(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].percent : nullptr;
}

// Works in three steps: rebuild the rows if the entries differ and nobody is typing, write the
// stored values into the rows that match, then redraw the sum line.
void GasMixtureEditor::refresh() {
    const auto& mixture = m_store.currentProject().gasMixture;
    bool sameEntries = mixture.size() == m_rows.size();
    // Stops at the first difference, and the size comparison before it keeps the index within both
    // lists. A changed order counts as different too, since rows are paired by position.
    for (std::size_t i = 0; sameEntries && i < mixture.size(); ++i) sameEntries = mixture[i].id == m_rows[i].id;
    // A rebuild throws away every field, so one unfinished edit in any row is enough to put it
    // off.
    const bool editing = std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.percent->isEditing(); });
    if (!sameEntries && !editing) rebuildRows();

    const NumberMarks marks = desktopNumberMarks();
    for (std::size_t i = 0; i < m_rows.size() && i < mixture.size(); ++i) {
        // After a held-back rebuild the positions may no longer agree. With entries A, B, C stored
        // and rows A, C, the first row is updated and the second is skipped instead of showing B's
        // share under C.
        if (mixture[i].id != m_rows[i].id) continue;
        m_rows[i].formula->setText(QString::fromStdString(entryFormula(mixture[i])));
        m_rows[i].name->setText(QString::fromStdString(entryName(mixture[i])));
        m_rows[i].percent->showValue(QString::fromStdString(withMarks(molPercentText(mixture[i].molPercent), marks)));
    }

    // Taken from the stored mixture, so text still being typed does not count towards it.
    const double sum = model::molPercentSum(mixture);
    m_sumValue->setText(QString::fromStdString(mixtureSumText(sum)));
    ui::setTextColor(m_sumValue, model::sumsToHundred(sum) ? ui::colors::good() : ui::colors::marginal());
    // The colour and the button use separate tests, so the button's visibility does not follow
    // from the colour.
    m_normalize->setVisible(offersNormalize(sum));
}

// Replaces all rows with new ones in the mixture's order. Typed text is lost here, so refresh()
// calls it only when no field is being edited.
void GasMixtureEditor::rebuildRows() {
    for (Row& r : m_rows) {
        // The casts give the braced list a single element type; with mixed pointer types the loop
        // would not compile.
        for (QWidget* w : {static_cast<QWidget*>(r.formula), static_cast<QWidget*>(r.name),
                           static_cast<QWidget*>(r.percent), static_cast<QWidget*>(r.unit)})
            ui::discardLater(m_grid, w);
    }
    m_rows.clear();

    const auto& mixture = m_store.currentProject().gasMixture;
    QWidget* host = m_grid->parentWidget();
    for (std::size_t i = 0; i < mixture.size(); ++i) {
        Row r;
        r.id = mixture[i].id;
        r.formula = new ui::PlainLabel(host);
        r.name = new ui::PlainLabel(host);
        ui::setTextColor(r.name, ui::colors::secondaryText());
        r.percent = new CommitLineEdit(host);
        r.percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The handler keeps the entry's id, not its position or the local row: positions can shift
        // before the commit arrives, and the local row ends with this pass of the loop.
        const util::Uuid id = r.id;
        // A commit goes to the store at once, while the refresh wired below waits for a zero
        // timer. That lets the field's own signal handling finish before a rebuild may discard the
        // field.
        connect(r.percent, &CommitLineEdit::committed, this, [this, id](const QString& text) { commitPercent(id, text); });
        // Rows held back for an edit in progress are rebuilt once it ends.
        connect(r.percent, &QLineEdit::editingFinished, this, [this] { QTimer::singleShot(0, this, &GasMixtureEditor::refresh); });
        r.unit = new ui::PlainLabel(ui::unitText(QStringLiteral("mol%")), host);
        ui::setTextColor(r.unit, ui::colors::secondaryText());
        styleRow(r);
        const int line = static_cast<int>(i);
        m_grid->addWidget(r.formula, line, 0);
        m_grid->addWidget(r.name, line, 1);
        m_grid->addWidget(r.percent, line, 2);
        m_grid->addWidget(r.unit, line, 3);
        m_rows.push_back(r);
    }
    // Column 4 holds no widget; it takes the spare width so that the four real columns stay
    // together at the left.
    m_grid->setColumnStretch(4, 1);
}

// Ends in one of three ways: unreadable text or a refused value only sets the status line, and a
// value that passes both checks is stored.
void GasMixtureEditor::commitPercent(const util::Uuid& id, const QString& text) {
    const NumberMarks marks = desktopNumberMarks();
    const auto value = readTypedNumber(text.toStdString(), marks);
    if (!value) {
        const auto& mixture = m_store.currentProject().gasMixture;
        // The entry may have left the mixture while its field was still open; the message then
        // carries an empty label.
        const auto entry = std::find_if(mixture.begin(), mixture.end(), [&id](const auto& e) { return e.id == id; });
        const std::string label = entry == mixture.end() ? std::string() : entryFormula(*entry);
        m_store.setRefusedEntryStatus(ui::toQString(unreadNumberRefusal(label, text.toStdString(), marks)));
        return;
    }
    model::HLMProject project = m_store.currentProject();
    // Refused: the field shows the stored share again and the status line says why.
    if (const auto why = typedPercentRefusal(project.gasMixture, id, *value)) {
        m_store.setRefusedEntryStatus(ui::toQString(*why));
        return;
    }
    for (auto& entry : project.gasMixture) {
        // Matching by id changes nothing if the entry is gone, and the project goes back with its
        // mixture as it was.
        if (entry.id == id) entry.molPercent = *value;
    }
    m_store.setCurrentProject(project);
}

void GasMixtureEditor::normalize() {
    model::HLMProject project = m_store.currentProject();
    // The sum at the moment of the click, not the one drawn earlier.
    const double sum = model::molPercentSum(project.gasMixture);
    project.gasMixture = normalizedMixture(project.gasMixture, sum);
    m_store.setCurrentProject(project);
}

// Writes to the store only when the gas was really added; picking one already in the mixture
// causes no project update.
void GasMixtureEditor::addComponent(const QString& componentID) {
    model::HLMProject project = m_store.currentProject();
    if (addGasComponent(project.gasMixture, componentID.toStdString())) m_store.setCurrentProject(project);
}

}  // namespace hlm::app::editors
