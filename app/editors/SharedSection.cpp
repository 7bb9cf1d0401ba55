/*
 * Builds a collapsible form whose fields show and edit the project's first stage record, plus a
 * gas mixture editor. The constructor creates the widgets once and registers, per kind of field,
 * the widget with a way to read its value, so refresh() can fill them in plain loops. Edits travel
 * the other way through writeFirstStage() into the store, whose projectChanged signal leads back
 * to refresh(). Fonts and sizes are kept as a list of steps that applyScale() replays, and
 * translated captions as label and key pairs that retranslate() replays. Both lists must be
 * complete before the constructor runs them for the first time.
 */
#include "app/editors/SharedSection.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "app/editors/CommitLineEdit.h"
#include "app/editors/GasMixtureEditor.h"
#include "app/editors/StageGridModel.h"
#include "app/editors/TypedNumberText.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/FaintLine.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/RefusedMark.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParamsEnums.h"
#include "core/model/EnumText.h"
#include "core/model/ProjectFile.h"

namespace hlm::app::editors {

using l10n::L10n;
using model::CompressorParams;
using ui::scaled;

namespace {

//! Toggles the section when its header line is clicked.
class HeaderClickFilter : public QObject {
public:
    HeaderClickFilter(std::function<void()> onClick, QObject* parent) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts on the release of the left button and consumes that event by returning true; other
        // events go on to the base class and reach the watched widget as usual.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

//! The widget of the field whose object name is `name`, or null.
template <class Field, class Widget>
Widget* widgetNamed(const std::vector<Field>& fields, Widget* Field::*widget, const QString& name) {
    // Compares object names in the order the rows were added, so the first match wins. The entries
    // are dereferenced unchecked: a field must have its widget set before it goes into the list.
    for (const Field& f : fields)
        if ((f.*widget)->objectName() == name) return f.*widget;
    return nullptr;
}

}  // namespace

// m_scale is taken from the parent before any child exists, because the layout spacing and the
// mixture editor below already need it during construction.
SharedSection::SharedSection(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store), m_scale(ui::uiScale(parent)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header line: chevron, title, "(applies to all stages)".
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("sharedHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The hint continues on a second line where the title and it do not fit beside each other.
    auto* h = new results::FlowLayout(m_header, 6);
    m_chevron = new ui::PlainLabel(m_header);
    ui::setTextColor(m_chevron, ui::colors::secondaryText());
    // A heading longer than the page is wide wraps between its words rather than being cut by the view.
    m_headerTitle = new ui::HeadingLabel(m_header);
    ui::setTextColor(m_headerTitle, ui::colors::secondaryText());
    m_headerHint = new ui::HeadingLabel(m_header);
    ui::setTextColor(m_headerHint, ui::colors::tertiaryText());
    h->addWidget(m_chevron);
    h->addWidget(m_headerTitle);
    h->addWidget(m_headerHint);
    // The filter is a child of the header it watches, so it lives exactly as long as the widget
    // whose clicks it turns into setExpanded().
    m_header->installEventFilter(new HeaderClickFilter([this] { setExpanded(!m_expanded); }, m_header));
    outer->addWidget(m_header);
    // The step captures the layout pointer, which stays valid because the header owns the layout
    // and nothing replaces it. The same holds for the other steps: whatever they capture must live
    // as long as this section.
    onScale([this, h] {
        h->setContentsMargins(scaled(16, m_scale), scaled(8, m_scale), scaled(16, m_scale), scaled(8, m_scale));
        m_chevron->setFont(ui::scaledFont(10, m_scale, QFont::DemiBold));
        m_headerTitle->setFont(ui::scaledFont(11, m_scale, QFont::DemiBold));
        m_headerHint->setFont(ui::scaledFont(10, m_scale));
    });

    // The four columns, continuing on a second line where the page is too
    // narrow for them (a large zoom, the assistant panel open).
    m_content = new QWidget(this);
    auto* columns = new results::FlowLayout(m_content, scaled(24, m_scale));
    onScale([this, columns] {
        columns->setContentsMargins(scaled(16, m_scale), 0, scaled(16, m_scale), scaled(12, m_scale));
    });

    // The editor works on the store directly and has its own refresh, rescale and relabel methods,
    // so this section forwards those three calls to it instead of listing it among its fields.
    m_mixture = new GasMixtureEditor(m_store, m_scale, m_content);
    onScale([this] {
        m_mixture->setMinimumWidth(scaled(260, m_scale));
        m_mixture->applyScale(m_scale);
    });
    columns->addWidget(m_mixture);
    columns->addWidget(verticalDivider(m_content));

    // The string given with each row becomes the widget's object name. It is also the key for the
    // text limit or the physical range, for the refused input marks and for the lookup methods at
    // the end, so it has to match the name used there.
    QWidget* info = buildColumn(L10n::projectInfo, 280);
    addTextRow(info, L10n::customer, "customer", &CompressorParams::customer);
    addTextRow(info, L10n::compressorID, "compressorID", &CompressorParams::compressorID);
    addTextRow(info, L10n::manufacturer, "manufacturer", &CompressorParams::manufacturer);
    addTextRow(info, L10n::model, "model", &CompressorParams::model);
    addTextRow(info, L10n::engineer, "engineer", &CompressorParams::engineer);
    // The stretch at the end takes up spare height, so the rows stay packed under the title when a
    // neighbouring column is taller.
    static_cast<QVBoxLayout*>(info->layout())->addStretch(1);
    columns->addWidget(info);
    columns->addWidget(verticalDivider(m_content));

    QWidget* driver = buildColumn(L10n::driver, 180);
    addNumberRow(driver, L10n::rpm, "rpm", &CompressorParams::rpm);
    addNumberRow(driver, L10n::driverKW, "driverKW", &CompressorParams::driverKW);
    static_cast<QVBoxLayout*>(driver->layout())->addStretch(1);
    columns->addWidget(driver);
    columns->addWidget(verticalDivider(m_content));

    QWidget* service = buildColumn(QStringLiteral("Service conditions"), 260);
    addPickerRow(service, QStringLiteral("Set-up"), "cylinderSetup", &CompressorParams::cylinderSetup);
    addPickerRow(service, QStringLiteral("Operating"), "operatingMode", &CompressorParams::operatingMode);
    addPickerRow(service, QStringLiteral("Corrosion"), "corrosionSeverity", &CompressorParams::corrosionSeverity);
    addTextRow(service, QStringLiteral("Corrosives"), "corrosiveNotes", &CompressorParams::corrosiveNotes);
    auto* checks = new QHBoxLayout();
    checks->setSpacing(10);
    addCheck(checks, QStringLiteral("Lubricated"), "lubricated", &CompressorParams::lubricated);
    addCheck(checks, QStringLiteral("Liquids"), "liquidsPresent", &CompressorParams::liquidsPresent);
    addCheck(checks, QStringLiteral("Solids"), "solidsPresent", &CompressorParams::solidsPresent);
    checks->addStretch(1);
    auto* serviceBox = static_cast<QVBoxLayout*>(service->layout());
    serviceBox->addLayout(checks);
    serviceBox->addStretch(1);
    columns->addWidget(service);
    outer->addWidget(m_content);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    // All three connections end in methods that update existing widgets. None of them rebuilds the
    // form, which is what lets focus and half-typed text survive.
    connect(&m_store, &ProjectStore::projectChanged, this, &SharedSection::refresh);
    connect(&m_store, &ProjectStore::marksRefusedInputsChanged, this, &SharedSection::refresh);
    connect(&language, &LanguageState::languageChanged, this, &SharedSection::retranslate);
    // onScale() stores its step without running it, so this loop gives the widgets their first
    // fonts and sizes. A step registered after this point would wait for the next applyScale().
    for (const auto& step : m_scaleSteps) step();
    // Labels with a string table key have been created empty and get their first text here.
    retranslate();
    updateHeader();
    refresh();
}

void SharedSection::applyScale(double scale) {
    // The steps read m_scale rather than take a parameter, so the new value must be stored before
    // they run.
    m_scale = scale;
    for (const auto& step : m_scaleSteps) step();
}

void SharedSection::retranslate() {
    m_headerTitle->setText(ui::localizedText(L10n::sharedHeader));
    m_headerHint->setText(QStringLiteral("(") + ui::localizedText(L10n::appliesToAllStages) + QStringLiteral(")"));
    // Covers column titles and row captions alike. Labels built from an English literal are not in
    // this list and keep their text.
    for (const auto& [label, key] : m_localizedLabels) label->setText(ui::localizedText(key));
    m_mixture->retranslate();
}

// Steps run in the order they were added, and there is no way to remove one.
void SharedSection::onScale(std::function<void()> step) { m_scaleSteps.push_back(std::move(step)); }

QFrame* SharedSection::verticalDivider(QWidget* parent) {
    QFrame* line = ui::faintLine(QFrame::VLine, parent);
    onScale([this, line] { line->setFixedHeight(scaled(120, m_scale)); });
    return line;
}

void SharedSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor fill = ui::colors::cardBackground();
    fill.setAlphaF(0.5);
    p.fillRect(rect(), fill);
}

// Relies on the title label being the first item that buildColumn(int) puts into the layout;
// inserting anything before it would make this cast hit the wrong object.
QWidget* SharedSection::buildColumn(const QString& title, int usualWidth) {
    QWidget* column = buildColumn(usualWidth);
    static_cast<QLabel*>(column->layout()->itemAt(0)->widget())->setText(title);
    return column;
}

QWidget* SharedSection::buildColumn(L10n title, int usualWidth) {
    QWidget* column = buildColumn(usualWidth);
    // The title is registered rather than set, so retranslate() supplies it both at start-up and
    // after a language change.
    m_localizedLabels.emplace_back(static_cast<QLabel*>(column->layout()->itemAt(0)->widget()), title);
    return column;
}

// Makes the frame shared by both titled overloads: an unnamed title label first, then a spacer of
// zero height whose width hint carries the usual column width.
QWidget* SharedSection::buildColumn(int usualWidth) {
    auto* column = new QWidget(m_content);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    auto* label = new ui::PlainLabel(column);
    ui::setTextColor(label, ui::colors::secondaryText());
    v->addWidget(label);
    // The column's usual width, given up down to what its rows need where the page is narrower.
    auto* usual = new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addSpacerItem(usual);
    onScale([this, v, label, usual, usualWidth] {
        usual->changeSize(scaled(usualWidth, m_scale), 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A spacer does not tell its layout that its size has changed, so the layout has to be
        // invalidated or it would go on using the cached width.
        v->invalidate();
        v->setSpacing(scaled(4, m_scale));
        label->setFont(ui::scaledFont(11, m_scale, QFont::DemiBold));
    });
    return column;
}

// Puts caption, field and a stretch on one line, so spare width goes to the right of the field and
// not between the two. The caller gets the bare field and does its naming, sizing, signals and
// registration.
template <class Field>
Field* SharedSection::addCaptionedRow(QWidget* column, const Caption& label, int captionWidth) {
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    auto* caption = new ui::PlainLabel(column);
    if (const auto* key = std::get_if<L10n>(&label))
        m_localizedLabels.emplace_back(caption, *key);
    else
        caption->setText(std::get<QString>(label));
    ui::setTextColor(caption, ui::colors::secondaryText());
    auto* field = new Field(column);
    row->addWidget(caption);
    row->addWidget(field);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(column->layout())->addLayout(row);
    onScale([this, caption, captionWidth] {
        caption->setFont(ui::scaledFont(11, m_scale));
        // Captions line up at the usual width; a longer one (a language's, or at a
        // larger zoom) takes the room it needs rather than being cut.
        caption->setMinimumWidth(scaled(captionWidth, m_scale));
    });
    return field;
}

// Creates the edit, limits its length, connects it and registers it with a getter for refresh().
// The member pointer is captured by value, since the handlers run long after this call has
// returned.
void SharedSection::addTextRow(QWidget* column, const Caption& label, const char* name,
                               std::string CompressorParams::*field) {
    auto* edit = addCaptionedRow<QLineEdit>(column, label, 90);
    edit->setObjectName(QString::fromLatin1(name));
    // As long as a project file may hold it (a name a line, a note pages): a longer
    // text would be cut on reading it back.
    const int maxChars = static_cast<int>(model::maxStageTextChars(name));
    edit->setMaxLength(maxChars);
    onScale([this, edit] {
        edit->setFont(ui::scaledFont(12, m_scale));
        edit->setMaximumWidth(scaled(160, m_scale));
    });
    // Texts are stored as typed, keystroke by keystroke.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        writeFirstStage([&](CompressorParams& p) { p.*field = text.toStdString(); });
    });
    m_texts.push_back({edit, [field](const CompressorParams& p) { return p.*field; }, maxChars});
}

// A typed number passes two checks before it is stored: it must be readable with the desktop's
// number marks, then lie within the bounds if the field has any. Failing either one reverts the
// edit, sets a status message and leaves the record untouched.
void SharedSection::addNumberRow(QWidget* column, L10n label, const char* name, double CompressorParams::*field) {
    auto* edit = addCaptionedRow<CommitLineEdit>(column, label, 70);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    onScale([this, edit] {
        edit->setFont(ui::scaledFont(12, m_scale));
        edit->setFixedWidth(scaled(80, m_scale));
    });
    // The machine values are stored as typed within their physical range (the
    // key is the field's name in the bounds table); outside it the field keeps
    // its value and the status line names the range.
    const std::optional<model::FieldBounds> bounds = model::physicalBounds(name);
    connect(edit, &CommitLineEdit::committed, this, [this, edit, field, bounds, label](const QString& text) {
        const NumberMarks marks = desktopNumberMarks();
        const auto value = readTypedNumber(text.toStdString(), marks);
        if (!value) {
            edit->revert();
            // The status is handed over as a function holding the caption's key and the raw text,
            // not as a finished sentence, so its wording depends on the language at the time it is
            // called. The captures are copies because the handler's locals are gone by then.
            m_store.setRefusedEntryStatus([label, typed = text.toStdString(), marks] {
                return ui::toQString(unreadNumberRefusal(l10n::localized(label), typed, marks));
            });
            return;
        }
        // A field without an entry in the bounds table skips this check and accepts any number
        // that could be read.
        if (bounds && !bounds->admits(*value)) {
            edit->revert();
            m_store.setRefusedEntryStatus([label, typed = *value, range = *bounds] {
                return ui::toQString(outOfRangeRefusal(l10n::localized(label), typed, range));
            });
            return;
        }
        writeFirstStage([&](CompressorParams& p) { p.*field = *value; });
    });
    m_numbers.push_back({edit, field});
}

// Offers one menu entry per enum case, labelled with the case's raw value. Picking an entry writes
// to the store and does not touch the button, whose text changes when refresh() reads the record
// again.
template <class E>
void SharedSection::addPickerRow(QWidget* column, const QString& label, const char* name,
                                 E CompressorParams::*field) {
    auto* button = addCaptionedRow<QToolButton>(column, label, 90);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    onScale([this, button] { button->setFont(ui::scaledFont(11, m_scale)); });
    auto* menu = new QMenu(button);
    for (E value : model::enumAllCases<E>()) {
        // An ampersand in a menu text would be taken as a shortcut marker, so it is escaped to
        // appear as itself.
        QAction* action = menu->addAction(ui::escapeMnemonics(ui::toQString(rawValue(value))));
        connect(action, &QAction::triggered, this,
                [this, field, value] { writeFirstStage([&](CompressorParams& p) { p.*field = value; }); });
    }
    button->setMenu(menu);
    // The getter hides the enum type behind a string, which lets pickers for different enums share
    // one list.
    m_pickers.push_back({button, [field](const CompressorParams& p) { return std::string(rawValue(p.*field)); }});
}

void SharedSection::addCheck(QHBoxLayout* line, const QString& label, const char* name,
                             bool CompressorParams::*field) {
    auto* box = new QCheckBox(label, m_content);
    box->setObjectName(QString::fromLatin1(name));
    onScale([this, box] { box->setFont(ui::scaledFont(11, m_scale)); });
    // clicked comes from a user's action and not from setChecked(), so filling the box from the
    // store does not count as an edit.
    connect(box, &QCheckBox::clicked, this,
            [this, field](bool on) { writeFirstStage([&](CompressorParams& p) { p.*field = on; }); });
    line->addWidget(box);
    m_checks.push_back({box, field});
}

// Copies the whole record, changes one member and hands the copy back for stage 0, so the other
// members keep their current values. The change runs before this returns, which is why callers may
// pass lambdas that capture by reference.
void SharedSection::writeFirstStage(const std::function<void(CompressorParams&)>& change) {
    CompressorParams p = m_store.currentProject().params;
    change(p);
    m_store.setStageParams(0, p);
}

void SharedSection::setExpanded(bool expanded) {
    m_expanded = expanded;
    updateHeader();
}

// Hides the content and leaves the header line in place, so a collapsed section can still be
// clicked open.
void SharedSection::updateHeader() {
    m_chevron->setText(m_expanded ? QStringLiteral("▾") : QStringLiteral("▸"));
    m_content->setVisible(m_expanded);
}

void SharedSection::refresh() {
    const CompressorParams& p = m_store.currentProject().params;
    for (const auto& t : m_texts) {
        const QString stored = QString::fromStdString(t.get(p));
        // An unchanged text is skipped because setText() would move the cursor to the end. Typing
        // stores each keystroke, and a refresh that follows finds the field and the record equal
        // and leaves the cursor alone.
        if (t.edit->text() == stored) continue;
        // The bound counts characters, the field UTF-16 units: a text the file gave
        // is never cut by the field, whatever characters it holds.
        t.edit->setMaxLength(std::max(t.maxChars, static_cast<int>(stored.size())));
        t.edit->setText(stored);
        if (!t.edit->hasFocus()) t.edit->setCursorPosition(0);  // show a long text from its start
    }
    // After a refused run, the shared inputs it names, as the first stage's run reads them.
    const std::map<std::string, std::string> refused =
        m_store.marksRefusedInputs() ? refusedInputs(m_store.paramsForStage(0), m_store.currentProject().gasMixture)
                                     : std::map<std::string, std::string>{};
    // Looks up a field's refusal by object name and gives an empty string where there is none.
    // Calling it for fields without a refusal too lets a mark from an earlier run be replaced.
    const auto reason = [&refused](const QString& field) {
        const auto it = refused.find(field.toStdString());
        return it == refused.end() ? QString() : QString::fromStdString(it->second);
    };
    const NumberMarks marks = desktopNumberMarks();
    for (const auto& n : m_numbers) {
        // Written with the same desktop marks that the commit handler reads, so a value shown here
        // can be typed back unchanged.
        n.edit->showValue(QString::fromStdString(withMarks(formatShortest(p.*(n.field)), marks)));
        ui::markRefusedInput(n.edit, reason(n.edit->objectName()));
    }
    for (const auto& k : m_pickers) k.button->setText(ui::escapeMnemonics(QString::fromStdString(k.text(p))));
    for (const auto& c : m_checks) {
        // Keeps listeners on the box from taking this programmatic change for a new state to act
        // on.
        const QSignalBlocker block(c.box);
        c.box->setChecked(p.*(c.field));
    }
    if (m_mixture) {
        m_mixture->refresh();
        // The mixture has no single input field, so its refusal is shown on the editor's add
        // button, under the key "gasMixture".
        ui::markRefusedInput(m_mixture->addGasButton(), reason(QStringLiteral("gasMixture")));
    }
}

// This and the three lookups below return null for a name that was not registered in their own
// list; a number field's name, for example, finds nothing here.
QLineEdit* SharedSection::textField(const QString& fieldName) const {
    return widgetNamed(m_texts, &TextField::edit, fieldName);
}

CommitLineEdit* SharedSection::numberField(const QString& fieldName) const {
    return widgetNamed(m_numbers, &NumberField::edit, fieldName);
}

QToolButton* SharedSection::picker(const QString& fieldName) const {
    return widgetNamed(m_pickers, &Picker::button, fieldName);
}

QCheckBox* SharedSection::checkBox(const QString& fieldName) const {
    return widgetNamed(m_checks, &Check::box, fieldName);
}

}  // namespace hlm::app::editors
