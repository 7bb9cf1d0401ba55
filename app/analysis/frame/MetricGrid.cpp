#include "app/analysis/frame/MetricGrid.h"

#include <QGridLayout>
#include <QVBoxLayout>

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
    for (const MetricGroup& group : metricGrid(result, analysed, driverKW)) {
        auto* title = new ui::PlainLabel(group.title, this);
        title->setFont(ui::scaledFont(10, s));
        ui::setTextColor(title, ui::colors::secondaryText());
        title->setContentsMargins(2, first ? 0 : 6, 2, 0);
        column->addWidget(title);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(ui::scaled(10, s));
        grid->setVerticalSpacing(ui::scaled(10, s));
        int col = 0;
        for (const MetricCardData& c : group.cards) {
            auto* card = new ui::MetricCard(c.label, c.value, c.unit, c.color, this);
            card->setMinimumWidth(10);
            grid->addWidget(card, 0, col);
            grid->setColumnStretch(col, 1);
            m_cards.push_back(card);
            ++col;
        }
        column->addLayout(grid);
        first = false;
    }
}

}  // namespace hlm::app::results
