/*
 * Builds the on-screen parts of the capability comparison: the score card, the banner of live
 * values, the filter chips, the table and the legend. Apart from the filter bar, each part is a
 * function that returns a finished widget filled once from the model, so a new language, scale,
 * result or filter calls for a new widget. The filter bar holds the selected filter and announces
 * a choice by signal; it does not touch the table, which has to be built again for the new filter
 * by whoever listens. The scale reaches the fonts, while margins and spacings are fixed pixels.
 */
#include "app/reference/ComparisonSections.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/reference/ComparisonModel.h"
#include "app/reference/ReferenceSymbols.h"
#include "app/reference/RoundedPanel.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParams.h"

#include <algorithm>

namespace hlm::app::reference {

namespace {

// The mark column's width in points, whatever the scale, unless its heading needs more.
constexpr int kMarkColumnWidth = 90;

using l10n::L10n;

QLabel* text(const QString& content, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new ui::PlainLabel(content, parent);
    label->setFont(font);
    ui::setTextColor(label, color);
    return label;
}

// Reads the text colour from the widget's own palette, so it follows whatever that widget has
// inherited by the time of the call.
QColor primary(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

//! A cell whose background is `fill` (invalid: none) holding one widget with the given insets.
QWidget* cell(QWidget* content, const QColor& fill, QMargins insets, QWidget* parent) {
    auto* box = new RoundedPanel(parent);
    box->setLook(0, fill, QColor());
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(insets);
    layout->setSpacing(0);
    // The content arrives under some other parent and passes to the box here, so the cell owns it
    // and deletes it.
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

QLabel* badge(const QString& label, const QColor& color, double s, QWidget* parent) {
    QLabel* b = text(label, ui::scaledFont(9, s, QFont::DemiBold), color, parent);
    // The height is measured before the style sheet adds 1px of padding above and below, hence the
    // extra 1. A text 14 high gives a radius of 8, half of the final 16, which makes the ends
    // fully round.
    const int radius = b->sizeHint().height() / 2 + 1;
    b->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; padding: 1px 4px; }")
                         .arg(ui::colors::css(withOpacity(color, 0.12)))
                         .arg(radius));
    return b;
}

QWidget* markCell(const QString& mark, double s, int widthPx, QWidget* parent) {
    QLabel* label = nullptr;
    // Uses the same split into three kinds as the printed sheet, so both show a mark alike. Each
    // case must set the label, which is used right after the switch.
    switch (markKind(mark)) {
        case MarkKind::Full:
            label = text(symbolGlyph(QStringLiteral("checkmark")), ui::scaledFont(11, s, QFont::DemiBold),
                         ui::colors::good(), parent);
            break;
        case MarkKind::Partial:
            label = text(QStringLiteral("~"), ui::scaledFont(11, s, QFont::Medium), ui::colors::marginal(), parent);
            break;
        case MarkKind::Absent:
            label = text(QStringLiteral("—"), ui::scaledFont(11, s), ui::colors::tertiaryText(), parent);
            break;
    }
    label->setAlignment(Qt::AlignCenter);
    QWidget* box = cell(label, withOpacity(ui::colors::suction(), 0.04), {0, 5, 0, 5}, parent);
    box->setMinimumWidth(widthPx);  // the column takes the width of the name over it
    return box;
}

}  // namespace

QWidget* scoreCardRow(double s, QWidget* parent) {
    // Read once, so that the figure and the gauge under it cannot differ.
    const int score = capabilityScore();
    auto* card = new RoundedPanel(parent);
    card->setLook(10, ui::colors::cardBackground(), withOpacity(ui::colors::teal(), 0.4), 2);
    card->setObjectName(QStringLiteral("scoreCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(5);
    // Hands the label back so that a caller can go on with it, as the score line does to give it
    // an object name.
    const auto centred = [&](QLabel* l) {
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        column->addWidget(l);
        return l;
    };
    centred(text(kProductName, ui::scaledFont(11, s, QFont::Medium), primary(card), card));
    centred(text(QString::number(score), ui::scaledFont(28, s, QFont::DemiBold), ui::colors::teal(), card))
        ->setObjectName(QStringLiteral("scoreValue"));
    centred(text(kScoreCardTrend, ui::scaledFont(10, s, QFont::Medium), ui::colors::good(), card));
    auto* gauge = new QProgressBar(card);
    gauge->setRange(0, 100);
    // The score is already a whole percentage, so it fits the range of 0 to 100 without scaling:
    // 90 points out of 98 come as 91 and fill 91 % of the bar.
    gauge->setValue(score);
    gauge->setTextVisible(false);
    gauge->setFixedSize(80, 6);
    gauge->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(ui::colors::css(withOpacity(ui::colors::secondaryText(), 0.25)),
                                  ui::colors::css(ui::colors::teal())));
    column->addWidget(gauge, 0, Qt::AlignHCenter);
    centred(text(kScoreCardNote, ui::scaledFont(10, s), ui::colors::secondaryText(), card));
    return card;
}

// The texts are formatted while the banner is built and no reference to the result is kept, so the
// result may go away afterwards, but a later analysis needs a new banner.
QWidget* liveResultsBanner(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, int stageIndex,
                           double s, QWidget* parent) {
    auto* banner = new RoundedPanel(parent);
    banner->setObjectName(QStringLiteral("liveResultsBanner"));
    banner->setLook(10, withOpacity(ui::colors::good(), 0.05), withOpacity(ui::colors::good(), 0.3), 0.5);
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* dot = new RoundedPanel(banner);
    // A radius of 3.5 on a square of 7 draws a circle; the two numbers have to change together.
    dot->setLook(3.5, ui::colors::good(), QColor());
    dot->setFixedSize(7, 7);
    head->addWidget(dot, 0, Qt::AlignVCenter);
    // The heading and the value names wrap rather than widen the page.
    QLabel* heading = text(liveBannerHeading(analysed, stageIndex), ui::scaledFont(11, s, QFont::DemiBold), primary(banner), banner);
    heading->setWordWrap(true);
    // The stretch gives the heading all the width beside the dot, so it wraps only when the line
    // is really full.
    head->addWidget(heading, 1);
    column->addLayout(head);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    const auto values = liveValues(result, analysed);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each name and value in a box of the column's full width, so a name on
        // two lines gets the height of both (a cell aligned left would get one).
        auto* box = new QWidget(banner);
        auto* pair = new QVBoxLayout(box);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(1);
        QLabel* name = text(values[i].label, ui::scaledFont(10, s), ui::colors::secondaryText(), box);
        name->setWordWrap(true);
        pair->addWidget(name);
        pair->addWidget(text(values[i].value, ui::scaledFont(11, s, QFont::Normal, ui::FontDesign::Monospaced),
                             primary(banner), box));
        // The index becomes a row and a column of four: value 5, the flutter risk, goes to row 1,
        // column 1. Eight values fill exactly two rows.
        grid->addWidget(box, static_cast<int>(i / 4), static_cast<int>(i % 4), Qt::AlignTop);
    }
    // Equal stretch keeps the four columns from taking their widths from the longest text in each.
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    return banner;
}

// Creates one chip for each filter and colours them at the end, since the colouring goes through
// all the chips and needs every one to exist.
FilterBar::FilterBar(CapFilter selected, double s, QWidget* parent) : QWidget(parent), m_selected(selected) {
    // The chips continue on a second line where the page is narrow (a large zoom, the assistant panel open).
    auto* row = new results::FlowLayout(this, 6);
    row->setContentsMargins(0, 2, 0, 2);
    for (CapFilter filter : kAllCapFilters) {
        // A button reads a single "&" in its text as the mark of a keyboard shortcut, so the label
        // is escaped to show it as written.
        auto* b = new QPushButton(ui::escapeMnemonics(title(filter)), this);
        b->setFont(ui::scaledFont(11, s));
        // The name is the filter's fixed identity text, so a chip can be found by the same name in
        // each language, unlike its label.
        b->setObjectName(rawValue(filter));
        // The selection and the colours change before the signal goes out, so a listener finds the
        // bar already in its new state. Clicking the chip that is already selected emits the
        // signal again.
        connect(b, &QPushButton::clicked, this, [this, filter] {
            m_selected = filter;
            tint();
            emit filterChosen(filter);
        });
        // The slot is the filter's enum value, so the enum must keep counting from 0 without gaps
        // and the array must have room for its last value.
        m_buttons[static_cast<std::size_t>(filter)] = b;
        row->addWidget(b);
    }
    tint();
}

// Brings each chip in line with the selected filter; it has to run after every change of the
// selection. Both styles use the same border width and padding, so a chip keeps its size when it
// is chosen and the row does not shift.
void FilterBar::tint() {
    for (CapFilter filter : kAllCapFilters) {
        QPushButton* b = button(filter);
        const bool on = filter == m_selected;
        // Records the state as a property as well, so it can be read from the button without
        // comparing colours.
        b->setProperty("selectedFilter", on);
        ui::setTextColor(b, on ? ui::colors::suction() : ui::colors::secondaryText());
        b->setStyleSheet(on ? QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 5px; padding: 2px 8px; "
                                             "background: %2; }")
                                  .arg(ui::colors::css(ui::colors::suction()),
                                       ui::colors::css(withOpacity(ui::colors::suction(), 0.12)))
                            : QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 5px; padding: 2px 8px; }")
                                  .arg(ui::colors::css(withOpacity(ui::colors::secondaryText(), 0.4))));
    }
}

// Lays the rows that the filter keeps on one grid of three columns, with the heading first and
// then each group under its title. A filter that keeps no row leaves just the heading and its
// divider.
QWidget* capabilityTable(CapFilter filter, double s, QWidget* parent) {
    auto* table = new RoundedPanel(parent);
    table->setObjectName(QStringLiteral("capabilityTable"));
    const QColor secondary = ui::colors::secondaryText();
    table->setLook(8, QColor(), withOpacity(secondary, 0.2), 0.5);
    auto* grid = new QGridLayout(table);
    // The margin of 1 keeps the filled cells from covering the table's thin border.
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    // The two text columns share the spare width equally, and the mark column gets none of it.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    const QFont headFont = ui::scaledFont(10, s, QFont::DemiBold);
    // The mark column is 90 wide unless the product name over it needs more (a large zoom); a
    // page too narrow for the whole name gives it two lines rather than widen the table past it.
    const QFontMetrics headMetrics(headFont);
    // A label breaks its text only between words here, so the widest single word is the least
    // width at which the product name still shows whole.
    int widestWord = 0;
    for (const QString& word : QString(kProductName).split(u' ', Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, headMetrics.horizontalAdvance(word));
    // The 12 is room beside the word. A widest word of 60 gives 72, so the column stays at 90; one
    // of 100 at a large zoom gives 112.
    const int markWidth = std::max(kMarkColumnWidth, widestWord + 12);
    grid->setColumnMinimumWidth(1, markWidth);
    int line = 0;
    // Takes a grid line of its own and moves the running number on, so the caller must have
    // finished its own line first.
    const auto divider = [&] { grid->addWidget(hairline(table), line++, 0, 1, 3); };

    grid->addWidget(cell(text(ui::localizedText(L10n::capability), headFont, secondary, table),
                         withOpacity(secondary, 0.08), {8, 6, 8, 6}, table),
                    line, 0);
    QLabel* product = text(kProductName, headFont, ui::colors::suction(), table);
    product->setAlignment(Qt::AlignCenter);
    product->setWordWrap(true);
    QWidget* productCell = cell(product, withOpacity(ui::colors::suction(), 0.06), {0, 6, 0, 6}, table);
    productCell->setMinimumWidth(markWidth);
    // The upper limit is the whole name on one line plus the same 12, so the cell does not grow
    // past what its text can use. With a name 130 wide it may lie between 90 and 142, and it wraps
    // at the lower end. Taking the larger of the two keeps the maximum from falling below the
    // minimum.
    productCell->setMaximumWidth(std::max(markWidth, headMetrics.horizontalAdvance(kProductName) + 12));
    grid->addWidget(productCell, line, 1);
    grid->addWidget(cell(text(ui::localizedText(L10n::notes), headFont, secondary, table), withOpacity(secondary, 0.08),
                         {8, 6, 8, 6}, table),
                    line, 2);
    ++line;
    divider();

    for (const auto& [code, rows] : groupedCapabilityRows(filter)) {
        QFont groupFont = ui::scaledFont(10, s, QFont::DemiBold);
        // Spacing and capitals are set on the font, so the label's text itself stays as the string
        // table gives it.
        groupFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        groupFont.setCapitalization(QFont::AllUppercase);
        // A long group name wraps rather than hold the whole table wider than the page.
        QLabel* group = text(categoryLabel(code), groupFont, secondary, table);
        group->setWordWrap(true);
        grid->addWidget(cell(group, withOpacity(secondary, 0.05), {8, 4, 8, 4}, table), line++, 0, 1, 3);
        divider();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CapRow& row = rows[i];
            // Alternate backgrounds start afresh in every group.
            if (i % 2 == 1) {
                // The band is created before the row's cells and shares their grid line, so it
                // lies beneath them and shows through where they have no fill of their own. Rows
                // 1, 3, 5 of a group get one.
                auto* band = new RoundedPanel(table);
                band->setLook(0, withOpacity(secondary, 0.025), QColor());
                grid->addWidget(band, line, 0, 1, 3);
            }
            // The text and its badge share one box, because the grid gives them a single column.
            auto* capability = new QWidget(table);
            auto* capLayout = new QHBoxLayout(capability);
            capLayout->setContentsMargins(8, 5, 8, 5);
            capLayout->setSpacing(4);
            // Either text wraps only where a number keeps its unit ("±20 %", "7 types"), and still
            // after a hyphen, as a narrow column needs.
            QLabel* capText = text(ui::withNumbersKeptWithUnits(row.capability), ui::scaledFont(11, s), secondary, capability);
            capText->setWordWrap(true);
            // The text takes the free width, so it wraps only when the cell is full;
            // the badge stands at the cell's end.
            capLayout->addWidget(capText, 1);
            // At most one badge: a new row is never also shown as upgraded.
            if (row.isNewV6) {
                capLayout->addWidget(badge(QStringLiteral("NEW v6"), ui::colors::good(), s, capability), 0, Qt::AlignVCenter);
            } else if (row.isUpgraded) {
                capLayout->addWidget(badge(QStringLiteral("↑ v6"), ui::colors::suction(), s, capability), 0, Qt::AlignVCenter);
            }
            grid->addWidget(capability, line, 0);
            // Gets the same width as the heading cell, so marks and product name stay in one
            // column of even width.
            grid->addWidget(markCell(row.hlmPro, s, markWidth, table), line, 1);
            QLabel* note = text(ui::withNumbersKeptWithUnits(row.note), ui::scaledFont(10, s), secondary, table);
            note->setWordWrap(true);
            note->setContentsMargins(8, 5, 8, 5);
            grid->addWidget(note, line, 2);
            // The line moves on only after all three cells are placed; the divider then takes the
            // next one, so each row uses two grid lines.
            ++line;
            divider();
        }
    }
    return table;
}

// Explains the markers in the same flowing layout as the filter chips, so the entries continue on
// a second line where the page is narrow.
QWidget* legendRow(double s, QWidget* parent) {
    auto* legend = new QWidget(parent);
    auto* row = new results::FlowLayout(legend, 16);
    row->setContentsMargins(0, 4, 0, 4);
    const QColor secondary = ui::colors::secondaryText();
    struct Item {
        QString marker;
        QColor color;
        double markerSize;
        L10n label;
    };
    // The markers and colours repeat by hand what the mark cells and badges draw, so a change
    // there has to be made here as well. The dash has no entry, since the table leaves out the
    // rows marked "N".
    const Item items[] = {
        {symbolGlyph(QStringLiteral("checkmark")), ui::colors::good(), 10, L10n::legendFull},
        {QStringLiteral("~"), ui::colors::marginal(), 10, L10n::legendPartial},
        {QStringLiteral("NEW v6"), ui::colors::good(), 9, L10n::legendNewV6},
        {QStringLiteral("↑ v6"), ui::colors::suction(), 9, L10n::legendUpgraded},
    };
    for (const Item& item : items) {
        // A marker and its words stay on one line together.
        auto* pairBox = new QWidget(legend);
        auto* pair = new QHBoxLayout(pairBox);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(4);
        pair->addWidget(text(item.marker, ui::scaledFont(item.markerSize, s), item.color, pairBox));
        pair->addWidget(text(ui::localizedText(item.label), ui::scaledFont(10, s), secondary, pairBox));
        row->addWidget(pairBox);
    }
    return legend;
}

}  // namespace hlm::app::reference
