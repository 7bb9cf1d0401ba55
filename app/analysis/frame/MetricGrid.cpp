/*
 * Lays the groups of metricGrid() out in one column, each as a title above its own row of cards.
 * Everything is built in the constructor and nothing here updates it later, so a new result or
 * language needs a new grid. A last pass then gives the groups a common card width.
 */
#include "app/analysis/frame/MetricGrid.h"

#include <QVBoxLayout>

#include <algorithm>

#include "app/analysis/frame/CardColumns.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

MetricGrid::MetricGrid(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, double driverKW,
                       QWidget* parent)
    : QWidget(parent) {
    const double s = ui::uiScale(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ui::scaled(6, s));
    bool first = true;
    std::vector<CardColumns*> groups;
    for (const MetricGroup& group : metricGrid(result, analysed, driverKW)) {
        auto* title = new ui::PlainLabel(group.title, this);
        title->setFont(ui::scaledFont(10, s));
        ui::setTextColor(title, ui::colors::secondaryText());
        title->setContentsMargins(2, first ? 0 : 6, 2, 0);
        column->addWidget(title);
        auto* grid = new CardColumns(static_cast<int>(group.cards.size()), ui::scaled(10, s), this);
        for (const MetricCardData& c : group.cards) {
            auto* card = new ui::MetricCard(c.label, c.value, c.unit, c.color, this);
            card->setNote(c.note);
            grid->addCard(card);
            // Kept in reading order across the groups. The cards belong to their Qt parents, so
            // these pointers own nothing.
            m_cards.push_back(card);
        }
        column->addWidget(grid);
        groups.push_back(grid);
        first = false;
    }
    // One card width for all three rows, so their columns line up.
    int widest = 0;
    // Has to wait until every group holds its cards, since any of them may turn out to be the
    // widest.
    for (const CardColumns* group : groups) widest = std::max(widest, group->cardWidth());
    for (CardColumns* group : groups) group->setNarrowestCard(widest);
}

}  // namespace hlm::app::results
