/*
 * Shows the formula sections as a scrolling column of clickable headers, with a column of formula
 * cards under each open one. build() lays out title, headers and footer, then showSection() brings
 * each header in line with the open/closed state and creates its cards when first needed. A click
 * runs toggle(), which changes the state and refreshes that section. A new scale rebuilds the
 * page, while the state object outlives it, so open sections stay open.
 */
#include "app/reference/FormulaReferenceView.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QLabel>
#include <QVBoxLayout>

#include "app/reference/ReferenceSymbols.h"
#include "app/reference/RoundedPanel.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"

namespace hlm::app::reference {

namespace {

QLabel* plainText(const QString& content, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new ui::PlainLabel(content, parent);
    label->setFont(font);
    // Without text interaction a label lets mouse presses through to its parent, so a click on the
    // text of a section header still reaches the button.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    ui::setTextColor(label, color);
    return label;
}

QColor primary(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

const QString kFooter = QStringLiteral(
    "References: Peng & Robinson (1976) · Plastinin «Поршневые компрессоры» · Френкель «Поршневые компрессоры» "
    "(1968) · API 618 §3.9.2 · Böswirth & Bader EFRC (2012) · Costagliola (1950) · Woschni SAE 670931 (1967) · "
    "EFRC/Cozzani (2015) · Timoshenko ring theory · Habing & Peters (2005)");

}  // namespace

FormulaSectionHeader::FormulaSectionHeader(const FormulaSection& section, double s, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // The button's own text is empty, since child labels show the title, so assistive tools need
    // the name set here.
    setAccessibleName(section.title);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(10);
    row->setContentsMargins(ui::scaled(20, s), ui::scaled(10, s), ui::scaled(20, s), ui::scaled(10, s));

    QLabel* icon = plainText(symbolGlyph(section.icon), ui::scaledFont(13, s), ui::colors::secondaryText(), this);
    icon->setFixedWidth(ui::scaled(20, s));
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(plainText(section.title, ui::scaledFont(13, s, QFont::DemiBold), primary(this), this));
    titles->addWidget(plainText(section.subtitle, ui::scaledFont(10, s), ui::colors::secondaryText(), this));
    row->addLayout(titles);
    row->addStretch(1);

    // Created without text; setExpanded() fills in the glyph, and the call at the end of the
    // constructor gives it the closed state.
    m_chevron = plainText(QString(), ui::scaledFont(10, s, QFont::DemiBold), ui::colors::tertiaryText(), this);
    row->addWidget(m_chevron);
    setExpanded(false);
}

void FormulaSectionHeader::setExpanded(bool expanded) {
    m_chevron->setText(symbolGlyph(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")));
}

// Font sizes and paddings follow the scale `s`, while corner radii and letter spacing are fixed.
// With a scale of 1 the card has padding 10 and the formula box 10 by 7.
QWidget* formulaBlockWidget(const FormulaBlock& block, double s, QWidget* parent) {
    auto* card = new RoundedPanel(parent);
    const QColor ink = primary(card);
    // Both looks are faint tints: a warning takes the caution colour at 5 % fill and 25 % outline,
    // a normal block the text colour at 3 % and 7 %.
    if (block.isWarning) {
        card->setLook(7, withOpacity(ui::colors::caution(), 0.05), withOpacity(ui::colors::caution(), 0.25));
    } else {
        card->setLook(7, withOpacity(ink, 0.03), withOpacity(ink, 0.07));
    }
    auto* column = new QVBoxLayout(card);
    const int pad = ui::scaled(10, s);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(ui::scaled(4, s));

    QFont labelFont = ui::scaledFont(9, s, QFont::Bold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    column->addWidget(plainText(blockLabelText(block.label), labelFont, withOpacity(ui::colors::accent(), 0.8), card));

    auto* box = new RoundedPanel(card);
    box->setLook(5, withOpacity(card->palette().color(QPalette::Base), 0.5), withOpacity(ink, 0.08));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(ui::scaled(10, s), ui::scaled(7, s), ui::scaled(10, s), ui::scaled(7, s));
    // Lines and leading blanks stand as given: no wrapping, no trimming.
    QLabel* formula = plainText(block.formula, ui::scaledFont(11.5, s, QFont::Normal, ui::FontDesign::Monospaced), ink, box);
    formula->setWordWrap(false);
    boxLayout->addWidget(formula);
    column->addWidget(box);

    // Note and reference are optional; an absent one adds no widget and so leaves no gap in the
    // column.
    if (block.note) {
        QLabel* note = plainText(*block.note, ui::scaledFont(10, s), ui::colors::secondaryText(), card);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    if (block.ref) {
        QFont refFont = ui::scaledFont(9.5, s);
        refFont.setItalic(true);
        QLabel* ref = plainText(*block.ref, refFont, ui::colors::tertiaryText(), card);
        ref->setWordWrap(true);
        column->addWidget(ref);
    }
    return card;
}

FormulaReferenceView::FormulaReferenceView(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_scale = ui::uiScale(parent);
    build();
}

void FormulaReferenceView::applyScale(double scale) {
    m_scale = scale;
    build();
}

// The order matters: the headers are collected first, then setWidget() installs the page, and
// showSection() comes last because it finds the page through widget().
void FormulaReferenceView::build() {
    const double s = m_scale;
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(page);
    auto* headLayout = new QVBoxLayout(head);
    headLayout->setSpacing(4);
    headLayout->setContentsMargins(ui::scaled(20, s), ui::scaled(16, s), ui::scaled(20, s), ui::scaled(12, s));
    headLayout->addWidget(plainText(QStringLiteral("Physics Formula Reference"), ui::scaledFont(17, s, QFont::Bold),
                               primary(page), head));
    headLayout->addWidget(plainText(QStringLiteral("All formulas implemented in the Harlomet Pro v6 physics engine"),
                               ui::scaledFont(11, s), ui::colors::secondaryText(), head));
    column->addWidget(head);
    column->addWidget(hairline(page));

    // The old entries point into the page that setWidget() is about to delete, so they are dropped
    // before the new headers are recorded.
    m_sections.clear();
    for (const FormulaSection& section : formulaSections()) {
        SectionWidgets widgets{.id = section.id, .header = new FormulaSectionHeader(section, s, page), .blocks = nullptr};
        column->addWidget(widgets.header);
        // The handler captures its own copy of the id, because `widgets` is a local that ends with
        // this pass of the loop.
        const QString id = section.id;
        connect(widgets.header, &QAbstractButton::clicked, this, [this, id] { toggle(id); });
        // The block column is inserted here when the section first opens.
        column->addWidget(hairline(page));
        m_sections.push_back(widgets);
    }

    QLabel* footer = plainText(kFooter, ui::scaledFont(10, s), ui::colors::tertiaryText(), page);
    footer->setWordWrap(true);
    const int pad = ui::scaled(20, s);
    footer->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(footer);
    column->addStretch(1);

    // Taken while the old page is still installed; on the first build there is none and the value
    // is 0.
    const int scrollValue = widget() ? verticalScrollBar()->value() : 0;
    setWidget(page);
    for (SectionWidgets& section : m_sections) showSection(section);
    verticalScrollBar()->setValue(scrollValue);
}

// Makes one section match the state, and may be called repeatedly. Cards are built on the first
// opening; closing merely hides them, so opening again reuses the same widgets until the next
// build().
void FormulaReferenceView::showSection(SectionWidgets& section) {
    const bool open = m_state.isExpanded(section.id);
    section.header->setExpanded(open);
    if (open && !section.blocks) {
        const double s = m_scale;
        const auto all = formulaSections();
        // The id was copied from these same sections in build(), so the search finds an entry and
        // the iterator can be used without a check.
        const auto it = std::ranges::find(all, section.id, &FormulaSection::id);
        QWidget* page = widget();
        section.blocks = new QWidget(page);
        auto* blockColumn = new QVBoxLayout(section.blocks);
        blockColumn->setSpacing(ui::scaled(8, s));
        blockColumn->setContentsMargins(ui::scaled(20, s), 0, ui::scaled(20, s), ui::scaled(14, s));
        for (const FormulaBlock& block : it->blocks) blockColumn->addWidget(formulaBlockWidget(block, s, section.blocks));
        auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
        // The header's position is looked up each time, because columns inserted for earlier
        // sections shift the later ones. Index + 1 puts the cards between the header and its
        // hairline.
        pageLayout->insertWidget(pageLayout->indexOf(section.header) + 1, section.blocks);
    }
    if (section.blocks) section.blocks->setVisible(open);
}

// The state changes first, since showSection() reads it to decide between open and closed.
void FormulaReferenceView::toggle(const QString& id) {
    m_state.toggle(id);
    for (SectionWidgets& section : m_sections) {
        if (section.id == id) showSection(section);
    }
}

FormulaSectionHeader* FormulaReferenceView::header(const QString& id) const {
    for (const SectionWidgets& section : m_sections) {
        if (section.id == id) return section.header;
    }
    return nullptr;
}

QWidget* FormulaReferenceView::blocks(const QString& id) const {
    for (const SectionWidgets& section : m_sections) {
        // The state is checked as well as the id, because a section that was opened and closed
        // again still has its hidden column.
        if (section.id == id && m_state.isExpanded(id)) return section.blocks;
    }
    return nullptr;
}

}  // namespace hlm::app::reference
