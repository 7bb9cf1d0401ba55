#include "app/optimizer/MultiStageSections.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include "app/charts/ChartRenderer.h"
#include "app/editors/CutFieldCover.h"
#include "app/ui/Colors.h"
#include "app/ui/FaintLine.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PlainText.h"
#include "app/ui/SidewaysScroll.h"
#include "app/ui/Text.h"
#include "app/ui/TileColumns.h"
#include "app/ui/UiScale.h"
#include "app/ui/WrappedInCell.h"

namespace hlm::app::multistage {

using charts::ColorRole;
using l10n::L10n;

namespace {

//! Opacity of the tinted backgrounds of tiles and chips.
constexpr double kTintOpacity = 0.07;
constexpr double kBadgeTintOpacity = 0.15;
//! The widest a totals tile's value stands on one line [pt]; a wider one is a sentence and wraps.
constexpr int kTileValueWidth = 160;
//! Between the stage table's columns: the numbers at the catalogue's decimals fit the narrow window.
constexpr int kStageTableColumnGap = 10;

//! A box that paints a rounded background behind its children.
class RoundedBox : public QWidget {
public:
    RoundedBox(const QColor& fill, double radius, QWidget* parent) : QWidget(parent), m_fill(fill), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_fill;
    double m_radius;
};

//! A card on the quiet card colour, corner radius 10, padded 12.
RoundedBox* card(QWidget* parent) { return new RoundedBox(ui::colors::cardBackground(), 10.0, parent); }

ui::PlainLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(font);
    ui::setTextColor(l, color);
    return l;
}

QColor secondary() { return ui::colors::secondaryText(); }
QColor primary() { return charts::resolveColor(ColorRole::Primary); }

QWidget* sectionColumn(const QString& title, double s, QWidget* parent, QVBoxLayout** layout) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = label(title, ui::scaledFont(15, s, QFont::DemiBold), primary(), section);
    heading->setWordWrap(true);  // a long title ("Межступенчатые условия (после …)") takes a second line
    column->addWidget(heading);
    *layout = column;
    return section;
}

Qt::Alignment alignmentOf(CellAlignment a) {
    switch (a) {
        case CellAlignment::Leading: return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlignment::Trailing: return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlignment::Centre: return Qt::AlignCenter;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

//! A small filled circle in `color`.
QWidget* dot(const QColor& color, int diameter, QWidget* parent) {
    auto* d = new RoundedBox(color, diameter / 2.0, parent);
    d->setFixedSize(diameter, diameter);
    return d;
}

QWidget* legendChip(const QString& text, ColorRole role, double s, QWidget* parent) {
    const QColor color = charts::resolveColor(role);
    auto* chip = new RoundedBox(charts::resolveColor(role, kTintOpacity), 4.0, parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    row->addWidget(dot(color, 6, chip));
    row->addWidget(label(text, ui::scaledFont(9, s, QFont::DemiBold), color, chip));
    row->addStretch(1);
    // 90 pt wide, wider only when the label needs it.
    chip->setMinimumWidth(std::max(90, chip->sizeHint().width()));
    return chip;
}

QWidget* cellWidget(const TableCell& cell, Qt::Alignment alignment, double s, QWidget* parent) {
    const QColor color = charts::resolveColor(cell.color);
    const QFont::Weight weight = cell.semibold ? QFont::DemiBold : QFont::Normal;
    ui::PlainLabel* l = nullptr;
    switch (cell.kind) {
        case CellKind::Label:
        case CellKind::Flag: l = label(cell.text, ui::scaledFont(11, s, weight), color, parent); break;
        case CellKind::Number:
            l = label(cell.text,
                      ui::scaledFont(11, s, weight,
                                     cell.text == ui::missingValue() ? ui::FontDesign::Default
                                                                     : ui::FontDesign::Monospaced),
                      color, parent);
            break;
        case CellKind::Badge: {
            l = label(cell.text, ui::scaledFont(10, s, QFont::DemiBold), color, parent);
            l->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px; padding: 2px 5px;")
                                 .arg(ui::colors::css(charts::resolveColor(cell.color, kBadgeTintOpacity))));
            l->setToolTip(cell.why);
            return l;
        }
    }
    l->setAlignment(alignment);
    l->setContentsMargins(0, 2, 0, 2);
    l->setToolTip(cell.why);
    if (cell.note.isEmpty()) return l;
    // What the figure leaves out stands under it, at the headers' size.
    auto* holder = new QWidget(parent);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    l->setParent(holder);
    stack->addWidget(l);
    ui::PlainLabel* note = label(cell.note, ui::scaledFont(9, s), secondary(), holder);
    note->setAlignment(alignment);
    stack->addWidget(note);
    return holder;
}

void addDivider(QGridLayout* grid, int row, int columns, QWidget* parent) {
    grid->addWidget(ui::faintLine(QFrame::HLine, parent), row, 0, 1, columns);
}

}  // namespace

QWidget* totalsGrid(const std::array<TotalsTile, 5>& tiles, double s, QWidget* parent) {
    // The tiles take fewer columns where a row of five would squeeze their captions and values.
    std::vector<QWidget*> made;
    for (const TotalsTile& t : tiles) {
        auto* tile = new RoundedBox(charts::resolveColor(t.color, kTintOpacity), 10.0, parent);
        auto* column = new QVBoxLayout(tile);
        column->setContentsMargins(4, 10, 4, 10);
        column->setSpacing(4);
        // A long caption keeps the zoom's size and takes a second line, never cut.
        auto* caption = new ui::ShrinkingLabel(tile);
        caption->setText(t.caption);
        caption->setMinimumFactor(1.0);
        caption->setWrapsBelowMinimum(true);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setFont(ui::scaledFont(10, s));
        caption->setColor(secondary());
        // Its longest word whole: a tile narrower than that takes a further row of tiles instead.
        int widestWord = 0;
        for (const QString& word : t.caption.split(u' ', Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, QFontMetrics(caption->font()).horizontalAdvance(word) + 2);
        caption->setMinimumWidth(widestWord);
        column->addWidget(caption, 0, Qt::AlignHCenter);
        auto* value = label(t.value, ui::scaledFont(20, s, QFont::DemiBold), charts::resolveColor(t.color), tile);
        if (QFontMetrics(value->font()).horizontalAdvance(t.value) <= ui::scaled(kTileValueWidth, s)) {
            column->addWidget(value, 0, Qt::AlignHCenter);
        } else {
            // Why the total is not computed: a sentence, at the caption's size, wrapped inside the tile.
            value->setFont(ui::scaledFont(10, s, QFont::DemiBold));
            ui::wrapInCell(value, ui::scaled(kTileValueWidth, s));
            column->addWidget(value, 0);
        }
        column->addWidget(label(t.unit, ui::scaledFont(10, s), secondary(), tile), 0, Qt::AlignHCenter);
        if (!t.note.isEmpty()) {
            // What the total leaves out, wrapped inside the tile under its unit.
            ui::PlainLabel* note = label(t.note, ui::scaledFont(9, s), secondary(), tile);
            note->setAlignment(Qt::AlignHCenter);
            ui::wrapInCell(note, ui::scaled(kTileValueWidth, s));
            column->addWidget(note, 0);
        }
        made.push_back(tile);
    }
    return new ui::TileColumns(made, 10, parent);
}

QWidget* stagePerformanceSection(const StageTable& table, double s, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* section = sectionColumn(ui::localizedText(L10n::stagePerformance), s, parent, &column);

    auto* band = new QWidget(section);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(12, 0, 12, 0);
    bandRow->setSpacing(0);
    // The chips stand over the columns they name where the page has room, and move left where it has not:
    // the band never holds the page wider than its view.
    bandRow->addSpacerItem(new QSpacerItem(180, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    bandRow->addWidget(legendChip(ui::localizedText(L10n::suction), ColorRole::Blue, s, band));
    bandRow->addSpacing(4);
    bandRow->addWidget(legendChip(ui::localizedText(L10n::discharge), ColorRole::Orange, s, band));
    bandRow->addSpacerItem(new QSpacerItem(60, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    column->addWidget(band, 0, Qt::AlignLeft);

    // The stage names stand in a grid of their own at the card's left; the
    // other columns scroll sideways beside them when the card is too narrow.
    RoundedBox* box = card(section);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 12, 12, 12);
    boxRow->setSpacing(12);
    auto* pinned = new QWidget(box);
    auto* pinnedGrid = new QGridLayout(pinned);
    auto* moving = new QWidget();
    auto* movingGrid = new QGridLayout(moving);
    for (QGridLayout* grid : {pinnedGrid, movingGrid}) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(ui::scaled(kStageTableColumnGap, s));
        grid->setVerticalSpacing(4);
    }
    const int columns = static_cast<int>(kStageTableColumns);
    const auto owner = [&](int c) { return c == 0 ? pinned : moving; };
    const auto place = [&](QWidget* cell, int row, int c, Qt::Alignment a = {}) {
        if (c == 0) {
            pinnedGrid->addWidget(cell, row, 0, a);
        } else {
            movingGrid->addWidget(cell, row, c - 1, a);
        }
    };
    const auto divider = [&](int row) {
        pinnedGrid->addWidget(ui::faintLine(QFrame::HLine, pinned), row, 0);
        movingGrid->addWidget(ui::faintLine(QFrame::HLine, moving), row, 0, 1, columns - 1);
    };
    int row = 0;
    for (int c = 0; c < columns; ++c) {
        const ColumnHeader& h = table.header[static_cast<std::size_t>(c)];
        auto* l = label(stackedHeader(h.text), ui::scaledFont(10, s, QFont::DemiBold),
                        charts::resolveColor(h.color, h.opacity), owner(c));
        l->setAlignment(alignmentOf(h.alignment));
        if (!h.note.isEmpty()) l->setToolTip(h.note);
        place(l, row, c);
    }
    divider(++row);
    auto addRow = [&](const StageTableRow& cells) {
        ++row;
        for (int c = 0; c < columns; ++c) {
            const Qt::Alignment a = alignmentOf(table.header[static_cast<std::size_t>(c)].alignment);
            place(cellWidget(cells[static_cast<std::size_t>(c)], a, s, owner(c)), row, c, a);
        }
    };
    for (const StageTableRow& stage : table.stages) addRow(stage);
    divider(++row);
    addRow(table.total);
    // Both grids give each line the height of its tallest cell, so the lines meet.
    for (int r = 0; r <= row; ++r) {
        int height = 0;
        for (QGridLayout* grid : {pinnedGrid, movingGrid}) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (const QLayoutItem* item = grid->itemAtPosition(r, c)) height = std::max(height, item->sizeHint().height());
            }
        }
        pinnedGrid->setRowMinimumHeight(r, height);
        movingGrid->setRowMinimumHeight(r, height);
    }
    auto* scroll = new ui::SidewaysScroll(moving, box);
    scroll->setObjectName(QStringLiteral("stageTableColumns"));
    scroll->viewport()->setAutoFillBackground(false);
    moving->setAutoFillBackground(false);
    // A right-aligned figure cut at an edge of the view reads as another ("7.85" for 17.85): the
    // column it stands in is covered there, and the view is never narrower than its widest column.
    const auto columnSpans = [movingGrid] {
        std::vector<editors::StageColumnSpan> spans;
        for (int c = 0; c < movingGrid->columnCount(); ++c) {
            const QRect cell = movingGrid->cellRect(0, c);
            if (cell.isValid()) spans.push_back({cell.left(), cell.right() + 1, cell.left(), cell.right() + 1});
        }
        return spans;
    };
    for (const editors::ViewEdge edge : {editors::ViewEdge::Left, editors::ViewEdge::Right})
        new editors::CutFieldCover(scroll, edge, columnSpans, [] { return 0; });
    scroll->setLeastWidth([columnSpans] {
        int widest = 0;
        for (const editors::StageColumnSpan& span : columnSpans()) widest = std::max(widest, span.right - span.left);
        return widest;
    });
    boxRow->addWidget(pinned, 0, Qt::AlignTop);
    boxRow->addWidget(scroll, 1, Qt::AlignTop);

    auto* holderRow = new QHBoxLayout();
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->addWidget(box);
    holderRow->addStretch(1);
    column->addLayout(holderRow);
    return section;
}

QWidget* powerDistributionSection(const charts::ChartDescription& chart, const QString& totalText, double s,
                                  QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* section = sectionColumn(ui::localizedText(L10n::powerDistribution), s, parent, &column);

    RoundedBox* box = card(section);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->addWidget(new charts::ChartView(chart, box));
    column->addWidget(box);

    // The total continues on a further line at the right rather than widen the page.
    auto* legend = new QWidget(section);
    auto* row = new results::FlowLayout(legend, 16);
    row->setContentsMargins(4, 0, 4, 0);
    const std::pair<L10n, ColorRole> items[] = {{L10n::adiabaticPower, ColorRole::Blue},
                                                {L10n::totalValveLoss, ColorRole::Red}};
    for (const auto& [key, role] : items) {
        auto* item = new QWidget(legend);
        auto* itemRow = new QHBoxLayout(item);
        itemRow->setContentsMargins(0, 0, 0, 0);
        itemRow->setSpacing(5);
        itemRow->addWidget(dot(charts::resolveColor(role), 8, item));
        itemRow->addWidget(label(ui::localizedText(key), ui::scaledFont(10, s), secondary(), item));
        row->addWidget(item);
    }
    auto* total = label(totalText, ui::scaledFont(12, s, QFont::DemiBold), primary(), legend);
    // Why there is no total wraps inside a tile's width rather than widening the page.
    if (QFontMetrics(total->font()).horizontalAdvance(totalText) > ui::scaled(kTileValueWidth, s))
        ui::wrapInCell(total, ui::scaled(kTileValueWidth, s));
    row->addWidget(total);
    row->setAlignment(total, Qt::AlignRight);
    column->addWidget(legend);
    return section;
}

QWidget* interstageSection(const std::vector<InterstageRow>& rows, double s, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* section = sectionColumn(ui::localizedText(L10n::interstageConditions), s, parent, &column);

    RoundedBox* box = card(section);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(4);
    // Each row gives what the next stage takes in after the intercooler: its suction temperature.
    const std::array<L10n, 3> headers{L10n::stageN, L10n::pressureBarA, L10n::suctionTemperature};
    for (int c = 0; c < 3; ++c) {
        auto* h = label(ui::localizedText(headers[static_cast<std::size_t>(c)]), ui::scaledFont(10, s, QFont::DemiBold),
                        secondary(), box);
        h->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(h, 0, c);
    }
    addDivider(grid, 1, 3, box);
    int r = 2;
    for (const InterstageRow& row : rows) {
        grid->addWidget(label(row.label, ui::scaledFont(11, s), primary(), box), r, 0, Qt::AlignLeft);
        const QFont mono = ui::scaledFont(11, s, QFont::Normal, ui::FontDesign::Monospaced);
        grid->addWidget(label(row.pressure, mono, primary(), box), r, 1, Qt::AlignRight);
        grid->addWidget(label(row.temperature, mono, primary(), box), r, 2, Qt::AlignRight);
        ++r;
    }
    column->addWidget(box, 0, Qt::AlignLeft);
    return section;
}

}  // namespace hlm::app::multistage
