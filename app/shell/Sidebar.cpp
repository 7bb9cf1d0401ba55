/*
 * Builds a scrolling column of screen rows and saved-project rows above a fixed status area, and
 * reports clicks as signals. Project rows are not updated in place when the list changes:
 * setEntries discards them and makes new ones, giving each the remembered scale and
 * current-project mark. A language change takes the same path, with the rows' own entries fed back
 * in. The constructor creates the widgets before it selects a tab, sets the texts and applies the
 * scale, because those steps use the widgets without null checks.
 */
#include "app/shell/Sidebar.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/shell/SidebarRows.h"
#include "app/shell/StatusSection.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::shell {

namespace {

using l10n::L10n;

// Entry i is the text of m_headers[i], so this order must match the one in which the constructor
// fills the headers.
constexpr std::array<L10n, 4> kSectionKeys{L10n::workspace, L10n::formulaRef, L10n::projects, L10n::status};

}  // namespace

Sidebar::Sidebar(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = ui::pageScrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);

    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(1);
    m_tabGroup = new QButtonGroup(this);
    // In an exclusive group, checking one row unchecks the previous one, so setSelectedTab only
    // has to check the new row.
    m_tabGroup->setExclusive(true);

    auto addTabRow = [&](AppTab tab) {
        auto* row = new SidebarTabRow(tab, content);
        // The slot follows the tab's enum value and not the row's place in the column, so looking
        // a row up by tab does not depend on the layout order.
        m_tabRows.at(static_cast<std::size_t>(tab)) = row;
        m_tabGroup->addButton(row);
        layout->addWidget(row);
        // Selecting a tab from code uses setChecked, which does not emit clicked, so tabChosen is
        // not sent for it.
        connect(row, &SidebarTabRow::clicked, this, [this, tab] {
            m_selected = tab;
            emit tabChosen(tab);
        });
    };

    m_headers[0] = addHeader(layout);
    // Workspace rows appear in the order of kAllAppTabs. A tab outside the workspace needs its own
    // addTabRow call, as the formula reference has below; otherwise its slot stays unfilled, and
    // retranslate and applyScale go through all the slots.
    for (const AppTab tab : kAllAppTabs) {
        if (isWorkspaceTab(tab)) addTabRow(tab);
    }
    m_headers[1] = addHeader(layout);
    addTabRow(AppTab::FormulaRef);

    m_headers[2] = addHeader(layout);
    // The project rows have a layout of their own, so they can be replaced while the new-project
    // button keeps its place beneath them.
    m_projectsLayout = new QVBoxLayout;
    m_projectsLayout->setContentsMargins(0, 0, 0, 0);
    m_projectsLayout->setSpacing(0);
    layout->addLayout(m_projectsLayout);
    m_newProject = new QToolButton(content);
    m_newProject->setAutoRaise(true);
    m_newProject->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newProject->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_newProject, 0, Qt::AlignLeft);
    connect(m_newProject, &QToolButton::clicked, this, &Sidebar::newProjectRequested);

    layout->addStretch(1);
    // The content widget must have its layout before it is handed to the scroll area, which also
    // takes ownership of it.
    scroll->setWidget(content);

    // The status stays in view below the lists, however many projects they hold.
    auto* statusBox = new QWidget(this);
    auto* statusLayout = new QVBoxLayout(statusBox);
    statusLayout->setContentsMargins(6, 0, 6, 8);
    statusLayout->setSpacing(1);
    m_headers[3] = addHeader(statusLayout);
    m_status = new StatusSection(statusBox);
    statusLayout->addWidget(m_status);
    outer->addWidget(statusBox);

    setSelectedTab(m_selected);
    retranslate();
    applyScale(ui::uiScale(parent));
}

ui::PlainLabel* Sidebar::addHeader(QVBoxLayout* layout) {
    // The parent is found through the layout, so the layout passed in must already be installed on
    // a widget.
    auto* header = new ui::PlainLabel(layout->parentWidget());
    header->setContentsMargins(8, 10, 4, 3);
    layout->addWidget(header);
    return header;
}

void Sidebar::setSelectedTab(AppTab tab) {
    m_selected = tab;
    m_tabRows.at(static_cast<std::size_t>(tab))->setChecked(true);
}

void Sidebar::setEntries(const std::vector<SavedProjectEntry>& entries) {
    // A row about to go that holds the focus (the project just clicked) hands it
    // to the sidebar: hidden, it would pass it on to the next field of the
    // screen, which would take it as a Tab and select its text for a stray key.
    const bool rowHadFocus =
        std::ranges::any_of(m_projectRows, [](const ProjectRow* row) { return row->hasFocus(); });
    if (rowHadFocus) setFocus(Qt::OtherFocusReason);
    // A rebuild can be set off by a click on one of these rows, so the row must outlive this call
    // while its signal is still being handled.
    for (ProjectRow* row : m_projectRows) ui::discardLater(m_projectsLayout, row);
    m_projectRows.clear();
    // The rows share their parent with the new-project button: the scrolled content widget.
    QWidget* content = m_newProject->parentWidget();
    // Titles are worked out for the whole list at once, because a title depends on the others: two
    // entries "K-1" from a.hmp and b.hmp become "K-1 — a.hmp" and "K-1 — b.hmp".
    const QStringList titles = savedProjectRowTitles(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SavedProjectEntry& entry = entries[i];
        auto* row = new ProjectRow(entry, titles[static_cast<qsizetype>(i)], content);
        row->setScale(m_scale);
        // The match is by project id and not by path, so two files that hold the same id are both
        // marked current.
        row->setCurrent(entry.id == m_currentId);
        connect(row, &ProjectRow::clicked, this, [this, row] { emit projectChosen(row->entry()); });
        connect(row, &ProjectRow::deleteRequested, this, &Sidebar::deleteRequested);
        m_projectsLayout->addWidget(row);
        m_projectRows.push_back(row);
    }
}

void Sidebar::setCurrentProjectId(const util::Uuid& id) {
    // Kept even when no row matches, so that rows made by a later setEntries are marked correctly.
    m_currentId = id;
    for (ProjectRow* row : m_projectRows) row->setCurrent(row->entry().id == id);
}

void Sidebar::setStatus(const QString& line, bool running, bool isError, bool isWarning) {
    m_status->setStatus(line, running, isError, isWarning);
}

void Sidebar::retranslate() {
    for (std::size_t i = 0; i < m_headers.size(); ++i) m_headers[i]->setText(ui::localizedText(kSectionKeys[i]));
    for (SidebarTabRow* row : m_tabRows) row->retranslate();
    // A tool button reads a single ampersand as the mark of a shortcut letter, so the text is
    // escaped first.
    m_newProject->setText(ui::escapeMnemonics(ui::localizedText(L10n::newProject)));
    // A project still under the default name is listed by that name in the screen's language.
    std::vector<SavedProjectEntry> entries;
    // The entries are copied out first, since setEntries discards the rows that hold them before
    // it builds the new ones.
    for (const ProjectRow* row : m_projectRows) entries.push_back(row->entry());
    setEntries(entries);
}

void Sidebar::applyScale(double scale) {
    // Must be stored before styleNewProjectButton runs, which reads m_scale and takes no argument.
    m_scale = scale;
    for (ui::PlainLabel* header : m_headers) {
        header->setFont(ui::scaledFont(11, scale, QFont::DemiBold));
        ui::setTextColor(header, ui::colors::secondaryText());
    }
    for (SidebarTabRow* row : m_tabRows) row->setScale(scale);
    for (ProjectRow* row : m_projectRows) row->setScale(scale);
    styleNewProjectButton();
    m_status->applyScale(scale);
}

void Sidebar::styleNewProjectButton() {
    m_newProject->setFont(ui::scaledFont(11, m_scale));
    const int icon = ui::scaled(12, m_scale);
    m_newProject->setIconSize({icon, icon});
    m_newProject->setIcon(ui::symbolIcon(QStringLiteral("plus"), ui::colors::accent()));
    ui::setTextColor(m_newProject, ui::colors::accent());
    m_newProject->setContentsMargins(0, 2, 0, 2);
}

QString Sidebar::tabLabel(AppTab tab) const { return m_tabRows.at(static_cast<std::size_t>(tab))->text(); }

QStringList Sidebar::sectionTitles() const {
    QStringList titles;
    for (const ui::PlainLabel* header : m_headers) titles << header->text();
    return titles;
}

QStringList Sidebar::projectTitles() const {
    QStringList titles;
    for (const ProjectRow* row : m_projectRows) titles << row->text();
    return titles;
}

// Empty when no listed file has the current id, and longer than one when several files share it.
QStringList Sidebar::currentProjectTitles() const {
    QStringList titles;
    for (const ProjectRow* row : m_projectRows) {
        if (row->isCurrent()) titles << row->text();
    }
    return titles;
}

QString Sidebar::newProjectLabel() const { return m_newProject->text(); }

}  // namespace hlm::app::shell
